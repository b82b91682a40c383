/*
 * Checks how margins in millimetres and the printer's offset turn into positions in inches, how
 * points convert between Cartesian and polar form, and how the print dialog's range becomes the
 * first and last page to print. The margin tests change the shared settings and print state and
 * then read the margin functions, which take their input from there. The conversions work on their
 * arguments alone. The page range also depends on the page count, which must be set beforehand.
 */
#include "PrintTestSupport.h"
#include "uPrintOutput.h"

#include <QPrinter>
#include <cmath>

using printtest::PrintStateTest;

namespace {

class PrintGeometryTest : public PrintStateTest {};

TEST_F(PrintGeometryTest, DefaultMarginsWithoutOffset) {
  // The expected values are whole millimetres times 0.03937: 15 mm gives 0.59055 in and 40 mm
  // gives 1.5748 in.
  EXPECT_NEAR(LeftMarginInches(false), 0.59055, 1e-9);
  EXPECT_NEAR(RightMarginInches(false), 0.59055, 1e-9);
  EXPECT_NEAR(TopMarginInches(false), 1.5748, 1e-9);
  EXPECT_NEAR(BottomMarginInches(false), 30 * 0.03937, 1e-9);
  EXPECT_NEAR(GetHeaderBottom(false), 15 * 0.03937, 1e-9);
}

TEST_F(PrintGeometryTest, PrinterOffsetMovesMarginsBySixthOfAnInch) {
  TPrintState &s = PrintState();
  s.PrinterOffsetX = 100;
  s.PrinterOffsetY = 100;
  s.PrinterPixelsPerInchX = 600;
  s.PrinterPixelsPerInchY = 600;
  const double sixth = 1.0 / 6;
  // 100 pixels at 600 per inch are 1/6 in. The left and top margins shrink by that amount and the
  // right and bottom ones grow by it, while passing true leaves the offset out.
  EXPECT_NEAR(LeftMarginInches(false), 0.59055 - sixth, 1e-9);
  EXPECT_NEAR(TopMarginInches(false), 1.5748 - sixth, 1e-9);
  EXPECT_NEAR(RightMarginInches(false), 0.59055 + sixth, 1e-9);
  EXPECT_NEAR(BottomMarginInches(false), 30 * 0.03937 + sixth, 1e-9);
  EXPECT_NEAR(GetHeaderBottom(false), 15 * 0.03937 - sixth, 1e-9);
  EXPECT_NEAR(GetPrinterOffsetX(), sixth, 1e-9);
  // The plain lengths.
  EXPECT_NEAR(LeftMarginInches(true), 0.59055, 1e-9);
  EXPECT_NEAR(TopMarginInches(true), 1.5748, 1e-9);
  EXPECT_NEAR(RightMarginInches(true), 0.59055, 1e-9);
  EXPECT_NEAR(BottomMarginInches(true), 30 * 0.03937, 1e-9);
}

TEST_F(PrintGeometryTest, OffsetWithoutPrinterResolutionCountsAsNone) {
  // With no resolution the offset cannot be converted to inches, so the margins must come out as
  // if it were 0.
  PrintState().PrinterOffsetX = 100; // resolution still 0
  EXPECT_NEAR(LeftMarginInches(false), 0.59055, 1e-9);
}

TEST_F(PrintGeometryTest, MarginsOfZeroOrLessReadAsDefaults) {
  for (const int bad : {0, -5}) {
    SCOPED_TRACE(bad);
    TQelSettings &s = QelSettings();
    // Each margin falls back to its own default: 15 mm left and right, 40 mm top, 30 mm bottom,
    // and 15 mm for the header bottom.
    s.MarginLmm = s.MarginRmm = s.MarginTmm = s.MarginBmm = s.MarginTPage2mm = bad;
    EXPECT_NEAR(LeftMarginInches(true), 15 * 0.03937, 1e-9);
    EXPECT_NEAR(RightMarginInches(true), 15 * 0.03937, 1e-9);
    EXPECT_NEAR(TopMarginInches(true), 40 * 0.03937, 1e-9);
    EXPECT_NEAR(BottomMarginInches(true), 30 * 0.03937, 1e-9);
    EXPECT_NEAR(GetHeaderBottom(true), 15 * 0.03937, 1e-9);
  }
  // The other margins are still -5 here, so a valid value is used on its own, whatever the rest
  // hold.
  QelSettings().MarginLmm = 20;
  EXPECT_NEAR(LeftMarginInches(true), 20 * 0.03937, 1e-9);
}

TEST_F(PrintGeometryTest, HeaderBottomFollowsLogoOnAllPagesOfSelectedSet) {
  QelSettings().MarginTmm = 50;
  CompanyDetailsIndex() = 4;
  CompanyDetailsArray()[4].PrintHeaderLogoOnAllPages = true;
  // With the logo on all pages the header reaches down to the top margin, here 50 mm. Without it
  // the 15 mm apply again.
  EXPECT_NEAR(GetHeaderBottom(false), TopMarginInches(false), 1e-12);
  CompanyDetailsArray()[4].PrintHeaderLogoOnAllPages = false;
  EXPECT_NEAR(GetHeaderBottom(false), 15 * 0.03937, 1e-9);
  // Set 1 is used when the index is out of range.
  CompanyDetailsIndex() = 0;
  CompanyDetailsArray()[1].PrintHeaderLogoOnAllPages = true;
  EXPECT_NEAR(GetHeaderBottom(true), 50 * 0.03937, 1e-9);
}

TEST(PrintUnits, Conversions) {
  EXPECT_DOUBLE_EQ(MMToInches(25.4), 25.4 * 0.03937); // the system's constant, not 1/25.4
  EXPECT_DOUBLE_EQ(CmToInch(2.54), 1.0);
}

struct TPolarCase {
  double X, Y, Angle, Distance;
};

// The angle stays above -90 and up to 90 degrees, and the sign of the distance tells the two
// directions apart. (-3, -4) gives 53.13 degrees with -5, since -5 * cos(53.13) = -3 and -5 *
// sin(53.13) = -4.
TEST(PolarForm, SignedAngleAndDistanceRoundTrip) {
  const double r2 = std::sqrt(2.0);
  const TPolarCase cases[] = {
      {1, 1, 45, r2}, {-1, 1, -45, -r2}, {0, 2, 90, 2},    {0, -2, 90, -2},
      {2, 0, 0, 2},   {-2, 0, 0, -2},    {1, -1, -45, r2}, {-3, -4, 53.130102354, -5},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.X << ", " << c.Y << ")");
    double angle = 0, distance = 0;
    // About a shifted origin too: only the difference counts.
    for (const double ox : {0.0, 3.5}) {
      CartesianToPolar(angle, distance, ox, -1, c.X + ox, c.Y - 1);
      EXPECT_NEAR(angle, c.Angle, 1e-6);
      EXPECT_NEAR(distance, c.Distance, 1e-9);
      double x = 0, y = 0;
      // Converting back must give the same point, which holds only if the sign of the distance is
      // kept with the angle.
      PolarToCartesian(x, y, ox, -1, angle, distance);
      EXPECT_NEAR(x, c.X + ox, 1e-9);
      EXPECT_NEAR(y, c.Y - 1, 1e-9);
    }
  }
}

class PrinterPagesTest : public PrintStateTest {};

TEST_F(PrinterPagesTest, PageRangeOfThePrintDialog) {
  QPrinter printer(QPrinter::HighResolution);
  // PDF output lets the test run without a real printer.
  printer.setOutputFormat(QPrinter::PdfFormat);
  PrintState().PageCount = 5;
  printer.setPrintRange(QPrinter::PageRange);
  printer.setFromTo(2, 3);
  SetupPrinterPages(printer);
  EXPECT_EQ(PrintState().FirstPrintPage, 2);
  EXPECT_EQ(PrintState().LastPrintPage, 3);
  EXPECT_EQ(PrintState().PrinterPixelsPerInchX, printer.logicalDpiX());
  EXPECT_EQ(PrintState().PrinterPixelsPerInchY, printer.logicalDpiY());
  // With all pages chosen the range is 1 to PageCount, and the 2 and 3 set earlier no longer
  // count.
  printer.setPrintRange(QPrinter::AllPages);
  SetupPrinterPages(printer);
  EXPECT_EQ(PrintState().FirstPrintPage, 1);
  EXPECT_EQ(PrintState().LastPrintPage, 5);
}

} // namespace
