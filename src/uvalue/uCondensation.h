#pragma once
// Interstitial condensation by the Glaser method: two-season interface values and the monthly
// build-up and evaporation over a year of climate.
// J3 provides: uCondensation.h CalculateMonthlyCondensation CheckZeroVapourResistance

#include "uVapourPressure.h"

class TConstruction;
struct TLayerCalcSettings;

// Interface temperatures, pressures and build-ups for the winter and summer conditions.
// Month is 1..12 inside the monthly loop, -1 for the final two-season results; Direction is
// an AustralianHeatflowInOutTypes value (0 for a single-direction calculation).
void CalculateTwoSeasonCondensation(TConstruction &Con, int Month, int Direction);

// The whole condensation step of a calculation run: the monthly accumulation, peaks, the 2003
// method's choice of conditions and the final two-season results. Does not check for zero
// vapour resistances; the caller runs CheckZeroVapourResistance afterwards.
void CalculateMonthlyCondensation(TConstruction &Con, int Direction);
// The same with the settings the calculation has read.
void CalculateMonthlyCondensation(TConstruction &Con, int Direction,
                                  const TLayerCalcSettings &settings);

// True when an inner layer without vapour resistance makes the prediction impossible (the
// error has then been shown). Only checks with ShowWarnings set and outside QuietMode.
bool CheckZeroVapourResistance(TConstruction &Con, bool ShowWarnings);
bool CheckZeroVapourResistance(TConstruction &Con, bool ShowWarnings,
                               const TLayerCalcSettings &settings);
