/*
 * Checks the step that prepares a SAP 10 dwelling for its calculation, from occupancy, limiting
 * U-values and thermal mass to element summaries and the plant size ratio of a database heat pump.
 * The fixture keeps a reference to the shared anomalies object for the length of a test. Run hands
 * that object the dwelling and then starts the step, and the results are read from the dwelling's
 * own data. The heat-pump test also calls its part of the step directly, with a chosen heat loss.
 */
#include "Sap10ProductRecords.h"
#include "Sap10ValidDwelling.h"
#include "ScopedSeam.h"
#include "uAnomaliesSingle.h"
#include "uSap10PreCalculation.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class PreCalculationTest : public ::testing::Test {
protected:
  // The hooks are set before the reference is taken, and TearDown drops the reference before it
  // resets the startup hook, so the empty startup check is in place for as long as the reference
  // lives.
  void SetUp() override {
    TQelSingle::SetSubsystemHooks({});
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    FAnomalies = std::make_unique<TSingletonRef<TAnomaliesSingle>>();
  }
  void TearDown() override {
    FAnomalies.reset();
    TQelSingle::SetStartupCheckHook({});
  }
  // The dwelling is set anew on each run because one shared object serves several dwellings in a
  // test, and an earlier one may already be gone.
  void Run(TSAP_10_Dwelling &d) {
    (*FAnomalies)->SetSAP_10_Dwelling(&d);
    RunSap10PreCalculation(**FAnomalies, d);
  }
  std::unique_ptr<TSingletonRef<TAnomaliesSingle>> FAnomalies;
};

TEST_F(PreCalculationTest, OccupancyAndDailyHotWaterFollowTheFloorArea) {
  // Up to 13.9 m2 the occupancy is 1. Above that the excess counts: 100 m2 gives 86.1, an
  // occupancy of about 2.74 and 25 x 2.74 + 36, about 104.5, in Box[43].
  const struct {
    double tfa;
    double n;
  } cases[] = {
      {10, 1},
      {13.9, 1},
      {100, 1 + 1.76 * (1 - std::exp(-0.000349 * 86.1 * 86.1)) + 0.0013 * 86.1},
  };
  for (const auto &c : cases) {
    TValidSap10Dwelling f;
    f.Sap().zFloorAreaV98[2] = c.tfa;
    // The other floor is set to zero so that the total is the tested area alone.
    f.Sap().zFloorAreaV98[5] = 0;
    Run(f.D());
    EXPECT_DOUBLE_EQ(f.Sap().TotalFloorArea(), c.tfa);
    EXPECT_NEAR(f.Sap().Box[42], c.n, 1e-12) << c.tfa;
    EXPECT_NEAR(f.Sap().Box[43], 25 * c.n + 36, 1e-12) << c.tfa;
  }
  // Checks the expected formula itself against a figure worked out beforehand, not the code under
  // test.
  EXPECT_NEAR(1 + 1.76 * (1 - std::exp(-0.000349 * 86.1 * 86.1)) + 0.0013 * 86.1, 2.7395, 1e-4);
}

TEST_F(PreCalculationTest, LimitingUvaluesAndThermalMassByCountry) {
  // The order matters: England comes again after Scotland, and Scotland again after that, so
  // values left over from the previous dwelling would show. The Scottish thermal mass is (20000 +
  // 15000) / 100 = 350.
  const struct {
    Countries country;
    TLimitingUvalues limits;
    double tmp;
  } cases[] = {
      {id_England, {0.3, 0.2, 0.25, 2.0, 0, 0}, 250},
      // Scotland takes the heat capacity per floor area: 100 kJ/m2K over 100 m2 of wall and
      // two floors of 50 m2, 300 over the 50 m2 roof, for 100 m2 of floor
      {id_Scotland, {0.22, 0.15, 0.18, 1.6, 1.6, 3.3}, (100 * 200 + 300 * 50) / 100.0},
      // after a Scottish dwelling: nothing of Scotland's stays
      {id_England, {0.3, 0.2, 0.25, 2.0, 0, 0}, 250},
      {id_Scotland, {0.22, 0.15, 0.18, 1.6, 1.6, 3.3}, (100 * 200 + 300 * 50) / 100.0},
      {id_Wales, {0.21, 0.15, 0.18, 1.6, 0, 0}, 250},
      {id_NortherIreland, {0.3, 0.2, 0.25, 2.0, 0, 0}, 250},
  };
  auto expectLimits = [](const TLimitingUvalues &l, const TLimitingUvalues &e, Countries c) {
    EXPECT_DOUBLE_EQ(l.Walls, e.Walls) << c;
    EXPECT_DOUBLE_EQ(l.Roofs, e.Roofs) << c;
    EXPECT_DOUBLE_EQ(l.Floors, e.Floors) << c;
    EXPECT_DOUBLE_EQ(l.Openings, e.Openings) << c;
    EXPECT_DOUBLE_EQ(l.CurtainWalls, e.CurtainWalls) << c;
    EXPECT_DOUBLE_EQ(l.CurtainWallsOpenings, e.CurtainWallsOpenings) << c;
  };
  // Holds the dwellings until the second check below. Through the pointers they stay at their
  // address when the vector grows, which matters because the shared object was given that address.
  std::vector<std::unique_ptr<TValidSap10Dwelling>> run;
  for (const auto &c : cases) {
    run.push_back(std::make_unique<TValidSap10Dwelling>());
    TValidSap10Dwelling &f = *run.back();
    f.D().Country = c.country;
    // With 100 for the roof as well, the Scottish sum would be 25000 / 100 = 250, the same as the
    // figure for the other countries, and the test could not tell them apart.
    f.Element("roof")->HeatCap = 300;
    Run(f.D());
    expectLimits(f.Sap().LimitingUvalues, c.limits, c.country);
    EXPECT_DOUBLE_EQ(f.Sap().Box[35], c.tmp) << c.country;
  }
  // Each dwelling keeps the values of its own run, whatever ran after it.
  for (std::size_t i = 0; i < run.size(); ++i)
    expectLimits(run[i]->Sap().LimitingUvalues, cases[i].limits, cases[i].country);

  // One dwelling moved from Scotland to England loses the curtain-wall limits.
  TValidSap10Dwelling moved;
  moved.D().Country = id_Scotland;
  Run(moved.D());
  moved.D().Country = id_England;
  // This is the same dwelling run twice, so the 1.6 and 3.3 of the first run have to be set back
  // to 0 and not merely left alone.
  Run(moved.D());
  expectLimits(moved.Sap().LimitingUvalues, cases[0].limits, id_England);
}

TEST_F(PreCalculationTest, SummariesOfTheElementsAndOpenings) {
  TValidSap10Dwelling f;
  TElement *wall = f.Element("wall");
  TSAP10_OpeningType *semi = f.AddOpeningType("Doors (2)", otcSemiGlazedDoor, 3.0, sgtSingle);
  // The 2 m2 door joins the 10 m2 window. It is the only single glazing of the 12 m2, and its 3.0
  // is the highest U-value.
  f.AddOpening(wall, semi, 2);
  f.Sap().VentType = id_V98BalancedMechNoRecover;
  Run(f.D());
  const TSAP_Data &s = f.Sap();
  EXPECT_DOUBLE_EQ(s.DwellingVolume, 250);
  EXPECT_DOUBLE_EQ(s.WallsTotalArea, 100);
  EXPECT_DOUBLE_EQ(s.WallsAreaWeightedUvalue, 0.25);
  EXPECT_DOUBLE_EQ(s.AchievedElementsV1[0], 0.15); // roof at position 1
  // the EPC average takes the semi-glazed door as 1 m2 at 3.0 beside the 10 m2 window at 1.4
  EXPECT_NEAR(s.WindowsAreaWeightedUvalueForEPC, (10 * 1.4 + 1 * 3.0) / 11, 1e-12);
  EXPECT_DOUBLE_EQ(s.HighestWindowUvalue, 3.0);
  EXPECT_DOUBLE_EQ(s.WindowsTotalArea, 12);           // the solid door is not glazing
  // 2 / 12 is 16.67 %, kept as a whole number.
  EXPECT_DOUBLE_EQ(s.WindowsPercentSingleGlazed, 17); // 2 of 12 m2
  // Walls 100, openings 14, roof 50 and floor 50. The openings include the solid door, which the
  // glazed area of 12 leaves out.
  EXPECT_DOUBLE_EQ(s.TotalExposedSurfaceArea, 100 + 14 + 50 + 50);
  EXPECT_DOUBLE_EQ(s.SpecificFanPower, 2.0); // default for a balanced system without data
  EXPECT_DOUBLE_EQ(s.DefaultInUseFactor, 2.5);
}

TEST_F(PreCalculationTest, ElementsLinkedToAConstructionTakeItsUvalue) {
  // Answers for one construction name and returns false for others. The roof is linked to a name
  // that is not found and so keeps its own 0.15.
  TScopedSeam seam(
      AnomaliesSeams().ConstructionUvalue,
      std::function<bool(const QString &, double &)>([](const QString &name, double &u) {
        if (name != "Wall A")
          return false;
        u = 0.18;
        return true;
      }));
  TValidSap10Dwelling f;
  f.Element("wall")->UvalueFileName = "Wall A";
  f.Element("roof")->UvalueFileName = "Missing";
  Run(f.D());
  EXPECT_DOUBLE_EQ(f.Element("wall")->getUvalue(), 0.18);
  EXPECT_DOUBLE_EQ(f.Element("roof")->getUvalue(), 0.15);
}

TEST_F(PreCalculationTest, DatabaseHeatPumpPlantSizeRatio) {
  TValidSap10Dwelling f;
  f.Sap10().SetPrimeHeatingGroup(f.Heating->HeatingGroups()->FindGroup(3));
  f.Sap10().SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  THeatPumpSAP10 hp;
  hp.MaximumOutput = 1.5; // [kW]
  hp.Number_of_plant_size_ratios = 2;
  hp.FHeatingDuration = "24";
  // Rows and columns are used from 1, so the empty first row and the leading 0 are fillers. Column
  // 1 is ratio 0.5 and column 2 is ratio 1.0 in the tables that follow.
  hp.HeatPumpPlantSizeRatios = {{}, {0, 0.5, 1.0}};
  hp.HeatPumpSpaceHeatingEffs = {{}, {0, 300, 250}};
  hp.HeatPumpNetSpecificEllecConsumedSpaceHeating = {{}, {0, 1, 2}};
  hp.HeatPumpRunningHours = {{}, {0, 10, 20}};
  hp.zWaterHeatingEfficiency_Schedule2 = 200;
  // The expected summer efficiency below is built on the 200 of schedule 2, so the -1 here must
  // not enter it.
  hp.WaterHeatingEfficiency_Schedule3 = -1;
  hp.HWVessel = 1;
  f.D().SetHeatPump(&hp);
  ASSERT_TRUE(f.Sap10().isHeatPumpFromDatabase());

  // The heat loss is worked back from the wanted ratio: 1.5 kW over a difference of 24.2 K. A
  // ratio of 0.75 needs 2000 / 24.2, about 82.6 W/K. A heat loss of zero is taken as ratio 0 and
  // not divided by.
  const struct {
    double heatTransfer; // [W/K]
    bool tooSmall;
    bool tooLarge;
  } cases[] = {
      {1.5 / 0.15 * 1000 / 24.2, true, false}, // PSR 0.15
      {1.5 / 0.75 * 1000 / 24.2, false, false},
      {1.5 / 2.0 * 1000 / 24.2, false, false}, // beyond the rows the efficiency is extrapolated
      {0, true, false},                        // no heat loss: ratio 0
  };
  for (const auto &c : cases) {
    TSap10PreCalcWork work;
    CalcDatabaseHeatPumpPlantSize(f.D(), work, c.heatTransfer);
    EXPECT_EQ(f.Sap10().HeatPumpPlantSizeRatioTooSmall, c.tooSmall) << c.heatTransfer;
    EXPECT_EQ(f.Sap10().HeatPumpPlantSizeRatioTooLarge, c.tooLarge) << c.heatTransfer;
  }
  TSap10PreCalcWork work;
  // 0.75 lies halfway between the two rows, so the running hours are the mean of 10 and 20.
  CalcDatabaseHeatPumpPlantSize(f.D(), work, 1.5 / 0.75 * 1000 / 24.2);
  EXPECT_NEAR(f.Sap().MicroCHPPlantSizeRatio, 0.75, 1e-9);
  EXPECT_NEAR(f.D().HeatPumpRunningHoursToUse, 15, 1e-9);
  // The efficiencies are averaged through their reciprocals: 300 and 250 give 272.7 and not 275,
  // and the factor 0.95 brings that to about 259.1.
  EXPECT_NEAR(f.Sap().MicroCHPHeatingSeasonThermEff, 0.95 / ((1.0 / 300 + 1.0 / 250) / 2), 1e-9);
  EXPECT_NEAR(f.Sap().MicroCHPSummerSeasonThermEff, 200 * 0.95, 1e-9);
  EXPECT_DOUBLE_EQ(f.D().MicroCHPSecondFraction, 0); // 24 hours at 0.75

  // the whole run: without a heat loss coefficient in the worksheet the ratio is 0
  Run(f.D());
  // The direct call just before had left this flag false at 0.75, so the true comes from the whole
  // run.
  EXPECT_TRUE(f.Sap10().HeatPumpPlantSizeRatioTooSmall);
  // The dwelling holds the address of the local hp, which is destroyed before f, so the pointer is
  // cleared first.
  f.D().SetHeatPump(nullptr);
}

} // namespace
