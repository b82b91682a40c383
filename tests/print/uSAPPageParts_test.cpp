// The page parts every older-version SAP print shares, drawn on a PDF page and read back.

#include "ReportPdfTestSupport.h"
#include "SAPPrintTestSupport.h"
#include "common.h"
#include "uPrintGeometry.h"
#include "uSAPPageParts.h"

#include <QPdfSelection>
#include <QRegularExpression>

using saptest::SAPPrintTest;
using saptest::TFakeV99Dwelling;

namespace {

// Draws single parts of the older SAP prints on a one-page PDF and checks them by reading back the
// text, its position and the rendered pixels. A test sets the dwelling in FContext, hands DrawPdf
// a lambda that prints the part, then looks at the returned page texts, at Box or at FPdf.render.
// DrawPdf leaves its PDF loaded in FPdf, so Box speaks of the last one drawn and must be asked
// before the next DrawPdf. PDF positions are in points, 72 to the inch, while the print state is
// in inches, hence the divisions by 72.
class SAPPageParts : public SAPPrintTest {
protected:
  // One page at the report resolution on which Draw draws as page Page of a page pass.
  QStringList DrawPdf(const QString &Name, const std::function<void()> &Draw, int Page = 1) {
    FFile = Path(Name + ".pdf");
    {
      // The writer and painter live in their own block: the painter ends first, then the writer
      // closes the file. Loading inside the block would read an unfinished PDF.
      QPdfWriter writer(FFile);
      ConfigureReportPdfWriter(writer);
      QPainter painter(&writer);
      BeginPrintPage(&painter, Page, ReportPdfResolution, ReportPdfResolution);
      TPrintState &s = PrintState();
      // Column 0 and the cursor both start at the left margin, and the tests place their other
      // columns relative to column 0. No print run is at work here to set the cursor, so it is
      // done by hand.
      s.PrintX = SAPColumn(0) = LeftMarginInches(false);
      s.PrintY = TopMarginInches(false);
      s.LineHeight = PrintTextHeight("Xy");
      Draw();
    }
    EXPECT_EQ(FPdf.load(FFile), QPdfDocument::Error::None);
    return reportpdf::PageTexts(FPdf);
  }
  // Finds Text on the first page and gives its box in points. From is an offset into the page
  // text: pass the index of something known to stand earlier to get past a match nearer the top.
  QRectF Box(const QString &Text, qsizetype From = 0) {
    return reportpdf::TextBox(FPdf, 0, Text, From);
  }

  QString FFile;
  QPdfDocument FPdf;
};

// The range includes both ends and wraps over the year end when First is greater than Last: 10 to
// 5 gives October to December and January to May, while 5 to 4 wraps round to all twelve months.
TEST_F(SAPPageParts, MonthsShownInARow) {
  const struct {
    int First, Last;
    QString Shown; // one letter per month, January first: x shown, - not
  } cases[] = {{1, 12, "xxxxxxxxxxxx"}, {10, 5, "xxxxx----xxx"}, {6, 9, "-----xxxx---"},
               {12, 1, "x----------x"}, {3, 3, "--x---------"},  {5, 4, "xxxxxxxxxxxx"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 to %2").arg(c.First).arg(c.Last).toStdString());
    for (int m = 1; m <= 12; ++m)
      EXPECT_EQ(MonthShown(m, c.First, c.Last), c.Shown[m - 1] == 'x') << m;
  }
  // The number of decimals goes by the magnitude: two below 2000 and one from 2000 on, so 1999.99
  // stays whole while 2000 becomes "2000.0". A minus sign does not move the limit, and 0.125
  // rounds up to "0.13".
  const struct {
    double Value;
    const char *Text;
  } values[] = {{2000, "2000.0"},       {-2000, "-2000.0"}, {1999.99, "1999.99"},
                {-1999.99, "-1999.99"}, {0.125, "0.13"},    {12345.67, "12345.7"}};
  for (const auto &v : values)
    EXPECT_EQ(MonthlyValueText(v.Value), v.Text) << v.Value;
}

TEST_F(SAPPageParts, MonthlyRowOfAWinterSeasonOnThePage) {
  std::array<double, 12> values{};
  for (int m = 0; m < 12; ++m)
    values[m] = 10.5 + m; // January 10.50, ... December 21.50
  // January to March get values on both sides of the limit where the decimals change. April is
  // then the first month to show 10.5 + m, with m = 3: "13.50".
  values[0] = 2000;
  values[1] = -2000;
  values[2] = 1999.99;
  double headerBottom = 0;
  const QStringList texts = DrawPdf("monthly", [&] {
    SAPColumn(4) = SAPColumn(0) + 5.75;
    PrintMonthHeaderRow(false, false);
    // Kept before the row is printed, as printing moves PrintY on; the last check needs the bottom
    // of the header alone.
    headerBottom = PrintState().PrintY;
    PrintMonthlyRow(values, "98", 10, 5);
  });
  ASSERT_EQ(texts.size(), 1);
  const QString text = texts[0];
  for (const char *month :
       {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"})
    EXPECT_TRUE(text.contains(month)) << month;
  for (const char *shown :
       {"2000.0", "-2000.0", "1999.99", "13.50", "14.50", "19.50", "20.50", "21.50", "(98)"})
    EXPECT_TRUE(text.contains(shown)) << shown;
  // June to September print "-" and not their values.
  EXPECT_EQ(text.count(QLatin1Char('-')) - 1 /* -2000.0 */, 4);
  // These are the values of June (10.5 + 5) to September (10.5 + 8), the months outside the season
  // of October to May.
  for (const char *hidden : {"15.50", "16.50", "17.50", "18.50"})
    EXPECT_FALSE(text.contains(hidden)) << hidden;
  // The cells are 13 mm apart from column 0, the row below the header.
  const QRectF jan = Box("2000.0");
  const QRectF oct = Box("19.50");
  // October is nine cells after January: 9 * 13 = 117 mm, about 4.61 inches. Left edges can be
  // compared although the texts differ in width, because each starts at the same place in its
  // cell.
  EXPECT_NEAR((oct.left() - jan.left()) / 72, 9 * MMToInches(13), 0.02) << qPrintable(text);
  EXPECT_GT(jan.top() / 72, headerBottom);
}

TEST_F(SAPPageParts, ProjectLinesTakeTheClientsPlaceWhenThereIsNoClient) {
  TFakeV99Dwelling dwelling(992);
  dwelling.BuildingProjectRef = "REF-1";
  dwelling.BuildingProjectDate = "1 May 2012";
  // The empty strings between the filled ones check that the block closes up: "High Street" must
  // come directly below "Plot 7".
  dwelling.BuildingProjectStrs = {"Plot 7", "", "High Street", "", "", ""};
  FContext.Dwelling = &dwelling;
  double blockTop = 0;
  // Where the client block would have started: below the heading, reference and date.
  const QString text = DrawPdf("noclient", [&] { PrintProjectInformationHeader(false, 9); })[0];
  const double left = LeftMarginInches(false);
  const QRectF date = Box("1 May 2012");
  // The search starts at the date, so a "Project" earlier in the page text is not taken for the
  // label of the block.
  const QRectF label = Box("Project", text.indexOf("1 May 2012"));
  const QRectF first = Box("Plot 7");
  const QRectF second = Box("High Street");
  blockTop = date.bottom() / 72;
  EXPECT_NEAR(label.left() / 72, left, 0.03);
  EXPECT_NEAR(first.left() / 72, date.left() / 72, 0.02); // column 1
  // Compared in points, so 0.5 is well under a hundredth of an inch; the checks divided by 72 have
  // their tolerances in inches.
  EXPECT_NEAR(first.top(), label.top(), 0.5);
  EXPECT_GT(first.top() / 72, blockTop - 0.02);
  EXPECT_LT(first.top() / 72, blockTop + 0.1);
  EXPECT_GT(second.top(), first.bottom() - 1); // one line down, the empty line left out

  // With a client the project block stands beside it, from the same top.
  dwelling.BuildingClient = {"Mrs Client", "", "", "", "", ""};
  // Only the client's fields change between the two drawings, so the shift of the project block
  // comes from the client alone.
  dwelling.ClientTel = "0123";
  const QString withClient =
      DrawPdf("withclient", [&] { PrintProjectInformationHeader(false, 9); })[0];
  const QRectF client = Box("Mrs Client");
  const QRectF project = Box("Plot 7");
  // "Client" also stands in "Mrs Client". The check against the left margin holds only if the
  // first match after the date is the label.
  const QRectF clientLabel = Box("Client", withClient.indexOf("1 May 2012"));
  EXPECT_NEAR(clientLabel.left() / 72, left, 0.03);
  EXPECT_NEAR(project.top(), client.top(), 0.5);
  EXPECT_GT(Box("Project", withClient.indexOf("1 May 2012")).left(), client.right());
  EXPECT_TRUE(withClient.contains("Tel:"));
}

// Prints the same header without and with the rating and takes the difference of the two cursor
// positions, so the check does not depend on the height of the lines above.
TEST_F(SAPPageParts, RatingSpaceOfSource9IsThreeBoldLinesWithoutABox) {
  TFakeV99Dwelling dwelling(992);
  FContext.Dwelling = &dwelling;
  double plain = 0, rated = 0, boldLine = 0;
  DrawPdf("norating", [&] {
    PrintProjectInformationHeader(false, 9);
    plain = PrintState().PrintY;
  });
  DrawPdf("rating9", [&] {
    PrintProjectInformationHeader(true, 9);
    rated = PrintState().PrintY;
    // Read inside the lambda, while the header's bold 13 point font is still set: the space is
    // three lines of this height, not of the normal one.
    boldLine = PrintState().LineHeight;
    EXPECT_TRUE(PrintState().CanvasFont.Style.testFlag(TFontStyle::Bold));
    EXPECT_EQ(PrintState().CanvasFont.Size, 13);
  });
  EXPECT_NEAR(rated - plain, 3 * boldLine, 1e-9);
  // Nothing drawn in that space.
  const QImage page = FPdf.render(0, QSize(827, 1169)); // 100 px per inch
  // The strip begins a pixel below the header and ends short of the cursor, so that soft edges of
  // neighbouring text do not count as ink.
  const QRect space(0, int(plain * 100) + 1, page.width(), int((rated - plain) * 100) - 2);
  EXPECT_TRUE(printtest::InkBounds(page, space).isEmpty());
  // The header also sets up the columns and leaves them in the print state, where whatever is
  // printed after it finds them.
  EXPECT_EQ(PrintState().ColumnX(3), SAPColumn(0) + 3.5);
  EXPECT_EQ(SAPColumn(5), SAPColumn(0) + 6.5);
}

TEST_F(SAPPageParts, SAP2001RatingIsCentredInABox) {
  TDwelling dwelling;
  FContext.Dwelling = &dwelling;
  // The rating text comes from a routine that outlasts this test, so it is taken out again at the
  // end. It is told whether the dwelling is Irish, which also changes the caption from "SAP
  // Rating" to "HER Rating".
  SetSAP2001RatingText([](TDwelling &, bool Irish) { return Irish ? "4.52" : "85"; });
  DrawPdf("rating0", [&] { PrintProjectInformationHeader(true, 0); });
  const QRectF rating = Box("SAP Rating = 85");
  EXPECT_NEAR((rating.left() + rating.right()) / 2 / 72, A4WidthInches / 2, 0.05);
  // The box: ink left and right of the text on its line.
  const QImage page = FPdf.render(0, QSize(827, 1169));
  const int row = int((rating.top() + rating.bottom()) / 2 / 72 * 100);
  // One pixel row at the middle of the text, from 60 to 6 pixels left of it. It stops short of the
  // letters, so ink found here belongs to the side of the box.
  const QRect leftOfText(int(rating.left() / 72 * 100) - 60, row, 55, 1);
  EXPECT_FALSE(printtest::InkBounds(page, leftOfText).isEmpty());
  dwelling.Country = id_SoutherIreland;
  DrawPdf("rating0ie", [&] { PrintProjectInformationHeader(true, 0); });
  EXPECT_TRUE(reportpdf::PageTexts(FPdf)[0].contains("HER Rating = 4.52"));
  SetSAP2001RatingText({});
}

TEST_F(SAPPageParts, FooterVersionLinesByKind) {
  TFakeV99Dwelling v992(992), v990(990);
  v992.BuildingProjectRef = "R42";
  TDwelling sap2001;
  sap2001.BuildingProjectRef = "R42";
  saptest::TFakeV98Dwelling v981(981);
  v981.SAP_981 = true;
  const QString title = ProgramTitle();
  // Kind and dwelling choose the version text. The PV pages keep the version line but lose the
  // approval, kind 13 shows the program version alone, and kind 5 has neither line.
  const struct {
    TBuilding *Dwelling;
    int Kind;
    bool PV;
    QString Version; // empty: none
    bool Approval;
  } cases[] = {
      {&v992, 14, false, title + "Version 6.04 105", true},
      {&sap2001, 0, false, title + "Version 6.04, SAP Version 9.70", true},
      {&v992, 9, false, title + "Version 6.03x , SAP Version 9.92", true},
      {&v990, 9, false, title + "Version 5.04x , SAP Version 9.90", true},
      {&v981, 9, false, title + "Version 4.04x , SAP Version 9.81", true},
      {&v992, 9, true, title + "Version 6.03x , SAP Version 9.92", false},
      {&v992, 13, false, title + "Version 6.04", false},
      {&v992, 5, false, "", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Kind);
    FContext.Dwelling = c.Dwelling;
    // No counting pass runs here, so the total for "Page 2 of 3" is set by hand.
    PrintState().PageCount = 3;
    double y = 0;
    const QString text = DrawPdf("footer", [&] {
      // An arbitrary position the footer must give back: it prints at the foot of the page, and
      // the text above it must go on from where it was.
      PrintState().PrintY = 5;
      PrintSAPPageFooter(2, c.Kind, c.PV);
      y = PrintState().PrintY;
    })[0];
    EXPECT_EQ(y, 5); // left where it was
    EXPECT_TRUE(text.contains("Page 2 of 3"));
    // Every text contains an empty string, so a case without a version line is checked only by the
    // absence of the word "Version" below.
    if (!c.Version.isEmpty()) {
      EXPECT_TRUE(text.contains(c.Version)) << qPrintable(text);
    }
    EXPECT_EQ(text.contains("Version"), !c.Version.isEmpty()) << qPrintable(text);
    EXPECT_EQ(text.contains("Approval of " + title + "by BRE applies only to the software"),
              c.Approval)
        << qPrintable(text);
    EXPECT_TRUE(text.contains(FProject.ProjectFileName));
    // The project reference follows the file name except for kinds 13 and 5. The dwellings without
    // "R42" are passed over.
    if (c.Kind != 13 && c.Kind != 5 && c.Dwelling->BuildingProjectRef == "R42") {
      EXPECT_TRUE(text.contains(FProject.ProjectFileName + " R42"));
    }
  }
  // The version line stands one line below the bottom limit, at the left margin.
  FContext.Dwelling = &v992;
  DrawPdf("footer14", [] { PrintSAPPageFooter(1, 14, false); });
  const QRectF version = Box(title.trimmed());
  EXPECT_NEAR(version.left() / 72, LeftMarginInches(false), 0.03);
  EXPECT_GT(version.top() / 72, A4HeightInches - BottomMarginInches(false));
  EXPECT_FALSE(FPrompts.Texts().contains("Error finding building."));
}

TEST_F(SAPPageParts, FooterLeavesTheFileNameOutWhenAsked) {
  TFakeV99Dwelling dwelling(992);
  FContext.Dwelling = &dwelling;
  // The company details are shared data, so the disclaimer is cleared again at the end of the
  // test.
  CompanyDetailsArray()[1].DisclaimerSAPText = "Our own disclaimer.";
  QelSettings().OmitFilenameOnPrintout = true;
  const QString text = DrawPdf("nofile", [] { PrintSAPPageFooter(1, 14, false); })[0];
  EXPECT_FALSE(text.contains("Block.QDP10"));
  EXPECT_TRUE(text.contains("Approval of"));
  EXPECT_TRUE(text.contains("Our own disclaimer."));
  CompanyDetailsArray()[1].DisclaimerSAPText.clear();
}

TEST_F(SAPPageParts, DraftMarks) {
  const QStringList texts = DrawPdf("draft", [] { DrawDraftWatermark(); });
  ASSERT_EQ(texts.size(), 1);
  EXPECT_EQ(texts[0].count("PREVIEW - NOT FOR ISSUE"), 2);
  // The search goes on one character after the first mark; starting at the mark itself would find
  // it again.
  const qsizetype second = texts[0].indexOf("PREVIEW", texts[0].indexOf("PREVIEW") + 1);
  const QRectF top = Box("PREVIEW - NOT FOR ISSUE");
  const QRectF bottom = Box("PREVIEW - NOT FOR ISSUE", second);
  EXPECT_NEAR(top.top() / 72, MMToInches(10), 0.03);
  EXPECT_NEAR(bottom.top() / 72, MMToInches(286), 0.03);
  const double centre = LeftMarginInches(false) +
                        (A4WidthInches - RightMarginInches(true) - LeftMarginInches(true)) / 2;
  EXPECT_NEAR((top.left() + top.right()) / 2 / 72, centre, 0.03);
  // "DRAFT" reads upwards: its ink is much taller than wide, across the middle of the page.
  const QImage page = FPdf.render(0, QSize(827, 1169));
  // From 2 to about 9.7 inches down the page, which leaves out the two preview lines at 10 mm and
  // 286 mm.
  const QRect middle(0, 200, 827, 769);
  const QRect ink = printtest::InkBounds(page, middle);
  (void)ink; // silver is light: measure it on its own colour
  // Start values that the first dark pixel replaces on all four sides. The limit of 235 lets in
  // silver, whose grey is 192, and keeps out white at 255.
  int left = INT_MAX, right = -1, topY = INT_MAX, bottomY = -1;
  for (int y = middle.top(); y <= middle.bottom(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 235) {
        left = std::min(left, x);
        right = std::max(right, x);
        topY = std::min(topY, y);
        bottomY = std::max(bottomY, y);
      }
  // Stops the test when no pixel was found, as the sizes below would otherwise be worked out from
  // the start values.
  ASSERT_GE(right, 0);
  EXPECT_GT(bottomY - topY, 3 * (right - left));
  EXPECT_NEAR((left + right) / 2.0, 827 / 2.0, 30);
  EXPECT_NEAR((topY + bottomY) / 2.0, 1169 / 2.0, 30);
  page.save(QDir(vuvtest::ScreenshotDir()).filePath("sap_draft_marks.png"));
}

TEST_F(SAPPageParts, WorksheetTitles) {
  TFakeV99Dwelling dwelling(992);
  // The project type in the title is read from the ratings dwelling and not from the dwelling
  // itself, so the cases change it here.
  TSAP_V99_Dwelling &ratings = *dwelling.RattingsSAP_V99_Dwelling;
  ratings.XMLSAPDataTypeInt = 1;
  FContext.Dwelling = &dwelling;
  const QString base = "SAP 2012 worksheet for ";
  const QString type = "New dwelling as designed";
  // Only kinds 0, 2 and 9 name the project type. Other titles go straight from the base to the
  // dash, which leaves two spaces after "for".
  const struct {
    int Kind;
    QString Title;
  } cases[] = {
      {0, base + type + " - calculation of dwelling emissions"},
      {1, base + "notional dwelling - calculation of target emissions"},
      {2, base + type + " - calculation of energy ratings"},
      {3, base + " - calculation of fabric energy efficiency"},
      {4, ""},
      {5, base + " - CSH Ene 7 standard case"},
      {6, ""},
      {7, base + " - calculation of Heat Demand"},
      {8, base + " - calculation of EPC Costs, Emissions And Primary Energy"},
      {9, base + type + " - calculation of energy ratings for improved dwelling"},
      {10,
       base + " - calculation of EPC Costs, Emissions And Primary Energy for improved dwelling"},
  };
  for (const auto &c : cases) {
    // Starts with a text so that kinds 4 and 6 prove that they empty the title and do not just
    // leave it alone.
    QString title = "old";
    PrintWorksheetTitle(c.Kind, title);
    EXPECT_EQ(title, c.Title) << c.Kind;
  }
  // SAP 2009; a project type outside 1 to 6 gives an empty type.
  dwelling.SetSAPVersion(990);
  for (int typeInt : {0, 7, -1}) {
    ratings.XMLSAPDataTypeInt = typeInt;
    QString title;
    PrintWorksheetTitle(2, title);
    EXPECT_EQ(title, "SAP 2009 worksheet for  - calculation of energy ratings") << typeInt;
  }
  // 6 is the last valid project type. The values outside the range gave an empty type without any
  // message, as the final check on the prompts confirms.
  ratings.XMLSAPDataTypeInt = 6;
  QString title;
  PrintWorksheetTitle(0, title);
  EXPECT_EQ(title, "SAP 2009 worksheet for Other - calculation of dwelling emissions");
  EXPECT_TRUE(FPrompts.Entries().empty());
}

// States 1, 2 and 9 lead to dwellings held by the current one, and state 0 to the current dwelling
// itself. The pointers are compared, so a copy would fail.
TEST_F(SAPPageParts, PrintDwellingFollowsTheWorksheetState) {
  TFakeV99Dwelling dwelling(992);
  FContext.Dwelling = &dwelling;
  const std::pair<int, TSAP_V99_Dwelling *> cases[] = {
      {0, &dwelling},
      {1, dwelling.TargetSAP_V99_Dwelling2.get()},
      {2, dwelling.RattingsSAP_V99_Dwelling.get()},
      {9, dwelling.ImprovedDwellingSAP_V99_Dwelling.get()}};
  for (const auto &[state, expected] : cases) {
    PrintState().WorksheetState = state;
    EXPECT_EQ(GetPrintDwelling(), expected) << state;
  }
}

TEST_F(SAPPageParts, BoldWorksheetLine) {
  QelSettings().OmitSAPWorksheetBoxNumbers = true;
  double before = 0, afterEmpty = 0, afterLine = 0;
  const QString text = DrawPdf("boldline", [&] {
    SAPColumn(1) = SAPColumn(0) + 1;
    SAPColumn(2) = SAPColumn(0) + 3.5;
    SAPColumn(3) = SAPColumn(2) + 1.0;
    SAPColumn(4) = SAPColumn(3) + 1.25;
    before = PrintState().PrintY;
    // A line with nothing but a box number prints nothing and takes no space: the cursor stays and
    // "(12)" does not appear.
    PrintSAPWorksheetLine("", "", "", "", "", false, "12");
    afterEmpty = PrintState().PrintY;
    PrintSAPWorksheetLine("SAP rating", "", "", "", "B", false, "258");
    afterLine = PrintState().PrintY;
  })[0];
  EXPECT_EQ(afterEmpty, before);
  EXPECT_GT(afterLine, before);
  EXPECT_FALSE(text.contains("(12)"));
  EXPECT_TRUE(text.contains("(258)")); // the box option does not apply here
  const QRectF band = Box("B");
  // Half an inch past column 4. With the columns set above that is 1.25 + 1.0 + 3.5 + 0.5 = 6.25
  // inches from column 0.
  const double rightEdge = SAPColumn(4) + 0.5;
  EXPECT_NEAR(band.right() / 72, rightEdge, 0.03);             // a single character right-aligned
  EXPECT_TRUE(PrintState().CanvasFont.Style == TFontStyles()); // restored before the box
}

} // namespace
