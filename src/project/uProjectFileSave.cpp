// The one writer of project files and their rotating backups.

#include "uProjectFileSave.h"

#include "uDelphiFormat.h"
#include "udmQelLogging.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace {

// The new file goes to disk in this many parts, each a point of the run.
constexpr int kWriteParts = 8;
constexpr qint64 kCopyChunk = qint64(1) << 20;

std::filesystem::path NativePath(const QString &file) {
  const QByteArray u8 = QDir::toNativeSeparators(file).toUtf8();
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t *>(u8.constData()), size_t(u8.size())));
}

TProjectSaveFailure Staged(TProjectSaveStep step) {
  const auto &fail = ProjectSaveHooks().FailAt;
  return fail ? fail(step) : TProjectSaveFailure::psfNone;
}

// What most likely made a write of the file fail, judged from the folder and the disk.
TProjectSaveFailure Diagnose(const QString &file, qint64 needed) {
  const QFileInfo info(file);
  const QFileInfo folder(info.absolutePath());
  if (!folder.isDir())
    return TProjectSaveFailure::psfFolderMissing;
  // On such a disk every file and folder reads as not writable: the disk is the reason.
  const QStorageInfo mounted(folder.absoluteFilePath());
  if (mounted.isValid() && mounted.isReadOnly())
    return TProjectSaveFailure::psfReadOnlyFileSystem;
  if (info.exists() && !info.isWritable())
    return TProjectSaveFailure::psfReadOnlyFile;
  if (!folder.isWritable())
    return TProjectSaveFailure::psfNoPermission;
  const QStorageInfo storage(folder.absoluteFilePath());
  if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < needed)
    return TProjectSaveFailure::psfDiskFull;
  return TProjectSaveFailure::psfOther;
}

int Fail(TProjectSaveError &error, const QString &file, qint64 needed, TProjectSaveFailure staged,
         const QFileDevice &device) {
  const int code = int(device.error());
  error.Code = code ? code : int(QFileDevice::WriteError);
  if (staged != TProjectSaveFailure::psfNone) {
    error.Failure = staged;
    error.SystemText = QStringLiteral("(staged by a test)");
  } else {
    error.Failure = Diagnose(file, needed);
    error.SystemText = device.errorString();
  }
  error.Words = ProjectSaveFailureWords(error.Failure, file, error.SystemText);
  return error.Code;
}

void LogBackupProblem(const QString &what, const QString &file, const QString &reason) {
  LogEventQuietly(Format("Project backup: %s", what),
                  Format("%s: %s", QDir::toNativeSeparators(file), reason), eltWarning);
}

// A copy that appears whole or not at all.
bool CopyWhole(const QString &from, const QString &to, QString &reason) {
  QFile in(from);
  QSaveFile out(to);
  if (!in.open(QIODevice::ReadOnly)) {
    reason = in.errorString();
    return false;
  }
  if (!out.open(QIODevice::WriteOnly)) {
    reason = out.errorString();
    return false;
  }
  while (!in.atEnd()) {
    const QByteArray chunk = in.read(kCopyChunk);
    if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
      reason = in.errorString();
      out.cancelWriting();
      return false;
    }
    if (out.write(chunk) != chunk.size()) {
      reason = out.errorString();
      out.cancelWriting();
      return false;
    }
  }
  if (!out.commit()) {
    reason = out.errorString();
    return false;
  }
  return true;
}

// The file about to be replaced under the newest backup's name: a second name of the same
// file where the file system allows it (no time, no space), else a copy.
bool KeepUnder(const QString &file, const QString &backup, QString &reason) {
  if (!ProjectSaveHooks().CopyBackups) {
    std::error_code ec;
    std::filesystem::create_hard_link(NativePath(file), NativePath(backup), ec);
    if (!ec)
      return true;
  }
  return CopyWhole(file, backup, reason);
}

// What the rotation did, so that a save that fails at its last step can put it back.
struct TRotation {
  QList<std::pair<QString, QString>> Moves; // from, to, in the order made
  QString Kept;                             // the newest backup made
};

void Move(const QString &from, const QString &to, TRotation &rotation) {
  if (!QFileInfo::exists(from))
    return;
  if (QFile::rename(from, to))
    rotation.Moves.append({from, to});
  else
    LogBackupProblem(QStringLiteral("could not move a backup"), from,
                     Format("rename to %s failed", QDir::toNativeSeparators(to)));
}

void RotateBackups(const QString &file, TRotation &rotation) {
  // A sixth backup is one a killed save had set aside: the oldest, on its way out.
  const QString aside = ProjectBackupFileName(file, ProjectBackupCount + 1);
  if (QFileInfo::exists(aside) && !QFile::remove(aside))
    LogBackupProblem(QStringLiteral("could not delete the oldest backup"), aside,
                     QStringLiteral("delete failed"));
  Move(ProjectBackupFileName(file, ProjectBackupCount), aside, rotation);
  ProjectSavePoint(TProjectSaveStep::pssOldestSetAside);
  for (int n = ProjectBackupCount - 1; n >= 1; --n) {
    Move(ProjectBackupFileName(file, n), ProjectBackupFileName(file, n + 1), rotation);
    ProjectSavePoint(TProjectSaveStep::pssBackupShifted);
  }
  const QString newest = ProjectBackupFileName(file, 1);
  // Only when a move above failed: the file being replaced is the newer of the two.
  if (QFileInfo::exists(newest))
    QFile::remove(newest);
  QString reason;
  if (KeepUnder(file, newest, reason))
    rotation.Kept = newest;
  else
    LogBackupProblem(QStringLiteral("could not keep the replaced file"), newest, reason);
  ProjectSavePoint(TProjectSaveStep::pssReplacedFileKept);
}

void UndoRotation(const TRotation &rotation) {
  if (!rotation.Kept.isEmpty())
    QFile::remove(rotation.Kept);
  for (auto it = rotation.Moves.crbegin(); it != rotation.Moves.crend(); ++it)
    QFile::rename(it->second, it->first);
}

void DropSetAside(const QString &file, const TRotation &rotation) {
  const QString aside = ProjectBackupFileName(file, ProjectBackupCount + 1);
  if (!rotation.Moves.isEmpty() && rotation.Moves.first().second == aside && !QFile::remove(aside))
    LogBackupProblem(QStringLiteral("could not delete the oldest backup"), aside,
                     QStringLiteral("delete failed"));
  ProjectSavePoint(TProjectSaveStep::pssOldestGone);
}

} // namespace

TProjectSaveHooks &ProjectSaveHooks() {
  static TProjectSaveHooks hooks;
  return hooks;
}

void ProjectSavePoint(TProjectSaveStep Step) {
  if (const auto &at = ProjectSaveHooks().AtStep)
    at(Step);
}

QString ProjectBackupFileName(const QString &FileName, int n) {
  return Format("%s.bak%d", FileName, n);
}

QString ProjectSaveFailureWords(TProjectSaveFailure Failure, const QString &FileName,
                                const QString &SystemText) {
  const QString folder = QDir::toNativeSeparators(QFileInfo(FileName).absolutePath());
  switch (Failure) {
  case TProjectSaveFailure::psfNone:
    return QString();
  case TProjectSaveFailure::psfDiskFull:
    return QStringLiteral("The disk is full");
  case TProjectSaveFailure::psfNoPermission:
    return Format("You do not have permission to write to the folder \"%s\"", folder);
  case TProjectSaveFailure::psfReadOnlyFile:
    return Format("You do not have permission to write \"%s\": the file is read-only",
                  QDir::toNativeSeparators(FileName));
  case TProjectSaveFailure::psfReadOnlyFileSystem:
    return Format("The disk or share that holds the folder \"%s\" is read-only", folder);
  case TProjectSaveFailure::psfFolderMissing:
    return Format("The folder \"%s\" does not exist", folder);
  case TProjectSaveFailure::psfOther:
    break;
  }
  return SystemText.isEmpty() ? QStringLiteral("The file could not be written")
                              : Format("The system reported: %s", SystemText);
}

int CommitProjectFile(const QString &FileName, const QByteArray &Bytes, TProjectSaveError &Error) {
  Error = TProjectSaveError();
  const qint64 needed = Bytes.size();
  // The temporary file beside the project; never a direct write over it.
  QSaveFile file(FileName);
  file.setDirectWriteFallback(false);
  TProjectSaveFailure staged = Staged(TProjectSaveStep::pssTempOpened);
  if (staged != TProjectSaveFailure::psfNone || !file.open(QIODevice::WriteOnly))
    return Fail(Error, FileName, needed, staged, file);
  ProjectSavePoint(TProjectSaveStep::pssTempOpened);
  const qint64 part = (needed + kWriteParts - 1) / kWriteParts;
  for (int i = 0; i < kWriteParts; ++i) {
    const qint64 at = std::min(needed, i * part);
    const qint64 n = std::min(part, needed - at);
    staged = Staged(TProjectSaveStep::pssTempWriting);
    if (staged != TProjectSaveFailure::psfNone ||
        (n > 0 && file.write(Bytes.constData() + at, n) != n)) {
      const int code = Fail(Error, FileName, needed, staged, file);
      file.cancelWriting();
      return code;
    }
    ProjectSavePoint(TProjectSaveStep::pssTempWriting);
  }
  staged = Staged(TProjectSaveStep::pssTempFlushed);
  if (staged != TProjectSaveFailure::psfNone || !file.flush()) {
    const int code = Fail(Error, FileName, needed, staged, file);
    file.cancelWriting();
    return code;
  }
  ProjectSavePoint(TProjectSaveStep::pssTempFlushed);
  // The file about to be replaced becomes the newest backup while it is still in place.
  TRotation rotation;
  if (QFileInfo::exists(FileName))
    RotateBackups(FileName, rotation);
  // The new file is synced to disk and takes the project's name in one rename.
  staged = Staged(TProjectSaveStep::pssReplaced);
  if (staged != TProjectSaveFailure::psfNone) {
    file.cancelWriting();
    UndoRotation(rotation);
    return Fail(Error, FileName, needed, staged, file);
  }
  if (!file.commit()) {
    const int code = Fail(Error, FileName, needed, staged, file);
    UndoRotation(rotation);
    return code;
  }
  ProjectSavePoint(TProjectSaveStep::pssReplaced);
  DropSetAside(FileName, rotation);
  return 0;
}

QStringList LeftoverSaveFiles(const QString &FileName) {
  const QFileInfo info(FileName);
  const QString prefix = info.fileName() + QLatin1Char('.');
  // The writer's temporary files add six letters to the project's name (Qt's temporary names
  // draw on letters alone).
  static const QRegularExpression temporary(QStringLiteral("^[A-Za-z]{6}$"));
  // A killed save's temporary was written after the project's last save, and with other bytes.
  const auto unfinishedSave = [&info](const QFileInfo &Copy) {
    if (!info.exists())
      return true;
    if (Copy.lastModified() <= info.lastModified())
      return false;
    if (Copy.size() != info.size())
      return true;
    QFile a(info.absoluteFilePath()), b(Copy.absoluteFilePath());
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
      return true; // offered rather than lost
    while (!a.atEnd()) {
      if (a.read(kCopyChunk) != b.read(kCopyChunk))
        return true;
    }
    return false;
  };
  QFileInfoList found;
  const QFileInfoList entries =
      info.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo &e : entries) {
    const QString name = e.fileName();
    if (!name.startsWith(prefix))
      continue;
    const QString suffix = name.mid(prefix.size());
    if (suffix == QLatin1String("previous") ||
        (temporary.match(suffix).hasMatch() && unfinishedSave(e)))
      found << e;
  }
  std::stable_sort(found.begin(), found.end(), [](const QFileInfo &a, const QFileInfo &b) {
    return a.lastModified() > b.lastModified();
  });
  QStringList files;
  for (const QFileInfo &e : found)
    files << e.absoluteFilePath();
  return files;
}
