/*
 * Sizes a heat pump or micro-CHP unit from the product database against the dwelling and derives
 * its efficiencies, electricity use, back-up fraction and days of longer heating. AppendixN picks
 * one of two branches; each divides the unit's output by the design heat loss, brackets that ratio
 * in the product's plant-size rows and writes results to both Run.Data and Run.D. Both branches
 * finish in SetDays, which turns the duration code and the ratio into yearly days and spreads them
 * over the months. Boxes 39 and 43 are inputs, so they must be filled before AppendixN runs.
 */
#include "uV99AppendixN.h"

#include "OlderProductRecords.h"
#include "Sap10CalcHelpers.h"
#include "common.h"
#include "uBoiler2009.h"
#include "uBuilding.h"
#include "uV99CalcContext.h"

#include <algorithm>
#include <cmath>

namespace {

// SAP 2012 Table N3, ratios 0.20 to 1.30 in steps of 0.05 (data/AppendixNDays.txt).
const std::array<TAppendixNDaysRow, 23> &DaysRows() {
  // The lambda runs once, under the thread-safe initialisation of a local static; later calls only
  // return the reference.
  static const std::array<TAppendixNDaysRow, 23> rows = [] {
    const TBuiltInTable t = TBuiltInTable::Read(QStringLiteral("AppendixNDays.txt"), 5, 23);
    std::array<TAppendixNDaysRow, 23> v{};
    for (int r = 0; r < t.Count(); ++r) {
      v[std::size_t(r)] = {t.Real(r, 0), t.Integer(r, 1, 0, 366), t.Integer(r, 2, 0, 366),
                           t.Integer(r, 3, 0, 366)};
      // AppendixNDaysOf takes the last row below a ratio and interpolates to the next, which needs
      // strictly rising ratios; two equal ones would leave a span of zero width. The negated
      // comparison also catches a NaN.
      if (r > 0 && !(v[std::size_t(r)].PlantSizeRatio > v[std::size_t(r - 1)].PlantSizeRatio))
        t.Fault(r, QStringLiteral("plant size ratios must rise"));
      t.Source(r, 4);
    }
    return v;
  }();
  return rows;
}

} // namespace

// Holds the function rather than its result, so the table is read on first use and not during
// static initialisation.
const TBuiltInRows<TAppendixNDaysRow, 23> AppendixNDaysTable{&DaysRows};

namespace {

constexpr int DurationCode24 = 2;
constexpr int DurationCode16 = 3;
constexpr int DurationCode11 = 4;
constexpr int DurationCodeVariable = 5;

// The most days a month can take: Weekend caps the days of 24 instead of 16 hours, Weekday caps
// the two kinds that replace 9 hours, taken together.
struct TMonthDays {
  int Month;
  int Weekend;
  int Weekday;
};
// Each row adds up to the length of its month, with 28 days for February. The weekend column sums
// to 104 and the weekday column to 261, the full-year figures in AppendixNDaysOf, so a 24-hour
// unit fills every month exactly. A change to one row must keep these sums.
constexpr std::array<TMonthDays, 12> AllocationOrder{{{1, 9, 22},
                                                      {12, 9, 22},
                                                      {2, 8, 20},
                                                      {3, 9, 22},
                                                      {11, 8, 22},
                                                      {4, 8, 22},
                                                      {10, 9, 22},
                                                      {5, 9, 22},
                                                      {6, 9, 21},
                                                      {7, 9, 22},
                                                      {8, 9, 22},
                                                      {9, 8, 22}}};

// In the default rounding mode a half goes to the even number: 2.5 gives 2 and 3.5 gives 4.
int RoundDays(double x) {
  return int(std::nearbyint(x));
}

// The result is in W, so the callers divide it by 1000 before taking the ratio. A box 39 of 200
// gives 4840 W, and a unit output of 6 then has the ratio 6 / 4.84 = 1.2397.
double DesignHeatLoss(const TSAP_Data &d) {
  return d.Box[39] * 24.2;
} // [W]

// Keeps the yearly days in Run.Data and their monthly shares in Run.D.
void SetDays(TV99CalcRun &Run, int DurationCode, double PSR) {
  const TAppendixNDays days = AppendixNDaysOf(DurationCode, PSR);
  Run.Data.MicroCHPDays24InsteadOf16 = days.Days24InsteadOf16;
  Run.Data.MicroCHPDays24InsteadOf9 = days.Days24InsteadOf9;
  Run.Data.MicroCHPDays16InsteadOf9 = days.Days16InsteadOf9;
  AllocateAppendixNDays(days, Run.D.MicroCHP24InsteadOf16, Run.D.MicroCHP24InsteadOf9,
                        Run.D.MicroCHP16InsteadOf9);
}

// What one air-flow data set gives at a ratio. LargestRatio and LargestEff come from the same row
// and are the starting point of EfficiencyAboveTable.
struct TSetResult {
  THeatPumpPlantSizeRatioResult Values;
  TPlantSizeBracket Bracket;
  double LargestRatio = 0;
  double LargestEff = 0;
};

TSetResult InterpolateSet(const THeatPump2009 &hp, int Set, int DurationCode, double PSR,
                          double Vd) {
  TSetResult r;
  const int count = hp.Number_of_plant_size_ratios;
  if (std::size_t(Set) < hp.HeatPumpPlantSizeRatios.size() && count > 0) {
    const auto &ratios = hp.HeatPumpPlantSizeRatios[std::size_t(Set)];
    // Rows count from element 1, so the last usable row is size - 1 even if the product claims
    // more.
    r.Bracket = BracketPlantSizeRatio(ratios, std::min<int>(count, int(ratios.size()) - 1), PSR);
    r.LargestRatio = ratios[std::size_t(r.Bracket.LargestRow)];
    r.LargestEff = hp.HeatPumpSpaceHeatingEffs[std::size_t(Set)][std::size_t(r.Bracket.LargestRow)];
  }
  r.Values =
      CalcHeatPumpPlantSizeRatio(hp, r.Bracket.Bottom, r.Bracket.Top, Set, DurationCode, PSR, Vd);
  return r;
}

// Beyond the table (992): 1/efficiency falls on a line to 1/100 at four times the largest ratio.
double EfficiencyAboveTable(double LargestRatio, double LargestEff, double PSR) {
  // With a largest ratio of 2 and an efficiency of 250, a ratio of 5 lies halfway to 8: the
  // reciprocal is midway between 0.004 and 0.01, that is 0.007, and the efficiency about 142.9.
  return Over(1, Interpolate(Over(1, LargestEff), 1.0 / 100, LargestRatio, 4 * LargestRatio, PSR));
}

void DatabaseHeatPump(TV99CalcRun &Run, const THeatPump2009 &hp) {
  TSAP_Data &d = Run.Data;
  TSAP_V99_Dwelling &D = Run.D;
  d.MicroCHPDesignHeatLoss = DesignHeatLoss(d);
  // Rounded to four decimals before any use, so the limit test, the bracketing and the days all
  // see the same ratio.
  const double psr = RoundToEven(Over(hp.MaximumOutput, d.MicroCHPDesignHeatLoss / 1000), 4);
  d.MicroCHPPlantSizeRatio = psr;
  D.HeatPumpPlantSizeRatioTooSmall = psr < 0.2;
  const int code = HeatingDurationCodeOf(hp.FHeatingDuration);
  const double vd = d.Box[43];

  TSetResult a, b;
  double flowA = 0, flowB = 0, flow = 0;
  if (hp.NumberOfAirFlowRates < 2) {
    a = InterpolateSet(hp, 1, code, psr, vd);
    b = a;
    D.HeatPumpRunningHoursToUse = a.Values.RunningHours;
    d.MicroCHPHeatingSeasonThermEff = a.Values.SpaceHeatingEff;
  } else {
    // exhaust-air heat pumps: the data sets around the dwelling's air flow [l/s]
    flow = d.DwellingVolume * D.VentilationBoxes.Box23a / 3.6;
    // Above the first tabulated flow the factor is 1; otherwise it is that flow over the
    // dwelling's, both in m3/h. A first flow of 30 l/s is 108 m3/h, and a volume of 200 with a box
    // 23a of 0.4 moves 80 m3/h, so the factor is 1.35.
    Run.ExhaustAirFlowFactor =
        hp.Air_flow_rate_1 < flow
            ? 1.0
            : std::max(1.0, Over(3.6 * hp.Air_flow_rate_1,
                                 d.DwellingVolume * D.VentilationBoxes.Box23a));
    // A third flow of -1 means the product has no third data set.
    const bool rate3 = hp.Air_flow_rate_3 != -1;
    // Sets 1 and 2 are the starting pair. With flows of 30, 50 and 70, a dwelling flow of 60 pairs
    // sets 2 and 3, 20 uses set 1 alone and 80 uses set 3 alone. Equal sets also get equal flows,
    // which the code below tests to avoid interpolating over no span.
    int setA = 1, setB = 2;
    flowA = hp.Air_flow_rate_1;
    flowB = hp.Air_flow_rate_2;
    if (flow <= hp.Air_flow_rate_1) {
      setB = 1;
      flowB = flowA;
      flow = hp.Air_flow_rate_1;
    } else if (rate3 && flow >= hp.Air_flow_rate_3) {
      setA = setB = 3;
      flowA = flowB = hp.Air_flow_rate_3;
    } else if (rate3 && flow >= hp.Air_flow_rate_2) {
      setA = 2;
      setB = 3;
      flowA = hp.Air_flow_rate_2;
      flowB = hp.Air_flow_rate_3;
    }
    a = InterpolateSet(hp, setA, code, psr, vd);
    b = InterpolateSet(hp, setB, code, psr, vd);
    D.HeatPumpRunningHoursToUse =
        setA == setB
            ? a.Values.RunningHours
            : Interpolate(a.Values.RunningHours, b.Values.RunningHours, flowA, flowB, flow);
    d.MicroCHPHeatingSeasonThermEff = a.Values.SpaceHeatingEff;
  }
  D.HeatPumpPlantSizeRatioTooLarge = hp.Number_of_plant_size_ratios > 0 && a.LargestRatio < psr;
  // Version 992 replaces the efficiency set above. Each data set first gets its own value, from
  // the line beyond the table if needed, and only then are the two combined by air flow.
  if (Run.Version == 992) {
    auto effOf = [&](const TSetResult &s) {
      return s.Bracket.AboveTable ? EfficiencyAboveTable(s.LargestRatio, s.LargestEff, psr)
                                  : s.Values.SpaceHeatingEff;
    };
    // The line beyond the table covers this ratio, so it no longer counts as too large.
    if (a.Bracket.AboveTable)
      D.HeatPumpPlantSizeRatioTooLarge = false;
    // Reciprocals are interpolated, not efficiencies: halfway between 200 and 300 the result is
    // 240, not 250.
    if (hp.NumberOfAirFlowRates < 2 || flowA == flowB)
      d.MicroCHPHeatingSeasonThermEff = effOf(a);
    else
      d.MicroCHPHeatingSeasonThermEff =
          Over(1, Interpolate(Over(1, effOf(a)), Over(1, effOf(b)), flowA, flowB, flow));
  }
  d.MicroCHPHeatingSeasonElecConsumed = a.Values.SpaceHeatingNetSpecificElec;
  D.MicroCHPSecondFraction = a.Values.BackupFraction;
  d.MicroCHPSummerSeasonThermEff = a.Values.WaterHeatingEff;
  d.MicroCHPSummerSeasonElecConsumed = a.Values.WaterHeatingNetSpecificElec;

  d.MicroCHPHeatingSeasonThermEff *= 0.95; // in-use factor of space heating
  double waterFactor = 0.6;
  // Kind 2 earns 0.95 only when the dwelling's cylinder is no smaller than the product's vessel,
  // loses no more heat and has at least as much heat exchanger area; equality passes all three
  // tests.
  if (hp.HWVessel == 1)
    waterFactor = 0.95;
  else if (hp.HWVessel == 2 && hp.VesselVolume <= d.TankVolumeRealToUseInCalculation &&
           d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation <= hp.VesselHeatLoss &&
           D.getAR(AR_CylinderHeatExchangerArea) >= hp.VesselHeatExchangerArea)
    waterFactor = 0.95;
  D.HeatPumpWaterHeatingInUseFactor = waterFactor;
  d.MicroCHPSummerSeasonThermEff *= waterFactor;
  SetDays(Run, code, psr);
}

// A row beyond a short column reads as 0 instead of running past the vector.
double At(const std::vector<double> &v, int i) {
  return i >= 0 && std::size_t(i) < v.size() ? v[std::size_t(i)] : 0;
}

void DatabaseMicroCHP(TV99CalcRun &Run, const TBoiler2009 &chp) {
  TSAP_Data &d = Run.Data;
  TSAP_V99_Dwelling &D = Run.D;
  d.MicroCHPDesignHeatLoss = DesignHeatLoss(d);
  const double psr =
      RoundToEven(Over(chp.CogenPackagePowerTop, d.MicroCHPDesignHeatLoss / 1000), 4);
  d.MicroCHPPlantSizeRatio = psr;
  if (chp.NumberOfPlantSizes >= 1) {
    const int count =
        std::min<int>(chp.NumberOfPlantSizes, int(chp.CogenPlantSizeRations.size()) - 1);
    const TPlantSizeBracket b = BracketPlantSizeRatio(chp.CogenPlantSizeRations, count, psr);
    d.MicroCHPBottomGroupToUse = b.Bottom;
    d.MicroCHPTopGroupToUse = b.Top;
    d.Bot_CogenPlantSizeRatio = At(chp.CogenPlantSizeRations, b.Bottom);
    d.Top_CogenPlantSizeRatio = At(chp.CogenPlantSizeRations, b.Top);
    // These two fields hold 1/efficiency, not the efficiency; the interpolation at the end of this
    // function works on the reciprocals and inverts the result.
    D.Bot_CogenSpaceHeatingEffs = Over(1, At(chp.CogenSpaceHeatingEffs, b.Bottom));
    D.Top_CogenSpaceHeatingEffs = Over(1, At(chp.CogenSpaceHeatingEffs, b.Top));
    D.Bot_CogenNetSpecificEllecConsumedSpaceHeating =
        At(chp.CogenNetSpecificEllecConsumedSpaceHeating, b.Bottom);
    D.Top_CogenNetSpecificEllecConsumedSpaceHeating =
        At(chp.CogenNetSpecificEllecConsumedSpaceHeating, b.Top);
  }
  const int code = HeatingDurationCodeOf(chp.HeatingDuration);
  D.MicroCHPSecondFraction = GetPlantSizeRatioBackupFraction(code, psr);
  // Water heating depends on box 43 and the two schedules alone, not on the plant size ratio.
  d.MicroCHPSummerSeasonThermEff =
      InterpolateBySchedule(chp.WaterHeatingEffSch2, chp.WaterHeatingEffSch3, d.Box[43]);
  d.MicroCHPSummerSeasonElecConsumed = InterpolateBySchedule(
      chp.NetSpecificEllecConsumedSch2, chp.NetSpecificEllecConsumedSch3, d.Box[43]);
  d.MicroCHPHeatingSeasonElecConsumed =
      Interpolate(D.Bot_CogenNetSpecificEllecConsumedSpaceHeating,
                  D.Top_CogenNetSpecificEllecConsumedSpaceHeating, d.Bot_CogenPlantSizeRatio,
                  d.Top_CogenPlantSizeRatio, psr);
  d.MicroCHPHeatingSeasonThermEff =
      Over(1, Interpolate(D.Bot_CogenSpaceHeatingEffs, D.Top_CogenSpaceHeatingEffs,
                          d.Bot_CogenPlantSizeRatio, d.Top_CogenPlantSizeRatio, psr));
  SetDays(Run, code, psr);
}

} // namespace

TAppendixNDays AppendixNDaysOf(int DurationCode, double PSR) {
  TAppendixNDays days;
  switch (DurationCode) {
  case DurationCode24:
    days.Days24InsteadOf16 = 104;
    days.Days24InsteadOf9 = 261;
    break;
  case DurationCode16:
    days.Days16InsteadOf9 = 261;
    break;
  case DurationCodeVariable: {
    const auto &t = AppendixNDaysTable;
    if (PSR < t.front().PlantSizeRatio) {
      days = {t.front().Days24InsteadOf16, t.front().Days24InsteadOf9, t.front().Days16InsteadOf9};
      break;
    }
    if (PSR > t[21].PlantSizeRatio) {
      days = {t.back().Days24InsteadOf16, t.back().Days24InsteadOf9, t.back().Days16InsteadOf9};
      break;
    }
    // Ends as the last row below the ratio. A ratio equal to a tabulated one makes that row the
    // upper end, and one equal to the first leaves row 0 as the lower end, so both return the
    // tabulated days. Days of 10 at 0.50 and 20 at 0.55 give 12 at 0.51.
    std::size_t lower = 0;
    for (std::size_t i = 0; i < t.size(); ++i)
      if (t[i].PlantSizeRatio < PSR)
        lower = i;
    const auto &lo = t[lower];
    const auto &hi = t[std::min(lower + 1, t.size() - 1)];
    auto at = [&](int a, int b) {
      return RoundDays(Interpolate(a, b, lo.PlantSizeRatio, hi.PlantSizeRatio, PSR));
    };
    days.Days24InsteadOf16 = at(lo.Days24InsteadOf16, hi.Days24InsteadOf16);
    days.Days24InsteadOf9 = at(lo.Days24InsteadOf9, hi.Days24InsteadOf9);
    days.Days16InsteadOf9 = at(lo.Days16InsteadOf9, hi.Days16InsteadOf9);
    break;
  }
  // The days keep their defaults of 0.
  case DurationCode11:
  default:
    break;
  }
  return days;
}

void AllocateAppendixNDays(const TAppendixNDays &Days, Double12Array &Month24InsteadOf16,
                           Double12Array &Month24InsteadOf9, Double12Array &Month16InsteadOf9) {
  int left24_16 = Days.Days24InsteadOf16;
  int left24_9 = Days.Days24InsteadOf9;
  int left16_9 = Days.Days16InsteadOf9;
  // All twelve months are written, with 0 once the days run out, so no earlier value remains. For
  // 20 days of 24 instead of 16 hours, January and December take 9 each and February 2.
  for (const TMonthDays &m : AllocationOrder) {
    const int a = std::clamp(left24_16, 0, m.Weekend);
    const int b = std::clamp(left24_9, 0, m.Weekday);
    // Both kinds share the month's weekdays, and 24 hours comes first. With 30 days of 24 and 20
    // of 16 hours, January takes 22 and 0, December 8 and 14, February 0 and 6.
    const int c = std::clamp(left16_9, 0, m.Weekday - b);
    Month24InsteadOf16[m.Month] = a;
    Month24InsteadOf9[m.Month] = b;
    Month16InsteadOf9[m.Month] = c;
    left24_16 -= a;
    left24_9 -= b;
    left16_9 -= c;
  }
}

void AppendixN(TV99CalcRun &Run) {
  TSAP_V99_Dwelling &D = Run.D;
  // The heat pump is tried first, and either branch needs its product record to be present; if
  // neither applies, nothing is changed.
  if (D.HeatPump2009 && Run.V9x.isHeatPumpFromDatabase())
    DatabaseHeatPump(Run, *D.HeatPump2009);
  else if (Run.V9x.isMicroCHP() && D.Boiler)
    DatabaseMicroCHP(Run, *D.Boiler);
}
