// The installed heating-system and control tables of the older SAP engines against the
// published tables they are written from (the CSVs of the shared reference data), row by row,
// and the places within their sub-groups that the engines' rules key on.

#include "TestSupport.h"
#include "common.h"
#include "uDelphiFormat.h"
#include "uOlderHeatingTables.h"
#include "uPromptService.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>
#include <span>
#include <vector>

namespace {

using TCsvRow = QHash<QString, QString>;

// A CSV of the shared data: one header row, fields quoted with '"' where they hold commas,
// quotes or line breaks.
std::vector<TCsvRow> ReadCsv(const QString &RelPath) {
  // An unreadable file gives no rows at all, which is why the tests check the number of rows
  // before they loop: an empty table would otherwise pass without a single comparison.
  QFile f(vuvtest::SharedDir() + "/data/" + RelPath);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  const QString text = QString::fromUtf8(f.readAll());
  // Starts with one empty record so that back() is valid from the first character on.
  std::vector<QStringList> records(1);
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      // Two quotes in a row inside a quoted field stand for one quote character, and the extra
      // step skips the second. This test has to come before the one for the closing quote, or the
      // field would end too early: "a ""b""" reads as a "b".
      if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
        field += c;
        ++i;
      } else if (c == u'"') {
        quoted = false;
      } else {
        // Commas and line breaks inside quotes are ordinary text and do not end the field.
        field += c;
      }
    } else if (c == u'"') {
      quoted = true;
    } else if (c == u',') {
      records.back() << field;
      field.clear();
    } else if (c == u'\n') {
      // A line break ends the field and the record and opens the next one, so a file ending in a
      // line break leaves an empty record behind, which is dropped here or in the loop below.
      records.back() << field;
      field.clear();
      records.emplace_back();
    } else if (c != u'\r') {
      field += c;
    }
  }
  // Stores the last field of a file without a final line break. The second condition covers a last
  // line ending in a comma, whose final field is empty but still counts.
  if (!field.isEmpty() || !records.back().isEmpty())
    records.back() << field;
  std::vector<TCsvRow> out;
  const QStringList header = records.front();
  for (std::size_t r = 1; r < records.size(); ++r) {
    // A blank line arrives as a record with one empty field.
    if (records[r].isEmpty() || (records[r].size() == 1 && records[r][0].isEmpty()))
      continue;
    TCsvRow row;
    // A short record is filled up with empty texts, and fields beyond the header are ignored.
    // Looking up a column the header lacks also gives an empty text, which Number then reports.
    for (qsizetype k = 0; k < header.size(); ++k)
      row.insert(header[k], k < records[r].size() ? records[r][k].trimmed() : QString());
    out.push_back(row);
  }
  return out;
}

// The paths are matched to the struct by position alone: the two oldest tables, then both heating
// tables, then both control tables. Swapping two would load a file into the wrong table.
TOlderHeatingTableFiles InstalledFiles() {
  const QString d = vuvtest::DataDir();
  return {d + "/heating.txt",     d + "/controls.txt",     d + "/heating2005.txt",
          d + "/heating2012.txt", d + "/controls2005.txt", d + "/controls2012.txt"};
}

// The spans are views of the global tables and copy nothing, so they show whatever the tables hold
// at the time and become useless once TearDown clears them.
struct TEdition {
  const char *Name;
  std::span<const HeatingSystemRecord> Systems;
  std::span<const HeatingControlsRecord> Controls;
  // Chooses between expectations where the editions differ, such as storage heater responsiveness
  // and row counts.
  bool Is2012;
};

// All three values must match, because the same published code can occur in two sub-groups, as the
// storage heaters do. Returns the first match, or nullptr when the table lacks the row.
const HeatingSystemRecord *FindSystem(std::span<const HeatingSystemRecord> Table, int Group,
                                      int SubGroup, int Xml) {
  for (const HeatingSystemRecord &r : Table)
    if (r.GroupCode == Group && r.SubGroupCode == SubGroup && r.XMLSystemCode == Xml)
      return &r;
  return nullptr;
}

// Returns every match instead of the first, so that a caller can tell an empty place from one
// taken twice. The pointers lead into the table and hold only until it is refilled.
std::vector<const HeatingSystemRecord *> FindByKey(std::span<const HeatingSystemRecord> Table,
                                                   int Group, int SubGroup, int Place) {
  std::vector<const HeatingSystemRecord *> found;
  for (const HeatingSystemRecord &r : Table)
    if (r.GroupCode == Group && r.SubGroupCode == SubGroup && r.SystemCode == Place)
      found.push_back(&r);
  return found;
}

// A delayed-start control has the same published code as its base, so the code alone would find
// either one. Unused entries have group 0 and are passed over.
const HeatingControlsRecord *FindControls(std::span<const HeatingControlsRecord> Table, int Xml,
                                          bool DelayedStart) {
  for (const HeatingControlsRecord &r : Table)
    if (r.XMLSystemCode == Xml && r.HasDelayedStartThermostat == DelayedStart && r.GroupCode != 0)
      return &r;
  return nullptr;
}

// Empty text counts as an error too. The check uses EXPECT because a function that returns a value
// cannot use ASSERT; after a failure the value is 0 and the test runs on.
double Number(const QString &Text) {
  bool ok = false;
  const double v = Text.toDouble(&ok);
  EXPECT_TRUE(ok) << "not a number in the CSV: " << Text.toStdString();
  return v;
}

// (group, sub-group) of a published code, by the sub-group table of the lookups.
std::pair<int, int> SubGroupOf(int Code, const QString &TariffBlock) {
  // Both ends of a range are included and no two ranges overlap: 113 lies in 110 to 114 and gives
  // group 1, sub-group 2.
  struct TRange {
    int Lo, Hi, Group, SubGroup;
  } static const ranges[] = {
      {101, 109, 1, 1}, {110, 114, 1, 2},  {115, 119, 1, 3}, {120, 123, 1, 4}, {124, 132, 1, 5},
      {133, 138, 1, 9}, {139, 141, 1, 10}, {151, 161, 1, 6}, {191, 196, 1, 7}, {201, 207, 1, 8},
      {301, 305, 6, 1}, {421, 425, 7, 1},  {501, 505, 3, 1}, {506, 511, 3, 2}, {512, 514, 3, 3},
      {515, 515, 3, 4}, {521, 527, 3, 5},  {601, 613, 4, 1}, {621, 624, 4, 4}, {631, 636, 4, 2},
      {691, 693, 4, 3}, {701, 701, 5, 1}};
  // These codes are published once per tariff, so the code alone cannot settle the sub-group: 402
  // under a 24-hour heading belongs to 2|2 and otherwise to 2|1.
  if (Code >= 401 && Code <= 408)
    return {2, TariffBlock.startsWith("24-hour") ? 2 : 1};
  for (const TRange &r : ranges)
    if (Code >= r.Lo && Code <= r.Hi)
      return {r.Group, r.SubGroup};
  // A code outside the ranges gives group 0, which no row in use has, so the lookup that follows
  // finds nothing and the test fails with the code in its message.
  return {0, 0};
}

// Compares the text and not the number, so "0.10" would give 0; the Table 4a test stops on that
// instead of comparing with a wrong group.
int Table11Group(const QString &Fraction) {
  return Fraction == "0.1" ? 1 : Fraction == "0.15" ? 2 : Fraction == "0.2" ? 3 : 0;
}

} // namespace

// Loads the installed files into the global tables before each test and empties them afterwards,
// so no test depends on what another one loaded.
class OlderHeatingTablesSourcesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Has to be in place before the read, since the reader reports problems through the prompt
    // service and the check below relies on seeing them.
    SetPromptService(&FPrompts);
    ReadOlderHeatingTables(InstalledFiles());
    ASSERT_TRUE(FPrompts.Texts().isEmpty()) << FPrompts.Texts().join("\n").toStdString();
  }
  void TearDown() override {
    // The service pointer is withdrawn while FPrompts still exists; left in place it would point
    // at a destroyed member.
    SetPromptService(nullptr);
    HeatingSystemsTable.fill({});
    HeatingSystems2005Table.fill({});
    HeatingSystems2012Table.fill({});
    HeatingControlsTable.fill({});
    HeatingControls2005Table.fill({});
    HeatingControls2012Table.fill({});
  }

  // Lets each test run the same checks over both newer editions. The oldest pair of tables is
  // loaded by SetUp but not compared here.
  static std::vector<TEdition> Editions() {
    return {{"heating2005/controls2005", HeatingSystems2005Table, HeatingControls2005Table, false},
            {"heating2012/controls2012", HeatingSystems2012Table, HeatingControls2012Table, true}};
  }

  // The responsiveness of radiators in Table 4d.
  static double RadiatorResponsiveness() {
    for (const TCsvRow &r : ReadCsv("sap2009/table_4d_emitter_responsiveness.csv"))
      if (r["heat_emitter"] == "radiators")
        return Number(r["responsiveness"]);
    // The function returns a number, so it cannot stop the test itself; -1 makes the callers'
    // comparisons fail as well.
    ADD_FAILURE() << "no radiators row in table_4d_emitter_responsiveness.csv";
    return -1;
  }

  // Holds what the reader reported, so that SetUp can print the messages when a file does not load
  // cleanly.
  TRecordingPromptService FPrompts;
};

TEST_F(OlderHeatingTablesSourcesTest, BoilersCarryTable4bAndTheRadiatorCase) {
  VUV_REQUIRE_SHARED("data/sap2009/table_4b_boiler_seasonal_efficiency.csv");
  VUV_REQUIRE_SHARED("data/sap2009/table_4d_emitter_responsiveness.csv");
  const std::vector<TCsvRow> boilers = ReadCsv("sap2009/table_4b_boiler_seasonal_efficiency.csv");
  // The exact count guards the loop below against a shortened file.
  ASSERT_EQ(boilers.size(), 41u);
  const double radiators = RadiatorResponsiveness();
  // Table 4b gives no responsiveness, so the boiler rows are expected to carry the value for
  // radiators.
  ASSERT_DOUBLE_EQ(radiators, 1.0);
  for (const TEdition &e : Editions()) {
    for (const TCsvRow &b : boilers) {
      const int code = b["code"].toInt();
      // The tariff matters only for codes 401 to 408, so an empty text will do for boilers.
      const auto [g, s] = SubGroupOf(code, QString());
      const HeatingSystemRecord *r = FindSystem(e.Systems, g, s, code);
      ASSERT_NE(r, nullptr) << e.Name << " lacks boiler " << code;
      SCOPED_TRACE(testing::Message() << e.Name << " boiler " << code);
      // One published winter figure fills two fields, the general space efficiency and the winter
      // value.
      const double winter = Number(b["winter_seasonal_efficiency_pct"]);
      EXPECT_DOUBLE_EQ(r->SpaceEfficiency, winter);
      EXPECT_DOUBLE_EQ(r->Efficiency2009Winter, winter);
      EXPECT_DOUBLE_EQ(r->Efficiency2009Summer, Number(b["summer_seasonal_efficiency_pct"]));
      // Upper-casing accepts any spelling of true; every other text, an empty one included, counts
      // as false.
      EXPECT_EQ(r->FanAssisted, b["fan_assisted_flue"].toUpper() == "TRUE");
      EXPECT_DOUBLE_EQ(r->Responsiveness, radiators);
      EXPECT_EQ(r->Table4HeatingType, 1);
      // The fraction 0.1 is group 1, and both Table 11 fields must agree on it.
      EXPECT_EQ(r->Table11Column1Group, Table11Group("0.1"));
      EXPECT_EQ(r->V98Table11MainHeatingGroup, Table11Group("0.1"));
      EXPECT_EQ(r->NumberOfBoilers, 1);
      EXPECT_EQ(r->NumberOfPumps, 1);
      // A missing field is not the same as one holding 0 or false. The comparisons above could
      // pass on a default value, so the presence of each field is checked separately.
      for (const THeatingSystemField f :
           {hsfSpaceEfficiency, hsfTable4HeatingType, hsfResponsiveness, hsfFanAssisted,
            hsfTable11Column1Group, hsfNumberOfPumps, hsfNumberOfBoilers, hsfSuppliesHotWater,
            hsfV98Table11MainHeatingGroup, hsfXMLSystemCode, hsfEfficiency2009Winter,
            hsfEfficiency2009Summer})
        EXPECT_FALSE(r->isMissing(f)) << "field bit " << f;
      // Table 4b gives no water efficiency, Table 11 column 2 or NHER code.
      EXPECT_TRUE(r->isMissing(hsfHeatPumpWaterHeatingEff));
      EXPECT_TRUE(r->isMissing(hsfTable11Column2Group));
      EXPECT_TRUE(r->isMissing(hsfNHERsystem));
    }
  }
}

TEST_F(OlderHeatingTablesSourcesTest, Table4aRowsCarryEveryValueTheirSourceGives) {
  VUV_REQUIRE_SHARED("data/sap2009/table_4a_heating_systems.csv");
  VUV_REQUIRE_SHARED("data/sap2012/table_4a_storage_heaters_responsiveness.csv");
  const std::vector<TCsvRow> systems = ReadCsv("sap2009/table_4a_heating_systems.csv");
  ASSERT_GT(systems.size(), 100u);
  // The SAP 2012 figures differ by tariff as well as by code, so both go into the key, for example
  // "402|24".
  QHash<QString, double> storage2012; // "code|off-peak" or "code|24-hour"
  for (const TCsvRow &r : ReadCsv("sap2012/table_4a_storage_heaters_responsiveness.csv"))
    storage2012.insert(r["code"] + (r["tariff_block"].startsWith("24-hour") ? "|24" : "|off"),
                       Number(r["responsiveness_sap2012_NHM"]));
  // Two rows with the same key would overwrite each other, so the size also shows that no pair of
  // code and tariff came twice.
  ASSERT_EQ(storage2012.size(), 14);
  const double radiators = RadiatorResponsiveness();
  for (const TEdition &e : Editions()) {
    int checked = 0;
    for (const TCsvRow &c : systems) {
      int code = c["code"].toInt();
      // Not in Table 4a (625), no EPC code (694), water heaters only (900s); 527 has no place in
      // the 135 entries of the SAP 2005/2009 table.
      if (code == 625 || code == 694 || code >= 900 || (!e.Is2012 && code == 527))
        continue;
      // Moves 306 to 310 onto 301 to 305, the codes the installed tables use. It has to happen
      // before the sub-group is looked up, because 306 to 310 lie in none of its ranges.
      if (code >= 306 && code <= 310)
        code -= 5; // the community scheme codes of the EPC schema
      const QString block = c["storage_heater_tariff_block"];
      const auto [g, s] = SubGroupOf(code, block);
      const HeatingSystemRecord *r = FindSystem(e.Systems, g, s, code);
      ASSERT_NE(r, nullptr) << e.Name << " lacks " << g << "|" << s << " system " << code;
      SCOPED_TRACE(testing::Message()
                   << e.Name << " system " << code << " " << block.toStdString());
      // Counts the rows really compared, for the total at the end of the loop.
      ++checked;

      // Gas room heaters have separate columns for gas and LPG instead of the one general column,
      // so the gas figure stands in as their space efficiency.
      const bool gasRoomHeater = g == 4 && s == 1;
      const QString space =
          gasRoomHeater ? c["space_efficiency_gas_pct"] : c["space_efficiency_pct"];
      EXPECT_DOUBLE_EQ(r->SpaceEfficiency, Number(space));
      EXPECT_FALSE(r->isMissing(hsfSpaceEfficiency));
      if (gasRoomHeater) {
        EXPECT_DOUBLE_EQ(r->LPGSpaceEfficiency, Number(c["space_efficiency_lpg_pct"]));
        EXPECT_FALSE(r->isMissing(hsfLPGSpaceEfficiency));
      }
      // Only some rows have a HETAS figure. Where it is absent the table must mark the field as
      // missing and not hold a 0.
      const QString hetas = c["space_efficiency_hetas_pct"];
      if (!hetas.isEmpty()) {
        EXPECT_DOUBLE_EQ(r->HETASSpaceEfficiency, Number(hetas));
        EXPECT_FALSE(r->isMissing(hsfHETASSpaceEfficiency));
      } else {
        EXPECT_TRUE(r->isMissing(hsfHETASSpaceEfficiency));
      }

      // Responsiveness: the published figure, Table 4d radiators for "emitter", and the SAP 2012
      // figure of the storage heaters.
      const bool byEmitter = c["responsiveness"] == "emitter";
      // The word "emitter" must not reach Number, which would report it as a bad figure.
      double responsiveness = byEmitter ? radiators : Number(c["responsiveness"]);
      const bool storage = code >= 401 && code <= 408;
      // Replaces the SAP 2009 figure chosen above. The fallback of -1 makes a row absent from the
      // 2012 source fail instead of passing unnoticed.
      if (e.Is2012 && storage)
        responsiveness = storage2012.value(
            QString::number(code) + (block.startsWith("24-hour") ? "|24" : "|off"), -1);
      EXPECT_DOUBLE_EQ(r->Responsiveness, responsiveness);
      EXPECT_FALSE(r->isMissing(hsfResponsiveness));

      // Table 4d heating type: the NHMSC column (off-peak / 24-hour for storage rows), the
      // radiator case for "emitter" rows; none published for the SAP 2012 storage heaters.
      QString type = c["xcheck_nhm_heating_type_table_4d"];
      // A cell of the form "a/b" holds the off-peak type first and the 24-hour type second, so a
      // 24-hour row takes part 1, counted from 0.
      if (type.contains('/')) {
        const int part = block.startsWith("24-hour") ? 1 : 0;
        type = type.section('/', part, part);
      }
      // Used only when the column is empty, so a published type takes precedence over the radiator
      // case.
      if (type.isEmpty() && byEmitter)
        type = "1";
      // Comes last so that it drops whatever the steps above chose; an empty type then means that
      // the field must be missing.
      if (e.Is2012 && storage)
        type.clear();
      if (!type.isEmpty()) {
        EXPECT_EQ(r->Table4HeatingType, type.toInt());
        EXPECT_FALSE(r->isMissing(hsfTable4HeatingType));
      } else {
        EXPECT_TRUE(r->isMissing(hsfTable4HeatingType));
      }

      // Group 0 means the fraction was not recognised, and the test stops before comparing with
      // it.
      const int t11 = Table11Group(c["secondary_fraction_table_11"]);
      ASSERT_GT(t11, 0) << c["secondary_fraction_table_11"].toStdString();
      EXPECT_EQ(r->Table11Column1Group, t11);
      EXPECT_EQ(r->V98Table11MainHeatingGroup, t11);
      EXPECT_FALSE(r->isMissing(hsfTable11Column1Group));
      EXPECT_FALSE(r->isMissing(hsfV98Table11MainHeatingGroup));

      EXPECT_EQ(r->FanAssisted, c["fan_assisted_flue"].toUpper() == "TRUE");

      // Water efficiency: the published number, or "same" as the space efficiency.
      const QString water = c["water_efficiency_pct_or_same"];
      // For a gas room heater "same" refers to the gas figure, because space was taken from the
      // gas column above.
      EXPECT_DOUBLE_EQ(r->HeatPumpWaterHeatingEff_WasCost,
                       water == "same" ? Number(space) : Number(water));
      EXPECT_FALSE(r->isMissing(hsfHeatPumpWaterHeatingEff));
      EXPECT_FALSE(r->isMissing(hsfXMLSystemCode));
    }
    // The totals show that no row was skipped by mistake. The older edition has one fewer because
    // 527 is left out there.
    EXPECT_EQ(checked, e.Is2012 ? 95 : 94) << e.Name;
  }
}

TEST_F(OlderHeatingTablesSourcesTest, BoilersAndPumpsFollowTheRowsOwnDescription) {
  for (const TEdition &e : Editions()) {
    int rows = 0;
    for (const HeatingSystemRecord &r : e.Systems) {
      // The tables have a fixed size, and entries with group 0 are unused.
      if (r.GroupCode == 0)
        continue;
      ++rows;
      SCOPED_TRACE(testing::Message() << e.Name << " " << r.GroupCode << "|" << r.SubGroupCode
                                      << " system " << r.XMLSystemCode);
      const bool wet = r.GroupCode == 1;
      // Heat pumps belong to the wet systems, so they have a pump, but they have no boiler.
      const bool heatPump = wet && r.SubGroupCode == 8;
      // Case is ignored so that the word counts at the start of a name as well as inside it.
      const bool namesABoiler = r.zSystemName.contains("boiler", Qt::CaseInsensitive);
      // Boiler rows of group 1 (101-196) have one boiler, whose flue fan Table 4f counts per
      // boiler; a room heater has one only when its name says so.
      const int boilers = wet && !heatPump ? 1 : r.GroupCode == 4 && namesABoiler ? 1 : 0;
      EXPECT_EQ(r.NumberOfBoilers, boilers);
      EXPECT_FALSE(r.isMissing(hsfNumberOfBoilers));
      // One circulation pump for wet systems, none without wet distribution; no source gives
      // the pumps of a community scheme.
      if (r.GroupCode == 6) {
        EXPECT_TRUE(r.isMissing(hsfNumberOfPumps));
      } else {
        EXPECT_EQ(r.NumberOfPumps, wet ? 1 : 0);
        EXPECT_FALSE(r.isMissing(hsfNumberOfPumps));
      }
    }
    // Every row in use must be counted, so a line lost while loading shows up here even though the
    // checks in the loop would all pass.
    EXPECT_EQ(rows, e.Is2012 ? 137 : 135) << e.Name;
  }
  // Spot checks against the rows' own words.
  struct TCase {
    // The expected counts are written out by hand, independently of the rule in the loop. Room
    // heater 602 has a boiler but no pump, 601 has neither, and heat pump 201 has a pump but no
    // boiler.
    int Group, SubGroup, Xml, Boilers, Pumps;
  } cases[] = {{1, 4, 121, 1, 1}, {1, 7, 192, 1, 1}, {1, 8, 201, 0, 1}, {4, 1, 602, 1, 0},
               {4, 1, 601, 0, 0}, {4, 2, 634, 1, 0}, {2, 2, 402, 0, 0}, {3, 5, 521, 0, 0},
               {7, 1, 421, 0, 0}, {5, 1, 701, 0, 0}, {6, 1, 301, 0, 0}};
  for (const TCase &c : cases) {
    // Only the SAP 2005 table is used, so each case must be a system which that edition holds.
    const HeatingSystemRecord *r = FindSystem(HeatingSystems2005Table, c.Group, c.SubGroup, c.Xml);
    ASSERT_NE(r, nullptr) << c.Xml;
    EXPECT_EQ(r->NumberOfBoilers, c.Boilers) << c.Xml;
    EXPECT_EQ(r->NumberOfPumps, c.Pumps) << c.Xml;
  }
}

TEST_F(OlderHeatingTablesSourcesTest, ControlsCarryTable4eAndLeaveTheUnpublishedFieldsMissing) {
  VUV_REQUIRE_SHARED("data/sap2009/table_4e_heating_controls.csv");
  VUV_REQUIRE_SHARED("data/sap2012/table_4e_control_type_and_temperature_adjustment.csv");
  VUV_REQUIRE_SHARED("data/sap2012/table_4e_heating_control_codes.csv");
  const std::vector<TCsvRow> table4e = ReadCsv("sap2009/table_4e_heating_controls.csv");
  ASSERT_EQ(table4e.size(), 48u);
  // Collects only the controls whose adjustment changed between the editions; the others are
  // expected to keep the SAP 2009 figure.
  QMap<int, double> changed2012;
  for (const TCsvRow &r : ReadCsv("sap2012/table_4e_control_type_and_temperature_adjustment.csv"))
    if (r["changed_2009_to_2012_per_NHM"] == "yes")
      changed2012.insert(r["code"].toInt(), Number(r["temperature_adjustment_K_sap2012_NHM"]));
  // A QMap returns its keys in ascending order, so the comparison does not depend on the order of
  // rows in the CSV.
  ASSERT_EQ(changed2012.keys(), (QList<int>{2401, 2402, 2403}));
  QSet<int> listed2012;
  for (const TCsvRow &r : ReadCsv("sap2012/table_4e_heating_control_codes.csv"))
    listed2012.insert(r["code"].toInt());
  // The published group digit and the table's group number differ: digit 2 is group 8 and digit 4
  // is group 2. An unknown digit gives 0, which no row found by FindControls can have.
  const QHash<int, int> groupOfDigit{{1, 1}, {2, 8}, {3, 6}, {4, 2}, {5, 3}, {6, 4}, {7, 5}};
  for (const TEdition &e : Editions()) {
    for (const TCsvRow &c : table4e) {
      const int code = c["code"].toInt();
      // A control that SAP 2012 no longer lists is not expected in its table.
      if (e.Is2012 && !listed2012.contains(code))
        continue;
      // Asks for the row without delayed start, since 2106 and 2110 also occur with it.
      const HeatingControlsRecord *r = FindControls(e.Controls, code, false);
      ASSERT_NE(r, nullptr) << e.Name << " lacks control " << code;
      SCOPED_TRACE(testing::Message() << e.Name << " control " << code);
      EXPECT_EQ(r->GroupCode, groupOfDigit.value(c["control_group_digit"].toInt()));
      // The order is the last two digits of the code, so 2106 has order 6.
      EXPECT_EQ(r->OrderCode, code % 100);
      EXPECT_EQ(r->ControlCode, c["control_type"].toInt());
      // The SAP 2012 figure applies only to codes that changed, 2401 to 2403, and only in that
      // edition.
      const double adjustment = e.Is2012 && changed2012.contains(code)
                                    ? changed2012.value(code)
                                    : Number(c["temperature_adjustment_K"]);
      EXPECT_DOUBLE_EQ(r->TempAdj, adjustment);
      EXPECT_EQ(r->HasThermostat, c["has_room_thermostat"].toUpper() == "TRUE");
      for (const THeatingControlsField f : {hcfControlCode, hcfTempAdj, hcfHasThermostat,
                                            hcfHasDelayedStartThermostat, hcfXMLSystemCode})
        EXPECT_FALSE(r->isMissing(f)) << "field bit " << f;
      // No source gives a control's efficiency or its checklist passes.
      EXPECT_TRUE(r->isMissing(hcfEfficiency));
      EXPECT_TRUE(r->isMissing(hcfChecklistControlsSmallPass));
      EXPECT_TRUE(r->isMissing(hcfChecklistControlsMediumPass));
      EXPECT_TRUE(r->isMissing(hcfChecklistControlsLargePass));
      // The heat pump pass is checked for these three groups alone; for the others the test makes
      // no demand.
      if (r->GroupCode == 1 || r->GroupCode == 3 || r->GroupCode == 8) {
        EXPECT_TRUE(r->isMissing(hcfChecklistControlsHeatPumpPass));
      }
    }
  }
}

TEST_F(OlderHeatingTablesSourcesTest, DelayedStartControlsAddTheFootnoteToTheirBase) {
  VUV_REQUIRE_SHARED("data/sap2012/table_4e_control_type_and_temperature_adjustment.csv");
  // Both start at 0, so if the footnote row is absent from the CSV the two ASSERTs after the loop
  // stop the test.
  double footnote = 0;
  int sources = 0;
  for (const TCsvRow &r : ReadCsv("sap2012/table_4e_control_type_and_temperature_adjustment.csv"))
    if (r["code"] == "note: delayed-start thermostat") {
      footnote = Number(r["temperature_adjustment_K_sap2009_EPCTK"]);
      // Counts how many sources support the figure: two when they agree, otherwise one, which the
      // check below does not accept.
      sources = r["sap2009_sources_agree"] == "yes" ? 2 : 1;
    }
  ASSERT_DOUBLE_EQ(footnote, -0.15);
  ASSERT_EQ(sources, 2);
  struct TCase {
    // The name is compared in full, so it must match the installed table letter for letter.
    const char *Name;
    int Base;
  } cases[] = {{"Delayed start thermostat + programmer + TRVs", 2106},
               {"Delayed start time and temperature zone control", 2110}};
  for (const TEdition &e : Editions()) {
    for (const TCase &c : cases) {
      // The base and its delayed-start form share the code and differ in the flag, so the pair is
      // found with the same number.
      const HeatingControlsRecord *base = FindControls(e.Controls, c.Base, false);
      const HeatingControlsRecord *delayed = FindControls(e.Controls, c.Base, true);
      ASSERT_NE(base, nullptr) << e.Name << " " << c.Base;
      ASSERT_NE(delayed, nullptr) << e.Name << " " << c.Name;
      EXPECT_EQ(delayed->ControlsName, QString::fromUtf8(c.Name));
      EXPECT_EQ(delayed->GroupCode, base->GroupCode);
      EXPECT_EQ(delayed->ControlCode, base->ControlCode);
      EXPECT_EQ(delayed->HasThermostat, base->HasThermostat);
      // The adjustment is a sum, so a tiny rounding difference is allowed: a base of 0 would need
      // -0.15.
      EXPECT_NEAR(delayed->TempAdj, base->TempAdj + footnote, 1e-12) << e.Name << " " << c.Name;
      EXPECT_FALSE(delayed->isMissing(hcfTempAdj));
    }
  }
}

// The engines key rules on "group|sub-group|place": each key must select the row it means.
TEST_F(OlderHeatingTablesSourcesTest, ThePlacesTheEnginesKeyOnSelectTheRowsTheyMean) {
  struct TRule {
    // Place is the position the rules use and Xml the published code expected there. They need not
    // rise together: in sub-group 1|7 place 5 is 192 and place 6 is 191.
    int Group, SubGroup, Place, Xml;
    // Used only in failure messages, to say which rule would pick the wrong system.
    const char *Rule;
  } rules[] = {
      {1, 7, 5, 192, "electric CPSU"},
      {1, 7, 6, 191, "direct-acting electric boiler, two-rate price 0.9 / 0.5"},
      {1, 9, 1, 133, "single-burner range cooker"},
      {1, 9, 2, 134, "single-burner range cooker"},
      {1, 9, 3, 135, "gas range cooker"},
      {1, 9, 6, 138, "gas range cooker"},
      {1, 8, 1, 201, "ground source heat pump"},
      {1, 8, 2, 202, "ground source heat pump with auxiliary heater, 0.8 on-peak"},
      {1, 8, 3, 203, "water source heat pump"},
      {1, 8, 4, 204, "air source heat pump, 0.9 on-peak"},
      {1, 8, 5, 205, "ground source heat pump"},
      {1, 8, 6, 207, "air source heat pump"},
      {1, 8, 7, 206, "water source heat pump"},
      {3, 5, 1, 521, "ground source warm-air heat pump"},
      {3, 5, 2, 522, "ground source warm-air heat pump with auxiliary heater"},
      {3, 5, 3, 523, "water source warm-air heat pump"},
      {3, 5, 4, 524, "air source warm-air heat pump"},
      {3, 5, 5, 525, "ground source warm-air heat pump"},
      {3, 5, 7, 526, "water source warm-air heat pump"},
      {2, 1, 8, 408, "integrated storage/direct-acting heater, 0.2 on-peak"},
      {7, 1, 2, 422, "integrated under-floor heating, 0.2 on-peak"},
      {7, 1, 3, 423, "integrated under-floor heating, 0.2 on-peak"},
      {4, 3, 1, 691, "24-hour tariff check: panel, convector or radiant heaters"},
      {4, 1, 10, 612, "secondary minimum 0: decorative fuel effect fire"},
      {4, 1, 11, 613, "secondary minimum 0: flueless fire"},
      {1, 6, 1, 151, "solid fuel boiler"},
      {1, 6, 11, 161, "solid fuel boiler"},
  };
  for (const TEdition &e : Editions()) {
    for (const TRule &r : rules) {
      // The list is not const because the next step removes an entry from it.
      auto found = FindByKey(e.Systems, r.Group, r.SubGroup, r.Place);
      // The SAP 2012 air source heat pump 224 shares the air-source place with 204.
      std::erase_if(found, [](const HeatingSystemRecord *x) { return x->XMLSystemCode == 224; });
      // None found would leave the rule without a row, and two would make its choice depend on the
      // order of the table.
      ASSERT_EQ(found.size(), 1u) << e.Name << " " << r.Group << "|" << r.SubGroup << "|" << r.Place
                                  << " (" << r.Rule << ")";
      EXPECT_EQ(found[0]->XMLSystemCode, r.Xml) << e.Name << " " << r.Group << "|" << r.SubGroup
                                                << "|" << r.Place << " (" << r.Rule << ")";
    }
    // The gas-fired air source warm-air heat pump is only in the SAP 2012 table.
    const auto air = FindByKey(e.Systems, 3, 5, 6);
    // In the older edition place 6 stays empty, and 526 keeps place 7 instead of moving up, so the
    // same keys work for both editions.
    ASSERT_EQ(air.size(), e.Is2012 ? 1u : 0u) << e.Name;
    if (e.Is2012) {
      EXPECT_EQ(air[0]->XMLSystemCode, 527);
    }
    if (e.Is2012) {
      // Looked up by code, because the check above removed 224 from its results and so says
      // nothing about its place.
      const HeatingSystemRecord *hp = FindSystem(e.Systems, 1, 8, 224);
      ASSERT_NE(hp, nullptr);
      EXPECT_EQ(hp->SystemCode, 4) << "air source, as 204";
    }
    // 157 has no published figures, so its place is empty.
    EXPECT_TRUE(FindByKey(e.Systems, 1, 6, 7).empty()) << e.Name;
  }
}

// The secondary-heating minimum efficiencies of the SAP 2005 checklist, by place of a gas room
// heater, are the published gas and LPG efficiencies of the rows those places select; those of
// the SAP 2009/2012 checklist for solid-fuel room heaters are their HETAS efficiencies.
TEST_F(OlderHeatingTablesSourcesTest, RoomHeaterPlacesMatchTheMinimumEfficienciesKeyedOnThem) {
  struct TMinimum {
    int SubGroup, Place;
    // For sub-group 1 these are the gas and LPG figures, such as 63 and 64 at place 2. For
    // sub-group 2 Gas holds the HETAS figure, such as 67 at place 4, and Lpg is not read.
    double Gas, Lpg;
  } minima[] = {{1, 2, 63, 64}, {1, 4, 63, 64}, {1, 3, 58, 60}, {1, 5, 40, 41}, {1, 8, 40, 41},
                {1, 6, 72, 73}, {1, 9, 45, 46}, {2, 1, 37, 0},  {2, 2, 50, 0},  {2, 3, 65, 0},
                {2, 4, 67, 0},  {2, 5, 65, 0},  {2, 6, 65, 0}};
  for (const TEdition &e : Editions()) {
    for (const TMinimum &m : minima) {
      const auto found = FindByKey(e.Systems, 4, m.SubGroup, m.Place);
      // A minimum can be compared only if its place leads to exactly one row.
      ASSERT_EQ(found.size(), 1u) << e.Name << " 4|" << m.SubGroup << "|" << m.Place;
      const HeatingSystemRecord &r = *found[0];
      // The two sub-groups keep their figures in different fields, so the sub-group decides which
      // are compared.
      if (m.SubGroup == 1) {
        EXPECT_DOUBLE_EQ(r.SpaceEfficiency, m.Gas) << e.Name << " gas place " << m.Place;
        EXPECT_DOUBLE_EQ(r.LPGSpaceEfficiency, m.Lpg) << e.Name << " gas place " << m.Place;
      } else {
        EXPECT_DOUBLE_EQ(r.HETASSpaceEfficiency, m.Gas) << e.Name << " solid place " << m.Place;
      }
    }
  }
}

TEST_F(OlderHeatingTablesSourcesTest, EveryPlaceIsTakenOnceWithinItsSubGroup) {
  for (const TEdition &e : Editions()) {
    // Maps each place to the code that took it last, so that a clash can name both systems.
    QHash<QString, int> seen;
    for (const HeatingSystemRecord &r : e.Systems) {
      if (r.GroupCode == 0)
        continue;
      // Places count from 1, so a 0 would mean a row that no key of the engines can reach.
      EXPECT_GT(r.SystemCode, 0) << e.Name << " " << r.XMLSystemCode;
      const QString key = Format("%d|%d|%d", r.GroupCode, r.SubGroupCode, r.SystemCode);
      // The one permitted clash also fixes the order: 224 has to follow 204 in the table, because
      // the check looks at the later of the two rows.
      if (seen.contains(key)) {
        // The SAP 2012 air source heat pump 224 shares the air-source place with 204.
        EXPECT_TRUE(e.Is2012 && key == "1|8|4" && r.XMLSystemCode == 224)
            << e.Name << " " << key.toStdString() << " taken by " << seen.value(key) << " and "
            << r.XMLSystemCode;
      }
      seen.insert(key, r.XMLSystemCode);
    }
  }
}
