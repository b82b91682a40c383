#pragma once
// "Edit Doors, Windows & Rooflights": one opening of a SAP 10 dwelling, its opening type, the
// element it lies within, size, orientation, overshading, roof-window pitch and description.
// Writes into the opening it was given only on OK; a new opening (no holding element) is then
// filed under the chosen element, and an existing one moved to another element is filed there.

#include "frmQelBase.h"

#include <array>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class TElement;
class TGlassElementSap10;
class TSAP10_OpeningType;
class TSAP_10_Dwelling;

class TEditGlassElementSAP10Dlg : public TfrmQelBase {
  Q_OBJECT

public:
  // Element: the element holding an existing opening; nil for a new one. Dwelling: the dwelling
  // the opening belongs to; nil takes the current SAP 10 dwelling. Neither is owned.
  TEditGlassElementSAP10Dlg(QWidget *parent, TElement *Element, TGlassElementSap10 *Opening,
                            TSAP_10_Dwelling *Dwelling = nullptr);

  // Width and height [mm] of standard size No (1 to 18).
  static int StandardWidth(int No);
  static int StandardHeight(int No);

  // The checks of closing with OK, in order; false after the message.
  bool Validate();
  void done(int result) override;

  // The opening type and the element chosen; nil when none is.
  TSAP10_OpeningType *ChosenOpeningType() const;
  TElement *ChosenElement() const;

  // The compass direction the dwelling's front faces (0 none, 1 to 8), set by the opener.
  int BuildingBuildingFaces = 0;
  // Drop the opening-type list open when the dialog first shows (set for a new opening).
  bool DropElementList = false;

  QComboBox *SAP_OpeningTypeCB = nullptr; // "SAP Opening type"
  QComboBox *BelongsToCB = nullptr;       // "Opening within"
  QGroupBox *CompassRG = nullptr;
  QRadioButton *NRB = nullptr, *NERB = nullptr, *ERB = nullptr, *SERB = nullptr, *SRB = nullptr,
               *SWRB = nullptr, *WRB = nullptr, *NWRB = nullptr, *UnknownOrientationRB = nullptr,
               *TopRoof_RB = nullptr;
  QGroupBox *OvershadingRG = nullptr;
  QButtonGroup *OvershadingGroup = nullptr;
  QGroupBox *DetailsGB = nullptr;
  QLineEdit *ElementAreaEC = nullptr;  // [m2], read-only: it follows the size
  QLabel *ElementAreaNoteST = nullptr; // says where the area comes from
  QComboBox *StdWindowsCB = nullptr;   // "Window size"
  QLineEdit *WindowWidthEC = nullptr;  // [mm]
  QLineEdit *WindowHeightEC = nullptr;
  QLineEdit *ElementPitchEC = nullptr; // [degrees]
  QLabel *ElementPitchST = nullptr;
  QGroupBox *DescriptionGB = nullptr;
  QPlainTextEdit *DescriptionMemo = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void FillControls();
  void OpeningTypeChange();
  void ControlUpdate();
  void SizeListChange();
  void WidthHeightChange();
  void SetHints();
  void WriteBack();
  // The orientation buttons in the order of their stored values 1 to 10.
  std::array<QRadioButton *, 10> OrientationButtons() const;

  TGlassElementSap10 *FGlassElementSap10; // not owned
  TElement *FSavedElement;                // not owned; nil for a new opening
  TSAP_10_Dwelling *FSAP_10_Dwelling;     // not owned
  bool FFilling = false;
  bool FShown = false;
};
