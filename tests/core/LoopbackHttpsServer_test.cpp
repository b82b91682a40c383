// The loopback HTTPS server the network clients' tests use: a client with certificate
// verification on reaches it, and each canned reply kind behaves as the tests expect.

#include "LoopbackHttpsServer.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What is left of one request once its reply object is gone; Status stays 0 when no HTTP status
// line arrived.
struct TResult {
  QNetworkReply::NetworkError Error = QNetworkReply::NoError;
  int Status = 0;
  QByteArray Body;
  bool TimedOut = false;
};

// Makes the asynchronous post look synchronous: a local event loop runs until the reply finishes,
// and the results are copied out before the reply is deleted.
TResult Post(const QString &Url, const QByteArray &Body, int TimeoutMs = 5000) {
  QNetworkAccessManager nam;
  QNetworkRequest request{QUrl(Url)};
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/xml");
  QNetworkReply *reply = nam.post(request, Body);
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  TResult r;
  // Aborting makes the reply emit finished, so a timeout leaves the loop by the same connection as
  // a normal answer, with TimedOut telling the two apart.
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    r.TimedOut = true;
    reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  timer.start(TimeoutMs);
  loop.exec();
  r.Error = reply->error();
  r.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  r.Body = reply->readAll();
  delete reply;
  return r;
}

} // namespace

TEST(LoopbackHttpsServer, AnswersAVerifyingClientAndRecordsTheRequest) {
  vuvtest::TLoopbackHttpsServer server;
  if (!server.Start())
    GTEST_SKIP() << "TLS is not available here";
  // Without this step the handshake fails, as the next test shows.
  server.TrustCertificate();
  vuvtest::TCannedReply ok;
  ok.Body = "<ok/>";
  server.Enqueue(ok);
  // The two escaped bytes are one UTF-8 letter outside ASCII, so the recorded body must match byte
  // for byte.
  const TResult r = Post(server.BaseUrl() + "/a/b?q=1", "<x>\xc5\xb4</x>");
  EXPECT_EQ(r.Error, QNetworkReply::NoError);
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, "<ok/>");
  ASSERT_EQ(server.Requests().size(), 1);
  EXPECT_EQ(server.Requests()[0].Method, "POST");
  EXPECT_EQ(server.Requests()[0].Path, "/a/b?q=1");
  // The header was set through Qt's enum, but it is looked up here by its lower-case name.
  EXPECT_EQ(server.Requests()[0].Headers.value("content-type"), "application/xml");
  EXPECT_EQ(server.Requests()[0].Body, "<x>\xc5\xb4</x>");
}

TEST(LoopbackHttpsServer, AnUntrustedCertificateIsRefused) {
  vuvtest::TLoopbackHttpsServer server;
  if (!server.Start())
    GTEST_SKIP() << "TLS is not available here";
  // TrustCertificate is left out on purpose: the handshake breaks off before any HTTP is sent, so
  // the server has no request to record.
  const TResult r = Post(server.BaseUrl() + "/", "x");
  EXPECT_EQ(r.Error, QNetworkReply::SslHandshakeFailedError);
  EXPECT_TRUE(server.Requests().isEmpty());
}

TEST(LoopbackHttpsServer, ErrorSilenceAndDroppedConnections) {
  vuvtest::TLoopbackHttpsServer server;
  if (!server.Start())
    GTEST_SKIP() << "TLS is not available here";
  server.TrustCertificate();
  vuvtest::TCannedReply error;
  error.Status = 500;
  error.Body = "<Error>boom</Error>";
  server.Enqueue(error);
  vuvtest::TCannedReply silent;
  silent.Kind = vuvtest::TCannedReply::NeverAnswer;
  // Replies are used in the order queued: the 500 goes to /e and the silence to /s.
  server.Enqueue(silent);

  const TResult e = Post(server.BaseUrl() + "/e", "x");
  EXPECT_EQ(e.Status, 500);
  EXPECT_EQ(e.Body, "<Error>boom</Error>");
  // The short limit of 500 ms keeps the wait for a server that never answers brief.
  const TResult s = Post(server.BaseUrl() + "/s", "x", 500);
  EXPECT_TRUE(s.TimedOut);
  // Qt resends a request when the connection drops before any reply: a server that drops
  // takes a responder.
  server.SetResponder([](const vuvtest::TReceivedRequest &) {
    vuvtest::TCannedReply drop;
    drop.Kind = vuvtest::TCannedReply::DropConnection;
    return drop;
  });
  const TResult d = Post(server.BaseUrl() + "/d", "x");
  EXPECT_NE(d.Error, QNetworkReply::NoError);
  // One request each for /e and /s and at least one for /d; the count is a lower bound because Qt
  // may send /d again.
  EXPECT_GE(server.Requests().size(), 3);

  // With the queue empty and no responder the answer is 404.
  server.SetResponder(nullptr);
  // Both queued replies were used up by /e and /s, so nothing is left to serve.
  const TResult n = Post(server.BaseUrl() + "/n", "x");
  EXPECT_EQ(n.Status, 404);
}
