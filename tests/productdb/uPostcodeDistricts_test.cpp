// Postcode districts of table 172 by outward code, with lines of the real 2012 product file.

#include "OlderProductTables.h"
#include "TestSupport.h"
#include "uPlatformFolders.h"
#include "uPostcodeDistricts.h"
#include "uProductDatabasesSingle.h"
#include "uPromptService.h"
#include "udmQelLogging.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

// Each test starts from a fresh temporary folder as the common data folder and from lists that
// exist but are empty, so the districts it finds are the ones it added itself.
class PostcodeDistrictsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FDir.path());
    ASSERT_TRUE(QDir().mkpath(TdmQelLoggingSingle::LogsFolder()));
    FLogging.emplace();
    FDb.emplace();
    (*FDb)->CreatePCDBLists();
  }
  // Undoes SetUp backwards: the lists go while FDb still holds the object, then the database, then
  // the logging singleton, and the folder override last.
  void TearDown() override {
    (*FDb)->DestroyPCDBLists();
    FDb.reset();
    FLogging.reset();
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
  }
  // The table-172 lines of the real file whose area and district are given.
  void AddDistricts(const QStringList &Wanted) {
    QFile f(vuvtest::SharedDir() + "/anchors/pcdb/pcdf2012.dat");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Data lines carry no table code, so this flag remembers whether the latest '$' line opened
    // table 172; a line starting AB,12 under another table is passed over.
    bool in172 = false;
    for (const QByteArray &raw : f.readAll().split('\n')) {
      const QString line = QString::fromLatin1(raw).trimmed();
      if (line.startsWith('$')) {
        in172 = line.startsWith("$172,");
      } else if (in172 && Wanted.contains(line.section(',', 0, 1))) {
        // A failed assertion here leaves AddDistricts but not the test that called it, so the
        // tests check the count or the pointers before they go on.
        ASSERT_TRUE((*FDb)->AddProductRecord((*FDb)->PostcodeRegions2012List(),
                                             TProductRecordClass::TTable171PostcodeRegion2012,
                                             "$172,272", line));
      }
    }
  }

  QTemporaryDir FDir;
  std::optional<TSingletonRef<TdmQelLoggingSingle>> FLogging;
  std::optional<TSingletonRef<TProductDatabasesSingle>> FDb;
};

TEST_F(PostcodeDistrictsTest, OutwardCodesFindTheirRegionAndCountry) {
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2012.dat");
  AddDistricts({"AB,12", "CF,10", "BT,1"});
  ASSERT_EQ((*FDb)->PostcodeRegions2012List().Count(), 3);
  // Matching is case sensitive: ab12, the unknown ZZ99 and an empty code give id_UndefinedCountry
  // and a negative index.
  struct TCase {
    const char *Outward;
    Countries Country;
    bool Found;
  } cases[] = {{"AB12", id_Scotland, true},          {"CF10", id_Wales, true},
               {"BT1", id_NortherIreland, true},     {"ab12", id_UndefinedCountry, false},
               {"ZZ99", id_UndefinedCountry, false}, {"", id_UndefinedCountry, false}};
  for (const TCase &c : cases) {
    EXPECT_EQ(GetPostcodeRegionCountry(c.Outward), c.Country) << c.Outward;
    EXPECT_EQ(GetPostcodeRegionIndex(c.Outward) >= 0, c.Found) << c.Outward;
  }
  // The index is the Region field of the district's record; the loop above tested its sign alone.
  EXPECT_EQ(GetPostcodeRegionIndex("AB12"), FindPostcodeDistrict2012("AB12")->Region);
}

TEST_F(PostcodeDistrictsTest, WholePostcodesAreCutToTheirOutwardCode) {
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2012.dat");
  AddDistricts({"AB,12", "AB,13"});
  const TTable171PostcodeRegion2012 *ab12 = FindPostcodeDistrict2012("AB12");
  ASSERT_NE(ab12, nullptr);
  for (const char *postcode : {"AB12 3CD", " AB12 3CD", "AB12", "AB12  9ZZ "})
    EXPECT_EQ(FindPostcodeRegion(postcode), ab12) << postcode;
  ASSERT_NE(FindPostcodeRegion("AB13 0AA"), nullptr);
  EXPECT_EQ(FindPostcodeRegion("AB13 0AA")->OutwardCode(), "AB13");
  // AB123CD has no blank to mark the end of its outward code and finds nothing, although AB12 is
  // loaded.
  for (const char *postcode : {"AB123CD", "ab12 3cd", "", "ZZ99 1AA"})
    EXPECT_EQ(FindPostcodeRegion(postcode), nullptr) << postcode;
}

TEST_F(PostcodeDistrictsTest, RevisionDateOfTheFileOfEachVersion) {
  (*FDb)->PCDF2009_Inf()->SetRevisionDate(EncodeDate(2015, 12, 8));
  (*FDb)->PCDF2012_Inf()->SetRevisionDate(EncodeDate(2015, 12, 17));
  (*FDb)->PCDF10_Inf()->SetRevisionDate(EncodeDate(2024, 3, 1));
  // Versions 981, 990 and 991 take the date of the 2009 record, 992 that of the 2012 record, 993
  // and 1000 that of the SAP 10 record; three different dates show which one was read.
  const struct {
    int version;
    const char *date;
  } cases[] = {{990, "08/12/2015"}, {991, "08/12/2015"},  {981, "08/12/2015"},
               {992, "17/12/2015"}, {1000, "01/03/2024"}, {993, "01/03/2024"}};
  for (const auto &c : cases)
    EXPECT_EQ(GetPCDBRevisionDateAsStr(c.version), c.date) << c.version;
  EXPECT_EQ(GetPCDBRevisionDate(992), EncodeDate(2015, 12, 17));
}
