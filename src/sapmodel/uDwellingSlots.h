#pragma once
// The numbers of the dwelling's numbered input store (uNumberedInputStore.h), one name each.
// The four arrays are separate, so one number may hold a real, an integer, a text and a
// Boolean of different meanings. A number here is part of the project file and of every
// older dwelling: never renumber one.

// Reals (getAR, SetAR)
// cooled fraction of the total floor area
inline constexpr int AR_CooledFraction = 0;
// peak power of photovoltaic array 2 [kWp]
inline constexpr int AR_PVArray2PeakPower = 1;
// annual radiation on array 2 [kWh/m2], worked out and cleared at each calculation
inline constexpr int AR_PVArray2Radiation = 2;
// overshading factor of array 2, worked out and cleared at each calculation
inline constexpr int AR_PVArray2Overshading = 3;
// share of the main space heating from the first main system
inline constexpr int AR_FirstMainSystemShare = 4;
// annual generation of the hydro generator [kWh/year]
inline constexpr int AR_HydroGeneration = 5;
// energy efficiency ratio of the cooling system, entered
inline constexpr int AR_UserDefinedEER = 6;
// heat-transfer area of the hot-water store [m2]
inline constexpr int AR_CylinderHeatExchangerArea = 7;
// peak power of the FGHRS photovoltaic module [kWp]
inline constexpr int AR_FGHRSPVPeakPower = 8;
// installed cost of the photovoltaic system [money]
inline constexpr int AR_InstallationCost = 9;
// The photovoltaic payback inputs 10 to 17, 19 and 27 a new dwelling takes from the settings.
// feed-in tariff paid on all generation [pence/kWh]
inline constexpr int AR_FeedinTarrif = 10;
// unit cost of electricity bought [pence/kWh]
inline constexpr int AR_UnitElectrictyCost = 11;
// price of electricity sold back [pence/kWh]
inline constexpr int AR_UnitSoldBackElectrictyCost = 12;
// share of the generation used in the dwelling [%]
inline constexpr int AR_BeteForHome = 13;
// payback assessment period [years]
inline constexpr int AR_AssesmentPeriodYears = 14;
// retail price inflation applied to the feed-in tariff [%/year]
inline constexpr int AR_RPI = 15;
// energy price inflation [%/year]
inline constexpr int AR_AnnualEnergyInflation = 16;
// panel output left after 30 years [%]
inline constexpr int AR_Year30PanelDegredationPercent = 17;
// system loss of the photovoltaic arrays [%]
inline constexpr int AR_SystemLossPercent = 19;
// interest on the outstanding cost [%/year]
inline constexpr int AR_PaybackInterestRate = 20;
// CO2 factor of electricity used in the dwelling [kg/kWh], 0 takes the default
inline constexpr int AR_CO2FactorUsedInDwelling = 21;
// CO2 factor of exported electricity [kg/kWh], 0 takes the default
inline constexpr int AR_CO2FactorExported = 22;
// second-order heat loss coefficient of the solar collector
inline constexpr int AR_SolarSecondOrderCoefficient = 24;
// floor area of the fourth and higher storeys [m2], kept by a plain clone
inline constexpr int AR_ExtraStoreyFloorArea = 25;
// room height of the fourth and higher storeys [m]
inline constexpr int AR_ExtraStoreyRoomHeight = 26;
// share of the generation exported [%]
inline constexpr int AR_PercentGenerationExported = 27;
// U-value of the insulated doors of a reduced-data assessment
inline constexpr int AR_InsulatedDoorUValue = 28;
// U-value of the windows of a reduced-data assessment
inline constexpr int AR_WindowsUValue = 29;
// solar transmittance of the windows of a reduced-data assessment
inline constexpr int AR_SolarTransmittance = 30;
// store volume of the storage WWHRS [litres]
inline constexpr int AR_WWHRSDedicatedVolume = 31;
// cooled floor area [m2]
inline constexpr int AR_CooledArea = 32;
// peak power of photovoltaic array 3 [kWp]
inline constexpr int AR_PVArray3PeakPower = 33;
// annual radiation on array 3 [kWh/m2], worked out and cleared at each calculation
inline constexpr int AR_PVArray3Radiation = 34;
// overshading factor of array 3, worked out and cleared at each calculation
inline constexpr int AR_PVArray3Overshading = 35;
// distribution loss factor of the community space heating, entered
inline constexpr int AR_EnteredSpaceLossFactor = 36;
// distribution loss factor of the hot-water-only community scheme, entered
inline constexpr int AR_EnteredDHWOnlyLossFactor = 37;
// loss factor written into the heat-network row of an older project
inline constexpr int AR_HeatNetworkLossFactor = 41;
// field 7 written into the heat-network row of an older project
inline constexpr int AR_HeatNetworkField7 = 43;

// Integers (getAI, SetAI)
// passive stack vents, 10 m3/h each
inline constexpr int AI_NumberOfPassiveVents = 0;
// added to NumberOfChimneys
inline constexpr int AI_FurtherChimneys1 = 1;
// added to NumberOfFlues
inline constexpr int AI_FurtherFlues1 = 2;
// added to NumberOfChimneys
inline constexpr int AI_FurtherChimneys2 = 3;
// added to NumberOfFlues
inline constexpr int AI_FurtherFlues2 = 4;
// SEDBUK year of the main system's efficiency: 1 SEDBUK 2005, 2 SEDBUK 2009
inline constexpr int AI_MainHeatingSystemInput = 5;
// passed to the second main system's record
inline constexpr int AI_SecondMainHeatingSystemInput = 7;
// energy label class of the cooling system, 1 "A" ... 7 "G"
inline constexpr int AI_CoolingEnergyLabel = 8;
// cooling system type, the column of the EER table
inline constexpr int AI_CoolingSystemType = 9;
// compressor control of the cooling system; 1 multiplies by 1.25
inline constexpr int AI_CoolingCompressorControl = 10;
// pitch of photovoltaic array 2
inline constexpr int AI_PVArray2Pitch = 11;
// orientation of photovoltaic array 2
inline constexpr int AI_PVArray2Orientation = 12;
// overshading of photovoltaic array 2
inline constexpr int AI_PVArray2OvershadingCode = 13;
// rooms with a bath or shower
inline constexpr int AI_WWHRSRoomsWithBathOrShower = 14;
// mixer showers with a bath on WWHRS 1
inline constexpr int AI_WWHRS1ShowersWithBath = 15;
// mixer showers without a bath on WWHRS 1
inline constexpr int AI_WWHRS1ShowersWithoutBath = 16;
// mixer showers without a bath on WWHRS 2
inline constexpr int AI_WWHRS2ShowersWithoutBath = 17;
// mixer showers with a bath on WWHRS 2
inline constexpr int AI_WWHRS2ShowersWithBath = 18;
// charging of the hot-water-only community scheme: 1 by use, 2 flat rate
inline constexpr int AI_DHWOnlyCommunityCharging = 19;
// pitch of the FGHRS photovoltaic module
inline constexpr int AI_FGHRSPVPitch = 20;
// orientation of the FGHRS photovoltaic module
inline constexpr int AI_FGHRSPVDirection = 21;
// overshading of the FGHRS photovoltaic module
inline constexpr int AI_FGHRSPVOvershading = 22;
// fixed lighting outlets
inline constexpr int AI_FixedLightingOutlets = 23;
// low-energy fixed lighting outlets
inline constexpr int AI_LowEnergyFixedLightingOutlets = 24;
// -1 at the start of every calculation
inline constexpr int AI_ResetAtCalculation = 27;
// payback interest: 1 monthly, 0 yearly, else none
inline constexpr int AI_PaybackInterestCharging = 28;
// transaction type of the EPC report
inline constexpr int AI_TransactionType = 29;
// report type: 2 reduced-data, 3 full SAP assessment
inline constexpr int AI_ReportType = 30;
// property type of the EPC codes; 2 flat, 3 maisonette
inline constexpr int AI_PropertyType = 31;
// built form, 1 detached ... 6; -1 not given
inline constexpr int AI_rdSAPBuiltForm = 32;
// multiple-glazed proportion of a reduced-data assessment
inline constexpr int AI_MultipleGlazedProportion = 33;
// extensions of a reduced-data assessment
inline constexpr int AI_ExtensionsCount = 34;
// habitable rooms
inline constexpr int AI_HabitableRoomCount = 36;
// heated habitable rooms
inline constexpr int AI_HeatedRoomCount = 37;
// low-energy lighting of a reduced-data assessment
inline constexpr int AI_LowEnergyLighting = 38;
// measurement type; 2: dimensions measured externally
inline constexpr int AI_rdSAPDimensionKind = 39;
// mechanical ventilation of a reduced-data assessment
inline constexpr int AI_MechanicalVentilation = 40;
// open fireplaces of a reduced-data assessment
inline constexpr int AI_OpenFireplacesCount = 41;
// SAP version: 990, 991 or 992; 1000 for a SAP 10 companion
inline constexpr int AI_SAPVersion = 43;
// fuel code of the secondary heating
inline constexpr int AI_SecondaryFuelType = 44;
// fuel code of the water heating
inline constexpr int AI_WaterHeatingFuel = 45;
// secondary heating type
inline constexpr int AI_SecondaryHeatingType = 46;
// water heating code
inline constexpr int AI_WaterHeatingCode = 47;
// immersion heating type: 1 dual
inline constexpr int AI_ImmersionHeatingType = 48;
// cylinder insulation type
inline constexpr int AI_CylinderInsulationType = 49;
// doors of a reduced-data assessment
inline constexpr int AI_DoorCount = 50;
// insulated doors of a reduced-data assessment
inline constexpr int AI_InsulatedDoorCount = 51;
// windows data source of a reduced-data assessment
inline constexpr int AI_WindowsDataSource = 52;
// storey of the fourth and higher party floors
inline constexpr int AI_FourthAndOtherPartyStorey = 53;
// primary pipework insulation: 1 full, 2 first metre, 3 accessible
inline constexpr int AI_PrimaryPipeworkInsulation = 54;
// overshading of the windows
inline constexpr int AI_WindowsOvershading = 55;
// data source of the secondary heating; 2 manufacturer's declared
inline constexpr int AI_SecondaryHeatingDataSource = 57;
// flue type of the secondary heating
inline constexpr int AI_SecondaryHeatingFlueType = 59;
// heat loss source of the hot-water store
inline constexpr int AI_HotWaterStoreHeatLossSource = 60;
// gas or oil boiler type
inline constexpr int AI_GasOrOilBoilerType = 61;
// solid fuel boiler type
inline constexpr int AI_SolidFuelBoilerType = 62;
// boiler fuel feed
inline constexpr int AI_BoilerFuelFeed = 63;
// solar water heating pump; 1, 2 and 4 change (H20)
inline constexpr int AI_SolarPumpKind = 64;
// total showers and baths, storage WWHRS
inline constexpr int AI_StorageWWHRSShowers = 65;
// baths and showers to the storage WWHRS
inline constexpr int AI_StorageWWHRSShowersServed = 66;
// 1: photovoltaic array 1 not part of the rated value
inline constexpr int AI_PVArray1Excluded = 67;
// 1: photovoltaic array 2 not part of the rated value
inline constexpr int AI_PVArray2Excluded = 68;
// water fuel type of the EPC document
inline constexpr int AI_WaterFuelType = 69;
// pitch of photovoltaic array 3
inline constexpr int AI_PVArray3Pitch = 70;
// orientation of photovoltaic array 3
inline constexpr int AI_PVArray3Orientation = 71;
// overshading of photovoltaic array 3
inline constexpr int AI_PVArray3OvershadingCode = 72;
// 1: photovoltaic array 3 not part of the rated value
inline constexpr int AI_PVArray3Excluded = 73;
// dwellings below (Scotland)
inline constexpr int AI_DwellingsBelow = 75;
// dwellings above (Scotland)
inline constexpr int AI_DwellingsAbove = 76;

// Texts (getAS, SetAS)
// electricity tariff name
inline constexpr int AS_ElectricityTariff = 1;
// thermal junction rows of six "|" fields, joined by "¬"
inline constexpr int AS_ThermalJunctions = 2;
// boiler product line
inline constexpr int AS_BoilerLine = 3;
// product line of WWHRS 1
inline constexpr int AS_WWHRSystem1Line = 4;
// product line of WWHRS 2
inline constexpr int AS_WWHRSystem2Line = 5;
// FGHRS product line
inline constexpr int AS_FGHRSLine = 6;
// central MEV/MVHR product line
inline constexpr int AS_CentralMEVLine = 7;
// decentralised MEV product line
inline constexpr int AS_DeCentralMEVLine = 8;
// table header of the boiler product line
inline constexpr int AS_BoilerTableHeader = 9;
// Appendix Q items, one line each, joined by "¬"
inline constexpr int AS_AppendixQItems = 10;
// community heat-source lines, joined by "¬"
inline constexpr int AS_CommunityHeatSources = 11;
// hot-water-only community heat-source lines, joined by "¬"
inline constexpr int AS_DHWOnlyCommunityHeatSources = 12;
// heat pump product line
inline constexpr int AS_HeatPumpLine = 13;
// emptied at the start of every calculation
inline constexpr int AS_ClearedAtCalculation14 = 14;
// emptied at the start of every calculation
inline constexpr int AS_ClearedAtCalculation15 = 15;
// addendum numbers of the EPC report, each followed by "|"
inline constexpr int AS_Addenda = 16;
// multiple glazing type of a reduced-data assessment
inline constexpr int AS_MultipleGlazingType = 17;
// glazed area of a reduced-data assessment
inline constexpr int AS_GlazedArea = 18;
// design flow (emitter) temperature code: "1" above 45 C, "2" above 35 C, "3" above 35 C up to
// 45 C, "4" up to 35 C; the low codes give the 992 boiler bonus
inline constexpr int AS_DesignFlowTemperature = 19;
// time and temperature zone control line
inline constexpr int AS_TTZCHeatingControlLine = 21;
// storage heaters, "number|index|high heat retention" joined by "¬"
inline constexpr int AS_StorageHeaters = 22;
// compensating controller line
inline constexpr int AS_CompensatingHeatingControlLine = 23;
// hot-water-only heat network line
inline constexpr int AS_DHWOnlyHeatNetworkLine = 24;
// heat network line
inline constexpr int AS_HeatNetworkLine = 25;
// heat-network text written into the heat-source rows of an older project
inline constexpr int AS_HeatNetworkText = 27;
// MVHR duct product line
inline constexpr int AS_MVHRDuctLine = 28;

// Booleans (getAB, SetAB)
// design water use of 125 litres per person per day
inline constexpr int AB_WaterUseTarget = 0;
// passed to the main system's record; burner control for the EPC
inline constexpr int AB_MainHeatingSystemInput1 = 1;
// thermal mass parameter entered by the user
inline constexpr int AB_OverheatingTMPUserEntered = 2;
// the dwelling has a second main heating system
inline constexpr int AB_SecondMainHeatingSystem = 3;
// passed to the main system's record
inline constexpr int AB_MainHeatingSystemInput4 = 4;
// under-floor heating also has radiators
inline constexpr int AB_UnderfloorAlsoHasRadiators = 5;
// a waste-water heat recovery system is present
inline constexpr int AB_WWHRSPresent = 6;
// a flue-gas heat recovery system is fitted
inline constexpr int AB_FGHRSFitted = 7;
// mechanical ventilation by an approved installer scheme
inline constexpr int AB_MVInUseFactorApproved = 8;
// night ventilation
inline constexpr int AB_NightVentilation = 9;
// the cooling energy efficiency ratio is entered
inline constexpr int AB_UserDefinedEER = 10;
// no separate cylinder: vessel integral to heat pump or micro-CHP
inline constexpr int AB_NoSeparateCylinder = 11;
// not pressure tested: adds 2 to the design air permeability
inline constexpr int AB_AddTwoToDesignAirPermeability = 12;
// set false after a SAP 2009/2012 dwelling is read from a project
inline constexpr int AB_ClearedOnProjectRead = 13;
// both main systems heat the whole dwelling (no separate zone)
inline constexpr int AB_BothMainSystemsHeatWholeHouse = 14;
// water heating comes from the second main system
inline constexpr int AB_WaterFromSecondMainSystem = 15;
// MEV or MVHR is part of an exhaust air heat pump
inline constexpr int AB_MEVPartOfExhaustAirHeatPump = 16;
// the first floor is a party floor
inline constexpr int AB_FirstFloorIsParty = 17;
// the second floor is a party floor
inline constexpr int AB_SecondFloorIsParty = 18;
// the third floor is a party floor
inline constexpr int AB_ThirdFloorIsParty = 19;
// hot water from the secondary heating
inline constexpr int AB_HotWaterFromSecondary = 20;
// the ground floor is a party floor
inline constexpr int AB_GroundFloorIsParty = 21;
// the photovoltaic payback calculation is wanted
inline constexpr int AB_PaybackWanted = 22;
// the report is commissioned by the seller
inline constexpr int AB_SellerCommissionReport = 24;
// solar water heating of a reduced-data assessment
inline constexpr int AB_SolarWaterHeating = 25;
// the fourth and higher floors are party floors
inline constexpr int AB_FourthAndOtherFloorsAreParty = 26;
// central heating pump 2013 or later
inline constexpr int AB_CentralHeatingPump2013 = 27;
// the thermal-junction rows are already junction codes; set at creation
inline constexpr int AB_JunctionRowsConverted = 29;
// MCS installed heat pump (the 992 heat-pump factors)
inline constexpr int AB_MCSInstalledHeatPump = 30;
// the second main system uses the first system's pump: from 992 outside Scotland its
// water-pump gains are not added
inline constexpr int AB_SecondMainUsesFirstPump = 31;
// imported for EPC issue only: the manual y-value stands
inline constexpr int AB_EpcOnlyManualYValue = 32;
// community hot water through a plate heat exchanger
inline constexpr int AB_CommunityPlateHeatExchanger = 33;
// the junction list was edited, so an empty list stays empty
inline constexpr int AB_JunctionListEdited = 34;
// the MVHR duct comes from the product database
inline constexpr int AB_MVHRDuctFromDatabase = 35;
// imported for EPC issue only: details not accredited
inline constexpr int AB_EpcOnlyNotAccreditedDetails = 36;
