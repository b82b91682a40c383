/*
 * Exercises the vapour-pressure formulas and the interstitial condensation passes, both the
 * two-season one and the month-by-month one. The tests mostly share one small wall whose tight
 * outer layer forces a plane at a known interface, so the expected build-up can be worked out by
 * hand from resistances and pressures. A climate is written into the construction, one calculation
 * runs, and the results are read back from the layers and from the totals on the construction. The
 * last test covers the check that refuses layers with zero vapour resistance, and it swaps in a
 * recording prompt service to see the message.
 */
#include "UvalueTestHelpers.h"
#include "common.h"
#include "uCondensation.h"
#include "uPromptService.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace uvtest;

namespace {

// The vapour resistance is set directly on the parameters, so the Z figures in the expected values
// are exactly the numbers passed here.
TLayerParams Vapour(const QString &name, LayerTypes type, double resistance, double vpRes) {
  TLayerParams p = Fixed(name, type, resistance);
  p.NewVpResT = vpRes;
  return p;
}

// Outside 0.04 | cladding R 0.1, Z 50 | insulation R 2.5, Z 1 | plaster R 0.05, Z 1 | inside 0.13
// The tight cladding on the cold side makes the plane at its inner face.
void BuildCondensingWall(TConstruction &c) {
  // The first argument ends up on the last layer and the second on layer 0. A wall starts at the
  // outdoor side, so 0.04 belongs to layer 0; the floor test passes the two the other way round.
  c.SetSurfRes(0.13, 0.04, 0, 0);
  AddInner(c, {Vapour("Cladding", id_Normal, 0.1, 50), Vapour("Insulation", id_Normal, 2.5, 1),
               Vapour("Plaster", id_Normal, 0.05, 1)});
}

// Humidities are percentages and are turned into pressures here, because the two-season pass is
// called directly and works from the pressures. The RH fields of the construction are left alone.
void SetWinter(TConstruction &c, double Te, double RHe, double Ti, double RHi) {
  c.ExternalWntTemp = Te;
  c.InternalWntTemp = Ti;
  c.ExternalWntPress = SaturationVapourPressure(Te) * RHe / 100;
  c.InternalWntPress = SaturationVapourPressure(Ti) * RHi / 100;
}

// Expected build-up at the single plane of the condensing wall [g/m2].
double ExpectedWinterBuildup(const TConstruction &c) {
  // The plane lies behind 0.04 + 0.1 = 0.14 of the total 0.04 + 0.1 + 2.5 + 0.05 + 0.13 = 2.82.
  // With 0 °C outside and 20 °C inside that is about 0.99 °C.
  const double t = c.ExternalWntTemp + 0.14 / 2.82 * (c.InternalWntTemp - c.ExternalWntTemp);
  // The pressure functions work in millibars, and the factor 0.1 brings them to kPa.
  const double ps = SaturationVapourPressure(t) * 0.1;
  // Seconds in the build-up period, divided by 1000 to suit kPa over these vapour resistances.
  // Sixty days give 5184.
  const double L = c.BuildUpPeriod * 24 * 3600 / 1000;
  // Vapour arriving from the room through Z 1 + 1 = 2, less what escapes outwards through Z 50. At
  // 0 °C and 90 % against 20 °C and 60 % the two flows are about 0.373 and 0.002, so 60 days leave
  // roughly 1,900 g/m2.
  return ((c.InternalWntPress * 0.1 - ps) / 2 - (ps - c.ExternalWntPress * 0.1) / 50) * L;
}

class CondensationTest : public UvalueTest {};

} // namespace

TEST(VapourPressure, SaturationAndDewPoint) {
  // The flag picks the function under test: when it is set, the input is a pressure and the result
  // a temperature, otherwise the reverse.
  struct Case {
    double in;
    double expected;
    double tolerance;
    bool dewPoint;
  };
  // The two functions are not exact inverses: the saturation pressure of 10 °C comes back as
  // 10.007 °C, and 6.105 as -0.007 °C, so the expected values carry that offset. A pressure of
  // zero or less has no logarithm and must give 0.
  const Case cases[] = {
      {0, 6.105, 1e-9, false},
      {20, 23.37, 0.005, false},
      {-5, 4.01, 0.005, false},
      {6.105, -0.007, 0.0005, true},
      {SaturationVapourPressure(10), 10.007, 0.0005, true},
      {SaturationVapourPressure(-10), -10.0, 0.05, true}, // over ice
      {0, 0, 0, true},
      {-3, 0, 0, true},
  };
  for (const Case &c : cases) {
    const double got =
        c.dewPoint ? DewPointFromVapourPressure(c.in) : SaturationVapourPressure(c.in);
    EXPECT_NEAR(got, c.expected, c.tolerance) << (c.dewPoint ? "dew point of " : "SVP of ") << c.in;
  }
  // The table has no leap year. Monthly build-up scales with these lengths, so a wrong entry would
  // shift every accumulation that crosses the month.
  EXPECT_EQ(DaysInMonth[1], 28);
  int total = 0;
  for (int d : DaysInMonth)
    total += d;
  EXPECT_EQ(total, 365);
}

// The test lets the condensation passes skip the exponential where no plane can be, so it must
// never say a pressure at or just under saturation is below it, whatever the temperature; and it
// must tell over a climate's range for pressures some way below saturation.
TEST(VapourPressure, SurelyBelowSaturationNeverPassesTheSaturationPressure) {
  // An integer counter keeps the 0.01 degree steps from gathering rounding error over the sweep
  // from -400 to 400.
  for (int i = -40000; i <= 40000; ++i) {
    const double t = i * 0.01;
    const double x = SaturationExponent(t);
    const double svp = SaturationVapourPressure(t);
    ASSERT_FALSE(SurelyBelowSaturation(svp, x)) << "at " << t;
    // A relative gap of 1e-10 is too close to call, so the quick test must still answer no and
    // leave the decision to the full formula.
    ASSERT_FALSE(SurelyBelowSaturation(svp * (1 - 1e-10), x)) << "at " << t;
    ASSERT_FALSE(SurelyBelowSaturation(std::nextafter(svp, 1e300), x)) << "at " << t;
    // Without these lower bounds a function that answered no to everything would pass. It has to
    // recognise pressures 1 % under saturation between -5 and 5 °C, and 6 % under between -10 and
    // 20 °C.
    if (t >= -5 && t <= 5) {
      ASSERT_TRUE(SurelyBelowSaturation(svp * 0.99, x)) << "at " << t;
    }
    if (t >= -10 && t <= 20) {
      ASSERT_TRUE(SurelyBelowSaturation(svp * 0.94, x)) << "at " << t;
    }
  }
  // Signed zeros, infinities and NaN must also give a no, which only costs the caller the exact
  // calculation. A yes would skip a possible plane.
  const double inf = std::numeric_limits<double>::infinity();
  const double odd[] = {-265.5,  -237.3, -0.0,        1e-300,
                        -1e-300, 1e6,    -1e6,        std::nextafter(0.0, -1.0),
                        inf,     -inf,   std::nan("")};
  for (double t : odd) {
    const double x = SaturationExponent(t);
    const double svp = SaturationVapourPressure(t);
    EXPECT_FALSE(SurelyBelowSaturation(svp, x)) << "at " << t;
  }
  EXPECT_FALSE(SurelyBelowSaturation(std::nan(""), SaturationExponent(10)));
}

TEST(VapourPressure, MonthlyInternalConditions) {
  // Entries 0 to 11 hold the monthly temperatures and 12 to 23 the relative humidities. The fill
  // with 99 makes a checked entry that was never written stand out.
  ConditionArray cond;
  cond.fill(99);
  // The first eight months cover both ends and the slope between. Inside temperature stays at 20
  // up to 10 °C outside and reaches 25 at 20 °C, so 15 °C gives 22.5. Humidity for setting 1 is 45
  // plus the outside temperature, held between 35 and 65.
  const std::array<double, 12> t{-15, -10, 0, 5, 10, 15, 20, 25, 2, 2, 2, 2};
  MonthlyInternalConditions(cond, t, 1);
  const double temps[] = {20, 20, 20, 20, 20, 22.5, 25, 25};
  const double rh1[] = {35, 35, 45, 50, 55, 60, 65, 65};
  for (int m = 0; m < 8; ++m) {
    EXPECT_DOUBLE_EQ(cond[m], temps[m]) << m;
    EXPECT_NEAR(cond[12 + m], rh1[m], 1e-9) << m;
  }
  // Setting 2 lies 5 points higher, 50 at 0 °C and 70 at the upper limit, while setting 3 writes
  // zero humidity for all twelve months.
  MonthlyInternalConditions(cond, t, 2);
  EXPECT_NEAR(cond[12 + 2], 50, 1e-9);
  EXPECT_DOUBLE_EQ(cond[12 + 7], 70);
  MonthlyInternalConditions(cond, t, 3);
  for (int m = 0; m < 12; ++m)
    EXPECT_EQ(cond[12 + m], 0);
}

TEST(VapourPressure, InternalVapourPressureExcess) {
  struct Case {
    int n;
    bool flag;
    double t, expected;
  };
  // With the flag set the excess falls in a straight line between 0 and 20 °C and is flat outside:
  // halfway from 0.81 to 0.1 is 0.455. With it clear the 1.1 factor would give 0.594 at 0 °C, so
  // the result is capped at 0.54.
  const Case cases[] = {
      {3, true, -5, 0.81}, {3, true, 20, 0.1}, {5, true, 25, 0.2},    {3, true, 10, 0.455},
      {2, false, 0, 0.54}, {2, false, 20, 0},  {2, false, 10, 0.297}, // (20 - 10) / 20 x 1.1 x 0.54
  };
  for (const Case &c : cases)
    EXPECT_NEAR(InternalVapourPressureExcess(c.n, c.flag, c.t), c.expected, 1e-9)
        << c.n << " " << c.flag << " " << c.t;
}

TEST_F(CondensationTest, NoVapourResistanceGivesNoPlane) {
  TConstruction c("Wall", "");
  c.SetSurfRes(0.13, 0.04, 0, 0);
  AddInner(c, {Fixed("Brick", id_Normal, 0.12), Fixed("Block", id_Normal, 0.5)});
  SetWinter(c, -5, 90, 20, 60);
  CalculateTwoSeasonCondensation(c, -1, 0);
  // The two surface layers are left out, since their outer ends are the boundary conditions
  // themselves.
  for (int i = 1; i <= c.LayerCount() - 2; ++i) {
    EXPECT_LT(c.Layer(i)->VPBelow, c.Layer(i)->SVPBelow) << i;
    EXPECT_EQ(c.Layer(i)->GetWinterBuildupBelow(), 0);
    EXPECT_EQ(c.Layer(i)->GetSummerBuildupBelow(), 0);
  }
  // Ends of the walk carry the room and outdoor conditions.
  EXPECT_DOUBLE_EQ(c.Layer(0)->InterfaceTempAbove, -5);
  EXPECT_DOUBLE_EQ(c.Layer(c.LayerCount() - 1)->InterfaceTempBelow, 20);
  EXPECT_DOUBLE_EQ(c.Layer(c.LayerCount() - 1)->VPBelow, c.InternalWntPress);
  // Brick and outside surface make 0.04 + 0.12 = 0.16 of the total 0.79, so this face sits at
  // about 0.06 °C.
  EXPECT_NEAR(c.Layer(1)->InterfaceTempBelow, -5 + 0.16 / 0.79 * 25, 1e-9);
}

TEST_F(CondensationTest, PlaneAtTheColdSideOfTheInsulation) {
  TConstruction c("Wall", "");
  BuildCondensingWall(c);
  SetWinter(c, 0, 90, 20, 60);
  c.BuildUpPeriod = 60;
  CalculateTwoSeasonCondensation(c, -1, 0);
  const TLayer *cladding = c.Layer(1);
  // Exact equality is intended: at a plane the vapour pressure is set to the saturation value, not
  // merely computed close to it.
  EXPECT_EQ(cladding->VPBelow, cladding->SVPBelow);
  EXPECT_DOUBLE_EQ(cladding->DewTempBelow, DewPointFromVapourPressure(cladding->SVPBelow));
  EXPECT_NEAR(cladding->GetWinterBuildupBelow(), ExpectedWinterBuildup(c), 1e-6);
  EXPECT_GT(cladding->GetWinterBuildupBelow(), 0);
  // A plane is booked on one side of the interface only, otherwise the same water would be counted
  // twice.
  EXPECT_EQ(cladding->GetWinterBuildupAbove(), 0);
  // After the plane the flow restarts from saturation over the remaining resistance.
  EXPECT_NEAR(c.Layer(2)->VPBelow,
              cladding->SVPBelow + 0.5 * (c.InternalWntPress - cladding->SVPBelow), 1e-9);
  EXPECT_EQ(c.Layer(2)->GetWinterBuildupBelow(), 0);
}

// A floor lists its layers from the inside down; the same build-up read from the outdoor side
// must give the same result as the wall.
TEST_F(CondensationTest, FloorIsWalkedFromTheOutdoorSide) {
  TConstruction wall("Wall", "");
  BuildCondensingWall(wall);
  SetWinter(wall, 0, 90, 20, 60);
  CalculateTwoSeasonCondensation(wall, -1, 0);

  TConstruction floor("Floor", "");
  floor.ConstructionElement = id_UFloor;
  floor.SetSurfRes(0.04, 0.13, 0, 0); // first layer is the inside surface of a floor
  AddInner(floor, {Vapour("Plaster", id_Normal, 0.05, 1), Vapour("Insulation", id_Normal, 2.5, 1),
                   Vapour("Cladding", id_Normal, 0.1, 50)});
  SetWinter(floor, 0, 90, 20, 60);
  CalculateTwoSeasonCondensation(floor, -1, 0);
  // Cladding is the third inner layer here, yet its Below values are still those of its room-side
  // face. Above and Below follow the walk from outdoors to the room, not the order of the list,
  // which is also why layer 0 ends at 20 °C.
  const TLayer *cladding = floor.Layer(3);
  EXPECT_NEAR(cladding->InterfaceTempBelow, wall.Layer(1)->InterfaceTempBelow, 1e-9);
  EXPECT_EQ(cladding->VPBelow, cladding->SVPBelow);
  EXPECT_NEAR(cladding->GetWinterBuildupBelow(), wall.Layer(1)->GetWinterBuildupBelow(), 1e-9);
  EXPECT_DOUBLE_EQ(floor.Layer(0)->InterfaceTempBelow, 20);
}

namespace {

// Condensing December to February (0 °C, 90 %), drying the rest of the year (15 °C, 70 %).
void SetWinterOnlyClimate(TConstruction &c) {
  // Month 11 is December and 0 and 1 are January and February. The humidities follow twelve places
  // after the temperatures.
  for (int m = 0; m < 12; ++m) {
    const bool cold = m == 11 || m <= 1;
    c.ExtConditions[m] = cold ? 0 : 15;
    c.ExtConditions[12 + m] = cold ? 90 : 70;
    c.IntConditions[m] = 20;
    c.IntConditions[12 + m] = 60;
  }
}

} // namespace

TEST_F(CondensationTest, MonthlyAccumulationFromDecember) {
  TConstruction c("Wall", "");
  BuildCondensingWall(c);
  SetWinterOnlyClimate(c);
  c.SetUse2003CondensationMethod(false);
  // These two-season values differ from every month of the climate, so the checks at the end would
  // show if the monthly run had overwritten them.
  c.ExternalWntTemp = -3;
  c.ExternalWntRH = 95;
  c.BuildUpPeriod = 60;
  CalculateMonthlyCondensation(c, 0);

  const TLayer &l = *c.Layer(1);
  // Month numbers in the results count from 1 while the arrays count from 0, so starting month 12
  // is entry 11.
  EXPECT_EQ(l.StartingMonth, 12);
  const double dec = l.WaterBuildup[11], jan = l.WaterBuildup[0], feb = l.WaterBuildup[1];
  EXPECT_GT(dec, 0);
  EXPECT_DOUBLE_EQ(dec, jan); // same climate, both 31 days
  EXPECT_NEAR(feb, dec * 28 / 31, 1e-9);
  EXPECT_LT(l.WaterBuildup[2], 0); // March dries
  EXPECT_DOUBLE_EQ(l.CumlativeBuildup[11], dec);
  EXPECT_DOUBLE_EQ(l.CumlativeBuildup[0], dec + jan);
  EXPECT_DOUBLE_EQ(l.CumlativeBuildup[1], dec + jan + feb);
  double total = dec + jan + feb;
  bool dry = false;
  // The month that dries the interface out keeps its full evaporation figure, even where that
  // exceeds the water present, and only the running total is held at zero. Later months then show
  // no evaporation at all.
  for (int m = 2; m <= 10; ++m) {
    if (dry) {
      EXPECT_EQ(l.WaterBuildup[m], 0) << "month " << m + 1 << " shows nothing to evaporate";
    } else {
      total = std::max(0.0, total + l.WaterBuildup[m]);
      dry = total == 0;
    }
    EXPECT_DOUBLE_EQ(l.CumlativeBuildup[m], total) << m + 1;
  }
  EXPECT_TRUE(dry);
  EXPECT_EQ(l.PeakMonth, 1); // January comes first among equal peaks
  EXPECT_DOUBLE_EQ(l.PeakBuildup, jan);
  // The accumulation runs from December, so the highest total is reached in February although
  // January has the highest single month.
  EXPECT_EQ(l.CumlativePeakMonth, 2);
  EXPECT_DOUBLE_EQ(c.OverallPeakCumlative, dec + jan + feb);
  EXPECT_EQ(c.OverallPeakCumlativeLayer, 1);

  // Layers that never condense show nothing.
  for (int i = 2; i <= 3; ++i) {
    // The values for "never condensed" differ: -1 for the peak month and 0 for the starting month.
    EXPECT_EQ(c.Layer(i)->PeakMonth, -1);
    EXPECT_EQ(c.Layer(i)->StartingMonth, 0);
    for (int m = 0; m < 12; ++m) {
      EXPECT_EQ(c.Layer(i)->WaterBuildup[m], 0);
      EXPECT_EQ(c.Layer(i)->CumlativeBuildup[m], 0);
    }
  }
  // Without the 2003 method the two-season conditions are kept.
  EXPECT_EQ(c.ExternalWntTemp, -3);
  EXPECT_EQ(c.ExternalWntRH, 95);
  EXPECT_EQ(c.BuildUpPeriod, 60);
  EXPECT_EQ(c.ColdestMonth, 1);
  EXPECT_EQ(c.WarmestMonth, 1);
  // Only temperature and humidity were set above, so the run must have derived the pressure from
  // them.
  EXPECT_NEAR(c.ExternalWntPress, SaturationVapourPressure(-3) * 0.95, 1e-12);
}

TEST_F(CondensationTest, The2003MethodTakesTheFirstColdestMonth) {
  TConstruction c("Wall", "");
  BuildCondensingWall(c);
  SetWinterOnlyClimate(c);
  c.ExtConditions[6] = 18; // July warmest
  c.IntConditions[6] = 22;
  c.SetUse2003CondensationMethod(true);
  CalculateMonthlyCondensation(c, 0);
  // December, January and February tie at 0 °C, and the first in calendar order wins. The build-up
  // period then becomes January's 31 days in place of the two-season default.
  EXPECT_EQ(c.ColdestMonth, 1);
  EXPECT_EQ(c.WarmestMonth, 7);
  EXPECT_EQ(c.BuildUpPeriod, 31);
  EXPECT_EQ(c.ExternalWntTemp, 0);
  EXPECT_EQ(c.ExternalWntRH, 90);
  EXPECT_EQ(c.ExternalSumTemp, 18);
  EXPECT_EQ(c.InternalSumTemp, 22);
  EXPECT_NEAR(c.InternalSumPress, SaturationVapourPressure(22) * 0.6, 1e-12);
  // The expected value reads its conditions and period back from the construction, so it follows
  // the January figures the method has just put in.
  EXPECT_NEAR(c.Layer(1)->GetWinterBuildupBelow(), ExpectedWinterBuildup(c), 1e-6);
}

TEST_F(CondensationTest, AllMonthsCondensing) {
  TConstruction c("Wall", "");
  BuildCondensingWall(c);
  for (int m = 0; m < 12; ++m) {
    c.ExtConditions[m] = 0;
    c.ExtConditions[12 + m] = 90;
    c.IntConditions[m] = 20;
    c.IntConditions[12 + m] = 60;
  }
  CalculateMonthlyCondensation(c, 0);
  const TLayer &l = *c.Layer(1);
  // With no dry month to start after, the cycle runs from February round to January, which is why
  // entry 0 holds the peak.
  EXPECT_EQ(l.StartingMonth, 2); // the month after the first condensing month
  EXPECT_DOUBLE_EQ(l.CumlativeBuildup[0], c.OverallPeakCumlative);
  EXPECT_EQ(l.CumlativePeakMonth, 1);
}

// The annual accumulation is the water an interface still holds when its year of
// accumulation and evaporation ends: none when the summer dries it out, else the last month's
// accumulated moisture, which the next winter starts from.
TEST_F(CondensationTest, AnnualAccumulationIsTheWaterLeftAfterAYear) {
  struct Case {
    const char *name;
    int coldMonths; // cold (0 °C, 90 %) from October on, mild (15 °C, 70 %) after
  };
  const Case cases[] = {{"three cold months dry out", 3},
                        {"seven cold months do not", 7},
                        {"every month condenses", 12}};
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    TConstruction c("Wall", "");
    BuildCondensingWall(c);
    for (int n = 0; n < 12; ++n) {
      // Wraps the year so that n = 0 is October (9) and n = 3 is January (0).
      const int m = (9 + n) % 12; // October first
      const bool cold = n < k.coldMonths;
      c.ExtConditions[size_t(m)] = cold ? 0 : 15;
      c.ExtConditions[size_t(12 + m)] = cold ? 90 : 70;
      c.IntConditions[size_t(m)] = 20;
      c.IntConditions[size_t(12 + m)] = 60;
    }
    CalculateMonthlyCondensation(c, 0);
    const TLayer &l = *c.Layer(1);
    ASSERT_GT(l.StartingMonth, 0);
    double sum = 0, least = l.CumlativeBuildup[0];
    for (int m = 0; m < 12; ++m) {
      sum += l.WaterBuildup[size_t(m)];
      least = std::min(least, l.CumlativeBuildup[size_t(m)]);
    }
    // The cycle ends in the month before it starts, and a January start wraps back to December.
    const int last = l.StartingMonth == 1 ? 12 : l.StartingMonth - 1;
    // The branch follows the computed result, and the check on the number of cold months inside
    // each branch stops a case from passing by landing in the wrong one.
    if (least <= 0) {
      // Dried out: nothing is left when the cycle ends.
      EXPECT_EQ(l.CumlativeBuildup[size_t(last - 1)], 0);
      EXPECT_EQ(c.AnualTotal, 0);
      EXPECT_LT(k.coldMonths, 7);
    } else {
      // Never dry: what is left is the year's condensation less its evaporation.
      EXPECT_GE(k.coldMonths, 7);
      // Adding up the months gives the remaining water only because the running total was never
      // cut off at zero.
      EXPECT_NEAR(c.AnualTotal, sum, 1e-9);
      EXPECT_DOUBLE_EQ(c.AnualTotal, l.CumlativeBuildup[size_t(last - 1)]);
      EXPECT_GT(c.AnualTotal, 0);
      EXPECT_EQ(c.AnualTotalInterface, 1);
    }
    // A second run starts again from nothing.
    const double first = c.AnualTotal;
    CalculateMonthlyCondensation(c, 0);
    EXPECT_DOUBLE_EQ(c.AnualTotal, first);
  }
  // No condensation at all.
  TConstruction dry("Wall", "");
  BuildCondensingWall(dry);
  // Stale totals are planted first, because a run without any condensation must still clear them.
  dry.AnualTotal = 5;
  dry.AnualTotalInterface = 2;
  for (int m = 0; m < 12; ++m) {
    dry.ExtConditions[size_t(m)] = 15;
    dry.ExtConditions[size_t(12 + m)] = 70;
    dry.IntConditions[size_t(m)] = 20;
    dry.IntConditions[size_t(12 + m)] = 40;
  }
  CalculateMonthlyCondensation(dry, 0);
  EXPECT_EQ(dry.AnualTotal, 0);
  EXPECT_EQ(dry.AnualTotalInterface, 0);
}

TEST_F(CondensationTest, ZeroVapourResistanceCheck) {
  struct Case {
    const char *name;
    LayerTypes type;
    bool beyondVentedCavity, setAllToZero, quiet, show;
    bool refused;
  };
  // Cavities and tapered layers are exempt by type, and a layer beyond a vented cavity only when
  // the setting is on as well. Quiet mode or a false show argument does more than hide the
  // message: the check then does not refuse.
  const Case cases[] = {
      {"Membrane", id_Membrane, false, false, false, true, true},
      {"Foil", id_Normal, false, false, false, true, true},
      {"Fixed", id_FixedVPRes, false, false, false, true, true},
      {"Cavity", id_UnVentedClearCavityz, false, false, false, true, false},
      {"Tapered", id_TapperedLayer, false, false, false, true, false},
      {"Cladding", id_Normal, true, true, false, true, false},
      {"Cladding", id_Normal, true, false, false, true, true},
      {"Foil", id_Normal, false, false, true, true, false},
      {"Foil", id_Normal, false, false, false, false, false},
  };
  for (const Case &k : cases) {
    QelSettings().SetAllToZero = k.setAllToZero;
    const bool wasQuiet = QuietMode;
    QuietMode = k.quiet;
    // Declared before the scope object, so it is destroyed after it and stays alive as long as it
    // is installed.
    TRecordingPromptService prompts;
    TScopedPromptService scope(&prompts);
    TConstruction c("Wall", "");
    AddInner(c, {Vapour("Brick", id_Normal, 0.12, 4), Vapour(k.name, k.type, 0, 0)});
    c.Layer(2)->OutsideVentedCavity = k.beyondVentedCavity;
    EXPECT_EQ(CheckZeroVapourResistance(c, k.show), k.refused) << k.name;
    // Restored before the assertions below, since a failing ASSERT leaves the test at once and
    // would carry the changed global into later tests.
    QuietMode = wasQuiet;
    if (k.refused) {
      ASSERT_EQ(prompts.Entries().size(), 1);
      EXPECT_EQ(prompts.Entries()[0].kind, TPromptKind::Error);
      EXPECT_EQ(prompts.Entries()[0].text,
                QStringLiteral("Layer \"%1\" has zero vapour resistance so condensation "
                               "predication cannot be performed.")
                    .arg(k.name));
    } else {
      EXPECT_TRUE(prompts.Entries().isEmpty()) << k.name;
    }
  }
}
