// Water heating energy requirement, boxes (39) to (52).
#include "OlderCalcHelpers.h"
#include "OlderDwellingRoutines.h"
#include "SAP_Data.h"
#include "Sap2005Run.h"
#include "SapTextHelpers.h"
#include "common.h"
#include "uBuilding.h"

namespace {

constexpr int SolarStoreVolumeBox = 11;      // H11, dedicated solar storage [litres]
constexpr int NoPrimaryLossSystemCode = 191; // main system whose primary circuit loses nothing
// The 238 and 127 days make up the year, so the two shares add up to 1 and a split loses nothing.
constexpr double HeatingSeasonShare = 238.0 / 365;
constexpr double SummerShare = 127.0 / 365;
constexpr double CombiLossReferenceVolume = 100; // [litres/day]

// Annual loss between heat source and cylinder. The tests run from general to special and a later
// one overrides an earlier one, so their order is part of the rule.
double PrimaryCircuitLoss(const TSap2005Run &Run) {
  const TSAP_Data &d = Run.D;
  const HotWaterSources source = Run.V.HotWaterSource;
  const double volume = d.TankVolumeRealToUseInCalculation;
  double loss = 0;
  if (((d.TankHeater == id_BoilerFeedz || d.TankHeater == id_HotWaterOnlyBoiler) &&
       source != id_HotWaterCombiBoiler) ||
      (source == id_HotWaterFromMicroCHPOrDBHeatPump && volume > 0) ||
      (source == id_HotWaterMultiPoint && volume > 0)) {
    // Pipe insulation and a cylinder thermostat count alike: both give 360, either one 610,
    // neither 1220.
    if (d.InsulatedPrimary && d.zCylinderStat)
      loss = 360;
    else if (d.InsulatedPrimary || d.zCylinderStat)
      loss = 610;
    else
      loss = 1220;
  }
  if (source == id_HotWaterCPSU)
    loss = 0;
  if (Run.V.PrimeHeatingGroup > id_UndefinedHeatingSystemGroup)
    Sap2005Refusals(Run).Require(Run.MainSystem, THeatingRole::MainSystem, hsfXMLSystemCode);
  if (Run.MainSystem.XMLSystemCode == NoPrimaryLossSystemCode)
    loss = 0;
  // Comes after the system code test, so a thermal store gets its own figure even where that test
  // has just set the loss to 0.
  if (source == id_HotWaterBoilerWithThermalStore) {
    if (d.ThermalStoreCoupling == id_CloseCoupledThermalStore)
      loss = 0;
    else
      loss = d.InsulatedPrimary ? 280 : 470;
  }
  return loss;
}

} // namespace

// Works towards the heater output in box (51): demand, plus distribution, storage, primary and
// combi losses, less the solar input. The floor area must already be known, because the demand is
// derived from it.
void WaterHeatingRequirement(TSap2005Run &Run) {
  TSAP_V98_Dwelling &dw = Run.Dwelling;
  TSAP_Data &d = Run.D;
  auto &Box = d.Box;
  const HotWaterSources source = Run.V.HotWaterSource;
  const double volume = d.TankVolumeRealToUseInCalculation;

  const THotWaterEnergyV98 energy = CalcHotWaterEnergyV98(d.TotalFloorArea());
  Run.DailyHotWaterVolume = energy.DailyVolume;
  Box[39] = energy.Energy85;
  Box[40] = energy.Energy15;
  // Which of these boxes get filled depends on the path taken below, so they start from zero.
  for (int n : {41, 42, 43, 44, 45, 46, 128, 129, 144})
    Box[n] = 0;

  if (!IsWithoutHotWaterCylinder(source, d.CombiBoilerType(), 0, volume, 0)) {
    const double declared = d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation;
    Box[43] = volume;
    // A declared loss is per day and needs just the temperature factor: 1.5 * 0.6 * 365 = 328.5.
    // Without one the loss is built from volume, insulation, volume factor and temperature factor.
    if (declared > 0) {
      Box[41] = declared;
      Box[144] = GetStorageTemperatureFactorV98(true, Run.MainSystem, dw);
      Box[42] = Box[41] * Box[144] * 365;
      Box[46] = Box[42];
    } else {
      Box[44] = CalcCylinderLossFactor(d.HotWaterTankInsulationType, d.CombiBoilerType(),
                                       d.ThermalStoreType, d.HotWaterTankInsulationThickness,
                                       source, d.OffPeakElecImmers,
                                       d.ThermalStoreOrCPSUInAiringCupboard, Run.V.PrimeFuelName());
      Box[128] = CalcCylinderVolumeFactor(volume);
      Box[129] = GetStorageTemperatureFactorV98(false, Run.MainSystem, dw);
      Box[45] = Box[43] * Box[44] * Box[128] * Box[129] * 365;
      Box[46] = Box[45];
    }
  }

  Box[48] = PrimaryCircuitLoss(Run);
  if (source == id_HotWaterInstantAtPointOfUse)
    Box[40] = 0;

  double solarInput = 0;
  dw.getSolarValuesV98(d.SolarPannelArea, volume, solarInput, Run.DailyHotWaterVolume, dw.SAP_981);
  Box[50] = solarInput;

  // Where solar and heater share one cylinder, the solar part is left out of the storage loss.
  // With 50 of 200 litres for solar, a loss of 400 in box (46) becomes 300 in box (47).
  const bool sharedSolarStore = d.SolarPannelArea > 0 && !d.SeparateSolarCylinder;
  d.CylinderSizeUsedForLoss = sharedSolarStore ? volume - d.SolarTankVolume : volume;
  Box[47] =
      sharedSolarStore ? Box[46] * Over(Box[43] - HBox(d, SolarStoreVolumeBox), Box[43]) : Box[46];

  if (source == id_HotWaterInstantAtPointOfUse)
    for (int n : {40, 41, 144, 42, 43, 44, 128, 129, 45})
      Box[n] = 0;
  // Replaces the result of PrimaryCircuitLoss, so it has to follow that call and precede the sums
  // that use box (48).
  if (Run.V.PrimeHeatingGroup == id_zCommunityHeatingscheme &&
      source == id_HotWaterCommunityHeating)
    Box[48] = 360;

  // The demand is split by days but the solar input in halves. A sum of 3650 gives 2380 and 1270;
  // a solar input of 1000 leaves outputs of 1880 and 770.
  if (source == id_HotWaterFromMicroCHPOrDBHeatPump) {
    const double sum = Box[39] + Box[40] + Box[47] + Box[48];
    d.microCHRTotalWinterWaterHeatingEnergyReq = sum * HeatingSeasonShare;
    d.microCHRTotalSummerWaterHeatingEnergyReq = sum * SummerShare;
    d.microCHRWinterWaterHeatingOutput = d.microCHRTotalWinterWaterHeatingEnergyReq - Box[50] / 2;
    d.microCHRSummerWaterHeatingOutput = d.microCHRTotalSummerWaterHeatingEnergyReq - Box[50] / 2;
  }

  Box[49] = 0;
  if (source == id_HotWaterCombiBoiler) {
    bool keepHotElectric = false;
    Box[49] = CalcCombiLossFromDatabaseV98(dw, Run.DailyHotWaterVolume, keepHotElectric);
    // Below 100 litres a day the combi loss shrinks in proportion: at 80 litres 0.8 of it remains.
    // Larger volumes leave it unscaled.
    if (Run.DailyHotWaterVolume < CombiLossReferenceVolume)
      Box[49] *= Run.DailyHotWaterVolume / CombiLossReferenceVolume;
  }
  Box[51] = Box[39] + Box[40] + Box[47] + Box[48] + Box[49] - Box[50];

  // Cleared on every run, since the block below fills some of these only with a summer immersion
  // heater and old values would otherwise remain.
  d.PrimaryCircuitLossWinter = d.PrimaryCircuitLossSummer = 0;
  d.TotalWinter238Days = d.TotalSummer127Days = 0;
  d.OutputFromWaterHeaterBoiler = d.OutputFromWaterHeaterImmersion = 0;
  d.WaterHeatingCostImmersion = d.WaterHeatingCostBoiler = 0;
  d.WaterHeatingUnitCostImmersion = d.WaterHeatingUnitCostBoiler = 0;
  d.WaterHeatingBoilerCO2 = d.WaterHeatingImmersionCO2 = 0;
  d.WaterHeatingFuelBoiler = d.WaterHeatingFuelImmersion = 0;
  d.MicroCHPFuelSoldBack = d.MicroCHPFuelSoldBackUnitCost = d.MicroCHPFuelSoldBackCostPerYear = 0;
  d.microCHRWinterWaterHeatingFuelCost = d.microCHRSummerWaterHeatingFuelCost = 0;
  d.microCHRWinterWaterHeatingFuel = d.microCHRSummerWaterHeatingFuel = 0;
  d.MicroCHPFuelSoldBackEmmPerYear = d.MicroCHPFuelSoldBackEmm = 0;
  d.MicroCHPFuelSoldBackPrimePerYear = d.MicroCHPFuelSoldBackPrime = 0;
  if (d.SummerImmersionHeater) {
    // The boiler rests in summer while the immersion heater works, so the primary loss falls
    // wholly in the winter part.
    d.PrimaryCircuitLossWinter = Box[48];
    d.PrimaryCircuitLossSummer = 0;
    d.TotalWinter238Days =
        (Box[39] + Box[40] + Box[47] + d.PrimaryCircuitLossWinter) * HeatingSeasonShare;
    d.TotalSummer127Days = (Box[39] + Box[40] + Box[47] + d.PrimaryCircuitLossSummer) * SummerShare;
    d.OutputFromWaterHeaterBoiler = d.TotalWinter238Days - Box[50] / 2;
    d.OutputFromWaterHeaterImmersion = d.TotalSummer127Days - Box[50] / 2;
  }

  // Heat gains from hot water. Storage loss warms the dwelling only if the cylinder stands in
  // heated space, and community heating is treated as if it did.
  const bool storeInHeatedSpace = d.CylinderInHeatedSpace || source == id_HotWaterCommunityHeating;
  Box[52] =
      0.25 * (Box[39] + Box[49]) + 0.8 * (Box[40] + Box[48] + (storeInHeatedSpace ? Box[47] : 0));
}
