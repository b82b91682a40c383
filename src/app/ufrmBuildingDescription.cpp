/*
 * Adds a SAP version choice to the shared name dialog. The constructor gives BuildNameDialog a
 * callback that creates the version box and its buttons, and the accessors work directly on those
 * buttons, so the callback must have run before they are used.
 */
#include "ufrmBuildingDescription.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmBuildingDescription::TfrmBuildingDescription(QWidget *parent) : TfrmNameDialog(parent) {
  BuildNameDialog(QStringLiteral("frmBuildingDescription"), QStringLiteral("Building description"),
                  QStringLiteral("This project already contains a SAP Dwelling with this "
                                 "name. Please enter a unique value"),
                  [this](QVBoxLayout *lay) {
                    FSAPVersionRG = new QGroupBox(QStringLiteral("SAP Version"), this);
                    FSAPVersionRG->setObjectName(QStringLiteral("SAPVersionRG"));
                    auto *rl = new QHBoxLayout(FSAPVersionRG);
                    // Sharing one parent makes the two buttons exclusive: checking one unchecks
                    // the other.
                    Frb10_2 = new QRadioButton(QStringLiteral("10.2"), FSAPVersionRG);
                    Frb10_3 = new QRadioButton(QStringLiteral("10.3"), FSAPVersionRG);
                    rl->addWidget(Frb10_2);
                    rl->addWidget(Frb10_3);
                    rl->addStretch();
                    Frb10_2->setChecked(true);
                    lay->addWidget(FSAPVersionRG);
                  });
}

bool TfrmBuildingDescription::Is10_3() const {
  return Frb10_3->isChecked();
}

// Checks the wanted button instead of unchecking the other, since Qt does not let an exclusive
// group be emptied by unchecking its checked button.
void TfrmBuildingDescription::SetIs10_3(bool value) {
  (value ? Frb10_3 : Frb10_2)->setChecked(true);
}

bool TfrmBuildingDescription::NameBeingChanged() const {
  return FedtName->isEnabled();
}
