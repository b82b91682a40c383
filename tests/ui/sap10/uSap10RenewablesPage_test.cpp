// The "Renewables" page: the hydro month cells and their normalisation, the wind turbine list
// through its dialog, the special features (Appendix Q) through theirs, and the transfer of the
// PV arrays, meters, hydro and battery.

#include "Sap10EditorWindowTestFixture.h"
#include "uExceptions.h"
#include "uNewEditAppendixQItem.h"
#include "uSap10RadioGroup.h"
#include "uSap10RenewablesPage.h"
#include "uSap10WindTurbineFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using sap10editor::EditorTest;
using uidlgtest::TypeInCell;
using uidlgtest::WhenModal;

namespace {

// Tests one page over a fixture dwelling: SetUp loads it with TransferData(1), the tests work its
// controls and dialogs, and TransferData(2) writes back. The two lists behave differently: wind
// turbine edits stay in the page until that write, while special features change the dwelling at
// once and raise OnDwellingChanged, which DwellingChanged counts. Sap10editor::Snapshot gives the
// dwelling as text, so that a test can show that nothing changed. Modal dialogs and prompt answers
// have to be queued before the click that needs them. The page is destroyed before the base
// fixture cleans up.
class RenewablesPage : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    Page = std::make_unique<TSap10RenewablesPage>(nullptr);
    Page->SetDwelling(&D());
    Page->OnDwellingChanged = [this] { ++DwellingChanged; };
    Page->TransferData(1);
  }
  void TearDown() override {
    Page.reset();
    EditorTest::TearDown();
  }
  QString Cell(int Column) const { return Page->HydroElecGenMonthsSG->item(0, Column)->text(); }
  // Returns a bare new object that is not freed here; the callers put it straight into the
  // dwelling's feature list.
  static TSpecialFeature *Feature(const QString &Description) {
    auto f = new TSpecialFeature;
    f->SetDescription(Description);
    return f;
  }

  std::unique_ptr<TSap10RenewablesPage> Page;
  int DwellingChanged = 0;
};

TEST_F(RenewablesPage, HydroCellTextIsNormalised) {
  // Spaces are dropped wherever they stand, so "1 2 3" is 123. The number is rounded to a whole
  // one, 12.6 giving 13, and exponents are understood, 1.5e2 giving 150. Text that is no number,
  // or no text, becomes "0.0", not "0".
  const struct {
    const char *Typed, *Shown;
  } cases[] = {{"1 2 3", "123"}, {"12.6", "13"}, {" 7 ", "7"},
               {"abc", "0.0"},   {"", "0.0"},    {"1.5e2", "150"}};
  for (const auto &c : cases)
    EXPECT_EQ(TSap10RenewablesPage::NormaliseHydroCellText(c.Typed), c.Shown) << c.Typed;
}

TEST_F(RenewablesPage, HydroCellsAreNormalisedAsTheUserTypesAndStored) {
  // Columns 0 to 11 stand for January to December, so these three cells end up in Jan, Feb and
  // Mar.
  TypeInCell(Page->HydroElecGenMonthsSG, 0, 0, "1 2 3");
  TypeInCell(Page->HydroElecGenMonthsSG, 0, 1, "12.6");
  TypeInCell(Page->HydroElecGenMonthsSG, 0, 2, "xyz");
  // Moving on to another cell normalises the one just left.
  Page->HydroElecGenMonthsSG->setCurrentCell(0, 5);
  EXPECT_EQ(Cell(0), "123");
  EXPECT_EQ(Cell(1), "13");
  EXPECT_EQ(Cell(2), "0.0");
  Page->TransferData(2);
  const THydroMonthData &h = D().SAP_10_Data()->HydroMonthData;
  EXPECT_DOUBLE_EQ(h.Jan, 123);
  EXPECT_DOUBLE_EQ(h.Feb, 13);
  EXPECT_DOUBLE_EQ(h.Mar, 0);
}

TEST_F(RenewablesPage, AHydroCellThatIsNoNumberRefusesTheWrite) {
  // With signals blocked the page does not see the change and cannot normalise it, so the "x"
  // stays in the December cell until the write.
  Page->HydroElecGenMonthsSG->blockSignals(true);
  Page->HydroElecGenMonthsSG->item(0, 11)->setText("x");
  Page->HydroElecGenMonthsSG->blockSignals(false);
  const QStringList before = sap10editor::Snapshot(D());
  // Both calls must refuse on their own, since TransferData(2) can be called without CheckFields.
  // The equal snapshots show that the failed write left no half-stored values behind.
  EXPECT_THROW(Page->CheckFields(), EConvertError);
  EXPECT_THROW(Page->TransferData(2), EConvertError);
  EXPECT_EQ(sap10editor::Snapshot(D()), before);
}

TEST_F(RenewablesPage, PVHydroAndBatteryRoundTrip) {
  TSAP_Data &s = *D().SAP_Data();
  TSAP_10_Data &t = *D().SAP_10_Data();
  s.PhotovoltaicsPeakkW = 2.5;
  s.PVPitch = id_30SolarPannelPitch;
  t.PVDirection1 = std_South;
  s.PVOvershading = 4;
  // The numbered slots get other values than the first array's fields, for instance 1.25 and 0.75
  // against its 2.5, so that a mix-up between arrays would show in the snapshot.
  D().SetAR(1, 1.25);
  D().SetAI(11, 5);
  t.PVDirection2 = std_Horizontal;
  D().SetAI(13, 2);
  D().SetAR(33, 0.75);
  D().SetAI(70, 3);
  t.PVDirection3 = std_East;
  D().SetAI(72, 0);
  t.PVConnectedToGrid = true;
  D().SetAR(5, 1200);
  t.HydroConnectedToElectricMeter = true;
  t.HydroMonthData.Apr = 150;
  t.BatteryCapacity = 5.2;
  t.WindTurbineConnectedToElectricMeter = true;
  // Taken before the load: loading and writing back without an edit must leave the dwelling
  // exactly as it was, even though the page goes through formatted text such as "5.20" for 5.2.
  const QStringList before = sap10editor::Snapshot(D());
  Page->TransferData(1);
  EXPECT_EQ(Page->PV[1].DirectionRG->ItemIndex(), 8); // "Horizontal"
  EXPECT_EQ(Page->PV[1].PitchRG->ItemIndex(), 4);
  EXPECT_EQ(Cell(3), "150");
  EXPECT_EQ(Page->BatteryCapacityEC->text(), "5.20");
  Page->TransferData(2);
  EXPECT_EQ(sap10editor::Snapshot(D()), before);
}

TEST_F(RenewablesPage, WindTurbinesAreListedAndEditedThroughTheirDialog) {
  // This refers to the dwelling's own list, so the size checks below see what the dwelling holds,
  // not what the page shows.
  auto &turbines = D().SAP_10_Data()->SapWindTurbines();
  // The constructor takes the hub height first and the rotor diameter second, the reverse of the
  // order in the list text.
  turbines.push_back(std::make_unique<TSapWindTurbine>(10, 1.5));
  Page->TransferData(1);
  ASSERT_EQ(Page->WindTurbinesLB->count(), 1);
  EXPECT_EQ(Page->WindTurbinesLB->item(0)->text(), "Rotor Diameter 1.5 Hub Height 10");

  // Edit without a selection does nothing.
  Page->EditWindTurbineBT->click();
  WhenModal<TSap10WindTurbineFrm>([](TSap10WindTurbineFrm &Dlg) {
    EXPECT_EQ(Dlg.windowTitle(), "Wind Turbine");
    Dlg.HubHeightEC->setText("12");
    Dlg.RotorDiameterEC->setText("2.25");
  });
  Page->NewWindTurbineBT->click();
  ASSERT_EQ(Page->WindTurbinesLB->count(), 2);
  EXPECT_EQ(Page->WindTurbinesLB->item(1)->text(), "Rotor Diameter 2.25 Hub Height 12");

  // Row 0 is the turbine that came from the dwelling. The dialog must open with its stored values,
  // and only the hub height is changed.
  Page->WindTurbinesLB->setCurrentRow(0);
  WhenModal<TSap10WindTurbineFrm>([](TSap10WindTurbineFrm &Dlg) {
    EXPECT_EQ(Dlg.RotorDiameterEC->text(), "1.5");
    EXPECT_EQ(Dlg.HubHeightEC->text(), "10");
    Dlg.HubHeightEC->setText("11");
  });
  Page->EditWindTurbineBT->click();
  EXPECT_EQ(Page->WindTurbinesLB->item(0)->text(), "Rotor Diameter 1.5 Hub Height 11");
  // The dwelling has them only after the write.
  EXPECT_EQ(turbines.size(), 1u);
  // The page edits its own copy: its list already shows 11 while the dwelling still has 10.
  EXPECT_DOUBLE_EQ(turbines[0]->HubHeight(), 10);

  Page->WindTurbinesLB->setCurrentRow(1);
  // The answer is queued first because the click asks for confirmation at once. Row 1 is the
  // turbine added above, which has not reached the dwelling yet.
  Prompts.QueueAnswer(pbYes);
  Page->DeleteWindTurbineBT->click();
  EXPECT_EQ(Prompts.Texts().last(), "Are you sure you want to delete this wind turbine?");
  ASSERT_EQ(Page->WindTurbinesLB->count(), 1);
  Page->TransferData(2);
  // The write brings the edited turbine with hub height 11 and not the deleted one.
  ASSERT_EQ(turbines.size(), 1u);
  EXPECT_DOUBLE_EQ(turbines[0]->HubHeight(), 11);
  // Neither the loads, the turbine edits nor the write raise the change notice, unlike the special
  // feature buttons.
  EXPECT_EQ(DwellingChanged, 0);
}

TEST_F(RenewablesPage, WindTurbineDialogChecksItsFields) {
  // An empty message marks a case the dialog accepts. Zero, empty text and text that is no number
  // are refused, the rotor being reported in its own cases; negative numbers are accepted.
  const struct {
    const char *Rotor, *Hub, *Message;
  } cases[] = {{"0", "10", "Please enter rotor diameter"},
               {"x", "10", "Please enter rotor diameter"},
               {"1.5", "0", "Please enter hub height"},
               {"1.5", "", "Please enter hub height"},
               {"-1.5", "-10", ""}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.Rotor) + "/" + c.Hub);
    TSap10WindTurbineFrm dlg;
    dlg.RotorDiameterEC->setText(c.Rotor);
    dlg.HubHeightEC->setText(c.Hub);
    dlg.show();
    // done(Accepted) is what pressing OK leads to. A refused dialog ignores it and stays visible
    // with the error label shown, an accepted one closes.
    dlg.done(QDialog::Accepted);
    EXPECT_EQ(dlg.isVisible(), *c.Message != 0);
    if (*c.Message) {
      EXPECT_EQ(dlg.lblError->text(), c.Message);
      EXPECT_FALSE(dlg.lblError->isHidden());
    }
  }
}

TEST_F(RenewablesPage, SpecialFeaturesAreListedInOrderOfDescription) {
  auto &items = D().SAP_10_Data()->SpecialFeatures()->Items();
  // Added out of order on purpose: row 0 of the list is the second item here, so a row number
  // cannot be used as an index into the items. Of a description with a bar, only the part before
  // it is listed.
  items.emplace_back(Feature("Zeta pump"));
  items.emplace_back(Feature("Alpha recovery"));
  items.emplace_back(Feature("Mid|Welsh text"));
  Page->TransferData(1);
  ASSERT_EQ(Page->AppendixQTechListLB->count(), 3);
  EXPECT_EQ(Page->AppendixQTechListLB->item(0)->text(), "Alpha recovery");
  EXPECT_EQ(Page->AppendixQTechListLB->item(1)->text(), "Mid");
  EXPECT_EQ(Page->AppendixQTechListLB->item(2)->text(), "Zeta pump");
}

TEST_F(RenewablesPage, NewSpecialFeatureStartsEmptyAndIsInTheDwellingAtOnce) {
  // The page keeps one dialog and uses it again, so New has to clear what an earlier use left in
  // it.
  TNewEditAppendixQItem &dlg = Page->NewEditAppendixQItem();
  // Left in another state by an earlier use.
  dlg.DescriptionEC->setText("old");
  dlg.MonthlyValuesSG->item(0, 0)->setText("9");
  WhenModal<TNewEditAppendixQItem>([](TNewEditAppendixQItem &Dlg) {
    EXPECT_EQ(Dlg.windowTitle(), "New energy-saving technologies (Appendix Q)");
    EXPECT_EQ(Dlg.DescriptionEC->text(), "");
    for (int c = 0; c < 12; ++c)
      EXPECT_EQ(Dlg.MonthlyValuesSG->item(0, c)->text(), "0.0") << c;
    EXPECT_EQ(Dlg.FuelTypeSavedCB->currentIndex(), -1);
    EXPECT_FALSE(Dlg.MonthlyValuesCB->isChecked());
    Dlg.DescriptionEC->setText("Heat recovery fan");
    Dlg.FuelTypeSavedCB->setCurrentIndex(Dlg.FuelTypeSavedCB->findText("Gas: mains gas"));
    Dlg.EnergySavedEC->setText("250.5");
    Dlg.EmissionsSavedEC->setText("40");
    Dlg.MonthlyValuesCB->setChecked(true);
    // Grid columns count from 0 but the months of AirChangeRate from 1: column 0 becomes
    // AirChangeRate(1) and column 11 AirChangeRate(12).
    Dlg.MonthlyValuesSG->item(0, 0)->setText("0.25");
    Dlg.MonthlyValuesSG->item(0, 11)->setText("0.5");
  });
  Page->NewAppendixQBT->click();
  auto &items = D().SAP_10_Data()->SpecialFeatures()->Items();
  // There is no TransferData(2) before this check; closing the dialog alone put the feature into
  // the dwelling.
  ASSERT_EQ(items.size(), 1u);
  const TSpecialFeature &f = *items[0];
  EXPECT_EQ(f.Description(), "Heat recovery fan");
  // The chosen fuel is stored by its code, 1 for mains gas. The fuel used was left unselected and
  // is stored as -1.
  EXPECT_EQ(f.FuelTypeSaved(), 1);
  EXPECT_EQ(f.FuelTypeUsed(), -1);
  EXPECT_DOUBLE_EQ(f.EnergySaved(), 250.5);
  EXPECT_DOUBLE_EQ(f.EmissionsSaved(), 40);
  EXPECT_TRUE(f.AirChangeRatesUsed());
  EXPECT_DOUBLE_EQ(f.AirChangeRate(1), 0.25);
  EXPECT_DOUBLE_EQ(f.AirChangeRate(12), 0.5);
  EXPECT_EQ(Page->AppendixQTechListLB->count(), 1);
  EXPECT_EQ(DwellingChanged, 1);

  // Edit shows what is stored and the list follows the new description.
  Page->AppendixQTechListLB->setCurrentRow(0);
  WhenModal<TNewEditAppendixQItem>([](TNewEditAppendixQItem &Dlg) {
    // Stored numbers come back with four decimals, so 250.5 is shown as "250.5000" and 0.25 as
    // "0.2500".
    EXPECT_EQ(Dlg.EnergySavedEC->text(), "250.5000");
    EXPECT_EQ(Dlg.FuelTypeSavedCB->currentText(), "Gas: mains gas");
    EXPECT_EQ(Dlg.MonthlyValuesSG->item(0, 0)->text(), "0.2500");
    EXPECT_TRUE(Dlg.MonthlyValuesCB->isChecked());
    Dlg.DescriptionEC->setText("Better fan");
  });
  Page->EditAppendixQBT->click();
  EXPECT_EQ(items[0]->Description(), "Better fan");
  EXPECT_EQ(Page->AppendixQTechListLB->item(0)->text(), "Better fan");

  // Deleting takes it out of the dwelling: a reopened page does not list it.
  Prompts.QueueAnswer(pbYes);
  Page->DeleteAppendixQBT->click();
  EXPECT_TRUE(items.empty());
  Page->TransferData(1);
  EXPECT_EQ(Page->AppendixQTechListLB->count(), 0);
  // One notice each for the new, the edited and the deleted feature; the reload adds none.
  EXPECT_EQ(DwellingChanged, 3);
}

TEST_F(RenewablesPage, SpecialFeatureButtonsWithoutASelection) {
  // Nothing is selected, so both buttons answer with a message and no dialog opens. The wind
  // turbine Edit button stays silent in the same situation.
  Page->EditAppendixQBT->click();
  Page->DeleteAppendixQBT->click();
  EXPECT_EQ(Prompts.Texts(), (QStringList{"Select an item to edit", "Select an item to delete"}));
}

TEST_F(RenewablesPage, AppendixQDialogChecksDescriptionAndEmissions) {
  // A description of blanks counts as missing. Emissions saved and created exclude each other, but
  // a zero counts as not entered, so "10.0000" with "0.0000" passes.
  const struct {
    const char *Description, *Saved, *Created, *Message;
  } cases[] = {
      {"  ", "", "", "Enter a \"Description of new technology\"."},
      {"Fan", "10", "5", "Enter either Emissions Saved OR Emissions Created. Not both."},
      {"Fan", "10", "", ""},
      {"Fan", "", "5", ""},
      // What an edit shows for a feature that has only one of them.
      {"Fan", "10.0000", "0.0000", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.Description) + "/" + c.Saved + "/" + c.Created);
    // The recorder is shared by the cases, so it is emptied to leave just the prompts of this one.
    Prompts.Clear();
    TNewEditAppendixQItem dlg;
    dlg.DescriptionEC->setText(c.Description);
    dlg.EmissionsSavedEC->setText(c.Saved);
    dlg.EmissionsCreatedEC->setText(c.Created);
    dlg.show();
    dlg.done(QDialog::Accepted);
    EXPECT_EQ(dlg.isVisible(), *c.Message != 0);
    EXPECT_EQ(Prompts.Texts(), *c.Message ? QStringList{c.Message} : QStringList{});
  }
}

TEST_F(RenewablesPage, Screenshots) {
  D().SAP_10_Data()->SapWindTurbines().push_back(std::make_unique<TSapWindTurbine>(10, 1.5));
  D().SAP_10_Data()->SpecialFeatures()->Items().emplace_back(Feature("Heat recovery fan"));
  D().SAP_Data()->PhotovoltaicsPeakkW = 2.5;
  D().SAP_Data()->PVPitch = id_30SolarPannelPitch;
  D().SAP_10_Data()->PVDirection1 = std_South;
  Page->TransferData(1);
  Page->resize(1180, 640);
  Page->show();
  Screenshot(*Page, "Sap10RenewablesPage");
  // The page fits the editor's window.
  EXPECT_LE(Page->minimumSizeHint().width(), 1180);
  EXPECT_LE(Page->minimumSizeHint().height(), 640);
  TNewEditAppendixQItem &q = Page->NewEditAppendixQItem();
  q.FillFrom(*D().SAP_10_Data()->SpecialFeatures()->Items()[0]);
  q.show();
  Screenshot(q, "NewEditAppendixQItem");
  // The dialog belongs to the page and outlives this step, so it is hidden again and not left
  // open.
  q.hide();
  TSap10WindTurbineFrm refused;
  // A rotor diameter of 0 is refused, which keeps the dialog open and puts the error text into the
  // picture.
  refused.RotorDiameterEC->setText("0");
  refused.show();
  refused.done(QDialog::Accepted);
  Screenshot(refused, "Sap10WindTurbineFrm");
}

} // namespace
