// The Psi value page and the PV payback pages, written through the dispatcher into a PDF and
// read back.

#include "PsivalueCalculation.h"
#include "ReportPdfTestSupport.h"
#include "SAPPrintTestSupport.h"
#include "SAP_Data.h"
#include "common.h"
#include "uPVPaybackPage.h"
#include "uPrintGeometry.h"
#include "uPsiValuePage.h"

using saptest::SAPPrintTest;
using saptest::TFakeV99Dwelling;

namespace {

// Both page kinds are registered with the dispatcher before a test prints and taken out again
// afterwards. A test fills D, or a Psi calculation in the context, and calls Pages, which runs the
// dispatcher once to count and once for each page to write. The checks then work on the returned
// page texts and on the positions found in Pdf.
class PsiAndPVPages : public SAPPrintTest {
protected:
  void SetUp() override {
    SAPPrintTest::SetUp();
    RegisterPsiValuePage();
    RegisterPVPaybackPage();
    FContext.Dwelling = &D;
    D.NeedsRecalc = false;
    D.SetAB(22, true);
    D.BuildingProjectRef = "PV-REF";
  }
  // The context lets go of D before the base class cleans up, and the two kinds are unregistered
  // so that they do not stay behind for later tests.
  void TearDown() override {
    FContext.Dwelling = nullptr;
    UnregisterPsiValuePage();
    UnregisterPVPaybackPage();
    SAPPrintTest::TearDown();
  }
  // The caller's page count (the run counts none for these kinds): counts, then writes pages
  // First to Last.
  QStringList Pages(const QString &Name, int Kind, int Count, int First, int Last) {
    const QString file = Path(Name + ".pdf");
    {
      // A page number of -1 asks for the counting run. The picture only gives the painter
      // something to draw on and is thrown away.
      QPicture counting;
      QPainter painter(&counting);
      PrintReport(&painter, -1, 0, 0, false, ReportPdfResolution, ReportPdfResolution, -1, Kind, 2,
                  false, nullptr, &FProject, false, false, &FContext);
    }
    // The count is set between the two runs, so it is in place when the footers such as "Page 1 of
    // 3" are drawn.
    PrintState().PageCount = Count;
    {
      // The inner block ends the painter and then the writer, which completes the file. Loading it
      // any earlier would read an unfinished PDF.
      QPdfWriter writer(file);
      ConfigureReportPdfWriter(writer);
      QPainter painter(&writer);
      for (int page = First; page <= Last; ++page) {
        // The writer already stands on its first page when the painter opens, so a new page is
        // started only between pages. Doing it before First as well would leave a blank sheet in
        // front.
        if (page > First)
          writer.newPage();
        PrintReport(&painter, page, 0, 0, false, ReportPdfResolution, ReportPdfResolution, -1, Kind,
                    2, false, nullptr, &FProject, false, false, &FContext);
      }
    }
    EXPECT_EQ(Pdf.load(file), QPdfDocument::Error::None);
    return reportpdf::PageTexts(Pdf);
  }
  // The payback report is kind 9 and has three pages: the summary with the inputs, the generation
  // chart, and the payback chart with the summary repeated.
  QStringList PVPages(const QString &Name) { return Pages(Name, 9, 3, 1, 3); }

  // A system of one array and a turbine as the engine's payback step leaves it.
  void FillPayback() {
    TSAP_Data &data = *D.GetSAP_Data();
    data.PhotovoltaicsPeakkW = 2.5;
    data.PVPitch = id_30SolarPannelPitch;
    data.PVOvershading = 3;
    TSAP_V9x_Data &data9x = *D.GetSAP_V9x_Data();
    data9x.PVDirection = id_SouthSolarTankDirection;
    data9x.WindTurbines_NumberOfTurbines = 1;
    data9x.WindTurbines_m_TurbineRotorDiameter = 1.75;
    data9x.WindTurbines_m_TurbineAboveRidge = 2.5;
    data9x.WindTurbineTerrainType = 2;
    // The three outputs agree with each other: 2125.4 + 360 = 2485.4.
    D.TotalSystemOutputPV = 2125.4;
    D.TotalSystemOutputWind = 360;
    D.TotalSystemOutput = 2485.4;
    D.Year1FeedinTarrif = 321.25;
    D.Year1ExportIncome = 45.5;
    D.Year1CostOfEnergySaved = 98.75;
    // The sum of the three incomes above: 321.25 + 45.50 + 98.75 = 465.50.
    D.Year1TotalBenefit = 465.5;
    // The period is in months, so 30 is printed as "2y 6m".
    D.PaybackPeriod = 30;
    D.SavedCO2Over25Years = 31234.567;
    // This is the installed cost, printed as £1234.50 in the summary and as £1,234.50 among the
    // costs.
    D.SetAR(9, 1234.5);
    D.SetAR(14, 2);
    D.SetAR(10, 41.3);
    // 1 prints the interest as "Monthly" and 0 as "Yearly".
    D.SetAI(28, 1);
    // Months are counted from 1, giving 110 for January up to 220 for December.
    for (int m = 1; m <= 12; ++m)
      D.EnergyGeneratedForMonth[m] = 100 + 10 * m;
    // 24 months appear on the first page as an assessment period of 2.0 years.
    D.AssesmentPeriodMonths = 24;
    D.TotalBenefit.assign(25, 40.0);
  }

  TFakeV99Dwelling D{992};
  QPdfDocument Pdf;
};

TEST_F(PsiAndPVPages, PsiPageShowsTheCalculationInItsUnits) {
  TPsivalueCalculation psi(QStringLiteral("Corner junction"));
  psi.PsiCalculationName = QStringLiteral("Corner junction");
  psi.DescriptionOfElement1 = QStringLiteral("Cavity wall");
  psi.UvalueOfElement1 = 0.28;
  psi.Length1 = 1200;
  psi.DescriptionOfElement2 = QStringLiteral("Ground floor");
  psi.UvalueOfElement2 = 0.2;
  // The lengths are printed with one decimal, and 950.25 lies exactly between two of them. The
  // page is expected to round it up to 950.3.
  psi.Length2 = 950.25;
  // The factor is printed with four decimals, so 0.41236 becomes 0.4124, while the U-values of the
  // elements get three.
  psi.UvalueFactor = 0.41236;
  psi.TotalLengthOf2Dmodel = 2150;
  psi.PsiProjectRef = QStringLiteral("PSI-7");
  FContext.PsiValueCalculation = &psi;
  const QStringList pages = Pages("psi", 13, 1, 1, 1);
  ASSERT_EQ(pages.size(), 1);
  const QString &t = pages[0];
  // The Psi value is compared with the text the calculation itself returns, so this test covers
  // the printing and not the arithmetic.
  for (const QString &expected : {QStringLiteral("Project Information"),
                                  QStringLiteral("PSI-7"),
                                  QStringLiteral("Psi Value Calculator (Alpha Test Version)"),
                                  QStringLiteral("Corner junction"),
                                  QStringLiteral("Element 1 Description:"),
                                  QStringLiteral("Cavity wall"),
                                  QStringLiteral("Element 1 U-value:"),
                                  QStringLiteral("0.280 W/m²K"),
                                  QStringLiteral("Element 1 Length:"),
                                  QStringLiteral("1200.0 mm"),
                                  QStringLiteral("Element 2 U-value:"),
                                  QStringLiteral("0.200 W/m²K"),
                                  QStringLiteral("Element 2 Length:"),
                                  QStringLiteral("950.3 mm"),
                                  QStringLiteral("U-value Factor:"),
                                  QStringLiteral("0.4124 W/m²K"),
                                  QStringLiteral("Total length of 2D model"),
                                  QStringLiteral("2150.0 mm"),
                                  QStringLiteral("Psi Value = ") + psi.getPsiValueAsStr(),
                                  QStringLiteral("Page 1 of 1")})
    EXPECT_TRUE(t.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(t);
  // The values stand in column 1, right of the widest label.
  const QRectF label = reportpdf::TextBox(Pdf, 0, "Element 1 U-value:");
  const QRectF value = reportpdf::TextBox(Pdf, 0, "0.280 W/m²K");
  // Boxes enclose the drawn letters, which start slightly to the right of the text position, hence
  // the tolerance of 0.03 in.
  EXPECT_NEAR(label.left() / 72, LeftMarginInches(false), 0.03);
  EXPECT_GT(value.left(), label.right());
  EXPECT_NEAR(value.top(), label.top(), 1);
  reportpdf::ExpectPagesOnPaper(Pdf, "psi page");
}

TEST_F(PsiAndPVPages, PaybackPeriodAndTableTexts) {
  const struct {
    int Months;
    const char *Text;
  } periods[] = {{0, "n/a"}, {-1, "n/a"}, {1, "0y 1m"}, {12, "1y 0m"}, {30, "2y 6m"}};
  // Zero and negative months both read "n/a". Otherwise the months are split by twelve, so 12
  // gives "1y 0m" and 30 gives "2y 6m".
  for (const auto &p : periods)
    EXPECT_EQ(PaybackPeriodText(p.Months), p.Text) << p.Months;
  // Pitches are numbered from 1 to 5. The values just outside, 0 and 6, give an empty text.
  EXPECT_EQ(PVPitchText(0), "");
  EXPECT_EQ(PVPitchText(5), "Vertical");
  EXPECT_EQ(PVPitchText(6), "");
  EXPECT_EQ(PVDirectionText(3), "East/West");
  EXPECT_EQ(PVDirectionText(9), "");
  // Overshading is numbered from 0, unlike the pitch, so 0 is a real entry and the empty texts
  // start at -1 and 4.
  EXPECT_EQ(PVOvershadingText(0), "Heavy (>80 % sky blocked)");
  EXPECT_EQ(PVOvershadingText(3), "None or very little  (<20 % sky blocked)");
  EXPECT_EQ(PVOvershadingText(4), "");
  EXPECT_EQ(PVOvershadingText(-1), "");
  // An unknown terrain reads "n/a" where the photovoltaic tables give an empty text.
  for (int terrain : {-3, 0, 3})
    EXPECT_EQ(WindTerrainText(terrain), "n/a") << terrain;
  EXPECT_EQ(WindTerrainText(1), "Low rise urban / suburan");
  EXPECT_EQ(WindTerrainText(2), "Rural");
}

TEST_F(PsiAndPVPages, FirstPageSummarisesTheSystemAndItsInputs) {
  FillPayback();
  // These four values make up a second array, expected as a row with 1.20, 60 degrees, SE/SW and
  // significant overshading.
  D.SetAR(1, 1.2);
  D.SetAI(11, 4);
  D.SetAI(12, 2);
  D.SetAI(13, 1);
  const QStringList pages = PVPages("pv");
  ASSERT_EQ(pages.size(), 3);
  const QString &t = pages[0];
  // The installed cost is expected in two forms, without a thousands separator in the summary and
  // with one in the costs section.
  for (const char *expected :
       {"System Summary",
        "Wind output:",
        "360.0 kWh/year",
        "PV output:",
        "2125.4 kWh/year",
        "Total system output:",
        "2485.4 kWh/year",
        "Year 1 Feed-in Tariff income:",
        "£321.25",
        "Year 1 exported electricity income:",
        "£45.50",
        "Year 1 electricity saving:",
        "£98.75",
        "Installed cost of system:",
        "£1234.50",
        "Year 1 total benefit:",
        "£465.50",
        "Payback period:",
        "2y 6m",
        "CO² saved over 25 years",
        "31234.57 kg",
        "Input Data",
        "Photovoltaics",
        "Peak kw",
        "Overshading",
        "2.50",
        "30 degrees",
        "South",
        "None or very little",
        "(<20 % sky blocked)",
        "1.20",
        "60 degrees",
        "SE/SW",
        "Significant (>60-80 % sky blocked)",
        "Micro wind turbines on the building or within its curtilage",
        "Number of turbines",
        "Height of turbine hub above ridge of roof (m)",
        "1.750",
        "2.500",
        "Rural",
        "Costs",
        "Total installed costs of system:",
        "£1,234.50",
        "Interest added:",
        "Monthly",
        "Assessment period (years):",
        "2.0",
        "Feed-in tariff (p/Kw.h):",
        "41.300",
        "Sold-back elec. emmisions kg CO²/kWh:",
        "PV Systems",
        "The performance of solar PV systems is impossible to predict with certainty",
        "Wind & Turbine Systems",
        "This energy performance estimate is based upon a standardised method",
        "For a greater level of certainty, it is recommended that on-site wind speed",
        "Page 1 of 3"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(expected))) << expected << "\n" << qPrintable(t);
  EXPECT_FALSE(t.contains("Approval of"));
  // The second pair of the summary stands right of the first.
  const QRectF wind = reportpdf::TextBox(Pdf, 0, "Wind output:");
  const QRectF tariff = reportpdf::TextBox(Pdf, 0, "Year 1 Feed-in Tariff income:");
  // The two labels must share a line, which shows that the summary is set in two pairs of columns
  // and not in one long list.
  EXPECT_NEAR(wind.top(), tariff.top(), 1);
  EXPECT_GT(tariff.left(), reportpdf::TextBox(Pdf, 0, "360.0 kWh/year").right());
  reportpdf::ExpectPagesOnPaper(Pdf, "pv payback");
}

TEST_F(PsiAndPVPages, NoArraysNoRowsAndNoTerrain) {
  FillPayback();
  // A peak power of 0 means there is no array: its row is left out, but the table headings stay.
  D.GetSAP_Data()->PhotovoltaicsPeakkW = 0;
  D.GetSAP_V9x_Data()->WindTurbineTerrainType = 0;
  D.PaybackPeriod = 0;
  D.SetAI(28, 0);
  const QString t = PVPages("pv-none")[0];
  EXPECT_TRUE(t.contains("Peak kw"));
  EXPECT_TRUE(t.contains("Terrain type"));
  EXPECT_FALSE(t.contains("30 degrees"));
  // The turbine height is still printed as "2.500", which contains "2.50". The line break after it
  // limits the check to a cell that ends there, as the peak power would.
  EXPECT_FALSE(t.contains("2.50\n"));
  EXPECT_TRUE(t.contains("Yearly"));
  // The payback period and the terrain both read "n/a".
  EXPECT_EQ(t.count("n/a"), 2) << qPrintable(t);
}

TEST_F(PsiAndPVPages, ChartPagesPlaceTheirCharts135mmWide) {
  FillPayback();
  const QStringList pages = PVPages("pv-charts");
  ASSERT_EQ(pages.size(), 3);
  EXPECT_TRUE(pages[1].contains("Electricity Generation"));
  for (const char *text : {"Jan", "Dec", "Month", "kWh", "PV", "Wind"})
    EXPECT_TRUE(pages[1].contains(text)) << text;
  const double left = LeftMarginInches(false) * 72;
  // 135 * 0.03937 is about 5.31 in, so the right edge of the chart lies some 383 points from the
  // margin.
  const double right = left + MMToInches(135) * 72;
  const QRectF jan = reportpdf::TextBox(Pdf, 1, "Jan");
  // The page header can contain "Dec" in its date, so the search starts at "Nov", which stands
  // before the last month on the axis.
  const QRectF dec = reportpdf::TextBox(Pdf, 1, "Dec", pages[1].indexOf("Nov")); // not the date
  EXPECT_GT(jan.left(), left);
  EXPECT_LT(dec.right(), right);
  // The last month must also reach at least 80 % of the width, so a chart drawn too small fails
  // although it stays inside its edges.
  EXPECT_GT(dec.right(), left + 0.8 * (right - left));
  const QRectF heading = reportpdf::TextBox(Pdf, 1, "Electricity Generation");
  EXPECT_GT(jan.top(), heading.bottom());

  for (const char *text : {"Payback", "Years", "Total benefit", "Installed cost", "Summary",
                           "Year 1 total benefit:", "£465.50", "2y 6m", "Page 3 of 3"})
    EXPECT_TRUE(pages[2].contains(QString::fromUtf8(text))) << text;
  // The summary follows below the chart, whose square is 135 mm high.
  const QRectF payback = reportpdf::TextBox(Pdf, 2, "Payback");
  const QRectF summary = reportpdf::TextBox(Pdf, 2, "Summary");
  // The gap between the heading and the summary must hold the whole height of the chart, about 383
  // points, or the two would overlap.
  EXPECT_GT(summary.top() - payback.bottom(), MMToInches(135) * 72);
  reportpdf::ExpectPagesOnPaper(Pdf, "pv charts");
}

TEST_F(PsiAndPVPages, PageFourDrawsOnlyTheHeader) {
  FillPayback();
  // Only page 4 is written, so it is the single page of the file. It lies past the three pages
  // that have content, and the header must still appear on it.
  const QStringList pages = Pages("pv-4", 9, 4, 4, 4);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("Project Information"));
  EXPECT_TRUE(pages[0].contains("PV-REF"));
  for (const char *absent : {"System Summary", "Electricity Generation", "Payback period"})
    EXPECT_FALSE(pages[0].contains(absent)) << absent;
}

} // namespace
