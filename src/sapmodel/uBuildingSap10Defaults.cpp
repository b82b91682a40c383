// Defaults of a new SAP 10 dwelling and the copying of non-geometry data between dwellings.

#include "CommunityHeatingSystem.h"
#include "SAP10HeatingObjects.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uQelSingle.h"

#include <QDate>
#include <QLocale>

namespace {

// Takes the pointer by reference, so the dwelling's own field ends up at the new blank record. The
// old record goes through the registered Free function, because this helper never deletes a record
// itself.
template <class T> void ReplaceWithBlank(T *&record) {
  if (record) {
    auto &seam = TObjectSeam<T>::Get();
    if (seam.Free)
      seam.Free(record);
  }
  record = TSeamPtr<T>::NewBlank();
}

// The copy is made before the old record is freed, so the source may be the very record being
// replaced, and a copy that throws leaves the old record in place.
template <class T> void ReplaceWithCopy(T *&record, const T *source) {
  T *copy = TSeamPtr<T>::NewCopyOf(source);
  if (record) {
    auto &seam = TObjectSeam<T>::Get();
    if (seam.Free)
      seam.Free(record);
  }
  record = copy;
}

// Rebuilds a record from its stored product line, with an empty line giving a blank record. As in
// ReplaceWithCopy, the new record exists before the old one is freed, so a line that cannot be
// read and throws leaves the field as it was.
template <class T> void ReplaceFromLine(T *&record, const QString &tableStr, const QString &line) {
  T *copy = line.isEmpty() ? TSeamPtr<T>::NewBlank() : TSeamPtr<T>::NewFromLine(tableStr, line);
  if (record) {
    auto &seam = TObjectSeam<T>::Get();
    if (seam.Free)
      seam.Free(record);
  }
  record = copy;
}

// The blank entries of the tables: fuel 0, the undefined group with its system of code 0 (none:
// the record reads the blank system), the "none" control type.
void ResetHeatingReferences(TSAP_10_Data &d, const TSapTablesContext &tables) {
  d.SetPrimeFuel(tables.BlankFuel());
  d.SetSecondaryFuel(tables.BlankFuel());
  TSAP10HeatingGroup *undefined = tables.UndefinedHeatingGroup();
  d.SetPrimeHeatingGroup(undefined);
  d.SetSecondHeatingGroup(undefined);
  // Without the heating tables there is nothing to look up, so both system pointers become null
  // instead of pointing at the entry of code 0.
  TSAP10HeatingSystem *system =
      tables.HasHeatingTables() ? tables.HeatingSystemByCode(undefined, 0) : nullptr;
  d.SetPrimeHeatingSystem(system);
  d.SetSecondHeatingSystem(system);
  d.PrimControlType = tables.NoneControlType();
  // Both controls point at the same table entry, so changing that entry through one would show in
  // the other.
  d.SecondaryControlType = d.PrimControlType;
}

void ClearCommunityHeating(TSAP_10_Data &d) {
  d.CommunityHeatingSystem_1or3->Clear();
  d.CommunityHeatingSystem_2Only->Clear();
  // The use is set after Clear, so it holds whatever Clear leaves behind; this second system
  // serves water heating only.
  d.CommunityHeatingSystem_2Only->SetCommunityHeatingUse(chuWaterHeatingOnly);
}

// Resets the SAP 10 inputs in place. The special features, both community heating systems and the
// pressure test are used without a null check, so the data object must already hold them. The
// tables are needed for the blank fuel, group, system and control entries.
void InitializeSap10Data(TSAP_10_Data &d, const TSapTablesContext &tables) {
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
  // Zeroes the chimney, flue and heater counts through their addresses; a new count of this kind
  // has to be added to the list to start at 0.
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
  // The heating references are pointers into the tables, not values, which is why they need the
  // tables context and cannot simply be zeroed.
  ResetHeatingReferences(d, tables);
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
  // Comes after the test code was set further up, so the as-designed state is the last word on the
  // pressure test.
  d.PressTest()->SetAsDesigned(true);
}

// First half of the TSAP_Data defaults. Initialize runs InitializeSapDataTail later for the other
// half, and no field is assigned in both, so a new default belongs in just one of them.
void InitializeSapData(TSAP_Data &d) {
  // The storey arrays are indexed from 1, so the loop runs from 1 to 7 and not from 0.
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
  // The one value in this function that comes from the user's settings, so a changed setting
  // affects dwellings initialised afterwards and not existing ones.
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
  // The CPSU, tank and insulation defaults match those in the TDwelling constructor: 85 C, 270
  // litres, 110 litres and 35 mm. For the CPSU these are the lowest of the choices listed there.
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
  // Holds the moment of initialisation, so two dwellings set up one after the other can differ in
  // this field although their other defaults agree.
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
  // Basement, ground and exposed floors start as heat-loss floors, while the first, second and
  // third floors do not, as they normally have a heated storey below.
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
  // TDwelling's field of the same name uses 0 to 3 for real systems and -1 for none, so 0 would
  // not be a neutral default here.
  d.ComunityHeatDistSystem = -1;
  d.FractionHeatFromCHP = 0;
  d.ElecEffOfCHP = 0;
  d.HeatEffOfCHP = 0;
  d.OilPumpInHeatedSpace = true;
}

} // namespace

// Brings a dwelling back to its defaults: lists and elements are emptied, then the indexed store,
// the two data objects and the product records are set. FSAP_10_Data and FSAP_Data are
// dereferenced without a check and must exist before the call. Objects are reset in place, so
// pointers to the data objects stay valid.
void TSAP_10_Base_Dwelling::Initialize() {
  const TQelSettings &settings = QelSettings();
  ElementAreasAreGross = settings.NewElementAreasAreGross;
  AdditionalStandingChargesCollection.Clear();
  ComunityHeatingScotishTERBox273Lines.Clear();
  rdSAPBuildingParts.Clear();
  // The collection can be absent, for instance after it was freed; the dwelling then stays without
  // one.
  if (TElementCollection *elements = GetElementCollection())
    elements->Clear();

  SetAS(AS_AppendixQItems, QString());
  SetAR(AR_CooledFraction, 1.0);
  SetAB(AB_SellerCommissionReport, true);
  SetAB(AB_UnderfloorAlsoHasRadiators, false);
  SetAI(AI_WindowsOvershading, 2);
  SetAB(AB_SecondMainHeatingSystem, false);
  EPCReferenceNumber = "0000-0000-0000-0000-0000";

  InitializeSap10Data(*FSAP_10_Data, Tables());
  InitializeSapData(*FSAP_Data);
  // Array 1 has its peak power, pitch and overshading in TSAP_Data, set by InitializeSapData,
  // while arrays 2 and 3 have theirs in the indexed store. The entries here give all three a peak
  // power of 0, overshading code 3 and the excluded mark.
  SetAI(AI_PVArray1Excluded, 1);
  SetAR(AR_PVArray2PeakPower, 0);
  SetAI(AI_PVArray2Pitch, 0);
  SetAI(AI_PVArray2OvershadingCode, 3);
  SetAI(AI_PVArray2Excluded, 1);
  SetAR(AR_PVArray3PeakPower, 0);
  SetAI(AI_PVArray3Pitch, 0);
  SetAI(AI_PVArray3OvershadingCode, 3);
  SetAI(AI_PVArray3Excluded, 1);
  SetAI(AI_FGHRSPVOvershading, 3);
  InitializeSapDataTail(*FSAP_Data);

  // "d mmmm yyyy" with English month names whatever the locale
  BuildingProjectDate = QLocale::c().toString(QDate::currentDate(), "d MMMM yyyy");
  BuildingProjectRef.clear();
  SetBuildingFaces(id_UndefinedOrientation);
  SetProjectAssessorCompanyRelatedPartDisclosure(
      settings.Assessor.DefaultAssessorCompanyRelatedPartDisclosure);

  // Three of these records hang on FSAP_Data, so that object has to be in place by now.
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
  // Together with the zero efficiency of boiler 2, a fraction of 1.0 lets the first boiler supply
  // all the community heat.
  d.Boiler1HeatFraction = 1.0;
  d.DHWOnlyComunityHeatFuelz.clear();
  d.DHWOnlyComunityHeatDistSystem = -1;
  d.DHWOnlyComunityHeatIsCHPz = false;
  d.DHWOnlyComunityHeatEfficiencyz = 0;
  d.DHWOnlyComunityHeatCHPHeatToPowerRationz = 0;
}

// Discards the chosen products so that none survives from earlier use. A record added here also
// needs a line in CloneProductRecords, or a cloned dwelling would not receive it.
void TSAP_10_Base_Dwelling::ReplaceProductRecords() {
  ReplaceWithBlank(Boiler);
  ReplaceWithBlank(BoilerMaker);
  ReplaceWithBlank(FSAP_Data->MechVentMaker);
  ReplaceWithBlank(FSAP_Data->CentralMEV_MVHR);
  ReplaceWithBlank(FSAP_Data->DeCentralMEV);
}

// Gives this dwelling records of its own instead of sharing the source's, so either dwelling can
// later free or replace its records without touching the other. The source must be a different
// dwelling, which CloneNonGeometryData checks before calling.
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
  // The lines are read from the source, because this dwelling's own store still holds its old
  // lines: CloneNonGeometryData copies the store only after this method returns.
  ReplaceFromLine(FWWHRSystem1, "$353,454", s.getAS(AS_WWHRSystem1Line));
  ReplaceFromLine(FWWHRSystem2, "$353,454", s.getAS(AS_WWHRSystem2Line));
  // FFGHRSystem may point at the blank record kept in FBlankFGHRSystem. Passing null in that case
  // keeps ReplaceFromLine from freeing the blank, which would leave FBlankFGHRSystem dangling.
  TFGHR *fghr = FFGHRSystem == FBlankFGHRSystem ? nullptr : FFGHRSystem;
  ReplaceFromLine(fghr, "$313,414", s.getAS(AS_FGHRSLine));
  // ReplaceFromLine changed only the local pointer, so the new record must be stored back; without
  // this the field could still point at a freed one.
  FFGHRSystem = fghr;
  ReplaceWithCopy(HeatingControlPCDF,
                  static_cast<const THeatingControlSAP10 *>(s.HeatingControlPCDF));
  // The control's text is taken from the source record when a reader is registered and the record
  // exists; otherwise the text already stored in the source is copied.
  const auto &rawLine = TObjectSeam<THeatingControlSAP10>::Get().OriginalStr;
  HeatingControlOrginalStr = (rawLine && s.HeatingControlPCDF) ? rawLine(s.HeatingControlPCDF)
                                                               : s.HeatingControlOrginalStr;
  FHeatPump = s.FHeatPump;
}

// Makes this dwelling follow the source in everything but its geometry. A null source or the
// dwelling itself changes nothing. The steps run from the data objects through the product records
// to the indexed store, and the old result is cleared last.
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
  const double ownAR25 = getAR(AR_ExtraStoreyFloorArea);
  // The dwelling's own party-floor flags have to be read before the four assignments below
  // overwrite the whole store.
  const int keptBooleans[] = {AB_FirstFloorIsParty, AB_SecondFloorIsParty, AB_ThirdFloorIsParty,
                              AB_GroundFloorIsParty, AB_FourthAndOtherFloorsAreParty};
  bool ownAB[5];
  for (int i = 0; i < 5; ++i)
    ownAB[i] = getAB(keptBooleans[i]);
  A_R = source->A_R;
  A_I = source->A_I;
  A_S = source->A_S;
  A_B = source->A_B;
  // LengthAR is now the source's length. If the source reaches this entry, its value was copied in
  // and must be overwritten, even with 0. If it does not, only a non-zero area is worth writing:
  // an own area of 12.5 is put back, an own area of 0 leaves the store as short as the source's.
  if (AR_ExtraStoreyFloorArea < LengthAR() || ownAR25 != 0)
    SetAR(AR_ExtraStoreyFloorArea, ownAR25);
  // The same rule for the flags: an own false is written back when the source's store covers the
  // entry, or a true from the source would remain.
  for (int i = 0; i < 5; ++i)
    if (keptBooleans[i] < LengthAB() || ownAB[i])
      SetAB(keptBooleans[i], ownAB[i]);

  // The stored result was worked out from the inputs just replaced, so it is emptied when a
  // clearing function is registered and a result object exists.
  const auto &clearResult = TObjectSeam<TCalcItem>::Get().Clear;
  if (clearResult && FSAP_10_Data->CalcItem())
    clearResult(FSAP_10_Data->CalcItem());
}
