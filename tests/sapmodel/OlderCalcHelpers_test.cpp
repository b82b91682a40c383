/*
 * Checks the helper calculations for older SAP versions: external temperatures, utilisation
 * factors, temperatures elsewhere in the dwelling, hot water, cylinder losses, gains, table
 * interpolation and small rules. Expected figures are literals or the formula written out in the
 * test. The twelve-month functions are compared exactly with their one-month counterparts, so both
 * must end in the same bits. Version numbers such as 990 and 992 choose between rules. Utilisation
 * factors are kept between calls, a shared state on which results must not depend.
 */
#include "OlderCalcHelpers.h"
#include "OlderProductTables.h"
#include "common.h"
#include "uDwellingInfoRules.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Double12Array is indexed by month from 1 to 12, so loops over it start at 1, not 0.
Double12Array Filled(double v) {
  Double12Array a;
  for (int m = 1; m <= 12; ++m)
    a[m] = v;
  return a;
}

// A postcode district whose monthly external temperature is Te.
TTable171PostcodeRegion2012 District(double Te) {
  TTable171PostcodeRegion2012 r(QStringLiteral("AB,12,2014/Jan/15,20,2,1,50,57.1,-2.1"));
  for (int m = 1; m <= 12; ++m)
    r.ExternalTemperaturers[m] = Te;
  return r;
}

} // namespace

// Regions run from 0 to 21 and months from 1 to 12; beyond that the functions throw. Region 0 is
// accepted but gives a regional temperature of 0 degrees, so it must not be mistaken for the UK
// average.
TEST(OlderClimate, TablesAndRanges) {
  EXPECT_EQ(UKExternalTemperature2009(1), 4.5);
  EXPECT_EQ(UKExternalTemperature2009(12), 4.9);
  EXPECT_EQ(UKExternalTemperature2012(1), 4.3);
  EXPECT_EQ(UKExternalTemperature2012(7), 16.6);
  EXPECT_EQ(RegionalExternalTemperature(1, 1), 5.1);
  EXPECT_EQ(RegionalExternalTemperature(21, 12), 5.5);
  EXPECT_EQ(RegionalExternalTemperature(13, 8), 16.3);
  EXPECT_EQ(RegionalExternalTemperature(0, 6), 0);
  EXPECT_THROW(RegionalExternalTemperature(22, 1), std::out_of_range);
  EXPECT_THROW(RegionalExternalTemperature(-1, 1), std::out_of_range);
  EXPECT_THROW(RegionalExternalTemperature(1, 0), std::out_of_range);
  EXPECT_THROW(UKExternalTemperature2012(13), std::out_of_range);

  // The twelve months at once are the months one by one.
  for (int region = 0; region <= 21; ++region) {
    const std::array<double, 12> regional = RegionalExternalTemperatures(region);
    const std::array<double, 12> &u1 = TableU1ExternalTemperatures(region);
    for (int m = 1; m <= 12; ++m) {
      // The whole-year arrays are zero-based while months count from 1, hence the m - 1.
      EXPECT_EQ(regional[std::size_t(m - 1)], RegionalExternalTemperature(region, m)) << region;
      EXPECT_EQ(u1[std::size_t(m - 1)], TableU1ExternalTemperature(region, m)) << region;
      if (region == 0) {
        EXPECT_EQ(UKExternalTemperatures2009()[std::size_t(m - 1)], UKExternalTemperature2009(m));
        EXPECT_EQ(UKExternalTemperatures2012()[std::size_t(m - 1)], UKExternalTemperature2012(m));
      }
    }
  }
  EXPECT_THROW(RegionalExternalTemperatures(22), std::out_of_range);
  EXPECT_THROW(TableU1ExternalTemperatures(-1), std::out_of_range);
}

// A code can belong to more than one country: 9 is accepted for England and for Scotland. Northern
// Ireland takes both 0 and 10.
TEST(OlderClimate, LocationInCountry) {
  const struct {
    Countries country;
    int code;
    bool in;
  } cases[] = {
      {id_Scotland, 2, false},       {id_NortherIreland, 0, true}, {id_NortherIreland, 10, true},
      {id_NortherIreland, 1, false}, {id_England, 19, true},       {id_Wales, 4, false},
      {id_Scotland, 21, true},       {id_Scotland, 9, true},       {id_England, 9, true},
      {id_SoutherIreland, 1, false}, {id_Jersey, 22, true},        {id_UndefinedCountry, 5, false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(IsLocationInCountry(c.country, c.code), c.in) << int(c.country) << " " << c.code;
}

// Gamma is the gains over the losses H x (T - Te) and comes back through the first argument. The
// factor is (1 - gamma^a) / (1 - gamma^(a + 1)), with results of its own for gamma 1 and for gamma
// at or below 0.
TEST(UtilisationFactorV99, GammaAndEta) {
  const Double12Array H = Filled(100);
  const Double12Array a = Filled(2);
  double gamma = 0;
  TV99ClimateContext sap2009{990};
  // Gains that equal the losses: gamma 1 gives a / (a + 1).
  Double12Array G = Filled(0);
  // January is 4.5 in the 2009 averages, so gains and losses are both 1550. The general formula
  // would then be 0 / 0, which is why gamma 1 needs its own result.
  G[1] = (20 - 4.5) * 100;
  EXPECT_DOUBLE_EQ(CalcUtilisationFactorV99(gamma, 0, 1, 20, H, G, a, sap2009), 2.0 / 3);
  EXPECT_EQ(gamma, 1);
  // No gains, or gains against a gain in heat: 1.
  EXPECT_EQ(CalcUtilisationFactorV99(gamma, 0, 2, 20, H, Filled(0), a, sap2009), 1);
  EXPECT_EQ(CalcUtilisationFactorV99(gamma, 0, 2, 3, H, Filled(500), a, sap2009), 1);
  EXPECT_LT(gamma, 0);
  // gamma 0.5: (1 - 0.25) / (1 - 0.125)
  G[3] = 0.5 * (20 - 6.8) * 100;
  EXPECT_DOUBLE_EQ(CalcUtilisationFactorV99(gamma, 0, 3, 20, H, G, a, sap2009), 0.75 / 0.875);

  // The external temperature of each case.
  const TTable171PostcodeRegion2012 district = District(2.0);
  // The outside temperature depends on the version, the calculation type, the district and the RHI
  // flag. Gamma tells the choices apart: 1000 / (15.7 x 100) = 0.637 for the 4.3 average, 0.685
  // for region 5 at 5.4 and 0.556 for the district at 2.
  const struct {
    const char *name;
    TV99ClimateContext climate;
    int region;
    double Te;
  } cases[] = {
      {"SAP 2009 UK average", {990}, 5, 4.5},
      {"RHI: the region's", {990, ActualDER_V98SAPTypes, nullptr, true}, 5, 5.4},
      {"RHI from 992 too", {992, HeatDemand_V98_SAPTypes, &district, true}, 5, 5.4},
      {"SAP 2012 UK average", {992}, 5, 4.3},
      {"EPC companion: its district", {992, EPCCostEmmAndPrimEnergy_V98_SAPType, &district}, 5, 2},
      {"EPC companion without district: the UK average",
       {992, ImprovedEPCCostEmmAndPrimEnergy_V98SAPType},
       5,
       4.3},
      {"assessed dwelling ignores the district", {992, ActualDER_V98SAPTypes, &district}, 5, 4.3},
  };
  for (const auto &c : cases) {
    CalcUtilisationFactorV99(gamma, c.region, 1, 20, H, Filled(1000), a, c.climate);
    EXPECT_NEAR(gamma, 1000 / ((20 - c.Te) * 100), 1e-8) << c.name;
  }
  // Given values.
  CalcUtilisationFactorV99(gamma, 5, 1, 20, H, Filled(1000), a, sap2009, true, 10, 500);
  EXPECT_DOUBLE_EQ(gamma, 0.5);
}

TEST(UtilisationFactorV99, ZeroLossesAndRounding) {
  const Double12Array a = Filled(3);
  double gamma = 0;
  // From 992 a month without losses uses 1,000,000: eta close to 1.
  const double eta =
      CalcUtilisationFactorV99(gamma, 0, 1, 4.3, Filled(100), Filled(1000), a, {992});
  EXPECT_DOUBLE_EQ(gamma, 0.001);
  EXPECT_NEAR(eta, 1, 1e-6);
  // Before 992 the division is safe: gamma 0, eta 1.
  EXPECT_EQ(CalcUtilisationFactorV99(gamma, 0, 1, 4.5, Filled(100), Filled(1000), a, {990}), 1);
  EXPECT_EQ(gamma, 0);
  // From 992 gamma is rounded up at 8 decimals.
  CalcUtilisationFactorV99(gamma, 0, 1, 20, Filled(300), Filled(1000), a, {992});
  // 1000 / (300 x 15.7) is 0.212314225..., which becomes 0.21231423.
  EXPECT_DOUBLE_EQ(gamma, 0.21231423);
  // The region is checked even where the UK average is used and the region has no effect on the
  // result.
  EXPECT_THROW(CalcUtilisationFactorV99(gamma, 22, 1, 20, Filled(1), Filled(1), a, {992}),
               std::out_of_range);
  EXPECT_THROW(CalcUtilisationFactorV99(gamma, 1, 13, 20, Filled(1), Filled(1), a, {992}),
               std::out_of_range);
}

// Inputs that differ by month, with a month of no losses at 4.3 C (January, the UK 2012
// average), a month whose gains equal the losses at 20 C against 4.5 C (March) and one of no
// gains (May).
struct TMonthlyInputs {
  Double12Array T, H, G, a;
  TMonthlyInputs() {
    for (int m = 1; m <= 12; ++m) {
      T[m] = 17 + 0.37 * m;
      H[m] = 150 + 7.5 * m;
      G[m] = 400 + 55.25 * m;
      a[m] = 1.8 + 0.13 * m;
    }
    T[1] = 4.3;
    T[3] = 20;
    // H[3] is 172.5, which makes the gains 13.2 x 172.5 = 2277. They equal the losses at 6.8
    // outside, the 2009 average for March, and so lead to gamma 1.
    G[3] = (20 - 6.8) * H[3];
    G[5] = 0;
  }
};

// The whole-year function must give the same bits as twelve single calls, so the comparisons allow
// no tolerance. It takes a climate resolved beforehand, while the single calls take the region and
// the climate context themselves.
TEST(UtilisationFactorV99, TwelveMonthsAsEachMonth) {
  const TMonthlyInputs in;
  const TTable171PostcodeRegion2012 district = District(2.0);
  const struct {
    const char *name;
    TV99ClimateContext climate;
    int region;
  } cases[] = {
      {"SAP 2009 UK average", {990}, 5},
      {"RHI: the region's", {990, ActualDER_V98SAPTypes, nullptr, true}, 5},
      {"RHI without a region: 0 degrees", {992, ActualDER_V98SAPTypes, nullptr, true}, 0},
      {"SAP 2012 UK average", {992}, 0},
      {"EPC companion: its district", {992, HeatDemand_V98_SAPTypes, &district}, 7},
      {"EPC companion without district", {992, EPCCostEmmAndPrimEnergy_V98_SAPType}, 7},
      {"assessed dwelling ignores the district", {992, ActualDER_V98SAPTypes, &district}, 21},
  };
  for (const auto &c : cases) {
    Double12Array eta, gamma;
    CalcUtilisationFactorsV99(eta, &gamma, in.T, in.H, in.G, in.a,
                              UtilisationClimateV99(c.region, c.climate));
    // The second run passes no gamma array and starts from -7, so a month that was skipped would
    // show.
    Double12Array etaOnly = Filled(-7);
    CalcUtilisationFactorsV99(etaOnly, nullptr, in.T, in.H, in.G, in.a,
                              UtilisationClimateV99(c.region, c.climate));
    for (int m = 1; m <= 12; ++m) {
      double g = 0;
      const double e =
          CalcUtilisationFactorV99(g, c.region, m, in.T[m], in.H, in.G, in.a, c.climate);
      EXPECT_EQ(eta[m], e) << c.name << " month " << m;
      EXPECT_EQ(etaOnly[m], e) << c.name << " month " << m;
      EXPECT_EQ(gamma[m], g) << c.name << " month " << m;
    }
  }
  // The region is checked when the climate is built, before a year is calculated with it.
  EXPECT_THROW(UtilisationClimateV99(22, {992}), std::out_of_range);
  EXPECT_THROW(UtilisationClimateV99(-1, {990}), std::out_of_range);

  // Given temperatures and gains: only the months asked for change.
  Double12Array Te, gains;
  for (int m = 1; m <= 12; ++m) {
    Te[m] = 12 + 0.5 * m;
    gains[m] = 900 + 11 * m;
  }
  Te[7] = in.T[7]; // no losses: the safe division gives gamma 0
  Double12Array eta = Filled(-7), gamma = Filled(-7);
  CalcGivenUtilisationFactorsV99(eta, &gamma, 6, 8, in.T, in.H, Te, gains, in.a);
  for (int m = 1; m <= 12; ++m) {
    if (m < 6 || m > 8) {
      EXPECT_EQ(eta[m], -7) << m;
      EXPECT_EQ(gamma[m], -7) << m;
      continue;
    }
    double g = 0;
    const double e =
        CalcUtilisationFactorV99(g, 3, m, in.T[m], in.H, in.G, in.a, {992}, true, Te[m], gains[m]);
    EXPECT_EQ(eta[m], e) << m;
    EXPECT_EQ(gamma[m], g) << m;
  }
  // The single call is made at 992, yet given values still go through the safe division when there
  // are no losses: gamma is 0, not 977 / 1,000,000.
  EXPECT_EQ(gamma[7], 0);
  EXPECT_THROW(CalcGivenUtilisationFactorsV99(eta, nullptr, 0, 8, in.T, in.H, Te, gains, in.a),
               std::out_of_range);
  EXPECT_THROW(CalcGivenUtilisationFactorsV99(eta, nullptr, 6, 13, in.T, in.H, Te, gains, in.a),
               std::out_of_range);
}

// Factors are kept between the companions of a calculation: whatever was worked out before, in
// whatever order, each month's factor is that of its own ratio and parameter, also for pairs
// that differ from an earlier one only in the last bit of one of them, and for more years and
// months than are kept.
TEST(UtilisationFactorV99, KeptFactorsAreThoseOfTheirOwnRatios) {
  // The reference works without kept factors. Its formula has to stay as it is written, because
  // the comparison is exact and a rearranged one could differ in the last bit.
  const auto direct = [](double gamma, double a) {
    if (gamma <= 0)
      return 1.0;
    if (gamma == 1)
      return a / (a + 1);
    return Over(1 - std::pow(gamma, a), 1 - std::pow(gamma, a + 1));
  };
  std::vector<TMonthlyInputs> years(3000);
  for (std::size_t y = 0; y < years.size(); ++y)
    for (int m = 1; m <= 12; ++m) {
      TMonthlyInputs &in = years[y];
      in.G[m] = 300 + 7.0 * double(y) + m;
      in.a[m] = 1 + 0.01 * double(y % 17) + 0.1 * m;
      // Years go in threes: the first has fresh values, the second the same gains with the
      // parameter one bit up, the third that parameter with the gains one bit down. A lookup that
      // matched on rounded values could hand one pair the factor of another. The outer loop must
      // run upwards, as the year before has to be filled already.
      if (y % 3 == 1) // the previous year's gains, the parameter one bit higher
        in.G[m] = years[y - 1].G[m], in.a[m] = std::nextafter(years[y - 1].a[m], 10.0);
      if (y % 3 == 2) // the previous year's parameter, the gains one bit lower
        in.G[m] = std::nextafter(years[y - 1].G[m], 0.0), in.a[m] = years[y - 1].a[m];
    }
  // Version 990 leaves gamma unrounded. The rounding that starts at 992 could make ratios one bit
  // apart equal and hide a mix-up.
  const TV99UtilisationClimate climate = UtilisationClimateV99(5, {990});
  const auto check = [&](std::size_t y, const char *pass) {
    const TMonthlyInputs &in = years[y];
    Double12Array eta, gamma;
    CalcUtilisationFactorsV99(eta, &gamma, in.T, in.H, in.G, in.a, climate);
    for (int m = 1; m <= 12; ++m) {
      const double expected = direct(gamma[m], in.a[m]);
      EXPECT_EQ(eta[m], expected) << pass << " year " << y << " month " << m;
    }
  };
  for (std::size_t y = 0; y < years.size(); ++y)
    check(y, "first");
  for (std::size_t y = years.size(); y-- > 0;)
    check(y, "again, backwards");
  // Starting afresh with every second year asks for pairs whose close neighbours were not worked
  // out just before.
  ForgetUtilisationFactors();
  for (std::size_t y = 0; y < years.size(); y += 2)
    check(y, "after forgetting");
}

TEST(ElsewhereTemperatureV99, TwelveMonthsAsEachMonth) {
  const TMonthlyInputs in;
  Double12Array tc, G2, Te, Te2, HLP;
  for (int m = 1; m <= 12; ++m) {
    tc[m] = 12 + 3.5 * m; // off periods both shorter and longer than the time constant
    G2[m] = 700 + 20 * m;
    Te[m] = 3 + m;
    Te2[m] = 10 + 0.75 * m;
    HLP[m] = 1.2 + 0.41 * m;
  }
  // The -7 marks entries that the calculation leaves alone. Arrays() hands out pointers to these
  // members and to its arguments, so the object and the inputs must outlive the call that uses
  // them.
  struct TOut {
    Double12Array Th2 = Filled(-7), eta = Filled(-7), eta2 = Filled(-7), T1, T2, T3, T4;
    TElsewhereTemperatureArrays Arrays(const Double12Array &tc, const TMonthlyInputs &in,
                                       const Double12Array &G2, const Double12Array &Te,
                                       const Double12Array &Te2) {
      // The pointers go by position: inputs first, then Th2, the two factors and T1 to T4. Many
      // point to the same type, so a swapped pair would still compile.
      return {&tc, &in.H, &in.G, &G2, &Te, &Te2, &in.a, &Th2, &eta, &eta2, &T1, &T2, &T3, &T4};
    }
  };
  const struct {
    int control, version, location;
    double t1, t2, t3, t4;
  } cases[] = {
      {1, 990, 0, 7, 8, 0, 8}, {2, 990, 3, 7, 8, 0, 8}, {3, 991, 12, 9, 8, 9, 8},
      {2, 992, 3, 7, 8, 0, 8}, {3, 992, 0, 9, 8, 9, 8}, {4, 992, 5, 7, 8, 0, 10},
  };
  for (const auto &c : cases) {
    const TV99ClimateContext climate{c.version};
    TOut months, each;
    CalcElsewhereTemperaturesV99(c.control, c.location, HLP, 0.6, c.t1, c.t2, c.t3, c.t4,
                                 months.Arrays(tc, in, G2, Te, Te2), climate);
    for (int m = 1; m <= 12; ++m)
      CalcElsewhereTemperatureV99(c.control, m, c.location, HLP[m], 0.6, c.t1, c.t2, c.t3, c.t4,
                                  each.Arrays(tc, in, G2, Te, Te2), climate);
    for (int m = 1; m <= 12; ++m) {
      const std::string where = "control " + std::to_string(c.control) + " at " +
                                std::to_string(c.version) + " month " + std::to_string(m);
      EXPECT_EQ(months.Th2[m], each.Th2[m]) << where;
      EXPECT_EQ(months.eta[m], each.eta[m]) << where;
      EXPECT_EQ(months.eta2[m], each.eta2[m]) << where;
      EXPECT_EQ(months.T1[m], each.T1[m]) << where;
      EXPECT_EQ(months.T2[m], each.T2[m]) << where;
      EXPECT_EQ(months.T3[m], each.T3[m]) << where;
      EXPECT_EQ(months.T4[m], each.T4[m]) << where;
    }
    // the summer factor only June to August; an unknown control keeps the caller's Th2
    EXPECT_EQ(months.eta2[5], -7);
    EXPECT_NE(months.eta2[7], -7);
    EXPECT_EQ(months.Th2[2] == -7, c.control == 4) << c.control;
  }
}

TEST(ElsewhereTemperatureV99, OneMonth) {
  const Double12Array tc = Filled(30), H = Filled(200), G = Filled(600), G2 = Filled(900),
                      Te = Filled(5), Te2 = Filled(15), a = Filled(2.5);
  Double12Array Th2 = Filled(-7), eta = Filled(-7), eta2 = Filled(-7), T1, T2, T3, T4;
  TElsewhereTemperatureArrays arrays{&tc,  &H,   &G,    &G2, &Te, &Te2, &a,
                                     &Th2, &eta, &eta2, &T1, &T2, &T3,  &T4};
  // With a heat loss parameter of 3, control 1 gives 21 - 0.5 x 3 = 19.5. Controls 2 and 3 give 21
  // - 3 + 0.085 x 9 = 18.765 at 990 and 991, and 21 - 3 + 9 / 12 = 18.75 at 992.
  const struct {
    int control, version;
    double Th2;
  } types[] = {{1, 990, 19.5},  {2, 990, 18.765}, {3, 991, 18.765},
               {2, 992, 18.75}, {3, 992, 18.75},  {4, 990, -7}};
  for (const auto &t : types) {
    // Reset for each row, or the unknown control 4 would show the Th2 of the row before.
    Th2[1] = -7;
    CalcElsewhereTemperatureV99(t.control, 1, 0, 3, 0.5, 7, 8, 0, 8, arrays, {t.version});
    EXPECT_DOUBLE_EQ(Th2[1], t.Th2) << t.control << " at " << t.version;
  }

  // January: no summer factor.
  CalcElsewhereTemperatureV99(2, 1, 3, 3, 0.5, 7, 8, 0, 8, arrays, {990});
  EXPECT_EQ(eta2[1], -7);
  double gamma = 0;
  const double eta1 = CalcUtilisationFactorV99(gamma, 3, 1, 18.765, H, G, a, {990});
  EXPECT_DOUBLE_EQ(eta[1], eta1);
  const double Tsc1 = 0.5 * (18.765 - 2) + 0.5 * (5 + eta1 * 600 / 200);
  // eta2 is read even in a month that does not calculate it, so January works with the -7 already
  // in the array: 15 - 7 x 4.5 = -16.5. A caller that uses T2 or T4 outside the summer has to fill
  // eta2 first.
  const double Tsc2 = 0.5 * (18.765 - 2) + 0.5 * (15 + -7 * 900.0 / 200);
  // The fall in temperature over an off period, with a time constant of 30. Seven hours give 0.5 x
  // 49 / 720 = 0.034 of the difference between 18.765 and Tsc; beyond 30 hours the fall grows in a
  // straight line.
  auto u = [](double Tsc, double toff) {
    return toff > 30 ? (18.765 - Tsc) * (toff - 15) / 24
                     : 0.5 * toff * toff * (18.765 - Tsc) / (24 * 30);
  };
  // T1 and T3 use the first temperature and gains, T2 and T4 the second. T1 and T2 take the off
  // periods 7 and 8, T3 and T4 the periods 0 and 8, where 0 adds no fall.
  EXPECT_DOUBLE_EQ(T1[1], 18.765 - (u(Tsc1, 7) + u(Tsc1, 8)));
  EXPECT_DOUBLE_EQ(T2[1], 18.765 - (u(Tsc2, 7) + u(Tsc2, 8)));
  EXPECT_DOUBLE_EQ(T3[1], 18.765 - (u(Tsc1, 0) + u(Tsc1, 8)));
  EXPECT_DOUBLE_EQ(T4[1], 18.765 - (u(Tsc2, 0) + u(Tsc2, 8)));

  // July: the summer factor with the region's temperature and the second gains.
  CalcElsewhereTemperatureV99(2, 7, 3, 3, 0.5, 7, 8, 0, 8, arrays, {990});
  const int region = LocationIndexToSAPRegion(3);
  const double summer = CalcUtilisationFactorV99(gamma, region, 7, 18.765, H, G, a, {990}, true,
                                                 RegionalExternalTemperature(region, 7), 900);
  EXPECT_DOUBLE_EQ(eta2[7], summer);
  EXPECT_THROW(CalcElsewhereTemperatureV99(2, 0, 3, 3, 0.5, 7, 8, 0, 8, arrays, {990}),
               std::out_of_range);
}

TEST(OlderWaterHelpers, OccupancyAndHotWater) {
  // Occupancy is a fixed figure for large dwellings: 421 m2 gives 8, while 420 still uses the
  // formula and gives 7.9968. The SAP 2001 version has a limit of its own and gives 7 at 301.
  EXPECT_EQ(CalcOccupancyV98(421), 8);
  EXPECT_DOUBLE_EQ(CalcOccupancyV98(420), 0.035 * 420 - 0.000038 * 420 * 420);
  EXPECT_EQ(CalcOccupancySAP2001(301), 7);
  EXPECT_NEAR(CalcOccupancySAP2001(100), 3.3, 1e-12);
  const double N = 0.035 * 100 - 0.000038 * 100 * 100; // 3.12
  const THotWaterEnergyTDwelling t = CalcHotWaterEnergyTDwelling(100);
  // 61 x 3.12 + 92 = 282.32 is split 85 to 15 between the two results. CalcHotWaterEnergyV98 makes
  // the same split and differs in the factor, 8.76 in place of 1 / 31.71.
  EXPECT_DOUBLE_EQ(t.Main, (61 * N + 92) * 0.85 / 31.71);
  EXPECT_DOUBLE_EQ(t.Extra, (61 * N + 92) * 0.15 / 31.71);
  const THotWaterEnergyV98 v = CalcHotWaterEnergyV98(100);
  EXPECT_DOUBLE_EQ(v.DailyVolume, 25 * N + 38);
  EXPECT_DOUBLE_EQ(v.Energy15, (61 * N + 92) * 0.15 * 8.76);
  EXPECT_DOUBLE_EQ(v.Energy85, (61 * N + 92) * 0.85 * 8.76);
  const THotWaterEnergySAP2001 s = CalcHotWaterEnergySAP2001(100);
  EXPECT_EQ(s.First, 1632); // 425 x 3.3 + 230 = 1632.5
  EXPECT_EQ(s.Second, 272); // 71 x 3.3 + 38 = 272.3
}

TEST(OlderWaterHelpers, CylinderFactors) {
  EXPECT_EQ(CalcCylinderVolumeFactor(120), 1);
  // Zero and negative volumes give 0, which avoids a division by zero. Otherwise the factor is the
  // cube root of 120 / V, so 15 gives the cube root of 8, which is 2.
  EXPECT_EQ(CalcCylinderVolumeFactor(0), 0);
  EXPECT_EQ(CalcCylinderVolumeFactor(-5), 0);
  EXPECT_DOUBLE_EQ(CalcCylinderVolumeFactor(15), 2);

  // Several rows sit at the limits: foam of 24 gives 0 and 25 gives 4.36, and a jacket of 79 gives
  // 0 where 80 has a loss. An unknown kind also gives 0 here, unlike the -1 of the SAP functions
  // below.
  const struct {
    Jackets kind;
    double t, A, loss;
  } ireland[] = {
      {id_Foam, 24, 120, 0},      {id_Foam, 25, 120, 4.36},
      {id_Foam, 40, 100, 2.60},   {id_Foam, 50, 75, 1.95},
      {id_Foam, 200, 74.9, 0.50}, {id_Foam, 100, 49, 0.54},
      {id_Jacket, 79, 120, 0},    {id_Jacket, 80, 60, 3.05},
      {id_Jacket, 150, 10, 1.17}, {id_UndefinedJacket, 100, 100, 0},
  };
  for (const auto &c : ireland)
    EXPECT_EQ(GetCylinderLossSouthernIreland(c.kind, c.t, c.A), c.loss) << c.t << " " << c.A;

  // SAP 2001: F = 0.394 / t and J = 1.26 / t at 50 mm.
  const double F = 0.394 / 50, J = 1.26 / 50;
  const QString offPeak10 = QStringLiteral("Electricity 10 hour tariff (off-peak)");
  const struct {
    const char *name;
    Jackets kind;
    CombiBoilerTypes combi;
    ThermalStoreTypes store;
    HotWaterSources source;
    bool offPeak, cupboard;
    QString fuel;
    double factor;
  } sap2001[] = {
      {"cylinder, foam", id_Foam, {}, {}, id_HotWaterTank, false, true, "", F},
      {"cylinder, jacket", id_Jacket, {}, {}, id_HotWaterTank, false, true, "", J},
      {"10-hour off-peak", id_Jacket, {}, {}, id_HotWaterTank, true, true, offPeak10, J * 1.5},
      {"off-peak flag, other fuel", id_Foam, {}, {}, id_HotWaterTank, true, true, "Gas (mains)", F},
      {"combi primary",
       id_Jacket,
       id_CombiBoilerTypeStorageCombiPrim,
       {},
       id_HotWaterCombiBoiler,
       false,
       true,
       "",
       1.5 * F},
      {"combi secondary",
       id_Foam,
       id_CombiBoilerTypeStorageCombiSecond,
       {},
       id_HotWaterCombiBoiler,
       false,
       true,
       "",
       F},
      {"instant combi: by kind",
       id_Jacket,
       id_CombiBoilerTypeInstantCombi,
       {},
       id_HotWaterCombiBoiler,
       false,
       true,
       "",
       J},
      {"hot-water-only store",
       id_Jacket,
       {},
       id_HotWaterOnlyThermalStoreType,
       id_HotWaterBoilerWithThermalStore,
       false,
       false,
       "",
       1.5 * F},
      {"integrated store",
       id_Foam,
       {},
       id_IntegratedThermalStoreType,
       id_HotWaterBoilerWithThermalStore,
       false,
       true,
       "",
       2.8 * F},
      {"CPSU out of the cupboard",
       id_Foam,
       {},
       {},
       id_HotWaterCPSU,
       false,
       false,
       "",
       2.8 * F * 1.4},
      {"unknown kind", id_UndefinedJacket, {}, {}, id_HotWaterTank, false, true, "", -1},
  };
  // The source can override the insulation kind: a primary storage combi with a jacket gets 1.5 F,
  // not 1.5 J. An integrated store and a CPSU take 2.8 F. Being out of the cupboard multiplies the
  // CPSU's factor by 1.4 (0.0221 becomes 0.0309) but leaves the hot-water-only store at 1.5 F.
  for (const auto &c : sap2001)
    EXPECT_DOUBLE_EQ(CalcCylinderLossFactorTDwelling(c.kind, c.combi, c.store, 50, c.source,
                                                     c.offPeak, c.cupboard, c.fuel),
                     c.factor)
        << c.name;
  EXPECT_EQ(CalcCylinderLossFactorTDwelling(id_Foam, {}, {}, 0, id_HotWaterTank, false, true, ""),
            0.0945);
  // Thin insulation follows a straight line, not 0.394 / t: 5 mm of foam gives 0.067 where the
  // division would give 0.0788. This also keeps 0 mm at a finite 0.0945.
  EXPECT_DOUBLE_EQ(
      CalcCylinderLossFactorTDwelling(id_Foam, {}, {}, 5, id_HotWaterTank, false, true, ""),
      0.0945 - 0.0055 * 5);
  EXPECT_DOUBLE_EQ(
      CalcCylinderLossFactorTDwelling(id_Jacket, {}, {}, 20, id_HotWaterTank, false, true, ""),
      0.0945 - 0.00176 * 20);

  // SAP 2005 and 2009/2012.
  EXPECT_EQ(
      CalcCylinderLossFactor(id_Foam, {}, {}, 50, id_HotWaterCPSU, false, true, "Standard tariff"),
      0.022);
  EXPECT_DOUBLE_EQ(
      CalcCylinderLossFactor(id_Foam, {}, {}, 50, id_HotWaterCPSU, false, true, "Gas (mains)"),
      0.005 + 0.55 / 54);
  EXPECT_DOUBLE_EQ(CalcCylinderLossFactor(id_Jacket, {}, {}, 50, id_HotWaterTank, false, true, ""),
                   0.005 + 1.76 / 62.8);
  EXPECT_EQ(
      CalcCylinderLossFactor(id_UndefinedJacket, {}, {}, 50, id_HotWaterTank, false, true, ""), -1);
}

TEST(OlderGains, InternalGains) {
  const double N = 0.035 * 100 - 0.000038 * 100 * 100;
  EXPECT_NEAR(CalcInternalGains(id_England, 100), 74 + 266 + 75.5 * N, 1e-9);
  // At 300 m2 the part from floor area is 824, not the 872 that 74 + 2.66 x 300 would give, so the
  // rule for 100 m2 must not be stretched to large dwellings.
  EXPECT_DOUBLE_EQ(CalcInternalGains(id_Scotland, 300),
                   824 + 75.5 * (0.035 * 300 - 0.000038 * 300 * 300));
  EXPECT_NEAR(CalcInternalGains(id_SoutherIreland, 100), 50 + 220 + 75 * 3.3, 1e-9);
}

TEST(OlderGains, PumpsAndFans) {
  // SAP 2001
  const struct {
    const char *name;
    int pumps;
    HeatingSystemGroups group;
    BuildingVentilations vent;
    bool pumpIn, oilIn;
    const char *fuel;
    double gains;
  } sap2001[] = {
      {"two pumps", 2, id_Wet, id_Natural, true, false, "Gas (mains)", 20},
      {"warm air", 1, id_WarmAir, id_Natural, false, false, "Gas (mains)", 10},
      {"warm air, mechanical", 1, id_WarmAir, id_MechNoRecover, false, false, "Gas (mains)", 25},
      {"oil pump", 1, id_Wet, id_Natural, true, true, "Heating oil", 35},
      {"community", 2, id_zCommunityHeatingscheme, id_MechWithRecover, true, true, "Heating oil",
       25},
  };
  // Two pumps make 20 W. With warm air, mechanical ventilation raises 10 to 25, and a wet system
  // with an oil pump comes to 35.
  for (const auto &c : sap2001)
    EXPECT_EQ(CalcPumpAndFanGainsTDwelling(c.pumps, c.group, c.vent, c.pumpIn, c.oilIn, c.fuel),
              c.gains)
        << c.name;

  // SAP 2005: V = 250 m3, SFP 2
  const struct {
    const char *name;
    HeatingSystemGroups group;
    BuildingVentilationsV98 vent;
    bool sap981;
    double gains;
  } sap2005[] = {
      {"wet, natural", id_Wet, id_V98NaturalWithIntermittentExtractFans, false, 10},
      {"warm air", id_WarmAir, id_V98NaturalWithIntermittentExtractFans, false, 25},
      {"wet, balanced", id_Wet, id_V98BalancedMechNoRecover, false, 40},
      {"wet, MVHR", id_Wet, id_V98BalancedMechWithRecover, false, 40},
      {"wet, MVHR at 9.81", id_Wet, id_V98BalancedMechWithRecover, true, 10},
      {"warm air, positive input", id_WarmAir, id_PositiveInputFromOutside, false, 40},
      {"wet, positive input at 9.81", id_Wet, id_PositiveInputFromOutside, true, 70},
  };
  // Fans come on top of 10 W for the pump. Warm air adds 0.06 x 250 = 15 and balanced ventilation
  // 0.06 x 250 x 2 = 30. At 9.81 heat recovery loses its fan part, and positive input doubles to
  // 60.
  for (const auto &c : sap2005)
    EXPECT_DOUBLE_EQ(
        CalcPumpAndFanGainsV98(1, c.group, c.vent, true, false, "Gas (mains)", 250, 2, c.sap981),
        c.gains)
        << c.name;
  EXPECT_DOUBLE_EQ(CalcPumpAndFanGainsV98(1, id_Wet, id_V98NaturalWithIntermittentExtractFans, true,
                                          true, "Heating oil", 250, 2, false),
                   20);

  // SAP 2009/2012: IUF 1.25
  TPumpAndFanGainsV99 g =
      CalcPumpAndFanGainsV99(2, id_WarmAir, id_V98NaturalWithIntermittentExtractFans, true, true,
                             "Heating oil", 250, 2, 1.25, 992, true);
  EXPECT_EQ(g.Pumps, 6);
  EXPECT_DOUBLE_EQ(g.Fans, 15);
  EXPECT_EQ(g.OilPump, 10);
  g = CalcPumpAndFanGainsV99(2, id_Wet, id_V98BalancedMechNoRecover, true, false, "Gas (mains)",
                             250, 2, 1.25, 991, true);
  EXPECT_EQ(g.Pumps, 20) << "3 W a pump only from 992";
  // 0.06 x 250 x 2 = 30, times the IUF of 1.25. Warm air above stays at 0.06 x 250 = 15, and
  // positive input below doubles this figure to 75.
  EXPECT_DOUBLE_EQ(g.Fans, 37.5);
  EXPECT_EQ(g.OilPump, 0);
  g = CalcPumpAndFanGainsV99(1, id_Wet, id_PositiveInputFromOutside, false, false, "Gas (mains)",
                             250, 2, 1.25, 992, false);
  EXPECT_EQ(g.Pumps, 0);
  EXPECT_DOUBLE_EQ(g.Fans, 75);
  g = CalcPumpAndFanGainsV99(1, id_Wet, id_V98BalancedMechWithRecover, true, false, "Gas (mains)",
                             250, 2, 1.25, 992, false);
  EXPECT_EQ(g.Fans, 0) << "heat recovery: no fan gains";
}

TEST(OlderTables, Interpolations) {
  // Values between two rows are interpolated: 2.25 in column 2 gives the mean of 19.30 and 19.26.
  // Past the end of a table the last row holds, as 25 shows below by giving the same 2845 as 20.
  // An unknown column throws instead.
  EXPECT_EQ(InterpolateTableByValueA(1, 1.25), 18.88);
  EXPECT_EQ(InterpolateTableByValueA(1, 7.0), 17.78);
  EXPECT_DOUBLE_EQ(InterpolateTableByValueA(2, 2.25), (19.30 + 19.26) / 2);
  EXPECT_EQ(InterpolateTableByValueA(5, 0), 20.66);
  EXPECT_THROW(InterpolateTableByValueA(8, 2), std::out_of_range);
  EXPECT_THROW(InterpolateTableByValueA(0, 2), std::out_of_range);
  const TMeanTemperaturesT16T9 b = InterpolateTableByValueB(0.5);
  EXPECT_EQ(b.T16, 19.63);
  EXPECT_EQ(b.T9, 18.58);
  EXPECT_EQ(InterpolateTableByValueB(6.5).T9, 17.32);
  EXPECT_DOUBLE_EQ(InterpolateTableByValueC(3, 5.75), (2.92 + 3.00) / 2);
  EXPECT_EQ(InterpolateTableByValueC(1, 1.0), 0.40);
  EXPECT_THROW(InterpolateTableByValueC(4, 1.0), std::out_of_range);
  EXPECT_EQ(InterpolateTableByValue15(6.5), 340.5);
  EXPECT_EQ(InterpolateTableByValue15(5), 287);
  EXPECT_EQ(InterpolateTableByValue15(20), 2845);
  EXPECT_EQ(InterpolateTableByValue15(25), 2845);

  // Unknown categories come back as -1, which a caller has to tell from a real fraction.
  const double fractions[][2] = {{1, 0.1}, {2, 0.15}, {3, 0.2}, {0, -1}, {4, -1}};
  for (const auto &f : fractions)
    EXPECT_EQ(GetSecondaryHeatingFraction(int(f[0])), f[1]);
  EXPECT_DOUBLE_EQ(CalcExpDecayFactor(18), 1 - std::exp(-1.0));
  EXPECT_EQ(CalcExpDecayFactor(0), 0);
}

TEST(OlderTables, OnPeakFractions) {
  // SAP 2009/2012, N = 3, V = 110.
  EXPECT_DOUBLE_EQ(CalcOnPeakFractionV99(1, 23, 0, 110, 3), (14530 - 762 * 3) / 110.0 - 80 + 30);
  EXPECT_DOUBLE_EQ(CalcOnPeakFractionV99(2, 23, 0, 110, 3),
                   (6.8 - 0.024 * 110) * 3 + 14 - 0.07 * 110);
  EXPECT_DOUBLE_EQ(CalcOnPeakFractionV99(1, 25, 0, 110, 3), (14530 - 762 * 3) / 165.0 - 80 + 30);
  // The first term drops out and the result is -50: the function does not limit it to 0.
  EXPECT_EQ(CalcOnPeakFractionV99(1, 23, 0, 0, 3), -80 + 30) << "safe division";
  // SAP 2005: area below 40 m2 taken as 40; 1.5 V only with the dual immersion.
  const double N40 = 0.035 * 40 - 0.000038 * 1600;
  EXPECT_DOUBLE_EQ(CalcOnPeakFractionV98(1, 24, 30, 110),
                   (14530 - 762 * N40) / 110 - 80 + 10 * N40);
  EXPECT_DOUBLE_EQ(CalcOnPeakFractionV98(2, 24, 30, 110),
                   (6.8 - 0.024 * 165) * N40 + 14 - 0.07 * 165);
  // SAP 2001: the 10-hour tariff by name.
  EXPECT_DOUBLE_EQ(CalcOnPeakFractionTDwelling(2, "Electricity 10 hour tariff (on-peak)", 30, 110),
                   CalcOnPeakFractionV98(2, 24, 30, 110));
  EXPECT_DOUBLE_EQ(CalcOnPeakFractionTDwelling(2, "Electricity (off-peak)", 30, 110),
                   CalcOnPeakFractionV98(2, 22, 30, 110));
}

TEST(OlderTables, SmallTests) {
  // The index is 17.7 - 9 x log10(x), so 100 gives 17.7 - 18 = -0.3 and a negative index is a
  // valid result. Zero and below return 0, since the logarithm has no value there.
  EXPECT_NEAR(CalcCarbonIndex(100), -0.3, 1e-12);
  EXPECT_NEAR(CalcCarbonIndex(10), 8.7, 1e-12);
  EXPECT_EQ(CalcCarbonIndex(0), 0);
  EXPECT_EQ(CalcCarbonIndex(-1), 0);

  const struct {
    const char *fuel;
    HotWaterSources source;
    bool older;
    double minimum;
  } boilers[] = {
      {"Gas (mains)", id_HotWaterTank, true, 78},
      {"Gas (mains)", id_HotWaterTank, false, 86},
      {"Bulk LPG", id_HotWaterTank, true, 80},
      {"Bulk LPG", id_HotWaterCombiBoiler, false, 86},
      {"Heating oil", id_HotWaterTank, true, 85},
      {"Heating oil", id_HotWaterCombiBoiler, true, 82},
      {"Heating oil", id_HotWaterCombiBoiler, false, 82},
      {"Bottled gas - propane 47kg cylinder", id_HotWaterTank, false, 0},
      {"Gas (mains) ", id_HotWaterTank, false, 0},
  };
  // The fuel name has to match exactly: the trailing space in the last row turns 86 into 0. The
  // same 0 comes back for the bottled gas, so it means that no minimum was found.
  for (const auto &b : boilers)
    EXPECT_EQ(GetMinimumBoilerEfficiency(b.fuel, b.source, b.older), b.minimum) << b.fuel;

  // The flag widens the set from kinds 1, 5 and 6 to include 3 and 4; 0 and 2 stay out in both
  // cases.
  for (int kind = 0; kind <= 6; ++kind) {
    EXPECT_EQ(IsGlazedOpening(kind, false), kind == 1 || kind == 5 || kind == 6) << kind;
    EXPECT_EQ(IsGlazedOpening(kind, true), kind == 1 || (kind >= 3 && kind <= 6)) << kind;
  }
  for (int frame = 0; frame <= 10; ++frame)
    EXPECT_EQ(IsMetalFrame(frame), frame >= 3 && frame <= 8) << frame;
  HeatingSystemRecord fire;
  fire.zSystemName = "Gas fire, flueless";
  EXPECT_TRUE(IsFluelessGasFire(fire));
  fire.zSystemName = "Gas fire, open flue";
  EXPECT_FALSE(IsFluelessGasFire(fire));
  // 2 x 3 x 4 = 24, times 0.8 with the flag and 0.75 without it.
  EXPECT_DOUBLE_EQ(CalcPVElectricity(true, 2, 3, 4), 19.2);
  EXPECT_DOUBLE_EQ(CalcPVElectricity(false, 2, 3, 4), 18);
  // The fraction weights the first value: 0.25 x 10 + 0.75 x 20 = 17.5.
  EXPECT_DOUBLE_EQ(BlendByFraction(10, 20, 0.25), 17.5);
  EXPECT_EQ(GetZeroTermA(), 0);
  EXPECT_EQ(GetZeroTermB(), 0);
}
