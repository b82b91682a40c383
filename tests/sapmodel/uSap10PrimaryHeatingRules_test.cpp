// Rules of the primary heating page that need no widget: the tariff list, what a group shows,
// the source-of-efficiency case, the sub-group a stored system is shown under, the stored
// emitter code and the heat-network distribution codes.

#include "Sap10ValidDwelling.h"
#include "uSap10PrimaryHeatingRules.h"

#include <gtest/gtest.h>

namespace {

// Checks functions that turn a group number, a sub-group text, a fuel or a stored code into what
// the page shows or stores. The plain tests pass literals; the ones on the fixture further down
// take systems, fuels and groups from a valid dwelling, because their answers depend on its
// tables. Each fixture test gets a dwelling of its own, so the tests can run in any order. Indexes
// and codes are written out as numbers, so reordering a list or renumbering a group fails here
// even if the code still agrees with itself.
TEST(Sap10PrimaryHeatingRules, TariffListInFuelTableOrder) {
  EXPECT_EQ(Sap10ElectricityTariffNames(),
            QStringList({"Default", "Standard tariff", "7-hour tariff (on-peak)",
                         "10-hour tariff (on-peak)", "18-hour tariff (on-peak)",
                         "24-hour heating tariff"}));
}

// The cut starts at the space before the bracket and drops whatever follows the marker, so
// "(on-peak) and more" goes as a whole. A text without that exact marker comes back unchanged,
// "(off-peak)" included.
TEST(Sap10PrimaryHeatingRules, CutBeforeOnPeak) {
  EXPECT_EQ(CutBeforeOnPeak("7-hour tariff (on-peak)"), "7-hour tariff");
  EXPECT_EQ(CutBeforeOnPeak("10-hour tariff (on-peak) and more"), "10-hour tariff");
  EXPECT_EQ(CutBeforeOnPeak("7-hour tariff (off-peak)"), "7-hour tariff (off-peak)");
  EXPECT_EQ(CutBeforeOnPeak("Mains gas"), "Mains gas");
}

TEST(Sap10PrimaryHeatingRules, GroupVisibility) {
  // One row per group number, with flags in the order the fields are declared. The rows to watch
  // are 5, which swaps everything but the controller for community heating, and 6, which alone has
  // no controller.
  const struct {
    int Group;
    bool Controller, Community, SubGroup, System, Fuel, Pump, Emitters;
  } cases[] = {
      {0, true, false, true, true, true, false, false},
      {1, true, false, true, true, true, true, true},
      {2, true, false, true, false, true, false, true},
      {3, true, false, true, true, true, false, true},
      {4, true, false, true, true, true, false, false},
      {5, true, true, false, false, false, false, false},
      {6, false, false, true, true, true, false, false},
      {9, true, false, true, true, true, false, false},
  };
  // The group number is streamed into each check because a failed EXPECT does not end the loop,
  // and the message must tell which row it came from.
  for (const auto &c : cases) {
    const TPrimaryGroupVisibility v = PrimaryGroupVisibility(c.Group);
    EXPECT_EQ(v.ControllerProduct, c.Controller) << c.Group;
    EXPECT_EQ(v.CommunityHeating, c.Community) << c.Group;
    EXPECT_EQ(v.SubGroup, c.SubGroup) << c.Group;
    EXPECT_EQ(v.System, c.System) << c.Group;
    EXPECT_EQ(v.Fuel, c.Fuel) << c.Group;
    EXPECT_EQ(v.PumpInHeatedSpace, c.Pump) << c.Group;
    EXPECT_EQ(v.HeatEmitters, c.Emitters) << c.Group;
  }
}

TEST(Sap10PrimaryHeatingRules, HeatPumpSubGroupAndInterlock) {
  EXPECT_TRUE(IsHeatPumpSubGroupText("Heat pumps"));
  EXPECT_FALSE(IsHeatPumpSubGroupText("heat pumps")); // case sensitive
  EXPECT_FALSE(IsHeatPumpSubGroupText("Electric"));
  // A boiler sub-group shows the interlock even with no fuel name. For heat pumps the fuel
  // decides: mains gas and bulk LPG show it, electricity does not.
  EXPECT_TRUE(BoilerInterlockVisible("Gas boilers (including LPG) 1998 or later", ""));
  EXPECT_FALSE(BoilerInterlockVisible("Heat pumps", "Electricity"));
  EXPECT_TRUE(BoilerInterlockVisible("Heat pumps", "Mains Gas"));
  EXPECT_TRUE(BoilerInterlockVisible("Heat pumps", "Bulk LPG"));
  EXPECT_TRUE(IsHETASPrimarySubGroupText("Solid fuel boilers"));
  EXPECT_TRUE(IsHETASPrimarySubGroupText("Solid fuel"));
  EXPECT_FALSE(IsHETASPrimarySubGroupText("Gas"));
}

class Sap10PrimaryHeatingTables : public ::testing::Test {
protected:
  TValidSap10Dwelling V;
  // Looks a system up by code and group together. EXPECT is used since ASSERT cannot stand in a
  // function that returns a value, so after a failed lookup the null pointer still reaches the
  // caller.
  TSAP10HeatingSystem *System(int Code, TSAPHeatingSystemGroup Group) {
    TSAP10HeatingSystem *s = V.Heating->FindHeatingSystem(Code, Group);
    EXPECT_NE(s, nullptr) << Code;
    return s;
  }
};

TEST_F(Sap10PrimaryHeatingTables, EfficiencySourceCase) {
  using G = TSAPHeatingSystemGroup;
  using C = TEfficiencySourceCase;
  EXPECT_EQ(GetEfficiencySourceCase(2, nullptr, "micro-CHP (gas)"), C::MicroCHP);
  // The sub-group text says "Electric", yet the case is HeatPump, so the text alone does not
  // settle it. The next check is the reverse: group 1 and no system, where the text "Heat pumps"
  // is enough.
  EXPECT_EQ(
      GetEfficiencySourceCase(3, System(224, G::id_HeatPumpWithRadiatorsOrUnderFloor), "Electric"),
      C::HeatPump);
  EXPECT_EQ(GetEfficiencySourceCase(1, nullptr, "Heat pumps"), C::HeatPump);
  EXPECT_EQ(GetEfficiencySourceCase(6, nullptr, "Off-peak tariff"), C::StorageHeaters);
  EXPECT_EQ(GetEfficiencySourceCase(1, System(104, G::id_BoilerWithRadiatorsOrUnderFloor),
                                    "Gas boilers (including LPG) 1998 or later"),
            C::Other);
}

TEST_F(Sap10PrimaryHeatingTables, EfficiencySourceNeedsProductTableAndFuel) {
  using G = TSAPHeatingSystemGroup;
  TSAP10HeatingSystem *combi = System(104, G::id_BoilerWithRadiatorsOrUnderFloor);
  TSAP10HeatingSystem *electric = System(191, G::id_BoilerWithRadiatorsOrUnderFloor);
  // The same system is asked twice with only the flag changed, so the flag by itself can hide the
  // choice. The electric boiler then shows that a true flag is not enough either.
  EXPECT_TRUE(EfficiencySourceVisible(combi, true));
  EXPECT_FALSE(EfficiencySourceVisible(combi, false));
  EXPECT_FALSE(EfficiencySourceVisible(electric, true)); // electric boilers: no product table
  EXPECT_FALSE(EfficiencySourceVisible(nullptr, true));
}

TEST_F(Sap10PrimaryHeatingTables, StoredSubGroup) {
  using G = TSAPHeatingSystemGroup;
  const TSAP10HeatingGroup &boilers = *V.Heating->HeatingGroups()->FindGroup(1);
  // A system shows under its own sub-group.
  EXPECT_EQ(StoredSubGroupIndex(boilers, System(126, G::id_BoilerWithRadiatorsOrUnderFloor),
                                V.Fuels.GetFuel(1)),
            4); // "Liquid fuel boilers"
  // A blank system with a known fuel: the first sub-group of the fuel's group.
  TSAP10HeatingSystem *blank = V.Sap10().BlankHeatingSystem();
  const TSap10Fuel *oil = nullptr;
  // Keeps the first oil fuel of the list; without the !oil test the last one would win.
  for (const auto &f : V.Fuels.Items())
    if (f->FuelGroup() == id_Oil && !oil)
      oil = f.get();
  ASSERT_NE(oil, nullptr);
  EXPECT_EQ(StoredSubGroupIndex(boilers, blank, oil), 4);
  // A blank system without a fuel looks for the nameless sub-group, which boilers lack.
  EXPECT_EQ(StoredSubGroupIndex(boilers, blank, V.Fuels.GetFuel(0)), -1);
  // The same blank system and fuel that gave -1 for boilers give 0 here, because this group does
  // have a nameless sub-group, in first place.
  const TSAP10HeatingGroup &none = *V.Heating->HeatingGroups()->FindGroup(0);
  EXPECT_EQ(StoredSubGroupIndex(none, blank, V.Fuels.GetFuel(0)), 0);
}

TEST(Sap10PrimaryHeatingRules, StoredEmitter) {
  // Group 4 stores 5 whatever the other two arguments are. For group 1 with the flag set the third
  // argument is stored as it is, and for group 6 with the flag clear a 2 becomes 0.
  EXPECT_EQ(WetHeatingEmitterToStore(4, false, 0), 5); // warm-air heat pumps: fan coil
  EXPECT_EQ(WetHeatingEmitterToStore(4, true, 1), 5);
  EXPECT_EQ(WetHeatingEmitterToStore(1, true, 4), 4);
  EXPECT_EQ(WetHeatingEmitterToStore(1, true, 0), 0);
  EXPECT_EQ(WetHeatingEmitterToStore(6, false, 2), 0);
}

TEST(Sap10PrimaryHeatingRules, HeatDistributionCodes) {
  // The position in this array is the list index, so index 3 stands for code 6. Checking both
  // directions in one loop keeps the two functions exact inverses.
  const int codes[] = {8, 7, 5, 6, 9};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(HeatDistributionCodeFromIndex(i), codes[i]);
    EXPECT_EQ(HeatDistributionIndexFromCode(codes[i]), i);
  }
  // Indexes just outside 0 to 4, and a code that is not in the list, give -1 instead of a
  // neighbouring entry.
  EXPECT_EQ(HeatDistributionCodeFromIndex(-1), -1);
  EXPECT_EQ(HeatDistributionCodeFromIndex(5), -1);
  EXPECT_EQ(HeatDistributionIndexFromCode(1), -1);
}

} // namespace
