#pragma once
// Surface resistances by region, element and emissivity; directional resistances; the slope
// correction; small airspaces (ISO 6946 Annex B); rounding of the result texts.

#include "UvalueObjects.h"

class TConstruction;
class TLayer;

// [set 1..3][class 1..4][emissivity 1 high, 2 low] in m2K/W; index 0 unused.
extern const double IntSurfaceResistances[4][5][3];
extern const double IntSurfaceResistancesInward[4][5][3];
extern const double ExtSurfaceResistances[4][5][3];
extern const double ExtSurfaceResistancesInward[4][5][3];

// 1 roofs, 2 walls and basement walls, 3 suspended ground floors, 4 all other floors.
int SurfaceResistanceClass(int element);

// The layer has outward and inward values in a region that calculates both directions.
bool LayerHasDirectionalResistance(const TConstruction *construction, const TLayer *layer);

// Slope factor of a layer: the construction's region decides, angle in degrees.
double PitchFactor(int layerType, const TConstruction *construction, double angle);
// The slope angle a walk over the layers starts with.
double StartingPitchAngle(const TConstruction &construction);

// ISO 6946 Annex B; d and b in metres; direction 0 horizontal, 1 upward, 2 downward.
double SmallAirspaceResistance(int direction, bool &small, double d, double b, double E1, double E2,
                               double hro);

// True when the calculation of the construction as it stands rounds down the resistance of at
// least one insulation layer (the layer list and the variable-layer entries, in each direction
// the construction's region calculates). False while the rounding setting is off.
bool InsulationResistanceRoundedDown(const TConstruction &construction);

double RoundHalfUp(bool threeDecimals, double x);
double RoundUpDecimal(bool threeDecimals, double x);
