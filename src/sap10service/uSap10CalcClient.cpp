/*
 * Builds requests to the SAP 10 calculation service, sends them and hands the answers on. Each
 * calling form first tests for internet, then CalcRequest gathers address, key and timeouts and
 * raises if the address or key is missing. CallCalculationApi reports to the windows by broadcast,
 * the waiting forms return text, and CallWorksheetApi may run on a worker: it fetches its settings
 * from the GUI thread, sends on its own thread and posts the result back. The endpoint family
 * follows the current dwelling's SAP version, not the XML passed in.
 */
#include "uSap10CalcClient.h"

#include "SAP_10_Data.h"
#include "uBuilding.h"
#include "uCalcItem.h"
#include "uMessages.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSap10ServiceSettings.h"
#include "udmQelLogging.h"

#include <QCoreApplication>
#include <QDir>
#include <QSemaphore>
#include <QThread>
#include <functional>
#include <memory>

namespace {

const char *const CalcServiceName = "the SAP 10 calculation service";

// How long the worksheet worker waits for the GUI thread to read the settings for it.
constexpr int GuiThreadHopTimeoutMs = 30000;

// Without a settings instance the live endpoint is used.
bool UseDevCalcEndpoint() {
  const auto *qel = static_cast<const TQelSingle *>(TSingleton::FindInstance(typeid(TQelSingle)));
  return qel && qel->GetUseDevCalcEndpoint();
}

bool CurrentDwellingIsSap10_3() {
  const TSAP_10_Dwelling *dwelling = CurrentSAP10Dwelling();
  // No dwelling, or one without SAP 10 data, counts as not 10.3, so CurrentFamily falls back to
  // the 10.2 addresses.
  return dwelling && dwelling->SAP_10_Data() && dwelling->SAP_10_Data()->SAP10_Version == SAP_10_3;
}

// What differs between the SAP versions: the settings key of the host, and the path put after the
// host for live and for development.
struct TFamily {
  const char *HostKey;
  const char *LivePath;
  const char *DevelopmentPath;
};
constexpr TFamily Family10_2{ServiceKeySap102CalcHost, "/sap10/v2", "/sap10dev/v2"};
constexpr TFamily Family10_3{ServiceKeySap103CalcHost, "/103/live/v2", "/103/dev/v2"};

QString BaseOf(const TFamily &Family, bool Development) {
  const QString host = ServiceBaseAddress(Family.HostKey);
  // An unset host must give an empty result, not a bare path: EndpointOf passes the emptiness on
  // and CalcRequest turns it into an error that names the settings key.
  if (host.isEmpty())
    return QString();
  return host + QLatin1String(Development ? Family.DevelopmentPath : Family.LivePath);
}

QString BaseOf(const TFamily &Family) {
  return BaseOf(Family, UseDevCalcEndpoint());
}

const TFamily &CurrentFamily() {
  return CurrentDwellingIsSap10_3() ? Family10_3 : Family10_2;
}

QString EndpointOf(const TFamily &Family, const char *Name) {
  const QString base = BaseOf(Family);
  return base.isEmpty() ? QString() : base + QLatin1Char('/') + QLatin1String(Name);
}

// The request of every calling form. Raises before anything is sent when the host or the key
// is not set.
TServiceRequest CalcRequest(const TFamily &Family, const char *EndpointName, const QString &Xml) {
  const QString url = EndpointOf(Family, EndpointName);
  if (url.isEmpty())
    throw EServiceCallError(
        QStringLiteral("The address of the SAP 10 calculation service is not set (\"%1\", "
                       "section [%2], key %3).")
            .arg(QDir::toNativeSeparators(TQelFilenames::IniFileName()),
                 QLatin1String(ServicesIniSection), QLatin1String(Family.HostKey)));
  // Read on each call, so a changed key takes effect with the next request.
  const QString apiKey = ServiceSecret(SecretKeySap10CalcApiKey);
  if (apiKey.isEmpty())
    throw EServiceCallError(
        QStringLiteral("The API key of the SAP 10 calculation service is not set (credential "
                       "store, key \"%1\"). Nothing was sent.")
            .arg(QLatin1String(SecretKeySap10CalcApiKey)));
  QString text = Xml;
  if (text.startsWith(QChar(0xFEFF)))
    text.remove(0, 1); // the service takes UTF-8 without a byte-order mark
  TServiceRequest request;
  request.Method = "POST";
  request.Url = url;
  request.ServiceName = QLatin1String(CalcServiceName);
  // Read with the other settings, so the worksheet worker reads none of them itself.
  request.ReadTimeoutMs = ServiceReadTimeoutMs();
  request.DeadlineMs = ServiceDeadlineMs();
  request.Headers = {{"Accept", "application/xml"},
                     {"x-api-key", apiKey.toUtf8()},
                     {"Content-Type", "application/xml"}};
  request.Body = text.toUtf8();
  return request;
}

TServiceRequest CalculationRequest(quint8 Mode, const QString &Xml) {
  // Mode 1 asks for ratings; every other value asks for the compliance report.
  return CalcRequest(CurrentFamily(),
                     Mode == 1 ? CalculateRatingsEndpointName : ComplianceReportEndpointName, Xml);
}

TServiceRequest WorksheetRequest(bool Scottish, const QString &Xml) {
  // Scottish worksheets use the 10.2 family whatever the current dwelling's version is.
  return Scottish ? CalcRequest(Family10_2, ScotlandComplianceWorksheetEndpointName, Xml)
                  : CalcRequest(CurrentFamily(), FullSAPWorksheetEndpointName, Xml);
}

// The results the current dwelling holds; empty when none.
QString CurrentDwellingResults() {
  const TSAP_10_Dwelling *dwelling = CurrentSAP10Dwelling();
  const TCalcItem *item =
      dwelling && dwelling->SAP_10_Data() ? dwelling->SAP_10_Data()->CalcItem() : nullptr;
  return item ? item->CalcResults() : QString();
}

void Broadcast(const TCalculateMessage &Message) {
  TMessageManager::DefaultManager().SendMessage(Message);
}

// The URL and the failure only: the request's headers (the key) never reach the log.
void LogNoAnswer(const QString &Url, const QString &Failure) {
  LogEventQuietly(QStringLiteral("SAP 10 calculation service not reached"),
                  QStringLiteral("URL: %1\r\n%2").arg(Url, Failure), eltError);
}

// Sends the request and logs a failed call before passing it on. Handlers are tried in order, so a
// cancellation is rethrown before the logging handler can see it.
TServiceReply Run(const TServiceRequest &Request) {
  try {
    return RunServiceRequest(Request);
  } catch (const EServiceCallCancelled &) {
    throw; // the user's own doing, not a fault of the service
  } catch (const EServiceCallError &e) {
    LogNoAnswer(Request.Url, e.Message());
    throw;
  }
}

bool OnGuiThread() {
  const QCoreApplication *app = QCoreApplication::instance();
  // With no application object there is no event loop to post to, so the caller's thread is
  // treated as the GUI thread and work runs directly.
  return !app || QThread::currentThread() == app->thread();
}

// Runs F on the GUI thread later; an exception of F is logged, as nothing may unwind through
// the event loop.
void PostToGuiThread(std::function<void()> F) {
  // On the GUI thread F runs at once and its exceptions reach the caller. From another thread it
  // is queued and may run after the caller has returned, so F must own whatever it uses.
  if (OnGuiThread()) {
    F();
    return;
  }
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [F = std::move(F)] {
        try {
          F();
        } catch (const std::exception &e) {
          LogEventQuietly(QStringLiteral("Worksheet reply listener failed"),
                          QString::fromUtf8(e.what()), eltException);
        } catch (...) {
          LogEventQuietly(QStringLiteral("Worksheet reply listener failed"),
                          QStringLiteral("Unknown error"), eltException);
        }
      },
      Qt::QueuedConnection);
}

// What the worker needs from the GUI thread before it sends: the reachability answer and the
// request (settings and the key are read there, where the credential store may ask the user).
struct TWorksheetStart {
  // Three outcomes: Online false means nothing else was tried; Ready true means Request can be
  // sent; Online true with Ready false means Error tells why no request could be built.
  bool Online = true;
  bool Ready = false;
  QString Error;
  TServiceRequest Request;
};

TWorksheetStart PrepareWorksheetCall(bool Scottish, const QString &Xml) {
  TWorksheetStart start;
  start.Online = IsInternetAvailable();
  if (!start.Online)
    return start;
  // A missing address or key becomes text in Error, because this may run inside a queued call
  // where an exception must not escape into the event loop.
  try {
    start.Request = WorksheetRequest(Scottish, Xml);
    start.Ready = true;
  } catch (const std::exception &e) {
    start.Error = QString::fromUtf8(e.what());
  }
  return start;
}

// The GUI thread answers through shared state, so a worker that gave up waiting leaves nothing
// dangling behind.
TWorksheetStart PrepareOnGuiThread(bool Scottish, const QString &Xml) {
  // Queueing to the own thread and then waiting would block the very loop that has to run the
  // call, until the timeout expired.
  if (OnGuiThread())
    return PrepareWorksheetCall(Scottish, Xml);
  struct TShared {
    QSemaphore Done;
    TWorksheetStart Start;
  };
  // Owned by both sides: if the worker times out, the queued call still writes into living memory
  // and the last owner frees it.
  auto shared = std::make_shared<TShared>();
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [shared, Scottish, Xml] {
        // Start must be filled before the release, since the worker reads it as soon as the
        // semaphore lets it through.
        shared->Start = PrepareWorksheetCall(Scottish, Xml);
        shared->Done.release();
      },
      Qt::QueuedConnection);
  // Gives up after 30 seconds. Online keeps its default of true in the failed result, so the
  // caller reports an error and does not offer the internet check.
  if (!shared->Done.tryAcquire(1, GuiThreadHopTimeoutMs)) {
    TWorksheetStart failed;
    failed.Error = QStringLiteral("The settings of the SAP 10 calculation service could not be "
                                  "read in time.");
    return failed;
  }
  return shared->Start;
}

} // namespace

// ---- Endpoints ----

QString GetKCEBaseURL_SAP10_2() {
  // The forms without an argument follow the development setting; those with a bool ignore it, so
  // a caller can ask for either address.
  return BaseOf(Family10_2);
}
QString GetKCEBaseURL_SAP10_3() {
  return BaseOf(Family10_3);
}
QString GetKCEBaseURL_SAP10_2(bool UseDevEndpoint) {
  return BaseOf(Family10_2, UseDevEndpoint);
}
QString GetKCEBaseURL_SAP10_3(bool UseDevEndpoint) {
  return BaseOf(Family10_3, UseDevEndpoint);
}

QString GetCalculateRatingsEndpoint() {
  return EndpointOf(CurrentFamily(), CalculateRatingsEndpointName);
}
QString GetComplianceReportEndpoint() {
  return EndpointOf(CurrentFamily(), ComplianceReportEndpointName);
}
QString GetFullSAPWorksheetEndpoint() {
  return EndpointOf(CurrentFamily(), FullSAPWorksheetEndpointName);
}
QString GetScotlandComplianceWorksheetEndpoint() {
  return EndpointOf(Family10_2, ScotlandComplianceWorksheetEndpointName);
}

QString GetComplianceReportServiceURL_SAP10_2() {
  // The report service has a host key of its own and one fixed path, so the development setting
  // does not affect it.
  const QString host = ServiceBaseAddress(ServiceKeySap102ComplianceReportHost);
  return host.isEmpty() ? QString() : host + QStringLiteral("/compliance-report");
}
QString GetComplianceReportServiceURL_SAP10_3() {
  const QString host = ServiceBaseAddress(ServiceKeySap103ComplianceReportHost);
  return host.isEmpty() ? QString() : host + QStringLiteral("/compliance-report");
}

// ---- Calling forms ----

void CallCalculationApi(const QString &Xml, quint8 Mode) {
  // Returns without a broadcast, so the windows keep the state they had.
  if (!IsInternetAvailable())
    return;
  // Built before the start is broadcast: a missing address or key raises here, while no window
  // shows a running calculation yet.
  const TServiceRequest request = CalculationRequest(Mode, Xml);
  // Taken before the start message, as a listener may change the dwelling's results when it
  // arrives. After a cancellation they are sent out again with status 200, like a finished
  // calculation.
  const QString resultsBefore = CurrentDwellingResults();
  Broadcast(TCalculateMessage(0, QString(), QString(), cmsCalcStarted, QString()));
  TServiceReply reply;
  try {
    reply = Run(request);
  } catch (const EServiceCallCancelled &) {
    // Cancelled: every window goes back to the dwelling as it was before the call.
    if (resultsBefore.isEmpty())
      Broadcast(TCalculateMessage(0, QString(), QString(), cmsCalcNeeded, QString()));
    else
      Broadcast(TCalculateMessage(200, resultsBefore, QString(), cmsFinishedOK, QString()));
    throw;
  } catch (const EServiceCallError &e) {
    // No window may stay "calculating": the failure is broadcast before it is raised.
    Broadcast(TCalculateMessage(0, QString(), Xml, cmsFinishedFailed, e.Message()));
    throw;
  }
  // Only status 200 counts as success. An HTTP error sends a shortened error text and no results;
  // any other status is reported as failed too, but with its reply text.
  if (reply.Status == 200)
    Broadcast(TCalculateMessage(reply.Status, reply.Text(), Xml, cmsFinishedOK, QString()));
  else if (reply.IsHttpError())
    Broadcast(TCalculateMessage(reply.Status, QString(), Xml, cmsFinishedFailed,
                                ShortErrorText(reply.Text())));
  else
    Broadcast(TCalculateMessage(reply.Status, reply.Text(), Xml, cmsFinishedFailed, QString()));
}

void CallCalculationApiAndWait(const QString &Xml, quint8 Mode, QString &Reply) {
  // Cleared first, so an old text can never pass for an answer when the call ends early.
  Reply.clear();
  if (!IsInternetAvailable())
    return;
  const TServiceRequest request = CalculationRequest(Mode, Xml);
  const TServiceReply reply = Run(request);
  if (!reply.IsHttpError()) {
    Reply = reply.Text();
    return;
  }
  // An HTTP error is logged and not raised, which leaves Reply empty; a call that got no answer
  // has already raised out of Run.
  LogEventQuietly(QStringLiteral("HTTP/1.1 %1 %2").arg(reply.Status).arg(reply.ReasonPhrase),
                  ShortErrorText(reply.Text()), eltException);
  LogEventQuietly(QStringLiteral("URL"), request.Url, eltInformation);
  LogEventQuietly(QStringLiteral("XML"), Xml, eltInformation);
}

// Empty text can mean no internet, an HTTP error or an empty reply; the caller cannot tell them
// apart from the result.
QString CallCalculationApiAndWait(const QString &Xml, quint8 Mode) {
  QString reply;
  CallCalculationApiAndWait(Xml, Mode, reply);
  return reply;
}

void RequestWorksheetJson(const QString &Xml, bool Scottish, QString &Reply) {
  // Reply is written only by a successful answer. Offline or after an HTTP error it keeps what the
  // caller put in, unlike in CallCalculationApiAndWait.
  if (!IsInternetAvailable()) {
    AskToRunInternetCheckHook();
    return;
  }
  const TServiceReply reply = Run(WorksheetRequest(Scottish, Xml));
  if (!reply.IsHttpError())
    Reply = reply.Text();
}

void CallWorksheetApi(const QString &Xml, bool Scottish) {
  const TWorksheetStart start = PrepareOnGuiThread(Scottish, Xml);
  // The internet check is posted because this may be a worker thread; no worksheet message follows
  // in this case.
  if (!start.Online) {
    PostToGuiThread([] { AskToRunInternetCheckHook(); });
    return;
  }
  // Stays -1 unless the service gave a usable reply, so listeners get -1 with an error text for an
  // HTTP error as well.
  int code = -1;
  QString json;
  QString error = start.Error;
  bool noAnswer = !start.Ready;
  if (start.Ready) {
    try {
      // Calls RunServiceRequest and not Run, so a failure is not logged on this thread; the posted
      // function below logs it.
      const TServiceReply reply = RunServiceRequest(start.Request);
      if (reply.IsHttpError()) {
        error = ShortErrorText(reply.Text());
      } else {
        code = reply.Status;
        json = reply.Text();
      }
    } catch (const std::exception &e) {
      error = QString::fromUtf8(e.what());
      noAnswer = true;
    }
  }
  const QString url = start.Request.Url;
  // Everything is captured by value, since the function may run after this call has ended. An HTTP
  // error is an answer, so it is sent to the listeners but not logged as unreachable; url is empty
  // when no request was built.
  PostToGuiThread([code, error, json, noAnswer, url] {
    if (noAnswer)
      LogNoAnswer(url, error);
    TMessageManager::DefaultManager().SendMessage(TWorksheetApiMessage(code, error, json));
  });
}
