#include "udmQelLogging.h"

#include "uDelphiFormat.h"
#include "uMessages.h"
#include "uPlatformFolders.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>
#include <QUuid>
#include <sqlite3.h>

namespace {

constexpr qint64 MSecsPerDay = 86400000;

// Wall-clock milliseconds (no time zone, no daylight saving), as the duplicate rule counts them.
qint64 WallClockMSecs(const QDateTime &When) {
  return When.date().toJulianDay() * MSecsPerDay + When.time().msecsSinceStartOfDay();
}

// Minutes between two times, whole minutes only, whichever comes first.
qint64 MinutesBetween(const QDateTime &Now, const QDateTime &Then) {
  const qint64 span = WallClockMSecs(Now) - WallClockMSecs(Then);
  return (span < 0 ? -span : span) / 60000;
}

// Never a null text: SQLite would store null and break the NOT NULL columns.
QString NotNull(const QString &Text) {
  return Text.isNull() ? QString(QLatin1String("")) : Text;
}

// The write-ahead log beside a month file.
QString WalFileName(const QString &FileName) {
  return FileName + QStringLiteral("-wal");
}

// One connection of its own per use, removed again when it goes out of scope.
//
// Entries go to the file's write-ahead log with synchronous NORMAL: each commit is written to
// the file system at once, so the program ending (even by a crash) loses nothing, but nothing is
// forced to the disk; only a power cut can lose the last entries, and never the file. Closing
// does not fold the log into the file (that would force it to the disk at every entry);
// CompleteFile does, before the file is copied anywhere and at the end of a run that has grown
// the log.
class TLogConnection {
public:
  explicit TLogConnection(const QString &FileName)
      : FFileName(FileName),
        FName(QStringLiteral("QelLog_") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    FDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FName);
    FDb.setDatabaseName(FileName);
    if (!FDb.open()) {
      const QSqlError error = FDb.lastError();
      Release(); // no destructor runs when the constructor raises
      Fail(error);
    }
    if (sqlite3 *handle = Handle())
      sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A file that cannot take these (read-only, damaged) says so at the statements that follow.
    QSqlQuery(FDb).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    QSqlQuery(FDb).exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
  }
  ~TLogConnection() { Release(); }
  TLogConnection(const TLogConnection &) = delete;
  TLogConnection &operator=(const TLogConnection &) = delete;

  QSqlDatabase &Db() { return FDb; }

  [[noreturn]] void Fail(const QSqlError &Error) const {
    QString reason = Error.text().trimmed();
    if (reason.isEmpty())
      reason = QStringLiteral("unknown database error");
    throw EQelLoggingError(QStringLiteral("Cannot write to the event log file \"%1\": %2")
                               .arg(FFileName, reason)
                               .toStdString());
  }

  void Exec(QSqlQuery &Query) {
    if (!Query.exec())
      Fail(Query.lastError());
  }
  void Exec(const QString &Sql) {
    QSqlQuery query(FDb);
    if (!query.exec(Sql))
      Fail(query.lastError());
  }
  void Prepare(QSqlQuery &Query, const QString &Sql) {
    if (!Query.prepare(Sql))
      Fail(Query.lastError());
  }

  // Runs Work inside a transaction; anything that raises rolls it back and raises again.
  template <class F> void InTransaction(F &&Work) {
    if (!FDb.transaction())
      Fail(FDb.lastError());
    try {
      Work();
      if (!FDb.commit())
        Fail(FDb.lastError());
    } catch (...) {
      FDb.rollback();
      throw;
    }
  }

private:
  sqlite3 *Handle() const {
    const QVariant handle = FDb.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
      return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
  }

  void Release() {
    FDb.close();
    FDb = QSqlDatabase();
    QSqlDatabase::removeDatabase(FName);
  }

  QString FFileName;
  QString FName;
  QSqlDatabase FDb;
};

void CreateTablesOn(TLogConnection &connection) {
  connection.InTransaction([&] {
    connection.Exec(QStringLiteral(
        "create table if not exists Logs (Id int Primary key, Title VARCHAR[255] NOT NULL, "
        "SessionGuid VARCHAR[50] NOT NULL, Detail text, EventTime varchar[50], EventType int );"));
    connection.Exec(
        QStringLiteral("create table if not exists DbVersion (Id int Primary key, Version int );"));
    QSqlQuery select(connection.Db());
    if (!select.exec(QStringLiteral("select * from DbVersion")))
      connection.Fail(select.lastError());
    const bool hasVersion = select.next();
    select.finish();
    if (!hasVersion) {
      QSqlQuery insert(connection.Db());
      connection.Prepare(insert,
                         QStringLiteral("INSERT INTO Dbversion (Version) VALUES (:Version)"));
      insert.bindValue(QStringLiteral(":Version"), 1);
      connection.Exec(insert);
    }
  });
}

} // namespace

TdmQelLogging::TdmQelLogging(const QString &SessionGuid, const QString &ProgramLogsPath)
    : FSessionGuid(SessionGuid), FProgramLogsPath(ProgramLogsPath),
      FLastLogEvent(std::make_unique<TLogEvent>()) {}

TdmQelLogging::~TdmQelLogging() {
  CloseKept();
}

QString TdmQelLogging::GetEventLogFileNameForDate(const QDateTime &Date) const {
  return QStringLiteral("%1/%2_%3.qellog")
      .arg(FProgramLogsPath, ProgramBaseName(), Date.date().toString(QStringLiteral("yyyyMM")));
}

QString TdmQelLogging::GetCurrentFileName() const {
  return GetEventLogFileNameForDate(Now());
}

void TdmQelLogging::SetClock(TClock Clock) {
  FClock = std::move(Clock);
}

QDateTime TdmQelLogging::Now() const {
  return FClock ? FClock() : QDateTime::currentDateTime();
}

void TdmQelLogging::CreateTables() {
  CreateTablesIn(GetCurrentFileName());
}

void TdmQelLogging::CreateTablesIn(const QString &FileName) {
  TLogConnection connection(FileName);
  CreateTablesOn(connection);
}

void TdmQelLogging::SaveEventlogMessage(const QString &Title, const QString &Detail,
                                        TQEL_EventLogType EventType) {
  // One reading of the clock, so the tables and the row land in the same month's file.
  const QDateTime now = Now();
  const QString fileName = GetEventLogFileNameForDate(now);
  {
    // One connection for the tables and the row.
    TLogConnection connection(fileName);
    CreateTablesOn(connection);

    // A burst of the same entry is stored once, then again each time two whole minutes passed.
    if (Title == FLastLogEvent->Title() && Detail == FLastLogEvent->Detail() &&
        EventType == FLastLogEvent->QEL_EventLogType() &&
        MinutesBetween(now, DateTimeToQDateTime(FLastLogEvent->EventDate())) <= 1)
      return;

    connection.InTransaction([&] {
      QSqlQuery insert(connection.Db());
      connection.Prepare(insert,
                         QStringLiteral("INSERT INTO Logs (Title, Detail, EventTime, EventType, "
                                        "SessionGuid) VALUES (:Title, :Detail, :EventTime, "
                                        ":EventType, :SessionGuid)"));
      insert.bindValue(QStringLiteral(":Title"), NotNull(Title));
      insert.bindValue(QStringLiteral(":Detail"), NotNull(Detail));
      // Day first, the time left out at exactly midnight.
      insert.bindValue(QStringLiteral(":EventTime"), DateTimeToStr(QDateTimeToDateTime(now)));
      insert.bindValue(QStringLiteral(":EventType"), int(EventType));
      insert.bindValue(QStringLiteral(":SessionGuid"), NotNull(FSessionGuid));
      connection.Exec(insert);
    });
    KeepOpen(fileName);
  }
  if (!FWrittenFiles.contains(fileName))
    FWrittenFiles << fileName;

  FLastLogEvent->SetTitle(Title);
  FLastLogEvent->SetDetail(Detail);
  FLastLogEvent->SetQEL_EventLogType(EventType);
  FLastLogEvent->SetEventDate(QDateTimeToDateTime(now));

  TMessageManager::DefaultManager().SendMessage(TEventLogMessageSaved(EventType));
}

// The first connection to a file in WAL mode rebuilds the index of its write-ahead log by reading
// all of it; a connection that only reads, held from the first entry to the run's end, spares
// every later entry that. It takes no part in writing: an entry the file cannot take still fails.
void TdmQelLogging::KeepOpen(const QString &FileName) noexcept {
  if (FKeeper && FKeptFile == FileName)
    return;
  CloseKept();
  sqlite3 *db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(FileName).constData(), &db, SQLITE_OPEN_READONLY,
                      nullptr) == SQLITE_OK &&
      sqlite3_exec(db, "select count(*) from DbVersion", nullptr, nullptr, nullptr) == SQLITE_OK) {
    FKeeper = db;
    FKeptFile = FileName;
  } else {
    sqlite3_close(db);
  }
}

void TdmQelLogging::CloseKept() noexcept {
  if (FKeeper)
    sqlite3_close(FKeeper);
  FKeeper = nullptr;
  FKeptFile.clear();
}

// Straight on SQLite: this also runs when the singleton goes at the program's exit, after the
// registry of Qt's SQL connections may already be gone.
bool TdmQelLogging::CompleteFile(const QString &FileName) noexcept {
  if (!QFileInfo::exists(WalFileName(FileName)))
    return true;
  sqlite3 *db = nullptr;
  bool done = sqlite3_open_v2(QFile::encodeName(FileName).constData(), &db, SQLITE_OPEN_READWRITE,
                              nullptr) == SQLITE_OK;
  if (done) {
    sqlite3_busy_timeout(db, 5000);
    // A connection learns that the file keeps a write-ahead log when it first reads it.
    int logFrames = -1, folded = -1;
    done = sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames,
                                     &folded) == SQLITE_OK &&
           logFrames >= 0 && folded == logFrames;
  }
  sqlite3_close(db);
  return done;
}

void TdmQelLogging::CompleteWrittenFiles() noexcept {
  CloseKept();
  // Folding in starts the write-ahead log afresh, and the first entry of a fresh one forces its
  // head to the disk: done once the log has grown, so most starts force nothing.
  constexpr qint64 FoldAboveBytes = 1 << 20;
  for (const QString &file : FWrittenFiles)
    if (QFileInfo(WalFileName(file)).size() > FoldAboveBytes)
      CompleteFile(file);
}

TdmQelLoggingSingle::~TdmQelLoggingSingle() = default;

QString TdmQelLoggingSingle::LogsFolder() {
  return PlatformFolder(TPlatformFolder::CommonAppData) + QStringLiteral("/QEL/") +
         ProgramBaseName() + QStringLiteral("/Logs");
}

QString TdmQelLoggingSingle::NewSessionGuid() {
  return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

void TdmQelLoggingSingle::Init() {
  TSingleton::Init();
  FdmQelLogging = std::make_unique<TdmQelLogging>(NewSessionGuid(), LogsFolder());
}

void TdmQelLoggingSingle::Done() {
  if (FdmQelLogging)
    FdmQelLogging->CompleteWrittenFiles();
  FdmQelLogging.reset();
  TSingleton::Done();
}

void LogEvent(const QString &title, const QString &detail, TQEL_EventLogType type) {
  TSingletonRef<TdmQelLoggingSingle> logging;
  logging->dmQelLogging()->SaveEventlogMessage(title, detail, type);
}

bool LogEventQuietly(const QString &title, const QString &detail, TQEL_EventLogType type) noexcept {
  try {
    LogEvent(title, detail, type);
    return true;
  } catch (...) {
    return false;
  }
}
