/*
 * Counts the pages of a SAP report or draws one of them, per call. In a counting call (Page -1)
 * the registered section driver measures section after section, and CountSAPPages notes in
 * PageList which section begins each page. A later call with the same context reads two
 * neighbouring entries, and DrawSAPPage draws the sections between them, so both passes need the
 * same options and driver. Single-document mode uses a preset list instead of a count. Drivers and
 * page routines must be registered beforehand, else the run reports its kind as not available.
 */
#include "uSAPPrintRun.h"

#include "uBuilding.h"
#include "uCalculationRefusal.h"
#include "uMultipleDwellingsSummary.h"
#include "uPrintGeometry.h"
#include "uPrintReport.h"
#include "uPrinting.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uSAPPageParts.h"
#include "uSAPPrintContext.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <algorithm>
#include <array>

namespace {

// Indexed by the value of TSAPWorksheetSet. The pointers are not owned, so a driver must live as
// long as it is registered.
std::array<TSAPSectionDriver *, 3> gDrivers{};
TSAPPageRoutine gPsiValuePage;
TSAPPageRoutine gPVPaybackPage;

// A dwelling of no printable version: no section prints, each fits, so the report is one page
// that holds only the footer.
class TNoSectionsDriver : public TSAPSectionDriver {
public:
  bool PrintSection(int, int, bool &Skipped, EPCRecord &, bool) override {
    // Not skipped, so the count's pre-pass stops at section 0 and DrawSAPPage calls back for the
    // footer. The count then gives the list 0, 152, which is one page.
    Skipped = false;
    return true;
  }
};

// What the continued sections have recorded so far; a page on which it does not change made no
// progress.
struct TSectionProgress {
  std::array<QStringList, 9> Lists;
  std::array<int, 4> Ints{};
  QStringList ThermalBridge;
  int FirstCertificatePage = -1;
  int CertificatePageCount = 0;
  int CertificateCountingCalls = 0;
  bool operator==(const TSectionProgress &) const = default;
};

// Takes a snapshot for CountSAPPages to compare before and after a section. The values fill
// TSectionProgress by position, so both orders must change together. State by which a new section
// records its continuation has to be added to both, or that section counts as stuck and is not
// called again for its remainder.
TSectionProgress Progress() {
  const TPrintState &s = PrintState();
  return {s.SectionStateLists,    s.SectionStateInts,     s.ThermalBridgePageEntries,
          s.FirstCertificatePage, s.CertificatePageCount, s.CertificateCountingCalls};
}

// Ok turns false for an index outside the list and for text that is not a number; the 0 returned
// then is no section number.
int EntryAt(const QStringList &List, int Index, bool &Ok) {
  Ok = Index >= 0 && Index < List.size();
  return Ok ? List.at(Index).toInt(&Ok) : 0;
}

// The certificate data the SAP 2005 and 2009/2012 sections print.
EPCRecord RunEPCRecord(int SAPVersion, bool UseStatic) {
  const TSAPPrintContext &c = SAPPrintContext();
  const TSAP_V98_Dwelling *dwelling = nullptr;
  if (SAPVersion == 980 || SAPVersion == 981)
    dwelling = c.V98Part(0);
  else
    dwelling = c.V99Part(0);
  const TSAP_Data *data =
      dwelling ? static_cast<const ISAP_V98_Dwelling *>(dwelling)->GetSAP_Data() : nullptr;
  if (!data)
    return {};
  return UseStatic ? data->StaticEPCRecord : data->DynamicEPCRecord;
}

bool PVPaybackWanted() {
  // Looked up quietly: no message when the dwelling is not of SAP 2009/2012.
  const TSAP_V99_Dwelling *v99 = SAPPrintContext().V99Part(0, true);
  return v99 && static_cast<const ISAP_V99_Dwelling *>(v99)->getAB(AB_PaybackWanted);
}

bool DwellingInScotland() {
  const TBuilding *b = SAPPrintContext().V9xPart(0);
  return b && b->Country == id_Scotland;
}

void ClearSectionState(int Lists) {
  TPrintState &s = PrintState();
  for (int n = 1; n <= Lists; ++n)
    s.SectionStateList(n).clear();
}

void PrintWorksheetRun(int Page, int DocumentSelector, bool UseStaticEPCRecord) {
  TPrintState &s = PrintState();
  // Each call starts with the dwelling itself; only the single-document selectors below choose
  // another part at this point.
  s.WorksheetState = 0;
  if (QelSettings().PrintWatermark && !s.CountingOnly && !s.SelectorMode)
    PrintWatermarkBitmap(9);
  const int version = SAPPrintContext().SapVersion();
  if (s.SelectorMode) {
    s.PrintY = 0;
    s.PrintX = SAPColumn(0) = 0.5;
    s.PageList = SingleDocumentPreset(9, DocumentSelector, version, DwellingInScotland());
    s.PageCount = static_cast<int>(s.PageList.size()) - 1;
    // Selector 0 gives state 2 (the ratings dwelling), 1 gives 1 (the notional dwelling) and 2
    // gives 0 (the dwelling itself).
    if (DocumentSelector >= 0 && DocumentSelector <= 2)
      s.WorksheetState = 2 - DocumentSelector;
  } else {
    s.PrintX = SAPColumn(0) = LeftMarginInches(false);
  }

  const bool sap2005 = version == 980 || version == 981;
  const bool sap2009 = version == 990 || version == 992;
  TNoSectionsDriver none;
  TSAPSectionDriver *driver = &none;
  TSAPPagination rules = SAPPagination(TSAPWorksheetSet::SAP2009);
  EPCRecord record{};
  if (sap2005 || sap2009) {
    const TSAPWorksheetSet set = sap2005 ? TSAPWorksheetSet::SAP2005 : TSAPWorksheetSet::SAP2009;
    driver = SAPSectionDriver(set);
    if (!driver) {
      ReportSAPPrintKindNotAvailable(9, Page);
      return;
    }
    rules = SAPPagination(set);
    record = RunEPCRecord(version, UseStaticEPCRecord);
  } else if (s.CountingOnly || s.SelectorMode) {
    // Told once per report: the page passes follow the count of the same report.
    PromptError(QString::fromLatin1(ErrorPrintingSAP));
  }

  if (s.CountingOnly) {
    // Records of an earlier count must not reach this one, because CountSAPPages judges by changes
    // in them whether a section that did not fit has made progress.
    s.SectionStateInts.fill(-1);
    ClearSectionState(9);
    s.ThermalBridgePageEntries.clear();
    s.FirstCertificatePage = -1;
    CountSAPPages(*driver, rules, record);
    return;
  }
  s.FooterSuppressed = false;
  // The footer hangs on the sections: it is drawn after each one that was not skipped, and a
  // section can turn it off for its page through FooterSuppressed, which is therefore cleared
  // before drawing starts.
  DrawSAPPage(*driver, rules, Page, record, [&] {
    if (!s.SelectorMode && !s.FooterSuppressed)
      PrintSAPPageFooter(Page, 9, false);
  });
}

void PrintSAP2001Run(int Page, int DocumentSelector) {
  TPrintState &s = PrintState();
  if (QelSettings().PrintWatermark && !s.CountingOnly && !s.SelectorMode)
    PrintWatermarkBitmap(0);
  if (s.SelectorMode) {
    s.PrintY = 0;
    s.PrintX = SAPColumn(0) = 0.05;
    s.PageList = SingleDocumentPreset(0, DocumentSelector, 970, false);
    // An unknown selector gives an empty list, whose size less one would be -1; the count is held
    // at 0.
    s.PageCount = std::max(0, static_cast<int>(s.PageList.size()) - 1);
  } else {
    s.PrintX = SAPColumn(0) = LeftMarginInches(false);
  }
  TSAPSectionDriver *driver = SAPSectionDriver(TSAPWorksheetSet::SAP2001);
  if (!driver) {
    ReportSAPPrintKindNotAvailable(0, Page);
    return;
  }
  const TSAPPagination rules = SAPPagination(TSAPWorksheetSet::SAP2001);
  EPCRecord record{};
  if (s.CountingOnly) {
    // Lists 8 and 9 belong to the SAP 2005 and 2009/2012 sections.
    ClearSectionState(7);
    s.SectionStateInts.fill(-1);
    CountSAPPages(*driver, rules, record);
    return;
  }
  DrawSAPPage(*driver, rules, Page, record, {});
  if (!s.SelectorMode)
    PrintSAPPageFooter(Page, 0, false);
}

void PrintOnePageRun(const TSAPPageRoutine &Routine, int Page, int Kind, bool PVPayback) {
  if (!Routine) {
    ReportSAPPrintKindNotAvailable(Kind, Page);
    return;
  }
  Routine(Page);
  // No count is made here: PrintSAPRun leaves the number of pages for these kinds to the caller.
  PrintSAPPageFooter(Page, Kind, PVPayback);
}

// The older dwelling a worksheet run of kind 0 or 9 prints when its last calculation was
// refused; null when it was not (or there is none). Looked up quietly.
const TBuilding *RefusedDwellingOfRun(int ReportKind) {
  const TBuilding *b = SAPPrintContext().Dwelling;
  const bool printed = ReportKind == 0   ? dynamic_cast<const TDwelling *>(b) != nullptr
                       : ReportKind == 9 ? dynamic_cast<const TSAP_V98_Dwelling *>(b) != nullptr
                                         : false;
  return printed && b->isCalculationRefused() ? b : nullptr;
}

// A dwelling that could not be calculated has no figures to print: the run has no pages and
// tells the reason once, in the pass that counts them.
void RefusedDwellingRun(const TBuilding &Dwelling) {
  TPrintState &s = PrintState();
  // Single-document mode works without a preceding count, so there the reason is told in the
  // drawing call.
  if (!s.CountingOnly && !s.SelectorMode)
    return;
  s.PageCount = 0;
  PromptError(RefusedCalculationText(Dwelling));
}

// While a run lets pending window messages through at its end, a handler may start another.
bool gRunning = false;

} // namespace

void SetSAPSectionDriver(TSAPWorksheetSet Set, TSAPSectionDriver *Driver) {
  gDrivers.at(static_cast<std::size_t>(Set)) = Driver;
}

TSAPSectionDriver *SAPSectionDriver(TSAPWorksheetSet Set) {
  return gDrivers.at(static_cast<std::size_t>(Set));
}

void SetPsiValuePageRoutine(TSAPPageRoutine Routine) {
  gPsiValuePage = std::move(Routine);
}

void SetPVPaybackPageRoutine(TSAPPageRoutine Routine) {
  gPVPaybackPage = std::move(Routine);
}

TSAPPagination SAPPagination(TSAPWorksheetSet Set) {
  switch (Set) {
  case TSAPWorksheetSet::SAP2001:
    // The values are the first and last section, then PrePass, FollowOn and SAP2005, the last of
    // which picks the table in IsFollowOnSection.
    return {1, 26, false, false, false};
  case TSAPWorksheetSet::SAP2005:
    return {1, 137, true, true, true};
  case TSAPWorksheetSet::SAP2009:
    break;
  }
  // Up to 151, so that the improved dwelling's worksheet (133 to 151) prints whole; 152 to 170
  // belong to single-document mode only.
  return {0, 151, true, true, false};
}

// The two worksheet sets number their sections differently: 16 follows on in SAP 2005 but not in
// SAP 2009/2012, and 17 the other way round.
bool IsFollowOnSection(int Section, bool SAP2005) {
  static constexpr int sap2009[] = {3, 6, 17, 23, 26, 37, 40, 43, 46, 57, 60, 73, 76};
  static constexpr int sap2005[] = {3, 6, 16, 22, 25, 35, 38, 41, 44, 54, 57};
  if (SAP2005)
    return std::find(std::begin(sap2005), std::end(sap2005), Section) != std::end(sap2005);
  return std::find(std::begin(sap2009), std::end(sap2009), Section) != std::end(sap2009);
}

// PageList gets the first section of each page and a closing entry one past the last section. For
// SAP 2001, pages beginning at 1, 14 and 22 give 1, 14, 22, 27 and a count of 3. A section that
// needs a further page and has recorded progress appears twice, as in 1, 14, 14, 27.
void CountSAPPages(TSAPSectionDriver &Driver, const TSAPPagination &Rules, EPCRecord &Record) {
  TPrintState &s = PrintState();
  s.PageList.clear();
  int section = Rules.FirstSection;
  bool skipped = false;
  // Skipped sections at the start are passed over, so that the first page begins with one that
  // prints. The final argument is false here and true in the real count and when drawing.
  if (Rules.PrePass) {
    do {
      s.FirstOnPage = true;
      skipped = false;
      Driver.PrintSection(section, 1, skipped, Record, false);
      ++section;
    } while (skipped && section <= Rules.LastSection);
    --section; // the first section that is not skipped, or the last
  }
  s.PrintY = TopMarginInches(false);
  bool fits = true;
  do {
    s.FirstOnPage = true;
    s.PageList.append(QString::number(section));
    for (;;) {
      // CountSAPPages sets the flag at the top of each page and does not clear it itself, so it
      // can still be true after several sections have been called.
      const bool began = s.FirstOnPage;
      const TSectionProgress before = began ? Progress() : TSectionProgress{};
      skipped = false;
      fits = Driver.PrintSection(section, 1, skipped, Record, true);
      ++section;
      if (!fits) {
        // A section that does not fit even at the top of a page and records nothing new would come
        // back unchanged for ever. It is taken as fitting, and since the section number has
        // already moved on, the next page begins with its successor.
        if (began && Progress() == before) {
          fits = true; // the page is this section's alone
          break;
        }
        --section; // it begins the next page
        break;
      }
      if (section > Rules.LastSection)
        break;
    }
    s.PrintY = GetHeaderBottom(false);
  } while (!fits || section <= Rules.LastSection);
  s.PageList.append(QString::number(Rules.LastSection + 1));
  s.PageCount = static_cast<int>(s.PageList.size()) - 1;
}

// Page n covers the sections from entry n - 1 up to, but not including, entry n. With the list 1,
// 14, 22, 27, page 2 draws 14 to 21.
void DrawSAPPage(TSAPSectionDriver &Driver, const TSAPPagination &Rules, int Page,
                 EPCRecord &Record, const std::function<void()> &AfterSection) {
  TPrintState &s = PrintState();
  s.FirstOnPage = true;
  bool okFirst = false, okNext = false;
  const int first = EntryAt(s.PageList, Page - 1, okFirst);
  const int next = EntryAt(s.PageList, Page, okNext);
  if (!okFirst || !okNext)
    return; // no such page in the last count
  const auto draw = [&](int Section) {
    bool skipped = false;
    Driver.PrintSection(Section, Page, skipped, Record, true);
    if (!skipped && AfterSection)
      AfterSection();
  };
  for (int section = first; section < next; ++section)
    draw(section);
  // Equal entries mean a page inside one continued section, which the loop above passes over, so
  // it is drawn here once. Otherwise a follow-on section that begins the next page is also drawn
  // on this one, repeating the call the count made here before moving it on: with entries 1 and 3,
  // page 1 draws 1, 2 and 3.
  if (next <= first)
    draw(first);
  else if (Rules.FollowOn && IsFollowOnSection(next, Rules.SAP2005))
    draw(next);
}

// Builds the same kind of list as the count, so DrawSAPPage works on it unchanged. The pair 1, 13
// draws sections 1 to 12, and an equal pair such as 61, 61 draws that one section.
QStringList SingleDocumentPreset(int ReportKind, int Selector, int SAPVersion, bool Scotland) {
  const bool sap2009 = SAPVersion == 990 || SAPVersion == 992;
  QStringList list;
  const auto stretch = [&](int First, int Next) {
    list << QString::number(First) << QString::number(Next);
  };
  if (ReportKind == 0) {
    switch (Selector) {
    case 0:
      stretch(1, 13);
      break;
    case 1:
      stretch(19, 20);
      break;
    case 2:
      stretch(22, 23);
      break;
    default:
      break;
    }
    return list;
  }
  // Scottish dwellings use the later presets: selector 5 becomes 7 and draws 82 to 94 instead of
  // 71 to 80.
  if (Selector > 4 && Scotland)
    Selector += 2;
  switch (Selector) {
  case 0:
    stretch(1, 15);
    break;
  case 1:
    stretch(21, 34);
    break;
  case 2:
    stretch(41, 54);
    break;
  case 3:
    if (sap2009)
      stretch(61, 61);
    else if (Scotland)
      stretch(59, 59);
    else
      stretch(58, 58);
    break;
  case 4:
    if (sap2009)
      stretch(65, 65);
    else
      stretch(62, 62);
    break;
  case 5:
    stretch(71, 81);
    break;
  case 6:
    stretch(97, 107);
    break;
  case 7:
    stretch(82, 95);
    break;
  case 8:
    stretch(108, 116);
    break;
  case 9:
    stretch(117, 132);
    break;
  case 10:
    stretch(133, 151);
    break;
  case 11:
    stretch(152, 170);
    break;
  default:
    break;
  }
  list << QStringLiteral("138");
  return list;
}

void PrintSAPRun(QPainter *Canvas, int Page, int PageWidthPx, int PageHeightPx, bool Preview,
                 int PixelsPerInchX, int PixelsPerInchY, int DocumentSelector, int ReportKind,
                 int GraphOption, bool UseStaticEPCRecord, bool SpreadsheetMirror,
                 TSAPPrintContext &Context) {
  Q_UNUSED(PageWidthPx);
  Q_UNUSED(PageHeightPx);
  Q_UNUSED(GraphOption);
  // No caller asks for the spreadsheet mirror, and this build has no spreadsheet automation.
  Q_UNUSED(SpreadsheetMirror);
  if (gRunning)
    return;
  gRunning = true;
  // The scope must open before BeginSAPPrint, which resets the drawing state: the scope first
  // saves the state of an outer print and would otherwise load this context's old pages over the
  // fresh ones.
  TSAPPrintContextScope scope(Context);
  TPrintState &s = PrintState();
  if (Page == -1)
    BeginSAPPrint(Context);
  else if (Context.PageCount >= 0)
    s.PageCount = Context.PageCount; // the count of this print, whatever was counted since
  s.ExcelMirror = false;
  s.SelectorMode = DocumentSelector >= 0;
  // The wait cursor needs a GUI application; under a plain QCoreApplication it is left out.
  // Override cursors stack, so the one set here is taken off once on either way out.
  const bool cursor = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
  if (cursor)
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  try {
    const bool pvPayback = PVPaybackWanted();
    s.Preview = Preview;
    Page = BeginPrintPage(Canvas, Page, PixelsPerInchX, PixelsPerInchY);
    // Placed after BeginPrintPage because that call returns the page number used from here on.
    s.PrintY = Page == 1 ? TopMarginInches(false) : GetHeaderBottom(false);
    // The kinds whose counting pass counts the pages; the others leave the count to the caller.
    const bool counts = ReportKind == 0 || ReportKind == 14 || (ReportKind == 9 && !pvPayback);
    const TBuilding *refused = RefusedDwellingOfRun(ReportKind);
    if (refused)
      RefusedDwellingRun(*refused);
    else
      switch (ReportKind) {
      case 14:
        PrintMultipleDwellingsRun(Page);
        break;
      case 13:
        PrintOnePageRun(gPsiValuePage, Page, 13, false);
        break;
      case 9:
        if (pvPayback)
          PrintOnePageRun(gPVPaybackPage, Page, 9, true);
        else
          PrintWorksheetRun(Page, DocumentSelector, UseStaticEPCRecord);
        break;
      case 0:
        PrintSAP2001Run(Page, DocumentSelector);
        break;
      default:
        break; // the white page only
      }
    // For kinds that do not count, the context keeps the -1 from BeginSAPPrint, so their page
    // passes use the count the caller has set. A refused dwelling stores its 0.
    if (s.CountingOnly && (counts || refused))
      Context.PageCount = s.PageCount;
    // Handlers run here while the scope is still open and gRunning is set, so a print they start
    // returns at once without drawing.
    QCoreApplication::processEvents();
  } catch (...) {
    if (cursor)
      QGuiApplication::restoreOverrideCursor();
    // Without this reset on the failure path, every later run would return at the guard above.
    gRunning = false;
    throw;
  }
  if (cursor)
    QGuiApplication::restoreOverrideCursor();
  gRunning = false;
}
