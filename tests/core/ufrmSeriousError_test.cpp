/*
 * Checks what happens at program start when files or folders cannot be written. Creating
 * TQelSingle runs the checks, the errors go to the installed IStartupErrorWindows, here a
 * recorder, and the tests then read the event log back from disk. The fixture moves the common
 * data folder and the registry settings into a temporary directory, which has to happen before the
 * first TQelSingle exists. Where the end of a run matters, the reference sits in an inner block,
 * as the finish entry is written on its release.
 */
#include "uIniFile.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "udmQelLogging.h"
#include "ufrmSeriousError.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Stores one element per call, so the size of a list is the number of windows that would have
// opened.
class TRecordingWindows : public IStartupErrorWindows {
public:
  void ShowSeriousErrors(const QStringList &lines) override { Serious << lines; }
  void ShowDataFileErrors(const TQelFilenames &f) override { DataFiles << f.Errors(); }
  QList<QStringList> Serious;
  QList<QStringList> DataFiles;
};

// Collects the titles from all log files in the folder, in row order within a file. A missing
// folder or a file that does not open simply adds nothing, so an empty result can also mean that
// no log could be read.
QStringList LoggedTitles() {
  QStringList titles;
  QDir logs(TdmQelLoggingSingle::LogsFolder());
  for (const QString &name : logs.entryList({"*.qellog"})) {
    {
      auto db = QSqlDatabase::addDatabase("QSQLITE", "startup_probe");
      db.setDatabaseName(logs.filePath(name));
      if (db.open()) {
        QSqlQuery q("select Title from Logs order by rowid", db);
        while (q.next())
          titles << q.value(0).toString();
      }
    }
    QSqlDatabase::removeDatabase("startup_probe");
  }
  return titles;
}

class StartupChecksTest : public ::testing::Test {
protected:
  void SetUp() override {
    FinalizeSingletons();
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FRoot.filePath("common"));
    TRegistryIniFile::SetStorageFolderOverride(FRoot.filePath("registry"));
    // The settings are shared by the whole process, so they are put back to their defaults here
    // and again in TearDown.
    QelSettings() = TQelSettings{};
    SetStartupErrorWindows(&FWindows);
  }
  void TearDown() override {
    // Runs while the overrides and the recorder are still in place, so whatever the singletons
    // write on their way out lands in the temporary directory.
    FinalizeSingletons();
    SetStartupErrorWindows(nullptr);
    TRegistryIniFile::SetStorageFolderOverride(QString());
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
    QelSettings() = TQelSettings{};
  }
  QString ProgramData() const { return FRoot.filePath("common") + "/QEL/" + ProgramBaseName(); }

  QTemporaryDir FRoot;
  TRecordingWindows FWindows;
  TRecordingPromptService FPrompts;
  TScopedPromptService FScope{&FPrompts};
};

} // namespace

TEST_F(StartupChecksTest, EverythingWritableShowsNoWindowAndMarksTheRun) {
  {
    TSingletonRef<TQelSingle> qel;
    EXPECT_FALSE(qel->QELErrorsFound());
  }
  EXPECT_TRUE(FWindows.Serious.isEmpty());
  const QStringList titles = LoggedTitles();
  ASSERT_GE(titles.size(), 2);
  EXPECT_EQ(titles.mid(0, 2), QStringList({"Application Start", "Computer Name"}));
  EXPECT_EQ(titles.last(), "Application Finish");
}

TEST_F(StartupChecksTest, ReadOnlyMainIniIsReported) {
  const QString ini = TQelFilenames::IniFileName();
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[SAP_2]\r\n");
  }
  QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::ReadUser);
  {
    TSingletonRef<TQelSingle> qel;
    EXPECT_TRUE(qel->QELErrorsFound());
  }
  // Made writable again before the ASSERTs below, which may leave the test early.
  QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  ASSERT_EQ(FWindows.Serious.size(), 1);
  const QStringList lines = FWindows.Serious.first();
  // The lines about the state of a file directly follow the error they explain, so the test finds
  // the error and looks at the next two.
  const int at = lines.indexOf("Cannot write to ini file " + QDir::toNativeSeparators(ini));
  ASSERT_GE(at, 0) << qPrintable(lines.join("\n"));
  EXPECT_EQ(lines.mid(at + 1, 2), QStringList({"File exists", "File is set to read only"}));
  // Errors at start: the run is not marked finished.
  EXPECT_FALSE(LoggedTitles().contains("Application Finish"));
}

TEST_F(StartupChecksTest, MissingLogsFolderIsReportedAndNothingIsLogged) {
  // A plain file where the logs folder should be: the folder can never be made.
  QDir().mkpath(ProgramData());
  {
    QFile blocker(ProgramData() + "/Logs");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  {
    TSingletonRef<TQelSingle> qel;
    EXPECT_TRUE(qel->QELErrorsFound());
  }
  ASSERT_EQ(FWindows.Serious.size(), 1);
  const QStringList lines = FWindows.Serious.first();
  const QString logs = QDir::toNativeSeparators(TdmQelLoggingSingle::LogsFolder());
  EXPECT_TRUE(lines.contains("Error writing to folder " + logs)) << qPrintable(lines.join("\n"));
  int at = -1;
  // The name of the log file depends on the current month, so the line is found by its beginning.
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i].startsWith("Cannot write to log file "))
      at = i;
  ASSERT_GE(at, 0) << qPrintable(lines.join("\n"));
  // value() gives an empty string past the end of the list, so a report that is too short fails
  // the comparison instead of crashing.
  EXPECT_EQ(lines.value(at + 1), "File does not exist");
  EXPECT_EQ(lines.value(at + 2), "Cannot find directory " + logs);
  EXPECT_TRUE(lines.value(at + 3).startsWith("Exception - "));
}

TEST_F(StartupChecksTest, AddFileStateLinesTable) {
  const QString existing = FRoot.filePath("exists.txt");
  // The temporary QFile creates an empty file and closes it at the end of the statement.
  QFile(existing).open(QIODevice::WriteOnly);
  struct Case {
    QString file;
    QStringList expected;
  } cases[] = {
      {existing, {"File exists"}},
      {FRoot.filePath("absent.txt"), {"File does not exist"}},
      {FRoot.filePath("nodir/absent.txt"),
       {"File does not exist",
        "Cannot find directory " + QDir::toNativeSeparators(FRoot.filePath("nodir"))}},
  };
  for (const auto &c : cases) {
    QStringList lines;
    AddFileStateLines(c.file, lines);
    EXPECT_EQ(lines, c.expected) << qPrintable(c.file);
  }
  EXPECT_TRUE(IsFolderWritable(FRoot.path()));
  // Testing whether a folder is writable must leave no file behind in it.
  EXPECT_FALSE(QFile::exists(FRoot.filePath("QELTEMP.txt")));
  EXPECT_FALSE(IsFolderWritable(FRoot.filePath("nodir")));
}

TEST_F(StartupChecksTest, DataFileCheckLogsAndShowsTheErrors) {
  // Held to the end of the test, so the log is read while the run is still open.
  TSingletonRef<TQelSingle> qel;
  CheckDataFilesOnStart();
  ASSERT_EQ(FWindows.DataFiles.size(), 1);
  EXPECT_FALSE(FWindows.DataFiles.first().isEmpty());
  EXPECT_TRUE(LoggedTitles().contains("Errors found on start"));
}
