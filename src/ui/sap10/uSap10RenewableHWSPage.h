#pragma once
// Page 8 of the SAP 10 dwelling editor, "Renewable HWS": the solar water heating collector,
// the waste water heat recovery systems (WWHRS) and the flue gas heat recovery system (FGHRS)
// with its PV module. The two product look-ups write into the dwelling at once; the rest goes
// through TransferData. The custom pitch is the one strict field: it refuses a write when it
// is not a whole number.

#include "uSap10EditorPage.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TSap10RadioGroup;
class TSAP_10_Base_Dwelling;
class TSAP_10_ShowerOutlet;

class TSap10RenewableHWSPage : public TSap10EditorPage {
  Q_OBJECT
public:
  explicit TSap10RenewableHWSPage(QWidget *parent);

  void TransferData(int Direction) override;
  void CheckFields() override;

  // Shown or hidden by the water heating page's rules; a hidden group stores no collector area.
  void SetSolarPanelDetailsVisible(bool Visible);

  // Handlers, public so that the editor and the tests run them as a user's change does.
  void SolarCollectorTypeRGClick();
  void SolarPannelPitchRGClick();
  void SetupSolarDirectionControl();
  void CustomPitchECChange();
  void WasteWaterHeatRecovery1DBBTClick();
  void FlueGassHeatRecoveryDBBTClick();

  // Set by the editor; each is optional.
  std::function<void()> OnDisableCancel;
  // The water heating page's working list of shower outlets, and the refill of its grid after
  // a WWHRS look-up disconnected some of them.
  std::function<std::vector<std::unique_ptr<TSAP_10_ShowerOutlet>> *()> ShowerOutlets;
  std::function<void()> OnShowerOutletsChanged;

  QGroupBox *SolarPanelDetailsGB = nullptr;
  QLineEdit *SolarPanelAreaEC = nullptr;
  TSap10RadioGroup *SolarPannelDirectionRG = nullptr;
  TSap10RadioGroup *SolarPannelPitchRG = nullptr;
  QLineEdit *CustomPitchEC = nullptr;
  TSap10RadioGroup *SolarCollectorTypeRG = nullptr;
  TSap10RadioGroup *SolarPannelsOvershadingRG = nullptr;
  QCheckBox *SeparateSolarCylinderCB = nullptr;
  QCheckBox *DeclaredValuesCB = nullptr;
  QCheckBox *SolarPoweredPumpCB = nullptr;
  QLineEdit *DedecatedSolarTankVolumeEC = nullptr;
  QLineEdit *SolarZeroLossEffEC = nullptr;
  QLineEdit *SolarCollectorHeatLossCoefEC = nullptr;
  QLineEdit *SecondOrderSolarCollectorHeatLossCoefEC = nullptr;
  QLineEdit *CollectorLoopEfficiencyEC = nullptr;
  QLineEdit *IncidenceAngleModifierEC = nullptr;
  QCheckBox *IsCommunitySolarCB = nullptr;
  TSap10RadioGroup *SolarServiceProvisionRG = nullptr;

  QCheckBox *WasteWaterHeatRecoveryCB = nullptr;
  QPushButton *WasteWaterHeatRecovery1DBBT = nullptr;
  QLabel *WasteWaterHeatRecoveryDBST = nullptr;
  QLineEdit *WWHRDedicatedStorageVolumeEC = nullptr;
  QCheckBox *FlueGasHeatRecoveryCB = nullptr;
  QPushButton *FlueGassHeatRecoveryDBBT = nullptr;
  QLabel *FlueGasHeatRecoveryDBST = nullptr;
  QGroupBox *FGHRS_PV_GB = nullptr;
  QLineEdit *FGHRS_PhotovoltaicsPeakkWEC = nullptr;
  TSap10RadioGroup *FGHRS_PVPitchRG = nullptr;
  TSap10RadioGroup *FGHRS_PVDirectionRG = nullptr;
  TSap10RadioGroup *FGHRS_PVOvershadingRG = nullptr;

private:
  void BuildControls();
  void ShowWWHRSSummary();
  void DisableCancel();
};

// Sets every outlet connected to a WWHRS the dwelling no longer has (instantaneous 1 or 2, or
// the storage system as system 1) to "not connected"; the number of outlets changed.
int DisconnectShowerOutlets(std::vector<std::unique_ptr<TSAP_10_ShowerOutlet>> &Outlets,
                            const TSAP_10_Base_Dwelling &D);

// "Horizontal" ... "Vertical", the pitches of the solar collector and the PV arrays.
const QStringList &Sap10PitchItems();
// The eight compass points, with "Horizontal" after them for a PV array.
QStringList Sap10DirectionItems(bool WithHorizontal);
const QStringList &Sap10OvershadingItems();
