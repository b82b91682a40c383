#include "uV99Energy.h"

#include "OlderCalcHelpers.h"
#include "OlderProductTables.h"
#include "Sap_Var.h"
#include "common.h"
#include "uAppendixU2012.h"
#include "uBuilding.h"
#include "uV99CalcContext.h"

#include <cmath>

namespace {

constexpr double PumpElectricity = 130;        // [kWh/year]
constexpr double LowPowerPumpElectricity = 30; // [kWh/year], SAP 2012
constexpr double NoThermostatPumpFactor = 1.3;
constexpr double HoursPerYear = 8760;
constexpr double DefaultDataBalancedFactor = 2.5;

} // namespace

TV99HeatFractions HeatFractions(double SecondFraction, double FirstMainShare) {
  TV99HeatFractions f;
  f.Box201 = SecondFraction;
  f.Box202 = 1 - f.Box201;
  f.Box203 = 1 - FirstMainShare;
  f.Box204 = f.Box202 * (1 - f.Box203);
  f.Box205 = f.Box202 * f.Box203;
  return f;
}

void PutMainHeatingOnTheHigherEmitter(TV99HeatFractions &F, double Factor1, double Factor2) {
  if (Factor1 == Factor2)
    return;
  F.Box203 = Factor2 < Factor1 ? 0 : 1;
  F.Box204 = F.Box202 * (1 - F.Box203);
  F.Box205 = F.Box202 * F.Box203;
}

double HotWaterOnlyBoilerEfficiency(int Index) {
  static constexpr double Efficiency[15] = {65, 70, 55, 46, 50, 60, 65, 65,
                                            70, 60, 70, 75, 45, 55, 65};
  if (Index < 0 || Index >= 15)
    return 0;
  return Efficiency[Index];
}

double MonthlyWaterHeaterEfficiency(double Q1, double Q2, double Winter, double Box216) {
  if (Q1 == 0 && Q2 == 0)
    return Box216;
  return Over(Q1 + Q2, Over(Q1, Winter) + Over(Q2, Box216));
}

double ElectricCPSUOnPeakEnergy(int Month, double H, double x) {
  if (Month >= 6 && Month <= 9)
    return 0;
  const double loss = H * 0.024 * DaysInMonth(Month);
  if (x == 0)
    return loss;
  return loss * x / (1 - std::exp(-x));
}

double CoolingEER(bool Entered, double EnteredEER, int LabelClass, int Column, bool Factor125) {
  // SAP 2012 Table 10c: split and packaged systems by energy label class A to G
  static constexpr double Table10c[7][2] = {{3.2, 3.0}, {3.0, 2.8}, {2.8, 2.6}, {2.6, 2.4},
                                            {2.4, 2.2}, {2.2, 2.0}, {2.0, 1.8}};
  double eer = EnteredEER;
  if (!Entered)
    eer = LabelClass < 1 || LabelClass > 7 || Column < 1 || Column > 2
              ? 0
              : Table10c[LabelClass - 1][Column - 1];
  return eer * (Factor125 ? 1.25 : 1.35);
}

double CentralHeatingPumpElectricity(int Version, bool LowPowerPump, bool HasPump) {
  if (Version != 992)
    return PumpElectricity;
  if (!HasPump)
    return 0;
  return LowPowerPump ? LowPowerPumpElectricity : PumpElectricity;
}

double NoThermostatFactor(bool WetMainSystem, bool ControlsHaveThermostat, bool BoilerInterlock) {
  return WetMainSystem && !ControlsHaveThermostat && !BoilerInterlock ? NoThermostatPumpFactor
                                                                      : 1.0;
}

double MechanicalVentilationFanEnergy(const TV99FanInputs &F) {
  const auto v = static_cast<BuildingVentilationsV98>(F.VentType);
  const bool balanced = v == id_V98BalancedMechNoRecover || v == id_V98BalancedMechWithRecover;
  if (!balanced && v != id_PositiveInputFromOutside && v != id_zV98WholeHouseExtracrVentilation &&
      v != id_V98DecentralizedWholeHouseExtracrVentilation)
    return 0;
  double e = 0;
  if (F.ExhaustAirHeatPump)
    e = F.DwellingVolume * F.SpecificFanPower * F.DefaultInUseFactor * F.Box23a *
        F.ExhaustAirFlowFactor * (HoursPerYear - F.HeatPumpRunningHours) / 3600;
  else
    e = F.SpecificFanPower * 1.22 * F.DwellingVolume * F.DefaultInUseFactor;
  if (balanced) {
    e = F.SpecificFanPower * 2.44 * F.Box23a * F.DwellingVolume;
    if (F.DefaultData)
      e *= DefaultDataBalancedFactor;
  }
  return e;
}

double ElectricCPSUExternalTemperature(const TV99CalcRun &Run, int Month) {
  if (Run.Version < 992)
    return UKExternalTemperature2009(Month);
  if (Run.UsesPostcodeClimate() && Run.D.ATable171PostcodeRegion2012)
    return Run.D.ATable171PostcodeRegion2012->ExternalTemperaturers[Month];
  return UKExternalTemperature2012(Month);
}

double ElectricCPSUMinimumTemperature(int Month, double Box45, double H, double Box93, double Cmax,
                                      double Box95) {
  return Over(Box45 * 1000 / (24 * DaysInMonth(Month)) + H * Box93 - Cmax - Box95, H);
}
