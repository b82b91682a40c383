// The thermal-bridge table, the Code for Sustainable Homes page and the Ene 7 page of the SAP
// 2009/2012 print, drawn on PDF pages and read back.

#include "OlderFuelTable.h"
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

// Fixture for sections that take a page number and report whether they fit. The dwelling is a
// member wired into the print context, a test fills its boxes, and Run() or a direct call prints
// the section. Results come back three ways: the returned page texts, the loaded Pdf for
// positions, and Fits for the sections' return values.
class Sap2009PrintResults : public SAPPrintTest {
protected:
  void SetUp() override {
    SAPPrintTest::SetUp();
    FContext.Dwelling = &D;
    D.NeedsRecalc = false;
  }
  // The context holds a bare pointer to D, which is destroyed with the fixture, so it is nulled
  // here. The figures routine is set through a free function and would otherwise carry over into
  // the next test.
  void TearDown() override {
    SetCSHPrintFiguresRoutine({});
    FContext.Dwelling = nullptr;
    SAPPrintTest::TearDown();
  }
  // Puts the print state where a section expects to start. The counting pass (-1) and page 1 both
  // begin at the top margin, so they have the same room; later pages begin below the header.
  // Column 0 and PrintX share one value. The line height is measured after BeginPrintPage(), once
  // the page is set up on this painter.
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
    // Page list and thermal-bridge entries outlive a single Run(), so both are emptied first; a
    // test that runs twice would otherwise start the second count with the pages of the first.
    TPrintState &s = PrintState();
    s.PageList.clear();
    s.ThermalBridgePageEntries.clear();
    {
      // A QPicture only records the drawing, so this pass lays out the text without writing a
      // file. Its one purpose is to learn the number of pages before any of them is drawn for
      // real.
      QPicture counting;
      QPainter painter(&counting);
      StartPage(&painter, -1);
      // Each try adds one page entry before calling the section, so a section that fits at once
      // leaves one entry and one that is refused twice leaves three. The limit of 20 ends the loop
      // for a section that never reports a fit.
      for (int guard = 0; guard < 20; ++guard) {
        s.PageList << "96";
        s.FirstOnPage = true;
        if (Section(1))
          break;
        // After a refusal the next try starts below the header, the height StartPage() gives to
        // page 2 and later. Any other height here would make the counted pages differ from the
        // drawn ones.
        s.PrintY = GetHeaderBottom(false);
      }
    }
    const int pages = int(s.PageList.size());
    s.PageCount = pages;
    const QString file = Path(Name + ".pdf");
    {
      // The inner block matters: the painter is destroyed before the writer, and both are gone
      // before the load below, so the PDF is complete on disk when it is read back.
      QPdfWriter writer(file);
      ConfigureReportPdfWriter(writer);
      QPainter painter(&writer);
      for (int page = 1; page <= pages; ++page) {
        // QPdfWriter already has its first page when painting begins, so a new one is asked for
        // from the second page on; asking on page 1 would leave an empty leading page.
        if (page > 1)
          writer.newPage();
        StartPage(&painter, page);
        // One entry per drawn page; the results of the counting pass are not kept. Fits is not
        // emptied between runs, so a test that compares the whole vector has to do so before it
        // draws again.
        Fits.push_back(Section(page));
      }
    }
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns a QStringList.
    EXPECT_EQ(Pdf.load(file), QPdfDocument::Error::None);
    return reportpdf::PageTexts(Pdf);
  }
  // One junction per line, joined by the character U+00AC. The fields within a line are parted by
  // "|": junction code, description, length, psi value and source number, as the expected rows of
  // the tests below show.
  void SetJunctions(const QStringList &Lines) { D.SetAS(2, Lines.join(QChar(0x00AC))); }

  // Declared with version 992; tests that compare versions change it through SetSAPVersion().
  TFakeV99Dwelling D{992};
  QPdfDocument Pdf;
  std::vector<bool> Fits;
};

TEST_F(Sap2009PrintResults, SourceMarkersAndZeroCarbonLabels) {
  // Sources -1 to 2 have a marker each. The values just below the range (-2) and well above it (5)
  // must give the question mark and not read past a table.
  const struct {
    int Source;
    const char *Marker;
  } cases[] = {{-1, "[T]"}, {0, "[A]"}, {1, "[N]"}, {2, "[D]"}, {5, "[?]"}, {-2, "[?]"}};
  for (const auto &c : cases)
    EXPECT_EQ(JunctionSourceMarker99(c.Source), c.Marker) << c.Source;
  EXPECT_EQ(ZeroCarbonLabel(1), "DER");
  EXPECT_EQ(ZeroCarbonLabel(6), "Additional allowable generation");
  EXPECT_EQ(ZeroCarbonLabel(8), "Net CO2 emissions");
  // Labels exist for 1 to 8. Both neighbours, 0 and 9, return an empty text, which pins the
  // numbering as starting at 1.
  EXPECT_EQ(ZeroCarbonLabel(0), "");
  EXPECT_EQ(ZeroCarbonLabel(9), "");
}

TEST_F(Sap2009PrintResults, NoJunctionsPrintTheFrameAndAZeroTotal) {
  const QStringList pages = Run("htb-empty", PrintThermalBridgeTable);
  ASSERT_EQ(pages.size(), 1);
  ASSERT_EQ(Fits, std::vector<bool>({true}));
  const QString &t = pages[0];
  // The text is simplified before the search because long column headings may wrap, and a line
  // break inside a heading would defeat a plain contains().
  for (const char *text :
       {"Project Information", "Htb Values", "Junction type",
        "Achieved linear thermal transmittance (W/mK)", "Detail length (m)",
        "Linear thermal transmittance x Detail length (W/K)", "Running Total: 0.000"})
    EXPECT_TRUE(t.simplified().contains(text)) << text << "\n" << qPrintable(t);
  EXPECT_FALSE(t.contains("continued"));
  // The total stands in the span of the last two columns (a wrapped text aligns within its
  // own width).
  const QRectF total = reportpdf::TextBox(Pdf, 0, "Running Total: 0.000");
  // PDF positions are in points, 72 to the inch, while the layout works in inches. The tolerance
  // of 0.03 inch is about 0.76 mm.
  EXPECT_NEAR(total.left() / 72, LeftMarginInches(false) + MMToInches(125), 0.03);
}

TEST_F(Sap2009PrintResults, RowsComeInTheOrderOfTheirTextWithTheirMarkers) {
  const QString a = GetJunctionCode(1), b = GetJunctionCode(2), c = GetJunctionCode(3);
  // These three checks guard the premise of the test: the codes must exist and already be in
  // ascending order, or the expected row order below would mean nothing.
  ASSERT_FALSE(a.isEmpty());
  ASSERT_LT(a.compare(b, Qt::CaseInsensitive), 0);
  ASSERT_LT(b.compare(c, Qt::CaseInsensitive), 0);
  // The input is deliberately out of order, with one line given twice. The products are 2.0 x 0.5
  // = 1.0 for each "third" and 1.5 x 0.25 = 0.375 for "second"; the two "first" rows each have one
  // field that is not a number and contribute 0.
  SetJunctions({c + "|third|2.0|0.5|5", b.toLower() + "|second|1,5|0.25|-1", a + "|first|abc|0.3|0",
                c + "|third|2.0|0.5|5", a + "|first-b|1|x|2"});
  const QStringList pages = Run("htb-order", PrintThermalBridgeTable);
  ASSERT_EQ(pages.size(), 1);
  const QString &t = pages[0];
  const qsizetype first = t.indexOf("first [A]"), firstB = t.indexOf("first-b [D]"),
                  second = t.indexOf("second [T]"), third = t.indexOf("third [?]");
  // indexOf() gives -1 for a text that is not there. Checking the earliest row against 0 anchors
  // the chain: every later row must lie beyond it and so must have been found too.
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
  // Length and psi are both 1, so each row adds exactly 1 and a page's total equals its row count.
  // The row number is padded to two digits so that text order and number order agree.
  for (int i = 0; i < 70; ++i)
    lines << Format("%s|row %02d|1|1|0", GetJunctionCode(1), i);
  SetJunctions(lines);
  const QStringList pages = Run("htb-long", PrintThermalBridgeTable);
  ASSERT_GE(pages.size(), 2);
  // Only the last page may report a fit. An earlier true would have ended the counting pass
  // sooner, and a false at the end would mean that rows were left over.
  EXPECT_EQ(Fits.back(), true);
  for (std::size_t p = 0; p + 1 < Fits.size(); ++p)
    EXPECT_FALSE(Fits[p]) << p;
  double total = 0;
  int rows = 0;
  for (int p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p + 1);
    const QString &t = pages[p];
    // The continuation heading belongs to every page but the first, the project block to the first
    // alone, while the column headings are repeated on each page.
    EXPECT_EQ(t.contains("Htb Values continued"), p > 0);
    EXPECT_TRUE(t.contains("Junction type"));
    EXPECT_EQ(t.contains("Project Information"), p == 0);
    // The blanks on both sides keep the count to row descriptions such as "row 07" and leave out
    // longer words that merely contain "row".
    const int onPage = int(t.count(" row "));
    rows += onPage;
    const qsizetype at = t.indexOf("Running Total: ");
    ASSERT_GE(at, 0);
    // 15 is the length of "Running Total: " with its trailing blank, so the text starts at the
    // number; section() then cuts it at the first white space.
    const double pageTotal = t.mid(at + 15).section(QRegularExpression("\\s"), 0, 0).toDouble();
    EXPECT_DOUBLE_EQ(pageTotal, onPage); // its own rows only
    total += pageTotal;
  }
  // Together with the per-page check this shows that a page break neither drops a row nor prints
  // it twice.
  EXPECT_EQ(rows, 70);
  EXPECT_DOUBLE_EQ(total, 70);
  reportpdf::ExpectPagesOnPaper(Pdf, "htb long");
}

// Both sections demand a page of their own. With something already on the page they return false
// and leave PrintY untouched, so the caller can move to a new page without a gap or a half-drawn
// table.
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

// Box n gets Base + n/8, kept at index n - 1. With Base 10 box 1 is 10.1250, box 6 is 10.7500 and
// box 8 is 11.0000. Eighths are exact in binary and end within four decimals, so each printed
// value identifies its box without rounding doubt.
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
  // Numbers are right-aligned, so the right edge of a value tells its column. The energy column
  // ends 120 mm plus half an inch from the left margin and the CO2 column 25 mm further on. ZC6 is
  // looked for in the first; ZC1, ZC5, ZC7 and ZC8 in the second.
  const double energyColumn = LeftMarginInches(false) + MMToInches(120) + 0.5;
  const double co2Column = energyColumn + MMToInches(25);
  EXPECT_NEAR(reportpdf::TextBox(Pdf, 0, "10.7500").right() / 72, energyColumn, 0.03); // ZC6
  for (const char *value : {"10.1250", "10.6250", "10.8750", "11.0000"})
    EXPECT_NEAR(reportpdf::TextBox(Pdf, 0, value).right() / 72, co2Column, 0.03) << value;
  // Checked before the second run below, which adds another entry to Fits.
  EXPECT_EQ(Fits, std::vector<bool>({true}));
  D.GetSAP_V9x_Data()->AsDesigned = false;
  EXPECT_TRUE(Run("ene7-built", PrintEne7Page99)[0].contains("New dwelling as built"));
}

TEST_F(Sap2009PrintResults, CodeForSustainableHomesPageShowsTheCreditsAndAlwaysFits) {
  // A fatal check, since the next lines dereference this second dwelling, which supplies the
  // standard case column.
  ASSERT_TRUE(D.CSHStandardCaseActual_V99_Dwelling);
  FillZeroCarbon(D, 10);
  // Base 20 against 10 keeps the two cases apart on the page: the same box reads 20.7500 in the
  // standard case and 10.7500 in the actual one.
  FillZeroCarbon(*D.CSHStandardCaseActual_V99_Dwelling, 20);
  D.SetHouseType("Detached house");
  QelSettings().CSHAssessorName = "A. Assessor";
  QelSettings().CSHAssessorNumber = "CSH-0042";
  // The routine answers with fixed figures whatever dwelling it is given. Some are ready texts and
  // print as they are; others are numbers the page formats itself, as 48.26, which is expected as
  // 48.3. The 46.9 rounds to the expected 47%, whereas the quotient of the two ZC8 boxes, 100 x (1
  // - 11/21), is 47.6.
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
  // Checks that a value lies strictly inside its cell, given in millimetres from the left margin.
  // Each case is 43 mm wide, 23 for energy and 20 for CO2, and the standard case starts at 85; the
  // actual case therefore starts at 128 and its CO2 cell at 151.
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
  // Half an inch above the page bottom and not first on the page is where a section that tests for
  // room would refuse. This one must still return true.
  PrintState().PrintY = PrintState().PageBottomInches - 0.5;
  PrintState().FirstOnPage = false;
  EXPECT_TRUE(PrintCodeForSustainableHomesPage(2));
  // The settings are not part of the fixture, so the test empties the two names it filled.
  QelSettings().CSHAssessorName.clear();
  QelSettings().CSHAssessorNumber.clear();
}

} // namespace

namespace {

// A community heat-source line whose field n holds Base + n, with the kind in field 4.
QString HeatSourceLine(int Kind, double Base) {
  QStringList fields;
  // Fields count from 1. With Base 100 field 2 is "102.00" and field 18 is "118.00", so a printed
  // number shows both the source and the field it came from. The kind replaces the number in field
  // 4 and is written without decimals.
  for (int n = 1; n <= 30; ++n)
    fields << (n == 4 ? QString::number(Kind) : Format("%0.2f", Base + n));
  return fields.join('|');
}

// Adds drawing by worksheet state for sections that print in the columns of the SAP worksheet. The
// state selects which of the dwelling's calculations is shown, so a test has to put its figures
// into the dwelling belonging to the state it draws.
class Sap2009PrimaryEnergy : public Sap2009PrintResults {
protected:
  // The section drawn on one PDF page in worksheet state State; its text.
  QString Draw(const QString &Name, int State,
               const std::function<bool(int)> &Section = PrintPrimaryEnergy99) {
    const QString file = Path(Name + ".pdf");
    {
      QPdfWriter writer(file);
      ConfigureReportPdfWriter(writer);
      QPainter painter(&writer);
      // StartPage() comes first because it sets column 0 and the other columns are measured from
      // it. Columns 2 to 5 end up 3.5, 4.5, 5.75 and 6.75 inches to its right; column 1 depends on
      // a text width and so needs the painter to be running.
      StartPage(&painter, 2);
      PrintState().WorksheetState = State;
      SAPColumn(1) = SAPColumn(0) + PrintTextWidth("House type   ");
      SAPColumn(2) = SAPColumn(0) + 3.5;
      SAPColumn(3) = SAPColumn(2) + 1.0;
      SAPColumn(4) = SAPColumn(3) + 1.25;
      SAPColumn(5) = SAPColumn(4) + 1.0;
      // The section is called once, without a counting pass, so its text must fit on this one
      // page. FirstOnPage is still true from StartPage(), which is why worksheet headings can
      // appear in the result.
      Fits.push_back(Section(2));
    }
    EXPECT_EQ(Pdf.load(file), QPdfDocument::Error::None);
    return reportpdf::PageTexts(Pdf).join('\n');
  }
  // The dwelling of state 8. The pointer is dereferenced unchecked, so it must be set before this
  // is called.
  TSAP_V99_Dwelling &Epc() { return *D.zEPCCostEmmAndPrimEnergySAP_V99_Dwelling; }
};

TEST_F(Sap2009PrimaryEnergy, PrintsOnlyOnTheWorksheetsOfItsVersion) {
  for (int version : {990, 992}) {
    D.SetSAPVersion(version);
    for (int state = 0; state <= 10; ++state) {
      SCOPED_TRACE(Format("version %d, state %d", version, state).toStdString());
      // The index is the worksheet state, so the order of this list matters: 0 is the dwelling
      // itself, 1 the target, 2 the ratings, 8 the EPC costs. A state whose calculation does not
      // exist is skipped below.
      const TSAP_V99_Dwelling *const parts[] = {
          &D,
          D.TargetSAP_V99_Dwelling2.get(),
          D.RattingsSAP_V99_Dwelling.get(),
          D.FabricSAP_V99_Dwelling.get(),
          D.SecondMainHeatingSAP_V99_Dwelling.get(),
          D.CSHStandardCaseActual_V99_Dwelling.get(),
          D.TargetFEESAP_V99_Dwelling.get(),
          D.zHeatDemandSAP_V99_Dwelling.get(),
          D.zEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get(),
          D.ImprovedDwellingSAP_V99_Dwelling.get(),
          D.ImprovedEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get()};
      if (!parts[state])
        continue;
      QPicture picture;
      QPainter painter(&picture);
      StartPage(&painter, 2);
      PrintState().WorksheetState = state;
      PrintState().FirstOnPage = false;
      const double y = PrintState().PrintY;
      // The section returns true even where it has nothing to print, as false would ask for
      // another page. Whether it printed is read from the movement of PrintY instead.
      EXPECT_TRUE(PrintPrimaryEnergy99(2));
      const bool printed = PrintState().PrintY > y;
      // Nothing prints on states 0 and 1. From state 2 on version 990 prints everywhere, but
      // version 992 only on 8 and 10; state 2 thus prints under 990 and not under 992.
      const bool expected = state >= 2 && (version == 990 || state == 8 || state == 10);
      EXPECT_EQ(printed, expected);
    }
  }
}

TEST_F(Sap2009PrimaryEnergy, FormAListsEveryUseWithItsFactor) {
  ASSERT_TRUE(D.zEPCCostEmmAndPrimEnergySAP_V99_Dwelling);
  TSAP_Data &d = *Epc().GetSAP_Data();
  // Energies run from 1000 to 1800 and their factors, kept nine places further on, from 1.0 to
  // 1.8. Every product is different: index 7 gives 1700 x 1.7 = 2890, which is one of the texts
  // looked for.
  for (int i = 0; i < 9; ++i) {
    d.CO2Energys[std::size_t(i)] = 1000 + 100 * i;
    d.CO2emmFactors[std::size_t(9 + i)] = 1.0 + i / 10.0;
  }
  d.CO2Energys[6] = -1600; // the engine keeps the energy saved negative
  d.SummerImmersionHeater = true;
  d.TotalSpaceHeatingAndWater = 4321.5;
  d.TotalPrimaryEnergy = 9876.54;
  d.TotalPrimaryEnergyPerm2 = 123.45;
  // System 2 has its factor worked out backwards, primary energy over energy: 500 / 200 = 2.5.
  d.Box[213] = 200;
  Epc().EnergyBoxes.Box262PrimaryEnergy = 500; // factor 2.5000
  Epc().AltTechDescription = "Heat recovery";
  Epc().AltTechFuelTypeSaved = V98FuelIDs(GetV98FuelIDByName(V98FuelsRow(1).FuelName, false));
  // The fourth field, 12.5, is the amount expected back as 12.500 on the Appendix Q lines.
  Epc().AppendixQCollection.Add("Item one|0|1|12.5|1");
  const QString t = Draw("pe-a", 8);
  EXPECT_EQ(Fits, std::vector<bool>({true}));
  for (const char *text : {"SAP 2012 worksheet for",
                           "13a. Primary energy",
                           "Energy",
                           "Primary",
                           "P. Energy",
                           "kWh/year",
                           "factor",
                           "(kWh/year)",
                           "Space heating, main",
                           "1000.00",
                           "1.000",
                           "(261)",
                           "Space heating, main system 2",
                           "2.5000",
                           "(262)",
                           "Water heating (boiler)",
                           "Water heating (immersion)",
                           "1700.00",
                           "1.700",
                           "2890.00",
                           "Space and water heating",
                           "4321.50",
                           "Electricity for pumps/fans",
                           "Electricity generated - µCHP",
                           "Electricity generated - wind",
                           "New energy-saving technology : Heat recovery",
                           "-2560.00", // 1600 x 1.6 saved: negative
                           "Appendix Q - Item one",
                           "Energy saved or generated",
                           "12.500",
                           "Primary energy kWh/year",
                           "9876.54",
                           "(272)",
                           "Primary energy kWh/m²/year",
                           "123.45",
                           "(273)"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(text))) << text << "\n" << qPrintable(t);
  EXPECT_FALSE(t.contains("hydro")); // no hydro generation
  EXPECT_FALSE(t.contains("/keep-hot"));
  // The wind line prints its zeros, none of them negative.
  const qsizetype wind = t.indexOf("Electricity generated - wind");
  // Sixty characters from the label reach past the three numbers of that line. Negating a plain
  // zero yields a negative zero, which would be printed as "-0.00"; the next check rules that out
  // for the whole page.
  EXPECT_TRUE(t.mid(wind, 60).contains("0.00 0.000 0.00")) << qPrintable(t.mid(wind, 60));
  EXPECT_FALSE(t.contains("-0.00"));
}

TEST_F(Sap2009PrimaryEnergy, FormBListsTheSourcesAndTheNegativeTotal) {
  TSAP_V99_Dwelling &e = Epc();
  TSAP_Data &d = *e.GetSAP_Data();
  // This heating group switches the worksheet from form a to form b, here from 13a to 13b.
  e.GetSAP_V9x_Data()->PrimeHeatingGroup = id_zCommunityHeatingscheme;
  d.FractionHeatFromCHP = 0.5;
  // Three sources with bases 0, 100 and 200. The CHP source in second place uses up the letter b
  // although it prints no (367b) line, so the third source is expected as (367c). Kind 7 has no
  // name of its own and reads "Other heat source".
  e.CommunityHeatingHeatSourceCollection.Add(HeatSourceLine(0, 0));
  e.CommunityHeatingHeatSourceCollection.Add(HeatSourceLine(4, 100));
  e.CommunityHeatingHeatSourceCollection.Add(HeatSourceLine(7, 200));
  d.Box[396] = 0;
  // A negative figure from before zeroing makes the page show two lines, the negative value and
  // the zero it is set to. Both carry box (373), hence the count of two further down.
  e.SpaceAndWaterPrimaryEnergyBeforeZeroing = -123.45;
  // Box 395 holds 10 while the energy is 0, so a plain division would give infinity; the factor
  // has to print as 0.0000.
  d.Box[299] = 0; // no energy: the factor is 0
  d.Box[395] = 10;
  const QString t = Draw("pe-b", 8);
  for (const char *text :
       {"13b. Primary energy", "Efficiency of Boilers - 2.00%", "(367a)",
        "CO2 emissions from Boilers", "Electrical efficiency of CHP unit - 114.00%", "(361)",
        "Heat efficiency of CHP unit - 115.00%", "Space heating from CHP", "Water heating from CHP",
        "Efficiency of Other heat source - 202.00%", "(367c)",
        "Electrical energy for heat "
        "distribution",
        "0.0000", "-123.45", "   Since it is negative, set to",
        "Total primary energy  associated with space and water heating", "(376)"})
    EXPECT_TRUE(t.simplified().contains(QString::fromUtf8(text).simplified())) << text << "\n"
                                                                               << qPrintable(t);
  EXPECT_FALSE(t.contains("(367b)")); // the CHP source has no efficiency line
  // Space heat from CHP: field 18 over field 16.
  EXPECT_TRUE(t.contains(Format("%0.4f", 118.0 / 116.0)));
  EXPECT_EQ(t.count("(373)"), 2) << qPrintable(t);
  reportpdf::ExpectPagesOnPaper(Pdf, "primary energy b");
}

// Numbers come from stored data and may lie outside the name tables. Negative and too large values
// must yield a neutral text and not an index error.
TEST_F(Sap2009PrimaryEnergy, NeutralNamesOutsideTheTables) {
  EXPECT_EQ(HeatSourceKindText(0), "Boilers");
  EXPECT_EQ(HeatSourceKindText(4), "CHP");
  for (int kind : {-1, 5, 255})
    EXPECT_EQ(HeatSourceKindText(kind), "Other heat source") << kind;
  EXPECT_EQ(WorksheetFuelName(int(V98FuelsRow(1).V98FuelID)), V98FuelsRow(1).FuelName);
  for (int id : {-1, 128, 200})
    EXPECT_EQ(WorksheetFuelName(id), "Unknown fuel") << id;
}

TEST_F(Sap2009PrimaryEnergy, SAPRatingByWorksheet) {
  // Each figure is a callable that takes the dwelling. Fixed answers separate the layout from the
  // calculation: 71.456 must be rounded to 71.46 by the page, while the rating and the band arrive
  // as finished texts.
  TSap2009RatingFigures figures;
  figures.SAPValue = [](TSAP_V99_Dwelling &) { return 71.456; };
  figures.SAPRatingText = [](TSAP_V99_Dwelling &) { return QStringLiteral(" 71"); };
  figures.SAPBand = [](TSAP_V99_Dwelling &) { return QStringLiteral("C"); };
  SetSap2009RatingFigures(figures);
  D.RattingsSAP_V99_Dwelling->GetSAP_Data()->Box[256] = 0.42;
  D.RattingsSAP_V99_Dwelling->GetSAP_Data()->Box[257] = 2.35;
  const QString ratings = Draw("rating-2", 2, PrintSAPRating99);
  for (const char *text :
       {"11a. SAP rating", "Energy cost deflator", "0.42", "(256)", "Energy cost factor (ECF)",
        "2.35", "(257)", "SAP value", "71.46", "SAP rating", "71", "(258)", "SAP band", "C"})
    EXPECT_TRUE(ratings.contains(text)) << text << "\n" << qPrintable(ratings);
  // The dwelling and target worksheets keep the heading but say that the section does not apply.
  // State 8, drawn afterwards, leaves out even the heading.
  for (int state : {0, 1}) {
    const QString t = Draw(Format("rating-%d", state), state, PrintSAPRating99);
    EXPECT_TRUE(t.contains("11a. Does not apply")) << state;
    EXPECT_FALSE(t.contains("SAP value")) << state;
  }
  const QString epc = Draw("rating-8", 8, PrintSAPRating99);
  EXPECT_FALSE(epc.contains("11a"));
  EXPECT_FALSE(epc.contains("11b"));
  EXPECT_FALSE(epc.contains("SAP value"));
  // The fixture's own TearDown() names only the CSH routine, so a test that sets the rating
  // figures puts the empty set back at its end.
  SetSap2009RatingFigures({});
}

TEST_F(Sap2009PrimaryEnergy, TargetEmissionRateByVersionAndCountry) {
  TSap2009RatingFigures figures;
  // The printed rate is this text and not the result of the formula shown beside it. With the
  // numbers here the 990 formula comes to (22.55 + 2.7565) x 0.6 = 15.18 and the 992 one to 23.50,
  // yet both pages must show 21.34.
  figures.TERAsStr = [](TSAP_V99_Dwelling &) { return QStringLiteral("21.34"); };
  figures.FuelFactor = [](TSAP_V99_Dwelling &) { return 1.0; };
  figures.EFAH = [](TSAP_V99_Dwelling &) { return 1.1; };
  figures.EFAL = [] { return 1.2251184834123223; };
  SetSap2009RatingFigures(figures);
  // State 1 prints the target calculation, so the emission parts go into that dwelling's data,
  // while country and version are set on the main one.
  TSAP_Data &t = *D.TargetSAP_V99_Dwelling2->GetSAP_Data();
  t.Target_Ch = 20.5;
  t.zTarget_Cl = 2.25;
  t.Target_Cp = 0.75;
  D.Country = id_England;
  D.SetSAPVersion(990);
  QString text = Draw("ter-990", 1, PrintCO2Emissions99).simplified();
  EXPECT_TRUE(text.contains("= [ (20.5000 x 1.0000 x 1.1000) + (2.2500 x 1.2251)] x 0.6000"))
      << qPrintable(text);
  EXPECT_TRUE(text.contains("Target Carbon Dioxide Emission Rate (TER) 21.34 (273)"));
  EXPECT_TRUE(text.contains("(272a)"));
  D.SetSAPVersion(992);
  text = Draw("ter-992", 1, PrintCO2Emissions99).simplified();
  EXPECT_TRUE(text.contains("= (20.5000 x 1.00) + 2.2500 + 0.7500")) << qPrintable(text);
  D.Country = id_NortherIreland;
  text = Draw("ter-ni", 1, PrintCO2Emissions99).simplified();
  EXPECT_TRUE(text.contains("(272c)"));
  EXPECT_GT(text.indexOf("Country error"), text.indexOf("(TER) 21.34 (273)")) << qPrintable(text);
  D.Country = id_Scotland;
  // The second field names the fuel and the first appears after the system number, giving "Using
  // Mains gas (for main heating system 1, Gas)". In Scotland this (273a) line must come before the
  // rate itself.
  D.ComunityHeatingScotishTERBox273Lines.Add("Gas|Mains gas|18.10|0.60|19.87|1.00|Boilers");
  D.SetAB(3, true);
  text = Draw("ter-scotland", 1, PrintCO2Emissions99).simplified();
  EXPECT_FALSE(text.contains("(272a)"));
  EXPECT_FALSE(text.contains("Country error"));
  EXPECT_TRUE(text.contains("Using Mains gas (for main heating system 1, Gas)"))
      << qPrintable(text);
  EXPECT_TRUE(text.contains("(273a)"));
  EXPECT_GT(text.indexOf("(TER) 21.34 (273)"), text.indexOf("(273a)"));
  EXPECT_TRUE(text.contains("= sum of kg/m²/year, rounded to 2 d.p."));
  SetSap2009RatingFigures({});
}

TEST_F(Sap2009PrimaryEnergy, EmissionsOfACommunityHeatedDwelling) {
  TSAP_V99_Dwelling &e = Epc();
  TSAP_Data &d = *e.GetSAP_Data();
  e.GetSAP_V9x_Data()->PrimeHeatingGroup = id_zCommunityHeatingscheme;
  d.FractionHeatFromCHP = 0.5;
  // The bases are 0, 400 and 100. The heat pump line therefore shows field 2 of the last source,
  // 102.00%. Unlike in the primary energy form, a (367b) line is expected here although the second
  // source is CHP.
  for (int kind : {0, 4, 1})
    e.CommunityHeatingHeatSourceCollection.Add(HeatSourceLine(kind, 100 * kind));
  d.Box[355] = 0;
  e.SpaceAndWaterEmmsionBeforeZeroing = -55.5;
  // The last two fields feed separate lines: 12.5 is the emissions saved (381) and 3.25 the
  // emissions created (382).
  e.AppendixQCollection.Add("Saver|0|1|0|1|12.5|3.25");
  const QString t = Draw("co2-b", 8, PrintCO2Emissions99).simplified();
  for (const char *text :
       {"12b. Carbon dioxide emissions", "Emission factor", "kg CO2/year", "(367a)", "(367b)",
        "Efficiency of Heat pumps - 102.00%",
        "Total CO2 associated with community systems "
        "-55.50 (373)",
        "Since it is negative, set to 0.00 (373)", "(378)", "(383)", "Appendix Q - Saver",
        "Emissions saved: - - 12.500 (381)", "Emissions created: - - 3.250 (382)"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(text))) << text << "\n" << qPrintable(t);
  EXPECT_FALSE(t.contains("wind"));       // no turbines
  EXPECT_FALSE(t.contains("kg/m²/year")); // no rate block on the EPC cost worksheet
  reportpdf::ExpectPagesOnPaper(Pdf, "co2 b");
}

TEST_F(Sap2009PrimaryEnergy, RatingsWorksheetShowsTheEILinesAndTheStarsOf2012Only) {
  TSap2009RatingFigures figures;
  figures.EIValue = [](TSAP_V99_Dwelling &) { return 78.25; };
  figures.EIRating = [](TSAP_V99_Dwelling &) { return 78; };
  figures.EIBand = [](TSAP_V99_Dwelling &) { return QStringLiteral("C"); };
  SetSap2009RatingFigures(figures);
  D.RattingsSAP_V99_Dwelling->GetSAP_Data()->HeatingCostBandEquStr = "Cost equation";
  // The turbine count is set on the dwelling and on its ratings calculation. The wind line depends
  // on it: the community test above has no turbines and expects no such line.
  D.GetSAP_V9x_Data()->WindTurbines_NumberOfTurbines = 1;
  D.RattingsSAP_V99_Dwelling->GetSAP_V9x_Data()->WindTurbines_NumberOfTurbines = 1;
  D.SetSAPVersion(992);
  QString t = Draw("co2-ratings-992", 2, PrintCO2Emissions99).simplified();
  reportpdf::ExpectPagesOnPaper(Pdf, "co2 ratings");
  for (const char *text :
       {"12a. Carbon dioxide emissions", "Electricity generated - wind", "CO2 emissions per m²",
        "EI value 78.25 (273a)", "EI rating 78 (274)", "EI band C",
        "Calculation of stars for heating and DHW", "Main heating energy efficiency Cost equation"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(text))) << text << "\n" << qPrintable(t);
  // The same data drawn again as version 990: the EI lines stay and the calculation of stars
  // disappears.
  D.SetSAPVersion(990);
  t = Draw("co2-ratings-990", 2, PrintCO2Emissions99);
  EXPECT_FALSE(t.contains("stars")) << qPrintable(t);
  EXPECT_TRUE(t.contains("EI rating"));
  SetSap2009RatingFigures({});
}

TEST_F(Sap2009PrimaryEnergy, EnergyRequirementsOfIndividualHeating) {
  TSAP_V99_Dwelling &r = *D.RattingsSAP_V99_Dwelling;
  TSAP_Data &d = *r.GetSAP_Data();
  // A zero fraction means no secondary system, so a sentence takes the place of boxes (201) and
  // (208). The second half of the test sets 0.1 and expects both boxes back.
  d.SecondFraction = 0;
  r.EnergyBoxes.Box230c = 45.5; // central heating pump
  d.Box[231] = 45.5;
  // Months are indexed from 1 and hold 101 to 112. October is then 110.00, which must appear, and
  // June 106.00, which must not.
  for (int m = 1; m <= 12; ++m)
    r.Box98[m] = 100 + m;
  QString t = Draw("energy-a", 2, PrintEnergyRequirements99).simplified();
  for (const char *text :
       {"SAP 2012 worksheet for", "9a. Energy requirements", "kWh/year",
        "No secondary heating system selected", "(202)", "Space heating requirement", "(98)",
        "110.00", "Water heating fuel", "Annual totals", "central heating pump 45.50 (230c)",
        "Total electricity for the above, kWh/year 45.50 (231)",
        "Electricity for lighting (0.00% fixed LEL)", "(232)",
        "Total delivered energy for all uses"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(text))) << text << "\n" << qPrintable(t);
  EXPECT_LT(t.indexOf("SAP 2012 worksheet for"), t.indexOf("9a. Energy requirements"));
  reportpdf::ExpectPagesOnPaper(Pdf, "energy a");
  // Single pump and generation boxes left at zero are dropped from the page and not printed as
  // zeros.
  for (const char *absent : {"(201)", "(208)", "(230a)", "(230b)", "(230h)", "PVs", "(233)",
                             "Wind generation", "106.00" /* June is out of season */})
    EXPECT_FALSE(t.contains(absent)) << absent;

  // With a secondary system and photovoltaics, not first on the page.
  d.SecondFraction = 0.1;
  d.Box[201] = 0.1;
  d.Box[233] = 1234.5;
  // The printed product is 0.80 x 2 x 1.5 x 0.5 = 1.2. It is independent of box 233, which prints
  // the 1234.5 set above. Once there is any generation all three PV lines print, the unused two
  // with zeros.
  d.PhotovoltaicsPeakkW = 2;
  d.HBoxes5ForPV = 1.5;
  d.HBoxes6ForPV = 0.5;
  // Drawn by hand because Draw() leaves FirstOnPage true. With the flag cleared before the call,
  // the worksheet title must not be repeated in the middle of a page.
  const QString file = Path("energy-a2.pdf");
  {
    QPdfWriter writer(file);
    ConfigureReportPdfWriter(writer);
    QPainter painter(&writer);
    StartPage(&painter, 2);
    PrintState().WorksheetState = 2;
    PrintState().FirstOnPage = false;
    SAPColumn(2) = SAPColumn(0) + 3.5;
    SAPColumn(3) = SAPColumn(2) + 1.0;
    SAPColumn(4) = SAPColumn(3) + 1.25;
    PrintEnergyRequirements99(2);
  }
  ASSERT_EQ(Pdf.load(file), QPdfDocument::Error::None);
  t = reportpdf::PageTexts(Pdf).join('\n').simplified();
  EXPECT_FALSE(t.contains("SAP 2012 worksheet for"));
  for (const char *text : {"0.1000 (201)", "(208)", "PVs 0.80 x 2.000 x 1.500 x 0.500 1.200",
                           "PVs 0.80 x 0.000 x 0.000 x 0.000 0.000", "1234.500 (233)"})
    EXPECT_TRUE(t.contains(text)) << text << "\n" << qPrintable(t);
  EXPECT_EQ(t.count("PVs 0.80"), 3);
}

TEST_F(Sap2009PrimaryEnergy, EnergyRequirementsLetterTheCommunitySources) {
  TSAP_V99_Dwelling &e = Epc();
  e.GetSAP_V9x_Data()->PrimeHeatingGroup = id_zCommunityHeatingscheme;
  for (int kind : {0, 1, 4})
    e.CommunityHeatingHeatSourceCollection.Add(HeatSourceLine(kind, 10 * kind));
  const QString t = Draw("energy-b", 8, PrintEnergyRequirements99).simplified();
  EXPECT_TRUE(t.contains("9b. Energy requirements"));
  // Walks through the page from box to box, each of which must lie beyond the one before. A box
  // that is not found gives -1 and fails; max() then keeps the last good position, so one failure
  // does not loosen the checks that follow.
  qsizetype at = 0;
  for (const char *box : {"(303a)", "(303b)", "(303c)", "(304a)", "(304b)", "(304c)", "(307a)",
                          "(310a)", "(330a)", "(331)", "(332)", "(338)"}) {
    const qsizetype next = t.indexOf(box, at);
    EXPECT_GT(next, at) << box << "\n" << qPrintable(t);
    at = std::max(at, next);
  }
  EXPECT_TRUE(t.contains("Fraction of community heat from Boilers"));
  EXPECT_TRUE(t.contains("Fraction of total space heat from CHP"));
  EXPECT_TRUE(t.contains("Space heat from Heat pumps"));
  reportpdf::ExpectPagesOnPaper(Pdf, "energy b");
}

TEST_F(Sap2009PrimaryEnergy, FuelCostsByWorksheet) {
  // The dwelling, notional and standard case worksheets: the heading alone, no line after it.
  for (int state : {0, 1, 5}) {
    SCOPED_TRACE(state);
    QPicture picture;
    QPainter painter(&picture);
    StartPage(&painter, 2);
    PrintState().WorksheetState = state;
    PrintState().FirstOnPage = false;
    const double y = PrintState().PrintY;
    EXPECT_TRUE(PrintFuelCosts99(2));
    // Exactly two line heights of movement, the tolerance covering only floating-point error; a
    // table line printed by mistake would add more.
    EXPECT_NEAR(PrintState().PrintY - y, 2 * PrintState().LineHeight, 1e-9);
  }
  EXPECT_TRUE(Draw("costs-0", 0, PrintFuelCosts99).contains("10a. Does not apply"));

  SetPCDF2012RevisionRoutine([] { return QStringLiteral("7"); });
  TSAP_Data &d = *Epc().GetSAP_Data();
  // The price is cost over energy in pence: 100 x 35 / 1000 = 3.500 for system 2. System 1 has a
  // cost of 12 but no energy, so its price must print as 0.000 and its cost stay visible.
  d.Box[211] = 0; // no energy: price 0.000
  d.Box[240] = 12;
  d.Box[213] = 1000;
  d.Box[241] = 35;
  d.Box[255] = 456.78;
  const QString t = Draw("costs-8", 8, PrintFuelCosts99).simplified();
  for (const char *text :
       {"10a. Fuel costs using PCDF prices (rev 7)", "kWh/year Fuel price £/year", "p/kWh",
        "Space heating - main system 1 0.000 0.000 12.00 (240)",
        "Space heating - main system 2 1000.000 3.500 35.00 (241)", "Water heating",
        "Electricity generated - PVs", "(252)", "Total energy cost 456.78 (255)"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(text))) << text << "\n" << qPrintable(t);
  EXPECT_FALSE(t.contains("(242)")); // no secondary system
  // The ratings worksheet names Table 12 as its price source, even while a PCDF revision is
  // available.
  const QString ratings = Draw("costs-2", 2, PrintFuelCosts99);
  EXPECT_TRUE(ratings.contains("10a. Fuel costs using Table 12 prices"));
  SetPCDF2012RevisionRoutine({});

  // The same dwelling is now switched to community heating, which moves it from form 10a to 10b.
  // Its two sources give the letters a and b in the boxes below.
  Epc().GetSAP_V9x_Data()->PrimeHeatingGroup = id_zCommunityHeatingscheme;
  for (int kind : {0, 1})
    Epc().CommunityHeatingHeatSourceCollection.Add(HeatSourceLine(kind, 10 * kind));
  const QString b = Draw("costs-b", 8, PrintFuelCosts99).simplified();
  for (const char *text : {"10b. Fuel costs", "Space heating from Boilers", "(340a)", "(340b)",
                           "(342a)", "(342b)", "(350)", "(351)", "(355)"})
    EXPECT_TRUE(b.contains(QString::fromUtf8(text))) << text << "\n" << qPrintable(b);
  reportpdf::ExpectPagesOnPaper(Pdf, "costs b");
}

} // namespace
