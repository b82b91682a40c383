// The PEA module: pointer rows and colours by rating, the header and company tables as the page
// prints them, the export road without a dialog, and a second dwelling leaving no row of the
// first; the PDF read back with QtPdf.

#include "ReportsTestSupport.h"
#include "uBuilding.h"
#include "uCalcItem.h"
#include "udmPredictiveEnergyAssessmentReport.h"
#include "udmUniqueFrxExport.h"
#include "udmWorksheetPrint_Quelmark.h"

#include <QFileInfo>

using namespace reportstest;

namespace {

// Holds the two ratings and nothing else: ResultsXml(84, 86) gives 84 for energy and 86 for
// environmental impact. Both go in as integers, so the first cannot bring in a marker that the
// second arg would take for its own.
QString ResultsXml(int Energy, int Environment) {
  return QStringLiteral("<SAP-Report><Energy-Assessment><Energy-Use>"
                        "<Energy-Rating-Current>%1</Energy-Rating-Current>"
                        "<Environmental-Impact-Current>%2</Environmental-Impact-Current>"
                        "</Energy-Use></Energy-Assessment></SAP-Report>")
      .arg(Energy)
      .arg(Environment);
}

class PEAReport : public TReportsTest {
protected:
  void SetUp() override {
    TReportsTest::SetUp();
    FDwelling = std::make_unique<TSAP_10_Dwelling>();
    FDwelling->BuildingDescription = "House A/1";
    // The blank entries between the filled ones let the header test see that later lines move up
    // to close the gaps.
    FDwelling->BuildingProjectStrs = {"Plot 5", "1 High Street", "", "Leeds", "", "LS1 1AA"};
    FDwelling->Country = id_Wales;
    FDwelling->SAP_Data()->SetTotalFloorArea(84.6);
    // A counter stands in for the preview, so a test can tell the preview road from the export
    // road by FPreviews.
    FModule.BoundPreview = [this](const TPreparedReport &) { ++FPreviews; };
  }
  void TearDown() override {
    // The hook is reached through a function and outlives the fixture; clearing it keeps one set
    // during a test from being called in a later one.
    ReportPreviewHook() = nullptr;
    TReportsTest::TearDown();
  }
  // The empty file name sends the page to the preview. The results must be in FItem before
  // PrintReport, which throws for an item without them.
  void Print(int Energy, int Environment, int Company = 0) {
    FItem.SetCalcResults(ResultsXml(Energy, Environment));
    FModule.PrintReport(FDwelling.get(), &FItem, Company, QString());
  }
  // Reads the first row left by the last print. The placeholder text keeps a missing table or row
  // apart from an empty cell, and the local copy of the data keeps h valid until the value is
  // returned.
  QString Header(const QString &Column) const {
    const TReportData data = FModule.ReportData();
    const TReportDataset *h = data.Find("Header");
    return h && !h->Rows.empty() ? h->Value(0, Column) : QString("<no row>");
  }
  QString Company(const QString &Column) const {
    const TReportData data = FModule.ReportData();
    const TReportDataset *c = data.Find("CompanyDetails");
    return c && !c->Rows.empty() ? c->Value(0, Column) : QString("<no row>");
  }

  // Members are destroyed in reverse order, so the module goes before the item and the dwelling
  // whose pointers it was given.
  std::unique_ptr<TSAP_10_Dwelling> FDwelling;
  TCalcItem FItem;
  TdmPredictiveEnergyAssessmentReport FModule;
  int FPreviews = 0;
};

TEST_F(PEAReport, PointersStandInTheRowOfTheirBandWithItsColour) {
  using M = TdmPredictiveEnergyAssessmentReport;
  struct TCase {
    int Rating;
    int Top;
    int Row; // -1: black
  };
  // The ratings stand on both sides of a band edge, such as 92/91, 81/80 and 55/54. Top is 240 +
  // 40 * Row: rating 54 is in row 4, so 240 + 160 = 400. A rating of -1 shares the bottom row's
  // 480 but belongs to no band.
  const TCase cases[] = {{92, 240, 0}, {91, 280, 1}, {81, 280, 1}, {80, 320, 2},
                         {55, 360, 3}, {54, 400, 4}, {39, 400, 4}, {38, 440, 5},
                         {21, 440, 5}, {20, 480, 6}, {1, 480, 6},  {-1, 480, -1}};
  for (const TCase &c : cases) {
    // One module prints the whole series, so a pointer kept from the print before would show as a
    // wrong Top or Number.
    Print(c.Rating, c.Rating);
    const TPEAPointer &e = FModule.EnergyEfficiencyPointer();
    const TPEAPointer &i = FModule.EnvironmentalImpactPointer();
    EXPECT_EQ(e.Top, c.Top) << c.Rating;
    EXPECT_EQ(i.Top, c.Top) << c.Rating;
    EXPECT_EQ(e.Number, QString::number(c.Rating));
    const QColor black(Qt::black);
    // Row is tested before it is used as an index; the cast would turn -1 into a huge one.
    EXPECT_EQ(e.Colour, c.Row < 0 ? black : M::EnergyEfficiencyColours()[std::size_t(c.Row)])
        << c.Rating;
    EXPECT_EQ(i.Colour, c.Row < 0 ? black : M::EnvironmentalImpactColours()[std::size_t(c.Row)])
        << c.Rating;
  }
  // The loop compares the pointers with the module's own tables and would pass whatever they held,
  // so the end colours are fixed here as plain values.
  EXPECT_EQ(M::EnergyEfficiencyColours()[0], QColor(0x00, 0xC7, 0x81));
  EXPECT_EQ(M::EnergyEfficiencyColours()[6], QColor(0xE9, 0x15, 0x3B));
  EXPECT_EQ(M::EnvironmentalImpactColours()[0], QColor(0xD0, 0xE1, 0xF5));
  EXPECT_EQ(M::EnvironmentalImpactColours()[6], QColor(0x68, 0x68, 0x68));
}

TEST_F(PEAReport, ANegativeRatingShowsOnBlackAtTheBottom) {
  Print(-1, -1);
  EXPECT_EQ(FModule.EnergyEfficiencyPointer().Number, "-1");
  EXPECT_EQ(FModule.EnergyEfficiencyPointer().Top, 480);
  EXPECT_EQ(FModule.EnergyEfficiencyPointer().Colour, QColor(Qt::black));
  EXPECT_EQ(FModule.EnvironmentalImpactPointer().Colour, QColor(Qt::black));
}

// A dwelling without results has no ratings: the PEA says so and neither shows nor writes a page
// (it once showed rating 0 in band G and 0 m2).
TEST_F(PEAReport, ADwellingNotCalculatedSaysSoAndGivesNoPage) {
  const QString file = Path("not calculated.pdf");
  TCalcItem fresh;
  FItem.Clear();
  // Three ways to have no results: an item never filled, one cleared, and no item. The cast gives
  // the list a single element type, which a bare nullptr would not.
  for (TCalcItem *item : {&fresh, &FItem, static_cast<TCalcItem *>(nullptr)}) {
    try {
      FModule.PrintReport(FDwelling.get(), item, 0, file);
      ADD_FAILURE() << "printed without results";
    } catch (const EPredictiveEnergyAssessmentReport &e) {
      EXPECT_EQ(QString::fromStdString(e.what()),
                "The dwelling \"House A/1\" has not been calculated: run Calculate, and its "
                "Predicted Energy Assessment shows the ratings of the calculation.");
    }
    // The same refusal on the preview road, where no file name is given.
    EXPECT_THROW(FModule.PrintReport(FDwelling.get(), item, 0, QString()),
                 EPredictiveEnergyAssessmentReport);
  }
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_EQ(FPreviews, 0);
}

TEST_F(PEAReport, TheHeaderTakesTheDwellingsFactsWithItsAddressMovedUp) {
  QelSettings().Assessor.AssessorFirstName = "Jo";
  QelSettings().Assessor.AssessorLastName = "Bloggs";
  // The first entry is the client's name; the filled ones after it move up, so "York" goes from
  // the fifth place to ClientAddress2.
  FDwelling->BuildingClient = {"Client Ltd", "", "2 Low Road", "", "York", ""};
  Print(75, 80);
  EXPECT_EQ(Header("ProjectName"), "Plot 5");
  EXPECT_EQ(Header("ProjectAddress1"), "1 High Street");
  EXPECT_EQ(Header("ProjectAddress2"), "Leeds");
  EXPECT_EQ(Header("ProjectAddress3"), "LS1 1AA");
  EXPECT_EQ(Header("ProjectAddress4"), "");
  EXPECT_EQ(Header("ClientName"), "Client Ltd");
  EXPECT_EQ(Header("ClientAddress1"), "2 Low Road");
  EXPECT_EQ(Header("ClientAddress2"), "York");
  EXPECT_EQ(Header("AssessorName"), "Jo Bloggs");
  EXPECT_EQ(Header("Title"), "House A/1");
  EXPECT_EQ(Header("CalcSoftwareName"), "Calculated by Veltrane Calculation Engine SAP 10.2");

  // 0.49999 is added before the fraction is cut off.
  for (auto [area, text] : {std::pair{84.6, "85"}, {84.5, "84"}, {84.49, "84"}, {0.0, "0"}}) {
    // 84.6 + 0.49999 = 85.09999 gives 85, while 84.5 + 0.49999 = 84.99999 gives 84: an exact half
    // goes down.
    FDwelling->SAP_Data()->SetTotalFloorArea(area);
    Print(75, 80);
    EXPECT_EQ(Header("FloorArea"), text) << area;
  }
}

TEST_F(PEAReport, ACompanySetGivesItsLinesPaddedAndNoSetGivesNone) {
  CompanyDetailsForPrintRecord &set = CompanyDetailsArray()[3];
  set.CompanyName = "Acme Assessors";
  set.CompanyAddress = "1 Energy Way";
  set.CompanyAddress2 = "Unit 4";
  set.CompanyNumbers = "0113 000000";
  // The set's own SAP disclaimer must not reach this page; the check below expects the PEA text
  // whether or not a company is chosen.
  set.DisclaimerSAPText = "Our own disclaimer";
  // A logo file that does not exist leaves the Logo cell empty and does not stop the print.
  set.LogoFileName = Path("missing-logo.png");
  Print(75, 80, 3);
  EXPECT_EQ(Company("CompanyName"), "Acme Assessors");
  EXPECT_EQ(Company("CompanyAddress1"), "1 Energy Way");
  EXPECT_EQ(Company("CompanyAddress2"), "Unit 4");
  // The phone number takes the first free line after the address, and the lines left over are
  // empty.
  EXPECT_EQ(Company("CompanyAddress3"), "Tel: 0113 000000");
  EXPECT_EQ(Company("CompanyAddress4"), "");
  EXPECT_EQ(Company("CompanyAddress5"), "");
  EXPECT_EQ(Company("Disclaimer"), TdmPredictiveEnergyAssessmentReport::PEADisclaimer());
  EXPECT_EQ(Company("Logo"), "");

  // Without a company the table still has its row, with empty cells; a missing row would give the
  // placeholder text here.
  Print(75, 80, 0);
  EXPECT_EQ(Company("CompanyName"), "");
  EXPECT_EQ(Company("CompanyAddress1"), "");
  EXPECT_EQ(Company("Disclaimer"), TdmPredictiveEnergyAssessmentReport::PEADisclaimer());
}

TEST_F(PEAReport, PrintingASecondDwellingLeavesNoRowOfTheFirst) {
  Print(75, 80);
  auto second = std::make_unique<TSAP_10_Dwelling>();
  second->BuildingDescription = "Flat 2";
  FItem.SetCalcResults(ResultsXml(60, 62));
  FModule.PrintReport(second.get(), &FItem, 0, QString());
  const TReportData data = FModule.ReportData();
  // Header and Company read row 0 alone, so a row left over behind it would be seen just by these
  // counts.
  ASSERT_EQ(data.Find("Header")->Rows.size(), 1u);
  ASSERT_EQ(data.Find("CompanyDetails")->Rows.size(), 1u);
  EXPECT_EQ(Header("Title"), "Flat 2");
  // The second dwelling has no project lines, so "Plot 5" here would be left from the first.
  EXPECT_EQ(Header("ProjectName"), "");
  EXPECT_EQ(FPreviews, 2) << "without a file name the bound preview shows the page";
}

TEST_F(PEAReport, ExportingWithAFileNameWritesOnePageWithTheChartsAndNoPreview) {
  // Set directly, because Print passes no file name and would take the preview road.
  FItem.SetCalcResults(ResultsXml(84, 86));
  const QString file = Path("Plot 5 - House A_1 - PEA.pdf");
  FModule.PrintReport(FDwelling.get(), &FItem, 0, file);
  EXPECT_EQ(FPreviews, 0);
  ASSERT_TRUE(QFileInfo::exists(file));
  const TPdfText pdf = ReadPdfFile(file);
  ASSERT_EQ(pdf.Pages, 1);
  const QString text = pdf.All();
  for (const char *expected :
       {"Predicted Energy Assessment", "(39-54)", "(21-38)", "(92+)", "Energy Efficiency Rating",
        "Environmental Impact (CO2) Rating", "Very enviromentally friendly - lower CO2 emissions",
        "Calculated by Veltrane Calculation Engine SAP 10.2",
        "Dwelling type:", "Date of assessment:", "Produced by:", "85 m2", "Plot 5", "1 High Street",
        "Wales", "84", "86", "Approval of QEL Vuvazavi by BRE applies only to the software"})
    EXPECT_GE(Occurrences(text, expected), 1) << expected;
  // Rating 38 belongs to the band below, so the label has to start at 39.
  EXPECT_EQ(Occurrences(text, "(38-54)"), 0);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(SavePdfPagesAsPng(f.readAll(), "pea_page"), 1);

  // The folder does not exist, so the file cannot be written, and the caller must hear of it by
  // the report's own exception.
  const QString bad = Path("no such folder/PEA.pdf");
  EXPECT_THROW(FModule.PrintReport(FDwelling.get(), &FItem, 0, bad),
               EPredictiveEnergyAssessmentReport);
}

} // namespace
