#pragma once
// The internet-check window ("Check Internet Access"): each time it becomes active it tries the
// addresses the program depends on (hosts of the [Hosts] section, see uCheckForInternet.h) and
// the portal API's greeting, one row a result, and offers a support request after a failure.

#include <QDialog>
#include <QNetworkAccessManager>
#include <QStringList>
#include <functional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

class TfrmCheckInternet : public QDialog {
  Q_OBJECT
public:
  // Result state of a row (its icon).
  enum TRowState { rsSuccess = 0, rsFailed = 1, rsException = 2 };

  explicit TfrmCheckInternet(QWidget *parent = nullptr);
  ~TfrmCheckInternet() override;

  // The whole check: clears the rows and probes every address, then the portal API. False when
  // something failed (the support button is shown then). Ignored while a check runs.
  bool RunCheck();

  // Result lines of the last check ("Success - %s - %s", ...), the file sent to support.
  const QStringList &Messages() const { return FMessages; }
  int FailCount() const { return FFailCount; }
  bool ErrorsLogged() const { return FErrorsLogged; }
  static TRowState RowState(const QTreeWidgetItem *Row);

  QTreeWidget *vsTree() const { return FvsTree; }
  QPushButton *btnSendSupportRequest() const { return FbtnSendSupportRequest; }
  QPushButton *btnOK() const { return FbtnOK; }
  QPushButton *btnNoInternetHelp() const { return FbtnNoInternetHelp; }

  void reject() override;

protected:
  bool event(QEvent *Event) override;

private:
  void ProbeAddress(const QString &HostKey, const QString &Path);
  void PortalApiCheck();
  void AddRow(const QString &Text, TRowState State);
  void btnSendSupportRequestClick();

  QTreeWidget *FvsTree;
  QPushButton *FbtnSendSupportRequest;
  QPushButton *FbtnOK;
  QPushButton *FbtnNoInternetHelp;
  QNetworkAccessManager FIdHTTP;
  QStringList FMessages;
  bool FErrorsLogged = false;
  int FFailCount = 0;
  bool FRunning = false;
};

// What the window calls in the subsystems built beside it. Empty entries are allowed.
struct TCheckInternetSeams {
  // The portal API's greeting: the reply body; raises when the call fails. Empty: the API is
  // not available and its row is an exception row.
  std::function<QString()> PortalGreeting;
  // Opens the support-request dialog for the check's result lines (sent as
  // "CheckInternetMessages.txt"). Empty: the support button is shown after a failure but stays
  // disabled, its tooltip saying why.
  std::function<void(QWidget *Parent, const QStringList &Messages)> SendSupportRequest;
};
TCheckInternetSeams &CheckInternetSeams();

// Creates the window, shows it modally and frees it.
void ShowCheckInternetWindow();
// Makes the offline prompt (AskToRunInternetCheck) show this window and lets the application
// singleton hold the internet check. Call once at start-up, before the application singleton
// is made.
void RegisterCheckInternetWindow();
