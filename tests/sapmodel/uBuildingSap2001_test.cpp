// The SAP 2001 dwelling as an object: the defaults of a new dwelling and its element lists.

#include "OlderProductRecords.h"
#include "SapTextHelpers.h"
#include "uBoilerMakerRecord.h"
#include "uBuilding.h"
#include "uQelSingle.h"

#include <gtest/gtest.h>

// The settings are one shared object that the constructor reads. They are put back right after the
// dwelling is made, before the first check, so a failing check cannot leave changed settings to
// later tests.
TEST(Sap2001Dwelling, DefaultsOfANewDwelling) {
  TQelSettings &settings = QelSettings();
  const TQelSettings saved = settings;
  settings.Country = id_NortherIreland;
  settings.NewElementAreasAreGross = true;
  const TDwelling d;
  settings = saved;

  EXPECT_EQ(d.Country, id_NortherIreland);
  EXPECT_TRUE(d.ElementAreasAreGross);
  EXPECT_TRUE(d.NeedsRecalc);
  EXPECT_TRUE(d.IsNewBuilding);
  EXPECT_FALSE(d.SAPcompleted);
  EXPECT_EQ(d.BuildingType, id_Dwelling);
  EXPECT_FALSE(d.BuildingProjectDate.isEmpty());
  // ventilation: 2 sheltered sides, 1 storey, 100 % draught-stripped, air permeability 0.1
  const double vent[7] = {0, 0, 0, 2, 1, 100, 0.1};
  // VentValues is numbered from 1 and the array from 0, so VentValues[4] is compared with vent[3],
  // the 2 sheltered sides.
  for (int n = 1; n <= 7; ++n)
    EXPECT_DOUBLE_EQ(d.VentValues[n], vent[n - 1]) << n;
  EXPECT_EQ(d.PressTest, id_UndefinedPressTest);
  EXPECT_EQ(d.VentType, id_UndefinedBuildingVentilation);
  EXPECT_DOUBLE_EQ(d.TankVolumeReal, 110);
  EXPECT_DOUBLE_EQ(d.InsulationThickness, 35);
  EXPECT_TRUE(d.InsulatedPrimary);
  EXPECT_TRUE(d.PrimaryNoMoreThan1500mmlong);
  EXPECT_TRUE(d.zCylinderStat);
  EXPECT_TRUE(d.PumpInHeatedSpace);
  EXPECT_TRUE(d.OilPumpInHeatedSpace);
  EXPECT_FALSE(d.OffPeakElecImmers);
  EXPECT_EQ(d.ThermalStoreCoupling, id_CloseCoupledThermalStore);
  EXPECT_EQ(d.ThermalStoreType, id_IntegratedThermalStoreType);
  EXPECT_EQ(d.InstWaterHeaterFuel, id_StdTarrifElecInstHotWaterFuel);
  EXPECT_EQ(d.SEDBUKKeepHot, id_KeepHotNone);
  EXPECT_EQ(d.SEDBUKKeepHotFuel, id_KeepHotMainFuel);
  EXPECT_TRUE(d.BoilerInterlock);
  EXPECT_EQ(d.CPSUOpTemp, 85);
  EXPECT_EQ(d.CPSUCylSize, 270);
  EXPECT_EQ(d.ComunityHeatDistSystem, -1);
  EXPECT_EQ(d.Box[7], 0);
  EXPECT_EQ(d.Box[145], 0);
  // 145 is the last number Box accepts; the next one raises instead of reading past the end.
  EXPECT_THROW(d.Box[146], std::out_of_range);
  ASSERT_NE(d.Boiler, nullptr);
  ASSERT_NE(d.BoilerMaker, nullptr);
  EXPECT_EQ(d.Boiler->OriginalStr, "");
  ASSERT_NE(d.GetElementCollection(), nullptr);
  EXPECT_TRUE(d.GetElementCollection()->Sorted());
}

TEST(Sap2001Dwelling, ElementsWithOpeningsAreFreedWithTheDwelling) {
  TDwelling d;
  EXPECT_FALSE(d.getAllFramesAreMetal()) << "no windows, no metal frames";
  auto *wall = new TElement(id_ExposedWall, 0.45, 80, 0, 0, "Wall", 0, "", 0, 0, -1, false, false,
                            "", 0, 0, 0, "", "");
  // The key is made from the wall's GUID, so the wall has to exist before it can be added. From
  // here the list owns it and the local pointer is just a way in.
  d.GetElementCollection()->AddObject(GetElementTypeLetter(wall->ElementType, wall->GUID), wall);
  EXPECT_FALSE(d.getAllFramesAreMetal()) << "a wall without openings";
  auto *window = new TGlassElementOld(id_DblAir, 3.1, 2, 0, id_S, id_MetalNoBreak, id_12mm, "", "",
                                      0, 0, 0, 0, 1, false, id_Window);
  wall->GlassCollection->AddObject(GetOpeningTypeLetter(id_DblAir, id_Window), window);
  EXPECT_TRUE(d.getAllFramesAreMetal());
  // This door has a wooden frame, so the answer would turn false if doors were counted.
  auto *door = new TGlassElementOld(id_zSng, 3, 2, 0, id_N, id_Wood, id_12mm, "", "", 0, 0, 0, 0, 1,
                                    false, id_SolidDoor);
  wall->GlassCollection->AddObject(GetOpeningTypeLetter(id_zSng, id_SolidDoor), door);
  EXPECT_TRUE(d.getAllFramesAreMetal()) << "doors do not count";
  window->Frame = id_Wood;
  EXPECT_FALSE(d.getAllFramesAreMetal());

  // A new dwelling already needs a recalculation, so the flag is lowered first to show that
  // ClearElements raises it. Clearing keeps an empty list, while FreeElements drops the list
  // itself. After either, wall, window and door must not be used.
  d.NeedsRecalc = false;
  d.ClearElements();
  EXPECT_TRUE(d.NeedsRecalc);
  EXPECT_EQ(d.GetElementCollection()->Count(), 0);
  d.FreeElements();
  EXPECT_EQ(d.GetElementCollection(), nullptr);
  d.NeedsRecalc = false;
  // With the list gone ClearElements has nothing to empty, yet it must still raise the flag and
  // not touch the null list.
  d.ClearElements();
  EXPECT_TRUE(d.NeedsRecalc);
}
