/*
 * Shows the update window when a product-update message arrives and opens the web addresses behind
 * its buttons. RegisterProductUpdateWindow subscribes to the message manager; a message leads to
 * ShowProductUpdateWindow, which builds the dialog from the message's version and two addresses
 * and blocks until it is closed. Both address buttons and the history link go through OpenAddress,
 * which checks the address before handing it to the hook or the desktop. The subscription id is
 * kept in one shared variable, so registering again replaces the earlier listener.
 */
#include "ufrmProductUpdate.h"

#include "uCheckForInternet.h"
#include "uContainment.h"
#include "uMessages.h"
#include "uPromptService.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {
// Id of the current subscription; 0 means there is none.
int gListener = 0;
} // namespace

std::function<void(const QUrl &)> &TfrmUpdateFound::OpenUrlHook() {
  static std::function<void(const QUrl &)> hook;
  return hook;
}

QUrl TfrmUpdateFound::ReleaseNotesUrl() {
  QUrl url = HttpsUrlForHost(ReadHostSetting(QString::fromLatin1(HostKey::Portal)),
                             QStringLiteral("/ReleaseNotes/ReleaseNotes"));
  // Returned before the query is added: a query would make the empty URL non-empty, and a caller
  // could no longer see that no portal is configured.
  if (url.isEmpty())
    return url;
  url.setQuery(QStringLiteral("productId=105&productName=QEL%20Designer%2010"));
  return url;
}

TfrmUpdateFound::TfrmUpdateFound(QWidget *Owner, const QString &UpdateVersion,
                                 const QString &PortalURL, const QString &DownloadURL)
    : QDialog(Owner), FDownloadURL(DownloadURL), FPortalURL(PortalURL),
      FUpdateVersion(UpdateVersion) {
  setObjectName(QStringLiteral("frmUpdateFound"));
  setWindowTitle(QStringLiteral("Update Found"));
  auto *layout = new QVBoxLayout(this);
  // Created without a parent: the dialog becomes the owner of this and the other widgets when they
  // enter its layout.
  auto *heading = new QLabel(QStringLiteral("Product Update found"));
  QFont big = heading->font();
  // Scaled from the label's own font, so a 10 point font gives a 15 point heading.
  big.setPointSizeF(big.pointSizeF() * 1.5);
  big.setBold(true);
  heading->setFont(big);
  layout->addWidget(heading);
  FlblVersion = new QLabel(QStringLiteral("Version %1").arg(UpdateVersion));
  FlblVersion->setObjectName(QStringLiteral("lblVersion"));
  layout->addWidget(FlblVersion);
  // The href only makes the text a link; the handler ignores its value and opens ReleaseNotesUrl.
  // QLabel emits linkActivated because opening external links is not switched on.
  FlblVersionHistory = new QLabel(QStringLiteral("<a href=\"notes\">View Version History</a>"));
  FlblVersionHistory->setObjectName(QStringLiteral("lblVersionHistory"));
  layout->addWidget(FlblVersionHistory);
  auto *note = new QLabel(
      QStringLiteral("After downloading run the executable in the zip file to update QEL Vuvazavi "
                     "10. Please note you will have to close all instances of the program."));
  note->setWordWrap(true);
  QFont italic = note->font();
  italic.setItalic(true);
  note->setFont(italic);
  layout->addWidget(note);
  auto *buttons = new QHBoxLayout;
  FbtnDownload = new QPushButton(QStringLiteral("Download"));
  FbtnDownload->setObjectName(QStringLiteral("btnDownload"));
  FbtnOpenPortal = new QPushButton(QStringLiteral("Open Portal"));
  FbtnOpenPortal->setObjectName(QStringLiteral("btnOpenPortal"));
  FbtnClose = new QPushButton(QStringLiteral("Close"));
  FbtnClose->setObjectName(QStringLiteral("btnClose"));
  buttons->addStretch(1);
  buttons->addWidget(FbtnDownload);
  buttons->addWidget(FbtnOpenPortal);
  buttons->addWidget(FbtnClose);
  layout->addLayout(buttons);

  ConnectContained(FbtnDownload, &QPushButton::clicked, this,
                   [this] { OpenAddress(FDownloadURL); });
  ConnectContained(FbtnOpenPortal, &QPushButton::clicked, this,
                   [this] { OpenAddress(FPortalURL); });
  ConnectContained(FbtnClose, &QPushButton::clicked, this, [this] { reject(); });
  ConnectContained(FlblVersionHistory, &QLabel::linkActivated, this,
                   [this] { OpenAddress(ReleaseNotesUrl()); });
}

// Strict parsing leaves a malformed address invalid instead of repairing it, so the other overload
// refuses it with a message.
void TfrmUpdateFound::OpenAddress(const QString &Address) {
  OpenAddress(QUrl(Address, QUrl::StrictMode));
}

void TfrmUpdateFound::OpenAddress(const QUrl &url) {
  // The address is the portal's word: nothing but a web page over https is opened.
  if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
    PromptError(QStringLiteral("The address %1 cannot be opened.").arg(url.toString()));
    return;
  }
  if (OpenUrlHook())
    OpenUrlHook()(url);
  else
    QDesktopServices::openUrl(url);
}

void ShowProductUpdateWindow(const TProductUpdateFoundMessage &Message, QWidget *Parent) {
  TfrmUpdateFound window(Parent, Message.UpdateVersion(), Message.PortalURL(),
                         Message.DownloadURL());
  window.exec();
}

void RegisterProductUpdateWindow(std::function<QWidget *()> Parent) {
  // Drops an earlier subscription first; otherwise two registrations would show the window twice
  // for one message.
  UnregisterProductUpdateWindow();
  // The listener keeps Parent and calls it when a message arrives, so the owner is looked up at
  // that time. An empty function gives a window without an owner.
  gListener = TMessageManager::DefaultManager().SubscribeToMessage<TProductUpdateFoundMessage>(
      [Parent = std::move(Parent)](const TProductUpdateFoundMessage &m) {
        ShowProductUpdateWindow(m, Parent ? Parent() : nullptr);
      });
}

// May be called without a registration or twice in a row: the id is cleared, so a further call
// does nothing.
void UnregisterProductUpdateWindow() {
  if (gListener)
    TMessageManager::DefaultManager().Unsubscribe<TProductUpdateFoundMessage>(gListener);
  gListener = 0;
}
