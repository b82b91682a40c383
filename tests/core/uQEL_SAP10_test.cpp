/*
 * Checks the per-product settings object and its recent files list against a registry store
 * redirected to a temporary folder. Settings go through TQelSAP10 and are then read back either by
 * a second object or directly from the store, which tells apart what is held in memory and what
 * was written. The list is kept newest first, one file per "File-n" slot, so most list tests
 * compare both the names in memory and the slots. The last tests cover the current objects, of
 * which setting one clears the others.
 */
#include "uIniFile.h"
#include "uQEL_SAP10.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("QEL Vuvazavi 10");

class QelSAP10Test : public ::testing::Test {
protected:
  // The redirection has to come before the first TQelSAP10 or TRegistryIniFile is made. Each test
  // gets its own folder and so starts without stored values.
  void SetUp() override { TRegistryIniFile::SetStorageFolderOverride(FStore.path()); }
  void TearDown() override { TRegistryIniFile::SetStorageFolderOverride(QString()); }

  // Reads the store directly and not through TQelSAP10, so it shows what was really written. Slots
  // count from 0.
  QString Slot(int i) const {
    return TRegistryIniFile().ReadString(kKey, QStringLiteral("File-%1").arg(i), QString());
  }
  static QStringList Names(const TQelSAP10 &s) {
    QStringList out;
    for (const auto &f : s.RecentFilesLists())
      out << f->Filename();
    return out;
  }
  // Project files named a.QDP10, b.QDP10, ... added oldest first.
  static QStringList Fill(TQelSAP10 &s, int count, const QString &folder) {
    QStringList added;
    for (int i = 0; i < count; ++i) {
      const QString name = QStringLiteral("%1/p%2.QDP10").arg(folder).arg(i);
      s.AddFileToRecentFilesList(name);
      // Prepending mirrors the list, where the newest file comes first, so the result can be
      // compared with Names directly. That holds only while count fits the slot count, 20 by
      // default.
      added.prepend(name);
    }
    return added;
  }

  QTemporaryDir FStore;
};

} // namespace

TEST_F(QelSAP10Test, FirstStartGivesTheDefaults) {
  TQelSAP10 s(kKey);
  EXPECT_FALSE(s.AutoCalculate());
  EXPECT_FALSE(s.BreAddClientIfMissing());
  EXPECT_FALSE(s.BreIgnoreAnomalyUserDefinedMech());
  EXPECT_EQ(s.LastOpenedFile(), "");
  EXPECT_EQ(s.RecentFilesListMaxSaved(), 20);
  EXPECT_TRUE(s.RecentFilesLists().empty());
  EXPECT_EQ(s.Current_SAP_10_Dwelling(), nullptr);
  EXPECT_EQ(s.Current_SAP10MultipleDwelling(), nullptr);
}

TEST_F(QelSAP10Test, SwitchesAreWrittenAtOnceUnderTheProductKey) {
  {
    TQelSAP10 s(kKey);
    s.SetAutoCalculate(true);
    s.SetBreAddClientIfMissing(true);
    s.SetBreIgnoreAnomalyUserDefinedMech(true);
    s.SetRecentFilesListMaxSaved(7);
    s.SetLastOpenedFile("C:\\Jobs\\House.QDP10");
    // This reads while s is still alive, so a version that saved only in its destructor would fail
    // here.
    TRegistryIniFile reg;
    EXPECT_TRUE(reg.ReadBool(kKey, "AutoCalculate", false)) << "written before the object goes";
    EXPECT_TRUE(reg.ReadBool(kKey, "BREAddClientIfMissing", false));
  }
  TQelSAP10 again(kKey);
  EXPECT_TRUE(again.AutoCalculate());
  EXPECT_TRUE(again.BreAddClientIfMissing());
  EXPECT_TRUE(again.BreIgnoreAnomalyUserDefinedMech());
  EXPECT_EQ(again.RecentFilesListMaxSaved(), 7);
  EXPECT_EQ(again.LastOpenedFile(), "C:\\Jobs\\House.QDP10");
  EXPECT_FALSE(TQelSAP10("Another Product").AutoCalculate()) << "each product has its own key";
}

// Only the exact ending ".xml" is dropped on loading: "epc.XML" is kept because case counts, and
// "C:\Jobs.xml\House" because the ending belongs to a folder.
TEST_F(QelSAP10Test, LastOpenedXmlFileIsDiscarded) {
  struct Case {
    const char *stored;
    const char *read;
  };
  const Case cases[] = {
      {"C:\\Jobs\\epc.xml", ""},
      {"C:\\Jobs\\epc.XML", "C:\\Jobs\\epc.XML"},
      {"C:\\Jobs\\House.QDP10", "C:\\Jobs\\House.QDP10"},
      {"C:\\Jobs.xml\\House", "C:\\Jobs.xml\\House"},
      {"/home/a/b.xml", ""},
  };
  for (const Case &c : cases) {
    TRegistryIniFile().WriteString(kKey, "LastOpenedFile", c.stored);
    // The value is written past the setter and read by a new object, so it is the loading that is
    // tested.
    EXPECT_EQ(TQelSAP10(kKey).LastOpenedFile(), c.read) << c.stored;
  }
}

TEST_F(QelSAP10Test, AddingAListedFileMovesItToTheFront) {
  TQelSAP10 s(kKey);
  const QStringList before = Fill(s, 5, "C:/p"); // p4 p3 p2 p1 p0
  // Index 2 is p2, so the expected order becomes p2 p4 p3 p1 p0. The file is moved and not added
  // twice, which is why only slots 0 to 4 are filled.
  const QString third = before.at(2);
  s.AddFileToRecentFilesList(third);
  QStringList expected = before;
  expected.move(2, 0);
  EXPECT_EQ(Names(s), expected);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Slot(i), expected.at(i));
  EXPECT_EQ(Slot(5), "");
  // The comparison is exact: another spelling is another entry.
  s.AddFileToRecentFilesList(third.toUpper());
  EXPECT_EQ(Names(s).size(), 6);
}

TEST_F(QelSAP10Test, AFullListDropsTheOldest) {
  TQelSAP10 s(kKey);
  const QStringList twenty = Fill(s, 20, "C:/p");
  s.AddFileToRecentFilesList("C:/p/new.QDP10");
  EXPECT_EQ(Slot(0), "C:/p/new.QDP10");
  // Every older file moves down one slot: p19 goes from slot 0 to 1, and p1 ends in slot 19. p0
  // has no slot left and is dropped.
  for (int i = 1; i < 20; ++i)
    EXPECT_EQ(Slot(i), twenty.at(i - 1));
  EXPECT_FALSE(Names(TQelSAP10(kKey)).contains(twenty.last())) << "the oldest is gone";
  EXPECT_EQ(Names(s).size(), 20);
}

// Ten files fill slots 0 to 9 with p9 to p0. With the limit at 5, loading takes p9 to p5; removing
// p9 leaves four names, so slot 4 is cleared, while slots 5 to 9 keep p4 to p0.
TEST_F(QelSAP10Test, FewerSlotsLeaveTheLaterValuesUnread) {
  TQelSAP10 s(kKey);
  const QStringList ten = Fill(s, 10, "C:/p");
  s.SetRecentFilesListMaxSaved(5);
  s.LoadRecentFilesList();
  EXPECT_EQ(Names(s), ten.mid(0, 5));
  s.RemoveFileFromRecentFilesList(ten.at(0));
  EXPECT_EQ(Slot(4), "") << "the last slot in use is freed";
  for (int i = 5; i < 10; ++i)
    EXPECT_EQ(Slot(i), ten.at(i)) << "values beyond the slot count stay in the registry";
}

TEST_F(QelSAP10Test, RemovingFiles) {
  QTemporaryDir files;
  const QString kept = files.filePath("kept.QDP10");
  {
    // The inner block closes the file before its existence is tested.
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QString missing = files.filePath("missing.QDP10");
  TQelSAP10 s(kKey);
  s.AddFileToRecentFilesList(missing);
  s.AddFileToRecentFilesList(kept);
  s.AddFileToRecentFilesList("C:/x/other.QDP10");
  s.RemoveFileFromRecentFilesList("C:/x/other.QDP10");
  // Removing by name doesn't look at the disk, so the missing file stays listed until the separate
  // clean-up below. kept comes first because it was added later.
  EXPECT_EQ(Names(s), QStringList({kept, missing}));
  EXPECT_TRUE(s.RecentFilesLists().at(0)->RecentFileExists());
  EXPECT_FALSE(s.RecentFilesLists().at(1)->RecentFileExists());
  s.RemoveMissingFilesFromRecentFilesList();
  EXPECT_EQ(Names(s), QStringList({kept}));
  EXPECT_EQ(Slot(0), kept);
  EXPECT_EQ(Slot(1), "");
}

// Both objects exist before either adds a file, so second began with an empty list. It must read
// the store again before adding; otherwise writing its own list would wipe out the entry made by
// first.
TEST_F(QelSAP10Test, AnotherRunningCopySeesTheListAtItsNextOperation) {
  TQelSAP10 first(kKey);
  TQelSAP10 second(kKey);
  first.AddFileToRecentFilesList("C:/a.QDP10");
  second.AddFileToRecentFilesList("C:/b.QDP10");
  EXPECT_EQ(Names(second), QStringList({"C:/b.QDP10", "C:/a.QDP10"}));
}

// Only the last extension is cut, so "a.b.QDP10" gives "a.b", and a dot in a folder name such as
// "Jobs.v2" doesn't count. Both kinds of slash are accepted as separators.
TEST_F(QelSAP10Test, FilenameOnly) {
  struct Case {
    const char *path;
    const char *name;
  };
  const Case cases[] = {{"C:\\Jobs\\House 1.QDP10", "House 1"},
                        {"/home/u/a.b.QDP10", "a.b"},
                        {"C:\\Jobs.v2\\noext", "noext"},
                        {"plain.QDP", "plain"}};
  for (const Case &c : cases)
    EXPECT_EQ(TRecentFile(c.path).FilenameOnly(), c.name) << c.path;
}

TEST_F(QelSAP10Test, ADamagedSlotCountDoesNotStallStartUp) {
  // A loop over every one of two billion slots would take far longer than the limit below, which
  // is generous so that a slow machine doesn't fail the test.
  TRegistryIniFile().WriteInteger(kKey, "RecentFilesListMaxSaved", 2000000000);
  const auto start = std::chrono::steady_clock::now();
  TQelSAP10 s(kKey);
  s.AddFileToRecentFilesList("C:/a.QDP10");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_EQ(Names(s), QStringList({"C:/a.QDP10"}));
  // A negative count leaves no room for entries, so the added file isn't kept and nothing fails.
  TRegistryIniFile().WriteInteger(kKey, "RecentFilesListMaxSaved", -3);
  TQelSAP10 negative(kKey);
  negative.AddFileToRecentFilesList("C:/b.QDP10");
  EXPECT_TRUE(negative.RecentFilesLists().empty());
}

TEST_F(QelSAP10Test, SettingOneCurrentObjectClearsTheOther) {
  // Never dereferenced: only the pointers are kept.
  int dwellingStandIn = 0, groupStandIn = 0;
  auto *dwelling = reinterpret_cast<TSAP_10_Dwelling *>(&dwellingStandIn);
  auto *group = reinterpret_cast<TSAP10MultipleDwelling *>(&groupStandIn);
  TQelSAP10 s(kKey);
  s.SetCurrent_SAP_10_Dwelling(dwelling);
  EXPECT_EQ(s.Current_SAP_10_Dwelling(), dwelling);
  s.SetCurrent_SAP10MultipleDwelling(group);
  EXPECT_EQ(s.Current_SAP_10_Dwelling(), nullptr);
  EXPECT_EQ(s.Current_SAP10MultipleDwelling(), group);
  s.SetCurrent_SAP_10_Dwelling(dwelling);
  EXPECT_EQ(s.Current_SAP10MultipleDwelling(), nullptr);
}

// The older dwelling is tried against each of the other two in both directions, since each setter
// has to clear both other pointers. The pointers are only compared, so the integers behind them
// are enough.
TEST_F(QelSAP10Test, OlderVersionDwellingIsTheThirdCurrentObject) {
  int dwellingStandIn = 0, groupStandIn = 0, olderStandIn = 0;
  auto *dwelling = reinterpret_cast<TSAP_10_Dwelling *>(&dwellingStandIn);
  auto *group = reinterpret_cast<TSAP10MultipleDwelling *>(&groupStandIn);
  auto *older = reinterpret_cast<TBuilding *>(&olderStandIn);
  TQelSAP10 s(kKey);
  s.SetCurrent_SAP_10_Dwelling(dwelling);
  s.SetCurrent_OlderSAPDwelling(older);
  EXPECT_EQ(s.Current_OlderSAPDwelling(), older);
  EXPECT_EQ(s.Current_SAP_10_Dwelling(), nullptr);
  s.SetCurrent_SAP10MultipleDwelling(group);
  EXPECT_EQ(s.Current_OlderSAPDwelling(), nullptr);
  s.SetCurrent_OlderSAPDwelling(older);
  EXPECT_EQ(s.Current_SAP10MultipleDwelling(), nullptr);
  s.SetCurrent_SAP_10_Dwelling(dwelling);
  EXPECT_EQ(s.Current_OlderSAPDwelling(), nullptr);
}
