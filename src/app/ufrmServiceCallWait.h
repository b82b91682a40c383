#pragma once
// The window shown while a call to a remote service waits on the GUI thread: what is awaited,
// how long it has been and how much of the reply has come, and Cancel. It is application-modal,
// so while the call runs the user's input goes to it alone and nothing can be edited under the
// call; Cancel, Escape and the close box all ask the call to end.

#include "uSchemeService.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

class TfrmServiceCallWait : public QDialog {
  Q_OBJECT
public:
  // ServiceName: "the SAP 10 calculation service". Cancel is set when the user cancels; it must
  // outlive the window.
  TfrmServiceCallWait(QWidget *Owner, const QString &ServiceName, std::atomic<bool> &Cancel);

  void SetReceived(qint64 Received, qint64 Total);

  QLabel *lblStatus() const { return FlblStatus; }
  QLabel *lblProgress() const { return FlblProgress; }
  QPushButton *btnCancel() const { return FbtnCancel; }

protected:
  // Escape and the close box: the window stays until the call has ended.
  void reject() override;

private:
  void ShowProgress();

  std::atomic<bool> &FCancel;
  QLabel *FlblStatus;
  QLabel *FlblProgress;
  QProgressBar *FBar;
  QPushButton *FbtnCancel;
  QElapsedTimer FClock;
  QTimer FTick;
  qint64 FReceived = 0;
  qint64 FTotal = -1;
};

// The factory the main window registers with SetServiceCallWaitFactory: the window over the
// active modal window, else over MainWindow, shown at once.
std::unique_ptr<TServiceCallWait>
MakeServiceCallWait(QWidget *MainWindow, const QString &ServiceName, std::atomic<bool> &Cancel);
