// Energy and costs of a dwelling heated by a community scheme: the heat its CHP plant (or
// second boiler) and its boilers supply for space and water heating, the fans, lighting,
// standing charges and the total cost (97).
#include "OlderCalcHelpers.h"
#include "OlderFuelPrices.h"
#include "OlderFuelTable.h"
#include "SAP_Data.h"
#include "Sap2005Run.h"
#include "common.h"
#include "uBuilding.h"

#include <algorithm>

namespace {

// This price and the one for CHP heat apply when no EPC prices are asked for; an EPC run takes its
// prices from the fuel table instead.
constexpr double BoilerHeatPrice = 1.99; // [p/kWh] community heat from boilers
constexpr double ChpHeatPrice = 1.39;    // [p/kWh] community heat from CHP
constexpr double InstantaneousGasEfficiency = 0.72;
constexpr double DefaultBalancedFanPower = 2.0; // [W/(l/s)]
constexpr double DefaultExtractFanPower = 0.8;  // [W/(l/s)]
constexpr double BalancedFanFactor981 = 2.44;
constexpr double ExtractFanFactor = 1.22;
constexpr double BalancedFanFactor980 = 0.6;
constexpr double SolarPumpElectricity = 75; // [kWh/year]

// Indexes the array of community fuel costs. The enumerators convert silently to array positions,
// so reordering them moves each price to another slot for whoever reads the array.
enum CommunityPrice {
  SpaceFromChp,
  SpaceFromBoilers,
  WaterFromChp,
  WaterFromBoilers,
  WaterInDwellingOnPeak,
  WaterInDwellingOffPeak,
  Fans,
  Lighting
};

bool IsBalanced(BuildingVentilationsV98 Type) {
  return Type == id_V98BalancedMechNoRecover || Type == id_V98BalancedMechWithRecover;
}

bool IsImmersion(HotWaterHeatings Heater) {
  return Heater == id_SingleElecImmersion || Heater == id_DualElecImmersion;
}

} // namespace

// Multiplier on the heat delivered, so 1.1 means ten percent extra for losses in the network. A
// code outside 0 to 3 yields 0, and a heat multiplied by it becomes 0 too.
double CommunityDistributionLossFactor(int Code) {
  switch (Code) {
  case 0:
    return 1.2;
  case 1:
  case 2:
    return 1.1;
  case 3:
    return 1.05;
  default:
    return 0;
  }
}

// Sums ventilation fans and solar pump in kWh a year. Sources 1 and 2 bring a specific fan power
// of their own, others use the defaults: an extract system in 200 m3 takes 0.8 * 1.22 * 200 =
// 195.2.
double CommunityFanElectricity(const TSap2005Run &Run) {
  const TSAP_Data &d = Run.D;
  const double volume = d.DwellingVolume;
  const bool userFan = d.SourceOfMechVentParams == 1 || d.SourceOfMechVentParams == 2;
  double fans = 0;
  if (Run.Dwelling.SAP_981) {
    if (IsBalanced(d.VentType))
      fans = (userFan ? d.MechVentUserDefinedSPFToUseInCalculation : DefaultBalancedFanPower) *
             BalancedFanFactor981 * d.Box[172] * volume;
    else if (d.VentType == id_PositiveInputFromOutside ||
             d.VentType == id_zV98WholeHouseExtracrVentilation ||
             d.VentType == id_V98DecentralizedWholeHouseExtracrVentilation)
      fans = (userFan ? d.MechVentUserDefinedSPFToUseInCalculation : DefaultExtractFanPower) *
             ExtractFanFactor * volume;
  } else if (IsBalanced(d.VentType)) {
    // Without SAP_981 only balanced systems count and the fan data are not used: 200 m3 gives 120
    // kWh.
    fans = BalancedFanFactor980 * volume;
  }
  if (d.SolarPannelArea > 0 && !d.SolarPoweredPump)
    fans += SolarPumpElectricity;
  return fans;
}

// Works from heat demand through fuel and prices to the total in Box[97]. The box numbers carry
// other meanings than for individual systems: here Box[83] is the share of the first heat source,
// there it is an efficiency.
void CommunityHeatingEnergyAndCosts(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  const TSAP_V9x_Data &v = Run.V;
  auto &Box = d.Box;
  auto &price = d.CommHeatFuelCosts;
  const HotWaterSources source = v.HotWaterSource;
  const bool instantaneous = source == id_HotWaterInstantAtPointOfUse;
  const bool waterOnlyFromChp =
      source == id_HotWaterCommunityDHWOnly && d.DHWOnlyComunityHeatIsCHPz;
  const bool epc = Run.PriceForEPC;

  // All three conditions are needed, since a second boiler without fuel, efficiency or a remaining
  // share could supply nothing. When it exists it takes over the boxes and price slots of the CHP
  // plant.
  d.UseSecondCommunityBoiler = !v.PrimSpaceHeating2FuelName.isEmpty() &&
                               d.CommunityHeatingsBoiler2Efficiency > 0 &&
                               d.Boiler1HeatFraction < 1;
  const bool second = d.UseSecondCommunityBoiler;
  const int kind = d.TankHeater == id_SingleElecImmersion ? 1
                   : d.TankHeater == id_DualElecImmersion ? 2
                                                          : 0;

  Box[82] = Run.MainSpaceEfficiency;
  Box[83] = second ? 1 - d.Boiler1HeatFraction : d.FractionHeatFromCHP;
  Box[84] = 1 - Box[83];
  Box[85] = CommunityDistributionLossFactor(d.ComunityHeatDistSystem);
  // Box[82] is in percent, hence the factor 100. A demand of 10000 kWh with a share of 0.6, an
  // efficiency of 100 and a loss factor of 1.05 gives 6300 kWh.
  Box[86] = Over(Box[81] * Box[83] * 100, Box[82]) * Box[85];
  Box[87] = Over(Box[81] * Box[84] * 100, Box[82]) * Box[85];

  d.CommunityHeatingWaterHeatingRequirement = Box[51];
  // Water heated at the tap does not pass through the network, so no distribution loss is applied,
  // only the heater's efficiency: 1800 kWh by gas needs 1800 / 0.72 = 2500 kWh.
  if (instantaneous) {
    d.WaterHeatingEff = d.InstWaterHeaterFuel == id_StdTarrifElecInstHotWaterFuel
                            ? 1.0
                            : InstantaneousGasEfficiency;
    Box[145] = Over(Box[51], d.WaterHeatingEff);
    Box[121] = 0;
  } else if (source == id_HotWaterCommunityDHWOnly) {
    // The whole demand goes to one box with the loss factor of the hot water network, which
    // EnergyRequirementsAndCosts sets before it calls this function.
    Box[145] = 0;
    Box[121] = Box[51] * d.DHWOnlyComunityHeatDistLoss;
  } else {
    Box[145] = Over(Box[51] * Box[83] * 100, Box[82]) * Box[85];
    Box[121] = Over(Box[51] * Box[84] * 100, Box[82]) * Box[85];
  }
  Box[88] = CommunityFanElectricity(Run);

  // The boiler price must be set first, because a second boiler in the place of the CHP plant
  // copies it on the next line.
  price[SpaceFromBoilers] = epc ? FuelPrice(Run, id_HeatFromBoilersGas_V98FuelID) : BoilerHeatPrice;
  price[SpaceFromChp] = second ? price[SpaceFromBoilers]
                        : epc  ? FuelPrice(Run, id_HeatFromCHP_V98FuelID)
                               : ChpHeatPrice;
  Box[89] = Box[86] * price[SpaceFromChp] * 0.01;
  Box[90] = Box[87] * price[SpaceFromBoilers] * 0.01;
  price[WaterFromBoilers] = epc ? price[SpaceFromBoilers] : BoilerHeatPrice;
  price[WaterFromChp] = second ? price[WaterFromBoilers]
                        : epc  ? FuelPrice(Run, id_HeatFromCHP_V98FuelID)
                               : ChpHeatPrice;
  // Hot water bought alone from CHP is charged here on Box[121]. Box[92] is set to 0 further down
  // for that case, so the same heat is not paid for twice.
  if (instantaneous)
    Box[91] = 0;
  else if (waterOnlyFromChp)
    Box[91] = Box[121] * (epc ? FuelPrice(Run, id_HeatFromCHP_V98FuelID) : ChpHeatPrice) * 0.01;
  else
    Box[91] = Box[145] * price[WaterFromChp] * 0.01;

  // The branches below fill only the boxes that concern them, so the others must not keep amounts
  // from an earlier calculation.
  for (int n : {93, 141, 137, 138, 139})
    Box[n] = 0;
  price[WaterInDwellingOnPeak] = FuelPrice(Run, id_StandardTarriff_V98FuelID);
  d.ComunityWaterHeatingEnergyRequirement = Box[51];

  if (instantaneous) {
    d.InstantWaterHeatingUnitFuelPrice = InstantaneousWaterHeaterPrice(Run);
    price[WaterInDwellingOnPeak] = d.InstantWaterHeatingUnitFuelPrice;
    price[WaterInDwellingOffPeak] = 0;
    Box[137] = d.ComunityWaterHeatingEnergyRequirement * price[WaterInDwellingOnPeak] * 0.01;
    price[Fans] = price[Lighting] = FuelPrice(Run, id_StandardTarriff_V98FuelID);
  } else {
    if (d.TankHeater == id_BoilerFeedz) {
      Box[92] = Box[121] * price[WaterFromBoilers] * 0.01;
      d.ComunityWaterHeatingEnergyRequirement *= Box[85];
    } else if (IsImmersion(d.TankHeater) && d.OffPeakElecImmers) {
      price[WaterInDwellingOnPeak] = FuelPrice(Run, id_7HourTarriffOnPeak_V98FuelID);
      price[WaterInDwellingOffPeak] = FuelPrice(Run, id_7HourTarriffOffPeak_V98FuelID);
      // The formula goes below 0 for large cylinders: then nothing is heated on-peak.
      Box[93] = std::max(0.0, CalcOnPeakFractionV98(kind, MainFuelID(Run), d.TotalFloorArea(),
                                                    d.TankVolumeRealToUseInCalculation) /
                                  100);
      // The two fractions add up to 1: a formula result of 15 percent gives 0.15 on-peak and 0.85
      // off-peak.
      Box[141] = 1 - Box[93];
      Box[137] = Box[51] * Box[93] * price[WaterInDwellingOnPeak] * 0.01;
      Box[138] = Box[51] * Box[141] * price[WaterInDwellingOffPeak] * 0.01;
      d.ComunityWaterHeatingEnergyImersion = (Box[93] + Box[141]) * Box[51];
    } else if (IsImmersion(d.TankHeater)) {
      Box[93] = 1;
      price[WaterInDwellingOnPeak] = FuelPrice(Run, id_StandardTarriff_V98FuelID);
      Box[137] = Box[51] * Box[93] * price[WaterInDwellingOnPeak] * 0.01;
      d.ComunityWaterHeatingEnergyImersion = Box[51] * Box[93];
    }
    // Fans and lighting follow the on-peak price just chosen, which is the 7-hour one for an
    // off-peak immersion. The instantaneous branch asks for the standard tariff instead, since its
    // water price may be that of a gas.
    price[Fans] = price[Lighting] = price[WaterInDwellingOnPeak];
  }
  if (waterOnlyFromChp)
    Box[92] = 0;

  Box[94] = Box[88] * price[Fans] * 0.01;
  Box[142] = d.El * price[Lighting] * 0.01;
  const auto sc = [&Run](int Fuel) {
    return GetAdditionalStandingChargeV98(GetV98FuelsRecord(Fuel), Run.Dwelling.SAP_981,
                                          Run.PriceForEPC);
  };
  Box[139] = sc(id_HeatFromBoilersGas_V98FuelID);
  if (IsImmersion(d.TankHeater))
    Box[139] += sc(MainOffPeakFuelID(Run));

  // Has to precede the total, which reads the photovoltaic, wind and alternative technology
  // amounts set by this call.
  RenewablesAndAlternativeTechnology(Run);

  // Box[135] and the saved energy are already negative and are added, while the wind amount is
  // positive and is subtracted.
  Box[97] = Box[89] + Box[90] + Box[91] + Box[92] + Box[137] + Box[138] + Box[94] + Box[142] +
            Box[139] + Box[135] + Box[136] + d.AltTechTotalEnergyUsed + d.AltTechTotalEnergySaved -
            d.EWindCost;
  d.AnnualLightingCost = Box[142];
  // Fans and standing charges are counted as heating. Renewable and alternative technology amounts
  // appear in the total only, so the three annual costs need not add up to it.
  d.AnnualHeatingCost = Box[89] + Box[90] + Box[94] + Box[139];
  d.AnnualHotwaterCost = Box[91] + Box[92] + Box[137] + Box[138];
}
