// Fabric statistics, U-values from constructions, volume and heat losses (31) to (40).
#include "V99TestDwelling.h"
#include "uV99Fabric.h"

#include <gtest/gtest.h>

namespace {

// Builds small dwellings element by element and checks the U-value averages, areas, volumes and
// heat losses worked out from them. Each test adds walls, roofs and openings to D, makes a run and
// calls one or more calculation steps, whose results land in the SAP data and the monthly boxes of
// the same dwelling. Where floor area and volume matter, FloorAreaAndVolume has to come before
// HeatLosses, which divides by the one and multiplies by the other.
class V99FabricTest : public ::testing::Test {
protected:
  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
  TV99ServicesScope Services;
  TSAP_Data &Data() { return *D.GetSAP_Data(); }
  // Each call makes a new run over the same D, so a test can change the version or a service and
  // calculate again.
  TV99CalcRun Run() { return TV99CalcRun(D, {}); }
};

TEST_F(V99FabricTest, HalfGlazedDoorCountsHalfInTheEPCAverageAndWholeInTheOpeningAverage) {
  TElement *wall = AddElement(D, id_ExposedWall, 0.3, 40);
  AddOpening(*wall, id_Window, id_DblAir, 2.0, 2.0);
  AddOpening(*wall, id_HalfGlazedDoor, id_DblAir, 3.0, 2.0);
  auto run = Run();
  ElementStatistics(run);
  // Only 1 of the door's 2 m2 counts here, giving 7 / 3 = 2.33. The average below takes the whole
  // door, 10 / 4 = 2.5.
  EXPECT_NEAR(Data().WindowsAreaWeightedUvalueForEPC, (4.0 + 3.0) / (2.0 + 1.0), 1e-12);
  EXPECT_NEAR(Data().WindowsAreaWeightedUvalue, (4.0 + 6.0) / 4.0, 1e-12);
  EXPECT_DOUBLE_EQ(Data().WindowsTotalArea, 4.0);
  EXPECT_DOUBLE_EQ(Data().HighestWindowUvalue, 3.0);
  EXPECT_DOUBLE_EQ(Data().WindowsPercentDoubleGlazed, 100);
}

TEST_F(V99FabricTest, GlazingSharesCountUndefinedAsSingleAndSolidDoorsNotAtAll) {
  TElement *wall = AddElement(D, id_ExposedWall, 0.3, 40);
  AddOpening(*wall, id_Window, id_NewzUndefinedGlassElementType, 4.8, 1.0);
  AddOpening(*wall, id_Window, id_TrpAir, 1.0, 2.0);
  AddOpening(*wall, id_Window, id_SecondaryGlazing, 2.4, 0.5);
  AddOpening(*wall, id_SolidDoor, id_NewzUndefinedGlassElementType, 3.0, 2.0);
  auto run = Run();
  ElementStatistics(run);
  // The glazed area is 1 + 2 + 0.5, without the 2 m2 solid door. It is the base of the
  // percentages, which are rounded to whole numbers.
  EXPECT_DOUBLE_EQ(Data().WindowsTotalArea, 3.5);
  EXPECT_DOUBLE_EQ(Data().WindowsPercentSingleGlazed, 29);    // 28.57
  EXPECT_DOUBLE_EQ(Data().WindowsPercentTrippleGlazed, 57);   // 57.14
  EXPECT_DOUBLE_EQ(Data().WindowsPercentSecondaryGlazed, 14); // 14.29
  // the door's area is in the opening average all the same
  EXPECT_NEAR(Data().WindowsAreaWeightedUvalue, (4.8 + 2.0 + 1.2 + 6.0) / 5.5, 1e-12);
}

TEST_F(V99FabricTest, OnlySolidDoorsGiveNoGlazingAndNoPercentages) {
  TElement *wall = AddElement(D, id_ExposedWall, 0.3, 40);
  AddOpening(*wall, id_SolidDoor, id_NewzUndefinedGlassElementType, 3.0, 2.0);
  auto run = Run();
  ElementStatistics(run);
  // With no glazed area the shares and the EPC average have nothing to divide by, and must come
  // out as 0.
  EXPECT_DOUBLE_EQ(Data().WindowsTotalArea, 0);
  EXPECT_DOUBLE_EQ(Data().WindowsPercentSingleGlazed, 0);
  EXPECT_DOUBLE_EQ(Data().WindowsPercentDoubleGlazed, 0);
  EXPECT_DOUBLE_EQ(Data().WindowsAreaWeightedUvalueForEPC, 0);
  // SAP 2012 counts the door in its checklist average
  D.SetSAPVersion(992);
  auto run992 = Run();
  ElementStatistics(run992);
  EXPECT_DOUBLE_EQ(Data().WindowsAreaWeightedUvalueFor992CheckList, 3.0);
}

TEST_F(V99FabricTest, ClassesAndCurtainWalls) {
  AddElement(D, id_ExposedWall, 0.3, 50);
  // The basement wall joins the ordinary walls: it sets their worst value of 0.5 and brings their
  // area to 60. The curtain wall in the next line is kept apart and enters only the combined
  // average, 50 / 80 = 0.625.
  AddElement(D, id_BasementWallV98SAP, 0.5, 10);
  AddElement(D, id_ExposedWall, 1.5, 20, 0, true);
  AddElement(D, id_PartyWall, 0.2, 30);
  AddElement(D, id_FlatRoofz, 0.18, 40);
  AddElement(D, id_GroundFloor, 0.22, 40);
  // Its U-value of 2.0 is higher than all the others, so it would show up as a worst value if
  // internal walls were counted.
  AddElement(D, id_InternalWall, 2.0, 100);
  AddElement(D, id_ExposedWall, 0.9, 0); // no area: not counted
  auto run = Run();
  ElementStatistics(run);
  const TSAP_Data &d = Data();
  EXPECT_DOUBLE_EQ(d.WallsWorstUvalue, 0.5);
  EXPECT_DOUBLE_EQ(d.WallsTotalArea, 60);
  EXPECT_NEAR(d.WallsAreaWeightedUvalue, (15.0 + 5.0) / 60, 1e-12);
  EXPECT_DOUBLE_EQ(d.CurtainWallsWorstUvalue, 1.5);
  EXPECT_DOUBLE_EQ(d.CurtainWallsTotalArea, 20);
  EXPECT_NEAR(d.WallAndCurtainWallAreaWeightedUvalue, (20.0 + 30.0) / 80, 1e-12);
  EXPECT_DOUBLE_EQ(d.PartyWallsAreaWeightedUvalue, 0.2);
  EXPECT_DOUBLE_EQ(d.RoofsWorstUvalue, 0.18);
  EXPECT_DOUBLE_EQ(d.FloorsAreaWeightedUvalue, 0.22);
  // slots: 2 exposed walls (the curtain wall is one), 4 ground floor, 10 flat roof, 11 party
  EXPECT_DOUBLE_EQ(d.AchievedElementsV1[1], 1.5);
  // The array counts from 0, so slot 4 of the comment above is index 3.
  EXPECT_DOUBLE_EQ(d.AchievedElementsV1[3], 0.22);
  EXPECT_DOUBLE_EQ(d.AchievedElementsV1[9], 0.18);
  EXPECT_DOUBLE_EQ(d.AchievedElementsV1[10], 0.2);
}

TEST_F(V99FabricTest, UvaluesFromConstructions) {
  // Three cases side by side: a construction that the lookup knows, one that it does not know, and
  // an element without a construction name.
  TElement *linked = AddElement(D, id_ExposedWall, 0.5, 10, 0, false, "Wall A");
  TElement *missing = AddElement(D, id_ExposedWall, 0.45, 10, 0, false, "Gone");
  TElement *unlinked = AddElement(D, id_FlatRoofz, 0.2, 10);
  auto run = Run();
  // A linked element with no lookup service installed is an error. It is not passed over silently
  // with its old U-value.
  EXPECT_THROW(RefreshUvaluesFromConstructions(run), EV99CalcError);
  Services->ConstructionUvalue = [](const QString &name, double &u) {
    // Returning false means that the name is unknown, and the element then keeps the U-value it
    // had, here 0.45.
    if (name != QLatin1String("Wall A"))
      return false;
    // U-values are rounded to two decimals, so this becomes 0.28. The small excess keeps the half
    // from falling below the rounding point in binary.
    u = 0.2750001; // a half rounds up
    return true;
  };
  auto run2 = Run();
  RefreshUvaluesFromConstructions(run2);
  EXPECT_DOUBLE_EQ(linked->getUvalue(), 0.28);
  EXPECT_DOUBLE_EQ(missing->getUvalue(), 0.45);
  EXPECT_DOUBLE_EQ(unlinked->getUvalue(), 0.2);
  // companions keep what their owner gave them
  TSAP_V99_Dwelling &target = *D.TargetSAP_V99_Dwelling2;
  TElement *t = AddElement(target, id_ExposedWall, 0.5, 10, 0, false, "Wall A");
  TV99CalcRun targetRun(target, {});
  RefreshUvaluesFromConstructions(targetRun);
  // The lookup would give 0.28 for this name, so 0.5 shows that it was not applied to the
  // companion.
  EXPECT_DOUBLE_EQ(t->getUvalue(), 0.5);
}

TEST_F(V99FabricTest, VolumeAndHeatLossesBoxByBox) {
  TSAP_Data &d = Data();
  d.zFloorAreaV98[1] = 40;
  d.zRoomHeightV98[1] = 2.5;
  d.zFloorAreaV98[2] = 40;
  d.zRoomHeightV98[2] = 2.4;
  // The extra storey has its own fields: its 10 m2 x 2.0 m adds 20 to 100 + 96 for a volume of
  // 216, and brings the floor area to 90.
  D.SetAR(AR_ExtraStoreyFloorArea, 10);
  D.SetAR(AR_ExtraStoreyRoomHeight, 2.0);
  // The last two numbers are the area and the heat capacity per m2. The opening added below does
  // not reduce the 80 m2, which still counts in full.
  TElement *wall = AddElement(D, id_ExposedWall, 0.3, 80, 100);
  AddOpening(*wall, id_Window, id_DblAir, 2.0, 10);
  AddElement(D, id_FlatRoofz, 0.2, 40, 10);
  // A party wall with a U-value of 0 loses no heat, but its 30 x 180 = 5400 still counts towards
  // the thermal mass.
  AddElement(D, id_PartyWall, 0.0, 30, 180);
  AddElement(D, id_InternalWall, 0, 50, 20);
  d.AllDetailsAreRobust = id_AllDetailsAreRobust;
  // The ventilation step is not run here, so its monthly air change rates are filled in by hand,
  // 0.51 in January up to 0.62 in December.
  for (int m = 1; m <= 12; ++m)
    D.Box25[m] = 0.5 + m / 100.0;
  auto run = Run();
  FloorAreaAndVolume(run);
  EXPECT_DOUBLE_EQ(d.zVolumeV98[1], 100);
  EXPECT_DOUBLE_EQ(d.zVolumeV98[2], 96);
  EXPECT_DOUBLE_EQ(d.TotalFloorArea(), 90);
  EXPECT_DOUBLE_EQ(d.DwellingVolume, 216);
  HeatLosses(run);
  // (31) 80 + 40 + 10 of glass (party and internal walls are not exposed)
  EXPECT_DOUBLE_EQ(d.Box[31], 130);
  // (33) 24 + 8 + 0 + window 10 x 1/(1/2 + 0.04)
  const double window = 10 / (0.5 + 0.04);
  EXPECT_NEAR(d.Box[33], 32 + window, 1e-12);
  // (35) heat capacity 8000 + 400 + 5400 + 1000 over 90 m2
  EXPECT_NEAR(d.Box[35], 14800.0 / 90, 1e-12);
  EXPECT_NEAR(d.OverheatingTMP, 14800.0 / 90, 1e-12);
  // The robust details set above give 0.08 W/m2K for thermal bridges over the whole exposed area:
  // 0.08 x 130 = 10.4.
  EXPECT_NEAR(d.Box[36], 0.08 * 130, 1e-12);
  EXPECT_NEAR(d.Box[37], 32 + window + 10.4, 1e-12);
  double mean39 = 0;
  for (int m = 1; m <= 12; ++m) {
    // Ventilation loss is 0.33 x air changes x volume: in January 0.33 x 0.51 x 216 is about
    // 36.35. Added to the fabric loss of about 60.92 this makes 97.27 in Box39.
    EXPECT_NEAR(D.Box38[m], 0.33 * (0.5 + m / 100.0) * 216, 1e-12);
    EXPECT_NEAR(D.Box39[m], d.Box[37] + D.Box38[m], 1e-12);
    EXPECT_NEAR(D.Box40[m], D.Box39[m] / 90, 1e-12);
    mean39 += D.Box39[m] / 12;
  }
  EXPECT_NEAR(d.Box[39], mean39, 1e-9);
  EXPECT_NEAR(d.Box[40], mean39 / 90, 1e-9);
  // 1 + 1.76 (1 - exp(-0.000349 x 76.1^2)) + 0.0013 x 76.1 = 2.62572, (43) = 25 N + 36
  OccupancyAndHotWaterUse(run);
  // The 76.1 is the floor area of 90 less 13.9, the area up to which one person is assumed.
  EXPECT_NEAR(d.Box[42], 2.62572, 1e-5);
  EXPECT_NEAR(d.Box[43], 25 * d.Box[42] + 36, 1e-12);
}

// In England and Wales the target companion takes 250 whatever the user entered; in Scotland it
// takes Box 35 of the dwelling it belongs to.
TEST_F(V99FabricTest, ThermalMassParameterOfTheTargetCompanion) {
  struct TCase {
    Countries Country;
    bool UserTMP;
    double Expected;
  };
  const TCase cases[] = {
      {id_England, false, 250}, {id_Wales, true, 250}, {id_Scotland, false, 123}};
  for (const TCase &c : cases) {
    TSAP_V99_Dwelling &target = *D.TargetSAP_V99_Dwelling2;
    target.Country = c.Country;
    target.SetAB(AB_OverheatingTMPUserEntered, c.UserTMP);
    // The user's 400, the owner's 123 and the 100 that the first wall would give all differ from
    // 250, so the result shows which source was used.
    target.GetSAP_Data()->OverheatingTMP = 400;
    // The companion is the same object in each pass, so its walls add up. This does no harm, as
    // the expected values do not depend on them.
    AddElement(target, id_ExposedWall, 0.3, 50, 100);
    target.GetSAP_Data()->zFloorAreaV98[1] = 50;
    D.GetSAP_Data()->Box[35] = 123;
    TV99CalcRun run(target, {});
    FloorAreaAndVolume(run);
    HeatLosses(run);
    EXPECT_DOUBLE_EQ(target.GetSAP_Data()->Box[35], c.Expected) << int(c.Country);
  }
  // the dwelling itself: the user's value with AB[2]
  Data().OverheatingTMP = 400;
  D.SetAB(AB_OverheatingTMPUserEntered, true);
  auto run = Run();
  HeatLosses(run);
  // Box 35 still held the 123 written in the loop, so 400 shows that the user's value replaced it.
  EXPECT_DOUBLE_EQ(Data().Box[35], 400);
}

// The dwelling has no floor area and so one occupant, which gives 25 + 36 = 61. The water target
// takes off 5 percent, leaving 57.95, but not in Scotland.
TEST(V99Occupancy, SmallDwellingsAndTheWaterTarget) {
  EXPECT_DOUBLE_EQ(V99AssumedOccupancy(13.9), 1);
  EXPECT_DOUBLE_EQ(V99AssumedOccupancy(0), 1);
  TSAP_V99_Dwelling d{ActualDER_V98SAPTypes};
  d.SetAB(AB_WaterUseTarget, true);
  TV99CalcRun run(d, {});
  OccupancyAndHotWaterUse(run);
  EXPECT_NEAR(d.GetSAP_Data()->Box[43], 57.95, 1e-12);
  d.Country = id_Scotland;
  // The same run is used again after the change of country, so the step has to read the country
  // from the dwelling each time.
  OccupancyAndHotWaterUse(run);
  EXPECT_DOUBLE_EQ(d.GetSAP_Data()->Box[43], 61);
}

} // namespace
