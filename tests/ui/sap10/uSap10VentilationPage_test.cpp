// The ventilation page and its mechanical-ventilation dialogs driven through their widgets: the
// visibility rules of the ventilation type and the q50 source, the transfer both ways, the
// product and duct look-ups (made-up SAP 10 products, and a duct of the real PCDB file) and
// "Enter details...", each marking the project changed, and the EPC XML of the result, read
// back and through the project file.

#include "../../epcxml/EpcFixtureDwellings.h"
#include "../../epcxml/EpcSchemaValidation.h"
#include "../uvalue/UvalueDialogTestHelpers.h"
#include "Sap10TablesRegistration.h"
#include "TestSupport.h"
#include "uBoilerMakerRecord.h"
#include "uEpcCleanup.h"
#include "uMVHRDuctDlg.h"
#include "uMVHRDuctRecord.h"
#include "uMechVentDB_SAP10_Dlg.h"
#include "uProductDatabasesSingle.h"
#include "uProductList.h"
#include "uProductRecord.h"
#include "uQelSingle.h"
#include "uSap10VentilationPage.h"
#include "uSingle.h"
#include "uUserDefinedMechVentDetailsForm.h"
#include "uUvalueAndSAPProject.h"
#include "uXML_SAP10_Generation.h"
#include "uXML_SAP10_Reading.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// The table strings that the picker is expected to look up: this one for the central products, the
// next for the decentralised ones. AddProduct loads the fixture lines under the same strings.
const QString Central = QStringLiteral("$323,431");
const QString Decentral = QStringLiteral("$322,428");
// An MVHR (main type 3) tested with 1 and 2 additional wet rooms.
const QString MVHR300 = QStringLiteral("718101,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,"
                                       "Fixture,MVHR 300,Q1,2019,current,,3,0,2,1,3,2,1,21,0.60,"
                                       "90,2,29,0.70,88");
// The brand is written "fixture" in lower case, unlike the product above, to show how brands are
// listed and compared. Its three tested configurations, for 1, 2 and 3 wet rooms, make the
// picker's grid wider than the two of MVHR 300 would.
const QString MVHR400 = QStringLiteral("718102,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,"
                                       "fixture,MVHR 400,,2019,current,,3,0,1,2,2,3,1,21,0.5,91,"
                                       "2,29,0.6,90,3,37,0.7,89");
// The six fan powers stand in the line in the order 0.35, 0.26, 0.43, 0.31, 0.31, 0.25. The
// look-up stores them as room, duct and wall, with the kitchen before the other wet rooms in each
// pair.
const QString Fan100 =
    QStringLiteral("719101,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,"
                   "Fixture,Fan 100,,2019,current,,2,6,1,13.0,Boost,0.35,2,8.0,"
                   "10 l/s,0.26,3,13.0,Boost,0.43,4,8.0,10 l/s,0.31,5,13.0,Boost,"
                   "0.31,6,8.0,10 l/s,0.25");
// The maker of the products above.
const QString FixtureMaker =
    QStringLiteral("020900,Fixture Products Ltd,,1 Road,,,Town,,AB1 2CD,,01234 567890,"
                   "www.example.com,2021/Mar/01 10:00");

// Runs the page on a dwelling that can also be written as EPC XML, with its own project as the
// current one and product lists that start without ventilation products. The two callbacks record
// what the page reports: that Cancel must be disabled, and how often the dwelling changed.
class VentilationPage : public uidlgtest::DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Messages are recorded instead of shown, so a refused OK does not block the test and its text
    // can be compared.
    SetPromptService(&Prompts);
    RegisterSapTableSeams();
    // The page marks the current project as changed, so the fixture puts its own project there and
    // keeps the previous one for TearDown.
    FPrevious = std::exchange(CurrentProject, &FProject);
    // An optional lets the reference to the product databases be taken here and given back in
    // TearDown, instead of living as long as the fixture object.
    Products.emplace();
    (*Products)->CreatePCDBLists();
    (*Products)->PCDF10_Inf()->SetRevisionNo("501");
    Epc = std::make_unique<TEpcFixture>();
    Page = std::make_unique<TSap10VentilationPage>(nullptr);
    Page->OnDisableCancel = [this] { CancelDisabled = true; };
    Page->OnDwellingChanged = [this] { ++Changes; };
    Page->SetDwelling(&D());
    Page->TransferData(1);
    // Comes last, so that a project found dirty later was changed by the test's own steps and not
    // by filling the page.
    FProject.SetDirty(false);
  }
  void TearDown() override {
    // The page goes first and the shared dialogs next, while the dwelling and the product lists
    // they worked on still exist. The lists are destroyed before the reference to their owner is
    // released.
    Page.reset();
    FreeMechVentDB_SAP10_Dlg();
    FreeMVHRDuctDlg();
    FreeUserDefinedMechVentDetailsForm();
    Epc.reset();
    (*Products)->DestroyPCDBLists();
    Products.reset();
    CurrentProject = FPrevious;
    SetPromptService(nullptr);
    DialogTest::TearDown();
  }
  TSAP_10_Dwelling &D() { return Epc->D(); }
  TSAP_Data &S() { return *D().SAP_Data(); }
  // The first star opens the optional, the second the singleton reference. It may be used between
  // SetUp and TearDown, while the optional holds a value.
  TProductDatabasesSingle &Db() { return **Products; }
  void AddProduct(TProductList &List, TProductRecordClass Class, const QString &Table,
                  const QString &Line) {
    ASSERT_TRUE(Db().AddProductRecord(List, Class, Table, Line)) << qPrintable(Line);
  }
  void AddVentilationProducts() {
    AddProduct(Db().CentralMEVSAP10List(), TProductRecordClass::TCentralMEV_MVHR_SAP10, Central,
               MVHR300);
    AddProduct(Db().CentralMEVSAP10List(), TProductRecordClass::TCentralMEV_MVHR_SAP10, Central,
               MVHR400);
    AddProduct(Db().DeCentralMEVSAP10List(), TProductRecordClass::TDeCentralMEV_SAP10, Decentral,
               Fan100);
  }
  // The index counts the blank first item as 0. The tests use 4 for MVHR, 6 for positive input
  // from the loft and 8 for decentralised extract.
  void ChooseVentilationType(int Index) { Page->VentilationTypeCB->setCurrentIndex(Index); }
  void AddMaker() {
    AddProduct(Db().BoilerMakers2012List(), TProductRecordClass::TBoilerMaker2005, QString(),
               FixtureMaker);
  }
  // Picks the product of that index through the page's look-up, the wet rooms set to 2.
  void LookUp(int VentilationType, const QString &Index) {
    ChooseVentilationType(VentilationType);
    // The action is registered before the click, because click() does not return until the modal
    // dialog is closed.
    uidlgtest::WhenModal<TMechVentDB_SAP10_Dlg>([Index](TMechVentDB_SAP10_Dlg &d) {
      d.MechVentrManufacturersCB->setCurrentText("Fixture");
      // The row is found by the product index in column 0, so the test does not depend on how the
      // grid is sorted.
      for (int r = 0; r < d.MechVentSG->rowCount(); ++r)
        if (d.MechVentSG->item(r, 0)->text() == Index)
          d.MechVentSG->setCurrentCell(r, 0);
      d.MechVentNumberOfWetRoomsEC->setValue(2);
      // Two fan counts with different values, the first and the fourth. For a decentralised
      // product they end up as Kit_Room_Num 1 and Other_Duct_Num 2, which would show a mix-up of
      // the fields.
      d.Num_EC[0]->setValue(1);
      d.Num_EC[3]->setValue(2);
    });
    Page->LookupMechVentDBBT->click();
  }
  // The page reopened on the dwelling: a new page, filled from it.
  std::unique_ptr<TSap10VentilationPage> Reopened(TSAP_10_Dwelling &Dwelling) {
    auto again = std::make_unique<TSap10VentilationPage>(nullptr);
    again->SetDwelling(&Dwelling);
    again->TransferData(1);
    return again;
  }
  // The dwelling written as EPC XML and read back into a new one.
  std::unique_ptr<TSAP_10_Dwelling> ReadBack() {
    QString result;
    auto read = ReadSap10DwellingFromXml(
        Epc->Text(), TSapTablesContext(&Epc->Fuels, Epc->Heating.get()), result);
    // The reader reports problems through this string, so a dwelling that came back with a message
    // still fails the check.
    EXPECT_EQ(result, "");
    return read;
  }
  // Loads the published 2012 file and picks a duct of "Airflex Pro" through the duct picker;
  // the duct's line, or empty when the file is not there.
  QString PickRealDuct() {
    Db().ResetForLoading();
    Db().PCDF2012_Inf()->SetFilename(vuvtest::SharedDir() + "/anchors/pcdb/pcdf2012.dat");
    Db().LoadPCDF2012();
    // An empty list means that the file could not be loaded; the caller gets an empty line and
    // stops on its own ASSERT.
    if (Db().MVHRDuct2012List().Count() == 0)
      return QString();
    ChooseVentilationType(4);
    TMVHRDuctDlg &d = MVHRDuctDlg();
    Page->SetupDuctPicker(d);
    EXPECT_EQ(d.zTableStringToLookup, "$341,442");
    // Must follow SetupDuctPicker, which sets the SAP 10 table string, and come before show and
    // the choice of the manufacturer, which use the string.
    d.zTableStringToLookup = "$341,441"; // the published file holds the SAP 2012 duct table
    d.show();
    d.ManufacturersCB->setCurrentText("Airflex Pro");
    if (!d.SelectedProduct())
      return QString();
    EXPECT_EQ(d.MechVentDuctSG->item(0, 8)->text(), "semi-rigid");
    EXPECT_EQ(d.MechVentDuctSG->item(0, 2)->text(), "Airflow Developments Ltd");
    const QString line = d.SelectedProduct()->OriginalStr();
    // The dialog is shown without its modal loop, so the step that the page would take after OK,
    // reading the picker, is called by hand.
    d.done(QDialog::Accepted);
    Page->ReadDuctPicker(d);
    return line;
  }

  TRecordingPromptService Prompts;
  std::optional<TSingletonRef<TProductDatabasesSingle>> Products;
  std::unique_ptr<TEpcFixture> Epc;
  std::unique_ptr<TSap10VentilationPage> Page;
  TUvalueAndSAPProject FProject;
  TUvalueAndSAPProject *FPrevious = nullptr;
  bool CancelDisabled = false;
  int Changes = 0;
};

TEST_F(VentilationPage, VentilationTypeRules) {
  Page->show();
  // The checks use isVisible, which is true for a control only once its window is shown, so the
  // test waits for that first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Page.get()));
  // The counts start above 0, so the zeros checked below prove that choosing MVHR clears them and
  // does not merely hide them.
  Page->IntermittentFansSE->setValue(3);
  Page->PassiveVentsSE->setValue(2);
  ChooseVentilationType(4); // MVHR
  EXPECT_FALSE(Page->IntermittentFansSE->isVisible());
  EXPECT_FALSE(Page->PassiveVentsSE->isVisible());
  EXPECT_EQ(Page->IntermittentFansSE->value(), 0);
  EXPECT_EQ(Page->PassiveVentsSE->value(), 0);
  EXPECT_TRUE(Page->MechVentSourceGB->isVisible());
  EXPECT_TRUE(Page->MVDuctPlacementRB->isVisible());
  ChooseVentilationType(6); // positive input from loft
  EXPECT_FALSE(Page->MechVentSourceGB->isVisible());
  EXPECT_TRUE(Page->IntermittentFansSE->isVisible());
  // For a decentralised system the source box is shown, but the choice of duct placement is not,
  // unlike for MVHR.
  ChooseVentilationType(8);
  EXPECT_TRUE(Page->MechVentSourceGB->isVisible());
  EXPECT_FALSE(Page->MVDuctPlacementRB->isVisible());

  // The blank first item is stored as 0.
  ChooseVentilationType(0);
  Page->TransferData(2);
  EXPECT_EQ(S().VentType, id_V98UndefinedBuildingVentilation);
}

TEST_F(VentilationPage, SourceOfQ50Rules) {
  Page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Page.get()));
  Page->PermeabilityQ50RB->click();
  // A value other than 15.0, so that the assumed source is seen to overwrite it. The assumed
  // source also locks the edit; the pressure test then unlocks it but keeps the 15.0, and the 4.50
  // does not return.
  Page->L50EC->setText("4.50");
  Page->AssumedSourceOfQ50RB->click();
  EXPECT_EQ(Page->L50EC->text(), "15.0");
  EXPECT_FALSE(Page->L50EC->isEnabled());
  EXPECT_TRUE(Page->SmallDevelopmentNoPressureTestingCB->isVisible());
  Page->PressTestSourceOfQ50RB->click();
  EXPECT_EQ(Page->L50EC->text(), "15.0") << "unchanged";
  EXPECT_TRUE(Page->L50EC->isEnabled());
  EXPECT_FALSE(Page->SmallDevelopmentNoPressureTestingCB->isVisible());
  Page->zCalculatedSourceOfQ50RB->click();
  EXPECT_TRUE(Page->ConstructionGB->isVisible());
  EXPECT_FALSE(Page->PressurisationTestResultGB->isVisible());
  EXPECT_TRUE(Page->DraughtStrippingGB->isVisible());

  // Neither q50 nor q4.
  Page->PermeabilityQ50RB->setAutoExclusive(false);
  Page->PermeabilityQ50RB->setChecked(false);
  Page->PermeabilityQ50RB->setAutoExclusive(true);
  // setChecked emits no clicked signal, so the handler is called directly to apply the rules to
  // the new state.
  Page->PermeabilityTestGBClick();
  EXPECT_EQ(Page->lbl_Q4_Q50->text(), "Design not selected");
  EXPECT_FALSE(Page->SourceOfQ50GB->isEnabled());
  Page->TransferData(2);
  EXPECT_EQ(D().SAP_10_Data()->PressTest()->PressureCode(), qecNone);
}

TEST_F(VentilationPage, ScotlandShowsCalculatedAsPressureTest) {
  D().Country = id_Scotland;
  // The calculated source is not offered for Scotland. A dwelling that has it stored is shown as
  // pressure tested, and the next store writes that type even though the user has touched nothing.
  D().SAP_10_Data()->PressTest()->SetPressTestType(id_CalculatedSourceOfQ50);
  // SetUp filled the page before the country was changed, so the page is filled again for the
  // Scottish rules to apply.
  Page->TransferData(1);
  EXPECT_TRUE(Page->PressTestSourceOfQ50RB->isChecked());
  EXPECT_FALSE(Page->zCalculatedSourceOfQ50RB->isChecked());
  EXPECT_TRUE(Page->zCalculatedSourceOfQ50RB->isHidden());
  EXPECT_TRUE(Page->SmallDevelopmentNoPressureTestingCB->isHidden());
  Page->TransferData(2);
  EXPECT_EQ(D().SAP_10_Data()->PressTest()->PressTestType(), id_PressTestSourceOfQ50);
}

TEST_F(VentilationPage, CountsAndCoolingRoundTrip) {
  Page->show();
  Page->ChimneysOtherSE->setValue(2);
  Page->FluesToOtherHeaterSecondarySE->setValue(1);
  Page->BlockedChimneySE->setValue(-3);
  EXPECT_EQ(Page->BlockedChimneySE->value(), 0) << "below 0 becomes 0";
  // The leading digits count and the rest is dropped: "3x" is stored as 3 and shown as "3" when
  // the page is reopened.
  Page->NumberOfStoreysEC->setText("3x");
  Page->PartOCoolingRequiredCB->click();
  EXPECT_TRUE(Page->DwellingHasFixedAirConditioningCB->isChecked());
  EXPECT_TRUE(Page->CoolingGB->isVisible());
  // The dependence runs one way: checking the cooling requirement also checks the air
  // conditioning, but unchecking it leaves the air conditioning checked.
  Page->PartOCoolingRequiredCB->click();
  EXPECT_TRUE(Page->DwellingHasFixedAirConditioningCB->isChecked()) << "stays checked";
  Page->Cooling_System_ClassCB->setCurrentText("A+");
  Page->CooledFractionEC->setText("0.25");
  Page->TransferData(2);
  const TSAP_10_Data &t = *D().SAP_10_Data();
  EXPECT_EQ(t.OpenChimneysOther, 2);
  EXPECT_EQ(t.FluesToOtherHeaterSecondary, 1);
  EXPECT_EQ(t.BlockedChimneys, 0);
  EXPECT_EQ(S().NumberOfStoreys, 3);
  EXPECT_TRUE(S().DwellingHasFixedAirConditioning);
  EXPECT_EQ(t.CoolingSystemClass, "A+");
  EXPECT_DOUBLE_EQ(D().getAR(0), 0.25);
  // No product was picked and no details were entered, so the specific fan power stays 0 and the
  // default is flagged for use.
  EXPECT_EQ(S().SpecificFanPower, 0);
  EXPECT_TRUE(S().UseDefaultSFP);

  // A second page filled from the same dwelling shows what was really stored. The cooled fraction
  // typed as 0.25 comes back with four decimals.
  auto again = std::make_unique<TSap10VentilationPage>(nullptr);
  again->SetDwelling(&D());
  again->TransferData(1);
  EXPECT_EQ(again->ChimneysOtherSE->value(), 2);
  EXPECT_EQ(again->NumberOfStoreysEC->text(), "3");
  EXPECT_EQ(again->CooledFractionEC->text(), "0.2500");
  EXPECT_EQ(again->Cooling_System_ClassCB->currentText(), "A+");
}

TEST_F(VentilationPage, PickerListsTheCentralProductsOfTheType) {
  AddVentilationProducts();
  ChooseVentilationType(4);
  TMechVentDB_SAP10_Dlg &d = MechVentDB_SAP10_Dlg();
  Page->SetupMechVentPicker(d);
  EXPECT_EQ(d.zTableStringToLookup, Central);
  // Both central fixture products are of main type 3, so type 4 of the page's list must lead to 3
  // here for them to be listed.
  EXPECT_EQ(d.MainTypeToUse, 3);
  EXPECT_EQ(d.zDataBaseVersionNumberST->text(),
            "Database revision " + Db().PCDF10_Inf()->RevisionNo());
  d.show();
  // "Fixture" and "fixture" are two entries in the list of brands, yet choosing either compares
  // without case, so the grid below shows both products.
  EXPECT_EQ(d.MechVentrManufacturersCB->count(), 2) << "brands as written, sorted";
  d.MechVentrManufacturersCB->setCurrentText("Fixture");
  // Brands compared without case for the central table: both products listed.
  EXPECT_EQ(d.MechVentSG->rowCount(), 2);
  // The columns follow the product with the most configurations: three of MVHR 400 with four
  // values each give 12 columns, 13 to 24, headed A to C. MVHR 300 has two, so its last four cells
  // have nothing to show.
  EXPECT_EQ(d.MechVentSG->columnCount(), TMechVentDB_SAP10_Dlg::FixedColumns + 12);
  EXPECT_EQ(d.MechVentSG->horizontalHeaderItem(13)->text(), "A Add. wet rooms");
  EXPECT_EQ(d.MechVentSG->horizontalHeaderItem(24)->text(), "C Heat exchanger eff.");
  EXPECT_EQ(d.MechVentSG->item(0, 9)->text(), "Rigid");
  EXPECT_EQ(d.MechVentSG->item(0, 11)->text(), "yes");
  EXPECT_EQ(d.BoilerMakerAddressLB->count(), 0) << "no maker records loaded";
  // The maker record is tied to the products by the code 020900, the second field of the product
  // lines and the first of this one.
  Db().AddProductRecord(Db().BoilerMakers2012List(), TProductRecordClass::TBoilerMaker2005, "",
                        "020900,Fixture Products Ltd,,1 Road,,,Town,,AB1 2CD,,01234 567890,"
                        "www.example.com,2021/Mar/01 10:00");
  // The selected row has not changed since the maker was added, so the click handler is called to
  // look the address up again.
  d.GridClick();
  EXPECT_EQ(d.BoilerMakerAddressLB->count(), 7);
  EXPECT_EQ(d.BoilerMakerAddressLB->item(0)->text(), "Fixture Products Ltd");
  d.hide();

  // Another type lists nothing of these.
  ChooseVentilationType(3);
  Page->SetupMechVentPicker(d);
  d.show();
  Prompts.Clear();
  // The selection is cleared first, so that choosing "Fixture" is a change of the list and runs
  // its handler even if the dialog still showed that brand.
  d.MechVentrManufacturersCB->setCurrentIndex(-1);
  d.MechVentrManufacturersCB->setCurrentText("Fixture");
  EXPECT_EQ(d.MechVentSG->rowCount(), 0);
  EXPECT_TRUE(Prompts.Texts().contains(
      "This manufacturer does not make a system that matches your criteria."));
  d.hide();

  // Positive input from the loft: no table, empty lists.
  ChooseVentilationType(6);
  Page->SetupMechVentPicker(d);
  d.show();
  EXPECT_EQ(d.MechVentrManufacturersCB->count(), 0);
  d.hide();
}

TEST_F(VentilationPage, WetRoomsMustBeATestedConfiguration) {
  AddVentilationProducts();
  ChooseVentilationType(4);
  TMechVentDB_SAP10_Dlg &d = MechVentDB_SAP10_Dlg();
  Page->SetupMechVentPicker(d);
  d.show();
  d.MechVentrManufacturersCB->setCurrentText("Fixture");
  for (int r = 0; r < d.MechVentSG->rowCount(); ++r)
    if (d.MechVentSG->item(r, 0)->text() == "718101")
      d.MechVentSG->setCurrentCell(r, 0);
  // MVHR 300 was tested for 1 and 2 wet rooms, so 3 is refused and the dialog stays open. The
  // message lists the tested numbers, each followed by a comma and a space, hence its ending.
  d.MechVentNumberOfWetRoomsEC->setValue(3);
  Prompts.Clear();
  // done(Accepted) takes the same path as OK: the dialog checks its input there and stays visible
  // when it refuses.
  d.done(QDialog::Accepted);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(Prompts.Texts(),
            QStringList{"\"Wet rooms excluding kitchen\" must be one of the tested "
                        "configurations of 1, 2, "});
  d.MechVentNumberOfWetRoomsEC->setValue(-2);
  EXPECT_EQ(d.MechVentNumberOfWetRoomsEC->value(), 0) << "below 0 becomes 0";
  d.MechVentNumberOfWetRoomsEC->setValue(2);
  d.done(QDialog::Accepted);
  EXPECT_FALSE(d.isVisible());

  // No product row: refused.
  d.show();
  // Row -1 leaves the grid without a current cell, as when no product has been chosen.
  d.MechVentSG->setCurrentCell(-1, -1);
  Prompts.Clear();
  d.done(QDialog::Accepted);
  EXPECT_EQ(Prompts.Texts(), QStringList{"Please select a boiler from the list."});
  // Rejecting closes the dialog without the check that has just refused to accept it.
  d.reject();
}

TEST_F(VentilationPage, ProductLookupFillsThePageAndWritesValidEpcXml) {
  AddVentilationProducts();
  ChooseVentilationType(4);
  Page->show();
  uidlgtest::WhenModal<TMechVentDB_SAP10_Dlg>([](TMechVentDB_SAP10_Dlg &d) {
    d.MechVentrManufacturersCB->setCurrentText("Fixture");
    for (int r = 0; r < d.MechVentSG->rowCount(); ++r)
      if (d.MechVentSG->item(r, 0)->text() == "718101")
        d.MechVentSG->setCurrentCell(r, 0);
    // The number of wet rooms picks the configuration: 2 takes "2,29,0.70,88" of the line, hence
    // the fan power 0.70 and the efficiency 88 checked below. With 1 they would be 0.60 and 90.
    d.MechVentNumberOfWetRoomsEC->setValue(2);
    d.MechVentInsulatedDuctCB->setChecked(true);
    d.SetDuctLevel(2);
  });
  Page->LookupMechVentDBBT->click();
  EXPECT_EQ(Page->SelectedMechVentST->text(), "Fixture Products Ltd MVHR 300 Q1");
  EXPECT_TRUE(Page->MechVentDatabaseRB->isChecked());
  // The picked product is already in the dwelling before the page is stored, so closing with
  // Cancel could no longer undo it; the page therefore asks for Cancel to be disabled.
  EXPECT_TRUE(CancelDisabled);
  EXPECT_TRUE(FProject.Dirty()) << "the look-up wrote into the dwelling";
  EXPECT_EQ(Changes, 1);
  ASSERT_NE(D().CentralMEV_MVHR_SAP10, nullptr);
  EXPECT_EQ(D().CentralMEV_MVHR_SAP10->Index, 718101);
  // The product is kept twice, as a record and as its whole line.
  EXPECT_EQ(D().CentralMEV_SAP10_String, MVHR300);
  EXPECT_EQ(S().MechVentNumberOfWetRooms, 2);
  EXPECT_DOUBLE_EQ(S().MechVentUnmodifiedSPFFromDB, 0.70);
  EXPECT_DOUBLE_EQ(S().MechVentUserDefinedEfficiency, 88);
  EXPECT_EQ(S().zMechVentDuctType, 1);
  EXPECT_TRUE(S().MechVentInsulatedDuct);
  EXPECT_EQ(D().SAP_10_Data()->MechVentInsulatedDuctLevel, 2);

  Page->MVDuctInsideRB->setChecked(true);
  Page->TransferData(2);
  EXPECT_EQ(S().SourceOfMechVentParams, 2);
  EXPECT_EQ(S().VentType, id_V98BalancedMechWithRecover);

  // The schema is asked for after the checks of the page and the dwelling, which do not need it.
  VUV_REQUIRE_EPC_SCHEMA("SAP-Schema-19.0.0");
  const QString text = Epc->Text();
  EXPECT_TRUE(text.contains("<Mechanical-Vent-System-Index-Number>718101<")) << "the product";
  EXPECT_EQ(
      vuvtest::EpcSchemaErrors(TEpcCleanup(text).GetUpdatedXML(), "SAP-Schema-19.0.0", "mvhr"),
      QString());
}

TEST_F(VentilationPage, DecentralisedLookupTakesTheFanPowersOfTheLine) {
  AddVentilationProducts();
  ChooseVentilationType(8);
  TMechVentDB_SAP10_Dlg &d = MechVentDB_SAP10_Dlg();
  Page->SetupMechVentPicker(d);
  d.show();
  EXPECT_TRUE(d.DecentralGB->isVisible());
  EXPECT_FALSE(d.MEVGB->isVisible());
  // With a single brand the dialog chooses it itself, so this test picks no manufacturer and the
  // fan powers are already filled in.
  ASSERT_EQ(d.MechVentSG->rowCount(), 1) << "the only brand is chosen";
  EXPECT_EQ(d.SPF_EC[0]->text(), "0.350");
  EXPECT_EQ(d.SPF_EC[5]->text(), "0.250");
  d.Num_EC[0]->setValue(1);
  d.done(QDialog::Accepted);
  // The dialog was not opened by the page's button, so the page has to be told to read it.
  Page->ReadMechVentPicker(d);
  EXPECT_DOUBLE_EQ(S().Kit_Room_SPF, 0.35);
  EXPECT_DOUBLE_EQ(S().Other_Wall_SPF, 0.25);
  EXPECT_EQ(S().Kit_Room_Num, 1);
  // A decentralised product has one fan power for each position, so the single figure used for
  // central systems stays 0.
  EXPECT_EQ(S().MechVentUnmodifiedSPFFromDB, 0);
  EXPECT_EQ(D().DeCentralMEV_SAP10_String, Fan100);
  EXPECT_TRUE(FProject.Dirty());
}

TEST_F(VentilationPage, CancelledLookupChangesNothing) {
  AddVentilationProducts();
  ChooseVentilationType(4);
  // A marker text: if the cancelled look-up rewrote the label, even with an empty text, the check
  // would show it.
  Page->SelectedMechVentST->setText("before");
  uidlgtest::WhenModal<TMechVentDB_SAP10_Dlg>([](TMechVentDB_SAP10_Dlg &) {}, QDialog::Rejected);
  Page->LookupMechVentDBBT->click();
  EXPECT_EQ(Page->SelectedMechVentST->text(), "before");
  EXPECT_FALSE(CancelDisabled);
  EXPECT_FALSE(FProject.Dirty());
  EXPECT_TRUE(D().CentralMEV_SAP10_String.isEmpty());
}

// No fixture products are added here, so both pickers open on empty lists and must explain that
// instead of showing a bare grid.
TEST_F(VentilationPage, NoProductDatabaseSaysSo) {
  ChooseVentilationType(4);
  TMechVentDB_SAP10_Dlg &d = MechVentDB_SAP10_Dlg();
  Page->SetupMechVentPicker(d);
  d.show();
  EXPECT_FALSE(d.NoProductsST->text().isEmpty());
  d.hide();
  TMVHRDuctDlg &ducts = MVHRDuctDlg();
  Page->SetupDuctPicker(ducts);
  ducts.show();
  EXPECT_FALSE(ducts.NoProductsST->text().isEmpty());
  ducts.hide();
}

TEST_F(VentilationPage, UserDefinedDetails) {
  ChooseVentilationType(4);
  TUserDefinedMechVentDetailsForm &f = UserDefinedMechVentDetailsForm();
  Page->SetupUserDefinedDetails(f);
  f.show();
  EXPECT_TRUE(f.MEVGB->isVisible());
  EXPECT_FALSE(f.DecentralGB->isVisible());
  // Spaces alone count as no name. The brand is checked before the duct type and one message is
  // given at a time, so the missing duct type is reported on the second try, after the name is
  // filled in.
  f.UserDefinedMechVentBrandModelEC->setText("  ");
  f.SetDuctType(-1);
  Prompts.Clear();
  f.done(QDialog::Accepted);
  EXPECT_EQ(Prompts.Texts(), QStringList{"Enter a Brand / Model."});
  f.UserDefinedMechVentBrandModelEC->setText("Acme MVHR");
  Prompts.Clear();
  f.done(QDialog::Accepted);
  EXPECT_EQ(Prompts.Texts(), QStringList{"Select a duct type."});
  EXPECT_TRUE(f.isVisible());
  f.hide();

  // The second half goes through the page's own button, so the values must travel from the dialog
  // into the dwelling without a call to TransferData.
  uidlgtest::WhenModal<TUserDefinedMechVentDetailsForm>([](TUserDefinedMechVentDetailsForm &shown) {
    shown.UserDefinedMechVentBrandModelEC->setText("Acme MVHR");
    shown.SetDuctType(3);
    shown.MechVentNumberOfWetRoomsEC->setValue(2);
    shown.MechVentUserDefinedSPFEC->setText("0.85");
    shown.MechVentUserDefinedEfficiencyEC->setText("87.5");
  });
  Page->DefineMechVentDBBT->click();
  EXPECT_EQ(S().UserDefinedMechVentBrandModel, "Acme MVHR");
  EXPECT_EQ(S().zMechVentDuctType, 3);
  EXPECT_EQ(S().MechVentNumberOfWetRooms, 2);
  EXPECT_DOUBLE_EQ(S().MechVentUserDefinedSPF, 0.85);
  EXPECT_DOUBLE_EQ(S().MechVentUserDefinedEfficiency, 87.5);
  EXPECT_TRUE(FProject.Dirty()) << "written at once";
  // Differs from the product look-up, which disables Cancel, although both write to the dwelling
  // at once.
  EXPECT_FALSE(CancelDisabled) << "Cancel stays enabled";
}

TEST_F(VentilationPage, DuctFromTheRealPcdbFile) {
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2012.dat");
  const QString line = PickRealDuct();
  ASSERT_FALSE(line.isEmpty());
  // The dwelling keeps the picked duct as its line in text slot 28 and the mark that it came from
  // the database in flag slot 35, besides the record checked below.
  EXPECT_EQ(D().getAS(28), line);
  EXPECT_TRUE(D().getAB(35));
  EXPECT_TRUE(Page->MVHRDuctFromDatabaseCB->isChecked());
  EXPECT_TRUE(Page->SelectedMechVentDuctST->text().startsWith("Airflow Developments Ltd "));
  EXPECT_TRUE(CancelDisabled);
  EXPECT_TRUE(FProject.Dirty());
  ASSERT_NE(D().MVHRDuct, nullptr);
  EXPECT_EQ(D().MVHRDuct->OriginalStr, line) << "the duct record is the one picked";
  // The first field of a product line is its index.
  EXPECT_EQ(D().MVHRDuct->Index, line.section(',', 0, 0).toInt());
  EXPECT_TRUE(D().getDuctFromDatabase());

  // Reopened, the page shows the duct again.
  Page->TransferData(2);
  EXPECT_EQ(Reopened(D())->SelectedMechVentDuctST->text(), Page->SelectedMechVentDuctST->text());
}

// The duct's index reaches the EPC XML and comes back from it, and from the project file,
// which keeps a SAP 10 dwelling as its EPC XML.
TEST_F(VentilationPage, APickedDuctReachesTheEpcXmlAndTheProjectFile) {
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2012.dat");
  const QString line = PickRealDuct();
  ASSERT_FALSE(line.isEmpty());
  const QString index = line.section(',', 0, 0);
  Page->TransferData(2);
  EXPECT_EQ(FirstValue(Epc->Text(), "Mechanical-Vent-Ducts-Index-Number"), index);
  // The reader finds ducts in the SAP 10 list, which has the same layout.
  AddProduct(Db().MVHRDuctSAP10List(), TProductRecordClass::TMVHRDuct_2012, "$341,442", line);

  // Applied to the dwelling read from the XML and to the one from the project file, so both ways
  // are held to the same result. The ASSERT leaves just the lambda when there is no duct record.
  const auto check = [&](TSAP_10_Dwelling &Read, const char *Road) {
    SCOPED_TRACE(Road);
    ASSERT_NE(Read.MVHRDuct, nullptr);
    EXPECT_EQ(Read.MVHRDuct->Index, index.toInt());
    EXPECT_EQ(Read.getAS(28), line);
    EXPECT_TRUE(Read.getDuctFromDatabase());
    EXPECT_EQ(Reopened(Read)->SelectedMechVentDuctST->text(), Page->SelectedMechVentDuctST->text());
  };
  auto read = ReadBack();
  ASSERT_TRUE(read);
  check(*read, "EPC XML written and read");

  // The project file, with the program's writer and reader and the fixture's tables.
  TQelSingle::TSubsystemHooks tables;
  // The hooks lend the fixture's own tables to the project code. The matching free hooks do
  // nothing, because the fixture still owns the tables and a second release would destroy them
  // twice.
  tables.NewFuelList = [this] { return &Epc->Fuels; };
  tables.FreeFuelList = [](TSap10FuelList *) {};
  tables.NewHeatingObjects = [this] { return Epc->Heating.get(); };
  tables.FreeHeatingObjects = [](TSAP10HeatingObjects *) {};
  // Gone before the fixture's tables, whatever the test's end.
  struct TRestore {
    ~TRestore() {
      SetSAP10ProjectXmlHooks({});
      TQelSingle::SetSubsystemHooks({});
    }
  } restore;
  // Set before the reference below is taken, so that the singleton finds the lent tables from its
  // start.
  TQelSingle::SetSubsystemHooks(tables);
  TSingletonRef<TQelSingle> qel;
  TSAP10ProjectXmlHooks xml;
  // A project file keeps the dwelling as its EPC XML, so saving needs a writer and loading a
  // reader; these two are the ones the project calls.
  xml.Generate = [](TSAP_10_Dwelling &Dwelling) {
    TXML_SAP10_Generation writer;
    return QString::fromUtf8(writer.Generate_10_XML(-1, EpcDevelopment, true, true, false, false,
                                                    false, 0, QString(), &Dwelling));
  };
  xml.Import = ReadSap10DwellingXml;
  SetSAP10ProjectXmlHooks(xml);
  QTemporaryDir dir;
  const QString file = dir.filePath("ducts.QDP10");
  {
    // The page lets go of the dwelling before its ownership moves to the project. The label stays
    // in the page's control, where the check after reopening still reads it.
    Page->SetDwelling(nullptr);
    TUvalueAndSAPProject saved;
    saved.AddBuilding(std::move(Epc->Dwelling));
    EXPECT_EQ(saved.saveProjectFile(file), 0) << Prompts.Texts().join("\n").toStdString();
    // The project gives the building back as its base type, so the pointer is released and cast.
    // The fixture owns the dwelling again before the project is destroyed, and TearDown finds it
    // in its place.
    Epc->Dwelling.reset(
        static_cast<TSAP_10_Dwelling *>(saved.ExtractBuilding(saved.Building(0)).release()));
  }
  {
    // A separate project, made after the saving one is gone, so what it holds can come only from
    // the file.
    TUvalueAndSAPProject reopened;
    EXPECT_EQ(reopened.loadProjectFile(file, false, QString(), false), 0)
        << Prompts.Texts().join("\n").toStdString();
    ASSERT_EQ(reopened.BuildingCount(), 1);
    auto *d = dynamic_cast<TSAP_10_Dwelling *>(reopened.Building(0));
    ASSERT_NE(d, nullptr);
    check(*d, "project saved and reopened");
  }
}

// The look-up keeps the product's maker, which the page's label is made of when it is
// reopened, after the EPC XML is read too; without the maker in any product file the label
// still tells the product.
TEST_F(VentilationPage, TheProductLabelShowsAfterReopening) {
  AddVentilationProducts();
  // The maker must be loaded before the look-up, which takes it into the dwelling along with the
  // product.
  AddMaker();
  LookUp(4, "718101");
  ASSERT_NE(S().MechVentMaker, nullptr);
  EXPECT_EQ(S().MechVentMaker->Name, "Fixture Products Ltd");
  Page->TransferData(2);
  // The maker's name comes first and then the manufacturer, model, qualifier and index of the
  // product line. Maker and manufacturer have the same text here, hence the repetition.
  const QString label = "Fixture Products Ltd Fixture Products Ltd MVHR 300 Q1 718101";
  EXPECT_EQ(Reopened(D())->SelectedMechVentST->text(), label);
  auto read = ReadBack();
  ASSERT_TRUE(read);
  EXPECT_EQ(Reopened(*read)->SelectedMechVentST->text(), label) << "from the EPC XML";

  // A product whose maker no loaded file has.
  Db().BoilerMakers2012List().Clear();
  LookUp(8, "719101");
  Page->TransferData(2);
  // The gaps are part of the label: the missing maker leaves the space at the front, and the empty
  // qualifier of Fan 100 leaves two spaces before the index.
  EXPECT_EQ(Reopened(D())->SelectedMechVentST->text(), " Fixture Products Ltd Fan 100  719101");
}

// The six fan powers of a decentralised product come back from the EPC XML as the look-up
// took them from the product line.
TEST_F(VentilationPage, DecentralisedFanPowersSurviveTheEpcXml) {
  AddVentilationProducts();
  AddMaker();
  LookUp(8, "719101");
  Page->TransferData(2);
  // The values in the order of the product line. The lambda below lists the fields in the same
  // order, room, duct, wall, so two swapped fields would fail the comparison, except for the pair
  // that share 0.31.
  const double powers[6] = {0.35, 0.26, 0.43, 0.31, 0.31, 0.25};
  const auto spf = [](const TSAP_Data &s) {
    return std::vector<double>{s.Kit_Room_SPF,   s.Other_Room_SPF, s.Kit_Duct_SPF,
                               s.Other_Duct_SPF, s.Kit_Wall_SPF,   s.Other_Wall_SPF};
  };
  EXPECT_EQ(spf(S()), std::vector<double>(std::begin(powers), std::end(powers)));
  auto read = ReadBack();
  ASSERT_TRUE(read);
  const TSAP_Data &r = *read->SAP_Data();
  // Compared exactly, without a tolerance: the XML must carry the powers without any rounding that
  // would change them.
  EXPECT_EQ(spf(r), std::vector<double>(std::begin(powers), std::end(powers)));
  EXPECT_EQ(r.Kit_Room_Num, 1);
  EXPECT_EQ(r.Other_Duct_Num, 2);
  ASSERT_NE(read->DeCentralMEV_SAP10, nullptr);
  EXPECT_EQ(read->DeCentralMEV_SAP10->Index, 719101);
  EXPECT_EQ(read->DeCentralMEV_SAP10_String, Fan100);
}

TEST_F(VentilationPage, Screenshots) {
  AddVentilationProducts();
  ChooseVentilationType(4);
  Page->PermeabilityQ50RB->click();
  Page->PressTestSourceOfQ50RB->click();
  Page->DwellingHasFixedAirConditioningCB->setChecked(true);
  Page->resize(1180, 640);
  Page->show();
  // Lets the pending layout and paint events run, so that the picture shows the finished page.
  QCoreApplication::processEvents();
  // save returns false when the picture cannot be written, so a missing folder fails the test
  // instead of passing unnoticed.
  EXPECT_TRUE(Page->grab().save(vuvtest::ScreenshotDir() + "/VentilationPage.png"));
  TMechVentDB_SAP10_Dlg &d = MechVentDB_SAP10_Dlg();
  Page->SetupMechVentPicker(d);
  d.show();
  d.MechVentrManufacturersCB->setCurrentText("Fixture");
  QCoreApplication::processEvents();
  EXPECT_TRUE(d.grab().save(vuvtest::ScreenshotDir() + "/MechVentDB.png"));
  // The dialog is shared by all the tests through its accessor, so it is hidden again and not left
  // open behind the next picture.
  d.hide();
  TUserDefinedMechVentDetailsForm &f = UserDefinedMechVentDetailsForm();
  Page->SetupUserDefinedDetails(f);
  f.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(f.grab().save(vuvtest::ScreenshotDir() + "/UserDefinedMechVent.png"));
  f.hide();
}

} // namespace
