/*
 * Calculates the resistance of a small unvented airspace from two lengths, a radiative
 * coefficient, two emissivities and a heat-flow direction, and shows it while the user types.
 * Changes of a box or clicks on a direction run ControlsChange, which reads the widgets afresh and
 * keeps no result besides the label text. Closing goes through done(), which holds back an OK
 * until the width is above zero. The dialog is a shared instance, so boxes and direction keep
 * their last state until a caller sets them.
 */
#include "uSmallAirspaceResistanceDlg.h"

#include "common.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uResistances.h"
#include "uSharedUvalueDialogs.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TSmallAirspaceResistanceDlg::TSmallAirspaceResistanceDlg(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Airspace Resistance Calculator"));
  auto *main = new QVBoxLayout(this);

  auto *grid = new QGridLayout;
  // The edit is taken as a reference to the member pointer, so the call both creates the box and
  // stores it in dEC, bEC and the others. The connections at the end of the constructor rely on
  // these pointers being set.
  auto addRow = [&](int row, const QString &label, const QString &unit, QLineEdit *&edit) {
    grid->addWidget(new QLabel(label, this), row, 0);
    edit = new QLineEdit(this);
    edit->setMaximumWidth(100);
    grid->addWidget(edit, row, 1);
    grid->addWidget(new QLabel(unit, this), row, 2);
  };
  addRow(0, QStringLiteral("Airspace thickness (in direction of heatflow), d (mm)"),
         QStringLiteral("mm"), dEC);
  addRow(1, QStringLiteral("Airspace width, b (mm)"), QStringLiteral("mm"), bEC);
  bEC->setToolTip(
      QStringLiteral("If b is unknown but greater than 10 times d, enter a value > (10 x d)"));
  addRow(2, QStringLiteral("Black-body radiative coefficient, hro"), QStringLiteral("W/m²K"),
         hroEC);
  addRow(3, QStringLiteral("Emissivity of previous surface, E1"), QStringLiteral("-"), E1EC);
  addRow(4, QStringLiteral("Emissivity of next surface, E2"), QStringLiteral("-"), E2EC);
  main->addLayout(grid);

  auto *middle = new QHBoxLayout;
  auto *dirBox = new QGroupBox(QStringLiteral("Heat Flow Direction"), this);
  auto *dirLay = new QVBoxLayout(dirBox);
  HeatFlowDirectionRG = new QButtonGroup(this);
  const QString names[3] = {QStringLiteral("Horizontal"), QStringLiteral("Upwards"),
                            QStringLiteral("Downwards")};
  // The button id equals the index in FDirections and the direction code, so checkedId() can be
  // returned as the direction without translation. Reordering the names would change what the
  // codes mean.
  for (int i = 0; i < 3; ++i) {
    FDirections[i] = new QRadioButton(names[i], dirBox);
    HeatFlowDirectionRG->addButton(FDirections[i], i);
    dirLay->addWidget(FDirections[i]);
  }
  middle->addWidget(dirBox);

  // Reference values of hro by mean temperature.
  auto *hroBox = new QGroupBox(this);
  auto *hroGrid = new QGridLayout(hroBox);
  hroGrid->addWidget(new QLabel(QStringLiteral("Mean Temperature"), hroBox), 0, 0);
  hroGrid->addWidget(new QLabel(QStringLiteral("hro"), hroBox), 0, 1);
  hroGrid->addWidget(new QLabel(QStringLiteral("(°C)"), hroBox), 1, 0);
  hroGrid->addWidget(new QLabel(QStringLiteral("(W/m²K)"), hroBox), 1, 1);
  const char *temps[] = {"-10", "0", "10", "20", "30"};
  const char *hros[] = {"4.1", "4.6", "5.1", "5.7", "6.3"};
  // Two heading rows come first, hence i + 2: the pair -10 and 4.1 stands in grid row 2. The two
  // arrays must stay equally long and in step.
  for (int i = 0; i < 5; ++i) {
    hroGrid->addWidget(new QLabel(QString::fromLatin1(temps[i]), hroBox), i + 2, 0);
    hroGrid->addWidget(new QLabel(QString::fromLatin1(hros[i]), hroBox), i + 2, 1);
  }
  middle->addWidget(hroBox);
  main->addLayout(middle);

  auto *result = new QHBoxLayout;
  result->addWidget(new QLabel(QStringLiteral("Unvented Airspace resistance (m²K/W)"), this));
  CalculatedResistanceST = new QLabel(QStringLiteral("n/a"), this);
  CalculatedResistanceST->setObjectName(QStringLiteral("CalculatedResistanceST"));
  result->addWidget(CalculatedResistanceST);
  result->addStretch(1);
  main->addLayout(result);
  WarningST = new QLabel(QStringLiteral("Small or divided unvented airspace (b < 10d)"), this);
  WarningST->setStyleSheet(QStringLiteral("color: red"));
  WarningST->hide();
  main->addWidget(WarningST);
  main->addWidget(new QLabel(QStringLiteral("See EN ISO 6946 Annex B for more details"), this));

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  main->addWidget(buttons);

  // Connected last, since ControlsChange reads the boxes, the button group and both labels.
  // textChanged also fires on setText, so a caller that fills the boxes triggers a recalculation
  // at each changed text.
  for (QLineEdit *e : {dEC, bEC, hroEC, E1EC, E2EC})
    ConnectContained(e, &QLineEdit::textChanged, this, [this] { ControlsChange(); });
  ConnectContained(HeatFlowDirectionRG, &QButtonGroup::idClicked, this,
                   [this] { ControlsChange(); });
}

TSmallAirspaceResistanceDlg &TSmallAirspaceResistanceDlg::Shared() {
  return SharedUvalueDialog<TSmallAirspaceResistanceDlg>();
}

int TSmallAirspaceResistanceDlg::HeatFlowDirection() const {
  return HeatFlowDirectionRG->checkedId();
}

// A direction outside 0 to 2, such as -1, clears the choice, and the result then reads "n/a".
// ControlsChange is called here because setChecked does not emit idClicked, the signal that the
// constructor connected.
void TSmallAirspaceResistanceDlg::SetHeatFlowDirection(int direction) {
  if (direction >= 0 && direction < 3) {
    FDirections[direction]->setChecked(true);
  } else {
    // An exclusive group cannot be emptied while it is exclusive.
    HeatFlowDirectionRG->setExclusive(false);
    for (QRadioButton *b : FDirections)
      b->setChecked(false);
    HeatFlowDirectionRG->setExclusive(true);
  }
  ControlsChange();
}

// The warning and the result are reset first, so without a direction no value of an earlier input
// stays on show.
void TSmallAirspaceResistanceDlg::ControlsChange() {
  WarningST->hide();
  CalculatedResistanceST->setText(QStringLiteral("n/a"));
  const int direction = HeatFlowDirection();
  if (direction < 0)
    return;
  // The boxes hold millimetres and the calculation takes metres: 25 typed for d is passed as
  // 0.025. The emissivities and hro go in as typed.
  const double d = ValFloat(dEC->text()) / 1000;
  const double b = ValFloat(bEC->text()) / 1000;
  // The warning follows this flag, which starts false and is handed to the calculation together
  // with the inputs.
  bool small = false;
  const double r = SmallAirspaceResistance(direction, small, d, b, ValFloat(E1EC->text()),
                                           ValFloat(E2EC->text()), ValFloat(hroEC->text()));
  CalculatedResistanceST->setText(Format("%0.3f", r));
  WarningST->setVisible(small);
}

// Reached by OK, Cancel and Escape alike; a rejection is never held back. The negated comparison
// refuses zero, negative values and NaN alike. On refusal the base done() is not called, so the
// dialog stays open with the focus in the width box.
void TSmallAirspaceResistanceDlg::done(int result) {
  if (result != QDialog::Rejected && !(ValFloat(bEC->text()) > 0)) {
    ShowMsg(QStringLiteral("Enter a value for \"Airspace width, b (mm)\""));
    bEC->setFocus();
    return;
  }
  QDialog::done(result);
}
