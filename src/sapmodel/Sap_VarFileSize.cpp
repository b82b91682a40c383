/*
 * Measures a file on disk and prompts the user when a database file has grown past a fixed
 * threshold.
 */
#include "Sap_VarFileSize.h"

#include "uPromptService.h"

#include <QFileInfo>

qint64 GetFileSize(const QString &Path) {
  const QFileInfo info(Path);
  // A directory also gives -1, so 0 is left for a file that exists but is empty.
  return info.exists() && info.isFile() ? info.size() : -1;
}

void CheckEPCDatabaseSize(const QString &Path) {
  if (double(GetFileSize(Path)) > EPCDatabaseSizeWarningBytes)
    PromptWarning(QString::fromUtf8(
                      "The size of your EPC database (%1) is close to the maximum size of 2GB. "
                      "Please make a backup of the database file and delete some records. Once "
                      "the database reaches it\u2019s maximum size, data corruption will occur.")
                      .arg(Path));
}
