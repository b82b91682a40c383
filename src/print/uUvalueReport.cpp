/*
 * Lays out the U-value report one page per call. A counting call measures the whole report, fills
 * the page lists and gPlan and sets PageCount; a later call for a page number reads these shared
 * results to work out what belongs on that page, so the counting has to come first.
 * PrintUvaluePage is the entry point and puts headers, watermarks and footers around the body. The
 * order of the sections is held as sums of page counts in CountReport, PrintReportBodyPage and
 * IsThermalMassPage, which have to change together.
 */
#include "uUvalueReport.h"

#include "uCompanyDetails.h"
#include "uConstruction.h"
#include "uEnvironmentalConditions.h"
#include "uPrintGeometry.h"
#include "uPrintReport.h"
#include "uPrinting.h"
#include "uQelSingle.h"
#include "uUSectionsToPrint.h"
#include "uUvalueReportItems.h"
#include "uUvalueReportSections.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <utility>

#if __has_include("uConstructionGraph.h")
#include "uConstructionGraph.h"
#define VUV_HAVE_CONSTRUCTION_GRAPH 1
#endif

namespace {

TUvalueAndSAPProject *gReportProject = nullptr; // not owned; set during a page call

QStringList gLayerPageList;
QStringList gCondensationPageList;
QStringList gVariableLayerPageList;
TUvalueReportPlan gPlan;

// The hourglass for the length of one page call, put back however the call ends.
class TWaitCursor {
public:
  TWaitCursor() {
    // Without a GUI application there is no cursor to set; FSet remembers this, so the destructor
    // takes back only an override made by this object.
    if (qGuiApp) {
      QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
      FSet = true;
    }
  }
  ~TWaitCursor() {
    if (FSet)
      QGuiApplication::restoreOverrideCursor();
  }
  TWaitCursor(const TWaitCursor &) = delete;
  TWaitCursor &operator=(const TWaitCursor &) = delete;

private:
  bool FSet = false;
};

// While there is no shared choice, a default one stands in, with the U-value calculation and
// bridge details on and everything else off. A reference to the shared object ends with it, so
// callers fetch it anew instead of keeping it.
const TUSectionsToPrint &Sections() {
  static const TUSectionsToPrint defaults;
  const TUSectionsToPrint *sections = SectionsToPrint();
  return sections ? *sections : defaults;
}

// The report's project for the sections, for the length of one page call.
class TReportProjectScope {
public:
  explicit TReportProjectScope(TUvalueAndSAPProject *Project)
      : FPrevious(std::exchange(gReportProject, Project)) {}
  ~TReportProjectScope() { gReportProject = FPrevious; }
  TReportProjectScope(const TReportProjectScope &) = delete;
  TReportProjectScope &operator=(const TReportProjectScope &) = delete;

private:
  TUvalueAndSAPProject *FPrevious;
};

// Appends a copy of every entry: the inward pages follow the outward ones.
void AppendInwardCopies(QStringList &List) {
  const QStringList outward = List;
  List.append(outward);
}

// The heat-flow direction of page p (from 1) of a doubled list of Count entries.
int DirectionOfPage(int p, int Count, int H) {
  if (H != 2)
    return id_ReturnUK;
  // With Count 4, pages 1 and 2 are outward, 3 and 4 inward.
  return p <= Count / 2 ? id_Outwardz : id_Inwardz;
}

// The ground details are drawn between the layer table and the result, so they are measured
// there too: measured after the result they could be given a page that cannot hold them.
void CountGroundDetails(TConstruction *Construction, bool CondensationRisk) {
  if (!CondensationRisk)
    gPlan.GroundDetailsPages = PrintGroundDetails(Construction);
}

// The condensation risk pages close the report of a condensation-risk run without cover sheet.
bool RiskAnalysisWanted(const TUSectionsToPrint &Sections, bool CondensationRisk) {
  return CondensationRisk && Sections.PrintCondensationRiskAnalysis && !Sections.CoverSheet;
}

// The construction information of the first page, and below it why condensation sections
// asked for are missing.
void PrintFirstPageInformation(TConstruction *Construction) {
  PrintConstructionInformation(Construction, id_ReturnUK);
  PrintCondensationLeftOutNote(gPlan.RiskAnalysisLeftOut, gPlan.MoisturePageLeftOut);
}

void CountReport(TConstruction *Construction, bool CondensationRisk, int H) {
  TPrintState &s = PrintState();
  const TUSectionsToPrint &sections = Sections();
  // Everything left from an earlier run is cleared before measuring, because the list sizes and
  // the variable layer flag are read further down as results of this run alone.
  ClearUvaluePageLists();
  VariableLayerSeen() = false;
  gPlan = TUvalueReportPlan{};
  s.PageCount = 0;
  // Results of a climate of 0 °C and 0 %RH would read as findings: such sections are left out.
  if (Construction) {
    // Both flags have to be known before the first page information is measured, as its note on
    // missing sections is printed from them.
    gPlan.RiskAnalysisLeftOut =
        RiskAnalysisWanted(sections, CondensationRisk) && !CondensationConditionsSet(*Construction);
    gPlan.MoisturePageLeftOut = sections.ISOMoisturePage && !MonthlyConditionsSet(*Construction);
  }
  gPlan.CoverSheetPages = sections.CoverSheet ? 1 : 0;
  if (gPlan.CoverSheetPages == 0)
    PrintFirstPageInformation(Construction);

  if (gPlan.CoverSheetPages > 0) {
    PrintCoverConstructionTable(-1, id_ReturnUK, Construction, gLayerPageList);
    // PageCount takes the single list times H before the list is doubled: 3 pages with H 2 give 6,
    // while multiplying afterwards would give 12.
    s.PageCount = int(gLayerPageList.size()) * H;
    if (H == 2)
      AppendInwardCopies(gLayerPageList);
    CountGroundDetails(Construction, CondensationRisk);
    gPlan.ResultPages = PrintUvalueResult(id_ReturnUK, Construction) ? 1 : 0;
  } else {
    // Both tables are measured from this height, as each has pages of its own; without the reset
    // the condensation table would be measured from below the U-value result.
    const double top = s.PrintY;
    if (sections.PrintUvalueCalculation) {
      PrintLayerTable(-1, id_ReturnUK, Construction, false);
      s.PageCount = int(gLayerPageList.size()) * H;
      if (H == 2)
        AppendInwardCopies(gLayerPageList);
      CountGroundDetails(Construction, CondensationRisk);
      gPlan.ResultPages = PrintUvalueResult(id_ReturnUK, Construction) ? 1 : 0;
    }
    if (sections.PrintCondensationRiskAnalysis) {
      s.PrintY = top;
      PrintLayerTable(-1, id_ReturnUK, Construction, true);
      s.PageCount += int(gCondensationPageList.size()) * H;
      if (H == 2)
        AppendInwardCopies(gCondensationPageList);
    }
    if (!sections.PrintUvalueCalculation)
      CountGroundDetails(Construction, CondensationRisk);
  }

  gPlan.DisclaimerPages = SelectedCompanyDetails().UvalueDisclaimerOnLastPage ? 1 : 0;
  // The first variable layer page shares the last table page, so only the rest are extra: 3 listed
  // pages add 2.
  if (VariableLayerSeen() && !CondensationRisk) {
    PrintVariableLayersTable(-1, Construction);
    gPlan.VariableLayerExtraPages = std::max(0, int(gVariableLayerPageList.size()) - 1);
  }
  if (sections.PrintBridgeDetails)
    gPlan.DetailedCalculationPages = CountDetailedCalculationPages(id_ReturnUK, Construction);
  gPlan.MoisturePages = sections.ISOMoisturePage && !gPlan.MoisturePageLeftOut ? 1 : 0;
  gPlan.TaperedPages = sections.TaperedInsulation ? 1 : 0;
  gPlan.ThermalMassPages = sections.PrintAdmittance ? 1 : 0;
  s.PageCount += gPlan.VariableLayerExtraPages + gPlan.GroundDetailsPages + gPlan.ResultPages +
                 gPlan.DetailedCalculationPages + gPlan.CoverSheetPages + gPlan.MoisturePages +
                 gPlan.TaperedPages + gPlan.ThermalMassPages + gPlan.DisclaimerPages;
  // The risk pages are added last and have no field in the plan; the page code finds them by
  // counting back from PageCount.
  if (RiskAnalysisWanted(sections, CondensationRisk) && !gPlan.RiskAnalysisLeftOut)
    s.PageCount += sections.PrintSummerCondensation ? 2 : 1;
}

void PrintReportBodyPage(int N, TConstruction *Construction, TUvalueAndSAPProject *Project,
                         bool CondensationRisk, int H) {
  const TPrintState &s = PrintState();
  const TUSectionsToPrint &sections = Sections();
  const TUvalueReportPlan &plan = gPlan;
  const int C = plan.CoverSheetPages;
  const int K1 = int(gLayerPageList.size());
  const int K2 = int(gCondensationPageList.size());
  const int L = K1 + K2;
  const int V = plan.VariableLayerExtraPages;
  const int G = plan.GroundDetailsPages;
  const int R = plan.ResultPages;
  const int B = plan.DetailedCalculationPages;
  const int I = plan.MoisturePages;
  const int T = plan.TaperedPages;
  // p numbers the pages after the cover sheet, and the sections follow as running sums: with 2
  // table pages and 1 page each of ground details, detailed calculation and moisture, they fall on
  // p 1 to 2, 3, 4 and 5. Ground details or a result counted as 0 pages are still called, on the
  // last page before them.
  const int p = N - C;

  ResetDetailedCalculationLineBudget();
  if (N == 1 && C > 0)
    PrintContactBlock(Project);
  // When thermal mass is the sole content its page has p 1, and the construction information is
  // left off there.
  if (p == 1 && !IsThermalMassPage(N))
    PrintFirstPageInformation(Construction);

  int u = id_ReturnUK;
  // The outward result follows the last outward page of its table (the earlier ones are full).
  bool outwardResult = false;
  if (p > 0 && p <= K1) {
    u = DirectionOfPage(p, K1, H);
    if (C > 0)
      PrintCoverConstructionTable(p, u, Construction, gLayerPageList);
    else
      PrintLayerTable(p, u, Construction, false);
    outwardResult = u == id_Outwardz && p == K1 / 2;
  }
  const int q = p - K1;
  if (q > 0 && q <= K2) {
    u = DirectionOfPage(q, K2, H);
    PrintLayerTable(q, u, Construction, true);
    outwardResult = u == id_Outwardz && q == K2 / 2;
  }
  // Begins at p equal to L with the argument 0, the part that shares the last table page; the
  // extra pages then ask for 1, 2 and so on.
  if (L <= p && p <= L + V && !CondensationRisk)
    PrintVariableLayersTable(p - L, Construction);
  if (p == L + V + G && !CondensationRisk)
    PrintGroundDetails(Construction);
  // With K1 4, H 2 and no pages in between, page 2 carries the outward result and page 4 the
  // inward one, as u still holds the direction of the table on this page.
  if (K1 > 0 && (p == K1 + V + G + R || outwardResult))
    PrintUvalueResult(u, Construction);
  const int beforeDetails = L + V + G + R;
  if (B > 0 && beforeDetails < p && p <= beforeDetails + B)
    PrintDetailedCalculationPageN(p - beforeDetails, id_ReturnUK, Construction);
  if (I > 0 && p == beforeDetails + B + I)
    PrintMoisturePage(Construction);
  if (T > 0 && p == beforeDetails + B + I + T)
    PrintTaperedInsulationDetails(Construction);
  if (IsThermalMassPage(N))
    PrintThermalMassDetails(Construction);

  if (RiskAnalysisWanted(sections, CondensationRisk) && !plan.RiskAnalysisLeftOut) {
    const int D = plan.DisclaimerPages;
    const auto season = [&](int Season) {
      PrintCondensationRiskAnalysis(Season, N, Construction);
      PrintReportConstructionGraph(Season, s.PrintCanvas, N, Construction, id_ReturnUK);
    };
    // Counted from the end: with PageCount 8 and a disclaimer page, winter falls on 6, summer on 7
    // and the disclaimer on 8.
    if (sections.PrintSummerCondensation) {
      if (N == s.PageCount - 1 - D)
        season(0);
      else if (N == s.PageCount - D)
        season(1);
    } else if (N == s.PageCount - D) {
      season(0);
    }
  }
}

} // namespace

QStringList &LayerPageList() {
  return gLayerPageList;
}

QStringList &CondensationPageList() {
  return gCondensationPageList;
}

QStringList &VariableLayerPageList() {
  return gVariableLayerPageList;
}

void ClearUvaluePageLists() {
  gLayerPageList.clear();
  gCondensationPageList.clear();
  gVariableLayerPageList.clear();
}

TUvalueAndSAPProject *UvalueReportProject() {
  return gReportProject;
}

TUvalueReportPlan &UvalueReportPlan() {
  return gPlan;
}

// The page right after all sections that come before it: with a cover sheet, 2 table pages and
// nothing else this is page 4, since 4 - 1 = 2 + 1. The answer is meaningful only after a counting
// call has filled the plan.
bool IsThermalMassPage(int Page) {
  if (!Sections().PrintAdmittance)
    return false;
  const TUvalueReportPlan &plan = gPlan;
  const int L = int(gLayerPageList.size() + gCondensationPageList.size());
  return Page - plan.CoverSheetPages == L + plan.VariableLayerExtraPages + plan.GroundDetailsPages +
                                            plan.ResultPages + plan.DetailedCalculationPages +
                                            plan.MoisturePages + plan.TaperedPages + 1;
}

void PrintReportConstructionGraph(int Selector, QPainter *Canvas, int Page,
                                  TConstruction *Construction, int HeatFlowType) {
#ifdef VUV_HAVE_CONSTRUCTION_GRAPH
  // Draws nothing without a construction; in a build without the graph header the routine stays
  // callable but has no effect.
  if (Construction)
    PrintConstructionGraph(static_cast<std::uint8_t>(Selector), Canvas, Page, *Construction,
                           static_cast<AustralianHeatflowInOutTypes>(HeatFlowType));
#else
  Q_UNUSED(Selector);
  Q_UNUSED(Canvas);
  Q_UNUSED(Page);
  Q_UNUSED(Construction);
  Q_UNUSED(HeatFlowType);
#endif
}

void PrintUvaluePage(QPainter *Canvas, int Page, int CanvasWidthPx, int CanvasHeightPx,
                     bool IsPreview, int PixelsPerInchX, int PixelsPerInchY, int OutputIndex,
                     int ReportKind, int GraphSelector, TConstruction *Construction,
                     TUvalueAndSAPProject *Project, bool CondensationRisk, int GraphAreaWidthPx,
                     int GraphAreaHeightPx) {
  Q_UNUSED(CanvasWidthPx);
  Q_UNUSED(CanvasHeightPx);
  Q_UNUSED(IsPreview);
  const TWaitCursor cursor;
  const TReportProjectScope projectScope(Project);
  TPrintState &s = PrintState();
  if (Page == -1)
    ForgetReportPictureMessages();

  double width = A4WidthInches;
  double height = A4HeightInches;
  if (Page == -2) {
    // The graph area loses 50 pixels in each direction and is turned into inches: 626 pixels at 96
    // per inch give 576 / 96 = 6. A resolution of 0 gives size 0 instead of a division by zero.
    width = PixelsPerInchX > 0 ? double(GraphAreaWidthPx - 50) / PixelsPerInchX : 0;
    height = PixelsPerInchY > 0 ? double(GraphAreaHeightPx - 50) / PixelsPerInchY : 0;
  }
  const int layoutPage =
      BeginPrintPage(Canvas, Page, PixelsPerInchX, PixelsPerInchY, width, height);
  s.ContinuousOutput = OutputIndex >= 0;
  SetPrintFont(PrintFont());

  const CompanyDetailsForPrintRecord &set = SelectedCompanyDetails();
  if (layoutPage == 1 || set.PrintHeaderLogoOnAllPages)
    PrintHeaderLogo();
  if (layoutPage == 1 || set.PrintDateOnAllPages)
    PrintHeaderDate();
  if (layoutPage == 1 || set.PrintProjectItemsOnAllPages)
    PrintProjectItemsBlock(Project);
  SetPrintFont(PrintFont());
  s.PrintY = layoutPage <= 1 ? TopMarginInches(false) : GetHeaderBottom(false);

  if (Page == -2) {
    s.PrintY = 0;
    PrintReportConstructionGraph(GraphSelector, Canvas, -2, Construction, id_ReturnUK);
    return;
  }

  // The junction table has a count of its own: its pages are held in the layer page list, whose
  // size becomes PageCount, and a page past the list prints no table. It returns here, so the
  // report plan plays no part.
  if (ReportKind == 16) {
    s.PrintX = LeftMarginInches(false);
    s.ColumnX(1) = s.PrintX;
    if (s.CountingOnly) {
      ClearUvaluePageLists();
      s.PageCount = 0;
      PrintJunctionPsiTable(-1, Construction);
      s.PageCount = int(gLayerPageList.size());
    } else if (Page <= gLayerPageList.size()) {
      PrintJunctionPsiTable(Page, Construction);
    }
    // The thermal-bridge pages carry the footer like every report page.
    if (!s.CountingOnly)
      PrintPageFooter(Page, ReportKind, Construction, Project);
    return;
  }
  if (!IsUvalueReportKind(ReportKind))
    return;

  s.PrintX = LeftMarginInches(false);
  s.ColumnX(1) = s.PrintX;
  const TUvalueWatermarkOptions watermark = ReadUvalueWatermarkOptions();
  // Drawn before the body, so the report text lies over it, while the general watermark further
  // down is drawn after the body. Both are left out of counting calls and continuous output.
  if (!s.CountingOnly && OutputIndex < 0) {
    if (watermark.PrintUvalueWatermark)
      PrintWatermarkBitmap(1);
    if (Sections().zPrintTIMSALogo)
      PrintTIMSALogo();
  }
  if (watermark.PrintUvalueWatermarkTextBool)
    PrintWatermarkText(watermark.PrintUvalueWatermarkText, watermark.PrintUvalueWatermarkTextAngle,
                       watermark.PrintUvalueWatermarkTextSize);

  // Regions with separate inward and outward heat flow get each table page twice, once per
  // direction; without a construction H is 1.
  const int H =
      Construction && RegionUsesInwardOutward(Construction->ConstructionProjectRegion) ? 2 : 1;
  if (s.CountingOnly)
    CountReport(Construction, CondensationRisk, H);
  else
    PrintReportBodyPage(Page, Construction, Project, CondensationRisk, H);

  // PageCount comes from the counting call and already includes the disclaimer, which therefore
  // gets the last page.
  if (gPlan.DisclaimerPages > 0 && Page == s.PageCount)
    PrintDisclaimerPage();
  if (QelSettings().PrintWatermark && !s.CountingOnly && OutputIndex < 0)
    PrintWatermarkBitmap(0);
  if (!s.CountingOnly)
    PrintPageFooter(Page, ReportKind, Construction, Project);
}

void RegisterUvaluePageRoutine() {
  SetUvaluePageRoutine(PrintUvaluePage);
}
