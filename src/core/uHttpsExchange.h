#pragma once
// One HTTPS exchange with every limit a call of this program keeps, whatever the server does:
//   - TLS 1.2 or later, the server's certificate verified;
//   - a connect time-out (connection and TLS handshake), a read time-out (no sign of life for
//     that long) and a deadline for the whole exchange, so a server that sends a little now and
//     then cannot hold the caller;
//   - a cap on the reply body, checked against the announced length before any body is read and
//     again as the body streams in: a bigger reply is refused, never held;
//   - redirects followed only as the caller allows (credentials never go to another host);
//   - a request with a body (a POST: a calculation, a lodgement) goes out once: when the
//     connection drops after it was sent, the call ends (THttpsEnd::NoReply) and is never sent
//     again behind the caller's back;
//   - no compressed reply: the request asks for none and a reply that comes compressed anyway is
//     refused as soon as its headers arrive, so nothing is unpacked and no packed body is handed
//     on;
//   - a cancel flag, polled while waiting.
// The call waits on the calling thread in a local event loop. User input waits until the call
// has ended unless the caller says a modal window of its own takes it meanwhile.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <atomic>
#include <functional>

struct THttpsLimits {
  int ConnectTimeoutMs = 10000; // connection and TLS handshake [ms]
  int ReadTimeoutMs = 30000;    // no sign of life for this long once connected [ms]
  int DeadlineMs = 120000;      // the whole exchange, redirects included [ms]
  qint64 MaxReplyBytes = 4LL * 1024 * 1024;
};

enum class THttpsRedirects {
  None,     // a redirect ends the call (THttpsEnd::Redirected)
  SameHost, // followed while it stays on the scheme, host and port first asked
  AnyHttps, // followed to any HTTPS address (only for requests that carry nothing of ours)
};

struct THttpsCall {
  QByteArray Method = "GET";
  QUrl Url;
  QList<QPair<QByteArray, QByteArray>> Headers;
  QByteArray Body;
  THttpsLimits Limits;
  THttpsRedirects Redirects = THttpsRedirects::None;
  // Polled while waiting; once set the call ends (THttpsEnd::Cancelled). Any thread may set it.
  const std::atomic<bool> *Cancel = nullptr;
  // True only while a modal window of the caller's takes the user's input (its Cancel button).
  bool HandleUserInput = false;
  // Told on the calling thread how much of the reply body has come (bytes received, bytes
  // announced or -1). Must not raise.
  std::function<void(qint64, qint64)> Progress;
};

enum class THttpsEnd {
  Answered,        // an HTTP status and the whole body came back
  InvalidUrl,      // not an HTTPS address with a host: nothing was sent
  ConnectTimedOut, // no connection within Limits.ConnectTimeoutMs
  ReadTimedOut,    // connected, then silent for Limits.ReadTimeoutMs
  DeadlinePassed,  // the whole exchange took longer than Limits.DeadlineMs
  TooLarge,        // the reply announced or sent more than Limits.MaxReplyBytes
  CutShort,        // the connection ended before the whole announced reply came
  NoReply,         // the request went out whole, then the connection ended without a reply
  Compressed,      // the reply came compressed (Content-Encoding), which is never accepted
  Redirected,      // the server pointed elsewhere and the call may not follow
  RedirectLoop,    // redirects that may be followed went on past the hops allowed
  Cancelled,       // the cancel flag was set
  Failed,          // no connection, TLS refused, or another transport failure
};

struct THttpsResult {
  THttpsEnd End = THttpsEnd::Failed;
  int Status = 0; // HTTP status when answered
  QString ReasonPhrase;
  QByteArray Body;
  QString ContentType;
  QUrl RedirectTarget;        // Redirected, RedirectLoop: where the server pointed last
  QString ErrorText;          // Failed: the network layer's text
  QByteArray ContentEncoding; // Compressed: the encoding the reply named
  bool Answered() const { return End == THttpsEnd::Answered; }
};

THttpsResult RunHttpsExchange(const THttpsCall &Call);

// Why no answer came, for the user: "The SAP 10 calculation service did not answer within 30
// seconds." Who names the server ("the SAP 10 calculation service", "127.0.0.1:8443"). Empty
// for an answered call. Never names more of a redirect target than its scheme, host and port.
QString HttpsFailureText(const THttpsResult &Result, const THttpsLimits &Limits,
                         const QString &Who);
