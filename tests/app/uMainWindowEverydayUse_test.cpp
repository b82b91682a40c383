// The main window as a U-value user meets it at 1280 x 800: every command in reach, the window
// keeping its size, the platform's keys.

#include "MainWindowTestSupport.h"
#include "TestSupport.h"
#include "uConstruction.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Puts the main window at a fixed size and checks what a user can see and reach there: toolbar
// buttons, side pages, shortcuts and the tree's menu. Tests that depend on geometry start from
// Sized, because positions mean nothing until the window has taken its size and handled the
// pending layout events. Commands run through their actions, with names queued in FChooser or
// FPrompts beforehand.
class MainWindowEverydayUse : public TMainWindowTest {
protected:
  TQEL_DESIGNER_10_MAIN &Sized() {
    TQEL_DESIGNER_10_MAIN &w = Window();
    w.resize(1280, 800);
    // The window system may apply a resize later, so the size is awaited rather than assumed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.size() == QSize(1280, 800); }));
    QCoreApplication::processEvents();
    return w;
  }
  // The toolbar button of an action, when it lies wholly inside the window and shows.
  QToolButton *ReachableButton(TQEL_DESIGNER_10_MAIN &w, const char *action) {
    for (QToolButton *b : w.ProjectCard()->findChildren<QToolButton *>()) {
      if (b->defaultAction() != Act(action) || !b->isVisible())
        continue;
      // The button's corner is converted to window coordinates, because its own position is
      // relative to its parent. A button 40 wide at x = 1250 would end at 1289, past the last
      // column 1279, and not count as reachable.
      const QRect r(b->mapTo(&w, QPoint(0, 0)), b->size());
      if (w.rect().contains(r))
        return b;
    }
    return nullptr;
  }
};

} // namespace

TEST_F(MainWindowEverydayUse, EveryToolbarCommandIsReachableAt1280x800) {
  TQEL_DESIGNER_10_MAIN &w = Sized();
  for (const char *name :
       {"actSave", "actUpdateProjectName", "actNewUvalue", "actEditUvalue", "actDeleteUvalue",
        "actImportUvalue", "actPrintAllUvalues", "actPrintAllUvaluesNew",
        "actImportFromUvalueTemplate", "actNewSap10Dwelling", "actEpcRequestManagement"}) {
    SCOPED_TRACE(name);
    QToolButton *b = ReachableButton(w, name);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->text().isEmpty());
  }
  EXPECT_TRUE(w.grab().toImage().save(vuvtest::ScreenshotDir() + "/main_project_toolbar.png"));
}

TEST_F(MainWindowEverydayUse, TheFilePageKeepsTheWindowSizeAndEscapeLeavesIt) {
  TQEL_DESIGNER_10_MAIN &w = Sized();
  FChooser.Names << "Wall 1";
  Act("actNewUvalue")->trigger();
  Select({"Wall 1"});
  Act("actEditUvalue")->trigger();
  // Only the first page is opened from the U-value card. Escape leads to the project card, from
  // which the remaining pages are opened.
  ASSERT_EQ(w.Cards()->currentWidget(), w.UValueCard());
  for (const char *page : {"actHome", "actSettings", "actSupport", "actAbout"}) {
    SCOPED_TRACE(page);
    Act(page)->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.SidePanel()->isVisible(); }));
    EXPECT_TRUE(w.SidePanel()->isVisible());
    EXPECT_EQ(w.size(), QSize(1280, 800));
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.SidePanel()->isVisible());
    EXPECT_EQ(w.Cards()->currentWidget(), w.ProjectCard());
  }
}

TEST_F(MainWindowEverydayUse, FileCommandsCarryThePlatformKeys) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  const struct {
    const char *action;
    QKeySequence::StandardKey key;
  } cases[] = {{"actNew", QKeySequence::New},
               {"actOpen", QKeySequence::Open},
               {"actSave", QKeySequence::Save},
               {"actSaveAs", QKeySequence::SaveAs}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.action);
    // The bindings come from the platform, and the list may be empty for a key it does not define;
    // the action must then have no shortcut either.
    EXPECT_EQ(Act(c.action)->shortcuts(), QKeySequence::keyBindings(c.key));
    // A shortcut only works while its action belongs to a widget, so the action must be attached
    // to the window itself.
    EXPECT_TRUE(w.actions().contains(Act(c.action)));
  }
  // The key reaches the command: Ctrl+N asks for the new project's name.
  FPrompts.QueueInput("Keyed");
  // The name is queued before the key is sent because the command asks for it while the key is
  // being handled.
  QTest::keySequence(&w, QKeySequence::keyBindings(QKeySequence::New).first());
  EXPECT_EQ(CurrentProject->ProjectDescription, "Keyed");
}

TEST_F(MainWindowEverydayUse, TheTreeMenuStaysOnTheScreen) {
  TQEL_DESIGNER_10_MAIN &w = Sized();
  FChooser.Names << "Wall 1";
  Act("actNewUvalue")->trigger();
  QTreeWidget *tree = w.ProjectTree();
  // Two pixels inside the lower right corner, where a menu opening down and to the right has the
  // least room.
  const QPoint corner(tree->viewport()->width() - 2, tree->viewport()->height() - 2);
  // The search for the menu follows directly, so this relies on the menu opening without blocking
  // until it is closed.
  emit tree->customContextMenuRequested(corner);
  QMenu *menu = nullptr;
  for (QWidget *top : QApplication::topLevelWidgets())
    if (auto *m = qobject_cast<QMenu *>(top); m && m->isVisible())
      menu = m;
  ASSERT_NE(menu, nullptr);
  const QRect screen = w.screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(menu->geometry()))
      << menu->geometry().x() << "," << menu->geometry().y();
  // An open menu would remain a visible top-level widget, which is what the search above looks
  // for.
  menu->close();
}
