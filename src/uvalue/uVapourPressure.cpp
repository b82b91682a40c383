#include "uVapourPressure.h"

#include <cmath>

double SaturationVapourPressure(double t) {
  if (t >= 0)
    return 6.105 * std::exp(17.269 * t / (237.3 + t));
  return 6.105 * std::exp(21.875 * t / (265.5 + t));
}
