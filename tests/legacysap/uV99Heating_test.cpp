// Heating-system records and efficiencies: SEDBUK conversion, Table 4c adjustments, controls
// checklist, compatibility of generator and controller, secondary fraction.
#include "OlderProductRecords.h"
#include "TestSupport.h"
#include "V99TestDwelling.h"
#include "common.h"
#include "uBoiler2009.h"
#include "uPromptService.h"
#include "uV99Heating.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// The test in place gives what the upper-case copy gives: the text at every place of a block
// of four, cut at every length, in both cases, near misses, and texts that are not ASCII (some
// of whose letters raise to ASCII ones, or to two letters).
TEST(V99HeatingNames, UpperHoldsAsTheUpperCaseCopy) {
  // Raising ß or ﬀ gives two letters, so places in the upper-case text can lie further on than in
  // the original. The null string, the doubled space and the repeated h test the empty, the almost
  // equal and the false start.
  QStringList texts{QString(),
                    QStringLiteral("Gas boilers (including LPG) 1998 or later"),
                    QStringLiteral("Condensing combi"),
                    QStringLiteral("Air source heat pump"),
                    QStringLiteral("Heat pumps"),
                    QStringLiteral("HEAT PUMPS"),
                    QStringLiteral("heat pumpſ"),
                    QStringLiteral("heat pumpſ with flue"),
                    QStringLiteral("Heat pumps ß"),
                    QStringLiteral("heat pumpß"),
                    QStringLiteral("ß heat pump"),
                    QStringLiteral("heat puﬀ heat pump"),
                    QStringLiteral("Pompe à chaleur"),
                    QStringLiteral("Pompe à chaleur (heat pumps)"),
                    QStringLiteral("ｈeat pump"),
                    QStringLiteral("heaт pump"),
                    QStringLiteral("heat  pump"),
                    QStringLiteral("heat pumq heat pum"),
                    QStringLiteral("hhhhheat pump"),
                    QStringLiteral("Ĩheat pumpĩ")};
  // The x in front moves the match through the places of a block. The tail is made of h, the first
  // letter looked for, so a search also meets beginnings that lead nowhere.
  for (const QString &middle : {QStringLiteral("HeAt PuMp"), QStringLiteral("heat pumps")})
    for (int before = 0; before < 6; ++before)
      for (int after = 0; after < 6; ++after)
        texts.append(QString(before, u'x') + middle + QString(after, u'h'));
  // The whole text has 13 letters, so the longest cut stops at "air heat pum": a match running
  // past the end would be found out here.
  for (qsizetype n = 0; n <= 12; ++n)
    texts.append(QStringLiteral("air heat pump").left(n));
  // Besides the names in use there are a text starting with a space, a single letter and the empty
  // text, which every string contains but only an empty one equals.
  const char *uppers[] = {"HEAT PUMP", "HEAT PUMPS", "PUMPS", " P", "H", ""};
  for (const QString &text : texts)
    for (const char *upper : uppers)
      for (const bool whole : {false, true}) {
        const QLatin1StringView u(upper);
        EXPECT_EQ(UpperHolds(text, u, whole),
                  whole ? text.toUpper() == u : text.toUpper().contains(u))
            << text.toStdString() << " / " << upper << (whole ? " whole" : "");
      }
  // The lists and loops give 20 + 72 + 13 = 105 texts. The check fails if a change leaves most of
  // them out.
  ASSERT_GT(texts.size(), 90);
  // These four are written out so that they do not lean on toUpper: ſ raises to S and ß to SS,
  // which completes HEAT PUMPS, while the full-width h raises to a full-width H that is not the
  // ASCII one.
  EXPECT_TRUE(UpperHolds(QStringLiteral("heat pumpſ"), QLatin1StringView("HEAT PUMPS"), true));
  EXPECT_TRUE(UpperHolds(QStringLiteral("Heat pumps ß"), QLatin1StringView("HEAT PUMPS"), false));
  EXPECT_TRUE(UpperHolds(QStringLiteral("heat pumpß"), QLatin1StringView("HEAT PUMPS"), false));
  EXPECT_FALSE(UpperHolds(QStringLiteral("ｈeat pump"), QLatin1StringView("HEAT PUMP"), false));
}

TEST(V99SEDBUK, GasRegularBoilerOfNinety) {
  // Worked with the factor 0.901 and k3 = -6.5: (90 + 6.5) / 0.901 = 107.10, and 3.8 to either
  // side gives 110.90 and 103.30. Both stay above their limits after the reduction, so 92 and 91
  // are used: 0.5 x 183 x 0.901 - 6.5 = 75.94, rounded to 75.9.
  const TSEDBUKConversion k = ConvertSEDBUK(1, 90, TSEDBUKBoilerKind::Regular, false, false);
  EXPECT_NEAR(k.FullLoad, 110.90, 0.005);
  EXPECT_NEAR(k.FullLoadReduced, 100.54, 0.005);
  EXPECT_DOUBLE_EQ(k.FullLoadLimited, 92);
  EXPECT_NEAR(k.PartLoad, 103.30, 0.005);
  EXPECT_NEAR(k.PartLoadReduced, 101.88, 0.005);
  EXPECT_DOUBLE_EQ(k.PartLoadLimited, 91);
  EXPECT_DOUBLE_EQ(k.Annual, 75.9);
  // The seasonal figures are the rounded annual one plus the offsets of this kind: 75.9 + 0.9 and
  // 75.9 - 9.2.
  EXPECT_NEAR(k.Winter, 76.8, 1e-12);
  EXPECT_NEAR(k.Summer, 66.7, 1e-12);
}

TEST(V99SEDBUK, LimitsAndOffsetsByFuelAndKind) {
  // S is the declared SEDBUK figure. The offsets are those added to the annual result for the
  // winter and the summer efficiency.
  struct TCase {
    int Fuel;
    TSEDBUKBoilerKind Kind;
    bool Condensing, Modulating;
    double S;
    double Annual, WinterOffset, SummerOffset;
  };
  // annual = 0.5 (full + part) f + k3 from the rows of the table, hand-worked
  const TCase cases[] = {
      // condensing, modulating gas regular: (88 + 2)/0.901 -/+ 0.95 -> 98.939 / 100.839,
      // reduced to 96.625 / 99.936, under 98 / 108; 0.5 x 196.561 x 0.901 - 2 = 86.55 -> 86.6
      {1, TSEDBUKBoilerKind::Regular, true, true, 88, 86.6, 1.0, -9.7},
      // LPG CPSU condensing, factor 0.921: (85 + 0.28)/0.921 -/+ 3.15 -> 89.44 / 95.74;
      // 0.5 x 185.17 x 0.921 - 0.28 = 85.0
      {4, TSEDBUKBoilerKind::CPSU, true, false, 85, 85.0, 0.22, -1.64},
      // oil storage combi, factor 0.937: (80 + 2.8)/0.937 -/+ 2.8 -> 85.567 / 91.167, under
      // 92 / 93; 0.5 x 176.734 x 0.937 - 2.8 = 80.0
      {6, TSEDBUKBoilerKind::StorageCombi, false, false, 80, 80.0, 0.9, -7.2},
  };
  for (const TCase &c : cases) {
    const TSEDBUKConversion k = ConvertSEDBUK(c.Fuel, c.S, c.Kind, c.Condensing, c.Modulating);
    EXPECT_NEAR(k.Annual, c.Annual, 1e-9) << c.Fuel;
    EXPECT_DOUBLE_EQ(k.WinterOffset, c.WinterOffset) << c.Fuel;
    EXPECT_DOUBLE_EQ(k.SummerOffset, c.SummerOffset) << c.Fuel;
  }
  // Fuel 39 is none of the gas, LPG and oil codes used above. The conversion answers with an
  // annual figure of 0 instead of failing, so a caller has to expect that.
  const TSEDBUKConversion none = ConvertSEDBUK(39, 90, TSEDBUKBoilerKind::Regular, false, false);
  EXPECT_DOUBLE_EQ(none.Annual, 0);
}

TEST(V99SEDBUK, CoefficientRowsMatchThePublishedTable) {
  VUV_REQUIRE_SHARED("data/sap2009/appendix_D_sedbuk_k_coefficients.csv");
  QFile f(vuvtest::SharedDir() + "/data/sap2009/appendix_D_sedbuk_k_coefficients.csv");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
  QTextStream in(&f);
  in.readLine(); // header
  // Rows are matched by their order within each fuel, not by a key, so the arrays must keep the
  // order of the file. Gas and oil have counters of their own, as their rows lie in separate
  // arrays.
  std::size_t gas = 0, oil = 0;
  while (!in.atEnd()) {
    const QStringList c = in.readLine().split(',');
    // Columns up to the seventh are read below, so shorter lines, such as an empty last one, are
    // passed over.
    if (c.size() < 7)
      continue;
    const TSEDBUKCoefficients &row = c[0] == QLatin1String("oil") ? SEDBUKOilCoefficients.at(oil++)
                                                                  : SEDBUKGasCoefficients.at(gas++);
    EXPECT_DOUBLE_EQ(row.k1, c[4].toDouble()) << qPrintable(c.join(','));
    EXPECT_DOUBLE_EQ(row.k2, c[5].toDouble()) << qPrintable(c.join(','));
    EXPECT_DOUBLE_EQ(row.k3, c[6].toDouble()) << qPrintable(c.join(','));
  }
  // Without the counts a file cut short would pass, as the loop compares just the rows it finds.
  EXPECT_EQ(gas, 14u);
  EXPECT_EQ(oil, 6u);
}

TEST(V99Table4c, ControlsChecklistColumn) {
  HeatingControlsRecord c;
  c.ChecklistControlsSmallPass = true; // only the small column passes
  struct TCase {
    int Storeys;
    double Living, Floor;
    bool HeatPump, Pass;
  };
  // The first case alone reaches the small column. A smaller living area, a second storey or a
  // heat pump each changes the answer to a fail, since no other pass is set yet.
  const TCase cases[] = {{1, 45, 60, false, true},
                         {1, 40, 60, false, false},
                         {2, 45, 60, false, false},
                         {1, 45, 60, true, false}};
  for (const TCase &t : cases)
    EXPECT_EQ(ControlsChecklistPass(c, t.Storeys, t.Living, t.Floor, t.HeatPump), t.Pass)
        << t.Living;
  c.ChecklistControlsLargePass = true;
  // The limit lies above 150: a floor area of exactly 150 does not yet get the large column's
  // pass, 151 does.
  EXPECT_FALSE(ControlsChecklistPass(c, 2, 50, 150, false));
  EXPECT_TRUE(ControlsChecklistPass(c, 2, 50, 151, false));
}

TEST(V99Table4c, HeatPumpFactorsOf2012) {
  struct TCase {
    int Code;
    double Space, Water;
  };
  // Factors are percentages, space first and water second. They depend on the code alone, and
  // neighbouring codes can differ much: 213 has 132 for water, 214 has 103.
  const TCase cases[] = {{211, 139, 132}, {213, 139, 132}, {214, 147, 103},
                         {221, 132, 132}, {223, 132, 132}, {224, 103, 103}};
  for (const TCase &c : cases) {
    double s = 0, w = 0;
    ASSERT_TRUE(HeatPumpFactors992(c.Code, s, w)) << c.Code;
    EXPECT_DOUBLE_EQ(s, c.Space);
    EXPECT_DOUBLE_EQ(w, c.Water);
  }
  // Both start at 100, the value for no adjustment, to show that a code without factors leaves the
  // space figure as the caller set it. The caller must therefore fill them in before the call.
  double s = 100, w = 100;
  EXPECT_FALSE(HeatPumpFactors992(212, s, w));
  EXPECT_DOUBLE_EQ(s, 100);
}

TEST(V99Table4c, ControlClassBonusAndSecondaryFraction) {
  // The bonus needs a fitting pair: in group 1, class 4 brings 3.0 points and class 3 brings 2.4,
  // while (2, 4) and (1, 2) bring none.
  EXPECT_DOUBLE_EQ(ControlClassBonus992(1, 3), 2.4);
  EXPECT_DOUBLE_EQ(ControlClassBonus992(1, 4), 3.0);
  EXPECT_DOUBLE_EQ(ControlClassBonus992(3, 4), 2.0);
  EXPECT_DOUBLE_EQ(ControlClassBonus992(7, 3), 1.6);
  EXPECT_DOUBLE_EQ(ControlClassBonus992(2, 4), 0);
  EXPECT_DOUBLE_EQ(ControlClassBonus992(1, 2), 0);
  // The fraction follows the group and the fuel together: group 3 gives 0.2 with electricity but
  // 0.1 with gas, and group 0 gives none.
  EXPECT_DOUBLE_EQ(SecondaryFractionOf(2, id_Electric), 0.15);
  EXPECT_DOUBLE_EQ(SecondaryFractionOf(3, id_Electric), 0.2);
  EXPECT_DOUBLE_EQ(SecondaryFractionOf(3, id_Gas), 0.1);
  EXPECT_DOUBLE_EQ(SecondaryFractionOf(0, id_Electric), 0);
}

// Stands in for a boiler from the product database. The tests set its fuel and control
// capabilities by hand.
struct TTestBoiler : TBoiler2009 {
  TTestBoiler() = default;
};
// Writes the inherited fields directly, so that a test can offer any requirement, fuel and
// adjustment without a product record.
struct TTestControl : THeatingControl {
  TTestControl(const char *Requirements, int Fuel, int Index, double Adjustment) {
    FHeatGeneratorControlRequirements = QString::fromLatin1(Requirements);
    FFuel = Fuel;
    FIndex = Index;
    FEfficiencyAdjustmentForBoiler = Adjustment;
  }
};

TEST(V99Table4c, GeneratorAndControllerCompatibility) {
  TTestBoiler boiler;
  boiler.Fuel = 1;
  // These capabilities cover the requirement 0001 but not 0004.
  boiler.ControlCapabilities = "0003";
  QString text;
  TTestControl fits("0001", 1, 1, 0);
  EXPECT_TRUE(HeatGeneratorAndControllerCompatible(&boiler, &fits, text));
  EXPECT_TRUE(text.isEmpty());
  TTestControl needsMore("0004", 1, 1, 0);
  EXPECT_FALSE(HeatGeneratorAndControllerCompatible(&boiler, &needsMore, text));
  EXPECT_EQ(text, "Heat generator and controller are not compatible.");
  // Both checks are made even if the first fails, and the second reason is added to the same text.
  TTestControl bothWrong("0004", 2, 1, 0);
  EXPECT_FALSE(HeatGeneratorAndControllerCompatible(&boiler, &bothWrong, text));
  EXPECT_EQ(text, "Heat generator and controller are not compatible. Different fuels.");
  // Without a boiler there is nothing to compare, so even the controller that failed on both
  // counts is accepted.
  EXPECT_TRUE(HeatGeneratorAndControllerCompatible(nullptr, &bothWrong, text));
  boiler.ControlCapabilities.clear(); // declares nothing
  EXPECT_TRUE(HeatGeneratorAndControllerCompatible(&boiler, &bothWrong, text));
}

// The row that SetUp puts first in both system tables. Most expected values below start from its
// 84 for space and 74 for water.
HeatingSystemRecord GasCondensing() {
  HeatingSystemRecord r;
  r.GroupCode = 1;
  r.SubGroupCode = 1;
  r.SystemCode = 102;
  r.XMLSystemCode = 102;
  r.zSystemName = "Condensing regular boiler";
  r.FuelGroup = id_Gas;
  r.SpaceEfficiency = 84;
  r.SpaceEfficiencySummer = 74;
  r.Table11Column1Group = 1;
  return r;
}

// Runs the heating step alone on a gas-heated dwelling. The system and control tables are global,
// so each test works on rows put there by SetUp or by itself, and TearDown empties them again.
class V99HeatingStepTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Both tables get the row, since version 992 reads the 2012 one and the earlier versions the
    // 2005 one. A test can then change the version without losing its system.
    HeatingSystems2005Table[0] = GasCondensing();
    HeatingSystems2012Table[0] = GasCondensing();
    HeatingControlsRecord c;
    c.GroupCode = 1;
    c.OrderCode = 6;
    c.ControlsName = "Programmer, room thermostat and TRVs";
    c.XMLSystemCode = 2106;
    c.ControlCode = 2;
    c.TempAdj = 0;
    // The medium column is the one that passes. The area test below relies on the small column
    // failing.
    c.ChecklistControlsMediumPass = true;
    HeatingControls2005Table[0] = c;
    HeatingControls2012Table[0] = c;
    // Systems and controls are looked up by their names, so these texts must agree with the rows
    // above, and the sub-group's name with their group codes.
    TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
    x.PrimeHeatingGroup = id_Wet;
    x.PrimeSubGroupName = "Gas boilers (including LPG) 1998 or later";
    x.SetPrimeTypeName("Condensing regular boiler");
    x.PrimeControlsName = c.ControlsName;
    x.SetPrimeFuelName("Gas (mains)");
    x.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
    x.HotWaterSource = id_HotWaterTank;
    TSAP_Data &d = *D.GetSAP_Data();
    d.BoilerInterlock = true;
    d.WetHeatingEmitter = id_WetEmmitterRadsz;
    d.TankHeater = id_BoilerFeedz;
    // The compensator is on from the start and brings 3 points to a condensing boiler. Tests of
    // other adjustments switch it off first, or their figures would be mixed with it.
    d.CombiWithWeatherCompensator = true;
    d.NumberOfStoreys = 2;
    d.SetTotalFloorArea(90);
    // Messages are recorded instead of shown, so that a test can count and read them.
    SetPromptService(&Prompts);
  }
  void TearDown() override {
    // The service belongs to the fixture and dies with it, so the global pointer must be taken
    // back before that.
    SetPromptService(nullptr);
    HeatingSystems2005Table.fill({});
    HeatingSystems2012Table.fill({});
    HeatingControls2005Table.fill({});
    HeatingControls2012Table.fill({});
  }
  // The main system's adjustments.
  TV99SystemAdjustments Calculate() {
    // The adjustments are returned by value because the run ends here. Everything else the step
    // finds is read from the dwelling, which keeps it between calls.
    TV99CalcRun run(D, {});
    HeatingSystemsAndEfficiencies(run);
    return run.Prime;
  }

  TRecordingPromptService Prompts;
  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
};

TEST_F(V99HeatingStepTest, WeatherCompensatorOnACondensingGasBoiler) {
  TV99SystemAdjustments prime = Calculate();
  EXPECT_DOUBLE_EQ(prime.SpaceEffAdj, 3);
  EXPECT_TRUE(D.IncrementControlStar);
  EXPECT_TRUE(D.EffIncreasedByTable4c);
  // 84 + 3. The figure before the adjustment is kept beside it, and the water efficiency stays at
  // 74, as the compensator acts on space heating.
  EXPECT_DOUBLE_EQ(D.GlobalPrimeHeatEff, 87);
  EXPECT_DOUBLE_EQ(D.PrimeHeatEffWithoutTable4cAnyAdj, 84);
  EXPECT_DOUBLE_EQ(D.GetSAP_Data()->PrimeWaterEff, 74);
  EXPECT_FALSE(D.GetSAP_V9x_Data()->ChecklistPrimeControlsFail);
  EXPECT_EQ(D.GetSAP_V9x_Data()->PrimeControlXMLCode, 2106);
  // under-floor emitters gain the same without the star
  D.GetSAP_Data()->WetHeatingEmitter = id_WetUnderChipBoardz;
  D.SetAB(AB_UnderfloorAlsoHasRadiators, true);
  prime = Calculate();
  EXPECT_DOUBLE_EQ(prime.SpaceEffAdj, 3);
  // The first run had set this flag on the same dwelling, so the step has to clear it and not just
  // set it.
  EXPECT_FALSE(D.IncrementControlStar);
}

TEST_F(V99HeatingStepTest, NoInterlockCostsFivePointsOfSpaceAndWater) {
  // With the compensator left on, its 3 points would be set against the 5 to be tested.
  D.GetSAP_Data()->CombiWithWeatherCompensator = false;
  D.GetSAP_Data()->BoilerInterlock = false;
  TV99SystemAdjustments prime = Calculate();
  EXPECT_DOUBLE_EQ(prime.SpaceEffAdj, -5);
  EXPECT_DOUBLE_EQ(prime.WaterEffAdj, -5);
  EXPECT_DOUBLE_EQ(D.GlobalPrimeHeatEff, 79);
  EXPECT_DOUBLE_EQ(D.GetSAP_Data()->PrimeWaterEff, 69);
  // A change for the worse does not count as an increase: the flag is not simply a sign that some
  // adjustment was made.
  EXPECT_FALSE(D.EffIncreasedByTable4c);
}

TEST_F(V99HeatingStepTest, ClassBonusAgainstControlProductOffers) {
  D.SetSAPVersion(992);
  D.GetSAP_Data()->CombiWithWeatherCompensator = false;
  D.SetAS(AS_DesignFlowTemperature, "4");
  // The two products offer 1.0 and 2.0 points, both below the 3.0 of the class bonus, so the class
  // decides and the flag below is set.
  D.CompensatingHeatingControl = std::make_unique<TTestControl>("", 1, 5, 1.0);
  D.TTZCHeatingControl = std::make_unique<TTestControl>("", 1, 6, 2.0);
  TV99SystemAdjustments prime = Calculate();
  EXPECT_DOUBLE_EQ(prime.SpaceEffAdj, 3.0);
  EXPECT_TRUE(D.DontIncreaseStartForCompensator);
  // an offer above the class bonus wins
  D.TTZCHeatingControl = std::make_unique<TTestControl>("", 1, 6, 3.5);
  prime = Calculate();
  // The highest offer is taken and nothing is added up: with the 1.0 of the compensating control
  // still in place a sum would be 4.5. The first case could not show this, as 1.0 + 2.0 is also
  // 3.0.
  EXPECT_DOUBLE_EQ(prime.SpaceEffAdj, 3.5);
  EXPECT_FALSE(D.DontIncreaseStartForCompensator);
}

TEST_F(V99HeatingStepTest, IncompatibleControllerIsReportedUnlessQuiet) {
  D.SetSAPVersion(992);
  D.GetSAP_Data()->CombiWithWeatherCompensator = false;
  auto boiler = std::make_unique<TTestBoiler>();
  boiler->Fuel = 1;
  boiler->ControlCapabilities = "0001";
  D.Boiler = std::move(boiler);
  // Wrong in both ways: the boiler's 0001 does not cover the requirement 0002, and the fuels are 1
  // and 2. Hence both sentences in the message.
  D.TTZCHeatingControl = std::make_unique<TTestControl>("0002", 2, 6, 2.0);
  TV99SystemAdjustments prime = Calculate();
  // The 2.0 points on offer are dropped along with the controller.
  EXPECT_DOUBLE_EQ(prime.SpaceEffAdj, 0);
  ASSERT_EQ(Prompts.Entries().size(), 1u);
  EXPECT_EQ(Prompts.Entries()[0].text,
            "Heat generator and controller are not compatible. Different fuels.");
  // The switch is global and must be set back right after the call, or the tests that follow would
  // lose their messages too. The count staying at 1 shows that nothing was added.
  QuietMode = true;
  Calculate();
  QuietMode = false;
  EXPECT_EQ(Prompts.Entries().size(), 1u);
}

TEST_F(V99HeatingStepTest, ControlsChecklistReadsThisRunsFloorArea) {
  TSAP_Data &d = *D.GetSAP_Data();
  d.SetTotalFloorArea(0); // never calculated
  // The fixture does not run the floor area step, so the heating step has to get the 60 m2 from
  // the storeys itself. With the stored total of 0 the choice of column would rest on a wrong
  // area.
  d.zFloorAreaV98[1] = 60;
  d.NumberOfStoreys = 1;
  // 45 of 60 m2 is 0.75 of the floor, the 40 below is 0.67: the choice of column changes between
  // the two.
  d.LivingArea = 45; // the small column, which these controls fail
  Calculate();
  EXPECT_TRUE(D.GetSAP_V9x_Data()->ChecklistPrimeControlsFail);
  d.LivingArea = 40; // the medium column
  Calculate();
  EXPECT_FALSE(D.GetSAP_V9x_Data()->ChecklistPrimeControlsFail);
}

// The database heat pump's own circulator counts, whatever its row says; a heat pump without a
// row has no responsiveness or pumps of its own to calculate with: it is refused.
TEST_F(V99HeatingStepTest, DatabaseHeatPumpKeepsItsCirculatorAndOneWithoutATableRowIsRefused) {
  struct TTestHeatPump : THeatPump2009 {
    // Set in the constructor in place of a database record. It is the value that makes the step
    // count one pump.
    TTestHeatPump() { SeparateCirculator = 2; }
  };
  HeatingSystemRecord hp;
  hp.GroupCode = 1;
  hp.SubGroupCode = 8;
  hp.XMLSystemCode = 211;
  hp.zSystemName = "Air source heat pump";
  hp.FuelGroup = id_Electric;
  hp.Responsiveness = 1;
  hp.MissingFields = hsfSpaceEfficiency | hsfNumberOfPumps; // the database gives them
  // The second place, so that the boiler row of SetUp stays in the table and the heat pump has to
  // be found by group and name.
  HeatingSystems2005Table[1] = hp;
  HeatingControlsRecord c = HeatingControls2005Table[0];
  c.GroupCode = 8; // heat pumps' controls are found among group 8
  HeatingControls2005Table[1] = c;
  TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  x.PrimeSubGroupName = "Heat pumps";
  x.SetPrimeTypeName("Air source heat pump");
  x.SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  D.HeatPump2009 = std::make_unique<TTestHeatPump>();
  Calculate();
  EXPECT_EQ(D.GetSAP_Data()->PrimeNumberOfPumps, 1);

  x.SetPrimeTypeName("Air source heat pump not in the table");
  // Caught by hand, because the wording is checked as well as the refusal. ADD_FAILURE covers the
  // case that nothing is thrown.
  try {
    Calculate();
    ADD_FAILURE() << "calculated without a table row";
  } catch (const ESAPCalculationRefused &e) {
    EXPECT_TRUE(e.Text().startsWith("Error finding heating system. "));
    // The message has to name the system, its group and its sub-group, so that the user can tell
    // which entry was not found.
    EXPECT_TRUE(e.Text().contains("\"Air source heat pump not in the table\" (group 1 wet "
                                  "systems, sub-group \"Heat pumps\")"))
        << e.Text().toStdString();
  }
}

TEST_F(V99HeatingStepTest, HeatPumpFactorsOf2012ByItsXMLCode) {
  HeatingSystemRecord hp;
  hp.GroupCode = 1;
  hp.SubGroupCode = 8;
  hp.XMLSystemCode = 214;
  hp.zSystemName = "Ground source heat pump";
  hp.FuelGroup = id_Electric;
  hp.SpaceEfficiency = 320;
  // Just the 2012 table gets this row, as version 992 reads that one.
  HeatingSystems2012Table[1] = hp;
  HeatingControlsRecord c = HeatingControls2012Table[0];
  c.GroupCode = 8; // heat pumps' controls are found among group 8
  HeatingControls2012Table[1] = c;
  TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  x.PrimeSubGroupName = "Heat pumps";
  x.SetPrimeTypeName("Ground source heat pump");
  x.SetPrimeFuelName("Standard tariff");
  D.SetSAPVersion(992);
  Calculate();
  EXPECT_DOUBLE_EQ(D.GetSAP_Data()->PrimSpaceEffPercentAdj, 100); // AB[30] not set
  // The factors of code 214, 147 for space and 103 for water, apply once this is set. Until then
  // the percentage stays at 100 and the row's efficiency is unchanged.
  D.SetAB(AB_MCSInstalledHeatPump, true);
  Calculate();
  EXPECT_DOUBLE_EQ(D.GetSAP_Data()->PrimSpaceEffPercentAdj, 147);
  EXPECT_DOUBLE_EQ(D.GetSAP_Data()->PrimWaterEffPercentAdj, 103);
  // 1.47 x 320 = 470.4: the factor multiplies the efficiency, unlike the points that are added for
  // boilers.
  EXPECT_NEAR(D.GlobalPrimeHeatEff, 1.47 * 320, 1e-9);
}

TEST_F(V99HeatingStepTest, HeatPumpVesselHeatsTheWater) {
  struct TVesselHeatPump : THeatPump2009 {
    // The vessel kind decides what happens to the cylinder. Volume, loss and exchanger area are
    // the same for both kinds, so differences between the two runs come from the kind or from what
    // the dwelling holds.
    explicit TVesselHeatPump(int Vessel) {
      HWVessel = Vessel;
      VesselVolume = 180;
      VesselHeatLoss = 1.4;
      VesselHeatExchangerArea = 2.5;
    }
  };
  TSAP_Data &d = *D.GetSAP_Data();
  // 0 means that no loss factor was entered, which lets the vessel's own 1.4 take its place.
  d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation = 0;
  d.CylinderInHeatedSpace = true;
  // the second main system's heat pump heats a boiler-fed tank
  D.SetAB(AB_SecondMainHeatingSystem, true);
  D.SetAB(AB_WaterFromSecondMainSystem, true);
  // The pump goes to the dwelling of the second main system. D itself has none, so the step has to
  // look there because the water comes from that system.
  D.SecondMainHeatingSAP_V99_Dwelling->HeatPump2009 = std::make_unique<TVesselHeatPump>(1);
  Calculate();
  EXPECT_DOUBLE_EQ(d.TankVolumeRealToUseInCalculation, 180);
  EXPECT_DOUBLE_EQ(d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation, 1.4);
  EXPECT_DOUBLE_EQ(D.getAR(AR_CylinderHeatExchangerArea), 2.5);
  // Vessel kind 1 replaces the cylinder: it is taken out of the heated space and marked as not
  // separate, although the input said otherwise.
  EXPECT_FALSE(d.CylinderInHeatedSpace);
  EXPECT_TRUE(D.getAB(AB_NoSeparateCylinder));
  EXPECT_TRUE(D.UseManuDeclaredHotWaterTankLossFactor);
  // an entered loss factor is kept; a separate vessel leaves the cylinder where it is
  D.SetAB(AB_NoSeparateCylinder, false);
  d.CylinderInHeatedSpace = true;
  d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation = 1.1;
  D.SecondMainHeatingSAP_V99_Dwelling->HeatPump2009 = std::make_unique<TVesselHeatPump>(2);
  Calculate();
  EXPECT_DOUBLE_EQ(d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation, 1.1);
  EXPECT_TRUE(d.CylinderInHeatedSpace);
  EXPECT_FALSE(D.getAB(AB_NoSeparateCylinder));
}

TEST_F(V99HeatingStepTest, DeclaredSEDBUKOfTheBoiler) {
  TSAP_Data &d = *D.GetSAP_Data();
  D.GetSAP_V9x_Data()->SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
  d.CombiWithWeatherCompensator = false;
  d.DeclaredSEDBUK = 90;
  // The flue is entered with the declared figure and must reach the main system as fan assistance.
  d.SEDBUKFannedFlue = true;
  Calculate();
  EXPECT_NEAR(D.GlobalPrimeHeatEff, 76.8, 1e-9); // converted: annual 75.9 + 0.9
  // 75.9 - 9.2, the summer offset of the same regular boiler. The row's own 84 and 74 play no part
  // once a figure is declared.
  EXPECT_NEAR(d.PrimeWaterEff, 66.7, 1e-9);
  EXPECT_TRUE(d.PrimeFanAssisted);
  // entered as seasonal: unchanged, with the winter offset of the kind on top
  D.SetAI(AI_MainHeatingSystemInput, 2);
  Calculate();
  // 90 + 0.9. The conversion that brought 90 down to 75.9 is left out, but the offset is still
  // added.
  EXPECT_NEAR(D.GlobalPrimeHeatEff, 90.9, 1e-9);
}

// A boiler row as installed from the published Table 4b (space efficiency = the winter one).
HeatingSystemRecord Table4bBoiler(int SubGroup, int Code, const char *Name, FuelGroups Fuel,
                                  double Winter, double Summer) {
  HeatingSystemRecord r;
  r.GroupCode = 1;
  r.SubGroupCode = SubGroup;
  r.SystemCode = r.XMLSystemCode = Code;
  r.zSystemName = QString::fromLatin1(Name);
  r.FuelGroup = Fuel;
  // The winter figure goes into both fields, so the result is the same whichever of them the step
  // reads.
  r.SpaceEfficiency = r.Efficiency2009Winter = Winter;
  r.Efficiency2009Summer = Summer;
  r.Table11Column1Group = 1;
  r.NumberOfPumps = 1;
  return r;
}

// The step tells gas boilers, CPSUs and oil boilers apart by these names. One test also compares
// the pointers, so its cases must use these constants and not texts of their own.
const char *const kGasSubGroup = "Gas boilers (including LPG) 1998 or later";
const char *const kCPSUSubGroup = "Combined primary storage units (CPSU)";
const char *const kOilSubGroup = "Oil boilers";

// Puts the row in both tables and makes it the dwelling's main system.
void UseBoiler(TSAP_V99_Dwelling &D, const HeatingSystemRecord &Row, const char *SubGroup) {
  // Takes the place of the row from SetUp in both tables. The chosen name is copied from the row
  // and the fuel follows its fuel group, so that the lookup and the adjustments fit together.
  HeatingSystems2005Table[0] = HeatingSystems2012Table[0] = Row;
  TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  x.PrimeSubGroupName = QString::fromLatin1(SubGroup);
  x.SetPrimeTypeName(Row.zSystemName);
  x.SetPrimeFuelName(Row.FuelGroup == id_Oil ? "Heating oil" : "Gas (mains)");
}

TEST_F(V99HeatingStepTest, NoInterlockCostsEveryGasOrOilBoilerFivePoints) {
  // Table 4c(2) (shared/data/sap2012/table_4c_efficiency_adjustments.csv): -5 on space and
  // water for a gas or oil boiler without a boiler interlock, condensing or not; combis and
  // CPSUs keep their water efficiency. Winter and summer efficiencies of shared/data/sap2009/
  // table_4b_boiler_seasonal_efficiency.csv.
  const struct {
    const char *SubGroup;
    HeatingSystemRecord Row;
    double Space, Water;
  } cases[] = {
      // 74 - 5, 64 - 5
      {kGasSubGroup,
       Table4bBoiler(1, 101, "Regular non-condensing with automatic ignition", id_Gas, 74, 64), 69,
       59},
      // 74 - 5; a combi's water stays 65
      {kGasSubGroup,
       Table4bBoiler(1, 103, "Non-condensing combi with automatic ignition", id_Gas, 74, 65), 69,
       65},
      // 74 - 5; a CPSU's water stays 72
      {kCPSUSubGroup,
       Table4bBoiler(4, 120, "With automatic ignition (non-condensing)", id_Gas, 74, 72), 69, 72},
      // 66 - 5, 54 - 5
      {kOilSubGroup, Table4bBoiler(5, 124, "Standard oil boiler pre-1985", id_Oil, 66, 54), 61, 49},
      // 84 - 5, 74 - 5: condensing boilers as before
      {kGasSubGroup, Table4bBoiler(1, 102, "Condensing with automatic ignition", id_Gas, 84, 74),
       79, 69},
  };
  TSAP_Data &d = *D.GetSAP_Data();
  // Off, so that the interlock is the one thing that changes between the two halves of each case.
  d.CombiWithWeatherCompensator = false;
  for (const auto &c : cases) {
    UseBoiler(D, c.Row, c.SubGroup);
    d.BoilerInterlock = false;
    TV99SystemAdjustments prime = Calculate();
    EXPECT_DOUBLE_EQ(prime.SpaceEffAdj, -5) << c.Row.XMLSystemCode;
    EXPECT_DOUBLE_EQ(D.GlobalPrimeHeatEff, c.Space) << c.Row.XMLSystemCode;
    EXPECT_DOUBLE_EQ(d.PrimeWaterEff, c.Water) << c.Row.XMLSystemCode;
    // In this step the flag marks that the water figure was changed, here downwards: 59 against 64
    // sets it, while the combi's unchanged 65 leaves it clear.
    EXPECT_EQ(D.WaterEffIncreasedByTable4c, c.Water < c.Row.Efficiency2009Summer)
        << c.Row.XMLSystemCode;
    // with the interlock the published figures stand
    d.BoilerInterlock = true;
    // The same dwelling again without the reduction. The 5 points must not have stayed in the row
    // or in the dwelling.
    prime = Calculate();
    EXPECT_DOUBLE_EQ(prime.SpaceEffAdj, 0) << c.Row.XMLSystemCode;
    EXPECT_DOUBLE_EQ(D.GlobalPrimeHeatEff, c.Row.Efficiency2009Winter) << c.Row.XMLSystemCode;
    EXPECT_DOUBLE_EQ(d.PrimeWaterEff, c.Row.Efficiency2009Summer) << c.Row.XMLSystemCode;
  }
}

TEST_F(V99HeatingStepTest, NoThermostatCostsANonCondensingBoilerFivePoints) {
  // A copy of the usual controls under another name. Its order code 1 within group 1 is what
  // brings the reduction.
  HeatingControlsRecord none = HeatingControls2005Table[0];
  none.OrderCode = 1;
  none.ControlsName = "No time or thermostatic control of room temperature";
  none.XMLSystemCode = 2101;
  HeatingControls2005Table[1] = HeatingControls2012Table[1] = none;
  // The controls are found by this name. The usual row remains first in the table, so a failed
  // lookup would show as a missing reduction.
  D.GetSAP_V9x_Data()->PrimeControlsName = none.ControlsName;
  D.GetSAP_Data()->CombiWithWeatherCompensator = false;
  UseBoiler(D,
            Table4bBoiler(1, 101, "Regular non-condensing with automatic ignition", id_Gas, 74, 64),
            kGasSubGroup);
  const TV99SystemAdjustments prime = Calculate();
  // controls group 1, order 1: 74 - 5 and 64 - 5, the water reduction not flagged as an increase
  EXPECT_DOUBLE_EQ(prime.SpaceEffAdj, -5);
  EXPECT_DOUBLE_EQ(D.GlobalPrimeHeatEff, 69);
  EXPECT_DOUBLE_EQ(D.GetSAP_Data()->PrimeWaterEff, 59);
  // Here the lower water figure leaves the flag clear, unlike the reduction for a missing
  // interlock.
  EXPECT_FALSE(D.WaterEffIncreasedByTable4c);
}

TEST_F(V99HeatingStepTest, CondensingBoilersNamedInLowerCaseGetTheCompensatorBonus) {
  // Table 4c(1): a condensing boiler with a weather compensator, mains gas: +3 on the space
  // efficiency. Codes and names as published (shared/data/sap2009/table_4b_boiler_seasonal_
  // efficiency.csv, whose condensing column says TRUE for 102, 106, 121, 123, FALSE for 105, 120).
  const struct {
    const char *SubGroup;
    HeatingSystemRecord Row;
    double Bonus;
  } cases[] = {
      {kGasSubGroup,
       Table4bBoiler(1, 106, "Regular condensing with permanent pilot light", id_Gas, 80, 70), 3},
      {kCPSUSubGroup, Table4bBoiler(4, 121, "With automatic ignition (condensing)", id_Gas, 83, 81),
       3},
      {kCPSUSubGroup, Table4bBoiler(4, 123, "With permanent pilot (condensing)", id_Gas, 79, 77),
       3},
      {kGasSubGroup, Table4bBoiler(1, 102, "Condensing with automatic ignition", id_Gas, 84, 74),
       3},
      {kGasSubGroup,
       Table4bBoiler(1, 105, "Regular non-condensing with permanent pilot light", id_Gas, 70, 60),
       0},
      {kCPSUSubGroup,
       Table4bBoiler(4, 120, "With automatic ignition (non-condensing)", id_Gas, 74, 72), 0},
  };
  for (const auto &c : cases) {
    // The compensator is still on from SetUp, and the interlock too, so the bonus is the one
    // adjustment expected.
    UseBoiler(D, c.Row, c.SubGroup);
    const TV99SystemAdjustments prime = Calculate();
    // The two names with "non-condensing" also contain "condensing". Looking for that word alone
    // would give them the 3 points as well.
    EXPECT_DOUBLE_EQ(prime.SpaceEffAdj, c.Bonus) << c.Row.XMLSystemCode;
    EXPECT_DOUBLE_EQ(D.GlobalPrimeHeatEff, c.Row.Efficiency2009Winter + c.Bonus)
        << c.Row.XMLSystemCode;
    EXPECT_EQ(D.IncrementControlStar, c.Bonus > 0) << c.Row.XMLSystemCode; // radiators
  }
}

TEST_F(V99HeatingStepTest, SeasonalSEDBUKTakesTheSummerOffsetForTheWater) {
  // Appendix D offsets (shared/data/sap2009/appendix_D_winter_summer_offsets.csv) on a declared
  // annual figure of 88 entered as seasonal (AI[5] = 2): space 88 + winter, water 88 + summer.
  const struct {
    const char *What, *SubGroup;
    FuelGroups Fuel;
    CombiBoilerTypes Combi;
    double Space, Water;
  } cases[] = {
      {"gas regular, modulating", kGasSubGroup, id_Gas, id_UndefinedCombiBoilerType, 89.0, 78.3},
      {"gas instantaneous combi, modulating", kGasSubGroup, id_Gas, id_CombiBoilerTypeInstantCombi,
       88.9, 78.8},
      {"gas storage combi, modulating", kGasSubGroup, id_Gas, id_CombiBoilerTypeStorageCombiPrim,
       88.8, 79.7},
      {"gas CPSU", kCPSUSubGroup, id_Gas, id_UndefinedCombiBoilerType, 88.22, 86.36},
      {"oil regular", kOilSubGroup, id_Oil, id_UndefinedCombiBoilerType, 89.1, 77.4},
      {"oil instantaneous combi", kOilSubGroup, id_Oil, id_CombiBoilerTypeInstantCombi, 89.0, 79.5},
      {"oil storage combi", kOilSubGroup, id_Oil, id_CombiBoilerTypeStorageCombiPrim, 88.9, 80.8},
  };
  TSAP_Data &d = *D.GetSAP_Data();
  D.GetSAP_V9x_Data()->SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
  // The value 2 says that the declared figure is seasonal already, so it is not converted and just
  // gets the offsets. The modulating burner below picks the offset row for gas boilers.
  D.SetAI(AI_MainHeatingSystemInput, 2);
  D.SetAB(AB_MainHeatingSystemInput1, true); // a modulating burner
  d.CombiWithWeatherCompensator = false;
  d.DeclaredSEDBUK = 88;
  for (const auto &c : cases) {
    // This compares addresses, not texts, and works because the cases use the same constant. The
    // number must agree with the sub-group's name, or the row would not be found.
    const int sub = c.SubGroup == kCPSUSubGroup ? 4 : c.Fuel == id_Oil ? 5 : 1;
    // the row's own figures give way to the declared one
    UseBoiler(D, Table4bBoiler(sub, 0, "Boiler of declared efficiency", c.Fuel, 84, 74),
              c.SubGroup);
    // Set in each pass, also when undefined: the type left from the combi before would otherwise
    // choose the offsets of a CPSU or a regular boiler.
    d.SetCombiBoilerType(c.Combi);
    Calculate();
    // For the modulating gas regular boiler 88 + 1.0 = 89.0 and 88 - 9.7 = 78.3, for the CPSU 88 +
    // 0.22 and 88 - 1.64.
    EXPECT_NEAR(D.GlobalPrimeHeatEff, c.Space, 1e-9) << c.What;
    EXPECT_NEAR(d.PrimeWaterEff, c.Water, 1e-9) << c.What;
  }
}

TEST(V99SEDBUK, OffsetsMatchThePublishedTable) {
  VUV_REQUIRE_SHARED("data/sap2009/appendix_D_winter_summer_offsets.csv");
  QFile f(vuvtest::SharedDir() + "/data/sap2009/appendix_D_winter_summer_offsets.csv");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
  QTextStream in(&f);
  in.readLine(); // header
  int rows = 0;
  while (!in.atEnd()) {
    const QStringList c = in.readLine().split(',');
    if (c.size() < 5)
      continue;
    const int fuel = c[0] == QLatin1String("oil") ? 6 : 1;
    // A kind that is not recognised counts as regular, so a new name in the file would be compared
    // with the regular boiler's offsets and most likely fail there.
    const TSEDBUKBoilerKind kind =
        c[1] == QLatin1String("instantaneous combi") ? TSEDBUKBoilerKind::InstantaneousCombi
        : c[1] == QLatin1String("storage combi")     ? TSEDBUKBoilerKind::StorageCombi
        : c[1] == QLatin1String("CPSU")              ? TSEDBUKBoilerKind::CPSU
                                                     : TSEDBUKBoilerKind::Regular;
    double winter = 0, summer = 0;
    // Both results come back through the last two arguments. They start at 0 in each pass, so
    // offsets from the row before cannot pass for an answer.
    SEDBUKOffsets(fuel, kind, c[2] == QLatin1String("yes"), winter, summer);
    EXPECT_DOUBLE_EQ(winter, c[3].toDouble()) << qPrintable(c.join(','));
    EXPECT_DOUBLE_EQ(summer, c[4].toDouble()) << qPrintable(c.join(','));
    ++rows;
  }
  // Guards against a file that is empty or cut short, for which the loop would find nothing to
  // complain about.
  EXPECT_EQ(rows, 7);
}

TEST_F(V99HeatingStepTest, ScottishTargetOffsetsReachTheWaterToo) {
  // The Scottish target of SAP 2009 (versions 990, 991) takes the offsets of its package: gas
  // (1.0, -9.7) on 89.0 gives 90.0 and 79.3, oil (1.1, -10.6) on 90.9 gives 92.0 and 80.3 (the
  // regular modulating gas and regular oil rows of appendix_D_winter_summer_offsets.csv).
  const struct {
    FuelGroups Fuel;
    const char *SubGroup;
    double SEDBUK;
    int Package;
    double Space, Water;
  } cases[] = {{id_Gas, kGasSubGroup, 89.0, 1, 90.0, 79.3},
               {id_Oil, kOilSubGroup, 90.9, 3, 92.0, 80.3}};
  // The package needs both: a dwelling in Scotland and the target kind. The declared figures below
  // are those of the packages, 89.0 for gas and 90.9 for oil.
  D.Country = id_Scotland;
  D.V98SAPType = TargetTER_V98_SAPTypes;
  TSAP_Data &d = *D.GetSAP_Data();
  D.GetSAP_V9x_Data()->SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
  D.SetAI(AI_MainHeatingSystemInput, 2);
  d.CombiWithWeatherCompensator = false;
  for (const auto &c : cases) {
    UseBoiler(D, Table4bBoiler(c.Fuel == id_Oil ? 5 : 1, 0, "Package boiler", c.Fuel, 84, 74),
              c.SubGroup);
    d.DeclaredSEDBUK = c.SEDBUK;
    Calculate();
    // The fuel of the main system has to lead to package 1 or 3. The test stops if it does not,
    // since the figures after it belong to that package.
    ASSERT_EQ(d.ScotishPackage, c.Package);
    EXPECT_NEAR(D.GlobalPrimeHeatEff, c.Space, 1e-9) << c.Package;
    EXPECT_NEAR(d.PrimeWaterEff, c.Water, 1e-9) << c.Package;
  }
}

TEST_F(V99HeatingStepTest, SecondaryFractionAndNoHeatingGroup) {
  TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  HeatingSystemRecord room;
  room.GroupCode = 4;
  room.SubGroupCode = 3;
  room.zSystemName = "Electric room heaters";
  room.FuelGroup = id_Electric;
  room.SpaceEfficiency = 100;
  // Second in the table, behind the gas boiler that remains the main system. The secondary system
  // is looked up by its own group, sub-group and name.
  HeatingSystems2005Table[1] = room;
  x.SecondHeatingGroup = id_Room;
  x.SecondSubGroupName = "Electric (direct acting)";
  x.SecondTypeName = "Electric room heaters";
  Calculate();
  EXPECT_EQ(x.GlobalSecondSystem.GroupCode, 4);
  EXPECT_DOUBLE_EQ(D.GetSAP_Data()->SecondFraction, 0.1); // a gas main system
  EXPECT_DOUBLE_EQ(x.GlobalSecondSystem.SpaceEfficiency, 100);
  // Both systems are removed from a dwelling already calculated, so the 84 and the 0.1 of the run
  // before must be set to 0 and not left standing.
  x.PrimeHeatingGroup = id_UndefinedHeatingSystemGroup;
  x.SecondHeatingGroup = id_UndefinedHeatingSystemGroup;
  Calculate();
  EXPECT_DOUBLE_EQ(D.GlobalPrimeHeatEff, 0);
  EXPECT_DOUBLE_EQ(D.GetSAP_Data()->SecondFraction, 0);
}

} // namespace

TEST_F(V99HeatingStepTest, WhichMainSystemsFuelSetTheScottishPackage) {
  // The main system burns mains gas from SetUp, so the oil of the second system is the one fuel
  // with a higher factor.
  D.SetAB(AB_SecondMainHeatingSystem, true);
  D.SecondMainHeatingSAP_V99_Dwelling->GetSAP_V9x_Data()->SetPrimeFuelName("Heating oil");
  // Makes its own run instead of using Calculate, which returns the main system's adjustments and
  // drops the rest of the run, including the flag asked for here.
  auto fromMain = [&](Countries Country, int Version) {
    D.Country = Country;
    D.SetSAPVersion(Version);
    TV99CalcRun run(D, {});
    HeatingSystemsAndEfficiencies(run);
    return run.ScottishPackageFromMainSystem;
  };
  EXPECT_FALSE(fromMain(id_Scotland, 990)); // oil has the higher factor before 992
  EXPECT_TRUE(fromMain(id_Scotland, 992));  // the main fuel from 992
  EXPECT_FALSE(fromMain(id_England, 992));  // no package outside Scotland
  // Both systems now burn the same fuel, so their factors are equal and neither is the higher one.
  D.SecondMainHeatingSAP_V99_Dwelling->GetSAP_V9x_Data()->SetPrimeFuelName("Gas (mains)");
  EXPECT_TRUE(fromMain(id_Scotland, 990)); // the main one on a tie
}
