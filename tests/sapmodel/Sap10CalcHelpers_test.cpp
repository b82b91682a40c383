/*
 * Checks the stateless lookup and interpolation helpers of the heating calculation, mostly through
 * tables of inputs and expected results that one loop runs. The cases sit at the edges of each
 * lookup: below the first row, above the last, between two rows, and on codes or names that have
 * no entry. One test compares a whole built-in table with a shared CSV file. Records are filled in
 * by hand or parsed from a short text, so the tests share no state and can run in any order.
 */
#include "MVInUseFactor.h"
#include "Sap10CalcHelpers.h"
#include "Sap10ProductRecords.h"
#include "SapTextHelpers.h"
#include "TestSupport.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// Outside the table the nearest end row holds: for England 0.5 gives the same 0 days as 1.0, and
// 25 gives the same 3330 as 20.5. The end value depends on the country, as 25 gives 2880 for
// Jersey.
TEST(DegreeDays, ClampedAndInterpolated) {
  const struct {
    Countries country;
    double x;
    double days;
  } cases[] = {{id_England, 0.5, 0},     {id_England, 1.0, 0},     {id_England, 1.25, 15},
               {id_England, 20.5, 3330}, {id_England, 25, 3330},   {id_Jersey, 25, 2880},
               {id_Jersey, 1.5, 10},     {id_Scotland, 15.5, 2130}};
  for (const auto &c : cases)
    EXPECT_DOUBLE_EQ(InterpolateTableByValue40(c.country, c.x), c.days) << c.x;
}

// A ratio below the table takes its first row, so 0.1 and 0.2 both give 0.40 for duration 2.
// Duration -1 gives a fraction of 0.
TEST(BackupFraction, ByPlantSizeRatioAndDuration) {
  const struct {
    int duration;
    double psr;
    double fraction;
  } cases[] = {{2, 0.1, 0.40}, {2, 0.2, 0.40},   {2, 0.225, 0.34}, {4, 2.0, 0.0},
               {4, 1.0, 0.01}, {3, 0.42, 0.176}, {5, 0.3, 0.2},    {-1, 0.3, 0}};
  for (const auto &c : cases)
    EXPECT_NEAR(GetPlantSizeRatioBackupFraction(c.duration, c.psr), c.fraction, 1e-12)
        << c.duration << " " << c.psr;
  // The two helpers meet here: the code returned is the duration passed to the fraction lookup.
  // "V" maps to 5, and a text with no code maps to -1, which the lookup above turns into 0.
  EXPECT_EQ(HeatingDurationCodeOf("V"), 5);
  EXPECT_EQ(HeatingDurationCodeOf("12"), -1);
}

TEST(BackupFraction, AgreesWithThePublishedTable) {
  VUV_REQUIRE_SHARED("data/sap2009/appendix_N_backup_fraction.csv");
  QFile file(vuvtest::SharedDir() + "/data/sap2009/appendix_N_backup_fraction.csv");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QTextStream in(&file);
  in.readLine(); // header
  int rows = 0;
  while (!in.atEnd()) {
    // Column 0 is the plant size ratio and columns 1 to 4 are durations 2 to 5, hence f[duration -
    // 1] below. Rows with fewer than five columns, such as a blank last line, are passed over.
    const QStringList f = in.readLine().split(',');
    if (f.size() < 5)
      continue;
    ++rows;
    for (int duration = 2; duration <= 5; ++duration)
      EXPECT_DOUBLE_EQ(GetPlantSizeRatioBackupFraction(duration, f[0].toDouble()),
                       f[duration - 1].toDouble())
          << qPrintable(f[0]) << " " << duration;
  }
  // The row count keeps the test from passing on an empty or cut file, where the loop would
  // compare nothing.
  EXPECT_EQ(rows, 18);
}

TEST(HeatPumpPlantSize, InterpolationAndScheduleVolumes) {
  THeatPumpSAP10 hp;
  // Both dimensions count from 1, so element 0 is a filler in the outer and the inner lists.
  hp.HeatPumpPlantSizeRatios = {{}, {0, 0.5, 1.0}};
  hp.HeatPumpSpaceHeatingEffs = {{}, {0, 200, 400}};
  hp.HeatPumpNetSpecificEllecConsumedSpaceHeating = {{}, {0, 2, 4}};
  hp.HeatPumpRunningHours = {{}, {0, 100, 200}};
  hp.zWaterHeatingEfficiency_Schedule2 = 150;
  hp.WaterHeatingEfficiency_Schedule3 = 250;
  hp.NetSpecificElectricityConsumed_Schedule2 = 1;
  hp.NetSpecificElectricityConsumed_Schedule3 = -1;
  // Ratio 0.75 lies halfway between 0.5 and 1.0, so hours are (100 + 200) / 2 = 150 and
  // electricity is (2 + 4) / 2 = 3.
  const auto r = CalcHeatPumpPlantSizeRatio(hp, 1, 2, 1, 2, 0.75, 150);
  EXPECT_DOUBLE_EQ(r.RunningHours, 150);
  EXPECT_DOUBLE_EQ(r.SpaceHeatingNetSpecificElec, 3);
  // Efficiencies are averaged by their reciprocals: 200 and 400 give about 266.7, not 300.
  EXPECT_NEAR(r.SpaceHeatingEff, 1 / ((1.0 / 200 + 1.0 / 400) / 2), 1e-9);
  // The schedule volumes are 100.2 and 199.8. A volume of 150 lies midway, so the result is 150 +
  // 50 = 200.
  EXPECT_NEAR(r.WaterHeatingEff, 150 + 100 / 99.6 * (150 - 100.2), 1e-9);
  EXPECT_DOUBLE_EQ(r.WaterHeatingNetSpecificElec, 1); // no schedule 3 value
  EXPECT_DOUBLE_EQ(InterpolateBySchedule(150, 250, 100.2), 150);
  EXPECT_DOUBLE_EQ(InterpolateBySchedule(150, 250, 199.8), 250);
  // indices outside the record read as 0 and do not fault
  const auto outside = CalcHeatPumpPlantSizeRatio(hp, 7, 9, 5, 2, 0.75, 150);
  EXPECT_DOUBLE_EQ(outside.RunningHours, 0);
}

TEST(HotWaterCylinder, WithoutACylinder) {
  // Volume alone does not decide: with 80 the multi-point source counts as having a cylinder and
  // the point-of-use source does not. A heat store of 5 gives even the point-of-use source one.
  const struct {
    HotWaterSources source;
    CombiBoilerTypes combi;
    double volume;
    double heatStore;
    bool without;
  } cases[] = {
      {id_HotWaterCombiBoiler, id_CombiBoilerTypeInstantCombi, 0, 0, true},
      {id_HotWaterCombiBoiler, id_CombiBoilerTypeStorageCombiPrim, 0, 0, false},
      {id_HotWaterMultiPoint, id_UndefinedCombiBoilerType, 80, 0, false},
      {id_HotWaterInstantAtPointOfUse, id_UndefinedCombiBoilerType, 80, 0, true},
      {id_HotWaterTank, id_UndefinedCombiBoilerType, 0, 0, true},
      {id_HotWaterTank, id_UndefinedCombiBoilerType, 120, 0, false},
      {id_HotWaterInstantAtPointOfUse, id_UndefinedCombiBoilerType, 0, 5, false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(IsWithoutHotWaterCylinder(c.source, c.combi, 0, c.volume, c.heatStore), c.without)
        << int(c.source) << " " << c.volume;
}

TEST(FuelIds, ByName) {
  // "Default" is another name for the standard tariff. The flag can change the result for the same
  // name, 22 or 23 for the on-peak tariff, and an unknown name gives the unidentified id instead
  // of an error.
  EXPECT_EQ(GetV98FuelIDByName("Default", false), GetV98FuelIDByName("Standard tariff", false));
  EXPECT_EQ(GetV98FuelIDByName("Standard tariff", false), V98FuelIDs(21));
  EXPECT_EQ(GetV98FuelIDByName("7-hour tariff (on-peak)", false), V98FuelIDs(22));
  EXPECT_EQ(GetV98FuelIDByName("7-hour tariff (on-peak)", true), V98FuelIDs(23));
  EXPECT_EQ(GetV98FuelIDByName("Heat from electric heat pump", true), V98FuelIDs(39));
  EXPECT_EQ(GetV98FuelIDByName("gas (mains)", false), id_UnidentifiedV98FuelID);
}

TEST(MVInUseFactor, LookUpByTypeDuctAndApproval) {
  const TMVInUseFactor balanced("3,1.7,1.4,1.0,0.7,0.85,1.5,1.3,-2,0.8,0.9,2012");
  const TMVInUseFactor extract("1,1.6,1.3,1.1,0,0,1.45,1.25,1.05,0,0,2012");
  // The list holds pointers, so both records must outlive it.
  const TMVInUseFactorList factors{&balanced, &extract};
  EXPECT_EQ(balanced.Updated, "2012");
  // Vent type 4 reads the record of type 3, and type 7 that of type 1. A negative factor, like a
  // missing record, gives the neutral 1.0.
  const struct {
    int vent, duct;
    bool approved, insulated, fromDb;
    double sfp;
  } cases[] = {
      {3, 0, false, false, false, 1.7}, {4, 1, false, false, false, 1.4},
      {3, 4, true, false, false, 1.3},  {3, 4, false, false, false, 1.0},
      {3, 4, false, false, true, 1.4},  {3, 2, true, false, false, 1.0},  // negative factor
      {7, 2, false, false, false, 1.1}, {8, 0, false, false, false, 1.0}, // no record
  };
  for (const auto &c : cases)
    EXPECT_DOUBLE_EQ(
        GetMVInUseFactorSFP(factors, c.vent, c.duct, c.approved, c.insulated, 1000, c.fromDb),
        c.sfp)
        << c.vent << " " << c.duct;
  EXPECT_DOUBLE_EQ(GetMVInUseFactorHR(factors, 4, 0, false, true, 1000), 0.85);
  EXPECT_DOUBLE_EQ(GetMVInUseFactorHR(factors, 4, 0, true, false, 1000), 0.8);
}

} // namespace
