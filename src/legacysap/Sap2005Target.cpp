// The target reference dwelling of the TER: the assessed dwelling's size, shape and element
// layout with reference U-values, openings, ventilation, heating and hot water, by the common
// rules or, in Scotland, by the heating package of the main fuel.
#include "Element.h"
#include "OlderFuelTable.h"
#include "OlderGlassElements.h"
#include "SAP_Data.h"
#include "Sap2005Assessed.h"
#include "SapTextHelpers.h"
#include "uBuilding.h"

#include <algorithm>
#include <vector>

namespace {

constexpr double ReferenceGlazingShare = 0.25;  // of the floor area
constexpr double ReferenceDoorArea = 1.85;      // [m2]
constexpr double ReferenceAirPermeability = 10; // [m3/(h.m2) at 50 Pa]
constexpr double LargeDwellingArea = 80;        // [m2] one more extract fan above it
constexpr int ScottishSolidFuelPackage = 6;

enum class TReferenceGroup { Own, Roof, Wall, Floor };

TReferenceGroup ReferenceGroupOf(ElementTypes Type) {
  switch (Type) {
  case id_PitchedRoofsInsuBetweenJoist:
  case id_Skillingzz:
  case id_FlatRoofz:
  case id_PitchedRoofsIntegratedInsulation:
  case id_PitchedRoofsInsuBetweenRafters:
    return TReferenceGroup::Roof;
  case id_ExposedWall:
  case id_OldSemiExposedWall:
  case id_BasementWallV98SAP:
    return TReferenceGroup::Wall;
  case id_GroundFloor:
  case id_OldSemiExposedFloor:
  case id_ExposedFloor:
  case id_BasementFloorV98SAP:
    return TReferenceGroup::Floor;
  default:
    return TReferenceGroup::Own;
  }
}

// Reference U-values [W/m2K] of roofs, walls, floors and openings.
struct TReferenceUvalues {
  double Roof = 0;
  double Wall = 0;
  double Floor = 0;
  double Opening = 0;
  GlassElementTypesNew Glazing = id_DblAirLowEHard;

  double Of(const TElement &E) const {
    switch (ReferenceGroupOf(E.ElementType)) {
    case TReferenceGroup::Roof:
      return Roof;
    case TReferenceGroup::Wall:
      return Wall;
    case TReferenceGroup::Floor:
      return Floor;
    case TReferenceGroup::Own:
      break;
    }
    return E.getUvalue();
  }
};

// Steps 1 to 3: what both rule sets take from the assessed dwelling or fix.
void CommonStart(const TSAP_V98_Dwelling &Assessed, TSAP_V98_Dwelling &Target) {
  const TSAP_Data &a = *Assessed.SAP_Data();
  TSAP_Data &t = *Target.SAP_Data();
  TSAP_V9x_Data &tv = *Target.SAP_V9x_Data();
  Target.Country = Assessed.Country;
  Target.ElementAreasAreGross = Assessed.ElementAreasAreGross;
  Target.V98SAPType = TargetTER_V98_SAPTypes;
  // So that the TER never depends on what the target held before.
  Target.LocationInCountry = Assessed.LocationInCountry;
  Target.SetBuildingFaces(Assessed.GetBuildingFaces());

  t.zFloorAreaV98 = a.zFloorAreaV98;
  t.zRoomHeightV98 = a.zRoomHeightV98;
  t.LivingArea = a.LivingArea;
  t.OpenPlanFlat = a.OpenPlanFlat;
  t.NumberOfStoreys = a.NumberOfStoreys;
  t.FloorType = a.FloorType;
  t.DraughtLobby = a.DraughtLobby;

  tv.NumberOfChimneys = 0;
  t.NumberOfFluelessGasFires = 0;
  t.PercentDraughtStripped = 100;
  t.NumberOfShelteredSides = 2;
  tv.PressTest = id_PressTestSourceOfQ50;
  t.L50Value = ReferenceAirPermeability;
  t.VentType = id_V98NaturalWithIntermittentExtractFans;
  t.ConstructionType = id_Masonry;
  t.UserSpecifiedHtb = true;
  t.AllDetailsAreRobust = id_AllDetailsAreRobust;
  t.SeperateTimerForDHW = true;
  tv.HotWaterSource = id_HotWaterTank;
  t.ThermalStoreOrCPSUHasSeperateTimerForHeatingStore = false;
  t.TankVolumeRealUserEntered = 150;
  t.HotWaterTankInsulationType = id_Foam;
  t.PrimaryNoMoreThan1500mmlong = true;
  t.zCylinderStat = true;
  t.BoilerInterlock = true;
  tv.PrimeHeatingGroup = id_Wet;
  t.WetHeatingEmitter = id_WetEmmitterRadsz;
  t.CHPFuelName.clear();
  tv.SecondControlsName.clear();
  t.PumpInHeatedSpace = true;
  t.SEDBUKFannedFlue = true;
  tv.SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
}

// Steps 4 to 10: the Scottish rules of heating package P.
TReferenceUvalues ScottishRules(TSAP_V98_Dwelling &Assessed, TSAP_V98_Dwelling &Target) {
  TSAP_Data &a = *Assessed.SAP_Data();
  TSAP_Data &t = *Target.SAP_Data();
  TSAP_V9x_Data &tv = *Target.SAP_V9x_Data();
  a.ScotishPackage =
      GetV98FuelsRecord(GetV98FuelIDByName(Assessed.SAP_V9x_Data()->PrimeFuelName(), true))
          .ScotishTCERFuelFactorType;
  const int p = a.ScotishPackage;
  const bool solidFuel = p == ScottishSolidFuelPackage;

  tv.NumberOfFlues = p == 1 || p == 4 ? 0 : 1;
  t.NumberOfFans = a.TotalFloorArea() > LargeDwellingArea ? 4 : 3;
  t.UserSpecifiedHtbValue = a.TotalExposedSurfaceArea * (solidFuel ? 0.06 : 0.08);
  t.EnterThermalBridgingYvalue = false;
  t.ThermalBridgingYvalue = 0.08;
  if (solidFuel) {
    t.SolarPannelArea = 4;
    tv.SolarTankDirection = id_SESWSolarTankDirection;
    t.SolarPannelPitch = id_45SolarPannelPitch;
    t.SolarPannelsOvershading = 3;
    t.SolarTankVolume = 75;
    t.SeparateSolarCylinder = false;
    t.SolarPoweredPump = false;
    t.SolarCollectorType = id_EvacTubeSolarCollectorType;
    t.SolarZeroLossEff = 0.6;
    t.SolarCollectorHeatLossCoef = 3.0;
  } else {
    t.SolarPannelArea = 0;
  }
  t.HotWaterTankInsulationThickness = 50;
  t.TankHeater = p == 4      ? id_SingleElecImmersion
                 : solidFuel ? id_DualElecImmersion
                             : id_BoilerFeedz;
  t.InsulatedPrimary = true;
  t.LowEnergyLightingFraction = 0.5;
  t.CombiWithLoadCompensator = false;
  t.CombiWithWeatherCompensator = false;
  // A main fuel without a package must not leave the previous package's heating in place.
  tv.PrimeSubGroupName.clear();
  tv.SetPrimeTypeName(QString());
  tv.SetPrimeFuelName(QString());
  tv.PrimeControlsName.clear();
  tv.SecondHeatingGroup = id_UndefinedHeatingSystemGroup;
  tv.SecondSubGroupName.clear();
  tv.SecondTypeName.clear();
  tv.SecondFuelName.clear();
  TSAP_V98_Dwelling::SetScotishHeatingPackage(p, Target);

  TReferenceUvalues u;
  u.Roof = 0.16;
  u.Wall = solidFuel ? 0.20 : 0.25;
  u.Floor = p == 3 || solidFuel ? 0.20 : 0.22;
  u.Opening = p == 3 ? 1.7 : solidFuel ? 1.5 : 1.8;
  u.Glazing = u.Opening >= 1.699 ? id_DblAirLowEHard : id_DblAirLowESoft;
  return u;
}

// Steps 11 to 13: the rules of England, Wales, Northern Ireland and any other country.
TReferenceUvalues CommonRules(const TSAP_V98_Dwelling &Assessed, TSAP_V98_Dwelling &Target) {
  const TSAP_Data &a = *Assessed.SAP_Data();
  TSAP_Data &t = *Target.SAP_Data();
  TSAP_V9x_Data &tv = *Target.SAP_V9x_Data();
  tv.NumberOfFlues = 0;
  t.NumberOfFans = a.TotalFloorArea() > LargeDwellingArea ? 3 : 2;
  t.UserSpecifiedHtbValue = a.TotalExposedSurfaceArea * 0.11;
  t.EnterThermalBridgingYvalue = a.EnterThermalBridgingYvalue;
  t.ThermalBridgingYvalue = a.ThermalBridgingYvalue;
  t.ZCBox6 = a.ZCBox6;
  t.UserDefinedYCalcRef = a.UserDefinedYCalcRef;
  t.SolarPannelArea = 0;
  t.HotWaterTankInsulationThickness = 35;
  t.TankHeater = id_BoilerFeedz;
  t.InsulatedPrimary = false;
  t.LowEnergyLightingFraction = 0.3;
  tv.PrimeSubGroupName = QStringLiteral("Gas boilers (including LPG) 1998 or later");
  tv.SetPrimeTypeName(QStringLiteral("Condensing with automatic ignition"));
  tv.SetPrimeFuelName(QStringLiteral("Gas (mains)"));
  tv.PrimeControlsName = QStringLiteral("Programmer + roomstat + TRVs");
  t.DeclaredSEDBUK = 78;
  tv.SecondHeatingGroup = id_Room;
  tv.SecondSubGroupName = QStringLiteral("Electric (direct acting)");
  tv.SecondTypeName = QStringLiteral("Panel, convector or radiant heaters");
  tv.SecondFuelName = QStringLiteral("Standard tariff");

  TReferenceUvalues u;
  u.Roof = 0.16;
  u.Wall = 0.35;
  u.Floor = 0.25;
  u.Opening = 2.0;
  u.Glazing = id_DblAirLowEHard;
  return u;
}

TGlassElementV98 *NewReferenceOpening(const QString &Description, WindowRooflightDoorElements Kind,
                                      double Area, const TReferenceUvalues &U) {
  return new TGlassElementV98(U.Glazing, U.Opening, Area, 1.0, id_LeftRight, id_PVCU, id_16mm,
                              Description, QStringLiteral("16mm"), 0, 0, 0, 0, 2,
                              id_ManufactureDeclaired_SourceOfGlassUvalue, Kind, 0, 0, 0, 0, 1.0, 0,
                              false, 0, 0);
}

// Steps 14 to 19: the assessed dwelling's elements with reference U-values, and the reference
// window and door on its largest exposed wall that adjoins no unheated space.
void ReferenceElements(const TSAP_V98_Dwelling &Assessed, TSAP_V98_Dwelling &Target,
                       const TReferenceUvalues &U) {
  Target.ClearElements();
  TElementCollection *to = Target.GetElementCollection();
  if (!to) {
    to = new TElementCollection(true, TDuplicates::dupAccept);
    Target.SetElementCollection(to);
  }
  const TElementCollection *from = Assessed.GetElementCollection();
  double exposedWalls = 0, openingWallsArea = 0;
  std::vector<TElement *> openingWalls; // those that may take openings, in list order
  TElement *chosen = nullptr;
  for (int i = 0; from && i < from->Count(); ++i) {
    const TElement &e = *from->Objects(i);
    auto *copy =
        new TElement(e.ElementType, U.Of(e), e.getGrossArea(), e.getThermalResOfUnheatedSpace(),
                     e.getPerimeter(), e.Description, e.CostPer, e.UvalueFileName, e.zDateStamp, 0,
                     -1, e.ElementAreasAreGross, e.CurtainWall, e.ElementHeatCapConstruction,
                     e.HeatCap, e.PartyWallTypeID, e.RelativeStorey, NewGuidString(), QString());
    to->AddObject(GetElementTypeLetter(copy->ElementType, copy->GUID), copy);
    if (copy->ElementType != id_ExposedWall)
      continue;
    exposedWalls += copy->getGrossArea();
    if (copy->getThermalResOfUnheatedSpace() != 0 || !(copy->getNetArea() > 0))
      continue;
    openingWalls.push_back(copy);
    openingWallsArea += copy->getNetArea();
    // Ties go to the first in the assessed dwelling's order: the new GUIDs make the target's
    // own order a matter of chance.
    if (!chosen || copy->getNetArea() > chosen->getNetArea())
      chosen = copy;
  }
  if (!chosen)
    return;
  const TReferenceOpenings o =
      ReferenceOpeningAreas(Assessed.SAP_Data()->TotalFloorArea(), exposedWalls, openingWallsArea);
  TGlassElementV98 *window =
      NewReferenceOpening(QStringLiteral("Reference Glazing"), id_Window, o.Window, U);
  TGlassElementV98 *door =
      NewReferenceOpening(QStringLiteral("Reference Door"), id_SolidDoor, o.Door, U);
  chosen->GlassCollection->AddObject(GetOpeningTypeLetter(U.Glazing, id_Window), window);
  chosen->GlassCollection->AddObject(GetOpeningTypeLetter(U.Glazing, id_SolidDoor), door);
  // Net areas: the openings come out of the wall's own area, and what it cannot give (a net
  // area is never negative) out of the other walls that may take openings, so that the walls
  // lose G in all, as the one wall does with gross areas.
  if (!chosen->ElementAreasAreGross) {
    std::erase(openingWalls, chosen);
    openingWalls.insert(openingWalls.begin(), chosen);
    double rest = o.Glazing;
    for (TElement *wall : openingWalls) {
      const double taken = std::min(rest, wall->getUserEnteredArea());
      wall->SetArea(wall->getUserEnteredArea() - taken);
      rest -= taken;
    }
  }
}

} // namespace

TReferenceOpenings ReferenceOpeningAreas(double FloorArea, double ExposedWallArea,
                                         double OpeningWallsArea) {
  // Glazing beyond the wall it goes on is taken from the other walls in effect (their areas
  // add up), but not beyond the walls that may take openings: those next to unheated spaces
  // count in the exposed wall area and must not lose any of it.
  const double g = std::max(
      0.0, std::min({ReferenceGlazingShare * FloorArea, ExposedWallArea, OpeningWallsArea}));
  TReferenceOpenings openings;
  openings.Glazing = g;
  openings.Window = std::max(g - ReferenceDoorArea, 0.0);
  openings.Door = g - openings.Window;
  return openings;
}

void TargetReferenceDwelling(TSap2005Run &Run) {
  TSAP_V98_Dwelling &assessed = Run.Dwelling;
  if (!assessed.TargetSAP_V98_Dwelling2)
    return;
  TSAP_V98_Dwelling &target = *assessed.TargetSAP_V98_Dwelling2;
  CommonStart(assessed, target);
  const TReferenceUvalues u = assessed.Country == id_Scotland ? ScottishRules(assessed, target)
                                                              : CommonRules(assessed, target);
  ReferenceElements(assessed, target, u);

  // a reference dwelling that cannot be calculated refuses the assessed dwelling's calculation
  target.RecalcV98(true, Run.PriceForEPC, false);

  TSAP_Data &t = *target.SAP_Data();
  Run.D.zTarget_Cl = t.zCl_value;
  Run.D.Target_Ch = t.Ch_value;
  t.zTarget_Cl = t.zCl_value;
  t.Target_Ch = t.Ch_value;
  Run.D.NITypicalNewBuild = t.NITypicalNewBuild;
}
