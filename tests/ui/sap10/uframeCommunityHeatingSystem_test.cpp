// The two community heating frames: heat sources entered through the heat-source dialog,
// edited and deleted; a network chosen from the product database and reset; the uses and
// active flags each action writes; the hot-water source a chosen network sets; what the
// transfer shows and stores; and that showing a system changes nothing of it.

#include "Sap10FuelList.h"
#include "Sap10HeatNetworksTestFixture.h"
#include "uCommunityHeatingHeatSourceSAP10DLG.h"
#include "uCommunityHeatingNetworkSAP10Dlg.h"
#include "uframeCommunityHeatingSystem.h"
#include "uframeCommunityHeatngSystemWater.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using sap10networks::NetworksTest;
using uidlgtest::WhenModal;

namespace {

// Reads the widget's own hidden flag instead of isVisible(), because most tests here never show
// the frames and isVisible() would then be false for every child. A child that was not explicitly
// hidden counts as shown even while its frame is not on screen.
bool Shown(const QWidget *W) {
  return !W->isHidden();
}

// Fills the heat-source dialog with a boiler source of that fraction.
void EnterBoiler(TCommunityHeatingHeatSourceSAP10DLG &Dlg, const QString &Fraction) {
  // setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice, so the signal
  // is emitted by hand to run the dialog's handler. The fuel is picked only after that, from the
  // list FuelCB holds by then.
  const int boilers = Dlg.HeatSourceCB->findText("Boilers");
  Dlg.HeatSourceCB->setCurrentIndex(boilers);
  emit Dlg.HeatSourceCB->activated(boilers);
  Dlg.FuelCB->setCurrentIndex(Dlg.FuelCB->count() - 1); // the first is the blank fuel
  Dlg.zHeatFractionEC->setText(Fraction);
  Dlg.EfficiencyEC->setText("88");
}

// Selects the sub-network of that name in the picker.
void PickSubNetwork(TCommunityHeatingNetworkSAP10Dlg &Dlg, const QString &Name) {
  // Only second-level items are searched, since the top level holds the networks. The blank added
  // to the name stops a longer name from matching: "Riser A" finds "Riser A ..." but not "Riser AB
  // ...". Without a match the selection is left as it was and the test is marked failed but runs
  // on.
  for (int i = 0; i < Dlg.vtItems->topLevelItemCount(); ++i)
    for (int c = 0; c < Dlg.vtItems->topLevelItem(i)->childCount(); ++c)
      if (Dlg.vtItems->topLevelItem(i)->child(c)->text(0).startsWith(Name + " ")) {
        Dlg.vtItems->setCurrentItem(Dlg.vtItems->topLevelItem(i)->child(c));
        return;
      }
  ADD_FAILURE() << "no sub-network " << qPrintable(Name);
}

// Puts both frames on the same dwelling, so a test can see an action in one frame change the
// active flag of the system the other one edits. Space works on S1or3() and Water on S2Only().
class CommunityFrames : public NetworksTest {
protected:
  void SetUp() override {
    // The base set-up comes first because D() and Valid, which the frames are wired to, belong to
    // it.
    NetworksTest::SetUp();
    Space = std::make_unique<TframeCommunityHeatingSystem>(nullptr);
    Space->SetDwelling(&D());
    Space->OnDwellingChanged = [this] { ++Changes; };
    Water = std::make_unique<TframeCommunityHeatngSystemWater>(nullptr);
    Water->SetDwelling(&D());
    Water->OnDwellingChanged = [this] { ++Changes; };
  }
  void TearDown() override {
    // The frames were given a pointer to D(), so they go before the base class takes its data
    // down.
    Space.reset();
    Water.reset();
    NetworksTest::TearDown();
  }
  // Looked up afresh on each call and dereferenced without a check, so the system must exist
  // whenever a test calls this.
  TCommunityHeatingSystem &S1or3() { return *Valid->Sap10().CommunityHeatingSystem_1or3; }
  TCommunityHeatingSystem &S2Only() { return *Valid->Sap10().CommunityHeatingSystem_2Only; }

  std::unique_ptr<TframeCommunityHeatingSystem> Space;
  std::unique_ptr<TframeCommunityHeatngSystemWater> Water;
  // Counts the notifications of both frames together, from zero in each test.
  int Changes = 0;
};

TEST_F(CommunityFrames, NewEditDeleteHeatSources) {
  Space->Refresh();
  WhenModal<TCommunityHeatingHeatSourceSAP10DLG>(
      [](TCommunityHeatingHeatSourceSAP10DLG &dlg) { EnterBoiler(dlg, "0.4"); });
  // The click returns only after the dialog has closed, because the handler runs it modally. The
  // results can be checked straight away.
  QTest::mouseClick(Space->NewBT, Qt::LeftButton);
  // An ASSERT, since the lines below index the first source and would read past an empty list.
  ASSERT_EQ(S1or3().HeatSources().size(), 1u);
  EXPECT_DOUBLE_EQ(S1or3().HeatSources()[0]->HeatFraction(), 0.4);
  ASSERT_EQ(Space->CommunityHeatingHeatSourcesLB->count(), 1);
  EXPECT_EQ(Space->CommunityHeatingHeatSourcesLB->item(0)->text(),
            S1or3().HeatSources()[0]->DisplayString());
  EXPECT_TRUE(S1or3().Active()) << "a network with heat sources heats the dwelling";
  EXPECT_EQ(S1or3().CommunityHeatingUse(), chuSpaceHeatingOnly) << "the use the radios show";
  EXPECT_EQ(Changes, 1);

  // Cancel adds nothing.
  WhenModal<TCommunityHeatingHeatSourceSAP10DLG>(
      [](TCommunityHeatingHeatSourceSAP10DLG &dlg) { EnterBoiler(dlg, "0.6"); }, QDialog::Rejected);
  QTest::mouseClick(Space->NewBT, Qt::LeftButton);
  EXPECT_EQ(S1or3().HeatSources().size(), 1u);

  // Edit and Delete need a selected item.
  Prompts.Clear();
  // No WhenModal is armed here, so without a selection both buttons must stop at their prompt. The
  // recorded texts also fix the order of the two.
  QTest::mouseClick(Space->EditBT, Qt::LeftButton);
  QTest::mouseClick(Space->DeleteBT, Qt::LeftButton);
  EXPECT_EQ(Prompts.Texts(), QStringList({"Select an item to edit", "Select an item to delete"}));

  Space->CommunityHeatingHeatSourcesLB->setCurrentRow(0);
  WhenModal<TCommunityHeatingHeatSourceSAP10DLG>([](TCommunityHeatingHeatSourceSAP10DLG &dlg) {
    // The stored 0.4 comes back with four decimals, as "0.4000".
    EXPECT_EQ(dlg.zHeatFractionEC->text(), "0.4000");
    dlg.zHeatFractionEC->setText("1");
  });
  QTest::mouseClick(Space->EditBT, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(S1or3().HeatSources()[0]->HeatFraction(), 1);
  EXPECT_EQ(Space->CommunityHeatingHeatSourcesLB->item(0)->text(),
            S1or3().HeatSources()[0]->DisplayString())
      << "the line is refreshed";
  EXPECT_EQ(Space->HeatSourcesText(), S1or3().HeatSources()[0]->DisplayString());

  // Answers are queued before the click that asks. The row is not selected again, so the selection
  // made for Edit has to survive both the edit's refresh and the refused delete.
  Prompts.QueueAnswer(pbNo);
  QTest::mouseClick(Space->DeleteBT, Qt::LeftButton);
  EXPECT_EQ(S1or3().HeatSources().size(), 1u);
  Prompts.QueueAnswer(pbYes);
  QTest::mouseClick(Space->DeleteBT, Qt::LeftButton);
  EXPECT_TRUE(S1or3().HeatSources().empty());
  EXPECT_EQ(Space->CommunityHeatingHeatSourcesLB->count(), 0);
  EXPECT_EQ(Space->HeatSourcesText(), "");
}

// The stored flags are the opposite of what a click on the radios writes, so a handler that ran
// while Refresh() sets the radios would show up as a changed flag or a counted change.
TEST_F(CommunityFrames, ShowingTheSystemChangesNothing) {
  S1or3().SetCommunityHeatingUse(chuSpaceHeatingOnly);
  S1or3().SetActive(false);
  S2Only().SetActive(true);
  Valid->Sap10().SAP_10_3_Data.HeatNetworkSleeved = true;
  Space->Refresh();
  EXPECT_TRUE(Space->rbSpaceOnly->isChecked());
  EXPECT_EQ(S1or3().CommunityHeatingUse(), chuSpaceHeatingOnly);
  EXPECT_FALSE(S1or3().Active());
  EXPECT_TRUE(S2Only().Active());
  EXPECT_EQ(Changes, 0);

  // The same check for the other radio: a user's click on it would switch S2Only() off, as the end
  // of this test shows, but displaying the stored use must not.
  S1or3().SetCommunityHeatingUse(chuSpaceAndWaterHeating);
  Space->Refresh();
  EXPECT_TRUE(Space->rbSpaceAndHeating->isChecked());
  EXPECT_TRUE(S2Only().Active());

  // The user's click writes.
  QTest::mouseClick(Space->rbSpaceOnly, Qt::LeftButton);
  EXPECT_EQ(S1or3().CommunityHeatingUse(), chuSpaceHeatingOnly);
  EXPECT_TRUE(S1or3().Active());
  EXPECT_TRUE(S2Only().Active());
  // Once the network heats the water too, the water-only system has to go inactive. The click on
  // space only, just before, left it alone.
  QTest::mouseClick(Space->rbSpaceAndHeating, Qt::LeftButton);
  EXPECT_EQ(S1or3().CommunityHeatingUse(), chuSpaceAndWaterHeating);
  EXPECT_FALSE(S2Only().Active());
}

TEST_F(CommunityFrames, DatabaseNetworkOfSpaceAndWaterUseSetsTheHotWaterSource) {
  // Both values start out different from what the choice must store, so the checks below cannot
  // pass on the initial state.
  Valid->Sap10().HotWaterSource = id_HotWaterCombiBoiler;
  S2Only().SetActive(true);
  Space->Refresh();
  WhenModal<TCommunityHeatingNetworkSAP10Dlg>([](TCommunityHeatingNetworkSAP10Dlg &dlg) {
    EXPECT_EQ(dlg.CommunityHeatingUse(), chuSpaceAndWaterHeating);
    // The use comes from the sub-network picked: "Main network" belongs to a space and water
    // network, while "North block" further down gives space heating only.
    PickSubNetwork(dlg, "Main network");
  });
  QTest::mouseClick(Space->DataBaseBT, Qt::LeftButton);
  ASSERT_NE(S1or3().SubHeatNetwork(), nullptr);
  // Compares addresses, so the chosen sub-network must hang on the fixture's own network object
  // and not merely on an equal one.
  EXPECT_EQ(S1or3().SubHeatNetwork()->Parent(), Network(722001));
  EXPECT_EQ(S1or3().CommunityHeatingUse(), chuSpaceAndWaterHeating);
  EXPECT_TRUE(S1or3().Active());
  EXPECT_FALSE(S2Only().Active());
  EXPECT_EQ(Valid->Sap10().HotWaterSource, id_HotWaterCommunityHeating);
  EXPECT_FALSE(Shown(Space->pnlCustom));
  EXPECT_TRUE(Shown(Space->pnlDatabase));
  EXPECT_EQ(Space->lblDatabase->text(),
            "(722001) Fixture Heat Network 2021/Mar/01 10:00 Space and water heating");
  EXPECT_EQ(Space->lblSubNetwork->text(), "Main network Dist loss factor 1.50");

  // A space-only network clears that source again, through the water page when it is wired.
  int cleared = 0;
  // With both callbacks set, the frame asks the first whether hot water is community heated and
  // reports the change through the second. The count of calls is therefore checked here, not the
  // stored HotWaterSource.
  Space->IsHotWaterSourceCommunity = [] { return true; };
  Space->OnSetHotWaterSourceCommunity = [&](bool Community) {
    EXPECT_FALSE(Community);
    ++cleared;
  };
  // Switched on again because the first choice cleared it; otherwise the later check would prove
  // nothing.
  S2Only().SetActive(true);
  Space->pnlDatabase->hide();
  Space->pnlCustom->show();
  WhenModal<TCommunityHeatingNetworkSAP10Dlg>(
      [](TCommunityHeatingNetworkSAP10Dlg &dlg) { PickSubNetwork(dlg, "North block"); });
  Space->DataBaseBTClick();
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(S1or3().CommunityHeatingUse(), chuSpaceHeatingOnly);
  // Choosing a database network switches the water-only system off even when the network is for
  // space heating only, unlike a click on rbSpaceOnly, which keeps it active.
  EXPECT_FALSE(S2Only().Active());
  EXPECT_EQ(S1or3().SubHeatNetwork()->SubNetworkName(), "North block");

  // Cancel changes nothing.
  WhenModal<TCommunityHeatingNetworkSAP10Dlg>([](TCommunityHeatingNetworkSAP10Dlg &) {},
                                              QDialog::Rejected);
  // The result tells whether a network was taken: false after Cancel, with the earlier choice
  // still in place.
  EXPECT_FALSE(Space->DataBaseBTClick());
  EXPECT_EQ(S1or3().SubHeatNetwork()->SubNetworkName(), "North block");
}

TEST_F(CommunityFrames, ResetReturnsToTheHeatSourcesEnteredBefore) {
  auto h = std::make_unique<TCommunityHeatSource>();
  h->SetHeatSourceTypeCode(2);
  h->SetFuelTypeCode(Valid->Fuels.SAP10_HeatSource_BoilerItems().front()->Code());
  h->SetHeatFraction(1);
  h->SetHeatEfficiency(90);
  // The list takes over ownership and h is empty afterwards.
  S1or3().HeatSources().push_back(std::move(h));
  // The system gets a plain pointer while the network's list goes on owning the sub-network. Index
  // 1 is "South block", with loss factor 1.30.
  S1or3().SetSubHeatNetwork(Network(722002)->SubHeatNetworkList()[1].get());
  Space->Refresh();
  // A chosen network takes precedence in the display even though the system also has a heat source
  // of its own.
  EXPECT_TRUE(Shown(Space->pnlDatabase));
  EXPECT_EQ(Space->lblSubNetwork->text(), "South block Dist loss factor 1.30");
  QTest::mouseClick(Space->ResetDatabaseBT, Qt::LeftButton);
  EXPECT_EQ(S1or3().SubHeatNetwork(), nullptr);
  EXPECT_TRUE(Shown(Space->pnlCustom));
  EXPECT_FALSE(Shown(Space->pnlDatabase));
  // Reset drops only the link to the network. The source was kept all along, so it is listed again
  // without being re-entered.
  EXPECT_EQ(Space->CommunityHeatingHeatSourcesLB->count(), 1);
}

TEST_F(CommunityFrames, NetworkFlagsByVersionAndCountry) {
  TSAP_10_Data &t = Valid->Sap10();
  // Both flags start set so that the SAP 10.3 part at the end can prove they are cleared.
  S1or3().SetHeatNetworkExisting(true);
  S1or3().SetHeatNetworkAssessedAsNew(true);
  Space->Refresh();
  EXPECT_TRUE(Shown(Space->ExistingHeatNetworkCB));
  EXPECT_TRUE(Shown(Space->AssessedAsNewCB)) << "existing, in England";
  EXPECT_FALSE(Shown(Space->SleevedCB));
  EXPECT_FALSE(Shown(Space->CommunalCB));
  // Each click toggles the box. This one unticks it, and the one after the change of country ticks
  // it again, so the box ends ticked and PulldownDistribution() stores true.
  QTest::mouseClick(Space->ExistingHeatNetworkCB, Qt::LeftButton);
  EXPECT_FALSE(Shown(Space->AssessedAsNewCB));
  D().Country = id_Wales;
  QTest::mouseClick(Space->ExistingHeatNetworkCB, Qt::LeftButton);
  EXPECT_FALSE(Shown(Space->AssessedAsNewCB)) << "outside England, even when existing";
  Space->PulldownDistribution(D());
  EXPECT_TRUE(S1or3().HeatNetworkExisting());

  // SAP 10.3 swaps the visible pair: sleeved and communal replace existing and assessed as new.
  t.SAP10_Version = SAP_10_3;
  t.SAP_10_3_Data.HeatNetworkSleeved = true;
  Space->Refresh();
  EXPECT_TRUE(Shown(Space->SleevedCB));
  EXPECT_TRUE(Shown(Space->CommunalCB));
  EXPECT_FALSE(Shown(Space->ExistingHeatNetworkCB));
  EXPECT_FALSE(Shown(Space->AssessedAsNewCB));
  EXPECT_TRUE(Space->SleevedCB->isChecked()) << "shown as stored, so writing back keeps it";
  // Communal goes from unticked to ticked while sleeved is left alone, so the transfer has to
  // write one new value and one kept value.
  QTest::mouseClick(Space->CommunalCB, Qt::LeftButton);
  Space->PulldownDistribution(D());
  EXPECT_TRUE(t.SAP_10_3_Data.HeatNetworkSleeved);
  EXPECT_TRUE(t.SAP_10_3_Data.HeatNetworkCommunityHeating);
  EXPECT_FALSE(S1or3().HeatNetworkExisting()) << "cleared for SAP 10.3";
  EXPECT_FALSE(S1or3().HeatNetworkAssessedAsNew());
}

TEST_F(CommunityFrames, DistributionCodesBothWays) {
  // Each row pairs a stored code with its place in the combo box and tells whether the calculated
  // loss factor is shown, which only code 5 does. Code 3 has no entry and gives index -1.
  struct {
    int Code;
    int Index;
    bool Calculated;
  } const cases[] = {{8, 0, false}, {7, 1, false}, {5, 2, true},
                     {6, 3, false}, {9, 4, false}, {3, -1, false}};
  for (const auto &c : cases) {
    S1or3().SetHeatDistributionTypeCode(c.Code);
    S1or3().SetHeatingDistributionLossFactor(1.25);
    Space->SetupDistribution(D());
    EXPECT_EQ(Space->ComunityHeatDistSystemCB->currentIndex(), c.Index) << c.Code;
    EXPECT_EQ(Shown(Space->ComunityHeatDistSystemCalculatedValueEC), c.Calculated) << c.Code;
    EXPECT_EQ(Shown(Space->lblDistributionLossFactor), c.Calculated) << c.Code;
    // Checked for every row: the value is filled in with three decimals even while its field is
    // hidden.
    EXPECT_EQ(Space->ComunityHeatDistSystemCalculatedValueEC->text(), "1.250");
    // The code is wiped first so that the transfer must restore it from the combo box. Index 2
    // gives 5 again, whereas code 3 selected nothing and is stored as -1, so an unlisted code does
    // not survive the round trip.
    S1or3().SetHeatDistributionTypeCode(0);
    Space->PulldownDistribution(D());
    EXPECT_EQ(S1or3().HeatDistributionTypeCode(), c.Index < 0 ? -1 : c.Code);

    S2Only().SetHeatDistributionTypeCode(c.Code);
    // In the water frame one method goes both ways: 1 fills the controls from the dwelling and 2
    // stores them.
    Water->TransferData(1);
    EXPECT_EQ(Water->DHWOnlyComunityHeatDistSystemCB->currentIndex(), c.Index) << c.Code;
    EXPECT_EQ(Shown(Water->DHWOnlyComunityHeatDistSystemCalculatedValueEC), c.Calculated);
    S2Only().SetHeatDistributionTypeCode(0);
    Water->TransferData(2);
    EXPECT_EQ(S2Only().HeatDistributionTypeCode(), c.Index < 0 ? -1 : c.Code);
  }
}

TEST_F(CommunityFrames, WaterFrameSourcesNetworkAndTransfer) {
  // Active at first, so that adding a water source can be seen to switch it off.
  S1or3().SetActive(true);
  // The water frame's loss factor is kept in the dwelling's value 37, not in the system as the
  // space frame's is.
  D().SetAR(37, 1.375);
  S2Only().SetChargingLinkedToHeatUse(true);
  Water->TransferData(1);
  EXPECT_EQ(Water->DHWOnlyComunityHeatChargingCB->currentText(), "Charging linked to use");
  EXPECT_EQ(Water->DHWOnlyComunityHeatDistSystemCalculatedValueEC->text(), "1.375");

  WhenModal<TCommunityHeatingHeatSourceSAP10DLG>(
      [](TCommunityHeatingHeatSourceSAP10DLG &dlg) { EnterBoiler(dlg, "1"); });
  QTest::mouseClick(Water->NewBT, Qt::LeftButton);
  ASSERT_EQ(S2Only().HeatSources().size(), 1u);
  EXPECT_TRUE(S2Only().Active());
  EXPECT_EQ(S2Only().CommunityHeatingUse(), chuWaterHeatingOnly);
  EXPECT_FALSE(S1or3().Active());
  EXPECT_EQ(Water->HWOnlyCommunityHeatingHeatSourcesLB->count(), 1);
  EXPECT_EQ(Changes, 1);

  WhenModal<TCommunityHeatingNetworkSAP10Dlg>([](TCommunityHeatingNetworkSAP10Dlg &dlg) {
    EXPECT_EQ(dlg.vtItems->topLevelItemCount(), 1) << "water-only networks only";
    PickSubNetwork(dlg, "Riser A");
  });
  QTest::mouseClick(Water->DataBaseBT, Qt::LeftButton);
  ASSERT_NE(S2Only().SubHeatNetwork(), nullptr);
  EXPECT_EQ(S2Only().SubHeatNetwork()->Parent(), Network(722003));
  EXPECT_TRUE(Shown(Water->pnlDatabase));
  QTest::mouseClick(Water->ResetDatabaseBT, Qt::LeftButton);
  EXPECT_EQ(S2Only().SubHeatNetwork(), nullptr);
  // The source entered earlier in this test outlives the choice and reset of a network, as in the
  // space frame.
  EXPECT_EQ(Water->HWOnlyCommunityHeatingHeatSourcesLB->count(), 1);

  // Entry 0 is the choice not linked to use, so storing it must turn the flag set at the start to
  // false.
  Water->DHWOnlyComunityHeatChargingCB->setCurrentIndex(0);
  Water->DHWOnlyComunityHeatDistSystemCalculatedValueEC->setText("1.4");
  Water->ExistingHeatNetworkCB->setChecked(true);
  Water->TransferData(2);
  EXPECT_FALSE(S2Only().ChargingLinkedToHeatUse());
  EXPECT_DOUBLE_EQ(D().getAR(37), 1.4);
  EXPECT_TRUE(S2Only().HeatNetworkExisting());
}

TEST_F(CommunityFrames, Screenshots) {
  auto h = std::make_unique<TCommunityHeatSource>();
  h->SetHeatSourceTypeCode(1);
  h->SetFuelTypeCode(Valid->Fuels.SAP10_HeatSource_CHPItems().front()->Code());
  h->SetHeatFraction(0.6);
  h->SetHeatEfficiency(45);
  h->SetPowerEfficiency(30);
  h->SetCHPElectricityGenerationCode(81);
  S1or3().HeatSources().push_back(std::move(h));
  // Code 5 is the one that shows the calculated loss factor, so the picture includes that field.
  S1or3().SetHeatDistributionTypeCode(5);
  // Two calls are needed: this one fills the distribution controls, Refresh() the heat sources and
  // panels.
  Space->SetupDistribution(D());
  Space->Refresh();
  Space->resize(420, 300);
  Space->show();
  Screenshot(*Space, "frameCommunityHeatingSystem");
  // With a sub-network set, the second picture shows the database panel instead of the list of
  // sources.
  S2Only().SetSubHeatNetwork(Network(722003)->SubHeatNetworkList()[0].get());
  Water->TransferData(1);
  Water->resize(420, 300);
  Water->show();
  Screenshot(*Water, "frameCommunityHeatngSystemWater");
}

} // namespace
