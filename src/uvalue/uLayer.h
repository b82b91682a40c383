#pragma once
// One layer of a construction: material, thickness, resistances, vapour resistance, bridging,
// fastener and directional data, and the results the calculation writes back into it.
// Lengths [mm], conductivities [W/mK], thermal resistances [m2K/W], vapour resistances
// [MNs/g], vapour resistivities [MNs/gm], temperatures [°C], vapour pressures [hPa].

#include "UvalueObjects.h"
#include "common.h"
#include "uKeyedList.h"
#include "uLayerTypes.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TConstruction;

// The settings that a layer's resistances and vapour resistance depend on. A calculation reads
// them once and hands them to every layer it asks.
struct TLayerCalcSettings {
  bool GlobalRoundDownThermalResistance = true;
  int TwoDirectionTreatment = 1;
  bool SetAllToZero = false;
  bool FastenersTo2007_6946 = true;
  // As the program's settings stand now.
  static TLayerCalcSettings Current();
};

// Display name of a layer type; any other value gives the error text.
QString LayerTypeToLayerTypeName(int layerType);

// The values a layer is created with, in the order they are recorded in CreationString.
struct TLayerParams {
  QString NewName;
  QString NewBridgeName;
  double NewThickness = 0;       // [mm]
  double Newlambda = 0;          // [W/mK]
  double NewResistance = 0;      // [m2K/W]
  double NewVpResV = 0;          // vapour resistivity [MNs/gm]
  double NewVpResT = 0;          // vapour resistance [MNs/g]
  double NewDensity = 0;         // [kg/m3]
  double NewBridgeLambda = 0;    // [W/mK]
  double NewBridgeThResT = 0;    // [m2K/W]
  double NewNonBridgeWidth = 0;  // [mm]
  double NewNonBridgeHeight = 0; // [mm]
  double NewBridgeWidth = 0;     // [mm]
  int NewIntSurfEm = 0;
  int NewExtSurfEm = 0;
  int NewBridgeType = 0;
  double NewBridgeThickness = 0; // [mm]
  BridgeThicknessFlags NewBridgeThicknessFlag = id_BridgeThicknessFixedAtValue;
  LayerTypes NewLayerType = id_NormalUndefinedLayerType;
  int NewMoistSens = 0;
  double NewAirGapDeltaU = 0; // [W/m2K]
  int NewPattern = 0;
  int NewSecondPattern = 0;
  int NewThirdPattern = 0;
  int NewSecondPatternInside = 0;
  int NewmmSecondPatternThickness = 0; // [mm]
  int NewmmThirdPatternThickness = 0;  // [mm]
  bool NewLayerHasSecondBridge = false;
  double NewSecondBridgeLambda = 0; // [W/mK]
  double NewSecondBridgeWidth = 0;  // [mm]
  QString NewSecondBridgeName;
  double NewSecondBridgeThResT = 0;   // [m2K/W]
  double NewSpecificHeatCapacity = 0; // [J/kgK]
  double NewSpareReal4 = 0;
  double NewSpareReal5 = 0;
  SteelFrameAndRailLayerTypes NewSteelFrameAndRailLayerType =
      id_UndefinedSteelFrameAndRailLayerTypes;
  int NewSpareInt2 = 0;
  int NewSpareInt3 = 0;
  int NewSpareInt4 = 0;
  int NewSpareInt5 = 0;
  bool NewIsSecondCompressedLayer = false;
  bool NewIsXPSLayer = false;
};

// trunc(x + 0.999) above 0, else trunc(x - 0.999): whole grams of condensation.
int RoundBuildupToInteger(double x);

// Sorted text list without duplicates (the two carried lists of a layer).
void AddSortedUnique(QStringList &list, const QString &text);

// The creation records a reader has made, by the values they were made from: a file repeats
// its materials, and every construction has the same two surfaces, so most layers read find
// their record made already, and share its text. Equal values (bit for bit) always give the
// same record, so an entry never goes out of date; the memo lives as long as its reader.
class TCreationStringMemo {
public:
  TCreationStringMemo();
  ~TCreationStringMemo();
  TCreationStringMemo(const TCreationStringMemo &) = delete;
  TCreationStringMemo &operator=(const TCreationStringMemo &) = delete;

  // The creation record of the values, as TLayer records it.
  QString Text(const TLayerParams &p);

private:
  struct TEntry;
  static constexpr size_t kMaxEntries = 4096;
  std::vector<TEntry> FEntries;
  QHash<std::uint64_t, int> FFirst; // the last entry of each hash
};

class TLayer {
public:
  explicit TLayer(const TLayerParams &params);
  // Leaves CreationString empty, for a reader that records it with RecordCreationString once
  // the layer is complete (the record costs more than the rest of the layer). With a memo, that
  // record is made through it; the memo must outlive the layer's record.
  struct TDeferCreationString {
    TCreationStringMemo *Memo = nullptr;
  };
  TLayer(const TLayerParams &params, TDeferCreationString);
  TLayer(const TLayer &) = delete;
  TLayer &operator=(const TLayer &) = delete;

  // The creation values of this layer as they stand now (for making a copy).
  TLayerParams CreateParams() const;
  // CreationString from the creation values as they stand now, as a copy made now records it;
  // the first record of a layer made with a memo goes through it.
  void RecordCreationString();
  // Copies the fields that a copy takes beyond the creation values (owner not included).
  void CopyExtraFrom(const TLayer &source);

  // ---- Plain accessors ----
  double GetmmThickness() const { return mmThickness; }
  void SetmmThickness(double NewmmThickness) { mmThickness = NewmmThickness; }
  double GetmmSecondPatternThickness() const { return mmSecondPatternThickness; }
  double GetmmThirdPatternThickness() const { return mmThirdPatternThickness; }
  double getResistance() const { return Resistance; }
  int getBridgeType() const { return BridgeType; }
  void SetBridgeType(int NewBridgeType) { BridgeType = NewBridgeType; }
  void SetBridgeThResT(double NewBridgeThResT) { BridgeThResT = NewBridgeThResT; }
  void SetBridgedThermalResistance(double value) { BridgedThermalResistance = value; }
  double getBridgedThermalResistance() const { return BridgedThermalResistance; }
  double GetUnAdjustedVpResV() const { return VpResV; }
  double GetUnAdjustedVpResT() const { return VpResT; }
  void SetVpResV(double NewValue) { VpResV = NewValue; }
  void SetVpResT(double NewValue) { VpResT = NewValue; }
  double GetSummerBuildupAbove() const { return SummerBuildupAbove; }
  double GetSummerBuildupBelow() const { return SummerBuildupBelow; }
  double GetWinterBuildupAbove() const { return WinterBuildupAbove; }
  double GetWinterBuildupBelow() const { return WinterBuildupBelow; }
  void SetSummerBuildupAbove(double v) { SummerBuildupAbove = v; }
  void SetSummerBuildupBelow(double v) { SummerBuildupBelow = v; }
  void SetWinterBuildupAbove(double v) { WinterBuildupAbove = v; }
  void SetWinterBuildupBelow(double v) { WinterBuildupBelow = v; }
  int GetMoistSensAndPatCodez() const { return MoistSensAndPatCode; }
  void SetMoistSensAndPatCodez(int v) { MoistSensAndPatCode = v; }
  double GetVarLayerUvalue() const { return VarLayerUvalue; }
  void SetVarLayerUvalue(double v) { VarLayerUvalue = v; }
  double GetVarLayerCombinedMethodUvalue() const { return VarLayerCombinedMethodUvalue; }
  void SetVarLayerCombinedMethodUvalue(double v) { VarLayerCombinedMethodUvalue = v; }
  void ChangeName(const QString &NewName) { LayerName = NewName; }
  void ChangeBridgeName(const QString &NewBridgeName) { BridgeName = NewBridgeName; }
  QString GetBridgeName() const { return BridgeName; }
  LayerTypes GetLayerType() const { return LayerType; }

  // ---- Build-up in whole grams ----
  int GetSummerBuildupAboveRounded() const { return RoundBuildupToInteger(SummerBuildupAbove); }
  int GetSummerBuildupBelowRounded() const { return RoundBuildupToInteger(SummerBuildupBelow); }
  int GetWinterBuildupAboveRounded() const { return RoundBuildupToInteger(WinterBuildupAbove); }
  int GetWinterBuildupBelowRounded() const { return RoundBuildupToInteger(WinterBuildupBelow); }
  int GetBuildupBallanceAboveRounded() const {
    return RoundBuildupToInteger(WinterBuildupAbove + SummerBuildupAbove);
  }
  int GetBuildupBallanceBelowRounded() const {
    return RoundBuildupToInteger(WinterBuildupBelow + SummerBuildupBelow);
  }

  // ---- Derived values ----
  bool IsInsulationLayer() const { return MoistSensAndPatCode < 0; }
  double Getlambda() const;
  // Computes and stores the bridge resistance when it is still 0.
  double getBridgeThResT();
  double getVpResV() const;
  double getVpResT() const;
  double getVpResTWith(const TLayerCalcSettings &settings) const;
  double getMatFractionz() const;
  double getmmAirSpaceWidth() const;
  bool isSmallOrDividedUnventedAirspace() const;
  bool isBridgedByMechanicalFasteners() const;
  // The layer's own fastener correction ΔUf [W/m2K].
  double getLayerDeltaUf(int AustralianHeatflowInOutType, double OldUvalue,
                         bool PassedFastenersTo2007_6946) const;
  double getLayerDeltaUf(int AustralianHeatflowInOutType, double OldUvalue,
                         bool PassedFastenersTo2007_6946, const TLayerCalcSettings &settings) const;

  // ---- Resistances (uResistances.cpp) ----
  double GetUNRoundedThermalResistance(int AustralianHeatflowInOutType) const;
  double GetRoundedThermalResistance(int AustralianHeatflowInOutType) const;
  double GetUNRoundedThermalResistance(int AustralianHeatflowInOutType,
                                       const TLayerCalcSettings &settings) const;
  double GetRoundedThermalResistance(int AustralianHeatflowInOutType,
                                     const TLayerCalcSettings &settings) const;
  void SetThermalResistance(double NewThermalResistance, int AustralianHeatflowInOutType);
  void ResetThermalResistance(bool roundto3dps);

  // ---- Texts of a layer row ----
  QString GetmmThicknessStr() const;
  QString GetlambdaStr() const;
  QString GetResistanceStr(int AustralianHeatflowInOutType) const;
  QString GetResistanceStrWithUnits(int AustralianHeatflowInOutType) const;
  QString GetVpResVStr() const;
  QString GetVpResTStr() const;
  // The name, with the fastener text when asked for and a construction is given.
  QString GetName(bool AddMechanicalFastenersDescription, bool AddCorrectionFactors,
                  TConstruction *Construction, int LayerIndexWithinConstruction,
                  int AustralianHeatflowInOutType) const;

  // ---- Fields ----
  QString CreationString;
  TConstruction *OwnerConstruction = nullptr; // not owned
  double AirGapDeltaU = 0;                    // ΔU'' of the air gaps [W/m2K], 0 = none
  double VarLayerCombinedMethodUvalue = 0;    // [W/m2K], variable-layer entries only
  double VarLayerUvalue = 0;                  // [W/m2K], variable-layer entries only
  QString LayerName;
  QString BridgeName;
  double lambda = 0;           // [W/mK]
  double Density = 0;          // [kg/m3]
  double BridgeLambda = 0;     // [W/mK]
  double zNonBridgeWidth = 0;  // [mm]
  double zNonBridgeHeight = 0; // [mm]
  double zBridgeWidth = 0;     // [mm]
  // Winter results at the outer (Above) and inner (Below) interface.
  double InterfaceTempAbove = 0, InterfaceTempBelow = 0; // [°C]
  double DewTempAbove = 0, DewTempBelow = 0;             // [°C]
  double VPAbove = 0, VPBelow = 0;                       // [hPa]
  double SVPAbove = 0, SVPBelow = 0;                     // [hPa]
  bool OutsideVentedCavity6946_2007 = false;
  bool OutsideVentedCavity = false;
  // Summer counterparts.
  double SumInterfaceTempAbove = 0, SumInterfaceTempBelow = 0; // [°C]
  double SumDewTempAbove = 0, SumDewTempBelow = 0;             // [°C]
  double SumVPAbove = 0, SumVPBelow = 0;                       // [hPa]
  double SumSVPAbove = 0, SumSVPBelow = 0;                     // [hPa]
  LayerTypes LayerType = id_NormalUndefinedLayerType;
  int IntSurfEm = 0, ExtSurfEm = 0; // surface emissivity codes, carried
  double BridgeThickness = 0;       // [mm]
  BridgeThicknessFlags BridgeThicknessFlag = id_BridgeThicknessFixedAtValue;
  int Pattern = 0, SecondPattern = 0, ThirdPattern = 0, SecondPatternInside = 0;
  int mmSecondPatternThickness = 0, mmThirdPatternThickness = 0; // [mm]
  int StartingMonth = 0;                            // first condensing month 1..12, 0 none
  std::array<double, 12> WaterBuildup{};            // [g/m2], months 1..12 at [0..11]
  std::array<double, 12> CumlativeBuildup{};        // [g/m2], months 1..12 at [0..11]
  double PeakBuildup = 0, CumlativePeakBuildup = 0; // [g/m2]
  int PeakMonth = 0, CumlativePeakMonth = 0;        // months 1..12, -1 none
  bool LayerHasSecondBridge = false;
  double SecondBridgeLambda = 0, SecondBridgeWidth = 0; // [W/mK], [mm]
  QString SecondBridgeName;
  double SecondBridgeThResT = 0;   // [m2K/W]
  double SpecificHeatCapacity = 0; // [J/kgK]
  double SpareReal4 = 0, SpareReal5 = 0;
  SteelFrameAndRailLayerTypes SteelFrameAndRailLayerType = id_UndefinedSteelFrameAndRailLayerTypes;
  int SpareInt2 = 0, SpareInt3 = 0, SpareInt4 = 0, SpareInt5 = 0;
  bool IsSecondCompressedLayer = false;
  bool IsXPSLayer = false;
  double SmallAirSpace_mm_d = 0, SmallAirSpace_mm_b = 0; // thickness and width [mm]
  double SmallAirSpace_hro = 5.1;                        // [W/m2K]
  double SmallAirSpace_E1 = 0.9, SmallAirSpace_E2 = 0.9; // emissivities [-]
  int VentedCavityOpening = 0;                           // [mm2 per m]
  int SmallAirSpace_HeatFlowDirection = -1; // 0 horizontal, 1 upward, 2 downward, -1 unset
  ComplexMatrix MvaluesMatrix{};
  QStringList ListOfLayersNotToUseWithThisOne; // sorted, duplicates ignored
  QStringList ListOfThicknesses;               // sorted, duplicates ignored
  bool LayerHoldsConstructionMechFastenerDetails = false;
  ConstructionSteelFlangeWidths Layer_ConstructionSteelFlangeWidth = id_SteelFlangNotLessThan50mm;
  ConstructionSteelFrameTypes Layer_ConstructionSteelFrameType = id_NotSteelFrame;
  double Layer_mmConstructionSteelStudSpacing = 0, Layer_mmConstructionSteelStudDepth = 0; // [mm]
  double TLayer_Alpha = 0;               // fastener α [1/m] (formula before 2007)
  double TLayer_FastenerTC = 0;          // λf [W/mK], or χ [W/K] with point transmittance
  double TLayer_Fastenerpm = 0;          // fasteners [per m2]
  double TLayer_mmsquFastenersxArea = 0; // cross-section of one fastener [mm2]
  double TLayer_FastenersRecess = 0;     // [mm]
  QString TLayer_MechanicalFastenerCorrectionDescription;
  bool TLayer_UsePointThermalTransmittancez = false;
  QString TLayer_SourceStr, TLayer_SourceIDs;
  double SavedResWhenFullyVented = 0, SavedResWhenUnVented = 0; // [m2K/W]
  bool DisplaySilghtlyVentedValues = false;
  bool Linked = false;
  int Angle = 0; // bridge angle [degrees], carried
  bool TLayer_AustralianProductCB = false;
  double TLayer_AuzInsulationDecreasePercent = 0; // [% per K above 23 °C]
  double TLayer_InwardThermalResistance = 0, TLayer_OutwardThermalResistance = 0; // [m2K/W]
  QString TLayer_AuzInsulationTypez;
  int TLayer_RequisiteProdID = 0, TLayer_ProdIDz = 0;
  bool TLayer_UseUserDefinedThermalBridgeProportion = false;
  double TLayer_UserDefinedThermalBridgeProportion = 0; // fraction bridged [-]
  QString TLayer_StandardThermalBridgestr;
  double HeatCapacity = 0;        // ρ × c × counted thickness in mm: [mJ/m2K]
  double ThicknessBelow100mm = 0; // [mm]
  double BridgeThResT = 0;        // [m2K/W]
  int BridgeType = 0;
  double mmThickness = 0; // [mm]
  double Resistance = 0;  // [m2K/W]
  double VpResT = 0;      // vapour resistance [MNs/g]
  double VpResV = 0;      // vapour resistivity [MNs/gm]
  int MoistSensAndPatCode = 0;
  double WinterBuildupAbove = 0, WinterBuildupBelow = 0; // [g/m2]
  double SummerBuildupAbove = 0, SummerBuildupBelow = 0; // [g/m2]
  double BridgedThermalResistance = 0;                   // [m2K/W]

private:
  // The resistance of an outward (1) or inward (2) run, before the cavity rules.
  double DirectionalResistance(int direction, const TLayerCalcSettings &settings) const;
  // Down to a multiple of 0.05; 0, logged, when that cannot be worked out.
  double RoundedDownResistance(double r) const;

  TCreationStringMemo *FCreationMemo = nullptr; // not owned; cleared by the first record
};

// In line, as every step of a calculation asks every layer for these (uResistances.cpp has the
// rules they follow).
inline double TLayer::GetUNRoundedThermalResistance(int direction,
                                                    const TLayerCalcSettings &settings) const {
  if (LayerType == id_TapperedLayer)
    return Over(mmThickness / 1000, lambda);
  if (LayerType == id_Membrane)
    return 0;
  const double r = direction == id_Outwardz || direction == id_Inwardz
                       ? DirectionalResistance(direction, settings)
                       : Resistance;
  if (LayerType == id_ExtAirSurface || LayerType == id_IntAirSurface)
    return r;
  if (OutsideVentedCavity6946_2007 || LayerType == id_VentedClearCavity6946_2007)
    return 0;
  return r;
}

inline double TLayer::GetRoundedThermalResistance(int direction,
                                                  const TLayerCalcSettings &settings) const {
  const double r = GetUNRoundedThermalResistance(direction, settings);
  if (!settings.GlobalRoundDownThermalResistance || !IsInsulationLayer())
    return r;
  return RoundedDownResistance(r);
}

// The built-in bridging patterns offered by the layer editor: an empty first entry, then 18
// lines "description|material|conductivity|proportion|0".
extern const std::array<QString, 19> StandardThermalBridges;

// The program-wide layer of the card's cut, copy and paste; null until the first copy.
TLayer *LayerClipboard();
// Replaces (and frees) the clipboard layer.
void SetLayerClipboard(std::unique_ptr<TLayer> layer);
// Hands the clipboard layer to the caller and leaves the clipboard empty.
std::unique_ptr<TLayer> TakeLayerClipboard();

// A named list of layers kept by the project for the user.
class TListOfLayers {
public:
  TListOfLayers(const QString &NewListDescription, const QString &NewAdditionalHelp);

  QString ListDescription;
  QString AdditionalHelp;
  QString NoUsedText1, NoUsedText2, NoUsedText3, NoUsedText4, NoUsedText5;
  double NoUsedReal1 = 0, NoUsedReal2 = 0, NoUsedReal3 = 0, NoUsedReal4 = 0, NoUsedReal5 = 0;
  int NoUsedInt1 = 0, NoUsedInt2 = 0, NoUsedInt3 = 0, NoUsedInt4 = 0, NoUsedInt5 = 0;
  bool NoUsedBoolTrue1 = true, NoUsedBoolTrue2 = true, NoUsedBoolTrue3 = true,
       NoUsedBoolTrue4 = true, NoUsedBoolTrue5 = true;
  bool NoUsedBoolFalse1 = false, NoUsedBoolFalse2 = false, NoUsedBoolFalse3 = false,
       NoUsedBoolFalse4 = false, NoUsedBoolFalse5 = false;
  TOwnedKeyedList<TLayer> LayersInThisList{true, TDuplicates::dupError};
};
