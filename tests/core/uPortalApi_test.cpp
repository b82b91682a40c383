// The portal API against a loopback portal (paths, key header, failures), and the product
// check's daily logic and reply processing with the network replaced.

#include "LoopbackPortalTest.h"
#include "uCheckForInternet.h"
#include "uIniFile.h"
#include "uMessages.h"
#include "uPlatformFolders.h"
#include "uPortalApi.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uSecretStore.h"
#include "udmQelLogging.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using vuvtest::TCannedReply;

// The content type stays JSON even when the body is plain text, as with the "server trouble" page
// sent with status 500 below.
TCannedReply Reply(int Status, const QByteArray &Body) {
  TCannedReply r;
  r.Status = Status;
  r.Body = Body;
  r.ContentType = "application/json";
  return r;
}

// The fixture records everything a portal call can cause: update announcements in FUpdates, splash
// titles in FSplashes and request bodies in FSent. Tests of the HTTP layer use the loopback server
// of the base class, while tests of the daily logic use MakeCheck, where no request leaves the
// process.
class PortalApiTest : public TLoopbackPortalTest {
protected:
  // The base class is set up first and torn down last, so the listeners live strictly inside its
  // lifetime. The API key is stored here, which means a test that needs it missing has to delete
  // it.
  void SetUp() override {
    TLoopbackPortalTest::SetUp();
    FUpdateListener =
        TMessageManager::DefaultManager().SubscribeToMessage<TProductUpdateFoundMessage>(
            [this](const TProductUpdateFoundMessage &m) {
              FUpdates.append(m.DownloadURL() + " " + m.PortalURL() + " " + m.UpdateVersion());
            });
    FSplashListener = TMessageManager::DefaultManager().SubscribeToMessage<TSplashMessage>(
        [this](const TSplashMessage &m) { FSplashes.append(m.Title()); });
    FSecrets.Write(SecretKeyPortalApiKey, "k3yOfTheTestPortal");
    ResetAskToRunInternetCheck();
  }
  // Both listeners capture this and are registered with the default manager, which is shared by
  // the whole process. Left subscribed, they would append to lists of a destroyed fixture when a
  // later test sends a message.
  void TearDown() override {
    TMessageManager::DefaultManager().Unsubscribe<TProductUpdateFoundMessage>(FUpdateListener);
    TMessageManager::DefaultManager().Unsubscribe<TSplashMessage>(FSplashListener);
    TLoopbackPortalTest::TearDown();
  }

  // A check whose network is a counter answering Answer.
  std::unique_ptr<TQEL_Portal_Product_Check> MakeCheck(const QString &Version, const QDate &Today,
                                                       bool Online = true) {
    TProductIdentity id;
    id.ComputerName = "WS-01";
    id.ProductName = "QEL Vuvazavi 10";
    const QStringList parts = Version.split('.');
    id.MajorVersion = parts[0].toInt();
    id.MinorVersion = parts[1].toInt();
    id.ReleaseVersion = parts[2].toInt();
    id.Build = parts[3].toInt();
    TQEL_Portal_Product_Check::TSeams seams;
    // Online and Today are captured by value, since the returned check calls these functions after
    // MakeCheck has ended.
    seams.IsConnectedToInternet = [Online] { return Online; };
    seams.Today = [Today] { return Today; };
    // FAnswer is read when the request is made and not when the check is built, so a test can
    // change the answer in between. The capture of this means the check must not outlive the
    // fixture.
    seams.RunProductCheck = [this](const QString &Json) {
      FSent.append(Json);
      return TPortalReply{200, FAnswer};
    };
    return std::make_unique<TQEL_Portal_Product_Check>(id, seams);
  }

  TMemorySecretStore FSecrets;
  // This has to stay below FSecrets. Members are built in the order of declaration and destroyed
  // in reverse, so the scope always ends while the store it points to still exists.
  TScopedSecretStore FSecretScope{&FSecrets};
  QStringList FUpdates, FSplashes, FSent;
  QString FAnswer = R"({"ok":true})";
  int FUpdateListener = 0, FSplashListener = 0;
};

// The reply is queued before the call because PortalGreeting waits for its answer. The body comes
// back unparsed, with the JSON quotes still around hello.
TEST_F(PortalApiTest, TheGreetingAsksTheApiWithTheKeyFromTheCredentialStore) {
  if (!StartPortal())
    GTEST_SKIP() << "TLS is not available here";
  FServer.Enqueue(Reply(200, "\"hello\""));
  EXPECT_EQ(PortalGreeting(), "\"hello\"");
  ASSERT_EQ(FServer.Requests().size(), 1);
  const auto &r = FServer.Requests()[0];
  EXPECT_EQ(r.Method, "GET");
  EXPECT_EQ(r.Path, "/api/hello");
  EXPECT_EQ(r.Headers.value("x-api-key"), "k3yOfTheTestPortal");
  EXPECT_EQ(r.Headers.value("accept"), "application/xml");
  // The key is never written to the log.
  for (const QString &line : FLog)
    EXPECT_FALSE(line.contains("k3yOfTheTestPortal"));
}

// The two preconditions are tested one at a time: first the key is there but no portal has been
// started, then the portal runs but the key is deleted. The empty request list shows that the
// missing key is noticed before anything is sent.
TEST_F(PortalApiTest, WithoutHostOrKeyNothingIsSentAndTheGreetingRaises) {
  EXPECT_THROW(PortalGreeting(), EPortalApiError); // no host
  if (!StartPortal())
    GTEST_SKIP() << "TLS is not available here";
  FSecrets.Delete(SecretKeyPortalApiKey);
  EXPECT_THROW(PortalGreeting(), EPortalApiError);
  EXPECT_TRUE(FServer.Requests().isEmpty());
}

// The server hands out its replies in the order they were queued, so the first call gets 200 and
// the second 500. Unlike the greeting, this call doesn't throw on an error status; the caller has
// to look at Status, which is then 0.
TEST_F(PortalApiTest, TheProductCheckPostsJsonAndGivesAnErrorPageBackAsText) {
  if (!StartPortal())
    GTEST_SKIP() << "TLS is not available here";
  FServer.Enqueue(Reply(200, R"({"ok":true})"));
  FServer.Enqueue(Reply(500, "server trouble"));
  const TPortalReply ok = TQEL_Portal_API::RunProductCheck(R"({"a":"1"})");
  EXPECT_EQ(ok.Status, 200);
  EXPECT_EQ(ok.Body, R"({"ok":true})");
  const TPortalReply bad = TQEL_Portal_API::RunProductCheck(R"({"a":"1"})");
  EXPECT_EQ(bad.Status, 0); // an error status is not kept
  EXPECT_EQ(bad.Body, "server trouble");
  ASSERT_EQ(FServer.Requests().size(), 2);
  EXPECT_EQ(FServer.Requests()[0].Method, "POST");
  EXPECT_EQ(FServer.Requests()[0].Path, "/api/productcheck");
  EXPECT_EQ(FServer.Requests()[0].Body, R"({"a":"1"})");
  EXPECT_EQ(FServer.Requests()[0].Headers.value("content-type"), "application/json");
  // FLog is a list of strings, so contains compares whole entries: nothing may follow the bar.
  EXPECT_TRUE(FLog.contains("EIdHTTPProtocolException Running Product Check | "));
}

TEST_F(PortalApiTest, TheRequestNamesTheInstallationInTheDesignedOrder) {
  auto check = MakeCheck("10.2.3.44", QDate(2026, 3, 1));
  const QString guid = check->QelGUID();
  // 36 characters are 32 hexadecimal digits and four hyphens, which leaves no room for braces.
  EXPECT_EQ(guid.size(), 36);
  // The text is compared as a whole and not parsed, which pins both the order of the members and
  // the version numbers being sent as strings.
  EXPECT_EQ(check->RequestJson(),
            QString(R"({"computername":"WS-01","qelguid":"%1","productname":"QEL Vuvazavi 10",)"
                    R"("majorversion":"10","minorversion":"2","releaseversion":"3","build":"44"})")
                .arg(guid));
  // The installation GUID is made once and kept.
  EXPECT_EQ(MakeCheck("10.2.3.44", QDate(2026, 3, 1))->QelGUID(), guid);
}

TEST_F(PortalApiTest, TheDailyCheckRunsOnceADayAndAgainAfterAnUpdate) {
  struct {
    const char *Name;
    QDate Today;
    const char *Version;
    bool Sends;
  } runs[] = {
      {"first start", QDate(2026, 3, 1), "10.2.3.44", true},
      {"same day", QDate(2026, 3, 1), "10.2.3.44", false},
      {"same day, program updated", QDate(2026, 3, 1), "10.2.3.45", true},
      {"same day again", QDate(2026, 3, 1), "10.2.3.45", false},
      {"next day", QDate(2026, 3, 2), "10.2.3.45", true},
  };
  for (const auto &r : runs) {
    SCOPED_TRACE(r.Name);
    FSent.clear();
    FSplashes.clear();
    // A new object for each row stands for a new program start, so what it knows of earlier runs
    // can only come from storage.
    auto check = MakeCheck(r.Version, r.Today);
    check->DoDailyProductCheck();
    EXPECT_EQ(FSent.size(), r.Sends ? 1 : 0);
    EXPECT_EQ(FSplashes, r.Sends ? QStringList{"Checking for product updates..."} : QStringList{});
    EXPECT_EQ(check->LastProductCheck(), r.Today);
    EXPECT_EQ(check->LastProductVersion(), r.Version);
  }
  // Reset makes the next start check on the same day.
  MakeCheck("10.2.3.45", QDate(2026, 3, 2))->ResetLastProductCheckDate();
  // The last row of the table sent a request, so without this the count below would be 2.
  FSent.clear();
  MakeCheck("10.2.3.45", QDate(2026, 3, 2))->DoDailyProductCheck();
  EXPECT_EQ(FSent.size(), 1);
}

// The answer isn't JSON, so processing it raises, yet the day is already recorded by then. The
// second start gets the same bad answer prepared but never asks for it; if it did, the exception
// would fail the test.
TEST_F(PortalApiTest, AFailedReplyStillCountsAsTodaysCheck) {
  FAnswer = "Socket Error # 10061 Connection refused.";
  EXPECT_THROW(MakeCheck("10.2.3.44", QDate(2026, 3, 1))->DoDailyProductCheck(), EPortalReplyError);
  FSent.clear();
  MakeCheck("10.2.3.44", QDate(2026, 3, 1))->DoDailyProductCheck();
  EXPECT_TRUE(FSent.isEmpty());
}

TEST_F(PortalApiTest, OfflineTheDailyCheckOffersTheInternetCheckAndStops) {
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  // The answer is queued before the check runs, because the question is asked from inside
  // DoDailyProductCheck.
  prompts.QueueAnswer(pbNo);
  auto check = MakeCheck("10.2.3.44", QDate(2026, 3, 1), false);
  check->DoDailyProductCheck();
  EXPECT_TRUE(FSent.isEmpty());
  EXPECT_TRUE(FSplashes.isEmpty());
  ASSERT_EQ(prompts.Entries().size(), 1);
  EXPECT_EQ(prompts.Entries()[0].text,
            "QEL cannot access the internet, do you want to run an internet check?");
  // Nothing was stored: the next start, online, checks.
  MakeCheck("10.2.3.44", QDate(2026, 3, 1))->DoDailyProductCheck();
  EXPECT_EQ(FSent.size(), 1);
}

// DoProductCheck is called directly, without the once-a-day rule, so each row sends although date
// and version stay the same. The last row shows that "ok":false doesn't end the processing: the
// errors are still logged and the update is still announced. Warnings and errors are logged as
// JSON text, which is why the warnings keep their quotes.
TEST_F(PortalApiTest, TheReplyIsLoggedAndAnUpdateIsAnnounced) {
  struct {
    const char *Name;
    const char *Reply;
    QStringList Log;
    QStringList Updates;
  } cases[] = {
      {"ok only", R"({"ok":true})", {}, {}},
      {"empty update address", R"({"ok":true,"updateURL":"","updateVersion":"10.3"})", {}, {}},
      {"two warnings",
       R"({"ok":true,"warnings":["Old version","Licence ends soon"]})",
       {"Product Check Warning | \"Old version\"", "Product Check Warning | \"Licence ends soon\""},
       {}},
      {"not ok, with an error and an update",
       R"({"ok":false,"errors":[{"code":7}],"updateURL":"https://d/x.zip","portalURL":"https://p","updateVersion":"10.3.0.1"})",
       {R"(Product Check failed | {"ok":false,"errors":[{"code":7}],"updateURL":"https://d/x.zip","portalURL":"https://p","updateVersion":"10.3.0.1"})",
        R"(Product Check Error | {"code":7})", "Product Update Found | https://d/x.zip"},
       {"https://d/x.zip https://p 10.3.0.1"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    // Logs and updates are compared as complete lists, so leftovers of the previous row would
    // break the comparison.
    FLog.clear();
    FUpdates.clear();
    FAnswer = c.Reply;
    auto check = MakeCheck("10.2.3.44", QDate(2026, 3, 1));
    check->DoProductCheck();
    EXPECT_EQ(FLog, c.Log);
    EXPECT_EQ(FUpdates, c.Updates);
  }
}

// Text that isn't JSON, an array at the top level and an object without an "ok" member are all
// refused in the same way, so callers need to handle only one exception type.
TEST_F(PortalApiTest, AReplyThatIsNoObjectWithOkRaises) {
  for (const char *reply : {"", "<html>error</html>", "[]", R"({"warnings":[]})"}) {
    SCOPED_TRACE(reply);
    FAnswer = reply;
    EXPECT_THROW(MakeCheck("10.2.3.44", QDate(2026, 3, 1))->DoProductCheck(), EPortalReplyError);
  }
}

} // namespace
