#pragma once
// "Edit Material": the modal dialog in which one material layer of a construction, or one
// product of the materials database, is edited. It reads the layer or product into its
// controls, validates on OK and writes back only when the caller asks after OK.
//
// Calling order: create; set CurrentRegion; FillControls or FillControlsFromProduct;
// optionally ShowFastenerNote; exec(); on Accepted GetControls or GetControlsFromProduct.

#include "uSingle.h"
#include "uUvalueSingle.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TLayer;
class TThermalBridgeDlg;
class TUvalueProduct;

class TzEditMaterial : public QDialog {
  Q_OBJECT

public:
  explicit TzEditMaterial(QWidget *parent = nullptr);
  ~TzEditMaterial() override;

  // Layer variant.
  void FillControls(TLayer *Layer);
  void GetControls(TLayer *Layer);
  // Product variant (materials database dialogs).
  void FillControlsFromProduct(TUvalueProduct *Product);
  void GetControlsFromProduct(TUvalueProduct *Product);

  // Which note replaces the fastener group, for the layer variant.
  enum TFastenerNote { fnNone, fnControlledByConstruction, fnNotForSteelFrame };
  // Hides " Mechanical fasteners " and shows the note (fnNone shows the group again).
  void ShowFastenerNote(TFastenerNote Note);

  // Runs the checks of closing with OK; false (after the message) keeps the dialog open.
  bool FormCloseQuery();
  // What showing the dialog does (visibility, proportion, guards); run by showEvent.
  void FormShow();

  // Opens the airspace calculator for the resistance box Target (null for "Cavity
  // details..."). Returns true on OK. Filled in by the airspace dialogs.
  bool RunAirspaceCalculator(QLineEdit *Target);

  // ---- Own fields ----
  TLayer *LayerForDialogue = nullptr; // not owned
  int CurrentRegion = 0;
  bool Showing = true;
  bool FromTheBack = false;
  bool SlightlyVentedCavity = false;
  bool CavityDetailsCompleted = false;

  // ---- Controls ----
  QTabWidget *PageControl = nullptr;
  QLineEdit *DescriptionEC = nullptr;
  QLineEdit *ShortCodeEC = nullptr;
  QGroupBox *TypeGB = nullptr;
  QRadioButton *NormalRB = nullptr;
  QRadioButton *CompositeRB = nullptr;
  QRadioButton *MembraneCB = nullptr;
  QRadioButton *ClearCavityCB = nullptr;
  QRadioButton *BridgedCavityCB = nullptr;
  QRadioButton *VentedCavityCB = nullptr;
  QRadioButton *FixedVPResRB = nullptr;
  QRadioButton *VentedCavity6946_2007CB = nullptr;
  QRadioButton *SlightlyVentedCavity6946_2007CB = nullptr;
  QButtonGroup *TypeGroup = nullptr;
  QLineEdit *ThicknessEC = nullptr;
  QLineEdit *ThermalConductivityEC = nullptr;
  QLineEdit *ThermalResistanceEC = nullptr;
  QLineEdit *VapourResistivityEC = nullptr;
  QLineEdit *VapourResistanceEC = nullptr;
  QLineEdit *DensityEC = nullptr;
  QLineEdit *SpecificHeatCapacityEC = nullptr;
  QLineEdit *VentedCavityOpeningAreaEC = nullptr;
  QCheckBox *zIsThermalInsulationCB = nullptr;
  QComboBox *Pattern1CB = nullptr;
  QComboBox *Pattern2CB = nullptr;
  QLineEdit *Pattern2ThicknessEC = nullptr;
  QGroupBox *PatternGB = nullptr;
  QCheckBox *AustralianProductCB = nullptr;
  QLineEdit *InwardThermalResistanceEC = nullptr;
  QLineEdit *OutwardThermalResistanceEC = nullptr;
  QComboBox *AuzInsulationTypesCB = nullptr;
  QLineEdit *AuzInsulationDecreasePercentEC = nullptr;
  QLineEdit *TLayer_ProdIDEC = nullptr;
  QLineEdit *TLayer_RequisiteProdIDEC = nullptr;
  QLineEdit *SourceStrEC = nullptr;
  QListWidget *SourceIDLB = nullptr;
  QGroupBox *BridgeTypeRG = nullptr;
  QButtonGroup *BridgeTypeGroup = nullptr;
  QPushButton *BridgeHelpBT = nullptr;
  QGroupBox *BridgeDetailsGB = nullptr;
  QComboBox *BridgeNameCB = nullptr;
  QLineEdit *BridgeConductivityEC = nullptr;
  QLineEdit *BridgeResistanceEC = nullptr;
  QLineEdit *BridgeWidthEC = nullptr;
  QLineEdit *NonBridgeWidthEC = nullptr;
  QLineEdit *NonBridgeHeightEC = nullptr;
  QCheckBox *UserDefinedProportionCB = nullptr;
  QLineEdit *ProportionBridgedEC = nullptr;
  QComboBox *StandardBridgeFractionsCB = nullptr;
  QPushButton *NewStandardBridgeBT = nullptr;
  QPushButton *EditStandardBridgeEC = nullptr;
  QGroupBox *BridgeThicknessGB = nullptr;
  QRadioButton *VariableBridgeThicknessRB = nullptr;
  QRadioButton *FixedBridgeThicknessRB = nullptr;
  QLineEdit *BridgeThicknessEC = nullptr;
  QLabel *BridgeThicknessLB = nullptr;
  QComboBox *AngleEC = nullptr;
  QCheckBox *SecondBridgeCB = nullptr;
  QGroupBox *SecondBridgeGB = nullptr;
  QComboBox *SecondBridgeNameCB = nullptr;
  QLineEdit *SecondBridgeWidthEC = nullptr;
  QLineEdit *SecondBridgeConductivityEC = nullptr;
  QLineEdit *SecondBridgeResistanceEC = nullptr;
  QLineEdit *SecondProportionBridgedEC = nullptr;
  QGroupBox *MechanicalFastenersGB = nullptr;
  QComboBox *MechanicalFastenerCorrectionCB = nullptr;
  QPushButton *NewMechCorrBT = nullptr;
  QPushButton *EditDatabaseEC = nullptr;
  QLineEdit *MechanicalFastenerCorrectionEC = nullptr;
  QLineEdit *AlphaEC = nullptr;
  QLabel *FastenerTCST = nullptr;
  QLabel *FastenerTCSTU = nullptr;
  QLineEdit *FastenerTCEC = nullptr;
  QLineEdit *FastenerpmEC = nullptr;
  QLineEdit *FastenersxAreaEC = nullptr;
  QLineEdit *RecessEC = nullptr;
  QCheckBox *UsePointThermalTransmittanceCB = nullptr;
  QPushButton *BitBtn2 = nullptr;
  QLabel *FastenerNoteST = nullptr;
  QListWidget *AirGapDeltaULB = nullptr;
  QPushButton *DeltaUHelpBT = nullptr;
  QCheckBox *cbActive = nullptr;
  QGroupBox *CategoryGB = nullptr;
  QLabel *lblCategory = nullptr;
  QLabel *RequisiteLayerST = nullptr;
  QComboBox *RequisiteLayerCB = nullptr;
  QLineEdit *LayerCreationStringEC = nullptr;
  QPushButton *SmallAirSpaceResistanceBT = nullptr;
  QPushButton *SmallAirSpaceResistanceInBT = nullptr;
  QPushButton *SmallAirSpaceResistanceOutBT = nullptr;
  QPushButton *SmallAirSpaceResistanceForSecondBridgeBT = nullptr;
  QPushButton *SlighlyVentedCavityDetailsBT = nullptr;
  QPushButton *OKBT = nullptr;
  QPushButton *CancelBT = nullptr;

  // ---- Handlers (public for the tests that drive them) ----
  void ThicknessECChange();
  void ConductivityChange();
  void ResistanceChange();
  void VapourResistivityChange();
  void VapourResistanceChange();
  void BridgeConductivityChange(bool Second);
  void BridgeResistanceChange(bool Second);
  void RecomputeBridgeResistance();
  void BridgeChange();
  void ProportionBridgedECChange();
  void SecondBridgeWidthChange();
  void SecondProportionBridgedECChange();
  void MaterialTypeChange();
  void BridgeTypeClick();
  void SecondBridgeClick();
  void UserDefinedProportionClick();
  void UsePointThermalTransmittanceClick();
  void BridgeNameCBChange(bool Second);
  void StandardBridgeChosen(int Index);
  void MechanicalFastenerChosen(int Index);
  void AuzInsulationTypeChosen();
  // Rebuilds the two lists from the built-in rows and the user's lists.
  void FillStandardBridgeList(const QString &SelectText);
  void FillMechanicalFastenerList(const QString &SelectDescription);

  // The layer type of the first checked type button (tested in the write-back order), or -1.
  int CheckedLayerType() const;
  void CheckLayerType(int LayerType);
  int BridgeTypeIndex() const;
  void SetBridgeTypeIndex(int Index);

  // Closing with OK runs FormCloseQuery first; a refusal keeps the dialog open.
  void done(int r) override;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void BuildControls();
  void ConnectHandlers();
  void SetShown(QWidget *w, bool shown);
  bool IsShown(const QWidget *w) const;
  void SetGuarded(QLineEdit *box, const QString &text);
  // Fills a number box with its text and records the value behind it.
  void FillNumber(QLineEdit *box, const QString &text, double value);
  // The box's value: the recorded value while the box still shows the text it was filled
  // with (the text is rounded, the value is not), else the box's text read leniently.
  double BoxValue(const QLineEdit *box) const;
  bool Edited(const QLineEdit *box) const;
  double ThicknessMetres() const;
  double BridgeThicknessMetres() const;
  void FillRequisiteLayerList(const TUvalueProduct &Product);
  QString SelectedSourceIDs() const;
  void ShowBridgeHelp();
  void NewStandardBridgeClick();
  void EditStandardBridgeClick();
  void NewMechCorrClick();
  void EditMechCorrClick();
  void SelectSourceIDs(const QString &ids);

  TSingletonRef<TUvalueSingle> FUvalueSingle; // held for the dialog's life
  QHash<QWidget *, QLabel *> FLabels;         // box -> its caption, hidden together
  QHash<const QLineEdit *, std::pair<QString, double>> FFilled; // box -> text, value
  bool FStandardBridgeChanged = false; // the standard-bridge list was chosen from or rebuilt
  bool FProductVariant = false;
  QPointer<TThermalBridgeDlg> FThermalBridgeDlg; // from FormShow to FormClose
};
