#pragma once
// "Opening Type": creates or edits one opening type of a SAP 10 dwelling (kind, glazing,
// frame, gap, source of U-value, U-value, solar transmittance, frame factor, description).
// For the default source it proposes the SAP default-window U-value and the solar
// transmittance of the glazing. Writes into the opening type it was given only on OK.

#include "GlassElementSap10.h"
#include "frmQelBase.h"

#include <memory>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class TfrmEditOpeningTypesSAP10 : public TfrmQelBase {
  Q_OBJECT

public:
  // The opening type is not owned; it is written only when the dialog closes with OK.
  TfrmEditOpeningTypesSAP10(QWidget *parent, TSAP10_OpeningType *OpeningType);
  ~TfrmEditOpeningTypesSAP10() override;

  // Default U-value [W/m2K] of an opening by the SAP default-window rules; Gap 1 for 6mm, 2 for
  // 12mm, 3 for 16mm or more (0 none). 0 when the rules give no value.
  static double GetDefaultUvalue(TSAP10_OpeningTypeCode OpeningCode,
                                 TSAP_10_GlazingTypeFull Glazing, int Gap, TSAP10_FrameType Frame);
  // Default solar transmittance and, for the default source, the default U-value into the edits.
  void SetUvalue();

  // The checks of closing with OK, in order; false after the message.
  bool Validate();
  void done(int result) override;

  // Index of the checked button of a group; -1 when none is checked.
  static int RadioIndex(const QButtonGroup *Group);
  static void SetRadioIndex(QButtonGroup *Group, int Index);

  QComboBox *GlazingElementTypeCB = nullptr; // "Opening type"
  QLabel *GlazingTypeST = nullptr;
  QComboBox *GlazingTypeCB = nullptr; // "Glazing"
  QLabel *FrameTypeST = nullptr;
  QComboBox *FrameTypeCB = nullptr; // "Frame type"
  QGroupBox *rgAirGap = nullptr;    // "Double-glazing air gap"
  QButtonGroup *AirGapGroup = nullptr;
  QGroupBox *rgSourceOfUvalue = nullptr; // "Source of U-value"
  QButtonGroup *SourceGroup = nullptr;
  QLineEdit *ElementUvalueEC = nullptr; // [W/m2K]
  QLineEdit *BFRC_GWindowEC = nullptr;  // solar transmittance
  QLineEdit *FrameFactorEC = nullptr;
  QCheckBox *UserdefinedFrameFactorCB = nullptr;
  QPlainTextEdit *memDescription = nullptr;

private:
  enum class TSender { Other, Source };
  void FillControls();
  void RebuildGlazingList();
  void ControlChange(TSender Sender);
  // The glazing object behind the chosen glazing item; nil when none is chosen.
  const TSAP10_GlazingTypeObject *ChosenGlazing() const;
  bool SourceIsDefaultOrNone() const;
  void WriteBack();

  TSAP10_OpeningType *FSAP10_OpeningType; // not owned
  std::vector<std::unique_ptr<TSAP10_GlazingTypeObject>> FItemsForGlazingList;
  bool FFilling = false;
  bool FInChange = false;
};
