/*
 * Checks the community heat-source arithmetic on text lines whose fields are separated by '|'.
 * Line builds the 13 input fields, the routine under test changes the caller's list by adding
 * fields at the end, and Appended reads those back as numbers. Totals are passed by reference, so
 * a test can compare both the line and the sums. The result and cost steps run here on bare
 * 13-field lines, without the fuel calculation before them. The remaining tests cover yes/no
 * questions about a list, the mapping of source kinds and the temperature drop while heating is
 * off.
 */
#include "OlderCommunityHeatSources.h"
#include "OlderFuelTable.h"

#include <gtest/gtest.h>

namespace {

// A heat-source line of 13 input fields.
QString Line(double ratio, double efficiency, double share, int kind, int fuel, double co2,
             double pe, double space, double water) {
  // Each arg call fills the lowest-numbered marker still left, so the calls must keep the markers'
  // order. The name and the zeros are fixed text, which puts space heat at index 9 and water heat
  // at index 10.
  return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|name|0|%8|%9|0|0")
      .arg(ratio)
      .arg(efficiency)
      .arg(share)
      .arg(kind)
      .arg(fuel)
      .arg(co2)
      .arg(pe)
      .arg(space)
      .arg(water);
}

// Fields 14 onwards of a line, as numbers.
std::vector<double> Appended(const QString &line) {
  // split keeps empty fields by default, so indexes hold even when a field is blank. A line of 13
  // fields or fewer gives an empty vector.
  const QStringList f = line.split('|');
  std::vector<double> out;
  for (qsizetype i = 13; i < f.size(); ++i)
    out.push_back(f[i].toDouble());
  return out;
}

} // namespace

TEST(OlderCommunityHeatSources, ChpLine) {
  // Ratio 1.5 is heat to power: 75 / (1 + 1.5) = 30 electrical, leaving 45 thermal. Space heating
  // burns 4500 x 100 / 45 = 10000 and generates 3000; water burns 900 x 100 / 45 = 2000 and
  // generates 600.
  QStringList list{Line(1.5, 75, 1, 4, 1, 0, 0, 4500, 900)};
  // Starting values other than zero show that co2 and pe are added to, while renewable is
  // replaced.
  double co2 = 100, pe = 200, renewable = 55;
  CalcCommunityHeatSources(true, list, co2, pe, renewable, 992);
  const std::vector<double> f = Appended(list[0]);
  // An ASSERT, because the indexes below would run past a shorter vector.
  ASSERT_EQ(f.size(), 17u);
  EXPECT_EQ(f[0], 30);    // electrical efficiency
  EXPECT_EQ(f[1], 45);    // thermal efficiency
  EXPECT_EQ(f[2], 10000); // fuel for space heating
  EXPECT_EQ(f[3], 2160);  // its CO2 at 0.216
  EXPECT_EQ(f[4], 12200); // its primary energy at 1.22
  // Generation is held as a negative amount, so its CO2 and primary energy are credits that the
  // totals can simply add.
  EXPECT_EQ(f[5], -3000); // electricity generated
  EXPECT_EQ(f[6], -1557); // at 0.519 of displaced electricity
  EXPECT_EQ(f[7], -9210); // at 3.07
  EXPECT_EQ(f[8], 2000);  // fuel for water heating
  EXPECT_EQ(f[9], 432);
  EXPECT_EQ(f[10], 2440);
  EXPECT_EQ(f[11], -600);
  EXPECT_EQ(f[12], -311.4);
  EXPECT_EQ(f[13], -1842);
  EXPECT_EQ(f[14], 0);
  EXPECT_EQ(f[16], 0);
  EXPECT_DOUBLE_EQ(co2, 100 + 2160 - 1557 + 432 - 311.4);
  EXPECT_DOUBLE_EQ(pe, 200 + 12200 - 9210 + 2440 - 1842);
  EXPECT_EQ(renewable, 0) << "set to 0 first; gas is no renewable-heat fuel";
  EXPECT_TRUE(list[0].endsWith("|-3000.0000|-1557.0000|-9210.0000|2000.0000|432.0000|2440.0000|"
                               "-600.0000|-311.4000|-1842.0000|0.0000|0.0000|0.0000"))
      << qPrintable(list[0]);
}

TEST(OlderCommunityHeatSources, BoilerLinesAndTheirFactors) {
  const struct {
    const char *name;
    // True takes the CO2 factor from the fuel table; false takes the given one unless that is 0.
    // Fuel 52 uses the given factor even with true: 12500 x 0.33 = 4125.
    bool table;
    int kind, fuel, version;
    double efficiency, given, co2Factor;
  } cases[] = {
      {"biomass boilers", true, 0, 35, 990, 80, 0, 0.013},
      {"B30D before 2012 takes oil boilers", true, 0, 32, 990, 80, 0, 0.297},
      {"B30D from 2012", true, 0, 32, 992, 80, 0, 0.269},
      {"given factor", false, 0, 1, 992, 80, 0.5, 0.5},
      {"no given factor", false, 0, 1, 992, 80, 0, 0.216},
      {"given factor ignored with table factors", true, 0, 1, 992, 80, 0.5, 0.216},
      {"special fuel takes the given one", true, 0, 52, 992, 80, 0.33, 0.33},
  };
  for (const auto &c : cases) {
    QStringList list{Line(0, c.efficiency, 1, c.kind, c.fuel, c.given, 0, 8000, 2000)};
    double co2 = 0, pe = 0, renewable = 7;
    CalcCommunityHeatSources(c.table, list, co2, pe, renewable, c.version);
    const std::vector<double> f = Appended(list[0]);
    ASSERT_EQ(f.size(), 17u) << c.name;
    EXPECT_EQ(f[0], c.efficiency) << c.name;
    // The CHP positions are filled with zeros on a boiler line, not left out, so the boiler values
    // start at index 14 on both sorts of line.
    for (int i = 1; i <= 13; ++i)
      EXPECT_EQ(f[i], 0) << c.name << " field " << 14 + i;
    EXPECT_EQ(f[14], 12500) << c.name; // (8000 + 2000) x 100 / 80
    // The line carries four decimals, so its value may be off by half of the last one, 0.00005.
    // The total is not rounded and gets a tighter limit.
    EXPECT_NEAR(f[15], 12500 * c.co2Factor, 5e-5) << c.name;
    EXPECT_NEAR(co2, 12500 * c.co2Factor, 1e-9) << c.name;
    // Biomass (code 43) and B30D (code 55) are renewable heat.
    EXPECT_EQ(renewable, c.fuel == 35 || c.fuel == 32 ? -co2 : 0) << c.name;
  }

  // B30D on a CHP line before 2012 takes heating oil's factor.
  QStringList chp{Line(1, 60, 1, 4, 32, 0, 0, 3000, 0)};
  double co2 = 0, pe = 0, renewable = 0;
  CalcCommunityHeatSources(true, chp, co2, pe, renewable, 990);
  // At ratio 1, efficiency 60 gives 30 thermal, so 3000 of heat burns 10000 and emits 2740.
  EXPECT_NEAR(Appended(chp[0])[3], 10000 * 0.274, 5e-5);

  // Efficiency 0: no fuel, no division by zero.
  QStringList dead{Line(0, 0, 1, 0, 1, 0, 0, 8000, 2000)};
  co2 = pe = 0;
  CalcCommunityHeatSources(true, dead, co2, pe, renewable, 992);
  EXPECT_EQ(Appended(dead[0])[14], 0);
  EXPECT_EQ(co2, 0);
}

TEST(OlderCommunityHeatSources, ResultsCostsAndOrder) {
  QStringList list{Line(1.5, 75, 0.6, 4, 1, 0, 0, 4500, 0), Line(0, 80, 0.4, 0, 0, 0, 0, 100, 50)};
  // Values are split by share, index 2: totals of 3, 144 and 210 give 1.8, 86.4 and 126 at 0.6.
  AppendHeatSourceResults(list, true, 2, 3, 4, 5, 6, 7);
  ASSERT_TRUE(list[0].startsWith("0|")) << "sorted again";
  EXPECT_TRUE(list[1].endsWith("|1.8000|86.4000|126.0000")) << qPrintable(list[1]);
  EXPECT_TRUE(list[0].endsWith("|1.2000|57.6000|84.0000")) << qPrintable(list[0]);

  QStringList dry{Line(0, 80, 0.5, 0, 1, 0, 0, 100, 50)};
  // With false the third value is 0, while the first two are still shared out.
  AppendHeatSourceResults(dry, false, 2, 3, 4, 5, 6, 7);
  EXPECT_TRUE(dry[0].endsWith("|1.5000|72.0000|0.0000")) << qPrintable(dry[0]);

  QStringList costs{Line(1.5, 75, 0.6, 4, 1, 0, 0, 4500, 0), Line(0, 80, 0.4, 0, 0, 0, 0, 100, 50),
                    Line(0, 80, 0.4, 0, 1, 0, 0, 1000, 0)};
  // Heat is costed in pence and written in pounds: 4500 x 2.97 / 100 = 133.65. Fuel 0 is charged
  // at 4.24 and fuel 1 at 3.48. The lines are then found by their heat fields, so the checks do
  // not depend on list order.
  AppendHeatSourceCosts(costs, false, 992);
  EXPECT_TRUE(costs.filter("|4500|").at(0).endsWith("|133.6500|0.0000")) << "heat from CHP 2.97";
  EXPECT_TRUE(costs.filter("|100|50|").at(0).endsWith("|4.2400|2.1200")) << "mains-gas boilers";
  EXPECT_TRUE(costs.filter("|1000|").at(0).endsWith("|34.8000|0.0000")) << "its own fuel";
}

TEST(OlderCommunityHeatSources, ListTestsAndKinds) {
  const QStringList gasBoilers{Line(0, 80, 1, 0, 1, 0, 0, 1, 1)};
  // The gas line comes first, so a test that looked at the first line alone would miss the
  // biomass.
  const QStringList biomass{Line(0, 80, 1, 0, 1, 0, 0, 1, 1), Line(0, 80, 1, 3, 35, 0, 0, 1, 1)};
  EXPECT_FALSE(HeatSourceListHasLowCarbonFuel(gasBoilers));
  EXPECT_TRUE(HeatSourceListHasLowCarbonFuel(biomass));
  EXPECT_FALSE(HeatSourceListHasBiofuel(gasBoilers));
  EXPECT_TRUE(HeatSourceListHasBiofuel(biomass));
  EXPECT_TRUE(HeatSourceListHasKind3(biomass));
  EXPECT_FALSE(HeatSourceListHasKind1(biomass));
  EXPECT_FALSE(HeatSourceListHasKind4(biomass));
  EXPECT_FALSE(HeatSourceListHasKind4(QStringList()));
  EXPECT_TRUE(HeatSourceListHasKind4({Line(1, 70, 1, 4, 1, 0, 0, 1, 1)}));
  EXPECT_TRUE(HeatSourceListHasKind1({Line(0, 300, 1, 1, 39, 0, 0, 1, 1)}));
  // Kinds 1 and 3 change places and 4 becomes 0; the other values tried, 9 included, give 2.
  const int kinds[][2] = {{1, 3}, {3, 1}, {4, 0}, {0, 2}, {2, 2}, {9, 2}};
  for (const auto &k : kinds)
    EXPECT_EQ(MapHeatSourceType(k[0]), k[1]) << k[0];
}

TEST(OlderCommunityHeatSources, OffPeriodTemperatureReduction) {
  const struct {
    double toff, tc, Tsc, Th, u;
  } cases[] = {
      {8, 4, 15, 21, 1.5},   // longer than the time constant: 6 x (8 - 2) / 24
      {2, 4, 15, 21, 0.125}, // 0.5 x 4 x 6 / 96
      {4, 4, 15, 21, 0.5},   // equal: the second form
      {2, 0, 15, 21, 0.5},   // toff > tc = 0: the first form
      {0, 0, 15, 21, 0},     // nothing off, no division by zero
  };
  for (const auto &c : cases) {
    EXPECT_DOUBLE_EQ(CalcOffPeriodTemperatureReduction(c.toff, c.tc, c.Tsc, c.Th), c.u)
        << c.toff << " " << c.tc;
    // The object fixes everything but the off time. EXPECT_EQ demands the very same double as the
    // plain function, not just a close one.
    TOffPeriodReductions u(c.tc, c.Tsc, c.Th);
    EXPECT_EQ(u(c.toff), CalcOffPeriodTemperatureReduction(c.toff, c.tc, c.Tsc, c.Th))
        << c.toff << " " << c.tc;
  }
  // The periods of one day pattern in turn, short and long mixed: each as on its own.
  TOffPeriodReductions u(7.3, 14.2, 20.1);
  // 7.3 equals the time constant and 0 comes twice, so a result kept from an earlier call would
  // show up here.
  for (double toff : {8.0, 0.0, 7.0, 9.5, 3.5, 7.3, 0.0})
    EXPECT_EQ(u(toff), CalcOffPeriodTemperatureReduction(toff, 7.3, 14.2, 20.1)) << toff;
}
