#pragma once
// The support files of an unexpected error, and the error message that offers them.
//
// TQelMantisSupportFile makes, in a fresh owner-only folder removed with it: "QEL Data.txt"
// (folders, the project block, the system block and the fields windows add to every crash
// report) and a copy of the open project with its unsaved changes (its own name, or
// "NEW.QDP10" for a project never saved); it also names the event-log files of this month and
// the last.
//
// RegisterCrashReportHook makes every exception that reaches a handler boundary (after its
// event-log entry) show its message with "Send Support Request", which sends the support
// request with these files.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTemporaryDir;
class QWidget;

class TQelMantisSupportFile {
public:
  TQelMantisSupportFile();
  ~TQelMantisSupportFile();
  TQelMantisSupportFile(const TQelMantisSupportFile &) = delete;
  TQelMantisSupportFile &operator=(const TQelMantisSupportFile &) = delete;

  QStringList FTempFileNames;  // made here, deleted with the object
  QStringList FOtherFileNames; // existing files to attach
  QString FTempDir;
  // The summary's lines as written.
  QStringList FQelData;

private:
  std::unique_ptr<QTemporaryDir> FDir;
};

// Windows that the crash report's request is shown over; may return null.
void RegisterCrashReportHook(std::function<QWidget *()> Parent);
void UnregisterCrashReportHook();
// What the error message answers: true for "Send Support Request". Tests may replace it;
// empty: the prompt service's offer.
std::function<bool(const QString &Message)> &CrashReportOfferAnswer();
