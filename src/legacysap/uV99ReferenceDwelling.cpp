/*
 * Turns a second dwelling, the target, into the reference for the actual one: the same size and
 * shape, but with fixed U-values, heating, hot water and ventilation. ReferenceDwellingStep starts
 * the work and sends Scotland to its own builder. BuildReferenceDwelling handles the rest: it
 * copies the geometry and clears the target's elements, writes the settings shared by both SAP
 * versions, overwrites part of them for version 992, and adds the fabric last. The order matters,
 * because later steps rely on or replace what earlier ones wrote. Data is read from the actual
 * dwelling and written to the target.
 */
#include "uV99ReferenceDwelling.h"

#include "Element.h"
#include "OlderGlassElements.h"
#include "SapTextHelpers.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uThermalBridgeJunctions.h"
#include "uV99CalcContext.h"
#include "uV99Gains.h"
#include "uV99Results.h"
#include "uV99ScottishReference.h"
#include "uV99WaterHeating.h"

#include <QUuid>
#include <algorithm>
#include <cmath>

namespace {

// The GUID of a reference element until AddReferenceElement numbers it; not empty, so the
// element does not draw a random one first.
const QString &UnnumberedGuid() {
  static const QString guid = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
  return guid;
}

// For 2009 this share sets the area of the openings, up to the wall's area; for 2012 it is a
// ceiling that scales the dwelling's own openings down, never up.
constexpr double ReferenceGlazingShare = 0.25; // of the total floor area
constexpr double ReferenceDoorArea = 1.85;     // [m2]
constexpr int JunctionNotionalPsi = 4;         // field 7 of the junction table
constexpr double NotionalYvalue = 0.05;

bool IsRoof(ElementTypes t) {
  return t == id_PitchedRoofsInsuBetweenJoist || t == id_Skillingzz || t == id_FlatRoofz ||
         t == id_PitchedRoofsIntegratedInsulation || t == id_PitchedRoofsInsuBetweenRafters;
}
bool IsHeatLossFloor(ElementTypes t) {
  return t == id_GroundFloor || t == id_OldSemiExposedFloor || t == id_ExposedFloor ||
         t == id_BasementFloorV98SAP;
}
// Tested before the other groups in ReferenceUvalue, so these types carry the actual dwelling's
// U-value into the reference under both versions.
bool KeepsOwnUvalue(ElementTypes t) {
  return t == id_UndefinedElementType || t == id_VehicelDoorsz;
}

// The reference U-value of an element type (not of exposed walls below 992, which merge).
double ReferenceUvalue(const TElement &e, bool v992) {
  const ElementTypes t = e.ElementType;
  if (KeepsOwnUvalue(t))
    return e.getUvalue();
  if (IsRoof(t))
    return v992 ? 0.13 : 0.16;
  if (t == id_ExposedWall || t == id_OldSemiExposedWall || t == id_BasementWallV98SAP)
    return v992 ? 0.18 : 0.35;
  if (IsHeatLossFloor(t))
    return v992 ? 0.13 : 0.25;
  // With a U-value of 0 the element stays in the reference with its area and heat capacity, but
  // adds no heat loss of its own.
  return 0; // party and internal elements
}

// Returns a new object that the caller has to hand to a wall through AddOpening; nothing in
// between frees it.
TGlassElementV98 *NewReferenceOpening(GlassElementTypesNew Glazing, double Uvalue, double Area,
                                      WindowRooflightDoorElements Kind,
                                      NewBuildingOrientations Facing, const QString &Description,
                                      GlassSpaces AirGap, const QString &AirGapText,
                                      int Overshading, double RooflightPitch) {
  return new TGlassElementV98(Glazing, Uvalue, Area, 1.0, Facing, id_PVCU, AirGap, Description,
                              AirGapText, 0, 0, 0, 0, Overshading,
                              id_ManufactureDeclaired_SourceOfGlassUvalue, Kind, 0, 0, 0, 0, 1, 0,
                              false, 0, RooflightPitch);
}

void AddOpening(TElement &Wall, TGlassElementV98 *Opening) {
  Wall.GlassCollection->AddObject(
      GetOpeningTypeLetter(Opening->NewGlassElementType, Opening->WindowRooflightDoorElement),
      Opening);
}

// Settings of England, Wales and Northern Ireland on top of the shared geometry.
void CommonSettings(const TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &T, bool v992) {
  const TSAP_Data &ds = *D.GetSAP_Data();
  TSAP_Data &t = *T.GetSAP_Data();
  TSAP_V9x_Data &tx = *T.GetSAP_V9x_Data();
  const double tfa = ds.TotalFloorArea();
  t.NumberOfShelteredSides = ds.NumberOfShelteredSides;
  t.EnterThermalBridgingYvalue = ds.EnterThermalBridgingYvalue;
  t.ThermalBridgingYvalue = ds.ThermalBridgingYvalue;
  t.UserDefinedYCalcRef = ds.UserDefinedYCalcRef;
  t.ZCBox6 = ds.ZCBox6;
  tx.NumberOfFlues = 0;
  if (v992) {
    // The limits are inclusive here and differ from 2009: 75 m2 gives 3 fans in 2012 but 2 in
    // 2009, and exactly 80 m2 still gives 2 in 2009.
    t.NumberOfFans = tfa <= 70 ? 2 : tfa <= 100 ? 3 : 4;
    t.L50Value = 5;
    T.SetAB(AB_FGHRSFitted, false);
  } else {
    t.NumberOfFans = tfa > 80 ? 3 : 2;
    t.L50Value = 10;
  }
  t.UserSpecifiedHtb = true;
  // Uses the exposed area of the actual dwelling, so that total must already be calculated: 200 m2
  // gives 0.11 x 200 = 22 W/K. This stands for 2009; Settings2012 replaces it or switches it off.
  t.UserSpecifiedHtbValue = 0.11 * ds.TotalExposedSurfaceArea;
  t.AllDetailsAreRobust = id_AllDetailsAreRobust;

  t.SeperateTimerForDHW = true;
  t.SolarPannelArea = 0;
  tx.HotWaterSource = id_HotWaterTank;
  t.ThermalStoreOrCPSUHasSeperateTimerForHeatingStore = false;
  t.TankVolumeRealUserEntered = 150;
  t.HotWaterTankInsulationThickness = 35;
  t.HotWaterTankInsulationType = id_Foam;
  t.TankHeater = id_BoilerFeedz;
  t.PrimaryNoMoreThan1500mmlong = true;
  t.InsulatedPrimary = false;
  t.zCylinderStat = true;
  t.LowEnergyLightingFraction = 0.3;

  t.BoilerInterlock = true;
  tx.PrimeHeatingGroup = id_Wet;
  tx.PrimeSubGroupName = QStringLiteral("Gas boilers (including LPG) 1998 or later");
  tx.SetPrimeTypeName(QStringLiteral("Condensing with automatic ignition"));
  tx.PrimeControlsName = QStringLiteral("Programmer + roomstat + TRVs");
  tx.SetPrimeFuelName(QStringLiteral("Gas (mains)"));
  t.CHPFuelName.clear();
  tx.SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
  t.DeclaredSEDBUK = 78.0;
  T.SetAB(AB_MainHeatingSystemInput1, false);
  T.SetAI(AI_MainHeatingSystemInput, 2);
  t.WetHeatingEmitter = id_WetEmmitterRadsz;
  t.PumpInHeatedSpace = true;
  t.SEDBUKFannedFlue = true;

  tx.SecondHeatingGroup = id_Room;
  tx.SecondSubGroupName = QStringLiteral("Electric (direct acting)");
  tx.SecondTypeName = QStringLiteral("Panel, convector or radiant heaters");
  tx.SecondControlsName.clear();
  tx.SecondFuelName = QStringLiteral("Standard tariff");
}

void Fabric2009(const TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &T) {
  const TElementCollection *from = D.GetElementCollection();
  // The exposed walls merge into one with their summed gross area, so their separate U-values,
  // descriptions and resistances of unheated space do not reach the reference.
  double W = 0;
  for (int i = 0; from && i < from->Count(); ++i)
    if (const TElement *e = from->Objects(i); e && e->ElementType == id_ExposedWall)
      W += e->getGrossArea();
  auto *wall =
      new TElement(id_ExposedWall, 0.35, W, 0, 0, QString(), 0, QString(), 0, 0, -1,
                   D.ElementAreasAreGross, false, QString(), 0, 0, 0, UnnumberedGuid(), QString());
  // Added even when W is 0. As its resistance is 0 and the loop below skips exposed walls, this is
  // the wall the search further down finds.
  AddReferenceElement(T, wall);
  for (int i = 0; from && i < from->Count(); ++i) {
    const TElement *e = from->Objects(i);
    if (!e || e->ElementType == id_ExposedWall)
      continue;
    // The copies get no openings of their own, so the gross area is right whether areas were
    // entered gross or net.
    AddReferenceElement(T, CopyReferenceElement(*e, ReferenceUvalue(*e, false), e->getGrossArea()));
  }
  // Openings cannot exceed the wall that holds them. With 80 m2 of floor and W = 100 the share is
  // 20 m2; with W = 15 it is cut to 15.
  const double G = std::min(ReferenceGlazingShare * D.GetSAP_Data()->TotalFloorArea(), W);
  if (TElement *target = LargestExposedWallWithoutResistance(T))
    AddReferenceOpenings(*target, G, id_DblAirLowEHard, 2.0, !D.ElementAreasAreGross);
}

void MainSystem2012(const TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &T) {
  const TSAP_Data &ds = *D.GetSAP_Data();
  const TSAP_V9x_Data &dx = *D.GetSAP_V9x_Data();
  TSAP_Data &t = *T.GetSAP_Data();
  TSAP_V9x_Data &tx = *T.GetSAP_V9x_Data();
  // The first letter is left out so that both "Combi" and "combi" match in a case-sensitive
  // search. A combi whose hot water comes from the second main system takes the cylinder branch
  // instead.
  if (dx.isGasOrOilerBoiler() && dx.PrimeTypeName().contains(QLatin1String("ombi")) &&
      !D.getAB(AB_WaterFromSecondMainSystem)) {
    tx.SetPrimeTypeName(QStringLiteral("Condensing combi with automatic ignition"));
    t.SetCombiBoilerType(id_CombiBoilerTypeInstantCombi);
    tx.HotWaterSource = id_HotWaterCombiBoiler;
    // A combi has no cylinder, so the 150 from CommonSettings is cleared, and the early return
    // skips the tank loss factor.
    t.TankVolumeRealUserEntered = 0;
    return;
  }
  tx.SetPrimeTypeName(QStringLiteral("Condensing with automatic ignition"));
  const HotWaterSources source = dx.HotWaterSource;
  const bool community =
      source == id_HotWaterCommunityHeating || source == id_HotWaterCommunityDHWOnly;
  // A volume entered for a community scheme, CPSU or thermal store is not taken as a cylinder
  // size; those fall back to 150 litres. The one exception follows: a community scheme with its
  // cylinder in the dwelling uses the volume of the calculation.
  const bool ownVolume = ds.TankVolumeRealUserEntered > 0 && !community &&
                         source != id_HotWaterCPSU && source != id_HotWaterBoilerWithThermalStore;
  t.TankVolumeRealUserEntered = ownVolume ? ds.TankVolumeRealUserEntered : 150;
  if (ds.TankVolumeRealToUseInCalculation > 0 && community && ds.ComunityHeatHotWaterCylInHousez)
    t.TankVolumeRealUserEntered = ds.TankVolumeRealToUseInCalculation;
  // Needs the final volume, so it comes after both assignments. For 150 litres: 150^(2/3) is about
  // 28.23, 0.2 + 0.051 x 28.23 = 1.64, and 0.85 x 1.64 gives about 1.39.
  t.ManuDeclaredHotWaterTankLossFactorUserEntered =
      0.85 * (0.2 + 0.051 * std::pow(t.TankVolumeRealUserEntered, 2.0 / 3.0));
}

void Fabric2012(const TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &T) {
  const double f = NotionalGlazingScale(D);
  const TElementCollection *from = D.GetElementCollection();
  for (int i = 0; from && i < from->Count(); ++i) {
    const TElement *e = from->Objects(i);
    if (!e)
      continue;
    // Takes the area as entered, unlike Fabric2009, because the openings are recreated in the copy
    // and it keeps the source's gross or net setting.
    TElement *copy = CopyReferenceElement(*e, ReferenceUvalue(*e, true), e->getUserEnteredArea());
    for (int j = 0; e->GlassCollection && j < e->GlassCollection->Count(); ++j) {
      const auto *o = dynamic_cast<const TGlassElementV98 *>(e->GlassCollection->Objects(j));
      if (!o)
        continue;
      // A kind the switch does not list keeps both zeros and comes out with no area.
      double u = 0, factor = 0;
      switch (o->WindowRooflightDoorElement) {
      // Windows, fully glazed doors and rooflights shrink by f; solid and half-glazed doors keep
      // their size, matching how NotionalGlazingScale works out f.
      case id_Window:
      case id_FullGlazedDoor:
        u = e->CurtainWall ? 1.5 : 1.4;
        factor = f;
        break;
      case id_SolidDoor:
        u = 1.0;
        factor = 1;
        break;
      case id_HalfGlazedDoor:
        u = 1.2;
        factor = 1;
        break;
      case id_RLightDblUnder70:
      case id_RLightDblOver70:
        u = 1.7;
        factor = f;
        break;
      default:
        break;
      }
      // Overshading is capped at 2: a 3 becomes 2, while a 1 stays 1.
      TGlassElementV98 *opening = NewReferenceOpening(
          id_DblAirLowESoft, u, RoundToDecimals(2, o->Area * factor), o->WindowRooflightDoorElement,
          o->FaceOfBuilding, o->Description, o->getAirGapCode(), o->getAirGapDescription(),
          std::min(o->Overshading, 2), o->RooflightPitch);
      AddOpening(*copy, opening);
    }
    AddReferenceElement(T, copy);
  }
}

void Settings2012(const TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &T) {
  const TSAP_Data &ds = *D.GetSAP_Data();
  TSAP_Data &t = *T.GetSAP_Data();
  TSAP_V9x_Data &tx = *T.GetSAP_V9x_Data();
  T.SetSAPVersion(992);
  T.SetBuildingFaces(D.GetBuildingFaces());
  // Relies on the tank as hot water source that CommonSettings wrote; the cylinder branch does not
  // set it again.
  MainSystem2012(D, T);
  t.zCylinderStat = true;
  t.CylinderInHeatedSpace = true;
  T.SetAI(AI_PrimaryPipeworkInsulation, 1);
  t.CombiWithWeatherCompensator = true;
  t.DeclaredSEDBUK = 89.5;
  T.SetAB(AB_MainHeatingSystemInput1, true);
  t.LowEnergyLightingFraction = 1;
  T.SetAB(AB_CentralHeatingPump2013, true);
  // Both conditions must hold for the simpler control. A single-storey dwelling of 60 m2 needs a
  // living area above 42 m2: 45 gets the room thermostat, 40 gets zone control.
  tx.PrimeControlsName = isSingleStorey(D) && ds.LivingArea > 0.7 * ds.TotalFloorArea()
                             ? QStringLiteral("Programmer + room thermostat")
                             : QStringLiteral("Time and temperature zone control");
  tx.SecondHeatingGroup = id_UndefinedHeatingSystemGroup;
  T.SetAB(AB_WaterUseTarget, true);
  T.SetAB(AB_OverheatingTMPUserEntered, true);
  t.OverheatingTMP = 250;

  double htb = 0;
  const QString rows = NotionalJunctionRows(D.getAS(AS_ThermalJunctions), htb);
  double length = 0;
  for (const QString &row : SplitJunctionList(D.getAS(AS_ThermalJunctions)))
    length += GetFieldAsFloat(row, QLatin1Char('|'), 3);
  // The junction total is used if the actual dwelling has its own heat loss figure and its rows
  // have some length. Otherwise the flag from CommonSettings must be switched off, so that the
  // Y-value of 0.05 applies in place of the 0.11 figure.
  if (ds.UserSpecifiedHtb && length > 0) {
    t.UserSpecifiedHtb = true;
    t.UserSpecifiedHtbValue = htb;
    T.SetAS(AS_ThermalJunctions, rows);
  } else {
    t.UserSpecifiedHtb = false;
    t.EnterThermalBridgingYvalue = true;
    t.ThermalBridgingYvalue = NotionalYvalue;
  }
}

} // namespace

void CopyExtraStoreyToTarget(const TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &T) {
  T.SetAR(AR_ExtraStoreyFloorArea, D.getAR(AR_ExtraStoreyFloorArea));
  T.SetAR(AR_ExtraStoreyRoomHeight, D.getAR(AR_ExtraStoreyRoomHeight));
}

// Openings are not copied; the caller adds them where needed. Area has to follow the source's
// gross or net setting, and the copy carries the placeholder GUID until AddReferenceElement
// numbers it.
TElement *CopyReferenceElement(const TElement &Source, double Uvalue, double Area) {
  auto *copy =
      new TElement(Source.ElementType, Uvalue, Area, Source.getThermalResOfUnheatedSpace(),
                   Source.getPerimeter(), Source.Description, Source.CostPer, Source.UvalueFileName,
                   Source.zDateStamp, 0, Source.SortFall_id, Source.ElementAreasAreGross,
                   Source.CurtainWall, Source.ElementHeatCapConstruction, Source.HeatCap,
                   Source.PartyWallTypeID, Source.RelativeStorey, UnnumberedGuid(), QString());
  // Set separately because the constructor call does not pass it.
  copy->HeatCapBelow = Source.HeatCapBelow;
  return copy;
}

// The number is the current count plus one, so the third element gets {00000003-...}. It is
// fixed-width upper-case hex, so the tenth, 0000000A, still sorts after 00000009. Removing
// elements between calls could repeat a number.
void AddReferenceElement(TSAP_V99_Dwelling &T, TElement *Element) {
  if (!T.GetElementCollection())
    T.SetElementCollection(new TElementCollection(true, TDuplicates::dupAccept));
  TElementCollection &elements = *T.GetElementCollection();
  // Numbered, not random: the list is sorted by type letter and GUID, so elements of one type
  // stay in the order they were added and every build sums them in the same order.
  Element->GUID = QUuid(uint(elements.Count() + 1), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)
                      .toString(QUuid::WithBraces)
                      .toUpper();
  elements.AddObject(GetElementTypeLetter(Element->ElementType, Element->GUID), Element);
}

TElement *LargestExposedWallWithoutResistance(const TSAP_V99_Dwelling &T) {
  TElement *best = nullptr;
  const TElementCollection *elements = T.GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i) {
    TElement *e = elements->Objects(i);
    // Strictly greater, so the first of equally large walls wins. With no matching wall the result
    // is null, which callers must check.
    if (e && e->ElementType == id_ExposedWall && e->getThermalResOfUnheatedSpace() == 0 &&
        (!best || e->getNetArea() > best->getNetArea()))
      best = e;
  }
  return best;
}

// Glazing is the total for window and door together: 20 m2 gives a window of 18.15 and a door of
// 1.85.
void AddReferenceOpenings(TElement &Wall, double Glazing, GlassElementTypesNew Glazing_,
                          double Uvalue, bool AreasAreNet) {
  // a small dwelling whose glazing is below the door's area gets no window, never a negative one
  const double window = std::max(Glazing - ReferenceDoorArea, 0.0);
  AddOpening(Wall, NewReferenceOpening(Glazing_, Uvalue, window, id_Window, id_LeftRight,
                                       QStringLiteral("Reference Glazing"), id_16mm,
                                       QStringLiteral("16mm"), 2, 0));
  AddOpening(Wall, NewReferenceOpening(Glazing_, Uvalue, ReferenceDoorArea, id_SolidDoor,
                                       id_LeftRight, QStringLiteral("Reference Door"), id_16mm,
                                       QStringLiteral("16mm"), 2, 0));
  // A net wall area excludes openings, so it shrinks to keep the gross area: 100 m2 with 20 m2 of
  // openings becomes 80. A gross area already includes them.
  if (AreasAreNet)
    Wall.SetArea(Wall.getUserEnteredArea() - Glazing);
}

void CopyReferenceGeometry(const TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &T) {
  const TSAP_Data &ds = *D.GetSAP_Data();
  TSAP_Data &t = *T.GetSAP_Data();
  TSAP_V9x_Data &tx = *T.GetSAP_V9x_Data();
  T.Country = D.Country;
  T.ElementAreasAreGross = D.ElementAreasAreGross;
  T.V98SAPType = TargetTER_V98_SAPTypes;
  t.zFloorAreaV98 = ds.zFloorAreaV98;
  t.zRoomHeightV98 = ds.zRoomHeightV98;
  t.SetTotalFloorArea(ds.TotalFloorArea());
  t.LivingArea = ds.LivingArea;
  t.OpenPlanFlat = ds.OpenPlanFlat;
  t.NumberOfStoreys = ds.NumberOfStoreys;
  t.FloorType = ds.FloorType;
  t.DraughtLobby = ds.DraughtLobby;
  tx.NumberOfChimneys = 0;
  t.NumberOfFluelessGasFires = 0;
  t.PercentDraughtStripped = 100;
  tx.PressTest = id_PressTestSourceOfQ50;
  t.VentType = id_V98NaturalWithIntermittentExtractFans;
  t.ConstructionType = id_Masonry;
  // The fabric steps only append, so elements from an earlier calculation must go first, or their
  // areas would count twice and the numbering would not start at 1.
  T.ClearElements();
}

void BuildReferenceDwelling(const TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &T) {
  const bool v992 = D.getSAPVersion() == 992;
  CopyReferenceGeometry(D, T);
  CommonSettings(D, T, v992);
  if (v992) {
    Settings2012(D, T);
    Fabric2012(D, T);
  } else {
    Fabric2009(D, T);
  }
}

// Does nothing for other kinds of run or when there is no target dwelling.
void ReferenceDwellingStep(TV99CalcRun &Run) {
  if (Run.Kind != ActualDER_V98SAPTypes || !Run.D.TargetSAP_V99_Dwelling2)
    return;
  TSAP_V99_Dwelling &T = *Run.D.TargetSAP_V99_Dwelling2;
  // Comes before the ratings-only exit, so the target gets the extra storey even when its
  // reference is not rebuilt.
  CopyExtraStoreyToTarget(Run.D, T);
  if (Run.Args.RatingsOnly)
    return;
  if (Run.D.Country == id_Scotland)
    BuildScottishReferenceDwelling(Run.D, T);
  else
    BuildReferenceDwelling(Run.D, T);
}

double NotionalGlazingScale(const TSAP_V99_Dwelling &D) {
  double all = 0, solid = 0, half = 0;
  const TElementCollection *elements = D.GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i) {
    const TElement *e = elements->Objects(i);
    for (int j = 0; e && e->GlassCollection && j < e->GlassCollection->Count(); ++j) {
      const auto *o = dynamic_cast<const TGlassElementV98 *>(e->GlassCollection->Objects(j));
      if (!o)
        continue;
      all += o->Area;
      if (o->WindowRooflightDoorElement == id_SolidDoor)
        solid += o->Area;
      else if (o->WindowRooflightDoorElement == id_HalfGlazedDoor)
        half += o->Area;
    }
  }
  const double limit = ReferenceGlazingShare * D.GetSAP_Data()->TotalFloorArea();
  // Openings at or below the limit keep their size.
  if (!(limit < all))
    return 1;
  // The doors keep their area, so the rest must absorb the whole cut. With 100 m2 of floor the
  // limit is 25; for 32 m2 of openings including a 2 m2 solid door the factor is 23 / 30, about
  // 0.767, and 30 m2 of glazing becomes 23.
  return Over(limit - solid - half, all - solid - half);
}

// Returns the rows with the notional psi value in place of their own and sets Htb to the matching
// heat loss; Htb is reset first, so an empty list gives 0.
QString NotionalJunctionRows(const QString &Rows, double &Htb) {
  Htb = 0;
  QStringList out;
  const QString sep = QStringLiteral("|");
  for (const QString &row : SplitJunctionList(Rows)) {
    QStringList fields = row.split(sep);
    // Short rows are padded so that writing index 3 below stays within the list.
    while (fields.size() < 6)
      fields.append(QString());
    const QString psi =
        QString::asprintf("%0.3f", GetJunctionPsiValue(fields[0].trimmed(), JunctionNotionalPsi));
    fields[3] = psi;
    // Multiplies by the psi value as rounded in the text, so the total agrees with the returned
    // rows: 0.0456 becomes 0.046, and 10 m gives 0.46. The length comes from the untouched row.
    Htb += GetFieldAsFloat(row, QLatin1Char('|'), 3) * psi.toDouble();
    out.append(fields.join(sep));
  }
  return JoinJunctionList(out);
}
