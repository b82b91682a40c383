// The secondary heating page of the SAP 10 editor: the group list and what each choice fills,
// the HETAS box of a solid-fuel sub-group, the HETAS and declared-efficiency boxes that
// exclude each other, what the transfer shows and stores, and the two hooks of the primary
// heating page.

#include "SAP10HeatingObjects.h"
#include "Sap10EditorWindowTestFixture.h"
#include "Sap10FuelList.h"
#include "uSAP_10_EditWorksheetValuesDlg.h"
#include "uSap10PrimaryHeatingPage.h"
#include "uSap10SecondaryHeatingPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using sap10editor::EditorTest;

namespace {

// Looks the item up by its whole text, case included, and picks it as a user would. ASSERT_GE
// returns from this helper alone when the text is missing, so the calling test goes on with the
// old selection and its next checks may fail as a consequence; the first message tells the real
// cause.
void Choose(QComboBox *Combo, const QString &Text) {
  const int i = Combo->findText(Text, Qt::MatchExactly);
  ASSERT_GE(i, 0) << qPrintable(Text) << " not in " << qPrintable(Combo->objectName());
  Combo->setCurrentIndex(i);
  // Qt emits activated for a user's choice and not for setCurrentIndex, so it is emitted by hand
  // for the handlers connected to it. It also fires when the item was already current, which lets
  // a test choose the same group a second time.
  emit Combo->activated(i);
}

QStringList Items(const QComboBox *Combo) {
  QStringList out;
  for (int i = 0; i < Combo->count(); ++i)
    out << Combo->itemText(i);
  return out;
}

// Most tests here never show the page, and isVisible is false for a child of a window that is not
// shown. isHidden tells whether the child itself was hidden, which is what the page's rules
// change.
bool Shown(const QWidget *W) {
  return !W->isHidden();
}

class SecondaryHeatingPage : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    Page = std::make_unique<TSap10SecondaryHeatingPage>(nullptr);
    Page->SetDwelling(&D());
    // Counts the calls of the hook by which this page asks for the primary page's rules; no
    // primary page exists in most of these tests.
    Page->OnApplyPrimaryHeatingRules = [this] { ++PrimaryRules; };
  }
  void TearDown() override {
    // The page was given the address of the fixture's dwelling, so it goes before the base class
    // takes its data down.
    Page.reset();
    EditorTest::TearDown();
  }
  // The search is limited to the room heaters group. The tests use 609, a gas heater, and 633, the
  // "Closed room heater" under "Solid fuel".
  TSAP10HeatingSystem *System(int Code) {
    return Valid->Heating->FindHeatingSystem(Code, TSAPHeatingSystemGroup::id_RoomHeaters);
  }
  // The tests rely on three ordinals: 0 is the group stored for "None", 9 is "Room heaters", and 1
  // is a group that the page's list does not offer.
  TSAP10HeatingGroup *Group(int Ordinal) {
    return Valid->Heating->HeatingGroups()->FindGroup(Ordinal);
  }
  // Gives the first solid fuel in table order, or null when the table has none. The screenshot
  // test reads its code without a check, so the fixture's fuel table must hold at least one.
  TSap10Fuel *SolidFuel() {
    for (const auto &f : Valid->Fuels.Items())
      if (f->FuelGroup() == id_Solid)
        return f.get();
    return nullptr;
  }
  // The order matters: the group fills the sub-group list, and the sub-group fills the system and
  // fuel lists, so a later list has nothing to find before the earlier choice is made. System and
  // fuel names come from the tables by code, so a renamed entry does not break the tests.
  void ChooseRoomHeater(const QString &SubGroup, int Code, int FuelCode) {
    Choose(Page->SecondSpaceHeatingGroupCB, "Room heaters");
    Choose(Page->secondSpaceHeatingSubGroupCB, SubGroup);
    Choose(Page->SecondSpaceHeatingSystemCB, System(Code)->SystemName());
    Choose(Page->SecondSpaceHeatingFuelCB, Valid->Fuels.GetFuel(FuelCode)->Name());
  }

  std::unique_ptr<TSap10SecondaryHeatingPage> Page;
  int PrimaryRules = 0;
};

TEST_F(SecondaryHeatingPage, GroupsAndWhatEachChoiceFills) {
  // TransferData(1) fills the controls from the dwelling and TransferData(2) stores them back; the
  // tests use both directions.
  Page->TransferData(1);
  EXPECT_EQ(Items(Page->SecondSpaceHeatingGroupCB), QStringList({"None", "Room heaters"}));
  EXPECT_EQ(Page->SecondSpaceHeatingGroupCB->currentText(), "None")
      << "a dwelling without a secondary group shows \"None\"";

  Choose(Page->SecondSpaceHeatingGroupCB, "Room heaters");
  EXPECT_EQ(Items(Page->secondSpaceHeatingSubGroupCB),
            QStringList({"Gas", "Solid fuel", "Electric (direct acting)", "Liquid"}));
  // The group fills the sub-group list but selects nothing in it, so the system list has no
  // sub-group to be filled from and stays empty.
  EXPECT_EQ(Page->secondSpaceHeatingSubGroupCB->currentIndex(), -1);
  EXPECT_EQ(Page->SecondSpaceHeatingSystemCB->count(), 0);
  EXPECT_GT(PrimaryRules, 0) << "the group rule applies the primary page's rules";

  Choose(Page->secondSpaceHeatingSubGroupCB, "Gas");
  EXPECT_EQ(Page->SecondSpaceHeatingSystemCB->count(), 12);
  EXPECT_EQ(Page->SecondSpaceHeatingSystemCB->currentIndex(), -1);
  // The expected names are gathered from the fuel table in its own order, so the check covers both
  // the filter by fuel group and the order of the list.
  QStringList gasFuels;
  for (const auto &f : Valid->Fuels.Items())
    if (f->FuelGroup() == id_Gas)
      gasFuels << f->Name();
  EXPECT_EQ(Items(Page->SecondSpaceHeatingFuelCB), gasFuels) << "full names, table order";

  Choose(Page->SecondSpaceHeatingGroupCB, "None");
  // "None" does not empty the sub-group list: it leaves one blank item and selects it. That gives
  // index 0 with an empty text, unlike the -1 after "Room heaters", where a choice is still to be
  // made.
  EXPECT_EQ(Page->secondSpaceHeatingSubGroupCB->count(), 1);
  EXPECT_EQ(Page->secondSpaceHeatingSubGroupCB->currentIndex(), 0);
  EXPECT_EQ(Page->secondSpaceHeatingSubGroupCB->currentText(), "");
  EXPECT_EQ(Page->SecondSpaceHeatingSystemCB->count(), 0);
  EXPECT_EQ(Page->SecondSpaceHeatingFuelCB->count(), 0);
}

TEST_F(SecondaryHeatingPage, HETASBoxOnlyForSolidFuel) {
  Page->TransferData(1);
  struct {
    const char *SubGroup;
    bool HETAS;
  } const cases[] = {
      {"Solid fuel", true}, {"Gas", false}, {"Electric (direct acting)", false}, {"Liquid", false}};
  // Solid fuel comes first, so the three later cases also prove that a box once shown is hidden
  // again. Choosing the group anew in every pass makes each sub-group start from the same state.
  for (const auto &c : cases) {
    Choose(Page->SecondSpaceHeatingGroupCB, "Room heaters");
    Choose(Page->secondSpaceHeatingSubGroupCB, c.SubGroup);
    EXPECT_EQ(Shown(Page->isHETASSecondSolidFuelRoomHeaterCB), c.HETAS) << c.SubGroup;
  }
  // Choosing the group again hides it until a sub-group is chosen.
  Choose(Page->SecondSpaceHeatingGroupCB, "Room heaters");
  EXPECT_FALSE(Shown(Page->isHETASSecondSolidFuelRoomHeaterCB));
  EXPECT_FALSE(Shown(Page->SecondGasRoomheaterBSTestStdCB));
  EXPECT_FALSE(Shown(Page->SecondGasRoomheaterBSTestStdLB));
}

TEST_F(SecondaryHeatingPage, HETASAndDeclaredEfficiencyExcludeEachOther) {
  Page->TransferData(1);
  Choose(Page->SecondSpaceHeatingGroupCB, "Room heaters");
  Choose(Page->secondSpaceHeatingSubGroupCB, "Solid fuel");
  auto *hetas = Page->isHETASSecondSolidFuelRoomHeaterCB;
  auto *declared = Page->SecondHeatingUseManuSEDBUKCB;
  // True when all four controls of the declared efficiency are enabled together. It reads the page
  // at each call, so the same lambda serves before and after the clicks.
  auto declaredControlsEnabled = [this] {
    return Page->SecondHeatingMakeEC->isEnabled() && Page->SecondHeatingModelEC->isEnabled() &&
           Page->SecondHeatingDeclaredSEDBUKEC->isEnabled() &&
           Page->SecondHeaterTestMethodCB->isEnabled();
  };
  EXPECT_FALSE(declaredControlsEnabled());
  EXPECT_TRUE(Shown(Page->SecondSpaceHeatingSystemCB));

  // A simulated click toggles the box and emits clicked, as a user's would; setChecked emits
  // toggled but not clicked, so handlers connected to clicked would not run.
  QTest::mouseClick(hetas, Qt::LeftButton);
  ASSERT_TRUE(hetas->isChecked());
  QTest::mouseClick(declared, Qt::LeftButton);
  EXPECT_TRUE(declared->isChecked());
  EXPECT_FALSE(hetas->isChecked()) << "declared efficiency clears HETAS";
  EXPECT_FALSE(Shown(Page->SecondSpaceHeatingSystemCB));
  EXPECT_FALSE(Shown(Page->SecondSpaceHeatingSystemLB));
  EXPECT_TRUE(declaredControlsEnabled());

  QTest::mouseClick(hetas, Qt::LeftButton);
  EXPECT_TRUE(hetas->isChecked());
  EXPECT_FALSE(declared->isChecked()) << "HETAS clears the declared efficiency";
  EXPECT_TRUE(Shown(Page->SecondSpaceHeatingSystemCB)) << "and shows the system list again";
  EXPECT_TRUE(Shown(Page->SecondSpaceHeatingSystemLB));
  EXPECT_FALSE(declaredControlsEnabled());

  // Unchecking either leaves the other as it is.
  QTest::mouseClick(hetas, Qt::LeftButton);
  EXPECT_FALSE(hetas->isChecked());
  EXPECT_FALSE(declared->isChecked());
}

// The stored test method and test standard are the list indexes themselves: 4 shows "OFS A102", 2
// shows "BS EN 1266", and an empty selection is stored as -1. The efficiency is shown with two
// decimals, 77.5 as "77.50".
TEST_F(SecondaryHeatingPage, TransferShowsAndStoresARoomHeater) {
  TSAP_10_Data &t = Valid->Sap10();
  TSAP_Data &s = Valid->Sap();
  t.SetSecondHeatingGroup(Group(9));
  t.SetSecondHeatingSystem(System(633));
  t.SetSecondaryFuel(SolidFuel());
  s.isHETASSecondSolidFuelRoomHeater = true;
  s.SecondHeatingBoilerMake = "Stoves Ltd";
  s.SecondHeatingBoilerModel = "S1";
  s.SecondHeatingDeclaredSEDBUK = 77.5;
  s.SecondHeaterTestMethod = 4;
  s.SecondGasRoomheaterBSTestStd = 2;
  Page->TransferData(1);
  EXPECT_EQ(Page->SecondSpaceHeatingGroupCB->currentText(), "Room heaters");
  EXPECT_EQ(Page->secondSpaceHeatingSubGroupCB->currentText(), "Solid fuel");
  EXPECT_EQ(Page->SecondSpaceHeatingSystemCB->currentText(), "Closed room heater");
  EXPECT_EQ(Page->SecondSpaceHeatingFuelCB->currentText(), t.SecondaryFuel()->Name());
  EXPECT_TRUE(Page->isHETASSecondSolidFuelRoomHeaterCB->isChecked());
  EXPECT_TRUE(Shown(Page->isHETASSecondSolidFuelRoomHeaterCB));
  EXPECT_EQ(Page->SecondHeatingDeclaredSEDBUKEC->text(), "77.50");
  EXPECT_EQ(Page->SecondHeaterTestMethodCB->currentText(), "OFS A102") << "no shift";
  EXPECT_EQ(Page->SecondGasRoomheaterBSTestStdCB->currentText(), "BS EN 1266");

  // Stored back unchanged; then with nothing chosen in the two lists, -1.
  s = TSAP_Data();
  Page->TransferData(2);
  EXPECT_EQ(t.SecondHeatingGroup(), Group(9));
  EXPECT_EQ(t.GetSecondHeatingSystem(), System(633));
  EXPECT_TRUE(s.isHETASSecondSolidFuelRoomHeater);
  EXPECT_EQ(s.SecondHeatingBoilerMake, "Stoves Ltd");
  EXPECT_EQ(s.SecondHeatingBoilerModel, "S1");
  EXPECT_DOUBLE_EQ(s.SecondHeatingDeclaredSEDBUK, 77.5);
  EXPECT_FALSE(s.SecondHeatingUseManuSEDBUK);
  EXPECT_EQ(s.SecondHeaterTestMethod, 4);
  EXPECT_EQ(s.SecondGasRoomheaterBSTestStd, 2);
  Page->SecondHeaterTestMethodCB->setCurrentIndex(-1);
  Page->SecondGasRoomheaterBSTestStdCB->setCurrentIndex(-1);
  // Text that is no number is stored as 0 and does not stop the transfer.
  Page->SecondHeatingDeclaredSEDBUKEC->setText("not a number");
  Page->TransferData(2);
  EXPECT_EQ(s.SecondHeaterTestMethod, -1);
  EXPECT_EQ(s.SecondGasRoomheaterBSTestStd, -1);
  EXPECT_DOUBLE_EQ(s.SecondHeatingDeclaredSEDBUK, 0) << "lenient reading";

  // A gas sub-group hides the HETAS box, so the flag is stored false whatever it shows.
  Choose(Page->secondSpaceHeatingSubGroupCB, "Gas");
  Page->TransferData(2);
  EXPECT_FALSE(s.isHETASSecondSolidFuelRoomHeater);
}

TEST_F(SecondaryHeatingPage, NoSystemChosenStoresThePrimaryGroupsCodeZeroSystem) {
  TSAP_10_Data &t = Valid->Sap10();
  Page->TransferData(1);
  // First a normal choice is stored, so that the blank system checked below is a change and not
  // the starting state.
  ChooseRoomHeater("Gas", 609, 1);
  Page->TransferData(2);
  EXPECT_EQ(t.GetSecondHeatingSystem(), System(609));
  EXPECT_EQ(t.SecondaryFuel()->Code(), 1);

  // With the declared efficiency the list is hidden: no system of its own.
  QTest::mouseClick(Page->SecondHeatingUseManuSEDBUKCB, Qt::LeftButton);
  Page->TransferData(2);
  // The heating tables hold no system of code 0, so that is the blank one.
  EXPECT_EQ(t.GetSecondHeatingSystem(), t.BlankHeatingSystem());
  EXPECT_TRUE(Valid->Sap().SecondHeatingUseManuSEDBUK);

  // The second click turns the declared efficiency off again, so the blank system expected next
  // comes from the cleared selection and not from that box.
  QTest::mouseClick(Page->SecondHeatingUseManuSEDBUKCB, Qt::LeftButton);
  Page->ClearSecondarySystem();
  Page->SecondSpaceHeatingFuelCB->setCurrentIndex(-1);
  Page->TransferData(2);
  EXPECT_EQ(t.GetSecondHeatingSystem(), t.BlankHeatingSystem());
  EXPECT_EQ(t.SecondaryFuel(), D().Tables().BlankFuel()) << "the fuel of code 0";
}

TEST_F(SecondaryHeatingPage, HooksOfThePrimaryPage) {
  Page->TransferData(1);
  ChooseRoomHeater("Gas", 609, 1);
  // The two hooks differ in reach: this one drops the selection and keeps the list, while
  // SetGroupToNone also empties the system list.
  Page->ClearSecondarySystem();
  EXPECT_EQ(Page->SecondSpaceHeatingSystemCB->currentIndex(), -1);
  EXPECT_GT(Page->SecondSpaceHeatingSystemCB->count(), 0) << "the list stays";
  Page->SetGroupToNone();
  EXPECT_EQ(Page->SecondSpaceHeatingGroupCB->currentText(), "None");
  EXPECT_EQ(Page->SecondSpaceHeatingSystemCB->count(), 0);
  Page->TransferData(2);
  EXPECT_EQ(Valid->Sap10().SecondHeatingGroup(), Group(0));

  // Wired as the editor does: community heating on the primary page empties this one.
  TSap10PrimaryHeatingPage primary(nullptr);
  primary.SetDwelling(&D());
  primary.OnSecondaryGroupToNone = [this] { Page->SetGroupToNone(); };
  primary.TransferData(1);
  // SetGroupToNone above left the page on "None". Without a new room heater here the last check
  // would pass even if the primary page never called the hook.
  ChooseRoomHeater("Gas", 609, 1);
  Choose(primary.PrimSpaceHeatingGroupCB, "Community heating systems");
  EXPECT_EQ(Page->SecondSpaceHeatingGroupCB->currentText(), "None");
}

// Group 1 is neither "None" nor "Room heaters", so the list shows no selection. Storing with index
// -1 must then leave the dwelling's group alone; otherwise opening and saving the page would lose
// it.
TEST_F(SecondaryHeatingPage, StoredGroupTheListDoesNotOfferStays) {
  Valid->Sap10().SetSecondHeatingGroup(Group(1));
  Page->TransferData(1);
  EXPECT_EQ(Page->SecondSpaceHeatingGroupCB->currentIndex(), -1);
  Page->TransferData(2);
  EXPECT_EQ(Valid->Sap10().SecondHeatingGroup(), Group(1));
}

TEST_F(SecondaryHeatingPage, Screenshot) {
  Page->TransferData(1);
  ChooseRoomHeater("Solid fuel", 633, SolidFuel()->Code());
  Page->isHETASSecondSolidFuelRoomHeaterCB->setChecked(true);
  Page->resize(1180, 600);
  Page->show();
  Screenshot(*Page, "Sap10SecondaryHeatingPage");
}

TEST_F(SecondaryHeatingPage, InTheEditorWindow) {
  // The data is set before the editor is built and the test calls no TransferData, so the texts
  // checked below prove that the editor fills the page itself.
  TSAP_10_Data &t = Valid->Sap10();
  t.SetSecondHeatingGroup(Group(9));
  t.SetSecondHeatingSystem(System(609));
  t.SetSecondaryFuel(Valid->Fuels.GetFuel(1));
  TSAP_10_EditWorksheetValuesDlg editor(nullptr, D());
  editor.SetPageIndex(6);
  // The cast gives null if another kind of page sits at index 6, and the ASSERT then ends the test
  // before the pointer is used.
  auto *page = qobject_cast<TSap10SecondaryHeatingPage *>(editor.Page(6));
  ASSERT_NE(page, nullptr);
  // The ampersand is Qt's mark for the keyboard shortcut and is part of the text that tabText
  // returns.
  EXPECT_EQ(editor.TabbedNotebook->tabText(6), "S&econdary heating");
  editor.show();
  EXPECT_EQ(page->SecondSpaceHeatingSystemCB->currentText(), System(609)->SystemName());
  EXPECT_EQ(page->SecondSpaceHeatingFuelCB->currentText(), "Gas: mains gas");
  Screenshot(editor, "Sap10SecondaryHeatingPageInEditor");
  editor.done(QDialog::Rejected);
}

} // namespace
