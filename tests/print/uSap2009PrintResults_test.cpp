// The thermal-bridge table, the Code for Sustainable Homes page and the Ene 7 page of the SAP
// 2009/2012 print, drawn on PDF pages and read back.

#include "ReportPdfTestSupport.h"
#include "SAPPrintTestSupport.h"
#include "SAP_Data.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uPrintGeometry.h"
#include "uSAPPageParts.h"
#include "uSap2009PrintResults.h"

#include <QRegularExpression>

using saptest::SAPPrintTest;
using saptest::TFakeV99Dwelling;

namespace {

class Sap2009PrintResults : public SAPPrintTest {
protected:
  void SetUp() override {
    SAPPrintTest::SetUp();
    State().SetCurrent_OlderSAPDwelling(&D);
    D.NeedsRecalc = false;
  }
  void TearDown() override {
    SetCSHPrintFiguresRoutine({});
    State().SetCurrent_OlderSAPDwelling(nullptr);
    SAPPrintTest::TearDown();
  }
  void StartPage(QPainter *Canvas, int Page) {
    BeginPrintPage(Canvas, Page, ReportPdfResolution, ReportPdfResolution);
    TPrintState &s = PrintState();
    s.PrintX = SAPColumn(0) = LeftMarginInches(false);
    s.PrintY = Page <= 1 ? TopMarginInches(false) : GetHeaderBottom(false);
    s.LineHeight = PrintTextHeight("Xy");
    s.FirstOnPage = true;
  }
  // Lays out the section as the print run does, one page after another while it does not fit,
  // then draws every page into a PDF; the texts of the pages.
  QStringList Run(const QString &Name, const std::function<bool(int)> &Section) {
    TPrintState &s = PrintState();
    s.PageList.clear();
    s.ThermalBridgePageEntries.clear();
    {
      QPicture counting;
      QPainter painter(&counting);
      StartPage(&painter, -1);
      for (int guard = 0; guard < 20; ++guard) {
        s.PageList << "96";
        s.FirstOnPage = true;
        if (Section(1))
          break;
        s.PrintY = GetHeaderBottom(false);
      }
    }
    const int pages = int(s.PageList.size());
    s.PageCount = pages;
    const QString file = Path(Name + ".pdf");
    {
      QPdfWriter writer(file);
      ConfigureReportPdfWriter(writer);
      QPainter painter(&writer);
      for (int page = 1; page <= pages; ++page) {
        if (page > 1)
          writer.newPage();
        StartPage(&painter, page);
        Fits.push_back(Section(page));
      }
    }
    EXPECT_EQ(Pdf.load(file), QPdfDocument::Error::None);
    return reportpdf::PageTexts(Pdf);
  }
  void SetJunctions(const QStringList &Lines) { D.SetAS(2, Lines.join(QChar(0x00AC))); }

  TFakeV99Dwelling D{992};
  QPdfDocument Pdf;
  std::vector<bool> Fits;
};

TEST_F(Sap2009PrintResults, SourceMarkersAndZeroCarbonLabels) {
  const struct {
    int Source;
    const char *Marker;
  } cases[] = {{-1, "[T]"}, {0, "[A]"}, {1, "[N]"}, {2, "[D]"}, {5, "[?]"}, {-2, "[?]"}};
  for (const auto &c : cases)
    EXPECT_EQ(JunctionSourceMarker(c.Source), c.Marker) << c.Source;
  EXPECT_EQ(ZeroCarbonLabel(1), "DER");
  EXPECT_EQ(ZeroCarbonLabel(6), "Additional allowable generation");
  EXPECT_EQ(ZeroCarbonLabel(8), "Net CO2 emissions");
  EXPECT_EQ(ZeroCarbonLabel(0), "");
  EXPECT_EQ(ZeroCarbonLabel(9), "");
}

TEST_F(Sap2009PrintResults, NoJunctionsPrintTheFrameAndAZeroTotal) {
  const QStringList pages = Run("htb-empty", PrintThermalBridgeTable);
  ASSERT_EQ(pages.size(), 1);
  ASSERT_EQ(Fits, std::vector<bool>({true}));
  const QString &t = pages[0];
  for (const char *text :
       {"Project Information", "Htb Values", "Junction type",
        "Achieved linear thermal transmittance (W/mK)", "Detail length (m)",
        "Linear thermal transmittance x Detail length (W/K)", "Running Total: 0.000"})
    EXPECT_TRUE(t.simplified().contains(text)) << text << "\n" << qPrintable(t);
  EXPECT_FALSE(t.contains("continued"));
  // The total stands in the span of the last two columns (a wrapped text aligns within its
  // own width).
  const QRectF total = reportpdf::TextBox(Pdf, 0, "Running Total: 0.000");
  EXPECT_NEAR(total.left() / 72, LeftMarginInches(false) + MMToInches(125), 0.03);
}

TEST_F(Sap2009PrintResults, RowsComeInTheOrderOfTheirTextWithTheirMarkers) {
  const QString a = GetJunctionCode(1), b = GetJunctionCode(2), c = GetJunctionCode(3);
  ASSERT_FALSE(a.isEmpty());
  ASSERT_LT(a.compare(b, Qt::CaseInsensitive), 0);
  ASSERT_LT(b.compare(c, Qt::CaseInsensitive), 0);
  SetJunctions({c + "|third|2.0|0.5|5", b.toLower() + "|second|1,5|0.25|-1", a + "|first|abc|0.3|0",
                c + "|third|2.0|0.5|5", a + "|first-b|1|x|2"});
  const QStringList pages = Run("htb-order", PrintThermalBridgeTable);
  ASSERT_EQ(pages.size(), 1);
  const QString &t = pages[0];
  const qsizetype first = t.indexOf("first [A]"), firstB = t.indexOf("first-b [D]"),
                  second = t.indexOf("second [T]"), third = t.indexOf("third [?]");
  EXPECT_GE(firstB, 0) << qPrintable(t);
  EXPECT_GT(first, firstB); // "-" sorts before "|"
  EXPECT_GT(second, first); // lower case sorts as upper case
  EXPECT_GT(third, second);
  EXPECT_EQ(t.count("third [?]"), 2); // both identical lines
  // Decimal comma, and fields that do not parse print 0.000.
  EXPECT_TRUE(t.contains("1.500"));
  EXPECT_TRUE(t.contains("0.375"));
  // first: length and product; first-b: psi and product.
  EXPECT_EQ(t.count("0.000"), 4) << qPrintable(t);
  EXPECT_TRUE(t.contains("Running Total: 2.375")); // 0.375 + 1.0 + 1.0
  EXPECT_EQ(Fits, std::vector<bool>({true}));
  reportpdf::ExpectPagesOnPaper(Pdf, "htb order");
}

TEST_F(Sap2009PrintResults, LongTableContinuesWithItsOwnRunningTotals) {
  QStringList lines;
  for (int i = 0; i < 70; ++i)
    lines << Format("%s|row %02d|1|1|0", GetJunctionCode(1), i);
  SetJunctions(lines);
  const QStringList pages = Run("htb-long", PrintThermalBridgeTable);
  ASSERT_GE(pages.size(), 2);
  EXPECT_EQ(Fits.back(), true);
  for (std::size_t p = 0; p + 1 < Fits.size(); ++p)
    EXPECT_FALSE(Fits[p]) << p;
  double total = 0;
  int rows = 0;
  for (int p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p + 1);
    const QString &t = pages[p];
    EXPECT_EQ(t.contains("Htb Values continued"), p > 0);
    EXPECT_TRUE(t.contains("Junction type"));
    EXPECT_EQ(t.contains("Project Information"), p == 0);
    const int onPage = int(t.count(" row "));
    rows += onPage;
    const qsizetype at = t.indexOf("Running Total: ");
    ASSERT_GE(at, 0);
    const double pageTotal = t.mid(at + 15).section(QRegularExpression("\\s"), 0, 0).toDouble();
    EXPECT_DOUBLE_EQ(pageTotal, onPage); // its own rows only
    total += pageTotal;
  }
  EXPECT_EQ(rows, 70);
  EXPECT_DOUBLE_EQ(total, 70);
  reportpdf::ExpectPagesOnPaper(Pdf, "htb long");
}

TEST_F(Sap2009PrintResults, TableAfterAnotherSectionPrintsNothing) {
  SetJunctions({GetJunctionCode(1) + "||1|1|0"});
  QPicture picture;
  QPainter painter(&picture);
  StartPage(&painter, 2);
  TPrintState &s = PrintState();
  s.FirstOnPage = false;
  const double y = s.PrintY;
  EXPECT_FALSE(PrintThermalBridgeTable(2));
  EXPECT_DOUBLE_EQ(s.PrintY, y);
  EXPECT_FALSE(PrintEne7Page99(2));
  EXPECT_DOUBLE_EQ(s.PrintY, y);
  // In single-document mode it prints wherever it is called.
  s.SelectorMode = true;
  EXPECT_TRUE(PrintThermalBridgeTable(2));
  EXPECT_GT(s.PrintY, y);
}

void FillZeroCarbon(TSAP_V99_Dwelling &D, double Base) {
  for (int n = 1; n <= 8; ++n)
    D.GetSAP_Data()->ZCBoxes[std::size_t(n - 1)] = Base + n / 8.0;
}

TEST_F(Sap2009PrintResults, Ene7PagePutsTheGenerationInTheEnergyColumn) {
  FillZeroCarbon(D, 10);
  D.GetSAP_V9x_Data()->AsDesigned = true;
  const QStringList pages = Run("ene7", PrintEne7Page99);
  ASSERT_EQ(pages.size(), 1);
  const QString &t = pages[0];
  for (const char *text : {"Ene 7 Low and Zero Carbon Technologies", "New dwelling as designed",
                           "kWh/m²/year", "kg/m²/year", "DER", "Net CO2 emissions", "10.1250",
                           "10.7500", "11.0000", "(ZC1)", "(ZC8)"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(text))) << text << "\n" << qPrintable(t);
  const double energyColumn = LeftMarginInches(false) + MMToInches(120) + 0.5;
  const double co2Column = energyColumn + MMToInches(25);
  EXPECT_NEAR(reportpdf::TextBox(Pdf, 0, "10.7500").right() / 72, energyColumn, 0.03); // ZC6
  for (const char *value : {"10.1250", "10.6250", "10.8750", "11.0000"})
    EXPECT_NEAR(reportpdf::TextBox(Pdf, 0, value).right() / 72, co2Column, 0.03) << value;
  EXPECT_EQ(Fits, std::vector<bool>({true}));
  D.GetSAP_V9x_Data()->AsDesigned = false;
  EXPECT_TRUE(Run("ene7-built", PrintEne7Page99)[0].contains("New dwelling as built"));
}

TEST_F(Sap2009PrintResults, CodeForSustainableHomesPageShowsTheCreditsAndAlwaysFits) {
  ASSERT_TRUE(D.CSHStandardCaseActual_V99_Dwelling);
  FillZeroCarbon(D, 10);
  FillZeroCarbon(*D.CSHStandardCaseActual_V99_Dwelling, 20);
  D.SetHouseType("Detached house");
  QelSettings().CSHAssessorName = "A. Assessor";
  QelSettings().CSHAssessorNumber = "CSH-0042";
  SetCSHPrintFiguresRoutine([](TSAP_V99_Dwelling &) {
    TCSHPrintFigures f;
    f.TER = "25.10";
    f.DER = "20.08";
    f.Reduction = "20.0%";
    f.Credits = 3;
    f.Level = "4";
    f.FEE = "44.4";
    f.TargetFEE = 48.26;
    f.FEECredits = 5;
    f.LowCarbonSource = true;
    f.LowCarbonReduction = 46.9;
    f.LowCarbonReductionText = "46.9%";
    f.LowCarbonCredits = 2;
    return f;
  });
  const QStringList pages = Run("csh", PrintCodeForSustainableHomesPage);
  ASSERT_EQ(pages.size(), 1);
  const QString &t = pages[0];
  for (const char *text : {"Code for Sustainable Homes",
                           "Assessor Name:",
                           "A. Assessor",
                           "Assessor No.:",
                           "CSH-0042",
                           "Dwelling Emission Rating",
                           "25.10",
                           "20.08",
                           "20.0%",
                           "Level:",
                           "Fabric Energy Efficiency",
                           "Detached house",
                           "44.4",
                           "48.3",
                           "Energy is supplied by low "
                           "or zero carbon technologies:",
                           "Yes",
                           "46.9%",
                           "Standard case",
                           "Actual case",
                           "(ZC6)",
                           "= 100 x (1 - (ZC8actual / ZC8standard))",
                           "= 100 x (1 - (11.0000 / 21.0000))",
                           "= 47%"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(text))) << text << "\n" << qPrintable(t);
  // The generation stands in the kWh/m2/year cells of both cases, the rest in kg/m2/year.
  const double x0 = LeftMarginInches(false);
  const auto inCell = [&](const char *text, double FromMM, double WidthMM) {
    const QRectF box = reportpdf::TextBox(Pdf, 0, text);
    EXPECT_GT(box.left() / 72, x0 + MMToInches(FromMM)) << text;
    EXPECT_LT(box.right() / 72, x0 + MMToInches(FromMM + WidthMM)) << text;
  };
  inCell("20.7500", 85, 23);           // standard case, kWh/m2/year
  inCell("10.7500", 85 + 43, 23);      // actual case, kWh/m2/year
  inCell("20.1250", 85 + 23, 20);      // standard case, kg/m2/year
  inCell("10.1250", 85 + 43 + 23, 20); // actual case, kg/m2/year
  EXPECT_EQ(Fits, std::vector<bool>({true}));
  reportpdf::ExpectPagesOnPaper(Pdf, "csh page");

  // Without the engine's figures the texts read n/a; low on a page it still fits.
  SetCSHPrintFiguresRoutine({});
  QPicture picture;
  QPainter painter(&picture);
  StartPage(&painter, 2);
  PrintState().PrintY = PrintState().PageBottomInches - 0.5;
  PrintState().FirstOnPage = false;
  EXPECT_TRUE(PrintCodeForSustainableHomesPage(2));
  QelSettings().CSHAssessorName.clear();
  QelSettings().CSHAssessorNumber.clear();
}

} // namespace
