/*
 * Tests the list of environmental presets and what is derived from it: lookup with risk offsets,
 * names by kind and region, adding, removing and saving user lines, internal humidity from a
 * humidity class, and the fixed building uses. A preset is one line of fields split by "|": kind,
 * origin, name, 24 monthly values, region and climate. The fixture fills the shared
 * EnvironmentalConditionsList afresh for its tests, and the functions under test read or change
 * that list. A lookup turns both stored month layouts into one array, temperatures at 0 to 11 and
 * humidities at 12 to 23.
 */
#include "../app/AppTestFolders.h"
#include "uEnvironmentalConditions.h"
#include "uMaterialsObjects.h"
#include "uQelFilenames.h"
#include "uUvalueSingle.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// Month-by-month pairs: January 4.3 °C 87 %, then one degree and one point more each month.
QString PairsLine(const QString &kind, const QString &origin, const QString &name, int region,
                  int climate) {
  // Three leading fields, 24 values and two trailing numbers make 29 fields. December ends the run
  // at 15.3 °C and 76 %.
  QStringList f{kind, origin, name};
  for (int m = 0; m < 12; ++m)
    f << QString::number(4.3 + m, 'f', 1) << QString::number(87 - m);
  f << QString::number(region) << QString::number(climate);
  return f.join('|');
}

// Holds five presets. Dublin exists twice, as a built-in external line and as a user's internal
// one (origin "1"), so tests can tell whether kind and origin are respected.
class EnvironmentalPresets : public TAppTestFolders {
protected:
  void SetUp() override {
    TAppTestFolders::SetUp();
    EnvironmentalConditionsList.Clear();
    for (const QString &l :
         {PairsLine("1", "0", "Manchester", 0, 0), PairsLine("1", "0", "Dublin", 1, 0),
          PairsLine("0", "0", "Offices", 0, 0), PairsLine("0", "1", "Dublin", 1, 0)})
      EnvironmentalConditionsList.Add(l);
    // Twelve temperatures, then twelve humidities.
    QStringList blocks{"1", "0", "~Warsaw"};
    // Temperatures run from -2 to 9 and humidities from 72 to 83, so a value read from the wrong
    // block shows up.
    for (int i = 0; i < 24; ++i)
      blocks << QString::number(i < 12 ? -2 + i : 60 + i);
    // Region 6 and climate 1 differ from those of the other lines.
    blocks << "6"
           << "1";
    EnvironmentalConditionsList.Add(blocks.join('|'));
  }
  void TearDown() override {
    // The list outlives the test, so it is emptied here for whatever runs next.
    EnvironmentalConditionsList.Clear();
    TAppTestFolders::TearDown();
  }
};

} // namespace

TEST_F(EnvironmentalPresets, RiskLevelsOffsetEveryMonth) {
  struct Case {
    int risk;
    double dt, drh;
  } cases[] = {{0, 0, 0}, {1, -1, 2}, {2, -1, 4}, {3, -2, 4}, {4, -4, 6}};
  // Risk 4, for example, turns January's 4.3 °C and 87 % into 0.3 °C and 93 %.
  for (const Case &c : cases) {
    ConditionArray v{};
    // Start values that no preset holds, so the checks below prove that the lookup wrote both.
    int region = -1, climate = -1;
    ASSERT_TRUE(
        LookupEnvironmentalPreset("Manchester", EnvKindExternal, v, region, climate, c.risk));
    EXPECT_EQ(region, 0);
    EXPECT_EQ(climate, 0);
    for (int m = 0; m < 12; ++m) {
      EXPECT_NEAR(v[m], 4.3 + m + c.dt, 1e-9) << RiskLevelNames[c.risk].toStdString() << m;
      EXPECT_NEAR(v[12 + m], 87 - m + c.drh, 1e-9) << RiskLevelNames[c.risk].toStdString() << m;
    }
  }
}

TEST_F(EnvironmentalPresets, LookupByNameAndKind) {
  ConditionArray v{};
  int region = -1, climate = -1;
  // A "~" name is matched without it and holds its months in two blocks.
  ASSERT_TRUE(LookupEnvironmentalPreset("Warsaw", EnvKindExternal, v, region, climate, 0));
  EXPECT_EQ(v[0], -2);
  EXPECT_EQ(v[11], 9);
  EXPECT_EQ(v[12], 72);
  EXPECT_EQ(region, 6);
  EXPECT_EQ(climate, 1);
  // The kind must match too; a miss changes nothing.
  v.fill(-7);
  region = climate = 9;
  EXPECT_FALSE(LookupEnvironmentalPreset("Manchester", EnvKindInternal, v, region, climate, 4));
  // The "~" belongs to the stored line, not to the name, so asking with it finds nothing.
  EXPECT_FALSE(LookupEnvironmentalPreset("~Warsaw", EnvKindExternal, v, region, climate, 4));
  for (double x : v)
    EXPECT_EQ(x, -7);
  EXPECT_EQ(region, 9);
  EXPECT_EQ(climate, 9);
}

TEST_F(EnvironmentalPresets, NamesByKindAndRegion) {
  EXPECT_EQ(EnvPresetNames(EnvKindExternal, 0, false), QStringList{"Manchester"});
  EXPECT_EQ(EnvPresetNames(EnvKindExternal, 6, false), QStringList{"Warsaw"});
  // With the last argument true the region is ignored. The names come back sorted and without "~",
  // and internal presets stay out.
  EXPECT_EQ(EnvPresetNames(EnvKindExternal, 0, true),
            (QStringList{"Dublin", "Manchester", "Warsaw"}));
  EXPECT_EQ(EnvPresetNames(EnvKindInternal, 1, false), QStringList{"Dublin"});
  EXPECT_TRUE(EnvPresetNames(EnvKindInternal, 4, false).isEmpty());
}

TEST(EnvironmentalDerivation, HumidityClassClampsTheInternalHumidity) {
  struct Case {
    int humidityClass;
    double te, rhe, ti;
    double expected;
  } cases[] = {
      {3, 10, 80, 20, 61.484}, // 0.455 kPa excess over 0.982 kPa outside, 2.337 kPa saturated
      {2, -5, 90, 20, 38.557}, // frost: the full 0.54 kPa excess
      {5, 0, 95, 15, 99.0},    // 113 % is stored as 99.0
      {1, 30, 0, 60, 1.0},     // 0.5 % is stored as 1.0
  };
  // The second case in numbers: 90 % at -5 °C is 0.361 kPa, plus 0.54 is 0.901, and over 2.337 kPa
  // at 20 °C that makes 38.56 %.
  for (const Case &c : cases) {
    ConditionArray ext{}, in{};
    // All months get the same climate, so a single expected value serves the twelve checks.
    for (int m = 0; m < 12; ++m) {
      ext[m] = c.te;
      ext[12 + m] = c.rhe;
    }
    DeriveInternalConditionsFromHumidityClass(in, ext, c.ti, c.humidityClass);
    for (int m = 0; m < 12; ++m) {
      EXPECT_EQ(in[m], c.ti);
      EXPECT_NEAR(in[12 + m], c.expected, 0.001) << c.humidityClass << " " << c.te;
    }
  }
}

TEST_F(EnvironmentalPresets, UniqueNamesCountCopies) {
  EXPECT_EQ(UniqueEnvPresetName("Leeds"), "Leeds");
  // Built-in or user, either kind, any case.
  EXPECT_EQ(UniqueEnvPresetName("Manchester"), "Manchester (copy 1)");
  // The name keeps the case it was typed in, although it clashes with "Offices".
  EXPECT_EQ(UniqueEnvPresetName("offices"), "offices (copy 1)");
  EXPECT_EQ(UniqueEnvPresetName("Warsaw"), "Warsaw (copy 1)");
  // With copy 1 taken, the number moves on to the next free one.
  AddEnvPresetLine(PairsLine("1", "1", "Manchester (copy 1)", 0, 0));
  EXPECT_EQ(UniqueEnvPresetName("Manchester"), "Manchester (copy 2)");
}

TEST_F(EnvironmentalPresets, UserLinesKeepTheirFieldsWhateverIsTyped) {
  QStringList cells;
  // The cells alternate temperature and humidity month by month, so cells 0 and 1 are January and
  // cell 2 is February's temperature.
  for (int m = 0; m < 12; ++m)
    cells << QString::number(m) << "80";
  cells[0] = "5 degrees"; // read back as its leading number
  cells[1] = "damp";      // and this as 0
  cells[2] = "1|2";       // a separator would move every later field
  // The name loses its outer blanks, the separator and the "~", which would otherwise mark the
  // line as holding its months in two blocks.
  const QString line = MakeUserEnvPresetLine(EnvKindExternal, " ~My|site ", cells, 3, 1);
  // 29 fields need 28 separators; one more would mean that typed text had split a field.
  EXPECT_EQ(line.count('|'), 28);
  EXPECT_TRUE(line.startsWith("1|1|Mysite|5 degrees|damp|12|80|")) << line.toStdString();
  EXPECT_TRUE(line.endsWith("|3|1"));
  ASSERT_TRUE(AddEnvPresetLine(line));
  ConditionArray v{};
  int region = -1, climate = -1;
  ASSERT_TRUE(LookupEnvironmentalPreset("Mysite", EnvKindExternal, v, region, climate, 0));
  EXPECT_EQ(v[0], 5);
  EXPECT_EQ(v[12], 0);
  // "1|2" was stored without its separator and so reads as 12.
  EXPECT_EQ(v[1], 12);
  EXPECT_EQ(v[11], 11);
  EXPECT_EQ(region, 3);
  EXPECT_EQ(climate, 1);
}

TEST_F(EnvironmentalPresets, RemoveTakesOnlyTheUsersLineOfThatKind) {
  // Built-in "Dublin" (external) and the user's "Dublin" (internal).
  EXPECT_FALSE(RemoveUserEnvPreset(EnvKindExternal, "Dublin"));
  EXPECT_FALSE(RemoveUserEnvPreset(EnvKindInternal, "Offices"));
  // The count shows that exactly one line goes; the external Dublin must survive its namesake.
  const int before = EnvironmentalConditionsList.Count();
  EXPECT_TRUE(RemoveUserEnvPreset(EnvKindInternal, "Dublin"));
  EXPECT_EQ(EnvironmentalConditionsList.Count(), before - 1);
  EXPECT_EQ(EnvPresetNames(EnvKindExternal, 1, false), QStringList{"Dublin"});
  EXPECT_TRUE(UserEnvPresetLines().isEmpty());
  // The list stays sorted: what is added later still finds its place.
  ASSERT_TRUE(AddEnvPresetLine(PairsLine("0", "1", "Attic", 0, 0)));
  // Kind and origin sort before the name: "0|0|Offices" stays ahead of "0|1|Attic" although Attic
  // comes first by alphabet.
  EXPECT_EQ(EnvironmentalConditionsList.Strings(0), PairsLine("0", "0", "Offices", 0, 0));
  // A name that differs only in case counts as a duplicate and is refused.
  EXPECT_FALSE(AddEnvPresetLine(PairsLine("0", "1", "ATTIC", 0, 0)));
}

TEST_F(EnvironmentalPresets, UserFileHoldsOnlyTheUsersLines) {
  // Made here so that the test does not depend on the save creating the folder.
  QDir().mkpath(TQelFilenames::UserDataDirectory());
  AddEnvPresetLine(PairsLine("1", "1", "Leeds", 0, 0));
  ASSERT_TRUE(SaveUserEnvironmentalConditions());
  QFile f(TQelFilenames::UserDefinedEnvironmentalConditionsFileName());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The user's lines come in list order, internal before external, each ended by CR LF. The four
  // built-in lines are left out.
  EXPECT_EQ(QString::fromLatin1(f.readAll()), PairsLine("0", "1", "Dublin", 1, 0) + "\r\n" +
                                                  PairsLine("1", "1", "Leeds", 0, 0) + "\r\n");
  f.close();
  // Read back at the next start the lines are the same.
  EnvironmentalConditionsList.Clear();
  // The list was emptied first, so what it holds now comes from the file alone, with the line ends
  // stripped.
  LoadEnvironmentalConditionsFile(f.fileName());
  EXPECT_EQ(EnvironmentalConditionsList.Items(),
            (QStringList{PairsLine("0", "1", "Dublin", 1, 0), PairsLine("1", "1", "Leeds", 0, 0)}));
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
}

TEST_F(EnvironmentalPresets, FailedSaveIsReportedAndKeepsTheList) {
  // A folder in the file's place cannot be opened for writing, which makes the save fail without
  // touching permissions.
  QDir().mkpath(TQelFilenames::UserDefinedEnvironmentalConditionsFileName()); // a folder
  const QStringList before = EnvironmentalConditionsList.Items();
  EXPECT_FALSE(SaveUserEnvironmentalConditions());
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  EXPECT_EQ(FPrompts.Entries()[0].kind, TPromptKind::Error);
  // The error number is matched as any digits, because it depends on the system.
  EXPECT_TRUE(FPrompts.Entries()[0].text.contains(
      QRegularExpression("^Error \\d+ saving user defined environmental conditions file to "
                         "disk\\.$")))
      << FPrompts.Entries()[0].text.toStdString();
  EXPECT_EQ(EnvironmentalConditionsList.Items(), before);
}

TEST(EnvironmentalFixedLists, BuildingUses) {
  const TBuildingUse *pool = FindBuildingUse("Swimming pool hall");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->Temperature, 25);
  EXPECT_EQ(pool->RH, 70);
  const TBuildingUse *wet = FindBuildingUse("BS5250 moist/wet occupancy");
  ASSERT_NE(wet, nullptr);
  EXPECT_EQ(wet->Temperature, 15);
  EXPECT_EQ(wet->RH, 85);
  // The search is case-sensitive, unlike the check for unique preset names.
  EXPECT_EQ(FindBuildingUse("swimming pool hall"), nullptr);
  // The two arrays are parallel, so an entry added to one must go into the other at the same
  // index.
  for (std::size_t i = 0; i < BuildingUses.size(); ++i)
    EXPECT_EQ(BuildingUses[i].Name, BuildingUseNames[i]) << i;
  EXPECT_EQ(FindBuildingUse(""), nullptr);
}
