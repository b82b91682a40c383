// Sections 4 to 8f of the SAP 2009/2012 worksheets: water heating, internal and solar gains
// with the lighting calculation, mean internal temperature, space heating and cooling and the
// fabric energy efficiency.

#include "Element.h"
#include "OlderGlassElements.h"
#include "SAP_Data.h"
#include "Sap10ProductRecords.h"
#include "SapTextCodes.h"
#include "SapTextHelpers.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uPrinting.h"
#include "uSAPPageParts.h"
#include "uSAPRowKeys.h"
#include "uSap2009Print.h"

#include <cmath>
#include <numeric>

using namespace sap2009print;

namespace {

// Prints worksheet sections 4 to 8f from results already held by the dwelling, with little
// arithmetic beyond yearly sums and a few figures worked back for display. Most functions lay out
// one block: title, heading, month header, box rows, then a return value saying whether the block
// may stay on this page. PrintSolarGains99 differs, since its openings can run over several pages.
// It gives each row a key, records the keys in a counting pass and uses them in the page pass to
// draw the same rows on the same page. The dwelling, its data and the print position are shared
// state reached through accessors, so the functions take no dwelling.
constexpr std::array<double, 12> PrimaryLossFactors{1.0,  1.0,  0.94, 0.7,  0.45, 0.44,
                                                    0.44, 0.48, 0.76, 0.94, 1.0,  1.0};

// The index is the H number, so blank entries hold the places that the loops skip. Removing one
// would shift every later label against its value. H13 is blank because its label is written out
// where it is printed.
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
                                       "Veff/V factor",
                                       "Solar input"};

// Entry n labels box Gn, whose value is GBoxes[n - 1]; the blank first entry keeps the numbers in
// step.
constexpr const char *FGHRSLabels[] = {"",
                                       "Peak power of PV array",
                                       "Annual solar radiation per m² from Table H2",
                                       "Overshading factor from Table H4",
                                       "Cable loss (provided in database record)",
                                       "Solar energy available",
                                       "Solar-to-load ratio",
                                       "Utilisation factor",
                                       "Volume of store, Vk (provided in database record)",
                                       "Effective solar volume, Veff = 0.76 × (G8)",
                                       "Daily hot water demand, Vd,average, (litres)",
                                       "Volume ratio Veff/Vd",
                                       "Solar storage volume factor f(Veff/Vd)",
                                       "Annual solar input Qs (kWh)"};

double Sum(const std::array<double, 12> &Values) {
  // The start value must be 0.0: with an integer 0, std::accumulate would add in whole numbers and
  // drop the decimals of every month.
  return std::accumulate(Values.begin(), Values.end(), 0.0);
}

// H boxes: H1 is entry 0.
double H(int n) {
  // A number outside 1 to 20 gives 0 and does not read past the boxes. Entries 18 to 20 hold the
  // values printed as H3a, H3b and H7a.
  return n >= 1 && n <= 20 ? Data().HBoxes[std::size_t(n - 1)] : 0.0;
}

void SolarLine(const QString &Label, int n, const QString &BoxNo) {
  // n picks the value and BoxNo is only the printed number, so the two can differ, as with 18 and
  // H3a.
  Line(QStringLiteral("   ") + Label, {}, F4(H(n)), {}, BoxNo);
}

// The engine keeps the cylinder in the boxes of the SAP 2012 worksheet whatever the version:
// volume (47), declared loss factor (48) and its temperature factor (49); the SAP 2009 lines
// keep their own numbers.
void CylinderLoss() {
  const TSAP_V99_Dwelling &d = Dwelling();
  const bool v992 = SAPVersion() >= 992;
  // A declared loss factor needs just volume, loss and temperature factor. Without one, the
  // tabulated loss factor, volume factor and temperature factor are listed. The resulting daily
  // loss, box 55, is printed by the caller, which words it differently for a combi store and a
  // cylinder.
  if (d.UseManuDeclaredHotWaterTankLossFactor) {
    Line(QStringLiteral("Cylinder volume, l"), F2(Box(47)), {}, {}, QStringLiteral("47"));
    // The value is box 48 in both versions, but before 992 it is printed as 47, the same number as
    // the volume row above it.
    Line(QStringLiteral("Manufacturer's declared cylinder loss factor (kWh/day)"), F2(Box(48)), {},
         {}, v992 ? QStringLiteral("48") : QStringLiteral("47"));
    Line(QStringLiteral("Temperature Factor"), F4(Box(49)), {}, {},
         v992 ? QStringLiteral("49") : QStringLiteral("48"));
  } else {
    // The volume is read from box 47 and printed under 50, the number that starts this group of
    // rows.
    Line(Entry(135), {}, {}, F2(Box(47)), QStringLiteral("50"));
    Line(QStringLiteral("Hot water cylinder loss factor (kWh/day)"), {}, {}, F4(Box(51)),
         QStringLiteral("51"));
    Line(QStringLiteral("Volume factor"), {}, {}, F4(Box(52)), QStringLiteral("52"));
    Line(QStringLiteral("Temperature factor"), {}, {}, F4(Box(53)), QStringLiteral("53"));
  }
}

} // namespace

// The hot water source decides which loss rows appear, and the calculation kind decides how much
// of the heat recovery and solar detail is shown. Everything is laid out as one block, so whether
// it fits is known only at the end.
bool PrintWaterHeatingRequirements99() {
  TPrintState &s = PrintState();
  TSAP_V99_Dwelling &d = Dwelling();
  const TSAP_Data &data = Data();
  const TSAP_V9x_Data &v9x = V9x();
  const int kind = Kind();
  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  ContinuedTitle();
  PrintSectionHeading(QStringLiteral("4. Water heating energy requirements"));
  // Steps back a line after the heading, so that the unit header does not take a line of its own.
  AdvancePrintLine(-1);
  Header({}, {}, QStringLiteral("kWh/year"));
  Line(QStringLiteral("Assumed occupancy, N"), {}, {}, F2(Box(42)), QStringLiteral("42"));
  Line(QStringLiteral("Annual average hot water usage in litres per day Vd,average"), {}, {},
       F2(Box(43)), QStringLiteral("43"));
  PrintMonthHeaderRow(false, false);
  MonthLine(QStringLiteral("Hot water usage in litres per day for each month"), d.Box44.Items,
            QStringLiteral("44"));
  MonthLine(QStringLiteral("Energy content of hot water used"), d.Box45.Items);
  // The yearly figure is summed from the same twelve months as the row above, so the two agree
  // apart from rounding. The number 45 stands on the total and not on the monthly row.
  Line(QStringLiteral("Energy content (annual)"), {}, {}, F2(Sum(d.Box45.Items)),
       QStringLiteral("45"));
  const HotWaterSources source = v9x.HotWaterSource;
  // A point-of-use heater has no distribution pipework or store to describe, so one line of text
  // replaces those rows. The storage and primary loss rows further down are printed for every
  // source.
  if (source == id_HotWaterInstantAtPointOfUse) {
    Line(Entry(132));
  } else {
    MonthLine(QStringLiteral("Distribution loss"), d.Box46.Items, QStringLiteral("46"));
    // The combi is tested before the check for a missing cylinder, so a combi always shows its
    // store figures.
    if (source == id_HotWaterCombiBoiler) {
      if (!d.SeparateDHWTestsStr.isEmpty())
        Line(d.SeparateDHWTestsStr);
      CylinderLoss();
      Line(QStringLiteral("Energy lost from store (kWh/day)"), {}, {}, F2(Box(55)),
           QStringLiteral("55"));
    } else if (IsWithoutHotWaterCylinder(source, data.CombiBoilerType(),
                                         d.getAB(AB_NoSeparateCylinder) ? 1 : 0,
                                         d.GetFGHRSystem()->HeatStoreTotalVolume,
                                         data.TankVolumeRealToUseInCalculation)) {
      // Under a community scheme the volume used is shown as well, read from box 47 and numbered
      // 50.
      if (v9x.PrimeHeatingGroup == id_zCommunityHeatingscheme)
        Line(Entry(137), {}, {}, F4(Box(47)), QStringLiteral("50"));
      Line(Entry(134));
      if (source == id_HotWaterFromMicroCHPOrDBHeatPump) {
        // Seasonal totals of the SAP 2005 method: this engine works month by month and gives
        // none, so they are not shown as 0.
        Line(QStringLiteral("Total (winter, 238 days)"), {}, {}, QStringLiteral("n/a"));
        Line(QStringLiteral("Total (summer, 127 days)"), {}, {}, QStringLiteral("n/a"));
      }
    } else {
      CylinderLoss();
      Line(QStringLiteral("Energy lost from hot water cylinder (kWh/day)"), {}, {}, F2(Box(55)),
           QStringLiteral("55"));
    }
  }
  MonthLine(QStringLiteral("Total storage loss"), d.Box56.Items, QStringLiteral("56"));
  MonthLine(QStringLiteral("Net storage loss"), d.Box57.Items, QStringLiteral("57"));
  if (data.SummerImmersionHeater) {
    // The seasons of the engine's monthly loss: the summer immersion's months are June to
    // September.
    double winter = 0, summer = 0;
    // The conditional yields the variable itself, so one statement adds to either total. With a
    // loss of 10 in every month, winter gets 80 from eight months and summer 40 from four. Box59
    // is indexed from 1 here.
    for (int m = 1; m <= 12; ++m)
      (m >= 6 && m <= 9 ? summer : winter) += d.Box59[m];
    Line(QStringLiteral("Primary circuit loss (winter)"), {}, {}, F2(winter));
    Line(QStringLiteral("Primary circuit loss (summer)"), {}, {}, F2(summer));
  } else if (SAPVersion() < 992) {
    Line(QStringLiteral("Primary circuit loss (annual)"), {}, {}, F2(Box(58)),
         QStringLiteral("58"));
  }
  // The twelve factors are a fixed table shown for information. The losses in the next row are the
  // engine's own and are not multiplied by them here.
  if (d.UseTableH5)
    MonthLine(QStringLiteral("Primary loss factor"), PrimaryLossFactors);
  MonthLine(QStringLiteral("Primary loss"), d.Box59.Items, QStringLiteral("59"));
  if (source == id_HotWaterCombiBoiler)
    MonthLine(QStringLiteral("Combi loss calculated for each month"), d.Box61.Items,
              QStringLiteral("61"));
  MonthLine(QStringLiteral("Total heat required for water heating calculated for each month"),
            d.Box62.Items, QStringLiteral("62"));
  // A heat demand run prints a note that heat recovery and solar are omitted, and still prints
  // their rows. A fabric efficiency run drops the G10 row and the H lines altogether.
  const bool heatDemand = kind == HeatDemand_V98_SAPTypes;
  const bool fabric = kind == zFabricEnergyEfficiency_V98SAPTypes;
  if (d.getAB(AB_WWHRSPresent)) {
    if (heatDemand)
      Line(QStringLiteral("Waste water heat recovery omitted for heat demand calculation"));
    if (!fabric)
      MonthLine(QStringLiteral("Waste water heat recovery"), d.BoxG10.Items, QStringLiteral("G10"));
  }
  if (data.SolarPannelArea > 0) {
    if (heatDemand)
      Line(QStringLiteral("Solar water heating omitted for heat demand calculation"));
    if (!fabric) {
      // The H rows are printed in pieces so that the extra lines of version 992 and later can
      // stand straight after H3 and H7, although their values are kept at the end of the array.
      for (int n = 1; n <= 3; ++n)
        SolarLine(QString::fromUtf8(SolarLabels[n]), n, Format("H%d", n));
      if (SAPVersion() >= 992) {
        SolarLine(QStringLiteral("Collector 2nd order heat loss coefficient"), 18,
                  QStringLiteral("H3a"));
        SolarLine(QStringLiteral("Collector effective heat loss coefficient"), 19,
                  QStringLiteral("H3b"));
      }
      for (int n = 4; n <= 11; ++n) {
        SolarLine(QString::fromUtf8(SolarLabels[n]), n, Format("H%d", n));
        if (n == 7 && SAPVersion() > 991)
          SolarLine(QStringLiteral("Adjustment factor for showers"), 20, QStringLiteral("H7a"));
      }
      // H12 is left out, and H13 is written by hand because its table entry is blank.
      SolarLine(QStringLiteral("Effective solar volume"), 13, QStringLiteral("H13"));
      for (int n = 14; n <= 17; ++n)
        SolarLine(QString::fromUtf8(SolarLabels[n]), n, Format("H%d", n));
      Line(QStringLiteral("Solar DHW input"));
    }
    // Outside the test for a fabric run, so the monthly solar input appears for every kind of
    // calculation once there is a panel area.
    PrintMonthlyRow(d.Box63.Items, QStringLiteral("63"), 1, 12);
  }
  if (d.getAB(AB_FGHRSFitted)) {
    // The number column takes the system's equation text here instead of a box number.
    MonthLine(QStringLiteral("Flue gas heat recovery"), d.BoxG6.Items, d.FGHRSEquStr);
    // The G rows describe the photovoltaic module, so they appear only with the module flag at 1.
    // The monthly row after them is printed for any fitted system.
    if (d.GetFGHRSystem()->PhotovoltaicModule == 1)
      for (int n = 1; n <= 13; ++n)
        Line(QStringLiteral("   ") + QString::fromUtf8(FGHRSLabels[n]), {},
             F4(d.GBoxes[std::size_t(n - 1)]), {}, Format("G%d", n));
    MonthLine(QStringLiteral("Solar input FGHRS"), d.Box63FGHRS.Items, QStringLiteral("63"));
  }
  // Where an immersion takes over in summer, the output is shown once for the boiler and once for
  // the immersion, each with its own total and both numbered 64. A micro-CHP or database heat pump
  // has a flag of its own for this.
  if (data.SummerImmersionHeater ||
      (source == id_HotWaterFromMicroCHPOrDBHeatPump && data.MicroCHPHasSummerImmersion)) {
    MonthLine(QStringLiteral("Output from water heater (boiler) for each month, kWh/month"),
              d.Box64.Items, QStringLiteral("64"));
    Total(F2(Sum(d.Box64.Items)), QStringLiteral("64"));
    MonthLine(QStringLiteral("Output from water heater (immersion) for each month, kWh/month"),
              d.Box64SummerImmersion.Items, QStringLiteral("64"));
    Total(F2(Sum(d.Box64SummerImmersion.Items)), QStringLiteral("64"));
  } else {
    MonthLine(QStringLiteral("Output from water heater for each month, kWh/month"), d.Box64.Items,
              QStringLiteral("64"));
    Total(F2(Sum(d.Box64.Items)), QStringLiteral("64"));
  }
  // The demand is a whole number. lround rounds halves away from zero, so 1234.5 prints as 1235.
  if (heatDemand)
    PrintSAPWorksheetLine(QStringLiteral("Water heating demand"), {}, {}, {},
                          Format("%d", int(std::lround(Sum(d.Box64.Items)))), true,
                          QStringLiteral("64"));
  MonthLine(QStringLiteral("Heat gains from water heating, kWh/month"), d.Box65.Items,
            QStringLiteral("65"));
  AdvancePrintLine(1);
  return FitsOrFirst();
}

// The rows 66 to 72 lead up to the total in 73, which is read from its own box and not added up
// here. Row 71 holds losses, so its values are negative and lower the total.
bool PrintInternalGains99() {
  TPrintState &s = PrintState();
  TSAP_V99_Dwelling &d = Dwelling();
  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  ContinuedTitle();
  PrintSectionHeading(QStringLiteral("5. Internal gains"));
  PrintMonthHeaderRow(false, false);
  MonthLine(QStringLiteral("Metabolic gains, Watts"), d.Box66.Items, QStringLiteral("66"));
  MonthLine(QStringLiteral("Lighting gains"), d.Box67.Items, QStringLiteral("67"));
  MonthLine(QStringLiteral("Appliances gains"), d.Box68.Items, QStringLiteral("68"));
  MonthLine(QStringLiteral("Cooking gains"), d.Box69.Items, QStringLiteral("69"));
  MonthLine(QStringLiteral("Pumps and fans gains"), d.Box70.Items, QStringLiteral("70"));
  MonthLine(QStringLiteral("Losses e.g. evaporation (negative values)"), d.Box71.Items,
            QStringLiteral("71"));
  MonthLine(QStringLiteral("Water heating gains"), d.Box72.Items, QStringLiteral("72"));
  MonthLine(QStringLiteral("Total internal gains"), d.Box73.Items, QStringLiteral("73"));
  AdvancePrintLine(1);
  return FitsOrFirst();
}

namespace {

// A block of a continued section that is laid out on one page only: a row of the list, whose
// key is recorded in the counting pass and looked up exactly in a page pass.
bool BlockOnThisPage(TContinuedRows &Rows, const QString &Key, bool Room) {
  const TPrintState &s = PrintState();
  // In selector mode every block is shown, whatever the lists hold.
  if (s.SelectorMode)
    return true;
  // A block that is not wanted on this page is passed over, even if there is room for it.
  if (!Rows.Wanted(Key))
    return false;
  // In a page pass the recorded key is enough, because the room was judged while counting. The
  // counting pass also asks for room, and for no row before it to have overflowed, since a block
  // must not overtake the rows it follows.
  return !s.CountingOnly || (Room && !Rows.Overflowed());
}

// A heading that opens the rest of a block on every page it continues on: in the counting pass
// recorded for the page it was laid out on.
bool HeadingOnThisPage(QStringList &List, const QString &Key, bool Room) {
  const TPrintState &s = PrintState();
  if (s.SelectorMode)
    return true;
  // The page pass never tests the room again, so a small difference in layout cannot make a
  // heading appear or vanish.
  if (!s.CountingOnly)
    return List.contains(Key);
  // The key is stored only if the heading is really laid out, so calling this in a counting pass
  // changes the list.
  if (Room)
    List.append(Key);
  return Room;
}

} // namespace

// Lays out the opening rows, the gains summary and the lighting blocks in that order, going on to
// further pages as needed. Section list 2 tracks the openings and the summary, list 3 the
// lighting. A result of false while counting means that something is still to be placed, so
// another page is needed.
bool PrintSolarGains99(int Page) {
  TPrintState &s = PrintState();
  TSAP_V99_Dwelling &d = Dwelling();
  const TSAP_Data &data = Data();
  const int state = s.WorksheetState;
  // Pairs with RestorePrintPosition near the end. The columns are moved between the two calls, so
  // a return added in between would skip the restore.
  SavePrintPosition();
  SAPColumn(1) += 2.0;
  SAPColumn(2) += 0.5;
  SAPColumn(3) += 0.5;
  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  const bool der = d.V98SAPType == ActualDER_V98SAPTypes;
  const TOpeningOwner owner = d.OpeningOwner();
  const int version = SAPVersion();
  TContinuedRows rows(s.SectionStateList(2), Page);
  bool headed = false;
  bool titled = false;
  // The title is printed on first use, because a continued page may begin with an opening, the
  // summary or the lighting. The flag keeps it to once a page.
  const auto title = [&titled] {
    if (!titled)
      ContinuedTitle();
    titled = true;
  };
  ForEachOpening99(
      [&](const TElement &host, const TGlassElementV98 &g, int kind, int type, int e, int o) {
        // The key combines the page, the indexes of the opening and the worksheet state. The page
        // pass must build it from the same parts, or the recorded row would not be found.
        const QString key = OpeningRowKey99(rows.Page(), kind, type, e, o, state);
        if (!rows.Wanted(key))
          return;
        // Printed with the first opening that belongs on this page, so a page holding only the
        // summary or lighting does not get an empty table head.
        if (!headed) {
          title();
          PrintSectionHeading(QStringLiteral("6. Solar gains (calculation for January)"));
          PrintWorksheetValueLine({}, QStringLiteral("Area & Flux"), QStringLiteral("g & FF"),
                                  QStringLiteral("Shading"), QStringLiteral("Gains"), {}, false,
                                  true, {});
          headed = true;
        }
        // A BFRC value applies to the whole window, so the 0.9 and the frame factor are not shown:
        // the row has the bare area and flux, and dashes in place of the frame factor.
        const bool bfrc = g.getSourceOfGlassUvalue() == id_BFRC_SourceOfGlassUvalue;
        // The 1 is January, the month named in the heading; the gains below are asked for the same
        // month.
        const double flux =
            g.getFluxV99(id_HeatingFluxSeason, 1, d.LocationInCountry, d.GetBuildingFaces(),
                         version, d.V98SAPType, d.ATable171PostcodeRegion2012, owner);
        QString areaFlux = Format("%0.3f %0.2f", g.getGlassArea(), flux);
        if (!bfrc)
          areaFlux = QStringLiteral("0.9 x ") + areaFlux;
        const QString g0 = F2(g.getTransmittanceFactors(id_SolarTransmittanceType));
        const QString gff =
            bfrc ? Format("%s   --", g0)
                 : Format("%s x %0.2f", g0,
                          g.getFrameFactor(id_SolarTransmittanceType, host.CurtainWall,
                                           d.V98SAPType, version == 990));
        const double access = g.getGlassSolarAccessFactorV98(id_SolarAccessFactorTypes, d.SAP_981,
                                                             der, d.V98SAPType, owner);
        // The gain comes from the glass element itself and not from the rounded factors printed
        // beside it, so multiplying those by hand can differ slightly.
        const double gains = g.GetMonthTotalGainsV99(
            host.CurtainWall, der, d.V98SAPType, 1, d.LocationInCountry, id_HeatingFluxSeason,
            d.GetBuildingFaces(), version, d.ATable171PostcodeRegion2012, id_SolarAccessFactorTypes,
            owner);
        PrintWorksheetValueLine(
            g.getGlassElementTypeName() + g.getzGlassElementName(true, true, owner), areaFlux, gff,
            Format("%0.2f ", access), F4(gains), {}, true, false, {});
        Description(g.Description);
        // Reported after the row and its description are laid out, so the whole entry has been
        // printed by then.
        rows.Placed(key);
      },
      false);
  // Asks for seven free lines, so that a block does not start at the foot of a page. With lines of
  // 0.2 inches and the page bottom at 11.0, PrintY may be at most 9.6. It is worked out afresh at
  // each call.
  const auto room = [&s] { return s.PrintY <= s.PageBottomInches - 7 * s.LineHeight; };
  bool complete = true;
  // The gains summary and the lighting blocks follow the last opening row; where too little
  // room is left they go to the next page, which passes over the rows placed already.
  const QString summaryKey = SAPRowKey(rows.Page(), QStringLiteral("g"), {state});
  if (BlockOnThisPage(rows, summaryKey, room())) {
    title();
    Line(QStringLiteral("Total solar gains, January"), {}, {}, F2(d.Box83[1]),
         QStringLiteral("83-1"));
    AdvancePrintLine(0.5);
    MonthLine(QStringLiteral("Solar gains"), d.Box83.Items, QStringLiteral("83"));
    MonthLine(QStringLiteral("Total gains"), d.Box84.Items, QStringLiteral("84"));
    AdvancePrintLine(0.5);
    rows.Placed(summaryKey);
  } else if (s.CountingOnly && rows.Wanted(summaryKey)) {
    // Also holds back the lighting on this page, which tests complete before it starts.
    complete = false;
  }
  QStringList &lighting = s.SectionStateList(3);
  TContinuedRows lights(lighting, Page);
  // The page number only completes the key, since the lookup that follows accepts the summary on
  // any page.
  const QString summaryPlaced = SAPRowKey(1, QStringLiteral("g"), {state});
  // The lighting may start only once the summary has been placed, on this page or an earlier one.
  const bool afterSummary =
      s.SelectorMode || ListContainsRowKeyAnyPage(s.SectionStateList(2), summaryPlaced);
  const QString headingKey = SAPRowKey(lights.Page(), QStringLiteral("h"), {state});
  const QString lightSummaryKey = SAPRowKey(lights.Page(), QStringLiteral("l"), {state});
  // While counting, the lighting is finished once its closing block is placed. In a page pass the
  // recorded heading decides instead.
  const bool lightingLeft = !s.CountingOnly || lights.Wanted(lightSummaryKey);
  // HeadingOnThisPage must stay last: it records its key while counting, and the tests before it
  // stop that from happening for a page where the lighting does not appear.
  if (afterSummary && complete && lightingLeft && HeadingOnThisPage(lighting, headingKey, room())) {
    title();
    PrintSectionHeading(QStringLiteral("Lighting calculations"));
    PrintWorksheetValueLine({}, QStringLiteral("Area"), QStringLiteral("g"),
                            QStringLiteral("FF x Shading"), {}, {}, false, true, {});
    // Goes through the openings a second time with keys in the lighting list, so a break here is
    // independent of the one in the solar rows.
    ForEachOpening99(
        [&](const TElement &host, const TGlassElementV98 &g, int kind, int type, int e, int o) {
          const QString key = OpeningRowKey99(lights.Page(), kind, type, e, o, state);
          if (!lights.Wanted(key))
            return;
          const double frame = g.getFrameFactor(id_LightTransmittanceType, host.CurtainWall,
                                                d.V98SAPType, version == 990);
          const double access = g.getGlassSolarAccessFactorV98(id_LightAccessFactorTypes, d.SAP_981,
                                                               d.V98SAPType == Ratings_V98SAPTypes,
                                                               d.V98SAPType, owner);
          const double t = g.getTransmittanceFactors(id_LightTransmittanceType);
          // The last column is the product of the factors shown: 2.00 x 0.70 x 0.9 x 0.80 x 0.83
          // gives 0.84. It is worked from the unrounded values.
          PrintWorksheetValueLine(
              g.getzGlassElementName(false, true, owner), Format("0.9 x %0.2f ", g.getGlassArea()),
              Format("%0.2f ", t), Format("%0.2f x %0.2f", frame, access),
              F2(g.getGlassArea() * frame * 0.9 * t * access), {}, true, false, {});
          Description(g.Description);
          lights.Placed(key);
        },
        true);
    if (BlockOnThisPage(lights, lightSummaryKey, room())) {
      // Only the quotient is stored, so the first figure is worked back from it: 100.00 m² with a
      // GL of 0.080 prints as 8.00 / 100.00 = 0.080.
      Line(Format("GL = %0.2f / %0.2f = %0.3f", data.TotalFloorArea() * data.Gl,
                  data.TotalFloorArea(), data.Gl));
      Line(Format("C1 = %0.3f", data.C1));
      Line(Format("C2 = %0.3f", data.C2));
      // This is the lighting energy that form a of the fuel costs prices in box 250; here it is
      // shown without decimals.
      Line(Format("El = %0.0f", data.El));
      AdvancePrintLine(1);
      lights.Placed(lightSummaryKey);
    }
  }
  // The closing lighting block is the last thing placed, so while it is still wanted the section
  // is unfinished, whether the heading, an opening or the block itself lacked room.
  if (s.CountingOnly && !s.SelectorMode && (!complete || lights.Wanted(lightSummaryKey)))
    complete = false;
  RestorePrintPosition();
  if (!complete) {
    // Set after the restore, which could otherwise overwrite it. It marks the page as full, so
    // nothing else is put under an unfinished section.
    s.PrintY = s.PageBottomInches;
    return false;
  }
  return FitTest();
}

// Goes from the living area to the rest of the dwelling and then to the whole. The rest of the
// dwelling has either one set of rows or one for each main system, depending on how the two
// systems share the house.
bool PrintMeanInternalTemperature99() {
  TPrintState &s = PrintState();
  TSAP_V99_Dwelling &d = Dwelling();
  const TSAP_Data &data = Data();
  const TSAP_V9x_Data &v9x = V9x();
  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  ContinuedTitle();
  PrintSectionHeading(QStringLiteral("7. Mean internal temperature"));
  Line(QStringLiteral("Temperature during heating periods in the living area, Th1 (°C)"), {}, {},
       F2(Box(85)), QStringLiteral("85"));
  Line(QStringLiteral("Heating system responsiveness"), {}, {},
       F2(v9x.GlobalPrimeHeatingSystem.Responsiveness));
  PrintMonthHeaderRow(false, false);
  MonthLine(QStringLiteral("tau"), d.tau.Items);
  MonthLine(QStringLiteral("alpha"), d.alpha.Items);
  MonthLine(QStringLiteral("Utilisation factor for gains for living area"), d.Box86.Items,
            QStringLiteral("86"));
  // The weekday and weekend rows exist for micro-CHP and heat pumps taken from the database. A
  // fabric efficiency run leaves them out even for those.
  const bool database =
      v9x.isMicroCHPOrHeatPumpFromDatabase() && d.V98SAPType != zFabricEnergyEfficiency_V98SAPTypes;
  if (database) {
    MonthLine(QStringLiteral("Tweekday"), d.TweekdayLivingArea.Items);
    MonthLine(QStringLiteral("Tweekend"), d.TweekendLivingArea.Items);
    MonthLine(QStringLiteral("24 instead of 16"), d.MicroCHP24InsteadOf16.Items);
    MonthLine(QStringLiteral("24 instead of 9"), d.MicroCHP24InsteadOf9.Items);
    MonthLine(QStringLiteral("16 instead of 9"), d.MicroCHP16InsteadOf9.Items);
  }
  MonthLine(QStringLiteral("Mean internal temperature in living area T1"), d.Box87.Items,
            QStringLiteral("87"));
  // One set of rows is enough without a second main system, when both systems heat the whole
  // house, or when the second heats most of it. Only the remaining case, two systems heating
  // different parts, needs the rows with a and b numbers.
  if (!d.getAB(AB_SecondMainHeatingSystem) || d.getAB(AB_BothMainSystemsHeatWholeHouse) ||
      d.SecondMainHeatingSystemHeatsMostOfHouse) {
    MonthLine(QStringLiteral("Temperature during heating periods in rest of dwelling Th2"),
              d.Box88.Items, QStringLiteral("88"));
    MonthLine(QStringLiteral("Utilisation factor for gains for rest of dwelling"), d.Box89.Items,
              QStringLiteral("89"));
    if (database) {
      MonthLine(QStringLiteral("Tweekday"), d.TweekdayRestOfHouse.Items);
      MonthLine(QStringLiteral("Tweekend"), d.TweekendRestOfHouse.Items);
    }
  } else {
    MonthLine(QStringLiteral("Temperature during heating periods in rest of dwelling Th2 System 1"),
              d.Box88.Items, QStringLiteral("88a"));
    MonthLine(QStringLiteral("Utilisation factor for gains for rest of dwelling System 1"),
              d.Box89.Items, QStringLiteral("89a"));
    if (database) {
      MonthLine(QStringLiteral("Tweekday"), d.TweekdayRestOfHouseSystem1.Items);
      MonthLine(QStringLiteral("Tweekend"), d.TweekendRestOfHouseSystem1.Items);
    }
    MonthLine(QStringLiteral("Mean internal temperature in the rest of dwelling T2 System 1"),
              d.Box90System1.Items, QStringLiteral("90a"));
    MonthLine(QStringLiteral("Temperature during heating periods in rest of dwelling Th2 System 2"),
              d.Box88System2.Items, QStringLiteral("88b"));
    MonthLine(QStringLiteral("Utilisation factor for gains for rest of dwelling System 2"),
              d.Box89System2.Items, QStringLiteral("89b"));
    MonthLine(QStringLiteral("Mean internal temperature in the rest of dwelling T2 System 2"),
              d.Box90System2.Items, QStringLiteral("90b"));
    if (database) {
      MonthLine(QStringLiteral("Tweekday"), d.TweekdayRestOfHouseSystem2.Items);
      MonthLine(QStringLiteral("Tweekend"), d.TweekendRestOfHouseSystem2.Items);
    }
  }
  // Printed in both cases. With two systems it follows the separate temperatures 90a and 90b as
  // the single figure for the rest of the dwelling.
  MonthLine(QStringLiteral("Mean internal temperature in the rest of dwelling T2"), d.Box90.Items,
            QStringLiteral("90"));
  // The label shows the areas behind the fraction: 20.00 / 80.00 stands beside 0.25. The figure
  // itself is read from box 91.
  Line(Format("Living area fraction (%0.2f / %0.2f)", data.LivingArea, data.TotalFloorArea()), {},
       {}, F2(Box(91)), QStringLiteral("91"));
  MonthLine(QStringLiteral("Mean internal temperature (for the whole dwelling)"), d.Box92.Items,
            QStringLiteral("92"));
  MonthLine(QStringLiteral("Apply adjustment to the mean internal temperature, where appropriate"),
            d.Box93.Items, QStringLiteral("93"));
  AdvancePrintLine(1);
  return FitsOrFirst();
}

bool PrintSpaceHeatingRequirement99() {
  TPrintState &s = PrintState();
  TSAP_V99_Dwelling &d = Dwelling();
  const TSAP_Data &data = Data();
  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  ContinuedTitle();
  PrintSectionHeading(QStringLiteral("8. Space heating requirement"));
  PrintMonthHeaderRow(false, false);
  MonthLine(QStringLiteral("Utilisation factor for gains"), d.Box94.Items, QStringLiteral("94"));
  MonthLine(QStringLiteral("Useful gains"), d.Box95.Items, QStringLiteral("95"));
  MonthLine(QStringLiteral("Monthly average external temperature"), d.Box96.Items,
            QStringLiteral("96"));
  MonthLine(QStringLiteral("Heat loss rate for mean internal temperature"), d.Box97.Items,
            QStringLiteral("97"));
  // A value of -1 or less means that there is no range cooker adjustment, and the three rows are
  // left out.
  if (data.RangeCookerAdj > -1) {
    // Box 98 already includes the adjustment, so the requirement before it is worked back: 9000
    // with a factor of 0.9 gives 10000.00. The monthly row below likewise holds the values before
    // the adjustment.
    Line(QStringLiteral("Space heating requirement"), {}, {},
         F2(Over(Box(98), data.RangeCookerAdj)));
    Line(Format("1.0 - Ecase/Emax for range cooker boiler (%0.4fkW / %0.4fkW)",
                data.RangeCookerEmissionFactor, data.RangeCookerHeatTransferToWater),
         {}, {}, F4(data.RangeCookerAdj));
    MonthLine(QStringLiteral("Space heating requirement for each month, kWh/month"),
              d.Box98PreRangeCookerAdj.Items, {}, 10, 5);
  }
  // Only version 992 has this row; the test is for equality, so a later version would not show it.
  if (SAPVersion() == 992)
    MonthLine(QStringLiteral("Fraction of month for heating"), d.Box97a.Items, {}, 10, 5);
  // The limits 10 and 5 run over the turn of the year, from October to May, as the yearly total
  // below says.
  MonthLine(QStringLiteral("Space heating requirement for each month, kWh/month"), d.Box98.Items,
            {}, 10, 5);
  Line(QStringLiteral("Total space heating requirement per year (kWh/year) (October to May)"), {},
       {}, F2(Box(98)), QStringLiteral("98"));
  Line(QStringLiteral("Space heating requirement per m² (kWh/m²/year)"), {}, {}, F2(Box(99)),
       QStringLiteral("99"));
  if (d.V98SAPType == HeatDemand_V98_SAPTypes) {
    AdvancePrintLine(1);
    PrintSAPWorksheetLine(QStringLiteral("Space heating demand"), {}, {}, {},
                          Format("%d", d.SpaceHeatingDemand), true, QStringLiteral("98"));
    // The boiler and immersion outputs are added before rounding: 1500.3 and 200.4 give 1701,
    // where rounding each first would give 1700.
    PrintSAPWorksheetLine(
        QStringLiteral("Water heating demand"), {}, {}, {},
        Format("%d", int(std::lround(Sum(d.Box64.Items) + Sum(d.Box64SummerImmersion.Items)))),
        true, QStringLiteral("64"));
  }
  AdvancePrintLine(1);
  return FitsOrFirst();
}

bool PrintSpaceCoolingRequirement99() {
  TPrintState &s = PrintState();
  TSAP_V99_Dwelling &d = Dwelling();
  const TSAP_Data &data = Data();
  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  ContinuedTitle();
  const int kind = Kind();
  // Both fabric efficiency kinds count cooling whether or not it is installed, so they always get
  // the full section. Any other kind needs fixed air conditioning, and otherwise prints just the
  // heading.
  if (kind != zFabricEnergyEfficiency_V98SAPTypes && kind != zTER_FEE_V98_SAPTypes &&
      !data.DwellingHasFixedAirConditioning) {
    PrintSectionHeading(QStringLiteral("8c. Space cooling requirement - not applicable"));
    return FitsOrFirst();
  }
  PrintSectionHeading(QStringLiteral("8c. Space cooling requirement"));
  PrintMonthHeaderRow(false, false);
  // The limits 6 and 8 keep the row to June to August, the cooling months named in the yearly line
  // further down.
  MonthLine(QStringLiteral("External temperaturers"), d.ExternalSummerTemperatures.Items, {}, 6, 8);
  MonthLine(QStringLiteral("Heat loss rate W"), d.Box100.Items, QStringLiteral("100"), 6, 8);
  MonthLine(QStringLiteral("Utilisation factor for loss"), d.Box101.Items, QStringLiteral("101"), 6,
            8);
  MonthLine(QStringLiteral("Useful loss W"), d.Box102.Items, QStringLiteral("102"), 6, 8);
  MonthLine(QStringLiteral("Internal gains W"), d.Box73Cool.Items);
  MonthLine(QStringLiteral("Solar gains W"), d.Box83Cool.Items);
  MonthLine(QStringLiteral("Gains W"), d.Box103.Items, QStringLiteral("103"), 6, 8);
  if (SAPVersion() == 992)
    MonthLine(QStringLiteral("Fraction of month for cooling"), d.Box97aCool.Items,
              QStringLiteral("103a"));
  // The box number is the one used for space heating in section 8, but the values come from the
  // separate cooling calculation.
  MonthLine(QStringLiteral("Space heating kWh"), d.Box98Cool.Items, QStringLiteral("98"), 6, 8);
  MonthLine(QStringLiteral("Space cooling kWh"), d.Box104.Items, QStringLiteral("104"), 6, 8);
  Line(QStringLiteral("Total"), {}, {}, F2(Box(104)), QStringLiteral("104"));
  Line(QStringLiteral("Cooled fraction"), {}, {}, F2(Box(105)), QStringLiteral("105"));
  MonthLine(QStringLiteral("Intermittency factor"), d.Box106.Items, QStringLiteral("106"), 6, 8);
  MonthLine(QStringLiteral("Space cooling requirement for month"), d.Box107.Items, {}, 6, 8);
  Line(QStringLiteral("Space cooling (June to August)"), {}, {}, F2(Box(107)),
       QStringLiteral("107"));
  Line(QStringLiteral("Space cooling requirement per m² (kWh/m²/year)"), {}, {}, F2(Box(108)),
       QStringLiteral("108"));
  AdvancePrintLine(1);
  return FitsOrFirst();
}

// Adds up the yearly heating and cooling needs per m², boxes 99 and 108, as the single figure in
// box 109. The sum itself is read and not formed here.
bool PrintFabricEnergyEfficiency99() {
  TPrintState &s = PrintState();
  TSAP_V99_Dwelling &d = Dwelling();
  SetPrintFont(PrintFont());
  s.TextAlign = TTextAlign::Left;
  ContinuedTitle();
  const int kind = Kind();
  // For any other kind there is no 8f section. The function has printed no heading of its own by
  // then and still answers the page test.
  if (kind != zFabricEnergyEfficiency_V98SAPTypes && kind != zTER_FEE_V98_SAPTypes)
    return FitsOrFirst();
  (void)d;
  PrintSectionHeading(QStringLiteral("8f. Fabric Energy Efficiency"));
  Header({}, {}, QStringLiteral("kWh/year"));
  Line(QStringLiteral("Energy for space heating"), {}, {}, F2(Box(99)), QStringLiteral("99"));
  Line(QStringLiteral("Energy for space cooling"), {}, {}, F2(Box(108)), QStringLiteral("108"));
  Line(QStringLiteral("Total"), {}, {}, F2(Box(109)), QStringLiteral("109"));
  const TSap2009PrintResults &results = Results();
  // The target result comes as finished text from a routine that may not be set, in which case the
  // row stays blank. The line below explains the figure: 47.2000 x 1.15 is 54.28, rounded to 54.3.
  if (kind == zTER_FEE_V98_SAPTypes) {
    PrintSAPWorksheetLine(QStringLiteral("Target Fabric Energy Efficiency"), {}, {}, {},
                          results.TargetFEEAsStr ? results.TargetFEEAsStr(MainDwelling())
                                                 : QString(),
                          true, QStringLiteral("109"));
    Line(Format("= %0.4f x 1.15, rounded to 1 d.p.", Box(109)));
  } else {
    // The dwelling's own result has no 1.15 allowance, so no explanation line follows it. An unset
    // routine again leaves the figure blank.
    PrintSAPWorksheetLine(QStringLiteral("Dwelling Fabric Energy Efficiency"), {}, {}, {},
                          results.FEEAsStr ? results.FEEAsStr(MainDwelling()) : QString(), true,
                          QStringLiteral("109"));
  }
  AdvancePrintLine(1);
  return FitsOrFirst();
}
