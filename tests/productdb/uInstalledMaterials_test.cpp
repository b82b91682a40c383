/*
 * Runs InstallMaterialsDatabase on temporary folders, then checks the shipped materials pair
 * against a shared CSV table. The base fixture supplies source, target and common data folders and
 * a recording prompt service, so tests can compare copied bytes, result codes and unexpected
 * prompts. The derived fixture brings in the global category and product lists, which its first
 * test fills by installing and loading and then writes back by saving. The CSV is parsed by code
 * local to the tests, so the expected values do not come from the code being tested. Settings,
 * lists and the folder override outlive a test, hence the resets around it.
 */
#include "TestSupport.h"
#include "uInstalledMaterials.h"
#include "uMaterialsObjects.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uUvalueSingle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

// A file that cannot be opened reads as empty bytes, the same as an empty file. Tests that compare
// two results of this function must therefore make sure elsewhere that the expected side is not
// empty.
QByteArray ReadAll(const QString &fileName) {
  QFile f(fileName);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fatal assertion leaves only this helper: the calling test is marked as failed but runs on.
// The file is closed when f goes out of scope, so the bytes are on disk before the next call reads
// them.
void WriteAll(const QString &fileName, const QByteArray &bytes) {
  // Without the Text flag Qt does not translate line ends, so "\r\n" is stored as given on every
  // platform.
  QFile f(fileName);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(fileName);
  f.write(bytes);
}

// Sorting ignores case, so "products.txt" comes before "USERCATS.TXT". Folders are listed as well,
// so a stray one left in the target would also show up.
QStringList Entries(const QString &folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                QDir::Name | QDir::IgnoreCase);
}

// One material of the shared table, read here without the generator's code.
struct TCsvMaterial {
  QString Name, Category, Source;
  // Units follow the column headings: W/mK, kg/m3, J/kgK, and the vapour resistance factor, which
  // has none.
  double Lambda = 0, Density = 0, SpecificHeat = 0, Mu = 0;
};

// Splits one line at commas outside quotes. For example a,"b, ""c""",d gives the three fields a /
// b, "c" / d. A quoted field cannot run over a line end, because ReadCsv cuts the text at line
// feeds first.
QStringList SplitCsvLine(const QString &line) {
  QStringList fields;
  QString field;
  bool quoted = false;
  for (int i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one quote character; the extra ++i skips its
      // second half. The length test keeps the look-ahead inside the line.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"')
        field += c, ++i;
      else if (c == '"')
        quoted = false;
      else
        field += c;
    } else if (c == '"')
      quoted = true;
    else if (c == ',')
      fields.append(field), field.clear();
    else
      field += c;
  }
  // The last field has no comma after it, so it is added here. An empty line thus gives one empty
  // field, not zero fields.
  fields.append(field);
  return fields;
}

// Columns are found by heading, so their order in the table may change. An unreadable file gives
// an empty vector, which the callers assert against before using the rows.
std::vector<TCsvMaterial> ReadCsv(const QString &fileName) {
  std::vector<TCsvMaterial> out;
  QStringList lines = QString::fromUtf8(ReadAll(fileName)).split('\n');
  if (lines.isEmpty())
    return out;
  // Trimming also removes the '\r' of a Windows line end, which would otherwise stick to the last
  // heading and make its lookup fail.
  const QStringList header = SplitCsvLine(lines.takeFirst().trimmed());
  auto col = [&](const char *name) { return header.indexOf(QString::fromLatin1(name)); };
  const int name = col("name"), category = col("category"), lambda = col("lambda_W_per_mK"),
            density = col("density_kg_per_m3"), heat = col("specific_heat_J_per_kgK"),
            mu = col("vapour_resistance_factor_mu"), source = col("source");
  for (const QString &raw : lines) {
    const QString line = raw.trimmed();
    if (line.isEmpty())
      continue;
    const QStringList f = SplitCsvLine(line);
    TCsvMaterial m;
    // value() returns an empty string for an index outside the row, including the -1 of a heading
    // that was not found. Text then stays empty and the numbers below become 0, without an
    // out-of-range access.
    m.Name = f.value(name).trimmed();
    m.Category = f.value(category).trimmed();
    m.Source = f.value(source).trimmed();
    m.Lambda = f.value(lambda).toDouble();
    m.Density = f.value(density).toDouble();
    m.SpecificHeat = f.value(heat).toDouble();
    m.Mu = f.value(mu).toDouble();
    out.push_back(m);
  }
  return out;
}

const char *const kCsv = "data/materials/generic_materials.csv";

QString CsvPath() {
  return vuvtest::SharedDir() + "/" + kCsv;
}

// Small stand-ins for the shipped pair: the installer copies bytes, it does not read them.
const QByteArray kCategory = "Masonry|1|0|0||\r\n";
const QByteArray kProducts = "1|Brick|0.000||1|1|1.298701\r\n";

class InstalledMaterialsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure here makes the test framework skip the test body, so no test works with a
    // folder that could not be created.
    ASSERT_TRUE(FSource.isValid() && FTarget.isValid() && FCommon.isValid());
    // The event log of the installation goes to a folder of the test.
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FCommon.path());
  }
  // The folder behind the override is deleted together with the fixture, so its path must not
  // remain set for the next test.
  void TearDown() override { SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString()); }

  QString Source(const QString &name) const { return FSource.filePath(name); }
  QString Target(const QString &name) const { return FTarget.filePath(name); }
  void WriteSourcePair() {
    WriteAll(Source("category.txt"), kCategory);
    WriteAll(Source("products.txt"), kProducts);
  }

  // Each test gets a new fixture object, and these folders delete themselves with their contents,
  // so files do not carry over from one test to another.
  QTemporaryDir FSource, FTarget, FCommon;
  TRecordingPromptService FPrompts;
  // Declared after FPrompts because it holds its address: members are destroyed in reverse order,
  // so the scope ends while the recorder still exists.
  TScopedPromptService FScope{&FPrompts};
};

TEST_F(InstalledMaterialsTest, InstallsBothFilesIntoAFolderWithoutThem) {
  WriteSourcePair();
  // The user's own database does not stand in the way and is left as it is.
  WriteAll(Target("USERCATS.TXT"), "Mine|100001|0|0||\r\n");
  WriteAll(Target("USERMATS.TXT"), "100001|My board|12.5|\r\n");
  QString error;
  EXPECT_EQ(InstallMaterialsDatabase(FSource.path(), FTarget.path(), &error),
            TInstallMaterialsResult::Installed)
      << qPrintable(error);
  EXPECT_EQ(ReadAll(Target("category.txt")), kCategory);
  EXPECT_EQ(ReadAll(Target("products.txt")), kProducts);
  EXPECT_EQ(ReadAll(Target("USERCATS.TXT")), "Mine|100001|0|0||\r\n");
  EXPECT_EQ(ReadAll(Target("USERMATS.TXT")), "100001|My board|12.5|\r\n");
  // No temporary files stay behind.
  EXPECT_EQ(Entries(FTarget.path()),
            (QStringList{"category.txt", "products.txt", "USERCATS.TXT", "USERMATS.TXT"}));
  // Dated before any materials release, so the first online check still fetches the maker's.
  for (const char *name : {"category.txt", "products.txt"})
    EXPECT_LT(QFileInfo(Target(name)).lastModified().toUTC().date().year(), 2001) << name;
  EXPECT_TRUE(FPrompts.Texts().isEmpty()) << qPrintable(FPrompts.Texts().join('\n'));

  // A second start-up finds the files and leaves them alone.
  WriteAll(Source("products.txt"), "changed\r\n");
  // The source now differs from the installed copy, so a second copy would be visible in the bytes
  // compared below.
  EXPECT_EQ(InstallMaterialsDatabase(FSource.path(), FTarget.path()),
            TInstallMaterialsResult::TargetHasFiles);
  EXPECT_EQ(ReadAll(Target("products.txt")), kProducts);
}

// Covers the three ways in which a target can already hold part or all of the pair. A complete
// source is available each time, so only the target can stop the copy.
TEST_F(InstalledMaterialsTest, NeverCopiesWhenEitherFileOfThePairIsThere) {
  struct Case {
    const char *what;
    bool category, products;
  };
  const Case cases[] = {
      {"only category.txt", true, false},
      {"only products.txt", false, true},
      {"both", true, true},
  };
  WriteSourcePair();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, as files left by the previous one would change the combination
    // under test.
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    const QString category = target.filePath("category.txt");
    const QString products = target.filePath("products.txt");
    if (c.category)
      WriteAll(category, "Theirs|5|0|0||\r\n");
    if (c.products)
      WriteAll(products, "5|Their board|0.000|\r\n");
    EXPECT_EQ(InstallMaterialsDatabase(FSource.path(), target.path()),
              TInstallMaterialsResult::TargetHasFiles);
    // Neither replaced nor completed with ours.
    EXPECT_EQ(QFileInfo::exists(category), c.category);
    EXPECT_EQ(QFileInfo::exists(products), c.products);
    if (c.category) {
      EXPECT_EQ(ReadAll(category), "Theirs|5|0|0||\r\n");
    }
    if (c.products) {
      EXPECT_EQ(ReadAll(products), "5|Their board|0.000|\r\n");
    }
    // The flags count as 0 or 1, so "both" expects two entries. A leftover temporary file would
    // make the count too high.
    EXPECT_EQ(Entries(target.path()).size(), int(c.category) + int(c.products));
  }
}

TEST_F(InstalledMaterialsTest, AMissingSourceOrTargetFolderInstallsNothingAndSaysNothing) {
  struct Case {
    const char *what;
    bool category, products;
  };
  const Case cases[] = {
      {"no files", false, false},
      {"only category.txt", true, false},
      {"only products.txt", false, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir source;
    ASSERT_TRUE(source.isValid());
    if (c.category)
      WriteAll(source.filePath("category.txt"), kCategory);
    if (c.products)
      WriteAll(source.filePath("products.txt"), kProducts);
    // The cases share one target folder. That works because each must leave it empty, so a file
    // copied by one case fails the check straight away.
    EXPECT_EQ(InstallMaterialsDatabase(source.path(), FTarget.path()),
              TInstallMaterialsResult::NoSource);
    EXPECT_TRUE(Entries(FTarget.path()).isEmpty());
  }
  EXPECT_EQ(InstallMaterialsDatabase(FSource.filePath("absent"), FTarget.path()),
            TInstallMaterialsResult::NoSource);

  // The source is completed only now, so the results below depend on the target folder alone.
  WriteSourcePair();
  EXPECT_EQ(InstallMaterialsDatabase(FSource.path(), FTarget.filePath("absent")),
            TInstallMaterialsResult::TargetFolderMissing);
  // The missing folder must not be created on the way either.
  EXPECT_FALSE(QFileInfo::exists(FTarget.filePath("absent")));
  EXPECT_EQ(InstallMaterialsDatabase(FSource.path(), QString()),
            TInstallMaterialsResult::TargetFolderMissing);
  EXPECT_TRUE(Entries(FTarget.path()).isEmpty());
  EXPECT_TRUE(FPrompts.Texts().isEmpty()) << qPrintable(FPrompts.Texts().join('\n'));
}

// The shipped pair, installed and loaded as at start-up.
class ShippedMaterialsTest : public InstalledMaterialsTest {
protected:
  // The base set-up comes first because it checks the folders. Singletons left by an earlier test
  // are dropped before the settings change, and the user folder setting then points to the install
  // target, so that loading reads the files just installed.
  void SetUp() override {
    InstalledMaterialsTest::SetUp();
    FinalizeSingletons();
    QelSettings().UserDateSourceFolderUserDefined = FTarget.path();
    QelSettings().SortOnShortCode = false;
    TMaterialsLoadAndSave::ResetLoadFailures();
  }
  void TearDown() override {
    FinalizeSingletons();
    QelSettings().UserDateSourceFolderUserDefined.clear();
    UvalueCategoriesList.Clear();
    UvalueProductsList.Clear();
    // These flags are global too: left at true they would describe lists that have just been
    // emptied.
    CategoriesLoaded = ProductsLoaded = MaterialsDatabaseChanged = false;
    InstalledMaterialsTest::TearDown();
  }
};

TEST_F(ShippedMaterialsTest, InstalledFilesLoadSilentlyWithEveryMaterialOfTheTable) {
  VUV_REQUIRE_SHARED("data/materials/generic_materials.csv");
  const std::vector<TCsvMaterial> csv = ReadCsv(CsvPath());
  ASSERT_FALSE(csv.empty());
  // A set, because many rows can share a category; its size is the number of categories expected
  // after loading.
  QSet<QString> csvCategories;
  for (const TCsvMaterial &m : csv)
    csvCategories.insert(m.Category);

  QString error;
  ASSERT_EQ(InstallMaterialsDatabase(vuvtest::DataDir(), FTarget.path(), &error),
            TInstallMaterialsResult::Installed)
      << qPrintable(error);
  {
    // The reference is held for loading, checking and saving, and released at the end of the
    // block, before the saved files are compared.
    TSingletonRef<TUvalueSingle> single;
    single->LoadUserCategoryAndProductTables();
    LoadSystemMaterialsAndSideFiles();
    EXPECT_TRUE(FPrompts.Texts().isEmpty()) << qPrintable(FPrompts.Texts().join('\n'));
    // The counts must match exactly, so a record from outside the table fails here even though the
    // loops below look up only known names.
    ASSERT_EQ(UvalueCategoriesList.Count(), csvCategories.size());
    ASSERT_EQ(UvalueProductsList.Count(), int(csv.size()));

    // What the picker needs to list them for a UK project: system records, not a maker's,
    // not deprecated, each with an active product.
    std::map<int, QString> categoryNames;
    for (int i = 0; i < UvalueCategoriesList.Count(); ++i) {
      const TUvalueCategory *c = UvalueCategoriesList[i];
      SCOPED_TRACE(qPrintable(c->CategoryName));
      EXPECT_FALSE(c->UserCategory);
      EXPECT_GT(c->Category_ID, 0);
      EXPECT_LT(c->Category_ID, 100000);
      EXPECT_FALSE(c->CategoryName.startsWith('$'));
      EXPECT_EQ(c->CategoryRegion_ID, 0);
      EXPECT_NE(c->zGroupID, 1);
      EXPECT_TRUE(csvCategories.contains(c->CategoryName));
      categoryNames[c->Category_ID] = c->CategoryName;
      QStringList active;
      // Passing true leaves out inactive products, so a category holding only inactive ones would
      // give an empty list.
      FillProductListOfCategory(c->Category_ID, active, true);
      EXPECT_FALSE(active.isEmpty());
    }

    QSet<int> ids;
    for (const TCsvMaterial &m : csv) {
      SCOPED_TRACE(qPrintable(m.Name));
      const TUvalueProduct *p = nullptr;
      // The !p in the condition ends the search at the first product with this name.
      for (int i = 0; i < UvalueProductsList.Count() && !p; ++i)
        if (UvalueProductsList[i]->Name == m.Name)
          p = UvalueProductsList[i];
      ASSERT_NE(p, nullptr);
      // operator[] adds an empty name for an unknown category id, so a bad id ends in a failed
      // comparison instead of a crash.
      EXPECT_EQ(categoryNames[p->ProductCategory_ID], m.Category);
      EXPECT_FALSE(p->UserProduct);
      EXPECT_TRUE(p->Active);
      EXPECT_EQ(p->ProductType, id_Normal);
      EXPECT_EQ(p->Thickness, 0.0); // asked for when the material is inserted
      // Six decimals of the resistivity hold the conductivity to within lambda^2 x 0.5e-6.
      EXPECT_NEAR(p->Getlambda(), m.Lambda, m.Lambda * m.Lambda * 0.5e-6 + 1e-12);
      // The rounding allowed above does not reach these three decimals. For 0.035 the resistivity
      // is stored as 28.571429, and the bound is 0.035 x 0.035 x 0.5e-6, about 6e-10.
      EXPECT_EQ(p->GetlambdaStr(), QString::asprintf("%0.3f", m.Lambda));
      EXPECT_DOUBLE_EQ(p->Density, m.Density);
      EXPECT_DOUBLE_EQ(p->SpecificHeatCapacity, m.SpecificHeat);
      // A factor of 10 in the table, for example, has to load as 50.
      EXPECT_DOUBLE_EQ(p->VpResV, 5 * m.Mu); // [MNs/gm]
      EXPECT_EQ(p->UProduct_SourceStr, m.Source);
      // Comparing the two conditions checks both directions: insulation must have a negative
      // value, and other categories must not.
      EXPECT_EQ(p->Moisturesens < 0, m.Category == "Insulation");
      EXPECT_EQ(p->UProduct_RequisiteProdID, 0);
      EXPECT_GT(p->UProduct_ProdIDz, 0);
      EXPECT_FALSE(ids.contains(p->UProduct_ProdIDz)) << p->UProduct_ProdIDz;
      ids.insert(p->UProduct_ProdIDz);
    }

    // A known material, from the table and from the picker's side.
    const auto quilt = std::find_if(csv.begin(), csv.end(),
                                    [](const TCsvMaterial &m) { return m.Name.contains("quilt"); });
    // Must be fatal, since quilt is dereferenced below and the end iterator may not be.
    ASSERT_NE(quilt, csv.end());
    // The key joins category id, name and thickness with three decimals, so this lookup also fixes
    // 6 as the id of the quilt's category. IndexOf gives a negative number for a key that is not
    // held.
    const int index = UvalueProductsList.IndexOf(QString("6|%1|0.000").arg(quilt->Name));
    ASSERT_GE(index, 0);
    EXPECT_EQ(UvalueProductsList[index]->GetlambdaStr(), "0.035");
    EXPECT_TRUE(UvalueProductsList[index]->UProduct_SourceStr.startsWith("lambda generic"));

    // Saved unchanged, the writer gives back the shipped bytes.
    MaterialsDatabaseChanged = true;
    // A record lost, reordered or formatted differently between loading and saving would show in
    // the byte comparison after this block.
    TMaterialsLoadAndSave::SaveDatabase();
  }
  const QString data = vuvtest::DataDir();
  EXPECT_EQ(ReadAll(Target("category.txt")), ReadAll(data + "/category.txt"));
  EXPECT_EQ(ReadAll(Target("products.txt")), ReadAll(data + "/products.txt"));
  EXPECT_TRUE(FPrompts.Texts().isEmpty()) << qPrintable(FPrompts.Texts().join('\n'));
}

// Reads the shipped files as plain text, without installer or loader, so a fault in the files can
// be told from one in the loading code.
TEST_F(ShippedMaterialsTest, ShippedFilesHoldEveryRowOfTheTableWithItsConductivity) {
  VUV_REQUIRE_SHARED("data/materials/generic_materials.csv");
  const std::vector<TCsvMaterial> csv = ReadCsv(CsvPath());
  ASSERT_FALSE(csv.empty());
  const QByteArray categoryBytes = ReadAll(vuvtest::DataDir() + "/category.txt");
  const QByteArray productsBytes = ReadAll(vuvtest::DataDir() + "/products.txt");
  ASSERT_FALSE(categoryBytes.isEmpty());
  ASSERT_FALSE(productsBytes.isEmpty());
  // Windows line ends only.
  for (const QByteArray *bytes : {&categoryBytes, &productsBytes}) {
    EXPECT_TRUE(bytes->endsWith("\r\n"));
    // Equal counts mean that each line feed has a carriage return before it.
    EXPECT_EQ(bytes->count("\n"), bytes->count("\r\n"));
  }

  std::map<QString, QString> categoryOfId;
  for (const QByteArray &line : categoryBytes.split('\n')) {
    // The pair is decoded as Latin-1 while the table is UTF-8; a character beyond ASCII matches
    // only if each file is read in its own encoding.
    const QStringList f = QString::fromLatin1(line.trimmed()).split('|');
    // "Masonry|1|0|0||" splits into six fields, the last two empty. The empty piece after the
    // final line end has one field and is skipped.
    if (f.size() == 6)
      categoryOfId[f[1]] = f[0];
  }
  std::map<QString, QStringList> byName;
  for (const QByteArray &line : productsBytes.split('\n')) {
    // Only the '\r' is removed here, not other white space, so a stray blank at either end of the
    // line still reaches the comparisons.
    const QString text = QString::fromLatin1(line).remove('\r');
    if (text.isEmpty())
      continue;
    const QStringList f = text.split('|');
    ASSERT_EQ(f.size(), 54) << qPrintable(text);
    // emplace does not replace an existing entry; its second result is false when the name was
    // already taken.
    EXPECT_TRUE(byName.emplace(f[1], f).second) << "twice: " << qPrintable(f[1]);
  }
  // With unique names in the table, equal sizes and a successful lookup of each row leave no room
  // for a product that the table lacks.
  EXPECT_EQ(byName.size(), csv.size());
  for (const TCsvMaterial &m : csv) {
    SCOPED_TRACE(qPrintable(m.Name));
    const auto it = byName.find(m.Name);
    ASSERT_NE(it, byName.end());
    const QStringList &f = it->second;
    EXPECT_EQ(categoryOfId[f[0]], m.Category);
    // Field 7 is the thermal resistivity, 1 / conductivity, with six decimals.
    EXPECT_NEAR(1 / f[6].toDouble(), m.Lambda, m.Lambda * m.Lambda * 0.5e-6 + 1e-12);
    EXPECT_EQ(f[51], m.Source);
  }
}

} // namespace
