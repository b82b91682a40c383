#pragma once
// Over (common.h) in line, for the calculation's inner loops: the same value bit for bit. A
// divisor that could show as "0.0000", and a quotient that is not a finite number, go to Over
// itself.

#include "common.h"

#include <cmath>

inline double InlineOver(double t, double b) {
  if (std::fabs(b) >= 0.0001) {
    const double q = t / b;
    if (std::isfinite(q))
      return q;
  }
  return Over(t, b);
}
