/*
 * Builds and runs the modal dialog for one standard thermal bridge: two text boxes and two numeric
 * ones above OK and Cancel. The values stay as text in the public edits. Closing goes through
 * done(), where DialogMayClose runs Validate() before the base class ends the dialog.
 */
#include "uEditStandardBridgeDlg.h"

#include "common.h"
#include "commonGui.h"
#include "uContainment.h"
#include "uSharedUvalueDialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TEditStandardBridgeDlg::TEditStandardBridgeDlg(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Bridge Details"));
  auto *main = new QVBoxLayout(this);
  auto *form = new QFormLayout;
  StandardBridgeFractionsEC = new QLineEdit(this);
  StandardBridgeFractionsEC->setMinimumWidth(420);
  BridgeNameEC = new QLineEdit(this);
  ProportionBridgedEC = new QLineEdit(this);
  BridgeConductivityEC = new QLineEdit(this);
  form->addRow(QStringLiteral("Type"), StandardBridgeFractionsEC);
  form->addRow(QStringLiteral("Material"), BridgeNameEC);
  form->addRow(QStringLiteral("Proportion bridged"), ProportionBridgedEC);
  form->addRow(QStringLiteral("Bridge thermal conductivity (W/mK)"), BridgeConductivityEC);
  main->addLayout(form);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  main->addWidget(buttons);
}

TEditStandardBridgeDlg &TEditStandardBridgeDlg::Shared() {
  return SharedUvalueDialog<TEditStandardBridgeDlg>();
}

bool TEditStandardBridgeDlg::Validate() {
  // The chain stops at the first box that fails, so the user gets one message at a time in form
  // order; null at the end means that all four passed. Numbers are tested as "not greater than
  // zero", so "0" is refused as well as text without a number.
  QLineEdit *failed = nullptr;
  QString message;
  if (StandardBridgeFractionsEC->text().isEmpty()) {
    failed = StandardBridgeFractionsEC;
    message = QStringLiteral("Enter a \"Type\"");
  } else if (BridgeNameEC->text().isEmpty()) {
    failed = BridgeNameEC;
    message = QStringLiteral("Enter a \"Material\"");
  } else if (!(ValFloat(ProportionBridgedEC->text()) > 0)) {
    failed = ProportionBridgedEC;
    message = QStringLiteral("Enter a \"Proportion bridged\"");
  } else if (!(ValFloat(BridgeConductivityEC->text()) > 0)) {
    failed = BridgeConductivityEC;
    message = QStringLiteral("Enter a \"Bridge thermal conductivity (W/mK)\"");
  }
  if (!failed)
    return true;
  ShowMsg(message);
  // The focus moves after the message, leaving the cursor in the box that has to be filled.
  failed->setFocus();
  return false;
}

void TEditStandardBridgeDlg::done(int result) {
  if (DialogMayClose(result, QStringLiteral("Validate"), [this] { return Validate(); }))
    QDialog::done(result);
}
