#pragma once
// The U-value calculation object of one construction: its settings, its layers and
// variable-layer list, and every result of the last calculation. Results are only valid until
// the next edit; callers run the calculation before they read them.

#include "UvalueObjects.h"
#include "uHeatPathObject.h"
#include "uKeyedList.h"
#include "uLayer.h"
#include "uUvalueElement.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class TUvalueProduct;
class TUValueDetails;

// Outcome of the last U-value calculation of a construction.
enum TUvalueCalcState : int {
  ucsCalculated = 0,       // the U-value fields hold the result
  ucsTooManyBridgedLayers, // more bridged layers than the combined method takes
  ucsNoTaperedAreas,       // a tapered roof without any tapered area (or area)
};

// Asks the user for a text: caption, prompt and the value shown first (changed on OK).
// Returns false when the user cancels.
using TInputQueryFunc =
    std::function<bool(const QString &caption, const QString &prompt, QString &value)>;

class TConstruction {
public:
  TConstruction(const QString &NewConstructionName, const QString &NewDescription);
  // Leaves the project texts empty, ConstructionProjectDate too, for a reader that reads them
  // all: getting and formatting today's date costs more than all the other defaults. The
  // surface layers record their creation strings through the memo when one is given.
  struct TNoProjectDate {};
  TConstruction(const QString &NewConstructionName, const QString &NewDescription, TNoProjectDate,
                TCreationStringMemo *memo = nullptr);
  ~TConstruction();
  TConstruction(const TConstruction &) = delete;
  TConstruction &operator=(const TConstruction &) = delete;

  void ClearConsAndSetDefault();
  void Clone(const TConstruction &ConstructionToCloneFrom);
  void SetClimate();
  void ClearProjectInfo();
  void ChangeName(const QString &NewName) { ConstructionName = NewName; }
  void ChangeDescription(const QString &NewDescription) {
    ConstructionDescription = NewDescription;
  }
  void SetSurfaceNames();
  void SetLoftSpaceName(bool vented);

  // ---- Lookups over the inner layers (indexes 1 to count-2) ----
  int LayerCount() const { return ConstructionLayers.Count(); }
  TLayer *Layer(int index) const { return ConstructionLayers.Object(index); }
  TLayer *getTaperedLayer() const;
  TLayer *getWellVentedCavityLayer() const;
  TLayer *getSlightleyVentedCavityLayer() const;
  int getSlightleyVentedCavityLayerIndex() const;
  int getVarLayerIndex() const;
  bool ContainsVarLayer() const { return getVarLayerIndex() >= 0; }
  bool ConstructionIsTapered() const { return getTaperedLayer() != nullptr; }
  bool isConstructionBridged(bool CheckVarLayers) const;
  int getNumberOfBridgedLayersInConstruction(bool Unique) const;
  double GetTotalThickness(bool AddThicknessForNoThicknessLayers) const;
  int GetConstructionHeatFlowPaths() const { return HeatPathList.Count(); }
  int CondensationRiskLayerCount() const;
  double GetExtTemp() const;
  double GetIntTemp() const;
  double GetTopTemp(bool Summer) const;
  double GetBottomTemp(bool Summer) const;
  double GetTotalWinterBuildup() const;
  double GetTotalSummerBuildup() const;
  double getTotalRatePerSquare() const { return 0; }

  // ---- Result accessors ----
  double getOldUvalue() const { return OldUvalue; }
  void SetOldUvalue(double NewOldUvalue) { OldUvalue = NewOldUvalue; }
  double getCombinedMethodUvalue() const { return CombinedMethodUvalue; }
  void SetCombinedMethodUvalue(double NewCombinedUvalue) {
    CombinedMethodUvalue = NewCombinedUvalue;
  }
  double getCombinedMethodUvalueOutward() const { return CombinedMethodUvalueOutward; }
  void SetCombinedMethodUvalueOutward(double v) { CombinedMethodUvalueOutward = v; }
  double getCombinedMethodUvalueInward() const { return CombinedMethodUvalueInward; }
  void SetCombinedMethodUvalueInward(double v) { CombinedMethodUvalueInward = v; }
  double getUnmodifiedCombinedMethodUvalue() const { return UnmodifiedCombinedMethodUvalue; }
  void SetUnmodifiedCombinedMethodUvalue(double v) { UnmodifiedCombinedMethodUvalue = v; }
  bool Use2003CondensationMethod() const { return FUse2003CondensationMethod; }
  void SetUse2003CondensationMethod(bool v) { FUse2003CondensationMethod = v; }

  // ---- Layer list editing (uConstructionLayers.cpp) ----
  // Inserts a copy of NewLayer at Index of the layer list (or the variable-layer list).
  TLayer *AddLayer(int Index, bool VarList, TLayer *NewLayer, bool FreeNewLayer);
  // Inserts NewLayer itself, for a caller that gives it up: it keeps all it holds, and its
  // CreationString is recorded afresh, as the copy above would record it.
  TLayer *AddLayer(int Index, bool VarList, std::unique_ptr<TLayer> NewLayer);
  // 0 done; -1 empty list; 1 outside surface; 2 inside surface; 3 loft space; 4 floor deck or
  // sub-floor air film (removed only through their own routines).
  int ClearLayer(int Index, bool VarList, bool Cut, bool SaveToClipboard);
  int ClearLoftSpace();
  int ClearAuzSubFloorAirFilm();
  int zClearBridgedFloorDeck();
  int zClearTimberFloorDeck();
  int LayerAreLinked(int LayerIndex) const;
  // Index of the inner layer holding the role (later holders lose it), -1 when none.
  int getSteelFrameAndRailLayerTypesLayerIndex(int RequestedSteelFrameAndRailLayerType);
  QString getNameOfSteelFrameAndRailLayer(int RequestedSteelFrameAndRailLayerType);
  QString getConstructionMechanicalFastenerCorrectionStr() const;

  // ---- Surfaces and resistances (uResistances.cpp) ----
  double zgetExternalSurfaceResistance(int AustralianHeatflowInOutType) const;
  double getInternalSurfaceResistance(int AustralianHeatflowInOutType) const;
  void SetSurfRes(double IntRes, double ExtRes, double IntResInward, double ExtResInward);
  double getUnBridgedThermalResistance(int AustralianHeatflowInOutType) const;
  double getUnheatedSpaceResistance() const;

  // ---- Heat-flow elements (uUvalueElement.cpp) ----
  // Fills zElements for the construction (VarLayerEntry -1) or with entry VarLayerEntry of
  // the variable-layer list in place of VarLayer; returns the sum of element resistances.
  double CalculateHeatFlowElements(int VarLayerEntry, int AustralianHeatflowInOutType);
  double CalculateHeatFlowElements(int VarLayerEntry, int AustralianHeatflowInOutType,
                                   const TLayerCalcSettings &settings);

  // The combined-method calculation itself (CalculateUvalue, CalculateConstruction,
  // CalculateCombinedLimits) is in uCalculateUvalue.h; ground floors, tapers, condensation and
  // dynamic properties are in their own modules.
  bool UvalueCalculated() const { return UvalueCalcState == ucsCalculated; }

  // ---- Corrections (uCorrections.cpp), [W/m2K] ----
  // VarLayerToLookAt: the variable-layer entry being evaluated, or null.
  double getTotalDeltaUg(TLayer *VarLayerToLookAt, int AustralianHeatflowInOutType);
  // Also refills FastenerReportLines and FastenerResultLines.
  double zgetDeltaUf(double UnmodifiedUvalue, int AustralianHeatflowInOutType);
  double getDeltaUp();
  double zgetDeltaUr(int AustralianHeatflowInOutType) const;
  // The three with the settings the calculation has read.
  double getTotalDeltaUg(TLayer *VarLayerToLookAt, int AustralianHeatflowInOutType,
                         const TLayerCalcSettings &settings);
  double zgetDeltaUf(double UnmodifiedUvalue, int AustralianHeatflowInOutType,
                     const TLayerCalcSettings &settings);
  double zgetDeltaUr(int AustralianHeatflowInOutType, const TLayerCalcSettings &settings) const;
  double getDeltaUrc(int SystemToReturn) const;
  double getDeltaUWindPost() const;
  double zgetDeltaULoftHatch() const;
  QString getInvertedRoofDetails(double dUr) const;
  QString getRainScreenCladdingDetails(int SystemToReturn) const;

  // ---- Result texts (uUValueDetails.cpp) ----
  // The result line; fills UValueDetails (may be null) with its parts.
  QString getCombinedUvalueStr(bool LongForm, bool zdps3, bool ForPrint,
                               int AustralianHeatflowInOutType, bool Add2dpVersion,
                               TUValueDetails *UValueDetails, bool roundUp);
  QString getNoBridgeUvalueStr() const;

  // ---- Fields ----
  // Whether the last calculation gave a U-value at all; when not, the U-values are 0 and the
  // result texts show none. Not stored in files: every calculation sets it again.
  TUvalueCalcState UvalueCalcState = ucsCalculated;
  double OldUvalue = 0;                      // [W/m2K]
  double CombinedMethodUvalue = 0;           // corrected [W/m2K]
  double UnmodifiedCombinedMethodUvalue = 0; // before corrections [W/m2K]
  double CombinedMethodUvalueOutward = 0, CombinedMethodUvalueInward = 0; // [W/m2K]
  bool FUse2003CondensationMethod = true;
  double LightSteelFrame_p = 0.5; // p [-], weight of the upper limit
  ConstructionSteelFlangeWidths ConstructionSteelFlangeWidth = id_SteelFlangNotLessThan80mm;
  ConstructionSteelFrameTypes ConstructionSteelFrameType = id_NotSteelFrame;
  double mmConstructionSteelStudSpacing = 400, mmConstructionSteelStudDepth = 150; // [mm]
  QString NewBuildingLocation, NewBuildingUse;
  ConditionArray ExtConditions{}, IntConditions{};
  double ISOInternalTemperature = 20; // [°C]
  int RiskLevel = 0;
  bool UsePointThermalTransmittance = false;
  double CalculatedFloorDeckResistance = 0;       // [m2K/W]
  std::array<QString, 6> ConstructionClient;      // lines 1..6 at [0..5]
  std::array<QString, 6> ConstructionProjectStrs; // lines 1..6 at [0..5]
  QString ConstructionProjectDate, ConstructionProjectRef;
  QString ClientTel, ClientFax, ClientEmail;
  UValueRegions ConstructionProjectRegion = id_UK_UvalueRegion;
  int FileNote1 = -1, FileNote2 = -1;
  // Fasteners: alpha ([1/m] in the formula before 2007, [-] where ΔUf divides by d0),
  // conductivity [W/mK] (χ [W/K] with UsePointThermalTransmittance), number [per m2],
  // cross-section [mm2].
  double Alpha = 0, FastenerTC = 0, Fastenerpm = 0, mmsquFastenersxArea = 0;
  int zMechanicalFastenerCorrectionCBIndex = -1; // 1-based entry of MechFastCorrList, -1 none
  double FastenersRecess = 0;                    // [mm]
  double ThermalResistanceOffInsulationLayer = 0, ThicknessOffInsulationLayer = 0; // [m2K/W], [mm]
  int ElmHwnd = 0, ElmNameNumToReturn = 0;
  bool VodorizoAutoCreatedFile = false;
  double RoofPitch = 30; // [degrees]
  ExposureTypes zExposure = id_NormalExp;
  UElementTypes ConstructionElement = id_UWall;
  Emmissivitys InternalEmis = HighEmmissivity, ExternalEmis = HighEmmissivity;
  // Winter and summer conditions: temperatures [°C], vapour pressures [hPa], humidity [%].
  double InternalWntTemp = 0, ExternalWntTemp = 0, InternalWntPress = 0, ExternalWntPress = 0,
         InternalWntRH = 0, ExternalWntRH = 0;
  double InternalSumTemp = 0, ExternalSumTemp = 0, InternalSumPress = 0, ExternalSumPress = 0,
         InternalSumRH = 0, ExternalSumRH = 0;
  bool BS5250 = true;
  QString ConstructionName, ConstructionDescription, Specification;
  // Filled only by CalculateHeatFlowElements, which rewrites its elements in place.
  TOwnedKeyedList<TUvalueElement> zElements{true, TDuplicates::dupError};
  TOwnedKeyedList<TLayer> ConstructionLayers{true, TDuplicates::dupError};
  QStringList JunctionsCollection;
  double PLRunningSum = 0, EnvelopeArea = 0, Yvalue = 0; // [W/K], [m2], [W/m2K]
  TLayer *VarLayer = nullptr; // the layer of type 9 in ConstructionLayers, not owned
  TOwnedKeyedList<TLayer> VarLayerCollection{true, TDuplicates::dupError};
  TOwnedKeyedList<TTaperedArea> TaperedAreas{true, TDuplicates::dupAccept};
  double notusedmmMinimumTaperedLayerThickness = 0; // [mm], carried
  GroundFloorCalcMethods GroundFloorCalcMethod = id_PerimeterArea;
  GroundFloorTypes GroundFloorType = id_SolidFloor;
  EdgeInsulationTypes EdgeInsulationType = id_NoEdgeInsulation;
  bool CalcDeck = false, TrenchBlock = false, PoverACalculated = false;
  double zDeckResistance = 0, DeckThickness = 0; // [m2K/W], [mm]: the dialog's deck layer
  // [m], [m], [m], [m2], [1/m]
  double FloorLength = 0, FloorBreadth = 0, FloorPerimeter = 0, FloorArea = 0, FloorPOverA = 0;
  double EIIntSurfaceRes = 0.14, EIExtSurfaceRes = 0.04; // [m2K/W]
  // Edge insulation: [mm], [W/mK], [mm]
  double EIInsulationThickness = 0, EIInsulationConductivity = 0, EIInsulationWidthDepth = 0;
  // Block and beam floor: [W/mK], [mm], [W/mK], [mm]
  double BlockConductivity = 0, mmBlockWidth = 440, BeamConductivity = 1.13, mmBeamWidth = 60;
  double EarthConductivity = 1.5;                                     // [W/mK]
  double WallThickness = 0.3;                                         // [m]
  double zSuspendedGroundFloorUndersideSurfaceResistance = 0.17;      // [m2K/W]
  double zSuspendedGroundFloorSubfloorGroundSurfaceResistance = 0.17; // [m2K/W]
  double ResistanceOfInsulationOnGroundRg = 0;                        // [m2K/W]
  double mmScreedDepth = 50, ScreedConductivity = 0.41,
         mmBlockThickness = 100; // [mm], [W/mK], [mm]
  // B' [m], dg [m], Ug [W/m2K], Ux [W/m2K], dt [m], d' [m], U [W/m2K], edge ψ [W/mK]
  double GroundFloor_BDashz = 0, GroundFloor_dg = 0, GroundFloor_Ug = 0, GroundFloor_Ux = 0,
         GroundFloor_dt = 0, GroundFloor_ddash = 0, GroundFloor_GroundFloorUvalue = 0,
         GroundFloor_EdgeReductionFactor = 0;
  QString BlockAndBeamDescription, EdgeBlockDiscription, InsulationName;
  double MeterFloorHeightAboveExtGround = 0.225; // [m]
  double UnderfloorWallUvalue = 1.7;             // [W/m2K]
  double VentOpening = 0.0015;                   // [m2 per m of perimeter]
  double AverageWindSpeed = 5;                   // [m/s]
  double WindShieldFactor = 0.05;                // fw [-]
  int ConstructionActualPerms = 0;
  TBridgeReals ConstructionPathRes, ConstructionPathFrac;
  TMaterialArray ConstructionMatRes, ConstructionMatFrac;
  int ColdestMonth = 0, WarmestMonth = 0; // months 1..12
  // The water still at an interface when its year of accumulation and evaporation ends, the
  // most of any interface [g/m2], and the layer whose inner interface holds it.
  double AnualTotal = 0;
  int AnualTotalInterface = 0;
  int OverallPeakMonth = 0;
  double OverallPeakBuildup = 0;   // [g/m2]
  double OverallPeakCumlative = 0; // [g/m2]
  int OverallPeakLayer = 0, OverallPeakCumlativeLayer = 0;
  bool CondensationOccuring = false;
  QString BuildingUseStr;
  double BuildUpPeriod = 60; // [days]
  int CurrentLayerNo = 1, CurrentVarLayerNo = 0;
  double LowerLimit = 0, UpperLimit = 0; // R'' and R' [m2K/W]
  bool isInsulationCompressed = false, isSCI_P312 = false;
  double P312_mm_RailWidth_w = 40, P312_mm_RailSpacing_s = 1200, P312_mm_RailDepth_d = 0; // [mm]
  double P312_mm_Dr_DistanceBetweenRibs = 600, P312_mm_Dp_WidthOfProfile = 90,
         P312_mm_Dp_DepthOfProfile = 20;             // [mm]
  double InvertedRoof_fx = 0.04, InvertedRoof_p = 3; // f.x [(W.day)/(m2.K.mm)], p [mm/day]
  bool isInvertedRoof = false;
  double calculated_P312_m_Tp_InsulationThicknessWhenCompressed = 0,
         calculated_P312_m_Tr_InsulationThicknessUsedInCalculation = 0, calculated_P312_p = 0;
  // Filled only by the limits calculation, which rewrites its paths in place.
  TOwnedKeyedList<THeatPathObject> HeatPathList{false, TDuplicates::dupIgnore};
  bool isRainscreenCladding = false;
  RailAndBracketTypes RainAndBrackectSystem1 = id_BracketType;
  RailAndBracketTypes RainAndBrackectSystem2 = id_UndefineRailAndBracketType;
  QString RainAndBrackectDescription1, RainAndBrackectDescription2;
  // Per system: bracket χ [W/K] and n [per m2], or rail L [m], A [m2] and ψ [W/mK].
  double RainscreenCladding_XorL_1 = 0.02, RainscreenCladding_NorA_1 = 2.77,
         RainscreenCladding_Psi_1 = 0;
  double RainscreenCladding_XorL_2 = 0.02, RainscreenCladding_NorA_2 = 2.77,
         RainscreenCladding_Psi_2 = 0;
  // [-], [h] (signed; the delay is its size), [W/m2K], [kJ/m2K]
  double DecrementFactor = 0, DecrementDelay = 0, Admitance = 0, Kappam = 0;
  double TaperTotalA = 0, TaperTotalUA = 0, TaperAverageUvalue = 0; // [m2], [W/K], [W/m2K]
  double mmTapperedLayerAverageThickness = 0;                       // [mm]
  double A_Internal = 0, A_Externalz = 0;                           // Ai, Ae [m2]
  double VentilationRate = 0, VolumeOfUnheatedSpace = 0; // n [air changes per hour], V [m3]
  QStringList ExternalElements; // "area|U-value" per external element of the unheated space
  bool Use6946Post2007 = true;
  int KappaMLimitingCondition = 0;
  int EnvironmentalClimat = 0, EnvironmentalOccupancy = 0;
  bool CalcIntBasedOnExt = true, UseInternalDesignData = false;
  QString InternalConditionsStr, UvalueReportNotes;
  double AuzOutwardSubfloorAirfilmResistance = 0, AuzInwardSubfloorAirfilmResistance = 0,
         AuzOutwardGroundResistance = 0, AuzIntwardGroundResistance = 0; // [m2K/W]
  AuzVentedGroundFloorTypes AuzVentedGroundFloor = id_UndefinedVented;
  AuzEmmGroundFloorCavityTypes AuzEmmGroundFloorCavity = id_UndefinedAuzEmmGroundFloorCavity;
  LoftHatchInsulationTypes LoftHatchInsulation = id_NoLoftHatch;
  double WindpostLengthMeter = 0, WindpostArea = 0, WindpostPsiz = 0.18; // [m], [m2], [W/mK]
  bool HasWindpost = false;
  RoofConstructionTypes RoofConstruction = id_UndefinedRoofConstructionType;

private:
  void SetGroundFloorDefaults();
  void SetSteelFrameAndCladdingDefaults();
  void SetTwoSeasonPressures();
  int ClearFirstLayerOfType(LayerTypes type);
  std::unique_ptr<TLayer> CopyLayer(const TLayer &source) const;
};

// Builds a layer from a materials-database product and inserts it at Position (clamped to 0
// or more) of List, which is the layer list or the variable-layer list of Construction.
TLayer *InsertLayerFromProduct(TOwnedKeyedList<TLayer> &List, const TUvalueProduct &Product,
                               int Position, TConstruction *Construction);

// Edits a loft-space layer through input prompts titled "Edit Loft Space".
void EditLoftSpaceLayer(TConstruction *Owner, TLayer *Layer, const TInputQueryFunc &InputQuery);

// Whether a category or product of RecordRegion is offered in a construction of ProjectRegion.
bool ProductSuitsRegion(int RecordRegion, int ProjectRegion, bool ShowAllSetting,
                        bool NotManufacturer);

// Same widths, height, bridge type, angle, second-bridge flag and user proportion.
bool LayersHaveSameBridging(const TLayer &a, const TLayer &b);

// Number of entries of the fastener-correction list of the U-value singleton.
int MechFastCorrCount();
