/*
 * Drives the main window through its actions and checks the project, tree, prompts, log and files
 * afterwards. Tests fill CurrentProject directly or through an action, bring the tree up to date,
 * select nodes by name and trigger the action under test. FPrompts and FChooser stand in for the
 * dialogs, so replies are queued before the trigger that uses them. CurrentProject,
 * MainWindowSeams() and the singletons are shared state, so a test that starts the window
 * repeatedly drops it and calls FinalizeSingletons between rounds.
 */
#include "MainWindowTestSupport.h"
#include "ScopedSeam.h"
#include "uBuilding.h"
#include "uLogEvent.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uSingle.h"
#include "udmQelLogging.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MainWindowTest : public TMainWindowTest {};

// A SAP 10 dwelling owned by the project.
TSAP_10_Dwelling *AddDwelling(const QString &name, Countries country = id_England) {
  // The project takes ownership, and the returned pointer is only for looking at or changing the
  // dwelling while the project keeps it. CurrentProject must exist, so tests call Window() first.
  // Nothing here refreshes the tree.
  auto d = std::make_unique<TSAP_10_Dwelling>();
  d->BuildingDescription = name;
  d->Country = country;
  return static_cast<TSAP_10_Dwelling *>(CurrentProject->AddBuilding(std::move(d)));
}

// The group belongs to the project like any building, but its collection holds plain pointers to
// dwellings that the project owns as well. Filling the collection therefore transfers nothing.
TSAP10MultipleDwelling *AddGroup(const QString &name) {
  auto g = std::make_unique<TSAP10MultipleDwelling>();
  g->BuildingDescription = name;
  return static_cast<TSAP10MultipleDwelling *>(CurrentProject->AddBuilding(std::move(g)));
}

} // namespace

TEST_F(MainWindowTest, StartsShowsSplashLinesAndClosesCleanly) {
  {
    // A local window, unlike the shared one from Window(), so that its destruction falls inside
    // this block and its last log entry exists before the log is read.
    TQEL_DESIGNER_10_MAIN w;
    EXPECT_EQ(w.windowTitle(), "QEL Vuvazavi 10");
    ASSERT_FALSE(w.SplashLines().isEmpty());
    EXPECT_EQ(w.SplashLines().first(), "initializing..");
    // No splash window survives construction.
    for (QWidget *tl : QApplication::topLevelWidgets())
      EXPECT_NE(tl->objectName(), "frmSplashSAP10");

    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.ProjectOpened());
    EXPECT_EQ(w.Cards()->currentWidget(), w.ProjectCard());
    // No test ini file: the "Test Options" button is gone.
    EXPECT_EQ(w.TestOptionsButton(), nullptr);
    // The project is unchanged, so closing succeeds with no answer queued.
    EXPECT_TRUE(w.close());
  }
  // The singletons are ended before the log is read, so that "Application Finish" can be checked
  // as the very last entry.
  FinalizeSingletons();
  const QStringList titles = LogTitles();
  // Three entries are needed for the checks on the first, second and last. Others may stand
  // between them, and the assertion also keeps at(1) within range.
  ASSERT_GE(titles.size(), 3) << qPrintable(titles.join(", "));
  EXPECT_EQ(titles.first(), "Application Start");
  EXPECT_EQ(titles.at(1), "Computer Name");
  EXPECT_EQ(titles.last(), "Application Finish");
}

TEST_F(MainWindowTest, NoArgumentAndNoLastFileStartsANewUnchangedProject) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  ASSERT_NE(CurrentProject, nullptr);
  EXPECT_EQ(CurrentProject->ProjectDescription, "New project");
  EXPECT_FALSE(CurrentProject->Dirty());
  EXPECT_EQ(w.lblProjectName()->text(), "New project");
  EXPECT_EQ(w.ProjectTree()->topLevelItemCount(), 0);
  // Save depends on there being a change, while Save As is offered for an unchanged project too.
  EXPECT_FALSE(w.Action("actSave")->isEnabled());
  EXPECT_TRUE(w.Action("actSaveAs")->isEnabled());
}

TEST_F(MainWindowTest, OpensTheProjectNamedOnTheCommandLineElseTheLastOpenedFile) {
  const QString named = Path("Named.qdp10"), last = Path("Last.qdp10");
  // Each file holds a description equal to its own base name, so one expected word serves for the
  // description, the label, the recent list and the title.
  for (const QString &file : {named, last}) {
    TUvalueAndSAPProject p;
    p.ProjectDescription = QFileInfo(file).completeBaseName();
    ASSERT_EQ(p.saveProjectFile(file), 0);
  }
  // A named project that is missing is reported and never replaced by another file.
  const QString missing = Path("missing.qdp10");
  // An empty message list marks a case where a file is opened; otherwise a new project is
  // expected.
  struct Case {
    QStringList args;
    const char *expected;
    QStringList messages;
  } cases[] = {
      {{"prog", named}, "Named", {}},
      {{"prog"}, "Last", {}},
      {{"prog", missing},
       "New project",
       {"The project file \"" + QDir::toNativeSeparators(missing) +
        "\" could not be found. A new project has been started."}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.expected);
    {
      // Stores the last opened file, then goes away before the window is made. It names an
      // existing file in each case, so the third case shows that a missing named file is not
      // replaced by a last file that could have been opened.
      TQelSAP10 state(QStringLiteral("QEL Vuvazavi 10"));
      state.SetLastOpenedFile(last);
    }
    TQEL_DESIGNER_10_MAIN::SetStartupArguments(c.args);
    FPrompts.Clear();
    TQEL_DESIGNER_10_MAIN &w = Window();
    // Start-up says everything in one message, a paragraph each.
    QStringList errors;
    // Start-up may have other things to say in the same message. Splitting at blank lines and
    // keeping only the paragraphs about missing files stops those from upsetting the comparison.
    for (const auto &e : FPrompts.Entries())
      for (const QString &paragraph : e.text.split("\n\n"))
        if (paragraph.contains("could not be found"))
          errors << paragraph;
    EXPECT_EQ(errors, c.messages);
    EXPECT_EQ(CurrentProject->ProjectDescription, c.expected);
    EXPECT_EQ(w.lblProjectName()->text(), c.expected);
    EXPECT_EQ(w.Cards()->currentWidget(), w.ProjectCard());
    EXPECT_FALSE(w.SidePanel()->isVisible());
    if (c.messages.isEmpty()) {
      // The file just opened stands first in the recent list. The assertion comes before item(0)
      // is used, which would be null in an empty list.
      ASSERT_GE(w.RecentFilesListBox()->count(), 1);
      EXPECT_EQ(w.RecentFilesListBox()->item(0)->text(), QString(c.expected) + ".qdp10");
      EXPECT_EQ(w.windowTitle(), "QEL Vuvazavi 10 - " + QDir::toNativeSeparators(
                                                            Path(QString(c.expected) + ".qdp10")));
    } else {
      EXPECT_EQ(w.windowTitle(), "QEL Vuvazavi 10");
    }
    // Without this, the next round would go on with the window already open and its new arguments
    // would have no effect.
    FWindow.reset();
    FinalizeSingletons();
  }
}

TEST_F(MainWindowTest, TreeTextsFollowTheItems) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  // The seam captures this variable by reference, so changing it later changes the count for each
  // dwelling without setting the seam again. It is declared first and so outlives the seam.
  int findings = 1;
  TScopedSeam anomalies(MainWindowSeams().AnomalyCount,
                        [&findings](const TSAP_10_Dwelling &) { return findings; });
  TSAP_10_Dwelling *a = AddDwelling("House A");
  // A name of 300 characters, to be found in the tree by its first 255. The version is set on this
  // dwelling only, so the two rows must show different versions.
  AddDwelling(QString(300, QChar('x')))->SAP_10_Data()->SAP10_Version = SAP_10_3;
  AddGroup("Block")->DwellingsCollection().push_back(a);
  FChooser.Names << "Wall 1";
  // Creating the U-value through the action also brings the tree up to date with the buildings
  // added directly above.
  w.Action("actNewUvalue")->trigger();

  ASSERT_NE(w.SAP10DwellingNode(), nullptr);
  EXPECT_EQ(w.SAP10DwellingNode()->text(0), "SAP 10 Dwelling");
  EXPECT_EQ(w.MultipleDwellingNode()->text(0), "Multiple Dwelling");
  EXPECT_EQ(w.UValueNode()->text(0), "U-value");
  EXPECT_EQ(w.OtherDwellingNode(), nullptr); // a group shows only with a child
  EXPECT_EQ(Node("House A")->text(1), "1 Anomaly");
  EXPECT_EQ(Node("House A")->text(2), "SAP 10.2");
  QTreeWidgetItem *longNode = Node(QString(255, QChar('x')));
  ASSERT_NE(longNode, nullptr);
  EXPECT_EQ(longNode->text(2), "SAP 10.3");
  EXPECT_EQ(Node("Block")->text(1), "1 Dwellling");
  // Only the form is fixed, a number with two decimals such as "U-value 0.25", since the value
  // itself is not what this test is about.
  EXPECT_TRUE(
      QRegularExpression("^U-value [0-9]+\\.[0-9]{2}$").match(Node("Wall 1")->text(1)).hasMatch())
      << qPrintable(Node("Wall 1")->text(1));

  findings = 3;
  // The same dwelling is entered twice and the text says 2, so entries are counted, not different
  // dwellings.
  AddGroup("Second")->DwellingsCollection() = {a, a};
  w.RebuildProjectTree();
  EXPECT_EQ(Node("House A")->text(1), "3 Anomalies");
  EXPECT_EQ(Node("Second")->text(1), "2 Dwellings");
  // Zero gives an empty text, not "0 Anomalies".
  findings = 0;
  w.RebuildProjectTree();
  EXPECT_EQ(Node("House A")->text(1), ""); // no results: no pretend rating
}

// A project of earlier versions of the program opens with its SAP 2001, SAP 2005 and SAP
// 2009/2012 dwellings listed beside the others.
TEST_F(MainWindowTest, OlderDwellingsAreListedUnderOtherSapDwelling) {
  const QString file = Path("older.qdp10");
  // Works on a copy, so nothing the window does with the project can change the fixture that is
  // kept with the tests.
  ASSERT_TRUE(QFile::copy(vuvtest::TestsDir() + "/project/fixtures/golden_older.QDP10", file));
  TQEL_DESIGNER_10_MAIN &w = Window();
  FPrompts.Clear();
  w.OpenRecentProject(file);
  // A project with older dwellings must open without any message. On failure the texts are printed
  // to show what was said.
  EXPECT_TRUE(FPrompts.Entries().isEmpty()) << qPrintable(FPrompts.Texts().join("\n"));
  ASSERT_NE(w.OtherDwellingNode(), nullptr);
  EXPECT_EQ(w.OtherDwellingNode()->text(0), "Other SAP Dwelling");
  QStringList children;
  for (int i = 0; i < w.OtherDwellingNode()->childCount(); ++i)
    children << w.OtherDwellingNode()->child(i)->text(0);
  // Comparing the whole list fixes the order of the children as well as their names.
  EXPECT_EQ(children, (QStringList{"Cottage", "Flat 1", "House 2012"}));
}

TEST_F(MainWindowTest, SelectionEnablesExactlyTheRulesActions) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  AddDwelling("House A");
  AddDwelling("House B", id_Wales);
  AddGroup("Block");
  // Two names for the two triggers below, taken in order.
  FChooser.Names << "Wall 1"
                 << "Wall 2";
  w.Action("actNewUvalue")->trigger();
  w.Action("actNewUvalue")->trigger();
  // The full set checked in each case. An action in this list but not in a case's enabled list
  // must be off, so the cases also catch an action that is enabled by mistake.
  const QStringList items{"actDeleteSap10Dwelling", "actEditSapDwelling",
                          "actDuplicateDwelling",   "actExportSap10Dwellling",
                          "actRenameSAP10Dwelling", "actEditSap10Version",
                          "actPrintSapReports",     "actEpcRequest",
                          "actDeleteUvalue",        "actEditUvalue",
                          "actDuplicateUvalue",     "actRenameUvalue",
                          "actExportUvalueToJson",  "actCopyNonGeometryDetailsToOtherDwellings"};
  // An empty caption means that the caption is not checked in that case, not that it should be
  // empty.
  struct Case {
    QStringList select;
    QStringList enabled;
    QString deleteCaption;
  } cases[] = {
      {{"House A"},
       {"actDeleteSap10Dwelling", "actEditSapDwelling", "actDuplicateDwelling",
        "actExportSap10Dwellling", "actRenameSAP10Dwelling", "actEditSap10Version",
        "actCopyNonGeometryDetailsToOtherDwellings"},
       "Delete SAP 10 Dwelling"},
      // Different countries and no valid results: no batch print.
      {{"House A", "House B"},
       {"actDeleteSap10Dwelling", "actEpcRequest"},
       "Delete SAP 10 Dwellings"},
      {{"Block"}, {"actDeleteSap10Dwelling", "actRenameSAP10Dwelling", "actEditSap10Version"}, ""},
      {{"Wall 1"},
       {"actDeleteUvalue", "actEditUvalue", "actDuplicateUvalue", "actRenameUvalue",
        "actExportUvalueToJson"},
       ""},
      {{"Wall 1", "Wall 2"}, {"actDeleteUvalue"}, ""},
      {{"House A", "Wall 1"}, {}, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(qPrintable(c.select.join(",")));
    // The selection decides the result. One dwelling allows editing, two allow only deletion and
    // the EPC request, and a dwelling together with a U-value allows nothing from the list.
    Select(c.select);
    for (const QString &name : items)
      EXPECT_EQ(Rule(qPrintable(name)), c.enabled.contains(name)) << qPrintable(name);
    if (!c.deleteCaption.isEmpty()) {
      EXPECT_EQ(Act("actDeleteSap10Dwelling")->text(), c.deleteCaption);
    }
    // The details in the status bar belong to a single U-value: two of them, or one beside a
    // dwelling, hide the details again.
    EXPECT_EQ(w.StatusDetails()->isVisible(), c.select == QStringList{"Wall 1"});
  }
  // The group exists, so no second one can be inserted.
  EXPECT_FALSE(Rule("actInsertMultipleDwelling"));
  // The actions the rule enables are enabled: the dwelling card and the EPC XML road the
  // program registers when its window is made.
  Select({"House A"});
  EXPECT_TRUE(Act("actEditSapDwelling")->isEnabled()) << "the dwelling card is in this build";
  EXPECT_TRUE(Act("actDuplicateDwelling")->isEnabled());
  EXPECT_TRUE(Act("actExportSap10Dwellling")->isEnabled());
  EXPECT_TRUE(Act("actImportSAP10Dwellling")->isEnabled());
  EXPECT_TRUE(Act("actRenameSAP10Dwelling")->isEnabled());
}

TEST_F(MainWindowTest, DuplicatingOffersTheFirstFreeName) {
  // Stand-ins for the writer and reader the window registered.
  TQEL_DESIGNER_10_MAIN &w = Window();
  // Set after the window is made, because making it registers the program's own functions and
  // would replace this one.
  MainWindowSeams().BuildDwellingXml = [](TSAP_10_Dwelling &d) {
    return QStringLiteral("<xml>%1</xml>").arg(d.BuildingDescription);
  };
  QString imported;
  // Keeps the XML it was given and leaves the dwelling as it is. The empty return value lets the
  // duplication go on.
  TScopedSeam import(MainWindowSeams().ImportDwellingXml,
                     [&imported](const QString &xml, TSAP_10_Dwelling &) {
                       imported = xml;
                       return QString();
                     });
  AddDwelling("House A");
  // Takes the first numbered name, so the offer has to move on to "(2)".
  AddDwelling("House A (1)");
  w.RebuildProjectTree();
  Select({"House A"});
  ASSERT_TRUE(Act("actDuplicateDwelling")->isEnabled());
  FChooser.Names << QString(); // accept the offer
  Act("actDuplicateDwelling")->trigger();
  ASSERT_EQ(FChooser.Offered.size(), 1);
  EXPECT_EQ(FChooser.Offered.first(), "House A (2)");
  // The XML still carries the name of the source. The copy is nevertheless found as "House A (2)"
  // below, so its name comes from the dialog and not from the XML.
  EXPECT_EQ(imported, "<xml>House A</xml>");
  ASSERT_NE(CurrentProject->FindBuilding("House A (2)"), nullptr);
  EXPECT_TRUE(CurrentProject->Dirty());
  EXPECT_NE(Node("House A (2)"), nullptr);
}

TEST_F(MainWindowTest, GroupLimitAndSingleGroup) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  // Fills the project to exactly 200, so one more building of whichever kind would go over the
  // limit.
  for (int i = 0; i < 200; ++i)
    AddDwelling(QStringLiteral("Plot %1").arg(i));
  w.Action("actInsertMultipleDwelling")->trigger();
  EXPECT_TRUE(FPrompts.Texts().contains("There is a maximum of 200 calculations per project."));
  // The count is unchanged: the group was refused before anything was added.
  EXPECT_EQ(CurrentProject->BuildingCount(), 200);

  // Makes room again, so that the refusal further down can only come from the rule of one group
  // and not from the limit.
  CurrentProject->ClearBuildings();
  FPrompts.QueueInput("Block A");
  w.Action("actInsertMultipleDwelling")->trigger();
  ASSERT_NE(CurrentProject->FindBuilding("Block A"), nullptr);
  EXPECT_FALSE(w.Action("actInsertMultipleDwelling")->isEnabled());
  // Triggering a disabled action does nothing in Qt. Enabling it by hand reaches the command's own
  // check, which must hold even if the enabling is out of date.
  w.Action("actInsertMultipleDwelling")->setEnabled(true);
  w.Action("actInsertMultipleDwelling")->trigger();
  EXPECT_TRUE(FPrompts.Texts().contains("Only one multiple dwelling allowed in a project"));
}

TEST_F(MainWindowTest, DeletingADwellingLeavesNoReferenceToIt) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  TSAP_10_Dwelling *a = AddDwelling("House A");
  TSAP_10_Dwelling *b = AddDwelling("House B");
  TSAP10MultipleDwelling *group = AddGroup("Block");
  group->DwellingsCollection() = {a, b};
  w.RebuildProjectTree();
  // Starts as House A and not as null, so the null found at the end proves that the seam was
  // called to let go of the dwelling.
  TSAP_10_Dwelling *seenByValidation = a;
  TScopedSeam validation(MainWindowSeams().SetValidationDwelling,
                         [&](TSAP_10_Dwelling *d) { seenByValidation = d; });
  // House A is the current dwelling of the SAP 10 state.
  TSingleton::Create<TQelSingle>()->QelSAP10()->SetCurrent_SAP_10_Dwelling(a);

  Select({"House A"});
  FPrompts.QueueAnswer(pbYes);
  Act("actDeleteSap10Dwelling")->trigger();
  EXPECT_TRUE(FPrompts.Texts().contains("Are you sure you want to delete \"House A\"?"));
  EXPECT_EQ(CurrentProject->FindBuilding("House A"), nullptr);
  // Only the deleted dwelling leaves the group. The size is asserted first because front() on an
  // empty collection is undefined.
  ASSERT_EQ(group->DwellingsCollection().size(), 1u);
  EXPECT_EQ(group->DwellingsCollection().front(), b);
  EXPECT_EQ(TSingleton::Create<TQelSingle>()->QelSAP10()->Current_SAP_10_Dwelling(), nullptr);
  EXPECT_EQ(seenByValidation, nullptr);
  EXPECT_EQ(Node("House A"), nullptr);
  EXPECT_EQ(Node("Block")->text(1), "1 Dwellling");
  EXPECT_TRUE(CurrentProject->Dirty());

  // Deleting the group keeps its members; a mixed selection deletes nothing.
  Select({"Block"});
  FPrompts.QueueAnswer(pbYes);
  Act("actDeleteSap10Dwelling")->trigger();
  EXPECT_EQ(CurrentProject->FindBuilding("Block"), nullptr);
  // The group only points to its members, so House B stays in the project when the group goes.
  EXPECT_NE(CurrentProject->FindBuilding("House B"), nullptr);
}

TEST_F(MainWindowTest, DropAddsAMemberOnceAndMarksChanged) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  AddDwelling("House A");
  TSAP10MultipleDwelling *group = AddGroup("Block");
  w.RebuildProjectTree();
  // Cleared so that the mark found after the drop can only come from the drop itself.
  CurrentProject->SetDirty(false);
  w.DropDwellingOnGroup(Node("House A"), Node("Block"));
  EXPECT_EQ(group->DwellingsCollection().size(), 1u);
  EXPECT_TRUE(CurrentProject->Dirty());
  CurrentProject->SetDirty(false);
  // The same pair again: the dwelling is already a member, so the group keeps one entry and the
  // project is not marked as changed.
  w.DropDwellingOnGroup(Node("House A"), Node("Block"));
  EXPECT_EQ(group->DwellingsCollection().size(), 1u);
  EXPECT_FALSE(CurrentProject->Dirty());
  // Selecting the group shows its members; removing the last hides the panel.
  Select({"Block"});
  EXPECT_TRUE(w.MultipleDwellingPanel()->isVisible());
  ASSERT_EQ(w.MultipleDwellingsList()->count(), 1);
  // The remove command works on the current row of this list, so a row is chosen before the action
  // is expected to be enabled.
  w.MultipleDwellingsList()->setCurrentRow(0);
  ASSERT_TRUE(Act("actMultipleRemoveDwelling")->isEnabled());
  Act("actMultipleRemoveDwelling")->trigger();
  EXPECT_TRUE(group->DwellingsCollection().empty());
  EXPECT_FALSE(w.MultipleDwellingPanel()->isVisible());
  // Leaving the group does not delete the dwelling from the project.
  EXPECT_NE(CurrentProject->FindBuilding("House A"), nullptr);
}

TEST_F(MainWindowTest, NewAndRenameDwelling) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  FChooser.Names << "Plot 1";
  // The chooser answers with a version as well as a name, and this sets the version for the
  // dialogs that follow.
  FChooser.Use10_3 = true;
  Act("actNewSap10Dwelling")->trigger();
  // The lookup returns a general building. The cast proves that the command made a SAP 10 dwelling
  // and gives access to its data.
  auto *d = dynamic_cast<TSAP_10_Dwelling *>(CurrentProject->FindBuilding("Plot 1"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->SAP_10_Data()->SAP10_Version, SAP_10_3);
  // The dialog is given a function to test names with. It is checked to be set before it is
  // called, since calling an empty std::function throws.
  ASSERT_TRUE(FChooser.LastRequest.NameTaken);
  EXPECT_TRUE(FChooser.LastRequest.NameTaken("Plot 1"));

  Select({"Plot 1"});
  FChooser.Names << "Plot 2";
  Act("actRenameSAP10Dwelling")->trigger();
  // Rename shows the present version but locks it; the version command further down does the
  // reverse and locks the name.
  EXPECT_FALSE(FChooser.LastRequest.VersionEnabled);
  EXPECT_TRUE(FChooser.LastRequest.Is10_3);
  // The pointer taken before the rename is still used, so the dwelling is changed in place and not
  // replaced by a new one.
  EXPECT_EQ(d->BuildingDescription, "Plot 2");
  EXPECT_NE(Node("Plot 2"), nullptr);
  // Version only: the name cannot change.
  Select({"Plot 2"});
  FChooser.Names << QString();
  // The version goes from 10.3 back to 10.2, so the check below cannot pass on the old value.
  FChooser.Use10_3 = false;
  Act("actEditSap10Version")->trigger();
  EXPECT_FALSE(FChooser.LastRequest.NameEnabled);
  EXPECT_EQ(d->SAP_10_Data()->SAP10_Version, SAP_10_2);
  EXPECT_TRUE(w.Action("actSave")->isEnabled());
}

TEST_F(MainWindowTest, CloseWithAChangedProjectAsksAndCancelKeepsItOpen) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  AddDwelling("House A");
  CurrentProject->SetDirty(true);
  FPrompts.QueueAnswer(pbCancel);
  // close() returns false when the window refuses to go, which is how a cancelled question reaches
  // the caller.
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(
      FPrompts.Texts().contains("This project has changed, do you want to save your changes?"));
  EXPECT_TRUE(CurrentProject->Dirty());
  EXPECT_NE(CurrentProject->FindBuilding("House A"), nullptr);

  // Yes with a project never saved asks for a name; cancelling that keeps the window open.
  FPrompts.QueueAnswer(pbYes);
  // No file is queued in the chooser, so Save As counts as cancelled. An answer of Yes that leads
  // to no save must not close the window and lose the changes.
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(CurrentProject->Dirty());
  // No closes without saving.
  FPrompts.QueueAnswer(pbNo);
  EXPECT_TRUE(w.close());
}

TEST_F(MainWindowTest, AFailedWriteMovesNoBackup) {
  const QString f = Path("Job.qdp10");
  {
    TUvalueAndSAPProject p;
    p.ProjectDescription = "Job";
    ASSERT_EQ(p.saveProjectFile(f), 0);
  }
  // A missing file gives the text "<missing>", so it cannot be taken for an empty one in the
  // comparisons below.
  auto read = [](const QString &file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
  };
  const QByteArray previous = read(f);
  // All five slots are filled, each with its own number, so a shift by even one place would show
  // in the content.
  for (int n = 1; n <= 5; ++n) {
    QFile out(QStringLiteral("%1.bak%2").arg(f).arg(n));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray::number(n));
  }
  TQEL_DESIGNER_10_MAIN::SetStartupArguments({"prog", f});
  TQEL_DESIGNER_10_MAIN &w = Window();
  // A SAP 10 dwelling cannot be written without the EPC XML writer: the write fails.
  SetSAP10ProjectXmlHooks({});
  // The dwelling is what makes the write fail, as the plain project without one was saved above
  // without trouble.
  AddDwelling("House A");
  CurrentProject->SetDirty(true);
  w.Action("actSave")->trigger();
  // The changes are still unsaved, so the mark has to stay for the question on closing.
  EXPECT_TRUE(CurrentProject->Dirty());
  EXPECT_EQ(read(f), previous);
  // Slot 3 must still read "3", and so on. Rotating before the write was known to have succeeded
  // would have pushed the oldest backup out for nothing.
  for (int n = 1; n <= 5; ++n)
    EXPECT_EQ(read(QStringLiteral("%1.bak%2").arg(f).arg(n)), QByteArray::number(n));
  // No working file is left behind by the failed save either.
  EXPECT_FALSE(QFileInfo::exists(f + ".previous"));
}
