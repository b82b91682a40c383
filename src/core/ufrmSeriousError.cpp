/*
 * Checks at program start that the places it writes to can be written, and reports what fails.
 * RunStartupChecks gathers text lines from the folder, log and ini file tests and shows them
 * together at the end, so one failure does not hide the next. CheckDataFilesOnStart does a
 * separate validation of the data files, logging its errors before showing them. Both use the
 * window object set through SetStartupErrorWindows, or the prompt service when there is none.
 */
#include "ufrmSeriousError.h"

#include "WyAppVerInfo.h"
#include "uIniFile.h"
#include "uLogEvent.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "udmQelLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

namespace {

// Not owned: whoever sets it keeps the object alive until another pointer or null is set.
IStartupErrorWindows *gWindows = nullptr;

QString ProgramFileVersion() {
  try {
    TVersionInfo info(nullptr, ProgramFileName());
    return info.GetByIndex(3);
  } catch (const std::exception &) {
    // An empty version keeps the start marker: the entry then reads just "Version ".
    return QString();
  }
}

} // namespace

void SetStartupErrorWindows(IStartupErrorWindows *windows) {
  gWindows = windows;
}

IStartupErrorWindows *StartupErrorWindows() {
  return gWindows;
}

// Finds out by doing it: a small file is written and removed again. A missing folder gives false,
// since opening a file does not create its folder. A file already under the test name is
// overwritten and lost.
bool IsFolderWritable(const QString &folder) {
  try {
    const QString name = QDir(folder).filePath(QStringLiteral("QELTEMP.txt"));
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
      return false;
    const QByteArray content = name.toLocal8Bit();
    const bool written = f.write(content) == content.size();
    // Closed before the removal, because Windows does not delete a file that is still open this
    // way.
    f.close();
    const bool removed = QFile::remove(name);
    return written && removed;
  } catch (...) {
    return false;
  }
}

// Adds details below a headline the caller has already put in. For a file in a missing folder that
// makes two lines: the file does not exist, and the directory cannot be found.
void AddFileStateLines(const QString &fileName, QStringList &lines) {
  const QFileInfo fi(fileName);
  if (fi.exists()) {
    lines << QStringLiteral("File exists");
    if (TQelFilenames::IsReadOnlyFile(fileName))
      lines << QStringLiteral("File is set to read only");
  } else {
    lines << QStringLiteral("File does not exist");
    if (!fi.absoluteDir().exists())
      lines << QStringLiteral("Cannot find directory %1")
                   .arg(QDir::toNativeSeparators(fi.absolutePath()));
  }
}

bool RunStartupChecks() {
  QStringList lines;
  // Creates the singleton if none is alive and keeps it until the checks return.
  TSingletonRef<TQelSingle> qel;

  // The settings folder (that of the main ini file).
  const QString settingsFolder = QFileInfo(TQelFilenames::IniFileName()).absolutePath();
  if (!IsFolderWritable(settingsFolder))
    lines << QStringLiteral("Error writing to folder %1")
                 .arg(QDir::toNativeSeparators(settingsFolder));

  // The logs folder.
  const QString logsFolder = TdmQelLoggingSingle::LogsFolder();
  if (!IsFolderWritable(logsFolder))
    lines << QStringLiteral("Error writing to folder %1").arg(QDir::toNativeSeparators(logsFolder));

  // The run markers; a log that cannot take them is reported with the file's state.
  try {
    // Both markers share one try, so when the first fails the second is not attempted and the log
    // is reported once.
    LogEvent(QStringLiteral("Application Start"),
             QStringLiteral("Version %1").arg(ProgramFileVersion()), eltInformation);
    LogEvent(QStringLiteral("Computer Name"), ComputerName(), eltInformation);
  } catch (const std::exception &e) {
    // LogEvent's own reference is already released here, so this one may create the log object
    // anew, just to ask for the current month's file name.
    TSingletonRef<TdmQelLoggingSingle> log;
    const QString file = log->dmQelLogging()->GetCurrentFileName();
    lines << QStringLiteral("Cannot write to log file %1").arg(QDir::toNativeSeparators(file));
    AddFileStateLines(file, lines);
    lines << QStringLiteral("Exception - %1").arg(QString::fromLocal8Bit(e.what()));
  }

  // The main ini file takes a test write.
  const QString ini = TQelFilenames::IniFileName();
  try {
    TMemIniFile f(ini);
    // The test entry is not taken out again; later starts write the same value over it.
    f.WriteString(QStringLiteral("Test"), QStringLiteral("QELTest"), QStringLiteral("QELTest"));
    f.UpdateFile();
  } catch (const std::exception &) {
    lines << QStringLiteral("Cannot write to ini file %1").arg(QDir::toNativeSeparators(ini));
    AddFileStateLines(ini, lines);
  }

  // Whatever failed is shown at once; the result says whether anything did.
  if (lines.isEmpty())
    return false;
  if (gWindows)
    gWindows->ShowSeriousErrors(lines);
  else
    PromptService().Show(TPromptKind::Error, lines.join(QLatin1Char('\n')),
                         QStringLiteral("Errors"));
  return true;
}

void CheckDataFilesOnStart() {
  TQelFilenames names;
  if (names.Validate())
    return;
  try {
    // Logged before anything is shown, so the record does not wait for the user. A log failure is
    // swallowed so that the errors still reach the screen.
    LogEvent(QStringLiteral("Errors found on start"), names.Errors().join(QLatin1Char('\n')),
             eltError);
  } catch (const std::exception &) {
    // The log itself was reported by the environment checks.
  }
  if (gWindows)
    gWindows->ShowDataFileErrors(names);
  else
    PromptService().Show(TPromptKind::Error, names.Errors().join(QLatin1Char('\n')),
                         QStringLiteral("Errors"));
}
