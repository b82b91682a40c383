/*
 * Shows a small dialog whose two line edits hold the only copy of the sizes: setters write text,
 * getters parse it again on each call. Accepting goes through done, which runs CheckFields by way
 * of FieldsCheckPasses before the base class may close the dialog.
 */
#include "uSap10WindTurbineFrm.h"

#include "commonGui.h"
#include "uDelphiFormat.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Text that does not parse gives 0 with Ok false, so a caller that ignores Ok, as the getters do,
// cannot tell it from a typed 0.
double Number(const QLineEdit *Edit, bool &Ok) {
  double v = 0;
  Ok = TryStrToFloat(Edit->text().trimmed(), v);
  return Ok ? v : 0;
}

} // namespace

TSap10WindTurbineFrm::TSap10WindTurbineFrm(QWidget *Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("Sap10WindTurbineFrm"));
  setWindowTitle(QStringLiteral("Wind Turbine"));
  auto *main = new QVBoxLayout(this);
  auto *form = new QFormLayout;
  HubHeightEC = new QLineEdit(this);
  HubHeightEC->setObjectName(QStringLiteral("HubHeightEC"));
  RotorDiameterEC = new QLineEdit(this);
  RotorDiameterEC->setObjectName(QStringLiteral("RotorDiameterEC"));
  form->addRow(QStringLiteral("Hub Height (M)"), HubHeightEC);
  form->addRow(QStringLiteral("Rotor Diameter (M)"), RotorDiameterEC);
  main->addLayout(form);
  lblError = AddErrorLineAndOkCancel(*this, *main);
}

double TSap10WindTurbineFrm::HubHeight() const {
  bool ok = false;
  return Number(HubHeightEC, ok);
}
void TSap10WindTurbineFrm::SetHubHeight(double Value) {
  HubHeightEC->setText(FloatToStr(Value));
}
double TSap10WindTurbineFrm::RotorDiameter() const {
  bool ok = false;
  return Number(RotorDiameterEC, ok);
}
void TSap10WindTurbineFrm::SetRotorDiameter(double Value) {
  RotorDiameterEC->setText(FloatToStr(Value));
}

QString TSap10WindTurbineFrm::CheckFields() {
  // The left side of || runs first, so ok is already set by Number when !ok is read.
  bool ok = false;
  // Only zero is refused: negative sizes pass, as the checks always had it.
  if (Number(RotorDiameterEC, ok) == 0 || !ok) {
    RotorDiameterEC->setFocus();
    return QStringLiteral("Please enter rotor diameter");
  }
  if (Number(HubHeightEC, ok) == 0 || !ok) {
    HubHeightEC->setFocus();
    return QStringLiteral("Please enter hub height");
  }
  return QString();
}

void TSap10WindTurbineFrm::done(int Result) {
  // CheckFields runs as a callback, and a false result skips QDialog::done, which leaves the
  // dialog open.
  if (FieldsCheckPasses(Result, QStringLiteral("Sap10WindTurbineFrm.OK"), *lblError,
                        [this] { return CheckFields(); }))
    QDialog::done(Result);
}
