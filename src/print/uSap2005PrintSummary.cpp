// Sections 58 to 67 of the SAP 2005 print: the regulation compliance checklist, the input data,
// the summer overheating assessment, the SAP summary, the price summary and the zero carbon
// home page.

#include "OlderGlassElements.h"
#include "SapTextCodes.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uSAPPageParts.h"
#include "uSAPPrintOptions.h"
#include "uSAPRowKeys.h"
#include "uSap2001Print.h"
#include "uSap2005Print.h"

#include <array>

using namespace sap2005print;

namespace {

// Shown in the software line of the Scottish summary and twice on the SAP summary page, so all
// three places change together when this is edited.
constexpr const char *VersionText = "6.04";

// Entry i of the checklist, counted from 1, asks the source for ChecklistSections[i - 1]. Entry 11
// is therefore section 41, entry 19 is section 51 and entry 20 is section 99. The loop in
// PrintComplianceChecklist98 has its limit of 20 and the special entries 11 and 19 written out as
// numbers, so an insertion here must be matched there.
constexpr int ChecklistSections[] = {0,  1,  21, 22, 23, 24, 25, 26, 27, 31,
                                     41, 42, 43, 44, 45, 46, 47, 50, 51, 99};

// Indexed directly by OverheatingBuildingRegionz, from 0 for the UK average to 8 for Shetland. The
// order is therefore part of the data's meaning and must not be rearranged.
constexpr const char *SummerRegions[] = {"UK Average",
                                         "Thames valley",
                                         "Severn valley, South, South East, South West England",
                                         "Midlands, East Anglia, East Pennines, West Pennines",
                                         "North West, North East England, Borders",
                                         "Wales, Northern Ireland, East, West Scotland",
                                         "North East Scotland, Highland, Western Isles",
                                         "Orkney",
                                         "Shetland"};

// Held as a function static so that it exists from its first use. It stays empty until
// SetSap2005ReportLineSources fills it, and the reference returned here is what lets that function
// assign it.
TSap2005ChecklistSource &ChecklistSource() {
  static TSap2005ChecklistSource source;
  return source;
}

TSap2005InputDataSource &InputDataSource() {
  static TSap2005InputDataSource source;
  return source;
}

// The time the input data heading shows, taken once per counting pass.
QDateTime &InputDataTime() {
  static QDateTime time;
  return time;
}

// Four decimals, for figures where the two of F2 would hide too much. The file's value lines for
// the overheating and zero carbon pages go through it.
QString F4(double v) {
  return Format("%0.4f", v);
}

// Turns a row's style number into a font style set. The bits add up: 1 is bold, 2 italic, 4
// underline and 8 strike out, so 5 gives bold with underline and 0 gives plain text. Higher bits
// are ignored.
TFontStyles Styles(unsigned Bits) {
  TFontStyles styles;
  if (Bits & 1)
    styles |= TFontStyle::Bold;
  if (Bits & 2)
    styles |= TFontStyle::Italic;
  if (Bits & 4)
    styles |= TFontStyle::Underline;
  if (Bits & 8)
    styles |= TFontStyle::StrikeOut;
  return styles;
}

// Passes the six texts of a source row with their six style numbers, matched by position: style n
// belongs to text n. The columns must already have been set, since the row carries no positions of
// its own.
void TableRow(const TSap2005ReportRow &Row) {
  const auto &t = Row.Texts;
  const auto &f = Row.Styles;
  PrintWorksheetTableRow(t[0], t[1], t[2], t[3], t[4], t[5], Styles(f[0]), Styles(f[1]),
                         Styles(f[2]), Styles(f[3]), Styles(f[4]), Styles(f[5]));
}

// Draws at the current PrintY with the left margin repeated on the right side. It does not move
// PrintY itself, so callers advance a line afterwards to keep text off the rule.
void RuleAcrossPage() {
  TPrintState &s = PrintState();
  const double left = LeftMarginInches(false);
  PrintLine(left, s.PrintY, s.PageWidthInches - left, s.PrintY);
}

// Columns laid out from the left margin, each the given millimetres after the one before.
void ColumnsFromLeft(std::initializer_list<double> Steps) {
  // Column 0 sits on the margin and each step adds to the column before. The steps 35, 30, 40, 20,
  // 50 place columns 1 to 5 at 35, 65, 105, 125 and 175 mm from the margin. Columns beyond the
  // number of steps keep whatever position they had.
  SAPColumn(0) = LeftMarginInches(false);
  int n = 1;
  for (double step : Steps) {
    SAPColumn(n) = SAPColumn(n - 1) + MMToInches(step);
    ++n;
  }
}

// Changes only the size; the name and style of the font in use carry over, so a caller that needs
// plain text must not leave bold set.
void SetSize(int Size) {
  const TPrintFontSpec font = PrintFont();
  SetPrintFont(font.Name, font.Style, Size);
}

// The alignment is shared print state, so it is put back after the one text. Otherwise everything
// printed later would be centred as well.
void Centred(const QString &Text, double X, double Y) {
  TPrintState &s = PrintState();
  const TTextAlign align = s.TextAlign;
  s.TextAlign = TTextAlign::Centre;
  PrintText(Text, -1, false, X, Y);
  s.TextAlign = align;
}

// Selects the openings that both overheating tables list. Any other kind is passed over in each of
// them, which keeps the shading rows and the gains rows about the same set of openings.
bool IsGlazedOpening(int Kind) {
  return Kind == id_Window || Kind == id_HalfGlazedDoor || Kind == id_FullGlazedDoor;
}

} // namespace

// Replaces both row sources together. An empty source is allowed: the two print methods test it
// before calling, and then work with no rows. Set them before the counting pass, because pages are
// planned from the rows they deliver.
void SetSap2005ReportLineSources(TSap2005ChecklistSource Checklist,
                                 TSap2005InputDataSource InputData) {
  ChecklistSource() = std::move(Checklist);
  InputDataSource() = std::move(InputData);
}

// Prints the checklist as up to 20 entries, continued over pages through section list 5. Each
// entry is drawn whole, as a rule followed by its rows, and is recorded under a key made from the
// page and entry number, so a later page goes on with the entries not yet placed.
bool PrintComplianceChecklist98(int Page) {
  TPrintState &s = PrintState();
  StartSection();
  // The checklist has to begin its page. Further down a page it returns false before drawing
  // anything; the selector mode is exempt.
  if (!s.FirstOnPage && !s.SelectorMode)
    return false;
  TSAP_V98_Dwelling &d = StatePart();
  const bool keyOnly = SAPPrintOptions().Sections.KeyFeaturersOnlyCB;
  const bool northernIreland = MainDwelling().Country == id_NortherIreland;
  ColumnsFromLeft({35, 30, 40, 20, 50});
  TContinuedRows rows(s.SectionStateList(5), Page);
  for (int i = 1; i <= 20; ++i) {
    // With key features only, entry 11 (section 41) is the sole survivor. Entry 1 is skipped too,
    // and with it the company details and the project header that are drawn there.
    if (keyOnly && i != 11)
      continue;
    const QString key = EntryRowKey(rows.Page(), i);
    if (!rows.Wanted(key))
      continue;
    // Made afresh for each entry, so rows of one section cannot run into the next. Without a
    // source the entry still gets its rule and its key, only without rows.
    std::vector<TSap2005ReportRow> lines;
    if (ChecklistSource())
      ChecklistSource()(d, ChecklistSections[i - 1], lines);
    // The page heading hangs on entry 1, so pages that continue the checklist start straight with
    // their entries. Selector mode leaves it out.
    if (i == 1 && !s.SelectorMode) {
      CompanyDetailsOnPageOne(Page);
      PrintProjectInformationHeader(false, 9);
      StartSection();
      s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
      // The columns are shared state and the heading calls have run since they were first set, so
      // they are set again before the first row is drawn.
      ColumnsFromLeft({35, 30, 40, 20, 50});
    }
    RuleAcrossPage();
    AdvancePrintLine(1);
    for (const TSap2005ReportRow &line : lines)
      TableRow(line);
    AdvancePrintLine(1);
    // Recorded after the drawing, when PrintY already takes in the whole entry. The overflow
    // question asked just below depends on that order.
    rows.Placed(key);
    // The last entry of a Northern Irish checklist always begins a page.
    if (i == 19 && northernIreland && s.CountingOnly && !s.SelectorMode && !rows.Overflowed()) {
      // Moving an inch past the bottom limit uses up the page, and leaving the loop keeps entry 20
      // (section 99) for the next one. This happens only while counting; the printing pass follows
      // the keys recorded then.
      s.PrintY = s.PageBottomInches + 1;
      break;
    }
  }
  return FitTest();
}

// Prints the rows of the input data source over as many pages as they need, using section list 6.
// The company details and project header are repeated on each page outside selector mode, while
// the title, and in Scotland the compliance summary, appear only where the listing opens.
bool PrintInputData98(int Page) {
  TPrintState &s = PrintState();
  StartSection();
  if (!s.FirstOnPage && !s.SelectorMode)
    return false;
  TSAP_V98_Dwelling &d = StatePart();
  TSAP_V98_Dwelling &main = MainDwelling();
  // One time for the whole report: the counting pass takes it as the listing begins.
  if ((s.CountingOnly && s.SectionStateList(6).isEmpty()) || !InputDataTime().isValid())
    InputDataTime() = Sap2005PrintNow();
  // Set before the heading block, because that block is skipped in selector mode and the position
  // must be right there too.
  s.PrintY = GetHeaderBottom(false);
  if (!s.SelectorMode) {
    CompanyDetailsOnPageOne(Page);
    PrintProjectInformationHeader(true, 9);
    StartSection();
    s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  }
  TContinuedRows rows(s.SectionStateList(6), Page);
  // The heading and the Scottish summary open the listing on its first page.
  const bool firstPage = s.SelectorMode || (s.CountingOnly ? s.SectionStateList(6).isEmpty()
                                                           : s.SectionStateList(6).value(0) ==
                                                                 EntryRowKey(rows.Page(), 0));
  if (firstPage) {
    if (main.Country == id_Scotland) {
      SAPColumn(0) = LeftMarginInches(false);
      // Column 1 is measured from the longer of the two emission rate labels plus four letters of
      // gap, so both figures stand clear of their labels in whatever font is in use. Lengthening a
      // label below means changing this sample as well.
      SAPColumn(1) = SAPColumn(0) + PrintTextWidth(QStringLiteral(
                                        "Dwelling Carbon Dioxide Emission Rate (DER) for "
                                        "proposed dwellingXXXX"));
      RuleAcrossPage();
      PrintSectionHeading(QStringLiteral("Technical Handbook 2007, Domestic, Section 6"));
      // Steps back up a line so that the two headings read as one title. The other negative
      // advances here close up gaps in the same way.
      AdvancePrintLine(-1);
      PrintSectionHeading(QStringLiteral("Summary of compliance with standard 6.1"));
      AdvancePrintLine(0.5);
      Line(Format("Fuel for main heating : %s", V9x(d).PrimeFuelName()));
      PrintWorksheetLine(QStringLiteral("Target Carbon Dioxide Emission Rate (TER) for notional "
                                        "dwelling"),
                         QStringLiteral("= ") + d.getTCERAsStr(), {}, {}, {}, false, {});
      PrintWorksheetLine(QStringLiteral("Dwelling Carbon Dioxide Emission Rate (DER) for proposed "
                                        "dwelling"),
                         QStringLiteral("= ") + d.getDCERAsStr(), {}, {}, {}, false, {});
      AdvancePrintLine(-0.5);
      // The compliance text is a list of failures in effect: an empty one gives 1 and any text
      // gives 0, which GetPassFailStr turns into the printed word.
      PrintSectionHeading(
          Format("Result: %s", GetPassFailStr(V9x(d).getOverallCompliance().isEmpty() ? 1 : 0)));
      AdvancePrintLine(0.5);
      Line(Format("Software: %s version %s, implementing SAP 2005 version %s", ProgramTitle(),
                  QString::fromLatin1(VersionText),
                  d.SAP_981 ? QStringLiteral("9.81") : QStringLiteral("9.80")));
      // The rating and its band come from the rating dwelling, while the two emission rates above
      // are read from the current part d. The two need not be the same object.
      TSAP_V98_Dwelling &ratings = RatingDwelling();
      Line(Format("SAP 2005 rating = %s %s", ratings.getV98SAPratingAsStr(true),
                  ratings.getEIBand()));
      AdvancePrintLine(0.5);
      RuleAcrossPage();
      AdvancePrintLine(0.5);
    }
    PrintSectionHeading(QStringLiteral("SAP 2005 input data     Printed on ") +
                        InputDataTime().toString(QStringLiteral("d MMM yyyy ")) +
                        QStringLiteral(" at ") +
                        InputDataTime().toString(QStringLiteral(" hh:mm AP")));
    AdvancePrintLine(-0.5);
    PrintSectionHeading(main.BuildingDescription);
    AdvancePrintLine(0.5);
  }
  ColumnsFromLeft({45, 30, 35});
  // The rows below leave the fourth and fifth values empty and hand their last text over in the
  // sixth place. Folding columns 4 and 5 onto column 3 brings that text to 110 mm from the margin
  // instead of a stale position.
  SAPColumn(4) = SAPColumn(5) = SAPColumn(3);
  // The complete list is requested again for every page and pass, and a row is known only by its
  // index. The source must therefore return the same rows in the same order each time, or rows
  // would be lost or repeated at page breaks.
  std::vector<TSap2005ReportRow> lines;
  if (InputDataSource())
    InputDataSource()(d, lines);
  // The first line's key marks the listing's first page even when it has no lines.
  const QString opening = EntryRowKey(rows.Page(), 0);
  // The loop below does nothing for an empty list. Without this key the printing pass would not
  // recognise the first page and would leave out the title.
  if (rows.Wanted(opening) && lines.empty())
    rows.Placed(opening);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const QString key = EntryRowKey(rows.Page(), int(i));
    if (!rows.Wanted(key))
      continue;
    const auto &t = lines[i].Texts;
    // A row with four empty texts is a spacer of half a line. It is still recorded like the
    // others, since skipping its key would leave the listing unfinished.
    if (t[0].isEmpty() && t[1].isEmpty() && t[2].isEmpty() && t[3].isEmpty())
      AdvancePrintLine(0.5);
    else
      PrintWorksheetValueLine(t[0], t[1], t[2], {}, {}, t[3], true, false, {});
    rows.Placed(key);
  }
  return FitTest();
}

// Prints the assessment in three stages, each continued on its own: the shading table through list
// 7, the gains table through list 8, and the closing figures as one block that is not split. The
// section returns false for as long as that block has not been placed.
bool PrintSummerOverheating98(int Page) {
  TPrintState &s = PrintState();
  StartSection();
  TSAP_V98_Dwelling &d = StatePart();
  const TSAP_Data &data = Data(d);
  const TSAP_V98_Dwelling &main = MainDwelling();
  const TOpeningOwner owner = d.OpeningOwner();
  const int state = s.WorksheetState;
  const bool der = d.V98SAPType == ActualDER_V98SAPTypes;
  // The wider label column is needed only here. Both columns are restored before either return at
  // the end, so a new early return would have to restore them as well or shift every section that
  // follows.
  const double saved1 = SAPColumn(1);
  const double saved2 = SAPColumn(2);
  SAPColumn(1) += 2.0;
  SAPColumn(2) += 0.25;

  auto valueLine = [](const QString &Label, double Value) {
    PrintWorksheetValueLine(Label, {}, {}, {}, {}, F4(Value), false, false, {});
  };
  TContinuedRows part1(s.SectionStateList(7), Page);
  // Worked out before any row is placed, because the counting test relies on list 7 still being
  // empty. When printing, the first stored key must start with this page's number and a bar; the
  // bar keeps page 1 from matching a key of page 12.
  const bool openingOfAssessment =
      s.SelectorMode ||
      (s.CountingOnly
           ? s.SectionStateList(7).isEmpty()
           : !s.SectionStateList(7).isEmpty() &&
                 s.SectionStateList(7).first().startsWith(QString::number(part1.Page()) + "|"));
  // The heads are drawn with the first row this page wants, so a page without rows gets none and a
  // continuation page repeats them. The general heat loss figures come along only at the opening
  // of the assessment.
  bool any1 = false;
  ForEachOpening98(
      d, [&](const TGlassElementV98 &g, const TElement &, int kind, int type, int e, int o) {
        if (!IsGlazedOpening(kind))
          return;
        // The same opening appears in both tables, and the suffix keeps its two keys apart.
        const QString key = OpeningRowKey99(part1.Page(), kind, type, e, o, state) + "|Part1";
        if (!part1.Wanted(key))
          return;
        if (!any1) {
          if (openingOfAssessment) {
            PrintSectionHeading(QStringLiteral("Summer Overheating Assessment"));
            AdvancePrintLine(2);
            valueLine(QStringLiteral("Ventilation rate during hot weather (ach)"),
                      data.OverheatingEnterAirChangeValue);
            valueLine(QStringLiteral("Summer ventilation heat loss coefficient"), data.HvSummer);
            valueLine(QStringLiteral("Transmission heat loss coefficient"), data.Box[35]);
            valueLine(QStringLiteral("Summer heat loss coefficient"),
                      data.HeatLossEoefficientUnderSummerConditions);
          }
          Line(QStringLiteral("Solar shading"));
          PrintWorksheetLine({}, QStringLiteral("Z blinds"), QStringLiteral("Solar"),
                             QStringLiteral("Overhangs"), QStringLiteral("Z summer"), true, {});
          Line({}, QStringLiteral("access"));
          any1 = true;
        }
        PrintWorksheetValueLine(
            OpeningName(d, g), F2(g.getZblinds()),
            F2(g.getGlassSolarAccessFactorV98(2, main.SAP_981, der, d.V98SAPType, owner)),
            F2(g.getZoverhangs(owner)), F2(g.getZsummer(main.SAP_981, der, d.V98SAPType, owner)),
            {}, true, false, {});
        Description(g.Description);
        part1.Placed(key);
      });
  TContinuedRows part2(s.SectionStateList(8), Page);
  bool any2 = false;
  ForEachOpening98(
      d, [&](const TGlassElementV98 &g, const TElement &host, int kind, int type, int e, int o) {
        if (!IsGlazedOpening(kind))
          return;
        const QString key = OpeningRowKey99(part2.Page(), kind, type, e, o, state) + "|Part2";
        if (!part2.Wanted(key))
          return;
        if (!any2) {
          Line(QStringLiteral("Solar gains"));
          PrintWorksheetLine({}, QStringLiteral("Area"), QStringLiteral("Flux"),
                             QStringLiteral("g & FF"), QStringLiteral("Shading"), true, {});
          any2 = true;
        }
        // The factors are shown for the reader, while the gain at the end is obtained from
        // getGSummerSolar and not multiplied up from the printed figures. Rounded factors may
        // therefore give a slightly different result by hand.
        PrintWorksheetValueLine(
            OpeningName(d, g), Format("0.9 x %0.2f ", g.getGlassArea()), F2(g.GetFlux(1, owner)),
            Format("%0.2f x %0.2f", g.getTransmittanceFactors(0),
                   g.getFrameFactor(0, host.CurtainWall, d.V98SAPType, false)),
            F2(g.getZsummer(main.SAP_981, der, d.V98SAPType, owner)),
            F4(g.getGSummerSolar(main.SAP_981, false, host.CurtainWall, d.V98SAPType, 7,
                                 main.LocationInCountry, main.GetBuildingFaces(), d.getSAPVersion(),
                                 nullptr, owner)),
            true, false, {});
        Description(g.Description);
        part2.Placed(key);
      });
  // The closing block needs twelve free lines; when the rows end closer to the bottom limit
  // the section does not fit and the block follows on the next page.
  TWorksheetBlock closing(Page, "summer");
  // The twelve lines are two blank, eight of figures, one blank and one for the likelihood. Adding
  // a figure means raising the number. The overflow tests keep the block from appearing under a
  // table that still has rows to come.
  if (closing.Wanted(RoomFor(12) && !part1.Overflowed() && !part2.Overflowed())) {
    AdvancePrintLine(2);
    valueLine(QStringLiteral("Internal gains"), data.Box[55]);
    valueLine(QStringLiteral("Total summer gains"), data.TotalSummerGains);
    valueLine(QStringLiteral("Summer gain/loss ratio"), data.SummerGainLossRation);
    const int region = data.OverheatingBuildingRegionz;
    // A region outside 0 to 8 prints the label with nothing after it, so the table is never read
    // beyond its ends.
    PrintWorksheetValueLine(QStringLiteral("Region: "), {},
                            region >= 0 && region < int(std::size(SummerRegions))
                                ? QString::fromUtf8(SummerRegions[region])
                                : QString(),
                            {}, {}, {}, false, false, {});
    valueLine(QStringLiteral("Mean summer external temperature"), data.TeSummer);
    valueLine(QStringLiteral("Thermal mass parameter"), data.OverheatingTMP);
    valueLine(QStringLiteral("Thermal mass temperature increment"), data.DeltaTMass);
    // The label spells out the sum and the value beside it is the stored threshold. With 16, 4.5
    // and 0.25 it reads 16.00 + 4.50 + 0.25 =, but no addition is done here.
    valueLine(Format("Threshold temperature = %0.2f + %0.2f + %0.2f =", data.TeSummer,
                     data.SummerGainLossRation, data.DeltaTMass),
              data.Tthreshold);
    AdvancePrintLine(1);
    const TPrintFontSpec font = PrintFont();
    SetPrintFont(font.Name, font.Style | TFontStyle::Bold, font.Size);
    PrintText(QStringLiteral("Likelihood of high internal temperature"), -1, false, SAPColumn(0),
              s.PrintY);
    // Uses the same PrintY as the label, which puts the verdict beside it; the single advance
    // comes after both. The bold font is then put back.
    PrintText(getOverheatingLikelihoodStr(false, data.Tthreshold), -1, false, SAPColumn(3),
              s.PrintY);
    AdvancePrintLine(1);
    SetPrintFont(font);
    closing.Placed();
  }
  SAPColumn(1) = saved1;
  SAPColumn(2) = saved2;
  if (closing.Pending()) {
    // Makes sure the position lies beyond the bottom limit, agreeing with the false result,
    // without pulling it up if the rows already ran further down.
    s.PrintY = std::max(s.PrintY, s.PageBottomInches + 0.001);
    return false;
  }
  return FitTest();
}

// Lays out one full page at positions of its own, using a local y in place of line advances. The
// counting pass draws nothing and both passes return the same answer, whether the section is first
// on its page, so they agree on the page count.
bool PrintSAPSummary98(int Page) {
  TPrintState &s = PrintState();
  StartSection();
  if (s.CountingOnly)
    return s.FirstOnPage;
  CompanyDetailsOnPageOne(Page);
  TSAP_V98_Dwelling &main = MainDwelling();
  const QString rating = RatingDwelling().getV98SAPratingAsStr(true);
  const QString der = DERDwelling().getDCERAsStr();
  const QString ter = main.getTCERAsStr();
  const double offset = GetPrinterOffsetX();
  // Positions are measured from the printer's offset and not from the paper edge. Taking it off
  // moves the text to the true middle of the sheet; the quarter positions below do the same.
  const double centre = s.PageWidthInches / 2 - offset;
  double y = TopMarginInches(false) + 0.5;
  // Sets the font size as well as returning the line height. It has to be called at each change of
  // size, before the texts of that size, or the spacing would belong to the previous one.
  auto lineOf = [](int Size) {
    SetSize(Size);
    return PrintTextHeight(QStringLiteral("Xy"));
  };
  double h = lineOf(24);
  Centred(QStringLiteral("SAP SUMMARY"), centre, y);
  y += h;
  h = lineOf(12);
  y += h * 0.5;
  Centred(QStringLiteral("This is to certify that the dwelling specified below has the following "
                         "Energy Rating"),
          centre, y);
  y += h;
  Centred(QStringLiteral("calculated using the Government's Standard Assessment Procedure (SAP)"),
          centre, y);
  y += h * 1.5;
  h = lineOf(18);
  Centred(Format("SAP Rating = %s  DER = %s  TER = %s", rating, der, ter), centre, y);
  y += h * 1.3;
  Centred(Format("Overall Compliance : %s",
                 GetPassFailStr(V9x(main).getOverallCompliance().isEmpty() ? 1 : 0)),
          centre, y);
  y += h * 0.5;
  SetSize(12);
  h = PrintTextHeight(QStringLiteral("Xyg"));
  y += h;
  Centred(QStringLiteral("The SAP rating is expressed on a scale of 1 to 100"), centre, y);
  y += h;
  Centred(QStringLiteral("(with the possibility of going further if the dwelling is a net "
                         "generator of energy)"),
          centre, y);
  y += h;
  Centred(QStringLiteral("the higher the rating the better the standard."), centre, y);
  y += h * 2;

  const double quarter = s.PageWidthInches / 4 - offset;
  const double threeQuarters = s.PageWidthInches * 3 / 4 - offset;
  // The client column and the project column start level and move down separately, so a long list
  // on one side does not push the other.
  double left = y;
  Centred(Format("House type : %s", main.HouseType()), quarter, left);
  left += h * 2;
  Centred(QStringLiteral("Client:-"), quarter, left);
  left += h;
  // Empty address lines are dropped without leaving a gap. The project lines on the right are
  // treated alike.
  for (const QString &c : main.BuildingClient)
    if (!c.isEmpty()) {
      Centred(c, quarter, left);
      left += h;
    }
  double right = y;
  Centred(Format("Plot / Drawing Number : %s", main.PlotNumber), threeQuarters, right);
  right += h;
  if (!main.PlotNumber.trimmed().isEmpty())
    PrintWrappedText(right, main.PlotNumber, true, centre + 0.5, s.PageWidthInches / 2 - 1,
                     pfCentre);
  right += h;
  Centred(QStringLiteral("Project:-"), threeQuarters, right);
  right += h;
  for (const QString &p : main.BuildingProjectStrs)
    if (!p.isEmpty()) {
      Centred(p, threeQuarters, right);
      right += h;
    }

  // The foot of the page starts at a fixed 8 inches, whatever the length of the two columns above.
  y = 8;
  PrintWrappedText(y,
                   QStringLiteral("This SAP rating and Summary were produced using Version, ") +
                       " " + VersionText + " " +
                       QStringLiteral("using data input by the following competent person:-"),
                   true, 1, s.PageWidthInches - 2, pfCentre);
  y += h;
  Centred(QStringLiteral("Signature : "), quarter, y);
  Centred(Format("Date : %s", main.BuildingProjectDate), threeQuarters, y);
  y += h * 2;
  Centred(Format("Reference / Summary Number : %s", main.BuildingProjectRef), centre, y);
  y += h * 2;
  PrintWrappedText(y,
                   ProgramTitle() + " " + VersionText + " " +
                       QStringLiteral("has been approved by the BRE for the calculation of energy "
                                      "ratings calculated using the") +
                       " " + QStringLiteral("Government's Standard Assessment Procedure (SAP)."),
                   true, 1, s.PageWidthInches - 2, pfCentre);
  y += h;
  // The page was laid out with the local y, so the shared position is brought up to date before
  // the signature is drawn.
  s.PrintY = y;
  SetPrintFont(PrintFont());
  DrawSAPSummarySignature();
  return s.FirstOnPage;
}

bool PrintPriceSummary98() {
  StartSection();
  AdvancePrintLine(1);
  return true;
}

// Takes a page of its own and is refused anywhere else, selector mode included. The content has a
// fixed length, so it ends with true and makes no fit test.
bool PrintZeroCarbonHome98() {
  TPrintState &s = PrintState();
  StartSection();
  if (!s.FirstOnPage)
    return false;
  TSAP_V98_Dwelling &d = StatePart();
  const TSAP_Data &data = Data(d);
  PrintProjectInformationHeader(true, 9);
  StartSection();
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  AdvancePrintLine(0.5);
  ColumnsFromLeft({90, 30, 25, 25, 25});
  const auto &zc = data.ZCBoxes;
  // Takes the printed box number, which starts at 1, while the array starts at 0: ZC(8) reads
  // element 7. A number below 1 must not be passed.
  auto ZC = [&](int n) { return F4(zc[std::size_t(n - 1)]); };
  PrintSectionHeading(QStringLiteral("ASSESSMENT OF ZERO CARBON HOME AND LZC TECHNOLOGY"));
  Line(V9x(d).AsDesigned ? QStringLiteral("New dwelling as designed")
                         : QStringLiteral("New dwelling as built"));
  AdvancePrintLine(0.5);
  Header({}, QStringLiteral("kg/m²/year"));
  Line(QStringLiteral("CO2 emissions target (AD L1A 2006)"), {}, MainDwelling().getTCERAsStr());
  Line(QStringLiteral("DER"), {}, ZC(1));
  Line(QStringLiteral("Reduction"), MainDwelling().getCSHReductionStr(false));
  AdvancePrintLine(0.5);
  Line(QStringLiteral("Code for Sustainable Homes (Ene 1)"), MainDwelling().getCSHLevelStr());
  AdvancePrintLine(0.5);
  PrintSectionHeading(QStringLiteral("Assessment of Zero Carbon Home"));
  Header(QStringLiteral("kg/m²/year"), QStringLiteral("kg/m²/year"));
  const struct {
    const char *Label;
    int Box;
  } rows[] = {{"DER", 1},
              {"CO2 emissions from appliances and cooking", 2},
              {"Total CO2 emissions", 3},
              {"Additional LEL and no assumed secondary heating", 4},
              {"Residual CO2 emissions offset from biomass CHP", 5},
              {"Additional allowable generation", 6},
              {"   resulting CO2 emissions offset", 7},
              {"Net CO2 emissions", 8}};
  for (const auto &r : rows) {
    const QString tag = Format("(ZC%d)", r.Box);
    // Box 6 is an amount of generation and goes in the first value column. The emission figures,
    // including the offset in box 7 that results from it, stay together in the second.
    if (r.Box == 6)
      Line(QString::fromUtf8(r.Label), ZC(6), {}, tag);
    else
      Line(QString::fromUtf8(r.Label), {}, ZC(r.Box), tag);
  }
  AdvancePrintLine(0.5);
  Line(QStringLiteral("Each of the following must apply for a Zero Carbon Home:"));
  PrintWorksheetLine({}, QStringLiteral("Criterion"), QStringLiteral("Value"),
                     QStringLiteral("Pass"), {}, true, {});
  // The limit is only text and the pass column shows a stored flag. Changing 0.80 here would alter
  // the wording and not the outcome; the two rows below work the same way.
  PrintWorksheetLine(QStringLiteral("   HLP"), QStringLiteral("<= 0.80"), F4(data.Box[38]),
                     GetYesNoStr(data.IsZeroCarbonDwellingHLPOK ? 1 : 0), {}, false, {});
  PrintWorksheetLine(QStringLiteral("   DER"), QStringLiteral("<= 0.00"), ZC(1),
                     GetYesNoStr(data.IsZeroCarbonDwellingDEROK ? 1 : 0), {}, false, {});
  PrintWorksheetLine(QStringLiteral("   Net CO2 emissions"), QStringLiteral("<= 0.00"), ZC(8),
                     GetYesNoStr(data.IsZeroCarbonDwellingNETCO2OK ? 1 : 0), {}, false, {});
  AdvancePrintLine(0.5);
  // Read from its own flag and not put together from the three above, so the verdict is as the
  // calculation left it.
  Line(QStringLiteral("Result: ") +
       (data.IsZeroCarbonDwelling ? QString() : QStringLiteral("None ")) +
       QStringLiteral("Zero Carbon Home"));
  AdvancePrintLine(1);
  return true;
}
