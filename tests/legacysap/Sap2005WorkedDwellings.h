/*
 * Fills a caller's dwelling with fixed inputs and loads the global tables its calculation looks
 * things up in. Each builder writes plan, ventilation, heating and hot water data into the
 * dwelling's own records, then hangs walls, roof and floor on it through AddGrossElement and puts
 * openings in them through AddOpening. Nothing is calculated here: the caller recalculates
 * afterwards. Heating systems, controls and fuels are given by name, so the tables must be read
 * before that recalculation, and they stay filled until ClearHeatingTables empties them.
 */
#pragma once
// Two SAP 2005 dwellings whose worksheets are worked by hand in
// fixtures/sap2005_worked_sheets.py (the sheets beside it), both calculated on the heating,
// control and fuel tables the program installs: a south-facing gas semi with weather
// compensation, a combined solar cylinder, an open-flued gas fire, photovoltaics and openings on
// four faces (SAP 9.81), and an oil bungalow of unknown orientation with a jacketed cylinder and
// no secondary heating (SAP 9.80). The inputs here and in the script must stay the same.

#include "Element.h"
#include "OlderGlassElements.h"
#include "SapTextHelpers.h"
#include "TestSupport.h"
#include "uBuilding.h"
#include "uOlderHeatingTables.h"

namespace sap2005worked {

// The six installed heating and control tables, read from the data folder.
inline void ReadInstalledHeatingTables() {
  const QString dir = vuvtest::DataDir();
  TOlderHeatingTableFiles files;
  files.Heating = dir + QStringLiteral("/heating.txt");
  files.Controls = dir + QStringLiteral("/controls.txt");
  files.Heating2005 = dir + QStringLiteral("/heating2005.txt");
  files.Heating2012 = dir + QStringLiteral("/heating2012.txt");
  files.Controls2005 = dir + QStringLiteral("/controls2005.txt");
  files.Controls2012 = dir + QStringLiteral("/controls2012.txt");
  ReadOlderHeatingTables(files);
}

// Overwrites every row with a default one. The tables are global, so rows left in them would still
// be found by whatever runs next in the same process.
inline void ClearHeatingTables() {
  HeatingSystemsTable.fill({});
  HeatingControlsTable.fill({});
  HeatingSystems2005Table.fill({});
  HeatingSystems2012Table.fill({});
  HeatingControls2005Table.fill({});
  HeatingControls2012Table.fill({});
}

// An element whose area is entered gross (its openings are taken out of it).
inline TElement *AddGrossElement(TSAP_V98_Dwelling &D, ElementTypes Type, double U, double Area) {
  // One counter serves both builders and every call in the process, so two elements never share a
  // GUID. It is padded to three digits, giving worked-001, worked-002 and so on. No result should
  // depend on an exact number, because it varies with how many elements were made earlier.
  static int serial = 0;
  auto *e = new TElement(
      Type, U, Area, 0, 0, QStringLiteral("element"), 0, QString(), 0, 0, 0, true, false, QString(),
      0, 0, 0, QStringLiteral("worked-%1").arg(++serial, 3, 10, QLatin1Char('0')), QString());
  // The GUID goes into the collection key along with the element type, so it has to be set before
  // this call. Callers add the openings through the returned pointer once the element is
  // registered.
  D.GetElementCollection()->AddObject(GetElementTypeLetter(e->ElementType, e->GUID), e);
  return e;
}

// The builders fill this by position, so {id_Window, id_Front, 6.5, 2.0} sets kind, face, area and
// U-value and leaves the rest at the defaults below. Inserting or reordering a field would
// silently shift those values.
struct TOpening {
  WindowRooflightDoorElements Kind = id_Window;
  NewBuildingOrientations Face = id_Front;
  double Area = 0; // [m2]
  double U = 0;    // [W/m2K]
  GlassElementTypesNew Glazing = id_DblAirLowEHard;
  NewSAPWindowFrames Frame = id_PVCU;
  SourcesOfGlassUvalue Source = id_Table6e_SourceOfGlassUvalue;
  // Set only where Source is the BFRC one; it stays 0 for openings on the Table 6e source.
  double BfrcG = 0;
  int Overshading = 2;
  int WidthMM = 0, HeightMM = 0;                // [mm]
  int OverhangDepthMM = 0, OverhangWidthMM = 0; // [mm]
  int Blinds = 0;                               // kind of curtain, blind or shutter
  double ClosedFraction = 1.0;                  // of daylight hours
};

inline void AddOpening(TElement &E, const TOpening &o) {
  // The constructor takes the U-value before the area, the reverse of their order in TOpening.
  // Both are doubles, so the compiler would not notice a swap.
  auto *g = new TGlassElementV98(o.Glazing, o.U, o.Area, 1.0, o.Face, o.Frame, id_16mm,
                                 QStringLiteral("opening"), QString(), 0, 0, o.WidthMM, o.HeightMM,
                                 o.Overshading, o.Source, o.Kind, o.BfrcG, o.OverhangDepthMM,
                                 o.OverhangWidthMM, o.Blinds, o.ClosedFraction, 0, false, 0, 30.0);
  E.GlassCollection->AddObject(GetOpeningTypeLetter(o.Glazing, o.Kind), g);
}

// The two literals join into one name, and the space ending the first keeps "and sealed" apart.
// The text must match the installed row, which the test expects to be code 603 at 63 %.
inline const QString GasFire =
    QStringLiteral("Gas fire, open flue, 1980 or later (open fronted), sitting proud of, and "
                   "sealed to, fireplace opening");

// Two storeys of 42 m2 (2.45 and 2.6 m high), 84 m2 in all, facing south.
inline void MakeGasSemiWithSolarAndGasFire(TSAP_V98_Dwelling &D) {
  TSAP_Data &d = *D.SAP_Data();
  TSAP_V9x_Data &v = *D.SAP_V9x_Data();
  D.SAP_981 = true;
  D.Country = id_England;
  D.SetBuildingFaces(id_S);
  // Entries 1 and 4 hold the two storeys. The volume is 42 x 2.45 + 42 x 2.6 = 102.9 + 109.2 =
  // 212.1 m3.
  d.zFloorAreaV98[1] = 42;
  d.zRoomHeightV98[1] = 2.45;
  d.zFloorAreaV98[4] = 42;
  d.zRoomHeightV98[4] = 2.6;
  d.LivingArea = 21;
  v.NumberOfChimneys = 1;
  v.NumberOfFlues = 1;
  d.NumberOfFans = 2;
  d.NumberOfFluelessGasFires = 0;
  d.NumberOfStoreys = 2;
  d.ConstructionType = id_Masonry;
  d.FloorType = id_SealedTimber;
  d.DraughtLobby = id_NoDraughtLobby;
  d.PercentDraughtStripped = 80;
  v.PressTest = id_CalculatedSourceOfQ50;
  d.NumberOfShelteredSides = 1;
  d.VentType = id_V98NaturalWithIntermittentExtractFans;
  d.AllDetailsAreRobust = id_AllDetailsAreNOTRobust;
  d.EnterThermalBridgingYvalue = false;
  d.UserSpecifiedHtb = false;
  d.LowEnergyLightingFraction = 0.5;

  v.PrimeHeatingGroup = id_Wet;
  // These texts choose the table rows, so their wording matters: the test expects system 102 at 84
  // % and controls 2106.
  v.PrimeSubGroupName = QStringLiteral("Gas boilers (including LPG) 1998 or later");
  v.SetPrimeTypeName(QStringLiteral("Condensing with automatic ignition"));
  v.PrimeControlsName = QStringLiteral("Programmer + roomstat + TRVs");
  v.SetPrimeFuelName(QStringLiteral("Gas (mains)"));
  v.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
  d.WetHeatingEmitter = id_WetEmmitterRadsz;
  d.CombiWithWeatherCompensator = true;
  d.BoilerInterlock = true;
  d.SEDBUKFannedFlue = false;
  d.PumpInHeatedSpace = true;
  v.SecondHeatingGroup = id_Room;
  v.SecondSubGroupName = QStringLiteral("Gas");
  v.SecondTypeName = GasFire;
  v.SecondFuelName = QStringLiteral("Gas (mains)");
  v.SecondControlsName = QStringLiteral("Appliance thermostats");

  v.HotWaterSource = id_HotWaterTank;
  d.TankHeater = id_BoilerFeedz;
  d.TankVolumeRealUserEntered = 140;
  // Zero means no declared loss factor, which leaves the insulation type and thickness below to
  // describe the cylinder.
  d.ManuDeclaredHotWaterTankLossFactorUserEntered = 0;
  d.HotWaterTankInsulationType = id_Foam;
  d.HotWaterTankInsulationThickness = 38;
  d.InsulatedPrimary = true;
  d.zCylinderStat = true;
  d.CylinderInHeatedSpace = true;
  d.SeperateTimerForDHW = true;
  d.SolarPannelArea = 3;
  d.SolarZeroLossEff = 0.75;
  d.SolarCollectorHeatLossCoef = 4.5;
  d.SolarCollectorType = id_FlatPannelSolarCollectorType;
  d.SolarPannelPitch = id_45SolarPannelPitch;
  v.SolarTankDirection = id_SouthSolarTankDirection;
  d.SolarPannelsOvershading = 2;
  // With no separate solar cylinder, this 60 is part of the 140 entered above, leaving 80 for the
  // boiler.
  d.SolarTankVolume = 60;
  d.SeparateSolarCylinder = false;
  d.SolarPoweredPump = false;
  d.PhotovoltaicsPeakkW = 1.2;
  d.PVPitch = id_30SolarPannelPitch;
  v.PVDirection = id_SESWSolarTankDirection;
  d.PVOvershading = 2;
  v.WindTurbineTerrainType = -1;
  v.WindTurbines_NumberOfTurbines = 0;
  d.OverheatingEnterAirChangeValue = 3;
  d.OverheatingBuildingRegionz = 1;
  d.OverheatingTMP = 6;

  // The area includes the openings: 44 - 6.0 - 1.9 leaves 36.1 m2 of wall, or 10.83 W/K at 0.30.
  TElement *front = AddGrossElement(D, id_ExposedWall, 0.30, 44);
  TOpening w1{id_Window, id_Front, 6.0, 1.8};
  // The only opening in either dwelling with an overhang and blinds. Its size does not have to
  // give its area: 2 m x 1.5 m is 3 m2 of the 6 m2 entered. The overhang's depth is a third of the
  // window height and its width 2.5 times the window width.
  w1.WidthMM = 2000, w1.HeightMM = 1500, w1.OverhangDepthMM = 500, w1.OverhangWidthMM = 5000;
  w1.Blinds = 4, w1.ClosedFraction = 0.5;
  AddOpening(*front, w1);
  // A solid door must name the undefined glass type, or it would take the default double glazing.
  AddOpening(*front, {id_SolidDoor, id_Front, 1.9, 3.0, id_NewzUndefinedGlassElementType});
  TElement *back = AddGrossElement(D, id_ExposedWall, 0.30, 44);
  TOpening w2{id_Window, id_Back, 7.0, 1.8};
  w2.Overshading = 3;
  AddOpening(*back, w2);
  TOpening door{id_FullGlazedDoor, id_Back, 2.0, 2.2};
  door.Overshading = 3;
  AddOpening(*back, door);
  TElement *side = AddGrossElement(D, id_ExposedWall, 0.30, 28);
  // The one opening with BFRC values: 0.45 is its g-value, and the closing 1 is the overshading,
  // replacing the default 2.
  TOpening w3{id_Window,
              id_Left,
              2.5,
              1.5,
              id_DblArgonLowESoft,
              id_MetalNoBreak,
              id_BFRC_SourceOfGlassUvalue,
              0.45,
              1};
  AddOpening(*side, w3);
  // A U-value of 0 gives the party wall no heat loss, whatever its area.
  AddGrossElement(D, id_PartyWall, 0, 36);
  TElement *roof = AddGrossElement(D, id_PitchedRoofsInsuBetweenJoist, 0.16, 42);
  AddOpening(*roof, {id_RLightDblUnder70, id_Top, 0.8, 2.0});
  AddGrossElement(D, id_GroundFloor, 0.22, 42);
}

// One storey of 96 m2, 2.4 m high, orientation not given.
inline void MakeOilBungalow(TSAP_V98_Dwelling &D) {
  TSAP_Data &d = *D.SAP_Data();
  TSAP_V9x_Data &v = *D.SAP_V9x_Data();
  D.SAP_981 = false;
  D.Country = id_England;
  D.SetBuildingFaces(id_EW);
  d.zFloorAreaV98[1] = 96;
  d.zRoomHeightV98[1] = 2.4;
  d.LivingArea = 24;
  v.NumberOfChimneys = 0;
  v.NumberOfFlues = 0;
  d.NumberOfFans = 3;
  d.NumberOfFluelessGasFires = 0;
  d.NumberOfStoreys = 1;
  d.ConstructionType = id_Masonry;
  d.FloorType = id_NonTimber;
  d.DraughtLobby = id_DraughtLobby;
  d.PercentDraughtStripped = 100;
  v.PressTest = id_PressTestSourceOfQ50;
  // Goes with the pressure test source above; the gas semi uses the calculated source and leaves
  // this unset.
  d.L50Value = 7.5;
  d.NumberOfShelteredSides = 2;
  d.VentType = id_V98NaturalWithIntermittentExtractFans;
  d.AllDetailsAreRobust = id_AllDetailsAreRobust;
  d.EnterThermalBridgingYvalue = false;
  d.UserSpecifiedHtb = false;
  d.LowEnergyLightingFraction = 0.25;

  v.PrimeHeatingGroup = id_Wet;
  v.PrimeSubGroupName = QStringLiteral("Oil boilers");
  v.SetPrimeTypeName(QStringLiteral("Standard oil boiler, 1998 or later"));
  v.PrimeControlsName = QStringLiteral("Programmer + room thermostat");
  v.SetPrimeFuelName(QStringLiteral("Heating oil"));
  v.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
  d.WetHeatingEmitter = id_WetEmmitterRadsz;
  d.BoilerInterlock = true;
  d.SEDBUKFannedFlue = false;
  d.PumpInHeatedSpace = true;
  d.OilPumpInHeatedSpace = true;
  // No secondary system, so its names stay unset and the test expects code 0 and efficiency 0. The
  // target dwelling still gets electric panel heaters.
  v.SecondHeatingGroup = id_UndefinedHeatingSystemGroup;

  v.HotWaterSource = id_HotWaterTank;
  d.TankHeater = id_BoilerFeedz;
  d.TankVolumeRealUserEntered = 120;
  d.ManuDeclaredHotWaterTankLossFactorUserEntered = 0;
  d.HotWaterTankInsulationType = id_Jacket;
  d.HotWaterTankInsulationThickness = 80;
  d.InsulatedPrimary = false;
  d.zCylinderStat = true;
  d.CylinderInHeatedSpace = true;
  d.SeperateTimerForDHW = true;
  d.SolarPannelArea = 0;
  d.PhotovoltaicsPeakkW = 0;
  v.WindTurbineTerrainType = -1;
  d.OverheatingEnterAirChangeValue = 4;
  d.OverheatingBuildingRegionz = 0;
  d.OverheatingTMP = 10;
  d.ApplicationDate = 39600; // 1 June 2008, after the oil boilers' minimum rose to 86 %

  // The four walls total 128 m2 gross; 18.4 m2 of openings leave 109.6 m2, or 38.36 W/K at 0.35.
  TElement *front = AddGrossElement(D, id_ExposedWall, 0.35, 40);
  AddOpening(*front, {id_Window, id_Front, 6.5, 2.0});
  AddOpening(*front, {id_SolidDoor, id_Front, 1.9, 3.0, id_NewzUndefinedGlassElementType});
  TElement *back = AddGrossElement(D, id_ExposedWall, 0.35, 40);
  AddOpening(*back, {id_Window, id_Back, 6.0, 2.0});
  TElement *left = AddGrossElement(D, id_ExposedWall, 0.35, 24);
  AddOpening(*left, {id_Window, id_Left, 2.0, 2.0});
  TElement *right = AddGrossElement(D, id_ExposedWall, 0.35, 24);
  AddOpening(*right, {id_Window, id_Right, 2.0, 2.0});
  AddGrossElement(D, id_PitchedRoofsInsuBetweenJoist, 0.25, 96);
  AddGrossElement(D, id_GroundFloor, 0.25, 96);
}

} // namespace sap2005worked
