/*
 * Sets up, copies and tears down a SAP 2005 dwelling and answers some questions about its version,
 * openings and heating group. The constructor fills two data records with defaults, and an actual
 * dwelling also owns a target and a ratings dwelling that point back to it. Clone runs tables of
 * per-field copy functions over those records, rebuilds the product records from their text and,
 * for a full clone, copies the elements. To clone again into a filled dwelling,
 * ClearElementsForReclone comes first: it sets the old elements aside, and CloneElements then
 * reuses them.
 */
#include "OlderProductRecords.h"
#include "RecordFields.h"
#include "SapTextHelpers.h"
#include "common.h"
#include "uBoilerMakerRecord.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uQelSingle.h"

#include <QDate>
#include <QLocale>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// "d mmmm yyyy" with English month names whatever the locale.
QString Today() {
  return QLocale::c().toString(QDate::currentDate(), "d MMMM yyyy");
}

// ---- Defaults of a new SAP 2005 dwelling ----

void InitializeV98SapData(TSAP_Data &d) {
  // Gives the record its starting values; several come from the user's settings, so two new
  // dwellings can differ if the settings changed in between. An input added to the record needs a
  // default here and a row in the copy tables below.
  const TQelSettings &settings = QelSettings();
  // dimensions
  for (int storey = 1; storey <= 7; ++storey) {
    // Storeys are counted from 1 to 7, so index 0 of these arrays is not written here.
    d.zFloorAreaV98[storey] = 0;
    d.zRoomHeightV98[storey] = 0;
    d.zVolumeV98[storey] = 0;
  }
  // Set through its writer, as the combi type and the hot-water-only boiler are further down;
  // Clone uses the same writers.
  d.SetTotalFloorArea(0);
  d.DwellingVolume = 0;
  d.LivingArea = 0;
  d.OpenPlanFlat = false;
  d.NumberOfStoreys = 1;
  // ventilation
  d.NumberOfFans = 0;
  d.NumberOfFluelessGasFires = 0;
  d.NumberOfShelteredSides = 2.0;
  // This is a percentage, so 100.0 stands for the whole, whereas Boiler1HeatFraction further down
  // is a fraction whose whole is 1.0.
  d.PercentDraughtStripped = 100.0;
  d.L50Value = 10.0;
  d.DraughtLobby = id_UndefinedDraughtLobby;
  d.VentType = id_V98UndefinedBuildingVentilation;
  d.ConstructionType = id_UndefinedConstructionType;
  d.FloorType = id_UndefinedFloorType;
  d.FirstPressureTestQ50Value = 10.0;
  d.SecondPressureTestQ50Value = 10.0;
  d.DwellingFailedPressureTest = false;
  d.FirstPressureTestDate.clear();
  d.SecondPressureTestDate.clear();
  // mechanical ventilation
  d.SpecificFanPower = 2.0;
  d.UseDefaultSFP = true;
  d.SourceOfMechVentParams = 0;
  d.MechVentInsulatedDuct = false;
  d.UserDefinedMechVentBrandModel.clear();
  d.Kit_Room_SPF = d.Kit_Duct_SPF = d.Kit_Wall_SPF = 0;
  d.Other_Room_SPF = d.Other_Duct_SPF = d.Other_Wall_SPF = 0;
  d.Kit_Room_Num = d.Kit_Duct_Num = d.Kit_Wall_Num = 0;
  d.Other_Room_Num = d.Other_Duct_Num = d.Other_Wall_Num = 0;
  d.MechVentNumberOfWetRooms = 0;
  d.zMechVentDuctType = -1;
  d.MechVentUserDefinedEfficiency = 0;
  d.MechVentUserDefinedSPF = 0;
  d.MechVentUnmodifiedSPFFromDB = 0;
  d.MechVentUserDefinedSPFToUseInCalculation = 0;
  // thermal bridging
  d.UserSpecifiedHtb = false;
  d.UserSpecifiedHtbValue = 0;
  d.AllDetailsAreRobust = id_AllDetailsAreRobustUndefined;
  d.EnterThermalBridgingYvalue = false;
  d.ThermalBridgingYvalue = 0.08;
  d.UserDefinedYCalcRef.clear();
  // summer overheating
  d.OverheatingTMP_Type = -1;
  d.OverheatingBuildingForm = -1;
  d.OverheatingWindowOpening = settings.DefaultOverheatingWindowOpening;
  d.OverheatingBuildingRegionz = -1;
  d.OverheatingTMP = 0;
  d.OverheatingEnterAirChangeUserDefined = false;
  d.OverheatingEnterAirChangeValue = 0;
  // hot water
  d.TankVolumeRealUserEntered = 110.0;
  d.HotWaterTankInsulationThickness = 35.0;
  d.HotWaterTankInsulationType = id_UndefinedJacket;
  d.ManuDeclaredHotWaterTankLossFactorUserEntered = 0;
  d.InstWaterHeaterFuel = id_StdTarrifElecInstHotWaterFuel;
  d.TankHeater = id_UndefinedHotWaterHeating;
  d.OffPeakElecImmers = false;
  d.ThermalStoreOrCPSUInAiringCupboard = false;
  d.InsulatedPrimary = true;
  d.PrimaryNoMoreThan1500mmlong = true;
  d.zCylinderStat = true;
  d.CylinderInHeatedSpace = true;
  d.SeperateTimerForDHW = true;
  d.ThermalStoreOrCPSUHasSeperateTimerForHeatingStore = false;
  d.SummerImmersionHeater = false;
  d.HeatPumpSupplementedByImmersion = false;
  d.ThermalStoreCoupling = id_CloseCoupledThermalStore;
  d.ThermalStoreType = id_IntegratedThermalStoreType;
  d.SetCombiBoilerType(id_UndefinedCombiBoilerType);
  d.SetHotWaterOnlyBoiler_id(-1);
  d.SetHotWaterOnlyBoilerFuel_id(-1);
  // solar and renewables
  d.SolarPannelArea = 0;
  d.SolarTankVolume = 0;
  d.SolarTankInsulationThickness = 0;
  d.SolarPannelPitch = id_UndefinedSolarPannelPitch;
  d.SolarCollectorType = id_UndefinedSolarCollectorType;
  d.SolarPannelsOvershading = settings.DefaultSolarPannelsOvershading;
  d.SeparateSolarCylinder = false;
  d.SolarPoweredPump = false;
  d.SolarZeroLossEff = 0;
  d.SolarCollectorHeatLossCoef = 0;
  d.SolarTotalTankVolume = 0;
  d.Solar_Panel_Collector_Data_Source = 1;
  d.PVPitch = id_UndefinedSolarPannelPitch;
  d.PVOvershading = 2;
  d.PhotovoltaicsPeakkW = 0;
  d.Geothermal = false;
  d.ZCBox6 = 0;
  // main and secondary heating
  d.CHPFuelName.clear();
  d.SecondFraction = 0;
  d.BoilerMake.clear();
  d.BoilerModel.clear();
  d.SecondHeatingBoilerMake.clear();
  d.SecondHeatingBoilerModel.clear();
  d.SecondHeatingDeclaredSEDBUK = 0;
  d.SecondHeatingUseManuSEDBUK = false;
  d.SecondHeaterTestMethod = -1;
  d.PrimaryRoomHeatingBoilerMake = QStringLiteral("Unspecified make");
  d.PrimaryRoomHeatingBoilerModel = QStringLiteral("Unspecified make");
  d.PrimaryRoomHeatingDeclaredSEDBUK = 0;
  d.PrimaryRoomHeaterTestMethod = -1;
  d.SecondGasRoomheaterBSTestStd = 0;
  d.isHETASSecondSolidFuelRoomHeater = false;
  d.isHETASPrimSolidFuelRoomHeater = false;
  d.DelayedStartThermostat = false;
  // boiler
  d.DeclaredSEDBUK = 0;
  d.SEDBUKFannedFlue = false;
  d.CombiWithLoadCompensator = false;
  d.CombiWithWeatherCompensator = false;
  d.SEDBUKKeepHot = id_KeepHotNone;
  d.SEDBUKKeepHotFuel = id_KeepHotMainFuel;
  d.BoilerInterlock = true;
  d.CPSUOpTemp = 85;
  d.CPSUCylSize = 270;
  d.WetHeatingEmitter = id_WetEmmitterUndefined;
  d.PumpInHeatedSpace = true;
  d.OilPumpInHeatedSpace = true;
  d.zFlueTypeV98 = id_UnknownFlueType;
  d.DraughtTypeV98 = id_UnknownDraughtType;
  d.RangeCookerEmissionFactor = 0;
  d.RangeCookerHeatTransferToWater = 0;
  // community heating
  d.ComunityHeatDistSystem = -1;
  d.FractionHeatFromCHP = 0;
  d.ElecEffOfCHP = 0;
  d.HeatEffOfCHP = 0;
  d.CommunityHeatingsBoilerEfficiency = 0;
  d.CommunityHeatingsBoiler2Efficiency = 0;
  // The first boiler starts with the full share of the heat, leaving nothing for the second, whose
  // efficiency starts at 0.
  d.Boiler1HeatFraction = 1.0;
  d.DHWOnlyComunityHeatFuelz.clear();
  d.DHWOnlyComunityHeatDistSystem = -1;
  d.DHWOnlyComunityHeatHotWaterCylInHousez = false;
  d.DHWOnlyComunityHeatIsCHPz = false;
  d.DHWOnlyComunityHeatEfficiencyz = 0;
  d.DHWOnlyComunityHeatCHPHeatToPowerRationz = 0;
  // other
  d.zFixedAirCon = false;
  d.SeparatedConservatoryWithFixedHeater = false;
  d.DwellingHasFixedAirConditioning = false;
  d.LowEnergyLightingFraction = 0;
  // Takes the moment of creation, so dwellings made one after the other can differ here. A clone
  // replaces it with the source's date.
  d.ApplicationDate = Now();
  d.UseScotishSimplified = false;
  d.ScotishSimplifiedMainFuel = -1;
  d.ScotishSimplifiedExposedWallArea = 0;
  d.ScotishSimplifiedExposedRoofArea = 0;
  // Ground, basement and exposed floors start as losing heat, while the first to third floors do
  // not, as an upper floor normally has heated rooms beneath it.
  d.GroundFloorArea1IsHeatlossFloor = true;
  d.BasementFloorAreaIsHeatlossFloor = true;
  d.GroundFloorArea2IsHeatlossFloor = true;
  d.ExposedFloorAreaIsHeatlossFloor = true;
  d.FirstFloorAreaIsHeatlossFloor = false;
  d.SecondFloorAreaIsHeatlossFloor = false;
  d.ThirdFloorAreaIsHeatlossFloor = false;
  d.SortFall_SEDBUKClassification = Undefined_SortFall_SEDBUK;
  // simplified (short-form) inputs
  d.SortFall_OpenPlanFlat = false;
  // The short form keeps its own copy of this input, starting at the same 10.0 as L50Value above;
  // changing one default does not change the other.
  d.SortFall_L50Value = 10.0;
  d.SortFall_isHETASPrimSolidFuelRoomHeater = false;
  d.SortFall_SmallDevelopmentNoPressureTesting = false;
  d.SortFall_GroundFloorU = 0.25;
  d.SortFall_FlatRoofU = 0;
  d.SortFall_GrossWallU1 = 0;
  d.SortFall_GrossWallU2 = 0;
  d.SortFall_WindowU = 0;
  d.SortFall_GrossPitchedRoofU1 = 0;
  d.SortFall_GrossPitchedRoofU2 = 0;
}

// Does for the second record what InitializeV98SapData does for the first. SetNewDwellingDefaults
// calls both, so a dwelling has its two sets of defaults before it is used.
void InitializeV98V9xData(TSAP_V9x_Data &v) {
  v.NumberOfChimneys = 0;
  v.NumberOfFlues = 0;
  v.PressTest = id_PressTestSourceOfQ50;
  v.HotWaterSource = id_UndefinedHotWaterSource;
  v.SolarTankDirection = id_UndefinedSolarTankDirection;
  v.PVDirection = id_UndefinedSolarTankDirection;
  v.WindTurbines_NumberOfTurbines = 0;
  v.WindTurbineTerrainType = QelSettings().DefaultWindTurbineTerrainType;
  v.WindTurbines_m_TurbineAboveRidge = 0;
  v.WindTurbines_m_TurbineRotorDiameter = 0;
  v.PrimeHeatingGroup = id_UndefinedHeatingSystemGroup;
  v.PrimeSubGroupName.clear();
  // The type and fuel names go through writers here and in the copy table, unlike the names around
  // them, which are plain members.
  v.SetPrimeTypeName(QString());
  v.SetPrimeFuelName(QString());
  v.PrimeControlsName.clear();
  v.PrimSpaceHeating2FuelName.clear();
  v.SecondHeatingGroup = id_UndefinedHeatingSystemGroup;
  v.SecondSubGroupName.clear();
  v.SecondTypeName.clear();
  v.SecondFuelName.clear();
  v.SecondControlsName.clear();
  v.SourceOfBoilerEff = id_UndefinedSourceOfBoilerEffs;
  v.PrimaryRoomHeatingUseManuSEDBUK = false;
  v.IntSmokelessArea = 0;
  v.AsDesigned = true;
}

// ---- The inputs the copy takes (by topic, in the order of their lists) ----

template <auto M> void CopyMember(TRecordOf<M> &Target, const TRecordOf<M> &Source) {
  // The member pointer is a template argument, so each field gets its own small function that fits
  // in a table. The type of Target.*M is a reference, and without remove_cvref_t the comparison
  // with QString would fail for every field and strings would skip AssignShared.
  if constexpr (std::is_same_v<std::remove_cvref_t<decltype(Target.*M)>, QString>)
    AssignShared(Target.*M, Source.*M);
  else
    Target.*M = Source.*M;
}

using TSapDataCopy = void (*)(TSAP_Data &, const TSAP_Data &);
using TV9xDataCopy = void (*)(TSAP_V9x_Data &, const TSAP_V9x_Data &);

// A row such as D_(L50Value) becomes &CopyMember<&TSAP_Data::L50Value>, a pointer to the function
// for that field. The macros serve just these tables and are undefined after them.
#define D_(name) &CopyMember<&TSAP_Data::name>
#define V_(name) &CopyMember<&TSAP_V9x_Data::name>

// Copied only by a full clone, after the elements.
constexpr TSapDataCopy SapDataFullClone[] = {
    D_(OpenPlanFlat), D_(ZCBox6), D_(LinearThermalTransmittance), D_(TheralBridegLength)};

// Copied by every clone.
constexpr TSapDataCopy SapDataAlways[] = {
    // ventilation and air tightness
    D_(PercentDraughtStripped),
    D_(NumberOfShelteredSides),
    D_(L50Value),
    D_(NumberOfFans),
    D_(NumberOfFluelessGasFires),
    D_(NumberOfStoreys),
    D_(DraughtLobby),
    D_(VentType),
    D_(ConstructionType),
    D_(FloorType),
    D_(FirstPressureTestQ50Value),
    D_(SecondPressureTestQ50Value),
    D_(DwellingFailedPressureTest),
    D_(FirstPressureTestDate),
    D_(SecondPressureTestDate),
    // thermal bridging
    D_(UserSpecifiedHtb),
    D_(UserSpecifiedHtbValue),
    D_(AllDetailsAreRobust),
    D_(EnterThermalBridgingYvalue),
    D_(ThermalBridgingYvalue),
    D_(UserDefinedYCalcRef),
    // hot water (the combi type and the hot-water-only boiler below, through their writers)
    D_(TankVolumeRealUserEntered),
    D_(HotWaterTankInsulationThickness),
    D_(ManuDeclaredHotWaterTankLossFactorUserEntered),
    D_(HotWaterTankInsulationType),
    D_(ComunityHeatHotWaterCylInHousez),
    D_(TankHeater),
    D_(InsulatedPrimary),
    D_(PrimaryNoMoreThan1500mmlong),
    D_(zCylinderStat),
    D_(OffPeakElecImmers),
    D_(InstWaterHeaterFuel),
    D_(ThermalStoreOrCPSUInAiringCupboard),
    D_(ThermalStoreType),
    D_(SeperateTimerForDHW),
    D_(ThermalStoreOrCPSUHasSeperateTimerForHeatingStore),
    D_(CylinderInHeatedSpace),
    D_(SummerImmersionHeater),
    D_(HeatPumpSupplementedByImmersion),
    D_(MicroCHPHasSummerImmersion),
    // main heating
    D_(BoilerMake),
    D_(BoilerModel),
    D_(DeclaredSEDBUK),
    D_(WetHeatingEmitter),
    D_(SEDBUKFannedFlue),
    D_(SEDBUKKeepHot),
    D_(SEDBUKKeepHotFuel),
    D_(CombiWithLoadCompensator),
    D_(CombiWithWeatherCompensator),
    D_(BoilerInterlock),
    D_(CPSUOpTemp),
    D_(CPSUCylSize),
    D_(PumpInHeatedSpace),
    D_(OilPumpInHeatedSpace),
    D_(isHETASPrimSolidFuelRoomHeater),
    D_(DelayedStartThermostat),
    D_(PrimaryRoomHeatingBoilerMake),
    D_(PrimaryRoomHeatingBoilerModel),
    D_(PrimaryRoomHeatingDeclaredSEDBUK),
    D_(PrimaryRoomHeaterTestMethod),
    D_(zFlueTypeV98),
    D_(DraughtTypeV98),
    D_(RangeCookerEmissionFactor),
    D_(RangeCookerHeatTransferToWater),
    // secondary heating
    D_(SecondFraction),
    D_(SecondHeatingBoilerMake),
    D_(SecondHeatingBoilerModel),
    D_(SecondHeatingDeclaredSEDBUK),
    D_(SecondHeatingUseManuSEDBUK),
    D_(SecondHeaterTestMethod),
    D_(isHETASSecondSolidFuelRoomHeater),
    D_(SecondGasRoomheaterBSTestStd),
    // community heating
    D_(ComunityHeatDistSystem),
    D_(FractionHeatFromCHP),
    D_(ElecEffOfCHP),
    D_(HeatEffOfCHP),
    D_(CHPFuelName),
    D_(ThermalStoreCoupling),
    D_(CommunityHeatingsBoilerEfficiency),
    D_(CommunityHeatingsBoiler2Efficiency),
    D_(Boiler1HeatFraction),
    D_(DHWOnlyComunityHeatFuelz),
    D_(DHWOnlyComunityHeatDistSystem),
    D_(DHWOnlyComunityHeatHotWaterCylInHousez),
    D_(DHWOnlyComunityHeatIsCHPz),
    D_(DHWOnlyComunityHeatEfficiencyz),
    D_(DHWOnlyComunityHeatCHPHeatToPowerRationz),
    // mechanical ventilation
    D_(SpecificFanPower),
    D_(UseDefaultSFP),
    D_(SourceOfMechVentParams),
    D_(MechVentInsulatedDuct),
    D_(UserDefinedMechVentBrandModel),
    D_(Kit_Room_SPF),
    D_(Kit_Duct_SPF),
    D_(Kit_Wall_SPF),
    D_(Other_Room_SPF),
    D_(Other_Duct_SPF),
    D_(Other_Wall_SPF),
    D_(Kit_Room_Num),
    D_(Kit_Duct_Num),
    D_(Kit_Wall_Num),
    D_(Other_Room_Num),
    D_(Other_Duct_Num),
    D_(Other_Wall_Num),
    D_(MechVentNumberOfWetRooms),
    D_(zMechVentDuctType),
    D_(MechVentUserDefinedEfficiency),
    D_(MechVentUserDefinedSPF),
    D_(MechVentUnmodifiedSPFFromDB),
    D_(MechVentUserDefinedSPFToUseInCalculation),
    // solar, renewables, cooling
    D_(SolarPannelArea),
    D_(SolarTankVolume),
    D_(SolarTankInsulationThickness),
    D_(SolarPannelPitch),
    D_(SolarCollectorType),
    D_(SolarPannelsOvershading),
    D_(SeparateSolarCylinder),
    D_(SolarPoweredPump),
    D_(SolarZeroLossEff),
    D_(Solar_Panel_Collector_Data_Source),
    D_(SolarCollectorHeatLossCoef),
    D_(SolarTotalTankVolume),
    D_(PVPitch),
    D_(PVOvershading),
    D_(PhotovoltaicsPeakkW),
    D_(Geothermal),
    D_(zFixedAirCon),
    D_(SeparatedConservatoryWithFixedHeater),
    D_(DwellingHasFixedAirConditioning),
    // summer overheating
    D_(OverheatingTMP_Type),
    D_(OverheatingBuildingForm),
    D_(OverheatingWindowOpening),
    D_(OverheatingBuildingRegionz),
    D_(OverheatingTMP),
    D_(OverheatingEnterAirChangeUserDefined),
    D_(OverheatingEnterAirChangeValue),
    // Scotland and floors
    D_(UseScotishSimplified),
    D_(ScotishSimplifiedMainFuel),
    D_(ScotishSimplifiedExposedWallArea),
    D_(ScotishSimplifiedExposedRoofArea),
    D_(GroundFloorArea1IsHeatlossFloor),
    D_(BasementFloorAreaIsHeatlossFloor),
    D_(GroundFloorArea2IsHeatlossFloor),
    D_(ExposedFloorAreaIsHeatlossFloor),
    D_(FirstFloorAreaIsHeatlossFloor),
    D_(SecondFloorAreaIsHeatlossFloor),
    D_(ThirdFloorAreaIsHeatlossFloor),
    // other
    D_(ApplicationDate),
    D_(LowEnergyLightingFraction),
    D_(OpenChimnyButNoHeater),
    D_(GasPointByHarth),
    // simplified (short-form) inputs
    D_(SortFall_NumberOfStories),
    D_(SortFall_GroundFloorArea1),
    D_(SortFall_GroundFloorArea2),
    D_(SortFall_GrossWallArea1),
    D_(SortFall_GrossWallArea2),
    D_(SortFall_AverageRoomHeight),
    D_(SortFall_RoofLightAreaEC),
    D_(SortFall_NumberOfExternalDoors),
    D_(SortFall_WindowArea),
    D_(SortFall_GrossPitchedRoofArea1),
    D_(SortFall_GrossPitchedRoofArea2),
    D_(SortFall_GrossFlatRoofArea),
    D_(SortFall_OpenChimnyButNoHeater),
    D_(SortFall_GasPointByHarth),
    D_(SortFall_SmokelessArea),
    D_(SortFall_SmallDevelopmentNoPressureTesting),
    D_(SortFall_isHETASPrimSolidFuelRoomHeater),
    D_(SortFall_SecondaryHeating),
    D_(SortFall_PrimaryHeating),
    D_(SortFall_HotWaterSourceCB),
    D_(SortFall_PrimaryFuelCB),
    D_(SortFall_SecondaryFuelCB),
    D_(SortFall_WetHeatingEmitter),
    D_(SortFall_ConstructionType),
    D_(SortFall_FloorType),
    D_(SortFall_DraughtLobbz),
    D_(SortFall_L50Value),
    D_(SortFall_PressTest),
    D_(SortFall_OpenPlanFlat),
    D_(SortFall_SEDBUKClassification),
    // the members kept behind their writers
    [](TSAP_Data &t, const TSAP_Data &s) { t.SetCombiBoilerType(s.CombiBoilerType()); },
    [](TSAP_Data &t, const TSAP_Data &s) { t.SetHotWaterOnlyBoiler_id(s.HotWaterOnlyBoiler_id()); },
    [](TSAP_Data &t, const TSAP_Data &s) {
      // This lambda captures nothing, which is what lets it convert to the plain function pointer
      // the table holds.
      t.SetHotWaterOnlyBoilerFuel_id(s.HotWaterOnlyBoilerFuel_id());
    },
};

// The second record's rows, run for full and partial clones alike. Rows run from top to bottom,
// with the two writers last. A field without a row keeps the target's old value, and the compiler
// gives no hint of it.
constexpr TV9xDataCopy V9xDataAlways[] = {
    V_(NumberOfChimneys),
    V_(NumberOfFlues),
    V_(PressTest),
    V_(SmallDevelopmentNoPressureTesting),
    V_(HotWaterSource),
    V_(PrimeHeatingGroup),
    V_(PrimeSubGroupName),
    V_(PrimeControlsName),
    V_(PrimSpaceHeating2FuelName),
    V_(SourceOfBoilerEff),
    V_(PrimaryRoomHeatingUseManuSEDBUK),
    V_(SecondHeatingGroup),
    V_(SecondSubGroupName),
    V_(SecondTypeName),
    V_(SecondFuelName),
    V_(SecondControlsName),
    V_(SolarTankDirection),
    V_(PVDirection),
    V_(WindTurbines_NumberOfTurbines),
    V_(WindTurbineTerrainType),
    V_(WindTurbines_m_TurbineAboveRidge),
    V_(WindTurbines_m_TurbineRotorDiameter),
    V_(IntSmokelessArea),
    [](TSAP_V9x_Data &t, const TSAP_V9x_Data &s) { t.SetPrimeTypeName(s.PrimeTypeName()); },
    [](TSAP_V9x_Data &t, const TSAP_V9x_Data &s) { t.SetPrimeFuelName(s.PrimeFuelName()); },
};

#undef D_
#undef V_

// Every row of a table in its order, each called directly: the rows are known when compiling,
// so a copy is a few moves instead of a call per field.
template <const auto &Table, class R, std::size_t... I>
void CopyRows(R &Target, const R &Source, std::index_sequence<I...>) {
  (Table[I](Target, Source), ...);
}
// Makes the row numbers from the table's own length: the four rows of SapDataFullClone give 0, 1,
// 2 and 3. The comma fold above then runs them left to right, so adding a row needs no count to be
// changed. The table is a template argument and therefore has to be a constant with static
// storage.
template <const auto &Table, class R> void CopyRows(R &Target, const R &Source) {
  CopyRows<Table>(Target, Source, std::make_index_sequence<std::size(Table)>{});
}

} // namespace

// ---- TSAP_V98_Dwelling ----

TSAP_V98_Dwelling::TSAP_V98_Dwelling(V98SAPTypes NewV98SAPType) {
  // The two data records have to be made before SetNewDwellingDefaults runs at the end, because it
  // writes into both without a null check.
  ElementAreasAreGross = QelSettings().NewElementAreasAreGross;
  FSAP_Data = std::make_unique<TSAP_Data>();
  FSAP_V9x_Data = std::make_unique<TSAP_V9x_Data>();
  BuildingType = id_SAP_V98_Dwellingz;
  SAP_981 = false;
  V98SAPType = NewV98SAPType;
  // Just the actual dwelling makes companions. They are built with other types, so their own
  // constructors skip this block and the nesting stops after one level: one actual dwelling makes
  // three objects in total.
  if (NewV98SAPType == ActualDER_V98SAPTypes) {
    TargetSAP_V98_Dwelling2 = std::make_unique<TSAP_V98_Dwelling>(TargetTER_V98_SAPTypes);
    RattingsSAP_V98_Dwelling = std::make_unique<TSAP_V98_Dwelling>(Ratings_V98SAPTypes);
    // The actual dwelling is its own parent, so from any of the three the same pointer leads to
    // the actual one. The pointer does not own what it points to.
    ParentSAP_V98_Dwelling = this;
    TargetSAP_V98_Dwelling2->ParentSAP_V98_Dwelling = this;
    RattingsSAP_V98_Dwelling->ParentSAP_V98_Dwelling = this;
  }
  SetNewDwellingDefaults();
}

// The companions go first, while the parent they point back to is still whole. The unique pointers
// look after themselves; the product records and the element collection are plain pointers and
// have to be freed by hand.
TSAP_V98_Dwelling::~TSAP_V98_Dwelling() {
  TargetSAP_V98_Dwelling2.reset();
  RattingsSAP_V98_Dwelling.reset();
  delete FSAP_Data->MechVentMaker;
  delete FSAP_Data->CentralMEV_MVHR;
  delete FSAP_Data->DeCentralMEV;
  // Cleared so that nothing running later in the destruction can follow a pointer to a deleted
  // record.
  FSAP_Data->MechVentMaker = nullptr;
  FSAP_Data->CentralMEV_MVHR = nullptr;
  FSAP_Data->DeCentralMEV = nullptr;
  FreeElements();
}

// Brings a freshly made dwelling to its starting state. It expects one that holds no product
// records or elements yet, because the plain pointers below are overwritten without freeing what
// they pointed to. FSAP_Data and FSAP_V9x_Data must already exist.
void TSAP_V98_Dwelling::SetNewDwellingDefaults() {
  const TQelSettings &settings = QelSettings();
  BuildingProjectDate = Today();
  BuildingProjectRef.clear();
  SetProjectAssessorCompanyRelatedPartDisclosure(
      settings.Assessor.DefaultAssessorCompanyRelatedPartDisclosure);
  TBuilding::SetBuildingFaces(id_UndefinedOrientation);
  AltTechDescription.clear();
  AltTechEnergySaved = 0;
  AltTechEnergyUsed = 0;
  AltTechFuelTypeSaved = id_UnidentifiedV98FuelID;
  AltTechFuelTypeUsed = id_UnidentifiedV98FuelID;
  InitializeV98SapData(*FSAP_Data);
  InitializeV98V9xData(*FSAP_V9x_Data);
  // Owned through plain pointers from here on: Clone replaces them and the destructor deletes
  // them.
  FSAP_Data->MechVentMaker = new TBoilerMaker2005();
  FSAP_Data->CentralMEV_MVHR = new TCentralMEV_MVHR();
  FSAP_Data->DeCentralMEV = new TDeCentralMEV();
  TBuilding::SetElementCollection(new TElementCollection(true, TDuplicates::dupAccept));
  // These two must be there for the whole life of the dwelling, since Clone reads the source's
  // Boiler and BoilerMaker without a null check.
  Boiler = std::make_unique<TBoiler2005>();
  BoilerMaker = std::make_unique<TBoilerMaker2005>();
}

std::int32_t TSAP_V98_Dwelling::QueryInterface(const QUuid &aIID, void **Obj) {
  // A null Obj fails this test and is left to the base class. The cast to the interface type
  // matters: the caller gets an untyped pointer, and with several base classes the interface part
  // can lie at another address than the object.
  if (Obj && aIID == ISAP_V98_Dwelling::IID) {
    *Obj = static_cast<ISAP_V98_Dwelling *>(this);
    return 0;
  }
  return TinterfaceBaseNoRefCount::QueryInterface(aIID, Obj);
}

// The version is held as hundredths in a whole number, so it can be compared exactly, as Clone
// does with 990.
std::int32_t TSAP_V98_Dwelling::getSAPVersion() const {
  return SAP_981 ? 981 : 980;
}

// Divides by 100.0, not 100, to keep the decimals: 981 gives "9.81" and 980 gives "9.80".
QString TSAP_V98_Dwelling::getSAPVersionStr() const {
  return Format("%0.2f", getSAPVersion() / 100.0);
}

// Asks for a recalculation even when there is no collection. The collection itself stays and can
// be filled again.
void TSAP_V98_Dwelling::ClearElements() {
  NeedsRecalc = true;
  if (TElementCollection *elements = GetElementCollection())
    elements->Clear();
}

// Ends with the pointer set to null, so a second call returns at once and CloneElements would make
// a new collection instead of using a deleted one.
void TSAP_V98_Dwelling::FreeElements() {
  TElementCollection *elements = GetElementCollection();
  if (!elements)
    return;
  ClearElements();
  delete elements;
  TBuilding::SetElementCollection(nullptr);
}

// Looks for one opening with a known direction and stops at the first. A dwelling without elements
// or openings gives true, as nothing in it has a direction.
bool TSAP_V98_Dwelling::AllGlazingOrientationIsUnknown() const {
  const TElementCollection *elements = GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i) {
    const TGlassCollection *openings = elements->Objects(i)->GlassCollection;
    for (int j = 0; openings && j < openings->Count(); ++j) {
      const auto *opening = dynamic_cast<const TGlassElementV98 *>(openings->Objects(j));
      if (!opening)
        continue;
      // Just these five kinds count. An opening of another kind can have a face set without
      // changing the answer.
      switch (opening->WindowRooflightDoorElement) {
      case id_Window:
      case id_HalfGlazedDoor:
      case id_FullGlazedDoor:
      case id_RLightDblUnder70:
      case id_RLightDblOver70:
        // id_LeftRight counts as unknown along with the undefined value, so windows that are all
        // one or the other still give true.
        if (opening->FaceOfBuilding != id_UndefinedNewBuildingOrientation &&
            opening->FaceOfBuilding != id_LeftRight)
          return false;
        break;
      default:
        break;
      }
    }
  }
  return true;
}

// Averages the overshading of the windows and turns it into a scale that runs the other way.
// Windows are counted one by one, not weighted by area, and other kinds of opening are left out.
int TSAP_V98_Dwelling::getAverageGlassOvershadingXML() const {
  double total = 0;
  int windows = 0;
  const TElementCollection *elements = GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i) {
    const TGlassCollection *openings = elements->Objects(i)->GlassCollection;
    for (int j = 0; openings && j < openings->Count(); ++j) {
      const auto *opening = dynamic_cast<const TGlassElementV98 *>(openings->Objects(j));
      if (opening && opening->WindowRooflightDoorElement == id_Window) {
        total += opening->Overshading;
        ++windows;
      }
    }
  }
  // Higher overshading gives a lower result: two windows with 1 and 3 average 2, and 4 - 2 gives
  // 2. An average of 4 would give 0, which the clamp raises to 1. The division goes through Over
  // because windows stays 0 when there is no window to count.
  int result = 4 - RoundUp(Over(total, windows));
  ClampInt(result, 1, 4);
  return result;
}

// Several numbers share a group, 2, 3 and 4 being wet and 5 and 9 warm air, so the number cannot
// be recovered from the group.
HeatingSystemGroups TSAP_V98_Dwelling::HeatingSystemGroupFromXML(int XMLGroupToUse) {
  switch (XMLGroupToUse) {
  case 2:
  case 3:
  case 4:
    return id_Wet;
  case 5:
  case 9:
    return id_WarmAir;
  case 6:
    return id_zCommunityHeatingscheme;
  case 7:
    return id_Storage;
  case 8:
    return id_ElectricUnderfloorHeating;
  case 10:
    return id_Room;
  case 11:
    return id_zOtherHeatingSystemGroup;
  // Numbers without a case, such as 1 or 12, end here instead of being treated as an error.
  default:
    return id_UndefinedHeatingSystemGroup;
  }
}

// Gathers what the opening calculations need to know about their dwelling. The values are taken at
// the time of the call, so an owner made before a change of country, faces or version has to be
// made again.
TOpeningOwner TSAP_V98_Dwelling::OpeningOwner(bool ForRHI) const {
  TOpeningOwner owner;
  owner.BuildingFaces = GetBuildingFaces();
  owner.Country = Country;
  owner.SAPVersion = getSAPVersion();
  owner.IsV99 = BuildingType == id_SAP_V99_Dwelling;
  owner.ForRHI = ForRHI;
  return owner;
}

// ---- Copying ----

namespace {

// GetOpeningTypeLetter of the kinds and glazing types it has letters for, made once: every
// copied opening is filed under one of these short keys.
QString OpeningKey(int GlassElementType, int WindowRooflightDoorElement) {
  // The table covers kinds 0 to 6 and glazing types 0 to 22, which makes 7 x 23 = 161 keys. Values
  // beyond these still work, but are made anew for each call.
  constexpr int kinds = 7, types = 23;
  static const auto keys = [] {
    std::array<std::array<QString, types>, kinds> k;
    for (int kind = 0; kind < kinds; ++kind)
      for (int type = 0; type < types; ++type)
        k[kind][type] = GetOpeningTypeLetter(type, kind);
    return k;
  }();
  // Both indexes are checked at both ends before the lookup, as the values come from stored data
  // and std::array does no check of its own. Note the order: the table is indexed by kind first,
  // while GetOpeningTypeLetter takes the glazing type first.
  if (WindowRooflightDoorElement >= 0 && WindowRooflightDoorElement < kinds &&
      GlassElementType >= 0 && GlassElementType < types)
    return keys[WindowRooflightDoorElement][GlassElementType];
  return GetOpeningTypeLetter(GlassElementType, WindowRooflightDoorElement);
}

// GetElementTypeLetter(Copy.ElementType, Copy.GUID): the source's key when it is that text,
// as it is unless the element changed after it was filed, else made from the type's letter.
QString ElementKey(const QString &SourceKey, const TElement &Copy) {
  // A prefix is the key made with an empty GUID, stored once for types 0 to 63. This relies on a
  // full key being that prefix followed directly by the GUID; if GetElementTypeLetter changes its
  // layout, this function has to change with it.
  constexpr int letters = 64;
  static const auto prefixes = [] {
    std::array<QString, letters> p;
    for (int type = 0; type < letters; ++type)
      p[type] = GetElementTypeLetter(type, QString());
    return p;
  }();
  // A type outside the table is tested before it is used as an index and has its key made the long
  // way.
  const int type = int(Copy.ElementType);
  if (type < 0 || type >= letters)
    return GetElementTypeLetter(Copy.ElementType, Copy.GUID);
  const QString &prefix = prefixes[std::size_t(type)];
  const QString &guid = Copy.GUID;
  // code unit for code unit, as startsWith and == compare
  const auto same = [](const QChar *a, const QString &b) {
    // Reads b.size() characters from a without checking that they are there, so the lengths must
    // be compared before it is called. The size is multiplied because memcmp counts bytes, not
    // characters.
    return std::memcmp(a, b.constData(), std::size_t(b.size()) * sizeof(QChar)) == 0;
  };
  // The length test comes first and guards both comparisons. With a prefix of 2 and a GUID of 38
  // characters the source's key must be 40 long. When it matches, that string is returned and its
  // text is shared, not built again; when the copy got a new GUID, the comparison fails and a new
  // key is made.
  if (SourceKey.size() == prefix.size() + guid.size() && same(SourceKey.constData(), prefix) &&
      same(SourceKey.constData() + prefix.size(), guid))
    return SourceKey;
  return prefix + guid;
}

} // namespace

namespace {

// Adds new copies of the source's openings to those Copy already has. Both callers pass an element
// whose collection exists and is empty: one has just been constructed, the other has just been
// cleared.
void CopyV98Openings(TElement &Copy, const TElement &Source) {
  const TGlassCollection *openings = Source.GlassCollection;
  for (int j = 0; openings && j < openings->Count(); ++j) {
    // Openings of another class are passed over, so just the V98 ones reach the copy.
    const auto *o = dynamic_cast<const TGlassElementV98 *>(openings->Objects(j));
    if (!o)
      continue;
    auto *opening = new TGlassElementV98(
        o->NewGlassElementType, o->Uvalue, o->Area, o->UvalueFactor, o->FaceOfBuilding, o->Frame,
        o->AirGapCode, o->Description, o->AirGapDescription, o->CostPer, o->WindowSize, o->mmWide,
        o->zmmHeigh, o->Overshading, o->SourceOfGlassUvalue, o->WindowRooflightDoorElement,
        o->BFRC_GWindow, o->mmOverhangDepth, o->mmOverhangWidth,
        o->OverheatingBlindsCurtainsAndShutters, o->OverheatingFractionOfDaylightHoursClosed,
        o->SortFall_id, o->UseUserdefinedFrameFactor, o->UserdefinedFrameFactor, o->RooflightPitch);
    Copy.GlassCollection->AddObject(
        OpeningKey(o->NewGlassElementType, o->WindowRooflightDoorElement), opening);
  }
}

// Makes Into what CopyV98Element(Source) makes, in place: every field, the openings (made
// anew) and, for a source without a GUID, a new GUID.
void RecopyV98Element(TElement &Into, const TElement &Source) {
  // the size of the fields listed below, on this platform: a field added to TElement changes it
  static_assert(sizeof(TElement) == 384, "a field added to TElement is recopied here too");
  // as the constructor sets them, the rest as a new element has them
  Into.ElementType = Source.ElementType;
  // These fields are not taken from the source. CopyV98Element does not pass them on either, and a
  // reused element may still hold values from its earlier use, so they are emptied.
  Into.IES_DFAFileElementID.clear();
  Into.IESRoomID.clear();
  Into.IESAdjCondition.clear();
  Into.IESElementID.clear();
  Into.IESAzimuth = 0;
  Into.IESSlope = 0;
  // Keeps the collection object and drops its old openings. Into and Source must be different
  // elements, or the openings would be gone before they are copied.
  if (Into.GlassCollection)
    Into.GlassCollection->Clear();
  else
    Into.GlassCollection = new TGlassCollection(true, TDuplicates::dupAccept);
  AssignShared(Into.Description, Source.Description);
  Into.SAP_Name.clear();
  Into.CurtainWall = Source.CurtainWall;
  Into.PartyWallTypeID = Source.PartyWallTypeID;
  Into.RelativeStorey = Source.RelativeStorey;
  // blank as trimmed() sees it, without making the trimmed text
  const bool blank =
      std::all_of(Source.GUID.cbegin(), Source.GUID.cend(), [](QChar c) { return c.isSpace(); });
  // A GUID that is empty or made up of spaces counts as missing, since all_of is true for an empty
  // range. The GUID has to be final before the element is filed, because ElementKey builds the key
  // from it.
  if (blank)
    Into.GUID = NewGuidString();
  else
    AssignShared(Into.GUID, Source.GUID);
  AssignShared(Into.LinkedGUID, Source.LinkedGUID);
  Into.SetUvalue(Source.getUvalue());
  // Takes the area as the user entered it and writes it straight to the stored field, the same
  // value CopyV98Element passes to the constructor.
  Into.zArea = Source.getUserEnteredArea();
  Into.ThermalResOfUnheatedSpace = Source.getThermalResOfUnheatedSpace();
  Into.Perimeter = Source.getPerimeter();
  Into.SortFall_id = Source.SortFall_id;
  Into.CostPer = Source.CostPer;
  AssignShared(Into.UvalueFileName, Source.UvalueFileName);
  Into.UvalueTConstructionName.clear();
  Into.zDateStamp = Source.zDateStamp;
  Into.ElementAreasAreGross = Source.ElementAreasAreGross;
  Into.ElementHeatCapConstruction = Source.ElementHeatCapConstruction;
  Into.HeatCap = Source.HeatCap;
  Into.HeatCapBelow = 0;
  // Comes last, when the collection is sure to exist and to be empty.
  CopyV98Openings(Into, Source);
}

} // namespace

// Makes a new element that the caller owns, keeping the source's GUID and link, unlike the SAP
// 2001 copy, which passes empty ones. RecopyV98Element has to give the same result on a used
// element, so a change to one of them belongs in the other too.
TElement *CopyV98Element(const TElement &Source) {
  auto *copy =
      new TElement(Source.ElementType, Source.getUvalue(), Source.getUserEnteredArea(),
                   Source.getThermalResOfUnheatedSpace(), Source.getPerimeter(), Source.Description,
                   Source.CostPer, Source.UvalueFileName, Source.zDateStamp, 0, Source.SortFall_id,
                   Source.ElementAreasAreGross, Source.CurtainWall,
                   Source.ElementHeatCapConstruction, Source.HeatCap, Source.PartyWallTypeID,
                   Source.RelativeStorey, Source.GUID, Source.LinkedGUID);
  CopyV98Openings(*copy, Source);
  return copy;
}

// Moves the elements out of the collection into FSpareElements instead of deleting them, so that
// the next full clone can refill them rather than allocate new ones. Elements A, B, C are set
// aside as C, B, A, and as CloneElements takes from the back, A is reused first. The collection
// stays, empty.
void TSAP_V98_Dwelling::ClearElementsForReclone() {
  TElementCollection *elements = GetElementCollection();
  if (!elements)
    return;
  // from the back, so that the first element is the next reused
  while (elements->Count() > 0)
    FSpareElements.emplace_back(elements->Extract(elements->Count() - 1));
}

// Adds a copy of each source element to this dwelling's collection, in the source's order. It does
// not empty the collection, so whatever is still in it stays in front of the copies.
void TSAP_V98_Dwelling::CloneElements(const TSAP_V98_Dwelling &Source) {
  const TElementCollection *from = Source.GetElementCollection();
  TElementCollection *to = GetElementCollection();
  if (!to) {
    to = new TElementCollection(true, TDuplicates::dupAccept);
    TBuilding::SetElementCollection(to);
  }
  for (int i = 0; from && i < from->Count(); ++i) {
    const TElement &source = *from->Objects(i);
    TElement *copy;
    if (FSpareElements.empty()) {
      copy = CopyV98Element(source);
    } else {
      // The element is taken out of its unique pointer before pop_back, which would otherwise
      // delete it. From here until AddObject it is held by the plain pointer.
      copy = FSpareElements.back().release();
      FSpareElements.pop_back();
      RecopyV98Element(*copy, source);
    }
    // The key is made after the copy is complete, because a source without a GUID gives the copy a
    // new one and the old key would no longer match.
    to->AddObject(ElementKey(from->Strings(i), *copy), copy);
  }
  // Frees what was not needed. With five spares and three source elements, three are reused and
  // two are deleted here; with three spares and five elements, the last two are newly made.
  FSpareElements.clear();
}

// Takes over the source's inputs. A partial clone keeps this dwelling's own client details,
// dimensions and elements and takes just the rest. The companions, the parent pointer and
// V98SAPType are not touched, so the dwelling keeps its role. A null source or the dwelling itself
// changes nothing.
void TSAP_V98_Dwelling::Clone(const TSAP_V98_Dwelling *DwellingToCloneFrom, bool FullClone) {
  if (!DwellingToCloneFrom || DwellingToCloneFrom == this)
    return;
  const TSAP_V98_Dwelling &s = *DwellingToCloneFrom;
  TSAP_Data &d = *FSAP_Data;
  const TSAP_Data &sd = *s.FSAP_Data;
  TSAP_V9x_Data &v = *FSAP_V9x_Data;
  const TSAP_V9x_Data &sv = *s.FSAP_V9x_Data;

  if (FullClone) {
    LocationInCountry = s.LocationInCountry;
    BuildingClient = s.BuildingClient;
    BuildingProjectStrs = s.BuildingProjectStrs;
    BuildingProjectDate = s.BuildingProjectDate;
    BuildingProjectRef = s.BuildingProjectRef;
    ClientTel = s.ClientTel;
    ClientFax = s.ClientFax;
    ClientEmail = s.ClientEmail;
    SetHouseType(s.HouseType());
    PlotNumber = s.PlotNumber;
    ElementAreasAreGross = s.ElementAreasAreGross;
    CondensingBoilerExempt = s.CondensingBoilerExempt;
    SoftLowE = s.SoftLowE;
    // The three storey arrays are assigned whole, so index 0, which the defaults leave alone, is
    // copied too.
    d.zFloorAreaV98 = sd.zFloorAreaV98;
    d.zRoomHeightV98 = sd.zRoomHeightV98;
    d.zVolumeV98 = sd.zVolumeV98;
    d.SetTotalFloorArea(sd.TotalFloorArea());
    d.DwellingVolume = sd.DwellingVolume;
    d.LivingArea = sd.LivingArea;
    // Elements are added, not replaced. A dwelling that already has some needs
    // ClearElementsForReclone or ClearElements before a full clone.
    CloneElements(s);
    CopyRows<SapDataFullClone>(d, sd);
  }

  // Outside the condition, so both kinds of clone bring these fields over.
  CopyRows<SapDataAlways>(d, sd);
  CopyRows<V9xDataAlways>(v, sv);
  IsNewBuilding = s.IsNewBuilding;
  Country = s.Country;
  TBuilding::SetBuildingFaces(s.GetBuildingFaces());
  // Set before getSAPVersion is asked below, so that the version tested there already reflects the
  // source's flag.
  SAP_981 = s.SAP_981;
  XMLSAPDataTypeInt = s.XMLSAPDataTypeInt;
  AltTechDescription = s.AltTechDescription;
  AltTechEnergySaved = s.AltTechEnergySaved;
  AltTechEnergyUsed = s.AltTechEnergyUsed;
  AltTechFuelTypeSaved = s.AltTechFuelTypeSaved;
  AltTechFuelTypeUsed = s.AltTechFuelTypeUsed;

  // Product records are rebuilt from the source's lines, never shared.
  Boiler = RebuiltProductRecord<TBoiler2005>(s.Boiler->TableStr, s.Boiler->OriginalStr);
  BoilerMaker = RebuiltProductRecord<TBoilerMaker2005>(QString(), s.BoilerMaker->OriginalStr);
  // A missing maker is passed on as an empty line, so the rebuild does not have to deal with a
  // null record.
  std::unique_ptr<TBoilerMaker2005> maker = RebuiltProductRecord<TBoilerMaker2005>(
      QString(), sd.MechVentMaker ? sd.MechVentMaker->OriginalStr : QString());
  // The new record is complete before the old one is deleted. Should building it throw, the
  // dwelling still holds its old record and not a pointer to a deleted one. release then hands
  // ownership to the plain pointer.
  delete d.MechVentMaker;
  d.MechVentMaker = maker.release();
  // A SAP 2005 dwelling keeps its own central unit; a SAP 2009/2012 one takes the source's.
  if (getSAPVersion() >= 990) {
    // Versions 980 and 981 both lie below 990, so a dwelling with this class's own version does
    // not get here and keeps its unit.
    const TCentralMEV_MVHR *from = sd.CentralMEV_MVHR;
    // The copy has to be of the same class as the source's unit. The 2009 class is tested first
    // because such a unit is also reached through the base pointer, and copying it as the base
    // class would lose what the 2009 class adds. No unit, or one with an empty line, gives a
    // default unit.
    std::unique_ptr<TCentralMEV_MVHR> central;
    if (!from || from->OriginalStr.isEmpty())
      central = std::make_unique<TCentralMEV_MVHR>();
    else if (dynamic_cast<const TCentralMEV_MVHR_2009 *>(from))
      central = std::make_unique<TCentralMEV_MVHR_2009>(from->TableStr, from->OriginalStr);
    else
      central = std::make_unique<TCentralMEV_MVHR>(from->TableStr, from->OriginalStr);
    delete d.CentralMEV_MVHR;
    d.CentralMEV_MVHR = central.release();
  }
  std::unique_ptr<TDeCentralMEV> decentral = RebuiltProductRecord<TDeCentralMEV>(
      QString(), sd.DeCentralMEV ? sd.DeCentralMEV->OriginalStr : QString());
  // Replaced in the same order as the maker above: build, delete, then hand over.
  delete d.DeCentralMEV;
  d.DeCentralMEV = decentral.release();
}
