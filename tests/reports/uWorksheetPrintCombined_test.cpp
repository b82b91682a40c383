// Several worksheets printed into one PDF through the shared export and read back with QtPdf:
// every line of every worksheet once, the header and footer texts, page numbers; no file when
// nothing was chosen; the preview road gets the pages instead of a file.

#include "ReportsTestSupport.h"
#include "udmUniqueFrxExport.h"
#include "udmWorksheetPrint_Quelmark.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSqlQuery>

using namespace reportstest;

namespace {

// Prints chosen worksheets from a stored reply and checks the PDF, the prepared pages and the user
// messages. SetUp parses the reply and gives its root to the module, so everything after works
// from that one tree. Chosen makes the selection for PrintCombined, which returns how many
// worksheets it printed and either writes the named file or, without a name, hands the pages to
// the preview hook. Titles asks the module for the rows of one worksheet, as the measure for what
// the PDF must hold.
class WorksheetPrintCombined : public TReportsTest {
protected:
  void SetUp() override {
    TReportsTest::SetUp();
    FParse.Parse(ReadFixture("WorksheetReply.json"));
    ASSERT_NE(FParse.Root(), nullptr);
    FModule.SetItem(FParse.Root());
  }
  void TearDown() override {
    // The hook outlives a test, and the preview test sets a lambda that refers to one of its local
    // variables. Left in place it would be called after that variable is gone.
    ReportPreviewHook() = nullptr;
    TReportsTest::TearDown();
  }
  // The DataLines titles of one worksheet as the module lays it out.
  QStringList Titles(TWorksheetType Kind) {
    // Has to come before the query, which reads the rows this call lays out.
    FModule.SetupReportData(Kind, 0);
    QSqlQuery q(FModule.Database());
    q.exec("select Title from DataLines order by ID");
    QStringList t;
    while (q.next())
      t << q.value(0).toString();
    return t;
  }
  static TWorksheetSelection Chosen(std::initializer_list<TWorksheetType> Kinds, int Identity = 0) {
    TWorksheetSelection s;
    s.CompanyIndex = Identity;
    // The kind's enum value is its index in Chosen; kinds not named keep the default.
    for (TWorksheetType k : Kinds)
      s.Chosen[std::size_t(k)] = true;
    return s;
  }

  // Declared before the module and so destroyed after it, which keeps the tree alive as long as
  // the module that was given its root.
  TJsonParse FParse;
  TdmWorksheetPrint_Quelmark FModule;
};

TEST_F(WorksheetPrintCombined, DerAndTerGoIntoOnePdfWithEveryLineOnce) {
  const QStringList titles = Titles(wtDER) + Titles(wtTER);
  ASSERT_GT(titles.size(), 100);
  // The same index goes to Chosen below as the identity, so this name in the PDF shows that the
  // chosen company's details were used.
  CompanyDetailsArray()[2].CompanyName = "Acme Energy Assessors";

  const QString file = Path("Plot 5 - House.pdf");
  EXPECT_EQ(FModule.PrintCombined(Chosen({wtDER, wtTER}, 2), file), 2);
  ASSERT_TRUE(QFileInfo::exists(file));
  // Nothing with .tmp in its name may be left beside the finished PDF.
  EXPECT_FALSE(QDir(FRoot.path()).entryList(QDir::Files).join(' ').contains(".tmp"));
  const TPdfText pdf = ReadPdfFile(file);
  ASSERT_GE(pdf.Pages, 4);
  const QString all = pdf.All();
  for (const char *text :
       {"Dwelling Emission Rate (DER)", "Target Emission Rate (TER)", "Property", "UPRN", "Address",
        "Dwelling Type", "Property Type", "100023336956", "Semi-detached house", "KCE 10.2.7.3",
        "Calculated by Veltrane KCE Calculation Engine", "QEL Vuvazavi 10", "Acme Energy Assessors",
        "1 Overall dwelling dimensions", "13. Primary energy"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text;
  for (int p = 0; p < pdf.Pages; ++p)
    EXPECT_TRUE(pdf.PageText[p].contains(QStringLiteral("Page %1").arg(p + 1))) << p;
  // One number past the last page must not occur, so the numbering ends where the pages do.
  EXPECT_EQ(Occurrences(all, QStringLiteral("Page %1").arg(pdf.Pages + 1)), 0);

  // Each title as often as the two worksheets' rows hold it (one title may hold another).
  const QString text = Normalized(all);
  for (const QString &t : titles) {
    // Counts how often t occurs in all titles, itself and repeats included. With the titles
    // "Walls" and "Walls area", "Walls" is expected twice, since a search of the PDF text finds it
    // in both.
    int expected = 0;
    for (const QString &other : titles)
      expected += int(other.count(t));
    // Both sides go through Normalized, so that differences in layout between row and PDF text do
    // not upset the count.
    EXPECT_EQ(int(text.count(Normalized(t))), expected) << qPrintable(t);
  }

  // The pages to look at.
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.contains("pdfaid:part=\"1\" pdfaid:conformance=\"B\"")) << "PDF/A-1b";
  EXPECT_TRUE(bytes.contains("/FontFile2")) << "fonts embedded";
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.load(&buffer);
  for (int p = 0; p < doc.pageCount(); ++p) {
    const QSizeF points = doc.pagePointSize(p);
    EXPECT_GT(points.width(), points.height()) << "landscape";
    // PDF points are 1/72 inch, so this renders at 110 dots per inch: a side of 720 points becomes
    // 1100 pixels.
    const QSize size(int(points.width() / 72 * 110), int(points.height() / 72 * 110));
    QImage page(size, QImage::Format_RGB32);
    // The rendered page is painted over white, because an RGB32 image has no transparency and
    // parts left unpainted would otherwise be undefined.
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(0, 0, doc.render(p, size));
    painter.end();
    page.save(vuvtest::ScreenshotDir() + QStringLiteral("/worksheets_combined_%1.png").arg(p + 1));
  }
}

TEST_F(WorksheetPrintCombined, NoChosenKindWritesNoFile) {
  const QString file = Path("nothing.pdf");
  EXPECT_EQ(FModule.PrintCombined(Chosen({}), file), 0);
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_TRUE(FModule.Prepared().IsEmpty());
}

TEST_F(WorksheetPrintCombined, AKindMissingFromTheReplyIsSkippedAfterItsMessage) {
  const QString file = Path("two.pdf");
  // Two kinds are asked for and one is in the reply, so the result is 1: it counts what was
  // printed, not what was chosen.
  EXPECT_EQ(FModule.PrintCombined(Chosen({wtDER, wtISHD}), file), 1);
  EXPECT_EQ(FPrompts.Texts(), QStringList({"Cannot find ISHD element"}));
  // The worksheet's name stands once on each of its pages, so with DER alone its occurrences equal
  // the page count. A stray page of another kind would upset this.
  EXPECT_EQ(Occurrences(ReadPdfFile(file).All(), "Dwelling Emission Rate (DER)"),
            FModule.Prepared().PageCount());
}

TEST_F(WorksheetPrintCombined, WithoutAFileNameThePagesGoToThePreview) {
  EXPECT_THROW(FModule.PrintCombined(Chosen({wtDER}), QString()), EWorksheetPrint)
      << "no preview registered is an error, not silence";
  int shownPages = 0;
  ReportPreviewHook() = [&](const TPreparedReport &Report, const QString &) {
    shownPages = Report.PageCount();
  };
  EXPECT_EQ(FModule.PrintCombined(Chosen({wtDER, wtDFEE}), QString()), 2);
  EXPECT_EQ(shownPages, FModule.Prepared().PageCount());
  EXPECT_GT(shownPages, 1);
  // No page count can be -1, so the value still standing after the call proves that the hook was
  // not run at all, not even with an empty report.
  shownPages = -1;
  EXPECT_EQ(FModule.PrintCombined(Chosen({}), QString()), 0);
  EXPECT_EQ(shownPages, -1) << "nothing chosen shows nothing";
}

TEST_F(WorksheetPrintCombined, OneWorksheetStreamsAsPdf) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(FModule.PrintToStream(wtTER, buffer, 0));
  buffer.close();
  const TPdfText pdf = ReadPdf(bytes);
  EXPECT_GE(pdf.Pages, 2);
  EXPECT_TRUE(pdf.All().contains("Target Emission Rate (TER)"));
  // The stream holds the one kind asked for; the other worksheet's name would show that more had
  // been printed.
  EXPECT_FALSE(pdf.All().contains("Dwelling Emission Rate (DER)"));
  EXPECT_TRUE(pdf.All().contains("This report covers items included within the SAP"));
}

} // namespace
