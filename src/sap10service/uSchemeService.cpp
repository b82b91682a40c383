/*
 * Carries out the HTTPS exchange for service requests and builds the scheme's address look-up and
 * direct lodgement on it. A scheme call asks whether the internet is reachable, finds its host and
 * password, and passes a TServiceRequest to RunServiceRequest, which blocks until the exchange
 * ends. Failures without an HTTP answer are raised as EServiceCallError or a class derived from
 * it, whereas an HTTP error status is returned as a normal reply whose text ParseResponseMessage
 * makes readable. The internet hooks and the wait-window factory are process-wide state set from
 * outside.
 */
#include "uSchemeService.h"

#include "uHttpsExchange.h"
#include "uMessages.h"
#include "uOutsideXml.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uSap10ServiceSettings.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QThread>
#include <QUrl>

namespace {

// A function-local static is built at first use, so registration does not depend on the order in
// which static objects of other units are initialised.
TInternetCheckHooks &InternetCheckHooks() {
  static TInternetCheckHooks hooks;
  return hooks;
}

TServiceCallWaitFactory &ServiceCallWaitFactory() {
  static TServiceCallWaitFactory factory;
  return factory;
}

// False as well when no application object exists, in which case no wait window is made.
bool OnGuiThread() {
  const QCoreApplication *app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

QString ServiceNameOf(const TServiceRequest &Request) {
  return Request.ServiceName.isEmpty() ? QStringLiteral("the service") : Request.ServiceName;
}

// The few entities an error page uses in its text.
QString DecodeHtmlEntities(QString Text) {
  Text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
  Text.replace(QLatin1String("&lt;"), QLatin1String("<"));
  Text.replace(QLatin1String("&gt;"), QLatin1String(">"));
  Text.replace(QLatin1String("&quot;"), QLatin1String("\""));
  Text.replace(QLatin1String("&#39;"), QLatin1String("'"));
  Text.replace(QLatin1String("&apos;"), QLatin1String("'"));
  // The ampersand must come last: "&amp;lt;" then ends as the literal text "&lt;", where decoding
  // it first would turn it into "<".
  Text.replace(QLatin1String("&amp;"), QLatin1String("&"));
  return Text;
}

bool LooksLikeHtml(const QString &Text) {
  return Text.contains(QLatin1String("<html"), Qt::CaseInsensitive) ||
         Text.contains(QLatin1String("<!doctype html"), Qt::CaseInsensitive);
}

// Text between the first Open found at or after From and the following Close; null when either
// is missing.
QString Between(const QString &Text, const QString &Open, const QString &Close,
                qsizetype From = 0) {
  const qsizetype start = Text.indexOf(Open, From);
  if (start < 0)
    return QString();
  const qsizetype begin = start + Open.size();
  const qsizetype end = Text.indexOf(Close, begin);
  if (end < 0)
    return QString();
  // With nothing between the markers the result is empty but not null, so callers that test
  // isNull() still count it as found.
  return Text.mid(begin, end - begin);
}

QString XmlEscaped(const QString &Value) {
  // Working character by character into a new string keeps the ampersands it adds from being
  // escaped again, as repeated replacing in the wrong order would do.
  QString out;
  out.reserve(Value.size());
  for (const QChar c : Value) {
    switch (c.unicode()) {
    case '&':
      out += QLatin1String("&amp;");
      break;
    case '<':
      out += QLatin1String("&lt;");
      break;
    case '>':
      out += QLatin1String("&gt;");
      break;
    case '"':
      out += QLatin1String("&quot;");
      break;
    case '\'':
      out += QLatin1String("&apos;");
      break;
    default:
      out += c;
    }
  }
  return out;
}

// Builds the HTTP Basic header: the Base64 of "user:password" in UTF-8. A missing password raises
// here, before the caller has sent anything.
QList<QPair<QByteArray, QByteArray>> SchemeAuthHeaders() {
  const QString password = ServiceSecret(SecretKeySchemeServicePassword);
  if (password.isEmpty())
    throw EServiceCallError(
        QStringLiteral("The scheme service password is not set (credential store, key \"%1\").")
            .arg(QLatin1String(SecretKeySchemeServicePassword)));
  const QByteArray credentials =
      (QLatin1String(SchemeServiceUserName) + QLatin1Char(':') + password).toUtf8();
  return {{"Authorization", "Basic " + credentials.toBase64()}};
}

QString RequiredBaseAddress(const char *Key, const QString &What) {
  const QString base = ServiceBaseAddress(Key);
  if (base.isEmpty())
    throw EServiceCallError(QStringLiteral("The address of %1 is not set (main ini, section [%2], "
                                           "key %3).")
                                .arg(What, QLatin1String(ServicesIniSection), QLatin1String(Key)));
  return base;
}

const char *AddressServerKey(TEPC_API_Selection Selection) {
  switch (Selection) {
  case EpcLive:
    return ServiceKeyAddressServerLive;
  case EpcDevelopment:
    return ServiceKeyAddressServerDevelopment;
  case EpcTraining:
    return ServiceKeyAddressServerTraining;
  }
  // Reached only by a value outside the three selections, such as a number cast to the enum;
  // AddressServer turns the null into an error.
  return nullptr;
}

QString AddressServer(TEPC_API_Selection Selection) {
  const char *key = AddressServerKey(Selection);
  if (!key)
    throw EServiceCallError(
        QStringLiteral("There is no address server for the EPC API selection %1.")
            .arg(int(Selection)));
  return RequiredBaseAddress(key, QStringLiteral("the address server"));
}

// A path segment from user text: everything but the unreserved characters percent-encoded, so
// a "/", "?", "&" or "#" in the text cannot change which resource is asked for.
QString PathSegment(const QString &Text) {
  // Percent-encoding yields plain ASCII, so the Latin-1 conversion loses nothing. "1/2 High St"
  // becomes "1%2F2%20High%20St", still a single segment.
  return QString::fromLatin1(QUrl::toPercentEncoding(Text));
}

TServiceRequest SchemeRequest(const QByteArray &Method, const QString &URL) {
  TServiceRequest request;
  request.Method = Method;
  request.Url = URL;
  request.ServiceName = QStringLiteral("the scheme service");
  return request;
}

// Takes the authentication headers ready-made, so that DirectLodgeSAP10EPC can obtain them before
// it announces the lodgement.
int SchemePost(const QString &URL, const QByteArray &Body, QString &Reply,
               const QList<QPair<QByteArray, QByteArray>> &Auth) {
  TServiceRequest request = SchemeRequest("POST", URL);
  request.Headers = Auth;
  request.Headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/plain")));
  request.Body = Body;
  const TServiceReply reply = RunServiceRequest(request);
  Reply = reply.IsHttpError() ? ParseResponseMessage(reply.Text()) : reply.Text();
  return reply.Status;
}

} // namespace

// ---- Reachability ----

void SetInternetCheckHooks(const TInternetCheckHooks &Hooks) {
  InternetCheckHooks() = Hooks;
}

bool IsInternetAvailable() {
  const auto &hook = InternetCheckHooks().IsInternetReachable;
  return hook ? hook() : true;
}

void AskToRunInternetCheckHook() {
  const auto &hook = InternetCheckHooks().AskToRunInternetCheck;
  if (hook)
    hook();
}

// ---- The HTTPS exchange ----

QString TServiceReply::Text() const {
  const qsizetype at = ContentType.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
  if (at >= 0) {
    // The 8 skips "charset=". From 'text/html; charset="ISO-8859-1"; x=1' the section up to the
    // next semicolon is taken and its quotes removed, leaving ISO-8859-1.
    QString charset = ContentType.mid(at + 8).section(QLatin1Char(';'), 0, 0).trimmed();
    charset.remove(QLatin1Char('"'));
    if (charset.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) != 0) {
      QStringDecoder decoder(charset.toLatin1().constData());
      // A character set that the decoder does not know falls through to UTF-8 instead of failing
      // the reply.
      if (decoder.isValid())
        return decoder(Body);
    }
  }
  return QString::fromUtf8(Body);
}

void SetServiceCallWaitFactory(TServiceCallWaitFactory Factory) {
  ServiceCallWaitFactory() = std::move(Factory);
}

// Blocks the calling thread until the exchange ends. The address is checked first, then the window
// is made if this is the GUI thread, and the result is finally sorted into an exception or a
// reply.
TServiceReply RunServiceRequest(const TServiceRequest &Request) {
  const QString name = ServiceNameOf(Request);
  THttpsCall call;
  call.Method = Request.Method;
  call.Url = QUrl(Request.Url, QUrl::StrictMode);
  call.Headers = Request.Headers;
  call.Body = Request.Body;
  call.Limits.ConnectTimeoutMs = ServiceConnectTimeoutMs;
  // A positive limit in the request wins; otherwise the ini setting is read for this call.
  call.Limits.ReadTimeoutMs =
      Request.ReadTimeoutMs > 0 ? Request.ReadTimeoutMs : ServiceReadTimeoutMs();
  call.Limits.DeadlineMs = Request.DeadlineMs > 0 ? Request.DeadlineMs : ServiceDeadlineMs();
  call.Limits.MaxReplyBytes = MaxServiceReplyBytes;
  // A redirect would carry the credentials to wherever it points.
  call.Redirects = THttpsRedirects::None;
  // Checked before any window shows.
  if (!call.Url.isValid() || call.Url.scheme() != QLatin1String("https") ||
      call.Url.host().isEmpty())
    throw EServiceCallError(
        QStringLiteral("The address of %1 is not a valid HTTPS address.").arg(name));

  // On the GUI thread a modal window of the GUI's takes the user's input while the call waits.
  std::atomic<bool> cancel{false};
  // Declared after the cancel flag so that it is destroyed before it: the window holds a reference
  // to that flag and must not outlive it, also when an exception unwinds.
  std::unique_ptr<TServiceCallWait> wait;
  if (OnGuiThread() && ServiceCallWaitFactory())
    wait = ServiceCallWaitFactory()(name, cancel);
  if (wait) {
    // User input is let through only when a window exists to take it; the default for a call
    // without one is left as it is.
    call.HandleUserInput = true;
    call.Cancel = &cancel;
    call.Progress = [&wait](qint64 Received, qint64 Total) { wait->Progress(Received, Total); };
  }
  const THttpsResult reply = RunHttpsExchange(call);
  // The window is closed before any failure is raised, so a message the caller then shows does not
  // appear while the modal window is still up.
  wait.reset();

  // The two special endings are tested before the general one because their exceptions derive from
  // EServiceCallError. A caller that treats them differently must catch them ahead of the base
  // class.
  if (reply.End == THttpsEnd::Cancelled)
    throw EServiceCallCancelled(HttpsFailureText(reply, call.Limits, name));
  if (reply.End == THttpsEnd::NoReply)
    throw EServiceCallNoReply(HttpsFailureText(reply, call.Limits, name));
  if (!reply.Answered())
    throw EServiceCallError(HttpsFailureText(reply, call.Limits, name));
  // Any HTTP status that counts as answered arrives here, errors included: a 500 is returned, not
  // raised, so callers must check IsHttpError().
  TServiceReply result;
  result.Status = reply.Status;
  result.ReasonPhrase = reply.ReasonPhrase;
  result.Body = reply.Body;
  result.ContentType = reply.ContentType;
  return result;
}

QString ShortErrorText(const QString &Body) {
  if (!LooksLikeHtml(Body))
    return Body;
  static const QRegularExpression titleRe(QStringLiteral("<title[^>]*>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression tagRe(QStringLiteral("<[^>]*>"));
  // The back-reference makes the closing tag match the opening one, so a style block does not end
  // at a script's closing tag.
  static const QRegularExpression scriptRe(QStringLiteral("<(script|style)[^>]*>.*?</\\1>"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
  QString text;
  const QRegularExpressionMatch title = titleRe.match(Body);
  if (title.hasMatch())
    text = title.captured(1);
  // A blank title counts as none. Scripts and styles go first, content included, since removing
  // only their tags would leave their code in the message.
  if (text.trimmed().isEmpty()) {
    text = Body;
    text.remove(scriptRe);
    // A space instead of nothing keeps words apart that only a tag separated; simplified() below
    // then collapses the runs.
    text.replace(tagRe, QStringLiteral(" "));
  }
  text = DecodeHtmlEntities(text).simplified();
  constexpr int MaxLength = 200;
  // A text of 250 characters becomes 203: the first 200 and three dots.
  if (text.size() > MaxLength)
    text = text.left(MaxLength) + QStringLiteral("...");
  if (text.isEmpty())
    text = QStringLiteral("The server answered with an error page.");
  return text;
}

// ---- Scheme service ----

void SchemeHttpGet(const QString &URL, int &Status, QString &ErrorText, QString &Reply) {
  // Writes either ErrorText or Reply, never both; the other keeps what the caller passed in. If
  // the exchange raises, all three outputs stay untouched.
  TServiceRequest request = SchemeRequest("GET", URL);
  request.Headers = SchemeAuthHeaders();
  const TServiceReply reply = RunServiceRequest(request);
  Status = reply.Status;
  if (reply.IsHttpError())
    ErrorText = ParseResponseMessage(reply.Text());
  else
    Reply = reply.Text();
}

int SchemeHttpPost(const QString &URL, const QByteArray &Body, QString &Reply) {
  return SchemePost(URL, Body, Reply, SchemeAuthHeaders());
}

bool IsHttpOK(int Status) {
  return Status == 200;
}

QString ParseResponseMessage(const QString &Text) {
  // Tomcat's error page puts each value in the first underlined element after its bold label, so
  // the search starts at the label's position. Message and description fall back separately, and
  // the two are joined by a space.
  if (Text.contains(QLatin1String("<html><head><title>Apache Tomcat"))) {
    const auto part = [&](const QString &Label, const QString &Fallback) {
      const qsizetype at = Text.indexOf(Label);
      const QString value =
          at < 0 ? QString() : Between(Text, QStringLiteral("<u>"), QStringLiteral("</u>"), at);
      return value.isNull() ? Fallback : DecodeHtmlEntities(value).simplified();
    };
    return part(QStringLiteral("<b>message</b>"),
                QStringLiteral("Could not parse message in  ParseResponseMessage")) +
           QLatin1Char(' ') +
           part(QStringLiteral("<b>description</b>"),
                QStringLiteral("Could not parse description in  ParseResponseMessage"));
  }
  if (Text.contains(QLatin1String("<message>"))) {
    // Read as XML where the reply is a document within the limits of outside XML (entities
    // decoded, nothing external fetched).
    QDomDocument doc;
    // A reply that is refused or is not well-formed XML falls to the plain text search below,
    // which leaves entities undecoded.
    if (CheckOutsideXml(Text).Accepted() && doc.setContent(Text)) {
      const QDomNodeList found = doc.elementsByTagName(QStringLiteral("message"));
      if (!found.isEmpty())
        return found.at(0).toElement().text();
    }
    const QString value = Between(Text, QStringLiteral("<message>"), QStringLiteral("</message>"));
    if (!value.isNull())
      return value;
    return QStringLiteral("Could not parse Message from the following - ") + ShortErrorText(Text);
  }
  return ShortErrorText(Text);
}

void GetAddressList(const QString &SearchText, Countries Country, QString &Reply,
                    QString &ErrorText, int &Status, TEPC_API_Selection Selection) {
  // Offline, Reply ends empty while Status and ErrorText keep the caller's values, so they should
  // be initialised before the call.
  Reply.clear();
  if (!IsInternetAvailable()) {
    AskToRunInternetCheckHook();
    return;
  }
  QString url = AddressServer(Selection) + QStringLiteral("/service/address/Dom/getAddressList/");
  // Scottish searches keep their spaces, encoded as %20. For the other countries the spaces are
  // removed, so "AB1 2CD" is sent as "AB12CD".
  if (Country == id_Scotland) {
    url += QStringLiteral("SCT/") + PathSegment(SearchText);
  } else {
    QString search = SearchText;
    search.remove(QLatin1Char(' '));
    url += QStringLiteral("EAW/") + PathSegment(search);
  }
  SchemeHttpGet(url, Status, ErrorText, Reply);
}

void GetAddressDetails(const QString &AddressId, Countries Country, TEPC_API_Selection Selection,
                       QString &Reply, QString &ErrorText, int &Status) {
  Reply.clear();
  if (!IsInternetAvailable()) {
    AskToRunInternetCheckHook();
    return;
  }
  // The address is resolved before the country is tested, so a missing host raises even for
  // Scotland. The Scottish case then only prompts and returns, leaving Status and ErrorText as
  // passed.
  const QString base =
      AddressServer(Selection) + QStringLiteral("/service/address/Dom/getAddress/");
  if (Country == id_Scotland) {
    PromptError(QStringLiteral("Error this procedure should never be called for Scotland"));
    return;
  }
  SchemeHttpGet(base + QStringLiteral("EAW/") + PathSegment(AddressId), Status, ErrorText, Reply);
}

QString BuildLodgementEnvelope(qint64 JobReference, const QString &AssessorId,
                               const QString &EpcXml) {
  // The assessor's number is escaped because it is free text. The EPC needs no escaping, since the
  // Base64 alphabet contains no XML markup characters.
  return QStringLiteral("<VeltraneServiceRequest><Company_ID>QEL</Company_ID><Company_Job_Ref>") +
         QString::number(JobReference) +
         QStringLiteral("</Company_Job_Ref><Notes></Notes><Assessor_ID>") + XmlEscaped(AssessorId) +
         QStringLiteral("</Assessor_ID><EPC_XML>") +
         QString::fromLatin1(EpcXml.toUtf8().toBase64()) +
         QStringLiteral("</EPC_XML></VeltraneServiceRequest>");
}

// Both limits keep the reference at ten digits and within a signed 32-bit integer.
qint64 NewLodgementJobReference() {
  // bounded() excludes its upper limit.
  return QRandomGenerator::global()->bounded(qint64(1000000001), qint64(2147483647));
}

// Everything that can be missing is settled first, then the envelope is broadcast, then it is
// posted. Offline, it returns -1 and leaves Reply untouched.
int DirectLodgeSAP10EPC(const QString &EpcXml, TEPC_API_Selection Selection, QString &Reply) {
  if (!IsInternetAvailable()) {
    AskToRunInternetCheckHook();
    return -1;
  }
  const char *key = nullptr;
  switch (Selection) {
  case EpcLive:
    key = ServiceKeyLodgementServerLive;
    break;
  case EpcDevelopment:
    key = ServiceKeyLodgementServerDevelopment;
    break;
  case EpcTraining:
    throw EServiceCallError(QStringLiteral("NO SAP10 API for training"));
  }
  if (!key)
    throw EServiceCallError(
        QStringLiteral("There is no lodgement server for the EPC API selection %1.")
            .arg(int(Selection)));
  const QString url = RequiredBaseAddress(key, QStringLiteral("the lodgement server")) +
                      QStringLiteral("/restful/report/pushSAP10JobDirectLodge");
  // Fetched before the broadcast, so a missing password raises before listeners are told of a
  // lodgement.
  const auto auth = SchemeAuthHeaders();
  const QString envelope = BuildLodgementEnvelope(
      NewLodgementJobReference(), QelSettings().Assessor.AssessorAccreditationNumber, EpcXml);
  // Sent before the post, so listeners receive the envelope even when the post then fails; it does
  // not mean that the lodgement succeeded.
  TMessageManager::DefaultManager().SendMessage(TSAP10SentToEpcLodgement(envelope));
  return SchemePost(url, envelope.toUtf8(), Reply, auth);
}
