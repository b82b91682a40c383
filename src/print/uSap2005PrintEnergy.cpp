// Sections 7 to 13 of each SAP 2005 worksheet: temperatures, degree-days, energy requirements,
// fuel costs, SAP rating, carbon dioxide emissions with the DER or TER, and primary energy.

#include "OlderFuelPrices.h"
#include "OlderFuelTable.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uPrinting.h"
#include "uSAPPageParts.h"
#include "uSap2005Print.h"

using namespace sap2005print;

namespace {

// Three decimals is the form used for prices, factors and loss factors, and for the energy column
// of the cost lines. The value is rounded for print only, so a reader who multiplies the printed
// columns can get a slightly different product from the printed result.
QString F3(double v) {
  return Format("%0.3f", v);
}

QString F4(double v) {
  return Format("%0.4f", v);
}

// The value must already be a percentage, because nothing is scaled here. Callers that hold a
// fraction multiply by 100 first, so a WaterHeatingEff of 0.785 is passed as 78.5 and prints as
// 78.50%. The doubled percent sign in the format yields one literal sign.
QString Pct(double v) {
  return Format("%0.2f%%", v);
}

// Either kind of immersion heater in the tank counts. The community cost lines and both CHP tables
// use this test to choose between immersion and boiler rows for the hot water.
bool Immersion(const TSAP_Data &data) {
  return data.TankHeater == id_SingleElecImmersion || data.TankHeater == id_DualElecImmersion;
}

// Both conditions are needed: a dwelling without the SAP_981 flag gets no wind rows even when a
// turbine count is stored. The flag is tested first, so V9x is not consulted when it is false.
bool HasWind(const TSAP_V98_Dwelling &d) {
  return d.SAP_981 && V9x(d).WindTurbines_NumberOfTurbines > 0;
}

QString SavedFuel(const TSAP_V98_Dwelling &d) {
  return GetV98FuelName(d.AltTechFuelTypeSaved);
}

QString UsedFuel(const TSAP_V98_Dwelling &d) {
  return GetV98FuelName(d.AltTechFuelTypeUsed);
}

QString ChpText(const TSAP_Data &data) {
  return GetGeothermalOrCHPText(data.Geothermal);
}

// Gives a label suffix, not a value. It is non-empty exactly when part of the combi loss is
// supplied electrically, which is when Box[87] holds that electricity together with the pumps and
// fans.
QString KeepHot(const TSAP_Data &data) {
  return data.ElectPartOfCombiLoss > 0 ? QStringLiteral("/keep-hot") : QString();
}

// A fuel-cost line: energy "%0.3f", price "%0.3f", cost "%0.2f".
void CostLine(const QString &Label, double Energy, double Price, double Cost, const QString &Box) {
  // The three numbers are printed as given and are not checked against each other. Price is in
  // pence and Cost in pounds, so a caller deriving the price from the cost must multiply by 100:
  // £45 for 1500 kWh is 45 / 1500 * 100 = 3.000 p/kWh.
  Line(Label, F3(Energy), F3(Price), F2(Cost), Box);
}

// The same with the label as a second text.
void CostLine2(const QString &Label, const QString &A, const QString &B, const QString &C,
               const QString &Box) {
  PrintWorksheetLine(QString(), Label, A, B, C, false, Box);
}

// The fuel is stored by name, so the name is turned into an ID and the ID into a unit price.
// SAP_981 is passed along to the price lookup, so the flag has to come from the same dwelling as
// the fuel name.
double MainFuelPrice(const TSAP_V98_Dwelling &d) {
  return GetFuelUnitPriceV98ByFuelID(GetV98FuelIDByName(V9x(d).PrimeFuelName(), false), d.SAP_981,
                                     false);
}

} // namespace

// This shows the shape the printing functions here share: StartSection comes before any output,
// then the heading and rows, and the result of EndSection is handed back to the caller. An early
// exit still has to return a result of that kind.
bool PrintMeanInternalTemperature98() {
  StartSection();
  const TSAP_Data &data = Data(WorksheetDwelling());
  PrintSectionHeading(QStringLiteral("7. Mean internal temperature"));
  Header({}, {}, QStringLiteral("ºC"));
  Line(Entry(157), {}, {}, F4(data.Box[70]), QStringLiteral("70"));
  // This label is written out because box 71 has no entry of its own in the numbered texts:
  // Entry(157) belongs to box 70 and Entry(158) already belongs to box 72.
  Line(QStringLiteral("Temperature adjustment from Table 4e, where appropriate"), {}, {},
       F4(data.Box[71]), QStringLiteral("71"));
  // Box numbers and text numbers run in step, 86 apart. For n = 74 the label is Entry(158 + 74 -
  // 72) = Entry(160), the value is Box[74] and the printed box is 74. Inserting a text into that
  // range would shift the labels against their values.
  for (int n = 72; n <= 77; ++n)
    Line(Entry(158 + n - 72), {}, {}, F4(data.Box[n]), D(n));
  return EndSection();
}

bool PrintDegreeDays98() {
  StartSection();
  const TSAP_Data &data = Data(WorksheetDwelling());
  PrintSectionHeading(QStringLiteral("8. Degree-days"));
  // The same pairing as in the temperature section, again 86 apart: box 78 takes Entry(164) and
  // box 80 takes Entry(166).
  for (int n = 78; n <= 80; ++n)
    Line(Entry(164 + n - 78), {}, {}, F2(data.Box[n]), D(n));
  return EndSection();
}

namespace {

// The index into Box and the box number printed at the right edge are separate things. They agree
// for boxes 82 to 88, but the hot water values live in Box[145] and Box[121] and are printed as
// 87a and 87b. Changing one does not change the other.
void CommunityEnergyLines(const TSAP_V98_Dwelling &d) {
  const TSAP_Data &data = Data(d);
  const TSAP_V9x_Data &v9x = V9x(d);
  auto B = [&](int n) { return F2(data.Box[n]); };
  const bool second = data.UseSecondCommunityBoiler;
  const QString chp = ChpText(data);
  Line(QStringLiteral("Overall efficiency allowing for control"), {}, Pct(data.Box[82]), {},
       QStringLiteral("82"));
  // Boxes 83, 86 and 145 belong to the second boiler when there is one, otherwise to the CHP or
  // geothermal source. Boxes 84, 87 and 121 belong to the first boiler or the boilers as a whole.
  // Only the labels depend on the flag, which is why boiler 2 is listed before boiler 1.
  Line(second ? QStringLiteral("Fraction of heat from boilers 2")
              : QStringLiteral("Fraction of heat from ") + chp,
       {}, B(83), {}, QStringLiteral("83"));
  Line(second ? QStringLiteral("Fraction of heat from boilers 1")
              : QStringLiteral("Fraction of heat from boilers"),
       {}, B(84), {}, QStringLiteral("84"));
  Line(QStringLiteral("Distribution loss factor"), {}, B(85), {}, QStringLiteral("85"));
  Line(second ? QStringLiteral("Space heating from boilers 2")
              : QStringLiteral("Space heating from ") + chp,
       {}, {}, B(86), QStringLiteral("86"));
  Line(second ? QStringLiteral("Space heating from boilers 1")
              : QStringLiteral("Space heating from boilers"),
       {}, {}, B(87), QStringLiteral("87"));
  Line(QStringLiteral("Water heating requirement"),
       F2(data.CommunityHeatingWaterHeatingRequirement));
  // The source of the hot water decides what Box[145] means. With heating at the point of use it
  // is the fuel of the local heater, so an efficiency row comes first; in the last branch it is
  // heat from the scheme. The DHW CHP case prints only Box[121], with its own distribution loss
  // factor.
  if (v9x.HotWaterSource == id_HotWaterInstantAtPointOfUse) {
    Line(QStringLiteral("Efficiency of water heater"), {},
         Format("%0.1f%%", data.WaterHeatingEff * 100));
    Line(QStringLiteral("Water heating fuel"), {}, {}, B(145));
  } else if (v9x.HotWaterSource == id_HotWaterCommunityDHWOnly && data.DHWOnlyComunityHeatIsCHPz) {
    Line(QStringLiteral("Distribution loss factor (water)"), {},
         F2(data.DHWOnlyComunityHeatDistLoss));
    Line(QStringLiteral("Water heating from community DHW CHP"), {}, {}, B(121));
  } else {
    Line(second ? QStringLiteral("Water heating from boilers 2")
                : QStringLiteral("Water heating from ") + chp,
         {}, {}, B(145), QStringLiteral("87a"));
    Line(second ? QStringLiteral("Water heating from boilers 1")
                : QStringLiteral("Water heating from boilers"),
         {}, {}, B(121), QStringLiteral("87b"));
  }
  Line(Entry(173), {}, {}, B(88), QStringLiteral("88"));
  // LowEnergyLightingFraction is a fraction, so 0.3 appears in the label as 30.00%. The
  // electricity comes from El and not from the Box array.
  Line(Format("Electricity for lighting (%0.2f%% fixed LEL)", data.LowEnergyLightingFraction * 100),
       {}, {}, F2(data.El), QStringLiteral("88a"));
  if (d.SAP_981) {
    Line(QStringLiteral("Energy saving/generation technologies"));
    // The stored wind energy is printed with its sign flipped, as in the fuel cost section. The
    // emission tables print EWind unflipped, so the sign has to be considered separately for each
    // section.
    if (HasWind(d))
      Line(QStringLiteral("Wind generation "), {}, {}, F2(-data.EWind), QStringLiteral("87i"));
  }
}

// Rows for a dwelling with its own heating. The hot water branches are tried in order and the
// first match wins, so a summer immersion heater takes precedence over micro-CHP, and that over
// community hot water. The pumps, lighting and generation rows follow whichever branch was taken.
void IndividualEnergyLines(const TSAP_V98_Dwelling &d) {
  const TSAP_Data &data = Data(d);
  const TSAP_V9x_Data &v9x = V9x(d);
  auto B = [&](int n) { return F2(data.Box[n]); };
  const bool secondary = data.SecondFraction != 0;
  // The value of box 82 is printed in either case; without a secondary system only the label
  // changes. The rows for secondary efficiency and fuel, boxes 84 and 85a, are then left out
  // altogether.
  Line(secondary ? Entry(168) : QStringLiteral("No secondary heating system selected"), {},
       F4(data.Box[82]), {}, QStringLiteral("82"));
  Line(QStringLiteral("Efficiency of main heating system"), {}, Pct(data.Box[83]), {},
       QStringLiteral("83"));
  if (secondary)
    Line(QStringLiteral("Efficiency of secondary heating system"), {}, Pct(data.Box[84]), {},
         QStringLiteral("84"));
  Line(QStringLiteral("Space heating fuel (main)"), {}, {}, B(85), QStringLiteral("85"));
  if (secondary)
    Line(QStringLiteral("Space heating fuel (secondary)"), {}, {}, B(130), QStringLiteral("85a"));
  // The year is split between boiler and immersion heater, each with its requirement, efficiency
  // and fuel. Box labels 86 and 86a therefore appear twice. The immersion efficiency is a fixed
  // 100 and not a stored value, so it does not follow WaterHeatingEff.
  if (data.SummerImmersionHeater) {
    Line(QStringLiteral("Water heating requirement (boiler)"),
         F2(data.OutputFromWaterHeaterBoiler));
    Line(QStringLiteral("Efficiency of water heater (boiler)"), {}, Pct(data.WaterHeatingEff * 100),
         {}, QStringLiteral("86"));
    Line(QStringLiteral("Water heating fuel (boiler)"), {}, {}, F2(data.WaterHeatingFuelBoiler),
         QStringLiteral("86a"));
    Line(QStringLiteral("Water heating requirement (immersion)"),
         F2(data.OutputFromWaterHeaterImmersion));
    Line(QStringLiteral("Efficiency of water heater (immersion)"), {}, Pct(100), {},
         QStringLiteral("86"));
    Line(QStringLiteral("Water heating fuel (immersion)"), {}, {},
         F2(data.WaterHeatingFuelImmersion), QStringLiteral("86a"));
  } else if (v9x.HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump) {
    Line(QStringLiteral("Water heating requirement (winter)"),
         F2(data.microCHRWinterWaterHeatingOutput));
    Line(QStringLiteral("Efficiency of water heater (winter)"), {},
         Pct(data.MicroCHPHeatingSeasonThermEff), {}, QStringLiteral("86"));
    Line(QStringLiteral("Water heating fuel (winter)"), {}, {},
         F2(data.microCHRWinterWaterHeatingFuel), QStringLiteral("86a"));
    Line(QStringLiteral("Water heating requirement (summer)"),
         F2(data.microCHRSummerWaterHeatingOutput));
    Line(QStringLiteral("Efficiency of water heater (summer)"), {},
         Pct(data.MicroCHPSummerSeasonThermEff), {}, QStringLiteral("86"));
    Line(QStringLiteral("Water heating fuel (summer)"), {}, {},
         F2(data.microCHRSummerWaterHeatingFuel), QStringLiteral("86a"));
  } else if (v9x.HotWaterSource == id_HotWaterCommunityDHWOnly) {
    Line(QStringLiteral("Water heating requirement"), B(51));
    Line(QStringLiteral("Distribution loss factor"), F3(data.DHWOnlyComunityHeatDistLoss), {}, {},
         QStringLiteral("85"));
  } else {
    Line(QStringLiteral("Water heating requirement"), B(51));
    // Heat supplied by electric keep-hot is taken off the requirement before the water heater's
    // fuel is shown. With Box[51] = 2000 and a keep-hot part of 600, the label reads "less 600.00"
    // and the value is 1400.00. The fuel row then carries the note that it excludes electricity.
    if (data.ElectPartOfCombiLoss > 0)
      Line(Format("   less %0.2f provided by electric keep hot", data.ElectPartOfCombiLoss),
           F2(data.Box[51] - data.ElectPartOfCombiLoss));
    Line(QStringLiteral("Efficiency of water heater"), {}, Pct(data.WaterHeatingEff * 100), {},
         QStringLiteral("86"));
    Line(Format("Water heating fuel %s",
                data.ElectPartOfCombiLoss > 0 ? QStringLiteral(" (not electricity)") : QString()),
         {}, {}, B(131), QStringLiteral("86a"));
  }
  // Box[87] includes the keep-hot electricity, so it is subtracted here and shown in its own row
  // after the lighting. If Box[87] is 775 and the keep-hot part 600, the rows read 175.00 and
  // 600.00 and still add up to the box. With no keep-hot part the subtraction changes nothing.
  Line(QStringLiteral("Electricity for pumps and fans"), {}, {},
       F2(data.Box[87] - data.ElectPartOfCombiLoss), QStringLiteral("87"));
  Line(Format("Electricity for lighting (%0.2f%% fixed LEL)", data.LowEnergyLightingFraction * 100),
       {}, {}, F2(data.El), QStringLiteral("87a"));
  if (data.ElectPartOfCombiLoss > 0)
    Line(QStringLiteral("Electricity for electric keep-hot"), {}, {},
         F2(data.ElectPartOfCombiLoss));
  if (d.SAP_981) {
    Line(QStringLiteral("Energy saving/generation technologies"));
    if (HasWind(d))
      Line(QStringLiteral("Wind generation "), {}, {}, F2(-data.EWind), QStringLiteral("87i"));
    if (v9x.HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump)
      Line(QStringLiteral("Electricity generated - µCHP"), {}, {}, F2(data.MicroCHPFuelSoldBack),
           QStringLiteral("87j"));
  }
}

// The label spells out the factors of the calculation, but nothing is multiplied here. Callers
// print the yield from Box[95], so editing the 0.75 in this text would change the wording and not
// the energy.
QString PVLabel(const TSAP_Data &data) {
  return Format("   PVs 0.75 x %0.3f x %0.3f x %0.3f", data.PhotovoltaicsPeakkW, data.HBoxes5ForPV,
                data.HBoxes6ForPV);
}

} // namespace

// Prints the requirement for space heating, hands the middle of the table to the community or
// individual rows, and finishes with the rows common to both. It reads the worksheet dwelling,
// whereas the cost, rating and primary energy sections read the rating dwelling.
bool PrintEnergyRequirements98() {
  StartSection();
  const TSAP_V98_Dwelling &d = WorksheetDwelling();
  const TSAP_Data &data = Data(d);
  const bool community = Community(d);
  PrintSectionHeading(community ? QStringLiteral("9b. Energy requirements")
                                : QStringLiteral("9a. Energy requirements"));
  Header({}, {}, QStringLiteral("kWh/year"));
  // A value of -1 or below means that no range cooker adjustment applies, while zero counts as a
  // real adjustment and is printed. When it applies, box 81 appears twice: first the requirement
  // before the adjustment, then the useful requirement from Box[81].
  if (data.RangeCookerAdj > -1) {
    Line(QStringLiteral("Space heating requirement"), {}, {}, F2(data.SpaceHeatingRequirement),
         QStringLiteral("81"));
    Line(Format("1.0 - Ecase/Emax for range cooker boiler (%0.4fkW / %0.4fkW)",
                data.RangeCookerEmissionFactor, data.RangeCookerHeatTransferToWater),
         {}, {}, F4(data.RangeCookerAdj));
  }
  Line(QStringLiteral("Space heating requirement (useful)"), {}, {}, F2(data.Box[81]),
       QStringLiteral("81"));
  if (community)
    CommunityEnergyLines(d);
  else
    IndividualEnergyLines(d);
  // The photovoltaic row is dropped when no peak power is given. The new technology rows after it
  // have no such condition and appear even if their energies are zero.
  if (data.PhotovoltaicsPeakkW > 0)
    Line(PVLabel(data), {}, {}, F3(data.Box[95]), QStringLiteral("87h"));
  Line(Format("New energy-saving technology : %s", d.AltTechDescription));
  Line(Format("   Energy saved (%s):", SavedFuel(d)), {}, {}, F3(d.AltTechEnergySaved),
       QStringLiteral("87k"));
  Line(Format("   Energy used (%s):", UsedFuel(d)), {}, {}, F3(d.AltTechEnergyUsed),
       QStringLiteral("87l"));
  return EndSection();
}

namespace {

void CommunityCostLines(const TSAP_V98_Dwelling &d) {
  const TSAP_Data &data = Data(d);
  const TSAP_V9x_Data &v9x = V9x(d);
  // The unit prices are picked by position: 0 and 1 for space heating, 2 and 3 for water heating
  // from the scheme, 4 and 5 for electric water heating, 6 for pumps and fans, 7 for lighting. The
  // order must match the code that fills the array.
  const auto &p = data.CommHeatFuelCosts;
  auto B = [&](int n) { return data.Box[n]; };
  const bool second = data.UseSecondCommunityBoiler;
  const QString chp = ChpText(data);
  // The boxes and prices are the same in both branches and only the labels differ. As in the
  // energy rows, the first of the pair is boiler 2 or the CHP source, the second is boiler 1 or
  // the boilers.
  if (second) {
    CostLine(QStringLiteral("Space heating - community boilers 2"), B(86), p[0], B(89),
             QStringLiteral("89"));
    CostLine(QStringLiteral("Space heating - community boilers 1"), B(87), p[1], B(90),
             QStringLiteral("90"));
  } else {
    CostLine(QStringLiteral("Space heating - community ") + chp, B(86), p[0], B(89),
             QStringLiteral("89"));
    CostLine(QStringLiteral("Space heating - community boilers"), B(87), p[1], B(90),
             QStringLiteral("90"));
  }
  if (v9x.HotWaterSource == id_HotWaterInstantAtPointOfUse) {
    CostLine(QStringLiteral("Water heating"), B(145), p[4], B(137), QStringLiteral("93b"));
  } else if (v9x.HotWaterSource == id_HotWaterCommunityDHWOnly && data.DHWOnlyComunityHeatIsCHPz) {
    // There is no price for this source in the array, so the price is worked back from the cost: a
    // Box[91] of £40 for 1000 kWh in Box[121] gives 4.000 p/kWh.
    Line(QStringLiteral("Water heating from community DHW CHP"), F2(B(121)),
         F3(Over(B(91), B(121)) * 100), F2(B(91)), QStringLiteral("91"));
  } else if (second) {
    CostLine(QStringLiteral("Water heating - community boilers 2"), B(145), p[2], B(91),
             QStringLiteral("91"));
    CostLine(QStringLiteral("Water heating - community boilers 1"), B(121), p[3], B(92),
             QStringLiteral("92"));
  } else {
    CostLine(QStringLiteral("Water heateding - community ") + chp, B(145), p[2], B(91),
             QStringLiteral("91"));
  }
  if (Immersion(data)) {
    Line(QStringLiteral("Water heating - immersion"));
    // With an off-peak tariff the immersion energy is split in two, each part with its own price
    // and cost, after the rows for boxes 93 and 93a. Without one there is a single cost row, which
    // leaves its energy column blank.
    if (data.OffPeakElecImmers) {
      CostLine2(Entry(176), F3(B(93)), {}, {}, QStringLiteral("93"));
      CostLine2(Entry(177), F3(B(141)), {}, {}, QStringLiteral("93a"));
      // The energy is recovered from cost and price because it is not held separately. Pounds
      // divided by pence must be scaled by 100: £30 at 6 p/kWh gives 30 / 6 * 100 = 500 kWh.
      CostLine2(Entry(178), F3(Over(B(137), p[4]) * 100), F3(p[4]), F2(B(137)),
                QStringLiteral("93b"));
      CostLine2(Entry(179), F3(Over(B(138), p[5]) * 100), F3(p[5]), F2(B(138)),
                QStringLiteral("93c"));
    } else {
      CostLine2(Entry(178), {}, F3(p[4]), F2(B(137)), QStringLiteral("93b"));
    }
  } else {
    CostLine(QStringLiteral("Water heating - boilers"), B(121), p[3], B(92), QStringLiteral("92"));
  }
  CostLine(QStringLiteral("Pump/fan energy cost"), B(88), p[6], B(94), QStringLiteral("94"));
  CostLine(QStringLiteral("Electricity for lighting"), data.El, p[7], B(142),
           QStringLiteral("94a"));
  Line(QStringLiteral("Additional standing charges "), {}, {}, F2(B(139)), QStringLiteral("94b"));
}

// Picks the hot water cost rows in a fixed order: micro-CHP, heating at the point of use, no
// cylinder, community hot water, and last the cylinder cases. The order matters because the
// conditions overlap; the tank heater is looked at only once the earlier sources are ruled out.
void IndividualWaterCostLines(const TSAP_V98_Dwelling &d) {
  const TSAP_Data &data = Data(d);
  const TSAP_V9x_Data &v9x = V9x(d);
  auto B = [&](int n) { return data.Box[n]; };
  const double eff = data.WaterHeatingEff;
  const V98FuelIDs mainFuel = GetV98FuelIDByName(v9x.PrimeFuelName(), false);
  // Only the 7-hour and 10-hour off-peak tariffs count here. The 24-hour heating tariff is not
  // included and has a branch of its own further down.
  const bool offPeakFuel =
      mainFuel == id_7HourTarriffOffPeak_V98FuelID || mainFuel == id_10HourTarriffOffPeak_V98FuelID;
  const bool boilerFed =
      data.TankHeater == id_BoilerFeedz || data.TankHeater == id_HotWaterOnlyBoiler;
  // Shared form for a single water heating cost held in Box[134]. The price is derived from that
  // cost, so it is an average over the energy passed in: £60 for 2000 kWh shows as 3.000 p/kWh.
  // Passing a different energy changes the printed price but never the cost.
  auto plainCost = [&](const QString &Label, double Energy) {
    CostLine2(Label, F3(Energy), F3(Over(B(134), Energy) * 100), F2(B(134)), QStringLiteral("91b"));
  };
  if (v9x.HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump) {
    // Winter and summer use the same main fuel and so the same unit price. Only the fuel quantity
    // and the cost differ between the two rows.
    const double price = MainFuelPrice(d);
    CostLine(QStringLiteral("Water heating cost (winter)"), data.microCHRWinterWaterHeatingFuel,
             price, data.microCHRWinterWaterHeatingFuelCost, QStringLiteral("91b"));
    CostLine(QStringLiteral("Water heating cost (summer)"), data.microCHRSummerWaterHeatingFuel,
             price, data.microCHRSummerWaterHeatingFuelCost, QStringLiteral("91b"));
  } else if (v9x.HotWaterSource == id_HotWaterInstantAtPointOfUse) {
    CostLine2(QStringLiteral("Water heating cost"), F3(Over(B(51), eff)),
              F3(data.InstantWaterHeatingUnitFuelPrice), F2(B(134)), QStringLiteral("93b"));
  } else if (NoCylinder(d)) {
    // The keep-hot electricity is removed before dividing by the efficiency, since it is costed
    // with the pumps and fans through Box[87]. Leaving it in would count that energy in two rows
    // and lower the derived price.
    plainCost(QStringLiteral("Water heating cost"), Over(B(51) - data.ElectPartOfCombiLoss, eff));
  } else if (v9x.HotWaterSource == id_HotWaterCommunityDHWOnly) {
    plainCost(QStringLiteral("Water heating cost"), B(131));
  } else if (!boilerFed || offPeakFuel || v9x.isHeatPump()) {
    // The on-peak and off-peak split needs an off-peak immersion heater, a main system on an
    // off-peak tariff feeding the cylinder, or a heat pump. A separate hot-water-only boiler with
    // an off-peak main fuel does not meet this by itself and falls through to the single cost row.
    if (data.OffPeakElecImmers || (data.TankHeater == id_BoilerFeedz && offPeakFuel) ||
        v9x.isHeatPump()) {
      CostLine2(QStringLiteral("On-peak percentage"), Format("%0.3f%%", B(90)), {}, {},
                QStringLiteral("90"));
      CostLine2(QStringLiteral("Off-peak percentage"), Format("%0.3f%%", B(132)), {}, {},
                QStringLiteral("90a"));
      // The total fuel is the requirement over the efficiency, shared out by the two percentages.
      // With Box[51] = 1800 and an efficiency of 0.9 the fuel is 2000 kWh; shares of 20 and 80
      // give 400.000 and 1600.000 kWh. Boxes 90 and 132 should add up to 100 for the rows to cover
      // all the fuel.
      CostLine2(QStringLiteral("On-peak cost"), F3(Over(B(51), eff) * B(90) / 100),
                F3(data.OnPeakElecCost), F2(B(91)), QStringLiteral("91"));
      CostLine2(QStringLiteral("Off-peak cost"), F3(Over(B(51), eff) * B(132) / 100),
                F3(data.OffPeakElecCost), F2(B(133)), QStringLiteral("91a"));
    } else if (mainFuel == id_24HourHeatingTarriff_V98FuelID) {
      CostLine2(QStringLiteral("Water heating cost"), F3(Over(B(51), eff)),
                F3(GetFuelUnitPriceV98ByFuelID(mainFuel, d.SAP_981, false)), F2(B(134)),
                QStringLiteral("91b"));
    } else {
      plainCost(Entry(180), Over(B(51), eff));
    }
  } else if (data.SummerImmersionHeater) {
    CostLine2(QStringLiteral("Water heating cost (boiler)"), F3(data.WaterHeatingFuelBoiler),
              F3(data.WaterHeatingUnitCostBoiler), F2(data.WaterHeatingCostBoiler),
              QStringLiteral("91b"));
    CostLine2(QStringLiteral("Water heating cost (immersion)"), F3(data.WaterHeatingFuelImmersion),
              F3(data.WaterHeatingUnitCostImmersion), F2(data.WaterHeatingCostImmersion),
              QStringLiteral("91b"));
  } else {
    plainCost(QStringLiteral("Water heating cost"), Over(B(51), eff));
  }
}

void IndividualCostLines(const TSAP_V98_Dwelling &d) {
  const TSAP_Data &data = Data(d);
  auto B = [&](int n) { return data.Box[n]; };
  // The unit price of space heating is derived from cost and fuel, here and in the secondary row.
  // For Box[88] = £300 and Box[85] = 10000 kWh it prints 3.000 p/kWh.
  CostLine(QStringLiteral("Space heating - main system"), B(85), Over(B(88), B(85)) * 100, B(88),
           QStringLiteral("88"));
  if (data.SecondFraction != 0)
    CostLine(QStringLiteral("Space heating - secondary system"), B(130), Over(B(89), B(130)) * 100,
             B(89), QStringLiteral("89"));
  Line(Entry(175));
  IndividualWaterCostLines(d);
  // The whole of Box[87] is costed in one row, keep-hot electricity included, and the label says
  // so when there is any. The energy section splits the same box into two rows, so the figures
  // there have to be added to compare them with this one.
  CostLine(Format("Pump/fan%s energy cost", KeepHot(data)), B(87), data.PumpFanEnergyCost, B(92),
           QStringLiteral("92"));
  CostLine(QStringLiteral("Energy for lighting"), data.El, data.UnitCostOfLightingElectric, B(93),
           QStringLiteral("93"));
  Line(QStringLiteral("Additional standing charges"), {}, {}, F2(B(94)), QStringLiteral("94"));
}

} // namespace

// Prints the cost section for the rating calculation only, and a one-line notice in the other
// worksheet states. The notice still runs between StartSection and EndSection, so it is laid out
// like any other section.
bool PrintFuelCosts98() {
  StartSection();
  // The worksheet state tells which calculation is being printed. The emission section shows what
  // the values stand for: 0 ends in the DER, 1 in the TER, and 2 in the CO2 figures per m² with
  // the EI rating.
  if (PrintState().WorksheetState != 2) {
    PrintSectionHeading(QStringLiteral("10a. Does not apply"));
    return EndSection();
  }
  const TSAP_V98_Dwelling &d = RatingDwelling();
  const TSAP_Data &data = Data(d);
  const bool community = Community(d);
  auto B = [&](int n) { return data.Box[n]; };
  PrintSectionHeading(community ? QStringLiteral("10b. Fuel costs")
                                : QStringLiteral("10a. Fuel costs"));
  Header(QStringLiteral("kWh/year"), QStringLiteral("Fuel price"), QStringLiteral("£/year"));
  Header({}, QStringLiteral("p/kWh"));
  if (community)
    CommunityCostLines(d);
  else
    IndividualCostLines(d);
  // The factor is -100 because a saving is a negative cost while its price should read as
  // positive. A Box[135] of -50 for 1000 kWh gives -50 / 1000 * -100 = 5.000 p/kWh. Unlike in the
  // energy section, this row does not depend on the peak power.
  CostLine(PVLabel(data), B(95), Over(B(135), B(95)) * -100, B(135), QStringLiteral("95a"));
  const bool wind = HasWind(d);
  // Wind generation is printed at one of two places: here for individual heating, or after the
  // technology rows for a community scheme. The two conditions on community exclude each other, so
  // the row appears at most once. The contents are the same in both places.
  if (!community) {
    if (wind)
      Line(QStringLiteral("Electricity generated - wind"), F2(-data.EWind), F3(data.EWindPrice),
           F2(-data.EWindCost), QStringLiteral("95a"));
    if (V9x(d).HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump)
      CostLine(QStringLiteral("   µCHP"), data.MicroCHPFuelSoldBack,
               data.MicroCHPFuelSoldBackUnitCost, data.MicroCHPFuelSoldBackCostPerYear,
               QStringLiteral("95a"));
  }
  Line(Format("New energy-saving technology : %s", d.AltTechDescription));
  const QString indent = community ? QStringLiteral("  ") : QStringLiteral("   ");
  // Energy saved uses -100 and energy used, below, +100, so that a negative saving and a positive
  // cost both show a positive unit price. The price is an average worked back from the yearly
  // total.
  CostLine(Format("%sEnergy saved (%s):", indent, SavedFuel(d)), d.AltTechEnergySaved,
           Over(data.AltTechTotalEnergySaved, d.AltTechEnergySaved) * -100,
           data.AltTechTotalEnergySaved, QStringLiteral("95a"));
  CostLine(Format("%sEnergy used (%s):", indent, UsedFuel(d)), d.AltTechEnergyUsed,
           Over(data.AltTechTotalEnergyUsed, d.AltTechEnergyUsed) * 100,
           data.AltTechTotalEnergyUsed, QStringLiteral("96a"));
  if (community && wind)
    Line(QStringLiteral("Electricity generated - wind"), F2(-data.EWind), F3(data.EWindPrice),
         F2(-data.EWindCost), QStringLiteral("95a"));
  // Only the layout for community schemes carries the box number 97 here. The total comes from
  // Box[97] in both cases and is not added up from the rows above, so changing a row does not
  // change it.
  Line(QStringLiteral("Total energy cost"), {}, {}, F2(B(97)),
       community ? QStringLiteral("97") : QString());
  return EndSection();
}

// Like the fuel costs, the rating exists only in state 2 and is read from the rating dwelling. The
// unrounded SAP value, the rating text and the band each come from the dwelling's own methods;
// boxes 98 and 99 are read from the stored results.
bool PrintSAPRating98() {
  StartSection();
  if (PrintState().WorksheetState != 2) {
    PrintSectionHeading(QStringLiteral("11a. Does not apply"));
    return EndSection();
  }
  TSAP_V98_Dwelling &d = RatingDwelling();
  const TSAP_Data &data = Data(d);
  PrintSectionHeading(Community(d) ? QStringLiteral("11b. SAP rating")
                                   : QStringLiteral("11a. SAP rating"));
  Line(Entry(184), {}, {}, F2(data.Box[98]), QStringLiteral("98"));
  Line(Entry(185), {}, {}, F2(data.Box[99]), QStringLiteral("99"));
  Line(QStringLiteral("SAP value"), {}, {}, F2(d.getV98SAPvalue()), QStringLiteral("99a"));
  BoldLine(Entry(186), d.getV98SAPratingAsStr(false).trimmed(), QStringLiteral("100"));
  BoldLine(QStringLiteral("SAP band"), d.getSAPBand());
  return EndSection();
}

namespace {

// A line of energy (A), factor (B) and product (C).
void FactorLine(const QString &Label, double Energy, double Factor, double Result,
                const QString &Box) {
  // The result is passed in and not computed, so the caller must supply the product that belongs
  // to this energy and factor. Where no energy is stored, callers divide the result by the factor
  // to fill the first column.
  Line(Label, F2(Energy), F3(Factor), F2(Result), Box);
}

void CHPEmissionLines(TSAP_V98_Dwelling &d) {
  const TSAP_Data &data = Data(d);
  const auto &f = data.CO2emmFactors;
  auto B = [&](int n) { return data.Box[n]; };
  const QString chp = ChpText(data);
  // The rows on the CHP unit itself apply only where fuel is burnt in one. Waste heat from power
  // stations and geothermal heat skip all of them, including the water row for box 108, and start
  // at the next water heating row.
  if (GetV98FuelIDByName(data.CHPFuelName, false) != id_WasteHeatFromPowerStations_V98FuelID &&
      !data.Geothermal) {
    Line(Format("Electrical efficiency of CHP unit - %0.2f%%", B(101) * 100), {}, {}, {},
         QStringLiteral("101*"));
    Line(Format("Heat efficiency of CHP unit - %0.2f%%", B(102) * 100), {}, {}, {},
         QStringLiteral("102*"));
    Line(Entry(268), {}, F4(B(103)), {}, QStringLiteral("103*"));
    Line(Entry(269), {}, F4(B(104)), {}, QStringLiteral("104*"));
    Line(QStringLiteral("CO2 emitted by CHP per kWh generated"), {}, F4(B(105)), {},
         QStringLiteral("105*"));
    Line(QStringLiteral("Heat to Power ratio"), {}, F4(B(106)), {}, QStringLiteral("106*"));
    Line(QStringLiteral("CO2 emission factor for heat"), {}, F4(B(107)), {},
         QStringLiteral("107*"));
    Line(QStringLiteral("Water heated by ") + chp, F4(B(145)), F4(B(107)), F2(B(108)),
         QStringLiteral("108*"));
    // Box[109] is already a percentage, while the electrical and heat efficiencies in boxes 101
    // and 102 are fractions and are multiplied by 100 above. A value of 85 here prints as 85.00%.
    Line(Format("   Efficiency of community heating boilers - %0.2f%%", B(109)), {}, {}, {},
         QStringLiteral("109*"));
  }
  // The energy is worked back from the emissions: 194 kg at a factor of 0.194 gives 1000 kWh. The
  // boiler and immersion cases share the figures and differ only in the label, but an immersion
  // heater also gets the next row, based on the requirement in Box[51].
  Line(Immersion(data) ? QStringLiteral("Water heating - immersion")
                       : QStringLiteral("Water heating - boilers"),
       F4(Over(B(110), f[0])), F4(f[0]), F2(B(110)), QStringLiteral("110*"));
  if (Immersion(data))
    FactorLine(Entry(275), B(51), f[1], B(111), QStringLiteral("111*"));
  // Heat from the CHP unit uses the factor in Box[107], the same one as its water row. The boiler
  // and electricity rows take theirs from the CO2emmFactors array.
  FactorLine(QStringLiteral("Space heating - ") + chp, B(86), B(107), B(112),
             QStringLiteral("112*"));
  FactorLine(QStringLiteral("Space heating - boilers"), Over(B(113), f[2]), f[2], B(113),
             QStringLiteral("113*"));
  FactorLine(QStringLiteral("Electricity for pumps and fans"), Over(B(114), f[3]), f[3], B(114),
             QStringLiteral("114*"));
  const QString total = QStringLiteral("Total CO2 associated with boilers, CHP or recovered heat");
  // SavedBox115 keeps the total as it was before a negative value was replaced. A negative total
  // is printed first and then the value actually used, so the reader can see why the rows above do
  // not add up to Box[115].
  if (data.SavedBox115 < 0) {
    Line(total, {}, {}, F2(data.SavedBox115), QStringLiteral("115*"));
    Line(QStringLiteral("   Since it is negative, set to"), {}, {}, F2(B(115)),
         QStringLiteral("115*"));
  } else {
    Line(total, {}, {}, F2(B(115)), QStringLiteral("115*"));
  }
  FactorLine(QStringLiteral("Energy for lighting"), data.El, f[4], B(116), QStringLiteral("116*"));
  Line(QStringLiteral("Energy produced or saved in the dwelling"), {}, F3(f[5]), F2(B(117)),
       QStringLiteral("117*"));
  if (HasWind(d))
    FactorLine(QStringLiteral("Electricity generated - wind"), data.EWind, f[5],
               data.EWindEmmissions, QStringLiteral("117*"));
  Line(Format("New energy-saving technology : %s", d.AltTechDescription));
  // Position 6 holds energy saved and position 8 energy used, in the energy array as well as in
  // the factor array. The stored results are in Box[168] and Box[169], although the printed labels
  // are 117* and 118*.
  FactorLine(Format("   Energy saved (%s):", SavedFuel(d)), data.CO2Energys[6], f[6], B(168),
             QStringLiteral("117*"));
  FactorLine(Format("   Energy used (%s):", UsedFuel(d)), data.CO2Energys[8], f[8], B(169),
             QStringLiteral("118*"));
  Line(QStringLiteral("Total CO2, kg/year"), {}, {}, F2(B(119)), QStringLiteral("119*"));
  // State 0 closes with the emission rate of the dwelling, any other state with the emissions per
  // m² and the environmental impact value, rating and band. The two forms share the label 120*.
  if (PrintState().WorksheetState == 0) {
    PrintSAPWorksheetLine(QStringLiteral("Dwelling Carbon Dioxide Emission Rate (DER)"), {}, {}, {},
                          F2(d.getDCER()), true, QStringLiteral("120*"));
  } else {
    Line(QStringLiteral("CO2 emissions per m²"), {}, {}, F2(B(120)), QStringLiteral("120*"));
    Line(QStringLiteral("EI value"), {}, {}, F2(d.getEIValue()));
    Line(QStringLiteral("EI rating"), {}, {}, D(d.getEIRating()));
    Line(QStringLiteral("EI band"), {}, {}, d.getEIBand());
  }
}

// The DHW CHP lines of community hot water; WaterEnergy is the energy of the last line.
void DHWCHPEmissionLines(const TSAP_Data &data, const QString &LastLabel, double WaterEnergy,
                         const QString &LastBox) {
  auto B = [&](int n) { return data.Box[n]; };
  // Boxes 177 to 184 hold the figures of this unit, apart from those of a CHP unit for space
  // heating. The two efficiencies are fractions and are scaled for print. The heat factor in
  // Box[183] is what turns WaterEnergy into the emissions of Box[184] in the last row.
  Line(Format("Electrical efficiency of DHW CHP unit - %0.2f%%", B(177) * 100));
  Line(Format("Heat efficiency of DHW CHP unit - %0.2f%%", B(178) * 100));
  Line(Entry(268), {}, F4(B(179)));
  Line(Entry(269), {}, F4(B(180)));
  Line(QStringLiteral("CO2 emitted by CHP per kWh generated"), {}, F3(B(181)));
  Line(Format("Heat to Power ratio - %0.4f", B(182)));
  Line(QStringLiteral("CO2 emission factor for heat"), {}, F3(B(183)));
  Line(LastLabel, F4(WaterEnergy), F4(B(183)), F2(B(184)), LastBox);
}

void OtherEmissionLines(TSAP_V98_Dwelling &d) {
  const TSAP_Data &data = Data(d);
  const TSAP_V9x_Data &v9x = V9x(d);
  const auto &f = data.CO2emmFactors;
  const auto &e = data.CO2Energys;
  auto B = [&](int n) { return data.Box[n]; };
  // One index selects both the energy and its factor, so the two arrays must stay in step. Used
  // here are 0 and 1 for space heating (1 is water heating in a community scheme), 2 and 7 for
  // water, 3 for pumps, 4 for lighting, 5 for photovoltaics, 6 for energy saved and 8 for energy
  // used. The result is passed separately.
  auto K = [&](const QString &Label, int k, double Result, const QString &Box) {
    FactorLine(Label, e[std::size_t(k)], f[std::size_t(k)], Result, Box);
  };
  const bool instant = v9x.HotWaterSource == id_HotWaterInstantAtPointOfUse;
  const bool dhwOnly = v9x.HotWaterSource == id_HotWaterCommunityDHWOnly;
  if (Community(d)) {
    // Water heating lines of the scheme's boilers, unless the water is heated at the point of
    // use or by a DHW CHP; the second boiler never heats the water of an immersion cylinder.
    const bool waterLines = !instant && !(dhwOnly && data.DHWOnlyComunityHeatIsCHPz);
    const bool immersion = Immersion(data);
    // The second boiler has its own energy and factor arrays, with position 0 for space and 1 for
    // water heating. The first boiler uses the same positions of the main arrays, so both boilers
    // print under box labels 104 to 106.
    if (data.UseSecondCommunityBoiler) {
      Line(Format("Boiler 2 efficiency - %0.2f%%", B(174)), {}, {}, {}, QStringLiteral("104"));
      FactorLine(QStringLiteral("   Space heating 2"), data.CO2Energys_SecondComBoiler[0],
                 data.CO2emmFactors_SecondComBoiler[0], B(175), QStringLiteral("105"));
      if (waterLines && !immersion)
        FactorLine(QStringLiteral("   Water heating 2"), data.CO2Energys_SecondComBoiler[1],
                   data.CO2emmFactors_SecondComBoiler[1], B(176), QStringLiteral("106"));
      Line(Format("Boiler 1 efficiency - %0.2f%%", B(104)), {}, {}, {}, QStringLiteral("104"));
      K(QStringLiteral("   Space heating 1"), 0, B(105), QStringLiteral("105"));
      if (waterLines)
        K(immersion ? QStringLiteral("Water heating 1 (immersion)")
                    : QStringLiteral("   Water heating 1"),
          1, B(106), QStringLiteral("106"));
    } else {
      Line(Format("Efficiency of community boilers - %0.2f%%", B(104)), {}, {}, {},
           QStringLiteral("104"));
      K(QStringLiteral("Energy for space heating"), 0, B(105), QStringLiteral("105"));
      if (waterLines)
        K(immersion ? QStringLiteral("Energy for water heating (immersion)")
                    : QStringLiteral("Energy for water heating (boiler)"),
          1, B(106), QStringLiteral("106"));
    }
    // Water heated at the point of use shares position 1 and Box[106] with the boiler water rows.
    // They were suppressed by waterLines, so the same energy is not listed twice.
    if (instant)
      K(QStringLiteral("Energy for water heating (instant)"), 1, B(106), QStringLiteral("106"));
    if (dhwOnly) {
      if (data.DHWOnlyComunityHeatIsCHPz) {
        // In a community heated dwelling the heat for water is in Box[121]; with individual space
        // heating the same rows are fed from Box[131]. That difference is why the energy is an
        // argument.
        DHWCHPEmissionLines(data, QStringLiteral("Water heated by DHW CHP"), B(121), {});
      } else {
        Line(Format("Efficiency of community DHW - %0.2f%%", data.DHWOnlyComunityHeatEfficiencyz),
             {}, {}, {}, QStringLiteral("104"));
        K(QStringLiteral("Water heating"), 2, B(103), QStringLiteral("106"));
      }
    }
  } else {
    K(QStringLiteral("Space heating - main"), 0, B(101), QStringLiteral("101"));
    K(QStringLiteral("Space heating - secondary"), 1, B(102), QStringLiteral("102"));
    // Same order of hot water cases as in the individual energy rows, but here the CHP-type source
    // is tested before the summer immersion heater. The seasonal rows use their own factors and
    // results, while the summer immersion case reads positions 2 and 7.
    if (v9x.HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump) {
      Line(QStringLiteral("Water heating (winter)"), F3(data.microCHRWinterWaterHeatingFuel),
           F3(data.microCHPWinterEmmFactor), F2(data.microCHPWinterEmmisions),
           QStringLiteral("103"));
      Line(QStringLiteral("Water heating (summer)"), F3(data.microCHRSummerWaterHeatingFuel),
           F3(data.microCHPSummerEmmFactor), F2(data.microCHPSummerEmmisions),
           QStringLiteral("103"));
    } else if (data.SummerImmersionHeater) {
      K(QStringLiteral("Water heating (boiler)"), 2, data.WaterHeatingBoilerCO2,
        QStringLiteral("103"));
      K(QStringLiteral("Water heating (immersion)"), 7, data.WaterHeatingImmersionCO2,
        QStringLiteral("103"));
    } else if (dhwOnly) {
      if (data.DHWOnlyComunityHeatIsCHPz) {
        DHWCHPEmissionLines(data, QStringLiteral("Water heated by ") + ChpText(data), B(131),
                            QStringLiteral("103"));
      } else {
        Line(Format("Efficiency of community DHW - %0.2f%%", data.DHWOnlyComunityHeatEfficiencyz),
             {}, {}, {}, QStringLiteral("104"));
        K(QStringLiteral("Water heating"), 2, B(103), QStringLiteral("106"));
      }
    } else {
      K(QStringLiteral("Water heating"), 2, B(103), QStringLiteral("103"));
    }
  }
  // Tells a total that was set to zero from one that really is zero. If the sum was -35.2, both
  // -35.20 and 0.00 are printed; if it was zero from the start, only the plain row appears. The
  // exact comparison works because a replaced value is stored as precisely zero.
  if (B(107) == 0 && data.Box107BeforeZeroing != 0) {
    Line(QStringLiteral("Space and water heating"), {}, {}, F2(data.Box107BeforeZeroing),
         QStringLiteral("107"));
    Line(QStringLiteral("   Since it is negative, set to"), {}, {}, F2(B(107)),
         QStringLiteral("107"));
  } else {
    Line(QStringLiteral("Space and water heating"), {}, {}, F2(B(107)), QStringLiteral("107"));
  }
  K(QStringLiteral("Electricity for pumps and fans"), 3, B(108), QStringLiteral("108"));
  K(QStringLiteral("Electricity for lighting"), 4, B(109), QStringLiteral("109"));
  K(QStringLiteral("Electricity generated - PVs"), 5, B(110), QStringLiteral("110"));
  if (v9x.HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump)
    FactorLine(QStringLiteral("Electricity generated - µCHP"), data.MicroCHPFuelSoldBack,
               data.MicroCHPFuelSoldBackEmm, data.MicroCHPFuelSoldBackEmmPerYear,
               QStringLiteral("110"));
  Line(Format("New energy-saving technology : %s", d.AltTechDescription));
  K(Format("   Energy saved (%s):", SavedFuel(d)), 6, B(111), QStringLiteral("110"));
  K(Format("   Energy used (%s):", UsedFuel(d)), 8, B(167), QStringLiteral("111"));
  // Wind has no position of its own among the factors and borrows position 5, the one used for
  // photovoltaics. Its energy and yearly emissions come from separate fields.
  if (HasWind(d))
    FactorLine(QStringLiteral("Electricity generated - wind"), data.EWind, f[5],
               data.EWindEmmissions, QStringLiteral("110"));
  Line(QStringLiteral("Total CO2, kg/year"), {}, {}, F2(B(112)), QStringLiteral("112"));

  // The rows from here on are per m², so a blank line and a new unit heading set them apart from
  // the yearly totals.
  AdvancePrintLine(1);
  Header({}, {}, QStringLiteral("kg/m²/year"));
  const int state = PrintState().WorksheetState;
  if (state == 1) {
    // The target belongs to the dwelling that the notional one was derived from, so the TER is
    // asked of the parent. Without a parent the dwelling stands for itself, which keeps the
    // pointer non-null for the calls below.
    const TSAP_V98_Dwelling *parent = d.ParentSAP_V98_Dwelling ? d.ParentSAP_V98_Dwelling : &d;
    PrintSAPWorksheetLine(QStringLiteral("Emissions per m² for space and water heating"), {}, {},
                          {}, F2(data.Target_Ch), true, {});
    PrintSAPWorksheetLine(QStringLiteral("Emissions per m² for lighting"), {}, {}, {},
                          F2(data.zTarget_Cl), true, {});
    PrintSAPWorksheetLine(QStringLiteral("Target Carbon Dioxide Emission Rate (TER)"), {}, {}, {},
                          F2(parent->getTCER()), true, {});
    // The row shows how the target is built up and depends on the country of the main dwelling. It
    // is text only: the TER printed above comes from getTCER. For England and Wales, heating 20,
    // fuel factor 1.5 and lighting 5 read as [ (20.00 x 1.50) + 5.00 ] x 0.80, that is 28.
    switch (MainDwelling().Country) {
    case id_England:
    case id_Wales:
      Line(Format("= [ (%0.2f x %0.2f) + %0.2f ] x %0.2f", data.Target_Ch, parent->getFuelFactor(),
                  data.zTarget_Cl, 0.8));
      break;
    case id_Scotland:
      Line(Format("= %0.2f + %0.2f", data.Target_Ch, data.zTarget_Cl));
      break;
    case id_NortherIreland:
      Line(Format("= [ (%0.2f * %0.2f x %0.2f) + %0.2f ] x %0.2f", d.getNI_XtraFuelFactor(),
                  data.Target_Ch, d.getFuelFactor(), data.zTarget_Cl, 0.8));
      break;
    default:
      Line(QStringLiteral("Country error"));
      break;
    }
  } else if (state == 2) {
    PrintSAPWorksheetLine(QStringLiteral("CO2 emissions per m²"), {}, {}, {}, F2(B(113)), true,
                          QStringLiteral("113"));
    PrintSAPWorksheetLine(QStringLiteral("EI value"), {}, {}, {}, F2(d.getEIValue()), true,
                          QStringLiteral("113a"));
    PrintSAPWorksheetLine(QStringLiteral("EI rating"), {}, {}, {}, D(d.getEIRating()), true,
                          QStringLiteral("114"));
    PrintSAPWorksheetLine(QStringLiteral("EI band"), {}, {}, {}, d.getEIBand(), true, {});
  } else {
    PrintSAPWorksheetLine(QStringLiteral("Dwelling Carbon Dioxide Emission Rate (DER)"), {}, {}, {},
                          F2(d.getDCER()), true, QStringLiteral("113"));
  }
}

} // namespace

// Section 12 is printed in all worksheet states and for the worksheet dwelling, and the state only
// changes its closing rows. The CHP table needs a community scheme with a CHP share of the heat; a
// scheme with boilers alone is printed as 12a with the individual dwellings.
bool PrintCO2Emissions98() {
  StartSection();
  TSAP_V98_Dwelling &d = WorksheetDwelling();
  const bool chp = Community(d) && Data(d).FractionHeatFromCHP != 0;
  PrintSectionHeading(chp ? QStringLiteral("12b. Carbon dioxide emissions")
                          : QStringLiteral("12a. Carbon dioxide emissions"));
  Header(QStringLiteral("Energy"), QStringLiteral("Emission factor"), QStringLiteral("Emissions"));
  Header(QStringLiteral("kWh/year"), QStringLiteral("kg CO2/kWh"), QStringLiteral("kg CO2/year"));
  if (chp)
    CHPEmissionLines(d);
  else
    OtherEmissionLines(d);
  return EndSection();
}

namespace {

void CHPPrimaryLines(const TSAP_V98_Dwelling &d) {
  const TSAP_Data &data = Data(d);
  auto B = [&](int n) { return data.Box[n]; };
  // Primary energy factors sit in the same array as the emission factors, nine places further on:
  // P(0) is element 9 and P(8) is element 17. The array therefore needs at least 18 elements, and
  // a new emission factor cannot be added at position 9.
  auto P = [&](int k) { return data.CO2emmFactors[std::size_t(9 + k)]; };
  const QString chp = ChpText(data);
  Line(Format("Electrical efficiency of CHP unit - %0.2f%%", B(146) * 100), {}, {}, {},
       QStringLiteral("101"));
  Line(Format("Heat efficiency of CHP unit - %0.2f%%", B(147) * 100), {}, {}, {},
       QStringLiteral("102"));
  Line(Entry(268), {}, F4(B(148)), {}, QStringLiteral("103"));
  Line(Entry(267), {}, F4(B(149)), {}, QStringLiteral("104"));
  Line(QStringLiteral("CO2 emitted by CHP per kWh generated"), {}, F3(B(151)), {},
       QStringLiteral("105"));
  Line(QStringLiteral("Heat to Power ratio"), {}, F3(B(152)), {}, QStringLiteral("106"));
  Line(Entry(272), {}, F3(B(153)), {}, QStringLiteral("107"));
  // The heat factor in Box[153] applies to both the water and the space heating supplied by the
  // unit. Boxes 146 to 164 hold this section's values, but the printed labels restart at 101.
  Line(QStringLiteral("Water heated by ") + chp, F4(B(145)), F4(B(153)), F2(B(154)),
       QStringLiteral("108"));
  Line(Format("   Efficiency of community heating boilers - %0.2f%%", B(155)), {}, {}, {},
       QStringLiteral("109"));
  Line(Immersion(data) ? QStringLiteral("Water heating - immersion")
                       : QStringLiteral("Water heating - boilers"),
       F2(Over(B(156), P(0))), F4(P(0)), F2(B(156)), QStringLiteral("110"));
  if (Immersion(data))
    FactorLine(Entry(275), B(51), P(1), B(157), QStringLiteral("111"));
  FactorLine(QStringLiteral("Space heating - ") + chp, B(86), B(153), B(158),
             QStringLiteral("112"));
  FactorLine(QStringLiteral("Space heating - boilers"), Over(B(159), P(2)), P(2), B(159),
             QStringLiteral("113"));
  FactorLine(QStringLiteral("Electricity for pumps and fans"), Over(B(160), P(3)), P(3), B(160),
             QStringLiteral("114"));
  Line(QStringLiteral("Total CO2 associated with boilers, CHP or recovered heat"), {}, {},
       F2(B(161)), QStringLiteral("115"));
  FactorLine(QStringLiteral("Electricity for lighting"), data.El, P(4), B(162),
             QStringLiteral("116"));
  Line(QStringLiteral("Energy produced or saved in the dwelling"), {}, F3(P(5)), F2(B(163)),
       QStringLiteral("117"));
  Line(QStringLiteral("Energy consumed by the above technology"), {}, F3(P(6)), F2(B(164)),
       QStringLiteral("118"));
  Line(Format("New energy-saving technology : %s", d.AltTechDescription));
  // The products for the new technology are computed here, as this table reads no stored result
  // for them. Rows such as the boilers work the other way round and derive the energy from the
  // stored product.
  FactorLine(Format("   Energy saved (%s):", SavedFuel(d)), data.CO2Energys[6], P(6),
             data.CO2Energys[6] * P(6), QStringLiteral("110"));
  FactorLine(Format("   Energy used (%s):", UsedFuel(d)), data.CO2Energys[8], P(8),
             data.CO2Energys[8] * P(8), QStringLiteral("111"));
}

void OtherPrimaryLines(const TSAP_V98_Dwelling &d) {
  const TSAP_Data &data = Data(d);
  const TSAP_V9x_Data &v9x = V9x(d);
  auto B = [&](int n) { return data.Box[n]; };
  auto P = [&](int k) { return data.CO2emmFactors[std::size_t(9 + k)]; };
  // Differs from the helper of the same name in the emission table: the result is computed as
  // energy times primary factor and not taken from a box. An energy of 1000 with a factor of 1.15
  // prints 1150.00. The energies are the ones used for the emissions.
  auto K = [&](const QString &Label, int k, const QString &Box) {
    const double e = data.CO2Energys[std::size_t(k)];
    FactorLine(Label, e, P(k), e * P(k), Box);
  };
  const bool dhwCHP =
      v9x.HotWaterSource == id_HotWaterCommunityDHWOnly && data.DHWOnlyComunityHeatIsCHPz;
  // The efficiencies and the heat to power ratio come from boxes 177, 178 and 182, as in the
  // emission table. The factors are the primary energy ones in boxes 148 to 153, and Box[154] is
  // the product for the last row.
  auto dhwCHPLines = [&](const QString &Last, double Energy) {
    Line(Format("Electrical efficiency of DHW CHP unit - %0.2f%%", B(177) * 100), {}, {}, {},
         QStringLiteral("101"));
    Line(Format("Heat efficiency of DHW CHP unit - %0.2f%%", B(178) * 100), {}, {}, {},
         QStringLiteral("102"));
    Line(QStringLiteral("Primary factor for CHP fuel"), {}, F3(B(148)), {}, QStringLiteral("103"));
    Line(QStringLiteral("Primary factor for CHP electricity"), {}, F3(B(149)), {},
         QStringLiteral("104"));
    Line(QStringLiteral("Prim. en. used by CHP per kWh generated"), {}, F3(B(151)), {},
         QStringLiteral("105"));
    Line(Format("Heat to Power ratio - %0.4f", B(182)), {}, {}, {}, QStringLiteral("106"));
    Line(QStringLiteral("Primary factor for heat"), {}, F3(B(153)), {}, QStringLiteral("107"));
    Line(Last, F4(Energy), F4(B(153)), F2(B(154)), QStringLiteral("108"));
  };
  auto dhwLines = [&]() {
    Line(Format("Efficiency of community DHW - %0.2f%%", data.DHWOnlyComunityHeatEfficiencyz), {},
         {}, {}, QStringLiteral("104"));
    K(QStringLiteral("Water heating"), 2, QStringLiteral("106"));
  };
  if (Community(d)) {
    if (data.UseSecondCommunityBoiler) {
      Line(Format("Community boiler 2 efficiency %0.2f%%", B(174)), {}, {}, {},
           QStringLiteral("104"));
      const double e0 = data.CO2Energys_SecondComBoiler[0];
      // The second boiler's array uses the same offset of nine: element 9 goes with space heating
      // in position 0 and element 10 with water heating in position 1.
      const double p0 = data.CO2emmFactors_SecondComBoiler[9];
      FactorLine(QStringLiteral("   Space heating"), e0, p0, e0 * p0, QStringLiteral("105"));
      if (!dhwCHP) {
        const double e1 = data.CO2Energys_SecondComBoiler[1];
        const double p1 = data.CO2emmFactors_SecondComBoiler[10];
        FactorLine(QStringLiteral("   Water heating"), e1, p1, e1 * p1, QStringLiteral("106"));
      }
    }
    // These rows serve the first of two boilers as well as a scheme that has only one, so they
    // stand outside the condition above.
    Line(Format("Community boiler 1 efficiency %0.2f%%", B(104)), {}, {}, {},
         QStringLiteral("104"));
    K(QStringLiteral("   Space heating"), 0, QStringLiteral("105"));
    // Hot water from a DHW CHP has its own block, so the boiler water row is left out for it.
    // Printing both would list the same hot water under two sources.
    if (!dhwCHP)
      K(QStringLiteral("   Water heating"), 1, QStringLiteral("106"));
    if (dhwCHP)
      dhwCHPLines(QStringLiteral("Water heated by CHP"), B(121));
    else if (v9x.HotWaterSource == id_HotWaterCommunityDHWOnly)
      dhwLines();
  } else {
    K(QStringLiteral("Space heating - main"), 0, QStringLiteral("101"));
    K(QStringLiteral("Space heating - secondary"), 1, QStringLiteral("102"));
    if (v9x.HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump) {
      Line(QStringLiteral("Water heating (winter)"), F3(data.microCHRWinterWaterHeatingFuel),
           F3(data.microCHPWinterPrimeFactor), F2(data.microCHPWinterPrime), QStringLiteral("103"));
      Line(QStringLiteral("Water heating (summer)"), F3(data.microCHRSummerWaterHeatingFuel),
           F3(data.microCHPSummerPrimeFactor), F2(data.microCHPSummerPrime), QStringLiteral("103"));
    } else if (data.SummerImmersionHeater) {
      K(QStringLiteral("Water heating (boiler)"), 2, QStringLiteral("103"));
      K(QStringLiteral("Water heating (immersion)"), 7, QStringLiteral("103"));
    } else if (dhwCHP) {
      dhwCHPLines(QStringLiteral("Water heated by ") + ChpText(data), B(131));
    } else if (v9x.HotWaterSource == id_HotWaterCommunityDHWOnly) {
      dhwLines();
    } else {
      K(QStringLiteral("Water heating"), 2, QStringLiteral("103"));
    }
  }
  // A stored total, not the sum of the products computed above. A change to one of those rows has
  // to be matched where the total is calculated, or the table will no longer add up.
  Line(QStringLiteral("Space and water heating"), {}, {}, F2(data.TotalSpaceHeatingAndWater),
       QStringLiteral("107"));
  K(Format("Electricity for pumps/fans%s", KeepHot(data)), 3, QStringLiteral("108"));
  K(QStringLiteral("Electricity for lighting"), 4, QStringLiteral("109"));
  K(QStringLiteral("Energy produced or saved in dwelling"), 5, QStringLiteral("110"));
  FactorLine(QStringLiteral("Electricity generated - µCHP"), data.MicroCHPFuelSoldBack,
             data.MicroCHPFuelSoldBackPrime, data.MicroCHPFuelSoldBackPrimePerYear,
             QStringLiteral("110"));
  // Energy and yearly primary energy are both negated while the factor is left alone, so the three
  // columns stay consistent with each other. This row and the µCHP row above are printed without a
  // condition.
  FactorLine(QStringLiteral("Electricity generated - wind"), -data.EWind,
             data.EWindPrimEnergyFactor, -data.EWindPrimEnergyFactorPerYear, QStringLiteral("110"));
  Line(Format("New energy-saving technology : %s", d.AltTechDescription));
  const double saved = data.CO2Energys[6];
  // The product is negated so that a positive amount of energy saved counts as a reduction. The
  // shared helper K cannot do that, so the row is written out: 200 kWh with a factor of 2.5 prints
  // -500.00.
  FactorLine(Format("   Energy saved (%s):", SavedFuel(d)), saved, P(6), -saved * P(6),
             QStringLiteral("110"));
  K(Format("   Energy used (%s):", UsedFuel(d)), 8, QStringLiteral("111"));
}

} // namespace

bool PrintPrimaryEnergy98() {
  StartSection();
  // Types that sort before Ratings_V98SAPTypes have no primary energy section, so nothing but
  // StartSection has run and no heading is printed. The comparison relies on the order of the
  // enumeration: moving a member across that point changes which worksheets get the section.
  if (StatePart().V98SAPType < Ratings_V98SAPTypes)
    return FitsOrFirst();
  const TSAP_V98_Dwelling &d = RatingDwelling();
  const TSAP_Data &data = Data(d);
  const bool community = Community(d);
  PrintSectionHeading(community ? QStringLiteral("13b. Primary energy")
                                : QStringLiteral("13a. Primary energy"));
  Header(QStringLiteral("Energy"), QStringLiteral("Primary"), QStringLiteral("P. Energy"));
  Header(QStringLiteral("kWh/year"), QStringLiteral("factor"), QStringLiteral("(kWh/year)"));
  // The heading depends on the community flag alone, but the CHP table also needs a CHP share of
  // the heat. A scheme with boilers only therefore appears under 13b with the general table,
  // unlike section 12, where heading and table are chosen together.
  if (community && data.FractionHeatFromCHP != 0)
    CHPPrimaryLines(d);
  else
    OtherPrimaryLines(d);
  PrintSAPWorksheetLine(QStringLiteral("Primary energy kWh/year"), {}, {}, {},
                        F2(data.TotalPrimaryEnergy), true, QStringLiteral("112"));
  PrintSAPWorksheetLine(QStringLiteral("Primary energy kWh/m²/year"), {}, {}, {},
                        F2(data.TotalPrimaryEnergyPerm2), true, QStringLiteral("113"));
  return EndSection();
}
