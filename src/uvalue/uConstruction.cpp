/*
 * Builds, resets, copies and queries a construction held as an ordered list of layers. The first
 * and last layers are the two surfaces, so loops over the building layers run from 1 to
 * LayerCount() - 2 and do nothing when there are fewer than three. The constructors and
 * ClearConsAndSetDefault share the same default-setting methods, while Clone copies field by field
 * from another construction. The queries at the end read temperatures, dew points and water
 * build-up already stored in the layers; they calculate none of these themselves.
 */
#include "uConstruction.h"

#include "uQelSingle.h"
#include "uResistances.h"
#include "uVapourPressure.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>

// Delegates to the constructor below for the settings and the two surface layers. ClearProjectInfo
// runs last because it stamps today's date, which the delegated constructor leaves empty.
TConstruction::TConstruction(const QString &NewConstructionName, const QString &NewDescription)
    : TConstruction(NewConstructionName, NewDescription, TNoProjectDate{}) {
  ClearProjectInfo();
}

// The region has to be settled first, since it selects the set of surface resistances used further
// down. The memo is handed on to both surface layers through their deferred creation string.
TConstruction::TConstruction(const QString &NewConstructionName, const QString &NewDescription,
                             TNoProjectDate, TCreationStringMemo *memo)
    : ConstructionName(NewConstructionName), ConstructionDescription(NewDescription) {
  // The region from the settings; the UK where the setting is out of range.
  const int region = QelSettings().DefaultUvalueRegionID;
  // The setting is a plain integer, so it is checked before the cast. Anything below the UK value
  // or above the Europe value never becomes a region and cannot reach the resistance tables.
  ConstructionProjectRegion = (region >= id_UK_UvalueRegion && region <= id_Europe_UvalueRegion)
                                  ? UValueRegions(region)
                                  : id_UK_UvalueRegion;
  // The lists are members. Defaults beyond the member initialisers.
  SetClimate();
  // The project texts stay empty (the member initialisers); the plain constructor adds the date.
  SetGroundFloorDefaults();
  SetSteelFrameAndCladdingDefaults();

  // The two surface layers, from the wall, high-emissivity entries of the region's set.
  const int set = RegionSurfaceResistanceSet(ConstructionProjectRegion);
  // The surfaces start with the wall class whatever element is chosen later, so a change of
  // element needs its own surface resistances.
  const int wall = SurfaceResistanceClass(id_UWall);
  // Ownership of the new layer passes to AddLayer, and the returned pointer is used only to fill
  // in the two directional values. The outward value is given twice: as the layer's general
  // resistance and as its outward one.
  const auto addSurface = [this, memo](int index, const QString &name, LayerTypes type,
                                       double outward, double inward) {
    TLayerParams p;
    p.NewName = name;
    p.NewLayerType = type;
    p.NewResistance = outward;
    // Handed over rather than copied: the copy would hold the same values.
    auto *layer =
        AddLayer(index, false, std::make_unique<TLayer>(p, TLayer::TDeferCreationString{memo}));
    layer->TLayer_OutwardThermalResistance = outward;
    layer->TLayer_InwardThermalResistance = inward;
  };
  // Outside goes in at index 0 and inside at index 1. Other methods rely on these two being the
  // ends of the list, with the building layers inserted between them.
  addSurface(0, QStringLiteral("Outside surface resistance"), id_ExtAirSurface,
             ExtSurfaceResistances[set][wall][HighEmmissivity],
             ExtSurfaceResistancesInward[set][wall][HighEmmissivity]);
  addSurface(1, QStringLiteral("Inside surface resistance"), id_IntAirSurface,
             IntSurfaceResistances[set][wall][HighEmmissivity],
             IntSurfaceResistancesInward[set][wall][HighEmmissivity]);
}

// VarLayer does not own its layer, so it is set to null and not deleted. The lists are members and
// are destroyed after this body has run.
TConstruction::~TConstruction() {
  // VarLayer points into ConstructionLayers.
  VarLayer = nullptr;
}

// Used by the constructor and by ClearConsAndSetDefault, which then overrides the two deck values.
// A default changed here therefore affects both new and cleared constructions.
void TConstruction::SetGroundFloorDefaults() {
  GroundFloorCalcMethod = id_PerimeterArea;
  GroundFloorType = id_SolidFloor;
  EdgeInsulationType = id_NoEdgeInsulation;
  FloorLength = FloorBreadth = FloorPerimeter = FloorArea = FloorPOverA = 0;
  EIIntSurfaceRes = 0.14;
  EIExtSurfaceRes = 0.04;
  EIInsulationThickness = EIInsulationConductivity = EIInsulationWidthDepth = 0;
  mmBlockWidth = 440;
  BeamConductivity = 1.13;
  mmBeamWidth = 60;
  WallThickness = 0.3;
  CalcDeck = TrenchBlock = PoverACalculated = false;
  mmScreedDepth = 50;
  const double screed = QelSettings().DefaultScreedConductivity;
  // A zero or negative setting would be useless as a conductivity, so it is replaced: 0 gives
  // 0.41, while 1.2 is kept as 1.2.
  ScreedConductivity = screed > 0 ? screed : 0.41;
  mmBlockThickness = 100;
  InsulationName.clear();
  zDeckResistance = 0;
  DeckThickness = 0;
  BlockAndBeamDescription.clear();
  EdgeBlockDiscription.clear();
  EarthConductivity = 1.5;
  MeterFloorHeightAboveExtGround = 0.225;
  UnderfloorWallUvalue = 1.7;
  VentOpening = 0.0015;
  AverageWindSpeed = 5;
  WindShieldFactor = 0.05;
}

// Reaches further than steel frames and cladding: it also resets the condensation method, the new
// building's location and use, and both arrays of conditions. Calling it on a construction in use
// loses those entries.
void TConstruction::SetSteelFrameAndCladdingDefaults() {
  ConstructionSteelFlangeWidth = id_SteelFlangNotLessThan80mm;
  mmConstructionSteelStudSpacing = 400;
  mmConstructionSteelStudDepth = 150;
  ConstructionSteelFrameType = id_NotSteelFrame;
  FUse2003CondensationMethod = true;
  NewBuildingLocation.clear();
  NewBuildingUse.clear();
  ExtConditions.fill(0);
  IntConditions.fill(0);
  // SCI P312 rails and profiled sheet [mm].
  isInsulationCompressed = false;
  isSCI_P312 = false;
  // The sizes are filled in although isSCI_P312 is off, so they already hold definite values if
  // the flag is turned on later.
  P312_mm_RailWidth_w = 40;
  P312_mm_RailSpacing_s = 1200;
  P312_mm_RailDepth_d = 0;
  P312_mm_Dr_DistanceBetweenRibs = 600;
  P312_mm_Dp_WidthOfProfile = 90;
  P312_mm_Dp_DepthOfProfile = 20;
  InvertedRoof_fx = 0.04;
  InvertedRoof_p = 3;
  isInvertedRoof = false;
  isRainscreenCladding = false;
  RainAndBrackectSystem1 = id_BracketType;
  // Both bracket systems start with the same figures and differ only in type: the second stays
  // undefined until one is chosen.
  RainAndBrackectSystem2 = id_UndefineRailAndBracketType;
  RainAndBrackectDescription1.clear();
  RainAndBrackectDescription2.clear();
  RainscreenCladding_XorL_1 = RainscreenCladding_XorL_2 = 0.02;
  RainscreenCladding_NorA_1 = RainscreenCladding_NorA_2 = 2.77;
  RainscreenCladding_Psi_1 = RainscreenCladding_Psi_2 = 0;
}

// Each vapour pressure is the saturation pressure at that temperature scaled by the relative
// humidity in percent, so 65 % gives 0.65 of saturation. The four results are stored, not worked
// out on demand: call this again after changing any of the eight temperatures or humidities, or
// the pressures go stale.
void TConstruction::SetTwoSeasonPressures() {
  InternalWntPress = SaturationVapourPressure(InternalWntTemp) * InternalWntRH / 100;
  ExternalWntPress = SaturationVapourPressure(ExternalWntTemp) * ExternalWntRH / 100;
  InternalSumPress = SaturationVapourPressure(InternalSumTemp) * InternalSumRH / 100;
  ExternalSumPress = SaturationVapourPressure(ExternalSumTemp) * ExternalSumRH / 100;
}

// Resets the indoor and outdoor conditions of both seasons. The pressures come last because they
// are derived from the temperatures and humidities set just before.
void TConstruction::SetClimate() {
  BuildingUseStr = BuildingUseNames[0];
  InternalWntTemp = 15;
  InternalWntRH = 65;
  ExternalWntTemp = 5;
  ExternalWntRH = 95;
  InternalSumTemp = 15;
  InternalSumRH = 65;
  ExternalSumTemp = 18;
  ExternalSumRH = 65;
  BuildUpPeriod = 60;
  SetTwoSeasonPressures();
}

void TConstruction::ClearProjectInfo() {
  Specification.clear();
  for (auto &s : ConstructionClient)
    s.clear();
  for (auto &s : ConstructionProjectStrs)
    s.clear();
  ConstructionProjectRef.clear();
  // The C locale gives English month names whatever the user's system language. The date is stored
  // as text, so it stays as it was on the day of the call.
  ConstructionProjectDate =
      QLocale::c().toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));
}

// The order of the layers depends on the element: for id_UFloor and the ground floors the first
// layer is the inside one, for the others it is the outside one. With fewer than two layers there
// is no pair to name, and nothing changes.
void TConstruction::SetSurfaceNames() {
  if (LayerCount() < 2)
    return;
  TLayer *first = Layer(0);
  TLayer *last = Layer(LayerCount() - 1);
  if (ConstructionElement == id_UFloor) {
    first->LayerName = QStringLiteral("Inside surface resistance");
    last->LayerName = QStringLiteral("Outside surface resistance");
  } else if (ElementIsGroundFloor(ConstructionElement)) {
    first->LayerName = QStringLiteral("Inside surface");
    last->LayerName = QStringLiteral("Ground");
  } else {
    first->LayerName = QStringLiteral("Outside surface resistance");
    last->LayerName = QStringLiteral("Inside surface resistance");
  }
}

// Renames only the first layer of the loft type and then stops. Without such a layer the call has
// no effect.
void TConstruction::SetLoftSpaceName(bool vented) {
  for (int i = 0; i < LayerCount(); ++i)
    if (Layer(i)->LayerType == id_LoftSpace) {
      Layer(i)->LayerName =
          vented ? QStringLiteral("Vented Loft Space") : QStringLiteral("Loft Space");
      return;
    }
}

// Empties the construction down to its two surface layers and restores the defaults. The name and
// the project details are not among the things reset here.
void TConstruction::ClearConsAndSetDefault() {
  // Remove the loft space, subfloor air film, floor decks and tapered areas.
  ClearLoftSpace();
  ClearAuzSubFloorAirFilm();
  zClearBridgedFloorDeck();
  zClearTimberFloorDeck();
  TaperedAreas.Clear();
  // Keep only the two surface layers; the variable layer goes with the rest.
  while (LayerCount() > 2) {
    // VarLayer may point at the layer about to be deleted, so it is cleared first; otherwise it
    // would be left pointing at freed memory.
    if (ConstructionLayers.Object(1) == VarLayer)
      VarLayer = nullptr;
    // Deleting index 1 moves the next inner layer into its place, so the index stays fixed. Five
    // layers take three passes and leave the old first and last.
    ConstructionLayers.Delete(1);
  }
  VarLayerCollection.Clear();
  // Covers a variable layer that was not among the inner layers deleted above.
  VarLayer = nullptr;
  // Back to the default settings.
  A_Internal = A_Externalz = 0;
  FileNote1 = FileNote2 = -1;
  Alpha = FastenerTC = Fastenerpm = mmsquFastenersxArea = 0;
  RoofPitch = 30;
  zExposure = id_NormalExp;
  SetSurfaceNames();
  SetSurfRes(0.12, 0.06, 0, 0);
  ConstructionElement = id_UWall;
  InternalEmis = ExternalEmis = HighEmmissivity;
  CurrentLayerNo = 1;
  CurrentVarLayerNo = 0;
  SetClimate();
  ConstructionDescription.clear();
  BS5250 = true;
  SetGroundFloorDefaults();
  // These two must follow SetGroundFloorDefaults, which sets both to 0. Moved above that call, the
  // values 0.2 and 18 would be lost.
  zDeckResistance = 0.2;
  DeckThickness = 18;
  SetSteelFrameAndCladdingDefaults();
  ExternalElements.clear();
  Use6946Post2007 = true;
  VentilationRate = VolumeOfUnheatedSpace = 0;
}

// Copying onto itself is refused because the layers are cleared before they are read, which would
// destroy the source. Fields are copied one by one, so a field added to the class must be added
// here too, or the target silently keeps its old value.
void TConstruction::Clone(const TConstruction &s) {
  if (&s == this)
    return;
  // Names, project details and the element.
  notusedmmMinimumTaperedLayerThickness = s.notusedmmMinimumTaperedLayerThickness;
  ConstructionName = s.ConstructionName;
  ConstructionDescription = s.ConstructionDescription;
  ConstructionClient = s.ConstructionClient;
  ConstructionProjectStrs = s.ConstructionProjectStrs;
  ConstructionProjectDate = s.ConstructionProjectDate;
  ConstructionProjectRegion = s.ConstructionProjectRegion;
  ConstructionProjectRef = s.ConstructionProjectRef;
  RoofPitch = s.RoofPitch;
  zExposure = s.zExposure;
  ConstructionElement = s.ConstructionElement;
  InternalEmis = s.InternalEmis;
  ExternalEmis = s.ExternalEmis;
  // Copies of the layers and of the variable-layer list.
  VarLayer = nullptr;
  // VarLayer is set to null before this, so it does not point at a layer that is being removed.
  ConstructionLayers.Clear();
  // Each layer keeps its index from the source, which keeps the surface layers at the two ends.
  for (int i = 0; i < s.ConstructionLayers.Count(); ++i)
    AddLayer(i, false, s.ConstructionLayers.Object(i), false);
  for (int i = 0; i < s.VarLayerCollection.Count(); ++i)
    AddLayer(VarLayerCollection.Count(), true, s.VarLayerCollection.Object(i), false);
  // Building use, ground floor and fastener settings.
  BuildingUseStr = s.BuildingUseStr;
  GroundFloorCalcMethod = s.GroundFloorCalcMethod;
  GroundFloorType = s.GroundFloorType;
  EdgeInsulationType = s.EdgeInsulationType;
  CalcDeck = s.CalcDeck;
  TrenchBlock = s.TrenchBlock;
  PoverACalculated = s.PoverACalculated;
  zDeckResistance = s.zDeckResistance;
  DeckThickness = s.DeckThickness;
  FloorLength = s.FloorLength;
  FloorBreadth = s.FloorBreadth;
  FloorPerimeter = s.FloorPerimeter;
  FloorArea = s.FloorArea;
  FloorPOverA = s.FloorPOverA;
  EIIntSurfaceRes = s.EIIntSurfaceRes;
  EIExtSurfaceRes = s.EIExtSurfaceRes;
  EIInsulationThickness = s.EIInsulationThickness;
  EIInsulationConductivity = s.EIInsulationConductivity;
  EIInsulationWidthDepth = s.EIInsulationWidthDepth;
  BlockConductivity = s.BlockConductivity;
  mmBlockWidth = s.mmBlockWidth;
  BeamConductivity = s.BeamConductivity;
  mmBeamWidth = s.mmBeamWidth;
  EarthConductivity = s.EarthConductivity;
  WallThickness = s.WallThickness;
  zSuspendedGroundFloorUndersideSurfaceResistance =
      s.zSuspendedGroundFloorUndersideSurfaceResistance;
  zSuspendedGroundFloorSubfloorGroundSurfaceResistance =
      s.zSuspendedGroundFloorSubfloorGroundSurfaceResistance;
  ResistanceOfInsulationOnGroundRg = s.ResistanceOfInsulationOnGroundRg;
  mmScreedDepth = s.mmScreedDepth;
  ScreedConductivity = s.ScreedConductivity;
  mmBlockThickness = s.mmBlockThickness;
  BlockAndBeamDescription = s.BlockAndBeamDescription;
  EdgeBlockDiscription = s.EdgeBlockDiscription;
  InsulationName = s.InsulationName;
  Alpha = s.Alpha;
  FastenerTC = s.FastenerTC;
  Fastenerpm = s.Fastenerpm;
  mmsquFastenersxArea = s.mmsquFastenersxArea;
  FastenersRecess = s.FastenersRecess;
  zMechanicalFastenerCorrectionCBIndex = s.zMechanicalFastenerCorrectionCBIndex;
  UsePointThermalTransmittance = s.UsePointThermalTransmittance;
  ThermalResistanceOffInsulationLayer = s.ThermalResistanceOffInsulationLayer;
  ThicknessOffInsulationLayer = s.ThicknessOffInsulationLayer;
  A_Internal = s.A_Internal;
  A_Externalz = s.A_Externalz;
  FileNote1 = s.FileNote1;
  FileNote2 = s.FileNote2;
  // The two-season conditions stay this construction's own.
  SetTwoSeasonPressures();
  // Steel frame, conditions, client contacts, cladding and the remaining settings.
  ConstructionSteelFlangeWidth = s.ConstructionSteelFlangeWidth;
  ConstructionSteelFrameType = s.ConstructionSteelFrameType;
  mmConstructionSteelStudSpacing = s.mmConstructionSteelStudSpacing;
  mmConstructionSteelStudDepth = s.mmConstructionSteelStudDepth;
  FUse2003CondensationMethod = s.FUse2003CondensationMethod;
  NewBuildingLocation = s.NewBuildingLocation;
  NewBuildingUse = s.NewBuildingUse;
  ExtConditions = s.ExtConditions;
  IntConditions = s.IntConditions;
  ISOInternalTemperature = s.ISOInternalTemperature;
  ClientTel = s.ClientTel;
  ClientFax = s.ClientFax;
  ClientEmail = s.ClientEmail;
  MeterFloorHeightAboveExtGround = s.MeterFloorHeightAboveExtGround;
  UnderfloorWallUvalue = s.UnderfloorWallUvalue;
  VentOpening = s.VentOpening;
  AverageWindSpeed = s.AverageWindSpeed;
  WindShieldFactor = s.WindShieldFactor;
  isInsulationCompressed = s.isInsulationCompressed;
  isSCI_P312 = s.isSCI_P312;
  P312_mm_RailWidth_w = s.P312_mm_RailWidth_w;
  P312_mm_RailSpacing_s = s.P312_mm_RailSpacing_s;
  P312_mm_RailDepth_d = s.P312_mm_RailDepth_d;
  P312_mm_Dr_DistanceBetweenRibs = s.P312_mm_Dr_DistanceBetweenRibs;
  P312_mm_Dp_WidthOfProfile = s.P312_mm_Dp_WidthOfProfile;
  P312_mm_Dp_DepthOfProfile = s.P312_mm_Dp_DepthOfProfile;
  InvertedRoof_fx = s.InvertedRoof_fx;
  InvertedRoof_p = s.InvertedRoof_p;
  isInvertedRoof = s.isInvertedRoof;
  isRainscreenCladding = s.isRainscreenCladding;
  RainAndBrackectSystem1 = s.RainAndBrackectSystem1;
  RainAndBrackectSystem2 = s.RainAndBrackectSystem2;
  RainAndBrackectDescription1 = s.RainAndBrackectDescription1;
  RainAndBrackectDescription2 = s.RainAndBrackectDescription2;
  RainscreenCladding_XorL_1 = s.RainscreenCladding_XorL_1;
  RainscreenCladding_NorA_1 = s.RainscreenCladding_NorA_1;
  RainscreenCladding_Psi_1 = s.RainscreenCladding_Psi_1;
  RainscreenCladding_XorL_2 = s.RainscreenCladding_XorL_2;
  RainscreenCladding_NorA_2 = s.RainscreenCladding_NorA_2;
  RainscreenCladding_Psi_2 = s.RainscreenCladding_Psi_2;
  ExternalElements = s.ExternalElements;
  Use6946Post2007 = s.Use6946Post2007;
  VentilationRate = s.VentilationRate;
  VolumeOfUnheatedSpace = s.VolumeOfUnheatedSpace;
  RiskLevel = s.RiskLevel;
  EnvironmentalClimat = s.EnvironmentalClimat;
  EnvironmentalOccupancy = s.EnvironmentalOccupancy;
  // Copies of the tapered areas.
  for (int i = 0; i < s.TaperedAreas.Count(); ++i) {
    const TTaperedArea *src = s.TaperedAreas.Object(i);
    // The source keeps its own area and this construction takes ownership of the new object, so
    // neither depends on the lifetime of the other's.
    auto area = std::make_unique<TTaperedArea>(*src);
    TaperedAreas.Add(src->TaperDescription, std::move(area));
  }
  // Subfloor air film and ground resistances, loft hatch, wind post and the report notes.
  AuzOutwardSubfloorAirfilmResistance = s.AuzOutwardSubfloorAirfilmResistance;
  AuzInwardSubfloorAirfilmResistance = s.AuzInwardSubfloorAirfilmResistance;
  AuzOutwardGroundResistance = s.AuzOutwardGroundResistance;
  AuzIntwardGroundResistance = s.AuzIntwardGroundResistance;
  AuzVentedGroundFloor = s.AuzVentedGroundFloor;
  AuzEmmGroundFloorCavity = s.AuzEmmGroundFloorCavity;
  LoftHatchInsulation = s.LoftHatchInsulation;
  RoofConstruction = s.RoofConstruction;
  WindpostLengthMeter = s.WindpostLengthMeter;
  WindpostArea = s.WindpostArea;
  WindpostPsiz = s.WindpostPsiz;
  HasWindpost = s.HasWindpost;
  UvalueReportNotes = s.UvalueReportNotes;
}

namespace {

// The last inner layer of the type, with its index.
int LastInnerLayerOfType(const TConstruction &c, LayerTypes type) {
  // Searches from the inside end backwards, so the highest index wins when several layers share
  // the type. The surface layers are left out, and with two layers or fewer the loop does not run
  // and the result is -1.
  for (int i = c.LayerCount() - 2; i >= 1; --i)
    if (c.Layer(i)->LayerType == type)
      return i;
  return -1;
}

} // namespace

// The pointer still belongs to the layer list, so it must not be deleted or kept after the layer
// is removed. It is null when no inner layer has the type; the two cavity getters below work the
// same way.
TLayer *TConstruction::getTaperedLayer() const {
  const int i = LastInnerLayerOfType(*this, id_TapperedLayer);
  return i >= 0 ? Layer(i) : nullptr;
}

TLayer *TConstruction::getWellVentedCavityLayer() const {
  const int i = LastInnerLayerOfType(*this, id_VentedClearCavity6946_2007);
  return i >= 0 ? Layer(i) : nullptr;
}

TLayer *TConstruction::getSlightleyVentedCavityLayer() const {
  const int i = LastInnerLayerOfType(*this, id_SlightlyVentedCavity6946_2007);
  return i >= 0 ? Layer(i) : nullptr;
}

// Gives -1 when there is no such layer, so check the result before using it as an index.
int TConstruction::getSlightleyVentedCavityLayerIndex() const {
  return LastInnerLayerOfType(*this, id_SlightlyVentedCavity6946_2007);
}

// Searches the layer list by type and does not consult VarLayer. The result is -1 when no inner
// layer is marked as variable.
int TConstruction::getVarLayerIndex() const {
  return LastInnerLayerOfType(*this, id_VariableLayer);
}

// One bridged inner layer is enough. The variable-layer list is searched from its first entry to
// its last, as opposed to the main list, where the two ends are skipped.
bool TConstruction::isConstructionBridged(bool CheckVarLayers) const {
  for (int i = 1; i <= LayerCount() - 2; ++i)
    if (Layer(i)->BridgeType > 0)
      return true;
  if (CheckVarLayers)
    for (int i = 0; i < VarLayerCollection.Count(); ++i)
      if (VarLayerCollection.Object(i)->BridgeType > 0)
        return true;
  return false;
}

// Widths, heights and angles are compared exactly, with no tolerance, so values that differ only
// by rounding count as different bridging.
bool LayersHaveSameBridging(const TLayer &a, const TLayer &b) {
  if (a.zNonBridgeWidth != b.zNonBridgeWidth || a.zNonBridgeHeight != b.zNonBridgeHeight ||
      a.zBridgeWidth != b.zBridgeWidth || a.BridgeType != b.BridgeType || a.Angle != b.Angle ||
      a.LayerHasSecondBridge != b.LayerHasSecondBridge ||
      a.TLayer_UseUserDefinedThermalBridgeProportion !=
          b.TLayer_UseUserDefinedThermalBridgeProportion)
    return false;
  // The flags are known to be equal here, so testing one is enough. The proportions matter only
  // when they are user-defined; otherwise a leftover difference between them is ignored.
  return !a.TLayer_UseUserDefinedThermalBridgeProportion ||
         a.TLayer_UserDefinedThermalBridgeProportion == b.TLayer_UserDefinedThermalBridgeProportion;
}

// Counts bridged inner layers, leaving out those marked as outside a vented cavity. With Unique, a
// layer is skipped when its bridging equals that of the layer directly before it, so only
// neighbours are merged: bridgings X, X, Y, X count as 3, or as 4 without Unique.
int TConstruction::getNumberOfBridgedLayersInConstruction(bool Unique) const {
  int count = 0;
  for (int i = 1; i <= LayerCount() - 2; ++i) {
    const TLayer *l = Layer(i);
    if (l->BridgeType <= 0 || l->OutsideVentedCavity6946_2007)
      continue;
    // The index i - 1 is valid because the loop starts at 1; the first inner layer is compared
    // with the surface layer.
    if (Unique && LayersHaveSameBridging(*l, *Layer(i - 1)))
      continue;
    ++count;
  }
  return count;
}

// Adds up the inner layers in millimetres. Thicknesses of 100, 0 and 50 give 150, or 160 with the
// flag on, so the flagged result is for drawing and not for calculation.
double TConstruction::GetTotalThickness(bool AddThicknessForNoThicknessLayers) const {
  double total = 0;
  for (int i = 1; i <= LayerCount() - 2; ++i) {
    const double t = Layer(i)->mmThickness;
    total += t;
    // A layer without thickness still takes room in the drawings.
    if (AddThicknessForNoThicknessLayers && t <= 0)
      total += 10;
  }
  return total;
}

// Counts layers, not entries: a layer with several positive build-up values adds one, and a layer
// with none adds nothing.
int TConstruction::CondensationRiskLayerCount() const {
  int count = 0;
  for (int i = 1; i <= LayerCount() - 2; ++i) {
    const auto &w = Layer(i)->WaterBuildup;
    if (std::any_of(w.begin(), w.end(), [](double x) { return x > 0; }))
      ++count;
  }
  return count;
}

// Reads the winter field of the first layer. An empty construction also gives 0, which cannot be
// told apart from a real 0 °C.
double TConstruction::GetExtTemp() const {
  return LayerCount() ? Layer(0)->InterfaceTempAbove : 0;
}

double TConstruction::GetIntTemp() const {
  return LayerCount() ? Layer(LayerCount() - 1)->InterfaceTempBelow : 0;
}

// Takes the highest value among the interface temperatures and dew points of the chosen season, so
// the limit covers both profiles. Without layers the starting value remains and the result is
// -100.
double TConstruction::GetTopTemp(bool Summer) const {
  double top = -100;
  for (int i = 0; i < LayerCount(); ++i) {
    const TLayer *l = Layer(i);
    if (Summer)
      top = std::max({top, l->SumInterfaceTempAbove, l->SumInterfaceTempBelow, l->SumDewTempAbove,
                      l->SumDewTempBelow});
    else
      top = std::max(
          {top, l->InterfaceTempAbove, l->InterfaceTempBelow, l->DewTempAbove, l->DewTempBelow});
  }
  // Rounds up to a multiple of 10. For 18.3, 1.83 + 0.99999 is cut to 2 and gives 20, while
  // exactly 20 stays 20 because the added part is just under 1. At or below zero, cutting towards
  // zero already rounds up: -12 gives -10.
  return top > 0 ? 10 * std::trunc(top / 10 + 0.99999) : 10 * std::trunc(top / 10);
}

// Mirrors GetTopTemp with the lowest value. Without layers it returns 100, which is above the -100
// of GetTopTemp, so the two form no usable range then.
double TConstruction::GetBottomTemp(bool Summer) const {
  double bottom = 100;
  for (int i = 0; i < LayerCount(); ++i) {
    const TLayer *l = Layer(i);
    if (Summer)
      bottom = std::min({bottom, l->SumInterfaceTempAbove, l->SumInterfaceTempBelow,
                         l->SumDewTempAbove, l->SumDewTempBelow});
    else
      bottom = std::min(
          {bottom, l->InterfaceTempAbove, l->InterfaceTempBelow, l->DewTempAbove, l->DewTempBelow});
  }
  // Rounds down to a multiple of 10. Above zero, cutting is enough: 15 gives 10. Otherwise nearly
  // 1 is subtracted first: for -3, -0.3 - 0.99999 is cut to -1 and gives -10, while exactly -10
  // stays -10.
  return bottom > 0 ? 10 * std::trunc(bottom / 10) : 10 * std::trunc(bottom / 10 - 0.99999);
}

double TConstruction::GetTotalWinterBuildup() const {
  double total = 0;
  for (int i = 1; i <= LayerCount() - 2; ++i)
    total += Layer(i)->WinterBuildupBelow;
  return total;
}

// A layer's summer figure counts only if that layer gained moisture in winter. The sum is divided
// by 1000, so summer values of 300 and 200 from two such layers give 0.5.
double TConstruction::GetTotalSummerBuildup() const {
  double total = 0;
  for (int i = 0; i < LayerCount(); ++i)
    if (Layer(i)->WinterBuildupBelow > 0)
      total += Layer(i)->SummerBuildupBelow;
  return total / 1000;
}
