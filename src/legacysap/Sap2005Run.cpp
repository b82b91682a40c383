#include "Sap2005Run.h"

#include "Sap2005Assessed.h"
#include "uBuilding.h"

#include <algorithm>

TSap2005Run::TSap2005Run(TSAP_V98_Dwelling &ADwelling, bool AFirst, bool APriceForEPC,
                         bool ASupressLELOverWrite, TLinkedUvalueLookup ALinkedUvalue)
    : Dwelling(ADwelling), D(*ADwelling.SAP_Data()), V(*ADwelling.SAP_V9x_Data()), First(AFirst),
      PriceForEPC(APriceForEPC), SupressLELOverWrite(ASupressLELOverWrite),
      LinkedUvalue(std::move(ALinkedUvalue)) {}

namespace {

// Step 3: what the previous run left that this one must not build on.
void ClearPreviousResults(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  d.NI_Es = d.NI_Ew = d.NI_Epf = d.NI_El = d.NI_Csandw = d.NI_Cl = d.NITypicalNewBuild = 0;
  d.HeatPumpSupplyingAllHotWater = false;
  d.HeatPumpUnitPrice = 0;
  d.Box107BeforeZeroing = 0;
  d.DHWOnlyComunityHeatDistLoss = 0;
  d.UseSecondCommunityBoiler = false;
  d.PermittedByDHCGCylinderLoss = 0;
  d.CheckListBoilerMoreThanFourPercentBetter = false;
  d.MicroCHPAnualSpaceHeatingHeat = d.MicroCHPAnualWaterHeatingHeat = d.MicroCHPAuxHeatRequired = 0;
  d.MicroCHPHeatingSeasonThermEff = d.MicroCHPSummerSeasonThermEff = 0;
  d.MicroCHPHeatingSeasonElecConsumed = d.MicroCHPSummerSeasonElecConsumed = 0;
  d.MicroCHPDesignHeatLoss = d.MicroCHPPlantSizeRatio = 0;
  d.MicroCHPDays16InsteadOf9 = d.MicroCHPDays24InsteadOf9 = d.MicroCHPDays24InsteadOf16 = 0;
  d.microCHPWinterEmmFactor = d.microCHPWinterEmmisions = d.microCHPSummerEmmFactor = 0;
  d.microCHPSummerEmmisions = d.microCHPWinterPrimeFactor = d.microCHPWinterPrime = 0;
  d.microCHPSummerPrimeFactor = d.microCHPSummerPrime = 0;
  d.ElectPartOfCombiLoss = 0;
  d.InstantWaterHeatingUnitFuelPrice = 0;
  d.CommunityHeatingWaterHeatingRequirement = 0;
  d.HeatPumpSPFT = 0;
  d.UnitCostOfLightingElectric = 0;
  d.IsZeroCarbonDwellingHLPOK = d.IsZeroCarbonDwellingDEROK = false;
  d.IsZeroCarbonDwellingNETCO2OK = d.IsZeroCarbonDwelling = false;
  d.HBoxes5ForPV = d.HBoxes6ForPV = 0;
  d.AltTechTotalEnergySaved = d.AltTechTotalEnergyUsed = 0;
  d.AltTechEnergySavedUnitPrice = d.AltTechEnergyUsedUnitPrice = 0;
  d.OnPeakElecCost = d.OffPeakElecCost = d.PumpFanEnergyCost = 0;
  d.CommHeatFuelCosts.fill(0);
  d.CO2emmFactors.fill(0);
  d.CO2Energys.fill(0);
  d.CO2emmFactors_SecondComBoiler.fill(0);
  d.CO2Energys_SecondComBoiler.fill(0);
  d.SecondControlTemp = d.SecondControlEff = d.SecondResponc = 0;
  d.PrimeControlTemp = d.PrimeControlEff = d.PrimeWaterEff = d.PrimeResponc = 0;
  d.SecondNumberOfBoilers = d.SecondNumberOfPumps = d.SecondTable4HeatingType = 0;
  d.PrimeControl = d.PrimeNumberOfPumps = d.PrimTable4HeatingType = 0;
  d.SecondControl = 0;
  d.SpaceHeatingUnadjustedEfficiency = 0;
  d.TotalExposedSurfaceArea = 0;
  d.ComunityWaterHeatingEnergyImersion = 0;
  d.PVCostSaved = 0;
  d.AverageWindSpeed = d.Pwind = d.EWind = d.EWindCost = d.EWindEmmissions = 0;
  d.EWindPrimEnergyFactor = d.EWindPrimEnergyFactorPerYear = 0;
  d.HeatPumpWaterEff = 0;
  // Results of the later sections, so that none of the previous run survives.
  d.Ch_value = d.zCl_value = d.Target_Ch = d.zTarget_Cl = 0;
  d.AnnualLightingCost = d.AnnualHeatingCost = d.AnnualHotwaterCost = 0;
  d.TotalPrimaryEnergy = d.TotalPrimaryEnergyPerm2 = d.TonnesOfCO2PerYear = 0;
  d.TotalSpaceHeatingAndWater = 0;
  // Values only some ways of heating set: none of them may come from the dwelling's previous
  // system (the ratings dwelling's saved CHP credit feeds the zero-carbon assessment).
  d.WaterHeatingEff = 0;
  d.ComunityWaterHeatingEnergyRequirement = 0;
  d.SavedBox115 = 0;
  d.microCHRWinterWaterHeatingOutput = d.microCHRSummerWaterHeatingOutput = 0;
  d.microCHRTotalWinterWaterHeatingEnergyReq = d.microCHRTotalSummerWaterHeatingEnergyReq = 0;
  Run.V.PrimeControlXMLCode = 0;
  Run.V.SecondControlXMLCode = 0;
}

// The inputs a run replaces for its own use: the stand-in secondary heating of a Scottish
// assessed dwelling (step 4), the secondary heating an electric CPSU takes over and the cylinder
// heater of a storage combi. The user's values are put back however the run ends, so the
// dwelling keeps what was entered and the next run starts from it.
class TRunInputs {
public:
  explicit TRunInputs(TSap2005Run &Run) : FRun(Run) {
    const TSAP_V9x_Data &v = Run.V;
    FGroup = v.SecondHeatingGroup;
    FSubGroup = v.SecondSubGroupName;
    FType = v.SecondTypeName;
    FFuel = v.SecondFuelName;
    FControls = v.SecondControlsName;
    FTankHeater = Run.D.TankHeater;
  }
  ~TRunInputs() { Restore(); }
  TRunInputs(const TRunInputs &) = delete;
  TRunInputs &operator=(const TRunInputs &) = delete;

  void SubstituteScottishSecondaryHeating() {
    TSAP_V9x_Data &v = FRun.V;
    if (FRun.Dwelling.V98SAPType != ActualDER_V98SAPTypes || FRun.Dwelling.Country != id_Scotland ||
        v.SecondHeatingGroup != id_UndefinedHeatingSystemGroup)
      return;
    v.SecondHeatingGroup = id_Room;
    v.SecondSubGroupName = QStringLiteral("Electric (direct acting)");
    v.SecondTypeName = QStringLiteral("Panel, convector or radiant heaters");
    v.SecondFuelName = QStringLiteral("Standard tariff");
    v.SecondControlsName.clear();
    FRun.ScottishSecondarySubstituted = true;
  }

  void Restore() {
    TSAP_V9x_Data &v = FRun.V;
    v.SecondHeatingGroup = FGroup;
    v.SecondSubGroupName = FSubGroup;
    v.SecondTypeName = FType;
    v.SecondFuelName = FFuel;
    v.SecondControlsName = FControls;
    FRun.D.TankHeater = FTankHeater;
  }

private:
  TSap2005Run &FRun;
  HeatingSystemGroups FGroup = id_UndefinedHeatingSystemGroup;
  QString FSubGroup, FType, FFuel, FControls;
  HotWaterHeatings FTankHeater = id_UndefinedHotWaterHeating;
};

TLinkedUvalueLookup &RegisteredLinkedUvalue() {
  static TLinkedUvalueLookup lookup;
  return lookup;
}

} // namespace

void RunSap2005Worksheet(TSap2005Run &Run) {
  const TOlderCalculationScope inProgress;
  TSAP_V98_Dwelling &dw = Run.Dwelling;
  TSAP_Data &d = Run.D;
  TSAP_V9x_Data &v = Run.V;
  // Results are valid only once the whole run has completed.
  dw.NeedsRecalc = true;

  d.TankVolumeRealToUseInCalculation = d.TankVolumeRealUserEntered;
  d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation =
      d.ManuDeclaredHotWaterTankLossFactorUserEntered;
  Run.OpeningsAverageULimit = 2.2;
  Run.FloorsAverageULimit = 0.25;
  ClearPreviousResults(Run);
  TRunInputs inputs(Run);
  inputs.SubstituteScottishSecondaryHeating();

  v.ClearChecklistResults();
  d.RangeCookerAdj = -1;
  v.PrimeUnAcceptable = true;
  v.SecondUnAcceptable = true;
  d.PrimeFanAssisted = false;
  d.SecondFanAssisted = false;
  d.SecondFraction = 0;
  d.Box.Items.fill(0);
  d.HBoxes.fill(0);
  d.ZCBoxes.fill(0);

  const bool scotland = dw.Country == id_Scotland;
  Run.WallsAverageULimit = scotland ? 0.30 : 0.35;
  Run.RoofsAverageULimit = scotland ? 0.20 : 0.25;
  if (dw.V98SAPType == ActualDER_V98SAPTypes) {
    if (dw.TargetSAP_V98_Dwelling2)
      dw.TargetSAP_V98_Dwelling2->SAP_981 = dw.SAP_981;
    if (dw.RattingsSAP_V98_Dwelling)
      dw.RattingsSAP_V98_Dwelling->SAP_981 = dw.SAP_981;
  }

  DefaultSpecificFanPower(Run);
  // The statistics show the U-values the worksheet uses: refresh the linked ones first.
  if (dw.V98SAPType == ActualDER_V98SAPTypes)
    RefreshLinkedUvalues(Run);
  FabricStatistics(Run);
  // The heating lookups read this run's floor area, not the previous run's.
  double area = 0;
  for (int storey = 1; storey <= 7; ++storey)
    area += d.zFloorAreaV98[storey];
  d.SetTotalFloorArea(area);
  HeatingSystemsAndControls(Run);
  DimensionsVentilationAndHeatLosses(Run);
  WaterHeatingRequirement(Run);
  GainsTemperatureAndSpaceHeating(Run);
  EnergyRequirementsAndCosts(Run);
  RatingEmissionsAndImpact(Run);
  SummerOverheatingAllFacings(Run);

  const bool assessed = dw.V98SAPType == ActualDER_V98SAPTypes;
  TSAP_V98_Dwelling *ratings = assessed ? dw.RattingsSAP_V98_Dwelling.get() : nullptr;
  if (assessed) {
    // Only a ratings dwelling calculated in this run may feed the zero-carbon assessment.
    if (ratings)
      ratings->NeedsRecalc = true;
    for (const TSap2005AssessedStep &step : Sap2005AssessedDwellingSteps())
      if (step.Run)
        step.Run(Run);
  }
  inputs.Restore();
  if (ratings && !ratings->NeedsRecalc)
    ZeroCarbonAssessment(dw, *ratings);
  if (assessed)
    FillSap2005DynamicEPCRecord(Run);

  dw.NeedsRecalc = false;
}

const std::array<TSap2005AssessedStep, 3> &Sap2005AssessedDwellingSteps() {
  static const std::array<TSap2005AssessedStep, 3> steps{{
      {"checklist values", &ChecklistValues},
      {"target reference dwelling", &TargetReferenceDwelling},
      {"ratings dwelling and DER/TER comparison",
       [](TSap2005Run &Run) { RatingsDwelling(Run, Run.ScottishSecondarySubstituted); }},
  }};
  return steps;
}

void SummerOverheatingAllFacings(TSap2005Run &Run) {
  TSAP_V98_Dwelling &dw = Run.Dwelling;
  if (dw.GetBuildingFaces() != id_EW) {
    SummerOverheating(Run);
    return;
  }
  // Orientation not given: the worst of the eight facings, the first one on a tie.
  double worst = -999;
  Orientations worstFacing = id_N;
  for (int facing = id_N; facing <= id_NW; ++facing) {
    dw.SetBuildingFaces(Orientations(facing));
    SummerOverheating(Run);
    if (Run.D.Tthreshold > worst) {
      worst = Run.D.Tthreshold;
      worstFacing = Orientations(facing);
    }
  }
  // The summer values shown are those of the worst facing, so that they add up to its threshold.
  dw.SetBuildingFaces(worstFacing);
  SummerOverheating(Run);
  dw.SetBuildingFaces(id_EW);
  Run.D.WorstCaseBuildingOrientationForSummerOverheating = worstFacing;
}

void RegisterSap2005Engine(TLinkedUvalueLookup LinkedUvalue) {
  RegisteredLinkedUvalue() = std::move(LinkedUvalue);
  TSAP_V98_Dwelling::RegisterSap2005Engine(
      [](TSAP_V98_Dwelling &Dwelling, bool First, bool PriceForEPC, bool SupressLEL) {
        RunRefusableCalculation(
            Dwelling,
            [&] {
              TSap2005Run run(Dwelling, First, PriceForEPC, SupressLEL, RegisteredLinkedUvalue());
              RunSap2005Worksheet(run);
            },
            [&](const QString &Reason) {
              TSap2005Run run(Dwelling, First, PriceForEPC, SupressLEL);
              ClearPreviousResults(run);
              run.V.ClearChecklistResults();
              Dwelling.ClearCalculationResults(Reason);
            });
      });
}
