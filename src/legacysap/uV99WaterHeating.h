#pragma once
// Section (4) of the SAP 2009/2012 worksheet: hot-water use and its energy (44) to (46), the
// storage loss (47) to (57), the primary loss (59), the combi loss (61), the waste-water heat
// recovery saving (G10), solar water heating H1 to H20 and (63), the output of the water heater
// (64) and the gains from water heating (65).

#include "Sap_Var.h"

struct TV99CalcRun;

// Tables of the section, months 1 to 12.
double HotWaterUseFactor(int Month);       // Table 1c
double HotWaterTemperatureRise(int Month); // Table 1d [K]
double PrimaryLossFactorH5(int Month);     // Table H5
double ColdMainsTemperature(int Month);    // SAP 2009 Table G2 [C]
// The SAP 2009 monthly share of the annual radiation by pitch code 1 to 5 (0 for other codes).
double MonthlyRadiationFactor2009(int PitchCode, int Month);

// The annual combi loss [kWh] of a boiler without product test data by its store volume, the
// keep-hot facility and the daily volume Vd.
double CombiLossOtherSources(double StoreVolume, SEDBUKKeepHots KeepHot, double Vd);
// The annual primary loss [kWh] before 992; 0 where none applies.
double AnnualPrimaryLoss2009(const TV99CalcRun &Run);
// The 992 monthly primary loss [kWh] for p, the fraction of insulated pipework, and h, the hours.
double MonthlyPrimaryLoss2012(int Days, double p, double h);

// Whether the hot-water vessel is that of the second main system's database heat pump (its
// declared loss takes the temperature factor 0.54).
bool VesselFromSecondMainHeatPump(const TV99CalcRun &Run);
// (55) of a storage combi from the product database with hot-water tests [kWh/day]: its
// storage loss factor (F1, or F2 for tests 2 and 3) when the boiler has a store, else the loss
// of a flue-gas heat store that holds the water; never below 0.
double DatabaseStorageCombiStoreLoss(const TV99CalcRun &Run);

// The month's saving of waste-water heat recovery [kWh] (positive); 0 without a system.
double WWHRSaving(const TV99CalcRun &Run, int Month);
// Solar water heating: the H boxes and (63).
void SolarWaterHeating(TV99CalcRun &Run);

void WaterHeating(TV99CalcRun &Run);
