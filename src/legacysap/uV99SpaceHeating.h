#pragma once
// Section (8) of the SAP 2009/2012 worksheet: the space heating requirement (94) to (99), the
// space cooling requirement of June to August (100) to (108) and the fabric energy efficiency
// (109); also the weighting of a month's heating durations that database micro-CHP and heat
// pumps use for the mean internal temperature.

#include <array>

struct TV99CalcRun;
class TSAP_V99_Dwelling;

// Weekend days and weekdays of a month (9 and 22 outside 1 to 12).
struct TV99MonthDays {
  int Weekend, Weekday;
};
TV99MonthDays WeekendAndWeekdays(int Month);

// The mean internal temperature [C] of a month whose heating runs 9, 16 or 24 hours on
// different days, by the dwelling's day counts of Appendix N.
double WeightHeatingDurationTemperature(const TSAP_V99_Dwelling &D, int Month, double T9,
                                        double T16, double T24);

// The utilisation factor of the losses for cooling with a the month's utilisation parameter.
double CoolingUtilisationFactor(double Gains, double Loss, double a);

// Monthly external temperature [C] of the SAP 2009 table of a region 1..21; the SAP 2009 UK
// average for a dwelling without a region (0), whose table column holds zeros.
double Regional2009(int Region, int Month);
// The same, the twelve months at once (January first).
std::array<double, 12> Regionals2009(int Region);

// Monthly external temperature [C] of a SAP 2012 climate region 1..21 (0, the UK average).
double RegionalExternalTemperature2012(int Region, int Month);

void SpaceHeatingAndCooling(TV99CalcRun &Run);
