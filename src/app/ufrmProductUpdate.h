#pragma once
// "Update Found": tells the user a newer release is out, with buttons that open the download
// and the portal. Addresses come from the portal's reply: only https addresses are opened.
//
// Entry point for the main window: at start-up, after the main window exists,
//   RegisterProductUpdateWindow([this] { return this; });
// and UnregisterProductUpdateWindow() before it is destroyed. Each TProductUpdateFoundMessage
// (sent by the product check, uPortalApi.h) then shows the window modally.

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class TProductUpdateFoundMessage;

class TfrmUpdateFound : public QDialog {
  Q_OBJECT
public:
  TfrmUpdateFound(QWidget *Owner, const QString &UpdateVersion, const QString &PortalURL,
                  const QString &DownloadURL);

  // Opens an address with the desktop; default QDesktopServices. Tests record instead.
  static std::function<void(const QUrl &)> &OpenUrlHook();
  // The release-notes page of the portal of the settings; empty when none is configured.
  static QUrl ReleaseNotesUrl();

  QLabel *lblVersion() const { return FlblVersion; }
  QPushButton *btnDownload() const { return FbtnDownload; }
  QPushButton *btnOpenPortal() const { return FbtnOpenPortal; }
  QPushButton *btnClose() const { return FbtnClose; }
  QLabel *lblVersionHistory() const { return FlblVersionHistory; }

private:
  void OpenAddress(const QString &Address);
  void OpenAddress(const QUrl &Address);

  QString FDownloadURL;
  QString FPortalURL;
  QString FUpdateVersion;
  QLabel *FlblVersion;
  QLabel *FlblVersionHistory;
  QPushButton *FbtnDownload;
  QPushButton *FbtnOpenPortal;
  QPushButton *FbtnClose;
};

// Shows the window for one message, modally, over Parent.
void ShowProductUpdateWindow(const TProductUpdateFoundMessage &Message, QWidget *Parent);
// Listens for TProductUpdateFoundMessage; Parent gives the window's owner at that time.
void RegisterProductUpdateWindow(std::function<QWidget *()> Parent);
void UnregisterProductUpdateWindow();
