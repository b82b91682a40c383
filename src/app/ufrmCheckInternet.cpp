/*
 * Tries a fixed list of web addresses and then a portal greeting, and shows each outcome as a row.
 * Activating the window starts RunCheck, which clears the last run's state and calls ProbeAddress
 * for each entry, then PortalApiCheck. Both add rows, message lines and failures, and the failure
 * count decides whether the support button appears. Waiting is done in nested event loops, so
 * FRunning blocks a second run and keeps the window open meanwhile. The greeting and the support
 * request go through replaceable seams, which may be empty.
 */
#include "ufrmCheckInternet.h"

#include "uCheckForInternet.h"
#include "uContainment.h"
#include "uHelpFiles.h"
#include "uIniFile.h"
#include "uMainWindowSeams.h"
#include "uQelFilenames.h"
#include "udmQelLogging.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMetaEnum>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QSslConfiguration>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

namespace {

// Longest text of a row.
constexpr int MaxRowText = 150;
// AddRow stores the row's state under this role and RowState reads it back.
constexpr int StateRole = Qt::UserRole;
const QString PortalApiCheckName = QStringLiteral("Portal API Check");

// HostKey is a settings key, not a host name; ReadHostSetting looks the host up at each probe. The
// same key may appear twice with different paths.
struct TAddress {
  const char *HostKey;
  const char *Path;
};
// The addresses the program depends on, in the order they are tried.
constexpr TAddress Addresses[] = {
    {HostKey::MainSite, "/"},
    {HostKey::Portal, "/"},
    {HostKey::DownloadSite, "/"},
    {HostKey::BoilerDatabaseSite, "/"},
    {HostKey::PcdbSite, "/sap/"},
    {HostKey::IssueTracker, "/"},
    {HostKey::CalculationService, "/"},
    {HostKey::SchemeLodgement, "/"},
    {HostKey::EpcRegisterSearch, "/"},
    {HostKey::EpcRegisterIntegration, "/"},
    {HostKey::DownloadSite, "/downloads/UvalueDB_version.asp"},
};

// Restores the cursor however the check ends.
struct TWaitCursor {
  // Override cursors form a stack, so each set needs exactly one restore. A copy would restore
  // twice, hence the deleted copy operations.
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor &) = delete;
  TWaitCursor &operator=(const TWaitCursor &) = delete;
};

// Zero or a negative setting falls back to the default. Qt takes a transfer timeout of 0 as no
// timeout, which would let a stalled server hold the check for good.
int CheckTimeoutMs() {
  const TMemIniFile ini(TQelFilenames::IniFileName());
  const int ms = ini.ReadInteger(QString::fromLatin1(HostsSection),
                                 QString::fromLatin1(HostKey::InternetCheckTimeoutMs),
                                 DefaultInternetCheckTimeoutMs);
  return ms > 0 ? ms : DefaultInternetCheckTimeoutMs;
}

// valueToKey returns null for a number the enum does not name; such a value, say 12345, is shown
// as "NetworkError 12345".
QString ErrorName(QNetworkReply::NetworkError Error) {
  const char *name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(Error);
  return name ? QString::fromLatin1(name) : QStringLiteral("NetworkError %1").arg(int(Error));
}

// Lets the new row show while the next address is tried.
void ShowProgress() {
  // Painting goes on, while clicks and keys stay queued, so the user cannot act on the window in
  // the middle of a run.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

TCheckInternetSeams &CheckInternetSeams() {
  static TCheckInternetSeams seams;
  return seams;
}

TfrmCheckInternet::TfrmCheckInternet(QWidget *parent)
    : QDialog(parent), FvsTree(new QTreeWidget(this)),
      FbtnSendSupportRequest(new QPushButton(QStringLiteral("Send support request"), this)),
      FbtnOK(new QPushButton(QStringLiteral("OK"), this)),
      FbtnNoInternetHelp(new QPushButton(QStringLiteral("Help"), this)) {
  setObjectName(QStringLiteral("frmCheckInternet"));
  setWindowTitle(QStringLiteral("Check Internet Access"));

  auto *top = new QFrame(this);
  top->setObjectName(QStringLiteral("pnlTop"));
  auto *heading = new QLabel(windowTitle(), top);
  QFont bold = heading->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  heading->setFont(bold);
  auto *topLayout = new QHBoxLayout(top);
  topLayout->addWidget(heading);

  FvsTree->setObjectName(QStringLiteral("vsTree"));
  FvsTree->setHeaderHidden(true);
  FvsTree->setRootIsDecorated(false);
  FvsTree->setColumnCount(1);
  FvsTree->setIconSize(QSize(24, 24));
  FvsTree->setMinimumSize(620, 340);
  // Long results scroll sideways instead of being cut at the window's edge.
  FvsTree->header()->setStretchLastSection(false);
  FvsTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

  FbtnSendSupportRequest->setObjectName(QStringLiteral("btnSendSupportRequest"));
  // Hidden until a run ends with at least one failure.
  FbtnSendSupportRequest->setVisible(false);
  FbtnOK->setObjectName(QStringLiteral("btnOK"));
  FbtnOK->setDefault(true);
  FbtnNoInternetHelp->setObjectName(QStringLiteral("btnNoInternetHelp"));
  ConnectContained(FbtnOK, &QPushButton::clicked, this, &QDialog::accept, QStringLiteral("btnOK"));
  ConnectContained(FbtnSendSupportRequest, &QPushButton::clicked, this,
                   &TfrmCheckInternet::btnSendSupportRequestClick,
                   QStringLiteral("btnSendSupportRequest"));
  // The help path is worked out at each click, not when the window is built.
  ConnectContained(
      FbtnNoInternetHelp, &QPushButton::clicked, this,
      [] { OpenHelpFile(HelpFilePath(WinHelpFileName)); }, QStringLiteral("btnNoInternetHelp"));

  auto *bottom = new QHBoxLayout;
  bottom->addWidget(FbtnNoInternetHelp);
  bottom->addStretch();
  bottom->addWidget(FbtnSendSupportRequest);
  bottom->addWidget(FbtnOK);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(top);
  // The stretch of 1 gives the tree the extra height when the window grows.
  layout->addWidget(FvsTree, 1);
  layout->addLayout(bottom);
}

TfrmCheckInternet::~TfrmCheckInternet() = default;

// A null row reads as rsFailed, so callers need not test for it.
TfrmCheckInternet::TRowState TfrmCheckInternet::RowState(const QTreeWidgetItem *Row) {
  return static_cast<TRowState>(Row ? Row->data(0, StateRole).toInt() : int(rsFailed));
}

// The base class handles the event first. Activation can also arrive while a check is running, and
// RunCheck's FRunning test drops it. Contain keeps an exception of the check from leaving this
// override.
bool TfrmCheckInternet::event(QEvent *Event) {
  const bool handled = QDialog::event(Event);
  // Also on coming back from the support-request dialog: the user may have fixed something.
  if (Event->type() == QEvent::WindowActivate)
    Contain(QStringLiteral("FormActivate"), [this] { RunCheck(); });
  return handled;
}

// Escape and the window's close button both end up here. OK is disabled during a run, so that way
// out is closed as well.
void TfrmCheckInternet::reject() {
  // The check runs in local event loops; the window must outlive them.
  if (!FRunning)
    QDialog::reject();
}

// Returns true only if each address and the portal check succeeded. A call made during a run
// returns false at once and leaves that run's rows alone.
bool TfrmCheckInternet::RunCheck() {
  if (FRunning)
    return false;
  FRunning = true;
  // The destructor runs on an exception too; otherwise FRunning would stay true, and the window
  // could neither be rejected nor check again. The cursor is declared later, so it is restored
  // before OK is enabled.
  struct TDone {
    TfrmCheckInternet *Form;
    ~TDone() {
      Form->FbtnOK->setEnabled(true);
      Form->FRunning = false;
    }
  } done{this};
  const TWaitCursor cursor;
  FvsTree->clear();
  FMessages.clear();
  FbtnOK->setEnabled(false);
  FErrorsLogged = false;
  FbtnSendSupportRequest->setVisible(false);
  FFailCount = 0;

  for (const TAddress &a : Addresses)
    ProbeAddress(QString::fromLatin1(a.HostKey), QString::fromLatin1(a.Path));
  PortalApiCheck();

  // With no support seam set, the button still appears but is disabled, and its tooltip gives the
  // reason.
  if (FFailCount > 0) {
    const bool support = bool(CheckInternetSeams().SendSupportRequest);
    FbtnSendSupportRequest->setEnabled(support);
    FbtnSendSupportRequest->setToolTip(
        support ? QString() : QString::fromLatin1(SupportRequestNotAvailableHint));
    FbtnSendSupportRequest->setVisible(true);
  }
  return FFailCount == 0;
}

// Only the row is cut to MaxRowText; FMessages receives the full text from the callers. The icon
// separates an address with no answer (critical) from a missing setting or a wrong greeting
// (warning).
void TfrmCheckInternet::AddRow(const QString &Text, TRowState State) {
  auto *row = new QTreeWidgetItem(FvsTree, QStringList{Text.left(MaxRowText)});
  row->setData(0, StateRole, int(State));
  const QStyle::StandardPixmap icon = State == rsSuccess  ? QStyle::SP_DialogApplyButton
                                      : State == rsFailed ? QStyle::SP_MessageBoxWarning
                                                          : QStyle::SP_MessageBoxCritical;
  row->setIcon(0, style()->standardIcon(icon));
  FvsTree->scrollToItem(row);
}

void TfrmCheckInternet::ProbeAddress(const QString &HostKey, const QString &Path) {
  const QUrl url = HttpsUrlForHost(ReadHostSetting(HostKey), Path);
  // An empty URL counts as a failure without a request being made. For the path "/sap/" the name
  // becomes the key followed by "(/sap/)", which tells apart entries that share a host.
  if (url.isEmpty()) {
    const QString name = Path == QLatin1String("/") ? HostKey : HostKey + " (" + Path + ")";
    const QString text = QStringLiteral("Not configured: %1").arg(name);
    AddRow(text, rsFailed);
    FMessages.append(QStringLiteral("Failed - %1").arg(text));
    ++FFailCount;
    ShowProgress();
    return;
  }

  QNetworkRequest request(url);
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setProtocol(QSsl::TlsV1_2OrLater);
  request.setSslConfiguration(tls);
  // Redirects are followed, except from https to plain http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setHeader(QNetworkRequest::UserAgentHeader,
                    QStringLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64) QEL-InternetCheck"));
  request.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
  // A stalled server must not hold the window.
  request.setTransferTimeout(CheckTimeoutMs());
  // The reply is deleted when this function returns, after the loop has ended, and so not from
  // within its own finished signal.
  std::unique_ptr<QNetworkReply> reply(FIdHTTP.get(request));
  if (!reply->isFinished()) {
    // The transfer timeout aborts a stalled reply, which also emits finished, so the loop ends in
    // that case too.
    QEventLoop loop;
    ConnectContained(
        reply.get(), &QNetworkReply::finished, &loop, [&loop] { loop.quit(); },
        QStringLiteral("ProbeAddress"));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }

  // Any HTTP answer, an error status too, proves the address can be reached.
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // The status attribute is missing when no HTTP answer came, as after a failed name lookup or a
  // refused connection. A 404 therefore counts as a success and is shown as "HTTP 404".
  const bool success = status.isValid();
  QString result;
  if (success) {
    result = QStringLiteral("HTTP %1").arg(status.toInt());
  } else {
    result = QStringLiteral("%1: %2").arg(ErrorName(reply->error()), reply->errorString());
    // Only the first network failure of a run is logged, so a machine without a connection does
    // not add an entry for each address.
    if (!FErrorsLogged) {
      FErrorsLogged = true;
      LogEventQuietly(reply->errorString(), url.toString(), eltException);
    }
    ++FFailCount;
  }
  const QString address = url.toString();
  AddRow(QStringLiteral("%1  (%2)").arg(address, result), success ? rsSuccess : rsException);
  FMessages.append(
      QStringLiteral("%1 - %2 - %3")
          .arg(success ? QStringLiteral("Success") : QStringLiteral("Exception"), address, result));
  ShowProgress();
}

// A missing seam is thrown as an error so that it takes the same path as a failing call: one row,
// one message, one failure. The reply is compared with its quotes but without regard to case, so
// "Hello" in quotes passes and a bare hello does not.
void TfrmCheckInternet::PortalApiCheck() {
  QString reply;
  try {
    if (!CheckInternetSeams().PortalGreeting)
      throw std::runtime_error("The portal API is not available");
    reply = CheckInternetSeams().PortalGreeting();
  } catch (...) {
    AddRow(PortalApiCheckName, rsException);
    FMessages.append(QStringLiteral("Except - %1").arg(PortalApiCheckName));
    ++FFailCount;
    return;
  }
  // The greeting is the JSON string "hello".
  if (reply.toLower() == QLatin1String("\"hello\"")) {
    AddRow(PortalApiCheckName, rsSuccess);
    FMessages.append(QStringLiteral("Success - %1").arg(PortalApiCheckName));
  } else {
    // The unexpected reply is put in the row and the message, so the report shows what came back.
    AddRow(QStringLiteral("%1 (%2)").arg(PortalApiCheckName, reply), rsFailed);
    FMessages.append(QStringLiteral("Failed - %1 (%2)").arg(PortalApiCheckName, reply));
    ++FFailCount;
  }
}

// The seam is tested again because it can change between the end of the run and the click.
void TfrmCheckInternet::btnSendSupportRequestClick() {
  if (CheckInternetSeams().SendSupportRequest)
    CheckInternetSeams().SendSupportRequest(this, FMessages);
}

// No call to RunCheck is needed here: the window starts its check when exec shows it and it
// becomes active.
void ShowCheckInternetWindow() {
  TfrmCheckInternet window(QApplication::activeWindow());
  window.exec();
}

// The hook builds a new window at each call, so no rows or messages carry over from one opening to
// the next.
void RegisterCheckInternetWindow() {
  RegisterCheckForInternetHooks();
  ShowCheckInternetWindowHook() = [] { ShowCheckInternetWindow(); };
}
