/*
 * Runs whole reports through the print dispatcher into PDF files, a QPrinter and a QImage, and
 * reads the results back. The fixture registers a small page routine for the U-value kinds, so
 * page count and texts are known beforehand. That routine answers a counting call by putting the
 * page count into the shared print state, and the later page calls print that count. Prompts land
 * in a recording service, where the tests count them. The last test covers the one shared sections
 * object, which is created and freed by explicit calls.
 */
#include "PrintTestSupport.h"
#include "TestSupport.h"
#include "uPrintOutput.h"
#include "uPrintReport.h"
#include "uPromptService.h"
#include "uUSectionsToPrint.h"

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QTemporaryDir>

using printtest::PrintStateTest;

namespace {

// A four-page report drawn the way every report page is: counted with page -1, then one call
// per page.
void TestReportPage(QPainter *Canvas, int Page, int, int, bool, int PpiX, int PpiY, int, int Kind,
                    int, TConstruction *, TUvalueAndSAPProject *, bool, int, int) {
  // The counting call with page -1 comes back as page 1 and sets CountingOnly, so the start
  // position below is that of the first page.
  const int page = BeginPrintPage(Canvas, Page, PpiX, PpiY);
  TPrintState &s = PrintState();
  // Has to follow BeginPrintPage: before a page call every text measures as zero, and the line
  // advance would be nothing.
  s.LineHeight = PrintTextHeight("Xy");
  s.PrintX = LeftMarginInches(false);
  s.PrintY = page == 1 ? TopMarginInches(false) : GetHeaderBottom(false);
  if (s.CountingOnly) {
    s.PageCount = 4;
    return;
  }
  PrintText(QStringLiteral("Test page %1 of %2 kind %3").arg(page).arg(s.PageCount).arg(Kind), -1,
            false, s.PrintX, s.PrintY);
  AdvancePrintLine(1);
  // Language index 0, 1 and 2 on the first three pages, -1 on the last.
  PrintText("Total|Cyfanswm", page == 4 ? -1 : page - 1, false, s.PrintX, s.PrintY);
}

class PrintReportTest : public PrintStateTest {
protected:
  void SetUp() override {
    PrintStateTest::SetUp();
    SetUvaluePageRoutine(TestReportPage);
  }
  void TearDown() override {
    // The registration is not tied to the fixture object, so it is emptied here before other tests
    // run.
    SetUvaluePageRoutine({});
    PrintStateTest::TearDown();
  }
  QString PdfPath(const char *Name) const { return QDir(FDir.path()).filePath(Name); }

  QTemporaryDir FDir;
  TRecordingPromptService FPrompts;
  // Declared after FPrompts: members are destroyed in reverse order, so this goes before the
  // recorder it points to.
  TScopedPromptService FScoped{&FPrompts};
};

TEST_F(PrintReportTest, UvaluePagesGoThroughTheDispatcherIntoAPdf) {
  const QString file = PdfPath("Con - Wall.pdf");
  // The default run has report kind 7, as the page texts checked below show.
  ASSERT_TRUE(WriteReportPdf(file, TReportRun{}));
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
  ASSERT_EQ(pdf.pageCount(), 4);
  // One row per page: index 0 selects "Total", 1 selects "Cyfanswm", 2 lies past the last field
  // and prints nothing, and -1 prints the whole text with its bar.
  const struct {
    bool Total, Cyfanswm, Bar;
  } expected[] = {
      {true, false, false}, {false, true, false}, {false, false, false}, {true, true, true}};
  for (int page = 0; page < 4; ++page) {
    SCOPED_TRACE(page);
    const QSizeF size = pdf.pagePointSize(page); // A4
    EXPECT_NEAR(size.width(), 595.3, 0.5);
    EXPECT_NEAR(size.height(), 841.9, 0.5);
    const QPdfSelection text = pdf.getAllText(page);
    EXPECT_TRUE(text.text().contains(QStringLiteral("Test page %1 of 4 kind 7").arg(page + 1)))
        << qPrintable(text.text());
    EXPECT_EQ(text.text().contains("Total"), expected[page].Total);
    EXPECT_EQ(text.text().contains("Cyfanswm"), expected[page].Cyfanswm);
    EXPECT_EQ(text.text().contains("|"), expected[page].Bar);
    // The text starts at the margins: left 15 mm, top 40 mm on page 1 and 15 mm after.
    const QRectF box = text.boundingRectangle();
    // Margins are in inches and PDF positions in points, 72 to the inch: 15 mm is about 42.5
    // points.
    const double top = (page == 0 ? TopMarginInches(false) : GetHeaderBottom(false)) * 72;
    EXPECT_NEAR(box.left(), LeftMarginInches(false) * 72, 3);
    EXPECT_GE(box.top(), top - 1);
    EXPECT_LE(box.top(), top + 6);
  }
  const QImage png = pdf.render(0, QSize(596, 842));
  ASSERT_FALSE(png.isNull());
  QDir().mkpath(vuvtest::ScreenshotDir());
  png.save(QDir(vuvtest::ScreenshotDir()).filePath("print_test_page_1.png"));
  EXPECT_TRUE(FPrompts.Entries().empty());
}

TEST_F(PrintReportTest, PrinterGetsTheChosenPagesOnly) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(PdfPath("printed.pdf"));
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPrintRange(QPrinter::PageRange);
  printer.setFromTo(2, 9); // past the end of a four-page report
  // The range 2 to 9 is cut to pages 2 to 4, so three pages are printed. They keep their report
  // numbers: the first sheet reads "Test page 2 of 4".
  EXPECT_EQ(PrintReportOnPrinter(printer, TReportRun{}), 3);
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(PdfPath("printed.pdf")), QPdfDocument::Error::None);
  ASSERT_EQ(pdf.pageCount(), 3);
  EXPECT_TRUE(pdf.getAllText(0).text().contains("Test page 2 of 4"));
  EXPECT_TRUE(pdf.getAllText(2).text().contains("Test page 4 of 4"));
}

TEST_F(PrintReportTest, ReportWithoutPagesWritesNoFile) {
  // Without a page routine the report counts no pages, which must end in one error prompt and no
  // file.
  SetUvaluePageRoutine({});
  EXPECT_FALSE(WriteReportPdf(PdfPath("none.pdf"), TReportRun{}));
  EXPECT_FALSE(QFile::exists(PdfPath("none.pdf")));
  ASSERT_EQ(FPrompts.Entries().size(), 1u);
  EXPECT_EQ(FPrompts.Entries()[0].kind, TPromptKind::Error);
}

TEST_F(PrintReportTest, KindsRouteToTheirRun) {
  const struct {
    int Kind;
    bool Uvalue;
    int Pages;
    int Prompts; // a print not registered, or no dwelling to print
  } cases[] = {{1, true, 4, 0},  {2, true, 4, 0},  {3, true, 4, 0},   {7, true, 4, 0},
               {0, false, 0, 1}, {9, false, 1, 1}, {13, false, 0, 1}, {14, false, 0, 0},
               {4, false, 0, 0}, {16, false, 0, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Kind);
    FPrompts.Clear();
    EXPECT_EQ(IsUvalueReportKind(c.Kind), c.Uvalue);
    TReportRun run;
    run.ReportKind = c.Kind;
    EXPECT_EQ(CountReportPages(run, 600, 600), c.Pages);
    // Checked before the PDF is written, so that prompts raised by that second run do not enter
    // the count.
    EXPECT_EQ(FPrompts.Entries().size(), static_cast<std::size_t>(c.Prompts));
    EXPECT_EQ(WriteReportPdf(PdfPath("kind.pdf"), run), c.Pages > 0);
    QFile::remove(PdfPath("kind.pdf"));
  }
}

TEST_F(PrintReportTest, SapRunPageIsWhiteOnly) {
  QImage image(100, 100, QImage::Format_RGB32);
  // Starts black, so an empty ink area afterwards proves that the page was filled with white.
  image.fill(Qt::black);
  QPainter painter(&image);
  PrintReport(&painter, 1, 100, 100, false, 10, 10, -1, 4, 2, false, nullptr, nullptr, false, false,
              nullptr);
  painter.end();
  EXPECT_TRUE(printtest::InkBounds(image).isEmpty());
  EXPECT_NEAR(PrintState().PrintY, TopMarginInches(false), 1e-12);
}

TEST(SectionsToPrint, DefaultsAndLifetime) {
  // An earlier test may have created the shared object, so it is freed before the null check.
  FreeSectionsToPrint();
  EXPECT_EQ(SectionsToPrint(), nullptr);
  TUSectionsToPrint &s = CreateSectionsToPrint();
  EXPECT_EQ(&CreateSectionsToPrint(), &s); // made once
  EXPECT_TRUE(s.PrintBridgeDetails);
  EXPECT_TRUE(s.PrintUvalueCalculation);
  EXPECT_FALSE(s.CoverSheet || s.ISOMoisturePage || s.PrintAdmittance ||
               s.PrintCondensationRiskAnalysis || s.PrintSummerCondensation ||
               s.TaperedInsulation || s.zPrintTIMSALogo);
  s.TemplatesFromPortal.push_back(std::make_unique<TReportTemplate>("Standard", true));
  EXPECT_EQ(s.TemplatesFromPortal[0]->Name, "Standard");
  EXPECT_TRUE(s.TemplatesFromPortal[0]->NeedsHeaderImage);
  FreeSectionsToPrint();
  EXPECT_EQ(SectionsToPrint(), nullptr);
}

} // namespace
