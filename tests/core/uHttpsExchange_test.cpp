// The one HTTPS exchange every client uses, against the loopback server: whatever the server
// does (a reply of a gigabyte, a slow drip, silence, a redirect elsewhere) the call ends inside
// its limits with the reason, and only the redirects the caller allows are followed.

#include "LoopbackHttpsServer.h"
#include "uHttpsExchange.h"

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
    qint64 MaxMs;           // the call ended within this
    qint64 MaxStreamed = 0; // the server sent at most this much body (0: not checked)
    QByteArray Body = {};
  };
  const TCase cases[] = {
      {"a plain answer", Answer(200, "hello"), THttpsRedirects::None, THttpsEnd::Answered, 1, 2000,
       0, "hello"},
      // Refused on its announced length, before the body is taken in.
      {"a gigabyte announced", Stream(OneGigabyte, true), THttpsRedirects::None,
       THttpsEnd::TooLarge, 1, 2000, 2 * Cap},
      // Refused as it streams, once past the cap (the rest is what the sockets buffer).
      {"a gigabyte unannounced", Stream(OneGigabyte, false), THttpsRedirects::None,
       THttpsEnd::TooLarge, 1, 2000, 16 * Cap},
      // 2 KB every 0.2 s never lets the read time-out pass: the deadline ends it.
      {"a slow drip", Stream(Cap / 2, false, 2048, 200), THttpsRedirects::None,
       THttpsEnd::DeadlinePassed, 1, 5000},
      {"silence", Silent(), THttpsRedirects::None, THttpsEnd::ReadTimedOut, 1, 2900},
      // The other host is this very server: a followed redirect would be answered.
      {"a redirect to another host", Answer(302, "moved", {{"Location", OtherHost("/file")}}),
       THttpsRedirects::SameHost, THttpsEnd::Redirected, 1, 2000},
      {"a redirect on the same host, not allowed", Answer(302, "moved", {{"Location", "/there"}}),
       THttpsRedirects::None, THttpsEnd::Redirected, 1, 2000},
      {"a redirect on the same host, allowed", Answer(301, "moved", {{"Location", "/there"}}),
       THttpsRedirects::SameHost, THttpsEnd::Answered, 2, 2000, 0, "there"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    FServer.SetResponder([&c](const vuvtest::TReceivedRequest &r) {
      return r.Path == "/there" ? Answer(200, "there") : c.Reply;
    });
    const qint64 streamedBefore = FServer.StreamedBytes();
    const qsizetype requestsBefore = FServer.Requests().size();
    THttpsCall call = Call("/file");
    call.Redirects = c.Redirects;
    QElapsedTimer clock;
    clock.start();
    const THttpsResult result = RunHttpsExchange(call);
    EXPECT_EQ(int(result.End), int(c.End))
        << HttpsFailureText(result, call.Limits, "the server").toStdString();
    EXPECT_LT(clock.elapsed(), c.MaxMs);
    EXPECT_EQ(FServer.Requests().size() - requestsBefore, c.Requests);
    if (c.MaxStreamed > 0) {
      EXPECT_LT(FServer.StreamedBytes() - streamedBefore, c.MaxStreamed);
    }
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
