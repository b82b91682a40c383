// Sections 1 to 6 of each SAP 2005 worksheet: dimensions, ventilation, heat losses, water
// heating, internal gains and solar gains with the lighting calculation.

#include "Element.h"
#include "OlderGlassElements.h"
#include "SapTextCodes.h"
#include "SapTextHelpers.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uPrinting.h"
#include "uSAPPageParts.h"
#include "uSAPRowKeys.h"
#include "uSap2005Print.h"

#include <algorithm>
#include <array>

using namespace sap2005print;

namespace {

// Floors are numbered from 1, so the empty first entry lets the floor number serve as the index
// without an adjustment.
constexpr const char *FloorNames[] = {"",
                                      "Basement floor",
                                      "Ground floor (1)",
                                      "Ground floor (2)",
                                      "Exposed floor",
                                      "First floor",
                                      "Second floor",
                                      "Third and other floors"};

// The index is the number of the H box. Entries 12 and 13 are blank because neither is printed
// through this table: box 13 has its label written out at its own line, and box 12 is not listed.
constexpr const char *SolarLabels[] = {"",
                                       "Aperture area of solar panel",
                                       "Collector zero-loss efficiency",
                                       "Collector heat loss coefficient",
                                       "Collector performance ratio",
                                       "Annual solar radiation per m²",
                                       "Overshading factor",
                                       "Solar energy available",
                                       "Solar/load ratio",
                                       "Solar utilisation factor",
                                       "Collector performance factor",
                                       "Dedicated solar storage volume",
                                       "",
                                       "",
                                       "Daily hot water demand",
                                       "Volume ratio Veff/V",
                                       "Veff/V factor"};

// Four decimals, used for factors and solar figures that would lose their meaning when rounded to
// two.
QString F4(double v) {
  return Format("%0.4f", v);
}

// True when a section that must open a page is asked for further down one. Selector mode is never
// refused. The caller returns false at once, before it has drawn anything.
bool NewPageRefused() {
  const TPrintState &s = PrintState();
  return !s.FirstOnPage && !s.SelectorMode;
}

// Covers ventilation types 1 to 8. Any other type gives an empty text, which the caller takes as a
// sign to leave a blank line.
QString VentilationText(int VentType) {
  switch (VentType) {
  case 1:
    return QStringLiteral("Ventilation : natural ventilation, intermittent extract fans");
  case 2:
    return QStringLiteral("Ventilation : natural ventilation, passive stack");
  case 3:
    return QStringLiteral("Ventilation : balanced whole house mechanical without heat recovery");
  case 4:
    return QStringLiteral("Ventilation : balanced whole house mechanical with heat recovery");
  case 5:
    return QStringLiteral("Positive input ventilation from outside");
  case 6:
    return QStringLiteral("Positive input ventilation from loft");
  case 7:
    return QStringLiteral("Ventilation : Mechanical whole house extract ventilation");
  case 8:
    return QStringLiteral("Ventilation : Decentralised mechanical whole house extract ventilation");
  default:
    return {};
  }
}

// Moves the second label 2 in and column A 0.25 in right for a gains table; restores on exit.
class TShiftedGainsColumns {
public:
  // The old positions are stored in the initialiser list, before the body moves the columns, so
  // the values kept are the unshifted ones.
  TShiftedGainsColumns() : FSaved1(SAPColumn(1)), FSaved2(SAPColumn(2)) {
    SAPColumn(1) += 2.0;
    SAPColumn(2) += 0.25;
  }
  // Runs on every way out of the section, so early returns need no restoring code of their own.
  ~TShiftedGainsColumns() {
    SAPColumn(1) = FSaved1;
    SAPColumn(2) = FSaved2;
  }
  // A copy would put the columns back a second time, perhaps after another section has set them,
  // so copying is ruled out.
  TShiftedGainsColumns(const TShiftedGainsColumns &) = delete;
  TShiftedGainsColumns &operator=(const TShiftedGainsColumns &) = delete;

private:
  double FSaved1, FSaved2;
};

} // namespace

// Opens a worksheet: the page heading, the title that says which calculation this is, and the
// floor areas. It insists on the top of a page. The sections after it read the same
// WorksheetDwelling(), so title and figures belong together.
bool PrintOverallDimensions98(int Page) {
  TPrintState &s = PrintState();
  StartSection();
  if (NewPageRefused())
    return false;
  const TSAP_V98_Dwelling &d = WorksheetDwelling();
  const TSAP_Data &data = Data(d);
  if (!s.SelectorMode) {
    CompanyDetailsOnPageOne(Page);
    PrintProjectInformationHeader(true, 9);
    // The heading calls above may leave another font in force. The line height is measured after
    // the font is set again, since the rows below are spaced by it.
    SetPrintFont(PrintFont());
    s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  }
  QString heading;
  // State 1 is the TER sheet and 2 the rating sheet. Every other state is titled as a DER sheet,
  // worded by whether the dwelling is as designed or as built.
  if (s.WorksheetState == 1)
    heading = QStringLiteral("TER Worksheet");
  else if (s.WorksheetState == 2)
    heading = QStringLiteral("SAP Rating Worksheet");
  else
    heading = V9x(d).AsDesigned ? QStringLiteral("DER Worksheet - Proposed Dwelling")
                                : QStringLiteral("DER Worksheet - Dwelling as Built");
  PrintSectionHeading(heading);
  AdvancePrintLine(1);
  PrintSectionHeading(QStringLiteral("1. Overall dwelling dimensions"));
  Header(QStringLiteral("Area"), QStringLiteral("Av. Storey"), QStringLiteral("Volume"));
  Header(QStringLiteral("(m²)"), QStringLiteral("height (m)"), QStringLiteral("(m³)"));
  for (int i = 1; i <= 7; ++i) {
    // Floors without a positive area are left out, so the table shows only the storeys the
    // dwelling has.
    if (data.zFloorAreaV98[i] <= 0)
      continue;
    // The four lowest kinds of floor share box number 1, and the storeys above count on from it: 5
    // gives 2, 6 gives 3 and 7 gives 4. The totals then follow as 5 and 6.
    Line(QString::fromUtf8(FloorNames[i]), F2(data.zFloorAreaV98[i]), F2(data.zRoomHeightV98[i]),
         F2(data.zVolumeV98[i]), D(i <= 4 ? 1 : i - 3));
  }
  Line(Entry(105), F2(data.TotalFloorArea()), {}, {}, QStringLiteral("5"));
  Line(Entry(106), {}, {}, F2(data.DwellingVolume), QStringLiteral("6"));
  AdvancePrintLine(1);
  // This section keeps no list of placed rows and so cannot be continued on another page. It ends
  // with FitsOrFirst(), as the other undivided sections do, while the sections with opening tables
  // end with FitTest().
  return FitsOrFirst();
}

// Prints the openings that let air in, then the infiltration by one of three routes, then the
// effect of the ventilation system. The figures are read ready made from the boxes; the code here
// only chooses which lines apply.
bool PrintVentilationRate98() {
  StartSection();
  const TSAP_V98_Dwelling &d = WorksheetDwelling();
  const TSAP_Data &data = Data(d);
  const TSAP_V9x_Data &v9x = V9x(d);
  // Box indexes and printed numbers mostly agree, but not for numbers with a letter: box 143
  // prints as 9a and box 173 as 22b. Check both when adding a line.
  auto B = [&](int n) { return F2(data.Box[n]); };
  PrintSectionHeading(QStringLiteral("2. Ventilation rate"));
  Header({}, {}, QStringLiteral("m³ per hour"));
  Line(QStringLiteral("Number of chimneys"), D(v9x.NumberOfChimneys), QStringLiteral("x 40"), B(7),
       QStringLiteral("7"));
  Line(QStringLiteral("Number of flues"), D(v9x.NumberOfFlues), QStringLiteral("x 20"), B(8),
       QStringLiteral("8"));
  Line(QStringLiteral("Number of fans and passive vents"), D(data.NumberOfFans),
       QStringLiteral("x 10"), B(9), QStringLiteral("9"));
  Line(QStringLiteral("Number of flueless gas fires"), D(data.NumberOfFluelessGasFires),
       QStringLiteral("x 40"), B(143), QStringLiteral("9a"));
  AdvancePrintLine(1);
  Header({}, {}, QStringLiteral("Air changes per hour"));
  Line(Entry(110), {}, {}, B(10), QStringLiteral("10"));
  if (v9x.PressTest == id_PressTestSourceOfQ50) {
    Line(QStringLiteral("Pressure test, result q50"), {}, F2(data.L50ToUseInCalculation));
  } else if (v9x.PressTest == id_AssumedSourceOfQ50) {
    Line(QStringLiteral("Pressure test, assumed q50"), {}, F2(data.L50ToUseInCalculation));
  } else {
    Line(Entry(113), Format("%0.0f", data.Box[11]), {}, {}, QStringLiteral("11"));
    Line(Entry(114), {}, {}, B(12), QStringLiteral("12"));
    // The box is the same for both kinds of wall and only the wording changes. The floor and lobby
    // lines below choose their text in the same way.
    Line(Entry(data.ConstructionType == id_Masonry ? 116 : 115), {}, {}, B(13),
         QStringLiteral("13"));
    if (data.FloorType != id_NonTimber)
      Line(Entry(data.FloorType == id_UnsealedTimber ? 117 : 118), {}, {}, B(14),
           QStringLiteral("14"));
    Line(Entry(data.DraughtLobby == id_DraughtLobby ? 189 : 119), {}, {}, B(15),
         QStringLiteral("15"));
    Line(Entry(120), {}, B(16), {}, QStringLiteral("16"));
    Line(Entry(121), {}, {}, B(17), QStringLiteral("17"));
  }
  Line(Entry(112), {}, {}, B(19), QStringLiteral("19"));
  Line(Entry(122), B(20), {}, {}, QStringLiteral("20"));
  Line(Entry(123), B(21), {}, {}, QStringLiteral("21"));
  Line(QStringLiteral("Adjusted infiltration rate"), {}, {}, B(22), QStringLiteral("22"));
  const QString vent = VentilationText(int(data.VentType));
  // The blank line stands in for the missing description and keeps the spacing before the lines
  // that follow.
  if (vent.isEmpty())
    AdvancePrintLine(1);
  else
    Line(vent);
  // These two lines belong to the 9.81 rules. Type 4, with heat recovery, gets throughput and
  // efficiency; type 3, without it, gets throughput alone. With SAP_981 unset neither is printed.
  if (d.SAP_981 && (data.VentType == 3 || data.VentType == 4))
    Line(QStringLiteral("   air throughput (air changes per hour)"), B(172));
  if (d.SAP_981 && data.VentType == 4)
    Line(QStringLiteral("   efficiency in % allowing for in-use factor"), B(173), {}, {},
         QStringLiteral("22b"));
  Line(Entry(127), {}, {}, B(25), QStringLiteral("25"));
  AdvancePrintLine(1);
  return FitsOrFirst();
}

// Lists the openings, then the other elements, then the totals. Both tables share section list 1,
// so the rows can break at any point and go on overleaf. The totals are held back until the rows
// are finished and there is space under them.
bool PrintHeatLosses98(int Page) {
  TPrintState &s = PrintState();
  StartSection();
  if (NewPageRefused())
    return false;
  const TSAP_V98_Dwelling &d = WorksheetDwelling();
  const TSAP_Data &data = Data(d);
  const TSAP_V9x_Data &v9x = V9x(d);
  const int state = s.WorksheetState;
  PrintSectionHeading(QStringLiteral("3. Heat losses and heat loss parameter"));
  Header(QStringLiteral("Area"), QStringLiteral("U-value"), QStringLiteral("A x U"));
  Header(QStringLiteral("(m²)"), QStringLiteral("(W/m²K)"), QStringLiteral("(W/K)"));
  TContinuedRows rows(s.SectionStateList(1), Page);
  ForEachOpening98(
      d, [&](const TGlassElementV98 &g, const TElement &, int kind, int type, int e, int o) {
        // The key carries the page, the opening's position and the worksheet state. The state
        // matters because the same openings are listed again in each worksheet.
        const QString key = OpeningRowKey99(rows.Page(), kind, type, e, o, state);
        if (!rows.Wanted(key))
          return;
        const double effective = g.getGlassFactoredUvalue(true);
        const double plain = g.getGlassFactoredUvalue(false);
        QString u = F2(effective);
        // Shows the plain value in brackets only where it differs: 1.85 against 2.00 prints as
        // 1.85 (2.00). The comparison uses the unrounded values. The A x U column goes with the
        // first figure, as both are asked for with true.
        if (effective != plain)
          u = Format("%s (%0.2f)", u, plain);
        PrintWorksheetValueLine(OpeningName(d, g), {}, F2(g.getGlassArea()), u,
                                F2(g.getGlassFactoredUA(true)), {}, true, false, g.getBoxNumber());
        Description(g.Description);
        rows.Placed(key);
      });
  // Follows the openings and uses the same row list, so elements begin on whichever page the
  // openings end.
  ForEachElement98(d, [&](const TElement &el, int type, int e) {
    const QString key = ElementRowKey99(rows.Page(), type, e, state);
    if (!rows.Wanted(key))
      return;
    Line(GetElementTypeName(type), F2(el.getNetArea()), ElementUvalueText(el),
         F2(el.getFactoredUA()), el.getBoxNumber());
    Description(el.Description);
    rows.Placed(key);
  });
  const bool microCHP = v9x.HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump;
  // The totals stay with the last rows only when they fit under them; else they move on.
  if (!s.SelectorMode && (!RoomFor(microCHP ? 12 : 8) || rows.Overflowed())) {
    // Uses up the rest of the page, so that nothing else is set under rows whose totals are still
    // to come.
    s.PrintY = s.PageBottomInches;
    return FitTest();
  }
  auto B = [&](int n) { return F2(data.Box[n]); };
  AdvancePrintLine(1);
  Line(QStringLiteral("Total area of elements Sigma A, m²"), B(32), {}, {}, QStringLiteral("32"));
  Line(QStringLiteral("Fabric heat loss, W/K "), {}, {}, B(33), QStringLiteral("33"));
  Line(Format("Effect of thermal bridges (%0.4f x total area)", data.ThermalBridgingYvalue), {}, {},
       B(34), QStringLiteral("34"));
  Line(QStringLiteral("Total fabric heat loss"), {}, {}, B(35), QStringLiteral("35"));
  // The texts run in step with the boxes: 36 takes entry 128, 37 takes 129 and 38 takes 130. The
  // printed number is the box index itself.
  for (int n = 36; n <= 38; ++n)
    Line(Entry(128 + n - 36), {}, {}, B(n), D(n));
  AdvancePrintLine(1);
  // The extra figures appear only where hot water comes from this kind of source, the same test
  // that asked for more room above.
  if (microCHP) {
    BoldLine(QStringLiteral("µCHP calculations"));
    Line(QStringLiteral("Design heat loss"), F4(data.MicroCHPDesignHeatLoss));
    Line(QStringLiteral("Plant size ratio"), F4(data.MicroCHPPlantSizeRatio));
    Line(QStringLiteral("Annual heat generated for space heating (kWh)"),
         F4(data.MicroCHPAnualSpaceHeatingHeat));
    Line(QStringLiteral("Annual heat generated for water heating (kWh)"),
         F4(data.MicroCHPAnualWaterHeatingHeat));
    Line(QStringLiteral("Auxiliary heat required (kWh)"), F4(data.MicroCHPAuxHeatRequired));
    Line(QStringLiteral("Heating season thermal efficiency (kWh)"),
         F4(data.MicroCHPHeatingSeasonThermEff));
    Line(QStringLiteral("Summer season thermal efficiency (kWh)"),
         F4(data.MicroCHPSummerSeasonThermEff));
    Line(QStringLiteral("Heating season electricity consumed (kWh)"),
         F4(data.MicroCHPHeatingSeasonElecConsumed));
    Line(QStringLiteral("Summer season electricity consumed (kWh)"),
         F4(data.MicroCHPSummerSeasonElecConsumed));
    Line(QStringLiteral("Annual elect. consumed adjusted to heat load"),
         F2(data.MicroCHPFuelSoldBack));
    Line(QStringLiteral("Days operating at 16 hours instead of 9"),
         D(data.MicroCHPDays16InsteadOf9));
    Line(QStringLiteral("Days operating at 24 hours instead of 9"),
         D(data.MicroCHPDays24InsteadOf9));
    Line(QStringLiteral("Days operating at 24 hours instead of 16"),
         D(data.MicroCHPDays24InsteadOf16));
    AdvancePrintLine(1);
  }
  return FitTest();
}

// Follows the water heating from demand to output. Which losses are listed depends on the hot
// water source and the cylinder, and the later lines are split into winter and summer when a
// summer immersion heater or micro-CHP calls for it.
bool PrintWaterHeatingRequirements98() {
  StartSection();
  const TSAP_V98_Dwelling &d = WorksheetDwelling();
  const TSAP_Data &data = Data(d);
  const TSAP_V9x_Data &v9x = V9x(d);
  auto B = [&](int n) { return F2(data.Box[n]); };
  PrintSectionHeading(QStringLiteral("4. Water heating energy requirements"));
  Header({}, {}, QStringLiteral("kWh/year"));
  Line(QStringLiteral("Energy content of required heated water"), {}, {}, B(39),
       QStringLiteral("39"));
  const bool microCHP = v9x.HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump;
  // Heaters at the point of use have no distribution or storage to account for, so one remark
  // replaces that group of lines.
  if (v9x.HotWaterSource == id_HotWaterInstantAtPointOfUse) {
    Line(Entry(132));
  } else {
    Line(QStringLiteral("Distribution loss"), {}, {}, B(40), QStringLiteral("40"));
    if (NoCylinder(d)) {
      // Community heating without a cylinder still shows the loss factor of box 43, here with four
      // decimals where the cylinder branch prints two.
      if (v9x.PrimeHeatingGroup == id_zCommunityHeatingscheme)
        Line(Entry(137), {}, {}, F4(data.Box[43]), QStringLiteral("43"));
      Line(Entry(134));
      // The two seasons make up the year: 238 days and 127 days give 365.
      if (microCHP) {
        Line(QStringLiteral("Total (winter, 238 days)"), {}, {},
             F2(data.microCHRTotalWinterWaterHeatingEnergyReq));
        Line(QStringLiteral("Total (summer, 127 days)"), {}, {},
             F2(data.microCHRTotalSummerWaterHeatingEnergyReq));
      }
    } else if (data.ManuDeclaredHotWaterTankLossFactorToUseInCalculation > 0) {
      Line(QStringLiteral("Manufacturer's declared cylinder loss factor (kWh/day)"), B(41), {}, {},
           QStringLiteral("41"));
      Line(QStringLiteral("Temperature Factor"), F4(data.Box[144]), {}, {}, QStringLiteral("41a"));
    } else {
      Line(Entry(135), B(43), {}, {}, QStringLiteral("43"));
      Line(QStringLiteral("Hot water cylinder loss factor (kWh/day)"), F4(data.Box[44]), {}, {},
           QStringLiteral("44"));
      Line(QStringLiteral("Volume factor"), F4(data.Box[128]), {}, {}, QStringLiteral("44a"));
      Line(QStringLiteral("Temperature factor"), F4(data.Box[129]), {}, {}, QStringLiteral("44b"));
    }
  }
  // Stands outside the branches above, so it is printed for each hot water source, with the
  // cylinder size that the loss was based on in its label.
  Line(Format("Energy lost from hot water cylinder (%0.1f) (kWh/year)",
              data.CylinderSizeUsedForLoss),
       {}, {}, B(47), QStringLiteral("47"));
  // With a summer immersion heater the circuit loss and the totals are given by season, and these
  // four lines stand in place of 48 and 49.
  if (data.SummerImmersionHeater) {
    Line(QStringLiteral("Primary circuit loss (winter)"), {}, {},
         F2(data.PrimaryCircuitLossWinter));
    Line(QStringLiteral("Primary circuit loss (summer)"), {}, {},
         F2(data.PrimaryCircuitLossSummer));
    Line(QStringLiteral("Total (winter, 238 days)"), {}, {}, F2(data.TotalWinter238Days));
    Line(QStringLiteral("Total (summer, 127 days)"), {}, {}, F2(data.TotalSummer127Days));
  } else {
    Line(QStringLiteral("Primary circuit loss"), {}, {}, B(48), QStringLiteral("48"));
    Line(QStringLiteral("Combi loss"), {}, {}, B(49), QStringLiteral("49"));
  }
  // The solar boxes are listed only when there is a panel area. They run from H1 to H11, then H13
  // by itself, then H14 to H16, following the gaps in SolarLabels.
  if (data.SolarPannelArea > 0) {
    for (int i = 1; i <= 11; ++i)
      Line(QStringLiteral("   ") + QString::fromUtf8(SolarLabels[i]), {}, F4(HBox(data, i)), {},
           Format("H%d", i));
    Line(QStringLiteral("   Effective solar volume"), {}, F4(HBox(data, 13)), {},
         QStringLiteral("H13"));
    for (int i = 14; i <= 16; ++i)
      Line(QStringLiteral("   ") + QString::fromUtf8(SolarLabels[i]), {}, F4(HBox(data, i)), {},
           Format("H%d", i));
  }
  if (data.SummerImmersionHeater) {
    // The yearly solar input of H17 is shown as two equal halves, so 900 prints as 450 for winter
    // and 450 for summer. Both lines carry the number 50.
    Line(QStringLiteral("   Solar input (winter)"), {}, F4(HBox(data, 17) / 2), {},
         QStringLiteral("50"));
    Line(QStringLiteral("   Solar input (summer)"), {}, F4(HBox(data, 17) / 2), {},
         QStringLiteral("50"));
    Line(QStringLiteral("Output from water heater (boiler)"), {}, {},
         F2(data.OutputFromWaterHeaterBoiler));
    Line(QStringLiteral("Output from water heater (immersion)"), {}, {},
         F2(data.OutputFromWaterHeaterImmersion));
  } else {
    // Not tied to the panel area, so the line is there without a panel too and the sequence of
    // numbered lines stays complete.
    Line(QStringLiteral("   Solar input"), {}, F4(HBox(data, 17)), {}, QStringLiteral("50"));
    // Both seasonal outputs carry number 51, because together they replace the single yearly
    // figure.
    if (microCHP) {
      Line(QStringLiteral("Output from water heater (winter)"), {}, {},
           F2(data.microCHRWinterWaterHeatingOutput), QStringLiteral("51"));
      Line(QStringLiteral("Output from water heater (summer)"), {}, {},
           F2(data.microCHRSummerWaterHeatingOutput), QStringLiteral("51"));
    } else {
      Line(QStringLiteral("Output from water heater (kWh/year)"), {}, {}, B(51),
           QStringLiteral("51"));
    }
  }
  Line(QStringLiteral("Heat gains from water heating"), {}, {}, B(52), QStringLiteral("52"));
  AdvancePrintLine(1);
  return FitsOrFirst();
}

// Prints a fixed set of lines with no choices to make. The stored places differ from the printed
// numbers for the two additions: box 140 prints as 53a and box 127 as 53b.
bool PrintInternalGains98() {
  StartSection();
  const TSAP_Data &data = Data(WorksheetDwelling());
  auto B = [&](int n) { return F2(data.Box[n]); };
  PrintSectionHeading(QStringLiteral("5. Internal gains"));
  Header({}, {}, QStringLiteral("Watts"));
  Line(Entry(148), {}, {}, B(53), QStringLiteral("53"));
  Line(QStringLiteral("Reduction of internal gains due to low energy lighting"), {}, {}, B(140),
       QStringLiteral("53a"));
  Line(QStringLiteral("Additional gains from Table 5a"), {}, {}, B(127), QStringLiteral("53b"));
  Line(Entry(149), {}, {}, B(54), QStringLiteral("54"));
  Line(Entry(150), {}, {}, B(55), QStringLiteral("55"));
  AdvancePrintLine(1);
  return FitsOrFirst();
}

// Prints the gains table, its summary, the lighting table and its summary, in that order. The
// tables continue over pages through lists 2 and 3, while the summaries are blocks that stay
// whole. While either block is outstanding the section returns false and is taken up again on the
// next page.
bool PrintSolarGains98(int Page) {
  TPrintState &s = PrintState();
  StartSection();
  const TSAP_V98_Dwelling &d = WorksheetDwelling();
  const TSAP_Data &data = Data(d);
  const TOpeningOwner owner = d.OpeningOwner();
  const int state = s.WorksheetState;
  // Needs a name so that it lives to the end of the method. The lighting table therefore uses the
  // shifted columns as well, and they go back on each return.
  const TShiftedGainsColumns shifted;
  // Follows the code and not the name: in Scotland it is true for the ActualDER type, elsewhere
  // for the Ratings type. The flag is only handed on to the access factor.
  const bool derDwelling =
      d.V98SAPType == (Scotland() ? ActualDER_V98SAPTypes : Ratings_V98SAPTypes);

  TContinuedRows gains(s.SectionStateList(2), Page);
  // The heading waits for the first row wanted on the page. A continuation page repeats it, and a
  // page that only receives the summary does without.
  bool headed = false;
  ForEachOpening98(d, [&](const TGlassElementV98 &g, const TElement &host, int kind, int type,
                          int e, int o) {
    const QString key = OpeningRowKey99(gains.Page(), kind, type, e, o, state);
    if (!gains.Wanted(key))
      return;
    if (!headed) {
      PrintSectionHeading(QStringLiteral("6. Solar gains"));
      PrintWorksheetLine({}, QStringLiteral("Access factor"), QStringLiteral("Flux"),
                         QStringLiteral("g &"), QStringLiteral("Gains"), true, {});
      PrintWorksheetLine({}, QStringLiteral("& Area (m²)"), QStringLiteral("(W/m²)"),
                         QStringLiteral("FF"), QStringLiteral("(W)"), true, {});
      headed = true;
    }
    // For this source of U-value the printed flux has no 0.9 beside it, and dashes stand where the
    // frame factor would be. Other openings show both factors.
    const bool bfrc = g.getSourceOfGlassUvalue() == id_BFRC_SourceOfGlassUvalue;
    const double access =
        g.getGlassSolarAccessFactorV98(0, d.SAP_981, derDwelling, d.V98SAPType, owner);
    QString flux = Format("%0.1f", g.GetFlux(0, owner));
    if (!bfrc)
      flux = Format("%s x 0.9", flux);
    QString gValue = F2(g.getTransmittanceFactors(0));
    if (bfrc)
      gValue = Format("%s   --", gValue);
    else
      gValue =
          Format("%s x %0.2f", gValue, g.getFrameFactor(0, host.CurtainWall, d.V98SAPType, false));
    // Multiplied from unrounded values, so the result can differ slightly from a sum done with the
    // printed factors. The 0.9 comes from the opening itself through getZeroPointNineValue().
    const double w =
        g.GetGains(host.CurtainWall, d.V98SAPType, owner) * access * g.getZeroPointNineValue();
    PrintWorksheetValueLine(OpeningName(d, g), Format("%0.2f x %0.2f ", access, g.getGlassArea()),
                            flux, gValue, F2(w), {}, true, false, {});
    Description(g.Description);
    gains.Placed(key);
  });

  // The two blocks under the table need seven free lines; when the rows end closer to the
  // bottom limit the section does not fit and the blocks follow on the next page.
  TWorksheetBlock summary(Page, "gains");
  // Seven lines are one blank, the five boxes 65 to 69 and one more blank. Another box in the loop
  // would need a larger number here.
  if (summary.Wanted(RoomFor(7))) {
    AdvancePrintLine(1);
    // The texts keep step with the boxes, from entry 152 for box 65 to entry 156 for box 69.
    for (int n = 65; n <= 69; ++n)
      Line(Entry(152 + n - 65), {}, {}, F2(data.Box[n]), D(n));
    AdvancePrintLine(1);
    summary.Placed();
  }
  TWorksheetBlock lightingSummary(Page, "lighting");
  // If the gains summary has to move on, the lighting part waits with it. Otherwise the lighting
  // table would be printed ahead of the summary that belongs before it.
  const bool carried = summary.Pending();
  if (!carried && (s.SelectorMode || RoomFor(7))) {
    TContinuedRows lighting(s.SectionStateList(3), Page);
    PrintSectionHeading(QStringLiteral("Lighting calculations"));
    PrintWorksheetLine({}, QStringLiteral("Area"), QStringLiteral("g"),
                       QStringLiteral("FF x Shading"), {}, true, {});
    // Unlike derDwelling above, this has no Scottish case. The two flags can differ on the same
    // sheet and must not be merged.
    const bool ratings = d.V98SAPType == Ratings_V98SAPTypes;
    ForEachOpening98(
        d, [&](const TGlassElementV98 &g, const TElement &host, int kind, int type, int e, int o) {
          // The lighting table is narrower than the gains table: openings that are neither window
          // nor rooflight are left out, even though their gains were listed above.
          if (!IsWindowOrRooflight(kind))
            return;
          const QString key = OpeningRowKey99(lighting.Page(), kind, type, e, o, state);
          if (!lighting.Wanted(key))
            return;
          // The 1 passed here and in the next two calls selects the lighting values, where the
          // gains table passes 0 for the solar ones.
          const double frame = g.getFrameFactor(1, host.CurtainWall, d.V98SAPType, false);
          const double access =
              g.getGlassSolarAccessFactorV98(1, d.SAP_981, ratings, d.V98SAPType, owner);
          const double light = g.getTransmittanceFactors(1);
          // With an area of 2.00, frame 0.70, light 0.80 and access 0.83 the row shows 0.9 x 2.00,
          // then 0.80, then 0.70 x 0.83, and ends with 0.84, the product of all five.
          PrintWorksheetValueLine(OpeningName(d, g), Format("0.9 x %0.2f ", g.getGlassArea()),
                                  Format("%0.2f ", light), Format("%0.2f x %0.2f", frame, access),
                                  F2(g.getGlassArea() * frame * 0.9 * light * access), {}, true,
                                  false, {});
          Description(g.Description);
          lighting.Placed(key);
        });
    // The closing figures wait until the last lighting row is placed, so they never stand under a
    // table that goes on overleaf.
    if (lightingSummary.Wanted(RoomFor(7) && !lighting.Overflowed())) {
      const double area = data.TotalFloorArea();
      // Gl is stored as the finished quotient, so the numerator is worked back from it for
      // display. A floor area of 80 and a Gl of 0.05 print as 4.00 / 80.00 = 0.050. Nothing is
      // divided here, so a zero area does no harm.
      Line(Format("GL = %0.2f / %0.2f = %0.3f", area * data.Gl, area, data.Gl));
      Line(Format("C1 = %0.3f", data.C1));
      Line(Format("C2 = %0.3f", data.C2));
      Line(Format("El = %0.0f", data.El));
      AdvancePrintLine(1);
      lightingSummary.Placed();
    }
  }
  if (summary.Pending() || lightingSummary.Pending()) {
    // Puts the position just beyond the limit to agree with the false result. Taking the larger
    // value leaves rows that already ran further down as they are.
    s.PrintY = std::max(s.PrintY, s.PageBottomInches + 0.001);
    return false;
  }
  return FitTest();
}
