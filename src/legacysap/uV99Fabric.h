#pragma once
// The fabric steps of the SAP 2009/2012 worksheet: element statistics for the checklist and the
// EPC, U-values refreshed from the project's constructions, section (1) floor area and volume,
// section (3) heat losses with the thermal mass parameter, and the occupancy and hot-water use
// (42), (43) that the later steps and Appendix N read.

struct TV99CalcRun;

// Step 1: worst and area-weighted U-values by element class, the glazing averages and the
// glazing-type shares, from the U-values the elements hold when the calculation starts.
void ElementStatistics(TV99CalcRun &Run);
// Step 2 (actual dwelling only): each element linked to a construction of the open project takes
// its U-value rounded half up to two decimals; an element without a match keeps its own.
void RefreshUvaluesFromConstructions(TV99CalcRun &Run);
// Section (1): storey volumes, total floor area and DwellingVolume.
void FloorAreaAndVolume(TV99CalcRun &Run);
// Section (3): (31) to (40) and the thermal mass parameter (35); (25) must be formed.
void HeatLosses(TV99CalcRun &Run);
// (42) occupancy and (43) average daily hot-water use [litres/day].
void OccupancyAndHotWaterUse(TV99CalcRun &Run);

// Occupancy N of a total floor area [m2].
double V99AssumedOccupancy(double TotalFloorArea);
