#include "ufrmUvalueName.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmUvalueName::TfrmUvalueName(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmUvalueName"));
  setWindowTitle(QStringLiteral("U-value name"));
  auto *lay = new QVBoxLayout(this);
  FedtName = new QLineEdit(this);
  FedtName->setObjectName(QStringLiteral("edtName"));
  FedtName->setMinimumWidth(320);
  FlblError = new QLabel(
      QStringLiteral(
          "This project already contains a U-value with this name. Please enter a unique value"),
      this);
  FlblError->setObjectName(QStringLiteral("lblError"));
  FlblError->setStyleSheet(QStringLiteral("color: red"));
  FlblError->setWordWrap(true);
  FlblError->hide();
  FButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  lay->addWidget(FedtName);
  lay->addWidget(FlblError);
  lay->addWidget(FButtons);
  connect(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(FedtName, &QLineEdit::textChanged, this, [this] { CheckName(); });
  CheckName();
}

void TfrmUvalueName::SetNameTaken(std::function<bool(const QString &)> nameTaken) {
  FNameTaken = std::move(nameTaken);
  CheckName();
}

QString TfrmUvalueName::Name() const {
  return FedtName->text().trimmed();
}

void TfrmUvalueName::SetName(const QString &name) {
  FedtName->setText(name);
  CheckName();
}

void TfrmUvalueName::CheckName() {
  const bool taken = FNameTaken && FNameTaken(Name());
  FlblError->setVisible(taken);
  FButtons->button(QDialogButtonBox::Ok)->setEnabled(!Name().isEmpty() && !taken);
}
