/*
 * Sends requests to the portal over HTTPS and turns the JSON replies into log entries, result
 * fields and an update announcement. Portal requests pass through Call, which reads the host and
 * key afresh each time; PostChecked then decides for the POSTs which failures raise and which come
 * back as text. A product check loads its last day, version and installation GUID from the
 * registry when it is built. Request leaves the reply in FJsonResults and ProcessReply reads it
 * from there, so that order must be kept. The competent-member check does all its work in its
 * constructor.
 */
#include "uPortalApi.h"

#include "WyAppVerInfo.h"
#include "uCheckForInternet.h"
#include "uHttpsExchange.h"
#include "uIniFile.h"
#include "uMessages.h"
#include "uQelSingle.h"
#include "uSecretStore.h"
#include "uSingle.h"
#include "udmQelLogging.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>
#include <QUuid>
#include <memory>

namespace {

// Stands for "never checked": it lies before today, so the daily check finds itself due. As a day
// number it is -657434, which FromDelphiDate turns back into the same date.
const QDate EarliestDate(100, 1, 1);
const QDate DelphiEpoch(1899, 12, 30);

enum class TMethod { Get, Post };

struct TCallResult {
  bool Answered = false; // an HTTP reply came, whatever its status
  int Status = 0;
  QByteArray Body;
  QString ErrorText;
};

// A read result other than Ok gives an empty key, and trimming makes a key of blanks count as
// missing too, so callers need only test for empty.
QString ApiKey() {
  QString key;
  if (ReadSecret(QString::fromLatin1(SecretKeyPortalApiKey), key) != TSecretResult::Ok)
    return QString();
  return key.trimmed();
}

// A missing host or key is reported like a failed exchange: Answered stays false and ErrorText
// says why. Callers must test Answered before Status, which is still 0 then.
TCallResult Call(TMethod Method, const QString &Operation, const QByteArray &Body,
                 const QByteArray &Accept) {
  TCallResult result;
  const QString base = PortalApiBaseUrl();
  if (base.isEmpty()) {
    result.ErrorText =
        QStringLiteral("Not configured: %1").arg(QString::fromLatin1(HostKey::Portal));
    return result;
  }
  const QString key = ApiKey();
  if (key.isEmpty()) {
    result.ErrorText = QStringLiteral("The portal API key is not in the credential store");
    return result;
  }
  THttpsCall call;
  call.Method = Method == TMethod::Get ? "GET" : "POST";
  call.Url = QUrl(base + Operation);
  call.Headers = {{"Accept", Accept}, {"Content-Type", Accept}, {"x-api-key", key.toUtf8()}};
  if (Method == TMethod::Post)
    call.Body = Body;
  call.Limits = {PortalApiTimeoutMs, PortalApiTimeoutMs, PortalApiDeadlineMs, MaxPortalReplyBytes};
  // The key must not follow a redirect: a redirect is answered as the error status it is.
  call.Redirects = THttpsRedirects::None;
  const THttpsResult reply = RunHttpsExchange(call);
  // A refused redirect still carries a status, so it is passed on as an answer. A 302 then fails
  // IsErrorStatus's 2xx range and is handled as an error reply, not as a lost connection.
  if (reply.Answered() || reply.End == THttpsEnd::Redirected) {
    result.Answered = true;
    result.Status = reply.Status;
    result.Body = reply.Body;
  } else {
    result.ErrorText = HttpsFailureText(reply, call.Limits, QStringLiteral("the portal"));
  }
  return result;
}

bool IsErrorStatus(int Status) {
  return Status < 200 || Status >= 300;
}

void LogProtocolError(const TCallResult &Result) {
  LogEvent(QStringLiteral("HTTP/1.1 %1").arg(Result.Status), QString::fromUtf8(Result.Body),
           eltException);
}

// Only a 2xx reply keeps its number. No answer and an error status both return Status 0, so a 404
// comes back as {0, body} and its number goes to the log alone. RaiseOnSocket concerns a missing
// answer only; an error status is returned in either case.
TPortalReply PostChecked(const QString &Operation, const QString &Json, bool RaiseOnSocket,
                         bool ProductCheck) {
  const TCallResult r = Call(TMethod::Post, Operation, Json.toUtf8(), "application/json");
  if (!r.Answered) {
    if (RaiseOnSocket)
      throw EPortalApiError(r.ErrorText);
    LogEvent(QStringLiteral("EIdSocketError Running Product Check"), QString(), eltError);
    LogEvent(r.ErrorText, QString(), eltException);
    return {0, r.ErrorText};
  }
  if (IsErrorStatus(r.Status)) {
    if (ProductCheck)
      LogEvent(QStringLiteral("EIdHTTPProtocolException Running Product Check"), QString(),
               eltError);
    LogProtocolError(r);
    return {0, QString::fromUtf8(r.Body)};
  }
  return {r.Status, QString::fromUtf8(r.Body)};
}

bool InternetReachable() {
  TSingletonRef<TCheckForInternetSingle> check;
  // A null checker counts as offline.
  return check->CheckForInternet() && check->CheckForInternet()->Check();
}

// A JSON string with its quotes and escapes: the text of a one-element array without brackets.
QString JsonStringText(const QString &Value) {
  // The array wrapper lets Qt do the escaping, and cutting the first and last byte removes the
  // brackets: a"b becomes ["a\"b"] and then "a\"b" with its outer quotes.
  const QByteArray text = QJsonDocument(QJsonArray{Value}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(text.mid(1, text.size() - 2));
}

// Whole days since 30 December 1899: 1 January 1900 gives 2.0, and earlier dates give negative
// numbers.
double ToDelphiDate(const QDate &Date) {
  return double(DelphiEpoch.daysTo(Date));
}

// The cast drops a time of day stored as a fraction, so 2.75 gives the same date as 2.0.
QDate FromDelphiDate(double Value) {
  return DelphiEpoch.addDays(qint64(Value));
}

} // namespace

QString PortalApiBaseUrl() {
  const char *key = TQelSingle::UseTestPortalFromTestIni() ? PortalTestHostKey : HostKey::Portal;
  const QUrl url =
      HttpsUrlForHost(ReadHostSetting(QString::fromLatin1(key)), QStringLiteral("/api/"));
  return url.isEmpty() ? QString() : url.toString();
}

bool PortalApiConfigured() {
  return !PortalApiBaseUrl().isEmpty() && !ApiKey().isEmpty();
}

QString TQEL_Portal_API::RunApiCall_Hello() {
  const TCallResult r =
      Call(TMethod::Get, QStringLiteral("hello"), QByteArray(), "application/xml");
  if (!r.Answered)
    throw EPortalApiError(r.ErrorText);
  if (IsErrorStatus(r.Status))
    LogProtocolError(r);
  return QString::fromUtf8(r.Body);
}

TPortalReply TQEL_Portal_API::RunProductCheck(const QString &Json) {
  return PostChecked(QStringLiteral("productcheck"), Json, false, true);
}

TPortalReply TQEL_Portal_API::RunUvalueCompetentMemberCheck(const QString &Json) {
  return PostChecked(QStringLiteral("uvaluecompetentmembercheck"), Json, true, false);
}

QString PortalGreeting() {
  return TQEL_Portal_API::RunApiCall_Hello();
}

TProductIdentity RunningProductIdentity() {
  TProductIdentity id;
  id.ComputerName = QSysInfo::machineHostName();
  const TVersionInfo info(nullptr, QCoreApplication::applicationFilePath());
  id.ProductName = info.GetByIndex(8);
  id.MajorVersion = info.GetFileVersionPart(0);
  id.MinorVersion = info.GetFileVersionPart(1);
  id.ReleaseVersion = info.GetFileVersionPart(2);
  id.Build = info.GetFileVersionPart(3);
  return id;
}

// ---------------------------------------------------------------------------------------------

TQEL_Portal_Product_Check::TQEL_Portal_Product_Check()
    : TQEL_Portal_Product_Check(RunningProductIdentity(), TSeams()) {}

TQEL_Portal_Product_Check::TQEL_Portal_Product_Check(const TProductIdentity &Identity, TSeams Seams)
    : FSeams(std::move(Seams)), FComputerName(Identity.ComputerName),
      FProductName(Identity.ProductName), FMajorVersion(Identity.MajorVersion),
      FMinorVersion(Identity.MinorVersion), FReleaseVersion(Identity.ReleaseVersion),
      FBuild(Identity.Build) {
  TRegistryIniFile reg;
  const QString section = ProductSection();
  FLastProductCheck =
      reg.ValueExists(section, QStringLiteral("LastProductCheck"))
          ? FromDelphiDate(reg.ReadFloat(section, QStringLiteral("LastProductCheck"), 0))
          : EarliestDate;
  FLastProductVersion = reg.ReadString(section, QStringLiteral("LastProductVersion"), QString());
  const QString common = QString::fromLatin1(QelCommonSection);
  FQelGUID = reg.ReadString(common, QStringLiteral("QELGUID"), QString()).trimmed();
  // The identifier is made once and written back at once, so later checks report the same one. Its
  // section does not contain the product name, so products using this registry section share it.
  if (FQelGUID.isEmpty()) {
    FQelGUID = QUuid::createUuid().toString(QUuid::WithoutBraces);
    reg.WriteString(common, QStringLiteral("QELGUID"), FQelGUID);
  }
}

QString TQEL_Portal_Product_Check::ProductSection() const {
  return QStringLiteral("%1/%2").arg(QString::fromLatin1(ProductChecksSection), FProductName);
}

bool TQEL_Portal_Product_Check::IsConnectedToInternet() const {
  if (FSeams.IsConnectedToInternet)
    return FSeams.IsConnectedToInternet();
  return InternetReachable();
}

QString TQEL_Portal_Product_Check::GetProductVersion() const {
  return QStringLiteral("%1.%2.%3.%4")
      .arg(FMajorVersion)
      .arg(FMinorVersion)
      .arg(FReleaseVersion)
      .arg(FBuild);
}

QString TQEL_Portal_Product_Check::RequestJson() const {
  // QJsonObject sorts its keys; the order is the portal's, so the text is written in order.
  const std::pair<const char *, QString> members[] = {
      {"computername", FComputerName},
      {"qelguid", FQelGUID},
      {"productname", FProductName},
      {"majorversion", QString::number(FMajorVersion)},
      {"minorversion", QString::number(FMinorVersion)},
      {"releaseversion", QString::number(FReleaseVersion)},
      {"build", QString::number(FBuild)}};
  QString json = QStringLiteral("{");
  for (const auto &[key, value] : members) {
    if (json.size() > 1)
      json += QLatin1Char(',');
    // Both texts go into a single arg call, which replaces them in one pass. With chained calls, a
    // "%1" or "%2" inside a computer or product name could be taken for a placeholder.
    json += QStringLiteral("\"%1\":%2").arg(QString::fromLatin1(key), JsonStringText(value));
  }
  return json + QLatin1Char('}');
}

void TQEL_Portal_Product_Check::Request() {
  const TPortalReply reply = FSeams.RunProductCheck
                                 ? FSeams.RunProductCheck(RequestJson())
                                 : TQEL_Portal_API::RunProductCheck(RequestJson());
  // A failed call has Status 0 and leaves FResponseCode as it was, while FJsonResults is replaced
  // even then, by the error body or error text.
  if (reply.Status > 0)
    FResponseCode = reply.Status;
  FJsonResults = reply.Body;
}

void TQEL_Portal_Product_Check::DoDailyProductCheck() {
  // Returning before anything is stored keeps the check due, so the next start tries again.
  if (!IsConnectedToInternet()) {
    AskToRunInternetCheck();
    return;
  }
  const QDate today = FSeams.Today ? FSeams.Today() : QDate::currentDate();
  if (!(FLastProductCheck < today) && GetProductVersion() == FLastProductVersion)
    return;
  TMessageManager::DefaultManager().SendMessage(
      TSplashMessage(QStringLiteral("Checking for product updates...")));
  Request();
  FLastProductCheck = today;
  FLastProductVersion = GetProductVersion();
  {
    // The values are synced and the registry object is gone before ProcessReply, which can throw.
    TRegistryIniFile reg;
    reg.WriteFloat(ProductSection(), QStringLiteral("LastProductCheck"), ToDelphiDate(today));
    reg.WriteString(ProductSection(), QStringLiteral("LastProductVersion"), FLastProductVersion);
    reg.Sync();
  }
  ProcessReply();
}

// Neither reads nor updates the stored day, so a check on demand does not use up that day's
// start-up check.
void TQEL_Portal_Product_Check::DoProductCheck() {
  if (!IsConnectedToInternet()) {
    AskToRunInternetCheck();
    return;
  }
  Request();
  ProcessReply();
}

void TQEL_Portal_Product_Check::ResetLastProductCheckDate() {
  FLastProductCheck = EarliestDate;
  TRegistryIniFile reg;
  reg.WriteFloat(ProductSection(), QStringLiteral("LastProductCheck"), ToDelphiDate(EarliestDate));
  reg.Sync();
}

void TQEL_Portal_Product_Check::ProcessReply() {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(FJsonResults.toUtf8(), &error);
  // Failed calls arrive here too. The error text of a lost connection is not JSON and raises,
  // whereas an error status whose body is an object with "ok" is processed like a normal reply.
  if (error.error != QJsonParseError::NoError || !doc.isObject() ||
      !doc.object().contains(QLatin1String("ok")))
    throw EPortalReplyError("The product check's reply is not a JSON object holding \"ok\"");
  const QJsonObject reply = doc.object();
  // Only a JSON true counts: the string "true" or the number 1 gives false.
  FOK = reply.value(QLatin1String("ok")).toBool(false);
  if (!FOK)
    LogEvent(QStringLiteral("Product Check failed"), FJsonResults, eltError);
  // A missing key or a value that is not an array is skipped silently, since both lists are
  // optional. Each element gets its own log entry.
  const auto logArray = [&](const char *Key, const QString &Title, TQEL_EventLogType Type) {
    const QJsonValue value = reply.value(QLatin1String(Key));
    if (!value.isArray())
      return;
    for (const QJsonValue &element : value.toArray()) {
      // The element's own JSON text: a string keeps its quotes.
      const QByteArray text = QJsonDocument(QJsonArray{element}).toJson(QJsonDocument::Compact);
      LogEvent(Title, QString::fromUtf8(text.mid(1, text.size() - 2)), Type);
    }
  };
  logArray("warnings", QStringLiteral("Product Check Warning"), eltWarning);
  logArray("errors", QStringLiteral("Product Check Error"), eltError);
  const QString portalURL = reply.value(QLatin1String("portalURL")).toString();
  const QString updateVersion = reply.value(QLatin1String("updateVersion")).toString();
  const QString updateURL = reply.value(QLatin1String("updateURL")).toString();
  // The address alone decides whether an update is announced, even when "ok" is false; the portal
  // address and version may be empty in the message.
  if (!updateURL.isEmpty()) {
    LogEvent(QStringLiteral("Product Update Found"), updateURL, eltInformation);
    TMessageManager::DefaultManager().SendMessage(
        TProductUpdateFoundMessage(updateURL, portalURL, updateVersion));
  }
}

// ---------------------------------------------------------------------------------------------

TQEL_Portal_Validate_Uvalue_Competetent_Member::TQEL_Portal_Validate_Uvalue_Competetent_Member(
    const QString &MemberId, const QString &ApiKey, TIsConnected IsConnected) {
  // Returning from here leaves FResponseCode at 0 and FOK at false, so a caller cannot tell
  // offline from a refusal by FOK alone.
  if (!(IsConnected ? IsConnected() : InternetReachable())) {
    AskToRunInternetCheck();
    return;
  }
  // ApiKey here is the member's key and goes into the body; the portal's own key is added as a
  // header by Call.
  const TPortalReply reply =
      TQEL_Portal_API::RunUvalueCompetentMemberCheck(RequestJson(MemberId, ApiKey));
  FResponseCode = reply.Status;
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(reply.Body.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject())
    throw EPortalReplyError("The competent-member check's reply is not a JSON object");
  // Unlike the product check, a reply without "ok" does not raise; it counts as a refusal.
  FOK = doc.object().value(QLatin1String("ok")).toBool(false);
}

QString TQEL_Portal_Validate_Uvalue_Competetent_Member::RequestJson(const QString &MemberId,
                                                                    const QString &ApiKey) {
  // QJsonObject sorts its keys; the portal reads "id" first.
  return QStringLiteral("{\"id\":%1,\"apikey\":%2}")
      .arg(JsonStringText(MemberId), JsonStringText(ApiKey));
}
