#pragma once
// "Mechanical Ventilation Database": picks a central ("$323,431") or decentralised
// ("$322,428") mechanical ventilation product of the SAP 10 product database, with the wet
// rooms, duct insulation and measured-installation figures that go with it. The opener sets
// the table, main type and current product before showing it and reads the chosen row after
// OK; the dialog itself changes no dwelling. One shared instance keeps its last state.

#include <QDialog>
#include <QString>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTableWidget;
class TProductList;
class TProductRecord;

class TMechVentDB_SAP10_Dlg : public QDialog {
  Q_OBJECT

public:
  explicit TMechVentDB_SAP10_Dlg(QWidget *parent = nullptr);

  static constexpr int FixedColumns = 13;

  // Set by the opener.
  QString zTableStringToLookup; // "$323,431", "$322,428", or empty for no products
  int MainTypeToUse = 0;        // main type of the central products listed
  int TypeToFind = 0;           // 1: only products that are part of an exhaust-air heat pump
  QString SelectedMechVentStr;  // index of the dwelling's current product, as text
  QString SelectedMechVentMakerStr;

  bool IsDecentralised() const;
  // The list of the table's products; null for a table without one or when none is loaded.
  TProductList *ProductList() const;
  // The product of the selected grid row; null when no product row is selected.
  const TProductRecord *SelectedProduct() const;
  // Column 0 and column 1 of the selected row read as whole numbers; -1 when they are not.
  int SelectedIndex() const;
  int SelectedManuRef() const;

  // The steps of showing, in order, public for the opener and the tests.
  void FormShow();
  void ManufacturerChange();
  void GridClick();
  // Index of the checked duct insulation level (0 none, 1, 2); -1 when none is checked.
  int DuctLevel() const;
  void SetDuctLevel(int Level);

  QLabel *DataBaseVersion = nullptr;
  QLabel *zDataBaseVersionNumberST = nullptr;
  QLabel *zTableFormatST = nullptr;
  QLabel *NoProductsST = nullptr;
  QComboBox *MechVentrManufacturersCB = nullptr;
  QListWidget *BoilerMakerAddressLB = nullptr;
  QTableWidget *MechVentSG = nullptr;
  QCheckBox *MechVentInsulatedDuctCB = nullptr;
  QCheckBox *MechanicalVentMeasuredInstallationCB = nullptr;
  QLineEdit *MechVentMeasuredSPFEC = nullptr;
  QGroupBox *RGMechVentDuctLevel = nullptr;
  QButtonGroup *DuctLevelGroup = nullptr;
  QGroupBox *MEVGB = nullptr;
  QSpinBox *MechVentNumberOfWetRoomsEC = nullptr;
  QGroupBox *DecentralGB = nullptr;
  // Kitchen in room, other rooms in room, kitchen in duct, other in duct, kitchen through wall,
  // other through wall.
  std::array<QLineEdit *, 6> SPF_EC{};
  std::array<QSpinBox *, 6> Num_EC{};

public slots:
  // Anything but Cancel needs a product, a tested wet-room count and an acceptable status.
  void done(int Result) override;

protected:
  void showEvent(QShowEvent *Event) override;

private:
  void ResetGrid(int Columns);
  bool CloseQuery();
};

// The program's one picker, made on first use; FreeMechVentDB_SAP10_Dlg destroys it.
TMechVentDB_SAP10_Dlg &MechVentDB_SAP10_Dlg();
void FreeMechVentDB_SAP10_Dlg();
