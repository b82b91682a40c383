// The SAP 2005 dwelling as an object: its defaults, version, sub-dwellings, glazing questions,
// element lists and its clone, plain and full.

#include "OlderProductRecords.h"
#include "SapTextHelpers.h"
#include "uBoilerMakerRecord.h"
#include "uBuilding.h"
#include "uQelSingle.h"

#include <gtest/gtest.h>

namespace {

// The caller owns the new opening until AddOpening hands it to a wall. The last argument comes
// back as the RooflightPitch of 30 that the full clone test looks for.
TGlassElementV98 *NewOpening(WindowRooflightDoorElements Kind, NewBuildingOrientations Face,
                             std::int32_t Overshading = 2) {
  return new TGlassElementV98(id_DblAirLowEHard, 2.0, 1.5, 0, Face, id_PVCU, id_16mm, "W", "", 0, 0,
                              0, 0, Overshading, id_Table6e_SourceOfGlassUvalue, Kind, 0, 0, 0, 0,
                              0, 0, false, 0, 30);
}

// Most values differ from zero or blank, so a clone that drops one is noticed: U-value 0.3, area
// 50, resistance 0.2, SortFall_id 3, party wall type 2, storey 1. The GUID is passed blank and the
// key is made afterwards from the one the wall then holds. The dwelling's list owns the returned
// wall.
TElement *AddWall(TSAP_V98_Dwelling &d, const QString &Description = "Wall") {
  auto *wall = new TElement(id_ExposedWall, 0.3, 50, 0.2, 12, Description, 4, "wall.uvf", 5, 0, 3,
                            true, true, "Brick", 110, 2, 1, "", "{LINK}");
  d.GetElementCollection()->AddObject(GetElementTypeLetter(wall->ElementType, wall->GUID), wall);
  return wall;
}

// The key joins the glazing type and the kind of opening, so it has to be made from the finished
// object. For the window of NewOpening it is "ac", which the full clone test checks on the copy.
// The wall's collection takes the opening over.
void AddOpening(TElement &Wall, TGlassElementV98 *Opening) {
  Wall.GlassCollection->AddObject(
      GetOpeningTypeLetter(Opening->NewGlassElementType, Opening->WindowRooflightDoorElement),
      Opening);
}

} // namespace

TEST(Sap2005Dwelling, DefaultsOfANewDwelling) {
  TQelSettings &settings = QelSettings();
  // A copy of the shared settings is kept so that they can be restored as soon as the dwelling is
  // made. The four values set below differ from each other where they are numbers, so a default
  // read from the wrong setting would show up.
  const TQelSettings saved = settings;
  settings.NewElementAreasAreGross = true;
  settings.DefaultOverheatingWindowOpening = 3;
  settings.DefaultSolarPannelsOvershading = 1;
  settings.DefaultWindTurbineTerrainType = 2;
  settings.Assessor.DefaultAssessorCompanyRelatedPartDisclosure = "None";
  const TSAP_V98_Dwelling d(TargetTER_V98_SAPTypes);
  settings = saved;

  EXPECT_TRUE(d.ElementAreasAreGross);
  EXPECT_EQ(d.BuildingType, id_SAP_V98_Dwellingz);
  EXPECT_FALSE(d.SAP_981);
  // Unlike a new SAP 2001 dwelling, this one does not start out needing a recalculation.
  EXPECT_FALSE(d.NeedsRecalc);
  EXPECT_EQ(d.Country, id_England);
  EXPECT_EQ(d.GetBuildingFaces(), id_UndefinedOrientation);
  EXPECT_FALSE(d.BuildingProjectDate.isEmpty());
  EXPECT_EQ(d.ProjectAssessorCompanyRelatedPartDisclosure(), "None");
  EXPECT_EQ(d.AltTechFuelTypeUsed, id_UnidentifiedV98FuelID);
  ASSERT_NE(d.GetElementCollection(), nullptr);
  EXPECT_TRUE(d.GetElementCollection()->Sorted());
  ASSERT_NE(d.Boiler, nullptr);
  ASSERT_NE(d.BoilerMaker, nullptr);
  EXPECT_EQ(d.Boiler->OriginalStr, "");

  const TSAP_Data &s = *d.GetSAP_Data();
  const TSAP_V9x_Data &v = *d.GetSAP_V9x_Data();
  // Numbers and enumerations are turned into double so that one table and one loop can check them;
  // the field name is printed when a row fails. OverheatingWindowOpening 3,
  // SolarPannelsOvershading 1 and WindTurbineTerrainType 2 come from the settings changed above,
  // not from fixed defaults.
  const struct {
    const char *field;
    double value, expected;
  } values[] = {
      {"NumberOfStoreys", double(s.NumberOfStoreys), 1},
      {"NumberOfShelteredSides", s.NumberOfShelteredSides, 2},
      {"PercentDraughtStripped", s.PercentDraughtStripped, 100},
      {"L50Value", s.L50Value, 10},
      {"FirstPressureTestQ50Value", s.FirstPressureTestQ50Value, 10},
      {"SpecificFanPower", s.SpecificFanPower, 2},
      {"zMechVentDuctType", double(s.zMechVentDuctType), -1},
      {"ThermalBridgingYvalue", s.ThermalBridgingYvalue, 0.08},
      {"OverheatingTMP_Type", double(s.OverheatingTMP_Type), -1},
      {"OverheatingWindowOpening", double(s.OverheatingWindowOpening), 3},
      {"TankVolumeRealUserEntered", s.TankVolumeRealUserEntered, 110},
      {"HotWaterTankInsulationThickness", s.HotWaterTankInsulationThickness, 35},
      {"HotWaterOnlyBoiler_id", double(s.HotWaterOnlyBoiler_id()), -1},
      {"HotWaterOnlyBoilerFuel_id", double(s.HotWaterOnlyBoilerFuel_id()), -1},
      {"SolarPannelsOvershading", double(s.SolarPannelsOvershading), 1},
      {"Solar_Panel_Collector_Data_Source", double(s.Solar_Panel_Collector_Data_Source), 1},
      {"PVOvershading", double(s.PVOvershading), 2},
      {"SecondHeaterTestMethod", double(s.SecondHeaterTestMethod), -1},
      {"CPSUOpTemp", double(s.CPSUOpTemp), 85},
      {"CPSUCylSize", double(s.CPSUCylSize), 270},
      {"ComunityHeatDistSystem", double(s.ComunityHeatDistSystem), -1},
      {"Boiler1HeatFraction", s.Boiler1HeatFraction, 1},
      {"DHWOnlyComunityHeatDistSystem", double(s.DHWOnlyComunityHeatDistSystem), -1},
      {"ScotishSimplifiedMainFuel", double(s.ScotishSimplifiedMainFuel), -1},
      {"SortFall_L50Value", s.SortFall_L50Value, 10},
      {"SortFall_GroundFloorU", s.SortFall_GroundFloorU, 0.25},
      {"WindTurbineTerrainType", double(v.WindTurbineTerrainType), 2},
      {"NumberOfChimneys", double(v.NumberOfChimneys), 0},
  };
  for (const auto &f : values)
    EXPECT_DOUBLE_EQ(f.value, f.expected) << f.field;
  const struct {
    const char *field;
    bool value, expected;
  } flags[] = {
      {"UseDefaultSFP", s.UseDefaultSFP, true},
      {"InsulatedPrimary", s.InsulatedPrimary, true},
      {"zCylinderStat", s.zCylinderStat, true},
      {"CylinderInHeatedSpace", s.CylinderInHeatedSpace, true},
      {"SeperateTimerForDHW", s.SeperateTimerForDHW, true},
      {"SeparateSolarCylinder", s.SeparateSolarCylinder, false},
      {"BoilerInterlock", s.BoilerInterlock, true},
      {"PumpInHeatedSpace", s.PumpInHeatedSpace, true},
      {"OilPumpInHeatedSpace", s.OilPumpInHeatedSpace, true},
      {"GroundFloorArea1IsHeatlossFloor", s.GroundFloorArea1IsHeatlossFloor, true},
      {"FirstFloorAreaIsHeatlossFloor", s.FirstFloorAreaIsHeatlossFloor, false},
      {"AsDesigned", v.AsDesigned, true},
  };
  for (const auto &f : flags)
    EXPECT_EQ(f.value, f.expected) << f.field;
  EXPECT_EQ(v.PressTest, id_PressTestSourceOfQ50);
  EXPECT_EQ(s.AllDetailsAreRobust, id_AllDetailsAreRobustUndefined);
  EXPECT_EQ(s.SEDBUKKeepHot, id_KeepHotNone);
  EXPECT_EQ(s.ThermalStoreType, id_IntegratedThermalStoreType);
  EXPECT_EQ(s.InstWaterHeaterFuel, id_StdTarrifElecInstHotWaterFuel);
  EXPECT_EQ(s.PrimaryRoomHeatingBoilerMake, "Unspecified make");
  EXPECT_EQ(s.PrimaryRoomHeatingBoilerModel, "Unspecified make");
  EXPECT_NE(s.MechVentMaker, nullptr);
  EXPECT_NE(s.CentralMEV_MVHR, nullptr);
  EXPECT_NE(s.DeCentralMEV, nullptr);
}

// A dwelling of the actual kind makes a target and a ratings companion and is its own parent. The
// companions point back to it. The ratings companion has no target of its own, so the family does
// not go on making itself.
TEST(Sap2005Dwelling, VersionAndSubDwellings) {
  TSAP_V98_Dwelling d(ActualDER_V98SAPTypes);
  EXPECT_EQ(d.getSAPVersionStr(), "9.80");
  // The flag alone moves the version from 980 to 981, and the text follows it from "9.80" to
  // "9.81".
  d.SAP_981 = true;
  EXPECT_EQ(d.getSAPVersion(), 981);
  EXPECT_EQ(d.getSAPVersionStr(), "9.81");
  EXPECT_EQ(d.ParentSAP_V98_Dwelling, &d);
  ASSERT_NE(d.TargetSAP_V98_Dwelling2, nullptr);
  ASSERT_NE(d.RattingsSAP_V98_Dwelling, nullptr);
  EXPECT_EQ(d.TargetSAP_V98_Dwelling2->V98SAPType, TargetTER_V98_SAPTypes);
  EXPECT_EQ(d.RattingsSAP_V98_Dwelling->V98SAPType, Ratings_V98SAPTypes);
  EXPECT_EQ(d.TargetSAP_V98_Dwelling2->ParentSAP_V98_Dwelling, &d);
  EXPECT_EQ(d.RattingsSAP_V98_Dwelling->ParentSAP_V98_Dwelling, &d);
  EXPECT_EQ(d.RattingsSAP_V98_Dwelling->TargetSAP_V98_Dwelling2, nullptr);
  // A ratings dwelling made by itself has neither a parent nor a target companion, so code that
  // follows these pointers has to allow for null.
  const TSAP_V98_Dwelling alone(Ratings_V98SAPTypes);
  EXPECT_EQ(alone.ParentSAP_V98_Dwelling, nullptr);
  EXPECT_EQ(alone.TargetSAP_V98_Dwelling2, nullptr);
  // With no elements there is no opening that could lack a size, so the answer is false.
  EXPECT_FALSE(alone.GlassElementsHaveSizesMissing());
  // user-defined fan power without fans
  EXPECT_EQ(alone.getSPFFromUserDefinedData(), 0);
}

TEST(Sap2005Dwelling, AverageOvershadingOfTheWindows) {
  // In these rows the code is 4 minus the rounded mean of the windows' overshading: 1, 2, 2 gives
  // 5 / 3 = 1.67, rounded to 2, and so code 2. No windows at all gives 4, the same as windows with
  // 0.
  const struct {
    std::vector<int> windows;
    int code;
  } cases[] = {{{1, 2, 2}, 2}, {{3, 3, 3}, 1}, {{}, 4}, {{0, 0}, 4}, {{3}, 1}, {{1}, 3}};
  for (const auto &c : cases) {
    // A new dwelling for each row keeps the windows of the previous row out of the mean.
    TSAP_V98_Dwelling d(TargetTER_V98_SAPTypes);
    TElement *wall = AddWall(d);
    for (int o : c.windows)
      AddOpening(*wall, NewOpening(id_Window, id_Front, o));
    // doors and rooflights do not count
    AddOpening(*wall, NewOpening(id_FullGlazedDoor, id_Front, 0));
    // The door with 0 and this rooflight with 3 would change the result if they counted: 3, 3, 3
    // would become 12 / 5 = 2.4, rounded to 2, and give code 2 instead of 1.
    AddOpening(*wall, NewOpening(id_RLightDblOver70, id_Front, 3));
    EXPECT_EQ(d.getAverageGlassOvershadingXML(), c.code) << c.windows.size();
  }
}

// The question is answered with true until one opening that counts has a definite face, so a
// dwelling without elements or without openings is also unknown.
TEST(Sap2005Dwelling, GlazingOrientationUnknown) {
  TSAP_V98_Dwelling d(TargetTER_V98_SAPTypes);
  EXPECT_TRUE(d.AllGlazingOrientationIsUnknown()) << "no elements";
  TElement *wall = AddWall(d);
  EXPECT_TRUE(d.AllGlazingOrientationIsUnknown()) << "no openings";
  // Left-right names two sides and so counts as unknown, just as the undefined orientation does.
  AddOpening(*wall, NewOpening(id_Window, id_LeftRight));
  AddOpening(*wall, NewOpening(id_Window, id_UndefinedNewBuildingOrientation));
  AddOpening(*wall, NewOpening(id_SolidDoor, id_Front)); // doors are not looked at
  EXPECT_TRUE(d.AllGlazingOrientationIsUnknown());
  // Rooflights are looked at, unlike doors, so this single one facing the front turns the answer
  // to false.
  AddOpening(*wall, NewOpening(id_RLightDblUnder70, id_Front));
  EXPECT_FALSE(d.AllGlazingOrientationIsUnknown());
}

TEST(Sap2005Dwelling, HeatingSystemGroupFromXML) {
  // The position in the array is the XML code. Several codes share a group: 2, 3 and 4 are wet
  // systems, 5 and 9 are both warm air. Codes 0, 1 and 12 have no group.
  const HeatingSystemGroups groups[] = {id_UndefinedHeatingSystemGroup,
                                        id_UndefinedHeatingSystemGroup,
                                        id_Wet,
                                        id_Wet,
                                        id_Wet,
                                        id_WarmAir,
                                        id_zCommunityHeatingscheme,
                                        id_Storage,
                                        id_ElectricUnderfloorHeating,
                                        id_WarmAir,
                                        id_Room,
                                        id_zOtherHeatingSystemGroup,
                                        id_UndefinedHeatingSystemGroup};
  for (int code = 0; code <= 12; ++code)
    EXPECT_EQ(TSAP_V98_Dwelling::HeatingSystemGroupFromXML(code), groups[code]) << code;
  // A code below the range gives the undefined group too, as 12 does above the last mapped code,
  // and raises nothing.
  EXPECT_EQ(TSAP_V98_Dwelling::HeatingSystemGroupFromXML(-1), id_UndefinedHeatingSystemGroup);
}

TEST(Sap2005Dwelling, ClearAndFreeElements) {
  TSAP_V98_Dwelling d(TargetTER_V98_SAPTypes);
  // One wall with an opening and one without, so that clearing has to deal with both.
  AddOpening(*AddWall(d), NewOpening(id_Window, id_Front));
  AddWall(d);
  d.ClearElements();
  EXPECT_TRUE(d.NeedsRecalc);
  // ClearElements leaves an empty list in place, and AddWall below relies on that because it uses
  // the list without a null check.
  ASSERT_NE(d.GetElementCollection(), nullptr);
  EXPECT_EQ(d.GetElementCollection()->Count(), 0);
  AddWall(d);
  d.FreeElements();
  EXPECT_EQ(d.GetElementCollection(), nullptr);
  // without a collection only NeedsRecalc is set
  d.NeedsRecalc = false;
  d.ClearElements();
  EXPECT_TRUE(d.NeedsRecalc);
  // Freeing a second time finds no list and leaves the pointer null.
  d.FreeElements();
  EXPECT_EQ(d.GetElementCollection(), nullptr);
}

// The source gets values that differ from the defaults, so each check below tells a copied field
// from one left alone. Floor areas, elements, client, plot and description stay behind in a plain
// clone, while the heating, hot water and ventilation inputs come across.
TEST(Sap2005Dwelling, PlainCloneCopiesTheInputsButNotTheGeometry) {
  TSAP_V98_Dwelling source(ActualDER_V98SAPTypes);
  TSAP_Data &s = *source.GetSAP_Data();
  s.zFloorAreaV98[2] = 60;
  s.SetTotalFloorArea(60);
  s.NumberOfStoreys = 2;
  s.VentType = id_V98BalancedMechWithRecover;
  s.TankVolumeRealUserEntered = 160;
  s.SetCombiBoilerType(id_CombiBoilerTypeStorageCombiPrim);
  s.SetHotWaterOnlyBoiler_id(7);
  s.WetHeatingEmitter = id_WetUnderScreed;
  s.OpenPlanFlat = true;
  s.SortFall_WindowU = 1.8; // not copied
  // A SAP 2005 clone leaves this flag behind, while a plain SAP 2009 clone takes it, as
  // PlainAndFullCloneOfTheStore checks.
  s.DeclaredSEDBUKBoilerIsCondensing = true;
  source.GetSAP_V9x_Data()->PrimeHeatingGroup = id_Wet;
  source.GetSAP_V9x_Data()->SetPrimeFuelName("mains gas");
  source.GetSAP_V9x_Data()->HotWaterSource = id_HotWaterCombiBoiler;
  source.Country = id_Scotland;
  source.SetBuildingFaces(id_SW);
  source.BuildingClient[0] = "Client";
  source.PlotNumber = "Plot 4";
  source.BuildingDescription = "Source";
  source.ActualSAP = 81;
  source.AltTechDescription = "Heat pump";
  // The source has a wall with a window, so the empty element list of the target further down
  // shows that a plain clone does not copy elements.
  AddOpening(*AddWall(source), NewOpening(id_Window, id_Front));
  source.Boiler =
      std::make_unique<TBoiler2005>("$103,206", "010641,000001,Alpha Therm,Alpha,CD32C");
  source.BoilerMaker = std::make_unique<TBoilerMaker2005>("000001,Alpha Therm");

  // The target is of another kind than the source on purpose: the clone must leave V98SAPType as
  // it was, or a ratings companion would turn into an actual dwelling.
  TSAP_V98_Dwelling target(Ratings_V98SAPTypes);
  target.Clone(&source, false);
  const TSAP_Data &t = *target.GetSAP_Data();
  // The target never had floor areas or elements, so zero here means that the source's 60 and its
  // wall were not taken.
  EXPECT_EQ(t.zFloorAreaV98[2], 0);
  EXPECT_EQ(t.TotalFloorArea(), 0);
  EXPECT_FALSE(t.OpenPlanFlat);
  EXPECT_EQ(target.GetElementCollection()->Count(), 0);
  EXPECT_EQ(target.BuildingClient[0], "");
  EXPECT_EQ(target.PlotNumber, "");
  EXPECT_EQ(t.NumberOfStoreys, 2);
  EXPECT_EQ(t.VentType, id_V98BalancedMechWithRecover);
  EXPECT_EQ(t.TankVolumeRealUserEntered, 160);
  EXPECT_EQ(t.CombiBoilerType(), id_CombiBoilerTypeStorageCombiPrim);
  EXPECT_EQ(t.HotWaterOnlyBoiler_id(), 7);
  EXPECT_EQ(t.WetHeatingEmitter, id_WetUnderScreed);
  EXPECT_EQ(t.SortFall_WindowU, 0);
  EXPECT_FALSE(t.DeclaredSEDBUKBoilerIsCondensing);
  EXPECT_EQ(target.GetSAP_V9x_Data()->PrimeHeatingGroup, id_Wet);
  EXPECT_EQ(target.GetSAP_V9x_Data()->PrimeFuelName(), "mains gas");
  EXPECT_EQ(target.GetSAP_V9x_Data()->HotWaterSource, id_HotWaterCombiBoiler);
  EXPECT_EQ(target.Country, id_Scotland);
  EXPECT_EQ(target.GetBuildingFaces(), id_SW);
  EXPECT_EQ(target.AltTechDescription, "Heat pump");
  EXPECT_EQ(target.BuildingDescription, "");
  EXPECT_EQ(target.ActualSAP, 0);
  EXPECT_EQ(target.V98SAPType, Ratings_V98SAPTypes);
  // product records rebuilt from the source's lines
  EXPECT_NE(target.Boiler.get(), source.Boiler.get());
  // The new record is parsed again from the source's header and line; CD32C is the fifth field of
  // that line. The two dwellings therefore hold separate records and each can free its own.
  EXPECT_EQ(target.Boiler->TableStr, "$103,206");
  EXPECT_EQ(target.Boiler->Model, "CD32C");
  EXPECT_EQ(target.BoilerMaker->Name, "Alpha Therm");
}

// A full clone also takes the geometry and the project texts, and it adds copies of the elements
// to what the target already has.
TEST(Sap2005Dwelling, FullCloneAppendsCopiesOfTheElements) {
  TSAP_V98_Dwelling source(ActualDER_V98SAPTypes);
  source.GetSAP_Data()->zFloorAreaV98[5] = 45;
  source.GetSAP_Data()->SetTotalFloorArea(45);
  source.GetSAP_Data()->LinearThermalTransmittance[3] = 0.05;
  source.LocationInCountry = 12;
  source.BuildingProjectRef = "Ref 1";
  source.SetHouseType("Detached house");
  TElement *wall = AddWall(source, "South wall");
  // The room, the SAP name and the heat capacity below are set here to show that the copy starts
  // without them.
  wall->IESRoomID = "R1";
  wall->SAP_Name = "Walls (1)";
  wall->HeatCapBelow = 9;
  TGlassElementV98 *window = NewOpening(id_Window, id_Back, 3);
  window->mmOverhangDepth = 500;
  // NumberOff, the room and the deletion mark are not copied either. If the mark were, a later
  // deletion of marked openings would remove the copy as well.
  window->NumberOff = 4;
  window->IESRoomID = "R1";
  window->MarkedForDeletion = true;
  AddOpening(*wall, window);

  TSAP_V98_Dwelling target(Ratings_V98SAPTypes);
  // This wall is already in the target before the clone, so the expected count is 1 + 1 = 2. A
  // caller that wants just the source's elements has to clear the list first.
  AddWall(target, "Already there");
  target.Clone(&source, true);
  EXPECT_EQ(target.GetSAP_Data()->zFloorAreaV98[5], 45);
  EXPECT_EQ(target.GetSAP_Data()->TotalFloorArea(), 45);
  EXPECT_EQ(target.GetSAP_Data()->LinearThermalTransmittance[3], 0.05);
  EXPECT_EQ(target.LocationInCountry, 12);
  EXPECT_EQ(target.BuildingProjectRef, "Ref 1");
  EXPECT_EQ(target.HouseType(), "Detached house");
  ASSERT_EQ(target.GetElementCollection()->Count(), 2);
  // The list is sorted by a key that contains the GUID, and this wall's GUID was not chosen by the
  // test, so its position is unknown and it is looked up by description.
  const TElement *copy = nullptr;
  for (int i = 0; i < 2; ++i)
    if (target.GetElementCollection()->Objects(i)->Description == "South wall")
      copy = target.GetElementCollection()->Objects(i);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, wall);
  // Source and copy are different objects with the same GUID, so one can be matched with the
  // other.
  EXPECT_EQ(copy->GUID, wall->GUID);
  EXPECT_EQ(copy->LinkedGUID, "{LINK}");
  EXPECT_EQ(copy->getUvalue(), 0.3);
  EXPECT_EQ(copy->getUserEnteredArea(), 50);
  EXPECT_EQ(copy->getThermalResOfUnheatedSpace(), 0.2);
  EXPECT_EQ(copy->SortFall_id, 3);
  EXPECT_TRUE(copy->CurtainWall);
  EXPECT_EQ(copy->ElementHeatCapConstruction, "Brick");
  EXPECT_EQ(copy->PartyWallTypeID, 2);
  EXPECT_EQ(copy->RelativeStorey, 1);
  EXPECT_EQ(copy->IESRoomID, "");
  EXPECT_EQ(copy->SAP_Name, "");
  EXPECT_EQ(copy->HeatCapBelow, 0);
  ASSERT_EQ(copy->GlassCollection->Count(), 1);
  // The collection gives out openings as their base type, and the SAP 2005 fields are reachable
  // after a cast. A null here would mean that the copy was made as another class.
  const auto *opening = dynamic_cast<const TGlassElementV98 *>(copy->GlassCollection->Objects(0));
  ASSERT_NE(opening, nullptr);
  EXPECT_NE(opening, window);
  EXPECT_EQ(opening->FaceOfBuilding, id_Back);
  EXPECT_EQ(opening->Overshading, 3);
  EXPECT_EQ(opening->mmOverhangDepth, 500);
  EXPECT_EQ(opening->RooflightPitch, 30);
  EXPECT_EQ(opening->NumberOff, 0);
  EXPECT_EQ(opening->IESRoomID, "");
  EXPECT_FALSE(opening->MarkedForDeletion);
  EXPECT_EQ(copy->GlassCollection->Strings(0), "ac");

  // a SAP 2005 target keeps its own central unit, a SAP 2009/2012 one takes the source's
  delete source.GetSAP_Data()->CentralMEV_MVHR;
  source.GetSAP_Data()->CentralMEV_MVHR =
      new TCentralMEV_MVHR("$321,421", "500002,020002,Vent Axia,Vent Axia,MVDC,,,2012,1,2,0");
  // The pointer is kept to show that the clone neither replaces nor refills the target's unit,
  // which stays blank although the source now has a filled one.
  const TCentralMEV_MVHR *own = target.GetSAP_Data()->CentralMEV_MVHR;
  target.Clone(&source, false);
  EXPECT_EQ(target.GetSAP_Data()->CentralMEV_MVHR, own);
  EXPECT_EQ(own->OriginalStr, "");
  // The same source gives its unit to a SAP 2009 target, which builds it anew from the header and
  // the line; MVDC is the fifth field.
  TSAP_V99_Dwelling v99(Ratings_V98SAPTypes);
  v99.Clone(static_cast<const TSAP_V98_Dwelling *>(&source), false);
  EXPECT_EQ(v99.GetSAP_Data()->CentralMEV_MVHR->Model, "MVDC");
  EXPECT_EQ(v99.GetSAP_Data()->CentralMEV_MVHR->TableStr, "$321,421");
}

namespace {

// Every field of an element a copy is made of, and its openings' fields.
void ExpectSameElement(const TElement &a, const TElement &b, const QString &where) {
  // The trace adds the dwelling and element to each failure message. GUIDs are not compared here,
  // because a source with a blank one gets a different GUID in each clone; the caller deals with
  // them. A failed ASSERT leaves just this helper, and the calling test goes on.
  SCOPED_TRACE(where.toStdString());
  EXPECT_EQ(a.ElementType, b.ElementType);
  EXPECT_EQ(a.IES_DFAFileElementID, b.IES_DFAFileElementID);
  EXPECT_EQ(a.IESRoomID, b.IESRoomID);
  EXPECT_EQ(a.IESAdjCondition, b.IESAdjCondition);
  EXPECT_EQ(a.IESElementID, b.IESElementID);
  EXPECT_EQ(a.IESAzimuth, b.IESAzimuth);
  EXPECT_EQ(a.IESSlope, b.IESSlope);
  EXPECT_EQ(a.Description, b.Description);
  EXPECT_EQ(a.SAP_Name, b.SAP_Name);
  EXPECT_EQ(a.CurtainWall, b.CurtainWall);
  EXPECT_EQ(a.PartyWallTypeID, b.PartyWallTypeID);
  EXPECT_EQ(a.RelativeStorey, b.RelativeStorey);
  EXPECT_EQ(a.LinkedGUID, b.LinkedGUID);
  EXPECT_EQ(a.getUvalue(), b.getUvalue());
  EXPECT_EQ(a.zArea, b.zArea);
  EXPECT_EQ(a.ThermalResOfUnheatedSpace, b.ThermalResOfUnheatedSpace);
  EXPECT_EQ(a.Perimeter, b.Perimeter);
  EXPECT_EQ(a.SortFall_id, b.SortFall_id);
  EXPECT_EQ(a.CostPer, b.CostPer);
  EXPECT_EQ(a.UvalueFileName, b.UvalueFileName);
  EXPECT_EQ(a.UvalueTConstructionName, b.UvalueTConstructionName);
  EXPECT_EQ(a.zDateStamp, b.zDateStamp);
  EXPECT_EQ(a.ElementAreasAreGross, b.ElementAreasAreGross);
  EXPECT_EQ(a.ElementHeatCapConstruction, b.ElementHeatCapConstruction);
  EXPECT_EQ(a.HeatCap, b.HeatCap);
  EXPECT_EQ(a.HeatCapBelow, b.HeatCapBelow);
  // Both collections must exist even for an element without openings. This catches a reclone that
  // does not give back the collection removed by FreeGlassElements in the round before.
  ASSERT_NE(a.GlassCollection, nullptr);
  ASSERT_NE(b.GlassCollection, nullptr);
  ASSERT_EQ(a.GlassCollection->Count(), b.GlassCollection->Count());
  // Openings are compared by position, so their order has to match as well as their contents.
  for (int j = 0; j < a.GlassCollection->Count(); ++j) {
    EXPECT_EQ(a.GlassCollection->Strings(j), b.GlassCollection->Strings(j)) << j;
    const auto *x = dynamic_cast<const TGlassElementV98 *>(a.GlassCollection->Objects(j));
    const auto *y = dynamic_cast<const TGlassElementV98 *>(b.GlassCollection->Objects(j));
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(x->NewGlassElementType, y->NewGlassElementType) << j;
    EXPECT_EQ(x->WindowRooflightDoorElement, y->WindowRooflightDoorElement) << j;
    EXPECT_EQ(x->FaceOfBuilding, y->FaceOfBuilding) << j;
    EXPECT_EQ(x->Area, y->Area) << j;
    EXPECT_EQ(x->Overshading, y->Overshading) << j;
    EXPECT_EQ(x->mmOverhangDepth, y->mmOverhangDepth) << j;
    EXPECT_EQ(x->IESRoomID, y->IESRoomID) << j;
    EXPECT_EQ(x->NumberOff, y->NumberOff) << j;
    EXPECT_EQ(x->MarkedForDeletion, y->MarkedForDeletion) << j;
  }
}

} // namespace

// A companion cloned again and again over other dwellings refills its element objects: each
// round must leave exactly what a fresh clone of that dwelling has, whether the new dwelling
// has more, fewer or other elements than the last one.
TEST(Sap2005Dwelling, RecloneOverOtherDwellingsEqualsAFreshClone) {
  // One row of test data becomes one element, and Openings tells how many openings it gets.
  struct Part {
    ElementTypes Type;
    const char *Description;
    double Uvalue;
    const char *Guid; // blank: the copy gets a new one
    int Openings;
  };
  // The rounds have 3, 5, 1, 0 and 2 elements, so the reused list has to grow, shrink, become
  // empty and fill again. The kinds at the same place change too, so a value that belongs to the
  // former kind would be seen.
  const std::vector<std::vector<Part>> dwellings = {
      {{id_ExposedWall, "Front wall", 0.3, "{A1}", 2},
       {id_GroundFloor, "Floor", 0.22, "{A2}", 0},
       {id_PitchedRoofsInsuBetweenJoist, "Roof", 0.16, "{A3}", 1}},
      // more elements, other kinds, one without a GUID, a party floor that loses no heat
      {{id_PartyWall, "Party wall", 0.5, "{B1}", 0},
       {id_ExposedWall, "Back wall", 0.28, "  ", 3},
       {id_PartyFloor, "Party floor", 0.7, "{B3}", 0},
       {id_FlatRoofz, "Flat roof", 0.18, "{B4}", 1},
       {id_ExposedFloor, "Exposed floor", 0.25, "{B5}", 0}},
      // fewer
      {{id_InternalWall, "Internal", 0.9, "{C1}", 1}},
      // none
      {},
      {{id_ExposedWall, "Side wall", 0.35, "{D1}", 1}, {id_GroundFloor, "Slab", 0.2, "{D2}", 0}},
  };

  // The companion lives through all rounds and carries the leftovers of one into the next, while
  // source and fresh are made anew in each round.
  TSAP_V98_Dwelling companion(Ratings_V98SAPTypes);
  for (std::size_t n = 0; n < dwellings.size(); ++n) {
    TSAP_V98_Dwelling source(ActualDER_V98SAPTypes);
    for (std::size_t i = 0; i < dwellings[n].size(); ++i) {
      const Part &p = dwellings[n][i];
      // The values depend on the round and the position, so something left over from another
      // element differs from what is expected: the area is 10 for the first element and 11 for the
      // second.
      auto *e = new TElement(p.Type, p.Uvalue, 10.0 + double(i), 0.1 * double(i), 4 + double(n),
                             p.Description, 2.5, "f.uvf", int(n), 0, int(i), i % 2 == 0, i == 1,
                             "Block", 60 + double(i), int(n), int(i), p.Guid, "{L}");
      e->IESRoomID = "room"; // not copied
      // Openings alternate between a window at the front and a half-glazed door at the back. With
      // three of them the overshading runs 1, 2, 3 and the overhang depth 0, 100, 200.
      for (int k = 0; k < p.Openings; ++k) {
        TGlassElementV98 *o =
            NewOpening(k % 2 ? id_HalfGlazedDoor : id_Window, k % 2 ? id_Back : id_Front, 1 + k);
        o->mmOverhangDepth = 100 * k;
        AddOpening(*e, o);
      }
      source.GetElementCollection()->AddObject(GetElementTypeLetter(e->ElementType, e->GUID), e);
    }

    // Clone with true adds to the list, so the elements of the last round have to be set aside
    // first; otherwise the second round would end with more than its 5 elements.
    companion.ClearElementsForReclone();
    companion.Clone(&source, true);
    TSAP_V98_Dwelling fresh(Ratings_V98SAPTypes);
    fresh.Clone(&source, true);

    const TElementCollection &got = *companion.GetElementCollection();
    const TElementCollection &want = *fresh.GetElementCollection();
    // The counts are asserted before the loops use one index for both lists. In the round without
    // elements both are 0 and the loops do nothing.
    ASSERT_EQ(got.Count(), int(dwellings[n].size())) << n;
    ASSERT_EQ(want.Count(), got.Count()) << n;
    for (int i = 0; i < got.Count(); ++i) {
      const QString where = QString("dwelling %1 element %2").arg(n).arg(i);
      const TElement &g = *got.Objects(i);
      const TElement &w = *want.Objects(i);
      // This is the wall whose GUID in the table is two spaces, which counts as blank. The
      // companion and the fresh clone each give it a new GUID, so the two cannot be compared;
      // instead the key must fit the companion's own.
      if (w.Description == "Back wall") {
        // a fresh GUID each time; the key is made from it
        EXPECT_FALSE(g.GUID.trimmed().isEmpty()) << where.toStdString();
        EXPECT_EQ(got.Strings(i), GetElementTypeLetter(g.ElementType, g.GUID));
      } else {
        EXPECT_EQ(g.GUID, w.GUID) << where.toStdString();
        EXPECT_EQ(got.Strings(i), want.Strings(i)) << where.toStdString();
      }
      ExpectSameElement(g, w, where);
    }

    // what the calculation or the user may have set on the companion's elements since
    for (int i = 0; i < got.Count(); ++i) {
      // These fields are made dirty for the next round. Those that a clone does not copy must be
      // reset when the object is used again, or the companion would differ from a fresh clone.
      TElement &e = *got.Objects(i);
      e.IESRoomID = "R";
      e.IES_DFAFileElementID = "F";
      e.IESAdjCondition = "A";
      e.IESElementID = "E";
      e.IESAzimuth = 90;
      e.IESSlope = 45;
      e.SAP_Name = "Walls (9)";
      e.UvalueTConstructionName = "T";
      e.HeatCapBelow = 7;
      e.LinkedGUID = "{CHANGED}";
      // The changed openings are reused too, so their marks, rooms and overshading must not
      // survive into the next round.
      for (int j = 0; e.GlassCollection && j < e.GlassCollection->Count(); ++j) {
        auto *o = dynamic_cast<TGlassElementV98 *>(e.GlassCollection->Objects(j));
        ASSERT_NE(o, nullptr);
        o->NumberOff = 3;
        o->IESRoomID = "R";
        o->MarkedForDeletion = true;
        o->Overshading = 4;
      }
      // The first element loses its collection and the others get one opening more, so the next
      // round has to make a collection as well as get rid of a surplus opening.
      if (i == 0)
        e.FreeGlassElements();
      else
        AddOpening(e, NewOpening(id_RLightDblUnder70, id_Left));
    }
  }
}
