#include "uUvalueReportPortal.h"

#include "uCheckForInternet.h"
#include "uContainment.h"
#include "uPortalApi.h"
#include "uSecretStore.h"
#include "uUSectionsToPrint.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {

// Transport failures are reply codes below 200 (connection, TLS, proxy, time-out).
bool IsTransportError(QNetworkReply::NetworkError Error) {
  return Error != QNetworkReply::NoError && int(Error) < 200;
}

TUvalueReportPortalReply RunPortalCall(const QByteArray &Method, const QString &Address,
                                       const QByteArray &Body) {
  const QUrl url(Address, QUrl::StrictMode);
  if (Address.isEmpty() || !url.isValid() || url.scheme() != QLatin1String("https"))
    throw EUvalueReportPortalError(
        QStringLiteral("The maker's portal is not set up ([Hosts] Portal)."));
  if (const auto &online = UvaluePortalOnlineCheck(); online && !online()) {
    AskToRunInternetCheck();
    throw EUvalueReportPortalError(QStringLiteral("Not connected to the internet."));
  }

  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setProtocol(QSsl::TlsV1_2OrLater);
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  request.setSslConfiguration(tls);
  // A redirect would carry the key to wherever it points.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setRawHeader("Accept", "application/json");
  QString key;
  if (ReadSecret(QString::fromLatin1(SecretKeyUvalueReportPortal), key) == TSecretResult::Ok &&
      !key.isEmpty())
    request.setRawHeader("x-api-key", key.toUtf8());

  std::unique_ptr<QNetworkReply> reply;
  if (Method == "POST") {
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    reply.reset(manager.post(request, Body));
  } else {
    reply.reset(manager.get(request));
  }

  enum class TStop { None, TimedOut, TooLarge };
  TStop stop = TStop::None;
  bool connected = false;
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  ConnectContained(&timer, &QTimer::timeout, &loop, [&] {
    stop = TStop::TimedOut;
    reply->abort();
  });
  // Once the connection stands, the read time-out counts from the last sign of life.
  auto alive = [&] {
    connected = true;
    if (stop == TStop::None)
      timer.start(UvalueReportPortalTimeouts().ReadMs);
  };
  ConnectContained(reply.get(), &QNetworkReply::encrypted, &loop, alive);
  ConnectContained(reply.get(), &QNetworkReply::uploadProgress, &loop, [&](qint64 Sent, qint64) {
    if (Sent > 0)
      alive();
  });
  ConnectContained(reply.get(), &QNetworkReply::downloadProgress, &loop,
                   [&](qint64 Received, qint64) {
                     if (Received > MaxUvalueReportPortalReplyBytes) {
                       stop = TStop::TooLarge;
                       reply->abort();
                       return;
                     }
                     alive();
                   });
  ConnectContained(reply.get(), &QNetworkReply::finished, &loop, [&] { loop.quit(); });
  timer.start(UvalueReportPortalTimeouts().ConnectMs);
  if (!reply->isFinished())
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  timer.stop();

  if (stop == TStop::TimedOut)
    throw EUvalueReportPortalError(
        connected ? QStringLiteral("The maker's portal did not answer within %1 seconds.")
                        .arg(UvalueReportPortalTimeouts().ReadMs / 1000.0)
                  : QStringLiteral("Could not connect to the maker's portal within %1 seconds.")
                        .arg(UvalueReportPortalTimeouts().ConnectMs / 1000.0));
  if (stop == TStop::TooLarge)
    throw EUvalueReportPortalError(QStringLiteral("The reply of the maker's portal is too large."));
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid() || IsTransportError(reply->error()))
    throw EUvalueReportPortalError(
        QStringLiteral("Could not reach the maker's portal: %1").arg(reply->errorString()));
  TUvalueReportPortalReply result;
  result.Status = status.toInt();
  result.Body = reply->readAll();
  if (result.Body.size() > MaxUvalueReportPortalReplyBytes)
    throw EUvalueReportPortalError(QStringLiteral("The reply of the maker's portal is too large."));
  return result;
}

} // namespace

QString TUvalueReportPortalReply::ErrorText() const {
  const QString text = QString::fromUtf8(Body).trimmed();
  return text.isEmpty() ? QStringLiteral("HTTP %1").arg(Status) : text;
}

TUvalueReportPortalTimeouts &UvalueReportPortalTimeouts() {
  static TUvalueReportPortalTimeouts timeouts;
  return timeouts;
}

std::function<bool()> &UvaluePortalOnlineCheck() {
  static std::function<bool()> check;
  return check;
}

QString GetBasePortalUrl() {
  return PortalApiBaseUrl();
}

QString GetTemplatesUrl(const QString &BaseUrl) {
  return QStringLiteral("%1templates").arg(BaseUrl);
}

QString GetReportUrl(const QString &BaseUrl, const QString &TemplateName) {
  return QStringLiteral("%1uvaluereport?templateName=%2")
      .arg(BaseUrl, QString::fromLatin1(QUrl::toPercentEncoding(TemplateName)));
}

TUvalueReportPortalReply GetTemplatesReply() {
  const QString base = GetBasePortalUrl();
  return RunPortalCall("GET", base.isEmpty() ? QString() : GetTemplatesUrl(base), QByteArray());
}

TUvalueReportPortalReply PostReportJson(const QByteArray &Json, const QString &TemplateName) {
  const QString base = GetBasePortalUrl();
  return RunPortalCall("POST", base.isEmpty() ? QString() : GetReportUrl(base, TemplateName), Json);
}

void ReadTemplates(const QByteArray &Reply, TUSectionsToPrint &Sections) {
  Sections.TemplatesFromPortal.clear();
  const QJsonDocument doc = QJsonDocument::fromJson(Reply);
  if (!doc.isArray())
    return;
  for (const QJsonValue &v : doc.array()) {
    if (!v.isObject())
      continue;
    const QJsonObject o = v.toObject();
    if (!o.contains(QLatin1String("name")) || !o.contains(QLatin1String("needsHeaderImage")))
      continue;
    const QJsonValue needs = o.value(QLatin1String("needsHeaderImage"));
    const bool needsHeader =
        needs.isBool() ? needs.toBool()
                       : needs.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    const QJsonValue name = o.value(QLatin1String("name"));
    Sections.TemplatesFromPortal.push_back(std::make_unique<TReportTemplate>(
        name.isString() ? name.toString() : name.toVariant().toString(), needsHeader));
  }
}

bool IsPdfWithoutPages(const QByteArray &Pdf) {
  // A PDF may carry a little junk before its header, never more than the first kilobyte.
  if (!Pdf.left(1024).contains("%PDF-"))
    return true;
  if (Pdf.size() > SmallPdfReplyBytes)
    return false;
  QStringDecoder ansi("windows-1252");
  const QString text = ansi(Pdf);
  return text.contains(QLatin1String("/Count 0"));
}

bool DownloadReportPdf(const QByteArray &Json, const TReportTemplate *Template, QString &Error,
                       QByteArray &Pdf) {
  Error.clear();
  Pdf.clear();
  if (!Template) {
    Error = QStringLiteral("No report template selected");
    return false;
  }
  try {
    const TUvalueReportPortalReply reply = PostReportJson(Json, Template->Name);
    if (reply.Status >= 400) {
      Error = reply.ErrorText();
      return false;
    }
    if (reply.Status != 200) {
      Error = QStringLiteral("Portal returned HTTP %1").arg(reply.Status);
      return false;
    }
    if (IsPdfWithoutPages(reply.Body)) {
      Error = QStringLiteral("Portal returned a PDF with no pages");
      return false;
    }
    Pdf = reply.Body;
    return true;
  } catch (const std::exception &e) {
    Error = QString::fromUtf8(e.what());
  }
  return false;
}
