/*
 * Edits CommunityHeatingSystem_1or3 of the dwelling on top of a base frame that supplies the heat
 * source list and the distribution controls. The use radios, an added heat source and a database
 * pick make that system active. When the radio or the pick gives it water heating too,
 * CommunityHeatingSystem_2Only is switched off. Refresh and SetupDistribution load the page from
 * the data and PulldownDistribution writes it back, with the SAP version deciding which network
 * flags are shown and stored.
 */
#include "uframeCommunityHeatingSystem.h"

#include "CommunityHeatingSystem.h"
#include "SAP_10_Data.h"
#include "common.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uSap10PrimaryHeatingRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TframeCommunityHeatingSystem::TframeCommunityHeatingSystem(QWidget *parent)
    : TCommunityHeatingFrameBase(parent, "CommunityHeatingHeatSourcesLB",
                                 "ComunityHeatDistSystemCB",
                                 "ComunityHeatDistSystemCalculatedValueEC") {
  setObjectName(QStringLiteral("frameCommunityHeatingSystem"));
  // These are second names for the widgets the base created, not further widgets.
  CommunityHeatingHeatSourcesLB = HeatSourcesLB;
  ComunityHeatDistSystemCB = DistributionCB;
  ComunityHeatDistSystemCalculatedValueEC = DistributionCalculatedValueEC;

  auto named = [](auto *W, const char *Name) {
    W->setObjectName(QString::fromLatin1(Name));
    return W;
  };
  lblDistributionLossFactor =
      named(new QLabel(QStringLiteral("Distribution Loss factor"), pnlCustom),
            "lblDistributionLossFactor");
  // Above the distribution list, and beside the calculated value.
  FCustomColumn->insertWidget(FCustomColumn->count() - 2,
                              new QLabel(QStringLiteral("Heat distribution"), pnlCustom));
  FLossRow->insertWidget(1, lblDistributionLossFactor);
  auto *uses = new QHBoxLayout;
  rbSpaceOnly = named(new QRadioButton(QStringLiteral("Space Only"), pnlCustom), "rbSpaceOnly");
  rbSpaceAndHeating =
      named(new QRadioButton(QStringLiteral("Space And Heating"), pnlCustom), "rbSpaceAndHeating");
  // The two radios share a parent and so exclude each other. This start state matters, because
  // MakeActive reads it when the system has no use yet.
  rbSpaceOnly->setChecked(true);
  uses->addWidget(rbSpaceOnly);
  uses->addWidget(rbSpaceAndHeating);
  uses->addStretch();
  // Appended after the heading was inserted, since the count() - 2 there is measured from the end
  // of the column and this row would shift it.
  FCustomColumn->addLayout(uses);

  CommunalCB = named(new QCheckBox(QStringLiteral("Communal"), this), "CommunalCB");
  SleevedCB = named(new QCheckBox(QStringLiteral("Sleeved"), this), "SleevedCB");
  auto *flags = new QHBoxLayout;
  for (QCheckBox *c : {ExistingHeatNetworkCB, AssessedAsNewCB, CommunalCB, SleevedCB})
    flags->addWidget(c);
  flags->addStretch();
  FFrameLayout->addLayout(flags);

  using F = TframeCommunityHeatingSystem;
  // The user's click only: showing the stored use changes no data.
  ConnectContained(rbSpaceOnly, &QRadioButton::clicked, this, &F::rbSpaceOnlyClick);
  ConnectContained(rbSpaceAndHeating, &QRadioButton::clicked, this, &F::rbSpaceAndHeatingClick);
  ConnectContained(DistributionCB, &QComboBox::currentIndexChanged, this,
                   &F::DistributionLabelFollows);
  // Nothing has signalled a change yet, so the label's first state is set by hand.
  DistributionLabelFollows();
}

// Null without a dwelling, and also when the dwelling has no such system.
TCommunityHeatingSystem *TframeCommunityHeatingSystem::System() const {
  return Dwelling() ? Dwelling()->SAP_10_Data()->CommunityHeatingSystem_1or3.get() : nullptr;
}

void TframeCommunityHeatingSystem::DistributionLabelFollows() {
  // isHidden tells whether the field itself was hidden. isVisible would also be false while the
  // whole page is not on screen, and the label would then be hidden wrongly.
  lblDistributionLossFactor->setVisible(!DistributionCalculatedValueEC->isHidden());
}

// Needs a dwelling that has the system. A use already set is kept; only an unset one is taken from
// the radios.
void TframeCommunityHeatingSystem::MakeActive() {
  TCommunityHeatingSystem *system = System();
  system->SetActive(true);
  if (system->CommunityHeatingUse() == chuNotSet)
    system->SetCommunityHeatingUse(rbSpaceAndHeating->isChecked() ? chuSpaceAndWaterHeating
                                                                  : chuSpaceHeatingOnly);
}

void TframeCommunityHeatingSystem::HeatSourceAdded() {
  // A network with heat sources heats the dwelling: without this it would not be written.
  MakeActive();
}

void TframeCommunityHeatingSystem::rbSpaceOnlyClick() {
  if (TCommunityHeatingSystem *system = System()) {
    system->SetCommunityHeatingUse(chuSpaceHeatingOnly);
    system->SetActive(true);
    Changed();
  }
}

void TframeCommunityHeatingSystem::rbSpaceAndHeatingClick() {
  TCommunityHeatingSystem *system = System();
  if (!system)
    return;
  system->SetCommunityHeatingUse(chuSpaceAndWaterHeating);
  system->SetActive(true);
  // The main network now heats the water as well, so the second system must not stay active beside
  // it.
  if (TCommunityHeatingSystem *water =
          Dwelling()->SAP_10_Data()->CommunityHeatingSystem_2Only.get())
    water->SetActive(false);
  Changed();
}

void TframeCommunityHeatingSystem::Refresh() {
  TSAP_10_Dwelling *d = Dwelling();
  TCommunityHeatingSystem *system = System();
  if (!d || !system)
    return;
  RefreshListAndPanels();
  {
    // The inner block ends the signal blocking right after the radio is set. Any use but space and
    // water heating, an unset one included, shows as Space Only.
    const QSignalBlocker b1(rbSpaceOnly), b2(rbSpaceAndHeating);
    (system->CommunityHeatingUse() == chuSpaceAndWaterHeating ? rbSpaceAndHeating : rbSpaceOnly)
        ->setChecked(true);
  }
  const TSAP_10_Data &t = *d->SAP_10_Data();
  const bool v103 = t.SAP10_Version == SAP_10_3;
  SleevedCB->setVisible(v103);
  CommunalCB->setVisible(v103);
  ExistingHeatNetworkCB->setVisible(!v103);
  // Shown from the stored flags, so that writing the page back keeps them.
  SleevedCB->setChecked(t.SAP_10_3_Data.HeatNetworkSleeved);
  CommunalCB->setChecked(t.SAP_10_3_Data.HeatNetworkCommunityHeating);
  if (v103) {
    AssessedAsNewCB->hide();
    return;
  }
  ExistingHeatNetworkCB->setChecked(system->HeatNetworkExisting());
  AssessedAsNewCB->setChecked(system->HeatNetworkAssessedAsNew());
  // setChecked emits no clicked signal, so the click handler is run by hand, once both boxes hold
  // their stored values.
  ExistingHeatNetworkCBClick();
}

void TframeCommunityHeatingSystem::SetupDistribution(const TSAP_10_Base_Dwelling &D) {
  const TCommunityHeatingSystem *system = D.SAP_10_Data()->CommunityHeatingSystem_1or3.get();
  if (!system)
    return;
  DistributionCB->setCurrentIndex(
      HeatDistributionIndexFromCode(system->HeatDistributionTypeCode()));
  DistributionChange();
  DistributionLabelFollows();
  // Set last, so the stored factor is what the field shows, whatever the steps before did to it;
  // 1.2 appears as "1.200".
  DistributionCalculatedValueEC->setText(Format("%0.3f", system->HeatingDistributionLossFactor()));
}

void TframeCommunityHeatingSystem::PulldownDistribution(TSAP_10_Base_Dwelling &D) {
  TSAP_10_Data &t = *D.SAP_10_Data();
  TCommunityHeatingSystem *system = t.CommunityHeatingSystem_1or3.get();
  if (!system)
    return;
  system->SetHeatDistributionTypeCode(
      HeatDistributionCodeFromIndex(DistributionCB->currentIndex()));
  system->SetHeatingDistributionLossFactor(ValFloat(DistributionCalculatedValueEC->text()));
  // SAP 10.3 hides the existing and assessed-as-new boxes, so both flags are cleared instead of
  // being read from boxes the user cannot see.
  if (t.SAP10_Version == SAP_10_3) {
    system->SetHeatNetworkExisting(false);
    system->SetHeatNetworkAssessedAsNew(false);
  } else {
    system->SetHeatNetworkExisting(ExistingHeatNetworkCB->isChecked());
    system->SetHeatNetworkAssessedAsNew(AssessedAsNewCB->isChecked());
  }
  // Written for the other versions too, where the boxes are hidden. Refresh must have loaded them
  // first, or the stored flags would be overwritten.
  t.SAP_10_3_Data.HeatNetworkSleeved = SleevedCB->isChecked();
  t.SAP_10_3_Data.HeatNetworkCommunityHeating = CommunalCB->isChecked();
}

bool TframeCommunityHeatingSystem::HotWaterSourceIsCommunity() const {
  // A callback, when set, answers in place of the dwelling's data. The setter tests its own
  // callback, so an owner that keeps the source elsewhere must supply both.
  if (IsHotWaterSourceCommunity)
    return IsHotWaterSourceCommunity();
  return Dwelling()->SAP_10_Data()->HotWaterSource == id_HotWaterCommunityHeating;
}

void TframeCommunityHeatingSystem::SetHotWaterSourceCommunity(bool Community) {
  if (OnSetHotWaterSourceCommunity) {
    OnSetHotWaterSourceCommunity(Community);
    return;
  }
  // Switching community off leaves the source undefined; the one used before is not brought back.
  Dwelling()->SAP_10_Data()->HotWaterSource =
      Community ? id_HotWaterCommunityHeating : id_UndefinedHotWaterSource;
}

// Returns false with nothing changed by this method when there is no system or no network was
// picked.
bool TframeCommunityHeatingSystem::DataBaseBTClick() {
  TCommunityHeatingSystem *system = System();
  if (!system)
    return false;
  TSubHeatNetwork *sub = PickNetwork(chuSpaceAndWaterHeating);
  if (!sub)
    return false;
  TCommunityHeatingSystem *water = Dwelling()->SAP_10_Data()->CommunityHeatingSystem_2Only.get();
  system->SetSubHeatNetwork(sub);
  // The use comes from the parent of the picked sub-network; one without a parent is treated as
  // space heating only.
  if (sub->Parent() && sub->Parent()->GetCommunityHeatingUse() == chuSpaceAndWaterHeating) {
    system->SetCommunityHeatingUse(chuSpaceAndWaterHeating);
    if (water)
      water->SetActive(false);
    system->SetActive(true);
    SetHotWaterSourceCommunity(true);
  } else {
    system->SetCommunityHeatingUse(chuSpaceHeatingOnly);
    // A chosen network heats the dwelling, whatever its use.
    system->SetActive(true);
    // A hot water source other than community heating is left alone. A community source is
    // cleared, because the picked network does not heat the water.
    if (HotWaterSourceIsCommunity()) {
      if (water)
        water->SetActive(false);
      SetHotWaterSourceCommunity(false);
    }
  }
  Changed();
  // Runs after the data is complete, so the radios and the list show the new network and its use.
  Refresh();
  return true;
}
