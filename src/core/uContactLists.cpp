/*
 * Joins a list's rows into one text and swaps it in for the old file; the three savers only pair a
 * process-wide list with its file name.
 */
#include "uContactLists.h"

#include "uExceptions.h"
#include "uIniFile.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

void SaveContactList(const QString &FileName, const QStringList &Rows) {
  QString text;
  for (const QString &row : Rows)
    text += row + QLatin1String("\r\n");
  // QSaveFile creates no folders, so a missing one would make the open fail.
  QDir().mkpath(QFileInfo(FileName).absolutePath());
  QSaveFile file(FileName);
  // A failure before commit() leaves the old file untouched.
  if (!file.open(QIODevice::WriteOnly) || file.write(TMemIniFile::EncodeAnsi(text)) < 0 ||
      !file.commit())
    throw EInOutError(
        QStringLiteral("Cannot write \"%1\": %2").arg(FileName, file.errorString()).toStdString());
}

void SaveClientsList() {
  SaveContactList(TQelFilenames::ClientsFileName(), ClientsList());
}

void SaveAdvisorsList() {
  SaveContactList(TQelFilenames::AdvisorsFileName(), AdvisorsList());
}

void SaveRepresentativesList() {
  SaveContactList(TQelFilenames::SalesRepsFileName(), RepresentativesList());
}
