/*
 * Gives the program one set of value types to share: enumerations and bit flags, an array with
 * checked bounds that can start at any number, and the rows of the heating, heating-control, fuel
 * and certificate data. Code that reads a stored ordinal can test it as an int with
 * IsValidSapOrdinal, which relies on the SapEnumCount of that enumeration, and then cast it. In
 * the heating rows MissingFields tells a true 0 from an empty cell. The enumerations are unscoped,
 * so their value names share one namespace and must be unique across all of them.
 */
#pragma once
// Shared SAP vocabulary of every SAP version. The enumerations are stored as one-byte
// ordinals in project files and tables, so the order of their values must never change.

#include "uAssessorRecord.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

// Number of values of each enumeration; lets readers of stored ordinals reject unknown ones.
template <typename E> inline constexpr int SapEnumCount = 0;

// True when n is an ordinal of one of the values of E.
template <typename E> constexpr bool IsValidSapOrdinal(int n) {
  // Test the stored number as an int, before any cast: a cast to a one-byte enumeration keeps only
  // the low eight bits, so 300 would become 44 and pass for id_Biogas. An enumeration without its
  // own SapEnumCount has the count 0, so every n is refused.
  return n >= 0 && n < SapEnumCount<E>;
}

enum PlumbingTypes : std::uint8_t {
  id_Undefined_PlumbingType,
  id_WCSingle_PlumbingType,
  id_WCDual_PlumbingType,
  id_Tap_PlumbingType,
  id_KitchenTap_PlumbingType,
  id_BathShower_PlumbingType,
  id_ShowerBath_PlumbingType,
  id_Bath_PlumbingType,
  id_Shower_PlumbingType,
  id_WashingMC_PlumbingType,
  id_Dishwasher_PlumbingType,
  id_WasteDisposal_PlumbingType,
  id_WaterSoftener_PlumbingType,
};

// There is no undefined value: a zeroed field means EpcLive, so code that wants another service
// has to set it explicitly.
enum TEPC_API_Selection : std::uint8_t {
  EpcLive,
  EpcDevelopment,
  EpcTraining,
};

// Zero is a real calculation type, ActualDER_V98SAPTypes, and not an unset mark, so a zeroed value
// cannot be told from a chosen one.
enum V98SAPTypes : std::uint8_t {
  ActualDER_V98SAPTypes,
  TargetTER_V98_SAPTypes,
  Ratings_V98SAPTypes,
  zFabricEnergyEfficiency_V98SAPTypes,
  SecondMainHeating_V98SAPTypes,
  StandardCase_V98SAPTypes,
  zTER_FEE_V98_SAPTypes,
  HeatDemand_V98_SAPTypes,
  EPCCostEmmAndPrimEnergy_V98_SAPType,
  ImprovedDwelling_V98SAPType,
  ImprovedEPCCostEmmAndPrimEnergy_V98SAPType,
};

enum SortFall_SEDBUKClassifications : std::uint8_t {
  Undefined_SortFall_SEDBUK,
  SortFall_SEDBUK_A,
  SortFall_SEDBUK_B,
};

enum FlueTypesV98 : std::uint8_t {
  id_UnknownFlueType,
  id_OpenFlueType,
  id_RoomSealedFlueType,
};

enum DraughtTypesV98 : std::uint8_t {
  id_UnknownDraughtType,
  id_NaturalDraughtType,
  id_FannedDraughtType,
};

// Zero names a real source, id_Table6e_SourceOfGlassUvalue, so a field nobody has set reads as if
// the table had been chosen.
enum SourcesOfGlassUvalue : std::uint8_t {
  id_Table6e_SourceOfGlassUvalue,
  id_ManufactureDeclaired_SourceOfGlassUvalue,
  id_BFRC_SourceOfGlassUvalue,
};

enum GlassSolarAccessFactorTypes : std::uint8_t {
  id_SolarAccessFactorTypes,
  id_LightAccessFactorTypes,
  id_SolarAccessFactorForSummerType,
};

enum TransmittanceTypes : std::uint8_t {
  id_SolarTransmittanceType,
  id_LightTransmittanceType,
};

enum AllDetailsAreRobustType : std::uint8_t {
  id_AllDetailsAreRobustUndefined,
  id_AllDetailsAreRobust,
  id_AllDetailsAreNOTRobust,
};

// Mirrored directions share one value (SE with SW, E with W, NE with NW), so five values cover
// eight compass directions and the side cannot be recovered from what is stored.
enum SolarTankDirections : std::uint8_t {
  id_UndefinedSolarTankDirection,
  id_SouthSolarTankDirection,
  id_SESWSolarTankDirection,
  idEastWestSolarTankDirection,
  id_NENWSolarTankDirection,
  id_NorthSolarTankDirection,
};

// The ordinal is a position and not an angle: 30 degrees is stored as 2 and 90 degrees as 5, so a
// pitch has to be translated before it enters a formula.
enum SolarPannelPitchs : std::uint8_t {
  id_UndefinedSolarPannelPitch,
  id_HorizontalSolarPannelPitch,
  id_30SolarPannelPitch,
  id_45SolarPannelPitch,
  id_60SolarPannelPitch,
  id_90SolarPannelPitch,
};

enum SolarCollectorTypes : std::uint8_t {
  id_UndefinedSolarCollectorType,
  id_EvacTubeSolarCollectorType,
  id_FlatPannelSolarCollectorType,
  id_UnglazedCollectorType,
};

// Not interchangeable with Seasons further down, although both have three values: 2 is the cooling
// season here and id_AnySeason there.
enum FluxSeasons : std::uint8_t {
  id_HeatingFluxSeason,
  id_SummerFluxSeason,
  id_CoolingFluxSeason,
};

enum WetHeatingEmitters : std::uint8_t {
  id_WetEmmitterUndefined,
  id_WetEmmitterRadsz,
  id_WetUnderConcrete,
  id_WetUnderChipBoardz,
  id_WetUnderScreed,
  id_FanCoilUnitsHeatEmmiters,
};

enum AcreditationSchemeIDs : std::uint8_t {
  id_UnknownAcreditationScheme,
  id_Veltrane,
  id_EPCSolutions,
  id_Stroma,
  id_BRE_Quest,
  id_NES,
  id_ScotlandDirect,
};

// The values are not grouped by kind: id_NonDwelling is 1 and id_MultipleDwellingBuilding is 3,
// with single-dwelling values on both sides of them (0, 2, 4 and 5). Compare with named values,
// not with a range.
enum BuildingTypes : std::uint8_t {
  id_Dwelling,
  id_NonDwelling,
  id_SAP_V98_Dwellingz,
  id_MultipleDwellingBuilding,
  id_SAP_V99_Dwelling,
  id_SAP_10_Dwelling,
};

enum BuildingVentilations : std::uint8_t {
  id_UndefinedBuildingVentilation,
  id_Natural,
  id_MechNoRecover,
  id_MechWithRecover,
};

// A separate numbering from BuildingVentilations, so an ordinal must not be carried from one to
// the other: 3 is mechanical ventilation with recovery there, but balanced ventilation without
// recovery here.
enum BuildingVentilationsV98 : std::uint8_t {
  id_V98UndefinedBuildingVentilation,
  id_V98NaturalWithIntermittentExtractFans,
  id_V98NaturalWithPassiveStack,
  id_V98BalancedMechNoRecover,
  id_V98BalancedMechWithRecover,
  id_PositiveInputFromOutside,
  id_PositiveInputFromLoft,
  id_zV98WholeHouseExtracrVentilation,
  id_V98DecentralizedWholeHouseExtracrVentilation,
};

enum ConstructionTypes : std::uint8_t {
  id_UndefinedConstructionType,
  id_Masonry,
  id_TimberFrame,
};

enum FloorTypes : std::uint8_t {
  id_UndefinedFloorType,
  id_NonTimber,
  id_UnsealedTimber,
  id_SealedTimber,
};

enum Jackets : std::uint8_t {
  id_UndefinedJacket,
  id_Foam,
  id_Jacket,
};

enum HotWaterHeatings : std::uint8_t {
  id_UndefinedHotWaterHeating,
  id_SingleElecImmersion,
  id_DualElecImmersion,
  id_BoilerFeedz,
  id_HotWaterOnlyBoiler,
};

enum InstHotWaterFuels : std::uint8_t {
  id_UndefinedInstHotWaterFuel,
  id_MainsGasInstHotWaterFuel,
  id_LPGInstHotWaterFuel,
  id_PropaneInstHotWaterFuel,
  id_StdTarrifElecInstHotWaterFuel,
};

enum SourceOfBoilerEffs : std::uint8_t {
  id_UndefinedSourceOfBoilerEffs,
  id_SourceOfBoilerEffsDefault,
  id_SourceOfBoilerEffsSEDBUK,
  id_FromDatabaseSourceOfBoilerEffs,
  id_NotNeededSourceOfBoilerEffs,
};

// The undefined value is the last one, 6, and zero is id_England. A zeroed field therefore reads
// as England, and code that means "not known" must store id_UndefinedCountry itself.
enum Countries : std::uint8_t {
  id_England,
  id_Scotland,
  id_NortherIreland,
  id_SoutherIreland,
  id_Jersey,
  id_Wales,
  id_UndefinedCountry,
};

// The order does not follow the size: id_16mm is 4 and comes after id_OtherGlassSpace, so a
// greater-than test on the ordinal does not compare gap widths.
enum GlassSpaces : std::uint8_t {
  id_UndefinedGlasSpace,
  id_6mm,
  id_12mm,
  id_OtherGlassSpace,
  id_16mm,
};

// Values 1 to 8 run clockwise in steps of 45 degrees, so a bearing is (value - 1) * 45: id_SE is 4
// and gives 135. id_EW (9) and id_Horizontal (10) have no single bearing and must be handled
// before such arithmetic.
enum Orientations : std::uint8_t {
  id_UndefinedOrientation,
  id_N,
  id_NE,
  id_E,
  id_SE,
  id_S,
  id_SW,
  id_W,
  id_NW,
  id_EW,
  id_Horizontal,
};

enum NewSAPWindowFrames : std::uint8_t {
  id_UndefinedWindowFrame,
  id_Wood,
  id_PVCU,
  id_MetalNoBreak,
  id_Metal4mmBreak,
  id_Metal8mmBreak,
  id_Metal12mmBreak,
  id_Metal20mmBreak,
  id_Metal32mmBreak,
};

enum PressTests : std::uint8_t {
  id_UndefinedPressTest,
  id_NoPressTest,
  id_PressTest,
};

// Tells where the figure comes from, whereas PressTests only tells whether there was a test. The
// ordinals agree for undefined (0) and for a test (2), but 1 means no test there and a calculated
// figure here.
enum PressTestsV98 : std::uint8_t {
  id_UndefinedSourceOfQ50,
  id_CalculatedSourceOfQ50,
  id_PressTestSourceOfQ50,
  id_AssumedSourceOfQ50,
};

enum DraughtLobbys : std::uint8_t {
  id_UndefinedDraughtLobby,
  id_NoDraughtLobby,
  id_DraughtLobby,
};

// IsWithoutHotWaterCylinder takes values 2, 3 and 5 as sources that normally have no cylinder. For
// the other values, the undefined one included, it decides by the cylinder and heat store volumes,
// so a new source without a cylinder has to be added to that test.
enum HotWaterSources : std::uint8_t {
  id_UndefinedHotWaterSource,
  id_HotWaterTank,
  id_HotWaterInstantAtPointOfUse,
  id_HotWaterCombiBoiler,
  id_HotWaterCommunityHeating,
  id_HotWaterMultiPoint,
  id_HotWaterBoilerWithThermalStore,
  id_HotWaterCPSU,
  id_HotWaterFromMicroCHPOrDBHeatPump,
  id_HotWaterCommunityDHWOnly,
};

// Matters to IsWithoutHotWaterCylinder only when the source is id_HotWaterCombiBoiler: the two
// storage kinds then count as having a cylinder, while the instant and undefined kinds do not.
enum CombiBoilerTypes : std::uint8_t {
  id_UndefinedCombiBoilerType,
  id_CombiBoilerTypeInstantCombi,
  id_CombiBoilerTypeStorageCombiPrim,
  id_CombiBoilerTypeStorageCombiSecond,
};

enum SEDBUKKeepHots : std::uint8_t {
  id_KeepHotUndefined,
  id_KeepHotNone,
  id_KeepHotTimed,
  id_KeepHotUnTimed,
};

enum SEDBUKKeepHotFuels : std::uint8_t {
  id_KeepFuleUndefined,
  id_KeepHotMainFuel,
  id_KeepHotElec,
};

enum HeatingSystemGroups : std::uint8_t {
  id_UndefinedHeatingSystemGroup,
  id_Wet,
  id_Storage,
  id_WarmAir,
  id_Room,
  id_zOtherHeatingSystemGroup,
  id_zCommunityHeatingscheme,
  id_ElectricUnderfloorHeating,
};

enum ThermalStoreTypes : std::uint8_t {
  id_UndefinedThermalStoreType,
  id_HotWaterOnlyThermalStoreType,
  id_IntegratedThermalStoreType,
};

enum ThermalStoreCouplings : std::uint8_t {
  id_UndefinedThermalStoreCouplings,
  id_CloseCoupledThermalStore,
  id_LooseCoupledThermalStore,
};

// Double glazing is 2 to 7 and triple 8 to 13, but their En15 and En05 variants follow at 14 to 17
// and 18 to 21. A range test for triple glazing therefore needs both 8 to 13 and 18 to 21.
// GetOpeningTypeLetter uses the value as an index into its letter table, so a new value needs a
// letter there as well.
enum GlassElementTypesNew : std::uint8_t {
  id_NewzUndefinedGlassElementType,
  id_zSng,
  id_DblAir,
  id_DblAirLowEHard,
  id_DblAirLowESoft,
  id_DblArgon,
  id_DblArgonLowEHard,
  id_DblArgonLowESoft,
  id_TrpAir,
  id_TrpAirLowEHard,
  id_TrpAirLowESoft,
  id_TrpArgon,
  id_TrpArgonLowEHard,
  id_TrpArgonLowESoftz,
  id_DblAirLowEHardEn15,
  id_DblAirLowESoftEn05,
  id_DblArgonLowEHardEn15,
  id_DblArgonLowESoftEn05,
  id_TrpAirLowEHardEn15,
  id_TrpAirLowESoftEn05,
  id_TrpArgonLowEHardEn15,
  id_TrpArgonLowESoftEn05z,
  id_SecondaryGlazing,
};

enum FuelGroups : std::uint8_t {
  id_UndefinedFuelGroup,
  id_Gas,
  id_Oil,
  id_Solid,
  id_Electric,
  id_CHP,
  id_AirHP,
  id_WaterGroundHP,
  id_HP,
};

// Runs parallel to FuelGroups for gas, oil, solid and electric (1 to 4) but parts from it at 5,
// which is community here and id_CHP there, so convert by name and not by number.
enum Table12V98Types : std::uint8_t {
  id_Table12V98TypeUndefined,
  id_Table12V98Type_Gas,
  id_Table12V98Type_Oil,
  id_Table12V98Type_SolidFuel,
  id_Table12V98Type_Electricity,
  id_Table12V98Type_Community,
};

enum TCERFuelFactorTypes : std::uint8_t {
  id_UndefinedTCERFuelFactorType,
  id_MainsGas_TCERFuelFactorType,
  id_LPG_TCERFuelFactorType,
  id_Oil_TCERFuelFactorType,
  id_GridElectric_TCERFuelFactorType,
  id_SolidMineral_TCERFuelFactorType,
  id_Renewable_TCERFuelFactorType,
  id_SolidMulti_fuel_TCERFuelFactorType,
};

// The digit after Pack is the ordinal of the value. Numbers 0 to 4 match TCERFuelFactorTypes, but
// 5 is biomass here and solid mineral fuel there, and 6 is solid fuel here and renewable there. A
// fuel therefore carries one field of each type.
enum ScotishTCERFuelFactorTypes : std::uint8_t {
  id_Scotish_Pack0_UndefinedTCERFuelFactorType,
  id_Scotish_Pack1_MainsGas_TCERFuelFactorType,
  id_Scotish_Pack2_LPG_TCERFuelFactorType,
  id_Scotish_Pack3_Oil_TCERFuelFactorType,
  id_Scotish_Pack4_GridElectric_TCERFuelFactorType,
  id_Scotish_Pack5_Biomass_TCERFuelFactorType,
  id_Scotish_Pack6_Solidfuel_TCERFuelFactorType,
};

// Related fuels are not always next to each other. The boiler heat fuels are 29 to 35, then 40, 46
// to 48 and 52, and the 18-hour tariff pair is 49 and 50, far from the 7-hour pair at 22 and 23.
// Test for a family by listing its values, since a range would miss some or take in strangers.
enum V98FuelIDs : std::uint8_t {
  id_UnidentifiedV98FuelID,
  id_GasMains_V98FuelID,
  id_LNG_V98FuelID,
  id_BulkLPGPropaneOrButane_V98FuelID,
  id_BottledGasPropane_V98FuelID,
  id_LPGSubjectToSpecialCondition_V98FuelID,
  id_HeatingOil_V98FuelID,
  id_BiodieselFromBiomass_V98FuelID,
  id_BiodieselCookingOil_V98FuelID,
  id_RapeseedOil_V98FuelID,
  id_AppliancesCanUseMineralOilOrLiquidBiofuel_V98FuelID,
  id_B30K_V98FuelID,
  id_BioethanolFromBiomass_V98FuelID,
  id_HouseCoal_V98FuelID,
  id_Anthracite_V98FuelID,
  id_ManufacturedSmokelessFuel_V98FuelID,
  id_WoodChipAnthraciteBriquette_V98FuelID,
  id_WoodPelletsInBags_V98FuelID,
  id_BulkWoodPellets_V98FuelID,
  id_WoodChips_V98FuelID,
  id_DualFuelApplianceAnthraciteAndWood_V98FuelID,
  id_StandardTarriff_V98FuelID,
  id_7HourTarriffOnPeak_V98FuelID,
  id_7HourTarriffOffPeak_V98FuelID,
  id_10HourTarriffOnPeak_V98FuelID,
  id_10HourTarriffOffPeak_V98FuelID,
  id_24HourHeatingTarriff_V98FuelID,
  id_ElectricitySoldToGrid_V98FuelID,
  id_ElectricityDisplacedFromGrid_V98FuelID,
  id_HeatFromBoilersGas_V98FuelID,
  id_HeatFromBoilersLPG_V98FuelID,
  id_HeatFromBoilersOil_V98FuelID,
  id_HeatFromBoilersB30D_V98FuelID,
  id_HeatFromBoilersSolidFuel_V98FuelID,
  id_HeatFromBoilersWasteCombustion_V98FuelID,
  id_HeatFromBoilersBiomass_V98FuelID,
  id_WasteHeatFromPowerStations_V98FuelID,
  id_HeatFromCHP_V98FuelID,
  id_ElectricityFromCHP_V98FuelID,
  id_HeatFromHeatPump_V98FuelID,
  id_HeatFromBoilersBiogas_V98FuelID,
  id_GeothermalHeatSource_V98FuelID,
  id_ElecForPumpingInDistributedNetwork,
  id_DumyForCommunityHeatingLookup,
  id_Biogas,
  id_BiodieselFromUsedCookingOilOnly_V98FuelID,
  id_HeatFromBoilersThatCanUseMineral_V98FuelID,
  id_HeatFromBoilersBiomassBiodiesel_V98FuelID,
  id_HeatFromBoilersVegOilBiodieselOnly_V98FuelID,
  id_18HourTarriffOnPeak_V98FuelID,
  id_18HourTarriffOffPeak_V98FuelID,
  id_ElectricityAnyTarriff_V98FuelID,
  id_HeatFromBoilersSpecialFuel_V98FuelID,
};

// Each count is the last ordinal plus one, as the values run from 0 without gaps:
// id_WaterSoftener_PlumbingType is 12, so the count is 13. The compiler does not compare the two,
// so a value appended to an enumeration needs its count raised here, or IsValidSapOrdinal refuses
// it. A specialisation must also stand before the first use of that count.
template <> inline constexpr int SapEnumCount<PlumbingTypes> = 13;
template <> inline constexpr int SapEnumCount<TEPC_API_Selection> = 3;
template <> inline constexpr int SapEnumCount<V98SAPTypes> = 11;
template <> inline constexpr int SapEnumCount<SortFall_SEDBUKClassifications> = 3;
template <> inline constexpr int SapEnumCount<FlueTypesV98> = 3;
template <> inline constexpr int SapEnumCount<DraughtTypesV98> = 3;
template <> inline constexpr int SapEnumCount<SourcesOfGlassUvalue> = 3;
template <> inline constexpr int SapEnumCount<GlassSolarAccessFactorTypes> = 3;
template <> inline constexpr int SapEnumCount<TransmittanceTypes> = 2;
template <> inline constexpr int SapEnumCount<AllDetailsAreRobustType> = 3;
template <> inline constexpr int SapEnumCount<SolarTankDirections> = 6;
template <> inline constexpr int SapEnumCount<SolarPannelPitchs> = 6;
template <> inline constexpr int SapEnumCount<SolarCollectorTypes> = 4;
template <> inline constexpr int SapEnumCount<FluxSeasons> = 3;
template <> inline constexpr int SapEnumCount<WetHeatingEmitters> = 6;
template <> inline constexpr int SapEnumCount<AcreditationSchemeIDs> = 7;
template <> inline constexpr int SapEnumCount<BuildingTypes> = 6;
template <> inline constexpr int SapEnumCount<BuildingVentilations> = 4;
template <> inline constexpr int SapEnumCount<BuildingVentilationsV98> = 9;
template <> inline constexpr int SapEnumCount<ConstructionTypes> = 3;
template <> inline constexpr int SapEnumCount<FloorTypes> = 4;
template <> inline constexpr int SapEnumCount<Jackets> = 3;
template <> inline constexpr int SapEnumCount<HotWaterHeatings> = 5;
template <> inline constexpr int SapEnumCount<InstHotWaterFuels> = 5;
template <> inline constexpr int SapEnumCount<SourceOfBoilerEffs> = 5;
template <> inline constexpr int SapEnumCount<Countries> = 7;
template <> inline constexpr int SapEnumCount<GlassSpaces> = 5;
template <> inline constexpr int SapEnumCount<Orientations> = 11;
template <> inline constexpr int SapEnumCount<NewSAPWindowFrames> = 9;
template <> inline constexpr int SapEnumCount<PressTests> = 3;
template <> inline constexpr int SapEnumCount<PressTestsV98> = 4;
template <> inline constexpr int SapEnumCount<DraughtLobbys> = 3;
template <> inline constexpr int SapEnumCount<HotWaterSources> = 10;
template <> inline constexpr int SapEnumCount<CombiBoilerTypes> = 4;
template <> inline constexpr int SapEnumCount<SEDBUKKeepHots> = 4;
template <> inline constexpr int SapEnumCount<SEDBUKKeepHotFuels> = 3;
template <> inline constexpr int SapEnumCount<HeatingSystemGroups> = 8;
template <> inline constexpr int SapEnumCount<ThermalStoreTypes> = 3;
template <> inline constexpr int SapEnumCount<ThermalStoreCouplings> = 3;
template <> inline constexpr int SapEnumCount<GlassElementTypesNew> = 23;
template <> inline constexpr int SapEnumCount<FuelGroups> = 9;
template <> inline constexpr int SapEnumCount<Table12V98Types> = 6;
template <> inline constexpr int SapEnumCount<TCERFuelFactorTypes> = 8;
template <> inline constexpr int SapEnumCount<ScotishTCERFuelFactorTypes> = 7;
template <> inline constexpr int SapEnumCount<V98FuelIDs> = 53;

// The three geometric enumerations of the common routines' vocabulary; kept here so that every
// user of the SAP vocabulary has them from one header.
enum Seasons : std::uint8_t {
  id_Winter,
  id_Summer,
  id_AnySeason,
};

// Faces of a building relative to its front.
enum NewBuildingOrientations : std::uint8_t {
  // Values 1 to 8 go round the building in eighths, so opposite faces are four apart: Front is 1
  // and Back 5, Right is 3 and Left 7. LeftRight (9) and Top (10) lie outside the circle, at the
  // same ordinals as id_EW and id_Horizontal in Orientations.
  id_UndefinedNewBuildingOrientation,
  id_Front,
  id_FrontRight,
  id_Right,
  id_BackRight,
  id_Back,
  id_BackLeft,
  id_Left,
  id_FrontLeft,
  id_LeftRight,
  id_Top,
};

// GetOpeningTypeLetter uses this value as an index into its table of seven kinds, so a value added
// here needs an entry and a larger size there.
enum WindowRooflightDoorElements : std::uint8_t {
  id_UndefinedWindowRooflightDoorElement,
  id_Window,
  id_SolidDoor,
  id_HalfGlazedDoor,
  id_FullGlazedDoor,
  id_RLightDblUnder70,
  id_RLightDblOver70,
};

template <> inline constexpr int SapEnumCount<Seasons> = 3;
template <> inline constexpr int SapEnumCount<NewBuildingOrientations> = 11;
template <> inline constexpr int SapEnumCount<WindowRooflightDoorElements> = 7;

// Fixed array numbered Lo..Hi, as the worksheets number their boxes and storeys.
template <class T, int Lo, int Hi> struct TRangeArray {
  // Stops a reversed range at compile time; its negative length would otherwise turn into a huge
  // unsigned array size.
  static_assert(Hi >= Lo);
  // Starts zeroed. The member is public but counts from 0, so going round operator[] shifts the
  // numbering: month 6 of a Double12Array is Items[5].
  std::array<T, Hi - Lo + 1> Items{};

  // Loop from Low() to High() inclusive; a loop from 0 to the size would throw on its first step
  // for an array that starts at 1.
  static constexpr int Low() { return Lo; }
  static constexpr int High() { return Hi; }
  T &operator[](int n) { return Items.at(Index(n)); }
  const T &operator[](int n) const { return Items.at(Index(n)); }

private:
  static std::size_t Index(int n) {
    // Checked while n is still signed and before the subtraction. Otherwise month 0 of a
    // Double12Array would become -1 and wrap to a huge index. With Lo 1 and Hi 12, n = 12 gives
    // slot 11 and n = 13 throws.
    if (n < Lo || n > Hi)
      throw std::out_of_range("Range check error");
    return static_cast<std::size_t>(n - Lo);
  }
};

// One value per month, indexed 1 (January) to 12 (December).
using Double12Array = TRangeArray<double, 1, 12>;
// A row of thirteen reals, indexed 1 to 13.
using Reeal13Array = TRangeArray<double, 1, 13>;

// Fields of an installed heating-system row that the row leaves empty because no source gives
// them; the value then reads 0, and a calculation that needs it must refuse, not use the 0.
enum THeatingSystemField : std::uint32_t {
  // Each field has a bit of its own, so several can be joined with | in one MissingFields. Not
  // every member of HeatingSystemRecord has a bit: for SpaceEfficiencySummer,
  // TemperatureAdjustment and CentralHeatingPumpElec, among others, an empty cell cannot be told
  // from a 0.
  hsfSpaceEfficiency = 1u << 0,
  hsfLPGSpaceEfficiency = 1u << 1,
  hsfHETASSpaceEfficiency = 1u << 2,
  hsfTable4HeatingType = 1u << 3,
  hsfResponsiveness = 1u << 4,
  hsfFanAssisted = 1u << 5,
  hsfTable11Column1Group = 1u << 6,
  hsfTable11Column2Group = 1u << 7,
  hsfNumberOfPumps = 1u << 8,
  hsfNumberOfBoilers = 1u << 9,
  hsfNHERsystem = 1u << 10,
  hsfHeatPumpWaterHeatingEff = 1u << 11,
  hsfSuppliesHotWater = 1u << 12,
  hsfV98Table11MainHeatingGroup = 1u << 13,
  hsfXMLSystemCode = 1u << 14,
  hsfEfficiency2009Winter = 1u << 15,
  hsfEfficiency2009Summer = 1u << 16,
};

// The same for a row of a heating-control table.
enum THeatingControlsField : std::uint32_t {
  // The bits reuse the numbers of THeatingSystemField (hcfControlCode and hsfSpaceEfficiency are
  // both 1), so a mask has a meaning only together with the kind of row it belongs to. Their order
  // differs from the order of the members in HeatingControlsRecord.
  hcfControlCode = 1u << 0,
  hcfEfficiency = 1u << 1,
  hcfTempAdj = 1u << 2,
  hcfHasThermostat = 1u << 3,
  hcfChecklistControlsSmallPass = 1u << 4,
  hcfChecklistControlsMediumPass = 1u << 5,
  hcfChecklistControlsLargePass = 1u << 6,
  hcfChecklistControlsHeatPumpPass = 1u << 7,
  hcfHasDelayedStartThermostat = 1u << 8,
  hcfXMLSystemCode = 1u << 9,
};

// One row of a heating-system table of the older SAP versions.
struct HeatingSystemRecord {
  std::int32_t GroupCode = 0;
  std::int32_t SubGroupCode = 0;
  std::int32_t SystemCode = 0;
  QString zSystemName;
  std::int32_t Table4HeatingType = 0;
  FuelGroups FuelGroup = id_UndefinedFuelGroup;
  // Held as a percentage, so 84 means 0.84 and has to be divided by 100 before it divides an
  // energy demand. A 0 may be an empty cell, so ask isMissing(hsfSpaceEfficiency) before dividing.
  double SpaceEfficiency = 0;       // [%]
  double SpaceEfficiencySummer = 0; // [%]
  double LPGSpaceEfficiency = 0;    // [%]
  double HETASSpaceEfficiency = 0;  // [%]
  double Responsiveness = 0;
  bool FanAssisted = false;
  std::int32_t Table11Column1Group = 0;
  std::int32_t Table11Column2Group = 0;
  std::int32_t NumberOfPumps = 0;
  std::int32_t NumberOfBoilers = 0;
  std::int32_t NHERsystem = 0;
  // Its bit in MissingFields is hsfHeatPumpWaterHeatingEff, without the ending of the member name.
  double HeatPumpWaterHeatingEff_WasCost = 0;
  bool SuppliesHotWater = false;
  std::int32_t V98Table11MainHeatingGroup = 0;
  std::int32_t XMLSystemCode = 0; // code written to the EPC XML
  double Efficiency2009Winter = 0;
  double Efficiency2009Summer = 0;
  double TemperatureAdjustment = 0;
  double CentralHeatingPumpElec = 0;
  // THeatingSystemField bits of the fields the installed row leaves empty.
  std::uint32_t MissingFields = 0;
  // With MissingFields 17 (bits 1 and 16), hsfResponsiveness gives 17 & 16 = 16 and so true, while
  // hsfFanAssisted gives 17 & 32 = 0 and so false. A row that was never filled has the mask 0 and
  // reports nothing as missing, so this does not show whether a row was loaded.
  bool isMissing(THeatingSystemField Field) const { return (MissingFields & Field) != 0; }
};

// One row of a heating-control table of the older SAP versions.
struct HeatingControlsRecord {
  std::int32_t GroupCode = 0;
  std::int32_t OrderCode = 0;
  QString ControlsName;
  QString ControlsNameForEPC;
  std::int32_t XMLSystemCode = 0;
  std::int32_t ControlCode = 0;
  double Efficiency = 0;
  double TempAdj = 0;
  // A false in this and the flags below can also mean an empty cell, so a check that would fail a
  // dwelling on it should ask isMissing first.
  bool HasDelayedStartThermostat = false;
  bool HasThermostat = false;
  bool ChecklistControlsSmallPass = false;
  bool ChecklistControlsMediumPass = false;
  bool ChecklistControlsLargePass = false;
  bool ChecklistControlsHeatPumpPass = false;
  // THeatingControlsField bits of the fields the installed row leaves empty.
  std::uint32_t MissingFields = 0;
  // The parameter type keeps the two sets of bits apart: passing a THeatingSystemField here does
  // not compile, although the numbers overlap.
  bool isMissing(THeatingControlsField Field) const { return (MissingFields & Field) != 0; }
};

// One fuel of the SAP 2005 and SAP 2009/2012 engines.
struct V98FuelsRecord {
  std::int32_t id = 0;          // always 0
  std::int32_t Table191Cat = 0; // -1 for the empty row 0
  std::int32_t Table191Fuel = 0;
  // Split at the "|" before showing it, or both languages appear in one text.
  QString EWEPCFuelName; // English and Welsh names joined by "|"
  QString ScotEPCFuelName;
  QString FuelName;
  std::int32_t XMLHeatingFuelTypeCode = 0;
  std::int32_t XMLHeatingFuelTypeCodeV99 = 0;
  // Identifies the fuel; the member id cannot, since it is 0 in every row.
  V98FuelIDs V98FuelID = id_UnidentifiedV98FuelID;
  // The standing charge, like the emissions further down, is kept once for each SAP version. A
  // calculation has to take all its figures from the same version, because a mix gives a result
  // that belongs to none of them.
  double AddStandingCharge = 0;    // [pounds/year] SAP 2005
  double zAddStandingCharge99 = 0; // [pounds/year] SAP 2009
  double AddStandingCharge992 = 0; // [pounds/year] SAP 2012
  double V980UnitPrice = 0;        // [p/kWh]
  double V981UnitPrice = 0;        // [p/kWh]
  double zV99UnitPrice = 0;        // [p/kWh]
  double V992UnitPrice = 0;        // [p/kWh]
  double Emissions = 0;            // [kg/kWh] SAP 2005
  double PrimaryEnergyFactor = 0;
  double zEmissionsV99 = 0; // [kg/kWh] SAP 2009
  double zPrimaryEnergyFactorV99 = 0;
  double EmissionsV992 = 0; // [kg/kWh] SAP 2012
  double PrimaryEnergyFactorV992 = 0;
  Table12V98Types Table12Type = id_Table12V98TypeUndefined;
  TCERFuelFactorTypes TCERFuelFactorType = id_UndefinedTCERFuelFactorType;
  bool IncInCHPFuelCB = false;
  bool IncInCommPrimSpaceHeatingFuelCB = false;
  bool IncInNormalPrimSpaceHeatingFuelCB = false;
  FuelGroups FuelGroup = id_UndefinedFuelGroup;
  // Numbered differently from TCERFuelFactorType from 5 upwards, so neither field can be derived
  // from the other by a cast.
  ScotishTCERFuelFactorTypes ScotishTCERFuelFactorType =
      id_Scotish_Pack0_UndefinedTCERFuelFactorType;
};

// The data of one certificate of the older SAP versions.
struct EPCRecord {
  std::array<QString, 6> BuildingProjectStrs;
  std::array<QString, 12> Page3TableCol2Strs;
  std::array<QString, 12> Page3TableCol3Strs;
  std::array<QString, 12> Page3TableCol4Strs;
  QString HouseType;
  QString BuildingProjectDate;
  QString EPCReferenceNumber;
  double TotalFloorArea = 0;
  double BaseSAPValue = 0;
  double BaseEIValue = 0;
  double BaseTotalPrimaryEnergyPerm2 = 0;
  // Tonnes for the whole dwelling, while the next member is in kilograms per square metre: 3
  // tonnes over 100 m2 is 3 * 1000 / 100 = 30 kg/m2. Convert before comparing the two.
  double BaseTonnesOfCO2PerYear = 0;
  double BasekgOfCO2PerYearPerm2 = 0;
  double EnergyDeliveredCurrent = 0;
  // The endings _101 to _104 tie each saving, rating and indicative cost to one improvement, and
  // the flags further down name them: 101 is LEL, 102 solar water heating, 103 photovoltaics and
  // 104 the wind turbine. The members of the 101 group come in another order than those of the
  // other groups, so fill them by name and not by position.
  double AnnualCostSaving_101 = 0;
  double ImprovedEIValue_101 = 0;
  double ImprovedSAPValue_101 = 0;
  double ImprovedSAPValue_102 = 0;
  double ImprovedEIValue_102 = 0;
  double AnnualCostSaving_102 = 0;
  double ImprovedSAPValue_103 = 0;
  double ImprovedEIValue_103 = 0;
  double AnnualCostSaving_103 = 0;
  double ImprovedSAPValue_104 = 0;
  double ImprovedEIValue_104 = 0;
  double AnnualCostSaving_104 = 0;
  // The potential CO2, energy use and running costs exist only with the ending _101; the other
  // three improvements have just ratings, a saving and an indicative cost.
  double PotentailCO2AnnualEmmisions_101 = 0;
  double TonnesOfCO2PerYear = 0;
  double PotentailAnnualEnergyUse_101 = 0;
  double TotalPrimaryEnergyPerm2 = 0;
  double AnnualHeatingCostPotential_101 = 0;
  double AnnualHeatingCostCurrent = 0;
  double AnnualLightingCostCurrent = 0;
  double AnnualLightingCostPotential_101 = 0;
  double AnnualHotWaterCostCurrent = 0;
  double AnnualHotWaterCostPotential_101 = 0;
  QString IndicativeCost_101;
  QString IndicativeCost_102;
  QString IndicativeCost_103;
  QString IndicativeCost_104;
  double RHI_SpaceHeating = 0;
  double RHI_WaterHeating = 0;
  // All four flags start false, so an improvement counts as not useful until the code that fills
  // the record sets its flag.
  bool LEL_UsefullImprovement_101 = false;
  bool SolarWaterHeatingUsefullImprovement_102 = false;
  bool PhotovoltaicsUsefullImprovement_103 = false;
  bool WindTurbineUsefullImprovement_104 = false;
  HeatingSystemGroups PrimeHeatingGroup = id_UndefinedHeatingSystemGroup;
  QString CHPFuelName;
  QString PrimeFuelName;
  QString SecondFuelName;
  // The three codes correspond to GroupCode, SubGroupCode and SystemCode of HeatingSystemRecord
  // and belong together, so change them as a set.
  std::int32_t GlobalPrimeHeatingSystemGroupCode = 0;
  std::int32_t GlobalPrimeHeatingSystemSubGroupCode = 0;
  std::int32_t GlobalPrimeHeatingSystemSystemCode = 0;
  double SolarPannelArea = 0;
  double PhotovoltaicsPeakkW = 0;
  // A count held as a double, so it needs rounding or formatting before it is printed as a whole
  // number.
  double WindTurbines_NumberOfTurbines = 0;
  bool SeparatedConservatoryWithFixedHeater = false;
  bool DwellingHasFixedAirConditioning = false;
  bool EPCHasHotWaterTank = false;
  QString zLowOrZeroCarbonEnergySources;
  bool AirTested = false;
  std::int32_t IntSmokelessArea = 0;
  double NITypicalNewBuild = 0;
  std::int32_t EPCLanguage_id = 0;
  QString EPCRecordAssessorCompanyRelatedPartDisclosure;
  // False when the calculation gave no improved figures (SAP 2005): the potential ratings, energy,
  // CO2 and costs print as not available.
  bool PotentialGiven = true;
};

// Program-wide heating tables of the older SAP versions (SAP 2001, 2005, 2009/2012), zero at
// start and filled from the installed text tables by the product-databases code.
extern std::array<HeatingSystemRecord, 90> HeatingSystemsTable;
// The length is part of the array type and has to equal the one in Sap_Var.cpp, so change both
// together. Rows the fill does not reach keep their defaults, with code 0 and an empty name, and a
// search has to allow for them.
extern std::array<HeatingSystemRecord, 135> HeatingSystems2005Table;
extern std::array<HeatingSystemRecord, 142> HeatingSystems2012Table;
// The control tables have their own lengths, 38, 61 and 69 rows, so a row number from one version
// must not be used in the table of another.
extern std::array<HeatingControlsRecord, 38> HeatingControlsTable;
extern std::array<HeatingControlsRecord, 61> HeatingControls2005Table;
extern std::array<HeatingControlsRecord, 69> HeatingControls2012Table;

// The assessor's details and country, read from the main ini file at start-up.
