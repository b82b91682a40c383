// The U-value report windows as the card drives them: message reactions, the locally drawn PDF,
// the portal's templates and rendered PDF (and its failures), and saving where the user chose.

#include "UvalueReportTestHelpers.h"
#include "uConstruction.h"
#include "uMessages.h"
#include "uPdfPagesView.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueReportApiWindow.h"
#include "uUvalueReportWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using uvreporttest::MakePdf;
using uvreporttest::ReportWindowTest;

namespace {

// Goes through the shared message manager, as the card's own messages do. The tests check the
// effect directly after the call, so they rely on the message being handled before SendMessage
// returns.
void Send(TUpdateUvalueReportFormsMessageType Type, TConstruction *C) {
  TMessageManager::DefaultManager().SendMessage(TUpdateUvalueReportFormsMessage(Type, C));
}

int PdfPages(const QByteArray &Pdf) {
  // QBuffer needs a QByteArray it may modify, hence the copy. The document reads from the buffer,
  // so both have to live as long as it does; the declaration order sees to that.
  QByteArray copy = Pdf;
  QBuffer b(&copy);
  b.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.load(&b);
  return doc.pageCount();
}

class UvalueReportWindows : public ReportWindowTest {
protected:
  void SetUp() override {
    ReportWindowTest::SetUp();
    FProject = std::make_unique<TUvalueAndSAPProject>();
    FProject->ProjectFileName = Path("projects/Smith House.qel");
    QDir().mkpath(Path("projects"));
    // CurrentProject is a plain global pointer into this fixture. The windows take the proposed
    // folder and the first part of the file name from this project.
    CurrentProject = FProject.get();
  }
  void TearDown() override {
    // Cleared here because FProject is destroyed with the fixture, after TearDown, and the global
    // would then point to a deleted project.
    CurrentProject = nullptr;
    ReportWindowTest::TearDown();
  }

  std::unique_ptr<TUvalueAndSAPProject> FProject;
  // The colon and the slash are there on purpose: neither may appear in a proposed file name.
  TConstruction FWall{"Cavity wall: east/west", ""};
  TConstruction FRoof{"Roof", ""};
  // The windows get only a pointer to this box. They are created inside the tests and so are gone
  // before it is.
  QCheckBox FCondensation;
};

TEST_F(UvalueReportWindows, LegacyWindowDrawsEveryPageIntoThePdfOnlyWhileShown) {
  FPages = 3;
  FCondensation.setChecked(true);
  TfrmUValueReportLegacy w(nullptr);
  w.SetCondensationRiskCB(&FCondensation);
  EXPECT_EQ(w.windowTitle(), "U-value Report");
  EXPECT_EQ(w.RegistryPositionName(), "UvalueReportFormLegacy");

  // Hidden: the construction is taken, nothing is drawn.
  Send(uurfmConstructionUpdated, &FWall);
  EXPECT_EQ(w.Construction(), &FWall);
  EXPECT_TRUE(FCalls.empty());
  EXPECT_TRUE(w.ReportPdf().isEmpty());

  // Showing renders it: one counting run, then pages 1 to 3 of the U-value report kind.
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // One counting run plus three pages makes four calls. The counting run is recorded as page -1.
  ASSERT_EQ(FCalls.size(), 4u);
  EXPECT_EQ(FCalls[0].Page, -1);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(FCalls[i].Page, i);
    EXPECT_EQ(FCalls[i].ReportKind, 7);
    EXPECT_EQ(FCalls[i].Construction, &FWall);
    EXPECT_TRUE(FCalls[i].CondensationRisk);
    EXPECT_FALSE(FCalls[i].Preview);
    // Counting and drawing must use the same resolution, or the text could break differently and
    // the page count would no longer fit the pages drawn.
    EXPECT_EQ(FCalls[i].PpiX, FCalls[0].PpiX);
  }
  EXPECT_EQ(PdfPages(w.ReportPdf()), 3);
  EXPECT_EQ(w.PdfDocument->pageCount(), 3);
  EXPECT_TRUE(w.tbSavePDF->isEnabled());
  EXPECT_TRUE(w.tbPrintPdf->isEnabled());
  EXPECT_TRUE(w.tbPreviewSettings->isEnabled());
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.grab().save(vuvtest::ScreenshotDir() + "/UvalueReportLegacy.png"));

  // Print options changed renders again; a selection of the same construction does not.
  FCalls.clear();
  Send(uurfmPrintOptionsChanged, nullptr);
  // There is one counting run per rendering, so the number of calls with page -1 tells how often
  // the report was rendered.
  EXPECT_EQ(CountCalls(-1), 1);
  FCalls.clear();
  Send(uurfrmConstructionSelected, &FWall);
  EXPECT_TRUE(FCalls.empty());
  Send(uurfrmConstructionSelected, &FRoof);
  EXPECT_EQ(CountCalls(-1), 1);
  EXPECT_EQ(FCalls.back().Construction, &FRoof);

  // Closing the construction empties the viewer and disables the buttons.
  Send(uurfmConstructionClosed, nullptr);
  EXPECT_EQ(w.Construction(), nullptr);
  EXPECT_TRUE(w.ReportPdf().isEmpty());
  EXPECT_EQ(w.PdfDocument->pageCount(), 0);
  EXPECT_FALSE(w.tbPrintPdf->isEnabled());
  EXPECT_FALSE(w.tbSavePDF->isEnabled());
  EXPECT_FALSE(w.tbPreviewSettings->isEnabled());
  FCalls.clear();
  // With no construction left, changed print options have nothing to draw.
  Send(uurfmPrintOptionsChanged, nullptr);
  EXPECT_TRUE(FCalls.empty());
}

TEST_F(UvalueReportWindows, ShowingWithoutTheCondensationBoxIsAnError) {
  TfrmUValueReportLegacy w(nullptr);
  // The hidden window takes the construction without needing the box; the lack of it shows only
  // when the window is shown and has to render.
  Send(uurfmConstructionUpdated, &FWall);
  w.show();
  EXPECT_TRUE(FPrompts.Texts().contains("CondensationRiskCB not checked in TfrmUValueReportLegacy"))
      << FPrompts.Texts().join("|").toStdString();
  // The error comes before any drawing, so not even the counting run took place.
  EXPECT_TRUE(FCalls.empty());
}

TEST_F(UvalueReportWindows, SavesWhereTheUserChoseUnderTheSafeProposedName) {
  TfrmUValueReportLegacy w(nullptr);
  w.SetCondensationRiskCB(&FCondensation);
  Send(uurfmConstructionUpdated, &FWall);
  w.show();
  ASSERT_FALSE(w.ReportPdf().isEmpty());

  EXPECT_EQ(w.ProposedPdfFolder(), QFileInfo(Path("projects")).absoluteFilePath());
  // Made of the project file's base name and the construction's name, with the colon and the slash
  // each turned into an underscore.
  EXPECT_EQ(w.ProposedPdfFileName(), "Smith House - Cavity wall_ east_west.pdf");

  QString proposed;
  // Chosen without an extension, to show that .pdf is added to the name the user gave.
  const QString chosen = Path("out/Report");
  QDir().mkpath(Path("out"));
  // Takes the place of the file dialog, which would otherwise wait for a user, and records the
  // path proposed to it.
  w.ChooseSaveFileName = [&](QWidget *, const QString &P) {
    proposed = P;
    return chosen;
  };
  w.tbSavePDFClick();
  EXPECT_EQ(proposed, QDir(Path("projects")).filePath("Smith House - Cavity wall_ east_west.pdf"));
  QFile saved(chosen + ".pdf");
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The file holds the same bytes as the report in the viewer; saving does not render again.
  EXPECT_EQ(saved.readAll(), w.ReportPdf());
  EXPECT_EQ(w.LastSavedPDF(), QFileInfo(chosen + ".pdf").absoluteFilePath());
  EXPECT_EQ(w.LastSavedDirectory(), QFileInfo(Path("out")).absoluteFilePath());
  EXPECT_EQ(w.lblSavedPDF->text(), "Report.pdf");
  EXPECT_FALSE(w.pnlSavedPDF->isHidden());
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.grab().save(vuvtest::ScreenshotDir() + "/UvalueReportLegacySaved.png"));

  QList<QUrl> opened;
  // Records the addresses instead of starting other programs. The first button opens the folder,
  // the second the saved file.
  w.OpenUrl = [&](const QUrl &U) { opened << U; };
  w.ToolButton1Click();
  w.ToolButton2Click();
  EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile(w.LastSavedDirectory()),
                                 QUrl::fromLocalFile(w.LastSavedPDF())}));

  // The next message hides the saved-file panel.
  Send(uurfmPrintOptionsChanged, nullptr);
  EXPECT_TRUE(w.pnlSavedPDF->isHidden());

  // A bare name would land in the program's current folder; a failed write keeps the old file.
  QString error;
  EXPECT_FALSE(w.SaveReportPdfTo("relative.pdf", error));
  EXPECT_FALSE(QFile::exists(QDir::current().filePath("relative.pdf")));
  // Missing folders are not created, so the write fails and the reason comes back in error.
  EXPECT_FALSE(w.SaveReportPdfTo(Path("missing/folder/x.pdf"), error));
  EXPECT_FALSE(error.isEmpty());
}

TEST_F(UvalueReportWindows, UnsavedProjectProposesTheDocumentsFolder) {
  // Without a file name there is neither a folder to propose nor a project name for the first part
  // of the file name.
  FProject->ProjectFileName.clear();
  TfrmUValueReportLegacy w(nullptr);
  Send(uurfmConstructionUpdated, &FRoof);
  EXPECT_EQ(w.ProposedPdfFolder(), PlatformFolder(TPlatformFolder::Documents));
  // The safe name drops the leading space.
  EXPECT_EQ(w.ProposedPdfFileName(), "- Roof.pdf");
}

TEST_F(UvalueReportWindows, PortalWindowFetchesTemplatesAndShowsTheRenderedPdf) {
  if (!StartPortal())
    GTEST_SKIP() << "TLS is not available here";
  // Queued before the window exists, because its constructor already fetches the templates.
  FServer.Enqueue(Reply(200, R"([{"name":"Standard","needsHeaderImage":"True"},
                                 {"name":"NoFlag"},{"name":"Plain","needsHeaderImage":false}])"));
  TfrmUValueReportAPI w(nullptr);
  ASSERT_TRUE(w.AllOK()) << FPrompts.Texts().join("|").toStdString();
  // Two of the three entries remain; "NoFlag" has no header flag and is skipped.
  ASSERT_EQ(SectionsToPrint()->TemplatesFromPortal.size(), 2u);
  EXPECT_TRUE(SectionsToPrint()->TemplatesFromPortal[0]->NeedsHeaderImage);
  EXPECT_EQ(w.windowTitle(), "U-value report NEW");

  std::vector<QString> jsonFor;
  // Replaces the building of the export data with a fixed text and notes which construction and
  // template it was asked for.
  w.ReportJson = [&](TConstruction &C, const TReportTemplate &T) {
    jsonFor.push_back(C.ConstructionName + "/" + T.Name);
    return QByteArray(R"({"QDP_EXPORT_JSON":"1"})");
  };
  w.SetCondensationRiskCB(&FCondensation);
  FServer.Enqueue(Reply(200, MakePdf(2), "application/pdf"));
  Send(uurfmConstructionUpdated, &FWall);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // The message reached a hidden window and only showing it rendered, so there is one JSON
  // request. The server has seen two calls: the template list and this report, made with the first
  // template in the list.
  ASSERT_EQ(jsonFor.size(), 1u);
  EXPECT_EQ(jsonFor[0], "Cavity wall: east/west/Standard");
  ASSERT_EQ(FServer.Requests().size(), 2);
  EXPECT_EQ(FServer.Requests()[1].Path, "/api/uvaluereport?templateName=Standard");
  EXPECT_EQ(w.PdfDocument->pageCount(), 2);
  EXPECT_TRUE(w.memError->isHidden());
  EXPECT_TRUE(w.tbSavePDF->isEnabled());
  EXPECT_TRUE(w.pnlRetrievingReport->isHidden());
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.grab().save(vuvtest::ScreenshotDir() + "/UvalueReportApi.png"));

  // An error status puts the server's text in place of the viewer.
  FServer.Enqueue(Reply(500, "Template 'Standard' failed to render", "text/plain"));
  Send(uurfmPrintOptionsChanged, nullptr);
  // The text box and the viewer swap places, so exactly one of them is visible. The earlier PDF is
  // dropped as well, so that it cannot be saved as the current report.
  EXPECT_FALSE(w.memError->isHidden());
  EXPECT_TRUE(w.WPViewPDF->isHidden());
  EXPECT_EQ(w.memError->toPlainText(), "Template 'Standard' failed to render");
  EXPECT_TRUE(w.ReportPdf().isEmpty());
  EXPECT_FALSE(w.tbSavePDF->isEnabled());
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.grab().save(vuvtest::ScreenshotDir() + "/UvalueReportApiError.png"));

  // A reply without pages is said so and never becomes the report.
  FServer.Enqueue(Reply(200, MakePdf(0), "application/pdf"));
  Send(uurfmPrintOptionsChanged, nullptr);
  EXPECT_EQ(w.memError->toPlainText(), "Portal returned a PDF with no pages");
  EXPECT_TRUE(w.ReportPdf().isEmpty());
  EXPECT_FALSE(w.tbSavePDF->isEnabled());

  // Back to a good reply: the viewer returns.
  FServer.Enqueue(Reply(200, MakePdf(1), "application/pdf"));
  Send(uurfmPrintOptionsChanged, nullptr);
  // The same window recovers with the next good reply; an error does not have to be cleared by
  // hand.
  EXPECT_TRUE(w.memError->isHidden());
  EXPECT_FALSE(w.WPViewPDF->isHidden());
  EXPECT_EQ(w.PdfDocument->pageCount(), 1);
}

TEST_F(UvalueReportWindows, PortalWindowWithoutTemplatesStaysEmptyAndIgnoresMessages) {
  if (!StartPortal())
    GTEST_SKIP() << "TLS is not available here";
  struct Case {
    const char *What;
    vuvtest::TCannedReply Answer;
    QString Prompt;
  } cases[] = {
      {"error status", Reply(500, "Portal down for maintenance", "text/plain"),
       "Portal down for maintenance"},
      {"stalled server", Stalled(), "Can't get templates from website"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.What);
    FPrompts.Clear();
    FServer.Enqueue(c.Answer);
    // A new window for each case, since the templates are fetched during construction.
    TfrmUValueReportAPI w(nullptr);
    EXPECT_FALSE(w.AllOK());
    // The server's own text is shown when it sent one. The stalled server sent nothing, so the
    // general message appears.
    EXPECT_TRUE(FPrompts.Texts().contains(c.Prompt)) << FPrompts.Texts().join("|").toStdString();
    w.SetCondensationRiskCB(&FCondensation);
    w.show();
    // Counted after the window is shown, so that the comparison below covers the message alone.
    const int requests = FServer.Requests().size();
    Send(uurfmConstructionUpdated, &FWall);
    EXPECT_EQ(w.Construction(), nullptr);
    EXPECT_EQ(FServer.Requests().size(), requests);
  }
}

TEST_F(UvalueReportWindows, PortalEntryPointRetriesTemplatesAndNamesTheWindow) {
  if (!StartPortal())
    GTEST_SKIP() << "TLS is not available here";
  FOnline = false;
  QPointer<TfrmUValueReportAPI> slot;
  // The default hook is shared by all windows of this class. It is set before the first window is
  // made and reset at the end, so that it does not reach later tests.
  TfrmUValueReportAPI::DefaultReportJson() = [](TConstruction &, const TReportTemplate &) {
    return QByteArray("{}");
  };
  ShowUvalueReportApi(slot, nullptr, &FCondensation, &FWall);
  ASSERT_TRUE(slot);
  // The window has no parent, so the test has to delete it. The slot is a QPointer and turns null
  // by itself when that happens.
  std::unique_ptr<TfrmUValueReportAPI> owner(slot.data());
  EXPECT_FALSE(slot->AllOK());
  EXPECT_TRUE(FPrompts.Texts().contains("Can't get templates from website"));
  EXPECT_EQ(slot->windowTitle(), "U-value report from API");
  EXPECT_EQ(slot->RegistryPositionName(), "UValueReportApiTest");
  // Being offline is noticed before a connection is tried, yet the window is still created and
  // kept in the slot.
  EXPECT_TRUE(FServer.Requests().isEmpty());

  FOnline = true;
  // Answers are used in the order queued: the second call first fetches the templates again and
  // then the report.
  FServer.Enqueue(Reply(200, R"([{"name":"Standard","needsHeaderImage":true}])"));
  FServer.Enqueue(Reply(200, MakePdf(1), "application/pdf"));
  // The window already in the slot is reused and repaired, not replaced by a second one.
  EXPECT_EQ(ShowUvalueReportApi(slot, nullptr, &FCondensation, &FWall), owner.get());
  EXPECT_TRUE(slot->AllOK());
  EXPECT_EQ(slot->PdfDocument->pageCount(), 1);
  TfrmUValueReportAPI::DefaultReportJson() = nullptr;
}

TEST_F(UvalueReportWindows, PortalRenderingNeedsATemplate) {
  if (!StartPortal())
    GTEST_SKIP() << "TLS is not available here";
  // An empty array is a valid answer, so the window counts as ready although there is no template
  // to render with.
  FServer.Enqueue(Reply(200, "[]"));
  TfrmUValueReportAPI w(nullptr);
  ASSERT_TRUE(w.AllOK());
  w.SetCondensationRiskCB(&FCondensation);
  w.ReportJson = [](TConstruction &, const TReportTemplate &) { return QByteArray("{}"); };
  w.show();
  Send(uurfmConstructionUpdated, &FWall);
  EXPECT_TRUE(FPrompts.Texts().contains("ReportTemplate not set in TfrmUValueReportAPI"))
      << FPrompts.Texts().join("|").toStdString();
  // The progress panel and the wait cursor must be taken back on the error path too, or the window
  // would look busy for good.
  EXPECT_TRUE(w.pnlRetrievingReport->isHidden());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // The print-all's call says the same without raising.
  QString error;
  QByteArray pdf;
  EXPECT_FALSE(w.DownloadReportPdf(&FWall, nullptr, error, pdf));
  EXPECT_EQ(error, "No report template selected");
}

TEST_F(UvalueReportWindows, PrintingSendsThePagesOfTheChosenRangeOnPaper) {
  QByteArray source = MakePdf(3);
  QBuffer in(&source);
  in.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.load(&in);
  ASSERT_EQ(doc.pageCount(), 3);
  struct Case {
    int From, To, Sent;
  } cases[] = {{0, 0, 3}, {2, 3, 2}, {3, 9, 1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.From);
    const QString out = Path(QStringLiteral("printed-%1.pdf").arg(c.From));
    {
      // The inner block ends the printer's life before the file is opened, so that the PDF has
      // been written completely.
      QPrinter printer(QPrinter::ScreenResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(out);
      printer.setFromTo(c.From, c.To);
      EXPECT_EQ(PrintPdfDocument(doc, printer), c.Sent);
    }
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray printed = f.readAll();
    EXPECT_EQ(PdfPages(printed), c.Sent);
    // The pages went out as pictures on white paper with the page's ink on them.
    QByteArray copy = printed;
    QBuffer b(&copy);
    b.open(QIODevice::ReadOnly);
    QPdfDocument back;
    back.load(&b);
    const QImage first = back.render(0, QSize(300, 424));
    int dark = 0;
    for (int y = 0; y < first.height(); ++y)
      for (int x = 0; x < first.width(); ++x)
        dark += qGray(first.pixel(x, y)) < 128;
    // The picture has 300 times 424, or 127200, pixels. A blank page would have no dark ones, so a
    // small threshold is enough to show that the content was printed.
    EXPECT_GT(dark, 20);
  }
}

TEST_F(UvalueReportWindows, LegacyEntryPointShowsThenSendsTheConstruction) {
  QPointer<TfrmUValueReportLegacy> slot;
  ShowUvalueReportLegacy(slot, nullptr, &FCondensation, &FWall);
  ASSERT_TRUE(slot);
  std::unique_ptr<TfrmUValueReportLegacy> owner(slot.data());
  EXPECT_EQ(slot->Construction(), &FWall);
  // FPages is not set in this test, so two pages is what the fixture draws by default.
  EXPECT_EQ(PdfPages(slot->ReportPdf()), 2);
  // Asking again with a filled slot returns the same window, so only one report window is open at
  // a time for a slot.
  EXPECT_EQ(LegacyUvalueReportWindow(slot, nullptr, &FCondensation), owner.get());
}

} // namespace
