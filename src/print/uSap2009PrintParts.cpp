// The driver of the SAP 2009/2012 print and what its section printers share.

#include "SAP_Data.h"
#include "uBuilding.h"
#include "uCertificate.h"
#include "uDelphiFormat.h"
#include "uPrinting.h"
#include "uSAPPageParts.h"
#include "uSAPPrintOptions.h"
#include "uSAPPrintRun.h"
#include "uSAPWorksheetLabels.h"
#include "uSap2009Print.h"
#include "uSap2009PrintResults.h"

#include <stdexcept>

namespace {

TSap2009PrintResults &ResultTexts() {
  static TSap2009PrintResults results;
  return results;
}

} // namespace

namespace sap2009print {

// Throws instead of returning null. Data, V9x, SAPVersion, Kind and MainDwelling go through it and
// so raise the same error when no dwelling is being printed. The dwelling is looked up on each
// call, so nothing here is stale when the print moves to another one.
TSAP_V99_Dwelling &Dwelling() {
  TSAP_V99_Dwelling *d = GetPrintDwelling();
  if (!d)
    throw std::runtime_error("Error finding SAP dwelling.");
  return *d;
}

TSAP_V99_Dwelling &MainDwelling() {
  TSAP_V99_Dwelling &d = Dwelling();
  return d.ParentSAP_V99_Dwelling ? *d.ParentSAP_V99_Dwelling : d;
}

TSAP_Data &Data() {
  return *Dwelling().SAP_Data();
}

TSAP_V9x_Data &V9x() {
  return *Dwelling().SAP_V9x_Data();
}

int SAPVersion() {
  return Dwelling().getSAPVersion();
}

int Kind() {
  return int(Dwelling().V98SAPType);
}

// Numbers outside 7 to 409 give 0.0 without touching the dwelling, so Box(6) and Box(410) yield
// 0.0 even where Data() would throw.
double Box(int n) {
  return n >= 7 && n <= 409 ? Data().Box[n] : 0.0;
}

const TSap2009PrintResults &Results() {
  return ResultTexts();
}

bool FitTest() {
  const TPrintState &s = PrintState();
  return s.PrintY < s.PageBottomInches;
}

// A section that opens a page counts as fitting however far it runs, since a fresh page could give
// it no more room. PrintSAPSections99 clears FirstOnPage after the printer returns, so the flag
// still holds when a section asks at its end.
bool FitsOrFirst() {
  return FitTest() || PrintState().FirstOnPage;
}

QString F2(double v) {
  return Format("%0.2f", v);
}

QString F4(double v) {
  return Format("%0.4f", v);
}

QString Entry(int n) {
  return SAPWorksheetLabel(n);
}

void Line(const QString &Label, const QString &A, const QString &B, const QString &C,
          const QString &BoxNo) {
  PrintWorksheetLine(Label, QString(), A, B, C, true, BoxNo);
}

void Total(const QString &C, const QString &BoxNo) {
  PrintWorksheetLine(QString(), QString(), QString(), QString(), C, false, BoxNo);
}

void Header(const QString &A, const QString &B, const QString &C) {
  PrintWorksheetLine(QString(), QString(), A, B, C, true, QString());
}

void MonthLine(const QString &Label, const std::array<double, 12> &Values, const QString &BoxNo,
               int First, int Last) {
  if (!Label.isEmpty())
    Line(Label);
  PrintMonthlyRow(Values, BoxNo, First, Last);
}

void ContinuedTitle() {
  if (!PrintState().FirstOnPage)
    return;
  QString title;
  PrintWorksheetTitle(PrintState().WorksheetState, title);
  PrintSectionHeading(title);
  AdvancePrintLine(1);
}

void Description(const QString &Text) {
  if (Text.trimmed().isEmpty())
    return;
  TPrintState &s = PrintState();
  PrintWrappedText(s.PrintY, Text.trimmed(), true, SAPColumn(0) + 0.1, SAPColumn(2), pfLeft);
}

} // namespace sap2009print

using namespace sap2009print;

namespace {

// The choices of the sections-to-print dialog that leave a section out.
bool LeftOutByOptions(int Section) {
  // The ranges 15 to 20, 35 to 40 and 55 to 60 are left out whatever the dialog says, because
  // these worksheets end at their fourteenth section: 14, 34 and 54. Section 69 stays when either
  // of its two choices is on. A number in no clause, such as 152, is not left out here.
  const TSAPSectionsToPrint &o = SAPPrintOptions().Sections;
  const auto in = [Section](int From, int To) { return Section >= From && Section <= To; };
  return (Section == 70 && !o.zAssessmentOfZeroCarbonHomeCB) ||
         (Section == 0 && !o.CodeForSustainableHomesCB) || (in(1, 20) && !o.zSAPWorksheetCB) ||
         (in(133, 151) && !o.SAPWorksheetImprovedDwellingCB) || (in(21, 40) && !o.PrintTERCB) ||
         (in(41, 60) && !o.PrintRegsWorkSheetCB) || (in(71, 81) && !o.FEEWorksheetCB) ||
         (in(97, 107) && !o.TER_FEE_WorksheetCB) || (in(82, 95) && !o.StandardCaseWorksheetCB) ||
         (in(108, 116) && !o.HeatDemandWorksheetCB) || (in(117, 131) && !o.EPCCostsCB) ||
         (Section == 61 && !o.PartLcheckCB) || (Section == 65 && !o.PartLComplianceCB) ||
         (Section == 62 && !o.InputDataCB) || (Section == 67 && !o.CertificateCB) ||
         (Section == 68 && !o.PriceCB) ||
         (Section == 69 && !o.EnergyRatingNoticeCB && !o.PEA_EPC_CB) || in(15, 20) || in(35, 40) ||
         in(55, 60) || (Section == 96 && !o.HtbValuesCB);
}

// The worksheet state a section prints; -1 keeps the state of the section before.
int WorksheetStateOf(int Section) {
  const auto in = [Section](int From, int To) { return Section >= From && Section <= To; };
  if (in(1, 20) || Section == 65)
    return 2;
  if (in(21, 40))
    return 1;
  if (in(41, 60))
    return 0;
  if (in(71, 80))
    return 3;
  if (in(97, 107))
    return 6;
  if (in(82, 95))
    return 5;
  if (in(108, 116))
    return 7;
  if (in(133, 151))
    return 9;
  if (in(152, 170))
    return 10;
  if (in(117, 131))
    return 8;
  return -1;
}

// The worksheet section (1 to 14: sections 1 to 8c, 8f as 10, 9 to 13 as 11 to 15) at a
// section number; 0 for none.
int WorksheetPosition(int Section) {
  // Position 10 (8f) has no place in the fourteen-section worksheets, so from the tenth section on
  // the position is one higher: section 9 gives 9, section 10 gives 11 and section 14 gives 15.
  const auto from = [Section](int First) { return Section - First + 1; };
  if (Section >= 1 && Section <= 14)
    return from(1) >= 10 ? from(1) + 1 : from(1);
  for (int first : {21, 41, 82, 133, 152})
    if (Section >= first && Section <= first + 13) {
      const int p = from(first);
      return p >= 10 ? p + 1 : p;
    }
  // These worksheets stop at 8f, their tenth section, so 80 and 106 give 10 with no shift.
  if ((Section >= 71 && Section <= 80) || (Section >= 97 && Section <= 106))
    return from(Section <= 80 ? 71 : 97);
  if (Section >= 108 && Section <= 116)
    return from(108);
  // All fifteen positions are used here, 8f included: 126 gives 10 and 131 gives 15.
  if (Section >= 117 && Section <= 131)
    return from(117);
  return 0;
}

bool CallWorksheetSection(int Position, int Page) {
  switch (Position) {
  case 1:
    return PrintOverallDimensions99(Page);
  case 2:
    return PrintVentilationRate99();
  case 3:
    return PrintHeatLosses99(Page);
  case 4:
    return PrintWaterHeatingRequirements99();
  case 5:
    return PrintInternalGains99();
  case 6:
    return PrintSolarGains99(Page);
  case 7:
    return PrintMeanInternalTemperature99();
  case 8:
    return PrintSpaceHeatingRequirement99();
  case 9:
    return PrintSpaceCoolingRequirement99();
  case 10:
    return PrintFabricEnergyEfficiency99();
  case 11:
    return PrintEnergyRequirements99(Page);
  case 12:
    return PrintFuelCosts99(Page);
  case 13:
    return PrintSAPRating99(Page);
  case 14:
    return PrintCO2Emissions99(Page);
  case 15:
    return PrintPrimaryEnergy99(Page);
  default:
    return PrintEmptySection99();
  }
}

// CallPrinter and PrintSAPSections99 both ask this, one to suppress the footer, the other to leave
// FirstOnPage alone, so a new blank section number belongs here and not in either caller.
bool PrintsNothing(int Section) {
  return Section > 170 || Section == 81 || Section == 107 || Section == 132;
}

bool CallPrinter(int Section, int Page, EPCRecord &Record) {
  TPrintState &s = PrintState();
  if (PrintsNothing(Section)) {
    s.FooterSuppressed = true;
    return true;
  }
  if (const int position = WorksheetPosition(Section))
    return CallWorksheetSection(position, Page);
  switch (Section) {
  case 61:
    return PrintComplianceChecklist99(Page);
  case 62:
    return PrintInputData99(Page);
  case 65:
    return PrintOverheatingAssessment99(Page);
  case 0:
    return PrintCodeForSustainableHomesPage(Page);
  case 69:
    return PrintCertificatePage99(Record, Page);
  case 70:
    return PrintEne7Page99(Page);
  case 96:
    return PrintThermalBridgeTable(Page);
  default:
    return PrintEmptySection99();
  }
}

class TSap2009Driver : public TSAPSectionDriver {
public:
  bool PrintSection(int Section, int Page, bool &Skipped, EPCRecord &Record, bool Print) override {
    return PrintSAPSections99(Section, Page, Skipped, Record, Print);
  }
};

TSap2009Driver gDriver;

} // namespace

bool PrintEmptySection99() {
  return true;
}

// Sets up the page state, decides Skipped and calls the printer, whose result says whether the
// section fitted. With Print false the rest still happens, the clearing of FirstOnPage included,
// and the result is true.
bool PrintSAPSections99(int Section, int Page, bool &Skipped, EPCRecord &Record, bool Print) {
  TPrintState &s = PrintState();
  s.FooterSuppressed = false;
  s.TextAlign = TTextAlign::Left;
  SetPrintFont(PrintFont());
  // Measured after the font is set, since this height and the label width below depend on it.
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  SAPColumn(1) = SAPColumn(0) + PrintTextWidth(QStringLiteral("House type   "));
  // Columns 2 to 5 are chained and end up 3.5, 4.5, 5.75 and 6.75 from column 0, so the order of
  // these lines matters.
  SAPColumn(2) = SAPColumn(0) + 3.5;
  SAPColumn(3) = SAPColumn(2) + 1.0;
  SAPColumn(4) = SAPColumn(3) + 1.25;
  SAPColumn(5) = SAPColumn(4) + 1.0;

  // In selector mode the dialog's choices are ignored, though the exclusions below still apply.
  Skipped = !s.SelectorMode && LeftOutByOptions(Section);
  // Set before the skip is acted on, so a left-out section still changes the state that a later -1
  // section keeps.
  if (const int state = WorksheetStateOf(Section); state >= 0)
    s.WorksheetState = state;
  // Left out in selector mode too. Section 29 is the ninth of the worksheet that starts at 21,
  // space cooling.
  if (Section == 63 || Section == 64 || Section == 66 || Section == 29)
    Skipped = true;
  if (!Skipped && (s.WorksheetState == 1 || s.WorksheetState == 6)) {
    // The TER and TFEE worksheets have no meaning for a SAP 2012 dwelling whose thermal
    // bridging was entered as a y-value.
    TSAP_V99_Dwelling *d = GetPrintDwelling();
    TSAP_V99_Dwelling *main = d && d->ParentSAP_V99_Dwelling ? d->ParentSAP_V99_Dwelling : d;
    if (main && main->getSAPVersion() >= 992 && main->SAP_Data()->EnterThermalBridgingYvalue)
      Skipped = true;
  }
  // FirstOnPage stays as it was, so the next section can still open the page.
  if (Skipped)
    return true;
  bool fits = true;
  if (Print)
    fits = CallPrinter(Section, Page, Record);
  // A section that never prints anything leaves the page's first place to the next one: the
  // improved dwelling's worksheet, which begins a page, then follows section 132 on its page
  // instead of leaving that page blank.
  if (!PrintsNothing(Section))
    s.FirstOnPage = false;
  return fits;
}

void RegisterSap2009Print(TSap2009PrintResults Results) {
  // Stored before the driver is installed, so no section can run through it without its texts;
  // UnregisterSap2009Print goes the other way round.
  ResultTexts() = std::move(Results);
  SetSAPSectionDriver(TSAPWorksheetSet::SAP2009, &gDriver);
}

void UnregisterSap2009Print() {
  SetSAPSectionDriver(TSAPWorksheetSet::SAP2009, nullptr);
  ResultTexts() = {};
}
