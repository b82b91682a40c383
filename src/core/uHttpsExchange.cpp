/*
 * Carries out one HTTPS call and blocks until it has a result, although the network layer
 * underneath works by signals. RunHttpsExchange loops over redirects and hands each request to
 * OneHop, which runs a local event loop until the reply finishes or one of its limits aborts it.
 * One deadline spans the whole chain of requests, while the connect and read time-outs start
 * afresh with each. Nothing here throws on a failed call: the outcome travels in the result's End
 * value, which HttpsFailureText turns into a sentence for the user.
 */
#include "uHttpsExchange.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <cstring>
#include <memory>

namespace {

// How often a wait looks at the cancel flag [ms].
constexpr int CancelPollMs = 50;
// Redirects followed at most before the call counts as redirected away.
constexpr int MaxRedirectHops = 5;
// The reply's own buffer is kept this small; the body is moved out as it comes.
constexpr qint64 ReadChunkBytes = 256 * 1024;

// Other 3xx codes, such as 304, get no redirect target in OneHop and so come back as ordinary
// answers.
bool IsRedirectStatus(int Status) {
  return Status == 301 || Status == 302 || Status == 303 || Status == 307 || Status == 308;
}

// A missing port counts as 443, so an address without a port matches the same host with ":443"
// written out.
bool SameOrigin(const QUrl &A, const QUrl &B) {
  return A.scheme().compare(B.scheme(), Qt::CaseInsensitive) == 0 &&
         A.host().compare(B.host(), Qt::CaseInsensitive) == 0 && A.port(443) == B.port(443);
}

// Checked for the first address and again for each redirect target, so a redirect to plain HTTP is
// not followed under any redirect setting.
bool ValidHttpsUrl(const QUrl &Url) {
  return Url.isValid() && Url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
         !Url.host().isEmpty();
}

QString SentenceStart(QString Text) {
  if (!Text.isEmpty())
    Text[0] = Text[0].toUpper();
  return Text;
}

// At most four significant digits without trailing zeros: 1500 gives "1.5", 30000 gives "30".
QString Seconds(int Ms) {
  return QString::number(Ms / 1000.0, 'g', 4);
}

// Keeps scheme, host and port only, so that user names, paths and query values from a redirect do
// not show up in a message.
QString Origin(const QUrl &Url) {
  return Url.toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery |
                      QUrl::RemoveFragment);
}

// Why OneHop itself aborted the reply; None means that the reply ended on its own.
enum class TStop { None, IdleTimeOut, Deadline, TooLarge, Compressed, Cancelled };

// The body of a request that must go out once: a device that cannot be rewound. The network
// layer sends a request again when its connection drops before a reply (three times more, POSTs
// too); with this body it cannot, and the reply ends with ContentReSendError instead.
class TOnceOnlyBody : public QIODevice {
public:
  explicit TOnceOnlyBody(const QByteArray &Data) : FData(Data) { open(QIODevice::ReadOnly); }
  bool isSequential() const override { return true; }
  bool reset() override { return false; }
  // The base class may have read ahead into its own buffer, so FAt can be past what the reader has
  // received; the base count adds those bytes back.
  qint64 bytesAvailable() const override {
    return FData.size() - FAt + QIODevice::bytesAvailable();
  }

protected:
  // FAt grows by at most what is left, so the remainder never turns negative; at the end n is 0
  // and nothing is copied.
  qint64 readData(char *To, qint64 Max) override {
    const qint64 n = qMin<qint64>(Max, FData.size() - FAt);
    if (n > 0)
      std::memcpy(To, FData.constData() + FAt, size_t(n));
    FAt += n;
    return n;
  }
  qint64 writeData(const char *, qint64) override { return -1; }

private:
  const QByteArray FData;
  qint64 FAt = 0;
};

// One request and its reply, without following anything.
THttpsResult OneHop(const THttpsCall &Call, const QByteArray &Method, const QUrl &Url,
                    const QByteArray &Body, const QDeadlineTimer &Deadline) {
  THttpsResult result;
  const THttpsLimits &limits = Call.Limits;
  // Looked at before anything is sent, because the time may have run out or the flag been set
  // between two hops, when no timer is running.
  if (Deadline.hasExpired()) {
    result.End = THttpsEnd::DeadlinePassed;
    return result;
  }
  if (Call.Cancel && Call.Cancel->load()) {
    result.End = THttpsEnd::Cancelled;
    return result;
  }

  // New for each hop, so no cookie or open connection carries over. It is declared before the
  // reply and therefore outlives it.
  QNetworkAccessManager manager;
  QNetworkRequest request(Url);
  // No handler overrides certificate errors, so a certificate that fails verification ends the
  // request before it is sent.
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setProtocol(QSsl::TlsV1_2OrLater);
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  request.setSslConfiguration(tls);
  // Redirects are decided here, never by the network layer.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  // Copied before Accept-Encoding is set below, so a caller's own value for that header is
  // replaced.
  for (const auto &header : Call.Headers)
    request.setRawHeader(header.first, header.second);
  // Asked for explicitly, the network layer unpacks nothing: no reply can grow as it is read.
  request.setRawHeader("Accept-Encoding", "identity");

  // Declared before the reply, which reads it until it is freed.
  std::unique_ptr<TOnceOnlyBody> once;
  std::unique_ptr<QNetworkReply> reply;
  const bool sendsOnce = Method != "GET" && Method != "HEAD";
  if (Method == "GET") {
    reply.reset(manager.get(request));
  } else if (!Body.isEmpty()) {
    once = std::make_unique<TOnceOnlyBody>(Body);
    // A sequential device cannot tell its size, so the length must be given here. Without the next
    // attribute Qt would buffer the upload itself and could then rewind and resend it.
    request.setHeader(QNetworkRequest::ContentLengthHeader, Body.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    reply.reset(manager.sendCustomRequest(request, Method, once.get()));
  } else {
    reply.reset(manager.sendCustomRequest(request, Method, Body));
  }
  // Qt stops reading the socket while this much waits unread.
  reply->setReadBufferSize(ReadChunkBytes);

  TStop stop = TStop::None;
  // Decides later whether an idle time-out is reported as a failed connection or as a missing
  // answer.
  bool connected = false;
  bool sentWhole = false;
  QByteArray encoding;
  // Stays -1 when the server sends no Content-Length.
  qint64 announced = -1;
  QByteArray body;
  // Also the context object of the connections below. As it is destroyed before the reply, their
  // lambdas are disconnected before the locals they refer to go away.
  QEventLoop loop;
  // The first reason wins. It is stored before abort(), which emits finished at once, so that
  // handlers running inside that call already see the stop.
  auto end = [&](TStop Why) {
    if (stop != TStop::None)
      return;
    stop = Why;
    reply->abort();
  };

  QTimer idle;
  idle.setSingleShot(true);
  idle.setTimerType(Qt::PreciseTimer);
  QObject::connect(&idle, &QTimer::timeout, &loop, [&] { end(TStop::IdleTimeOut); });
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.setTimerType(Qt::PreciseTimer);
  QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { end(TStop::Deadline); });
  // A plain flag sends no signal, so it is polled; a cancel is noticed about 50 ms later at most
  // while the loop runs.
  QTimer poll;
  if (Call.Cancel) {
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (Call.Cancel->load())
        end(TStop::Cancelled);
    });
    poll.start(CancelPollMs);
  }
  // Once the connection stands, the read time-out counts from the last sign of life.
  auto alive = [&] {
    connected = true;
    // Restarting the same timer replaces the connect time-out by the read time-out; after a stop
    // it must not be started again.
    if (stop == TStop::None)
      idle.start(limits.ReadTimeoutMs);
  };
  // Moves what has arrived into body. The size is tested before appending, so body never exceeds
  // the limit: with a limit of 1,000,000, 900,000 held and a chunk of 150,000, the call ends and
  // the chunk is dropped.
  auto drain = [&] {
    while (stop == TStop::None && reply->bytesAvailable() > 0) {
      const QByteArray chunk = reply->read(qMin(reply->bytesAvailable(), ReadChunkBytes));
      // Without this, a read that yields nothing while bytes are reported would loop forever.
      if (chunk.isEmpty())
        break;
      if (body.size() + chunk.size() > limits.MaxReplyBytes) {
        end(TStop::TooLarge);
        return;
      }
      body += chunk;
    }
    if (Call.Progress && stop == TStop::None)
      Call.Progress(body.size(), announced);
  };
  QObject::connect(reply.get(), &QNetworkReply::encrypted, &loop, alive);
  QObject::connect(reply.get(), &QNetworkReply::uploadProgress, &loop,
                   [&](qint64 Sent, qint64 Total) {
                     if (Sent > 0)
                       alive();
                     // The test on Total leaves out an empty report (0 of 0) and an unknown total
                     // (-1).
                     if (Total > 0 && Sent >= Total)
                       sentWhole = true;
                   });
  QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
    alive();
    // Refused on its headers: a packed body is neither unpacked nor handed on.
    encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity") {
      end(TStop::Compressed);
      return;
    }
    // The announced size is checked before any of the body is taken in.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // With no announced size, the limit is enforced by drain alone.
    if (!length.isValid())
      return;
    announced = length.toLongLong();
    if (announced > limits.MaxReplyBytes)
      end(TStop::TooLarge);
    else if (announced > 0 && body.isEmpty())
      body.reserve(announced);
  });
  QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
    alive();
    drain();
  });
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  idle.start(limits.ConnectTimeoutMs);
  // A later hop gets only what is left: of 30,000 ms with 12,000 used, 18,000 remain.
  deadline.start(int(qMax<qint64>(0, Deadline.remainingTime())));
  // A reply that has already finished will not emit finished again, so entering the loop then
  // would wait for a signal that is past.
  if (!reply->isFinished())
    loop.exec(Call.HandleUserInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
  idle.stop();
  deadline.stop();
  poll.stop();
  // Bytes may still wait in the reply when it finishes. This last drain can itself set TooLarge,
  // so it must come before the switch.
  if (stop == TStop::None)
    drain();

  // Our own reason goes first, since after abort() the reply would report only a cancelled
  // operation.
  switch (stop) {
  case TStop::IdleTimeOut:
    result.End = connected ? THttpsEnd::ReadTimedOut : THttpsEnd::ConnectTimedOut;
    return result;
  case TStop::Deadline:
    result.End = THttpsEnd::DeadlinePassed;
    return result;
  case TStop::TooLarge:
    result.End = THttpsEnd::TooLarge;
    return result;
  case TStop::Compressed:
    result.End = THttpsEnd::Compressed;
    result.ContentEncoding = encoding;
    return result;
  case TStop::Cancelled:
    result.End = THttpsEnd::Cancelled;
    return result;
  case TStop::None:
    break;
  }

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const QNetworkReply::NetworkError error = reply->error();
  // Codes below 200 are the transport's (connection, TLS, proxy); from 200 on the server has
  // answered with a status.
  const bool transportError = error != QNetworkReply::NoError && int(error) < 200;
  if (!status.isValid() || status.toInt() <= 0) {
    // The server may have acted on a request it took in whole: the caller must know that.
    const bool dropped =
        error == QNetworkReply::RemoteHostClosedError || error == QNetworkReply::ContentReSendError;
    // NoReply needs all three: a method other than GET or HEAD, an upload reported complete, and a
    // dropped connection. A GET dropped in the same way is Failed.
    result.End = sendsOnce && sentWhole && dropped ? THttpsEnd::NoReply : THttpsEnd::Failed;
    result.ErrorText = reply->errorString();
    return result;
  }
  // A status arrived but the body did not come whole, for example 600 bytes of an announced 1000.
  if (transportError || (announced >= 0 && body.size() != announced)) {
    result.End = THttpsEnd::CutShort;
    result.ErrorText = reply->errorString();
    return result;
  }
  // Error statuses such as 404 or 500 count as answered too; the caller has to look at Status.
  result.End = THttpsEnd::Answered;
  result.Status = status.toInt();
  result.ReasonPhrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
  result.ContentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
  result.Body = std::move(body);
  const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
  // A relative target is resolved against the address just asked. A redirect status without a
  // target leaves RedirectTarget empty and is returned as a plain answer.
  if (IsRedirectStatus(result.Status) && target.isValid())
    result.RedirectTarget = Url.resolved(target.toUrl());
  return result;
}

} // namespace

THttpsResult RunHttpsExchange(const THttpsCall &Call) {
  THttpsResult result;
  if (!ValidHttpsUrl(Call.Url)) {
    result.End = THttpsEnd::InvalidUrl;
    return result;
  }
  // Negative values are raised to 0, which expires at once; QDeadlineTimer would take -1 as
  // "never".
  const QDeadlineTimer deadline(qMax(0, Call.Limits.DeadlineMs));
  QByteArray method = Call.Method;
  QByteArray body = Call.Body;
  QUrl url = Call.Url;
  for (int hop = 0;; ++hop) {
    result = OneHop(Call, method, url, body, deadline);
    if (!result.Answered() || result.RedirectTarget.isEmpty())
      return result;
    const QUrl target = result.RedirectTarget;
    // SameHost compares with the address the caller gave, not with the previous hop, so a chain
    // cannot drift away step by step.
    const bool mayFollow =
        ValidHttpsUrl(target) &&
        ((Call.Redirects == THttpsRedirects::SameHost && SameOrigin(Call.Url, target)) ||
         Call.Redirects == THttpsRedirects::AnyHttps);
    // Only End changes; the status, body and target of the redirecting reply stay in the result.
    if (!mayFollow) {
      result.End = THttpsEnd::Redirected;
      return result;
    }
    // hop counts from 0, so five redirects are followed, and a sixth ends the call after six
    // requests.
    if (hop >= MaxRedirectHops) {
      result.End = THttpsEnd::RedirectLoop;
      return result;
    }
    // As browsers do: 303, and 301/302 after a POST, go on as a GET without the body.
    if (result.Status == 303 ||
        ((result.Status == 301 || result.Status == 302) && method != "GET" && method != "HEAD")) {
      // With 307 and 308 method and body stay, so a POST is sent again in full to the new address.
      method = "GET";
      body.clear();
    }
    url = target;
  }
}

// An empty text means that the call was answered. Limits must be those the call ran with, as their
// values are quoted. Who is written as it stands within a sentence and gets a capital at its
// start.
QString HttpsFailureText(const THttpsResult &Result, const THttpsLimits &Limits,
                         const QString &Who) {
  switch (Result.End) {
  case THttpsEnd::Answered:
    return QString();
  case THttpsEnd::InvalidUrl:
    return QStringLiteral("The address of %1 is not a valid HTTPS address.").arg(Who);
  case THttpsEnd::ConnectTimedOut:
    return QStringLiteral("Could not connect to %1 within %2 seconds.")
        .arg(Who, Seconds(Limits.ConnectTimeoutMs));
  case THttpsEnd::ReadTimedOut:
    return QStringLiteral("%1 did not answer within %2 seconds.")
        .arg(SentenceStart(Who), Seconds(Limits.ReadTimeoutMs));
  case THttpsEnd::DeadlinePassed:
    return QStringLiteral("%1 did not send its whole reply within %2 seconds; the call was ended.")
        .arg(SentenceStart(Who), Seconds(Limits.DeadlineMs));
  case THttpsEnd::TooLarge:
    return QStringLiteral("The reply of %1 is too large (more than %2 bytes); it was refused.")
        .arg(Who)
        .arg(Limits.MaxReplyBytes);
  case THttpsEnd::CutShort:
    return QStringLiteral("The reply of %1 was cut short.").arg(Who);
  case THttpsEnd::NoReply:
    return QStringLiteral("The connection to %1 closed after the request was sent, before any "
                          "reply came; the request was not sent again.")
        .arg(Who);
  case THttpsEnd::Compressed:
    // The encoding is text from the server, so only its first 40 bytes go into the message.
    return QStringLiteral("%1 sent its reply compressed (%2); compressed replies are not "
                          "accepted, and the call was ended.")
        .arg(SentenceStart(Who), QString::fromLatin1(Result.ContentEncoding.left(40)));
  case THttpsEnd::Redirected:
    return QStringLiteral("%1 redirected the request to %2; redirects to another address are "
                          "not followed.")
        .arg(SentenceStart(Who), Origin(Result.RedirectTarget));
  case THttpsEnd::RedirectLoop:
    return QStringLiteral("%1 redirected the request more than %2 times (last to %3); the call "
                          "was ended.")
        .arg(SentenceStart(Who))
        .arg(MaxRedirectHops)
        .arg(Origin(Result.RedirectTarget));
  case THttpsEnd::Cancelled:
    return QStringLiteral("The call to %1 was cancelled.").arg(Who);
  case THttpsEnd::Failed:
    return QStringLiteral("Could not reach %1: %2").arg(Who, Result.ErrorText);
  }
  // Reached only by a value outside the enumeration; the switch has no default, which lets
  // compilers warn when a new end has no text.
  return QString();
}
