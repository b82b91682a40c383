#pragma once
// The U-value of a construction by the combined method of BS EN ISO 6946 with the conventions
// of BR 443: upper and lower limits, their combination (or the light-steel and SCI P312
// p-factors), the corrections, and the ground-floor, taper, condensation and dynamic steps.
// Every result is written into the construction and its layers.

class TConstruction;
struct TLayerCalcSettings;

// The entry: one or two directional runs, and the slightly ventilated cavity. ShowWarnings
// allows the zero-vapour-resistance message. Afterwards UvalueCalcState says whether the
// construction has a U-value at all.
void CalculateUvalue(TConstruction &Con, bool ShowWarnings);
// The same with the settings read once for the whole calculation: every layer of every run
// sees these values.
void CalculateUvalue(TConstruction &Con, bool ShowWarnings, const TLayerCalcSettings &settings);

// One complete run for one heat-flow direction (AustralianHeatflowInOutTypes); returns the
// U-value it stored in CombinedMethodUvalue [W/m2K].
double CalculateConstruction(TConstruction &Con, bool ShowWarnings, int Direction);
// The same with the settings the calculation has read.
double CalculateConstruction(TConstruction &Con, bool ShowWarnings, int Direction,
                             const TLayerCalcSettings &settings);

// Lower limit, heat-flow paths, upper limit, their combination and the corrections that are
// always added, with entry VarLayerEntry of the variable-layer list in place of the variable
// layer (-1 for the construction itself). Returns the U-value [W/m2K].
double CalculateCombinedLimits(int VarLayerEntry, TConstruction &Con, int Direction);
double CalculateCombinedLimits(int VarLayerEntry, TConstruction &Con, int Direction,
                               const TLayerCalcSettings &settings);
