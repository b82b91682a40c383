#pragma once
// Page 4 of the SAP 10 dwelling editor, "&Ventilation": chimneys, flues, fans and vents, the
// ventilation type with the source of its mechanical ventilation parameters and their product
// look-ups, the air permeability and its source, the construction details used when the
// permeability is calculated, and the cooling inputs. Every number is read leniently, so the
// page has nothing that can refuse a write. The look-ups and "Enter details..." write into the
// dwelling at once and mark the project changed.

#include "uSap10EditorPage.h"

#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TMVHRDuctDlg;
class TMechVentDB_SAP10_Dlg;
class TUserDefinedMechVentDetailsForm;

class TSap10VentilationPage : public TSap10EditorPage {
  Q_OBJECT
public:
  explicit TSap10VentilationPage(QWidget *parent);

  void TransferData(int Direction) override;

  // Handlers, public so that the editor and the tests can run them as a user's change does.
  void VentilationTypeCBChange();
  void PressurisationTestCBs(QRadioButton *Sender);
  // No source chosen yet: the groups as for a source that is neither "Calculated " nor
  // "Assumed" (the test result, not the construction), so the page never shows both.
  void ShowGroupsWithoutQ50Source();
  void UpdateDraughtStrippingVisibility();
  void PermeabilityTestGBClick();
  void SmallDevelopmentNoPressureTestingCBClick();
  void AsBuiltAsDesignedClick();
  void zFixedAirConCBClick();
  void PartOCoolingRequiredCBClick();
  void UserDefinedEnergyEfficiencyRatioCBClick();
  void SpinnersOnChange(QSpinBox *Sender);
  void DefineMechVentDBBTClick();
  void LookupMechVentDBBTClick();
  void LookupMVHRDuctBTClick();

  // The steps of the look-ups around the modal showing, for the editor and the tests.
  // Product picker: set up from the ventilation type, the exhaust-air heat pump box and the
  // dwelling; after OK, its values and the chosen product into the dwelling.
  void SetupMechVentPicker(TMechVentDB_SAP10_Dlg &Dialog);
  void ReadMechVentPicker(const TMechVentDB_SAP10_Dlg &Dialog);
  void SetupDuctPicker(TMVHRDuctDlg &Dialog);
  void ReadDuctPicker(const TMVHRDuctDlg &Dialog);
  void SetupUserDefinedDetails(TUserDefinedMechVentDetailsForm &Dialog);
  void ReadUserDefinedDetails(const TUserDefinedMechVentDetailsForm &Dialog);

  // The general page's storey count overwrites "Number of storeys".
  void SetNumberOfStoreys(int NumberOfStoreys);

  // Set by the editor: its "Cancel" button is to be disabled (after a product look-up).
  std::function<void()> OnDisableCancel;
  // The dialogs to use; the program's shared ones while unset.
  std::function<TMechVentDB_SAP10_Dlg &()> MechVentPicker;
  std::function<TMVHRDuctDlg &()> DuctPicker;
  std::function<TUserDefinedMechVentDetailsForm &()> UserDefinedDetails;

  // Counts: rows chimneys, flues, closed, solid fuel boiler, other heater; columns main,
  // secondary, other.
  std::array<std::array<QSpinBox *, 3>, 5> CountSE{};
  QSpinBox *ChimneysSE = nullptr;
  QSpinBox *ChimneysSecondSE = nullptr;
  QSpinBox *ChimneysOtherSE = nullptr;
  QSpinBox *FluesSE = nullptr;
  QSpinBox *FluesSecondSE = nullptr;
  QSpinBox *FluesOtherSE = nullptr;
  QSpinBox *ChimneysFluesClosedSE = nullptr;
  QSpinBox *ChimneysFluesClosedSecondarySE = nullptr;
  QSpinBox *ChimneysFluesClosedOtherSE = nullptr;
  QSpinBox *FluesToSolidFuelSE = nullptr;
  QSpinBox *FluesToSolidFuelSecondarySE = nullptr;
  QSpinBox *FluesToSolidFuelOtherSE = nullptr;
  QSpinBox *FluesToOtherHeaterSE = nullptr;
  QSpinBox *FluesToOtherHeaterSecondarySE = nullptr;
  QSpinBox *FluesToOtherHeaterOtherSE = nullptr;
  QSpinBox *BlockedChimneySE = nullptr;
  QSpinBox *IntermittentFansSE = nullptr;
  QLabel *IntermittentFansST = nullptr;
  QSpinBox *PassiveVentsSE = nullptr;
  QLabel *PassiveVentsST = nullptr;
  QSpinBox *FluelessGasFiresSE = nullptr;

  QComboBox *VentilationTypeCB = nullptr;
  QGroupBox *MechVentSourceGB = nullptr; // "Source of mechanical ventilation parameters"
  QRadioButton *MechVentDefaultRB = nullptr;
  QRadioButton *MechVentUserDefinedRB = nullptr;
  QRadioButton *MechVentDatabaseRB = nullptr;
  QPushButton *DefineMechVentDBBT = nullptr;
  QPushButton *LookupMechVentDBBT = nullptr;
  QLabel *SelectedMechVentST = nullptr;
  QCheckBox *MEV_MVHRPartOfExhaustAirHeatPumpCB = nullptr;
  QCheckBox *MechVentApprovedInstallerCB = nullptr;
  QCheckBox *MVHRDuctFromDatabaseCB = nullptr;
  QPushButton *LookupMVHRDuctBT = nullptr;
  QLabel *SelectedMechVentDuctST = nullptr;
  QGroupBox *MVDuctPlacementRB = nullptr; // "MV Duct Placement"
  QRadioButton *MVDuctInsideRB = nullptr;
  QRadioButton *MVDuctOutsideRB = nullptr;

  QGroupBox *PermeabilityTestGB = nullptr; // "Permeability Test"
  QRadioButton *PermeabilityQ50RB = nullptr;
  QRadioButton *PermeabilityQ4RB = nullptr;
  QGroupBox *SourceOfQ50GB = nullptr;
  QRadioButton *PressTestSourceOfQ50RB = nullptr;
  QRadioButton *zCalculatedSourceOfQ50RB = nullptr;
  QLabel *zCalculatedNoteST = nullptr;
  QRadioButton *AssumedSourceOfQ50RB = nullptr;
  QCheckBox *SmallDevelopmentNoPressureTestingCB = nullptr;
  QGroupBox *PressurisationTestResultGB = nullptr; // " Pressurisation Test Result "
  QLabel *lbl_Q4_Q50 = nullptr;
  QLineEdit *L50EC = nullptr;
  QGroupBox *AsBuiltAsDesignedGB = nullptr;
  QRadioButton *AsBuiltRB = nullptr;
  QRadioButton *AsDesignedRB = nullptr;
  QCheckBox *ThisDwellingHasBenPressureTestedCB = nullptr;
  QGroupBox *ConstructionGB = nullptr; // " Construction "
  QLineEdit *NumberOfStoreysEC = nullptr;
  QGroupBox *ConstructionTypeRG = nullptr;
  std::array<QRadioButton *, 2> ConstructionTypeRB{};
  QGroupBox *FloorTypeRG = nullptr;
  std::array<QRadioButton *, 3> FloorTypeRB{};
  QGroupBox *LobbyTypeRG = nullptr;
  std::array<QRadioButton *, 2> LobbyTypeRB{};
  QGroupBox *DraughtStrippingGB = nullptr;
  QLineEdit *PercentDraughtStrippedEC = nullptr;
  QGroupBox *ConstructionStageGB = nullptr; // "Construction stage", always hidden
  QLineEdit *FirstPressureTestDateEC = nullptr;
  QLineEdit *SecondPressureTestDateEC = nullptr;
  QLineEdit *FirstPressureTestQ50ValueEC = nullptr;
  QLineEdit *SecondPressureTestQ50ValueEC = nullptr;
  QCheckBox *DwellingFailedPressureTestCB = nullptr;

  QCheckBox *DwellingHasFixedAirConditioningCB = nullptr;
  QCheckBox *PartOCoolingRequiredCB = nullptr;
  QGroupBox *CoolingGB = nullptr; // "Cooling"
  QLineEdit *CooledFractionEC = nullptr;
  QComboBox *Cooling_System_ClassCB = nullptr;
  QCheckBox *UserDefinedEnergyEfficiencyRatioCB = nullptr;
  QLineEdit *EnergyEfficiencyRatioEC = nullptr;

private:
  void BuildControls();
  QSpinBox *CountSpin(const char *Name);
  void MarkProjectChanged();
  void DisableCancel();
  TMechVentDB_SAP10_Dlg &Picker();
  TMVHRDuctDlg &Ducts();
  TUserDefinedMechVentDetailsForm &Details();
  // The product table of the ventilation type, "" for types without products.
  QString MechVentTable() const;
};
