// The values of the regulation compliance checklist of an assessed SAP 2005 dwelling.
#include "Element.h"
#include "OlderFuelTable.h"
#include "OlderGlassElements.h"
#include "SAP_Data.h"
#include "Sap2005Assessed.h"
#include "SapTextHelpers.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uSap2005ListingNames.h"

#include <cmath>

namespace {

// Half a unit of the second decimal, allowed to single elements and to averages alike: against the
// roof limit of 0.35 a U-value of 0.354 passes and 0.356 is too high.
constexpr double Tolerance = 0.005;
// U-values are entered with two decimals: 0.705 against 0.7 is at the tolerance, not above it,
// whatever the binary rounding of the two numbers.
constexpr double RoundingSlack = 1e-9;

// Limiting U-values of single elements [W/m2K].
constexpr double RoofLimit = 0.35;
constexpr double WallLimit = 0.7;
constexpr double CurtainWallLimit = 2.2;
constexpr double FloorLimit = 0.7;
constexpr double OpeningLimit = 3.3;
constexpr double CurtainWallAverageLimit = 2.2;

constexpr double AllDraughtStripped = 100;     // [%]
constexpr double FoamMinimumThickness = 35;    // [mm]
constexpr double JacketMinimumThickness = 112; // [mm]

// Index passed to HBox in SolarStorageAndSummer, so it must stay the box that holds the litres of
// storage and not a size in another unit.
constexpr int SolarStoreVolumeBox = 13;       // H13, the effective dedicated solar storage [litres]
constexpr double SolarStorePerPanelArea = 25; // [litres/m2]
constexpr double SolarStoreShareOfDailyUse = 0.8; // of the daily hot water volume
constexpr int HighOverheatingLikelihood = 4;

constexpr double DesignAirPermeabilityLimit = 10;  // [m3/(h.m2) at 50 Pa]
constexpr double RelaxedAirPermeabilityLimit = 15; // Scotland and small developments
constexpr double ThermalStoreOrCPSULossFactor = 1.22;

// None stands for element types without a limit of their own. Such an element adds nothing to the
// sums, but FabricUvalues still reads the glazing it holds.
enum class TFabricGroup { None, Roof, Wall, CurtainWall, Floor };

// The curtain wall flag is read only for the two wall types and moves them from the 0.7 limit to
// 2.2. On a roof or floor type the flag has no effect.
TFabricGroup GroupOf(const TElement &E) {
  switch (E.ElementType) {
  case id_PitchedRoofsInsuBetweenJoist:
  case id_Skillingzz:
  case id_FlatRoofz:
  case id_PitchedRoofsIntegratedInsulation:
  case id_PitchedRoofsInsuBetweenRafters:
    return TFabricGroup::Roof;
  case id_ExposedWall:
  case id_BasementWallV98SAP:
    return E.CurtainWall ? TFabricGroup::CurtainWall : TFabricGroup::Wall;
  case id_GroundFloor:
  case id_ExposedFloor:
  case id_BasementFloorV98SAP:
    return TFabricGroup::Floor;
  default:
    return TFabricGroup::None;
  }
}

// Binds one fabric group to its limits and to the fields that receive its results. The pointers
// refer into the data of the run and own nothing, so an instance may not outlive that run; adding
// through them writes the final fields directly.
struct TGroupSums {
  bool *TooHigh;
  bool *AverageTooHigh;
  double *Area;
  double *UA;
  double Limit;
  double AverageLimit;
};

// Judges the fabric in one pass over the elements: each value is tested against the limit of its
// group while area and UA are summed, and the averages follow once the sums are complete. Adding a
// group means a new TGroupSums, an entry in the array of all groups and a case in the switch.
void FabricUvalues(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  TSAP_V9x_Data &v = Run.V;
  TGroupSums roofs{&v.ChecklistRoofToHighV98,
                   &v.ChecklistAverageRoofToHighV98,
                   &d.TotalRoofAreaForMaxUvalue,
                   &d.TotalRoofUAForMaxUvalue,
                   RoofLimit,
                   Run.RoofsAverageULimit};
  TGroupSums walls{&v.ChecklistWallToHighV98,
                   &v.ChecklistAverageWallToHighV98,
                   &d.TotalWallAreaForMaxUvalue,
                   &d.TotalWallUAForMaxUvalue,
                   WallLimit,
                   Run.WallsAverageULimit};
  TGroupSums curtainWalls{&v.ChecklistCurtainWallToHighV98,
                          &v.ChecklistAverageCurtainWallToHighV98,
                          &d.TotalCurtainWallAreaForMaxUvalue,
                          &d.TotalCurtainWallUAForMaxUvalue,
                          CurtainWallLimit,
                          CurtainWallAverageLimit};
  TGroupSums floors{&v.ChecklistFloorToHighV98,
                    &v.ChecklistAverageFloorToHighV98,
                    &d.TotalFloorAreaForMaxUvalue,
                    &d.TotalFloorUAForMaxUvalue,
                    FloorLimit,
                    Run.FloorsAverageULimit};
  TGroupSums openings{&v.ChecklistGlassToHighV98,
                      &v.ChecklistAverageGlassToHighV98,
                      &d.TotalGlassAreaForMaxUvalue,
                      &d.TotalGlassUAForMaxUvalue,
                      OpeningLimit,
                      Run.OpeningsAverageULimit};
  TGroupSums *all[] = {&roofs, &walls, &curtainWalls, &floors, &openings};
  // The sums live in the run's data and the loop below adds onto them, so they have to start from
  // 0; otherwise a second calculation would average over twice the area.
  for (TGroupSums *g : all)
    *g->Area = *g->UA = 0;

  // A dwelling without an element collection skips the loop, and the averages are then formed from
  // sums of 0.
  const TElementCollection *elements = Run.Dwelling.GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i) {
    const TElement &e = *elements->Objects(i);
    TGroupSums *g = nullptr;
    switch (GroupOf(e)) {
    case TFabricGroup::Roof:
      g = &roofs;
      break;
    case TFabricGroup::Wall:
      g = &walls;
      break;
    case TFabricGroup::CurtainWall:
      g = &curtainWalls;
      break;
    case TFabricGroup::Floor:
      g = &floors;
      break;
    case TFabricGroup::None:
      break;
    }
    // The single limit uses the factored U-value and the average uses the factored UA over the net
    // area, so both sides of the check rest on the same factoring.
    if (g) {
      *g->TooHigh = *g->TooHigh || UvalueAboveLimit(e.getFactoredUvalue(), g->Limit);
      *g->Area += e.getNetArea();
      *g->UA += e.getFactoredUA();
    }
    // Openings are counted in their own group whatever element holds them: glazing in a roof is
    // held against 3.3, not against the 0.35 of the roof around it.
    const TGlassCollection *glass = e.GlassCollection;
    for (int j = 0; glass && j < glass->Count(); ++j) {
      // Glass objects of another class give a null pointer here and are skipped, so they touch
      // neither the flag nor the sums.
      const auto *o = dynamic_cast<const TGlassElementV98 *>(glass->Objects(j));
      if (!o)
        continue;
      *openings.TooHigh =
          *openings.TooHigh || UvalueAboveLimit(o->GetGlassUvalue(false), OpeningLimit);
      *openings.Area += o->getGlassArea();
      *openings.UA += o->getGlassUA(false);
    }
  }
  // This has to wait until the last element is added. The average is weighted by area: UA sums of
  // 6 and 6 W/K over 20 and 10 m2 give 12 / 30 = 0.4 W/m2K, which is above an average limit of
  // 0.35 though one part alone has 0.3.
  for (TGroupSums *g : all)
    *g->AverageTooHigh = UvalueAboveLimit(Over(*g->UA, *g->Area), g->AverageLimit);
}

// Hot water storage is checked only for a cylinder that is not a point-of-use heater's.
bool ChecksCylinder(const TSap2005Run &Run) {
  return ChecksHotWaterCylinderV98(Run.D, Run.V);
}

// Sets the flag and extends the text together, so the two cannot disagree. Each text passed in
// brings its own closing comma and space, which lets failures be chained without looking at what
// is already there.
void AddOtherFailure(TSAP_V9x_Data &v, const char *Text) {
  v.OtherFail = true;
  v.OtherFailStr += QString::fromLatin1(Text);
}

// Collects the failures that are reported as text. Flag and text are cleared first because
// AddOtherFailure only appends; without that a repeated run would list its failures twice.
void OtherFailures(TSap2005Run &Run) {
  const TSAP_Data &d = Run.D;
  TSAP_V9x_Data &v = Run.V;
  v.OtherFail = false;
  v.OtherFailStr.clear();
  if (IsLessThan4DP(d.PercentDraughtStripped, AllDraughtStripped))
    AddOtherFailure(v, "% of windows & doors draught stripped < 100%, ");
  if (ChecksCylinder(Run)) {
    if ((!d.InsulatedPrimary && CylinderHeaterOfRun(Run) == id_BoilerFeedz) || !d.zCylinderStat)
      AddOtherFailure(v, "uninsulated primary, ");
    // The comparison is strict, so exactly 35 mm passes. The limits are also spelled out in the
    // message texts here and for the jacket, so a changed constant needs its text changed as well.
    if (d.HotWaterTankInsulationType == id_Foam &&
        d.HotWaterTankInsulationThickness < FoamMinimumThickness)
      AddOtherFailure(v, "factory tank insulation < 35mm, ");
    if (d.HotWaterTankInsulationType == id_Jacket &&
        d.HotWaterTankInsulationThickness < JacketMinimumThickness)
      AddOtherFailure(v, "jacket tank insulation < 112mm, ");
  }
  // Controls of type 1 are unacceptable when they have an efficiency; an efficiency the table
  // does not hold judges nothing.
  const HeatingControlsRecord &mc = Run.MainControls;
  const HeatingControlsRecord &sc = Run.SecondControls;
  // Decided before the verdict below, which reads it: a control record with a missing efficiency
  // is marked as not assessed and can then no longer be called unacceptable.
  v.PrimeUnAcceptableNotAssessed = mc.ControlCode <= 1 && mc.isMissing(hcfEfficiency);
  v.PrimeUnAcceptable =
      mc.ControlCode <= 1 && mc.Efficiency != 0 && !v.PrimeUnAcceptableNotAssessed;
  // An electric CPSU is left out because its secondary system is only the on-peak part of its own
  // heat, set up by ElectricCpsuMainSystem, and has no controls to judge.
  v.SecondUnAcceptableNotAssessed =
      sc.ControlCode <= 1 && sc.isMissing(hcfEfficiency) && !IsElectricCPSU(Run);
  v.SecondUnAcceptable = sc.ControlCode <= 1 && sc.Efficiency != 0 && !IsElectricCPSU(Run) &&
                         !v.SecondUnAcceptableNotAssessed;
  if (v.PrimeUnAcceptable)
    AddOtherFailure(v, "primary heating unacceptable, ");
  // The flag alone is not reported: a secondary system that supplies no share of the heat gives no
  // failure text. SecondFraction must therefore be settled before the checklist is filled.
  if (v.SecondUnAcceptable && d.SecondFraction != 0)
    AddOtherFailure(v, "secondary heating unacceptable, ");
}

// The verdict hangs on the exact wording returned by the lookup. If that text is changed or
// translated, this comparison has to follow, or no fuel will be found forbidden.
bool NotPermittedInSmokeControlArea(const QString &FuelName, int SmokelessArea) {
  return GetSmokeControlText(FuelName, false, SmokelessArea) == QLatin1String("Not permitted");
}

// Compares main and secondary efficiencies with their minimums. The lookups return the fallback
// passed to them for systems they do not list, so the fallback decides the result for those.
void HeatingEfficiencies(TSap2005Run &Run) {
  TSAP_V98_Dwelling &dw = Run.Dwelling;
  TSAP_Data &d = Run.D;
  TSAP_V9x_Data &v = Run.V;
  const HeatingSystemRecord &m = Run.MainSystem;
  const bool microCHP = v.isMicroCHP();

  // For individual systems SpaceHeatingFuel has stored the main space efficiency in this box. It
  // serves as the starting minimum and is handed on below as the fallback.
  v.ChecklistPrimeMinBoilerEff = d.Box[83];
  // For a micro-CHP the seasonal efficiency replaced the one of the run but not the one in the
  // system record, hence the box is read instead of the record.
  v.ChecklistPrimeBoilerEff = microCHP ? d.Box[83] : m.SpaceEfficiency;
  // The secondary fuel the calculation worked with (an electric CPSU's own electricity).
  const QString secondFuelName = SecondaryHeatingAsCalculatedV98(v, m).FuelName;
  // One forbidden fuel among the first main, second main and secondary heating is enough to fail.
  v.ChecklistSmokeyFail =
      NotPermittedInSmokeControlArea(v.PrimeFuelName(), v.IntSmokelessArea) ||
      NotPermittedInSmokeControlArea(v.PrimSpaceHeating2FuelName, v.IntSmokelessArea) ||
      NotPermittedInSmokeControlArea(secondFuelName, v.IntSmokelessArea);

  TMinimumEfficiencyInputs in;
  in.Group = m.GroupCode;
  in.SubGroup = m.SubGroupCode;
  in.System = m.SystemCode;
  in.Fuel = m.FuelGroup;
  in.HeatPump = v.isHeatPump();
  // The floor drops the time of day, so an application is placed by its day alone.
  in.BeforeApril2007 = std::floor(d.ApplicationDate) < EncodeDate(2007, 3, 31);
  in.NorthernIreland = dw.Country == id_NortherIreland;
  in.CombiHotWater = v.HotWaterSource == id_HotWaterCombiBoiler;
  bool singleBurner = false;
  v.ChecklistPrimeMinBoilerEff =
      MinimumMainHeatingEfficiency(in, v.ChecklistPrimeMinBoilerEff, singleBurner);
  v.ChecklistSingleBurinerRangeCookerFail = singleBurner;
  v.ChecklistPrimeBoilerFail =
      !microCHP && IsLessThan4DP(v.ChecklistPrimeBoilerEff, v.ChecklistPrimeMinBoilerEff);
  // The margin is four percentage points and must be exceeded: with a minimum of 86 an efficiency
  // of 90.5 gives 86 < 86.5 and sets the flag, while 90 gives 86 < 86 and does not.
  d.CheckListBoilerMoreThanFourPercentBetter =
      IsLessThan4DP(v.ChecklistPrimeMinBoilerEff, v.ChecklistPrimeBoilerEff - 4);

  const HeatingSystemRecord &s = Run.SecondSystem;
  v.ChecklistSecondBoilerEff = s.SpaceEfficiency;
  const int secondFuel = GetV98FuelIDByName(secondFuelName, false);
  const bool lpg = secondFuel == id_BulkLPGPropaneOrButane_V98FuelID ||
                   secondFuel == id_BottledGasPropane_V98FuelID;
  // The system's own efficiency is the fallback, so a secondary system without a listed minimum is
  // compared with itself and passes.
  v.ChecklistSecondMinBoilerEff = MinimumSecondaryHeatingEfficiency(
      s.GroupCode, s.SubGroupCode, s.SystemCode, lpg, s.SpaceEfficiency);
  v.ChecklistSecondBoilerFail =
      IsLessThan4DP(v.ChecklistSecondBoilerEff, v.ChecklistSecondMinBoilerEff) &&
      !(dw.Country == id_Scotland && d.UseScotishSimplified);
}

// Checks the permeability at 50 Pa against 10 or 15. The limit itself still passes, since only a
// greater value fails.
void AirPressureTest(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  const TSAP_V9x_Data &v = Run.V;
  d.NewMaxL50 = 0;
  // At the design stage Scotland or a small development without testing is enough for the limit of
  // 15, and the design value is also passed on as the one to calculate with.
  if (v.AsDesigned) {
    const double limit = Run.Dwelling.Country == id_Scotland || v.SmallDevelopmentNoPressureTesting
                             ? RelaxedAirPermeabilityLimit
                             : DesignAirPermeabilityLimit;
    Run.V.CheckListPressureTestFail = d.L50Value > limit;
    d.L50ToUseInCalculation = d.L50Value;
    d.L50ToUseInCalculationSAP = d.L50Value;
  } else {
    // Here the country is not asked: a value of 12 in Scotland passes as a design but fails at
    // this stage unless the small development setting applies. The values to calculate with are
    // left as they are.
    Run.V.CheckListPressureTestFail =
        d.L50Value > (v.SmallDevelopmentNoPressureTesting ? RelaxedAirPermeabilityLimit
                                                          : DesignAirPermeabilityLimit);
  }
}

bool ThermalStoreOrCPSU(HotWaterSources Source) {
  return Source == id_HotWaterBoilerWithThermalStore || Source == id_HotWaterCPSU;
}

// Fills the cylinder results. They are all tied to the same check, so a dwelling whose cylinder is
// not examined shows no failure whatever its other inputs say.
void HotWaterStorage(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  TSAP_V9x_Data &v = Run.V;
  const HotWaterSources source = v.HotWaterSource;
  const HotWaterHeatings heater = CylinderHeaterOfRun(Run);
  const bool boilerHeated = heater == id_BoilerFeedz || heater == id_HotWaterOnlyBoiler;
  // Without a cylinder to check every cylinder result stays clear.
  const bool checks = ChecksCylinder(Run);
  v.CheckListInsulatedPrimaryFail = checks && !d.InsulatedPrimary && boilerHeated;
  v.CheckListCylinderStatFail = checks && !d.zCylinderStat;
  d.PermittedByDHCGCylinderLoss = checks ? PermittedCylinderLoss(Run) : 0;
  // A thermal store or CPSU needs the separate timer whatever heats it; an ordinary tank needs it
  // only when a boiler heats it, so an immersion tank is not failed.
  v.CheckListNoIndTimeerForDHWFail =
      checks && !d.SeperateTimerForDHW &&
      (ThermalStoreOrCPSU(source) || (source == id_HotWaterTank && boilerHeated));
  const double declared = d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation;
  // A declared loss above 0 takes precedence over the calculated one. The product of the three
  // boxes is used only when nothing was declared.
  v.ChecklistCylinderLoss = declared > 0 ? declared : d.Box[43] * d.Box[44] * d.Box[128];
  // The factor applies to declared and calculated losses alike: 2.0 becomes 2.44 before it is
  // compared with the permitted loss.
  if (ThermalStoreOrCPSU(source))
    v.ChecklistCylinderLoss *= ThermalStoreOrCPSULossFactor;
  v.ChecklistCylinderLossFail =
      checks && IsLessThan4DP(d.PermittedByDHCGCylinderLoss, v.ChecklistCylinderLoss);
}

void SolarStorageAndSummer(TSap2005Run &Run) {
  const TSAP_Data &d = Run.D;
  TSAP_V9x_Data &v = Run.V;
  v.CheckListMinSolarHotWaterCylinderSize = 0;
  v.CheckListSolarHotWaterCylinderTooSmallFail = false;
  if (d.SolarPannelArea > 0) {
    // The smaller of two demands counts. With 4 m2 of panel and 110 litres a day these are 25 * 4
    // = 100 and 0.8 * 110 = 88, so a store of 90 litres is large enough.
    v.CheckListMinSolarHotWaterCylinderSize =
        std::min(SolarStorePerPanelArea * d.SolarPannelArea,
                 SolarStoreShareOfDailyUse * Run.DailyHotWaterVolume);
    v.CheckListSolarHotWaterCylinderTooSmallFail =
        v.CheckListMinSolarHotWaterCylinderSize > HBox(d, SolarStoreVolumeBox);
  }
  // Only the highest likelihood fails; the levels below it pass. The simplified Scottish route is
  // exempt, as it is for the secondary efficiency.
  v.CheckListSummerOverheatingFail =
      GetOverheatingLikelihood(d.Tthreshold) == HighOverheatingLikelihood &&
      !(Run.Dwelling.Country == id_Scotland && d.UseScotishSimplified);
}

} // namespace

bool UvalueAboveLimit(double Uvalue, double Limit) {
  return Uvalue - Limit > Tolerance + RoundingSlack;
}

// The rules are tried from top to bottom and the first match returns, so the narrow cases have to
// stay above the general ones of the same fuel. Otherwise comes back when no rule applies, and the
// flag is set to false first so that each path leaves it defined.
double MinimumMainHeatingEfficiency(const TMinimumEfficiencyInputs &In, double Otherwise,
                                    bool &SingleBurnerRangeCooker) {
  const int g = In.Group, s = In.SubGroup, t = In.System;
  SingleBurnerRangeCooker = false;
  if (g == 1 && In.Fuel == id_Gas) {
    if (In.HeatPump)
      return Otherwise;
    // Systems 1 to 6 of this subgroup share the minimum of 75, and the first two also raise the
    // flag. A system outside that range drops to the general 86.
    if (s == 9 && t >= 1 && t <= 6) { // range cookers
      SingleBurnerRangeCooker = t == 1 || t == 2;
      return 75;
    }
    return 86;
  }
  if (g == 1 && In.Fuel == id_Oil) {
    // Tested before the application date, so this subgroup keeps 75 for early and late
    // applications alike.
    if (s == 10)
      return 75;
    // The country and the combi matter only for earlier applications: those get 82 with either of
    // them and 85 with neither.
    if (!In.BeforeApril2007)
      return 86;
    if (In.NorthernIreland || In.CombiHotWater)
      return 82;
    return 85;
  }
  // Solid fuel has minimums in this subgroup alone. Other solid fuel systems of group 1 reach the
  // end of the function and get the fallback.
  if (g == 1 && In.Fuel == id_Solid && s == 6) {
    switch (t) {
    case 1:
    case 6:
    case 8:
    case 11:
      return 65;
    case 3:
      return 70;
    case 5:
      return 63;
    case 7:
      return 67;
    case 9:
    case 10:
      return 60;
    default:
      return Otherwise;
    }
  }
  if (g == 3)
    return 76;
  if (g == 4 && In.Fuel == id_Gas)
    return 58;
  if (g == 4 && In.Fuel == id_Oil)
    return 60;
  return Otherwise;
}

// The group is looked at only for subgroup 2; subgroups 1 and 4 are matched by their number alone.
// LPG raises the minimum by one or two points, for example from 58 to 60 for system 3.
double MinimumSecondaryHeatingEfficiency(int Group, int SubGroup, int System, bool LPG,
                                         double Otherwise) {
  if (SubGroup == 1) {
    switch (System) {
    case 2:
    case 4:
      return LPG ? 64 : 63;
    case 3:
      return LPG ? 60 : 58;
    case 5:
    case 8:
      return LPG ? 41 : 40;
    case 6:
      return LPG ? 73 : 72;
    case 9:
      return LPG ? 46 : 45;
    default:
      return Otherwise;
    }
  }
  if (SubGroup == 2 && Group == 4) {
    switch (System) {
    case 1:
      return 37;
    case 2:
      return 50;
    case 3:
      return 65;
    case 4:
    case 5:
    case 6:
      return 67;
    default:
      return Otherwise;
    }
  }
  if (SubGroup == 4)
    return 60;
  return Otherwise;
}

// Derived from the heating group and the system record, not from the ElectricCpsu flag of the run,
// so the answer does not depend on whether ElectricCpsuMainSystem has been called.
bool IsElectricCPSU(const TSap2005Run &Run) {
  return IsElectricCPSUV98(Run.V.PrimeHeatingGroup, Run.MainSystem);
}

// The failure texts, the storage checks and the permitted loss all ask here, which keeps them
// judging the same heater. The tank heater input is only one of the three values that decide it.
HotWaterHeatings CylinderHeaterOfRun(const TSap2005Run &Run) {
  return CylinderHeaterV98(Run.V.HotWaterSource, Run.D.CombiBoilerType(), Run.D.TankHeater);
}

// Chooses between two loss curves by heater and source. For 120 litres a is about 0.2 + 0.051 *
// 24.33 = 1.44 and b is 2.8, so an ordinary boiler-heated cylinder may lose 1.6 * 1.44 = 2.31 and
// an immersion cylinder 1.28 * 1.44 = 1.84.
double PermittedCylinderLoss(const TSap2005Run &Run) {
  const TSAP_Data &d = Run.D;
  const HotWaterSources source = Run.V.HotWaterSource;
  const CombiBoilerTypes combi = d.CombiBoilerType();
  const FuelGroups mainFuel = Run.MainSystem.FuelGroup;
  const HotWaterHeatings heater = CylinderHeaterOfRun(Run);
  const double volume = d.TankVolumeRealToUseInCalculation;
  const double a = 0.2 + 0.051 * std::pow(volume, 2.0 / 3.0);
  const double b = 2.8 + 0.002 * (volume - 120);
  const bool storageCombi =
      source == id_HotWaterCombiBoiler && (combi == id_CombiBoilerTypeStorageCombiPrim ||
                                           combi == id_CombiBoilerTypeStorageCombiSecond);
  // Electric heating is tested first and ends the search, so an electric boiler gets the stricter
  // 1.28 even when a later rule would also fit.
  if (heater == id_SingleElecImmersion || heater == id_DualElecImmersion ||
      ((heater == id_BoilerFeedz || heater == id_HotWaterOnlyBoiler) && mainFuel == id_Electric))
    return 1.28 * a;
  // Gathers the stores that have no ordinary cylinder heater. Within the block the source decides
  // the curve, and a source that matches none of the rules is permitted a loss of 0.
  if (heater == id_UndefinedHotWaterHeating || source == id_HotWaterBoilerWithThermalStore ||
      storageCombi || (source == id_HotWaterCPSU && mainFuel == id_Gas)) {
    if ((source == id_HotWaterCombiBoiler && combi == id_CombiBoilerTypeStorageCombiSecond) ||
        source == id_HotWaterFromMicroCHPOrDBHeatPump)
      return 1.6 * a;
    if (source == id_HotWaterBoilerWithThermalStore ||
        (source == id_HotWaterCPSU && mainFuel == id_Gas) ||
        (source == id_HotWaterCombiBoiler && combi == id_CombiBoilerTypeStorageCombiPrim))
      return b;
    if (source == id_HotWaterCPSU && mainFuel == id_Electric)
      return 0.85 * b;
    return 0;
  }
  return 1.6 * a;
}

// Fills all checklist values from a run whose energy calculation is finished: OtherFailures reads
// the secondary fraction and HeatingEfficiencies reads Box[83], both written there.
void ChecklistValues(TSap2005Run &Run) {
  FabricUvalues(Run);
  OtherFailures(Run);
  HeatingEfficiencies(Run);
  AirPressureTest(Run);
  HotWaterStorage(Run);
  SolarStorageAndSummer(Run);
}
