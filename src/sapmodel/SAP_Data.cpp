/*
 * Works out derived answers about one dwelling for the SAP calculation and its reports. TSAP_Data
 * settles floor area and thermal bridging, and describes its fields in a table that CloneSapData
 * hands to CopyFieldRows when inputs pass from one dwelling to another. TSAP_V9x_Data has its
 * checklist results reset before a worksheet, then turns the flags set since then into one text.
 * Its heating questions build on each other: name tests, kept between calls, feed yes/no answers,
 * which in turn feed the codes for the XML output, so a change to a low-level test also moves
 * those codes.
 */
#include "SAP_Data.h"

#include "OlderFuelTable.h"
#include "Sap_VarLookups.h"
#include "uDelphiFormat.h"
#include "uSapModelSeams.h"

// ---- TSAP_Data ----

bool TSAP_Data::getCrossVentilationPossible() const {
  // Form codes 0 and 2 alone give true; any other value of OverheatingBuildingForm, including a
  // negative one, gives false.
  return OverheatingBuildingForm == 0 || OverheatingBuildingForm == 2;
}

// Picks the first source that applies, from the most specific to the most general: a total entered
// by the user, then an entered y-value, then one of two default y-values. The order matters,
// because several of the switches can be on at once and the earlier one wins.
double TSAP_Data::getEffectOfNonReopeatingThermalBridges(double ExposedArea) const {
  // The entered value is already the total for the dwelling, so it is returned as it stands and
  // ExposedArea has no effect on it.
  if (UserSpecifiedHtb)
    return UserSpecifiedHtbValue;
  // The y-value is per unit of exposed area, so it has to be scaled: a y-value of 0.05 with an
  // area of 200 gives 10.
  if (EnterThermalBridgingYvalue)
    return ExposedArea * ThermalBridgingYvalue;
  // Only the exact value id_AllDetailsAreRobust earns the lower default. For an area of 200 this
  // gives 200 * 0.08 = 16.
  if (AllDetailsAreRobust == id_AllDetailsAreRobust)
    return ExposedArea * 0.08;
  // The fallback is the higher loss, so a detail setting nobody has filled in cannot improve the
  // result: an area of 200 gives 30 here instead of 16.
  return ExposedArea * 0.15; // undefined counts as not robust
}

// Forwards to the method above, so both names give the same figure and a change to the order of
// sources needs making only once.
double TSAP_Data::getEffectOfNonReopeatingThermalBridges1(double ExposedArea) const {
  return getEffectOfNonReopeatingThermalBridges(ExposedArea);
}

// Adds the area passed in to the stored areas of storeys 1 to 7 and hands the sum to
// SetTotalFloorArea. It does not run by itself when a storey area changes, so call it again after
// editing zFloorAreaV98. With 20 passed in and storeys of 50 and 40, the total becomes 110.
void TSAP_Data::UpdateTotalFloorArea(double aFourthFloorArea) {
  double total = aFourthFloorArea;
  // Storeys count from 1, so element 0 of zFloorAreaV98 stays out of the sum, and the array must
  // reach at least index 7.
  for (int storey = 1; storey <= 7; ++storey)
    total += zFloorAreaV98[storey];
  SetTotalFloorArea(total);
}

// The three macros take the field name once and use it both as a member pointer and, through
// #name, as text, so the two cannot drift apart. Renaming a field therefore also changes the name
// text in its row. The pointer is a template argument, so a misspelt field fails to compile.
#define COPIED(name) FieldRow<&TSAP_Data::name, TCloneRule::crCopied>(#name)
// Marks a field that stays with its own dwelling: mostly geometry, worksheet results and values
// derived from other inputs.
#define KEPT(name) FieldRow<&TSAP_Data::name, TCloneRule::crKept>(#name)
// Marks a field under a third rule, neither copied nor kept. In the table it is used for
// MechVentMaker, CentralMEV_MVHR and DeCentralMEV.
#define REBUILT(name) FieldRow<&TSAP_Data::name, TCloneRule::crRebuilt>(#name)

// Gives one row per listed field, with its name and clone rule. A field added to TSAP_Data does
// not appear here by itself: give it a row and choose the rule on purpose, since COPIED on a
// result would carry one dwelling's figures into another, while KEPT on an input would leave it
// out of the copy. Being a member function, it may also name fields that are not public.
std::span<const TRecordField<TSAP_Data>> TSAP_Data::Fields() {
  // Copied: the inputs that the copy of non-geometry details passes to other dwellings; the
  // rest stays with each dwelling.
  static const TRecordField<TSAP_Data> fields[] = {
      COPIED(FHotWaterOnlyBoilerFuel_id),
      COPIED(FHotWaterOnlyBoiler_id),
      KEPT(FTotalFloorArea),
      COPIED(FCombiBoilerType),
      COPIED(OilPumpInHeatedSpace),
      COPIED(BoilerInterlock),
      COPIED(CHPFuelName),
      COPIED(ComunityHeatDistSystem),
      COPIED(ConstructionType),
      COPIED(CPSUCylSize),
      COPIED(CPSUOpTemp),
      COPIED(DHWOnlyComunityHeatCHPHeatToPowerRationz),
      COPIED(DHWOnlyComunityHeatDistLoss),
      COPIED(DHWOnlyComunityHeatDistSystem),
      COPIED(DHWOnlyComunityHeatEfficiencyz),
      COPIED(DHWOnlyComunityHeatFuelz),
      COPIED(DHWOnlyComunityHeatIsCHPz),
      COPIED(DraughtLobby),
      KEPT(DwellingVolume),
      COPIED(ElecEffOfCHP),
      COPIED(FloorType),
      COPIED(FractionHeatFromCHP),
      COPIED(HeatEffOfCHP),
      KEPT(InstWaterHeaterFuel),
      COPIED(InsulatedPrimary),
      KEPT(LivingArea),
      COPIED(OffPeakElecImmers),
      KEPT(OpenPlanFlat),
      COPIED(PumpInHeatedSpace),
      COPIED(PrimaryNoMoreThan1500mmlong),
      COPIED(SecondFraction),
      COPIED(SEDBUKFannedFlue),
      COPIED(SEDBUKKeepHot),
      COPIED(SEDBUKKeepHotFuel),
      COPIED(SolarPannelArea),
      KEPT(TankHeater),
      KEPT(TankVolumeRealToUseInCalculation),
      COPIED(ThermalStoreCoupling),
      COPIED(ThermalStoreOrCPSUInAiringCupboard),
      COPIED(ThermalStoreType),
      KEPT(WetHeatingEmitter),
      COPIED(zCylinderStat),
      KEPT(zFloorAreaV98),
      KEPT(zRoomHeightV98),
      KEPT(zVolumeV98),
      COPIED(ApplicationDate),
      COPIED(SecondGasRoomheaterBSTestStd),
      COPIED(MicroCHPHasSummerImmersion),
      COPIED(CylinderInHeatedSpace),
      COPIED(SummerImmersionHeater),
      COPIED(HeatPumpSupplementedByImmersion),
      COPIED(RangeCookerEmissionFactor),
      COPIED(RangeCookerHeatTransferToWater),
      COPIED(OverheatingTMP_Type),
      COPIED(OverheatingBuildingForm),
      COPIED(OverheatingWindowOpening),
      COPIED(OverheatingBuildingRegionz),
      COPIED(OverheatingTMP),
      COPIED(OverheatingEnterAirChangeUserDefined),
      COPIED(OverheatingEnterAirChangeValue),
      COPIED(NumberOfFans),
      COPIED(NumberOfFluelessGasFires),
      COPIED(NumberOfStoreys),
      COPIED(PercentDraughtStripped),
      COPIED(NumberOfShelteredSides),
      KEPT(NewMaxL50),
      KEPT(L50ToUseInCalculation),
      KEPT(L50ToUseInCalculationSAP),
      COPIED(L50Value),
      COPIED(FirstPressureTestQ50Value),
      COPIED(SecondPressureTestQ50Value),
      COPIED(DwellingFailedPressureTest),
      COPIED(FirstPressureTestDate),
      COPIED(SecondPressureTestDate),
      COPIED(DefaultInUseFactor),
      COPIED(SpecificFanPower),
      COPIED(UseDefaultSFP),
      COPIED(VentType),
      KEPT(UserSpecifiedHtb),
      KEPT(UserSpecifiedHtbValue),
      COPIED(AllDetailsAreRobust),
      KEPT(LinearThermalTransmittance),
      KEPT(TheralBridegLength),
      COPIED(EnterThermalBridgingYvalue),
      COPIED(ThermalBridgingYvalue),
      COPIED(UserDefinedYCalcRef),
      COPIED(SeperateTimerForDHW),
      KEPT(ThermalStoreOrCPSUHasSeperateTimerForHeatingStore),
      COPIED(TankVolumeRealUserEntered),
      COPIED(HotWaterTankInsulationThickness),
      COPIED(HotWaterTankInsulationType),
      COPIED(ManuDeclaredHotWaterTankLossFactorUserEntered),
      KEPT(ManuDeclaredHotWaterTankLossFactorToUseInCalculation),
      COPIED(SolarTankVolume),
      COPIED(SolarTankInsulationThickness),
      COPIED(SolarPannelPitch),
      COPIED(SolarPannelsOvershading),
      COPIED(PVPitch),
      COPIED(PVOvershading),
      COPIED(SolarCollectorType),
      COPIED(SeparateSolarCylinder),
      COPIED(SolarPoweredPump),
      COPIED(PhotovoltaicsPeakkW),
      COPIED(SolarZeroLossEff),
      COPIED(SolarCollectorHeatLossCoef),
      COPIED(SolarTotalTankVolume),
      COPIED(Solar_Panel_Collector_Data_Source),
      COPIED(LowEnergyLightingFraction),
      COPIED(zFlueTypeV98),
      COPIED(DraughtTypeV98),
      COPIED(CommunityHeatingsBoiler2Efficiency),
      COPIED(Boiler1HeatFraction),
      COPIED(HeatPumpSupplyingAllHotWater),
      KEPT(HeatPumpUnitPrice),
      KEPT(Box107BeforeZeroing),
      COPIED(ComunityHeatHotWaterCylInHousez),
      COPIED(DHWOnlyComunityHeatHotWaterCylInHousez),
      COPIED(PrimaryRoomHeatingBoilerMake),
      COPIED(PrimaryRoomHeatingBoilerModel),
      COPIED(PrimaryRoomHeatingDeclaredSEDBUK),
      COPIED(PrimaryRoomHeaterTestMethod),
      COPIED(SecondHeatingBoilerMake),
      COPIED(SecondHeatingBoilerModel),
      COPIED(SecondHeatingDeclaredSEDBUK),
      COPIED(SecondHeatingUseManuSEDBUK),
      COPIED(SecondHeaterTestMethod),
      COPIED(BoilerMake),
      COPIED(BoilerModel),
      COPIED(DeclaredSEDBUKBoilerIsCondensing),
      COPIED(DeclaredSEDBUK),
      COPIED(CommunityHeatingsBoilerEfficiency),
      COPIED(FractionHeatFromCHP_DHW),
      COPIED(Geothermal),
      COPIED(isHETASSecondSolidFuelRoomHeater),
      COPIED(isHETASPrimSolidFuelRoomHeater),
      COPIED(DelayedStartThermostat),
      COPIED(CombiWithLoadCompensator),
      COPIED(CombiWithWeatherCompensator),
      REBUILT(MechVentMaker),
      REBUILT(CentralMEV_MVHR),
      COPIED(SortFall_NumberOfStories),
      COPIED(SortFall_LivingArea),
      COPIED(SortFall_OtherFloorAreas),
      COPIED(SortFall_GroundFloorArea1),
      COPIED(SortFall_GroundFloorArea2),
      COPIED(SortFall_GrossWallArea1),
      COPIED(SortFall_GrossWallArea2),
      COPIED(SortFall_AverageRoomHeight),
      COPIED(SortFall_RoofLightAreaEC),
      COPIED(SortFall_NumberOfExternalDoors),
      COPIED(SortFall_WindowArea),
      COPIED(SortFall_GrossPitchedRoofArea1),
      COPIED(SortFall_GrossPitchedRoofArea2),
      COPIED(SortFall_GrossFlatRoofArea),
      KEPT(SortFall_GroundFloorU),
      KEPT(SortFall_FlatRoofU),
      KEPT(SortFall_GrossWallU1),
      KEPT(SortFall_GrossWallU2),
      KEPT(SortFall_WindowU),
      KEPT(SortFall_GrossPitchedRoofU1),
      KEPT(SortFall_GrossPitchedRoofU2),
      COPIED(SortFall_SecondaryHeating),
      COPIED(SortFall_PrimaryHeating),
      COPIED(SortFall_HotWaterSourceCB),
      COPIED(SortFall_PrimaryFuelCB),
      COPIED(SortFall_SecondaryFuelCB),
      COPIED(SortFall_WetHeatingEmitter),
      COPIED(SortFall_ConstructionType),
      COPIED(SortFall_FloorType),
      COPIED(SortFall_DraughtLobbz),
      COPIED(SortFall_L50Value),
      COPIED(SortFall_PressTest),
      COPIED(SortFall_OpenPlanFlat),
      COPIED(SortFall_SEDBUKClassification),
      KEPT(SortFall_OpeningsAreasPercentOfFloorArea),
      KEPT(SortFall_SEDBUKEfficiency),
      COPIED(SortFall_OpenChimnyButNoHeater),
      COPIED(SortFall_GasPointByHarth),
      COPIED(SortFall_SmokelessArea),
      KEPT(OpenChimnyButNoHeater),
      KEPT(GasPointByHarth),
      KEPT(IntSmokelessArea),
      KEPT(SortFall_isHETASPrimSolidFuelRoomHeater),
      KEPT(SortFall_SmallDevelopmentNoPressureTesting),
      KEPT(UnModifiedScotishPackage),
      KEPT(ScotishPackage),
      COPIED(UseScotishSimplified),
      COPIED(ScotishSimplifiedMainFuel),
      COPIED(ScotishSimplifiedExposedWallArea),
      COPIED(ScotishSimplifiedExposedRoofArea),
      COPIED(GroundFloorArea1IsHeatlossFloor),
      COPIED(BasementFloorAreaIsHeatlossFloor),
      COPIED(GroundFloorArea2IsHeatlossFloor),
      COPIED(ExposedFloorAreaIsHeatlossFloor),
      COPIED(FirstFloorAreaIsHeatlossFloor),
      COPIED(SecondFloorAreaIsHeatlossFloor),
      COPIED(ThirdFloorAreaIsHeatlossFloor),
      COPIED(zFixedAirCon),
      COPIED(SeparatedConservatoryWithFixedHeater),
      COPIED(DwellingHasFixedAirConditioning),
      KEPT(FileHasBeenSubmittedForEPC),
      COPIED(SourceOfMechVentParams),
      KEPT(ZCBox6),
      COPIED(MechVentInsulatedDuct),
      COPIED(MechVentNumberOfWetRooms),
      COPIED(zMechVentDuctType),
      COPIED(MechVentUserDefinedEfficiency),
      COPIED(MechVentUserDefinedSPF),
      COPIED(MechVentUnmodifiedSPFFromDB),
      COPIED(MechVentUserDefinedSPFToUseInCalculation),
      COPIED(UserDefinedMechVentBrandModel),
      COPIED(Kit_Room_SPF),
      COPIED(Kit_Duct_SPF),
      COPIED(Kit_Wall_SPF),
      COPIED(Other_Room_SPF),
      COPIED(Other_Duct_SPF),
      COPIED(Other_Wall_SPF),
      COPIED(Kit_Room_Num),
      COPIED(Kit_Duct_Num),
      COPIED(Kit_Wall_Num),
      COPIED(Other_Room_Num),
      COPIED(Other_Duct_Num),
      COPIED(Other_Wall_Num),
      KEPT(DynamicEPCRecord),
      KEPT(StaticEPCRecord),
      KEPT(SavedBox115),
      COPIED(UseSecondCommunityBoiler),
      KEPT(T9),
      KEPT(T16),
      KEPT(T24),
      KEPT(MicroCHPFuelSoldBackEmmPerYear),
      KEPT(MicroCHPFuelSoldBackEmm),
      KEPT(MicroCHPFuelSoldBackPrimePerYear),
      KEPT(MicroCHPFuelSoldBackPrime),
      KEPT(MicroCHPFuelSoldBack),
      KEPT(MicroCHPFuelSoldBackUnitCost),
      KEPT(MicroCHPFuelSoldBackCostPerYear),
      KEPT(microCHRWinterWaterHeatingFuelCost),
      KEPT(microCHRSummerWaterHeatingFuelCost),
      KEPT(microCHRWinterWaterHeatingFuel),
      KEPT(microCHRSummerWaterHeatingFuel),
      KEPT(microCHRWinterWaterHeatingOutput),
      KEPT(microCHRSummerWaterHeatingOutput),
      KEPT(microCHRTotalWinterWaterHeatingEnergyReq),
      KEPT(microCHRTotalSummerWaterHeatingEnergyReq),
      KEPT(MicroCHPBottomGroupToUse),
      KEPT(MicroCHPTopGroupToUse),
      KEPT(Top_CogenPlantSizeRatio),
      KEPT(Top_CogenAnnualHeatGeneratedForSpaceHeating),
      KEPT(Top_CogenAnnualHeatGeneratedForDHW),
      KEPT(Top_CogenAuxHeatRequired),
      KEPT(Top_CogenHeatingSeasonThermalEff),
      KEPT(Top_CogenSummerSeasonThermalEff),
      KEPT(Top_CogenHeatingSeasonElecConsumed),
      KEPT(Top_CogenSummerSeasonElecConsumed),
      KEPT(Bot_CogenPlantSizeRatio),
      KEPT(Bot_CogenAnnualHeatGeneratedForSpaceHeating),
      KEPT(Bot_CogenAnnualHeatGeneratedForDHW),
      KEPT(Bot_CogenAuxHeatRequired),
      KEPT(Bot_CogenHeatingSeasonThermalEff),
      KEPT(Bot_CogenSummerSeasonThermalEff),
      KEPT(Bot_CogenHeatingSeasonElecConsumed),
      KEPT(Bot_CogenSummerSeasonElecConsumed),
      KEPT(Top_CogenDaysOfExcessHeating16_9hrs),
      KEPT(Top_CogenDaysOfExcessHeating24_9hrs),
      KEPT(Top_CogenDaysOfExcessHeating24_16hrs),
      KEPT(Bot_CogenDaysOfExcessHeating16_9hrs),
      KEPT(Bot_CogenDaysOfExcessHeating24_9hrs),
      KEPT(Bot_CogenDaysOfExcessHeating24_16hrs),
      KEPT(MicroCHPAnualSpaceHeatingHeat),
      KEPT(MicroCHPAnualWaterHeatingHeat),
      KEPT(MicroCHPAuxHeatRequired),
      KEPT(MicroCHPHeatingSeasonThermEff),
      KEPT(MicroCHPSummerSeasonThermEff),
      KEPT(MicroCHPHeatingSeasonElecConsumed),
      KEPT(MicroCHPSummerSeasonElecConsumed),
      KEPT(MicroCHPDesignHeatLoss),
      KEPT(MicroCHPPlantSizeRatio),
      KEPT(MicroCHPDays16InsteadOf9),
      KEPT(MicroCHPDays24InsteadOf9),
      KEPT(MicroCHPDays24InsteadOf16),
      KEPT(microCHPWinterEmmFactor),
      KEPT(microCHPWinterEmmisions),
      KEPT(microCHPSummerEmmFactor),
      KEPT(microCHPSummerEmmisions),
      KEPT(microCHPWinterPrimeFactor),
      KEPT(microCHPWinterPrime),
      KEPT(microCHPSummerPrimeFactor),
      KEPT(microCHPSummerPrime),
      KEPT(ElectPartOfCombiLoss),
      KEPT(InstantWaterHeatingUnitFuelPrice),
      KEPT(CommunityHeatingWaterHeatingRequirement),
      KEPT(HeatPumpSPFT),
      KEPT(PrimSpaceEffPercentAdj),
      KEPT(PrimWaterEffPercentAdj),
      KEPT(SecondSpaceEffPercentAdj),
      KEPT(SecondWaterEffPercentAdj),
      KEPT(CylinderSizeUsedForLoss),
      KEPT(WaterHeatingBoilerCO2),
      KEPT(WaterHeatingImmersionCO2),
      KEPT(WaterHeatingCostImmersion),
      KEPT(WaterHeatingCostBoiler),
      KEPT(WaterHeatingUnitCostImmersion),
      KEPT(WaterHeatingUnitCostBoiler),
      KEPT(WaterHeatingFuelBoiler),
      KEPT(WaterHeatingFuelImmersion),
      KEPT(PrimaryCircuitLossWinter),
      KEPT(PrimaryCircuitLossSummer),
      KEPT(TotalWinter238Days),
      KEPT(TotalSummer127Days),
      KEPT(OutputFromWaterHeaterBoiler),
      KEPT(OutputFromWaterHeaterImmersion),
      KEPT(SpaceHeatingRequirement),
      KEPT(RangeCookerAdj),
      KEPT(TotalGSummerSolar),
      KEPT(HeatLossEoefficientUnderSummerConditions),
      KEPT(HvSummer),
      KEPT(Tthreshold),
      KEPT(DeltaTMass),
      KEPT(TeSummer),
      KEPT(SummerGainLossRation),
      KEPT(TotalSummerGains),
      KEPT(WorstCaseBuildingOrientationForSummerOverheating),
      KEPT(TotalRoofArea),
      KEPT(TotalGroundFloorArea),
      KEPT(HeatPumpWaterEff),
      KEPT(WaterHeatingEff),
      KEPT(PrimaryFactorOfHydroElectric),
      KEPT(EmmissionFactorOfHydroElectric),
      KEPT(UnitCostOfHydroElectric),
      KEPT(UnitCostOfLightingElectric),
      KEPT(C1),
      KEPT(C2),
      KEPT(Gl),
      KEPT(El),
      KEPT(DeltaEl),
      KEPT(TotalExposedSurfaceArea),
      KEPT(Box),
      KEPT(HBoxes),
      KEPT(ZCBoxes),
      KEPT(IsZeroCarbonDwellingHLPOK),
      KEPT(IsZeroCarbonDwellingDEROK),
      KEPT(IsZeroCarbonDwellingNETCO2OK),
      KEPT(IsZeroCarbonDwelling),
      KEPT(HBoxes5ForPV),
      KEPT(HBoxes6ForPV),
      KEPT(AltTechTotalEnergySaved),
      KEPT(AltTechTotalEnergyUsed),
      KEPT(AltTechEnergySavedUnitPrice),
      KEPT(AltTechEnergyUsedUnitPrice),
      KEPT(AverageWindSpeed),
      KEPT(Pwind),
      KEPT(EWind),
      KEPT(EWindPrice),
      KEPT(EWindCost),
      KEPT(EWindEmmissions),
      KEPT(EWindPrimEnergyFactor),
      KEPT(EWindPrimEnergyFactorPerYear),
      KEPT(PVCostSaved),
      KEPT(OnPeakElecCost),
      KEPT(OffPeakElecCost),
      KEPT(PumpFanEnergyCost),
      KEPT(MechVentFanEnergyCost),
      KEPT(CommHeatFuelCosts),
      KEPT(CO2emmFactors_SecondComBoiler),
      KEPT(CO2emmFactors),
      KEPT(CO2Energys_SecondComBoiler),
      KEPT(CO2Energys),
      KEPT(SecondWaterEff),
      KEPT(SecondControlTemp),
      KEPT(SecondControlEff),
      KEPT(SecondResponc),
      KEPT(PrimeControlTemp),
      KEPT(PrimeControlEff),
      KEPT(PrimeWaterEff),
      KEPT(PrimeResponc),
      KEPT(SecondControl),
      KEPT(SecondNumberOfBoilers),
      KEPT(SecondNumberOfPumps),
      KEPT(SecondTable4HeatingType),
      KEPT(PrimeControl),
      KEPT(PrimeNumberOfPumps),
      KEPT(PrimTable4HeatingType),
      KEPT(SecondFanAssisted),
      KEPT(PrimeFanAssisted),
      KEPT(CheckListBoilerMoreThanFourPercentBetter),
      KEPT(PermittedByDHCGCylinderLoss),
      KEPT(SpaceHeatingUnadjustedEfficiency),
      KEPT(TotalRoofAreaForMaxUvalue),
      KEPT(TotalWallAreaForMaxUvalue),
      KEPT(TotalPartyWallAreaForMaxUvalue),
      KEPT(TotalFloorAreaForMaxUvalue),
      KEPT(TotalGlassAreaForMaxUvalue),
      KEPT(TotalRoofUAForMaxUvalue),
      KEPT(TotalWallUAForMaxUvalue),
      KEPT(TotalPartyWallUAForMaxUvalue),
      KEPT(TotalFloorUAForMaxUvalue),
      KEPT(TotalGlassUAForMaxUvalue),
      KEPT(AchievedElementsV1),
      KEPT(HighestWindowUvalue),
      KEPT(RoofsAreaWeightedUvalue),
      KEPT(WallsAreaWeightedUvalue),
      KEPT(PartyWallsAreaWeightedUvalue),
      KEPT(FloorsAreaWeightedUvalue),
      KEPT(WindowsAreaWeightedUvalue),
      KEPT(WindowsAreaWeightedUvalueForEPC),
      KEPT(WindowsAreaWeightedUvalueFor992CheckList),
      KEPT(RoofsTotalArea),
      KEPT(WallsTotalArea),
      KEPT(PartyWallsTotalArea),
      KEPT(FloorsTotalArea),
      KEPT(WindowsTotalArea),
      KEPT(WindowsPercentSingleGlazed),
      KEPT(WindowsPercentDoubleGlazed),
      KEPT(WindowsPercentTrippleGlazed),
      KEPT(WindowsPercentSecondaryGlazed),
      KEPT(TotalCurtainWallAreaForMaxUvalue),
      KEPT(TotalCurtainWallUAForMaxUvalue),
      KEPT(CurtainWallsTotalArea),
      KEPT(CurtainWallsWorstUvalue),
      KEPT(CurtainWallsAreaWeightedUvalue),
      KEPT(WallAndCurtainWallAreaWeightedUvalue),
      KEPT(WallsWorstUvalue),
      KEPT(zPartyWallsWorstUvalue),
      KEPT(RoofsWorstUvalue),
      KEPT(FloorsWorstUvalue),
      KEPT(Target_Ch),
      KEPT(Ch_value),
      KEPT(zTarget_Cl),
      KEPT(zCl_value),
      KEPT(Target_Cp),
      KEPT(Cp_value),
      KEPT(ComunityWaterHeatingEnergyRequirement),
      KEPT(ComunityWaterHeatingEnergyImersion),
      KEPT(TotalPrimaryEnergy),
      KEPT(TotalPrimaryEnergyPerm2),
      KEPT(TotalSpaceHeatingAndWater),
      KEPT(TonnesOfCO2PerYear),
      KEPT(kgOfCO2PerYearPerm2),
      KEPT(AnnualLightingCost),
      KEPT(AnnualHeatingCost),
      KEPT(AnnualHotwaterCost),
      KEPT(NITypicalNewBuild),
      KEPT(NI_Es),
      KEPT(NI_Ew),
      KEPT(NI_Epf),
      KEPT(NI_El),
      KEPT(NI_Csandw),
      KEPT(NI_Cl),
      KEPT(EnergyDeliveredCurrent),
      KEPT(ImprovedEIValue_101),
      KEPT(ImprovedEIValue_102),
      KEPT(ImprovedEIValue_103),
      KEPT(ImprovedEIValue_104),
      KEPT(ImprovedSAPValue_101),
      KEPT(ImprovedSAPValue_102),
      KEPT(ImprovedSAPValue_103),
      KEPT(ImprovedSAPValue_104),
      KEPT(AnnualCostSaving_101),
      KEPT(AnnualCostSaving_102),
      KEPT(AnnualCostSaving_103),
      KEPT(AnnualCostSaving_104),
      KEPT(PotentailAnnualEnergyUse_101),
      KEPT(PotentailCO2AnnualEmmisions_101),
      KEPT(AnnualHeatingCostPotential_101),
      KEPT(AnnualLightingCostPotential_101),
      KEPT(AnnualHotWaterCostPotential_101),
      KEPT(SavedLELPercent),
      KEPT(LEL_UsefullImprovement_101),
      KEPT(SolarWaterHeatingUsefullImprovement_102),
      KEPT(PhotovoltaicsUsefullImprovement_103),
      KEPT(WindTurbineUsefullImprovement_104),
      KEPT(AnnualLightingCostCurrent),
      KEPT(AnnualHeatingCostCurrent),
      KEPT(AnnualHotWaterCostCurrent),
      KEPT(AnnualTotalCostCurrent),
      KEPT(BaseEIValue),
      KEPT(BaseSAPValue),
      KEPT(BaseTotalPrimaryEnergyPerm2),
      KEPT(BaseTonnesOfCO2PerYear),
      KEPT(BasekgOfCO2PerYearPerm2),
      REBUILT(DeCentralMEV),
      KEPT(EPCHasHotWaterTank),
      KEPT(Page3TableCol2Strs),
      KEPT(Page3TableCol3Strs),
      KEPT(Page3TableCol4Strs),
      KEPT(HeatingEmmBandEquStr),
      KEPT(HeatingCostBandEquStr),
      KEPT(WaterHeatingEmmBandEquStr),
      KEPT(WaterHeatingCostBandEquStr),
      KEPT(ObjectHeatingEmmBand),
      KEPT(ObjectHeatingCostBand),
      KEPT(ObjectHotWaterCostBand),
      KEPT(ObjectHotWaterEmmBand),
      KEPT(zLowOrZeroCarbonEnergySources),
      KEPT(LimitingUvalues),
  };
  // The span only points at the rows and does not own them. It stays valid after the return
  // because the array is static: built on the first call and kept until the program ends.
  return fields;
}

#undef COPIED
#undef KEPT
#undef REBUILT

// Target is the dwelling being changed and Source is only read. Which fields move is decided by
// the rules in the table of Fields(), so change a row there rather than adding assignments here.
void CloneSapData(TSAP_Data &Target, const TSAP_Data &Source) {
  // CopyFieldRows works from the field table, so KEPT rows are meant to leave Target's own
  // geometry and results alone. Results already in Target were worked out from its former inputs
  // and need a new calculation after this.
  CopyFieldRows(Target, Source);
}

// ---- TSAP_V9x_Data ----

void TSAP_V9x_Data::ClearChecklistResults() {
  // plain stores, not a loop over an address list: asked before every worksheet
  ChecklistCylinderLoss = 0;
  // Each member is named by hand, so a new checklist result needs its own line in this method.
  // Without one, the value from the previous worksheet would still be there when the next one is
  // checked.
  ChecklistHPER = 0;
  CheckListMinSolarHotWaterCylinderSize = 0;
  ChecklistPrimeBoilerEff = 0;
  ChecklistPrimeMinBoilerEff = 0;
  ChecklistSecondBoilerEff = 0;
  ChecklistSecondMinBoilerEff = 0;
  ChecklistTargetHPER = 0;
  // From here on the results are pass or fail flags. A check that only ever sets its flag to true
  // relies on this reset, and a flag left over would make getOverallCompliance report a failure
  // that no longer exists.
  ChecklistCurtainWallToHighV98 = false;
  ChecklistAverageCurtainWallToHighV98 = false;
  // OtherFail goes together with OtherFailStr, which is cleared at the end of this method; reset
  // both or neither.
  OtherFail = false;
  ChecklistLELFail = false;
  ChecklistFEEFail = false;
  ChecklistCIFail = false;
  ChecklistWallToHighV98 = false;
  ChecklistPartyWallToHighV98 = false;
  ChecklistBasementWallToHighV98 = false;
  ChecklistFloorToHighV98 = false;
  ChecklistRoofToHighV98 = false;
  ChecklistGlassToHighV98 = false;
  ChecklistAverageWallToHighV98 = false;
  ChecklistAveragePartyWallToHighV98 = false;
  ChecklistAverageFloorToHighV98 = false;
  ChecklistAverageRoofToHighV98 = false;
  ChecklistAverageGlassToHighV98 = false;
  ChecklistPrimeBoilerFail = false;
  ChecklistSecondBoilerFail = false;
  ChecklistCylinderLossFail = false;
  CheckListInsulatedPrimaryFail = false;
  CheckListSolarHotWaterCylinderTooSmallFail = false;
  CheckListNoIndTimeerForDHWFail = false;
  ChecklistPrimeControlsFail = false;
  ChecklistSecondControlsFail = false;
  // Not assessed is a separate state from failed: these flags add no text in getOverallCompliance.
  ChecklistPrimeControlsNotAssessed = false;
  ChecklistSecondControlsNotAssessed = false;
  PrimeUnAcceptableNotAssessed = false;
  SecondUnAcceptableNotAssessed = false;
  CheckListCylinderStatFail = false;
  CheckListSummerOverheatingFail = false;
  CheckListPressureTestFail = false;
  ChecklistSingleBurinerRangeCookerFail = false;
  ChecklistSmokeyFail = false;
  ChecklistMechVentFail = false;
  // The text is shown only while OtherFail is set, but clearing it as well stops an old reason
  // from turning up under a new failure.
  OtherFailStr.clear();
}

// Builds the failure text by going through the flags in a fixed order and adding one piece for
// each that is set. Every piece ends in '|', so the reader can split on that sign. It only reads
// the flags, so the checks must have run first; right after ClearChecklistResults the answer is an
// empty string.
QString TSAP_V9x_Data::getOverallCompliance() const {
  QString result;
  // The free-text failure comes first. A '|' inside OtherFailStr would look like a separator to
  // anyone splitting the result.
  if (OtherFail)
    result += Format("Other fail - %s|", OtherFailStr);

  // The rows hold copies of the flags taken at this moment, so the table must be built anew on
  // each call. Making it static would freeze the flags of the first object asked. The order of the
  // rows is the order of the messages.
  const struct {
    bool failed;
    const char *text;
  } checks[] = {
      {ChecklistCIFail, "TER/DER fail|"},
      {ChecklistWallToHighV98, "Wall U-value too high|"},
      {ChecklistPartyWallToHighV98, "Party wall U-value too high|"},
      {ChecklistBasementWallToHighV98, "Basement wall U-value too high|"},
      {ChecklistFloorToHighV98, "Floor U-value too high|"},
      {ChecklistRoofToHighV98, "Roof U-value too high|"},
      {ChecklistGlassToHighV98, "Openings U-value too high|"},
      {ChecklistAverageWallToHighV98, "Average wall U-value too high|"},
      {ChecklistAverageCurtainWallToHighV98, "Average curtain wall U-value too high|"},
      {ChecklistAverageFloorToHighV98, "Average floor U-value too high|"},
      {ChecklistAverageRoofToHighV98, "Average roof U-value too high|"},
      {ChecklistAverageGlassToHighV98, "Average openings U-value too high|"},
      {ChecklistPrimeBoilerFail, "Primary boiler unsuitable|"},
      {ChecklistSecondBoilerFail, "Secondary boiler unsuitable|"},
      {ChecklistCylinderLossFail, "Cylinder loss too high|"},
      {CheckListInsulatedPrimaryFail, "Un-insulated primary|"},
      {CheckListSolarHotWaterCylinderTooSmallFail, "Solar hot water storage too small|"},
      {CheckListNoIndTimeerForDHWFail, "No independent timer for DHW|"},
      {ChecklistPrimeControlsFail, "Primary heating controls unsuitable|"},
      {ChecklistSecondControlsFail, "Secondary heating controls unsuitable|"},
      {CheckListCylinderStatFail, "No cylinder thermostat|"},
      {CheckListSummerOverheatingFail, "High risk of summer overheating|"},
      {CheckListPressureTestFail, "Pressure test|"},
      {ChecklistSingleBurinerRangeCookerFail, "Range Cooker must be Twin Burner|"},
  };
  // With only ChecklistCIFail and ChecklistRoofToHighV98 set, this gives "TER/DER fail|Roof
  // U-value too high|".
  for (const auto &check : checks)
    if (check.failed)
      result += check.text;

  // This failure stays outside the table because its text is not fixed: it depends on the fuels
  // and the smoke control setting, and is worked out only when the flag is set.
  if (ChecklistSmokeyFail)
    result += getSmokeyStatement() + "|";
  // The QString wrapper is needed because C++ cannot join two plain string literals with +.
  if (ChecklistMechVentFail)
    result += QString("Mechanical Ventilation SFP too high") + "|";
  if (ChecklistFEEFail)
    result += "FEE fail|";
  if (ChecklistLELFail)
    result += "LEL fail|";
  // Trimming removes white space at the two ends only, so the closing '|' stays. Splitting on '|'
  // therefore yields an empty last part.
  return result.trimmed();
}

// Collects the smoke control text for the solid fuels among the two primary fuels and the
// secondary fuel. The result is empty when none of the three is a solid fuel or when the area
// setting rules the question out.
QString TSAP_V9x_Data::getSmokeyStatement() const {
  // Only settings 0 and 2 go on. Setting 0 also gets the conditional ending further down, so there
  // the text speaks of a possible Smoke Control Area rather than a known one.
  if (IntSmokelessArea != 0 && IntSmokelessArea != 2)
    return QString();
  QString result;
  // The fuels are taken in this order and are not compared with each other, so a solid fuel used
  // in two places gives its text twice. Each text is followed by a space to keep it apart from the
  // next.
  for (const QString &fuel : {FPrimeFuelName, PrimSpaceHeating2FuelName, SecondFuelName})
    if (IsSolidFuelName(fuel))
      result += GetSmokeControlText(fuel, true, IntSmokelessArea) + " ";
  // The trim matters: every solid fuel adds a space even if its own text is empty, so a plain
  // isEmpty() could let the ending through with nothing in front of it.
  if (IntSmokelessArea == 0 && !result.trimmed().isEmpty())
    result += " if the dwelling is in a Smoke Control Area.";
  return result;
}

namespace {
// Text.toUpper() holds (or is) Upper, an upper-case ASCII text, without making the upper-case
// copy for an ASCII text; the calculation asks this many times a run.
bool AsciiText(const QString &Text) {
  // One character outside ASCII is enough to send the callers to toUpper(), because Unicode case
  // rules go beyond swapping single letters: "ß" becomes "SS", which changes the length, and a
  // dotless "ı" becomes a plain "I", which could then match.
  for (QChar c : Text)
    if (c.unicode() >= 0x80)
      return false;
  // An empty text also ends up here and counts as ASCII.
  return true;
}
// Upper and lower case ASCII letters lie 32 apart, so 'h' (104) becomes 'H' (72). Digits, spaces
// and hyphens come back unchanged. The cast is needed because the subtraction is done in int.
char16_t AsciiUpper(char16_t c) {
  return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}
// Compares Upper with the part of Text that starts at From. The caller must make sure that From +
// Upper.size() does not go past the end of Text, as there is no check here. Only Text is folded,
// so a lower-case letter in Upper could never match.
bool UpperAt(const QString &Text, qsizetype From, QLatin1StringView Upper) {
  for (qsizetype k = 0; k < Upper.size(); ++k)
    if (AsciiUpper(Text[From + k].unicode()) != char16_t(Upper[k].unicode()))
      return false;
  return true;
}
// Looks for Upper anywhere in Text, whatever the case of Text. Use this where the name may have
// other words around the key word, and UpperEquals where the name must be nothing else.
bool UpperContains(const QString &Text, QLatin1StringView Upper) {
  if (!AsciiText(Text))
    return Text.toUpper().contains(Upper);
  // The bound keeps UpperAt inside Text. For "Air heat pump" (13 characters) and "HEAT PUMP" (9),
  // i runs from 0 to 4 and the match is found at 4. If Text is shorter than Upper, the loop does
  // not run at all.
  for (qsizetype i = 0; i + Upper.size() <= Text.size(); ++i)
    if (UpperAt(Text, i, Upper))
      return true;
  return false;
}
// Takes the same two routes as UpperContains, but the whole of Text has to match, so extra words
// or stray spaces give false.
bool UpperEquals(const QString &Text, QLatin1StringView Upper) {
  if (!AsciiText(Text))
    return Text.toUpper() == Upper;
  // The size test comes first because it also guarantees UpperAt enough characters to read.
  return Text.size() == Upper.size() && UpperAt(Text, 0, Upper);
}
} // namespace

namespace {
// The same text for certain: a QString shares its characters only while they cannot change,
// and the kept copy stops them being freed and reused.
bool SameCharacters(const QString &A, const QString &B) {
  // This compares addresses, not letters. Two equal texts held in separate memory give false,
  // which costs NameTests a fresh search but cannot give a wrong answer.
  return A.size() == B.size() && A.constData() == B.constData();
}
} // namespace

// Returns the name tests for the current primary heating names, searching again only when one of
// them has changed. No setter has to announce a change, as the names are compared on each call.
// The reference leads to the shared FNameTests, so a later call may change what it shows.
const TSAP_V9x_Data::TNameTests &TSAP_V9x_Data::NameTests() const {
  // The method is const yet writes to this member, so two threads must not ask the same object at
  // the same time.
  TNameTests &t = FNameTests;
  if (SameCharacters(t.TypeName, FPrimeTypeName) &&
      SameCharacters(t.SubGroupName, PrimeSubGroupName))
    return t;
  // Keeping copies of both names is what makes the next comparison work: the copy shares its
  // characters with the field until the field is given another text. Leave one out and that name
  // would go on being compared with an old one.
  t.TypeName = FPrimeTypeName;
  t.SubGroupName = PrimeSubGroupName;
  // Either name may carry the words, so "heat pump" in the type name is enough even if the sub
  // group says something else.
  t.HeatPump = UpperContains(FPrimeTypeName, QLatin1StringView("HEAT PUMP")) ||
               UpperContains(PrimeSubGroupName, QLatin1StringView("HEAT PUMP"));
  // Here the sub group has to be exactly this text apart from case, and the type name plays no
  // part.
  t.MicroCHP = UpperEquals(PrimeSubGroupName, QLatin1StringView("MICRO-CHP"));
  return t;
}

bool TSAP_V9x_Data::isHeatPump() const {
  // The words in the name count only for wet and warm air systems. The cheap group test also comes
  // first so that other groups never reach the name search.
  if (PrimeHeatingGroup != id_Wet && PrimeHeatingGroup != id_WarmAir)
    return false;
  return NameTests().HeatPump;
}

// Narrows isHeatPump to the wet group, so a warm air heat pump gives false.
bool TSAP_V9x_Data::isWetHeatPump() const {
  return isHeatPump() && PrimeHeatingGroup == id_Wet;
}

// True only when the efficiency source is the database as well; a heat pump with an entered or
// default efficiency gives false.
bool TSAP_V9x_Data::isHeatPumpFromDatabase() const {
  return isHeatPump() && SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs;
}

bool TSAP_V9x_Data::isMicroCHP() const {
  // The wet group is required here, while isHeatPump also accepts warm air.
  return PrimeHeatingGroup == id_Wet && NameTests().MicroCHP;
}

bool TSAP_V9x_Data::isMicroCHPOrHeatPumpFromDatabase() const {
  return isMicroCHP() || isHeatPumpFromDatabase();
}

// Asks for the full sub group name, whereas isCPSUBoiler below is content with finding its word
// anywhere in it.
bool TSAP_V9x_Data::isElectricBoilers() const {
  return PrimeHeatingGroup == id_Wet &&
         UpperEquals(PrimeSubGroupName, QLatin1StringView("ELECTRIC BOILERS"));
}

bool TSAP_V9x_Data::isCPSUBoiler() const {
  return PrimeHeatingGroup == id_Wet && UpperContains(PrimeSubGroupName, QLatin1StringView("CPSU"));
}

// Unlike the tests above, this one does not look at the heating group: "RANGE" anywhere in the sub
// group name, in any case, is enough.
bool TSAP_V9x_Data::isRangeCookerBoiler() const {
  return PrimeSubGroupName.toUpper().contains("RANGE");
}

bool TSAP_V9x_Data::isRangeCookerBoiler1() const {
  return isRangeCookerBoiler();
}

bool TSAP_V9x_Data::isSolidFuelBoiler() const {
  // This comparison is case-sensitive and covers the whole text, unlike the upper-case tests
  // around it, so "SOLID FUEL BOILERS" gives false.
  return PrimeSubGroupName == "Solid fuel boilers";
}

// Decides by fuel rather than by system name, after ruling out the systems that do not belong.
// Despite its name it also accepts warm air systems that burn gas or oil.
bool TSAP_V9x_Data::isGasOrOilerBoiler() const {
  // Heat pumps have to leave first, since one recorded with a gas or oil fuel would otherwise pass
  // the fuel test below.
  if (isHeatPump())
    return false;
  if (PrimeHeatingGroup != id_Wet && PrimeHeatingGroup != id_WarmAir)
    return false;
  // The stored fuel is a name, so it is turned into an id and then into a record before its group
  // can be read. The result thus depends on FPrimeFuelName matching the fuel table.
  const FuelGroups group = V98FuelsRecordOfId(GetV98FuelIDByName(FPrimeFuelName, true)).FuelGroup;
  return group == id_Gas || group == id_Oil;
}

// Gives the same answer as isGasOrOilerBoiler, so a change to that test changes this one too.
bool TSAP_V9x_Data::getSolarValuesV99() const {
  return isGasOrOilerBoiler();
}

bool TSAP_V9x_Data::SecondaryHeatingIsFixed(int XMLSystemCode) const {
  // Two things are needed: a secondary system must be defined at all, and its code must not be
  // 693, which is treated as not fixed.
  return SecondHeatingGroup != id_UndefinedHeatingSystemGroup && XMLSystemCode != 693;
}

// Turns a heating group into its XML code. The group comes from the caller, but isHeatPump and
// isMicroCHP look at the primary heating fields, so the finer split of wet and warm air holds only
// when GroupToUse is the primary group.
int TSAP_V9x_Data::HeatingSystemGroupToXML(HeatingSystemGroups GroupToUse) const {
  switch (GroupToUse) {
  case id_Wet:
    // The heat pump test comes first, so a system whose type name says heat pump gets 4 even if
    // its sub group is MICRO-CHP. Any other wet system that is not micro-CHP gets 2.
    return isHeatPump() ? 4 : isMicroCHP() ? 3 : 2;
  case id_Storage:
    return 7;
  case id_WarmAir:
    return isHeatPump() ? 5 : 9;
  case id_Room:
    return 10;
  case id_zOtherHeatingSystemGroup:
    return 11;
  case id_zCommunityHeatingscheme:
    return 6;
  case id_ElectricUnderfloorHeating:
    return 8;
  // An undefined group and any group without a case of its own share code 1, so a newly added
  // group needs a case here to be told apart.
  default:
    return 1;
  }
}

// The order settles overlaps: a CPSU that is also set as a combi gives 3, and a range cooker
// boiler with a combi as hot water source gives 2, not 4. Call it only for gas or oil boilers,
// because it checks neither fuel nor heating group and answers 1 for whatever is left.
int TSAP_V9x_Data::GasOrOilBoilerTypeToXML() const {
  if (PrimeSubGroupName.toUpper().contains("CPSU"))
    return 3;
  if (HotWaterSource == id_HotWaterCombiBoiler)
    return 2;
  if (isRangeCookerBoiler())
    return 4;
  return 1;
}

// Reads the type name, not the sub group name used for gas and oil boilers. A name with neither
// phrase gives 1, and so does an empty name.
int TSAP_V9x_Data::SolidFuelBoilerTypeToXML() const {
  const QString name = FPrimeTypeName.toUpper();
  if (name.contains("CLOSED ROOMHEATER"))
    return 3;
  if (name.contains("OPEN FIRE"))
    return 2;
  return 1;
}

// Folds the efficiency sources into three codes; a source without a case of its own gives 3.
int TSAP_V9x_Data::SourceOfBoilerEffsToXML() const {
  switch (SourceOfBoilerEff) {
  case id_FromDatabaseSourceOfBoilerEffs:
    return 1;
  case id_SourceOfBoilerEffsSEDBUK:
    return 2;
  case id_UndefinedSourceOfBoilerEffs:
    // With no source chosen, the separate PrimaryRoomHeatingUseManuSEDBUK flag decides: set, it
    // gives the same code 2 as the SEDBUK source, otherwise the general code 3.
    return PrimaryRoomHeatingUseManuSEDBUK ? 2 : 3;
  default:
    return 3;
  }
}
