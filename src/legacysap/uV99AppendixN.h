#pragma once
// Appendix N of SAP 2009/2012 for a heat pump or micro-CHP unit of the product database: plant
// size ratio, space and water heating efficiencies by interpolation in the product's plant-size
// data, the back-up fraction, running hours, and the days of each month heated for 24 or 16
// hours instead of the standard pattern.

#include "BuiltInTables.h"
#include "Sap_Var.h"

#include <array>

struct TV99CalcRun;
class THeatPump2009;

// Step 6.
void AppendixN(TV99CalcRun &Run);

// Days of the year heated 24 h instead of 16 h, 24 h instead of 9 h and 16 h instead of 9 h.
struct TAppendixNDays {
  int Days24InsteadOf16 = 0;
  int Days24InsteadOf9 = 0;
  int Days16InsteadOf9 = 0;
};

// One row of the days table of variable heating duration.
struct TAppendixNDaysRow {
  double PlantSizeRatio;
  int Days24InsteadOf16;
  int Days24InsteadOf9;
  int Days16InsteadOf9;
};
// Read on first use from the table built into the program (data/AppendixNDays.txt).
extern const TBuiltInRows<TAppendixNDaysRow, 23> AppendixNDaysTable;

// The days of a heating duration code (2 "24", 3 "16", 4 "11", 5 variable by the ratio); none
// for another code.
TAppendixNDays AppendixNDaysOf(int DurationCode, double PlantSizeRatio);
// Shares the year's days among the months, January, December, February, March, November, April,
// October, May, June, July, August, September, each month at most its weekend (24 instead of
// 16) and weekday counts.
void AllocateAppendixNDays(const TAppendixNDays &Days, Double12Array &Month24InsteadOf16,
                           Double12Array &Month24InsteadOf9, Double12Array &Month16InsteadOf9);

// The rows of a plant-size table (ratios from element 1 to Count) that bracket a ratio: the
// top row is the first above the ratio after row 1, the bottom the one before it; AboveTable
// with both 1 when no tabulated ratio is above it, LargestRow the row of the largest ratio.
struct TPlantSizeBracket {
  int Bottom = 1;
  int Top = 1;
  bool AboveTable = false;
  int LargestRow = 1;
};
template <class Ratios>
TPlantSizeBracket BracketPlantSizeRatio(const Ratios &R, int Count, double PSR) {
  TPlantSizeBracket b;
  double largest = -1e300;
  for (int j = 1; j <= Count; ++j)
    if (R[std::size_t(j)] > largest) {
      largest = R[std::size_t(j)];
      b.LargestRow = j;
    }
  for (int j = 1; j <= Count; ++j)
    if (j > 1 && R[std::size_t(j)] > PSR) {
      b.Top = j;
      b.Bottom = j - 1;
      return b;
    }
  if (Count >= 1 && R[1] > PSR) // a table of one row above the ratio
    return b;
  b.AboveTable = true;
  return b;
}
