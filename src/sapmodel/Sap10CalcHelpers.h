#pragma once
// Calculation helpers of the older engines that the SAP 10 pre-calculation shares: degree-days
// by base temperature, the back-up fraction of a heat pump or micro-CHP by plant size ratio,
// and the interpolation of a heat pump's test data at the dwelling's plant size ratio.

#include "Sap_Var.h"

class THeatPump2009;

// Degree-days at base temperature x [C]: the Jersey list for id_Jersey, else the UK list;
// clamped at 1.0 and 20.5.
double InterpolateTableByValue40(Countries Country, double x);

// Back-up (secondary) fraction of the table of plant size ratios 0.20 to 1.05 for a heating
// duration code 2 ("24"), 3 ("16"), 4 ("11") or 5 ("V"), rounded to three decimals; 0 for
// any other code.
double GetPlantSizeRatioBackupFraction(int HeatingDurationCode, double PSR);

// Heating duration code of a product's duration text: "24" 2, "16" 3, "11" 4, "V" 5, else -1.
int HeatingDurationCodeOf(const QString &DurationText);

struct THeatPumpPlantSizeRatioResult {
  double WaterHeatingEff = 0;
  double WaterHeatingNetSpecificElec = 0;
  double RunningHours = 0;
  double BackupFraction = 0;
  double SpaceHeatingNetSpecificElec = 0;
  double SpaceHeatingEff = 0;
};

// Interpolates the heat pump's test data of air-flow row AirFlowRow between the tested ratios
// j1 and j2 at PSR, with the daily hot-water volume Vd [litres]. Indices outside the record's
// arrays read as 0.
THeatPumpPlantSizeRatioResult CalcHeatPumpPlantSizeRatio(const THeatPump2009 &HeatPump, int j1,
                                                         int j2, int AirFlowRow,
                                                         int HeatingDurationCode, double PSR,
                                                         double Vd);

// A value from a schedule-2 and a schedule-3 test by the daily hot-water volume: schedule 2 at
// or below 100.2 litres, schedule 3 at or above 199.8, linear between; schedule 2 alone when
// the schedule 3 value is -1 or less.
double InterpolateBySchedule(double Schedule2, double Schedule3, double Vd);

// Rounds to Decimals places, halves to even; 0 for a value that is not finite.
double RoundToEven(double x, int Decimals);
