/*
 * Builds a small address form and ties its OK button to the first address line. The constructor
 * makes the widgets once, and each show puts the button, the focus and the error line back to
 * their starting state. From then on, each change of the first line decides whether OK can be
 * pressed.
 */
#include "uNewAddressDialog.h"

#include "uContainment.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TNewAddressDialog::TNewAddressDialog(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("NewAddressDialog"));
  setWindowTitle(QStringLiteral("New Address"));
  auto *lay = new QVBoxLayout(this);
  auto *form = new QFormLayout;
  auto edit = [this](const char *Name) {
    auto *e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(Name));
    e->setMinimumWidth(300);
    return e;
  };
  Add1EC = edit("Add1EC");
  Add2EC = edit("Add2EC");
  Add3EC = edit("Add3EC");
  Add4EC = edit("Add4EC");
  PostCodeEC = edit("PostCodeEC");
  PostCodeEC->setReadOnly(true);
  form->addRow(QStringLiteral("Address 1"), Add1EC);
  form->addRow(QStringLiteral("Address 2"), Add2EC);
  form->addRow(QStringLiteral("Address 3"), Add3EC);
  form->addRow(QStringLiteral("Address 4"), Add4EC);
  form->addRow(QStringLiteral("Postcode"), PostCodeEC);
  lay->addLayout(form);
  lblError = new QLabel(this);
  lblError->setObjectName(QStringLiteral("lblError"));
  lblError->setStyleSheet(QStringLiteral("color: red"));
  lblError->hide();
  lay->addWidget(lblError);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  OKBtn = buttons->button(QDialogButtonBox::Ok);
  lay->addWidget(buttons);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // textChanged also fires when code sets the text, so filling the line from outside runs the same
  // check as typing.
  ConnectContained(Add1EC, &QLineEdit::textChanged, this, &TNewAddressDialog::Add1Changed);
}

void TNewAddressDialog::showEvent(QShowEvent *Event) {
  QDialog::showEvent(Event);
  Contain(QStringLiteral("NewAddressDialog.Show"), [this] {
    OKBtn->setEnabled(false);
    Add1EC->setFocus();
    PostCodeEC->setEnabled(false);
    // The message stays away until the first line has been changed and left blank.
    lblError->hide();
  });
}

// Blanks alone count as empty: "  " disables OK and shows the message, while " 1 " enables OK and
// keeps its blanks in the edit.
void TNewAddressDialog::Add1Changed() {
  const bool empty = Add1EC->text().trimmed().isEmpty();
  OKBtn->setEnabled(!empty);
  if (empty)
    lblError->setText(QStringLiteral("Address line 1 is mandatory"));
  lblError->setVisible(empty);
}
