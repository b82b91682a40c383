#include "UvalueTestHelpers.h"
#include "uCalculateUvalue.h"
#include "uDynamicProperties.h"

#include <cmath>
#include <complex>
#include <numbers>

using namespace uvtest;

namespace {

using cplx = std::complex<double>;
constexpr double pi = std::numbers::pi;

TLayerParams Mass(const QString &name, double mm, double lambda, double density, double c) {
  TLayerParams p = Params(name, id_Normal, mm, lambda, mm / 1000 / lambda);
  p.NewDensity = density;
  p.NewSpecificHeatCapacity = c;
  return p;
}

// A layer known by its resistance only.
TLayerParams Lambdaless(const QString &name, double mm, double R, double density, double c) {
  TLayerParams p = Params(name, id_Normal, mm, 0, R);
  p.NewDensity = density;
  p.NewSpecificHeatCapacity = c;
  return p;
}

// ISO 13786 matrix of a homogeneous layer in the complex form of the standard.
struct Ref {
  cplx z11, z12, z21, z22;
};
Ref RefLayer(double d, double lambda, double rho, double c) {
  const double delta = std::sqrt(lambda * 86400 / (pi * rho * c));
  const cplx k = cplx(1, 1) * (d / delta);
  return {std::cosh(k), -delta / (2 * lambda) * cplx(1, -1) * std::sinh(k),
          -lambda / delta * cplx(1, 1) * std::sinh(k), std::cosh(k)};
}
Ref RefResistance(double R) {
  return {1, -R, 0, 1};
}
Ref Mul(const Ref &a, const Ref &b) {
  return {a.z11 * b.z11 + a.z12 * b.z21, a.z11 * b.z12 + a.z12 * b.z22,
          a.z21 * b.z11 + a.z22 * b.z21, a.z21 * b.z12 + a.z22 * b.z22};
}

} // namespace

class KappamTest : public UvalueTest {};

TEST_F(KappamTest, PlasteredBlockWallCountsFirst100mm) {
  TConstruction con("Cavity wall", "");
  AddInner(con, {Mass("Brick", 102, 0.77, 1700, 800), Mass("PIR", 100, 0.022, 30, 1400),
                 Mass("Block", 100, 1.13, 2000, 1000), Mass("Plaster", 13, 0.5, 1200, 1000)});
  CalculateKappam(con);
  EXPECT_NEAR(con.Kappam, 189.6, 1e-9);
  EXPECT_EQ(con.KappaMLimitingCondition, 0);
  EXPECT_NEAR(con.Layer(4)->ThicknessBelow100mm, 13, 1e-12);
  EXPECT_NEAR(con.Layer(4)->HeatCapacity * 1e-6, 15.6, 1e-9);
  EXPECT_NEAR(con.Layer(3)->ThicknessBelow100mm, 87, 1e-12);
  EXPECT_NEAR(con.Layer(3)->HeatCapacity * 1e-6, 174, 1e-9);
  EXPECT_EQ(con.Layer(1)->HeatCapacity, 0);
  EXPECT_EQ(getKappamStr(con), QStringLiteral("Kappa m: 189.6 kJ/m²K"));

  // The whole calculation ends with the same values, its decrement from the plain U-value.
  con.Kappam = 0;
  CalculateUvalue(con, false);
  EXPECT_NEAR(con.Kappam, 189.6, 1e-9);
  EXPECT_EQ(con.KappaMLimitingCondition, 0);
  EXPECT_GT(con.getOldUvalue(), 0);
  EXPECT_GT(con.DecrementFactor, 0);
  EXPECT_GT(con.Admitance, 0);
}

TEST_F(KappamTest, LimitingConditions) {
  struct Case {
    const char *name;
    std::vector<TLayerParams> layers; // outside to inside
    double kappam;
    int condition;
  } cases[] = {
      {"insulation innermost",
       {Mass("Block", 100, 1.13, 2000, 1000), Mass("PIR", 50, 0.035, 30, 1400)},
       0,
       2},
      {"single 60 mm layer", {Mass("Block", 60, 1.13, 2000, 1000)}, 120, 1},
      {"membrane passed over",
       {Mass("Block", 100, 1.13, 2000, 1000), Mass("PIR", 100, 0.022, 30, 1400),
        Fixed("VCL", id_Membrane, 0), Mass("Board", 40, 0.2, 800, 1000)},
       32,
       2},
      {"conductivity from thickness and resistance",
       {Mass("PIR", 300, 0.022, 30, 1400), Lambdaless("Screed", 50, 0.05, 2000, 1000)},
       100,
       2},
  };
  for (const Case &c : cases) {
    TConstruction con("Wall", "");
    for (const TLayerParams &p : c.layers)
      AddInner(con, {p});
    CalculateKappam(con);
    EXPECT_NEAR(con.Kappam, c.kappam, 1e-9) << c.name;
    EXPECT_EQ(con.KappaMLimitingCondition, c.condition) << c.name;
  }
}

TEST_F(KappamTest, FloorsCountFromTheirFirstLayer) {
  TConstruction con("Floor", "");
  // For floors index 1 is next to the inside surface.
  AddInner(con, {Mass("Board", 20, 0.13, 500, 1600), Mass("PIR", 100, 0.022, 30, 1400)});
  CalculateKappam(con);
  EXPECT_EQ(con.Kappam, 0);
  EXPECT_EQ(con.KappaMLimitingCondition, 2);
  con.ConstructionElement = id_USolidGroundFloorz;
  CalculateKappam(con);
  EXPECT_NEAR(con.Kappam, 500 * 1600 * 20e-6, 1e-9);
  EXPECT_EQ(con.KappaMLimitingCondition, 2);
}

class AdmittanceTest : public UvalueTest {};

TEST_F(AdmittanceTest, MatchesTheStandardsMatrixProduct) {
  TConstruction con("Solid wall", "");
  AddInner(con,
           {Mass("Brick", 215, 0.77, 1700, 800), Fixed("Cavity", id_UnVentedClearCavityz, 0.18),
            Mass("Block", 100, 1.13, 2000, 1000), Mass("Plaster", 13, 0.5, 1200, 1000)});
  const double Rtot = 0.04 + 0.215 / 0.77 + 0.18 + 0.1 / 1.13 + 0.013 / 0.5 + 0.13;
  con.OldUvalue = 1 / Rtot;
  CalculateAdmittance(con, id_ReturnUK);

  // Inside surface first, outside surface last.
  Ref M = RefResistance(0.13);
  M = Mul(M, RefLayer(0.013, 0.5, 1200, 1000));
  M = Mul(M, RefLayer(0.1, 1.13, 2000, 1000));
  M = Mul(M, RefResistance(0.18));
  M = Mul(M, RefLayer(0.215, 0.77, 1700, 800));
  M = Mul(M, RefResistance(0.04));
  EXPECT_NEAR(con.Admitance, std::abs(M.z22 / M.z12), 1e-9);
  const cplx w = -1.0 / (con.OldUvalue * M.z12);
  EXPECT_NEAR(con.DecrementFactor, std::abs(w), 1e-9);
  EXPECT_GT(con.Admitance, 3);
  EXPECT_LT(con.Admitance, 6);
  EXPECT_GT(con.DecrementFactor, 0);
  EXPECT_LT(con.DecrementFactor, 1);
  // A lag: the phase of the periodic transmittance taken below zero, in hours.
  const double phase = std::arg(w) > 0 ? std::arg(w) - 2 * pi : std::arg(w);
  EXPECT_NEAR(con.DecrementDelay, phase * 12 / pi, 1e-9);
  EXPECT_LT(con.DecrementDelay, -6);
  EXPECT_GT(con.DecrementDelay, -24);

  const ComplexMatrix &brick = con.Layer(1)->MvaluesMatrix;
  const Ref refBrick = RefLayer(0.215, 0.77, 1700, 800);
  EXPECT_NEAR(brick.m12.re, refBrick.z12.real(), 1e-12);
  EXPECT_NEAR(brick.m12.im, refBrick.z12.imag(), 1e-12);
  EXPECT_NEAR(brick.m21.re, refBrick.z21.real(), 1e-12);
  EXPECT_NEAR(brick.m21.im, refBrick.z21.imag(), 1e-12);
  EXPECT_EQ(con.Layer(2)->MvaluesMatrix.m12.re, -0.18);
}

TEST_F(AdmittanceTest, FloorsAreSeenFromTheirInsideSurface) {
  // The same build-up as a wall (outside first) and as a floor (inside first).
  TConstruction wall("Wall", "");
  wall.SetSurfRes(0.17, 0.04, -1, -1);
  AddInner(wall, {Mass("Concrete", 150, 1.35, 2000, 1000), Mass("PIR", 100, 0.022, 30, 1400),
                  Mass("Board", 20, 0.13, 500, 1600)});
  TConstruction floor("Floor", "");
  floor.ConstructionElement = id_USolidGroundFloorz;
  floor.SetSurfRes(0.04, 0.17, -1, -1);
  AddInner(floor, {Mass("Board", 20, 0.13, 500, 1600), Mass("PIR", 100, 0.022, 30, 1400),
                   Mass("Concrete", 150, 1.35, 2000, 1000)});
  wall.OldUvalue = floor.OldUvalue = 0.2;
  CalculateAdmittance(wall, id_ReturnUK);
  CalculateAdmittance(floor, id_ReturnUK);
  EXPECT_NEAR(floor.Admitance, wall.Admitance, 1e-9);
  EXPECT_NEAR(floor.DecrementFactor, wall.DecrementFactor, 1e-9);
  EXPECT_NEAR(floor.DecrementDelay, wall.DecrementDelay, 1e-9);
  // The screed side and the concrete side differ, so the order is tested.
  TConstruction reversed("Reversed", "");
  reversed.SetSurfRes(0.17, 0.04, -1, -1);
  AddInner(reversed, {Mass("Board", 20, 0.13, 500, 1600), Mass("PIR", 100, 0.022, 30, 1400),
                      Mass("Concrete", 150, 1.35, 2000, 1000)});
  reversed.OldUvalue = 0.2;
  CalculateAdmittance(reversed, id_ReturnUK);
  EXPECT_GT(std::abs(reversed.Admitance - wall.Admitance), 0.1);
}

TEST_F(AdmittanceTest, ResultText) {
  TConstruction con("Wall", "");
  con.Admitance = 4.5671;
  con.DecrementFactor = 0.3;
  con.DecrementDelay = -9.1234; // the phase: negative for a lag
  // The text tells the lag as hours, a positive number.
  EXPECT_EQ(getAdmittanceStr(con),
            QStringLiteral("Admittance : 4.57 W/m²K    Decrement : 0.30 factor    "
                           "Decrement delay : 9.12 hours"));
}

TEST_F(AdmittanceTest, ThickLayerTendsToTheSemiInfiniteAdmittance) {
  TConstruction con("Thick slab", "");
  con.SetSurfRes(0, 0, -1, -1);
  AddInner(con, {Mass("Concrete", 1500, 2.0, 2400, 1000)});
  con.OldUvalue = 2.0 / 1.5;
  CalculateAdmittance(con, id_ReturnUK);
  const double delta = std::sqrt(2.0 * 86400 / (pi * 2400 * 1000));
  EXPECT_NEAR(con.Admitance, std::sqrt(2.0) * 2.0 / delta, 1e-3);
  EXPECT_LT(con.DecrementFactor, 0.01);
}

TEST_F(AdmittanceTest, NoMassOrNoUvalueGivesZeros) {
  TConstruction con("Ground floor", "");
  con.ConstructionElement = id_USolidGroundFloorz;
  AddInner(con, {Mass("Board", 20, 0.13, 500, 1600)});
  con.OldUvalue = 0; // ground floors have no plain U-value
  CalculateAdmittance(con, id_ReturnUK);
  EXPECT_EQ(con.DecrementFactor, 0);
  EXPECT_EQ(con.DecrementDelay, 0);
  EXPECT_GT(con.Admitance, 0);

  // A layer without heat capacity is a pure resistance (the limit of the matrix as xi -> 0),
  // so a construction of such layers passes the whole swing: decrement 1, no delay.
  TConstruction light("Massless", "");
  AddInner(light, {Params("Board", id_Normal, 50, 0.2, 0.25)});
  const double Rtot = light.Layer(0)->GetUNRoundedThermalResistance(id_ReturnUK) + 0.25 +
                      light.Layer(2)->GetUNRoundedThermalResistance(id_ReturnUK);
  light.OldUvalue = 1 / Rtot;
  CalculateDynamicProperties(light, id_ReturnUK);
  const ComplexMatrix &z = light.Layer(1)->MvaluesMatrix;
  EXPECT_NEAR(z.m12.re, -0.25, 1e-12);
  EXPECT_EQ(z.m12.im, 0);
  EXPECT_EQ(z.m21.re, 0);
  EXPECT_EQ(z.m21.im, 0);
  EXPECT_NEAR(light.DecrementFactor, 1, 1e-9);
  EXPECT_NEAR(light.DecrementDelay, 0, 1e-9);
  EXPECT_NEAR(light.Admitance, 1 / Rtot, 1e-9);
}

TEST_F(AdmittanceTest, ALayerGivenByItsResistanceAloneKeepsItInTheMatrix) {
  // No thickness and no conductivity, only a resistance: the layer still resists, so the
  // decrement of a construction without heat capacity stays 1 (it read 2.9 when the layer was
  // lost from the matrix while the U-value counted it).
  TConstruction con("Fixed resistances", "");
  AddInner(con, {Fixed("Board", id_Normal, 0.5), Fixed("Lining", id_Normal, 0.25)});
  CalculateUvalue(con, false);
  EXPECT_NEAR(con.Layer(1)->MvaluesMatrix.m12.re, -0.5, 1e-12);
  EXPECT_NEAR(con.Layer(2)->MvaluesMatrix.m12.re, -0.25, 1e-12);
  EXPECT_NEAR(con.DecrementFactor, 1, 1e-9);
  EXPECT_NEAR(con.Admitance, con.OldUvalue, 1e-9);
}
