// Compliance checklist values of the SAP 2009/2012 calculation: summer overheating, minimum
// heating efficiencies, fabric limits, pressure tests, hot-water storage and the limits table.
#include "OlderCalcHelpers.h"
#include "OlderFuelTable.h"
#include "TestSupport.h"
#include "V99TestDwelling.h"
#include "common.h"
#include "uRecalcV99.h"
#include "uV99Checklist.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Each test starts with its own dwelling, writes inputs into its data, runs one checklist step and
// reads the flags and values that the step left in the same data.
class V99ChecklistTest : public ::testing::Test {
protected:
  // The dwelling is of the actual kind, and the pressure tests below also read its companion
  // TargetSAP_V99_Dwelling2. Version 992 is set here because limits and temperature tables differ
  // by version.
  V99ChecklistTest() : D(std::make_unique<TSAP_V99_Dwelling>(ActualDER_V98SAPTypes)) {
    D->SetSAPVersion(992);
  }
  // The data is looked up through D on each call, so the accessors stay valid after a test
  // replaces D. A reference kept from before such a replacement would dangle.
  TSAP_Data &Data() { return *D->GetSAP_Data(); }
  TSAP_V9x_Data &V9x() { return *D->GetSAP_V9x_Data(); }
  // Builds a new TV99CalcRun for each call, so values held by the run, such as Limits, do not
  // carry over between steps. What one step leaves for the next has to be in the dwelling.
  template <class F> void Run(F Step) {
    TV99CalcRun run(*D, {});
    Step(run);
  }

  std::unique_ptr<TSAP_V99_Dwelling> D;
};

TEST_F(V99ChecklistTest, ElementUvaluesFailOnlyBeyondTheTolerance) {
  struct Case {
    ElementTypes Type;
    double Uvalue;
    bool Fails;
  };
  // The pairs sit on both sides of a limit plus 0.005. For a wall, 0.705 still passes and 0.706
  // fails; for a roof, 0.355 passes and 0.36 fails.
  for (const Case &c :
       {Case{id_ExposedWall, 0.705, false}, Case{id_ExposedWall, 0.706, true},
        Case{id_GroundFloor, 0.705, false}, Case{id_GroundFloor, 0.706, true},
        Case{id_PitchedRoofsInsuBetweenJoist, 0.355, false}, Case{id_FlatRoofz, 0.36, true},
        Case{id_PartyWall, 0.21, true}, Case{id_BasementWallV98SAP, 0.305, false}}) {
    // A new dwelling for each case keeps the elements and flags of earlier cases out of the
    // result, so that one element alone decides it.
    D = std::make_unique<TSAP_V99_Dwelling>(ActualDER_V98SAPTypes);
    AddElement(*D, c.Type, c.Uvalue, 10);
    Run(FabricUvalueChecks);
    const TSAP_V9x_Data &x = V9x();
    // The flags are joined, so a passing case proves that none of the five is set, while a failing
    // case does not tell which one was raised.
    const bool any = x.ChecklistWallToHighV98 || x.ChecklistFloorToHighV98 ||
                     x.ChecklistRoofToHighV98 || x.ChecklistPartyWallToHighV98 ||
                     x.ChecklistBasementWallToHighV98;
    EXPECT_EQ(any, c.Fails) << int(c.Type) << " " << c.Uvalue;
  }
}

TEST_F(V99ChecklistTest, AveragesAndOpeningsAgainstTheirLimits) {
  TElement *wall = AddElement(*D, id_ExposedWall, 0.3, 20);
  // Were both walls in one average, it would be (0.3 x 20 + 0.4 x 20) / 40 = 0.35 and break the
  // wall limit of 0.3. The separate sums keep it at 0.3.
  AddElement(*D, id_ExposedWall, 0.4, 20, 0, true); // a curtain wall: its own sums
  AddOpening(*wall, id_Window, id_DblAirLowESoft, 3.31, 2);
  // The run is built by hand because Run() makes its own and leaves no chance to set Limits before
  // the step.
  TV99CalcRun run(*D, {});
  run.Limits = {0.3, 0.2, 0.25, 2.0, 2.2, 3.3};
  FabricUvalueChecks(run);
  // 3.31 lies above 3.305, so the single window is flagged, apart from the check of the average in
  // the next line.
  EXPECT_TRUE(V9x().ChecklistGlassToHighV98);        // 3.31 is within 3.3 + 0.005
  EXPECT_TRUE(V9x().ChecklistAverageGlassToHighV98); // 3.31 against 2.0
  EXPECT_FALSE(V9x().ChecklistAverageWallToHighV98); // 0.3 against 0.3
  EXPECT_FALSE(V9x().ChecklistCurtainWallToHighV98);
  // The total stays at 20 although a window of 2 is attached to this wall.
  EXPECT_DOUBLE_EQ(Data().TotalWallAreaForMaxUvalue, 20);
  EXPECT_DOUBLE_EQ(Data().TotalCurtainWallAreaForMaxUvalue, 20);
  // The sum holds U-value times area, here 6.62; divided by the glass area of 2 it gives back the
  // average of 3.31.
  EXPECT_DOUBLE_EQ(Data().TotalGlassUAForMaxUvalue, 3.31 * 2);
}

// A main boiler of group 1 with the key (1, s, c) and that fuel group.
HeatingSystemRecord Boiler(int Sub, int System, FuelGroups Fuel) {
  HeatingSystemRecord r;
  r.GroupCode = 1;
  r.SubGroupCode = Sub;
  r.SystemCode = System;
  r.FuelGroup = Fuel;
  // 70 is below the minimum of 86 expected for the oil combi, so the 87 reported there can only
  // come from the declared SEDBUK value.
  r.SpaceEfficiency = 70;
  return r;
}

TEST_F(V99ChecklistTest, GasRangeCookerGetsItsMinimumAndTheSingleBurnerFailure) {
  V9x().GlobalPrimeHeatingSystem = Boiler(9, 2, id_Gas);
  V9x().PrimeHeatingGroup = id_Wet;
  V9x().SetPrimeFuelName("Gas (mains)");
  V9x().SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
  // 80 clears the minimum of 75, so the boiler itself passes while the single-burner flag is still
  // raised: the two results are independent.
  Data().DeclaredSEDBUK = 80;
  Run(HeatingEfficiencyChecks);
  EXPECT_DOUBLE_EQ(V9x().ChecklistPrimeMinBoilerEff, 75);
  EXPECT_TRUE(V9x().ChecklistSingleBurinerRangeCookerFail);
  EXPECT_FALSE(V9x().ChecklistPrimeBoilerFail);
  EXPECT_TRUE(Data().CheckListBoilerMoreThanFourPercentBetter); // 80 - 4 > 75
}

TEST_F(V99ChecklistTest, OilCombiPassesWithItsSEDBUKAndFailsWithADefault) {
  V9x().GlobalPrimeHeatingSystem = Boiler(2, 1, id_Oil);
  V9x().PrimeHeatingGroup = id_Wet;
  V9x().SetPrimeFuelName("Heating oil");
  // The type name matters: the same key, fuel and source have a minimum of 90 in
  // MinimumEfficiencyTable, which sets no type name, against 86 here.
  V9x().SetPrimeTypeName("Condensing combi");
  V9x().SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
  Data().DeclaredSEDBUK = 87;
  Run(HeatingEfficiencyChecks);
  EXPECT_DOUBLE_EQ(V9x().ChecklistPrimeMinBoilerEff, 86);
  EXPECT_DOUBLE_EQ(V9x().ChecklistPrimeBoilerEff, 87);
  EXPECT_FALSE(V9x().ChecklistPrimeBoilerFail);

  // The declared 87 is still stored, yet the boiler now fails, so the source decides whether that
  // value counts. The flag also has to change from the false of the first run.
  V9x().SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
  Run(HeatingEfficiencyChecks);
  EXPECT_TRUE(V9x().ChecklistPrimeBoilerFail);
  EXPECT_FALSE(Data().CheckListBoilerMoreThanFourPercentBetter);
}

TEST_F(V99ChecklistTest, SmokeControlAreaRefusesHouseCoal) {
  // The name is read from the fuel table, so the check sees exactly the spelling the table uses.
  V9x().SecondFuelName = GetV98FuelsRecord(id_HouseCoal_V98FuelID).FuelName;
  // One dwelling serves all three values in the order fail, pass, fail, so the step must clear the
  // flag as well as set it. Only area 1 accepts the coal.
  for (int area : {0, 1, 2}) {
    V9x().IntSmokelessArea = area;
    Run(HeatingEfficiencyChecks);
    EXPECT_EQ(V9x().ChecklistSmokeyFail, area != 1) << area;
  }
}

TEST_F(V99ChecklistTest, MinimumEfficiencyTable) {
  // Solid-fuel rows with the same key are told apart by the fuel name: for (1, 6, 1) anthracite
  // needs 70 and wood 75.
  const QString anthracite = GetV98FuelsRecord(14).FuelName;
  const QString wood = GetV98FuelsRecord(17).FuelName;
  struct Case {
    int Group, Sub, System;
    FuelGroups Fuel;
    // Separates group 4 rows with equal keys: for gas in England, code 606 gives 45 and code 604
    // gives 64.
    int XML;
    QString FuelName;
    SourceOfBoilerEffs Source;
    // Stored under AI_MainHeatingSystemInput. For the first gas boiler a 2 lowers the minimum from
    // 90 to 88, the same effect as taking the efficiency from the database.
    int AI5;
    Countries Country;
    double Minimum;
  };
  const auto S = id_SourceOfBoilerEffsSEDBUK;
  const auto DB = id_FromDatabaseSourceOfBoilerEffs;
  const Case cases[] = {
      {1, 1, 1, id_Gas, 0, "Gas (mains)", S, 0, id_England, 90},
      {1, 1, 1, id_Gas, 0, "Gas (mains)", S, 2, id_England, 88},
      {1, 1, 1, id_Gas, 0, "Gas (mains)", DB, 0, id_England, 88},
      {1, 9, 6, id_Gas, 0, "Gas (mains)", S, 0, id_England, 75},
      {1, 10, 1, id_Oil, 0, "Heating oil", S, 0, id_England, 80},
      {1, 2, 1, id_Oil, 0, "Heating oil", S, 0, id_England, 90},
      {1, 2, 1, id_Oil, 0, "Heating oil", DB, 0, id_England, 88},
      {1, 6, 1, id_Solid, 0, anthracite, S, 0, id_England, 70},
      {1, 6, 1, id_Solid, 0, wood, S, 0, id_England, 75},
      {1, 6, 9, id_Solid, 0, anthracite, S, 0, id_England, 65},
      {1, 6, 7, id_Solid, 0, wood, S, 0, id_England, 75},
      {1, 6, 5, id_Solid, 0, wood, S, 0, id_England, 63},
      {3, 1, 1, id_Electric, 0, "Standard tariff", S, 0, id_England, 76},
      {4, 1, 1, id_Gas, 606, "Gas (mains)", S, 0, id_England, 45},
      {4, 1, 1, id_Gas, 604, "Gas (mains)", S, 0, id_England, 64},
      {4, 1, 1, id_Gas, 606, "Gas (mains)", S, 0, id_Scotland, 63},
      {4, 1, 1, id_Oil, 0, "Heating oil", S, 0, id_England, 60},
      {4, 2, 1, id_Solid, 632, anthracite, S, 0, id_England, 63},
      {4, 2, 1, id_Solid, 634, wood, S, 0, id_England, 75},
      {4, 2, 1, id_Solid, 700, wood, S, 0, id_England, 55}, // no rule: the start value
  };
  // All cases share one dwelling, so each must write every input again. Without resetting the
  // country, for example, the rows after the Scottish one would be judged as Scottish.
  for (const Case &c : cases) {
    HeatingSystemRecord p = Boiler(c.Sub, c.System, c.Fuel);
    // Boiler() fills in group 1, so the group of the case has to be written over it.
    p.GroupCode = c.Group;
    p.XMLSystemCode = c.XML;
    D->Country = c.Country;
    V9x().SetPrimeFuelName(c.FuelName);
    V9x().SourceOfBoilerEff = c.Source;
    D->SetAI(AI_MainHeatingSystemInput, c.AI5);
    TV99CalcRun run(*D, {});
    // 55 is the start value, returned when no rule applies. No other row expects 55, so a rule
    // that fails to match shows up as a wrong minimum.
    EXPECT_DOUBLE_EQ(MainHeatingMinimumEfficiency(run, p, 55).Minimum, c.Minimum)
        << c.Group << "," << c.Sub << "," << c.System << " xml " << c.XML;
  }
}

TEST_F(V99ChecklistTest, SecondaryHeaterMinimumsAndScotland) {
  HeatingSystemRecord s;
  s.GroupCode = 4;
  s.SubGroupCode = 2;
  s.SystemCode = 1;
  // The last argument is again a start value. The second is a fuel ID, and it decides for system 4
  // below: 17 gives 75 and 14 gives 67.
  EXPECT_DOUBLE_EQ(SecondaryHeaterMinimumEfficiency(s, 0, 20), 37);
  s.SystemCode = 4;
  EXPECT_DOUBLE_EQ(SecondaryHeaterMinimumEfficiency(s, 17, 20), 75);
  EXPECT_DOUBLE_EQ(SecondaryHeaterMinimumEfficiency(s, 14, 20), 67);
  s.SubGroupCode = 1;
  s.SystemCode = 10;
  // The result is 0 and not the start value of 20, so this key is recognised and has no minimum to
  // meet.
  EXPECT_DOUBLE_EQ(SecondaryHeaterMinimumEfficiency(s, 0, 20), 0);

  s.SystemCode = 1;
  s.SpaceEfficiency = 50; // below 63
  V9x().GlobalSecondSystem = s;
  Run(SecondaryHeaterEfficiencyCheck);
  EXPECT_TRUE(V9x().ChecklistSecondBoilerFail);
  // The heater is unchanged and was flagged a moment ago, so the country alone must clear the
  // flag.
  D->Country = id_Scotland;
  Run(SecondaryHeaterEfficiencyCheck);
  EXPECT_FALSE(V9x().ChecklistSecondBoilerFail);
}

TEST_F(V99ChecklistTest, PressureTestAsDesigned) {
  // 3 differs from every expected result, so the 10 read after the loop proves that the step wrote
  // to the companion.
  D->TargetSAP_V99_Dwelling2->GetSAP_Data()->L50ToUseInCalculation = 3;
  V9x().AsDesigned = true;
  // The limit itself passes: 10 is accepted and 10.01 is not.
  for (double l50 : {10.0, 10.01}) {
    Data().L50Value = l50;
    Run(PressureTestCheck);
    EXPECT_EQ(V9x().CheckListPressureTestFail, l50 > 10) << l50;
    // The actual dwelling is calculated with its own design value even when that value fails.
    EXPECT_DOUBLE_EQ(Data().L50ToUseInCalculation, l50);
  }
  // After the last pass with 10.01 the companion holds 10, so it does not follow the actual
  // dwelling above the limit.
  EXPECT_DOUBLE_EQ(D->TargetSAP_V99_Dwelling2->GetSAP_Data()->L50ToUseInCalculation, 10);
  // With this flag 15 passes, although 10.01 failed without it.
  V9x().SmallDevelopmentNoPressureTesting = true;
  Data().L50Value = 15;
  Run(PressureTestCheck);
  EXPECT_FALSE(V9x().CheckListPressureTestFail);
  D->Country = id_Scotland;
  // The exemption is withdrawn again, so the pass at 20 is due to the country alone.
  V9x().SmallDevelopmentNoPressureTesting = false;
  Data().L50Value = 20;
  Run(PressureTestCheck);
  EXPECT_FALSE(V9x().CheckListPressureTestFail);
}

TEST_F(V99ChecklistTest, SecondPressureTestRuleByItsDate) {
  // first test 15, design 10: the 75 % rule allows 11.25, the later rule 10
  V9x().AsDesigned = false;
  // A failed first test brings the second test and its date into play.
  Data().DwellingFailedPressureTest = true;
  Data().FirstPressureTestQ50Value = 15;
  Data().L50Value = 10;
  // 11 lies between the two limits of 10 and 11.25, so the choice of rule alone decides between
  // pass and fail.
  Data().SecondPressureTestQ50Value = 11;
  struct Case {
    const char *Date;
    bool Fails;
    double NewMax, Target;
  };
  // The first two rows are the last day of the 75 % rule, written with both accepted separators. A
  // date that cannot be read is treated under the later, stricter rule.
  for (const Case &c : {Case{"30/10/2007", false, 11.25, 11}, Case{"30-10-2007", false, 11.25, 11},
                        Case{"31/10/2007", true, 0, 10}, Case{"not a date", true, 0, 10}}) {
    Data().SecondPressureTestDate = c.Date;
    Run(PressureTestCheck);
    EXPECT_EQ(V9x().CheckListPressureTestFail, c.Fails) << c.Date;
    // The later rule leaves 0 here, even though the case before it stored 11.25 in the same
    // dwelling.
    EXPECT_DOUBLE_EQ(Data().NewMaxL50, c.NewMax) << c.Date;
    // The actual dwelling uses the measured 11 under both rules. The companion takes 11 only when
    // the test passes and otherwise the design value of 10.
    EXPECT_DOUBLE_EQ(Data().L50ToUseInCalculation, 11) << c.Date;
    EXPECT_DOUBLE_EQ(D->TargetSAP_V99_Dwelling2->GetSAP_Data()->L50ToUseInCalculation, c.Target)
        << c.Date;
  }
}

TEST_F(V99ChecklistTest, CylinderOf150LitresIsAllowedItsDHCGLoss) {
  V9x().HotWaterSource = id_HotWaterTank;
  V9x().SetPrimeFuelName("Gas (mains)");
  Data().TankHeater = id_BoilerFeedz;
  Data().TankVolumeRealToUseInCalculation = 150;
  Data().zCylinderStat = false;
  Data().SeperateTimerForDHW = false;
  Run(HotWaterStorageChecks);
  // For 150 litres, 150 to the power 2/3 is about 28.23, so the sum is about 1.64 and the
  // permitted loss about 1.886 kWh/day.
  const double allowed = (0.2 + 0.051 * std::pow(150.0, 2.0 / 3.0)) * 1.15;
  EXPECT_DOUBLE_EQ(Data().PermittedByDHCGCylinderLoss, allowed);
  EXPECT_TRUE(V9x().CheckListInsulatedPrimaryFail); // AI[54] 0 with the boiler heating it
  EXPECT_TRUE(V9x().CheckListCylinderStatFail);
  EXPECT_TRUE(V9x().CheckListNoIndTimeerForDHWFail);

  D->UseManuDeclaredHotWaterTankLossFactor = true;
  Data().ManuDeclaredHotWaterTankLossFactorToUseInCalculation = allowed + 0.001;
  // This step compares with the permitted loss that HotWaterStorageChecks stored in the data, so
  // that step has to run first. A loss 0.001 above it fails, an equal one passes.
  Run(CylinderLossCheck);
  EXPECT_TRUE(V9x().ChecklistCylinderLossFail);
  Data().ManuDeclaredHotWaterTankLossFactorToUseInCalculation = allowed;
  Run(CylinderLossCheck);
  EXPECT_FALSE(V9x().ChecklistCylinderLossFail);
}

TEST_F(V99ChecklistTest, OtherFailuresCollectTheirTexts) {
  Data().PercentDraughtStripped = 90;
  V9x().HotWaterSource = id_HotWaterTank;
  Data().TankVolumeRealToUseInCalculation = 120;
  Data().TankHeater = id_BoilerFeedz;
  Data().zCylinderStat = true;
  Data().HotWaterTankInsulationType = id_Jacket;
  Data().HotWaterTankInsulationThickness = 80;
  Run(OtherChecklistFailures);
  EXPECT_TRUE(V9x().OtherFail);
  // The texts are joined in a fixed order and each ends with a comma and a space, the last one
  // too. The exact comparison also proves that no further failure was added.
  EXPECT_EQ(V9x().OtherFailStr,
            "% of windows & doors draught stripped < 100%, uninsulated primary, "
            "jacket tank insulation < 112mm, ");
}

TEST_F(V99ChecklistTest, CalculatedCylinderLossAndCommunityCylinders) {
  V9x().HotWaterSource = id_HotWaterTank;
  Data().TankVolumeRealToUseInCalculation = 150;
  // Set by hand because HotWaterStorageChecks, which normally works it out, is not run here.
  Data().PermittedByDHCGCylinderLoss = 1.5;
  Data().Box[47] = 150;
  Data().Box[51] = 0.01;
  Data().Box[52] = 1.1; // 1.65 kWh/day without the temperature factor
  // With this factor the loss would be 1.65 x 0.6 = 0.99 and pass against 1.5. The expected
  // failure shows that the check leaves it out.
  Data().Box[53] = 0.6;
  Run(CylinderLossCheck);
  EXPECT_DOUBLE_EQ(V9x().ChecklistCylinderLoss, 150 * 0.01 * 1.1);
  EXPECT_TRUE(V9x().ChecklistCylinderLossFail);
  // a thermal store loses 1.22 times as much
  V9x().HotWaterSource = id_HotWaterBoilerWithThermalStore;
  Run(CylinderLossCheck);
  // 1.65 x 1.22 = 2.013.
  EXPECT_DOUBLE_EQ(V9x().ChecklistCylinderLoss, 150 * 0.01 * 1.1 * 1.22);
  // community hot water without a cylinder in the dwelling is not checked
  V9x().HotWaterSource = id_HotWaterCommunityHeating;
  Data().ComunityHeatHotWaterCylInHousez = false;
  Run(CylinderLossCheck);
  // The run before left an excessive loss, so the step must clear the flag when it skips the
  // check.
  EXPECT_FALSE(V9x().ChecklistCylinderLossFail);
  Data().ComunityHeatHotWaterCylInHousez = true;
  Run(CylinderLossCheck);
  EXPECT_TRUE(V9x().ChecklistCylinderLossFail);
}

TEST_F(V99ChecklistTest, SolarStorageAgainstItsMinimum) {
  Data().SolarPannelArea = 3;
  Data().Box[43] = 100; // 25 x 3 = 75 is below 0.8 x 100 = 80
  // The minimum is the smaller of 25 per unit of panel area and 0.8 times Box[43]. 74.4 misses the
  // 75 by 0.6 and is not rounded up into a pass.
  Data().HBoxes[10] = 74.4;
  Run(SolarStorageCheck);
  EXPECT_DOUBLE_EQ(V9x().CheckListMinSolarHotWaterCylinderSize, 75);
  EXPECT_TRUE(V9x().CheckListSolarHotWaterCylinderTooSmallFail);
  // Cleared by hand so that the expectation below depends on the next run alone.
  V9x().CheckListSolarHotWaterCylinderTooSmallFail = false;
  Data().Box[43] = 90; // 72 is the smaller
  // Storage exactly equal to the minimum passes.
  Data().HBoxes[10] = 72;
  Run(SolarStorageCheck);
  EXPECT_DOUBLE_EQ(V9x().CheckListMinSolarHotWaterCylinderSize, 72);
  EXPECT_FALSE(V9x().CheckListSolarHotWaterCylinderTooSmallFail);
  // Without a panel the minimum is 25 x 0 = 0, which also replaces the 72 of the run before.
  Data().SolarPannelArea = 0;
  Run(SolarStorageCheck);
  EXPECT_DOUBLE_EQ(V9x().CheckListMinSolarHotWaterCylinderSize, 0);
}

TEST_F(V99ChecklistTest, MicroCHPIsJudgedByItsEmissionsPerHeat) {
  V9x().PrimeHeatingGroup = id_Wet;
  V9x().PrimeSubGroupName = "Micro-CHP";
  V9x().SetPrimeFuelName("Gas (mains)");
  V9x().SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
  Data().DeclaredSEDBUK = 80;
  V9x().GlobalPrimeHeatingSystem = Boiler(1, 1, id_Gas);
  Data().Box[265] = 2000;
  Data().MicroCHPFuelSoldBackEmmPerYear = 400;
  Data().Box[98] = 8000;
  // The monthly arrays are used from 1 to 12. These months add up to 2000, which with the 8000 of
  // Box[98] gives the 10000 of heat that the emissions are divided by.
  for (int m = 1; m <= 12; ++m)
    D->Box64[m] = 2000.0 / 12;
  // Checked first, because otherwise the step would judge a plain boiler and the values below
  // would mean nothing.
  ASSERT_TRUE(V9x().isMicroCHP());
  Run(HeatingEfficiencyChecks);
  // The emissions are 2000 + 400 = 2400, so the fuel sold back adds to the total; 2400 / 10000 =
  // 0.24.
  EXPECT_DOUBLE_EQ(V9x().ChecklistHPER, 2400.0 / 10000);
  // The factor comes from the fuel table, so the expected target follows the table and not a
  // number copied into the test.
  const double factor = GetV98FuelsRecord(GetV98FuelIDByName("Gas (mains)", false)).EmissionsV992;
  EXPECT_DOUBLE_EQ(V9x().ChecklistTargetHPER, Round2DP(factor / 0.9));
  // Both sides are rounded to two decimals before they are compared, so a difference that vanishes
  // in rounding is not a failure.
  EXPECT_EQ(V9x().ChecklistPrimeBoilerFail, Round2DP(0.24) > Round2DP(factor / 0.9));
}

TEST_F(V99ChecklistTest, EastWestDwellingRunsTheSummerCalculationNineTimes) {
  // Static variables can be used by the lambda below without a capture. They outlive the test
  // body, which is why both are reset before use.
  static int calls;
  static std::vector<Orientations> faces;
  calls = 0;
  faces.clear();
  // Takes the place of the real summer calculation: it records the facing it was called with and
  // makes south-west the hottest, with 24 against 21 elsewhere.
  auto calc = [](TV99CalcRun &Run) {
    ++calls;
    faces.push_back(Run.D.GetBuildingFaces());
    Run.Data.Tthreshold = Run.D.GetBuildingFaces() == id_SW ? 24 : 21;
  };
  D->SetBuildingFaces(id_EW);
  Run([&](TV99CalcRun &r) { SummerOverheating(r, calc); });
  // Eight facings are tried, then the hottest is calculated again so that the data left behind
  // belongs to it and not to the last facing tried.
  EXPECT_EQ(calls, 9);
  EXPECT_EQ(faces.back(), id_SW); // the hottest once more
  // The facing is changed during the trials and must be put back to the entered one.
  EXPECT_EQ(D->GetBuildingFaces(), id_EW);
  EXPECT_EQ(Data().WorstCaseBuildingOrientationForSummerOverheating, id_SW);
  EXPECT_TRUE(V9x().CheckListSummerOverheatingFail);

  calls = 0;
  D->SetBuildingFaces(id_S);
  Run([&](TV99CalcRun &r) { SummerOverheating(r, calc); });
  EXPECT_EQ(calls, 1);
  // A known facing needs one calculation and has no worst case, so the south-west stored by the
  // first run must be gone. Its 21 also passes where 24 failed.
  EXPECT_EQ(Data().WorstCaseBuildingOrientationForSummerOverheating, id_UndefinedOrientation);
  EXPECT_FALSE(V9x().CheckListSummerOverheatingFail);

  // Scotland's simplified assessment has no overheating failure
  D->Country = id_Scotland;
  Data().UseScotishSimplified = true;
  D->SetBuildingFaces(id_EW);
  // The same facing and calculation gave 24 and a failure above, so only the Scottish settings
  // explain the pass.
  Run([&](TV99CalcRun &r) { SummerOverheating(r, calc); });
  EXPECT_FALSE(V9x().CheckListSummerOverheatingFail);
}

TEST_F(V99ChecklistTest, SummerCalculationWithoutOpenings) {
  Data().OverheatingEnterAirChangeValue = 2;
  Data().DwellingVolume = 200;
  Data().Box[37] = 100;
  Data().OverheatingTMP = 100;
  D->LocationInCountry = 0;
  // Gains are set for all twelve months, so the zero expected for May below shows that the months
  // were limited and not that input was missing.
  for (int m = 1; m <= 12; ++m) {
    D->Box73[m] = 600;
    D->Box70[m] = 100;
  }
  Run(SummerOverheatingCalc);
  EXPECT_DOUBLE_EQ(Data().HvSummer, 2 * 0.33 * 200);
  // The heat loss coefficient is the 100 of Box[37] plus the ventilation loss of 2 x 0.33 x 200 =
  // 132, together 232.
  const double H = 100 + 132;
  EXPECT_DOUBLE_EQ(Data().DeltaTMass, 2 - 0.7);
  double hottest = 0;
  for (int m = 6; m <= 8; ++m) {
    // Box73 less Box70, 600 - 100.
    EXPECT_DOUBLE_EQ(D->BoxP5[m], 500);
    // The external temperature is raised by 500 / 232, about 2.16, for the gains and by 1.3 for
    // the mass term, about 3.46 in all.
    EXPECT_DOUBLE_EQ(D->BoxP7[m], UKExternalTemperature2012(m) + 500 / H + 1.3) << m;
    hottest = std::max(hottest, D->BoxP7[m]);
  }
  EXPECT_DOUBLE_EQ(D->BoxP7[5], 0);
  // The threshold is the hottest of the three summer months, not their mean.
  EXPECT_DOUBLE_EQ(Data().Tthreshold, hottest);
  // heavy fabric with cross ventilation lowers the mass term below 0
  Data().OverheatingTMP = 385;
  Data().OverheatingBuildingForm = 0;
  Run(SummerOverheatingCalc);
  // A tolerance is used because -0.2 has no exact binary form and may come out of the subtraction
  // with a tiny error.
  EXPECT_NEAR(Data().DeltaTMass, -0.2, 1e-12);
}

TEST(V99SummerTemperature, VersionChoosesTheTable) {
  // 992 takes the SAP 2012 Table U1 rows, the versions before it the SAP 2009 table
  for (int m = 6; m <= 8; ++m) {
    EXPECT_DOUBLE_EQ(SummerMeanExternalTemperature(992, 0, m), UKExternalTemperature2012(m));
    EXPECT_DOUBLE_EQ(SummerMeanExternalTemperature(990, 0, m), UKExternalTemperature2009(m));
    // Region 5 takes the regional table; region 0 in the lines above takes the UK values.
    EXPECT_DOUBLE_EQ(SummerMeanExternalTemperature(991, 5, m), RegionalExternalTemperature(5, m));
  }
  VUV_REQUIRE_SHARED("data/sap2012/table_U1_mean_external_temperature.csv");
  QFile f(vuvtest::SharedDir() + "/data/sap2012/table_U1_mean_external_temperature.csv");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  int rows = 0;
  for (const QByteArray &raw : f.readAll().split('\n')) {
    const QStringList cells = QString::fromUtf8(raw).trimmed().split(',');
    bool ok = false;
    const int region = cells.value(0).toInt(&ok);
    // Headings and blank lines have no number in the first cell and are skipped. A row needs 14
    // cells: two leading ones and twelve months.
    if (!ok || region < 1 || region > 21 || cells.size() < 14)
      continue;
    ++rows;
    // Month m is in cell m + 1, so June is cells[7].
    for (int m = 6; m <= 8; ++m)
      EXPECT_DOUBLE_EQ(SummerMeanExternalTemperature(992, region, m), cells[m + 1].toDouble())
          << region << " " << m;
  }
  // Guards the loop: a file whose rows were all skipped would otherwise pass without comparing
  // anything.
  EXPECT_EQ(rows, 21);
}

TEST(V99LimitingUvalues, ByCountryAndVersion) {
  struct Case {
    Countries Country;
    int Version;
    TLimitingUvalues Limits;
  };
  // The two Scottish rows differ only in version, 0.22 against 0.25 for the first limit, so both
  // country and version have to be taken into account.
  for (const Case &c : {Case{id_Scotland, 992, {0.22, 0.15, 0.18, 1.6, 1.6, 3.3}},
                        Case{id_Scotland, 991, {0.25, 0.18, 0.2, 1.8, 1.8, 3.3}},
                        Case{id_Wales, 992, {0.21, 0.15, 0.18, 1.6, 2.2, 2.2}},
                        Case{id_England, 990, {0.3, 0.2, 0.25, 2.0, 2.2, 2.2}},
                        Case{id_NortherIreland, 992, {0.3, 0.2, 0.25, 2.0, 2.2, 2.2}}}) {
    // a companion kind, so no family is calculated first
    TSAP_V99_Dwelling d(TargetTER_V98_SAPTypes);
    // Version and country must be in place before PrepareV99Calculation, which chooses the limits
    // from them and stores them in the run.
    d.SetSAPVersion(c.Version);
    d.Country = c.Country;
    TV99CalcRun run(d, {});
    PrepareV99Calculation(run);
    const TLimitingUvalues &l = run.Limits;
    EXPECT_DOUBLE_EQ(l.Walls, c.Limits.Walls) << int(c.Country) << " " << c.Version;
    EXPECT_DOUBLE_EQ(l.Roofs, c.Limits.Roofs);
    EXPECT_DOUBLE_EQ(l.Floors, c.Limits.Floors);
    EXPECT_DOUBLE_EQ(l.Openings, c.Limits.Openings);
    // outside Scotland the curtain-wall limits never carry a Scottish dwelling's values over
    EXPECT_DOUBLE_EQ(l.CurtainWalls, c.Limits.CurtainWalls) << int(c.Country);
    EXPECT_DOUBLE_EQ(l.CurtainWallsOpenings, c.Limits.CurtainWallsOpenings) << int(c.Country);
  }
}

// The whole step after the worksheet of a real dwelling.
TEST(V99ChecklistStep, SemiDetachedHouseAfterItsWorksheet) {
  // The services must exist, with the in-use factors registered, before the dwelling is
  // calculated, and they last until the end of the test.
  TV99ServicesScope services;
  RegisterUnitInUseFactors(*services);
  TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
  MakeSemiDetachedGasCombi(d);
  d.GetSAP_Data()->OverheatingEnterAirChangeValue = 4;
  // East-west makes the step go through the trial of all facings, so a worst case is expected
  // below.
  d.SetBuildingFaces(id_EW);
  // Fills the worksheet that the checklist reads, so it has to come before ChecklistValues.
  RecalcV99(d, {});
  TV99CalcRun run(d, {});
  ChecklistValues(run);
  const TSAP_Data &s = *d.GetSAP_Data();
  double hottest = 0;
  for (int m = 6; m <= 8; ++m) {
    EXPECT_GT(d.BoxP3[m], 0) << m; // the windows see the summer sun
    EXPECT_TRUE(std::isfinite(d.BoxP7[m])) << m;
    hottest = std::max(hottest, d.BoxP7[m]);
  }
  // The threshold must match the BoxP7 values left in the dwelling, which holds only if the last
  // calculation was the one for the hottest facing.
  EXPECT_DOUBLE_EQ(s.Tthreshold, hottest);
  EXPECT_EQ(d.GetBuildingFaces(), id_EW);
  EXPECT_NE(s.WorstCaseBuildingOrientationForSummerOverheating, id_UndefinedOrientation);
  EXPECT_DOUBLE_EQ(s.TotalWallAreaForMaxUvalue, 85);
  EXPECT_NEAR(s.TotalGlassAreaForMaxUvalue, 9 + 1.9 + 8 + 1.9, 1e-9);
  EXPECT_DOUBLE_EQ(s.TotalRoofAreaForMaxUvalue, 42);
  EXPECT_FALSE(d.GetSAP_V9x_Data()->ChecklistWallToHighV98);
  // the same dwelling gives the same values again
  const Double12Array p7 = d.BoxP7;
  // Repeated on the same run and dwelling, so the results must not depend on anything the first
  // pass left behind.
  ChecklistValues(run);
  for (int m = 6; m <= 8; ++m)
    EXPECT_DOUBLE_EQ(d.BoxP7[m], p7[m]);
  // These tables are shared beyond this test, so they are emptied to keep later tests from seeing
  // their contents. A failed EXPECT does not leave the test, so the clearing is still reached.
  HeatingSystems2012Table.fill({});
  HeatingControls2012Table.fill({});
}

} // namespace
