/*
 * Checks, on real windows, that a form writes its place, size, state and monitor to an ini file
 * and takes them back when it is shown again. TTestWindow supplies a form of known geometry, and
 * the fixture's Store and Stored write and read the same ini keys directly, so each half of the
 * round trip can be tested alone. Saving is provoked by destroying, closing or hiding a window,
 * loading by showing one. The last test covers the shared reference-counted singleton that base
 * forms hold.
 */
#include "../../app/AppTestFolders.h"
#include "frmQelBase.h"
#include "frmQelSaveFormPosition.h"
#include "uIniFile.h"
#include "uQelFilenames.h"
#include "uUvalueSingle.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <memory>

namespace {

class TTestWindow : public TfrmQelsaveposition {
public:
  // The name becomes the prefix of the ini keys, as in TestFormLeft. Size and place are set before
  // any showing, so they count as the designed geometry.
  explicit TTestWindow(const QString &name = QStringLiteral("TestForm"))
      : TfrmQelsaveposition(nullptr, name) {
    resize(300, 200);
    move(50, 60);
  }
};

class SavePositionTest : public TAppTestFolders {
protected:
  // Opens the file afresh on each call, so it sees what a window has just written. The default
  // -999 marks a missing key; 0 would not do, being a valid state and monitor.
  int Stored(const QString &key) {
    const TMemIniFile ini(TQelFilenames::IniFileName());
    return ini.ReadInteger("SAP_2", key, -999);
  }
  void Store(std::initializer_list<std::pair<const char *, int>> values) {
    TMemIniFile ini(TQelFilenames::IniFileName());
    for (const auto &[k, v] : values)
      ini.WriteInteger("SAP_2", k, v);
    // Without this the values would stay in memory and the window would find no keys.
    ini.UpdateFile();
  }
  static QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(SavePositionTest, FirstShowWithoutKeysKeepsTheDesignedPlace) {
  TTestWindow w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_TRUE(w.HasLoaded());
  EXPECT_FALSE(w.HasSavedPosition());
  EXPECT_EQ(w.size(), QSize(300, 200));
  EXPECT_EQ(w.pos(), QPoint(50, 60));
  EXPECT_EQ(w.windowState(), Qt::WindowNoState);
}

TEST_F(SavePositionTest, PositionSurvivesTheWindow) {
  {
    TTestWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.setGeometry(120, 80, 400, 250);
  }
  // The place is taken from the file, not assumed to be (120, 80): setGeometry positions the
  // client area, while pos() includes the window frame.
  const QPoint place(Stored("TestFormLeft"), Stored("TestFormTop"));
  EXPECT_EQ(QSize(Stored("TestFormWidth"), Stored("TestFormHeight")), QSize(400, 250));
  EXPECT_EQ(Stored("TestFormFormState"), 0);
  EXPECT_EQ(Stored("TestFormMonitor"), 0);
  // Another prefix is another window.
  EXPECT_EQ(Stored("OtherFormWidth"), -999);

  TTestWindow again;
  again.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
  EXPECT_TRUE(again.HasSavedPosition());
  EXPECT_EQ(again.pos(), place);
  EXPECT_EQ(again.size(), QSize(400, 250));
}

TEST_F(SavePositionTest, MissingMonitorMovesTheWindowOntoTheScreen) {
  const QRect screen = Screen();
  // Left and top lie beyond the right and bottom edges, so restoring them unchanged would leave
  // the window out of sight.
  Store({{"TestFormMonitor", 1},
         {"TestFormLeft", screen.right() + 500},
         {"TestFormTop", screen.bottom() + 300},
         {"TestFormWidth", 320},
         {"TestFormHeight", 240}});
  TTestWindow w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(w.SavedMonitor(), 1);
  EXPECT_EQ(w.size(), QSize(320, 240));
  EXPECT_TRUE(screen.contains(w.frameGeometry())) << w.frameGeometry().x();

  // Partly off the saved (existing) monitor: pulled fully onto it, also at a later showing.
  w.hide();
  // Hiding saved the corrected place, so the monitor is now 0 instead of the stored 1.
  EXPECT_EQ(w.SavedMonitor(), 0);
  w.move(-100, -50);
  w.show();
  EXPECT_TRUE(screen.contains(w.frameGeometry()));
}

TEST_F(SavePositionTest, ClosedMaximisedOpensMaximised) {
  {
    TTestWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QSize normal = w.size();
    w.setWindowState(Qt::WindowMaximized);
    // Maximising may take effect only after the window system answers, so the test waits for a
    // changed size before closing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.size() != normal; }));
    w.close();
  }
  EXPECT_EQ(Stored("TestFormFormState"), 2);
  // The normal size is kept for when the user restores the window.
  EXPECT_EQ(Stored("TestFormWidth"), 300);
  EXPECT_EQ(Stored("TestFormHeight"), 200);

  TTestWindow again;
  again.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
  EXPECT_TRUE(again.windowState() & Qt::WindowMaximized);
}

TEST_F(SavePositionTest, WindowWithoutPrefixRaises) {
  // Held by pointer so that the destructor, which also meets the missing prefix, can be run inside
  // EXPECT_NO_THROW.
  auto w = std::make_unique<TTestWindow>(QString());
  try {
    w->LoadPosition();
    FAIL() << "no error";
  } catch (const std::runtime_error &e) {
    EXPECT_STREQ(e.what(), "Set FRegistryPositionName in TfrmQelsaveposition");
  }
  EXPECT_THROW(w->SavePosition(), std::runtime_error);
  w->show(); // shows at its designed place, never throws out of the toolkit
  EXPECT_EQ(w->pos(), QPoint(50, 60));
  EXPECT_NO_THROW(w.reset());
  EXPECT_FALSE(QFileInfo::exists(TQelFilenames::IniFileName()));
}

TEST_F(SavePositionTest, BaseFormHoldsTheMaterialsSingleton) {
  EXPECT_EQ(TSingleton::FindInstance(typeid(TUvalueSingle)), nullptr);
  {
    TfrmQelBase form;
    TUvalueSingle *single = form.UvalueSingle();
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(TSingleton::FindInstance(typeid(TUvalueSingle)), single);
    EXPECT_EQ(single->RefCount(), 1);
    {
      TfrmQelBase second;
      EXPECT_EQ(second.UvalueSingle(), single);
      EXPECT_EQ(single->RefCount(), 2);
    }
    EXPECT_EQ(single->RefCount(), 1);
  }
  // The last form gives the singleton back.
  EXPECT_EQ(TSingleton::FindInstance(typeid(TUvalueSingle)), nullptr);
}

} // namespace
