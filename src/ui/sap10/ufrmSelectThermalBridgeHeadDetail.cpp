/*
 * Asks which of two lintels to use and turns the chosen row into a junction code. OK and a
 * double-click both go through accept to done, which refuses to close without a selection; the
 * caller then reads LintelCode.
 */
#include "ufrmSelectThermalBridgeHeadDetail.h"

#include "uContainment.h"
#include "uPromptService.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QPointer<TSelectThermalBridgeHeadDetailDlg> &Instance() {
  static QPointer<TSelectThermalBridgeHeadDetailDlg> dialog;
  return dialog;
}

} // namespace

TSelectThermalBridgeHeadDetailDlg::TSelectThermalBridgeHeadDetailDlg(QWidget *parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("SelectThermalBridgeHeadDetailDlg"));
  setWindowTitle(QStringLiteral("Lintel Type"));
  auto *main = new QVBoxLayout(this);
  LintelTypeLB = new QListWidget(this);
  LintelTypeLB->setObjectName(QStringLiteral("LintelTypeLB"));
  // The order of these items is tied to LintelCode, which goes by row number and not by text.
  LintelTypeLB->addItem(
      QStringLiteral("E1, steel lintel with perforated base  - psi-value 0.50. "));
  LintelTypeLB->addItem(QStringLiteral("E2, other lintels - psi-value  0.30."));
  LintelTypeLB->setMinimumWidth(380);
  LintelTypeLB->setMaximumHeight(70);
  main->addWidget(LintelTypeLB);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  main->addWidget(buttons);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ConnectContained(LintelTypeLB, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

QString TSelectThermalBridgeHeadDetailDlg::LintelCode() const {
  switch (LintelTypeLB->currentRow()) {
  case 0:
    return QStringLiteral("E1");
  case 1:
    return QStringLiteral("E2");
  default:
    return QString();
  }
}

// Cancel and Escape arrive as Rejected and pass unchecked. Cancel does not restore the earlier
// row, so callers must look at the dialog's result before using LintelCode.
void TSelectThermalBridgeHeadDetailDlg::done(int Result) {
  if (Result != QDialog::Rejected && LintelTypeLB->currentRow() < 0) {
    Contain(QStringLiteral("SelectThermalBridgeHeadDetailDlg.FormCloseQuery"),
            [] { PromptInformation(QStringLiteral("Please select the type of lintel to use.")); });
    // Returning without the base call keeps the dialog open for another try.
    return;
  }
  QDialog::done(Result);
}

TSelectThermalBridgeHeadDetailDlg &SelectThermalBridgeHeadDetailDlg() {
  QPointer<TSelectThermalBridgeHeadDetailDlg> &dialog = Instance();
  if (!dialog)
    dialog = new TSelectThermalBridgeHeadDetailDlg(nullptr);
  return *dialog;
}

// The QPointer clears itself on deletion, so a second call does nothing and the next use builds a
// new dialog.
void FreeSelectThermalBridgeHeadDetailDlg() {
  delete Instance().data();
}
