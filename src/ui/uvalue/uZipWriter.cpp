/*
 * Streams byte arrays through QuaZip into a uniquely named temporary archive, then swaps that
 * archive in for the target. Construction opens the archive, Add runs once per entry, and a single
 * Commit ends the sequence; FTempName staying non-empty is what tells the destructor to delete the
 * file.
 */
#include "uZipWriter.h"

#include <QFile>
#include <QTemporaryFile>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>
#include <stdexcept>

TZipWriter::TZipWriter(const QString &Target) : FTarget(Target) {
  QTemporaryFile temp(Target + QStringLiteral(".XXXXXX.tmp"));
  temp.setAutoRemove(false);
  if (!temp.open())
    throw std::runtime_error(
        QStringLiteral("Can't create %1: %2").arg(Target, temp.errorString()).toStdString());
  FTempName = temp.fileName();
  temp.close();
  FZip = std::make_unique<QuaZip>(FTempName);
  if (!FZip->open(QuaZip::mdCreate)) {
    // The destructor does not run after a throwing constructor, so the temporary file is removed
    // here.
    QFile::remove(FTempName);
    throw std::runtime_error(QStringLiteral("Can't create %1").arg(Target).toStdString());
  }
}

TZipWriter::~TZipWriter() {
  if (FZip && FZip->isOpen())
    FZip->close();
  if (!FTempName.isEmpty())
    QFile::remove(FTempName);
}

bool TZipWriter::Add(const QString &EntryName, const QByteArray &Bytes, QString &Error) {
  QuaZipFile entry(FZip.get());
  // No folder in the entry: the name only.
  if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(EntryName), nullptr, 0, Z_DEFLATED,
                  Z_DEFAULT_COMPRESSION) ||
      entry.write(Bytes) != Bytes.size()) {
    Error = QStringLiteral("Can't add %1 to the zip file").arg(EntryName);
    return false;
  }
  // Errors from finishing the compressed data surface only on close, so the status is read after
  // it.
  entry.close();
  if (entry.getZipError() != ZIP_OK) {
    Error = QStringLiteral("Can't add %1 to the zip file").arg(EntryName);
    return false;
  }
  return true;
}

bool TZipWriter::Commit(QString &Error) {
  FZip->close();
  if (FZip->getZipError() != ZIP_OK) {
    Error = QStringLiteral("Can't complete %1").arg(FTarget);
    return false;
  }
  // QFile::rename refuses an existing destination, hence the removal first.
  if (QFile::exists(FTarget) && !QFile::remove(FTarget)) {
    Error = QStringLiteral("Can't replace %1.").arg(FTarget);
    return false;
  }
  if (!QFile::rename(FTempName, FTarget)) {
    Error = QStringLiteral("Can't write %1").arg(FTarget);
    return false;
  }
  FTempName.clear();
  return true;
}
