// Internal and solar gains (66) to (84): Appendix L lighting and appliances, the reduced gains
// of regulation compliance, pumps and fans, the cooling months.
#include "V99TestDwelling.h"
#include "uAppendixU2012.h"
#include "uV99Fabric.h"
#include "uV99Gains.h"

#include <gtest/gtest.h>

namespace {

// One dwelling is calculated again and again with changed inputs. A result stays in it until the
// next Calculate overwrites it, so figures to be compared are copied out first.
class V99GainsTest : public ::testing::Test {
protected:
  // 100 m2 at 2.5 m give a volume of 250, and the in-use factor of 1 leaves the entered fan power
  // as it is, which keeps the expected values easy to work by hand.
  void SetUp() override {
    TSAP_Data &d = Data();
    d.zFloorAreaV98[1] = 100;
    d.zRoomHeightV98[1] = 2.5;
    d.NumberOfStoreys = 1;
    d.LowEnergyLightingFraction = 0;
    d.DefaultInUseFactor = 1;
  }
  void Calculate(TV99RecalcArgs Args = {}) {
    // The order matters: occupancy is worked out from the floor area, and the gains need both.
    // Each call has a run of its own, but all write to the same dwelling.
    TV99CalcRun run(D, Args);
    FloorAreaAndVolume(run);
    OccupancyAndHotWaterUse(run);
    InternalAndSolarGains(run);
  }
  TSAP_Data &Data() { return *D.GetSAP_Data(); }

  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
};

// Hand-worked for 100 m2: N = 1 + 1.76 (1 - e^(-0.000349 x 86.1^2)) + 0.0013 x 86.1.
constexpr double N100 = 2.7395259;
constexpr double Eb100 = 842.00118;      // 59.73 (100 N)^0.4714
constexpr double Ea100 = 2929.31267;     // 207.8 (100 N)^0.4714
constexpr double ElJanuary = 104.177357; // x (1 + 0.5 cos(2 pi 0.8 / 12)) x 31 / 365, C1 C2 1
constexpr double EaJanuary = 284.638598; // x (1 + 0.157 cos(2 pi -0.78 / 12)) x 31 / 365

} // namespace

TEST_F(V99GainsTest, LightingAndAppliancesOfAnUnglazedDwelling) {
  D.V98SAPType = Ratings_V98SAPTypes; // full gains
  Calculate();
  EXPECT_NEAR(D.AssumedOccupancy, N100, 1e-6);
  EXPECT_NEAR(D.Eb, Eb100, 1e-4);
  // Without openings there is no glazing, so C2 is its constant term 1.433 and no daylight lowers
  // the lighting energy.
  EXPECT_DOUBLE_EQ(Data().Gl, 0);
  EXPECT_DOUBLE_EQ(Data().C2, 1.433);
  EXPECT_DOUBLE_EQ(Data().C1, 1);
  EXPECT_NEAR(D.El_initial, Eb100 * 1.433, 1e-3);
  EXPECT_NEAR(D.Ea_initial, Ea100, 1e-4);
  EXPECT_NEAR(D.Elm[1], ElJanuary * 1.433, 1e-4);
  EXPECT_NEAR(D.Eam[1], EaJanuary, 1e-4);
  // 85 % of the lighting energy counts as heat, and x 1000 / (24 x 31) turns January's kWh into
  // mean watts: 104.18 x 1.433 x 0.85 / 0.744 = 170.6 W.
  EXPECT_NEAR(D.Box67[1], ElJanuary * 1.433 * 0.85 * 1000 / (24 * 31), 1e-4);
  EXPECT_NEAR(D.Box68[1], EaJanuary * 1000 / (24 * 31), 1e-4);
  EXPECT_NEAR(Data().El, D.El_total, 1e-12);
  EXPECT_NEAR(D.EquL16, (119 + 24 * N100) / 100, 1e-6);
}

TEST_F(V99GainsTest, LowEnergyLightingHalvesTheBaseAtMost) {
  Data().LowEnergyLightingFraction = 1;
  Calculate();
  EXPECT_DOUBLE_EQ(Data().C1, 0.5);
  EXPECT_NEAR(D.El_initial, Eb100 * 0.5 * 1.433, 1e-3);
  // from 992 the assessed dwelling counts its fixed outlets
  D.SetSAPVersion(992);
  D.SetAI(AI_FixedLightingOutlets, 10);
  D.SetAI(AI_LowEnergyFixedLightingOutlets, 4);
  Calculate();
  // 4 of 10 outlets are a share of 0.4, so C1 is 0.8. The entered fraction of 1 is still there and
  // would have given 0.5.
  EXPECT_DOUBLE_EQ(Data().C1, 1 - 0.5 * 0.4);
  D.SetAI(AI_FixedLightingOutlets, 0); // no outlets: no low-energy share
  Calculate();
  EXPECT_DOUBLE_EQ(Data().C1, 1);
  D.V98SAPType = TargetTER_V98_SAPTypes; // the target keeps the entered fraction
  Calculate();
  EXPECT_DOUBLE_EQ(Data().C1, 0.5);
}

TEST_F(V99GainsTest, ReducedGainsOfTheTargetAgainstTheRatingsCompanion) {
  D.V98SAPType = Ratings_V98SAPTypes;
  Calculate();
  // Copies, because the next Calculate writes the target's figures into the same arrays.
  const Double12Array fullLight = D.Box67, fullAppliances = D.Box68;
  const double fullMetabolic = D.Box66[1], fullCooking = D.Box69[1];

  D.V98SAPType = TargetTER_V98_SAPTypes;
  Calculate();
  for (int m = 1; m <= 12; ++m) {
    EXPECT_NEAR(D.Box67[m], 0.4 * fullLight[m], 1e-9) << m;
    EXPECT_NEAR(D.Box68[m], 0.67 * fullAppliances[m], 1e-9) << m;
  }
  // 50 W a person against 60 W: 137.0 against 164.4 for 2.74 persons. Cooking falls likewise from
  // 54.2 to 36.7.
  EXPECT_NEAR(D.Box66[1], 50 * N100, 1e-5);
  EXPECT_NEAR(fullMetabolic, 60 * N100, 1e-5);
  EXPECT_NEAR(D.Box69[1], 23 + 5 * N100, 1e-5);
  EXPECT_NEAR(fullCooking, 35 + 7 * N100, 1e-5);

  TV99RecalcArgs ni;
  // The benchmark argument restores full lighting and appliance gains although the dwelling is
  // still of the target kind.
  ni.ForNIBenchmark = true;
  Calculate(ni);
  for (int m = 1; m <= 12; ++m) {
    EXPECT_NEAR(D.Box67[m], fullLight[m], 1e-9) << m;
    EXPECT_NEAR(D.Box68[m], fullAppliances[m], 1e-9) << m;
  }

  const struct {
    V98SAPTypes kind;
    bool reduced;
  } kinds[] = {{ActualDER_V98SAPTypes, true},
               {TargetTER_V98_SAPTypes, true},
               {Ratings_V98SAPTypes, false},
               {zFabricEnergyEfficiency_V98SAPTypes, true},
               {SecondMainHeating_V98SAPTypes, false},
               {StandardCase_V98SAPTypes, true},
               {zTER_FEE_V98_SAPTypes, true},
               {HeatDemand_V98_SAPTypes, false},
               {ImprovedEPCCostEmmAndPrimEnergy_V98SAPType, false}};
  for (const auto &k : kinds) {
    D.V98SAPType = k.kind;
    // The answer depends on the kind alone here: the run is made with default arguments and no
    // step is calculated.
    TV99CalcRun run(D, {});
    EXPECT_EQ(UsesReducedGains(run), k.reduced) << k.kind;
  }
}

TEST_F(V99GainsTest, CoolingMonthsTakeTheTypicalGainsWithoutPumpsAndFans) {
  Data().VentType = id_V98BalancedMechNoRecover;
  Data().SpecificFanPower = 2;
  Calculate();
  // 1 x 250 x 2 x 0.06 = 30 W.
  const double fans = 1 * 250 * 2 * 0.06; // in-use factor x volume x SFP x 0.06
  EXPECT_NEAR(D.Box70[7], fans, 1e-9);
  EXPECT_NEAR(D.Box66[7], 50 * N100, 1e-5);
  EXPECT_NEAR(D.Box66Cool[7], 60 * N100, 1e-5);
  EXPECT_NEAR(D.Box69Cool[7], 35 + 7 * N100, 1e-5);
  // Dividing by 0.4 takes the reduction of the actual dwelling's lighting gains back out.
  EXPECT_NEAR(D.Box67Cool[7], D.Box67[7] / 0.4, 1e-9);
  EXPECT_DOUBLE_EQ(D.Box70Cool[7], 0);
  // January is no cooling month: its entries are 0, not the heating figures.
  EXPECT_DOUBLE_EQ(D.Box66Cool[1], 0);
  EXPECT_DOUBLE_EQ(D.Box73Cool[1], 0);

  // the fabric-energy companions have no pump and fan gains
  for (V98SAPTypes kind : {zFabricEnergyEfficiency_V98SAPTypes, zTER_FEE_V98_SAPTypes}) {
    D.V98SAPType = kind;
    Calculate();
    EXPECT_DOUBLE_EQ(D.Box70[1], 0) << kind;
  }
}

TEST_F(V99GainsTest, SecondMainSystemsWaterPumpGains) {
  D.SetAB(AB_SecondMainHeatingSystem, true);
  D.SecondMainHeatingSAP_V99_Dwelling->GlobalWaterPumpGains = 10;
  Calculate();
  // The second system's 10 W go straight into box 70. The main system's own pump gains stay 0.
  EXPECT_DOUBLE_EQ(D.GlobalWaterPumpGains, 0);
  EXPECT_DOUBLE_EQ(D.Box70[1], 10);
  D.V98SAPType = TargetTER_V98_SAPTypes;
  Calculate();
  EXPECT_DOUBLE_EQ(D.Box70[1], 0);
  D.Country = id_Scotland; // before 992 the Scottish target adds them
  Calculate();
  EXPECT_DOUBLE_EQ(D.Box70[1], 10);
}

TEST_F(V99GainsTest, WaterHeatingGainsAndTotals) {
  TElement *wall = AddElement(D, id_ExposedWall, 0.3, 40);
  AddOpening(*wall, id_Window, id_DblAir, 2.8, 4);
  // The water heating heat is set by hand in kWh a month, 74.4 for January, and the gains step has
  // to turn it back into 100 W whatever the length of the month.
  for (int m = 1; m <= 12; ++m)
    D.Box65[m] = 24.0 * DaysInMonth(m) / 1000 * 100; // 100 W
  Calculate();
  EXPECT_GT(Data().Gl, 0);
  EXPECT_DOUBLE_EQ(Data().C2, DaylightFactorC2(Data().Gl));
  for (int m = 1; m <= 12; ++m) {
    EXPECT_NEAR(D.Box72[m], 100, 1e-9) << m;
    EXPECT_NEAR(D.Box73[m],
                D.Box66[m] + D.Box67[m] + D.Box68[m] + D.Box69[m] + D.Box70[m] + D.Box71[m] +
                    D.Box72[m],
                1e-9);
    EXPECT_NEAR(D.Box71[m], -40 * N100, 1e-5);
    EXPECT_GT(D.Box83[m], 0) << m;
    EXPECT_NEAR(D.Box84[m], D.Box73[m] + D.Box83[m], 1e-9);
    // June to August are the months with cooling figures. Their total is made up as in the heating
    // case, but from the Cool arrays.
    if (m >= 6 && m <= 8) {
      EXPECT_NEAR(D.Box72Cool[m], 100, 1e-9);
      EXPECT_GT(D.Box83Cool[m], 0);
      EXPECT_NEAR(D.Box84Cool[m], D.Box73Cool[m] + D.Box83Cool[m], 1e-9);
    } else {
      EXPECT_DOUBLE_EQ(D.Box83Cool[m], 0);
    }
  }
  // A second run on the same dwelling must give exactly the same figures, hence EXPECT_EQ without
  // a tolerance. A sum that was not started afresh would show here.
  const Double12Array b73 = D.Box73, b83 = D.Box83, b84 = D.Box84;
  Calculate();
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(D.Box73[m], b73[m]);
    EXPECT_EQ(D.Box83[m], b83[m]);
    EXPECT_EQ(D.Box84[m], b84[m]);
  }
}

TEST(V99Daylight, C2OfTheGlazingRatio) {
  // The curve still applies at 0.095 itself, where it gives 0.959805. Just above, the constant
  // 0.96 takes over, and the tolerance of 1e-12 is fine enough to tell the two apart.
  const std::pair<double, double> cases[] = {{0, 1.433},
                                             {0.05, 52.2 * 0.0025 - 0.497 + 1.433},
                                             {0.095, 52.2 * 0.009025 - 0.9443 + 1.433},
                                             {0.0951, 0.96},
                                             {0.3, 0.96}};
  for (const auto &[gl, c2] : cases)
    EXPECT_NEAR(DaylightFactorC2(gl), c2, 1e-12) << gl;
}
