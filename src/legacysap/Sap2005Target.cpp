// Parts of the target reference dwelling that do not depend on its element list.
#include "Sap2005Run.h"

#include <algorithm>

namespace {

constexpr double ReferenceGlazingShare = 0.25; // of the floor area
constexpr double ReferenceDoorArea = 1.85;     // [m2]

} // namespace

TReferenceOpenings ReferenceOpeningAreas(double FloorArea, double ExposedWallArea,
                                         double ChosenWallArea) {
  // The openings go on one wall: they can never be larger than it, nor negative.
  const double g =
      std::max(0.0, std::min({ReferenceGlazingShare * FloorArea, ExposedWallArea, ChosenWallArea}));
  TReferenceOpenings openings;
  openings.Glazing = g;
  openings.Window = std::max(g - ReferenceDoorArea, 0.0);
  openings.Door = g - openings.Window;
  return openings;
}
