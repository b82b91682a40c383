/*
 * Holds the enumeration values and the starting state of the model's records to fixed numbers.
 * Enumerators are compared through their conversion to int, so inserting or moving one shifts a
 * value and fails the row that names it. Element counts are tied to the last enumerator, and the
 * validity test for stored ordinals is checked on both sides of that count. The tests share only
 * constant tables, so their order does not matter.
 */
#include "Sap_Var.h"

#include <gtest/gtest.h>

// Stored as one-byte ordinals in project files.
static_assert(sizeof(Countries) == 1 && sizeof(Orientations) == 1 && sizeof(V98FuelIDs) == 1);

namespace {

struct TOrdinalCase {
  // Kept as text, because a failure would otherwise show two bare integers.
  const char *name;
  int value;
  int expected;
};

// Ordinals that stored files rely on; a shifted value would read old files wrongly.
const TOrdinalCase OrdinalCases[] = {
    {"id_Wales", id_Wales, 5},
    {"id_NortherIreland", id_NortherIreland, 2},
    {"id_UndefinedCountry", id_UndefinedCountry, 6},
    {"id_EW", id_EW, 9},
    {"id_Horizontal", id_Horizontal, 10},
    {"id_NW", id_NW, 8},
    {"id_SAP_10_Dwelling", id_SAP_10_Dwelling, 5},
    {"id_SAP_V99_Dwelling", id_SAP_V99_Dwelling, 4},
    {"id_SecondaryGlazing", id_SecondaryGlazing, 22},
    {"id_DblArgonLowESoftEn05", id_DblArgonLowESoftEn05, 17},
    {"id_HouseCoal_V98FuelID", id_HouseCoal_V98FuelID, 13},
    {"id_DualFuelApplianceAnthraciteAndWood_V98FuelID",
     id_DualFuelApplianceAnthraciteAndWood_V98FuelID, 20},
    {"id_ElectricitySoldToGrid_V98FuelID", id_ElectricitySoldToGrid_V98FuelID, 27},
    {"id_HeatFromBoilersSpecialFuel_V98FuelID", id_HeatFromBoilersSpecialFuel_V98FuelID, 52},
    {"id_ElectricUnderfloorHeating", id_ElectricUnderfloorHeating, 7},
    {"id_HotWaterCommunityDHWOnly", id_HotWaterCommunityDHWOnly, 9},
    {"id_V98DecentralizedWholeHouseExtracrVentilation",
     id_V98DecentralizedWholeHouseExtracrVentilation, 8},
    {"id_Metal32mmBreak", id_Metal32mmBreak, 8},
    {"id_16mm", id_16mm, 4},
    {"id_ScotlandDirect", id_ScotlandDirect, 6},
    {"id_FanCoilUnitsHeatEmmiters", id_FanCoilUnitsHeatEmmiters, 5},
    {"ImprovedEPCCostEmmAndPrimEnergy_V98SAPType", ImprovedEPCCostEmmAndPrimEnergy_V98SAPType, 10},
    {"id_WaterSoftener_PlumbingType", id_WaterSoftener_PlumbingType, 12},
    {"id_Scotish_Pack6_Solidfuel_TCERFuelFactorType", id_Scotish_Pack6_Solidfuel_TCERFuelFactorType,
     6},
    {"id_HP", id_HP, 8},
    {"id_Top", id_Top, 10},
    {"id_RLightDblOver70", id_RLightDblOver70, 6},
    {"id_AnySeason", id_AnySeason, 2},
};

// When a row fails, the enumeration has to go back to its old numbering; changing the expected
// value here would only hide that stored files are read differently.
TEST(SapVarEnumerations, OrdinalsKeepTheirStoredValues) {
  for (const auto &c : OrdinalCases)
    EXPECT_EQ(c.value, c.expected) << c.name;
}

struct TCountCase {
  const char *name;
  int count;
  int expected;
};

// A count is one more than the last ordinal, since numbering starts at 0: Orientations ends at 10
// and has 11 values.
const TCountCase CountCases[] = {
    {"Orientations", SapEnumCount<Orientations>, 11},
    {"Countries", SapEnumCount<Countries>, 7},
    {"V98FuelIDs", SapEnumCount<V98FuelIDs>, 53},
    {"GlassElementTypesNew", SapEnumCount<GlassElementTypesNew>, 23},
    {"BuildingVentilationsV98", SapEnumCount<BuildingVentilationsV98>, 9},
    {"HotWaterSources", SapEnumCount<HotWaterSources>, 10},
};

TEST(SapVarEnumerations, CountsMatchTheLastValue) {
  for (const auto &c : CountCases)
    EXPECT_EQ(c.count, c.expected) << c.name;
  // Checked against the enumerator itself, so a value added at the end without the count following
  // is noticed.
  EXPECT_EQ(SapEnumCount<Orientations>, id_Horizontal + 1);
  EXPECT_EQ(SapEnumCount<V98FuelIDs>, id_HeatFromBoilersSpecialFuel_V98FuelID + 1);
}

// Countries has 7 values, so 6 is the last one accepted and 7 the first refused. A negative
// ordinal is refused as well.
TEST(SapVarEnumerations, StoredOrdinalsOutsideTheEnumerationAreRejected) {
  EXPECT_TRUE(IsValidSapOrdinal<Countries>(5));
  EXPECT_TRUE(IsValidSapOrdinal<Countries>(6));
  EXPECT_FALSE(IsValidSapOrdinal<Countries>(7));
  EXPECT_FALSE(IsValidSapOrdinal<Countries>(-1));
  EXPECT_TRUE(IsValidSapOrdinal<Orientations>(10));
  EXPECT_FALSE(IsValidSapOrdinal<Orientations>(11));
}

TEST(SapVarRecords, StartBlank) {
  // A const object without an initialiser compiles only while the record gives its fields their
  // own starting values.
  const V98FuelsRecord fuel;
  EXPECT_EQ(fuel.V98FuelID, id_UnidentifiedV98FuelID);
  EXPECT_TRUE(fuel.FuelName.isEmpty());
  const EPCRecord epc;
  EXPECT_EQ(epc.PrimeHeatingGroup, id_UndefinedHeatingSystemGroup);
  EXPECT_EQ(epc.Page3TableCol4Strs.size(), 12u);
  EXPECT_EQ(epc.BuildingProjectStrs.size(), 6u);
  // The sizes are unsigned, hence the u on the expected numbers.
  EXPECT_EQ(HeatingSystems2012Table.size(), 142u);
  EXPECT_EQ(HeatingControls2005Table.size(), 61u);
  EXPECT_EQ(HeatingSystemsTable[89].GroupCode, 0);
}

} // namespace
