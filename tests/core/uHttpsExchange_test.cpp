// The one HTTPS exchange every client uses, against the loopback server: whatever the server
// does (a reply of a gigabyte, a slow drip, silence, a redirect elsewhere or in a loop, a gzip
// bomb, a dropped connection) the call ends inside its limits with the reason, only the
// redirects the caller allows are followed, and a POST goes out once.

#include "LoopbackHttpsServer.h"
#include "uHttpsExchange.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using vuvtest::TCannedReply;

constexpr qint64 OneGigabyte = 1024LL * 1024 * 1024;
constexpr qint64 Cap = 1024 * 1024;

TCannedReply Answer(int Status, const QByteArray &Body,
                    QList<QPair<QByteArray, QByteArray>> Headers = {}) {
  TCannedReply r;
  r.Status = Status;
  r.Body = Body;
  r.ContentType = "text/plain";
  r.Headers = std::move(Headers);
  return r;
}

TCannedReply Stream(qint64 Bytes, bool Announce, int DripBytes = 0, int DripIntervalMs = 0) {
  TCannedReply r;
  r.Kind = TCannedReply::Stream;
  r.ContentType = "text/plain";
  r.StreamBytes = Bytes;
  r.AnnounceLength = Announce;
  r.DripBytes = DripBytes;
  r.DripIntervalMs = DripIntervalMs;
  return r;
}

TCannedReply Silent() {
  TCannedReply r;
  r.Kind = TCannedReply::NeverAnswer;
  return r;
}

class HttpsExchangeTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!FServer.Start())
      GTEST_SKIP() << "TLS is not available here";
    FServer.TrustCertificate();
  }
  THttpsCall Call(const QString &Path) const {
    THttpsCall call;
    call.Url = QUrl(FServer.BaseUrl() + Path);
    call.Limits = {2000, 1500, 3000, Cap};
    return call;
  }
  // The same server under another host name: another host to a client.
  QByteArray OtherHost(const QByteArray &Path) const {
    return "https://localhost:" + QByteArray::number(FServer.Port()) + Path;
  }

  vuvtest::TLoopbackHttpsServer FServer;
};

} // namespace

TEST_F(HttpsExchangeTest, EveryServerEndsTheCallInsideItsLimits) {
  struct TCase {
    const char *Name;
    TCannedReply Reply; // to "/file"; "/there" answers "there"
    THttpsRedirects Redirects;
    THttpsEnd End;
    int Requests;
    qint64 MaxMs;       // the call ended within this
    qint64 MaxAccepted; // the client took in at most this much of the body
    QByteArray Body = {};
  };
  const TCase cases[] = {
      {"a plain answer", Answer(200, "hello"), THttpsRedirects::None, THttpsEnd::Answered, 1, 2000,
       5, "hello"},
      // Refused on its announced length, before any of the body is taken in.
      {"a gigabyte announced", Stream(OneGigabyte, true), THttpsRedirects::None,
       THttpsEnd::TooLarge, 1, 2000, 0},
      // Refused as it streams, once past the cap.
      {"a gigabyte unannounced", Stream(OneGigabyte, false), THttpsRedirects::None,
       THttpsEnd::TooLarge, 1, 2000, Cap},
      // 2 KB every 0.2 s never lets the read time-out pass: the deadline ends it.
      {"a slow drip", Stream(Cap / 2, false, 2048, 200), THttpsRedirects::None,
       THttpsEnd::DeadlinePassed, 1, 5000, Cap / 2},
      {"silence", Silent(), THttpsRedirects::None, THttpsEnd::ReadTimedOut, 1, 2900, 0},
      // 64 MB of zeros in 64 KB: refused on its headers, neither unpacked nor waited out.
      {"a gzip bomb", vuvtest::GzipBomb(64 * Cap), THttpsRedirects::None, THttpsEnd::Compressed, 1,
       1500, 0},
      // The other host is this very server: a followed redirect would be answered.
      {"a redirect to another host", Answer(302, "moved", {{"Location", OtherHost("/file")}}),
       THttpsRedirects::SameHost, THttpsEnd::Redirected, 1, 2000, 5},
      {"a redirect on the same host, not allowed", Answer(302, "moved", {{"Location", "/there"}}),
       THttpsRedirects::None, THttpsEnd::Redirected, 1, 2000, 5},
      {"a redirect on the same host, allowed", Answer(301, "moved", {{"Location", "/there"}}),
       THttpsRedirects::SameHost, THttpsEnd::Answered, 2, 2000, 5, "there"},
      // The first request and five followed hops, then the call ends.
      {"a redirect on the same host in a loop", Answer(302, "moved", {{"Location", "/file"}}),
       THttpsRedirects::SameHost, THttpsEnd::RedirectLoop, 6, 2000, 5},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    FServer.SetResponder([&c](const vuvtest::TReceivedRequest &r) {
      return r.Path == "/there" ? Answer(200, "there") : c.Reply;
    });
    const qsizetype requestsBefore = FServer.Requests().size();
    THttpsCall call = Call("/file");
    call.Redirects = c.Redirects;
    qint64 accepted = 0;
    call.Progress = [&accepted](qint64 Received, qint64) { accepted = qMax(accepted, Received); };
    QElapsedTimer clock;
    clock.start();
    const THttpsResult result = RunHttpsExchange(call);
    EXPECT_EQ(int(result.End), int(c.End))
        << HttpsFailureText(result, call.Limits, "the server").toStdString();
    EXPECT_LT(clock.elapsed(), c.MaxMs);
    EXPECT_EQ(FServer.Requests().size() - requestsBefore, c.Requests);
    // What the client took in, not what the server managed to push into the sockets' buffers.
    EXPECT_LE(accepted, c.MaxAccepted);
    EXPECT_LE(result.Body.size(), c.MaxAccepted);
    if (c.End == THttpsEnd::Answered) {
      EXPECT_EQ(result.Body, c.Body);
    } else {
      EXPECT_FALSE(HttpsFailureText(result, call.Limits, "the server").isEmpty());
    }
    if (c.End == THttpsEnd::DeadlinePassed) {
      EXPECT_GE(clock.elapsed(), 2900);
    }
  }
}

TEST_F(HttpsExchangeTest, APostGoesOutOnceWhenTheServerDropsTheConnectionAfterReadingIt) {
  TCannedReply drop;
  drop.Kind = TCannedReply::DropConnection;
  FServer.SetResponder([&drop](const vuvtest::TReceivedRequest &) { return drop; });
  struct TCase {
    const char *Name;
    QByteArray Method;
    QByteArray Body;
    THttpsEnd End;
  };
  const TCase cases[] = {
      {"a POST", "POST", QByteArray(5000, 'x'), THttpsEnd::NoReply},
      {"a PUT", "PUT", "<r/>", THttpsEnd::NoReply},
      {"a POST of one byte", "POST", "x", THttpsEnd::NoReply},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    const qsizetype before = FServer.Requests().size();
    THttpsCall call = Call("/lodge");
    call.Method = c.Method;
    call.Body = c.Body;
    call.Headers = {{"x-api-key", "secret"}};
    QElapsedTimer clock;
    clock.start();
    const THttpsResult result = RunHttpsExchange(call);
    EXPECT_EQ(int(result.End), int(c.End)) << result.ErrorText.toStdString();
    EXPECT_LT(clock.elapsed(), 1400) << "the call waited out a time-out";
    // Let anything the network layer queued to send again reach the server.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(FServer.Requests().size() - before, 1);
    EXPECT_EQ(FServer.Requests().constLast().Body, c.Body);
    EXPECT_EQ(HttpsFailureText(result, call.Limits, "the register"),
              "The connection to the register closed after the request was sent, before any "
              "reply came; the request was not sent again.");
  }
}

TEST_F(HttpsExchangeTest, TheFailureTextsSayWhyAndNameNoMoreOfARedirectThanItsHost) {
  FServer.Enqueue(Answer(302, "", {{"Location", OtherHost("/secret/path?token=abc")}}));
  THttpsCall call = Call("/file");
  const THttpsResult redirected = RunHttpsExchange(call);
  ASSERT_EQ(int(redirected.End), int(THttpsEnd::Redirected));
  const QString text = HttpsFailureText(redirected, call.Limits, "the download site");
  EXPECT_EQ(text, QStringLiteral("The download site redirected the request to "
                                 "https://localhost:%1; redirects to another address are not "
                                 "followed.")
                      .arg(FServer.Port()));

  THttpsResult r;
  r.End = THttpsEnd::DeadlinePassed;
  EXPECT_EQ(HttpsFailureText(r, {10000, 3000, 2500, Cap}, "the service"),
            "The service did not send its whole reply within 2.5 seconds; the call was ended.");
  r.End = THttpsEnd::TooLarge;
  EXPECT_EQ(HttpsFailureText(r, {10000, 3000, 2500, Cap}, "the service"),
            "The reply of the service is too large (more than 1048576 bytes); it was refused.");

  FServer.Enqueue(vuvtest::GzipBomb(64 * Cap));
  const THttpsResult packed = RunHttpsExchange(call);
  ASSERT_EQ(int(packed.End), int(THttpsEnd::Compressed));
  EXPECT_TRUE(packed.Body.isEmpty());
  EXPECT_EQ(HttpsFailureText(packed, call.Limits, "the download site"),
            "The download site sent its reply compressed (gzip); compressed replies are not "
            "accepted, and the call was ended.");
  EXPECT_EQ(FServer.Requests().constLast().Headers.value("accept-encoding"), "identity");

  FServer.SetResponder([](const vuvtest::TReceivedRequest &) {
    return Answer(302, "", {{"Location", "/file?again"}});
  });
  call.Redirects = THttpsRedirects::SameHost;
  const THttpsResult loop = RunHttpsExchange(call);
  ASSERT_EQ(int(loop.End), int(THttpsEnd::RedirectLoop));
  EXPECT_EQ(HttpsFailureText(loop, call.Limits, "the download site"),
            QStringLiteral("The download site redirected the request more than 5 times (last to "
                           "%1); the call was ended.")
                .arg(FServer.BaseUrl()));
}

TEST_F(HttpsExchangeTest, TheCancelFlagEndsTheCallAtOnceAndNothingIsSentToAnythingButHttps) {
  FServer.Enqueue(Silent());
  std::atomic<bool> cancel{false};
  THttpsCall call = Call("/file");
  call.Limits.ReadTimeoutMs = 20000;
  call.Limits.DeadlineMs = 20000;
  call.Cancel = &cancel;
  QTimer::singleShot(200, [&] { cancel.store(true); });
  QElapsedTimer clock;
  clock.start();
  const THttpsResult result = RunHttpsExchange(call);
  EXPECT_EQ(int(result.End), int(THttpsEnd::Cancelled));
  EXPECT_LT(clock.elapsed(), 1500);
  EXPECT_EQ(HttpsFailureText(result, call.Limits, "the service"),
            "The call to the service was cancelled.");

  call.Url = QUrl(QStringLiteral("http://127.0.0.1:%1/file").arg(FServer.Port()));
  call.Cancel = nullptr;
  EXPECT_EQ(int(RunHttpsExchange(call).End), int(THttpsEnd::InvalidUrl));
  EXPECT_EQ(FServer.Requests().size(), 1);
}
