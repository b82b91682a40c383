// The road of one SAP 10 calculation, end to end and offscreen: a valid dwelling is opened from
// the project tree, edited through the card's page button and accepted with automatic
// calculation on; the loopback HTTPS service answers with a compliance report; the card shows
// the ratings, and after saving and reopening the project the result is still there and shows
// without asking the service again.

#include "../sap10service/CalcReplies.h"
#include "../sapmodel/Sap10ValidDwelling.h"
#include "../ui/uvalue/UvalueDialogTestHelpers.h"
#include "LoopbackHttpsServer.h"
#include "MainWindowTestSupport.h"
#include "SAP_10_Data.h"
#include "Sap10TablesRegistration.h"
#include "TestSupport.h"
#include "uCalcItem.h"
#include "uFrameSAP10Controls.h"
#include "uIniFile.h"
#include "uMainWindowSeams.h"
#include "uMessages.h"
#include "uQEL_SAP10.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSAP_10_EditWorksheetValuesDlg.h"
#include "uSap10ServiceSettings.h"
#include "uSecretStore.h"
#include "uUvalueAndSAPProject.h"
#include "ufrmMantisSupportRequest.h"
#include "ufrmServiceCallWait.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace calcreplies;

namespace {

class Sap10CalculationRoad : public TMainWindowTest {
protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    FSavedHooks = TQelSingle::SubsystemHooks();
    RegisterSapTablesWithQelSingle();
  }
  void TearDown() override {
    TMainWindowTest::TearDown();
    TQelSingle::SetSubsystemHooks(FSavedHooks);
  }
  // Points the client at the loopback service as a user would: the host in the main ini, the
  // API key in the credential store.
  void PointClientAt(const vuvtest::TLoopbackHttpsServer &Server) {
    TMemIniFile ini(TQelFilenames::IniFileName());
    ini.WriteString(QString::fromLatin1(ServicesIniSection),
                    QString::fromLatin1(ServiceKeySap102CalcHost), Server.Host());
    ini.WriteString(QString::fromLatin1(ServicesIniSection),
                    QString::fromLatin1(ServiceKeySap103CalcHost), Server.Host());
    ini.WriteString(QString::fromLatin1(ServicesIniSection),
                    QString::fromLatin1(ServiceKeyReadTimeoutSeconds), QStringLiteral("20"));
    ini.UpdateFile();
    ASSERT_EQ(FSecrets.Write(QString::fromLatin1(SecretKeySap10CalcApiKey),
                             QStringLiteral("K3y0fTheTestServiceK3y0fTheTestService12")),
              TSecretResult::Ok);
  }
  TframeSAP10Controls &Frame() { return *Window().SAP10Controls(); }
  void OpenFromTree(const QString &Name) {
    Select({Name});
    Window().TreeDoubleClick();
    ASSERT_EQ(Window().Cards()->currentWidget(), Window().SAP10DwellingCard());
  }

  TQelSingle::TSubsystemHooks FSavedHooks;
  TMemorySecretStore FSecrets;
  TScopedSecretStore FSecretScope{&FSecrets};
};

TEST_F(Sap10CalculationRoad, AnAcceptedEditCalculatesAndTheResultComesBackWithTheProject) {
  vuvtest::TLoopbackHttpsServer server;
  if (!server.Start())
    GTEST_SKIP() << "TLS is not available for the loopback server";
  server.TrustCertificate();
  server.SetResponder([](const vuvtest::TReceivedRequest &) {
    vuvtest::TCannedReply reply;
    reply.Body = ComplianceReply().toUtf8();
    return reply;
  });

  TQEL_DESIGNER_10_MAIN &w = Window();
  w.resize(1280, 800);
  PointClientAt(server);
  TValidSap10Dwelling fixture;
  fixture.D().BuildingDescription = QStringLiteral("Plot 1");
  CurrentProject->AddBuilding(std::move(fixture.Dwelling));
  w.RebuildProjectTree();

  OpenFromTree(QStringLiteral("Plot 1"));
  auto *plot = dynamic_cast<TSAP_10_Dwelling *>(CurrentProject->FindBuilding("Plot 1"));
  ASSERT_NE(plot, nullptr);
  TCalcItem *item = plot->SAP_10_Data()->CalcItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Anomalies(), 0) << FPrompts.Texts().join("\n").toStdString();
  EXPECT_TRUE(server.Requests().isEmpty()) << "automatic calculation is off";
  EXPECT_TRUE(w.CalculatePanel()->isVisible()) << "calculation needed, automatic off";

  auto *autoCalculate = w.findChild<QCheckBox *>(QStringLiteral("cbAutoCalculate"));
  ASSERT_NE(autoCalculate, nullptr);
  autoCalculate->setChecked(true);

  // The card's page button opens the editor; OK calculates at once.
  int page = -1;
  uidlgtest::WhenModal<TSAP_10_EditWorksheetValuesDlg>([&](TSAP_10_EditWorksheetValuesDlg &dlg) {
    page = dlg.PageIndex();
    QTest::mouseClick(dlg.OKBT, Qt::LeftButton);
  });
  QTest::mouseClick(Frame().PageButton[1], Qt::LeftButton);
  EXPECT_EQ(page, 1);

  ASSERT_EQ(server.Requests().size(), 1) << FPrompts.Texts().join("\n").toStdString();
  const vuvtest::TReceivedRequest &sent = server.Requests().first();
  EXPECT_EQ(sent.Method, "POST");
  EXPECT_EQ(sent.Path, "/sap10/v2/sap-compliancereport-lig-in-lig-out");
  EXPECT_TRUE(sent.Body.contains("<SAP-Compliance-Report"));
  EXPECT_FALSE(sent.Body.contains("QEL-SAP-Project"));
  EXPECT_FALSE(sent.Body.contains("&amp;amp;"));

  EXPECT_EQ(item->CalcResults(), ComplianceReply());
  EXPECT_TRUE(item->IsCompliance());
  EXPECT_TRUE(Frame().pnlCalcDisplay->isVisible());
  EXPECT_TRUE(Frame().pnlCalcResults->text().isEmpty());
  EXPECT_EQ(Frame().lblEnergyRating->text(), "Energy Rating B (84)");
  EXPECT_EQ(Frame().Value("DER")->text(), "19.9");
  EXPECT_EQ(Frame().Value("DER")->styleSheet(), "color: green;");
  EXPECT_FALSE(w.CalcFailedPanel()->isVisible());
  EXPECT_FALSE(w.CalculatePanel()->isVisible()) << "hidden while automatic calculation is on";
  EXPECT_EQ(w.CalcResponseCode(), 200);
  EXPECT_EQ(Node("Plot 1")->text(1), "B (84)");

  QCoreApplication::processEvents();
  EXPECT_TRUE(w.grab().save(vuvtest::ScreenshotDir() + "/sap10_card_results.png"));

  // Save, then reopen: the result is read back with the dwelling and shown without a call.
  const QString file = Path("road.QDP10");
  FChooser.Files << file;
  Act("actSaveAs")->trigger();
  ASSERT_TRUE(QFileInfo::exists(file)) << FPrompts.Texts().join("\n").toStdString();
  // The result in memory is dropped: only the file can bring it back. (Not the dwelling's
  // address: the reopened one may well be made where the freed one stood.)
  item->Clear();
  ASSERT_TRUE(item->CalcResults().isEmpty());
  w.OpenProject(file, false);
  EXPECT_EQ(CurrentProject->ProjectFileName, file);
  auto *reopened = dynamic_cast<TSAP_10_Dwelling *>(CurrentProject->FindBuilding("Plot 1"));
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->SAP_10_Data()->CalcItem()->CalcResults(), ComplianceReply());
  autoCalculate->setChecked(false);
  OpenFromTree(QStringLiteral("Plot 1"));
  EXPECT_EQ(server.Requests().size(), 1) << "a stored result needs no call";
  EXPECT_EQ(Frame().lblEnergyRating->text(), "Energy Rating B (84)");
  EXPECT_TRUE(Frame().pnlCalcDisplay->isVisible());
}

TEST_F(Sap10CalculationRoad, AFailedCalculationLeavesNoWindowCalculatingAndShowsTheFailure) {
  vuvtest::TLoopbackHttpsServer server;
  if (!server.Start())
    GTEST_SKIP() << "TLS is not available for the loopback server";
  server.TrustCertificate();
  struct TCase {
    int Status;
    QByteArray Body;
    const char *Panel;
  } cases[] = {
      {404, "<Error>not here</Error>", "Calc Failed - send support request"},
      {500, "<ErrorCode>ERROR_PLANT_SIZE_RATIO</ErrorCode>",
       "CHP device data are invalid for this property. Refer to SAP Convention 6.01"},
      {200, "this is not XML", "Calc Failed - send support request"},
  };
  TQEL_DESIGNER_10_MAIN &w = Window();
  PointClientAt(server);
  TValidSap10Dwelling fixture;
  fixture.D().BuildingDescription = QStringLiteral("Plot 2");
  CurrentProject->AddBuilding(std::move(fixture.Dwelling));
  w.RebuildProjectTree();
  OpenFromTree(QStringLiteral("Plot 2"));
  auto *plot = dynamic_cast<TSAP_10_Dwelling *>(CurrentProject->FindBuilding("Plot 2"));
  ASSERT_NE(plot, nullptr);
  for (const TCase &c : cases) {
    vuvtest::TCannedReply reply;
    reply.Status = c.Status;
    reply.Body = c.Body;
    server.Enqueue(reply);
    FPrompts.Clear();
    Act("actCalculate")->trigger();
    EXPECT_TRUE(Frame().pnlCalcResults->text().isEmpty()) << c.Status;
    EXPECT_FALSE(Frame().pnlCalcDisplay->isVisible()) << c.Status;
    EXPECT_TRUE(w.CalcFailedPanel()->isVisible()) << c.Status;
    EXPECT_EQ(w.CalcFailedPanel()->text(), c.Panel) << c.Status;
    EXPECT_FALSE(plot->SAP_10_Data()->CalcItem()->IsValid()) << c.Status;
  }
  EXPECT_EQ(server.Requests().size(), 3);

  // A server that drops the connection: the failure ends "Calculating..." too.
  server.SetResponder([](const vuvtest::TReceivedRequest &) {
    vuvtest::TCannedReply reply;
    reply.Kind = vuvtest::TCannedReply::DropConnection;
    return reply;
  });
  FPrompts.Clear();
  Act("actCalculate")->trigger();
  EXPECT_TRUE(Frame().pnlCalcResults->text().isEmpty());
  EXPECT_TRUE(w.CalcFailedPanel()->isVisible());
  EXPECT_FALSE(FPrompts.Texts().isEmpty()) << "the user is told why";
}

TEST_F(Sap10CalculationRoad, CancelEndsTheCallAtOnceAndNothingCanBeEditedWhileItRuns) {
  vuvtest::TLoopbackHttpsServer server;
  if (!server.Start())
    GTEST_SKIP() << "TLS is not available for the loopback server";
  server.TrustCertificate();
  server.SetResponder([](const vuvtest::TReceivedRequest &) {
    vuvtest::TCannedReply reply;
    reply.Kind = vuvtest::TCannedReply::NeverAnswer;
    return reply;
  });
  TQEL_DESIGNER_10_MAIN &w = Window();
  w.resize(1280, 800);
  PointClientAt(server);
  {
    // A call the test fails to cancel still ends soon.
    TMemIniFile ini(TQelFilenames::IniFileName());
    ini.WriteString(QString::fromLatin1(ServicesIniSection),
                    QString::fromLatin1(ServiceKeyReadTimeoutSeconds), QStringLiteral("5"));
    ini.UpdateFile();
  }
  TValidSap10Dwelling fixture;
  fixture.D().BuildingDescription = QStringLiteral("Plot 3");
  fixture.D().SAP_10_Data()->CalcItem()->SetCalcResults(ComplianceReply());
  CurrentProject->AddBuilding(std::move(fixture.Dwelling));
  w.RebuildProjectTree();
  OpenFromTree(QStringLiteral("Plot 3"));
  auto *plot = dynamic_cast<TSAP_10_Dwelling *>(CurrentProject->FindBuilding("Plot 3"));
  ASSERT_NE(plot, nullptr);
  ASSERT_EQ(Frame().lblEnergyRating->text(), "Energy Rating B (84)") << "shown from the project";
  QString xmlBefore;
  w.BuildDwellingXml(xmlBefore);

  bool waitShown = false, editorOpened = false;
  QString waitText;
  QObject timers; // no timer outlives the test
  QTimer::singleShot(300, &timers, [&] {
    auto *wait = qobject_cast<TfrmServiceCallWait *>(QApplication::activeModalWidget());
    if (!wait) {
      ADD_FAILURE() << "no wait window while the call runs";
      return;
    }
    waitShown = wait->isVisible() && wait->windowModality() == Qt::ApplicationModal;
    waitText = wait->lblStatus()->text();
    EXPECT_TRUE(wait->grab().save(vuvtest::ScreenshotDir() + "/sap10_calculation_wait.png"));
    // A click on the card's page button must not reach it: were it to, the editor would open
    // over the running call (and is closed again here so the test goes on).
    QTimer::singleShot(200, &timers, [&] {
      if (auto *editor =
              qobject_cast<TSAP_10_EditWorksheetValuesDlg *>(QApplication::activeModalWidget())) {
        editorOpened = true;
        editor->reject();
      }
    });
    // As the window system delivers a user's click: to the main window, at the button.
    QToolButton *page = Frame().PageButton[1];
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      page->mapTo(&w, page->rect().center()));
    QTest::mouseClick(wait->btnCancel(), Qt::LeftButton);
  });
  QElapsedTimer clock;
  clock.start();
  FPrompts.Clear();
  Act("actCalculate")->trigger();

  EXPECT_LT(clock.elapsed(), 3000) << "Cancel ends the call at once";
  EXPECT_TRUE(waitShown);
  EXPECT_EQ(waitText, "Waiting for the SAP 10 calculation service...");
  EXPECT_FALSE(editorOpened) << "a click reached the dwelling under the running call";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(w.findChildren<TfrmServiceCallWait *>().isEmpty());
  EXPECT_EQ(server.Requests().size(), 1);
  EXPECT_TRUE(FPrompts.Texts().contains(
      "The calculation was cancelled; the dwelling and its results are as they were."))
      << FPrompts.Texts().join("\n").toStdString();
  // The dwelling and its results as they were, and shown as they were.
  EXPECT_EQ(plot->SAP_10_Data()->CalcItem()->CalcResults(), ComplianceReply());
  QString xmlAfter;
  w.BuildDwellingXml(xmlAfter);
  EXPECT_EQ(xmlAfter, xmlBefore);
  EXPECT_EQ(Frame().lblEnergyRating->text(), "Energy Rating B (84)");
  EXPECT_TRUE(Frame().pnlCalcDisplay->isVisible());
  EXPECT_FALSE(w.CalcFailedPanel()->isVisible());
  EXPECT_EQ(Node("Plot 3")->text(1), "B (84)");
}

// The failure panel's click is the support request: the panel follows its action's enabling
// and a click runs it.
TEST_F(Sap10CalculationRoad, TheFailurePanelRunsTheSupportRequest) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  TMessageManager::DefaultManager().SendMessage(
      TCalculateMessage(500, QStringLiteral("<Error/>"), QString(), cmsFinishedFailed,
                        QStringLiteral("Internal Server Error")));
  QLabel *panel = w.CalcFailedPanel();
  auto *cards = w.findChild<QStackedWidget *>(QStringLiteral("Main"));
  ASSERT_NE(cards, nullptr);
  QWidget *card = panel;
  while (card && card->parentWidget() != cards)
    card = card->parentWidget();
  ASSERT_NE(card, nullptr);
  cards->setCurrentWidget(card); // the SAP 10 card, where the panel stands
  ASSERT_TRUE(panel->isVisible());
  QAction *support = Act("actSendSupportRequest");
  int requests = 0;
  QObject::connect(support, &QAction::triggered, [&requests] { ++requests; });
  // The request's dialog is cancelled at once.
  SupportRequestDialogRunner() = [](TfrmMantisSupportRequest &) { return false; };
  ASSERT_TRUE(support->isEnabled());
  EXPECT_TRUE(panel->isEnabled());
  EXPECT_EQ(panel->toolTip(), support->toolTip());
  QTest::mouseClick(panel, Qt::LeftButton);
  EXPECT_EQ(requests, 1);

  // A disabled action leaves the panel disabled with the hint, and a click does nothing.
  support->setEnabled(false);
  EXPECT_FALSE(panel->isEnabled());
  EXPECT_EQ(panel->toolTip(), QString::fromLatin1(SupportRequestNotAvailableHint));
  QTest::mouseClick(panel, Qt::LeftButton);
  EXPECT_EQ(requests, 1);
  SupportRequestDialogRunner() = nullptr;
}

} // namespace
