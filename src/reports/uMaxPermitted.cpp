/*
 * Holds one row of limits per country and copies the row of the chosen country into the object's
 * fields, refusing a country that has no row.
 */
#include "uMaxPermitted.h"

namespace {

// The rows below are filled by position, so a new or moved field needs the same change in each
// row.
struct TLimits {
  Countries Country;
  double Walls, WallsFlats, PartyWalls, CurtainWalls, Floors, Roofs, Windows, RoofLights;
};

// [W/m2K]
constexpr TLimits LimitsByCountry[] = {
    {id_England, 0.26, 0.26, 0.2, 1.6, 0.18, 0.16, 1.6, 2.2},
    {id_Scotland, 0.17, 0.17, 0.0, 0.17, 0.15, 0.12, 1.4, 2.1},
    {id_Wales, 0.18, 0.21, 0.2, 1.6, 0.15, 0.13, 1.4, 2.2},
};

const TLimits *LimitsOf(Countries aCountry) {
  for (const TLimits &l : LimitsByCountry)
    if (l.Country == aCountry)
      return &l;
  return nullptr;
}

} // namespace

TMaxPermitted::TMaxPermitted(Countries aCountry) {
  SetCountry(aCountry);
}

bool TMaxPermitted::HasLimits(Countries aCountry) {
  return LimitsOf(aCountry) != nullptr;
}

void TMaxPermitted::SetCountry(Countries Value) {
  const TLimits *l = LimitsOf(Value);
  // Tested before the first assignment, so a refused country leaves the object as it was.
  if (!l)
    throw EMaxPermitted("Country no handled");
  FCountry = Value;
  FExternalWalls = l->Walls;
  FExternalWallsFlats = l->WallsFlats;
  FPartyWalls = l->PartyWalls;
  FCurtainWalls = l->CurtainWalls;
  FFloors = l->Floors;
  FRoofs = l->Roofs;
  FWindowsDoorsAnRoofWindows = l->Windows;
  FRoofLights = l->RoofLights;
}
