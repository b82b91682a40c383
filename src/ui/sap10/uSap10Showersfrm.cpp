/*
 * Edits one shower outlet in a modal form whose fields follow the shower type. Changing the type
 * decides whether flow rate or power can be entered, resets the other to 0 and enables OK. The
 * getters turn an empty or unusable entry into 0, and the type and connection setters replace
 * values outside their range with 0. The connection choices are enabled separately from the
 * dwelling's WWHRS systems.
 */
#include "uSap10Showersfrm.h"

#include "SAP_10_Data.h"
#include "WWHR.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uSap10RadioGroup.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The pattern admits an empty text as well as digits. It limits typing only, since setText
// bypasses a validator. The field starts disabled because no type is chosen yet, and it owns its
// validator.
QLineEdit *DigitsEdit(QWidget *Parent, const char *Name) {
  auto *e = new QLineEdit(QStringLiteral("0"), Parent);
  e->setObjectName(QString::fromLatin1(Name));
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
  e->setEnabled(false);
  return e;
}

int WholeOrZero(const QLineEdit *Edit) {
  int v = 0;
  return TryStrToInt(Edit->text().trimmed(), v) ? v : 0;
}

// A missing system counts as kind 0, which matches neither of the kinds tested in SetWHHRSOptions.
int KindOf(const TWWHR *System) {
  return System ? System->WWHRInstantaneousOrStorage : 0;
}

} // namespace

TSap10Showersfrm::TSap10Showersfrm(QWidget *Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("Sap10Showersfrm"));
  setWindowTitle(QStringLiteral("Sap 10 Showers"));
  auto *main = new QVBoxLayout(this);
  auto *form = new QFormLayout;
  ShowerTypeCB = new QComboBox(this);
  ShowerTypeCB->setObjectName(QStringLiteral("ShowerTypeCB"));
  // The list position is used directly as the shower type, so this order must agree with the sot
  // constants.
  ShowerTypeCB->addItems({QString(), "Vented hot water system", "Vented hot water system + pump",
                          "Unvented hot water system", "Instantaneous electric shower",
                          "Part G 2015 compliant"});
  ShowerTypeCB->setCurrentIndex(-1);
  FlowRateEC = DigitsEdit(this, "FlowRateEC");
  PowerEC = DigitsEdit(this, "PowerEC");
  form->addRow(QStringLiteral("Shower Type"), ShowerTypeCB);
  form->addRow(QStringLiteral("Flow Rate"), FlowRateEC);
  form->addRow(QStringLiteral("Power (kW)"), PowerEC);
  main->addLayout(form);
  ConnectedToWWHRSRG = new TSap10RadioGroup(
      QStringLiteral("Connected to WWHRS"),
      {"None", "Instantaneous 1", "Instantaneous 2", "Storage System"}, this, 2);
  ConnectedToWWHRSRG->setObjectName(QStringLiteral("ConnectedToWWHRSRG"));
  ConnectedToWWHRSRG->SetItemIndex(0);
  main->addWidget(ConnectedToWWHRSRG);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  OKBT = buttons->button(QDialogButtonBox::Ok);
  OKBT->setObjectName(QStringLiteral("OKBT"));
  OKBT->setEnabled(false);
  main->addWidget(buttons);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Connected last, so filling the list does not run the handler. Unlike activated, this signal
  // also fires when code changes the index.
  ConnectContained(ShowerTypeCB, &QComboBox::currentIndexChanged, this,
                   &TSap10Showersfrm::ShowerTypeCBChange);
}

void TSap10Showersfrm::ShowerTypeCBChange() {
  const int type = ShowerTypeCB->currentIndex();
  // Covers both the blank entry and the -1 of an empty selection.
  if (type <= sotNone) {
    OKBT->setEnabled(false);
    PowerEC->setEnabled(false);
    FlowRateEC->setEnabled(false);
    return;
  }
  OKBT->setEnabled(true);
  // An electric shower is described by its power and the others by their flow rate. Changing from
  // a vented system with flow rate 8 to electric sets the flow rate to 0, so a stale figure is not
  // returned with the new type.
  const bool electric = type == sotInstantaneousElectricShower;
  PowerEC->setEnabled(electric);
  FlowRateEC->setEnabled(!electric);
  (electric ? FlowRateEC : PowerEC)->setText(QStringLiteral("0"));
}

int TSap10Showersfrm::ShowerType() const {
  return ShowerTypeCB->currentIndex() < 0 ? 0 : ShowerTypeCB->currentIndex();
}
void TSap10Showersfrm::SetShowerType(int Value) {
  // Of the six entries 0 to 5 are valid; 6 or -1 selects the blank one, which disables OK.
  ShowerTypeCB->setCurrentIndex(Value >= 0 && Value < ShowerTypeCB->count() ? Value : 0);
  // Run explicitly because the signal is not emitted when the index stays the same; a second run
  // changes nothing.
  ShowerTypeCBChange();
}
int TSap10Showersfrm::FlowRate() const {
  return WholeOrZero(FlowRateEC);
}
void TSap10Showersfrm::SetFlowRate(int Value) {
  FlowRateEC->setText(QString::number(Value));
}
int TSap10Showersfrm::Power() const {
  return WholeOrZero(PowerEC);
}
void TSap10Showersfrm::SetPower(int Value) {
  PowerEC->setText(QString::number(Value));
}
int TSap10Showersfrm::ShowerWWHRS() const {
  const int i = ConnectedToWWHRSRG->ItemIndex();
  // No selection, reported as an index below 1, reads as no connection.
  return i >= 1 && i <= 3 ? i : 0;
}
void TSap10Showersfrm::SetShowerWWHRS(int Value) {
  ConnectedToWWHRSRG->SetItemIndex(Value >= 0 && Value <= 3 ? Value : 0);
}

// Kind 1 in either system opens its own instantaneous choice, while the storage choice depends on
// the first system alone. With kind 2 first and no second system, only "Storage System" is enabled
// of the three.
void TSap10Showersfrm::SetWHHRSOptions(const TSAP_10_Base_Dwelling &Dwelling) {
  const int first = KindOf(Dwelling.WWHRSystem1());
  const int second = KindOf(Dwelling.WWHRSystem2());
  ConnectedToWWHRSRG->Item(ctwInstantaneousWWHRS1)->setEnabled(first == 1);
  ConnectedToWWHRSRG->Item(ctwInstantaneousWWHRS2)->setEnabled(second == 1);
  ConnectedToWWHRSRG->Item(ctwStorageWWHRS)->setEnabled(first == 2);
}
