#pragma once
// "Ground Floor Details": the ISO 13370 data of a ground floor or basement that are not layers
// (floor type, perimeter and area, edge insulation, the deck of a suspended floor and its
// underfloor space, the ground and the walls). On OK the data are written into the
// construction and the deck layers of its layer list are brought in step with them. The
// dialog computes nothing of the U-value: only perimeter and P/A follow each other.
//
// Calling order: create; set Construction (whose ConstructionElement is the ground element
// being edited); exec(). The dialog writes the construction itself on OK.

#include "frmQelBase.h"

#include <QHash>
#include <QString>
#include <utility>

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TConstruction;
class TUvalueDatabaseDialog;
class TUvalueProduct;

class TzzGroundFloorDialog : public TfrmQelBase {
  Q_OBJECT

public:
  explicit TzzGroundFloorDialog(QWidget *parent = nullptr);
  ~TzzGroundFloorDialog() override;

  TConstruction *Construction = nullptr; // not owned
  // The products browser for the two database buttons; not owned. When null the dialog makes
  // one of its own on first use.
  TUvalueDatabaseDialog *ProductsDialog = nullptr;
  bool FromTheBack = false;

  // ---- Handlers (public for the tests that drive them) ----
  void FormShow();
  bool FormCloseQuery();
  // Writes every field and brings the deck layers in step (after OK).
  void FormClose();
  void FloorTypeClick();
  void EdgeInsulationClick();
  void CalcDeckClick();
  void FloorDimensionChange(QLineEdit *Changed);
  void PoverACalculatedClick();
  void SetDefauktGFUDetails();
  // A product chosen in the browser for the edge insulation or for the deck.
  void UseEdgeInsulationProduct(const TUvalueProduct &Product);
  void UseDeckProduct(const TUvalueProduct &Product);
  void done(int r) override;

  // ---- Controls ----
  QGroupBox *FloorTypeRG = nullptr;
  QRadioButton *SolidFloorRB = nullptr;
  QRadioButton *BlockAndBeamFloorRB = nullptr;
  QRadioButton *SuspendedFloorRB = nullptr;
  QButtonGroup *FloorTypeGroup = nullptr;

  QGroupBox *FloorDimensionsGB = nullptr;
  QLineEdit *FloorPerimeterEC = nullptr; // [m]
  QLineEdit *FloorAreaEC = nullptr;      // [m2]
  QLineEdit *FloorPOverAEC = nullptr;    // [1/m]
  QCheckBox *PoverACalculatedCB = nullptr;

  QGroupBox *EdgeInsulationGB = nullptr;
  QRadioButton *HorizEdgeInsulationRB = nullptr;
  QRadioButton *VertEdgeInsulationRB = nullptr;
  QRadioButton *NoneEdgeInsulationRB = nullptr;
  QButtonGroup *EdgeInsulationGroup = nullptr;
  QWidget *InsulationPanel = nullptr;
  QLineEdit *InsulationNameEC = nullptr;
  QLineEdit *mmInsulationThicknessEC = nullptr;  // [mm]
  QLineEdit *InsulationConductivityEC = nullptr; // [W/mK]
  QLabel *mmInsulationWidthDepthST = nullptr;
  QLineEdit *mmInsulationWidthDepthEC = nullptr; // [mm]
  QLineEdit *InsulationDescriptionEC = nullptr;
  QPushButton *EdgeInsulationDatabaseBT = nullptr;

  QGroupBox *DeckGB = nullptr;
  QLineEdit *DeckResistanceEC = nullptr; // [m2K/W]
  QLineEdit *DeckThicknessEC = nullptr;  // [mm]
  QLineEdit *DeckDescriptionEC = nullptr;
  QCheckBox *CalcDeckCB = nullptr;
  QPushButton *DeckDatabaseBT = nullptr;
  QGroupBox *BlockGB = nullptr;
  QLineEdit *mmBlockWidthEC = nullptr;     // [mm]
  QLineEdit *mmBlockThicknessEC = nullptr; // [mm]
  QLineEdit *BlockConductivityEC = nullptr;
  QGroupBox *BeamGB = nullptr;
  QLineEdit *mmWebWidthEC = nullptr; // [mm]
  QLineEdit *WebConductivityEC = nullptr;
  QGroupBox *ScreedGB = nullptr;
  QLineEdit *mmScreedDepthEC = nullptr; // [mm]
  QLineEdit *ScreedConductivityEC = nullptr;

  QGroupBox *SuspendedDetailsGB = nullptr;
  QLineEdit *MeterFloorHeightAboveExtGroundEC = nullptr;                       // h [m]
  QLineEdit *UnderfloorWallUvalueEC = nullptr;                                 // Uw [W/m2K]
  QLineEdit *VentOpeningEC = nullptr;                                          // E [m2/m]
  QLineEdit *AverageWindSpeedEC = nullptr;                                     // V [m/s]
  QLineEdit *WindShieldFactorEC = nullptr;                                     // fw
  QLineEdit *zEarthConductivityEC = nullptr;                                   // lambda [W/mK]
  QLineEdit *mWallThicknessEC = nullptr;                                       // w [m]
  QLineEdit *SuspendedGroundFloorUndersideSurfaceResistanceEC = nullptr;       // [m2K/W]
  QLineEdit *zSuspendedGroundFloorSubfloorGroundSurfaceResistanceEC = nullptr; // [m2K/W]
  QLineEdit *ResistanceOfInsulationOnGroundRgEC = nullptr;                     // [m2K/W]
  QPushButton *DefaultBT = nullptr;
  QPushButton *ISO13370HelpBT = nullptr;

  QLabel *BasementWallNote1ST = nullptr;
  QLabel *BasementWallNote2ST = nullptr;
  QLabel *BasementFloorNote1ST = nullptr;
  QLabel *BasementFloorNote2ST = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void BuildControls();
  QLineEdit *Box(QWidget *parent, QGridLayout *grid, int row, const QString &caption,
                 const char *name);
  void SetShown(QWidget *w, bool shown);
  void SetGuarded(QLineEdit *box, const QString &text);
  void FillNumber(QLineEdit *box, const char *pattern, double value);
  double BoxValue(const QLineEdit *box) const;
  // The floor type of the checked button (1 solid, 2 block and beam, 3 suspended), 0 for none.
  int CheckedFloorType() const;
  bool Suspended() const;
  void ChooseProduct(bool ForDeck);
  void ShowHelp();
  void UpdateDeckLayers(int OldFloorType, bool OldCalcDeck);

  QHash<QWidget *, QLabel *> FLabels; // box -> its caption, hidden together
  QHash<const QLineEdit *, std::pair<QString, double>> FFilled;
  TUvalueDatabaseDialog *FOwnProductsDialog = nullptr; // owned through the widget tree
};

// "ISO13370 Suspended Floor Help": what h, Uw, E, V, fw and lambda stand for.
class TISO13370HelpDlg : public QDialog {
  Q_OBJECT

public:
  explicit TISO13370HelpDlg(QWidget *parent = nullptr);
};

// Edits the ground floor of a construction for the construction dialog: the Australian
// suspended floor dialog for a suspended ground floor (Element 6) in Australia or New Zealand,
// else the ground floor dialog with the construction's element set to Element while it is
// shown. Returns 0 without a construction, -1 when cancelled, 1 after the ground floor dialog
// and 2 after the Australian dialog (which set the ground's resistances).
int EditGroundFloorForConstruction(QWidget *Parent, TConstruction *Construction, int Element);

// The card's ground floor editing; true when the construction changed.
bool EditGroundFloorOf(QWidget *Parent, TConstruction &Construction, int Element);
