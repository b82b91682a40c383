// The compliance window against the loopback HTTPS server: the three roads, the status texts of
// every outcome, one refresh at a time, Save PDF, and the print road of the batch print.

#include "../../reports/ComplianceXmlBuilder.h"
#include "ReportWindowsTestSupport.h"
#include "SAP_10_Data.h"
#include "uBuilding.h"
#include "uCalcItem.h"
#include "uPdfPagesView.h"
#include "udmQelLogging.h"
#include "udmScottishComplianceReport.h"
#include "ufrmCompliance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <optional>

using namespace reportwindowtest;

namespace {

// A one-page PDF as a service would send it.
QByteArray ServicePdf(const QString &Text) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The inner scope ends the painter and then the writer before the bytes are returned; a PDF is
    // complete only once its closing part has been written.
    QPdfWriter writer(&buffer);
    QPainter p(&writer);
    p.drawText(QPointF(200, 400), Text);
  }
  return bytes;
}

// Puts a compliance window on the shared set-up, with its file and printer dialogs replaced by
// callbacks. Most tests queue a server reply, publish a result through Calculated, show the window
// and wait for the refresh to end.
class ComplianceWindow : public TReportWindowTest {
protected:
  void SetUp() override {
    TReportWindowTest::SetUp();
    // The folder for the logs is made before the logging singleton is created.
    ASSERT_TRUE(QDir().mkpath(TdmQelLoggingSingle::LogsFolder()));
    FLogging.emplace();
    // A blank scheme name would make the window ask for accreditation details instead of fetching
    // a report.
    QelSettings().Assessor.AssessorSchemeName = QStringLiteral("Test Scheme");
    FDwelling->D().XMLSAPDataTypeInt = 1;
    FWindow = std::make_unique<TfrmCompliance>();
    // Keeps the proposed name for checking and answers with FSaveAnswer, where an empty text
    // stands for a cancelled dialog.
    FWindow->ChooseSaveFileName = [this](QWidget *, const QString &Proposed) {
      FProposed = Proposed;
      return FSaveAnswer;
    };
    FWindow->ChoosePrinter = [this](QWidget *, QPrinter &, int) {
      ++FPrinterAsked;
      // Answers as if the printer dialog was cancelled, so a test can count the question without
      // printing.
      return false;
    };
  }
  void TearDown() override {
    // The window goes first: its destructor may still have to wait for a worker, and logging and
    // server must exist until then.
    FWindow.reset();
    FLogging.reset();
    TReportWindowTest::TearDown();
  }
  bool UseServices() {
    // The short read timeout of 2 seconds keeps the tests with a server that does not answer
    // brief.
    if (!UseServer(2))
      return false;
    TMemIniFile ini(TQelFilenames::IniFileName());
    const QString section = QString::fromLatin1(ServicesIniSection);
    // Both versions use the same server. The prefixes /v102 and /v103 show in the received path
    // which setting was read.
    ini.WriteString(section, QString::fromLatin1(ServiceKeySap102ComplianceReportHost),
                    FServer.BaseUrl() + QStringLiteral("/v102"));
    ini.WriteString(section, QString::fromLatin1(ServiceKeySap103ComplianceReportHost),
                    FServer.BaseUrl() + QStringLiteral("/v103"));
    ini.UpdateFile();
    return true;
  }
  static vuvtest::TCannedReply Reply(const QByteArray &Body, int Status = 200,
                                     const QByteArray &Type = "application/pdf") {
    vuvtest::TCannedReply r;
    r.Status = Status;
    r.Body = Body;
    r.ContentType = Type;
    return r;
  }
  // Publishes a finished calculation as the calculator would. The window takes the results from
  // the message; whether it fetches at once depends on its being shown.
  void Calculated(const QString &Results) {
    TMessageManager::DefaultManager().SendMessage(
        TCalculateMessage(200, Results, QString(), cmsFinishedOK, QString()));
  }
  // Waits (the server answers meanwhile) until the refresh has ended.
  void WaitForRefresh() {
    // The wait must run the event loop, or the end of the refresh could not be handled. It gives
    // up after 20 seconds, and a failed assertion here leaves only this helper, not the calling
    // test.
    QElapsedTimer t;
    t.start();
    while (FWindow->RefreshRunning() && t.elapsed() < 20000)
      QTest::qWait(10);
    QTest::qWait(20); // its completion handler
    ASSERT_FALSE(FWindow->RefreshRunning());
  }
  // Only a change from hidden to shown starts a fetch, so tests that repeat it hide the window
  // first.
  void ShowAndWait() {
    FWindow->show();
    WaitForRefresh();
  }
  const TLogEvent &LastLog() { return (*FLogging)->dmQelLogging()->LastLogEvent(); }
  QString Status() const { return FWindow->StatusText(); }
  static QString Results() { return reportstest::TComplianceXml().Build(); }

  std::optional<TSingletonRef<TdmQelLoggingSingle>> FLogging;
  std::unique_ptr<TfrmCompliance> FWindow;
  QString FProposed;
  QString FSaveAnswer;
  int FPrinterAsked = 0;
};

} // namespace

TEST_F(ComplianceWindow, RefusedDwellings) {
  struct TCase {
    int BuildingType;
    bool CalculatedPressureTest;
    const char *Status;
  };
  const TCase cases[] = {
      {5, false, "Compliance not valid for building type \"Existing dwelling\""},
      {6, false, "Compliance not valid for building type \"Other\""},
      {1, true, "Compliance not valid for calculated pressure test (in ventilation)"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Status);
    FDwelling->D().XMLSAPDataTypeInt = c.BuildingType;
    // Set in both directions, so a case does not inherit the pressure test of the one before.
    FDwelling->Sap10().PressTest()->SetPressTestType(
        c.CalculatedPressureTest ? id_CalculatedSourceOfQ50 : id_PressTestSourceOfQ50);
    // Results are present and the reader is online, so the refusal can come only from the
    // dwelling.
    Calculated(Results());
    FWindow->show();
    // Read without waiting: the refusal is decided while the window is being shown, before any
    // worker starts.
    EXPECT_EQ(Status(), QString::fromUtf8(c.Status));
    EXPECT_FALSE(FWindow->pnlRefreshBtn->isVisible());
    EXPECT_FALSE(FWindow->tbPrintComplianceXml->isEnabled());
    EXPECT_FALSE(FWindow->tbSaveCompliancePDF->isEnabled());
    EXPECT_FALSE(FWindow->CalcRunOK());
    FWindow->hide();
  }
}

TEST_F(ComplianceWindow, AnEnglishExtensionShowsItsReportWithoutARequestOffline) {
  // Type 3 is an extension. In England its report is built from the calculation results on this
  // machine, so being offline must neither stop it nor lead to a connection check.
  FDwelling->D().XMLSAPDataTypeInt = 3;
  FOnline = false;
  Calculated(Results());
  ShowAndWait();
  EXPECT_TRUE(Status().isEmpty());
  // Two viewers share the window: frxPreview shows reports rendered here, WPViewPDF shows a PDF
  // received from a service.
  EXPECT_TRUE(FWindow->frxPreview->isVisible());
  EXPECT_FALSE(FWindow->WPViewPDF->isVisible());
  EXPECT_TRUE(FWindow->tbSaveCompliancePDF->isEnabled());
  // The code is 200 although no request was made; a locally built report counts as a success.
  EXPECT_EQ(FWindow->ApiResponseCode(), 200);
  EXPECT_EQ(FAskedToCheck, 0);
  const reportstest::TPdfText pdf = reportstest::ReadPdf(FWindow->PreviewPdf());
  EXPECT_GE(
      reportstest::Occurrences(pdf.All(), QStringLiteral("NOT FOR BUILDING CONTROL SUBMISSION")),
      1);
  EXPECT_GE(reportstest::Occurrences(
                pdf.All(), QStringLiteral("Building (England) Regulations Compliance Report")),
            1);
  // Save PDF writes the report shown; cancelling writes nothing.
  FSaveAnswer = QString();
  // The proposed name joins the project file name without its extension, the building description
  // and a fixed ending. The slash in "Plot 1/A" cannot stand in a file name and becomes an
  // underscore, giving "Site 5 - Plot 1_A - Compliance.pdf".
  CurrentProject->ProjectFileName = Path(QStringLiteral("Site 5.QDP10"));
  FDwelling->D().BuildingDescription = QStringLiteral("Plot 1/A");
  FWindow->tbSaveCompliancePDFClick();
  EXPECT_EQ(FProposed, Path(QStringLiteral("Site 5 - Plot 1_A - Compliance.pdf")));
  EXPECT_TRUE(QDir(QFileInfo(FProposed).absolutePath()).entryList({"*.pdf"}).isEmpty());
  // Given without an extension, so the window has to add .pdf itself.
  FSaveAnswer = Path(QStringLiteral("extension"));
  FWindow->tbSaveCompliancePDFClick();
  QFile saved(FSaveAnswer + QStringLiteral(".pdf"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), FWindow->PreviewPdf());
}

TEST_F(ComplianceWindow, ANewDwellingPostsToTheServiceOfItsVersion) {
  if (!UseServices())
    GTEST_SKIP() << "TLS is not available here";
  TMemIniFile ini(TQelFilenames::IniFileName());
  // The host header can be set apart from the address, so a request can go to the loopback server
  // and still name another host.
  ini.WriteString(QString::fromLatin1(ServicesIniSection),
                  QString::fromLatin1(ServiceKeyComplianceReportHostHeader),
                  QStringLiteral("reports.example.com"));
  ini.UpdateFile();
  const QByteArray pdf = ServicePdf(QStringLiteral("Compliance of plot 1"));
  for (const auto version : {SAP_10_3, SAP_10_2}) {
    SCOPED_TRACE(int(version));
    FDwelling->Sap10().SAP10_Version = version;
    FServer.Enqueue(Reply(pdf));
    Calculated(Results());
    // Without hiding, the second pass would call show() on a visible window, which does nothing in
    // Qt, and no request would follow.
    FWindow->hide();
    ShowAndWait();
    ASSERT_FALSE(FServer.Requests().isEmpty());
    const vuvtest::TReceivedRequest &r = FServer.Requests().back();
    EXPECT_EQ(r.Method, "POST");
    EXPECT_EQ(r.Path, version == SAP_10_3 ? "/v103/compliance-report" : "/v102/compliance-report");
    EXPECT_EQ(r.Headers.value("accept"), "application/xml");
    EXPECT_EQ(r.Headers.value("content-type"), "application/xml");
    EXPECT_EQ(r.Headers.value("host"), "reports.example.com");
    // UseServer has stored a calculation key, so this shows that the key is not passed on to the
    // report service.
    EXPECT_FALSE(r.Headers.contains("x-api-key"));
    EXPECT_FALSE(r.Headers.contains("authorization"));
    // The calculation results are posted unchanged, as UTF-8.
    EXPECT_EQ(r.Body, Results().toUtf8());
    EXPECT_TRUE(Status().isEmpty()) << qPrintable(Status());
    EXPECT_TRUE(FWindow->WPViewPDF->isVisible());
    EXPECT_TRUE(FWindow->tbPrintComplianceXml->isEnabled());
  }
  // Save PDF writes exactly the bytes received.
  FSaveAnswer = Path(QStringLiteral("service.pdf"));
  FWindow->tbSaveCompliancePDFClick();
  QFile saved(FSaveAnswer);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), pdf);
  FWindow->tbPrintComplianceXmlClick();
  EXPECT_EQ(FPrinterAsked, 1);
}

TEST_F(ComplianceWindow, AScottishDwellingPostsToTheEngineOfItsVersion) {
  if (!UseServices())
    GTEST_SKIP() << "TLS is not available here";
  FDwelling->D().Country = id_Scotland;
  struct TCase {
    TSAP10_Version Version;
    const char *Path;
  };
  // These paths lack the /v102 and /v103 prefixes: the Scottish road goes to the calculation hosts
  // set by UseServer, not to the compliance report hosts. The path differs by version in more than
  // its prefix.
  for (const TCase &c : {TCase{SAP_10_2, "/sap10/v2/sap-compliancereport-lig-in-lig-out"},
                         TCase{SAP_10_3, "/103/live/v2/sap-compliancereport-lig-in-lig-out"}}) {
    SCOPED_TRACE(c.Path);
    FDwelling->Sap10().SAP10_Version = c.Version;
    // The engine answers with XML, not a PDF. The window renders the report itself, which is why
    // frxPreview is the viewer expected below.
    FServer.Enqueue(Reply(Results().toUtf8(), 200, "application/xml"));
    Calculated(QStringLiteral("<SAP-Compliance-Report/>"));
    FWindow->hide();
    ShowAndWait();
    ASSERT_FALSE(FServer.Requests().isEmpty());
    const vuvtest::TReceivedRequest &r = FServer.Requests().back();
    EXPECT_EQ(r.Path, c.Path);
    // Unlike the English road, this one authenticates with the stored calculation key.
    EXPECT_EQ(r.Headers.value("x-api-key"), "K3y0fTheTestServiceK3y0fTheTestService12");
    EXPECT_FALSE(r.Headers.contains("authorization"));
    EXPECT_TRUE(Status().isEmpty()) << qPrintable(Status());
    EXPECT_TRUE(FWindow->frxPreview->isVisible());
    const reportstest::TPdfText pdf = reportstest::ReadPdf(FWindow->PreviewPdf());
    EXPECT_GE(reportstest::Occurrences(
                  pdf.All(), QStringLiteral("Building (Scotland) Regulations Compliance Report")),
              1);
  }
}

TEST_F(ComplianceWindow, FailedCallsOnBothRoads) {
  if (!UseServices())
    GTEST_SKIP() << "TLS is not available here";
  struct TCase {
    bool Scottish;
    vuvtest::TCannedReply Reply;
    const char *Status;
    const char *Memo; // shown when given
  };
  vuvtest::TCannedReply none;
  // The call ends by the 2 second read timeout, which surfaces as an exception from the worker and
  // not as a status code.
  none.Kind = vuvtest::TCannedReply::NeverAnswer;
  // A 500 with a text body shows "Exception" and puts the body in the memo. An empty body leaves
  // only the code to report, and a 204 counts as a failure too, since it brings no report.
  const TCase cases[] = {
      {false, Reply("Internal trouble", 500, "text/plain"), "Exception", "Internal trouble"},
      {true, Reply("Internal trouble", 500, "text/plain"), "Exception", "Internal trouble"},
      {false, Reply("", 204), "API Call Failed 204", nullptr},
      {true, Reply("", 204), "API Call Failed 204", nullptr},
      {false, Reply("", 503), "API Call Failed 503", nullptr},
      {true, Reply("", 503), "API Call Failed 503", nullptr},
      {false, none, "Thread Exception", nullptr},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(
        QStringLiteral("%1 %2").arg(c.Scottish).arg(QLatin1String(c.Status)).toStdString());
    FDwelling->D().Country = c.Scottish ? id_Scotland : id_England;
    FServer.Enqueue(c.Reply);
    Calculated(c.Scottish ? QStringLiteral("<SAP-Compliance-Report/>") : Results());
    FWindow->hide();
    ShowAndWait();
    // Only the beginning is compared, so any further detail after it may vary.
    EXPECT_TRUE(Status().startsWith(QString::fromUtf8(c.Status))) << qPrintable(Status());
    EXPECT_EQ(FWindow->memTextResults->isVisible(), c.Memo != nullptr);
    if (c.Memo) {
      EXPECT_EQ(FWindow->memTextResults->toPlainText(), QString::fromUtf8(c.Memo));
    }
    EXPECT_FALSE(FWindow->WPViewPDF->isVisible());
    EXPECT_FALSE(FWindow->frxPreview->isVisible());
    EXPECT_FALSE(FWindow->tbSaveCompliancePDF->isEnabled());
    EXPECT_FALSE(FWindow->pnlRefreshBtn->isVisible());
    EXPECT_EQ(LastLog().Title(), QStringLiteral("Compliance report not fetched"));
    // The log must not take in the calculation XML; its root element name serves as the sign of
    // it.
    EXPECT_FALSE(LastLog().Detail().contains(QStringLiteral("SAP-Compliance-Report")));
  }
}

TEST_F(ComplianceWindow, OfflineShowsNothingOfAnEarlierCall) {
  if (!UseServices())
    GTEST_SKIP() << "TLS is not available here";
  FServer.Enqueue(Reply(ServicePdf(QStringLiteral("earlier"))));
  Calculated(Results());
  ShowAndWait();
  // The earlier PDF has to be on show first, otherwise the checks that it is gone would prove
  // nothing.
  ASSERT_TRUE(FWindow->WPViewPDF->isVisible());
  FOnline = false;
  FWindow->hide();
  Calculated(Results());
  ShowAndWait();
  EXPECT_EQ(Status(), QStringLiteral("The compliance report could not be fetched: the internet "
                                     "cannot be reached."));
  // The user is asked about the connection once, for the offline showing only.
  EXPECT_EQ(FAskedToCheck, 1);
  EXPECT_FALSE(FWindow->WPViewPDF->isVisible());
  EXPECT_TRUE(FWindow->CompliancePdf().isEmpty());
  EXPECT_FALSE(FWindow->tbSaveCompliancePDF->isEnabled());
  // Still the one request of the online call; the offline refresh sent nothing.
  EXPECT_EQ(FServer.Requests().size(), 1);
}

TEST_F(ComplianceWindow, BlankAccreditationDetailsSendNothing) {
  if (!UseServices())
    GTEST_SKIP() << "TLS is not available here";
  // Spaces alone count as blank.
  QelSettings().Assessor.AssessorSchemeName = QStringLiteral("  ");
  int asked = 0;
  const int id = TMessageManager::DefaultManager().SubscribeToMessage<TRunActionMessage>(
      [&](const TRunActionMessage &m) { asked += m.ActionToRun() == arEditAccreditation; });
  Calculated(Results());
  FWindow->show();
  FWindow->pnlRefreshBtnClick();
  TMessageManager::DefaultManager().Unsubscribe<TRunActionMessage>(id);
  // Two requests to edit the details: one from showing the window after a calculation, one from
  // the Refresh button. Each attempt asks again instead of remembering the first refusal.
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(FPrompts.Texts().contains(QStringLiteral("Please enter accreditation details")));
  EXPECT_TRUE(FServer.Requests().isEmpty());
  EXPECT_FALSE(FWindow->RefreshRunning());
}

TEST_F(ComplianceWindow, RefreshesFollowTheCalculationsAndRunOneAtATime) {
  if (!UseServices())
    GTEST_SKIP() << "TLS is not available here";
  const QByteArray pdf = ServicePdf(QStringLiteral("report"));
  // A responder answers however many requests arrive, so a surplus one would be counted instead of
  // left without a reply. The PDF is captured by value because the server outlives this local.
  FServer.SetResponder([pdf](const vuvtest::TReceivedRequest &) { return Reply(pdf); });
  FWindow->show();
  Calculated(Results()); // while shown: Refresh offered, nothing fetched
  // Gives an unwanted request time to arrive before the check that there is none.
  QTest::qWait(50);
  EXPECT_TRUE(FWindow->pnlRefreshBtn->isVisible());
  EXPECT_TRUE(FServer.Requests().isEmpty());
  FWindow->pnlRefreshBtnClick();
  FWindow->pnlRefreshBtnClick(); // ignored while the first runs
  EXPECT_TRUE(FWindow->RefreshRunning());
  WaitForRefresh();
  // The second click neither started a call beside the first nor queued one to follow it.
  EXPECT_EQ(FServer.Requests().size(), 1);
  EXPECT_TRUE(FWindow->WPViewPDF->isVisible());
  // Shown after a calculation: fetched at once.
  FWindow->hide();
  Calculated(Results());
  ShowAndWait();
  EXPECT_EQ(FServer.Requests().size(), 2);
}

TEST_F(ComplianceWindow, AScottishEpcResultHidesTheWindowWhenACalculationIsNeeded) {
  FDwelling->D().Country = id_Scotland;
  // Stored on the calculation item directly, without a message. The window judges by the root
  // element of this stored result whether an EPC or a compliance calculation was run last.
  FDwelling->Sap10().CalcItem()->SetCalcResults(QStringLiteral("<SAP-Report/>"));
  FWindow->show();
  SendCalculation(cmsCalcNeeded);
  EXPECT_FALSE(FWindow->isVisible());
  EXPECT_EQ(Status(), QStringLiteral("Run Calculate"));
  FDwelling->Sap10().CalcItem()->SetCalcResults(QStringLiteral("<SAP-Compliance-Report/>"));
  FWindow->show();
  // With a compliance result stored, the same message leaves the window open.
  SendCalculation(cmsCalcNeeded);
  EXPECT_TRUE(FWindow->isVisible());
}

TEST_F(ComplianceWindow, ThePrintRoadWritesTheReportOrNothing) {
  if (!UseServices())
    GTEST_SKIP() << "TLS is not available here";
  FDwelling->D().Country = id_Scotland;
  FServer.Enqueue(Reply(Results().toUtf8(), 200, "application/xml"));
  // The window is not shown in this test, so the results are handed over directly instead of
  // through a message that could lead to a refresh.
  FWindow->SetCalcResults(QStringLiteral("<SAP-Compliance-Report/>"));
  const QString file = Path(QStringLiteral("scottish.pdf"));
  // Returns only when the file is written, so it can be read on the next line without waiting.
  FWindow->CallApiManually(file);
  const reportstest::TPdfText pdf = reportstest::ReadPdfFile(file);
  EXPECT_GE(reportstest::Occurrences(
                pdf.All(), QStringLiteral("Building (Scotland) Regulations Compliance Report")),
            1);
  EXPECT_TRUE(FProposed.isEmpty()); // no dialog

  FDwelling->D().Country = id_England;
  const QByteArray servicePdf = ServicePdf(QStringLiteral("batch"));
  FServer.Enqueue(Reply(servicePdf));
  const QString english = Path(QStringLiteral("english.pdf"));
  FWindow->SetCalcResults(Results());
  FWindow->CallApiManually(english);
  QFile written(english);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // The service's PDF is written byte for byte, not rendered again.
  EXPECT_EQ(written.readAll(), servicePdf);

  // No report came: nothing is written, not even an earlier reply.
  const QString failed = Path(QStringLiteral("failed.pdf"));
  // The same window has already produced two reports, so a leftover could be written by mistake.
  // Each of the three failures must throw instead: a server error, no connection, and an
  // extension, for which this road has no report to fetch.
  FServer.Enqueue(Reply("trouble", 500, "text/plain"));
  EXPECT_THROW(FWindow->CallApiManually(failed), EComplianceWindow);
  FOnline = false;
  EXPECT_THROW(FWindow->CallApiManually(failed), EComplianceWindow);
  // Back online, so that the last failure comes from the dwelling type alone.
  FOnline = true;
  FDwelling->D().XMLSAPDataTypeInt = 3;
  EXPECT_THROW(FWindow->CallApiManually(failed), EComplianceWindow);
  EXPECT_FALSE(QFile::exists(failed));
}

TEST_F(ComplianceWindow, ClosingAbortsARunningCall) {
  if (!UseServices())
    GTEST_SKIP() << "TLS is not available here";
  vuvtest::TCannedReply never;
  never.Kind = vuvtest::TCannedReply::NeverAnswer;
  FServer.Enqueue(never);
  Calculated(Results());
  FWindow->show();
  // Lets the event loop run so that the call is under way before the window is destroyed.
  QTest::qWait(100);
  ASSERT_TRUE(FWindow->RefreshRunning());
  QElapsedTimer t;
  t.start();
  FWindow.reset(); // waits for its worker, which gives up at once
  // The limit must stay below the read timeout: after 100 ms of the 2 seconds, merely waiting for
  // the timeout would take about 1900 ms, so finishing within 1500 ms shows that the call was
  // aborted.
  EXPECT_LT(t.elapsed(), 1500);
}
