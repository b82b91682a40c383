// Heating-system and control lookups of the older engines and the adjustments they derive.

#include "OlderHeatingLookups.h"
#include "uBuilding.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

// Code goes into both SystemCode and XMLSystemCode, so a test can tell which row a lookup returned
// by reading XMLSystemCode. The HETAS and LPG efficiencies are not set here; tests that need them
// assign them to the row afterwards.
HeatingSystemRecord System(int Group, int Sub, int Code, const char *Name, FuelGroups Fuel,
                           double Eff) {
  HeatingSystemRecord r;
  r.GroupCode = Group;
  r.SubGroupCode = Sub;
  r.SystemCode = Code;
  r.XMLSystemCode = Code;
  r.zSystemName = QString::fromUtf8(Name);
  r.FuelGroup = Fuel;
  r.SpaceEfficiency = Eff;
  return r;
}

// Small and Medium default to false, so a row that doesn't mention them passes neither checklist
// column. Code fills only XMLSystemCode, and ControlCode is left as the record has it.
HeatingControlsRecord Controls(int Group, int Order, const char *Name, double TempAdj, int Code,
                               bool Small = false, bool Medium = false) {
  HeatingControlsRecord r;
  r.GroupCode = Group;
  r.OrderCode = Order;
  r.ControlsName = QString::fromUtf8(Name);
  r.TempAdj = TempAdj;
  r.XMLSystemCode = Code;
  r.ChecklistControlsSmallPass = Small;
  r.ChecklistControlsMediumPass = Medium;
  return r;
}

const char *kGasSub = "Gas boilers (including LPG) 1998 or later";

} // namespace

// The lookup tables live outside the fixture, while FIn and FOut are created afresh for each test.
// SetUp writes the rows and a complete set of inputs, so a test changes only the inputs it is
// about. Tests that need further rows use slots 5 and 6 of the 2005 system table.
class OlderHeatingLookupsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The blanks around this name are deliberate: the inputs give it without them, so each lookup
    // of this row also depends on trimming.
    HeatingSystems2005Table[0] =
        System(1, 1, 102, "  Condensing with automatic ignition ", id_Gas, 84);
    HeatingSystems2005Table[1] = System(1, 8, 204, "Air-to-water heat pump", id_Electric, 250);
    HeatingSystems2005Table[2] = System(6, 1, 301, "Community boilers", id_UndefinedFuelGroup, 75);
    HeatingSystemsTable[0] = System(1, 1, 1, "Condensing boiler", id_Gas, 85);
    HeatingSystems2005Table[3] = System(4, 2, 633, "Closed room heater", id_Solid, 60);
    // The HETAS figure, like the LPG figure below, differs from the row's ordinary efficiency, so
    // the result shows which one was chosen.
    HeatingSystems2005Table[3].HETASSpaceEfficiency = 65;
    HeatingSystems2005Table[4] = System(4, 1, 609, "Gas fire", id_Gas, 58);
    HeatingSystems2005Table[4].LPGSpaceEfficiency = 60;
    HeatingControls2005Table[0] = Controls(1, 1, "No time or thermostatic control", 0.6, 2101);
    HeatingControls2005Table[1] =
        Controls(1, 6, "Programmer + roomstat + TRVs", 0, 2106, true, false);
    // Group 8 holds the heat pump controls, although the heat pump system itself is in group 1.
    HeatingControls2005Table[2] = Controls(8, 1, "Programmer", 0.6, 2202);
    HeatingControls2005Table[3] = Controls(6, 5, "Charging system linked to use", 0.3, 2305);
    HeatingControlsTable[0] = Controls(1, 1, "No time or thermostatic control", 0.6, 0);
    HeatingControlsTable[1] = Controls(1, 6, "Programmer + roomstat + TRVs", 0, 0);
    // The starting point is a condensing gas boiler with radiators, a compensator, a boiler-fed
    // cylinder and an interlock, which gives +2 for both space and water.
    FIn.Group = 1;
    FIn.SubGroupName = kGasSub;
    FIn.SystemName = "Condensing with automatic ignition";
    FIn.ControlsName = "Programmer + roomstat + TRVs";
    FIn.HeatEmitter = id_WetEmmitterRadsz;
    FIn.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
    FIn.HotWaterSource = id_HotWaterTank;
    FIn.TankHeater = id_BoilerFeedz;
    FIn.Compensator = true;
    FIn.CylinderThermostat = true;
    FIn.BoilerInterlock = true;
  }
  // Without this the rows would stay in the tables for the next test. Filling whole tables also
  // removes the rows that single tests add.
  void TearDown() override {
    HeatingSystemsTable.fill({});
    HeatingSystems2005Table.fill({});
    HeatingControlsTable.fill({});
    HeatingControls2005Table.fill({});
  }

  TOlderHeatingSystemInputs FIn;
  TOlderHeatingSystemResult FOut;
  // A family member that is not the program's selected dwelling: the routines read only it.
  TSAP_V98_Dwelling FDwelling{TargetTER_V98_SAPTypes};
};

TEST_F(OlderHeatingLookupsTest, GroupZeroIsNoSystem) {
  FIn.Group = 0;
  // A left-over value: the call has to set the adjustment back to 0, not merely leave it alone.
  FOut.SpaceEffAdj = 9;
  ASSERT_TRUE(GetHeatingSystemRecordV98(FDwelling, FIn, FOut));
  EXPECT_EQ(FOut.Record.GroupCode, 0);
  EXPECT_EQ(FOut.SpaceEffAdj, 0);
  EXPECT_EQ(FOut.WaterEffAdj, 0);
  EXPECT_EQ(FOut.SpaceEffPercent, 100);
  HeatingControlsRecord c;
  // No row is named "anything", so group 0 succeeds without a match.
  EXPECT_TRUE(GetHeatingControlsRecord(c, 0, "anything", "", "", true, 980));
}

TEST_F(OlderHeatingLookupsTest, SystemLookupTrimsNamesAndNeedsTheSubGroupOfItsGroup) {
  HeatingSystemRecord r;
  EXPECT_TRUE(GetHeatingSystemRecord(r, 1, kGasSub, "Condensing with automatic ignition", 990));
  EXPECT_EQ(r.XMLSystemCode, 102);
  // The names are those that just succeeded, but the sub-group belongs to group 1 and not to group
  // 4, so the lookup fails.
  EXPECT_FALSE(GetHeatingSystemRecord(r, 4, kGasSub, "Condensing with automatic ignition", 990));
  EXPECT_FALSE(GetHeatingSystemRecord(r, 1, kGasSub, "Condensing with automatic ignition", 992));
  // The first lookup left group 1 in r. A failed one must take it back to 0, or a caller would go
  // on with the earlier row.
  EXPECT_EQ(r.GroupCode, 0);
}

// The compensator is on in all three cases. Underfloor heating raises the space figure to 3 in
// place of the 2, not on top of it, and a combi holds it at 2. Water follows the space figure for
// the boiler-fed cylinder and the combi, but gets 0 when it is heated at the point of use.
TEST_F(OlderHeatingLookupsTest, CondensingBoilerAdjustmentsByEmitterAndWaterSource) {
  struct TCase {
    const char *What;
    WetHeatingEmitters Emitter;
    HotWaterSources Source;
    double Space, Water;
  } cases[] = {
      {"compensator, radiators, boiler-fed cylinder", id_WetEmmitterRadsz, id_HotWaterTank, 2, 2},
      {"underfloor with a combi keeps the compensator's 2", id_WetUnderScreed,
       id_HotWaterCombiBoiler, 2, 2},
      {"underfloor with an instantaneous source", id_WetUnderScreed, id_HotWaterInstantAtPointOfUse,
       3, 0},
  };
  // FOut is reused without being reset, so the last case, where water falls from 2 to 0, also
  // shows that nothing carries over between calls.
  for (const TCase &c : cases) {
    FIn.HeatEmitter = c.Emitter;
    FIn.HotWaterSource = c.Source;
    ASSERT_TRUE(GetHeatingSystemRecordV98(FDwelling, FIn, FOut)) << c.What;
    EXPECT_EQ(FOut.SpaceEffAdj, c.Space) << c.What;
    EXPECT_EQ(FOut.WaterEffAdj, c.Water) << c.What;
  }
}

TEST_F(OlderHeatingLookupsTest, MissingThermostatSubtractsOnceButTheOlderRuleAssigns) {
  FIn.ControlsName = "No time or thermostatic control";
  FIn.BoilerInterlock = false;
  ASSERT_TRUE(GetHeatingSystemRecordV98(FDwelling, FIn, FOut));
  // The compensator's 2 less 5 gives -3. The controls lack a thermostat and the interlock is
  // missing as well, yet the 5 is taken off only once.
  EXPECT_EQ(FOut.SpaceEffAdj, 2 - 5);
  EXPECT_NEAR(FOut.TempAdj, 0.6, 1e-12);

  TDwelling older;
  older.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
  // The TDwelling routine needs a name from HeatingSystemsTable; the condensing row used so far
  // exists only in the 2005 table.
  FIn.SystemName = "Condensing boiler";
  ASSERT_TRUE(GetHeatingSystemRecordTDwelling(older, FIn, FOut));
  // The compensator is still on, but here -5 replaces its 2 instead of being added to it, so the
  // result is -5 and not -3.
  EXPECT_EQ(FOut.SpaceEffAdj, -5);
  EXPECT_EQ(FOut.WaterEffAdj, -5);
}

// The system is found in group 1, but its controls are looked up in group 8, where "Programmer"
// has 0.6; half of that is the expected 0.3. The efficiency percentages depend on the emitter, the
// compensator and the immersion heater.
TEST_F(OlderHeatingLookupsTest, HeatPumpControlsComeFromGroupEightWithTheirAdjustmentHalved) {
  FIn.SubGroupName = "Heat pumps";
  FIn.SystemName = "Air-to-water heat pump";
  FIn.ControlsName = "Programmer";
  FIn.Compensator = false;
  ASSERT_TRUE(GetHeatingSystemRecordV98(FDwelling, FIn, FOut));
  EXPECT_NEAR(FOut.TempAdj, 0.3, 1e-12);
  EXPECT_EQ(FOut.SpaceEffPercent, 70); // radiators, no compensator
  EXPECT_EQ(FOut.WaterEffPercent, 70);
  FIn.Compensator = true;
  FIn.HeatPumpSupplementedByImmersion = true;
  ASSERT_TRUE(GetHeatingSystemRecordV98(FDwelling, FIn, FOut));
  // With radiators the compensator lifts space heating from 70 to 75, while the supplementary
  // immersion heater puts water at 100.
  EXPECT_EQ(FOut.SpaceEffPercent, 75);
  EXPECT_EQ(FOut.WaterEffPercent, 100);
  // Without the newer tables a heat pump has no controls of its own.
  HeatingControlsRecord c;
  // Neither controls table has a plain "Programmer" in group 1, so success here does not come from
  // a matching row.
  EXPECT_TRUE(GetHeatingControlsRecord(c, 1, "Programmer", "Heat pumps", "", false, 980));
  EXPECT_EQ(c.ControlCode, 1);
}

TEST_F(OlderHeatingLookupsTest, ChecklistColumnFollowsTheLivingAreaShareOfASingleStorey) {
  // This refers to the dwelling's own data, so the later change of LivingArea is seen by the next
  // call. The controls row in use passes the small column and fails the medium one, which makes
  // ChecklistFail show the column chosen: 45 / 60 = 0.75 takes the small one, 40 / 60 = 0.67 the
  // medium one.
  TSAP_Data &data = *FDwelling.GetSAP_Data();
  data.NumberOfStoreys = 1;
  data.SetTotalFloorArea(60);
  data.LivingArea = 45; // 0.75: the small-dwelling column, which passes
  ASSERT_TRUE(GetHeatingSystemRecordV98(FDwelling, FIn, FOut));
  EXPECT_FALSE(FOut.ChecklistFail);
  data.LivingArea = 40; // the medium column, which fails
  ASSERT_TRUE(GetHeatingSystemRecordV98(FDwelling, FIn, FOut));
  EXPECT_TRUE(FOut.ChecklistFail);
}

TEST_F(OlderHeatingLookupsTest, CommunityControlsOfOtherOrderCodesGiveTheirTemperatureAdjustment) {
  FIn.Group = 6;
  FIn.SubGroupName = "All";
  FIn.SystemName = "Community boilers";
  FIn.ControlsName = "Charging system linked to use";
  ASSERT_TRUE(GetHeatingSystemRecordV98(FDwelling, FIn, FOut));
  // The 0.3 is the TempAdj of the controls row with order code 5, and it comes out in the space
  // efficiency adjustment.
  EXPECT_NEAR(FOut.SpaceEffAdj, 0.3, 1e-12); // kept as the engines take it
}

// The HETAS figure needs the approval flag. The LPG figure needs an LPG fuel and a secondary
// heater together; with only one of them the gas fire keeps 58. The chosen figure replaces
// SpaceEfficiency in the returned record.
TEST_F(OlderHeatingLookupsTest, HetasAndLpgRoomHeatersTakeTheirOwnEfficiency) {
  struct TCase {
    const char *SubGroup, *System, *Fuel;
    bool Hetas, Secondary;
    double Efficiency;
  } cases[] = {
      {"Solid fuel", "Closed room heater", "Wood logs", false, false, 60},
      {"Solid fuel", "Closed room heater", "Wood logs", true, false, 65},
      {"Gas", "Gas fire", "Bulk LPG", false, true, 60},
      {"Gas", "Gas fire", "Bottled LPG", false, true, 60},
      {"Gas", "Gas fire", "Bulk LPG", false, false, 58}, // a main system keeps the gas figure
      {"Gas", "Gas fire", "Gas (mains)", false, true, 58},
  };
  FIn.Group = 4;
  // The order matters: the gas fire returns 58 after two lookups that gave 60, so the replacement
  // must not be written back into the table row.
  for (const TCase &c : cases) {
    FIn.SubGroupName = c.SubGroup;
    FIn.SystemName = c.System;
    FIn.FuelName = c.Fuel;
    FIn.HETASApprovedRoomHeater = c.Hetas;
    FIn.Secondary = c.Secondary;
    ASSERT_TRUE(GetHeatingSystemRecordV98(FDwelling, FIn, FOut)) << c.System;
    EXPECT_EQ(FOut.Record.SpaceEfficiency, c.Efficiency) << c.System << " " << c.Fuel;
  }
}

TEST_F(OlderHeatingLookupsTest, RowsWithoutAHetasOrLpgFigureKeepTheirOwnEfficiency) {
  // Solid-fuel boiler 151 as installed (data/heating2005.txt): 60 %, its HETAS field empty
  // because no source gives one; a solid-fuel room heater row has no LPG field at all.
  HeatingSystemRecord boiler =
      System(1, 6, 151, "Manual feed boiler in heated space (mineral or wood)", id_Solid, 60);
  // The flags mark both figures as absent, so the approved boiler keeps its 60 instead of taking
  // an unstated number.
  boiler.MissingFields = hsfHETASSpaceEfficiency | hsfLPGSpaceEfficiency;
  HeatingSystems2005Table[5] = boiler;
  // Only the LPG figure is marked absent; the 65 from SetUp stays. A secondary heater on bulk LPG
  // would otherwise qualify for the LPG figure, and here it ends with the HETAS one.
  HeatingSystems2005Table[3].MissingFields = hsfLPGSpaceEfficiency;
  const struct {
    int Group;
    const char *SubGroup, *System, *Fuel;
    bool Secondary;
    double Efficiency;
  } cases[] = {
      {1, "Solid fuel boilers", "Manual feed boiler in heated space (mineral or wood)",
       "House coal", false, 60},
      {4, "Solid fuel", "Closed room heater", "Bulk LPG", true, 65}, // its HETAS figure
  };
  FIn.HETASApprovedRoomHeater = true;
  for (const auto &c : cases) {
    FIn.Group = c.Group;
    FIn.SubGroupName = c.SubGroup;
    FIn.SystemName = c.System;
    FIn.FuelName = c.Fuel;
    FIn.Secondary = c.Secondary;
    ASSERT_TRUE(GetHeatingSystemRecordV98(FDwelling, FIn, FOut)) << c.System;
    EXPECT_EQ(FOut.Record.SpaceEfficiency, c.Efficiency) << c.System;
  }
}

TEST_F(OlderHeatingLookupsTest, CondensingBoilersAreKnownByTheirCodeToo) {
  // Codes and names as published (shared/data/sap2009/table_4b_boiler_seasonal_efficiency.csv,
  // condensing TRUE for 106, 121, 123): a gas condensing boiler with a compensator gains 2.
  const struct {
    int Sub, Code;
    const char *SubGroup, *Name;
    double Space;
  } cases[] = {
      {1, 106, kGasSub, "Regular condensing with permanent pilot light", 2},
      {4, 121, "Combined primary storage units (CPSU)", "With automatic ignition (condensing)", 2},
      {4, 123, "Combined primary storage units (CPSU)", "With permanent pilot (condensing)", 2},
      {1, 105, kGasSub, "Regular non-condensing with permanent pilot light", 0},
      {4, 120, "Combined primary storage units (CPSU)", "With automatic ignition (non-condensing)",
       0},
  };
  for (const auto &c : cases) {
    // Slot 5 is overwritten on each pass, so just one of these boilers is in the table at a time.
    // The names of 105 and 120 contain "condensing" too, inside "non-condensing", and must still
    // give 0.
    HeatingSystems2005Table[5] = System(1, c.Sub, c.Code, c.Name, id_Gas, 80);
    FIn.SubGroupName = c.SubGroup;
    FIn.SystemName = c.Name;
    ASSERT_TRUE(GetHeatingSystemRecordV98(FDwelling, FIn, FOut)) << c.Code;
    EXPECT_EQ(FOut.SpaceEffAdj, c.Space) << c.Code;
  }
}

TEST_F(OlderHeatingLookupsTest, NoInterlockCostsEveryGasOrOilBoilerFivePoints) {
  // Table 4c(2) (shared/data/sap2012/table_4c_efficiency_adjustments.csv), condensing or not.
  HeatingSystems2005Table[5] =
      System(1, 1, 105, "Regular non-condensing with permanent pilot light", id_Gas, 70);
  HeatingSystems2005Table[6] = System(1, 5, 124, "Standard oil boiler pre-1985", id_Oil, 66);
  // The controls still include a room thermostat, so the loss of 5 comes from the interlock flag
  // alone. With the compensator off, nothing else enters the sum.
  FIn.BoilerInterlock = false;
  FIn.Compensator = false;
  for (const auto &[sub, name] :
       {std::pair{kGasSub, "Regular non-condensing with permanent pilot light"},
        std::pair{"Oil boilers", "Standard oil boiler pre-1985"}}) {
    FIn.SubGroupName = sub;
    FIn.SystemName = name;
    ASSERT_TRUE(GetHeatingSystemRecordV98(FDwelling, FIn, FOut)) << name;
    EXPECT_EQ(FOut.SpaceEffAdj, -5) << name;
    EXPECT_EQ(FOut.WaterEffAdj, -5) << name; // a boiler-fed cylinder follows the space heating
  }
}

// Clearing is partial: the group code and main figures go to 0, while the name, the LPG and 2009
// winter efficiencies, the controls' XML code and the checklist flags survive. A cleared record is
// therefore to be recognised by GroupCode 0, not by comparing it with a new one.
TEST_F(OlderHeatingLookupsTest, ClearingKeepsTheStatedFields) {
  HeatingSystemRecord s = System(1, 1, 102, "Name", id_Gas, 84);
  s.LPGSpaceEfficiency = 60;
  s.Efficiency2009Winter = 84;
  ClearHeatingSystemRecord(s);
  EXPECT_EQ(s.GroupCode, 0);
  EXPECT_EQ(s.SpaceEfficiency, 0);
  EXPECT_EQ(s.zSystemName, "Name");
  EXPECT_EQ(s.LPGSpaceEfficiency, 60);
  EXPECT_EQ(s.Efficiency2009Winter, 84);
  HeatingControlsRecord c = Controls(1, 6, "Name", 0.3, 2106, true);
  ClearHeatingControlsRecord(c);
  EXPECT_EQ(c.GroupCode, 0);
  EXPECT_EQ(c.TempAdj, 0);
  EXPECT_EQ(c.XMLSystemCode, 2106);
  EXPECT_TRUE(c.ChecklistControlsSmallPass);
}
