#pragma once
// A SAP 2012 semi with a regular condensing gas boiler heating a cylinder, whose worksheet
// fixtures/v99_worked_sheet.py works out by hand (the inputs here and there must stay the
// same), for calculation on the installed heating and control tables.

#include "V99TestDwelling.h"
#include "uV99Gains.h"
#include "uV99WaterHeating.h"

inline TGlassElementV98 *AddFacingOpening(TElement &e, WindowRooflightDoorElements Kind,
                                          GlassElementTypesNew Glazing, double Uvalue, double Area,
                                          NewBuildingOrientations Face, int Overshading) {
  auto *g = new TGlassElementV98(Glazing, Uvalue, Area, 1.0, Face, id_PVCU, id_16mm, "W", "", 0, 0,
                                 0, 0, Overshading, id_Table6e_SourceOfGlassUvalue, Kind, 0, 0, 0,
                                 0, 0, 0, false, 0, 30);
  e.GlassCollection->AddObject(GetOpeningTypeLetter(Glazing, Kind), g);
  return g;
}

// Two storeys of 44 m2 (2.4 and 2.55 m), facing south, a chimney and two fans, q50 6.5,
// robust details; the installed condensing gas boiler 102 with programmer, room thermostat
// and TRVs, a 150-litre factory-insulated cylinder with thermostat and timer; 9 of 12 fixed
// lighting outlets low-energy.
inline void MakeRegularBoilerSemi(TSAP_V99_Dwelling &d) {
  d.SetSAPVersion(992);
  d.Country = id_England;
  d.SetBuildingFaces(id_S);
  TSAP_Data &s = *d.GetSAP_Data();
  TSAP_V9x_Data &x = *d.GetSAP_V9x_Data();
  s.zFloorAreaV98[1] = 44;
  s.zRoomHeightV98[1] = 2.4;
  s.zFloorAreaV98[2] = 44;
  s.zRoomHeightV98[2] = 2.55;
  s.NumberOfStoreys = 2;
  s.LivingArea = 20;
  x.NumberOfChimneys = 1;
  x.NumberOfFlues = 0;
  s.NumberOfFans = 2;
  s.NumberOfFluelessGasFires = 0;
  s.ConstructionType = id_Masonry;
  s.FloorType = id_NonTimber;
  s.DraughtLobby = id_NoDraughtLobby;
  s.PercentDraughtStripped = 100;
  s.L50Value = 6.5;
  x.PressTest = id_PressTestSourceOfQ50;
  s.NumberOfShelteredSides = 2;
  s.VentType = id_V98NaturalWithIntermittentExtractFans;
  s.AllDetailsAreRobust = id_AllDetailsAreRobust;
  s.EnterThermalBridgingYvalue = false;
  s.UserSpecifiedHtb = false;
  s.LowEnergyLightingFraction = 0.75;
  d.SetAI(AI_FixedLightingOutlets, 12);
  d.SetAI(AI_LowEnergyFixedLightingOutlets, 9);
  d.SetAS(1, QStringLiteral("Default")); // the electricity tariff follows the main fuel

  x.PrimeHeatingGroup = id_Wet;
  x.PrimeSubGroupName = "Gas boilers (including LPG) 1998 or later";
  x.SetPrimeTypeName("Condensing with automatic ignition");
  x.PrimeControlsName = "Programmer + roomstat + TRVs";
  x.SetPrimeFuelName("Gas (mains)");
  x.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
  x.SecondHeatingGroup = id_UndefinedHeatingSystemGroup;
  s.WetHeatingEmitter = id_WetEmmitterRadsz;
  s.BoilerInterlock = true;
  s.CombiWithLoadCompensator = false;
  s.CombiWithWeatherCompensator = false;
  s.PumpInHeatedSpace = true;

  x.HotWaterSource = id_HotWaterTank;
  s.TankHeater = id_BoilerFeedz;
  s.TankVolumeRealUserEntered = 150;
  s.ManuDeclaredHotWaterTankLossFactorUserEntered = 0;
  s.HotWaterTankInsulationType = id_Foam;
  s.HotWaterTankInsulationThickness = 50;
  s.zCylinderStat = true;
  s.SeperateTimerForDHW = true;
  s.CylinderInHeatedSpace = true;
  s.InsulatedPrimary = true;
  d.SetAI(AI_PrimaryPipeworkInsulation, 1); // all of it
  s.SolarPannelArea = 0;
  s.PhotovoltaicsPeakkW = 0;

  TElement *front = AddElement(d, id_ExposedWall, 0.27, 38, 60);
  AddFacingOpening(*front, id_Window, id_DblAirLowESoft, 1.5, 7.5, id_Front, 2);
  AddFacingOpening(*front, id_SolidDoor, id_NewzUndefinedGlassElementType, 1.8, 1.9, id_Front, 2);
  TElement *back = AddElement(d, id_ExposedWall, 0.27, 36, 60);
  AddFacingOpening(*back, id_Window, id_DblAirLowESoft, 1.5, 6.5, id_Back, 2);
  AddFacingOpening(*back, id_FullGlazedDoor, id_DblAirLowESoft, 1.8, 2.0, id_Back, 2);
  TElement *side = AddElement(d, id_ExposedWall, 0.27, 30, 60);
  AddFacingOpening(*side, id_Window, id_DblAirLowESoft, 1.5, 2.0, id_Left, 1);
  AddElement(d, id_PartyWall, 0, 44, 45);
  AddElement(d, id_PitchedRoofsInsuBetweenJoist, 0.15, 44, 9);
  AddElement(d, id_GroundFloor, 0.20, 44, 110);
  AddElement(d, id_InternalWall, 0, 90, 9);
  AddElement(d, id_InternalFloor, 0, 44, 18);
}
