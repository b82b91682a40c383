// The details dialogs from the main window: a user enters a dwelling's details through the SAP 10
// card's "Dwelling Information" button; they reach the EPC XML report header, validate against
// the schema and come back after the project is saved and reopened. The project address, the
// group's address, the accreditation and the compliance details open from their actions, and a
// dwelling cannot take another building's name in other capitals.

#include "../epcxml/EpcFixtureDwellings.h"
#include "../epcxml/EpcSchemaValidation.h"
#include "../ui/uvalue/UvalueDialogTestHelpers.h"
#include "MainWindowTestSupport.h"
#include "Sap10TablesRegistration.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuildingMultipleDwelling.h"
#include "uDelphiFormat.h"
#include "uEnergyAssessorAccreditationDetailsDlg.h"
#include "uEpcCleanup.h"
#include "uFrameSAP10Controls.h"
#include "uProjInfo_SAP10_MultipleDwellings.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uSAPProjectInfo_v10.h"
#include "uSAPProjectInfo_v9.h"
#include "uXML_SAP10_Generation.h"
#include "ufrmComplianceAssessentDetailsEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Fills in real dialogs opened from the main window and checks what they leave in the project, in
// the generated XML and in a reloaded file. A callback is armed with WhenModal before the button
// or action fires, because the call that opens a modal dialog returns only once it has closed;
// checks after it therefore see the stored result. The tests work on the global CurrentProject,
// and where Dirty() is checked afterwards the flag is cleared before the dialog opens.
class DwellingDetailsWalkthrough : public TMainWindowTest {};

// Sends real key events, so input handling that setText would bypass takes part. The old text is
// deleted first because an empty text sends no keys and must still leave the field cleared.
void Type(QLineEdit *e, const QString &text) {
  e->setFocus();
  e->selectAll();
  e->del();
  QTest::keyClicks(e, text);
}

// setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it is emitted by
// hand for handlers connected to it. A missing text is a fatal failure that leaves only this
// helper; the calling callback goes on.
void Choose(QComboBox *box, const QString &text) {
  const int i = box->findText(text, Qt::MatchExactly);
  ASSERT_GE(i, 0) << qPrintable(text);
  box->setCurrentIndex(i);
  emit box->activated(i);
}

QString Element(const QString &Xml, const QString &Name) {
  const QString open = "<" + Name + ">";
  const qsizetype at = Xml.indexOf(open);
  return at < 0 ? QStringLiteral("<none>")
                : Xml.mid(at + open.size(), Xml.indexOf("</" + Name + ">", at) - at - open.size());
}

} // namespace

// Follows one set of typed values through three stages: the dwelling in memory, the XML made from
// it, and a second project loaded from the saved file. The stage that fails first shows where a
// value was lost.
TEST_F(DwellingDetailsWalkthrough, DetailsReachTheEpcHeaderAndSurviveSaveAndReopen) {
  const TQelSingle::TSubsystemHooks saved = TQelSingle::SubsystemHooks();
  RegisterSapTablesWithQelSingle();
  // A destructor puts the hooks back even when an ASSERT returns early from the test. Being
  // declared before the fixture and the singleton reference, it runs after both are gone.
  struct TRestore {
    TQelSingle::TSubsystemHooks Hooks;
    ~TRestore() { TQelSingle::SetSubsystemHooks(Hooks); }
  } restore{saved};
  TQEL_DESIGNER_10_MAIN &w = Window();
  // A dwelling whose EPC XML validates; its details are entered here.
  TEpcFixture fixture;
  fixture.D().BuildingDescription = QStringLiteral("Plot 1");
  fixture.D().SetAI(29, 2);
  // The fixture gives its dwelling up to the project here, so from now on it is reached through
  // plot and no longer through fixture.D().
  auto *plot =
      static_cast<TSAP_10_Dwelling *>(CurrentProject->AddBuilding(std::move(fixture.Dwelling)));
  TSingletonRef<TQelSingle> qel;
  // The dwelling is made current by hand, as it is not opened from the tree; the action states are
  // refreshed afterwards so that the button reflects it.
  qel->QelSAP10()->SetCurrent_SAP_10_Dwelling(plot);
  w.UpdateActionStates();
  CurrentProject->SetDirty(false);

  QToolButton *info = w.SAP10Controls()->DwellingInfoButton;
  ASSERT_TRUE(info->isEnabled()) << "the card's button runs the dialog now";
  bool shown = false;
  uidlgtest::WhenModal<TSAPProjectInfo_v10>([&](TSAPProjectInfo_v10 &d) {
    shown = true;
    EXPECT_EQ(d.windowTitle(), "Dwelling Information & Options");
    d.ClearUPRNBT->click();
    Type(d.Project[0], "Flat 4");
    Type(d.Project[1], "12 Castle Street");
    // Left empty on purpose: the header must then leave Address-Line-3 out instead of writing an
    // empty element.
    Type(d.Project[2], "");
    Type(d.Project[3], "Cardiff");
    Type(d.Project[5], "cf10 1bh");
    EXPECT_EQ(d.Project[5]->text(), "CF10 1BH") << "letters become capitals as typed";
    Choose(d.LocationCB, "Wales");
    Choose(d.LocationInCountryCB, "Wales");
    d.RelaxCountryCheckCB->setChecked(true);
    Choose(d.ProjectTypeCB, "Existing dwelling");
    Choose(d.PropertyTypeCB, "Flat");
    EXPECT_EQ(d.BuildingFormCB->currentText(), "Mid-Terrace");
    Choose(d.FlatLevelCB, "Top floor");
    Type(d.NoOfStoreysEC, "4");
    // The language is numbered differently in the two places checked below: Language-Code is 2 in
    // the XML, while EPCLanguage_id is 1 in the reloaded dwelling.
    Choose(d.EPCLanguageCB, "Welsh");
    Choose(d.AssessorCompanyRelatedPartDisclosureCB, "Financial interest in the property");
    d.ApplicationDateDTP->setDate(QDate(2024, 5, 6));
    Type(d.Client[0], "Jo Bloggs");
    Type(d.PlotNumEC, "Site 7");
    Type(d.CertEC, "Ref 42");
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.grab().save(vuvtest::ScreenshotDir() + "/DwellingInformation.png"));
    d.OKBtn->click();
  });
  info->click();
  ASSERT_TRUE(shown);
  EXPECT_TRUE(CurrentProject->Dirty());
  EXPECT_EQ(plot->getAI(29), 2) << "the transaction type stays";
  EXPECT_EQ(plot->HouseType(), "Top-floor flat");

  const QString epc = QString::fromUtf8(TXML_SAP10_Generation().Generate_10_XML(
      -1, EpcDevelopment, false, false, false, false, false, 0, QString(), plot));
  const QString header = Element(epc, "Report-Header");
  EXPECT_EQ(Element(header, "Inspection-Date"), "2024-05-06");
  EXPECT_EQ(Element(header, "Language-Code"), "2");
  EXPECT_EQ(Element(header, "Property-Type"), "2");
  // Element takes the first match, so the search is narrowed to Property first; another Address
  // elsewhere in the header cannot be read by mistake.
  const QString address = Element(Element(header, "Property"), "Address");
  EXPECT_EQ(Element(address, "Address-Line-1"), "Flat 4");
  EXPECT_EQ(Element(address, "Address-Line-2"), "12 Castle Street");
  EXPECT_EQ(Element(address, "Address-Line-3"), "<none>");
  EXPECT_EQ(Element(address, "Post-Town"), "Cardiff");
  EXPECT_EQ(Element(address, "Postcode"), "CF10 1BH");
  EXPECT_EQ(Element(header, "UPRN"), "UPRN-0000000000");
  EXPECT_EQ(Element(header, "Region-Code"), QString::number(GetClimateRegionIndex("Wales")));
  EXPECT_EQ(Element(header, "Country-Code"), "WLS");
  EXPECT_EQ(Element(header, "Related-Party-Disclosure-Number"), "4");
  // Without the schema or xmllint here the header checks above still hold.
  if (const QString why = vuvtest::EpcSchemaSkipReason("SAP-Schema-19.0.0"); why.isEmpty()) {
    // The schema check runs on the cleaned-up XML, not on the raw text read above. An empty string
    // means that no errors were reported.
    EXPECT_EQ(vuvtest::EpcSchemaErrors(TEpcCleanup(epc).GetUpdatedXML(), "SAP-Schema-19.0.0"),
              QString());
  }

  const QString file = FDir.filePath("details.QDP10");
  ASSERT_EQ(CurrentProject->saveProjectFile(file), 0) << FPrompts.Texts().join("\n").toStdString();
  // A separate project object is loaded, so the values below can only come from the file and not
  // from CurrentProject's memory.
  TUvalueAndSAPProject reopened;
  ASSERT_EQ(reopened.loadProjectFile(file, false, QString(), false), 0)
      << FPrompts.Texts().join("\n").toStdString();
  auto *again = dynamic_cast<TSAP_10_Dwelling *>(reopened.FindBuilding("Plot 1"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->BuildingProjectStrs[0], "Flat 4");
  EXPECT_EQ(again->BuildingProjectStrs[1], "12 Castle Street");
  EXPECT_EQ(again->BuildingProjectStrs[3], "Cardiff");
  EXPECT_EQ(again->BuildingProjectStrs[5], "CF10 1BH");
  EXPECT_EQ(again->Country, id_Wales);
  EXPECT_EQ(again->LocationInCountry, GetClimateRegionIndex("Wales"));
  EXPECT_EQ(again->XMLSAPDataTypeInt, 5);
  EXPECT_EQ(again->EPCLanguage_id, 1);
  EXPECT_EQ(again->getAI(31), 2);
  EXPECT_EQ(again->getAI(32), 4);
  EXPECT_EQ(again->SAP_10_Data()->FlatLevel(), 3);
  EXPECT_EQ(again->SAP_10_Data()->NoOfStoreysInBlock, 4);
  EXPECT_EQ(GetField(again->ProjectAssessorCompanyRelatedPartDisclosure(), '|', 1), "4");
  EXPECT_EQ(again->BuildingClient[0], "Jo Bloggs");
  EXPECT_EQ(again->PlotNumber, "Site 7");
  EXPECT_EQ(again->BuildingProjectRef, "Ref 42");
  EXPECT_EQ(DateTimeToQDateTime(again->SAP_Data()->ApplicationDate).date(), QDate(2024, 5, 6));
}

TEST_F(DwellingDetailsWalkthrough, ProjectAndGroupAddressesOpenFromTheirActions) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  CurrentProject->ProjectStrs[0] = "Old street";
  CurrentProject->ProjectRegion = id_Ireland_UvalueRegion;
  CurrentProject->SetDirty(false);
  ASSERT_TRUE(Act("actEditProjectSettings")->isEnabled());
  uidlgtest::WhenModal<TSAPProjectInfo_v9>([](TSAPProjectInfo_v9 &d) {
    EXPECT_EQ(d.windowTitle(), "Project Address");
    EXPECT_FALSE(d.UPRNEC->isVisible());
    EXPECT_FALSE(d.BuildingDetailsGB->isVisible());
    EXPECT_TRUE(d.UvalueCountryCB->isVisible());
    EXPECT_EQ(d.UvalueCountryCB->currentText(), "Ireland");
    EXPECT_EQ(d.Project[0]->text(), "Old street");
    // The product panel shows, so a sales rep is required.
    d.OKBtn->click();
    // The first OK is refused and the dialog stays open; the message it gave is checked after the
    // dialog has closed.
    EXPECT_TRUE(d.isVisible());
    d.BuildingRepAndProductData1EC->setEditText("Sam Sales");
    Type(d.Project[0], "New street");
    Choose(d.UvalueCountryCB, "Europe");
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.grab().save(vuvtest::ScreenshotDir() + "/ProjectAddress.png"));
    d.OKBtn->click();
  });
  Act("actEditProjectSettings")->trigger();
  EXPECT_TRUE(FPrompts.Texts().contains("Select a sales rep."));
  EXPECT_EQ(CurrentProject->ProjectStrs[0], "New street");
  EXPECT_EQ(CurrentProject->ProjectRepAndProductData[0], "Sam Sales");
  EXPECT_EQ(CurrentProject->ProjectRegion, id_Europe_UvalueRegion);
  EXPECT_TRUE(CurrentProject->Dirty());

  auto g = std::make_unique<TSAP10MultipleDwelling>();
  g->BuildingDescription = "Block";
  g->BuildingProjectStrs = {"1 Block Road", "", "", "", "", "AB1 2CD"};
  auto *group = static_cast<TSAP10MultipleDwelling *>(CurrentProject->AddBuilding(std::move(g)));
  w.RebuildProjectTree();
  Select({"Block"});
  // The project dialog has already set the flag, so without this reset the last check would pass
  // whatever the group's dialog did.
  CurrentProject->SetDirty(false);
  // This callback presses no button, yet the typed address is expected in the group: the helper
  // closes the dialog as accepted unless told otherwise, as the compliance dialog's test does with
  // Rejected.
  uidlgtest::WhenModal<TProjInfo_SAP10_MultipleDwellings>([](TProjInfo_SAP10_MultipleDwellings &d) {
    EXPECT_EQ(d.windowTitle(), "Project Address");
    EXPECT_EQ(d.Project[0]->text(), "1 Block Road");
    Type(d.Project[0], "2 Block Road");
    Type(d.Project[5], "ab1 2ce");
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.grab().save(vuvtest::ScreenshotDir() + "/MultipleDwellingsAddress.png"));
  });
  Act("actMultipleDwellingProjectInfo")->trigger();
  EXPECT_EQ(group->BuildingProjectStrs[0], "2 Block Road");
  EXPECT_EQ(group->BuildingProjectStrs[5], "AB1 2CE");
  EXPECT_TRUE(CurrentProject->Dirty());
}

TEST_F(DwellingDetailsWalkthrough, AssessorDialogsOpenFromTheirActions) {
  Window();
  CurrentProject->SetDirty(false);
  ASSERT_TRUE(Act("actEnergyAssessorAccreditation")->isEnabled());
  ASSERT_TRUE(Act("actInsuranceAndAssessmentDetails")->isEnabled());
  uidlgtest::WhenModal<TEnergyAssessorAccreditationDetailsDlg>(
      [](TEnergyAssessorAccreditationDetailsDlg &d) {
        d.AssessorAccrediationNumberEC->setText("VELT000123");
        d.accept();
      });
  Act("actEnergyAssessorAccreditation")->trigger();
  // The number is kept in the application's settings, not in the project, but accepting the dialog
  // still marks the project as changed.
  EXPECT_EQ(QelSettings().Assessor.AssessorAccreditationNumber, "VELT000123");
  EXPECT_TRUE(CurrentProject->Dirty());
  bool shown = false;
  uidlgtest::WhenModal<TfrmComplianceAssessentDetailsEdit>(
      [&](TfrmComplianceAssessentDetailsEdit &) { shown = true; }, QDialog::Rejected);
  Act("actInsuranceAndAssessmentDetails")->trigger();
  EXPECT_TRUE(shown);
}

TEST_F(DwellingDetailsWalkthrough, ANameInOtherCapitalsIsTaken) {
  Window();
  FChooser.Names << "Plot 1";
  Act("actNewSap10Dwelling")->trigger();
  // NameTaken is a stored callable, so it is checked for being set before it is called. It is
  // called after "Plot 1" was added, so it has to look at the project as it is at that moment.
  ASSERT_TRUE(FChooser.LastRequest.NameTaken);
  EXPECT_TRUE(FChooser.LastRequest.NameTaken("PLOT 1"));
  EXPECT_TRUE(FChooser.LastRequest.NameTaken("plot 1"));
  // A longer name that merely starts with a taken one stays free: whole names are compared.
  EXPECT_FALSE(FChooser.LastRequest.NameTaken("Plot 10"));
}
