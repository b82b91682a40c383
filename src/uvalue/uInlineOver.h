#pragma once
// Over (common.h) for the calculation's inner loops. Over itself is now in line for the common
// divisor and quotient, so this only keeps the name the loops call.

#include "common.h"

inline double InlineOver(double t, double b) {
  return Over(t, b);
}
