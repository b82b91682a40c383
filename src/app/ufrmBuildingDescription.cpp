#include "ufrmBuildingDescription.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmBuildingDescription::TfrmBuildingDescription(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmBuildingDescription"));
  setWindowTitle(QStringLiteral("Building description"));
  auto *lay = new QVBoxLayout(this);
  FedtName = new QLineEdit(this);
  FedtName->setObjectName(QStringLiteral("edtName"));
  FedtName->setMinimumWidth(320);
  FSAPVersionRG = new QGroupBox(QStringLiteral("SAP Version"), this);
  FSAPVersionRG->setObjectName(QStringLiteral("SAPVersionRG"));
  auto *rl = new QHBoxLayout(FSAPVersionRG);
  Frb10_2 = new QRadioButton(QStringLiteral("10.2"), FSAPVersionRG);
  Frb10_3 = new QRadioButton(QStringLiteral("10.3"), FSAPVersionRG);
  rl->addWidget(Frb10_2);
  rl->addWidget(Frb10_3);
  rl->addStretch();
  Frb10_2->setChecked(true);
  FlblError = new QLabel(QStringLiteral("This project already contains a SAP Dwelling with this "
                                        "name. Please enter a unique value"),
                         this);
  FlblError->setObjectName(QStringLiteral("lblError"));
  FlblError->setStyleSheet(QStringLiteral("color: red"));
  FlblError->setWordWrap(true);
  FlblError->hide();
  FButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  lay->addWidget(FedtName);
  lay->addWidget(FSAPVersionRG);
  lay->addWidget(FlblError);
  lay->addWidget(FButtons);
  connect(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(FedtName, &QLineEdit::textChanged, this, [this] { CheckName(); });
  CheckName();
}

void TfrmBuildingDescription::SetNameTaken(std::function<bool(const QString &)> nameTaken) {
  FNameTaken = std::move(nameTaken);
  CheckName();
}

QString TfrmBuildingDescription::Name() const {
  return FedtName->text().trimmed();
}

void TfrmBuildingDescription::SetName(const QString &name) {
  FedtName->setText(name);
  CheckName();
}

bool TfrmBuildingDescription::Is10_3() const {
  return Frb10_3->isChecked();
}

void TfrmBuildingDescription::SetIs10_3(bool value) {
  (value ? Frb10_3 : Frb10_2)->setChecked(true);
}

void TfrmBuildingDescription::CheckName() {
  // A disabled name edit means the name is not being changed (version only).
  const bool taken = FedtName->isEnabled() && FNameTaken && FNameTaken(Name());
  FlblError->setVisible(taken);
  FButtons->button(QDialogButtonBox::Ok)->setEnabled(!Name().isEmpty() && !taken);
}
