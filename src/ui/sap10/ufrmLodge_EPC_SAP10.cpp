/*
 * Runs an EPC lodgement from a modal window and shows its outcome. On show, FormShow resets the
 * window and CheckOnShow lists the obstacles; the error box being visible is itself the flag that
 * removes the Lodge button. A click builds a TEpcLodgement from a fresh Context, whose callbacks
 * write into the progress log while the lodgement runs. Success sets FLodged and closes the
 * window, so the opener can read the result afterwards.
 */
#include "ufrmLodge_EPC_SAP10.h"

#include "uAnomaliesSingle.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uEpcLodgement.h"
#include "uQelSingle.h"
#include "uSingle.h"
#include "uUvalueAndSAPProject.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QColor MoneyGreen(192, 220, 192);

// The banner's colour and text by the lodgement selection.
void SetBanner(QWidget *Panel, QLabel *Label, int Selection) {
  QPalette p = Panel->palette();
  p.setColor(QPalette::Window, Selection == EpcLive ? MoneyGreen : QColor(Qt::yellow));
  Panel->setPalette(p);
  Label->setText(Selection == EpcDevelopment ? QStringLiteral("Development EPC Lodgement")
                 : Selection == EpcTraining  ? QStringLiteral("Training EPC Lodgement")
                                             : QStringLiteral("Live EPC Lodgement"));
}

} // namespace

TfrmLodge_EPC_SAP10::TfrmLodge_EPC_SAP10(QWidget *Owner, const QString &aCalcXML)
    : QDialog(Owner), FCalcXml(aCalcXML) {
  setObjectName(QStringLiteral("frmLodge_EPC_SAP10"));
  setWindowTitle(QStringLiteral("EPC Lodgement SAP10"));
  resize(640, 480);
  auto *layout = new QVBoxLayout(this);

  pnlTop = new QWidget(this);
  pnlTop->setObjectName(QStringLiteral("pnlTop"));
  // Needed for the banner colour: without it a plain child widget does not paint the Window colour
  // that SetBanner puts in its palette.
  pnlTop->setAutoFillBackground(true);
  auto *top = new QHBoxLayout(pnlTop);
  lblEndpoint = new QLabel(pnlTop);
  lblEndpoint->setObjectName(QStringLiteral("lblEndpoint"));
  QFont bannerFont = lblEndpoint->font();
  bannerFont.setBold(true);
  bannerFont.setPointSize(bannerFont.pointSize() + 4);
  lblEndpoint->setFont(bannerFont);
  lblEndpoint->setAlignment(Qt::AlignCenter);
  top->addWidget(lblEndpoint);
  layout->addWidget(pnlTop);

  MemProgress = new QPlainTextEdit(this);
  MemProgress->setObjectName(QStringLiteral("MemProgress"));
  MemProgress->setReadOnly(true);
  layout->addWidget(MemProgress, 1);
  memErrors = new QPlainTextEdit(this);
  memErrors->setObjectName(QStringLiteral("memErrors"));
  memErrors->setReadOnly(true);
  QPalette red = memErrors->palette();
  red.setColor(QPalette::Text, Qt::red);
  memErrors->setPalette(red);
  layout->addWidget(memErrors, 1);
  layout->addStretch(0);

  auto *buttons = new QHBoxLayout();
  buttons->addStretch(1);
  btnLodge = new QPushButton(QStringLiteral("Lodge"), this);
  btnLodge->setObjectName(QStringLiteral("btnLodge"));
  Button1 = new QPushButton(QStringLiteral("&Close"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  buttons->addWidget(btnLodge);
  buttons->addWidget(Button1);
  layout->addLayout(buttons);
  ConnectContained(btnLodge, &QPushButton::clicked, this, &TfrmLodge_EPC_SAP10::btnLodgeClick,
                   QStringLiteral("btnLodge"));
  ConnectContained(Button1, &QPushButton::clicked, this, [this] { reject(); });

  // Each Create here is paired with a Free in the destructor; drop or add them in pairs, or the
  // reference count goes wrong.
  FQelSingle = TSingleton::Create<TQelSingle>();
  FAnomaliesSingle = TSingleton::Create<TAnomaliesSingle>();
  // Dwelling and banner are fixed at construction, so showing the same form again does not pick up
  // another dwelling or lodgement selection.
  FCurrentDwelling = CurrentSAP10Dwelling();
  SetBanner(pnlTop, lblEndpoint, QelSettings().EPC_API_Selection);
}

TfrmLodge_EPC_SAP10::~TfrmLodge_EPC_SAP10() {
  if (FAnomaliesSingle)
    FAnomaliesSingle->Free();
  if (FQelSingle)
    FQelSingle->Free();
}

// Spontaneous show events come from the window system, for instance on restoring a minimised
// window. They must not run FormShow, which would wipe the log and reset FLodged.
void TfrmLodge_EPC_SAP10::showEvent(QShowEvent *Event) {
  QDialog::showEvent(Event);
  if (!Event->spontaneous())
    Contain(objectName(), [this] { FormShow(); });
}

void TfrmLodge_EPC_SAP10::FormShow() {
  MemProgress->clear();
  memErrors->clear();
  MemProgress->hide();
  // Has to precede CheckOnShow, because AddError shows this box again and its hidden state is read
  // two steps later.
  memErrors->hide();
  FLastTitle.clear();
  FLodged = false;
  CheckOnShow();
  // A single error is enough to take the Lodge button away.
  btnLodge->setVisible(memErrors->isHidden());
}

// Takes a new snapshot on each call, so the click sees the anomaly count and the project's changed
// state of that moment, not those from the check on show. AddProgress captures this form, so a
// context must not outlive it.
TEpcLodgementContext TfrmLodge_EPC_SAP10::Context() {
  TEpcLodgementContext c;
  c.Dwelling = FCurrentDwelling;
  c.AnomaliesCount = FAnomaliesSingle ? FAnomaliesSingle->AnomaliesCount() : 0;
  if (CurrentProject) {
    c.ProjectChanged = CurrentProject->Dirty();
    c.ProjectFileName = CurrentProject->ProjectFileName;
  }
  c.MarkProjectChanged = [] {
    // Looks up CurrentProject when called, not when the context is built.
    if (CurrentProject)
      CurrentProject->SetDirty(true);
  };
  c.AddProgress = [this](const QString &Title, const QString &Text) { AddProgress(Title, Text); };
  return c;
}

void TfrmLodge_EPC_SAP10::CheckOnShow() {
  for (const QString &text : LodgementCheckOnShow(Context()))
    AddError(text);
}

void TfrmLodge_EPC_SAP10::btnLodgeClick() {
  // Hidden before the work starts, so a second click cannot start another lodgement. After a
  // failure it stays hidden until FormShow runs again.
  btnLodge->hide();
  TEpcLodgement lodgement(Context());
  FLodged = lodgement.LodgeEPC();
  if (FLodged)
    accept();
}

// Prints a title once for consecutive lines that share it: (A, x), (A, y), (B, z) gives A, x, y,
// B, z with the texts indented. A title that returns after another one is printed again.
void TfrmLodge_EPC_SAP10::AddProgress(const QString &Title, const QString &Text) {
  if (Title != FLastTitle) {
    MemProgress->appendPlainText(Title);
    FLastTitle = Title;
  }
  MemProgress->appendPlainText(QStringLiteral("  ") + Text);
  MemProgress->show();
  // Each line shows before the next step blocks the window.
  MemProgress->repaint();
}

void TfrmLodge_EPC_SAP10::AddError(const QString &Text) {
  memErrors->appendPlainText(Text);
  memErrors->show();
}
