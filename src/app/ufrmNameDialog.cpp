#include "ufrmNameDialog.h"

#include "uContainment.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void TfrmNameDialog::BuildNameDialog(const QString &objectName, const QString &caption,
                                     const QString &takenText,
                                     const std::function<void(QVBoxLayout *)> &addBetween) {
  setObjectName(objectName);
  setWindowTitle(caption);
  auto *lay = new QVBoxLayout(this);
  auto *prompt = new QLabel(QStringLiteral("Description"), this);
  prompt->setObjectName(QStringLiteral("lblDescription"));
  FedtName = new QLineEdit(this);
  FedtName->setObjectName(QStringLiteral("edtName"));
  FedtName->setMinimumWidth(320);
  prompt->setBuddy(FedtName);
  lay->addWidget(prompt);
  lay->addWidget(FedtName);
  if (addBetween)
    addBetween(lay);
  FlblError = new QLabel(takenText, this);
  FlblError->setObjectName(QStringLiteral("lblError"));
  FlblError->setStyleSheet(QStringLiteral("color: red"));
  FlblError->setWordWrap(true);
  FlblError->hide();
  FButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  lay->addWidget(FlblError);
  lay->addWidget(FButtons);
  ConnectContained(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ConnectContained(FedtName, &QLineEdit::textChanged, this, [this] { NameEdited(); });
  CheckName();
}

void TfrmNameDialog::SetNameTaken(std::function<bool(const QString &)> nameTaken) {
  FNameTaken = std::move(nameTaken);
  NameEdited();
}

QString TfrmNameDialog::Name() const {
  return FedtName->text().trimmed();
}

void TfrmNameDialog::SetName(const QString &name) {
  FedtName->setText(name);
  NameEdited();
}

void TfrmNameDialog::CheckName() {
  const bool taken = NameBeingChanged() && FNameTaken && FNameTaken(Name());
  FlblError->setVisible(taken);
  FButtons->button(QDialogButtonBox::Ok)->setEnabled(!Name().isEmpty() && !taken);
}
