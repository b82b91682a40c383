// Every table built into the program reads without a fault, with the records its owner expects;
// the SEDBUK offsets against the published CSV.
#include "BuiltInTables.h"
#include "OlderCalcHelpers.h"
#include "OlderFuelTable.h"
#include "SapTextCodes.h"
#include "TestSupport.h"
#include "uAppendixU2012.h"
#include "uV99AppendixN.h"
#include "uV99Energy.h"
#include "uV99Heating.h"
#include "uV99WaterHeating.h"

#include <QFile>
#include <QTextStream>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Reads every table file built into the program twice: through TBuiltInTable with the field and
// row counts listed in Checks(), and through OwnerRead, a call into the code that uses the table.
// OwnerRead's result is thrown away; only an error counts. Files and list are matched in both
// directions, so adding or removing a table means editing Checks() too. A second test holds
// SEDBUKOffsets against the rows of a shared CSV file.
struct TTableCheck {
  const char *File;
  int Fields, Rows;
  bool SourceOnEveryLine; // else a "//" heading names the source of the whole block
  std::function<void()> OwnerRead;
};

const std::vector<TTableCheck> &Checks() {
  // Row counts taken from an owner's constant or array size follow the owner when it grows; the
  // plain numbers have to be changed together with their table.
  static const std::vector<TTableCheck> checks = {
      {"OlderFuels.txt", 31, V98FuelsRowCount, true, [] { V98FuelsTable(); }},
      {"Sap2001Fuels.txt", 6, Sap2001FuelCount + 1, false,
       [] { GetOldFuelUnitPrice(1, id_England); }},
      {"TableU1.txt", 14, 22, true, [] { TableU1ExternalTemperature(0, 1); }},
      {"ExternalTemperatures2009.txt", 14, 22, true, [] { UKExternalTemperature2009(1); }},
      {"CondensingBoilers.txt", 3, 10, true, [] { CondensingBoilerCodes(); }},
      {"Table10c.txt", 5, 7, true, [] { CoolingEER(false, 0, 1, 1, false); }},
      {"SedbukCoefficients.txt", 9,
       int(SEDBUKGasCoefficients.size() + SEDBUKOilCoefficients.size()), true,
       [] { SEDBUKGasCoefficients.at(0), SEDBUKOilCoefficients.at(0); }},
      {"SedbukOffsets.txt", 6, 10, true,
       [] {
         double w, s;
         SEDBUKOffsets(1, TSEDBUKBoilerKind::Regular, false, w, s);
       }},
      {"TableU3.txt", 4, 12, true, [] { SolarDeclination2012(1); }},
      {"TableU5.txt", 7, 9, true, [] { AppendixU5Constant(1, u5North); }},
      {"TableG2.txt", 3, 12, true, [] { ColdMainsTemperature(1); }},
      {"AppendixNDays.txt", 5, int(AppendixNDaysTable.size()), true,
       [] { AppendixNDaysTable.front(); }},
  };
  return checks;
}

// Turns a failed read into its message, so that comparing with "" prints the reason. Other
// exception types pass through and end the test.
std::string ErrorOf(const std::function<void()> &Read) {
  try {
    Read();
  } catch (const std::runtime_error &e) {
    return e.what();
  }
  return {};
}

} // namespace

TEST(BuiltInTables, EveryTableBuiltInReadsWithTheRecordsItsOwnerExpects) {
  const QStringList installed = BuiltInTableFileNames();
  ASSERT_FALSE(installed.isEmpty()) << "no table is built in";
  for (const QString &file : installed) {
    SCOPED_TRACE(qPrintable(file));
    const auto check = std::find_if(Checks().begin(), Checks().end(),
                                    [&](const TTableCheck &c) { return file == c.File; });
    // Fatal, because the iterator is dereferenced in the next lines.
    ASSERT_NE(check, Checks().end()) << "a built-in table this test does not know";
    EXPECT_EQ(ErrorOf([&] {
                const TBuiltInTable t = TBuiltInTable::Read(file, check->Fields, check->Rows);
                // The source is the last field, so a table of 14 fields is asked for field 13 of
                // each row. Sap2001Fuels.txt has it in a heading and is left out.
                if (check->SourceOnEveryLine)
                  for (int r = 0; r < t.Count(); ++r)
                    t.Source(r, check->Fields - 1);
              }),
              "");
    EXPECT_EQ(ErrorOf(check->OwnerRead), "");
  }
  for (const TTableCheck &c : Checks())
    EXPECT_TRUE(installed.contains(c.File)) << c.File << " is not built in";
}

TEST(BuiltInTables, SedbukOffsetsAgreeWithThePublishedRows) {
  VUV_REQUIRE_SHARED("data/sap2009/appendix_D_winter_summer_offsets.csv");
  QFile f(vuvtest::SharedDir() + "/data/sap2009/appendix_D_winter_summer_offsets.csv");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
  QTextStream in(&f);
  // The first line holds the column headings.
  in.readLine();
  const struct {
    const char *name;
    TSEDBUKBoilerKind kind;
  } kinds[] = {{"regular", TSEDBUKBoilerKind::Regular},
               {"instantaneous combi", TSEDBUKBoilerKind::InstantaneousCombi},
               {"storage combi", TSEDBUKBoilerKind::StorageCombi},
               {"CPSU", TSEDBUKBoilerKind::CPSU}};
  int compared = 0;
  while (!in.atEnd()) {
    const QStringList c = in.readLine().split(',');
    // Columns up to c[4] are read below; a blank line splits into one field and is passed over.
    if (c.size() < 5)
      continue;
    SCOPED_TRACE(qPrintable(c.join(',')));
    const auto kind = std::find_if(std::begin(kinds), std::end(kinds),
                                   [&](const auto &k) { return c[1] == k.name; });
    ASSERT_NE(kind, std::end(kinds));
    // mains gas (1) for the gas rows, heating oil (6) for the oil rows; the gas rows are of a
    // modulating burner, "any" (CPSU) is checked both ways
    const int fuel = c[0] == QLatin1String("oil") ? 6 : 1;
    for (const bool modulating : {true, false}) {
      // A row marked "yes" holds for a modulating burner only. Other rows must give the same
      // offsets with the flag set and clear.
      if (c[2] == QLatin1String("yes") && !modulating)
        continue;
      double winter = 0, summer = 0;
      SEDBUKOffsets(fuel, kind->kind, modulating, winter, summer);
      EXPECT_EQ(winter, c[3].toDouble());
      EXPECT_EQ(summer, c[4].toDouble());
    }
    ++compared;
  }
  // Guards against rows lost to the size check above: without the count, an empty CSV would pass.
  EXPECT_EQ(compared, 7);
}
