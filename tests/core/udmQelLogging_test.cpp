/*
 * Exercises the monthly SQLite event log from LogEvent down to the stored rows, which are read
 * back through a separate connection. The fixture puts the common data folder in a temporary
 * directory, makes the logger read its time from FNow and collects the saved-entry messages in
 * FSaved. Moving FNow therefore picks the month file and decides whether a repeated entry is held
 * back. A new program run is imitated by dropping the singleton reference, finalizing the registry
 * and creating the singleton again.
 */
#include "uDelphiFormat.h"
#include "uMessages.h"
#include "uPlatformFolders.h"
#include "udmQelLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// One row of Logs as the tests compare it. Of the Id only its being null matters, and EventTime
// stays text because its format is itself under test.
struct TRow {
  bool IdIsNull;
  QString Title;
  QString SessionGuid;
  QString Detail;
  QString EventTime;
  int EventType;
};

// Reads a log file through a connection of its own, as the viewer does.
class TLogReader {
public:
  // Qt keeps connections in a table shared by the whole process, and adding a name twice replaces
  // the earlier connection. A fresh GUID in the name keeps readers apart from each other and from
  // the logger.
  explicit TLogReader(const QString &FileName)
      : FName("reader_" + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", FName);
    db.setDatabaseName(FileName);
    EXPECT_TRUE(db.open()) << qPrintable(db.lastError().text());
  }
  ~TLogReader() {
    // The handle returned here is a temporary that ends with the statement, so removeDatabase
    // finds no copy still in use. When this is the last connection to the file, closing it also
    // makes SQLite fold the write-ahead log into the file.
    QSqlDatabase::database(FName).close();
    QSqlDatabase::removeDatabase(FName);
  }

  std::vector<TRow> Logs() {
    std::vector<TRow> rows;
    QSqlQuery q(QSqlDatabase::database(FName));
    // Sorting by rowid gives the order of insertion; Id cannot serve for that, as the logger
    // leaves it null.
    EXPECT_TRUE(q.exec("select Id, Title, SessionGuid, Detail, EventTime, EventType from Logs "
                       "order by rowid"))
        << qPrintable(q.lastError().text());
    while (q.next())
      rows.push_back({q.value(0).isNull(), q.value(1).toString(), q.value(2).toString(),
                      q.value(3).toString(), q.value(4).toString(), q.value(5).toInt()});
    return rows;
  }
  // Each version row as "<Id null?>:<Version>".
  QStringList Versions() {
    QStringList rows;
    QSqlQuery q(QSqlDatabase::database(FName));
    EXPECT_TRUE(q.exec("select Id, Version from DbVersion"));
    while (q.next())
      rows << QString("%1:%2").arg(q.value(0).isNull() ? "null" : "id", q.value(1).toString());
    return rows;
  }
  QString JournalMode() {
    QSqlQuery q(QSqlDatabase::database(FName));
    EXPECT_TRUE(q.exec("pragma journal_mode") && q.next());
    return q.value(0).toString();
  }
  QStringList Columns(const QString &table) {
    QStringList names;
    QSqlQuery q(QSqlDatabase::database(FName));
    EXPECT_TRUE(q.exec("pragma table_info(" + table + ")"));
    while (q.next())
      names << q.value(1).toString();
    return names;
  }

private:
  QString FName;
};

class EventLogTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FTemp.isValid());
    FinalizeSingletons();
    // The override comes before LogsFolder() is asked for, since that path is built on it. The
    // folder is made here because the logger raises when it is missing, as the "missing logs
    // folder" case shows.
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FTemp.path());
    ASSERT_TRUE(QDir().mkpath(TdmQelLoggingSingle::LogsFolder()));
    FNow = QDateTime(QDate(2023, 6, 15), QTime(10, 0, 0));
    StartRun();
    FSavedId = TMessageManager::DefaultManager().SubscribeToMessage<TEventLogMessageSaved>(
        [this](const TEventLogMessageSaved &m) { FSaved.push_back(m.QEL_EventLogType()); });
  }
  void TearDown() override {
    // The subscription captures this, so it has to end before the fixture does.
    TMessageManager::DefaultManager().Unsubscribe<TEventLogMessageSaved>(FSavedId);
    FLogging.reset();
    FinalizeSingletons();
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
  }

  // A new program run: a fresh singleton with its own GUID, reading our clock.
  void StartRun() {
    // The reference is released before the registry is finalized; the other way round it would
    // free an instance that is already gone. The clock belongs to the instance, so each new one
    // needs it set again.
    FLogging.reset();
    FinalizeSingletons();
    FLogging.emplace();
    Module().SetClock([this] { return FNow; });
  }
  // Works only while FLogging holds a value, and the reference it returns goes stale at the next
  // StartRun.
  TdmQelLogging &Module() { return *(*FLogging)->dmQelLogging(); }
  // Builds the expected path without asking the logger: FileFor(2023, 6) ends in "_202306.qellog".
  // Only the month is padded, so the year has to have four digits.
  QString FileFor(int year, int month) {
    return QString("%1/%2_%3%4.qellog")
        .arg(TdmQelLoggingSingle::LogsFolder(), ProgramBaseName())
        .arg(year)
        .arg(month, 2, 10, QChar('0'));
  }
  // Reads the file of the month in which FNow stands, so moving the clock into another month
  // changes which file is read.
  std::vector<TRow> Rows() { return TLogReader(Module().GetCurrentFileName()).Logs(); }

  QTemporaryDir FTemp;
  QDateTime FNow;
  std::optional<TSingletonRef<TdmQelLoggingSingle>> FLogging;
  // Types of the entries announced as saved, in order. Comparing it with the stored rows shows
  // that a suppressed or failed entry is not announced.
  std::vector<TQEL_EventLogType> FSaved;
  int FSavedId = 0;
};

TEST_F(EventLogTest, FolderAndMonthlyFileNames) {
  EXPECT_EQ(TdmQelLoggingSingle::LogsFolder(),
            FTemp.path() + "/QEL/" + ProgramBaseName() + "/Logs");
  EXPECT_EQ(Module().ProgramLogsPath(), TdmQelLoggingSingle::LogsFolder());

  struct TCase {
    QDateTime date;
    QString suffix;
  };
  // The last millisecond of December still belongs to 202312, and midnight on 1 January opens
  // 202401. Year 999 is padded to four digits, which keeps the names equally long.
  const TCase cases[] = {
      {QDateTime(QDate(2023, 6, 15), QTime(10, 0)), "_202306.qellog"},
      {QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)), "_202312.qellog"},
      {QDateTime(QDate(2024, 1, 1), QTime(0, 0)), "_202401.qellog"},
      {QDateTime(QDate(999, 2, 1), QTime(0, 0)), "_099902.qellog"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(qPrintable(c.suffix));
    EXPECT_EQ(Module().GetEventLogFileNameForDate(c.date),
              TdmQelLoggingSingle::LogsFolder() + "/" + ProgramBaseName() + c.suffix);
    FNow = c.date;
    EXPECT_EQ(Module().GetCurrentFileName(), Module().GetEventLogFileNameForDate(c.date));
  }
}

TEST_F(EventLogTest, SessionGuidIsUpperCaseInBracesAndStoredWithEachRow) {
  const QString guid = Module().SessionGuid();
  // 32 hex digits, 4 hyphens and 2 braces make 38 characters.
  EXPECT_EQ(guid.size(), 38);
  EXPECT_TRUE(QRegularExpression("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-"
                                 "[0-9A-F]{12}\\}$")
                  .match(guid)
                  .hasMatch())
      << qPrintable(guid);
  EXPECT_NE(TdmQelLoggingSingle::NewSessionGuid(), TdmQelLoggingSingle::NewSessionGuid());

  LogEvent("Application Start", "Version 10.2.0.1", eltInformation);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].SessionGuid, guid);
}

TEST_F(EventLogTest, NewFileGetsBothTablesOneVersionRowAndNullIds) {
  ASSERT_FALSE(QFileInfo::exists(FileFor(2023, 6)));
  LogEvent("Title", "line 1\r\nline 2", eltError);
  FNow = FNow.addSecs(10);
  LogEvent("Other", "", eltWarning);
  ASSERT_TRUE(QFileInfo::exists(FileFor(2023, 6)));

  TLogReader reader(FileFor(2023, 6));
  EXPECT_EQ(reader.Columns("Logs"),
            QStringList({"Id", "Title", "SessionGuid", "Detail", "EventTime", "EventType"}));
  EXPECT_EQ(reader.Columns("DbVersion"), QStringList({"Id", "Version"}));
  EXPECT_EQ(reader.Versions(), QStringList({"null:1"}));
  const auto rows = reader.Logs();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].IdIsNull);
  EXPECT_TRUE(rows[1].IdIsNull);
  EXPECT_EQ(rows[0].Title, "Title");
  EXPECT_EQ(rows[0].Detail, "line 1\r\nline 2");
  // The column holds the number of the type, 2 for eltError and 1 for eltWarning, so renumbering
  // the enum would change the meaning of rows already stored.
  EXPECT_EQ(rows[0].EventType, 2);
  EXPECT_EQ(rows[1].EventType, 1);
  EXPECT_EQ(FSaved, std::vector<TQEL_EventLogType>({eltError, eltWarning}));
}

// A blank title and detail could equal a last entry that was never set, so the repeat check must
// not swallow the first entry of a run.
TEST_F(EventLogTest, FirstEntryIsWrittenEvenWhenEmpty) {
  LogEvent(QString(), QString(), eltInformation);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Title, "");
  EXPECT_EQ(rows[0].Detail, "");
  EXPECT_EQ(FSaved, std::vector<TQEL_EventLogType>({eltInformation}));
}

TEST_F(EventLogTest, TextsAreStoredAsGivenNotAsSql) {
  // The title would close an SQL literal and add a statement if it were pasted into the query. The
  // detail carries quotes, a percent sign and text that looks like the placeholders :Title and ?,
  // and all of it has to come back unchanged.
  const QString title = "Robert'); DROP TABLE Logs;--";
  const QString detail = "50% \"quoted\" :Title ? \u00e9\u20ac";
  LogEvent(title, detail, eltException);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Title, title);
  EXPECT_EQ(rows[0].Detail, detail);
}

// Each step moves the clock to `seconds` after the start and writes one entry.
TEST_F(EventLogTest, RepeatedEntriesAreWrittenOnceEveryTwoMinutes) {
  struct TStep {
    int seconds;
    const char *title;
    const char *detail;
    TQEL_EventLogType type;
    size_t rowsAfter;
  };
  // The gap is counted in whole minutes from the last row written, not from the last attempt, and
  // in either direction. At 299 it is 119 seconds after 180, one whole minute, so nothing is
  // written; at 300 it is two. After the row at 303 the clock goes back: 200 is 103 seconds away,
  // still one minute, while 130 is 173 seconds away, which makes two.
  const TStep steps[] = {
      {0, "No internet", "timeout", eltWarning, 1},
      {20, "No internet", "timeout", eltWarning, 1},
      {50, "No internet", "timeout", eltWarning, 1},  // three within a minute: one row
      {119, "No internet", "timeout", eltWarning, 1}, // 1 whole minute: still a repeat
      {180, "No internet", "timeout", eltWarning, 2}, // three minutes after the first
      {240, "No internet", "timeout", eltWarning, 2}, // counted from the last one written
      {299, "No internet", "timeout", eltWarning, 2},
      {300, "No internet", "timeout", eltWarning, 3}, // two whole minutes after 180
      {301, "No internet", "timeout", eltError, 4},   // only the type differs
      {302, "No internet", "Timeout", eltError, 5},   // the detail differs in case
      {303, "No Internet", "Timeout", eltError, 6},   // the title differs in case
      {304, "No Internet", "Timeout", eltError, 6},
      {200, "No Internet", "Timeout", eltError, 6}, // clock set back: still a repeat
      {130, "No Internet", "Timeout", eltError, 7}, // ... until two minutes apart
  };
  const QDateTime start = FNow;
  for (const TStep &s : steps) {
    SCOPED_TRACE(s.seconds);
    FNow = start.addSecs(s.seconds);
    LogEvent(s.title, s.detail, s.type);
    EXPECT_EQ(Rows().size(), s.rowsAfter);
    EXPECT_EQ(FSaved.size(), s.rowsAfter);
  }
  EXPECT_EQ(Module().LastLogEvent().Title(), "No Internet");
  // The entry held back at 200 left the remembered time alone, while the one written at 130
  // replaced it, although 130 is earlier than 303.
  EXPECT_EQ(Module().LastLogEvent().EventDate(), QDateTimeToDateTime(start.addSecs(130)));
}

TEST_F(EventLogTest, EventTimeIsDayFirstAndOnlyTheDateAtMidnight) {
  struct TCase {
    QDateTime when;
    const char *expected;
  };
  // The time is dropped only at exact midnight: half a second later it is printed as 00:00:00,
  // without the milliseconds. All dates lie in June 2023, so the rows gather in one file and n is
  // the expected count; the numbered titles keep the entries from counting as repeats.
  const TCase cases[] = {
      {QDateTime(QDate(2023, 6, 15), QTime(14, 5, 9)), "15/06/2023 14:05:09"},
      {QDateTime(QDate(2023, 6, 16), QTime(9, 3, 4)), "16/06/2023 09:03:04"},
      {QDateTime(QDate(2023, 6, 17), QTime(0, 0, 0)), "17/06/2023"},
      {QDateTime(QDate(2023, 6, 18), QTime(0, 0, 0, 500)), "18/06/2023 00:00:00"},
      {QDateTime(QDate(2023, 6, 18), QTime(23, 59, 59)), "18/06/2023 23:59:59"},
  };
  int n = 0;
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.expected);
    FNow = c.when;
    LogEvent(QString("entry %1").arg(++n), "", eltInformation);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), size_t(n));
    EXPECT_EQ(rows.back().EventTime, c.expected);
  }
}

TEST_F(EventLogTest, TwoRunsShareTheMonthFileWithTheirOwnGuids) {
  LogEvent("Application Start", "Version 1", eltInformation);
  const QString firstGuid = Module().SessionGuid();
  StartRun();
  EXPECT_NE(Module().SessionGuid(), firstGuid);
  FNow = FNow.addSecs(5);
  // A new run remembers nothing of the last: the same entry is written again.
  LogEvent("Application Start", "Version 1", eltInformation);

  TLogReader reader(FileFor(2023, 6));
  const auto rows = reader.Logs();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].SessionGuid, firstGuid);
  EXPECT_EQ(rows[1].SessionGuid, Module().SessionGuid());
  // Still a single version row: the second run found the file already set up and did not add
  // another.
  EXPECT_EQ(reader.Versions(), QStringList({"null:1"}));
}

TEST_F(EventLogTest, NewMonthStartsANewFile) {
  FNow = QDateTime(QDate(2023, 6, 30), QTime(23, 59, 30));
  LogEvent("Late", "", eltInformation);
  // Only 40 seconds after the first "Late", so the entry is held back. The repeat check looks at
  // the last entry and the time, not at which file the row would go to.
  FNow = QDateTime(QDate(2023, 7, 1), QTime(0, 0, 10));
  LogEvent("Late", "", eltInformation); // a repeat, but this month has no row yet either
  LogEvent("Early", "", eltWarning);

  EXPECT_EQ(TLogReader(FileFor(2023, 6)).Logs().size(), 1u);
  TLogReader july(FileFor(2023, 7));
  EXPECT_EQ(july.Versions(), QStringList({"null:1"}));
  const auto rows = july.Logs();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Title, "Early");
  EXPECT_EQ(rows[0].EventTime, "01/07/2023 00:00:10");
}

// A file that cannot take the entry raises with the reason; nothing is stored or announced
// and the entry is not taken for the last one (so it is not suppressed as a repeat later).
TEST_F(EventLogTest, UnwritableFileRaisesAndStoresNothing) {
  // One way to make a month file unusable. spoil receives the path of that file, and restore runs
  // whether or not the fault could be arranged.
  struct TCase {
    const char *name;
    std::function<bool(const QString &file)> spoil; // false: cannot be arranged here
    std::function<void()> restore;
  };
  const TCase cases[] = {
      {"missing logs folder",
       [&](const QString &) { return QDir(TdmQelLoggingSingle::LogsFolder()).removeRecursively(); },
       [&] { QDir().mkpath(TdmQelLoggingSingle::LogsFolder()); }},
      {"not a database",
       [&](const QString &file) {
         QFile f(file);
         f.open(QIODevice::WriteOnly);
         // These bytes do not start with the SQLite header, so the file cannot pass for a
         // database.
         f.write(QByteArray(4096, 'x'));
         return true;
       },
       [] {}},
      {"damaged database",
       [&](const QString &file) {
         QFile f(file);
         f.open(QIODevice::WriteOnly);
         // The 15 characters and the zero byte form the complete 16-byte SQLite header string, so
         // the file begins like a real database while everything after it is junk.
         f.write(QByteArray("SQLite format 3") + '\0' + QByteArray(2000, '\xff'));
         return true;
       },
       [] {}},
      {"read-only file",
       [&](const QString &file) {
         // A normal entry first, so that the file is a valid database and its permissions are the
         // only thing in the way of the next one.
         LogEvent("existing", "", eltInformation);
         QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
         QFile probe(file); // an administrator writes whatever the permissions say
         return !probe.open(QIODevice::ReadWrite);
       },
       [] {}},
  };
  int n = 0;
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a month of its own, January to April, and so a file that no earlier case has
    // touched.
    FNow = QDateTime(QDate(2023, 1 + n++, 10), QTime(8, 0));
    StartRun();
    const QString file = Module().GetCurrentFileName();
    if (!c.spoil(file)) {
      c.restore();
      std::cout << "(not checked: " << c.name << ", cannot be arranged for this user)\n";
      continue;
    }
    // Read after spoil, because some cases have created the file by then. An empty result stands
    // for a missing file, and the check further down then demands that it is still missing.
    const QByteArray before = QFileInfo::exists(file) ? [&] {
      QFile f(file);
      f.open(QIODevice::ReadOnly);
      return f.readAll();
    }()
                                                      : QByteArray();
    // The read-only case has already announced and remembered its "existing" entry, so the checks
    // compare with the state at this point and not with zero.
    const size_t savedBefore = FSaved.size();
    const double lastDate = Module().LastLogEvent().EventDate();
    try {
      LogEvent("Lost", "detail", eltError);
      ADD_FAILURE() << "no exception";
    } catch (const EQelLoggingError &e) {
      EXPECT_TRUE(QString(e.what()).contains(file)) << e.what();
      // Code that catches std::runtime_error, as the retry test below does, depends on this base
      // class.
      EXPECT_TRUE(dynamic_cast<const std::runtime_error *>(&e));
    }
    // The quiet form, for work a log must not stop, gives false instead of raising.
    EXPECT_FALSE(LogEventQuietly("Lost quietly", "detail", eltError));
    EXPECT_EQ(FSaved.size(), savedBefore);
    // The list covers the whole process, so a reader still alive at this point would fail the
    // check just like a connection kept by the logger.
    EXPECT_EQ(QSqlDatabase::connectionNames(), QStringList()) << "a connection was left behind";
    EXPECT_EQ(Module().LastLogEvent().EventDate(), lastDate);
    if (!before.isEmpty()) {
      QFile f(file);
      f.open(QIODevice::ReadOnly);
      EXPECT_EQ(f.readAll(), before) << "the file was changed";
    } else {
      EXPECT_FALSE(QFileInfo::exists(file));
    }
    c.restore();
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
}

// Entries are not forced to the disk one by one: they go to the file's write-ahead log, which
// stays beside the file from run to run (folding it in would force the next run's first entry
// to the disk); CompleteFile folds it in, so that a copy of the file alone holds every entry.
TEST_F(EventLogTest, EntriesWaitBesideTheFileUntilItIsCompleted) {
  LogEvent("First", "", eltInformation);
  const QString file = Module().GetCurrentFileName();
  auto bytes = [](const QString &name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  // In write-ahead mode SQLite appends a commit to the -wal file, so the main file has to stay the
  // same byte for byte while the second entry is stored.
  const QByteArray before = bytes(file);
  FNow = FNow.addSecs(5);
  LogEvent("Second", "", eltWarning);
  EXPECT_EQ(bytes(file), before) << "an entry was folded into the file at once";
  EXPECT_GT(QFileInfo(file + "-wal").size(), 0);

  FLogging.reset();
  FinalizeSingletons();
  EXPECT_GT(QFileInfo(file + "-wal").size(), 0) << "a small log was folded in at the run's end";
  // Write-ahead mode is recorded in the database file, so a connection that never asked for it
  // reports it as well.
  EXPECT_EQ(TLogReader(file).JournalMode(), "wal");
  ASSERT_EQ(TLogReader(file).Logs().size(), 2u) << "a reader finds every entry";
  // The reader above was the last connection: closing it folded the log in. Write again.
  StartRun();
  LogEvent("Third", "", eltError);
  ASSERT_GT(QFileInfo(file + "-wal").size(), 0);
  EXPECT_TRUE(TdmQelLogging::CompleteFile(file));
  const QString copy = QDir(FTemp.path()).filePath("copy.qellog");
  // Only the main file is copied, without its -wal companion, so "Third" can be in the copy only
  // if CompleteFile has folded it in.
  ASSERT_TRUE(QFile::copy(file, copy));
  const auto rows = TLogReader(copy).Logs();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].Title, "Third");
}

// A run that ends without shutting down (killed, crashed) has lost none of its entries: the next
// reader finds them, and CompleteFile makes the file whole for a copy.
TEST_F(EventLogTest, EntriesOutliveARunThatDiesWithoutShuttingDown) {
  // Neither _exit nor abort runs destructors or exit handlers, so the child's logger gets no
  // chance to close its connection or tidy up.
  const struct {
    const char *name;
    bool abort;
  } cases[] = {{"ends at once", false}, {"aborts", true}};
  int n = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    FNow = QDateTime(QDate(2023, 3 + n++, 10), QTime(9, 0));
    // The parent writes no entry between StartRun and fork, because an SQLite connection must not
    // be carried over into a child process.
    StartRun();
    const QString file = Module().GetCurrentFileName();
    // Text still buffered at the fork would exist in both processes and could be printed twice.
    std::cout.flush();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Exit code 7 reports that an entry could not be written. The first case sees it in the
      // status; in the abort case the row count below reveals it.
      const bool ok = LogEventQuietly("Before the end", "one", eltInformation) &&
                      LogEventQuietly("Last words", "two", eltError);
      if (c.abort && ok)
        abort();
      _exit(ok ? 0 : 7);
    }
    int status = 0;
    // The file may be examined only once the child is gone; waiting also collects its exit status.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (!c.abort) {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    } else {
      EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not abort";
    }
    EXPECT_TRUE(TdmQelLogging::CompleteFile(file));
    const QString copy = QDir(FTemp.path()).filePath(QString("copy%1.qellog").arg(n));
    ASSERT_TRUE(QFile::copy(file, copy));
    const auto rows = TLogReader(copy).Logs();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Title, "Before the end");
    EXPECT_EQ(rows[1].Title, "Last words");
    EXPECT_EQ(rows[1].EventType, 2);
  }
}

// Once the lock is gone the same entry goes in: the failed one was not taken as written.
TEST_F(EventLogTest, EntryThatFailedIsWrittenOnRetry) {
  // Creates the file and its tables, so that the lock below is taken on a working log.
  LogEvent("existing", "", eltInformation);
  const QString file = Module().GetCurrentFileName();
  {
    QSqlDatabase locker = QSqlDatabase::addDatabase("QSQLITE", "locker2");
    locker.setDatabaseName(file);
    ASSERT_TRUE(locker.open());
    // Holds the write lock from a second connection, so the logger's own write cannot get through
    // until the ROLLBACK.
    ASSERT_TRUE(QSqlQuery(locker).exec("BEGIN EXCLUSIVE"));
    EXPECT_THROW(LogEvent("Retry me", "", eltWarning), std::runtime_error);
    QSqlQuery(locker).exec("ROLLBACK");
    locker.close();
  }
  QSqlDatabase::removeDatabase("locker2");
  // One second is far inside the two-minute window, so the entry would be held back here if the
  // failed attempt had been remembered as the last one.
  FNow = FNow.addSecs(1);
  LogEvent("Retry me", "", eltWarning);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].Title, "Retry me");
}

} // namespace
