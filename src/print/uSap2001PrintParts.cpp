/*
 * Runs one numbered section of the SAP 2001 print and supplies the row, font and iteration helpers
 * that the section printers draw with. A request comes in through the registered driver or
 * PrintSAPSections2001, passes through RunSection, which decides on skipping and sets the layout,
 * and reaches the section's printer through CallPrinter; the printer's answer on whether it fitted
 * travels back the same way. The parts communicate through the shared print state, above all the
 * cursor, columns, alignment and first-on-page flag. RegisterSap2001Print installs the driver and
 * the rating text, and UnregisterSap2001Print clears both.
 */
#include "Element.h"
#include "OlderGlassElements.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uPrinting.h"
#include "uSAPPageParts.h"
#include "uSAPPrintContext.h"
#include "uSAPPrintOptions.h"
#include "uSAPPrintRun.h"
#include "uSAPWorksheetLabels.h"
#include "uSap2001Print.h"

#include <stdexcept>

namespace sap2001print {

// Throws when no dwelling is loaded, so the section printers can use the reference without a null
// check. RunSection reads the pointer itself instead, so it can answer a skip query with no
// dwelling.
TDwelling &Dwelling() {
  TDwelling *d = SAPPrintContext().SAP2001Dwelling();
  if (!d)
    throw std::runtime_error("Error finding dwelling.");
  return *d;
}

// Worksheet box numbers sit six places further on in the array: box 76 is read from Box[82]. There
// is no range check, so n + 6 must lie within Box.
double BoxValue(int n) {
  return Dwelling().Box[n + 6];
}

bool SouthernIreland() {
  return Dwelling().Country == id_SoutherIreland;
}

// Meant to be asked after drawing, when the cursor has moved past the section. A cursor exactly on
// the bottom limit does not fit.
bool FitTest() {
  const TPrintState &s = PrintState();
  return s.PrintY < s.PageBottomInches;
}

// A section at the top of a page counts as fitting even if it overruns, so one taller than a page
// can still be accepted.
bool FitsOrFirst() {
  return FitTest() || PrintState().FirstOnPage;
}

QString F2(double v) {
  return Format("%0.2f", v);
}

QString Entry(int n) {
  return SAPWorksheetLabel(n);
}

void Row(const QString &Label, const QString &C2, const QString &C3, const QString &C4) {
  PrintWorksheetLine(Label, QString(), C2, C3, C4, true, QString());
}

// Differs from Row only in putting the label in the second text column and leaving the first
// empty.
void Row2(const QString &Label, const QString &C2, const QString &C3, const QString &C4) {
  PrintWorksheetLine(QString(), Label, C2, C3, C4, true, QString());
}

// The font in use is saved and put back, but the alignment ends as left whatever it was before.
void BoldRow(const QString &Label, bool SecondText, const QString &C4) {
  TPrintState &s = PrintState();
  const TPrintFontSpec font = PrintFont();
  SetPrintFont(font.Name, font.Style | TFontStyle::Bold, font.Size);
  PrintText(Label, -1, false, SAPColumn(SecondText ? 1 : 0), s.PrintY);
  if (!C4.isEmpty()) {
    s.TextAlign = TTextAlign::Right;
    // The text ends half an inch past column 4. With the columns RunSection sets, that is 5.75 +
    // 0.5 = 6.25 inches from column 0.
    PrintText(C4, -1, false, SAPColumn(4) + 0.5, s.PrintY);
    s.TextAlign = TTextAlign::Left;
  }
  AdvancePrintLine(1);
  SetPrintFont(font);
}

void Description(const QString &Text) {
  // A description of blanks only takes no line at all, so rows without one stay close together.
  if (Text.trimmed().isEmpty())
    return;
  TPrintState &s = PrintState();
  PrintWrappedText(s.PrintY, Text.trimmed(), true, SAPColumn(0) + 0.1, SAPColumn(2), pfLeft);
}

// The resistance Ru is shown only when it is not zero; the U-value is the factored one in both
// forms.
QString ElementUvalueText(const TElement &Element) {
  if (Element.getThermalResOfUnheatedSpace() != 0)
    return Format("%0.2f (Ru=%0.2f)", Element.getFactoredUvalue(),
                  Element.getThermalResOfUnheatedSpace());
  return F2(Element.getFactoredUvalue());
}

// The nested loops set the print order: by kind, then type, then element, then opening, so the
// first kind is finished across all elements before the next begins. Openings with a zero UA, of
// another class, or with a kind or type outside the loop bounds are passed over. The last two
// arguments are positions in the collections and serve as identity in row keys.
void ForEachOpening2001(
    const std::function<void(const TGlassElementOld &, int, int, int, int)> &Visit) {
  const TElementCollection &elements = *Dwelling().GetElementCollection();
  for (int kind = id_Window; kind <= id_RLightDblOver70; ++kind)
    for (int type = 0; type <= 22; ++type)
      for (int e = 0; e < elements.Count(); ++e) {
        const TGlassCollection *openings = elements.Objects(e)->GlassCollection;
        if (!openings)
          continue;
        for (int o = 0; o < openings->Count(); ++o) {
          const auto *g = dynamic_cast<const TGlassElementOld *>(openings->Objects(o));
          if (g && int(g->WindowRooflightDoorElement) == kind &&
              int(g->NewGlassElementType) == type && g->getGlassUA() != 0)
            Visit(*g, kind, type, e, o);
        }
      }
}

// Groups the elements by type, keeping collection order within a type. Elements with a zero UA are
// not visited.
void ForEachElement2001(const std::function<void(const TElement &, int, int)> &Visit) {
  const TElementCollection &elements = *Dwelling().GetElementCollection();
  for (int type = id_PitchedRoofsInsuBetweenJoist; type <= id_InternalCeiling; ++type)
    for (int e = 0; e < elements.Count(); ++e) {
      const TElement &el = *elements.Objects(e);
      if (int(el.ElementType) == type && el.getUA() != 0)
        Visit(el, type, e);
    }
}

} // namespace sap2001print

using namespace sap2001print;

namespace {

// An empty routine means the system time is used. As a local static it is built on first use, so
// it can be set during start-up whatever the order of initialisation.
TSap2001PrintClock &Clock() {
  static TSap2001PrintClock clock;
  return clock;
}

// Which choice of the sections-to-print dialog leaves a section out.
bool LeftOutByOptions(int Section) {
  // These ranges must agree with the numbering in CallPrinter. A number outside 1 to 26 is not
  // left out by any option.
  const TSAPSectionsToPrint &o = SAPPrintOptions().Sections;
  if (Section >= 1 && Section <= 18)
    return !o.zSAPWorksheetCB;
  if (Section == 19)
    return !o.PartLcheckCB;
  if (Section >= 20 && Section <= 24)
    return !o.PartLComplianceCB;
  if (Section == 25)
    return !o.CertificateCB;
  if (Section == 26)
    return !o.PriceCB;
  return false;
}

// An unknown section number draws nothing and counts as fitting.
bool CallPrinter(int Section, int Page) {
  switch (Section) {
  case 1:
    return PrintOverallDimensions2001(Page);
  case 2:
    return PrintVentilationRate2001();
  case 3:
    return PrintHeatLosses2001(Page);
  case 4:
    return PrintWaterHeatingRequirements2001();
  case 5:
    return PrintInternalGains2001();
  case 6:
    return PrintSolarGains2001(Page);
  case 7:
    return PrintMeanInternalTemperature2001();
  case 8:
    return PrintDegreeDays2001();
  case 9:
    return PrintSpaceHeatingRequirement2001();
  case 10:
    return PrintFuelCosts2001();
  case 11:
    return PrintSAPRating2001();
  case 12:
    return PrintCO2Emissions2001();
  case 13:
    return PrintConstructionElements2001();
  case 14:
    return PrintDimensionsDetails2001();
  case 15:
    return PrintWaterHeatingDetails2001();
  case 16:
    return PrintOpenings2001(Page);
  case 17:
    return PrintPrimaryHeatingDetails2001();
  case 18:
    return PrintSecondaryHeatingDetails2001();
  case 19:
    return PrintElementalMethod2001();
  case 20:
    return PrintComplianceIntroduction2001(Page);
  case 21:
    return PrintElementalRequirements2001();
  case 22:
    return PrintTargetUvalueMethod2001(Page);
  case 23:
    return PrintCarbonIndexMethod2001();
  case 24:
    return PrintHeatingControls2001();
  case 25:
    return PrintSAPSummary2001(Page);
  case 26:
    return PrintCoveringLetter2001();
  default:
    return true;
  }
}

// Decides what is left out; draws (or lays out) the section when asked.
bool RunSection(int Section, int Page, bool &Skipped, bool Print) {
  TPrintState &s = PrintState();
  // Selector mode overrides the dialog's choices, but not the Southern Ireland skips below.
  Skipped = !s.SelectorMode && LeftOutByOptions(Section);
  int printer = Section;
  const TDwelling *dwelling = SAPPrintContext().SAP2001Dwelling();
  if (dwelling && dwelling->Country == id_SoutherIreland) {
    // For Southern Ireland sections 2 and 3 swap printers, so heat losses come before ventilation.
    // The skip test above used the requested number, which makes no difference as both fall under
    // the same option.
    if (Section == 2)
      printer = 3;
    else if (Section == 3)
      printer = 2;
    else if (Section == 7 || Section == 8 || Section == 10 || Section == 12)
      Skipped = true;
  }
  // Leaving here keeps the print state untouched, so a query with Print false can be made at any
  // time without disturbing the cursor or the first-on-page flag.
  if (Skipped || !Print)
    return true;
  s.TextAlign = TTextAlign::Left;
  SetPrintFont(PrintFont());
  // Measured after the font is set, since the height depends on it.
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  SAPColumn(1) = SAPColumn(0) + PrintTextWidth(QStringLiteral("House type   "));
  // Columns 2 to 5 end up 3.5, 4.5, 5.75 and 6.75 inches from column 0, which is taken as it
  // stands.
  SAPColumn(2) = SAPColumn(0) + 3.5;
  SAPColumn(3) = SAPColumn(2) + 1.0;
  SAPColumn(4) = SAPColumn(3) + 1.25;
  SAPColumn(5) = SAPColumn(4) + 1.0;
  const bool fits = CallPrinter(printer, Page);
  // Cleared only after the printer returns, because many of the printers read the flag to decide
  // their result.
  s.FirstOnPage = false;
  return fits;
}

class TSap2001Driver : public TSAPSectionDriver {
public:
  bool PrintSection(int Section, int Page, bool &Skipped, EPCRecord &, bool Print) override {
    return RunSection(Section, Page, Skipped, Print);
  }
};

// The registration keeps a pointer to this object, so it must outlive the registration; static
// storage ensures that until program exit.
TSap2001Driver gDriver;

} // namespace

// The skipped flag is dropped here, so a skipped section looks the same to the caller as one that
// fitted.
bool PrintSAPSections2001(int Section, int Page) {
  bool skipped = false;
  return RunSection(Section, Page, skipped, true);
}

void RegisterSap2001Print() {
  SetSAPSectionDriver(TSAPWorksheetSet::SAP2001, &gDriver);
  SetSAP2001RatingText([](TDwelling &Dwelling, bool SouthernIreland) {
    const QString rating =
        SouthernIreland ? Dwelling.getCarbonIndexRatingAsStr() : Dwelling.getSAPratingAsStr();
    // a dwelling that could not be calculated has no rating to show
    return Dwelling.isCalculationRefused() ? QStringLiteral("not calculated") : rating;
  });
}

void UnregisterSap2001Print() {
  SetSAPSectionDriver(TSAPWorksheetSet::SAP2001, nullptr);
  SetSAP2001RatingText({});
}

void SetSap2001PrintClock(TSap2001PrintClock Routine) {
  Clock() = std::move(Routine);
}

QDateTime Sap2001PrintNow() {
  return Clock() ? Clock()() : QDateTime::currentDateTime();
}

int WholeMonthsBetween(const QDate &From, const QDate &To) {
  // The calendar difference is reduced by one when the day of the month has not been reached: 31
  // January to 28 February gives 1, then 0. The result is negative when To is in an earlier month.
  int months = (To.year() - From.year()) * 12 + To.month() - From.month();
  if (To.day() < From.day())
    --months;
  return months;
}
