// The configuration readers of the older ventilation records (fan power and efficiency by
// tested configuration) and the default in-use factors of the SAP 2005 engine.

#include "MVInUseFactor.h"
#include "OlderProductRecords.h"
#include "TestSupport.h"

#include <QFile>
#include <QStringDecoder>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The line of a table of a real product file whose first field is Index; empty when none.
QString RealLine(const char *File, const char *Table, const char *Index) {
  QFile f(vuvtest::SharedDir() + "/anchors/pcdb/" + File);
  if (!f.open(QIODevice::ReadOnly))
    return QString();
  QStringDecoder decode("windows-1252");
  bool inTable = false;
  for (const QString &line : QString(decode(f.readAll())).split("\r\n")) {
    if (line.startsWith('$'))
      inTable = line.startsWith(QLatin1String(Table));
    else if (inTable && line.section(',', 0, 0) == QLatin1String(Index))
      return line;
  }
  return QString();
}

} // namespace

TEST(OlderVentilationConfigs, CentralUnitOf2005ReadsFields4nPlus10And11) {
  // Index, maker, names, years, main type 1, ducting 2, three configurations of four fields
  const TCentralMEV_MVHR mev("$321,421", "500002,020002,Vent Axia Ltd,Vent Axia,MVDC - MS,,,2012,"
                                         "1,2,3,1,House 2 75%,0.24,81,2,House 2 75%,0.18,82,3,"
                                         "House 3 75%,0.21,83");
  const struct {
    int n;
    double spf, efficiency;
  } cases[] = {{1, 0.24, 81}, {2, 0.18, 82}, {3, 0.21, 83}, {4, 0, 0}};
  for (const auto &c : cases) {
    EXPECT_DOUBLE_EQ(mev.zgetSPF(c.n), c.spf) << c.n;
    EXPECT_DOUBLE_EQ(mev.getEfficiency(c.n), c.efficiency) << c.n;
  }
  const TCentralMEV_MVHR &asBase = mev;
  EXPECT_DOUBLE_EQ(asBase.zgetSPF(1), 0.24);
}

TEST(OlderVentilationConfigs, TheLastBlockOfAWetRoomCountCounts) {
  // "$321,425": fifteen fields, then blocks of five from field 16: wet rooms, flow, text, SFP,
  // efficiency. Two blocks for two wet rooms; the second counts.
  const TCentralMEV_MVHR_2009 mvhr(
      "$321,425", "500005,020004,2015/Nov/11,Greenwood,Greenwood,MVHR 90R,,,current,3,0,2,1,1,4,"
                  "1,15,18%,0.78,81,2,21,23%,0.84,81,2,21,24%,0.90,79,3,27,29%,0.97,80");
  const struct {
    int n;
    int offset;
    double spf, efficiency;
  } cases[] = {
      {1, 16, 0.78, 81}, {2, 26, 0.90, 79}, {3, 31, 0.97, 80}, {4, -1, 0, 0}, {0, -1, 0, 0}};
  for (const auto &c : cases) {
    EXPECT_EQ(mvhr.getOffsetToTestConfig(c.n), c.offset) << c.n;
    // without a tested configuration for the count there is no value, not another field
    EXPECT_DOUBLE_EQ(mvhr.zgetSPF(c.n), c.spf) << c.n;
    EXPECT_DOUBLE_EQ(mvhr.getEfficiency(c.n), c.efficiency) << c.n;
  }
  const TCentralMEV_MVHR_2009 none("$321,425", "500006,020004,u,M,B,Model,,,current,3,0,2,1,1,0");
  EXPECT_EQ(none.getOffsetToTestConfig(1), -1);
  EXPECT_EQ(none.zgetSPF(1), 0);
}

TEST(OlderVentilationConfigs, RealUnitOf2012) {
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2012.dat");
  // "$323,426": blocks of six from field 18, one field further than "$321,425"
  const TCentralMEV_MVHR_2009 mvhr("$323,426", RealLine("pcdf2012.dat", "$323,426", "500005"));
  ASSERT_EQ(mvhr.Model, "MVHR 90R");
  const struct {
    int n, offset;
    double spf, efficiency;
  } cases[] = {{1, 18, 0.78, 81}, {2, 24, 0.84, 81}, {3, 30, 0.97, 80}, {4, -1, 0, 0}};
  for (const auto &c : cases) {
    EXPECT_EQ(mvhr.getOffsetToTestConfig(c.n), c.offset) << c.n;
    EXPECT_DOUBLE_EQ(mvhr.zgetSPF(c.n), c.spf) << c.n;
    EXPECT_DOUBLE_EQ(mvhr.getEfficiency(c.n), c.efficiency) << c.n;
  }
}

TEST(OlderVentilationConfigs, DecentralisedFields) {
  // The readers take fields 3(n - 1) + 14 (2005) and 4(n - 1) + 16 (2009), one further for
  // "$322,427", the fan power of each tested configuration in the published files: lines whose
  // fields are numbered by their own position show which.
  QStringList fields;
  for (int i = 1; i <= 60; ++i)
    fields << QString::number(i * 10); // field i holds 10 i
  const QString line = fields.join(',');
  const TDeCentralMEV mev2005(line);
  const TDeCentralMEV_2009 mev2009("$322,424", line);
  const TDeCentralMEV_2009 mev2012("$322,427", line);
  for (int n = 1; n <= 6; ++n) {
    EXPECT_DOUBLE_EQ(mev2005.getEfficiency(n), 10 * (3 * (n - 1) + 14)) << n;
    EXPECT_DOUBLE_EQ(mev2009.getEfficiency(n), 10 * (4 * (n - 1) + 16)) << n;
    EXPECT_DOUBLE_EQ(mev2012.getEfficiency(n), 10 * (4 * (n - 1) + 17)) << n;
    const TDeCentralMEV &asBase = mev2012;
    EXPECT_DOUBLE_EQ(asBase.getEfficiency(n), 10 * (4 * (n - 1) + 17)) << n;
  }
  // past the line and on an empty field: 0
  EXPECT_DOUBLE_EQ(TDeCentralMEV_2009("$322,424", "1,2,,,").getEfficiency(1), 0);
}

// The Greenwood Unity CV100 (index 500017) in the three published files: 0.35 W/(l/s) with one
// wet room, 0.26 with two, 0.25 with six.
TEST(OlderVentilationConfigs, DecentralisedFanPowersOfThePublishedFiles) {
  const struct {
    const char *File, *Table;
    bool Sap2005;
  } files[] = {{"bedf2005.dat", "$322,422", true},
               {"pcdf2009.dat", "$322,424", false},
               {"pcdf2012.dat", "$322,427", false}};
  for (const auto &f : files) {
    SCOPED_TRACE(f.File);
    const QString line = RealLine(f.File, f.Table, "500017");
    if (line.isEmpty())
      GTEST_SKIP() << "the published product files are not in " << qPrintable(vuvtest::SharedDir());
    std::unique_ptr<TDeCentralMEV> mev =
        f.Sap2005 ? std::make_unique<TDeCentralMEV>(line)
                  : std::make_unique<TDeCentralMEV_2009>(QString::fromLatin1(f.Table), line);
    EXPECT_DOUBLE_EQ(mev->getEfficiency(1), 0.35);
    EXPECT_DOUBLE_EQ(mev->getEfficiency(2), 0.26);
    EXPECT_DOUBLE_EQ(mev->getEfficiency(6), 0.25);
  }
}

TEST(OlderVentilationConfigs, DefaultInUseFactors) {
  const struct {
    int vent, duct;
    double factor;
  } cases[] = {
      {8, 0, 1.45}, {8, 1, 1.3}, {8, 2, 1.15}, {8, 4, 1.0}, {8, -1, 1.0},
      {3, 0, 1.7},  {4, 1, 1.4}, {7, 2, 1.0},  {5, 3, 1.0}, {0, 0, 1.7},
  };
  for (const auto &c : cases)
    EXPECT_DOUBLE_EQ(GetDefaultMVInUseFactor(c.vent, c.duct), c.factor) << c.vent << " " << c.duct;
}
