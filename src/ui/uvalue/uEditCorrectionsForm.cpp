/*
 * Builds and runs the modal dialog for one mechanical-fastener correction. The constructor lays
 * out the boxes and wires OK, Cancel and the point check box. Numbers stay as raw text in the
 * public edits, so whoever reads them converts them. Closing passes through done(), which lets
 * DialogMayClose run Validate() before the base class ends the dialog.
 */
#include "uEditCorrectionsForm.h"

#include "common.h"
#include "commonGui.h"
#include "uContainment.h"
#include "uSharedUvalueDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TEditCorrectionsForm::TEditCorrectionsForm(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral(" Correction for mechanical fasteners "));
  auto *main = new QVBoxLayout(this);
  auto *grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Description"), this), 0, 0);
  DescriptionEC = new QLineEdit(this);
  DescriptionEC->setMinimumWidth(420);
  grid->addWidget(DescriptionEC, 0, 1, 1, 2);
  // Takes the edit pointer by reference, so the call itself fills the member named in the argument
  // list.
  auto addRow = [&](int row, QLabel *label, QLineEdit *&edit, QLabel *unit) {
    grid->addWidget(label, row, 0);
    edit = new QLineEdit(this);
    edit->setMaximumWidth(100);
    grid->addWidget(edit, row, 1);
    grid->addWidget(unit, row, 2);
  };
  addRow(1, new QLabel(QStringLiteral("Alpha"), this), AlphaEC,
         new QLabel(QStringLiteral("m¯¹"), this));
  FastenerTCST = new QLabel(QStringLiteral("Fastener lambda"), this);
  FastenerTCSTU = new QLabel(QStringLiteral("W/mK"), this);
  addRow(2, FastenerTCST, FastenerTCEC, FastenerTCSTU);
  addRow(3, new QLabel(QStringLiteral("Fasteners per square metre"), this), FastenerpmEC,
         new QLabel(QStringLiteral("off"), this));
  addRow(4, new QLabel(QStringLiteral("Fasteners cross- sectional area"), this), FastenersxAreaEC,
         new QLabel(QStringLiteral("mm²"), this));
  addRow(5, new QLabel(QStringLiteral("Recess"), this), RecessEC,
         new QLabel(QStringLiteral("mm"), this));
  main->addLayout(grid);
  UsePointThermalTransmittanceCB =
      new QCheckBox(QStringLiteral("Use point thermal transmittance"), this);
  main->addWidget(UsePointThermalTransmittanceCB);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  main->addWidget(buttons);
  // clicked is not emitted by setChecked(), so code that sets the box must call the handler itself
  // to bring labels and enabled boxes into line.
  ConnectContained(UsePointThermalTransmittanceCB, &QCheckBox::clicked, this,
                   [this] { UsePointThermalTransmittanceCBClick(); });
}

TEditCorrectionsForm &TEditCorrectionsForm::Shared() {
  return SharedUvalueDialog<TEditCorrectionsForm>();
}

void TEditCorrectionsForm::UsePointThermalTransmittanceCBClick() {
  const bool point = UsePointThermalTransmittanceCB->isChecked();
  FastenerTCST->setText(point ? QStringLiteral("Point thermal transmittance")
                              : QStringLiteral("Fastener lambda"));
  FastenerTCSTU->setText(point ? QStringLiteral("W/K") : QStringLiteral("W/mK"));
  // Disabled boxes keep their text, so unticking the point box brings the earlier values back.
  AlphaEC->setEnabled(!point);
  FastenersxAreaEC->setEnabled(!point);
  RecessEC->setEnabled(!point);
}

bool TEditCorrectionsForm::Validate() {
  // Trimming makes a description of blanks count as missing; the numeric boxes are not checked
  // here.
  if (!DescriptionEC->text().trimmed().isEmpty())
    return true;
  ShowMsg(QStringLiteral("Enter a description."));
  DescriptionEC->setFocus();
  return false;
}

// accept() and reject() both end here, so this one override covers the buttons, Esc and the
// window's close button.
void TEditCorrectionsForm::done(int result) {
  if (DialogMayClose(result, QStringLiteral("Validate"), [this] { return Validate(); }))
    QDialog::done(result);
}
