#pragma once
// "Community Heating Heat-source": edits one heat source of a heat network that the assessor
// describes source by source (kind, fuel, heat fraction, efficiencies, the CHP electricity
// generation kind, a description). Setting the heat source fills the controls; closing with OK
// checks them in a fixed order and, when all pass, writes them into that heat source. Cancel
// leaves it as it was.

#include "frmQelBase.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TCommunityHeatSource;
class TSap10CHPGenerationList;
class TSap10FuelList;
class TSap10HeatSourceTypeList;

class TCommunityHeatingHeatSourceSAP10DLG : public TfrmQelBase {
  Q_OBJECT
public:
  // Fuels: the SAP 10 fuel table the fuel list is filled from (not owned); null takes the
  // heat source's own table.
  explicit TCommunityHeatingHeatSourceSAP10DLG(QWidget *parent = nullptr,
                                               const TSap10FuelList *Fuels = nullptr);
  ~TCommunityHeatingHeatSourceSAP10DLG() override;

  TCommunityHeatSource *CommunityHeatSource() const { return FCommunityHeatSource; }
  // The heat source to edit (not owned); fills the controls.
  void SetCommunityHeatSource(TCommunityHeatSource *Value);

  void HeatSourceCBChange();
  // The checks of OK, in their order; false (after the message, with the control focused)
  // at the first that fails.
  bool FormCloseQuery();

  QComboBox *HeatSourceCB = nullptr;
  QComboBox *FuelCB = nullptr;
  QLineEdit *zHeatFractionEC = nullptr;
  QLineEdit *EfficiencyEC = nullptr;
  QLabel *CHPHeatToPowerRatioST = nullptr;
  QLineEdit *PowerEfficiencyEC = nullptr;
  QLabel *CHPElecGenLB = nullptr;
  QComboBox *CHPElecGenCB = nullptr;
  QPlainTextEdit *DescriptionEC = nullptr;
  QPushButton *OKBT = nullptr;
  QPushButton *CancelBT = nullptr;

public slots:
  void done(int Result) override;

private:
  const TSap10FuelList *Fuels() const;

  TCommunityHeatSource *FCommunityHeatSource = nullptr; // not owned
  const TSap10FuelList *FFuels = nullptr;               // not owned
  std::unique_ptr<TSap10HeatSourceTypeList> FHeatSourceTypes;
  std::unique_ptr<TSap10CHPGenerationList> FCHPGenerations;
};
