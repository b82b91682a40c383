// The reachability check against a loopback portal: the probe's verdicts, the state changes sent
// on the bus, the re-check thread's traffic and log, and that stopping never leaves it running.

#include "LoopbackPortalTest.h"
#include "TestSupport.h"
#include "uCheckForInternet.h"
#include "uIniFile.h"
#include "uMessages.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "udmQelLogging.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using vuvtest::TCannedReply;

// Builds a scripted portal reply with a fixed HTML content type, so the tests vary only status,
// body and kind. Kind defaults to an ordinary answer; the other kinds drop the connection or leave
// the request hanging.
TCannedReply Reply(int Status, const QByteArray &Body,
                   TCannedReply::TKind Kind = TCannedReply::Answer) {
  TCannedReply r;
  r.Kind = Kind;
  r.Status = Status;
  r.Body = Body;
  r.ContentType = "text/html";
  return r;
}

// Adds a listener to the loopback portal that records each online or offline message in FStates,
// in order of delivery. Tests compare the whole list, so a repeated or missing message shows up.
class CheckForInternetTest : public TLoopbackPortalTest {
protected:
  void SetUp() override {
    TLoopbackPortalTest::SetUp();
    FStateListener = TMessageManager::DefaultManager().SubscribeToMessage<TInternetConnected>(
        [this](const TInternetConnected &m) { FStates.append(m.Connected()); });
  }
  void TearDown() override {
    // The listener captures this fixture while the message manager is shared by the whole process,
    // so it has to be unsubscribed before the fixture goes away.
    TMessageManager::DefaultManager().Unsubscribe<TInternetConnected>(FStateListener);
    TLoopbackPortalTest::TearDown();
  }

  int Requests() const { return int(FServer.Requests().size()); }

  QList<bool> FStates;
  int FStateListener = 0;
};

TEST(HttpsUrlForHost, OnlyAPlainHostWithAnOptionalPortMakesAnAddress) {
  struct {
    const char *Host;
    const char *Expected; // empty: refused
  } cases[] = {
      {"portal.example.com", "https://portal.example.com/x"},
      {"  127.0.0.1:8443 ", "https://127.0.0.1:8443/x"},
      {"https://portal.example.com/", "https://portal.example.com/x"},
      {"HTTPS://portal.example.com", "https://portal.example.com/x"},
      {"", ""},
      {"http://portal.example.com", ""},
      {"ftp://portal.example.com", ""},
      {"portal.example.com/admin", ""},
      {"portal.example.com?q=1", ""},
      {"portal.example.com#frag", ""},
      {"user:pw@portal.example.com", ""},
      {"portal example.com", ""},
      {"portal.example.com:notaport", ""},
  };
  for (const auto &c : cases) {
    const QUrl url = HttpsUrlForHost(QString::fromUtf8(c.Host), "/x");
    // A refused host yields an empty QUrl, whose toString is an empty string, so one comparison
    // covers both accepted and refused rows.
    EXPECT_EQ(url.toString(), QString::fromUtf8(c.Expected)) << c.Host;
  }
}

TEST_F(CheckForInternetTest, TheProbeNeedsABodyAndReportsWhatWentWrong) {
  if (!StartPortal())
    GTEST_SKIP() << "TLS is not available here";
  // The expected error text names the portal's address, which is why the table is built only after
  // StartPortal.
  const QString root = FServer.BaseUrl() + "/";
  struct {
    const char *Name;
    TCannedReply Answer;
    bool Reachable;
    QString Error; // the error line, or its start when it ends with "*"
  } cases[] = {
      {"page", Reply(200, "<html>portal</html>"), true, ""},
      {"empty page", Reply(200, ""), false, "QEL cannot access " + root},
      {"error status", Reply(404, "not here"), false, "Exception *"},
      {"dropped", Reply(0, "", TCannedReply::DropConnection), false, "Exception *"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    FServer.SetResponder([&](const vuvtest::TReceivedRequest &) { return c.Answer; });
    // Starts with a stale line so that the probe has to replace the list, not add to it: success
    // must leave it empty, and a failure must leave one line, not two.
    QStringList errors{"left over"};
    EXPECT_EQ(ProbePortal(errors), c.Reachable);
    if (c.Error.isEmpty()) {
      EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    } else {
      ASSERT_EQ(errors.size(), 1);
      // The star is cut off and the rest compared as a prefix, so "Exception *" accepts any line
      // beginning with "Exception " and the test does not depend on the network library's wording.
      if (c.Error.endsWith('*'))
        EXPECT_TRUE(errors[0].startsWith(c.Error.chopped(1))) << errors[0].toStdString();
      else
        EXPECT_EQ(errors[0], c.Error);
    }
  }
  // At least one, not exactly four: the test settles what the first request looks like, not how
  // many the four probes make.
  ASSERT_GE(Requests(), 1);
  EXPECT_EQ(FServer.Requests()[0].Method, "GET");
  EXPECT_EQ(FServer.Requests()[0].Path, "/");
}

// StartPortal is not called here, so no portal is set. The probe reports that as a failure, yet
// Check answers true: a missing setting must not put the program offline or start the thread.
TEST_F(CheckForInternetTest, WithoutAPortalSettingNothingIsSentAndTheProgramStaysOnline) {
  QStringList errors;
  EXPECT_FALSE(ProbePortal(errors));
  EXPECT_EQ(errors, QStringList{"Not configured: Portal"});

  TCheckForInternet check;
  EXPECT_TRUE(check.PortalUrl().isEmpty());
  EXPECT_TRUE(check.Check());
  EXPECT_TRUE(check.Check());
  EXPECT_FALSE(check.ThreadRunning());
  EXPECT_TRUE(FStates.isEmpty());
  // Two checks were made on the same object, but the missing setting is logged once.
  EXPECT_EQ(LogCount("Internet check: portal host not configured"), 1);
}

TEST_F(CheckForInternetTest, AReachablePortalAnswersTrueAndSendsNothing) {
  if (!StartPortal())
    GTEST_SKIP() << "TLS is not available here";
  FServer.SetResponder([](const vuvtest::TReceivedRequest &) { return Reply(200, "<html/>"); });
  TCheckForInternet check;
  EXPECT_TRUE(check.Check());
  EXPECT_EQ(Requests(), 1);
  EXPECT_TRUE(FStates.isEmpty());
  EXPECT_FALSE(check.ThreadRunning());
  EXPECT_TRUE(FLogTitles.isEmpty());
}

// Follows the request count through a failure: 1 is the check's own probe, 2 the thread's first.
// After StopThread, 3 is the next check's probe and 4 the new thread's.
TEST_F(CheckForInternetTest, FailuresSendOfflineOnceAndTheRunningThreadAnswersWithoutTraffic) {
  if (!StartPortal())
    GTEST_SKIP() << "TLS is not available here";
  // An empty page counts as a failed probe but is still a request the portal receives, so failures
  // can be counted.
  FServer.SetResponder([](const vuvtest::TReceivedRequest &) { return Reply(200, ""); });
  // The long interval keeps the thread asleep after its first probe, so the counts below hold
  // still.
  TCheckForInternet check(60000);

  EXPECT_FALSE(check.Check());
  EXPECT_EQ(FStates, QList<bool>{false});
  EXPECT_EQ(LogCount("Check Internet Errors"), 1);
  EXPECT_TRUE(check.ThreadRunning());
  // The thread probes once at once, logs, then sleeps.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return Requests() == 2 && LogCount("Error connecting to internet") == 1; }, 10000));

  // Answered at once: a probe would have been made, and answered, inside the call.
  EXPECT_FALSE(check.Check());
  // Gives a late request or queued message the chance to arrive before the counts are compared.
  QCoreApplication::processEvents();
  EXPECT_EQ(Requests(), 2);
  EXPECT_EQ(LogCount("Check Internet Errors"), 1);

  // Offline and idle: the next check probes again, logs again, but the state did not change.
  check.StopThread();
  EXPECT_FALSE(check.ThreadRunning());
  EXPECT_FALSE(check.Check());
  EXPECT_EQ(Requests(), 3);
  // Messages go out on a change of state only. The program was already offline, so the second
  // failure is logged but not sent.
  EXPECT_EQ(FStates, QList<bool>{false});
  EXPECT_EQ(LogCount("Check Internet Errors"), 2);
  // A new thread logs its first failure again.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return Requests() == 4 && LogCount("Error connecting to internet") == 2; }, 10000));
}

TEST_F(CheckForInternetTest, TheThreadBringsTheStateBackOnlineOnceThePortalAnswers) {
  if (!StartPortal())
    GTEST_SKIP() << "TLS is not available here";
  // The responder reads this flag by reference at each request, so setting it to true turns the
  // next reply into a page with a body.
  bool up = false;
  FServer.SetResponder(
      [&](const vuvtest::TReceivedRequest &) { return Reply(200, up ? "<html/>" : ""); });
  TCheckForInternet check(100);
  EXPECT_FALSE(check.Check());
  // Several failed re-checks, one log entry.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Requests() >= 4; }, 10000));
  // One of the four or more requests is the check's own, so the thread has failed at least twice
  // by now.
  EXPECT_EQ(LogCount("Error connecting to internet"), 1);
  EXPECT_TRUE(check.ThreadRunning());

  up = true;
  // The wait runs the event loop, which lets the thread's online message reach the listener.
  ASSERT_TRUE(QTest::qWaitFor([&] { return FStates.size() == 2; }, 10000));
  // Once the thread has ended and its end was handled, nothing more can come.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !check.ThreadRunning(); }, 10000));
  QCoreApplication::processEvents();
  EXPECT_EQ(FStates, (QList<bool>{false, true}));
  EXPECT_TRUE(check.CurrentlyConnected());
  EXPECT_FALSE(check.ThreadRunning());
  // How many re-checks ran depends on timing, so the count is taken here. With the thread gone,
  // Check probes for itself again: one more request, and no message because the state is already
  // online.
  const int before = Requests();
  EXPECT_TRUE(check.Check());
  EXPECT_EQ(Requests(), before + 1);
  EXPECT_EQ(FStates.size(), 2);
  EXPECT_EQ(LogCount("Error connecting to internet"), 1);
}

TEST_F(CheckForInternetTest, DestroyingTheCheckStopsTheThreadAtOnce) {
  if (!StartPortal())
    GTEST_SKIP() << "TLS is not available here";
  struct {
    const char *Name;
    TCannedReply::TKind Recheck; // what the thread's probes meet
  } cases[] = {{"asleep between probes", TCannedReply::Answer},
               {"in the middle of a probe", TCannedReply::NeverAnswer}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    // Requests and log entries pile up over both cases, so each case counts from where it started.
    const int start = Requests();
    FStates.clear();
    // The queued empty page meets the check's own probe, which must fail quickly to start the
    // thread; the responder set below then decides what the thread's probe meets.
    FServer.Enqueue(Reply(200, ""));
    const auto kind = c.Recheck;
    FServer.SetResponder(
        [kind](const vuvtest::TReceivedRequest &) { return Reply(200, "", kind); });
    const int logged = LogCount("Error connecting to internet");
    auto check = std::make_unique<TCheckForInternet>(60000);
    EXPECT_FALSE(check->Check());
    // Asleep: its probe has failed and been logged; in a probe: the portal holds its request.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return Requests() == start + 2 &&
                 (kind == TCannedReply::NeverAnswer ||
                  LogCount("Error connecting to internet") == logged + 1);
        },
        10000));
    QElapsedTimer clock;
    clock.start();
    check.reset();
    // Two seconds is far below the 60000 interval, so the destructor has to wake a sleeping thread
    // and break off a hanging probe instead of waiting for either.
    EXPECT_LT(clock.elapsed(), 2000);
    // The thread is joined: whatever it queued is delivered now.
    QCoreApplication::processEvents();
    // Only the first offline message is there: a probe cut short by the stop sends no state of its
    // own.
    EXPECT_EQ(FStates, QList<bool>{false});
  }
}

TEST(AskToRunInternetCheck, AsksOncePerRunWhateverTheAnswer) {
  for (const int answer : {int(pbNo), int(pbYes)}) {
    SCOPED_TRACE(answer == pbYes ? "Yes" : "No");
    // The question is remembered for the whole run, so each pass clears that memory to act as a
    // new run.
    ResetAskToRunInternetCheck();
    TRecordingPromptService prompts;
    TScopedPromptService scope(&prompts);
    int shown = 0;
    ShowCheckInternetWindowHook() = [&] { ++shown; };
    prompts.QueueAnswer(answer);
    // A spare Yes for a second question that should not come. If it did, there would be two
    // entries, and in the No pass the window would be shown.
    prompts.QueueAnswer(pbYes);
    AskToRunInternetCheck();
    AskToRunInternetCheck();
    // The hook holds a reference to this pass's counter, so it is cleared before the counter goes
    // out of scope, and before an ASSERT can leave the test.
    ShowCheckInternetWindowHook() = nullptr;
    ASSERT_EQ(prompts.Entries().size(), 1);
    EXPECT_EQ(prompts.Entries()[0].text,
              "QEL cannot access the internet, do you want to run an internet check?");
    EXPECT_EQ(prompts.Entries()[0].kind, TPromptKind::Confirmation);
    EXPECT_TRUE(prompts.Entries()[0].question);
    EXPECT_EQ(shown, answer == pbYes ? 1 : 0);
  }
}

TEST_F(CheckForInternetTest, TheApplicationSingletonHoldsTheCheckThroughItsHooks) {
  const TQelSingle::TSubsystemHooks kept = TQelSingle::SubsystemHooks();
  RegisterCheckForInternetHooks();
  const TQelSingle::TSubsystemHooks hooks = TQelSingle::SubsystemHooks();
  // The hooks are process-wide. They are put back before the first ASSERT, which would leave the
  // test early, and the test goes on with its own copy.
  TQelSingle::SetSubsystemHooks(kept);
  TCheckForInternetSingle *single = hooks.AcquireCheckForInternet();
  ASSERT_NE(single, nullptr);
  ASSERT_NE(hooks.CheckObjectOf(single), nullptr);
  EXPECT_TRUE(hooks.CheckObjectOf(single)->CurrentlyConnected());
  // This gives back the one reference taken above, so the singleton must be gone afterwards.
  hooks.ReleaseCheckForInternet(single);
  EXPECT_EQ(TSingleton::FindInstance(typeid(TCheckForInternetSingle)), nullptr);
}

} // namespace
