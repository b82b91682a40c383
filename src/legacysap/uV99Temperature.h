#pragma once
// Section (7) of the SAP 2009/2012 worksheet: the external temperatures (96), the time constant
// and utilisation of gains, the living-area and rest-of-dwelling temperatures (86) to (90), the
// zone weighting of two main systems and the mean internal temperature (92), (93), each also for
// the cooling months June to August.

struct TV99CalcRun;
class TSAP_V99_Dwelling;

// Hours the heating is off on weekdays and at weekends (two periods each) [h].
struct TV99HeatingOffHours {
  double Weekday1 = 7, Weekday2 = 8, Weekend1 = 0, Weekend2 = 8;
};
// The rest of the dwelling by control type: 1 and 2 as the living area, 3 off 9 and 8 hours on
// both kinds of day.
TV99HeatingOffHours RestOfDwellingOffHours(int ControlType);

// (96) and (96)Cool of a month (the cooling one 0 outside June to August).
double ExternalTemperatureV99(const TV99CalcRun &Run, int Month);
double ExternalCoolingTemperatureV99(const TV99CalcRun &Run, int Month);

// The companion dwelling of main system 2; null when there is none.
TSAP_V99_Dwelling *SecondMainObject(const TV99CalcRun &Run);
// A second main system that shares the space heating with the first (AB[3], not the kind-4
// companion, not marked otherwise by AB[14]) and has its companion.
bool HasSecondMainShare(const TV99CalcRun &Run);

// The rest-of-dwelling temperature [C] of a day heated all day (Table N8) by a database
// micro-CHP or heat pump: by the control type and the heat loss parameter of Table 9c.
double AllDayRestOfDwellingTemperature(int ControlType, double HLP, int Version);
// Whether a month's (87) and (90) are weighed by the running hours of a database micro-CHP or
// heat pump: the heating months of every kind but the fabric-energy companions.
bool WeighsByRunningHours(const TV99CalcRun &Run, int Month);

void MeanInternalTemperature(TV99CalcRun &Run);
