/*
 * Ties the controls of the hot-water-only group to the dwelling's CommunityHeatingSystem_2Only,
 * which System looks up anew for each use instead of keeping a pointer. Loading runs from
 * TransferData(1) through the distribution list into Refresh; the opposite direction copies the
 * controls into the system and the dwelling. Adding a heat source or picking a network does not
 * wait for that transfer: both mark the system active for water heating at once.
 */
#include "uframeCommunityHeatngSystemWater.h"

#include "CommunityHeatingSystem.h"
#include "SAP_10_Data.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uSap10PrimaryHeatingRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Position of "Charging linked to use" in the list filled by the constructor; the two must stay in
// step, or the stored flag would be inverted.
constexpr int LinkedToUseIndex = 1;
} // namespace

TframeCommunityHeatngSystemWater::TframeCommunityHeatngSystemWater(QWidget *parent)
    : TCommunityHeatingFrameBase(parent, "HWOnlyCommunityHeatingHeatSourcesLB",
                                 "DHWOnlyComunityHeatDistSystemCB",
                                 "DHWOnlyComunityHeatDistSystemCalculatedValueEC") {
  setObjectName(QStringLiteral("frameCommunityHeatngSystemWater"));
  // Second names for widgets the base class already holds; both pointers lead to the same object.
  HWOnlyCommunityHeatingHeatSourcesLB = HeatSourcesLB;
  DHWOnlyComunityHeatDistSystemCB = DistributionCB;
  DHWOnlyComunityHeatDistSystemCalculatedValueEC = DistributionCalculatedValueEC;

  DHWOnlyComunityHeatChargingCB = new QComboBox(pnlCustom);
  DHWOnlyComunityHeatChargingCB->setObjectName(QStringLiteral("DHWOnlyComunityHeatChargingCB"));
  DHWOnlyComunityHeatChargingCB->addItems(
      {QStringLiteral("Flat rate charging"), QStringLiteral("Charging linked to use")});
  // Goes in front of the last two items of the column: with five items present, the label takes
  // index 3.
  FCustomColumn->insertWidget(FCustomColumn->count() - 2,
                              new QLabel(QStringLiteral("Distribution"), pnlCustom));
  auto *charging = new QHBoxLayout;
  charging->addWidget(new QLabel(QStringLiteral("Charging"), pnlCustom));
  charging->addWidget(DHWOnlyComunityHeatChargingCB, 1);
  FCustomColumn->addLayout(charging);

  auto *flags = new QHBoxLayout;
  flags->addWidget(ExistingHeatNetworkCB);
  flags->addWidget(AssessedAsNewCB);
  flags->addStretch();
  FFrameLayout->addLayout(flags);
}

TCommunityHeatingSystem *TframeCommunityHeatngSystemWater::System() const {
  return Dwelling() ? Dwelling()->SAP_10_Data()->CommunityHeatingSystem_2Only.get() : nullptr;
}

// Puts the water-only system in force and switches off the main heating's system where there is
// one. A dwelling and its water-only system must exist when this runs.
void TframeCommunityHeatngSystemWater::HeatSourceAdded() {
  TSAP_10_Data &t = *Dwelling()->SAP_10_Data();
  System()->SetActive(true);
  System()->SetCommunityHeatingUse(chuWaterHeatingOnly);
  if (t.CommunityHeatingSystem_1or3)
    t.CommunityHeatingSystem_1or3->SetActive(false);
}

void TframeCommunityHeatngSystemWater::Refresh() {
  TSAP_10_Dwelling *d = Dwelling();
  const TCommunityHeatingSystem *system = System();
  if (!d || !system)
    return;
  DistributionChange();
  DHWOnlyComunityHeatChargingCB->setCurrentIndex(system->ChargingLinkedToHeatUse() ? 1 : 0);
  // Set after DistributionChange, so the stored loss factor replaces whatever the field held by
  // then.
  DistributionCalculatedValueEC->setText(Format("%0.3f", d->getAR(AR_EnteredDHWOnlyLossFactor)));
  RefreshListAndPanels();
  ExistingHeatNetworkCB->setChecked(system->HeatNetworkExisting());
  AssessedAsNewCB->setChecked(system->HeatNetworkAssessedAsNew());
  ExistingHeatNetworkCBClick();
}

void TframeCommunityHeatngSystemWater::TransferData(int Direction) {
  TSAP_10_Dwelling *d = Dwelling();
  TCommunityHeatingSystem *system = System();
  if (!d || !system)
    return;
  if (Direction == 1) {
    // Refresh begins with DistributionChange and does not select the distribution itself, so the
    // list has to be set first.
    DistributionCB->setCurrentIndex(
        HeatDistributionIndexFromCode(system->HeatDistributionTypeCode()));
    Refresh();
    return;
  }
  // Reached for a Direction other than 1; the controls are the source from here on.
  system->SetHeatDistributionTypeCode(
      HeatDistributionCodeFromIndex(DistributionCB->currentIndex()));
  system->SetChargingLinkedToHeatUse(DHWOnlyComunityHeatChargingCB->currentIndex() ==
                                     LinkedToUseIndex);
  system->SetHeatNetworkExisting(ExistingHeatNetworkCB->isChecked());
  system->SetHeatNetworkAssessedAsNew(AssessedAsNewCB->isChecked());
  d->SetAR(AR_EnteredDHWOnlyLossFactor, ValFloat(DistributionCalculatedValueEC->text()));
}

bool TframeCommunityHeatngSystemWater::DataBaseBTClick() {
  TCommunityHeatingSystem *system = System();
  if (!system)
    return false;
  TSubHeatNetwork *sub = PickNetwork(chuWaterHeatingOnly);
  if (!sub)
    return false;
  // Nothing has been written up to here, so leaving the picker without a network keeps the system
  // as it was.
  system->SetSubHeatNetwork(sub);
  system->SetActive(true);
  system->SetCommunityHeatingUse(chuWaterHeatingOnly);
  Changed();
  Refresh();
  return true;
}
