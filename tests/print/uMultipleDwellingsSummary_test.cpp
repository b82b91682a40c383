// The multiple-dwelling compliance summary (report kind 14), written to PDF through the
// dispatcher and read back.

#include "ReportPdfTestSupport.h"
#include "SAPPrintTestSupport.h"
#include "common.h"
#include "uMultipleDwellingsSummary.h"
#include "uPrintGeometry.h"
#include "uSAPPageParts.h"

#include <QPdfSelection>
#include <QRegularExpression>

using saptest::SAPPrintTest;

namespace {

// Each test puts dwellings into FGroup with Add or AddPlots, then calls Write, which prints the
// group as kind 14 and hands back the text of the pages. Where text is not enough, the tests look
// up boxes in FPdf or render a page and search it for ink. FMembers owns the dwellings, while the
// group's collection holds plain pointers to them.
class MultipleDwellingsSummary : public SAPPrintTest {
protected:
  void SetUp() override {
    SAPPrintTest::SetUp();
    FGroup.BuildingDescription = "Block";
    FGroup.BuildingProjectStrs = {"Riverside Court", "Leeds", "", "", "", ""};
    FGroup.BuildingProjectRef = "B-17";
    FContext.Dwelling = &FGroup;
  }
  // The context and the group are cut off from their pointers first, so neither refers to a
  // dwelling that FMembers.clear() has already freed.
  void TearDown() override {
    FContext.Dwelling = nullptr;
    FGroup.DwellingsCollection().clear();
    FMembers.clear();
    SAPPrintTest::TearDown();
  }
  // The reference returned stays valid while more dwellings are added, because each one lives on
  // the heap and only its owning pointer moves when FMembers grows.
  TSAP_10_Base_Dwelling &Add(const QString &Name, double Area, const QString &TER,
                             const QString &DER, Countries Country = id_England) {
    FMembers.push_back(std::make_unique<TSAP_10_Base_Dwelling>());
    TSAP_10_Base_Dwelling &d = *FMembers.back();
    d.BuildingDescription = Name;
    d.Country = Country;
    d.GetSAP_Data()->SetTotalFloorArea(Area);
    // Results takes DER before TER, the reverse of this method's parameters. Both are strings, so
    // a test can pass text that is not a number.
    d.SAP_10_Data()->CalcItem()->Results = {DER, TER, "45.1", "46.2", true};
    FGroup.DwellingsCollection().push_back(&d);
    return d;
  }
  void AddPlots(int Count, Countries Country = id_England) {
    for (int i = 0; i < Count; ++i)
      Add(QStringLiteral("Plot %1").arg(i), 50 + i, "20.50", "19.25", Country);
  }
  // Loading replaces the document held in FPdf, so a test that writes twice must take its boxes
  // and renders from the first file before it writes the second.
  QStringList Write(const QString &Name) {
    FFile = Path(Name + ".pdf");
    FPages = WritePdf(FFile, 14);
    EXPECT_EQ(FPdf.load(FFile), QPdfDocument::Error::None);
    EXPECT_EQ(FPdf.pageCount(), FPages);
    return reportpdf::PageTexts(FPdf);
  }
  // The word boundaries keep "Plot 1" from also matching inside "Plot 12", which would spoil the
  // counts per dwelling.
  static QRegularExpression Plot(int i) {
    return QRegularExpression(QStringLiteral("\\bPlot %1\\b").arg(i));
  }
  // The 13-point bold line height the rows and the page-fill test use [in].
  static double BoldLineHeight() {
    // Text is measured at the resolution the PDF is written with, so the height compares with the
    // printed rows. The font in use is copied beforehand and put back, as the measuring replaces
    // it.
    TPrintState &s = PrintState();
    const TPrintFontSpec kept = s.CanvasFont;
    s.PixelsPerInchX = s.PixelsPerInchY = ReportPdfResolution;
    SetPrintFont(PrintFont().Name, TFontStyle::Bold, 13);
    const double h = PrintTextHeight("Xy");
    SetPrintFont(kept);
    return h;
  }

  TSAP10MultipleDwelling FGroup;
  std::vector<std::unique_ptr<TSAP_10_Base_Dwelling>> FMembers;
  QString FFile;
  QPdfDocument FPdf;
  int FPages = 0;
};

TEST_F(MultipleDwellingsSummary, FortyDwellingsBreakWhereTheRowsReachTheRoomForTheTotals) {
  // The areas run from 50 to 89 and add up to (50 + 89) * 40 / 2 = 2780, the total expected on
  // page 2.
  AddPlots(40);
  const QStringList texts = Write("forty");
  ASSERT_EQ(FPages, 2);
  // The list holds the index of the first dwelling of each page and ends with the number of
  // dwellings, so two pages give three entries: 0, k and 40.
  const QStringList list = PrintState().MultipleDwellingPageList;
  ASSERT_EQ(list.size(), 3);
  EXPECT_EQ(list[0], "0");
  EXPECT_EQ(list[2], "40");
  const int k = list[1].toInt(); // opens page 2
  ASSERT_GT(k, 10);
  ASSERT_LT(k, 40);
  // Every dwelling exactly once, page 1 up to the one before k.
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    // The sum over both pages catches a dwelling that is lost at the break as well as one printed
    // on both sides of it.
    EXPECT_EQ(texts[0].count(Plot(i)) + texts[1].count(Plot(i)), 1);
    EXPECT_EQ(texts[0].contains(Plot(i)), i < k);
  }
  // The last row of page 1 ends within the limit; the next row would have crossed it.
  const double limit = A4HeightInches - BottomMarginInches(false) - 6.5 * BoldLineHeight();
  const QRectF last = reportpdf::TextBox(FPdf, 0, QStringLiteral("Plot %1").arg(k - 1));
  const QRectF before = reportpdf::TextBox(FPdf, 0, QStringLiteral("Plot %1").arg(k - 2));
  // Text boxes are in points, 72 to the inch. The distance between the tops of the last two rows
  // is taken as the height of one row.
  const double step = (last.top() - before.top()) / 72;
  EXPECT_LT(last.bottom() / 72, limit);
  // One step below the top of the last row is where the next row would start, and two steps is
  // where it would end. That end must lie beyond the limit, or the page was broken too early.
  EXPECT_GT(last.top() / 72 + 2 * step, limit);
  // Totals on the last page only.
  for (const char *total : {"Total floor area", "Average TER", "Average DER", "Average TFEE",
                            "Average DFEE", "Compliance"}) {
    EXPECT_FALSE(texts[0].contains(total)) << total;
    EXPECT_TRUE(texts[1].contains(total)) << total;
  }
  // Area-weighted: TER 20.50 and DER 19.25 for every member; 40 areas from 50 to 89.
  EXPECT_TRUE(texts[1].contains("2780.00"));
  EXPECT_TRUE(texts[1].contains("20.50"));
  EXPECT_TRUE(texts[1].contains("Pass"));
  // Both pages start at the first-page top and carry the footer.
  const QRectF head1 = reportpdf::TextBox(FPdf, 0, "Project Information");
  const QRectF head2 = reportpdf::TextBox(FPdf, 1, "Project Information");
  EXPECT_NEAR(head1.top(), head2.top(), 0.5);
  for (int p = 0; p < 2; ++p) {
    EXPECT_TRUE(texts[p].contains(ProgramTitle() + "Version 6.04 105"));
    EXPECT_TRUE(texts[p].contains(QStringLiteral("Page %1 of 2").arg(p + 1)));
    EXPECT_TRUE(texts[p].contains("Riverside Court"));
    EXPECT_TRUE(texts[p].contains(FProject.ProjectFileName + " B-17"));
  }
  reportpdf::ExpectPagesOnPaper(FPdf, "multiple dwellings summary");
  EXPECT_TRUE(FPrompts.Entries().empty());
}

TEST_F(MultipleDwellingsSummary, ScottishGroupHasNoFabricEnergyTotalsAndNoClosingLine) {
  // The country is set on the members and not on the group, so the Scottish layout has to come
  // from the dwellings in the collection.
  AddPlots(3, id_Scotland);
  const QStringList texts = Write("scottish");
  ASSERT_EQ(FPages, 1);
  EXPECT_TRUE(texts[0].contains("Average DER"));
  EXPECT_FALSE(texts[0].contains("TFEE"));
  EXPECT_FALSE(texts[0].contains("DFEE"));
  EXPECT_EQ(texts[0].count("Compliance"), 1);
  // Nothing between the compliance line and the footer.
  const QRectF compliance = reportpdf::TextBox(FPdf, 0, "Compliance");
  // 827 x 1169 pixels is A4 at 100 pixels per inch, so points / 72 * 100 gives a pixel row. A box
  // ending at 360 points ends at row 500.
  const QImage page = FPdf.render(0, QSize(827, 1169));
  // The 3 extra pixels keep the lower edge of the letters out of the strip that is searched for
  // ink.
  const int top = int(compliance.bottom() / 72 * 100) + 3;
  const int footer = int((A4HeightInches - BottomMarginInches(false)) * 100);
  EXPECT_TRUE(printtest::InkBounds(page, QRect(0, top, 827, footer - top)).isEmpty());

  // The English group closes its totals with a line.
  FGroup.DwellingsCollection().clear();
  // The Scottish dwellings are still owned by FMembers, but the group no longer lists them, so
  // only these three are printed.
  AddPlots(3);
  Write("english");
  // The search starts at the last "Compliance" in the page text, so the strip below it holds
  // nothing but the closing line.
  const QRectF dfee = reportpdf::TextBox(FPdf, 0, "Compliance",
                                         FPdf.getAllText(0).text().lastIndexOf("Compliance"));
  const QImage english = FPdf.render(0, QSize(827, 1169));
  const int below = int(dfee.bottom() / 72 * 100) + 3;
  EXPECT_FALSE(printtest::InkBounds(english, QRect(0, below, 827, footer - below)).isEmpty());
}

TEST_F(MultipleDwellingsSummary, LongDescriptionWrapsWithinItsColumn) {
  Add("Plot 1", 60, "20.00", "19.00");
  Add("The corner maisonette on the second and third floors above the shops facing the market "
      "square, with its own entrance",
      70, "21.00", "20.00");
  Add("Plot 3", 80, "22.00", "21.00");
  const QStringList texts = Write("wrapped");
  ASSERT_EQ(FPages, 1);
  const QString text = texts[0];
  // The column starts at 1.5 in and is 2.9 in wide, so no word of the description may pass 4.4 in,
  // which is 316.8 points.
  const double right = 1.5 + 2.9; // column 0 + 2.9 in
  qsizetype from = text.indexOf("The corner");
  ASSERT_GE(from, 0);
  double bottom = 0, firstTop = 1e9;
  // The words are picked from the start to the end of the description, so the lowest and highest
  // boxes span the wrapped lines.
  for (const char *word : {"The", "maisonette", "floors", "shops", "market", "entrance"}) {
    const QRectF box = reportpdf::TextBox(FPdf, 0, QString::fromLatin1(word), from);
    EXPECT_LE(box.right() / 72, right + 0.01) << word;
    EXPECT_GE(box.left() / 72, 1.5 - 0.01) << word;
    bottom = std::max(bottom, box.bottom());
    firstTop = std::min(firstTop, box.top());
  }
  EXPECT_GT(bottom - firstTop, 2 * 10.0); // more than two lines of 10 points
  // The next row is pushed below the wrapped text; the values stand on the first line.
  EXPECT_GT(reportpdf::TextBox(FPdf, 0, "Plot 3").top(), bottom);
  // 21.00 is the TER of the wrapped row and also the DER of Plot 3. The box wanted is the first
  // one, on the wrapped row.
  EXPECT_NEAR(reportpdf::TextBox(FPdf, 0, "21.00").top(), firstTop, 2);
}

TEST_F(MultipleDwellingsSummary, EmptyGroupPrintsTheHeaderAndTheTotalsOfAnEmptyGroup) {
  const QStringList texts = Write("empty");
  ASSERT_EQ(FPages, 1);
  // An empty group still gets one page, which starts at index 0 and ends at index 0.
  EXPECT_EQ(PrintState().MultipleDwellingPageList, QStringList({"0", "0"}));
  EXPECT_TRUE(texts[0].contains("Project Information"));
  EXPECT_TRUE(texts[0].contains("Dwelling"));
  EXPECT_TRUE(texts[0].contains("Total floor area"));
  EXPECT_TRUE(texts[0].contains("0.00"));
  EXPECT_FALSE(texts[0].contains("Plot"));
  EXPECT_TRUE(FPrompts.Entries().empty());
}

TEST_F(MultipleDwellingsSummary, ResultThatIsNotANumberPrintsADashAndLeavesTheAveragesOut) {
  Add("Plot A", 60, "20.00", "19.00");
  // One member without usable results is enough to drop the averages and the compliance line for
  // the whole group. Its area still counts: 60 + 40 = 100.00.
  Add("Plot B", 40, "n/a", "");
  const QStringList texts = Write("notanumber");
  ASSERT_EQ(FPages, 1);
  const QString text = texts[0];
  EXPECT_TRUE(text.contains("Plot B"));
  EXPECT_TRUE(text.contains("40.00"));
  // "-" in the TER and DER cells of Plot B.
  EXPECT_TRUE(text.contains(QRegularExpression("Plot B\\s+-\\s+-\\s+40\\.00"))) << qPrintable(text);
  // The cells follow in the order TER, DER, area. Plot A keeps its own figures even though the
  // group has no averages.
  EXPECT_TRUE(text.contains(QRegularExpression("Plot A\\s+20\\.00\\s+19\\.00\\s+60\\.00")));
  EXPECT_TRUE(text.contains("Total floor area"));
  EXPECT_TRUE(text.contains("100.00"));
  EXPECT_FALSE(text.contains("Average"));
  EXPECT_FALSE(text.contains("Compliance"));
  EXPECT_TRUE(FPrompts.Entries().empty());
}

TEST_F(MultipleDwellingsSummary, NoGroupHasNoPages) {
  FContext.Dwelling = nullptr;
  // The count starts at -1, so the 0 expected below must have been written by the run itself.
  PrintState().PageCount = -1;
  QPicture picture;
  QPainter painter(&picture);
  PrintReport(&painter, -1, 0, 0, false, 600, 600, -1, 14, 2, false, nullptr, &FProject, false,
              false, &FContext);
  EXPECT_EQ(PrintState().PageCount, 0);
}

TEST_F(MultipleDwellingsSummary, RowTallerThanThePageRoomStaysOnItsPage) {
  QString longText;
  // 700 words wrapped into the narrow description column need more height than a page has room
  // for.
  for (int w = 0; w < 700; ++w)
    longText += QStringLiteral("word%1 ").arg(w);
  Add("Plot 1", 60, "20.00", "19.00");
  Add(longText, 70, "21.00", "20.00");
  Add("Plot 3", 80, "22.00", "21.00");
  Write("tallrow");
  // Each row gets a page of its own: the tall one does not fit below Plot 1, and Plot 3 does not
  // fit below the tall one. The tall row must still be placed once, since moving it to a new page
  // again and again would never end.
  EXPECT_EQ(PrintState().MultipleDwellingPageList, QStringList({"0", "1", "2", "3"}));
}

} // namespace
