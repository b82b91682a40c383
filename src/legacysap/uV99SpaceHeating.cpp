/*
 * Works out monthly space heating and cooling needs in kWh, their yearly totals and the totals per
 * floor area. SpaceHeatingAndCooling runs the steps in a fixed order on the boxes of one shared
 * dwelling: the range cooker factor, heating, a summer heating pass with the cooling gains, and
 * cooling itself. Temperatures, gains, loss coefficients and utilisation exponents must already be
 * in the dwelling. Month arrays are indexed from 1, whereas the regional temperature rows start at
 * 0.
 */
#include "uV99SpaceHeating.h"

#include "OlderCalcHelpers.h"
#include "OlderProductTables.h"
#include "common.h"
#include "uAppendixU2012.h"
#include "uBuilding.h"
#include "uDwellingInfoRules.h"
#include "uV99CalcContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {
constexpr int SubGroupRangeCookerBoiler = 9; // and 10
constexpr double CoolingSetPoint = 24;       // [C]
constexpr double CoolingIntermittencyFactor = 0.25;
constexpr double KWhPerWattDay = 0.024;     // 24 h / 1000
constexpr double NoCoolingHeatingRatio = 3; // below 992 cooling needs (104) above 3 x (98c)

bool IsSummerMonth(int Month) {
  return Month >= 6 && Month <= 9;
}
bool IsFEEKind(V98SAPTypes Kind) {
  return Kind == zFabricEnergyEfficiency_V98SAPTypes || Kind == zTER_FEE_V98_SAPTypes;
}
bool IsPostcodeClimateKind(V98SAPTypes Kind) {
  return Kind == HeatDemand_V98_SAPTypes || Kind == EPCCostEmmAndPrimEnergy_V98_SAPType ||
         Kind == ImprovedEPCCostEmmAndPrimEnergy_V98SAPType;
}

TV99ClimateContext Climate(const TV99CalcRun &Run) {
  return {Run.Version, Run.Kind, Run.D.ATable171PostcodeRegion2012, Run.ForRHI};
}

// Writes the factor just when the conditions hold; otherwise RangeCookerAdj keeps its value, and
// later steps apply it if it is above -1. An emission of 2 against a transfer to water of 8 gives
// 1 - 0.25 = 0.75.
void RangeCookerAdjustment(TV99CalcRun &Run) {
  const int sub = Run.D.GlobalPrimHeatingSystem.SubGroupCode;
  const SourceOfBoilerEffs source = Run.V9x.SourceOfBoilerEff;
  if ((sub == SubGroupRangeCookerBoiler || sub == SubGroupRangeCookerBoiler + 1) &&
      !IsFEEKind(Run.Kind) &&
      (source == id_SourceOfBoilerEffsSEDBUK || source == id_FromDatabaseSourceOfBoilerEffs))
    Run.Data.RangeCookerAdj =
        1 - Over(Run.Data.RangeCookerEmissionFactor, Run.Data.RangeCookerHeatTransferToWater);
}

// (97a) of the second-main-heating companion at 992: the part of the month with heating.
double HeatingFractionOfMonth(const TSAP_V99_Dwelling &D, int m) {
  // The year wraps round, so January looks back to December and December ahead to January.
  const int p = m == 1 ? 12 : m - 1;
  const int n = m == 12 ? 1 : m + 1;
  // Ratios at the two ends of the month, each the mean with the neighbouring month.
  const double gA = (D.yForMonth[p] + D.yForMonth[m]) / 2;
  const double gB = (D.yForMonth[n] + D.yForMonth[m]) / 2;
  const double gmin = std::min(gA, gB), gmax = std::max(gA, gB);
  const double L = D.yLimit[m];
  if (gmax < L)
    return 1;
  if (L < gmin)
    return 0;
  // Each half of the month is interpolated linearly. With ratios 0.6, 1.0 and 1.6 for three months
  // the ends are 0.8 and 1.3: a limit of 0.9 gives 0.5 × 0.1 / 0.2 = 0.25, and 1.15 gives 0.5 +
  // 0.5 × 0.15 / 0.3 = 0.75.
  if (L < D.yForMonth[m])
    return 0.5 * Over(L - gmin, D.yForMonth[m] - gmin);
  return 0.5 + 0.5 * Over(L - D.yForMonth[m], gmax - D.yForMonth[m]);
}

double Fraction97a(const TV99CalcRun &Run, int m) {
  if (Run.Version != 992)
    return 1;
  if (Run.Kind != SecondMainHeating_V98SAPTypes)
    return IsSummerMonth(m) ? 0 : 1;
  return HeatingFractionOfMonth(Run.D, m);
}

void SpaceHeating(TV99CalcRun &Run, int Region) {
  TSAP_V99_Dwelling &D = Run.D;
  TSAP_Data &d = Run.Data;
  // Fabric energy efficiency at 992 uses region 0 in place of the dwelling's own, so the result
  // does not depend on location.
  const int heatingRegion =
      Run.Version == 992 && Run.Kind == zFabricEnergyEfficiency_V98SAPTypes ? 0 : Region;
  const TV99ClimateContext climate = Climate(Run);
  d.Box[98] = 0;
  Double12Array gamma;
  CalcUtilisationFactorsV99(D.Box94, &gamma, D.Box93, D.Box39, D.Box84, D.alpha,
                            UtilisationClimateV99(heatingRegion, climate));
  for (int m = 1; m <= 12; ++m) {
    // month by month: the part of the month with heating reads the next month's ratio as it
    // stands before this step
    D.yForMonth[m] = gamma[m];
    D.Box95[m] = D.Box94[m] * D.Box84[m];
    D.Box97[m] = (D.Box93[m] - D.Box96[m]) * D.Box39[m];
    D.Box97a[m] = Fraction97a(Run, m);
    // Turns mean watts into kWh for the month: losses of 2000 W and useful gains of 800 W in
    // January give 1200 × 0.024 × 31 = 892.8.
    D.Box98[m] = (D.Box97[m] - D.Box95[m]) * KWhPerWattDay * DaysInMonth(m) * D.Box97a[m];
    D.Box98PreRangeCookerAdj[m] = 0;
    if (d.RangeCookerAdj > -1) {
      D.Box98PreRangeCookerAdj[m] = D.Box98[m];
      D.Box98[m] *= d.RangeCookerAdj;
    }
    D.Box98HeatingSummerNotZeroed[m] = 0;
    if (!IsSummerMonth(m)) {
      // A negative month stays in its own box but does not reduce the yearly total.
      if (D.Box98[m] > 0)
        d.Box[98] += D.Box98[m];
    } else {
      // The value is saved before the summer month is zeroed. At 992 it is already zero unless the
      // run is for the second main heating, as (97a) is 0.
      D.Box98HeatingSummerNotZeroed[m] = D.Box98[m];
      D.Box98PreRangeCookerAdj[m] = D.Box98[m] = 0;
    }
  }
  D.SpaceHeatingDemand = 0;
  if (IsPostcodeClimateKind(Run.Kind)) {
    const double r = std::nearbyint(d.Box[98]); // halves to even
    // The negated test also catches NaN, for which both comparisons are false. Casting such a
    // value to an integer would be undefined.
    if (!(r >= std::numeric_limits<std::int32_t>::min() &&
          r <= std::numeric_limits<std::int32_t>::max()))
      throw std::range_error("SAP 2009/2012 calculation: the space heating demand is out of range");
    D.SpaceHeatingDemand = static_cast<std::int32_t>(r);
  }
  d.Box[99] = Over(d.Box[98], d.TotalFloorArea());
}

// Computes what heating June to August would need with the cooling gains. SpaceCooling compares
// (104) with this below 992, so it has to run before that.
void CoolingFirstPass(TV99CalcRun &Run, int Region) {
  TSAP_V99_Dwelling &D = Run.D;
  const TTable171PostcodeRegion2012 *district = D.ATable171PostcodeRegion2012;
  if (Run.Version == 992 && IsPostcodeClimateKind(Run.Kind) && district)
    D.ExtTemperatures = district->ExternalTemperaturers;
  // All twelve months are cleared because just June to August are filled again.
  for (int m = 1; m <= 12; ++m)
    D.Box94Cool[m] = D.Box95Cool[m] = D.Box97Cool[m] = D.Box97aCool[m] = D.Box98Cool[m] = 0;
  // the region's rows once: the SAP 2009 one (the UK average without a region), and at 992
  // Table U1's for the utilisation factor
  const std::array<double, 12> regional2009 = Regionals2009(Region);
  const std::array<double, 12> &cooling =
      Run.Version != 992 ? regional2009 : TableU1ExternalTemperatures(Region);
  Double12Array te;
  for (int m = 6; m <= 8; ++m)
    te[m] = cooling[std::size_t(m - 1)];
  CalcGivenUtilisationFactorsV99(D.Box94Cool, &D.yForMonth, 6, 8, D.Box93Cool, D.Box39, te,
                                 D.Box84Cool, D.alpha);
  for (int m = 6; m <= 8; ++m) {
    D.Box95Cool[m] = D.Box94Cool[m] * D.Box84Cool[m];
    D.Box97Cool[m] = (D.Box93Cool[m] - regional2009[std::size_t(m - 1)]) * D.Box39[m];
    D.Box97aCool[m] = 1;
    D.Box98Cool[m] =
        (D.Box97Cool[m] - D.Box95Cool[m]) * KWhPerWattDay * DaysInMonth(m) * D.Box97aCool[m];
    if (Run.Data.RangeCookerAdj > -1)
      D.Box98Cool[m] *= Run.Data.RangeCookerAdj;
  }
}

double SummerExternalTemperature(const TV99CalcRun &Run, int Region, int m) {
  if (Run.Version < 992)
    return Regional2009(Region, m);
  const TTable171PostcodeRegion2012 *district = Run.D.ATable171PostcodeRegion2012;
  if (IsPostcodeClimateKind(Run.Kind) && district)
    return district->ExternalTemperaturers[m];
  return UKExternalTemperature2012(m);
}

void SpaceCooling(TV99CalcRun &Run, int Region) {
  TSAP_V99_Dwelling &D = Run.D;
  TSAP_Data &d = Run.Data;
  for (Double12Array *a : {&D.Box100, &D.Box101, &D.Box102, &D.Box103, &D.Box104, &D.Box106,
                           &D.Box107, &D.ExternalSummerTemperatures})
    *a = Double12Array();
  for (int box : {104, 105, 107, 108})
    d.Box[box] = 0;
  if (d.DwellingHasFixedAirConditioning || IsFEEKind(Run.Kind)) {
    // A cooled area stands in when no fraction is given, and the result is written back to the
    // input: 30 m2 of 120 m2 gives 0.25.
    if (D.getAR(AR_CooledFraction) <= 0 && D.getAR(AR_CooledArea) > 0)
      D.SetAR(AR_CooledFraction, Over(D.getAR(AR_CooledArea), d.TotalFloorArea()));
    d.Box[105] = D.getAR(AR_CooledFraction);
    for (int m = 6; m <= 8; ++m) {
      D.ExternalSummerTemperatures[m] = SummerExternalTemperature(Run, Region, m);
      D.Box100[m] = (CoolingSetPoint - D.ExternalSummerTemperatures[m]) * D.Box39[m];
      D.Box103[m] = D.Box84Cool[m];
      // Outside air above 24 C makes the loss negative; the utilisation factor is then 1 and the
      // loss adds to the cooling need.
      D.Box101[m] = CoolingUtilisationFactor(D.Box103[m], D.Box100[m], D.alpha[m]);
      D.Box102[m] = D.Box100[m] * D.Box101[m];
      D.Box104[m] = (D.Box103[m] - D.Box102[m]) * KWhPerWattDay * DaysInMonth(m);
      // With a heating need of 40 kWh, a cooling need of 100 is dropped because 3 × 40 exceeds it.
      // This comes before the yearly sum, so dropped months do not count.
      if (Run.Version < 992 && NoCoolingHeatingRatio * D.Box98Cool[m] > D.Box104[m])
        D.Box104[m] = 0;
      d.Box[104] += D.Box104[m];
      D.Box106[m] = CoolingIntermittencyFactor;
      D.Box107[m] = D.Box104[m] * d.Box[105] * D.Box106[m];
    }
    for (int m = 1; m <= 12; ++m)
      d.Box[107] += D.Box107[m];
    d.Box[108] = Over(d.Box[107], d.TotalFloorArea());
  }
  // Also set without cooling; (108) is then 0 and the result equals (99).
  d.Box[109] = d.Box[99] + d.Box[108];
}

} // namespace

// The pairs add up to the days of a month, with 28 for February. A month outside 1 to 12 is
// treated as one of 31 days.
TV99MonthDays WeekendAndWeekdays(int Month) {
  static constexpr TV99MonthDays Days[12] = {{9, 22}, {8, 20}, {9, 22}, {8, 22}, {9, 22}, {9, 21},
                                             {9, 22}, {9, 22}, {8, 22}, {9, 22}, {8, 22}, {9, 22}};
  if (Month < 1 || Month > 12)
    return {9, 22};
  return Days[Month - 1];
}

// Days moved to longer heating leave one weight and enter another, so the weights still add up to
// the whole month. In January, 5 days moved from 9 to 16 hours and 2 from 16 to 24 give weights of
// 17, 12 and 2, together 31.
double WeightHeatingDurationTemperature(const TSAP_V99_Dwelling &D, int Month, double T9,
                                        double T16, double T24) {
  const TV99MonthDays days = WeekendAndWeekdays(Month);
  double d16_9 = 0, d24_9 = 0, d24_16 = 0;
  if (Month >= 1 && Month <= 12) {
    d16_9 = D.MicroCHP16InsteadOf9[Month];
    d24_9 = D.MicroCHP24InsteadOf9[Month];
    d24_16 = D.MicroCHP24InsteadOf16[Month];
  }
  return ((days.Weekday - d16_9 - d24_9) * T9 + (d16_9 + days.Weekend - d24_16) * T16 +
          (d24_9 + d24_16) * T24) /
         (days.Weekend + days.Weekday);
}

double CoolingUtilisationFactor(double Gains, double Loss, double a) {
  const double gamma = Over(Gains, Loss);
  // Covers zero gains as well, where a negative power of 0 would be infinite.
  if (gamma <= 0)
    return 1;
  // The general formula would be 0 / 0 here; this is its limit. A ratio of 2 with a = 1 gives 0.5
  // / 0.75 = 0.67.
  if (gamma == 1)
    return a / (a + 1);
  return (1 - std::pow(gamma, -a)) / (1 - std::pow(gamma, -(a + 1)));
}

double Regional2009(int Region, int Month) {
  return Region == 0 ? UKExternalTemperature2009(Month)
                     : RegionalExternalTemperature(Region, Month);
}

std::array<double, 12> Regionals2009(int Region) {
  return Region == 0 ? UKExternalTemperatures2009() : RegionalExternalTemperatures(Region);
}

double RegionalExternalTemperature2012(int Region, int Month) {
  if (Month < 1 || Month > 12 || Region < 0 || Region > 21)
    throw std::out_of_range("SAP 2012 external temperature: no such region or month");
  return TableU1ExternalTemperature(Region, Month);
}

// The range cooker factor comes first because both heating passes apply it. SpaceCooling comes
// last, since it reads (99) and the summer pass.
void SpaceHeatingAndCooling(TV99CalcRun &Run) {
  const int region = LocationIndexToSAPRegion(Run.D.LocationInCountry);
  RangeCookerAdjustment(Run);
  SpaceHeating(Run, region);
  CoolingFirstPass(Run, region);
  SpaceCooling(Run, region);
}
