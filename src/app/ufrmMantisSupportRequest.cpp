/*
 * Collects a description and the contact's details in a dialog and turns them into a report that
 * is sent. RunSupportRequest drives the whole path: it fills the dialog, runs it or the
 * replacement runner, then reads the fields back while the dialog still lives on its stack. The
 * constructor loads the remembered contact from the settings and the destructor stores it again if
 * it changed, so both must use the same section and keys. Edits of the three text boxes pass
 * through UpdateOk, which sets the state of Ok.
 */
#include "ufrmMantisSupportRequest.h"

#include "SendToMantis.h"
#include "uContainment.h"
#include "uIniFile.h"
#include "uUvalueAndSAPProject.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

QString Section() {
  return QString::fromLatin1(SupportContactSection);
}

} // namespace

TfrmMantisSupportRequest::TfrmMantisSupportRequest(QWidget *Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("frmMantisSupportRequest"));
  setWindowTitle(QStringLiteral("Support Request"));
  auto *l = new QVBoxLayout(this);
  l->addWidget(new QLabel(QStringLiteral("Description"), this));
  memDescription = new QPlainTextEdit(this);
  memDescription->setObjectName(QStringLiteral("memDescription"));
  l->addWidget(memDescription, 1);
  auto *form = new QFormLayout;
  edtName = new QLineEdit(this);
  edtName->setObjectName(QStringLiteral("edtName"));
  edtEmail = new QLineEdit(this);
  edtEmail->setObjectName(QStringLiteral("edtEmail"));
  form->addRow(QStringLiteral("Name"), edtName);
  form->addRow(QStringLiteral("Email"), edtEmail);
  l->addLayout(form);
  cbSendType = new QComboBox(this);
  cbSendType->setObjectName(QStringLiteral("cbSendType"));
  cbSendType->addItems({QStringLiteral("Send Via Email"), QStringLiteral("Send Direct")});
  cbSendType->setCurrentIndex(0);
  lblProjectNotSaved = new QLabel(QStringLiteral("Project has not been saved"), this);
  lblProjectNotSaved->setObjectName(QStringLiteral("lblProjectNotSaved"));
  lblProjectNotSaved->setStyleSheet(QStringLiteral("color: red;"));
  lblProjectNotSaved->hide();
  btnOk = new QPushButton(QStringLiteral("Ok"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  auto *row = new QHBoxLayout;
  row->addWidget(cbSendType);
  row->addWidget(lblProjectNotSaved);
  row->addStretch(1);
  row->addWidget(btnOk);
  row->addWidget(btnCancel);
  l->addLayout(row);
  resize(520, 380);

  // Ok starts disabled because the description is still empty; the signals that update it are
  // connected further down.
  btnOk->setEnabled(false);
  memDescription->clear();
  {
    // The values read are kept as well as shown, so that the destructor can tell whether the user
    // changed them.
    TRegistryIniFile reg;
    FRememberName = reg.ReadString(Section(), QStringLiteral("RememberName"), QString());
    FRememberEmail = reg.ReadString(Section(), QStringLiteral("RememberEmail"), QString());
  }
  edtName->setText(FRememberName);
  edtEmail->setText(FRememberEmail);
  // Connected after the boxes are filled, so loading the contact does not run UpdateOk. With a
  // remembered name and address, the first non-blank character of the description then enables Ok.
  ConnectContained(memDescription, &QPlainTextEdit::textChanged, this, [this] { UpdateOk(); });
  ConnectContained(edtName, &QLineEdit::textChanged, this, [this] { UpdateOk(); });
  ConnectContained(edtEmail, &QLineEdit::textChanged, this, [this] { UpdateOk(); });
  ConnectContained(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  ConnectContained(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The contact is remembered however the dialog was closed, a cancel included. The boxes can still
// be read here because the child widgets are deleted by the base class destructor, which runs
// after this body.
TfrmMantisSupportRequest::~TfrmMantisSupportRequest() {
  try {
    const QString name = GetContactName(), email = GetContactEmail();
    if (name == FRememberName && email == FRememberEmail)
      return;
    TRegistryIniFile reg;
    reg.WriteString(Section(), QStringLiteral("RememberName"), name);
    reg.WriteString(Section(), QStringLiteral("RememberEmail"), email);
  } catch (...) {
    // Forgetting the contact must not stop the window closing.
  }
}

// Unsaved changes are looked up at each showing, not in the constructor; with no current project
// the label stays hidden.
void TfrmMantisSupportRequest::showEvent(QShowEvent *Event) {
  QDialog::showEvent(Event);
  lblProjectNotSaved->setVisible(CurrentProject && CurrentProject->Dirty());
}

// Blanks count as empty: a name of three spaces keeps Ok disabled. The getters themselves return
// the text untrimmed.
void TfrmMantisSupportRequest::UpdateOk() {
  btnOk->setEnabled(!GetDescription().trimmed().isEmpty() &&
                    !GetContactName().trimmed().isEmpty() &&
                    !GetContactEmail().trimmed().isEmpty());
}

QString TfrmMantisSupportRequest::GetDescription() const {
  return memDescription->toPlainText();
}
QString TfrmMantisSupportRequest::GetContactName() const {
  return edtName->text();
}
QString TfrmMantisSupportRequest::GetContactEmail() const {
  return edtEmail->text();
}

// The index is mapped by position, so the cases must follow the order in which the constructor
// adds the items. A combo box with nothing selected has index -1 and raises.
int TfrmMantisSupportRequest::GetSendType() const {
  switch (cbSendType->currentIndex()) {
  case 0:
    return mstEmail;
  case 1:
    return mstMantis;
  default:
    throw std::runtime_error("Invalid selection in TfrmMantisSupportRequest.GetSendType");
  }
}

// Changing the text emits textChanged, so a prefilled description goes through UpdateOk just as
// typing does.
void TfrmMantisSupportRequest::SetDescription(const QString &Value) {
  memDescription->setPlainText(Value);
}
void TfrmMantisSupportRequest::SetContactName(const QString &Value) {
  edtName->setText(Value);
}
void TfrmMantisSupportRequest::SetContactEmail(const QString &Value) {
  edtEmail->setText(Value);
}

// Returned by reference so that a caller can assign to it; it starts out empty.
std::function<bool(TfrmMantisSupportRequest &)> &SupportRequestDialogRunner() {
  static std::function<bool(TfrmMantisSupportRequest &)> runner;
  return runner;
}

bool RunSupportRequest(QWidget *Parent, const QString &Subject, const QString &Prefill,
                       const std::function<void(TMantisSend &)> &AddFiles, bool CanLog) {
  TfrmMantisSupportRequest dialog(Parent);
  if (!Prefill.isEmpty())
    dialog.SetDescription(Prefill);
  const bool accepted = SupportRequestDialogRunner() ? SupportRequestDialogRunner()(dialog)
                                                     : dialog.exec() == QDialog::Accepted;
  if (!accepted)
    return false;
  TMantisSend send;
  send.SetCanLog(CanLog);
  send.SetExceptMsg(Subject);
  // The description is one entry even when it spans several lines; the separator and the two
  // contact lines follow as entries of their own.
  QStringList details{dialog.GetDescription()};
  details << QString::fromLatin1(SupportLineSeparator)
          << QStringLiteral("Contact Name - %1").arg(dialog.GetContactName())
          << QStringLiteral("Contact Email - %1").arg(dialog.GetContactEmail());
  send.SetDetails(details);
  // Called after the subject and details are set and before the send, so that what AddFiles
  // attaches goes out with the report.
  if (AddFiles)
    AddFiles(send);
  // GetSendType may raise for an invalid selection; that happens before Send is entered, so
  // nothing goes out.
  send.Send(dialog.GetSendType());
  return true;
}
