/*
 * Checks where the program's files are looked for and how the start-up validation reports on them.
 * The paths are worked out at each call from a platform folder, redirected here to a temporary
 * one, and from the shared settings object, so a changed setting shows in the next call.
 * Validation goes through these same paths and collects messages and errors that the tests
 * compare. Because settings, folder override and database flag are shared by the whole process,
 * every test starts from and returns to the defaults.
 */
#include "uIniFile.h"
#include "uPlatformFolders.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class QelFilenamesTest : public ::testing::Test {
protected:
  // The settings are replaced as a whole through the returned reference, so values left by an
  // earlier test can't move the paths.
  void SetUp() override {
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FRoot.path());
    QelSettings() = TQelSettings{};
    FCommon = QDir::toNativeSeparators(FRoot.path() + "/QEL/QEL Vuvazavi");
  }
  void TearDown() override {
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
    QelSettings() = TQelSettings{};
    TQelFilenames::SetEPCDatabaseInUse(false);
  }
  static QString N(const QString &path) { return QDir::toNativeSeparators(path); }
  // Missing parent folders are made first, because opening a file for writing doesn't create them.
  // Opening this way also empties a file that exists. The ASSERT leaves only this helper, so the
  // calling test goes on after a failure.
  static void Touch(const QString &path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }

  QTemporaryDir FRoot;
  QString FCommon;
};

} // namespace

TEST_F(QelFilenamesTest, FoldersAndNames) {
  const QString qel = N(FRoot.path() + "/QEL");
  // This must come before the first call into TQelFilenames, as asking for the folder creates it.
  EXPECT_FALSE(QDir(qel).exists());
  EXPECT_EQ(TQelFilenames::QelAppDataDirectory(), qel);
  EXPECT_TRUE(QDir(qel).exists()) << "the QEL folder is made when it is asked for";
  EXPECT_EQ(TQelFilenames::QelCommonAppDataDirectory(), FCommon);

  struct Case {
    QString actual;
    QString expected;
  };
  // Lunet.ini lies directly in the QEL folder, one level above the other data files, and
  // Env_sys.txt lies beside the program.
  const Case cases[] = {
      {TQelFilenames::IniFileName(), N(qel + "/Lunet.ini")},
      {TQelFilenames::ErrorMessagesListFileName(), N(FCommon + "/QelErrormessagesList.csv")},
      {TQelFilenames::UserMatsFileName(), N(FCommon + "/USERMATS.TXT")},
      {TQelFilenames::UserMatsBackupFileName(), N(FCommon + "/USERMATS.BAK")},
      {TQelFilenames::UserCatsFileName(), N(FCommon + "/USERCATS.TXT")},
      {TQelFilenames::ProductsBackupFileName(), N(FCommon + "/products.bak")},
      {TQelFilenames::CategoryFileName(), N(FCommon + "/category.txt")},
      {TQelFilenames::SavedFilesFileName(), N(FCommon + "/SavedFiles.TXT")},
      {TQelFilenames::UserDefinedUvalueNotesFileName(), N(FCommon + "/UserDefinedUvalueNotes.txt")},
      {TQelFilenames::EPCDatabaseFileName(), N(FCommon + "/QEL_EPCS_SAP10.sqlite")},
      {TQelFilenames::ClientsFileName(), N(FCommon + "/Clients.TXT")},
      {TQelFilenames::EnvSysFileName(), N(QCoreApplication::applicationDirPath() + "/Env_sys.txt")},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.actual, c.expected);
}

TEST_F(QelFilenamesTest, FolderSettingsMoveTheFiles) {
  const QString user = N(FRoot.path() + "/mine");
  const QString shared = N(FRoot.path() + "/office");
  QelSettings().UserDateSourceFolderUserDefined = user;
  EXPECT_EQ(TQelFilenames::ClientsFileName(), N(user + "/Clients.TXT"))
      << "no shared folder: the user data folder";
  EXPECT_EQ(TQelFilenames::MechFastCorrFileName(), N(user + "/MechFastCorr.txt"));
  QelSettings().SharedFileDirect = shared;
  EXPECT_EQ(TQelFilenames::ClientsFileName(), N(shared + "/Clients.TXT"));
  EXPECT_EQ(TQelFilenames::SalesRepsFileName(), N(shared + "/SalesReps.TXT"));
  EXPECT_EQ(TQelFilenames::AdvisorsFileName(), N(shared + "/Advisors.TXT"));
  EXPECT_EQ(TQelFilenames::UserMatsFileName(), N(user + "/USERMATS.TXT"));
  // A blank setting never turns the paths into names relative to the working folder.
  QelSettings().UserDateSourceFolderUserDefined = "  ";
  EXPECT_EQ(TQelFilenames::UserMatsFileName(), N(FCommon + "/USERMATS.TXT"));
  // A trailing separator in a setting gives no doubled separator.
  QelSettings().EPCDatabasePath = user + QDir::separator();
  EXPECT_EQ(TQelFilenames::EPCDatabaseFileName(), N(user + "/QEL_EPCS_SAP10.sqlite"));
}

// The mode chooses only the file name, and the folder comes from the setting. Mode 1, for example,
// gives QEL_EPCS_UTA_SAP10.sqlite in epc, and the temporary copy has the same name in epc/temp.
TEST_F(QelFilenamesTest, EpcDatabaseFollowsTheLodgementMode) {
  const QString epc = N(FRoot.path() + "/epc");
  QelSettings().EPCDatabasePath = epc;
  struct Case {
    int mode;
    const char *name;
  };
  const Case cases[] = {{0, "QEL_EPCS_SAP10.sqlite"},
                        {1, "QEL_EPCS_UTA_SAP10.sqlite"},
                        {2, "QEL_EPCS_Test_SAP10.sqlite"}};
  for (const Case &c : cases) {
    QelSettings().EPC_API_Selection = c.mode;
    EXPECT_EQ(TQelFilenames::EPCDatabaseName(), c.name);
    EXPECT_EQ(TQelFilenames::EPCDatabaseFileName(), N(epc + "/" + c.name));
    EXPECT_EQ(TQelFilenames::TempEPCDatabaseFileName(), N(epc + "/temp/" + c.name));
  }
}

TEST_F(QelFilenamesTest, ValidateReportsMissingAndReadOnlyFiles) {
  // The paths are collected while the settings are at their defaults, so these are the same files
  // that Validate looks at later.
  const QStringList userFiles = {TQelFilenames::UserMatsFileName(),
                                 TQelFilenames::UserCatsFileName(),
                                 TQelFilenames::ProductsFileName(),
                                 TQelFilenames::CategoryFileName(),
                                 TQelFilenames::MechFastCorrFileName(),
                                 TQelFilenames::UserDefinedThermalBridgesFileName(),
                                 TQelFilenames::UserDefinedEnvironmentalConditionsFileName(),
                                 TQelFilenames::UserDefinedUvalueNotesFileName(),
                                 TQelFilenames::EPCDatabaseFileName()};
  for (const QString &f : userFiles)
    Touch(f);
  // The program folder is the test's build folder: Env_sys.txt is normally absent there.
  const bool envSysThere = QFile::exists(TQelFilenames::EnvSysFileName());

  // A main ini that does not exist: reported, and not made by a write test. The EPC database
  // is checked once the lodgement that keeps it says it is in use.
  TQelFilenames::SetEPCDatabaseInUse(true);
  TQelFilenames names;
  EXPECT_FALSE(names.Validate());
  const QString ini = TQelFilenames::IniFileName();
  EXPECT_TRUE(names.Errors().contains("File not found - " + ini));
  EXPECT_FALSE(QFile::exists(ini));
  // Eleven messages match the nine files above plus the ini and Env_sys.txt. The count drops to
  // ten further down, when the EPC database is left out.
  EXPECT_EQ(names.Messages().size(), 11);
  EXPECT_EQ(names.Messages().first(), "EPC Database - " + TQelFilenames::EPCDatabaseFileName());
  EXPECT_EQ(names.Messages().at(1), "Lunet ini - " + ini);

  // With the ini there, the write test runs and leaves "Check=OK".
  Touch(ini);
  // Every other file is now in place, so the result depends only on whether Env_sys.txt happens to
  // be in the program folder.
  EXPECT_EQ(names.Validate(), envSysThere);
  EXPECT_EQ(TMemIniFile(ini).ReadString("Check", "Check", ""), "OK");
  QStringList expected;
  if (!envSysThere)
    expected << "File not found - " + TQelFilenames::EnvSysFileName();
  // The whole list is compared, which also shows that each Validate starts afresh: the missing ini
  // reported by the first call must be gone.
  EXPECT_EQ(names.Errors(), expected);

  // Without the lodgement the EPC database is not part of the check, present or not.
  QFile::remove(TQelFilenames::EPCDatabaseFileName());
  TQelFilenames::SetEPCDatabaseInUse(false);
  EXPECT_EQ(names.Validate(), envSysThere);
  EXPECT_EQ(names.Messages().size(), 10);
  EXPECT_EQ(names.Messages().first(), "Lunet ini - " + ini);
  TQelFilenames::SetEPCDatabaseInUse(true);
  // The database is put back so that the read-only file is the new problem in the next call.
  Touch(TQelFilenames::EPCDatabaseFileName());

  // A read-only USERMATS.TXT.
  const QString mats = TQelFilenames::UserMatsFileName();
  QFile::setPermissions(mats, QFileDevice::ReadOwner | QFileDevice::ReadUser);
  EXPECT_FALSE(names.Validate());
  EXPECT_TRUE(names.Errors().contains("File " + mats + " is read-only"))
      << names.Errors().join("\n").toStdString();
  EXPECT_TRUE(names.Messages().contains("USERMATS.TXT - " + mats));
  // Write permission is given back because Windows refuses to delete a read-only file, and the
  // temporary folder has to be removed after the test.
  QFile::setPermissions(mats, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(QelFilenamesTest, ReadOnlyIniFailsWithoutWriteTest) {
  const QString ini = TQelFilenames::IniFileName();
  Touch(ini);
  QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::ReadUser);
  TQelFilenames names;
  // The return value is ignored, since the other data files are missing here and would make the
  // check fail anyway. Only the errors about the ini matter.
  names.Validate();
  EXPECT_TRUE(names.Errors().contains("File " + ini + " is read-only"));
  for (const QString &e : names.Errors())
    EXPECT_FALSE(e.startsWith("Cannot write to - ")) << "no write test on a failed check";
  QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
