#pragma once
// "Community Heating Heat-source": one heat source of a community scheme of the older product
// database (kind, fuel, efficiency, heat fraction, CHP heat-to-power ratio, special fuel). The
// opener reads the controls after OK. Closing with OK runs every check in turn and shows each
// failing one's message, so several may appear; the dialog stays open while any fails.

#include "frmQelBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TCommunityHeatingHeatSourceDLG : public TfrmQelBase {
  Q_OBJECT
public:
  explicit TCommunityHeatingHeatSourceDLG(QWidget *parent = nullptr);
  ~TCommunityHeatingHeatSourceDLG() override;

  // The number before the "|" of the chosen entry; -1 when none is chosen.
  int HeatSourceNumber() const;
  int FuelNumber() const;

  // Shows the heat-to-power ratio for CHP only and offers the fuels of the chosen kind,
  // choosing the fuel when only one is offered.
  void HeatSourceCBChange();
  // Every check of OK in turn; true when all pass.
  bool FormCloseQuery();

  QComboBox *HeatSourceCB = nullptr;
  QComboBox *FuelCB = nullptr;
  QLineEdit *EfficiencyEC = nullptr;
  QLineEdit *zHeatFractionEC = nullptr;
  QLabel *CHPHeatToPowerRatioST = nullptr;
  QLineEdit *CHPHeatToPowerRatioEC = nullptr;
  QLineEdit *SpecialFuelNameEC = nullptr;
  QLineEdit *SpecialFuelEmissionFactorEC = nullptr;
  QLineEdit *SpecialFuelPrimaryFactorEC = nullptr;
  QPushButton *OKBT = nullptr;
  QPushButton *CancelBT = nullptr;

public slots:
  void done(int Result) override;
};

// The fuel numbers a heat source of that kind may burn (0 boilers ... 4 CHP); none for any
// other kind.
QList<int> CommunityHeatSourceFuelNumbers(int HeatSource);
