#pragma once
// Psychrometric routines of the condensation calculation. Temperatures [°C], pressures [hPa]
// unless a routine says otherwise.

#include "UvalueObjects.h"

#include <array>

// Days of months 1..12 at [0..11]; February is always 28.
extern const std::array<int, 12> DaysInMonth;

// Saturation vapour pressure over water (t >= 0) and over ice (t < 0) [hPa], t in °C.
double SaturationVapourPressure(double t);

// Dew point [°C] of a vapour pressure p [hPa]; 0 when p <= 0. Its constants differ slightly
// from the saturation formula, so the two are not exact inverses.
double DewPointFromVapourPressure(double p);

// Internal climate for the monthly external temperatures t[1..12] (at [0..11]): clears both
// halves of Conditions, then fills 12 temperatures followed by 12 relative humidities.
// Occupancy 1 or 2; any other gives RH 0.
void MonthlyInternalConditions(ConditionArray &Conditions, const std::array<double, 12> &t,
                               int Occupancy);

// Internal vapour pressure excess [kPa] of humidity class n at external temperature t.
double InternalVapourPressureExcess(int n, bool flag, double t);
