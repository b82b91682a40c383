/*
 * Runs TQelSingle through its start, settings, password and shutdown paths against a temporary
 * folder, an in-memory secret store and replaceable hooks. The fixture redirects the common
 * folder, the settings store and the credential store before a case takes its first TSingletonRef,
 * because taking it already creates folders and runs the startup checks. Cases then plant ini
 * files, settings or secrets, call a read or write method, and compare QelSettings(), the files'
 * raw bytes and the stored secrets. QelSettings(), the hooks and the overrides are shared by the
 * whole process, so SetUp and TearDown both reset them.
 */
#include "uDelphiFormat.h"
#include "uIniFile.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQEL_SAP10.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSecretStore.h"
#include "udmQelLogging.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Reads the event log with a connection of its own. A file that cannot be opened gives an empty
// list rather than a failure, so callers must check the size before they index.
QStringList LoggedTitles(const QString &logFile) {
  QStringList titles;
  // Qt keeps database connections in a process-wide table by name, and adding a name twice
  // replaces the first one. The UUID keeps this connection apart from the one the logging code may
  // still hold.
  const QString name = "qelsingle_test_" + QUuid::createUuid().toString(QUuid::WithoutBraces);
  {
    // The inner block ends the life of both the query and the database handle before
    // removeDatabase() runs; Qt warns and leaves queries unusable when a connection is removed
    // while still in use.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
    db.setDatabaseName(logFile);
    if (db.open()) {
      QSqlQuery q(db);
      // SQLite normally hands out rising rowids, so this order is the order of insertion, which
      // the checks on the first and last title depend on.
      q.exec("select Title from Logs order by rowid");
      while (q.next())
        titles << q.value(0).toString();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  return titles;
}

// Members outlive TearDown, so FRoot's folder and FSecrets are still there while singletons shut
// down. QTemporaryDir deletes the folder only when the fixture object itself is destroyed.
class QelSingleTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Instances left by an earlier test go first; otherwise the next TSingletonRef could return
    // one that was set up with other folders.
    FinalizeSingletons();
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FRoot.filePath("common"));
    TRegistryIniFile::SetStorageFolderOverride(FRoot.filePath("registry"));
    SetSecretStore(&FSecrets);
    // Settings live outside the singleton, so finalizing it does not reset them. Without this
    // assignment values read by one test would show up as defaults in the next.
    QelSettings() = TQelSettings{};
    TQelSingle::SetSubsystemHooks({});
    // Most cases do not need the real environment checks.
    TQelSingle::SetStartupCheckHook([this](TQelSingle &s) {
      // The hook captures this fixture, which is why TearDown must take it out before the object
      // dies. The counter shows how often set-up really ran.
      ++FChecksRun;
      s.SetQELErrorsFound(FChecksFail);
    });
    FProgram = ProgramBaseName();
    // For a root of /tmp/r and a program named app, FQel is /tmp/r/common/QEL and FData is
    // /tmp/r/common/QEL/app. Native separators are needed because the getters are compared as
    // strings.
    FQel = QDir::toNativeSeparators(FRoot.filePath("common") + "/QEL");
    FData = QDir::toNativeSeparators(FQel + "/" + FProgram);
  }
  void TearDown() override {
    // Singletons are finalized while the overrides still hold, so anything they write on the way
    // out lands in the temporary folder and not in the real one.
    FinalizeSingletons();
    TQelSingle::SetStartupCheckHook({});
    TQelSingle::SetSubsystemHooks({});
    TRegistryIniFile::SetStorageFolderOverride(QString());
    SetSecretStore(nullptr);
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
    QelSettings() = TQelSettings{};
  }
  // Creates missing parent folders and replaces the whole file. Bytes go out unchanged, so tests
  // spell out \r\n themselves. A failed ASSERT_TRUE leaves only this helper; the calling test goes
  // on.
  static void WriteFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // A missing file reads as empty, so "does not contain" alone also passes when nothing was
  // written. Tests pair it with a text that must be present.
  static QByteArray ReadFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QString MainIni() const { return QDir::toNativeSeparators(FQel + "/Lunet.ini"); }
  // With the storage override the settings store is an ordinary file under FRoot. Tests can
  // therefore delete it between cases, and FilesHolding() searches it along with the ini files and
  // logs.
  QString RegistryFile() const { return FRoot.filePath("registry/Quelmark/QEL Common.ini"); }
  // Every file of the test's folders (main ini, settings store, logs) holding the text.
  QStringList FilesHolding(const QByteArray &text) const {
    QStringList found;
    QDirIterator it(FRoot.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      if (ReadFile(file).contains(text))
        found << file;
    }
    return found;
  }
  QString StoredPassword() const {
    const auto it = FSecrets.Values().find("AssessorPassword");
    return it == FSecrets.Values().end() ? QString("<none>") : it->second;
  }

  QTemporaryDir FRoot;
  TMemorySecretStore FSecrets;
  QString FProgram, FQel, FData;
  int FChecksRun = 0;
  bool FChecksFail = false;
};

} // namespace

TEST_F(QelSingleTest, InitNamesTheFoldersAfterTheProgramFile) {
  TSingletonRef<TQelSingle> qel;
  EXPECT_EQ(FChecksRun, 1);
  EXPECT_EQ(qel->QelIniFileDirectory(), FQel);
  EXPECT_EQ(qel->ProgramDataPath(), FData);
  EXPECT_EQ(qel->ProgramLogsPath(), QDir::toNativeSeparators(FData + "/Logs"));
  EXPECT_EQ(qel->ProgramInifileNameAndPath(),
            QDir::toNativeSeparators(FData + "/" + FProgram + ".ini"));
  EXPECT_EQ(qel->TestInifileNameAndPath(), QDir::toNativeSeparators(FData + "/Test.ini"));
  EXPECT_TRUE(QDir(qel->ProgramLogsPath()).exists());
  EXPECT_FALSE(qel->TestIniFileFound());
  ASSERT_NE(qel->QelSAP10(), nullptr);
  EXPECT_EQ(qel->QelSAP10()->ProductName(), "QEL Vuvazavi 10");
  ASSERT_NE(qel->dmQelLogging(), nullptr);
  // Seams of the other subsystems stay empty until they register.
  EXPECT_EQ(qel->FuelList(), nullptr);
  EXPECT_EQ(qel->HeatingObjects(), nullptr);
  EXPECT_EQ(qel->CheckForInternet(), nullptr);
  EXPECT_EQ(qel->WYSystemInformation(), nullptr);
  EXPECT_EQ(qel->UvalueCompetentMembers(), nullptr);

  // A second reference must share the instance and must not run the startup checks again; the
  // counter staying at 1 proves the latter.
  TSingletonRef<TQelSingle> second;
  EXPECT_EQ(second.get(), qel.get());
  EXPECT_EQ(FChecksRun, 1) << "set up once";
}

// Covers both outcomes of the move. On the first start the new file is absent, so the old one is
// moved with its content intact. On the second both exist: the new one keeps its content and the
// old one is dropped.
TEST_F(QelSingleTest, OldProgramIniMovesIntoTheProgramDataFolder) {
  const QString oldIni = FQel + "/" + FProgram + ".ini";
  const QString newIni = FData + "/" + FProgram + ".ini";
  WriteFile(oldIni, "[Old]\r\nA=1\r\n");
  {
    TSingletonRef<TQelSingle> qel;
    EXPECT_FALSE(QFile::exists(oldIni));
    EXPECT_EQ(ReadFile(newIni), "[Old]\r\nA=1\r\n");
  }
  // Ends the first run completely, so that the next reference sets up from the start and looks for
  // the old file again.
  FinalizeSingletons();
  WriteFile(oldIni, "[Older]\r\n");
  TSingletonRef<TQelSingle> qel;
  EXPECT_FALSE(QFile::exists(oldIni)) << "deleted when the new one is there";
  EXPECT_EQ(ReadFile(newIni), "[Old]\r\nA=1\r\n");
}

TEST_F(QelSingleTest, TestSwitchesAreReadAtEveryAccess) {
  TSingletonRef<TQelSingle> qel;
  EXPECT_EQ(qel->BreTestMode(), btmOff);
  qel->SetBreTestMode(btmSap_10_3);
  EXPECT_EQ(qel->BreTestMode(), btmSap_10_3);
  // A separate ini object reads the file from disk, which shows that the setter wrote through and
  // did not just change a member. btmSap_10_3 is stored as 2.
  EXPECT_EQ(TMemIniFile(qel->TestInifileNameAndPath()).ReadInteger("Main", "BreTestMode", 0), 2);

  // Another hand changes the file: the next read sees it.
  TIniFile(qel->TestInifileNameAndPath()).WriteString("Main", "BreTestMode", "1");
  EXPECT_EQ(qel->GetBreTestMode(), btmSap_10);
  // 1 and 2 are modes, 7 is not. The value before it was 1, so btmOff shows that an unknown number
  // switches the mode off instead of keeping the last valid one.
  TIniFile(qel->TestInifileNameAndPath()).WriteString("Main", "BreTestMode", "7");
  EXPECT_EQ(qel->GetBreTestMode(), btmOff) << "not a mode";

  qel->SetUseDevCalcEndpoint(true);
  EXPECT_TRUE(TMemIniFile(qel->TestInifileNameAndPath()).ReadBool("Main", "UseDevCalcApi", false));
  EXPECT_TRUE(qel->UseDevCalcEndpoint());
  // The static reader works without the instance, yet must agree with it: false before the setter
  // has written the switch, true right after.
  EXPECT_FALSE(TQelSingle::UseTestPortalFromTestIni());
  qel->SetUseTestPortal(true);
  EXPECT_TRUE(qel->UseTestPortal());
  EXPECT_TRUE(TQelSingle::UseTestPortalFromTestIni());

  qel->SetBreTestMode(btmSap_10_3);
  // The variable stays in scope to the end of the test, so its reference is given up by hand
  // before the singletons are finalized. Only then is the next reference a fresh start, this time
  // with Test.ini already on disk.
  qel.Release();
  FinalizeSingletons();
  TSingletonRef<TQelSingle> again;
  EXPECT_TRUE(again->TestIniFileFound());
  EXPECT_EQ(again->BreTestMode(), btmSap_10_3) << "also from a fresh start";
}

TEST_F(QelSingleTest, ManualTestModeSetsTheLodgementMode) {
  TSingletonRef<TQelSingle> qel;
  // Starts from 2, which neither switch position produces, so the 1 after switching on and the 0
  // after switching off must both come from the setter.
  QelSettings().EPC_API_Selection = 2;
  qel->SetSAP_Manual_TestMode(true);
  EXPECT_TRUE(qel->SAP_Manual_TestMode());
  EXPECT_TRUE(QelSettings().SAPManualTestMode);
  EXPECT_EQ(QelSettings().EPC_API_Selection, 1);
  QelSettings().EPC_API_Selection = 2;
  qel->SetSAP_Manual_TestMode(false);
  EXPECT_FALSE(qel->SAP_Manual_TestMode());
  EXPECT_FALSE(QelSettings().SAPManualTestMode);
  EXPECT_EQ(QelSettings().EPC_API_Selection, 0);
}

// Nothing is planted here: no main ini, no settings store, no shared lists. Each value checked
// below is therefore the fallback of its read method, not something left in a file.
TEST_F(QelSingleTest, FirstStartGivesTheDefaults) {
  TSingletonRef<TQelSingle> qel;
  qel->ReadAssessorInformationFromINI();
  qel->ReadDefaultsFromINI();
  qel->ReadRegIninFile();
  qel->ReadTextFiles();
  const TQelSettings &s = QelSettings();
  const QString common = TQelFilenames::QelCommonAppDataDirectory();
  EXPECT_EQ(s.UserDateSourceFolderUserDefined, common);
  EXPECT_EQ(s.EPCDatabasePath, common);
  EXPECT_EQ(s.MarginTmm, 40);
  EXPECT_EQ(s.MarginBmm, 30);
  EXPECT_EQ(s.JRdirect, "C:\\");
  EXPECT_TRUE(s.makeBackupsOfProjectFiles);
  EXPECT_DOUBLE_EQ(s.DefaultScreedConductivity, 1.15);
  EXPECT_EQ(s.FaceName, "Arial");
  EXPECT_EQ(s.EPC_API_Selection, 0);
  EXPECT_EQ(s.TwoDirectionTreatment, 1);
  EXPECT_DOUBLE_EQ(s.Default_r_FeedinTarrif, 43.3);
  EXPECT_DOUBLE_EQ(s.Default_r_AssesmentPeriodYears, 25);
  EXPECT_DOUBLE_EQ(s.Default_r_PercentGenerationExported, 50);
  EXPECT_EQ(s.Assessor.AssessorCompanyName, "Veltrane");
  EXPECT_EQ(s.Assessor.AssessorCompanyFax, "999999999999");
  EXPECT_EQ(s.Assessor.AssessorSchemeName, "");
  // With no stored expiry date the fallback is the current day, so only the date part is compared
  // and the time of day is left out.
  EXPECT_EQ(DateTimeToQDateTime(s.Assessor.AssessorInsurancePolicyExpiryDate).date(),
            QDate::currentDate());
  EXPECT_TRUE(ClientsList().isEmpty());
}

TEST_F(QelSingleTest, MarginsOfZeroOrLessReadAsTheirDefault) {
  struct Case {
    const char *stored;
    int read;
  };
  // 25 is the only usable margin and is kept. Zero, a negative number, text that is no number and
  // an empty value all end at 40, so a bad entry cannot give a page without a margin.
  const Case cases[] = {{"0", 40}, {"-5", 40}, {"25", 25}, {"abc", 40}, {"", 40}};
  TSingletonRef<TQelSingle> qel;
  for (const Case &c : cases) {
    TIniFile(MainIni()).WriteString("SAP_2", "MarginTmm", c.stored);
    qel->ReadDefaultsFromINI();
    EXPECT_EQ(QelSettings().MarginTmm, c.read) << c.stored;
  }
}

TEST_F(QelSingleTest, DefaultsAreReadFromTheMainIniAndTheRegistry) {
  WriteFile(MainIni(), "[SAP_2]\r\nFaceName=Tahoma\r\nFaceSize=12\r\nEPC_API_Selection=2\r\n"
                       "DefaultScreedConductivity=1.400\r\nmakeBackupsOfProjectFiles=0\r\n"
                       "SharedFileDirect=X:\\Shared\r\n");
  {
    // The block destroys the writing object before TQelSingle reads, so both values are already in
    // the store by then.
    TRegistryIniFile reg;
    reg.WriteInteger("Vuvazavi", "TwoDirectionTreatment", 2);
    reg.WriteFloat("Vuvazavi", "Default_r_FeedinTarrif", 5.5);
  }
  TSingletonRef<TQelSingle> qel;
  qel->ReadDefaultsFromINI();
  qel->ReadRegIninFile();
  const TQelSettings &s = QelSettings();
  EXPECT_EQ(s.FaceName, "Tahoma");
  EXPECT_EQ(s.FaceSize, 12);
  EXPECT_EQ(s.EPC_API_Selection, 2);
  EXPECT_DOUBLE_EQ(s.DefaultScreedConductivity, 1.4);
  EXPECT_FALSE(s.makeBackupsOfProjectFiles);
  EXPECT_EQ(s.SharedFileDirect, "X:\\Shared");
  EXPECT_EQ(s.TwoDirectionTreatment, 2);
  EXPECT_DOUBLE_EQ(s.Default_r_FeedinTarrif, 5.5);

  // The earlier read left 2 in the settings. Getting 0 now shows that an out-of-range number is
  // replaced by the default and does not leave the old selection standing.
  TIniFile(MainIni()).WriteString("SAP_2", "EPC_API_Selection", "9");
  qel->ReadDefaultsFromINI();
  EXPECT_EQ(QelSettings().EPC_API_Selection, 0) << "no such lodgement mode: live";
}

TEST_F(QelSingleTest, OldSchemeNameIsRenamed) {
  struct Case {
    const char *stored;
    const char *read;
  };
  // Only the whole name counts: spaces around it do not prevent the renaming, but "EPC Solutions
  // Ltd" merely begins with the old name and stays as it is.
  const Case cases[] = {{"EPC Solutions", "ECMK Ltd"},
                        {"   EPC Solutions   ", "ECMK Ltd"},
                        {"EPC Solutions Ltd", "EPC Solutions Ltd"},
                        {"Stroma", "Stroma"}};
  TSingletonRef<TQelSingle> qel;
  for (const Case &c : cases) {
    // Writes the raw line and replaces the file on each pass, so the padded name reaches the
    // reader exactly as a hand-edited ini would hold it.
    WriteFile(MainIni(), QByteArray("[SAP_2]\r\nAssessorSchemeName=") + c.stored + "\r\n");
    qel->ReadAssessorInformationFromINI();
    EXPECT_EQ(QelSettings().Assessor.AssessorSchemeName, c.read) << c.stored;
  }
}

TEST_F(QelSingleTest, AssessorRoundTripKeepsThePasswordOutOfTheIni) {
  // An earlier version left the password in the clear.
  WriteFile(MainIni(), "[SAP_2]\r\nAssessorPassword=s3cret!\r\nAssessorFirstName=Ann\r\n"
                       "AssessorInsurancePolicyExpiryDate=31/12/2025\r\n");
  TSingletonRef<TQelSingle> qel;
  qel->ReadAssessorInformationFromINI();
  // This reference stays valid when QelSettings() is reset further down, because the assignment
  // overwrites the same object in place.
  TAssessorRecord &a = QelSettings().Assessor;
  EXPECT_EQ(a.zAssessorPassword, "s3cret!");
  EXPECT_EQ(a.AssessorFirstName, "Ann");
  EXPECT_EQ(DateTimeToQDateTime(a.AssessorInsurancePolicyExpiryDate).date(), QDate(2025, 12, 31));

  a.AssessorAccreditationNumber = "ECMK300001";
  QelSettings().AssessorCountry = 3;
  a.AssessorCompanyAddress1 = QString::fromUtf8("1 Café Street");
  qel->WriteAssessorInformationToINI();
  const QByteArray ini = ReadFile(MainIni());
  EXPECT_FALSE(ini.contains("s3cret")) << "the password is not kept in the clear";
  EXPECT_FALSE(ini.contains("AssessorPassword"));
  // The key in the file is spelled differently from the field AssessorAccreditationNumber.
  // Existing ini files hold this spelling, so changing the key would lose the number for users who
  // already have one.
  EXPECT_TRUE(ini.contains("AssessorAccrediationNumber=ECMK300001\r\n"));
  EXPECT_TRUE(ini.contains("AssessorInsurancePolicyExpiryDate=31/12/2025\r\n"));
  EXPECT_EQ(StoredPassword(), "s3cret!") << "kept in the credential store";
  EXPECT_TRUE(FilesHolding("s3cret").isEmpty()) << qPrintable(FilesHolding("s3cret").join(", "));

  // Wiping the settings forces the second read to fetch everything again: the password from the
  // credential store, the rest from the ini. Without it the old values in memory would satisfy the
  // checks.
  QelSettings() = TQelSettings{};
  qel->ReadAssessorInformationFromINI();
  EXPECT_EQ(a.zAssessorPassword, "s3cret!");
  EXPECT_EQ(a.AssessorAccreditationNumber, "ECMK300001");
  EXPECT_EQ(QelSettings().AssessorCountry, 3);
  EXPECT_EQ(a.AssessorCompanyAddress1, QString::fromUtf8("1 Café Street"));
  EXPECT_EQ(a.AssessorFirstName, "Ann");
}

TEST_F(QelSingleTest, ClearPasswordsOfEarlierVersionsMoveIntoTheCredentialStore) {
  struct Case {
    const char *name;
    QByteArray ini;      // SAP_2 lines of Lunet.ini
    const char *setting; // the per-user settings store's clear copy, or null
    const char *stored;  // already in the credential store, or null
    const char *read;
  };
  // The rows fix the order of preference: settings store, then main ini, then credential store. In
  // the third row 0ld-Reg-Pw beats 0ld-Ini-Pw; in the fourth 0ld-Ini-Pw replaces St0red-Pw. An
  // empty key in the last row must not wipe St0red-Pw.
  const Case cases[] = {
      {"main ini", "AssessorPassword=0ld-Ini-Pw\r\n", nullptr, nullptr, "0ld-Ini-Pw"},
      {"settings store", "", "0ld-Reg-Pw", nullptr, "0ld-Reg-Pw"},
      {"both: the settings store is the later", "AssessorPassword=0ld-Ini-Pw\r\n", "0ld-Reg-Pw",
       nullptr, "0ld-Reg-Pw"},
      {"a clear copy is newer than the store", "AssessorPassword=0ld-Ini-Pw\r\n", nullptr,
       "St0red-Pw", "0ld-Ini-Pw"},
      {"an empty clear key is no password", "AssessorPassword=\r\n", nullptr, "St0red-Pw",
       "St0red-Pw"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TRecordingPromptService prompts;
    TScopedPromptService promptScope(&prompts);
    // Every pass gets its own store, so a password moved by one row cannot satisfy the next.
    TMemorySecretStore secrets;
    TScopedSecretStore secretScope(&secrets);
    if (c.stored)
      secrets.Write("AssessorPassword", c.stored);
    // WriteFile() below replaces only the main ini. The settings store would otherwise carry a
    // clear password from one row into the next.
    QFile::remove(RegistryFile());
    WriteFile(MainIni(), "[SAP_2]\r\nAssessorFirstName=Ann\r\n" + c.ini);
    if (c.setting)
      TRegistryIniFile().WriteString("QEL Common", "AssessorPassword", c.setting);

    TSingletonRef<TQelSingle> qel;
    QelSettings() = TQelSettings{};
    qel->ReadAssessorInformationFromINI();
    EXPECT_EQ(QelSettings().Assessor.zAssessorPassword, c.read);
    // Stops here if the entry is absent, because at() on the next line would throw.
    ASSERT_EQ(secrets.Values().count("AssessorPassword"), 1u);
    EXPECT_EQ(secrets.Values().at("AssessorPassword"), c.read);
    // Both old passwords are searched for in each row, so the copy that lost must be removed as
    // well as the one that was moved.
    for (const char *pw : {"0ld-Ini-Pw", "0ld-Reg-Pw"})
      EXPECT_TRUE(FilesHolding(pw).isEmpty())
          << pw << " left in " << qPrintable(FilesHolding(pw).join(", "));
    EXPECT_TRUE(ReadFile(MainIni()).contains("AssessorFirstName=Ann\r\n")) << "the rest stays";
    EXPECT_TRUE(prompts.Entries().isEmpty());

    // The next start finds it in the store.
    QelSettings() = TQelSettings{};
    qel->ReadAssessorInformationFromINI();
    EXPECT_EQ(QelSettings().Assessor.zAssessorPassword, c.read);
  }
}

// Follows one entry through its life: "old" is read, "N3w-Pw" replaces it on the first save, and
// saving an empty password deletes it.
TEST_F(QelSingleTest, SavingAPasswordReplacesOrRemovesTheStoredOne) {
  FSecrets.Write("AssessorPassword", "old");
  TSingletonRef<TQelSingle> qel;
  qel->ReadAssessorInformationFromINI();
  EXPECT_EQ(QelSettings().Assessor.zAssessorPassword, "old");
  QelSettings().Assessor.zAssessorPassword = "N3w-Pw";
  qel->WriteAssessorInformationToINI();
  EXPECT_EQ(StoredPassword(), "N3w-Pw");
  QelSettings().Assessor.zAssessorPassword.clear();
  qel->WriteAssessorInformationToINI();
  EXPECT_EQ(StoredPassword(), "<none>") << "a cleared password is removed, not stored empty";
  EXPECT_FALSE(ReadFile(MainIni()).contains("AssessorPassword"));
}

TEST_F(QelSingleTest, WithoutACredentialStoreThePasswordLivesForTheRunOnly) {
  TRecordingPromptService prompts;
  TScopedPromptService promptScope(&prompts);
  FSecrets.SetAvailable(false);
  TSingletonRef<TQelSingle> qel;
  qel->ReadAssessorInformationFromINI();
  EXPECT_EQ(QelSettings().Assessor.zAssessorPassword, "");
  QelSettings().Assessor.zAssessorPassword = "Typ3d-In-Pw";
  qel->WriteAssessorInformationToINI();
  // The second save changes another field, to show that the ini is still written without a
  // credential store and that saving again neither drops the password from memory nor repeats the
  // warning.
  QelSettings().Assessor.AssessorFirstName = "Ann";
  qel->WriteAssessorInformationToINI();

  EXPECT_EQ(QelSettings().Assessor.zAssessorPassword, "Typ3d-In-Pw") << "kept in memory";
  EXPECT_TRUE(ReadFile(MainIni()).contains("AssessorFirstName=Ann\r\n"));
  EXPECT_TRUE(FilesHolding("Typ3d-In-Pw").isEmpty())
      << "written in the clear to " << qPrintable(FilesHolding("Typ3d-In-Pw").join(", "));
  ASSERT_EQ(prompts.Entries().size(), 1) << "said once per run";
  EXPECT_EQ(prompts.Entries().front().kind, TPromptKind::Warning);
  EXPECT_FALSE(prompts.Entries().front().text.contains("Typ3d"));
}

TEST_F(QelSingleTest, WithoutACredentialStoreAClearCopyStaysWhereItIs) {
  // Removing it would lose the user's password.
  TRecordingPromptService prompts;
  TScopedPromptService promptScope(&prompts);
  FSecrets.SetAvailable(false);
  WriteFile(MainIni(), "[SAP_2]\r\nAssessorPassword=0ld-Ini-Pw\r\n");
  TRegistryIniFile().WriteString("QEL Common", "AssessorPassword", "0ld-Reg-Pw");
  TSingletonRef<TQelSingle> qel;
  qel->ReadAssessorInformationFromINI();
  // The order of preference is the same as with a working store: the settings store's copy wins
  // over the main ini's, though neither can be moved yet.
  EXPECT_EQ(QelSettings().Assessor.zAssessorPassword, "0ld-Reg-Pw");
  // Saving normally strips the clear password from the ini. While the store is unavailable it must
  // leave both copies, as they are the only ones that last beyond this run.
  qel->WriteAssessorInformationToINI();
  EXPECT_TRUE(ReadFile(MainIni()).contains("AssessorPassword=0ld-Ini-Pw\r\n"));
  EXPECT_TRUE(ReadFile(RegistryFile()).contains("0ld-Reg-Pw"));
  EXPECT_EQ(prompts.Entries().size(), 1);

  // Once a store is there, the next start moves it and no clear copy is left.
  FSecrets.SetAvailable(true);
  qel->ReadAssessorInformationFromINI();
  EXPECT_EQ(StoredPassword(), "0ld-Reg-Pw");
  // "0ld-" begins both passwords, so one search covers the copy that was moved and the one that
  // was passed over.
  EXPECT_TRUE(FilesHolding("0ld-").isEmpty()) << qPrintable(FilesHolding("0ld-").join(", "));
}

TEST_F(QelSingleTest, ReadTextFilesLoadsTheSharedLists) {
  const QString shared = FRoot.filePath("shared");
  // The last field of Beta is a single space and must survive: loading strips the line ends but
  // not blanks or empty fields. The final \r\n must not add an empty entry.
  WriteFile(shared + "/Clients.TXT", "Acme|1 Road|||||||a@b\r\nBeta|||||||| \r\n");
  WriteFile(shared + "/Advisors.TXT", "Mr|Jones|0123|0456|j@x\r\n");
  TSingletonRef<TQelSingle> qel;
  QelSettings().SharedFileDirect = shared;
  // Filled beforehand, because an empty list could not show whether a missing file leaves the list
  // alone or clears it.
  RepresentativesList() = QStringList({"left alone"});
  qel->ReadTextFiles();
  EXPECT_EQ(ClientsList(), QStringList({"Acme|1 Road|||||||a@b", "Beta|||||||| "}));
  EXPECT_EQ(AdvisorsList(), QStringList({"Mr|Jones|0123|0456|j@x"}));
  EXPECT_EQ(RepresentativesList(), QStringList({"left alone"})) << "a missing file loads nothing";
  // SetUp and TearDown make no call on these lists, so the test empties them itself; the
  // first-start test expects an empty client list.
  ClientsList().clear();
  AdvisorsList().clear();
  RepresentativesList().clear();
}

TEST_F(QelSingleTest, CheckUserDirectoryForSAP10Files) {
  TSingletonRef<TQelSingle> qel;
  const QString common = TQelFilenames::QelCommonAppDataDirectory();
  const QString user = FRoot.filePath("user");
  QDir().mkpath(user);

  // The user folder is the common folder: nothing to do, even without a source file.
  QelSettings().UserDateSourceFolderUserDefined = common;
  EXPECT_NO_THROW(qel->CheckUserDirectoryForSAP10Files());

  // No source to copy from: the failure reaches the caller.
  QelSettings().UserDateSourceFolderUserDefined = user;
  EXPECT_THROW(qel->CheckUserDirectoryForSAP10Files(), EInOutError);

  // The two checks above rely on this file being absent from the common folder, so it may not be
  // planted any earlier.
  WriteFile(common + "/pcdb10.dat", "installed");
  qel->CheckUserDirectoryForSAP10Files();
  EXPECT_EQ(ReadFile(user + "/pcdb10.dat"), "installed");

  // The text differs from the installed file, so a second copy would be noticed.
  WriteFile(user + "/pcdb10.dat", "the user's own");
  qel->CheckUserDirectoryForSAP10Files();
  EXPECT_EQ(ReadFile(user + "/pcdb10.dat"), "the user's own") << "never overwritten";
}

TEST_F(QelSingleTest, SeamsAreMadeInOrderAndFreedWhenChecksFail) {
  QStringList calls;
  // The addresses of these variables serve as distinct, non-null handles. They do not point to
  // real objects, so the hooks only pass them on or ignore them and must not dereference or delete
  // them.
  static int fuel = 0, heating = 0, members = 0;
  TQelSingle::TSubsystemHooks hooks;
  hooks.NewFuelList = [&] {
    calls << "fuel";
    return reinterpret_cast<TSap10FuelList *>(&fuel);
  };
  hooks.FreeFuelList = [&](TSap10FuelList *) { calls << "free fuel"; };
  hooks.NewHeatingObjects = [&] {
    calls << "heating";
    return reinterpret_cast<TSAP10HeatingObjects *>(&heating);
  };
  hooks.FreeHeatingObjects = [&](TSAP10HeatingObjects *) { calls << "free heating"; };
  hooks.NewCompetentMembers = [&](const QString &folder) {
    calls << "members " + folder;
    return reinterpret_cast<TdmUvalueCompetentMembers *>(&members);
  };
  hooks.FreeCompetentMembers = [&](TdmUvalueCompetentMembers *) { calls << "free members"; };
  // Both hooks must be in place before the first reference, since the subsystems are made while
  // the instance is set up. The check hook set next takes the place of the fixture's own.
  TQelSingle::SetSubsystemHooks(hooks);
  TQelSingle::SetStartupCheckHook([&](TQelSingle &s) {
    calls << "checks";
    s.SetQELErrorsFound(true);
  });
  {
    // The block gives up the only reference, so the free hooks have run before the list is
    // compared and while the captured list still exists.
    TSingletonRef<TQelSingle> qel;
    EXPECT_TRUE(qel->QELErrorsFound());
    EXPECT_EQ(qel->FuelList(), reinterpret_cast<TSap10FuelList *>(&fuel));
  }
  // The subsystems are made even though the checks reported errors. Freeing is not simply the
  // reverse order: heating goes before fuel, and the members, made last, are also freed last.
  EXPECT_EQ(calls, QStringList({"checks", "fuel", "heating",
                                "members " + TQelFilenames::QelCommonAppDataDirectory(),
                                "free heating", "free fuel", "free members"}));
  EXPECT_EQ(TSingleton::FindInstance(typeid(TdmQelLoggingSingle)), nullptr)
      << "the event log is released too";
}

TEST_F(QelSingleTest, RealStartupChecksRunInsideInit) {
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  TQelSingle::SetStartupCheckHook({});
  QString logFile;
  {
    TSingletonRef<TQelSingle> qel;
    EXPECT_FALSE(qel->QELErrorsFound()) << prompts.Texts().join("\n").toStdString();
    EXPECT_TRUE(prompts.Entries().isEmpty());
    EXPECT_EQ(qel->RefCount(), 1) << "the checks gave back the reference they took";
    // The name has to be fetched while the instance lives, but the file is read only after the
    // block, because the closing "Application Finish" entry is written when the reference is
    // released.
    logFile = qel->dmQelLogging()->GetCurrentFileName();
  }
  const QStringList titles = LoggedTitles(logFile);
  // Guards the indexing below against an empty list, and with at least three entries the last
  // title is a different row from the first two.
  ASSERT_GE(titles.size(), 3);
  EXPECT_EQ(titles.first(), "Application Start");
  EXPECT_EQ(titles.at(1), "Computer Name");
  EXPECT_EQ(titles.last(), "Application Finish");
}
