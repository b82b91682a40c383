// A lodgement as a new user makes one, offscreen: a dwelling is calculated against the loopback
// calculation service, the project saved, and "EPC Request" on the SAP 10 card lodges it in the
// development selection against the loopback scheme; the EPC manager opens after it and lists
// the record as lodged. The live file is never made.

#include "../sap10service/CalcReplies.h"
#include "../sapmodel/Sap10ValidDwelling.h"
#include "../ui/uvalue/UvalueDialogTestHelpers.h"
#include "LoopbackHttpsServer.h"
#include "MainWindowTestSupport.h"
#include "SAP_10_Data.h"
#include "Sap10TablesRegistration.h"
#include "TestSupport.h"
#include "uCalcItem.h"
#include "uDelphiFormat.h"
#include "uEPCManagmentForm.h"
#include "uEpcDatabase.h"
#include "uFrameSAP10Controls.h"
#include "uGenerateRRN.h"
#include "uIniFile.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSap10ServiceSettings.h"
#include "uSecretStore.h"
#include "uUvalueAndSAPProject.h"
#include "ufrmLodge_EPC_SAP10.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Runs the EPC request from the main window through the lodge form to the EPC manager, with a
// local HTTPS server answering in place of the real services. The fixture saves the hooks,
// assessor record and service selection, which outlive a single test, and puts them back
// afterwards. PointServicesAt writes the server's address where the application looks for it and
// has to run before anything is calculated or lodged. The dialogs are handled by callbacks armed
// before the click that opens them, and the checks then compare prompts, dwelling and database.
class EpcLodgementEndToEnd : public TMainWindowTest {
protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    FSavedHooks = TQelSingle::SubsystemHooks();
    RegisterSapTablesWithQelSingle();
    FSavedAssessor = QelSettings().Assessor;
    FSavedSelection = QelSettings().EPC_API_Selection;
  }
  // The settings go back first, but the hooks only after the base class has torn down, so that its
  // clean-up still runs with the SAP tables registered.
  void TearDown() override {
    QelSettings().Assessor = FSavedAssessor;
    QelSettings().EPC_API_Selection = FSavedSelection;
    TMainWindowTest::TearDown();
    TQelSingle::SetSubsystemHooks(FSavedHooks);
  }
  // The calculation and the scheme on the loopback, set as a user's configuration would be:
  // hosts in the main ini, secrets in the credential store.
  void PointServicesAt(const vuvtest::TLoopbackHttpsServer &Server) {
    // The values stay in memory until UpdateFile writes them out, so that call must come after the
    // last WriteString.
    TMemIniFile ini(TQelFilenames::IniFileName());
    const QString section = QString::fromLatin1(ServicesIniSection);
    ini.WriteString(section, QString::fromLatin1(ServiceKeySap102CalcHost), Server.Host());
    ini.WriteString(section, QString::fromLatin1(ServiceKeySap103CalcHost), Server.Host());
    ini.WriteString(section, QString::fromLatin1(ServiceKeyLodgementServerDevelopment),
                    Server.BaseUrl() + "/dev");
    ini.WriteString(section, QString::fromLatin1(ServiceKeyLodgementServerLive),
                    Server.BaseUrl() + "/live");
    ini.UpdateFile();
    // A failed ASSERT here ends only this helper, not the test that called it. The secrets go to
    // the in-memory store, so the machine's own credential store is left alone.
    ASSERT_EQ(FSecrets.Write(QString::fromLatin1(SecretKeySap10CalcApiKey),
                             QStringLiteral("K3y0fTheTestServiceK3y0fTheTestService12")),
              TSecretResult::Ok);
    ASSERT_EQ(FSecrets.Write(QString::fromLatin1(SecretKeySchemeServicePassword),
                             QStringLiteral("abcd1234efgh5678")),
              TSecretResult::Ok);
  }

  TQelSingle::TSubsystemHooks FSavedHooks;
  TAssessorRecord FSavedAssessor;
  int FSavedSelection = 0;
  // Must be declared before FSecretScope, which takes its address: members are destroyed in
  // reverse order, so the scope ends while the store still exists.
  TMemorySecretStore FSecrets;
  TScopedSecretStore FSecretScope{&FSecrets};
};

} // namespace

TEST_F(EpcLodgementEndToEnd, ACalculatedSavedDwellingIsLodgedAndListedAsLodged) {
  vuvtest::TLoopbackHttpsServer server;
  if (!server.Start())
    GTEST_SKIP() << "TLS is not available for the loopback server";
  // Needed before the first request, since a TLS client refuses a certificate it has no reason to
  // accept.
  server.TrustCertificate();
  // Replies are chosen by path alone. Whatever is neither a ratings nor a lodgement request gets
  // the compliance reply, so a call to an unexpected path does not fail here.
  server.SetResponder([](const vuvtest::TReceivedRequest &r) {
    vuvtest::TCannedReply reply;
    if (r.Path.contains("sap-calculateratings"))
      reply.Body = calcreplies::RatingsReply().toUtf8();
    else if (r.Path.contains("pushSAP10JobDirectLodge")) {
      reply.Body = "200: Lodged";
      reply.ContentType = "text/plain";
    } else
      reply.Body = calcreplies::ComplianceReply().toUtf8();
    return reply;
  });
  TQEL_DESIGNER_10_MAIN &w = Window();
  // What the switch of the Test Options card sets.
  QelSettings().EPC_API_Selection = EpcDevelopment;
  w.resize(1280, 800);
  PointServicesAt(server);

  TValidSap10Dwelling fixture;
  TSAP_10_Dwelling &d = fixture.D();
  d.BuildingDescription = QStringLiteral("Plot 1");
  d.XMLSAPDataTypeInt = 2;
  d.SAP_10_Data()->PressTest()->SetAsDesigned(false);
  d.SetProjectAssessorCompanyRelatedPartDisclosure("1|No related party|Dim parti perthnasol");
  d.UPRN = QStringLiteral("UPRN-0123456789");
  // Today's date keeps the dwelling from ageing as the test is run again over time.
  d.SAP_Data()->ApplicationDate = Date();
  // The scheme name set here comes back in the success message expected after lodging.
  QelSettings().Assessor.AssessorSchemeName = QStringLiteral("Veltrane");
  QelSettings().Assessor.ExternalDefinitionsRevisionNumber = QStringLiteral("4.6");
  CurrentProject->AddBuilding(std::move(fixture.Dwelling));
  w.RebuildProjectTree();

  // Open and calculate it, then save the project.
  Select({QStringLiteral("Plot 1")});
  w.TreeDoubleClick();
  // The fixture's dwelling was moved into the project, so it is looked up again by name.
  auto *plot = dynamic_cast<TSAP_10_Dwelling *>(CurrentProject->FindBuilding("Plot 1"));
  ASSERT_NE(plot, nullptr);
  Act("actCalculate")->trigger();
  TframeSAP10Controls &frame = *w.SAP10Controls();
  ASSERT_EQ(frame.lblEnergyRating->text(), "Energy Rating B (84)")
      << FPrompts.Texts().join("\n").toStdString();
  ASSERT_TRUE(frame.sbEpcRequest->isEnabled());
  FChooser.Files << Path("lodge.QDP10");
  Act("actSaveAs")->trigger();
  // The project must be unchanged at this point, so that the Dirty() check at the end shows a
  // change made by the lodgement.
  ASSERT_FALSE(CurrentProject->Dirty()) << FPrompts.Texts().join("\n").toStdString();

  // "EPC Request": the form has nothing against it; Lodge; the manager follows.
  FPrompts.Clear();
  // The callbacks copy what they see into these variables, because the checks run after the
  // dialogs have closed.
  QString formErrors, formLog;
  bool lodgeShown = false;
  int managerRows = 0;
  QString managerStatus;
  QColor statusColour;
  uidlgtest::WhenModalShows<TfrmLodge_EPC_SAP10>([&](TfrmLodge_EPC_SAP10 &form) {
    formErrors = form.memErrors->toPlainText();
    lodgeShown = form.btnLodge->isVisible();
    // Armed before Lodge is pressed, because the manager follows from that click and needs a
    // callback waiting for it.
    uidlgtest::WhenModalShows<TEPCManagmentForm>([&](TEPCManagmentForm &manager) {
      managerRows = manager.SubmisionsSG->rowCount();
      managerStatus = manager.SubmisionsSG->item(0, 2)->text();
      statusColour = EpcStatusColour(managerStatus.toInt());
      manager.resize(1280, 800);
      EXPECT_TRUE(manager.grab().save(vuvtest::ScreenshotDir() + "/EpcManagerAfterLodging.png"));
    });
    if (lodgeShown)
      QTest::mouseClick(form.btnLodge, Qt::LeftButton);
    formLog = form.MemProgress->toPlainText();
  });
  QTest::mouseClick(frame.sbEpcRequest, Qt::LeftButton);

  EXPECT_TRUE(formErrors.isEmpty()) << formErrors.toStdString();
  EXPECT_TRUE(lodgeShown);
  EXPECT_TRUE(formLog.endsWith("Result - OK")) << formLog.toStdString();
  // The whole list is compared, so an additional prompt during the lodgement fails the test too.
  EXPECT_EQ(FPrompts.Texts(),
            QStringList{QString::fromUtf8("Your EPC has been submitted to Veltrane successfully. "
                                          "You can track it\u2019s progress from the EPC "
                                          "Manager.")});
  EXPECT_EQ(managerRows, 1);
  EXPECT_EQ(managerStatus, "11");
  EXPECT_EQ(statusColour, QColor(0, 128, 0));
  EXPECT_TRUE(IsRRN(plot->EPCReferenceNumber) && plot->EPCReferenceNumber != BlankRRN);
  EXPECT_TRUE(plot->SAP_Data()->FileHasBeenSubmittedForEPC);
  EXPECT_TRUE(CurrentProject->Dirty()) << "the number is saved with the project";
  {
    // The development selection is still in force, so this opens the development records; the
    // block closes them before the selection changes.
    TEpcDatabase db;
    ASSERT_EQ(db.RecordCount(), 1);
    const int id = db.ListRecords().front().EPC_ID;
    EXPECT_EQ(db.Field(id, "EPCReferenceNumber").toString(), plot->EPCReferenceNumber);
    EXPECT_EQ(db.Field(id, "QEL_QDPFileName").toString(), Path("lodge.QDP10"));
  }
  // EPCDatabaseFileName follows the selection, so it has to be switched to live for the check to
  // look for the live file. TearDown restores the user's value.
  QelSettings().EPC_API_Selection = EpcLive;
  EXPECT_FALSE(QFile::exists(TQelFilenames::EPCDatabaseFileName()))
      << "a development lodgement never touches the live file";
}

// Covers the two refusals, each with its exact message, and needs no server because neither gets
// as far as lodging.
TEST_F(EpcLodgementEndToEnd, TheRequestNeedsAccreditationDetailsAndADwellingWithoutFindings) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  QelSettings().EPC_API_Selection = EpcDevelopment;
  TframeSAP10Controls &frame = *w.SAP10Controls();
  FPrompts.Clear();

  // Without the accreditation number or company e-mail: the message, then the dialog.
  QelSettings().Assessor.AssessorAccreditationNumber.clear();
  bool accreditationShown = false;
  // Waits for any QDialog and compares the class name inside, so a wrong dialog is closed and
  // reported instead of being left open.
  uidlgtest::WhenModalShows<QDialog>(
      [&](QDialog &dlg) {
        accreditationShown = dlg.inherits("TEnergyAssessorAccreditationDetailsDlg");
      },
      QDialog::Rejected);
  // The handler is called directly, so the result does not depend on the button being enabled
  // while no dwelling is open.
  frame.sbEpcRequestClick();
  EXPECT_EQ(FPrompts.Texts(), QStringList{"Enter Accreditation details."});
  EXPECT_TRUE(accreditationShown);

  // From the project tree: a dwelling with findings is not lodged.
  TValidSap10Dwelling fixture;
  fixture.D().BuildingDescription = QStringLiteral("Plot 9");
  fixture.D().LocationInCountry = 0;
  // Results are supplied so that the request is not refused for a missing calculation; the cleared
  // location remains as the finding.
  fixture.D().SAP_10_Data()->CalcItem()->SetCalcResults(calcreplies::ComplianceReply());
  CurrentProject->AddBuilding(std::move(fixture.Dwelling));
  w.RebuildProjectTree();
  Select({QStringLiteral("Plot 9")});
  FPrompts.Clear();
  Act("actEpcRequest")->trigger();
  // The accreditation number is still empty here, so this message also shows that findings are
  // reported first on the way from the tree.
  EXPECT_EQ(FPrompts.Texts(), QStringList{"Dwelling has anomalies"});
  EXPECT_EQ(CurrentSAP10Dwelling(), CurrentProject->FindBuilding("Plot 9"))
      << "the selected dwelling is made current";

  // The manager is always at hand, on the Settings card as well.
  EXPECT_TRUE(Act("actEpcRequestManagement")->isEnabled());
  bool managerShown = false;
  // Nothing has been lodged in this test, yet one row is expected, so a row count of 1 alone does
  // not prove that a record exists.
  uidlgtest::WhenModalShows<TEPCManagmentForm>(
      [&](TEPCManagmentForm &m) { managerShown = m.SubmisionsSG->rowCount() == 1; });
  Act("actEpcRequestManagement")->trigger();
  EXPECT_TRUE(managerShown);
}
