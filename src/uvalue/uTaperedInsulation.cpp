/*
 * Works out each tapered area's U-value from its shape and then the area-weighted mean. The given
 * U-value, less the tapered layer's resistance, leaves the rest of the roof, to which each area
 * adds its own taper.
 */
#include "uTaperedInsulation.h"

#include "common.h"
#include "uConstruction.h"

#include <cmath>

double CalculateTaperAverageUvalue(TConstruction &Con, double CurrentUvalue) {
  // Restarting from zero lets the function run again without adding to old totals.
  Con.TaperTotalA = 0;
  Con.TaperTotalUA = 0;
  const TLayer *T = Con.getTaperedLayer();
  // The roof without its tapered layer [m2K/W].
  const double rest = Over(1, CurrentUvalue) - (T ? Over(T->mmThickness / 1000, T->lambda) : 0);
  for (int i = 0; i < Con.TaperedAreas.Count(); ++i) {
    TTaperedArea *area = Con.TaperedAreas.Object(i);
    Con.TaperTotalA += area->TaperArea;
    const double R1 = Over(area->mmTaperThickness / 1000, area->TaperLambda);
    // A flat area has no slope, so its full thickness enters R0; the others contribute their
    // minimum thickness.
    const double t = area->TaperType == id_SumpGullyFlatArea ? area->mmTaperThickness
                                                             : area->mmTaperMinThickness;
    const double R0 = rest + Over(t / 1000, area->TaperLambda);
    // A non-positive argument only arises from impossible inputs; keep the result finite.
    const double arg = 1 + Over(R1, R0);
    const double L = arg > 0 ? std::log(arg) : 0;
    double U = 0;
    switch (area->TaperType) {
    case id_RectArea:
      // With R1 = 4 and R0 = 1, U is ln(5) / 4 = 0.402.
      U = Over(L, R1);
      break;
    case id_TriangThickAtApex:
      U = Over(2, R1) * ((1 + Over(R0, R1)) * L - 1);
      break;
    case id_TriangThinAtApexz:
      U = Over(2, R1) * (1 - Over(R0, R1) * L);
      break;
    case id_SumpGullyFlatArea:
      U = Over(1, R0);
      break;
    default:
      U = 0;
      break;
    }
    area->TaperUvalue = U;
    area->UA = U * area->TaperArea;
    Con.TaperTotalUA += area->UA;
  }
  Con.TaperAverageUvalue = Over(Con.TaperTotalUA, Con.TaperTotalA);
  return Con.TaperAverageUvalue;
}
