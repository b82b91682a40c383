// Defaults of a new SAP 10 dwelling and the copying of non-geometry data between dwellings.

#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uQelSingle.h"

#include <QDate>
#include <QLocale>

namespace {

template <class T> void ReplaceWithBlank(T *&record) {
  if (record) {
    auto &seam = TObjectSeam<T>::Get();
    if (seam.Free)
      seam.Free(record);
  }
  record = TSeamPtr<T>::NewBlank();
}

template <class T> void ReplaceWithCopy(T *&record, const T *source) {
  T *copy = TSeamPtr<T>::NewCopyOf(source);
  if (record) {
    auto &seam = TObjectSeam<T>::Get();
    if (seam.Free)
      seam.Free(record);
  }
  record = copy;
}

template <class T> void ReplaceFromLine(T *&record, const QString &tableStr, const QString &line) {
  T *copy = line.isEmpty() ? TSeamPtr<T>::NewBlank() : TSeamPtr<T>::NewFromLine(tableStr, line);
  if (record) {
    auto &seam = TObjectSeam<T>::Get();
    if (seam.Free)
      seam.Free(record);
  }
  record = copy;
}

void ResetHeatingReferences(TSAP_10_Data &d) {
  const TSap10TableSeams &tables = Sap10TableSeams();
  d.SetPrimeFuel(tables.FuelByCode ? tables.FuelByCode(0) : nullptr);
  d.SetSecondaryFuel(tables.FuelByCode ? tables.FuelByCode(0) : nullptr);
  TSAP10HeatingGroup *undefined =
      tables.UndefinedHeatingGroup ? tables.UndefinedHeatingGroup() : nullptr;
  d.SetPrimeHeatingGroup(undefined);
  d.SetSecondHeatingGroup(undefined);
  TSAP10HeatingSystem *system =
      tables.HeatingSystemByCode ? tables.HeatingSystemByCode(undefined, 0) : nullptr;
  d.SetPrimeHeatingSystem(system);
  d.SetSecondHeatingSystem(system);
  d.PrimControlType = tables.NoneControlType ? tables.NoneControlType() : nullptr;
  d.SecondaryControlType = d.PrimControlType;
}

void ClearCommunityHeating(TSAP_10_Data &d) {
  auto &seam = TObjectSeam<TCommunityHeatingSystem>::Get();
  if (seam.Clear) {
    if (d.CommunityHeatingSystem_1or3)
      seam.Clear(d.CommunityHeatingSystem_1or3.get());
    if (d.CommunityHeatingSystem_2Only)
      seam.Clear(d.CommunityHeatingSystem_2Only.get());
  }
  const auto &waterOnly = Sap10TableSeams().SetWaterHeatingOnly;
  if (waterOnly && d.CommunityHeatingSystem_2Only)
    waterOnly(d.CommunityHeatingSystem_2Only.get());
}

void InitializeSap10Data(TSAP_10_Data &d) {
  d.SetFlatLevel(0);
  d.ClearLists();
  d.SpecialFeatures()->Clear();
  d.NumberOfBaths = 0;
  d.MechVentInsulatedDuctLevel = 0;
  d.HeatPumpInstalledToMIS = false;
  ClearCommunityHeating(d);
  d.NoOfStoreysInBlock = 1;
  d.BlockedChimneys = 0;
  d.SetKnownThermalBridgeDetails(false);
  for (std::int32_t *count :
       {&d.OpenChimneys, &d.OpenChimneysSecondary, &d.OpenChimneysOther, &d.OpenFlues,
        &d.OpenFluesSecondary, &d.OpenFluesOther, &d.ChimneysFluesClosed,
        &d.ChimneysFluesClosedSecondary, &d.ChimneysFluesClosedOther, &d.FluesToSolidFuelBoiler,
        &d.FluesToSolidFuelBoilerSecondary, &d.FluesToSolidFuelBoilerOther, &d.FluesToOtherHeater,
        &d.FluesToOtherHeaterSecondary, &d.FluesToOtherHeaterOther})
    *count = 0;
  d.BatteryCapacity = 0;
  d.SAP10SolarTankDirections = std_None;
  d.PVDirection1 = std_None;
  d.PVDirection2 = std_None;
  d.PVDirection3 = std_None;
  d.FGHRS_PVDirection = std_None;
  d.CoolingSystemClass.clear();
  d.PvDiverterPresent = false;
  d.HydroConnectedToElectricMeter = false;
  d.WindTurbineConnectedToElectricMeter = false;
  d.GasSmartMeterPresent = false;
  d.ElectricSmartMeterPresent = false;
  d.DwellingExportCapable = false;
  d.ColdWaterSource = 1;
  d.TerrainType = -1;
  d.HeatDistribution = 80;
  d.ConservatoryType = 1;
  d.PressTest()->SetSapPressureTestCode(sptcNone);
  ResetHeatingReferences(d);
  d.SourceOfBoilerEff = id_UndefinedSourceOfBoilerEffs;
  d.PrimaryRoomHeatingUseManuSEDBUK = false;
  d.PVConnectedToGrid = false;
  d.LowestStoreyAreSameAsGroundFloor = true;
  d.LowestStoreyArea = 0;
  d.CustomSolarPannelPitch = 0;
  d.IsCommunitySolar = false;
  d.SolarServiceProvision = sspNone;
  d.MechanicalVentDuctPlacement = 1;
  d.HotWaterSource = id_UndefinedHotWaterSource;
  d.PressTest()->SetAsDesigned(true);
}

void InitializeSapData(TSAP_Data &d) {
  for (int storey = 1; storey <= 7; ++storey) {
    d.zFloorAreaV98[storey] = 0;
    d.zRoomHeightV98[storey] = 0;
    d.zVolumeV98[storey] = 0;
  }
  d.SetTotalFloorArea(0);
  d.DwellingVolume = 0;
  d.LivingArea = 0;
  d.OpenPlanFlat = false;
  d.OverheatingBuildingForm = -1;
  d.OverheatingWindowOpening = QelSettings().DefaultOverheatingWindowOpening;
  d.OverheatingBuildingRegionz = -1;
  d.OverheatingTMP = 0;
  d.OverheatingEnterAirChangeUserDefined = false;
  d.OverheatingEnterAirChangeValue = 0;
  d.NumberOfFans = 0;
  d.NumberOfFluelessGasFires = 0;
  d.NumberOfStoreys = 1;
  d.NumberOfShelteredSides = 0;
  d.PercentDraughtStripped = 100;
  d.L50Value = 10;
  d.DraughtLobby = id_NoDraughtLobby;
  d.VentType = id_V98UndefinedBuildingVentilation;
  d.ConstructionType = id_TimberFrame;
  d.FloorType = id_SealedTimber;
  d.UserSpecifiedHtb = false;
  d.UserSpecifiedHtbValue = 0;
  d.EnterThermalBridgingYvalue = false;
  d.ThermalBridgingYvalue = 0.08;
  d.UserDefinedYCalcRef.clear();
  d.ZCBox6 = 0;
  d.SolarPannelArea = 0;
  d.BoilerInterlock = true;
  d.CPSUOpTemp = 85;
  d.CPSUCylSize = 270;
  d.TankVolumeRealUserEntered = 110;
  d.HotWaterTankInsulationThickness = 35;
  d.HotWaterTankInsulationType = id_UndefinedJacket;
  d.InstWaterHeaterFuel = id_StdTarrifElecInstHotWaterFuel;
  d.TankHeater = id_UndefinedHotWaterHeating;
  d.OffPeakElecImmers = false;
  d.ThermalStoreOrCPSUInAiringCupboard = false;
  d.InsulatedPrimary = true;
  d.PrimaryNoMoreThan1500mmlong = true;
  d.zCylinderStat = true;
  d.PumpInHeatedSpace = true;
  d.isHETASSecondSolidFuelRoomHeater = false;
  d.isHETASPrimSolidFuelRoomHeater = false;
  d.DelayedStartThermostat = false;
  d.FirstPressureTestQ50Value = 10;
  d.SecondPressureTestQ50Value = 10;
  d.DwellingFailedPressureTest = false;
  d.FirstPressureTestDate.clear();
  d.SecondPressureTestDate.clear();
  d.SpecificFanPower = 2;
  d.UseDefaultSFP = true;
  d.zFlueTypeV98 = id_UnknownFlueType;
  d.DraughtTypeV98 = id_UnknownDraughtType;
  d.SortFall_SEDBUKClassification = Undefined_SortFall_SEDBUK;
  d.SetCombiBoilerType(id_UndefinedCombiBoilerType);
  d.ThermalStoreCoupling = id_CloseCoupledThermalStore;
  d.ThermalStoreType = id_IntegratedThermalStoreType;
  d.ManuDeclaredHotWaterTankLossFactorUserEntered = 0;
  d.SolarTankVolume = 0;
  d.SolarTankInsulationThickness = 0;
  d.SolarPannelPitch = id_UndefinedSolarPannelPitch;
  d.SolarCollectorType = id_UndefinedSolarCollectorType;
  d.PhotovoltaicsPeakkW = 0;
  d.PVPitch = id_UndefinedSolarPannelPitch;
  d.PVOvershading = 3;
}

void InitializeSapDataTail(TSAP_Data &d) {
  d.zFixedAirCon = false;
  d.SeparatedConservatoryWithFixedHeater = false;
  d.DwellingHasFixedAirConditioning = false;
  d.IntSmokelessArea = 0;
  d.SourceOfMechVentParams = 0;
  d.SetHotWaterOnlyBoiler_id(-1);
  d.SetHotWaterOnlyBoilerFuel_id(-1);
  d.MechVentInsulatedDuct = false;
  d.UserDefinedMechVentBrandModel.clear();
  d.Kit_Room_SPF = d.Kit_Duct_SPF = d.Kit_Wall_SPF = 0;
  d.Other_Room_SPF = d.Other_Duct_SPF = d.Other_Wall_SPF = 0;
  d.Kit_Room_Num = d.Kit_Duct_Num = d.Kit_Wall_Num = 0;
  d.Other_Room_Num = d.Other_Duct_Num = d.Other_Wall_Num = 0;
  d.Geothermal = false;
  d.MechVentNumberOfWetRooms = 0;
  d.zMechVentDuctType = -1;
  d.MechVentUserDefinedEfficiency = 0;
  d.MechVentUserDefinedSPF = 0;
  d.MechVentUnmodifiedSPFFromDB = 0;
  d.MechVentUserDefinedSPFToUseInCalculation = 0;
  d.SolarPannelsOvershading = 3;
  d.SeparateSolarCylinder = false;
  d.SolarPoweredPump = false;
  d.CylinderInHeatedSpace = false;
  d.ApplicationDate = Now();
  d.SecondGasRoomheaterBSTestStd = 0;
  d.SolarZeroLossEff = 0;
  d.SolarCollectorHeatLossCoef = 0;
  d.SolarTotalTankVolume = 0;
  d.Solar_Panel_Collector_Data_Source = 1;
  d.RangeCookerEmissionFactor = 0;
  d.RangeCookerHeatTransferToWater = 0;
  d.CommunityHeatingsBoilerEfficiency = 0;
  d.SummerImmersionHeater = false;
  d.HeatPumpSupplementedByImmersion = false;
  d.SeperateTimerForDHW = true;
  d.ThermalStoreOrCPSUHasSeperateTimerForHeatingStore = false;
  d.LowEnergyLightingFraction = 0;
  d.CHPFuelName.clear();
  d.SecondFraction = 0;
  d.BoilerMake.clear();
  d.BoilerModel.clear();
  d.SecondHeatingBoilerMake.clear();
  d.SecondHeatingBoilerModel.clear();
  d.SecondHeatingDeclaredSEDBUK = 0;
  d.SecondHeatingUseManuSEDBUK = false;
  d.SecondHeaterTestMethod = -1;
  d.PrimaryRoomHeatingBoilerMake = "Unspecified make";
  d.PrimaryRoomHeatingBoilerModel = "Unspecified make";
  d.PrimaryRoomHeatingDeclaredSEDBUK = 0;
  d.PrimaryRoomHeaterTestMethod = -1;
  d.UseScotishSimplified = false;
  d.ScotishSimplifiedMainFuel = -1;
  d.ScotishSimplifiedExposedWallArea = 0;
  d.ScotishSimplifiedExposedRoofArea = 0;
  d.GroundFloorArea1IsHeatlossFloor = true;
  d.BasementFloorAreaIsHeatlossFloor = true;
  d.GroundFloorArea2IsHeatlossFloor = true;
  d.ExposedFloorAreaIsHeatlossFloor = true;
  d.FirstFloorAreaIsHeatlossFloor = false;
  d.SecondFloorAreaIsHeatlossFloor = false;
  d.ThirdFloorAreaIsHeatlossFloor = false;
  d.DeclaredSEDBUK = 0;
  d.SEDBUKFannedFlue = false;
  d.CombiWithLoadCompensator = false;
  d.CombiWithWeatherCompensator = false;
  d.SEDBUKKeepHot = id_KeepHotNone;
  d.SEDBUKKeepHotFuel = id_KeepHotMainFuel;
  d.WetHeatingEmitter = id_WetEmmitterUndefined;
  d.ComunityHeatDistSystem = -1;
  d.FractionHeatFromCHP = 0;
  d.ElecEffOfCHP = 0;
  d.HeatEffOfCHP = 0;
  d.OilPumpInHeatedSpace = true;
}

// Copies the non-geometry inputs of the older engines' record.
void CloneSapData(TSAP_Data &t, const TSAP_Data &s) {
  t.PercentDraughtStripped = s.PercentDraughtStripped;
  t.NumberOfShelteredSides = s.NumberOfShelteredSides;
  t.L50Value = s.L50Value;
  t.NumberOfFans = s.NumberOfFans;
  t.NumberOfFluelessGasFires = s.NumberOfFluelessGasFires;
  t.NumberOfStoreys = s.NumberOfStoreys;
  t.AllDetailsAreRobust = s.AllDetailsAreRobust;
  t.EnterThermalBridgingYvalue = s.EnterThermalBridgingYvalue;
  t.ThermalBridgingYvalue = s.ThermalBridgingYvalue;
  t.UserDefinedYCalcRef = s.UserDefinedYCalcRef;
  t.DraughtLobby = s.DraughtLobby;
  t.VentType = s.VentType;
  t.ConstructionType = s.ConstructionType;
  t.FloorType = s.FloorType;
  // hot water and cylinder
  t.TankVolumeRealUserEntered = s.TankVolumeRealUserEntered;
  t.HotWaterTankInsulationThickness = s.HotWaterTankInsulationThickness;
  t.HotWaterTankInsulationType = s.HotWaterTankInsulationType;
  t.ManuDeclaredHotWaterTankLossFactorUserEntered = s.ManuDeclaredHotWaterTankLossFactorUserEntered;
  t.zCylinderStat = s.zCylinderStat;
  t.InsulatedPrimary = s.InsulatedPrimary;
  t.PrimaryNoMoreThan1500mmlong = s.PrimaryNoMoreThan1500mmlong;
  t.OffPeakElecImmers = s.OffPeakElecImmers;
  t.ThermalStoreOrCPSUInAiringCupboard = s.ThermalStoreOrCPSUInAiringCupboard;
  t.SeperateTimerForDHW = s.SeperateTimerForDHW;
  t.ThermalStoreOrCPSUHasSeperateTimerForHeatingStore =
      s.ThermalStoreOrCPSUHasSeperateTimerForHeatingStore;
  t.CylinderInHeatedSpace = s.CylinderInHeatedSpace;
  t.ComunityHeatHotWaterCylInHousez = s.ComunityHeatHotWaterCylInHousez;
  t.DHWOnlyComunityHeatHotWaterCylInHousez = s.DHWOnlyComunityHeatHotWaterCylInHousez;
  t.HeatPumpSupplyingAllHotWater = s.HeatPumpSupplyingAllHotWater;
  t.MicroCHPHasSummerImmersion = s.MicroCHPHasSummerImmersion;
  // solar collector
  t.SolarPannelArea = s.SolarPannelArea;
  t.SolarTankVolume = s.SolarTankVolume;
  t.SolarTankInsulationThickness = s.SolarTankInsulationThickness;
  t.SolarPannelPitch = s.SolarPannelPitch;
  t.SolarPannelsOvershading = s.SolarPannelsOvershading;
  t.SolarCollectorType = s.SolarCollectorType;
  t.SeparateSolarCylinder = s.SeparateSolarCylinder;
  t.SolarPoweredPump = s.SolarPoweredPump;
  t.SolarZeroLossEff = s.SolarZeroLossEff;
  t.SolarCollectorHeatLossCoef = s.SolarCollectorHeatLossCoef;
  t.SolarTotalTankVolume = s.SolarTotalTankVolume;
  t.Solar_Panel_Collector_Data_Source = s.Solar_Panel_Collector_Data_Source;
  t.SetCombiBoilerType(s.CombiBoilerType());
  t.ThermalStoreType = s.ThermalStoreType;
  t.ThermalStoreCoupling = s.ThermalStoreCoupling;
  // community heating and CHP
  t.CHPFuelName = s.CHPFuelName;
  t.ComunityHeatDistSystem = s.ComunityHeatDistSystem;
  t.ElecEffOfCHP = s.ElecEffOfCHP;
  t.FractionHeatFromCHP = s.FractionHeatFromCHP;
  t.HeatEffOfCHP = s.HeatEffOfCHP;
  t.CommunityHeatingsBoilerEfficiency = s.CommunityHeatingsBoilerEfficiency;
  t.CommunityHeatingsBoiler2Efficiency = s.CommunityHeatingsBoiler2Efficiency;
  t.Boiler1HeatFraction = s.Boiler1HeatFraction;
  t.FractionHeatFromCHP_DHW = s.FractionHeatFromCHP_DHW;
  t.UseSecondCommunityBoiler = s.UseSecondCommunityBoiler;
  t.DHWOnlyComunityHeatCHPHeatToPowerRationz = s.DHWOnlyComunityHeatCHPHeatToPowerRationz;
  t.DHWOnlyComunityHeatDistLoss = s.DHWOnlyComunityHeatDistLoss;
  t.DHWOnlyComunityHeatDistSystem = s.DHWOnlyComunityHeatDistSystem;
  t.DHWOnlyComunityHeatEfficiencyz = s.DHWOnlyComunityHeatEfficiencyz;
  t.DHWOnlyComunityHeatFuelz = s.DHWOnlyComunityHeatFuelz;
  t.DHWOnlyComunityHeatIsCHPz = s.DHWOnlyComunityHeatIsCHPz;
  t.SecondFraction = s.SecondFraction;
  t.PumpInHeatedSpace = s.PumpInHeatedSpace;
  t.OilPumpInHeatedSpace = s.OilPumpInHeatedSpace;
  t.isHETASSecondSolidFuelRoomHeater = s.isHETASSecondSolidFuelRoomHeater;
  t.isHETASPrimSolidFuelRoomHeater = s.isHETASPrimSolidFuelRoomHeater;
  t.DelayedStartThermostat = s.DelayedStartThermostat;
  // pressure tests
  t.FirstPressureTestQ50Value = s.FirstPressureTestQ50Value;
  t.SecondPressureTestQ50Value = s.SecondPressureTestQ50Value;
  t.DwellingFailedPressureTest = s.DwellingFailedPressureTest;
  t.FirstPressureTestDate = s.FirstPressureTestDate;
  t.SecondPressureTestDate = s.SecondPressureTestDate;
  t.SpecificFanPower = s.SpecificFanPower;
  t.UseDefaultSFP = s.UseDefaultSFP;
  t.DefaultInUseFactor = s.DefaultInUseFactor;
  t.zFlueTypeV98 = s.zFlueTypeV98;
  t.DraughtTypeV98 = s.DraughtTypeV98;
  // boilers and room heaters as entered
  t.BoilerMake = s.BoilerMake;
  t.BoilerModel = s.BoilerModel;
  t.DeclaredSEDBUK = s.DeclaredSEDBUK;
  t.SEDBUKFannedFlue = s.SEDBUKFannedFlue;
  t.PrimaryRoomHeatingBoilerMake = s.PrimaryRoomHeatingBoilerMake;
  t.PrimaryRoomHeatingBoilerModel = s.PrimaryRoomHeatingBoilerModel;
  t.PrimaryRoomHeatingDeclaredSEDBUK = s.PrimaryRoomHeatingDeclaredSEDBUK;
  t.PrimaryRoomHeaterTestMethod = s.PrimaryRoomHeaterTestMethod;
  t.SecondHeatingBoilerMake = s.SecondHeatingBoilerMake;
  t.SecondHeatingBoilerModel = s.SecondHeatingBoilerModel;
  t.SecondHeatingDeclaredSEDBUK = s.SecondHeatingDeclaredSEDBUK;
  t.SecondHeatingUseManuSEDBUK = s.SecondHeatingUseManuSEDBUK;
  t.SecondHeaterTestMethod = s.SecondHeaterTestMethod;
  t.UseScotishSimplified = s.UseScotishSimplified;
  t.ScotishSimplifiedMainFuel = s.ScotishSimplifiedMainFuel;
  t.ScotishSimplifiedExposedWallArea = s.ScotishSimplifiedExposedWallArea;
  t.ScotishSimplifiedExposedRoofArea = s.ScotishSimplifiedExposedRoofArea;
  t.GroundFloorArea1IsHeatlossFloor = s.GroundFloorArea1IsHeatlossFloor;
  t.BasementFloorAreaIsHeatlossFloor = s.BasementFloorAreaIsHeatlossFloor;
  t.GroundFloorArea2IsHeatlossFloor = s.GroundFloorArea2IsHeatlossFloor;
  t.ExposedFloorAreaIsHeatlossFloor = s.ExposedFloorAreaIsHeatlossFloor;
  t.FirstFloorAreaIsHeatlossFloor = s.FirstFloorAreaIsHeatlossFloor;
  t.SecondFloorAreaIsHeatlossFloor = s.SecondFloorAreaIsHeatlossFloor;
  t.ThirdFloorAreaIsHeatlossFloor = s.ThirdFloorAreaIsHeatlossFloor;
  t.SEDBUKKeepHot = s.SEDBUKKeepHot;
  t.SEDBUKKeepHotFuel = s.SEDBUKKeepHotFuel;
  t.CombiWithLoadCompensator = s.CombiWithLoadCompensator;
  t.CombiWithWeatherCompensator = s.CombiWithWeatherCompensator;
  t.BoilerInterlock = s.BoilerInterlock;
  t.CPSUCylSize = s.CPSUCylSize;
  t.CPSUOpTemp = s.CPSUOpTemp;
  t.PVPitch = s.PVPitch;
  t.PVOvershading = s.PVOvershading;
  t.zFixedAirCon = s.zFixedAirCon;
  t.SeparatedConservatoryWithFixedHeater = s.SeparatedConservatoryWithFixedHeater;
  t.DwellingHasFixedAirConditioning = s.DwellingHasFixedAirConditioning;
  t.ApplicationDate = s.ApplicationDate;
  t.SecondGasRoomheaterBSTestStd = s.SecondGasRoomheaterBSTestStd;
  t.RangeCookerEmissionFactor = s.RangeCookerEmissionFactor;
  t.RangeCookerHeatTransferToWater = s.RangeCookerHeatTransferToWater;
  t.SummerImmersionHeater = s.SummerImmersionHeater;
  t.HeatPumpSupplementedByImmersion = s.HeatPumpSupplementedByImmersion;
  t.LowEnergyLightingFraction = s.LowEnergyLightingFraction;
  // reduced-data inputs
  t.SortFall_NumberOfStories = s.SortFall_NumberOfStories;
  t.SortFall_LivingArea = s.SortFall_LivingArea;
  t.SortFall_OtherFloorAreas = s.SortFall_OtherFloorAreas;
  t.SortFall_GroundFloorArea1 = s.SortFall_GroundFloorArea1;
  t.SortFall_GroundFloorArea2 = s.SortFall_GroundFloorArea2;
  t.SortFall_GrossWallArea1 = s.SortFall_GrossWallArea1;
  t.SortFall_GrossWallArea2 = s.SortFall_GrossWallArea2;
  t.SortFall_AverageRoomHeight = s.SortFall_AverageRoomHeight;
  t.SortFall_NumberOfExternalDoors = s.SortFall_NumberOfExternalDoors;
  t.SortFall_WindowArea = s.SortFall_WindowArea;
  t.SortFall_RoofLightAreaEC = s.SortFall_RoofLightAreaEC;
  t.SortFall_GrossPitchedRoofArea1 = s.SortFall_GrossPitchedRoofArea1;
  t.SortFall_GrossPitchedRoofArea2 = s.SortFall_GrossPitchedRoofArea2;
  t.SortFall_GrossFlatRoofArea = s.SortFall_GrossFlatRoofArea;
  t.PhotovoltaicsPeakkW = s.PhotovoltaicsPeakkW;
  t.SortFall_OpenChimnyButNoHeater = s.SortFall_OpenChimnyButNoHeater;
  t.SortFall_GasPointByHarth = s.SortFall_GasPointByHarth;
  t.SortFall_SmokelessArea = s.SortFall_SmokelessArea;
  t.SortFall_SecondaryHeating = s.SortFall_SecondaryHeating;
  t.SortFall_PrimaryHeating = s.SortFall_PrimaryHeating;
  t.SortFall_HotWaterSourceCB = s.SortFall_HotWaterSourceCB;
  t.SortFall_PrimaryFuelCB = s.SortFall_PrimaryFuelCB;
  t.SortFall_SecondaryFuelCB = s.SortFall_SecondaryFuelCB;
  t.SortFall_WetHeatingEmitter = s.SortFall_WetHeatingEmitter;
  t.SortFall_ConstructionType = s.SortFall_ConstructionType;
  t.SortFall_FloorType = s.SortFall_FloorType;
  t.SortFall_DraughtLobbz = s.SortFall_DraughtLobbz;
  t.SortFall_L50Value = s.SortFall_L50Value;
  t.SortFall_PressTest = s.SortFall_PressTest;
  t.SortFall_OpenPlanFlat = s.SortFall_OpenPlanFlat;
  t.SortFall_SEDBUKClassification = s.SortFall_SEDBUKClassification;
  t.SetHotWaterOnlyBoiler_id(s.HotWaterOnlyBoiler_id());
  t.SetHotWaterOnlyBoilerFuel_id(s.HotWaterOnlyBoilerFuel_id());
  // overheating
  t.OverheatingTMP_Type = s.OverheatingTMP_Type;
  t.OverheatingBuildingForm = s.OverheatingBuildingForm;
  t.OverheatingWindowOpening = s.OverheatingWindowOpening;
  t.OverheatingBuildingRegionz = s.OverheatingBuildingRegionz;
  t.OverheatingTMP = s.OverheatingTMP;
  t.OverheatingEnterAirChangeUserDefined = s.OverheatingEnterAirChangeUserDefined;
  t.OverheatingEnterAirChangeValue = s.OverheatingEnterAirChangeValue;
  // ventilation
  t.SourceOfMechVentParams = s.SourceOfMechVentParams;
  t.MechVentInsulatedDuct = s.MechVentInsulatedDuct;
  t.Geothermal = s.Geothermal;
  t.UserDefinedMechVentBrandModel = s.UserDefinedMechVentBrandModel;
  t.Kit_Room_SPF = s.Kit_Room_SPF;
  t.Kit_Duct_SPF = s.Kit_Duct_SPF;
  t.Kit_Wall_SPF = s.Kit_Wall_SPF;
  t.Other_Room_SPF = s.Other_Room_SPF;
  t.Other_Duct_SPF = s.Other_Duct_SPF;
  t.Other_Wall_SPF = s.Other_Wall_SPF;
  t.Kit_Room_Num = s.Kit_Room_Num;
  t.Kit_Duct_Num = s.Kit_Duct_Num;
  t.Kit_Wall_Num = s.Kit_Wall_Num;
  t.Other_Room_Num = s.Other_Room_Num;
  t.Other_Duct_Num = s.Other_Duct_Num;
  t.Other_Wall_Num = s.Other_Wall_Num;
  t.MechVentNumberOfWetRooms = s.MechVentNumberOfWetRooms;
  t.zMechVentDuctType = s.zMechVentDuctType;
  t.MechVentUserDefinedEfficiency = s.MechVentUserDefinedEfficiency;
  t.MechVentUserDefinedSPF = s.MechVentUserDefinedSPF;
  t.MechVentUnmodifiedSPFFromDB = s.MechVentUnmodifiedSPFFromDB;
  t.MechVentUserDefinedSPFToUseInCalculation = s.MechVentUserDefinedSPFToUseInCalculation;
  t.DeclaredSEDBUKBoilerIsCondensing = s.DeclaredSEDBUKBoilerIsCondensing;
}

void CloneSap10Data(TSAP_10_Data &t, const TSAP_10_Data &s) {
  t.PressTest()->Clone(*s.PressTest());
  t.HotWaterSource = s.HotWaterSource;
  t.SetPrimeHeatingGroup(s.PrimeHeatingGroup());
  t.SetPrimeHeatingSystem(
      s.GetPrimeHeatingSystem() == s.BlankHeatingSystem() ? nullptr : s.GetPrimeHeatingSystem());
  t.SetSecondHeatingGroup(s.SecondHeatingGroup());
  t.SetSecondHeatingSystem(
      s.GetSecondHeatingSystem() == s.BlankHeatingSystem() ? nullptr : s.GetSecondHeatingSystem());
  t.SourceOfBoilerEff = s.SourceOfBoilerEff;
  t.PrimaryRoomHeatingUseManuSEDBUK = s.PrimaryRoomHeatingUseManuSEDBUK;
  t.PrimControlType = s.PrimControlType;
  t.SecondaryControlType = s.SecondaryControlType;
  t.TerrainType = s.TerrainType;
  t.DwellingExportCapable = s.DwellingExportCapable;
  t.OpenFlues = s.OpenFlues;
  t.SetPrimeFuel(s.PrimeFuel());
  t.SetSecondaryFuel(s.SecondaryFuel());
  t.Lighting().clear();
  for (const auto &row : s.Lighting())
    t.Lighting().push_back(std::make_unique<TSAP_10_Lighting>(*row));
  t.ShowerOutlets().clear();
  for (const auto &shower : s.ShowerOutlets())
    t.ShowerOutlets().push_back(std::make_unique<TSAP_10_ShowerOutlet>(*shower));
  t.HeatDistribution = s.HeatDistribution;
  t.NumberOfBaths = s.NumberOfBaths;
  t.SAP10SolarTankDirections = s.SAP10SolarTankDirections;
  t.SolarServiceProvision = s.SolarServiceProvision;
  t.MechanicalVentDuctPlacement = s.MechanicalVentDuctPlacement;
  const auto &clone = TObjectSeam<TCommunityHeatingSystem>::Get().Clone;
  if (clone && t.CommunityHeatingSystem_1or3 && s.CommunityHeatingSystem_1or3)
    clone(t.CommunityHeatingSystem_1or3.get(), s.CommunityHeatingSystem_1or3.get());
  if (clone && t.CommunityHeatingSystem_2Only && s.CommunityHeatingSystem_2Only)
    clone(t.CommunityHeatingSystem_2Only.get(), s.CommunityHeatingSystem_2Only.get());
  t.IsCommunitySolar = s.IsCommunitySolar;
  t.BatteryCapacity = s.BatteryCapacity;
}

} // namespace

void TSAP_10_Base_Dwelling::Initialize() {
  const TQelSettings &settings = QelSettings();
  ElementAreasAreGross = settings.NewElementAreasAreGross;
  AdditionalStandingChargesCollection.Clear();
  ComunityHeatingScotishTERBox273Lines.Clear();
  rdSAPBuildingParts.Clear();
  if (TElementCollection *elements = GetElementCollection())
    elements->Clear();

  SetAS(10, QString());
  SetAR(0, 1.0);
  SetAB(24, true);
  SetAB(5, false);
  SetAI(55, 2);
  SetAB(3, false);
  EPCReferenceNumber = "0000-0000-0000-0000-0000";

  InitializeSap10Data(*FSAP_10_Data);
  InitializeSapData(*FSAP_Data);
  SetAI(67, 1);
  SetAR(1, 0);
  SetAI(11, 0);
  SetAI(13, 3);
  SetAI(68, 1);
  SetAR(33, 0);
  SetAI(70, 0);
  SetAI(72, 3);
  SetAI(73, 1);
  SetAI(22, 3);
  InitializeSapDataTail(*FSAP_Data);

  // "d mmmm yyyy" with English month names whatever the locale
  BuildingProjectDate = QLocale::c().toString(QDate::currentDate(), "d MMMM yyyy");
  BuildingProjectRef.clear();
  SetBuildingFaces(id_UndefinedOrientation);
  SetProjectAssessorCompanyRelatedPartDisclosure(
      settings.Assessor.DefaultAssessorCompanyRelatedPartDisclosure);

  ReplaceProductRecords();

  TSAP_Data &d = *FSAP_Data;
  d.SortFall_OpenPlanFlat = false;
  d.SortFall_L50Value = 10;
  d.SortFall_isHETASPrimSolidFuelRoomHeater = false;
  d.SortFall_SmallDevelopmentNoPressureTesting = false;
  d.SortFall_GroundFloorU = 0.25;
  d.SortFall_FlatRoofU = 0;
  d.SortFall_GrossWallU1 = 0;
  d.SortFall_GrossWallU2 = 0;
  d.SortFall_WindowU = 0;
  d.SortFall_GrossPitchedRoofU1 = 0;
  d.SortFall_GrossPitchedRoofU2 = 0;

  d.CommunityHeatingsBoiler2Efficiency = 0;
  d.Boiler1HeatFraction = 1.0;
  d.DHWOnlyComunityHeatFuelz.clear();
  d.DHWOnlyComunityHeatDistSystem = -1;
  d.DHWOnlyComunityHeatIsCHPz = false;
  d.DHWOnlyComunityHeatEfficiencyz = 0;
  d.DHWOnlyComunityHeatCHPHeatToPowerRationz = 0;
}

void TSAP_10_Base_Dwelling::ReplaceProductRecords() {
  ReplaceWithBlank(Boiler);
  ReplaceWithBlank(BoilerMaker);
  ReplaceWithBlank(FSAP_Data->MechVentMaker);
  ReplaceWithBlank(FSAP_Data->CentralMEV_MVHR);
  ReplaceWithBlank(FSAP_Data->DeCentralMEV);
}

void TSAP_10_Base_Dwelling::CloneProductRecords(const TSAP_10_Base_Dwelling &s) {
  ReplaceWithCopy(Boiler, static_cast<const TBoilerSap10 *>(s.Boiler));
  ReplaceWithCopy(BoilerMaker, static_cast<const TBoilerMaker2005 *>(s.BoilerMaker));
  ReplaceWithCopy(FSAP_Data->MechVentMaker,
                  static_cast<const TBoilerMaker2005 *>(s.FSAP_Data->MechVentMaker));
  ReplaceWithCopy(FSAP_Data->CentralMEV_MVHR,
                  static_cast<const TCentralMEV_MVHR *>(s.FSAP_Data->CentralMEV_MVHR));
  ReplaceWithCopy(FSAP_Data->DeCentralMEV,
                  static_cast<const TDeCentralMEV *>(s.FSAP_Data->DeCentralMEV));
  ReplaceWithCopy(CentralMEV_MVHR_SAP10,
                  static_cast<const TCentralMEV_MVHR_SAP10 *>(s.CentralMEV_MVHR_SAP10));
  ReplaceWithCopy(MVHRDuct, static_cast<const TMVHRDuct_2012 *>(s.MVHRDuct));
  ReplaceWithCopy(DeCentralMEV_SAP10,
                  static_cast<const TDeCentralMEV_SAP10 *>(s.DeCentralMEV_SAP10));
  ReplaceFromLine(FWWHRSystem1, "$353,454", s.getAS(4));
  ReplaceFromLine(FWWHRSystem2, "$353,454", s.getAS(5));
  TFGHR *fghr = FFGHRSystem == FBlankFGHRSystem ? nullptr : FFGHRSystem;
  ReplaceFromLine(fghr, "$313,414", s.getAS(6));
  FFGHRSystem = fghr;
  ReplaceWithCopy(HeatingControlPCDF,
                  static_cast<const THeatingControlSAP10 *>(s.HeatingControlPCDF));
  const auto &rawLine = TObjectSeam<THeatingControlSAP10>::Get().OriginalStr;
  HeatingControlOrginalStr = (rawLine && s.HeatingControlPCDF) ? rawLine(s.HeatingControlPCDF)
                                                               : s.HeatingControlOrginalStr;
  FHeatPump = s.FHeatPump;
}

void TSAP_10_Base_Dwelling::CloneNonGeometryData(const TSAP_10_Base_Dwelling *source) {
  if (!source || source == this)
    return;
  CloneSapData(*FSAP_Data, *source->FSAP_Data);

  IsNewBuilding = source->IsNewBuilding;
  Country = source->Country;
  SetBuildingFaces(source->BuildingFaces());
  SAP_981 = source->SAP_981;
  XMLSAPDataTypeInt = source->XMLSAPDataTypeInt;

  CloneSap10Data(*FSAP_10_Data, *source->FSAP_10_Data);
  CloneProductRecords(*source);

  // the store follows the source except the geometry values each dwelling keeps
  const double ownAR25 = getAR(25);
  const int keptBooleans[] = {17, 18, 19, 21, 26};
  bool ownAB[5];
  for (int i = 0; i < 5; ++i)
    ownAB[i] = getAB(keptBooleans[i]);
  A_R = source->A_R;
  A_I = source->A_I;
  A_S = source->A_S;
  A_B = source->A_B;
  if (25 < LengthAR() || ownAR25 != 0)
    SetAR(25, ownAR25);
  for (int i = 0; i < 5; ++i)
    if (keptBooleans[i] < LengthAB() || ownAB[i])
      SetAB(keptBooleans[i], ownAB[i]);

  const auto &clearResult = TObjectSeam<TCalcItem>::Get().Clear;
  if (clearResult && FSAP_10_Data->CalcItem())
    clearResult(FSAP_10_Data->CalcItem());
}
