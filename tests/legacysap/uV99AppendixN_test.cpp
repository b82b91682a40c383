// Appendix N: the days table, the day allocation, database heat pumps and micro-CHP.
#include "OlderProductRecords.h"
#include "TestSupport.h"
#include "V99TestDwelling.h"
#include "uBoiler2009.h"
#include "uV99AppendixN.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// The file is walked alongside the engine's table, with row counting the data lines matched so
// far; a day count that differs is reported with its plant size ratio.
TEST(V99AppendixNDays, TableMatchesThePublishedColumnsExchanged) {
  VUV_REQUIRE_SHARED("data/sap2009/appendix_N_heating_days_variable_duration.csv");
  QFile f(vuvtest::SharedDir() + "/data/sap2009/appendix_N_heating_days_variable_duration.csv");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
  QTextStream in(&f);
  in.readLine();
  std::size_t row = 0;
  while (!in.atEnd()) {
    const QStringList c = in.readLine().split(',');
    // A blank or short line is passed over before row advances, so a trailing newline does not
    // count as a table row.
    if (c.size() < 4)
      continue;
    // at() throws when the file holds more rows than the table, so a surplus line is not read past
    // the table's end.
    const TAppendixNDaysRow &r = AppendixNDaysTable.at(row++);
    EXPECT_DOUBLE_EQ(r.PlantSizeRatio, c[0].toDouble());
    // the file's first column is the engine's third
    EXPECT_EQ(r.Days16InsteadOf9, c[1].toInt()) << r.PlantSizeRatio;
    EXPECT_EQ(r.Days24InsteadOf9, c[2].toInt()) << r.PlantSizeRatio;
    EXPECT_EQ(r.Days24InsteadOf16, c[3].toInt()) << r.PlantSizeRatio;
  }
  // Catches the opposite case, a file that ends before the table does.
  EXPECT_EQ(row, AppendixNDaysTable.size());
}

// Codes 2 and 3 give a full year's counts, 4 and -1 give none, and code 5 goes by the ratio. Below
// the first row the ratio is held there, so 0.19 gives the same 8, 143 and 57 as 0.2. Values such
// as those at 0.225 and 0.24 are whole days between rows. At 1.25 one day is left, at 1.26 none.
TEST(V99AppendixNDays, ByDurationAndRatio) {
  struct TCase {
    int Code;
    double PSR;
    int a, b, c;
  };
  const TCase cases[] = {
      {2, 0.5, 104, 261, 0},  {3, 0.5, 0, 0, 261},  {4, 0.5, 0, 0, 0},     {-1, 0.5, 0, 0, 0},
      {5, 0.225, 5, 139, 56}, {5, 0.2, 8, 143, 57}, {5, 0.19, 8, 143, 57}, {5, 0.24, 3, 137, 55},
      {5, 1.26, 0, 0, 0},     {5, 1.25, 1, 0, 0},
  };
  for (const TCase &t : cases) {
    const TAppendixNDays d = AppendixNDaysOf(t.Code, t.PSR);
    EXPECT_EQ(d.Days24InsteadOf16, t.a) << t.Code << " " << t.PSR;
    EXPECT_EQ(d.Days24InsteadOf9, t.b) << t.Code << " " << t.PSR;
    EXPECT_EQ(d.Days16InsteadOf9, t.c) << t.Code << " " << t.PSR;
  }
}

// The first call spreads a whole year: the weekend counts add up to 104 and the weekday counts to
// 261, so each month is filled and nothing is left over. The second call has fewer days and shows
// which months are served first.
TEST(V99AppendixNDays, AllocationFillsWinterMonthsFirst) {
  Double12Array a, b, c;
  AllocateAppendixNDays({104, 261, 0}, a, b, c);
  const double weekends[12] = {9, 8, 9, 8, 9, 9, 9, 9, 8, 9, 8, 9};
  const double weekdays[12] = {22, 20, 22, 22, 22, 21, 22, 22, 22, 22, 22, 22};
  // The engine's month arrays count from 1 and the two plain arrays from 0, hence m - 1.
  for (int m = 1; m <= 12; ++m) {
    EXPECT_DOUBLE_EQ(a[m], weekends[m - 1]) << m;
    EXPECT_DOUBLE_EQ(b[m], weekdays[m - 1]) << m;
    EXPECT_DOUBLE_EQ(c[m], 0);
  }
  // 20 days of 24 instead of 16 go to January, December and 2 of February; 30 weekdays of 16
  // instead of 9 after 10 of 24 instead of 9: January 10 + 12, December 18
  AllocateAppendixNDays({20, 10, 30}, a, b, c);
  EXPECT_DOUBLE_EQ(a[1], 9);
  EXPECT_DOUBLE_EQ(a[12], 9);
  EXPECT_DOUBLE_EQ(a[2], 2);
  EXPECT_DOUBLE_EQ(a[3], 0);
  EXPECT_DOUBLE_EQ(b[1], 10);
  EXPECT_DOUBLE_EQ(c[1], 12);
  // December could hold 22 weekdays, but only 18 of the 30 remain after January took 12.
  EXPECT_DOUBLE_EQ(c[12], 18);
  EXPECT_DOUBLE_EQ(c[2], 0);
}

// The ratios sit at positions 1 to 3 and position 0 is unused. A ratio equal to an inner row
// starts its own pair, so 0.5 gives rows 2 and 3, while 0.1 still gets the first pair. Above the
// last row both ends fall back to row 1 and AboveTable tells the caller.
TEST(V99AppendixNBracket, RowsAroundTheRatio) {
  const std::vector<double> r{0, 0.2, 0.5, 1.0};
  struct TCase {
    double PSR;
    int Bottom, Top;
    bool Above;
  };
  const TCase cases[] = {{0.1, 1, 2, false}, {0.2, 1, 2, false}, {0.3, 1, 2, false},
                         {0.5, 2, 3, false}, {0.7, 2, 3, false}, {1.2, 1, 1, true}};
  for (const TCase &c : cases) {
    const TPlantSizeBracket b = BracketPlantSizeRatio(r, 3, c.PSR);
    EXPECT_EQ(b.Bottom, c.Bottom) << c.PSR;
    EXPECT_EQ(b.Top, c.Top) << c.PSR;
    EXPECT_EQ(b.AboveTable, c.Above) << c.PSR;
    EXPECT_EQ(b.LargestRow, 3);
  }
}

struct TTestHeatPump : THeatPump2009 {
  // One air-flow set of plant sizes {ratio, efficiency, electricity, running hours}.
  TTestHeatPump(std::initializer_list<std::array<double, 4>> Rows, const char *Duration = "V") {
    FHeatingDuration = Duration;
    MaximumOutput = 5;
    NumberOfAirFlowRates = 1;
    AddSet(Rows);
  }
  // Adds one air-flow set to all four tables. The row count is overwritten on each call, so the
  // sets of one pump need equally many rows, and raising NumberOfAirFlowRates is left to the
  // caller.
  void AddSet(std::initializer_list<std::array<double, 4>> Rows) {
    Number_of_plant_size_ratios = int(Rows.size());
    for (auto *a : {&HeatPumpPlantSizeRatios, &HeatPumpSpaceHeatingEffs,
                    &HeatPumpNetSpecificEllecConsumedSpaceHeating, &HeatPumpRunningHours}) {
      if (a->empty())
        a->emplace_back(); // set 0 is not used
      // A filler value opens the set, so that its plant sizes count from 1.
      a->emplace_back(1, 0.0);
    }
    for (const auto &row : Rows) {
      HeatPumpPlantSizeRatios.back().push_back(row[0]);
      HeatPumpSpaceHeatingEffs.back().push_back(row[1]);
      HeatPumpNetSpecificEllecConsumedSpaceHeating.back().push_back(row[2]);
      HeatPumpRunningHours.back().push_back(row[3]);
    }
  }
};

class V99AppendixNTest : public ::testing::Test {
protected:
  void SetUp() override {
    TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
    x.PrimeHeatingGroup = id_Wet;
    x.PrimeSubGroupName = "Heat pumps";
    x.SetPrimeTypeName("Air source heat pump");
    x.SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  }
  // (39) giving a design heat loss of 24.2 x (39) W and the ratio asked for with 5 kW.
  void SetRatio(double PSR) { D.GetSAP_Data()->Box[39] = 5000 / PSR / 24.2; }
  // Each call builds a new run on the same dwelling, so a second call in a test also shows that
  // earlier results and flags are replaced.
  void Calculate() {
    TV99CalcRun run(D, {});
    AppendixN(run);
  }
  TSAP_Data &Data() { return *D.GetSAP_Data(); }
  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
};

TEST_F(V99AppendixNTest, HeatPumpInsideItsTable) {
  D.HeatPump2009 = std::make_unique<TTestHeatPump>(std::initializer_list<std::array<double, 4>>{
      {0.2, 300, 1, 20}, {0.5, 250, 2, 16}, {1.0, 200, 3, 12}});
  D.HeatPump2009->HWVessel = 1;
  // Set directly and not through SetRatio, so that 5000 / 4840 = 1.03306 shows the rounding to
  // four decimals.
  Data().Box[39] = 200; // 4840 W
  Data().Box[43] = 100;
  Calculate();
  EXPECT_DOUBLE_EQ(Data().MicroCHPDesignHeatLoss, 4840);
  const double psr = 1.0331; // 5 / 4.84 to four decimals
  EXPECT_DOUBLE_EQ(Data().MicroCHPPlantSizeRatio, psr);
  EXPECT_TRUE(D.HeatPumpPlantSizeRatioTooLarge);
  EXPECT_FALSE(D.HeatPumpPlantSizeRatioTooSmall);
  // above the table before 992: the first rows' values (both rows 1), x 0.95 in use
  EXPECT_NEAR(Data().MicroCHPHeatingSeasonThermEff, 300 * 0.95, 1e-9);
  EXPECT_DOUBLE_EQ(D.HeatPumpWaterHeatingInUseFactor, 0.95);
  // variable duration above 1.25 is row 23: no extra days
  EXPECT_DOUBLE_EQ(Data().MicroCHPDays24InsteadOf9, 0);

  // 0.35 lies midway between the first two rows. The mean of the reciprocals gives an efficiency
  // of 272.7, or 259.1 after the factor 0.95, where a plain mean would start from 275. The running
  // hours do use the plain mean, (20 + 16) / 2 = 18.
  SetRatio(0.35);
  Calculate();
  // 1/eff interpolated between 0.2 (300) and 0.5 (250) at 0.35
  EXPECT_NEAR(Data().MicroCHPHeatingSeasonThermEff, 0.95 / (0.5 / 300 + 0.5 / 250), 1e-6);
  EXPECT_NEAR(D.HeatPumpRunningHoursToUse, 18, 1e-6);
  EXPECT_FALSE(D.HeatPumpPlantSizeRatioTooLarge);
  EXPECT_DOUBLE_EQ(Data().MicroCHPDays24InsteadOf16, 20); // row 0.35 of the table
  EXPECT_DOUBLE_EQ(Data().MicroCHPDays24InsteadOf9, 99);

  SetRatio(0.19);
  Calculate();
  EXPECT_TRUE(D.HeatPumpPlantSizeRatioTooSmall);
}

TEST_F(V99AppendixNTest, AboveTheTableAt992FollowsTheReciprocalLine) {
  D.SetSAPVersion(992);
  D.HeatPump2009 = std::make_unique<TTestHeatPump>(
      std::initializer_list<std::array<double, 4>>{{0.2, 300, 1, 20}, {0.5, 250, 2, 16}}, "24");
  SetRatio(1.25); // 1.25 against the largest ratio 0.5: the line runs to 1/100 at 2.0
  Calculate();
  // 0.004 + 0.006 x 0.75 / 1.5 = 0.007, an efficiency of 142.9 before the factor 0.95 and 135.7
  // after it.
  const double inverse = 1.0 / 250 + (0.01 - 1.0 / 250) * (1.25 - 0.5) / (2.0 - 0.5);
  EXPECT_NEAR(Data().MicroCHPHeatingSeasonThermEff, 0.95 / inverse, 1e-6);
  EXPECT_FALSE(D.HeatPumpPlantSizeRatioTooLarge);
  double weekends = 0, weekdays = 0;
  for (int m = 1; m <= 12; ++m) {
    weekends += D.MicroCHP24InsteadOf16[m];
    weekdays += D.MicroCHP24InsteadOf9[m];
  }
  EXPECT_DOUBLE_EQ(weekends, 104);
  EXPECT_DOUBLE_EQ(weekdays, 261);
}

TEST_F(V99AppendixNTest, ExhaustAirHeatPumpBelowItsFirstAirFlow) {
  auto hp = std::make_unique<TTestHeatPump>(
      std::initializer_list<std::array<double, 4>>{{0.2, 300, 1, 20}, {0.5, 250, 2, 16}});
  // At 0.35 this set gives 9 running hours against 18 of the first, so the hours tell which set
  // was used.
  hp->AddSet({{0.2, 200, 1, 10}, {0.5, 150, 2, 8}});
  hp->NumberOfAirFlowRates = 2;
  hp->Air_flow_rate_1 = 40;
  hp->Air_flow_rate_2 = 60;
  hp->Air_flow_rate_3 = -1;
  // hp is empty after the move, so the pump has to be complete before it.
  D.HeatPump2009 = std::move(hp);
  Data().DwellingVolume = 216;
  // 216 m³ at 0.5 air changes an hour is 108 m³/h, or 30 l/s, below the first rate of 40.
  D.VentilationBoxes.Box23a = 0.5; // flow 30 l/s
  SetRatio(0.35);
  // The run is kept in the test because the air-flow factor is stored on it and not on the
  // dwelling.
  TV99CalcRun run(D, {});
  AppendixN(run);
  EXPECT_NEAR(run.ExhaustAirFlowFactor, 40.0 / 30.0, 1e-12);
  EXPECT_NEAR(D.HeatPumpRunningHoursToUse, 18, 1e-6); // set 1 alone
  EXPECT_NEAR(Data().MicroCHPHeatingSeasonThermEff, 0.95 / (0.5 / 300 + 0.5 / 250), 1e-6);
  // between rates 1 and 2 the running hours follow the flow
  D.VentilationBoxes.Box23a = 0.8333333333333334; // 50 l/s
  TV99CalcRun run2(D, {});
  AppendixN(run2);
  // The factor is 1 once the flow is above the first rate. 50 l/s is halfway from 40 to 60, so the
  // hours are the mean of 18 and 9, 13.5.
  EXPECT_DOUBLE_EQ(run2.ExhaustAirFlowFactor, 1.0);
  EXPECT_NEAR(D.HeatPumpRunningHoursToUse, (18 + 9) / 2.0, 1e-6);
}

// Two plant sizes at positions 1 and 2, with a filler at 0. The distance between the two hot water
// schedules is what the summer values are checked against.
struct TTestMicroCHP : TBoiler2009 {
  TTestMicroCHP() {
    CogenPackagePowerTop = 5;
    NumberOfPlantSizes = 2;
    CogenPlantSizeRations = {0, 0.2, 0.6};
    CogenSpaceHeatingEffs = {0, 80, 90};
    CogenNetSpecificEllecConsumedSpaceHeating = {0, -0.2, -0.1};
    HeatingDuration = "16";
    WaterHeatingEffSch2 = 70;
    WaterHeatingEffSch3 = 80;
    NetSpecificEllecConsumedSch2 = -0.1;
    NetSpecificEllecConsumedSch3 = -1;
  }
};

TEST_F(V99AppendixNTest, MicroCHPByItsPlantSizes) {
  TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  x.PrimeSubGroupName = "Micro-CHP";
  x.SetPrimeTypeName("Micro-CHP");
  D.Boiler = std::make_unique<TTestMicroCHP>();
  // 0.4 is midway between 0.2 and 0.6, so the efficiency is the reciprocal mean of 80 and 90,
  // 84.7, and the electricity the plain mean of -0.2 and -0.1.
  SetRatio(0.4);
  Data().Box[43] = 150;
  Calculate();
  EXPECT_DOUBLE_EQ(Data().MicroCHPPlantSizeRatio, 0.4);
  EXPECT_DOUBLE_EQ(Data().Bot_CogenPlantSizeRatio, 0.2);
  EXPECT_DOUBLE_EQ(Data().Top_CogenPlantSizeRatio, 0.6);
  EXPECT_NEAR(Data().MicroCHPHeatingSeasonThermEff, 1 / (0.5 / 80 + 0.5 / 90), 1e-9);
  EXPECT_NEAR(Data().MicroCHPHeatingSeasonElecConsumed, -0.15, 1e-12);
  // 150 is midway between 100.2 and 199.8, which gives 75, halfway from 70 to 80.
  EXPECT_NEAR(Data().MicroCHPSummerSeasonThermEff, 70 + 10 / 99.6 * (150 - 100.2), 1e-9);
  // The electricity is not blended in the same way: the schedule 2 value is taken although
  // schedule 3 holds -1.
  EXPECT_DOUBLE_EQ(Data().MicroCHPSummerSeasonElecConsumed, -0.1);
  EXPECT_DOUBLE_EQ(Data().MicroCHPDays16InsteadOf9, 261);
  EXPECT_GT(D.MicroCHPSecondFraction, 0);
}

} // namespace
