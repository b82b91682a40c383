// The SAP 10 boiler, heat pump and storage heater picker and "Select product..." of the primary
// heating page: the grid of a table, the storage-heater list and its limit of four, the closing
// checks, what the choice writes into the dwelling (AS[22], the integral FGHRS and its message),
// a boiler of the SAP 10 test fixture written through to valid EPC XML, and the picker without
// a product database.

#include "../../epcxml/EpcFixtureDwellings.h"
#include "../../epcxml/EpcSchemaValidation.h"
#include "../uvalue/UvalueDialogTestHelpers.h"
#include "Sap10ProductRecords.h"
#include "Sap10TablesRegistration.h"
#include "Sap_VarLookups.h"
#include "uEpcCleanup.h"
#include "uProductDatabasesSingle.h"
#include "uPromptService.h"
#include "uSap10PrimaryHeatingPage.h"
#include "uSelectBoilerSAP10Dlg.h"
#include "uUvalueAndSAPProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <optional>

using uidlgtest::WhenModal;

namespace {

// The same string files a record in AddBoilers and asks for it in Picker, so both sides must use
// these constants for a product to be listed.
const QString GasOil = QStringLiteral("$105,211");
const QString StorageTable = QStringLiteral("$391,491");
// Laid out as the SAP 10 product file has them: the test fixture's combi (upper power ">70kW")
// and storage heater, and variants made from them.
const QString Combi = QStringLiteral(
    "710001,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,Fixture,Combi 30,ErP,47-000-01,2019,"
    "current,1,1,1,2,,,,1,2,1,6.0,>70kW,A,89.5,88.9,87.1,85.0,,,1,,,,,,,,0,,,,,,,,,,,,,,,,,,,0,,,"
    "0F");
// A keep-hot timer, and an integral FGHRS (subsidiary type 1, table 313, index 723001).
const QString CombiKeepHot = QString(Combi)
                                 .replace("710001,", "710005,")
                                 .replace("Combi 30,", "Combi 35,")
                                 .replace(",,,0,,,0F", ",,,1,1,,0F")
                                 .replace(",6.0,>70kW,", ",6.0,35.0,");
// The three empty fields after "current,1,1,1,2," become 1, 313 and 723001, so the number of
// fields stays the same. QString::replace leaves the text alone when the pattern is not found:
// after a change to Combi, check the patterns of every variant, or a variant silently turns into a
// copy of it.
const QString CombiWithFGHRS = QString(Combi)
                                   .replace("710001,", "710003,")
                                   .replace("Combi 30,", "Combi FG,")
                                   .replace("current,1,1,1,2,,,,", "current,1,1,1,2,1,313,723001,");
// The index 723001 must equal the one written into CombiWithFGHRS, which is how the boiler names
// its integral system. The integral test expects this whole line in AS[6], character for
// character.
const QString Fghrs = QStringLiteral(
    "723001,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,Fixture,FGHRS 1,,2019,current,1,1,"
    "RCSK,0,0,,,,,,,0,,3,1000,0.1,0.2,0.3,0.4,0.5,0.6,3000,1.1,1.2,1.3,1.4,1.5,1.6,5000,2.1,2.2,"
    "2.3,2.4,2.5,2.6");
// Brand "Fixture" and model "Storage 1.5" come back in the lines of the storage-heater list; the
// page adds the "medium" that follows them here.
const QString Storage = QStringLiteral("716001,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,"
                                       "Fixture,Storage 1.5,medium,2019,current,12.0,1000,,0.45,1");
// The number 020900 is also the second field of every product above and ties them to this maker's
// address.
const QString Maker = QStringLiteral("020900,Fixture Products Ltd,1 Test Road,,,,Testtown,,,TT1 "
                                     "1TT,01234 567890,www.fixture.example,"
                                     "2021/Mar/01 00:00");
const QString ReplacedMessage = QStringLiteral(
    "Your selected FGHR system has been replaced by your selected Boiler's integral FGHR system");

// Picks an entry as a user would. QComboBox sends activated() for user actions and not for
// setCurrentIndex(), so it is emitted by hand; without it, handlers on that signal would not run.
// A text that is missing ends this helper but not the test that called it.
void Choose(QComboBox *Combo, const QString &Text) {
  const int i = Combo->findText(Text, Qt::MatchExactly);
  ASSERT_GE(i, 0) << qPrintable(Text) << " not in " << qPrintable(Combo->objectName());
  Combo->setCurrentIndex(i);
  emit Combo->activated(i);
}

// Finds the fuel by its code through the pointer kept in the item data, so the test does not
// depend on the wording of the list. Each entry must carry a valid fuel pointer, as it is used
// without a check.
void ChooseFuel(QComboBox *Combo, int Code) {
  for (int i = 0; i < Combo->count(); ++i)
    if (static_cast<TSap10Fuel *>(Combo->itemData(i).value<void *>())->Code() == Code) {
      Combo->setCurrentIndex(i);
      emit Combo->activated(i);
      return;
    }
  ADD_FAILURE() << "no fuel of code " << Code;
}

// The row of the reference, selected as a user's click does; false when it is not listed.
bool SelectRow(TSelectBoilerSAP10Dlg &Dlg, const QString &Reference) {
  // A QTableWidget gives null for a cell that has no item, so the item is tested before its text
  // is read.
  for (int r = 0; r < Dlg.BoilersSG->rowCount(); ++r)
    if (Dlg.BoilersSG->item(r, 0) && Dlg.BoilersSG->item(r, 0)->text() == Reference) {
      Dlg.BoilersSG->setCurrentCell(r, 0);
      return true;
    }
  return false;
}

// Tells three results apart: the text of the cell, an empty string when the row exists but the
// cell has no item, and "<not listed>" when no row has the reference. An expected "" therefore
// still proves that the product is in the grid.
QString Cell(TSelectBoilerSAP10Dlg &Dlg, const QString &Reference, int Column) {
  for (int r = 0; r < Dlg.BoilersSG->rowCount(); ++r)
    if (Dlg.BoilersSG->item(r, 0) && Dlg.BoilersSG->item(r, 0)->text() == Reference)
      return Dlg.BoilersSG->item(r, Column) ? Dlg.BoilersSG->item(r, Column)->text() : QString();
  return QStringLiteral("<not listed>");
}

// Joins a dwelling, its product lists and a recording prompt service, so that a test can drive the
// picker alone through Picker() or from the page through MakePage(). The prompt service and
// CurrentProject are global, which is why SetUp and TearDown have to match step for step.
class SelectBoilerPicker : public uidlgtest::DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Set before anything else is built, so that messages are recorded from the start.
    SetPromptService(&Prompts);
    RegisterSapTableSeams();
    FPrevious = std::exchange(CurrentProject, &FProject);
    // Has to come before the first Db(), which reaches the product lists through the dwelling
    // fixture.
    Epc.emplace();
    Db().CreatePCDBLists();
    Db().ResetProductLists();
    // This number returns in the "Database revision 501" label checked by the storage-heater page
    // test.
    Db().PCDF10_Inf()->SetRevisionNo("501");
    // The shown system is set through the class and not through a page, so it would otherwise
    // carry over from one test to the next.
    TSap10PrimaryHeatingPage::SetShownMainHeatingSystem(1);
  }
  // Undoes SetUp from the inside out: the page goes first because it points at the dwelling, and
  // the product lists are emptied and destroyed while the fixture that gives access to them still
  // exists.
  void TearDown() override {
    Page.reset();
    Db().ResetProductLists();
    Db().DestroyPCDBLists();
    Epc.reset();
    CurrentProject = FPrevious;
    // Prompts is a member and dies with the test object, so the global pointer to it must be
    // cleared here.
    SetPromptService(nullptr);
    DialogTest::TearDown();
  }
  // Valid only between the emplace() in SetUp and the reset() in TearDown.
  TProductDatabasesSingle &Db() { return *Epc->Products; }
  TSAP_10_Dwelling &D() { return Epc->D(); }
  // Storage heaters go into the same list as boilers; the table string is what keeps them apart.
  // The first line that is refused ends the helper, so the lines after it are not added.
  void AddBoilers(const QString &Table, const QStringList &Lines) {
    for (const QString &line : Lines)
      ASSERT_TRUE(Db().AddProductRecord(Db().BoilersSAP10List(), TProductRecordClass::TBoilerSap10,
                                        Table, line));
  }
  // Three combis in one table, one storage heater in another, the FGHRS that CombiWithFGHRS refers
  // to, and the maker that they share.
  void AddFixtureProducts() {
    AddBoilers(GasOil, {Combi, CombiKeepHot, CombiWithFGHRS});
    AddBoilers(StorageTable, {Storage});
    ASSERT_TRUE(
        Db().AddProductRecord(Db().FGHRSAP10List(), TProductRecordClass::TFGHR, "$313,414", Fghrs));
    ASSERT_TRUE(Db().AddProductRecord(Db().BoilerMakers2012List(),
                                      TProductRecordClass::TBoilerMaker2005, QString(), Maker));
  }
  // The primary heating page on the dwelling, with "Select product..." wired to the picker.
  void MakePage() {
    // Sets the dwelling and all callbacks before the page is loaded, so nothing the page reports
    // can be missed. The counters must still be zero after loading and after the choices on the
    // page, since tests expect exactly 1 after one accepted product.
    Page = std::make_unique<TSap10PrimaryHeatingPage>(nullptr);
    Page->SetDwelling(&D());
    Page->OnDisableCancel = [this] { ++CancelDisabled; };
    Page->OnDwellingChanged = [this] {
      ++Changes;
      FProject.SetDirty(true);
    };
    // Stands in for the owner of the page: the hooks for the other two pages just note what they
    // were told, so a test can check it after the picker has closed.
    Page->OnSelectBoiler = [this](int Number) {
      TSap10HeatingProductHooks hooks;
      hooks.RenewableHWSPage = [this](const TSap10HeatingProductOutcome &o) { FGHRS = o.FGHRS; };
      hooks.WaterHeatingPage = [this](const TSap10HeatingProductOutcome &o) {
        WaterSource = o.HotWaterSource;
      };
      SelectHeatingProduct(Page.get(), D(), *Page, Number, hooks);
    };
    Page->TransferData(1);
  }
  // Goes from group to subgroup, system and fuel, then switches to choosing a product. These are
  // the choices behind the cases that expect a non-condensing combi.
  void ChooseGasCombi() {
    Choose(Page->PrimSpaceHeatingGroupCB, "Boiler systems with radiators or underfloor heating");
    Choose(Page->PrimSpaceHeatingSubGroupCB, "Gas boilers (including LPG) 1998 or later");
    Choose(Page->PrimSpaceHeatingSystemCB, "Non-condensing combi with automatic ignition");
    ChooseFuel(Page->PrimSpaceHeatingFuelCB, 1);
    Page->zSelectBoilerRB->click();
  }
  // The picker on its own, for a page selection of group, system and fuel.
  std::unique_ptr<TSelectBoilerSAP10Dlg> Picker(const QString &Table, int GroupCode, int SystemCode,
                                                int FuelCode) {
    // Looks the codes up the way the page's choices would give them. The results are not checked
    // for null, so the group, the system within it and the fuel must all exist in the fixture.
    TSAP10HeatingGroup *group = Epc->Heating->HeatingGroups()->FindGroup(GroupCode);
    TSAP10HeatingSystem *system =
        Epc->Heating->FindHeatingSystem(SystemCode, group->HeatingSystemGroup());
    auto dlg = std::make_unique<TSelectBoilerSAP10Dlg>(nullptr, system, group,
                                                       Epc->Fuels.GetFuel(FuelCode), &Epc->Fuels);
    // Must be set before FillListAndClearTable(), which fills the grid from that table. The dialog
    // has no parent, so the returned pointer is its sole owner.
    dlg->TableStringToLookup = Table;
    dlg->FillListAndClearTable();
    return dlg;
  }

  TRecordingPromptService Prompts;
  // Optional so that it can be built in SetUp, after the tables are registered and CurrentProject
  // is set, and not together with the test object.
  std::optional<TEpcFixture> Epc;
  std::unique_ptr<TSap10PrimaryHeatingPage> Page;
  TUvalueAndSAPProject FProject;
  TUvalueAndSAPProject *FPrevious = nullptr;
  // The messages shown, without the quantity question.
  QStringList Shown() const {
    // The quantity question is recorded like any other message. removeAll() drops exact matches,
    // so the text must be letter for letter the one the dialog uses.
    QStringList out = Prompts.Texts();
    out.removeAll(QStringLiteral("Enter the number of heaters requied:"));
    return out;
  }

  int CancelDisabled = 0;
  int Changes = 0;
  // Both start at values that mean nothing was reported, so a test can tell that a hook was
  // called.
  TSap10FGHRSChange FGHRS = TSap10FGHRSChange::Unchanged;
  HotWaterSources WaterSource = id_UndefinedHotWaterSource;
};

// Compares grid cells with the raw record fields to show how each kind of value is turned into
// text.
TEST_F(SelectBoilerPicker, GasBoilerGridShowsTheTableAndTheMaker) {
  AddFixtureProducts();
  // Group 1, system 103 and fuel 1 stand for a non-condensing gas combi; the second half changes
  // the system alone, to 104.
  auto dlg = Picker(GasOil, 1, 103, 1);
  EXPECT_EQ(dlg->windowTitle(), "BRE Boilers Database SAP10");
  EXPECT_EQ(dlg->BoilersSG->columnCount(), 51);
  EXPECT_EQ(dlg->BoilersSG->horizontalHeaderItem(48)->text(), "\"Keep-hot\" Timer");
  ASSERT_EQ(dlg->BoilerManufacturersCB->count(), 1);
  EXPECT_EQ(dlg->BoilerManufacturersCB->currentText(), "Fixture") << "the only brand is chosen";
  // The storage heater is loaded too but belongs to another table, so three rows remain.
  EXPECT_EQ(dlg->BoilersSG->rowCount(), 3);
  EXPECT_EQ(Cell(*dlg, "710001", 22), ">70kW") << "an upper power stored as 99";
  // The record holds 35.0; powers are shown with two decimals and the unit.
  EXPECT_EQ(Cell(*dlg, "710005", 22), "35.00kW");
  EXPECT_EQ(Cell(*dlg, "710005", 48), "Yes") << "keep-hot timer code 1";
  EXPECT_EQ(Cell(*dlg, "710001", 48), "");
  EXPECT_EQ(Cell(*dlg, "710001", 7), "88.9%");
  EXPECT_EQ(Cell(*dlg, "710001", 14), "Combi");
  EXPECT_EQ(Cell(*dlg, "710003", 15), "with integral PFGHRD");
  // The record has 020900; the leading zero is gone in the grid.
  EXPECT_EQ(Cell(*dlg, "710001", 1), "20900");
  // The address list is filled for the selected row, so the row has to be chosen before it is
  // read.
  ASSERT_TRUE(SelectRow(*dlg, "710005"));
  ASSERT_EQ(dlg->BoilerMakerAddressLB->count(), 7);
  EXPECT_EQ(dlg->BoilerMakerAddressLB->item(0)->text(), "Fixture Products Ltd");

  // A condensing system lists none of these non-condensing combis.
  Prompts.Clear();
  auto condensing = Picker(GasOil, 1, 104, 1);
  EXPECT_EQ(Cell(*condensing, "710001", 0), "<not listed>");
  // The message comes while the list is filled, before any click, because not one of the three
  // records fits.
  EXPECT_EQ(Prompts.Texts(),
            QStringList{"This manufacturer does not make a boiler which matches your criteria."});
}

TEST_F(SelectBoilerPicker, FiltersByMinimumEfficiencyAndMounting) {
  AddFixtureProducts();
  // Differs from Combi in its mounting code, 2 for wall, and in its first two efficiencies, 80.0
  // and 79.0. Either figure lies below the 85 typed later, while the other three boilers, at 89.5
  // and 88.9, lie above it.
  AddBoilers(GasOil, {QString(Combi)
                          .replace("710001,", "710006,")
                          .replace("current,1,1,1,2,", "current,1,2,1,2,")
                          .replace(",89.5,88.9,", ",80.0,79.0,")});
  auto dlg = Picker(GasOil, 1, 103, 1);
  EXPECT_EQ(dlg->BoilersSG->rowCount(), 4);
  // Choosing a mounting turns the filter on; no minimum efficiency filters by mounting only.
  dlg->MountingPositionCB->setCurrentIndex(3); // "wall"
  // setCurrentIndex() alone does not send activated(), the signal of a user's choice.
  emit dlg->MountingPositionCB->activated(3);
  EXPECT_TRUE(dlg->FilterCB->isChecked());
  EXPECT_EQ(dlg->BoilersSG->rowCount(), 1);
  EXPECT_EQ(Cell(*dlg, "710006", 12), "Wall");
  // Back to the first entry, so that the next count depends on the efficiency alone.
  dlg->MountingPositionCB->setCurrentIndex(0);
  emit dlg->MountingPositionCB->activated(0);
  // Sends real key events, one character at a time, so the grid is filtered as it would be while a
  // user types.
  QTest::keyClicks(dlg->MinSAPWinterSeasonalEfficiencyEC, "85");
  EXPECT_EQ(dlg->BoilersSG->rowCount(), 3) << "the 80% boiler is below the minimum";
  EXPECT_EQ(Cell(*dlg, "710006", 0), "<not listed>");
  dlg->FilterCB->click(); // off
  // All four return although the test has not cleared the minimum: the check box decides whether
  // it counts.
  EXPECT_EQ(dlg->BoilersSG->rowCount(), 4);
}

TEST_F(SelectBoilerPicker, AtMostFourStorageHeaters) {
  AddFixtureProducts();
  auto dlg = Picker(StorageTable, 6, 402, 39);
  // isVisible() is false for every child of a window that is not shown, so the panel checks need
  // this.
  dlg->show();
  EXPECT_TRUE(dlg->pnlStorageHeaters->isVisible());
  EXPECT_FALSE(dlg->pnlFilters->isVisible());
  EXPECT_EQ(dlg->BoilersSG->columnCount(), 14);
  EXPECT_EQ(Cell(*dlg, "716001", 13), "Yes");
  ASSERT_TRUE(dlg->AddStorageHeaterBT->isEnabled());
  ASSERT_TRUE(SelectRow(*dlg, "716001"));

  // One press of the add button: the quantity typed, the number of lines in the list afterwards
  // and the message expected.
  struct TAdd {
    const char *Typed;
    int ListedAfter;
    const char *Message; // empty: accepted
  };
  // The steps build on each other. 3 is accepted; 2 more would make 5 and is refused; 0 is refused
  // for itself; 1 brings the total to 4; one more is refused. ListedAfter counts lines and not
  // heaters, so four heaters give 2.
  const TAdd adds[] = {
      {"3", 1, ""},
      {"2", 1, "The maximum number of storage heaters is 4."},
      {"0", 1, "Enter a number of heaters of at least 1."},
      {"1", 2, ""},
      {"1", 2, "The maximum number of storage heaters is 4."},
  };
  for (const TAdd &a : adds) {
    Prompts.Clear();
    Prompts.QueueInput(a.Typed);
    dlg->AddStorageHeaterBT->click();
    EXPECT_EQ(dlg->StorageHeatersLB->count(), a.ListedAfter) << a.Typed;
    // An accepted quantity leaves no message, and joining an empty list gives the empty string of
    // the table.
    EXPECT_EQ(Shown().join('|'), a.Message) << a.Typed;
  }
  // Adding the same product twice gives two lines; the quantities are not merged into one.
  EXPECT_EQ(dlg->StorageHeaterLines(),
            QStringList({"3|716001|Fixture|Storage 1.5", "1|716001|Fixture|Storage 1.5"}));
  EXPECT_EQ(dlg->StorageHeatersLB->item(0)->text(), "3 x 716001 Fixture Storage 1.5");
  // Cancelling the quantity adds nothing.
  Prompts.Clear();
  dlg->DeleteStorageHeaterBT->click(); // nothing selected
  EXPECT_EQ(dlg->StorageHeatersLB->count(), 2);
  // No input is queued, which the recording service answers as a cancelled question.
  dlg->AddStorageHeaterBT->click();
  EXPECT_EQ(dlg->StorageHeatersLB->count(), 2);
  EXPECT_TRUE(Shown().isEmpty());
  dlg->resize(1280, 800);
  // Lets the new size and layout take effect before the picture is taken.
  QCoreApplication::processEvents();
  EXPECT_TRUE(dlg->grab().save(vuvtest::ScreenshotDir() + "/SelectBoilerSAP10Dlg_storage.png"));
}

TEST_F(SelectBoilerPicker, ClosingNeedsARowUnlessAHeaterWasDeleted) {
  AddFixtureProducts();
  auto dlg = Picker(StorageTable, 6, 402, 39);
  // A line is made of quantity, reference, brand and model, the same form that
  // StorageHeaterLines() returns.
  dlg->SetStorageHeaterLines({"2|716001|Fixture|Storage 1.5"});
  dlg->show();
  // With no manufacturer there is no row to select, so OK must refuse even though a heater is
  // already listed.
  dlg->BoilerManufacturersCB->setCurrentIndex(-1);
  dlg->BoilerManufacturersCBChange();
  dlg->StorageHeatersOKBT->click();
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(Prompts.Texts(), QStringList{"Please select a boiler from the list."});
  dlg->StorageHeatersLB->setCurrentRow(0);
  dlg->DeleteStorageHeaterBT->click();
  // This flag is what lets the next OK pass without a row; otherwise a user could not remove the
  // last heater and keep that change.
  EXPECT_TRUE(dlg->FStorageHeaterDeleted);
  dlg->StorageHeatersOKBT->click();
  EXPECT_FALSE(dlg->isVisible()) << "closes with the emptied list";
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

TEST_F(SelectBoilerPicker, StatusOfTheChosenBoilerDecidesTheClose) {
  // The third field is the status. 1 is refused outright with the text for that status, while 2
  // asks the user, and the answer decides.
  AddBoilers(GasOil, {QString(Combi).replace("710001,020900,0,", "710007,020900,1,"),
                      QString(Combi).replace("710001,020900,0,", "710008,020900,2,")});
  auto dlg = Picker(GasOil, 1, 103, 1);
  dlg->show();
  ASSERT_TRUE(SelectRow(*dlg, "710007"));
  dlg->FiltersOKBT->click();
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(Prompts.Texts(), QStringList{GetPCDBProductStatusText(1, GasOil)});
  ASSERT_TRUE(SelectRow(*dlg, "710008"));
  Prompts.Clear();
  // The answer has to be queued before the click, as the question is asked and answered inside it.
  Prompts.QueueAnswer(pbNo);
  dlg->FiltersOKBT->click();
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(Prompts.Texts(), QStringList{"The status of this product is \"under investigation\". "
                                         "Are you sure you want to use it?"});
  Prompts.QueueAnswer(pbYes);
  dlg->FiltersOKBT->click();
  EXPECT_FALSE(dlg->isVisible());
}

TEST_F(SelectBoilerPicker, StorageHeatersChosenOnThePageAreStored) {
  AddFixtureProducts();
  MakePage();
  Choose(Page->PrimSpaceHeatingGroupCB, "Electric storage heaters");
  Choose(Page->PrimSpaceHeatingSubGroupCB, "Off-peak tariff");
  Choose(Page->PrimSpaceHeatingSystemCB, "Slimline storage heaters");
  ChooseFuel(Page->PrimSpaceHeatingFuelCB, 39);
  Page->zSelectBoilerRB->click();
  ASSERT_TRUE(Page->SelectBoilerBT->isEnabled());
  // Proves that the dialog really opened; the checks inside the handler would otherwise be skipped
  // without a failure.
  bool looked = false;
  // Must be set up before the button is clicked: the click does not return until the modal dialog
  // has closed.
  WhenModal<TSelectBoilerSAP10Dlg>([&](TSelectBoilerSAP10Dlg &dlg) {
    looked = true;
    EXPECT_EQ(dlg.zTableFormatST->text(), StorageTable);
    EXPECT_EQ(dlg.DataBaseVersionNumberST->text(), "Database revision 501");
    ASSERT_TRUE(SelectRow(dlg, "716001"));
    Prompts.QueueInput("3");
    dlg.AddStorageHeaterBT->click();
  });
  Page->SelectBoilerBT->click();
  ASSERT_TRUE(looked);
  // Quantity and reference come first. Brand and model are not stored, so the list shown on
  // reopening has to take them from the product record again.
  EXPECT_EQ(D().getAS(22), "3|716001|true");
  EXPECT_EQ(Page->SelectedBoilerST->text(), "3 x Fixture Storage 1.5 medium");
  EXPECT_EQ(CancelDisabled, 1);
  EXPECT_TRUE(FProject.Dirty());

  // Opened again, the stored heaters are listed; Cancel changes nothing.
  WhenModal<TSelectBoilerSAP10Dlg>(
      [&](TSelectBoilerSAP10Dlg &dlg) {
        EXPECT_EQ(dlg.StorageHeaterLines(), QStringList{"3|716001|Fixture|Storage 1.5"});
      },
      QDialog::Rejected);
  Page->SelectBoilerBT->click();
  EXPECT_EQ(D().getAS(22), "3|716001|true");
  // Still 1 from the first choice: a cancelled dialog does not report a change.
  EXPECT_EQ(CancelDisabled, 1);
}

// A boiler with an integral FGHRS chosen over an FGHRS the user had chosen before.
struct TIntegralCase {
  // Becomes part of the test name, so it must be unique and made of letters, digits or
  // underscores.
  const char *Name;
  // Given to IntegralOnly of the old FGHRS: 0 for one that the user chose, 1 for one that came
  // with a boiler.
  int OldIntegralOnly;
  bool Message;
};
class SelectBoilerIntegralFGHRS : public SelectBoilerPicker,
                                  public ::testing::WithParamInterface<TIntegralCase> {};

TEST_P(SelectBoilerIntegralFGHRS, ReplacesTheChosenFGHRS) {
  const TIntegralCase &c = GetParam();
  AddFixtureProducts();
  // Gets its own index, 723009, so that finding 723001 afterwards proves the replacement.
  auto *own = new TFGHR("$313,414", QString(Fghrs).replace("723001,", "723009,"));
  own->IntegralOnly = c.OldIntegralOnly;
  TFGHR *blank = D().GetFGHRSystem();
  D().SetFGHRSystem(nullptr);
  // The blank system is deleted here only if the dwelling has let go of it; after that the
  // dwelling holds the new one.
  if (blank != D().GetFGHRSystem())
    delete blank;
  D().SetFGHRSystem(own);
  MakePage();
  ChooseGasCombi();
  WhenModal<TSelectBoilerSAP10Dlg>(
      [&](TSelectBoilerSAP10Dlg &dlg) { ASSERT_TRUE(SelectRow(dlg, "710003")); });
  Page->SelectBoilerBT->click();
  // Looks for one entry equal to the whole message; other messages may stand beside it.
  EXPECT_EQ(Prompts.Texts().contains(ReplacedMessage), c.Message);
  EXPECT_EQ(D().GetFGHRSystem()->Index, 723001);
  EXPECT_EQ(D().getAS(6), Fghrs);
  EXPECT_EQ(FGHRS, TSap10FGHRSChange::Replaced) << "the renewable hot water page is told";
}

const TIntegralCase IntegralCases[] = {{"ChosenBefore", 0, true}, {"IntegralOnly", 1, false}};
INSTANTIATE_TEST_SUITE_P(Cases, SelectBoilerIntegralFGHRS, ::testing::ValuesIn(IntegralCases),
                         [](const auto &Info) { return std::string(Info.param.Name); });

// A product of the SAP 10 test fixture chosen through the page and the picker.
struct TEpcCase {
  const char *Name;
  // Selects the branch throughout the test: the heating family, the group, the emitter, the table,
  // the OK button and the fields checked.
  bool HeatPump;
  const char *SubGroup;
  const char *System;
  int FuelCode;
  const char *Reference;
};

// 721001 and 710001 come from the fixture file, while 710009 is added by the test itself.
const TEpcCase EpcCases[] = {
    {"CondensingCombi", false, "Gas boilers (including LPG) 1998 or later",
     "Condensing combi with automatic ignition", 1, "710009"},
    {"HeatPump", true, "Electric", "Air source heat pump in other cases", 39, "721001"},
    {"NonCondensingCombi", false, "Gas boilers (including LPG) 1998 or later",
     "Non-condensing combi with automatic ignition", 1, "710001"},
};

class SelectBoilerEpcXml : public SelectBoilerPicker,
                           public ::testing::WithParamInterface<TEpcCase> {};

TEST_P(SelectBoilerEpcXml, FixtureProductWritesTheDwellingAndItsEpcXml) {
  const TEpcCase &c = GetParam();
  Db().PCDF10_Inf()->SetFilename(vuvtest::TestsDir() + "/productdb/fixtures/pcdb10.dat");
  Db().LoadPCDB10();
  // Stops at once if the file was not read, before later failures could hide the cause.
  ASSERT_GT(Db().BoilersSAP10List().Count(), 0);
  // The fixture's combi as a condensing one.
  AddBoilers(GasOil, {QString(Combi)
                          .replace("710001,", "710009,")
                          .replace("Combi 30,", "Combi 30C,")
                          .replace(",,,,1,2,1,6.0,", ",,,,2,2,1,6.0,")});
  if (c.HeatPump)
    Epc->SetHeatingFamily(THeatingFamily::HeatPump);
  MakePage();
  Choose(Page->PrimSpaceHeatingGroupCB,
         c.HeatPump ? "Heat pumps with radiators or underfloor heating"
                    : "Boiler systems with radiators or underfloor heating");
  Choose(Page->PrimSpaceHeatingSubGroupCB, c.SubGroup);
  Choose(Page->PrimSpaceHeatingSystemCB, c.System);
  ChooseFuel(Page->PrimSpaceHeatingFuelCB, c.FuelCode);
  QComboBox *controls = Page->PrimSpaceHeatingComtrolsCB;
  ASSERT_GT(controls->count(), 0);
  // Takes the last control of whatever list the chosen system offers, so one line serves boilers
  // and heat pumps.
  Choose(controls, controls->itemText(controls->count() - 1));
  Page->zSelectBoilerRB->click();
  (c.HeatPump ? Page->UnderfloorScreedRB : Page->RadiatorsRB)->click();
  Page->HeatDistributionEC->setText("1");
  bool looked = false;
  WhenModal<TSelectBoilerSAP10Dlg>([&](TSelectBoilerSAP10Dlg &dlg) {
    looked = true;
    EXPECT_EQ(dlg.zTableFormatST->text(), c.HeatPump ? "$362,465" : GasOil);
    // Heat pumps have no filter panel, so its OK button cannot be used and the handler clicks the
    // one at the bottom.
    EXPECT_EQ(dlg.pnlFilters->isVisible(), !c.HeatPump);
    ASSERT_TRUE(SelectRow(dlg, c.Reference));
    (c.HeatPump ? dlg.BottomOKBT : dlg.FiltersOKBT)->click();
  });
  Page->SelectBoilerBT->click();
  ASSERT_TRUE(looked);
  if (c.HeatPump) {
    ASSERT_NE(D().HeatPump(), nullptr);
    EXPECT_EQ(D().HeatPump()->Index, 721001);
    EXPECT_TRUE(D().getAS(13).startsWith("721001,020900,0,"));
  } else {
    // A boiler puts its record in AS[3] and its table in AS[9], whereas a heat pump puts its
    // record in AS[13].
    ASSERT_NE(D().Boiler, nullptr);
    EXPECT_EQ(D().Boiler->Index, QString(c.Reference).toInt());
    EXPECT_EQ(D().getAS(9), GasOil);
    EXPECT_TRUE(D().getAS(3).startsWith(QString(c.Reference) + ",020900,0,"));
    EXPECT_EQ(D().HeatPump(), nullptr);
    EXPECT_EQ(WaterSource, id_HotWaterCombiBoiler) << "the water page is told of the combi";
    EXPECT_TRUE(Page->zSelectBoilerRB->isChecked());
  }
  EXPECT_EQ(CancelDisabled, 1);
  EXPECT_EQ(Changes, 1);

  // The page is checked and then written to the dwelling; the XML must be made after that, or it
  // would lack the values still held in the page's controls.
  Page->CheckFields();
  Page->TransferData(2);
  EXPECT_EQ(D().SAP_10_Data()->SourceOfBoilerEff, id_FromDatabaseSourceOfBoilerEffs);
  const QString xml = Epc->Text();
  // The closing "<" keeps a longer number that starts with the same digits from matching.
  EXPECT_TRUE(xml.contains(QString("<Main-Heating-Index-Number>%1<").arg(c.Reference)))
      << "the product index";
  VUV_REQUIRE_EPC_SCHEMA("SAP-Schema-19.1.0");
  // Validates the text after the cleanup step, not the raw output; an empty string means no schema
  // errors.
  EXPECT_EQ(vuvtest::EpcSchemaErrors(TEpcCleanup(xml).GetUpdatedXML(), "SAP-Schema-19.1.0", c.Name),
            QString());
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectBoilerEpcXml, ::testing::ValuesIn(EpcCases),
                         [](const auto &Info) { return std::string(Info.param.Name); });

// Adds no products, so the lists are empty, yet tells the page that a database is available. The
// picker itself must then notice, return false and leave the stored line and both counters
// untouched.
TEST_F(SelectBoilerPicker, WithoutAProductDatabaseThePickerSaysSo) {
  MakePage();
  ChooseGasCombi();
  Page->SetProductDatabaseAvailable(true);
  const QString line = D().getAS(3);
  EXPECT_FALSE(SelectHeatingProduct(nullptr, D(), *Page, 1));
  EXPECT_EQ(Prompts.Texts(), QStringList{"No SAP 10 product database is loaded: there are no "
                                         "products to select from."});
  EXPECT_EQ(D().getAS(3), line);
  EXPECT_EQ(CancelDisabled, 0);
  EXPECT_EQ(Changes, 0);
}

TEST_F(SelectBoilerPicker, ScreenshotWithATableLoaded) {
  Db().PCDF10_Inf()->SetFilename(vuvtest::TestsDir() + "/productdb/fixtures/pcdb10.dat");
  Db().LoadPCDB10();
  AddBoilers(GasOil, {CombiKeepHot, CombiWithFGHRS});
  ASSERT_TRUE(Db().AddProductRecord(Db().BoilerMakers2012List(),
                                    TProductRecordClass::TBoilerMaker2005, QString(), Maker));
  auto dlg = Picker(GasOil, 1, 103, 1);
  // Picker() does not go through SelectHeatingProduct(), so the revision label is filled by hand
  // for the picture.
  dlg->DataBaseVersionNumberST->setText("Database revision " + Db().PCDF10_Inf()->RevisionNo());
  dlg->resize(1280, 800);
  dlg->show();
  // 710001 comes from the fixture file; the two variants are added to it for a fuller grid.
  ASSERT_TRUE(SelectRow(*dlg, "710001"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(dlg->grab().save(vuvtest::ScreenshotDir() + "/SelectBoilerSAP10Dlg.png"));
}

} // namespace
