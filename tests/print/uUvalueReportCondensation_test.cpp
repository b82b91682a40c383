// The condensation risk analysis and the BS 5250 moisture page, written to PDF and read back:
// layer order, the interface rows, the older method's cells, the moisture tables and their
// totals, and the report pages that carry them.

#include "ReportPdfTestSupport.h"
#include "uCalculateUvalue.h"
#include "uCompanyDetails.h"
#include "uConstruction.h"
#include "uPromptService.h"
#include "uUSectionsToPrint.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueReport.h"
#include "uUvalueReportCondensation.h"
#include "uUvalueReportPdf.h"
#include "uUvalueReportSections.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Passing LayerCount() - 1 puts each new layer just before the last one, the closing surface, so
// successive calls stack in call order: with two surfaces present the first call uses index 1, the
// second 2, the third 3. The returned pointer lets a test write results straight into the layer.
TLayer *Add(TConstruction &c, const QString &name, double mm, double lambda, double vapour) {
  TLayerParams p;
  p.NewName = name;
  p.NewLayerType = id_Normal;
  p.NewThickness = mm;
  p.Newlambda = lambda;
  p.NewVpResV = vapour;
  p.NewDensity = 1000;
  p.NewSpecificHeatCapacity = 1000;
  p.NewMoistSens = 1;
  return c.AddLayer(c.LayerCount() - 1, false, new TLayer(p), true);
}

// Both condition arrays hold 24 values: the temperature of month m at index m and its humidity at
// m + 12. The external temperature climbs one degree a month, from 4 in January to 4 + 11 = 15 in
// December, so a printed month can be told from the others.
void Climate(TConstruction &c) {
  for (std::size_t m = 0; m < 12; ++m) {
    c.ExtConditions[m] = 4 + double(m);
    c.ExtConditions[m + 12] = 85;
    c.IntConditions[m] = 20;
    c.IntConditions[m + 12] = 55;
  }
  // The winter and summer design values are stored apart from the monthly arrays, so a test can
  // clear one set and keep the other.
  c.InternalWntTemp = 20;
  c.InternalWntRH = 55;
  c.ExternalWntTemp = 4;
  c.ExternalWntRH = 85;
  c.InternalSumTemp = 22;
  c.InternalSumRH = 60;
  c.ExternalSumTemp = 17;
  c.ExternalSumRH = 75;
}

// Three inner layers between the two surfaces, calculated.
void BuildThreeLayers(TConstruction &c, UElementTypes Element) {
  c.ConstructionElement = Element;
  c.SetSurfaceNames();
  Add(c, QStringLiteral("Alpha board"), 20, 0.13, 50);
  Add(c, QStringLiteral("Beta insulation"), 100, 0.035, 5);
  Add(c, QStringLiteral("Gamma slab"), 150, 1.13, 100);
  // The climate goes in before the calculation, which would otherwise run on conditions that were
  // not yet set.
  Climate(c);
  CalculateUvalue(c, false);
}

// Interface temperatures no other figure of the page shares: layer i shows 71.i.
void MarkInterfaces(TConstruction &c) {
  // The extra 0.01 keeps each value clear of a rounding boundary: layer 3 holds 71.31 and prints
  // as 71.3. Callers mark after BuildThreeLayers, so the marks are the last values written before
  // drawing.
  for (int i = 0; i < c.LayerCount(); ++i)
    c.Layer(i)->InterfaceTempBelow = 71 + 0.1 * i + 0.01;
}

// Uses the same formula as MarkInterfaces, at the one decimal the page prints. The two must change
// together, or the searches look for text that was not drawn.
QString Marked(int i) {
  return Format("%0.1f", 71 + 0.1 * i + 0.01);
}

class CondensationSectionsTest : public printtest::PrintStateTest {
protected:
  // The company record, the section choices and the page lists are shared outside the fixture.
  // Resetting them here, after the base class has set up its own state, keeps one test's choices
  // from reaching the next.
  void SetUp() override {
    PrintStateTest::SetUp();
    CompanyDetailsArray()[1] = CompanyDetailsForPrintRecord{};
    FreeSectionsToPrint();
    CreateSectionsToPrint();
    ClearUvaluePageLists();
  }
  // Undoes the fixture's own state first and leaves the base class until last, the reverse of
  // SetUp.
  void TearDown() override {
    FreeSectionsToPrint();
    ClearUvaluePageLists();
    PrintStateTest::TearDown();
  }

  // The section drawn on a page of its own; the page's text.
  QString Section(const QString &Name, const std::function<void()> &Draw) {
    const QString file = QDir(FDir.path()).filePath(Name + ".pdf");
    // EXPECT is used because the fatal ASSERT macros need a function returning void. A failure
    // here is recorded and the function still returns text to its caller.
    EXPECT_TRUE(reportpdf::DrawSectionPdf(file, Draw));
    QPdfDocument pdf;
    EXPECT_EQ(pdf.load(file), QPdfDocument::Error::None);
    reportpdf::ExpectPagesOnPaper(pdf, "condensation " + Name);
    // Only the first page is read. A file that did not load has no pages and gives an empty
    // string, so reading page 0 is not attempted.
    return pdf.pageCount() > 0 ? pdf.getAllText(0).text() : QString();
  }

  QTemporaryDir FDir;
  TUvalueAndSAPProject FProject;
  TRecordingPromptService FPrompts;
  // Declared after FPrompts because it holds its address: members are destroyed in reverse order,
  // so the scope ends while the service still exists.
  TScopedPromptService FScoped{&FPrompts};
};

TEST(WorstCondensationText, GivesNothingUpToATenthOneDecimalUpToTenAndNoneAbove) {
  // Both limits belong to the lower band: exactly 0.1 still gives nothing, and exactly 10 still
  // keeps its decimal as 10.0. Above ten the value is rounded, not cut, so 12.6 reads 13. Months
  // count from 1.
  const struct {
    double Peak;
    int Month;
    const char *Expected;
  } cases[] = {{0.05, 1, ""},           {0.1, 5, ""},
               {0.11, 3, "0.1 in Mar"}, {5.2, 1, "5.2 in Jan"},
               {10, 12, "10.0 in Dec"}, {12.6, 2, "13 in Feb"},
               {250.4, 7, "250 in Jul"}};
  for (const auto &k : cases)
    EXPECT_EQ(WorstCondensationText(k.Peak, k.Month), QString::fromLatin1(k.Expected)) << k.Peak;
}

// The position is start + 2 * (interface - 1) * width, with interfaces counted from 1. For the
// third one that is 3.0 + 2 * 2 * 0.5 = 5.0. The two columns are the Gc and Ma values of one
// interface.
TEST(InterfaceColumnX, StepsTwoColumnsPerInterface) {
  EXPECT_DOUBLE_EQ(InterfaceColumnX(1, 3.0, 0.5), 3.0);
  EXPECT_DOUBLE_EQ(InterfaceColumnX(2, 3.0, 0.5), 4.0);
  EXPECT_DOUBLE_EQ(InterfaceColumnX(3, 3.0, 0.5), 5.0);
}

// Floors read from the ground up, other elements from the outside in; every listed layer but
// the last is followed by the row of the interface below it.
TEST_F(CondensationSectionsTest, LayersAndInterfaceRowsFollowTheHeatFlowOrder) {
  const struct {
    const char *Name;
    UElementTypes Element;
    bool BottomUp;
  } cases[] = {{"wall", id_UWall, false}, {"floor", id_UFloor, true}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.Name);
    TConstruction c(QString::fromLatin1(k.Name), QString());
    BuildThreeLayers(c, k.Element);
    MarkInterfaces(c);
    const QString text =
        Section(QString::fromLatin1(k.Name), [&] { PrintCondensationRiskAnalysis(0, 5, &c); });
    ASSERT_TRUE(
        text.contains("Winter Condensation Risk Analysis (no account taken of thermal bridges)"))
        << qPrintable(text);

    const int n = c.LayerCount();
    // Two surfaces plus the three inner layers. The loops below rely on this count, so a different
    // one stops the test.
    ASSERT_EQ(n, 5);
    // Holds the layer indexes in the order the page should list them: 0, 1, 2, 3, 4 for the wall
    // and 4, 3, 2, 1, 0 for the floor.
    std::vector<int> order;
    for (int i = 0; i < n; ++i)
      order.push_back(k.BottomUp ? n - 1 - i : i);
    qsizetype at = 0;
    for (std::size_t j = 0; j < order.size(); ++j) {
      const int i = order[j];
      // The printed number is the layer's own index plus one, not its place in the list, so the
      // floor's list opens with 5 and ends with 1.
      const QString name = Format("%d %s", i + 1, c.Layer(i)->LayerName);
      const qsizetype nameAt = text.indexOf(name);
      // A name that is not found gives -1, which is below the starting value 0, so this catches a
      // missing layer as well as one out of order.
      ASSERT_GE(nameAt, at) << qPrintable(name) << "\n" << qPrintable(text);
      at = nameAt;
      if (j + 1 < order.size()) {
        // The temperature of layer i has to stand between its own name and the next listed name.
        // In the floor case 71.4 follows layer 5 and comes before layer 4.
        const qsizetype rowAt = text.indexOf(Marked(i));
        EXPECT_GT(rowAt, nameAt) << qPrintable(Marked(i));
        const QString next = Format("%d %s", order[j + 1] + 1, c.Layer(order[j + 1])->LayerName);
        EXPECT_LT(rowAt, text.indexOf(next)) << qPrintable(Marked(i));
      } else {
        // Which mark is absent depends on the direction: 71.4 for the wall, whose list ends at
        // index 4, and 71.0 for the floor, whose list ends at index 0.
        EXPECT_FALSE(text.contains(Marked(i))) << "the last layer has no interface row";
      }
    }
  }
}

TEST_F(CondensationSectionsTest, AGroundFloorListsItsLayersWithoutTitleOrRows) {
  TConstruction c(QStringLiteral("Slab"), QString());
  BuildThreeLayers(c, id_USolidGroundFloorz);
  MarkInterfaces(c);
  const QString text = Section("ground floor", [&] { PrintCondensationRiskAnalysis(0, 5, &c); });
  EXPECT_FALSE(text.contains("Condensation Risk Analysis")) << qPrintable(text);
  // The layer names are still required, so an empty page cannot satisfy the checks for the absent
  // title and rows.
  for (int i = 0; i < c.LayerCount(); ++i) {
    EXPECT_TRUE(text.contains(Format("%d %s", i + 1, c.Layer(i)->LayerName)));
    EXPECT_FALSE(text.contains(Marked(i)));
  }
}

TEST_F(CondensationSectionsTest, TheOlderMethodShowsWorstAndPeakBuildupWithTheirMonths) {
  TConstruction c(QStringLiteral("Wall"), QString());
  BuildThreeLayers(c, id_UWall);
  c.SetUse2003CondensationMethod(true);
  c.NewBuildingUse = QStringLiteral("Dwelling use zebra");
  c.ColdestMonth = 1;
  // One row per inner layer, covering the three forms of the cell: 0.05 is too small to show, 5.2
  // keeps a decimal and 12.6 becomes 13. Only the second row has a cumulative peak, 40.4 in month
  // 2, which prints as 40 in Feb.
  const struct {
    double Peak;
    int Month;
    double Cumulative;
    int CumulativeMonth;
  } peaks[] = {{0.05, 3, 0, 0}, {5.2, 1, 40.4, 2}, {12.6, 2, 0, 0}};
  // Indexes 1 to 3 skip the surface at index 0. The results are written after the calculation so
  // that they replace its figures.
  for (int i = 1; i <= 3; ++i) {
    TLayer &l = *c.Layer(i);
    l.PeakBuildup = peaks[i - 1].Peak;
    l.PeakMonth = peaks[i - 1].Month;
    l.CumlativePeakBuildup = peaks[i - 1].Cumulative;
    l.CumlativePeakMonth = peaks[i - 1].CumulativeMonth;
  }
  const QString text = Section("older method", [&] { PrintCondensationRiskAnalysis(0, 5, &c); });
  for (const char *expected : {"Dwelling use zebra", "Jan (worst)", "Worst", "Cond.", "Peak",
                               "5.2 in Jan", "13 in Feb", "40 in Feb", "Conden-", "sation",
                               "Worst case internal / external conditions for graph : "
                               "20.0°C @ 55.0%RH / 4.0°C @ 85.0%RH"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << qPrintable(text);
  // March is given only to the layer with the 0.05 peak, so finding it anywhere would mean that
  // this cell had been filled.
  EXPECT_FALSE(text.contains("in Mar")) << "a peak of 0.05 g/m² leaves the cell empty";
  EXPECT_FALSE(text.contains("Buildup period"));
}

TEST_F(CondensationSectionsTest, TheCurrentMethodShowsTheConditionsAndSeasonBuildup) {
  TConstruction c(QStringLiteral("Wall"), QString());
  BuildThreeLayers(c, id_UWall);
  c.SetUse2003CondensationMethod(false);
  c.BuildUpPeriod = 60;
  c.Layer(2)->AirGapDeltaU = 0.01;
  // The two seasons get opposite signs so that their sum differs from both: 14.4 - 3.3 = 11.1. The
  // winter page should show 14 and 11, the summer page -3 and 11.
  c.Layer(2)->SetWinterBuildupBelow(14.4);
  c.Layer(2)->SetSummerBuildupBelow(-3.3);
  // Words only: the layer column wraps long names.
  const QString winter =
      Section("winter", [&] { PrintCondensationRiskAnalysis(0, 5, &c); }).simplified();
  for (const char *expected : {"Winter Condensation Risk Analysis",
                               "Internal / External Conditions : 20.0°C @ 55.0%RH / "
                               "4.0°C @ 85.0%RH",
                               "Buildup period 60 days", "Annual",
                               "Beta insulation (Delta U\" = 0.010W/m²K)", "Yes", "No"})
    EXPECT_TRUE(winter.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                              << qPrintable(winter);
  // The season's build-up, then winter and summer together.
  EXPECT_TRUE(winter.contains(QRegularExpression("\\b14\\s+11\\b"))) << qPrintable(winter);

  const QString summer =
      Section("summer", [&] { PrintCondensationRiskAnalysis(1, 6, &c); }).simplified();
  EXPECT_TRUE(summer.contains("Summer Condensation Risk Analysis"));
  EXPECT_TRUE(summer.contains(Format("Internal / External Conditions : %0.1f°C @ %0.1f%%RH / "
                                     "%0.1f°C @ %0.1f%%RH",
                                     c.InternalSumTemp, c.InternalSumRH, c.ExternalSumTemp,
                                     c.ExternalSumRH)))
      << qPrintable(summer);
  // The pattern starts with a space or the start of the text because a word boundary does not
  // match between a space and a minus sign.
  EXPECT_TRUE(summer.contains(QRegularExpression("(^|\\s)-3\\s+11\\b"))) << qPrintable(summer);
}

TEST_F(CondensationSectionsTest, TheMoisturePageListsOnlyInnerCondensingInterfaces) {
  TConstruction c(QStringLiteral("Wall"), QStringLiteral("As built zebra"));
  BuildThreeLayers(c, id_UWall);
  // Inner layer 2 condenses onto layer 3; the surfaces and the last inner layer never count.
  c.Layer(0)->WaterBuildup[0] = 5;
  // This is a decoy: if the last inner layer were listed, its 7 g would print as 0.00700, which is
  // checked for below.
  c.Layer(3)->WaterBuildup[0] = 7;
  TLayer &upper = *c.Layer(2);
  // Layer values are in grams and the page prints kilograms to five decimals, so 12.3 becomes
  // 0.01230 and the 20.5 accumulated by the second month becomes 0.02050.
  upper.WaterBuildup[0] = 12.3;
  upper.CumlativeBuildup[0] = 12.3;
  upper.CumlativeBuildup[1] = 20.5;
  // The totals are set by hand to go with the build-up written above, since no calculation runs
  // after it. 20.5 matches the highest accumulated value and 4.2 prints as 0.00420.
  c.OverallPeakCumlative = 20.5;
  c.AnualTotal = 4.2;

  const QString text = Section("moisture", [&] { PrintMoisturePage(&c); });
  for (const char *expected :
       {"Structure element",
        ": Wall",
        "Description",
        ": As built zebra",
        "Condensation calculations performed in accordance with BS5250:2021",
        "Condensation is occuring at the following layers interfaces:-",
        "Interface 1 : Beta insulation / Gamma slab",
        "Month",
        "(%RH)",
        "(C°)",
        "Gc",
        "Ma",
        "(Kg/m²)",
        "0.01230",
        "0.02050",
        "20.00",
        "85.00",
        "15.00",
        "Gc = Monthly moisture accumulation per area at an interface",
        "Ma = Accumulated moisture content per area at an interface",
        "Peak accumulated moisture content per area at interface (Ma) = 0.02050 Kg/m²",
        "Annual moisture accumulation = 0.00420 Kg/m²"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << qPrintable(text);
  // Interfaces are numbered by their place among those listed, not by layer: layer index 2 is
  // Interface 1, and a second heading would mean a surface or the last inner layer had been
  // counted.
  EXPECT_FALSE(text.contains("Interface 2")) << qPrintable(text);
  EXPECT_FALSE(text.contains("0.00700")) << "the last inner layer is over a surface";
  for (const QString &month : MonthShortNames)
    EXPECT_TRUE(text.contains(month)) << qPrintable(month);
}

TEST_F(CondensationSectionsTest, AMoisturePageWithoutCondensationStillPrintsConditionsAndTotals) {
  const struct {
    const char *Name;
    bool TwoLayers; // fewer than four layers: no interface at all
  } cases[] = {{"no condensation", false}, {"too few layers", true}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.Name);
    TConstruction c(QStringLiteral("Wall"), QString());
    if (k.TwoLayers) {
      // One board between two surfaces makes three layers, so there is no pair of inner layers to
      // form an interface. The 9 g in April must therefore not bring up a column.
      Add(c, QStringLiteral("Only board"), 20, 0.13, 50)->WaterBuildup[3] = 9;
      Climate(c);
    } else {
      BuildThreeLayers(c, id_UWall);
    }
    const QString text = Section(QString::fromLatin1(k.Name), [&] { PrintMoisturePage(&c); });
    EXPECT_FALSE(text.contains("Interface 1")) << qPrintable(text);
    // The line break limits the match to a column heading standing alone; an explanatory line
    // starting "Gc =" would not match.
    EXPECT_FALSE(text.contains("Gc\n")) << "no interface columns";
    // The summary does not claim condensation that the table does not show.
    EXPECT_FALSE(text.contains("Condensation is occuring")) << qPrintable(text);
    for (const char *expected :
         {"No condensation is predicted at any layer interface.", "Dec", "20.00",
          "Peak accumulated moisture content per area at interface (Ma) = 0.00000 Kg/m²",
          "Annual moisture accumulation = 0.00000 Kg/m²"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                              << qPrintable(text);
  }
}

// The report with condensation results: the moisture page after the layer tables, then the
// winter and the summer analysis, each on the page the plan gives it.
TEST_F(CondensationSectionsTest, TheReportCarriesTheMoisturePageAndBothSeasonsAtTheEnd) {
  TUSectionsToPrint &sections = *SectionsToPrint();
  sections.PrintCondensationRiskAnalysis = true;
  sections.PrintSummerCondensation = true;
  sections.ISOMoisturePage = true;
  TConstruction c(QStringLiteral("Wall"), QString());
  BuildThreeLayers(c, id_UWall);
  c.SetUse2003CondensationMethod(false);
  // Calculates again once the method is chosen, so the results in the report belong to that method
  // and not to the earlier run in BuildThreeLayers.
  CalculateUvalue(c, true);

  const QString file = QDir(FDir.path()).filePath("report.pdf");
  QString error;
  ASSERT_TRUE(SaveUvalueReportPdf(c, &FProject, file, error, true)) << qPrintable(error);
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
  const QStringList pages = reportpdf::PageTexts(pdf);
  // The number of pages in the file has to agree with the count held in the print state.
  ASSERT_EQ(pages.size(), PrintState().PageCount);
  ASSERT_GE(pages.size(), 4);
  const int n = int(pages.size());
  // Each comparison works both ways: the heading must be on its own page and absent from the
  // others. With five pages the moisture page is index 2, winter 3 and summer 4.
  for (int page = 0; page < n; ++page) {
    SCOPED_TRACE(page + 1);
    EXPECT_EQ(pages[page].contains("Winter Condensation Risk Analysis"), page == n - 2);
    EXPECT_EQ(pages[page].contains("Summer Condensation Risk Analysis"), page == n - 1);
    EXPECT_EQ(pages[page].contains("BS5250:2021"), page == n - 3) << qPrintable(pages[page]);
  }
  reportpdf::ExpectPagesOnPaper(pdf, QStringLiteral("condensation report"));
}

// Conditions that were never set give no condensation pages: the first page says which
// sections are missing and why. The two-season method needs its design values; the moisture
// page needs the months whatever the method.
TEST_F(CondensationSectionsTest, SectionsWithoutConditionsAreLeftOutAndTheFirstPageSaysWhy) {
  const QString risk = QStringLiteral("Condensation risk analysis not included: the "
                                      "environmental conditions of this construction have not "
                                      "been set.");
  const QString both = QStringLiteral("Condensation risk analysis and ISO moisture table not "
                                      "included: the environmental conditions of this "
                                      "construction have not been set.");
  // The word "monthly" keeps this sentence from being found inside the combined one, so each of
  // the three notes can be searched for separately.
  const QString moisture = QStringLiteral("ISO moisture table not included: the monthly "
                                          "environmental conditions of this construction have "
                                          "not been set.");
  // Months alone are enough for the 2003 method, which then prints everything. With two seasons
  // each set of conditions feeds its own section, so having just one of them leaves out just the
  // other section.
  const struct {
    const char *Name;
    bool Method2003;
    bool Months;  // the monthly conditions set
    bool Seasons; // the winter and summer design values set
    QString Note; // empty: nothing left out
    bool RiskPages, MoisturePage;
  } cases[] = {
      {"2003 method, nothing set", true, false, false, both, false, false},
      {"2003 method, months set", true, true, false, QString(), true, true},
      {"two seasons, nothing set", false, false, false, both, false, false},
      {"two seasons, seasons only", false, false, true, moisture, true, false},
      {"two seasons, months only", false, true, false, risk, false, true},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.Name);
    TUSectionsToPrint &sections = *SectionsToPrint();
    sections.PrintCondensationRiskAnalysis = true;
    sections.PrintSummerCondensation = true;
    sections.ISOMoisturePage = true;
    TConstruction c(QStringLiteral("Wall"), QString());
    BuildThreeLayers(c, id_UWall);
    // A newly made construction supplies the unset monthly values, so the test does not have to
    // know how the unset state is stored.
    TConstruction fresh(QStringLiteral("Fresh"), QString());
    if (!k.Months) {
      c.ExtConditions = fresh.ExtConditions;
      c.IntConditions = fresh.IntConditions;
    }
    if (!k.Seasons) {
      // All eight design values are cleared together; zero in each is how this test represents
      // seasons that were not set.
      for (double *v : {&c.InternalWntTemp, &c.InternalWntRH, &c.ExternalWntTemp, &c.ExternalWntRH,
                        &c.InternalSumTemp, &c.InternalSumRH, &c.ExternalSumTemp, &c.ExternalSumRH})
        *v = 0;
    }
    c.SetUse2003CondensationMethod(k.Method2003);
    // Runs after the conditions are cleared and the method is set, so no results from the full
    // climate are carried into the report.
    CalculateUvalue(c, true);

    const QString file = QDir(FDir.path()).filePath(QString::fromLatin1(k.Name) + ".pdf");
    QString error;
    ASSERT_TRUE(SaveUvalueReportPdf(c, &FProject, file, error, true)) << qPrintable(error);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
    const QStringList pages = reportpdf::PageTexts(pdf);
    ASSERT_EQ(pages.size(), PrintState().PageCount);
    const QString all = pages.join('\n');
    EXPECT_EQ(all.contains("Winter Condensation Risk Analysis"), k.RiskPages) << qPrintable(all);
    EXPECT_EQ(all.contains("Summer Condensation Risk Analysis"), k.RiskPages);
    EXPECT_EQ(all.contains("BS5250:2021"), k.MoisturePage);
    // The plan is read after the save and must agree with the pages in the file: a section is
    // flagged as left out exactly when its pages are missing.
    EXPECT_EQ(UvalueReportPlan().RiskAnalysisLeftOut, !k.RiskPages);
    EXPECT_EQ(UvalueReportPlan().MoisturePageLeftOut, !k.MoisturePage);
    // The note can wrap over several lines on the page; collapsing the white space lets it be
    // compared as one sentence.
    const QString first = pages[0].simplified();
    // Exactly the expected note may appear. Where the expected note is empty it equals none of the
    // three, so all of them must be absent.
    for (const QString &note : {risk, both, moisture})
      EXPECT_EQ(first.contains(note), note == k.Note) << qPrintable(note) << "\n"
                                                      << qPrintable(first);
    // This is how unset conditions would read if they were printed as plain zeros instead of being
    // left out.
    EXPECT_FALSE(all.contains("0.0°C @ 0.0%RH / 0.0°C @ 0.0%RH")) << qPrintable(all);
    reportpdf::ExpectPagesOnPaper(pdf, QStringLiteral("condensation left out %1").arg(k.Name));
  }
}

// The first argument stands for the risk analysis and the second for the moisture table. The word
// after "analysis" separates the cases: "not" when it is missing alone, "and" when both are.
TEST(CondensationLeftOutText, NamesWhatIsMissing) {
  EXPECT_TRUE(CondensationLeftOutText(false, false).isEmpty());
  EXPECT_TRUE(CondensationLeftOutText(true, false).startsWith("Condensation risk analysis not"));
  EXPECT_TRUE(CondensationLeftOutText(false, true).startsWith("ISO moisture table not"));
  EXPECT_TRUE(CondensationLeftOutText(true, true).startsWith("Condensation risk analysis and ISO"));
}

} // namespace
