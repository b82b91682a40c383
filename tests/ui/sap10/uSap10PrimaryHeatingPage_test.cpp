// The primary heating page of the SAP 10 editor: the tariff list, the cascading group,
// sub-group, system and fuel lists with what each choice shows, the source of efficiency, the
// emitters, the switch between the two main systems (and that a flow temperature that does not
// read leaves both as they were), and what the transfer shows and stores.

#include "LayoutChecks.h"
#include "SAP10HeatingObjects.h"
#include "Sap10EditorWindowTestFixture.h"
#include "Sap10FuelList.h"
#include "Sap10ProductRecords.h"
#include "uExceptions.h"
#include "uProductDatabasesSingle.h"
#include "uSAP_10_EditWorksheetValuesDlg.h"
#include "uSap10PrimaryHeatingPage.h"
#include "uSingle.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using sap10editor::EditorTest;
using sap10editor::Snapshot;

namespace {

// Chooses the item as a user does: the selection changes and the list reports it.
void Choose(QComboBox *Combo, const QString &Text) {
  const int i = Combo->findText(Text, Qt::MatchExactly);
  // A failed ASSERT returns from this helper only. The calling test carries on with the failure
  // recorded and the list unchanged.
  ASSERT_GE(i, 0) << qPrintable(Text) << " not in " << qPrintable(Combo->objectName());
  Combo->setCurrentIndex(i);
  // Qt sends activated only when a user picks an item, not for setCurrentIndex, so it is emitted
  // by hand to run the page's handlers.
  emit Combo->activated(i);
}

QStringList Items(const QComboBox *Combo) {
  QStringList out;
  for (int i = 0; i < Combo->count(); ++i)
    out << Combo->itemText(i);
  return out;
}

// Asks whether the widget itself was hidden, not whether it is on screen, because isVisible() is
// false for everything on a page that was never shown. A widget inside a hidden group still counts
// as shown here.
bool Shown(const QWidget *W) {
  return !W->isHidden();
}

// Runs the page on its own, without an editor window. The callbacks only count their calls, so a
// test can tell both that the page asked for something and how often.
class PrimaryHeatingPage : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    // The number of the shown system is static and outlives the page, so it is set back to 1
    // before the page is made, and again in TearDown for the tests that follow.
    TSap10PrimaryHeatingPage::SetShownMainHeatingSystem(1);
    Page = std::make_unique<TSap10PrimaryHeatingPage>(nullptr);
    // Nothing is transferred yet: each test first puts the dwelling into the state it needs and
    // then calls TransferData(1) itself.
    Page->SetDwelling(&D());
    Page->OnDisableCancel = [this] { ++CancelDisabled; };
    Page->OnSecondaryGroupToNone = [this] { ++SecondaryToNone; };
    Page->OnClearSecondarySystem = [this] { ++SecondarySystemCleared; };
    Page->OnDwellingChanged = [this] { ++DwellingChanged; };
  }
  void TearDown() override {
    // The page goes before the dwelling it points to.
    Page.reset();
    TSap10PrimaryHeatingPage::SetShownMainHeatingSystem(1);
    EditorTest::TearDown();
  }
  TSAP_10_Base_Dwelling &System2() { return *D().SecondMainHeatingSAP_10_Dwelling(); }
  TSAP10HeatingSystem *FindSystem(int Code, TSAPHeatingSystemGroup Group) {
    return Valid->Heating->FindHeatingSystem(Code, Group);
  }
  // Chooses group, sub-group, system and fuel through the lists.
  void ChooseSystem(const QString &Group, const QString &SubGroup, const QString &System,
                    const QString &Fuel) {
    // The order matters because a choice refills the lists below it. An empty string skips that
    // list, so ("Room heaters", "Gas", "", "") stops at the sub-group and leaves the system open.
    Choose(Page->PrimSpaceHeatingGroupCB, Group);
    if (!SubGroup.isEmpty())
      Choose(Page->PrimSpaceHeatingSubGroupCB, SubGroup);
    if (!System.isEmpty())
      Choose(Page->PrimSpaceHeatingSystemCB, System);
    if (!Fuel.isEmpty())
      Choose(Page->PrimSpaceHeatingFuelCB, Fuel);
  }

  std::unique_ptr<TSap10PrimaryHeatingPage> Page;
  int CancelDisabled = 0;
  int SecondaryToNone = 0;
  int SecondarySystemCleared = 0;
  int DwellingChanged = 0;
};

// ---- Transfer of the dwelling-wide settings -------------------------------------------------

TEST_F(PrimaryHeatingPage, TariffListAndUnknownTariff) {
  D().SetAS(1, "7-hour tariff (on-peak)");
  Page->TransferData(1);
  EXPECT_EQ(Items(Page->ElectTarrifCB),
            QStringList({"Default", "Standard tariff", "7-hour tariff (on-peak)",
                         "10-hour tariff (on-peak)", "18-hour tariff (on-peak)",
                         "24-hour heating tariff"}));
  EXPECT_EQ(Page->ElectTarrifCB->currentText(), "7-hour tariff (on-peak)");

  // A stored text that is not in the list shows as "Default", and the next write-back replaces the
  // stored text with it.
  D().SetAS(1, "A tariff of another program");
  Page->TransferData(1);
  EXPECT_EQ(Items(Page->ElectTarrifCB).size(), 6) << "the list is rebuilt, not appended to";
  EXPECT_EQ(Page->ElectTarrifCB->currentText(), "Default");
  Page->TransferData(2);
  EXPECT_EQ(D().getAS(1), "Default");
}

TEST_F(PrimaryHeatingPage, SmokeControlAreaAndMeters) {
  // Pairs each stored value with the radio that must show it, by pointer to member, so one loop
  // covers both directions of the transfer.
  struct {
    int Stored;
    QRadioButton *TSap10PrimaryHeatingPage::*Checked;
  } const cases[] = {
      {0, &TSap10PrimaryHeatingPage::DwellingInSmokeControlAreaDontKnowRB},
      {1, &TSap10PrimaryHeatingPage::DwellingInSmokeControlAreaNoRB},
      {2, &TSap10PrimaryHeatingPage::DwellingInSmokeControlAreaYesRB},
  };
  for (const auto &c : cases) {
    Valid->Sap().IntSmokelessArea = c.Stored;
    Page->TransferData(1);
    EXPECT_TRUE(((*Page).*c.Checked)->isChecked()) << c.Stored;
    // The stored value is spoiled before the write-back, so the check passes only if the page
    // really writes the value of the checked radio.
    Valid->Sap().IntSmokelessArea = 99;
    Page->TransferData(2);
    EXPECT_EQ(Valid->Sap().IntSmokelessArea, c.Stored);
  }
  // Outside 0..2: nothing checked, and the value stays.
  Valid->Sap().IntSmokelessArea = 7;
  Page->TransferData(1);
  EXPECT_FALSE(Page->DwellingInSmokeControlAreaYesRB->isChecked());
  EXPECT_FALSE(Page->DwellingInSmokeControlAreaNoRB->isChecked());
  EXPECT_FALSE(Page->DwellingInSmokeControlAreaDontKnowRB->isChecked());
  Page->TransferData(2);
  EXPECT_EQ(Valid->Sap().IntSmokelessArea, 7);

  Valid->Sap10().GasSmartMeterPresent = true;
  Page->TransferData(1);
  EXPECT_TRUE(Page->GasSmartMeterPresentCB->isChecked());
  EXPECT_FALSE(Page->ElectricitySmartMeterPresentCB->isChecked());
  // Both boxes are clicked from the unchecked state, so one click each must store true.
  Page->ElectricitySmartMeterPresentCB->click();
  Page->DwellingIsExportCapableCB->click();
  Page->TransferData(2);
  EXPECT_TRUE(Valid->Sap10().ElectricSmartMeterPresent);
  EXPECT_TRUE(Valid->Sap10().DwellingExportCapable);
}

TEST_F(PrimaryHeatingPage, UnchangedPageWritesBackWhatItShowed) {
  // This and the settings below are values that the page can show and store as they are. A tariff
  // outside the list, for example, would come back as "Default" and break the comparison.
  D().SetAS(1, "Standard tariff");
  Valid->Sap().IntSmokelessArea = 1;
  Valid->Sap10().HeatDistribution = 1;
  Valid->Sap().zFlueTypeV98 = id_RoomSealedFlueType;
  Valid->Sap().SEDBUKFannedFlue = true;
  // The older community inputs are zeroed by every write; the store's flags exist.
  Valid->Sap().Boiler1HeatFraction = 0;
  D().SetAB(31, false);
  Page->TransferData(1);
  // Taken after the page is filled, so the comparison covers only what the write-back changes.
  const QStringList before = Snapshot(D());
  const auto *system = Valid->Sap10().GetPrimeHeatingSystem();
  // Names the entries that differ, as "old -> new", for the failure message. Entries are paired by
  // position, and a longer list's tail is not reported.
  const auto diff = [&] {
    QStringList after = Snapshot(D()), out;
    for (int i = 0; i < before.size() && i < after.size(); ++i)
      if (before[i] != after[i])
        out << before[i] + " -> " + after[i];
    return out.join(", ").toStdString();
  };
  const auto *controls = Valid->Sap10().PrimControlType;
  Page->TransferData(2);
  EXPECT_EQ(Snapshot(D()), before) << diff();
  // Pointers are compared because the write-back must keep the very same table entries, not just
  // equal ones.
  EXPECT_EQ(Valid->Sap10().GetPrimeHeatingSystem(), system);
  EXPECT_EQ(Valid->Sap10().PrimControlType, controls);
  EXPECT_EQ(Valid->Sap10().PrimeFuel(), Valid->Fuels.GetFuel(1));
}

// ---- The cascading lists ----------------------------------------------------------------------

TEST_F(PrimaryHeatingPage, CommunityHeatingHidesTheListsAndClearsTheSecondaryGroup) {
  Page->TransferData(1);
  ASSERT_TRUE(Shown(Page->PrimSpaceHeatingSystemCB));
  ASSERT_FALSE(Shown(Page->CommunityHeatingGB));
  Choose(Page->PrimSpaceHeatingGroupCB, "Community heating systems");
  for (QWidget *w : std::initializer_list<QWidget *>{
           Page->PrimSpaceHeatingSubGroupCB, Page->PrimSpaceHeatingSubGroupLB,
           Page->PrimSpaceHeatingSystemCB, Page->PrimSpaceHeatingSystemLB,
           Page->PrimSpaceHeatingFuelCB, Page->PrimSpaceHeatingFuelST})
    EXPECT_FALSE(Shown(w)) << qPrintable(w->objectName());
  EXPECT_TRUE(Shown(Page->CommunityHeatingGB));
  // The page does not change the secondary heating itself; it asks through the callback, once for
  // this choice.
  EXPECT_EQ(SecondaryToNone, 1);
  EXPECT_FALSE(Shown(Page->BoilerEfficGB)) << "no product table";
  // The hidden sub-group list still has a current entry, "All".
  EXPECT_EQ(Page->PrimSpaceHeatingSubGroupCB->currentText(), "All");

  // Another group shows the lists again and does not touch the secondary page.
  Choose(Page->PrimSpaceHeatingGroupCB, "Boiler systems with radiators or underfloor heating");
  EXPECT_TRUE(Shown(Page->PrimSpaceHeatingSystemCB));
  EXPECT_FALSE(Shown(Page->CommunityHeatingGB));
  // Still 1: leaving community heating does not call back again.
  EXPECT_EQ(SecondaryToNone, 1);

  Choose(Page->PrimSpaceHeatingGroupCB, "Community heating systems");
  Page->TransferData(2);
  EXPECT_EQ(Valid->Sap10().PrimeHeatingGroup()->HeatingSystemGroup(),
            TSAPHeatingSystemGroup::id_CommunityHeating);
  EXPECT_EQ(Valid->Sap10().SourceOfBoilerEff, id_NotNeededSourceOfBoilerEffs);
  // With the fuel list hidden, the write-back stores the fuel with code 0 rather than leaving the
  // earlier one in place.
  EXPECT_EQ(Valid->Sap10().PrimeFuel()->Code(), 0);
}

TEST_F(PrimaryHeatingPage, MicroCHPForcesTheProductDatabase) {
  Page->TransferData(1);
  // The default source has to be checked beforehand, or the forced change to the database would
  // prove nothing.
  ASSERT_TRUE(Page->UseDefaultSEDBUKRB->isChecked());
  Choose(Page->PrimSpaceHeatingGroupCB, "Micro-cogeneration (MICRO-CHP)");
  EXPECT_TRUE(Page->zSelectBoilerRB->isChecked());
  EXPECT_FALSE(Page->UseDefaultSEDBUKRB->isChecked());
  // The default source is disabled as well as unchecked, so the user cannot go back to it while
  // this group is chosen.
  EXPECT_FALSE(Page->UseDefaultSEDBUKRB->isEnabled());
  EXPECT_FALSE(Shown(Page->PrimSpaceHeatingSystemCB));
  EXPECT_TRUE(Shown(Page->PrimSpaceHeatingFuelCB));
  EXPECT_FALSE(Shown(Page->FlueTypeGB));
  EXPECT_FALSE(Shown(Page->DraughtTypeGB));
  EXPECT_TRUE(Shown(Page->SelectBoilerBT));
  EXPECT_TRUE(Shown(Page->HeatEmmiterRG));

  // Choosing the default again afterwards is not possible; the sub-group keeps the database.
  Choose(Page->PrimSpaceHeatingSubGroupCB, "micro-CHP (gas)");
  EXPECT_TRUE(Page->zSelectBoilerRB->isChecked());
  EXPECT_FALSE(Page->UseDefaultSEDBUKRB->isEnabled());
}

TEST_F(PrimaryHeatingPage, SubGroupsSystemsAndFuels) {
  Page->TransferData(1);
  Choose(Page->PrimSpaceHeatingGroupCB, "Boiler systems with radiators or underfloor heating");
  EXPECT_EQ(Page->PrimSpaceHeatingSubGroupCB->count(), 10);
  // A new group fills the sub-group list but picks nothing, so the system list stays empty until a
  // sub-group is chosen.
  EXPECT_EQ(Page->PrimSpaceHeatingSubGroupCB->currentIndex(), -1);
  EXPECT_EQ(Page->PrimSpaceHeatingSystemCB->count(), 0);
  EXPECT_FALSE(Shown(Page->BoilerEfficGB)) << "no system chosen";

  Choose(Page->PrimSpaceHeatingSubGroupCB, "Liquid fuel boilers");
  EXPECT_EQ(Page->PrimSpaceHeatingSystemCB->count(), 9);
  EXPECT_EQ(Page->PrimSpaceHeatingSystemCB->currentIndex(), -1);
  // Each item keeps its fuel as a void pointer, and only fuels of the oil group may be offered. An
  // empty list would pass this loop, but choosing item 0 below would then fail.
  for (int i = 0; i < Page->PrimSpaceHeatingFuelCB->count(); ++i)
    EXPECT_EQ(static_cast<TSap10Fuel *>(Page->PrimSpaceHeatingFuelCB->itemData(i).value<void *>())
                  ->FuelGroup(),
              id_Oil);
  EXPECT_FALSE(Shown(Page->BoilerEfficGB)) << "no fuel chosen yet";
  Choose(Page->PrimSpaceHeatingSystemCB, "Condensing");
  Choose(Page->PrimSpaceHeatingFuelCB, Page->PrimSpaceHeatingFuelCB->itemText(0));
  // The source of efficiency appears only now: with the sub-group chosen but system and fuel still
  // open it was hidden.
  EXPECT_TRUE(Shown(Page->BoilerEfficGB));
  EXPECT_TRUE(Shown(Page->OilPumpInHeatedSpaceCB));
  EXPECT_TRUE(Shown(Page->PumpInHeatedSpaceCB));
  EXPECT_TRUE(Shown(Page->HeatDistributionEC));

  // An electric boiler has no product table: no "Source of Efficiency".
  Choose(Page->PrimSpaceHeatingSubGroupCB, "Electric boilers");
  Choose(Page->PrimSpaceHeatingSystemCB, "Direct acting electric boiler");
  // Choosing the system may already have set a fuel. One is picked only when none is set, so that
  // the group below is hidden because of the electric boiler and not for want of a fuel.
  if (Page->PrimSpaceHeatingFuelCB->currentIndex() < 0)
    Choose(Page->PrimSpaceHeatingFuelCB, Page->PrimSpaceHeatingFuelCB->itemText(0));
  EXPECT_FALSE(Shown(Page->BoilerEfficGB));

  // A group empties the lists below it.
  Choose(Page->PrimSpaceHeatingGroupCB, "Room heaters");
  EXPECT_EQ(Page->PrimSpaceHeatingSystemCB->count(), 0);
  EXPECT_EQ(Page->PrimSpaceHeatingSubGroupCB->count(), 4);
  EXPECT_FALSE(Shown(Page->HeatEmmiterRG));
  EXPECT_FALSE(Shown(Page->PumpInHeatedSpaceCB));
}

TEST_F(PrimaryHeatingPage, HeatPumpFlags) {
  Page->TransferData(1);
  // System and fuel are left empty, which shows that the sub-group alone brings up the two
  // installer boxes.
  ChooseSystem("Boiler systems with radiators or underfloor heating", "Heat pumps", "", "");
  EXPECT_TRUE(Shown(Page->HeatPumpInstalledToMisCB));
  EXPECT_TRUE(Shown(Page->MCSApprovedInstallerCB));
  EXPECT_FALSE(Shown(Page->BoilerInterlockCB)) << "electric heat pump";
  // The heat-pump groups' sub-groups are not named "Heat pump...".
  ChooseSystem("Heat pumps with radiators or underfloor heating", "Electric",
               "Air source heat pump in other cases", "");
  EXPECT_FALSE(Shown(Page->HeatPumpInstalledToMisCB));
  EXPECT_FALSE(Shown(Page->MCSApprovedInstallerCB));
  EXPECT_TRUE(Shown(Page->BoilerInterlockCB));
  // ...but the system name makes it a heat pump for the source of efficiency.
  Choose(Page->PrimSpaceHeatingFuelCB, Page->PrimSpaceHeatingFuelCB->itemText(0));
  EXPECT_TRUE(Shown(Page->FlueTypeGB));
  EXPECT_FALSE(Shown(Page->DraughtTypeGB));
  EXPECT_FALSE(Shown(Page->RangeCookerDetails));
}

TEST_F(PrimaryHeatingPage, EmittersAndWarmAirHeatPumps) {
  Page->TransferData(1);
  ASSERT_TRUE(Page->RadiatorsRB->isChecked());
  // The box about additional radiators belongs to underfloor heating and stays hidden while
  // radiators are the emitter.
  EXPECT_FALSE(Shown(Page->UnderfloorHeatingAlsoHasRadiatorsCB));
  Page->UnderfloorScreedRB->click();
  EXPECT_TRUE(Shown(Page->UnderfloorHeatingAlsoHasRadiatorsCB));
  Page->UnderfloorHeatingAlsoHasRadiatorsCB->click();
  Page->TransferData(2);
  EXPECT_EQ(Valid->Sap().WetHeatingEmitter, id_WetUnderScreed);
  EXPECT_TRUE(D().getAB(5));

  // Heat pumps with warm air always store fan coil units, whatever is checked.
  ChooseSystem("Heat pumps with warm air distribution", "Electric",
               "Air-to-air heat pump (electric)", "");
  EXPECT_FALSE(Shown(Page->HeatEmmiterRG));
  Page->TransferData(2);
  // The underfloor radio was checked earlier in this test, so the stored emitter comes from the
  // heating group and not from the radios.
  EXPECT_EQ(Valid->Sap().WetHeatingEmitter, id_FanCoilUnitsHeatEmmiters);
  // The flag was stored as true above. Hiding the emitter group clears it on the next write,
  // although the box had been ticked.
  EXPECT_FALSE(D().getAB(5)) << "the emitter group is hidden";

  // Room heaters store no emitter.
  ChooseSystem("Room heaters", "Gas", "", "");
  Choose(Page->PrimSpaceHeatingSystemCB, Page->PrimSpaceHeatingSystemCB->itemText(0));
  Page->TransferData(2);
  EXPECT_EQ(Valid->Sap().WetHeatingEmitter, id_WetEmmitterUndefined);
}

TEST_F(PrimaryHeatingPage, HiddenSourceOfEfficiencyResetsFlueAndDraught) {
  // Flue, draught and fan flag start with real values, so that the reset to unknown and false can
  // be seen.
  Valid->Sap().zFlueTypeV98 = id_RoomSealedFlueType;
  Valid->Sap().DraughtTypeV98 = id_FannedDraughtType;
  Valid->Sap().SEDBUKFannedFlue = true;
  Page->TransferData(1);
  ASSERT_TRUE(Page->FlueRoomSealedRB->isChecked());
  ChooseSystem("Boiler systems with radiators or underfloor heating", "Electric boilers",
               "Direct acting electric boiler", "");
  // The resets below apply only while the group is hidden, so this is asserted before the
  // write-back.
  ASSERT_FALSE(Shown(Page->BoilerEfficGB));
  Page->TransferData(2);
  EXPECT_EQ(Valid->Sap10().SourceOfBoilerEff, id_NotNeededSourceOfBoilerEffs);
  EXPECT_EQ(Valid->Sap().zFlueTypeV98, id_UnknownFlueType);
  EXPECT_EQ(Valid->Sap().DraughtTypeV98, id_UnknownDraughtType);
  EXPECT_FALSE(Valid->Sap().SEDBUKFannedFlue);
  // The write-back clears the box on the page as well as the stored flag, which keeps the two in
  // step.
  EXPECT_FALSE(Page->SEDBUKFannedFlueCB->isChecked());
}

TEST_F(PrimaryHeatingPage, StoredBlankSystemWithFuelShowsTheFuelsSubGroup) {
  TSAP_10_Data &t = Valid->Sap10();
  t.SetPrimeHeatingSystem(nullptr); // blank system
  const TSap10Fuel *oil = nullptr;
  // Takes the first fuel of the oil group. The fuel list keeps ownership; the const_cast below is
  // there only because the setter takes a non-const pointer.
  for (const auto &f : Valid->Fuels.Items())
    if (!oil && f->FuelGroup() == id_Oil)
      oil = f.get();
  ASSERT_NE(oil, nullptr);
  t.SetPrimeFuel(const_cast<TSap10Fuel *>(oil));
  Page->TransferData(1);
  // With no system stored, the sub-group is worked out from the group of the stored fuel: an oil
  // fuel leads to liquid fuel boilers.
  EXPECT_EQ(Page->PrimSpaceHeatingSubGroupCB->currentText(), "Liquid fuel boilers");
  EXPECT_EQ(Page->PrimSpaceHeatingFuelCB->currentText(), oil->ShortName());
}

// ---- Two main systems -----------------------------------------------------------------------

TEST_F(PrimaryHeatingPage, TwoSystemsBox) {
  Page->TransferData(1);
  EXPECT_FALSE(Shown(Page->MainHeatingSystemNumberGB));
  Page->DwellingHasTwoMainHeatingSystemsCB->click();
  EXPECT_TRUE(Shown(Page->MainHeatingSystemNumberGB));
  EXPECT_TRUE(Shown(Page->MainHeatingSystemNumberST));
  // The share of system 1 is typed as a fraction of one, and the text "0.7" is stored as the
  // number 0.7.
  Page->MainHeatingSystem1FractionEC->setText("0.7");
  Page->TransferData(2);
  EXPECT_TRUE(D().getAB(3));
  EXPECT_DOUBLE_EQ(D().getAR(4), 0.7);
}

// Gives the dwelling two main systems that differ in every checked value: system code 104 against
// 127, heat distribution 2 against 3, radiators against underfloor in concrete. A mix-up between
// them therefore shows in whichever value is read.
class PrimaryHeatingTwoSystems : public PrimaryHeatingPage {
protected:
  void SetUp() override {
    PrimaryHeatingPage::SetUp();
    // Set after the base SetUp but before any transfer, so the first TransferData(1) of a test
    // already sees two systems.
    D().SetAB(3, true);
    // System 2: an oil boiler.
    TSAP_10_Data &t2 = *System2().SAP_10_Data();
    t2.SetPrimeHeatingGroup(Valid->Heating->HeatingGroups()->FindGroup(1));
    t2.SetPrimeHeatingSystem(
        FindSystem(127, TSAPHeatingSystemGroup::id_BoilerWithRadiatorsOrUnderFloor));
    // Stores the first oil fuel found. Once a fuel is set the condition stays false, so later oil
    // fuels do not replace it.
    for (const auto &f : Valid->Fuels.Items())
      if (!t2.PrimeFuel() && f->FuelGroup() == id_Oil)
        t2.SetPrimeFuel(f.get());
    t2.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
    t2.HeatDistribution = 3;
    System2().SAP_Data()->WetHeatingEmitter = id_WetUnderConcrete;
    Valid->Sap10().HeatDistribution = 2;
  }
};

TEST_F(PrimaryHeatingTwoSystems, SwitchKeepsBothSystemsAndDisablesCancel) {
  Page->TransferData(1);
  EXPECT_EQ(Page->MainHeatingSystemNumberST->text(), "1");
  EXPECT_EQ(Page->HeatDistributionEC->text(), "2");
  EXPECT_EQ(CancelDisabled, 0);

  Page->MainHeatingSystem2CB->click();
  // Switching stores the system being left in the dwelling at once, so the page asks for Cancel to
  // be disabled.
  EXPECT_EQ(CancelDisabled, 1);
  EXPECT_EQ(Page->MainHeatingSystemNumberST->text(), "2");
  EXPECT_EQ(Page->PrimSpaceHeatingSubGroupCB->currentText(), "Liquid fuel boilers");
  EXPECT_EQ(Page->PrimSpaceHeatingSystemCB->currentText(), "Condensing");
  EXPECT_TRUE(Page->UnderfloorConcreteRB->isChecked());
  EXPECT_EQ(Page->HeatDistributionEC->text(), "3");
  // Settings of the whole dwelling, such as the tariff and the share of system 1, are offered only
  // with system 1, and the two-systems box is locked while system 2 is shown.
  EXPECT_FALSE(Shown(Page->MainHeatingSystem1FractionEC));
  EXPECT_FALSE(Shown(Page->ElectTarrifCB));
  EXPECT_FALSE(Page->DwellingHasTwoMainHeatingSystemsCB->isEnabled());
  // Changed on system 2, then back to system 1.
  Page->HeatDistributionEC->setText("4");
  Page->MainHeatingSystem1CB->click();
  EXPECT_EQ(CancelDisabled, 2);
  EXPECT_GE(DwellingChanged, 2);
  // The 4 typed for system 2 is stored by the switch alone, without a TransferData(2), while
  // system 1 still shows its own 2 below.
  EXPECT_EQ(System2().SAP_10_Data()->HeatDistribution, 4);
  EXPECT_EQ(System2().SAP_Data()->WetHeatingEmitter, id_WetUnderConcrete);
  EXPECT_EQ(Page->PrimSpaceHeatingSystemCB->currentText(),
            "Condensing combi with automatic ignition");
  EXPECT_EQ(Page->HeatDistributionEC->text(), "2");
  EXPECT_TRUE(Page->RadiatorsRB->isChecked());
  // Both codes are checked at the end, since a write to the wrong system would leave 104 or 127 in
  // both places.
  EXPECT_EQ(Valid->Sap10().GetPrimeHeatingSystem()->XMLSystemCode(), 104);
  EXPECT_EQ(System2().SAP_10_Data()->GetPrimeHeatingSystem()->XMLSystemCode(), 127);
  EXPECT_TRUE(Shown(Page->ElectTarrifCB));
}

TEST_F(PrimaryHeatingTwoSystems, FlowTemperatureThatDoesNotReadLeavesBothSystems) {
  Page->TransferData(1);
  const QStringList one = Snapshot(D());
  TSAP_10_Data &t2 = *System2().SAP_10_Data();
  const auto *system2 = t2.GetPrimeHeatingSystem();
  // A valid change is left pending beside the bad text, so the test also proves that a refused
  // switch stores none of the page, not just that one field.
  Choose(Page->PrimSpaceHeatingSubGroupCB,
         "Gas boilers (including LPG) pre-1998 with fan-assisted flue");
  Page->HeatDistributionEC->setText("forty");
  Page->MainHeatingSystem2CB->click();
  QStringList errors = Errors();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains("'forty' is not a valid integer value")) << qPrintable(errors[0]);
  // The click had already moved the radio to system 2, so the page has to put it back to match
  // what it still shows.
  EXPECT_TRUE(Page->MainHeatingSystem1CB->isChecked()) << "the switch is refused";
  EXPECT_EQ(Page->MainHeatingSystemNumberST->text(), "1");
  EXPECT_EQ(CancelDisabled, 0);
  EXPECT_EQ(Snapshot(D()), one);
  EXPECT_EQ(Valid->Sap10().GetPrimeHeatingSystem()->XMLSystemCode(), 104);
  EXPECT_EQ(t2.GetPrimeHeatingSystem(), system2);
  EXPECT_EQ(t2.HeatDistribution, 3);

  // The write-back refuses it too, before anything is written.
  EXPECT_THROW(Page->CheckFields(), EConvertError);
  // TransferData(2) refuses by itself, even if a caller has not run CheckFields first. The
  // snapshot below shows that it throws before the first write.
  EXPECT_THROW(Page->TransferData(2), EConvertError);
  EXPECT_EQ(Snapshot(D()), one);
}

TEST_F(PrimaryHeatingTwoSystems, ShownSystemOutlivesTheEditor) {
  Page->TransferData(1);
  Page->MainHeatingSystem2CB->click();
  Page->TransferData(2);
  EXPECT_EQ(TSap10PrimaryHeatingPage::ShownMainHeatingSystem(), 2);
  // The second page is told nothing about the first. It opens on system 2 only because the shown
  // number is kept for the class and not for the page.
  auto next = std::make_unique<TSap10PrimaryHeatingPage>(nullptr);
  next->SetDwelling(&D());
  next->TransferData(1);
  EXPECT_TRUE(next->MainHeatingSystem2CB->isChecked());
  EXPECT_EQ(next->PrimSpaceHeatingSystemCB->currentText(), "Condensing");
}

TEST_F(PrimaryHeatingTwoSystems, WaterOnlyHeatPumpHidesDistributionOnSystem2) {
  // The dwelling gets the address of this local object, so the pointer is set back to null at the
  // end of the test, before the object goes out of scope.
  THeatPumpSAP10 heatPump{QString(), QString()};
  heatPump.ServiceProvision = 4;
  D().SetHeatPump(&heatPump);
  Page->TransferData(1);
  // With the same heat pump, system 1 still shows its emitters. Only the switch to system 2 hides
  // them, together with the heat distribution field and the default source.
  EXPECT_TRUE(Shown(Page->HeatEmmiterRG));
  Page->MainHeatingSystem2CB->click();
  EXPECT_FALSE(Shown(Page->HeatEmmiterRG));
  EXPECT_FALSE(Shown(Page->HeatDistributionEC));
  EXPECT_FALSE(Shown(Page->UseDefaultSEDBUKRB));
  EXPECT_FALSE(Page->PumpInHeatedSpaceCB->isChecked());
  D().SetHeatPump(nullptr);
}

// ---- In the editor window -------------------------------------------------------------------

class PrimaryHeatingInEditor : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Reset before a test opens the editor, because the page starts on whichever system was last
    // shown.
    TSap10PrimaryHeatingPage::SetShownMainHeatingSystem(1);
  }
  void TearDown() override {
    Dlg.reset();
    TSap10PrimaryHeatingPage::SetShownMainHeatingSystem(1);
    EditorTest::TearDown();
  }
  // Builds the editor on the current dwelling and returns its page 5, shown and exposed. The
  // dwelling must be prepared beforehand. The dialog stays owned by the fixture, so the returned
  // pointer is valid only until Dlg is reset or replaced.
  TSap10PrimaryHeatingPage *Open() {
    Dlg = std::make_unique<TSAP_10_EditWorksheetValuesDlg>(nullptr, D());
    auto *page = qobject_cast<TSap10PrimaryHeatingPage *>(Dlg->Page(5));
    // An ASSERT cannot be used in a function that returns a value, so a wrong page type is
    // recorded here and the callers assert on the null pointer.
    EXPECT_NE(page, nullptr);
    if (page && !page->OnDisableCancel) // until the editor wires it
      page->OnDisableCancel = [this] { Dlg->DisableCancel(); };
    Dlg->SetPageIndex(5);
    Dlg->show();
    // Visibility and layout checks need a window that is really on screen, so the function waits
    // for it to be exposed.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Dlg.get()));
    return page;
  }
  std::unique_ptr<TSAP_10_EditWorksheetValuesDlg> Dlg;
};

TEST_F(PrimaryHeatingInEditor, SwitchingSystemsDisablesCancelAndOkKeepsBoth) {
  D().SetAB(3, true);
  TSap10PrimaryHeatingPage *page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Dlg->CancelBT->isEnabled());
  page->MainHeatingSystem2CB->click();
  EXPECT_FALSE(Dlg->CancelBT->isEnabled());
  // These choices are made while system 2 is shown, and the switch back to system 1 must store
  // them there and leave the boiler of system 1 alone.
  Choose(page->PrimSpaceHeatingGroupCB, "Room heaters");
  Choose(page->PrimSpaceHeatingSubGroupCB, "Gas");
  Choose(page->PrimSpaceHeatingSystemCB, page->PrimSpaceHeatingSystemCB->itemText(0));
  page->MainHeatingSystem1CB->click();
  EXPECT_EQ(page->PrimSpaceHeatingSystemCB->currentText(),
            "Condensing combi with automatic ignition");
  page->MainHeatingSystem2CB->click();
  EXPECT_EQ(page->PrimSpaceHeatingGroupCB->currentText(), "Room heaters");
  // OK is pressed with system 2 on the page, so the write-back has to go to system 2 while system
  // 1 keeps its code 104.
  Dlg->OKBT->click();
  EXPECT_FALSE(Dlg->isVisible());
  EXPECT_EQ(D().SecondMainHeatingSAP_10_Dwelling()
                ->SAP_10_Data()
                ->PrimeHeatingGroup()
                ->HeatingSystemGroup(),
            TSAPHeatingSystemGroup::id_RoomHeaters);
  EXPECT_EQ(D().SAP_10_Data()->GetPrimeHeatingSystem()->XMLSystemCode(), 104);
  EXPECT_EQ(TSap10PrimaryHeatingPage::ShownMainHeatingSystem(), 2);
}

TEST_F(PrimaryHeatingInEditor, FlowTemperatureThatDoesNotReadRefusesApply) {
  TSap10PrimaryHeatingPage *page = Open();
  ASSERT_NE(page, nullptr);
  const QStringList before = Snapshot(D());
  // Empty text does not read as a whole number either, so it is refused like any other wrong text
  // and is not taken as zero.
  page->HeatDistributionEC->setText("");
  Dlg->ApplyBT->click();
  ASSERT_EQ(Errors().size(), 1);
  EXPECT_EQ(Snapshot(D()), before);
  // A refused Apply has stored nothing, so Cancel has to stay available.
  EXPECT_TRUE(Dlg->CancelBT->isEnabled());
}

TEST_F(PrimaryHeatingInEditor, HeatPumpHasNoControllers) {
  // Group, system and fuel are all set before the editor opens, so the page already shows a heat
  // pump when the button is pressed.
  Valid->Sap10().SetPrimeHeatingGroup(Valid->Heating->HeatingGroups()->FindGroup(3));
  Valid->Sap10().SetPrimeHeatingSystem(Valid->Heating->FindHeatingSystem(
      224, TSAPHeatingSystemGroup::id_HeatPumpWithRadiatorsOrUnderFloor));
  Valid->Sap10().SetPrimeFuel(Valid->Fuels.GetFuel(39));
  TSap10PrimaryHeatingPage *page = Open();
  ASSERT_NE(page, nullptr);
  // Messages from opening the editor are dropped, so the list below holds only what the click
  // produced.
  Prompts.Clear();
  page->SelectHeatingControlDBBT->click();
  EXPECT_EQ(Prompts.Texts(), QStringList({"No controllers available for heat pumps."}));
  EXPECT_EQ(page->HeatingControlsSAP10Dlg(), nullptr) << "the picker is never made";
  EXPECT_TRUE(Dlg->CancelBT->isEnabled());
}

// Switching the source of efficiency shows and hides rows inside its group only: nothing else on
// the page moves, and the radios stay under the cursor.
TEST_F(PrimaryHeatingInEditor, SwitchingTheSourceOfEfficiencyMovesNothing) {
  TSap10PrimaryHeatingPage *page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Shown(page->BoilerEfficGB)) << "the valid dwelling has a boiler with a table";
  page->UseDefaultSEDBUKRB->click();
  // Pending layout work is finished before the positions are recorded; otherwise a late move would
  // be blamed on the first switch.
  QCoreApplication::processEvents();
  ASSERT_TRUE(page->UseDefaultSEDBUKRB->isChecked());
  EditorTest::Screenshot(*Dlg, "sap10_primary_heating_default_efficiency");
  const auto before = layoutcheck::Places(page);
  // The page starts on the default source, so each round goes to the database and back. The second
  // round catches a shift that appears only after a return. Every position is compared with the
  // first record, so small moves cannot add up unnoticed.
  for (int i = 0; i < 2; ++i) {
    for (QRadioButton *source : {page->zSelectBoilerRB, page->UseDefaultSEDBUKRB}) {
      SCOPED_TRACE(qPrintable(source->text()));
      source->click();
      QCoreApplication::processEvents();
      EXPECT_EQ(layoutcheck::Moved(before, layoutcheck::Places(page)), QStringList());
      EXPECT_EQ(layoutcheck::Overlaps(page), QStringList());
      if (source == page->zSelectBoilerRB)
        EditorTest::Screenshot(*Dlg, "sap10_primary_heating_database_efficiency");
    }
  }
}

// A click on the source already chosen keeps it chosen, and choosing a source leaves the flue
// and draught choices as they were.
TEST_F(PrimaryHeatingInEditor, ClickingTheChosenSourceOfEfficiencyKeepsIt) {
  TSap10PrimaryHeatingPage *page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Shown(page->BoilerEfficGB));
  // Flue and draught are set once, before the loop, and must survive all five clicks.
  page->FlueOpenRB->click();
  page->DraughtNaturalRB->click();
  // The repeated entries are clicks on the source that is already chosen; the list also covers the
  // change in both directions.
  for (QRadioButton *source :
       {page->UseDefaultSEDBUKRB, page->UseDefaultSEDBUKRB, page->zSelectBoilerRB,
        page->zSelectBoilerRB, page->UseDefaultSEDBUKRB}) {
    SCOPED_TRACE(qPrintable(source->text()));
    source->click();
    EXPECT_TRUE(source->isChecked());
    // Exactly one of the two sources is checked after every click, never both and never neither.
    EXPECT_NE(page->UseDefaultSEDBUKRB->isChecked(), page->zSelectBoilerRB->isChecked());
    EXPECT_TRUE(page->FlueOpenRB->isChecked());
    EXPECT_TRUE(page->DraughtNaturalRB->isChecked());
  }
}

// With no SAP 10 product file (pcdf2012.dat alone holds none) "Select product..." is disabled
// and says, under it and as its tip, that SAP 10 products come from the SAP 10 product file,
// which it names; with a file that holds no boilers or heat pumps it says that.
TEST_F(PrimaryHeatingInEditor, SelectProductSaysWhereSap10ProductsComeFrom) {
  TSingletonRef<TProductDatabasesSingle> db;
  // The lists and the file names have to be set up before the product file can be asked for its
  // name.
  db->CreatePCDBLists();
  db->SetDataFileNames();
  const QString sap10 = db->PCDF10_Inf()->Filename();
  // The file is removed and later created under this name, so an empty name must stop the test
  // here.
  ASSERT_FALSE(sap10.isEmpty());
  QFile::remove(sap10);
  // The page shows the path with the platform's separators, so the expected texts are built the
  // same way.
  const QString name = QDir::toNativeSeparators(sap10);
  const struct {
    const char *Case;
    bool FilePresent;
    QString Says;
  } cases[] = {
      {"no SAP 10 file", false,
       "SAP 10 products come from the SAP 10 product file " + name +
           ", which was not found. The older product files, such as pcdf2012.dat, hold none."},
      {"an empty SAP 10 file", true,
       "SAP 10 products come from the SAP 10 product file " + name +
           ", which holds no boilers or heat pumps."},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.Case);
    if (k.FilePresent) {
      // Opening for writing creates the file with no content, and it is closed at the end of this
      // block, before the editor looks at it.
      QFile f(sap10);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Each case opens a new editor, so the button and its text are worked out from the file as it
    // is now.
    TSap10PrimaryHeatingPage *page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Shown(page->BoilerEfficGB));
    page->zSelectBoilerRB->click();
    // isVisible() can be used here, unlike in the tests without a window, because the editor is on
    // screen. The button stays visible though disabled, so that the reason under it makes sense.
    EXPECT_TRUE(page->SelectBoilerBT->isVisible());
    EXPECT_FALSE(page->SelectBoilerBT->isEnabled());
    EXPECT_TRUE(page->SelectBoilerUnavailableST->isVisible());
    EXPECT_EQ(page->SelectBoilerUnavailableST->text(), k.Says);
    EXPECT_EQ(page->SelectBoilerBT->toolTip(), k.Says);
    EditorTest::Screenshot(*Dlg,
                           QStringLiteral("sap10_primary_heating_no_products %1").arg(k.Case));
    Dlg.reset();
  }
  // The file goes away again for the tests that follow, and the product lists are released only
  // after the last editor using them has been closed.
  QFile::remove(sap10);
  db->DestroyPCDBLists();
}

TEST_F(PrimaryHeatingInEditor, Screenshot) {
  TSap10PrimaryHeatingPage *page = Open();
  ASSERT_NE(page, nullptr);
  // A fixed size keeps the pictures of different runs comparable.
  Dlg->resize(1280, 800);
  EditorTest::Screenshot(*Dlg, "sap10_primary_heating_page");
  // The second picture shows the page with the box for two systems open and a room heater
  // sub-group chosen, a state in which the emitter group is hidden.
  page->DwellingHasTwoMainHeatingSystemsCB->click();
  Choose(page->PrimSpaceHeatingGroupCB, "Room heaters");
  Choose(page->PrimSpaceHeatingSubGroupCB, "Solid fuel");
  EditorTest::Screenshot(*Dlg, "sap10_primary_heating_page_room_heater");
}

} // namespace
