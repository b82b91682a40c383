// The online steps of start-up, against a loopback portal and download site configured as a
// user would: a new installation with nothing configured starts without a box; a failing
// materials check shows one box, skips the product check and still loads the local materials;
// the daily product check runs once a day and an update opens its window.

#include "LoopbackHttpsServer.h"
#include "MainWindowTestSupport.h"
#include "uCheckForInternet.h"
#include "uDataUpdater.h"
#include "uIniFile.h"
#include "uMaterialsObjects.h"
#include "uPortalApi.h"
#include "uQelFilenames.h"
#include "uSecretStore.h"
#include "ufrmProductUpdate.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>

namespace {

// Starts the main window against a loopback HTTPS server and counts the requests that arrive,
// which shows which online steps ran. The hosts and secrets must be written before the first
// Window() call, because the checks run while the window starts. The server answers by path,
// partly from a fixture field that a test may set to change the reply. CountOf compares only the
// start of the path, so a query string after it makes no difference.
int CountOf(const QList<vuvtest::TReceivedRequest> &Requests, const QByteArray &PathStart) {
  int n = 0;
  for (const auto &r : Requests)
    n += r.Path.startsWith(PathStart) ? 1 : 0;
  return n;
}

class StartupOnlineChecks : public TMainWindowTest {
protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    // A hook that does nothing keeps the update window from opening a browser during a test run.
    TfrmUpdateFound::OpenUrlHook() = [](const QUrl &) {};
  }
  void TearDown() override {
    TMainWindowTest::TearDown();
    // Cleared only after the base class has finished, so the hook still holds while the window is
    // taken down.
    TfrmUpdateFound::OpenUrlHook() = nullptr;
  }
  bool StartServer() {
    if (!FServer.Start())
      return false;
    FServer.TrustCertificate();
    // The responder captures the fixture and reads FProductCheckReply when a request comes in, so
    // a test may still change the reply after StartServer.
    FServer.SetResponder([this](const vuvtest::TReceivedRequest &r) {
      vuvtest::TCannedReply reply;
      if (r.Path == "/") {
        reply.Body = "<html>portal</html>";
        reply.ContentType = "text/html";
      } else if (r.Path == "/api/productcheck") {
        reply.Body = FProductCheckReply;
        reply.ContentType = "application/json";
      } else if (r.Path.startsWith("/downloads/UvalueDB_version.asp")) {
        // The materials version request gets status 500, which makes the online step fail as soon
        // as the download site is configured.
        reply.Status = 500;
        reply.Body = "server error";
      } else {
        reply.Status = 404;
      }
      return reply;
    });
    return true;
  }
  void Configure(const char *Key) {
    TMemIniFile ini(TQelFilenames::IniFileName());
    ini.WriteString(QString::fromLatin1(HostsSection), QString::fromLatin1(Key), FServer.Host());
    // The change is only in memory until this call; without it the window would start with the old
    // settings.
    ini.UpdateFile();
  }
  void StorePortalKey() {
    // A failed ASSERT here leaves only this helper, and the calling test goes on.
    ASSERT_EQ(FSecrets.Write(QString::fromLatin1(SecretKeyPortalApiKey),
                             QStringLiteral("P0rtalK3yP0rtalK3yP0rtalK3yP0rtalK3y1234")),
              TSecretResult::Ok);
  }
  // The start-up messages are gathered into one box; these are its lines of the online steps.
  int OnlineCheckErrors() const {
    // Counts whole lines that equal the text, over all prompts, so two failed steps gathered in
    // one box would give 2.
    int n = 0;
    for (const QString &text : FPrompts.Texts())
      n += int(text.split('\n').count("Error occurred doing online checks"));
    return n;
  }
  // The event log is complete once the window and the singletons are gone.
  QStringList StopAndReadLog() {
    FWindow.reset();
    FinalizeSingletons();
    return LogTitles();
  }
  void Restart() {
    // Window and singletons are made anew, while the server and the secret store are fixture
    // members and live on, so request counts add up over both starts.
    FWindow.reset();
    FinalizeSingletons();
    Window();
  }

  vuvtest::TLoopbackHttpsServer FServer;
  QByteArray FProductCheckReply = R"({"ok":true})";
  TMemorySecretStore FSecrets;
  // Declared after FSecrets because it holds its address: members are destroyed in reverse order,
  // so the scope ends before the store does.
  TScopedSecretStore FSecretScope{&FSecrets};
};

TEST_F(StartupOnlineChecks, NothingConfiguredStartsWithoutABoxAndSaysWhatToSetInTheLog) {
  Window();
  EXPECT_EQ(OnlineCheckErrors(), 0);
  EXPECT_GT(UvalueProductsList.Count(), 0) << "the local materials are loaded";
  const QStringList log = StopAndReadLog();
  EXPECT_TRUE(log.contains("Online checks skipped: not configured"))
      << log.join("\n").toStdString();
}

TEST_F(StartupOnlineChecks, AFailingMaterialsCheckShowsOneBoxSkipsTheProductCheckAndLoadsLocally) {
  if (!StartServer())
    GTEST_SKIP() << "TLS is not available for the loopback server";
  Configure(HostKey::Portal);
  Configure(HostKey::DownloadSite);
  StorePortalKey();
  ASSERT_EQ(FSecrets.Write(QString::fromLatin1(SecretKeyMaterialsDownloadPassword),
                           QStringLiteral("download-password")),
            TSecretResult::Ok);
  Window();
  EXPECT_EQ(OnlineCheckErrors(), 1);
  EXPECT_EQ(CountOf(FServer.Requests(), "/downloads/UvalueDB_version.asp"), 1);
  EXPECT_EQ(CountOf(FServer.Requests(), "/api/productcheck"), 0)
      << "the product check comes after the failed step";
  EXPECT_GT(UvalueProductsList.Count(), 0) << "the local materials are still loaded";
  // Looks at the credentials of the download requests only; the count of 1 above covers the case
  // where the loop finds none.
  for (const auto &r : FServer.Requests()) {
    if (r.Path.startsWith("/downloads/")) {
      EXPECT_TRUE(r.Headers.value("authorization").startsWith("Basic "));
    }
  }
}

TEST_F(StartupOnlineChecks, TheDailyProductCheckRunsOnceADayAndAnUpdateOpensItsWindow) {
  if (!StartServer())
    GTEST_SKIP() << "TLS is not available for the loopback server";
  Configure(HostKey::Portal);
  StorePortalKey();
  FProductCheckReply = R"({"ok":true,"updateVersion":"10.9.1.2",)"
                       R"("updateURL":"https://download.example.com/qel.zip",)"
                       R"("portalURL":"https://portal.example.com/"})";
  QString shownVersion;
  // The update window is modal and holds up Window(), so a timer has to answer it from inside the
  // event loop. It looks every 5 ms for at most 400 tries, about 2 seconds. If no window appears,
  // shownVersion stays empty and the comparison below fails.
  int tries = 400;
  std::function<void()> answer = [&] {
    auto *w = qobject_cast<TfrmUpdateFound *>(QApplication::activeModalWidget());
    if (!w) {
      if (--tries > 0)
        QTimer::singleShot(5, answer);
      return;
    }
    shownVersion = w->lblVersion()->text();
    w->reject();
  };
  QTimer::singleShot(5, answer);
  Window();
  EXPECT_EQ(CountOf(FServer.Requests(), "/api/productcheck"), 1);
  EXPECT_EQ(shownVersion, "Version 10.9.1.2");
  EXPECT_EQ(OnlineCheckErrors(), 0);

  // The same day, the same version: no second request.
  Restart();
  // The server still holds the request of the first start, so 1 means that the restart sent none.
  EXPECT_EQ(CountOf(FServer.Requests(), "/api/productcheck"), 1);
}

} // namespace
