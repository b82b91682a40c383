/*
 * Works out the factors, heat, electricity and costs of community heating. CommunityHeating drives
 * the step: it copies a scheme's source list into text lines, has the heat results appended to
 * them, sums the appended fields, appends the costs and stores the lines back. The hot-water-only
 * scheme is worked first, for any dwelling, and the step ends there unless the main heating is a
 * community scheme. The remaining part fills boxes 301 to 355 and the yearly cost totals, and
 * relies on earlier worksheet results such as boxes 64, 98 and 230a being ready.
 */
#include "uV99Community.h"

#include "OlderCalcHelpers.h"
#include "OlderCommunityHeatSources.h"
#include "OlderFuelTable.h"
#include "OlderProductRecords.h"
#include "Sap_VarFields.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uV99CalcContext.h"
#include "uV99Energy.h"
#include "uV99Rating.h"
#include "uV99Renewables.h"

#include <QStringList>

namespace {

constexpr int EnteredLossFactorSystem = 5;
constexpr int SourceKindCHP = 4;
constexpr int FuelHeatFromCHP = 37;
constexpr int FuelHeatFromGasBoilers = 29;
constexpr double PumpingShareOfHeat = 0.01;
constexpr int FuelCommunityStandingCharge = 43; // the community heating look-up entry

// Appends the space and water heating costs (fields 12 and 13) of each source with the run's
// prices; returns their sums.
struct TSourceCosts {
  double Space = 0, Water = 0;
};
// Extends the lines in place, reading the heat from fields 10 and 11, so AppendHeatSourceResults
// must have run on them first. A second call on the same lines would append another pair of costs.
TSourceCosts AppendSourceCosts(QStringList &Lines, const TV99Prices &Prices) {
  TSourceCosts sum;
  if (Lines.isEmpty()) // an empty list is left unallocated
    return sum;
  char text[FixedCharsCapacity];
  for (QString &line : Lines) {
    const double price =
        HeatSourceUnitPrice(Prices, GetHeatSourceKind(line), GetHeatSourceFuelID(line));
    // Prices are in pence, hence the division by 100: 5000 kWh at 4 p costs 200 pounds.
    const double space = GetHeatSourceField10(line) * price / 100;
    const double water = GetHeatSourceField11(line) * price / 100;
    // Fields are found by position, so space must be appended before water. The text keeps four
    // decimals while the sums use the unrounded values.
    for (double v : {space, water}) {
      line += QLatin1Char('|');
      line += QLatin1String(text, FixedChars(v, 4, text));
    }
    sum.Space += space;
    sum.Water += water;
  }
  return sum;
}

// Field picks which value of a line is added. An empty list gives 0, so a scheme without sources
// adds nothing to the totals.
double SumField(const QStringList &Lines, double (*Field)(const QString &)) {
  double s = 0;
  for (const QString &line : Lines)
    s += Field(line);
  return s;
}

bool IsElectricImmersion(HotWaterHeatings Tank) {
  return Tank == id_SingleElecImmersion || Tank == id_DualElecImmersion;
}

bool IsDatabaseNetwork(const TComHeatingNetwork *Network) {
  // a blank record (no product line) is not one of the database's networks
  return Network && !Network->OriginalStr.isEmpty() && Network->Index >= 0;
}

} // namespace

double CommunityDistributionLossFactor(int DistributionSystem, double Entered) {
  switch (DistributionSystem) {
  case 0:
    return 1.2;
  case 1:
  case 2:
    return 1.1;
  case 3:
    return 1.05;
  case 4:
    return 1.5;
  case EnteredLossFactorSystem:
    return Entered;
  default:
    return 0;
  }
}

TV99ChargingFactors CommunityChargingFactors(int ControlsXMLCode) {
  switch (ControlsXMLCode) {
  case 2301:
  case 2302:
    return {1.1, 1.05};
  case 2303:
  case 2304:
  case 2305:
  case 2307:
  case 2311:
    return {1.05, 1.05};
  case 2308:
  case 2309:
    return {1.1, 1.0};
  case 2306:
  case 2310:
  case 2312:
    return {1.0, 1.0};
  default:
    return {0, 0};
  }
}

double DHWOnlyChargingFactor(int ChargingKind, double Water) {
  if (ChargingKind == 1)
    return 1.05;
  if (ChargingKind == 2)
    return 1.0;
  return Water;
}

double HeatSourceUnitPrice(const TV99Prices &Prices, int SourceKind, int FuelID) {
  // The kind is tested before the fuel, so a CHP source is priced as heat from CHP (37) whatever
  // fuel its line names.
  if (SourceKind == SourceKindCHP)
    return Prices.Unit(FuelHeatFromCHP);
  return Prices.Unit(FuelID == 0 ? FuelHeatFromGasBoilers : FuelID);
}

TV99NetworkPumping NetworkPumpingElectricity(double HeatDelivered, int NetworkIndex,
                                             double PumpingPerDwelling) {
  if (NetworkIndex >= 0)
    return {PumpingPerDwelling, false};
  // A delivery of 8000 kWh needs 80 kWh of pumping, which counts towards the delivered energy.
  return {PumpingShareOfHeat * HeatDelivered, true};
}

QStringList HeatSourceLines(const TOwnedStringList<TNoObject> &List) {
  QStringList lines;
  for (int i = 0; i < List.Count(); ++i)
    lines << List.Strings(i);
  return lines;
}

void StoreHeatSourceLines(TOwnedStringList<TNoObject> &List, const QStringList &Lines) {
  // The list is emptied before it is refilled, so Lines must already carry the sources' original
  // fields as well as the appended results.
  List.Clear();
  for (const QString &line : Lines)
    List.Add(line);
}

int SchemeFuelID(const QStringList &Lines) {
  int fuel = 0;
  double largest = 0;
  // Lets the first source be taken even when its share is 0. Without it a list holding only zero
  // shares would return fuel 0 instead of the first source's fuel.
  bool any = false;
  for (const QString &line : Lines) {
    // a source without a fuel is heat from gas boilers, as its price is
    if (GetHeatSourceFuelID(line) == FuelHeatFromGasBoilers || GetHeatSourceFuelID(line) == 0)
      return FuelHeatFromGasBoilers;
    const double share = GetHeatSourceField3(line);
    if (!any || share > largest) {
      largest = share;
      fuel = GetHeatSourceFuelID(line);
      any = true;
    }
  }
  return fuel;
}

void CommunityHeating(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  TSAP_V9x_Data &x = Run.V9x;
  TSAP_V99_Dwelling &D = Run.D;
  TV99EnergyBoxes &e = D.EnergyBoxes;
  const TV99Prices prices = PricesOf(Run);
  const double sum64 = YearSum(D.Box64);
  const HotWaterSources source = x.HotWaterSource;
  const bool dhwOnly = source == id_HotWaterCommunityDHWOnly;
  const bool community = x.PrimeHeatingGroup == id_zCommunityHeatingscheme;
  // Clearing matters twice: a dwelling that leaves early keeps no figures of a former run, and the
  // cost boxes 343 to 347, set below only in some branches, can be summed without further tests.
  for (int b = 301; b <= 355; ++b)
    d.Box[b] = 0;
  e.Box305a = e.Box330a = e.Box330b = e.Box330g = e.Box330h = 0;
  e.CommunitySecondaryFuel = e.CommunityWaterHeatingElectricity = e.CommunityCoolingEnergy = 0;
  e.DHWOnlyPumping = 0;

  // factors
  d.DHWOnlyComunityHeatDistLoss =
      d.DHWOnlyComunityHeatDistSystem == EnteredLossFactorSystem
          ? 0
          : CommunityDistributionLossFactor(d.DHWOnlyComunityHeatDistSystem, 0);
  const TV99ChargingFactors charging = CommunityChargingFactors(x.PrimeControlXMLCode);
  const double dhwWaterFactor =
      DHWOnlyChargingFactor(D.getAI(AI_DHWOnlyCommunityCharging), charging.Water);
  d.Box[305] = charging.Space;
  // Only one water factor is shown: that of the hot-water-only scheme when it supplies the water,
  // otherwise that of the main controls.
  e.Box305a = dhwOnly ? dhwWaterFactor : charging.Water;
  d.Box[306] =
      CommunityDistributionLossFactor(d.ComunityHeatDistSystem, D.getAR(AR_EnteredSpaceLossFactor));
  // Takes the entered factor for code 5, where DHWOnlyComunityHeatDistLoss above is left at 0.
  // This is the value the scheme's heat is worked out with.
  e.DHWOnlyDistributionLoss = CommunityDistributionLossFactor(d.DHWOnlyComunityHeatDistSystem,
                                                              D.getAR(AR_EnteredDHWOnlyLossFactor));
  // A community-heated dwelling with a secondary system gets 0.1, so box 301 is 0.1 and box 302 is
  // 0.9. Other dwellings keep the fraction they came with.
  if (community)
    d.SecondFraction = x.SecondHeatingGroup != id_UndefinedHeatingSystemGroup ? 0.1 : 0;
  d.Box[301] = d.SecondFraction;
  d.Box[302] = 1 - d.Box[301];

  // the community hot-water-only scheme
  QStringList dhw = HeatSourceLines(D.DHWOnlyCommunityHeatingHeatSourceCollection);
  if (!dhw.isEmpty())
    d.DHWOnlyComunityHeatFuelz = GetV98FuelName(SchemeFuelID(dhw));
  // Space heat and its charging factor go in as 0 because this scheme supplies water only.
  AppendHeatSourceResults(dhw, true, 0, d.Box[302], 0, dhwWaterFactor, e.DHWOnlyDistributionLoss,
                          sum64);
  const double dhwHeat = SumField(dhw, GetHeatSourceField11);
  // The 1 % share applies only when this scheme is the hot water source. A database network's own
  // figure then replaces it and is marked to stay out of box 338.
  TV99NetworkPumping dhwPumping{dhwOnly ? PumpingShareOfHeat * dhwHeat : 0, true};
  if (IsDatabaseNetwork(D.DHWOnlyHeatNetwork.get()))
    dhwPumping = {D.DHWOnlyHeatNetwork->PumpingElectricalEnergyPerDwelling, false};
  e.DHWOnlyPumping = dhwPumping.Electricity;
  const TSourceCosts dhwCosts = AppendSourceCosts(dhw, prices);
  d.FractionHeatFromCHP = 1.0;
  // Stored before the early return below, so that dwellings with other main heating also keep the
  // scheme's results.
  StoreHeatSourceLines(D.DHWOnlyCommunityHeatingHeatSourceCollection, dhw);
  if (!community)
    return;

  // the space heating scheme
  const HotWaterHeatings tank = d.TankHeater;
  const int immersionKind = tank == id_SingleElecImmersion ? 1
                            : tank == id_DualElecImmersion ? 2
                                                           : 0;
  d.Box[308] = x.GlobalSecondSystem.SpaceEfficiency;
  // The efficiency is a percentage: 5000 kWh of heat with a secondary fraction of 0.1 and an
  // efficiency of 80 needs 5000 x 0.1 x 100 / 80 = 625 kWh of fuel.
  e.CommunitySecondaryFuel = Over(d.Box[98] * d.Box[301] * 100, d.Box[308]);
  d.Box[309] = e.CommunitySecondaryFuel;
  const bool waterFromScheme =
      !IsElectricImmersion(tank) && source != id_HotWaterInstantAtPointOfUse && !dhwOnly;
  QStringList lines = HeatSourceLines(D.CommunityHeatingHeatSourceCollection);
  AppendHeatSourceResults(lines, waterFromScheme, d.Box[98], d.Box[302], charging.Space,
                          charging.Water, d.Box[306], sum64);
  const double spaceHeat = SumField(lines, GetHeatSourceField10);
  const double waterHeat = SumField(lines, GetHeatSourceField11);
  // The index of -1 selects the 1 % rule; a database network is dealt with just below. Water heat
  // counts only when the scheme supplies it through a tank of kind id_BoilerFeedz.
  TV99NetworkPumping pumping = NetworkPumpingElectricity(
      spaceHeat + (waterFromScheme && tank == id_BoilerFeedz ? waterHeat : 0), -1, 0);
  if (IsDatabaseNetwork(D.HeatNetwork.get()))
    pumping = {D.HeatNetwork->PumpingElectricalEnergyPerDwelling, false};
  d.Box[313] = pumping.Electricity;

  // water heating the scheme does not supply
  double waterEff = 0;
  // Stays 0 when a scheme supplies the water. An instantaneous heater that is not standard-tariff
  // electric takes 70 %, so 2100 kWh of hot water needs 3000 kWh of fuel.
  if (source == id_HotWaterInstantAtPointOfUse)
    waterEff = d.InstWaterHeaterFuel == id_StdTarrifElecInstHotWaterFuel ? 100 : 70;
  else if (!dhwOnly && IsElectricImmersion(tank))
    waterEff = 100;
  e.CommunityWaterHeatingElectricity = waterEff > 0 ? sum64 * 100 / waterEff : 0;
  d.Box[311] = waterEff;
  d.Box[312] = e.CommunityWaterHeatingElectricity;
  d.ComunityWaterHeatingEnergyRequirement = e.CommunityWaterHeatingElectricity;

  // pumps, fans and lighting
  e.Box330a = e.Box230a;
  e.Box330b = e.Box230b;
  e.Box330g = e.Box230g;
  e.Box330h = e.Box230h;
  d.Box[331] = e.Box330a + e.Box330b + e.Box330g + e.Box330h;
  d.Box[332] = d.El;
  // Water heat is taken from the scheme that supplies it, and pumping is added only where its flag
  // allows. The photovoltaic share is subtracted last, so the result is a net figure.
  d.Box[338] = spaceHeat + (source == id_HotWaterCommunityHeating ? waterHeat : 0) +
               (dhwOnly ? dhwHeat : 0) + e.CommunityWaterHeatingElectricity + d.Box[331] +
               d.Box[332] + e.CommunitySecondaryFuel +
               (pumping.InDeliveredEnergy ? pumping.Electricity : 0) +
               (dhwPumping.InDeliveredEnergy ? dhwPumping.Electricity : 0) -
               PhotovoltaicElectricityValued(Run);

  // costs
  const TSourceCosts costs = AppendSourceCosts(lines, prices);
  StoreHeatSourceLines(D.CommunityHeatingHeatSourceCollection, lines);
  const bool waterCostsFromSources = !dhwOnly && !IsElectricImmersion(tank);
  d.AnnualHeatingCost = costs.Space;
  d.AnnualHotwaterCost = dhwCosts.Water + (waterCostsFromSources ? costs.Water : 0);
  double total = costs.Space + (waterCostsFromSources ? costs.Water : 0);
  d.Box[341] = e.CommunitySecondaryFuel *
               SecondaryUnitPrice(prices, NamedFuelID(Run, x.SecondFuelName), Run.TariffOnPeak) /
               100;
  double immersionCharge = 0;
  d.OnPeakElecCost = prices.Unit(Run.TariffOnPeak);
  d.OffPeakElecCost = prices.Unit(Run.TariffOffPeak);
  if (IsElectricImmersion(tank)) {
    // Box 343 is the on-peak percentage, floored at 0, and box 344 the rest. With 20 % on-peak,
    // 2000 kWh splits into 400 and 1600 kWh; at 15 p and 7 p these cost 60 and 112 pounds.
    if (d.OffPeakElecImmers) {
      d.Box[343] =
          std::max(0.0, CalcOnPeakFractionV99(immersionKind, Run.TariffOnPeak, 0,
                                              d.CylinderSizeUsedForLoss, D.AssumedOccupancy));
      d.Box[344] = 100 - d.Box[343];
      d.Box[345] = d.Box[343] / 100 * e.CommunityWaterHeatingElectricity * d.OnPeakElecCost / 100;
      d.Box[346] = d.Box[344] / 100 * e.CommunityWaterHeatingElectricity * d.OffPeakElecCost / 100;
      // Kept aside until box 351, where it joins the community standing charge. The tariff it is
      // looked up under depends on whether the run uses the EPC prices.
      immersionCharge =
          prices.StandingCharge(Run.Args.PassedPriceForEPC ? Run.TariffOnPeak : Run.TariffOffPeak);
    } else {
      d.Box[347] = d.OnPeakElecCost / 100 * e.CommunityWaterHeatingElectricity;
    }
  } else if (source == id_HotWaterInstantAtPointOfUse) {
    // an instantaneous heater's water is priced at its own fuel
    d.Box[347] =
        e.CommunityWaterHeatingElectricity *
        InstantaneousWaterHeaterPrice(prices, d.InstWaterHeaterFuel, d.UnitCostOfLightingElectric) /
        100;
  }
  e.CommunityCoolingEnergy = d.DwellingHasFixedAirConditioning ? Over(d.Box[107], d.Box[209]) : 0;
  d.Box[348] = e.CommunityCoolingEnergy * d.UnitCostOfLightingElectric / 100;
  d.Box[349] = e.Box330a * d.MechVentFanEnergyCost / 100;
  e.WarmAirFanCost = e.Box330b * d.MechVentFanEnergyCost / 100;
  e.SolarPumpCost = e.Box330g * d.PumpFanEnergyCost / 100;
  d.Box[350] = d.Box[332] * d.UnitCostOfLightingElectric / 100;
  d.AnnualLightingCost = d.Box[350];
  d.Box[351] = prices.StandingCharge(FuelCommunityStandingCharge) + immersionCharge;
  // EWindCost enters with a minus, so a positive value lowers the total; the other terms are added
  // with the sign they already carry.
  const double renewables = d.Box[252] + e.HydroCost - d.EWindCost + d.AltTechTotalEnergySaved +
                            d.AltTechTotalEnergyUsed + D.AltAddTechTotalEnergySaved +
                            D.AltAddTechTotalEnergyUsed;
  total += d.Box[345] + d.Box[346] + d.Box[347] + d.Box[341] + d.Box[348] + d.Box[349] +
           e.WarmAirFanCost + e.SolarPumpCost + d.Box[351] + d.Box[350] + renewables;
  d.Box[355] = total;
  // Box 255 receives the same total as box 355, replacing whatever it held before this step.
  d.Box[255] = total;
  // Secondary heating, cooling, ventilation fans and the standing charges are counted as heating
  // here, while lighting stays apart in AnnualLightingCost.
  d.AnnualHeatingCost += d.Box[341] + d.Box[348] + d.Box[349] + e.WarmAirFanCost + d.Box[351] +
                         e.HydroCost + d.AltTechTotalEnergySaved + d.AltTechTotalEnergyUsed +
                         D.AltAddTechTotalEnergySaved + D.AltAddTechTotalEnergyUsed;
  d.AnnualHotwaterCost += e.SolarPumpCost;
  // Below version 992 the immersion and instantaneous water costs are in the total but not in the
  // yearly hot water cost.
  if (Run.Version >= 992)
    d.AnnualHotwaterCost += d.Box[345] + d.Box[346] + d.Box[347];
}
