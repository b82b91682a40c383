#pragma once
// The maker's portal API: the greeting ("hello"), the product check and the competent-member
// check, and the product check's daily run at start-up.
//
// The portal is [Hosts] Portal of the main ini file (uCheckForInternet.h); with UseTestPortal of
// the test ini, [Hosts] TestPortal. The API lives under "/api/" of that host, over HTTPS only
// (TLS 1.2 or later, the certificate verified, no redirects so the key never goes elsewhere).
// The API key is a secret: it is read from the credential store under SecretKeyPortalApiKey and
// sent in the header "x-api-key"; it is never logged, shown or kept in a file. Every call waits
// in a local event loop (user input held back) for at most PortalApiTimeoutMs without progress
// and PortalApiDeadlineMs in all; a reply above MaxPortalReplyBytes is refused as it streams.
//
// Entry points for the main window:
//   start-up, when online and PortalApiConfigured() (inside the online-checks guard):
//       TQEL_Portal_Product_Check().DoDailyProductCheck();
//   "Check for product updates":   TQEL_Portal_Product_Check().DoProductCheck();
//   the internet-check window:     CheckInternetSeams().PortalGreeting = &PortalGreeting;
// A reply announcing an update sends TProductUpdateFoundMessage; the update window
// (src/app/ufrmProductUpdate.h) listens for it.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

inline constexpr const char *PortalTestHostKey = "TestPortal";
// Credential-store key of the portal's API key.
inline constexpr const char *SecretKeyPortalApiKey = "PortalApiKey";
// No progress for this long, connecting or reading, ends a call [ms].
inline constexpr int PortalApiTimeoutMs = 10000;
// A call ends after this long whatever trickles in [ms].
inline constexpr int PortalApiDeadlineMs = 30000;
// Largest reply accepted; a bigger one fails the call.
inline constexpr qint64 MaxPortalReplyBytes = 4LL * 1024 * 1024;

// Registry sections (subkeys of "Software\Quelmark").
inline constexpr const char *ProductChecksSection = "Product Checks";
inline constexpr const char *QelCommonSection = "QEL Common";

// A call that could not be made: no host, no key, or no answer (socket error, time-out). The
// text names no secret.
class EPortalApiError : public std::runtime_error {
public:
  explicit EPortalApiError(const QString &Message) : std::runtime_error(Message.toStdString()) {}
  QString Message() const { return QString::fromUtf8(what()); }
};

// A reply the product check cannot use (not a JSON object holding "ok").
class EPortalReplyError : public std::runtime_error {
public:
  explicit EPortalReplyError(const QString &Message) : std::runtime_error(Message.toStdString()) {}
};

struct TPortalReply {
  int Status = 0; // HTTP status; 0 when no answer came
  QString Body;
};

// "https://<portal>/api/" from the settings; empty when the portal is not configured.
QString PortalApiBaseUrl();
// Whether a call can be made at all: the portal's host is set and its API key is stored.
bool PortalApiConfigured();

class TQEL_Portal_API {
public:
  // GET base + "hello": the body. An error status gives its body (logged); no answer raises
  // EPortalApiError.
  static QString RunApiCall_Hello();
  // POST base + "productcheck". An error status gives its body, no answer the error text
  // (both logged, "... Running Product Check"); never raises for the network.
  static TPortalReply RunProductCheck(const QString &Json);
  // POST base + "uvaluecompetentmembercheck". As the greeting: no answer raises.
  static TPortalReply RunUvalueCompetentMemberCheck(const QString &Json);
};

// The greeting for the internet-check window's seam: the reply body; raises when no answer.
QString PortalGreeting();

// The portal's check that a U-value competent member's id and API key belong together. Online:
// posts {"id":..,"apikey":..} and takes FOK from the reply's "ok"; offline: the offline prompt,
// nothing sent, FOK false. A reply that is not a JSON object raises EPortalReplyError; no
// answer raises EPortalApiError. The key is sent in the request body only, never logged.
class TQEL_Portal_Validate_Uvalue_Competetent_Member {
public:
  // Empty: the program's reachability check.
  using TIsConnected = std::function<bool()>;
  TQEL_Portal_Validate_Uvalue_Competetent_Member(const QString &MemberId, const QString &ApiKey,
                                                 TIsConnected IsConnected = {});
  // The request's compact JSON text.
  static QString RequestJson(const QString &MemberId, const QString &ApiKey);

  int FResponseCode = 0;
  bool FOK = false;
};

// What a product check reports about this installation.
struct TProductIdentity {
  QString ComputerName;
  QString ProductName;
  int MajorVersion = 0, MinorVersion = 0, ReleaseVersion = 0, Build = 0;
};
// The running program's identity (host name, version resource).
TProductIdentity RunningProductIdentity();

class TQEL_Portal_Product_Check {
public:
  // What the check reaches outside itself; empty members take the program's own.
  struct TSeams {
    std::function<bool()> IsConnectedToInternet;                  // default: the reachability check
    std::function<QDate()> Today;                                 // default: the local date
    std::function<TPortalReply(const QString &)> RunProductCheck; // default: the portal
  };

  TQEL_Portal_Product_Check();
  TQEL_Portal_Product_Check(const TProductIdentity &Identity, TSeams Seams);

  // The start-up check: offline, the offline prompt and nothing else; otherwise a request when
  // the last check was before today or the version changed. The day and version are stored
  // before the reply is processed, so a failed check is not repeated that day. Raises
  // EPortalReplyError for an unusable reply.
  void DoDailyProductCheck();
  // The check on demand: offline, the offline prompt; otherwise request and process.
  void DoProductCheck();
  // Makes the next start check again.
  void ResetLastProductCheckDate();

  QString GetProductVersion() const;
  // The request: compact JSON, every value a string.
  QString RequestJson() const;
  // Reads FJsonResults: logs "ok" false, warnings and errors, and announces an update.
  void ProcessReply();

  bool IsConnectedToInternet() const;
  const QString &JsonResults() const { return FJsonResults; }
  int ResponseCode() const { return FResponseCode; }
  bool OK() const { return FOK; }
  QDate LastProductCheck() const { return FLastProductCheck; }
  const QString &LastProductVersion() const { return FLastProductVersion; }
  const QString &QelGUID() const { return FQelGUID; }

private:
  void Request();
  QString ProductSection() const;

  TSeams FSeams;
  QString FJsonResults;
  QDate FLastProductCheck; // earliest date when never checked
  QString FLastProductVersion;
  bool FOK = false;
  int FResponseCode = 0;
  QString FComputerName;
  QString FProductName;
  QString FQelGUID;
  int FMajorVersion = 0, FMinorVersion = 0, FReleaseVersion = 0, FBuild = 0;
};
