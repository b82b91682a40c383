/*
 * Checks the older fuel table from several sides: literal figures of chosen rows, look-ups by
 * name, id and code against a plain scan of the rows, repeated and concurrent asking, and columns
 * against CSV tables of the shared data. A row number, a fuel id and a product-database code are
 * three separate numberings, and much of the checking is about getting from one to another. Row 0
 * is the blank record that stands for an unknown id, so the scans start at row 1. Expected answers
 * for the name look-up come from walking V98FuelsRow, never from the look-up under test.
 */
#include "OlderFuelTable.h"
#include "TestSupport.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

namespace {

// The first row 1..51 with that product-database fuel code, else null.
const V98FuelsRecord *RowOfCode(int Code) {
  // Row 0 carries the code -1, so a scan from 0 would find it for -1. The first match wins here
  // while GetV98FuelNameByTable191Fuel takes the last: code 73 gives row 8 here and row 47 there.
  for (int row = 1; row < V98FuelsRowCount; ++row)
    if (V98FuelsRow(row).Table191Fuel == Code)
      return &V98FuelsRow(row);
  // Null is an expected answer: the SAP 2009 comparison passes over such a line, the SAP 2012 one
  // fails on it.
  return nullptr;
}

QStringList ReadCsvLine(QTextStream &in) {
  // The files quote only a few names, none holding a quote of its own.
  const QString line = in.readLine();
  QStringList fields;
  QString field;
  bool quoted = false;
  for (const QChar c : line) {
    // A quote only flips the state and is not stored, so names come out bare and a comma between
    // quotes stays part of the field.
    if (c == u'"')
      quoted = !quoted;
    else if (c == u',' && !quoted) {
      fields << field;
      field.clear();
    } else
      field += c;
  }
  // No comma follows the last field, so it is added here. A line that ends in a comma thus keeps
  // its empty last column, and the column count stays right.
  fields << field;
  return fields;
}

} // namespace

TEST(OlderFuelTable, RowsOfTheChecks) {
  // Row and id differ from early on: row 20 holds id 21, row 25 holds id 49 and row 29 holds id
  // 28. A look-up that mixed up the two numbers would therefore fail on the last three rows,
  // though not on row 1.
  const struct {
    int row, id;
    double sc05, sc09, sc12, p980, p981, p09, p12;
    double e05, pe05, e09, pe09, e12, pe12;
  } rows[] = {
      {1, 1, 34, 106, 120, 1.63, 1.63, 3.1, 3.48, 0.194, 1.15, 0.198, 1.02, 0.216, 1.22},
      {20, 21, 0, 0, 54, 7.12, 7.12, 11.46, 13.19, 0.422, 2.8, 0.517, 2.92, 0.519, 3.07},
      {25, 49, 0, 0, 0, 7.83, 7.83, 11.83, 13.67, 0.422, 2.8, 0.517, 2.92, 0.519, 3.07},
      {29, 28, 0, 0, 0, 0, 0, 0, 0, 0.568, 2.8, 0.529, 2.92, 0.519, 3.07},
  };
  for (const auto &r : rows) {
    const V98FuelsRecord &f = V98FuelsRow(r.row);
    SCOPED_TRACE(r.row);
    EXPECT_EQ(int(f.V98FuelID), r.id);
    // The doubles are compared exactly. That works while the table stores the same decimal
    // literals; a column that was computed instead would need a tolerance.
    EXPECT_EQ(f.AddStandingCharge, r.sc05);
    EXPECT_EQ(f.zAddStandingCharge99, r.sc09);
    EXPECT_EQ(f.AddStandingCharge992, r.sc12);
    EXPECT_EQ(f.V980UnitPrice, r.p980);
    EXPECT_EQ(f.V981UnitPrice, r.p981);
    EXPECT_EQ(f.zV99UnitPrice, r.p09);
    EXPECT_EQ(f.V992UnitPrice, r.p12);
    EXPECT_EQ(f.Emissions, r.e05);
    EXPECT_EQ(f.PrimaryEnergyFactor, r.pe05);
    EXPECT_EQ(f.zEmissionsV99, r.e09);
    EXPECT_EQ(f.zPrimaryEnergyFactorV99, r.pe09);
    EXPECT_EQ(f.EmissionsV992, r.e12);
    EXPECT_EQ(f.PrimaryEnergyFactorV992, r.pe12);
  }
  // The second half of the same rows.
  const V98FuelsRecord &gas = V98FuelsRow(1);
  // The field holds two texts joined by a bar, English first and Welsh second, while the Scottish
  // field has the English text alone.
  EXPECT_EQ(gas.FuelName, "Gas (mains)");
  EXPECT_EQ(gas.EWEPCFuelName, "mains gas|nwy prif gyflenwad");
  EXPECT_EQ(gas.ScotEPCFuelName, "mains gas");
  EXPECT_EQ(gas.Table191Cat, 1);
  EXPECT_EQ(gas.Table191Fuel, 1);
  EXPECT_EQ(gas.XMLHeatingFuelTypeCode, 1);
  EXPECT_EQ(gas.XMLHeatingFuelTypeCodeV99, 1);
  EXPECT_EQ(gas.Table12Type, id_Table12V98Type_Gas);
  EXPECT_EQ(gas.TCERFuelFactorType, id_MainsGas_TCERFuelFactorType);
  EXPECT_FALSE(gas.IncInCHPFuelCB);
  EXPECT_TRUE(gas.IncInCommPrimSpaceHeatingFuelCB);
  EXPECT_TRUE(gas.IncInNormalPrimSpaceHeatingFuelCB);
  EXPECT_EQ(gas.FuelGroup, id_Gas);
  EXPECT_EQ(gas.ScotishTCERFuelFactorType, id_Scotish_Pack1_MainsGas_TCERFuelFactorType);

  const V98FuelsRecord &standard = V98FuelsRow(20);
  EXPECT_EQ(standard.FuelName, "Standard tariff");
  EXPECT_EQ(standard.EWEPCFuelName, "electric|trydan");
  EXPECT_EQ(standard.Table191Cat, 4);
  EXPECT_EQ(standard.Table191Fuel, 30);
  EXPECT_EQ(standard.XMLHeatingFuelTypeCodeV99, 39);
  EXPECT_EQ(standard.Table12Type, id_Table12V98Type_Electricity);
  EXPECT_EQ(standard.FuelGroup, id_Electric);

  const V98FuelsRecord &eighteen = V98FuelsRow(25);
  EXPECT_EQ(eighteen.FuelName, "18-hour tariff (on-peak)");
  EXPECT_EQ(eighteen.Table191Fuel, 38);
  // The two flags differ in this row. In the gas row both are true, so only here would an exchange
  // of the two columns show.
  EXPECT_FALSE(eighteen.IncInCommPrimSpaceHeatingFuelCB);
  EXPECT_TRUE(eighteen.IncInNormalPrimSpaceHeatingFuelCB);

  const V98FuelsRecord &displaced = V98FuelsRow(29);
  EXPECT_EQ(displaced.FuelName, "Electricity displaced from grid");
  EXPECT_EQ(displaced.Table191Fuel, 37);
  EXPECT_EQ(displaced.XMLHeatingFuelTypeCode, 37);

  // Row 0 is empty with its category and code -1; the heat from CHP has no SAP 2005 factors.
  EXPECT_EQ(V98FuelsRow(0).Table191Cat, -1);
  EXPECT_EQ(V98FuelsRow(0).FuelName, "");
  // An absent factor is -1 and not 0, so code that multiplies by it has to test for it first.
  EXPECT_EQ(V98FuelsRow(42).Emissions, -1);
  EXPECT_EQ(V98FuelsRow(51).EWEPCFuelName, "electricity, any tariff");
  // Rows run from 0 to 51, so 52 and -1 are the nearest numbers outside at either end; both must
  // throw.
  EXPECT_THROW(V98FuelsRow(52), std::out_of_range);
  EXPECT_THROW(V98FuelsRow(-1), std::out_of_range);
}

TEST(OlderFuelTable, IdsAreUniqueAndNamesFindTheirRows) {
  std::set<int> ids;
  for (int row = 1; row < V98FuelsRowCount; ++row) {
    const V98FuelsRecord &f = V98FuelsRow(row);
    // insert reports false in its second member when the id is already in the set, which is how a
    // duplicate is caught.
    EXPECT_TRUE(ids.insert(int(f.V98FuelID)).second) << "row " << row;
    EXPECT_EQ(GetV98FuelName(f.V98FuelID), f.FuelName) << "row " << row;
    EXPECT_EQ(GetV98FuelsRecord(f.V98FuelID).FuelName, f.FuelName) << "row " << row;
    // The addresses are compared, not the contents: the function must hand back the table's own
    // row and not a copy of it.
    EXPECT_EQ(&V98FuelsRecordOfId(f.V98FuelID), &f) << "row " << row;
    // a name finds the first row that has it
    int first = 1;
    // Needs no bound, because the row being checked has the name itself and ends the search at the
    // latest.
    while (V98FuelsRow(first).FuelName != f.FuelName)
      ++first;
    EXPECT_EQ(GetV98FuelIDByName(f.FuelName, false), V98FuelsRow(first).V98FuelID) << "row " << row;
    // off-peak: the first row named with its first "on-peak" read as "off-peak"
    QString offPeak = f.FuelName;
    // "7-hour tariff (on-peak)" becomes "7-hour tariff (off-peak)". A name without "on-peak" stays
    // as it is, so asking for its off-peak form must give the same id as asking plainly.
    if (const qsizetype at = offPeak.indexOf(QLatin1String("on-peak")); at >= 0)
      offPeak.replace(at, 7, QStringLiteral("off-peak"));
    int offRow = 1;
    // This search does need the bound: the changed name may belong to no row, and then the
    // unidentified id is expected.
    while (offRow < V98FuelsRowCount && V98FuelsRow(offRow).FuelName != offPeak)
      ++offRow;
    EXPECT_EQ(GetV98FuelIDByName(f.FuelName, true),
              offRow < V98FuelsRowCount ? V98FuelsRow(offRow).V98FuelID : id_UnidentifiedV98FuelID)
        << "row " << row;
  }
  // An id that no row has, too large or negative, yields row 0 itself, so the caller holds a valid
  // reference in either case.
  EXPECT_EQ(&V98FuelsRecordOfId(200), &V98FuelsRow(0));
  EXPECT_EQ(&V98FuelsRecordOfId(-1), &V98FuelsRow(0));
  // Two rows share a name; the first wins.
  EXPECT_EQ(GetV98FuelIDByName("Biodiesel from animal/vegetable oils", false), 9);
  EXPECT_EQ(GetV98FuelName(V98FuelsRow(51).V98FuelID), "electricity, any tariff");
}

// The id of the first row 1..51 named Name, read row by row; with OffPeak, of the name with its
// first "on-peak" read as "off-peak"; "Default" is the standard tariff.
int IdOfFirstRowNamed(QString Name, bool OffPeak) {
  // The alias is resolved before the off-peak change. "Standard tariff" has no "on-peak" in it, so
  // "Default" gives id 21 with either setting.
  if (Name == QLatin1String("Default"))
    Name = QStringLiteral("Standard tariff");
  if (const qsizetype at = Name.indexOf(QLatin1String("on-peak")); OffPeak && at >= 0)
    Name.replace(at, 7, QStringLiteral("off-peak"));
  for (int row = 1; row < V98FuelsRowCount; ++row)
    if (V98FuelsRow(row).FuelName == Name)
      return V98FuelsRow(row).V98FuelID;
  return id_UnidentifiedV98FuelID;
}

// The look-up keeps the rows of the last names it found: names asked in every order, more of
// them than it keeps, names of a kept name's length that differ from it, and a name changed in
// place after it was found all give the row-by-row answer.
TEST(OlderFuelTable, NamesAskedInTurnGiveTheirOwnIds) {
  QStringList names{QStringLiteral("Gas (mains)"),
                    QStringLiteral("Gas (mainz)"),
                    QStringLiteral("gas (mains)"),
                    QStringLiteral(""),
                    QStringLiteral("Default"),
                    QStringLiteral("Standard tariff"),
                    QStringLiteral("7-hour tariff (on-peak)"),
                    QStringLiteral("7-hour tariff (off-peak)"),
                    QStringLiteral("7-hour tariff (on-peak) "),
                    QStringLiteral("Biodiesel from animal/vegetable oils")};
  // Rows 1, 8, 15, 22, 29, 36, 43 and 50 add eight names to the ten above, which makes the 18
  // asserted below.
  for (int row = 1; row < V98FuelsRowCount; row += 7)
    names.append(V98FuelsRow(row).FuelName);
  // Two answers stand side by side for each name: the plain one at 2 * i and the off-peak one at 2
  // * i + 1.
  const std::vector<int> expectedIds = [&] {
    std::vector<int> ids;
    for (const QString &name : names)
      ids.insert(ids.end(), {IdOfFirstRowNamed(name, false), IdOfFirstRowNamed(name, true)});
    return ids;
  }();
  // Two fixed points guard the scan itself. Index 13 is 2 * 6 + 1, the off-peak answer for "7-hour
  // tariff (on-peak)", which is name 6.
  ASSERT_EQ(expectedIds[0], id_GasMains_V98FuelID);
  ASSERT_EQ(expectedIds[13], id_7HourTarriffOffPeak_V98FuelID);
  const auto askAll = [&](bool Backwards, int Stride) {
    for (qsizetype k = 0; k < names.size(); ++k) {
      // With stride 5 the order is 0, 5, 10, 15, 2, 7 and so on. Each name is reached once only if
      // the stride and the number of names have no common factor.
      const qsizetype i = (Backwards ? names.size() - 1 - k : k) * Stride % names.size();
      for (const bool offPeak : {false, true})
        EXPECT_EQ(GetV98FuelIDByName(names[i], offPeak), expectedIds[std::size_t(2 * i + offPeak)])
            << names[i].toStdString() << (offPeak ? " off-peak" : "");
    }
  };
  // The strides 1, 5 and 7 rely on this count. With 20 names, stride 5 would come round after four
  // of them and leave the rest unasked.
  ASSERT_EQ(names.size(), 18);
  for (const int stride : {1, 5, 7})
    for (const bool backwards : {false, true})
      askAll(backwards, stride);

  // a string of its own, found and then changed in its own storage
  QString name = QString::fromLatin1("Gas (mains)");
  ASSERT_EQ(GetV98FuelIDByName(name, false), id_GasMains_V98FuelID);
  const QChar *storage = name.constData();
  name[0] = u'g';
  // Writing through the index operator first copies the text if another QString shares it. An
  // unchanged address shows that nothing else held the buffer, so the next call brings an address
  // and length already seen, but with different text.
  ASSERT_EQ(name.constData(), storage);
  EXPECT_EQ(GetV98FuelIDByName(name, false), id_UnidentifiedV98FuelID);
  name[0] = u'G';
  EXPECT_EQ(GetV98FuelIDByName(name, false), id_GasMains_V98FuelID);
}

// Calculations on several threads ask the look-up at once: every answer is each name's own.
TEST(OlderFuelTable, NamesAskedOnSeveralThreadsGiveTheirOwnIds) {
  const QString names[4] = {QStringLiteral("Gas (mains)"),
                            QStringLiteral("7-hour tariff (on-peak)"), V98FuelsRow(30).FuelName,
                            V98FuelsRow(45).FuelName};
  // Filled before a thread starts and only read afterwards, so it needs no lock.
  int expected[4][2];
  for (int t = 0; t < 4; ++t)
    for (const bool offPeak : {false, true})
      expected[t][offPeak] = IdOfFirstRowNamed(names[t], offPeak);
  // Each thread counts in its own element, and the expectations are made on the main thread after
  // the joins.
  int wrong[4] = {};
  std::vector<std::thread> threads;
  // t is captured by value because the loop goes on changing it. The arrays are captured by
  // reference, which holds because they outlive the joins below.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 20000; ++round) {
        // In the same round the four threads ask four different names. As 4 and 3 share no factor,
        // any 12 rounds in a row ask each name both plainly and off-peak.
        const int i = (t + round) % 4;
        const bool offPeak = round % 3 == 0;
        wrong[t] += GetV98FuelIDByName(names[i], offPeak) != expected[i][offPeak];
      }
    });
  for (std::thread &thread : threads)
    thread.join();
  for (int t = 0; t < 4; ++t)
    EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

TEST(OlderFuelTable, LookupsByNameIdAndCode) {
  EXPECT_EQ(GetV98FuelIDByName("Default", false), GetV98FuelIDByName("Standard tariff", false));
  EXPECT_EQ(GetV98FuelIDByName("Standard tariff", false), 21);
  EXPECT_EQ(GetV98FuelIDByName("7-hour tariff (on-peak)", false), 22);
  EXPECT_EQ(GetV98FuelIDByName("7-hour tariff (on-peak)", true), 23);
  EXPECT_EQ(GetV98FuelIDByName("gas (mains)", false), 0) << "names are matched exactly";
  EXPECT_EQ(GetV98FuelIDByName("", false), 0);
  EXPECT_EQ(GetV98FuelIDByName("Default", true), 21);
  EXPECT_EQ(GetV98FuelIDByName("7-hour tariff (on-peak) ", true), 0) << "no such name";

  EXPECT_EQ(GetV98FuelsRecord(200).FuelName, "");
  EXPECT_EQ(GetV98FuelsRecord(200).Table191Cat, -1) << "row 0 for an unknown id";
  EXPECT_EQ(GetV98FuelsRecord(0).Table191Cat, -1) << "id 0 is not looked for in rows 1..51";
  EXPECT_EQ(GetV98FuelName(200), "");
  EXPECT_EQ(GetV98FuelName(0), "");

  // XML codes of SAP 2009/2012: the first row wins (39 is the standard tariff's and others').
  EXPECT_EQ(GetV98FuelsRecordByXMLCode(39).V98FuelID, 21);
  EXPECT_EQ(GetV98FuelsRecordByXMLCode(56).V98FuelID, 46);
  EXPECT_EQ(GetV98FuelsRecordByXMLCode(12345).FuelName, "");

  // Product-database codes: the last row wins (73 is rows 8 and 47).
  EXPECT_EQ(GetV98FuelNameByTable191Fuel(73), V98FuelsRow(47).FuelName);
  EXPECT_EQ(GetV98FuelNameByTable191Fuel(1), "Gas (mains)");
  EXPECT_EQ(GetV98FuelNameByTable191Fuel(-1), "") << "row 0 is not searched";

  // Ids, not rows. An on-peak id leads to its off-peak partner; an id that is off-peak already,
  // one without a partner and 0 come back unchanged.
  const int offPeak[][2] = {{22, 23}, {24, 25}, {49, 50}, {23, 23}, {21, 21}, {0, 0}};
  for (const auto &p : offPeak)
    EXPECT_EQ(GetOffPeakFuelID(p[0]), p[1]) << p[0];
}

TEST(OlderFuelTable, FactorsByVersion) {
  // Version 990 reads the SAP 2009 columns, 992 and 1000 the SAP 2012 ones, and 991 and 981 give
  // 0. The given factor counts only for id 52, and there at 990 and 992 but not at 980; id 21
  // ignores its given 0 and answers 0.519.
  const struct {
    int id, version;
    double given, co2, pe;
  } cases[] = {
      {1, 990, 9, 0.198, 1.02}, {1, 992, 9, 0.216, 1.22},  {1, 1000, 9, 0.216, 1.22},
      {1, 991, 9, 0, 0},        {1, 981, 9, 0, 0},         {28, 990, 9, 0.529, 2.92},
      {52, 990, 0.3, 0.3, 0.3}, {52, 992, 0.7, 0.7, 0.7},  {52, 980, 0.7, 0, 0},
      {200, 992, 9, 0, 0},      {21, 992, 0, 0.519, 3.07},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(GetFuelEmissionFactorByVersion(c.id, c.version, c.given), c.co2)
        << c.id << " at " << c.version;
    EXPECT_EQ(GetFuelPrimaryEnergyFactorByVersion(c.id, c.version, c.given), c.pe)
        << c.id << " at " << c.version;
  }
  // These are the figures of row 29, electricity displaced from grid, and not the 0.422 of the
  // standard tariff.
  EXPECT_EQ(GetElectricityEmissionFactorV98(), 0.568);
  EXPECT_EQ(GetElectricityPrimaryEnergyFactorV98(), 2.8);
}

TEST(OlderFuelTable, CodeSets) {
  // Sweeping the whole range also catches a code that is wrongly let in. The sets overlap without
  // nesting: 43 is in all three, while 55 counts as renewable heat but not as low carbon.
  for (int code = -1; code <= 100; ++code) {
    const bool low = (code >= 20 && code <= 23) || (code >= 42 && code <= 46) ||
                     (code >= 71 && code <= 73) || code == 76;
    EXPECT_EQ(IsLowCarbonFuelCode(code), low) << code;
    EXPECT_EQ(IsBiofuelCode(code), code == 43 || code == 71 || code == 76) << code;
    EXPECT_EQ(IsRenewableHeatFuelCode(code), code == 42 || code == 43 || code == 44 || code == 55)
        << code;
  }
}

TEST(OlderFuelTable, HotWaterFuels) {
  const int inst[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 12}, {0, -1}, {5, -1}};
  for (const auto &p : inst)
    EXPECT_EQ(InstHotWaterFuelToFuelNumber(p[0]), p[1]) << p[0];
  // Codes 1 to 3 have fixed ids and ignore the second argument; code 4 answers with it, 21 or 24
  // here. An unknown code gives 0, where the function above gives -1.
  EXPECT_EQ(InstHotWaterFuelToV98FuelID(1, 22, 21), 1);
  EXPECT_EQ(InstHotWaterFuelToV98FuelID(2, 22, 21), 3);
  EXPECT_EQ(InstHotWaterFuelToV98FuelID(3, 22, 21), 4);
  EXPECT_EQ(InstHotWaterFuelToV98FuelID(4, 21, 21), 21);
  EXPECT_EQ(InstHotWaterFuelToV98FuelID(4, 24, 21), 24);
  EXPECT_EQ(InstHotWaterFuelToV98FuelID(0, 24, 21), 0);

  // Columns are the boiler fuel code, its V98 id and its V99 id. The last two entries lie outside
  // the codes 0 to 11 and give 0 in both.
  const int boiler[][3] = {{0, 1, 1},  {1, 6, 4},  {2, 13, 5},  {3, 14, 6},  {4, 15, 7},
                           {5, 16, 8}, {6, 17, 9}, {7, 18, 10}, {8, 19, 11}, {9, 20, 12},
                           {10, 3, 2}, {11, 4, 3}, {12, 0, 0},  {-1, 0, 0}};
  for (const auto &b : boiler) {
    EXPECT_EQ(HotWaterOnlyBoilerFuelToV98FuelID(b[0]), b[1]) << b[0];
    EXPECT_EQ(HotWaterOnlyBoilerFuelToV99FuelID(b[0]), b[2]) << b[0];
    // The way back starts from the V99 id. An id of 0 is skipped since several unknown codes share
    // it; -7 is no boiler code, so it cannot pass for a real answer.
    if (b[2] != 0) {
      EXPECT_EQ(V98FuelIDToHotWaterOnlyBoilerFuel(b[2], -7), b[0]) << b[2];
    }
  }
  EXPECT_EQ(V98FuelIDToHotWaterOnlyBoilerFuel(21, -7), -7);
  EXPECT_EQ(V98FuelIDToHotWaterOnlyBoilerFuel(0, 3), 3);
}

TEST(OlderFuelTable, Sap2001FuelsAndPrices) {
  EXPECT_EQ(GetOldFuelName(1), "Gas (mains)");
  EXPECT_EQ(GetOldFuelName(26), "Heat pump tariff (off-peak)");
  EXPECT_EQ(GetOldFuelName(0), "");
  EXPECT_EQ(GetOldFuelName(27), "");
  // The round trip holds only while no two names are alike, because a name leads to a single
  // number.
  for (int n = 1; n <= Sap2001FuelCount; ++n)
    EXPECT_EQ(GetFuelNumberByName(GetOldFuelName(n), false), n);
  EXPECT_EQ(GetFuelNumberByName("Electricity 10 hour tariff (on-peak)", false), 13);
  EXPECT_EQ(GetFuelNumberByName("Electricity 10 hour tariff (on-peak)", true), 14);
  EXPECT_EQ(GetFuelNumberByName("Heat pump tariff (on-peak)", true), 26);
  EXPECT_EQ(GetFuelNumberByName("Gas (mains)", true), 1);
  EXPECT_EQ(GetFuelNumberByName("Standard tariff", false), 0) << "a SAP 2005 name";

  // The owner's country can change both figures: fuel 1 costs 28 and 3.74 in England, 94 and 13.61
  // in Jersey. Numbers outside 1 to 26 give 0, but so does fuel 13 in Jersey, so a 0 does not
  // prove an unknown fuel.
  const struct {
    int n;
    Countries country;
    double charge, price;
  } prices[] = {
      {1, id_England, 28, 3.74},     {2, id_Scotland, 57, 8.22},
      {11, id_Wales, 16, 7.93},      {14, id_England, 15, 8.75},
      {23, id_England, 40, 14.72},   {26, id_England, 0, 12.23},
      {1, id_Jersey, 94, 13.61},     {10, id_Jersey, 47.62, 21},
      {12, id_Jersey, 42.47, 21.06}, {13, id_Jersey, 0, 0},
      {0, id_England, 0, 0},         {27, id_England, 0, 0},
      {-1, id_Jersey, 0, 0},         {3, id_SoutherIreland, 0, 11.02},
  };
  for (const auto &p : prices) {
    EXPECT_EQ(GetOldFuelStandingCharge(p.n, p.country), p.charge) << p.n;
    EXPECT_EQ(GetOldFuelUnitPrice(p.n, p.country), p.price) << p.n;
  }
}

// SAP 2009 columns against the published table 12 (by product-database fuel code). The
// standing charge of a two-rate tariff stands on its off-peak row only.
TEST(OlderFuelTable, Sap2009ColumnsAgreeWithTable12) {
  VUV_REQUIRE_SHARED("data/sap2009/table_12_fuels.csv");
  QFile file(vuvtest::SharedDir() + "/data/sap2009/table_12_fuels.csv");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QTextStream in(&file);
  ReadCsvLine(in); // header
  int compared = 0;
  while (!in.atEnd()) {
    const QStringList f = ReadCsvLine(in);
    // Keeps f[0] to f[6] in range and passes over blank lines.
    if (f.size() < 7)
      continue;
    const int code = f[0].toInt();
    const V98FuelsRecord *row = RowOfCode(code);
    if (!row)
      continue; // 72 (used cooking oil only) and 48 (heat from CHP) have no row of that code
    SCOPED_TRACE(qPrintable(f[1]));
    ++compared;
    if (!f[3].isEmpty()) {
      EXPECT_DOUBLE_EQ(row->zV99UnitPrice, f[3].toDouble());
    }
    // Codes 32 and 34 are left out because the rows hold the charge of a two-rate tariff on the
    // off-peak side alone.
    if (!f[4].isEmpty() && code != 32 && code != 34) {
      EXPECT_DOUBLE_EQ(row->zAddStandingCharge99, f[4].toDouble());
    }
    if (!f[5].isEmpty()) {
      EXPECT_DOUBLE_EQ(row->zEmissionsV99, f[5].toDouble());
    }
    if (!f[6].isEmpty()) {
      EXPECT_DOUBLE_EQ(row->zPrimaryEnergyFactorV99, f[6].toDouble());
    }
  }
  // Without a least count the test would pass on a file from which no line was matched.
  EXPECT_GE(compared, 38);
}

TEST(OlderFuelTable, Sap2012ColumnsAgreeWithPublishedRows) {
  VUV_REQUIRE_SHARED("data/sap2012/table_12_fuels_partial_NHM_openBEM.csv");
  QFile file(vuvtest::SharedDir() + "/data/sap2012/table_12_fuels_partial_NHM_openBEM.csv");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QTextStream in(&file);
  ReadCsvLine(in); // header
  int compared = 0;
  while (!in.atEnd()) {
    const QStringList f = ReadCsvLine(in);
    if (f.size() < 6)
      continue;
    const int code = f[0].toInt();
    const V98FuelsRecord *row = RowOfCode(code);
    // Stops the test before the null row is used; here every listed code must have a row.
    ASSERT_NE(row, nullptr) << code;
    SCOPED_TRACE(qPrintable(f[1]));
    ++compared;
    EXPECT_DOUBLE_EQ(row->V992UnitPrice, f[2].toDouble());
    // The standard tariff's 0 there is a setting of that model; the table's 54 holds.
    if (!f[3].isEmpty() && code != 30) {
      EXPECT_DOUBLE_EQ(row->AddStandingCharge992, f[3].toDouble());
    }
    if (!f[4].isEmpty()) {
      EXPECT_DOUBLE_EQ(row->EmissionsV992, f[4].toDouble());
    }
    if (!f[5].isEmpty()) {
      EXPECT_DOUBLE_EQ(row->PrimaryEnergyFactorV992, f[5].toDouble());
    }
  }
  EXPECT_EQ(compared, 13);
  // Covers the one charge that the loop leaves out, that of code 30.
  EXPECT_EQ(RowOfCode(30)->AddStandingCharge992, 54);
}
