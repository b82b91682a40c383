#include "uVapourPressure.h"

#include <cmath>

const std::array<int, 12> DaysInMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

double SaturationVapourPressure(double t) {
  if (t >= 0)
    return 6.105 * std::exp(17.269 * t / (237.3 + t));
  return 6.105 * std::exp(21.875 * t / (265.5 + t));
}

double DewPointFromVapourPressure(double p) {
  if (p <= 0)
    return 0;
  const double L = std::log(0.16372 * p);
  if (p >= 6.105)
    return 237.3 * L / (17.245 - L);
  return 265.5 * L / (21.875 - L);
}

void MonthlyInternalConditions(ConditionArray &Conditions, const std::array<double, 12> &t,
                               int Occupancy) {
  Conditions.fill(0);
  for (int m = 0; m < 12; ++m) {
    const double te = t[m];
    double ti;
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
    return (peak - f) * (20 - t) / 20 + f;
  }
  if (t >= 20)
    return 0;
  return (20 - t) / 20 * 1.1 * peak;
}
