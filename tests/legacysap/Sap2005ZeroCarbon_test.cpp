// The DER/TER comparison and the zero-carbon assessment of an assessed SAP 2005 dwelling.

#include "OlderFuelTable.h"
#include "Sap2005Run.h"
#include "uBuilding.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// These tests check the emission-rate comparison, the zero-carbon assessment and two helper
// calculations by writing worksheet boxes directly, with no full calculation run first. The
// fixture holds one assessed dwelling and, through it, the ratings dwelling it carries; the
// functions under test read inputs from both, and the assessment leaves its results in the
// assessed dwelling's data. The references d and Ratings are bound from Dwelling, so Dwelling has
// to stay the first member. Gas is set before each fixture test because SetTer relies on its
// factor of 0.8.
struct TAssessedDwelling : ::testing::Test {
  TSAP_V98_Dwelling Dwelling{ActualDER_V98SAPTypes};
  TSAP_Data &d = *Dwelling.SAP_Data();
  TSAP_V98_Dwelling &Ratings = *Dwelling.RattingsSAP_V98_Dwelling;
  void SetUp() override {
    Dwelling.SAP_V9x_Data()->SetPrimeFuelName(QStringLiteral("Gas (mains)"));
  }
  // A TER of exactly Ter (gas: (Ch + 0) x 0.8).
  void SetTer(double Ter) { d.Target_Ch = Ter / 0.8; }
};

} // namespace

TEST_F(TAssessedDwelling, DerAboveTerInWholeHundredths) {
  // The small pair guards the rounding: 0.29 x 100 is slightly below 29 in binary floating point,
  // so cutting off instead of rounding would make 0.28 and 0.29 equal.
  const struct {
    double Ter, Der;
    bool Fail;
  } cases[] = {
      {25.40, 25.41, true}, {25.40, 25.40, false}, {0.28, 0.29, true}, {0.29, 0.28, false}};
  for (const auto &c : cases) {
    SetTer(c.Ter);
    Ratings.ActualDCER = c.Der;
    EXPECT_EQ(DerAboveTer(Dwelling), c.Fail) << c.Ter << " " << c.Der;
  }
  // Scotland compares the dwelling's own DER.
  Dwelling.Country = id_Scotland;
  d.Target_Ch = 20;
  Ratings.ActualDCER = 30;
  // The gas formula would give a target of 16 (20 x 0.8), which 19 exceeds, so a pass needs
  // Scotland's own target as well as its own DER; the 30 is there to be ignored.
  Dwelling.ActualDCER = 19;
  EXPECT_FALSE(DerAboveTer(Dwelling));
  // No TER: the comparison fails.
  Dwelling.Country = id_England;
  Dwelling.SAP_V9x_Data()->SetPrimeFuelName(QStringLiteral("No such fuel"));
  // Even a DER of 0 has to fail, so a dwelling without a target cannot pass on a low figure.
  Ratings.ActualDCER = 0;
  EXPECT_TRUE(DerAboveTer(Dwelling));
}

TEST(Sap2005ZeroCarbon, OccupancyOfSmallDwellings) {
  EXPECT_NEAR(ZeroCarbonOccupancy(43), 2.844 * (1 - std::exp(-0.722959)), 1e-12);
  EXPECT_NEAR(ZeroCarbonOccupancy(43), 1.4638, 5e-5);
  // The formula includes 43 itself; just below it the fixed 1.464 applies, about 0.0002 higher.
  EXPECT_DOUBLE_EQ(ZeroCarbonOccupancy(42.999), 1.464);
}

TEST_F(TAssessedDwelling, ZeroCarbonNeedsTheHeatLossParameterAsWell) {
  d.SetTotalFloorArea(80);
  Ratings.SAP_Data()->Box[113] = 0;
  d.Box[113] = 0;
  d.Box[38] = 0.85;
  d.ZCBox6 = 1000;
  ZeroCarbonAssessment(Dwelling, Ratings);
  EXPECT_TRUE(d.IsZeroCarbonDwellingDEROK);
  EXPECT_TRUE(d.IsZeroCarbonDwellingNETCO2OK);
  EXPECT_FALSE(d.IsZeroCarbonDwellingHLPOK);
  EXPECT_FALSE(d.IsZeroCarbonDwelling);
  // Only this box changes between the two runs, so it alone decides the overall result; 0.8 itself
  // still passes.
  d.Box[38] = 0.8;
  ZeroCarbonAssessment(Dwelling, Ratings);
  EXPECT_TRUE(d.IsZeroCarbonDwelling);
  const double n = ZeroCarbonOccupancy(80);
  EXPECT_NEAR(d.ZCBoxes[1], (99.9 * std::pow(80 * n, 0.4714) - 3.267 * 80 + 32.23 * n + 72.65) / 80,
              1e-12);
  EXPECT_NEAR(d.ZCBoxes[6],
              -1000 * GetV98FuelsRecord(id_ElectricityDisplacedFromGrid_V98FuelID).Emissions, 1e-9);
}

TEST_F(TAssessedDwelling, ChpSurplusOfTheRatingsDwellingGoesIntoZc5) {
  Dwelling.SAP_V9x_Data()->PrimeHeatingGroup = id_zCommunityHeatingscheme;
  d.FractionHeatFromCHP = 0.4;
  d.SetTotalFloorArea(100);
  Ratings.SAP_Data()->Box[120] = 3;
  Ratings.SAP_Data()->Box[113] = 99;
  d.Box[120] = 5;
  Ratings.SAP_Data()->SavedBox115 = -200;
  ZeroCarbonAssessment(Dwelling, Ratings);
  EXPECT_DOUBLE_EQ(d.ZCBoxes[0], 3);
  EXPECT_DOUBLE_EQ(d.ZCBoxes[3], 2);
  // The saved -200 is spread over the floor area: -200 / 100 = -2.
  EXPECT_DOUBLE_EQ(d.ZCBoxes[4], -2);
}

TEST(Sap2005Target, ReferenceOpeningsFitTheWallAndAddUpToG) {
  const struct {
    double Tfa, Walls, Chosen, G, Window, Door;
  } cases[] = {
      {100, 60, 30, 25, 23.15, 1.85}, // a quarter of the floor area
      {60, 10, 10, 10, 8.15, 1.85},   // limited by the exposed walls
      {100, 60, 12, 12, 10.15, 1.85}, // limited by the walls that may take them
      {6, 60, 30, 1.5, 0, 1.5},       // below a door's area: no window, a smaller door
      {0, 0, 0, 0, 0, 0},
  };
  // The glazing is the least of a quarter of the floor area, the exposed walls and the chosen
  // walls. The door takes up to 1.85 of it and the window the rest: 100 / 4 = 25 leaves 23.15,
  // while 6 / 4 = 1.5 all goes to the door.
  for (const auto &c : cases) {
    const TReferenceOpenings o = ReferenceOpeningAreas(c.Tfa, c.Walls, c.Chosen);
    EXPECT_NEAR(o.Glazing, c.G, 1e-12) << c.Tfa << " " << c.Walls << " " << c.Chosen;
    EXPECT_NEAR(o.Window, c.Window, 1e-12);
    EXPECT_NEAR(o.Door, c.Door, 1e-12);
    EXPECT_NEAR(o.Window + o.Door, o.Glazing, 1e-12);
  }
}
