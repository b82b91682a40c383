// Sections 1 to 3 of the SAP 2009/2012 worksheets: dimensions, ventilation and heat losses.

#include "Element.h"
#include "OlderGlassElements.h"
#include "OlderProductRecords.h"
#include "SAP_Data.h"
#include "SapTextCodes.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uQelSingle.h"
#include "uSAPPageParts.h"
#include "uSAPRowKeys.h"
#include "uSap2009Print.h"
#include "uUvalueReportItems.h"

#include <algorithm>
#include <iterator>

using namespace sap2009print;

namespace {

QString D(int v) {
  return Format("%d", v);
}

// An index outside the table gives an empty text, so an enumerator without a name prints a blank
// label instead of reading past the array.
QString TextAt(const char *const *Table, int Size, int Index) {
  return Index >= 0 && Index < Size ? QString::fromUtf8(Table[Index]) : QString();
}

// The index is the slot of zFloorAreaV98: the dimension rows use 1 to 7, and 8 labels the extra
// storey kept apart in the AR_ExtraStorey values. Reordering the names would put them beside the
// wrong areas.
constexpr const char *FloorNames[] = {"",
                                      "Basement floor",
                                      "Ground floor (1)",
                                      "Ground floor (2)",
                                      "Exposed floor",
                                      "First floor",
                                      "Second floor",
                                      "Third floor",
                                      "Fourth and other floors"};

// Indexed by the element's ElementType value, so the order has to follow that type. The heat loss
// table starts at type 1 and prints no row for type 0.
constexpr const char *ElementTypeNames[] = {"Undefined element",
                                            "Pitched roofs insulated between joists",
                                            "Walls",
                                            "Ground floors",
                                            "Semi-exposed Walls",
                                            "Semi-exposed Floors",
                                            "Exposed floors",
                                            "Sloping walls, Skillings, Cambceils",
                                            "Flat roofs",
                                            "Pitched roofs with integrated insulation",
                                            "Pitched roofs insulated between rafters",
                                            "Vehicle access doors",
                                            "Basement walls",
                                            "Basement floors",
                                            "Party wall",
                                            "Party floor",
                                            "Party ceiling",
                                            "Internal wall",
                                            "Internal floor",
                                            "Internal ceiling"};

constexpr const char *VentilationTexts[] = {
    "",
    "Ventilation : natural ventilation, intermittent extract fans",
    "Ventilation : natural ventilation, passive stack",
    "Ventilation : balanced whole house mechanical without heat recovery",
    "Ventilation : balanced whole house mechanical with heat recovery",
    "Positive input ventilation from outside",
    "Positive input ventilation from loft",
    "Ventilation : Mechanical whole house extract ventilation",
    "Ventilation : Decentralised mechanical whole house extract ventilation"};

// Shown for versions below 992 and for display only: the total printed under them is box 22, not a
// sum of this table, whose values add up to 54.1.
constexpr std::array<double, 12> Table7WindSpeeds{5.4, 5.1, 5.1, 4.5, 4.1, 3.9,
                                                  3.7, 3.7, 4.2, 4.5, 4.8, 5.1};

void CompanyDetailsOnPageOne(int Page) {
  const TPrintState &s = PrintState();
  if (QelSettings().PrintHeader && !s.CountingOnly && !s.SelectorMode && Page == 1)
    PrintCompanyDetails();
}

} // namespace

namespace sap2009print {

QString ElementTypeName99(int Type) {
  return TextAt(ElementTypeNames, int(std::size(ElementTypeNames)), Type);
}

// Visits openings grouped by kind, then type, then host element, scanning the whole collection
// again for each pair of kind and type. With windows of types 3 and 5 in elements 0 and 1, both
// type 3 windows come first, then both of type 5. The heat loss table builds its row keys from the
// positions passed to Visit.
void ForEachOpening99(const std::function<void(const TElement &Host, const TGlassElementV98 &,
                                               int Kind, int Type, int Element, int Index)> &Visit,
                      bool WindowsAndRooflightsOnly) {
  const TElementCollection *elements = Dwelling().GetElementCollection();
  if (!elements)
    return;
  for (int kind = id_Window; kind <= id_RLightDblOver70; ++kind) {
    if (WindowsAndRooflightsOnly && !IsWindowOrRooflight(kind))
      continue;
    for (int type = 0; type <= 22; ++type)
      for (int e = 0; e < elements->Count(); ++e) {
        const TElement &host = *elements->Objects(e);
        const TGlassCollection *openings = host.GlassCollection;
        if (!openings)
          continue;
        for (int o = 0; o < openings->Count(); ++o) {
          // Openings of another class fail the cast and are passed over, as are those with a UA of
          // zero, so Visit never receives an opening without heat loss.
          const auto *g = dynamic_cast<const TGlassElementV98 *>(openings->Objects(o));
          if (g && int(g->WindowRooflightDoorElement) == kind &&
              int(g->NewGlassElementType) == type && g->getGlassUA(true) != 0)
            Visit(host, *g, kind, type, e, o);
        }
      }
  }
}

} // namespace sap2009print

// Lays out section 1 and opens the worksheet, so outside selector mode it refuses a page that
// already has something on it and returns false before drawing. The two totals are read ready made
// and not added up from the rows.
bool PrintOverallDimensions99(int Page) {
  TPrintState &s = PrintState();
  if (!s.FirstOnPage && !s.SelectorMode)
    return false;
  TSAP_V99_Dwelling &d = Dwelling();
  const TSAP_Data &data = Data();
  if (!s.SelectorMode) {
    CompanyDetailsOnPageOne(Page);
    PrintProjectInformationHeader(true, 9);
  }
  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  QString title;
  PrintWorksheetTitle(s.WorksheetState, title);
  PrintSectionHeading(title);
  AdvancePrintLine(1);
  PrintSectionHeading(QStringLiteral("1. Overall dwelling dimensions"));
  Header(QStringLiteral("Area"), QStringLiteral("Av. Storey"), QStringLiteral("Volume"));
  Header(QStringLiteral("(m²)"), QStringLiteral("height (m)"), QStringLiteral("(m³)"));
  // The letter moves on only when a row is printed, so the box labels have no gaps: areas in slots
  // 1, 2 and 5 give 3a, 3b and 3c, and the extra storey then takes 3d.
  char letter = 'a';
  for (int i = 1; i <= 7; ++i)
    if (data.zFloorAreaV98[i] > 0)
      Line(TextAt(FloorNames, int(std::size(FloorNames)), i), F2(data.zFloorAreaV98[i]),
           F2(data.zRoomHeightV98[i]), F2(data.zVolumeV98[i]),
           QStringLiteral("3") + QChar(letter++));
  // The extra storey needs both an area and a height, because its volume is worked out here,
  // whereas the other floors bring a stored volume: 20 m² at 2.5 m gives 50 m³.
  const double extraArea = d.getAR(AR_ExtraStoreyFloorArea);
  const double extraHeight = d.getAR(AR_ExtraStoreyRoomHeight);
  if (extraArea > 0 && extraHeight > 0)
    Line(QString::fromUtf8(FloorNames[8]), F2(extraArea), F2(extraHeight),
         F2(extraArea * extraHeight), QStringLiteral("3") + QChar(letter));
  Line(Entry(105), F2(data.TotalFloorArea()), {}, {}, QStringLiteral("4"));
  Line(Entry(106), {}, {}, F2(data.DwellingVolume), QStringLiteral("5"));
  AdvancePrintLine(1);
  return FitsOrFirst();
}

// Prints section 2 from stored results and chooses only which lines appear. Numbered boxes come
// through Box, most lettered ones from VentilationBoxes. Unlike sections 1 and 3 it has no test
// for a fresh page, so it carries on below what is already there.
bool PrintVentilationRate99() {
  TSAP_V99_Dwelling &d = Dwelling();
  const TSAP_Data &data = Data();
  const TSAP_V9x_Data &v9x = V9x();
  // The lettered boxes, which have no slot among the numbered ones.
  const TV99VentilationBoxes &v = d.VentilationBoxes;
  ContinuedTitle();
  PrintSectionHeading(QStringLiteral("2. Ventilation rate"));
  Header({}, {}, QStringLiteral("m³ per hour"));
  Header(QStringLiteral("main + seondary + other"));
  Header(QStringLiteral("heating"));
  // The counts of the three groups stand side by side, for example 1 + 0 + 1, and the flow beside
  // them is the stored Box6a. The factor 40 is only text, so changing it here alters no result.
  Line(QStringLiteral("Number of chimneys"),
       Format("%d + %d + %d", v9x.NumberOfChimneys, d.getAI(AI_FurtherChimneys1),
              d.getAI(AI_FurtherChimneys2)),
       QStringLiteral("x 40"), F2(v.Box6a), QStringLiteral("6a"));
  Line(QStringLiteral("Number of open flues"),
       Format("%d + %d + %d", v9x.NumberOfFlues, d.getAI(AI_FurtherFlues1),
              d.getAI(AI_FurtherFlues2)),
       QStringLiteral("x 20"), F2(v.Box6b), QStringLiteral("6b"));
  Line(QStringLiteral("Number of intermittent fans"), D(data.NumberOfFans), QStringLiteral("x 10"),
       F2(v.Box7a), QStringLiteral("7a"));
  Line(QStringLiteral("Number of passive vents"), D(d.getAI(AI_NumberOfPassiveVents)),
       QStringLiteral("x 10"), F2(v.Box7b), QStringLiteral("7b"));
  Line(QStringLiteral("Number of flueless gas fires"), D(data.NumberOfFluelessGasFires),
       QStringLiteral("x 40"), F2(v.Box7c), QStringLiteral("7c"));
  AdvancePrintLine(1);
  Header({}, {}, QStringLiteral("Air changes per hour"));
  Line(Entry(110), {}, {}, F2(Box(8)), QStringLiteral("8"));
  // A q50 value, measured or assumed, replaces the estimate: box 17 is then the one line printed,
  // and boxes 9 to 16, which build up the infiltration rate from structure, floor and lobby, are
  // left out.
  if (v9x.PressTest == id_PressTestSourceOfQ50 || v9x.PressTest == id_AssumedSourceOfQ50) {
    Line(v9x.PressTest == id_PressTestSourceOfQ50 ? QStringLiteral("Pressure test, result q50")
                                                  : QStringLiteral("Pressure test, assumed q50"),
         {}, F2(data.L50ToUseInCalculation), {}, QStringLiteral("17"));
  } else {
    Line(Entry(113) + QStringLiteral(" (ns)"), Format("%0.0f", Box(9)), {}, {},
         QStringLiteral("9"));
    Line(Entry(114), {}, {}, F2(Box(10)), QStringLiteral("10"));
    Line(Entry(data.ConstructionType == id_Masonry ? 116 : 115), {}, {}, F2(Box(11)),
         QStringLiteral("11"));
    // A non-timber floor prints no box 12 at all, so the numbers on the page can jump from 11 to
    // 13.
    if (data.FloorType != id_NonTimber) {
      // A floor type outside the table has no label of its own.
      const QString label = data.FloorType == id_UnsealedTimber ? Entry(117)
                            : data.FloorType == id_SealedTimber ? Entry(118)
                                                                : QString();
      Line(label, {}, {}, F2(Box(12)), QStringLiteral("12"));
    }
    Line(Entry(data.DraughtLobby == id_DraughtLobby ? 189 : 119), {}, {}, F2(Box(13)),
         QStringLiteral("13"));
    Line(Entry(120), {}, F2(Box(14)), {}, QStringLiteral("14"));
    Line(Entry(121), {}, {}, F2(Box(15)), QStringLiteral("15"));
    Line(QStringLiteral("Infiltration rate"), {}, {}, F2(Box(16)), QStringLiteral("16"));
  }
  Line(QStringLiteral("Air permeability"), {}, {}, F2(Box(18)), QStringLiteral("18"));
  Line(Entry(122), {}, {}, F2(Box(19)), QStringLiteral("19"));
  Line(Entry(123), {}, {}, F2(Box(20)), QStringLiteral("20"));
  Line(QStringLiteral("Infiltration rate incorporating shelter factor"), {}, {}, F2(Box(21)),
       QStringLiteral("21"));
  Line(QStringLiteral("Infiltration rate modified for monthly wind speed"));
  PrintMonthHeaderRow(false, false);
  if (SAPVersion() >= 992) {
    PrintMonthlyRow(d.Box22.Items, {}, 1, 12);
  } else {
    Line(QStringLiteral("Monthly average wind speed from Table 7"));
    PrintMonthlyRow(Table7WindSpeeds, {}, 1, 12);
  }
  Total(F2(Box(22)), QStringLiteral("22"));
  MonthLine(QStringLiteral("Wind Factor"), d.Box22a.Items);
  Total(F2(v.Box22aSum), QStringLiteral("22a"));
  MonthLine(QStringLiteral("Adjusted infiltration rate (allowing for shelter and wind speed)"),
            d.Box22b.Items);
  Total(F2(v.Box22bSum), QStringLiteral("22b"));
  // Balanced ventilation without recovery shows its rate from box 23b, the other cases from 23a,
  // and heat recovery adds its efficiency. A type without a case prints no rate but is still named
  // by the line after the switch.
  switch (data.VentType) {
  case id_V98DecentralizedWholeHouseExtracrVentilation:
    Line(QStringLiteral("  air change rate through system"), F2(v.Box23a), {}, {},
         QStringLiteral("23a"));
    break;
  case id_V98BalancedMechWithRecover:
    Line(QStringLiteral("  air change rate through system"), F2(v.Box23a), {}, {},
         QStringLiteral("23a"));
    Line(QStringLiteral("   efficiency in % allowing for in-use factor"), F2(v.Box23c), {}, {},
         QStringLiteral("23c"));
    break;
  case id_V98BalancedMechNoRecover:
    Line(QStringLiteral("  air change rate through system"), F2(v.Box23b), {}, {},
         QStringLiteral("23b"));
    break;
  case id_zV98WholeHouseExtracrVentilation:
    Line(QStringLiteral("  air change rate through system"), F2(v.Box23a), {}, {},
         QStringLiteral("23a"));
    break;
  default:
    break;
  }
  Line(TextAt(VentilationTexts, int(std::size(VentilationTexts)), int(data.VentType)));
  QString effective = QStringLiteral("Effective air change rate");
  if (!d.UserDefinedAppendixQAirChangeRates.isEmpty())
    effective += QStringLiteral(" from Appendix Q - ") + d.UserDefinedAppendixQAirChangeRates;
  MonthLine(effective, d.Box25.Items, QStringLiteral("25"));
  AdvancePrintLine(1);
  return FitsOrFirst();
}

namespace {

// The two values are compared as printed text, not as numbers, so the bracket appears only where
// the reader would see a difference: 1.33 and 1.40 give "1.33 (1.40)", while 1.401 and 1.399 both
// round to 1.40 and print once.
QString OpeningUvalueText(const TGlassElementV98 &g) {
  const double factored = g.getGlassFactoredUvalue(true);
  const double plain = g.GetGlassUvalue(true);
  if (Format("%0.2f", factored) != Format("%0.2f", plain))
    return Format("%0.2f (%0.2f)", factored, plain);
  return F2(factored);
}

QString ElementUvalueText(const TElement &e) {
  if (e.getThermalResOfUnheatedSpace() != 0)
    return Format("%0.2f (Ru=%0.2f)", e.getFactoredUvalue(), e.getThermalResOfUnheatedSpace());
  return F2(e.getFactoredUvalue());
}

// Gives the number of lines to keep free for the summary: 20 without the heat pump or micro-CHP
// block, 32 with its calculated lines and 37 when a product record adds its own. HeatLossSummary
// also compares the result with 20 to decide whether to print that block, so 20 has to stay
// reserved for the case without it.
int SummaryRoomLines() {
  const TSAP_V99_Dwelling &d = Dwelling();
  const TSAP_V9x_Data &v9x = V9x();
  if (!v9x.isMicroCHPOrHeatPumpFromDatabase() ||
      d.V98SAPType == zFabricEnergyEfficiency_V98SAPTypes)
    return 20;
  return v9x.isHeatPumpFromDatabase() && d.HeatPump2009 ? 37 : 32;
}

const char *const ServiceProvisionNames[] = {"unknown", "space and water heating all year",
                                             "space and water heating during heating season only",
                                             "space heating only", "water heating only"};

QString DHWVesselName(int Vessel) {
  switch (Vessel) {
  case 1:
    return QStringLiteral("integral within package");
  case 2:
    return QStringLiteral("separate cylinder, specified");
  case 3:
    return QStringLiteral("separate cylinder, unspecified");
  case 4:
    return QStringLiteral("none");
  default:
    return QStringLiteral("error");
  }
}

// The font is put back at the end; otherwise the lines after the heading would turn bold too.
void BoldLabel(const QString &Label) {
  const TPrintFontSpec font = PrintFont();
  SetPrintFont(font.Name, font.Style | TFontStyle::Bold, font.Size);
  PrintText(Label, -1, false, SAPColumn(0), PrintState().PrintY);
  AdvancePrintLine(1);
  SetPrintFont(font);
}

// The product record's figures of a database heat pump. The dwelling holds no micro-CHP product
// record, so a micro-CHP prints only the lines that come from the calculation.
void MicroCHPAndHeatPumpBlock() {
  TSAP_V99_Dwelling &d = Dwelling();
  const TSAP_Data &data = Data();
  // Null for a micro-CHP and for a heat pump without a record; the dwelling keeps ownership. The
  // test matches the one in SummaryRoomLines, so the record's lines are printed exactly when 37
  // lines were kept free.
  const THeatPump2009 *record =
      V9x().isHeatPumpFromDatabase() && d.HeatPump2009 ? d.HeatPump2009.get() : nullptr;
  if (record) {
    BoldLabel(QStringLiteral("Heat pump calculations"));
    Line(QStringLiteral("Design heat loss"), F4(data.MicroCHPDesignHeatLoss));
    Line(QStringLiteral("Plant size ratio"), F4(data.MicroCHPPlantSizeRatio));
    Line(QStringLiteral("Service provision"),
         TextAt(ServiceProvisionNames, int(std::size(ServiceProvisionNames)),
                record->ServiceProvision));
    Line(QStringLiteral("DHW vessel"), DHWVesselName(record->HWVessel));
    // FHeatingDuration is text: "V" means variable and any other content is printed as the hours,
    // so "16" gives "16 hours".
    Line(QStringLiteral("Heating duration"), record->FHeatingDuration == QLatin1String("V")
                                                 ? QStringLiteral("variable")
                                                 : Format("%s hours", record->FHeatingDuration));
  }
  if (d.HeatPumpRunningHoursToUse > 0)
    Line(QStringLiteral("Heat pump running hours"),
         Format("%0.1f hours/year", d.HeatPumpRunningHoursToUse));
  Line(QStringLiteral("Secondary fraction"), F4(d.MicroCHPSecondFraction));
  Line(QStringLiteral("Space heating thermal efficiency"), F4(data.MicroCHPHeatingSeasonThermEff));
  Line(QStringLiteral("Summer thermal efficiency"),
       F4(std::max(data.MicroCHPSummerSeasonThermEff, 0.0)));
  Line(QStringLiteral("Space heating specific electricity consumed"),
       F4(data.MicroCHPHeatingSeasonElecConsumed));
  Line(QStringLiteral("Water heating specific electricity consumed"),
       F4(data.MicroCHPSummerSeasonElecConsumed));
  Line(QStringLiteral("Annual electricity consumed"), F2(data.MicroCHPFuelSoldBack));
  AdvancePrintLine(1);
}

// Prints the results from box 31 to box 40, then the heat pump or micro-CHP block where one
// applies. Its length has to stay within SummaryRoomLines, because the caller chooses the page by
// that figure.
void HeatLossSummary() {
  TSAP_V99_Dwelling &d = Dwelling();
  const bool userTMP = d.getAB(AB_OverheatingTMPUserEntered);
  AdvancePrintLine(1);
  Line(QStringLiteral("Total area of external elements Sigma A, m²"), {}, {}, F2(Box(31)),
       QStringLiteral("31"));
  Line(QStringLiteral("Fabric heat loss, W/K "), {}, {}, F2(Box(33)), QStringLiteral("33"));
  // When the user has entered the thermal mass parameter, box 34 is left out and the label of box
  // 35 says where the value comes from.
  if (!userTMP)
    Line(QStringLiteral("Heat capacity "), {}, {}, F2(Box(34)), QStringLiteral("34"));
  Line(QStringLiteral("Thermal mass parameter, kJ/m²K") +
           (userTMP ? QStringLiteral(" (user-specified TMP)") : QString()),
       {}, {}, F2(Box(35)), QStringLiteral("35"));
  Line(QStringLiteral("Effect of thermal bridges"), {}, {}, F2(Box(36)), QStringLiteral("36"));
  Line(QStringLiteral("Total fabric heat loss"), {}, {}, F2(Box(37)), QStringLiteral("37"));
  MonthLine(QStringLiteral("Ventilation heat loss calculated monthly"), d.Box38.Items,
            QStringLiteral("38"));
  MonthLine(QStringLiteral("Heat transfer coefficient, W/K"), d.Box39.Items);
  Total(F2(Box(39)), QStringLiteral("39"));
  MonthLine(QStringLiteral("Heat loss parameter (HLP), W/m²K"), d.Box40.Items);
  Line(QStringLiteral("HLP (average)"), {}, {}, F2(Box(40)), QStringLiteral("40"));
  Line(QStringLiteral("Number of days in month (Table 1a)"));
  PrintMonthHeaderRow(true, false);
  PrintMonthHeaderRow(true, true);
  AdvancePrintLine(1);
  if (SummaryRoomLines() != 20)
    MicroCHPAndHeatPumpBlock();
}

} // namespace

// Lays out section 3 as a list that can spread over several pages. Each opening, each element and
// the closing summary has a key: rows.Wanted decides whether it belongs on this page, and
// rows.Placed records it once drawn. True is possible only when the summary is down; otherwise the
// result is false and the next page carries on.
bool PrintHeatLosses99(int Page) {
  TPrintState &s = PrintState();
  if (!s.FirstOnPage && !s.SelectorMode)
    return false;
  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  ContinuedTitle();
  PrintSectionHeading(QStringLiteral("3. Heat losses and heat loss parameter"));
  const int state = s.WorksheetState;
  const bool ter = state == 1;
  // The position is saved before the columns move, and the old column 4 is read before the loop
  // overwrites it, as it becomes column 7. Each column lies 20 mm left of the next, so the loop
  // has to run downward: with column 4 at 170 mm, column 7 is at 170, column 6 at 150 and column 1
  // at 50.
  SavePrintPosition();
  const double column4 = SAPColumn(4);
  SAPColumn(0) = LeftMarginInches(false);
  SAPColumn(7) = column4;
  for (int c = 6; c >= 1; --c)
    SAPColumn(c) = SAPColumn(c + 1) - MMToInches(20);
  PrintWorksheetExtraColumns(QStringLiteral("Element"), QStringLiteral("Gross"),
                             QStringLiteral("Openings"), QStringLiteral("Net area"),
                             QStringLiteral("U-value"), QStringLiteral("A x U"),
                             ter ? QString() : QStringLiteral("kappa-value"),
                             ter ? QString() : QStringLiteral("A x K"), true, {});
  PrintWorksheetExtraColumns({}, QStringLiteral("area, m²"), QStringLiteral("m²"),
                             QStringLiteral("A, m²"), QStringLiteral("W/m²K"),
                             QStringLiteral("W/K"), ter ? QString() : QStringLiteral("kJ/m²K"),
                             ter ? QString() : QStringLiteral("kJ/K"), true, {});
  TContinuedRows rows(s.SectionStateList(1), Page);
  const TOpeningOwner owner = Dwelling().OpeningOwner();
  ForEachOpening99(
      [&](const TElement &, const TGlassElementV98 &g, int kind, int type, int e, int o) {
        // The key joins page, kind, type, both positions and worksheet state, so two windows of
        // the same type stay separate rows. It depends on the order of the collections, which must
        // therefore not change while the pages of one run are laid out.
        const QString key = OpeningRowKey99(rows.Page(), kind, type, e, o, state);
        if (!rows.Wanted(key))
          return;
        PrintWorksheetExtraColumns(g.getGlassElementTypeName() +
                                       g.getzGlassElementName(true, true, owner),
                                   {}, {}, Format("%0.3f", g.getGlassArea()), OpeningUvalueText(g),
                                   F2(g.getGlassFactoredUA(true)), {}, {}, true, g.getBoxNumber());
        Description(g.Description);
        rows.Placed(key);
      },
      false);
  const TElementCollection *elements = Dwelling().GetElementCollection();
  // Going type by type keeps all walls together whatever their order in the collection. The null
  // test sits in the loop condition, so a dwelling without elements goes straight on to the
  // summary.
  for (int type = 1; elements && type <= 19; ++type)
    for (int e = 0; e < elements->Count(); ++e) {
      const TElement &el = *elements->Objects(e);
      // A zero UA drops the row, except for internal and party elements, which may lose no heat
      // but still have a heat capacity to show.
      if (int(el.ElementType) != type ||
          (el.getUA() == 0 && !el.isInternalElement() && !el.isPartyElement()))
        continue;
      const QString key = ElementRowKey99(rows.Page(), type, e, state);
      if (!rows.Wanted(key))
        continue;
      PrintWorksheetExtraColumns(ElementTypeName99(type), {}, {}, F2(el.getNetArea()),
                                 ElementUvalueText(el), F2(el.getFactoredUA()),
                                 ter ? QString() : F2(el.HeatCap),
                                 ter ? QString() : F2(el.getHeatCapA()), false, el.getBoxNumber());
      Description(el.Description);
      rows.Placed(key);
    }
  RestorePrintPosition();
  // The summary follows the last row: where too little room is left it waits for the next page,
  // which passes over the rows placed already. It is a row of the list, so that it is laid out
  // on one page only.
  const QString summary = SAPRowKey(rows.Page(), QStringLiteral("s"), {state});
  // With the page bottom at 11 inches, a line height of 0.15 and 20 lines to keep free, PrintY may
  // be 8.0 at most. Rows that overflowed rule the summary out at any height.
  const bool room =
      s.PrintY <= s.PageBottomInches - SummaryRoomLines() * s.LineHeight && !rows.Overflowed();
  // The room test binds only in a counting pass outside selector mode, where the page of the
  // summary is chosen. When printing, rows.Wanted alone decides, so a small difference in height
  // cannot move the summary to another page than the one counted.
  if (rows.Wanted(summary) && (room || !s.CountingOnly || s.SelectorMode)) {
    HeatLossSummary();
    rows.Placed(summary);
    return FitTest();
  }
  // Marks the page as full, so that nothing else is placed below the rows before the summary has
  // had its turn.
  s.PrintY = s.PageBottomInches;
  return false;
}
