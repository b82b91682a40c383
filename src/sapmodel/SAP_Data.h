/*
 * Holds the inputs, intermediate sums and printed results of a dwelling's energy calculation in
 * two wide records, TSAP_Data and TSAP_V9x_Data, beside a set of limiting U-values and the row
 * numbers of the certificate table. Data members are mostly public, and data passes between steps
 * by being written here and read back, so a result means something only after the step that fills
 * it has run. Nothing recalculates by itself: changing an input leaves the figures derived from it
 * as they were. TSAP_Data also describes its own members in a field table, from which CloneSapData
 * picks what to copy.
 */
#pragma once
// The input and intermediate-result records of the older SAP engines. Every SAP 10 dwelling
// keeps one TSAP_Data too, for the inputs its model shares with the older versions.

#include "RecordFields.h"
#include "Sap_Var.h"

#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>

// Declaring the names is enough because the record holds these three only as pointers. A source
// file that reads through one of the pointers has to include the full class definition itself.
class TBoilerMaker2005;
class TCentralMEV_MVHR;
class TDeCentralMEV;

// The limiting U-values of the fabric checklist [W/m2K], set by the dwelling's country at every
// pre-calculation and read by the checklists of the older engines too.
struct TLimitingUvalues {
  // A U-value is the heat flow through one square metre per degree, so at the 0.3 default a 10 m2
  // wall with 20 K across it loses 0.3 x 10 x 20 = 60 W. The defaults stand only until
  // pre-calculation writes the country's figures over them.
  double Walls = 0.3;
  double Roofs = 0.2;
  double Floors = 0.25;
  double Openings = 2.0;
  // The two curtain-wall limits start at 0, unlike the four above. Any positive U-value exceeds 0,
  // so a comparison against them needs the pre-calculated figures or has to treat 0 as a case of
  // its own.
  double CurtainWalls = 0;
  double CurtainWallsOpenings = 0;
};

// Rows of the certificate's feature table, in the order of the EPC's Property-Summary; the last
// two hold the second main heating system and its controls.
enum TFeatureTableRow : int {
  // Numbering starts at 0 and runs without gaps to 11, so a row can index the Page3TableCol arrays
  // of TSAP_Data directly. Inserting a row in the middle renumbers the later ones, and text stored
  // under an old number would then belong to the wrong feature.
  ftrWalls,
  ftrRoof,
  ftrFloor,
  ftrWindows,
  ftrMainHeating,
  ftrMainHeatingControls,
  ftrSecondaryHeating,
  ftrHotWater,
  ftrLighting,
  ftrAirTightness,
  ftrSecondMainHeating,
  // Value 11, the last slot of the 12-entry column arrays. A row added after this one needs those
  // arrays enlarged to 13, since operator[] of std::array does no bounds check.
  ftrSecondMainHeatingControls
};

// Mostly plain storage, with accessors only for the four private members. A plain assignment would
// copy the product pointers as well, leaving two records that refer to the same products, whereas
// CloneSapData leaves the products to the dwelling that owns the target.
class TSAP_Data {
public:
  // Every data member, in declaration order.
  static std::span<const TRecordField<TSAP_Data>> Fields();

  bool getCrossVentilationPossible() const;
  // Heat-loss coefficient of the non-repeating thermal bridges [W/K] for the exposed area [m2].
  double getEffectOfNonReopeatingThermalBridges(double ExposedArea) const;
  // Both versions are const and the class has no mutable member, so the coefficient goes to the
  // caller and is not kept here. As a check on the units, an allowance of 0.15 W/m2K over 200 m2
  // comes to 30 W/K.
  double getEffectOfNonReopeatingThermalBridges1(double ExposedArea) const;
  // Total floor area = the seven storey areas + the area passed in.
  void UpdateTotalFloorArea(double aFourthFloorArea);

  // Returns the stored figure, not a fresh sum, so after a storey area changes it stays at the old
  // total until it is set again. The last writer wins: storeys of 50 and 40 with 30 passed to
  // UpdateTotalFloorArea give 120, and a later SetTotalFloorArea(100) leaves 100.
  double TotalFloorArea() const { return FTotalFloorArea; } // [m2]
  void SetTotalFloorArea(double value) { FTotalFloorArea = value; }
  CombiBoilerTypes CombiBoilerType() const { return FCombiBoilerType; }
  void SetCombiBoilerType(CombiBoilerTypes value) { FCombiBoilerType = value; }
  std::int32_t HotWaterOnlyBoiler_id() const { return FHotWaterOnlyBoiler_id; }
  // Sets the boiler id alone and checks nothing. The fuel id is a separate member and keeps its
  // old value, so a caller that swaps the boiler has to set the fuel too.
  void SetHotWaterOnlyBoiler_id(std::int32_t value) { FHotWaterOnlyBoiler_id = value; }
  std::int32_t HotWaterOnlyBoilerFuel_id() const { return FHotWaterOnlyBoilerFuel_id; }
  void SetHotWaterOnlyBoilerFuel_id(std::int32_t value) { FHotWaterOnlyBoilerFuel_id = value; }

private:
  // These private members open the class and therefore also open the table returned by Fields(),
  // which follows declaration order. Adding, moving or removing a data member anywhere in the
  // class means making the same change in that table.
  std::int32_t FHotWaterOnlyBoilerFuel_id{};
  std::int32_t FHotWaterOnlyBoiler_id{};
  double FTotalFloorArea{};
  CombiBoilerTypes FCombiBoilerType{};

public:
  // The product records below are owned by the dwelling that owns this record.
  bool OilPumpInHeatedSpace{};
  bool BoilerInterlock{};
  QString CHPFuelName;
  std::int32_t ComunityHeatDistSystem{};
  // The empty braces start a plain enumeration at value 0, whichever choice that is. A fresh
  // record therefore cannot be told apart from one where that choice was entered.
  ConstructionTypes ConstructionType{};
  std::int32_t CPSUCylSize{};
  std::int32_t CPSUOpTemp{};
  double DHWOnlyComunityHeatCHPHeatToPowerRationz{};
  double DHWOnlyComunityHeatDistLoss{};
  std::int32_t DHWOnlyComunityHeatDistSystem{};
  double DHWOnlyComunityHeatEfficiencyz{};
  QString DHWOnlyComunityHeatFuelz;
  bool DHWOnlyComunityHeatIsCHPz{};
  DraughtLobbys DraughtLobby{};
  double DwellingVolume{};
  double ElecEffOfCHP{};
  FloorTypes FloorType{};
  double FractionHeatFromCHP{};
  double HeatEffOfCHP{};
  InstHotWaterFuels InstWaterHeaterFuel{};
  bool InsulatedPrimary{};
  double LivingArea{};
  bool OffPeakElecImmers{};
  bool OpenPlanFlat{};
  bool PumpInHeatedSpace{};
  bool PrimaryNoMoreThan1500mmlong{};
  double SecondFraction{};
  bool SEDBUKFannedFlue{};
  SEDBUKKeepHots SEDBUKKeepHot{};
  SEDBUKKeepHotFuels SEDBUKKeepHotFuel{};
  double SolarPannelArea{};
  HotWaterHeatings TankHeater{};
  // Kept apart from TankVolumeRealUserEntered so that a volume adjusted for the calculation does
  // not overwrite what the user typed. Nothing links the two, so a new entry reaches the
  // calculation only when this member is written again.
  double TankVolumeRealToUseInCalculation{};
  ThermalStoreCouplings ThermalStoreCoupling{};
  bool ThermalStoreOrCPSUInAiringCupboard{};
  ThermalStoreTypes ThermalStoreType{};
  WetHeatingEmitters WetHeatingEmitter{};
  bool zCylinderStat{};
  // Areas, heights and volumes sit side by side for storeys 1 to 7, the bounds given in the type,
  // not counted from 0. The volume is stored, not derived on reading: 50 m2 at 2.4 m is 120 m3,
  // and after a change of height the 120 remains until it is rewritten.
  TRangeArray<double, 1, 7> zFloorAreaV98{};
  TRangeArray<double, 1, 7> zRoomHeightV98{};
  TRangeArray<double, 1, 7> zVolumeV98{};
  // Held as a number, while the two pressure-test dates below are text, so the two kinds cannot be
  // compared without a conversion.
  double ApplicationDate{};
  std::int32_t SecondGasRoomheaterBSTestStd{};
  bool MicroCHPHasSummerImmersion{};
  bool CylinderInHeatedSpace{};
  bool SummerImmersionHeater{};
  bool HeatPumpSupplementedByImmersion{};
  double RangeCookerEmissionFactor{};
  double RangeCookerHeatTransferToWater{};
  std::int32_t OverheatingTMP_Type{};
  std::int32_t OverheatingBuildingForm{};
  std::int32_t OverheatingWindowOpening{};
  std::int32_t OverheatingBuildingRegionz{};
  double OverheatingTMP{};
  // Switch for the value that follows. The two are independent members, so turning the switch off
  // leaves the old value in place, and a reader has to test the switch before using the value.
  bool OverheatingEnterAirChangeUserDefined{};
  double OverheatingEnterAirChangeValue{};
  std::int32_t NumberOfFans{};
  std::int32_t NumberOfFluelessGasFires{};
  std::int32_t NumberOfStoreys{};
  double PercentDraughtStripped{};
  double NumberOfShelteredSides{};
  double NewMaxL50{};
  // The entered L50Value stays separate from the figures the calculation works with, of which
  // there are two. Code that corrects one of them has to decide whether the other must follow.
  double L50ToUseInCalculation{};
  double L50ToUseInCalculationSAP{};
  double L50Value{};
  double FirstPressureTestQ50Value{};
  double SecondPressureTestQ50Value{};
  bool DwellingFailedPressureTest{};
  QString FirstPressureTestDate;
  QString SecondPressureTestDate;
  double DefaultInUseFactor{};
  double SpecificFanPower{};
  bool UseDefaultSFP{};
  BuildingVentilationsV98 VentType{};
  // Another switch and value pair. A user value of 0 is indistinguishable from one never entered,
  // so it is the switch, not the value, that tells whether a figure was given.
  bool UserSpecifiedHtb{};
  double UserSpecifiedHtbValue{};
  AllDetailsAreRobustType AllDetailsAreRobust{};
  // Sixteen slots for transmittances and sixteen for lengths, so entries with the same index 0 to
  // 15 can be paired. A transmittance in W/mK times a length in m gives W/K: 0.05 x 10 = 0.5 W/K
  // for that junction.
  std::array<double, 16> LinearThermalTransmittance{};
  std::array<double, 16> TheralBridegLength{};
  bool EnterThermalBridgingYvalue{};
  double ThermalBridgingYvalue{};
  QString UserDefinedYCalcRef;
  bool SeperateTimerForDHW{};
  bool ThermalStoreOrCPSUHasSeperateTimerForHeatingStore{};
  double TankVolumeRealUserEntered{};
  double HotWaterTankInsulationThickness{};
  Jackets HotWaterTankInsulationType{};
  double ManuDeclaredHotWaterTankLossFactorUserEntered{};
  double ManuDeclaredHotWaterTankLossFactorToUseInCalculation{};
  double SolarTankVolume{};
  double SolarTankInsulationThickness{};
  SolarPannelPitchs SolarPannelPitch{};
  std::int32_t SolarPannelsOvershading{};
  SolarPannelPitchs PVPitch{};
  std::int32_t PVOvershading{};
  SolarCollectorTypes SolarCollectorType{};
  bool SeparateSolarCylinder{};
  bool SolarPoweredPump{};
  double PhotovoltaicsPeakkW{};
  double SolarZeroLossEff{};
  double SolarCollectorHeatLossCoef{};
  double SolarTotalTankVolume{};
  std::int32_t Solar_Panel_Collector_Data_Source{};
  double LowEnergyLightingFraction{};
  FlueTypesV98 zFlueTypeV98{};
  DraughtTypesV98 DraughtTypeV98{};
  double CommunityHeatingsBoiler2Efficiency{};
  double Boiler1HeatFraction{};
  bool HeatPumpSupplyingAllHotWater{};
  double HeatPumpUnitPrice{};
  double Box107BeforeZeroing{};
  bool ComunityHeatHotWaterCylInHousez{};
  bool DHWOnlyComunityHeatHotWaterCylInHousez{};
  QString PrimaryRoomHeatingBoilerMake;
  QString PrimaryRoomHeatingBoilerModel;
  double PrimaryRoomHeatingDeclaredSEDBUK{};
  std::int32_t PrimaryRoomHeaterTestMethod{};
  QString SecondHeatingBoilerMake;
  QString SecondHeatingBoilerModel;
  double SecondHeatingDeclaredSEDBUK{};
  bool SecondHeatingUseManuSEDBUK{};
  std::int32_t SecondHeaterTestMethod{};
  QString BoilerMake;
  QString BoilerModel;
  bool DeclaredSEDBUKBoilerIsCondensing{};
  double DeclaredSEDBUK{};
  double CommunityHeatingsBoilerEfficiency{};
  double FractionHeatFromCHP_DHW{};
  bool Geothermal{};
  bool isHETASSecondSolidFuelRoomHeater{};
  bool isHETASPrimSolidFuelRoomHeater{};
  bool DelayedStartThermostat{};
  bool CombiWithLoadCompensator{};
  bool CombiWithWeatherCompensator{};
  // Null until a product is attached, so test before use. The record declares no destructor and
  // frees nothing. Once the owning dwelling deletes or replaces the product, this pointer has to
  // be reset or it dangles.
  TBoilerMaker2005 *MechVentMaker = nullptr;
  TCentralMEV_MVHR *CentralMEV_MVHR = nullptr;
  // The SortFall_ members are a second set of inputs, several of them with a counterpart of the
  // same name without the prefix, such as SortFall_L50Value and L50Value. Writing one side does
  // not change the other.
  std::int32_t SortFall_NumberOfStories{};
  double SortFall_LivingArea{};
  double SortFall_OtherFloorAreas{};
  double SortFall_GroundFloorArea1{};
  double SortFall_GroundFloorArea2{};
  // Numbered areas go with the U-values of the same number further down. Swapping them changes the
  // heat loss: 60 m2 at 0.3 plus 40 m2 at 0.2 is 26 W/K, but crossed over it is 60 x 0.2 + 40 x
  // 0.3 = 24 W/K.
  double SortFall_GrossWallArea1{};
  double SortFall_GrossWallArea2{};
  double SortFall_AverageRoomHeight{};
  double SortFall_RoofLightAreaEC{};
  double SortFall_NumberOfExternalDoors{};
  double SortFall_WindowArea{};
  double SortFall_GrossPitchedRoofArea1{};
  double SortFall_GrossPitchedRoofArea2{};
  double SortFall_GrossFlatRoofArea{};
  double SortFall_GroundFloorU{};
  double SortFall_FlatRoofU{};
  double SortFall_GrossWallU1{};
  double SortFall_GrossWallU2{};
  double SortFall_WindowU{};
  double SortFall_GrossPitchedRoofU1{};
  double SortFall_GrossPitchedRoofU2{};
  QString SortFall_SecondaryHeating;
  QString SortFall_PrimaryHeating;
  QString SortFall_HotWaterSourceCB;
  QString SortFall_PrimaryFuelCB;
  QString SortFall_SecondaryFuelCB;
  WetHeatingEmitters SortFall_WetHeatingEmitter{};
  ConstructionTypes SortFall_ConstructionType{};
  FloorTypes SortFall_FloorType{};
  DraughtLobbys SortFall_DraughtLobbz{};
  double SortFall_L50Value{};
  PressTestsV98 SortFall_PressTest{};
  bool SortFall_OpenPlanFlat{};
  SortFall_SEDBUKClassifications SortFall_SEDBUKClassification{};
  double SortFall_OpeningsAreasPercentOfFloorArea{};
  double SortFall_SEDBUKEfficiency{};
  bool SortFall_OpenChimnyButNoHeater{};
  bool SortFall_GasPointByHarth{};
  bool SortFall_SmokelessArea{};
  bool OpenChimnyButNoHeater{};
  bool GasPointByHarth{};
  // An int where SortFall_SmokelessArea is a bool, so it can hold more than yes or no. Converting
  // it to bool turns every non-zero value into true and loses the difference between them.
  std::int32_t IntSmokelessArea{};
  bool SortFall_isHETASPrimSolidFuelRoomHeater{};
  bool SortFall_SmallDevelopmentNoPressureTesting{};
  std::int32_t UnModifiedScotishPackage{};
  std::int32_t ScotishPackage{};
  bool UseScotishSimplified{};
  std::int32_t ScotishSimplifiedMainFuel{};
  double ScotishSimplifiedExposedWallArea{};
  double ScotishSimplifiedExposedRoofArea{};
  bool GroundFloorArea1IsHeatlossFloor{};
  bool BasementFloorAreaIsHeatlossFloor{};
  bool GroundFloorArea2IsHeatlossFloor{};
  bool ExposedFloorAreaIsHeatlossFloor{};
  bool FirstFloorAreaIsHeatlossFloor{};
  bool SecondFloorAreaIsHeatlossFloor{};
  bool ThirdFloorAreaIsHeatlossFloor{};
  bool zFixedAirCon{};
  bool SeparatedConservatoryWithFixedHeater{};
  bool DwellingHasFixedAirConditioning{};
  bool FileHasBeenSubmittedForEPC{};
  std::int32_t SourceOfMechVentParams{};
  double ZCBox6{};
  bool MechVentInsulatedDuct{};
  std::int32_t MechVentNumberOfWetRooms{};
  std::int32_t zMechVentDuctType{};
  double MechVentUserDefinedEfficiency{};
  double MechVentUserDefinedSPF{};
  double MechVentUnmodifiedSPFFromDB{};
  double MechVentUserDefinedSPFToUseInCalculation{};
  QString UserDefinedMechVentBrandModel;
  double Kit_Room_SPF{};
  double Kit_Duct_SPF{};
  double Kit_Wall_SPF{};
  double Other_Room_SPF{};
  double Other_Duct_SPF{};
  double Other_Wall_SPF{};
  std::int32_t Kit_Room_Num{};
  std::int32_t Kit_Duct_Num{};
  std::int32_t Kit_Wall_Num{};
  std::int32_t Other_Room_Num{};
  std::int32_t Other_Duct_Num{};
  std::int32_t Other_Wall_Num{};
  EPCRecord DynamicEPCRecord{};
  EPCRecord StaticEPCRecord{};
  double SavedBox115{};
  bool UseSecondCommunityBoiler{};
  double T9{};
  double T16{};
  double T24{};
  double MicroCHPFuelSoldBackEmmPerYear{};
  double MicroCHPFuelSoldBackEmm{};
  double MicroCHPFuelSoldBackPrimePerYear{};
  double MicroCHPFuelSoldBackPrime{};
  double MicroCHPFuelSoldBack{};
  double MicroCHPFuelSoldBackUnitCost{};
  double MicroCHPFuelSoldBackCostPerYear{};
  double microCHRWinterWaterHeatingFuelCost{};
  double microCHRSummerWaterHeatingFuelCost{};
  double microCHRWinterWaterHeatingFuel{};
  double microCHRSummerWaterHeatingFuel{};
  double microCHRWinterWaterHeatingOutput{};
  double microCHRSummerWaterHeatingOutput{};
  double microCHRTotalWinterWaterHeatingEnergyReq{};
  double microCHRTotalSummerWaterHeatingEnergyReq{};
  std::int32_t MicroCHPBottomGroupToUse{};
  std::int32_t MicroCHPTopGroupToUse{};
  // The Top_ and Bot_ blocks hold the same quantities for two groups, and the MicroCHP members
  // after them hold one figure for many of the same quantities. A quantity added to one block
  // needs its twin in the other, or the two groups can no longer be combined.
  double Top_CogenPlantSizeRatio{};
  double Top_CogenAnnualHeatGeneratedForSpaceHeating{};
  double Top_CogenAnnualHeatGeneratedForDHW{};
  double Top_CogenAuxHeatRequired{};
  double Top_CogenHeatingSeasonThermalEff{};
  double Top_CogenSummerSeasonThermalEff{};
  double Top_CogenHeatingSeasonElecConsumed{};
  double Top_CogenSummerSeasonElecConsumed{};
  double Bot_CogenPlantSizeRatio{};
  double Bot_CogenAnnualHeatGeneratedForSpaceHeating{};
  double Bot_CogenAnnualHeatGeneratedForDHW{};
  double Bot_CogenAuxHeatRequired{};
  double Bot_CogenHeatingSeasonThermalEff{};
  double Bot_CogenSummerSeasonThermalEff{};
  double Bot_CogenHeatingSeasonElecConsumed{};
  double Bot_CogenSummerSeasonElecConsumed{};
  // Days counted by the change in heating hours. Going from 9 to 16 hours adds 7 a day, from 9 to
  // 24 adds 15 and from 16 to 24 adds 8, so the three counts carry different weights and must not
  // be added up as if they were alike.
  std::int32_t Top_CogenDaysOfExcessHeating16_9hrs{};
  std::int32_t Top_CogenDaysOfExcessHeating24_9hrs{};
  std::int32_t Top_CogenDaysOfExcessHeating24_16hrs{};
  std::int32_t Bot_CogenDaysOfExcessHeating16_9hrs{};
  std::int32_t Bot_CogenDaysOfExcessHeating24_9hrs{};
  std::int32_t Bot_CogenDaysOfExcessHeating24_16hrs{};
  double MicroCHPAnualSpaceHeatingHeat{};
  double MicroCHPAnualWaterHeatingHeat{};
  double MicroCHPAuxHeatRequired{};
  double MicroCHPHeatingSeasonThermEff{};
  double MicroCHPSummerSeasonThermEff{};
  double MicroCHPHeatingSeasonElecConsumed{};
  double MicroCHPSummerSeasonElecConsumed{};
  double MicroCHPDesignHeatLoss{};
  double MicroCHPPlantSizeRatio{};
  std::int32_t MicroCHPDays16InsteadOf9{};
  std::int32_t MicroCHPDays24InsteadOf9{};
  std::int32_t MicroCHPDays24InsteadOf16{};
  // Winter and summer keep separate factors, so each season's energy has to be multiplied by its
  // own factor before adding. For example, 1000 kWh at 0.2 plus 500 kWh at 0.4 is 400 kg, while
  // 1500 kWh at the mean of 0.3 would give 450.
  double microCHPWinterEmmFactor{};
  double microCHPWinterEmmisions{};
  double microCHPSummerEmmFactor{};
  double microCHPSummerEmmisions{};
  double microCHPWinterPrimeFactor{};
  double microCHPWinterPrime{};
  double microCHPSummerPrimeFactor{};
  double microCHPSummerPrime{};
  double ElectPartOfCombiLoss{};
  double InstantWaterHeatingUnitFuelPrice{};
  double CommunityHeatingWaterHeatingRequirement{};
  double HeatPumpSPFT{};
  double PrimSpaceEffPercentAdj{};
  double PrimWaterEffPercentAdj{};
  double SecondSpaceEffPercentAdj{};
  double SecondWaterEffPercentAdj{};
  double CylinderSizeUsedForLoss{};
  double WaterHeatingBoilerCO2{};
  double WaterHeatingImmersionCO2{};
  double WaterHeatingCostImmersion{};
  double WaterHeatingCostBoiler{};
  double WaterHeatingUnitCostImmersion{};
  double WaterHeatingUnitCostBoiler{};
  double WaterHeatingFuelBoiler{};
  double WaterHeatingFuelImmersion{};
  double PrimaryCircuitLossWinter{};
  double PrimaryCircuitLossSummer{};
  // The two season lengths make up one year, 238 + 127 = 365 days. If one length changes, the
  // other has to change with it or days are lost or counted twice.
  double TotalWinter238Days{};
  double TotalSummer127Days{};
  double OutputFromWaterHeaterBoiler{};
  double OutputFromWaterHeaterImmersion{};
  double SpaceHeatingRequirement{};
  double RangeCookerAdj{};
  double TotalGSummerSolar{};
  double HeatLossEoefficientUnderSummerConditions{};
  double HvSummer{};
  double Tthreshold{};
  double DeltaTMass{};
  double TeSummer{};
  double SummerGainLossRation{};
  double TotalSummerGains{};
  Orientations WorstCaseBuildingOrientationForSummerOverheating{};
  double TotalRoofArea{};
  double TotalGroundFloorArea{};
  double HeatPumpWaterEff{};
  double WaterHeatingEff{};
  double PrimaryFactorOfHydroElectric{};
  double EmmissionFactorOfHydroElectric{};
  double UnitCostOfHydroElectric{};
  double UnitCostOfLightingElectric{};
  double C1{};
  double C2{};
  double Gl{};
  double El{};
  double DeltaEl{};
  double TotalExposedSurfaceArea{};
  // The type gives 7 and 409 as the bounds, so an element is addressed by its box number and not
  // by an offset from 0. HBoxes and ZCBoxes below are ordinary arrays, with valid indices 0 to 19
  // and 0 to 7.
  TRangeArray<double, 7, 409> Box{};
  std::array<double, 20> HBoxes{};
  std::array<double, 8> ZCBoxes{};
  // These flags start as false, which here reads as not achieved. The Fail flags of TSAP_V9x_Data
  // work the other way round, with false as the good result, so the two kinds cannot be combined
  // without negating one.
  bool IsZeroCarbonDwellingHLPOK{};
  bool IsZeroCarbonDwellingDEROK{};
  bool IsZeroCarbonDwellingNETCO2OK{};
  bool IsZeroCarbonDwelling{};
  double HBoxes5ForPV{};
  double HBoxes6ForPV{};
  double AltTechTotalEnergySaved{};
  double AltTechTotalEnergyUsed{};
  double AltTechEnergySavedUnitPrice{};
  double AltTechEnergyUsedUnitPrice{};
  double AverageWindSpeed{};
  double Pwind{};
  double EWind{};
  double EWindPrice{};
  double EWindCost{};
  double EWindEmmissions{};
  double EWindPrimEnergyFactor{};
  double EWindPrimEnergyFactorPerYear{};
  double PVCostSaved{};
  double OnPeakElecCost{};
  double OffPeakElecCost{};
  double PumpFanEnergyCost{};
  double MechVentFanEnergyCost{};
  std::array<double, 8> CommHeatFuelCosts{};
  // The factor arrays have 18 entries and the energy arrays 9, so an index that is valid for a
  // factor may run past the end of the energies. Each array has a twin of equal size for the
  // second community boiler.
  std::array<double, 18> CO2emmFactors_SecondComBoiler{};
  std::array<double, 18> CO2emmFactors{};
  std::array<double, 9> CO2Energys_SecondComBoiler{};
  std::array<double, 9> CO2Energys{};
  double SecondWaterEff{};
  double SecondControlTemp{};
  double SecondControlEff{};
  double SecondResponc{};
  double PrimeControlTemp{};
  double PrimeControlEff{};
  double PrimeWaterEff{};
  double PrimeResponc{};
  std::int32_t SecondControl{};
  std::int32_t SecondNumberOfBoilers{};
  std::int32_t SecondNumberOfPumps{};
  std::int32_t SecondTable4HeatingType{};
  std::int32_t PrimeControl{};
  std::int32_t PrimeNumberOfPumps{};
  std::int32_t PrimTable4HeatingType{};
  bool SecondFanAssisted{};
  bool PrimeFanAssisted{};
  bool CheckListBoilerMoreThanFourPercentBetter{};
  double PermittedByDHCGCylinderLoss{};
  double SpaceHeatingUnadjustedEfficiency{};
  // Sums from which an average U-value can be formed as UA divided by area. A roof of 40 m2 at 0.2
  // and 10 m2 at 0.4 gives 8 + 4 = 12 W/K over 50 m2, so 0.24. With no such element the area is 0,
  // and that case must be caught before dividing.
  double TotalRoofAreaForMaxUvalue{};
  double TotalWallAreaForMaxUvalue{};
  double TotalPartyWallAreaForMaxUvalue{};
  double TotalFloorAreaForMaxUvalue{};
  double TotalGlassAreaForMaxUvalue{};
  double TotalRoofUAForMaxUvalue{};
  double TotalWallUAForMaxUvalue{};
  double TotalPartyWallUAForMaxUvalue{};
  double TotalFloorUAForMaxUvalue{};
  double TotalGlassUAForMaxUvalue{};
  std::array<double, 11> AchievedElementsV1{};
  double HighestWindowUvalue{};
  double RoofsAreaWeightedUvalue{};
  double WallsAreaWeightedUvalue{};
  double PartyWallsAreaWeightedUvalue{};
  double FloorsAreaWeightedUvalue{};
  double WindowsAreaWeightedUvalue{};
  double WindowsAreaWeightedUvalueForEPC{};
  double WindowsAreaWeightedUvalueFor992CheckList{};
  double RoofsTotalArea{};
  double WallsTotalArea{};
  double PartyWallsTotalArea{};
  double FloorsTotalArea{};
  double WindowsTotalArea{};
  double WindowsPercentSingleGlazed{};
  double WindowsPercentDoubleGlazed{};
  double WindowsPercentTrippleGlazed{};
  double WindowsPercentSecondaryGlazed{};
  double TotalCurtainWallAreaForMaxUvalue{};
  double TotalCurtainWallUAForMaxUvalue{};
  double CurtainWallsTotalArea{};
  double CurtainWallsWorstUvalue{};
  double CurtainWallsAreaWeightedUvalue{};
  // An average over both kinds of wall has to come from the summed areas, not from the two
  // averages. With 90 m2 at 0.2 and 10 m2 at 1.2 it is (18 + 12) / 100 = 0.3, while the mean of
  // the two U-values would be 0.7.
  double WallAndCurtainWallAreaWeightedUvalue{};
  // The worst value is kept beside the average because an average can hide one poor element: the
  // roof of 40 m2 at 0.2 and 10 m2 at 0.4 averages 0.24, yet its worst part is 0.4.
  double WallsWorstUvalue{};
  double zPartyWallsWorstUvalue{};
  double RoofsWorstUvalue{};
  double FloorsWorstUvalue{};
  double Target_Ch{};
  double Ch_value{};
  double zTarget_Cl{};
  double zCl_value{};
  double Target_Cp{};
  double Cp_value{};
  double ComunityWaterHeatingEnergyRequirement{};
  double ComunityWaterHeatingEnergyImersion{};
  double TotalPrimaryEnergy{};
  double TotalPrimaryEnergyPerm2{};
  double TotalSpaceHeatingAndWater{};
  double TonnesOfCO2PerYear{};
  double kgOfCO2PerYearPerm2{};
  double AnnualLightingCost{};
  double AnnualHeatingCost{};
  double AnnualHotwaterCost{};
  double NITypicalNewBuild{};
  double NI_Es{};
  double NI_Ew{};
  double NI_Epf{};
  double NI_El{};
  double NI_Csandw{};
  double NI_Cl{};
  double EnergyDeliveredCurrent{};
  // The suffix ties a result to its improvement, as the flags further down show: 101 low-energy
  // lighting, 102 solar water heating, 103 photovoltaics, 104 wind turbine. Keep the suffix the
  // same when moving values between these groups.
  double ImprovedEIValue_101{};
  double ImprovedEIValue_102{};
  double ImprovedEIValue_103{};
  double ImprovedEIValue_104{};
  double ImprovedSAPValue_101{};
  double ImprovedSAPValue_102{};
  double ImprovedSAPValue_103{};
  double ImprovedSAPValue_104{};
  double AnnualCostSaving_101{};
  double AnnualCostSaving_102{};
  double AnnualCostSaving_103{};
  double AnnualCostSaving_104{};
  double PotentailAnnualEnergyUse_101{};
  double PotentailCO2AnnualEmmisions_101{};
  double AnnualHeatingCostPotential_101{};
  double AnnualLightingCostPotential_101{};
  double AnnualHotWaterCostPotential_101{};
  double SavedLELPercent{};
  bool LEL_UsefullImprovement_101{};
  bool SolarWaterHeatingUsefullImprovement_102{};
  bool PhotovoltaicsUsefullImprovement_103{};
  bool WindTurbineUsefullImprovement_104{};
  double AnnualLightingCostCurrent{};
  double AnnualHeatingCostCurrent{};
  double AnnualHotWaterCostCurrent{};
  double AnnualTotalCostCurrent{};
  double BaseEIValue{};
  double BaseSAPValue{};
  double BaseTotalPrimaryEnergyPerm2{};
  double BaseTonnesOfCO2PerYear{};
  double BasekgOfCO2PerYearPerm2{};
  TDeCentralMEV *DeCentralMEV = nullptr;
  bool EPCHasHotWaterTank{};
  // The certificate's feature table, one row per TFeatureTableRow: description, energy-efficiency
  // stars, environmental stars.
  std::array<QString, 12> Page3TableCol2Strs{};
  // All three columns use the same row number, so a feature's description and both its ratings
  // have to be written under one TFeatureTableRow value.
  std::array<QString, 12> Page3TableCol3Strs{};
  std::array<QString, 12> Page3TableCol4Strs{};
  QString HeatingEmmBandEquStr;
  QString HeatingCostBandEquStr;
  QString WaterHeatingEmmBandEquStr;
  QString WaterHeatingCostBandEquStr;
  double ObjectHeatingEmmBand{};
  double ObjectHeatingCostBand{};
  double ObjectHotWaterCostBand{};
  double ObjectHotWaterEmmBand{};
  QString zLowOrZeroCarbonEnergySources;
  // Held by value, so each record has its own limits, and a newly built record starts with the
  // defaults of TLimitingUvalues.
  TLimitingUvalues LimitingUvalues;
};

// Copies the non-geometry inputs (the copied rows of the field table) from Source; the product
// records are the dwelling's to rebuild.
void CloneSapData(TSAP_Data &Target, const TSAP_Data &Source);

// Heating choices and checklist results that complement TSAP_Data. The tests and code conversions
// are const and answer from the current members, so the heating names and groups have to be filled
// in before they are asked, and an answer kept by a caller goes stale when those change.
class TSAP_V9x_Data {
public:
  // Failure texts of the compliance checklist, each ending in "|"; empty when it passes.
  QString getOverallCompliance() const;
  QString getSmokeyStatement() const;
  bool isHeatPump() const;
  bool isWetHeatPump() const;
  bool isHeatPumpFromDatabase() const;
  bool isMicroCHP() const;
  bool isMicroCHPOrHeatPumpFromDatabase() const;
  bool isElectricBoilers() const;
  bool isCPSUBoiler() const;
  bool isRangeCookerBoiler() const;
  bool isRangeCookerBoiler1() const;
  bool isSolidFuelBoiler() const;
  bool isGasOrOilerBoiler() const;
  bool getSolarValuesV99() const;
  // The caller passes the system code, so the question can be put about a system that is not the
  // one stored in this record.
  bool SecondaryHeatingIsFixed(int XMLSystemCode) const;
  // Takes the group as an argument, so one mapping serves both PrimeHeatingGroup and
  // SecondHeatingGroup. The three conversions below take none and depend on what the record holds.
  int HeatingSystemGroupToXML(HeatingSystemGroups GroupToUse) const;
  int GasOrOilBoilerTypeToXML() const;
  int SolidFuelBoilerTypeToXML() const;
  int SourceOfBoilerEffsToXML() const;
  // Every result of the compliance checklist back to "passes": its values 0, its failure and
  // not-assessed flags false, OtherFail with its text cleared. The two assessed flags and the
  // unacceptable-controls flags are the caller's: each engine starts them its own way.
  void ClearChecklistResults();

  // Returns a reference to the stored text. A caller that keeps the reference sees later changes
  // through it and must not use it after the record is gone, so take a copy to keep the old name.
  const QString &PrimeFuelName() const { return FPrimeFuelName; }
  void SetPrimeFuelName(const QString &value) { FPrimeFuelName = value; }
  const QString &PrimeTypeName() const { return FPrimeTypeName; }
  void SetPrimeTypeName(const QString &value) { FPrimeTypeName = value; }

private:
  QString FPrimeFuelName;
  QString FPrimeTypeName;
  // What the heat-pump and micro-CHP tests read from the two names, with the names they read
  // it from; the calculation asks them many times a run and the names rarely change.
  struct TNameTests {
    // The names are stored beside the answers so that a change can be noticed by comparison.
    // Subgroup names are public members that can be assigned without a setter, so resetting the
    // cache from a setter would miss such a change.
    QString TypeName, SubGroupName;
    bool HeatPump = false, MicroCHP = false;
  };
  // Mutable so that const tests can refresh it. A const call may therefore write to the record,
  // and threads that share one record need their own locking even if they only ask questions.
  mutable TNameTests FNameTests;
  const TNameTests &NameTests() const;

public:
  bool ChecklistCurtainWallToHighV98{};
  bool ChecklistAverageCurtainWallToHighV98{};
  double ChecklistCylinderLoss{};
  double ChecklistHPER{};
  double CheckListMinSolarHotWaterCylinderSize{};
  double ChecklistPrimeBoilerEff{};
  double ChecklistPrimeMinBoilerEff{};
  double ChecklistSecondBoilerEff{};
  double ChecklistSecondMinBoilerEff{};
  double ChecklistTargetHPER{};
  HotWaterSources HotWaterSource{};
  // A member separate from the one of the same name in TSAP_Data. Setting one does not set the
  // other, so check which record a reader uses.
  std::int32_t IntSmokelessArea{};
  QString PrimSpaceHeating2FuelName;
  QString SecondFuelName;
  std::int32_t SecondFuelTypeCode{};
  HeatingSystemGroups SecondHeatingGroup{};
  HeatingSystemGroups econdHeatingGroup1{};
  SourceOfBoilerEffs SourceOfBoilerEff{};
  std::int32_t PrimeControlXMLCode{};
  std::int32_t SecondControlXMLCode{};
  SolarTankDirections SolarTankDirection{};
  SolarTankDirections PVDirection{};
  HeatingSystemRecord GlobalPrimeHeatingSystem{};
  HeatingControlsRecord GlobalPrimHeatingControl{};
  HeatingSystemRecord GlobalSecondSystem{};
  std::int32_t NumberOfChimneys{};
  std::int32_t NumberOfFlues{};
  bool AsDesigned{};
  PressTestsV98 PressTest{};
  bool SmallDevelopmentNoPressureTesting{};
  HeatingSystemGroups PrimeHeatingGroup{};
  QString PrimeSubGroupName;
  QString SecondControlsName;
  std::int32_t WindTurbines_NumberOfTurbines{};
  std::int32_t WindTurbineTerrainType{};
  // Belongs with OtherFail: the flag says that there is a further failure and this text says
  // which. Set and clear them together, or a stale text can outlive its failure.
  QString OtherFailStr;
  // ClearChecklistResults leaves this flag and PrimeUnAcceptable alone. An engine that reuses the
  // record has to reset them itself, or the result of the previous run carries over.
  bool SecondUnAcceptable{};
  bool PrimeUnAcceptable{};
  bool OtherFail{};
  bool ChecklistPrimaryHeatingSystemAssessed{};
  bool ChecklistSecondaryHeatingSystemAssessed{};
  bool ChecklistLELFail{};
  bool ChecklistFEEFail{};
  bool ChecklistCIFail{};
  bool ChecklistWallToHighV98{};
  bool ChecklistPartyWallToHighV98{};
  bool ChecklistBasementWallToHighV98{};
  bool ChecklistFloorToHighV98{};
  bool ChecklistRoofToHighV98{};
  bool ChecklistGlassToHighV98{};
  bool ChecklistAverageWallToHighV98{};
  bool ChecklistAveragePartyWallToHighV98{};
  bool ChecklistAverageFloorToHighV98{};
  bool ChecklistAverageRoofToHighV98{};
  bool ChecklistAverageGlassToHighV98{};
  bool ChecklistPrimeBoilerFail{};
  bool ChecklistSecondBoilerFail{};
  bool ChecklistCylinderLossFail{};
  bool CheckListInsulatedPrimaryFail{};
  bool CheckListSolarHotWaterCylinderTooSmallFail{};
  bool CheckListNoIndTimeerForDHWFail{};
  // False can mean that the controls passed or that they could not be judged. Read it together
  // with ChecklistPrimeControlsNotAssessed before reporting a pass.
  bool ChecklistPrimeControlsFail{};
  bool ChecklistSecondControlsFail{};
  // The controls checklist could not judge the controls: the pass it needs is not installed
  // (ControlsPassesNotAssessedText); the controls then do not fail it.
  bool ChecklistPrimeControlsNotAssessed{};
  bool ChecklistSecondControlsNotAssessed{};
  // The unacceptable-controls test could not judge the controls: their efficiency is not
  // installed (ControlsEfficiencyNotAssessedText).
  bool PrimeUnAcceptableNotAssessed{};
  bool SecondUnAcceptableNotAssessed{};
  bool CheckListCylinderStatFail{};
  bool CheckListSummerOverheatingFail{};
  bool CheckListPressureTestFail{};
  bool ChecklistSingleBurinerRangeCookerFail{};
  bool ChecklistSmokeyFail{};
  bool ChecklistMechVentFail{};
  bool PrimaryRoomHeatingUseManuSEDBUK{};
  QString PrimeControlsName;
  QString SecondSubGroupName;
  QString SecondTypeName;
  double WindTurbines_m_TurbineAboveRidge{};
  // A diameter, not a radius. Swept area is pi x d x d / 4, so 2 m gives about 3.14 m2, and a
  // radius stored here by mistake would cut the area to a quarter.
  double WindTurbines_m_TurbineRotorDiameter{};
};
