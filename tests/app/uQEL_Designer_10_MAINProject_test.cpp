// Project commands with rotating backups, U-value item commands and a look at the window.

#include "MainWindowTestSupport.h"
#include "TestSupport.h"
#include "uConstruction.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQEL_SAP10.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSingle.h"
#include "uframeSAP10Uvalue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>

namespace {

class MainWindowProjectTest : public TMainWindowTest {
protected:
  // The window with a saved project under F, changed since.
  QString OpenChangedProject() {
    // Writes a project to disk, has the window open it through the start-up arguments, then
    // changes it in memory only. The file still says "Job" while CurrentProject says "Job edited",
    // so a test can tell from the file's content whether a save took place. The path is returned
    // for that comparison.
    const QString f = Path("Job.qdp10");
    {
      // The inner block ends this project's life before the window opens the same file and makes
      // its own.
      TUvalueAndSAPProject p;
      p.ProjectDescription = "Job";
      EXPECT_EQ(p.saveProjectFile(f), 0);
    }
    // The arguments must be in place before Window() is called, because the next check expects the
    // file to be open by the time it returns.
    TQEL_DESIGNER_10_MAIN::SetStartupArguments({"prog", f});
    Window();
    EXPECT_EQ(CurrentProject->ProjectFileName, f);
    CurrentProject->ProjectDescription = "Job edited";
    CurrentProject->SetDirty(true);
    return f;
  }
  // The project remembered as opened last.
  static void FQelSingleLastOpened(const QString &File) {
    // Changes only the remembered path. The file it names need not exist, and no project is
    // opened.
    TSingletonRef<TQelSingle> qel;
    qel->QelSAP10()->SetLastOpenedFile(File);
  }
  // Adds straight to the project's list, under a key equal to the construction's own name. Numbers
  // are padded to three digits, so i = 7 gives "C007". The tree is not told, so callers that
  // select one of these nodes straight away rebuild it first.
  void AddConstructions(int n) {
    for (int i = 0; i < n; ++i) {
      const QString name = QStringLiteral("C%1").arg(i, 3, 10, QChar('0'));
      CurrentProject->UvalueObjectsList.Add(name, std::make_unique<TConstruction>(name, QString()));
    }
  }
};

} // namespace

TEST_F(MainWindowProjectTest, SaveRotatesFiveBackupsByRenames) {
  struct Case {
    const char *name;
    // The backup numbers that exist before the save. The second case leaves gaps on both sides of
    // bak2.
    QList<int> present;
  } cases[] = {{"all five", {1, 2, 3, 4, 5}}, {"only bak2", {2}}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString f = OpenChangedProject();
    const QByteArray previous = Read(f);
    // Each backup holds its own number as text, so its content shows which slot it came from after
    // the rotation.
    for (int n : c.present)
      Write(QStringLiteral("%1.bak%2").arg(f).arg(n),
            QByteArray("backup ") + QByteArray::number(n));
    Window().Action("actSave")->trigger();
    EXPECT_FALSE(CurrentProject->Dirty());
    EXPECT_TRUE(Read(f).contains("Job edited"));
    // The file as it stood before the save becomes the newest backup.
    EXPECT_EQ(Read(f + ".bak1"), previous);
    // Each backup moves up one slot: the text "backup 2" is then read from bak3. Number 5 has no
    // slot to move to, so its content is dropped and is not looked for.
    for (int n : c.present)
      if (n < 5) {
        EXPECT_EQ(Read(QStringLiteral("%1.bak%2").arg(f).arg(n + 1)),
                  QByteArray("backup ") + QByteArray::number(n));
      }
    // With only bak2 at the start, the result is bak1 from the old project file and bak3 from
    // bak2. Slots 2 and 4 must stay empty, so a gap moves along with the files and is not filled.
    if (c.present.size() == 1) {
      EXPECT_FALSE(QFileInfo::exists(f + ".bak2"));
      EXPECT_FALSE(QFileInfo::exists(f + ".bak4"));
    }
    EXPECT_FALSE(QFileInfo::exists(f + ".previous"));
    // The window and the singletons go before the files, so the next case starts from nothing. The
    // pattern matches the project and its backups; a backup left behind would upset the second
    // case, which expects gaps.
    FWindow.reset();
    FinalizeSingletons();
    for (const QString &name : QDir(FDir.path()).entryList({"Job.qdp10*"}))
      QFile::remove(Path(name));
  }
}

TEST_F(MainWindowProjectTest, SaveAsNeverOverwritesAnExistingProject) {
  const QString f = OpenChangedProject();
  const QByteArray previous = Read(f);
  // The chosen file is the one the project was opened from, so even its own file counts as an
  // existing project here.
  FChooser.Files << f;
  Window().Action("actSaveAs")->trigger();
  EXPECT_TRUE(FPrompts.Texts().contains("Cannot overwrite an existing project"));
  EXPECT_EQ(Read(f), previous);
  // The dialog starts in the project's own folder.
  EXPECT_EQ(FChooser.Offered.last(), QFileInfo(f).absolutePath() + "/Job");
  // A refused Save As must not clear the mark, or the edit could be lost without a question on
  // closing.
  EXPECT_TRUE(CurrentProject->Dirty());

  const QString other = Path("Other.qdp10");
  FChooser.Files << other;
  Window().Action("actSaveAs")->trigger();
  EXPECT_EQ(CurrentProject->ProjectFileName, other);
  EXPECT_FALSE(CurrentProject->Dirty());
  EXPECT_EQ(Window().windowTitle(),
            "QEL Vuvazavi 10 - " + QDir::toNativeSeparators(QFileInfo(other).absoluteFilePath()));
  // The newly saved file goes to the top of the recent list.
  EXPECT_EQ(Window().RecentFilesListBox()->item(0)->text(), "Other.qdp10");
}

TEST_F(MainWindowProjectTest, SaveAsOfANewProjectStartsInTheDocumentsFolder) {
  Window();
  CurrentProject->ProjectDescription = "Fresh job";
  FChooser.Files << QString(); // cancelled
  Window().Action("actSaveAs")->trigger();
  // One offer exactly: a cancelled dialog is not shown again.
  ASSERT_EQ(FChooser.Offered.size(), 1);
  EXPECT_EQ(FChooser.Offered.first(),
            QDir(PlatformFolder(TPlatformFolder::Documents)).filePath("Fresh job"));
  // The title carries no path, since cancelling leaves the project without a file.
  EXPECT_EQ(Window().windowTitle(), "QEL Vuvazavi 10");
}

// Open, Open Backup and Save As start in the project's folder, else in the last project's,
// else in the documents folder, made when missing; never in the program's folder, which is the
// current folder once the product files are loaded.
TEST_F(MainWindowProjectTest, FileDialogsStartInTheProjectsFolderNeverTheProgramsFolder) {
  const QString documents = Path("My documents");
  SetPlatformFolderOverride(TPlatformFolder::Documents, documents);
  // The folder must be missing at this point, or the later check that it is a directory would not
  // show that the dialog made it.
  ASSERT_FALSE(QFileInfo::exists(documents));
  Window();
  ASSERT_TRUE(CurrentProject->ProjectFileName.isEmpty());
  const QString program = QDir(TQelFilenames::ProgramDirectory()).absolutePath();
  // Runs the three dialogs, cancelling each, and returns their folders in the order Open, Open
  // Backup, Save As. The first two are the last two entries of Folders; Save As offers a full
  // path, so its folder part is taken. Using value() gives an empty string for a missing entry,
  // which then fails the comparison and does not stop the program.
  const auto opened = [this] {
    FChooser.Files << QString(); // cancelled
    Window().Action("actOpen")->trigger();
    FChooser.Files << QString();
    Window().Action("actOpenBackup")->trigger();
    FChooser.Files << QString();
    Window().Action("actSaveAs")->trigger();
    const QStringList out = {FChooser.Folders.value(FChooser.Folders.size() - 2),
                             FChooser.Folders.value(FChooser.Folders.size() - 1),
                             QFileInfo(FChooser.Offered.last()).absolutePath()};
    return out;
  };

  // Nothing opened yet: the documents folder, made for the dialog.
  FQelSingleLastOpened(QString());
  for (const QString &folder : opened()) {
    // Folders are compared as QDir objects, so two spellings of one path do not count as
    // different.
    EXPECT_EQ(QDir(folder), QDir(documents)) << qPrintable(folder);
    EXPECT_NE(QDir(folder), QDir(program));
  }
  EXPECT_TRUE(QFileInfo(documents).isDir());

  // The last project's folder, unless that is the program's own.
  const QString elsewhere = Path("Jobs");
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  // Only the folder is created. Old.qdp10 itself does not exist, so the folder alone decides.
  FQelSingleLastOpened(QDir(elsewhere).filePath("Old.qdp10"));
  for (const QString &folder : opened())
    EXPECT_EQ(QDir(folder), QDir(elsewhere)) << qPrintable(folder);
  FQelSingleLastOpened(QDir(program).filePath("Sample.qdp10"));
  for (const QString &folder : opened())
    EXPECT_EQ(QDir(folder), QDir(documents)) << qPrintable(folder);

  // The project's own folder first.
  const QString own = Path("Own");
  ASSERT_TRUE(QDir().mkpath(own));
  // The path is set without saving. The last opened file still points to another valid folder, so
  // this shows which of the two comes first.
  CurrentProject->ProjectFileName = QDir(own).filePath("Job.qdp10");
  FQelSingleLastOpened(QDir(elsewhere).filePath("Old.qdp10"));
  for (const QString &folder : opened())
    EXPECT_EQ(QDir(folder), QDir(own)) << qPrintable(folder);
  SetPlatformFolderOverride(TPlatformFolder::Documents, QString());
}

TEST_F(MainWindowProjectTest, NoWhenAskedBeforeNewLeavesTheFileUntouched) {
  const QString f = OpenChangedProject();
  const QByteArray previous = Read(f);
  // The answer is for the question about saving the changes, the input for the name of the new
  // project. Both wait in their queues before the action runs.
  FPrompts.QueueAnswer(pbNo);
  FPrompts.QueueInput("Fresh");
  Window().Action("actNew")->trigger();
  EXPECT_EQ(Read(f), previous);
  EXPECT_EQ(CurrentProject->ProjectDescription, "Fresh");
  // The change mark of the old project must not pass to the new one.
  EXPECT_FALSE(CurrentProject->Dirty());
  EXPECT_TRUE(CurrentProject->ProjectFileName.isEmpty());
}

// The name box keeps a pasted line break: the name is taken trimmed, one with a line break or a
// control character inside is refused with the reason and asked for again, and a name in any
// script is saved and reopened as typed.
TEST_F(MainWindowProjectTest, AProjectNameIsOneLineAndReopensAsTyped) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  const QString asked = "Enter a name for this Project:";
  // The line break is at the end, so trimming removes it before the one-line rule is applied and
  // the name is not refused.
  FPrompts.QueueInput("Job 12\r\n");
  w.Action("actUpdateProjectName")->trigger();
  EXPECT_EQ(CurrentProject->ProjectDescription, "Job 12");

  // Besides accented letters, the name holds U+1F3E0, which takes two UTF-16 units in a QString. A
  // save or load that handled units one by one could damage it.
  const QString welsh = QString::fromUtf8("T\u0177 Newydd \u0141\u00f3d\u017a \U0001F3E0");
  FPrompts.Clear();
  // The first input is refused and the second accepted within one trigger, hence the texts:
  // question, reason, question.
  FPrompts.QueueInput("Two\nlines");
  FPrompts.QueueInput(welsh);
  w.Action("actUpdateProjectName")->trigger();
  EXPECT_EQ(FPrompts.Texts(),
            (QStringList{asked, "A name is one line: remove the line break from it.", asked}));
  EXPECT_EQ(CurrentProject->ProjectDescription, welsh);

  // Refused, then cancelled: the name stays.
  FPrompts.Clear();
  // Only one input is queued. The second question finds none, and that counts as cancelling.
  FPrompts.QueueInput(QString("x") + QChar(1));
  w.Action("actUpdateProjectName")->trigger();
  EXPECT_EQ(
      FPrompts.Texts(),
      (QStringList{asked, "A name cannot hold the control character U+0001: remove it.", asked}));
  EXPECT_EQ(CurrentProject->ProjectDescription, welsh);

  const QString f = Path("Welsh.qdp10");
  ASSERT_EQ(CurrentProject->saveProjectFile(f), 0);
  // A separate object, so the name compared below can only have come from the file.
  TUvalueAndSAPProject reopened;
  ASSERT_EQ(reopened.loadProjectFile(f, false, QString(), false), 0);
  EXPECT_EQ(reopened.ProjectDescription, welsh);

  FPrompts.QueueAnswer(pbNo);
  // New trims the name in the same way as the rename does, here at both ends.
  FPrompts.QueueInput("  New job\n");
  w.Action("actNew")->trigger();
  EXPECT_EQ(CurrentProject->ProjectDescription, "New job");
}

TEST_F(MainWindowProjectTest, UvalueLimitsAndFreeNames) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  // One below the limit: the next addition is the 200th and must still succeed.
  AddConstructions(199);
  FChooser.Names << QString();
  w.Action("actNewUvalue")->trigger();
  EXPECT_EQ(CurrentProject->UvalueObjectsList.Count(), 200);
  EXPECT_EQ(FChooser.Offered.last(), "Uvalue Element 200");

  FPrompts.Clear();
  // This name must stay in the queue. If it were used up, the limit would have been checked only
  // after asking.
  FChooser.Names << "Extra";
  w.Action("actNewUvalue")->trigger();
  EXPECT_EQ(CurrentProject->UvalueObjectsList.Count(), 200);
  EXPECT_EQ(FPrompts.Texts(),
            QStringList{"There is a maximum of 200 U-value calculations per project."});
  EXPECT_EQ(FChooser.Names, QStringList{"Extra"}); // no name was asked for
  FChooser.Names.clear();

  // Duplicate: limit first, then the free name.
  w.ProjectTree()->clearSelection();
  Node("C000")->setSelected(true);
  w.TreeClick();
  w.Action("actDuplicateUvalue")->trigger();
  EXPECT_EQ(CurrentProject->UvalueObjectsList.Count(), 200);
  // Two leave and one comes back: 200 - 2 + 1 = 199, which makes room for exactly one duplicate.
  // The new entry takes the first numbered name, so the search has to go on to "(2)".
  for (const char *gone : {"Uvalue Element 200", "C198"})
    CurrentProject->UvalueObjectsList.Delete(CurrentProject->UvalueObjectsList.IndexOf(gone));
  CurrentProject->UvalueObjectsList.Add("C000 (1)",
                                        std::make_unique<TConstruction>("C000 (1)", ""));
  // The list was changed without going through the window, so the tree is brought up to date
  // before a node is selected.
  w.RebuildProjectTree();
  Select({"C000"});
  FChooser.Names << QString();
  w.Action("actDuplicateUvalue")->trigger();
  EXPECT_EQ(FChooser.Offered.last(), "C000 (2)");
  EXPECT_GE(CurrentProject->UvalueObjectsList.IndexOf("C000 (2)"), 0);
}

TEST_F(MainWindowProjectTest, DeletingTheOpenConstructionForgetsIt) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  AddConstructions(2);
  w.RebuildProjectTree();
  Select({"C000", "C001"});
  // One answer covers both items: the question is asked once, with the number selected in place of
  // a name.
  FPrompts.QueueAnswer(pbYes);
  w.Action("actDeleteUvalue")->trigger();
  EXPECT_TRUE(FPrompts.Texts().contains("Are you sure you want to delete \"2\" U-values?"));
  EXPECT_EQ(CurrentProject->UvalueObjectsList.Count(), 0);
  EXPECT_EQ(w.UValueNode(), nullptr);
  EXPECT_TRUE(w.CurrentConstructionName().isEmpty());
}

TEST_F(MainWindowProjectTest, ScreenshotsLookLikeADesktopProgram) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  CurrentProject->ProjectDescription = "Riverside Terrace";
  for (const char *name : {"External wall - cavity", "Pitched roof", "Ground floor"})
    CurrentProject->UvalueObjectsList.Add(name, std::make_unique<TConstruction>(name, ""));
  w.RebuildProjectTree();
  // The description was assigned directly, so the label is set by hand to match it in the picture.
  w.lblProjectName()->setText(CurrentProject->ProjectDescription);
  w.resize(1280, 800);
  Select({"Pitched roof"});
  // A window system may apply a resize later, so the test waits for the size before grabbing.
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.size() == QSize(1280, 800); }));
  QCoreApplication::processEvents();
  const QString folder = vuvtest::ScreenshotDir();
  const QImage project = w.grab().toImage();
  // A grabbed image is measured in device pixels, so this size holds at a scale factor of 1.
  EXPECT_EQ(project.size(), QSize(1280, 800));
  // The pictures are written for people to look at. Their content is not compared with a
  // reference.
  EXPECT_TRUE(project.save(folder + "/main_project.png"));
  w.Action("actHome")->trigger();
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.grab().toImage().save(folder + "/main_home.png"));
  EXPECT_EQ(w.Cards()->currentWidget(), w.HomeCard());
}

TEST_F(MainWindowProjectTest, UvalueCardShowsTheOpenedConstructionAndLetsGoOfIt) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  AddConstructions(2);
  w.RebuildProjectTree();
  Select({"C001"});
  ASSERT_TRUE(w.Action("actEditUvalue")->isEnabled());
  w.Action("actEditUvalue")->trigger();
  EXPECT_EQ(w.Cards()->currentWidget(), w.UValueCard());
  TConstruction *shown = w.UvalueFrame()->Construction();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->ConstructionName, "C001");

  // Deleting it leaves the card holding nothing.
  Select({"C001"});
  FPrompts.QueueAnswer(pbYes);
  w.Action("actDeleteUvalue")->trigger();
  EXPECT_EQ(w.UvalueFrame()->Construction(), nullptr);
  // The window also has to leave the card, which has nothing left to show.
  EXPECT_NE(w.Cards()->currentWidget(), w.UValueCard());

  // A new project does too.
  Select({"C000"});
  w.Action("actEditUvalue")->trigger();
  // Makes sure the card holds something again, or the last check would pass without the new
  // project having cleared it.
  ASSERT_NE(w.UvalueFrame()->Construction(), nullptr);
  FPrompts.QueueAnswer(pbNo); // do not save the changed project
  FPrompts.QueueInput("Second project");
  w.Action("actNew")->trigger();
  EXPECT_EQ(w.UvalueFrame()->Construction(), nullptr);
}

TEST_F(MainWindowProjectTest, ClosingWithTheUvalueCardOpenIsClean) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  AddConstructions(1);
  w.RebuildProjectTree();
  Select({"C000"});
  w.Action("actEditUvalue")->trigger();
  ASSERT_NE(w.UvalueFrame()->Construction(), nullptr);
  // No check follows: a frame that used its construction after the project had gone would show up
  // as a crash here.
  FWindow.reset(); // the project goes before the card's frame
}
