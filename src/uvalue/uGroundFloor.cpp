/*
 * Works out the U-value of a ground floor, basement wall or basement floor from the resistance of
 * its layers, the earth's conductivity and the floor's perimeter to area ratio. GroundFloorUvalue
 * picks the formula by construction element and, for floors at ground level, takes off the edge
 * insulation correction that EdgeInsulationPsi returns. Both functions write their intermediate
 * values into the construction as they go, so a call changes the construction even when only the
 * result is wanted.
 */
#include "uGroundFloor.h"

#include "common.h"
#include "uConstruction.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// ln of a non-positive argument (impossible inputs such as a negative resistance) counts as
// no heat loss rather than NaN in the results.
double SafeLn(double x) {
  return x > 0 ? std::log(x) : 0;
}

// The first layer of a ground floor or basement is its inside surface, the last the ground.
double InsideSurface(const TConstruction &Con, int direction) {
  return Con.zgetExternalSurfaceResistance(direction);
}
double OutsideSurface(const TConstruction &Con, int direction) {
  return Con.getInternalSurfaceResistance(direction);
}

// ISO 13370 slab and suspended-floor ground term for an equivalent thickness d [m].
double GroundTerm(double lambda, double BDash, double d) {
  // Ground wider than the equivalent thickness takes the logarithmic form, well insulated floors
  // the linear one. With lambda 1.5, BDash 4 and d 1 this gives 3 / 13.57 * ln(13.57), about
  // 0.577.
  if (BDash > d)
    return Over(2 * lambda, pi * BDash + d) * SafeLn(Over(pi * BDash, d) + 1);
  return Over(lambda, 0.457 * BDash + d);
}

} // namespace

double EdgeInsulationPsi(TConstruction &Con, int AustralianHeatflowInOutType, double Rf) {
  const double lambda = Con.EarthConductivity;
  const double dt =
      Con.WallThickness + lambda * (InsideSurface(Con, AustralianHeatflowInOutType) +
                                    Con.zSuspendedGroundFloorSubfloorGroundSurfaceResistance + Rf);
  Con.GroundFloor_dt = dt;
  const double dn = Con.EIInsulationThickness / 1000;
  // The earth the insulation displaces is taken off: 50 mm at 0.035 in earth of 1.5 adds 1.5 *
  // 0.05 / 0.035 - 0.05, about 2.09 m.
  const double ddash = lambda * Over(dn, Con.EIInsulationConductivity) - dn;
  Con.GroundFloor_ddash = ddash;
  double D = Con.EIInsulationWidthDepth / 1000;
  switch (Con.EdgeInsulationType) {
  case id_HorizEdgeInsulation:
    break;
  case id_VertEdgeInsulation:
    // Heat passes down one side of vertical insulation and up the other, so its depth counts
    // twice.
    D *= 2;
    break;
  default:
    return 0;
  }
  return lambda / pi * (SafeLn(Over(D, dt) + 1) - SafeLn(Over(D, dt + ddash) + 1));
}

double GroundFloorUvalue(TConstruction &Con, int AustralianHeatflowInOutType, double x) {
  const int direction = AustralianHeatflowInOutType;
  const double lambda = Con.EarthConductivity;
  const double w = Con.WallThickness;
  const double Rsi = InsideSurface(Con, direction);
  const double Rse = OutsideSurface(Con, direction);
  // Twice the area over the perimeter: a ratio of 0.5 gives 4 m.
  const double BDash = Over(2, Con.FloorPOverA);
  Con.GroundFloor_BDashz = BDash;
  double U = 0;

  if (Con.ConstructionElement == id_BasementWall) {
    const double z = Con.MeterFloorHeightAboveExtGround; // basement depth [m]
    const double dn = Con.EIInsulationThickness / 1000;
    double dt = w + lambda * (Over(dn, Con.EIInsulationConductivity) + 0.17 + 0.04);
    // The construction's own surface resistances are taken out of x and fixed ones put in their
    // place.
    const double dw = lambda * (x - Rsi - Rse + 0.13 + 0.04);
    // The floor's equivalent thickness may not exceed the wall's in the formula below.
    if (dt > dw)
      dt = dw;
    Con.GroundFloor_dt = dt;
    U = Over(2 * lambda, pi * z) * (1 + 0.5 * Over(dt, dt + z)) * SafeLn(Over(z, dw) + 1);
  } else if (Con.ConstructionElement == id_BasementFloor) {
    const double z = Con.MeterFloorHeightAboveExtGround;
    const double dt = w + lambda * (x - Rsi - Rse + 0.17 + 0.04);
    Con.GroundFloor_dt = dt;
    const double d = dt + z / 2;
    if (BDash <= d)
      U = Over(lambda, 0.457 * BDash + d);
    else
      U = Over(2 * lambda, pi * BDash + d) * SafeLn(Over(pi * BDash, d) + 1);
  } else {
    const double Rf = x - Rsi - Rse;
    if (Con.GroundFloorType == id_SolidFloor) {
      // Slab on ground.
      const double dt = w + lambda * (Rsi + Rf + Rse);
      Con.GroundFloor_ddash = dt;
      U = GroundTerm(lambda, BDash, dt);
    } else {
      // Suspended floor: ground below the void, walls and ventilation of the void, then deck.
      const double dg =
          w + lambda * (Rsi + Con.zSuspendedGroundFloorSubfloorGroundSurfaceResistance +
                        Con.ResistanceOfInsulationOnGroundRg);
      Con.GroundFloor_dg = dg;
      const double Ug = GroundTerm(lambda, BDash, dg);
      Con.GroundFloor_Ug = Ug;
      const double Ux =
          Over(2 * Con.MeterFloorHeightAboveExtGround * Con.UnderfloorWallUvalue, BDash) +
          Over(1450 * Con.VentOpening * Con.AverageWindSpeed * Con.WindShieldFactor, BDash);
      Con.GroundFloor_Ux = Ux;
      // Ground and void losses act side by side, then in series with the deck: Ug 0.5, Ux 0.5 and
      // a deck of 1 give 0.5. The deck resistance must be set before the call, as x reaches this
      // branch only through Rf.
      U = Over(1, Over(1, Ug + Ux) + Con.CalculatedFloorDeckResistance);
    }
    // Called without edge insulation too, because it also sets GroundFloor_dt.
    const double psi = EdgeInsulationPsi(Con, direction, Rf);
    Con.GroundFloor_EdgeReductionFactor = psi;
    if (Con.EdgeInsulationType != id_NoEdgeInsulation)
      U -= Over(2 * psi, BDash);
  }
  Con.GroundFloor_GroundFloorUvalue = U;
  return U;
}
