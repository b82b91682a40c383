/*
 * Asks for a U-value name, checking its form while it is typed but its uniqueness only at showing
 * and on OK. NameEdited replaces the base check, while showEvent and done go through NameIsUnique.
 */
#include "ufrmUvalueName.h"

#include "uContainment.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmUvalueName::TfrmUvalueName(QWidget *parent) : TfrmNameDialog(parent) {
  BuildNameDialog(
      QStringLiteral("frmUvalueName"), QStringLiteral("U-value name"),
      QStringLiteral(
          "This project already contains a U-value with this name. Please enter a unique value"));
  QPushButton *ok = FButtons->button(QDialogButtonBox::Ok);
  ok->setObjectName(QStringLiteral("OKBtn"));
  ok->setText(QStringLiteral("&OK"));
  NameEdited();
}

void TfrmUvalueName::NameEdited() {
  if (ShowNameProblem())
    return;
  // Any edit removes the message about a taken name and enables OK again, unless the box is empty.
  FlblError->hide();
  FButtons->button(QDialogButtonBox::Ok)->setEnabled(!Name().isEmpty());
}

bool TfrmUvalueName::NameIsUnique() {
  const QString name = Name();
  // Changing the text runs NameEdited, which hides the error, so this must come before the error
  // is shown below.
  if (FedtName->text() != name)
    FedtName->setText(name);
  FlblError->hide();
  if (!FNameTaken || !FNameTaken(name))
    return true;
  FlblError->setText(FTakenText);
  FlblError->show();
  FedtName->setFocus();
  return false;
}

void TfrmUvalueName::showEvent(QShowEvent *event) {
  TfrmNameDialog::showEvent(event);
  Contain(QStringLiteral("FormShow"), [this] {
    if (!FedtName->text().isEmpty())
      NameIsUnique();
    // The offered name is selected, so that what the user types replaces it.
    FedtName->setFocus();
    FedtName->selectAll();
  });
}

void TfrmUvalueName::done(int r) {
  // False for an accept until the check has succeeded: if it raises, the dialog stays open. Cancel
  // closes without a check.
  bool mayClose = r != QDialog::Accepted;
  if (!mayClose)
    Contain(QStringLiteral("FormCloseQuery"), [&] { mayClose = NameIsUnique(); });
  if (mayClose)
    TfrmNameDialog::done(r);
}
