#pragma once
// The opaque element dialog of the SAP 10 editor: type, area, U-value, perimeter, Ru, cost,
// description, U-value source (a construction of the project or a U-value export file),
// party-wall type, curtain wall, heat capacity and storey of one element. The dialog only
// edits controls: the opener fills them from the element before showing it and copies them
// back after OK (FillFromElement / CopyToElement keep that mapping in one place).

#include "SapTextHelpers.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TElement;
class TSAP_10_Dwelling;

// The heat-capacity constructions and party-wall types the element dialog offers. The
// element-type names, letters and keys are the model's (SapTextHelpers.h).
namespace OpaqueElementTypes {

using ::GetElementTypeByName;
using ::GetElementTypeLetter;
using ::GetElementTypeName;
using ::IsEditableElementType;
// The kind of heat-capacity construction a type offers.
int ConstructionKind(int ElementType);
// The heat-capacity constructions, "kind|name|kJ/m2K" each, in table order.
const QStringList &HeatCapacityConstructions();
// The party-wall types, "id|name|U-value" each.
const QStringList &PartyWallTypes();

} // namespace OpaqueElementTypes

// Reads a U-value export file (ini section "Exports"). False, after an error message, when the
// file is missing or holds no U-value; the outputs are cleared first.
bool ReadUvalueExportFile(const QString &FileName, QString &Description, double &Uvalue,
                          double &CostPerM2);

// "Effective Thermal Resistance - Ru": standard Ru values for integral garages, one radio
// button per value captioned with the value.
class TEffectiveThermalResistanceRuDlg : public QDialog {
  Q_OBJECT

public:
  explicit TEffectiveThermalResistanceRuDlg(QWidget *parent = nullptr);

  // Caption of the checked value; empty when none is checked.
  QString CheckedValue() const;
  QList<QRadioButton *> ValueButtons;
};

class TEditOpaqueElementDlg : public QDialog {
  Q_OBJECT

public:
  explicit TEditOpaqueElementDlg(QWidget *parent = nullptr);

  // The dwelling of the element; its ElementAreasAreGross chooses the area reminder (the
  // current building when none is set). Not owned.
  void SetSAP_10_Dwelling(TSAP_10_Dwelling *Dwelling) { FSAP_10_Dwelling = Dwelling; }

  // Controls of a new element: nothing chosen, Ru "0", the other numbers empty.
  void ClearForNewElement();
  // Fills the controls from an element (caption left to the caller).
  void FillFromElement(const TElement &Element);
  // Copies the controls into an element; the type is set from the type list. The caller
  // re-keys the element in its collection when the type changed.
  void CopyToElement(TElement &Element) const;

  // The chosen type (0 when none).
  int SelectedElementType() const;

  // Handlers, callable from code as a user's change would run them.
  void ElementTypeCBChange();
  void UvalueLinkCBChange();
  void LoadUvalueFromFileBTClick();
  // The part of "Load from Uvalue file..." after the file was chosen.
  void LoadUvalueFile(const QString &FileName);
  void SelectRuBTClick();
  void UvalueWizardBTClick();
  void RuBTClick();

  bool NeedsHeatCap = false;
  bool DropElemetList = false;

  QComboBox *ElementTypeCB = nullptr;
  QLabel *AreaTypeReminderST = nullptr;
  QLabel *AreaST = nullptr;
  QLineEdit *ElementAreaEC = nullptr;
  QLineEdit *ElementUvalueEC = nullptr;
  QLineEdit *ElementPerimeter = nullptr;
  QLineEdit *ElementUvalueFactor = nullptr;
  QLineEdit *ElemetCostEC = nullptr;
  QPlainTextEdit *DescriptionMemo = nullptr;
  QLabel *UvalueLinkLB = nullptr;
  QComboBox *UvalueLinkCB = nullptr;
  QLabel *FabCalcFileNameST = nullptr;
  QLabel *PartyWallTypeLB = nullptr;
  QComboBox *PartyWallTypeCB = nullptr;
  QCheckBox *CurtainWallCB = nullptr;
  QGroupBox *HeatCapGB = nullptr;
  QLabel *ConstructionLB = nullptr;
  QComboBox *ConstructionCB = nullptr;
  QLineEdit *HeatCapEC = nullptr;
  QLabel *HeatCapBelowLB = nullptr;
  QLineEdit *HeatCapBelowEC = nullptr;
  QLabel *RelativeStoreyLB = nullptr;
  QComboBox *RelativeStoreyCB = nullptr;
  QPushButton *LoadUvalueFromFileBT = nullptr;
  QPushButton *UvalueWizardBT = nullptr;
  QPushButton *Button1 = nullptr; // "Select Ru..."
  QPushButton *RuBT = nullptr;    // help
  QPushButton *OKBT = nullptr;
  QPushButton *CancelBT = nullptr;

  void done(int Result) override;

protected:
  void showEvent(QShowEvent *Event) override;

private:
  // The closing checks; false keeps the dialog open.
  bool CanClose();
  // The party-wall list, the storey list and "Heat capacity below" by the chosen type.
  void UpdateTypeVisibility();
  bool AreasAreGross() const;

  TSAP_10_Dwelling *FSAP_10_Dwelling = nullptr; // not owned
  bool FActivated = false;
};
