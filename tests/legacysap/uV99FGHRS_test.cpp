// Flue-gas heat recovery: the store factor, the equations G1, G2, G5, G6 and the photovoltaic
// module's saving.
#include "Sap10ProductRecords.h"
#include "V99TestDwelling.h"
#include "uAppendixU2012.h"
#include "uV99FGHRS.h"
#include "uV99WaterHeating.h"

#include <gtest/gtest.h>

namespace {

// Works out the monthly saving of a flue-gas heat recovery device with a single equation whose
// saving equals Vk, so that results can be followed by hand. Tests change the dwelling through the
// reference helpers, set Vk through Box45 and call Calculate, which writes the results back into
// the same dwelling. They then read the equation chosen, the saving in BoxG6 as a negative number
// and, for a photovoltaic module, GBoxes and Box63FGHRS. Inputs stay as they are between calls, so
// each test must reset what its next case should not inherit.
class V99FGHRSTest : public ::testing::Test {
protected:
  void SetUp() override {
    // one equation: S = Vk (a 0, b 1, c 0) with and without keep-hot
    TFGHR &f = FGHR();
    f.NumberOfEquations = 1;
    f.Coefficients = {0, 1000, 0, 1, 0, 0, 1, 0};
    V9x().HotWaterSource = id_HotWaterCombiBoiler;
    Data().SetCombiBoilerType(id_CombiBoilerTypeInstantCombi);
    Data().SEDBUKKeepHot = id_KeepHotNone;
    Data().Box[204] = 1;
  }
  // Results are not refreshed by changing an input: this has to be called again after each change,
  // and each call makes a new run over the same dwelling.
  void Calculate() {
    TV99CalcRun run(D, {});
    CalcFGHRValues(run, true);
  }
  // Months are 1 to 12, all given the same demand. The savings are then read for January only.
  void SetVk(double Vk) {
    for (int m = 1; m <= 12; ++m)
      D.Box45[m] = Vk;
  }
  TFGHR &FGHR() { return *D.GetFGHRSystem(); }
  TSAP_Data &Data() { return *D.GetSAP_Data(); }
  TSAP_V9x_Data &V9x() { return *D.GetSAP_V9x_Data(); }

  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
};

} // namespace

// The factor falls along two straight lines that meet at 75, where both give 0.23. The first
// leaves 1 at a volume of 15 and the second reaches 0 at 144, so there is no jump at any limit.
TEST(V99FGHRSStore, StoreFactor) {
  const std::pair<double, double> cases[] = {{0, 1},
                                             {15, 1},
                                             {30, 1.1925 - 0.77 * 30 / 60},
                                             {75, 0.48 - 75.0 / 300},
                                             {100, 0.48 - 100.0 / 300},
                                             {143.9, 0.48 - 143.9 / 300},
                                             {144, 0},
                                             {300, 0}};
  for (const auto &[vs, factor] : cases)
    EXPECT_NEAR(FGHRSStoreFactor(vs), factor, 1e-12) << vs;
}

// With S equal to Vk the saving follows the demand, up to a limit of 309: a demand of 400 still
// saves 309. Zero or negative demand saves nothing.
TEST_F(V99FGHRSTest, InstantaneousCombiWithoutKeepHotEvaluatesG2) {
  const struct {
    double Vk, saving;
  } cases[] = {{40, 0.5 * 80}, {80, 80}, {200, 200}, {400, 309}, {0, 0}, {-5, 0}};
  for (const auto &c : cases) {
    SetVk(c.Vk);
    Calculate();
    EXPECT_NEAR(D.BoxG6[1], -c.saving, 1e-9) << c.Vk;
  }
  SetVk(100);
  Calculate();
  EXPECT_EQ(D.FGHRSEquStr, "G2");
}

TEST_F(V99FGHRSTest, EquationByStoreAndKeepHot) {
  SetVk(100);
  // a heat store: the useful heat only
  FGHR().HeatStore = 1;
  // The two fractions differ so that a mix-up would show: 0.1 x 100 gives a saving of 10, where
  // the total fraction of 0.5 would give 50.
  FGHR().DirectUsefulHeatRecovered = 0.1;
  FGHR().DirectTotalHeatTecovered = 0.5;
  Calculate();
  EXPECT_EQ(D.FGHRSEquStr, "G1");
  EXPECT_NEAR(D.BoxG6[1], -0.1 * 1 * 100, 1e-12);

  FGHR().HeatStore = 0;
  for (int m = 1; m <= 12; ++m)
    D.Box61[m] = 50;
  // a combi with keep-hot
  V9x().SetPrimeTypeName("Combi boiler");
  Data().SEDBUKKeepHot = id_KeepHotTimed;
  // The yearly 365 is spread by days, 31 in January. It comes off the combi loss of 50, so 19
  // remains and the saving is 100 + 0.25 x 19 = 104.75.
  Data().ElectPartOfCombiLoss = 365;
  Calculate();
  EXPECT_EQ(D.FGHRSEquStr, "G5");
  EXPECT_NEAR(D.BoxG6[1], -(100 + 0.5 * 0.5 * (50 - 31)), 1e-9);

  // a regular boiler with a cylinder
  V9x().SetPrimeTypeName("Regular boiler");
  V9x().HotWaterSource = id_HotWaterTank;
  Data().SetCombiBoilerType(id_UndefinedCombiBoilerType);
  Data().TankVolumeRealToUseInCalculation = 100;
  for (int m = 1; m <= 12; ++m) {
    D.Box57[m] = 20;
    D.Box59[m] = 30;
    // The combi loss of the previous case has to be cleared, since the cylinder's losses in Box57
    // and Box59 now take its place.
    D.Box61[m] = 0;
  }
  Calculate();
  EXPECT_EQ(D.FGHRSEquStr, "G6");
  // F is about 0.147, so the bracket is 50 - 85.3 = -35.3. It is not cut off at zero but lowers
  // the saving from 100 to about 91.2.
  const double F = 0.48 - 100.0 / 300;
  EXPECT_NEAR(D.BoxG6[1], -(100 + 0.5 * 0.5 * (20 + 30 - (1 - F) * 100)), 1e-9);
}

TEST_F(V99FGHRSTest, PhotovoltaicModule) {
  SetVk(100);
  Calculate();
  for (double g : D.GBoxes)
    EXPECT_EQ(g, 0) << "no module";
  for (int m = 1; m <= 12; ++m)
    EXPECT_EQ(D.Box63FGHRS[m], 0);

  FGHR().PhotovoltaicModule = 1;
  FGHR().CableLoss = 0.05;
  D.SetAR(AR_FGHRSPVPeakPower, 0.25);
  D.SetAI(AI_FGHRSPVPitch, id_30SolarPannelPitch);
  D.SetAI(AI_FGHRSPVDirection, id_SouthSolarTankDirection);
  D.SetAI(AI_FGHRSPVOvershading, 3);
  Data().TankVolumeRealToUseInCalculation = 150;
  Data().Box[43] = 100;
  Calculate();
  // This is a reference, so the checks after later calls of Calculate see the new values.
  const auto &G = D.GBoxes;
  // The yearly output is the peak power of 0.25 x 0.84 x 1073 x 1.0, less the cable loss of 5
  // percent: about 214.06.
  const double E = 0.25 * 0.84 * 1073 * 1.0 * 0.95;
  EXPECT_NEAR(G[4], E, 1e-9);
  EXPECT_NEAR(G[5], E / 1200, 1e-12);
  const double u = 1 - std::exp(-1200 / E);
  // The store term is 0.76 x 150 / 100 = 1.14, whose logarithm gives a factor of about 1.026.
  // G[12] is then about -218.9, and January's share in Box63FGHRS about -6.5.
  const double factor = 1 + 0.2 * std::log(0.76 * 150 / 100);
  EXPECT_NEAR(G[12], -E * u * factor, 1e-9);
  EXPECT_NEAR(D.Box63FGHRS[1], 0.35 * G[12] * 31 / 365, 1e-9);

  // no store: no saving, never an infinite one
  Data().TankVolumeRealToUseInCalculation = 0;
  // A volume of 0 would put zero into the logarithm of the store factor, so the case has to be
  // caught before that.
  Calculate();
  EXPECT_DOUBLE_EQ(G[11], 0);
  EXPECT_DOUBLE_EQ(D.Box63FGHRS[1], 0);
  // a module without pitch or orientation saves nothing
  Data().TankVolumeRealToUseInCalculation = 150;
  for (int which : {AI_FGHRSPVPitch, AI_FGHRSPVDirection}) {
    // The value is put back at the end of the pass, so that each pass lacks only one of the two
    // settings.
    const int kept = D.getAI(which);
    D.SetAI(which, 0);
    Calculate();
    EXPECT_DOUBLE_EQ(D.Box63FGHRS[1], 0) << which;
    D.SetAI(which, kept);
  }
}
