// The page-sized sections of the SAP 2009/2012 print: the compliance checklist (61), the input
// data listing (62) and the summer overheating assessment (65).

#include "Element.h"
#include "OlderCalcHelpers.h"
#include "OlderGlassElements.h"
#include "SAP_Data.h"
#include "SapTextCodes.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uDwellingInfoRules.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uQelSingle.h"
#include "uSAPPageParts.h"
#include "uSAPPrintContext.h"
#include "uSAPPrintOptions.h"
#include "uSAPRowKeys.h"
#include "uSap2009Print.h"
#include "uUvalueReportItems.h"

#include <iterator>

using namespace sap2009print;

namespace {

// The function-local static is built on first use and starts out empty. An empty function means
// that no clock has been set, and PrintInputData99 then takes the system time. Returning a
// reference lets SetSap2009PrintClock replace the stored function.
std::function<QDateTime()> &Clock() {
  static std::function<QDateTime()> clock;
  return clock;
}

// The details appear only when a page is really drawn: counting passes, selector mode and pages
// after the first skip them. Both callers run this before the project header, so the details come
// above it.
void CompanyDetailsOnPageOne(int Page) {
  const TPrintState &s = PrintState();
  if (QelSettings().PrintHeader && !s.CountingOnly && !s.SelectorMode && Page == 1)
    PrintCompanyDetails();
}

// Only the low four bits are style flags. Higher bits are dropped, so 0x13 gives the same styles
// as 3.
TFontStyles Styles(std::uint8_t Bits) {
  return TFontStyles::fromInt(Bits & 15u);
}

// The gaps add up, so columns 1 to 5 start 35, 65, 105, 125 and 175 mm to the right of the margin.
// SAPColumn is shared by the whole print, which is why the checklist calls this again after the
// project header instead of relying on the earlier values.
void ChecklistColumns() {
  SAPColumn(0) = LeftMarginInches(false);
  const double gaps[] = {35, 30, 40, 20, 50};
  for (int c = 1; c <= 5; ++c)
    SAPColumn(c) = SAPColumn(c - 1) + MMToInches(gaps[c - 1]);
}

// The items of a page section that runs over pages: each is laid out once, on the first page
// with room, and drawn on that page. An item that begins a page is placed even when it is taller
// than the page, so that a counting pass always ends.
class TPageItems {
public:
  // The list is also kept by reference because Placed may add a key to it directly. It must
  // therefore outlive this object, which is made anew for each page.
  TPageItems(QStringList &List, int Page) : FRows(List, Page), FList(List) {}
  int Page() const { return FRows.Page(); }
  bool Wanted(const QString &Key) const { return FRows.Wanted(Key); }
  // Call this after the item has been drawn, because the test compares the PrintY that the item
  // left behind with the page bottom. If the first item of the page ran past the bottom in a
  // counting pass, its key goes straight into the list; otherwise the same item would be wanted
  // again on page after page.
  void Placed(const QString &Key) {
    const TPrintState &s = PrintState();
    if (s.CountingOnly && FFirst && !FRows.Overflowed() && s.PrintY > s.PageBottomInches)
      FList.append(Key);
    FRows.Placed(Key);
    // Only a placed item clears the flag. If items 1 to 4 were passed over because they are on an
    // earlier page, item 5 still counts as the first one here.
    FFirst = false;
  }
  bool Overflowed() const { return FRows.Overflowed(); }

private:
  TContinuedRows FRows;
  QStringList &FList;
  // True until this page has placed an item.
  bool FFirst = true;
};

} // namespace

// Passing an empty function brings back the system time.
void SetSap2009PrintClock(std::function<QDateTime()> Routine) {
  Clock() = std::move(Routine);
}

// The checklist must start a page of its own: outside selector mode it returns false at once when
// something is already on the page. After that, up to fourteen entries are laid out through
// TPageItems, which spreads them over as many pages as they need, and FitTest gives the result.
bool PrintComplianceChecklist99(int Page) {
  TPrintState &s = PrintState();
  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  if (!s.FirstOnPage && !s.SelectorMode)
    return false;
  TSAP_V99_Dwelling *d = GetPrintDwelling();
  // With no dwelling there is nothing to draw, but the fit result is still returned so that the
  // caller gets a normal answer.
  if (!d)
    return FitTest();
  ChecklistColumns();
  const TSAP_Data &data = *d->SAP_Data();
  // Versions are whole numbers, so 9.92 is 992. This test and the Scottish one below print a
  // single heading in place of the whole checklist, and each needs its AB flag as well as the data
  // value.
  if (d->getSAPVersion() >= 992 && data.EnterThermalBridgingYvalue &&
      d->getAB(AB_EpcOnlyManualYValue)) {
    PrintSectionHeading(
        QStringLiteral("User entered y-value not valid for new build calculations under SAP 9.92"));
    return FitTest();
  }
  if (d->getSAPVersion() >= 992 && d->Country == id_Scotland &&
      data.AllDetailsAreRobust == id_AllDetailsAreNOTRobust &&
      d->getAB(AB_EpcOnlyNotAccreditedDetails)) {
    PrintSectionHeading(QStringLiteral("\"Not accredited construction details\" are not valid "
                                       "for new build calculations under SAP 9.92 in Scotland"));
    return FitTest();
  }
  // Maps the loop position to the section number, which sets the print order: position 3 is
  // section 11, position 5 is section 2 and position 14 is section 99. A change in the length of
  // this table needs the same change in the loop limit.
  static constexpr int Sections[] = {0, 1, 11, 12, 2, 3, 4, 5, 6, 7, 8, 9, 10, 99};
  const bool keyOnly = SAPPrintOptions().Sections.KeyFeaturersOnlyCB;
  TPageItems items(s.SectionStateList(4), Page);
  for (int e = 1; e <= 14; ++e) {
    // The 11 here is a loop position, not a section number. It selects Sections[10], which is
    // section 8.
    if (keyOnly && e != 11)
      continue;
    std::vector<TSap2009CheckLine> lines;
    // The routine is optional. Without it the list stays empty, and the section is still drawn as
    // a rule with its spacing.
    if (Results().CheckListSectionLines)
      Results().CheckListSectionLines(*d, Sections[e - 1], lines);
    // The key is built from the loop position, not the section number, so reordering the table
    // changes which section a key stands for.
    const QString key = EntryRowKey(items.Page(), e);
    if (!items.Wanted(key))
      continue;
    // The page heading belongs to the first entry, so it is drawn only where that entry is placed.
    // It may leave another font and other columns behind, so the font, the line height and the
    // columns are set again before any row is printed.
    if (!s.SelectorMode && e == 1) {
      CompanyDetailsOnPageOne(Page);
      PrintProjectInformationHeader(false, 9);
      SetPrintFont(PrintFont());
      s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
      ChecklistColumns();
    }
    PrintLine(LeftMarginInches(false), s.PrintY, s.PageWidthInches - LeftMarginInches(false),
              s.PrintY);
    AdvancePrintLine(1);
    for (const TSap2009CheckLine &l : lines)
      PrintWorksheetTableRow(l.Texts[0], l.Texts[1], l.Texts[2], l.Texts[3], l.Texts[4], l.Texts[5],
                             Styles(l.Styles[0]), Styles(l.Styles[1]), Styles(l.Styles[2]),
                             Styles(l.Styles[3]), Styles(l.Styles[4]), Styles(l.Styles[5]));
    AdvancePrintLine(1);
    // This must follow the closing line advance, so that the space below the section counts
    // towards the fit.
    items.Placed(key);
  }
  return FitTest();
}

// Like the checklist, this section needs a fresh page. The company and project headers, the
// Scottish summary and the dated heading are laid out first on each page, and the tracked input
// lines then fill the room that is left.
bool PrintInputData99(int Page) {
  TPrintState &s = PrintState();
  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  s.PrintY = GetHeaderBottom(false);
  if (!s.FirstOnPage && !s.SelectorMode)
    return false;
  // The dwelling is chosen by the current worksheet state, so the same code can list different
  // parts of the calculation.
  TSAP_V99_Dwelling *d = SAPPrintContext().V99Part(s.WorksheetState);
  if (!d)
    return FitTest();
  if (!s.SelectorMode) {
    CompanyDetailsOnPageOne(Page);
    PrintProjectInformationHeader(true, 9);
  }
  const int year = SAPVersionToYear(d->getSAPVersion());
  const TSap2009PrintResults &r = Results();
  // The result routines are optional function objects, and calling an empty one would throw. This
  // wrapper gives an empty text instead.
  const auto text = [d](const std::function<QString(TSAP_V99_Dwelling &)> &Routine) {
    return Routine ? Routine(*d) : QString();
  };
  if (d->Country == id_Scotland) {
    SAPColumn(0) = LeftMarginInches(false);
    s.PrintX = SAPColumn(0);
    const TPrintFontSpec font = PrintFont();
    // The style is cleared before measuring, so that column 1 is placed by the width of plain
    // text. The longest label sets the width, and the trailing X characters leave a gap before the
    // value.
    SetPrintFont(font.Name, TFontStyles(), font.Size);
    SAPColumn(1) = SAPColumn(0) +
                   PrintTextWidth(QStringLiteral(
                       "Dwelling Carbon Dioxide Emission Rate (DER) for proposed dwellingXXXX"));
    PrintLine(SAPColumn(0), s.PrintY, s.PageWidthInches - SAPColumn(0), s.PrintY);
    PrintSectionHeading(QStringLiteral("Domestic Handbook 2010, Section 6"));
    // A negative advance moves back up, which closes the gap between the two headings.
    AdvancePrintLine(-1);
    PrintSectionHeading(QStringLiteral("Summary of compliance with standard 6.1"));
    AdvancePrintLine(0.5);
    PrintWorksheetLine(Format("Fuel for main heating : %s", d->SAP_V9x_Data()->PrimeFuelName()), {},
                       {}, {}, {}, false, {});
    PrintWorksheetLine(
        QStringLiteral("Target Carbon Dioxide Emission Rate (TER) for notional dwelling"),
        QStringLiteral("= ") + text(r.TERAsStr), {}, {}, {}, false, {});
    PrintWorksheetLine(
        QStringLiteral("Dwelling Carbon Dioxide Emission Rate (DER) for proposed dwelling"),
        QStringLiteral("= ") + text(r.DERAsStr), {}, {}, {}, false, {});
    AdvancePrintLine(-0.5);
    // Compliance is reported as text: an empty one gives code 1 and anything else gives code 0.
    PrintSectionHeading(Format(
        "Result: %s", GetPassFailStr(d->SAP_V9x_Data()->getOverallCompliance().isEmpty() ? 1 : 0)));
    AdvancePrintLine(0.5);
    PrintWorksheetLine(Format("Software: %s version %s, implementing SAP %d version %s",
                              ProgramTitle(), QStringLiteral("6.04"), year, d->getSAPVersionStr()),
                       {}, {}, {}, {}, false, {});
    // A separate dwelling for the ratings is optional. When there is none, the ratings come from
    // the dwelling being printed, so the pointer is never null below.
    TSAP_V99_Dwelling *ratings =
        d->RattingsSAP_V99_Dwelling ? d->RattingsSAP_V99_Dwelling.get() : d;
    PrintWorksheetLine(Format("SAP %d rating = %s %s", year,
                              r.SAPRatingWithBand ? r.SAPRatingWithBand(*ratings) : QString(),
                              r.EIBand ? r.EIBand(*ratings) : QString()),
                       {}, {}, {}, {}, false, {});
    AdvancePrintLine(0.5);
    PrintLine(SAPColumn(0), s.PrintY, s.PageWidthInches - SAPColumn(0), s.PrintY);
    AdvancePrintLine(0.5);
  }
  // The C locale keeps the month names in English whatever the user's settings, as in "5 Mar 2020
  // at 02:07 PM".
  const QDateTime now = Clock() ? Clock()() : QDateTime::currentDateTime();
  PrintSectionHeading(Format("SAP %d input data     Printed on ", year) +
                      QLocale::c().toString(now, QStringLiteral("d MMM yyyy' at 'hh:mm AP")));
  AdvancePrintLine(-0.5);
  PrintSectionHeading(d->BuildingDescription);
  AdvancePrintLine(0.5);
  SAPColumn(0) = LeftMarginInches(false);
  SAPColumn(1) = SAPColumn(0) + MMToInches(45);
  SAPColumn(2) = SAPColumn(1) + MMToInches(30);
  SAPColumn(3) = SAPColumn(2) + MMToInches(35);
  // Columns 1 to 3 start 45, 75 and 110 mm from the margin. Columns 4 and 5 share the place of
  // column 3 because the rows below leave the third and fourth values empty and pass their last
  // text as the fifth.
  SAPColumn(4) = SAPColumn(5) = SAPColumn(3);
  std::vector<TSap2009InputLine> lines;
  if (r.InputDataLines)
    r.InputDataLines(*d, lines);
  TPageItems items(s.SectionStateList(5), Page);
  for (int i = 0; i < int(lines.size()); ++i) {
    // Lines are known by their position alone, so the routine has to give the same lines in the
    // same order on each pass. Otherwise a line could be skipped or printed twice.
    const QString key = EntryRowKey(items.Page(), i);
    if (!items.Wanted(key))
      continue;
    const TSap2009InputLine &l = lines[std::size_t(i)];
    // A line with four empty texts is a spacer of half a line. It is still recorded as placed, so
    // it is not repeated on the next page.
    if (l.Texts[0].isEmpty() && l.Texts[1].isEmpty() && l.Texts[2].isEmpty() &&
        l.Texts[3].isEmpty())
      AdvancePrintLine(0.5);
    else
      PrintWorksheetValueLine(l.Texts[0], l.Texts[1], l.Texts[2], {}, {}, l.Texts[3], true, true,
                              {});
    items.Placed(key);
  }
  return FitTest();
}

namespace {

// Ordered from most to least shading, which is not the order of the XML codes; OvershadingIndex
// translates between them. The texts contain percent signs, so they must not be used as Format
// patterns.
constexpr const char *OvershadingNames[] = {
    "Heavy (>80 % sky blocked)", "More than average (60-80 % sky blocked)",
    "Average or unknown (20-60 % sky blocked)", "Very little  (<20 % sky blocked)"};
// Indexed directly by OverheatingWindowOpening, so the caller must first check that the value is
// from 0 to 3.
constexpr const char *WindowOpeningNames[] = {"Trickle vents only", "Windows slightly open (50mm)",
                                              "Windows fully open", "Windows open half the time"};

// Code 4 gives the heaviest shading and code 1 the lightest. Code 2 and unknown values give index
// 2, whose text covers "Average or unknown".
int OvershadingIndex(int XMLCode) {
  switch (XMLCode) {
  case 4:
    return 0;
  case 3:
    return 1;
  case 1:
    return 3;
  default:
    return 2;
  }
}

// The openings of the overheating tables: windows, then the two rooflight kinds, each by
// glazing type, element and opening; the overhangs table takes windows only.
void ForEachSummerOpening(
    bool WindowsOnly, const std::function<void(const TElement &, const TGlassElementV98 &, int Kind,
                                               int Type, int Element, int Index)> &Visit) {
  const TElementCollection *elements = Dwelling().GetElementCollection();
  if (!elements)
    return;
  for (int kind : {int(id_Window), int(id_RLightDblUnder70), int(id_RLightDblOver70)}) {
    if (WindowsOnly && kind != id_Window)
      continue;
    // Scanning all the elements again for each kind and type groups the openings without a sort,
    // and the order is the same on each pass while the data is unchanged. A glazing type above 22
    // would not be visited.
    for (int type = 0; type <= 22; ++type)
      for (int e = 0; e < elements->Count(); ++e) {
        const TElement &host = *elements->Objects(e);
        if (!host.GlassCollection)
          continue;
        for (int o = 0; o < host.GlassCollection->Count(); ++o) {
          const auto *g = dynamic_cast<const TGlassElementV98 *>(host.GlassCollection->Objects(o));
          // Openings whose getGlassUA result is zero are left out, as are objects that are not
          // TGlassElementV98. The indexes given to Visit are positions in the collections, so
          // these gaps do not renumber the others.
          if (g && int(g->WindowRooflightDoorElement) == kind &&
              int(g->NewGlassElementType) == type && g->getGlassUA(true) != 0)
            Visit(host, *g, kind, type, e, o);
        }
      }
  }
}

// Part is 0 for overhangs, 1 for solar shading and 2 for solar gains. The first two share one
// list, so without the suffix an opening placed in the overhangs table would count as placed in
// the shading table too.
QString SummerKey(int Page, int Kind, int Type, int Element, int Index, int State, int Part) {
  return OpeningRowKey99(Page, Kind, Type, Element, Index, State) + Format("|Part%d", Part);
}

void ValueRow(const QString &Label, const QString &Text1, const QString &V2, const QString &V3,
              const QString &V4, const QString &V5, bool Wrap, bool Bold, const QString &BoxNo) {
  PrintWorksheetValueLine(Label, Text1, V2, V3, V4, V5, Wrap, Bold, BoxNo);
}

} // namespace

// There is no fresh-page test here, so this section can follow others on a page. The facts at the
// top, the heat loss rows and the total are drawn on each call, while the opening rows and the
// monthly table are tracked by key and continue where the last page stopped.
bool PrintOverheatingAssessment99(int Page) {
  TPrintState &s = PrintState();
  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  TSAP_V99_Dwelling &d = Dwelling();
  const TSAP_Data &data = *d.SAP_Data();
  const int state = s.WorksheetState;
  const int version = d.getSAPVersion();
  // The ratings part may be null; project type 0 then goes into the title.
  const TSAP_V99_Dwelling *ratings = SAPPrintContext().V99Part(2);
  PrintSectionHeading(Format("SAP %d Overheating Assessment for %s", SAPVersionToYear(version),
                             SAPProjectTypeText(ratings ? ratings->XMLSAPDataTypeInt : 0)));
  AdvancePrintLine(1);
  SAPColumn(0) = s.PrintX = LeftMarginInches(false);
  SAPColumn(1) =
      SAPColumn(0) + PrintTextWidth(QStringLiteral("Ventilation rate during hot weather (ach)XXX"));
  const auto input = [](const QString &Label, const QString &Text) {
    PrintWorksheetLine(Label, Text, {}, {}, {}, false, {});
  };
  const int region = d.LocationInCountry;
  const QString regionName = GetClimateRegionName(region);
  input(QStringLiteral("Dwelling type"), d.HouseType());
  input(QStringLiteral("Number of storeys"), Format("%d", data.NumberOfStoreys));
  input(QStringLiteral("Cross ventilation possible"),
        GetYesNoStr(data.getCrossVentilationPossible() ? 1 : 0));
  input(QStringLiteral("Region"), regionName);
  QString front = CompassOrientationName(int(d.GetBuildingFaces()));
  // For orientation 9 the text also names the direction the calculation used, which is the stored
  // worst case.
  if (int(d.GetBuildingFaces()) == 9)
    front +=
        Format(" - calculation done for %s (worst case)",
               CompassOrientationName(int(data.WorstCaseBuildingOrientationForSummerOverheating)));
  input(QStringLiteral("Front of dwelling faces"), front);
  input(QStringLiteral("Overshading"),
        QString::fromUtf8(OvershadingNames[OvershadingIndex(d.getAverageGlassOvershadingXML())]));
  input(QStringLiteral("Overhangs"), QStringLiteral("(as detailed below)"));
  input(QStringLiteral("Thermal mass parameter"),
        Format("%0.2f", data.OverheatingTMP) +
            (d.getAB(AB_OverheatingTMPUserEntered)
                 ? QStringLiteral(" (user defined)")
                 : QStringLiteral(" (calculated from construction elements)")));
  input(QStringLiteral("Night ventilation"), GetYesNoStr(d.getAB(AB_NightVentilation) ? 1 : 0));
  QString rate;
  // A user-defined rate comes first and ignores the window opening. Otherwise the range check
  // guards the name lookup: a rate of 4 with opening 2 prints "4.00 (Windows fully open)", and
  // with opening -1 it prints "4.00 - Window opening undefined".
  if (data.OverheatingEnterAirChangeUserDefined)
    rate = Format("%0.1f (user defined)", data.OverheatingEnterAirChangeValue);
  else if (data.OverheatingWindowOpening < 0 || data.OverheatingWindowOpening > 3)
    rate = Format("%0.2f - Window opening undefined", data.OverheatingEnterAirChangeValue);
  else
    rate = Format("%0.2f (%s)", data.OverheatingEnterAirChangeValue,
                  QString::fromUtf8(WindowOpeningNames[data.OverheatingWindowOpening]));
  input(QStringLiteral("Ventilation rate during hot weather (ach)"), rate);

  // Paired with RestorePrintPosition near the end. Nothing in between returns from this method, so
  // the pair stays balanced.
  SavePrintPosition();
  SAPColumn(0) = LeftMarginInches(false);
  SAPColumn(1) = SAPColumn(0) + MMToInches(40);
  // Column 1 starts 40 mm from column 0 and the rest follow every 25 mm, which puts column 7 at
  // 190 mm.
  for (int c = 2; c <= 7; ++c)
    SAPColumn(c) = SAPColumn(c - 1) + MMToInches(25);
  PrintHorizontalRule(0.5);
  ValueRow(QStringLiteral("Summer ventilation heat loss coefficient"), {}, {}, {},
           F2(data.HvSummer), {}, false, false, QStringLiteral("P1"));
  ValueRow(QStringLiteral("Transmission heat loss coefficient"), {}, {}, {}, F2(Box(37)), {}, false,
           false, QStringLiteral("37"));
  ValueRow(QStringLiteral("Summer heat loss coefficient"), {}, {}, {},
           F2(data.HeatLossEoefficientUnderSummerConditions), {}, false, false,
           QStringLiteral("P2"));
  AdvancePrintLine(0.5);

  const TOpeningOwner owner = d.OpeningOwner();
  // The glass calls below take the SAP_981 setting from the main dwelling, while the SAP type and
  // the other inputs come from the dwelling being printed.
  const TSAP_V99_Dwelling &actual = MainDwelling();
  // One tracker serves both the overhangs and the solar shading tables, so an overflow in the
  // first also holds for the second.
  TContinuedRows shading(s.SectionStateList(6), Page);
  bool headed = false;
  ForEachSummerOpening(
      true, [&](const TElement &, const TGlassElementV98 &g, int kind, int type, int e, int o) {
        const QString key = SummerKey(shading.Page(), kind, type, e, o, state, 0);
        if (!shading.Wanted(key))
          return;
        // The heading waits for the first row wanted on this page. A table with no rows here gets
        // no heading, and one that runs on to another page gets its heading again there.
        if (!headed) {
          PrintSectionHeading(QStringLiteral("Overhangs"));
          ValueRow(QStringLiteral("Orientation"), {}, QStringLiteral("Ratio"),
                   QStringLiteral("Z_overhangs"), QStringLiteral("Overhang type"), {}, false, false,
                   {});
          headed = true;
        }
        const double ratio = g.getOverhangDepthOverH();
        ValueRow(g.getGlassElementCompasPointFaces(owner), {},
                 ratio > 0 ? F2(ratio) : QStringLiteral("-"), F2(g.getZoverhangs(owner)),
                 g.getOverhangTypeStr(), {}, false, false, {});
        shading.Placed(key);
      });
  // Reset so that the next table prints its own heading.
  headed = false;
  ForEachSummerOpening(
      false, [&](const TElement &, const TGlassElementV98 &g, int kind, int type, int e, int o) {
        const QString key = SummerKey(shading.Page(), kind, type, e, o, state, 1);
        if (!shading.Wanted(key))
          return;
        if (!headed) {
          PrintSectionHeading(QStringLiteral("Solar shading"));
          ValueRow(QStringLiteral("Orientation"), QStringLiteral("Z blinds"),
                   QStringLiteral("Solar access"), QStringLiteral("Overhangs"),
                   QStringLiteral("Z summer"), {}, false, false, {});
          headed = true;
        }
        const bool der = d.V98SAPType == ActualDER_V98SAPTypes;
        ValueRow(g.getGlassElementCompasPointFaces(owner), F2(g.getZblinds()),
                 F2(g.getGlassSolarAccessFactorV98(id_SolarAccessFactorForSummerType,
                                                   actual.SAP_981, der, d.V98SAPType, owner)),
                 Format("%0.3f", g.getZoverhangs(owner)),
                 Format("%0.3f", g.getZsummer(actual.SAP_981, der, d.V98SAPType, owner)), {}, true,
                 true, QStringLiteral("P8"));
        shading.Placed(key);
      });
  TContinuedRows gains(s.SectionStateList(7), Page);
  headed = false;
  ForEachSummerOpening(false, [&](const TElement &host, const TGlassElementV98 &g, int kind,
                                  int type, int e, int o) {
    const QString key = SummerKey(gains.Page(), kind, type, e, o, state, 2);
    if (!gains.Wanted(key))
      return;
    if (!headed) {
      PrintSectionHeading(QStringLiteral("Solar gains (calculation for July)"));
      ValueRow(QStringLiteral("Orientation"), QStringLiteral("Area"), QStringLiteral("Flux"),
               QStringLiteral("g & FF"), QStringLiteral("Shading"), QStringLiteral("Gains"), false,
               false, {});
      headed = true;
    }
    // For glass with a BFRC value the row shows neither the 0.9 factor nor a frame factor. An area
    // of 2 prints as "2.00" instead of "0.9 x 2.00", and the next column reads "0.63   --" instead
    // of "0.63 x 0.70". This affects only the text shown; the gain itself comes from
    // getGSummerSolar.
    const bool bfrc = g.getSourceOfGlassUvalue() == id_BFRC_SourceOfGlassUvalue;
    const bool der = d.V98SAPType == ActualDER_V98SAPTypes;
    const QString solar = F2(g.getTransmittanceFactors(id_SolarTransmittanceType));
    ValueRow(g.getGlassElementCompasPointFaces(owner),
             (bfrc ? QString() : QStringLiteral("0.9 x ")) + F2(g.getGlassArea()),
             F2(g.getFluxV99(id_CoolingFluxSeason, 7, region, d.GetBuildingFaces(), version,
                             d.V98SAPType, d.ATable171PostcodeRegion2012, owner)),
             bfrc ? solar + QStringLiteral("   --")
                  : Format("%s x %0.2f", solar,
                           g.getFrameFactor(id_SolarTransmittanceType, host.CurtainWall,
                                            d.V98SAPType, version == 990)),
             F2(g.getZsummer(actual.SAP_981, der, d.V98SAPType, owner)),
             Format("%0.0f", g.getGSummerSolar(actual.SAP_981, version == 990, host.CurtainWall,
                                               d.V98SAPType, 7, region, d.GetBuildingFaces(),
                                               version, d.ATable171PostcodeRegion2012, owner)),
             true, true, {});
    gains.Placed(key);
  });
  // The total is the stored July value, not a sum of the printed rows, so it is the whole figure
  // even when this page holds only some of them.
  ValueRow(QStringLiteral("Total"), {}, {}, {}, {}, Format("%0.0f", d.BoxP3[7]), true, false, {});
  // The monthly table and the verdict need twelve lines; with less room they go to the next
  // page, which passes over the rows placed already.
  const bool room = s.PrintY + 12 * s.LineHeight <= s.PageBottomInches;
  // The monthly table is recorded in the gains list as one more item, so it is placed as a block
  // and never split.
  const QString tableKey = SAPRowKey(gains.Page(), QStringLiteral("t"), {state});
  bool tablePrinted = false;
  // Selector mode draws the table regardless. A counting pass also asks for room and for no
  // overflow in either tracker, which keeps the table behind the last opening row. A drawing pass
  // goes by the key alone and so follows what the counting decided.
  if (s.SelectorMode ||
      (gains.Wanted(tableKey) &&
       (!s.CountingOnly || (room && !gains.Overflowed() && !shading.Overflowed())))) {
    AdvancePrintLine(0.5);
    // Column 0 keeps its place. The wide first gap makes room for the long labels, and the three
    // months then stand in columns 2 to 4, at 105, 120 and 135 mm.
    const double gaps[] = {90, 15, 15, 15, 10, 10, 10};
    for (int c = 1; c <= 7; ++c)
      SAPColumn(c) = SAPColumn(c - 1) + MMToInches(gaps[c - 1]);
    // Applies one number pattern to all three months. The box arrays are indexed by month number,
    // so 6, 7 and 8 are June, July and August.
    const auto months = [](const char *Pattern, double Jun, double Jul, double Aug) {
      return std::array<QString, 3>{Format(Pattern, Jun), Format(Pattern, Jul),
                                    Format(Pattern, Aug)};
    };
    const auto row = [](const QString &Label, const std::array<QString, 3> &V,
                        const QString &BoxNo) {
      ValueRow(Label, {}, V[0], V[1], V[2], {}, false, false, BoxNo);
    };
    ValueRow({}, {}, QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"), {}, false,
             false, {});
    row(QStringLiteral("Solar gains"), months("%0.0f", d.BoxP3[6], d.BoxP3[7], d.BoxP3[8]),
        QStringLiteral("P3"));
    row(QStringLiteral("Internal gains"),
        months("%0.0f", d.Box73[6] - d.Box70[6], d.Box73[7] - d.Box70[7], d.Box73[8] - d.Box70[8]),
        {});
    row(QStringLiteral("Total summer gains"), months("%0.0f", d.BoxP5[6], d.BoxP5[7], d.BoxP5[8]),
        QStringLiteral("P5"));
    row(QStringLiteral("Summer gain/loss ratio"),
        months("%0.2f", d.BoxP6[6], d.BoxP6[7], d.BoxP6[8]), QStringLiteral("P6"));
    // The temperature lookup needs the SAP region, so the location index is converted first. The
    // flux and gain calls above take the location index as it is.
    const int sapRegion = LocationIndexToSAPRegion(region);
    row(Format("External temperature (%s)", regionName),
        months("%0.1f", RegionalExternalTemperature(sapRegion, 6),
               RegionalExternalTemperature(sapRegion, 7),
               RegionalExternalTemperature(sapRegion, 8)),
        {});
    row(Format("Thermal mass temperature increment (TMP=%0.1f)", data.OverheatingTMP),
        months("%0.2f", data.DeltaTMass, data.DeltaTMass, data.DeltaTMass), {});
    row(QStringLiteral("Threshold temperature"),
        months("%0.2f", d.BoxP7[6], d.BoxP7[7], d.BoxP7[8]), QStringLiteral("P7"));
    row(QStringLiteral("Likelihood of high internal temperature"),
        {getOverheatingLikelihoodStr(true, d.BoxP7[6]),
         getOverheatingLikelihoodStr(true, d.BoxP7[7]),
         getOverheatingLikelihoodStr(true, d.BoxP7[8])},
        {});
    AdvancePrintLine(0.5);
    const TPrintFontSpec font = PrintFont();
    SetPrintFont(font.Name, font.Style | TFontStyle::Bold, font.Size);
    // The verdict rests on the single value Tthreshold, while the row above rates each month by
    // its own P7 value. The first argument selects the other form of the text.
    ValueRow(QStringLiteral("Assessment of likelihood of high internal temperature"), {}, {},
             getOverheatingLikelihoodStr(false, data.Tthreshold), {}, {}, true, true, {});
    // Puts the earlier font back, so that bold does not carry over into what is printed next.
    SetPrintFont(font);
    gains.Placed(tableKey);
    tablePrinted = true;
  }
  RestorePrintPosition();
  // In a counting pass a table that is still wanted must force another page. Moving PrintY to the
  // page bottom leaves no room for a following section, and returning false reports that this one
  // is unfinished. Without this the count could end before the table had a page.
  if (s.CountingOnly && !s.SelectorMode && !tablePrinted && gains.Wanted(tableKey)) {
    s.PrintY = s.PageBottomInches;
    return false;
  }
  return FitTest();
}
