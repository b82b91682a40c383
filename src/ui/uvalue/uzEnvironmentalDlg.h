#pragma once
// "Environmental Conditions": the internal and external climate of one construction's
// condensation calculation, either as two seasons (summer and winter temperature and humidity
// inside and outside, and a build-up period) or month by month from named pre-sets (building
// locations outside; design conditions inside, or the inside derived from the outside by
// humidity class or occupancy) with a risk level.
//
// Calling order: create; set Construction; set ShowAllZonesCB; exec(). The controls are filled
// when the dialog is shown and written into the construction on OK only: Cancel leaves every
// condition of the construction as it was.

#include "UvalueObjects.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class TConstruction;

class TzEnvironmentalDlg : public QDialog {
  Q_OBJECT

public:
  explicit TzEnvironmentalDlg(QWidget *parent = nullptr);

  // Address of the page that shows the building locations on a map.
  static QString LocationsMapURL;

  // ---- Steps of showing and closing ----
  // Fills every control from Construction; run when the dialog is shown.
  void FormShow();
  // The checks of closing with OK, in order; false (after the message) keeps the dialog open.
  bool FormCloseQuery();
  // Writes the controls into Construction.
  void FormClose();
  // Rebuilds the location and design pre-set lists and the risk levels, keeping the choices.
  void FillListsFromDatabase();
  // The working copies into the grid, and the grid back into them.
  void RefreshGrid();
  void ReadGrid();

  // ---- Handlers (inert while FromTheBack where the change is the dialog's own) ----
  void NewBuildingLocationCBChange();
  void RiskLevelCBChange();
  // Derives the internal months from the humidity class; FromClassList when the class list
  // itself changed.
  void NewBuildingUseCBChange(bool FromClassList);
  void SourceOfInternalConditionsClick();
  void ClimateClick();
  void OccupancyClick();
  void Use2003CondensationMethodCBClick();
  void BuildingUseCBChange(const QString &Text);
  // After a letter A to Z is typed: completes the box with the first use that begins with the
  // text (any case), the completed part selected.
  void BuildingUseCBKeyPress();
  void InternalConditionsCBChange();
  void Button1Click(); // "Default"
  void EditInternalEnvironmentalConditionsBTClick();
  void MapURLSTClick();
  void PresetLineECDblClick();

  void done(int result) override;

  // ---- Own fields ----
  TConstruction *Construction = nullptr; // not owned
  bool FromTheBack = false;
  ConditionArray LocalExtConditions{}; // 12 temperatures [°C] then 12 humidities [%]
  ConditionArray LocalIntConditions{};

  // ---- Controls ----
  QCheckBox *Use2003CondensationMethodCB = nullptr;
  QStackedWidget *MethodPages = nullptr;
  QWidget *TwoSeasonPage = nullptr;
  QWidget *MonthlyPage = nullptr;

  // Two-season method.
  QGroupBox *IntConditionsGB = nullptr; // " Internal conditions "
  QLineEdit *IntSummerTempEC = nullptr;
  QLineEdit *IntWinterTempEC = nullptr;
  QLineEdit *IntSummerRHEC = nullptr;
  QLineEdit *IntWinterRHEC = nullptr;
  QComboBox *BuildingUseCB = nullptr;
  QGroupBox *ExtConditionsGB = nullptr; // " External conditions "
  QLineEdit *ExtSummerTempEC = nullptr;
  QLineEdit *ExtWinterTempEC = nullptr;
  QLineEdit *ExtSummerRHEC = nullptr;
  QLineEdit *ExtWinterRHEC = nullptr;
  QLineEdit *BuildUpPeriodEC = nullptr;
  QPushButton *Button1 = nullptr;

  // Monthly method.
  QGroupBox *MonthlyExtGB = nullptr; // "External Conditions"
  QComboBox *NewBuildingLocationCB = nullptr;
  QComboBox *RiskLevelCB = nullptr;
  QLabel *MapURLST = nullptr;
  QGroupBox *MonthlyIntGB = nullptr; // "Internal Conditions"
  QGroupBox *SourceGB = nullptr;
  QRadioButton *UseInternalDesignDataRB = nullptr;
  QRadioButton *CalcIntBasedOnExtRB = nullptr;
  QComboBox *InternalConditionsCB = nullptr;
  QCheckBox *ShowAllZonesCB = nullptr;
  QGroupBox *ClimateGB = nullptr;
  QRadioButton *MaritimeRB = nullptr;
  QRadioButton *ContinentalRB = nullptr;
  QLabel *NewBuildingUseLB = nullptr;
  QComboBox *NewBuildingUseCB = nullptr;
  QLabel *ISOInternalTemperatureLB = nullptr;
  QLineEdit *ISOInternalTemperatureEC = nullptr;
  QGroupBox *OccupancyGB = nullptr;
  QRadioButton *OccupancyNormalRB = nullptr;
  QRadioButton *OccupancyHighRB = nullptr;
  QTableWidget *ConditionsSG = nullptr; // "Int T", "Int RH", "Ext T", "Ext RH"; "Jan" to "Dec"
  QPushButton *EditInternalEnvironmentalConditionsBT = nullptr;
  QPlainTextEdit *PresetLinesMemo = nullptr;
  QLineEdit *PresetLineEC = nullptr;

  QDialogButtonBox *Buttons = nullptr;

protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // Visibility of the design pre-sets against the derived conditions, then of the climate's
  // controls.
  void ApplySourceRules();
  void ApplyClimateRules();
  int RiskLevel() const;
  bool FLetterTyped = false;
};

// Edits the environmental conditions of Construction in TzEnvironmentalDlg, its "Show all
// zones" box taken from and kept in the ShowAllZonesInternalConditions setting. Always true:
// the caller marks the project changed whatever the dialog's result.
bool EditEnvironmentalConditions(QWidget *Parent, TConstruction &Construction);
