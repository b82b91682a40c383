#pragma once
// "U-value Construction": the properties of a construction that are not layers (element type
// and roof details, surface resistances and emissivities, mechanical fasteners, light steel
// frame, SCI P312 cladding, inverted roof, bracket systems, windposts, the small unheated space
// and the report notes). The controls are filled from the construction when the dialog is
// shown and written into it on OK only; Cancel leaves the construction as it was.
//
// For a ground floor or basement, OK first opens the ground floor dialogs; cancelling them
// keeps this dialog open with nothing written, so the construction is never half-applied.
//
// Calling order: create; set Construction, UvalueSG and UvalueVarLayerSG; exec(). The caller
// marks the project changed and refreshes on Accepted.

#include "frmQelBase.h"

#include <QHash>
#include <QString>
#include <utility>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class TConstruction;
class TLayer;

// "Standard Phrase": one note phrase in a memo, with OK and Cancel.
class TStandardPhraseDlg : public QDialog {
  Q_OBJECT

public:
  explicit TStandardPhraseDlg(QWidget *parent = nullptr);
  QPlainTextEdit *PhraseMemo = nullptr;
};

class TzEditConstructionDlg : public TfrmQelBase {
  Q_OBJECT

public:
  explicit TzEditConstructionDlg(QWidget *parent = nullptr);
  ~TzEditConstructionDlg() override;

  // Set by the caller before showing; none owned.
  TConstruction *Construction = nullptr;
  QTableWidget *UvalueSG = nullptr;         // the card's layer grid (row 0 shows layer 0)
  QTableWidget *UvalueVarLayerSG = nullptr; // the card's variable-layer grid
  bool FromTheBack = false;

  // ---- Handlers (public for the tests that drive them) ----
  void FormShow();
  bool FormCloseQuery();
  // Writes the controls into the construction; false (nothing written) when the ground floor
  // dialog it opens is cancelled.
  bool FormClose();
  void ElementChange();
  void CalcSurfacesResistances();
  void SteelFrameTypeClick();
  void isSCI_P312Click();
  void UsePointThermalTransmittanceClick();
  void MechanicalFastenerChosen(int Index);
  void NewMechCorrClick();
  void EditMechCorrClick();
  void RainAndBracketSystemChange(int System);
  void StandardPhraseChosen(int Index);
  void NewPhraseClick();
  void EditPhraseClick();
  // The number of the element chosen in ElementTypeCB, 0 for none.
  int ChosenElement() const;
  // Selects the item of the element's number.
  void ChooseElement(int Element);
  // Refills StandardUvaluePhrasesCB from the standard phrases list; nothing selected.
  void FillPhrases();
  void done(int r) override;

  // ---- Controls: page "Element Details" ----
  QTabWidget *PageControl = nullptr;
  QComboBox *ConstructionDescriptionCB = nullptr;
  QGroupBox *ElementTypeGB = nullptr;
  QComboBox *ElementTypeCB = nullptr;
  QLineEdit *RoofPitchEC = nullptr; // [degrees]
  QComboBox *RoofConstructionCB = nullptr;
  QLabel *RoofConstructionST = nullptr;
  QComboBox *LoftHatchInsulationCB = nullptr;
  QLabel *LoftHatchInsulationST = nullptr;
  QCheckBox *InvertedFlatRoofCB = nullptr;
  QGroupBox *InvertedRoofGB = nullptr;
  QLineEdit *InvertedRoof_fxEC = nullptr;
  QLineEdit *InvertedRoof_pEC = nullptr;
  QListWidget *XPSLayerCB = nullptr; // check list; Qt::UserRole the layer index
  QCheckBox *RainscreenCladdingCB = nullptr;
  QGroupBox *RainscreenCladdingGB = nullptr;
  QComboBox *RainAndBrackectSystem1CB = nullptr;
  QComboBox *RainAndBrackectSystem2CB = nullptr;
  QLineEdit *RainAndBrackectDescription1EC = nullptr;
  QLineEdit *RainAndBrackectDescription2EC = nullptr;
  QLineEdit *RainscreenCladding_XorL_1EC = nullptr;
  QLineEdit *RainscreenCladding_NorA_1EC = nullptr;
  QLineEdit *RainscreenCladding_Psi_1EC = nullptr;
  QLineEdit *RainscreenCladding_XorL_2EC = nullptr;
  QLineEdit *RainscreenCladding_NorA_2EC = nullptr;
  QLineEdit *RainscreenCladding_Psi_2EC = nullptr;
  QCheckBox *WindpostsCB = nullptr;
  QGroupBox *WindpostsGB = nullptr;
  QLineEdit *WindpostLengthMeterEC = nullptr; // [m]
  QLineEdit *WindpostAreaEC = nullptr;        // [m2]
  QLineEdit *WindpostPsiEC = nullptr;         // [W/mK]

  // The group with the External controls (the first layer) and the one with the Internal
  // controls (the last layer); their captions follow the element.
  QGroupBox *ExternalSurfaceGB = nullptr;
  QGroupBox *InternalSurfaceGB = nullptr;
  QRadioButton *ExternalHighEmissivityRB = nullptr;
  QRadioButton *ExternalLowEmissivityRB = nullptr;
  QLineEdit *ExternalSurfaceResistanceEC = nullptr;       // [m2K/W]
  QLineEdit *InwardExternalSurfaceResistanceEC = nullptr; // [m2K/W]
  QRadioButton *InternalHighEmissivityRB = nullptr;
  QRadioButton *InternalLowEmissivityRB = nullptr;
  QLineEdit *InternalSurfaceResistanceEC = nullptr;       // [m2K/W]
  QLineEdit *InwardInternalSurfaceResistanceEC = nullptr; // [m2K/W]

  QGroupBox *MechanicalFastenersGB = nullptr;
  QComboBox *MechanicalFastenerCorrectionCB = nullptr;
  QPushButton *NewMechCorrBT = nullptr;
  QPushButton *EditMechCorrBT = nullptr;
  QPushButton *MechFastHelpBT = nullptr;
  QLineEdit *AlphaEC = nullptr; // [1/m]
  QLineEdit *FastenerpmEC = nullptr;
  QLabel *FastenerTCST = nullptr;
  QLabel *FastenerTCSTU = nullptr;
  QLineEdit *FastenerTCEC = nullptr;     // [W/mK], or [W/K] as a point transmittance
  QLineEdit *FastenersxAreaEC = nullptr; // [mm2]
  QLineEdit *RecessEC = nullptr;         // [mm]
  QCheckBox *UsePointThermalTransmittanceCB = nullptr;
  QLabel *LightSteelFrameST = nullptr;
  QComboBox *LightSteelFrameCB = nullptr; // Qt::UserRole the layer index, -1 for "~None"

  QGroupBox *SteelFrameGB = nullptr;
  QRadioButton *ColdHybridSteelFrameRB = nullptr;
  QRadioButton *WarmSteelFrameRB = nullptr;
  QRadioButton *NotSteelFrameRB = nullptr;
  QLineEdit *StudSpacingEC = nullptr; // [mm]
  QLineEdit *StudDepthEC = nullptr;   // [mm]
  QGroupBox *FlangeWidthGB = nullptr;
  QRadioButton *Flange50mmRB = nullptr;
  QRadioButton *Flange80mmRB = nullptr;

  QGroupBox *SCI_P312GB = nullptr;
  QCheckBox *isSCI_P312CB = nullptr;
  QWidget *P312Panel = nullptr;
  QLineEdit *RailSpacingEC = nullptr; // [mm]
  QLineEdit *RailWidthEC = nullptr;   // [mm]
  QLineEdit *RailDepthEC = nullptr;   // [mm]
  QComboBox *LayerBridgedByRailCB = nullptr;
  QCheckBox *isInsulationCompressedCB = nullptr;
  QWidget *CompressedPanel = nullptr;
  QLineEdit *SheetProfileWidthEC = nullptr;   // [mm]
  QLineEdit *SheetProfileDepthEC = nullptr;   // [mm]
  QLineEdit *SheetProfileCentresEC = nullptr; // [mm]
  QComboBox *SecondCompressedLayerCB = nullptr;

  // ---- Page "Unheated Spaces" ----
  QLineEdit *A_InternalEC = nullptr; // [m2]
  QLineEdit *VentilationRateEC = nullptr;
  QLineEdit *VolumeOfUnheatedSpaceEC = nullptr; // [m3]
  QLineEdit *A_ExternalzEC = nullptr;           // [m2]
  QCheckBox *UsePre2007MethodCB = nullptr;
  QTableWidget *ExternalElementsSG = nullptr;

  // ---- Page "Print Report Notes" ----
  QPlainTextEdit *UvalueReportNotesMemo = nullptr;
  QComboBox *StandardUvaluePhrasesCB = nullptr;
  QPushButton *EditPhraseBT = nullptr;
  QPushButton *NewPhraseBT = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void BuildControls();
  QWidget *BuildElementPage();
  QWidget *BuildUnheatedPage();
  QWidget *BuildNotesPage();
  void ConnectHandlers();
  QLineEdit *Box(QGridLayout *grid, int row, int col, const QString &caption, const char *name,
                 const QString &unit = QString());
  void SetShown(QWidget *w, bool shown);
  void FillNumber(QLineEdit *box, const char *pattern, double value);
  double BoxValue(const QLineEdit *box) const;
  void FillSurfaceResistances();
  void FillEligibleLayers();
  void SetGroupCaptions();
  void FillMechanicalFastenerList();
  bool RequireLayer(QComboBox *list, const QString &text);
  TLayer *LayerOfItem(const QComboBox *list) const;
  void InsertLoftSpace(int Element, int RoofConstruction);

  QHash<QWidget *, QLabel *> FLabels; // box -> its caption (and unit), hidden together
  QHash<QWidget *, QLabel *> FUnits;
  QHash<const QLineEdit *, std::pair<QString, double>> FFilled;
  QButtonGroup *FExternalEmissivityGroup = nullptr;
  QButtonGroup *FInternalEmissivityGroup = nullptr;
  QButtonGroup *FSteelFrameGroup = nullptr;
  QButtonGroup *FFlangeGroup = nullptr;
  QLabel *FRainLabels[2][3] = {};
  QLabel *FRainUnits[2][3] = {};
  QLineEdit *FRainBoxes[2][3] = {};
};

// The card's "Edit Construction": shows the dialog for the construction and the card's two
// grids; true on OK.
bool EditConstructionProperties(QWidget *Parent, TConstruction &Construction,
                                QTableWidget *LayerGrid, QTableWidget *VarLayerGrid);
