// The band printer: which band prints where, the page breaks it chooses (titles with their
// first row, bands kept together where they fit), header and footer on every page, page
// numbers over appended reports, and values drawn as plain text.

#include "ReportsTestSupport.h"
#include "uBandReport.h"
#include "udmUniqueFrxExport.h"

using namespace reportstest;

namespace {

// Prepares small layouts built in code with TPreparedReport and checks where the page breaks fall.
// Cell, RowBand, TitleBand and Layout make the layout, Data makes the Meta and Lines tables the
// bands draw from, and Prepare brings the two together. Bands share one height except in the last
// test, so a page is judged by counting the lines PageTexts gives for it. Header and footer texts
// are checked by another road: the pages are exported to PDF and read back.
TBandCell Cell(const QString &Text, double Left = 0, double Width = 4) {
  TBandCell c;
  c.Text = Text;
  c.Left = Left;
  c.Width = Width;
  return c;
}

// Bands of a fixed height, so page breaks are known: the body of a page holds BodyRows rows.
constexpr double RowHeight = 0.5; // [in]
constexpr int BodyRows = 10;

// The section name is also the filter value, so one Lines table can feed several bands:
// RowBand("a") prints just the rows whose Section is "a", one line each. A section without rows in
// the data makes a band that prints nothing.
TBand RowBand(const QString &Section) {
  TBand b;
  b.Name = Section;
  b.Dataset = "Lines";
  b.FilterField = "Section";
  b.FilterValue = Section;
  b.Cells = {Cell("[Title]")};
  b.MinHeight = RowHeight;
  return b;
}

// No dataset is set, so the text prints as a single line and not once per row. It is as high as a
// row and uses up one of the ten slots of a page.
TBand TitleBand(const QString &Text) {
  TBand b;
  b.Name = Text;
  b.Cells = {Cell(Text)};
  b.MinHeight = RowHeight;
  return b;
}

TBandLayout Layout() {
  TBandLayout l;
  l.PageWidth = 11;
  // With the numbers put in, 1 for the margins, 1 for header and footer and 5 for the body give 7,
  // and 5 / 0.5 leaves ten lines. The expected page counts of the tests rest on this sum, so a
  // change to a height here moves them.
  l.PageHeight = 2 * 0.5 + 2 * RowHeight + BodyRows * RowHeight; // margins, header, footer
  l.MarginLeft = l.MarginTop = l.MarginRight = l.MarginBottom = 0.5;
  l.PageHeader.Cells = {Cell("Header of [Meta.Name]")};
  l.PageHeader.MinHeight = RowHeight;
  l.PageFooter.Cells = {Cell("Page [Page#] of [TotalPages#]", 6)};
  l.PageFooter.MinHeight = RowHeight;
  return l;
}

TReportData Data(const std::vector<std::pair<QString, int>> &Sections,
                 const QString &Name = "first") {
  TReportData d;
  TReportDataset meta{"Meta", {"Name"}, {{Name}}};
  TReportDataset lines{"Lines", {"ID", "Section", "Title"}, {}};
  int id = 0;
  // The ID runs on over the sections while the row number in the title starts again: {"a", 2},
  // {"b", 1} gives IDs 1 to 3 and the titles "a row 1", "a row 2", "b row 1". Titles stay unique
  // as long as a section is listed once, which the check for duplicates relies on.
  for (const auto &[section, count] : Sections)
    for (int i = 1; i <= count; ++i)
      lines.Rows.push_back(
          {QString::number(++id), section, QStringLiteral("%1 row %2").arg(section).arg(i)});
  d.Datasets = {meta, lines};
  return d;
}

// Body texts of every page.
std::vector<QStringList> Pages(const TPreparedReport &R) {
  std::vector<QStringList> pages;
  // PageTexts counts pages from 1 and the vector from 0, so pages[0] is page 1.
  for (int p = 1; p <= R.PageCount(); ++p)
    pages.push_back(R.PageTexts(p));
  return pages;
}

class BandReport : public TReportsTest {};

TEST_F(BandReport, ATitlePrintsOnlyAboveABandWithRowsAndStaysWithItsFirstRow) {
  TBandLayout l = Layout();
  TBandGroup a;
  a.Title = TitleBand("Title A");
  a.Bands = {RowBand("a")};
  // The title depends on the group's first band. That band, "e", gets no rows, so "Title E" must
  // not print, although "e2" after it does.
  TBandGroup empty;
  empty.Title = TitleBand("Title E");
  empty.Bands = {RowBand("e"), RowBand("e2")};
  TBandGroup b;
  b.Title = TitleBand("Title B");
  b.Bands = {RowBand("b")};
  l.Groups = {a, empty, b};

  TPreparedReport r;
  // Title A, 7 rows and e2's row fill 9 of 10 slots: Title B would fit, its first row would not
  // (b is longer than a page, so it is not kept together).
  r.Prepare(l, Data({{"a", 7}, {"e2", 1}, {"b", 12}}), false);
  const auto pages = Pages(r);
  // An ASSERT and not an EXPECT, because the lines below index the vector and would read past its
  // end if there were fewer pages.
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].first(), "Title A");
  EXPECT_EQ(pages[0].size(), 9) << "Title A, 7 rows and the row of e2 without its title";
  EXPECT_FALSE(pages[0].contains("Title E")) << "the group's first band has no rows";
  EXPECT_EQ(pages[0].last(), "e2 row 1");
  EXPECT_EQ(pages[1].first(), "Title B");
  EXPECT_EQ(pages[1].at(1), "b row 1");
  // Title B and nine of its twelve rows fill the ten slots; the other three rows make up page 3,
  // without a second title.
  EXPECT_EQ(pages[1].size(), 10);
  EXPECT_EQ(pages[2].size(), 3);
}

TEST_F(BandReport, ABandThatFitsOnAPageIsKeptTogetherALongerOneRunsOn) {
  TBandLayout l = Layout();
  TBandGroup g;
  g.Bands = {RowBand("a"), RowBand("b"), RowBand("c")};
  l.Groups = {g};
  TPreparedReport r;
  // Traced over ten slots a page: the six a rows stand alone on page 1, five b and five c rows
  // fill page 2, and the 18 c rows left give 10 on page 3 and 8 on page 4.
  r.Prepare(l, Data({{"a", 6}, {"b", 5}, {"c", 23}}), false);
  const auto pages = Pages(r);
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[0].size(), 6) << "b's five rows do not fit below a's six: all move on";
  EXPECT_EQ(pages[1].first(), "b row 1");
  EXPECT_EQ(pages[1].size(), 10) << "c does not fit on a page: it fills the rest and runs on";
  EXPECT_EQ(pages[1].at(5), "c row 1");
  EXPECT_EQ(pages[2].size(), 10);
  EXPECT_EQ(pages[3].size(), 8);
  QStringList all;
  for (const QStringList &p : pages)
    all += p;
  EXPECT_EQ(all.size(), 34);
  EXPECT_EQ(all.removeDuplicates(), 0) << "no row twice";
}

TEST_F(BandReport, ColumnHeadingsStayWithTheFirstRowsOfTheBandTheyHead) {
  TBandLayout l = Layout();
  TBandGroup first;
  first.Bands = {RowBand("a")};
  TBand heading = RowBand("h");
  // Ties this band to the one after it when a break is chosen, so the heading and the three d rows
  // look for room as one block of four lines.
  heading.KeepWithNext = true;
  TBandGroup second;
  second.Bands = {heading, RowBand("d")};
  l.Groups = {first, second};
  TPreparedReport r;
  // The heading would fit in the last slot; the three rows it heads would not.
  r.Prepare(l, Data({{"a", 9}, {"h", 1}, {"d", 3}}), false);
  const auto pages = Pages(r);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].size(), 9);
  EXPECT_EQ(pages[1], QStringList({"h row 1", "d row 1", "d row 2", "d row 3"}));
}

TEST_F(BandReport, HeaderAndFooterPrintOnEveryPageAndPagesCountOverAppendedReports) {
  TBandLayout l = Layout();
  TBandGroup g;
  g.Bands = {RowBand("a")};
  l.Groups = {g};
  TPreparedReport r;
  // Prepare returns the pages this call made, not the total: 15 rows over ten slots give 2, and
  // the appended report below gives 1 while PageCount is 3.
  EXPECT_EQ(r.Prepare(l, Data({{"a", 15}}, "first"), false), 2);
  EXPECT_EQ(r.Prepare(l, Data({{"a", 3}}, "second"), true), 1);
  ASSERT_EQ(r.PageCount(), 3);
  const TPdfText pdf = ReadPdf(dmUniqueFrxExport().ExportToBytes(r));
  ASSERT_EQ(pdf.Pages, 3);
  EXPECT_TRUE(pdf.PageText[0].contains("Header of first"));
  EXPECT_TRUE(pdf.PageText[1].contains("Header of first"));
  EXPECT_TRUE(pdf.PageText[2].contains("Header of second"));
  // The first report was prepared before the second was appended, yet its pages say "of 3", so the
  // total has to be filled in from the whole set of pages.
  for (int p = 0; p < 3; ++p)
    EXPECT_TRUE(pdf.PageText[p].contains(QStringLiteral("Page %1 of 3").arg(p + 1))) << p;
  EXPECT_TRUE(pdf.PageText[2].contains("a row 3"));

  EXPECT_EQ(r.Prepare(l, Data({{"a", 1}}, "alone"), false), 1);
  EXPECT_EQ(r.PageCount(), 1) << "without Append the earlier pages go";
}

TEST_F(BandReport, ValuesArePrintedAsPlainTextNeverReadAgainAsFieldsOrMarkUp) {
  TBandLayout l = Layout();
  TBandGroup g;
  g.Bands = {RowBand("a")};
  l.Groups = {g};
  // This name reaches the page header through [Meta.Name], so the value put in for a field itself
  // holds a field, tags and an entity. A second pass over the text would change it.
  TReportData d = Data({{"a", 1}}, "<b>[Lines.Title]</b> &amp; [Page#]");
  // Dataset 1 is Lines in the order Data builds them, and column 2 is Title, the field the row
  // band prints.
  d.Datasets[1].Rows[0][2] = "[Meta.Name] <i>x</i>";
  TPreparedReport r;
  r.Prepare(l, d, false);
  EXPECT_EQ(r.PageTexts(1), QStringList({"[Meta.Name] <i>x</i>"}));
  const TPdfText pdf = ReadPdf(dmUniqueFrxExport().ExportToBytes(r));
  ASSERT_EQ(pdf.Pages, 1);
  EXPECT_TRUE(pdf.All().contains("Header of <b>[Lines.Title]</b> &amp; [Page#]"));
  EXPECT_TRUE(pdf.All().contains("[Meta.Name] <i>x</i>"));
}

TEST_F(BandReport, AYieldingCellNarrowsBesideTheTextItKeepsClearOfOrPushesItBelow) {
  TBandLayout l = Layout();
  TBand b = RowBand("a");
  TBandCell title = Cell("[Title]", 0, 8);
  title.Wrap = true;
  // Points at the value cell, index 1 in b.Cells. The title reaches from 0 to 8 and the value from
  // 2 to 9, so the two overlap and the title has to give way, though not below its MinWidth of 2.
  title.YieldTo = 1;
  title.MinWidth = 2;
  TBandCell value = Cell("[Value]", 2, 7);
  value.Align = TCellAlign::Right;
  value.Font.Family = "Courier New";
  b.Cells = {title, value};
  // Takes away the minimum height RowBand set, so that the text alone decides how tall each row
  // is.
  b.MinHeight = 0;
  TBandGroup g;
  g.Bands = {b};
  l.Groups = {g};
  TReportData d;
  d.Datasets = {{"Meta", {"Name"}, {{"m"}}},
                {"Lines",
                 {"Section", "Title", "Value"},
                 {{"a", "A short title", "1.0"},
                  {"a", "A title that is long enough to need more than one line when it narrows",
                   QString(120, QLatin1Char('9'))}}}};
  TPreparedReport r;
  r.Prepare(l, d, false);
  const TPdfText pdf = ReadPdf(dmUniqueFrxExport().ExportToBytes(r));
  ASSERT_EQ(pdf.Pages, 1);
  // The second value is wider than the room beside the title: it goes below, whole.
  EXPECT_TRUE(pdf.All().contains(QString(120, QLatin1Char('9'))));
  EXPECT_EQ(Occurrences(pdf.All(), "A title that is long enough to need more than one line when "
                                   "it narrows"),
            1);
}

} // namespace
