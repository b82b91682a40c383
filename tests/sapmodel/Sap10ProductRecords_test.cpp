/*
 * Checks how lines of the product data file become records, and how bad lines are refused. A
 * record constructor takes a table header and a line; the header selects the field layout, and a
 * field cursor reads the values in order. The tests go from whole records, through the logging of
 * unreadable lines and the checks on group counts, down to single conversions and the sharing of
 * repeated texts. Sample lines come from a fixture file that is read once, or are built in place
 * so that a count or a field falls at a known position.
 */
#include "ProductRecordFields.h"
#include "Sap10ProductRecords.h"
#include "TestSupport.h"
#include "common.h"
#include "uDelphiFormat.h"
#include "uPlatformFolders.h"
#include "udmQelLogging.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <bit>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <type_traits>
#include <vector>

namespace {

// The fixture's data lines by table header, in file order.
QMap<QString, QStringList> FixtureTables() {
  QMap<QString, QStringList> tables;
  QFile file(vuvtest::TestsDir() + QStringLiteral("/sapmodel/fixtures/pcdb10_records.dat"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
  QString table;
  // Trimming also removes a carriage return, so the file reads the same with either kind of line
  // ending.
  for (QString line : QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'))) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(u'#'))
      continue;
    // A header applies to the data lines after it until the next header. The whole line is the
    // key, so callers must give both numbers, as in "$105,211".
    if (line.startsWith(u'$')) {
      table = line;
      continue;
    }
    tables[table].append(line);
  }
  return tables;
}

// The file is parsed on the first call and kept for the rest of the run. An unknown table or a
// position past its last line gives an empty string, so a missing fixture line shows up as failed
// field checks.
QString Line(const char *table, int i = 0) {
  static const QMap<QString, QStringList> tables = FixtureTables();
  return tables.value(QString::fromLatin1(table)).value(i);
}

} // namespace

TEST(TBoilerSap10, GasOilLineReadsItsFields) {
  const TBoilerSap10 b(u"$105,211"_qs, Line("$105,211"));
  EXPECT_EQ(b.Index, 17001);
  EXPECT_EQ(b.Boiler2009Status, 1);
  EXPECT_EQ(b.Updated, "2023/01/05");
  EXPECT_EQ(b.ID, "GC 47-001-01");
  EXPECT_EQ(b.Fuel, 1);
  EXPECT_EQ(b.SubsiduaryTypeTable, "313");
  EXPECT_DOUBLE_EQ(b.OutputLo, 7.5);
  EXPECT_DOUBLE_EQ(b.OutputHi, 99); // ">70kW"
  EXPECT_DOUBLE_EQ(b.HotWaterEfficiency2, 84.5);
  EXPECT_EQ(b.Category, 2); // field 29 ("x") is not read
  EXPECT_DOUBLE_EQ(b.Temp, 65);
  EXPECT_DOUBLE_EQ(b.StorageLossFactorF3, 0.9);
  EXPECT_DOUBLE_EQ(b.khPower, 30);
  EXPECT_EQ(b.ControlCapabilities, "0x0F");
  EXPECT_DOUBLE_EQ(b.getSpaceEfficiency(id_Winter), 88.4);
  EXPECT_TRUE(b.zgetHasIntegralFGHRInDatabaseWithSubsiduary());
}

// -1 stands for a value that was not given, which keeps it apart from a real 0.
TEST(TBoilerSap10, EmptyNumericFieldsReadAsMinusOne) {
  const TBoilerSap10 b(u"$105,211"_qs, Line("$105,211", 1));
  EXPECT_EQ(b.Mounting, -1);
  EXPECT_DOUBLE_EQ(b.OutputHi, 18);
  EXPECT_DOUBLE_EQ(b.khPower, -1);
  EXPECT_DOUBLE_EQ(b.AnnualSeasonalEfficiency, -1);
}

TEST(TBoilerSap10, OtherFormats) {
  const TBoilerSap10 solid(u"$122,225"_qs, Line("$122,225"));
  EXPECT_EQ(solid.Fuel, 23);
  EXPECT_EQ(solid.FuelFeed, 3);
  EXPECT_DOUBLE_EQ(solid.OutputHi, 12);
  // The default for a value that was not given depends on the field: this one reads as -1, the
  // ventilation rate as 0.
  EXPECT_DOUBLE_EQ(solid.PrivEfficiency, -1);
  EXPECT_DOUBLE_EQ(solid.AdditionalVentilationRate, 0);

  const TBoilerSap10 storage(u"$391,491"_qs, Line("$391,491"));
  EXPECT_EQ(storage.Fuel, 39); // whatever the line says
  EXPECT_DOUBLE_EQ(storage.StorageHeaters_StorageCapacity, 15.2);
  EXPECT_EQ(storage.StorageHeaters_HighHeatRetention, 1);
  EXPECT_EQ(storage.Lastyear, "");
}

TEST(TBoilerSap10, UnknownHeaderRaisesAndEmptyHeaderIsBlank) {
  try {
    // The line itself is valid for "$105,211"; only the second number of the header is wrong, so
    // the error comes from the header alone.
    TBoilerSap10 b(u"$105,210"_qs, Line("$105,211"));
    FAIL() << "no error";
  } catch (const EProductRecordError &e) {
    EXPECT_STREQ(e.what(), "Unhandled Table $105,210");
  }
  // With no header nothing is parsed, so Index stays 0 although the line starts with 1. The text
  // is still kept.
  const TBoilerSap10 blank(QString(), u"1,2,3"_qs);
  EXPECT_EQ(blank.Index, 0);
  EXPECT_EQ(blank.OriginalStr, "1,2,3");
}

TEST(TBoilerSap10, WarmAirShortLineKeepsWhatWasRead) {
  // The line has twelve fields and ends with Mounting. Fields past that point read as -1, and no
  // error is raised.
  const TBoilerSap10 b(u"$381,482"_qs, u"38201,4,1,2020/01/01,Warm,Air,W1,,2010,,1,2"_qs);
  EXPECT_EQ(b.Index, 38201);
  EXPECT_EQ(b.Fuel, 1);
  EXPECT_EQ(b.Mounting, 2);
  EXPECT_EQ(b.Condensing, -1);
  EXPECT_DOUBLE_EQ(b.SAPWinterSeasonalEfficiency, -1);
}

TEST(TBoilerSap10, CogenPlantSizesFillFromElementZero) {
  // 244 has one unread field after the fuel; two plant sizes.
  QStringList f(30, QString());
  const QStringList head = {u"14301"_qs, u"1"_qs, u"1"_qs, u"v2"_qs,   u""_qs, u"M"_qs,
                            u"B"_qs,     u"C"_qs, u""_qs,  u"2010"_qs, u""_qs, u"1"_qs};
  for (int i = 0; i < head.size(); ++i)
    f[i] = head[i];
  f[15] = u"1"_qs; // ServiceProvision
  f[16] = u"0"_qs; // HWVessel
  f[25] = u"0"_qs; // CogenSeperateCirculator
  f[26] = u"2"_qs; // NumberOfPlantSizes
  // The six group fields are appended after the 30 blanks, at fields 30 to 35.
  f << u"0.5"_qs << u"80"_qs << u"0.1"_qs << u"1.5"_qs << u"85"_qs << u"0.2"_qs;
  // Removing field 27 three times takes out the blanks 27 to 29, so the first group begins right
  // after the count in field 26.
  f.removeAt(27);
  f.removeAt(27);
  f.removeAt(27);
  const TBoilerSap10 b(u"$143,244"_qs, f.join(u','));
  EXPECT_EQ(b.AMPVersionNumber, "v2");
  EXPECT_EQ(b.Updated, "v2");
  EXPECT_EQ(b.NumberOfPlantSizes, 2);
  // The lists have one element more than the count, but are filled from element 0, so the last one
  // keeps its 0. The heat pump and FGHR records count from 1 instead.
  ASSERT_EQ(b.CogenPlantSizeRations.size(), 3u);
  EXPECT_DOUBLE_EQ(b.CogenPlantSizeRations[0], 0.5);
  EXPECT_DOUBLE_EQ(b.CogenSpaceHeatingEffs[1], 85);
  EXPECT_DOUBLE_EQ(b.CogenPlantSizeRations[2], 0);
}

TEST(TFGHR, CoefficientsPickTheEquationsEitherSideOfTheDemand) {
  const TFGHR f(u"$313,414"_qs, Line("$313,414"));
  EXPECT_EQ(f.FGHR_StatusFlag, 1);
  EXPECT_EQ(f.NumberOfEquations, 3);
  // Three equations of seven values each, plus the unused element 0: 3 * 7 + 1 = 22.
  ASSERT_EQ(f.Coefficients.size(), 22u);
  // Each equation holds its demand point, then three coefficients for an instant combi and three
  // for other boilers, so the first gives 11 or 14. A demand of 4000 lies between the points 3000
  // and 5000. One exactly on 3000 takes 3000 as the upper equation and 1000 as the lower. Outside
  // the points both sides are the same end equation.
  const struct {
    double demand;
    bool instantCombi;
    double aBelow, qBelow, aAbove, qAbove;
  } cases[] = {
      {500, true, 11, 1000, 11, 1000},   {1000, false, 14, 1000, 14, 1000},
      {4000, true, 21, 3000, 31, 5000},  {3000, false, 14, 1000, 24, 3000},
      {6000, false, 34, 5000, 34, 5000},
  };
  for (const auto &c : cases) {
    double a1, b1, c1, q1, a2, b2, c2, q2;
    f.getCoefs(c.demand, c.instantCombi, a1, b1, c1, q1, a2, b2, c2, q2);
    EXPECT_DOUBLE_EQ(a1, c.aBelow) << c.demand;
    EXPECT_DOUBLE_EQ(b1, c.aBelow + 1) << c.demand;
    EXPECT_DOUBLE_EQ(q1, c.qBelow) << c.demand;
    EXPECT_DOUBLE_EQ(a2, c.aAbove) << c.demand;
    EXPECT_DOUBLE_EQ(c2, c.aAbove + 2) << c.demand;
    EXPECT_DOUBLE_EQ(q2, c.qAbove) << c.demand;
  }
  EXPECT_EQ(f.getSummaryStr(), "Recoup R1 std");
  // The variables start at 9 so that the check fails unless an empty record really writes zeros to
  // them.
  double a = 9, b = 9, c = 9, q = 9;
  TFGHR().getCoefs(100, true, a, b, c, q, a, b, c, q);
  EXPECT_DOUBLE_EQ(a + b + c + q, 0);
}

// In this layout the date follows directly after the second field, so the status keeps its initial
// 0. The line ends with the applicable fuel, and the test fuel after it reads as -1.
TEST(TFGHR, OlderTableHasNoStatusField) {
  const TFGHR f(u"$312,412"_qs, u"7,8,2012/01/01,M,B,Mo,Q,2010,,1"_qs);
  EXPECT_EQ(f.FGHR_StatusFlag, 0);
  EXPECT_EQ(f.Updated, "2012/01/01");
  EXPECT_EQ(f.ApplicableFuel, 1);
  EXPECT_EQ(f.TestFuel, -1);
}

TEST(TComHeatingNetwork_DB_SAP10, SubNetworksTakeTheirNameAndLossFactor) {
  const TComHeatingNetwork_DB_SAP10 n(u"$501,602"_qs, Line("$501,602"));
  EXPECT_EQ(n.Index, 50101);
  EXPECT_EQ(n.Status(), 1);
  EXPECT_EQ(n.Postcode, "AB1 2CD");
  EXPECT_EQ(n.CommunityHeatingUse(), chuSpaceAndWaterHeating);
  EXPECT_EQ(n.CommunityHeatingUseDescription(), "Space and water heating");
  ASSERT_EQ(n.SubHeatNetworkList().size(), 2u);
  EXPECT_EQ(n.SubHeatNetworkList()[0]->SubNetworkName(), "North");
  EXPECT_EQ(n.SubHeatNetworkList()[1]->SubNetworkName(), "South");
  EXPECT_DOUBLE_EQ(n.SubHeatNetworkList()[1]->DistributionLossFactor(), 1.5);
  // Each sub-network points back to the record that built it, so the address compared is that of n
  // itself.
  EXPECT_EQ(n.SubHeatNetworkList()[1]->Parent(), &n);
  EXPECT_EQ(CommunityHeatingUseDescription(chuNotSet), "Not set");
}

TEST(THeatingControlSAP10, ZoneTwoComesBeforeZoneOne) {
  const THeatingControlSAP10 c(u"$371,473"_qs, Line("$371,473"));
  EXPECT_EQ(c.Index(), 37101);
  EXPECT_EQ(c.IndexNumberOfMasterModel(), -1);
  EXPECT_EQ(c.ControllerType(), 2);
  EXPECT_EQ(c.HeatGeneratorControlRequirements(), "1A");
  // The text is read as hexadecimal: "1A" is 1 * 16 + 10 = 26.
  EXPECT_EQ(c.getHeatGeneratorControlRequirementsAsInt(), 26);
  // The values all differ, so swapping the two zones or the two quantities in the reader would
  // fail one of these four checks.
  EXPECT_DOUBLE_EQ(c.AdditionalHoursHeatingOffZone2(), 2.5);
  EXPECT_DOUBLE_EQ(c.TemperatureReductionZone2(), 1.5);
  EXPECT_DOUBLE_EQ(c.AdditionalHoursHeatingOffZone1(), 0.5);
  EXPECT_DOUBLE_EQ(c.TemperatureReductionZone1(), 0.25);
  EXPECT_EQ(c.DelayedStart(), 1);
  EXPECT_EQ(c.IndexNumberOfFuel(), -1);
  EXPECT_EQ(c.getSummaryStr(), "Zoned Z2 Smart");

  // An empty line gives a blank record instead of an error, but the header is kept.
  const THeatingControlSAP10 empty(u"$371,473"_qs, QString());
  EXPECT_EQ(empty.TableStr(), "$371,473");
  EXPECT_EQ(empty.Index(), 0);
  EXPECT_EQ(empty.Brand(), "");
  EXPECT_EQ(empty.getSummaryStr(), "");
}

TEST(TCentralMEV_MVHR_SAP10, TestedConfigurationsBecomeRecords) {
  const TCentralMEV_MVHR_SAP10 m(u"$323,429"_qs, Line("$323,429"));
  EXPECT_EQ(m.Index, 32301);
  EXPECT_EQ(m.IndexNumberOfMasterModel(), -1);
  EXPECT_EQ(m.ExhaustConfigsTested, 2);
  ASSERT_EQ(m.ExhaustConfigsTestedList().size(), 2u);
  EXPECT_EQ(m.ExhaustConfigsTestedList()[1]->NumAdditionalWetRooms(), 1);
  EXPECT_DOUBLE_EQ(m.ExhaustConfigsTestedList()[1]->SpecificFanPower(), 0.61);
  EXPECT_EQ(m.OriginalStr, Line("$323,429")); // the kept line is not padded
  // A group that does not read is left out; the others stay.
  const TCentralMEV_MVHR_SAP10 bad(u"$323,429"_qs,
                                   u"1,2,0,u,m,b,mo,q,f,l,,1,0,1,1,1,2,0,x,0.5,90,1,29,0.6,88"_qs);
  ASSERT_EQ(bad.ExhaustConfigsTestedList().size(), 1u);
  EXPECT_EQ(bad.ExhaustConfigsTestedList()[0]->NumAdditionalWetRooms(), 1);
}

TEST(TDeCentralMEV_SAP10, ParsedOnlyWithATable) {
  const QString line = u"32201,4,,2020/01/01,M,B,Mo,Q,2010,,5,3,2,9,9"_qs;
  const TDeCentralMEV_SAP10 d(u"$322,428"_qs, line);
  // The status field is present but empty and reads as -1, unlike a layout without the field,
  // which leaves 0.
  EXPECT_EQ(d.DeCentralMEV_StatusFlag, -1);
  EXPECT_EQ(d.IndexNumberOfMasterModel(), 5);
  EXPECT_EQ(d.ConfigsTested, 2);
  // Without a header the fields keep their initial values, and only the text is stored.
  const TDeCentralMEV_SAP10 none(QString(), line);
  EXPECT_EQ(none.Index, 0);
  EXPECT_EQ(none.OriginalStr, line);
}

TEST(THeatPumpSAP10, PlantSizeGroupsOfNineFields) {
  // Fields 0 to 58 are the fixed part of the line, and the groups appended below start at field
  // 59.
  QStringList f(59, QString());
  f[0] = u"36201"_qs;
  f[1] = u"3"_qs;
  f[16] = u"39"_qs;
  f[22] = u"1"_qs;
  f[34] = u"0x1F"_qs;
  f[54] = u"1"_qs; // one air-flow rate
  f[58] = u"2"_qs; // two plant size ratios
  f << u"0.2"_qs << u""_qs << u"V"_qs << u""_qs << u"0.3"_qs << u""_qs << u""_qs << u"310"_qs
    << u""_qs;
  // The second group has only eight of its nine fields. It is still accepted, because its first
  // field lies within the line.
  f << u"0.5"_qs << u""_qs << u"250"_qs << u""_qs << u"0.4"_qs << u""_qs << u""_qs << u"V"_qs;
  const THeatPumpSAP10 h(u"$362,465"_qs, f.join(u','));
  EXPECT_EQ(h.Index, 36201);
  EXPECT_EQ(h.Fuel, 39);
  EXPECT_EQ(h.getControlCompatibilitiesAsInt(), 31);
  // The outer list is the air-flow rate and the inner one the plant size, both counted from 1. One
  // rate gives size 2, and two ratios give size 3.
  ASSERT_EQ(h.HeatPumpPlantSizeRatios.size(), 2u);
  ASSERT_EQ(h.HeatPumpPlantSizeRatios[1].size(), 3u);
  EXPECT_DOUBLE_EQ(h.HeatPumpPlantSizeRatios[1][2], 0.5);
  EXPECT_DOUBLE_EQ(h.HeatPumpNetSpecificEllecConsumedSpaceHeating[1][1], 0.3);
  EXPECT_DOUBLE_EQ(h.HeatPumpSpaceHeatingEffs[1][1], 310);
  EXPECT_DOUBLE_EQ(h.HeatPumpSpaceHeatingEffs[1][2], 0); // "V"
  // A line that stops early keeps what was read and never raises.
  const THeatPumpSAP10 shortLine(u"$362,465"_qs, u"5,6,1"_qs);
  EXPECT_EQ(shortLine.Index, 5);
  EXPECT_EQ(shortLine.Status, 1);
}

// Gives each test a logger that writes into a temporary folder, so that the messages can be read
// back and the real application data stays untouched.
class ProductLineLog : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FTemp.isValid());
    // The override must come before the logs folder is worked out and before the logger is
    // created, or both would use the real folder.
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FTemp.path());
    ASSERT_TRUE(QDir().mkpath(TdmQelLoggingSingle::LogsFolder()));
    FLogging = std::make_unique<TSingletonRef<TdmQelLoggingSingle>>();
  }
  void TearDown() override {
    // The reference is released before the singletons are finalized. The folder override is lifted
    // last, so that it still holds while the logger shuts down.
    FLogging.reset();
    FinalizeSingletons();
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
  }
  QTemporaryDir FTemp;
  std::unique_ptr<TSingletonRef<TdmQelLoggingSingle>> FLogging;
};

TEST_F(ProductLineLog, UnreadableLinesAreLoggedAndSkipped) {
  // All four lines go to the boiler reader, and the last one carries the header of a heating
  // control. It is tried again below with its own reader, where the malformed "zz" makes it fail.
  const struct {
    const char *table;
    const char *line;
  } bad[] = {
      {"$105,211", "17001,x,1,2023"},     // malformed integer
      {"$105,211", "17001,1,1,2023,a,b"}, // too few fields
      {"$105,210", "17001,1,1,2023"},     // a header the reader does not know
      {"$371,473", "1,2,3,u,m,b,mo,q,f,l,,zz"},
  };
  for (const auto &c : bad) {
    EXPECT_EQ(CreateProductRecordOrLog<TBoilerSap10>(c.table, c.line), nullptr) << c.line;
    // CreateProductRecordOrLog lets no exception out: the caller sees a null pointer, and the
    // reason goes to the log as a warning.
    const TLogEvent &last = (*FLogging)->dmQelLogging()->LastLogEvent();
    EXPECT_EQ(last.Title(), "Error Parsing Data File, entry ignored") << c.line;
    EXPECT_EQ(last.QEL_EventLogType(), eltWarning);
  }
  EXPECT_EQ(CreateProductRecordOrLog<THeatingControlSAP10>(u"$371,473"_qs,
                                                           u"1,2,3,u,m,b,mo,q,f,l,,zz"_qs),
            nullptr);
  auto good = CreateProductRecordOrLog<TBoilerSap10>(u"$105,211"_qs, Line("$105,211"));
  ASSERT_NE(good, nullptr);
  // Rebuilt from the two texts it keeps, the record reads the same.
  const TBoilerSap10 copy(good->TableStr, good->OriginalStr);
  EXPECT_EQ(copy.Index, good->Index);
  EXPECT_DOUBLE_EQ(copy.SAPWinterSeasonalEfficiency, good->SAPWinterSeasonalEfficiency);
}

// ---- Counts read from a line ----------------------------------------------------------------

TEST(ProductLineCounts, TheLastGroupMustBeginWithinTheLine) {
  // A count is refused when first + (count - 1) * groupSize reaches fieldCount. Two groups of 4
  // from field 17 put the last one at 21, which needs at least 22 fields. Zero and negative counts
  // pass, as there is no group to place. The last row would not fit in 64 bits once multiplied by
  // 9 and must be refused all the same.
  const struct {
    std::int64_t count, groupSize, first, fieldCount;
    bool refused;
  } cases[] = {
      {0, 7, 24, 24, false}, {-1, 7, 24, 24, false},
      {1, 7, 24, 25, false}, {1, 7, 24, 24, true},
      {2, 4, 17, 21, true},  {2, 4, 17, 22, false},
      {7, 4, 0, 27, false}, // the real heat-pump lines: the last group one field short
      {8, 4, 0, 27, true},   {std::int64_t(1) << 62, 9, 59, 68, true}, // a product of two counts
  };
  for (const auto &c : cases) {
    if (c.refused)
      EXPECT_THROW(CheckGroupCount("Count", c.count, c.groupSize, c.first, c.fieldCount),
                   EProductCountError)
          << c.count << " of " << c.groupSize << " from " << c.first;
    else
      EXPECT_NO_THROW(CheckGroupCount("Count", c.count, c.groupSize, c.first, c.fieldCount))
          << c.count << " of " << c.groupSize << " from " << c.first;
  }
  try {
    // The message names the count, its value and the number of fields, so a log entry is enough to
    // find the bad line.
    CheckGroupCount("Number of equations", 10000000, 7, 0, 14);
    FAIL() << "no error";
  } catch (const EProductCountError &e) {
    EXPECT_STREQ(e.what(), "Number of equations 10000000 is more than the line holds (14 fields)");
  }
}

namespace {

// Gives n fields, numbered 0 to n - 1, so whatever is joined on next becomes field n.
QString Ones(int n) {
  return QStringList(n, u"1"_qs).join(u',');
}

// A group that ends in a comma ends with an empty field, which the joining comma preserves:
// "1,House,0.24," is four fields, and twice that is eight.
QString Times(int k, const QString &group) {
  return QStringList(k, group).join(u',');
}

} // namespace

// Every reader checks its count before it allocates or loops: each line below holds two
// groups, so a count of 2 reads, 3 is refused, and ten million is refused at once.
TEST(ProductLineCounts, EveryReaderRefusesACountItsLineCannotHold) {
  // Each row builds a line around a given count and hands it to one reader. The built record is
  // thrown away, since only the presence or absence of an error matters.
  const struct {
    const char *reader;
    std::function<QString(const QString &n)> line;
    std::function<void(const QString &line)> build;
  } cases[] = {
      {"TFGHR equations",
       [](const QString &n) {
         // The count is field 23 and the two groups fill fields 24 to 37. A third would begin at
         // 38, just past the end.
         return Ones(23) + u',' + n + u',' + Times(2, u"1000,1,2,3,4,5,6"_qs);
       },
       [](const QString &l) { TFGHR(u"$313,414"_qs, l); }},
      {"TFGHR equations, older table",
       [](const QString &n) {
         // The older layout has no status field, so the count comes one field earlier.
         return Ones(22) + u',' + n + u',' + Times(2, u"1000,1,2,3,4,5,6"_qs);
       },
       [](const QString &l) { TFGHR(u"$312,412"_qs, l); }},
      {"TComHeatingNetwork_DB_SAP10 sub-networks",
       [](const QString &n) { return Ones(11) + u',' + n + u',' + Times(2, u"Net,1.5,,,,,"_qs); },
       [](const QString &l) { TComHeatingNetwork_DB_SAP10(u"$501,602"_qs, l); }},
      {"TCentralMEV_MVHR_SAP10 configurations",
       [](const QString &n) { return Ones(16) + u',' + n + u',' + Times(2, u"1,21,0.6,90"_qs); },
       [](const QString &l) { TCentralMEV_MVHR_SAP10(u"$323,431"_qs, l); }},
      {"TCentralMEV_MVHR_2009 configurations",
       [](const QString &n) {
         // Here one more field stands between the count and the first group, so the groups start
         // at field 17, not 16.
         return Ones(15) + u',' + n + u",basis,"_qs + Times(2, u"1,21,House,21,0.24,"_qs);
       },
       [](const QString &l) { TCentralMEV_MVHR_2009(u"$323,426"_qs, l); }},
      {"TCentralMEV_MVHR configurations",
       [](const QString &n) { return Ones(10) + u',' + n + u',' + Times(2, u"1,House,0.24,"_qs); },
       [](const QString &l) { TCentralMEV_MVHR(u"$321,421"_qs, l); }},
      {"THeatPumpSAP10 plant sizes",
       [](const QString &n) {
         QStringList f(59, QString());
         f[0] = f[1] = u"1"_qs;
         f[54] = u"1"_qs;
         // With one air-flow rate the number of groups equals this count, and the two groups of
         // nine fill fields 59 to 76.
         f[58] = n;
         return f.join(u',') + u',' + Times(2, u"0.2,,300,,0.3,,,310,"_qs);
       },
       [](const QString &l) { THeatPumpSAP10(u"$362,465"_qs, l); }},
      {"THeatPumpSAP10 air-flow rates",
       [](const QString &n) {
         QStringList f(59, QString());
         f[0] = f[1] = u"1"_qs;
         // The roles are swapped: one plant size for each of n air-flow rates. The number of
         // groups is the product of both counts, so this one has to be checked too.
         f[54] = n;
         f[58] = u"1"_qs;
         return f.join(u',') + u',' + Times(2, u"0.2,,300,,0.3,,,310,"_qs);
       },
       [](const QString &l) { THeatPumpSAP10(u"$362,465"_qs, l); }},
      {"THeatPump2009 plant sizes",
       [](const QString &n) {
         // The count is field 38, after the 34 ones, another 1 and three empty fields.
         return Ones(34) + u",1,,,,"_qs + n + u',' + Times(2, u"0.2,443,0,1500"_qs);
       },
       [](const QString &l) { THeatPump2009(u"$362,464"_qs, l); }},
      {"TBoilerSap10 plant sizes",
       [](const QString &n) { return Ones(26) + u',' + n + u',' + Times(2, u"0.5,80,-0.1"_qs); },
       [](const QString &l) { TBoilerSap10(u"$143,244"_qs, l); }},
      {"TBoiler2009 plant sizes",
       [](const QString &n) { return Ones(25) + u',' + n + u',' + Times(2, u"0.5,80,-0.1"_qs); },
       [](const QString &l) { TBoiler2009(u"$143,243"_qs, l); }},
  };
  for (const auto &c : cases) {
    EXPECT_NO_THROW(c.build(c.line(u"2"_qs))) << c.reader;
    // The type of the error matters: a reader that runs off the line and fails on a field instead
    // would not satisfy this.
    EXPECT_THROW(c.build(c.line(u"3"_qs)), EProductCountError) << c.reader;
    EXPECT_THROW(c.build(c.line(u"10000000"_qs)), EProductCountError) << c.reader;
  }
}

TEST(ProductLineCounts, ReadersKeepWhatTheCountedGroupsHold) {
  const TFGHR f(u"$313,414"_qs, Ones(23) + u",2,"_qs + Times(2, u"1000,1,2,3,4,5,6"_qs));
  ASSERT_EQ(f.Coefficients.size(), 15u);
  // Element 0 is unused and the first equation takes 1 to 7, so the second begins at 8 and ends at
  // 14.
  EXPECT_DOUBLE_EQ(f.Coefficients[8], 1000);
  EXPECT_DOUBLE_EQ(f.Coefficients[14], 6);
  // A last group one field short reads its missing field as -1.
  const TFGHR shortLast(u"$313,414"_qs,
                        Ones(23) + u",2,"_qs + u"1000,1,2,3,4,5,6,3000,1,2,3,4,5"_qs);
  ASSERT_EQ(shortLast.Coefficients.size(), 15u);
  EXPECT_DOUBLE_EQ(shortLast.Coefficients[14], -1);

  const TComHeatingNetwork_DB_SAP10 n(u"$501,602"_qs,
                                      Ones(11) + u",2,"_qs + Times(2, u"Net,1.5,,,,,"_qs));
  EXPECT_EQ(n.SubHeatNetworkList().size(), 2u);
  const TCentralMEV_MVHR_SAP10 m(u"$323,431"_qs,
                                 Ones(16) + u",2,"_qs + Times(2, u"1,21,0.6,90"_qs));
  EXPECT_EQ(m.ExhaustConfigsTestedList().size(), 2u);
}

// ---- Reading the fields of a line -----------------------------------------------------------

namespace {

// What a conversion gives: the value (a real bit for bit) or the text of its error.
template <class F> QString Outcome(F read) {
  try {
    const auto v = read();
    if constexpr (std::is_floating_point_v<decltype(v)>)
      return QString::number(std::bit_cast<std::uint64_t>(v), 16);
    else
      return QString::number(v);
  } catch (const std::exception &e) {
    return QString::fromUtf8(e.what());
  }
}

} // namespace

// The plain forms of numbers are read without the general converters: nothing may tell.
TEST(ProductLineFields, ConversionsGiveWhatTheGeneralConvertersGive) {
  // The texts lie around the limits of a short cut for plain numbers: signs, leading zeros, the
  // ends of the 32-bit range, 15 and 16 digits, exponents, hexadecimal forms, blanks and malformed
  // numbers.
  const char *texts[] = {
      "",
      " ",
      "0",
      "-0",
      "7",
      "-7",
      "007",
      "123456789",
      "-123456789",
      "1234567890",
      "2147483647",
      "2147483648",
      "-2147483648",
      "99999999999",
      "12345678901234567890123",
      " 5",
      "5 ",
      "\t3",
      "+5",
      "--5",
      "-",
      "1.5",
      "-1.5",
      "1.",
      ".5",
      "0.1",
      "0.30",
      "-0.0",
      "1e3",
      "1E-2",
      "0x1F",
      "$1F",
      "123456789012345",
      "1234567890123456",
      "12345678.9012345",
      "1234567890.123456",
      "0.000000000000001",
      "9.999999999999999",
      "x",
      "V",
      ">70kW",
      " >70kW ",
      "\xB3",
      "12.5.6",
      "1-2",
      "-.5",
      "5.-",
      "88.9",
      "-2.125",
      "1234567",
      "12345678",
      "1234.567",
      "0.0000001",
  };
  // Each text alone on its line, and as the first field of a longer line (ended by a comma).
  for (const char *t : texts)
    for (const QString &line :
         {QString::fromLatin1(t), QString::fromLatin1(t) + u",1234567.9"_qs}) {
      const QString s = QString::fromLatin1(t);
      // Every conversion gets a new cursor at field 0, so none depends on what another one
      // consumed.
      const auto cursor = [&] { return TFieldCursor(line, TFieldCursor::RaisePastEnd); };
      // Int, Real and RealOr0 fall back to a default on a malformed text, while the others pass on
      // the converter's error. The forms ending in OrMinus1 use -1 for a blank field only. Int
      // looks at no more than the first 20 characters.
      const struct {
        const char *kind;
        QString read, general;
      } kinds[] = {
          {"Int", Outcome([&] { return cursor().Int(); }),
           Outcome([&] { return ValInt(s.left(20), true); })},
          {"Real", Outcome([&] { return cursor().Real(); }), Outcome([&] {
             double v;
             return TryStrToFloat(s, v) ? v : -1;
           })},
          {"RealOr0", Outcome([&] { return cursor().RealOr0(); }), Outcome([&] {
             double v;
             return TryStrToFloat(s, v) ? v : 0;
           })},
          {"Whole", Outcome([&] { return cursor().Whole(); }),
           Outcome([&] { return StrToInt(s); })},
          {"IntOrMinus1", Outcome([&] { return cursor().IntOrMinus1(); }),
           Outcome([&] { return s.trimmed().isEmpty() ? -1 : StrToInt(s); })},
          {"RealOrMinus1", Outcome([&] { return cursor().RealOrMinus1(); }),
           Outcome([&] { return s.trimmed().isEmpty() ? -1.0 : StrToFloat(s); })},
          {"OutputOrMinus1", Outcome([&] { return cursor().OutputOrMinus1(); }), Outcome([&] {
             // An open-ended output such as ">70kW" counts as 99, with or without surrounding
             // blanks.
             return s.trimmed() == u">70kW"_qs ? 99.0
                    : s.trimmed().isEmpty()    ? -1.0
                                               : StrToFloat(s);
           })},
          {"Text", Outcome([&] { return cursor().Text().size(); }), QString::number(s.size())},
      };
      for (const auto &k : kinds)
        EXPECT_EQ(k.read, k.general)
            << k.kind << " of \"" << t << "\" in \"" << qPrintable(line) << '"';
    }
}

TEST(ProductLineFields, PastTheEndOfTheLine) {
  // The older records read a field past the end as empty.
  const QString line = u"a,,c"_qs;
  TFieldCursor older(line);
  EXPECT_EQ(older.Text(), "a");
  EXPECT_EQ(older.Int(), -1);
  // Left counts the characters still unread and Rest shows them; neither moves the cursor.
  EXPECT_EQ(older.Left(), 1);
  EXPECT_EQ(older.Rest(), "c");
  EXPECT_EQ(older.Text(), "c");
  EXPECT_EQ(older.Left(), 0);
  EXPECT_DOUBLE_EQ(older.Real(), -1);
  EXPECT_DOUBLE_EQ(older.RealOr0(), 0);
  EXPECT_EQ(older.Text(), "");

  // The SAP 10 records refuse one, once the padding is used up; passing over never raises,
  // the field read after it names its own number.
  TFieldCursor padded(line, TFieldCursor::RaisePastEnd, 2);
  EXPECT_EQ(padded.Count(), 5);
  padded.Skip(3);
  EXPECT_EQ(padded.IntOrMinus1(), -1);
  EXPECT_EQ(padded.Text(), "");
  try {
    padded.Text();
    FAIL() << "no error";
  } catch (const EProductRecordError &e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (5)");
  }
  TFieldCursor skipping(line, TFieldCursor::RaisePastEnd);
  // Moving seven fields past the end is accepted, and the error comes only with the read. It names
  // field 10, where the cursor stands, not the end of the line.
  skipping.SkipTo(10);
  EXPECT_EQ(skipping.Index(), 10);
  try {
    skipping.Whole();
    FAIL() << "no error";
  } catch (const EProductRecordError &e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (10)");
  }

  // A trailing comma ends the line with an empty field; an empty line is one empty field.
  const QString trailing = u"1,2,"_qs;
  TFieldCursor t(trailing, TFieldCursor::RaisePastEnd);
  EXPECT_EQ(t.Count(), 3);
  t.Skip(2);
  // No characters are left, yet the empty field 2 has still to be read, so Left being 0 does not
  // mean that the fields are used up.
  EXPECT_EQ(t.Left(), 0);
  EXPECT_EQ(t.IntOrMinus1(), -1);
  EXPECT_THROW(t.Text(), EProductRecordError);
  const QString empty;
  TFieldCursor e(empty, TFieldCursor::RaisePastEnd);
  EXPECT_EQ(e.Count(), 1);
  EXPECT_EQ(e.Text(), "");
  EXPECT_THROW(e.Text(), EProductRecordError);

  // Back gives the last field again: in the line, at its end and in the padding.
  const QString two = u"x,59"_qs;
  TFieldCursor back(two, TFieldCursor::RaisePastEnd, 1);
  EXPECT_EQ(back.Text(), "x");
  back.Back();
  EXPECT_EQ(back.Text(), "x");
  EXPECT_EQ(back.Text(), "59");
  // A field first taken as text can be read again with another conversion.
  back.Back();
  EXPECT_DOUBLE_EQ(back.RealOrMinus1(), 59);
  EXPECT_EQ(back.Text(), "");
  back.Back();
  EXPECT_EQ(back.Text(), "") << "the padding field again";
  EXPECT_THROW(back.Text(), EProductRecordError);
}

// The text of the line before is taken only where it is the whole field, and the field after
// it reads as it stands.
TEST(ProductLineFields, ARepeatedTextIsTheWholeFieldOrNotTheSame) {
  // The cases with a common beginning matter most: after "Baxi", the field "Baxi Heating" must not
  // be cut to the earlier text, nor "Bax" be extended to it. The next value shows that the cursor
  // stopped at the right comma; where the line has ended it is -1.
  const struct {
    const char *before, *line, *text;
    bool shared;
    int next;
  } cases[] = {
      {"Baxi,1", "Baxi,2", "Baxi", true, 2},
      {"Baxi,1", "Baxi Heating,2", "Baxi Heating", false, 2},
      {"Baxi Heating,1", "Baxi,2", "Baxi", false, 2},
      {"Baxi,1", "Baxi", "Baxi", true, -1},
      {"Baxi,1", "Bax", "Bax", false, -1},
      {"Baxi,1", "baxi,2", "baxi", false, 2},
      {"Baxi,1", ",2", "", false, 2},
  };
  const int key = 0;
  for (const auto &c : cases) {
    // A new pool for each case keeps texts of earlier cases out. The scope is declared after the
    // pool, so it ends before the pool is destroyed.
    TProductTextPool pool;
    TProductTextPool::TScope scope(pool);
    const QString before = QString::fromLatin1(c.before), line = QString::fromLatin1(c.line);
    TFieldCursor f(before), g(line);
    // The line before is read first, which leaves its text in the pool for this key.
    const QString first = f.Text(&key), text = g.Text(&key);
    EXPECT_EQ(text, c.text) << c.line;
    // Equal data pointers mean that both strings share one buffer, where equal contents alone
    // would not show it.
    EXPECT_EQ(text.constData() == first.constData(), c.shared) << c.line;
    EXPECT_EQ(g.Index(), 1) << c.line;
    EXPECT_EQ(g.Int(), c.next) << c.line;
  }
}

// An empty field is an empty text on the line and a null one past its end, in a load as
// outside one (the pool keeps no empty texts).
TEST(ProductLineFields, AnEmptyTextIsTheSameInALoad) {
  // Only the row "1,Baxi" then "1" reads past the end and expects null. "1," still has an empty
  // field 1.
  const struct {
    const char *before, *line;
    int field;
    bool null;
  } cases[] = {
      {"Baxi,1", ",2", 0, false}, {"1,Baxi", "1,", 1, false}, {"1,Baxi", "1", 1, true},
      {",1", ",2", 0, false},     {"1,,", "1,,", 2, false},
  };
  const int key = 0;
  for (const auto &c : cases) {
    const QString before = QString::fromLatin1(c.before), line = QString::fromLatin1(c.line);
    // This reading is made before a pool is current and serves as the reference for the pooled
    // one.
    TFieldCursor alone(line);
    alone.SkipTo(c.field);
    const QString plain = alone.Text(&key);
    TProductTextPool pool;
    TProductTextPool::TScope scope(pool);
    TFieldCursor f(before), g(line);
    f.SkipTo(c.field);
    f.Text(&key);
    g.SkipTo(c.field);
    const QString pooled = g.Text(&key);
    EXPECT_TRUE(plain.isEmpty() && pooled.isEmpty()) << c.line;
    // An empty and a null QString compare as equal, so nullness needs a check of its own.
    EXPECT_EQ(plain.isNull(), c.null) << c.line;
    EXPECT_EQ(pooled.isNull(), c.null) << c.line;
    EXPECT_EQ(g.Index(), c.field + 1) << c.line;
  }
}

// Every row keeps its own last text, however the rows lie in memory: here four hundred keys
// four bytes apart, as many as the text rows of a data file's layouts and more.
TEST(ProductLineFields, EachKeyKeepsItsOwnTextWhereverItLies) {
  const QString line = u"Baxi"_qs;
  int keys[400] = {};
  TProductTextPool pool;
  TProductTextPool::TScope scope(pool);
  // Holding the texts keeps their buffers alive, so a matching address later cannot be a reused
  // one.
  std::vector<QString> first;
  for (const int &key : keys)
    first.push_back(TFieldCursor(line).Text(&key));
  int shared = 0;
  // This pass starts only after all keys have stored their text. If two keys shared a place, the
  // later one would have replaced the earlier, and its address would no longer match.
  for (std::size_t k = 0; k < std::size(keys); ++k)
    shared += TFieldCursor(line).Text(&keys[k]).constData() == first[k].constData();
  EXPECT_EQ(shared, int(std::size(keys)));
}

TEST(ProductLineFields, ARepeatedTextIsSharedWhileALoadLasts) {
  const QString first = u"Baxi,current,Baxi"_qs, second = u"Baxi,2010,Baxi"_qs;
  // The address is the key, not the value: both are 0 and yet keep separate texts.
  const int maker = 0, years = 0; // two keys, as two rows of a layout
  {
    TProductTextPool pool;
    TProductTextPool::TScope scope(pool);
    TFieldCursor f(first), g(second);
    // Reading under the other key in between does not disturb the maker's text, so the third field
    // still shares the buffer of the first.
    const QString a = f.Text(&maker), current = f.Text(&years), b = f.Text(&maker);
    const QString c = g.Text(&maker), y = g.Text(&years), d = g.Text();
    EXPECT_EQ(a, "Baxi");
    EXPECT_EQ(current, "current");
    EXPECT_EQ(y, "2010");
    EXPECT_EQ(d, "Baxi");
    EXPECT_EQ(a.constData(), b.constData()) << "the same key reads the same text";
    EXPECT_EQ(a.constData(), c.constData());
    EXPECT_NE(a.constData(), d.constData()) << "no key, no sharing";
    {
      // Scopes nest: the inner pool is current until its block ends, and then the outer one takes
      // over again.
      TProductTextPool inner;
      TProductTextPool::TScope innerScope(inner);
      EXPECT_EQ(TProductTextPool::Current(), &inner);
    }
    EXPECT_EQ(TProductTextPool::Current(), &pool) << "the outer pool again";
  }
  EXPECT_EQ(TProductTextPool::Current(), nullptr);
  TFieldCursor f(first);
  // The first text is still held here, so the second cannot get the same buffer by reuse.
  const QString a = f.Text(&maker);
  f.Skip(1);
  EXPECT_NE(a.constData(), f.Text(&maker).constData()) << "outside a load each text is a copy";

  // Records built in a load hold what they hold outside one.
  const QString line = Line("$105,211");
  // Built before the pool becomes current, this record shares nothing and is the reference for the
  // two below.
  const TBoilerSap10 alone(u"$105,211"_qs, line);
  TProductTextPool pool;
  TProductTextPool::TScope scope(pool);
  const TBoilerSap10 one(u"$105,211"_qs, line), two(u"$105,211"_qs, line);
  EXPECT_EQ(one.Manu, alone.Manu);
  EXPECT_EQ(two.ControlCapabilities, alone.ControlCapabilities);
  // Two records from the same line hold one buffer for the maker between them, which is what the
  // pool saves during a load.
  EXPECT_EQ(one.Manu.constData(), two.Manu.constData());
}
