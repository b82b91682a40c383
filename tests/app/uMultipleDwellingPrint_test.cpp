// The multiple-dwelling panel's Print: the preview counts and shows the summary, the printer
// dialog's range is printed page by page through the dispatcher, and a cancelled job says so.

#include "MainWindowTestSupport.h"
#include "TestSupport.h"
#include "common.h"
#include "uBuilding.h"
#include "uCalcItem.h"
#include "uDelphiFormat.h"
#include "uMainWindowPrinting.h"
#include "uPagePreview.h"
#include "uPrinting.h"
#include "uPromptService.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uSingle.h"

#include <QApplication>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// Runs the multiple-dwelling print from the action to the finished PDF, with canned TER and DER
// results in place of a calculation. MakeGroup builds and selects the group first; then the hooks
// in MainWindowPrinting stand in for the preview and the printer dialog, and triggering the action
// calls them in that order. Page counts and the print range travel through the shared PrintState.
// The outcome is read from the PDF's text and title or from the recorded prompts. The last test
// calls the range steps directly, without a window.
QString Reply(const QString &TER, const QString &DER) {
  return QStringLiteral("<SAP-Report><Energy-Assessment><Energy-Use><TER>%1</TER><DER>%2</DER>"
                        "<TFEE>50.5</TFEE><DFEE>48.25</DFEE></Energy-Use></Energy-Assessment>"
                        "</SAP-Report>")
      .arg(TER, DER);
}

class MultipleDwellingPrint : public TMainWindowTest {
protected:
  void TearDown() override {
    // The hooks are global and hold references to a test's locals and to the fixture, so they must
    // be gone before either is.
    MainWindowPrinting() = {};
    TMainWindowTest::TearDown();
  }
  // A group of calculated members, selected in the tree so that its panel shows.
  void MakeGroup(int Members) {
    TQEL_DESIGNER_10_MAIN &w = Window();
    // No file is written here; the name is needed because it appears in the PDF's title and in the
    // cancel window.
    CurrentProject->ProjectFileName = Path("Block.QDP10");
    auto group = std::make_unique<TSAP10MultipleDwelling>();
    group->BuildingDescription = "Block";
    for (int i = 0; i < Members; ++i) {
      auto d = std::make_unique<TSAP_10_Dwelling>();
      d->BuildingDescription = QStringLiteral("Flat %1").arg(i + 1);
      // The floor area follows the storeys whenever the dwelling is looked at.
      d->GetSAP_Data()->zFloorAreaV98[1] = 55;
      d->GetSAP_Data()->UpdateTotalFloorArea(0);
      d->SAP_10_Data()->CalcItem()->SetCalcResults(Reply("18.50", "17.25"));
      // The project takes ownership of each dwelling and the group keeps only the returned
      // pointer, so members have to be added to the project before they can join the group.
      group->DwellingsCollection().push_back(CurrentProject->AddBuilding(std::move(d)));
    }
    CurrentProject->AddBuilding(std::move(group));
    w.RebuildProjectTree();
    Select({"Block"});
    FPrompts.Clear(); // what the start-up had to say
  }
  // The preview as the user sees it, closed with Print.
  static bool ShowAndPrint(TzPreviewForm &Preview) {
    Preview.show();
    return QTest::qWaitForWindowExposed(&Preview);
  }
  // The printer dialog answers with a PDF file and, optionally, a page range.
  void PrintToPdf(const QString &File, int From = 0, int To = 0) {
    // The hook runs after this method has returned, so the file and range are captured by value.
    // With From left at 0 the printer keeps its own range, which prints every page.
    MainWindowPrinting().ExecPrintDialog = [=, this](QPrinter &Printer, int PageCount, QWidget *) {
      FDialogPages = PageCount;
      Printer.setOutputFormat(QPrinter::PdfFormat);
      Printer.setOutputFileName(File);
      if (From > 0) {
        Printer.setPrintRange(QPrinter::PageRange);
        Printer.setFromTo(From, To);
      }
      return true;
    };
  }
  // This also fills FTitle, which is therefore only meaningful after a call.
  QStringList PageTexts(const QString &File) {
    QPdfDocument pdf;
    EXPECT_EQ(pdf.load(File), QPdfDocument::Error::None);
    QStringList pages;
    for (int p = 0; p < pdf.pageCount(); ++p)
      pages << pdf.getAllText(p).text();
    FTitle = pdf.metaData(QPdfDocument::MetaDataField::Title).toString();
    return pages;
  }

  int FDialogPages = 0;
  QString FTitle;
};

TEST_F(MultipleDwellingPrint, PreviewCountsThePagesAndTheChosenRangeIsPrinted) {
  MakeGroup(75);
  ASSERT_TRUE(Rule("actMultipleDwellingPrint"));
  ASSERT_TRUE(Act("actMultipleDwellingPrint")->isEnabled());
  PrintState().PageCount = 9; // a count of some earlier report
  int countBefore = 0, previewPages = 0;
  QString shown;
  MainWindowPrinting().ExecPreview = [&](TzPreviewForm &Preview) {
    // The count is read before and after showing. The stale 9 must already have become -1 here,
    // and the real count of 3 is there once the preview is exposed.
    countBefore = PrintState().PageCount;
    Preview.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Preview));
    previewPages = PrintState().PageCount;
    shown = Preview.PageDisplayText();
    Preview.grab().save(vuvtest::ScreenshotDir() + "/multiple_dwelling_preview.png");
    return true;
  };
  const QString file = Path("range.pdf");
  PrintToPdf(file, 2, 3);
  Act("actMultipleDwellingPrint")->trigger();
  EXPECT_EQ(countBefore, -1);
  ASSERT_EQ(previewPages, 3);
  EXPECT_EQ(shown, "Page 1 of 3");
  EXPECT_EQ(FDialogPages, 3);
  const QStringList pages = PageTexts(file);
  // The range 2 to 3 gives a PDF of two pages, so index 0 is report page 2. The printed numbering
  // still refers to all 3 pages.
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[0].contains("Page 2 of 3"));
  EXPECT_TRUE(pages[1].contains("Page 3 of 3"));
  EXPECT_TRUE(pages[1].contains("Total floor area"));
  auto *group = dynamic_cast<TSAP10MultipleDwelling *>(CurrentProject->FindBuilding("Block"));
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(pages[1].contains(
      QRegularExpression("Total floor area\\s+" + Format("%0.2f", group->getTotalFloorArea()))))
      << qPrintable(pages[1]);
  // Each of the 75 members carries a TER of 18.50, so the average is the same figure.
  EXPECT_TRUE(pages[1].contains(QRegularExpression("Average TER\\s+18.50")));
  EXPECT_TRUE(pages[1].contains("4125.00")); // 75 x 55 m2
  // The trailing space keeps Flat 10 to Flat 19 from matching. Flat 1 belongs to the first page,
  // which the range leaves out.
  EXPECT_FALSE(pages[0].contains("Flat 1 "));
  EXPECT_EQ(FTitle, ProgramTitle() + " Block.QDP10");
  EXPECT_EQ(TSingleton::Create<TQelSingle>()->QelSAP10()->Current_SAP10MultipleDwelling(),
            CurrentProject->FindBuilding("Block"));
  EXPECT_FALSE(FPrompts.Texts().contains("The print job did not finish printing."));
  EXPECT_TRUE(PrintState().MultipleDwellingPageList.isEmpty());
}

TEST_F(MultipleDwellingPrint, EveryPageWithoutARangeAndEveryDwellingOnce) {
  MakeGroup(40);
  MainWindowPrinting().ExecPreview = ShowAndPrint;
  const QString file = Path("all.pdf");
  PrintToPdf(file);
  Act("actMultipleDwellingPrint")->trigger();
  const QStringList pages = PageTexts(file);
  ASSERT_EQ(pages.size(), 2);
  for (int i = 1; i <= 40; ++i) {
    // The word boundaries stop Flat 1 from matching inside Flat 10. A total of 1 over both pages
    // shows that no dwelling is lost or repeated at the page break.
    const QRegularExpression flat(QStringLiteral("\\bFlat %1\\b").arg(i));
    EXPECT_EQ(pages[0].count(flat) + pages[1].count(flat), 1) << i;
  }
}

TEST_F(MultipleDwellingPrint, ClosingThePreviewPrintsNothing) {
  MakeGroup(3);
  MainWindowPrinting().ExecPreview = [](TzPreviewForm &) { return false; };
  bool asked = false;
  // The assignment is also the return value, so being asked at all is recorded.
  MainWindowPrinting().ExecPrintDialog = [&](QPrinter &, int, QWidget *) { return asked = true; };
  Act("actMultipleDwellingPrint")->trigger();
  EXPECT_FALSE(asked);
}

TEST_F(MultipleDwellingPrint, CancelledJobSaysItDidNotFinish) {
  MakeGroup(3);
  MainWindowPrinting().ExecPreview = ShowAndPrint;
  const QString file = Path("cancelled.pdf");
  PrintToPdf(file);
  // The cancel window's button, pressed as soon as the window shows.
  QString caption, fileLabel;
  int tries = 0;
  // Each call looks once for a visible cancel window and, if there is none, queues itself again.
  // After 1000 misses it gives up, so a window that never shows leaves the caption empty and fails
  // the test instead of looping forever.
  std::function<void()> pressCancel = [&] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *abort = qobject_cast<TPrintAbort *>(w); abort && abort->isVisible()) {
        // Both texts are read before the click, since cancelling may take the window away.
        caption = abort->windowTitle();
        fileLabel = abort->FileNameLB->text();
        abort->CancelBtn->click();
        return;
      }
    if (++tries < 1000)
      QTimer::singleShot(0, pressCancel);
  };
  // This has to be queued before the trigger, which returns only when the job has ended; the timer
  // fires while the print is handling events.
  QTimer::singleShot(0, pressCancel);
  Act("actMultipleDwellingPrint")->trigger();
  EXPECT_EQ(caption, ProgramTitle());
  EXPECT_EQ(fileLabel, "Block.QDP10");
  ASSERT_EQ(FPrompts.Entries().size(), 1u) << qPrintable(FPrompts.Texts().join("\n"));
  EXPECT_EQ(FPrompts.Entries()[0].kind, TPromptKind::Information);
  EXPECT_EQ(FPrompts.Entries()[0].text, "The print job did not finish printing.");
}

} // namespace

namespace {

TEST(MultipleDwellingPrintSteps, TheDialogOffersEveryPageAndTheRangeChosenIsPrinted) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  // With 5 pages the dialog starts on all pages, with 1 to 5 as its limits.
  TQEL_DESIGNER_10_MAIN::InitPrintDialog(printer, 5);
  EXPECT_EQ(printer.printRange(), QPrinter::AllPages);
  EXPECT_EQ(printer.fromPage(), 1);
  EXPECT_EQ(printer.toPage(), 5);

  TPrintState &s = PrintState();
  s.PageCount = 5;
  // Carries the printer's choice and resolution over to PrintState, where the printing code finds
  // them.
  TQEL_DESIGNER_10_MAIN::PreparePrintRange(printer);
  EXPECT_EQ(s.FirstPrintPage, 1);
  EXPECT_EQ(s.LastPrintPage, 5);
  EXPECT_EQ(s.PrinterPixelsPerInchX, printer.logicalDpiX());
  EXPECT_EQ(s.PrinterPixelsPerInchY, printer.logicalDpiY());

  printer.setPrintRange(QPrinter::PageRange);
  printer.setFromTo(2, 3);
  // The same call must replace the earlier 1 to 5 with the chosen 2 to 3.
  TQEL_DESIGNER_10_MAIN::PreparePrintRange(printer);
  EXPECT_EQ(s.FirstPrintPage, 2);
  EXPECT_EQ(s.LastPrintPage, 3);
  // PrintState is shared and this test has no fixture to tidy up, so its page range and resolution
  // would otherwise reach later tests. Failed EXPECT checks do not leave the function, so this
  // line still runs.
  ResetPrintState();
}

} // namespace
