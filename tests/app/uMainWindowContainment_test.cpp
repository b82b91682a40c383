// Failures inside the window's handlers: each becomes one message, the program goes on and the
// project stays as it was.

#include "MainWindowTestSupport.h"
#include "uBuilding.h"
#include "uBuildingMultipleDwelling.h"
#include "uConstruction.h"
#include "uPromptService.h"

#include <QFile>
#include <QTest>
#include <QTreeWidget>

namespace {

// Feeds the window damaged files or an inconsistent project through its real actions, its tree and
// its open routine, then compares the recorded prompts and the project with what they should be.
// File and name choices are queued in FChooser before an action is triggered. Preparing a test can
// itself leave prompts or a dirty flag, so these are cleared just before the step under test
// wherever they are checked afterwards. CurrentProject is the project shared with the window, so a
// change the window makes shows up there at once.
class MainWindowContainmentTest : public TMainWindowTest {
protected:
  // A saved project holding one construction, cut to its first lines.
  QString TruncatedProject() {
    const QString f = Path("Source.QDP10");
    {
      TUvalueAndSAPProject p;
      p.UvalueObjectsList.Add("Wall", std::make_unique<TConstruction>("Wall", QString()));
      EXPECT_EQ(p.saveProjectFile(f), 0);
    }
    QFile in(f);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    // Joining with the same separator restores the lines exactly. mid returns the whole list when
    // there are fewer than 300 lines, so the file is only truncated while a saved project is
    // longer than that.
    const QList<QByteArray> lines = in.readAll().split('\n');
    in.close();
    Write(f, lines.mid(0, 300).join('\n'));
    return f;
  }
  // Clicks the node as a user would, so the whole event path runs.
  void ClickNode(const QString &text) {
    QTreeWidget *tree = Window().ProjectTree();
    QTreeWidgetItem *item = Node(text);
    // This leaves only ClickNode when the node is missing; the calling test runs on.
    ASSERT_NE(item, nullptr);
    // The click position is taken from the row's place in the viewport, so the row has to be
    // scrolled into view first.
    tree->scrollToItem(item);
    const QPoint at = tree->visualItemRect(item).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }
};

} // namespace

TEST_F(MainWindowContainmentTest, ImportFromATruncatedProjectShowsTheErrorAndChangesNothing) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  // One construction of the user's own makes the later count of 1 meaningful: nothing was imported
  // and nothing was lost.
  CurrentProject->UvalueObjectsList.Add("Mine", std::make_unique<TConstruction>("Mine", QString()));
  CurrentProject->SetDirty(false);
  FChooser.Files << TruncatedProject();
  FPrompts.Clear();

  w.Action("actImportUvalue")->trigger();

  EXPECT_EQ(FPrompts.Texts(), QStringList({"Read beyond end of file"}));
  EXPECT_EQ(CurrentProject->UvalueObjectsList.Count(), 1);
  EXPECT_FALSE(CurrentProject->Dirty());
  EXPECT_TRUE(w.isVisible());
  // The window still answers.
  FChooser.Names << "Wall 2";
  w.Action("actNewUvalue")->trigger();
  EXPECT_EQ(CurrentProject->UvalueObjectsList.Count(), 2);
}

TEST_F(MainWindowContainmentTest, ClickingAGroupWithABadMemberShowsTheErrorAndGoesOn) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  auto inner = std::make_unique<TSAP10MultipleDwelling>();
  inner->BuildingDescription = "Inner";
  TBuilding *innerGroup = CurrentProject->AddBuilding(std::move(inner));
  auto outer = std::make_unique<TSAP10MultipleDwelling>();
  outer->BuildingDescription = "Outer";
  // The bad member is a multiple dwelling inside another one. The collection takes the plain
  // pointer that AddBuilding returned for the object handed to the project.
  outer->DwellingsCollection().push_back(innerGroup);
  CurrentProject->AddBuilding(std::move(outer));
  w.RebuildProjectTree();
  CurrentProject->SetDirty(false);
  FPrompts.Clear();

  ClickNode("Outer");

  // The next line reads entry 0, so the test must stop here if nothing was recorded.
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  EXPECT_EQ(FPrompts.Entries()[0].kind, TPromptKind::Error);
  EXPECT_EQ(CurrentProject->BuildingCount(), 2);
  EXPECT_FALSE(CurrentProject->Dirty());
  ClickNode("Inner");
  // The entries have not been cleared since the first click, so a count still at 1 means that
  // clicking the inner group added no message.
  EXPECT_EQ(FPrompts.Entries().size(), 1);
}

TEST_F(MainWindowContainmentTest, OpenKeepsTheReadersCodeAndReasonInItsMessage) {
  struct TCase {
    const char *name;
    int line; // replaced by garbage; -1 cuts the file
    QString text;
  };
  const TCase cases[] = {
      {"garbage number", 200, "Error 106 opening QDP10 file \"%1\": Invalid numeric input"},
      {"truncated", -1, "Error 100 opening QDP10 file \"%1\": Read beyond end of file"},
  };
  TQEL_DESIGNER_10_MAIN &w = Window();
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.name);
    const QString f = Path("Bad.QDP10");
    {
      // Both cases use the same path, so a sound file is saved on each pass; otherwise the second
      // case would start from the first one's damage.
      TUvalueAndSAPProject p;
      p.UvalueObjectsList.Add("Wall", std::make_unique<TConstruction>("Wall", QString()));
      ASSERT_EQ(p.saveProjectFile(f), 0);
    }
    QFile in(f);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // Splitting at the line feed leaves a carriage return at the end of its line, which is why the
    // garbage line brings its own. Indexes count from 0, so 200 replaces the 201st line.
    QList<QByteArray> lines = in.readAll().split('\n');
    in.close();
    if (c.line >= 0)
      lines[c.line] = "many\r";
    else
      lines = lines.mid(0, 40);
    Write(f, lines.join('\n'));
    FPrompts.Clear();
    w.OpenProject(f, false);
    // One message, the file named, and the open project (here the empty one) kept.
    EXPECT_EQ(FPrompts.Texts(), QStringList({c.text.arg(QDir::toNativeSeparators(f)) +
                                             "\nThe open project has not been changed."}));
    EXPECT_EQ(CurrentProject->UvalueObjectsList.Count(), 0);
    EXPECT_TRUE(CurrentProject->ProjectFileName.isEmpty());
  }
}

TEST_F(MainWindowContainmentTest, AConstructionFileThatIsRefusedSaysWhyAndAddsNothing) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  const QString f = Path("wall.qdpjson");
  // The count announces two billion thicknesses, a number that still fits a signed 32-bit integer,
  // while no thickness follows it.
  Write(f, "{\"Version\": 1, \"Layers\": [{\"ListOfThicknessesCount\": 2000000000}]}");
  CurrentProject->SetDirty(false);
  FChooser.Files << f;
  FPrompts.Clear();
  w.Action("actImportUvalueFromJson")->trigger();
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  // The message is a fixed heading, a blank line and the reason. A reason with a blank line of its
  // own would give three parts and fail the size check.
  const QStringList parts = FPrompts.Entries()[0].text.split("\n\n");
  ASSERT_EQ(parts.size(), 2) << FPrompts.Entries()[0].text.toStdString();
  EXPECT_EQ(parts[0], "Error Opening file");
  EXPECT_FALSE(parts[1].isEmpty());
  EXPECT_EQ(CurrentProject->UvalueObjectsList.Count(), 0);
  EXPECT_FALSE(CurrentProject->Dirty());
}
