/*
 * Resolves the folders the program works in, and names the computer and the running program.
 * PlatformFolder tries an in-process override, then an environment variable, then the platform's
 * own location, and takes the home folder last. Overrides sit in one process-wide map that
 * SetPlatformFolderOverride changes, so a change counts from the next lookup on.
 */
#include "uPlatformFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QSysInfo>

namespace {

// The map is built on first use, so code running before main can already set an override.
QHash<int, QString> &Overrides() {
  static QHash<int, QString> map;
  return map;
}

const char *EnvName(TPlatformFolder f) {
  switch (f) {
  case TPlatformFolder::CommonAppData:
    return "VUV_COMMON_APPDATA";
  case TPlatformFolder::UserAppData:
    return "VUV_USER_APPDATA";
  case TPlatformFolder::Documents:
    return "VUV_DOCUMENTS";
  case TPlatformFolder::Temp:
    return "VUV_TEMP";
  }
  return "";
}

QString SystemFolder(TPlatformFolder f) {
  switch (f) {
  case TPlatformFolder::CommonAppData: {
#ifdef Q_OS_WIN
    const QString pd = qEnvironmentVariable("ProgramData");
    if (!pd.isEmpty())
      return pd;
#endif
    // No machine-wide writable data folder exists for ordinary users elsewhere: the
    // user's generic data folder plays its part.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  }
  case TPlatformFolder::UserAppData:
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  case TPlatformFolder::Documents:
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  case TPlatformFolder::Temp:
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
  }
  return QDir::homePath();
}

} // namespace

QString PlatformFolder(TPlatformFolder folder) {
  QString path = Overrides().value(static_cast<int>(folder));
  // An empty result at any stage means "not set" and passes the search on.
  if (path.isEmpty())
    path = qEnvironmentVariable(EnvName(folder));
  if (path.isEmpty())
    path = SystemFolder(folder);
  if (path.isEmpty())
    path = QDir::homePath();
  // Cleaning resolves dots and drops a trailing slash: "/tmp/a/../b/" becomes "/tmp/b".
  return QDir::toNativeSeparators(QDir::cleanPath(path));
}

void SetPlatformFolderOverride(TPlatformFolder folder, const QString &path) {
  if (path.isEmpty())
    Overrides().remove(static_cast<int>(folder));
  else
    Overrides().insert(static_cast<int>(folder), path);
}

QString ComputerName() {
  return QSysInfo::machineHostName();
}

QString ProgramBaseName() {
  QString path = QCoreApplication::applicationFilePath();
  if (path.isEmpty())
    path = QStringLiteral("QEL_Designer_10");
  // Only the last suffix goes: "Tool.1.exe" gives "Tool.1".
  return QFileInfo(path).completeBaseName();
}
