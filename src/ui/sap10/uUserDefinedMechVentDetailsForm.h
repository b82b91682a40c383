#pragma once
// "User Defined Mechanical Ventilation": the figures of a mechanical ventilation system that is
// not taken from the product database. The opener fills it from the dwelling and copies it back
// after OK. One shared instance keeps its last state.

#include <QDialog>
#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

class TUserDefinedMechVentDetailsForm : public QDialog {
  Q_OBJECT

public:
  explicit TUserDefinedMechVentDetailsForm(QWidget *parent = nullptr);

  // Index of the checked button (duct type: 0 flexible, 1 rigid, 2 none, 3 semi-rigid; level:
  // 0 none, 1, 2); -1 when none is checked.
  int DuctType() const;
  void SetDuctType(int Index);
  int DuctLevel() const;
  void SetDuctLevel(int Index);

  QLineEdit *UserDefinedMechVentBrandModelEC = nullptr;
  QGroupBox *zMechVentDuctTypeGB = nullptr;
  QButtonGroup *DuctTypeGroup = nullptr;
  QCheckBox *MechVentInsulatedDuctCB = nullptr;
  QGroupBox *RGMechVentDuctLevel = nullptr;
  QButtonGroup *DuctLevelGroup = nullptr;
  QGroupBox *MEVGB = nullptr;
  QSpinBox *MechVentNumberOfWetRoomsEC = nullptr;
  QLineEdit *MechVentUserDefinedSPFEC = nullptr;
  QLineEdit *MechVentUserDefinedEfficiencyEC = nullptr;
  QGroupBox *DecentralGB = nullptr;
  std::array<QLineEdit *, 6> SPF_EC{};
  std::array<QSpinBox *, 6> Num_EC{};

public slots:
  // Anything but Cancel needs a brand / model and a duct type.
  void done(int Result) override;
};

TUserDefinedMechVentDetailsForm &UserDefinedMechVentDetailsForm();
void FreeUserDefinedMechVentDetailsForm();

// The decentralised group of both dialogs: SFP edits and count spinners for kitchen and other
// wet rooms, fans in room, in duct and through wall. EditableSPF false makes the SFPs read-only.
QGroupBox *NewDecentralGroup(QWidget *Parent, std::array<QLineEdit *, 6> &SPF,
                             std::array<QSpinBox *, 6> &Num, bool EditableSPF);
