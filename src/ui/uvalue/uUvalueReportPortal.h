#pragma once
// The report-rendering service of the maker's portal: the list of report templates and the PDF
// of one U-value report rendered from the report JSON.
//
// The service is the portal API's (PortalApiBaseUrl of uPortalApi.h: "/api/" of [Hosts] Portal,
// or of TestPortal with the test ini's UseTestPortal), over HTTPS only (TLS 1.2 or later, the
// certificate verified, no redirects, so the key never goes elsewhere). When the credential store
// holds a key under SecretKeyUvalueReportPortal it is sent in the header "x-api-key"; it is never
// logged or shown. Each call waits in a local event loop (user input held back): at most ConnectMs
// to connect, and at most ReadMs without progress once connected (below), so a stalled server
// cannot hang the window.
//
// Before a call the registered online check is asked (UvaluePortalOnlineCheck); offline,
// the offline prompt is offered and the call fails without touching the network.

#include "uPortalApi.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <stdexcept>

class TReportTemplate;
class TUSectionsToPrint;

// Credential-store key of the portal's API key (the same key the portal API uses).
inline constexpr const char *SecretKeyUvalueReportPortal = SecretKeyPortalApiKey;
struct TUvalueReportPortalTimeouts {
  int ConnectMs = 10000;
  int ReadMs = 60000;      // without progress
  int DeadlineMs = 300000; // the whole call, however the reply trickles in
};
// The time-outs in use (tests shorten them).
TUvalueReportPortalTimeouts &UvalueReportPortalTimeouts();
// Largest reply accepted [bytes]; a bigger one fails the call.
inline constexpr qint64 MaxUvalueReportPortalReplyBytes = 64LL * 1024 * 1024;
// A reply this small may be an empty PDF and is looked into [bytes].
inline constexpr qint64 SmallPdfReplyBytes = 4096;

// A call that could not be made: not configured, offline, no answer, time-out, too large. The
// text names no secret.
class EUvalueReportPortalError : public std::runtime_error {
public:
  explicit EUvalueReportPortalError(const QString &Message)
      : std::runtime_error(Message.toStdString()) {}
  QString Message() const { return QString::fromUtf8(what()); }
};

// An answer of the server; Status 200 for success, anything else is an error status whose text
// is in Body.
struct TUvalueReportPortalReply {
  int Status = 0;
  QByteArray Body;
  QString ErrorText() const; // the body as text, or "HTTP <status>" when it is empty
};

// Whether the internet can be reached; the lead registers the program's check (for example
// [] { TSingletonRef<TQelSingle> q; return q->CheckForInternet()->Check(); }). Empty: online.
std::function<bool()> &UvaluePortalOnlineCheck();

// "https://<portal>/api/"; empty when the portal is not configured.
QString GetBasePortalUrl();
// "%stemplates".
QString GetTemplatesUrl(const QString &BaseUrl);
// "%suvaluereport?templateName=%s", the name percent-encoded as one query value, so a template
// name can never change the address.
QString GetReportUrl(const QString &BaseUrl, const QString &TemplateName);

// GET of the templates. Raises EUvalueReportPortalError when no answer came.
TUvalueReportPortalReply GetTemplatesReply();
// POST of the report JSON for the template. Raises EUvalueReportPortalError when no answer came.
TUvalueReportPortalReply PostReportJson(const QByteArray &Json, const QString &TemplateName);

// Empties Sections.TemplatesFromPortal and fills it from the templates reply: each object of a
// JSON array holding both "name" and "needsHeaderImage" (true as JSON true or the text "true" in
// any case); anything else is skipped; a reply that is no JSON array leaves the list empty.
void ReadTemplates(const QByteArray &Reply, TUSectionsToPrint &Sections);

// True when the bytes are not a PDF with pages: no "%PDF-" header near the start, or a reply of
// at most SmallPdfReplyBytes holding "/Count 0".
bool IsPdfWithoutPages(const QByteArray &Pdf);

// Renders one report through the portal into Pdf without showing anything (the print-all). True
// when the portal gave a PDF with pages; otherwise Pdf is empty and Error says why ("No report
// template selected", "Portal returned HTTP %d" with the server's text, "Portal returned a PDF
// with no pages", or why the call failed). Never raises.
bool DownloadReportPdf(const QByteArray &Json, const TReportTemplate *Template, QString &Error,
                       QByteArray &Pdf);
