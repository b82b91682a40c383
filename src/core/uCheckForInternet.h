#pragma once
// Whether the internet can be reached. Every online feature asks TCheckForInternet::Check
// first (acquire TCheckForInternetSingle, Check, release). A failed check starts one background
// thread that probes the portal again every few seconds and, when the portal answers, the GUI
// thread sends TInternetConnected(true). Check and everything but TCheckThread::run belong to the
// GUI thread; the thread touches only its own fields, its own network client and a queued
// event-log entry.
//
// The addresses are settings of the main ini file (TQelFilenames::IniFileName()), section
// [Hosts]. Each value is a host with an optional port ("portal.example.com", "127.0.0.1:8443"),
// optionally written with a leading "https://"; the scheme is always https and the path is the
// caller's, so a setting can never change what is requested or downgrade it to plain http.
//   Portal                  the maker's portal (the reachability probe, path "/")
//   MainSite                the maker's main web site
//   DownloadSite            the maker's download site (also its materials-version page)
//   BoilerDatabaseSite      the PCDB's public boiler database site
//   PcdbSite                the public PCDB site
//   IssueTracker            the issue tracker that support reports go to
//   CalculationService      the remote SAP 10 calculation service
//   SchemeLodgement         the accreditation scheme's live lodgement service
//   EpcRegisterSearch       the government EPC register's public search site
//   EpcRegisterIntegration  the government EPC register's integration service
//   InternetCheckTimeoutMs  read time-out of each probe of the internet-check window [ms],
//                           default 120000
//   DownloadDeadlineSeconds the longest a product or materials file download may take [s],
//                           default 120

#include "uSingle.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

inline constexpr const char *HostsSection = "Hosts";
namespace HostKey {
inline constexpr const char *Portal = "Portal";
inline constexpr const char *MainSite = "MainSite";
inline constexpr const char *DownloadSite = "DownloadSite";
inline constexpr const char *BoilerDatabaseSite = "BoilerDatabaseSite";
inline constexpr const char *PcdbSite = "PcdbSite";
inline constexpr const char *IssueTracker = "IssueTracker";
inline constexpr const char *CalculationService = "CalculationService";
inline constexpr const char *SchemeLodgement = "SchemeLodgement";
inline constexpr const char *EpcRegisterSearch = "EpcRegisterSearch";
inline constexpr const char *EpcRegisterIntegration = "EpcRegisterIntegration";
inline constexpr const char *InternetCheckTimeoutMs = "InternetCheckTimeoutMs";
inline constexpr const char *DownloadDeadlineSeconds = "DownloadDeadlineSeconds";
} // namespace HostKey

inline constexpr int DefaultRecheckIntervalMs = 5000;
inline constexpr int PortalProbeTimeoutMs = 5000;
// A probe ends after this long whatever trickles in, and refuses a root page above the cap.
inline constexpr int PortalProbeDeadlineMs = 15000;
inline constexpr qint64 MaxPortalProbeReplyBytes = 4LL * 1024 * 1024;
inline constexpr int DefaultInternetCheckTimeoutMs = 120000;

// "https://<host><Path>" for a host setting; an empty URL when the host is empty or is anything
// but a plain host with an optional port (a path, query, user name or other scheme in it).
QUrl HttpsUrlForHost(const QString &Host, const QString &Path);
// The value of Key in [Hosts] of the main ini file, trimmed; empty when missing.
QString ReadHostSetting(const QString &Key);
// The portal's root page from the settings; empty when not configured.
QUrl PortalRootUrl();

// One probe of the portal: GET of its root page with TLS 1.2 or later, the certificate
// verified, redirects to HTTPS addresses followed, a 5 s connect and read time-out and a 15 s
// deadline. True when the reply has a body and no error status. Clears
// Errors and adds its error lines ("QEL cannot access %s", "Exception %s"); never raises.
// Abort, when given, is polled: setting it cuts the probe short (it then fails).
bool ProbePortal(const QUrl &PortalUrl, QStringList &Errors,
                 const std::atomic<bool> *Abort = nullptr);
// The same for the portal of the settings; "Not configured: Portal" when there is none.
bool ProbePortal(QStringList &Errors);

// The re-check thread: probes until the portal answers or Stop is called. Its owner frees it.
class TCheckThread : public QThread {
public:
  TCheckThread(const QUrl &PortalUrl, int RecheckIntervalMs);
  // Stops and waits for the thread.
  ~TCheckThread() override;

  // Marks the thread terminated and sets the wake event; a probe under way is cut short.
  void Stop();
  // True once a probe succeeded; read after the thread has finished.
  bool Connected() const { return FConnected.load(); }

protected:
  void run() override;

private:
  const QUrl FPortalUrl;
  const int FRecheckIntervalMs;
  std::mutex FWakeMutex;
  std::condition_variable FWakeEvent; // manual reset, set only by Stop
  bool FWakeSignalled = false;
  std::atomic<bool> FTerminated{false};
  std::atomic<bool> FConnected{false};
};

class TCheckForInternet {
public:
  // Reads the portal from the settings. RecheckIntervalMs is the re-check thread's sleep.
  explicit TCheckForInternet(int RecheckIntervalMs = DefaultRecheckIntervalMs);
  TCheckForInternet(const QUrl &PortalUrl, int RecheckIntervalMs);
  // Stops and joins the re-check thread.
  ~TCheckForInternet();
  TCheckForInternet(const TCheckForInternet &) = delete;
  TCheckForInternet &operator=(const TCheckForInternet &) = delete;

  // The reachability question. False at once while the re-check thread runs; otherwise one
  // probe, whose failure is logged ("Check Internet Errors") and starts the thread. A change of
  // state is sent as TInternetConnected. Without a configured portal nothing is probed and the
  // last known state is answered (logged once). Raises when the event log cannot be written.
  bool Check();

  // Starts the re-check thread unless one is running (a finished one is freed first).
  void StartThread();
  // Stops, joins and frees the thread without letting it report.
  void StopThread();

  bool CurrentlyConnected() const { return FCurrentlyConnected; }
  // True while the re-check thread exists and has not finished.
  bool ThreadRunning() const;
  const QUrl &PortalUrl() const { return FPortalUrl; }

private:
  // On the GUI thread when the thread ends: its success brings the state back online.
  void ThreadTerminated(quint64 Generation);

  bool FCurrentlyConnected = true; // assumed online until a probe says otherwise
  std::unique_ptr<TCheckThread> FCheckThread;
  QUrl FPortalUrl;
  int FRecheckIntervalMs;
  // Receives the thread's end on the GUI thread; its death discards a pending notification.
  std::unique_ptr<QObject> FContext;
  QMetaObject::Connection FFinishedConnection;
  quint64 FGeneration = 0; // which thread a pending end notification belongs to
  bool FPortalNotConfiguredLogged = false;
};

// Holds the one TCheckForInternet of the program.
class TCheckForInternetSingle : public TSingleton {
  friend class TSingleton;

public:
  TCheckForInternet *CheckForInternet() const { return FCheckForInternet.get(); }

protected:
  TCheckForInternetSingle() = default;
  ~TCheckForInternetSingle() override;
  void Init() override;
  void Done() override;

private:
  std::unique_ptr<TCheckForInternet> FCheckForInternet;
};

// Lets the application singleton hold the internet check (TQelSingle::CheckForInternet). Call
// once at start-up, before the application singleton is made.
void RegisterCheckForInternetHooks();

// The offline prompt of the online features: asks at most once per run whether to run the
// internet check, and on Yes calls the window hook below.
void AskToRunInternetCheck();
// Shows the internet-check window; set by the GUI (core has no windows). May be empty.
std::function<void()> &ShowCheckInternetWindowHook();
// Clears the asked-once flag (for tests: a run asks once).
void ResetAskToRunInternetCheck();
