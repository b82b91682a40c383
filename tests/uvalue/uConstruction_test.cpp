/*
 * Checks the construction object itself: the defaults a new one gets, resetting and cloning it,
 * the lookups over its layers, and the totals used in results and graphs. Region and screed
 * settings are read while the object is being built, so the tests change the global settings first
 * and construct afterwards. Inner layers are then added between the two surfaces, and many checks
 * rest on their index or on which of several matches is returned. The lookups partly take in the
 * separate list of variable-layer entries as well.
 */
#include "UvalueTestHelpers.h"
#include "uVapourPressure.h"

using namespace uvtest;

class ConstructionTest : public UvalueTest {};

TEST_F(ConstructionTest, NewConstructionSurfacesByRegion) {
  const struct {
    int region;
    // The outside surface takes its plain resistance from the outward figure and has a separate
    // inward one, which is 0 for the UK. The inside surface is checked for its plain and inward
    // figures.
    double ext, extIn, in, inIn;
  } cases[] = {
      {id_UK_UvalueRegion, 0.04, 0, 0.13, 0.12},
      {id_Australia_UvalueRegion, 0.03, 0.04, 0.12, 0.12},
      {id_NewZealand_UvalueRegion, 0.03, 0.03, 0.09, 0.09},
  };
  for (const auto &c : cases) {
    QelSettings().DefaultUvalueRegionID = c.region;
    TConstruction con("Wall 1", "desc");
    ASSERT_EQ(con.LayerCount(), 2);
    EXPECT_EQ(con.ConstructionProjectRegion, c.region);
    const TLayer *ext = con.Layer(0);
    const TLayer *in = con.Layer(1);
    EXPECT_EQ(ext->LayerName, "Outside surface resistance");
    EXPECT_EQ(ext->LayerType, id_ExtAirSurface);
    EXPECT_DOUBLE_EQ(ext->Resistance, c.ext) << c.region;
    EXPECT_DOUBLE_EQ(ext->TLayer_OutwardThermalResistance, c.ext);
    EXPECT_DOUBLE_EQ(ext->TLayer_InwardThermalResistance, c.extIn);
    EXPECT_EQ(in->LayerName, "Inside surface resistance");
    EXPECT_EQ(in->LayerType, id_IntAirSurface);
    EXPECT_DOUBLE_EQ(in->Resistance, c.in) << c.region;
    EXPECT_DOUBLE_EQ(in->TLayer_InwardThermalResistance, c.inIn);
    EXPECT_EQ(ext->OwnerConstruction, &con);
  }
}

TEST_F(ConstructionTest, NewConstructionDefaults) {
  QelSettings().DefaultScreedConductivity = 1.15;
  TConstruction con("Wall 1", "desc");
  EXPECT_EQ(con.ConstructionName, "Wall 1");
  EXPECT_EQ(con.ConstructionElement, id_UWall);
  EXPECT_DOUBLE_EQ(con.RoofPitch, 30);
  EXPECT_EQ(con.zMechanicalFastenerCorrectionCBIndex, -1);
  EXPECT_EQ(con.FileNote1, -1);
  EXPECT_DOUBLE_EQ(con.ScreedConductivity, 1.15);
  EXPECT_DOUBLE_EQ(con.WindpostPsiz, 0.18);
  EXPECT_TRUE(con.Use6946Post2007);
  EXPECT_EQ(con.BuildingUseStr, "BS5250 dry/moist occupancy");
  EXPECT_DOUBLE_EQ(con.BuildUpPeriod, 60);
  // The pressures are derived from the default temperatures and humidities: 5 °C at 95 % outside
  // in winter, 15 °C at 65 % inside in summer.
  EXPECT_NEAR(con.ExternalWntPress, SaturationVapourPressure(5) * 0.95, 1e-12);
  EXPECT_NEAR(con.InternalSumPress, SaturationVapourPressure(15) * 0.65, 1e-12);
  // The date changes from day to day, so only its presence can be checked.
  EXPECT_FALSE(con.ConstructionProjectDate.isEmpty());
  EXPECT_EQ(con.VarLayer, nullptr);

  // A setting of zero counts as not set and falls back to 0.41, since a conductivity of zero could
  // not be divided by.
  QelSettings().DefaultScreedConductivity = 0;
  TConstruction noScreed("Wall 2", "");
  EXPECT_DOUBLE_EQ(noScreed.ScreedConductivity, 0.41);
  QelSettings().DefaultUvalueRegionID = 99; // a bad setting must not give a bad region
  TConstruction badRegion("Wall 3", "");
  EXPECT_EQ(badRegion.ConstructionProjectRegion, id_UK_UvalueRegion);
}

TEST_F(ConstructionTest, SaturationVapourPressure) {
  // At 0 °C the exponential is exactly 1 and only the leading constant remains, which allows the
  // tight tolerance.
  EXPECT_NEAR(SaturationVapourPressure(0), 6.105, 1e-12);
  EXPECT_NEAR(SaturationVapourPressure(20), 23.37, 0.005);
  EXPECT_NEAR(SaturationVapourPressure(-5), 4.01, 0.005);
}

TEST_F(ConstructionTest, ClearConsAndSetDefaultLeavesOnlyTheSurfaces) {
  TConstruction con("Roof", "desc");
  con.ConstructionElement = id_UPitchedRoofz;
  con.ConstructionProjectRegion = id_Ireland_UvalueRegion;
  // Several removable layers stand next to each other, so a loop that skipped a neighbour after
  // each deletion would leave some behind.
  AddInner(con,
           {Fixed("Loft", id_LoftSpace, 0.2), Fixed("a", id_Normal, 1), Fixed("b", id_Normal, 1),
            Fixed("var", id_VariableLayer, 1), Fixed("c", id_Normal, 1), Fixed("d", id_Normal, 1)});
  for (int i = 0; i < 3; ++i)
    con.AddLayer(i, true, new TLayer(Fixed("entry", id_Normal, 2)), true);
  con.TaperedAreas.Add("t", std::make_unique<TTaperedArea>());
  ASSERT_NE(con.VarLayer, nullptr);

  con.ClearConsAndSetDefault();
  ASSERT_EQ(con.LayerCount(), 2);
  EXPECT_EQ(con.Layer(0)->LayerType, id_ExtAirSurface);
  EXPECT_EQ(con.Layer(1)->LayerType, id_IntAirSurface);
  EXPECT_EQ(con.VarLayerCollection.Count(), 0);
  // The layer it pointed to is gone, so the pointer has to be cleared along with the list.
  EXPECT_EQ(con.VarLayer, nullptr);
  EXPECT_EQ(con.TaperedAreas.Count(), 0);
  EXPECT_EQ(con.ConstructionElement, id_UWall);
  // Name and region survive the reset, while the element goes back to a wall and the description
  // is emptied.
  EXPECT_EQ(con.ConstructionName, "Roof");
  EXPECT_EQ(con.ConstructionProjectRegion, id_Ireland_UvalueRegion);
  EXPECT_TRUE(con.ConstructionDescription.isEmpty());
  // The reset writes 0.06 and 0.12, not the 0.04 and 0.13 that a new UK construction starts with.
  EXPECT_DOUBLE_EQ(con.Layer(0)->Resistance, 0.06);
  EXPECT_DOUBLE_EQ(con.Layer(1)->Resistance, 0.12);
  EXPECT_DOUBLE_EQ(con.zDeckResistance, 0.2);
  EXPECT_DOUBLE_EQ(con.DeckThickness, 18);
}

TEST_F(ConstructionTest, TopAndBottomTemperaturesForGraphAxes) {
  const struct {
    double value;
    double top, bottom;
  } cases[] = {{18.3, 20, 10}, {-3, 0, -10}, {4, 10, 0}, {20, 20, 20}};
  for (const auto &c : cases) {
    TConstruction con("Wall", "");
    for (int i = 0; i < con.LayerCount(); ++i) {
      TLayer *l = con.Layer(i);
      // All temperatures get the same value, so the highest and the lowest coincide and only the
      // rounding is tested. The false argument goes with these fields and true with the Sum ones.
      l->InterfaceTempAbove = l->InterfaceTempBelow = l->DewTempAbove = l->DewTempBelow = c.value;
      l->SumInterfaceTempAbove = l->SumInterfaceTempBelow = l->SumDewTempAbove =
          l->SumDewTempBelow = c.value;
    }
    EXPECT_DOUBLE_EQ(con.GetTopTemp(false), c.top) << c.value;
    EXPECT_DOUBLE_EQ(con.GetBottomTemp(false), c.bottom) << c.value;
    EXPECT_DOUBLE_EQ(con.GetTopTemp(true), c.top) << c.value;
    EXPECT_DOUBLE_EQ(con.GetBottomTemp(true), c.bottom) << c.value;
  }
}

TEST_F(ConstructionTest, TotalThicknessCountsLayersWithoutThickness) {
  TConstruction con("Wall", "");
  AddInner(con, {Params("a", id_Normal, 100, 1), Fixed("gap", id_Membrane, 0),
                 Params("b", id_Normal, 50, 1)});
  // The membrane has no thickness and is counted as 10 mm when the flag is set: 100 + 10 + 50. The
  // surface layers add nothing either way.
  EXPECT_DOUBLE_EQ(con.GetTotalThickness(true), 160);
  EXPECT_DOUBLE_EQ(con.GetTotalThickness(false), 150);
}

TEST_F(ConstructionTest, InnerLayerLookups) {
  TConstruction con("Wall", "");
  EXPECT_EQ(con.getVarLayerIndex(), -1);
  EXPECT_EQ(con.getSlightleyVentedCavityLayerIndex(), -1);
  EXPECT_FALSE(con.ConstructionIsTapered());
  AddInner(con,
           {Fixed("taper", id_TapperedLayer, 1),
            Fixed("sv1", id_SlightlyVentedCavity6946_2007, 0.1), Fixed("var", id_VariableLayer, 1),
            Fixed("sv2", id_SlightlyVentedCavity6946_2007, 0.1),
            Fixed("wv", id_VentedClearCavity6946_2007, 0.1)});
  // There are two slightly vented cavities, at 2 and 4, and the later one is returned.
  EXPECT_EQ(con.getSlightleyVentedCavityLayerIndex(), 4);
  EXPECT_EQ(con.getSlightleyVentedCavityLayer()->LayerName, "sv2");
  EXPECT_EQ(con.getVarLayerIndex(), 3);
  EXPECT_TRUE(con.ContainsVarLayer());
  EXPECT_EQ(con.getTaperedLayer()->LayerName, "taper");
  EXPECT_EQ(con.getWellVentedCavityLayer()->LayerName, "wv");
  EXPECT_FALSE(con.isConstructionBridged(false));
  // The bridged layer goes into the variable list only, so the construction counts as bridged just
  // when the argument asks for that list too.
  con.AddLayer(0, true, new TLayer([] {
                 TLayerParams p = Fixed("bridged entry", id_Normal, 1);
                 p.NewBridgeType = 1;
                 return p;
               }()),
               true);
  EXPECT_FALSE(con.isConstructionBridged(false));
  EXPECT_TRUE(con.isConstructionBridged(true));
}

TEST_F(ConstructionTest, BridgedLayersCountedOnceWhenUnique) {
  TConstruction con("Wall", "");
  TLayerParams studs = Params("studs", id_Normal, 50, 0.04);
  studs.NewBridgeType = 1;
  studs.NewNonBridgeWidth = 550;
  studs.NewBridgeWidth = 50;
  TLayerParams other = studs;
  other.NewNonBridgeWidth = 350;
  AddInner(con, {studs, studs, other});
  EXPECT_EQ(con.getNumberOfBridgedLayersInConstruction(false), 3);
  // The first two stud layers have equal dimensions and count once, while the third differs in its
  // 350 width: two in all.
  EXPECT_EQ(con.getNumberOfBridgedLayersInConstruction(true), 2);
  // A layer beyond a well vented cavity drops out of the count, which falls from 3 to 2.
  con.Layer(3)->OutsideVentedCavity6946_2007 = true;
  EXPECT_EQ(con.getNumberOfBridgedLayersInConstruction(false), 2);
}

TEST_F(ConstructionTest, CloneCopiesLayersListsAndSettings) {
  TConstruction src("Source", "desc");
  src.ConstructionElement = id_UFlatRoof;
  src.RoofPitch = 12;
  src.UvalueReportNotes = "notes";
  src.Specification = "not copied";
  src.InternalWntTemp = 21;
  AddInner(src, {Params("a", id_Normal, 100, 0.04), Fixed("var", id_VariableLayer, 1)});
  src.AddLayer(0, true, new TLayer(Fixed("entry", id_Normal, 2)), true);
  auto area = std::make_unique<TTaperedArea>();
  area->TaperDescription = "A";
  area->TaperArea = 12;
  src.TaperedAreas.Add("A", std::move(area));
  src.ExternalElements << "60|0.3";

  TConstruction dst("New", "");
  dst.Clone(src);
  EXPECT_EQ(dst.ConstructionName, "Source");
  EXPECT_EQ(dst.ConstructionElement, id_UFlatRoof);
  EXPECT_DOUBLE_EQ(dst.RoofPitch, 12);
  EXPECT_EQ(dst.UvalueReportNotes, "notes");
  EXPECT_TRUE(dst.Specification.isEmpty());
  ASSERT_EQ(dst.LayerCount(), 4);
  // The layers must be copies of their own, with owner and VarLayer pointing into the new
  // construction. Shared pointers would be left dangling once the source is destroyed.
  EXPECT_NE(dst.Layer(1), src.Layer(1));
  EXPECT_EQ(dst.Layer(1)->LayerName, "a");
  EXPECT_EQ(dst.Layer(1)->OwnerConstruction, &dst);
  EXPECT_EQ(dst.VarLayer, dst.Layer(2));
  EXPECT_EQ(dst.VarLayerCollection.Count(), 1);
  ASSERT_EQ(dst.TaperedAreas.Count(), 1);
  EXPECT_DOUBLE_EQ(dst.TaperedAreas.Object(0)->TaperArea, 12);
  EXPECT_EQ(dst.ExternalElements, QStringList{"60|0.3"});
  // The two-season conditions stay the clone's own.
  EXPECT_DOUBLE_EQ(dst.InternalWntTemp, 15);
  // Clone replaces the target's lists, so without a guard for this case it would empty the source
  // before copying from it.
  dst.Clone(dst); // cloning onto itself keeps everything
  EXPECT_EQ(dst.LayerCount(), 4);
}

TEST_F(ConstructionTest, SurfaceNamesByElement) {
  const struct {
    UElementTypes element;
    const char *first, *last;
  } cases[] = {
      {id_UFloor, "Inside surface resistance", "Outside surface resistance"},
      {id_USolidGroundFloorz, "Inside surface", "Ground"},
      {id_BasementWall, "Inside surface", "Ground"},
      {id_UFlatRoof, "Outside surface resistance", "Inside surface resistance"},
  };
  for (const auto &c : cases) {
    TConstruction con("c", "");
    // Setting the element does not rename the surfaces, so SetSurfaceNames has to be called
    // afterwards. Floors list the inside first, and elements in contact with the soil end in
    // "Ground".
    con.ConstructionElement = c.element;
    con.SetSurfaceNames();
    EXPECT_EQ(con.Layer(0)->LayerName, c.first);
    EXPECT_EQ(con.Layer(1)->LayerName, c.last);
  }
}

TEST_F(ConstructionTest, BuildupTotals) {
  TConstruction con("Wall", "");
  AddInner(con, {Fixed("a", id_Normal, 1), Fixed("b", id_Normal, 1)});
  con.Layer(1)->WinterBuildupBelow = 30;
  con.Layer(1)->SummerBuildupBelow = -2000;
  con.Layer(2)->WinterBuildupBelow = 0;
  con.Layer(2)->SummerBuildupBelow = -5000;
  con.Layer(2)->WaterBuildup[3] = 0.5;
  EXPECT_DOUBLE_EQ(con.GetTotalWinterBuildup(), 30);
  // Only the first layer has winter build-up, so only its -2000 g counts, given as -2 kg. Taking
  // in the second layer's -5000 would make it -7.
  EXPECT_DOUBLE_EQ(con.GetTotalSummerBuildup(), -2);
  // One layer has seasonal build-up and the other a monthly one. The count is 1, so the two kinds
  // are not added together.
  EXPECT_EQ(con.CondensationRiskLayerCount(), 1);
}

TEST(UvalueObjects, AuzInsulationTypeFactor) {
  EXPECT_DOUBLE_EQ(AuzInsulationTypeFactor("Cellulose"), 0.52);
  EXPECT_DOUBLE_EQ(AuzInsulationTypeFactor("Glass wool / polyester / sheep's wool"), 0.65);
  EXPECT_DOUBLE_EQ(AuzInsulationTypeFactor("Brantholm"), 0.39);
  // A type called "Other" gives a factor of 0 and no error. The index lookup answers -1 for a name
  // it does not know, so its result has to be checked before it is used as a subscript.
  EXPECT_DOUBLE_EQ(AuzInsulationTypeFactor("Other"), 0);
  EXPECT_DOUBLE_EQ(AuzInsulationTypeFactor(""), 0);
  EXPECT_EQ(AuzInsulationTypeIndex("Unknown"), -1);
  EXPECT_EQ(AuzInsulationTypeIndex(""), 1);
}
