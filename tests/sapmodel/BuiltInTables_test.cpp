// The reader of the tables built into the program, and the tables of this library against the
// published CSVs.
#include "BuiltInTables.h"
#include "OlderCalcHelpers.h"
#include "OlderFuelTable.h"
#include "SapTextCodes.h"
#include "TestSupport.h"

#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

// The text of the error a reading raises; empty when it raises none.
template <typename F> std::string ErrorOf(F &&Read) {
  // Catches runtime_error alone. Another type, such as std::out_of_range, which is a logic_error,
  // passes through and fails the test.
  try {
    Read();
  } catch (const std::runtime_error &e) {
    return e.what();
  }
  return {};
}

QStringList CsvFields(const QString &Line) {
  // These files quote a few names, none holding a quote of its own.
  QStringList fields;
  QString field;
  bool quoted = false;
  for (const QChar c : Line) {
    // A quote switches the state and is dropped, so a comma between quotes stays in the field:
    // 1,"a, b",2 gives the three fields 1, a, b and 2, the middle one with its comma.
    if (c == u'"')
      quoted = !quoted;
    else if (c == u',' && !quoted) {
      fields << field;
      field.clear();
    } else
      field += c;
  }
  // The last field has no comma after it and must be added here; a line ending in a comma
  // therefore yields an empty last field.
  fields << field;
  return fields;
}

// The data lines of a shared CSV (header left out).
QList<QStringList> SharedCsv(const QString &RelPath) {
  QList<QStringList> rows;
  QFile file(vuvtest::SharedDir() + "/" + RelPath);
  // A file that cannot be opened gives no rows, which the loops of the callers would pass over
  // silently; the region counts at the end of the climate tests catch this.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return rows;
  QTextStream in(&file);
  in.readLine();
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (!line.isEmpty())
      rows << CsvFields(line);
  }
  return rows;
}

} // namespace

TEST(BuiltInTableReader, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
  const TBuiltInTable t = TBuiltInTable::FromText(
      "T.txt", "// heading\r\n\r\n1|2.5|a|0\r\n   \n// more\n-3|0.194| b |1\n", 4, 2);
  ASSERT_EQ(t.Count(), 2);
  EXPECT_EQ(t.Lines()[0].Number, 3);
  EXPECT_EQ(t.Lines()[1].Number, 6);
  EXPECT_EQ(t.Integer(1, 0, -5, 5), -3);
  EXPECT_EQ(t.Real(0, 1), 2.5);
  EXPECT_EQ(t.Real(1, 1), 0.194) << "the same double as the literal";
  EXPECT_EQ(t.Text(1, 2), " b ") << "text is kept as written";
  EXPECT_FALSE(t.Flag(0, 3));
  EXPECT_TRUE(t.Flag(1, 3));
}

TEST(BuiltInTableReader, AFaultyLineRaisesNamingTheFileAndLine) {
  const QString good = "// x\n1|2|3\n";
  const struct {
    const char *what;
    QString text;
    int rows;
    int field; // read as a real (0 and 1) or whole number (2), -1: only read the table
    const char *message;
  } cases[] = {
      {"too few fields", good + "4|5\n", -1, -1, "F.txt, line 3: 2 fields where 3 are expected"},
      {"too many fields", good + "4|5|6|7\n", -1, -1, "F.txt, line 3: 4 fields"},
      {"wrong record count", good, 2, -1, "F.txt: 1 records where 2 are expected"},
      {"empty number", "||3\n", -1, 0, "F.txt, line 1: field 1 \"\" is not a number"},
      {"blank around a number", " 1|2|3\n", -1, 0, "line 1: field 1 \" 1\" is not a number"},
      {"decimal comma", "1,5|2|3\n", -1, 0, "field 1 \"1,5\" is not a number"},
      {"not a number", "nan|2|3\n", -1, 0, "field 1 \"nan\" is not a number"},
      {"infinite", "1|inf|3\n", -1, 1, "field 2 \"inf\" is not a number"},
      {"a real for a whole number", "1|2|3.5\n", -1, 2, "field 3 \"3.5\" is not a whole number"},
      {"whole number out of range", "1|2|99\n", -1, 2, "field 3 is 99, outside 0 to 10"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Reading the table and reading the field share one lambda, since some faults surface in
    // FromText and others when the value is fetched.
    const std::string error = ErrorOf([&] {
      const TBuiltInTable t = TBuiltInTable::FromText("F.txt", c.text, 3, c.rows);
      if (c.field == 2)
        t.Integer(0, 2, 0, 10);
      else if (c.field >= 0)
        t.Real(0, c.field);
    });
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(error.rfind("Built-in table F.txt", 0), 0u) << error;
  }
  EXPECT_NE(ErrorOf([] {
              TBuiltInTable::FromText("F.txt", "2|1\n", 2).Flag(0, 0);
            }).find("line 1: field 1 \"2\" is not 0 or 1"),
            std::string::npos);
  EXPECT_NE(ErrorOf([] {
              TBuiltInTable::FromText("F.txt", "2| \n", 2).Source(0, 1);
            }).find("line 1: field 2 names no source"),
            std::string::npos);
  EXPECT_NE(ErrorOf([] {
              TBuiltInTable::Read("NoSuchTable.txt", 3);
            }).find("NoSuchTable.txt: not built into the program"),
            std::string::npos);
}

// Every table of this library reads as its owner reads it, with the records it expects.
TEST(BuiltInTables, TheTablesOfTheDataModelReadWhole) {
  const struct {
    const char *file;
    int fields, rows;
  } tables[] = {{"OlderFuels.txt", 31, 52},
                {"Sap2001Fuels.txt", 6, 27},
                {"TableU1.txt", 14, 22},
                {"ExternalTemperatures2009.txt", 14, 22},
                {"CondensingBoilers.txt", 3, 10}};
  // Names the tables built into the program, so a table left out of the build is told apart from
  // one that reads badly.
  const QStringList installed = BuiltInTableFileNames();
  for (const auto &t : tables) {
    SCOPED_TRACE(t.file);
    EXPECT_TRUE(installed.contains(t.file));
    EXPECT_EQ(ErrorOf([&] { TBuiltInTable::Read(t.file, t.fields, t.rows); }), "");
  }
  // Their owners' own checks (order, ranges, sources) on first use.
  EXPECT_EQ(ErrorOf([] { V98FuelsTable(); }), "");
  EXPECT_EQ(ErrorOf([] { GetOldFuelName(1); }), "");
  EXPECT_EQ(ErrorOf([] { UKExternalTemperature2009(1); }), "");
  // The last region and the last month: 22 rows number the regions 0 to 21.
  EXPECT_EQ(ErrorOf([] { TableU1ExternalTemperature(21, 12); }), "");
  EXPECT_EQ(ErrorOf([] { IsCondensingBoilerCode(102); }), "");
  EXPECT_EQ(CondensingBoilerCodes().size(), 10u);
}

// The condensing boilers are the codes 101-141 whose published name says condensing.
TEST(BuiltInTables, CondensingBoilersAreThePublishedCondensingNames) {
  VUV_REQUIRE_SHARED("data/sap2009/epc_space_heating_codes.csv");
  std::vector<int> published;
  for (const QStringList &row : SharedCsv("data/sap2009/epc_space_heating_codes.csv")) {
    ASSERT_GE(row.size(), 4);
    // A code that is not a number converts to 0 and drops out through the range test below.
    const int code = row[0].toInt();
    const QString name = row[3].toLower();
    // "non-condensing" contains "condensing", so the second test is needed to keep those names
    // out.
    if (code >= 101 && code <= 141 && name.contains("condensing") &&
        !name.contains("non-condensing"))
      published.push_back(code);
  }
  // Compares the order as well as the codes, so the built-in list must follow the order of the
  // CSV.
  EXPECT_EQ(CondensingBoilerCodes(), published);
  // Runs past both ends of 101-141, so codes just outside the range are shown to give false.
  for (int code = 90; code <= 150; ++code)
    EXPECT_EQ(IsCondensingBoilerCode(code),
              std::find(published.begin(), published.end(), code) != published.end())
        << code;
}

// June to August of the SAP 2009 regional temperatures are also SAP 2009 Table 10.
TEST(BuiltInTables, Sap2009SummerTemperaturesAgreeWithTable10) {
  VUV_REQUIRE_SHARED("data/sap2009/table_10_summer_climate_by_region.csv");
  int regions = 0;
  for (const QStringList &row : SharedCsv("data/sap2009/table_10_summer_climate_by_region.csv")) {
    ASSERT_GE(row.size(), 9);
    const int region = row[0].toInt();
    // The month number is also the column index, 6 to 8, hence the minimum of nine fields.
    for (int m = 6; m <= 8; ++m)
      EXPECT_EQ(RegionalExternalTemperature(region, m), row[m].toDouble())
          << "region " << region << " month " << m;
    ++regions;
  }
  // Fails when rows are missing or the file gave none, where the loop alone would pass without a
  // single comparison.
  EXPECT_EQ(regions, 21);
}

// The UK averages of both editions, and Table U1 of every region, are those of the CSV.
TEST(BuiltInTables, TableU1AgreesWithThePublishedTable) {
  VUV_REQUIRE_SHARED("data/sap2012/table_U1_mean_external_temperature.csv");
  int regions = 0;
  for (const QStringList &row : SharedCsv("data/sap2012/table_U1_mean_external_temperature.csv")) {
    ASSERT_GE(row.size(), 14);
    const int region = row[0].toInt();
    for (int m = 1; m <= 12; ++m) {
      // Two columns precede January, so month m is in column 1 + m, and December in column 13
      // needs 14 fields. Exact equality is intended: the same decimal text must give the same
      // double.
      EXPECT_EQ(TableU1ExternalTemperature(region, m), row[1 + m].toDouble())
          << "region " << region << " month " << m;
      // Region 0 is the UK average, so its row also checks the separate 2012 function.
      if (region == 0) {
        EXPECT_EQ(UKExternalTemperature2012(m), row[1 + m].toDouble()) << m;
      }
    }
    ++regions;
  }
  EXPECT_EQ(regions, 22);
  // The first region and the first month past the end must raise instead of reading a neighbouring
  // value.
  EXPECT_THROW(TableU1ExternalTemperature(22, 1), std::out_of_range);
  EXPECT_THROW(TableU1ExternalTemperature(0, 13), std::out_of_range);
}
