// The PEA window: the embedded preview shows the PEA on showing, starting with the empty
// identity (no company details); another identity reprints; "Print preview" shows the report
// preview window proposing "<project> - <dwelling> - PEA.pdf".

#include "ReportWindowsTestSupport.h"
#include "uCalcItem.h"
#include "uPdfPagesView.h"
#include "uReportPreviewWindow.h"
#include "udmPredictiveEnergyAssessmentReport.h"
#include "udmUniqueFrxExport.h"
#include "ufrmPredictiveEnergyAssessmentReport.h"

#include <QComboBox>
#include <QLabel>
#include <QPdfDocument>
#include <QPushButton>
#include <QToolButton>

using namespace reportwindowtest;

namespace {

// Supplies one calculated dwelling and one filled-in identity. Each test makes the window itself,
// because the calculation item and the names have to be settled before it is built.
class PEAWindow : public TReportWindowTest {
protected:
  void SetUp() override {
    TReportWindowTest::SetUp();
    // The least XML these tests need: 77 is the current energy rating, looked for later in the
    // printed text, and 81 the environmental impact.
    FItem.SetCalcResults(QStringLiteral(
        "<SAP-Report><Energy-Assessment><Energy-Use><Energy-Rating-Current>77"
        "</Energy-Rating-Current><Environmental-Impact-Current>81"
        "</Environmental-Impact-Current></Energy-Use></Energy-Assessment></SAP-Report>"));
    CompanyDetailsArray()[2].CompanyName = "Acme Energy Assessors";
    CompanyDetailsArray()[2].CompanyAddress = "1 Energy Way";
  }
  // Reads the address from the report's data and not from the PDF, so it shows what was handed to
  // the report even where the page would print nothing. The window must have been made first.
  QString CompanyLine() const {
    const TReportData data = FWindow->dmPredictiveEnergyAssessmentReport()->ReportData();
    return data.Find("CompanyDetails")->Value(0, "CompanyAddress1");
  }

  // Declared before the window, which is given its address, so the item is destroyed after the
  // window.
  TCalcItem FItem;
  std::unique_ptr<TfrmPredictiveEnergyAssessmentReport> FWindow;
};

TEST_F(PEAWindow, ShowingPrintsTheEmptyIdentityAndAnotherIdentityReprints) {
  FWindow =
      std::make_unique<TfrmPredictiveEnergyAssessmentReport>(nullptr, &FDwelling->D(), &FItem);
  EXPECT_EQ(FWindow->windowTitle(), "Predictive Energy Assessment");
  // The 20 sets plus the empty identity in row 0. Rows therefore match identity numbers here, and
  // row 2 is the company filled in by SetUp.
  EXPECT_EQ(FWindow->CompanyDetailsArrayCB->count(), 21);
  EXPECT_EQ(FWindow->CompanyDetailsArrayCB->currentIndex(), 0);
  FWindow->show();
  // The report is printed on showing, so the PDF is not read until the window is really on screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
  ASSERT_FALSE(FWindow->PreviewPdf().isEmpty());
  EXPECT_EQ(FWindow->PreviewDocument->pageCount(), 1);
  EXPECT_EQ(CompanyLine(), "");
  const reportstest::TPdfText shown = reportstest::ReadPdf(FWindow->PreviewPdf());
  EXPECT_GE(reportstest::Occurrences(shown.All(), "Predicted Energy Assessment"), 1);
  EXPECT_GE(reportstest::Occurrences(shown.All(), "77"), 1);

  // Changing the row is enough to reprint; no handler is called by hand. The address is then
  // checked both in the data and in the PDF text.
  FWindow->CompanyDetailsArrayCB->setCurrentIndex(2);
  EXPECT_EQ(CompanyLine(), "1 Energy Way");
  EXPECT_GE(
      reportstest::Occurrences(reportstest::ReadPdf(FWindow->PreviewPdf()).All(), "1 Energy Way"),
      1);
  FWindow->resize(900, 860);
  // Lets the resize and repaint be handled before the window is grabbed.
  QTest::qWait(50);
  EXPECT_TRUE(FWindow->grab().save(vuvtest::ScreenshotDir() + "/pea_window.png"));
}

// Without results the window says the dwelling has not been calculated and offers no PDF.
TEST_F(PEAWindow, ADwellingNotCalculatedShowsWhyAndOffersNoPreview) {
  // An item that never received results, unlike FItem, which SetUp fills.
  TCalcItem none;
  FWindow = std::make_unique<TfrmPredictiveEnergyAssessmentReport>(nullptr, &FDwelling->D(), &none);
  FWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
  EXPECT_TRUE(FWindow->PreviewPdf().isEmpty());
  EXPECT_FALSE(FWindow->btnPrintPreview->isEnabled());
  EXPECT_FALSE(FWindow->frxPreview->isVisible());
  ASSERT_TRUE(FWindow->lblNotCalculated->isVisible());
  EXPECT_TRUE(FWindow->lblNotCalculated->text().contains("has not been calculated"))
      << qPrintable(FWindow->lblNotCalculated->text());
  // Choosing an identity reprints in a calculated window; here it must still produce no PDF.
  FWindow->CompanyDetailsArrayCB->setCurrentIndex(2);
  EXPECT_TRUE(FWindow->PreviewPdf().isEmpty());
  FWindow->resize(900, 860);
  QTest::qWait(50);
  EXPECT_TRUE(FWindow->grab().save(vuvtest::ScreenshotDir() + "/pea_window_not_calculated.png"));
}

TEST_F(PEAWindow, PrintPreviewShowsThePreviewWindowProposingThePEAName) {
  FProject->ProjectFileName = Path("Plot 5.QDP10");
  // The dwelling's slash turns into an underscore and the project loses its extension, which gives
  // "Plot 5 - House A_1 - PEA.pdf".
  FDwelling->D().BuildingDescription = "House A/1";
  FWindow =
      std::make_unique<TfrmPredictiveEnergyAssessmentReport>(nullptr, &FDwelling->D(), &FItem);
  FWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
  // Kept to compare with the PDF made after the preview window has closed.
  const QByteArray embedded = FWindow->PreviewPdf();
  EXPECT_EQ(FWindow->DefaultPdfFileName(), "Plot 5 - House A_1 - PEA.pdf");

  // Starts at 0, so the check after the click fails if the preview window never appeared.
  int previewPages = 0;
  // Must be set up before the click, because a modal window holds up the click until it closes.
  // The callback does its checks while the window is open, which is then closed as rejected.
  WhenModalShows<TfrmReportPreview>(
      [&](TfrmReportPreview &p) {
        previewPages = p.PageCount();
        EXPECT_TRUE(p.ProposedFileName().endsWith("/Plot 5 - House A_1 - PEA.pdf"))
            << qPrintable(p.ProposedFileName());
      },
      QDialog::Rejected);
  FWindow->btnPrintPreview->click();
  EXPECT_EQ(previewPages, 1);
  EXPECT_EQ(dmUniqueFrxExport().DefaultFileName, "Plot 5 - House A_1 - PEA.pdf");
  // The embedded preview is bound again and still shows the PEA.
  FWindow->CompanyDetailsArrayCB->setCurrentIndex(2);
  EXPECT_FALSE(FWindow->PreviewPdf().isEmpty());
  // The new PDF has to differ from the one kept earlier, as it now carries identity 2's details.
  // An embedded preview left on its old contents would fail here.
  EXPECT_NE(FWindow->PreviewPdf(), embedded);
}

} // namespace
