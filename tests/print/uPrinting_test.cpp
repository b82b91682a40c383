/*
 * Exercises the basic print routines, which share one TPrintState: position, columns, line height,
 * font, pen, brush and rotation are set there and used by later calls. A page starts with
 * BeginPrintPage on a painter, or with a TImageCanvas, and text measures as zero until then.
 * Positions are in inches from the top left corner, so a pixel position in a check is inches times
 * ppi. Many tests draw on an image, call Finish and compare the bounds of the ink; others compare
 * the sizes of recorded QPictures or the state left behind.
 */
#include "PrintTestSupport.h"
#include "TestSupport.h"
#include "uQelFilenames.h"

#include <QDir>
#include <QPicture>
#include <QTemporaryDir>
#include <cmath>

using printtest::InkBounds;
using printtest::PrintStateTest;
using printtest::TImageCanvas;

namespace {

class PrintingTest : public PrintStateTest {};

TEST_F(PrintingTest, LanguageFieldOfBilingualTexts) {
  // An index past the last field gives an empty text, while -1 gives the text unsplit.
  const struct {
    int Index;
    const char *Expected;
  } cases[] = {{0, "Total"}, {1, "Cyfanswm"}, {2, ""}, {-1, "Total|Cyfanswm"}};
  for (const auto &c : cases)
    EXPECT_EQ(SelectLanguageField("Total|Cyfanswm", c.Index), QString::fromUtf8(c.Expected))
        << c.Index;
  EXPECT_EQ(SelectLanguageField("Total", 1), "Total"); // no bar: the whole text
}

TEST_F(PrintingTest, ThickPenWidthFollowsResolution) {
  // The widths stay near 1/200 inch: 3 pixels at 600 ppi, 2 at 300 where 1.5 would be exact, and 1
  // at 96, since less than a pixel cannot be shown.
  for (const auto &[ppi, width] : {std::pair{600, 3}, std::pair{96, 1}, std::pair{300, 2}}) {
    SCOPED_TRACE(ppi);
    TImageCanvas canvas(0.5, 0.5, ppi);
    // The line is horizontal, so the height of its ink is the pen width alone.
    PrintLine(0.1, 0.25, 0.4, 0.25);
    EXPECT_EQ(PrintState().PenWidth, width);
    const QRect ink = InkBounds(canvas.Finish());
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_EQ(ink.height(), width); // the pen really is that wide
  }
}

TEST_F(PrintingTest, MeasurementsAreZeroBeforeAPageCall) {
  // The routines return 0 instead of failing, so a layout that takes its line height too early
  // would print its lines on top of each other.
  EXPECT_EQ(PrintTextWidth("Some text"), 0);
  EXPECT_EQ(PrintTextHeight("Xy"), 0);
}

TEST_F(PrintingTest, MeasurementsDoNotDependOnTheCanvas) {
  // A picture and an image are different paint devices with their own resolution. Equal results
  // show that only the ppi handed to the page call counts.
  QPicture picture;
  QPainter onPicture(&picture);
  BeginPrintPage(&onPicture, 1, 600, 600);
  const double width = PrintTextWidth("Thermal transmittance");
  const double height = PrintTextHeight("Xy");
  onPicture.end();
  TImageCanvas image(1, 1, 600);
  EXPECT_DOUBLE_EQ(PrintTextWidth("Thermal transmittance"), width);
  EXPECT_DOUBLE_EQ(PrintTextHeight("Xy"), height);
  // A 10 pt font is near 10/72 inch high.
  EXPECT_GT(height, 0.1);
  // 10/72 is 0.139. The range reaches further upwards because ascent and descent together usually
  // exceed the nominal font size.
  EXPECT_LT(height, 0.25);
}

// A layout that uses every routine that measures or advances; returns where it ended.
struct TLayoutResult {
  // X is the position after an advancing text, Y the final print line, WrapBottom the end of the
  // wrapped blocks and BoxBottom the end of the first box.
  double X = 0, Y = 0, WrapBottom = 0, BoxBottom = 0;
};

// Needs a page call before it, because line height and wrapping come from measured text. It sets
// the position and columns itself, so what an earlier run left there does not shift the start.
TLayoutResult SampleLayout() {
  TPrintState &s = PrintState();
  TLayoutResult r;
  s.LineHeight = PrintTextHeight("Xy");
  s.PrintX = LeftMarginInches(false);
  s.PrintY = TopMarginInches(false);
  // Columns are numbered from 1 and stand half an inch apart, which puts column 13 six inches
  // right of the first.
  for (int k = 1; k <= 13; ++k)
    s.ColumnX(k) = s.PrintX + 0.5 * (k - 1);
  PrintSectionHeading("1. Overall dwelling dimensions");
  PrintWorksheetLine("Ground floor", "", "52.3", "2.4", "n/a", false, "1a");
  PrintWorksheetValueLine("A label long enough to wrap over more than one line of the column", "",
                          "1", "", "", "a value that also wraps over its column width", true, false,
                          "4");
  PrintWorksheetExtraColumns("Extra", "", "1", "2", "3", "4", "5", "six", false, "7");
  PrintWorksheetTableRow("a", "b", "c", "d", "e", "f", {}, TFontStyle::Bold, {}, {}, {}, {});
  PrintHorizontalRule(0.5);
  r.X = s.PrintX;
  // The routine moves r.X past the printed text, here only "Cyfanswm", while s.PrintX stays
  // available for the following calls.
  PrintTextAndAdvance(r.X, "Total|Cyfanswm", 1, s.PrintY);
  PrintTextWithSubscript("CO", " emissions", 10, s.PrintX, s.PrintY, 6, 0);
  // The blocks below run on through this variable: a wrapped text moves the position it is given
  // down to its own bottom.
  r.WrapBottom = s.PrintY;
  PrintWrappedText(r.WrapBottom,
                   "Word wrapped text that runs over several lines of the page between the "
                   "margins, so that the bottom of the block depends on the wrapping.",
                   true, s.PrintX, 3, pfCentre);
  PrintWrappedTextLeading(r.WrapBottom, "Second block\nwith a line break", true, s.PrintX, 0,
                          pfRight);
  r.BoxBottom = r.WrapBottom + 1;
  PrintTextInBoxAt(r.BoxBottom, "Boxed text that wraps inside its border", true, s.PrintX,
                   r.WrapBottom, 1.5, pfLeft, true, true);
  PrintTextInBox("Another box", true, pfLeft, s.PrintX, r.BoxBottom, 2, r.BoxBottom + 0.5, true);
  PrintRectangle(1, 1, 2, 2);
  PrintFilledRect(Qt::gray, 1, 1, 2, 2);
  PrintFilledPolygon(
      {QPointF(1, 1), QPointF(2, 1), QPointF(2, 2), QPointF(1.5, 2.5), QPointF(1, 2)}, Qt::red);
  PrintArc(3, 3, 4, 4, 4, 3.5, 3, 3.5);
  PrintDashedLineVertical(0, 0.2, 0.1, 0.1, 5, 3, 5);
  PrintDashedBarVertical(0.05, 0.2, 0.1, 0.1, 5, 5.2, 3, 5);
  PrintRotatedText(90, "Turned", 6, 6);
  PrintText("Mark ŷ here", -1, true, 1, 7);
  PrintPoint(1, 8);
  PrintLineTo(2, 8);
  r.Y = s.PrintY;
  return r;
}

TEST_F(PrintingTest, CountingRunLaysOutAsThePageAndDrawsNothing) {
  // The counting pass uses the same 600 ppi as the drawn pass further down, as pixel rounding
  // would otherwise make the two differ.
  QPicture counting;
  QPainter painter(&counting);
  ASSERT_EQ(BeginPrintPage(&painter, -1, 600, 600), 1);
  EXPECT_TRUE(PrintState().CountingOnly);
  const TLayoutResult counted = SampleLayout();
  painter.end();
  QPicture untouched;
  // Opened and closed without drawing, so that anything a painter records by itself is present on
  // both sides of the comparison.
  QPainter nothing(&untouched);
  nothing.end();
  EXPECT_EQ(counting.size(), untouched.size()) << "the counting run drew on its canvas";
  {
    // Starts black, so a fill with paper white would show here as well.
    QImage black(100, 100, QImage::Format_RGB32);
    black.fill(Qt::black);
    QPainter p(&black);
    BeginPrintPage(&p, -1, 600, 600);
    SampleLayout();
    p.end();
    EXPECT_EQ(black.pixel(50, 50), qRgb(0, 0, 0)) << "the counting run filled its canvas";
  }

  // At 100 ppi this is an A4 sheet, 8.27 by 11.7 inches.
  QImage page(827, 1170, QImage::Format_RGB32);
  page.fill(Qt::black); // the page call makes it white
  QPainter p2(&page);
  BeginPrintPage(&p2, 1, 100, 100);
  const TLayoutResult atLowResolution = SampleLayout();
  p2.end();
  EXPECT_FALSE(PrintState().CountingOnly);
  // The pixel lies 0.05 inch from the corner, inside the margins where the layout puts no ink, so
  // it shows the paper colour.
  EXPECT_GT(qGray(page.pixel(5, 5)), 200);
  QDir().mkpath(vuvtest::ScreenshotDir());
  page.save(QDir(vuvtest::ScreenshotDir()).filePath("print_sample_layout.png"));

  QPicture drawn;
  QPainter p3(&drawn);
  BeginPrintPage(&p3, 1, 600, 600);
  const TLayoutResult drawnResult = SampleLayout();
  p3.end();
  EXPECT_GT(drawn.size(), counting.size());
  // Page breaks are planned in the counting pass. Were the drawn positions to differ from the
  // counted ones, rows would end up on other pages than planned.
  EXPECT_DOUBLE_EQ(drawnResult.Y, counted.Y);
  EXPECT_DOUBLE_EQ(drawnResult.X, counted.X);
  EXPECT_DOUBLE_EQ(drawnResult.WrapBottom, counted.WrapBottom);
  EXPECT_DOUBLE_EQ(drawnResult.BoxBottom, counted.BoxBottom);
  EXPECT_GT(counted.WrapBottom, TopMarginInches(false));
  // The layout is much the same at another resolution (pixel rounding aside).
  EXPECT_NEAR(atLowResolution.Y, counted.Y, 0.3);
}

TEST_F(PrintingTest, RotationTurnsPointsClockwiseOnThePage) {
  // Y grows downwards. For 90 degrees the offset (dx, dy) from the centre becomes (-dy, dx): the
  // point (2, 1) has offset (0, -1), which turns into (1, 0) and lands at (3, 2).
  struct {
    int Angle;
    double X, Y, ExpectedX, ExpectedY;
  } cases[] = {
      {90, 2, 1, 3, 2},  // straight above the centre (2, 2): lands to its right
      {90, 2, 3, 1, 2},  // straight below: to its left
      {-90, 3, 2, 2, 1}, // right of the centre, turned back: above
      {180, 3, 2, 1, 2}, {0, 5, 7, 5, 7},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Angle);
    // The point is turned in place, so each case works on copies.
    double x = c.X, y = c.Y;
    RotatePointAbout(c.Angle, x, y, 2, 2);
    EXPECT_NEAR(x, c.ExpectedX, 1e-12);
    EXPECT_NEAR(y, c.ExpectedY, 1e-12);
  }
  TPrintState &s = PrintState();
  // RotatePrintPoint takes its angle and centre from the shared state, unlike RotatePointAbout,
  // which gets them as arguments. The result must match the first case above.
  s.RotationAngle = 90;
  s.RotationCentreX = 2;
  s.RotationCentreY = 2;
  double x = 2, y = 1;
  RotatePrintPoint(x, y);
  EXPECT_NEAR(x, 3, 1e-12);
  EXPECT_NEAR(y, 2, 1e-12);
}

TEST_F(PrintingTest, RotatedLineIsDrawnTurned) {
  TImageCanvas canvas(2, 2, 50);
  // A thin pen keeps the turned line within two pixels of width, so the check tells the line's
  // direction.
  PrintState().ThickLines = false;
  TPrintState &s = PrintState();
  s.RotationAngle = 90;
  s.RotationCentreX = 1;
  s.RotationCentreY = 1;
  // The caller passes unturned points; PrintLine applies the rotation itself. The length of 1 inch
  // gives 50 pixels of height.
  PrintLine(0.5, 1, 1.5, 1); // horizontal through the centre becomes vertical
  const QRect ink = InkBounds(canvas.Finish());
  EXPECT_LE(ink.width(), 2);
  EXPECT_NEAR(ink.height(), 50, 2);
}

TEST_F(PrintingTest, WorksheetValuesRightAlignedNumbersAndLeftAlignedTexts) {
  const int ppi = 100;
  TImageCanvas canvas(6, 1, ppi);
  TPrintState &s = PrintState();
  s.LineHeight = PrintTextHeight("Xy");
  s.PrintY = 0.2;
  s.ColumnX(3) = 1;
  s.ColumnX(4) = 3;
  s.ColumnX(5) = 4;
  PrintWorksheetLine("", "", "12.5", "n/a", "", false, "");
  const QImage &image = canvas.Finish();
  // The two search areas leave out 2 to 2.5 inches. The number ends at pixel 150 and the text
  // starts at 300, so neither area picks up the other's ink.
  const QRect number = InkBounds(image, QRect(QPoint(0, 0), QPoint(2 * ppi, ppi)));
  const QRect text = InkBounds(image, QRect(QPoint(2 * ppi + 50, 0), QPoint(6 * ppi, ppi)));
  ASSERT_FALSE(number.isEmpty());
  ASSERT_FALSE(text.isEmpty());
  EXPECT_NEAR(number.right(), 1.5 * ppi, 3); // right edge at the column + 0.5 inch
  EXPECT_LT(number.left(), 1.5 * ppi - 10);
  EXPECT_NEAR(text.left(), 3 * ppi, 3); // starts at the column
}

TEST_F(PrintingTest, EmptyWorksheetLineWithBoxNumberDrawsNothingAndStays) {
  QPicture picture;
  QPainter painter(&picture);
  BeginPrintPage(&painter, 1, 600, 600);
  TPrintState &s = PrintState();
  s.LineHeight = 0.2;
  s.PrintY = 2;
  // A box number does not count as content: with label and values empty nothing is drawn, and
  // PrintY stays at 2 instead of moving on by the line height of 0.2.
  PrintWorksheetLine("", "", "", "", "", true, "42");
  EXPECT_EQ(s.PrintY, 2);
  painter.end();
  QPicture reference;
  QPainter r(&reference);
  // The page call may itself record drawing, such as the white fill, so the reference makes the
  // same call.
  BeginPrintPage(&r, 1, 600, 600);
  r.end();
  EXPECT_EQ(picture.size(), reference.size());
}

TEST_F(PrintingTest, BoxNumberStandsRightOfTheValuesUnlessOmitted) {
  for (const bool omit : {false, true}) {
    SCOPED_TRACE(omit);
    QelSettings().OmitSAPWorksheetBoxNumbers = omit;
    const int ppi = 100;
    TImageCanvas canvas(6, 1, ppi);
    TPrintState &s = PrintState();
    s.LineHeight = PrintTextHeight("Xy");
    s.PrintY = 0.2;
    s.ColumnX(1) = 0.1;
    s.ColumnX(5) = 3;
    PrintWorksheetLine("Label", "", "", "", "", false, "42");
    // The line advances whether or not its box number is shown, so the setting does not change the
    // layout.
    EXPECT_NEAR(s.PrintY, 0.2 + s.LineHeight, 1e-12);
    const QImage &image = canvas.Finish();
    // The search starts at 3 inches, well clear of the label at 0.1. The box number is expected
    // 0.75 inch right of column 5, at pixel 375.
    const QRect box = InkBounds(image, QRect(QPoint(3 * ppi, 0), QPoint(6 * ppi, ppi)));
    if (omit) {
      EXPECT_TRUE(box.isEmpty());
    } else {
      ASSERT_FALSE(box.isEmpty());
      EXPECT_NEAR(box.left(), 3.75 * ppi, 3);
    }
  }
}

TEST_F(PrintingTest, SubscriptOnlyAfterCarbonDioxideLabels) {
  TImageCanvas canvas(4, 1, 100);
  // A font unlike the one used for subscripts, so that a change is visible. "Energy" leaves it
  // alone; "CO" switches to Arial 10 but keeps the italic style.
  SetPrintFont("Times New Roman", TFontStyle::Italic, 12);
  PrintTextWithSubscript("Energy", " use", 10, 0.1, 0.2, 6, 0);
  EXPECT_EQ(PrintState().CanvasFont.Name, "Times New Roman");
  EXPECT_EQ(PrintState().CanvasFont.Size, 12);
  PrintTextWithSubscript("CO", " emissions", 10, 0.1, 0.5, 6, 0);
  EXPECT_EQ(PrintState().CanvasFont.Name, "Arial");
  EXPECT_EQ(PrintState().CanvasFont.Size, 10);
  EXPECT_EQ(PrintState().CanvasFont.Style, TFontStyles(TFontStyle::Italic));
  double x = 1;
  // The result tells whether the selected field is the one that takes a subscript, and x moves
  // past the printed text.
  EXPECT_TRUE(PrintTextAndAdvance(x, "CO|CO", 0, 0.1));
  EXPECT_GT(x, 1);
  // Only the selected field decides: field 0 is "Energy", so the "CO" in field 1 has no effect.
  EXPECT_FALSE(PrintTextAndAdvance(x, "Energy|CO", 0, 0.1));
}

TEST_F(PrintingTest, WrappedTextStaysInsideItsWidth) {
  // Short words, so every line ends close to the edge whatever the font.
  const QString text = QString("ab cd ef ").repeated(40);
  // A width of 0 stands for the space up to the right margin, so the second case must end there.
  struct {
    double X, Width, RightEdge; // [in]
  } cases[] = {
      {2, 2, 4},
      {LeftMarginInches(false), 0, A4WidthInches - RightMarginInches(false)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Width);
    const int ppi = 50;
    TImageCanvas canvas(A4WidthInches, 4, ppi);
    const double lineHeight = PrintTextHeight("Xy");
    double y = 0.5;
    PrintWrappedText(y, text, true, c.X, c.Width, pfLeft);
    const QRect ink = InkBounds(canvas.Finish());
    ASSERT_FALSE(ink.isEmpty());
    // One pixel of tolerance allows for rounding and soft glyph edges.
    EXPECT_LE(ink.right(), c.RightEdge * ppi + 1);
    EXPECT_GE(ink.left(), c.X * ppi - 1);
    EXPECT_GT(ink.right(), (c.RightEdge - 0.3) * ppi); // it does use the width
    // y has moved from 0.5 to the bottom of the block, so the distance divided by the line height
    // is the number of lines.
    const int lines = static_cast<int>(std::lround((y - 0.5) / lineHeight));
    EXPECT_GE(lines, 2);
    EXPECT_NEAR(ink.bottom(), y * ppi, lineHeight * ppi);
  }
}

TEST_F(PrintingTest, AlignmentActsOnMeasuredOrFullWidth) {
  // The plain routine draws into the rectangle fitted to the text, so a short text stays at
  // the left whatever the format; the variant with leading aligns over the width asked for.
  const struct {
    bool Leading;
    int Format;
    double InkLeft, InkRight; // expected [in]; < 0: not checked
  } cases[] = {
      {false, pfRight, 1, -1}, {false, pfCentre, 1, -1}, {true, pfLeft, 1, -1},
      {true, pfRight, -1, 4},  {true, pfCentre, -1, -1},
  };
  const int ppi = 50;
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.Leading << " " << c.Format);
    TImageCanvas canvas(5, 1, ppi);
    double y = 0.2;
    if (c.Leading)
      PrintWrappedTextLeading(y, "Short", true, 1, 3, c.Format);
    else
      PrintWrappedText(y, "Short", true, 1, 3, c.Format);
    const QRect ink = InkBounds(canvas.Finish());
    ASSERT_FALSE(ink.isEmpty());
    if (c.InkLeft >= 0) {
      EXPECT_NEAR(ink.left(), c.InkLeft * ppi, 3);
    }
    // Right alignment over a width of 3 inches from x = 1 ends at 4 inches, which is pixel 200.
    if (c.InkRight >= 0) {
      EXPECT_NEAR(ink.right(), c.InkRight * ppi, 3);
    }
    // The middle of the same width is 1 + 3 / 2 = 2.5 inches, or pixel 125.
    if (c.Leading && c.Format == pfCentre) {
      EXPECT_NEAR((ink.left() + ink.right()) / 2.0, 2.5 * ppi, 3);
    }
  }
}

TEST_F(PrintingTest, WrappedTextNotDrawnWhenAskedOnlyToMeasure) {
  TImageCanvas canvas(4, 2, 50);
  double y = 0.2;
  // The false argument suppresses the drawing, but y still moves, so callers can find the height
  // of a block before placing it.
  PrintWrappedText(y, "Measured only", false, 0.2, 2, pfLeft);
  EXPECT_GT(y, 0.2);
  EXPECT_TRUE(InkBounds(canvas.Finish()).isEmpty());
}

TEST_F(PrintingTest, EmptyBoxDrawsOnlyItsOutline) {
  TImageCanvas canvas(4, 3, 50);
  double bottom = 2;
  // The box runs from (1, 1) over a width of 2 down to the bottom at 2, giving pixels 50 to 150
  // across and 50 to 100 down. Without text the bottom stays as given.
  PrintTextInBoxAt(bottom, "", true, 1, 1, 2, pfLeft, true, true);
  EXPECT_EQ(bottom, 2);
  const QRect ink = InkBounds(canvas.Finish());
  EXPECT_NEAR(ink.left(), 50, 1);
  EXPECT_NEAR(ink.top(), 50, 1);
  EXPECT_NEAR(ink.right(), 150, 2);
  EXPECT_NEAR(ink.bottom(), 100, 2);
}

TEST_F(PrintingTest, DashPatternAlternatesItsTwoDashes) {
  const int ppi = 20;
  TImageCanvas canvas(1, 5, ppi);
  PrintState().ThickLines = false;
  // Dash 1, gap 0.5, dash 0.25, gap 0.5, dash 1, gap 0.5, dash cut at the end (4).
  PrintDashedLineVertical(0, 1, 0.5, 0.25, 0.5, 0, 4);
  const QImage &image = canvas.Finish();
  // Samples the column at 0.5 inch, where the line stands. The limit of 160 lets partly covered
  // grey pixels count as ink.
  const auto inked = [&](double y) { return qGray(image.pixel(ppi / 2, int(y * ppi))) < 160; };
  // The dashes cover 0 to 1, 1.5 to 1.75, 2.25 to 3.25 and 3.75 to 4 inches. The probes alternate
  // between dashes and gaps, and the last lies beyond the end.
  const struct {
    double Y;
    bool Ink;
  } probes[] = {{0.5, true},  {1.25, false}, {1.6, true}, {2.0, false},
                {2.75, true}, {3.5, false},  {3.9, true}, {4.5, false}};
  for (const auto &p : probes)
    EXPECT_EQ(inked(p.Y), p.Ink) << "at " << p.Y << " in";
}

TEST_F(PrintingTest, DashPatternWithoutLengthEnds) {
  // Returning at all is the whole check: stepping through a pattern whose lengths do not add up to
  // a positive amount would loop without end.
  TImageCanvas canvas(1, 2, 20);
  PrintDashedLineVertical(0, 0, 0, 0, 0.5, 0, 1);        // would never advance
  PrintDashedBarVertical(0, -1, -1, -1, 0.2, 0.4, 0, 1); // would go backwards
  SUCCEED();
}

TEST_F(PrintingTest, WatermarkPictureCentredOrNothing) {
  QTemporaryDir data;
  // A fresh, empty folder, so the watermark picture is found only once the test has saved one.
  QelSettings().UserDateSourceFolderUserDefined = data.path();
  EXPECT_EQ(WatermarkFileName(4), "");
  EXPECT_EQ(WatermarkFileName(2), "U_WM.BMP");
  EXPECT_EQ(WatermarkFileName(9), "SAP_WM.BMP");
  EXPECT_EQ(WatermarkFileName(5), "NONDWELL_WM.BMP");
  const int ppi = 20;
  {
    TImageCanvas canvas(A4WidthInches, A4HeightInches, ppi);
    PrintWatermarkBitmap(4);
    PrintWatermarkBitmap(1); // no "U_WM.BMP" anywhere
    EXPECT_TRUE(InkBounds(canvas.Finish()).isEmpty());
  }
  // Twice as wide as high, so a picture stretched to some other shape would be noticed.
  QImage mark(200, 100, QImage::Format_RGB32);
  mark.fill(Qt::black);
  ASSERT_TRUE(mark.save(QDir(data.path()).filePath("U_WM.BMP"), "BMP"));
  TImageCanvas canvas(A4WidthInches, A4HeightInches, ppi);
  // Report kind 7 uses the same picture file as kind 2.
  PrintWatermarkBitmap(7);
  const QRect ink = InkBounds(canvas.Finish());
  ASSERT_FALSE(ink.isEmpty());
  // The picture is scaled to a height of 1.5 inches, 30 pixels here, and its width follows as 60.
  EXPECT_NEAR(ink.height(), 1.5 * ppi, 1);
  EXPECT_NEAR(ink.width(), 3.0 * ppi, 1); // keeps the picture's 2:1 shape
  // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the true edge
  // before halving.
  EXPECT_NEAR((ink.left() + ink.right() + 1) / 2.0, A4WidthInches * ppi / 2, 1.5);
  EXPECT_NEAR((ink.top() + ink.bottom() + 1) / 2.0, A4HeightInches * ppi / 2, 1.5);
}

TEST_F(PrintingTest, SavedColumnsLeaveColumnElevenAlone) {
  TPrintState &s = PrintState();
  for (int k = 1; k <= 19; ++k)
    s.ColumnX(k) = k;
  // Distinct values before and after the save show for each column whether it came back. Column 11
  // keeps the later 111.
  SavePrintPosition();
  for (int k = 1; k <= 19; ++k)
    s.ColumnX(k) = 100 + k;
  // Changed after the save and expected to stay 7: the restore brings back columns, but not
  // PrintX.
  s.PrintX = 7;
  RestorePrintPosition();
  for (int k = 1; k <= 19; ++k)
    EXPECT_EQ(s.ColumnX(k), k == 11 ? 111 : k) << k;
  EXPECT_EQ(s.PrintX, 7);
}

TEST_F(PrintingTest, FilledRectangleLeavesClearBrushAndSolidPen) {
  TImageCanvas canvas(2, 2, 50);
  PrintFilledRect(Qt::black, 0.5, 0.5, 1.5, 1.5);
  // The brush must be clear again, or shapes outlined afterwards would be filled too.
  EXPECT_EQ(PrintState().BrushKind, TBrushKind::Clear);
  EXPECT_EQ(PrintState().PenKind, TPenKind::Solid);
  EXPECT_EQ(PrintState().PenWidth, 0);
  const QRect ink = InkBounds(canvas.Finish());
  EXPECT_NEAR(ink.width(), 50, 1);
  EXPECT_NEAR(ink.height(), 50, 1);
}

TEST_F(PrintingTest, RotatedTextRunsUpThePage) {
  TImageCanvas canvas(3, 3, 50);
  // The angle runs the other way than RotationAngle: here 90 turns the text anticlockwise, so it
  // starts at (1, 2.5) and reads upwards.
  PrintRotatedText(90, "Rotated heading", 1, 2.5);
  EXPECT_EQ(PrintState().FontEscapement, 0); // the previous font is back
  const QRect ink = InkBounds(canvas.Finish());
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GT(ink.height(), 2 * ink.width()); // a quarter turn: taller than wide
  EXPECT_LE(ink.bottom(), 2.5 * 50 + 1);    // drawn upwards from the point
}

} // namespace
