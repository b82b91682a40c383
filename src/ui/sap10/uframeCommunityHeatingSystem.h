#pragma once
// The community heating frame of the primary heating page: the heat network that heats the
// dwelling (CommunityHeatingSystem_1or3, space heating only or space and water heating),
// described by its heat sources or by a network from the SAP 10 product database.
//
// The owner embeds it in its "Community heating" group, gives it the dwelling, and calls
// Refresh on every transfer into the controls; SetupDistribution and PulldownDistribution move
// the distribution, its loss factor and the network flags of main system 1 or 2. The heat
// sources, use, active flags and network are written into the dwelling at once.

#include "uCommunityHeatingFrameBase.h"

class QRadioButton;
class TSAP_10_Base_Dwelling;

class TframeCommunityHeatingSystem : public TCommunityHeatingFrameBase {
  Q_OBJECT
public:
  explicit TframeCommunityHeatingSystem(QWidget *parent);

  TCommunityHeatingSystem *System() const override;
  void Refresh() override;
  bool DataBaseBTClick() override;

  // The distribution list, its calculated value ("%0.3f") and the distribution rule from the
  // system of the dwelling of main system 1 or 2.
  void SetupDistribution(const TSAP_10_Base_Dwelling &D);
  // Writes the distribution code, the loss factor (lenient real) and the network flags into
  // the system of that dwelling: "Existing" and "New" for SAP 10.2, "Sleeved" and "Communal"
  // for SAP 10.3 (whose existing and assessed-as-new flags are cleared).
  void PulldownDistribution(TSAP_10_Base_Dwelling &D);

  void rbSpaceOnlyClick();
  void rbSpaceAndHeatingClick();

  // Set by the owner (the water heating page): whether the hot-water source is "Community
  // heating scheme", and to set it so (true) or clear it (false) and run the page's rules.
  // Without them the dwelling's hot-water source is read and written.
  std::function<bool()> IsHotWaterSourceCommunity;
  std::function<void(bool Community)> OnSetHotWaterSourceCommunity;

  QListWidget *CommunityHeatingHeatSourcesLB = nullptr;
  QComboBox *ComunityHeatDistSystemCB = nullptr;
  QLineEdit *ComunityHeatDistSystemCalculatedValueEC = nullptr;
  QLabel *lblDistributionLossFactor = nullptr;
  QRadioButton *rbSpaceOnly = nullptr;
  QRadioButton *rbSpaceAndHeating = nullptr;
  QCheckBox *CommunalCB = nullptr;
  QCheckBox *SleevedCB = nullptr;

protected:
  void HeatSourceAdded() override;

private:
  void DistributionLabelFollows();
  bool HotWaterSourceIsCommunity() const;
  void SetHotWaterSourceCommunity(bool Community);
  // The system describes the dwelling's heating from now on.
  void MakeActive();
};
