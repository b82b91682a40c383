/*
 * Sends requests to the portal over HTTPS and turns the answers into templates, PDF bytes or error
 * text. Both kinds of request pass through RunPortalCall, which throws EUvalueReportPortalError
 * when no usable answer came and otherwise returns the reply, whatever its status, for the caller
 * to judge. ReadTemplates parses the reply to the template request, and IsPdfWithoutPages checks
 * the one to a posted report. DownloadReportPdf joins posting and checking and turns failures into
 * text. The time-outs and the online check are shared by the whole process and read at each call.
 */
#include "uUvalueReportPortal.h"

#include "uCheckForInternet.h"
#include "uContainment.h"
#include "uHttpsExchange.h"
#include "uPortalApi.h"
#include "uSecretStore.h"
#include "uUSectionsToPrint.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QUrl>
#include <memory>

namespace {

TUvalueReportPortalReply RunPortalCall(const QByteArray &Method, const QString &Address,
                                       const QByteArray &Body) {
  const QUrl url(Address, QUrl::StrictMode);
  // A plain http address is refused here, before the key is read, so the key never travels
  // unencrypted.
  if (Address.isEmpty() || !url.isValid() || url.scheme() != QLatin1String("https"))
    throw EUvalueReportPortalError(
        QStringLiteral("The maker's portal is not set up ([Hosts] Portal)."));
  if (const auto &online = UvaluePortalOnlineCheck(); online && !online()) {
    AskToRunInternetCheck();
    throw EUvalueReportPortalError(QStringLiteral("Not connected to the internet."));
  }

  THttpsCall call;
  call.Method = Method == "POST" ? QByteArray("POST") : QByteArray("GET");
  call.Url = url;
  call.Headers = {{"Accept", "application/json"}};
  QString key;
  // A missing or unreadable key is no error: the call goes out without the header and the server's
  // status decides.
  if (ReadSecret(QString::fromLatin1(SecretKeyUvalueReportPortal), key) == TSecretResult::Ok &&
      !key.isEmpty())
    call.Headers.append(qMakePair(QByteArray("x-api-key"), key.toUtf8()));
  if (call.Method == "POST") {
    call.Headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    call.Body = Body;
  }
  const TUvalueReportPortalTimeouts &timeouts = UvalueReportPortalTimeouts();
  call.Limits = {timeouts.ConnectMs, timeouts.ReadMs, timeouts.DeadlineMs,
                 MaxUvalueReportPortalReplyBytes};
  // A redirect would carry the key to wherever it points: it is answered as the status it is.
  call.Redirects = THttpsRedirects::None;
  const THttpsResult reply = RunHttpsExchange(call);

  switch (reply.End) {
  case THttpsEnd::Answered:
  // A redirect is not followed; its 3xx status goes back to the caller like any other answer.
  case THttpsEnd::Redirected:
    break;
  case THttpsEnd::ConnectTimedOut:
    // Dividing by 1000.0 keeps fractions: 10000 ms reads as 10 and 1500 ms as 1.5, where integer
    // division would give 1.
    throw EUvalueReportPortalError(
        QStringLiteral("Could not connect to the maker's portal within %1 seconds.")
            .arg(timeouts.ConnectMs / 1000.0));
  case THttpsEnd::ReadTimedOut:
    throw EUvalueReportPortalError(
        QStringLiteral("The maker's portal did not answer within %1 seconds.")
            .arg(timeouts.ReadMs / 1000.0));
  case THttpsEnd::DeadlinePassed:
    throw EUvalueReportPortalError(
        QStringLiteral("The maker's portal did not send its whole reply within %1 seconds.")
            .arg(timeouts.DeadlineMs / 1000.0));
  case THttpsEnd::TooLarge:
    throw EUvalueReportPortalError(QStringLiteral("The reply of the maker's portal is too large."));
  default:
    throw EUvalueReportPortalError(
        QStringLiteral("Could not reach the maker's portal: %1")
            .arg(HttpsFailureText(reply, call.Limits, QStringLiteral("the maker's portal"))));
  }
  TUvalueReportPortalReply result;
  result.Status = reply.Status;
  result.Body = reply.Body;
  return result;
}

} // namespace

QString TUvalueReportPortalReply::ErrorText() const {
  // A body of blanks counts as empty, so a 503 with only a line break reads "HTTP 503".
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

// Nothing is put between the parts, so BaseUrl must end in a slash: ".../api/" gives
// ".../api/templates".
QString GetTemplatesUrl(const QString &BaseUrl) {
  return QStringLiteral("%1templates").arg(BaseUrl);
}

QString GetReportUrl(const QString &BaseUrl, const QString &TemplateName) {
  // The name "A&B 2" becomes "A%26B%202". Both values go into one arg() call, which does not
  // search inserted text for place markers, so such percent codes stay intact.
  return QStringLiteral("%1uvaluereport?templateName=%2")
      .arg(BaseUrl, QString::fromLatin1(QUrl::toPercentEncoding(TemplateName)));
}

TUvalueReportPortalReply GetTemplatesReply() {
  const QString base = GetBasePortalUrl();
  // An unset base is passed on as an empty address, which RunPortalCall reports as a portal that
  // is not set up.
  return RunPortalCall("GET", base.isEmpty() ? QString() : GetTemplatesUrl(base), QByteArray());
}

TUvalueReportPortalReply PostReportJson(const QByteArray &Json, const QString &TemplateName) {
  const QString base = GetBasePortalUrl();
  return RunPortalCall("POST", base.isEmpty() ? QString() : GetReportUrl(base, TemplateName), Json);
}

void ReadTemplates(const QByteArray &Reply, TUSectionsToPrint &Sections) {
  // Destroys the templates held so far, even if the reply proves unusable; pointers taken from the
  // list before this are no longer valid.
  Sections.TemplatesFromPortal.clear();
  const QJsonDocument doc = QJsonDocument::fromJson(Reply);
  // Malformed JSON gives a null document, which is no array either and so ends here.
  if (!doc.isArray())
    return;
  for (const QJsonValue &v : doc.array()) {
    if (!v.isObject())
      continue;
    const QJsonObject o = v.toObject();
    if (!o.contains(QLatin1String("name")) || !o.contains(QLatin1String("needsHeaderImage")))
      continue;
    const QJsonValue needs = o.value(QLatin1String("needsHeaderImage"));
    // Any value but a boolean is compared as text: "TRUE" counts as true, while the number 1 has
    // no text here and counts as false.
    const bool needsHeader =
        needs.isBool() ? needs.toBool()
                       : needs.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    const QJsonValue name = o.value(QLatin1String("name"));
    // A name that is no JSON string is converted, so the number 12 becomes "12".
    Sections.TemplatesFromPortal.push_back(std::make_unique<TReportTemplate>(
        name.isString() ? name.toString() : name.toVariant().toString(), needsHeader));
  }
}

bool IsPdfWithoutPages(const QByteArray &Pdf) {
  // A PDF may carry a little junk before its header, never more than the first kilobyte.
  if (!Pdf.left(1024).contains("%PDF-"))
    return true;
  // A reply of 4096 bytes is still searched; one of 4097 is taken to have pages.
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
    // Statuses below 400 must fail too: a 204 gives "Portal returned HTTP 204" rather than an
    // empty PDF.
    if (reply.Status != 200) {
      Error = QStringLiteral("Portal returned HTTP %1").arg(reply.Status);
      return false;
    }
    if (IsPdfWithoutPages(reply.Body)) {
      Error = QStringLiteral("Portal returned a PDF with no pages");
      return false;
    }
    // Filled as the last step, so Pdf stays empty on each failing path.
    Pdf = reply.Body;
    return true;
  } catch (const std::exception &e) {
    // EUvalueReportPortalError stores its text as UTF-8, so it is read back the same way.
    Error = QString::fromUtf8(e.what());
  }
  return false;
}
