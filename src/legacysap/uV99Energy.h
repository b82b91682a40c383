#pragma once
// Rules of the SAP 2009/2012 worksheet's section (9a), the energy requirements of individual
// heating systems: the fractions of heat from each system, the hot-water-only boiler
// efficiencies, the water heater's monthly efficiency, the electric CPSU's on-peak energy, the
// cooling system's energy efficiency ratio and the central heating pump's electricity.

#include "Sap_Var.h"

struct TV99CalcRun;

// (201) to (205) from the secondary fraction and main system 1's share of the main heating.
struct TV99HeatFractions {
  double Box201 = 0, Box202 = 0, Box203 = 0, Box204 = 0, Box205 = 0;
};
TV99HeatFractions HeatFractions(double SecondFraction, double FirstMainShare);
// Scotland before 992 with two main systems of different emission factors: all main heating
// on the higher-emitting system, (203) 0 when main system 2's factor is the lower, else 1.
void PutMainHeatingOnTheHigherEmitter(TV99HeatFractions &F, double Factor1, double Factor2);

// (216) of a hot-water-only boiler by its fuel-and-age index [%]; 0 beyond the table.
double HotWaterOnlyBoilerEfficiency(int Index);

// (217) of a month: (216) when Q1 and Q2 are both 0, else (Q1 + Q2) / (Q1/winter + Q2/(216)).
double MonthlyWaterHeaterEfficiency(double Q1, double Q2, double Winter, double Box216);
// Whether a CPSU main system condenses: by its name, its heating code (some published names say
// "condensing" in lower case, and "non-condensing" must not count) or its product record.
bool IsCondensingCPSU(const QString &TypeName, int XMLSystemCode, bool FromDatabase,
                      int DatabaseCondensing);

// The electric CPSU's on-peak energy of a month [kWh] from (39), the days and x.
double ElectricCPSUOnPeakEnergy(int Month, double H, double x);

// (209): the entered ratio, or the SAP 2012 Table 10c default of the energy label class (1 A
// to 7 G) and column (1 split, 2 packaged), 0 outside; times 1.25 with Factor125, else 1.35.
double CoolingEER(bool Entered, double EnteredEER, int LabelClass, int Column, bool Factor125);

// Electricity of one central heating pump [kWh/year] and the factor without a thermostat.
double CentralHeatingPumpElectricity(int Version, bool LowPowerPump, bool HasPump);
double NoThermostatFactor(bool WetMainSystem, bool ControlsHaveThermostat, bool BoilerInterlock);

// What the mechanical ventilation fans' electricity (230a) depends on.
struct TV99FanInputs {
  int VentType = 0;            // BuildingVentilationsV98
  double DwellingVolume = 0;   // [m3]
  double SpecificFanPower = 0; // [W/(l/s)]
  double DefaultInUseFactor = 1;
  double Box23a = 0; // system air change rate [ach]
  bool ExhaustAirHeatPump = false;
  double ExhaustAirFlowFactor = 1;
  double HeatPumpRunningHours = 0; // [h/year]
  bool DefaultData = false;        // no user or product data for the fans
};
// (230a) [kWh/year]; 0 for a ventilation kind without fans of its own.
double MechanicalVentilationFanEnergy(const TV99FanInputs &F);

// The external temperature [C] against which the electric CPSU's minimum temperature is taken:
// the UK average of SAP 2009 before 992, of SAP 2012 from it, the postcode district's for the
// heat-demand and EPC-cost companions (the SAP 2012 UK average without a district).
double ElectricCPSUExternalTemperature(const TV99CalcRun &Run, int Month);
// The CPSU's minimum temperature of a month [C] from (45), (39), (93), Cmax and (95).
double ElectricCPSUMinimumTemperature(int Month, double Box45, double H, double Box93, double Cmax,
                                      double Box95);

// (216) and the water heater's efficiency as a fraction, with whether it holds unchanged in
// every month (a fixed efficiency).
struct TV99WaterHeaterEfficiency {
  double Box216 = 0; // [%]
  bool Fixed = false;
};
TV99WaterHeaterEfficiency WaterHeaterEfficiency(TV99CalcRun &Run);

// The sum of a monthly box over the year.
double YearSum(const Double12Array &a);
// The companion of main system 2 when the dwelling has one (AB[3]; never the dwelling itself,
// none for the second-main-heating companion).
class TSAP_V99_Dwelling;
TSAP_V99_Dwelling *SecondMainHeatingCompanion(const TV99CalcRun &Run);

// The dwelling whose system heats the water: main system 2's companion when the water comes
// from it (AB[15] with AB[3], not in that companion itself), else the dwelling.
TSAP_V99_Dwelling &WaterHeatingDwelling(const TV99CalcRun &Run);

// The step (9): fractions and efficiencies (201) to (209), micro-CHP and database heat pumps,
// the heat FGHRS recovers into (64), the monthly fuels (211) to (221), the electric CPSU's two
// rates, keep-hot, pumps and fans (230a) to (231). Sets the electricity tariff and the prices
// of electricity for pumps, fans and lighting first, which the step's micro-CHP costs use.
void EnergyRequirements(TV99CalcRun &Run);
// (238), the total delivered energy; needs the renewables step.
void DeliveredEnergy(TV99CalcRun &Run);
