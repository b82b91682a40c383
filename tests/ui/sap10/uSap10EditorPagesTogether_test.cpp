// The SAP 10 editor's heating and hot water pages working together inside the whole window:
// a combi system chosen on the primary page switches the water page; a product chosen from the
// database reaches the water and renewable hot water pages; the water page's rules show and
// hide controls of the primary page; the shower dialog and the WWHRS look-up share the water
// page's working list of outlets; the heat sources entered in the community frame reach string
// input 11 and the EPC XML; and dwellings of several hot water families, OK'd through the
// editor, validate, write schema-valid EPC XML and read back to the same page values.

#include "../../epcxml/EpcFixtureDwellings.h"
#include "../../epcxml/EpcSchemaValidation.h"
#include "Sap10EditorWindowTestFixture.h"
#include "Sap10FuelList.h"
#include "Sap10ProductRecords.h"
#include "Sap10TablesRegistration.h"
#include "WWHR.h"
#include "uCommunityHeatingHeatSourceSAP10DLG.h"
#include "uEpcCleanup.h"
#include "uProductDatabasesSingle.h"
#include "uSAP_10_EditWorksheetValuesDlg.h"
#include "uSap10PrimaryHeatingPage.h"
#include "uSap10RenewableHWSPage.h"
#include "uSap10SecondaryHeatingPage.h"
#include "uSap10Showersfrm.h"
#include "uSap10WaterHeatingPage.h"
#include "uSelectBoilerSAP10Dlg.h"
#include "uXML_SAP10_Reading.h"
#include "uframeCommunityHeatingSystem.h"
#include "uzFGHRDlg.h"
#include "uzWHRRDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <optional>

using uidlgtest::WhenModal;

namespace {

const QString GasOil = QStringLiteral("$105,211");
// Laid out as the SAP 10 product file has them: a combi of the test fixture, the same with an
// integral FGHRS (subsidiary table 313, index 723001), and that FGHRS.
const QString Combi = QStringLiteral(
    "710001,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,Fixture,Combi 30,ErP,47-000-01,2019,"
    "current,1,1,1,2,,,,1,2,1,6.0,>70kW,A,89.5,88.9,87.1,85.0,,,1,,,,,,,,0,,,,,,,,,,,,,,,,,,,0,,,"
    "0F");
// Made by text replacement, so the record keeps its field count: the three empty fields after
// "current,1,1,1,2," become 1, 313 and 723001. QString::replace leaves the text alone when it
// finds no match, so a change to those parts of Combi must be repeated here, or both records end
// up alike.
const QString CombiWithFGHRS = QString(Combi)
                                   .replace("710001,", "710003,")
                                   .replace("Combi 30,", "Combi FG,")
                                   .replace("current,1,1,1,2,,,,", "current,1,1,1,2,1,313,723001,");
// The leading 723001 must equal the index written into CombiWithFGHRS, as the boiler record refers
// to its unit by that number.
const QString Fghrs = QStringLiteral(
    "723001,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,Fixture,FGHRS 1,,2019,current,1,1,"
    "RCSK,0,0,,,,,,,1,0.1,3,1000,0.1,0.2,0.3,0.4,0.5,0.6,3000,1.1,1.2,1.3,1.4,1.5,1.6,5000,2.1,"
    "2.2,2.3,2.4,2.5,2.6");
// Its first field, 020900, is the second field of the product records above.
const QString Maker = QStringLiteral("020900,Fixture Products Ltd,1 Test Road,,,,Testtown,,,TT1 "
                                     "1TT,01234 567890,www.fixture.example,"
                                     "2021/Mar/01 00:00");
const QString TrayA = QStringLiteral("717001,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,"
                                     "Fixture,Shower Tray A,System A,2019,current,,1,A,,37.6,0."
                                     "979,,,,0");

// Setting the index from code does not emit activated(), which Qt keeps for choices made by a
// user, so it is emitted by hand to run the page's handlers. A missing text is a fatal failure,
// but it returns from this helper alone: the calling test carries on.
void Choose(QComboBox *Combo, const QString &Text) {
  const int i = Combo->findText(Text, Qt::MatchExactly);
  ASSERT_GE(i, 0) << qPrintable(Text) << " not in " << qPrintable(Combo->objectName());
  Combo->setCurrentIndex(i);
  emit Combo->activated(i);
}

// Finds the fuel by its code instead of its text. The item data is taken as a void pointer and
// cast without a check, so the entries up to the match must each carry a TSap10Fuel.
void ChooseFuel(QComboBox *Combo, int Code) {
  for (int i = 0; i < Combo->count(); ++i)
    if (static_cast<TSap10Fuel *>(Combo->itemData(i).value<void *>())->Code() == Code) {
      Combo->setCurrentIndex(i);
      emit Combo->activated(i);
      return;
    }
  // Reached when no entry matched; the combo then keeps its former choice and the test continues
  // as failed.
  ADD_FAILURE() << "no fuel of code " << Code;
}

// Makes the first row with that text in the given column current. Returns a bool instead of
// asserting, so that a caller inside a dialog handler can stop there with its own message. Cells
// without an item are null and are skipped.
bool SelectRow(QTableWidget *Grid, const QString &Text, int Column) {
  for (int r = 0; r < Grid->rowCount(); ++r)
    if (Grid->item(r, Column) && Grid->item(r, Column)->text() == Text) {
      Grid->setCurrentCell(r, 0);
      return true;
    }
  return false;
}

// Asks whether the widget itself was hidden, not whether it is on screen. isVisible() would be
// false for controls of a page that is not the current one, and these tests read several pages
// while one is open. A control inside a hidden group box still counts as shown, so test the group
// box itself in that case.
bool Shown(const QWidget *W) {
  return !W->isHidden();
}

// Fixture holding one dwelling, its product lists and the editor window opened on it. A test
// prepares the dwelling first, then calls Open, and then drives the pages through Primary, Water
// and Renewable. Changes made to the dwelling's input data after Open are not what the pages were
// filled from.
class EditorPagesTogether : public sap10editor::EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    RegisterSapTableSeams();
    RegisterWWHRSeams();
    // The seam is global and outlives the test, so TearDown sets it back to null.
    EpcXmlSeams().WWHRIndex = [](const TWWHR *p) { return p->Index; };
    // Set on the class and not on a page, so a value left by an earlier test would otherwise carry
    // over into this one.
    TSap10PrimaryHeatingPage::SetShownMainHeatingSystem(1);
    Epc.emplace();
    // Points into the object held by Epc, so it must not be used once Epc is reset.
    Db = &*Epc->Products;
    if (!Db->PCDBListsCreated())
      Db->CreatePCDBLists();
    Db->ResetProductLists();
    Db->PCDF10_Inf()->SetRevisionNo("501");
  }
  // The order matters: the window works on the dwelling by reference and goes first, the picker
  // dialogs go before the product lists are reset, and Db is used for the last time before Epc,
  // which owns it, is destroyed.
  void TearDown() override {
    Dlg.reset();
    FreezWHRRDlg();
    FreezFGHRDlg();
    Db->ResetProductLists();
    Db->DestroyPCDBLists();
    Epc.reset();
    EpcXmlSeams().WWHRIndex = nullptr;
    EditorTest::TearDown();
  }
  // Call this before the window opens a product look-up. The assertions end this method only, so
  // after a failed record the later ones are not added and the test still goes on.
  void AddProducts() {
    for (const QString &line : {Combi, CombiWithFGHRS})
      ASSERT_TRUE(Db->AddProductRecord(Db->BoilersSAP10List(), TProductRecordClass::TBoilerSap10,
                                       GasOil, line));
    ASSERT_TRUE(
        Db->AddProductRecord(Db->FGHRSAP10List(), TProductRecordClass::TFGHR, "$313,414", Fghrs));
    ASSERT_TRUE(Db->AddProductRecord(Db->BoilerMakers2012List(),
                                     TProductRecordClass::TBoilerMaker2005, QString(), Maker));
    ASSERT_TRUE(
        Db->AddProductRecord(Db->WWHRSAP10List(), TProductRecordClass::TWWHR, "$353,454", TrayA));
  }
  // The dwelling is held by reference and must outlive the window. On a second call the new window
  // is built before the old one is destroyed, as the assignment to Dlg comes last. References got
  // from Primary, Water or Renewable before that call are then no longer valid.
  TSAP_10_EditWorksheetValuesDlg &Open(TSAP_10_Dwelling &Dwelling, int Page = 5) {
    Dlg = std::make_unique<TSAP_10_EditWorksheetValuesDlg>(nullptr, Dwelling);
    Dlg->SetPageIndex(Page);
    Dlg->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Dlg.get()));
    QCoreApplication::processEvents();
    return *Dlg;
  }
  // Needs an open window. The page numbers are fixed: 5 is the primary page, 6 the secondary, 7
  // the water page and 8 the renewable hot water page. A page of another type would make the cast
  // null, and the result is dereferenced unchecked.
  TSap10PrimaryHeatingPage &Primary() const {
    return *qobject_cast<TSap10PrimaryHeatingPage *>(Dlg->Page(5));
  }
  TSap10WaterHeatingPage &Water() const {
    return *qobject_cast<TSap10WaterHeatingPage *>(Dlg->Page(7));
  }
  TSap10RenewableHWSPage &Renewable() const {
    return *qobject_cast<TSap10RenewableHWSPage *>(Dlg->Page(8));
  }
  // Works from group down to controls, since each text is looked up in the list as it stands after
  // the choice before it. The controls have no fixed text here: the last entry is taken, and the
  // count is checked first because an empty list has no last entry.
  void ChooseGasBoilerSystem(const QString &System) {
    Choose(Primary().PrimSpaceHeatingGroupCB,
           "Boiler systems with radiators or underfloor heating");
    Choose(Primary().PrimSpaceHeatingSubGroupCB, "Gas boilers (including LPG) 1998 or later");
    Choose(Primary().PrimSpaceHeatingSystemCB, System);
    ChooseFuel(Primary().PrimSpaceHeatingFuelCB, 1);
    QComboBox *controls = Primary().PrimSpaceHeatingComtrolsCB;
    ASSERT_GT(controls->count(), 0);
    Choose(controls, controls->itemText(controls->count() - 1));
  }
  // Chooses the product of that reference through "Select product...".
  void SelectProduct(const QString &Reference) {
    // Shows that the handler ran. Without it, a button that opened no dialog would leave the
    // handler unused and the failure would surface later, far from its cause.
    bool looked = false;
    WhenModal<TSelectBoilerSAP10Dlg>([&](TSelectBoilerSAP10Dlg &dlg) {
      looked = true;
      ASSERT_TRUE(SelectRow(dlg.BoilersSG, Reference, 0)) << qPrintable(Reference);
    });
    // The handler has to be in place before this click, because the modal dialog runs inside it.
    // When click() returns the dialog has closed, so the locals captured by reference are still
    // alive while the handler uses them.
    Primary().SelectBoilerBT->click();
    EXPECT_TRUE(looked);
  }
  // The dwelling as a stored tank heated by the boiler.
  void StorageTank() {
    // Call before Open, as the pages take their values from the dwelling. The thermostat and the
    // interlock both start on, so that a test can watch one switch the other off.
    TSAP_10_Data &t = Epc->Sap10();
    TSAP_Data &s = Epc->Sap();
    t.HotWaterSource = id_HotWaterTank;
    s.TankHeater = id_BoilerFeedz;
    s.TankVolumeRealUserEntered = 150;
    s.HotWaterTankInsulationType = id_Foam;
    s.HotWaterTankInsulationThickness = 50;
    s.zCylinderStat = true;
    s.BoilerInterlock = true;
    s.EPCHasHotWaterTank = true;
  }
  // Findings of the heating, hot water and renewables sections.
  static QStringList HeatingFindings(TSAP_10_Dwelling &D) {
    // The validator is shared by the whole program, so its current dwelling is remembered,
    // replaced for this run and put back at the end.
    TSingletonRef<TAnomaliesSingle> anomalies;
    TSAP_10_Dwelling *previous = anomalies->SAP_10_Dwelling();
    anomalies->SetSAP_10_Dwelling(&D);
    anomalies->Validate();
    QStringList out;
    for (const auto &section : anomalies->AnomalyGroups())
      for (const auto &item : section->Anomalies())
        if (item->Section() >= id_DlgPrimeHeating && item->Section() <= id_DlgAltTechnologies)
          out << QString::number(int(item->Section())) + ": " + item->Title();
    anomalies->SetSAP_10_Dwelling(previous);
    return out;
  }

  // Optional so that SetUp can build the dwelling after the seams are registered and TearDown can
  // destroy it at a chosen point.
  std::optional<TEpcFixture> Epc;
  TProductDatabasesSingle *Db = nullptr; // of Epc
  std::unique_ptr<TSAP_10_EditWorksheetValuesDlg> Dlg;
};

// ---- Primary page -> water page ----

TEST_F(EditorPagesTogether, CombiSystemChosenOnThePrimaryPageSwitchesTheWaterPage) {
  StorageTank();
  Open(Epc->D());
  ASSERT_EQ(Water().HotWaterSourceCB->currentIndex(), 0) << "a storage tank to begin with";
  // The regular boiler comes first to show that the water page reacts to the kind of system, not
  // to any change of system.
  ChooseGasBoilerSystem("Regular condensing with automatic ignition");
  EXPECT_EQ(Water().HotWaterSourceCB->currentIndex(), 0) << "a regular boiler keeps the tank";
  ChooseGasBoilerSystem("Condensing combi with automatic ignition");
  EXPECT_EQ(Water().HotWaterSourceCB->currentText(), "Combination boiler");
  EXPECT_EQ(Epc->Sap10().HotWaterSource, id_HotWaterTank) << "nothing written before OK";
  Dlg->OKBT->click();
  EXPECT_EQ(Epc->Sap10().HotWaterSource, id_HotWaterCombiBoiler);
}

// Here the influence runs backwards: controls on the water page change the state and visibility of
// controls on the primary page.
TEST_F(EditorPagesTogether, WaterRulesShowAndUncheckTheBoilerInterlockOfThePrimaryPage) {
  StorageTank();
  Open(Epc->D());
  EXPECT_TRUE(Shown(Primary().BoilerInterlockCB)) << "a boiler heating a tank";
  EXPECT_TRUE(Primary().BoilerInterlockCB->isChecked());
  // The box starts checked through StorageTank, so this one click takes the thermostat away.
  Water().CylinderStatCB->click();
  EXPECT_FALSE(Primary().BoilerInterlockCB->isChecked()) << "no thermostat, no interlock";
  // No activated() is emitted here, unlike in Choose, so the rule has to follow from the change of
  // index alone.
  Water().HotWaterSourceCB->setCurrentIndex(2); // "Combination boiler"
  EXPECT_FALSE(Shown(Primary().BoilerInterlockCB)) << "a combi has no tank";
  EXPECT_FALSE(Shown(Primary().HeatPumpInstalledToMisCB));
}

// ---- Product choice -> water and renewable hot water pages ----

TEST_F(EditorPagesTogether, ProductChoiceUpdatesTheWaterAndRenewableHotWaterPages) {
  // The records have to be in the lists before "Select product..." searches them.
  AddProducts();
  StorageTank();
  Open(Epc->D());
  // Choosing a combi from the table already moves the water page to "Combination boiler", which is
  // why the source is set back below before the product is chosen.
  ChooseGasBoilerSystem("Non-condensing combi with automatic ignition");
  Primary().zSelectBoilerRB->click();
  ASSERT_TRUE(Primary().SelectBoilerBT->isEnabled());
  // Back to the tank, so that only the product can take hot water to the combi.
  Water().HotWaterSourceCB->setCurrentIndex(0);
  // The 150 from StorageTank, shown with one decimal. It is the starting point that the product's
  // own store volume, shown with two decimals, has to replace.
  ASSERT_EQ(Water().TankVolumeEC->currentText(), "150.0");

  SelectProduct("710003");
  ASSERT_NE(Epc->D().Boiler, nullptr);
  const TBoilerSap10 &boiler = *Epc->D().Boiler;
  EXPECT_EQ(Water().HotWaterSourceCB->currentText(), "Combination boiler") << "a combi product";
  EXPECT_EQ(Water().TankVolumeEC->currentText(), Format("%0.2f", boiler.StoreVol));
  EXPECT_EQ(Water().TankInsulationThicknessEC->text(), Format("%0.1f", boiler.InsThick));
  EXPECT_TRUE(Water().FoamRB->isChecked()) << "\"Factory\" insulation";
  EXPECT_TRUE(Renewable().FlueGasHeatRecoveryCB->isChecked()) << "the boiler's integral FGHRS";
  EXPECT_EQ(Renewable().FlueGasHeatRecoveryDBST->text(), Epc->D().GetFGHRSystem()->getSummaryStr());
  EXPECT_FALSE(Renewable().FlueGasHeatRecoveryDBST->text().isEmpty());
  EXPECT_TRUE(Shown(Renewable().FGHRS_PV_GB)) << "the unit has a PV module";
  // A product goes into the dwelling as soon as it is chosen, without waiting for OK, so Cancel
  // could no longer undo it and is disabled.
  EXPECT_FALSE(Dlg->CancelBT->isEnabled());
  EXPECT_TRUE(ProjectChanged());

  // The same combi without the integral unit. What the first product brought to the renewable page
  // has to be withdrawn, and the controls for choosing a unit by hand have to be usable again.
  SelectProduct("710001");
  EXPECT_EQ(Epc->D().Boiler->Index, 710001);
  EXPECT_FALSE(Renewable().FlueGasHeatRecoveryCB->isChecked()) << "the integral unit went";
  EXPECT_TRUE(Renewable().FlueGasHeatRecoveryCB->isEnabled());
  EXPECT_TRUE(Renewable().FlueGassHeatRecoveryDBBT->isEnabled());
  EXPECT_EQ(Renewable().FlueGasHeatRecoveryDBST->text(), "...");
  EXPECT_FALSE(Shown(Renewable().FGHRS_PV_GB));
}

// ---- Showers: the dialog and the WWHRS look-up share the water page's list ----

TEST_F(EditorPagesTogether, ShowerDialogAddsAndEditsTheWaterPageOutlets) {
  Open(Epc->D(), 7);
  WhenModal<TSap10Showersfrm>([](TSap10Showersfrm &dlg) {
    dlg.SetShowerType(int(sotVentedHotWaterSystem));
    dlg.SetFlowRate(9);
  });
  Water().btnNewShower->click();
  // This is the page's working list; the dwelling's own list is compared after OK, at the end of
  // the test.
  ASSERT_EQ(Water().ShowerOutlets().size(), 1u);
  EXPECT_EQ(Water().ShowerOutlets()[0]->FlowRate(), 9);
  // Row 0 holds the headings, so the first outlet is in row 1.
  EXPECT_EQ(Water().ShowersSG->item(1, 1)->text(), "9");

  // Edit shows the outlet's values; Cancel keeps them.
  Water().ShowersSG->setCurrentCell(1, 0);
  // Starts at a value that no outlet has, so a dialog that never opened cannot pass for one
  // showing 9.
  int shownFlow = -1;
  WhenModal<TSap10Showersfrm>(
      [&](TSap10Showersfrm &dlg) {
        shownFlow = dlg.FlowRate();
        // Changed although the dialog is about to be rejected: the outlet must still be at 9
        // afterwards. The same change is then accepted and has to arrive.
        dlg.SetFlowRate(12);
      },
      QDialog::Rejected);
  Water().btnEditShower->click();
  EXPECT_EQ(shownFlow, 9);
  EXPECT_EQ(Water().ShowerOutlets()[0]->FlowRate(), 9);
  WhenModal<TSap10Showersfrm>([](TSap10Showersfrm &dlg) { dlg.SetFlowRate(12); });
  Water().btnEditShower->click();
  EXPECT_EQ(Water().ShowerOutlets()[0]->FlowRate(), 12);

  Dlg->OKBT->click();
  ASSERT_EQ(Epc->Sap10().ShowerOutlets().size(), 1u);
  EXPECT_EQ(Epc->Sap10().ShowerOutlets()[0]->FlowRate(), 12);
}

// One outlet is connected to each system, but a product is chosen for system 1 only. The outlet on
// system 2 must lose its connection while the first keeps its own.
TEST_F(EditorPagesTogether, WWHRSLookupDisconnectsTheWaterPageOutletsAndRefillsItsGrid) {
  AddProducts();
  auto &outlets = Epc->Sap10().ShowerOutlets();
  outlets.push_back(std::make_unique<TSAP_10_ShowerOutlet>(sotVentedHotWaterSystem,
                                                           ctwInstantaneousWWHRS1, 0, 8));
  outlets.push_back(std::make_unique<TSAP_10_ShowerOutlet>(sotVentedHotWaterSystem,
                                                           ctwInstantaneousWWHRS2, 0, 8));
  Open(Epc->D(), 8);
  // Row 2 is the second outlet, below the headings. The text is copied before the look-up so that
  // the refilled grid can be compared with it.
  const QString before = Water().ShowersSG->item(2, 3)->text();

  WhenModal<TzWHRRDlg>([](TzWHRRDlg &Picker) {
    const int brand = Picker.WWHRManufacturersCB->findText("Fixture", Qt::MatchStartsWith);
    ASSERT_GE(brand, 0);
    Picker.WWHRManufacturersCB->setCurrentIndex(brand);
    emit Picker.WWHRManufacturersCB->activated(brand);
    ASSERT_TRUE(SelectRow(Picker.WWHRSG, "Shower Tray A", 4));
    Picker.SelectSystem1BT->click();
  });
  Renewable().WasteWaterHeatRecovery1DBBT->click();

  ASSERT_NE(Epc->D().WWHRSystem1(), nullptr);
  EXPECT_EQ(Epc->D().WWHRSystem1()->Index, 717001);
  const auto &working = Water().ShowerOutlets();
  ASSERT_EQ(working.size(), 2u);
  // These checks come before OK, so they prove that the look-up on page 8 changed the list held by
  // page 7.
  EXPECT_EQ(working[0]->ShowerWWHRS(), ctwInstantaneousWWHRS1);
  EXPECT_EQ(working[1]->ShowerWWHRS(), ctwNone) << "system 2 is empty";
  EXPECT_NE(Water().ShowersSG->item(2, 3)->text(), before) << "the grid was refilled";
  EXPECT_FALSE(Dlg->CancelBT->isEnabled());

  Dlg->OKBT->click();
  EXPECT_EQ(Epc->Sap10().ShowerOutlets()[1]->ShowerWWHRS(), ctwNone);
  EXPECT_EQ(Epc->Sap10().ShowerOutlets()[0]->ShowerWWHRS(), ctwInstantaneousWWHRS1);
}

// ---- Community heating frame on the primary page ----

TEST_F(EditorPagesTogether, HeatSourcesEnteredInTheFrameReachInput11AndTheEpcXml) {
  VUV_REQUIRE_EPC_SCHEMA("SAP-Schema-19.1.0");
  // Set before Open, so that the transfer to the pages finds the community system and its two heat
  // sources.
  Epc->SetHeatingFamily(THeatingFamily::Community);
  Open(Epc->D());
  TframeCommunityHeatingSystem &frame = *Primary().CommunityHeatingFrame;
  ASSERT_TRUE(frame.isVisibleTo(&Primary()));
  ASSERT_EQ(frame.CommunityHeatingHeatSourcesLB->count(), 2) << "refreshed by the transfer";

  // The second source (fraction 0.4) replaced by a boiler of efficiency 77 %.
  frame.CommunityHeatingHeatSourcesLB->setCurrentRow(1);
  // Queued before the click, because the question is asked while click() is still running.
  Prompts.QueueAnswer(pbYes);
  frame.DeleteBT->click();
  WhenModal<TCommunityHeatingHeatSourceSAP10DLG>([](TCommunityHeatingHeatSourceSAP10DLG &dlg) {
    const int boilers = dlg.HeatSourceCB->findText("Boilers");
    dlg.HeatSourceCB->setCurrentIndex(boilers);
    emit dlg.HeatSourceCB->activated(boilers);
    dlg.FuelCB->setCurrentIndex(dlg.FuelCB->count() - 1); // the first is the blank fuel
    // The same fraction as the deleted source, so the sum of the fractions is unchanged.
    dlg.zHeatFractionEC->setText("0.4");
    dlg.EfficiencyEC->setText("77");
  });
  frame.NewBT->click();
  // Read from the dwelling before OK: the frame edits the dwelling's heat sources directly and not
  // a copy.
  ASSERT_EQ(Epc->Sap10().CommunityHeatingSystem_1or3->HeatSources().size(), 2u);
  Screenshot(*Dlg, "sap10_editor_primary_community");
  EXPECT_TRUE(Dlg->CancelBT->isEnabled()) << "heat sources leave Cancel enabled";
  EXPECT_TRUE(ProjectChanged());

  Dlg->OKBT->click();
  ASSERT_FALSE(Dlg->isVisible());
  // Input 11 holds one text per heat source, separated by the character U+00AC. Two sources give
  // one separator and so two parts, the second being the source entered above.
  const QStringList lines = Epc->D().getAS(11).split(QChar(0x00AC));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[1], Epc->Sap10().CommunityHeatingSystem_1or3->HeatSources()[1]->DisplayString());
  EXPECT_EQ(Epc->D().getAS(12), "") << "no hot-water-only sources";

  const QString xml = Epc->Text();
  EXPECT_TRUE(xml.contains("<Heat-Efficiency>77")) << "the new source";
  // The XML goes through TEpcCleanup before the schema check, and an empty string means that the
  // check found no errors.
  EXPECT_EQ(vuvtest::EpcSchemaErrors(TEpcCleanup(xml).GetUpdatedXML(), "SAP-Schema-19.1.0",
                                     "community_sources"),
            QString());
}

// ---- A PCDB boiler, a secondary heater and a heat network made through the windows ----

TEST_F(EditorPagesTogether, FixtureBoilerWithSecondaryHeaterValidatesAndWritesSchemaValidXml) {
  VUV_REQUIRE_EPC_SCHEMA("SAP-Schema-19.1.0");
  AddProducts();
  Open(Epc->D());
  // A table system is chosen first, then replaced by a database product through the radio button
  // and the look-up.
  ChooseGasBoilerSystem("Non-condensing combi with automatic ignition");
  Primary().zSelectBoilerRB->click();
  SelectProduct("710001");
  // A secondary room heater: the first system of the first sub-group with its first fuel.
  auto &secondary = *qobject_cast<TSap10SecondaryHeatingPage *>(Dlg->Page(6));
  Choose(secondary.SecondSpaceHeatingGroupCB, "Room heaters");
  ASSERT_GT(secondary.secondSpaceHeatingSubGroupCB->count(), 0);
  Choose(secondary.secondSpaceHeatingSubGroupCB,
         secondary.secondSpaceHeatingSubGroupCB->itemText(0));
  ASSERT_GT(secondary.SecondSpaceHeatingSystemCB->count(), 0);
  Choose(secondary.SecondSpaceHeatingSystemCB, secondary.SecondSpaceHeatingSystemCB->itemText(0));
  // The chosen system may offer no fuels, in which case there is nothing to select.
  if (secondary.SecondSpaceHeatingFuelCB->count() > 0)
    Choose(secondary.SecondSpaceHeatingFuelCB, secondary.SecondSpaceHeatingFuelCB->itemText(0));
  Dlg->OKBT->click();
  // A window still open means that OK was refused; the message then lists the errors that were
  // collected.
  ASSERT_FALSE(Dlg->isVisible()) << Errors().join('\n').toStdString();

  EXPECT_EQ(Epc->D().Boiler->Index, 710001);
  EXPECT_EQ(Epc->Sap10().HotWaterSource, id_HotWaterCombiBoiler);
  EXPECT_EQ(HeatingFindings(Epc->D()).join('\n').toStdString(), "");
  const QString xml = Epc->Text();
  EXPECT_TRUE(xml.contains("<Main-Heating-Index-Number>710001<"));
  EXPECT_TRUE(xml.contains("<Secondary-Heating-Category>")) << "the room heater";
  EXPECT_EQ(vuvtest::EpcSchemaErrors(TEpcCleanup(xml).GetUpdatedXML(), "SAP-Schema-19.1.0",
                                     "pcdb_boiler_secondary"),
            QString());
}

// ---- Hot water families through the whole editor ----

struct TFamilyCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores. It also labels the screenshot and the schema check.
  const char *Name;
  THeatingFamily Heating;
  // The expected source, both on opening the window and after OK.
  HotWaterSources Source;
};

// Two families share id_HotWaterTank, so the stored tank is covered both with storage heaters and
// with a heat pump.
const TFamilyCase Families[] = {
    {"combi", THeatingFamily::GasCombi, id_HotWaterCombiBoiler},
    {"cylinder_immersion", THeatingFamily::StorageHeaters, id_HotWaterTank},
    {"heat_pump_cylinder", THeatingFamily::HeatPump, id_HotWaterTank},
    {"community", THeatingFamily::Community, id_HotWaterCommunityHeating},
};

// What the three pages show that the EPC XML carries.
QStringList PageValues(TSAP_10_EditWorksheetValuesDlg &Dlg) {
  QStringList out;
  for (int index : {5, 7, 8}) {
    TSap10EditorPage *page = Dlg.Page(index);
    // The names are looked up on each of the three pages, and findChild returns null where a page
    // has no such control, so one list serves them all. Hidden combos are left out, as their
    // leftover text is not part of what the user sees.
    for (const char *name :
         {"PrimSpaceHeatingGroupCB", "PrimSpaceHeatingSubGroupCB", "PrimSpaceHeatingSystemCB",
          "PrimSpaceHeatingFuelCB", "HotWaterSourceCB"})
      if (auto *c = page->findChild<QComboBox *>(name); c && !c->isHidden())
        out << QString("%1=%2").arg(name, c->currentText());
    // Read even when hidden, unlike the combos. The state is written as a number, so a checked
    // thermostat gives "CylinderStatCB=1".
    for (const char *name : {"CylinderStatCB", "FlueGasHeatRecoveryCB", "WasteWaterHeatRecoveryCB"})
      if (auto *c = page->findChild<QCheckBox *>(name))
        out << QString("%1=%2").arg(name).arg(c->isChecked());
  }
  auto *water = qobject_cast<TSap10WaterHeatingPage *>(Dlg.Page(7));
  out << "Showers=" + QString::number(int(water->ShowerOutlets().size()));
  // The volume of a tank; a combi or a community scheme without a cylinder has none.
  if (!water->HotWaterTankVolGB->isHidden())
    out << "Tank=" + water->TankVolumeEC->currentText();
  return out;
}

// Adds just the parameter. As a suite of its own it repeats the TEST_P for each family without
// repeating the tests of the base fixture.
class EditorHotWaterFamilies : public EditorPagesTogether,
                               public ::testing::WithParamInterface<TFamilyCase> {};

// Runs in three rounds: edit and OK, reopen to record what the stored dwelling shows, then write
// the XML, read it into a new dwelling and open that. The second and third windows must show the
// same values.
TEST_P(EditorHotWaterFamilies, OkdThroughTheEditorValidatesWritesAndReadsBack) {
  const TFamilyCase &c = GetParam();
  VUV_REQUIRE_EPC_SCHEMA("SAP-Schema-19.1.0");
  Epc->SetHeatingFamily(c.Heating);
  if (c.Heating == THeatingFamily::Community) // a CHP fuel the validation accepts
    Epc->Sap10().CommunityHeatingSystem_1or3->HeatSources()[0]->SetFuelTypeCode(51);
  Open(Epc->D(), 7);
  // The list positions run one behind the enum: a stored tank has the value 1 and position 0, a
  // combi the value 3 and position 2.
  ASSERT_EQ(Water().HotWaterSourceCB->currentIndex(), int(c.Source) - 1);
  if (!Water().TankInsulationGB->isHidden() || !Water().ManuDeclaredLossFactorGB->isHidden()) {
    // The tank's insulation entered on the page instead of a declared loss factor.
    Water().ManuDeclaredHotWaterTankLossFactorEC->clear();
    Water().FoamRB->click();
    Water().TankInsulationThicknessEC->setText("50");
  }
  WhenModal<TSap10Showersfrm>([](TSap10Showersfrm &dlg) {
    dlg.SetShowerType(int(sotVentedHotWaterSystem));
    dlg.SetFlowRate(9);
  });
  Water().btnNewShower->click();
  Water().NumberOfBathsEC->setText("1");
  Dlg->OKBT->click();
  ASSERT_FALSE(Dlg->isVisible()) << Errors().join('\n').toStdString();
  EXPECT_EQ(Epc->Sap10().HotWaterSource, c.Source);
  EXPECT_EQ(HeatingFindings(Epc->D()).join('\n').toStdString(), "");

  // Opened afresh so that the values compared come from the stored dwelling, not from what was
  // typed into the first window.
  Open(Epc->D(), 7);
  const QStringList shown = PageValues(*Dlg);
  Screenshot(*Dlg, QString("sap10_editor_water_%1").arg(c.Name));
  // Leaves without writing, so the XML below comes from the dwelling as the first OK left it.
  Dlg->CancelBT->click();

  const QString xml = Epc->Text();
  EXPECT_EQ(vuvtest::EpcSchemaErrors(TEpcCleanup(xml).GetUpdatedXML(), "SAP-Schema-19.1.0",
                                     QString::fromLatin1(c.Name)),
            QString());
  QString result;
  auto read =
      ReadSap10DwellingFromXml(xml, TSapTablesContext(&Epc->Fuels, Epc->Heating.get()), result);
  // The reader reports problems as text in result; empty means that it had none.
  ASSERT_EQ(result, "");
  ASSERT_TRUE(read);
  Open(*read, 7);
  EXPECT_EQ(PageValues(*Dlg).join('\n').toStdString(), shown.join('\n').toStdString());
  Dlg->CancelBT->click();
  // The window refers to the dwelling just read, which ends with this test body, before TearDown
  // runs. It therefore has to be destroyed here.
  Dlg.reset();
}

// Names each run after its family, for example a name ending in "/combi", instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Families, EditorHotWaterFamilies, ::testing::ValuesIn(Families),
                         [](const auto &Info) { return std::string(Info.param.Name); });

} // namespace
