#pragma once
// A zip archive written under a temporary name beside its target and put in place of the
// target only when complete (Commit); dropped otherwise, so a failed or abandoned run never
// leaves a half-written archive or removes the old one. Entries are stored by name only.

#include <QByteArray>
#include <QString>
#include <memory>

class QuaZip;

class TZipWriter {
public:
  // Raises std::runtime_error when the temporary file cannot be made.
  explicit TZipWriter(const QString &Target);
  ~TZipWriter();
  TZipWriter(const TZipWriter &) = delete;
  TZipWriter &operator=(const TZipWriter &) = delete;

  bool Add(const QString &EntryName, const QByteArray &Bytes, QString &Error);
  // Completes the zip and puts it in place of the target.
  bool Commit(QString &Error);
  const QString &Target() const { return FTarget; }

private:
  QString FTarget;
  QString FTempName;
  std::unique_ptr<QuaZip> FZip;
};
