// The "Renewable HWS" page: the collector defaults by type, pitch and custom pitch, the hidden
// solar group, the FGHRS label and PV module, and the two product look-ups with their pickers
// ("WWHR Database", "FGHRS Database") driven through their widgets.

#include "Sap10EditorWindowTestFixture.h"
#include "Sap10ProductRecords.h"
#include "Sap10TablesRegistration.h"
#include "WWHR.h"
#include "uExceptions.h"
#include "uProductDatabasesSingle.h"
#include "uProductList.h"
#include "uProductRecord.h"
#include "uSap10RadioGroup.h"
#include "uSap10RenewableHWSPage.h"
#include "uzFGHRDlg.h"
#include "uzWHRRDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <optional>

using sap10editor::EditorTest;
using uidlgtest::WhenModal;

namespace {

// The same table string files the records in SetUp and selects them in the picker. The look-up
// test expects the page to pass exactly "$353,454", so changing it here alone breaks that test.
const QString WWHRTable = QStringLiteral("$353,454");
// Plays the same part for the FGHRS records. FillLists finds them through zTableStringToLookup.
const QString FGHRTable = QStringLiteral("$313,414");

// Laid out as the SAP 10 product file has them: two instantaneous systems (A and B), a storage
// system, and one of status 1.
const QString TrayA = QStringLiteral("717001,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,"
                                     "Fixture,Shower Tray A,System A,2019,current,,1,A,,37.6,0."
                                     "979,,,,0");
// Differs from tray A in its number, names, qualifier and efficiency, so a mix-up of the two slots
// shows in the saved text.
const QString TrayB = QStringLiteral("717003,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,"
                                     "Fixture,Shower Tray B,System B,2019,current,,1,B,,45.0,0."
                                     "979,,,,0");
// Carries 2 where the trays carry 1 after "current", and the picker then treats it as a storage
// system.
const QString Store = QStringLiteral("717004,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,"
                                     "Fixture,Store 90,,2019,current,,2,,1,,0.9,90,60,120,12");
// The third field is 1 where the other records have 0. The picker still lists this product and
// refuses it only when it is selected.
const QString Withdrawn = QStringLiteral("717005,020900,1,2021/Mar/01 10:00,Fixture Products "
                                         "Ltd,Fixture,Old Tray,System A,2019,current,,1,A,,30.0,"
                                         "0.9,,,,0");
// FGHRS: one with a PV module and two equations, one without, and an integral-only one.
const QString FlueA = QStringLiteral("723001,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,"
                                     "Fixture,FGHRS PV,,2019,current,1,1,RCSK,0,0,,,,,,,1,0.1,2,"
                                     "1000,0.1,0.2,0.3,0.4,0.5,0.6,3000,1.1,1.2,1.3,1.4,1.5,1.6");
// Has 0 and an empty field where FGHRS PV has 1 and 0.1, and a single equation, so choosing it
// must hide the PV module again.
const QString FlueB = QStringLiteral("723002,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,"
                                     "Fixture,FGHRS 2,,2019,current,1,1,RCSK,0,0,,,,,,,0,,1,"
                                     "1000,0.1,0.2,0.3,0.4,0.5,0.6");
// Has 1 after RCSK where the other two have 0. It is also the only record of its brand, so that
// brand is offered although its grid stays empty.
const QString Integral = QStringLiteral("723003,020901,0,2021/Mar/01 10:00,Built In Ltd,Builtin,"
                                        "FGHRS I,,2019,current,1,1,RCSK,1,0,,,,,,,0,,1,"
                                        "1000,0.1,0.2,0.3,0.4,0.5,0.6");

// Gives each test a page bound to the fixture dwelling, a database holding only the records above,
// and counters for the page's two notifications. Tests either drive the page, whose
// TransferData(1) loads the controls from the dwelling and TransferData(2) writes them back, or
// drive a picker dialog directly.
class RenewableHWSPage : public EditorTest {
protected:
  // A failed ASSERT leaves this method early. googletest then skips the test body but still runs
  // TearDown, which therefore has to cope with a page that was never built.
  void SetUp() override {
    EditorTest::SetUp();
    RegisterSapTableSeams();
    RegisterWWHRSeams();
    FDb.emplace();
    // The first star unwraps the optional and the second the singleton reference. Db only borrows
    // the database, so it may be used only while FDb holds its value.
    Db = &**FDb;
    if (!Db->PCDBListsCreated())
      Db->CreatePCDBLists();
    // The lists are emptied before the records go in, because the tests count exact rows and
    // brands: one WWHRS brand with four rows, two FGHRS brands.
    Db->ResetProductLists();
    // The WWHRS picker shows this number as "Database revision 501".
    Db->PCDF10_Inf()->SetRevisionNo("501");
    for (const QString &line : {TrayA, TrayB, Store, Withdrawn})
      ASSERT_TRUE(
          Db->AddProductRecord(Db->WWHRSAP10List(), TProductRecordClass::TWWHR, WWHRTable, line));
    for (const QString &line : {FlueA, FlueB, Integral})
      ASSERT_TRUE(
          Db->AddProductRecord(Db->FGHRSAP10List(), TProductRecordClass::TFGHR, FGHRTable, line));
    Page = std::make_unique<TSap10RenewableHWSPage>(nullptr);
    // The dwelling has to be set before the load below, which reads from it. The look-up tests
    // expect a count of exactly 1 after one look-up, so that first load must not raise either
    // notification.
    Page->SetDwelling(&D());
    Page->OnDisableCancel = [this] { ++CancelDisabled; };
    Page->OnDwellingChanged = [this] { ++DwellingChanged; };
    Page->TransferData(1);
  }
  // Takes things down in reverse: the page first, then the picker dialogs, then the product lists
  // while Db is still valid, and only then the database reference. Freeing the dialogs keeps one
  // test's selections out of the next.
  void TearDown() override {
    Page.reset();
    FreezWHRRDlg();
    FreezFGHRDlg();
    Db->ResetProductLists();
    FDb.reset();
    EditorTest::TearDown();
  }
  // Chooses the model's row of the fixture brand, as a user's clicks do.
  // The model is column 4 of the WWHRS grid and column 5 of the FGHRS grid.
  static int RowOf(QTableWidget *Grid, const QString &Model) {
    const int column = Grid->objectName() == "FGHRSG" ? 5 : 4;
    // Cells without an item are skipped, since item() returns null for them.
    for (int r = 0; r < Grid->rowCount(); ++r)
      if (Grid->item(r, column) && Grid->item(r, column)->text() == Model)
        return r;
    return -1;
  }
  // An unknown model is reported as a non-fatal failure and the current row stays as it was, so
  // the checks that follow in the caller then see the earlier selection.
  static void ChooseRow(QTableWidget *Grid, const QString &Model) {
    const int r = RowOf(Grid, Model);
    if (r < 0)
      ADD_FAILURE() << "no row " << qPrintable(Model);
    else
      Grid->setCurrentCell(r, 0);
  }
  // findText gives -1 for an unknown brand. The ASSERT then leaves only this helper, not the
  // calling test. Setting the index from code still emits currentIndexChanged, but only when the
  // index really changes.
  static void ChooseBrand(QComboBox *Makers, const QString &Brand) {
    const int i = Makers->findText(Brand);
    ASSERT_GE(i, 0);
    Makers->setCurrentIndex(i);
  }

  // Held in an optional so that the reference is taken in SetUp and released at a chosen point in
  // TearDown, not when the fixture object is destroyed.
  std::optional<TSingletonRef<TProductDatabasesSingle>> FDb;
  TProductDatabasesSingle *Db = nullptr;
  std::unique_ptr<TSap10RenewableHWSPage> Page;
  int CancelDisabled = 0;
  int DwellingChanged = 0;
};

TEST_F(RenewableHWSPage, CollectorTypeFillsItsDefaults) {
  const struct {
    int Type;
    // Compared as text, so the number of decimals counts too: "20" would not match "20.00".
    const char *ZeroLoss, *HeatLoss, *SecondOrder;
  } cases[] = {{2, "0.90", "20.00", "0.05380"},
               {0, "0.60", "3.00", "0.00807"},
               {1, "0.75", "6.00", "0.01610"}};
  // The cases end on type 1, so the click on type 2 after the loop is a real change and fills the
  // defaults once more.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Type);
    Page->SolarCollectorTypeRG->Item(c.Type)->click();
    EXPECT_EQ(Page->SolarZeroLossEffEC->text(), c.ZeroLoss);
    EXPECT_EQ(Page->SolarCollectorHeatLossCoefEC->text(), c.HeatLoss);
    EXPECT_EQ(Page->SecondOrderSolarCollectorHeatLossCoefEC->text(), c.SecondOrder);
  }
  // The unrounded coefficient reaches the dwelling.
  Page->SolarCollectorTypeRG->Item(2)->click();
  Page->TransferData(2);
  EXPECT_DOUBLE_EQ(D().getAR(24), 0.0538);
  EXPECT_EQ(D().SAP_Data()->SolarCollectorType, id_UnglazedCollectorType);
}

TEST_F(RenewableHWSPage, PitchAndCustomPitchFollowEachOther) {
  Page->SolarPannelPitchRG->Item(0)->click();
  EXPECT_EQ(Page->CustomPitchEC->text(), "0");
  // A pitch of 0 faces no direction, so the direction choice is disabled; at 90 it is enabled
  // again.
  EXPECT_FALSE(Page->SolarPannelDirectionRG->isEnabled());
  Page->SolarPannelPitchRG->Item(4)->click();
  EXPECT_EQ(Page->CustomPitchEC->text(), "90");
  EXPECT_TRUE(Page->SolarPannelDirectionRG->isEnabled());

  const struct {
    const char *Typed;
    // The expected radio index; -1 means that no button matches, as for 35.
    int Index;
  } typed[] = {{"0", 0}, {"30", 1}, {"45", 2}, {"60", 3}, {"90", 4}, {"35", -1}};
  for (const auto &c : typed) {
    SCOPED_TRACE(c.Typed);
    // The prompts are dropped after the edit is cleared, so anything reported for the empty text
    // does not count against the typed value.
    Page->CustomPitchEC->clear();
    Prompts.Clear();
    // Keys arrive one at a time, so "45" passes through "4", which matches no button, before it
    // selects index 2.
    QTest::keyClicks(Page->CustomPitchEC, c.Typed);
    EXPECT_EQ(Page->SolarPannelPitchRG->ItemIndex(), c.Index);
  }
  EXPECT_EQ(Page->SolarPannelPitchRG->ItemIndex(), -1);
  EXPECT_TRUE(Errors().isEmpty()) << qPrintable(Errors().join('|'));

  // Emptying the edit is a conversion error, and the write is refused before anything changes.
  QTest::keyClick(Page->CustomPitchEC, Qt::Key_Backspace);
  // The first Backspace turns "35" into "3", which still converts. Only this second one empties
  // the edit, hence a single error.
  QTest::keyClick(Page->CustomPitchEC, Qt::Key_Backspace);
  EXPECT_EQ(Page->CustomPitchEC->text(), "");
  EXPECT_EQ(Errors().size(), 1);
  // Taken before the failing write. If the pitch were converted only after other fields had been
  // stored, the two snapshots would differ.
  const QStringList before = sap10editor::Snapshot(D());
  EXPECT_THROW(Page->TransferData(2), EConvertError);
  EXPECT_EQ(sap10editor::Snapshot(D()), before);
}

// The stored pair disagrees on purpose: 45 on the radio group, 0 in the edit. Loading must not
// trigger the syncing that a user's click or typing does, or the edit would show 45 or the radio
// would move to index 0.
TEST_F(RenewableHWSPage, StoredPitchAndCustomPitchAreShownAsStored) {
  D().SAP_Data()->SolarPannelPitch = id_45SolarPannelPitch;
  D().SAP_10_Data()->CustomSolarPannelPitch = 0;
  Page->TransferData(1);
  EXPECT_EQ(Page->SolarPannelPitchRG->ItemIndex(), 2);
  EXPECT_EQ(Page->CustomPitchEC->text(), "0");
  Page->TransferData(2);
  EXPECT_EQ(D().SAP_Data()->SolarPannelPitch, id_45SolarPannelPitch);
}

// The area is first stored as 3.5, so the 0 after hiding the group proves that the write resets it
// and does not merely leave a default in place.
TEST_F(RenewableHWSPage, HiddenSolarGroupStoresNoArea) {
  Page->SolarPanelAreaEC->setText("3.50");
  Page->TransferData(2);
  EXPECT_DOUBLE_EQ(D().SAP_Data()->SolarPannelArea, 3.5);
  Page->SetSolarPanelDetailsVisible(false);
  Page->TransferData(2);
  EXPECT_DOUBLE_EQ(D().SAP_Data()->SolarPannelArea, 0);
}

// Loads a full set of solar values, writes them back untouched and expects an identical snapshot,
// so a control that rounds, defaults or drops its value fails here.
TEST_F(RenewableHWSPage, SolarValuesRoundTripThroughTheControls) {
  TSAP_Data &s = *D().SAP_Data();
  TSAP_10_Data &t = *D().SAP_10_Data();
  s.SolarPannelArea = 4.25;
  t.SAP10SolarTankDirections = std_SouthWest;
  s.SolarPannelPitch = id_30SolarPannelPitch;
  t.CustomSolarPannelPitch = 30;
  s.SolarCollectorType = id_FlatPannelSolarCollectorType;
  s.SolarPannelsOvershading = 1;
  s.SeparateSolarCylinder = true;
  s.Solar_Panel_Collector_Data_Source = 2;
  s.SolarTankVolume = 150;
  // These efficiencies and coefficients match none of the three default sets (0.77 against 0.60,
  // 0.75 and 0.90, for example). If loading the collector type filled in its defaults, the last
  // comparison would fail.
  s.SolarZeroLossEff = 0.77;
  s.SolarCollectorHeatLossCoef = 3.5;
  D().SetAR(24, 0.0123);
  t.CollectorLoopEfficiency = 0.8;
  t.IncidenceAngleModifier = 0.94;
  t.SolarServiceProvision = sspWaterHeatingOnly;
  const QStringList before = sap10editor::Snapshot(D());
  Page->TransferData(1);
  // South-west is the sixth button, index 5, and water heating only is index 3. A data source of 2
  // ticks the declared values box.
  EXPECT_EQ(Page->SolarPannelDirectionRG->ItemIndex(), 5);
  EXPECT_EQ(Page->SolarServiceProvisionRG->ItemIndex(), 3);
  EXPECT_TRUE(Page->DeclaredValuesCB->isChecked());
  Page->TransferData(2);
  EXPECT_EQ(sap10editor::Snapshot(D()), before);
}

TEST_F(RenewableHWSPage, WithoutFGHRSTheLabelIsEmptyAndThePVModuleHidden) {
  EXPECT_EQ(Page->FlueGasHeatRecoveryDBST->text(), "");
  // The page is never shown here, so isVisible() would be false for every child. isHidden() tells
  // whether the group itself was hidden.
  EXPECT_TRUE(Page->FGHRS_PV_GB->isHidden());
}

TEST_F(RenewableHWSPage, WWHRSPickerRefusesTheWrongKindAndSystem2WithoutSystemB) {
  TzWHRRDlg &dlg = zWHRRDlg();
  dlg.zTableStringToLookup = WWHRTable;
  dlg.IsSAP10Dwelling = true;
  // The table string and the SAP 10 flag are set first; the lists are filled from the table
  // string.
  dlg.FillLists();
  ASSERT_EQ(dlg.WWHRManufacturersCB->count(), 1);
  ChooseBrand(dlg.WWHRManufacturersCB, "Fixture");
  ASSERT_EQ(dlg.WWHRSG->rowCount(), 4);
  EXPECT_EQ(dlg.WWHRSG->columnCount(), TzWHRRDlg::Columns);
  ASSERT_GE(RowOf(dlg.WWHRSG, "Store 90"), 0);
  EXPECT_EQ(dlg.WWHRSG->item(RowOf(dlg.WWHRSG, "Shower Tray A"), 8)->text(), "37.60");
  // The storage system gives no efficiency.
  EXPECT_EQ(dlg.WWHRSG->item(RowOf(dlg.WWHRSG, "Store 90"), 8)->text(), "");

  const struct {
    const char *Model;
    TzWHRRDlg::TSystemSlot Slot;
    // An empty message starts with the terminating zero, so !*c.Message is true exactly for the
    // accepted cases.
    const char *Message; // empty: accepted
  } cases[] = {
      {"Store 90", TzWHRRDlg::ssSystem1, "The selected WWHR system is not an instantaneous type"},
      {"Store 90", TzWHRRDlg::ssSystem2, "The selected WWHR system is not an instantaneous type"},
      {"Shower Tray A", TzWHRRDlg::ssStorage, "The selected WWHR system is not a storage type"},
      {"Shower Tray A", TzWHRRDlg::ssSystem2, "Use qualifier System B for instantaneous system 2"},
      {"Old Tray", TzWHRRDlg::ssSystem1,
       "The selected product is \"illustrative (non-existent)\" and cannot be used in your SAP "
       "assesment."},
      {"Shower Tray B", TzWHRRDlg::ssSystem2, ""},
      {"Shower Tray A", TzWHRRDlg::ssSystem1, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.Model) + " / " + std::to_string(c.Slot));
    // Cleared for each case so that exactly one prompt can be expected from a refusal.
    Prompts.Clear();
    ChooseRow(dlg.WWHRSG, c.Model);
    const bool accepted = dlg.SelectSystem(c.Slot);
    EXPECT_EQ(accepted, !*c.Message);
    if (*c.Message) {
      ASSERT_EQ(Prompts.Texts().size(), 1);
      EXPECT_EQ(Prompts.Texts()[0], c.Message);
    }
  }
  // The two accepted cases come last and fill both slots. The label shows 37.6 as 37.60 and 0.979
  // as 0.98, while the saved text keeps the whole product record unrounded.
  EXPECT_EQ(dlg.System1ST->text(), "Fixture Shower Tray A System A 37.60 0.98");
  EXPECT_EQ(dlg.SavedSystem1ST->text(), TrayA);
  EXPECT_EQ(dlg.SavedSystem2ST->text(), TrayB);
  // An older dwelling may take any instantaneous system as system 2.
  dlg.IsSAP10Dwelling = false;
  // The same choice was refused above with the SAP 10 flag on. Changing the flag takes effect at
  // the next selection, without refilling the lists.
  ChooseRow(dlg.WWHRSG, "Shower Tray A");
  EXPECT_TRUE(dlg.SelectSystem(TzWHRRDlg::ssSystem2));
}

TEST_F(RenewableHWSPage, StorageAndInstantaneousSystemsClearEachOther) {
  TzWHRRDlg &dlg = zWHRRDlg();
  dlg.zTableStringToLookup = WWHRTable;
  dlg.FillLists();
  ChooseBrand(dlg.WWHRManufacturersCB, "Fixture");
  ChooseRow(dlg.WWHRSG, "Shower Tray A");
  ASSERT_TRUE(dlg.SelectSystem(TzWHRRDlg::ssSystem1));
  // Counts other than 0 are set first, so that the zeros after choosing the storage system show a
  // real reset.
  dlg.WWHR_ShowersWithBath1EC->setValue(2);
  dlg.WWHR_ShowersWithOUTBath1EC->setValue(1);
  ChooseRow(dlg.WWHRSG, "Store 90");
  ASSERT_TRUE(dlg.SelectSystem(TzWHRRDlg::ssStorage));
  EXPECT_EQ(dlg.System1ST->text(), "");
  EXPECT_EQ(dlg.SavedSystem1ST->text(), "");
  EXPECT_EQ(dlg.WWHR_ShowersWithBath1EC->value(), 0);
  EXPECT_EQ(dlg.WWHR_ShowersWithOUTBath1EC->value(), 0);
  EXPECT_EQ(dlg.SavedStorageSystemST->text(), Store);
  // The opposite direction: the storage counts and volume are filled so that choosing an
  // instantaneous system has something to clear.
  dlg.WWHRTotalShowersAndBathsSP->setValue(3);
  dlg.WWHRDedicatedStorageVolumeEC->setText("90");
  ChooseRow(dlg.WWHRSG, "Shower Tray A");
  ASSERT_TRUE(dlg.SelectSystem(TzWHRRDlg::ssSystem1));
  EXPECT_EQ(dlg.SavedStorageSystemST->text(), "");
  EXPECT_EQ(dlg.WWHRTotalShowersAndBathsSP->value(), 0);
  EXPECT_EQ(dlg.WWHRDedicatedStorageVolumeEC->text(), "");
  // A count set below 0 goes back to 0.
  dlg.WWHR_TotalBatherroomsEC->setValue(-3);
  EXPECT_EQ(dlg.WWHR_TotalBatherroomsEC->value(), 0);
}

TEST_F(RenewableHWSPage, WWHRSLookupWritesTheDwellingAndDisconnectsShowers) {
  // One outlet for each kind of connection: system 1, system 2 and storage.
  std::vector<std::unique_ptr<TSAP_10_ShowerOutlet>> outlets;
  outlets.push_back(std::make_unique<TSAP_10_ShowerOutlet>(sotVentedHotWaterSystem,
                                                           ctwInstantaneousWWHRS1, 0, 8));
  outlets.push_back(std::make_unique<TSAP_10_ShowerOutlet>(sotVentedHotWaterSystem,
                                                           ctwInstantaneousWWHRS2, 0, 8));
  outlets.push_back(
      std::make_unique<TSAP_10_ShowerOutlet>(sotVentedHotWaterSystem, ctwStorageWWHRS, 0, 8));
  int refilled = 0;
  // The page gets a pointer to this vector, so it changes the test's own outlets and the checks
  // below read the same objects.
  Page->ShowerOutlets = [&] { return &outlets; };
  Page->OnShowerOutletsChanged = [&] { ++refilled; };

  // The handler must be registered before the click, because the click opens a modal dialog and
  // returns only once that has closed.
  WhenModal<TzWHRRDlg>([](TzWHRRDlg &Dlg) {
    EXPECT_EQ(Dlg.windowTitle(), "WWHR Database");
    EXPECT_EQ(Dlg.DataBaseVersionNumberST->text(), "Database revision 501");
    EXPECT_EQ(Dlg.zTableFormatST->text(), "$353,454");
    ChooseBrand(Dlg.WWHRManufacturersCB, "Fixture");
    ChooseRow(Dlg.WWHRSG, "Shower Tray A");
    Dlg.SelectSystem1BT->click();
    Dlg.WWHR_TotalBatherroomsEC->setValue(2);
    Dlg.WWHR_ShowersWithBath1EC->setValue(1);
    Dlg.WWHR_ShowersWithOUTBath1EC->setValue(1);
  });
  Page->WasteWaterHeatRecovery1DBBT->click();

  // AS slot 4 holds the record of system 1 and slot 5 that of system 2, each as the full product
  // text. Nothing was chosen for system 2, so slot 5 is empty.
  EXPECT_EQ(D().getAS(4), TrayA);
  EXPECT_EQ(D().getAS(5), "");
  EXPECT_EQ(D().getAI(14), 2);
  EXPECT_EQ(D().getAI(15), 1);
  EXPECT_EQ(D().getAI(16), 1);
  ASSERT_NE(D().WWHRSystem1(), nullptr);
  EXPECT_EQ(D().WWHRSystem1()->Index, 717001);
  EXPECT_TRUE(D().WWHRSystem1()->IsInstantaneous());
  EXPECT_EQ(Page->WasteWaterHeatRecoveryDBST->text(),
            "Fixture Shower Tray A System A 37.60 0.98 / ");
  EXPECT_TRUE(Page->WasteWaterHeatRecoveryCB->isChecked());
  EXPECT_EQ(CancelDisabled, 1);
  EXPECT_EQ(DwellingChanged, 1);
  // Only the outlet on system 1 keeps its connection.
  EXPECT_EQ(outlets[0]->ShowerWWHRS(), ctwInstantaneousWWHRS1);
  // The dwelling now has no system 2 and no storage system, so these two outlets lose their
  // connection. The refill callback still comes only once for both.
  EXPECT_EQ(outlets[1]->ShowerWWHRS(), ctwNone);
  EXPECT_EQ(outlets[2]->ShowerWWHRS(), ctwNone);
  EXPECT_EQ(refilled, 1);

  // The next look-up starts from what the dwelling holds; Cancel changes nothing.
  const QStringList before = sap10editor::Snapshot(D());
  WhenModal<TzWHRRDlg>(
      [](TzWHRRDlg &Dlg) {
        EXPECT_EQ(Dlg.SavedSystem1ST->text(), TrayA);
        EXPECT_EQ(Dlg.WWHR_TotalBatherroomsEC->value(), 2);
        EXPECT_EQ(Dlg.WWHRManufacturersCB->currentText(), "Fixture");
        // Clears the system in the dialog only. As the dialog is then rejected, the dwelling keeps
        // tray A.
        Dlg.ClearSystem1BT->click();
      },
      QDialog::Rejected);
  Page->WasteWaterHeatRecovery1DBBT->click();
  EXPECT_EQ(sap10editor::Snapshot(D()), before);
  EXPECT_EQ(CancelDisabled, 1);
}

// A storage product shares AS slot 4 with instantaneous system 1, so the kind of the product, not
// the slot, tells them apart. On reopening, the picker must use it to put the record back in its
// storage field.
TEST_F(RenewableHWSPage, StorageWWHRSIsStoredAsSystem1) {
  WhenModal<TzWHRRDlg>([](TzWHRRDlg &Dlg) {
    ChooseBrand(Dlg.WWHRManufacturersCB, "Fixture");
    ChooseRow(Dlg.WWHRSG, "Store 90");
    Dlg.SelectStorageBT->click();
    Dlg.WWHRTotalShowersAndBathsSP->setValue(3);
    Dlg.WWHR_BathsAndShowersToWWHRSSP->setValue(2);
    // Differs from the 90 in the product record, so the check on AR slot 31 proves that the typed
    // volume is stored.
    Dlg.WWHRDedicatedStorageVolumeEC->setText("95");
  });
  Page->WasteWaterHeatRecovery1DBBT->click();
  EXPECT_EQ(D().getAS(4), Store);
  ASSERT_NE(D().WWHRSystem1(), nullptr);
  EXPECT_TRUE(D().WWHRSystem1()->IsStorage());
  Page->TransferData(2);
  EXPECT_TRUE(D().isStorageWWHRS());
  EXPECT_EQ(D().getAI(65), 3);
  EXPECT_EQ(D().getAI(66), 2);
  EXPECT_DOUBLE_EQ(D().getAR(31), 95);
  EXPECT_EQ(Page->WWHRDedicatedStorageVolumeEC->text(), "95.00");
  // Shown again as the storage system.
  WhenModal<TzWHRRDlg>(
      [](TzWHRRDlg &Dlg) {
        EXPECT_EQ(Dlg.SavedStorageSystemST->text(), Store);
        EXPECT_EQ(Dlg.SavedSystem1ST->text(), "");
      },
      QDialog::Rejected);
  Page->WasteWaterHeatRecovery1DBBT->click();
}

TEST_F(RenewableHWSPage, FGHRSLookupStoresTheProductAndShowsItsPVModule) {
  WhenModal<TzFGHRDlg>([](TzFGHRDlg &Dlg) {
    EXPECT_EQ(Dlg.windowTitle(), "FGHRS Database");
    EXPECT_EQ(Dlg.SavedSystemST->text(), "...");
    ASSERT_EQ(Dlg.FGHRManufacturersCB->count(), 2);
    ChooseBrand(Dlg.FGHRManufacturersCB, "Fixture");
    ASSERT_EQ(Dlg.FGHRSG->rowCount(), 2);
    // Two equations: seven columns each after the 23 of the product.
    EXPECT_EQ(Dlg.FGHRSG->columnCount(), 23 + 14);
    EXPECT_EQ(Dlg.FGHRSG->horizontalHeaderItem(30)->text(), "Space heating requirement B");
    ASSERT_GE(RowOf(Dlg.FGHRSG, "FGHRS PV"), 0);
    EXPECT_EQ(Dlg.FGHRSG->item(RowOf(Dlg.FGHRSG, "FGHRS PV"), 36)->text(), "1.600");
    // No select button is needed as in the WWHRS picker: the current row is what the page takes
    // when the dialog is accepted.
    ChooseRow(Dlg.FGHRSG, "FGHRS PV");
  });
  Page->FlueGassHeatRecoveryDBBT->click();
  EXPECT_EQ(D().getAS(6), FlueA);
  ASSERT_NE(D().GetFGHRSystem(), nullptr);
  EXPECT_EQ(D().GetFGHRSystem()->Index, 723001);
  EXPECT_TRUE(Page->FlueGasHeatRecoveryCB->isChecked());
  EXPECT_FALSE(Page->FGHRS_PV_GB->isHidden());
  EXPECT_EQ(Page->FlueGasHeatRecoveryDBST->text(), D().GetFGHRSystem()->getSummaryStr());
  EXPECT_EQ(CancelDisabled, 1);

  // Reopened on the current product; a product without PV hides the module.
  WhenModal<TzFGHRDlg>([](TzFGHRDlg &Dlg) {
    EXPECT_EQ(Dlg.FGHRManufacturersCB->currentText(), "Fixture");
    // The picker has to restore the brand before the row, since the grid lists only the chosen
    // brand's products.
    EXPECT_EQ(Dlg.FGHRSG->currentRow(), RowOf(Dlg.FGHRSG, "FGHRS PV"));
    ChooseRow(Dlg.FGHRSG, "FGHRS 2");
  });
  Page->FlueGassHeatRecoveryDBBT->click();
  EXPECT_EQ(D().getAS(6), FlueB);
  EXPECT_TRUE(Page->FGHRS_PV_GB->isHidden());

  // Cancel leaves it all.
  const QStringList before = sap10editor::Snapshot(D());
  WhenModal<TzFGHRDlg>([](TzFGHRDlg &Dlg) { ChooseRow(Dlg.FGHRSG, "FGHRS PV"); },
                       QDialog::Rejected);
  Page->FlueGassHeatRecoveryDBBT->click();
  EXPECT_EQ(sap10editor::Snapshot(D()), before);
  EXPECT_EQ(D().getAS(6), FlueB);
}

// The brand is offered although its one product is filtered out of the grid, and choosing it gives
// exactly one prompt.
TEST_F(RenewableHWSPage, AManufacturerOfIntegralOnlyProductsListsNothing) {
  TzFGHRDlg &dlg = zFGHRDlg();
  dlg.zTableStringToLookup = FGHRTable;
  dlg.FillLists();
  ChooseBrand(dlg.FGHRManufacturersCB, "Builtin");
  EXPECT_EQ(dlg.FGHRSG->rowCount(), 0);
  EXPECT_EQ(Prompts.Texts(),
            QStringList{"This manufacturer does not make a system that matches your criteria."});
}

TEST_F(RenewableHWSPage, Screenshots) {
  TSAP_Data &s = *D().SAP_Data();
  s.SolarPannelArea = 3.5;
  s.SolarCollectorType = id_FlatPannelSolarCollectorType;
  s.SolarZeroLossEff = 0.75;
  s.SolarCollectorHeatLossCoef = 6;
  s.SolarTankVolume = 150;
  s.SolarPannelPitch = id_45SolarPannelPitch;
  D().SAP_10_Data()->CustomSolarPannelPitch = 45;
  D().SAP_10_Data()->SAP10SolarTankDirections = std_South;
  D().SAP_10_Data()->SolarServiceProvision = sspWaterHeatingOnly;
  D().SetAR(24, 0.0161);
  Page->TransferData(1);
  WhenModal<TzWHRRDlg>([](TzWHRRDlg &Dlg) {
    ChooseBrand(Dlg.WWHRManufacturersCB, "Fixture");
    ChooseRow(Dlg.WWHRSG, "Shower Tray A");
    Dlg.SelectSystem1BT->click();
    // Tray B goes into system 2 because a SAP 10 dwelling accepts only a System B product there.
    ChooseRow(Dlg.WWHRSG, "Shower Tray B");
    Dlg.SelectSystem2BT->click();
    Dlg.WWHR_TotalBatherroomsEC->setValue(2);
    Dlg.WWHR_ShowersWithBath1EC->setValue(1);
    Dlg.WWHR_ShowersWithOUTBath2EC->setValue(1);
    Dlg.show();
    Screenshot(Dlg, "zWHRRDlg");
  });
  Page->WasteWaterHeatRecovery1DBBT->click();
  WhenModal<TzFGHRDlg>([](TzFGHRDlg &Dlg) {
    ChooseBrand(Dlg.FGHRManufacturersCB, "Fixture");
    ChooseRow(Dlg.FGHRSG, "FGHRS PV");
    Screenshot(Dlg, "zFGHRDlg");
  });
  Page->FlueGassHeatRecoveryDBBT->click();
  Page->resize(1180, 640);
  Page->show();
  Screenshot(*Page, "Sap10RenewableHWSPage");
  // The page must fit the size it was just given. A layout whose minimum grows beyond 1180 by 640
  // fails here.
  EXPECT_LE(Page->minimumSizeHint().width(), 1180);
  EXPECT_LE(Page->minimumSizeHint().height(), 640);
}

} // namespace
