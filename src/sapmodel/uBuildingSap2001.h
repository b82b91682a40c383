#pragma once
// The SAP 2001 dwelling (version 9.70): every input of the SAP 2001 worksheet in fields of its
// own, its elements with their TGlassElementOld openings, its boiler records and the results of
// its last calculation. Included by uBuilding.h.
//
// Invariants: the dwelling owns its element collection (sorted, duplicates accepted, keyed by
// GetElementTypeLetter), every element and opening in it, Boiler and BoilerMaker; Boiler and
// BoilerMaker are never null. The results hold only while NeedsRecalc is false; ClearElements
// sets it. Its calculation and getters come with the SAP 2001 engine.

#include "OlderGlassElements.h"
#include "uBuilding.h"

#include <functional>
#include <memory>

class TBoiler;
class TBoilerMaker;

class TDwelling : public TBuilding {
public:
  // A new dwelling with the defaults of the SAP 2001 worksheet; its country and gross-area
  // setting come from the program's settings.
  TDwelling();
  ~TDwelling() override;

  // Copies the inputs of another SAP 2001 dwelling: copies of its elements and openings (new
  // GUIDs, the U-value construction links kept) and product records rebuilt from its lines.
  void Clone(const TDwelling &DwellingToCloneFrom);

  // The SAP 2001 worksheet, run by the engine the application registered; std::logic_error
  // when none is. First has no effect. A calculation the installed tables cannot give is
  // refused: CalculationRefusal says why and no result is kept (uCalculationRefusal.h).
  void Recalc(bool First);
  using TSap2001Engine = std::function<void(TDwelling &, bool First)>;
  static void RegisterSap2001Engine(TSap2001Engine Engine);
  // Every result of a calculation back to its not-calculated value (what a refused
  // calculation leaves; the inputs stay as they are).
  void ClearCalculationResults();

  // Result getters: each recalculates first when NeedsRecalc is set.
  bool isHeatPump() const;
  bool getUseBoilerEffAgainstFabric();
  // ActualSAP limited to 1..120, rounded half to even.
  int getSAPrating();
  QString getSAPratingAsStr();
  double getSAPvalue();
  double getCarbonIndexValue();
  // The value limited to 0..10; its text "%0.1f", in Southern Ireland the value itself "%0.2f".
  double getCarbonIndexRating();
  QString getCarbonIndexRatingAsStr();
  double getRequiredCI() const;
  QString getRequiredCIAsString() const;
  double getUnmodifiedTargetUValue();
  double getTargetUValue();
  double getAverageUValue();
  // One of the three methods passing suffices, unless another check failed.
  bool getOverallCompliance() const;
  QString getBoilerSummaryStr() const;

  // Sets NeedsRecalc and frees every element (with its openings); the collection stays.
  void ClearElements();
  // ClearElements, then frees the collection itself: the dwelling has none afterwards.
  void FreeElements();

  // Reads a stand-alone SAP 2001 file (uSap2001File.h) into this dwelling: 0 when read,
  // sfCannotOpen or sfNotASapFile (the dwelling then keeps its defaults); raises
  // ESap2001FileError for a damaged file, leaving what was read so far.
  int loadSAPFile(const QString &FileToLoad);

  // Dimensions (storeys 1 to 4).
  TRangeArray<double, 1, 4> FloorArea;  // [m2]
  TRangeArray<double, 1, 4> RoomHeight; // [m]
  TRangeArray<double, 1, 4> Volume;     // [m3] (calculated)
  double TotalFloorArea = 0;            // [m2] (calculated)
  double DwellingVolume = 0;            // [m3] (calculated)
  double LivingArea = 0;                // [m2]
  double TotalRoofArea = 0;             // [m2] (calculated)
  double TotalGroundFloorArea = 0;      // [m2] (calculated)
  std::int32_t RoomsInZone1 = 0;
  std::int32_t TotalRooms = 0;
  bool OpenPlanFlat = false;

  // Ventilation: 1 chimneys, 2 open flues, 3 fans and passive vents, 4 sides sheltered,
  // 5 storeys, 6 draught-stripped [%], 7 air permeability [m3/h per m2 at 50 Pa].
  TRangeArray<double, 1, 7> VentValues;
  PressTests PressTest = id_UndefinedPressTest;
  DraughtLobbys DraughtLobby = id_UndefinedDraughtLobby;
  BuildingVentilations VentType = id_UndefinedBuildingVentilation;
  ConstructionTypes ConstructionType = id_UndefinedConstructionType;
  FloorTypes FloorType = id_UndefinedFloorType;
  std::int32_t SI_NumberOfLargePermanentVents = 0;
  std::int32_t SI_NumberOfSmallPermanentVents = 0;
  std::int32_t SI_NumberOfFans = 0;
  std::int32_t SI_NumberOfExtDoorsWithoutDraughtLobbies = 0;
  std::int32_t SI_HeatingSystem = 0;   // 1 to 4
  std::int32_t SI_HeatingControls = 0; // 1 to 3

  // Water heating.
  HotWaterSources HotWaterSource = id_UndefinedHotWaterSource;
  double TankVolumeReal = 0;      // [litres]
  double InsulationThickness = 0; // [mm]
  Jackets InsulationType = id_UndefinedJacket;
  HotWaterHeatings TankHeater = id_UndefinedHotWaterHeating;
  bool InsulatedPrimary = false;
  bool zCylinderStat = false;
  bool PrimaryNoMoreThan1500mmlong = false;
  double SolarPannelArea = 0; // [m2]
  bool OffPeakElecImmers = false;
  InstHotWaterFuels InstWaterHeaterFuel = id_UndefinedInstHotWaterFuel;
  bool ThermalStoreOrCPSUInAiringCupboard = false;
  CombiBoilerTypes CombiBoilerType = id_UndefinedCombiBoilerType;
  ThermalStoreTypes ThermalStoreType = id_UndefinedThermalStoreType;
  ThermalStoreCouplings ThermalStoreCoupling = id_UndefinedThermalStoreCouplings;
  bool PumpInHeatedSpace = false;
  bool OilPumpInHeatedSpace = false;

  // Space heating, named as in the older heating and controls tables.
  HeatingSystemGroups PrimeHeatingGroup = id_UndefinedHeatingSystemGroup;
  HeatingSystemGroups SecondHeatingGroup = id_UndefinedHeatingSystemGroup;
  QString PrimeSubGroupName;
  QString PrimeTypeName;
  QString PrimeFuelName;
  QString PrimeControlsName;
  QString CHPFuelName;
  QString SecondSubGroupName;
  QString SecondTypeName;
  QString SecondFuelName;
  QString SecondControlsName;
  double SecondFraction = 0; // (calculated)
  SourceOfBoilerEffs SourceOfBoilerEff = id_UndefinedSourceOfBoilerEffs;
  QString BoilerMake;
  QString BoilerModel;
  double DeclaredSEDBUK = 0; // [%]
  WetHeatingEmitters WetHeatingEmitter = id_WetEmmitterUndefined;
  // The boiler chosen from the SAP 2001 boiler database and its maker; blank when none.
  std::unique_ptr<TBoiler> Boiler;
  std::unique_ptr<TBoilerMaker> BoilerMaker;
  bool CombiWithCompensatro = false;
  bool BoilerInterlock = false;
  std::int32_t CPSUCylSize = 0;            // [litres] 270, 300 or 330
  std::int32_t CPSUOpTemp = 0;             // [C] 85, 90 or 95
  std::int32_t ComunityHeatDistSystem = 0; // 0 to 3; -1 none
  double FractionHeatFromCHP = 0;
  double ElecEffOfCHP = 0;
  double HeatEffOfCHP = 0;
  double OnPeakElecCost = 0;    // [GBP/GJ] chosen by the calculation
  double OffPeakElecCost = 0;   // [GBP/GJ]
  double PumpFanEnergyCost = 0; // [GBP/GJ]
  SEDBUKKeepHots SEDBUKKeepHot = id_KeepHotUndefined;
  SEDBUKKeepHotFuels SEDBUKKeepHotFuel = id_KeepFuleUndefined;
  bool SEDBUKFannedFlue = false;

  // Costs of the improvement print-out (kept, not calculated with).
  TRangeArray<double, 1, 2> HeatingSystemCosts;
  double OneOffCost = 0;
  QString TitleForCostPrintout;
  QString OneOffCostDescription;
  double lmOfTrenchBlocks = 0;

  // Results of the last calculation.
  bool HeatingNotSuitableForElemetelMethod = false;
  bool PrimeUnAcceptable = false;
  bool SecondUnAcceptable = false;
  // The unacceptable-controls test could not judge the controls: their efficiency is not
  // installed (ControlsEfficiencyNotAssessedText).
  bool PrimeUnAcceptableNotAssessed = false;
  bool SecondUnAcceptableNotAssessed = false;
  double SpaceHeatingUnadjustedEfficiency = 0;
  TRangeArray<double, 1, 11> AchievedElementsV1;
  TRangeArray<double, 1, 11> RequiredElementsV1;
  // The Southern Ireland worksheet boxes 29 to 32, 34 to 44, 47 to 50 and 76 to 87.
  double SI_Box29 = 0, SI_Box30 = 0, SI_Box31 = 0, SI_Box32 = 0;
  double SI_Box34 = 0, SI_Box35 = 0, SI_Box36 = 0, SI_Box37 = 0, SI_Box38 = 0, SI_Box39 = 0;
  double SI_Box40 = 0, SI_Box41 = 0, SI_Box42 = 0, SI_Box43 = 0, SI_Box44 = 0;
  double SI_Box47 = 0, SI_Box48 = 0, SI_Box49 = 0, SI_Box50 = 0;
  double SI_Box76 = 0, SI_Box77 = 0, SI_Box78 = 0, SI_Box79 = 0, SI_Box80 = 0, SI_Box81 = 0;
  double SI_Box82 = 0, SI_Box83 = 0, SI_Box84 = 0, SI_Box85 = 0, SI_Box86 = 0, SI_Box87 = 0;
  double TotalExposedArea = 0;
  bool SAPcompleted = false;
  TRangeArray<double, 7, 145> Box; // worksheet boxes (7) to (145)
  TRangeArray<double, 1, 7> CO2emmFactors;
  TRangeArray<double, 1, 8> CommHeatFuelCosts;
  double BoilerModifier = 0;
  double Reduction = 0;
  double PrimeWaterEff = 0;
  double PrimeControlEff = 0;
  double PrimeControlTemp = 0;
  double PrimeResponc = 0;
  std::int32_t PrimeControl = 0;
  std::int32_t PrimTable4HeatingType = 0;
  std::int32_t PrimeNumberOfBoilers = 0;
  std::int32_t PrimeNumberOfPumps = 0;
  bool PrimeFanAssisted = false;
  double SecondWaterEff = 0;
  double SecondControlEff = 0;
  double SecondControlTemp = 0;
  double SecondResponc = 0;
  std::int32_t SecondControl = 0;
  std::int32_t SecondTable4HeatingType = 0;
  std::int32_t SecondNumberOfBoilers = 0;
  std::int32_t SecondNumberOfPumps = 0;
  bool SecondFanAssisted = false;
  bool CIFail = false;
  bool OtherFail = false;
  bool ElFail = false;
  bool TargetFail = false;
  bool RoofToHigh = false;
  bool ExpWallToHigh = false;
  bool ExpFloorToHigh = false;
  bool GroundFloorToHigh = false;
  bool BoilerFail = false;
  double UnmodifiedTargetUValue = 0;
  double TargetUValue = 0;
  double AverageUValue = 0;
  double ActualSAP = 0;
  double ActualCarbonIndex = 0;
  bool NewUseBoilerEffAgainstFabric = false;
};
