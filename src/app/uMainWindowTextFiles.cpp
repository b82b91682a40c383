/*
 * Moves whole texts between QString and UTF-8 files; a failed open leaves the caller's text
 * unchanged.
 */
#include "uMainWindowTextFiles.h"

#include <QFile>

bool ReadTextFile(const QString &file, QString &text) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly))
    return false;
  text = QString::fromUtf8(f.readAll());
  return true;
}

bool WriteTextFile(const QString &file, const QString &text) {
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
  const QByteArray bytes = text.toUtf8();
  // flush() brings errors of the buffered write into the result.
  return f.write(bytes) == bytes.size() && f.flush();
}
