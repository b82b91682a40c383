#pragma once
// Small dwellings for the SAP 2009/2012 engine's tests: elements and openings added by hand,
// and the services a test registers for the run (restored when the fixture ends).

#include "OlderFuelPrices.h"
#include "OlderGlassElements.h"
#include "SapTextHelpers.h"
#include "uBuilding.h"
#include "uRecalcV99.h"
#include "uV99CalcContext.h"

#include <cmath>
#include <memory>

inline TElement *AddElement(TSAP_V99_Dwelling &d, ElementTypes Type, double Uvalue, double Area,
                            double HeatCap = 0, bool CurtainWall = false,
                            const QString &UvalueFileName = QString()) {
  auto *e = new TElement(Type, Uvalue, Area, 0, 0, "E", 0, UvalueFileName, 0, 0, -1, false,
                         CurtainWall, "", HeatCap, 0, 0, "", "");
  d.GetElementCollection()->AddObject(GetElementTypeLetter(e->ElementType, e->GUID), e);
  return e;
}

inline TGlassElementV98 *AddOpening(TElement &e, WindowRooflightDoorElements Kind,
                                    GlassElementTypesNew Glazing, double Uvalue, double Area) {
  auto *g = new TGlassElementV98(Glazing, Uvalue, Area, 1.0, id_Front, id_PVCU, id_16mm, "W", "", 0,
                                 0, 0, 0, 2, id_Table6e_SourceOfGlassUvalue, Kind, 0, 0, 0, 0, 0, 0,
                                 false, 0, 30);
  e.GlassCollection->AddObject(GetOpeningTypeLetter(Glazing, Kind), g);
  return g;
}

// Registers services for one test and puts the previous ones back afterwards. The companions
// of an actual dwelling look its postcode up and price its EPC costs from the product database:
// until the test registers its own, no postcode is found and the price lists are empty (the
// built-in prices stand, no indicative cost is known). The companions run through the engine the
// dwelling class has registered: this engine, until the test registers another.
class TV99ServicesScope {
public:
  TV99ServicesScope() : FSaved(V99CalcServices()), FSavedPrices(OlderPriceLookups()) {
    RegisterV99Engine();
    TV99CalcServices &s = V99CalcServices();
    if (!s.PostcodeRegion)
      s.PostcodeRegion = [](const QString &) {
        return static_cast<const TTable171PostcodeRegion2012 *>(nullptr);
      };
    TOlderPriceLookups &p = OlderPriceLookups();
    if (!p.FindFuel2009)
      p.FindFuel2009 = [](int, int) { return static_cast<const TTable191Fuel2005 *>(nullptr); };
    if (!p.FindFuel2012)
      p.FindFuel2012 = [](int, int) { return static_cast<const TTable191Fuel2005 *>(nullptr); };
    if (!p.FindIndicativeCost)
      p.FindIndicativeCost = [](const QString &, const QString &) {
        return static_cast<const TTable181Cost *>(nullptr);
      };
  }
  ~TV99ServicesScope() {
    RegisterRecalcV99Engine({});
    V99CalcServices() = FSaved;
    OlderPriceLookups() = FSavedPrices;
  }
  TV99CalcServices &operator*() { return V99CalcServices(); }
  TV99CalcServices *operator->() { return &V99CalcServices(); }

private:
  TV99CalcServices FSaved;
  TOlderPriceLookups FSavedPrices;
};

// In-use factors of 1 on every fan power and heat recovery.
inline void RegisterUnitInUseFactors(TV99CalcServices &s) {
  s.MVInUseFactorSFP = [](int, int, bool, bool, int, bool) { return 1.0; };
  s.MVInUseFactorHR = [](int, int, bool, int, bool) { return 1.0; };
}

// A semi-detached two-storey house of 2012 with a condensing gas combi, natural ventilation with
// two extract fans and double glazing. Puts its heating system and controls rows into the
// program's SAP 2012 tables (the caller clears them).
inline void MakeSemiDetachedGasCombi(TSAP_V99_Dwelling &d) {
  HeatingSystemRecord combi;
  combi.GroupCode = 1;
  combi.SubGroupCode = 1;
  combi.SystemCode = 104;
  combi.XMLSystemCode = 104;
  combi.zSystemName = "Condensing combi";
  combi.FuelGroup = id_Gas;
  combi.SpaceEfficiency = 84;
  combi.SpaceEfficiencySummer = 75;
  combi.Table11Column1Group = 1;
  HeatingSystems2012Table[0] = combi;
  HeatingControlsRecord controls;
  controls.GroupCode = 1;
  controls.OrderCode = 6;
  controls.ControlsName = "Programmer, room thermostat and TRVs";
  controls.ControlsNameForEPC = controls.ControlsName; // as the table reader defaults it
  controls.XMLSystemCode = 2106;
  controls.ControlCode = 2;
  controls.ChecklistControlsMediumPass = true;
  HeatingControls2012Table[0] = controls;

  d.SetSAPVersion(992);
  TSAP_Data &s = *d.GetSAP_Data();
  TSAP_V9x_Data &x = *d.GetSAP_V9x_Data();
  s.zFloorAreaV98[1] = 42;
  s.zRoomHeightV98[1] = 2.4;
  s.zFloorAreaV98[2] = 42;
  s.zRoomHeightV98[2] = 2.5;
  s.NumberOfStoreys = 2;
  s.LivingArea = 18;
  s.ConstructionType = id_Masonry;
  s.FloorType = id_NonTimber;
  s.DraughtLobby = id_NoDraughtLobby;
  s.PercentDraughtStripped = 100;
  s.L50Value = 5;
  x.PressTest = id_PressTestSourceOfQ50;
  s.NumberOfShelteredSides = 2;
  s.NumberOfFans = 2;
  s.VentType = id_V98NaturalWithIntermittentExtractFans;
  s.AllDetailsAreRobust = id_AllDetailsAreRobust;
  s.LowEnergyLightingFraction = 1;
  s.WetHeatingEmitter = id_WetEmmitterRadsz;
  s.BoilerInterlock = true;
  x.NumberOfChimneys = 0;
  x.PrimeHeatingGroup = id_Wet;
  x.PrimeSubGroupName = "Gas boilers (including LPG) 1998 or later";
  x.SetPrimeTypeName("Condensing combi");
  x.PrimeControlsName = controls.ControlsName;
  x.SetPrimeFuelName("Gas (mains)");
  x.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
  x.HotWaterSource = id_HotWaterCombiBoiler;
  // An instantaneous combi: no store, and not the 110 litres a new dwelling starts with.
  s.SetCombiBoilerType(id_CombiBoilerTypeInstantCombi);
  s.TankVolumeRealUserEntered = 0;
  TElement *front = AddElement(d, id_ExposedWall, 0.28, 45, 60);
  AddOpening(*front, id_Window, id_DblAirLowESoft, 1.6, 9);
  AddOpening(*front, id_SolidDoor, id_NewzUndefinedGlassElementType, 2.0, 1.9);
  TElement *back = AddElement(d, id_ExposedWall, 0.28, 40, 60);
  AddOpening(*back, id_Window, id_DblAirLowESoft, 1.6, 8);
  AddOpening(*back, id_HalfGlazedDoor, id_DblAirLowESoft, 2.2, 1.9);
  AddElement(d, id_PartyWall, 0, 48, 45);
  AddElement(d, id_PitchedRoofsInsuBetweenJoist, 0.16, 42, 9);
  AddElement(d, id_GroundFloor, 0.22, 42, 110);
  AddElement(d, id_InternalWall, 0, 80, 9);
}
