#pragma once
// The maximum U-values the building regulations of England, Scotland and Wales permit [W/m2K].
// The limiting-values frame of the SAP 10 card shows them; the compliance and input data
// reports check a dwelling against them.
//
// A country without limits (Northern Ireland, Southern Ireland, Jersey, undefined) is refused
// with EMaxPermitted "Country no handled"; the object then keeps the country and the limits it
// had, so its country always names the limits it holds.

#include "Sap_Var.h"

#include <stdexcept>

class EMaxPermitted : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TMaxPermitted {
public:
  // Raises EMaxPermitted for a country without limits.
  explicit TMaxPermitted(Countries aCountry);

  Countries Country() const { return FCountry; }
  // Loads the country's limits; raises EMaxPermitted (and changes nothing) for one without.
  void SetCountry(Countries Value);
  // True for England, Scotland and Wales.
  static bool HasLimits(Countries aCountry);

  double ExternalWalls() const { return FExternalWalls; }
  double ExternalWallsFlats() const { return FExternalWallsFlats; }
  double PartyWalls() const { return FPartyWalls; } // 0: no party-wall limit
  double CurtainWalls() const { return FCurtainWalls; }
  double Floors() const { return FFloors; }
  double Roofs() const { return FRoofs; }
  double WindowsDoorsAnRoofWindows() const { return FWindowsDoorsAnRoofWindows; }
  double RoofLights() const { return FRoofLights; }

private:
  Countries FCountry = id_England;
  double FExternalWalls = 0;
  double FExternalWallsFlats = 0;
  double FPartyWalls = 0;
  double FCurtainWalls = 0;
  double FFloors = 0;
  double FRoofs = 0;
  double FWindowsDoorsAnRoofWindows = 0;
  double FRoofLights = 0;
};
