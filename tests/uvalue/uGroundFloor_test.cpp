/*
 * Checks the U-values that GroundFloorUvalue gives for solid and suspended floors and for basement
 * walls and floors. The fixture builds one construction, each test adjusts its fields, and the
 * call both returns U and leaves intermediate values in the GroundFloor_ fields. Those fields are
 * therefore read after the call they belong to. Expected numbers come from formulas written out
 * here, so they don't lean on the code being tested. The last test runs CalculateUvalue on real
 * layers to check the same floor from end to end.
 */
#include "UvalueTestHelpers.h"
#include "uCalculateUvalue.h"
#include "uGroundFloor.h"

#include <cmath>
#include <numbers>

using namespace uvtest;

namespace {

constexpr double pi = std::numbers::pi;

// ISO 13370 slab or void term, written out independently of the model.
double Iso13370(double lambda, double B, double d) {
  // B equal to d takes the second form, because the logarithmic form needs B strictly greater than
  // d.
  return B > d ? 2 * lambda / (pi * B + d) * std::log(pi * B / d + 1) : lambda / (0.457 * B + d);
}

} // namespace

// A ground floor whose first layer (its inside surface) is 0.17 and whose ground side is 0.04.
class GroundFloorTest : public UvalueTest {
protected:
  void SetUp() override {
    UvalueTest::SetUp();
    con = std::make_unique<TConstruction>("Ground floor", "");
    con->ConstructionElement = id_USolidGroundFloorz;
    // The second argument sets the first layer, here the inside, and the first argument sets the
    // last layer. A value of -1 leaves the inward resistances as they are.
    con->SetSurfRes(0.04, 0.17, -1, -1);
    // P/A of 0.5 gives B' = 1 / (0.5 * 0.5) = 4, the value most expectations below are built on.
    con->FloorPOverA = 0.5;
  }
  // Total resistance of a floor of resistance Rf with both surfaces.
  static double Total(double Rf) { return 0.17 + Rf + 0.04; }
  // GoogleTest makes a new fixture for each test, so changes to this construction don't leak
  // between tests. Inside a looping test they do carry over from case to case.
  std::unique_ptr<TConstruction> con;
};

TEST_F(GroundFloorTest, SolidFloorWorkedExample) {
  // dt = 0.3 + 1.5 * 2.21 = 3.615, so U = 3 / (4 pi + 3.615) * ln(4 pi / 3.615 + 1), about 0.1854
  // * 1.4988 = 0.2779.
  const double U = GroundFloorUvalue(*con, id_ReturnUK, Total(2.0));
  EXPECT_NEAR(U, 0.2779, 0.00005);
  // Exact equality is meant: the field holds the same double that was returned, not a rounded
  // copy.
  EXPECT_EQ(con->GroundFloor_GroundFloorUvalue, U);
  EXPECT_NEAR(con->GroundFloor_BDashz, 4.0, 1e-12);
  // The edge term's own dt uses the inside surface and the sub-floor resistance.
  EXPECT_NEAR(con->GroundFloor_dt, 0.3 + 1.5 * (0.17 + 0.17 + 2.0), 1e-12);
  EXPECT_EQ(con->GroundFloor_EdgeReductionFactor, 0);
}

TEST_F(GroundFloorTest, SolidFloorBranches) {
  const double dt = 3.615; // w 0.3, lambda 1.5, Rf 2.0
  struct Case {
    double PoverA;
    double expected;
  } cases[] = {
      {0.5, Iso13370(1.5, 4.0, dt)},
      {5.0, 1.5 / (0.457 * 0.4 + dt)}, // B' 0.4 <= dt
      {0.0, 1.5 / dt},                 // B' 0 through the safe division
  };
  for (const Case &c : cases) {
    // B' is 2 divided by P/A, so 0.5, 5.0 and 0.0 lead to 4, 0.4 and, by the guarded division, 0.
    con->FloorPOverA = c.PoverA;
    EXPECT_NEAR(GroundFloorUvalue(*con, id_ReturnUK, Total(2.0)), c.expected, 1e-9)
        << "P/A " << c.PoverA;
  }
}

TEST_F(GroundFloorTest, EdgeInsulationTypes) {
  con->EIInsulationThickness = 50;
  con->EIInsulationConductivity = 0.035;
  con->EIInsulationWidthDepth = 1000;
  const double U0 = Iso13370(1.5, 4.0, 3.615);
  const double dt = 0.3 + 1.5 * (0.17 + 0.17 + 2.0);
  // The insulation's extra equivalent thickness is lambda times its resistance, less the ground it
  // displaces: 2.1429 - 0.05 = 2.0929 m.
  const double ddash = 1.5 * 0.05 / 0.035 - 0.05;
  // Uses dt = 3.81, not the slab's 3.615, because the edge term replaces the 0.04 ground side with
  // a second 0.17. For D = 1 it gives about 0.0366, which lowers U by 2 * 0.0366 / 4 = 0.0183.
  auto psi = [&](double D) {
    return 1.5 / pi * (std::log(D / dt + 1) - std::log(D / (dt + ddash) + 1));
  };
  struct Case {
    EdgeInsulationTypes type;
    double psi;
    double U;
  } cases[] = {
      {id_HorizEdgeInsulation, psi(1.0), U0 - 2 * psi(1.0) / 4},
      {id_VertEdgeInsulation, psi(2.0), U0 - 2 * psi(2.0) / 4},
      {id_NoEdgeInsulation, 0, U0},
  };
  for (const Case &c : cases) {
    con->EdgeInsulationType = c.type;
    EXPECT_NEAR(GroundFloorUvalue(*con, id_ReturnUK, Total(2.0)), c.U, 1e-9) << c.type;
    EXPECT_NEAR(con->GroundFloor_EdgeReductionFactor, c.psi, 1e-12) << c.type;
    // d' is filled in for id_NoEdgeInsulation too, so a non-zero d' doesn't show that a correction
    // was applied.
    EXPECT_NEAR(con->GroundFloor_ddash, ddash, 1e-12);
    // Takes the floor's resistance without surfaces, 2.0, where GroundFloorUvalue takes the total
    // of 2.21.
    EXPECT_NEAR(EdgeInsulationPsi(*con, id_ReturnUK, 2.0), c.psi, 1e-12) << c.type;
  }
  EXPECT_GT(psi(1.0), 0);
  EXPECT_GT(psi(2.0), psi(1.0));
}

TEST_F(GroundFloorTest, EdgeInsulationOnZeroPerimeterIsNotApplied) {
  con->FloorPOverA = 0;
  con->EdgeInsulationType = id_HorizEdgeInsulation;
  con->EIInsulationThickness = 50;
  con->EIInsulationConductivity = 0.035;
  con->EIInsulationWidthDepth = 1000;
  // With B' = 0 the correction 2 * psi / B' has no meaning, so U stays at 1.5 / 3.615, about
  // 0.415. The edge factor is still reported, as the next check shows.
  EXPECT_NEAR(GroundFloorUvalue(*con, id_ReturnUK, Total(2.0)), 1.5 / 3.615, 1e-9);
  EXPECT_GT(con->GroundFloor_EdgeReductionFactor, 0);
}

TEST_F(GroundFloorTest, SuspendedFloor) {
  con->ConstructionElement = id_USuspendedGroundFloor;
  con->CalculatedFloorDeckResistance = 2.5;
  const double B = 4.0;
  struct Case {
    GroundFloorTypes type;
    double Rg;
  } cases[] = {{id_SupendedFloor, 0}, {id_BeamAndBlockFloor, 0.5}, {id_DontKnowFloorType, 0}};
  for (const Case &c : cases) {
    con->GroundFloorType = c.type;
    con->ResistanceOfInsulationOnGroundRg = c.Rg;
    const double dg = 0.3 + 1.5 * (0.17 + 0.17 + c.Rg);
    const double Ug = Iso13370(1.5, B, dg);
    // Heat lost through the underfloor walls plus ventilation: 0.19125 + 0.1359375 = 0.3271875. Rg
    // has no part in it, so it is the same for the three floor types.
    const double Ux = 2 * 0.225 * 1.7 / B + 1450 * 0.0015 * 5 * 0.05 / B;
    const double U = GroundFloorUvalue(*con, id_ReturnUK, Total(2.5));
    EXPECT_NEAR(con->GroundFloor_dg, dg, 1e-12);
    EXPECT_NEAR(con->GroundFloor_Ug, Ug, 1e-12);
    EXPECT_NEAR(con->GroundFloor_Ux, Ux, 1e-12);
    // The deck's 2.5 comes from CalculatedFloorDeckResistance, not from the 2.71 passed in. With
    // Rg = 0, dg is 0.81 and Ug about 0.629, so U = 1 / (1 / 0.956 + 2.5), about 0.282.
    EXPECT_NEAR(U, 1 / (1 / (Ug + Ux) + 2.5), 1e-12) << c.type;
  }
  EXPECT_NEAR(con->GroundFloor_Ux, 0.3271875, 1e-12);
}

TEST_F(GroundFloorTest, BasementWallTakesTheSmallerEquivalentThickness) {
  con->ConstructionElement = id_BasementWall;
  con->SetSurfRes(0.04, 0.13, -1, -1);
  con->MeterFloorHeightAboveExtGround = 2.0; // basement depth
  const double z = 2.0;
  const double x = 0.13 + 0.5 + 0.04;
  const double dw = 1.5 * (0.5 + 0.13 + 0.04);
  // The smaller dt goes into the first factor, while the logarithm keeps the wall's own dw = 1.5 *
  // 0.67 = 1.005 in both cases.
  auto U = [&](double dt) {
    return 2 * 1.5 / (pi * z) * (1 + 0.5 * dt / (dt + z)) * std::log(z / dw + 1);
  };
  // Insulated basement floor: its dt exceeds the wall's and the wall's is used.
  con->EIInsulationThickness = 100;
  con->EIInsulationConductivity = 0.035;
  EXPECT_NEAR(GroundFloorUvalue(*con, id_ReturnUK, x), U(dw), 1e-12);
  EXPECT_NEAR(con->GroundFloor_dt, dw, 1e-12);
  // Uninsulated floor: its own dt is thinner and is kept.
  con->EIInsulationThickness = 0;
  // The floor's dt uses 0.17 for its inside surface although the wall's is 0.13, giving 0.615
  // against the wall's 1.005.
  const double dtFloor = 0.3 + 1.5 * (0.17 + 0.04);
  ASSERT_LT(dtFloor, dw);
  EXPECT_NEAR(GroundFloorUvalue(*con, id_ReturnUK, x), U(dtFloor), 1e-12);
  EXPECT_NEAR(con->GroundFloor_dt, dtFloor, 1e-12);
}

TEST_F(GroundFloorTest, BasementFloorBranchesAndNoEdgeCorrection) {
  con->ConstructionElement = id_BasementFloor;
  con->MeterFloorHeightAboveExtGround = 1.0;
  // Edge insulation is set on purpose: the expected values leave it out, so a correction applied
  // to a basement floor would fail here.
  con->EdgeInsulationType = id_HorizEdgeInsulation;
  con->EIInsulationThickness = 50;
  con->EIInsulationConductivity = 0.035;
  con->EIInsulationWidthDepth = 1000;
  const double dt = 0.3 + 1.5 * (1.0 + 0.17 + 0.04);
  // Half the 1 m depth is added to the floor's thickness: 2.115 + 0.5 = 2.615, the value B' is
  // compared with.
  const double d = dt + 0.5;
  struct Case {
    double PoverA;
    double expected;
  } cases[] = {
      {0.2, 2 * 1.5 / (pi * 10 + d) * std::log(pi * 10 / d + 1)}, // B' 10 > d
      {2.0, 1.5 / (0.457 * 1.0 + d)},                             // B' 1 <= d
  };
  for (const Case &c : cases) {
    con->FloorPOverA = c.PoverA;
    EXPECT_NEAR(GroundFloorUvalue(*con, id_ReturnUK, Total(1.0)), c.expected, 1e-12)
        << "P/A " << c.PoverA;
    EXPECT_NEAR(con->GroundFloor_dt, dt, 1e-12);
  }
}

TEST_F(GroundFloorTest, UsesTheSurfacesOfTheDirection) {
  con->ConstructionProjectRegion = id_Australia_UvalueRegion;
  con->SetSurfRes(0.04, 0.17, 0.03, 0.11);
  con->EdgeInsulationType = id_HorizEdgeInsulation;
  con->EIInsulationThickness = 50;
  con->EIInsulationConductivity = 0.035;
  con->EIInsulationWidthDepth = 1000;
  GroundFloorUvalue(*con, id_Outwardz, 0.17 + 2.0 + 0.04);
  EXPECT_NEAR(con->GroundFloor_dt, 0.3 + 1.5 * (0.17 + 0.17 + 2.0), 1e-12);
  // Inward, the inside surface drops from 0.17 to 0.11, so dt falls from 3.81 to 3.72.
  GroundFloorUvalue(*con, id_Inwardz, 0.11 + 2.0 + 0.03);
  EXPECT_NEAR(con->GroundFloor_dt, 0.3 + 1.5 * (0.11 + 0.17 + 2.0), 1e-12);
}

TEST_F(GroundFloorTest, ImpossibleInputsStayFinite) {
  // Edge insulation conducting better than the ground can make dt + d' negative.
  con->EdgeInsulationType = id_VertEdgeInsulation;
  con->EIInsulationThickness = 5000;
  con->EIInsulationConductivity = 100;
  con->EIInsulationWidthDepth = 1000;
  // A total of -2.79 makes dt = 0.3 - 4.185 = -3.885. The slab logarithm's argument would then be
  // about -2.23, which gives NaN if taken as it stands.
  EXPECT_TRUE(std::isfinite(GroundFloorUvalue(*con, id_ReturnUK, Total(-3.0))));
  con->ConstructionElement = id_BasementWall;
  // Zero depth puts a zero under the wall formula's 2 * lambda / (pi * z).
  con->MeterFloorHeightAboveExtGround = 0;
  EXPECT_TRUE(std::isfinite(GroundFloorUvalue(*con, id_ReturnUK, 0)));
}

TEST_F(GroundFloorTest, WholeCalculationOfASolidFloor) {
  // The two layers add up to 2.0, the floor of the worked example, so the same 0.2779 is expected
  // through the full route.
  AddInner(*con, {Fixed("Screed", id_Normal, 0.05), Fixed("Insulation", id_Normal, 1.95)});
  CalculateUvalue(*con, false);
  EXPECT_NEAR(con->getCombinedMethodUvalue(), 0.2779, 0.00005);
  EXPECT_NEAR(con->CalculatedFloorDeckResistance, Total(2.0), 1e-9);
  EXPECT_EQ(con->getOldUvalue(), 0);
  EXPECT_EQ(con->DecrementFactor, 0);
}
