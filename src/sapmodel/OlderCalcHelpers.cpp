/*
 * Works out the intermediate quantities of the older SAP calculations: external temperatures, gain
 * utilisation, temperatures in the rest of the dwelling, hot water, cylinder losses, gains and
 * on-peak shares. Many routines are plain formulas or table look-ups on their arguments. The
 * utilisation chain is longer: the climate tables give external temperatures, these with heat
 * transfer and gains give monthly ratios, and EtaOfGamma or EtasOfGammas turns the ratios into
 * factors that feed the day-pattern temperatures. The state kept between calls is the two
 * temperature tables, loaded on first use, and two per-thread memos of factors, which
 * ForgetUtilisationFactors retires.
 */
#include "OlderCalcHelpers.h"

#include "BuiltInTables.h"
#include "OlderCommunityHeatSources.h"
#include "OlderFuelTable.h"
#include "OlderProductTables.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uDwellingInfoRules.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// The throws stay out of line so that the table look-ups' common path is only the test.
[[noreturn, gnu::noinline, gnu::cold]] void OutOfRange(const char *What, int Value) {
  throw std::out_of_range("Range check error (" + std::string(What) + " " + std::to_string(Value) +
                          ")");
}

// Has to run before a caller subtracts 1 for a subscript: std::array's operator[] checks nothing,
// and month 0 would wrap to a huge std::size_t.
inline void CheckMonth(int Month) {
  if (Month < 1 || Month > 12) [[unlikely]]
    OutOfRange("month", Month);
}

// The temperature tables have 22 rows, so 21 is the last valid subscript and 0 is accepted as a
// row of its own.
inline void CheckRegion(int Region) {
  if (Region < 0 || Region > 21) [[unlikely]]
    OutOfRange("region", Region);
}

// Monthly external temperatures [C] by region 0 to 21, January to December.
using TMonthlyByRegion = std::array<std::array<double, 12>, 22>;

// A row has 14 columns: the region number, twelve months, and a last column that is read but not
// kept in the result.
TMonthlyByRegion LoadMonthlyByRegion(const QString &FileName) {
  const TBuiltInTable t = TBuiltInTable::Read(FileName, 14, 22);
  TMonthlyByRegion table{};
  for (int region = 0; region < 22; ++region) {
    // The row position is later used as the region number, so a file with its rows in another
    // order would give one region the temperatures of another.
    if (t.Integer(region, 0, 0, 21) != region)
      t.Fault(region, QStringLiteral("region %1 out of order").arg(region));
    for (int m = 0; m < 12; ++m)
      table[std::size_t(region)][std::size_t(m)] = t.Real(region, 1 + m);
    t.Source(region, 13);
  }
  return table;
}

// The reading stays out of line, so that a look-up once the table is read is only the guard's
// test and the read.
[[gnu::noinline, gnu::cold]] TMonthlyByRegion LoadTemperatures2009() {
  return LoadMonthlyByRegion(QStringLiteral("ExternalTemperatures2009.txt"));
}
[[gnu::noinline, gnu::cold]] TMonthlyByRegion LoadTemperaturesU1() {
  return LoadMonthlyByRegion(QStringLiteral("TableU1.txt"));
}

// Region 0 is the UK average used before version 992.
const TMonthlyByRegion &Temperatures2009() {
  // A function-local static is initialised once even when several threads arrive together. If
  // loading throws, nothing is kept and the next call tries again.
  static const TMonthlyByRegion table = LoadTemperatures2009();
  return table;
}

// SAP 2012 Table U1; region 0 is the UK average.
const TMonthlyByRegion &TemperaturesU1() {
  static const TMonthlyByRegion table = LoadTemperaturesU1();
  return table;
}

// Mean-temperature table (rows 1 to 7, 6 = T16, 7 = T9) and temperature differences between
// zones (control types 1 to 3), at x = 1.0, 1.5, ... 6.0.
constexpr double MeanTemperature[7][11] = {
    {18.88, 18.88, 18.85, 18.81, 18.74, 18.62, 18.48, 18.33, 18.16, 17.98, 17.78},
    {19.32, 19.31, 19.30, 19.26, 19.19, 19.10, 18.99, 18.86, 18.73, 18.59, 18.44},
    {19.76, 19.76, 19.75, 19.71, 19.66, 19.59, 19.51, 19.42, 19.32, 19.21, 19.08},
    {20.21, 20.20, 20.19, 20.17, 20.13, 20.08, 20.03, 19.97, 19.90, 19.82, 19.73},
    {20.66, 20.64, 20.63, 20.61, 20.59, 20.57, 20.54, 20.51, 20.48, 20.45, 20.40},
    {19.63, 19.63, 19.61, 19.58, 19.53, 19.45, 19.36, 19.27, 19.16, 19.04, 18.93},
    {18.58, 18.58, 18.55, 18.50, 18.40, 18.26, 18.11, 17.94, 17.75, 17.54, 17.32},
};
constexpr double TemperatureDifference[3][11] = {
    {0.40, 0.60, 0.79, 0.97, 1.15, 1.32, 1.48, 1.63, 1.76, 1.89, 2.00},
    {1.41, 1.49, 1.57, 1.65, 1.72, 1.79, 1.85, 1.90, 1.94, 1.97, 2.00},
    {1.75, 1.92, 2.08, 2.22, 2.35, 2.48, 2.61, 2.72, 2.83, 2.92, 3.00},
};
// SAP 2001 degree-days at base temperatures 6, 7, ... 20.
constexpr double DegreeDays2001[15] = {287,  394,  521,  665,  835,  998,  1185, 1381,
                                       1583, 1790, 1999, 2209, 2420, 2632, 2845};

// Linear interpolation in a table of n values at x = x0, x0 + step, ...: the first value below
// x0, the last above the end.
double InterpolateEvenTable(const double *Values, int n, double x0, double step, double x) {
  // This and the test against the last x clamp the result, so nothing is extrapolated outside the
  // table.
  if (x <= x0)
    return Values[0];
  const double last = x0 + step * (n - 1);
  if (x >= last)
    return Values[n - 1];
  // The limit n - 2 keeps Values[i + 1] inside the table should the division round up just below
  // the last x. Example with mean-temperature row 1 at x = 2.2: (2.2 - 1.0) / 0.5 = 2.4 gives i =
  // 2 and xi = 2.0, so the result is 18.85 - 0.04 x 0.2 / 0.5 = 18.834.
  const int i = std::min(n - 2, int(std::floor((x - x0) / step)));
  const double xi = x0 + step * i;
  return Values[i] + (Values[i + 1] - Values[i]) * (x - xi) / step;
}

// The Southern Ireland cylinder losses: thresholds [mm] and the four floor-area columns
// (above 100, 75 to 100, 50 to 75, below 50 m2).
struct TCylinderLossRow {
  // The smallest thickness the row applies to; the rows of a table must stay in ascending order
  // for CylinderLossOf.
  double Thickness;
  double Loss[4];
};
constexpr TCylinderLossRow FoamLosses[] = {
    {25, {4.36, 3.92, 3.05, 2.18}},  {38, {2.89, 2.60, 2.02, 1.45}},
    {50, {2.17, 1.95, 1.52, 1.09}},  {80, {1.36, 1.22, 0.95, 0.68}},
    {100, {1.08, 0.97, 0.76, 0.54}}, {150, {0.72, 0.65, 0.50, 0.36}},
};
constexpr TCylinderLossRow JacketLosses[] = {
    {80, {4.36, 3.92, 3.05, 2.18}},
    {100, {3.50, 3.15, 2.45, 1.75}},
    {150, {2.33, 2.10, 1.63, 1.17}},
};

template <std::size_t N>
double CylinderLossOf(const TCylinderLossRow (&Rows)[N], double Thickness, int Column) {
  // The last row whose threshold is reached wins, with no interpolation: foam of 60 mm passes 25,
  // 38 and 50 but not 80, so it takes the 50 mm losses. Below the first threshold the loss stays
  // 0.
  double loss = 0;
  for (const TCylinderLossRow &row : Rows)
    if (Thickness >= row.Thickness)
      loss = row.Loss[Column];
  return loss;
}

// These are the calculation kinds that take the postcode district's temperatures from version 992
// on, when a district is given.
bool IsEPCCompanion(V98SAPTypes Kind) {
  return Kind == HeatDemand_V98_SAPTypes || Kind == EPCCostEmmAndPrimEnergy_V98_SAPType ||
         Kind == ImprovedEPCCostEmmAndPrimEnergy_V98SAPType;
}

// Gamma = 0.5 with a = 1 gives 0.5 / 0.75 = 0.667. EtaOfGamma deals with ratios of 0 or less and
// of exactly 1 before calling this, because the powers or the quotient would not be usable there.
double EtaOfGammaByPow(double Gamma, double a) {
  return Over(1 - std::pow(Gamma, a), 1 - std::pow(Gamma, a + 1));
}

// The companions of one calculation share many of their gain-loss ratios (about half of a
// whole calculation's factors recur), and the two powers are the dearest part of a worksheet:
// each thread keeps the factors of the calculation in progress, keyed by the exact bits of ratio
// and parameter, so a recurring pair gives what pow gave, to the bit. An entry of an earlier
// calculation is not taken, so a calculation costs the same whatever ran before it.
struct TEtaMemoEntry {
  // Ratio and parameter are held as bit patterns, so that the comparison is exact. Calculation 0
  // marks an entry that was never filled.
  std::uint64_t Gamma = 0, a = 0;
  double Eta = 0;
  std::uint32_t Calculation = 0;
};
constexpr int EtaMemoBits = 10;
// The table has 1024 slots and one candidate slot per key, so a new pair simply replaces the old
// one. Being per thread, it needs no lock.
thread_local std::array<TEtaMemoEntry, std::size_t(1) << EtaMemoBits> EtaMemo{};
thread_local std::uint32_t EtaMemoCalculation = 1;

// The utilisation factor of a gain-loss ratio with the utilisation parameter a.
double EtaOfGamma(double Gamma, double a) {
  // No gains, or no net loss to set them against, counts as full utilisation. It also keeps a
  // negative base away from pow, which returns NaN for one with a fractional exponent.
  if (Gamma <= 0)
    return 1;
  // The general formula is 0 / 0 here; a / (a + 1) is its limit, for example 0.5 for a = 1.
  if (Gamma == 1)
    return a / (a + 1);
  const std::uint64_t g = std::bit_cast<std::uint64_t>(Gamma);
  const std::uint64_t p = std::bit_cast<std::uint64_t>(a);
  // The multiplications spread the key into the high bits, and the top 10 bits pick the slot. The
  // hash decides only where to look, never whether an entry matches.
  const std::uint64_t mix = (g ^ (p * 0x9E3779B97F4A7C15ULL)) * 0xBF58476D1CE4E5B9ULL;
  TEtaMemoEntry &e = EtaMemo[std::size_t(mix >> (64 - EtaMemoBits))];
  // The whole key and the calculation number are compared, so two pairs that fall into the same
  // slot cost a recalculation and not a wrong factor.
  if (e.Gamma != g || e.a != p || e.Calculation != EtaMemoCalculation)
    e = {g, p, EtaOfGammaByPow(Gamma, a), EtaMemoCalculation};
  return e.Eta;
}

// Whole years of ratios recur too (a companion whose losses and gains are its owner's): one
// look-up for the twelve months, by their exact bits.
struct TEtaYearMemoEntry {
  std::array<double, 12> Gamma{}, a{}, Eta{};
  std::uint32_t Calculation = 0;
};
constexpr int EtaYearMemoBits = 6;
thread_local std::array<TEtaYearMemoEntry, std::size_t(1) << EtaYearMemoBits> EtaYearMemo{};

void EtasOfGammas(std::array<double, 12> &Eta, const std::array<double, 12> &Gamma,
                  const std::array<double, 12> &a) {
  // The running value is multiplied after each month is mixed in, so the same twelve pairs in
  // another order normally lead to another of the 64 slots.
  std::uint64_t mix = 0;
  for (std::size_t i = 0; i < 12; ++i)
    mix = (mix ^ std::bit_cast<std::uint64_t>(Gamma[i]) ^
           (std::bit_cast<std::uint64_t>(a[i]) * 0x9E3779B97F4A7C15ULL)) *
          0xBF58476D1CE4E5B9ULL;
  TEtaYearMemoEntry &e = EtaYearMemo[std::size_t(mix >> (64 - EtaYearMemoBits))];
  // memcmp asks for identical bits, which is stricter than ==: 0.0 and -0.0 count as different and
  // are merely worked out again.
  if (e.Calculation == EtaMemoCalculation &&
      std::memcmp(e.Gamma.data(), Gamma.data(), sizeof(Gamma)) == 0 &&
      std::memcmp(e.a.data(), a.data(), sizeof(a)) == 0) {
    Eta = e.Eta;
    return;
  }
  for (std::size_t i = 0; i < 12; ++i)
    Eta[i] = EtaOfGamma(Gamma[i], a[i]);
  // Stored after Eta has been filled, so Eta must not be the same array as Gamma or a; the entry
  // would otherwise be keyed by the results instead of the inputs.
  e = {Gamma, a, Eta, EtaMemoCalculation};
}

// From 992 the ratio is rounded up at 8 decimals, and a month without losses takes 1,000,000.
double GammaFrom992(double G, double T, double Te, double H) {
  // Example: T = 21, Te = 5 and H = 200 lose 3200 W, so gains of 800 W give 0.25. A zero loss
  // would divide by zero; with the substitute, 500 W of gains give 0.0005. A negative loss with
  // positive gains gives a negative ratio, which EtaOfGamma turns into 1.
  double L = (T - Te) * H;
  if (L == 0)
    L = 1e6;
  return RoundUpTo(G / L, 8);
}

// The heating temperature of the rest of the dwelling by control type; any other type keeps Th2.
void RestHeatingTemperature(int ControlType, double HLP, std::int32_t SAPVersion, double &Th2) {
  // With HLP = 2, type 1 gives 20. Types 2 and 3 give 19.34 before version 992 and 19.333 from it,
  // where the coefficient is the exact twelfth.
  if (ControlType == 1)
    Th2 = 21 - 0.5 * HLP;
  else if (ControlType == 2 || ControlType == 3)
    Th2 = 21 - HLP + (SAPVersion < 992 ? 0.085 : 1.0 / 12) * HLP * HLP;
}

// The mean temperatures of the day patterns of month m, its Th2, Eta and Eta2 set.
void RestDayPatternTemperatures(int m, double R, double t1, double t2, double t3, double t4,
                                const TElsewhereTemperatureArrays &A) {
  // Th2, Eta and, for the second climate, Eta2 are read here, so the callers must have finished
  // them for this month first.
  const double Th2 = (*A.Th2)[m];
  const double H = (*A.H)[m];
  // The temperature the rest would settle at with the heating off, weighted by R: R = 0 gives Th2
  // - 2, while R = 1 gives the external temperature plus the rise that the useful gains sustain.
  const double Tsc1 = (1 - R) * (Th2 - 2) + R * ((*A.Te)[m] + Over((*A.Eta)[m] * (*A.G)[m], H));
  // The same with the second climate and gains. The callers here write Eta2 only for June to
  // August, so for other months the values already in the caller's Eta2 are used.
  const double Tsc2 = (1 - R) * (Th2 - 2) + R * ((*A.Te2)[m] + Over((*A.Eta2)[m] * (*A.G2)[m], H));
  const double tc = (*A.TimeConstant)[m];
  // Each object turns a number of hours off into a drop below Th2. T1 and T3 use the first
  // climate, T2 and T4 the second; T1 and T2 cover t1 + t2, T3 and T4 cover t3 + t4.
  TOffPeriodReductions u1(tc, Tsc1, Th2), u2(tc, Tsc2, Th2);
  // the second off period is mostly as long on both kinds of day: its reduction once
  const double u12 = u1(t2), u22 = u2(t2);
  (*A.T1)[m] = Th2 - (u1(t1) + u12);
  (*A.T2)[m] = Th2 - (u2(t1) + u22);
  (*A.T3)[m] = Th2 - (u1(t3) + (t4 == t2 ? u12 : u1(t4)));
  (*A.T4)[m] = Th2 - (u2(t3) + (t4 == t2 ? u22 : u2(t4)));
}

FuelGroups FuelGroupOfName(const QString &FuelName) {
  return V98FuelsRecordOfId(GetV98FuelIDByName(FuelName, true)).FuelGroup;
}

bool IsTenHourTariff(int FuelID) {
  return FuelID == id_10HourTarriffOnPeak_V98FuelID || FuelID == id_10HourTarriffOffPeak_V98FuelID;
}

// Example with V = 210 and N = 3: formula 1 gives 12244 / 210 - 80 + 30 = 8.3, any other gives
// 1.76 x 3 + 14 - 14.7 = 4.58. The result is a percentage and is not clamped here.
double OnPeakFraction(int Formula, double V, double N) {
  if (Formula == 1)
    return Over(14530 - 762 * N, V) - 80 + 10 * N;
  return (6.8 - 0.024 * V) * N + 14 - 0.07 * V;
}

} // namespace

// Moving the number on makes the entries of both memos stale without clearing them. Only the
// calling thread is affected. Factors are matched by exact inputs, so the call influences how much
// is recomputed and not the values.
void ForgetUtilisationFactors() {
  // 0 is never a calculation's number, so a zeroed entry is never taken either
  if (++EtaMemoCalculation == 0)
    EtaMemoCalculation = 1;
}

// ---- Climate ----

double UKExternalTemperature2009(int Month) {
  CheckMonth(Month);
  return Temperatures2009()[0][std::size_t(Month - 1)];
}

double UKExternalTemperature2012(int Month) {
  CheckMonth(Month);
  return TemperaturesU1()[0][std::size_t(Month - 1)];
}

// The reference is to the static table and stays valid after the call, so callers need not copy
// it.
const std::array<double, 12> &UKExternalTemperatures2009() {
  return Temperatures2009()[0];
}

const std::array<double, 12> &UKExternalTemperatures2012() {
  return TemperaturesU1()[0];
}

double RegionalExternalTemperature(int Region, int Month) {
  CheckMonth(Month);
  CheckRegion(Region);
  // Row 0 of this table holds the UK average, but here region 0 must give 0.
  // TableU1ExternalTemperature differs: its region 0 does return the average.
  return Region == 0 ? 0 : Temperatures2009()[std::size_t(Region)][std::size_t(Month - 1)];
}

double TableU1ExternalTemperature(int Region, int Month) {
  CheckMonth(Month);
  CheckRegion(Region);
  return TemperaturesU1()[std::size_t(Region)][std::size_t(Month - 1)];
}

std::array<double, 12> RegionalExternalTemperatures(int Region) {
  CheckRegion(Region);
  // Returned by value because the zeros for region 0 are not a row of the table.
  return Region == 0 ? std::array<double, 12>{} : Temperatures2009()[std::size_t(Region)];
}

const std::array<double, 12> &TableU1ExternalTemperatures(int Region) {
  CheckRegion(Region);
  return TemperaturesU1()[std::size_t(Region)];
}

bool IsLocationInCountry(Countries Country, int LocationCode) {
  // A missing or unknown location is accepted before the country is looked at, so it passes even
  // for a country that has no list below.
  if (LocationCode <= 0 || LocationCode > 21)
    return true;
  switch (Country) {
  case id_England:
  case id_Wales:
    // England and Wales share one list, so a code of either passes for both. Codes 1 and 9 are
    // also in the Scottish list, so a code does not determine the country.
    for (int code : {1, 2, 3, 6, 7, 9, 12, 14, 15, 16, 17, 18, 19})
      if (code == LocationCode)
        return true;
    return false;
  case id_Scotland:
    for (int code : {1, 4, 5, 8, 9, 11, 13, 20, 21})
      if (code == LocationCode)
        return true;
    return false;
  case id_NortherIreland:
    return LocationCode == 10;
  default:
    return false;
  }
}

// ---- Worksheet steps of the SAP 2009/2012 engine ----

double CalcUtilisationFactorV99(double &Gamma, int Region, int Month, double T,
                                const Double12Array &H, const Double12Array &G,
                                const Double12Array &a, const TV99ClimateContext &Climate,
                                bool UseGivenValues, double GivenExternalTemperature,
                                double GivenGains) {
  CheckMonth(Month);
  CheckRegion(Region);
  // Double12Array is subscripted by month from 1, whereas its Items count from 0; the twelve-month
  // routines below use Items[i] for month i + 1.
  const int m = Month;
  // Given values take precedence over the version: even from 992 this ratio is neither rounded nor
  // protected by the 1,000,000 rule.
  if (UseGivenValues) {
    Gamma = Over(GivenGains, (T - GivenExternalTemperature) * H[m]);
  } else if (Climate.ForRHI) {
    // Tested before the version, so a calculation with ForRHI uses the regional temperatures of
    // the 2009 table for 992 as well. Region 0 means 0 degrees outside.
    Gamma = Over(G[m], (T - RegionalExternalTemperature(Region, m)) * H[m]);
  } else if (Climate.SAPVersion < 992) {
    Gamma = Over(G[m], (T - UKExternalTemperature2009(m)) * H[m]);
  } else {
    // without a district the UK average, not a month at 0 degrees
    const double Te = IsEPCCompanion(Climate.SAPType) && Climate.PostcodeRegion
                          ? Climate.PostcodeRegion->ExternalTemperaturers[m]
                          : UKExternalTemperature2012(m);
    Gamma = GammaFrom992(G[m], T, Te, H[m]);
  }
  return EtaOfGamma(Gamma, a[m]);
}

// Makes the same choice, in the same order, as CalcUtilisationFactorV99 without given values. The
// two must be changed together, or one month and a whole year would give different factors.
TV99UtilisationClimate UtilisationClimateV99(int Region, const TV99ClimateContext &Climate) {
  CheckRegion(Region);
  TV99UtilisationClimate c;
  // From992 stays false on this path, so the ratio is not rounded, whatever the version.
  if (Climate.ForRHI) {
    c.Te = RegionalExternalTemperatures(Region);
  } else if (Climate.SAPVersion < 992) {
    c.Te = UKExternalTemperatures2009();
  } else {
    c.From992 = true;
    if (IsEPCCompanion(Climate.SAPType) && Climate.PostcodeRegion)
      c.Te = Climate.PostcodeRegion->ExternalTemperaturers.Items;
    else
      c.Te = UKExternalTemperatures2012();
  }
  return c;
}

void CalcUtilisationFactorsV99(Double12Array &Eta, Double12Array *Gamma, const Double12Array &T,
                               const Double12Array &H, const Double12Array &G,
                               const Double12Array &a, const TV99UtilisationClimate &Climate) {
  // The ratios go through a local array because the caller may not want them, and because
  // EtasOfGammas needs the complete year to look it up in one step.
  std::array<double, 12> gammas;
  for (std::size_t i = 0; i < 12; ++i) {
    const double Te = Climate.Te[i];
    gammas[i] = Climate.From992 ? GammaFrom992(G.Items[i], T.Items[i], Te, H.Items[i])
                                : Over(G.Items[i], (T.Items[i] - Te) * H.Items[i]);
  }
  if (Gamma)
    Gamma->Items = gammas;
  EtasOfGammas(Eta.Items, gammas, a.Items);
}

void CalcGivenUtilisationFactorsV99(Double12Array &Eta, Double12Array *Gamma, int First, int Last,
                                    const Double12Array &T, const Double12Array &H,
                                    const Double12Array &Te, const Double12Array &Gains,
                                    const Double12Array &a) {
  CheckMonth(First);
  CheckMonth(Last);
  // Months are turned into zero-based positions: 6 to 8 visits 5, 6 and 7. Elements outside the
  // range keep what the caller had in them.
  for (std::size_t i = std::size_t(First - 1); i < std::size_t(Last); ++i) {
    const double gamma = Over(Gains.Items[i], (T.Items[i] - Te.Items[i]) * H.Items[i]);
    if (Gamma)
      Gamma->Items[i] = gamma;
    Eta.Items[i] = EtaOfGamma(gamma, a.Items[i]);
  }
}

void CalcElsewhereTemperatureV99(int ControlType, int Month, int LocationCode, double HLP, double R,
                                 double t1, double t2, double t3, double t4,
                                 const TElsewhereTemperatureArrays &Arrays,
                                 const TV99ClimateContext &Climate) {
  CheckMonth(Month);
  const int m = Month;
  const TElsewhereTemperatureArrays &A = Arrays;
  Double12Array &Th2 = *A.Th2;
  // Th2 comes first because it is the temperature the utilisation factor is taken at. For a
  // control type other than 1 to 3 the caller must already have put a value in it.
  RestHeatingTemperature(ControlType, HLP, Climate.SAPVersion, Th2[m]);

  const int region = LocationIndexToSAPRegion(LocationCode);
  double gamma = 0;
  (*A.Eta)[m] = CalcUtilisationFactorV99(gamma, region, m, Th2[m], *A.H, *A.G, *A.a, Climate);
  // The summer months get a second factor, from the region's temperature and the gains G2. The
  // ratio itself is not needed, so gamma is overwritten and dropped.
  if (IsKind6to8(m))
    (*A.Eta2)[m] =
        CalcUtilisationFactorV99(gamma, region, m, Th2[m], *A.H, *A.G, *A.a, Climate, true,
                                 RegionalExternalTemperature(region, m), (*A.G2)[m]);
  RestDayPatternTemperatures(m, R, t1, t2, t3, t4, A);
}

void CalcElsewhereTemperaturesV99(int ControlType, int LocationCode, const Double12Array &HLP,
                                  double R, double t1, double t2, double t3, double t4,
                                  const TElsewhereTemperatureArrays &Arrays,
                                  const TV99ClimateContext &Climate) {
  const TElsewhereTemperatureArrays &A = Arrays;
  Double12Array &Th2 = *A.Th2;
  // All twelve temperatures are set before the factors, since the next step works on the whole
  // year at once.
  for (std::size_t i = 0; i < 12; ++i)
    RestHeatingTemperature(ControlType, HLP.Items[i], Climate.SAPVersion, Th2.Items[i]);
  const int region = LocationIndexToSAPRegion(LocationCode);
  CalcUtilisationFactorsV99(*A.Eta, nullptr, Th2, *A.H, *A.G, *A.a,
                            UtilisationClimateV99(region, Climate));
  // June to August also with the region's summer temperatures and the second gains
  const std::array<double, 12> regional = RegionalExternalTemperatures(region);
  // Only June to August are filled, which is enough because the call below reads just months 6 to
  // 8.
  Double12Array summer;
  for (int m = 6; m <= 8; ++m)
    summer[m] = regional[std::size_t(m - 1)];
  CalcGivenUtilisationFactorsV99(*A.Eta2, nullptr, 6, 8, Th2, *A.H, summer, *A.G2, *A.a);
  // Runs last: each month needs its Th2, Eta and Eta2 from the steps above.
  for (int m = 1; m <= 12; ++m)
    RestDayPatternTemperatures(m, R, t1, t2, t3, t4, A);
}

// ---- Occupancy and hot water ----

double CalcOccupancyV98(double A) {
  // 100 m2 gives 3.5 - 0.38 = 3.12. The quadratic reaches 7.997 at 420 m2, so the step to 8 is
  // tiny, and it would start to fall beyond about 460 m2 without the limit.
  return A > 420 ? 8 : 0.035 * A - 0.000038 * A * A;
}

double CalcOccupancySAP2001(double A) {
  // 100 m2 gives 3.8 - 0.5 = 3.3. The curve is at 6.9 at 300 m2 and would fall beyond 380 m2 if it
  // were not held at 7.
  return A > 300 ? 7 : 0.038 * A - 0.00005 * A * A;
}

THotWaterEnergyTDwelling CalcHotWaterEnergyTDwelling(double A) {
  // 100 m2 gives N = 3.12 and a base of 282.32, split into 7.57 and 1.34.
  const double base = 61 * CalcOccupancyV98(A) + 92;
  return {base * 0.85 / 31.71, base * 0.15 / 31.71};
}

THotWaterEnergyV98 CalcHotWaterEnergyV98(double A) {
  const double N = CalcOccupancyV98(A);
  // The same base as CalcHotWaterEnergyTDwelling: 100 m2 gives 116 litres a day and energies of
  // about 371 (15 %) and 2102 (85 %).
  const double base = 61 * N + 92;
  return {25 * N + 38, base * 0.15 * 8.76, base * 0.85 * 8.76};
}

THotWaterEnergySAP2001 CalcHotWaterEnergySAP2001(double A) {
  const double N = CalcOccupancySAP2001(A);
  // Truncated, not rounded: 100 m2 gives 1632.5 and 272.3, returned as 1632 and 272.
  return {int(std::trunc(425 * N + 230)), int(std::trunc(71 * N + 38))};
}

// ---- Cylinders ----

double CalcCylinderVolumeFactor(double V) {
  // The factor is 1 at 120 litres and 0.5 at 960; the test avoids dividing by zero.
  return V <= 0 ? 0 : std::cbrt(120 / V);
}

double GetCylinderLossSouthernIreland(Jackets Kind, double Thickness, double A) {
  // The limits belong to the smaller column number except at 100: exactly 100 and exactly 75 m2
  // both take column 1, and exactly 50 takes column 2. Foam of 60 mm in a 90 m2 dwelling thus
  // gives 1.95.
  const int column = A > 100 ? 0 : A >= 75 ? 1 : A >= 50 ? 2 : 3;
  if (Kind == id_Foam)
    return CylinderLossOf(FoamLosses, Thickness, column);
  if (Kind == id_Jacket)
    return CylinderLossOf(JacketLosses, Thickness, column);
  return 0;
}

double CalcCylinderLossFactorTDwelling(Jackets Kind, CombiBoilerTypes CombiType,
                                       ThermalStoreTypes StoreType, double t,
                                       HotWaterSources Source, bool OffPeakImmersion,
                                       bool InAiringCupboard, const QString &FuelName) {
  // No insulation decides the result before the heat source, the tariff or the kind of jacket is
  // considered.
  if (t == 0)
    return 0.0945;
  // Both curves change from a line to a reciprocal where the two nearly meet: 0.0505 against
  // 0.0504 at 25 mm for J, and 0.0395 against 0.0394 at 10 mm for F.
  double J = t < 25 ? 0.0945 - 0.00176 * t : Over(1.26, t);
  double F = t < 10 ? 0.0945 - 0.0055 * t : Over(0.394, t);
  if (OffPeakImmersion && FuelName == QLatin1String("Electricity 10 hour tariff (off-peak)")) {
    J *= 1.5;
    F *= 1.5;
  }
  // 0 means that the heat source does not settle the factor; the insulation kind then decides at
  // the end.
  double bySource = 0;
  switch (Source) {
  case id_HotWaterCombiBoiler:
    bySource = CombiType == id_CombiBoilerTypeStorageCombiPrim     ? 1.5 * F
               : CombiType == id_CombiBoilerTypeStorageCombiSecond ? F
                                                                   : 0;
    break;
  case id_HotWaterBoilerWithThermalStore:
  case id_HotWaterCPSU:
    // Thermal stores and CPSUs use the foam curve whatever Kind says. At 50 mm F is 0.00788, so a
    // CPSU gives 0.0221 in an airing cupboard and 0.0309 outside it. A store of neither type
    // leaves bySource at 0.
    if (Source == id_HotWaterBoilerWithThermalStore && StoreType == id_HotWaterOnlyThermalStoreType)
      bySource = 1.5 * F;
    else if (Source == id_HotWaterCPSU || StoreType == id_IntegratedThermalStoreType)
      bySource = InAiringCupboard ? 2.8 * F : 2.8 * F * 1.4;
    break;
  default:
    break;
  }
  if (bySource != 0)
    return bySource;
  return Kind == id_Foam ? F : Kind == id_Jacket ? J : -1;
}

double CalcCylinderLossFactor(Jackets Kind, CombiBoilerTypes /*CombiType*/,
                              ThermalStoreTypes /*StoreType*/, double t, HotWaterSources Source,
                              bool /*OffPeakImmersion*/, bool /*InAiringCupboard*/,
                              const QString &PrimeFuelName) {
  // The source is tested first, so the fuel is looked up by name only for a CPSU.
  if (Source == id_HotWaterCPSU &&
      V98FuelsRecordOfId(GetV98FuelIDByName(PrimeFuelName, true)).Table12Type ==
          id_Table12V98Type_Electricity)
    return 0.022;
  // Both formulas give 0.1425 at t = 0. At 50 mm foam gives 0.0152 and a jacket 0.0330.
  if (Kind == id_Foam)
    return 0.005 + Over(0.55, t + 4);
  if (Kind == id_Jacket)
    return 0.005 + Over(1.76, t + 12.8);
  return -1;
}

// ---- Gains ----

double CalcInternalGains(Countries Country, double A) {
  if (Country == id_SoutherIreland)
    return 50 + 2.2 * A + 75 * CalcOccupancySAP2001(A);
  const double N = CalcOccupancyV98(A);
  // Above 282 m2 the area term is held at 824, which is where 74 + 2.66 A arrives (824.12); only
  // occupancy raises the gains further. 100 m2 gives 575.56 W.
  return A > 282 ? 824 + 75.5 * N : 74 + 2.66 * A + 75.5 * N;
}

double CalcPumpAndFanGainsTDwelling(int Pumps, HeatingSystemGroups Group,
                                    BuildingVentilations Ventilation, bool PumpInHeatedSpace,
                                    bool OilPumpInHeatedSpace, const QString &FuelName) {
  const bool mechanical = Ventilation == id_MechNoRecover || Ventilation == id_MechWithRecover;
  double gains = 0;
  // A community scheme contributes no pump, warm-air or oil-pump gains, but the ventilation gain
  // below still applies.
  if (Group != id_zCommunityHeatingscheme) {
    if (PumpInHeatedSpace)
      gains += 10.0 * Pumps;
    if (Group == id_WarmAir && !mechanical)
      gains += 10;
    if (GetFuelNumberByName(FuelName, false) == 4 && OilPumpInHeatedSpace)
      gains += 25;
  }
  if (mechanical)
    gains += 25;
  return gains;
}

double CalcPumpAndFanGainsV98(int Pumps, HeatingSystemGroups Group,
                              BuildingVentilationsV98 Ventilation, bool PumpInHeatedSpace,
                              bool OilPumpInHeatedSpace, const QString &PrimeFuelName, double V,
                              double SFP, bool SAP981) {
  const bool balanced =
      Ventilation == id_V98BalancedMechNoRecover || Ventilation == id_V98BalancedMechWithRecover;
  double gains = 0;
  double warmAir = 0;
  if (Group != id_zCommunityHeatingscheme) {
    if (PumpInHeatedSpace)
      gains += 10.0 * Pumps;
    if (Group == id_WarmAir && !balanced) {
      warmAir = 0.06 * V;
      gains += warmAir;
    }
    if (FuelGroupOfName(PrimeFuelName) == id_Oil && OilPumpInHeatedSpace)
      gains += 10;
  }
  // Before 9.81 balanced systems and positive input take this term, and warmAir is deducted so
  // that positive input replaces the warm-air gain. For V = 200 and SFP = 2 positive input with
  // warm air totals 24 W. Under 9.81 the term is left to balanced ventilation without heat
  // recovery, and positive input takes the next one in addition: 12 + 48 = 60 W.
  if ((balanced || Ventilation == id_PositiveInputFromOutside) &&
      (!SAP981 || Ventilation == id_V98BalancedMechNoRecover))
    gains += 0.06 * V * SFP - warmAir;
  if (SAP981 && Ventilation == id_PositiveInputFromOutside)
    gains += 0.12 * V * SFP;
  return gains;
}

TPumpAndFanGainsV99 CalcPumpAndFanGainsV99(int Pumps, HeatingSystemGroups Group,
                                           BuildingVentilationsV98 Ventilation,
                                           bool PumpInHeatedSpace, bool OilPumpInHeatedSpace,
                                           const QString &PrimeFuelName, double V, double SFP,
                                           double IUF, int SAPVersion, bool AB27) {
  TPumpAndFanGainsV99 gains;
  const bool balanced =
      Ventilation == id_V98BalancedMechNoRecover || Ventilation == id_V98BalancedMechWithRecover;
  double warmAir = 0;
  if (Group != id_zCommunityHeatingscheme) {
    if (PumpInHeatedSpace)
      gains.Pumps = (SAPVersion >= 992 && AB27 ? 3.0 : 10.0) * Pumps;
    if (Group == id_WarmAir && !balanced) {
      warmAir = 0.06 * V;
      gains.Fans += warmAir;
    }
    // the placement first: the fuel's group is a look-up by name
    if (OilPumpInHeatedSpace && FuelGroupOfName(PrimeFuelName) == id_Oil)
      gains.OilPump = 10;
  }
  // Heat-recovery ventilation adds no fan gain here. With V = 200, SFP = 2 and IUF = 1.4 this term
  // is 33.6 W, and positive input below gives twice that, 67.2 W.
  if (Ventilation == id_V98BalancedMechNoRecover)
    gains.Fans += IUF * V * SFP * 0.06 - warmAir;
  if (Ventilation == id_PositiveInputFromOutside)
    gains.Fans += IUF * V * SFP * 0.12;
  return gains;
}

// ---- Tables ----

double GetSecondaryHeatingFraction(int Group) {
  switch (Group) {
  case 1:
    return 0.1;
  case 2:
    return 0.15;
  case 3:
    return 0.2;
  default:
    return -1;
  }
}

double CalcExpDecayFactor(double x) {
  // x = 18 gives 1 - 1/e = 0.632, and the result falls towards 0 as x grows.
  return 1 - std::exp(Over(-18, x));
}

double InterpolateTableByValueA(int Row, double x) {
  // The row is checked because it becomes a raw array subscript; x needs no check, as the
  // interpolation clamps it.
  if (Row < 1 || Row > 7)
    throw std::out_of_range("Range check error (mean-temperature row " + std::to_string(Row) + ")");
  return InterpolateEvenTable(MeanTemperature[Row - 1], 11, 1.0, 0.5, x);
}

TMeanTemperaturesT16T9 InterpolateTableByValueB(double x) {
  return {InterpolateTableByValueA(6, x), InterpolateTableByValueA(7, x)};
}

double InterpolateTableByValueC(int ControlType, double x) {
  if (ControlType < 1 || ControlType > 3)
    throw std::out_of_range("Range check error (control type " + std::to_string(ControlType) + ")");
  return InterpolateEvenTable(TemperatureDifference[ControlType - 1], 11, 1.0, 0.5, x);
}

double InterpolateTableByValue15(double x) {
  // A base of 15.5 lies midway between 1790 and 1999 and gives 1894.5.
  return InterpolateEvenTable(DegreeDays2001, 15, 6, 1, x);
}

// ---- On-peak fraction ----

double CalcOnPeakFractionV99(int Formula, int FuelID, double /*Unused*/, double V, double N) {
  // The enlarged volume applies to either formula here, unlike CalcOnPeakFractionV98, which limits
  // it to formula 2.
  if (IsTenHourTariff(FuelID))
    V *= 1.5;
  return OnPeakFraction(Formula, V, N);
}

double CalcOnPeakFractionV98(int Formula, int FuelID, double A, double V) {
  // Below 40 m2 the occupancy stays at the 40 m2 value, about 1.34.
  const double N = CalcOccupancyV98(std::max(A, 40.0));
  if (Formula == 2 && IsTenHourTariff(FuelID))
    V *= 1.5;
  return OnPeakFraction(Formula, V, N);
}

double CalcOnPeakFractionTDwelling(int Formula, const QString &FuelName, double A, double V) {
  const bool tenHour = FuelName == QLatin1String("Electricity 10 hour tariff (off-peak)") ||
                       FuelName == QLatin1String("Electricity 10 hour tariff (on-peak)");
  // Both names can map to the off-peak id because IsTenHourTariff treats the two ids alike; 0 is
  // passed for other names.
  return CalcOnPeakFractionV98(Formula, tenHour ? int(id_10HourTarriffOffPeak_V98FuelID) : 0, A, V);
}

// ---- Small tests and constants ----

double CalcCarbonIndex(double CF) {
  // The logarithm needs a positive argument. CF = 1 gives 17.7 and CF = 10 gives 8.7, so a lower
  // CF means a higher index.
  return CF <= 0 ? 0 : 17.7 - 9 * std::log10(CF);
}

double GetMinimumBoilerEfficiency(const QString &FuelName, HotWaterSources Source,
                                  bool OlderRules) {
  switch (GetFuelNumberByName(FuelName, true)) {
  case 1:
    return OlderRules ? 78 : 86;
  case 2:
    return OlderRules ? 80 : 86;
  case 4:
    // This fuel depends on the hot-water source and ignores OlderRules, the reverse of the two
    // cases above.
    return Source == id_HotWaterCombiBoiler ? 82 : 85;
  default:
    return 0;
  }
}

bool IsGlazedOpening(int OpeningKind, bool IncludeDoors) {
  switch (OpeningKind) {
  case id_Window:
  case id_RLightDblUnder70:
  case id_RLightDblOver70:
    return true;
  case id_HalfGlazedDoor:
  case id_FullGlazedDoor:
    return IncludeDoors;
  default:
    return false;
  }
}

bool IsMetalFrame(int Frame) {
  return Frame >= 3 && Frame <= 8;
}

bool IsFluelessGasFire(const HeatingSystemRecord &System) {
  return System.zSystemName == QLatin1String("Gas fire, flueless");
}

double CalcPVElectricity(bool SAP981, double a, double b, double c) {
  return a * b * c * (SAP981 ? 0.8 : 0.75);
}

double BlendByFraction(double B, double A, double f) {
  // B is the value at f = 1 although it comes first in the argument list: B = 8, A = 4 and f =
  // 0.25 give 5. f is not clamped, so values outside 0 to 1 extrapolate.
  return f * B + (1 - f) * A;
}

double GetZeroTermA() {
  return 0.0;
}

double GetZeroTermB() {
  return 0.0;
}
