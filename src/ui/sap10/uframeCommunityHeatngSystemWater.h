#pragma once
// The community heating frame of the water heating page: a heat network that supplies hot
// water only (CommunityHeatingSystem_2Only), described by its heat sources or by a water-only
// network from the SAP 10 product database.
//
// The owner embeds it in its "Hot water only community heating" group, gives it the
// dwelling, and calls TransferData(1) when it fills its controls and TransferData(2) when it
// writes them back (distribution, charging, "Existing", "New" and the calculated loss factor,
// real input 37). The heat sources, active flags and network are written at once.

#include "uCommunityHeatingFrameBase.h"

class TframeCommunityHeatngSystemWater : public TCommunityHeatingFrameBase {
  Q_OBJECT
public:
  explicit TframeCommunityHeatngSystemWater(QWidget *parent);

  TCommunityHeatingSystem *System() const override;
  void Refresh() override;
  bool DataBaseBTClick() override;
  // 1: the distribution from the stored code, then Refresh. 2: the frame's values into the
  // system and real input 37.
  void TransferData(int Direction);

  QListWidget *HWOnlyCommunityHeatingHeatSourcesLB = nullptr;
  QComboBox *DHWOnlyComunityHeatChargingCB = nullptr;
  QComboBox *DHWOnlyComunityHeatDistSystemCB = nullptr;
  QLineEdit *DHWOnlyComunityHeatDistSystemCalculatedValueEC = nullptr;

protected:
  void HeatSourceAdded() override;
};
