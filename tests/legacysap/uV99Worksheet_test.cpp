// Steps (4) to (7) of a whole calculation of the typical dwelling with three kinds of hot water:
// the boxes satisfy their identities month by month and a second calculation repeats them.
#include "V99TestDwelling.h"
#include "WWHR.h"
#include "common.h"
#include "uAppendixU2012.h"
#include "uRecalcV99.h"
#include "uV99WaterHeating.h"

#include <gtest/gtest.h>

namespace {

// The test parameter: it selects the hot water set up in SetUp and the closing checks of the test.
enum class THotWater { Combi, CylinderWithSolarAndWWHRS, Instantaneous };

class V99WorksheetTest : public ::testing::TestWithParam<THotWater> {
protected:
  void SetUp() override {
    RegisterUnitInUseFactors(*Services);
    // All three cases start from this one dwelling, and the switch then changes only its hot
    // water.
    MakeSemiDetachedGasCombi(D);
    TSAP_Data &s = *D.GetSAP_Data();
    TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
    switch (GetParam()) {
    case THotWater::Combi:
      s.SetCombiBoilerType(id_CombiBoilerTypeInstantCombi);
      break;
    // The braces give the reference w a scope of its own; without them the jump to the next case
    // would cross its initialisation and not compile.
    case THotWater::CylinderWithSolarAndWWHRS: {
      x.HotWaterSource = id_HotWaterTank;
      s.TankHeater = id_BoilerFeedz;
      s.TankVolumeRealUserEntered = 180;
      s.HotWaterTankInsulationType = id_Foam;
      s.HotWaterTankInsulationThickness = 50;
      s.zCylinderStat = true;
      s.InsulatedPrimary = true;
      s.CylinderInHeatedSpace = true;
      s.SolarPannelArea = 3;
      s.SolarZeroLossEff = 0.8;
      s.SolarCollectorHeatLossCoef = 4;
      s.SolarPannelPitch = id_30SolarPannelPitch;
      x.SolarTankDirection = id_SouthSolarTankDirection;
      s.SolarPannelsOvershading = 3;
      s.SolarTankVolume = 75;
      // The test reads this same flag to decide whether BoxG10 counts towards the expected output.
      D.SetAB(AB_WWHRSPresent, true);
      TWWHR &w = *D.WWHRSystem1;
      w.WWHRInstantaneousOrStorage = 1;
      w.MixerShowerEfficiency = 50;
      w.MixerShowerUtilisationFactor = 0.9;
      w.WWHRWasteWaterFraction = 1;
      D.SetAI(AI_WWHRSRoomsWithBathOrShower, 2);
      D.SetAI(AI_WWHRS1ShowersWithoutBath, 1);
      break;
    }
    case THotWater::Instantaneous:
      x.HotWaterSource = id_HotWaterInstantAtPointOfUse;
      break;
    }
  }
  void TearDown() override {
    HeatingSystems2012Table.fill({});
    HeatingControls2012Table.fill({});
  }

  TV99ServicesScope Services;
  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
};

// Returns pointers into D, not copies: they show whatever the latest calculation wrote and are
// valid only while D lives.
std::vector<const Double12Array *> Boxes(const TSAP_V99_Dwelling &D) {
  return {&D.Box45, &D.Box46,  &D.Box57, &D.Box59, &D.Box61, &D.Box62, &D.Box63, &D.Box64,
          &D.Box65, &D.BoxG10, &D.Box73, &D.Box84, &D.Box87, &D.Box90, &D.Box92, &D.Box93};
}

} // namespace

TEST_P(V99WorksheetTest, BoxesSatisfyTheirIdentitiesAndRepeat) {
  RecalcV99(D, {});
  const double living = D.GetSAP_Data()->Box[91];
  ASSERT_GT(living, 0);
  for (int m = 1; m <= 12; ++m) {
    // With Box44 at 100, 31 days and a rise of 40, this expects 4.18 * 100 * 31 * 40 / 3600, about
    // 143.98.
    EXPECT_NEAR(D.Box45[m], 4.18 * D.Box44[m] * DaysInMonth(m) * HotWaterTemperatureRise(m) / 3600,
                1e-9)
        << m;
    EXPECT_GT(D.Box45[m], 0) << m;
    EXPECT_NEAR(D.Box62[m], 0.85 * D.Box45[m] + D.Box46[m] + D.Box57[m] + D.Box59[m] + D.Box61[m],
                1e-9)
        << m;
    // Box63 and BoxG10 can be negative, and the sum stops at zero: 150 with -180 gives 0, not -30.
    const double out = std::max(0.0, D.Box62[m] + D.Box63[m] + D.Box63FGHRS[m] +
                                         (D.getAB(AB_WWHRSPresent) ? D.BoxG10[m] : 0));
    // The output may be split between the two arrays, so only their sum is compared.
    EXPECT_NEAR(D.Box64[m] + D.Box64SummerImmersion[m], out, 1e-9) << m;
    const double cylinder = D.GetSAP_Data()->CylinderInHeatedSpace ? D.Box57[m] : 0;
    // With Box45 200, Box61 40, Box46 20, Box57 30 and Box59 0, a cylinder in heated space gives
    // 0.25 * 210 + 0.8 * 50 = 92.5; outside it Box57 drops out, leaving 68.5.
    EXPECT_NEAR(
        D.Box65[m],
        0.25 * (0.85 * D.Box45[m] + D.Box61[m]) + 0.8 * (D.Box46[m] + cylinder + D.Box59[m]), 1e-9)
        << m;
    EXPECT_NEAR(D.Box73[m],
                D.Box66[m] + D.Box67[m] + D.Box68[m] + D.Box69[m] + D.Box70[m] + D.Box71[m] +
                    D.Box72[m],
                1e-9)
        << m;
    // An average weighted by Box[91]: a share of 0.25 with 21 and 18 gives 18.75.
    EXPECT_NEAR(D.Box92[m], living * D.Box87[m] + (1 - living) * D.Box90[m], 1e-9) << m;
    EXPECT_NEAR(D.Box93[m], D.Box92[m] + D.GlobalPrimHeatingSystem.TemperatureAdjustment, 1e-9)
        << m;
    EXPECT_GT(D.Box93[m], 15) << m;
    EXPECT_LT(D.Box93[m], 21) << m;
  }
  // The identities also hold when their terms are zero, so these checks show that the chosen hot
  // water really reached the boxes.
  switch (GetParam()) {
  case THotWater::Combi:
    EXPECT_GT(D.Box61[1], 0);
    break;
  case THotWater::CylinderWithSolarAndWWHRS:
    EXPECT_LT(D.Box63[6], 0);
    EXPECT_LT(D.BoxG10[1], 0);
    EXPECT_GT(D.Box57[1], 0);
    break;
  case THotWater::Instantaneous:
    EXPECT_DOUBLE_EQ(D.Box46[1], 0);
    EXPECT_DOUBLE_EQ(D.Box57[1], 0);
    break;
  }

  // Copied by value before the second calculation, which writes to the arrays that Boxes points
  // at.
  std::vector<Double12Array> first;
  for (const Double12Array *b : Boxes(D))
    first.push_back(*b);
  RecalcV99(D, {});
  const auto again = Boxes(D);
  // Compared exactly, with no tolerance, so even a tiny remainder carried over from the first
  // calculation fails.
  for (std::size_t i = 0; i < again.size(); ++i)
    for (int m = 1; m <= 12; ++m)
      EXPECT_EQ((*again[i])[m], first[i][m]) << i << "/" << m;
}

INSTANTIATE_TEST_SUITE_P(HotWater, V99WorksheetTest,
                         ::testing::Values(THotWater::Combi, THotWater::CylinderWithSolarAndWWHRS,
                                           THotWater::Instantaneous));
