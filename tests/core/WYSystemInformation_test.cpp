/*
 * Checks the list of title and value rows that describes the machine, its printer and the
 * product's files. The facts come from a set of replaceable source functions, so a test installs
 * its own, calls Refresh and then looks rows up by title. Sources, subsystem hooks and the data
 * folder override are shared by the whole process; the fixture therefore saves or resets them
 * around each test. The last test reaches the same object through the application singleton
 * instead of creating it directly.
 */
#include "WYSystemInformation.h"
#include "uPlatformFolders.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSingle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The two flags say whether there is a device mode and whether it states a paper size; either one
// false gives "Unknown" whatever the number is. Code 256 takes its name from the width and length,
// held in tenths of a millimetre and cut to whole ones: 2105 x 2979 gives 210 x 297, not 298. A
// zero or negative side leaves plain "Custom".
TEST(SystemInformation, PaperNameOfDeviceMode) {
  const struct {
    TPrinterDeviceMode mode;
    const char *name;
  } cases[] = {
      {{true, true, 256, 2100, 2970}, "Custom (210 x 297 mm)"},
      {{true, true, 256, 2105, 2979}, "Custom (210 x 297 mm)"}, // whole millimetres
      {{true, true, 256, 0, 2970}, "Custom"},
      {{true, true, 256, 2100, -1}, "Custom"},
      {{true, true, 1, 0, 0}, "Letter"},
      {{true, true, 5, 0, 0}, "Legal"},
      {{true, true, 7, 0, 0}, "Executive"},
      {{true, true, 8, 0, 0}, "A3"},
      {{true, true, 9, 0, 0}, "A4"},
      {{true, true, 11, 0, 0}, "A5"},
      {{true, true, 70, 0, 0}, "Unknown (70)"},
      {{true, false, 9, 0, 0}, "Unknown"}, // states no paper size
      {{false, true, 9, 0, 0}, "Unknown"}, // no device mode
  };
  for (const auto &c : cases)
    EXPECT_EQ(PaperNameOfDeviceMode(c.mode), c.name) << c.name;
}

// Keeps the process-wide sources and hooks as they were before the test and puts them back
// afterwards, so that one test's fakes do not reach the next.
class SystemInformationTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    // Points the common data folder at the temporary directory, so the competent members file is
    // present only if a test creates it.
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FDir.path());
    FKeptSources = SystemInformationSources();
    FKeptHooks = TQelSingle::SubsystemHooks();
  }
  void TearDown() override {
    // Singletons go first, while the test's sources, hooks and folder are still in place; the
    // settings are put back only after that.
    FinalizeSingletons();
    SetSystemInformationSources(FKeptSources);
    TQelSingle::SetSubsystemHooks(FKeptHooks);
    TQelSingle::SetStartupCheckHook({});
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
  }
  static QStringList Titles(const TWYSystemInformation &info) {
    QStringList t;
    for (const auto &row : info.Items())
      t << row->Item();
    return t;
  }
  // Gives the first row with exactly this title, or null. Case counts: the found and the missing
  // competent members file have titles that differ in one letter. The row belongs to info, so the
  // pointer must not be used after a later Refresh, which rebuilds the list.
  static const TWYSystemInf *Row(const TWYSystemInformation &info, const QString &title) {
    for (const auto &row : info.Items())
      if (row->Item() == title)
        return row.get();
    return nullptr;
  }

  QTemporaryDir FDir;
  TSystemInformationSources FKeptSources;
  TQelSingle::TSubsystemHooks FKeptHooks;
};

TEST_F(SystemInformationTest, RowsInOrderWithPrinterAndProductFiles) {
  // Sources not set here stay empty, which is why "Total memory" is expected to read "not
  // available".
  TSystemInformationSources s;
  s.ScreenResolution = [](int &w, int &h) {
    w = 1280;
    h = 800;
    return true;
  };
  s.HasPrinters = [] { return true; };
  s.DefaultPrinterName = [] { return QStringLiteral("Office Laser"); };
  s.DefaultPrinterDeviceMode = [] { return TPrinterDeviceMode{true, true, 256, 2100, 2970}; };
  s.ProductDatabaseFiles = [] {
    return std::vector<TProductDatabaseFileInfo>{
        {"/data/pcdf2012.dat", "412", QDateTime(QDate(2023, 5, 4), QTime(0, 0))},
        {"/data/pcdb10.dat", "99", QDateTime()}};
  };
  SetSystemInformationSources(s);
  QDir().mkpath(TQelFilenames::QelCommonAppDataDirectory());
  // An empty file is enough, since the row's error depends on the file being there and not on what
  // it holds.
  QFile cm(TQelFilenames::JoinPath(TQelFilenames::QelCommonAppDataDirectory(), "UCM.sqlite"));
  ASSERT_TRUE(cm.open(QIODevice::WriteOnly));
  cm.close();

  TSingletonRef<TWYSystemInformation> info;
  info->Refresh();
  const QStringList titles = Titles(*info);
  // Entries 11 and 12 are copied from the actual list, so the comparison proves nothing about
  // them; the two startsWith checks below do that. value() gives an empty string when the list is
  // too short, so a missing row fails the test instead of stopping the program.
  const QStringList expected = {"Product",           "Version",
                                "Logged on user",    "Host Name",
                                "IP Address",        "Domain/Workgroup",
                                "Operating System",  "Regional Setting",
                                "Total memory",      "Free memory",
                                "Screen Resolution",
                                titles.value(11), // the system drive's name differs by platform
                                titles.value(12),    "Working Directory",
                                "Launch Directory",  "User Directory",
                                "Default Printer",   "Default Paper Name",
                                "Ini File",          "Qel Common App Data Directory",
                                "U-value CM File",   "pcdf2012.dat",
                                "pcdb10.dat"};
  EXPECT_EQ(titles, expected);
  EXPECT_TRUE(titles.value(11).startsWith("Disk Size ("));
  EXPECT_TRUE(titles.value(12).startsWith("Free Disk Space ("));
  EXPECT_EQ(Row(*info, "Product")->Value(), QString::fromLatin1(QelProductName));
  EXPECT_EQ(Row(*info, "Screen Resolution")->Value(), "1280 x 800");
  EXPECT_EQ(Row(*info, "Default Printer")->Value(), "Office Laser");
  // The name is worked out from the fake device mode: code 256 with 2100 x 2970 tenths of a
  // millimetre.
  EXPECT_EQ(Row(*info, "Default Paper Name")->Value(), "Custom (210 x 297 mm)");
  EXPECT_EQ(Row(*info, "Total memory")->Value(), "not available");
  EXPECT_EQ(Row(*info, "Ini File")->Value(), TQelFilenames::IniFileName());
  EXPECT_TRUE(Row(*info, "U-value CM File")->Error().isEmpty());
  // The value is the version, a blank and the date as day/month/year, so 4 May 2023 reads
  // 04/05/2023.
  EXPECT_EQ(Row(*info, "pcdf2012.dat")->Value(), "412 04/05/2023");
  // An invalid date adds no text, but the blank after the version stays.
  EXPECT_EQ(Row(*info, "pcdb10.dat")->Value(), "99 ");
  EXPECT_TRUE(Row(*info, titles.value(11))->Value().endsWith(" MB"));
  EXPECT_FALSE(Row(*info, "Host Name")->Value().isEmpty());

  // A second refresh starts from an empty list.
  info->Refresh();
  EXPECT_EQ(Titles(*info), expected);
}

TEST_F(SystemInformationTest, NoPrintersAndMissingCompetentMembersFile) {
  // With no source set, a fact that cannot be asked for reads "not available", and one row about
  // missing printers replaces the two printer rows.
  SetSystemInformationSources({});
  TSingletonRef<TWYSystemInformation> info;
  info->Refresh();
  const QStringList titles = Titles(*info);
  EXPECT_TRUE(titles.contains("No Printers configured"));
  EXPECT_FALSE(titles.contains("Default Printer"));
  EXPECT_FALSE(titles.contains("Default Paper Name"));
  // The title has a capital V when the file is missing, unlike the "U-value CM File" row of the
  // test above.
  const TWYSystemInf *cm = Row(*info, "U-Value CM File");
  ASSERT_NE(cm, nullptr);
  EXPECT_EQ(cm->Error(), "Not Found");
  // The full path is given even though the file is not there, so the user can see where it was
  // looked for.
  EXPECT_EQ(cm->Value(),
            TQelFilenames::JoinPath(TQelFilenames::QelCommonAppDataDirectory(), "UCM.sqlite"));
  EXPECT_EQ(Row(*info, "Screen Resolution")->Value(), "not available");
  EXPECT_EQ(Row(*info, "Product database files")->Value(), "not available");
  EXPECT_EQ(info->GetDefaultPaperName(), "Unknown");
}

TEST_F(SystemInformationTest, ApplicationSingletonHoldsItThroughTheHooks) {
  RegisterSystemInformationHooks();
  // An empty startup check takes the place of whichever is set, so creating the application
  // singleton runs no checks here; TearDown clears it again.
  TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
  {
    // The inner block bounds the life of this reference: leaving it releases the application
    // singleton, which the check after the block relies on.
    TSingletonRef<TQelSingle> qel;
    TWYSystemInformation *info = qel->WYSystemInformation();
    ASSERT_NE(info, nullptr);
    // The pointer handed out is the registered singleton itself, not a second copy.
    EXPECT_EQ(TSingleton::FindInstance(typeid(TWYSystemInformation)), info);
    ASSERT_FALSE(info->Items().empty());
    // The test makes no Refresh call of its own, yet the list is filled. It ends at the ini file,
    // without the folder and data file rows that follow it in the first test.
    EXPECT_EQ(info->Items().back()->Item(), "Ini File");
    EXPECT_EQ(info->Items().back()->Value(), TQelFilenames::IniFileName());
  }
  // Releasing the application singleton gives the system information back.
  EXPECT_EQ(TSingleton::FindInstance(typeid(TWYSystemInformation)), nullptr);
}

} // namespace
