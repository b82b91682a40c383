#pragma once
// The client side of the accreditation scheme's web services: the authenticated HTTPS GET and
// POST of the address lookup and the direct lodgement, the reading of the scheme's error
// replies, the lodgement envelope, and the reachability question every web call asks first.
// It also holds the one HTTPS exchange every service client of this folder runs.
//
// Every call makes its own network client, uses it once and frees it, and waits on the calling
// thread in a local event loop until the server answers, the connection fails, nothing has
// arrived for the read time-out or the whole call has taken longer than its deadline
// (uSap10ServiceSettings.h). A reply larger than MaxServiceReplyBytes is refused as it streams.
// TLS 1.2 or later with certificate verification; redirects are not followed, so credentials
// never go to another host. Hosts come from the main ini, the password from the credential
// store; a missing one raises EServiceCallError before anything is sent.
//
// On the GUI thread the wait shows the window the GUI registered (SetServiceCallWaitFactory): a
// modal window with Cancel that takes the user's input while the call runs, so nothing can be
// edited under it. Without one, user input is held back until the call has ended.
//
// The reachability check lives above this layer: the main window registers it at start-up
// (SetInternetCheckHooks). Until it does, the program counts itself online.

#include "Sap_Var.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

// A call that got no answer from the server: a setting or secret missing, no connection,
// TLS failure, time-out, a dropped connection. The text is for the user and holds no secret.
class EServiceCallError : public std::runtime_error {
public:
  explicit EServiceCallError(const QString &Message) : std::runtime_error(Message.toStdString()) {}
  QString Message() const { return QString::fromUtf8(what()); }
};

// The request went out whole and the connection closed before any reply: the service may have
// acted on it. It was not sent again.
class EServiceCallNoReply : public EServiceCallError {
public:
  using EServiceCallError::EServiceCallError;
};

// The user cancelled the call while it waited.
class EServiceCallCancelled : public EServiceCallError {
public:
  using EServiceCallError::EServiceCallError;
};

// ---- Reachability ----

struct TInternetCheckHooks {
  // Whether the internet can be reached now.
  std::function<bool()> IsInternetReachable;
  // Offers the internet check (the check asks only once per run).
  std::function<void()> AskToRunInternetCheck;
};
// Registers the hooks; empty members go back to "online" and "do nothing".
void SetInternetCheckHooks(const TInternetCheckHooks &Hooks);

// True when no check is registered. Called on the calling thread, also by the worksheet call on
// its worker thread: the registered check must answer safely from any thread.
bool IsInternetAvailable();
// Runs the registered AskToRunInternetCheck, if any.
void AskToRunInternetCheckHook();

// ---- The HTTPS exchange ----

struct TServiceRequest {
  QByteArray Method = "GET"; // "GET" or "POST"
  QString Url;
  QList<QPair<QByteArray, QByteArray>> Headers;
  QByteArray Body;
  int ReadTimeoutMs = 0; // 0: the setting
  int DeadlineMs = 0;    // 0: the setting
  // What to call the service in failure texts ("the SAP 10 calculation service").
  QString ServiceName;
};

struct TServiceReply {
  int Status = 0; // HTTP status
  QString ReasonPhrase;
  QByteArray Body;
  QString ContentType;
  // The status is 400 or more (the HTTP layer's protocol error).
  bool IsHttpError() const { return Status >= 400; }
  // The body as text (UTF-8 unless the reply names another character set).
  QString Text() const;
};

// Runs one request, and sends it once. Raises EServiceCallError when no HTTP status came back
// (no connection, TLS failure, time-out, deadline passed, dropped connection, a reply larger than
// MaxServiceReplyBytes, a redirect), EServiceCallNoReply when the connection closed after the
// whole request went out, EServiceCallCancelled when the user cancelled it.
TServiceReply RunServiceRequest(const TServiceRequest &Request);

inline constexpr qint64 MaxServiceReplyBytes = 64LL * 1024 * 1024;

// ---- Waiting on the GUI thread ----

// The window the GUI shows while a call made on the GUI thread waits. Made when the call
// starts, freed when it ends.
class TServiceCallWait {
public:
  virtual ~TServiceCallWait() = default;
  // How much of the reply has come: bytes received, bytes announced (-1 when not announced).
  virtual void Progress(qint64 Received, qint64 Total) = 0;
};
// Makes the window for a call to ServiceName ("the SAP 10 calculation service"). The window is
// modal and takes the user's input; its Cancel sets Cancel. A null window holds input back.
using TServiceCallWaitFactory = std::function<std::unique_ptr<TServiceCallWait>(
    const QString &ServiceName, std::atomic<bool> &Cancel)>;
// Registers the factory; an empty one goes back to no window.
void SetServiceCallWaitFactory(TServiceCallWaitFactory Factory);

// A readable, short text for an error reply: an HTML page gives its title (or its text,
// shortened), anything else is returned as it is.
QString ShortErrorText(const QString &Body);

// ---- Scheme service ----

// The fixed user name of every scheme and address call.
inline constexpr const char *SchemeServiceUserName = "QEL_SAP_Designer";

// Authenticated GET. Status and Reply from the answer; on an error status ErrorText holds the
// parsed error reply.
void SchemeHttpGet(const QString &URL, int &Status, QString &ErrorText, QString &Reply);
// Authenticated POST of Body as "text/plain"; returns the status. On an error status Reply holds
// the parsed error reply.
int SchemeHttpPost(const QString &URL, const QByteArray &Body, QString &Reply);

// True for 200 only.
bool IsHttpOK(int Status);

// The readable message of a server's error reply.
QString ParseResponseMessage(const QString &Text);

// The addresses matching a postcode or search text. Reply is cleared first; Status and
// ErrorText are written only when a request was made.
void GetAddressList(const QString &SearchText, Countries Country, QString &Reply,
                    QString &ErrorText, int &Status, TEPC_API_Selection Selection);
// The details (with UPRN) of one address of a list; never for Scotland.
void GetAddressDetails(const QString &AddressId, Countries Country, TEPC_API_Selection Selection,
                       QString &Reply, QString &ErrorText, int &Status);

// The lodgement envelope around an EPC XML (values escaped, the XML as Base64 of its UTF-8).
QString BuildLodgementEnvelope(qint64 JobReference, const QString &AssessorId,
                               const QString &EpcXml);
// A job reference from 1000000001 to 2147483646.
qint64 NewLodgementJobReference();

// Lodges the EPC directly; returns the HTTP status, or -1 when the internet cannot be reached.
// The training selection raises EServiceCallError "NO SAP10 API for training".
int DirectLodgeSAP10EPC(const QString &EpcXml, TEPC_API_Selection Selection, QString &Reply);
