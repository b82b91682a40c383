#pragma once
// Page 7 of the SAP 10 dwelling editor, "&Water heating": the hot water source, the cylinder
// or store (volume, insulation, loss factor, thermostat, timers), the CPSU and thermal store
// details, the immersion heaters, the fuel of an instantaneous heater, the hot-water-only
// community heating, the shower outlets, baths and the cold water source.
//
// SetupControls decides which groups the chosen source shows and which choices it forces.
// The page reads the main heating system and the two-systems switch from the primary page
// through the readers below (from the dwelling while they are unset), and tells the primary
// and renewable hot water pages what it decides for their controls through the On...
// callbacks. The shower outlets are a working copy written into the dwelling by the transfer.
// The number of baths is read strictly: a text that is not a whole number refuses the write.

#include "uSap10EditorPage.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QVBoxLayout;
class TBoiler2005;
class TSAP_10_ShowerOutlet;
class TSap10RadioGroup;

class TSap10WaterHeatingPage : public TSap10EditorPage {
  Q_OBJECT
public:
  explicit TSap10WaterHeatingPage(QWidget *parent);
  ~TSap10WaterHeatingPage() override;

  void TransferData(int Direction) override;
  // The number of baths must read as a whole number.
  void CheckFields() override;

  // The visibility rules of the page. Sender: the control whose change runs them; a radio
  // button or an edit keeps the page as it is and applies only the rules that follow the
  // choices, anything else (the source list, null) sets the page up from the source.
  void SetupControls(QObject *Sender);
  void FillShowersGrid();

  // The primary page chose another main system: a combination boiler takes hot water to
  // "Combination boiler", keeping the combination boiler type chosen.
  void MainHeatingSystemChanged();
  // A boiler chosen from the product database: a combi (main type 2) takes hot water to
  // "Combination boiler" with the type of its store, a CPSU (3) to the CPSU; both give the
  // store's volume, insulation thickness and "Factory" insulation to the page.
  void BoilerProductChosen(const TBoiler2005 &Boiler);

  // Handlers, public so that the editor and the tests can run them as a user's change does.
  void CPSUClySizeChange(QRadioButton *Sender);
  void CPSUCylSizeOtherECChange();
  void CPSUOpTempClick(QRadioButton *Sender);
  void CPSUOpOtherTempECChange();
  void CylinderStatCBClick();
  void DHWOnlyComunityHeatHotWaterCylInHouseCBClick();
  void DontUseHPOverrideDatabaseValuesCBClick();
  void btnNewShowerClick();
  void btnEditShowerClick();
  void btnDeleteShowerClick();

  // Readers of the primary page, set by the editor; unset, the page reads the dwelling.
  std::function<QString()> PrimarySubGroupText;
  std::function<QString()> PrimaryFuelText;
  std::function<QString()> PrimarySystemName;
  std::function<bool()> DwellingHasTwoMainHeatingSystems;
  // What the rules decide for controls of other pages, set by the editor.
  std::function<void(bool Visible)> OnBoilerInterlockVisible;        // primary page
  std::function<void(bool Visible)> OnHeatPumpInstalledToMisVisible; // primary page
  std::function<void()> OnUncheckBoilerInterlock;                    // primary page
  std::function<void(bool Visible)> OnSolarGroupVisible;             // renewable hot water page
  std::function<void(bool Enabled)> OnFGHRSEnabled;                  // renewable hot water page
  // The shower dialog: shows Outlet (a new one with IsNew) for editing and writes the values
  // back into it; true after OK. The buttons do nothing while it is unset.
  std::function<bool(TSAP_10_ShowerOutlet &Outlet, bool IsNew)> EditShower;
  // The hot-water-only community heating frame, placed by the editor in CommunityFrameHost:
  // its part of the transfer (1: from the dwelling, 2: into it).
  std::function<void(int Direction)> OnCommunityFrameTransfer;

  // The working copy of the dwelling's shower outlets.
  const std::vector<std::unique_ptr<TSAP_10_ShowerOutlet>> &ShowerOutlets() const {
    return FShowerOutlets;
  }
  // For the WWHRS look-up, which disconnects outlets from systems the dwelling lost.
  std::vector<std::unique_ptr<TSAP_10_ShowerOutlet>> &ShowerOutlets() { return FShowerOutlets; }

  QComboBox *HotWaterSourceCB = nullptr;

  QGroupBox *FuelGB = nullptr; // "Fuel" of an instantaneous heater
  QRadioButton *ElectricRB = nullptr;
  QRadioButton *LPGRB = nullptr;
  QRadioButton *MainsGasRB = nullptr;
  QRadioButton *PropaneRB = nullptr;

  QGroupBox *TankHeaterGB = nullptr; // "Hot water tank heater"
  QRadioButton *SingleImmersionHeaterRB = nullptr;
  QRadioButton *DualImmersionHeaterRB = nullptr;
  QRadioButton *BoilerFeedRB = nullptr;
  QRadioButton *HotWaterOnlyBoilerRB = nullptr;
  QComboBox *HotWaterOnlyBoilerCB = nullptr;
  QComboBox *HotWaterOnlyBoilerFuelCB = nullptr;

  QGroupBox *CombiBoilerTypeGB = nullptr; // "Combination boiler type"
  QRadioButton *InstantCombiRB = nullptr;
  QRadioButton *StorageCombiPrimRB = nullptr;
  QRadioButton *StorageCombiSecondRB = nullptr;

  QGroupBox *ThermalStoreTypeGB = nullptr; // "Thermal store type"
  QRadioButton *HotWaterOnlyThermalStoreRB = nullptr;
  QRadioButton *IntegratedThermalStoreRB = nullptr;
  QGroupBox *ThermalStoreCloseCoupledGB = nullptr; // "Is the Thermal Store close coupled?"
  QRadioButton *ThermalStoreCloseCoupledRB = nullptr;
  QRadioButton *NOTThermalStoreCloseCoupledRB = nullptr;
  QGroupBox *CPSU_or_ThermalStoreInCupboardGB = nullptr; // "CPSU/Thermal store in airing cupboard"
  QRadioButton *InCupboardYesRB = nullptr;
  QRadioButton *InCupboardNoRB = nullptr;

  QGroupBox *CPSUOpTempGB = nullptr; // "CPSU Winter operating temperature"
  QRadioButton *CPSUOpTemp85 = nullptr;
  QRadioButton *CPSUOpTemp90 = nullptr;
  QRadioButton *CPSUOpTemp95 = nullptr;
  QLineEdit *CPSUOpOtherTempEC = nullptr;
  QGroupBox *CPSUCylSizeGB = nullptr; // "CPSU Cylinder size"
  QRadioButton *CPSUCylSize270 = nullptr;
  QRadioButton *CPSUCylSize300 = nullptr;
  QRadioButton *CPSUCylSize330 = nullptr;
  QLineEdit *CPSUCylSizeOtherEC = nullptr;

  QGroupBox *HotWaterTankVolGB = nullptr; // "Hot water tank"
  QLabel *TankVolumeST = nullptr;
  QComboBox *TankVolumeEC = nullptr;
  QLabel *HeatExchangerAreaST = nullptr;
  QLineEdit *HeatExchangerAreaEC = nullptr;
  QCheckBox *DontUseHPOverrideDatabaseValuesCB = nullptr;
  QGroupBox *ManuDeclaredLossFactorGB = nullptr;
  QLineEdit *ManuDeclaredHotWaterTankLossFactorEC = nullptr;
  QGroupBox *TankInsulationGB = nullptr; // "Storage tank insulation"
  QRadioButton *FoamRB = nullptr;
  QRadioButton *JacketRB = nullptr;
  QLineEdit *TankInsulationThicknessEC = nullptr;

  QLabel *xInsulatedPrimaryST = nullptr;
  QComboBox *xInsulatedPrimaryCB = nullptr;
  QCheckBox *zInsulatedPrimaryCB = nullptr;
  QCheckBox *PrimaryNoMoreThan1500mmlongCB = nullptr;
  QCheckBox *CylinderStatCB = nullptr;
  QCheckBox *CylinderInHeatedSpaceCB = nullptr;
  QLabel *BuildingRegulationsNoteST = nullptr;
  QCheckBox *OffPeakElectricCB = nullptr;
  QCheckBox *SummerImmersionHeaterCB = nullptr;
  QCheckBox *HeatPumpSupplementedByImmersionCB = nullptr;
  QCheckBox *MicroCHPHasSummerImmersionCB = nullptr;
  QCheckBox *DHWVesselWithinMicroCHP_CB = nullptr;
  QCheckBox *HWFromSeconMainBoilerCB = nullptr;
  QCheckBox *HWFromSecondaryHeatingSystemCB = nullptr;
  QCheckBox *SeperateTimerForDHWCB = nullptr;
  QCheckBox *ThermalStoreOrCPSUHasSeperateTimerForHeatingStoreCB = nullptr;
  QCheckBox *ComunityHeatHotWaterCylInHouseCB = nullptr;
  QCheckBox *PlateHeatExchangerInCommunityHeatingCB = nullptr;
  QCheckBox *TotalWaterUseLessThan125CB = nullptr;
  QCheckBox *PvDiverterPresentCB = nullptr;

  QGroupBox *HotWaterOnlyCommunityHeatingGB = nullptr; // "Hot water only community heating"
  QWidget *CommunityFrameHost = nullptr;

  QTableWidget *ShowersSG = nullptr;
  QPushButton *btnNewShower = nullptr;
  QPushButton *btnEditShower = nullptr;
  QPushButton *btnDeleteShower = nullptr;
  QLineEdit *NumberOfBathsEC = nullptr;
  TSap10RadioGroup *ColdWaterSourceRG = nullptr;

private:
  void BuildControls();
  void ConnectHandlers();
  void TransferToControls();
  void TransferFromControls();
  QString SubGroupText() const;
  QString FuelText() const;
  bool TwoMainHeatingSystems() const;
  // The outlet of the grid's selected row; null past the list.
  TSAP_10_ShowerOutlet *SelectedShowerOutlet() const;
  // Strict reading of the number of baths; raises EConvertError.
  int ReadNumberOfBaths() const;

  std::vector<std::unique_ptr<TSAP_10_ShowerOutlet>> FShowerOutlets;
};
