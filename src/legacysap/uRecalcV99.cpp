/*
 * Recalculates one dwelling by preparing its data and then running a fixed table of worksheet
 * steps over it. The steps share one TV99CalcRun, through which they reach the dwelling, its data
 * and the arguments, so their results pass from step to step and the table order matters. The
 * preparation clears old results before the first step and may first recalculate a separate
 * dwelling that stands for a second main heating system. An exception marks the dwelling for
 * another run and is passed on. The registration at the end connects all this to the callers and
 * supplies a handler that clears the results when a calculation is refused.
 */
#include "uRecalcV99.h"

#include "OlderProductRecords.h"
#include "Sap_VarFields.h"
#include "common.h"
#include "uBuilding.h"
#include "uV99AppendixN.h"
#include "uV99Checklist.h"
#include "uV99Community.h"
#include "uV99Emissions.h"
#include "uV99Energy.h"
#include "uV99Fabric.h"
#include "uV99Gains.h"
#include "uV99Heating.h"
#include "uV99Payback.h"
#include "uV99Rating.h"
#include "uV99RatingsTail.h"
#include "uV99ReferenceDwelling.h"
#include "uV99Renewables.h"
#include "uV99SpaceHeating.h"
#include "uV99Temperature.h"
#include "uV99Validation.h"
#include "uV99Ventilation.h"
#include "uV99WaterHeating.h"

namespace {

// Values of SourceOfMechVentParams; with any other value SpecificFanPower uses its default
// figures.
constexpr int MechVentSourceUserDefined = 1;
constexpr int MechVentSourceDatabase = 2;
constexpr double LowEnergyLightingLimit = 0.75;

void Step1ElementStatistics(TV99CalcRun &Run) {
  ElementStatistics(Run);
}
void Step2Uvalues(TV99CalcRun &Run) {
  RefreshUvaluesFromConstructions(Run);
}
void Step3Heating(TV99CalcRun &Run) {
  HeatingSystemsAndEfficiencies(Run);
}
void Step4VolumeAndVentilation(TV99CalcRun &Run) {
  FloorAreaAndVolume(Run);
  Ventilation(Run);
}
void Step5HeatLosses(TV99CalcRun &Run) {
  HeatLosses(Run);
  OccupancyAndHotWaterUse(Run);
}
void Step6AppendixN(TV99CalcRun &Run) {
  AppendixN(Run);
}
// The delivered energy and the value of the generated electricity need the renewables step.
void Step13Community(TV99CalcRun &Run) {
  DeliveredEnergy(Run);
  PriceGeneratedElectricity(Run);
  CommunityHeating(Run);
}

// RecalcV99 runs the rows from top to bottom, so moving one changes which results it finds ready.
// A row with a null function is skipped but keeps its place, and with it the index of the rows
// after it. The size is repeated in the return type of V99WorksheetSteps, and both must change
// together.
const std::array<TV99WorksheetStep, 21> Steps{{
    {"element statistics", Step1ElementStatistics},
    {"U-values from constructions", Step2Uvalues},
    {"heating systems and efficiencies", Step3Heating},
    {"(1) volume and (2) ventilation", Step4VolumeAndVentilation},
    {"(3) heat losses", Step5HeatLosses},
    {"Appendix N", Step6AppendixN},
    {"(4) water heating", WaterHeating},
    {"(5) internal gains and (6) solar gains", InternalAndSolarGains},
    {"(7) mean internal temperature", MeanInternalTemperature},
    {"(8) space heating and cooling", SpaceHeatingAndCooling},
    {"(9) energy requirements", EnergyRequirements},
    {"renewables", Renewables},
    {"community heating", Step13Community},
    {"(10) fuel costs and SAP rating", FuelCostsAndRating},
    {"(11) and (12) emissions and primary energy", EmissionsAndPrimaryEnergy},
    {"TER fuel factor", nullptr},
    {"EPC texts and checklist values", V99EPCTextsAndChecklistStep},
    {"reference dwelling", ReferenceDwellingStep},
    {"companions", V99CompanionsStep},
    {"payback", PhotovoltaicAndWindPayback},
    {"validation", V99ValidationStep},
}};

void Clear12(Double12Array &a) {
  a = Double12Array();
}

// Step 6 of the preparation: every result the steps accumulate back to its start value.
void ClearResults(TV99CalcRun &Run) {
  // The refusal handler in RegisterV99Engine calls this as well, possibly after a calculation that
  // stopped halfway, so nothing here may rely on the preparation having finished.
  TSAP_Data &d = Run.Data;
  TSAP_V99_Dwelling &D = Run.D;
  d.Box = {};
  d.HBoxes = {};
  d.ZCBoxes = {};
  for (Double12Array *a :
       {&D.BoxG6, &D.BoxG10, &D.MicroCHP24InsteadOf16, &D.MicroCHP24InsteadOf9,
        &D.MicroCHP16InsteadOf9, &D.ExtTemperatures, &D.Box86Cool, &D.Box87Cool, &D.Box88Cool,
        &D.Box89Cool, &D.Box90Cool, &D.Box91Cool, &D.Box92Cool, &D.Box93Cool,
        // also the boxes this engine's steps form, so an undefined ventilation kind carries
        // nothing over from the previous calculation
        &D.Box22, &D.Box22a, &D.Box22b, &D.Box25, &D.Box38, &D.Box39, &D.Box40})
    Clear12(*a);
  // Assigning a new object puts every member back to its initial value, including members added
  // later.
  D.VentilationBoxes = TV99VentilationBoxes();
  D.EnergyBoxes = TV99EnergyBoxes();
  D.SpaceAndWaterEmmsionBeforeZeroing = D.SpaceAndWaterPrimaryEnergyBeforeZeroing = 0;
  D.SpaceAndWaterEmmsionForZC5BeforeZeroing = 0;
  for (Double12Array *a :
       {&D.Box211, &D.Box213, &D.Box215, &D.Box216, &D.Box217, &D.Box219, &D.Box221,
        &D.WaterheatingReqLessElecKeephot, &D.LessProvidedByElectricKeepHot})
    Clear12(*a);
  // Appendix N
  d.MicroCHPDesignHeatLoss = d.MicroCHPPlantSizeRatio = 0;
  // 0 means no group has been chosen, as the groups count from 1.
  d.MicroCHPBottomGroupToUse = d.MicroCHPTopGroupToUse = 0;
  d.Bot_CogenPlantSizeRatio = d.Top_CogenPlantSizeRatio = 0;
  d.MicroCHPHeatingSeasonThermEff = d.MicroCHPHeatingSeasonElecConsumed = 0;
  d.MicroCHPSummerSeasonThermEff = d.MicroCHPSummerSeasonElecConsumed = 0;
  d.MicroCHPDays16InsteadOf9 = d.MicroCHPDays24InsteadOf9 = d.MicroCHPDays24InsteadOf16 = 0;
  D.MicroCHPSecondFraction = 0;
  D.Bot_CogenSpaceHeatingEffs = D.Top_CogenSpaceHeatingEffs = 0;
  D.Bot_CogenNetSpecificEllecConsumedSpaceHeating = 0;
  D.Top_CogenNetSpecificEllecConsumedSpaceHeating = 0;
  D.HeatPumpRunningHoursToUse = 0;
  D.HeatPumpPlantSizeRatioTooLarge = D.HeatPumpPlantSizeRatioTooSmall = false;
  D.HeatPumpWaterHeatingInUseFactor = 0;
  // fabric statistics
  d.AchievedElementsV1 = {};
  d.RoofsWorstUvalue = d.WallsWorstUvalue = d.FloorsWorstUvalue = d.CurtainWallsWorstUvalue = 0;
  d.RoofsAreaWeightedUvalue = d.WallsAreaWeightedUvalue = d.FloorsAreaWeightedUvalue = 0;
  d.CurtainWallsAreaWeightedUvalue = d.PartyWallsAreaWeightedUvalue = 0;
  d.WallAndCurtainWallAreaWeightedUvalue = 0;
  d.RoofsTotalArea = d.WallsTotalArea = d.FloorsTotalArea = 0;
  d.CurtainWallsTotalArea = d.PartyWallsTotalArea = 0;
  d.HighestWindowUvalue = d.WindowsAreaWeightedUvalue = d.WindowsAreaWeightedUvalueForEPC = 0;
  d.WindowsAreaWeightedUvalueFor992CheckList = d.WindowsTotalArea = 0;
  d.WindowsPercentSingleGlazed = d.WindowsPercentDoubleGlazed = 0;
  d.WindowsPercentTrippleGlazed = d.WindowsPercentSecondaryGlazed = 0;
  d.TotalExposedSurfaceArea = 0;
  // wind and photovoltaics, electricity costs, community heating
  d.AverageWindSpeed = d.Pwind = d.EWind = d.EWindPrice = d.EWindCost = d.EWindEmmissions = 0;
  d.EWindPrimEnergyFactor = d.EWindPrimEnergyFactorPerYear = d.PVCostSaved = 0;
  d.HBoxes5ForPV = d.HBoxes6ForPV = 0;
  d.OnPeakElecCost = d.OffPeakElecCost = d.PumpFanEnergyCost = d.MechVentFanEnergyCost = 0;
  d.CommHeatFuelCosts = {};
  d.CO2emmFactors = {};
  d.CO2emmFactors_SecondComBoiler = {};
  d.CO2Energys = {};
  d.CO2Energys_SecondComBoiler = {};
  // controls and efficiencies of both systems
  d.PrimeControlTemp = d.PrimeControlEff = d.PrimeWaterEff = d.PrimeResponc = 0;
  d.SecondControlTemp = d.SecondControlEff = d.SecondWaterEff = d.SecondResponc = 0;
  d.PrimeControl = d.SecondControl = 0;
  D.GlobalPrimeHeatEff = 0;
  // alternative technologies
  D.AltAddTechTotalEnergySaved = D.AltAddTechTotalEnergyUsed = 0;
  D.AltAddTechTotalEmissionSaved = D.AltAddTechTotalEmissionUsed = 0;
  D.AltAddTechTotalPrimaryEnergySaved = D.AltAddTechTotalPrimaryEnergyUsed = 0;
  // These grow as lists and texts, so they are emptied rather than set to zero.
  D.UserDefinedAppendixQAirChangeRates.clear();
  D.FGHRSEquStr.clear();
  d.IsZeroCarbonDwellingHLPOK = d.IsZeroCarbonDwellingDEROK = false;
  d.IsZeroCarbonDwellingNETCO2OK = d.IsZeroCarbonDwelling = false;
  for (int i :
       {AR_PVArray2Radiation, AR_PVArray2Overshading, AR_PVArray3Radiation, AR_PVArray3Overshading})
    D.SetAR(i, 0);
  // The start value is -1 here, not 0, so this line cannot be merged into a general zeroing of the
  // data.
  d.RangeCookerAdj = -1;
  // Unlike the other flags reset here, these two start as true and stay so unless a later step
  // clears them.
  Run.V9x.PrimeUnAcceptable = Run.V9x.SecondUnAcceptable = true;
  d.PrimeFanAssisted = d.SecondFanAssisted = false;
  D.CSPUisSecondaryHeating = D.EffIncreasedByTable4c = D.WaterEffIncreasedByTable4c = false;
  D.IncrementControlStar = false;
  d.SecondFraction = 0;
}

// The general clear comes first so that it cannot wipe the values set after it. The lighting check
// fails below the limit: a fraction of 0.74 fails and 0.75 passes.
void ClearChecklistFlags(TV99CalcRun &Run) {
  TSAP_V9x_Data &x = Run.V9x;
  x.ClearChecklistResults();
  x.ChecklistLELFail = Run.Data.LowEnergyLightingFraction < LowEnergyLightingLimit;
  x.ChecklistPrimaryHeatingSystemAssessed = true;
  x.ChecklistSecondaryHeatingSystemAssessed = true;
}

// The dwelling stores each of these lists as one joined text, and the collections are rebuilt from
// it on every run. Changes made to a collection alone are therefore lost at the next calculation;
// they have to go into the stored text.
void RebuildCollections(TV99CalcRun &Run) {
  TSAP_V99_Dwelling &D = Run.D;
  D.AdditionalStandingChargesCollection.Clear();
  auto fill = [](TOwnedStringList<TNoObject> &list, const QString &joined,
                 QString (*pad)(const QString &)) {
    // Cleared before the test for an empty text, so that removing the last item also empties the
    // collection.
    list.Clear();
    if (joined.isEmpty())
      return;
    // Empty parts are dropped: "A¬¬B¬" gives two items, A and B. Each is padded by the function
    // passed in before it is added.
    for (const QString &item : joined.split(QStringLiteral("¬"), Qt::SkipEmptyParts))
      list.Add(pad(item));
  };
  fill(D.AppendixQCollection, D.getAS(AS_AppendixQItems), PadRecordString18);
  fill(D.CommunityHeatingHeatSourceCollection, D.getAS(AS_CommunityHeatSources), PadRecordString7);
  fill(D.DHWOnlyCommunityHeatingHeatSourceCollection, D.getAS(AS_DHWOnlyCommunityHeatSources),
       PadRecordString7);
}

// Picks the limits by country, and for Scotland by version too. A country other than Scotland or
// Wales gets the default set. The six figures are assigned by position, so they must keep the
// member order of TLimitingUvalues.
void ChooseLimitingUvalues(TV99CalcRun &Run) {
  TLimitingUvalues &l = Run.Limits;
  switch (Run.D.Country) {
  case id_Scotland:
    if (Run.Version == 992)
      l = {0.22, 0.15, 0.18, 1.6, 1.6, 3.3};
    else
      l = {0.25, 0.18, 0.2, 1.8, 1.8, 3.3};
    break;
  case id_Wales:
    l = {0.21, 0.15, 0.18, 1.6, 2.2, 2.2};
    break;
  default:
    l = {0.3, 0.2, 0.25, 2.0, 2.2, 2.2};
    break;
  }
  // l refers to the limits held in the run; this copy gives the dwelling's data the same figures.
  Run.Data.LimitingUvalues = l;
}

bool IsBalanced(BuildingVentilationsV98 v) {
  return v == id_V98BalancedMechNoRecover || v == id_V98BalancedMechWithRecover;
}
bool IsExtractOrPositiveInput(BuildingVentilationsV98 v) {
  return v == id_PositiveInputFromOutside || v == id_zV98WholeHouseExtracrVentilation ||
         v == id_V98DecentralizedWholeHouseExtracrVentilation;
}

// A user or product figure is used with a DefaultInUseFactor of 1.0. Without either source the fan
// power follows from the kind of ventilation and the factor is 2.5; that branch returns early so
// that the last line does not overwrite its figure.
void SpecificFanPower(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  TSAP_V99_Dwelling &D = Run.D;
  d.DefaultInUseFactor = 1.0;
  if (d.SourceOfMechVentParams == MechVentSourceUserDefined) {
    d.MechVentUserDefinedSPFToUseInCalculation = D.getSPFFromUserDefinedData();
  } else if (d.SourceOfMechVentParams == MechVentSourceDatabase) {
    if (d.VentType == id_V98DecentralizedWholeHouseExtracrVentilation) {
      d.MechVentUserDefinedSPFToUseInCalculation = D.getSPFFromUserDefinedData();
    } else {
      // The service is asked for only in this branch, so a run without such a product does not
      // need it. The factor it returns scales the database figure: 1.4 * 0.6 = 0.84.
      const auto &sfp = RequireV99Service(Run.Services.MVInUseFactorSFP, "MVInUseFactorSFP");
      d.MechVentUserDefinedSPFToUseInCalculation =
          sfp(d.VentType, d.zMechVentDuctType, D.getAB(AB_MVInUseFactorApproved),
              D.getDuctFromDatabase(), Run.Version, d.MechVentInsulatedDuct) *
          d.MechVentUnmodifiedSPFFromDB;
    }
  } else {
    if (IsBalanced(d.VentType))
      d.SpecificFanPower = 2.0;
    else if (IsExtractOrPositiveInput(d.VentType))
      d.SpecificFanPower = 0.8;
    d.DefaultInUseFactor = 2.5;
    return;
  }
  d.SpecificFanPower = d.MechVentUserDefinedSPFToUseInCalculation;
}

} // namespace

// The reference stays valid for the life of the program, as the table has static storage.
const std::array<TV99WorksheetStep, 21> &V99WorksheetSteps() {
  return Steps;
}

// Brings the dwelling to a defined start state before the first worksheet step. It runs inside the
// try block of RecalcV99, so an exception here, for instance from the second heating dwelling,
// also marks the dwelling for another run.
void PrepareV99Calculation(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  TSAP_V9x_Data &x = Run.V9x;
  TSAP_V99_Dwelling &D = Run.D;
  // 1.
  d.TankVolumeRealToUseInCalculation = d.TankVolumeRealUserEntered;
  // The steps work on the ToUseInCalculation copies, so what the user entered survives any
  // adjustment and is copied afresh on each run.
  d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation =
      d.ManuDeclaredHotWaterTankLossFactorUserEntered;
  // 2.
  if (Run.UsesPostcodeClimate())
    D.ATable171PostcodeRegion2012 =
        RequireV99Service(Run.Services.PostcodeRegion, "PostcodeRegion")(D.BuildingProjectStrs[5]);
  // 3.
  D.CSHStandardCaseCO2Emmisions = D.CSHActualCaseCO2Emmisions = 0;
  d.zLowOrZeroCarbonEnergySources.clear();
  D.SeparateDHWTestsStr.clear();
  D.SecondMainHeatingSystemHeatsMostOfHouse = false;
  D.SetAS(AS_ClearedAtCalculation14, QString());
  D.SetAS(AS_ClearedAtCalculation15, QString());
  D.SetAI(AI_ResetAtCalculation, -1);
  // 4.
  if (x.HotWaterSource == id_HotWaterCombiBoiler)
    d.zCylinderStat = true;
  // The record pointer is tested before HWVessel is read. Only a value of 1 forces the thermostat
  // and the separate timer; otherwise the entered settings stay.
  if (x.HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump && x.isHeatPumpFromDatabase() &&
      D.HeatPump2009 && D.HeatPump2009->HWVessel == 1) {
    d.zCylinderStat = true;
    d.SeperateTimerForDHW = true;
  }
  // 5.
  if (Run.Kind == ActualDER_V98SAPTypes && D.SecondMainHeatingSAP_V99_Dwelling) {
    // Calls RecalcV99 again on another dwelling. The recursion goes deeper only if that one is
    // also of the ActualDER kind and has a second heating dwelling of its own. If it throws, both
    // dwellings end up marked for another run.
    TSAP_V99_Dwelling &second = *D.SecondMainHeatingSAP_V99_Dwelling;
    second.SetSAPVersion(Run.Version);
    // A copy, so the three changes below do not reach the arguments of the outer run; the other
    // arguments are inherited.
    TV99RecalcArgs a = Run.Args;
    a.First = true;
    a.ForNIBenchmark = false;
    a.PassedEmissionFactor = 0;
    RecalcV99(second, a);
  }
  // 6.
  d.OverheatingBuildingRegionz = D.LocationInCountry;
  // Reset before the steps run, so that the catch block in RecalcV99 can set it again if one of
  // them fails.
  D.NeedsRecalc = false;
  ClearResults(Run);
  // 7.
  ClearChecklistFlags(Run);
  // 8.
  RebuildCollections(Run);
  // 9.
  if (!D.getAB(AB_SecondMainHeatingSystem))
    D.SetAR(AR_FirstMainSystemShare, 1.0);
  // 10.
  ChooseLimitingUvalues(Run);
  // 11.
  if (Run.Kind == ActualDER_V98SAPTypes) {
    // Companions must follow the same SAP_981 setting as this dwelling. Any of them may be absent
    // and is then skipped; the raw pointers are just for the loop and ownership stays with the
    // dwelling.
    for (TSAP_V99_Dwelling *c :
         {D.zEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get(), D.zHeatDemandSAP_V99_Dwelling.get(),
          D.TargetFEESAP_V99_Dwelling.get(), D.TargetSAP_V99_Dwelling2.get(),
          D.RattingsSAP_V99_Dwelling.get(), D.FabricSAP_V99_Dwelling.get(),
          D.SecondMainHeatingSAP_V99_Dwelling.get(), D.ImprovedDwellingSAP_V99_Dwelling.get(),
          D.ImprovedEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get()})
      if (c)
        c->SAP_981 = D.SAP_981;
    if (D.TargetSAP_V99_Dwelling2)
      D.TargetSAP_V99_Dwelling2->SetSAPVersion(Run.Version);
  }
  // 12.
  SpecificFanPower(Run);
}

void RecalcV99(TSAP_V99_Dwelling &Dwelling, const TV99RecalcArgs &Args) {
  // Held until the function ends, whether by return or exception. A nested run for the second
  // heating system has a scope of its own inside this one.
  const TOlderCalculationScope inProgress;
  TV99CalcRun run(Dwelling, Args);
  try {
    PrepareV99Calculation(run);
    for (const TV99WorksheetStep &step : Steps)
      if (step.Run)
        step.Run(run);
  } catch (...) {
    // The preparation has already cleared this flag, so without this line a half-finished result
    // would pass as current. The bare throw keeps the original exception type for the caller.
    Dwelling.NeedsRecalc = true; // a run that did not finish is run again
    throw;
  }
}

// The registered function captures nothing, so it can be called long after this one has returned.
void RegisterV99Engine() {
  RegisterRecalcV99Engine([](TSAP_V99_Dwelling &D, bool First, bool PassedPriceForEPC,
                             bool SupressLELOverWrite, bool ForRHI, bool RatingsOnly,
                             bool ForNIBenchmark, double PassedEmissionFactor, bool EPCFeatures) {
    // Filled by position, so the order must match the members of TV99RecalcArgs. Most of them are
    // bool, and two swapped ones would still compile.
    const TV99RecalcArgs args{First,       PassedPriceForEPC, SupressLELOverWrite,  ForRHI,
                              RatingsOnly, ForNIBenchmark,    PassedEmissionFactor, EPCFeatures};
    RunRefusableCalculation(
        D, [&] { RecalcV99(D, args); },
        [&](const QString &Reason) {
          // The run inside RecalcV99 is a local object and gone by now, so a new one is built to
          // clear the results. The reason is handed over last, after the clearing.
          TV99CalcRun run(D, args);
          ClearResults(run);
          ClearChecklistFlags(run);
          D.ClearCalculationResults(Reason);
        });
  });
}
