// The dwelling information dialog driven through its controls: what it loads and stores, the
// stored values a plain OK keeps (transaction type, built form of a flat), the flat and
// maisonette rules, the close checks in their order, the pasted client, the UPRN lock and
// look-up, the clients list saved whole, and Apply.

#include "Sap10EditorWindowTestFixture.h"
#include "Sap_VarLookups.h"
#include "uContactListGrid.h"
#include "uEditClientsForm.h"
#include "uProductDatabasesSingle.h"
#include "uProductRecord.h"
#include "uQelFilenames.h"
#include "uSAPProjectInfo_v10.h"
#include "uUPRNAddressDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <optional>

namespace {

// Three parts between bars: the combo box shows the middle one, but the dwelling must get the
// whole text back after OK.
const QString NoRelatedParty = QStringLiteral("1|No related party|Dim parti perthnasol");

class DwellingInfoDialog : public sap10editor::EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    // The clients list is shared by the whole program, so it is emptied before and after each
    // test.
    ClientsList().clear();
    Products.emplace();
    (*Products)->CreatePCDBLists();
    // Districts of the 2012 table: Cardiff (Wales), a border district in region 7, Edinburgh.
    for (const char *line : {"CF,10,2012/Sep/10 12:00,13,5,0,20,51.5,-3.2",
                             "LL,14,2012/Sep/10 12:00,7,5,0,60,53.1,-3.0",
                             "EH,6,2012/Sep/10 12:00,14,2,0,20,55.9,-3.2"})
      ASSERT_TRUE((*Products)->AddProductRecord((*Products)->PostcodeRegions2012List(),
                                                TProductRecordClass::TTable171PostcodeRegion2012,
                                                "$172,272", QString::fromLatin1(line)));
    // The starting dwelling passes every close check, so a test that changes one thing sees the
    // message for that thing alone.
    D().SetProjectAssessorCompanyRelatedPartDisclosure(NoRelatedParty);
    D().Country = id_Wales;
    D().LocationInCountry = GetClimateRegionIndex("Wales");
    // Six entries, matching the dialog's six address edits: five lines and the post code at index
    // 5. CF10 belongs to a district loaded above, and the country check relies on that.
    D().BuildingProjectStrs = {"1 High Street", "Cardiff", "", "", "", "CF10 1AA"};
    D().SAP_Data()->ApplicationDate = 45000; // 15/03/2023
    D().SetAI(29, 3);
    Dlg = std::make_unique<TSAPProjectInfo_v10>();
    // The dialog works on this dwelling through a plain pointer, which must be set before
    // LoadProject().
    Dlg->FSAP_10_Dwelling = &D();
  }
  void TearDown() override {
    // The dialog is destroyed while the product lists and the dwelling still exist, then the
    // products are released before the base fixture cleans up.
    Dlg.reset();
    Products.reset();
    ClientsList().clear();
    EditorTest::TearDown();
  }
  void Load() {
    Dlg->LoadProject();
    Dlg->show();
  }
  // OK as the user presses it; true when the dialog closed.
  bool PressOK() {
    // Earlier prompts are dropped, so that the recorded texts belong to this press alone.
    Prompts.Clear();
    Dlg->OKBtn->click();
    return !Dlg->isVisible();
  }
  static void Choose(QComboBox *Box, const QString &Text) {
    // A text that is not in the list stops the helper here. Setting index -1 would instead clear
    // the box and mislead the checks that follow.
    const int i = Box->findText(Text);
    ASSERT_GE(i, 0) << Text.toStdString();
    Box->setCurrentIndex(i);
  }

  std::optional<TSingletonRef<TProductDatabasesSingle>> Products;
  std::unique_ptr<TSAPProjectInfo_v10> Dlg;
};

} // namespace

TEST_F(DwellingInfoDialog, APlainOKKeepsWhatTheDwellingHolds) {
  // A flat built as an end-terrace, on the top floor of five storeys.
  D().SetAI(31, 2);
  // Value 3 is shown as "End-Terrace". Choosing a flat by hand sets "Mid-Terrace", so this value
  // reveals whether loading wrongly runs that rule.
  D().SetAI(32, 3);
  D().SAP_10_Data()->SetFlatLevel(3);
  D().SAP_10_Data()->NoOfStoreysInBlock = 5;
  D().UPRN = "100023336956";
  D().PlotNumber = "P7";
  D().EPCLanguage_id = 1;
  Load();
  // Showing validated the dwelling, which fills its derived values: compare from here.
  const QStringList before = sap10editor::Snapshot(D());
  EXPECT_EQ(Dlg->windowTitle(), "Dwelling Information & Options");
  EXPECT_EQ(Dlg->LocationCB->currentText(), "Wales");
  EXPECT_EQ(Dlg->LocationInCountryCB->currentText(), "Wales");
  EXPECT_EQ(Dlg->BuildingFormCB->currentText(), "End-Terrace") << "loading keeps the built form";
  EXPECT_EQ(Dlg->FlatLevelCB->currentText(), "Top floor");
  EXPECT_EQ(Dlg->NoOfStoreysEC->text(), "5");
  EXPECT_EQ(Dlg->AssessorCompanyRelatedPartDisclosureCB->currentText(), "No related party");
  EXPECT_EQ(Dlg->EPCLanguageCB->currentText(), "Welsh");
  EXPECT_FALSE(Dlg->Project[0]->isEnabled()) << "a UPRN fixes the address";
  ASSERT_TRUE(PressOK()) << Prompts.Texts().join("\n").toStdString();
  // The test calls UpdateProject() itself after OK has closed the dialog. The snapshots then show
  // that controls nobody touched write back the values they were loaded with.
  Dlg->UpdateProject();
  EXPECT_EQ(sap10editor::Snapshot(D()), before);
  EXPECT_EQ(D().getAI(29), 3) << "the transaction type has no control here";
  EXPECT_EQ(D().getAI(32), 3);
  // The name of the dwelling type is derived from the property type and the level, so it confirms
  // that both came through.
  EXPECT_EQ(D().HouseType(), "Top-floor flat");
  EXPECT_EQ(D().ProjectAssessorCompanyRelatedPartDisclosure(), NoRelatedParty);
  EXPECT_EQ(D().UPRN, "100023336956");
  EXPECT_EQ(D().PlotNumber, "P7");
}

TEST_F(DwellingInfoDialog, ChoosingAFlatOrMaisonetteSetsMidTerraceAndShowsTheStoreys) {
  D().SetAI(31, 0);
  D().SetAI(32, 1);
  Load();
  EXPECT_FALSE(Dlg->NoOfStoreysEC->isVisible());
  EXPECT_FALSE(Dlg->FlatLevelCB->isVisible());
  for (const char *type : {"Flat", "Maisonette"}) {
    // Form and level are put to other values before each type, so "Mid-Terrace" and "Basement" can
    // come from the rule alone and not be left over from the previous round.
    Choose(Dlg->BuildingFormCB, "Detached");
    Dlg->FlatLevelCB->setCurrentIndex(-1);
    Choose(Dlg->PropertyTypeCB, type);
    EXPECT_EQ(Dlg->BuildingFormCB->currentText(), "Mid-Terrace") << type;
    EXPECT_EQ(Dlg->FlatLevelCB->currentText(), "Basement") << type;
    EXPECT_TRUE(Dlg->NoOfStoreysEC->isVisible()) << type;
    EXPECT_TRUE(Dlg->FlatLevelCB->isVisible()) << type;
  }
  Choose(Dlg->PropertyTypeCB, "Bungalow");
  EXPECT_FALSE(Dlg->NoOfStoreysEC->isVisible());
  // Leaving the flat hides the storey controls but does not bring back the earlier form, as the
  // rule works in one direction.
  EXPECT_EQ(Dlg->BuildingFormCB->currentText(), "Mid-Terrace") << "a house keeps the form";
}

TEST_F(DwellingInfoDialog, CloseChecksRunInOrderAndStopAtTheFirst) {
  const struct {
    const char *Description;
    // Applied after loading, because loading fills the controls and would overwrite the change.
    std::function<void(TSAPProjectInfo_v10 &)> Change;
    const char *Message; // empty: closes
  } cases[] = {
      {"no country", [](TSAPProjectInfo_v10 &d) { d.LocationCB->setCurrentIndex(-1); },
       "Select a building location."},
      {"no location", [](TSAPProjectInfo_v10 &d) { d.LocationInCountryCB->setCurrentIndex(-1); },
       "Select a location within the country."},
      {"no project type", [](TSAPProjectInfo_v10 &d) { d.ProjectTypeCB->setCurrentIndex(-1); },
       "Select a project type."},
      {"a flat with 0 storeys",
       [](TSAPProjectInfo_v10 &d) {
         // Index 2 of the property types is the flat, whose storeys are checked: 0 and an empty
         // edit are both refused, while 4 passes.
         d.PropertyTypeCB->setCurrentIndex(2);
         d.NoOfStoreysEC->setText("0");
       },
       "Select no. of storeys for flat."},
      {"a flat with no storeys typed",
       [](TSAPProjectInfo_v10 &d) {
         d.PropertyTypeCB->setCurrentIndex(2);
         d.NoOfStoreysEC->clear();
       },
       "Select no. of storeys for flat."},
      {"a flat with 4 storeys",
       [](TSAPProjectInfo_v10 &d) {
         d.PropertyTypeCB->setCurrentIndex(2);
         d.NoOfStoreysEC->setText("4");
       },
       ""},
      {"a maisonette with 0 storeys",
       [](TSAPProjectInfo_v10 &d) {
         // Index 3 is the maisonette. It shows the storeys edit as well, yet 0 storeys does not
         // stop the close.
         d.PropertyTypeCB->setCurrentIndex(3);
         d.NoOfStoreysEC->setText("0");
       },
       ""},
      {"England for a Cardiff post code",
       [](TSAPProjectInfo_v10 &d) { d.LocationCB->setCurrentIndex(0); },
       "The selected \"Country\" and \"Location\" don't match."},
      {"the same, country check relaxed",
       [](TSAPProjectInfo_v10 &d) {
         d.LocationCB->setCurrentIndex(0);
         // Switches the comparison of country and post code off, so the England and Cardiff pair
         // refused in the case before now closes.
         d.RelaxCountryCheckCB->setChecked(true);
       },
       ""},
      {"a district of region 7 with any country",
       [](TSAPProjectInfo_v10 &d) {
         d.LocationCB->setCurrentIndex(1);
         // LL14 is the district loaded with region 7 in its fourth field. It lies on a border, so
         // the check accepts it with a country that would not fit elsewhere.
         d.Project[5]->setText("LL14 5AB");
       },
       ""},
      {"a district not in the table",
       [](TSAPProjectInfo_v10 &d) { d.Project[5]->setText("ZZ99 9ZZ"); },
       "The selected \"Country\" and \"Location\" don't match."},
      {"a control character in an address line",
       [](TSAPProjectInfo_v10 &d) { d.Project[1]->setText(QString("12") + QChar(1) + " Road"); },
       "\"12\x01 Road\" holds the control character U+0001, which the dwelling's EPC XML "
       "cannot carry: remove it."},
      {"a tab and line breaks, which the dwelling keeps",
       [](TSAPProjectInfo_v10 &d) { d.ClientEmailEC->setText("a\tb\r\nc\nd"); }, ""},
      {"no country and a flat with 0 storeys: the first check speaks",
       [](TSAPProjectInfo_v10 &d) {
         // Both the country and the storeys are wrong here. One message is expected, so the checks
         // must stop at the first failure and not collect them.
         d.LocationCB->setCurrentIndex(-1);
         d.PropertyTypeCB->setCurrentIndex(2);
         d.NoOfStoreysEC->setText("0");
       },
       "Select a building location."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Description);
    // A new dialog for each case, so the controls changed by one case do not carry over to the
    // next.
    Dlg = std::make_unique<TSAPProjectInfo_v10>();
    Dlg->FSAP_10_Dwelling = &D();
    D().UPRN.clear();
    Load();
    c.Change(*Dlg);
    const bool closed = PressOK();
    // The first character of an empty C string is its terminating zero, so this is false for the
    // cases that must close.
    if (c.Message[0]) {
      EXPECT_FALSE(closed);
      // Comparing the whole list also proves that no second message followed.
      EXPECT_EQ(Prompts.Texts(), QStringList{QString::fromUtf8(c.Message)});
    } else {
      EXPECT_TRUE(closed) << Prompts.Texts().join("\n").toStdString();
      EXPECT_EQ(Dlg->result(), QDialog::Accepted);
    }
    // A refused close leaves the dialog on screen, so it is hidden before the next case replaces
    // it.
    Dlg->hide();
  }
}

TEST_F(DwellingInfoDialog, PastingFillsTheClientFromOneLine) {
  Load();
  // The parts are split at the commas: the last goes to the post code at index 5 and the others
  // fill the lines from the top, so indexes 3 and 4 get none of them.
  Dlg->PasteClient("Jo Bloggs, 1 High Street, Cardiff, CF10 1AA");
  EXPECT_EQ(Dlg->Client[0]->text(), "Jo Bloggs");
  EXPECT_EQ(Dlg->Client[1]->text(), "1 High Street");
  EXPECT_EQ(Dlg->Client[2]->text(), "Cardiff");
  EXPECT_EQ(Dlg->Client[5]->text(), "CF10 1AA");
  // The same parts on four lines are one text: only the post code takes it.
  Dlg->Client[0]->setText("kept");
  Dlg->PasteClient("Jo Bloggs\r\n1 High Street\r\nCardiff\r\nCF10 1AA");
  EXPECT_EQ(Dlg->Client[0]->text(), "kept");
  // The line breaks have become commas with a space, but the text is not split at them again.
  EXPECT_EQ(Dlg->Client[5]->text(), "Jo Bloggs, 1 High Street, Cardiff, CF10 1AA");
}

TEST_F(DwellingInfoDialog, TheAddressIsLockedByAUprnAndTakenFromTheLookup) {
  // An empty text, blanks and the number made of zeros all count as no UPRN, so the address stays
  // open for typing.
  for (const char *uprn : {"", "  ", "UPRN-0000000000"}) {
    D().UPRN = QString::fromLatin1(uprn);
    Dlg = std::make_unique<TSAPProjectInfo_v10>();
    Dlg->FSAP_10_Dwelling = &D();
    Load();
    EXPECT_TRUE(Dlg->Project[0]->isEnabled()) << uprn;
  }
  D().UPRN = "100023336956";
  Dlg = std::make_unique<TSAPProjectInfo_v10>();
  Dlg->FSAP_10_Dwelling = &D();
  Load();
  EXPECT_FALSE(Dlg->Project[5]->isEnabled());
  // Clearing removes the number and unlocks the edits, but keeps the address so the user can
  // correct it.
  Dlg->ClearUPRNBT->click();
  EXPECT_TRUE(Dlg->Project[5]->isEnabled());
  EXPECT_TRUE(Dlg->UPRNEC->text().isEmpty());
  EXPECT_EQ(Dlg->Project[0]->text(), "1 High Street") << "the address text stays";

  // "get UPRN": the look-up gets the post code and the country, and its result is taken.
  Dlg->Project[4]->setText("line 5");
  // The look-up has four address lines and the dialog five. The fifth was given a text just
  // before, so the comparison below shows that it is emptied and no part of the old address
  // remains.
  uidlgtest::WhenModal<TUPRNAddressDlg>([](TUPRNAddressDlg &u) {
    EXPECT_EQ(u.UserEnteredPostCodeEC->text(), "CF10 1AA");
    EXPECT_EQ(u.Country, id_Wales);
    u.Add1EC->setText("Flat 2");
    u.Add2EC->setText("3 High Street");
    u.Add3EC->setText("");
    u.Add4EC->setText("Cardiff");
    u.PostCodeEC->setText("CF10 1AB");
    u.UPRNEC->setText("100023336957");
  });
  Dlg->UPRNBT->click();
  QStringList address;
  for (QLineEdit *e : Dlg->Project)
    address << e->text();
  EXPECT_EQ(address, (QStringList{"Flat 2", "3 High Street", "", "Cardiff", "", "CF10 1AB"}));
  EXPECT_EQ(Dlg->UPRNEC->text(), "100023336957");
  // Taking a UPRN from the look-up locks the address again, just as loading one does.
  for (QLineEdit *e : Dlg->Project)
    EXPECT_FALSE(e->isEnabled());
  // OK must accept the new address: CF10 1AB still lies in the Cardiff district and the country is
  // still Wales.
  ASSERT_TRUE(PressOK()) << Prompts.Texts().join("\n").toStdString();
  Dlg->UpdateProject();
  EXPECT_EQ(D().UPRN, "100023336957");
  EXPECT_EQ(D().BuildingProjectStrs[0], "Flat 2");
}

TEST_F(DwellingInfoDialog, ClientsAddedOrEditedAreSavedWhole) {
  for (int i = 1; i <= 60; ++i)
    ClientsList() << QStringLiteral("Client %1|Street|||Town|AB1 2CD|01|02|c%1@x").arg(i);
  Load();
  EXPECT_EQ(Dlg->ClientsCB->count(), 60);
  Dlg->ClientsCB->setCurrentIndex(59);
  // Setting the index does not emit activated(), so the signal of a user's choice is sent by hand
  // to make the dialog fill the client edits.
  emit Dlg->ClientsCB->activated(59);
  EXPECT_EQ(Dlg->Client[0]->text(), "Client 60");
  EXPECT_EQ(Dlg->Client[4]->text(), "Town");
  EXPECT_EQ(Dlg->ClientEmailEC->text(), "c60@x");
  Dlg->Client[0]->setText("New client");
  // Adds the edits as a new client and does not overwrite client 60, from which they were filled.
  // The count goes from 60 to 61.
  Dlg->AddClientBT->click();
  EXPECT_EQ(Dlg->ClientsCB->count(), 61);
  // Reads the file anew at each call, so it shows what was really saved. Rows end with CR LF, and
  // skipping empty parts drops the piece after the last one.
  const auto fileRows = [] {
    QFile f(TQelFilenames::ClientsFileName());
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
  };
  EXPECT_EQ(fileRows().size(), 61);
  EXPECT_EQ(fileRows().last(), "New client|Street|||Town|AB1 2CD|01|02|c60@x");

  // The clients grid holds every row and keeps the ones it cannot show at first.
  uidlgtest::WhenModal<TEditClientsForm>([](TEditClientsForm &f) {
    // At least 61, because the grid may have spare rows. Row 60 counts from zero and is the client
    // just added.
    EXPECT_GE(f.ClientsListSG->rowCount(), 61);
    EXPECT_EQ(f.ClientsListSG->item(60, 0)->text(), "New client");
    for (int c = 0; c < f.ClientsListSG->columnCount(); ++c)
      f.ClientsListSG->item(0, c)->setText(QString()); // a row emptied goes
  });
  Dlg->EditClientsBT->click();
  // The emptied first row is left out, so 61 rows become 60 and "Client 2" moves to the front. The
  // list, the file and the combo box must agree on it.
  EXPECT_EQ(ClientsList().size(), 60);
  EXPECT_EQ(ClientsList().first().section('|', 0, 0), "Client 2");
  EXPECT_EQ(fileRows().size(), 60);
  EXPECT_EQ(Dlg->ClientsCB->count(), 60);
}

TEST_F(DwellingInfoDialog, ApplyWritesAtOnceAndAsksForACalculation) {
  int calcNeeded = 0;
  // The lambda counts through a reference to a local variable. Adding the comparison result counts
  // 1 for a calculation request and 0 for other messages.
  const int id = TMessageManager::DefaultManager().SubscribeToMessage<TCalculateMessage>(
      [&](const TCalculateMessage &m) { calcNeeded += m.CalcMessageStatus() == cmsCalcNeeded; });
  Load();
  Dlg->PlotNumEC->setText("Plot 9");
  // With OK this missing location would be refused. Apply writes it as -1.
  Dlg->LocationInCountryCB->setCurrentIndex(-1);
  Dlg->btnApply->click();
  // Unsubscribed before the counter goes out of scope, as the message manager is shared and a
  // later message would write to a dead variable.
  TMessageManager::DefaultManager().Unsubscribe<TCalculateMessage>(id);
  EXPECT_EQ(D().PlotNumber, "Plot 9");
  EXPECT_EQ(D().LocationInCountry, -1) << "Apply does not check";
  EXPECT_TRUE(ProjectChanged());
  EXPECT_EQ(calcNeeded, 1);
  EXPECT_TRUE(Dlg->isVisible());
}

TEST_F(DwellingInfoDialog, Screenshot) {
  D().BuildingClient = {"Jo Bloggs", "1 High Street", "Cardiff", "", "", "CF10 1AA"};
  D().UPRN = "100023336956";
  D().SetAI(31, 2);
  // A flat with storeys, a client and a UPRN, so that the picture shows the storey controls and
  // the locked address as well.
  D().SAP_10_Data()->NoOfStoreysInBlock = 4;
  Load();
  Dlg->resize(1280, 800);
  Screenshot(*Dlg, "SAPProjectInfo_v10");
}
