/*
 * Finishes a dwelling's calculation with its environmental and Northern Ireland ratings, the
 * companion dwellings, the zero-carbon sums and the certificate record. V99RatingsTail sets the
 * order and calls work such as payback and validation through the hooks of TV99TailServices. In a
 * run of the actual dwelling, Companions prepares and recalculates the companions, and their
 * results are read back into the dwelling, its data or the run. Their order matters: the target
 * fabric figure must exist before the fabric companion is judged, and that verdict can change the
 * emissions of the ratings and EPC-cost companions.
 */
#include "uV99RatingsTail.h"

#include "OlderCalcHelpers.h"
#include "OlderFuelTable.h"
#include "OlderGlassElements.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uV99Checklist.h"
#include "uV99CodeForSustainableHomes.h"
#include "uV99EPCFeatures.h"
#include "uV99Emissions.h"
#include "uV99FGHRS.h"
#include "uV99FuelFactor.h"
#include "uV99Improvements.h"
#include "uV99Payback.h"
#include "uV99ReferenceDwelling.h"
#include "uV99Renewables.h"
#include "uV99Results.h"
#include "uV99ScottishReference.h"
#include "uV99Temperature.h"
#include "uV99Validation.h"

#include <cmath>

namespace {

// Quotient of two natural logarithms, whose last bits can differ from std::log10. The three rating
// curves below share it, so replacing it could move a value that lies on a rounding edge.
double Log10(double x) {
  return std::log(x) / std::log(10.0);
}

// EPC prices requested for the run stay on whatever EPCPrices says. RatingsOnly, ForNIBenchmark,
// the emission factor and EPCFeatures are not passed on, so a caller that needs one sets it
// afterwards, as TargetCompanion does.
TV99RecalcArgs CompanionArgs(const TV99CalcRun &Run, bool EPCPrices) {
  TV99RecalcArgs a;
  a.First = true;
  a.PassedPriceForEPC = EPCPrices || Run.Args.PassedPriceForEPC;
  a.SupressLELOverWrite = Run.Args.SupressLELOverWrite;
  a.ForRHI = Run.Args.ForRHI;
  return a;
}

// A companion emptied and made a full copy of From; its element objects are refilled rather
// than freed and made again.
void CloneInto(TSAP_V99_Dwelling &C, const TSAP_V99_Dwelling &From) {
  C.ClearElementsForReclone();
  C.Clone(&From, true);
}

// The ratings and improved companions: the SAP air permeability, and no secondary heating
// names when the dwelling has no secondary heating.
void RatingsPreparation(const TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &C) {
  C.GetSAP_Data()->L50ToUseInCalculation = D.GetSAP_Data()->L50ToUseInCalculationSAP;
  // The value-initialised group stands for no secondary heating. Names left over from an earlier
  // choice are emptied with it.
  if (D.GetSAP_V9x_Data()->SecondHeatingGroup == HeatingSystemGroups{}) {
    TSAP_V9x_Data &x = *C.GetSAP_V9x_Data();
    x.SecondHeatingGroup = HeatingSystemGroups{};
    x.SecondSubGroupName.clear();
    x.SecondTypeName.clear();
    x.SecondControlsName.clear();
    x.SecondFuelName.clear();
  }
}

// Puts the fabric companion on fixed conditions before its Box[109] is taken as the fabric energy
// figure. It must follow CloneInto, which would overwrite these settings; D itself is only read.
void FabricPreparation(const TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &C) {
  TSAP_Data &c = *C.GetSAP_Data();
  c.L50ToUseInCalculation = D.GetSAP_Data()->L50ToUseInCalculationSAP;
  C.SetAB(AB_SecondMainHeatingSystem, false);
  C.SetAB(AB_BothMainSystemsHeatWholeHouse, false);
  C.SetAB(AB_WaterFromSecondMainSystem, false);
  RatingsPreparation(D, C);
  c.VentType = id_V98NaturalWithIntermittentExtractFans;
  const double area = c.TotalFloorArea();
  // The limits are strict: 70 m2 gives 2 fans, 71 gives 3, exactly 100 still 3 and 101 gives 4.
  c.NumberOfFans = area > 100 ? 4 : area > 70 ? 3 : 2;
  c.LowEnergyLightingFraction = 1;
  C.SetAI(AI_NumberOfPassiveVents, 0);
  const TElementCollection *elements = C.GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i) {
    const TElement *e = elements->Objects(i);
    for (int j = 0; e && e->GlassCollection && j < e->GlassCollection->Count(); ++j) {
      // The cast yields null for glass items of another type, which are passed over. Overshading
      // is only ever lowered: 4 becomes 2, while 1 stays 1.
      auto *o = dynamic_cast<TGlassElementV98 *>(e->GlassCollection->Objects(j));
      if (o && IsGlazedOpening(o->WindowRooflightDoorElement, true) && o->Overshading > 2)
        o->Overshading = 2;
    }
  }
  // The target fabric companion gets the same cooled fraction in Companions, so the two fabric
  // figures rest on the same basis.
  C.SetAR(AR_CooledFraction, 1);
}

// Finds where a dwelling keeps its emission figures, so that callers can change them in place.
// Total and Rate fall back to Box[272] and Box[273] and can be dereferenced unchecked here; Zeroed
// and Subtotal may be null and need a test.
TV99EmissionSlots EmissionsOf(const TV99TailServices &S, TSAP_V99_Dwelling &D) {
  TV99EmissionSlots e = S.Emissions ? S.Emissions(D) : TV99EmissionSlots{};
  TSAP_Data &d = *D.GetSAP_Data();
  if (!e.Total)
    e.Total = &d.Box[272];
  if (!e.Rate)
    e.Rate = &d.Box[273];
  return e;
}

// The community emissions were zeroed although they came out negative.
bool WereZeroed(const TSAP_V99_Dwelling &D, const TV99EmissionSlots &E) {
  return E.Zeroed && *E.Zeroed == 0 && D.SpaceAndWaterEmmsionBeforeZeroing < 0;
}

// Scotland leaves the whole target to ScottishTargetCalculation and returns early. Northern
// Ireland is calculated twice: first for its benchmark, then by the common recalculation, whose
// values are the ones left in T.
void TargetCompanion(TV99CalcRun &Run, const TV99TailServices &S) {
  TSAP_V99_Dwelling &D = Run.D;
  TSAP_V99_Dwelling &T = *D.TargetSAP_V99_Dwelling2;
  const TV99RecalcArgs args = CompanionArgs(Run, false);
  if (D.Country == id_Scotland) {
    TV99TargetCalculation calc;
    // The Scottish routine picks the emission factor for each call; the other settings stay those
    // of the run. The copy keeps one call's factor out of the next.
    calc.Recalc = [&](TSAP_V99_Dwelling &Target, double Factor) {
      TV99RecalcArgs a = args;
      a.PassedEmissionFactor = Factor;
      S.Recalc(Target, a);
    };
    calc.TER = [&T](const TSAP_V99_Dwelling &) { return getTCER(T); };
    ScottishTargetCalculation(D, calc);
    return;
  }
  if (D.Country == id_NortherIreland) {
    TV99RecalcArgs a = args;
    a.RatingsOnly = Run.Args.RatingsOnly;
    a.ForNIBenchmark = true;
    S.Recalc(T, a);
    // Reads T's costs from the benchmark run, so it must come before the next Recalc overwrites
    // them. It replaces the NITypicalNewBuild that V99RatingsStep stored.
    V99NIBenchmark(Run.Data, *T.GetSAP_Data(), getEFAL());
  }
  S.Recalc(T, args);
  TSAP_Data &d = Run.Data;
  TSAP_Data &t = *T.GetSAP_Data();
  d.Target_Ch = t.Target_Ch = t.Ch_value;
  d.zTarget_Cl = t.zTarget_Cl = t.zCl_value;
  d.Target_Cp = t.Target_Cp = t.Cp_value;
}

// Brings the ratings companion's findings back to the run, so R must already be recalculated.
void AfterRatings(TV99CalcRun &Run, const TV99TailServices &S, TSAP_V99_Dwelling &R) {
  TSAP_V99_Dwelling &D = Run.D;
  TSAP_Data &d = Run.Data;
  if (S.EPCFeatureDescriptions)
    S.EPCFeatureDescriptions(R);
  if (Run.Version >= 992) {
    d.DynamicEPCRecord.EPCHasHotWaterTank = d.EPCHasHotWaterTank;
    // The loop is bounded by the dwelling's list, so the record's array must be at least as long.
    for (std::size_t i = 0; i < D.BuildingProjectStrs.size(); ++i)
      d.DynamicEPCRecord.BuildingProjectStrs[i] = D.BuildingProjectStrs[i];
  }
  Run.V9x.CheckListSummerOverheatingFail = R.GetSAP_V9x_Data()->CheckListSummerOverheatingFail;
  // The numbers, not their texts: the texts read "n/a" while findings of the previous
  // validation are still listed, and a failing dwelling would pass.
  const double ter = getTCER(D);
  // Scotland compares the dwelling's own emission rate with the target, the other countries that
  // of the ratings companion. The flag is set but not cleared here, so an earlier failure stands.
  const double der = getDCER(D.Country == id_Scotland ? D : R);
  if (V99CarbonIndexFails(der, ter))
    Run.V9x.ChecklistCIFail = true;
}

// Returns whether the improved EPC-costs companion has its emissions put back too.
bool AfterFabric(TV99CalcRun &Run, const TV99TailServices &S, TSAP_V99_Dwelling &F) {
  TSAP_V99_Dwelling &D = Run.D;
  D.ActualFEE = F.GetSAP_Data()->Box[109];
  // Versions before 992 have no fabric check: the flag is cleared and no emissions are put back.
  if (Run.Version < 992) {
    Run.V9x.ChecklistFEEFail = false;
    return false;
  }
  if (D.Country != id_Scotland && V99FEEFails(D.ActualFEE, get2012TargetFEE(D)))
    Run.V9x.ChecklistFEEFail = true;
  // Only a dwelling that meets its target gets its negative emissions back, and an equal figure
  // meets it. The negated form also returns when either figure is NaN.
  if (!(D.ActualFEE <= D.TFEE))
    return false;
  const TV99EmissionSlots e = EmissionsOf(S, D);
  // With -200 held back, a total of 1000 and 80 m2, the total becomes 800 and the rate 10. Unlike
  // RestoreNegativeSpaceAndWaterEmissions, this leaves the dwelling's EIValue alone.
  if (WereZeroed(D, e)) {
    const double v = D.SpaceAndWaterEmmsionBeforeZeroing;
    *e.Zeroed = v;
    if (e.Subtotal)
      *e.Subtotal += v;
    *e.Total += v;
    *e.Rate = Over(*e.Total, Run.Data.TotalFloorArea());
    D.ActualDCER = *e.Rate;
  }
  // The ratings companion decides for the EPC-cost companions too. The improved one is not
  // recalculated until later, which would undo a change made now, so the result only tells
  // Companions to restore it then.
  TSAP_V99_Dwelling *R = D.RattingsSAP_V99_Dwelling.get();
  if (!R || !WereZeroed(*R, EmissionsOf(S, *R)))
    return false;
  RestoreNegativeSpaceAndWaterEmissions(*R, EmissionsOf(S, *R));
  if (TSAP_V99_Dwelling *c = D.zEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get())
    RestoreNegativeSpaceAndWaterEmissions(*c, EmissionsOf(S, *c));
  return true;
}

// A companion that was not created is skipped, and RatingsOnly also leaves out the target and
// fabric ones. The ratings companion must precede the fabric one, because AfterFabric examines and
// may alter its emissions.
void Companions(TV99CalcRun &Run, const TV99TailServices &S) {
  TSAP_V99_Dwelling &D = Run.D;
  const bool ratingsOnly = Run.Args.RatingsOnly;
  const TV99RecalcArgs args = CompanionArgs(Run, false);
  const TV99RecalcArgs epcArgs = CompanionArgs(Run, true);
  // The measures' last recalculation builds the improved companions' feature table again.
  TV99RecalcArgs improvedArgs = args, improvedEPCArgs = epcArgs;
  if (S.EvaluateImprovements && S.ImprovementsBuildFeatures && S.ImprovementsBuildFeatures())
    improvedArgs.EPCFeatures = improvedEPCArgs.EPCFeatures = false;

  if (!ratingsOnly && D.TargetSAP_V99_Dwelling2)
    TargetCompanion(Run, S);

  if (TSAP_V99_Dwelling *c = D.TargetFEESAP_V99_Dwelling.get()) {
    CloneInto(*c, D.ObjectToUseForHotwater ? *D.ObjectToUseForHotwater : D);
    c->SetAR(AR_CooledFraction, 1);
    S.Recalc(*c, args);
    c->ActualFEE = c->GetSAP_Data()->Box[109];
    // AfterFabric compares the fabric companion with this value, so this block has to stay ahead
    // of that one.
    D.TFEE = V99TFEE(c->ActualFEE);
  }
  if (TSAP_V99_Dwelling *c = D.zHeatDemandSAP_V99_Dwelling.get()) {
    CloneInto(*c, D);
    S.Recalc(*c, args);
    D.RHI_SpaceHeating = c->GetSAP_Data()->Box[98];
    double water = 0;
    // Months are numbered 1 to 12; element 0 takes no part in either sum.
    for (int m = 1; m <= 12; ++m)
      water += c->Box64[m];
    for (int m = 1; m <= 12; ++m)
      water += c->Box64SummerImmersion[m];
    D.RHI_WaterHeating = water;
  }
  // Differs from the ratings companion by its EPC prices and by skipping RatingsPreparation, so
  // the dwelling's own air permeability stays in force.
  if (TSAP_V99_Dwelling *c = D.zEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get()) {
    CloneInto(*c, D);
    S.Recalc(*c, epcArgs);
  }
  if (TSAP_V99_Dwelling *c = D.RattingsSAP_V99_Dwelling.get()) {
    CloneInto(*c, D);
    RatingsPreparation(D, *c);
    S.Recalc(*c, args);
    AfterRatings(Run, S, *c);
  }
  bool restoreImprovedEPC = false;
  if (TSAP_V99_Dwelling *c = D.FabricSAP_V99_Dwelling.get(); c && !ratingsOnly) {
    CloneInto(*c, D);
    FabricPreparation(D, *c);
    S.Recalc(*c, args);
    restoreImprovedEPC = AfterFabric(Run, S, *c);
  }
  if (TSAP_V99_Dwelling *c = D.ImprovedDwellingSAP_V99_Dwelling.get()) {
    CloneInto(*c, D);
    RatingsPreparation(D, *c);
    S.Recalc(*c, improvedArgs);
    if (S.EvaluateImprovements)
      S.EvaluateImprovements(*c);
  }
  if (TSAP_V99_Dwelling *c = D.ImprovedEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get()) {
    CloneInto(*c, D);
    S.Recalc(*c, improvedEPCArgs);
    if (S.EvaluateImprovements)
      S.EvaluateImprovements(*c);
    // Comes after the measures, because a recalculation by them would write the emission figures
    // afresh.
    if (restoreImprovedEPC)
      RestoreNegativeSpaceAndWaterEmissions(*c, EmissionsOf(S, *c));
  }
}

// Calculates the dwelling with a reference gas boiler, a fixed hot water cylinder and no
// renewables, and keeps its net CO2 as the figure to set against the actual case.
void StandardCase(TV99CalcRun &Run, const TV99TailServices &S) {
  TSAP_V99_Dwelling &D = Run.D;
  TSAP_V99_Dwelling &C = *D.CSHStandardCaseActual_V99_Dwelling;
  CloneInto(C, D);
  // The copy's own recalculation can reach ZeroCarbon as well; with this flag off it does not
  // start another standard case there.
  C.CreateCSHObjects = false;
  SetReferenceHeatingSystem(C);
  if (C.getAB(AB_SecondMainHeatingSystem) && C.SecondMainHeatingSAP_V99_Dwelling)
    SetReferenceHeatingSystem(*C.SecondMainHeatingSAP_V99_Dwelling);
  TSAP_Data &c = *C.GetSAP_Data();
  TSAP_V9x_Data &cx = *C.GetSAP_V9x_Data();
  // A dwelling without secondary heating gets none here either; any other kind is replaced by
  // electric panel heaters.
  if (Run.V9x.SecondHeatingGroup != HeatingSystemGroups{}) {
    c.isHETASSecondSolidFuelRoomHeater = false;
    cx.SecondHeatingGroup = id_Room;
    cx.SecondSubGroupName = QStringLiteral("Electric (direct acting)");
    cx.SecondTypeName = QStringLiteral("Panel, convector or radiant heaters");
    cx.SecondFuelName = QStringLiteral("Standard tariff");
    cx.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
  }
  cx.HotWaterSource = id_HotWaterTank;
  c.HotWaterTankInsulationThickness = 35;
  c.TankHeater = id_BoilerFeedz;
  c.InsulatedPrimary = c.PrimaryNoMoreThan1500mmlong = c.zCylinderStat = true;
  c.CylinderInHeatedSpace = c.SeperateTimerForDHW = true;
  for (int b :
       {AB_WaterFromSecondMainSystem, AB_HotWaterFromSecondary, AB_WWHRSPresent, AB_FGHRSFitted})
    C.SetAB(b, false);
  c.HotWaterTankInsulationType = id_Foam;
  c.TankVolumeRealUserEntered = 150;
  c.ManuDeclaredHotWaterTankLossFactorUserEntered = 0;
  // Generation is switched off input by input. The second photovoltaic array and the FGHRS panel
  // have peak powers of their own and would otherwise still be entered.
  c.SolarPannelArea = 0;
  c.SeparateSolarCylinder = false;
  C.AltTechEnergySaved = C.AltTechEnergyUsed = 0;
  c.PhotovoltaicsPeakkW = 0;
  C.SetAR(AR_PVArray2PeakPower, 0);
  C.SetAR(AR_FGHRSPVPeakPower, 0);
  cx.WindTurbines_NumberOfTurbines = 0;
  C.SetAS(AS_AppendixQItems, QString());
  // Default arguments: the run's EPC prices and other settings are deliberately not handed on to
  // this case.
  S.Recalc(C, TV99RecalcArgs{});
  D.CSHStandardCaseCO2Emmisions = c.ZCBoxes[7];
}

// Builds the net CO2 per m2 in z[7]. With a rate of 5, EquL14 of 12 and EquL16 of 3, z[3] is 20;
// 10 in z[5] at a factor of 0.5 takes off 5, leaving 15 before any held-back emissions in z[4].
void ZeroCarbon(TV99CalcRun &Run, const TV99TailServices &S) {
  TSAP_V99_Dwelling &D = Run.D;
  TSAP_Data &d = Run.Data;
  const TV99EmissionSlots e = EmissionsOf(S, D);
  auto &z = d.ZCBoxes;
  z[0] = *e.Rate;
  z[1] = D.EquL14;
  z[2] = D.EquL16;
  z[3] = z[0] + z[1] + z[2];
  // Adds the held-back emissions only while the slot still reads 0. Once AfterFabric has restored
  // them they are part of z[0], and adding them here would count them twice.
  if (e.Zeroed && *e.Zeroed == 0 && D.SpaceAndWaterEmmsionBeforeZeroing != 0)
    z[4] = Over(D.SpaceAndWaterEmmsionBeforeZeroing, d.TotalFloorArea());
  z[5] = d.ZCBox6;
  z[6] = -z[5] * GetDisplacedElectricityEmissionFactor(Run.Version);
  z[7] = z[3] + z[4] + z[6];
  // Each limit is inclusive, so 0.8 in Box[40] or a rate of exactly 0 still passes; all three
  // tests must hold.
  d.IsZeroCarbonDwellingHLPOK = d.Box[40] <= 0.8;
  d.IsZeroCarbonDwellingDEROK = z[0] <= 0;
  d.IsZeroCarbonDwellingNETCO2OK = z[7] <= 0;
  d.IsZeroCarbonDwelling =
      d.IsZeroCarbonDwellingHLPOK && d.IsZeroCarbonDwellingDEROK && d.IsZeroCarbonDwellingNETCO2OK;
  D.CSHActualCaseCO2Emmisions = z[7];
  if (D.CreateCSHObjects && D.CSHStandardCaseActual_V99_Dwelling)
    StandardCase(Run, S);
}

} // namespace

// The two branches meet at 28.3, both giving about 62.08. A CF of 10 gives 86.6 and 100 gives 10;
// a negative CF rises above 100, and the result is not rounded.
double V99EIRatingOf(double CF) {
  if (CF >= 28.3)
    return 200 - 95 * Log10(CF);
  return 100 - 1.34 * CF;
}

// The curves join at 3.4 with about 52.54 from either side; 1 gives 86.04 and 10 gives 1.
double V99NITypicalOf(double x) {
  return x >= 3.4 ? 111 - 110 * Log10(x) : 100 - 13.96 * x;
}

// Both curves round to 51 at the change-over of 3.5. An x of 2 gives 72.1, hence 72.
double V99NIBenchmarkOf(double x) {
  return std::nearbyint(x >= 3.5 ? 117 - 121 * Log10(x) : 100 - 13.95 * x); // halves to even
}

void V99NITypicalNewBuild(TSAP_Data &d) {
  const V98FuelsRecord gas = GetV98FuelsRecord(id_GasMains_V98FuelID);
  const V98FuelsRecord electricity = GetV98FuelsRecord(id_StandardTarriff_V98FuelID);
  // The price in pounds over the emission factor is a cost per unit of emission, which turns the
  // NI_ emission figures back into costs: 4 p and a factor of 0.2 give 0.2.
  const double g = Over(gas.zV99UnitPrice / 100, gas.Emissions);
  const double e = Over(electricity.zV99UnitPrice / 100, electricity.Emissions);
  d.NI_Csandw = g * (d.NI_Es + d.NI_Ew) + e * d.NI_Epf;
  d.NI_Cl = e * d.NI_El;
  const double typical = (d.NI_Csandw * NIBenchmarkPriceFactor + d.NI_Cl) * 0.6;
  const double x = Over(typical * d.Box[98] - 30, d.TotalFloorArea() + 45);
  d.NITypicalNewBuild = V99NITypicalOf(x);
}

// T supplies the costs and the floor area, d receives the results. A typical cost of 400 at 75 m2
// gives x = 188 / 120 = 1.567 and a benchmark of 78.
void V99NIBenchmark(TSAP_Data &d, const TSAP_Data &T, double EFAL) {
  // Box[251] and Box[351] come off first, so the two factors scale the heating and hot water costs
  // without them.
  d.NI_Csandw = (T.AnnualHeatingCost + T.AnnualHotwaterCost - T.Box[251] - T.Box[351]) *
                NIBenchmarkPriceFactor * NIBenchmarkDeflatorFactor;
  d.NI_Cl = T.AnnualLightingCost * EFAL;
  const double typical = (d.NI_Csandw + d.NI_Cl) * 0.6;
  const double x = Over(typical * 0.47, T.TotalFloorArea() + 45);
  d.NITypicalNewBuild = V99NIBenchmarkOf(x);
}

// Allows 15% above the target companion's figure, to one decimal: 40 gives 46.0 and 43.27 gives
// 49.8.
double V99TFEE(double TargetCompanionFEE) {
  return RoundToDecimals(1, TargetCompanionFEE * 1.15);
}

// Both rates are rounded first, so 17.004 against 17.001 passes while 17.01 against 17.00 fails.
bool V99CarbonIndexFails(double DER, double TER) {
  return Round2DP(DER) > Round2DP(TER);
}

// Cuts off after two decimals instead of rounding: 46.009 against 46.00 passes, although rounding
// would make it 46.01 and fail it; 46.02 fails.
bool V99FEEFails(double ActualFEE, double TargetFEE) {
  return std::trunc(ActualFEE * 100) > std::trunc(TargetFEE * 100);
}

// Replaces the main heating inputs with a condensing mains gas boiler of 88% efficiency. Inputs
// not set here keep their values; StandardCase applies it to the second main system's dwelling as
// well.
void SetReferenceHeatingSystem(TSAP_V99_Dwelling &D) {
  TSAP_Data &d = *D.GetSAP_Data();
  TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  d.CHPFuelName.clear();
  x.SecondControlsName.clear();
  x.SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
  D.SetAI(AI_MainHeatingSystemInput, 2);
  d.DeclaredSEDBUKBoilerIsCondensing = true;
  d.CombiWithLoadCompensator = d.CombiWithWeatherCompensator = false;
  D.SetAB(AB_MainHeatingSystemInput1, false);
  d.BoilerInterlock = true;
  x.PrimeHeatingGroup = id_Wet;
  x.PrimeSubGroupName = QStringLiteral("Gas boilers (including LPG) 1998 or later");
  x.SetPrimeTypeName(QStringLiteral("Condensing with automatic ignition"));
  x.PrimeControlsName = QStringLiteral("Programmer + roomstat + TRVs");
  x.SetPrimeFuelName(QStringLiteral("Gas (mains)"));
  d.WetHeatingEmitter = id_WetEmmitterRadsz;
  d.DeclaredSEDBUK = 88.0;
  d.zFlueTypeV98 = id_RoomSealedFlueType;
  d.SEDBUKFannedFlue = true;
  d.isHETASPrimSolidFuelRoomHeater = false;
  d.PumpInHeatedSpace = true;
}

// Adds the held-back value without testing whether it was zeroed, so the caller must decide that,
// and a second call would count it twice. Nothing changes when Zeroed, Total or Rate is null;
// Subtotal is optional.
void RestoreNegativeSpaceAndWaterEmissions(TSAP_V99_Dwelling &D, const TV99EmissionSlots &E) {
  if (!E.Zeroed || !E.Total || !E.Rate)
    return;
  TSAP_Data &d = *D.GetSAP_Data();
  const double v = D.SpaceAndWaterEmmsionBeforeZeroing;
  *E.Zeroed = v;
  if (E.Subtotal)
    *E.Subtotal += v;
  *E.Total += v;
  *E.Rate = Over(*E.Total, d.TotalFloorArea());
  // Holds the emissions per m2 with 45 added to the area until the last line turns them into the
  // rating. With -300 restored to 1500 at 75 m2, 1200 / 120 gives 10 and a rating of 86.6.
  D.EIValue = Over(*E.Total, d.TotalFloorArea() + 45);
  d.TonnesOfCO2PerYear = *E.Total / 1000;
  d.kgOfCO2PerYearPerm2 = *E.Rate;
  D.EIValue = V99EIRatingOf(D.EIValue);
}

void V99RatingsStep(TV99CalcRun &Run, const TV99TailServices &S) {
  TSAP_V99_Dwelling &D = Run.D;
  TSAP_Data &d = Run.Data;
  if (Run.Args.EPCFeatures &&
      (Run.Kind == Ratings_V98SAPTypes || Run.Kind == ImprovedDwelling_V98SAPType ||
       Run.Kind == ImprovedEPCCostEmmAndPrimEnergy_V98SAPType)) {
    if (S.EPCFeatureRatings)
      S.EPCFeatureRatings(D);
    if (S.EPCFeatureDescriptions)
      S.EPCFeatureDescriptions(D);
  }
  // Every dwelling; an actual dwelling in Northern Ireland takes its target's benchmark later.
  V99NITypicalNewBuild(d);
  // EIValue holds the yearly emissions on entry and the rating on exit. A second call without a
  // fresh calculation would treat the rating as emissions.
  D.EIValue = V99EIRatingOf(Over(D.EIValue, d.TotalFloorArea() + 45));
}

// Collects the certificate's data from the dwelling and three of its companions, so it must run
// after Companions. The fields of a companion that does not exist keep their previous values.
void FillV99DynamicEPCRecord(TSAP_V99_Dwelling &D) {
  TSAP_Data &d = *D.GetSAP_Data();
  EPCRecord &r = d.DynamicEPCRecord;
  r.HouseType = D.HouseType();
  r.BuildingProjectDate = D.BuildingProjectDate;
  r.TotalFloorArea = d.TotalFloorArea();
  r.NITypicalNewBuild = d.NITypicalNewBuild;
  r.RHI_SpaceHeating = D.RHI_SpaceHeating;
  r.RHI_WaterHeating = D.RHI_WaterHeating;
  r.EPCLanguage_id = D.EPCLanguage_id;
  r.SeparatedConservatoryWithFixedHeater = d.SeparatedConservatoryWithFixedHeater;
  r.DwellingHasFixedAirConditioning = d.DwellingHasFixedAirConditioning;
  r.SolarPannelArea = d.SolarPannelArea;
  r.PhotovoltaicsPeakkW = d.PhotovoltaicsPeakkW;
  // The feature table, its stars and the low and zero carbon sources of the ratings companion.
  if (const TSAP_V99_Dwelling *R = D.RattingsSAP_V99_Dwelling.get()) {
    const TSAP_Data &c = *R->GetSAP_Data();
    r.Page3TableCol2Strs = c.Page3TableCol2Strs;
    r.Page3TableCol3Strs = c.Page3TableCol3Strs;
    r.Page3TableCol4Strs = c.Page3TableCol4Strs;
    r.zLowOrZeroCarbonEnergySources = c.zLowOrZeroCarbonEnergySources;
    r.AirTested = R->AirTested;
  }
  // Ratings of the measures at the standard prices of the improved companion.
  if (const TSAP_V99_Dwelling *I = D.ImprovedDwellingSAP_V99_Dwelling.get()) {
    const TSAP_Data &c = *I->GetSAP_Data();
    r.BaseSAPValue = c.BaseSAPValue;
    r.BaseEIValue = c.BaseEIValue;
    r.ImprovedSAPValue_101 = c.ImprovedSAPValue_101;
    r.ImprovedSAPValue_102 = c.ImprovedSAPValue_102;
    r.ImprovedSAPValue_103 = c.ImprovedSAPValue_103;
    r.ImprovedSAPValue_104 = c.ImprovedSAPValue_104;
    r.ImprovedEIValue_101 = c.ImprovedEIValue_101;
    r.ImprovedEIValue_102 = c.ImprovedEIValue_102;
    r.ImprovedEIValue_103 = c.ImprovedEIValue_103;
    r.ImprovedEIValue_104 = c.ImprovedEIValue_104;
    r.LEL_UsefullImprovement_101 = c.LEL_UsefullImprovement_101;
    r.SolarWaterHeatingUsefullImprovement_102 = c.SolarWaterHeatingUsefullImprovement_102;
    r.PhotovoltaicsUsefullImprovement_103 = c.PhotovoltaicsUsefullImprovement_103;
    r.WindTurbineUsefullImprovement_104 = c.WindTurbineUsefullImprovement_104;
    r.IndicativeCost_101 = I->IndicativeCost_101;
    r.IndicativeCost_102 = I->IndicativeCost_102;
    r.IndicativeCost_103 = I->IndicativeCost_103;
    r.IndicativeCost_104 = I->IndicativeCost_104;
  }
  // Costs, emissions and primary energy at the certificate's prices.
  if (const TSAP_V99_Dwelling *E = D.ImprovedEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get()) {
    const TSAP_Data &c = *E->GetSAP_Data();
    r.BaseTotalPrimaryEnergyPerm2 = c.BaseTotalPrimaryEnergyPerm2;
    r.BaseTonnesOfCO2PerYear = c.BaseTonnesOfCO2PerYear;
    r.BasekgOfCO2PerYearPerm2 = c.BasekgOfCO2PerYearPerm2;
    // the Scottish main page reads it from the dwelling itself
    d.BasekgOfCO2PerYearPerm2 = c.BasekgOfCO2PerYearPerm2;
    r.TotalPrimaryEnergyPerm2 = c.TotalPrimaryEnergyPerm2;
    r.TonnesOfCO2PerYear = c.TonnesOfCO2PerYear;
    r.PotentailAnnualEnergyUse_101 = c.PotentailAnnualEnergyUse_101;
    r.PotentailCO2AnnualEmmisions_101 = c.PotentailCO2AnnualEmmisions_101;
    r.AnnualCostSaving_101 = c.AnnualCostSaving_101;
    r.AnnualCostSaving_102 = c.AnnualCostSaving_102;
    r.AnnualCostSaving_103 = c.AnnualCostSaving_103;
    r.AnnualCostSaving_104 = c.AnnualCostSaving_104;
    r.AnnualHeatingCostCurrent = c.AnnualHeatingCostCurrent;
    r.AnnualLightingCostCurrent = c.AnnualLightingCostCurrent;
    r.AnnualHotWaterCostCurrent = c.AnnualHotWaterCostCurrent;
    r.AnnualHeatingCostPotential_101 = c.AnnualHeatingCostPotential_101;
    r.AnnualLightingCostPotential_101 = c.AnnualLightingCostPotential_101;
    r.AnnualHotWaterCostPotential_101 = c.AnnualHotWaterCostPotential_101;
  }
}

// The kind test keeps companions of other kinds from starting companions of their own. ZeroCarbon
// comes last because AfterFabric may have changed the emissions it reads.
void V99CompanionsStep(TV99CalcRun &Run, const TV99TailServices &S) {
  if (Run.Kind == ActualDER_V98SAPTypes) {
    Companions(Run, S);
    FillV99DynamicEPCRecord(Run.D);
  }
  if ((Run.Kind == ActualDER_V98SAPTypes || Run.Kind == StandardCase_V98SAPTypes) &&
      !Run.Args.RatingsOnly)
    ZeroCarbon(Run, S);
}

// Placed at the end so that the text hook finds the CO2 figures and zero-carbon flags already set
// by ZeroCarbon.
void V99CodeTextsStep(TV99CalcRun &Run, const TV99TailServices &S) {
  if (S.CodeTexts && ReachesPaybackAndValidation(Run))
    S.CodeTexts(Run.D);
}

// EPCFeatureDescriptions stays empty here, so hooks are tested before use. Recalc is the
// exception: it is called unchecked and must be set.
TV99TailServices DefaultV99TailServices() {
  TV99TailServices s;
  s.Emissions = [](TSAP_V99_Dwelling &C) {
    TSAP_Data &d = *C.GetSAP_Data();
    // Filled by position, so the pointers must follow the member order of TV99EmissionSlots.
    return TV99EmissionSlots{&C.EnergyBoxes.CommunitySpaceAndWaterCO2, &C.EnergyBoxes.CommunityCO2,
                             &d.Box[272], &d.Box[273]};
  };
  s.Recalc = [](TSAP_V99_Dwelling &C, const TV99RecalcArgs &a) {
    C.RecalcV99(a.First, a.PassedPriceForEPC, a.SupressLELOverWrite, a.ForRHI, a.RatingsOnly,
                a.ForNIBenchmark, a.PassedEmissionFactor, a.EPCFeatures);
  };
  s.ChecklistValues = ChecklistValues;
  s.ReferenceDwelling = ReferenceDwellingStep;
  s.EvaluateImprovements = [](TSAP_V99_Dwelling &C) { EvaluateEPCImprovements(C); };
  s.ImprovementsBuildFeatures = V99ImprovementsRecalculate;
  s.Payback = PhotovoltaicAndWindPayback;
  s.Validation = V99Validation;
  s.EPCFeatureRatings = [](TSAP_V99_Dwelling &C) { BuildEPCFeatureTable(C); };
  s.CodeTexts = [](TSAP_V99_Dwelling &D) {
    D.SetAS(AS_ClearedAtCalculation14, getCSHReductionStr(D, true));
    D.SetAS(AS_ClearedAtCalculation15, getCSHLevelStr(D, false));
    D.SetAI(AI_ResetAtCalculation, getCSHLevelInt(D));
  };
  return s;
}

// Built on the first call and shared from then on. The reference is not const, so a hook replaced
// through it affects the runs that follow.
TV99TailServices &V99TailServices() {
  static TV99TailServices services = DefaultV99TailServices();
  return services;
}

// Payback and validation follow the companions, whose results are then in place. The two overloads
// differ only in where the hooks come from.
void V99RatingsTail(TV99CalcRun &Run, const TV99TailServices &S) {
  V99RatingsStep(Run, S);
  if (S.ChecklistValues)
    S.ChecklistValues(Run);
  if (S.ReferenceDwelling)
    S.ReferenceDwelling(Run);
  V99CompanionsStep(Run, S);
  if (S.Payback)
    S.Payback(Run);
  if (S.Validation)
    S.Validation(Run);
  V99CodeTextsStep(Run, S);
}

// With the next two entry points this lets a caller run the tail in pieces. They leave out the
// reference dwelling, due before the companions, and payback, due before validation.
void V99EPCTextsAndChecklistStep(TV99CalcRun &Run) {
  const TV99TailServices &s = V99TailServices();
  V99RatingsStep(Run, s);
  if (s.ChecklistValues)
    s.ChecklistValues(Run);
}

void V99CompanionsStep(TV99CalcRun &Run) {
  V99CompanionsStep(Run, V99TailServices());
}

void V99ValidationStep(TV99CalcRun &Run) {
  const TV99TailServices &s = V99TailServices();
  if (s.Validation)
    s.Validation(Run);
  V99CodeTextsStep(Run, s);
}

void V99RatingsTail(TV99CalcRun &Run) {
  V99RatingsTail(Run, V99TailServices());
}
