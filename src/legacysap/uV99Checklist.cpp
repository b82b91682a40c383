/*
 * Works out the summer overheating temperature and the compliance checklist results of a
 * dwelling's calculation run, and leaves them in the run's Data and V9x records and in the
 * dwelling's P boxes. ChecklistValues drives it: the kind of run decides which checks are made,
 * and each check reads worksheet boxes that the calculation has already filled. The checks share
 * state, so their order matters: the permitted cylinder loss is stored before it is compared, and
 * the secondary heater's result is settled after the main heating step. Many fail flags are only
 * ever raised here, while area totals and limits are computed anew. The pressure test step also
 * sets the air permeability used by the dwelling and its target.
 */
#include "uV99Checklist.h"

#include "Element.h"
#include "OlderCalcHelpers.h"
#include "OlderFuelTable.h"
#include "OlderGlassElements.h"
#include "SapTextCodes.h"
#include "SapTextHelpers.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBoiler2009.h"
#include "uBuilding.h"
#include "uDwellingInfoRules.h"
#include "uV99CalcContext.h"
#include "uV99Results.h"
#include "uV99SpaceHeating.h"
#include "uV99WaterHeating.h"

#include <QDate>
#include <cmath>

namespace {

// A U-value fails only when it exceeds its limit by more than this [W/m2K].
constexpr double UvalueTolerance = 0.005;
constexpr double RoofHighest = 0.35;
constexpr double BasementWallHighest = 0.3;
constexpr double PartyWallHighest = 0.2;
constexpr double WallAndFloorHighest = 0.7;
constexpr double OpeningHighest = 3.3;
constexpr double CurtainWallAverage = 2.2;
// The light-mass formula 2 - 0.007 x TMP has almost reached zero here (0.005 at 285), so the two
// parts of the mass correction nearly meet at this value.
constexpr double ThermalMassLimit = 285; // [kJ/m2K]
constexpr int OverheatingLikelihoodHigh = 4;

// With a limit of 0.35, a U-value of 0.355 passes and 0.356 fails. The extra 1e-9 absorbs rounding
// in the subtraction.
bool ExceedsLimit(double u, double limit) {
  // the tolerance itself passes, whatever the binary form of the two values
  return u - limit > UvalueTolerance + 1e-9;
}

int FuelIDOf(const QString &Name) {
  return GetV98FuelIDByName(Name, false);
}

bool IsKey(const HeatingSystemRecord &r, int g, int s, int c) {
  return r.GroupCode == g && r.SubGroupCode == s && r.SystemCode == c;
}

bool IsWood(int Fuel) {
  return Fuel >= 16 && Fuel <= 19;
}
// A subset of IsWood, so these two fuels also take the wood figure wherever only IsWood is asked.
bool IsWoodPellets(int Fuel) {
  return Fuel == 17 || Fuel == 18;
}

// A storage cylinder when the water is not instantaneous at the point of use.
bool HasStorageCylinder(const TV99CalcRun &Run) {
  const TSAP_Data &d = Run.Data;
  const HotWaterSources source = Run.V9x.HotWaterSource;
  if (IsInstantHotWater(source))
    return false;
  return !IsWithoutHotWaterCylinder(source, d.CombiBoilerType(),
                                    Run.D.getAB(AB_NoSeparateCylinder) ? 1 : 0, 0,
                                    d.TankVolumeRealToUseInCalculation);
}

bool IsThermalStoreOrCPSU(HotWaterSources Source) {
  return Source == id_HotWaterBoilerWithThermalStore || Source == id_HotWaterCPSU;
}

// Primary pipework and a separate hot water timer are judged only for these two tank heaters,
// apart from the thermal store and CPSU case of the timer.
bool TankHeatedByBoiler(const TSAP_Data &d) {
  return d.TankHeater == id_BoilerFeedz || d.TankHeater == id_HotWaterOnlyBoiler;
}

// The main fuel's group, or that of the hot-water-only boiler's fuel: a solid-fuel water heater.
bool SolidFuelWaterHeater(const TV99CalcRun &Run) {
  const TSAP_Data &d = Run.Data;
  if (Run.V9x.HotWaterSource != id_HotWaterTank)
    return false;
  if (d.TankHeater == id_BoilerFeedz)
    return GetV98FuelsRecord(FuelIDOf(Run.V9x.PrimeFuelName())).FuelGroup == id_Solid;
  if (d.TankHeater == id_HotWaterOnlyBoiler) {
    // The hot-water-only boiler has its own fuel numbering, which must be mapped to the fuel table
    // of the version before the group can be looked up.
    const int fuel = Run.Version == 992
                         ? HotWaterOnlyBoilerFuelToV99FuelID(d.HotWaterOnlyBoilerFuel_id())
                         : HotWaterOnlyBoilerFuelToV98FuelID(d.HotWaterOnlyBoilerFuel_id());
    return GetV98FuelsRecord(fuel).FuelGroup == id_Solid;
  }
  // Any other tank heater counts as not solid and so gets the lower 1.15 factor in the permitted
  // cylinder loss.
  return false;
}

// dd/mm/yyyy with "-" accepted for "/"; invalid when it does not read.
QDate ReadTestDate(QString Text) {
  Text = Text.trimmed().replace(QLatin1Char('-'), QLatin1Char('/'));
  QDate date = QDate::fromString(Text, QStringLiteral("dd/MM/yyyy"));
  // The second pattern takes days and months of one digit, so "1-3-2008" reads as 1 March 2008
  // although the first pattern refuses it.
  if (!date.isValid())
    date = QDate::fromString(Text, QStringLiteral("d/M/yyyy"));
  return date;
}

// Adds to whatever text is already there. Each text ends in ", ", so the finished list carries a
// trailing separator.
void AppendOtherFail(TSAP_V9x_Data &x, const char *Text) {
  x.OtherFail = true;
  x.OtherFailStr += QString::fromLatin1(Text);
}

} // namespace

// Region 0 has a separate UK table only in the older version; for version 992 every region, 0
// included, goes to the 2012 table.
double SummerMeanExternalTemperature(int Version, int Region, int Month) {
  if (Version == 992)
    return RegionalExternalTemperature2012(Region, Month);
  return Region == 0 ? UKExternalTemperature2009(Month)
                     : RegionalExternalTemperature(Region, Month);
}

// Builds the June to August figures: solar gains (P3), total gains (P5), gains over heat loss (P6)
// and threshold temperature (P7), then keeps the hottest month in Tthreshold. It takes the
// orientation from the dwelling, so a caller trying several must turn the dwelling before each
// call.
void SummerOverheatingCalc(TV99CalcRun &Run) {
  TSAP_V99_Dwelling &D = Run.D;
  TSAP_Data &d = Run.Data;
  // Ventilation heat loss in W/K from air changes per hour: 4 changes in 250 m3 give 4 x 0.33 x
  // 250 = 330.
  d.HvSummer = d.OverheatingEnterAirChangeValue * 0.33 * d.DwellingVolume;
  d.HeatLossEoefficientUnderSummerConditions = d.Box[37] + d.HvSummer;
  const double H = d.HeatLossEoefficientUnderSummerConditions;
  d.TotalGSummerSolar = 0;
  // P3 is summed opening by opening, so without this reset a second call for another orientation
  // would add to the gains of the first.
  D.BoxP3 = D.BoxP5 = D.BoxP6 = D.BoxP7 = Double12Array();

  const TOpeningOwner owner = D.OpeningOwner(Run.ForRHI);
  const Orientations faces = D.GetBuildingFaces();
  const TElementCollection *elements = D.GetElementCollection();
  Double12Array gains;
  for (int i = 0; elements && i < elements->Count(); ++i) {
    const TElement *e = elements->Objects(i);
    if (!e || !e->GlassCollection)
      continue;
    for (int j = 0; j < e->GlassCollection->Count(); ++j) {
      const auto *o = AsGlassElementV98(e->GlassCollection->Objects(j));
      if (!o)
        continue;
      o->GetGSummerSolarMonthsV99(D.SAP_981, e->CurtainWall, D.V98SAPType, D.LocationInCountry,
                                  faces, Run.Version, D.ATable171PostcodeRegion2012, owner, gains);
      for (int m = 6; m <= 8; ++m)
        D.BoxP3[m] += gains[m];
    }
  }

  // Light dwellings get a temperature penalty: a TMP of 100 gives 2 - 0.7 = 1.3 degrees, and from
  // 285 upwards it is 0.
  d.DeltaTMass = d.OverheatingTMP < ThermalMassLimit ? 2 - 0.007 * d.OverheatingTMP : 0;
  // Heavy dwellings earn a reduction only when cross ventilation is possible: a TMP of 400 gives
  // -0.002 x 115 = -0.23 degrees.
  if (d.getCrossVentilationPossible() && d.OverheatingTMP > ThermalMassLimit)
    d.DeltaTMass -= 0.002 * (d.OverheatingTMP - ThermalMassLimit);

  const int region = LocationIndexToSAPRegion(D.LocationInCountry);
  d.Tthreshold = 0;
  for (int m = 6; m <= 8; ++m) {
    // Internal gains are the worksheet total (73) without the pumps and fans gains (70).
    D.BoxP5[m] = D.BoxP3[m] + D.Box73[m] - D.Box70[m];
    D.BoxP6[m] = Over(D.BoxP5[m], H);
    D.BoxP7[m] = SummerMeanExternalTemperature(Run.Version, region, m) + D.BoxP6[m] + d.DeltaTMass;
    if (D.BoxP7[m] > d.Tthreshold)
      d.Tthreshold = D.BoxP7[m];
  }
}

// An orientation of id_EW stands for one that is not settled: each orientation from id_N to id_NW
// is tried and the one with the highest threshold temperature is kept. With any other orientation
// a single calculation is enough and no worst case is recorded.
void SummerOverheating(TV99CalcRun &Run, TV99SummerCalc Calc) {
  TSAP_V99_Dwelling &D = Run.D;
  TSAP_Data &d = Run.Data;
  if (D.GetBuildingFaces() != id_EW) {
    d.WorstCaseBuildingOrientationForSummerOverheating = id_UndefinedOrientation;
    Calc(Run);
  } else {
    // SummerOverheatingCalc never leaves Tthreshold below 0, so the first orientation always beats
    // this start value and a worst one is found.
    double worst = -999;
    Orientations worstFacing = id_UndefinedOrientation;
    for (int o = id_N; o <= id_NW; ++o) {
      D.SetBuildingFaces(Orientations(o));
      Calc(Run);
      // On a tie the earlier orientation stays, because only a strictly higher temperature
      // replaces it.
      if (d.Tthreshold > worst) {
        worst = d.Tthreshold;
        worstFacing = Orientations(o);
      }
    }
    d.WorstCaseBuildingOrientationForSummerOverheating = worstFacing;
    // The loop ends with the figures of its last orientation, so the worst one is calculated again
    // to leave its P boxes and Tthreshold in place. The dwelling is then set back to id_EW, so
    // that a later run searches again.
    D.SetBuildingFaces(worstFacing);
    Calc(Run);
    D.SetBuildingFaces(id_EW);
  }
  Run.V9x.CheckListSummerOverheatingFail =
      GetOverheatingLikelihood(d.Tthreshold) == OverheatingLikelihoodHigh &&
      !(D.Country == id_Scotland && d.UseScotishSimplified);
}

// Picks the minimum by group, fuel group and system code. A system that matches no branch keeps
// Start, which the caller sets to box (206), so the order of the branches and the unmatched codes
// both affect the result.
TV99MinimumEfficiency MainHeatingMinimumEfficiency(const TV99CalcRun &Run,
                                                   const HeatingSystemRecord &P, double Start) {
  const TSAP_V9x_Data &x = Run.V9x;
  const int fuel = FuelIDOf(x.PrimeFuelName());
  const int ai5 = Run.D.getAI(AI_MainHeatingSystemInput);
  TV99MinimumEfficiency r{Start, false};
  if (P.GroupCode == 1 && P.FuelGroup == id_Gas && !x.isHeatPump()) {
    // These gas systems are taken out before the general 88 or 90 rule; only codes 1 and 2 also
    // raise the range cooker flag.
    if (P.SubGroupCode == 9 && P.SystemCode >= 1 && P.SystemCode <= 6) {
      r.Minimum = 75;
      r.RangeCooker = P.SystemCode == 1 || P.SystemCode == 2;
    } else if (x.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs || ai5 >= 2) {
      r.Minimum = 88;
    } else {
      r.Minimum = 90;
    }
  } else if (P.GroupCode == 1 && P.FuelGroup == id_Oil) {
    // The text "ombi" is matched so that both "Combi" and "combi" are found. The combi test comes
    // before the efficiency source, so a combi gets 86 even with a SEDBUK figure.
    if (P.SubGroupCode == 10)
      r.Minimum = 80;
    else if (x.PrimeTypeName().contains(QLatin1String("ombi")))
      r.Minimum = 86;
    else if (x.SourceOfBoilerEff != id_SourceOfBoilerEffsSEDBUK || ai5 >= 2)
      r.Minimum = 88;
    else
      r.Minimum = 90;
  } else if (P.GroupCode == 1 && P.FuelGroup == id_Solid) {
    // The fuel changes the limit within one system: key 1-6-1 needs 75 with wood, 70 with fuel 14
    // or 20 and 65 otherwise. A key not listed, such as 1-6-2, keeps Start.
    if (IsKey(P, 1, 6, 1) || IsKey(P, 1, 6, 3) || IsKey(P, 1, 6, 4) || IsKey(P, 1, 6, 8) ||
        IsKey(P, 1, 6, 11))
      r.Minimum = IsWood(fuel) ? 75 : (fuel == 14 || fuel == 20) ? 70 : 65;
    else if (IsKey(P, 1, 6, 9) || IsKey(P, 1, 6, 10))
      r.Minimum = IsWood(fuel) ? 60 : 65;
    else if (IsKey(P, 1, 6, 7))
      r.Minimum = IsWoodPellets(fuel) ? 75 : 67;
    else if (IsKey(P, 1, 6, 5) || IsKey(P, 1, 6, 6))
      r.Minimum = 63;
  } else if (P.GroupCode == 3) {
    r.Minimum = 76;
  } else if (P.GroupCode == 4 && P.FuelGroup == id_Gas) {
    // Scotland is tested first, so codes 604 and 606 get 63 there instead of their own figures.
    if (Run.D.Country == id_Scotland)
      r.Minimum = 63;
    else if (P.XMLSystemCode == 606)
      r.Minimum = GetV98FuelsRecord(fuel).TCERFuelFactorType == id_LPG_TCERFuelFactorType ? 46 : 45;
    else if (P.XMLSystemCode == 604)
      r.Minimum = 64;
    else
      r.Minimum = 63;
  } else if (P.GroupCode == 4 && P.FuelGroup == id_Oil) {
    r.Minimum = 60;
  } else if (P.GroupCode == 4 && P.FuelGroup == id_Solid) {
    if (P.XMLSystemCode == 632)
      r.Minimum = 63;
    else if (P.XMLSystemCode == 634 || P.XMLSystemCode == 636)
      r.Minimum = IsWoodPellets(fuel) ? 75 : 67;
  }
  return r;
}

// Returning Start means the heater has no minimum of its own. The caller passes the heater's own
// efficiency as Start, so it is compared with itself and passes.
double SecondaryHeaterMinimumEfficiency(const HeatingSystemRecord &S, int SecondFuelID,
                                        double Start) {
  switch (S.SubGroupCode) {
  case 1:
    if (S.SystemCode == 5 || S.SystemCode == 8 || S.SystemCode == 9)
      return 45;
    // A minimum of 0 lets these two systems pass with any efficiency that is not negative.
    if (S.SystemCode == 10 || S.SystemCode == 11)
      return 0;
    return 63;
  case 2:
    if (IsKey(S, 4, 2, 1))
      return 37;
    if (IsKey(S, 4, 2, 2))
      return 50;
    if (IsKey(S, 4, 2, 3) || IsKey(S, 4, 2, 5) || IsKey(S, 4, 2, 6))
      return 65;
    if (IsKey(S, 4, 2, 4))
      return IsWoodPellets(SecondFuelID) ? 75 : 67;
    return Start;
  case 4:
    return 60;
  default:
    return Start;
  }
}

void HeatingEfficiencyChecks(TV99CalcRun &Run) {
  TSAP_V99_Dwelling &D = Run.D;
  TSAP_Data &d = Run.Data;
  TSAP_V9x_Data &x = Run.V9x;
  const HeatingSystemRecord &P = x.GlobalPrimeHeatingSystem;
  const HeatingSystemRecord &S = x.GlobalSecondSystem;

  // Box (206) is only the starting value; it is replaced below once the system's own minimum is
  // known.
  x.ChecklistPrimeMinBoilerEff = d.Box[206];
  // The efficiency to judge comes from the declared SEDBUK figure, or for version 992 from the
  // database boiler when one is loaded, and otherwise from the heating system table.
  if (x.SourceOfBoilerEff == id_SourceOfBoilerEffsSEDBUK)
    x.ChecklistPrimeBoilerEff = d.DeclaredSEDBUK;
  else if (Run.Version == 992 && x.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs &&
           D.Boiler)
    x.ChecklistPrimeBoilerEff = D.Boiler->AnnualSeasonalEfficiency;
  else
    x.ChecklistPrimeBoilerEff = P.SpaceEfficiency;

  auto notPermitted = [&](const QString &fuel) {
    return GetSmokeControlText(fuel, false, x.IntSmokelessArea) == QLatin1String("Not permitted");
  };
  // One fuel that is not permitted is enough to fail, whether it belongs to the first main, second
  // main or secondary system.
  x.ChecklistSmokeyFail = notPermitted(x.PrimeFuelName()) ||
                          notPermitted(x.PrimSpaceHeating2FuelName) ||
                          notPermitted(x.SecondFuelName);

  const TV99MinimumEfficiency minimum =
      MainHeatingMinimumEfficiency(Run, P, x.ChecklistPrimeMinBoilerEff);
  x.ChecklistPrimeMinBoilerEff = minimum.Minimum;
  if (minimum.RangeCooker)
    x.ChecklistSingleBurinerRangeCookerFail = true;

  // Micro-CHP is judged on emissions per unit of heat delivered, where lower is better, so the
  // comparison runs the opposite way to the efficiency test below.
  if (x.isMicroCHP()) {
    double water = 0;
    for (int m = 1; m <= 12; ++m)
      water += D.Box64[m];
    x.ChecklistHPER = Over(d.Box[265] + d.MicroCHPFuelSoldBackEmmPerYear, water + d.Box[98]);
    const V98FuelsRecord fuel = GetV98FuelsRecord(FuelIDOf(x.PrimeFuelName()));
    const double factor = Run.Version == 992 ? fuel.EmissionsV992 : fuel.zEmissionsV99;
    // The target is the fuel's emission factor divided by the minimum efficiency: 0.198 at 90%
    // gives 0.22. Both sides are rounded to two decimals, so a rate of 0.224 passes and 0.226
    // fails.
    x.ChecklistTargetHPER = Round2DP(Over(factor, x.ChecklistPrimeMinBoilerEff / 100));
    x.ChecklistPrimeBoilerFail = Round2DP(x.ChecklistHPER) > x.ChecklistTargetHPER;
  } else {
    x.ChecklistPrimeBoilerFail =
        IsLessThan4DP(x.ChecklistPrimeBoilerEff, x.ChecklistPrimeMinBoilerEff);
  }
  // Counts percentage points and needs more than four: with a minimum of 88, an efficiency of 92
  // does not qualify and 92.1 does.
  d.CheckListBoilerMoreThanFourPercentBetter =
      IsLessThan4DP(x.ChecklistPrimeMinBoilerEff, x.ChecklistPrimeBoilerEff - 4);

  // A default efficiency fails whatever its value, except for a room heater with a manufacturer's
  // figure. This must follow the comparison above, which it overrides.
  if (x.SourceOfBoilerEff == id_SourceOfBoilerEffsDefault &&
      !(x.PrimeHeatingGroup == id_Room && x.PrimaryRoomHeatingUseManuSEDBUK)) {
    x.ChecklistPrimeBoilerFail = true;
    d.CheckListBoilerMoreThanFourPercentBetter = false;
  }
  // The exemptions come last so that they also undo a fail set by the default efficiency rule.
  if (x.isHeatPump() || !IsNotLiquidBiofuel(x.PrimeFuelName()))
    x.ChecklistPrimeBoilerFail = false;
  if (IsElectricHeatingCode(P.XMLSystemCode)) {
    x.ChecklistPrimeBoilerFail = false;
    x.ChecklistPrimaryHeatingSystemAssessed = false;
  }
  // SecondaryHeaterEfficiencyCheck runs later and assigns the fail flag again, which is why it
  // repeats the electric test; the assessed flag is settled here.
  if (IsElectricHeatingCode(S.XMLSystemCode)) {
    x.ChecklistSecondBoilerFail = false;
    x.ChecklistSecondaryHeatingSystemAssessed = false;
  }
}

// Goes through the elements once, testing each U-value against the highest allowed and summing
// area and UA by kind. The averages come from the sums: 60 m2 at 0.2 and 40 m2 at 0.3 give 24 /
// 100 = 0.24. The flags are raised but never lowered here.
void FabricUvalueChecks(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  TSAP_V9x_Data &x = Run.V9x;
  d.TotalRoofAreaForMaxUvalue = d.TotalRoofUAForMaxUvalue = 0;
  d.TotalWallAreaForMaxUvalue = d.TotalWallUAForMaxUvalue = 0;
  d.TotalPartyWallAreaForMaxUvalue = d.TotalPartyWallUAForMaxUvalue = 0;
  d.TotalCurtainWallAreaForMaxUvalue = d.TotalCurtainWallUAForMaxUvalue = 0;
  d.TotalFloorAreaForMaxUvalue = d.TotalFloorUAForMaxUvalue = 0;
  d.TotalGlassAreaForMaxUvalue = d.TotalGlassUAForMaxUvalue = 0;

  const TElementCollection *elements = Run.D.GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i) {
    const TElement *e = elements->Objects(i);
    if (!e)
      continue;
    const double u = e->getFactoredUvalue();
    auto add = [&](bool &flag, double limit, double &area, double &ua) {
      if (ExceedsLimit(u, limit))
        flag = true;
      area += e->getNetArea();
      ua += e->getFactoredUA();
    };
    switch (e->ElementType) {
    case id_PitchedRoofsInsuBetweenJoist:
    case id_Skillingzz:
    case id_FlatRoofz:
    case id_PitchedRoofsIntegratedInsulation:
    case id_PitchedRoofsInsuBetweenRafters:
      add(x.ChecklistRoofToHighV98, RoofHighest, d.TotalRoofAreaForMaxUvalue,
          d.TotalRoofUAForMaxUvalue);
      break;
    // Basement walls have a stricter limit of their own but share the area and UA totals of the
    // other walls, so they count in the wall average.
    case id_BasementWallV98SAP:
      add(x.ChecklistBasementWallToHighV98, BasementWallHighest, d.TotalWallAreaForMaxUvalue,
          d.TotalWallUAForMaxUvalue);
      break;
    case id_PartyWall:
      add(x.ChecklistPartyWallToHighV98, PartyWallHighest, d.TotalPartyWallAreaForMaxUvalue,
          d.TotalPartyWallUAForMaxUvalue);
      break;
    // Curtain walls keep separate totals, so they neither raise nor lower the average of the
    // ordinary walls.
    case id_ExposedWall:
      if (e->CurtainWall)
        add(x.ChecklistCurtainWallToHighV98, Run.Limits.CurtainWallsOpenings,
            d.TotalCurtainWallAreaForMaxUvalue, d.TotalCurtainWallUAForMaxUvalue);
      else
        add(x.ChecklistWallToHighV98, WallAndFloorHighest, d.TotalWallAreaForMaxUvalue,
            d.TotalWallUAForMaxUvalue);
      break;
    case id_GroundFloor:
    case id_ExposedFloor:
    case id_BasementFloorV98SAP:
      add(x.ChecklistFloorToHighV98, WallAndFloorHighest, d.TotalFloorAreaForMaxUvalue,
          d.TotalFloorUAForMaxUvalue);
      break;
    default:
      break;
    }
    // This stands outside the switch, so the openings of an element whose type is not listed above
    // are still tested and summed.
    for (int j = 0; e->GlassCollection && j < e->GlassCollection->Count(); ++j) {
      const auto *o = dynamic_cast<const TGlassElementV98 *>(e->GlassCollection->Objects(j));
      if (!o)
        continue;
      if (ExceedsLimit(o->GetGlassUvalue(false), OpeningHighest))
        x.ChecklistGlassToHighV98 = true;
      d.TotalGlassAreaForMaxUvalue += o->getGlassArea();
      d.TotalGlassUAForMaxUvalue += o->getGlassUA(false);
    }
  }
  auto average = [](double ua, double area) { return Over(ua, area); };
  if (ExceedsLimit(average(d.TotalWallUAForMaxUvalue, d.TotalWallAreaForMaxUvalue),
                   Run.Limits.Walls))
    x.ChecklistAverageWallToHighV98 = true;
  if (ExceedsLimit(average(d.TotalCurtainWallUAForMaxUvalue, d.TotalCurtainWallAreaForMaxUvalue),
                   CurtainWallAverage))
    x.ChecklistAverageCurtainWallToHighV98 = true;
  if (ExceedsLimit(average(d.TotalFloorUAForMaxUvalue, d.TotalFloorAreaForMaxUvalue),
                   Run.Limits.Floors))
    x.ChecklistAverageFloorToHighV98 = true;
  if (ExceedsLimit(average(d.TotalRoofUAForMaxUvalue, d.TotalRoofAreaForMaxUvalue),
                   Run.Limits.Roofs))
    x.ChecklistAverageRoofToHighV98 = true;
  if (ExceedsLimit(average(d.TotalGlassUAForMaxUvalue, d.TotalGlassAreaForMaxUvalue),
                   Run.Limits.Openings))
    x.ChecklistAverageGlassToHighV98 = true;
}

void OtherChecklistFailures(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  TSAP_V9x_Data &x = Run.V9x;
  if (IsLessThan4DP(d.PercentDraughtStripped, 100))
    AppendOtherFail(x, "% of windows & doors draught stripped < 100%, ");
  if (x.HotWaterSource != id_HotWaterInstantAtPointOfUse && HasStorageCylinder(Run)) {
    if ((Run.D.getAI(AI_PrimaryPipeworkInsulation) == 0 && d.TankHeater == id_BoilerFeedz) ||
        !d.zCylinderStat)
      AppendOtherFail(x, "uninsulated primary, ");
    // The thickness limits themselves pass: 35 mm of foam is enough and 34 mm is not. Foam is
    // tested only for a hot water tank source, a jacket for any source with a storage cylinder.
    if (d.HotWaterTankInsulationType == id_Foam && d.HotWaterTankInsulationThickness < 35 &&
        x.HotWaterSource == id_HotWaterTank)
      AppendOtherFail(x, "factory tank insulation < 35mm, ");
    if (d.HotWaterTankInsulationType == id_Jacket && d.HotWaterTankInsulationThickness < 112)
      AppendOtherFail(x, "jacket tank insulation < 112mm, ");
  }
  // Controls of type 1 are unacceptable when they have an efficiency; an efficiency the table
  // does not hold judges nothing.
  const HeatingControlsRecord &prime = x.GlobalPrimHeatingControl;
  x.PrimeUnAcceptableNotAssessed = prime.ControlCode < 2 && prime.isMissing(hcfEfficiency);
  x.PrimeUnAcceptable =
      prime.ControlCode < 2 && prime.Efficiency != 0 && !x.PrimeUnAcceptableNotAssessed;
  if (x.PrimeUnAcceptable)
    AppendOtherFail(x, "primary heating unacceptable, ");
  x.SecondUnAcceptableNotAssessed =
      !Run.D.CSPUisSecondaryHeating && d.SecondControl < 2 && Run.Second.ControlsEfficiencyMissing;
  x.SecondUnAcceptable = !Run.D.CSPUisSecondaryHeating && d.SecondControl < 2 &&
                         d.SecondControlEff != 0 && !x.SecondUnAcceptableNotAssessed;
  // The flag above is set even when the secondary system supplies no heat, but the text is added
  // only when its fraction is not 0.
  if (x.SecondUnAcceptable && d.SecondFraction != 0)
    AppendOtherFail(x, "secondary heating unacceptable, ");
}

// Stores the efficiency and its minimum for every country, although in Scotland the comparison
// never leads to a fail.
void SecondaryHeaterEfficiencyCheck(TV99CalcRun &Run) {
  TSAP_V9x_Data &x = Run.V9x;
  const HeatingSystemRecord &S = x.GlobalSecondSystem;
  x.ChecklistSecondBoilerEff = S.SpaceEfficiency;
  x.ChecklistSecondMinBoilerEff =
      SecondaryHeaterMinimumEfficiency(S, FuelIDOf(x.SecondFuelName), S.SpaceEfficiency);
  // an electric secondary heater is not assessed (the efficiency step cleared it)
  x.ChecklistSecondBoilerFail =
      IsLessThan4DP(x.ChecklistSecondBoilerEff, x.ChecklistSecondMinBoilerEff) &&
      Run.D.Country != id_Scotland && !IsElectricHeatingCode(S.XMLSystemCode);
}

// Three cases: a design value, a failed first test with a second one, and a plain test result.
// Besides the fail flag, each sets the target dwelling's air permeability when a target exists.
void PressureTestCheck(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  TSAP_V9x_Data &x = Run.V9x;
  TSAP_Data *target =
      Run.D.TargetSAP_V99_Dwelling2 ? Run.D.TargetSAP_V99_Dwelling2->GetSAP_Data() : nullptr;
  auto setTarget = [&](double v) {
    if (target)
      target->L50ToUseInCalculation = v;
  };
  // Stays 0 unless the limit is derived from a failed first test under the earlier date rule.
  d.NewMaxL50 = 0;
  // A design value may reach 10, or 15 for a small development without testing, and in Scotland it
  // never fails. The target takes 10 whatever the design value.
  if (x.AsDesigned) {
    if (Run.D.Country == id_Scotland)
      x.CheckListPressureTestFail = false;
    else if (x.SmallDevelopmentNoPressureTesting)
      x.CheckListPressureTestFail = d.L50Value > 15;
    else
      x.CheckListPressureTestFail = d.L50Value > 10;
    d.L50ToUseInCalculation = d.L50ToUseInCalculationSAP = d.L50Value;
    setTarget(10);
    return;
  }
  if (d.DwellingFailedPressureTest) {
    const double second = d.SecondPressureTestQ50Value;
    const QDate date = ReadTestDate(d.SecondPressureTestDate);
    // a date that does not read takes the limit of the later rule
    if (date.isValid() && date < QDate(2007, 10, 31)) {
      // Under the earlier rule the second test must achieve 75% of the improvement from the first
      // result to the design value: from 20 with a design of 10 the limit is 20 - 7.5 = 12.5. A
      // test dated 31 October 2007 already falls under the later rule.
      const double first = d.FirstPressureTestQ50Value;
      d.NewMaxL50 = first - 0.75 * (first - d.L50Value);
      x.CheckListPressureTestFail = d.NewMaxL50 < second;
      d.L50ToUseInCalculation = d.L50ToUseInCalculationSAP = second;
      // The target follows the second result but never goes below 10: a result of 12 gives 12, a
      // result of 8 gives 10.
      setTarget(second < 10 ? 10 : second);
    } else {
      x.CheckListPressureTestFail = second > 10;
      d.L50ToUseInCalculation = d.L50ToUseInCalculationSAP = second;
      setTarget(10);
    }
    return;
  }
  // Only the flag and the target are set in this case; the dwelling's L50ToUseInCalculation stays
  // as it was.
  x.CheckListPressureTestFail = d.L50Value > 10;
  setTarget(10);
}

void HotWaterStorageChecks(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  TSAP_V9x_Data &x = Run.V9x;
  // Without a cylinder nothing below is touched, so the flags and the permitted loss keep their
  // earlier values.
  if (!HasStorageCylinder(Run))
    return;
  const HotWaterSources source = x.HotWaterSource;
  if (Run.D.getAI(AI_PrimaryPipeworkInsulation) < 1 && TankHeatedByBoiler(d))
    x.CheckListInsulatedPrimaryFail = true;
  // Must follow the pipework test above, because it withdraws that fail for a boiler with a
  // thermal store in version 992.
  if (Run.Version == 992 && source == id_HotWaterBoilerWithThermalStore)
    x.CheckListInsulatedPrimaryFail = false;
  if (!d.zCylinderStat)
    x.CheckListCylinderStatFail = true;
  const bool solid = SolidFuelWaterHeater(Run);
  const double v = d.TankVolumeRealToUseInCalculation;
  // Permitted standing loss in kWh/day: 125 litres give 0.2 + 0.051 x 25 = 1.475, which is 1.70
  // with the factor 1.15 and 1.89 with 1.28.
  d.PermittedByDHCGCylinderLoss = (0.2 + 0.051 * std::pow(v, 2.0 / 3.0)) *
                                  (IsThermalStoreOrCPSU(source) || solid ? 1.28 : 1.15);
  x.CheckListNoIndTimeerForDHWFail =
      !d.SeperateTimerForDHW && (IsThermalStoreOrCPSU(source) || TankHeatedByBoiler(d));
}

// Compares the actual standing loss with PermittedByDHCGCylinderLoss, so HotWaterStorageChecks has
// to run first. A declared loss is taken as it is, without the 1.22 for thermal stores and CPSUs.
void CylinderLossCheck(TV99CalcRun &Run) {
  TSAP_V99_Dwelling &D = Run.D;
  TSAP_Data &d = Run.Data;
  TSAP_V9x_Data &x = Run.V9x;
  const HotWaterSources source = x.HotWaterSource;
  // the standing loss without the temperature factor: volume x loss factor x volume factor
  if (D.UseManuDeclaredHotWaterTankLossFactor)
    x.ChecklistCylinderLoss = d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation;
  else
    x.ChecklistCylinderLoss =
        d.Box[47] * d.Box[51] * d.Box[52] * (IsThermalStoreOrCPSU(source) ? 1.22 : 1.0);
  const bool noCylinder = IsWithoutHotWaterCylinderV99(
      d.TankVolumeRealToUseInCalculation > 0, !D.getAB(AB_NoSeparateCylinder), source,
      d.TankVolumeRealToUseInCalculation, d.CombiBoilerType(), x.SourceOfBoilerEff, 0, 0);
  // With community heating the cylinder is judged only if it stands in the dwelling, and a supply
  // of hot water only has its own field for that.
  const bool community =
      source == id_HotWaterCommunityHeating || source == id_HotWaterCommunityDHWOnly;
  const bool cylinderInDwelling = source == id_HotWaterCommunityDHWOnly
                                      ? d.DHWOnlyComunityHeatHotWaterCylInHousez
                                      : d.ComunityHeatHotWaterCylInHousez;
  if (noCylinder || (community && !cylinderInDwelling))
    x.ChecklistCylinderLossFail = false;
  else
    x.ChecklistCylinderLossFail =
        IsLessThan4DP(d.PermittedByDHCGCylinderLoss, x.ChecklistCylinderLoss);
}

void SolarStorageCheck(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  TSAP_V9x_Data &x = Run.V9x;
  x.CheckListMinSolarHotWaterCylinderSize = 0;
  // The minimum has already been set to 0, so a dwelling without a solar panel shows no
  // requirement and no new fail.
  if (!(d.SolarPannelArea > 0))
    return;
  // The smaller of 25 litres per m2 of panel and 80% of the daily hot water use (43): 4 m2 gives
  // 100, but a use of 110 litres gives 88, so 88 is required.
  double minimum = 25 * d.SolarPannelArea;
  const double share = 0.8 * d.Box[43];
  if (share < minimum)
    minimum = share;
  x.CheckListMinSolarHotWaterCylinderSize = RoundHalfAway(minimum);
  // HBoxes counts from 0, hence index 10. Both volumes are rounded to whole litres before the
  // comparison, so 87.6 meets a minimum of 88.
  const double dedicated = RoundHalfAway(d.HBoxes[10]); // (H11)
  if (dedicated < x.CheckListMinSolarHotWaterCylinderSize)
    x.CheckListSolarHotWaterCylinderTooSmallFail = true;
}

void ChecklistValues(TV99CalcRun &Run) {
  // A recalculation whose results a later one overwrites (the measures' intermediate ones)
  // leaves out the overheating figures: nothing reads them before that later one, and they are
  // worked out afresh from the worksheet each time.
  if (Run.Args.EPCFeatures)
    SummerOverheating(Run);
  // The fabric, storage and solar checks are made only for the actual dwelling. The heating
  // efficiency check also runs for the second main heating, and the secondary heater and pressure
  // test checks run for every kind.
  const bool actual = Run.Kind == ActualDER_V98SAPTypes;
  if (actual || Run.Kind == SecondMainHeating_V98SAPTypes)
    HeatingEfficiencyChecks(Run);
  if (actual) {
    FabricUvalueChecks(Run);
    OtherChecklistFailures(Run);
  }
  SecondaryHeaterEfficiencyCheck(Run);
  PressureTestCheck(Run);
  // Keep this order: CylinderLossCheck reads the permitted loss that HotWaterStorageChecks stores.
  if (actual) {
    HotWaterStorageChecks(Run);
    CylinderLossCheck(Run);
    SolarStorageCheck(Run);
  }
}
