// A project open for writing is locked: a second holder, in this process or another, is told
// who has it; the lock of a process that died is taken over.

#include "ProjectTestEnv.h"
#include "uProjectFileLock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ProjectFileLock : public TProjectTestEnv {
protected:
  // A child process that takes the lock on the file and then either dies at once (kill -9) or
  // holds it until the pipe it waits on closes. Returns its id; ready is read once it holds.
  pid_t HoldInChild(const QString &file, bool die, int &release) {
    int ready[2], hold[2];
    EXPECT_EQ(pipe(ready), 0);
    EXPECT_EQ(pipe(hold), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(ready[0]);
      close(hold[1]);
      TProjectFileLock lock(file);
      const char state = lock.TryLock() == TProjectFileLock::TState::Locked ? 'L' : 'F';
      if (die)
        kill(getpid(), SIGKILL);
      (void)!write(ready[1], &state, 1);
      char c;
      (void)!read(hold[0], &c, 1);
      _exit(0); // no clean-up: the lock file stays as a dead process's
    }
    close(ready[1]);
    close(hold[0]);
    char state = 0;
    if (!die) {
      EXPECT_EQ(read(ready[0], &state, 1), 1);
      EXPECT_EQ(state, 'L');
    }
    close(ready[0]);
    release = hold[1];
    return child;
  }
  static void Reap(pid_t child) {
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
  }
};

} // namespace

TEST_F(ProjectFileLock, ASecondHolderIsToldWhoHasIt) {
  const QString f = Path("Job.qdp10");
  TProjectFileLock first(f);
  ASSERT_EQ(first.TryLock(), TProjectFileLock::TState::Locked);
  EXPECT_TRUE(QFileInfo::exists(f + ".lock"));
  // Locking again what one holds is no conflict.
  EXPECT_EQ(first.TryLock(), TProjectFileLock::TState::Locked);
  {
    TProjectFileLock second(f);
    EXPECT_EQ(second.TryLock(), TProjectFileLock::TState::HeldByOther);
    EXPECT_FALSE(second.IsLocked());
    const QString holder = second.Holder();
    EXPECT_TRUE(holder.contains(QString::number(QCoreApplication::applicationPid())))
        << holder.toStdString();
    EXPECT_TRUE(holder.contains(QSysInfo::machineHostName())) << holder.toStdString();
  }
  EXPECT_TRUE(first.IsLocked()); // the second one's failure took nothing away
}

TEST_F(ProjectFileLock, TheSameFileByAnotherNameIsTheSameLock) {
  const QString f = Path("Job.qdp10");
  TProjectFileLock lock(f);
  EXPECT_TRUE(lock.IsFor(Dir.path() + "/./Job.qdp10"));
  EXPECT_FALSE(lock.IsFor(Path("Other.qdp10")));
}

TEST_F(ProjectFileLock, AnotherProcessHoldsItThenItsDeadLockIsTakenOver) {
  const QString f = Path("Job.qdp10");
  int release = -1;
  const pid_t child = HoldInChild(f, false, release);
  {
    TProjectFileLock mine(f);
    EXPECT_EQ(mine.TryLock(), TProjectFileLock::TState::HeldByOther);
    EXPECT_TRUE(mine.Holder().contains(QStringLiteral("process %1").arg(child)))
        << mine.Holder().toStdString();
  }
  // The child ends without unlocking: its lock is stale once it is gone.
  close(release);
  Reap(child);
  ASSERT_TRUE(QFileInfo::exists(f + ".lock"));
  TProjectFileLock mine(f);
  EXPECT_EQ(mine.TryLock(), TProjectFileLock::TState::Locked);
}

TEST_F(ProjectFileLock, TheLockOfAKilledProcessIsTakenOver) {
  const QString f = Path("Job.qdp10");
  int release = -1;
  const pid_t child = HoldInChild(f, true, release);
  Reap(child);
  close(release);
  ASSERT_TRUE(QFileInfo::exists(f + ".lock"));
  TProjectFileLock mine(f);
  EXPECT_EQ(mine.TryLock(), TProjectFileLock::TState::Locked);
  TProjectFileLock other(f);
  EXPECT_TRUE(other.Holder().contains(QString::number(QCoreApplication::applicationPid())));
}

TEST_F(ProjectFileLock, AFolderThatIsNotThereCannotBeLocked) {
  TProjectFileLock lock(Path("no such folder/Job.qdp10"));
  EXPECT_EQ(lock.TryLock(), TProjectFileLock::TState::NotLockable);
  EXPECT_FALSE(lock.IsLocked());
}
