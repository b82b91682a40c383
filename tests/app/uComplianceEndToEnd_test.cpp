// The compliance road end to end, offscreen: one fixture dwelling per road is calculated
// against the loopback HTTPS services and "Show Compliance" (or the card's button) shows its
// report or PDF; the limiting-values frame's Scottish choice decides what the calculation
// posts. The shown pages are kept as pictures to look at.

#include "../reports/ComplianceXmlBuilder.h"
#include "../reports/InputDataXmlBuilder.h"
#include "../sapmodel/Sap10ValidDwelling.h"
#include "LoopbackHttpsServer.h"
#include "MainWindowTestSupport.h"
#include "Sap10TablesRegistration.h"
#include "TestSupport.h"
#include "uFrameSAP10Controls.h"
#include "uFrameSAP10Values.h"
#include "uIniFile.h"
#include "uPdfPagesView.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSAP_10_EditWorksheetValuesDlg.h"
#include "uSap10ServiceSettings.h"
#include "uSecretStore.h"
#include "uUvalueAndSAPProject.h"
#include "ufrmCompliance.h"
#include "ufrmInputDataReport.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Makes a one-page PDF in memory, used as the service's reply and as the expected bytes in the
// window.
QByteArray ServicePdf() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The inner scope ends the painter first and then the writer, which completes the PDF in the
    // buffer; returned any earlier, the bytes would lack their end.
    QPdfWriter writer(&buffer);
    QPainter p(&writer);
    p.drawText(QPointF(300, 600), QStringLiteral("Compliance report of the scheme"));
  }
  return bytes;
}

// Writes each page as a picture of its own, numbered from 1. The buffer needs an array it may
// modify, hence the copy.
void SavePages(const QByteArray &Pdf, const QString &Name) {
  QByteArray copy = Pdf;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.load(&buffer);
  for (int p = 0; p < doc.pageCount(); ++p) {
    // A4 at 100 dots per inch: 8.27 x 11.69 inches gives 827 x 1169 pixels.
    QImage page(QSize(827, 1169), QImage::Format_RGB32);
    // Rendered pages can have a transparent background, so they are drawn over white.
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(0, 0, doc.render(p, page.size()));
    painter.end();
    page.save(vuvtest::ScreenshotDir() +
              QStringLiteral("/e2e_compliance_%1_%2.png").arg(Name).arg(p + 1));
  }
}

// Each test follows the same order: StartServer if it needs a service, OpenDwelling, Calculate,
// then the report window. The requests the server recorded show which road the program took.
class ComplianceEndToEnd : public TMainWindowTest {
protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    FSavedHooks = TQelSingle::SubsystemHooks();
    RegisterSapTablesWithQelSingle();
  }
  void TearDown() override {
    // The base goes first, while the tables that the project's dwelling points to still exist; the
    // fixture holding them is released after it, and the hooks are put back last.
    TMainWindowTest::TearDown();
    FFixture.reset();
    TQelSingle::SetSubsystemHooks(FSavedHooks);
  }
  // Returns false when the server cannot start, and the tests then skip. It has to run before
  // Calculate, since it writes the hosts, the timeout and the key the calculation needs.
  bool StartServer() {
    if (!FServer.Start())
      return false;
    FServer.TrustCertificate();
    // All four hosts lead to the one loopback server, so the tests tell the services apart by
    // request path.
    TMemIniFile ini(TQelFilenames::IniFileName());
    const QString section = QString::fromLatin1(ServicesIniSection);
    for (const char *key :
         {ServiceKeySap102CalcHost, ServiceKeySap103CalcHost, ServiceKeySap102ComplianceReportHost,
          ServiceKeySap103ComplianceReportHost})
      ini.WriteString(section, QString::fromLatin1(key), FServer.Host());
    ini.WriteString(section, QString::fromLatin1(ServiceKeyReadTimeoutSeconds),
                    QStringLiteral("20"));
    ini.UpdateFile();
    EXPECT_EQ(FSecrets.Write(QString::fromLatin1(SecretKeySap10CalcApiKey),
                             QStringLiteral("K3y0fTheTestServiceK3y0fTheTestService12")),
              TSecretResult::Ok);
    const QByteArray report = reportstest::TComplianceXml().Build().toUtf8();
    FPdf = ServicePdf();
    const QByteArray pdf = FPdf;
    // The replies are captured by value, because the responder is called long after StartServer
    // has returned.
    FServer.SetResponder([report, pdf](const vuvtest::TReceivedRequest &Request) {
      vuvtest::TCannedReply reply;
      // Only a path ending in "/compliance-report" gets the PDF. The Scottish
      // "/sap10/v2/sap-compliancereport-lig-in-lig-out" does not end that way, so it gets the XML.
      if (Request.Path.endsWith("/compliance-report")) {
        reply.Body = pdf;
        reply.ContentType = "application/pdf";
      } else {
        reply.Body = report; // calculations and the engine's compliance report alike
      }
      return reply;
    });
    return true;
  }
  // A valid dwelling of the country and building type, open on the SAP 10 card.
  void OpenDwelling(Countries Country, int BuildingType) {
    TQEL_DESIGNER_10_MAIN &w = Window();
    w.resize(1280, 900);
    // The fixture keeps the tables the dwelling points to.
    FFixture = std::make_unique<TValidSap10Dwelling>();
    FFixture->D().BuildingDescription = QStringLiteral("House 1");
    FFixture->D().Country = Country;
    FFixture->D().XMLSAPDataTypeInt = BuildingType;
    // The dwelling now belongs to the project, so its name, country and type are set before this
    // move; the fixture stays behind for its tables.
    CurrentProject->AddBuilding(std::move(FFixture->Dwelling));
    CurrentProject->ProjectFileName = Path("Plot 9.QDP10");
    QelSettings().Assessor.AssessorSchemeName = QStringLiteral("Test Scheme");
    // The tree is rebuilt so that the new building has a node for Select to find.
    w.RebuildProjectTree();
    Select({"House 1"});
    w.TreeDoubleClick();
    ASSERT_EQ(w.Cards()->currentWidget(), w.SAP10DwellingCard());
  }
  // Clicks the panel as a user would, so it must be visible. The tests count the requests straight
  // afterwards and so rely on the calculation being finished when the click returns.
  void Calculate() {
    ASSERT_TRUE(Window().CalculatePanel()->isVisible());
    QTest::mouseClick(Window().CalculatePanel(), Qt::LeftButton);
  }
  // Opens the window by the main window's action or by the card's button, then waits until its
  // refresh has ended, so callers can read the result at once.
  TfrmCompliance &ShowComplianceWindow(bool ByAction) {
    TQEL_DESIGNER_10_MAIN &w = Window();
    if (ByAction) {
      EXPECT_TRUE(w.Action(QStringLiteral("actShowCompliance"))->isEnabled());
      w.Action(QStringLiteral("actShowCompliance"))->trigger();
    } else {
      EXPECT_TRUE(w.SAP10Controls()->sbCompliance->isEnabled());
      QTest::mouseClick(w.SAP10Controls()->sbCompliance, Qt::LeftButton);
    }
    TfrmCompliance *c = w.Compliance();
    EXPECT_NE(c, nullptr);
    c->resize(1000, 900);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(c));
    // The 30 second limit is longer than the 20 second read timeout set in StartServer, so one
    // unanswered request can time out before this wait gives up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c->RefreshRunning(); }, 30000));
    QTest::qWait(30);
    return *c;
  }

  TQelSingle::TSubsystemHooks FSavedHooks;
  std::unique_ptr<TValidSap10Dwelling> FFixture;
  TMemorySecretStore FSecrets;
  // Declared after FSecrets because it takes its address: it is built later and destroyed earlier
  // than the store.
  TScopedSecretStore FSecretScope{&FSecrets};
  vuvtest::TLoopbackHttpsServer FServer;
  QByteArray FPdf; // what the compliance-report service sends
};

} // namespace

TEST_F(ComplianceEndToEnd, NewEnglishDwellingShowsTheServicePdf) {
  if (!StartServer())
    GTEST_SKIP() << "TLS is not available for the loopback server";
  OpenDwelling(id_England, 1);
  Calculate();
  // The prompt texts go into the failure message, as an error the program reported there usually
  // explains a missing request.
  ASSERT_EQ(FServer.Requests().size(), 1) << qPrintable(FPrompts.Texts().join("\n"));
  TfrmCompliance &c = ShowComplianceWindow(true);
  ASSERT_EQ(FServer.Requests().size(), 2);
  EXPECT_EQ(FServer.Requests()[1].Path, "/compliance-report");
  EXPECT_TRUE(c.WPViewPDF->isVisible()) << qPrintable(c.StatusText());
  // Byte for byte the service's reply, so the window keeps the PDF unchanged.
  EXPECT_EQ(c.CompliancePdf(), FPdf);
  EXPECT_TRUE(c.grab().save(vuvtest::ScreenshotDir() + "/e2e_compliance_window_pdf.png"));
}

// Building type 3 takes the other road: the report comes from the results already held, so the
// request count stays at 1.
TEST_F(ComplianceEndToEnd, EnglishExtensionShowsItsReportFromItsResults) {
  if (!StartServer())
    GTEST_SKIP() << "TLS is not available for the loopback server";
  OpenDwelling(id_England, 3);
  Calculate();
  ASSERT_EQ(FServer.Requests().size(), 1) << qPrintable(FPrompts.Texts().join("\n"));
  TfrmCompliance &c = ShowComplianceWindow(false);
  EXPECT_EQ(FServer.Requests().size(), 1); // no request of its own
  EXPECT_TRUE(c.frxPreview->isVisible()) << qPrintable(c.StatusText());
  SavePages(c.PreviewPdf(), QStringLiteral("extension"));
  EXPECT_TRUE(c.grab().save(vuvtest::ScreenshotDir() + "/e2e_compliance_window_report.png"));
}

TEST_F(ComplianceEndToEnd, ScottishDwellingFollowsTheFramesChoice) {
  if (!StartServer())
    GTEST_SKIP() << "TLS is not available for the loopback server";
  OpenDwelling(id_Scotland, 1);
  TQEL_DESIGNER_10_MAIN &w = Window();
  TFrameSAP10Values &frame = *w.SAP10Values();
  ASSERT_TRUE(frame.CountryTypeCB->isVisible());
  // Nothing has touched the combo box yet, so compliance is the choice a Scottish dwelling starts
  // with.
  EXPECT_TRUE(frame.IsScottishCompliance());
  Calculate();
  ASSERT_EQ(FServer.Requests().size(), 1) << qPrintable(FPrompts.Texts().join("\n"));
  EXPECT_TRUE(FServer.Requests()[0].Path.endsWith("/sap-compliancereport-lig-in-lig-out"));
  EXPECT_TRUE(FServer.Requests()[0].Body.contains("SAP-Compliance-Report"));
  EXPECT_TRUE(frame.grab().save(vuvtest::ScreenshotDir() + "/e2e_compliance_frame.png"));

  TfrmCompliance &c = ShowComplianceWindow(true);
  ASSERT_EQ(FServer.Requests().size(), 2);
  // Showing the report posts again to the compliance endpoint, so the calculation's own reply is
  // not what ends the count here.
  EXPECT_EQ(FServer.Requests()[1].Path, "/sap10/v2/sap-compliancereport-lig-in-lig-out");
  EXPECT_TRUE(c.frxPreview->isVisible()) << qPrintable(c.StatusText());
  SavePages(c.PreviewPdf(), QStringLiteral("scotland"));
  c.hide();

  // The EPC item: a cleaned EPC XML to the ratings endpoint.
  frame.CountryTypeCB->setCurrentIndex(1);
  // Qt emits activated only when a user picks an item, not on setCurrentIndex, so the test sends
  // it itself.
  emit frame.CountryTypeCB->activated(1);
  EXPECT_FALSE(frame.IsScottishCompliance());
  // Clicks only if the panel is still offered after the change; with or without the click, the
  // total must come to three requests.
  if (w.CalculatePanel()->isVisible())
    Calculate();
  ASSERT_EQ(FServer.Requests().size(), 3);
  EXPECT_TRUE(FServer.Requests()[2].Path.endsWith("/sap-calculateratings"));
  EXPECT_FALSE(FServer.Requests()[2].Body.contains("SAP-Compliance-Report"));
}

TEST_F(ComplianceEndToEnd, AClickOnAnAchievedValueOpensTheWallsPage) {
  OpenDwelling(id_England, 1);
  TFrameSAP10Values &frame = *Window().SAP10Values();
  // Stays -1 if no worksheet editor opens, which tells that failure from a wrong page.
  int page = -1;
  // Set before the click because the modal editor can hold up mouseClick until it closes; the
  // timer fires inside the editor's event loop, reads the page and closes it.
  QTimer::singleShot(50, [&page] {
    if (auto *editor =
            qobject_cast<TSAP_10_EditWorksheetValuesDlg *>(QApplication::activeModalWidget())) {
      page = editor->PageIndex();
      editor->done(QDialog::Rejected);
    }
  });
  QTest::mouseClick(frame.AchievedPanel(6), Qt::LeftButton);
  EXPECT_EQ(page, 1) << "the editor did not open on its walls, roofs and floors page";
}

TEST_F(ComplianceEndToEnd, InputDataReportFollowsTheCalculationOfANorthernIrelandDwelling) {
  if (!StartServer())
    GTEST_SKIP() << "TLS is not available for the loopback server";
  const QByteArray results = reportstest::TInputXml().Build().toUtf8();
  // Replaces the responder StartServer installed, so it must come after that call; every path now
  // returns the input data results.
  FServer.SetResponder([results](const vuvtest::TReceivedRequest &) {
    vuvtest::TCannedReply reply;
    reply.Body = results;
    return reply;
  });
  OpenDwelling(id_NortherIreland, 1);
  TQEL_DESIGNER_10_MAIN &w = Window();
  TfrmInputDataReport *r = w.InputDataReport();
  ASSERT_NE(r, nullptr); // made with the main window, kept for its lifetime
  Calculate();
  ASSERT_EQ(FServer.Requests().size(), 1) << qPrintable(FPrompts.Texts().join("\n"));
  // The report was made while the window was closed.
  EXPECT_TRUE(r->ReportShown()) << qPrintable(r->memTextResults->toPlainText());
  // The report is ready although the window was never opened, so making it does not depend on
  // showing it.
  EXPECT_FALSE(r->isVisible());
  QAction *action = w.Action(QStringLiteral("actInputDataReport"));
  ASSERT_TRUE(action->isEnabled());
  action->trigger();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(r));
  EXPECT_FALSE(r->isModal());
  // Hidden again so that the button, the second way in, has to show the window itself.
  r->hide();
  QToolButton *button = w.SAP10Controls()->sbInputDataReport;
  ASSERT_TRUE(button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(r->isVisible());
  // Both ways in reuse the one window rather than making another.
  EXPECT_EQ(w.InputDataReport(), r);
  r->resize(900, 900);
  QTest::qWait(30);
  EXPECT_TRUE(r->grab().save(vuvtest::ScreenshotDir() + "/e2e_input_data_window.png"));
}
