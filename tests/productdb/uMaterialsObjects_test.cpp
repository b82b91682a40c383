/*
 * Checks how material categories and products travel between delimited text files, the global
 * sorted lists and back. Each test writes small files into a temporary folder, loads them through
 * TMaterialsLoadAndSave, then inspects the lists, the bytes of the saved files and the recorded
 * prompts. The lists, the loaded and changed flags and the settings are global, so the fixture
 * resets them around each test. Saving depends on that state: SaveDatabase writes only after
 * MaterialsDatabaseChanged is set, and it leaves alone a user file whose load failed.
 */
#include "TestSupport.h"
#include "uMaterialsObjects.h"
#include "uPromptService.h"
#include "uQelSingle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

// Lines are written here with "\xAC" for the Windows-1252 "¬" of the files.
const QByteArray kUserProduct =
    "100012|Board|25.000|B7|3|1|40.000000|0.625|50.000|1.250|30.000|0.130|0.192|600.000|0.000|"
    "38.000|0|0|1|0|Softwood|0.000|0.000|25.0|2|0|12|0|0|0|0|1|1400.000|0||0.000|0.000|0.000|"
    "0|0|-7|1|0.15000|Timber frame\xAC"
    "Softwood\xAC"
    "0.15\xAC"
    "0.13\xAC"
    "1|Wall ties|0.8000|17.0000|2.5000|12.5000|0.0000|0|BBA 12/3456|S1| ";

// Field numbers count from 1, as in the file layout, so 2 is the name. A number past the end gives
// an empty string instead of failing.
QString GetFieldText(const QString &line, int n) {
  return line.split('|').value(n - 1);
}

// A file that cannot be opened reads as empty, so a missing file and an empty one look the same;
// comparing with non-empty expected bytes still tells them apart from a good save.
QByteArray ReadAll(const QString &fileName) {
  QFile f(fileName);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces what the file held. The bytes reach the disk when f is destroyed on return, so a load
// on the caller's next line sees the whole file. A failed ASSERT leaves only this helper; the
// calling test goes on.
void WriteAll(const QString &fileName, const QByteArray &bytes) {
  QFile f(fileName);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The last line gets its line end too, so Lines({x}) is exactly what a save of one record must
// produce.
QByteArray Lines(std::initializer_list<QByteArray> lines) {
  QByteArray out;
  for (const QByteArray &l : lines)
    out += l + "\r\n";
  return out;
}

// FPrompts is declared before FScope because FScope takes its address: it is built first and
// destroyed last, so the installed service never points at a dead recorder.
class MaterialsFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    // SaveDatabase finds its files through this folder, so pointing it at the temporary directory
    // keeps the tests away from real user data.
    QelSettings().UserDateSourceFolderUserDefined = FDir.path();
    // Records left by an earlier test would change the counts and could win over new lines with
    // the same key, because the first record of a key is kept.
    UvalueCategoriesList.Clear();
    UvalueProductsList.Clear();
    CategoriesLoaded = ProductsLoaded = MaterialsDatabaseChanged = false;
    QelSettings().SortOnShortCode = false;
    // A failed load has a lasting effect, as SaveDatabase then refuses to write that file; without
    // this reset one test's failure could block the saves of the next.
    TMaterialsLoadAndSave::ResetLoadFailures();
  }
  // The folder setting is cleared as well, because the temporary directory it names is deleted
  // along with the fixture.
  void TearDown() override {
    QelSettings().UserDateSourceFolderUserDefined.clear();
    UvalueCategoriesList.Clear();
    UvalueProductsList.Clear();
    CategoriesLoaded = ProductsLoaded = MaterialsDatabaseChanged = false;
    QelSettings().SortOnShortCode = false;
  }
  QString Path(const char *name) const { return FDir.filePath(QString::fromLatin1(name)); }

  QTemporaryDir FDir;
  TRecordingPromptService FPrompts;
  TScopedPromptService FScope{&FPrompts};
};

// The input is already in written form, with all 54 fields and the exact decimals, so an unchanged
// load and save must give back the same bytes, including the single space in field 54.
TEST_F(MaterialsFilesTest, ProductLineRoundTripsByteForByte) {
  WriteAll(Path("USERMATS.TXT"), Lines({kUserProduct}));
  TMaterialsLoadAndSave::LoadProductTable(Path("USERMATS.TXT"), true, false);
  ASSERT_EQ(UvalueProductsList.Count(), 1);
  const TUvalueProduct *p = UvalueProductsList[0];
  EXPECT_TRUE(p->UserProduct);
  // Field 5 holds 3 and field 32 holds 1, which the record joins into -3; saving has to split it
  // again into 3 and 1 for the byte comparison below to hold.
  EXPECT_EQ(p->Moisturesens, -3); // thermal-insulation flag makes it negative
  // Inside the file the five parts are joined with "¬" so that they stay within field 44; in
  // memory they are joined with "|".
  EXPECT_EQ(p->zUProduct_StandardThermalBridgestr, "Timber frame|Softwood|0.15|0.13|1");
  EXPECT_EQ(p->UProduct_ProdIDz, -7);
  EXPECT_TRUE(p->Active);

  TMaterialsLoadAndSave::SaveProductTable(Path("out.txt"), true);
  EXPECT_EQ(ReadAll(Path("out.txt")), Lines({kUserProduct}));
}

// Values that the reader normalises: the first write shows the rule, the second load and write
// must give the same bytes again.
struct TNormalisingCase {
  // Serves as the test's name and as the text of its failure messages, so it states the rule being
  // tested.
  const char *what;
  // The raw input without its line end. It may be shorter than 54 fields.
  QByteArray line;
  // Passed to both the load and the save, so the record is written by the same kind of save that
  // matches its load.
  bool user;
  // The full line expected from the first save, again without its line end.
  QByteArray written;
};

// The case's own words in test lists and failure messages, not its bytes.
void PrintTo(const TNormalisingCase &c, std::ostream *os) {
  *os << c.what;
}

// Takes the temporary folder and the clean lists from MaterialsFilesTest, so each case starts with
// nothing loaded.
class ProductNormalisingTest : public MaterialsFilesTest,
                               public ::testing::WithParamInterface<TNormalisingCase> {};

// Two passes are needed: the first compares with the expected line, and the second shows that the
// normalised form is not changed again by another load and save.
TEST_P(ProductNormalisingTest, ReadsWritesAndStaysStable) {
  const TNormalisingCase &c = GetParam();
  WriteAll(Path("in.txt"), Lines({c.line}));
  TMaterialsLoadAndSave::LoadProductTable(Path("in.txt"), c.user, false);
  ASSERT_EQ(UvalueProductsList.Count(), 1) << c.what;
  TMaterialsLoadAndSave::SaveProductTable(Path("once.txt"), c.user);
  EXPECT_EQ(ReadAll(Path("once.txt")), Lines({c.written})) << c.what;

  // If the old record stayed, the reload would meet its key, keep the old one and prove nothing
  // about reading once.txt.
  UvalueProductsList.Clear();
  TMaterialsLoadAndSave::LoadProductTable(Path("once.txt"), c.user, false);
  TMaterialsLoadAndSave::SaveProductTable(Path("twice.txt"), c.user);
  EXPECT_EQ(ReadAll(Path("twice.txt")), ReadAll(Path("once.txt"))) << c.what;
}

// Field texts of an empty product as written; Canonical overrides some of them.
QByteArray Canonical(std::map<int, QByteArray> fields) {
  // Builds all 54 fields in order. Fields 2, 4, 21, 35, 44, 45, 52 and 53 match none of the
  // branches below and stay empty, as they are the text fields.
  QList<QByteArray> f;
  for (int n = 1; n <= 54; ++n) {
    QByteArray v;
    // The number of decimals belongs to the field: whole numbers here, three decimals for most
    // measures, six for field 7, five for field 43, four for 46 to 50 and one for 24.
    if (n == 1 || n == 6 || (n >= 17 && n <= 19) || (n >= 25 && n <= 32) || n == 34 ||
        (n >= 39 && n <= 42) || n == 51)
      v = "0";
    else if (n == 3 || (n >= 8 && n <= 16) || n == 22 || n == 23 || n == 33 || (n >= 36 && n <= 38))
      v = "0.000";
    else if (n == 7)
      v = "0.000000";
    else if (n == 43)
      v = "0.00000";
    else if (n >= 46 && n <= 50)
      v = "0.0000";
    else if (n == 24)
      v = "0.0";
    else if (n == 5 || n == 20)
      v = "1";
    else if (n == 54)
      v = " ";
    // Overrides come after the defaults so that they win, and count() lets an override be an empty
    // text. A key outside 1 to 54 is ignored without notice.
    if (fields.count(n))
      v = fields[n];
    f.append(v);
  }
  return f.join('|');
}

// A line of the given fields, as long as its last given field, the others empty.
QByteArray Raw(std::map<int, QByteArray> fields) {
  // The map is sorted, so its last key is the length of the line: {1, "1"} and {5, "4"} give
  // "1||||4". The map must not be empty and its keys must start at 1.
  QList<QByteArray> f(fields.rbegin()->first);
  for (const auto &[n, v] : fields)
    f[n - 1] = v;
  return f.join('|');
}

// Worked example for the user case: category 12 becomes 100012, thickness 12.5 is written as
// 12.500 in field 3 and copied as 12.5 to field 24, moisture 0 becomes 1, and the first free id is
// -1. In the bridge cases field 20 is 1 when the bridge thickness follows the material and 0 when
// it is fixed; an input of 0 stays 0 only if field 19 marks a bridge. The lowest moisture value is
// written as 2147483647 with flag 1.
INSTANTIATE_TEST_SUITE_P(
    Rules, ProductNormalisingTest,
    ::testing::Values(
        TNormalisingCase{
            "bridge flag 0.000.1 follows the material, pattern 15 -> 12, -1 -> 0",
            Raw({{1, "12"},
                 {2, "Brick"},
                 {19, "1"},
                 {20, "0.000.1"},
                 {24, "10"},
                 {26, "-1"},
                 {27, "15"},
                 {54, "0"}}),
            false,
            Canonical({{1, "12"}, {2, "Brick"}, {19, "1"}, {24, "10.0"}, {27, "12"}, {54, "0"}})},
        TNormalisingCase{"bridge flag 2 follows; 0 with a bridge stays fixed",
                         Raw({{1, "1"}, {19, "2"}, {20, "2"}, {21, "M"}, {24, "10"}}), false,
                         Canonical({{1, "1"}, {19, "2"}, {21, "M"}, {24, "10.0"}})},
        TNormalisingCase{"bridged product with flag 0 keeps the fixed thickness",
                         Raw({{1, "1"}, {3, "50"}, {19, "1"}, {20, "0"}, {24, "10"}}), false,
                         Canonical({{1, "1"}, {3, "50.000"}, {19, "1"}, {20, "0"}, {24, "10.0"}})},
        TNormalisingCase{"unbridged product: flag follows, bridge thickness from the thickness",
                         Raw({{1, "1"}, {3, "102.5"}, {19, "0"}, {20, "0"}, {24, "0"}}), false,
                         Canonical({{1, "1"}, {3, "102.500"}, {24, "102.5"}})},
        TNormalisingCase{
            "user category below 100000 moves up; moisture 0 becomes 1; id given",
            "12|Board|12.5||0|1", true,
            Canonical(
                {{1, "100012"}, {2, "Board"}, {3, "12.500"}, {6, "1"}, {24, "12.5"}, {41, "-1"}})},
        TNormalisingCase{"insulation flag: sign kept through the absolute value",
                         Raw({{1, "1"}, {5, "4"}, {32, "1"}}), false,
                         Canonical({{1, "1"}, {5, "4"}, {32, "1"}})},
        // Its absolute value did not fit a 32-bit number, so it read back as 1.
        TNormalisingCase{"the lowest moisture value keeps its size and sign",
                         Raw({{1, "1"}, {5, "-2147483648"}}), false,
                         Canonical({{1, "1"}, {5, "2147483647"}, {32, "1"}})},
        TNormalisingCase{"four-field standard bridge gets its fifth field; commas read as points",
                         Raw({{1, "5"},
                              {2, "Stud"},
                              {3, "89,5"},
                              {19, "1"},
                              {44, "A\xAC"
                                   "B\xAC"
                                   "0,1\xAC"
                                   "0.2"}}),
                         false,
                         Canonical({{1, "5"},
                                    {2, "Stud"},
                                    {3, "89.500"},
                                    {19, "1"},
                                    {20, "0"},
                                    {24, "89.5"},
                                    {44, "A\xAC"
                                         "B\xAC"
                                         "0,1\xAC"
                                         "0.2\xAC"
                                         "0"}})}),
    [](const ::testing::TestParamInfo<TNormalisingCase> &c) {
      // GoogleTest accepts only letters, digits and underscores in such a name and needs each to
      // be unique, so the free text cannot be used as it stands.
      return ReadableTestName(c.index, c.param.what);
    });

// ProductToLine and CategoryToLine work on one record in memory, so this test needs neither the
// fixture nor a file.
TEST(MaterialsLines, TextFieldsCannotBreakTheLine) {
  TUvalueProduct p(true);
  p.Name = "A|B\r\nC";
  p.UProduct_MechanicalFastenerCorrectionDescription = "Ties|x";
  p.zUProduct_StandardThermalBridgestr = "d|m|0.1|0.13|1";
  const QString line = TMaterialsLoadAndSave::ProductToLine(p);
  // 53 bars separate 54 fields; a bar let through from any text would raise the count and shift
  // every field after it.
  EXPECT_EQ(line.count('|'), 53);
  // In a name the bar is dropped and the line break becomes one space.
  EXPECT_EQ(GetFieldText(line, 2), "AB C");
  EXPECT_EQ(GetFieldText(line, 44), QString("d\u00ACm\u00AC0.1\u00AC0.13\u00AC1"));
  EXPECT_EQ(GetFieldText(line, 45), "Tiesx");
  TUvalueCategory c(true);
  c.CategoryNotes = "one\r\ntwo|three\nfour";
  // Notes keep their line breaks as "¬", one for "\r\n" as well as for "\n" alone, while a bar
  // inside them is dropped.
  EXPECT_EQ(TMaterialsLoadAndSave::CategoryToLine(c),
            QString("|0|0|0|one\u00ACtwothree\u00ACfour|"));
}

TEST_F(MaterialsFilesTest, ShortAndBadLinesLoadWhatIsSound) {
  // 30 fields only, bad numbers, blank lines, and an unknown category: all kept as far as sound.
  WriteAll(Path("products.txt"), Lines({"7|Thirty|50.000|S|2|1|x|0.5|y|||||||||||1|B|||||||||", "",
                                        "   ", "999|Orphan|abc|", "garbage"}));
  // Of the five lines the empty one and the one holding only spaces are skipped, which leaves
  // three records.
  TMaterialsLoadAndSave::LoadProductTable(Path("products.txt"), false, false);
  ASSERT_EQ(UvalueProductsList.Count(), 3);
  const TUvalueProduct *thirty = UvalueProductsList[UvalueProductsList.IndexOf("7|Thirty|50.000")];
  ASSERT_NE(thirty, nullptr);
  // An unreadable number becomes 0 and does not disturb its neighbours: field 8, between "x" and
  // "y", still gives 0.5.
  EXPECT_EQ(thirty->zThResV, 0);
  EXPECT_EQ(thirty->ThResT, 0.5);
  EXPECT_EQ(thirty->Moisturesens, 2); // not thermal insulation
  EXPECT_TRUE(thirty->Active);
  EXPECT_TRUE(thirty->UProduct_MechanicalFastenerCorrectionDescription.isEmpty());
  EXPECT_TRUE(thirty->UProduct_SourceStr.isEmpty());
  // Field 20 is 1, so the bridge thickness follows the product's 50 although field 24 is empty.
  EXPECT_EQ(thirty->BridgeThickness, 50.0);
  // The key is category, name and thickness with three decimals; "abc" reads as 0, hence the
  // 0.000.
  EXPECT_GE(UvalueProductsList.IndexOf("999|Orphan|0.000"), 0);
  EXPECT_GE(UvalueProductsList.IndexOf("0||0.000"), 0); // "garbage" is an unreadable id
  EXPECT_TRUE(ProductsLoaded);
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
}

// Both lines give the same key: case does not count in the name, and 25.0004 rounds to 25.000. The
// second line is dropped without a prompt, unlike a duplicate category.
TEST_F(MaterialsFilesTest, DuplicateProductKeyKeepsTheFirstSilently) {
  WriteAll(Path("products.txt"), Lines({"7|Board|25|A|1|1", "7|BOARD|25.0004|B|1|4"}));
  TMaterialsLoadAndSave::LoadProductTable(Path("products.txt"), false, false);
  ASSERT_EQ(UvalueProductsList.Count(), 1);
  EXPECT_EQ(UvalueProductsList[0]->Shortcode, "A");
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
}

// User ids are negative and count downwards. The line without an id comes before the one with -7,
// so numbers can be given out only once the whole file has been read: A gets -8 and C gets -9.
TEST_F(MaterialsFilesTest, UserProductsWithoutIdsAreNumberedAfterTheHighest) {
  const QByteArray seven = Raw({{1, "100001"}, {2, "B seven"}, {3, "10"}, {41, "-7"}});
  WriteAll(Path("USERMATS.TXT"), Lines({"100001|A no id|10|", seven, "100001|C no id|10|"}));
  TMaterialsLoadAndSave::LoadProductTable(Path("USERMATS.TXT"), true, false);
  ASSERT_EQ(UvalueProductsList.Count(), 3);
  EXPECT_EQ(UvalueProductsList[1]->UProduct_ProdIDz, -7);
  // Returns the size of the id without its sign, so -9 counts as 9.
  EXPECT_EQ(HighestUserProductID(), 9);
  EXPECT_EQ(UvalueProductsList[0]->UProduct_ProdIDz, -8);
  EXPECT_EQ(UvalueProductsList[2]->UProduct_ProdIDz, -9);
}

// The source line has fastener and source data in every field checked below, so empty values in
// the copy show that they were dropped and not merely absent.
TEST_F(MaterialsFilesTest, CloneTakesANewIdAndDropsFastenerAndSourceData) {
  WriteAll(Path("USERMATS.TXT"), Lines({kUserProduct}));
  TMaterialsLoadAndSave::LoadProductTable(Path("USERMATS.TXT"), true, false);
  TUvalueProduct *source = UvalueProductsList[0];
  // Switched off so that the check on the copy shows it starts active whatever the source says.
  source->Active = false;
  auto copy = TUvalueProduct::zCloneProduct(*source);
  // The highest id in the list is 7, so the next free one is -8; keeping -7 would give two
  // products the same id.
  EXPECT_EQ(copy->UProduct_ProdIDz, -8);
  EXPECT_TRUE(copy->Active);
  EXPECT_EQ(copy->Name, "Board");
  EXPECT_EQ(copy->zUProduct_StandardThermalBridgestr, source->zUProduct_StandardThermalBridgestr);
  EXPECT_TRUE(copy->UProduct_MechanicalFastenerCorrectionDescription.isEmpty());
  EXPECT_EQ(copy->UProduct_Alpha, 0);
  EXPECT_EQ(copy->UProduct_FastenerTC, 0);
  EXPECT_EQ(copy->UProduct_mmsquFastenersxArea, 0);
  EXPECT_TRUE(copy->UProduct_SourceStr.isEmpty());
  EXPECT_TRUE(copy->UProduct_SourceIDs.isEmpty());
}

// Covers the id shift from 12 to 100012, the notes and the change of encoding in one record.
TEST_F(MaterialsFilesTest, CategoryLinesRoundTripWithNotesAndUserIds) {
  // A byte-order mark is accepted (and says UTF-8); the file is written back in Windows-1252.
  const QByteArray user = "Insulation|12|0|3|First line\xC2\xAC"
                          "Second line|ins.png";
  WriteAll(Path("USERCATS.TXT"), "\xEF\xBB\xBF" + Lines({user}));
  TMaterialsLoadAndSave::LoadCategoryTable(Path("USERCATS.TXT"), true, false);
  ASSERT_EQ(UvalueCategoriesList.Count(), 1);
  const TUvalueCategory *c = UvalueCategoriesList[0];
  EXPECT_EQ(c->Category_ID, 100012);
  // Keys are padded to seven digits so that sorting them as text gives numeric order.
  EXPECT_EQ(UvalueCategoriesList.Strings(0), "0100012");
  EXPECT_EQ(c->CategoryNotes, "First line\r\nSecond line");

  const QByteArray expected = "Insulation|100012|0|3|First line\xAC"
                              "Second line|ins.png\r\n";
  // Only a category file was loaded, so the flags are set by hand; without the change mark
  // SaveDatabase would write nothing.
  CategoriesLoaded = ProductsLoaded = MaterialsDatabaseChanged = true;
  TMaterialsLoadAndSave::SaveDatabase();
  EXPECT_EQ(ReadAll(Path("USERCATS.TXT")), expected);
  UvalueCategoriesList.Clear();
  // This time the file has no byte-order mark and is read as Windows-1252. The id is already above
  // 100000 and must not be moved a second time.
  TMaterialsLoadAndSave::LoadCategoryTable(Path("USERCATS.TXT"), true, false);
  EXPECT_EQ(UvalueCategoriesList[0]->Category_ID, 100012);
  // "¬" is the byte AC in Latin-1 as well, so the text compares directly with the file's bytes
  // once the line end is cut off.
  EXPECT_EQ(TMaterialsLoadAndSave::CategoryToLine(*UvalueCategoriesList[0]).toLatin1(),
            expected.chopped(2));
}

// The third line shows that a seven-digit id fills the key without padding.
TEST_F(MaterialsFilesTest, DuplicateCategoryIsReportedAndTheFirstKept) {
  WriteAll(Path("category.txt"), Lines({"Masonry|5|0|0||", "Other|5|0|0||", "Ids|1234567|0|0||"}));
  TMaterialsLoadAndSave::LoadCategoryTable(Path("category.txt"), false, false);
  ASSERT_EQ(UvalueCategoriesList.Count(), 2);
  EXPECT_EQ(UvalueCategoriesList[0]->CategoryName, "Masonry");
  EXPECT_EQ(UvalueCategoriesList.Strings(1), "1234567");
  EXPECT_EQ(FPrompts.Texts(), QStringList{"Duplicate Category index (0000005) in " +
                                          QDir::toNativeSeparators(Path("category.txt"))});
}

// The third argument of the load removes the old system records first. User records share the same
// lists and must survive, so they are loaded before the system files here.
TEST_F(MaterialsFilesTest, ClearingBeforeLoadingRemovesOnlySystemRecords) {
  WriteAll(Path("USERCATS.TXT"), Lines({"Mine|1|0|0||"}));
  WriteAll(Path("USERMATS.TXT"), Lines({"1|My board|10|"}));
  WriteAll(Path("category.txt"), Lines({"Old|1|0|0||"}));
  WriteAll(Path("products.txt"), Lines({"1|Old board|10|"}));
  TMaterialsLoadAndSave::LoadCategoryTable(Path("USERCATS.TXT"), true, false);
  TMaterialsLoadAndSave::LoadProductTable(Path("USERMATS.TXT"), true, false);
  TMaterialsLoadAndSave::LoadCategoryTable(Path("category.txt"), false, false);
  TMaterialsLoadAndSave::LoadProductTable(Path("products.txt"), false, false);
  WriteAll(Path("category.txt"), Lines({"New|2|0|0||"}));
  WriteAll(Path("products.txt"), Lines({"2|New board|10|"}));
  TMaterialsLoadAndSave::LoadCategoryTable(Path("category.txt"), false, true);
  TMaterialsLoadAndSave::LoadProductTable(Path("products.txt"), false, true);
  ASSERT_EQ(UvalueCategoriesList.Count(), 2);
  // Keys decide the order: 0000002 sorts before 0100001, the shifted id of "Mine".
  EXPECT_EQ(UvalueCategoriesList[0]->CategoryName, "New");
  EXPECT_EQ(UvalueCategoriesList[1]->CategoryName, "Mine");
  ASSERT_EQ(UvalueProductsList.Count(), 2);
  EXPECT_GE(UvalueProductsList.IndexOf("100001|My board|10.000"), 0);
  EXPECT_GE(UvalueProductsList.IndexOf("2|New board|10.000"), 0);
}

// With the setting on, the code stands between category and name. "|" sorts after letters and
// digits, so the product without a code comes last.
TEST_F(MaterialsFilesTest, ShortCodeSortingPutsTheCodeFirstInTheKey) {
  QelSettings().SortOnShortCode = true;
  WriteAll(Path("products.txt"), Lines({"3|Alpha|10|Z9", "3|Beta|10|A1", "3|Gamma|10|"}));
  TMaterialsLoadAndSave::LoadProductTable(Path("products.txt"), false, false);
  ASSERT_EQ(UvalueProductsList.Count(), 3);
  EXPECT_EQ(UvalueProductsList.Strings(0), "3|A1|Beta|10.000");
  EXPECT_EQ(UvalueProductsList.Strings(1), "3|Z9|Alpha|10.000");
  EXPECT_EQ(UvalueProductsList.Strings(2), "3||Gamma|10.000");
  // GetKeyText builds the key from the current setting, so the same record now gives its key
  // without the code.
  QelSettings().SortOnShortCode = false;
  EXPECT_EQ(UvalueProductsList[2]->GetKeyText(), "3|Gamma|10.000");
}

// A failed load must also leave the loaded flags false, so that nothing later takes the empty
// lists for real data.
TEST_F(MaterialsFilesTest, AMissingFileRaises) {
  EXPECT_THROW(TMaterialsLoadAndSave::LoadProductTable(Path("none.txt"), false, false),
               EMaterialsFileError);
  EXPECT_THROW(TMaterialsLoadAndSave::LoadCategoryTable(Path("none.txt"), false, false),
               EMaterialsFileError);
  EXPECT_FALSE(ProductsLoaded);
  EXPECT_FALSE(CategoriesLoaded);
}

// ---- Saving ----

class MaterialsSaveTest : public MaterialsFilesTest {
protected:
  // The base SetUp has to run first, because Path and the empty lists depend on it. "102.5" is
  // loosely written on purpose: any rewrite of products.txt shows up as "102.500".
  void SetUp() override {
    MaterialsFilesTest::SetUp();
    WriteAll(Path("USERCATS.TXT"), Lines({"Mine|100001|0|0||"}));
    WriteAll(Path("USERMATS.TXT"), Lines({kUserProduct}));
    WriteAll(Path("category.txt"), Lines({"Masonry|1|0|0||"}));
    WriteAll(Path("products.txt"), Lines({"1|Brick|102.5|"}));
    LoadAll();
  }
  // The lists are emptied first, since loading the same files twice would report duplicate
  // categories and keep the old products.
  void LoadAll() {
    UvalueCategoriesList.Clear();
    UvalueProductsList.Clear();
    TMaterialsLoadAndSave::LoadProductTable(Path("USERMATS.TXT"), true, false);
    TMaterialsLoadAndSave::LoadCategoryTable(Path("USERCATS.TXT"), true, false);
    TMaterialsLoadAndSave::LoadCategoryTable(Path("category.txt"), false, false);
    TMaterialsLoadAndSave::LoadProductTable(Path("products.txt"), false, false);
  }
  // Lists files only, sorted by name with upper case first, so an unexpected backup would show up.
  QStringList Files() const { return QDir(FDir.path()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(MaterialsSaveTest, NothingIsWrittenWhenNothingChanged) {
  const QByteArray before = ReadAll(Path("products.txt"));
  TMaterialsLoadAndSave::SaveDatabase();
  EXPECT_EQ(ReadAll(Path("products.txt")), before); // the loose "102.5" would become "102.500"
  EXPECT_EQ(Files(), (QStringList{"USERCATS.TXT", "USERMATS.TXT", "category.txt", "products.txt"}));
}

TEST_F(MaterialsSaveTest, AChangeWritesAllFourFilesAfterBackingThemUp) {
  // The old bytes are taken before the save, as they are what the backups must contain.
  const QByteArray oldUser = ReadAll(Path("USERMATS.TXT"));
  const QByteArray oldSystem = ReadAll(Path("products.txt"));
  // Editing a record in place is not noticed by itself; the flag on the next line is what makes
  // SaveDatabase write.
  UvalueProductsList[UvalueProductsList.IndexOf("100012|Board|25.000")]->Density = 35;
  MaterialsDatabaseChanged = true;
  TMaterialsLoadAndSave::SaveDatabase();
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
  // The backup's extension follows the case of the original: .TXT gives .BAK and .txt gives .bak.
  EXPECT_EQ(ReadAll(Path("USERMATS.BAK")), oldUser);
  EXPECT_EQ(ReadAll(Path("products.bak")), oldSystem);
  EXPECT_TRUE(QFile::exists(Path("USERCATS.BAK")));
  EXPECT_TRUE(QFile::exists(Path("category.bak")));
  EXPECT_TRUE(ReadAll(Path("USERMATS.TXT")).contains("|35.000|"));
  EXPECT_EQ(ReadAll(Path("products.txt")),
            "1|Brick|102.500||1|0|0.000000|0.000|0.000|0.000|0.000|0.000|0.000|0.000|0.000|"
            "0.000|0|0|0|1||0.000|0.000|102.5|0|0|0|0|0|0|0|0|0.000|0||0.000|0.000|0.000|0|0|0|"
            "0|0.00000|||0.0000|0.0000|0.0000|0.0000|0.0000|0||| \r\n");
  // Only user records go to the user files and only system records to the system files.
  EXPECT_EQ(ReadAll(Path("USERCATS.TXT")), "Mine|100001|0|0||\r\n");
  EXPECT_EQ(ReadAll(Path("category.txt")), "Masonry|1|0|0||\r\n");

  // A second save in the same run without a new change keeps the backups of the old files.
  TMaterialsLoadAndSave::SaveDatabase();
  EXPECT_EQ(ReadAll(Path("USERMATS.BAK")), oldUser);

  // What was written loads back to the same records.
  LoadAll();
  EXPECT_EQ(UvalueProductsList.Count(), 2);
  EXPECT_EQ(UvalueCategoriesList.Count(), 2);
}

TEST_F(MaterialsSaveTest, AFailedBackupIsReportedAndTheFileWrittenAllTheSame) {
  // A folder with the backup's name makes the copy fail while the file itself can still be
  // written.
  ASSERT_TRUE(QDir(FDir.path()).mkdir("USERMATS.BAK"));
  UvalueProductsList[UvalueProductsList.IndexOf("100012|Board|25.000")]->Density = 35;
  MaterialsDatabaseChanged = true;
  TMaterialsLoadAndSave::SaveDatabase();
  ASSERT_EQ(FPrompts.Texts().size(), 1);
  // The error number depends on the system, so any digits match. The paths are escaped because
  // their dots, and on Windows possibly other characters, mean something in a pattern.
  const QRegularExpression copying("^Error \\d+ copying " +
                                   QRegularExpression::escape(Path("USERMATS.TXT")) + " to " +
                                   QRegularExpression::escape(Path("USERMATS.BAK")) + "$");
  EXPECT_TRUE(copying.match(FPrompts.Texts()[0]).hasMatch()) << qPrintable(FPrompts.Texts()[0]);
  EXPECT_TRUE(ReadAll(Path("USERMATS.TXT")).contains("|35.000|"));
}

TEST_F(MaterialsSaveTest, AnUnreadableUserFileIsNeverSavedOver) {
  // A folder in place of the file: it exists but cannot be read.
  UvalueCategoriesList.Clear();
  UvalueProductsList.Clear();
  // The file has to go first, since a folder cannot be created under a name already in use.
  QFile::remove(Path("USERMATS.TXT"));
  ASSERT_TRUE(QDir(FDir.path()).mkdir("USERMATS.TXT"));
  EXPECT_THROW(TMaterialsLoadAndSave::LoadProductTable(Path("USERMATS.TXT"), true, false),
               EMaterialsFileError);
  TMaterialsLoadAndSave::LoadCategoryTable(Path("category.txt"), false, false);
  TMaterialsLoadAndSave::LoadProductTable(Path("products.txt"), false, false);
  MaterialsDatabaseChanged = true;
  // Writing here would replace the user's products with the few records in memory, so the save
  // reports the file by prompt and passes over it without raising.
  EXPECT_NO_THROW(TMaterialsLoadAndSave::SaveDatabase());
  EXPECT_TRUE(QFileInfo(Path("USERMATS.TXT")).isDir());
  ASSERT_EQ(FPrompts.Texts().size(), 1);
  EXPECT_TRUE(FPrompts.Texts()[0].startsWith(QDir::toNativeSeparators(Path("USERMATS.TXT")) +
                                             " could not be read"));
  EXPECT_TRUE(MaterialsDatabaseChanged); // not everything was saved
}

// With the folder missing, both category files fail with a prompt each and the save still ends in
// an exception. Exactly two prompts also means that files which do not exist cause no backup
// message.
TEST_F(MaterialsSaveTest, WriteFailuresAreReportedOrRaised) {
  MaterialsDatabaseChanged = true;
  QelSettings().UserDateSourceFolderUserDefined = FDir.filePath("missing/folder");
  EXPECT_THROW(TMaterialsLoadAndSave::SaveDatabase(), EMaterialsFileError);
  const QStringList texts = FPrompts.Texts();
  ASSERT_EQ(texts.size(), 2);
  EXPECT_TRUE(texts[0].startsWith("Error ")) << qPrintable(texts[0]);
  EXPECT_TRUE(texts[0].endsWith(" saving categories file to disk."));
  EXPECT_TRUE(texts[1].endsWith(" saving system & manufacturers categories file to disk."));
}

} // namespace
