// The heating controls picker opened from the primary heating page: its manufacturer list and
// rows for table "$371,473", the manufacturer details, the product status on OK, and what the
// page writes into the dwelling after OK, Cancel and "Clear".

#include "Sap10EditorWindowTestFixture.h"
#include "Sap10ProductRecords.h"
#include "Sap10TablesRegistration.h"
#include "uHeatingControlsSAP10Dlg.h"
#include "uProductDatabasesSingle.h"
#include "uSap10PrimaryHeatingPage.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <optional>

using sap10editor::EditorTest;
using uidlgtest::WhenModal;

namespace {

// One constant serves for storing the records and for checking the table label, so the two cannot
// drift apart.
const QString Table = QStringLiteral("$371,473");
// Laid out as the SAP 10 product file has them (the test fixture's two controllers, and
// made-up ones of another brand and of status 1 and 2).
const QString ZoneControl = QStringLiteral("720001,020900,0,2021/Mar/01 10:00,Fixture Products "
                                           "Ltd,Fixture,Zone Control,,2019,current,,2,1,"
                                           "1,1,6,,,1,2,,,");
// Has the same maker and status 0 as the zone controller, so the brand "Fixture" gets two rows and
// the order by model can be checked.
const QString WeatherComp = QStringLiteral("720002,020900,0,2021/Mar/01 10:00,Fixture Products "
                                           "Ltd,Fixture,Weather Comp,,2019,current,,1,1,"
                                           "1,1,2,,,0,1,,,");
// The third field is the product status, here 1, which the picker refuses. Its maker number 020901
// has no maker record in these tests.
const QString Illustrative = QStringLiteral(
    "720101,020901,1,2021/Mar/01 10:00,Other Controls,Other,Illustrative,,2019,current,,3,1,1,1,2,,"
    ",2,1,,,");
// Status 2, which needs a confirmation. The "X" after the model name is shown too: the page's
// label becomes "Other Doubtful X".
const QString UnderInvestigation = QStringLiteral(
    "720102,020901,2,2021/Mar/01 10:00,Other Controls,Other,Doubtful,X,2019,current,,3,1,1,1,2,,,3,"
    "1,,,");
// The first field, 020900, is the maker number in the second field of the two Fixture controllers.
// Seven of the fields after it are not empty, and those are the seven lines the picker lists.
const QString Maker = QStringLiteral("020900,Fixture Products Ltd,1 Test Road,,,,Testtown,,,TT1 "
                                     "1TT,01234 567890,www.fixture.example,"
                                     "2021/Mar/01 00:00");

class HeatingControlsPicker : public EditorTest {
protected:
  void SetUp() override {
    // The base fixture is set up first, since the dwelling and the prompts used below come from
    // it.
    EditorTest::SetUp();
    RegisterSapTableSeams();
    FDb.emplace();
    // The optional and the reference inside it are both unwrapped here. Db is a plain pointer that
    // holds good as long as FDb keeps its reference.
    Db = &**FDb;
    // The lists are created if they do not exist yet, then emptied, so records of an earlier test
    // cannot show up in the picker.
    if (!Db->PCDBListsCreated())
      Db->CreatePCDBLists();
    Db->ResetProductLists();
    Db->PCDF10_Inf()->SetRevisionNo("501");
    for (const QString &line : {ZoneControl, WeatherComp, Illustrative, UnderInvestigation})
      ASSERT_TRUE(Db->AddProductRecord(Db->HeatingControlsSAP10List(),
                                       TProductRecordClass::THeatingControlSAP10, Table, line));
    // The same brand under a table of the older files stays out of the list.
    ASSERT_TRUE(Db->AddProductRecord(
        Db->HeatingControlsSAP10List(), TProductRecordClass::THeatingControlSAP10,
        QStringLiteral("$371,471"),
        QString(ZoneControl).replace("720001", "720009").replace("Fixture,", "Older,")));
    ASSERT_TRUE(Db->AddProductRecord(Db->BoilerMakers2009List(),
                                     TProductRecordClass::TBoilerMaker2005, QString(), Maker));
    Page = std::make_unique<TSap10PrimaryHeatingPage>(nullptr);
    // The page needs its dwelling before TransferData(1), which fills the controls from it. The
    // two callbacks only count, so a test can tell a stored choice from a cancelled one.
    Page->SetDwelling(&D());
    Page->OnDisableCancel = [this] { ++CancelDisabled; };
    Page->OnDwellingChanged = [this] { ++DwellingChanged; };
    Page->TransferData(1);
  }
  void TearDown() override {
    // The page goes first, while the products are still there. The lists are then emptied through
    // Db, which must happen before FDb gives up the object that Db points to.
    Page.reset();
    Db->ResetProductLists();
    FDb.reset(); // before the test folders release every singleton
    EditorTest::TearDown();
  }
  // Selects the manufacturer and the row of the model, as a user's clicks do.
  static void ChooseProduct(THeatingControlsSAP10Dlg &Dlg, const QString &Brand,
                            const QString &Model) {
    QComboBox *makers = Dlg.HeatingControlsManufacturersCB;
    const int i = makers->findText(Brand);
    ASSERT_GE(i, 0) << qPrintable(Brand);
    makers->setCurrentIndex(i);
    // Setting the index from code does not emit activated(), which Qt sends for a user's choice
    // alone. It is sent by hand so that the picker runs the same change as after a click.
    emit makers->activated(i);
    // Column 5 holds the model. When no row matches, nothing new is selected, and the caller's
    // later checks have to show it.
    for (int r = 0; r < Dlg.HeatingControlsSG->rowCount(); ++r)
      if (Dlg.HeatingControlsSG->item(r, 5) && Dlg.HeatingControlsSG->item(r, 5)->text() == Model)
        Dlg.HeatingControlsSG->selectRow(r);
  }
  QString RowText(THeatingControlsSAP10Dlg &Dlg, int Row) {
    QStringList cells;
    // Cells without an item become empty text, so the joined row keeps one part for each column.
    for (int c = 0; c < Dlg.HeatingControlsSG->columnCount(); ++c)
      cells << (Dlg.HeatingControlsSG->item(Row, c) ? Dlg.HeatingControlsSG->item(Row, c)->text()
                                                    : QString());
    return cells.join('|');
  }

  // Optional so that the reference can be taken after the base set-up and released at a chosen
  // point in TearDown, instead of with the fixture's own members.
  std::optional<TSingletonRef<TProductDatabasesSingle>> FDb;
  TProductDatabasesSingle *Db = nullptr; // of FDb
  std::unique_ptr<TSap10PrimaryHeatingPage> Page;
  int CancelDisabled = 0;
  int DwellingChanged = 0;
};

TEST_F(HeatingControlsPicker, ChoosingAControllerWritesTheDwelling) {
  EXPECT_EQ(Page->HeatingControlDBST->text(), "...");
  // The checks sit in a callback that runs when the picker opens. If it never opened they would
  // all be skipped silently, so this flag turns that into a failure.
  bool looked = false;
  // Registered before the button is clicked, because the click does not return until the picker
  // has closed. Later calls that pass QDialog::Rejected stand for Cancel.
  WhenModal<THeatingControlsSAP10Dlg>([&](THeatingControlsSAP10Dlg &dlg) {
    looked = true;
    EXPECT_EQ(dlg.windowTitle(), "Heating Controls Database");
    EXPECT_EQ(dlg.zTableFormatST->text(), Table);
    EXPECT_EQ(dlg.DataBaseVersionNumberST->text(), "Database revision 501");
    EXPECT_EQ(dlg.SavedSystemST->text(), "...");
    EXPECT_EQ(dlg.HeatingControlsSG->columnCount(), 16);
    EXPECT_EQ(dlg.HeatingControlsSG->horizontalHeaderItem(15)->text(), "Delayed start");
    QStringList makers;
    for (int i = 0; i < dlg.HeatingControlsManufacturersCB->count(); ++i)
      makers << dlg.HeatingControlsManufacturersCB->itemText(i);
    EXPECT_EQ(makers, QStringList({"Fixture", "Other"})) << "sorted, one each, this table only";
    ChooseProduct(dlg, "Fixture", "Weather Comp");
    // Four records lie in this table, two of them from this brand. Sorted by model, "Weather Comp"
    // is row 0 and "Zone Control" row 1, the reverse of the order in which they were added.
    EXPECT_EQ(dlg.HeatingControlsSG->rowCount(), 2);
    // The maker number 020900 is shown as a number and loses its leading zero. The empty part
    // after the model is the blank field that holds "X" in another record.
    EXPECT_EQ(RowText(dlg, 1), "720001|2021/Mar/01 10:00|20900|Fixture Products Ltd|Fixture|"
                               "Zone Control||2019|current|TTZC|1|1|1|0.00|0.00|No");
    EXPECT_EQ(dlg.BoilerMakerAddressLB->count(), 7);
    EXPECT_EQ(dlg.BoilerMakerAddressLB->item(0)->text(), "Fixture Products Ltd");
    EXPECT_EQ(dlg.BoilerMakerAddressLB->item(6)->text(), "2021/Mar/01 00:00");
  });
  Page->SelectHeatingControlDBBT->click();
  ASSERT_TRUE(looked);
  // The dwelling keeps the whole record line as well as the parsed product, so both are compared
  // with the chosen record.
  EXPECT_EQ(D().HeatingControlOrginalStr, WeatherComp);
  ASSERT_NE(D().HeatingControlPCDF, nullptr);
  EXPECT_EQ(D().HeatingControlPCDF->Index(), 720002);
  EXPECT_EQ(D().HeatingControlPCDF->TableStr(), Table);
  // The label joins brand, model and the text after it with spaces. That last text is empty here,
  // which leaves the space at the end.
  EXPECT_EQ(Page->HeatingControlDBST->text(), "Fixture Weather Comp ");
  EXPECT_EQ(CancelDisabled, 1);
  EXPECT_EQ(DwellingChanged, 1);

  // Opened again, the stored product is preselected; Cancel keeps it.
  WhenModal<THeatingControlsSAP10Dlg>(
      [&](THeatingControlsSAP10Dlg &dlg) {
        EXPECT_EQ(dlg.SavedSystemST->text(), WeatherComp);
        EXPECT_EQ(dlg.HeatingControlsManufacturersCB->currentText(), "Fixture");
        EXPECT_EQ(dlg.HeatingControlsSG->currentRow(), 0) << "listed by model";
        // Another row is chosen before Cancel, so the checks below prove that the choice was
        // dropped and not merely that nothing was touched.
        ChooseProduct(dlg, "Fixture", "Zone Control");
      },
      QDialog::Rejected);
  Page->SelectHeatingControlDBBT->click();
  EXPECT_EQ(D().HeatingControlOrginalStr, WeatherComp);
  EXPECT_EQ(Page->HeatingControlDBST->text(), "Fixture Weather Comp ");
  EXPECT_EQ(CancelDisabled, 1);

  // Clear empties the record; the next opening preselects nothing.
  Page->ClearSelectHeatingControlDatabaseBT->click();
  EXPECT_TRUE(D().HeatingControlOrginalStr.isEmpty());
  // Clearing leaves the product object in place but empty, so it can still be dereferenced here.
  EXPECT_TRUE(D().HeatingControlPCDF->getSummaryStr().isEmpty());
  // The label is blank straight after Clear and shows "..." once TransferData(1) has filled the
  // page again, as the end of the test checks.
  EXPECT_EQ(Page->HeatingControlDBST->text(), "");
  // OK counted one change and Clear the second. Cancel in between added none.
  EXPECT_EQ(DwellingChanged, 2);
  WhenModal<THeatingControlsSAP10Dlg>(
      [&](THeatingControlsSAP10Dlg &dlg) {
        EXPECT_EQ(dlg.SavedSystemST->text(), "...");
        EXPECT_EQ(dlg.HeatingControlsManufacturersCB->currentIndex(), -1);
      },
      QDialog::Rejected);
  Page->SelectHeatingControlDBBT->click();
  EXPECT_TRUE(D().HeatingControlOrginalStr.isEmpty());
  Page->TransferData(1);
  EXPECT_EQ(Page->HeatingControlDBST->text(), "...");
}

TEST_F(HeatingControlsPicker, ProductStatusDecides) {
  // Status 1 is refused with its text and keeps the picker open; status 2 needs a Yes.
  Prompts.QueueAnswer(pbNo);
  // The answers are used in order: No for the first question and Yes for the second. The refusal
  // of status 1 is a message without a choice and uses up neither.
  Prompts.QueueAnswer(pbYes);
  WhenModal<THeatingControlsSAP10Dlg>([&](THeatingControlsSAP10Dlg &dlg) {
    ChooseProduct(dlg, "Other", "Illustrative");
    dlg.OKBT->click();
    EXPECT_TRUE(dlg.isVisible());
    // The refused product must not appear as the saved one.
    EXPECT_EQ(dlg.SavedSystemST->text(), "...");
    ChooseProduct(dlg, "Other", "Doubtful");
    dlg.OKBT->click();
    EXPECT_TRUE(dlg.isVisible()) << "No keeps it open";
    dlg.OKBT->click();
    EXPECT_FALSE(dlg.isVisible());
  });
  Page->SelectHeatingControlDBBT->click();
  const QStringList texts = Prompts.Texts();
  // One refusal and two questions, the second asked because OK was pressed again after No. Fatal,
  // as the texts are indexed below.
  ASSERT_EQ(texts.size(), 3);
  EXPECT_TRUE(texts[0].contains("illustrative (non-existent)")) << qPrintable(texts[0]);
  EXPECT_EQ(texts[1], "The status of this product is \"under investigation\". Are you sure you "
                      "want to use it?");
  EXPECT_EQ(D().HeatingControlOrginalStr, UnderInvestigation);
  EXPECT_EQ(Page->HeatingControlDBST->text(), "Other Doubtful X");
}

TEST_F(HeatingControlsPicker, OkWithoutAProductChangesNothing) {
  WhenModal<THeatingControlsSAP10Dlg>(
      [&](THeatingControlsSAP10Dlg &dlg) {
        // No manufacturer chosen: the empty row's reference is not a whole number.
        dlg.OKBT->click();
        // The error must leave the picker open, so the user can still choose a product or cancel.
        EXPECT_TRUE(dlg.isVisible());
      },
      QDialog::Rejected);
  Page->SelectHeatingControlDBBT->click();
  ASSERT_EQ(Errors().size(), 1);
  EXPECT_TRUE(Errors()[0].contains("'' is not a valid integer value")) << qPrintable(Errors()[0]);
  EXPECT_TRUE(D().HeatingControlOrginalStr.isEmpty());
  // The page reports a change only after an accepted product, so the failed OK followed by Cancel
  // must leave the counter at 0.
  EXPECT_EQ(CancelDisabled, 0);
  EXPECT_EQ(Page->HeatingControlDBST->text(), "...");
}

TEST_F(HeatingControlsPicker, Screenshot) {
  WhenModal<THeatingControlsSAP10Dlg>(
      [&](THeatingControlsSAP10Dlg &dlg) {
        // A selected product fills the rows and the maker's details for the picture. The picker is
        // then cancelled, so the dwelling is not written.
        ChooseProduct(dlg, "Fixture", "Zone Control");
        EditorTest::Screenshot(dlg, "sap10_heating_controls_picker");
      },
      QDialog::Rejected);
  Page->SelectHeatingControlDBBT->click();
}

} // namespace
