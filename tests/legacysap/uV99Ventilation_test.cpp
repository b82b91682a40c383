// Ventilation and infiltration (6a) to (25), Appendix Q air change rates and the checklist lines.
#include "OlderProductTables.h"
#include "V99TestDwelling.h"
#include "uRecalcV99.h"
#include "uV99Fabric.h"
#include "uV99Ventilation.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a fresh fixture for each TEST_F, so a test may alter the dwelling or the
// service hooks without affecting the next one. Tests change inputs on D, run the steps and then
// read the numbered boxes back from the same object.
class V99VentilationTest : public ::testing::Test {
protected:
  // Two storeys of 50 by 2.5 give a volume of 250, the divisor behind the expected opening rates.
  // The calculated source of Q50 keeps the dwelling untested, so (18) follows (16) unless a test
  // changes it.
  void SetUp() override {
    TSAP_Data &d = *D.GetSAP_Data();
    d.zFloorAreaV98[1] = 50;
    d.zRoomHeightV98[1] = 2.5;
    d.zFloorAreaV98[2] = 50;
    d.zRoomHeightV98[2] = 2.5;
    d.NumberOfStoreys = 2;
    d.ConstructionType = id_Masonry;
    d.FloorType = id_SealedTimber;
    d.DraughtLobby = id_NoDraughtLobby;
    d.PercentDraughtStripped = 50;
    d.VentType = id_V98NaturalWithIntermittentExtractFans;
    D.GetSAP_V9x_Data()->PressTest = id_CalculatedSourceOfQ50;
    RegisterUnitInUseFactors(*Services);
  }
  // Floor area and volume must come first, because ventilation divides the openings by the volume.
  // It can be called again after inputs change, and the boxes are then worked out anew.
  void Calculate() {
    TV99CalcRun run(D, {});
    FloorAreaAndVolume(run);
    Ventilation(run);
  }
  TSAP_Data &Data() { return *D.GetSAP_Data(); }

  // Declared before D so that it is constructed first and destroyed last; the service hooks
  // therefore exist for the whole life of the dwelling.
  TV99ServicesScope Services;
  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
};

TEST_F(V99VentilationTest, InfiltrationOfAMasonryHouseWithoutOpenings) {
  Calculate();
  EXPECT_DOUBLE_EQ(Data().Box[8], 0);
  EXPECT_NEAR(Data().Box[10], 0.1, 1e-12);
  EXPECT_DOUBLE_EQ(Data().Box[11], 0.35);
  EXPECT_DOUBLE_EQ(Data().Box[12], 0.1);
  EXPECT_DOUBLE_EQ(Data().Box[13], 0.05);
  // Half the openings are draught stripped: 0.25 - 0.2 * 50 / 100 = 0.15.
  EXPECT_NEAR(Data().Box[15], 0.15, 1e-12);
  // Sum of the parts above: 0 + 0.1 + 0.35 + 0.1 + 0.05 + 0.15 = 0.75.
  EXPECT_NEAR(Data().Box[16], 0.75, 1e-12);
  EXPECT_NEAR(Data().Box[18], 0.75, 1e-12); // not tested: (18) is (16)
}

// Main and further chimneys are added before the rate is applied, and flues likewise: 2 * 40 = 80
// and 2 * 20 = 40. Three fans and two passive vents count 10 each, and the flueless gas fire 40,
// which makes 210 over the volume of 250.
TEST_F(V99VentilationTest, OpeningsOverTheVolume) {
  D.GetSAP_V9x_Data()->NumberOfChimneys = 1;
  D.SetAI(AI_FurtherChimneys2, 1);
  D.GetSAP_V9x_Data()->NumberOfFlues = 1;
  D.SetAI(AI_FurtherFlues1, 1);
  Data().NumberOfFans = 3;
  D.SetAI(AI_NumberOfPassiveVents, 2);
  Data().NumberOfFluelessGasFires = 1;
  Calculate();
  const TV99VentilationBoxes &v = D.VentilationBoxes;
  EXPECT_DOUBLE_EQ(v.Box6a, 80);
  EXPECT_DOUBLE_EQ(v.Box6b, 40);
  EXPECT_DOUBLE_EQ(v.Box7a, 30);
  EXPECT_DOUBLE_EQ(v.Box7b, 20);
  EXPECT_DOUBLE_EQ(v.Box7c, 40);
  EXPECT_NEAR(Data().Box[8], 210.0 / 250, 1e-12);
}

// The addition needs the flag, a calculated source and a country where it applies: 5 becomes 7 for
// England but stays 5 for Scotland. The target companion stays at 5 even with England and the flag
// set.
TEST_F(V99VentilationTest, DesignAirPermeabilityPlusTwo) {
  struct TCase {
    const char *Name;
    Countries Country;
    bool Target;
    double Expected17;
  };
  const TCase cases[] = {{"England", id_England, false, 7},
                         {"Scotland", id_Scotland, false, 5},
                         {"target companion", id_England, true, 5}};
  for (const TCase &c : cases) {
    // A reference, so the settings land on the dwelling itself; D still carries the raised flag
    // when the loop ends.
    TSAP_V99_Dwelling &d = c.Target ? *D.TargetSAP_V99_Dwelling2 : D;
    d.Country = c.Country;
    d.SetAB(AB_AddTwoToDesignAirPermeability, true);
    d.GetSAP_Data()->L50Value = 5;
    d.GetSAP_V9x_Data()->PressTest = id_CalculatedSourceOfQ50;
    TV99CalcRun run(d, {});
    Ventilation(run);
    EXPECT_DOUBLE_EQ(d.GetSAP_Data()->Box[17], c.Expected17) << c.Name;
  }
  // a tested dwelling takes (17) / 20 + (8); an assumed value is never raised
  Data().L50Value = 5;
  // The flag is still set on D from the loop, so an unchanged 5 shows that the source alone blocks
  // the addition. With no openings, (18) is 5 / 20 + 0 = 0.25.
  D.GetSAP_V9x_Data()->PressTest = id_AssumedSourceOfQ50;
  D.Country = id_England;
  Calculate();
  EXPECT_DOUBLE_EQ(Data().Box[17], 5);
  EXPECT_DOUBLE_EQ(Data().Box[18], 0.25);
}

TEST(V99EffectiveAirChangeRate, ByVentilationKind) {
  struct TCase {
    BuildingVentilationsV98 Kind;
    double Box22b, Box23b, Box23c, Expected;
  };
  // Natural kinds below 1 use 0.5 + 0.5 * 0.6 * 0.6 = 0.68, and from 1 upwards keep (22b). Extract
  // and input from outside give (23b) while (22b) is under half of it, otherwise (22b) + 0.5 *
  // (23b): 0.3 + 0.25 = 0.55. Balanced systems add all of (23b), less the recovered share: 0.3 +
  // 0.5 * (1 - 0.8) = 0.4. The rows at 1.0 and 0.25 sit on the switching points, where both
  // formulas agree.
  const TCase cases[] = {
      {id_V98NaturalWithIntermittentExtractFans, 0.6, 0, 0, 0.68},
      {id_V98NaturalWithPassiveStack, 1.2, 0, 0, 1.2},
      {id_PositiveInputFromLoft, 1.0, 0, 0, 1.0},
      {id_zV98WholeHouseExtracrVentilation, 0.2, 0.5, 0, 0.5},
      {id_zV98WholeHouseExtracrVentilation, 0.3, 0.5, 0, 0.55},
      {id_PositiveInputFromOutside, 0.25, 0.5, 0, 0.5},
      {id_V98BalancedMechNoRecover, 0.3, 0.5, 0, 0.8},
      {id_V98BalancedMechWithRecover, 0.3, 0.5, 80, 0.4},
  };
  for (const TCase &c : cases) {
    bool written = false;
    EXPECT_NEAR(EffectiveAirChangeRate(c.Kind, c.Box22b, c.Box23b, c.Box23c, written), c.Expected,
                1e-12)
        << int(c.Kind) << " at " << c.Box22b;
    EXPECT_TRUE(written);
  }
  // Starts as true so that the check proves an undefined kind clears the flag rather than merely
  // leaving it alone.
  bool written = true;
  EffectiveAirChangeRate(id_V98UndefinedBuildingVentilation, 0.5, 0, 0, written);
  EXPECT_FALSE(written);
}

TEST_F(V99VentilationTest, MonthlyWindOfEachVersion) {
  Calculate();
  EXPECT_DOUBLE_EQ(D.Box22[1], 5.4);
  EXPECT_DOUBLE_EQ(D.Box22[12], 5.1);
  EXPECT_NEAR(Data().Box[22], 54.1, 1e-9);
  // The monthly rate scales (21) by wind speed over 4, so January is (21) * 1.35.
  EXPECT_NEAR(D.Box22b[1], Data().Box[21] * 5.4 / 4, 1e-12);
  D.SetSAPVersion(992);
  Calculate();
  EXPECT_DOUBLE_EQ(D.Box22[1], 5.1);
  EXPECT_NEAR(Data().Box[22], 52.5, 1e-9);
}

// With a null district pointer the companion must fall back to the UK table; months are indexed
// from 1 to 12.
TEST_F(V99VentilationTest, EPCCompanionWithoutPostcodeDistrictTakesTheUKAverage) {
  TSAP_V99_Dwelling &epc = *D.zEPCCostEmmAndPrimEnergySAP_V99_Dwelling;
  epc.SetSAPVersion(992);
  epc.ATable171PostcodeRegion2012 = nullptr;
  TV99CalcRun run(epc, {});
  Ventilation(run);
  for (int m = 1; m <= 12; ++m)
    EXPECT_DOUBLE_EQ(epc.Box22[m], UKWindSpeed2012(m)) << m;
}

TEST_F(V99VentilationTest, HeatDemandCompanionTakesItsPostcodeDistrictsWind) {
  TTable171PostcodeRegion2012 district{QString()};
  // Each month gets its own speed, 6.1 to 7.2, so a wrong month index would show; March is 6.3.
  for (int m = 1; m <= 12; ++m)
    district.WindSpeeds[m] = 6 + m / 10.0;
  TSAP_V99_Dwelling &demand = *D.zHeatDemandSAP_V99_Dwelling;
  demand.SetSAPVersion(992);
  demand.BuildingProjectStrs[5] = "AB12 3CD";
  QString asked;
  // The hook captures locals by reference, so it may be called only while this test body is
  // running.
  Services->PostcodeRegion = [&](const QString &Postcode) {
    asked = Postcode;
    return &district;
  };
  RecalcV99(demand, {});
  EXPECT_EQ(asked, "AB12 3CD");
  EXPECT_DOUBLE_EQ(demand.Box22[3], 6.3);
  // the actual dwelling keeps the UK average
  D.SetSAPVersion(992);
  D.ATable171PostcodeRegion2012 = &district;
  TV99CalcRun run(D, {});
  Ventilation(run);
  EXPECT_DOUBLE_EQ(D.Box22[3], 4.9);
  // The district is a local that dies before the fixture's dwelling, so the pointer is cleared
  // here.
  D.ATable171PostcodeRegion2012 = nullptr;
}

TEST_F(V99VentilationTest, HeatRecoveryEfficiencyAndChecklist) {
  Data().VentType = id_V98BalancedMechWithRecover;
  Calculate();
  EXPECT_DOUBLE_EQ(D.VentilationBoxes.Box23a, 0.5);
  EXPECT_DOUBLE_EQ(D.VentilationBoxes.Box23c, 46.2); // default data
  // Switches from the default data to the user-defined efficiency and fan power set below.
  Data().SourceOfMechVentParams = 1;
  Data().MechVentUserDefinedEfficiency = 80;
  Data().MechVentUserDefinedSPF = 1.5;
  Services->MVInUseFactorHR = [](int, int, bool, int, bool) { return 0.85; };
  Calculate();
  // The in-use factor lowers the entered efficiency: 80 * 0.85 = 68. The air change rate uses 68,
  // while the checklist text keeps the entered 80.
  EXPECT_DOUBLE_EQ(D.VentilationBoxes.Box23c, 68);
  EXPECT_NEAR(D.Box25[1], D.Box22b[1] + 0.5 * (1 - 0.68), 1e-12);
  EXPECT_EQ(D.AchivedMechVentilationStr, "Specific fan power : 1.50   Efficiency : 80.00");
  EXPECT_FALSE(D.GetSAP_V9x_Data()->ChecklistMechVentFail);
  // nobody registered the heat-recovery factors
  Services->MVInUseFactorHR = nullptr;
  EXPECT_THROW(Calculate(), EV99CalcError);
}

TEST(V99MechVentChecklist, TextsAndLimits) {
  struct TCase {
    BuildingVentilationsV98 Kind;
    double SFP, Eff;
    const char *Achieved, *Limit;
    bool Fail;
  };
  // Limits are inclusive: 0.70 passes where 0.71 fails, and 1.5 with 70% passes. Heat recovery
  // must meet both limits, so 65% fails although its fan power of 1.4 is within range. A natural
  // kind yields empty texts and no failure, even with a fan power of 9.
  const TCase cases[] = {
      {id_V98BalancedMechNoRecover, 0.7, 0, "Specific fan power : 0.70",
       "Maximum : 0.7W/(litre/sec)", false},
      {id_zV98WholeHouseExtracrVentilation, 0.71, 0, "Specific fan power : 0.71",
       "Maximum : 0.7W/(litre/sec)", true},
      {id_V98BalancedMechWithRecover, 1.5, 70, "Specific fan power : 1.50   Efficiency : 70.00",
       "Maximum : 1.5W/(litre/sec) and efficiency not less than 70%", false},
      {id_V98BalancedMechWithRecover, 1.4, 65, "Specific fan power : 1.40   Efficiency : 65.00",
       "Maximum : 1.5W/(litre/sec) and efficiency not less than 70%", true},
      {id_PositiveInputFromOutside, 0.6, 0, "Specific fan power : 0.60",
       "Maximum : 0.5W/(litre/sec)", true},
      {id_V98DecentralizedWholeHouseExtracrVentilation, 0.5, 0,
       "Worst case specific fan power : 0.50", "Maximum : 0.7W/(litre/sec) for each fan", false},
      {id_V98NaturalWithPassiveStack, 9, 0, "", "", false},
  };
  for (const TCase &c : cases) {
    const TMechVentChecklist r = MechVentChecklistLines(c.Kind, c.SFP, c.Eff);
    EXPECT_EQ(r.Achieved, QString::fromUtf8(c.Achieved));
    EXPECT_EQ(r.Limit, QString::fromUtf8(c.Limit));
    EXPECT_EQ(r.Fail, c.Fail) << c.Achieved;
  }
}

// The larger of the two fan powers, 0.9 against 0.4, is reported and judged against the limit of
// 0.7 for each fan.
TEST_F(V99VentilationTest, DecentralisedExtractReportsItsWorstFan) {
  Data().VentType = id_V98DecentralizedWholeHouseExtracrVentilation;
  Data().Kit_Room_SPF = 0.4;
  Data().Other_Wall_SPF = 0.9;
  Calculate();
  EXPECT_EQ(D.AchivedMechVentilationStr, "Worst case specific fan power : 0.90");
  EXPECT_TRUE(D.GetSAP_V9x_Data()->ChecklistMechVentFail);
}

TEST_F(V99VentilationTest, AppendixQItemReplacesEveryMonth) {
  // The item is one string of fields separated by bars: the name first, then eight more fields
  // before the twelve monthly rates, and seven after them. Shifting any field would move the
  // months.
  QString item = "Q product|1|0|0|0|0|0|0|0|";
  for (int m = 1; m <= 12; ++m)
    item += QString::number(0.3 + m / 100.0) + "|";
  item += "0|0|0|0|0|0|0|";
  D.AppendixQCollection.Add(item);
  Data().VentType = id_V98BalancedMechNoRecover;
  Calculate();
  EXPECT_EQ(D.UserDefinedAppendixQAirChangeRates, "Q product");
  // Expected rates run from 0.31 to 0.42, below the 0.5 that the balanced system alone would add,
  // so a match shows that the item replaced the calculated rate.
  for (int m = 1; m <= 12; ++m)
    EXPECT_NEAR(D.Box25[m], 0.3 + m / 100.0, 1e-12) << m;
}

} // namespace
