#pragma once
// Page 6 of the SAP 10 dwelling editor, "S&econdary heating": the dwelling's secondary heater
// as group ("None" or "Room heaters"), sub-group, system and fuel from the SAP 10 heating
// tables, the HETAS approval of a solid-fuel room heater, the British Standard test of a gas
// room heater, and a manufacturer's declared efficiency. The HETAS box and "Use
// manufacturer's declared efficiency" exclude each other; while the declared efficiency is
// used the system list is hidden and the make, model, efficiency and test method are enabled.

#include "uSap10EditorPage.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TSAP10HeatingGroup;
class TSAP10HeatingSubGroup;
class TSAP10HeatingSystem;
class TSap10Fuel;
class TSap10FuelComboBox;

class TSap10SecondaryHeatingPage : public TSap10EditorPage {
  Q_OBJECT
public:
  explicit TSap10SecondaryHeatingPage(QWidget *parent);

  void TransferData(int Direction) override;

  // Set by the editor: the primary heating page's efficiency-source and heat-emitter rules,
  // which the group choice here applies as well.
  std::function<void()> OnApplyPrimaryHeatingRules;

  // For the primary heating page: community heating chosen there sets the group to "None"
  // and runs the group rule; a heat-pump system or fuel there clears the system selection.
  void SetGroupToNone();
  void ClearSecondarySystem();

  // Handlers, public so that the editor and the tests run them as a user's change does.
  void SecondSpaceHeatingGroupCBChange();
  void secondSpaceHeatingSubGroupCBChange();
  void SecondSpaceHeatingSystemCBChange();
  void SecondHeatingUseManuSEDBUKCBClick();
  void HETASSecondSolidFuelRoomHeaterOrManuDeclaredCBClick();
  void SetupSecondaryDeclaredEfficiencyControls();
  // The part of the efficiency-source rules that acts on this page: the HETAS box.
  void SetupEfficiencySourceControls();

  // The selected items; null when none is selected.
  TSAP10HeatingGroup *GetSelectedSecondaryHeatingGroup() const;
  TSAP10HeatingSubGroup *GetSelectedSecondarySubGroup() const;
  TSAP10HeatingSystem *GetSelectedSecondaryHeatingSystem() const;
  TSap10Fuel *GetSelectedSecondaryFuel() const;

  QComboBox *SecondSpaceHeatingGroupCB = nullptr;
  QComboBox *secondSpaceHeatingSubGroupCB = nullptr;
  QLabel *SecondSpaceHeatingSystemLB = nullptr;
  QComboBox *SecondSpaceHeatingSystemCB = nullptr;
  TSap10FuelComboBox *SecondSpaceHeatingFuelCB = nullptr;
  QCheckBox *isHETASSecondSolidFuelRoomHeaterCB = nullptr;
  QLabel *SecondGasRoomheaterBSTestStdLB = nullptr;
  QComboBox *SecondGasRoomheaterBSTestStdCB = nullptr;
  QCheckBox *SecondHeatingUseManuSEDBUKCB = nullptr;
  QLineEdit *SecondHeatingMakeEC = nullptr;
  QLineEdit *SecondHeatingModelEC = nullptr;
  QLineEdit *SecondHeatingDeclaredSEDBUKEC = nullptr;
  QComboBox *SecondHeaterTestMethodCB = nullptr;

private:
  void BuildControls();
  void FillGroupList();

  const void *FGroupsOf = nullptr; // the heating tables the group list was filled from
};
