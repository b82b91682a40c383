#pragma once
// Page 5 of the SAP 10 dwelling editor, "P&rimary heating": one main heating system at a time
// (system 1 is the dwelling, system 2 its second-main-heating sub-dwelling) with its group,
// sub-group, system, fuel, controls, source of efficiency, emitters and flags, plus the
// tariff, smart meters, smoke control area and the two-systems settings of the dwelling.
//
// Each choice refills the lists below it and sets what the page shows; the rules that need no
// widget live in uSap10PrimaryHeatingRules.h. Switching between the two main systems writes
// the shown one into its dwelling at once (Cancel can no longer undo it). The design flow
// temperature is read strictly: a text that is not a whole number refuses the write, or the
// switch, before anything of either system is written.

#include "uSap10EditorPage.h"

#include <QComboBox>
#include <QString>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TSAP10ControlType;
class TSAP10HeatingGroup;
class TSAP10HeatingSubGroup;
class TSAP10HeatingSystem;
class TSAP_10_Base_Dwelling;
class TSap10Fuel;
class THeatingControlsSAP10Dlg;
class TframeCommunityHeatingSystem;

// A list whose items and current text are drawn cut before " (on-peak)"; the item texts keep
// the whole name, which is what is stored.
class TSap10FuelComboBox : public QComboBox {
  Q_OBJECT
public:
  explicit TSap10FuelComboBox(QWidget *parent);

protected:
  void paintEvent(QPaintEvent *event) override;
};

class TSap10PrimaryHeatingPage : public TSap10EditorPage {
  Q_OBJECT
public:
  explicit TSap10PrimaryHeatingPage(QWidget *parent);
  ~TSap10PrimaryHeatingPage() override;

  void TransferData(int Direction) override;
  // The design flow temperature must read as a whole number.
  void CheckFields() override;

  // The main heating system the page shows when an editor opens (1 or 2); lives as long as
  // the process and is set by every write-back.
  static int ShownMainHeatingSystem();
  static void SetShownMainHeatingSystem(int Number);

  // Set by the editor.
  std::function<void()> OnDisableCancel;
  // The boiler, heat pump and storage heater picker; "Select product..." stays disabled
  // while it is not set. Called with the main system number shown.
  std::function<void(int MainHeatingNumber)> OnSelectBoiler;
  // Community heating chosen: the secondary page sets its group to "None".
  std::function<void()> OnSecondaryGroupToNone;
  // A heat-pump system or fuel chosen: the secondary page clears its system selection.
  std::function<void()> OnClearSecondarySystem;
  // "Supplemented by immersion heater" on the water heating page follows the heat-pump rule.
  std::function<void(bool Visible)> OnHeatPumpSupplementedByImmersionVisible;
  // The user chose another main system (not while the page is filled): the water heating
  // page's combination boiler rule.
  std::function<void()> OnMainSystemChanged;
  // "No product database": the show routine disables "Select product..."; Why, shown under it
  // and as its tip while it is disabled, tells the user where SAP 10 products come from.
  void SetProductDatabaseAvailable(bool Available, const QString &Why = QString());

  // Dwelling of main system 1 or 2; null when there is none.
  TSAP_10_Base_Dwelling *MainSystemDwelling(int MainHeatingNumber) const;
  // The number the radios show.
  int ShownNumber() const;

  // Transfer of the heating selection (main system 1 or 2).
  void SetupPrimaryHeatingControls(int MainHeatingNumberToUse);
  void PulldownPrimaryHeatingControls(int MainHeatingNumberToUse);

  // Handlers, public so that the editor and the tests can run them as a user's change does.
  void PrimSpaceHeatingGroupCBChange();
  void PrimSpaceHeatingSubGroupCBChange();
  void PrimSpaceHeatingSystemCBChange();
  void PrimSpaceHeatingFuelCBChange();
  void SetupEfficiencySourceControls();
  void SetupHeatEmitterControls();
  void EmittersChanged();
  void UseDefaultSEDBUKRBClick();
  void zSelectBoilerRBClick();
  void PrimaryHeatingUseManuSEDBUKCBClick();
  void BoilerInterlockCBClick();
  void DwellingHasTwoMainHeatingSystemsCBClick();
  void MainHeatingNumberChange();
  void HideSpaceHeatingDistributionControls();
  void FillHeatingControlsList();
  void SelectHeatingControlDBBTClick();
  void ClearSelectHeatingControlDatabaseBTClick();
  void SelectBoilerBTClick();

  // Readers of the selected items (never null, except the group without heating tables).
  TSAP10HeatingGroup *GetSelectedPrimaryHeatingGroup() const;
  TSAP10HeatingSubGroup *GetSelectedPrimarySubGroup() const;
  TSAP10HeatingSystem *GetSelectedPrimaryHeatingSystem() const;
  TSap10Fuel *GetSelectedPrimaryFuel() const;
  TSAP10ControlType *GetSelectedPrimaryControlType() const;

  // The heating-controls picker, made on first use and kept.
  THeatingControlsSAP10Dlg *HeatingControlsSAP10Dlg() const { return FHeatingControlsSAP10Dlg; }

  // Dwelling-wide settings.
  QLabel *ElectTarrifST = nullptr;
  TSap10FuelComboBox *ElectTarrifCB = nullptr;
  QCheckBox *DwellingIsExportCapableCB = nullptr;
  QCheckBox *ElectricitySmartMeterPresentCB = nullptr;
  QCheckBox *GasSmartMeterPresentCB = nullptr;
  QRadioButton *DwellingInSmokeControlAreaYesRB = nullptr;
  QRadioButton *DwellingInSmokeControlAreaNoRB = nullptr;
  QRadioButton *DwellingInSmokeControlAreaDontKnowRB = nullptr;
  QCheckBox *DwellingHasTwoMainHeatingSystemsCB = nullptr;
  QLabel *MainHeatingSystemNumberTitleST = nullptr;
  QLabel *MainHeatingSystemNumberST = nullptr;
  QGroupBox *MainHeatingSystemNumberGB = nullptr;
  QRadioButton *MainHeatingSystem1CB = nullptr;
  QRadioButton *MainHeatingSystem2CB = nullptr;
  QLabel *MainHeatingSystem1FractionST = nullptr;
  QLineEdit *MainHeatingSystem1FractionEC = nullptr;
  QCheckBox *BothSystemsHeatWholeHouseCB = nullptr;
  QCheckBox *System2UsesSystem1PumpCB = nullptr;

  // The system.
  QComboBox *PrimSpaceHeatingGroupCB = nullptr;
  QLabel *PrimSpaceHeatingSubGroupLB = nullptr;
  QComboBox *PrimSpaceHeatingSubGroupCB = nullptr;
  QLabel *PrimSpaceHeatingSystemLB = nullptr;
  QComboBox *PrimSpaceHeatingSystemCB = nullptr;
  QLabel *PrimSpaceHeatingFuelST = nullptr;
  TSap10FuelComboBox *PrimSpaceHeatingFuelCB = nullptr;
  QLabel *HeatingControlsST = nullptr;
  QComboBox *PrimSpaceHeatingComtrolsCB = nullptr;
  QLabel *ControllerST = nullptr;
  QLabel *HeatingControlDBST = nullptr;
  QPushButton *SelectHeatingControlDBBT = nullptr;
  QPushButton *ClearSelectHeatingControlDatabaseBT = nullptr;

  // Source of efficiency.
  QGroupBox *BoilerEfficGB = nullptr;
  QRadioButton *UseDefaultSEDBUKRB = nullptr;
  QRadioButton *zSelectBoilerRB = nullptr;
  QPushButton *SelectBoilerBT = nullptr;
  QLabel *DefaultSEDBUKvalueST = nullptr;
  QLabel *SelectedBoilerST = nullptr;
  QLabel *SelectBoilerUnavailableST = nullptr; // why "Select product..." is disabled
  QCheckBox *UseBoilerEffAgainstFabricCB = nullptr;
  QCheckBox *SEDBUKFannedFlueCB = nullptr;
  QGroupBox *FlueTypeGB = nullptr;
  QRadioButton *FlueUnknownRB = nullptr;
  QRadioButton *FlueOpenRB = nullptr;
  QRadioButton *FlueRoomSealedRB = nullptr;
  QGroupBox *DraughtTypeGB = nullptr;
  QRadioButton *DraughtUnknownRB = nullptr;
  QRadioButton *DraughtNaturalRB = nullptr;
  QRadioButton *DraughtFannedRB = nullptr;
  QGroupBox *RangeCookerDetails = nullptr;
  QLineEdit *RangeCookerEmissionFactorEC = nullptr;
  QLineEdit *RangeCookerHeatTransferToWaterEC = nullptr;

  // Emitters.
  QGroupBox *HeatEmmiterRG = nullptr;
  QRadioButton *RadiatorsRB = nullptr;
  QRadioButton *UnderfloorConcreteRB = nullptr;
  QRadioButton *UnderfloorTimberRB = nullptr;
  QRadioButton *UnderfloorScreedRB = nullptr;
  QRadioButton *FanCoilUnitsRB = nullptr;
  QCheckBox *UnderfloorHeatingAlsoHasRadiatorsCB = nullptr;

  // Manufacturer's declared efficiency (room heaters).
  QCheckBox *PrimaryHeatingUseManuSEDBUKCB = nullptr;
  QGroupBox *PrimaryHeatingUseManuSEDBUKGB = nullptr;
  QLineEdit *PrimaryHeatingMakeEC = nullptr;
  QLineEdit *PrimaryHeatingModelEC = nullptr;
  QLineEdit *PrimaryHeatingDeclaredSEDBUKEC = nullptr;
  QComboBox *PrimaryHeaterTestMethodCB = nullptr;

  // Flags.
  QCheckBox *BoilerInterlockCB = nullptr;
  QCheckBox *OilPumpInHeatedSpaceCB = nullptr;
  QCheckBox *PumpInHeatedSpaceCB = nullptr;
  QCheckBox *CentralHeatingPump2013OrLaterCB = nullptr;
  QLabel *HeatDistributionST = nullptr;
  QLineEdit *HeatDistributionEC = nullptr;
  QCheckBox *HeatPumpInstalledToMisCB = nullptr;
  QCheckBox *MCSApprovedInstallerCB = nullptr;
  QCheckBox *isHETASPrimSolidFuelRoomHeaterCB = nullptr;
  QCheckBox *DelayedStartThermostatCB = nullptr;

  QGroupBox *CommunityHeatingGB = nullptr;
  // The heat network that heats the dwelling, in CommunityHeatingGB.
  TframeCommunityHeatingSystem *CommunityHeatingFrame = nullptr;

private:
  void BuildControls();
  void ConnectHandlers();
  void FillGroupList();
  void FillTariffList(const QString &Stored);
  void SetHeatPumpFlags(bool SubGroupRule);
  int CheckedEmitterCode() const;
  QString SubGroupText() const;
  void DisableCancel();
  // Strict reading of the design flow temperature; raises EConvertError.
  int ReadHeatDistribution() const;

  THeatingControlsSAP10Dlg *FHeatingControlsSAP10Dlg = nullptr; // child, made on first use
  const void *FGroupsOf = nullptr; // the heating tables the group list was filled from
  bool FProductDatabaseAvailable = true;
  // The radio shown before a switch, restored when the switch is refused.
  int FShownBeforeSwitch = 1;
};
