// Space heating (94) to (99), space cooling (100) to (108) and the fabric energy efficiency.
#include "OlderCalcHelpers.h"
#include "TestSupport.h"
#include "V99WorksheetDwellings.h"
#include "uAppendixU2012.h"
#include "uRecalcV99.h"
#include "uV99SpaceHeating.h"

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double H = 100; // [W/K]

// The fixture fills the boxes that earlier worksheet steps would have written and then runs the
// heating and cooling step by itself, so expected values can be worked out by hand. Make has to
// come first in a test, because D is empty until then.
class V99SpaceHeatingTest : public ::testing::Test {
protected:
  // A dwelling of 80 m2 without gains at 20 C inside and 5 C outside: 1500 W of loss.
  void Make(V98SAPTypes Kind, int Version) {
    // A new dwelling replaces the former one on each call. Boxes and settings of an earlier case
    // are gone, so a loop over cases has to apply its own changes again after Make.
    D = std::make_unique<TSAP_V99_Dwelling>(Kind);
    D->SetSAPVersion(Version);
    Data().SetTotalFloorArea(80);
    Data().RangeCookerAdj = -1;
    for (int m = 1; m <= 12; ++m) {
      D->Box39[m] = H;
      D->Box93[m] = 20;
      D->Box96[m] = 5;
      D->Box84[m] = 0;
      // An alpha of 1 makes the utilisation factor 1 / (1 + gamma): 1/2 at gamma 1 and 2/3 at
      // gamma 1/2. The cooling test below relies on both figures.
      D->alpha[m] = 1;
      D->Box93Cool[m] = 24;
      D->Box84Cool[m] = 0;
    }
  }
  void Calculate() {
    TV99CalcRun run(*D, {});
    SpaceHeatingAndCooling(run);
  }
  TSAP_Data &Data() { return *D->GetSAP_Data(); }
  // (98) of a month with the 1500 W of loss.
  static double Loss98(int Month) { return 1500 * 0.024 * DaysInMonth(Month); }

  std::unique_ptr<TSAP_V99_Dwelling> D;
};

TEST_F(V99SpaceHeatingTest, HeatingMonthsByVersion) {
  for (int version : {990, 992}) {
    Make(ActualDER_V98SAPTypes, version);
    Calculate();
    double annual = 0;
    for (int m = 1; m <= 12; ++m) {
      const bool summer = m >= 6 && m <= 9;
      EXPECT_DOUBLE_EQ(D->Box94[m], 1) << m; // no gains
      EXPECT_DOUBLE_EQ(D->Box97[m], 1500) << m;
      // At 992 a summer month has a heating fraction of 0, so its requirement is already 0. At 990
      // the fraction stays 1 and the month is cleared afterwards.
      EXPECT_DOUBLE_EQ(D->Box97a[m], version == 992 && summer ? 0 : 1) << version << " " << m;
      EXPECT_DOUBLE_EQ(D->Box98[m], summer ? 0 : Loss98(m)) << version << " " << m;
      // the summer requirement is kept before it is zeroed (below 992 only it is not 0)
      EXPECT_DOUBLE_EQ(D->Box98HeatingSummerNotZeroed[m], summer && version != 992 ? Loss98(m) : 0)
          << version << " " << m;
      annual += summer ? 0 : Loss98(m);
    }
    // The eight heating months have 243 days, with 28 in February: 1500 x 0.024 x 243 = 8748 kWh a
    // year, or 109.35 kWh/m2 over the 80 m2.
    EXPECT_NEAR(Data().Box[98], annual, 1e-9);
    EXPECT_NEAR(Data().Box[99], annual / 80, 1e-9);
  }
}

TEST_F(V99SpaceHeatingTest, NegativeWinterMonthAddsNothing) {
  Make(ActualDER_V98SAPTypes, 990);
  D->Box93[1] = 4; // colder inside than out
  Calculate();
  // (4 - 5) x 100 = -100 W gives -74.4 kWh. January keeps the negative figure in its own box, but
  // the annual sum leaves it out, as it would otherwise offset the demand of the other months.
  EXPECT_DOUBLE_EQ(D->Box98[1], -100 * 0.024 * 31);
  double annual = 0;
  for (int m : {2, 3, 4, 5, 10, 11, 12})
    annual += Loss98(m);
  EXPECT_NEAR(Data().Box[98], annual, 1e-9);
}

TEST_F(V99SpaceHeatingTest, SecondMainHeatingTakesThePartOfTheMonthWithHeating) {
  // every processed month has gamma 1; December and February before the loop 0.6 and 1.4, so
  // January sees gamma A 0.8 and gamma B 1.2
  const std::pair<double, double> cases[] = {{1.3, 1}, {0.7, 0}, {0.9, 0.25}, {1.1, 0.75}};
  for (const auto &[limit, fraction] : cases) {
    Make(SecondMainHeating_V98SAPTypes, 992);
    // These gains balance a loss against the UK 2012 temperature, not against the 5 C that Make
    // put in (96). A gamma of 1 therefore also shows which external temperature the ratio takes.
    for (int m = 1; m <= 12; ++m)
      D->Box84[m] = (20 - UKExternalTemperature2012(m)) * H;
    // January comes first and averages its own gamma with what stands in its two neighbours: (0.6
    // + 1) / 2 and (1 + 1.4) / 2. The two entries must be set after Make, which discards them.
    D->yForMonth[12] = 0.6;
    D->yForMonth[2] = 1.4;
    D->yLimit[1] = limit;
    Calculate();
    EXPECT_NEAR(D->yForMonth[1], 1, 1e-12);
    // Limit 1.3 lies above gamma B, so the whole month is heated; 0.7 lies below gamma A, so none
    // is. In between the fraction is linear: 0.5 x (0.9 - 0.8) / (1 - 0.8) = 0.25, and 0.5 + 0.5 x
    // (1.1 - 1) / (1.2 - 1) = 0.75.
    EXPECT_NEAR(D->Box97a[1], fraction, 1e-12) << limit;
  }
}

TEST_F(V99SpaceHeatingTest, RangeCookerBoilerScalesTheRequirement) {
  const struct {
    V98SAPTypes Kind;
    SourceOfBoilerEffs Source;
    double Factor;
  } cases[] = {{ActualDER_V98SAPTypes, id_SourceOfBoilerEffsSEDBUK, 0.95},
               {ActualDER_V98SAPTypes, id_FromDatabaseSourceOfBoilerEffs, 0.95},
               {ActualDER_V98SAPTypes, id_SourceOfBoilerEffsDefault, 1},
               {zFabricEnergyEfficiency_V98SAPTypes, id_SourceOfBoilerEffsSEDBUK, 1}};
  for (const auto &c : cases) {
    Make(c.Kind, 990);
    D->GlobalPrimHeatingSystem.SubGroupCode = 10;
    D->GetSAP_V9x_Data()->SourceOfBoilerEff = c.Source;
    // With 0.5 and 10 the factor of 0.95 equals 1 - 0.5 x 10 / 100, which takes January from 1116
    // to 1060.2 kWh.
    Data().RangeCookerEmissionFactor = 0.5;
    Data().RangeCookerHeatTransferToWater = 10;
    Calculate();
    EXPECT_NEAR(D->Box98[1], Loss98(1) * c.Factor, 1e-9) << c.Source;
    // The value before the adjustment is stored just where a factor was applied; a dwelling
    // without one keeps 0 here.
    EXPECT_NEAR(D->Box98PreRangeCookerAdj[1], c.Factor == 1 ? 0 : Loss98(1), 1e-9) << c.Source;
    EXPECT_DOUBLE_EQ(D->Box98PreRangeCookerAdj[6], 0);
  }
}

TEST_F(V99SpaceHeatingTest, HeatDemandCompanionRoundsTheRequirement) {
  Make(HeatDemand_V98_SAPTypes, 990);
  D->Box93[1] = 20.123;
  Calculate();
  // January loses 1512.3 W, so the year comes to 7632 + 1125.15 = 8757.15 kWh and the whole number
  // is 8757. The odd inside temperature is there to give the rounding something to do.
  EXPECT_EQ(D->SpaceHeatingDemand, std::lround(Data().Box[98]));
  Make(ActualDER_V98SAPTypes, 990);
  Calculate();
  EXPECT_EQ(D->SpaceHeatingDemand, 0);
}

TEST_F(V99SpaceHeatingTest, WithoutAirConditioningTheFabricEfficiencyIsTheHeating) {
  Make(ActualDER_V98SAPTypes, 992);
  // The July gains would call for cooling if the dwelling had air conditioning. They make the
  // zeros below depend on its absence and not on a lack of heat.
  D->Box84Cool[7] = 2000;
  Calculate();
  EXPECT_DOUBLE_EQ(Data().Box[108], 0);
  EXPECT_DOUBLE_EQ(Data().Box[104], 0);
  EXPECT_DOUBLE_EQ(Data().Box[109], Data().Box[99]);
}

TEST_F(V99SpaceHeatingTest, CooledFractionFromTheCooledArea) {
  Make(ActualDER_V98SAPTypes, 992);
  Data().DwellingHasFixedAirConditioning = true;
  // 40 m2 cooled out of 80 m2 gives 0.5. The calculation writes this fraction to AR 0, the entry
  // that other tests here fill directly when no cooled area is given.
  D->SetAR(32, 40);
  Calculate();
  EXPECT_DOUBLE_EQ(Data().Box[105], 0.5);
  EXPECT_DOUBLE_EQ(D->getAR(0), 0.5);
}

// June with gains equal to the loss at 24 C: gamma 1, (101) 1/2 and (104) 495 x 0.72 kWh.
TEST_F(V99SpaceHeatingTest, CoolingKeptOrDroppedAgainstTheHeatingOfTheMonth) {
  const struct {
    int Version;
    double InsideCool; // (93c) above the June external temperature [K]
    bool Kept;
  } cases[] = {{990, 0, true}, {990, 19.8, false}, {992, 19.8, true}};
  for (const auto &c : cases) {
    Make(ActualDER_V98SAPTypes, c.Version);
    Data().DwellingHasFixedAirConditioning = true;
    D->SetAR(0, 1);
    const double te =
        c.Version == 992 ? UKExternalTemperature2012(6) : UKExternalTemperature2009(6);
    const double loss = (24 - te) * H;
    D->Box84Cool[6] = loss;
    // This temperature feeds the heating that cooling is weighed against. The cooling loss in
    // (100) is still expected at 24 C, whatever is set here.
    D->Box93Cool[6] = UKExternalTemperature2009(6) + c.InsideCool;
    Calculate();
    EXPECT_NEAR(D->Box100[6], loss, 1e-9);
    EXPECT_NEAR(D->Box101[6], 0.5, 1e-12);
    // At 990 the month loses its cooling when the heating at the same inside temperature is large.
    // At 992 the same 19.8 K leaves the cooling in place.
    EXPECT_NEAR(D->Box104[6], c.Kept ? loss / 2 * 0.024 * 30 : 0, 1e-9) << c.Version;
    EXPECT_DOUBLE_EQ(D->Box106[6], 0.25);
    EXPECT_NEAR(D->Box107[6], D->Box104[6] * 0.25, 1e-9);
    EXPECT_NEAR(Data().Box[109], Data().Box[99] + Data().Box[108], 1e-12);
  }
  // the heating of the 990 June at 19.8 K: gamma 1/2, (94c) 2/3, so (98c) well above (104)
  Make(ActualDER_V98SAPTypes, 990);
  Data().DwellingHasFixedAirConditioning = true;
  D->Box84Cool[6] = 990;
  D->Box93Cool[6] = UKExternalTemperature2009(6) + 19.8;
  Calculate();
  EXPECT_NEAR(D->Box94Cool[6], 2.0 / 3, 1e-12);
  // Of the 990 W of gains two thirds, 660 W, are useful against a loss of 1980 W. That leaves 1320
  // x 0.72 = 950.4 kWh of heating against 356.4 kWh of cooling.
  EXPECT_NEAR(D->Box98Cool[6], (1980 - 660) * 0.024 * 30, 1e-9);
}

TEST(V99CoolingUtilisationFactor, ByGainLossRatio) {
  // Equal gains and loss give a / (a + 1), hence 1/2 and 3/4. Gains of zero or less and a loss of
  // zero have no usable ratio and return 1.
  const struct {
    double Gains, Loss, a, Factor;
  } cases[] = {{100, 100, 1, 0.5}, {100, 100, 3, 0.75}, {0, 100, 2, 1},
               {-5, 100, 2, 1},    {100, 0, 2, 1},      {200, 100, 1, 2.0 / 3}};
  for (const auto &c : cases)
    EXPECT_NEAR(CoolingUtilisationFactor(c.Gains, c.Loss, c.a), c.Factor, 1e-12)
        << c.Gains << " " << c.Loss;
}

TEST(V99HeatingDuration, WeekendAndWeekdaysOfEachMonth) {
  const int weekend[] = {9, 8, 9, 8, 9, 9, 9, 9, 8, 9, 8, 9};
  const int weekday[] = {22, 20, 22, 22, 22, 21, 22, 22, 22, 22, 22, 22};
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(WeekendAndWeekdays(m).Weekend, weekend[m - 1]) << m;
    EXPECT_EQ(WeekendAndWeekdays(m).Weekday, weekday[m - 1]) << m;
  }
  // A month outside 1 to 12 gets the split of January and does not read past the table.
  for (int m : {0, 13}) {
    EXPECT_EQ(WeekendAndWeekdays(m).Weekend, 9);
    EXPECT_EQ(WeekendAndWeekdays(m).Weekday, 22);
  }
}

TEST(V99HeatingDuration, WeighsTheDaysOfEachDuration) {
  TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
  // January starts with 22 weekdays of 9 h and 9 weekend days of 16 h. The counts move days
  // between durations: 22 - 4 - 2 = 16, 9 + 4 - 1 = 12 and 2 + 1 = 3, still 31 days.
  d.MicroCHP16InsteadOf9[1] = 4;
  d.MicroCHP24InsteadOf9[1] = 2;
  d.MicroCHP24InsteadOf16[1] = 1;
  // 16 days of 9 h, 12 of 16 h and 3 of 24 h
  EXPECT_NEAR(WeightHeatingDurationTemperature(d, 1, 18, 19, 21),
              (16 * 18 + 12 * 19 + 3 * 21) / 31.0, 1e-12);
  // no day counts: weekdays 9 h, weekends 16 h
  EXPECT_NEAR(WeightHeatingDurationTemperature(d, 2, 18, 19, 21), (20 * 18 + 8 * 19) / 28.0, 1e-12);
  EXPECT_NEAR(WeightHeatingDurationTemperature(d, 13, 18, 19, 21), (22 * 18 + 9 * 19) / 31.0,
              1e-12);
}

TEST(V99RegionalTemperature2012, MatchesThePublishedTable) {
  VUV_REQUIRE_SHARED("data/sap2012/table_U1_mean_external_temperature.csv");
  QFile f(vuvtest::SharedDir() + "/data/sap2012/table_U1_mean_external_temperature.csv");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
  QTextStream in(&f);
  in.readLine();
  int rows = 0;
  while (!in.atEnd()) {
    const QStringList c = in.readLine().split(',');
    if (c.size() < 14)
      continue;
    // Column 0 is the region and the months start at column 2, hence the index 1 + m and the
    // minimum of 14 fields.
    const int region = c[0].toInt();
    for (int m = 1; m <= 12; ++m)
      EXPECT_DOUBLE_EQ(RegionalExternalTemperature2012(region, m), c[1 + m].toDouble())
          << region << " " << m;
    ++rows;
  }
  // Short lines are skipped without a message, so the count is what catches a truncated table.
  EXPECT_EQ(rows, 22);
}

TEST_F(V99SpaceHeatingTest, SecondRunGivesTheSameBoxes) {
  Make(zFabricEnergyEfficiency_V98SAPTypes, 992);
  for (int m = 6; m <= 8; ++m)
    D->Box84Cool[m] = 1200 + 10 * m;
  // This kind of dwelling is cooled without the air conditioning flag, from the fraction given
  // here.
  D->SetAR(0, 0.7);
  Calculate();
  // The arrays are copied by value and compared exactly. State left by the first run, such as
  // yForMonth, must not shift the second.
  const Double12Array b98 = D->Box98, b104 = D->Box104, b107 = D->Box107, y = D->yForMonth;
  const double fee = Data().Box[109];
  Calculate();
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(D->Box98[m], b98[m]);
    EXPECT_EQ(D->Box104[m], b104[m]);
    EXPECT_EQ(D->Box107[m], b107[m]);
    EXPECT_EQ(D->yForMonth[m], y[m]);
  }
  EXPECT_EQ(Data().Box[109], fee);
  EXPECT_GT(Data().Box[108], 0);
}

// The semi-detached house through the whole calculation: heating in the winter months only, no
// cooling without air conditioning, and the same boxes from a second calculation.
TEST(V99SpaceHeatingWorksheet, SemiDetachedGasCombi) {
  TV99ServicesScope services;
  RegisterUnitInUseFactors(*services);
  TSAP_V99_Dwelling d{ActualDER_V98SAPTypes};
  MakeSemiDetachedGasCombi(d);
  RecalcV99(d, {});
  // The reference follows the dwelling, so it shows the new values after the second calculation.
  // Figures to compare with have to be copied first.
  const TSAP_Data &s = *d.GetSAP_Data();
  double annual = 0;
  for (int m = 1; m <= 12; ++m) {
    EXPECT_TRUE(std::isfinite(d.Box98[m])) << m;
    EXPECT_GE(d.Box94[m], 0) << m;
    EXPECT_LE(d.Box94[m], 1) << m;
    if (m >= 6 && m <= 9) {
      EXPECT_EQ(d.Box98[m], 0) << m;
    } else if (d.Box98[m] > 0)
      annual += d.Box98[m];
  }
  EXPECT_GT(d.Box98[1], 0);
  EXPECT_NEAR(s.Box[98], annual, 1e-9);
  EXPECT_NEAR(s.Box[99], s.Box[98] / s.TotalFloorArea(), 1e-12);
  EXPECT_EQ(s.Box[109], s.Box[99]);
  const Double12Array b94 = d.Box94, b98 = d.Box98, b98c = d.Box98Cool;
  const double fee = s.Box[109];
  RecalcV99(d, {});
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(d.Box94[m], b94[m]) << m;
    EXPECT_EQ(d.Box98[m], b98[m]) << m;
    EXPECT_EQ(d.Box98Cool[m], b98c[m]) << m;
  }
  EXPECT_EQ(s.Box[109], fee);
  // Both tables outlive the test, so they are emptied for the tests that follow.
  HeatingSystems2012Table.fill({});
  HeatingControls2012Table.fill({});
}

// A ground-floor flat of 55 m2 with electric storage heaters on the 7-hour tariff and an
// off-peak immersion.
TEST(V99SpaceHeatingWorksheet, ElectricStorageFlat) {
  TV99ServicesScope services;
  RegisterUnitInUseFactors(*services);
  TSAP_V99_Dwelling d{ActualDER_V98SAPTypes};
  MakeElectricStorageFlat(d);
  const TSAP_Data &s = *d.GetSAP_Data();

  RecalcV99(d, {});
  for (int m = 1; m <= 12; ++m) {
    EXPECT_TRUE(std::isfinite(d.Box98[m])) << m;
    EXPECT_TRUE(std::isfinite(d.Box94[m])) << m;
  }
  EXPECT_GT(s.Box[98], 0);
  EXPECT_NEAR(s.Box[99], s.Box[98] / 55, 1e-9);
  EXPECT_EQ(s.Box[109], s.Box[99]);
  const Double12Array b98 = d.Box98;
  RecalcV99(d, {});
  for (int m = 1; m <= 12; ++m)
    EXPECT_EQ(d.Box98[m], b98[m]) << m;
  HeatingSystems2012Table.fill({});
  HeatingControls2012Table.fill({});
}

} // namespace
