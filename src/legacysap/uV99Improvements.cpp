/*
 * Tries lighting, solar water heating, photovoltaics and a wind turbine in turn on a dwelling
 * companion, storing ratings, cost savings and indicative costs. A trial writes new inputs into
 * the companion, recalculates it and reads the results back from the same object. A measure found
 * useful stays in place and the next one builds on it; otherwise its saved inputs are put back and
 * the companion is recalculated. The old results must therefore be cleared, the baseline costs
 * taken and the inputs saved before the first trial. Registered services supply the progress
 * display and print mode when the caller passes no context.
 */
#include "uV99Improvements.h"

#include "OlderCalcHelpers.h"
#include "OlderFuelPrices.h"
#include "OlderProductRecords.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uProgress.h"
#include "uV99Gains.h"
#include "uV99Rating.h"
#include "uV99Results.h"
#include "uV99WaterHeating.h"

namespace {

// A smaller cylinder is enlarged to this volume when solar heating is tried, unless the heat
// source rules it out.
constexpr double SolarCylinderVolume = 190; // [litres]
// The only terrain type for which Wind() tries a turbine.
constexpr int RuralTerrain = 2;

// Everything the measures change, as the companion had it before them.
struct TSavedInputs {
  double LowEnergyLightingFraction = 0;
  int LowEnergyOutlets = 0;
  SolarCollectorTypes SolarCollectorType{};
  double SolarZeroLossEff = 0, SolarCollectorHeatLossCoef = 0, SolarSecondOrder = 0;
  SolarTankDirections SolarTankDirection{};
  SolarPannelPitchs SolarPannelPitch{};
  int SolarPannelsOvershading = 0;
  double SolarTankVolume = 0;
  bool SeparateSolarCylinder = false, SolarPoweredPump = false;
  double PhotovoltaicsPeakkW = 0;
  SolarTankDirections PVDirection{};
  SolarPannelPitchs PVPitch{};
  int PVOvershading = 0;
  int Turbines = 0;
  double TurbineAboveRidge = 0, TurbineRotorDiameter = 0;
  // The volume as entered, from before any enlargement; the solar rules compare and rescale
  // against it.
  double TankVolumeUserEntered = 0;
  // Taken from the loss factor in use, not the entered one; RestoreSolar() writes it back to both
  // fields.
  double DeclaredLossToUse = 0;
};

// Holds references into the companion, so whatever it assigns changes the dwelling itself. One
// object serves one run, because the saved inputs and the running cost belong to that run.
class TEvaluation {
public:
  TEvaluation(TSAP_V99_Dwelling &Companion, const TV99ImprovementContext &Context)
      : C(Companion), d(*Companion.GetSAP_Data()), x(*Companion.GetSAP_V9x_Data()), Ctx(Context) {
    Args.SupressLELOverWrite = true;
    Args.RatingsOnly = true;
    Args.PassedPriceForEPC = C.V98SAPType == ImprovedEPCCostEmmAndPrimEnergy_V98SAPType;
    // Between the recalculations only the ratings, emissions, primary energy and costs are
    // read; the feature table is built by the last one, whose results are the ones kept.
    Args.EPCFeatures = false;
    // The choices are read from the improved companion's flags, so that companion has to be
    // evaluated before this one.
    if (Args.PassedPriceForEPC && C.ParentSAP_V99_Dwelling)
      Sibling = C.ParentSAP_V99_Dwelling->ImprovedDwellingSAP_V99_Dwelling.get();
    // A companion must not take its own flags as the decision: Clear() has just set them to false,
    // and no measure would be kept.
    if (Sibling == &C)
      Sibling = nullptr;
  }

  void Run();

private:
  void Recalc(const QString &Caption = QString()) {
    if (Ctx.Progress) {
      if (!Caption.isEmpty())
        Ctx.Progress->Caption(Caption);
      Ctx.Progress->Step();
    }
    // A recalculation supplied by the context receives the whole argument record, while the
    // built-in one gets it field by field. A field added to the record has to be added to this
    // call too.
    if (Ctx.Recalc)
      Ctx.Recalc(C, Args);
    else
      C.RecalcV99(Args.First, Args.PassedPriceForEPC, Args.SupressLELOverWrite, Args.ForRHI,
                  Args.RatingsOnly, Args.ForNIBenchmark, Args.PassedEmissionFactor,
                  Args.EPCFeatures);
  }
  QString CostText(const QString &Code, double Count) const {
    if (Ctx.CostText)
      return Ctx.CostText(Code, Count);
    return GetIndicativeCostText(Code, QString::fromLatin1(ImprovementCostTable), Count);
  }
  double SAPValue() { return getV99SAPvalue(C); }
  double EIValue() const { return getEIValue(C); }
  // On the improved EPC-costs companion the improved companion's choice holds.
  bool Useful(bool ByThreshold, bool TSAP_Data::*Flag) const {
    return Sibling ? Sibling->GetSAP_Data()->*Flag : ByThreshold;
  }
  // Returns the fall in annual cost since the last kept measure and moves the mark on. With totals
  // of 1000, then 950, then 900 the savings are 50 and 50, not 50 and 100. It must be called once
  // per kept measure and not for a rejected one, or the next saving would start from the wrong
  // total.
  double Saving() {
    const double total = V99TotalAnnualEnergyCost(d);
    const double saving = Running - total;
    Running = total;
    return saving;
  }

  void Clear();
  void Save();
  void Lighting();
  void Solar();
  void SolarCylinder();
  void RestoreSolar();
  void Photovoltaics();
  void Wind();

  TSAP_V99_Dwelling &C;
  TSAP_Data &d;
  TSAP_V9x_Data &x;
  // Held by reference, so the caller's context has to outlive the run.
  const TV99ImprovementContext &Ctx;
  TSAP_V99_Dwelling *Sibling = nullptr;
  TV99RecalcArgs Args;
  TSavedInputs Saved;
  // Annual cost after the last kept measure; Run() sets it to the baseline total before the first
  // call of Saving().
  double Running = 0;
};

// Rejected and skipped measures do not write their saving or cost text, so the zeros and empty
// texts set here are what remains for them.
void TEvaluation::Clear() {
  d.DynamicEPCRecord.NITypicalNewBuild = d.NITypicalNewBuild;
  d.PotentailAnnualEnergyUse_101 = d.PotentailCO2AnnualEmmisions_101 = 0;
  d.AnnualHeatingCostPotential_101 = d.AnnualLightingCostPotential_101 = 0;
  d.AnnualHotWaterCostPotential_101 = 0;
  for (double *v : {&d.ImprovedSAPValue_101, &d.ImprovedSAPValue_102, &d.ImprovedSAPValue_103,
                    &d.ImprovedSAPValue_104, &d.ImprovedEIValue_101, &d.ImprovedEIValue_102,
                    &d.ImprovedEIValue_103, &d.ImprovedEIValue_104, &d.AnnualCostSaving_101,
                    &d.AnnualCostSaving_102, &d.AnnualCostSaving_103, &d.AnnualCostSaving_104})
    *v = 0;
  for (QString *t :
       {&C.IndicativeCost_101, &C.IndicativeCost_102, &C.IndicativeCost_103, &C.IndicativeCost_104})
    t->clear();
  C.RHI_SpaceHeating = C.RHI_WaterHeating = 0;
  d.LEL_UsefullImprovement_101 = d.SolarWaterHeatingUsefullImprovement_102 = false;
  d.PhotovoltaicsUsefullImprovement_103 = d.WindTurbineUsefullImprovement_104 = false;
}

void TEvaluation::Save() {
  TSavedInputs &s = Saved;
  s.LowEnergyLightingFraction = d.LowEnergyLightingFraction;
  d.SavedLELPercent = d.LowEnergyLightingFraction;
  s.SolarCollectorType = d.SolarCollectorType;
  s.SolarZeroLossEff = d.SolarZeroLossEff;
  s.SolarCollectorHeatLossCoef = d.SolarCollectorHeatLossCoef;
  // The second-order coefficient and the outlet counts live in the companion's indexed arrays, not
  // in the data records, and are read and put back through their accessors.
  s.SolarSecondOrder = C.getAR(AR_SolarSecondOrderCoefficient);
  s.SolarTankDirection = x.SolarTankDirection;
  s.SolarPannelPitch = d.SolarPannelPitch;
  s.SolarPannelsOvershading = d.SolarPannelsOvershading;
  s.SolarTankVolume = d.SolarTankVolume;
  s.SeparateSolarCylinder = d.SeparateSolarCylinder;
  s.SolarPoweredPump = d.SolarPoweredPump;
  s.PhotovoltaicsPeakkW = d.PhotovoltaicsPeakkW;
  s.PVDirection = x.PVDirection;
  s.PVPitch = d.PVPitch;
  s.PVOvershading = d.PVOvershading;
  s.Turbines = x.WindTurbines_NumberOfTurbines;
  s.TurbineAboveRidge = x.WindTurbines_m_TurbineAboveRidge;
  s.TurbineRotorDiameter = x.WindTurbines_m_TurbineRotorDiameter;
  s.TankVolumeUserEntered = d.TankVolumeRealUserEntered;
  s.DeclaredLossToUse = d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation;
  s.LowEnergyOutlets = C.getAI(AI_LowEnergyFixedLightingOutlets);
}

// Sets all fixed outlets to low energy and judges by the share before the change, not by the
// rating gained. A saved share of 0.6 keeps the measure and 0.8 rejects it, unless the improved
// companion decides.
void TEvaluation::Lighting() {
  C.SetAI(AI_LowEnergyFixedLightingOutlets, C.getAI(AI_FixedLightingOutlets));
  d.LowEnergyLightingFraction = 1;
  Recalc(QStringLiteral("LEL Improvement"));
  d.ImprovedSAPValue_101 = SAPValue();
  d.ImprovedEIValue_101 = EIValue();
  d.LEL_UsefullImprovement_101 =
      Useful(d.SavedLELPercent < 0.75, &TSAP_Data::LEL_UsefullImprovement_101);
  d.PotentailAnnualEnergyUse_101 = d.TotalPrimaryEnergyPerm2;
  d.PotentailCO2AnnualEmmisions_101 = d.TonnesOfCO2PerYear;
  if (d.LEL_UsefullImprovement_101) {
    d.AnnualCostSaving_101 = Saving();
    d.AnnualHeatingCostPotential_101 = d.AnnualHeatingCost;
    d.AnnualLightingCostPotential_101 = d.AnnualLightingCost;
    d.AnnualHotWaterCostPotential_101 = d.AnnualHotwaterCost;
    // Only the outlets still to be changed are priced: 10 fixed outlets with 4 already low energy
    // give a count of 6.
    C.IndicativeCost_101 =
        CostText(QStringLiteral("E"), C.getAI(AI_FixedLightingOutlets) - Saved.LowEnergyOutlets);
    return;
  }
  d.LowEnergyLightingFraction = Saved.LowEnergyLightingFraction;
  C.SetAI(AI_LowEnergyFixedLightingOutlets, Saved.LowEnergyOutlets);
  // The ratings still describe the rejected lighting until this run; the solar gain is measured
  // from the values read after it.
  Recalc();
  d.PotentailAnnualEnergyUse_101 = d.TotalPrimaryEnergyPerm2;
  d.PotentailCO2AnnualEmmisions_101 = d.TonnesOfCO2PerYear;
  // With the lighting rejected, the potential costs equal the current ones, so no saving is shown
  // between them.
  d.AnnualLightingCostPotential_101 = d.AnnualLightingCostCurrent;
  d.AnnualHeatingCostPotential_101 = d.AnnualHeatingCostCurrent;
  d.AnnualHotWaterCostPotential_101 = d.AnnualHotWaterCostCurrent;
  d.ImprovedSAPValue_101 = SAPValue();
  d.ImprovedEIValue_101 = EIValue();
}

// Decides whether the solar store goes into the existing cylinder, enlarged if need be, or into a
// separate one. Later rules overwrite earlier ones, so their order matters. A 110 litre tank grows
// to 190 and is shared; if it is boiler-fed and the main system is a heat pump, the last rule
// returns it to 110 and makes the solar cylinder separate.
void TEvaluation::SolarCylinder() {
  const HotWaterSources s = x.HotWaterSource;
  // A reference to the volume used in the calculation, so assigning V changes the dwelling.
  double &V = d.TankVolumeRealToUseInCalculation;
  bool grow = true, forced = false;
  // When the second main system heats the water, its heat pump's vessel code decides: 1 leaves the
  // enlargement possible but makes the solar cylinder separate, 2 prevents the enlargement, which
  // also makes it separate.
  if (C.getAB(AB_WaterFromSecondMainSystem) && C.getAB(AB_SecondMainHeatingSystem) &&
      d.TankHeater == id_BoilerFeedz && Ctx.SecondMainHeating) {
    C.ObjectToUseForHotwater = Ctx.SecondMainHeating;
    if (const THeatPump2009 *hp = Ctx.SecondMainHeating->HeatPump2009.get()) {
      if (hp->HWVessel == 1)
        forced = true;
      else if (hp->HWVessel == 2)
        grow = false;
    }
  }
  // Fixed before V is changed, so a multi-point heater counts as having a tank only if it had one
  // at the outset.
  const bool multiPointWithTank = s == id_HotWaterMultiPoint && V > 0;
  const bool cylinderSource = s == id_HotWaterTank || s == id_HotWaterInstantAtPointOfUse ||
                              s == id_HotWaterCommunityHeating ||
                              s == id_HotWaterBoilerWithThermalStore ||
                              s == id_HotWaterFromMicroCHPOrDBHeatPump ||
                              s == id_HotWaterCommunityDHWOnly || multiPointWithTank;
  if (cylinderSource && V < SolarCylinderVolume && grow) {
    V = d.TankVolumeRealUserEntered = SolarCylinderVolume;
    if (C.UseManuDeclaredHotWaterTankLossFactor) {
      const TSAP_V99_Dwelling &P = C.ParentSAP_V99_Dwelling ? *C.ParentSAP_V99_Dwelling : C;
      const TSAP_Data &p = *P.GetSAP_Data();
      // Without a parent the saved values are needed, because the line above has already
      // overwritten this dwelling's entered volume with 190. Reading it back would compare 190
      // with 190 and leave the loss unscaled.
      const double parentLoss =
          &P == &C ? Saved.DeclaredLossToUse : p.ManuDeclaredHotWaterTankLossFactorUserEntered;
      const double parentVolume =
          &P == &C ? Saved.TankVolumeUserEntered : p.TankVolumeRealUserEntered;
      d.ManuDeclaredHotWaterTankLossFactorUserEntered =
          parentLoss * Over(SolarCylinderVolume, parentVolume) *
          Over(CalcCylinderVolumeFactor(SolarCylinderVolume),
               CalcCylinderVolumeFactor(parentVolume));
    }
  }
  bool separate = !(s == id_HotWaterTank || s == id_HotWaterCommunityHeating ||
                    s == id_HotWaterFromMicroCHPOrDBHeatPump || multiPointWithTank);
  if (!grow || forced)
    separate = true;
  if (s == id_HotWaterCommunityDHWOnly && d.ComunityHeatHotWaterCylInHousez)
    separate = false;
  const double savedUser = Saved.TankVolumeUserEntered;
  // Undoes the enlargement made above: this source keeps the vessel volume entered and gets a
  // separate solar cylinder.
  if (s == id_HotWaterFromMicroCHPOrDBHeatPump) {
    V = d.TankVolumeRealUserEntered = savedUser;
    separate = true;
  }
  d.SolarPoweredPump = false;
  if (s == id_HotWaterFromMicroCHPOrDBHeatPump && savedUser == 0) {
    separate = true;
    V = d.TankVolumeRealUserEntered = 0;
  }
  // Has to follow the two rules above, which it overrides: a micro-CHP entered with a 120 litre
  // vessel ends with a shared 190 litre cylinder.
  if (x.isMicroCHP() && savedUser > 0) {
    separate = false;
    V = d.TankVolumeRealUserEntered = SolarCylinderVolume;
  }
  if (s == id_HotWaterCommunityHeating && !d.ComunityHeatHotWaterCylInHousez) {
    V = d.TankVolumeRealUserEntered = savedUser;
    separate = true;
  }
  if (s == id_HotWaterTank && d.TankHeater == id_BoilerFeedz && x.isHeatPump()) {
    V = d.TankVolumeRealUserEntered = savedUser;
    separate = true;
  }
  d.SeparateSolarCylinder = separate;
  // Scales the saved loss factor from the entered volume to the final one, so it must come after
  // the last change of V. A separate solar cylinder leaves the existing cylinder's factor as it
  // was.
  if (C.UseManuDeclaredHotWaterTankLossFactor && !separate)
    d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation =
        Saved.DeclaredLossToUse * Over(V, savedUser) *
        Over(CalcCylinderVolumeFactor(V), CalcCylinderVolumeFactor(savedUser));
}

void TEvaluation::RestoreSolar() {
  const TSavedInputs &s = Saved;
  d.SolarCollectorType = s.SolarCollectorType;
  d.SolarZeroLossEff = s.SolarZeroLossEff;
  d.SolarCollectorHeatLossCoef = s.SolarCollectorHeatLossCoef;
  C.SetAR(AR_SolarSecondOrderCoefficient, s.SolarSecondOrder);
  x.SolarTankDirection = s.SolarTankDirection;
  d.SolarPannelPitch = s.SolarPannelPitch;
  d.SolarPannelsOvershading = s.SolarPannelsOvershading;
  d.SolarTankVolume = s.SolarTankVolume;
  // Zero is the right value to return to, since Solar() gets past its first test only when there
  // is no collector area.
  d.SolarPannelArea = 0;
  d.SeparateSolarCylinder = s.SeparateSolarCylinder;
  d.SolarPoweredPump = s.SolarPoweredPump;
  d.TankVolumeRealToUseInCalculation = d.TankVolumeRealUserEntered = s.TankVolumeUserEntered;
  d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation = s.DeclaredLossToUse;
  d.ManuDeclaredHotWaterTankLossFactorUserEntered = s.DeclaredLossToUse;
}

// Tries a 3 m2 south-facing evacuated-tube collector with a 75 litre solar store. Whether it stays
// depends on the SAP points gained over the lighting stage.
void TEvaluation::Solar() {
  if (d.SolarPannelArea > 0) {
    // Carries the rating forward so that the photovoltaic and wind stages have a value to start
    // from; the EI value, saving and flag of this stage stay cleared.
    d.ImprovedSAPValue_102 = d.ImprovedSAPValue_101;
    return;
  }
  d.SolarCollectorType = id_EvacTubeSolarCollectorType;
  d.SolarZeroLossEff = 0.7;
  d.SolarCollectorHeatLossCoef = 1.8;
  C.SetAR(AR_SolarSecondOrderCoefficient, 0.005);
  C.SetAI(AI_SolarPumpKind, 3);
  x.SolarTankDirection = id_SouthSolarTankDirection;
  d.SolarPannelPitch = id_30SolarPannelPitch;
  d.SolarPannelsOvershading = 2;
  d.SolarTankVolume = 75;
  d.SolarPannelArea = 3;
  SolarCylinder();
  Recalc();
  Recalc();
  d.ImprovedSAPValue_102 = SAPValue();
  d.ImprovedEIValue_102 = EIValue();
  d.SolarWaterHeatingUsefullImprovement_102 =
      Useful(IsGreaterThan2DP(d.ImprovedSAPValue_102 - d.ImprovedSAPValue_101, 0.95),
             &TSAP_Data::SolarWaterHeatingUsefullImprovement_102);
  if (d.SolarWaterHeatingUsefullImprovement_102) {
    d.AnnualCostSaving_102 = Saving();
    C.IndicativeCost_102 = CostText(QStringLiteral("N"), 1);
    return;
  }
  // SolarCylinder() may have changed the tank volume and loss factors as well, so these go back
  // together with the collector inputs.
  RestoreSolar();
  Recalc();
  Recalc();
  d.ImprovedSAPValue_102 = SAPValue();
  d.ImprovedEIValue_102 = EIValue();
}

// Tries 2.5 kW facing south. The decision rests on the saved peak output being below 1, not on the
// rating gained, so unlike solar heating and wind it needs no minimum gain.
void TEvaluation::Photovoltaics() {
  if (d.PhotovoltaicsPeakkW != 0) {
    // Wind() subtracts this value from its own rating; left at zero, it would make the turbine's
    // gain look like the whole rating.
    d.ImprovedSAPValue_103 = d.ImprovedSAPValue_102;
    return;
  }
  x.PVDirection = id_SouthSolarTankDirection;
  d.PVPitch = id_30SolarPannelPitch;
  d.PVOvershading = 2;
  d.PhotovoltaicsPeakkW = 2.5;
  Recalc();
  d.ImprovedSAPValue_103 = SAPValue();
  d.ImprovedEIValue_103 = EIValue();
  d.PhotovoltaicsUsefullImprovement_103 =
      Useful(Saved.PhotovoltaicsPeakkW < 1, &TSAP_Data::PhotovoltaicsUsefullImprovement_103);
  if (d.PhotovoltaicsUsefullImprovement_103) {
    d.AnnualCostSaving_103 = Saving();
    C.IndicativeCost_103 = CostText(QStringLiteral("U"), 1);
    return;
  }
  x.PVDirection = Saved.PVDirection;
  d.PVPitch = Saved.PVPitch;
  d.PVOvershading = Saved.PVOvershading;
  d.PhotovoltaicsPeakkW = Saved.PhotovoltaicsPeakkW;
  Recalc();
  d.ImprovedSAPValue_103 = SAPValue();
  d.ImprovedEIValue_103 = EIValue();
}

// Tries one turbine of 4 m rotor diameter, 10 m above the ridge, on rural terrain where none
// stands yet.
void TEvaluation::Wind() {
  if (x.WindTurbines_NumberOfTurbines != 0 || x.WindTurbineTerrainType != RuralTerrain) {
    d.ImprovedSAPValue_104 = d.ImprovedSAPValue_103;
    return;
  }
  x.WindTurbines_NumberOfTurbines = 1;
  x.WindTurbines_m_TurbineAboveRidge = 10;
  x.WindTurbines_m_TurbineRotorDiameter = 4;
  Recalc();
  d.ImprovedSAPValue_104 = SAPValue();
  d.ImprovedEIValue_104 = EIValue();
  d.WindTurbineUsefullImprovement_104 =
      Useful(d.ImprovedSAPValue_104 - d.ImprovedSAPValue_103 + 0.005 >= 0.95 && Saved.Turbines < 1,
             &TSAP_Data::WindTurbineUsefullImprovement_104);
  if (d.WindTurbineUsefullImprovement_104) {
    d.AnnualCostSaving_104 = Saving();
    C.IndicativeCost_104 = CostText(QStringLiteral("V2"), 1);
    return;
  }
  x.WindTurbines_NumberOfTurbines = Saved.Turbines;
  x.WindTurbines_m_TurbineAboveRidge = Saved.TurbineAboveRidge;
  x.WindTurbines_m_TurbineRotorDiameter = Saved.TurbineRotorDiameter;
  Recalc();
  d.ImprovedSAPValue_104 = SAPValue();
  d.ImprovedEIValue_104 = EIValue();
}

void TEvaluation::Run() {
  // Leaves before Clear(), so in this print mode the earlier results and inputs stay untouched.
  if (Ctx.PrintMode == 6)
    return;
  // Ends the progress display on leaving Run() by any path, an exception included.
  struct TFinish {
    IProgress *P;
    ~TFinish() {
      if (P)
        P->Finish();
    }
  };
  if (Ctx.Progress)
    Ctx.Progress->Start(11);
  const TFinish finish{Ctx.Progress};
  Clear();
  // The base ratings come from the companion as the caller left it, so it must have been
  // calculated beforehand; the current costs below come from the recalculation that follows.
  d.BaseSAPValue = SAPValue();
  d.BaseEIValue = EIValue();
  d.BaseTotalPrimaryEnergyPerm2 = d.TotalPrimaryEnergyPerm2;
  d.BaseTonnesOfCO2PerYear = d.TonnesOfCO2PerYear;
  d.BasekgOfCO2PerYearPerm2 = d.kgOfCO2PerYearPerm2;

  const TQuietModeScope quiet;
  Recalc();
  d.AnnualLightingCostCurrent = d.AnnualLightingCost;
  d.AnnualHeatingCostCurrent = d.AnnualHeatingCost;
  d.AnnualHotWaterCostCurrent = d.AnnualHotwaterCost;
  d.AnnualTotalCostCurrent = Running = V99TotalAnnualEnergyCost(d);
  Save();
  Lighting();
  // Other dwelling types get the lighting measure only, and their solar, photovoltaic and wind
  // results stay cleared.
  if (IsHouseOrBungalow(C.HouseType())) {
    Solar();
    Photovoltaics();
    Wind();
  }
  // The last run works on the inputs of the kept measures, and is the only one that builds the
  // feature table.
  Args.EPCFeatures = true;
  Recalc();
}

} // namespace

// Created on the first call and kept until the program ends. Every caller gets the same object, so
// what is registered here holds for later evaluations.
TV99ImprovementServices &V99ImprovementServices() {
  static TV99ImprovementServices services;
  return services;
}

// Photovoltaic and wind credits are subtracted, while the micro-CHP amount is added with whatever
// sign it carries. Baseline and measures must use this same sum, or Saving() would compare unlike
// totals.
double V99TotalAnnualEnergyCost(const TSAP_Data &d) {
  return d.AnnualLightingCost + d.AnnualHeatingCost + d.AnnualHotwaterCost +
         d.MicroCHPFuelSoldBackCostPerYear - d.PVCostSaved - d.EWindCost + d.Box[248];
}

void EvaluateEPCImprovements(TSAP_V99_Dwelling &C, const TV99ImprovementContext &Context) {
  TEvaluation(C, Context).Run();
}

namespace {

int RegisteredPrintMode() {
  const TV99ImprovementServices &s = V99ImprovementServices();
  // With no print mode registered the result is 0, which lets the evaluation run.
  return s.PrintMode ? s.PrintMode() : 0;
}

} // namespace

// Must test the same mode as the early return in Run(), so that callers learn correctly whether
// the evaluation will recalculate.
bool V99ImprovementsRecalculate() {
  return RegisteredPrintMode() != 6;
}

void EvaluateEPCImprovements(TSAP_V99_Dwelling &C) {
  const TV99ImprovementServices &s = V99ImprovementServices();
  TV99ImprovementContext context;
  // Only a parent can supply the second main system; without one the vessel rules for it in
  // SolarCylinder() are passed over.
  if (C.ParentSAP_V99_Dwelling)
    context.SecondMainHeating = C.ParentSAP_V99_Dwelling->SecondMainHeatingSAP_V99_Dwelling.get();
  // The services keep ownership of the progress display, so it must not be replaced while the
  // evaluation runs.
  context.Progress = s.Progress.get();
  context.PrintMode = RegisteredPrintMode();
  EvaluateEPCImprovements(C, context);
}
