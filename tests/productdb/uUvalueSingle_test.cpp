/*
 * Exercises the shared U-value data and the text files beside it. The fixture points the user data
 * folder at a temporary directory, so a test writes small files there, loads them through a
 * TSingletonRef or a free load function, and then checks global lists such as UvalueProductsList.
 * Those lists and the settings outlive a single test, which is why they are reset on both sides of
 * it. Messages to the user go to a recording service and are compared as text. The last test
 * leaves the fixture and checks the layout of the installed Env_sys.txt.
 */
#include "TestSupport.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uUvalueSingle.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The assertion ends only this helper, not the calling test, and needs a void function. The file
// is closed when f goes out of scope, so the caller can load it straight away.
void WriteAll(const QString &fileName, const QByteArray &bytes) {
  QFile f(fileName);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A file that cannot be opened gives the same empty result as an empty file, so use QFile::exists
// where the difference matters.
QByteArray ReadAll(const QString &fileName) {
  QFile f(fileName);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class UvalueSingleTest : public ::testing::Test {
protected:
  void SetUp() override {
    // If the temporary folder could not be made, this fatal failure keeps the test body from
    // running with some other folder in the settings.
    ASSERT_TRUE(FDir.isValid());
    FinalizeSingletons();
    QelSettings().UserDateSourceFolderUserDefined = FDir.path();
    UvalueNotesList.Clear();
    EnvironmentalConditionsList.Clear();
    SetUvalueTemplateReader(nullptr);
  }
  void TearDown() override {
    // Runs while the setting still names the temporary folder, because the end of the singleton
    // can save into whatever folder is set at that moment.
    FinalizeSingletons();
    QelSettings().UserDateSourceFolderUserDefined.clear();
    UvalueNotesList.Clear();
    EnvironmentalConditionsList.Clear();
    SetUvalueTemplateReader(nullptr);
  }
  QString Path(const QString &name) const { return FDir.filePath(name); }

  QTemporaryDir FDir;
  TRecordingPromptService FPrompts;
  // Declared after FPrompts because it takes its address: members are destroyed in reverse order,
  // so the scope ends while the service still exists.
  TScopedPromptService FScope{&FPrompts};
};

TEST_F(UvalueSingleTest, WithoutAFileTheSevenBuiltInFastenerRowsAreOffered) {
  TSingletonRef<TUvalueSingle> single;
  single->LoadMechFastCorr();
  ASSERT_EQ(MechFastCorrList.size(), 7);
  EXPECT_EQ(MechFastCorrList[0], "Clear cavity walls|||||");
  EXPECT_EQ(MechFastCorrList[1], "Wall with cavity fill, SS double triangle ties, 900 x 450 cntrs "
                                 "- walls upto 15m with >=90mm leaves|0.8|17|2.5|12.5|");
  EXPECT_EQ(MechFastCorrList[4], "Wall with cavity fill, mild steel twist ties, 900 x 450 cntrs "
                                 "- walls upto 15m with >=90mm leaves|0.8|60|2.5|80|");
  EXPECT_EQ(MechFastCorrList[5], "Warm pitched roof - insulation over rafters|0.8|17|6.7|7.45|");
  EXPECT_EQ(MechFastCorrList[6], "Conventional warm flat roof - roof membrane secured with "
                                 "mechanical fasteners|0.8|17|5|18.1|");
  // Five bars mean six fields in each row, also in the first one, where all but the name are
  // empty.
  for (const QString &line : MechFastCorrList)
    EXPECT_EQ(line.count('|'), 5) << qPrintable(line);
}

TEST_F(UvalueSingleTest, FastenerFileSkipsBlankAndNamelessLines) {
  // Two lines survive and they replace the built-in rows instead of adding to them. The empty
  // line, the line of blanks and the one starting with a bar are dropped. Kept lines are neither
  // trimmed at the bars nor checked for their number of fields: "Ties " keeps its blank and seven
  // fields, "Roof|1" has only two.
  WriteAll(Path("MechFastCorr.txt"),
           "Ties | 0.8|17|2.5|12.5||on\r\n\r\n   \r\n|0.8|17\r\nRoof|1\r\n");
  TSingletonRef<TUvalueSingle> single;
  single->LoadMechFastCorr();
  EXPECT_EQ(MechFastCorrList, (QStringList{"Ties | 0.8|17|2.5|12.5||on", "Roof|1"}));
}

TEST_F(UvalueSingleTest, UserThermalBridgesAreTrimmedAndHeldOnce) {
  // The first three lines count as one: they differ only in outer blanks or in case, and the first
  // spelling stays. The nameless and the empty line are dropped. The file has Studs before
  // Battens, so the expected order also shows that the list is sorted.
  WriteAll(Path("UserDefinedThermalBridges.txt"),
           "  Studs|Steel|0.002|50|1  \r\nStuds|Steel|0.002|50|1\r\nstuds|steel|0.002|50|1\r\n"
           "|nameless|0.1|0.13|1\r\n\r\nBattens|Softwood|0.118|0.13|1\r\n");
  TSingletonRef<TUvalueSingle> single;
  single->LoadUserDefinedThermalBridges();
  EXPECT_EQ(UserThermalBridgesList.Items(),
            (QStringList{"Battens|Softwood|0.118|0.13|1", "Studs|Steel|0.002|50|1"}));
}

TEST_F(UvalueSingleTest, NotesComeBackWithTheirLineBreaks) {
  // Byte AC marks a line break inside a note, since a real line end separates notes in the file.
  // It comes back as CR LF.
  WriteAll(Path("UserDefinedUvalueNotes.txt"), "Second note\r\nFirst line\xAC"
                                               "second line\r\n\r\nSecond note\r\n");
  LoadUvalueNotesFile(Path("UserDefinedUvalueNotes.txt"));
  EXPECT_EQ(UvalueNotesList.Items(), (QStringList{"First line\r\nsecond line", "Second note"}));
  LoadUvalueNotesFile(Path("none.txt")); // nothing, no message
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
}

TEST_F(UvalueSingleTest, UnreadableSideFilesAreReported) {
  // Folders with the names of the files: the paths exist but cannot be read as files, which
  // reaches the error branch. A path that does not exist would be passed over without a message.
  QDir(FDir.path()).mkdir("UserDefinedUvalueNotes.txt");
  QDir(FDir.path()).mkdir("UserDefinedThermalBridges.txt");
  QDir(FDir.path()).mkdir("env.txt");
  LoadUvalueNotesFile(Path("UserDefinedUvalueNotes.txt"));
  LoadEnvironmentalConditionsFile(Path("env.txt"));
  TSingletonRef<TUvalueSingle> single;
  single->LoadUserDefinedThermalBridges();
  const QStringList texts = FPrompts.Texts();
  // One message for each load, in the order of the calls. The indexes below depend on that order.
  ASSERT_EQ(texts.size(), 3);
  // The error number is matched as any digits, so the test does not depend on a particular code.
  const QRegularExpression notes("^Error \\d+ loading user defined U-value notes file from disk "
                                 "\\(.*UserDefinedUvalueNotes.txt\\)\\.$");
  EXPECT_TRUE(notes.match(texts[0]).hasMatch()) << qPrintable(texts[0]);
  // The spelling is that of the message in the program and is compared letter by letter, so both
  // have to change together. The path is expected with native separators.
  EXPECT_TRUE(texts[1].startsWith("Error ") &&
              texts[1].endsWith(" loading envirnomental conditions file from disk (" +
                                QDir::toNativeSeparators(Path("env.txt")) + ")."))
      << qPrintable(texts[1]);
  EXPECT_TRUE(texts[2].endsWith(" loading user defined thermal bridges file from disk."));
}

TEST_F(UvalueSingleTest, EnvironmentalConditionsKeepEachLineOnce) {
  WriteAll(Path("Env_sys.txt"), "0|0|Inside|a\r\n1|0|Outside|b\r\n");
  // "0|0|INSIDE|A" differs from a line of Env_sys.txt only in case, so four lines in two files
  // leave three in the list.
  WriteAll(Path("UserDefinedEnvironmentalConditions.txt"), "1|1|Mine|c\r\n0|0|INSIDE|A\r\n");
  WriteAll(Path("category.txt"), "Masonry|1|0|0||\r\n");
  WriteAll(Path("products.txt"), "1|Brick|102.5|\r\n");
  TSingletonRef<TUvalueSingle> single;
  // The program folder beside the tests holds no Env_sys.txt: load the stand-in first.
  LoadEnvironmentalConditionsFile(Path("Env_sys.txt"));
  // Adds the user's conditions to those already in the list. If it emptied the list first, the two
  // lines loaded above would be lost.
  LoadSystemMaterialsAndSideFiles();
  EXPECT_EQ(EnvironmentalConditionsList.Items(),
            (QStringList{"0|0|Inside|a", "1|0|Outside|b", "1|1|Mine|c"}));
  EXPECT_EQ(UvalueCategoriesList.Count(), 1);
  EXPECT_EQ(UvalueProductsList.Count(), 1);
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
}

TEST_F(UvalueSingleTest, UserTablesLoadOnlyWhenPresent) {
  TSingletonRef<TUvalueSingle> single;
  single->LoadUserCategoryAndProductTables();
  EXPECT_FALSE(ProductsLoaded);
  EXPECT_FALSE(CategoriesLoaded);
  // With only the materials file present, the two flags must differ: each table is marked as
  // loaded on its own.
  WriteAll(Path("USERMATS.TXT"), "3|Mine|10|\r\n");
  single->LoadUserCategoryAndProductTables();
  EXPECT_TRUE(ProductsLoaded);
  EXPECT_FALSE(CategoriesLoaded);
  ASSERT_EQ(UvalueProductsList.Count(), 1);
  EXPECT_TRUE(UvalueProductsList[0]->UserProduct);
  // Category 3 of the user's file becomes 3 + 100000 = 100003. A number already in that range,
  // such as the 100001 used in the next test, stays as it is.
  EXPECT_EQ(UvalueProductsList[0]->ProductCategory_ID, 100003);
  single->Clear();
  EXPECT_EQ(UvalueProductsList.Count(), 0);
}

TEST_F(UvalueSingleTest, TheLastReleaseSavesBeforeTheListsAreFreed) {
  // The blocks below set the lifetimes: the save is due when `first`, the last reference, goes at
  // the end of the outer block. All four tables are loaded before that.
  WriteAll(Path("USERCATS.TXT"), "Mine|100001|0|0||\r\n");
  WriteAll(Path("USERMATS.TXT"), "100001|Mine|10|\r\n");
  WriteAll(Path("category.txt"), "Masonry|1|0|0||\r\n");
  WriteAll(Path("products.txt"), "1|Brick|102.5|\r\n");
  {
    TSingletonRef<TUvalueSingle> first;
    first->LoadUserCategoryAndProductTables();
    LoadSystemMaterialsAndSideFiles();
    {
      TSingletonRef<TUvalueSingle> dialog; // a short-lived reference saves nothing
    }
    // The backup is written as part of a save, so its absence shows that the end of `dialog` saved
    // nothing.
    EXPECT_FALSE(QFile::exists(Path("USERMATS.BAK")));
    // The list is searched by category, name and thickness with three decimals, so the 10 in the
    // file has to be looked up as 10.000. The new density appears as 12.000, the eleventh field of
    // the saved line.
    UvalueProductsList[UvalueProductsList.IndexOf("100001|Mine|10.000")]->Density = 12;
    MaterialsDatabaseChanged = true;
  }
  EXPECT_EQ(UvalueProductsList.Count(), 0);
  // The backup holds the bytes from before the save, still in the short form written above.
  EXPECT_EQ(ReadAll(Path("USERMATS.BAK")), "100001|Mine|10|\r\n");
  EXPECT_TRUE(ReadAll(Path("USERMATS.TXT"))
                  .startsWith("100001|Mine|10.000||1|0|0.000000|0.000|"
                              "0.000|0.000|12.000|"));
  // A new life starts empty and unloaded, so it can never save empty lists over the files.
  TSingletonRef<TUvalueSingle> again;
  MaterialsDatabaseChanged = true;
  // Released by hand so that the file can be checked while `again` is still in scope. The change
  // flag is set, yet the saved line must survive.
  again.Release();
  EXPECT_TRUE(ReadAll(Path("USERMATS.TXT")).startsWith("100001|Mine|"));
}

TEST_F(UvalueSingleTest, ASaveFailureAtShutDownIsReportedNotThrown) {
  WriteAll(Path("category.txt"), "Masonry|1|0|0||\r\n");
  WriteAll(Path("products.txt"), "1|Brick|102.5|\r\n");
  TSingletonRef<TUvalueSingle> single;
  LoadSystemMaterialsAndSideFiles();
  MaterialsDatabaseChanged = true;
  // Set only after loading, so the tables are read from the good folder and the save alone meets a
  // folder that does not exist.
  QelSettings().UserDateSourceFolderUserDefined = Path("gone/away");
  // Called directly because the macro has to see the exception; one leaving a destructor would
  // normally end the program.
  EXPECT_NO_THROW(single.Release());
  ASSERT_EQ(FPrompts.Texts().size(), 3);
  EXPECT_TRUE(FPrompts.Texts()[2].contains("saving the materials database"));
}

TEST_F(UvalueSingleTest, TemplateEntriesForConstructionsAndDwellings) {
  WriteAll(Path("Walls.QTF"), "x");
  WriteAll(Path("Broken.QTF"), "x");
  WriteAll(Path("notes.txt"), "x");
  QDir(FDir.path()).mkdir("Folder.QTF");
  SetUvalueTemplateReader([](const QString &fileName, TUvalueTemplateContents &c) {
    if (fileName.endsWith("Broken.QTF"))
      return false;
    c.ProjectDescription = "Standard walls";
    c.Constructions = {{"External Wall", "Cavity wall"}, {"Roof", "Warm roof"}};
    // Only the second building is expected in the entries. Its index there is 1, its place in this
    // list, so the skipped one still counts.
    c.Buildings = {{1, "SAP 2001 house"}, {5, "SAP 10 house"}};
    return true;
  });
  TSingletonRef<TUvalueSingle> single;
  // Filled beforehand to show that both lists are replaced, not added to.
  QStringList entries{"stale"}, descriptions{"stale"};
  single->FillUvalueTemplateLists(entries, descriptions);
  const QString walls = QDir::toNativeSeparators(Path("Walls.QTF"));
  // The descriptions start with an empty item. Broken.QTF, whose reading fails, adds nothing.
  EXPECT_EQ(descriptions, (QStringList{"", "Standard walls"}));
  // The last field tells the kinds apart: 1 for a construction, 2 for a dwelling. A dwelling
  // leaves the element field empty and shows its own description without the project's in front.
  EXPECT_EQ(entries,
            (QStringList{
                "|External Wall|Standard walls - Cavity wall|" + walls + "|0|Standard walls|1",
                "|Roof|Standard walls - Warm roof|" + walls + "|1|Standard walls|1",
                "||SAP 10 house|" + walls + "|1|Standard walls|2",
            }));
}

// The installed table: every line has the 29 fields of the conditions dialog with numbers
// where numbers belong.
TEST(EnvSysTable, LinesHaveTheConditionsLayout) {
  const QString fileName = vuvtest::DataDir() + "/Env_sys.txt";
  QStringList lines;
  int code = 0;
  ASSERT_TRUE(TMaterialsLoadAndSave::ReadTextLines(fileName, lines, code)) << qPrintable(fileName);
  int internal = 0, external = 0;
  for (const QString &line : lines) {
    if (line.isEmpty())
      continue;
    const QStringList f = line.split('|');
    // Has to stop the test, since the checks below index up to f[28].
    ASSERT_EQ(f.size(), 29) << qPrintable(line);
    EXPECT_TRUE(f[0] == "0" || f[0] == "1") << qPrintable(line);
    EXPECT_EQ(f[1], "0") << qPrintable(line); // built-in
    EXPECT_FALSE(f[2].trimmed().isEmpty());
    for (int i = 3; i < 27; ++i) {
      bool ok = false;
      const double v = f[i].toDouble(&ok);
      EXPECT_TRUE(ok) << qPrintable(line) << " field " << i + 1;
      // Fields 3 to 26 hold 24 numbers in one of two orders. A name starting with ~ has twelve
      // values and then twelve humidities, from index 15 on. Other lines alternate, with humidity
      // second in each pair: index 4 gives (4 - 3) % 2 = 1.
      const bool humidity = f[2].startsWith('~') ? i >= 15 : (i - 3) % 2 == 1;
      if (humidity) {
        EXPECT_TRUE(v > 0 && v < 100) << qPrintable(line) << " field " << i + 1;
      }
    }
    EXPECT_TRUE(f[27].toInt() >= 0 && f[27].toInt() <= 6);
    EXPECT_TRUE(f[28] == "0" || f[28] == "1");
    (f[0] == "0" ? internal : external)++;
  }
  EXPECT_GT(internal, 0);
  EXPECT_GT(external, 0);
  // This test has no fixture, so it empties the global list itself, before counting and again
  // afterwards.
  EnvironmentalConditionsList.Clear();
  LoadEnvironmentalConditionsFile(fileName);
  EXPECT_EQ(EnvironmentalConditionsList.Count(), internal + external); // no line twice
  EnvironmentalConditionsList.Clear();
}

} // namespace
