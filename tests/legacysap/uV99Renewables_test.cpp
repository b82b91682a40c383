// Renewables: radiation on a surface (SAP 2009 table, Appendix U), photovoltaic arrays and the
// wind turbine.
#include "OlderProductTables.h"
#include "V99TestDwelling.h"
#include "uAppendixU2012.h"
#include "uRecalcV99.h"
#include "uV99Renewables.h"

#include <gtest/gtest.h>

namespace {

// Fixture holding one dwelling of the actual DER kind, on which a test sets inputs, runs the
// renewables step and reads the results back. Inputs and results live together in that dwelling,
// so whatever a run writes is still there for the next run in the same test.
class V99RenewablesTest : public ::testing::Test {
protected:
  void Calculate() {
    // The run object is new each time, but it works on the shared dwelling. A second call
    // therefore starts from the figures and inputs the first one left behind.
    TV99CalcRun run(D, {});
    Renewables(run);
  }
  TSAP_Data &Data() { return *D.GetSAP_Data(); }
  TSAP_V9x_Data &V9x() { return *D.GetSAP_V9x_Data(); }
  // Array 1 keeps its inputs in both data records: the orientation in one, the power, pitch and
  // overshading in the other. Calling this again puts the pitch and orientation back after a test
  // has cleared one of them.
  void SouthArray(double PeakkW) {
    Data().PhotovoltaicsPeakkW = PeakkW;
    Data().PVPitch = id_30SolarPannelPitch;
    V9x().PVDirection = id_SouthSolarTankDirection;
    Data().PVOvershading = 3; // none or very little
  }

  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
};

// Horizontal: the factor is 1 in every month, so the year is the UK horizontal radiation.
constexpr double UKHorizontalYear2012 = 39609 * 0.024; // sum of days x W/m2

} // namespace

// The last four cases put one code at a time just outside 1 to 5. Either bad code alone must give
// 0, not a read beyond the table.
TEST(V99Radiation, SAP2009TableCellsAndCodesOutsideIt) {
  const struct {
    int pitch, orientation;
    double radiation;
  } cases[] = {
      {1, 1, 961}, {1, 5, 961}, {2, 1, 1073}, {2, 2, 1027}, {2, 3, 913}, {2, 4, 785},
      {2, 5, 730}, {5, 1, 746}, {5, 2, 705},  {5, 3, 582},  {5, 4, 440}, {5, 5, 371},
      {0, 1, 0},   {2, 0, 0},   {6, 1, 0},    {2, 6, 0},
  };
  for (const auto &c : cases)
    EXPECT_DOUBLE_EQ(AnnualRadiation2009(c.pitch, c.orientation), c.radiation)
        << c.pitch << "/" << c.orientation;
}

TEST(V99Radiation, OvershadingFactors) {
  // The factor grows with the code, 0 being the heaviest shading. A code outside 0 to 3 gives 0,
  // which removes the array's output instead of leaving it unshaded.
  const std::pair<int, double> cases[] = {{0, 0.5}, {1, 0.65}, {2, 0.8}, {3, 1.0}, {4, 0}, {-1, 0}};
  for (const auto &[code, factor] : cases)
    EXPECT_DOUBLE_EQ(OvershadingFactor(code), factor) << code;
}

TEST(V99Radiation, FactorOnAVerticalSouthSurfaceInJune) {
  // s = sin 45; A, B, C from the south constants; cos(53.5 - 23.1)
  EXPECT_NEAR(RadiationFactorOnSurface(id_90SolarPannelPitch, 6, nullptr, ActualDER_V98SAPTypes,
                                       id_SouthSolarTankDirection),
              0.552739, 1e-6);
  // horizontal whatever the orientation, also none
  for (int o = 0; o <= 6; ++o)
    EXPECT_DOUBLE_EQ(RadiationFactorOnSurface(id_HorizontalSolarPannelPitch, 1, nullptr,
                                              ActualDER_V98SAPTypes, o),
                     1.0);
  // orientation none and unknown codes take the east/west constants
  const double ew = RadiationFactorOnSurface(id_45SolarPannelPitch, 3, nullptr,
                                             ActualDER_V98SAPTypes, idEastWestSolarTankDirection);
  EXPECT_DOUBLE_EQ(
      RadiationFactorOnSurface(id_45SolarPannelPitch, 3, nullptr, ActualDER_V98SAPTypes, 0), ew);
  EXPECT_DOUBLE_EQ(
      RadiationFactorOnSurface(id_45SolarPannelPitch, 3, nullptr, ActualDER_V98SAPTypes, 9), ew);
}

TEST(V99Radiation, DistrictClimateOfTheHeatDemandAndEPCCostCompanions) {
  TTable171PostcodeRegion2012 district{QString()};
  district.Latitude = 50;
  // Months count from 1. A flat 100 W/m2 gives a year of 365 x 100 x 0.024 = 876 kWh/m2, well
  // apart from the UK year of about 950.6, so the result shows which climate was used.
  for (int m = 1; m <= 12; ++m)
    district.SolarRadiations[m] = 100;
  const int h = id_HorizontalSolarPannelPitch, s = id_SouthSolarTankDirection;

  EXPECT_NEAR(AnnualRadiationOnSurface(h, s, nullptr, ActualDER_V98SAPTypes), UKHorizontalYear2012,
              1e-9);
  // the actual dwelling ignores a district record
  EXPECT_NEAR(AnnualRadiationOnSurface(h, s, &district, ActualDER_V98SAPTypes),
              UKHorizontalYear2012, 1e-9);
  // These kinds take the district record for the yearly radiation when one is given, and fall back
  // to the UK figures on null.
  for (V98SAPTypes kind : {HeatDemand_V98_SAPTypes, EPCCostEmmAndPrimEnergy_V98_SAPType,
                           ImprovedEPCCostEmmAndPrimEnergy_V98SAPType}) {
    EXPECT_NEAR(AnnualRadiationOnSurface(h, s, &district, kind), 365 * 100 * 0.024, 1e-9) << kind;
    // without a district the UK average, not a year without sun
    EXPECT_NEAR(AnnualRadiationOnSurface(h, s, nullptr, kind), UKHorizontalYear2012, 1e-9) << kind;
    // The share is the month's mean radiation, taken as if it lasted all year, over the yearly
    // radiation. June at 200 W/m2 gives 200 x 8.76 = 1752, and 1752 / 950.6 is about 1.84. Shares
    // thus lie around 1 and do not add up to 1 over the year.
    EXPECT_NEAR(MonthlyRadiationShare(h, 6, UKHorizontalYear2012, nullptr, kind, s),
                200 * 8.76 / UKHorizontalYear2012, 1e-12)
        << kind;
  }
  // the district latitude turns the factor of a tilted surface
  EXPECT_NE(
      RadiationFactorOnSurface(id_30SolarPannelPitch, 1, &district, HeatDemand_V98_SAPTypes, s),
      RadiationFactorOnSurface(id_30SolarPannelPitch, 1, nullptr, HeatDemand_V98_SAPTypes, s));
  // the monthly share takes the district's radiation for the EPC-cost companions only
  EXPECT_NEAR(MonthlyRadiationShare(h, 6, 876, &district, EPCCostEmmAndPrimEnergy_V98_SAPType, s),
              1.0, 1e-12);
  // The heat demand kind used the district for its yearly radiation above, yet its monthly share
  // stays on the UK's 200 W/m2: 1752 / 876 = 2, where the district's 100 W/m2 would give 1.
  EXPECT_NEAR(MonthlyRadiationShare(h, 6, 876, &district, HeatDemand_V98_SAPTypes, s),
              200 * 8.76 / 876, 1e-12);
  // A year without radiation gives a share of 0, which avoids dividing by zero.
  EXPECT_DOUBLE_EQ(MonthlyRadiationShare(h, 6, 0, nullptr, ActualDER_V98SAPTypes, s), 0);
}

TEST_F(V99RenewablesTest, SouthArrayAt30DegreesWithoutOvershading) {
  SouthArray(2);
  Calculate();
  EXPECT_DOUBLE_EQ(Data().HBoxes5ForPV, 1073);
  EXPECT_DOUBLE_EQ(Data().HBoxes6ForPV, 1.0);
  EXPECT_NEAR(Data().Box[233], 0.8 * 2 * 1073 * 1.0, 1e-9); // 1716.8 kWh a year
}

TEST_F(V99RenewablesTest, SAP2012ArrayTakesTheAppendixUSurface) {
  // This version switches the array from the SAP 2009 table to the surface calculation. For a
  // horizontal array the table would give 961, the calculation gives about 950.6.
  D.SetSAPVersion(992);
  SouthArray(1);
  Data().PVPitch = id_HorizontalSolarPannelPitch;
  Calculate();
  EXPECT_NEAR(Data().HBoxes5ForPV, UKHorizontalYear2012, 1e-9);
  EXPECT_NEAR(Data().Box[233], 0.8 * UKHorizontalYear2012, 1e-9);
}

TEST_F(V99RenewablesTest, PitchOrOrientationNoneLeavesTheRadiation) {
  for (int which = 0; which < 2; ++which) {
    SouthArray(2);
    if (which == 0)
      Data().PVPitch = id_UndefinedSolarPannelPitch;
    else
      V9x().PVDirection = id_UndefinedSolarTankDirection;
    // A marker value no table cell holds: it survives the run only if the missing pitch or
    // orientation stops the lookup. The electricity is still formed from it, 0.8 x 2 x 500 = 800
    // kWh.
    Data().HBoxes5ForPV = 500;
    Calculate();
    EXPECT_DOUBLE_EQ(Data().HBoxes5ForPV, 500) << which;
    EXPECT_NEAR(Data().Box[233], 0.8 * 2 * 500, 1e-9) << which;
  }
}

TEST_F(V99RenewablesTest, ThreeArraysAndTheirExclusionFromTheRatedValue) {
  SouthArray(2);
  D.SetAR(AR_PVArray2PeakPower, 1);
  D.SetAI(AI_PVArray2Pitch, id_90SolarPannelPitch);
  D.SetAI(AI_PVArray2Orientation, id_NorthSolarTankDirection);
  D.SetAI(AI_PVArray2OvershadingCode, 2);
  D.SetAR(AR_PVArray3PeakPower, 1.5);
  D.SetAI(AI_PVArray3Pitch, id_HorizontalSolarPannelPitch);
  D.SetAI(AI_PVArray3Orientation, idEastWestSolarTankDirection);
  D.SetAI(AI_PVArray3OvershadingCode, 0);
  // The exclusion does not touch the generated electricity in box 233, which still sums the three
  // arrays: 1716.8 + 237.44 + 576.6 = 2530.84. It acts only on the valued figure below.
  D.SetAI(AI_PVArray2Excluded, 1);
  Calculate();
  EXPECT_DOUBLE_EQ(D.getAR(AR_PVArray2Radiation), 371);
  EXPECT_DOUBLE_EQ(D.getAR(AR_PVArray2Overshading), 0.8);
  EXPECT_DOUBLE_EQ(D.getAR(AR_PVArray3Radiation), 961);
  EXPECT_DOUBLE_EQ(D.getAR(AR_PVArray3Overshading), 0.5);
  const double array1 = 1716.8, array2 = 0.8 * 1 * 371 * 0.8, array3 = 0.8 * 1.5 * 961 * 0.5;
  EXPECT_NEAR(Data().Box[233], array1 + array2 + array3, 1e-9);

  const struct {
    V98SAPTypes kind;
    double valued;
  } cases[] = {
      {ActualDER_V98SAPTypes, array1 + array2 + array3},
      {TargetTER_V98_SAPTypes, array1 + array2 + array3},
      {HeatDemand_V98_SAPTypes, array1 + array2 + array3},
      {Ratings_V98SAPTypes, array1 + array3},
      {ImprovedDwelling_V98SAPType, array1 + array3},
      {ImprovedEPCCostEmmAndPrimEnergy_V98SAPType, array1 + array3},
  };
  for (const auto &c : cases) {
    D.V98SAPType = c.kind;
    // The renewables step is not run again for each kind. The valued figure comes from what the
    // earlier run left in the dwelling, so that run has to come first.
    TV99CalcRun run(D, {});
    EXPECT_NEAR(PhotovoltaicElectricityValued(run), c.valued, 1e-9) << c.kind;
  }
  // array 1 excluded as well
  D.SetAI(AI_PVArray1Excluded, 1);
  D.V98SAPType = Ratings_V98SAPTypes;
  TV99CalcRun run(D, {});
  EXPECT_NEAR(PhotovoltaicElectricityValued(run), array3, 1e-9);
}

TEST_F(V99RenewablesTest, OvershadingOfArrays2And3IsSetEvenWithoutPitch) {
  D.SetAR(AR_PVArray2Radiation, 123);
  D.SetAI(AI_PVArray2OvershadingCode, 1);
  // Code 7 is unknown, so the 0.9 preset below must be overwritten with 0. The radiation of array
  // 2, in contrast, keeps its 123.
  D.SetAI(AI_PVArray3OvershadingCode, 7);
  D.SetAR(AR_PVArray3Overshading, 0.9);
  Calculate();
  EXPECT_DOUBLE_EQ(D.getAR(AR_PVArray2Radiation), 123);
  EXPECT_DOUBLE_EQ(D.getAR(AR_PVArray2Overshading), 0.65);
  EXPECT_DOUBLE_EQ(D.getAR(AR_PVArray3Overshading), 0);
}

TEST_F(V99RenewablesTest, WindTurbineSpeedByTerrainAndHeight) {
  // With this flag off the wind results are zero whatever the terrain, so the speeds below would
  // mean nothing.
  ASSERT_TRUE(D.SAP_981);
  const struct {
    int terrain;
    double height, speed, heightAfter;
  } cases[] = {
      {0, 15, 0.56 * 5, 10}, // above the table: its last height, written back
      {0, 10, 0.56 * 5, 10},
      {0, 0, 0.28 * 5, 0},
      {0, 3.5, (0.40 + 0.5 * 0.11) * 5, 3.5},
      {1, 4, 0.61 * 5, 4}, // exactly at a table height
      {1, 2, 0.53 * 5, 2},
      {2, 9.5, (0.94 + 0.5 * 0.06) * 5, 9.5},
      {2, 20, 1.0 * 5, 12},
      {3, 5, 0, 5}, // no table for the terrain
      {-1, 5, 0, 5},
  };
  for (const auto &c : cases) {
    V9x().WindTurbineTerrainType = c.terrain;
    // The height has to be set again for each case, because a run writes the table's last height
    // over a greater one. Between table heights the factor is interpolated: 3.5 m on terrain 0
    // gives 0.40 + 0.5 x 0.11 = 0.455, times 5 m/s = 2.275.
    V9x().WindTurbines_m_TurbineAboveRidge = c.height;
    V9x().WindTurbines_m_TurbineRotorDiameter = 2;
    V9x().WindTurbines_NumberOfTurbines = 1;
    Calculate();
    EXPECT_NEAR(Data().AverageWindSpeed, c.speed, 1e-12) << c.terrain << " " << c.height;
    EXPECT_DOUBLE_EQ(V9x().WindTurbines_m_TurbineAboveRidge, c.heightAfter) << c.terrain;
  }
}

TEST_F(V99RenewablesTest, WindTurbinePowerAndElectricity) {
  V9x().WindTurbineTerrainType = 0;
  V9x().WindTurbines_m_TurbineAboveRidge = 15;
  V9x().WindTurbines_m_TurbineRotorDiameter = 2;
  V9x().WindTurbines_NumberOfTurbines = 2;
  Calculate();
  EXPECT_DOUBLE_EQ(Data().AverageWindSpeed, 2.8);
  // 0.6125 x 2.8^3 x pi/4 x 2^2 x 0.24 W; x 1.9 x 8766 h / 1000 per turbine
  EXPECT_NEAR(Data().Pwind, 10.137744, 1e-6);
  // The power above is for one turbine, while the electricity covers both.
  EXPECT_NEAR(Data().EWind, 2 * 168.848174, 1e-5);

  // The run must set the wind figures to zero, not merely skip them, or those of the previous run
  // would remain.
  D.SAP_981 = false;
  Calculate();
  EXPECT_DOUBLE_EQ(Data().AverageWindSpeed, 0);
  EXPECT_DOUBLE_EQ(Data().Pwind, 0);
  EXPECT_DOUBLE_EQ(Data().EWind, 0);
}

// Guards against results that add up over runs. The first run also lowers the turbine height from
// 15 to 10, and the second must find the same speed from the lowered height.
TEST_F(V99RenewablesTest, SecondRunGivesTheSameResults) {
  SouthArray(2);
  V9x().WindTurbineTerrainType = 0;
  V9x().WindTurbines_m_TurbineAboveRidge = 15;
  V9x().WindTurbines_m_TurbineRotorDiameter = 2;
  V9x().WindTurbines_NumberOfTurbines = 1;
  Calculate();
  const double pv = Data().Box[233], wind = Data().EWind;
  Calculate();
  EXPECT_DOUBLE_EQ(Data().Box[233], pv);
  EXPECT_DOUBLE_EQ(Data().EWind, wind);
}

TEST(V99WorksheetSteps, RenewablesStepIsInTheTable) {
  const auto &steps = V99WorksheetSteps();
  // The step is looked up by position, counted from 0, so adding or removing a step before it
  // fails this test.
  EXPECT_STREQ(steps[11].Name, "renewables");
  EXPECT_EQ(steps[11].Run, &Renewables);
}
