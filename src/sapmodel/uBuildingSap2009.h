#pragma once
// The SAP 2009/2012 dwelling (versions 9.90 to 9.92): the SAP 2005 dwelling's inputs plus the
// numbered input store, the product records chosen from the 2009 and 2012 product databases,
// the reduced-data building parts, the monthly worksheet boxes and results of its last
// calculation, and a family of companion dwellings for the target, ratings, fabric energy
// efficiency, second main heating, Code for Sustainable Homes, EPC and improvement runs.
// Included by uBuilding.h; its worksheet calculation comes with its engine.
//
// Invariants:
// - The family: an actual dwelling (kind 0) owns one companion of each kind 1 to 10 and is its
//   own ParentSAP_V99_Dwelling; a standard-case companion (kind 5) owns a kind-4 companion of
//   its own; no other kind owns companions. A companion's parent is the dwelling that made it.
//   Companions live exactly as long as their owner.
// - The store: reading at or past an array's end gives 0, false or empty; writing past it
//   grows it; a negative number raises ENumberedInputRangeError. AI[AI_SAPVersion] holds the
//   version; getSAPVersion is at least 990.
// - Product records are owned and rebuilt, never shared, by a clone; every one but Boiler and
//   HeatPump2009 is there from construction (a blank record while none is chosen).
//   GetFGHRSystem is never null.
// - The constructor calls only this class's own operations (no override of a class derived
//   from it can be meant).

#include "uBuilding.h"
#include "uNumberedInputStore.h"
#include "uRdSAPBuildingPart.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

// The product records (OlderProductRecords.h and the headers of each) and the validation
// list; a user of their fields includes their headers.
class TAnomaliesSingle;
class TBoiler2009;
class TCentralMEV_MVHR_2009;
class TComHeatingNetwork;
class TDeCentralMEV_2009;
class TFGHR;
class THeatingControl;
class THeatPump2009;
class TMVHRDuct_2012;
class TTable171PostcodeRegion2012;
class TWWHR;

// The lettered boxes of the ventilation section, which have no slot among the numbered boxes
// (those start at 7); (22a) and (22b) as their twelve-month sums [air changes per hour].
struct TV99VentilationBoxes {
  double Box6a = 0; // chimneys [m3/h]
  double Box6b = 0; // open flues [m3/h]
  double Box7a = 0; // intermittent fans [m3/h]
  double Box7b = 0; // passive vents [m3/h]
  double Box7c = 0; // flueless gas fires [m3/h]
  double Box22aSum = 0;
  double Box22bSum = 0;
  double Box23a = 0;
  double Box23b = 0;
  double Box23c = 0; // heat recovery efficiency with its in-use factor [%]
};

// The lettered and unnumbered lines of the energy, cost and emission sections [kWh/year,
// pounds/year, kg/year].
struct TV99EnergyBoxes {
  double Box230a = 0, Box230b = 0, Box230c = 0, Box230d = 0; // fans, warm air, pumps, oil pump
  double Box230e = 0, Box230f = 0, Box230g = 0, Box230h = 0; // flue fans, keep-hot, solar, WWHRS
  double SummerImmersion = 0;                                // water heated by the summer immersion
  // costs
  double MechVentFanCost = 0, WarmAirFanCost = 0, KeepHotCost = 0, SolarPumpCost = 0;
  double CPSUHighRateEnergy = 0, CPSULowRateEnergy = 0, CPSUHighRateCost = 0, CPSULowRateCost = 0;
  double HydroCost = 0;
  // emissions and primary energy
  double Box262PrimaryEnergy = 0, CoolingPrimaryEnergy = 0, HydroCO2 = 0, HydroPrimaryEnergy = 0;
  double CommunitySpaceAndWaterCO2 = 0, CommunitySpaceAndWaterPrimaryEnergy = 0;
  double CommunitySecondaryCO2 = 0, CommunitySecondaryPrimaryEnergy = 0;
  double CommunityWaterHeatingCO2 = 0, CommunityWaterHeatingPrimaryEnergy = 0;
  double CommunityCO2 = 0; // the three community emissions above, as (272) counts them
  // community heating
  double Box305a = 0, Box330a = 0, Box330b = 0, Box330g = 0, Box330h = 0;
  double CommunitySecondaryFuel = 0, CommunityWaterHeatingElectricity = 0;
  double CommunityCoolingEnergy = 0, DHWOnlyPumping = 0, DHWOnlyDistributionLoss = 0;
  double CommunityCHPRenewableCO2 = 0;
};

class TSAP_V99_Dwelling;
// The worksheet engine, registered by the application (it lives in a higher layer).
using TRecalcV99Engine =
    std::function<void(TSAP_V99_Dwelling &Dwelling, bool First, bool PassedPriceForEPC,
                       bool SupressLELOverWrite, bool ForRHI, bool RatingsOnly, bool ForNIBenchmark,
                       double PassedEmissionFactor, bool EPCFeatures)>;
void RegisterRecalcV99Engine(TRecalcV99Engine Engine);
// The builder of the input data listing, registered by the application (it lives in a higher
// layer): clears the list and appends the lines of the dwelling.
using TV99InputDataLister =
    std::function<void(const TSAP_V99_Dwelling &Dwelling, TOwnedStringList<TInputDataLine> &)>;
void RegisterV99InputDataLister(TV99InputDataLister Lister);

class TSAP_V99_Dwelling : public TSAP_V98_Dwelling,
                          public ISAP_V99_Dwelling,
                          protected TNumberedInputStore {
public:
  // A new dwelling of that kind with its companions (kinds 0 and 5), blank product records and
  // the photovoltaic payback defaults of the settings.
  explicit TSAP_V99_Dwelling(V98SAPTypes NewV98SAPType);
  ~TSAP_V99_Dwelling() override;

  std::int32_t QueryInterface(const QUuid &IID, void **Obj) override;

  // ISAP_V98_Dwelling
  Orientations GetBuildingFaces() const override { return TSAP_V98_Dwelling::GetBuildingFaces(); }
  TElementCollection *GetElementCollection() const override {
    return TSAP_V98_Dwelling::GetElementCollection();
  }
  // AI[AI_SAPVersion], but at least 990.
  std::int32_t getSAPVersion() const override;
  QString getSAPVersionStr() const override { return TSAP_V98_Dwelling::getSAPVersionStr(); }
  TSAP_Data *GetSAP_Data() const override { return TSAP_V98_Dwelling::GetSAP_Data(); }
  void SetBuildingFaces(Orientations Value) override { TSAP_V98_Dwelling::SetBuildingFaces(Value); }
  void SetElementCollection(TElementCollection *Value) override {
    TSAP_V98_Dwelling::SetElementCollection(Value);
  }
  void SetSAPVersion(std::int32_t NewVersion) { SetAI(AI_SAPVersion, NewVersion); }

  // ISAP_V99_Dwelling: the numbered input store.
  std::int32_t getAI(int VarToGet) const override { return StoreAI(VarToGet); }
  double getAR(int VarToGet) const override { return StoreAR(VarToGet); }
  QString getAS(int VarToGet) const override { return StoreAS(VarToGet); }
  bool getAB(int VarToGet) const override { return StoreAB(VarToGet); }
  void SetAI(int VarToSet, std::int32_t NewValue) override { StoreSetAI(VarToSet, NewValue); }
  void SetAR(int VarToSet, double NewValue) override { StoreSetAR(VarToSet, NewValue); }
  void SetAS(int VarToSet, const QString &NewValue) override { StoreSetAS(VarToSet, NewValue); }
  void SetAB(int VarToSet, bool NewValue) override { StoreSetAB(VarToSet, NewValue); }
  using TNumberedInputStore::LengthAB;
  using TNumberedInputStore::LengthAI;
  using TNumberedInputStore::LengthAR;
  using TNumberedInputStore::LengthAS;
  using TNumberedInputStore::StoreArrays;
  // The stored flue-gas heat-recovery record, else the blank one (never null).
  TFGHR *GetFGHRSystem() const override;
  // Stores the reference and takes it over; the caller frees a record it replaces first.
  void SetFGHRSystem(TFGHR *Value) override { FFGHRSystem = Value; }
  // Stores the record and frees the one stored before (never the blank one).
  void ReplaceFGHRSystem(std::unique_ptr<TFGHR> Value);
  TFGHR *FGHRSystem() const { return GetFGHRSystem(); }

  // The base class's clone only.
  void Clone(const TSAP_V98_Dwelling *DwellingToCloneFrom, bool FullClone);
  // The base class's clone, the whole store (a plain clone keeps its own AR[25]), product
  // records rebuilt from the stored lines with the table headers of the source's version, and
  // for kinds 0 and 5 a full clone of the source's kind-4 companion into its own.
  void Clone(const TSAP_V99_Dwelling *DwellingToCloneFrom, bool FullClone);

  double getSPFFromUserDefinedData() const override;
  // The base class's results, the monthly boxes and results of this class, and those of every
  // companion (given Reason as its refusal), back to their not-calculated values.
  void ClearCalculationResults(const QString &Reason) override;
  // The input data listing by the registered builder; always true. Raises std::logic_error
  // while none is registered.
  bool getInputDataLines(TOwnedStringList<TInputDataLine> &SectionLines) const override;
  // The worksheet calculation, run by the registered engine; raises std::logic_error while
  // none is registered. A calculation the installed tables cannot give is refused:
  // CalculationRefusal says why and no result of the dwelling or its companions is kept
  // (uCalculationRefusal.h). EPCFeatures off leaves the certificate feature table unbuilt, for
  // a recalculation that a later one building it overwrites.
  void RecalcV99(bool First, bool PassedPriceForEPC, bool SupressLELOverWrite, bool ForRHI,
                 bool RatingsOnly, bool ForNIBenchmark, double PassedEmissionFactor,
                 bool EPCFeatures = true);
  TElement *getElementByGUID(const QString &GUIDToFind) const;
  // AB[6] set and either WWHRS a storage system (and, combined, of storage type "1").
  bool isStorageWWHRS() const;
  bool isCombinedStorageWWHRS() const;
  // AB[35] set and the MVHR duct a product of the database (index above 0).
  bool getDuctFromDatabase() const;
  void ClearAllGlassElementMarkForDeletionFlags();
  void DeleteAllGlassElementMarkedForDeletion();
  // The reduced-data building part number 1; null when there is none.
  TrdSAPBuildingPart *getMainDwelling() const;
  // Fills rdSAPFloorAreas from the building parts, converted to internal dimensions when they
  // were measured externally. Raises for a dwelling without a main building part.
  void Inflate_rdSAP();

  // The process-wide validation list when it is live, else null. Looked up, not held: making
  // a dwelling never starts the application's services.
  TAnomaliesSingle *AnomaliesSingle() const;

  // 1. Product records, owned (Boiler and HeatPump2009 null while there is none).
  std::unique_ptr<TBoiler2009> Boiler;
  std::unique_ptr<TComHeatingNetwork> DHWOnlyHeatNetwork;
  std::unique_ptr<TComHeatingNetwork> HeatNetwork;
  std::unique_ptr<TWWHR> WWHRSystem1;
  std::unique_ptr<TWWHR> WWHRSystem2;
  std::unique_ptr<THeatingControl> CompensatingHeatingControl;
  std::unique_ptr<THeatingControl> TTZCHeatingControl;
  std::unique_ptr<TCentralMEV_MVHR_2009> zCentralMEV_MVHR_2009;
  std::unique_ptr<TDeCentralMEV_2009> DeCentralMEV_2009;
  std::unique_ptr<THeatPump2009> HeatPump2009;
  std::unique_ptr<TMVHRDuct_2012> MVHRDuct;
  // The postcode climate record of the dwelling's postcode; not owned (a loaded product list's).
  const TTable171PostcodeRegion2012 *ATable171PostcodeRegion2012 = nullptr;

  // 2.
  Double12Array ExtTemperatures; // [C]
  std::int32_t SpaceHeatingDemand = 0;

  // 3. Rows of thirteen reals kept with the store.
  std::vector<Reeal13Array> A_13;

  // 4. Monthly electricity and tariff values.
  Double12Array Eonpeak, ElecCPSUHighRateFraction, ElecCPSUHighRateUnits, ElecCPSULowRateUnits;
  Double12Array TminMonthly, ElectricCPSUWaterHeatingHighRateUnits;
  Double12Array ElectricCPSUWaterHeatingLowRateUnits;
  double Tmin = 0;
  double Cmax = 0;
  double DD = 0;
  bool CSPUisSecondaryHeating = false;
  bool UseManuDeclaredHotWaterTankLossFactor = false;

  // 5. The family: owned companions, and the parent (not owned).
  std::unique_ptr<TSAP_V99_Dwelling> CSHStandardCaseActual_V99_Dwelling;
  std::unique_ptr<TSAP_V99_Dwelling> SecondMainHeatingSAP_V99_Dwelling;
  std::unique_ptr<TSAP_V99_Dwelling> FabricSAP_V99_Dwelling;
  TSAP_V99_Dwelling *ParentSAP_V99_Dwelling = nullptr;
  std::unique_ptr<TSAP_V99_Dwelling> TargetFEESAP_V99_Dwelling;
  std::unique_ptr<TSAP_V99_Dwelling> TargetSAP_V99_Dwelling2;
  std::unique_ptr<TSAP_V99_Dwelling> RattingsSAP_V99_Dwelling;
  std::unique_ptr<TSAP_V99_Dwelling> zHeatDemandSAP_V99_Dwelling;
  std::unique_ptr<TSAP_V99_Dwelling> zEPCCostEmmAndPrimEnergySAP_V99_Dwelling;
  std::unique_ptr<TSAP_V99_Dwelling> ImprovedEPCCostEmmAndPrimEnergySAP_V99_Dwelling;
  std::unique_ptr<TSAP_V99_Dwelling> ImprovedDwellingSAP_V99_Dwelling;
  bool SecondMainHeatingSystemHeatsMostOfHouse = false;

  // 6. Appendix N day counts.
  Double12Array MicroCHP24InsteadOf16, MicroCHP24InsteadOf9, MicroCHP16InsteadOf9;

  // 7. Zone temperatures [C].
  Double12Array TweekdayLivingArea, TweekendLivingArea, TweekdayLivingAreaCool;
  Double12Array TweekendLivingAreaCool, TweekdayRestOfHouse, TweekendRestOfHouse;
  Double12Array TweekdayRestOfHouseCool, TweekendRestOfHouseCool;
  Double12Array TweekdayRestOfHouseSystem1, TweekendRestOfHouseSystem1;
  Double12Array TweekdayRestOfHouseCoolSystem1, TweekendRestOfHouseCoolSystem1;
  Double12Array TweekdayRestOfHouseSystem2, TweekendRestOfHouseSystem2;
  Double12Array TweekdayRestOfHouseCoolSystem2, TweekendRestOfHouseCoolSystem2;

  // 8. Monthly worksheet boxes, by their SAP 2009/2012 worksheet numbers.
  Double12Array Box25, Box22, Box22a, Box22b, Box38, Box39, Box40, Box44, Box45, Box46, Box56;
  Double12Array Box57, Box59, Box61, Box62, BoxG9, BoxG10, BoxG6, BoxP3, BoxP5, BoxP6, BoxP7;
  Double12Array Box63, Box63FGHRS, Box64, Box64SummerImmersion, Box217SummerImmersion, Box65;
  Double12Array Box66, Box67, Box68, Box69, Box70, Box71, Box72, Box73, Box83, Box84, Box66Cool;
  Double12Array Box67Cool, Box68Cool, Box69Cool, Box70Cool, Box71Cool, Box72Cool, Box73Cool;
  Double12Array Box74Cool, Box75Cool, Box76Cool, Box77Cool, Box78Cool, Box79Cool, Box80Cool;
  Double12Array Box81Cool, Box82Cool, Box83Cool, Box84Cool, Box85Cool, Box86Cool, Box87Cool;
  Double12Array Box88Cool, Box89Cool, Box90Cool, Box91Cool, Box92Cool, Box93Cool, Box94Cool;
  Double12Array Box95Cool, Box96Cool, Box97Cool, Box98Cool, Box89CoolSystem2, Box90CoolSystem1;
  Double12Array Box90CoolSystem2, Box97aCool, Box98HeatingSummerNotZeroed, Box86, Box87, Box88;
  Double12Array Box89, Box90, Box91, Box92, Box93, Box94, Box95, Box96, Box97, Box98, Box99;
  Double12Array Box100, Box101, Box102, Box103, Box104, Box105, Box106, Box107, Box88System2;
  Double12Array Box89System2, Box90System1, Box90System2, Box97a, Box98PreRangeCookerAdj, Box210;
  Double12Array Box211, Box212, Box213, Box214, Box215, Box216, Box217, Box218, Box219, Box220;
  Double12Array Box221, WaterheatingReqLessElecKeephot, LessProvidedByElectricKeepHot;
  Double12Array ExternalSummerTemperatures, tau, alpha, yForMonth, yLimit, Elm, Eam, Glm, Gam;
  Double12Array GlmCool, GamCool;

  // 9. Values of the calculation.
  double MicroCogenTh = 0;
  double Ea_initial = 0;
  double Ea_total = 0;
  double El_total = 0;
  double El_initial = 0;
  double Eb = 0;
  double AssumedOccupancy = 0;
  double EquL14 = 0;
  double EquL16 = 0;
  double AltAddTechTotalEnergySaved = 0;
  double AltAddTechTotalEnergyUsed = 0;
  double AltAddTechTotalEmissionSaved = 0;
  double AltAddTechTotalEmissionUsed = 0;
  double AltAddTechTotalPrimaryEnergySaved = 0;
  double AltAddTechTotalPrimaryEnergyUsed = 0;
  QString UserDefinedAppendixQAirChangeRates;
  double SpaceAndWaterPrimaryEnergyBeforeZeroing = 0;
  double SpaceAndWaterEmmsionBeforeZeroing = 0;
  double SpaceAndWaterEmmsionForZC5BeforeZeroing = 0;
  double MicroCHPSecondFraction = 0;
  double Bot_CogenSpaceHeatingEffs = 0;
  double Top_CogenSpaceHeatingEffs = 0;
  double Bot_CogenNetSpecificEllecConsumedSpaceHeating = 0;
  double Top_CogenNetSpecificEllecConsumedSpaceHeating = 0;
  double HeatPumpRunningHoursToUse = 0;
  bool HeatPumpPlantSizeRatioTooLarge = false;
  bool HeatPumpPlantSizeRatioTooSmall = false;
  bool UseTableH5 = false;
  QString FGHRSEquStr;

  // 10. Owned text lists, sorted.
  TOwnedStringList<TNoObject> DHWOnlyCommunityHeatingHeatSourceCollection{true,
                                                                          TDuplicates::dupAccept};
  TOwnedStringList<TNoObject> CommunityHeatingHeatSourceCollection{true, TDuplicates::dupAccept};
  TOwnedStringList<TNoObject> AppendixQCollection{true, TDuplicates::dupAccept};
  TOwnedStringList<TNoObject> AdditionalStandingChargesCollection{true, TDuplicates::dupIgnore};
  TOwnedStringList<TNoObject> ComunityHeatingScotishTERBox273Lines{false, TDuplicates::dupAccept};

  // 11. Heating-system values of one calculation.
  double GlobalPrimeHeatEff = 0;
  HeatingSystemRecord GlobalPrimHeatingSystem;
  double GlobalAdditionalGains = 0;
  double GlobalNoThermostatAdj = 0;
  double GlobalWaterPumpGains = 0;
  double GlobalOilPumpGains = 0;
  // The photovoltaic-module lines of a flue-gas heat-recovery unit, from peak power on.
  std::array<double, 13> GBoxes{};
  QString MinMechVentilationStr;
  QString AchivedMechVentilationStr;
  QString IndicativeCost_101;
  QString IndicativeCost_102;
  QString IndicativeCost_103;
  QString IndicativeCost_104;
  double RHI_SpaceHeating = 0;
  double RHI_WaterHeating = 0;

  // 12. Working references (not owned).
  TSAP_V99_Dwelling *TempSAP_V99_Dwelling = nullptr;
  TSAP_V99_Dwelling *ObjectToUseForHotwater = nullptr;
  TSAP_V99_Dwelling *SecondMainHeatingSystemObjectToUse = nullptr;
  bool SecondIncrementControlStar = false;
  bool IncrementControlStar = false;
  bool AirTested = false;
  bool EffIncreasedByTable4c = false;
  bool WaterEffIncreasedByTable4c = false;
  bool SecondWaterEffIncreasedByTable4c = false;
  QString SeparateDHWTestsStr;

  // 13. Code for Sustainable Homes and renewables payback.
  double CSHStandardCaseCO2Emmisions = 0;
  double CSHActualCaseCO2Emmisions = 0;
  double SavedCO2Over25Years = 0;
  double TotalSystemOutputPV = 0;
  double TotalSystemOutputWind = 0;
  double TotalSystemOutput = 0;
  std::int32_t AssesmentPeriodMonths = 0;
  std::int32_t PaybackPeriod = 0;
  std::vector<double> CO2Saved, CO2SoldBack, TotalCO2ForMonth, RunninSumDebt, FeedinIncome;
  std::vector<double> ExportIncome, CostOfElectricitySaved, TotalBenefit;
  Double12Array EnergyGeneratedForMonth;
  double Year1TotalBenefit = 0;
  double Year1CostOfEnergySaved = 0;
  double Year1ExportIncome = 0;
  double Year1FeedinTarrif = 0;
  bool CreateCSHObjects = false;

  // 14. Reduced-data building parts, under their part number as four digits, and the floor
  // areas Inflate_rdSAP gives them [m2]: part 1 to 5 by floor 0 to 10.
  TrdSAPBuildingParts rdSAPBuildingParts{true, TDuplicates::dupError};
  TRangeArray<TRangeArray<double, 0, 10>, 1, 5> rdSAPFloorAreas;

  // 15.
  double PrimeHeatEffWithoutTable4cIncrementAdj = 0;
  double PrimeHeatEffWithoutTable4cAnyAdj = 0;
  bool DontIncreaseStartForCompensator = false;
  double Scotland_kWpFromFloorArea = 0;
  double Scotland_kWpFromRoofAreaLimit = 0;
  QString Scotland_kWpFromFloorAreaStr;
  QString Scotland_kWpFromRoofAreaLimitStr;
  double HeatPumpWaterHeatingInUseFactor = 0;
  TV99VentilationBoxes VentilationBoxes;
  TV99EnergyBoxes EnergyBoxes;

  // 16. Results of the last calculation (the base class's fields of these names are not used).
  double EIValue = 0;
  double ActualDCER = 0; // [kg/m2 per year]
  double ActualSAP = 0;
  double ActualFEE = 0; // [kWh/m2 per year]
  double CommunityTER = 0;
  double TFEE = 0;

private:
  // The companion of that kind, its parent this dwelling.
  std::unique_ptr<TSAP_V99_Dwelling> NewCompanion(V98SAPTypes Kind);
  void CloneProductRecords(const TSAP_V99_Dwelling &Source);

  // 17. The flue-gas heat-recovery records (owned).
  TFGHR *FFGHRSystem = nullptr;
  std::unique_ptr<TFGHR> FBlankFGHRSystem;
};
