#pragma once
// The lock a running program holds on the project it has open for writing: a lock file beside
// the project ("<file>.lock") naming the process, program and computer. A second program that
// opens the project finds it held and is told by whom; a lock left by a process of this
// computer that no longer runs is taken over. Locks of other computers are never judged stale
// (their processes cannot be seen from here).

#include <QString>
#include <cstdint>
#include <memory>

class QLockFile;

class TProjectFileLock {
public:
  enum class TState : std::uint8_t {
    Locked,      // this program holds it
    HeldByOther, // another running program holds it
    NotLockable, // the lock file cannot be made (a folder that cannot be written, say)
  };

  explicit TProjectFileLock(const QString &ProjectFile);
  ~TProjectFileLock(); // unlocks
  TProjectFileLock(const TProjectFileLock &) = delete;
  TProjectFileLock &operator=(const TProjectFileLock &) = delete;

  // Takes the lock without waiting.
  TState TryLock();
  bool IsLocked() const;
  const QString &ProjectFile() const { return FProjectFile; }
  QString LockFileName() const { return LockFileNameOf(FProjectFile); }
  // Whether this lock is for the file named (the same file by another spelling included).
  bool IsFor(const QString &ProjectFile) const;
  // Who holds it, for a message: the user (where the system tells), program, process and
  // computer, as far as the lock file says.
  QString Holder() const;

  static QString LockFileNameOf(const QString &ProjectFile);

private:
  QString FProjectFile;
  std::unique_ptr<QLockFile> FLock;
};
