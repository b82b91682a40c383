// The calculation driver: its preparation, the order of its steps and the state of a run.
#include "Sap_VarFields.h"
#include "V99TestDwelling.h"
#include "common.h"
#include "uRecalcV99.h"
#include "uV99CodeForSustainableHomes.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// The tests run whole calculations on small dwellings and check what the driver resets, defaults,
// copies to companion dwellings and leaves behind. Many first plant a marker value, calculate, and
// then see whether the marker was replaced. The engine's services and the heating tables are
// shared by the whole program, so the fixture registers services for each test and clears the
// tables afterwards. Services is declared before D so that it is set up before the dwelling is
// constructed and outlives it.
class RecalcV99Test : public ::testing::Test {
protected:
  // A mechanically ventilated dwelling cannot be calculated without a fan power factor: the run
  // throws, as the fan power test shows. A factor of 1 leaves the fan powers unscaled.
  void SetUp() override { RegisterUnitInUseFactors(*Services); }
  // MakeSemiDetachedGasCombi writes its rows into slot 0 of these shared tables and leaves the
  // clearing to its caller; without this the rows would reach the next test.
  void TearDown() override {
    HeatingSystems2012Table.fill({});
    HeatingControls2012Table.fill({});
  }
  void Calculate(TSAP_V99_Dwelling &d) { RecalcV99(d, {}); }

  TV99ServicesScope Services;
  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
};

TEST_F(RecalcV99Test, StepTableInItsOrder) {
  const auto &steps = V99WorksheetSteps();
  // This has to be an ASSERT: with a shorter table the fixed indexes below would read past its
  // end. A step added or moved shifts these positions and the exception at 15.
  ASSERT_EQ(steps.size(), 21u);
  EXPECT_STREQ(steps[0].Name, "element statistics");
  EXPECT_STREQ(steps[5].Name, "Appendix N");
  EXPECT_STREQ(steps[20].Name, "validation");
  // The TER fuel factor is worked out when the TER is asked for.
  for (std::size_t i = 0; i < steps.size(); ++i)
    EXPECT_EQ(steps[i].Run != nullptr, i != 15) << steps[i].Name;
  EXPECT_STREQ(steps[18].Name, "companions");
}

TEST_F(RecalcV99Test, SecondMainHeatingCompanionIsCalculatedFirst) {
  D.SetSAPVersion(992);
  // The companion is calculated even though the dwelling has no second main system.
  D.SetAB(AB_SecondMainHeatingSystem, false);
  TSAP_V99_Dwelling &second = *D.SecondMainHeatingSAP_V99_Dwelling;
  // The 7 is a marker. The companion's run clears it to -1 and leaves it so, whereas in the main
  // dwelling the same slot ends up holding the Code level.
  second.SetAI(AI_ResetAtCalculation, 7);
  second.NeedsRecalc = true;
  Calculate(D);
  EXPECT_EQ(second.getSAPVersion(), 992);
  EXPECT_EQ(second.getAI(AI_ResetAtCalculation), -1);
  EXPECT_FALSE(second.NeedsRecalc);
  EXPECT_EQ(D.TargetSAP_V99_Dwelling2->getSAPVersion(), 992);
  // a companion calculated alone calculates no companion of its own
  second.SetAI(AI_ResetAtCalculation, 7);
  Calculate(*D.TargetSAP_V99_Dwelling2);
  EXPECT_EQ(second.getAI(AI_ResetAtCalculation), 7);
}

TEST_F(RecalcV99Test, StartOfEveryCalculation) {
  // These values stand for what an earlier run left behind; each must be gone after the
  // calculation, including the share of 0.4, which goes back to 1 while there is no second main
  // system.
  D.SetAI(AI_ResetAtCalculation, 12);
  D.SetAR(AR_FirstMainSystemShare, 0.4);
  D.SetAR(AR_PVArray3Radiation, 9);
  D.SetAS(AS_ClearedAtCalculation14, "left over");
  D.GetSAP_Data()->LowEnergyLightingFraction = 0.75;
  Calculate(D);
  // Cleared at the start, then the Code texts of this calculation at its end.
  EXPECT_EQ(D.getAI(AI_ResetAtCalculation), getCSHLevelInt(D));
  EXPECT_DOUBLE_EQ(D.getAR(AR_FirstMainSystemShare), 1.0);
  EXPECT_DOUBLE_EQ(D.getAR(AR_PVArray3Radiation), 0);
  EXPECT_EQ(D.getAS(AS_ClearedAtCalculation14), getCSHReductionStr(D, true));
  EXPECT_FALSE(D.GetSAP_V9x_Data()->ChecklistLELFail);
  EXPECT_DOUBLE_EQ(D.GetSAP_Data()->RangeCookerAdj, -1);
  EXPECT_FALSE(D.NeedsRecalc);
  // The check passes at 0.75 and fails just below it, so the limit itself is allowed.
  D.GetSAP_Data()->LowEnergyLightingFraction = 0.74;
  Calculate(D);
  EXPECT_TRUE(D.GetSAP_V9x_Data()->ChecklistLELFail);
  // with a second main system the share is the user's
  D.SetAB(AB_SecondMainHeatingSystem, true);
  D.SetAR(AR_FirstMainSystemShare, 0.4);
  Calculate(D);
  EXPECT_DOUBLE_EQ(D.getAR(AR_FirstMainSystemShare), 0.4);
}

TEST_F(RecalcV99Test, DefaultFanPowerAndInUseFactor) {
  struct TCase {
    BuildingVentilationsV98 Kind;
    double SFP;
  };
  const TCase cases[] = {{id_V98BalancedMechNoRecover, 2.0},
                         {id_V98BalancedMechWithRecover, 2.0},
                         {id_PositiveInputFromOutside, 0.8},
                         {id_zV98WholeHouseExtracrVentilation, 0.8},
                         {id_V98DecentralizedWholeHouseExtracrVentilation, 0.8},
                         {id_V98NaturalWithIntermittentExtractFans, 1.23}};
  for (const TCase &c : cases) {
    TSAP_Data &d = *D.GetSAP_Data();
    d.VentType = c.Kind;
    // All three inputs are set again for each case because the calculation overwrites the fan
    // power. The 1.23 is a marker: the defaults replace it, and only the natural ventilation case
    // keeps it.
    d.SourceOfMechVentParams = 0;
    d.SpecificFanPower = 1.23;
    Calculate(D);
    EXPECT_DOUBLE_EQ(d.SpecificFanPower, c.SFP) << int(c.Kind);
    EXPECT_DOUBLE_EQ(d.DefaultInUseFactor, 2.5) << int(c.Kind);
  }
  // product data: the in-use factor times the product's fan power
  TSAP_Data &d = *D.GetSAP_Data();
  d.VentType = id_V98BalancedMechWithRecover;
  d.SourceOfMechVentParams = 2;
  d.MechVentUnmodifiedSPFFromDB = 1.0;
  // The product's 1.0 times 1.4 gives 1.4, and the default in-use factor drops from 2.5 to 1 so
  // that the allowance is not applied twice.
  Services->MVInUseFactorSFP = [](int, int, bool, bool, int, bool) { return 1.4; };
  Calculate(D);
  EXPECT_DOUBLE_EQ(d.SpecificFanPower, 1.4);
  EXPECT_DOUBLE_EQ(d.DefaultInUseFactor, 1.0);
  // Removing the lookup makes the run fail part-way; the services scope puts the earlier
  // registration back when the test ends.
  Services->MVInUseFactorSFP = nullptr;
  EXPECT_THROW(Calculate(D), EV99CalcError);
  EXPECT_TRUE(D.NeedsRecalc); // a run that did not finish is run again
}

TEST_F(RecalcV99Test, ItemListsArePadded) {
  // The two items are separated by "¬". The first has 16 bars and the second only one, so both
  // need padding before results can be appended at fixed positions.
  D.SetAS(AS_AppendixQItems, QString("A|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16") + "¬" + "B|0");
  D.SetAS(AS_CommunityHeatSources, "Boilers|1|2|3|4");
  Calculate(D);
  ASSERT_EQ(D.AppendixQCollection.Count(), 2);
  // the renewables step appends its twelve results to each padded line
  for (int i = 0; i < D.AppendixQCollection.Count(); ++i)
    EXPECT_TRUE(D.AppendixQCollection.Strings(i).startsWith(
        PadRecordString18(i == 0 ? "A|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16" : "B|0") + "|"));
  EXPECT_EQ(CountChar(D.AppendixQCollection.Strings(0), u'|'), 18 + 12);
  ASSERT_EQ(D.CommunityHeatingHeatSourceCollection.Count(), 1);
  // The source is written with four bars and is padded to seven; unlike the items above, it gets
  // no results appended.
  EXPECT_EQ(CountChar(D.CommunityHeatingHeatSourceCollection.Strings(0), u'|'), 7);
}

TEST_F(RecalcV99Test, LimitingUvaluesByCountryAndVersion) {
  D.Country = id_Scotland;
  D.SetSAPVersion(992);
  Calculate(D);
  const TLimitingUvalues &l = D.GetSAP_Data()->LimitingUvalues;
  EXPECT_DOUBLE_EQ(l.Walls, 0.22);
  EXPECT_DOUBLE_EQ(l.CurtainWallsOpenings, 3.3);
  // a dwelling in England calculated next does not keep the Scottish curtain-wall limits
  TSAP_V99_Dwelling england{ActualDER_V98SAPTypes};
  Calculate(england);
  const TLimitingUvalues &e = england.GetSAP_Data()->LimitingUvalues;
  EXPECT_DOUBLE_EQ(e.Walls, 0.3);
  EXPECT_DOUBLE_EQ(e.Openings, 2.0);
  EXPECT_DOUBLE_EQ(e.CurtainWalls, 2.2);
  EXPECT_DOUBLE_EQ(e.CurtainWallsOpenings, 2.2);
  // D is reused on purpose: its Scottish wall limit of 0.22 has to be replaced when the same
  // dwelling is calculated again for another country and version.
  D.Country = id_Wales;
  D.SetSAPVersion(990);
  Calculate(D);
  EXPECT_DOUBLE_EQ(D.GetSAP_Data()->LimitingUvalues.Walls, 0.21);
}

// Every box and result these steps form, as raw bytes.
QByteArray Snapshot(const TSAP_V99_Dwelling &d) {
  // Comparing bytes demands bit-for-bit equality, so even a last-digit difference between two runs
  // shows. Values are appended in a fixed order without labels, so a result not added here can
  // change unnoticed.
  QByteArray b;
  auto add = [&](const void *p, std::size_t n) {
    b.append(static_cast<const char *>(p), qsizetype(n));
  };
  const TSAP_Data &s = *d.GetSAP_Data();
  add(&s.Box, sizeof s.Box);
  for (const Double12Array *a : {&d.Box22, &d.Box22a, &d.Box22b, &d.Box25, &d.Box38, &d.Box39,
                                 &d.Box40, &d.MicroCHP24InsteadOf16, &d.MicroCHP24InsteadOf9})
    add(a, sizeof *a);
  for (double v : {s.DwellingVolume, s.TotalFloorArea(), s.WindowsAreaWeightedUvalue,
                   s.WallsAreaWeightedUvalue, s.OverheatingTMP, d.GlobalPrimeHeatEff,
                   s.PrimeWaterEff, s.SecondFraction, s.SpecificFanPower,
                   s.LimitingUvalues.CurtainWalls, d.VentilationBoxes.Box23c})
    add(&v, sizeof v);
  return b;
}

TEST_F(RecalcV99Test, DwellingAThenBThenAGivesAsBoxesAgain) {
  TSAP_V99_Dwelling a{ActualDER_V98SAPTypes};
  MakeSemiDetachedGasCombi(a);
  TSAP_V99_Dwelling b{ActualDER_V98SAPTypes};
  // This writes the same rows into slot 0 as the call for a, so a still finds its own system
  // there.
  MakeSemiDetachedGasCombi(b);
  b.Country = id_Scotland;
  b.GetSAP_Data()->VentType = id_V98BalancedMechWithRecover;
  b.GetSAP_Data()->zFloorAreaV98[3] = 30;
  b.GetSAP_Data()->zRoomHeightV98[3] = 2.2;
  Calculate(a);
  const QByteArray first = Snapshot(a);
  Calculate(b);
  // This proves that the snapshot can tell the dwellings apart; otherwise the final equality would
  // say nothing.
  EXPECT_NE(Snapshot(b), first);
  // an undefined ventilation kind leaves (25) as the calculation's start left it, not as B had it
  b.GetSAP_Data()->VentType = id_V98UndefinedBuildingVentilation;
  Calculate(b);
  EXPECT_DOUBLE_EQ(b.Box25[1], 0);
  Calculate(a);
  EXPECT_EQ(Snapshot(a), first);
  // the house's worksheet, box by box
  const TSAP_Data &s = *a.GetSAP_Data();
  // Worked through, the volume is 100.8 + 105 = 205.8, the two fans give 20 / 205.8 = 0.097, the
  // pressure test adds 5 / 20 = 0.25, and the 0.85 for two sheltered sides brings 0.347 down to
  // 0.295.
  EXPECT_DOUBLE_EQ(s.DwellingVolume, 42 * 2.4 + 42 * 2.5);
  EXPECT_NEAR(s.Box[8], 20 / s.DwellingVolume, 1e-12);
  EXPECT_NEAR(s.Box[18], 5.0 / 20 + s.Box[8], 1e-12);
  EXPECT_NEAR(s.Box[21], s.Box[18] * 0.85, 1e-12);
  // window 17 m2 and glazed door 1.9 m2 in the glass, the solid door too: (31)
  EXPECT_NEAR(s.Box[31], 45 + 40 + 42 + 42 + 9 + 1.9 + 8 + 1.9, 1e-12);
  // Both figures come from the combi's table row: 84 is its space efficiency and 75 its summer
  // efficiency, used for hot water.
  EXPECT_NEAR(a.GlobalPrimeHeatEff, 84, 1e-12);
  EXPECT_NEAR(s.PrimeWaterEff, 75, 1e-12);
  EXPECT_TRUE(a.GetSAP_Data()->zCylinderStat); // a combi has its thermostat
}

TEST_F(RecalcV99Test, EmptyDwellingCalculatesToFiniteZeroes) {
  TSAP_V99_Dwelling empty{ActualDER_V98SAPTypes};
  // Balanced ventilation takes the calculation through the mechanical branch too, with no volume
  // or floor area to divide by.
  empty.GetSAP_Data()->VentType = id_V98BalancedMechWithRecover;
  EXPECT_NO_THROW(Calculate(empty));
  const TSAP_Data &s = *empty.GetSAP_Data();
  // A division by a zero area or volume would show up here as an infinity or a NaN.
  for (int i = 7; i <= 409; ++i)
    EXPECT_TRUE(std::isfinite(s.Box[i])) << i;
  for (int m = 1; m <= 12; ++m) {
    EXPECT_TRUE(std::isfinite(empty.Box25[m]));
    EXPECT_TRUE(std::isfinite(empty.Box40[m]));
  }
  EXPECT_DOUBLE_EQ(s.Box[35], 0);
}

TEST_F(RecalcV99Test, TheDwellingRunsTheRegisteredEngine) {
  RegisterV99Engine();
  D.SetAI(AI_ResetAtCalculation, 3);
  // The other tests call the free function; this one goes through the dwelling's own method, which
  // reaches the engine by its registration. The marker 3 giving way to the Code level shows that
  // the engine really ran.
  D.RecalcV99(false, false, false, false, false, false, 0);
  EXPECT_FALSE(D.NeedsRecalc);
  EXPECT_EQ(D.getAI(AI_ResetAtCalculation), getCSHLevelInt(D));
}

} // namespace
