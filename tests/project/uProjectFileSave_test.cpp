// The project file writer never loses a project: killed at every point of a save (kill -9 of a
// child process on the real file system) the project is whole under its name, the next save
// keeps it as ".bak1", five backups rotate, and a failed save says why and changes nothing.

#include "ProjectTestConstructions.h"
#include "ProjectTestEnv.h"
#include "ScopedSeam.h"
#include "uDelphiFormat.h"
#include "uProjectFileParts.h"
#include "uProjectFileSave.h"
#include "uUvalueAndSAPProject.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ProjectFileSave : public TProjectTestEnv {
protected:
  // A project of a few constructions, told apart by its description.
  static void Fill(TUvalueAndSAPProject &p, const QString &description) {
    p.ProjectDescription = description;
    for (int i = 0; i < 6; ++i) {
      const QString name = QStringLiteral("Wall %1").arg(i);
      p.UvalueObjectsList.Add(name, MakeTestConstruction(name, i, 6));
    }
  }
  QByteArray Bytes(const QString &description) {
    TUvalueAndSAPProject p;
    Fill(p, description);
    return p.ProjectFileBytes();
  }
  // Saves a project of that description to the file; the save's result.
  int SaveAs(const QString &file, const QString &description) {
    TUvalueAndSAPProject p;
    Fill(p, description);
    return p.saveProjectFile(file);
  }
  // Every file of the folder.
  static QStringList Files(const QString &folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
  static QString Bak(const QString &file, int n) { return ProjectBackupFileName(file, n); }

  // A folder holding F (saved as "Old") and the backups given, each with its own text.
  QString Prepare(const QString &folder, const QList<int> &backups) {
    QDir().mkpath(Path(folder));
    const QString f = QDir(Path(folder)).filePath(QStringLiteral("Job.qdp10"));
    EXPECT_EQ(SaveAs(f, QStringLiteral("Old")), 0);
    for (int n : backups)
      WriteBytes(Bak(f, n), "backup " + QByteArray::number(n));
    return f;
  }
};

// Points a save of "New" over a prepared folder passes, as the hook sees them.
int CountPoints(const std::function<int()> &save) {
  int points = 0;
  TScopedSeam count(ProjectSaveHooks().AtStep, [&](TProjectSaveStep) { ++points; });
  EXPECT_EQ(save(), 0);
  return points;
}

} // namespace

TEST_F(ProjectFileSave, KilledAtEveryPointTheProjectIsWholeAndTheNextSaveKeepsIt) {
  const QByteArray oldBytes = Bytes(QStringLiteral("Old"));
  const QByteArray newBytes = Bytes(QStringLiteral("New"));
  const QByteArray nextBytes = Bytes(QStringLiteral("Next"));
  for (bool copy : {false, true}) {
    SCOPED_TRACE(copy ? "backups copied" : "backups linked");
    TScopedSeam mode(ProjectSaveHooks().CopyBackups, copy);
    const QString dry = Prepare(QStringLiteral("dry%1").arg(copy), {1, 2, 3, 4, 5});
    const int points = CountPoints([&] { return SaveAs(dry, QStringLiteral("New")); });
    EXPECT_GE(points, 20);
    for (int k = 1; k <= points; ++k) {
      SCOPED_TRACE(k);
      const QString folder = QStringLiteral("kill%1-%2").arg(copy).arg(k);
      const QString f = Prepare(folder, {1, 2, 3, 4, 5});
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // The child dies at point k without any clean-up: kill -9.
        int seen = 0;
        ProjectSaveHooks().AtStep = [&](TProjectSaveStep) {
          if (++seen == k)
            kill(getpid(), SIGKILL);
        };
        SaveAs(f, QStringLiteral("New"));
        _exit(3);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
      // Whole under its name, old or new, and readable.
      const QByteArray now = ReadBytes(f);
      EXPECT_TRUE(now == oldBytes || now == newBytes) << now.size() << " bytes";
      TUvalueAndSAPProject read;
      EXPECT_EQ(read.loadProjectFile(f, false, QString(), false), 0);
      // Nothing beside it but its backups and what is offered back at open.
      const QStringList leftovers = LeftoverSaveFiles(f);
      for (const QString &name : Files(Path(folder))) {
        const QString path = QDir(Path(folder)).filePath(name);
        const bool known = path == f || leftovers.contains(path) ||
                           (name.startsWith("Job.qdp10.bak") && name.size() == 14);
        EXPECT_TRUE(known) << name.toStdString();
      }
      // The next save keeps what was there as the newest backup.
      ASSERT_EQ(SaveAs(f, QStringLiteral("Next")), 0);
      EXPECT_TRUE(ReadBytes(f) == nextBytes);
      EXPECT_TRUE(ReadBytes(Bak(f, 1)) == now);
    }
  }
}

TEST_F(ProjectFileSave, FiveBackupsRotate) {
  struct Case {
    const char *name;
    QList<int> present;
    QList<int> expected; // backups after the save; 1 is the old file
  } cases[] = {
      {"none", {}, {1}},
      {"all five", {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
      {"only bak2", {2}, {1, 3}},
      {"bak1 and bak4", {1, 4}, {1, 2, 5}},
  };
  for (bool copy : {false, true}) {
    TScopedSeam mode(ProjectSaveHooks().CopyBackups, copy);
    for (const Case &c : cases) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.name).arg(copy).toStdString());
      const QString folder = QStringLiteral("%1-%2").arg(c.name).arg(copy);
      const QString f = Prepare(folder, c.present);
      const QByteArray old = ReadBytes(f);
      ASSERT_EQ(SaveAs(f, QStringLiteral("New")), 0);
      EXPECT_TRUE(ReadBytes(f) == Bytes(QStringLiteral("New")));
      // The newest backup is the file replaced, untouched by the replacement.
      EXPECT_TRUE(ReadBytes(Bak(f, 1)) == old);
      // Each older one moved up by one; the old fifth is gone.
      for (int n : c.present) {
        if (n < ProjectBackupCount) {
          EXPECT_EQ(ReadBytes(Bak(f, n + 1)), "backup " + QByteArray::number(n));
        }
      }
      QStringList expected{QStringLiteral("Job.qdp10")};
      for (int n : c.expected)
        expected << QStringLiteral("Job.qdp10.bak%1").arg(n);
      EXPECT_EQ(Files(Path(folder)), expected);
    }
  }
}

TEST_F(ProjectFileSave, FailedSaveSaysWhyInWordsAndChangesNothing) {
  struct Case {
    TProjectSaveStep step;
    TProjectSaveFailure failure;
    const char *words; // %s: the folder
  } cases[] = {
      {TProjectSaveStep::pssTempOpened, TProjectSaveFailure::psfNoPermission,
       "You do not have permission to write to the folder \"%s\""},
      {TProjectSaveStep::pssTempOpened, TProjectSaveFailure::psfReadOnlyFileSystem,
       "The disk or share that holds the folder \"%s\" is read-only"},
      {TProjectSaveStep::pssTempWriting, TProjectSaveFailure::psfDiskFull, "The disk is full"},
      {TProjectSaveStep::pssTempFlushed, TProjectSaveFailure::psfDiskFull, "The disk is full"},
      // After the backups have rotated: they are put back.
      {TProjectSaveStep::pssReplaced, TProjectSaveFailure::psfOther,
       "The system reported: (staged by a test)"},
  };
  int i = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.words);
    const QString folder = QStringLiteral("fail%1").arg(i++);
    const QString f = Prepare(folder, {1, 2, 3, 4, 5});
    QList<QByteArray> before;
    for (const QString &name : Files(Path(folder)))
      before << ReadBytes(QDir(Path(folder)).filePath(name));
    const QStringList namesBefore = Files(Path(folder));
    TUvalueAndSAPProject p;
    Fill(p, QStringLiteral("New"));
    p.SetDirty(true);
    Prompts.Clear();
    {
      TScopedSeam fail(ProjectSaveHooks().FailAt, [&](TProjectSaveStep step) {
        return step == c.step ? c.failure : TProjectSaveFailure::psfNone;
      });
      EXPECT_NE(p.saveProjectFile(f), 0);
    }
    const QString words =
        Format(QString::fromLatin1(c.words), QDir::toNativeSeparators(Path(folder)));
    EXPECT_EQ(Prompts.Texts(),
              QStringList{Format(MsgSaveError, words, QDir::toNativeSeparators(f))});
    EXPECT_FALSE(Prompts.Texts().join("").contains("Error "));
    EXPECT_TRUE(p.Dirty());
    EXPECT_EQ(Files(Path(folder)), namesBefore);
    QList<QByteArray> after;
    for (const QString &name : Files(Path(folder)))
      after << ReadBytes(QDir(Path(folder)).filePath(name));
    EXPECT_TRUE(after == before);
  }
}

TEST_F(ProjectFileSave, ReadOnlyFolderIsNamedInTheReason) {
  if (geteuid() == 0)
    GTEST_SKIP() << "running as root: every folder can be written";
  const QString f = Prepare(QStringLiteral("locked"), {});
  const QByteArray old = ReadBytes(f);
  QFile::setPermissions(Path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  TUvalueAndSAPProject p;
  Fill(p, QStringLiteral("New"));
  EXPECT_NE(p.saveProjectFile(f), 0);
  QFile::setPermissions(Path("locked"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  ASSERT_EQ(Prompts.Texts().size(), 1);
  EXPECT_TRUE(Prompts.Texts().first().contains("You do not have permission to write"));
  EXPECT_TRUE(ReadBytes(f) == old);
}

TEST_F(ProjectFileSave, LeftoversAreThePreviousFileAndTheWritersTemporariesNewestFirst) {
  const QString f = Prepare(QStringLiteral("left"), {1, 2});
  const QDir dir(Path("left"));
  const QDateTime now = QDateTime::currentDateTime();
  struct Entry {
    const char *name;
    int ageSeconds;
  } entries[] = {
      {"Job.qdp10.previous", 60}, {"Job.qdp10.AbCdEf", 10},     {"Job.qdp10.lock", 0},
      {"Job.qdp10.bak12", 0},     {"Job.qdp10.bak1.xYzAbC", 0}, {"Other.qdp10.previous", 0},
      {"Job.qdp10.ab-def", 0},
  };
  for (const Entry &e : entries) {
    const QString path = dir.filePath(QString::fromLatin1(e.name));
    WriteBytes(path, "x");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(now.addSecs(-e.ageSeconds), QFileDevice::FileModificationTime);
  }
  // The project was last saved before all of them.
  {
    QFile project(f);
    ASSERT_TRUE(project.open(QIODevice::ReadWrite));
    project.setFileTime(now.addSecs(-3600), QFileDevice::FileModificationTime);
  }
  EXPECT_EQ(LeftoverSaveFiles(f),
            (QStringList{dir.filePath("Job.qdp10.AbCdEf"), dir.filePath("Job.qdp10.previous")}));
  // A save leaves them where they are; the temporary it has overtaken is no longer offered.
  ASSERT_EQ(SaveAs(f, QStringLiteral("New")), 0);
  EXPECT_EQ(LeftoverSaveFiles(f), QStringList{dir.filePath("Job.qdp10.previous")});
  EXPECT_EQ(ReadBytes(dir.filePath("Job.qdp10.previous")), "x");
  EXPECT_EQ(ReadBytes(dir.filePath("Job.qdp10.AbCdEf")), "x");
}

// A user's own copy under a six-letter suffix ("backup") is not taken for a save that died: not
// when it is older than the project, nor when it holds the project's bytes. Only while it is newer
// and differs, or the project is missing, is it offered. A suffix with digits is never Qt's.
TEST_F(ProjectFileSave, AUsersOwnBackupBesideTheProjectIsNotOfferedAtEveryOpen) {
  const QString f = Prepare(QStringLiteral("own"), {});
  const QByteArray project = ReadBytes(f);
  const QString copy = QDir(Path("own")).filePath("Job.qdp10.backup");
  const QDateTime saved = QFileInfo(f).lastModified();
  const struct {
    const char *Case;
    QByteArray Bytes;
    int AgeAgainstProject; // seconds after the project's last save
    bool Offered;
  } cases[] = {
      {"older, other bytes", "an older version", -600, false},
      {"newer, the project's bytes", project, 600, false},
      {"newer, other bytes", "a save that died", 600, true},
      {"as old as the project, other bytes", "an older version", 0, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Case);
    WriteBytes(copy, c.Bytes);
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(saved.addSecs(c.AgeAgainstProject), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(LeftoverSaveFiles(f), c.Offered ? QStringList{copy} : QStringList());
  }
  const QString digits = QDir(Path("own")).filePath("Job.qdp10.copy01");
  WriteBytes(digits, "x");
  QFile::remove(copy);
  EXPECT_TRUE(LeftoverSaveFiles(f).isEmpty());
  // Without the project, any copy is what there is.
  WriteBytes(copy, project);
  QFile::remove(f);
  EXPECT_EQ(LeftoverSaveFiles(f), QStringList{copy});
}
