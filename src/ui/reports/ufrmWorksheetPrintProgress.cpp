/*
 * Turns the progress messages of a batch print into a bar, two lines of text and the buttons that
 * fit the moment. The constructor subscribes to the message bus, and WorkSheetProgressListener
 * then does the work: start resets the counters, a new dwelling moves the bar to that dwelling's
 * share, the step messages advance it through Step, and finish swaps Cancel for Close and "Show in
 * folder". Cancelling merely sets a flag that the sender has to read. The start message must come
 * first, since it gives the bar the maximum from which the dwelling count is later read back.
 */
#include "ufrmWorksheetPrintProgress.h"

#include "uContainment.h"
#include "uMessages.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int UnitsPerDwelling = 10;
constexpr int UnitsPerStep = 2;

} // namespace

TfrmWorksheetPrintProgress::TfrmWorksheetPrintProgress(QWidget *Owner) : QDialog(Owner) {
  setObjectName(QStringLiteral("frmWorksheetPrintProgress"));
  setWindowTitle(QStringLiteral("SAP Worksheet Print"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(24, 18, 24, 18);

  lblStatus = new QLabel(this);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  QFont big = lblStatus->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  lblStatus->setFont(big);
  outer->addWidget(lblStatus);
  lblDwellingName = new QLabel(this);
  lblDwellingName->setObjectName(QStringLiteral("lblDwellingName"));
  outer->addWidget(lblDwellingName);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setMinimumWidth(380);
  outer->addWidget(ProgressBar1);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnShowInFolder = new QPushButton(QStringLiteral("Show in folder"), this);
  btnShowInFolder->setObjectName(QStringLiteral("btnShowInFolder"));
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  // Hidden until a start message; reject relies on this to know whether there is anything to
  // cancel.
  btnCancel->hide();
  btnClose = new QPushButton(QStringLiteral("Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  for (QPushButton *b : {btnShowInFolder, btnCancel, btnClose})
    buttons->addWidget(b);
  outer->addLayout(buttons);

  OpenUrl = [](const QUrl &Url) { QDesktopServices::openUrl(Url); };
  ConnectContained(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
  ConnectContained(btnClose, &QPushButton::clicked, this, [this] { accept(); });
  ConnectContained(btnShowInFolder, &QPushButton::clicked, this,
                   [this] { btnShowInFolderClick(); });

  // The handler captures this window, so the id is kept for the destructor to unsubscribe with.
  FWorkheetProgressMessageID =
      TMessageManager::DefaultManager().SubscribeToMessage<TWorkSheetProgressMessage>(
          [this](const TWorkSheetProgressMessage &m) { WorkSheetProgressListener(m); });
  if (Owner)
    move(Owner->geometry().center() - rect().center());
}

TfrmWorksheetPrintProgress::~TfrmWorksheetPrintProgress() {
  TMessageManager::DefaultManager().Unsubscribe<TWorkSheetProgressMessage>(
      FWorkheetProgressMessageID);
}

void TfrmWorksheetPrintProgress::Step() {
  // The second dwelling has limit 20 and begins at 10. Its steps give 12, 14, 16 and 18; a fifth
  // would reach 20 and is held at 19, because 20 is where the third dwelling begins.
  const int limit = FDwellingsStarted * UnitsPerDwelling;
  const int next = ProgressBar1->value() + UnitsPerStep;
  ProgressBar1->setValue(next >= limit ? limit - 1 : next);
}

void TfrmWorksheetPrintProgress::WorkSheetProgressListener(const TWorkSheetProgressMessage &M) {
  switch (M.ProgressType()) {
  case wsptStart:
    // Counters and flag are reset here, so the same window can serve another batch after a
    // cancelled one.
    FCancelled = false;
    FDwellingsStarted = 0;
    ProgressBar1->setMaximum(M.DwellingCount() * UnitsPerDwelling);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    btnClose->hide();
    btnShowInFolder->hide();
    btnCancel->show();
    btnCancel->setEnabled(true);
    lblStatus->setText(QStringLiteral("Starting"));
    lblDwellingName->clear();
    break;
  case wsptNewDwelling:
    // Set before the count goes up: with one dwelling started the bar goes to 10, however many
    // steps that dwelling sent.
    ProgressBar1->setValue(FDwellingsStarted * UnitsPerDwelling);
    ++FDwellingsStarted;
    lblStatus->setText(QStringLiteral("Dwelling"));
    lblDwellingName->setText(QStringLiteral("%1  (%2 of %3)")
                                 .arg(M.DwellingName())
                                 .arg(FDwellingsStarted)
                                 .arg(ProgressBar1->maximum() / UnitsPerDwelling));
    break;
  case wsptConnectToApi:
    lblStatus->setText(QStringLiteral("Connecting to server..."));
    Step();
    break;
  case wsptSapInputReport:
    lblStatus->setText(QStringLiteral("Saving SAP Inputs Report..."));
    Step();
    break;
  case wsptSavePDF:
    lblStatus->setText(QStringLiteral("Saving PDF..."));
    Step();
    break;
  case wsptSavePEA:
    lblStatus->setText(QStringLiteral("Saving PEA..."));
    Step();
    break;
  case wsptSaveBREL:
    lblStatus->setText(QStringLiteral("Saving Compliance..."));
    Step();
    break;
  case wsptFinish:
    ProgressBar1->setValue(ProgressBar1->maximum());
    ProgressBar1->hide();
    btnCancel->hide();
    btnClose->show();
    btnShowInFolder->show();
    lblStatus->setText(QStringLiteral("Complete"));
    lblDwellingName->clear();
    break;
  }
  // The step that was under way has just written its own text; this puts the cancel notice back.
  if (FCancelled)
    lblStatus->setText(QStringLiteral("Cancelling..."));
  // The batch print runs on the GUI thread: a click on Cancel is seen here, between its steps.
  QCoreApplication::processEvents();
}

void TfrmWorksheetPrintProgress::btnCancelClick() {
  FCancelled = true;
  // Disabling the button also makes Esc do nothing more, as reject tests it. The batch goes on
  // until it reads the flag.
  btnCancel->setEnabled(false);
  lblStatus->setText(QStringLiteral("Cancelling..."));
}

void TfrmWorksheetPrintProgress::btnShowInFolderClick() {
  // Without a save directory the click does nothing.
  if (!FSaveDirectory.isEmpty() && OpenUrl)
    OpenUrl(QUrl::fromLocalFile(FSaveDirectory));
}

void TfrmWorksheetPrintProgress::reject() {
  Contain(QStringLiteral("frmWorksheetPrintProgress.Escape"), [this] {
    // The base reject is not called, so the dialog stays open. QDialog's close event goes through
    // reject as well, which leaves accept from the Close button as the way out. isHidden tells
    // whether the button itself was hidden, regardless of the window being shown.
    if (!btnCancel->isHidden() && btnCancel->isEnabled())
      btnCancel->click();
  });
}
