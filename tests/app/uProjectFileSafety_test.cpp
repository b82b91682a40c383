// The main window never loses a project: a project in use elsewhere opens read-only or not at
// all, a dead program's lock is taken over, a failed save says why and stays changed, a
// relative command-line path is from the start folder, and what a save left is offered back.

#include "MainWindowTestSupport.h"
#include "ScopedSeam.h"
#include "uBuilding.h"
#include "uProjectFileLock.h"
#include "uProjectFileSave.h"
#include "uPromptService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ProjectFileSafetyTest : public TMainWindowTest {
protected:
  QString SaveJob(const QString &file, const QString &description) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    TUvalueAndSAPProject p;
    p.ProjectDescription = description;
    EXPECT_EQ(p.saveProjectFile(file), 0);
    return file;
  }
  // Starts the window on the file and marks the project changed.
  TQEL_DESIGNER_10_MAIN &OpenChanged(const QString &file) {
    TQEL_DESIGNER_10_MAIN::SetStartupArguments({"prog", file});
    TQEL_DESIGNER_10_MAIN &w = Window();
    CurrentProject->ProjectDescription = "Job edited";
    CurrentProject->SetDirty(true);
    return w;
  }
  void CloseWindow() {
    FWindow.reset();
    FinalizeSingletons();
    FPrompts.Clear();
  }
  // The questions about the project (start-up asks about the product database as well).
  QStringList Questions() const {
    QStringList texts;
    for (const auto &e : FPrompts.Entries())
      if (e.question && e.text.contains("Job.qdp10"))
        texts << e.text;
    return texts;
  }
};

} // namespace

TEST_F(ProjectFileSafetyTest, ASaveKilledAtAnyPointLeavesTheProjectWholeUnderItsName) {
  const QString f = SaveJob(Path("Job.qdp10"), "Job");
  const QByteArray old = Read(f);
  auto reset = [&] {
    for (const QString &name : QDir(FDir.path()).entryList({"Job.qdp10.*"}, QDir::Files))
      if (!name.endsWith(".lock"))
        QFile::remove(Path(name));
    Write(f, old);
    for (int n = 1; n <= 5; ++n)
      Write(QStringLiteral("%1.bak%2").arg(f).arg(n), "backup " + QByteArray::number(n));
  };
  reset();
  TQEL_DESIGNER_10_MAIN &w = OpenChanged(f);
  const QByteArray edited = CurrentProject->ProjectFileBytes();
  // Kill -9 at the first point, the second, ... until a save runs to its end.
  int kills = 0;
  for (int k = 1;; ++k) {
    SCOPED_TRACE(k);
    reset();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int seen = 0;
      ProjectSaveHooks().AtStep = [&](TProjectSaveStep) {
        if (++seen == k)
          kill(getpid(), SIGKILL);
      };
      _exit(w.SaveProject() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const QByteArray now = Read(f);
    EXPECT_TRUE(now == old || now == edited) << now.left(200).toStdString();
    if (!WIFSIGNALED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_TRUE(now == edited);
      break;
    }
    ++kills;
  }
  EXPECT_GE(kills, 20);
  // The next save keeps the project as it was as the newest backup.
  reset();
  Act("actSave")->trigger();
  EXPECT_FALSE(CurrentProject->Dirty());
  EXPECT_EQ(Read(f), edited);
  EXPECT_EQ(Read(f + ".bak1"), old);
  EXPECT_EQ(Read(f + ".bak2"), "backup 1");
}

TEST_F(ProjectFileSafetyTest, AProjectInUseOpensReadOnlyOrNotAtAll) {
  const QString f = SaveJob(Path("Job.qdp10"), "Job");
  const QByteArray saved = Read(f);
  TProjectFileLock other(f); // the other program
  ASSERT_EQ(other.TryLock(), TProjectFileLock::TState::Locked);

  // Not at all: a new project, the file untouched.
  TQEL_DESIGNER_10_MAIN::SetStartupArguments({"prog", f});
  FPrompts.QueueAnswer(pbNo);
  Window();
  ASSERT_EQ(Questions().size(), 1);
  EXPECT_TRUE(Questions().first().contains("is in use by")) << Questions().first().toStdString();
  EXPECT_TRUE(Questions().first().contains(
      QStringLiteral("process %1").arg(QCoreApplication::applicationPid())));
  EXPECT_EQ(CurrentProject->ProjectDescription, "New project");
  EXPECT_TRUE(CurrentProject->ProjectFileName.isEmpty());
  CloseWindow();

  // Read-only: Save is refused, Save As keeps the changes under another name.
  FPrompts.QueueAnswer(pbYes);
  TQEL_DESIGNER_10_MAIN &w = OpenChanged(f);
  EXPECT_TRUE(w.IsReadOnly());
  EXPECT_TRUE(w.ReadOnlyPanel()->isVisibleTo(&w));
  EXPECT_FALSE(Rule("actSave"));
  FPrompts.Clear();
  EXPECT_FALSE(w.SaveProject());
  ASSERT_EQ(FPrompts.Texts().size(), 1);
  EXPECT_TRUE(FPrompts.Texts().first().contains("is open read-only"));
  EXPECT_TRUE(CurrentProject->Dirty());
  EXPECT_EQ(Read(f), saved);
  const QString copy = Path("Job copy.qdp10");
  FChooser.Files << copy;
  Act("actSaveAs")->trigger();
  EXPECT_EQ(CurrentProject->ProjectFileName, copy);
  EXPECT_FALSE(w.IsReadOnly());
  EXPECT_FALSE(w.ReadOnlyPanel()->isVisibleTo(&w));
  EXPECT_TRUE(Read(copy).contains("Job edited"));
  // The window now holds the copy; the other program still holds the original.
  TProjectFileLock probe(copy);
  EXPECT_EQ(probe.TryLock(), TProjectFileLock::TState::HeldByOther);
  EXPECT_TRUE(other.IsLocked());
  EXPECT_EQ(Read(f), saved);
}

TEST_F(ProjectFileSafetyTest, TheLockOfAProgramThatDiedIsTakenOverWithoutAQuestion) {
  const QString f = SaveJob(Path("Job.qdp10"), "Job");
  const QByteArray saved = Read(f);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TProjectFileLock lock(f);
    lock.TryLock();
    kill(getpid(), SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(QFileInfo::exists(f + ".lock"));

  TQEL_DESIGNER_10_MAIN &w = OpenChanged(f);
  EXPECT_TRUE(Questions().isEmpty()) << Questions().join("\n").toStdString();
  EXPECT_FALSE(w.IsReadOnly());
  // While the window has the project, nobody else may take it.
  {
    TProjectFileLock second(f);
    EXPECT_EQ(second.TryLock(), TProjectFileLock::TState::HeldByOther);
  }
  Act("actSave")->trigger();
  EXPECT_FALSE(CurrentProject->Dirty());
  EXPECT_TRUE(Read(f).contains("Job edited"));
  EXPECT_EQ(Read(f + ".bak1"), saved);
  // A new project lets go of the file.
  FPrompts.QueueInput("Fresh");
  Act("actNew")->trigger();
  TProjectFileLock after(f);
  EXPECT_EQ(after.TryLock(), TProjectFileLock::TState::Locked);
}

TEST_F(ProjectFileSafetyTest, AFailedSaveSaysWhyAndTheProjectStaysChanged) {
  const QString f = SaveJob(Path("Job.qdp10"), "Job");
  const QByteArray saved = Read(f);
  OpenChanged(f);
  FPrompts.Clear();
  {
    TScopedSeam fail(ProjectSaveHooks().FailAt, [](TProjectSaveStep step) {
      return step == TProjectSaveStep::pssTempWriting ? TProjectSaveFailure::psfDiskFull
                                                      : TProjectSaveFailure::psfNone;
    });
    Act("actSave")->trigger();
  }
  ASSERT_EQ(FPrompts.Texts().size(), 1);
  const QString text = FPrompts.Texts().first();
  EXPECT_TRUE(text.startsWith("The project could not be saved: The disk is full."))
      << text.toStdString();
  EXPECT_FALSE(text.contains("Error ")) << text.toStdString();
  EXPECT_TRUE(CurrentProject->Dirty());
  EXPECT_TRUE(Rule("actSave"));
  EXPECT_EQ(Read(f), saved);
  EXPECT_FALSE(QFileInfo::exists(f + ".bak1"));
  // With room on the disk again the same save goes through.
  Act("actSave")->trigger();
  EXPECT_FALSE(CurrentProject->Dirty());
  EXPECT_EQ(Read(f + ".bak1"), saved);
}

TEST_F(ProjectFileSafetyTest, ASaveThatRaisesSaysSoAndStaysChanged) {
  const QString f = SaveJob(Path("Job.qdp10"), "Job");
  const QByteArray saved = Read(f);
  OpenChanged(f);
  SetSAP10ProjectXmlHooks({[](TSAP_10_Dwelling &) -> QString {
                             throw std::runtime_error("the dwelling has no XML today");
                           },
                           {}});
  auto d = std::make_unique<TSAP_10_Dwelling>();
  d->BuildingDescription = "House A";
  CurrentProject->AddBuilding(std::move(d));
  FPrompts.Clear();
  Act("actSave")->trigger();
  SetSAP10ProjectXmlHooks({});
  EXPECT_EQ(FPrompts.Texts(),
            QStringList{"The project could not be saved: the dwelling has no XML today.\nThe "
                        "file \"" +
                        QDir::toNativeSeparators(f) + "\" on disk has not been changed."});
  EXPECT_TRUE(CurrentProject->Dirty());
  EXPECT_EQ(Read(f), saved);
}

TEST_F(ProjectFileSafetyTest, ARelativeCommandLinePathIsFromTheStartFolder) {
  const QString f = SaveJob(Path("work/Job.qdp10"), "Work job");
  const QString expected = QFileInfo(f).canonicalFilePath();
  struct TKeepFolder {
    QString Kept = QDir::currentPath();
    ~TKeepFolder() { QDir::setCurrent(Kept); }
  } keep;
  for (const char *arg : {"Job.qdp10", "./Job.qdp10", "../work/Job.qdp10"}) {
    SCOPED_TRACE(arg);
    ASSERT_TRUE(QDir::setCurrent(Path("work")));
    TQEL_DESIGNER_10_MAIN::SetStartupArguments({"prog", QString::fromLatin1(arg)});
    Window();
    EXPECT_EQ(CurrentProject->ProjectDescription, "Work job")
        << FPrompts.Texts().join("\n").toStdString();
    EXPECT_EQ(QFileInfo(CurrentProject->ProjectFileName).canonicalFilePath(), expected);
    EXPECT_TRUE(QFileInfo(CurrentProject->ProjectFileName).isAbsolute());
    CloseWindow();
  }
}

TEST_F(ProjectFileSafetyTest, WhatASaveLeftIsOfferedAtOpenAndNeverDeleted) {
  struct Case {
    const char *name;
    const char *suffix; // of the leftover
    bool projectThere;  // the project file itself exists
    int answer;
    const char *expected; // description of the project opened
    bool asBackup;
  } cases[] = {
      {"previous, kept", ".previous", true, pbNo, "Job", false},
      {"previous, opened", ".previous", true, pbYes, "Copy", true},
      {"only previous is left", ".previous", false, pbYes, "Copy", true},
      {"temporary file, opened", ".AbCdEf", true, pbYes, "Copy", true},
  };
  int i = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString f = Path(QStringLiteral("case%1/Job.qdp10").arg(i++));
    const QString leftover = f + QString::fromLatin1(c.suffix);
    SaveJob(leftover, "Copy");
    const QByteArray leftoverBytes = Read(leftover);
    if (c.projectThere) {
      SaveJob(f, "Job");
      // A save that died wrote its copy after the project's last save.
      QFile copy(leftover);
      ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
      ASSERT_TRUE(copy.setFileTime(QFileInfo(f).lastModified().addSecs(60),
                                   QFileDevice::FileModificationTime));
    }
    FPrompts.QueueAnswer(c.answer);
    TQEL_DESIGNER_10_MAIN::SetStartupArguments({"prog", f});
    TQEL_DESIGNER_10_MAIN &w = Window();
    ASSERT_EQ(Questions().size(), 1) << FPrompts.Texts().join("\n").toStdString();
    EXPECT_TRUE(Questions().first().contains(QDir::toNativeSeparators(leftover)));
    EXPECT_FALSE(FPrompts.Texts().join("\n").contains("could not be found."));
    EXPECT_EQ(CurrentProject->ProjectDescription, c.expected);
    EXPECT_EQ(w.IsBackup(), c.asBackup);
    EXPECT_EQ(CurrentProject->ProjectFileName, c.asBackup ? leftover : f);
    // Saving the project itself leaves the copy where it is.
    if (!c.asBackup) {
      CurrentProject->SetDirty(true);
      Act("actSave")->trigger();
      EXPECT_FALSE(CurrentProject->Dirty());
    }
    EXPECT_EQ(Read(leftover), leftoverBytes);
    CloseWindow();
  }
}
