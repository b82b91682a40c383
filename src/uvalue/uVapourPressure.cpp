/*
 * Derives the monthly indoor climate and the humidity-class vapour pressure excess from external
 * temperature, interpolating linearly between fixed limits.
 */
#include "uVapourPressure.h"

#include <cmath>

const std::array<int, 12> DaysInMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

void MonthlyInternalConditions(ConditionArray &Conditions, const std::array<double, 12> &t,
                               int Occupancy) {
  Conditions.fill(0);
  for (int m = 0; m < 12; ++m) {
    const double te = t[m];
    double ti;
    // Between the limits, te = 15 gives 20 + 5 * 0.5 = 22.5 °C.
    if (te <= 10)
      ti = 20;
    else if (te >= 20)
      ti = 25;
    else
      ti = 20 + (te - 10) * 0.5;
    double low = 0, high = 0;
    if (Occupancy == 1) {
      low = 35;
      high = 65;
    } else if (Occupancy == 2) {
      low = 40;
      high = 70;
    }
    double rh;
    // Occupancy 1 at te = 5 gives 35 + 15 / 30 * 30 = 50 %.
    if (te <= -10)
      rh = low;
    else if (te >= 20)
      rh = high;
    else
      rh = low + (te + 10) / 30 * (high - low);
    Conditions[m] = ti;
    Conditions[12 + m] = rh;
  }
}

double InternalVapourPressureExcess(int n, bool flag, double t) {
  const double peak = n * 0.27;
  if (t <= 0)
    return peak;
  if (flag) {
    const double f = n == 5 ? 0.2 : 0.1;
    if (t >= 20)
      return f;
    // Class 3 at 10 °C: (0.81 - 0.1) * 10 / 20 + 0.1 = 0.455 kPa.
    return (peak - f) * (20 - t) / 20 + f;
  }
  if (t >= 20)
    return 0;
  return (20 - t) / 20 * 1.1 * peak;
}
