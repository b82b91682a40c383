#pragma once
// A small SAP 2001 dwelling for the engine's tests, and fixture rows of the SAP 2001 heating and
// control tables (the published tables are not installed): exactly the rows the tests name.

#include "Element.h"
#include "OlderGlassElements.h"
#include "SapTextHelpers.h"
#include "uBuilding.h"

#include <QString>

namespace sap2001test {

inline const QString kGasBoilers = QStringLiteral("Gas boilers (including LPG) 1998 or later");
inline const QString kCondensing = QStringLiteral("Condensing boiler");
inline const QString kGas = QStringLiteral("Gas (mains)");
inline const QString kControls = QStringLiteral("Programmer + roomstat + TRVs");
inline const QString kHeatPumps = QStringLiteral("Heat pumps");
inline const QString kHeatPump = QStringLiteral("Ground-to-water heat pump");
inline const QString kRoomGas = QStringLiteral("Gas");
inline const QString kGasFire = QStringLiteral("Gas fire");

// Rows: the condensing gas boiler, a wet heat pump (sub-group 8, system 2) and a gas fire.
inline void InstallFixtureTables() {
  HeatingSystemRecord boiler;
  boiler.GroupCode = 1;
  boiler.SubGroupCode = 1;
  boiler.SystemCode = 1;
  boiler.zSystemName = kCondensing;
  boiler.Table4HeatingType = 1;
  boiler.FuelGroup = id_Gas;
  boiler.SpaceEfficiency = 85;
  boiler.Responsiveness = 1;
  boiler.FanAssisted = true;
  boiler.Table11Column1Group = 1;
  boiler.NumberOfPumps = 1;
  boiler.NumberOfBoilers = 1;
  HeatingSystemsTable[0] = boiler;

  HeatingSystemRecord heatPump = boiler;
  heatPump.SubGroupCode = 8;
  heatPump.SystemCode = 2;
  heatPump.zSystemName = kHeatPump;
  heatPump.FuelGroup = id_Electric;
  heatPump.SpaceEfficiency = 250;
  heatPump.FanAssisted = false;
  HeatingSystemsTable[1] = heatPump;

  HeatingSystemRecord fire;
  fire.GroupCode = 4;
  fire.SubGroupCode = 1;
  fire.SystemCode = 1;
  fire.zSystemName = kGasFire;
  fire.Table4HeatingType = 1;
  fire.FuelGroup = id_Gas;
  fire.SpaceEfficiency = 60;
  fire.Responsiveness = 1;
  fire.Table11Column2Group = 1;
  HeatingSystemsTable[2] = fire;

  HeatingControlsRecord controls;
  controls.GroupCode = 1;
  controls.OrderCode = 6;
  controls.ControlsName = kControls;
  controls.ControlCode = 2;
  HeatingControlsTable[0] = controls;
  HeatingControlsRecord none;
  none.GroupCode = 4;
  none.OrderCode = 1;
  none.ControlsName = QStringLiteral("None");
  none.ControlCode = 3;
  HeatingControlsTable[1] = none;
}

inline void ClearFixtureTables() {
  HeatingSystemsTable.fill({});
  HeatingControlsTable.fill({});
}

inline TElement *AddElement(TDwelling &d, ElementTypes type, double u, double area) {
  auto *e = new TElement(type, u, area, 0, 0, QString(), 0, QString(), 0, 0, -1, false, false,
                         QString(), 0, 0, 0, QString(), QString());
  d.GetElementCollection()->AddObject(GetElementTypeLetter(type, e->GUID), e);
  return e;
}

inline TGlassElementOld *AddOpening(TElement &e, GlassElementTypesNew glass,
                                    WindowRooflightDoorElements kind, double u, double area,
                                    Orientations facing, double solarAccess = 1) {
  auto *o = new TGlassElementOld(glass, u, area, 1, facing, id_PVCU, id_12mm, QString(), QString(),
                                 0, 0, 0, 0, solarAccess, true, kind);
  e.GlassCollection->AddObject(GetOpeningTypeLetter(glass, kind), o);
  return o;
}

// Two storeys of 50 m2 and 2.5 m, four walls, a roof, a ground floor, windows to the south and
// north and a door; a condensing gas boiler feeding a 110 l cylinder, natural ventilation.
inline void MakeSmallDwelling(TDwelling &d) {
  d.Country = id_England;
  d.FloorArea[1] = 50;
  d.FloorArea[2] = 50;
  d.RoomHeight[1] = 2.5;
  d.RoomHeight[2] = 2.5;
  d.LivingArea = 25;
  d.VentValues[1] = 1; // a chimney
  d.VentValues[3] = 2; // two fans
  d.VentValues[5] = 2; // storeys
  d.VentValues[6] = 100;
  d.PressTest = id_NoPressTest;
  d.DraughtLobby = id_NoDraughtLobby;
  d.VentType = id_Natural;
  d.ConstructionType = id_Masonry;
  d.FloorType = id_NonTimber;
  TElement *wall = AddElement(d, id_ExposedWall, 0.35, 120);
  AddElement(d, id_PitchedRoofsInsuBetweenJoist, 0.25, 50);
  AddElement(d, id_GroundFloor, 0.25, 50);
  AddOpening(*wall, id_DblAirLowEHard, id_Window, 2.0, 10, id_S, 0.77);
  AddOpening(*wall, id_DblAirLowEHard, id_Window, 2.0, 6, id_N, 0.77);
  AddOpening(*wall, id_NewzUndefinedGlassElementType, id_SolidDoor, 3.0, 2, id_N);

  d.HotWaterSource = id_HotWaterTank;
  d.TankVolumeReal = 110;
  d.InsulationType = id_Foam;
  d.InsulationThickness = 25;
  d.TankHeater = id_BoilerFeedz;
  d.PrimeHeatingGroup = id_Wet;
  d.PrimeSubGroupName = kGasBoilers;
  d.PrimeTypeName = kCondensing;
  d.PrimeFuelName = kGas;
  d.PrimeControlsName = kControls;
  d.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
  d.WetHeatingEmitter = id_WetEmmitterRadsz;
}

// The semi whose worksheet fixtures/sap2001_worked_sheet.py works out by hand (the inputs here
// and there must stay the same): storeys of 45 m2 x 2.5 m and 40 m2 x 2.4 m, a chimney and an
// open flue, a timber frame, openings on four sides and a rooflight, the condensing boiler with a
// compensator feeding a 130 l jacketed cylinder with a solar panel, and a gas fire.
inline void MakeWorkedSemi(TDwelling &d) {
  d.Country = id_England;
  d.PreApril1st2005z = false;
  d.IsNewBuilding = true;
  d.FloorArea[1] = 45;
  d.RoomHeight[1] = 2.5;
  d.FloorArea[2] = 40;
  d.RoomHeight[2] = 2.4;
  d.LivingArea = 22;
  d.VentValues[1] = 1;  // a chimney
  d.VentValues[2] = 1;  // an open flue
  d.VentValues[3] = 3;  // three fans
  d.VentValues[4] = 1;  // one side sheltered
  d.VentValues[5] = 2;  // storeys
  d.VentValues[6] = 75; // % draught-stripped
  d.PressTest = id_NoPressTest;
  d.DraughtLobby = id_NoDraughtLobby;
  d.VentType = id_Natural;
  d.ConstructionType = id_TimberFrame;
  d.FloorType = id_UnsealedTimber;
  d.SI_NumberOfSmallPermanentVents = 1;
  d.SI_NumberOfFans = 2;
  d.SI_NumberOfExtDoorsWithoutDraughtLobbies = 2;
  d.SI_HeatingSystem = 2;
  d.SI_HeatingControls = 2;

  TElement *front = AddElement(d, id_ExposedWall, 0.35, 38);
  AddOpening(*front, id_DblAirLowEHard, id_Window, 2.0, 8, id_S, 0.77);
  AddOpening(*front, id_NewzUndefinedGlassElementType, id_SolidDoor, 3.0, 1.9, id_S);
  TElement *back = AddElement(d, id_ExposedWall, 0.35, 36);
  AddOpening(*back, id_DblAirLowEHard, id_Window, 2.0, 6, id_N, 0.77);
  TElement *side = AddElement(d, id_ExposedWall, 0.45, 20);
  AddOpening(*side, id_zSng, id_Window, 4.8, 3, id_EW);
  AddOpening(*side, id_DblAir, id_HalfGlazedDoor, 3.0, 2, id_EW, 0.77);
  TElement *roof = AddElement(d, id_PitchedRoofsInsuBetweenJoist, 0.25, 45);
  AddOpening(*roof, id_DblAirLowEHard, id_RLightDblUnder70, 2.0, 0.6, id_Horizontal);
  AddElement(d, id_GroundFloor, 0.25, 45);
  AddElement(d, id_ExposedFloor, 0.3, 5);

  d.HotWaterSource = id_HotWaterTank;
  d.TankVolumeReal = 130;
  d.InsulationType = id_Jacket;
  d.InsulationThickness = 50;
  d.TankHeater = id_BoilerFeedz;
  d.InsulatedPrimary = true;
  d.zCylinderStat = true;
  d.SolarPannelArea = 2.5;
  d.PumpInHeatedSpace = true;
  d.PrimeHeatingGroup = id_Wet;
  d.PrimeSubGroupName = kGasBoilers;
  d.PrimeTypeName = kCondensing;
  d.PrimeFuelName = kGas;
  d.PrimeControlsName = kControls;
  d.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
  d.WetHeatingEmitter = id_WetEmmitterRadsz;
  d.CombiWithCompensatro = true;
  d.BoilerInterlock = true;
  d.SecondHeatingGroup = id_Room;
  d.SecondSubGroupName = kRoomGas;
  d.SecondTypeName = kGasFire;
  d.SecondFuelName = kGas;
  d.SecondControlsName = QStringLiteral("None");
}

} // namespace sap2001test
