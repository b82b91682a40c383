#pragma once
// Page 1 of the SAP 10 dwelling editor, "W&alls, roofs && floors": the dwelling's opaque
// elements in a grid, their heat capacities and the thermal mass parameter, and the thermal
// bridging choice with Htb. New, Edit, Duplicate and Delete change the dwelling at once; the
// other controls go through TransferData.

#include "uSap10EditorPage.h"

#include <QString>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TEditOpaqueElementDlg;
class TElement;

class TSap10WallsRoofsFloorsPage : public TSap10EditorPage {
  Q_OBJECT

public:
  explicit TSap10WallsRoofsFloorsPage(QWidget *parent = nullptr);

  void TransferData(int Direction) override;

  void FillElementGrid();
  void NewElementBTClick();
  void EditElementBTClick();
  void DuplicateElementBTClick();
  void DeleteElementBTClick();
  void SendOpaqueElementsToExcelBTClick();
  void CalculateHtbBTClick();
  void ThermalBridgeDetailsRBClick();
  void UserDefinedTMPCBClick();
  // Copies the dialog into the element (Position: its collection position, -1 for a new one),
  // re-keying a kept element whose type changed, and disables Cancel. The operation marks the
  // project changed once the grid and the openings tree are rebuilt.
  void ReadElementFromDialog(const TEditOpaqueElementDlg &Dialog, TElement &Element, int Position);

  // The thermal mass parameter from the total heat capacity and the total floor area, unless
  // the user defines it.
  void UpdateThermalMassParameter();
  // The general page's total floor area changed [m2]; until it is first handed in, the
  // dwelling's stored total is used.
  void TotalFloorAreaChanged(double TotalFloorArea);
  double TotalHeatCapacity() const { return FTotalHeatCapacity; }
  // Opens the first element of undefined kind with a U-value of 0 as "Edit..." does; false when
  // there is none. The editor calls it while it is being shown.
  bool EditIncompleteElement();

  // Set by the editor. Each is optional.
  std::function<void()> OnDisableCancel;       // the editor's "Cancel" button
  std::function<void()> OnRebuildOpeningsTree; // the openings page shows the elements' openings
  // Shows the junction table; true on OK with the text of its total.
  std::function<bool(QString &TotalText)> OnCalculateHtb;

  QTableWidget *RoofWallFloorSG = nullptr;
  QPushButton *NewElementBT = nullptr;
  QPushButton *EditElementBT = nullptr;
  QPushButton *DuplicateElementBT = nullptr;
  QPushButton *DeleteElementBT = nullptr;
  QPushButton *SendOpaqueElementsToExcelBT = nullptr;
  QLabel *TotalHeatCapacityST = nullptr;
  QCheckBox *UserDefinedTMPCB = nullptr;
  QLineEdit *TMP_EC = nullptr;
  QRadioButton *KnownThermalBridgeDetailsRB = nullptr;
  QRadioButton *UnknownThermalBridgeDetailsRB = nullptr;
  QWidget *HtbPanel = nullptr;
  QLineEdit *htbec = nullptr;
  QPushButton *CalculateHtbBT = nullptr;
  QGroupBox *gb_Y_Value = nullptr;
  QCheckBox *EnterThermalBridgingYvalueCB = nullptr;
  QLineEdit *ThermalBridgingYvalueEC = nullptr;
  QCheckBox *zImportedSAPForEPCIssueOnlyManualYValueCB = nullptr;
  QLineEdit *UserDefinedYCalcRefEC = nullptr;

protected:
  void showEvent(QShowEvent *Event) override;

private:
  // Collection position of the selected row; -1 when it is not an element row.
  int SelectedPosition() const;
  void EditElementAt(int Position);
  void MarkProjectChanged();
  void DisableCancel();
  // Names, grid and openings tree after an element operation; then marks the project changed
  // when the dwelling was changed.
  void ElementsChanged(bool DwellingChanged);

  double FTotalHeatCapacity = 0; // [kJ/K]
  double FTotalFloorArea = 0;    // [m2] as the general page shows it
  bool FHasTotalFloorArea = false;
};
