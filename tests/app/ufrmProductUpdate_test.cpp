// The update window: a product-check reply that announces an update opens it, its buttons open
// only https addresses, and the release-notes link goes to the configured portal.

#include "AppTestFolders.h"
#include "TestSupport.h"
#include "uIniFile.h"
#include "uMessages.h"
#include "uPortalApi.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "udmQelLogging.h"
#include "ufrmProductUpdate.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Runs each test in the base class's folders with the window's URL opener replaced by a recorder,
// so a click leaves an address in FOpened.
class ProductUpdateWindow : public TAppTestFolders {
protected:
  void SetUp() override {
    TAppTestFolders::SetUp();
    QDir().mkpath(TdmQelLoggingSingle::LogsFolder());
    // The hook captures this fixture, so TearDown has to clear it before the fixture is destroyed.
    // FullyEncoded keeps a blank in a query as %20, the form the expected lists are written in.
    TfrmUpdateFound::OpenUrlHook() = [this](const QUrl &u) {
      FOpened.append(u.toString(QUrl::FullyEncoded));
    };
  }
  void TearDown() override {
    TfrmUpdateFound::OpenUrlHook() = nullptr;
    UnregisterProductUpdateWindow();
    TAppTestFolders::TearDown();
  }
  QStringList FOpened;
};

TEST_F(ProductUpdateWindow, AnUpdateReplyOpensTheWindow) {
  TIniFile(TQelFilenames::IniFileName()).WriteString("Hosts", "Portal", "portal.example.com");
  // Stops here if the ini entry is not picked up, since the third expected address below depends
  // on it.
  ASSERT_EQ(TfrmUpdateFound::ReleaseNotesUrl().host(), "portal.example.com")
      << TQelFilenames::IniFileName().toStdString();
  RegisterProductUpdateWindow({});
  TProductIdentity id;
  id.ProductName = "QEL Vuvazavi 10";
  TQEL_Portal_Product_Check::TSeams seams;
  seams.IsConnectedToInternet = [] { return true; };
  // The canned reply stands in for the network: status 200 with a version, a download address and
  // a portal address.
  seams.RunProductCheck = [](const QString &) {
    return TPortalReply{200, R"({"ok":true,"updateVersion":"10.3.1.7",)"
                             R"("updateURL":"https://download.example.com/qel.zip",)"
                             R"("portalURL":"https://portal.example.com/"})"};
  };
  TQEL_Portal_Product_Check check(id, seams);
  QString version, caption;
  bool shot = false;
  // DoProductCheck blocks while the modal window is open, so the clicks are queued first and run
  // from the window's own event loop. The locals captured by reference outlive that loop.
  QTimer::singleShot(0, [&] {
    auto *w = qobject_cast<TfrmUpdateFound *>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    caption = w->windowTitle();
    version = w->lblVersion()->text();
    w->btnDownload()->click();
    w->btnOpenPortal()->click();
    // The link text "notes" plays no part in the address; the opened one is built from the
    // configured portal.
    emit w->lblVersionHistory()->linkActivated("notes");
    QDir().mkpath(vuvtest::ScreenshotDir());
    shot = w->grab().save(vuvtest::ScreenshotDir() + "/ufrmProductUpdate.png");
    // Closing comes last because it ends the modal loop and lets DoProductCheck return.
    w->btnClose()->click();
  });
  check.DoProductCheck();
  EXPECT_EQ(caption, "Update Found");
  EXPECT_EQ(version, "Version 10.3.1.7");
  EXPECT_EQ(FOpened,
            (QStringList{"https://download.example.com/qel.zip", "https://portal.example.com/",
                         "https://portal.example.com/ReleaseNotes/"
                         "ReleaseNotes?productId=105&productName=QEL%20Designer%2010"}));
  EXPECT_TRUE(shot);
}

TEST_F(ProductUpdateWindow, AnAddressThatIsNoHttpsPageIsNotOpened) {
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  // A local file, plain http, an empty address and a command line: each click opens nothing and
  // prompts once, hence four entries.
  for (const char *address :
       {"file:///etc/passwd", "http://download.example.com/x.zip", "", "cmd.exe /c calc"}) {
    SCOPED_TRACE(address);
    TfrmUpdateFound w(nullptr, "10.3", "https://portal.example.com/", address);
    w.btnDownload()->click();
  }
  EXPECT_TRUE(FOpened.isEmpty());
  EXPECT_EQ(prompts.Entries().size(), 4);
}

} // namespace
