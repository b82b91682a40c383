/*
 * Checks a status frame that listens for saved-log messages on the default message manager and
 * shows the latest one as text and colour. One test sends messages by hand and follows showing,
 * acknowledging and hiding; the other writes a real log entry and then destroys the frame. The
 * message manager is shared state, so a frame must unsubscribe when it goes away.
 */
#include "AppTestFolders.h"
#include "frameShowLogStatus.h"
#include "uMessages.h"
#include "udmQelLogging.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {

// The callers check the frame straight after this without running an event loop, so it has to
// react before SendMessage returns.
void Send(TQEL_EventLogType type) {
  TMessageManager::DefaultManager().SendMessage(TEventLogMessageSaved(type));
}

QColor PanelColour(const TframeShowLogStatus &f) {
  return f.pnlStatus()->palette().color(QPalette::Window);
}

class ShowLogStatusTest : public TAppTestFolders {
protected:
  void SetUp() override {
    TAppTestFolders::SetUp();
    FParent.resize(300, 100);
    FParent.show();
    // isVisible() is true only while the parent is visible too, so the parent must be on screen
    // before a frame is tested.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FParent));
  }
  QWidget FParent;
};

TEST_F(ShowLogStatusTest, NewestEntryDecidesTextAndColour) {
  TframeShowLogStatus f(&FParent);
  const QColor face = f.palette().color(QPalette::Button);
  EXPECT_FALSE(f.isVisible());
  Send(eltInformation);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.Current_EventLogType(), eltInformation);

  // The steps share one frame, so each starts from the state the previous one left; the
  // information step expects the exception's text and red to survive.
  const struct {
    TQEL_EventLogType type;
    const char *text;
    QColor colour;
  } steps[] = {{eltError, "Error logged", Qt::red},
               {eltWarning, "Warning logged", face}, // a warning after an error calms it down
               {eltException, "Exception logged", Qt::red},
               {eltInformation, "Exception logged", Qt::red}, // information changes nothing
               {eltError, "Error logged", Qt::red}};
  for (const auto &s : steps) {
    Send(s.type);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.pnlStatus()->text(), s.text);
    EXPECT_EQ(PanelColour(f), s.colour) << s.text;
  }
  EXPECT_EQ(f.Current_EventLogType(), eltError);

  // A click acknowledges: colour back to the face, text kept.
  QTest::mouseClick(f.pnlStatus(), Qt::LeftButton);
  EXPECT_EQ(PanelColour(f), face);
  EXPECT_EQ(f.pnlStatus()->text(), "Error logged");
  EXPECT_TRUE(f.isVisible());

  // "Hide" puts it away until the next warning.
  ASSERT_EQ(f.PopupMenu()->actions().size(), 1);
  EXPECT_EQ(f.PopupMenu()->actions()[0]->text(), "Hide");
  f.PopupMenu()->actions()[0]->trigger();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.Current_EventLogType(), eltInformation);
  Send(eltWarning);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.pnlStatus()->text(), "Warning logged");
}

TEST_F(ShowLogStatusTest, HearsTheLogWriterAndUnsubscribes) {
  // Later counts are compared with this one because the shared manager may already have other
  // listeners.
  const int before = TMessageManager::DefaultManager().ListenerCount<TEventLogMessageSaved>();
  {
    TframeShowLogStatus f(&FParent);
    EXPECT_EQ(TMessageManager::DefaultManager().ListenerCount<TEventLogMessageSaved>(), before + 1);
    QDir().mkpath(TdmQelLoggingSingle::LogsFolder());
    LogEvent("Background check failed", "details", eltError);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.pnlStatus()->text(), "Error logged");
  }
  EXPECT_EQ(TMessageManager::DefaultManager().ListenerCount<TEventLogMessageSaved>(), before);
  Send(eltError); // no listener left behind to touch a freed frame
}

} // namespace
