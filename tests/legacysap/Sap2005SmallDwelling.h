/*
 * Fills the process-wide 2005 heating tables with a few rows and assembles one complete house
 * whose heating is named by the same texts those rows carry. The tables have to be filled before
 * the house is calculated, and they keep their rows until they are cleared. Openings are put into
 * their wall and the walls, roof and floor into the dwelling, which together with the data fields
 * set beforehand makes up the input of a run.
 */
#pragma once
// A small gas-boiler SAP 2005 dwelling and the heating tables it needs, for the engine tests
// and the benchmark.

#include "Element.h"
#include "OlderGlassElements.h"
#include "OlderProductRecords.h"
#include "Sap2005Run.h"
#include "SapTextHelpers.h"
#include "common.h"
#include "uBuilding.h"

#include <memory>

namespace sap2005test {

// GasBoiler and GasControls are written both into the table rows and into the dwelling, so the two
// texts cannot drift apart. The sub-group text goes into the dwelling alone; the boiler row
// carries SubGroupCode 1 instead.
inline const char *GasSubGroup = "Gas boilers (including LPG) 1998 or later";
inline const char *GasBoiler = "Condensing with automatic ignition";
inline const char *GasControls = "Programmer + roomstat + TRVs";

// Exactly the rows the tests name: one gas boiler, one room heater, their controls.
inline void FillHeatingTables() {
  HeatingSystemRecord boiler;
  boiler.GroupCode = 1;
  boiler.SubGroupCode = 1;
  boiler.SystemCode = 102;
  boiler.XMLSystemCode = 102;
  boiler.zSystemName = QString::fromLatin1(GasBoiler);
  boiler.FuelGroup = id_Gas;
  boiler.SpaceEfficiency = 84;
  boiler.Table4HeatingType = 1;
  boiler.Responsiveness = 1.0;
  boiler.NumberOfPumps = 1;
  HeatingSystems2005Table[0] = boiler;
  // Needed although the small dwelling has no secondary heating: the target and ratings dwellings
  // derived from an English house name this heater as theirs.
  HeatingSystemRecord panel;
  panel.GroupCode = 4;
  panel.SubGroupCode = 3;
  panel.SystemCode = 691;
  panel.XMLSystemCode = 691;
  panel.zSystemName = QStringLiteral("Panel, convector or radiant heaters");
  panel.FuelGroup = id_Electric;
  panel.SpaceEfficiency = 100;
  panel.Table4HeatingType = 1;
  panel.Responsiveness = 1.0;
  HeatingSystems2005Table[1] = panel;
  // GroupCode 1 ties these controls to systems of group 1. A test that heats with another group
  // copies this row to the next slot and changes the group.
  HeatingControlsRecord controls;
  controls.GroupCode = 1;
  controls.OrderCode = 6;
  controls.ControlsName = QString::fromLatin1(GasControls);
  controls.XMLSystemCode = 2106;
  controls.ControlCode = 2;
  controls.TempAdj = 0;
  HeatingControls2005Table[0] = controls;
}

// A further row of the fixture tables in Slot: the system of that group, sub-group, code and
// name with its efficiency, Table 4 heating type 1, responsiveness 1 and no pumps.
inline HeatingSystemRecord &AddFixtureSystem(std::size_t Slot, int Group, int SubGroup, int Code,
                                             const char *Name, FuelGroups Fuel, double Efficiency) {
  HeatingSystemRecord &r = HeatingSystems2005Table.at(Slot);
  // The slot is reset first, so nothing of an earlier row remains. The returned reference lets the
  // caller set what the fixed values leave out, such as NumberOfPumps.
  r = HeatingSystemRecord();
  r.GroupCode = Group;
  r.SubGroupCode = SubGroup;
  r.SystemCode = r.XMLSystemCode = Code;
  r.zSystemName = QString::fromLatin1(Name);
  r.FuelGroup = Fuel;
  r.SpaceEfficiency = Efficiency;
  r.Table4HeatingType = 1;
  r.Responsiveness = 1.0;
  return r;
}

inline void ClearHeatingTables() {
  // The tables outlive a test, so the rows that single tests added in higher slots have to go as
  // well.
  HeatingSystems2005Table.fill({});
  HeatingControls2005Table.fill({});
}

inline TElement *NewElement(ElementTypes Type, double U, double Area, bool Curtain = false,
                            const QString &Link = QString()) {
  // One counter for the whole process gives each element its own GUID text. The number an element
  // gets depends on what was made before it, so tests should not expect a particular one.
  static int serial = 0;
  // The true before Curtain marks Area as gross, openings included. Tests of net areas construct
  // their elements directly and pass false there.
  return new TElement(Type, U, Area, 0, 0, QStringLiteral("element"), 0, Link, 0, 0, 0, true,
                      Curtain, QString(), 0, 0, 0, QString::number(++serial), QString());
}

inline TGlassElementV98 *NewOpening(WindowRooflightDoorElements Kind, double U, double Area,
                                    NewBuildingOrientations Face,
                                    GlassElementTypesNew Glazing = id_DblAirLowEHard) {
  return new TGlassElementV98(Glazing, U, Area, 1.0, Face, id_PVCU, id_12mm, QStringLiteral("o"),
                              QString(), 0, 0, 0, 0, 2, id_Table6e_SourceOfGlassUvalue, Kind, 0, 0,
                              0, 0, 1.0, 0, false, 0, 30.0);
}

inline void AddElement(TSAP_V98_Dwelling &D, TElement *E) {
  D.GetElementCollection()->AddObject(GetElementTypeLetter(E->ElementType, E->GUID), E);
}

inline void AddOpening(TElement &E, TGlassElementV98 *O) {
  // Openings belong to their element's collection and not to the dwelling's, so they are reached
  // by going through the elements.
  E.GlassCollection->AddObject(
      GetOpeningTypeLetter(O->NewGlassElementType, O->WindowRooflightDoorElement), O);
}

// A two-storey gas-boiler house facing south: 40 + 40 m2, 2.5 m rooms, 120 l cylinder.
inline void MakeSmallGasBoilerDwelling(TSAP_V98_Dwelling &D) {
  // Elements are added without clearing earlier ones, so D must come without elements; a second
  // call would double the walls, roof and floor.
  TSAP_Data &d = *D.SAP_Data();
  TSAP_V9x_Data &v = *D.SAP_V9x_Data();
  D.Country = id_England;
  D.SetBuildingFaces(id_S);
  // The two storeys use entries 2 and 5; together they give 80 m2 and 40 x 2.5 + 40 x 2.5 = 200
  // m3.
  d.zFloorAreaV98[2] = 40;
  d.zRoomHeightV98[2] = 2.5;
  d.zFloorAreaV98[5] = 40;
  d.zRoomHeightV98[5] = 2.5;
  d.LivingArea = 20;
  v.NumberOfChimneys = 0;
  v.NumberOfFlues = 0;
  d.NumberOfFans = 2;
  d.NumberOfStoreys = 2;
  d.ConstructionType = id_Masonry;
  d.FloorType = id_NonTimber;
  d.DraughtLobby = id_NoDraughtLobby;
  d.PercentDraughtStripped = 100;
  d.NumberOfShelteredSides = 2;
  v.PressTest = id_CalculatedSourceOfQ50;
  d.VentType = id_V98NaturalWithIntermittentExtractFans;
  d.AllDetailsAreRobust = id_AllDetailsAreNOTRobust;
  d.EnterThermalBridgingYvalue = false;
  d.UserSpecifiedHtb = false;
  v.PrimeHeatingGroup = id_Wet;
  v.PrimeSubGroupName = QString::fromLatin1(GasSubGroup);
  v.SetPrimeTypeName(QString::fromLatin1(GasBoiler));
  v.PrimeControlsName = QString::fromLatin1(GasControls);
  v.SetPrimeFuelName(QStringLiteral("Gas (mains)"));
  v.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
  v.SecondHeatingGroup = id_UndefinedHeatingSystemGroup;
  d.WetHeatingEmitter = id_WetEmmitterRadsz;
  v.HotWaterSource = id_HotWaterTank;
  d.TankHeater = id_BoilerFeedz;
  d.TankVolumeRealUserEntered = 120;
  d.HotWaterTankInsulationType = id_Foam;
  d.HotWaterTankInsulationThickness = 50;
  d.InsulatedPrimary = true;
  d.zCylinderStat = true;
  d.CylinderInHeatedSpace = true;
  d.LowEnergyLightingFraction = 0.3;
  d.PumpInHeatedSpace = true;
  d.SolarPannelArea = 0;
  d.OverheatingEnterAirChangeValue = 4;
  d.OverheatingBuildingRegionz = 1;
  d.OverheatingTMP = 5;

  // The 110 m2 are gross: the openings take 6 + 8 + 2 = 16 m2, which leaves 94 m2 of wall.
  TElement *wall = NewElement(id_ExposedWall, 0.35, 110);
  AddOpening(*wall, NewOpening(id_Window, 2.0, 6, id_Front));
  AddOpening(*wall, NewOpening(id_Window, 2.0, 8, id_Back));
  // A solid door names the undefined glazing type, because NewOpening would otherwise describe it
  // as low-emissivity double glazing.
  AddOpening(*wall, NewOpening(id_SolidDoor, 3.0, 2, id_Front, id_NewzUndefinedGlassElementType));
  AddElement(D, wall);
  AddElement(D, NewElement(id_PitchedRoofsInsuBetweenJoist, 0.16, 40));
  AddElement(D, NewElement(id_GroundFloor, 0.25, 40));
}

} // namespace sap2005test
