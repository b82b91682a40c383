// Mean internal temperature (86) to (93): external temperatures, the living area, the rest of
// the dwelling with Table 9c, two main systems.
#include "OlderCalcHelpers.h"
#include "OlderProductTables.h"
#include "TestSupport.h"
#include "V99TestDwelling.h"
#include "uDwellingInfoRules.h"
#include "uV99Fabric.h"
#include "uV99Temperature.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// The fixture sets up 100 m2 with a living area of 30 m2, so the living area fraction is 0.3 and
// the rest of the dwelling weighs 0.7. The version is left below 992 unless a test sets it.
class V99TemperatureTest : public ::testing::Test {
protected:
  void SetUp() override {
    TSAP_Data &d = Data();
    d.zFloorAreaV98[1] = 100;
    d.zRoomHeightV98[1] = 2.5;
    d.NumberOfStoreys = 1;
    d.LivingArea = 30;
    // Control type 2 with a responsiveness of 1 is the main system's default here. TwoSystems
    // gives the second system type 1, so the two have different rest temperatures.
    d.PrimeControl = 2;
    d.PrimeResponc = 1;
    SetLoss(1);
  }
  // Heat transfer 100 W/K, the given heat loss parameter, no thermal mass and no gains.
  void SetLoss(double HLP) {
    for (int m = 1; m <= 12; ++m) {
      D.Box39[m] = 100;
      // The heat loss parameter is written by itself and not derived from (39) and the floor area.
      // A test can therefore change it while the loss stays at 100 W/K.
      D.Box40[m] = HLP;
      D.Box84[m] = D.Box84Cool[m] = 0;
    }
    // Without thermal mass the time constant is 0 and alpha is 1, which keeps the temperature
    // reductions simple enough to check by hand.
    Data().Box[35] = 0;
  }
  void Calculate() {
    TV99CalcRun run(D, {});
    // The floor area has to be summed first, because the living area fraction in (91) divides by
    // it.
    FloorAreaAndVolume(run);
    MeanInternalTemperature(run);
  }
  void TwoSystems(double FirstShare) {
    D.SetAB(AB_SecondMainHeatingSystem, true);
    // The share belongs to the first system; the second gets the remainder, so 0.2 means 80 % from
    // the second.
    D.SetAR(AR_FirstMainSystemShare, FirstShare);
    Second().GetSAP_Data()->PrimeControl = 1;
    Second().GetSAP_Data()->PrimeResponc = 1;
  }
  TSAP_Data &Data() { return *D.GetSAP_Data(); }
  TSAP_V99_Dwelling &Second() { return *D.SecondMainHeatingSAP_V99_Dwelling; }

  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
};

// Rest of the dwelling, Table 9c: control type 1 and types 2 and 3 (before 992).
double Th2Type1(double HLP) {
  return 21 - 0.5 * HLP;
}
double Th2Type2(double HLP) {
  // At a heat loss parameter of 2 this gives 21 - 2 + 0.34 = 19.34 C, against 20 C for type 1. The
  // gap is wide enough to tell which control type was used.
  return 21 - HLP + 0.085 * HLP * HLP;
}

} // namespace

TEST_F(V99TemperatureTest, LivingAreaOffPeriodsOfControlType1) {
  Data().PrimeControl = 1;
  // base 19 - 14.5 R = 16.2 in January (UK 4.5 C, no gains): reductions 1.0 (7 h) and 1.2 (8 h)
  Data().PrimeResponc = 2.8 / 14.5;
  Calculate();
  // An off period longer than 4 h lowers the temperature by (21 - 16.2) x (hours - 2) / 24: 1.0
  // for 7 h and 1.2 for 8 h. A weekday has both, 21 - 2.2 = 18.8, and a weekend day the 8 h alone,
  // 21 - 1.2 = 19.8.
  EXPECT_NEAR(D.TweekdayLivingArea[1], 18.8, 1e-12);
  EXPECT_NEAR(D.TweekendLivingArea[1], 19.8, 1e-12);
  EXPECT_NEAR(D.Box87[1], (5 * 18.8 + 2 * 19.8) / 7, 1e-12);
  EXPECT_DOUBLE_EQ(Data().Box[91], 0.3);
  EXPECT_NEAR(D.Box92[1], 0.3 * D.Box87[1] + 0.7 * D.Box90[1], 1e-12);
}

TEST_F(V99TemperatureTest, Box85HoldsTheLivingAreaHeatingTemperature) {
  // Th1, the living area's temperature during heating periods (Table 9): 21 C in SAP 2009 and
  // SAP 2012 alike, the figure (86) and (87) are worked out with.
  for (int version : {990, 992}) {
    D.SetSAPVersion(version);
    // Clearing the box first proves that this run wrote it and that the 21 is not left from the
    // version before.
    Data().Box[85] = 0;
    Calculate();
    EXPECT_DOUBLE_EQ(Data().Box[85], 21) << version;
  }
}

TEST_F(V99TemperatureTest, Box85AgreesWithTheReferenceDwellings) {
  VUV_REQUIRE_SHARED("data/sap2012/reference-dwellings/expectations_dummy1_dummy2.tab");
  QFile f(vuvtest::SharedDir() +
          "/data/sap2012/reference-dwellings/expectations_dummy1_dummy2.tab");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
  D.SetSAPVersion(992);
  Calculate();
  int found = 0;
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QStringList c = in.readLine().split(QLatin1Char('\t'));
    // The second field is compared with its quotation marks, as they are part of the text between
    // the tabs.
    if (c.size() < 3 || c[1] != QLatin1String("\"v85\""))
      continue;
    ++found;
    EXPECT_DOUBLE_EQ(Data().Box[85], c[2].toDouble()) << qPrintable(c[0]);
  }
  // Rows with other keys are passed over in silence, so a missing or renamed key would go
  // unnoticed without this count.
  EXPECT_EQ(found, 2); // Dummy1 and Dummy2
}

TEST_F(V99TemperatureTest, OffHoursByControlType) {
  const struct {
    int control;
    double wd1, wd2, we1, we2;
  } cases[] = {{1, 7, 8, 0, 8}, {2, 7, 8, 0, 8}, {3, 9, 8, 9, 8}};
  for (const auto &c : cases) {
    // Types 1 and 2 share the same hours and heat through the day at weekends, hence the 0. Type 3
    // has the long break of 9 h on all days.
    const TV99HeatingOffHours h = RestOfDwellingOffHours(c.control);
    EXPECT_EQ(h.Weekday1, c.wd1) << c.control;
    EXPECT_EQ(h.Weekday2, c.wd2) << c.control;
    EXPECT_EQ(h.Weekend1, c.we1) << c.control;
    EXPECT_EQ(h.Weekend2, c.we2) << c.control;
  }
}

TEST_F(V99TemperatureTest, Table9cTakesAHeatLossParameterOfAtMost6) {
  // Above 6 the parameter is held. For 7 this gives 21 - 3 = 18 C with type 1 instead of 17.5, and
  // 21 - 6 + 3.06 = 18.06 C with type 2.
  const std::pair<double, double> cases[] = {{7, 6}, {6, 6}, {5, 5}, {1.5, 1.5}};
  for (const auto &[hlp, used] : cases) {
    SetLoss(hlp);
    Data().PrimeControl = 1;
    Calculate();
    EXPECT_DOUBLE_EQ(D.Box88[1], Th2Type1(used)) << hlp;
    Data().PrimeControl = 2;
    Calculate();
    EXPECT_NEAR(D.Box88[1], Th2Type2(used), 1e-12) << hlp;
  }
}

TEST_F(V99TemperatureTest, SecondSystemHeatingMostOfTheDwellingRulesTheRest) {
  SetLoss(2);
  // A share of 0.8 is more than the 0.7 outside the living area, so nothing is left for the first
  // system there and no split is made.
  TwoSystems(0.2); // the second gives 80 %, the living area is 30 %
  Calculate();
  EXPECT_TRUE(D.SecondMainHeatingSystemHeatsMostOfHouse);
  // Type 1 gives 20 C here; the main system's type 2 would give 19.34.
  EXPECT_DOUBLE_EQ(D.Box88[1], Th2Type1(2)); // the second system's control type 1
  EXPECT_DOUBLE_EQ(D.Box90System2[1], 0);    // no zones
  EXPECT_DOUBLE_EQ(D.Box90[1], D.Box90System1[1]);
}

TEST_F(V99TemperatureTest, TwoSystemsServingDifferentPartsAreWeighted) {
  SetLoss(2);
  TwoSystems(0.5);
  Calculate();
  EXPECT_FALSE(D.SecondMainHeatingSystemHeatsMostOfHouse);
  EXPECT_NEAR(D.Box88[1], Th2Type2(2), 1e-12);
  EXPECT_DOUBLE_EQ(D.Box88System2[1], Th2Type1(2));
  for (int m = 1; m <= 12; ++m) {
    // The first system covers the living area and then (0.5 - 0.3) / 0.7 = 2/7 of the rest; the
    // second covers 0.5 / 0.7 = 5/7.
    EXPECT_NEAR(D.Box90[m], 2.0 / 7 * D.Box90System1[m] + 5.0 / 7 * D.Box90System2[m], 1e-12) << m;
    EXPECT_NEAR(D.Box92[m], 0.3 * D.Box87[m] + 0.7 * D.Box90[m], 1e-12) << m;
  }
  // If both zones had the same temperature, the weights above could be wrong and still pass.
  EXPECT_NE(D.Box90System1[1], D.Box90System2[1]);

  // without the share flag (AB 14) the first system's rest temperature stands alone
  D.SetAB(AB_BothMainSystemsHeatWholeHouse, true);
  Calculate();
  EXPECT_DOUBLE_EQ(D.Box90[1], D.Box90System1[1]);
}

TEST_F(V99TemperatureTest, TemperatureAdjustmentOfOneOrTwoSystems) {
  D.GlobalPrimHeatingSystem.TemperatureAdjustment = 0.3;
  Calculate();
  EXPECT_NEAR(D.Box93[1], D.Box92[1] + 0.3, 1e-12);
  TwoSystems(0.5);
  Second().GlobalPrimHeatingSystem.TemperatureAdjustment = -0.1;
  Calculate();
  // A single run before 992 ignores the -0.1 of the second system, although the two systems share
  // the heat equally.
  EXPECT_NEAR(D.Box93[1], D.Box92[1] + 0.3, 1e-12) << "before 992 the main controls' only";
  D.SetSAPVersion(992);
  Calculate();
  // From 992 each adjustment counts with its share of the heat: 0.15 - 0.05 = 0.1 K.
  EXPECT_NEAR(D.Box93[1], D.Box92[1] + 0.5 * 0.3 + 0.5 * -0.1, 1e-12);
}

TEST_F(V99TemperatureTest, ExternalTemperatures) {
  D.LocationInCountry = 14; // South East England, region 2
  const int region = LocationIndexToSAPRegion(14);
  ASSERT_EQ(region, 2);
  // Each month's temperature is its own number, so a result of 7 in July can have come from this
  // district and from nowhere else.
  TTable171PostcodeRegion2012 district{QString()};
  for (int m = 1; m <= 12; ++m)
    district.ExternalTemperaturers[m] = m;
  // the worksheet's (96) and (96)Cool are the same, every month
  auto expectWorksheetMonths = [&](const TV99RecalcArgs &Args, const char *What) {
    // The dwelling is captured by reference, so each call sees the location, version and kind set
    // just before it. A new run is built each time from the arguments.
    TV99CalcRun run(D, Args);
    FloorAreaAndVolume(run);
    MeanInternalTemperature(run);
    for (int m = 1; m <= 12; ++m) {
      EXPECT_EQ(D.Box96[m], ExternalTemperatureV99(run, m)) << What << " month " << m;
      EXPECT_EQ(D.Box96Cool[m], ExternalCoolingTemperatureV99(run, m)) << What << " month " << m;
    }
  };
  TV99RecalcArgs rhiArgs;
  rhiArgs.ForRHI = true;
  expectWorksheetMonths({}, "SAP 2009");
  expectWorksheetMonths(rhiArgs, "SAP 2009 RHI");
  D.LocationInCountry = 0;
  expectWorksheetMonths(rhiArgs, "SAP 2009 RHI outside the regions");
  D.LocationInCountry = 14;

  // January stands for the months without cooling, where the cooling temperature is 0, and July
  // for those with it.
  for (int m : {1, 7}) {
    {
      TV99CalcRun run(D, {});
      EXPECT_DOUBLE_EQ(ExternalTemperatureV99(run, m), UKExternalTemperature2009(m));
      EXPECT_DOUBLE_EQ(ExternalCoolingTemperatureV99(run, m),
                       m == 7 ? RegionalExternalTemperature(region, m) : 0);
    }
    {
      TV99RecalcArgs rhi;
      rhi.ForRHI = true;
      TV99CalcRun run(D, rhi);
      EXPECT_DOUBLE_EQ(ExternalTemperatureV99(run, m), RegionalExternalTemperature(region, m));
      // The run already exists when the location changes, so the temperature functions must read
      // the dwelling when they are called.
      D.LocationInCountry = 0; // outside the regions: the UK average
      EXPECT_DOUBLE_EQ(ExternalTemperatureV99(run, m), UKExternalTemperature2009(m));
      D.LocationInCountry = 14;
    }
  }
  D.SetSAPVersion(992);
  const struct {
    V98SAPTypes kind;
    bool withDistrict;
    // A district does not change the ordinary rating, which stays on the UK average. The cooling
    // temperature is the UK average even for the kinds that do use the district.
    bool districtValue;
  } cases[] = {
      {ActualDER_V98SAPTypes, true, false},
      {HeatDemand_V98_SAPTypes, true, true},
      {EPCCostEmmAndPrimEnergy_V98_SAPType, true, true},
      {ImprovedEPCCostEmmAndPrimEnergy_V98SAPType, true, true},
      // without a district the UK average, not 0 degrees
      {HeatDemand_V98_SAPTypes, false, false},
      {EPCCostEmmAndPrimEnergy_V98_SAPType, false, false},
  };
  for (const auto &c : cases) {
    D.V98SAPType = c.kind;
    D.ATable171PostcodeRegion2012 = c.withDistrict ? &district : nullptr;
    expectWorksheetMonths({}, "SAP 2012");
    TV99CalcRun run(D, {});
    for (int m : {1, 7}) {
      EXPECT_DOUBLE_EQ(ExternalTemperatureV99(run, m),
                       c.districtValue ? m : UKExternalTemperature2012(m))
          << c.kind << " " << c.withDistrict;
      EXPECT_DOUBLE_EQ(ExternalCoolingTemperatureV99(run, m),
                       m == 7 ? UKExternalTemperature2012(m) : 0);
    }
  }
  // The dwelling is a fixture member and outlives the local district, so its pointer is cleared
  // before the district goes out of scope.
  D.ATable171PostcodeRegion2012 = nullptr;
}

TEST_F(V99TemperatureTest, HeatDemandCompanionWithoutDistrictHasAWinter) {
  D.SetSAPVersion(992);
  D.V98SAPType = HeatDemand_V98_SAPTypes;
  for (int m = 1; m <= 12; ++m)
    D.Box84[m] = 500;
  Calculate();
  EXPECT_DOUBLE_EQ(D.Box96[1], UKExternalTemperature2012(1));
  // gains over losses against the UK average: utilisation below 1
  EXPECT_LT(D.Box86[1], 1);
  EXPECT_GT(D.Box86[1], 0);
}

TEST_F(V99TemperatureTest, GainsThermalMassAndASecondRun) {
  Data().Box[35] = 250; // kJ/m2K
  Data().PrimeResponc = 0.75;
  for (int m = 1; m <= 12; ++m) {
    // Gains differ from month to month, 420 W to 640 W, so that a value taken from the wrong month
    // would show.
    D.Box84[m] = 400 + 20 * m;
    D.Box84Cool[m] = 600;
  }
  TwoSystems(0.6);
  Calculate();
  // 250 kJ/m2K over a heat loss parameter of 1 is 69.4 h, and alpha becomes 1 + 69.4 / 15 = 5.63.
  EXPECT_NEAR(D.tau[1], 250 / 3.6, 1e-12);
  EXPECT_NEAR(D.alpha[1], 1 + 250 / 3.6 / 15, 1e-12);
  for (int m = 1; m <= 12; ++m) {
    EXPECT_NEAR(D.Box87[m], (5 * D.TweekdayLivingArea[m] + 2 * D.TweekendLivingArea[m]) / 7, 1e-12);
    EXPECT_NEAR(D.Box92[m], 0.3 * D.Box87[m] + 0.7 * D.Box90[m], 1e-12);
    EXPECT_GT(D.Box92[m], 15);
    EXPECT_LT(D.Box92[m], 21);
  }
  EXPECT_EQ(D.Box92Cool[1], 0);
  EXPECT_GT(D.Box92Cool[7], 0);
  // Copies are taken before the second run and compared exactly, since nothing the first run
  // leaves in either system may feed into the next.
  const Double12Array b86 = D.Box86, b90 = D.Box90, b92 = D.Box92, b93 = D.Box93,
                      b92c = D.Box92Cool;
  Calculate();
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(D.Box86[m], b86[m]);
    EXPECT_EQ(D.Box90[m], b90[m]);
    EXPECT_EQ(D.Box92[m], b92[m]);
    EXPECT_EQ(D.Box93[m], b93[m]);
    EXPECT_EQ(D.Box92Cool[m], b92c[m]);
  }
}

TEST_F(V99TemperatureTest, DatabaseHeatPumpWeighsTheHeatingMonthsByRunningHours) {
  SetLoss(2);
  TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  // Group, names, efficiency source and the product record together make this a database heat
  // pump, the case that is weighed by running hours.
  x.PrimeHeatingGroup = id_Wet;
  x.PrimeSubGroupName = "Heat pumps";
  x.SetPrimeTypeName("Air source heat pump");
  x.SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  D.HeatPump2009 = std::make_unique<THeatPump2009>(QString(), QString());
  // January: 5 days of 16 instead of 9 hours, 3 of 24 instead of 9, 2 of 24 instead of 16
  D.MicroCHP16InsteadOf9[1] = 5;
  D.MicroCHP24InsteadOf9[1] = 3;
  D.MicroCHP24InsteadOf16[1] = 2;
  Calculate();
  auto weighted = [](double T9, double T16, double T24) {
    // January has 22 weekdays and 9 weekend days, so the weights are 14, 12 and 5 days and add up
    // to 31.
    return ((22 - 5 - 3) * T9 + (5 + 9 - 2) * T16 + (3 + 2) * T24) / 31;
  };
  // Weekday temperatures stand for 9 h days and weekend ones for 16 h days. A day of 24 h has no
  // off period, so it takes the full 21 C.
  EXPECT_NEAR(D.Box87[1], weighted(D.TweekdayLivingArea[1], D.TweekendLivingArea[1], 21), 1e-12);
  EXPECT_NEAR(D.MicroCogenTh, Th2Type2(2), 1e-12); // control type 2 before 992
  EXPECT_NEAR(D.Box90[1], weighted(D.TweekdayRestOfHouse[1], D.TweekendRestOfHouse[1], Th2Type2(2)),
              1e-12);
  // a heating month without such days still counts its weekend and weekdays
  EXPECT_NEAR(D.Box87[2], (20 * D.TweekdayLivingArea[2] + 8 * D.TweekendLivingArea[2]) / 28, 1e-12);
  // June to September keep the week average
  for (int m = 6; m <= 9; ++m) {
    EXPECT_NEAR(D.Box87[m], (5 * D.TweekdayLivingArea[m] + 2 * D.TweekendLivingArea[m]) / 7, 1e-12)
        << m;
    EXPECT_NEAR(D.Box90[m], (5 * D.TweekdayRestOfHouse[m] + 2 * D.TweekendRestOfHouse[m]) / 7,
                1e-12)
        << m;
  }

  // the all-day rest temperature by control type and version
  EXPECT_DOUBLE_EQ(AllDayRestOfDwellingTemperature(1, 2, 990), 20);
  EXPECT_NEAR(AllDayRestOfDwellingTemperature(3, 2, 991), Th2Type2(2), 1e-12);
  // At 992 the square term is divided by 12, which gives 18.75 C; the earlier factor of 0.085
  // would give 18.765.
  EXPECT_NEAR(AllDayRestOfDwellingTemperature(2, 3, 992), 21 - 3 + 9.0 / 12, 1e-12);

  // the fabric-energy companions keep the week average
  TSAP_V99_Dwelling fabric{zFabricEnergyEfficiency_V98SAPTypes};
  TV99CalcRun run(fabric, {});
  EXPECT_FALSE(WeighsByRunningHours(run, 1));
}

TEST_F(V99TemperatureTest, TheScottishPackageOfTheMainFuelGivesTheSecondZoneTheMainControl) {
  SetLoss(2);
  TwoSystems(0.5); // main control type 2, the second's 1
  TV99CalcRun run(D, {});
  FloorAreaAndVolume(run);
  // The flag belongs to the run and not to the dwelling, and it has to be set before the
  // temperature step. With it the second zone drops from 20 C to 19.34 C.
  run.ScottishPackageFromMainSystem = true;
  MeanInternalTemperature(run);
  EXPECT_NEAR(D.Box88System2[1], Th2Type2(2), 1e-12);
  run.ScottishPackageFromMainSystem = false;
  MeanInternalTemperature(run);
  EXPECT_DOUBLE_EQ(D.Box88System2[1], Th2Type1(2));
}
