/*
 * Wraps a QLockFile beside the project: TryLock takes or keeps the lock without waiting, and after
 * a refusal Holder words a message from what the lock file says. IsFor compares resolved paths, so
 * another spelling of the same project is recognised.
 */
#include "uProjectFileLock.h"

#include "uDelphiFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace {

QString SameFileKey(const QString &file) {
  const QFileInfo info(file);
  // Empty for a file that does not exist, such as a project not yet saved; the cleaned absolute
  // path then stands in.
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

TProjectFileLock::TProjectFileLock(const QString &ProjectFile)
    : FProjectFile(ProjectFile), FLock(std::make_unique<QLockFile>(LockFileNameOf(ProjectFile))) {
  // Held for as long as the project is open: only a process that is gone makes it stale.
  FLock->setStaleLockTime(0);
}

TProjectFileLock::~TProjectFileLock() = default;

QString TProjectFileLock::LockFileNameOf(const QString &ProjectFile) {
  return ProjectFile + QStringLiteral(".lock");
}

TProjectFileLock::TState TProjectFileLock::TryLock() {
  // Asking isLocked first makes a repeated call while the lock is held answer Locked without
  // another attempt.
  if (FLock->isLocked() || FLock->tryLock(0))
    return TState::Locked;
  return FLock->error() == QLockFile::LockFailedError ? TState::HeldByOther : TState::NotLockable;
}

bool TProjectFileLock::IsLocked() const {
  return FLock->isLocked();
}

bool TProjectFileLock::IsFor(const QString &ProjectFile) const {
  return SameFileKey(ProjectFile) == SameFileKey(FProjectFile);
}

QString TProjectFileLock::Holder() const {
  qint64 pid = 0;
  QString host, program;
  if (!FLock->getLockInfo(&pid, &host, &program))
    return QStringLiteral("another program");
  if (program.isEmpty())
    program = QStringLiteral("another program");
  QString who = Format("%s (process %d)", program, int(pid));
  const QString user = QFileInfo(LockFileName()).owner();
  if (!user.isEmpty())
    who = Format("the user \"%s\" in %s", user, who);
  if (!host.isEmpty())
    who += Format(" on the computer \"%s\"", host);
  return who;
}
