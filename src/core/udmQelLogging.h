#pragma once
// The event log: one SQLite file per calendar month in the logs folder, written through
// LogEvent from every part of the program. Each entry carries the GUID of the run that wrote it.

#include "uLogEvent.h"
#include "uSingle.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

struct sqlite3;

// Raised when an entry cannot be stored (missing folder, read-only, locked or corrupt file);
// the text says why. Nothing of the entry is left in the file.
class EQelLoggingError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TdmQelLogging {
public:
  // Local wall-clock time; replaceable so tests can move time without sleeping.
  using TClock = std::function<QDateTime()>;

  TdmQelLogging(const QString &SessionGuid, const QString &ProgramLogsPath);
  ~TdmQelLogging();
  TdmQelLogging(const TdmQelLogging &) = delete;
  TdmQelLogging &operator=(const TdmQelLogging &) = delete;

  // Full path of the month file holding `Date`: <logs folder>/<program>_YYYYMM.qellog.
  QString GetEventLogFileNameForDate(const QDateTime &Date) const;
  // The same for now.
  QString GetCurrentFileName() const;

  // Opens the current month's file (SQLite makes the file, not the folder), creates the
  // tables and the version row when missing, and closes it again. Raises EQelLoggingError.
  void CreateTables();
  // Writes one entry unless it repeats the last one within a minute, then broadcasts
  // TEventLogMessageSaved. Raises EQelLoggingError; the transaction is rolled back then.
  void SaveEventlogMessage(const QString &Title, const QString &Detail,
                           TQEL_EventLogType EventType);

  // Folds the entries still held beside a month file (its write-ahead log, after a run that has
  // not ended or has crashed) into the file, so that a copy of the file alone holds them all.
  // False when that could not be done; never raises.
  static bool CompleteFile(const QString &FileName) noexcept;
  // The same for every file this run wrote whose write-ahead log has grown large; the run's end
  // does it.
  void CompleteWrittenFiles() noexcept;

  const QString &SessionGuid() const { return FSessionGuid; }
  const QString &ProgramLogsPath() const { return FProgramLogsPath; }
  // The last entry this process stored (empty, eltInformation, date 0 before the first).
  const TLogEvent &LastLogEvent() const { return *FLastLogEvent; }

  // An empty clock goes back to QDateTime::currentDateTime.
  void SetClock(TClock Clock);
  QDateTime Now() const;

private:
  void CreateTablesIn(const QString &FileName);
  void KeepOpen(const QString &FileName) noexcept;
  void CloseKept() noexcept;

  QString FSessionGuid;
  QString FProgramLogsPath;
  std::unique_ptr<TLogEvent> FLastLogEvent;
  TClock FClock;
  QStringList FWrittenFiles;
  sqlite3 *FKeeper = nullptr;
  QString FKeptFile;
};

// Holds the data module for the run; its set-up makes the run GUID and the logs folder name.
class TdmQelLoggingSingle : public TSingleton {
  friend class TSingleton;

public:
  TdmQelLogging *dmQelLogging() const { return FdmQelLogging.get(); }

  // The logs folder: <common application data>/QEL/<program name>/Logs (not created here).
  static QString LogsFolder();
  // A new GUID in its 38-character text form: upper-case hex 8-4-4-4-12 within braces.
  static QString NewSessionGuid();

protected:
  TdmQelLoggingSingle() = default;
  ~TdmQelLoggingSingle() override;
  void Init() override;
  void Done() override;

private:
  std::unique_ptr<TdmQelLogging> FdmQelLogging;
};

// The one way every part of the program writes the event log. Exceptions of the write
// (EQelLoggingError) reach the caller.
void LogEvent(const QString &title, const QString &detail, TQEL_EventLogType type);
// The same where a log that cannot be written must not stop the work (no logs folder, a locked
// file, the run ending): false when the entry was not written. Never raises.
bool LogEventQuietly(const QString &title, const QString &detail, TQEL_EventLogType type) noexcept;
