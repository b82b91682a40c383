#include "uCheckForInternet.h"

#include "uHttpsExchange.h"
#include "uIniFile.h"
#include "uMessages.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "udmQelLogging.h"

#include <QCoreApplication>
#include <chrono>

namespace {

bool gAskedToRunInternetCheck = false;

// The thread may not write the log: the GUI thread does, when it next runs its events. The
// thread does not wait, and a log that cannot be written has nobody to tell.
void QueueLogMessage(const QString &Title, const QString &Detail, TQEL_EventLogType Type) {
  QCoreApplication *app = QCoreApplication::instance();
  if (!app)
    return;
  QMetaObject::invokeMethod(
      app, [Title, Detail, Type] { LogEventQuietly(Title, Detail, Type); }, Qt::QueuedConnection);
}

void LogPortalNotConfigured() {
  LogEventQuietly(QStringLiteral("Internet check: portal host not configured"),
                  QStringLiteral("Set [%1] %2 in %3; until then the program assumes it is online.")
                      .arg(QString::fromLatin1(HostsSection), QString::fromLatin1(HostKey::Portal),
                           TQelFilenames::IniFileName()),
                  // A state of the installation, not a fault of the user's work: no warning light.
                  eltInformation);
}

} // namespace

QUrl HttpsUrlForHost(const QString &Host, const QString &Path) {
  QString host = Host.trimmed();
  if (host.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
    host = host.mid(8);
  while (host.endsWith(QLatin1Char('/')))
    host.chop(1);
  if (host.isEmpty())
    return QUrl();
  for (const QChar c : host) {
    if (c.isSpace() || c.category() == QChar::Other_Control || QStringLiteral("/\\?#@").contains(c))
      return QUrl();
  }
  const QUrl url(QStringLiteral("https://") + host + Path, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
      url.scheme() != QLatin1String("https"))
    return QUrl();
  return url;
}

QString ReadHostSetting(const QString &Key) {
  const TMemIniFile ini(TQelFilenames::IniFileName());
  return ini.ReadString(QString::fromLatin1(HostsSection), Key, QString()).trimmed();
}

QUrl PortalRootUrl() {
  return HttpsUrlForHost(ReadHostSetting(QString::fromLatin1(HostKey::Portal)),
                         QStringLiteral("/"));
}

bool ProbePortal(const QUrl &PortalUrl, QStringList &Errors, const std::atomic<bool> *Abort) {
  Errors.clear();
  if (PortalUrl.isEmpty() || !PortalUrl.isValid()) {
    Errors.append(QStringLiteral("Not configured: %1").arg(QString::fromLatin1(HostKey::Portal)));
    return false;
  }
  // A new client each probe, made on the calling thread (the re-check thread has its own). The
  // probe carries nothing of ours, so it may follow the portal's redirects to other HTTPS hosts.
  THttpsCall call;
  call.Url = PortalUrl;
  call.Limits = {PortalProbeTimeoutMs, PortalProbeTimeoutMs, PortalProbeDeadlineMs,
                 MaxPortalProbeReplyBytes};
  call.Redirects = THttpsRedirects::AnyHttps;
  call.Cancel = Abort;
  const THttpsResult result = RunHttpsExchange(call);
  if (!result.Answered()) {
    Errors.append(QStringLiteral("Exception %1")
                      .arg(HttpsFailureText(result, call.Limits, PortalUrl.host())));
    return false;
  }
  if (result.Status >= 400) {
    Errors.append(QStringLiteral("Exception %1 answered with status %2 %3")
                      .arg(PortalUrl.host())
                      .arg(result.Status)
                      .arg(result.ReasonPhrase)
                      .trimmed());
    return false;
  }
  if (result.Body.isEmpty()) {
    Errors.append(QStringLiteral("QEL cannot access %1").arg(PortalUrl.toString()));
    return false;
  }
  return true;
}

bool ProbePortal(QStringList &Errors) {
  return ProbePortal(PortalRootUrl(), Errors);
}

// ---------------------------------------------------------------------------------------------

TCheckThread::TCheckThread(const QUrl &PortalUrl, int RecheckIntervalMs)
    : FPortalUrl(PortalUrl), FRecheckIntervalMs(RecheckIntervalMs) {}

TCheckThread::~TCheckThread() {
  Stop();
  wait();
}

void TCheckThread::Stop() {
  FTerminated.store(true);
  {
    const std::lock_guard<std::mutex> lock(FWakeMutex);
    FWakeSignalled = true;
  }
  FWakeEvent.notify_all();
}

void TCheckThread::run() {
  bool logged = false;
  while (!FTerminated.load()) {
    QStringList errors;
    if (ProbePortal(FPortalUrl, errors, &FTerminated)) {
      FConnected.store(true);
      return;
    }
    if (FTerminated.load())
      return;
    // Once per thread: a long outage must not fill the log.
    if (!logged) {
      logged = true;
      QueueLogMessage(QStringLiteral("Error connecting to internet"),
                      errors.join(QLatin1Char('\n')), eltError);
    }
    std::unique_lock<std::mutex> lock(FWakeMutex);
    FWakeEvent.wait_for(lock, std::chrono::milliseconds(FRecheckIntervalMs),
                        [this] { return FWakeSignalled; });
  }
}

// ---------------------------------------------------------------------------------------------

TCheckForInternet::TCheckForInternet(int RecheckIntervalMs)
    : TCheckForInternet(PortalRootUrl(), RecheckIntervalMs) {}

TCheckForInternet::TCheckForInternet(const QUrl &PortalUrl, int RecheckIntervalMs)
    : FPortalUrl(PortalUrl), FRecheckIntervalMs(RecheckIntervalMs),
      FContext(std::make_unique<QObject>()) {}

TCheckForInternet::~TCheckForInternet() {
  StopThread();
}

bool TCheckForInternet::ThreadRunning() const {
  return FCheckThread && !FCheckThread->isFinished();
}

bool TCheckForInternet::Check() {
  if (ThreadRunning())
    return false;
  if (FPortalUrl.isEmpty()) {
    // Nothing to probe: the features fail with their own messages when they are offline.
    // Once: the object lives for the whole run.
    if (!FPortalNotConfiguredLogged)
      LogPortalNotConfigured();
    FPortalNotConfiguredLogged = true;
    return FCurrentlyConnected;
  }
  QStringList errors;
  const bool result = ProbePortal(FPortalUrl, errors);
  if (!result)
    LogEvent(QStringLiteral("Check Internet Errors"), errors.join(QLatin1Char('\n')), eltError);
  if (result != FCurrentlyConnected) {
    FCurrentlyConnected = result;
    TMessageManager::DefaultManager().SendMessage(TInternetConnected(result));
  }
  if (!result)
    StartThread();
  return result;
}

void TCheckForInternet::StartThread() {
  if (ThreadRunning())
    return;
  StopThread();
  FCheckThread = std::make_unique<TCheckThread>(FPortalUrl, FRecheckIntervalMs);
  const quint64 generation = ++FGeneration;
  // Queued to the GUI thread, which owns the context object.
  FFinishedConnection = QObject::connect(FCheckThread.get(), &QThread::finished, FContext.get(),
                                         [this, generation] { ThreadTerminated(generation); });
  FCheckThread->start();
}

void TCheckForInternet::StopThread() {
  if (!FCheckThread)
    return;
  QObject::disconnect(FFinishedConnection);
  FCheckThread->Stop();
  FCheckThread->wait();
  FCheckThread.reset();
}

void TCheckForInternet::ThreadTerminated(quint64 Generation) {
  // A notification of a thread that has since been stopped or replaced says nothing.
  if (Generation != FGeneration || !FCheckThread || !FCheckThread->Connected())
    return;
  // A Check after the thread ended may already have brought the state back.
  if (FCurrentlyConnected)
    return;
  FCurrentlyConnected = true;
  TMessageManager::DefaultManager().SendMessage(TInternetConnected(true));
}

// ---------------------------------------------------------------------------------------------

TCheckForInternetSingle::~TCheckForInternetSingle() = default;

void TCheckForInternetSingle::Init() {
  TSingleton::Init();
  FCheckForInternet = std::make_unique<TCheckForInternet>();
}

void TCheckForInternetSingle::Done() {
  FCheckForInternet.reset();
  TSingleton::Done();
}

void RegisterCheckForInternetHooks() {
  TQelSingle::TSubsystemHooks hooks = TQelSingle::SubsystemHooks();
  hooks.AcquireCheckForInternet = [] { return TSingleton::Create<TCheckForInternetSingle>(); };
  hooks.ReleaseCheckForInternet = [](TCheckForInternetSingle *Single) {
    // At the registry's final clean-up the instance may already be gone.
    if (Single && TSingleton::FindInstance(typeid(TCheckForInternetSingle)) == Single)
      Single->Free();
  };
  hooks.CheckObjectOf = [](TCheckForInternetSingle *Single) {
    return Single ? Single->CheckForInternet() : nullptr;
  };
  TQelSingle::SetSubsystemHooks(hooks);
}

// ---------------------------------------------------------------------------------------------

std::function<void()> &ShowCheckInternetWindowHook() {
  static std::function<void()> hook;
  return hook;
}

void AskToRunInternetCheck() {
  if (gAskedToRunInternetCheck)
    return;
  // Set first: the window's own checks must not ask again while it is open.
  gAskedToRunInternetCheck = true;
  const int answer = PromptService().Ask(
      TPromptKind::Confirmation,
      QStringLiteral("QEL cannot access the internet, do you want to run an internet check?"),
      pbYes | pbNo, pbYes, QString());
  if (answer == pbYes && ShowCheckInternetWindowHook())
    ShowCheckInternetWindowHook()();
}

void ResetAskToRunInternetCheck() {
  gAskedToRunInternetCheck = false;
}
