/*
 * Checks the calculations and name-based decisions of the older SAP data records. Most tests fill
 * a few fields of a fresh record and compare the answer with a table of expected values. What kind
 * of heating system a record has is worked out from its heating group, type name and sub-group
 * name, so tests change those names in place and expect the answers to follow. The XML codes for
 * heating groups and boiler types rest on the same names.
 */
#include "SAP_Data.h"

#include <gtest/gtest.h>

namespace {

// The order is: a user's own value, then an entered y-value, then the robust-details setting. For
// 200 the results are 12.5 taken as it stands, 200 x 0.05 = 10, 200 x 0.08 = 16 with robust
// details, and 200 x 0.15 = 30 otherwise.
TEST(NonRepeatingThermalBridges, ByTheFirstRuleThatApplies) {
  const struct {
    bool userHtb;
    double userValue;
    bool yValueEntered;
    double yValue;
    AllDetailsAreRobustType robust;
    double expected;
  } rows[] = {
      {false, 0, false, 0.08, id_AllDetailsAreRobustUndefined, 30},
      {false, 0, false, 0.08, id_AllDetailsAreRobust, 16},
      {false, 0, false, 0.08, id_AllDetailsAreNOTRobust, 30},
      {false, 0, true, 0.05, id_AllDetailsAreRobust, 10},
      {true, 12.5, true, 0.05, id_AllDetailsAreRobust, 12.5},
  };
  for (const auto &r : rows) {
    TSAP_Data d;
    d.UserSpecifiedHtb = r.userHtb;
    d.UserSpecifiedHtbValue = r.userValue;
    d.EnterThermalBridgingYvalue = r.yValueEntered;
    d.ThermalBridgingYvalue = r.yValue;
    d.AllDetailsAreRobust = r.robust;
    EXPECT_DOUBLE_EQ(d.getEffectOfNonReopeatingThermalBridges(200), r.expected);
    // The second method must agree with the first in every row.
    EXPECT_DOUBLE_EQ(d.getEffectOfNonReopeatingThermalBridges1(200), r.expected);
  }
}

TEST(TotalFloorArea, SumsTheSevenStoreysAndTheExtraArea) {
  TSAP_Data d;
  d.zFloorAreaV98[2] = 50;
  d.zFloorAreaV98[5] = 40;
  d.UpdateTotalFloorArea(0);
  EXPECT_DOUBLE_EQ(d.TotalFloorArea(), 90);
  d.zFloorAreaV98[1] = 5;
  d.zFloorAreaV98[7] = 1;
  // The total is built afresh, not added to the earlier 90: 5 + 50 + 40 + 1 + 4 = 100.
  d.UpdateTotalFloorArea(4);
  EXPECT_DOUBLE_EQ(d.TotalFloorArea(), 100);
  // Storeys are numbered 1 to 7, and an index outside that range throws on either side.
  EXPECT_THROW(d.zFloorAreaV98[0], std::out_of_range);
  EXPECT_THROW(d.zFloorAreaV98[8], std::out_of_range);
  EXPECT_NO_THROW(d.Box[7]);
  EXPECT_NO_THROW(d.Box[409]);
  // 409 is the last index Box accepts.
  EXPECT_THROW(d.Box[410], std::out_of_range);
}

TEST(CrossVentilation, BuildingForms) {
  TSAP_Data d;
  // Only forms 0 and 2 allow cross ventilation; -1 and 3, on either side of the others, count as
  // not possible.
  for (int form : {-1, 0, 1, 2, 3}) {
    d.OverheatingBuildingForm = form;
    EXPECT_EQ(d.getCrossVentilationPossible(), form == 0 || form == 2) << form;
  }
}

TEST(OverallCompliance, FailuresInFixedOrder) {
  TSAP_V9x_Data v;
  EXPECT_EQ(v.getOverallCompliance(), "");
  v.OtherFail = true;
  v.OtherFailStr = "x";
  v.ChecklistLELFail = true;
  // Each failure ends with a bar, and the free text follows "Other fail - ".
  EXPECT_EQ(v.getOverallCompliance(), "Other fail - x|LEL fail|");
  // Set after the LEL flag yet printed before it: the order comes from the method, not from the
  // order of setting.
  v.ChecklistFEEFail = true;
  v.ChecklistMechVentFail = true;
  // This flag produces the "TER/DER fail" entry.
  v.ChecklistCIFail = true;
  v.ChecklistSingleBurinerRangeCookerFail = true;
  EXPECT_EQ(v.getOverallCompliance(),
            "Other fail - x|TER/DER fail|Range Cooker must be Twin Burner|"
            "Mechanical Ventilation SFP too high|FEE fail|LEL fail|");
}

// The declared flag matters only while the source is undefined, turning 3 into 2. With the default
// source it changes nothing and the result stays 3.
TEST(SourceOfBoilerEffsToXML, Mapping) {
  const struct {
    SourceOfBoilerEffs source;
    bool declared;
    int expected;
  } rows[] = {
      {id_FromDatabaseSourceOfBoilerEffs, false, 1}, {id_SourceOfBoilerEffsSEDBUK, false, 2},
      {id_UndefinedSourceOfBoilerEffs, false, 3},    {id_UndefinedSourceOfBoilerEffs, true, 2},
      {id_SourceOfBoilerEffsDefault, true, 3},       {id_NotNeededSourceOfBoilerEffs, false, 3},
  };
  for (const auto &r : rows) {
    TSAP_V9x_Data v;
    v.SourceOfBoilerEff = r.source;
    v.PrimaryRoomHeatingUseManuSEDBUK = r.declared;
    EXPECT_EQ(v.SourceOfBoilerEffsToXML(), r.expected) << int(r.source);
  }
}

// The tests keep what they read from the names: one record whose names change between the
// questions, by assignment, by editing in place and by copying, answers for its present names.
TEST(HeatingSystemKinds, AnswersFollowTheNamesAsTheyChange) {
  TSAP_V9x_Data v;
  // The group has to be one that can hold a heat pump, or the name would not be considered at all.
  v.PrimeHeatingGroup = id_Wet;
  v.SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  EXPECT_FALSE(v.isHeatPump());
  v.SetPrimeTypeName(QStringLiteral("Air source heat pump"));
  EXPECT_TRUE(v.isHeatPump());
  EXPECT_TRUE(v.isHeatPumpFromDatabase());
  EXPECT_TRUE(v.isMicroCHPOrHeatPumpFromDatabase());
  // This getter's result is edited as a separate copy, so the record changes only once the setter
  // is called.
  QString name = v.PrimeTypeName();
  name.replace(QStringLiteral("heat pump"), QStringLiteral("boiler"));
  v.SetPrimeTypeName(name);
  EXPECT_FALSE(v.isHeatPump());
  // the sub-group name edited in place, its characters shared with a copy made before
  v.PrimeSubGroupName = QStringLiteral("Micro-CHP");
  const QString before = v.PrimeSubGroupName;
  EXPECT_TRUE(v.isMicroCHP());
  // Writing through the index detaches the shared QString: the record now reads "Nicro-CHP" while
  // the copy keeps "Micro-CHP".
  v.PrimeSubGroupName[0] = QLatin1Char('N');
  EXPECT_FALSE(v.isMicroCHP());
  v.PrimeSubGroupName = before;
  EXPECT_TRUE(v.isMicroCHP());
  v.PrimeSubGroupName.append(QStringLiteral(" heat pump"));
  // Micro-CHP must be the whole sub-group name, but "heat pump" may stand anywhere in it, so one
  // append flips both answers.
  EXPECT_FALSE(v.isMicroCHP());
  EXPECT_TRUE(v.isHeatPump());
  // a copy answers for its own names once they differ
  TSAP_V9x_Data copy = v;
  copy.PrimeSubGroupName = QStringLiteral("Gas boilers");
  EXPECT_FALSE(copy.isHeatPump());
  EXPECT_TRUE(v.isHeatPump());
  // The names are untouched here; changing the group alone is enough to end the match.
  v.PrimeHeatingGroup = id_Room;
  EXPECT_FALSE(v.isHeatPump());
}

// "Heat pump" in either name counts, whatever the case, but only for wet and warm-air groups. That
// moves the XML code from 2 to 4 for wet and from 9 to 5 for warm air, while a room heater stays
// 10. Micro-CHP is an exact match after upper-casing, so a trailing space breaks it and leaves 2,
// yet a dotless i passes because its capital is a plain I.
TEST(HeatingSystemKinds, NamesAndGroups) {
  const struct {
    HeatingSystemGroups group;
    const char *typeName;
    const char *subGroup;
    bool heatPump;
    bool microChp;
    bool cpsu;
    bool range;
    int groupXml;
  } rows[] = {
      {id_Wet, "Air source heat pump", "", true, false, false, false, 4},
      {id_WarmAir, "", "heat pumps", true, false, false, false, 5},
      {id_Room, "Heat pump", "", false, false, false, false, 10},
      {id_Wet, "", "Micro-CHP", false, true, false, false, 3},
      {id_Wet, "", "Gas CPSU", false, false, true, false, 2},
      {id_Wet, "", "Range cooker boilers", false, false, false, true, 2},
      {id_WarmAir, "", "Gas warm air", false, false, false, false, 9},
      // names that are not ASCII are upper-cased in full, as before
      {id_Wet, "Pompe \u00e0 chaleur, heat pump", "", true, false, false, false, 4},
      {id_Wet, "", "m\u0131cro-chp", false, true, false, false, 3},
      {id_Wet, "", "micro-chp ", false, false, false, false, 2},
      {id_Wet, "", "cpsu", false, false, true, false, 2},
  };
  for (const auto &r : rows) {
    TSAP_V9x_Data v;
    v.PrimeHeatingGroup = r.group;
    v.SetPrimeTypeName(r.typeName);
    v.PrimeSubGroupName = r.subGroup;
    EXPECT_EQ(v.isHeatPump(), r.heatPump) << r.typeName << r.subGroup;
    EXPECT_EQ(v.isMicroCHP(), r.microChp) << r.subGroup;
    EXPECT_EQ(v.isCPSUBoiler(), r.cpsu) << r.subGroup;
    EXPECT_EQ(v.isRangeCookerBoiler(), r.range) << r.subGroup;
    EXPECT_EQ(v.HeatingSystemGroupToXML(r.group), r.groupXml) << r.subGroup;
  }
  // A fresh record with no names, so these codes depend on the group argument alone.
  TSAP_V9x_Data v;
  EXPECT_EQ(v.HeatingSystemGroupToXML(id_Storage), 7);
  EXPECT_EQ(v.HeatingSystemGroupToXML(id_zOtherHeatingSystemGroup), 11);
  EXPECT_EQ(v.HeatingSystemGroupToXML(id_zCommunityHeatingscheme), 6);
  EXPECT_EQ(v.HeatingSystemGroupToXML(id_ElectricUnderfloorHeating), 8);
  EXPECT_EQ(v.HeatingSystemGroupToXML(id_UndefinedHeatingSystemGroup), 1);
  // the main fuel is found by its fuel-table name: "mains gas" is no name of the table
  v.PrimeHeatingGroup = id_Wet;
  v.SetPrimeFuelName("mains gas");
  EXPECT_FALSE(v.isGasOrOilerBoiler());
  const struct {
    const char *fuel;
    bool gasOrOil;
  } fuels[] = {{"Gas (mains)", true},
               {"Heating oil", true},
               {"Bulk LPG", true},
               {"Standard tariff", false},
               {"Wood logs", false}};
  // The same record is reused, so every answer must follow the new fuel name and not the previous
  // one.
  for (const auto &f : fuels) {
    v.SetPrimeFuelName(f.fuel);
    EXPECT_EQ(v.isGasOrOilerBoiler(), f.gasOrOil) << f.fuel;
  }
}

TEST(BoilerTypesToXML, ByNames) {
  TSAP_V9x_Data v;
  EXPECT_EQ(v.GasOrOilBoilerTypeToXML(), 1);
  v.HotWaterSource = id_HotWaterCombiBoiler;
  EXPECT_EQ(v.GasOrOilBoilerTypeToXML(), 2);
  // The hot water source is still the combi boiler, so this shows that a CPSU sub-group takes
  // precedence: 3, not 2.
  v.PrimeSubGroupName = "Gas CPSU";
  EXPECT_EQ(v.GasOrOilBoilerTypeToXML(), 3);
  v.PrimeSubGroupName = "Range cooker";
  // Moves hot water off the combi boiler, leaving the range cooker name to decide the result.
  v.HotWaterSource = id_HotWaterTank;
  EXPECT_EQ(v.GasOrOilBoilerTypeToXML(), 4);
  EXPECT_EQ(v.SolidFuelBoilerTypeToXML(), 1);
  // The solid-fuel type is taken from the type name: 1 when neither phrase is present, 2 for an
  // open fire with back boiler and 3 for a closed roomheater with boiler.
  v.SetPrimeTypeName("Open fire with back boiler");
  EXPECT_EQ(v.SolidFuelBoilerTypeToXML(), 2);
  v.SetPrimeTypeName("Closed roomheater with boiler");
  EXPECT_EQ(v.SolidFuelBoilerTypeToXML(), 3);
  v.SecondHeatingGroup = id_Room;
  // With a room heater as secondary heating, the code passed in decides: 691 counts as fixed, 693
  // does not.
  EXPECT_TRUE(v.SecondaryHeatingIsFixed(691));
  EXPECT_FALSE(v.SecondaryHeatingIsFixed(693));
}

TEST(SmokeyStatement, EmptyOutsideTheSmokeControlStates) {
  TSAP_V9x_Data v;
  // State 1 produces no statement, so the result is an empty text.
  v.IntSmokelessArea = 1;
  EXPECT_EQ(v.getSmokeyStatement(), "");
}

} // namespace
