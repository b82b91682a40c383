// The SAP 2005 section driver and what its section printers share.

#include "Element.h"
#include "OlderGlassElements.h"
#include "SapTextCodes.h"
#include "SapTextHelpers.h"
#include "uBuilding.h"
#include "uCertificate.h"
#include "uDelphiFormat.h"
#include "uPrinting.h"
#include "uQelSingle.h"
#include "uSAPPageParts.h"
#include "uSAPPrintContext.h"
#include "uSAPPrintOptions.h"
#include "uSAPPrintRun.h"
#include "uSAPWorksheetLabels.h"
#include "uSap2005Print.h"
#include "uUvalueReportItems.h"

#include <stdexcept>

namespace sap2005print {

namespace {

// Drives the printing of a SAP 2005 report, section by section. The registered driver calls
// PrintSAPSections98, which resets the shared print state, applies the options, sets the worksheet
// state from the section number and calls the matching printer. That state then decides which
// dwelling part the printers read, and a missing part raises an exception. The remaining helpers
// write rows at the shared position, test for room, walk elements and openings in report order,
// and track blocks across passes.
TSAP_V98_Dwelling &Part(int Index) {
  TSAP_V98_Dwelling *d = SAPPrintContext().V98Part(Index);
  if (!d)
    throw std::runtime_error("Error finding SAP Version 9.8 dwelling.");
  return *d;
}

// The part that holds the worksheet of a state.
int WorksheetPart(int State, bool InScotland) {
  // In Scotland the part number equals the state. Elsewhere 0 and 2 change places, so state 2
  // reads part 0 and state 0 reads part 2. State 1 is part 1 in both cases.
  if (State == 1)
    return 1;
  if (State == 2)
    return InScotland ? 2 : 0;
  return InScotland ? 0 : 2;
}

} // namespace

TSAP_V98_Dwelling &MainDwelling() {
  return Part(0);
}

// Reads part 0 directly, not through the worksheet state, because the choice of worksheet part
// itself depends on this answer.
bool Scotland() {
  return MainDwelling().Country == id_Scotland;
}

TSAP_V98_Dwelling &WorksheetDwelling() {
  return Part(WorksheetPart(PrintState().WorksheetState, Scotland()));
}

// Uses the state as the part number without the swap in WorksheetPart. Outside Scotland, state 2
// therefore gives part 2 here but part 0 from WorksheetDwelling.
TSAP_V98_Dwelling &StatePart() {
  return Part(PrintState().WorksheetState);
}

TSAP_V98_Dwelling &RatingDwelling() {
  return Part(WorksheetPart(2, Scotland()));
}

// Fixed to state 0 whatever is being printed: part 0 in Scotland, part 2 elsewhere.
TSAP_V98_Dwelling &DERDwelling() {
  return Part(WorksheetPart(0, Scotland()));
}

// The dwelling must already have its data, since the pointer is followed unchecked. The reference
// allows writing even though the dwelling is const.
TSAP_Data &Data(const TSAP_V98_Dwelling &d) {
  return *d.GetSAP_Data();
}

TSAP_V9x_Data &V9x(const TSAP_V98_Dwelling &d) {
  return *d.GetSAP_V9x_Data();
}

double BoxOf(const TSAP_V98_Dwelling &d, int n) {
  return Data(d).Box[n];
}

void StartSection() {
  SetPrintFont(PrintFont());
  PrintState().TextAlign = TTextAlign::Left;
}

// The blank line is added before the test, so it counts towards the space the section needs.
bool EndSection() {
  AdvancePrintLine(1);
  return FitsOrFirst();
}

// Strict: a position exactly on the page bottom does not fit.
bool FitTest() {
  const TPrintState &s = PrintState();
  return s.PrintY < s.PageBottomInches;
}

// The first section on a page is accepted even if it overruns. One taller than a page would
// otherwise fail again on every fresh page.
bool FitsOrFirst() {
  return FitTest() || PrintState().FirstOnPage;
}

// Tests ahead of printing, and lines ending exactly at the bottom are allowed. From 10 inches with
// a line height of 0.25 and a bottom of 11, four lines fit and five do not.
bool RoomFor(int Lines) {
  const TPrintState &s = PrintState();
  return s.PrintY + Lines * s.LineHeight <= s.PageBottomInches;
}

QString F(const char *Pattern, double v) {
  return Format(Pattern, v);
}

QString F2(double v) {
  return Format("%0.2f", v);
}

QString D(int v) {
  return Format("%d", v);
}

QString Entry(int n) {
  return SAPWorksheetLabel(n);
}

void Line(const QString &Label, const QString &A, const QString &B, const QString &C,
          const QString &Box) {
  PrintWorksheetLine(Label, QString(), A, B, C, false, Box);
}

void Header(const QString &A, const QString &B, const QString &C) {
  PrintWorksheetLine(QString(), QString(), A, B, C, true, QString());
}

// Draws the pieces itself instead of using PrintWorksheetLine. With the driver's columns, the
// value ends 6.25 inches right of column 0 and the box number starts at 6.5.
void BoldLine(const QString &Label, const QString &C, const QString &Box) {
  TPrintState &s = PrintState();
  const TPrintFontSpec font = PrintFont();
  SetPrintFont(font.Name, font.Style | TFontStyle::Bold, font.Size);
  PrintText(Label, -1, false, SAPColumn(0), s.PrintY);
  if (!C.isEmpty()) {
    // Alignment is shared state, so it must return to left before the box number or any later text
    // is drawn.
    s.TextAlign = TTextAlign::Right;
    PrintText(C, -1, false, SAPColumn(4) + 0.5, s.PrintY);
    s.TextAlign = TTextAlign::Left;
  }
  if (!Box.isEmpty() && !OmitSAPWorksheetBoxNumbers())
    PrintText(Format("(%s)", Box), -1, false, SAPColumn(4) + 0.75, s.PrintY);
  AdvancePrintLine(1);
  SetPrintFont(font);
}

// Wraps between column 0 and column 2, so a printer that moves column 2, as PrintOpenings98 does,
// changes the wrapping too. Blank text takes up no line.
void Description(const QString &Text) {
  if (Text.trimmed().isEmpty())
    return;
  TPrintState &s = PrintState();
  PrintWrappedText(s.PrintY, Text.trimmed(), true, SAPColumn(0) + 0.1, SAPColumn(2), pfLeft);
}

// A U-value of 0.25 with a resistance of 0.5 prints "0.25 (Ru=0.50)"; with zero resistance just
// "0.25".
QString ElementUvalueText(const TElement &Element) {
  if (Element.getThermalResOfUnheatedSpace() != 0)
    return Format("%0.2f (Ru=%0.2f)", Element.getFactoredUvalue(),
                  Element.getThermalResOfUnheatedSpace());
  return F2(Element.getFactoredUvalue());
}

QString OpeningName(const TSAP_V98_Dwelling &d, const TGlassElementV98 &Opening) {
  return Format("%s%s", Opening.getGlassElementTypeName(),
                Opening.getzGlassElementName(true, true, d.OpeningOwner()));
}

// Visits openings by kind, then type, then position, by rescanning the collection for each pair.
// If the first element holds type 1 and the second type 0 of the same kind, the second is visited
// first. The last two arguments are collection positions, which callers use in row keys.
void ForEachOpening98(const TSAP_V98_Dwelling &d,
                      const std::function<void(const TGlassElementV98 &, const TElement &, int, int,
                                               int, int)> &Visit) {
  const TElementCollection *elements = d.GetElementCollection();
  if (!elements)
    return;
  for (int kind = id_Window; kind <= id_RLightDblOver70; ++kind)
    for (int type = 0; type <= 22; ++type)
      for (int e = 0; e < elements->Count(); ++e) {
        const TElement &host = *elements->Objects(e);
        const TGlassCollection *openings = host.GlassCollection;
        if (!openings)
          continue;
        for (int o = 0; o < openings->Count(); ++o) {
          // Openings of another class, or with zero UA, are passed over, as are types above 22.
          // Their positions still count, so the indexes have gaps.
          const auto *g = dynamic_cast<const TGlassElementV98 *>(openings->Objects(o));
          if (g && int(g->WindowRooflightDoorElement) == kind &&
              int(g->NewGlassElementType) == type && g->getGlassUA(true) != 0)
            Visit(*g, host, kind, type, e, o);
        }
      }
}

void ForEachElement98(const TSAP_V98_Dwelling &d,
                      const std::function<void(const TElement &, int, int)> &Visit) {
  const TElementCollection *elements = d.GetElementCollection();
  if (!elements)
    return;
  // Relies on the element types being numbered consecutively between these two constants; a type
  // outside them is never visited.
  for (int type = id_PitchedRoofsInsuBetweenJoist; type <= id_InternalCeiling; ++type)
    for (int e = 0; e < elements->Count(); ++e) {
      const TElement &el = *elements->Objects(e);
      if (int(el.ElementType) == type && el.getUA() != 0)
        Visit(el, type, e);
    }
}

void CompanyDetailsOnPageOne(int Page) {
  // Needs the real printing pass of page one, so counting pages or choosing sections does not draw
  // the company details.
  const TPrintState &s = PrintState();
  if (QelSettings().PrintHeader && !s.CountingOnly && !s.SelectorMode && Page == 1)
    PrintCompanyDetails();
}

bool Community(const TSAP_V98_Dwelling &d) {
  return V9x(d).PrimeHeatingGroup == id_zCommunityHeatingscheme;
}

bool NoCylinder(const TSAP_V98_Dwelling &d) {
  const TSAP_Data &data = Data(d);
  return IsWithoutHotWaterCylinder(V9x(d).HotWaterSource, data.CombiBoilerType(), 0,
                                   data.TankVolumeRealToUseInCalculation, 0);
}

// The key includes the worksheet state, so the same tag on another state's worksheet is a separate
// block. FRows has to be declared before FKey in the class, because the key reads its page.
TWorksheetBlock::TWorksheetBlock(int Page, const char *Tag)
    : FRows(PrintState().SectionStateList(9), Page),
      FKey(SAPRowKey(FRows.Page(), QString::fromLatin1(Tag), {PrintState().WorksheetState})) {}

// Room matters only in the counting pass. In the other passes the row list alone decides, whatever
// the caller measured.
bool TWorksheetBlock::Wanted(bool RoomLeft) const {
  const TPrintState &s = PrintState();
  if (s.CountingOnly && !s.SelectorMode)
    return RoomLeft && FRows.Wanted(FKey);
  return FRows.Wanted(FKey);
}

// True only in the counting pass while the list still wants the block, for example after Wanted
// refused it for lack of room.
bool TWorksheetBlock::Pending() const {
  const TPrintState &s = PrintState();
  return s.CountingOnly && !s.SelectorMode && FRows.Wanted(FKey);
}

void TWorksheetBlock::Placed() {
  FRows.Placed(FKey);
}

} // namespace sap2005print

using namespace sap2005print;

namespace {

// Held inside a function so that it is created on first use, whatever the start-up order of other
// static objects.
TSap2005PrintClock &Clock() {
  static TSap2005PrintClock clock;
  return clock;
}

bool InRange(int Section, int First, int Last) {
  return Section >= First && Section <= Last;
}

// Whether the print options or the fixed rules leave a section out (not in single-document
// mode).
bool LeftOutByOptions(int Section) {
  const TSAPSectionsToPrint &o = SAPPrintOptions().Sections;
  // The last six sections of each 19-section worksheet are left out whatever the options say.
  // Section 66 needs just one of its two options.
  return Section > 67 || (!o.zAssessmentOfZeroCarbonHomeCB && Section == 67) ||
         (!o.zSAPWorksheetCB && InRange(Section, 1, 19)) ||
         (!o.PrintTERCB && InRange(Section, 20, 38)) ||
         (!o.PrintRegsWorkSheetCB && InRange(Section, 39, 57)) ||
         (!o.PartLcheckCB && Section == 58) || (!o.PartLComplianceCB && Section == 62) ||
         (!o.InputDataCB && Section == 59) || (!o.CertificateCB && Section == 64) ||
         (!o.PriceCB && Section == 65) ||
         (!o.EnergyRatingNoticeCB && !o.PEA_EPC_CB && Section == 66) || InRange(Section, 14, 19) ||
         InRange(Section, 33, 38) || InRange(Section, 52, 57);
}

bool CallWorksheetPrinter(int Printer, int Page) {
  switch (Printer) {
  case 1:
    return PrintOverallDimensions98(Page);
  case 2:
    return PrintVentilationRate98();
  case 3:
    return PrintHeatLosses98(Page);
  case 4:
    return PrintWaterHeatingRequirements98();
  case 5:
    return PrintInternalGains98();
  case 6:
    return PrintSolarGains98(Page);
  case 7:
    return PrintMeanInternalTemperature98();
  case 8:
    return PrintDegreeDays98();
  case 9:
    return PrintEnergyRequirements98();
  case 10:
    return PrintFuelCosts98();
  case 11:
    return PrintSAPRating98();
  case 12:
    return PrintCO2Emissions98();
  case 13:
    return PrintPrimaryEnergy98();
  case 14:
    return PrintConstructionElements98();
  case 15:
    return PrintDimensionsDetails98();
  case 16:
    return PrintWaterHeatingDetails98();
  case 17:
    return PrintOpenings98(Page);
  case 18:
    return PrintPrimaryHeatingDetails98();
  case 19:
    return PrintSecondaryHeatingDetails98();
  default:
    return true;
  }
}

bool CallPrinter(int Section, int Page, EPCRecord &Record) {
  // Three worksheets share 19 printers: sections 1, 20 and 39 all give printer 1, and 19, 38 and
  // 57 give 19. Only the worksheet state set beforehand tells them apart.
  if (InRange(Section, 1, 57))
    return CallWorksheetPrinter((Section - 1) % 19 + 1, Page);
  switch (Section) {
  case 58:
    return PrintComplianceChecklist98(Page);
  case 59:
    return PrintInputData98(Page);
  case 62:
    return PrintSummerOverheating98(Page);
  case 64:
    return PrintSAPSummary98(Page);
  case 65:
    return PrintPriceSummary98();
  case 66:
    return PrintCertificatePage98(Record, Page);
  case 67:
    return PrintZeroCarbonHome98();
  default:
    return true;
  }
}

class TSap2005Driver : public TSAPSectionDriver {
public:
  bool PrintSection(int Section, int Page, bool &Skipped, EPCRecord &Record, bool Print) override {
    return PrintSAPSections98(Section, Page, Skipped, Record, Print);
  }
};

// Lives for the whole program, as the registration keeps just a pointer to it.
TSap2005Driver gDriver;

} // namespace

bool PrintSAPSections98(int Section, int Page, bool &Skipped, EPCRecord &Record, bool Print) {
  TPrintState &s = PrintState();
  s.FooterSuppressed = false;
  s.TextAlign = TTextAlign::Left;
  SetPrintFont(PrintFont());
  s.FontColour = Qt::black;
  // Measured after the font is set, since the height depends on it.
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  // Positions are rebuilt from column 0 for each section, so columns 1 to 5 moved by one printer
  // do not reach the next.
  SAPColumn(1) = SAPColumn(0) + PrintTextWidth(QStringLiteral("House type   "));
  SAPColumn(2) = SAPColumn(0) + 3.5;
  SAPColumn(3) = SAPColumn(0) + 4.5;
  SAPColumn(4) = SAPColumn(0) + 5.75;
  SAPColumn(5) = SAPColumn(0) + 6.75;
  Skipped = !s.SelectorMode && LeftOutByOptions(Section);
  // Must come before the printer is called. Sections above 57 leave the state as they found it.
  if (InRange(Section, 1, 19))
    s.WorksheetState = 2;
  else if (InRange(Section, 20, 38))
    s.WorksheetState = 1;
  else if (InRange(Section, 39, 57))
    s.WorksheetState = 0;
  // These have no printer, and are skipped even in selector mode.
  if (Section == 60 || Section == 61 || Section == 63)
    Skipped = true;
  bool fits = true;
  if (Print && !Skipped)
    fits = CallPrinter(Section, Page, Record);
  // Cleared for any section not skipped, even if Print is false or the section did not fit.
  if (!Skipped)
    s.FirstOnPage = false;
  return fits;
}

void RegisterSap2005Print() {
  SetSAPSectionDriver(TSAPWorksheetSet::SAP2005, &gDriver);
}

void UnregisterSap2005Print() {
  SetSAPSectionDriver(TSAPWorksheetSet::SAP2005, nullptr);
}

void SetSap2005PrintClock(TSap2005PrintClock Routine) {
  Clock() = std::move(Routine);
}

QDateTime Sap2005PrintNow() {
  // An empty routine means the system time. The first call fetches the stored routine and the
  // second runs it.
  return Clock() ? Clock()() : QDateTime::currentDateTime();
}
