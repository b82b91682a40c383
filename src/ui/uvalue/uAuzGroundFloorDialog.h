#pragma once
// "Ground Floor Details" for a suspended ground floor in Australia or New Zealand: the subfloor
// air film and the ground resistances in both heat-flow directions, chosen from the
// ventilation of the subfloor space and the material facing it. Writing back replaces the
// construction's subfloor air-film layer and sets the ground (last layer) resistances.
//
// Calling order: create; FillFrom; exec(); on Accepted WriteTo.

#include "frmQelBase.h"

#include <QHash>
#include <QString>
#include <utility>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class TConstruction;

class TAuzGroundFloorDialog : public TfrmQelBase {
  Q_OBJECT

public:
  explicit TAuzGroundFloorDialog(QWidget *parent = nullptr);

  // The ventilation and facing buttons first, then the four stored resistances.
  void FillFrom(const TConstruction &Construction);
  // The four resistances and the two choices; a new "Subfloor Air Film" layer in place of the
  // old one, just above the ground; the ground takes the ground resistances.
  void WriteTo(TConstruction &Construction) const;

  // A ventilation or facing button clicked: the boxes take the values of the choice.
  void VentilationOrFacingClick();
  // The checks of closing with OK; false (after the message) keeps the dialog open.
  bool FormCloseQuery();
  void done(int r) override;

  QGroupBox *VentilationRG = nullptr;
  QRadioButton *NonVentilatedRB = nullptr;
  QRadioButton *VentilatedRB = nullptr;
  QGroupBox *CavityFacingRG = nullptr;
  QRadioButton *LowEmissivityRB = nullptr;
  QRadioButton *HighEmissivityRB = nullptr;
  QLineEdit *OutwardSubfloorAirFilmEC = nullptr;  // [m2K/W]
  QLineEdit *InwardSubfloorAirFilmEC = nullptr;   // [m2K/W]
  QLineEdit *OutwardGroundResistanceEC = nullptr; // [m2K/W]
  QLineEdit *InwardGroundResistanceEC = nullptr;  // [m2K/W]

private:
  void FillNumber(QLineEdit *box, double value);
  // The value filled while the box still shows its text (the text is rounded), else the text
  // read leniently.
  double BoxValue(const QLineEdit *box) const;

  QButtonGroup *FVentilationGroup = nullptr;
  QButtonGroup *FFacingGroup = nullptr;
  QHash<const QLineEdit *, std::pair<QString, double>> FFilled;
};
