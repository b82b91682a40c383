// "Worksheets" against the loopback HTTPS service: the tabs and boxes of the kinds a reply
// holds, every way a call can fail, a reply that comes after a newer calculation, the endpoint
// each dwelling is sent to, and the PDF name "Print preview" proposes.

#include "../../reports/WorksheetJsonBuilder.h"
#include "../../sap10service/CalcReplies.h"
#include "ReportWindowsTestSupport.h"
#include "SAP_10_Data.h"
#include "uCalcItem.h"
#include "uJsonParse.h"
#include "uPdfPagesView.h"
#include "udmUniqueFrxExport.h"
#include "ufrmIdentityOptions.h"
#include "ufrmWorksheetReportSelect.h"
#include "ufrmWorksheets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace reportwindowtest;

namespace {

// Runs the worksheet window against a local server that answers with canned replies. A test queues
// the replies, sends the message that a calculation has finished, waits for the refresh this
// starts, and then reads the window, or the requests the server received. The window has to exist
// before that message is sent, since it is the message that makes it fetch, and a reply has to be
// queued before the request that uses it. Tests that need the server are skipped where TLS is
// missing; the others run without it.
class Worksheets : public TReportWindowTest {
protected:
  // The window is destroyed before the base fixture takes down its own part, so it never outlives
  // what the base set up for it.
  void TearDown() override {
    FWindow.reset();
    TReportWindowTest::TearDown();
  }
  // Creates and shows the window on first use, then returns the same one. A test that needs a
  // hidden window has to make its own. The exposure check is an EXPECT because ASSERT cannot be
  // used in a function that returns a value.
  TfrmWorksheets &Window() {
    if (!FWindow) {
      FWindow = std::make_unique<TfrmWorksheets>();
      FWindow->resize(1280, 800);
      FWindow->show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
    }
    return *FWindow;
  }
  // A successful calculation, then the refresh it starts, to its end.
  void CalculateAndWait() {
    SendCalculation(cmsFinishedOK);
    WaitForRefresh();
  }
  // Waits up to 30 seconds while events keep running, and returns at once if no refresh is
  // running. It therefore counts on the calculation message having marked the refresh as running
  // before it returns. The last processEvents handles what the end of the refresh left in the
  // queue.
  void WaitForRefresh() {
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Window().RefreshRunning(); }, 30000));
    QCoreApplication::processEvents();
  }
  // The tabs of kinds that are not in the reply stay in the control and are only hidden, so
  // count() alone would not tell what the user sees.
  QStringList VisibleTabs() {
    QStringList tabs;
    for (int i = 0; i < Window().PageControl->count(); ++i)
      if (Window().PageControl->isTabVisible(i))
        tabs << Window().PageControl->tabText(i);
    return tabs;
  }
  // Reads whether a box is enabled, not whether it is ticked: the window enables the boxes of the
  // kinds in the reply, in the selection form that it owns.
  QStringList EnabledBoxes() {
    QStringList boxes;
    for (int k = 0; k < WorksheetTypeCount; ++k) {
      QCheckBox *b = Window().frmWorksheetReportSelect()->WorksheetCheckBox(TWorksheetType(k));
      if (b->isEnabled())
        boxes << b->text();
    }
    return boxes;
  }
  // A reply that came with status 200 but did not parse leaves the identity controls enabled.
  void ExpectFailed(const QString &Label, bool IdentityEnabled = false) {
    TfrmWorksheets &w = Window();
    EXPECT_TRUE(w.pnlFailed->isVisible());
    EXPECT_EQ(w.lblApiCallFailed->text(), Label);
    EXPECT_FALSE(w.frxPreview->isVisible());
    EXPECT_FALSE(w.btnPrintPreview->isEnabled());
    EXPECT_EQ(w.CompanyDetailsArrayCB->isEnabled(), IdentityEnabled);
    EXPECT_EQ(w.sbEditIdentities->isEnabled(), IdentityEnabled);
  }

  std::unique_ptr<TfrmWorksheets> FWindow;
};

TEST_F(Worksheets, AReplyWithDerAndTerShowsOnlyThoseTabsAndBoxes) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  FServer.Enqueue(Json(reportstest::ReadFixture("WorksheetReplyDerTer.json")));
  TfrmWorksheets &w = Window();
  CalculateAndWait();
  EXPECT_EQ(VisibleTabs(), QStringList({"DER", "TER"}));
  EXPECT_EQ(EnabledBoxes(), QStringList({"DER", "TER"}));
  EXPECT_EQ(w.ApiResponseCode(), 200);
  EXPECT_FALSE(w.pnlFailed->isVisible());
  EXPECT_TRUE(w.frxPreview->isVisible());
  EXPECT_TRUE(w.btnPrintPreview->isEnabled());
  EXPECT_TRUE(w.CompanyDetailsArrayCB->isEnabled());
  EXPECT_TRUE(w.lblBodyCaption->text().isEmpty());
  EXPECT_GE(w.PreviewDocument->pageCount(), 2);
  EXPECT_EQ(w.GetWorksheetType(), wtDER);
  EXPECT_TRUE(w.PreviewDocument->getAllText(0).text().contains("Dwelling Emission Rate (DER)"));

  // The other tab shows its own worksheet; an identity shows its company.
  CompanyDetailsArray()[2].CompanyName = "Second Identity Ltd";
  w.FillCompanyDetailsList();
  w.PageControl->setCurrentIndex(1);
  EXPECT_EQ(w.GetWorksheetType(), wtTER);
  EXPECT_TRUE(w.PreviewDocument->getAllText(0).text().contains("Target Emission Rate (TER)"));
  w.CompanyDetailsArrayCB->setCurrentIndex(2);
  // Choosing an item from code does not emit activated as a user's choice does, so the test calls
  // the handler itself.
  w.CompanyDetailsArrayCBChange();
  EXPECT_TRUE(w.PreviewDocument->getAllText(0).text().contains("Second Identity Ltd"));
  // The identity chosen in the window is passed on to the selection form, so a print starts with
  // the same company.
  EXPECT_EQ(w.frmWorksheetReportSelect()->CompanyDetailsArrayCB->currentIndex(), 2);

  QTest::qWait(50);
  // The picture is only saved for a person to look at; the test checks that saving worked, not
  // what the picture shows.
  EXPECT_TRUE(w.grab().save(vuvtest::ScreenshotDir() + "/worksheets_window_der_ter.png"));
}

TEST_F(Worksheets, EveryFailureOfTheCallEndsInTheFailurePanel) {
  if (!UseServer(1))
    GTEST_SKIP() << "TLS is not available here";
  TfrmWorksheets &w = Window();

  // A 204 is a success status without a worksheet. It counts as a failure, with the code in the
  // label and no error text, as there is no body to show.
  FServer.Enqueue(Json(QString(), 204));
  CalculateAndWait();
  ExpectFailed("API Call Failed 204");
  EXPECT_EQ(w.ApiResponseCode(), 204);
  EXPECT_FALSE(w.memError->isVisible());

  vuvtest::TCannedReply error;
  error.Status = 500;
  error.Body = "<Error>The engine could not read the dwelling</Error>";
  FServer.Enqueue(error);
  CalculateAndWait();
  ExpectFailed("API Call Failure");
  EXPECT_TRUE(w.memError->isVisible());
  EXPECT_TRUE(w.memError->toPlainText().contains("The engine could not read the dwelling"));

  // The 502 stands only in the text; the reply itself arrives as a success and fails when it is
  // parsed. The raw text is kept although there is no JSON tree, and the identity controls stay
  // enabled.
  FServer.Enqueue(Json("<html>502 Bad Gateway</html>"));
  CalculateAndWait();
  ExpectFailed("Error parsing Json", true);
  EXPECT_EQ(w.JsonRoot(), nullptr);
  EXPECT_EQ(w.WorksheetJsonApiResults(), "<html>502 Bad Gateway</html>");

  // A reply without a section ends that worksheet with the section's name.
  reportstest::TWorksheetBuilder sheet;
  // This reply is valid JSON, so the call and the parsing succeed and the failure comes later,
  // while the worksheet is being built.
  sheet.Missing = {"5. Internal gains"};
  FServer.Enqueue(Json(sheet.Reply({"DER"})));
  CalculateAndWait();
  EXPECT_TRUE(w.pnlFailed->isVisible());
  EXPECT_EQ(w.lblApiCallFailed->text(), "can't find element 5. Internal gains");
  EXPECT_FALSE(w.frxPreview->isVisible());
  EXPECT_FALSE(w.btnPrintPreview->isEnabled());

  // No answer at all: the read time-out ends the refresh.
  vuvtest::TCannedReply never;
  never.Kind = vuvtest::TCannedReply::NeverAnswer;
  FServer.Enqueue(never);
  CalculateAndWait();
  ExpectFailed("API Call Failure");
  // No HTTP status was received, which the window reports as -1.
  EXPECT_EQ(w.ApiResponseCode(), -1);
  EXPECT_FALSE(w.memError->toPlainText().isEmpty());
  // One request for each of the five cases: no failure makes the window send its request again.
  EXPECT_EQ(FServer.Requests().size(), 5);
}

TEST_F(Worksheets, OfflineTheRefreshEndsFailedWithoutAText) {
  FOnline = false;
  TfrmWorksheets &w = Window();
  CalculateAndWait();
  EXPECT_EQ(FAskedToCheck, 1);
  // Stays 0 because no request was made, unlike the -1 of a request that got no answer.
  EXPECT_EQ(w.ApiResponseCode(), 0);
  EXPECT_TRUE(w.pnlFailed->isVisible());
  EXPECT_FALSE(w.frxPreview->isVisible());
  EXPECT_FALSE(w.memError->isVisible());
  EXPECT_TRUE(w.lblApiCallFailed->text().isEmpty());
}

TEST_F(Worksheets, AReplyThatComesAfterANewerCalculationIsNeverShown) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  TfrmWorksheets &w = Window();
  reportstest::TWorksheetBuilder sheet;
  // The first request's reply would show DER only; it comes after the dwelling changed.
  FServer.Enqueue(Json(sheet.Reply({"DER"})));
  FServer.Enqueue(Json(reportstest::ReadFixture("WorksheetReplyDerTer.json")));
  SendCalculation(cmsFinishedOK);
  SendCalculation(cmsFinishedOK); // the refresh asked for while the first one runs
  // Both messages were sent without letting events run, so the first refresh cannot have finished
  // when the second is asked for.
  EXPECT_TRUE(w.RefreshRunning());
  WaitForRefresh();
  EXPECT_EQ(FServer.Requests().size(), 2) << "the second refresh ran after the first ended";
  EXPECT_EQ(VisibleTabs(), QStringList({"DER", "TER"})) << "only the newer reply shows";
  EXPECT_TRUE(w.PreviewDocument->getAllText(0).text().contains("Dwelling Emission Rate"));

  // A reply on its way when the dwelling needs a calculation again: nothing is shown.
  FServer.Enqueue(Json(sheet.Reply({"DER"})));
  SendCalculation(cmsFinishedOK);
  // This message asks for no new fetch, so the total stays at three requests. The worksheet shown
  // before has to go as well, since it belongs to an outdated calculation.
  SendCalculation(cmsCalcNeeded);
  WaitForRefresh();
  EXPECT_EQ(FServer.Requests().size(), 3);
  EXPECT_EQ(w.JsonRoot(), nullptr);
  EXPECT_FALSE(w.frxPreview->isVisible());
  EXPECT_FALSE(w.btnPrintPreview->isEnabled());
  EXPECT_EQ(w.lblBodyCaption->text(), "Run Calculate");
  EXPECT_FALSE(w.CalcRunOK());
}

TEST_F(Worksheets, ACalculationWhileHiddenFetchesWhenTheWindowShows) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  // Not made through Window(), which would show it at once.
  auto window = std::make_unique<TfrmWorksheets>();
  SendCalculation(cmsFinishedOK);
  EXPECT_TRUE(window->CalcRunOK());
  EXPECT_FALSE(window->RefreshRunning());
  EXPECT_TRUE(FServer.Requests().isEmpty());
  // Queued before show(), because showing the window is what starts the postponed fetch.
  FServer.Enqueue(Json(reportstest::ReadFixture("WorksheetReplyDerTer.json")));
  window->show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->RefreshRunning(); }, 30000));
  EXPECT_EQ(FServer.Requests().size(), 1);
  EXPECT_TRUE(window->frxPreview->isVisible());
}

TEST_F(Worksheets, AScottishComplianceDwellingGoesToTheScottishEndpointOthersToTheFullOne) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  // Called only to create the window, so that it is there to receive the calculation message.
  Window();
  FServer.Enqueue(Json(reportstest::ReadFixture("WorksheetReplyDerTer.json")));
  CalculateAndWait();
  ASSERT_EQ(FServer.Requests().size(), 1);
  EXPECT_EQ(FServer.Requests()[0].Path, "/sap10/v2/sap-fullsapworksheet-lig-in-json-out");
  EXPECT_TRUE(FServer.Requests()[0].Body.contains("<SAP-Report"));
  EXPECT_FALSE(FServer.Requests()[0].Body.contains("SAP-Compliance-Report"));
  EXPECT_EQ(QString::fromUtf8(FServer.Requests()[0].Body), Window().XMLSent());

  // The Scottish endpoint needs both the country and a compliance result. The results are set by
  // hand because CalculateAndWait only announces a finished calculation and does not run one.
  FDwelling->D().Country = id_Scotland;
  FDwelling->D().SAP_10_Data()->CalcItem()->SetCalcResults(calcreplies::ComplianceReply());
  FServer.Enqueue(Json(reportstest::ReadFixture("WorksheetReplyDerTer.json")));
  CalculateAndWait();
  ASSERT_EQ(FServer.Requests().size(), 2);
  EXPECT_EQ(FServer.Requests()[1].Path, "/sap10/v2/sap-scotland-complianceworksheet-json");
  EXPECT_TRUE(FServer.Requests()[1].Body.contains("<SAP-Compliance-Report"));

  // A Scottish EPC result (not a compliance one) takes the full road.
  FDwelling->D().SAP_10_Data()->CalcItem()->SetCalcResults(calcreplies::RatingsReply());
  FServer.Enqueue(Json(reportstest::ReadFixture("WorksheetReplyDerTer.json")));
  CalculateAndWait();
  ASSERT_EQ(FServer.Requests().size(), 3);
  EXPECT_EQ(FServer.Requests()[2].Path, "/sap10/v2/sap-fullsapworksheet-lig-in-json-out");
}

TEST_F(Worksheets, PrintPreviewProposesTheProjectAndDwellingNameAsAPdf) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  FProject->ProjectFileName = Path("Plot 5.QDP10");
  FDwelling->D().BuildingDescription = "House A/1";
  TfrmWorksheets &w = Window();
  // The project's file name loses its folder and extension, and the slash in the description,
  // which cannot be part of a file name, becomes an underscore: "Plot 5.QDP10" and "House A/1"
  // give "Plot 5 - House A_1.pdf".
  EXPECT_EQ(w.DefaultPdfFileName(), "Plot 5 - House A_1.pdf");
  // The shorter DER and TER reply would not do here: it leaves the DFEE box disabled, and OK could
  // not be pressed with DFEE alone.
  FServer.Enqueue(Json(reportstest::ReadFixture("WorksheetReply.json")));
  CalculateAndWait();

  int previewPages = 0;
  ReportPreviewHook() = [&](const TPreparedReport &Report, const QString &) {
    previewPages = Report.PageCount();
  };
  // Has to be set up before the click, which does not return until the modal selection form has
  // closed.
  WhenModalShows<TfrmWorksheetReportSelect>([](TfrmWorksheetReportSelect &f) {
    EXPECT_TRUE(f.WorkSheetsOnly());
    EXPECT_FALSE(f.chkPEA->isVisible());
    f.Deselectall1Click();
    f.chkDFEE->setChecked(true);
    f.OnCheckClick();
    EXPECT_TRUE(f.OKBtn->isEnabled());
  });
  QTest::mouseClick(w.btnPrintPreview, Qt::LeftButton);
  EXPECT_EQ(dmUniqueFrxExport().DefaultFileName, "Plot 5 - House A_1.pdf");
  EXPECT_GT(previewPages, 1);
  EXPECT_EQ(w.dmWorksheetPrintForPreview()->Prepared().PageCount(), previewPages);
  EXPECT_TRUE(w.frxPreview->isVisible()) << "the window shows its worksheet again";

  FProject->ProjectFileName.clear();
  EXPECT_TRUE(w.DefaultPdfFileName().startsWith(" - ")) << "a project never saved";

  // Cancel in the selection prints nothing.
  previewPages = -1;
  WhenModalShows<TfrmWorksheetReportSelect>([](TfrmWorksheetReportSelect &) {}, QDialog::Rejected);
  QTest::mouseClick(w.btnPrintPreview, Qt::LeftButton);
  EXPECT_EQ(previewPages, -1);
}

TEST_F(Worksheets, TheFileNameMessageNamesTheExportsPdf) {
  Window();
  TMessageManager::DefaultManager().SendMessage(
      TSAP10FileNameChanged(Path("Dwellings/Plot 7.xml")));
  // The PDF keeps the folder and base name of the dwelling's file; only the extension changes.
  EXPECT_EQ(dmUniqueFrxExport().FileName, Path("Dwellings/Plot 7.pdf"));
}

TEST_F(Worksheets, EditIdentitiesPreselectsTheWindowsIdentityAndRefillsTheListOnOk) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  TfrmWorksheets &w = Window();
  FServer.Enqueue(Json(reportstest::ReadFixture("WorksheetReplyDerTer.json")));
  CalculateAndWait();
  w.CompanyDetailsArrayCB->setCurrentIndex(3);
  WhenModalShows<TfrmIdentityOptions>([](TfrmIdentityOptions &d) {
    EXPECT_EQ(d.CurrentIdentity(), 3);
    // The dialog's list has no empty entry at the top, so identity 3 is at index 2 there and at
    // index 3 in the window's list.
    EXPECT_EQ(d.CompanyDetailsArrayCB->currentIndex(), 2);
    d.NameEC->setText("Renamed Three");
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
  });
  QTest::mouseClick(w.sbEditIdentities, Qt::LeftButton);
  EXPECT_EQ(w.CompanyDetailsArrayCB->itemText(3), "Renamed Three");
  EXPECT_EQ(w.CompanyDetailsArrayCB->currentIndex(), 3);
  // The page already on screen has to be built again with the new name; refilling the list alone
  // would leave the old company on it.
  EXPECT_TRUE(w.PreviewDocument->getAllText(0).text().contains("Renamed Three"));
}

} // namespace
