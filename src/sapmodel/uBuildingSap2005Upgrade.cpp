// A new SAP 2005 dwelling filled from a SAP 2001 dwelling.
#include "Element.h"
#include "OlderGlassElements.h"
#include "OlderProductRecords.h"
#include "SapTextHelpers.h"
#include "uBoilerMakerRecord.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"

#include <cmath>

namespace {

// The SAP 2001 storeys 1 to 4 (ground to third floor) in the SAP 2005 storeys.
constexpr int UpgradedStorey[5] = {0, 2, 5, 6, 7};
// Positions in the VentValues array of the SAP 2001 dwelling, read by UpgradeFrom.
constexpr int Sap2001VentChimneys = 1;
constexpr int Sap2001VentFlues = 2;
constexpr int Sap2001VentFans = 3;
constexpr int Sap2001VentShelteredSides = 4;
constexpr int Sap2001VentStoreys = 5;
constexpr int Sap2001VentDraughtStripped = 6;
constexpr int Sap2001VentAirPermeability = 7;
const QString GasAndOilBoilerTable = QStringLiteral("$103,206");

BuildingVentilationsV98 UpgradedVentilation(BuildingVentilations Type) {
  // By meaning: SAP 2001 "natural" had intermittent extract fans, "mechanical" was balanced.
  switch (Type) {
  case id_Natural:
    return id_V98NaturalWithIntermittentExtractFans;
  case id_MechNoRecover:
    return id_V98BalancedMechNoRecover;
  case id_MechWithRecover:
    return id_V98BalancedMechWithRecover;
  default:
    return id_V98UndefinedBuildingVentilation;
  }
}

// No test becomes a calculated source, which isValidForBuildingRegulations does not accept. An
// upgraded dwelling passes that check only if the old one had a pressure test.
PressTestsV98 UpgradedPressTest(PressTests Test) {
  switch (Test) {
  case id_NoPressTest:
    return id_CalculatedSourceOfQ50;
  case id_PressTest:
    return id_PressTestSourceOfQ50;
  default:
    return id_UndefinedSourceOfQ50;
  }
}

// With the front facing north a compass point is the face of the same position.
NewBuildingOrientations FaceOf(Orientations Compass) {
  // The cast relies on both enumerations listing their members in the same order up to
  // id_Horizontal. Later values have no matching face and become undefined.
  return Compass <= id_Horizontal ? NewBuildingOrientations(int(Compass))
                                  : id_UndefinedNewBuildingOrientation;
}

// Creates a new element with new openings, so the SAP 2001 dwelling keeps its own objects
// untouched. GUID and LinkedGUID are passed on, which lets links between elements be matched among
// the copies. The caller takes over the returned pointer.
TElement *UpgradedElement(const TElement &s) {
  auto *copy = new TElement(s.ElementType, s.getUvalue(), s.getUserEnteredArea(),
                            s.getThermalResOfUnheatedSpace(), s.getPerimeter(), s.Description,
                            s.CostPer, s.UvalueFileName, s.zDateStamp, 0, -1,
                            s.ElementAreasAreGross, false, s.ElementHeatCapConstruction, s.HeatCap,
                            s.PartyWallTypeID, s.RelativeStorey, s.GUID, s.LinkedGUID);
  // An element may have no opening collection at all; the loop condition then ends the loop at
  // once.
  const TGlassCollection *openings = s.GlassCollection;
  for (int j = 0; openings && j < openings->Count(); ++j) {
    const auto *o = dynamic_cast<const TGlassElementOld *>(openings->Objects(j));
    // Entries that are not SAP 2001 openings are skipped and do not appear in the copy.
    if (!o)
      continue;
    auto *opening = new TGlassElementV98(
        o->NewGlassElementType, o->Uvalue, o->Area, o->UvalueFactor, FaceOf(o->Orientation),
        o->Frame, o->AirGapCode, o->Description, o->AirGapDescription, o->CostPer, o->WindowSize,
        o->mmWide, o->mmHeigh, 2,
        o->ManuDeclaredGlassUvalue ? id_ManufactureDeclaired_SourceOfGlassUvalue
                                   : id_Table6e_SourceOfGlassUvalue,
        o->WindowRooflightDoorElement, 0, 0, 0, 0, 1.0, 0, false, 0, 30.0);
    // Filed under the letter of the opening type. This relies on the TElement constructor having
    // created the copy's opening collection.
    copy->GlassCollection->AddObject(
        GetOpeningTypeLetter(o->NewGlassElementType, o->WindowRooflightDoorElement), opening);
  }
  return copy;
}

} // namespace

// Works in three steps: it copies what both versions share, converts what is coded differently,
// and gives fixed starting values to the remaining inputs. The source is only read. Results are
// not copied, so the new dwelling needs a calculation of its own.
void TSAP_V98_Dwelling::UpgradeFrom(const TDwelling &s) {
  TSAP_Data &d = *SAP_Data();
  TSAP_V9x_Data &v = *SAP_V9x_Data();
  // FaceOf translates compass points on the assumption that the front faces north, so the faces
  // must be set to north for the copied openings to keep their true orientation.
  TBuilding::SetBuildingFaces(id_N);
  BuildingClient = s.BuildingClient;
  BuildingProjectStrs = s.BuildingProjectStrs;
  BuildingProjectDate = s.BuildingProjectDate;
  BuildingProjectRef = s.BuildingProjectRef;
  SetHouseType(s.HouseType());
  PlotNumber = s.PlotNumber;
  ElementAreasAreGross = s.ElementAreasAreGross;
  CondensingBoilerExempt = s.CondensingBoilerExempt;
  SoftLowE = s.SoftLowE;

  // The loop below fills only four of the storey slots, so the arrays are emptied first to keep
  // other slots from adding old areas or volumes.
  d.zFloorAreaV98 = {};
  d.zRoomHeightV98 = {};
  d.zVolumeV98 = {};
  // Storeys 1 to 4 go to slots 2, 5, 6 and 7 of the new arrays. Entry 0 of the mapping is a filler
  // because the storeys are counted from 1.
  for (int storey = 1; storey <= 4; ++storey) {
    d.zFloorAreaV98[UpgradedStorey[storey]] = s.FloorArea[storey];
    d.zRoomHeightV98[UpgradedStorey[storey]] = s.RoomHeight[storey];
    d.zVolumeV98[UpgradedStorey[storey]] = s.Volume[storey];
  }
  // The totals are taken over as stored and not summed again from the storeys.
  d.SetTotalFloorArea(s.TotalFloorArea);
  d.DwellingVolume = s.DwellingVolume;
  d.LivingArea = s.LivingArea;

  // The old array holds every ventilation entry as a floating-point number. The fraction is cut
  // off and not rounded, so 2.9 becomes 2.
  const auto whole = [&s](int Entry) { return std::trunc(s.VentValues[Entry]); };
  v.NumberOfChimneys = std::int32_t(whole(Sap2001VentChimneys));
  v.NumberOfFlues = std::int32_t(whole(Sap2001VentFlues));
  d.NumberOfFans = std::int32_t(whole(Sap2001VentFans));
  d.NumberOfShelteredSides = whole(Sap2001VentShelteredSides);
  d.NumberOfStoreys = std::int32_t(whole(Sap2001VentStoreys));
  d.PercentDraughtStripped = whole(Sap2001VentDraughtStripped);
  d.L50Value = whole(Sap2001VentAirPermeability);
  d.NumberOfFluelessGasFires = 0;

  v.PressTest = UpgradedPressTest(s.PressTest);
  d.DraughtLobby = s.DraughtLobby;
  d.ConstructionType = s.ConstructionType;
  d.FloorType = s.FloorType;
  // The conversion never yields the decentralised extract type, so getSPFFromUserDefinedData
  // starts with the single fan power for an upgraded dwelling.
  d.VentType = UpgradedVentilation(s.VentType);
  d.TankVolumeRealUserEntered = s.TankVolumeReal;
  d.HotWaterTankInsulationThickness = s.InsulationThickness;
  d.HotWaterTankInsulationType = s.InsulationType;
  d.TankHeater = s.TankHeater;
  d.InsulatedPrimary = s.InsulatedPrimary;
  d.PrimaryNoMoreThan1500mmlong = s.PrimaryNoMoreThan1500mmlong;
  d.zCylinderStat = s.zCylinderStat;
  d.OffPeakElecImmers = s.OffPeakElecImmers;
  d.InstWaterHeaterFuel = s.InstWaterHeaterFuel;
  d.ThermalStoreOrCPSUInAiringCupboard = s.ThermalStoreOrCPSUInAiringCupboard;
  d.SetCombiBoilerType(s.CombiBoilerType);
  d.ThermalStoreType = s.ThermalStoreType;
  v.HotWaterSource = s.HotWaterSource;
  v.PrimeHeatingGroup = s.PrimeHeatingGroup;
  v.PrimeSubGroupName = s.PrimeSubGroupName;
  v.SetPrimeTypeName(s.PrimeTypeName);
  v.SetPrimeFuelName(s.PrimeFuelName);
  v.PrimeControlsName = s.PrimeControlsName;
  d.SecondFraction = s.SecondFraction;
  v.SecondHeatingGroup = s.SecondHeatingGroup;
  v.SecondSubGroupName = s.SecondSubGroupName;
  v.SecondTypeName = s.SecondTypeName;
  v.SecondFuelName = s.SecondFuelName;
  v.SecondControlsName = s.SecondControlsName;

  // An existing collection is kept and added to; a new one is made only when there is none.
  // Duplicates must be accepted because the entries are filed under a type letter, which several
  // elements can share.
  TElementCollection *to = GetElementCollection();
  if (!to) {
    to = new TElementCollection(true, TDuplicates::dupAccept);
    TBuilding::SetElementCollection(to);
  }
  const TElementCollection *from = s.GetElementCollection();
  // A source without an element collection simply adds nothing.
  for (int i = 0; from && i < from->Count(); ++i) {
    TElement *copy = UpgradedElement(*from->Objects(i));
    // From here on the collection holds the only pointer to the copy.
    to->AddObject(GetElementTypeLetter(copy->ElementType, copy->GUID), copy);
  }

  d.OpenPlanFlat = s.OpenPlanFlat;
  IsNewBuilding = s.IsNewBuilding;
  Country = s.Country;
  d.PumpInHeatedSpace = s.PumpInHeatedSpace;
  d.OilPumpInHeatedSpace = s.OilPumpInHeatedSpace;

  v.SourceOfBoilerEff = s.SourceOfBoilerEff;
  d.BoilerMake = s.BoilerMake;
  d.BoilerModel = s.BoilerModel;
  d.DeclaredSEDBUK = s.DeclaredSEDBUK;
  d.WetHeatingEmitter = s.WetHeatingEmitter;
  d.SEDBUKFannedFlue = s.SEDBUKFannedFlue;
  d.SEDBUKKeepHot = s.SEDBUKKeepHot;
  d.SEDBUKKeepHotFuel = s.SEDBUKKeepHotFuel;
  // SAP 2001 has a single compensator flag. It is read as a load compensator, and the weather
  // compensator starts switched off.
  d.CombiWithLoadCompensator = s.CombiWithCompensatro;
  d.CombiWithWeatherCompensator = false;
  d.BoilerInterlock = s.BoilerInterlock;
  d.CPSUOpTemp = s.CPSUOpTemp;
  d.CPSUCylSize = s.CPSUCylSize;
  d.ComunityHeatDistSystem = s.ComunityHeatDistSystem;
  d.FractionHeatFromCHP = s.FractionHeatFromCHP;
  d.ElecEffOfCHP = s.ElecEffOfCHP;
  d.HeatEffOfCHP = s.HeatEffOfCHP;
  d.CHPFuelName = s.CHPFuelName;
  d.ThermalStoreCoupling = s.ThermalStoreCoupling;

  // The product records are rebuilt from their original text and not shared by pointer, because
  // the new dwelling needs the SAP 2005 record type. A source without a record passes an empty
  // text.
  Boiler = RebuiltProductRecord<TBoiler2005>(GasAndOilBoilerTable,
                                             s.Boiler ? s.Boiler->OriginalStr : QString());
  BoilerMaker = RebuiltProductRecord<TBoilerMaker2005>(
      QString(), s.BoilerMaker ? s.BoilerMaker->OriginalStr : QString());

  // The fixed starting values begin here. They overwrite whatever the dwelling held, so anything
  // taken from the source has to be assigned to a field that is not reset below.
  d.isHETASSecondSolidFuelRoomHeater = false;
  d.isHETASPrimSolidFuelRoomHeater = false;
  d.DelayedStartThermostat = false;
  d.FirstPressureTestQ50Value = 10.0;
  d.SecondPressureTestQ50Value = 10.0;
  d.DwellingFailedPressureTest = false;
  d.FirstPressureTestDate.clear();
  d.SecondPressureTestDate.clear();
  d.SpecificFanPower = 2.0;
  // The default is in force, so the fan power of 2.0 above is only a starting value for the entry.
  d.UseDefaultSFP = true;
  d.zFlueTypeV98 = id_UnknownFlueType;
  d.DraughtTypeV98 = id_UnknownDraughtType;
  d.UserSpecifiedHtb = false;
  d.UserSpecifiedHtbValue = 0;
  d.LowEnergyLightingFraction = 0;
  d.AllDetailsAreRobust = id_AllDetailsAreNOTRobust;
  d.EnterThermalBridgingYvalue = false;
  d.ThermalBridgingYvalue = 0.15;
  d.UserDefinedYCalcRef.clear();
  d.ZCBox6 = 0;
  d.ManuDeclaredHotWaterTankLossFactorUserEntered = 0;
  d.SolarTankVolume = 0;
  d.SolarTankInsulationThickness = 0;
  // There is no solar system yet, so direction and pitch are marked undefined; a real code such as
  // south would look like a choice.
  v.SolarTankDirection = id_UndefinedSolarTankDirection;
  d.SolarPannelPitch = id_UndefinedSolarPannelPitch;
  d.SolarCollectorType = id_UndefinedSolarCollectorType;
  v.PVDirection = id_UndefinedSolarTankDirection;
  d.PVPitch = id_UndefinedSolarPannelPitch;
  d.PVOvershading = 2;
  AltTechDescription.clear();
  AltTechEnergySaved = 0;
  AltTechEnergyUsed = 0;
  AltTechFuelTypeSaved = id_UnidentifiedV98FuelID;
  AltTechFuelTypeUsed = id_UnidentifiedV98FuelID;
  v.WindTurbines_NumberOfTurbines = 0;
  v.WindTurbineTerrainType = -1;
  v.WindTurbines_m_TurbineAboveRidge = 0;
  v.WindTurbines_m_TurbineRotorDiameter = 0;
  d.zFixedAirCon = false;
  d.SeparatedConservatoryWithFixedHeater = false;
  d.DwellingHasFixedAirConditioning = false;
  d.SourceOfMechVentParams = 0;
  d.MechVentInsulatedDuct = false;
  d.UserDefinedMechVentBrandModel.clear();
  // With all fan counts at 0, the weighted sums in getSPFFromUserDefinedData are 0 until fans are
  // entered.
  d.Kit_Room_SPF = d.Kit_Duct_SPF = d.Kit_Wall_SPF = 0;
  d.Other_Room_SPF = d.Other_Duct_SPF = d.Other_Wall_SPF = 0;
  d.Kit_Room_Num = d.Kit_Duct_Num = d.Kit_Wall_Num = 0;
  d.Other_Room_Num = d.Other_Duct_Num = d.Other_Wall_Num = 0;
  d.Geothermal = false;
  d.MechVentNumberOfWetRooms = 0;
  // The value -1 stands apart from real duct kinds such as ThroughWallDuct, which is 2.
  d.zMechVentDuctType = -1;
  d.MechVentUserDefinedEfficiency = 0;
  d.MechVentUserDefinedSPF = 0;
  d.MechVentUnmodifiedSPFFromDB = 0;
  d.MechVentUserDefinedSPFToUseInCalculation = 0;
  v.IntSmokelessArea = 0;
  // Both IDs are set to -1 through their setters, so no hot water boiler or fuel is preselected.
  d.SetHotWaterOnlyBoiler_id(-1);
  d.SetHotWaterOnlyBoilerFuel_id(-1);
  d.PhotovoltaicsPeakkW = 0;
  // SolarOvershadingFactorV98 turns code 2 into 0.8.
  d.SolarPannelsOvershading = 2;
  // With a separate cylinder, getSolarValuesV98 uses the solar tank volume alone and adds no share
  // of the main tank.
  d.SeparateSolarCylinder = true;
  d.SolarPoweredPump = true;
  d.CylinderInHeatedSpace = true;
  v.AsDesigned = true;
  // The application date is the moment of the upgrade and is not taken from the old dwelling.
  d.ApplicationDate = Now();
  d.SecondGasRoomheaterBSTestStd = 0;
  // With an area of 0 passed on, getSolarValuesV98 stops early and reports no solar contribution.
  d.SolarPannelArea = 0;
  d.SolarZeroLossEff = 0;
  d.SolarCollectorHeatLossCoef = 0;
  d.SolarTotalTankVolume = 0;
  d.Solar_Panel_Collector_Data_Source = 2;
  d.RangeCookerEmissionFactor = 0;
  d.RangeCookerHeatTransferToWater = 0;
  d.CommunityHeatingsBoilerEfficiency = 0;
  d.SummerImmersionHeater = false;
  d.HeatPumpSupplementedByImmersion = false;
  d.SeperateTimerForDHW = false;
  d.ThermalStoreOrCPSUHasSeperateTimerForHeatingStore = false;
}
