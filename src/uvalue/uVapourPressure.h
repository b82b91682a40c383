#pragma once
// Psychrometric routines of the condensation calculation. Temperatures [°C], pressures [hPa]
// unless a routine says otherwise.

#include "UvalueObjects.h"

#include <array>
#include <cmath>

// Days of months 1..12 at [0..11]; February is always 28.
extern const std::array<int, 12> DaysInMonth;

// Saturation vapour pressure over water (t >= 0) and over ice (t < 0) [hPa], t in °C, and the
// exponent of e in it. In line: the condensation passes call it for every interface of every
// month.
inline double SaturationExponent(double t) {
  if (t >= 0)
    return 17.269 * t / (237.3 + t);
  return 21.875 * t / (265.5 + t);
}
// The saturation vapour pressure of the exponent x of a temperature.
inline double SaturationVapourPressureOfExponent(double x) {
  return 6.105 * std::exp(x);
}
inline double SaturationVapourPressure(double t) {
  return SaturationVapourPressureOfExponent(SaturationExponent(t));
}

// Whether the vapour pressure p [hPa] is surely below SaturationVapourPressureOfExponent(x) as
// computed, found without the exponential: p / 6.105 < (1 + x/16)^16 <= e^x for x >= -16, with
// a margin (1e-9) far wider than the rounding of either side. False where it cannot tell. The
// bound is within 0.3 % of e^x at 4 °C, 5 % at 20 °C: a vapour pressure that near saturation is
// on the cold side, where the bound is closest.
inline bool SurelyBelowSaturation(double p, double x) {
  if (!(x >= -16 && x <= 16))
    return false;
  double y = 1 + x * 0.0625;
  y *= y;
  y *= y;
  y *= y;
  y *= y;
  return p * (1 / (6.105 * (1 - 1e-9))) < y;
}

// Dew point [°C] of a vapour pressure p [hPa]; 0 when p <= 0. Its constants differ slightly
// from the saturation formula, so the two are not exact inverses.
inline double DewPointFromVapourPressure(double p) {
  if (p <= 0)
    return 0;
  const double L = std::log(0.16372 * p);
  if (p >= 6.105)
    return 237.3 * L / (17.245 - L);
  return 265.5 * L / (21.875 - L);
}

// Internal climate for the monthly external temperatures t[1..12] (at [0..11]): clears both
// halves of Conditions, then fills 12 temperatures followed by 12 relative humidities.
// Occupancy 1 or 2; any other gives RH 0.
void MonthlyInternalConditions(ConditionArray &Conditions, const std::array<double, 12> &t,
                               int Occupancy);

// Internal vapour pressure excess [kPa] of humidity class n at external temperature t.
double InternalVapourPressureExcess(int n, bool flag, double t);
