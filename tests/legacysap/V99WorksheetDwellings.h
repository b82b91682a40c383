#pragma once
// Whole-worksheet dwellings for the SAP 2009/2012 engine's tests, beside the gas-combi semi of
// V99TestDwelling.h: a ground-floor flat with electric storage heaters on the 7-hour tariff and
// a dual immersion, and a flat on a community scheme.

#include "V99TestDwelling.h"

// The heating row of a community scheme of boilers: its heat comes from the scheme's sources.
inline HeatingSystemRecord V99CommunitySchemeRow() {
  HeatingSystemRecord r;
  r.GroupCode = 6;
  r.SubGroupCode = 1;
  r.SystemCode = r.XMLSystemCode = 301;
  r.zSystemName = "Community boilers";
  r.SpaceEfficiency = 100;
  r.Responsiveness = 1;
  return r;
}

// The gas-combi semi with its combi's one pump and fan-assisted flue.
inline void MakeSemiDetachedGasCombiWithPump(TSAP_V99_Dwelling &d) {
  MakeSemiDetachedGasCombi(d);
  HeatingSystems2012Table[0].NumberOfPumps = 1;
  HeatingSystems2012Table[0].NumberOfBoilers = 1;
  HeatingSystems2012Table[0].FanAssisted = true;
  HeatingControls2012Table[0].HasThermostat = true;
}

// Puts the flat's storage heater and controls rows into the program's SAP 2012 tables (the
// caller clears them).
inline void MakeElectricStorageFlat(TSAP_V99_Dwelling &d) {
  HeatingSystemRecord storage;
  storage.GroupCode = 2;
  storage.SubGroupCode = 1;
  storage.SystemCode = 402;
  storage.XMLSystemCode = 402;
  storage.zSystemName = "Modern slimline storage heaters";
  storage.FuelGroup = id_Electric;
  storage.SpaceEfficiency = 100;
  storage.SpaceEfficiencySummer = 100;
  storage.Table11Column1Group = 2;
  HeatingSystems2012Table[0] = storage;
  HeatingControlsRecord controls;
  controls.GroupCode = 2;
  controls.OrderCode = 2;
  controls.ControlsName = "Automatic charge control";
  controls.ControlsNameForEPC = controls.ControlsName;
  controls.XMLSystemCode = 2402;
  controls.ControlCode = 3;
  HeatingControls2012Table[0] = controls;

  d.SetSAPVersion(992);
  TSAP_Data &s = *d.GetSAP_Data();
  TSAP_V9x_Data &x = *d.GetSAP_V9x_Data();
  s.zFloorAreaV98[1] = 55;
  s.zRoomHeightV98[1] = 2.5;
  s.NumberOfStoreys = 1;
  s.LivingArea = 20;
  s.ConstructionType = id_Masonry;
  s.FloorType = id_NonTimber;
  s.L50Value = 7;
  x.PressTest = id_PressTestSourceOfQ50;
  s.NumberOfShelteredSides = 2;
  s.NumberOfFans = 1;
  s.VentType = id_V98NaturalWithIntermittentExtractFans;
  s.LowEnergyLightingFraction = 0.5;
  x.PrimeHeatingGroup = id_Storage;
  x.PrimeSubGroupName = "Off-peak tariff";
  x.SetPrimeTypeName(storage.zSystemName);
  x.PrimeControlsName = controls.ControlsName;
  x.SetPrimeFuelName("7-hour tariff (on-peak)");
  x.HotWaterSource = id_HotWaterTank;
  s.TankHeater = id_DualElecImmersion;
  s.OffPeakElecImmers = true;
  s.TankVolumeRealUserEntered = 110;
  s.HotWaterTankInsulationType = id_Foam;
  s.HotWaterTankInsulationThickness = 25;
  s.CylinderInHeatedSpace = true;
  s.zCylinderStat = true;
  TElement *wall = AddElement(d, id_ExposedWall, 0.35, 50, 60);
  AddOpening(*wall, id_Window, id_DblAirLowESoft, 2.0, 8);
  AddOpening(*wall, id_SolidDoor, id_NewzUndefinedGlassElementType, 3.0, 1.9);
  AddElement(d, id_PartyWall, 0, 30, 45);
  AddElement(d, id_GroundFloor, 0.45, 55, 110);
}
