// Part L1 (2002) compliance of SAP 2001 dwellings and the Southern Ireland variant.

#include "OlderProductRecords.h"
#include "Sap2001Run.h"
#include "Sap2001TestDwelling.h"
#include "common.h"
#include "uPromptService.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace sap2001test;

namespace {

// One storey of Area m2 and 2.5 m, hot water from a tank, no heating chosen.
void MakeBox(TDwelling &d, double Area) {
  // Storeys are counted from index 1. An Area of 100 gives the 250 m3 that the Irish expectations
  // below are worked from.
  d.FloorArea[1] = Area;
  d.RoomHeight[1] = 2.5;
  d.HotWaterSource = id_HotWaterTank;
}

// Each test fills a dwelling, runs the worksheet on it and reads the pass or fail flags and the
// required and achieved rows that the run leaves in the dwelling. The lookup tables are installed
// before every test and cleared after it, so a test may rely on them but not on another test's
// changes.
class Sap2001Compliance : public ::testing::Test {
protected:
  void SetUp() override { InstallFixtureTables(); }
  void TearDown() override { ClearFixtureTables(); }
  // Takes a new run object each time, so a test can change an input of the same dwelling and call
  // this again to see the effect.
  static void Run(TDwelling &d) {
    TSap2001Run run(d);
    RunSap2001Worksheet(run);
  }
  // Gives the first element of the type, or null when there is none. Callers use the result
  // unchecked, so they may ask only for types their dwelling has.
  static TElement *Element(const TDwelling &d, ElementTypes type) {
    const TElementCollection &c = *d.GetElementCollection();
    for (int i = 0; i < c.Count(); ++i)
      if (c.Objects(i)->ElementType == type)
        return c.Objects(i);
    return nullptr;
  }
  // Openings at 2.0 W/m2K and every element at its required U-value, the wall at WallU.
  static void MeetTheElementalRows(TDwelling &d, double WallU) {
    const TElement *wall = Element(d, id_ExposedWall);
    for (int i = 0; i < wall->GlassCollection->Count(); ++i)
      dynamic_cast<TGlassElementOld *>(wall->GlassCollection->Objects(i))->Uvalue = 2.0;
    // The required U-values are results, so a run has to fill them before they can be copied to
    // the roof and the floor. The caller must run again for the new U-values to count.
    Run(d);
    Element(d, id_PitchedRoofsInsuBetweenJoist)->SetUvalue(d.RequiredElementsV1[1]);
    Element(d, id_GroundFloor)->SetUvalue(d.RequiredElementsV1[4]);
    Element(d, id_ExposedWall)->SetUvalue(WallU);
  }

  // Declared before FScoped, which keeps its address: members are built in this order and
  // destroyed in reverse, so the recorder outlives its user.
  TRecordingPromptService FPrompts;
  TScopedPromptService FScoped{&FPrompts};
};

TEST_F(Sap2001Compliance, ElementalRowsCompareInHundredths) {
  // 0.354 counts as 35 hundredths and meets the required 0.35, while 0.356 counts as 36 and fails.
  // A comparison of the raw values would fail both.
  for (const auto &[wallU, fails] : {std::pair{0.354, false}, std::pair{0.356, true}}) {
    TDwelling d;
    MakeSmallDwelling(d);
    MeetTheElementalRows(d, wallU);
    Run(d);
    ASSERT_DOUBLE_EQ(d.RequiredElementsV1[2], 0.35);
    EXPECT_DOUBLE_EQ(d.AchievedElementsV1[2], wallU);
    EXPECT_EQ(d.ElFail, fails) << wallU;
    EXPECT_EQ(d.AchievedElementsV1[3], 0); // no exposed floor: row not tested
  }
}

TEST_F(Sap2001Compliance, OpeningsBeyondAQuarterOfTheFloorAreaFail) {
  TDwelling d;
  MakeSmallDwelling(d);
  // With the U-value rows met first, the opening area is the one row left to cause the failure.
  MeetTheElementalRows(d, 0.35);
  d.FloorArea[1] = 40;
  d.FloorArea[2] = 40;
  // The 3 m2 added here bring the openings to 21 m2, against a quarter of 40 + 40 = 80 m2, which
  // is 20.
  AddOpening(*Element(d, id_ExposedWall), id_DblAirLowEHard, id_Window, 2.0, 3, id_E);
  Run(d);
  EXPECT_DOUBLE_EQ(d.AchievedElementsV1[9], 21);
  EXPECT_DOUBLE_EQ(d.RequiredElementsV1[9], 20);
  EXPECT_TRUE(d.ElFail);
}

TEST_F(Sap2001Compliance, MetalFramesAndTheOrientationReduction) {
  TDwelling d;
  MakeSmallDwelling(d);
  const TElement *wall = Element(d, id_ExposedWall);
  // south 10 m2, north 6 m2 and a door: (10 - 6) x 0.04 / 16
  Run(d);
  EXPECT_NEAR(d.Reduction, 0.01, 1e-12);
  EXPECT_DOUBLE_EQ(d.RequiredElementsV1[8], 2.0);
  // The orientation reduction is added after the metal-frame factor. It is taken off both targets,
  // so that the 1.03 is checked on the part it multiplies.
  const double plain = d.TargetUValue - d.Reduction;
  for (int i = 0; i < wall->GlassCollection->Count(); ++i)
    dynamic_cast<TGlassElementOld *>(wall->GlassCollection->Objects(i))->Frame = id_MetalNoBreak;
  Run(d);
  EXPECT_DOUBLE_EQ(d.RequiredElementsV1[8], 2.2);
  EXPECT_NEAR(d.TargetUValue - d.Reduction, plain * 1.03, 1e-12);

  // more to the north than to the south: no negative reduction
  TDwelling north;
  MakeSmallDwelling(north);
  // North now has 16 m2 against 10 m2 to the south, so the formula would give a negative value and
  // the result is held at 0.
  AddOpening(*Element(north, id_ExposedWall), id_DblAir, id_Window, 2.0, 10, id_N);
  Run(north);
  EXPECT_EQ(north.Reduction, 0);
}

TEST_F(Sap2001Compliance, NorthernIrelandNeverPassesTheCarbonIndexMethod) {
  TDwelling d;
  MakeSmallDwelling(d);
  Run(d);
  // Kept before the country changes, as the second run overwrites the flag.
  const bool england = d.CIFail;
  d.Country = id_NortherIreland;
  Run(d);
  EXPECT_TRUE(d.CIFail);
  // The index is limited to 0..10 and fails only when it is more than 0.005 short: against 8.3, an
  // index of 8.296 passes and 8.29 fails.
  EXPECT_EQ(england, d.getRequiredCI() - std::clamp(d.ActualCarbonIndex, 0.0, 10.0) > 0.005);
}

TEST_F(Sap2001Compliance, BoilerTest) {
  struct Case {
    const char *name;
    SourceOfBoilerEffs source;
    const char *band;
    int condensing;
    bool boilerFail;
  } cases[] = {
      {"default condensing 85 %", id_SourceOfBoilerEffsDefault, "", 0, true},
      {"database band A", id_FromDatabaseSourceOfBoilerEffs, " a ", 2, false},
      {"database band c", id_FromDatabaseSourceOfBoilerEffs, "c", 2, true},
      {"database not condensing", id_FromDatabaseSourceOfBoilerEffs, "B", 0, true},
  };
  // Filled by the band A case and compared with in the later database cases, so band A has to stay
  // ahead of them in the list.
  bool otherFailOfBandA = false;
  for (const Case &c : cases) {
    TDwelling d;
    MakeSmallDwelling(d);
    d.SourceOfBoilerEff = c.source;
    // The band " a " shows that blanks and letter case do not matter.
    d.Boiler->Band = QString::fromLatin1(c.band);
    d.Boiler->Condensing = c.condensing;
    // Set for the default case too, where it must not count: that case is judged on 85 %, not on
    // 90 %.
    d.Boiler->Efficiency = 90;
    Run(d);
    EXPECT_EQ(d.BoilerFail, c.boilerFail) << c.name;
    if (c.source == id_SourceOfBoilerEffsDefault) {
      EXPECT_TRUE(d.OtherFail) << c.name; // 85 % is below 86 %
    } else if (std::strcmp(c.band, " a ") == 0) {
      otherFailOfBandA = d.OtherFail;
    } else {
      EXPECT_EQ(d.OtherFail, otherFailOfBandA) << c.name; // a database boiler leaves it
    }
  }
  TDwelling exempt;
  MakeSmallDwelling(exempt);
  exempt.CondensingBoilerExempt = true;
  Run(exempt);
  EXPECT_FALSE(exempt.BoilerFail);
}

TEST_F(Sap2001Compliance, HeatingAndWaterChecks) {
  struct Case {
    const char *name;
    void (*change)(TDwelling &);
  } cases[] = {
      {"draught-stripping below 100 %", [](TDwelling &d) { d.VentValues[6] = 90; }},
      {"no cylinder thermostat", [](TDwelling &d) { d.zCylinderStat = false; }},
      {"foam thinner than 35 mm", [](TDwelling &d) { d.InsulationThickness = 30; }},
      {"wall above 0.7", [](TDwelling &d) { Element(d, id_ExposedWall)->SetUvalue(0.71); }},
      {"roof above 0.35",
       [](TDwelling &d) { Element(d, id_PitchedRoofsInsuBetweenJoist)->SetUvalue(0.36); }},
  };
  for (const Case &c : cases) {
    TDwelling d;
    MakeSmallDwelling(d);
    // The exemption and the 50 mm of foam give a dwelling without other failures. Each change is
    // then the only possible cause of the flag.
    d.CondensingBoilerExempt = true;
    d.InsulationThickness = 50;
    Run(d);
    ASSERT_FALSE(d.OtherFail) << c.name;
    c.change(d);
    Run(d);
    EXPECT_TRUE(d.OtherFail) << c.name;
  }
}

TEST_F(Sap2001Compliance, SouthernIrelandValues) {
  EXPECT_DOUBLE_EQ(Sap2001IrishMeanTemperature(2, 3), 18.97);
  // Controls 0 and 4 and system 5 have no value in the table; the answer is -1, not an error.
  for (const auto &[controls, system] : {std::pair{0, 1}, std::pair{4, 1}, std::pair{1, 5}})
    EXPECT_EQ(Sap2001IrishMeanTemperature(controls, system), -1);

  // A ground floor of 300 m2 still has a value, 290, while 301 m2 is beyond the range and gives
  // -1.
  for (const auto &[ground, lighting] : {std::pair{120.0, 185.0}, std::pair{301.0, -1.0},
                                         std::pair{40.0, 110.0}, std::pair{300.0, 290.0}}) {
    TDwelling d;
    MakeBox(d, 100);
    AddElement(d, id_GroundFloor, 0.25, ground);
    Run(d);
    EXPECT_EQ(d.SI_Box81, lighting) << ground;
  }

  // 300 m2 exposed over 250 m3 allows 101.4 kWh/m2
  TDwelling d;
  MakeBox(d, 100);
  AddElement(d, id_ExposedWall, 0.3, 300);
  d.Country = id_SoutherIreland;
  d.SI_HeatingControls = 2;
  d.SI_HeatingSystem = 3;
  Run(d);
  EXPECT_NEAR(d.SI_Box87, 101.4, 1e-12);
  EXPECT_NEAR(d.getRequiredCI(), 101.4, 1e-12);
  EXPECT_DOUBLE_EQ(d.SI_Box77, 18.97);
  EXPECT_DOUBLE_EQ(d.ActualCarbonIndex, d.SI_Box85);
  // The target follows volume over exposed area: 0.24 + 0.19 x 250 / 300 = 0.3983.
  EXPECT_NEAR(d.TargetUValue, 0.24 + 0.19 * 250 / 300, 1e-12);
  EXPECT_TRUE(d.ExpWallToHigh == false);
  Element(d, id_ExposedWall)->SetUvalue(0.38); // above the Irish 0.37
  Run(d);
  EXPECT_TRUE(d.ExpWallToHigh);
}

TEST_F(Sap2001Compliance, AnEnglishDwellingComputesTheIrishValuesAndUsesNone) {
  TDwelling a, b;
  MakeSmallDwelling(a);
  MakeSmallDwelling(b);
  // From here the two dwellings differ in Irish inputs only.
  b.SI_HeatingControls = 3;
  b.SI_HeatingSystem = 4;
  b.SI_NumberOfFans = 5;
  b.SI_NumberOfLargePermanentVents = 2;
  Run(a);
  Run(b);
  // Shows that the Irish inputs did reach the Irish results; otherwise the equalities below would
  // prove nothing.
  EXPECT_NE(a.SI_Box77, b.SI_Box77);
  EXPECT_NE(a.SI_Box49, b.SI_Box49);
  EXPECT_GT(b.SI_Box87, 75);
  for (int n = 7; n <= 145; ++n)
    EXPECT_EQ(a.Box[n], b.Box[n]) << n;
  EXPECT_EQ(a.ActualSAP, b.ActualSAP);
  EXPECT_EQ(a.ActualCarbonIndex, b.ActualCarbonIndex);
  EXPECT_EQ(a.TargetUValue, b.TargetUValue);
  EXPECT_EQ(a.OtherFail, b.OtherFail);
}

} // namespace
