/*
 * Builds a dwelling together with the companion dwellings that its other calculation runs use, and
 * hands the worksheet calculation itself to an engine registered from outside. Inputs sit in the
 * numbered store, which also keeps the text lines that product records are parsed from, so a clone
 * copies the store first and rebuilds the records from it afterwards. ClearCalculationResults
 * takes results back through the whole family. The rest derives values from the inputs: fan power,
 * heat-recovery and duct checks, removal of marked openings and internal floor areas. The engine
 * and the listing builder must be registered before RecalcV99 or getInputDataLines is called.
 */
#include "OlderProductTables.h"
#include "Sap10ProductRecords.h"
#include "WWHR.h"
#include "common.h"
#include "uAnomaliesSingle.h"
#include "uBoiler2009.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uMVHRDuctRecord.h"
#include "uQelSingle.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <typeinfo>

// ---- Creation and the family ----

TSAP_V99_Dwelling::TSAP_V99_Dwelling(V98SAPTypes NewV98SAPType)
    : TSAP_V98_Dwelling(NewV98SAPType), TNumberedInputStore(TOutOfRangeRule::Raise) {
  SAP_981 = true;
  CreateCSHObjects = true;
  BuildingType = id_SAP_V99_Dwelling;

  // Construction recurses through NewCompanion and ends because the other kinds create nothing. An
  // actual dwelling makes ten companions, and its standard-case one makes a second main heating
  // dwelling of its own, so one call builds twelve objects. A companion of the actual kind would
  // recurse without end.
  if (NewV98SAPType == ActualDER_V98SAPTypes || NewV98SAPType == StandardCase_V98SAPTypes) {
    SecondMainHeatingSAP_V99_Dwelling = NewCompanion(SecondMainHeating_V98SAPTypes);
    // AI[43] is not yet set here, so this gives 990.
    SecondMainHeatingSAP_V99_Dwelling->SetSAPVersion(TSAP_V99_Dwelling::getSAPVersion());
  }
  if (NewV98SAPType == ActualDER_V98SAPTypes) {
    ImprovedEPCCostEmmAndPrimEnergySAP_V99_Dwelling =
        NewCompanion(ImprovedEPCCostEmmAndPrimEnergy_V98SAPType);
    zHeatDemandSAP_V99_Dwelling = NewCompanion(HeatDemand_V98_SAPTypes);
    TargetFEESAP_V99_Dwelling = NewCompanion(zTER_FEE_V98_SAPTypes);
    TargetSAP_V99_Dwelling2 = NewCompanion(TargetTER_V98_SAPTypes);
    RattingsSAP_V99_Dwelling = NewCompanion(Ratings_V98SAPTypes);
    FabricSAP_V99_Dwelling = NewCompanion(zFabricEnergyEfficiency_V98SAPTypes);
    CSHStandardCaseActual_V99_Dwelling = NewCompanion(StandardCase_V98SAPTypes);
    ImprovedDwellingSAP_V99_Dwelling = NewCompanion(ImprovedDwelling_V98SAPType);
    zEPCCostEmmAndPrimEnergySAP_V99_Dwelling = NewCompanion(EPCCostEmmAndPrimEnergy_V98_SAPType);
    // Lets code follow the parent pointer from the actual dwelling as well as from a companion.
    // The pointer goes up one step only: the second main heating dwelling inside the standard case
    // points to the standard case, not to the actual dwelling.
    ParentSAP_V99_Dwelling = this;
  }

  WWHRSystem1 = std::make_unique<TWWHR>();
  WWHRSystem2 = std::make_unique<TWWHR>();
  DHWOnlyHeatNetwork = std::make_unique<TComHeatingNetwork>();
  HeatNetwork = std::make_unique<TComHeatingNetwork>();
  CompensatingHeatingControl = std::make_unique<THeatingControl>();
  TTZCHeatingControl = std::make_unique<THeatingControl>();
  zCentralMEV_MVHR_2009 = std::make_unique<TCentralMEV_MVHR_2009>();
  DeCentralMEV_2009 = std::make_unique<TDeCentralMEV_2009>();
  MVHRDuct = std::make_unique<TMVHRDuct_2012>();
  // Two separate records: the blank one is the fallback of GetFGHRSystem and stays for the life of
  // the dwelling, while the stored one can be replaced. The setter does not free what it
  // overwrites, which loses nothing here because the pointer is still null.
  FBlankFGHRSystem = std::make_unique<TFGHR>();
  SetFGHRSystem(new TFGHR());

  // Runs for companions too, so each starts with the same payback defaults. A later clone
  // overwrites them with the source's store.
  const TQelSettings &settings = QelSettings();
  SetAR(AR_FeedinTarrif, settings.Default_r_FeedinTarrif);
  SetAR(AR_UnitElectrictyCost, settings.Default_r_UnitElectrictyCost);
  SetAR(AR_UnitSoldBackElectrictyCost, settings.Default_r_UnitSoldBackElectrictyCost);
  SetAR(AR_BeteForHome, settings.Default_r_BeteForHome);
  SetAR(AR_AssesmentPeriodYears, settings.Default_r_AssesmentPeriodYears);
  SetAR(AR_RPI, settings.Default_r_RPI);
  SetAR(AR_AnnualEnergyInflation, settings.Default_r_AnnualEnergyInflation);
  SetAR(AR_Year30PanelDegredationPercent, settings.Default_r_Year30PanelDegredationPercent);
  SetAR(AR_SystemLossPercent, settings.Default_r_SystemLossPercent);
  SetAR(AR_PercentGenerationExported, settings.Default_r_PercentGenerationExported);
  SetAB(AB_JunctionRowsConverted, true);
}

// FFGHRSystem is a raw owning pointer and needs a delete by hand. It may also point to the blank
// record, for instance after the result of GetFGHRSystem was passed to SetFGHRSystem;
// FBlankFGHRSystem frees that one itself, and deleting it here as well would free it twice.
TSAP_V99_Dwelling::~TSAP_V99_Dwelling() {
  if (FFGHRSystem != FBlankFGHRSystem.get())
    delete FFGHRSystem;
  FFGHRSystem = nullptr;
}

// The parent is set after the constructor has returned, so nothing in the constructor can rely on
// it. The caller must keep the result in a member of this dwelling, since the parent pointer is
// not owned and would dangle if the companion outlived it.
std::unique_ptr<TSAP_V99_Dwelling> TSAP_V99_Dwelling::NewCompanion(V98SAPTypes Kind) {
  auto companion = std::make_unique<TSAP_V99_Dwelling>(Kind);
  companion->ParentSAP_V99_Dwelling = this;
  return companion;
}

// The cast matters: with several base classes the interface part has its own address inside the
// object, and a void pointer to the whole object would be read wrongly. A null Obj or another
// identifier goes on to the base class. No reference is counted for the pointer handed out here.
std::int32_t TSAP_V99_Dwelling::QueryInterface(const QUuid &aIID, void **Obj) {
  if (Obj && aIID == ISAP_V99_Dwelling::IID) {
    *Obj = static_cast<ISAP_V99_Dwelling *>(this);
    return 0;
  }
  return TSAP_V98_Dwelling::QueryInterface(aIID, Obj);
}

std::int32_t TSAP_V99_Dwelling::getSAPVersion() const {
  // The lower bound covers a store whose version was never set: 0 reads as 990, while 992 stays
  // 992.
  return std::max(getAI(AI_SAPVersion), 990);
}

TAnomaliesSingle *TSAP_V99_Dwelling::AnomaliesSingle() const {
  return static_cast<TAnomaliesSingle *>(TSingleton::FindInstance(typeid(TAnomaliesSingle)));
}

namespace {
// A static inside a function is created on first use, so registration works even from the start-up
// code of another source file, whatever order the files are initialised in.
TRecalcV99Engine &RecalcV99Engine() {
  static TRecalcV99Engine engine;
  return engine;
}
} // namespace

// A second registration replaces the first. Passing an empty function removes the engine, and
// RecalcV99 throws again.
void RegisterRecalcV99Engine(TRecalcV99Engine Engine) {
  RecalcV99Engine() = std::move(Engine);
}

void TSAP_V99_Dwelling::RecalcV99(bool First, bool PassedPriceForEPC, bool SupressLELOverWrite,
                                  bool ForRHI, bool RatingsOnly, bool ForNIBenchmark,
                                  double PassedEmissionFactor, bool EPCFeatures) {
  if (!RecalcV99Engine())
    throw std::logic_error("No SAP 2009/2012 calculation engine is registered");
  // The dwelling goes in by reference, so the engine works on this object and leaves its results
  // in it; nothing is returned.
  RecalcV99Engine()(*this, First, PassedPriceForEPC, SupressLELOverWrite, ForRHI, RatingsOnly,
                    ForNIBenchmark, PassedEmissionFactor, EPCFeatures);
}

namespace {
// Every monthly array of the dwelling: the boxes, temperatures and tariff values of a
// calculation.
constexpr Double12Array TSAP_V99_Dwelling::*MonthlyResults[] = {
    &TSAP_V99_Dwelling::ExtTemperatures,
    &TSAP_V99_Dwelling::Eonpeak,
    &TSAP_V99_Dwelling::ElecCPSUHighRateFraction,
    &TSAP_V99_Dwelling::ElecCPSUHighRateUnits,
    &TSAP_V99_Dwelling::ElecCPSULowRateUnits,
    &TSAP_V99_Dwelling::TminMonthly,
    &TSAP_V99_Dwelling::ElectricCPSUWaterHeatingHighRateUnits,
    &TSAP_V99_Dwelling::ElectricCPSUWaterHeatingLowRateUnits,
    &TSAP_V99_Dwelling::MicroCHP24InsteadOf16,
    &TSAP_V99_Dwelling::MicroCHP24InsteadOf9,
    &TSAP_V99_Dwelling::MicroCHP16InsteadOf9,
    &TSAP_V99_Dwelling::TweekdayLivingArea,
    &TSAP_V99_Dwelling::TweekendLivingArea,
    &TSAP_V99_Dwelling::TweekdayLivingAreaCool,
    &TSAP_V99_Dwelling::TweekendLivingAreaCool,
    &TSAP_V99_Dwelling::TweekdayRestOfHouse,
    &TSAP_V99_Dwelling::TweekendRestOfHouse,
    &TSAP_V99_Dwelling::TweekdayRestOfHouseCool,
    &TSAP_V99_Dwelling::TweekendRestOfHouseCool,
    &TSAP_V99_Dwelling::TweekdayRestOfHouseSystem1,
    &TSAP_V99_Dwelling::TweekendRestOfHouseSystem1,
    &TSAP_V99_Dwelling::TweekdayRestOfHouseCoolSystem1,
    &TSAP_V99_Dwelling::TweekendRestOfHouseCoolSystem1,
    &TSAP_V99_Dwelling::TweekdayRestOfHouseSystem2,
    &TSAP_V99_Dwelling::TweekendRestOfHouseSystem2,
    &TSAP_V99_Dwelling::TweekdayRestOfHouseCoolSystem2,
    &TSAP_V99_Dwelling::TweekendRestOfHouseCoolSystem2,
    &TSAP_V99_Dwelling::Box25,
    &TSAP_V99_Dwelling::Box22,
    &TSAP_V99_Dwelling::Box22a,
    &TSAP_V99_Dwelling::Box22b,
    &TSAP_V99_Dwelling::Box38,
    &TSAP_V99_Dwelling::Box39,
    &TSAP_V99_Dwelling::Box40,
    &TSAP_V99_Dwelling::Box44,
    &TSAP_V99_Dwelling::Box45,
    &TSAP_V99_Dwelling::Box46,
    &TSAP_V99_Dwelling::Box56,
    &TSAP_V99_Dwelling::Box57,
    &TSAP_V99_Dwelling::Box59,
    &TSAP_V99_Dwelling::Box61,
    &TSAP_V99_Dwelling::Box62,
    &TSAP_V99_Dwelling::BoxG9,
    &TSAP_V99_Dwelling::BoxG10,
    &TSAP_V99_Dwelling::BoxG6,
    &TSAP_V99_Dwelling::BoxP3,
    &TSAP_V99_Dwelling::BoxP5,
    &TSAP_V99_Dwelling::BoxP6,
    &TSAP_V99_Dwelling::BoxP7,
    &TSAP_V99_Dwelling::Box63,
    &TSAP_V99_Dwelling::Box63FGHRS,
    &TSAP_V99_Dwelling::Box64,
    &TSAP_V99_Dwelling::Box64SummerImmersion,
    &TSAP_V99_Dwelling::Box217SummerImmersion,
    &TSAP_V99_Dwelling::Box65,
    &TSAP_V99_Dwelling::Box66,
    &TSAP_V99_Dwelling::Box67,
    &TSAP_V99_Dwelling::Box68,
    &TSAP_V99_Dwelling::Box69,
    &TSAP_V99_Dwelling::Box70,
    &TSAP_V99_Dwelling::Box71,
    &TSAP_V99_Dwelling::Box72,
    &TSAP_V99_Dwelling::Box73,
    &TSAP_V99_Dwelling::Box83,
    &TSAP_V99_Dwelling::Box84,
    &TSAP_V99_Dwelling::Box66Cool,
    &TSAP_V99_Dwelling::Box67Cool,
    &TSAP_V99_Dwelling::Box68Cool,
    &TSAP_V99_Dwelling::Box69Cool,
    &TSAP_V99_Dwelling::Box70Cool,
    &TSAP_V99_Dwelling::Box71Cool,
    &TSAP_V99_Dwelling::Box72Cool,
    &TSAP_V99_Dwelling::Box73Cool,
    &TSAP_V99_Dwelling::Box74Cool,
    &TSAP_V99_Dwelling::Box75Cool,
    &TSAP_V99_Dwelling::Box76Cool,
    &TSAP_V99_Dwelling::Box77Cool,
    &TSAP_V99_Dwelling::Box78Cool,
    &TSAP_V99_Dwelling::Box79Cool,
    &TSAP_V99_Dwelling::Box80Cool,
    &TSAP_V99_Dwelling::Box81Cool,
    &TSAP_V99_Dwelling::Box82Cool,
    &TSAP_V99_Dwelling::Box83Cool,
    &TSAP_V99_Dwelling::Box84Cool,
    &TSAP_V99_Dwelling::Box85Cool,
    &TSAP_V99_Dwelling::Box86Cool,
    &TSAP_V99_Dwelling::Box87Cool,
    &TSAP_V99_Dwelling::Box88Cool,
    &TSAP_V99_Dwelling::Box89Cool,
    &TSAP_V99_Dwelling::Box90Cool,
    &TSAP_V99_Dwelling::Box91Cool,
    &TSAP_V99_Dwelling::Box92Cool,
    &TSAP_V99_Dwelling::Box93Cool,
    &TSAP_V99_Dwelling::Box94Cool,
    &TSAP_V99_Dwelling::Box95Cool,
    &TSAP_V99_Dwelling::Box96Cool,
    &TSAP_V99_Dwelling::Box97Cool,
    &TSAP_V99_Dwelling::Box98Cool,
    &TSAP_V99_Dwelling::Box89CoolSystem2,
    &TSAP_V99_Dwelling::Box90CoolSystem1,
    &TSAP_V99_Dwelling::Box90CoolSystem2,
    &TSAP_V99_Dwelling::Box97aCool,
    &TSAP_V99_Dwelling::Box98HeatingSummerNotZeroed,
    &TSAP_V99_Dwelling::Box86,
    &TSAP_V99_Dwelling::Box87,
    &TSAP_V99_Dwelling::Box88,
    &TSAP_V99_Dwelling::Box89,
    &TSAP_V99_Dwelling::Box90,
    &TSAP_V99_Dwelling::Box91,
    &TSAP_V99_Dwelling::Box92,
    &TSAP_V99_Dwelling::Box93,
    &TSAP_V99_Dwelling::Box94,
    &TSAP_V99_Dwelling::Box95,
    &TSAP_V99_Dwelling::Box96,
    &TSAP_V99_Dwelling::Box97,
    &TSAP_V99_Dwelling::Box98,
    &TSAP_V99_Dwelling::Box99,
    &TSAP_V99_Dwelling::Box100,
    &TSAP_V99_Dwelling::Box101,
    &TSAP_V99_Dwelling::Box102,
    &TSAP_V99_Dwelling::Box103,
    &TSAP_V99_Dwelling::Box104,
    &TSAP_V99_Dwelling::Box105,
    &TSAP_V99_Dwelling::Box106,
    &TSAP_V99_Dwelling::Box107,
    &TSAP_V99_Dwelling::Box88System2,
    &TSAP_V99_Dwelling::Box89System2,
    &TSAP_V99_Dwelling::Box90System1,
    &TSAP_V99_Dwelling::Box90System2,
    &TSAP_V99_Dwelling::Box97a,
    &TSAP_V99_Dwelling::Box98PreRangeCookerAdj,
    &TSAP_V99_Dwelling::Box210,
    &TSAP_V99_Dwelling::Box211,
    &TSAP_V99_Dwelling::Box212,
    &TSAP_V99_Dwelling::Box213,
    &TSAP_V99_Dwelling::Box214,
    &TSAP_V99_Dwelling::Box215,
    &TSAP_V99_Dwelling::Box216,
    &TSAP_V99_Dwelling::Box217,
    &TSAP_V99_Dwelling::Box218,
    &TSAP_V99_Dwelling::Box219,
    &TSAP_V99_Dwelling::Box220,
    &TSAP_V99_Dwelling::Box221,
    &TSAP_V99_Dwelling::WaterheatingReqLessElecKeephot,
    &TSAP_V99_Dwelling::LessProvidedByElectricKeepHot,
    &TSAP_V99_Dwelling::ExternalSummerTemperatures,
    &TSAP_V99_Dwelling::tau,
    &TSAP_V99_Dwelling::alpha,
    &TSAP_V99_Dwelling::yForMonth,
    &TSAP_V99_Dwelling::yLimit,
    &TSAP_V99_Dwelling::Elm,
    &TSAP_V99_Dwelling::Eam,
    &TSAP_V99_Dwelling::Glm,
    &TSAP_V99_Dwelling::Gam,
    &TSAP_V99_Dwelling::GlmCool,
    &TSAP_V99_Dwelling::GamCool,
    &TSAP_V99_Dwelling::EnergyGeneratedForMonth};
} // namespace

// Works in three steps: the base class's results, this class's own, then those of the companions.
// A new monthly result needs an entry in MonthlyResults and a new single value a line here, or its
// old figure survives a refused calculation.
void TSAP_V99_Dwelling::ClearCalculationResults(const QString &Reason) {
  TSAP_V98_Dwelling::ClearCalculationResults(Reason);
  // The table holds pointers to members, not to data, so the same list serves whichever dwelling
  // is being cleared.
  for (Double12Array TSAP_V99_Dwelling::*a : MonthlyResults)
    this->*a = Double12Array();
  EIValue = ActualDCER = ActualSAP = ActualFEE = CommunityTER = TFEE = 0;
  SpaceHeatingDemand = 0;
  Tmin = Cmax = DD = 0;
  GlobalPrimeHeatEff = GlobalAdditionalGains = GlobalNoThermostatAdj = 0;
  GlobalWaterPumpGains = GlobalOilPumpGains = 0;
  GlobalPrimHeatingSystem = HeatingSystemRecord();
  GBoxes = {};
  RHI_SpaceHeating = RHI_WaterHeating = 0;
  PrimeHeatEffWithoutTable4cIncrementAdj = PrimeHeatEffWithoutTable4cAnyAdj = 0;
  CSHStandardCaseCO2Emmisions = CSHActualCaseCO2Emmisions = SavedCO2Over25Years = 0;
  TotalSystemOutputPV = TotalSystemOutputWind = TotalSystemOutput = 0;
  PaybackPeriod = 0;
  // These lists are emptied, not filled with zeros. Until a calculation has filled them again
  // their size is 0 and indexing by month is out of range.
  for (std::vector<double> *v :
       {&CO2Saved, &CO2SoldBack, &TotalCO2ForMonth, &RunninSumDebt, &FeedinIncome, &ExportIncome,
        &CostOfElectricitySaved, &TotalBenefit})
    v->clear();
  Year1TotalBenefit = Year1CostOfEnergySaved = Year1ExportIncome = Year1FeedinTarrif = 0;
  MicroCogenTh = Ea_initial = Ea_total = El_total = El_initial = Eb = 0;
  SpaceAndWaterPrimaryEnergyBeforeZeroing = SpaceAndWaterEmmsionBeforeZeroing = 0;
  SpaceAndWaterEmmsionForZC5BeforeZeroing = 0;
  VentilationBoxes = TV99VentilationBoxes();
  EnergyBoxes = TV99EnergyBoxes();
  // Kinds that own no companions have null entries here, hence the test below. The call recurses,
  // so the standard case also clears the second main heating dwelling it owns.
  for (TSAP_V99_Dwelling *companion :
       {CSHStandardCaseActual_V99_Dwelling.get(), SecondMainHeatingSAP_V99_Dwelling.get(),
        FabricSAP_V99_Dwelling.get(), TargetFEESAP_V99_Dwelling.get(),
        TargetSAP_V99_Dwelling2.get(), RattingsSAP_V99_Dwelling.get(),
        zHeatDemandSAP_V99_Dwelling.get(), zEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get(),
        ImprovedEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get(),
        ImprovedDwellingSAP_V99_Dwelling.get()})
    if (companion && companion != this) {
      companion->ClearCalculationResults(Reason);
      // Set after the clearing call, so the reason stands whatever that call does to the field.
      // This loop marks companions only and leaves the dwelling's own refusal and recalculation
      // flag alone.
      companion->CalculationRefusal = Reason;
      companion->NeedsRecalc = false;
    }
}

namespace {
// Held the same way as the engine: created on first use and empty until registered.
TV99InputDataLister &InputDataLister() {
  static TV99InputDataLister lister;
  return lister;
}
} // namespace

void RegisterV99InputDataLister(TV99InputDataLister Lister) {
  InputDataLister() = std::move(Lister);
}

bool TSAP_V99_Dwelling::getInputDataLines(TOwnedStringList<TInputDataLine> &SectionLines) const {
  if (!InputDataLister())
    throw std::logic_error("No SAP 2009/2012 input data listing is registered");
  InputDataLister()(*this, SectionLines);
  return true;
}

// The stored pointer is null after a null record was set, and the blank one then stands in.
// Callers must not free the result, nor keep it across ReplaceFGHRSystem or Clone, which delete
// the stored record.
TFGHR *TSAP_V99_Dwelling::GetFGHRSystem() const {
  return FFGHRSystem ? FFGHRSystem : FBlankFGHRSystem.get();
}

// An empty Value is allowed and makes readers fall back to the blank record. Value must not own
// the record already stored, because that one is deleted before the new pointer is taken over.
void TSAP_V99_Dwelling::ReplaceFGHRSystem(std::unique_ptr<TFGHR> Value) {
  if (FFGHRSystem != FBlankFGHRSystem.get())
    delete FFGHRSystem;
  FFGHRSystem = Value.release();
}

// ---- Cloning ----

void TSAP_V99_Dwelling::Clone(const TSAP_V98_Dwelling *DwellingToCloneFrom, bool FullClone) {
  // The overload is chosen by the declared type of the pointer. A dwelling of this class passed as
  // its base type lands here, and its store, product records and companions are not copied.
  TSAP_V98_Dwelling::Clone(DwellingToCloneFrom, FullClone);
}

// The order is fixed: base data, store, product records, companion. CloneProductRecords reads the
// lines from this dwelling's store, so it would rebuild the old products if it ran before the
// store copy. A null source or the dwelling itself changes nothing.
void TSAP_V99_Dwelling::Clone(const TSAP_V99_Dwelling *DwellingToCloneFrom, bool FullClone) {
  if (!DwellingToCloneFrom || DwellingToCloneFrom == this)
    return;
  const TSAP_V99_Dwelling &source = *DwellingToCloneFrom;
  TSAP_V98_Dwelling::Clone(&source, FullClone);
  GetSAP_Data()->DeclaredSEDBUKBoilerIsCondensing =
      source.GetSAP_Data()->DeclaredSEDBUKBoilerIsCondensing;

  // The whole store; a plain clone keeps the floor area of its own extra storey, and a source
  // without a boiler line leaves this dwelling its boiler with the header it was read with.
  const double ownExtraStorey = getAR(AR_ExtraStoreyFloorArea);
  // Both own values are read before CopyStoreFrom, which overwrites them.
  const QString ownBoilerHeader = getAS(AS_BoilerTableHeader);
  CopyStoreFrom(source);
  // A_R is indexed directly, without the growing write of SetAR, so the length test keeps the
  // write inside the copied array.
  if (!FullClone && LengthAR() > AR_ExtraStoreyFloorArea)
    A_R[AR_ExtraStoreyFloorArea] = ownExtraStorey;
  // The line tested is already the source's. When it is empty CloneProductRecords leaves Boiler
  // untouched, so the header has to go on matching that boiler.
  if (getAS(AS_BoilerLine).isEmpty())
    SetAS(AS_BoilerTableHeader, ownBoilerHeader);
  // These rows belong to this class and not to the store's own arrays, so the store copy does not
  // bring them.
  A_13 = source.A_13;

  CloneProductRecords(source);

  // Only this companion is cloned, in full even when the outer clone is plain; the others keep
  // what they hold. The recursion stops one level down, as a second main heating dwelling has no
  // such companion.
  if ((V98SAPType == ActualDER_V98SAPTypes || V98SAPType == StandardCase_V98SAPTypes) &&
      SecondMainHeatingSAP_V99_Dwelling && source.SecondMainHeatingSAP_V99_Dwelling)
    SecondMainHeatingSAP_V99_Dwelling->Clone(source.SecondMainHeatingSAP_V99_Dwelling.get(), true);
}

void TSAP_V99_Dwelling::CloneProductRecords(const TSAP_V99_Dwelling &Source) {
  // The table headers are those of the source's version (after the store copy also this one's).
  const bool v992 = Source.getSAPVersion() == 992;
  const auto line = [this](int n) { return getAS(n); };

  // The header of the source's live boiler comes first, as its line was read with it. Without one
  // the version decides: 992 gives "$105,210", 990 gives "$104,208". An empty line keeps the
  // present boiler.
  if (const QString boilerLine = line(AS_BoilerLine); !boilerLine.isEmpty()) {
    const QString header = Source.Boiler && !Source.Boiler->TableStr.isEmpty()
                               ? Source.Boiler->TableStr
                               : (v992 ? QStringLiteral("$105,210") : QStringLiteral("$104,208"));
    Boiler = std::make_unique<TBoiler2009>(header, boilerLine);
    SetAS(AS_BoilerTableHeader, header);
  }
  const QString wwhrHeader = v992 ? QStringLiteral("$353,453") : QStringLiteral("$351,451");
  // Each assignment frees the record held before, so pointers taken from the old records are
  // invalid after a clone.
  WWHRSystem1 = RebuiltProductRecord<TWWHR>(wwhrHeader, line(AS_WWHRSystem1Line));
  WWHRSystem2 = RebuiltProductRecord<TWWHR>(wwhrHeader, line(AS_WWHRSystem2Line));

  // The new record is built before the old one is deleted, so an exception while building leaves
  // the stored one in place. The delete must come before SetFGHRSystem, which only overwrites the
  // pointer.
  std::unique_ptr<TFGHR> fghr = RebuiltProductRecord<TFGHR>(
      (v992 ? QStringLiteral("$313,413") : QStringLiteral("$312,412")), line(AS_FGHRSLine));
  if (FFGHRSystem != FBlankFGHRSystem.get())
    delete FFGHRSystem;
  SetFGHRSystem(fghr.release());

  // The control and network headers are the same for all versions, unlike most of their
  // neighbours.
  const QString controlHeader = QStringLiteral("$371,471");
  const QString networkHeader = QStringLiteral("$501,601");
  TTZCHeatingControl =
      RebuiltProductRecord<THeatingControl>(controlHeader, line(AS_TTZCHeatingControlLine));
  DHWOnlyHeatNetwork =
      RebuiltProductRecord<TComHeatingNetwork>(networkHeader, line(AS_DHWOnlyHeatNetworkLine));
  HeatNetwork = RebuiltProductRecord<TComHeatingNetwork>(networkHeader, line(AS_HeatNetworkLine));
  CompensatingHeatingControl =
      RebuiltProductRecord<THeatingControl>(controlHeader, line(AS_CompensatingHeatingControlLine));
  zCentralMEV_MVHR_2009 = RebuiltProductRecord<TCentralMEV_MVHR_2009>(
      (v992 ? QStringLiteral("$323,426") : QStringLiteral("$321,425")), line(AS_CentralMEVLine));
  MVHRDuct =
      RebuiltProductRecord<TMVHRDuct_2012>(QStringLiteral("$341,441"), line(AS_MVHRDuctLine));
  DeCentralMEV_2009 = RebuiltProductRecord<TDeCentralMEV_2009>(
      (v992 ? QStringLiteral("$322,427") : QStringLiteral("$322,424")), line(AS_DeCentralMEVLine));

  // Reset first, so a source without a heat pump line leaves this dwelling with none. The boiler
  // is treated differently and stays.
  HeatPump2009.reset();
  if (const QString pumpLine = line(AS_HeatPumpLine); !pumpLine.isEmpty())
    HeatPump2009 = std::make_unique<THeatPump2009>(
        (v992 ? QStringLiteral("$362,464") : QStringLiteral("$361,462")), pumpLine);
}

// ---- Ventilation, WWHRS and ducts ----

double TSAP_V99_Dwelling::getSPFFromUserDefinedData() const {
  const auto &inUseFactor = ProductFieldSeams().MVInUseFactorSFP;
  if (!inUseFactor)
    return 0; // without the in-use factor table no fan power can be given: missing data
  const TSAP_Data &d = *GetSAP_Data();
  // Only the duct kind varies between calls; ventilation type, approval, duct source, version and
  // insulation are those of the dwelling.
  const auto factor = [&](int DuctKind) {
    return inUseFactor(d.VentType, DuctKind, getAB(AB_MVInUseFactorApproved), getDuctFromDatabase(),
                       getSAPVersion(), d.MechVentInsulatedDuct);
  };
  // Systems other than decentralised extract have one entered fan power: 0.8 with a factor of 1.4
  // gives 1.12.
  if (d.VentType != id_V98DecentralizedWholeHouseExtracrVentilation)
    return factor(d.zMechVentDuctType) * d.MechVentUserDefinedSPF;

  // Kitchen fans at 13 l/s, other wet rooms at 8 l/s; through-wall fans have no ductwork.
  const double ducted = factor(d.zMechVentDuctType);
  // Through-wall fans always use duct kind 2, whatever kind the dwelling has.
  const double wall = factor(2);
  // The result is an average weighted by air flow. One kitchen room fan at 0.3 and two other room
  // fans at 0.2, all with factor 1.5, give 13 * 0.45 + 8 * 0.6 = 10.65 over 13 + 16 = 29, about
  // 0.367.
  const double numerator =
      13 * (ducted * d.Kit_Room_SPF * d.Kit_Room_Num + ducted * d.Kit_Duct_SPF * d.Kit_Duct_Num +
            wall * d.Kit_Wall_SPF * d.Kit_Wall_Num) +
      8 * (ducted * d.Other_Room_SPF * d.Other_Room_Num +
           ducted * d.Other_Duct_SPF * d.Other_Duct_Num +
           wall * d.Other_Wall_SPF * d.Other_Wall_Num);
  const int denominator = 13 * (d.Kit_Room_Num + d.Kit_Duct_Num + d.Kit_Wall_Num) +
                          8 * (d.Other_Room_Num + d.Other_Duct_Num + d.Other_Wall_Num);
  // With no fans entered both sums are 0, a case to keep in mind before replacing Over with a
  // plain division.
  return Over(numerator, denominator);
}

bool TSAP_V99_Dwelling::isStorageWWHRS() const {
  // The flag outranks the records: a storage system still held in WWHRSystem1 or WWHRSystem2 does
  // not count while it is off.
  if (!getAB(AB_WWHRSPresent))
    return false;
  return (WWHRSystem1 && WWHRSystem1->WWHRInstantaneousOrStorage == 2) ||
         (WWHRSystem2 && WWHRSystem2->WWHRInstantaneousOrStorage == 2);
}

bool TSAP_V99_Dwelling::isCombinedStorageWWHRS() const {
  if (!isStorageWWHRS())
    return false;
  return (WWHRSystem1 && WWHRSystem1->WWHRStorageType == u"1") ||
         (WWHRSystem2 && WWHRSystem2->WWHRStorageType == u"1");
}

bool TSAP_V99_Dwelling::getDuctFromDatabase() const {
  // The flag alone is not enough; a missing record or an index of 0 or less gives false.
  // getSPFFromUserDefinedData passes the answer on when it asks for the in-use factor.
  return getAB(AB_MVHRDuctFromDatabase) && MVHRDuct && MVHRDuct->Index > 0;
}

// ---- Elements and openings ----

TElement *TSAP_V99_Dwelling::getElementByGUID(const QString &GUIDToFind) const {
  const TElementCollection *elements = GetElementCollection();
  // The first match wins, and a missing collection simply gives null.
  for (int i = 0; elements && i < elements->Count(); ++i)
    if (elements->Objects(i)->GUID == GUIDToFind)
      return elements->Objects(i);
  return nullptr;
}

// Call this before marking openings and DeleteAllGlassElementMarkedForDeletion afterwards, so that
// marks left from earlier do not delete anything. Openings of other classes do not carry this flag
// and are skipped.
void TSAP_V99_Dwelling::ClearAllGlassElementMarkForDeletionFlags() {
  const TElementCollection *elements = GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i) {
    const TGlassCollection *openings = elements->Objects(i)->GlassCollection;
    for (int j = 0; openings && j < openings->Count(); ++j)
      if (auto *opening = dynamic_cast<TGlassElementV98 *>(openings->Objects(j)))
        opening->MarkedForDeletion = false;
  }
}

void TSAP_V99_Dwelling::DeleteAllGlassElementMarkedForDeletion() {
  const TElementCollection *elements = GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i) {
    TGlassCollection *openings = elements->Objects(i)->GlassCollection;
    // Runs backwards because a deletion moves later openings down. With openings 1 and 2 marked, a
    // forward loop would delete 1, find the old 2 in its place and step past it. A missing list
    // starts at -1 and does nothing.
    for (int j = openings ? openings->Count() - 1 : -1; j >= 0; --j) {
      const auto *opening = dynamic_cast<const TGlassElementV98 *>(openings->Objects(j));
      if (opening && opening->MarkedForDeletion)
        openings->Delete(j);
    }
  }
}

// ---- Reduced-data building parts ----

TrdSAPBuildingPart *TSAP_V99_Dwelling::getMainDwelling() const {
  // Goes by the part number, not by the position in the list.
  for (int i = 0; i < rdSAPBuildingParts.Count(); ++i)
    if (rdSAPBuildingParts.Objects(i)->BuildingPartNumber == 1)
      return rdSAPBuildingParts.Objects(i);
  return nullptr;
}

namespace {

// The internal floor area of a storey of external area A [m2] and heat-loss perimeter P [m]
// with walls w [m] thick, by the reduced-data built form.
double InternalFloorArea(int BuiltForm, double A, double P, double w) {
  // Each formula is the product of two inner side lengths, written in terms of A and P. Outer
  // walls take off their full thickness and shared walls half of it.
  switch (BuiltForm) {
  case 1: // detached
    // A storey of 10 by 8 m has A = 80 and P = 36; with w = 0.3 this gives 80 - 10.08 - 0.36 =
    // 69.56, which is 9.4 * 7.4.
    return A - w * (P - 8 * w) - 4 * w * w;
  case 2:
  case 3:
    // Three exposed sides: the side lengths come from a quadratic in A and P, which has two
    // distinct real roots only under this test. For 8 by 6 m, A = 48 and P = 22, so u = 10 and the
    // result is 48 - 7.5 + 0.27 = 40.77, or 7.55 * 5.4. Other shapes use the formula below.
    if (8 * A < P * P) {
      const double u = std::sqrt(P * P - 8 * A);
      return A - w * (P + (P - u) / 4) + 3 * w * w;
    }
    return A - w * (P - 3 * w) + 4 * w * w;
  case 4:
    // Two opposite exposed sides, so the depth is 2A / P. With A = 40, P = 10 and w = 0.3 the
    // result is 40 - 5.4 + 0.18 = 34.78, or 4.7 * 7.4.
    return A - w * (P + 2 * Over(A, P)) + 2 * w * w;
  case 5:
    // Two adjacent exposed sides: each length loses one full wall and one half.
    return A - 1.5 * w * P + 2.25 * w * w;
  case 6:
    // One exposed side, whose length is P itself, so the depth is A / P.
    return A - w * (Over(A, P) + 1.5 * P) + 1.5 * w * w;
  default:
    // An unlisted built form gives no area, and the conversion factor in Inflate_rdSAP becomes 0
    // with it.
    return 0;
  }
}

} // namespace

// Makes two passes. The formulas hold for the outline of a whole storey, so areas and perimeters
// are first summed over all parts, and each part is then scaled by the factor of its storey.
void TSAP_V99_Dwelling::Inflate_rdSAP() {
  const TrdSAPBuildingPart *main = getMainDwelling();
  if (!main)
    throw std::runtime_error("The reduced-data dwelling has no main building part (part 1).");
  // The main part's wall thickness, turned from millimetres into metres, serves for every part:
  // 270 becomes 0.27.
  const double w = main->getmmWallThickness(Country) / 1000.0;

  // Area and heat-loss perimeter of each floor, over every building part.
  struct TFloorTotals {
    double Area = 0;      // [m2]
    double Perimeter = 0; // [m]
  };
  std::map<int, TFloorTotals> floors;
  for (int i = 0; i < rdSAPBuildingParts.Count(); ++i) {
    const auto &dimensions = rdSAPBuildingParts.Objects(i)->rdSAPFloorDimensions;
    for (int j = 0; j < dimensions.Count(); ++j) {
      const TrdSAPFloorDimension &dim = *dimensions.Objects(j);
      // A floor number seen for the first time starts from zero totals, and parts that share one
      // add up.
      floors[dim.Floor].Area += dim.TotalFloorArea;
      floors[dim.Floor].Perimeter += dim.HeatLossPerimeter;
    }
  }

  const bool measuredExternally = getAI(AI_rdSAPDimensionKind) == 2;
  for (int i = 0; i < rdSAPBuildingParts.Count(); ++i) {
    const TrdSAPBuildingPart &part = *rdSAPBuildingParts.Objects(i);
    for (int j = 0; j < part.rdSAPFloorDimensions.Count(); ++j) {
      const TrdSAPFloorDimension &dim = *part.rdSAPFloorDimensions.Objects(j);
      double c = 1;
      if (measuredExternally) {
        const TFloorTotals &floor = floors[dim.Floor];
        // The factor is internal over external area. If the 80 m2 storey that shrinks to 69.56
        // consists of parts of 60 and 20, the factor is 0.8695 and they become 52.17 and 17.39.
        c = Over(InternalFloorArea(getAI(AI_rdSAPBuiltForm), floor.Area, floor.Perimeter, w),
                 floor.Area);
      }
      // A floor 0 with a negative construction code is stored in slot 1. Only the slot moves; the
      // totals above stay under the floor's own number.
      const int floorIndex = dim.Floor == 0 && dim.FloorConstruction < 0 ? 1 : dim.Floor;
      // Rounding comes after scaling, so the factor keeps its full precision. Part and floor
      // numbers must lie within the bounds of rdSAPFloorAreas.
      rdSAPFloorAreas[part.BuildingPartNumber][floorIndex] = Round2DP(c * dim.TotalFloorArea);
    }
  }
}
