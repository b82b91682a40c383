/*
 * Chooses the temperature factor for storage loss from the hot-water source, the declared-loss
 * flag and the dwelling's controls and tank volume. Both entry points ask SharedFactor for the
 * rows the editions have in common and add their own around it; the V99 one tests some of its rows
 * first, because they must win over the shared ones. A case that no row covers gives 1.0.
 */
#include "OlderStorageFactors.h"

#include "SAP_Data.h"
#include "Sap10ProductRecords.h"
#include "uBuilding.h"

namespace {

bool IsImmersion(HotWaterHeatings Heater) {
  return Heater == id_SingleElecImmersion || Heater == id_DualElecImmersion;
}

// 0.6 with a cylinder thermostat, 0.78 without; x 0.9 with a separate hot-water timer unless
// an immersion heats the tank.
double Base(const TSAP_Data &D) {
  // With thermostat and timer the result is 0.6 x 0.9 = 0.54, without the thermostat 0.702; an
  // immersion-heated tank with both stays at 0.6.
  const double base = D.zCylinderStat ? 0.6 : 0.78;
  return D.SeperateTimerForDHW && !IsImmersion(D.TankHeater) ? base * 0.9 : base;
}

// Thermal store, or CPSU burning gas.
double StoreFactor(const TSAP_Data &D, bool DeclaredLoss) {
  const bool timer = D.ThermalStoreOrCPSUHasSeperateTimerForHeatingStore;
  const double f = DeclaredLoss ? (timer ? 0.7209 : 0.89) : (timer ? 0.8748 : 1.08);
  // Outside an airing cupboard the factor rises by a tenth: declared loss without a timer gives
  // 0.89 x 1.1 = 0.979.
  return D.ThermalStoreOrCPSUInAiringCupboard ? f : f * 1.1;
}

// Electric CPSU with a declared loss, by operating temperature.
double ElectricCPSUFactor(int OperatingTemperature) {
  switch (OperatingTemperature) {
  case 85:
    return 1.09;
  case 90:
    return 1.15;
  case 95:
    return 1.21;
  default:
    // Adds 0.012 a degree from 85, so 88 gives 1.126; the line meets the fixed values at 90 and 95
    // and is not clamped outside them.
    return 1.09 + (OperatingTemperature - 85) * (1.21 - 1.09) / 10;
  }
}

// With Other, SharedFactor has left Factor untouched, so the caller must go on to its own rows.
enum class TCase { Done, Other };

// The rows the two editions share; Other for a source neither covers the same way.
TCase SharedFactor(const TSAP_Data &D, HotWaterSources Source, bool DeclaredLoss,
                   const HeatingSystemRecord &System, double &Factor) {
  const double V = D.TankVolumeRealToUseInCalculation;
  switch (Source) {
  case id_HotWaterTank:
    Factor = Base(D);
    return TCase::Done;
  case id_HotWaterMultiPoint:
    Factor = DeclaredLoss && V <= 0 ? 1.0 : Base(D);
    return TCase::Done;
  case id_HotWaterCommunityHeating:
  case id_HotWaterCommunityDHWOnly:
    Factor = 0.6;
    return TCase::Done;
  case id_HotWaterBoilerWithThermalStore:
    Factor = StoreFactor(D, DeclaredLoss);
    return TCase::Done;
  case id_HotWaterCPSU:
    if (System.FuelGroup == id_Gas)
      Factor = StoreFactor(D, DeclaredLoss);
    else if (System.FuelGroup == id_Electric)
      Factor = DeclaredLoss ? ElectricCPSUFactor(D.CPSUOpTemp) : 1.0;
    else
      return TCase::Other;
    return TCase::Done;
  case id_HotWaterCombiBoiler:
    // Below a volume of 115 the factor grows as the store shrinks: at 75 a primary store gets 0.82
    // + 0.0022 x 40 = 0.908 and a secondary one 0.664. Both formulas meet their fixed value at
    // 115.
    if (D.CombiBoilerType() == id_CombiBoilerTypeStorageCombiPrim)
      Factor = DeclaredLoss ? 1.0 : V >= 115 ? 0.82 : 0.82 + 0.0022 * (115 - V);
    else if (D.CombiBoilerType() == id_CombiBoilerTypeStorageCombiSecond)
      Factor = DeclaredLoss ? 1.0 : V >= 115 ? 0.6 : 0.6 + 0.0016 * (115 - V);
    else
      return TCase::Other;
    return TCase::Done;
  default:
    return TCase::Other;
  }
}

} // namespace

double GetStorageTemperatureFactorV98(const TSAP_V98_Dwelling &Dwelling, bool DeclaredLoss,
                                      const HeatingSystemRecord &System) {
  const TSAP_Data &D = *Dwelling.SAP_Data();
  const HotWaterSources source = Dwelling.SAP_V9x_Data()->HotWaterSource;
  double factor = 1.0;
  if (SharedFactor(D, source, DeclaredLoss, System, factor) == TCase::Done)
    return factor;
  // Uses the figures of a cylinder with a thermostat without looking at zCylinderStat; with a
  // declared loss this source gets 1.0.
  if (source == id_HotWaterFromMicroCHPOrDBHeatPump && !DeclaredLoss)
    return D.SeperateTimerForDHW && !IsImmersion(D.TankHeater) ? 0.54 : 0.6;
  return 1.0;
}

double GetStorageTemperatureFactorV99(const TSAP_V99_Dwelling &Dwelling, bool DeclaredLoss,
                                      const HeatingSystemRecord &System, int SAPVersion) {
  const TSAP_Data &D = *Dwelling.SAP_Data();
  const HotWaterSources source = Dwelling.SAP_V9x_Data()->HotWaterSource;
  const double V = D.TankVolumeRealToUseInCalculation;
  const bool community =
      source == id_HotWaterCommunityHeating || source == id_HotWaterCommunityDHWOnly;
  // Must come before SharedFactor, which would answer 0.6 for community heating.
  if (SAPVersion >= 992 && community && Dwelling.getAB(AB_CommunityPlateHeatExchanger))
    return 1.0;
  // Replaces the shared storage-combi figures from version 992 on: at a volume of 75 a primary
  // store gets 2.8128 instead of 0.908. Other combi types drop through.
  if (SAPVersion >= 992 && !DeclaredLoss && source == id_HotWaterCombiBoiler) {
    if (D.CombiBoilerType() == id_CombiBoilerTypeStorageCombiPrim)
      return V >= 115 ? 2.54 : 2.54 + 0.00682 * (115 - V);
    if (D.CombiBoilerType() == id_CombiBoilerTypeStorageCombiSecond)
      return V >= 115 ? 1.86 : 1.86 + 0.00496 * (115 - V);
  }
  // Settled here in full, as SharedFactor has no row for this source. Unlike in V98, an immersion
  // does not cancel the timer's reduction, and a declared loss with a tank volume takes the
  // cylinder factor.
  if (source == id_HotWaterFromMicroCHPOrDBHeatPump) {
    if (!DeclaredLoss)
      return D.SeperateTimerForDHW ? 0.54 : 0.6;
    return V > 0 ? Base(D) : 1.0;
  }
  double factor = 1.0;
  if (SharedFactor(D, source, DeclaredLoss, System, factor) == TCase::Done)
    return factor;
  if (DeclaredLoss) {
    // A store of the flue-gas heat recovery system is a store of its own.
    const TFGHR *fghrs = Dwelling.FGHRSystem();
    if (Dwelling.getAB(AB_FGHRSFitted) && fghrs && fghrs->HeatStore > 1 &&
        fghrs->HeatStoreTotalVolume > 0)
      return D.SeperateTimerForDHW ? 0.54 : 0.6;
  }
  return 1.0;
}
