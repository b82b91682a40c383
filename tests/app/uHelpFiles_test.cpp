// The help commands: a help file that is not installed, or that no program opens, is told in a
// message; one that is there is handed to the desktop. Through the Help card, the SAP 10 card's
// "Help..." and the internet check window.

#include "MainWindowTestSupport.h"
#include "uFrameSAP10Controls.h"
#include "uHelpFiles.h"
#include "ufrmCheckInternet.h"

#include <QFile>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

namespace {

// Checks the help commands without starting a real viewer: SetUp replaces the opener with one that
// records the path in Opened and answers with OpenerSucceeds. The help file is removed before and
// after each test, so a test starts with it not installed and creates it only when needed.
// TearDown takes the opener away first, since it holds a pointer to this fixture.
class HelpFilesTest : public TMainWindowTest {
protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    SetHelpFileOpener([this](const QUrl &Url) {
      Opened << Url.toLocalFile();
      return OpenerSucceeds;
    });
    QFile::remove(HelpFilePath(WinHelpFileName));
  }
  void TearDown() override {
    SetHelpFileOpener(nullptr);
    QFile::remove(HelpFilePath(WinHelpFileName));
    TMainWindowTest::TearDown();
  }
  // Native separators are used because the message shows the path as the platform writes it.
  QString NotInstalled(const QString &Path) const {
    return QStringLiteral("The help file %1 is not installed.").arg(QDir::toNativeSeparators(Path));
  }

  QStringList Opened;
  bool OpenerSucceeds = true;
};

TEST_F(HelpFilesTest, AMissingHelpFileIsToldAndAPresentOneIsOpened) {
  const QString chm = HelpFilePath(WinHelpFileName);
  EXPECT_FALSE(OpenHelpFile(chm));
  EXPECT_EQ(FPrompts.Texts(), QStringList{NotInstalled(chm)});
  EXPECT_TRUE(Opened.isEmpty());

  {
    QFile f(chm);
    // An empty file is enough, as the opener is replaced and its content is not read there. The
    // inner block closes it before it is opened as help.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  FPrompts.Clear();
  EXPECT_TRUE(OpenHelpFile(chm));
  EXPECT_TRUE(FPrompts.Texts().isEmpty()) << qPrintable(FPrompts.Texts().join('\n'));
  ASSERT_EQ(Opened.size(), 1);
  // Comparing as QFileInfo checks for the same file, so a different spelling of the path does not
  // matter.
  EXPECT_EQ(QFileInfo(Opened[0]), QFileInfo(chm));

  // The opener reads this flag at each call, so the change takes effect without setting the opener
  // again.
  OpenerSucceeds = false;
  EXPECT_FALSE(OpenHelpFile(chm));
  ASSERT_EQ(FPrompts.Texts().size(), 1);
  EXPECT_TRUE(FPrompts.Texts()[0].startsWith("The help file " + QDir::toNativeSeparators(chm) +
                                             " could not be opened"))
      << qPrintable(FPrompts.Texts()[0]);
}

TEST_F(HelpFilesTest, EveryHelpCommandSaysWhenItsFileIsNotInstalled) {
  const QString chm = HelpFilePath(WinHelpFileName);
  TQEL_DESIGNER_10_MAIN &w = Window();
  // Creating the main window can bring up messages of its own, which would spoil the exact
  // comparisons below.
  FPrompts.Clear();
  const struct {
    const char *Command;
    std::function<void()> Click;
  } commands[] = {
      {"Help card, Local Help (Winhelp)",
       [&] { w.findChild<QPushButton *>(QStringLiteral("btnLocalHelpWinhelp"))->click(); }},
      {"SAP 10 card, Help...", [&] { w.SAP10Controls()->sbHelp->click(); }},
      {"internet check window, help",
       [&] {
         TfrmCheckInternet check;
         // The window is never shown; click() on its button works without that.
         check.btnNoInternetHelp()->click();
       }},
  };
  for (const auto &c : commands) {
    SCOPED_TRACE(c.Command);
    FPrompts.Clear();
    c.Click();
    EXPECT_EQ(FPrompts.Texts(), QStringList{NotInstalled(chm)});
  }
  EXPECT_TRUE(Opened.isEmpty()) << "nothing handed to the desktop";
}

} // namespace
