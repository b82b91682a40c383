/*
 * Shows a wait window during a service call and lets the user ask for the call to end.
 * MakeServiceCallWait returns a handle that owns the window: the caller reports bytes through
 * Progress and removes the window by destroying the handle. Cancelling only sets the shared atomic
 * flag, which the caller has to watch. A one-second timer and the progress reports refresh the
 * same text.
 */
#include "ufrmServiceCallWait.h"

#include "uContainment.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Ties the window's life to the handle. The QPointer turns null if the owner widget deletes the
// window first; Progress then does nothing and the destructor does not delete it twice.
class TServiceCallWaitWindow : public TServiceCallWait {
public:
  explicit TServiceCallWaitWindow(TfrmServiceCallWait *Window) : FWindow(Window) {}
  ~TServiceCallWaitWindow() override { delete FWindow.data(); }
  void Progress(qint64 Received, qint64 Total) override {
    if (FWindow)
      FWindow->SetReceived(Received, Total);
  }

private:
  QPointer<TfrmServiceCallWait> FWindow;
};

} // namespace

TfrmServiceCallWait::TfrmServiceCallWait(QWidget *Owner, const QString &ServiceName,
                                         std::atomic<bool> &Cancel)
    : QDialog(Owner), FCancel(Cancel),
      FlblStatus(new QLabel(QStringLiteral("Waiting for %1...").arg(ServiceName), this)),
      FlblProgress(new QLabel(this)), FBar(new QProgressBar(this)),
      FbtnCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
  setObjectName(QStringLiteral("frmServiceCallWait"));
  setWindowTitle(QStringLiteral("Please wait"));
  setWindowModality(Qt::ApplicationModal);
  FbtnCancel->setObjectName(QStringLiteral("btnCancel"));
  FBar->setRange(0, 0); // busy: the length of the wait is not known
  FBar->setTextVisible(false);
  auto *lay = new QVBoxLayout(this);
  lay->addWidget(FlblStatus);
  lay->addWidget(FBar);
  lay->addWidget(FlblProgress);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(FbtnCancel);
  lay->addLayout(buttons);
  ConnectContained(FbtnCancel, &QPushButton::clicked, this, &TfrmServiceCallWait::reject);
  // Started before the first ShowProgress, which reads it. The ticks and the Cancel button work
  // only while the GUI thread processes events during the call.
  FClock.start();
  ConnectContained(&FTick, &QTimer::timeout, this, &TfrmServiceCallWait::ShowProgress);
  FTick.start(1000);
  ShowProgress();
  setMinimumWidth(360);
}

void TfrmServiceCallWait::SetReceived(qint64 Received, qint64 Total) {
  FReceived = Received;
  FTotal = Total;
  ShowProgress();
}

// Seconds are cut, not rounded: 2900 ms shows "2 s". The size is left out until bytes have
// arrived, and the total while it is unknown, as with the initial -1.
void TfrmServiceCallWait::ShowProgress() {
  const QLocale locale;
  QString text = QStringLiteral("%1 s").arg(FClock.elapsed() / 1000);
  if (FReceived > 0)
    text = (FTotal > 0
                ? QStringLiteral("Received %1 of %2, ")
                      .arg(locale.formattedDataSize(FReceived), locale.formattedDataSize(FTotal))
                : QStringLiteral("Received %1, ").arg(locale.formattedDataSize(FReceived))) +
           text;
  FlblProgress->setText(text);
}

// The base method is not called, because it would hide the window while the call still runs. A
// repeated request changes nothing more.
void TfrmServiceCallWait::reject() {
  FCancel.store(true);
  FlblStatus->setText(QStringLiteral("Cancelling..."));
  FbtnCancel->setEnabled(false);
}

std::unique_ptr<TServiceCallWait>
MakeServiceCallWait(QWidget *MainWindow, const QString &ServiceName, std::atomic<bool> &Cancel) {
  // An open modal window becomes the owner, so that the wait window appears above it and not
  // behind it.
  QWidget *owner = QApplication::activeModalWidget();
  if (!owner)
    owner = MainWindow;
  auto *window = new TfrmServiceCallWait(owner, ServiceName, Cancel);
  window->show();
  window->raise();
  window->activateWindow();
  return std::make_unique<TServiceCallWaitWindow>(window);
}
