/*
 * Builds the entry form for a ventilation system and hands out one shared instance of it. The
 * radio rows are button groups whose ids are the caption positions, so callers read and set them
 * as plain indexes. The accessor creates the dialog when there is none, also after the free
 * function has deleted it, because both work on the same QPointer. OK passes through done(), which
 * keeps the form open until its required entries are there. NewDecentralGroup stands apart from
 * the class and hands its widgets back through the caller's arrays.
 */
#include "uUserDefinedMechVentDetailsForm.h"

#include "uContainment.h"
#include "uMechVentDB_SAP10_Dlg.h"
#include "uProductPickerParts.h"
#include "uPromptService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A QPointer turns null by itself when its object is destroyed, so a deleted dialog is never
// handed out again.
QPointer<TUserDefinedMechVentDetailsForm> &Instance() {
  static QPointer<TUserDefinedMechVentDetailsForm> dialog;
  return dialog;
}

// Ids run from 0 in caption order, so the second caption is 1; reordering captions changes what an
// index means. No button starts checked, which reads as -1. The box owns the layout, the group and
// the buttons.
QButtonGroup *RadioRow(QGroupBox *Box, std::initializer_list<const char *> Captions) {
  auto *layout = new QHBoxLayout(Box);
  auto *group = new QButtonGroup(Box);
  int id = 0;
  for (const char *c : Captions) {
    auto *rb = new QRadioButton(QString::fromLatin1(c), Box);
    group->addButton(rb, id++);
    layout->addWidget(rb);
  }
  return group;
}

// An index without a button, such as -1, clears the whole row.
void SetChecked(QButtonGroup *Group, int Index) {
  if (QAbstractButton *b = Group->button(Index)) {
    b->setChecked(true);
    return;
  }
  // An exclusive group does not let its checked button be unchecked, so exclusiveness is lifted
  // for the clearing and restored after it.
  Group->setExclusive(false);
  for (QAbstractButton *b : Group->buttons())
    b->setChecked(false);
  Group->setExclusive(true);
}

} // namespace

// Overwrites all six places of both arrays with new widgets. The box owns them, so the pointers
// are good only as long as the box lives.
QGroupBox *NewDecentralGroup(QWidget *Parent, std::array<QLineEdit *, 6> &SPF,
                             std::array<QSpinBox *, 6> &Num, bool EditableSPF) {
  auto *box = new QGroupBox(
      QStringLiteral("Decentralised mechanical whole house extract ventilation"), Parent);
  auto *grid = new QGridLayout(box);
  grid->addWidget(new QLabel(QStringLiteral("Kitchen SFP"), box), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Number"), box), 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Other wet rooms SFP"), box), 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("Number"), box), 0, 4);
  const char *const names[] = {"Kit_Room",   "Other_Room", "Kit_Duct",
                               "Other_Duct", "Kit_Wall",   "Other_Wall"};
  const char *const rows[] = {"In room", "In duct", "Through wall"};
  for (int r = 0; r < 3; ++r) {
    grid->addWidget(new QLabel(QString::fromLatin1(rows[r]), box), r + 1, 0);
    for (int side = 0; side < 2; ++side) {
      // Kitchen takes the even places and other wet rooms the odd ones, in the order of names: r =
      // 1 with side = 1 gives 3, "Other_Duct".
      const std::size_t k = std::size_t(2 * r + side);
      SPF[k] = new QLineEdit(box);
      SPF[k]->setObjectName(QString::fromLatin1(names[k]) + QStringLiteral("_SPF_EC"));
      // Applies to the SFP edits alone; the counts stay editable either way.
      SPF[k]->setReadOnly(!EditableSPF);
      SPF[k]->setMaximumWidth(80);
      Num[k] = NewCountSpinBox(box);
      Num[k]->setObjectName(QString::fromLatin1(names[k]) + QStringLiteral("_Num_EC"));
      // Row 0 holds the headings and column 0 the row labels. Side 0 fills columns 1 and 2, side 1
      // columns 3 and 4.
      grid->addWidget(SPF[k], r + 1, 1 + 2 * side);
      grid->addWidget(Num[k], r + 1, 2 + 2 * side);
    }
  }
  return box;
}

TUserDefinedMechVentDetailsForm::TUserDefinedMechVentDetailsForm(QWidget *parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("UserDefinedMechVentDetailsForm"));
  setWindowTitle(QStringLiteral("User Defined Mechanical Ventilation"));
  auto *main = new QVBoxLayout(this);
  auto *brand = new QFormLayout;
  UserDefinedMechVentBrandModelEC = new QLineEdit(this);
  UserDefinedMechVentBrandModelEC->setObjectName(QStringLiteral("UserDefinedMechVentBrandModelEC"));
  brand->addRow(QStringLiteral("Brand / Model"), UserDefinedMechVentBrandModelEC);
  main->addLayout(brand);
  zMechVentDuctTypeGB = new QGroupBox(QStringLiteral("Duct type"), this);
  // The caption order fixes the indexes that DuctType() returns. "None" is 2 here but 0 in the
  // insulation level row below.
  DuctTypeGroup = RadioRow(zMechVentDuctTypeGB, {"Flexible", "Rigid", "None", "Semi-rigid"});
  main->addWidget(zMechVentDuctTypeGB);
  MechVentInsulatedDuctCB = new QCheckBox(QStringLiteral("Insulated duct"), this);
  main->addWidget(MechVentInsulatedDuctCB);
  RGMechVentDuctLevel = new QGroupBox(QStringLiteral("Mech Vent Duct Insulation Level"), this);
  DuctLevelGroup = RadioRow(RGMechVentDuctLevel, {"None", "Level 1", "Level 2"});
  main->addWidget(RGMechVentDuctLevel);

  MEVGB = new QGroupBox(QStringLiteral("Balanced or mechanical whole house ventilation"), this);
  auto *mev = new QFormLayout(MEVGB);
  MechVentNumberOfWetRoomsEC = NewCountSpinBox(MEVGB);
  MechVentUserDefinedSPFEC = new QLineEdit(MEVGB);
  MechVentUserDefinedSPFEC->setObjectName(QStringLiteral("MechVentUserDefinedSPFEC"));
  MechVentUserDefinedEfficiencyEC = new QLineEdit(MEVGB);
  MechVentUserDefinedEfficiencyEC->setObjectName(QStringLiteral("MechVentUserDefinedEfficiencyEC"));
  mev->addRow(QStringLiteral("Wet rooms excluding kitchen"), MechVentNumberOfWetRoomsEC);
  mev->addRow(QStringLiteral("SFP"), MechVentUserDefinedSPFEC);
  mev->addRow(QStringLiteral("Efficiency of heat recovery  (%)"), MechVentUserDefinedEfficiencyEC);
  main->addWidget(MEVGB);
  DecentralGB = NewDecentralGroup(this, SPF_EC, Num_EC, true);
  main->addWidget(DecentralGB);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  main->addWidget(buttons);
  // Both buttons lead to done(), which makes the checks for OK.
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int TUserDefinedMechVentDetailsForm::DuctType() const {
  return DuctTypeGroup->checkedId();
}
void TUserDefinedMechVentDetailsForm::SetDuctType(int Index) {
  SetChecked(DuctTypeGroup, Index);
}
int TUserDefinedMechVentDetailsForm::DuctLevel() const {
  return DuctLevelGroup->checkedId();
}
void TUserDefinedMechVentDetailsForm::SetDuctLevel(int Index) {
  SetChecked(DuctLevelGroup, Index);
}

void TUserDefinedMechVentDetailsForm::done(int Result) {
  if (Result != QDialog::Rejected) {
    // Starts false, so the form closes only when the checks have run through to the last branch.
    // If they end early in any way, it stays open.
    bool ok = false;
    Contain(QStringLiteral("UserDefinedMechVentDetailsForm.FormCloseQuery"), [&] {
      // One message at a time, the brand first; a brand of blanks counts as empty. The duct level,
      // SFP and efficiency are not checked here.
      if (UserDefinedMechVentBrandModelEC->text().trimmed().isEmpty())
        PromptInformation(QStringLiteral("Enter a Brand / Model."));
      else if (DuctType() < 0)
        PromptInformation(QStringLiteral("Select a duct type."));
      else
        ok = true;
    });
    if (!ok)
      return;
  }
  QDialog::done(Result);
}

TUserDefinedMechVentDetailsForm &UserDefinedMechVentDetailsForm() {
  QPointer<TUserDefinedMechVentDetailsForm> &dialog = Instance();
  // Without a parent no other widget deletes the dialog, so it lives until
  // FreeUserDefinedMechVentDetailsForm. References obtained before that call must not be used
  // after it.
  if (!dialog)
    dialog = new TUserDefinedMechVentDetailsForm(nullptr);
  return *dialog;
}

void FreeUserDefinedMechVentDetailsForm() {
  // Deleting null does nothing, so a call without a dialog, or a second call, is harmless.
  delete Instance().data();
}
