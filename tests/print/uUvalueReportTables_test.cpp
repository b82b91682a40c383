// The junction psi table of the thermal-bridge report, the tapered insulation page and the
// cover sheet's contact block, written to PDF and read back.

#include "ReportPdfTestSupport.h"
#include "uCalculateUvalue.h"
#include "uCompanyDetails.h"
#include "uConstruction.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uUSectionsToPrint.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueReport.h"
#include "uUvalueReportPdf.h"
#include "uUvalueReportSections.h"

#include <QPicture>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Fixture for tests that write a report PDF into a temporary folder and read it back. The company
// details, the chosen sections and the page lists are global state reached through functions, so
// they are reset around each test. The project and the recorded prompts are members and start
// fresh with each fixture object.
class ReportTablesTest : public printtest::PrintStateTest {
protected:
  // The base set-up runs first; the resets then clear what an earlier test may have left. The old
  // section set is freed before a new one is created, so its choices do not carry over.
  void SetUp() override {
    PrintStateTest::SetUp();
    CompanyDetailsArray()[1] = CompanyDetailsForPrintRecord{};
    FreeSectionsToPrint();
    CreateSectionsToPrint();
    ClearUvaluePageLists();
  }
  // Undoes the set-up in the opposite order, the base class last.
  void TearDown() override {
    FreeSectionsToPrint();
    ClearUvaluePageLists();
    PrintStateTest::TearDown();
  }

  QString PdfPath(const QString &Name) const { return QDir(FDir.path()).filePath(Name + ".pdf"); }

  // The thermal-bridge report (kind 16) through the U-value page routine: the counting run,
  // then every page; false when the file cannot be written.
  bool WriteThermalBridgeReport(TConstruction &c, const QString &File) {
    // Emptied once, before the counting run and not between the two runs: the tests compare these
    // lists with the finished file.
    ClearUvaluePageLists();
    {
      // Page number -1 asks for the counting run. Its drawing goes into a picture that is thrown
      // away; what is kept is the page count in the print state. The inner scope ends this painter
      // before its picture is destroyed and before the PDF painter begins.
      QPicture counting;
      QPainter painter(&counting);
      PrintUvaluePage(&painter, -1, 0, 0, false, ReportPdfResolution, ReportPdfResolution, -1, 16,
                      2, &c, &FProject, false, 0, 0);
    }
    const int pages = PrintState().PageCount;
    QPdfWriter writer(File);
    ConfigureReportPdfWriter(writer);
    QPainter painter;
    // A count below 1 gives up before the painter is begun, so a report without pages also comes
    // back as false.
    if (pages < 1 || !painter.begin(&writer))
      return false;
    for (int page = 1; page <= pages; ++page) {
      // Beginning the painter already opens the first page. A newPage call for page 1 would put a
      // blank sheet in front.
      if (page > 1)
        writer.newPage();
      PrintUvaluePage(&painter, page, 0, 0, false, ReportPdfResolution, ReportPdfResolution, -1, 16,
                      2, &c, &FProject, false, 0, 0);
    }
    // Ending the painter completes the PDF, which has to happen before the caller loads the file.
    return painter.end();
  }

  QTemporaryDir FDir;
  TUvalueAndSAPProject FProject;
  // FScoped holds the address of FPrompts, so FPrompts must stay declared before it: members are
  // destroyed in reverse order, and the recorder then outlives the scope.
  TRecordingPromptService FPrompts;
  TScopedPromptService FScoped{&FPrompts};
};

// ---- Junction psi table ----

QString Junction(int i, const QString &Table = QString()) {
  // One junction is a single text with its columns separated by "^". Junction(1) gives
  // "E1^S1^B1^0.18^Junction zebra 1^2.50^0.001^0.001". The last column is not length times psi
  // (2.50 * 0.001 is 0.0025), so the row tells a printed text from a recalculated one. A given
  // Table replaces the first column only.
  return Format("%s^S%d^B%d^0.18^Junction zebra %d^%0.2f^0.%0.3d^%0.3f",
                Table.isEmpty() ? Format("E%d", i) : Table, i, i, i, 1.5 + i, i, 0.001 * i);
}

void FillJunctions(TConstruction &c, int Count) {
  // Numbering starts at 1, so junction i stands at index i - 1 of the collection.
  for (int i = 1; i <= Count; ++i)
    c.JunctionsCollection << Junction(i);
  // The totals are set apart from the rows: the last columns of seventy rows add up to 2.485, not
  // 12.3456. The tests therefore see these fields printed, rounded to 12.346, 234.6 and 0.053.
  c.PLRunningSum = 12.3456;
  c.EnvelopeArea = 234.56;
  c.Yvalue = 0.0527;
}

// Looks at each page for the heading, column heads, totals and page number, and counts the
// junctions over the whole file so that a row lost or repeated at a page break shows.
TEST_F(ReportTablesTest, EveryPageOfTheJunctionTableEndsWithTheTotals) {
  constexpr int count = 70;
  TConstruction c(QStringLiteral("Junctions"), QString());
  FillJunctions(c, count);
  const QString file = PdfPath("junctions");
  ASSERT_TRUE(WriteThermalBridgeReport(c, file));
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
  const QStringList pages = reportpdf::PageTexts(pdf);
  ASSERT_GE(pages.size(), 2) << "seventy rows do not fit one page";
  // The page list and the page count must both agree with the file; a difference points to
  // counting and drawing that broke the table at different places.
  ASSERT_EQ(pages.size(), LayerPageList().size());
  ASSERT_EQ(pages.size(), PrintState().PageCount);

  // One slot more than the count lets the junction number serve as the index; slot 0 stays unused.
  std::vector<int> seen(count + 1, 0);
  for (int page = 0; page < pages.size(); ++page) {
    SCOPED_TRACE(page + 1);
    // Line breaks and runs of blanks become single blanks, so a phrase still matches when the
    // extracted text splits it over lines.
    const QString text = pages[page].simplified();
    EXPECT_TRUE(text.contains(page == 0
                                  ? QStringLiteral("Thermal Bridge Calculation")
                                  : QStringLiteral("Thermal Bridge Calculation (continued)")));
    EXPECT_TRUE(text.contains("Project Information"));
    for (const char *head : {"Table", "Section", "Block", "Target U-value", "Description", "Length",
                             "Psi value", "Psi * L", "L (m)", "(W/mK)", "(W/K)"})
      EXPECT_TRUE(text.contains(head)) << head;
    for (const char *total : {"Total Psi * L (W/K) : 12.346",
                              "Total envelope area containing Thermal Bridges (m²) : 234.6",
                              "Calculated Y Factor for Thermal Bridging (W/m²K) : 0.053"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(total))) << total << "\n" << qPrintable(text);
    EXPECT_TRUE(text.contains(Format("Page %d of %d", page + 1, int(pages.size()))));
    // The captured number identifies the junction on whichever page its row lands. The tally runs
    // over the pages, so after the loop 0 means a lost row and 2 a repeated one.
    const QRegularExpression row("Junction zebra (\\d+)");
    for (auto m = row.globalMatch(text); m.hasNext();)
      ++seen[std::size_t(m.next().captured(1).toInt())];
  }
  for (int i = 1; i <= count; ++i)
    EXPECT_EQ(seen[std::size_t(i)], 1) << "junction " << i;
  // Stored texts print as they stand.
  EXPECT_TRUE(pages[0].contains("0.001")) << qPrintable(pages[0]);
  // The length of junction 1 is 1.5 + 1, stored with two decimals.
  EXPECT_TRUE(pages[0].contains("2.50"));
  reportpdf::ExpectPagesOnPaper(pdf, QStringLiteral("junctions"));
  // The table and its totals stay above the footer.
  for (int page = 0; page < pdf.pageCount(); ++page) {
    // The boxes are in points with y growing downwards, so a bottom smaller than the footer's top
    // means the totals end above it.
    const QRectF totals =
        reportpdf::TextBox(pdf, page, QStringLiteral("Calculated Y Factor for Thermal Bridging"));
    const QRectF footer = reportpdf::TextBox(pdf, page, Format("Page %d of", page + 1));
    EXPECT_LT(totals.bottom(), footer.top()) << "page " << page + 1;
  }
}

TEST_F(ReportTablesTest, AWrappedTableReferenceMakesItsWholeRowTall) {
  TConstruction c(QStringLiteral("Junctions"), QString());
  FillJunctions(c, 3);
  // Index 1 is junction 2. Its neighbours keep their short references, which makes it the one tall
  // row.
  c.JunctionsCollection[1] = Junction(2, QStringLiteral("Alphaxx Betaxxx Gammaxx"));
  const QString file = PdfPath("wrapped junction");
  ASSERT_TRUE(WriteThermalBridgeReport(c, file));
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
  ASSERT_EQ(pdf.pageCount(), 1);
  const QRectF first = reportpdf::TextBox(pdf, 0, QStringLiteral("Alphaxx"));
  const QRectF last = reportpdf::TextBox(pdf, 0, QStringLiteral("Gammaxx"));
  // "S2" is a short cell in the wrapped row and "S3" the same column one row further down.
  const QRectF section = reportpdf::TextBox(pdf, 0, QStringLiteral("S2"));
  const QRectF next = reportpdf::TextBox(pdf, 0, QStringLiteral("S3"));
  EXPECT_GT(last.top(), first.bottom()) << "the reference wraps within its column";
  // Short cells line up with the first line of the wrapped reference, within one point.
  EXPECT_NEAR(section.top(), first.top(), 1.0);
  EXPECT_GT(next.top(), last.bottom()) << "the next row starts below the tallest cell";
  reportpdf::ExpectPagesOnPaper(pdf, QStringLiteral("wrapped junction"));
}

// The counting run must still report one page without any rows, because the helper returns false
// for a count below 1.
TEST_F(ReportTablesTest, AConstructionWithoutJunctionsGivesOnePageWithTheHeading) {
  TConstruction c(QStringLiteral("No junctions"), QString());
  const QString file = PdfPath("no junctions");
  ASSERT_TRUE(WriteThermalBridgeReport(c, file));
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
  ASSERT_EQ(pdf.pageCount(), 1);
  const QString text = pdf.getAllText(0).text().simplified();
  EXPECT_TRUE(text.contains("Thermal Bridge Calculation"));
  EXPECT_TRUE(text.contains("Total Psi * L (W/K) : 0.000"));
}

// ---- Tapered insulation ----

void AddArea(TConstruction &c, TaperTypes Type, const QString &Description, double MinMM, double MM,
             double Area) {
  auto a = std::make_unique<TTaperedArea>();
  a->TaperType = Type;
  a->TaperDescription = Description;
  a->mmTaperMinThickness = MinMM;
  a->mmTaperThickness = MM;
  a->TaperArea = Area;
  a->TaperLambda = 0.025;
  // The U-value grows with the area, which gives rows of different area different figures. An area
  // of 80 has 0.123 + 0.080 = 0.203, and its UA is 0.203 * 80 = 16.240.
  a->TaperUvalue = 0.123 + 0.001 * Area;
  a->UA = a->TaperUvalue * Area;
  // The key is the number of areas before this one, padded to four digits: "0000", then "0001".
  // The collection takes over the area, so a is empty afterwards.
  c.TaperedAreas.Add(Format("%0.4d", c.TaperedAreas.Count()), std::move(a));
}

void BuildTaperedRoof(TConstruction &c) {
  c.ConstructionElement = id_UFlatRoof;
  TLayerParams p;
  p.NewName = QStringLiteral("Tapered PIR zebra");
  p.NewLayerType = id_TapperedLayer;
  p.NewThickness = 50;
  p.Newlambda = 0.025;
  // Inserting at LayerCount() - 1 puts the new layer in front of the last one, which stays last.
  c.AddLayer(c.LayerCount() - 1, false, new TLayer(p), true);
  // Preset totals, not sums of the areas a test adds: a row of 80 alone has a UA of 16.240, more
  // than this total.
  c.TaperTotalA = 110.5;
  c.TaperTotalUA = 13.875;
  c.TaperAverageUvalue = 0.1256;
}

QString TaperedPage(const QString &File, TConstruction &c) {
  // Only EXPECT checks are used here, because the ASSERT macros need a function that returns void.
  // A file without pages gives an empty text.
  EXPECT_TRUE(reportpdf::DrawSectionPdf(File, [&] { PrintTaperedInsulationDetails(&c); }));
  QPdfDocument pdf;
  EXPECT_EQ(pdf.load(File), QPdfDocument::Error::None);
  reportpdf::ExpectPagesOnPaper(pdf, QFileInfo(File).completeBaseName());
  return pdf.pageCount() > 0 ? pdf.getAllText(0).text() : QString();
}

TEST_F(ReportTablesTest, TheTaperedPageShowsTheSummaryAndOneTablePerKindInUse) {
  TConstruction c(QStringLiteral("Tapered roof"), QString());
  BuildTaperedRoof(c);
  AddArea(c, id_RectArea, QStringLiteral("Main area"), 50, 120, 80);
  AddArea(c, id_SumpGullyFlatArea, QStringLiteral("Boards zebra"), 35, 60, 30.5);
  // A third area with neither description nor size, in a kind that already has a row.
  AddArea(c, id_RectArea, QString(), 55, 125, 0);
  const QString text = TaperedPage(PdfPath("tapered"), c);
  for (const char *expected : {"Tapered Insulation Details",
                               "Description: Tapered PIR zebra",
                               "Minimum tapered layer thickness: 50.0 mm",
                               "lambda: 0.025 W/mK",
                               "Total Area: 110.500m²",
                               "Total UA: 13.875W/K",
                               "Average U-value: 0.126W/m²K",
                               "Rectangular area",
                               "Flat boards",
                               "Reference",
                               "d0",
                               "(mm)",
                               "(W/m.K)",
                               "(m²)",
                               "(W/m².K)",
                               "(W/K)",
                               "Main area",
                               "120.0",
                               "80.00",
                               "0.203",
                               "16.240"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << qPrintable(text);
  EXPECT_FALSE(text.contains("Triangular area")) << "kinds without areas print nothing";
  // Flat boards have no d0: "-" stands between the description and the conductivity.
  const QString words = text.simplified();
  // Once the blanks are simplified, the cells of a row follow each other in column order:
  // description, d0, conductivity, thickness, area.
  EXPECT_TRUE(words.contains("Boards zebra - 0.025 60.0 30.50")) << qPrintable(words);
  // 35 is the minimum thickness given to the flat boards; it must not appear in place of the dash.
  EXPECT_FALSE(words.contains("35.0")) << qPrintable(words);
  EXPECT_TRUE(words.contains("Main area 50.0 0.025 120.0 80.00")) << qPrintable(words);
  EXPECT_LT(text.indexOf("Rectangular area"), text.indexOf("Flat boards"));
}

TEST_F(ReportTablesTest, AnEmptyTaperedCellKeepsItsBox) {
  TConstruction c(QStringLiteral("Tapered roof"), QString());
  BuildTaperedRoof(c);
  AddArea(c, id_RectArea, QStringLiteral("First"), 50, 120, 80);
  AddArea(c, id_RectArea, QString(), 50, 120, 80);
  AddArea(c, id_RectArea, QStringLiteral("Third"), 50, 120, 80);
  const QString file = PdfPath("tapered empty cell");
  TaperedPage(file, c);
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
  // The three rows stand one cell height apart though the middle description is empty.
  const QString text = pdf.getAllText(0).text();
  std::vector<double> tops;
  // "120.0" occurs once in each row. Searching again from at + 1 finds the next occurrence, and
  // passing at to TextBox measures that one and not the first.
  for (qsizetype at = text.indexOf("120.0"); at >= 0; at = text.indexOf("120.0", at + 1))
    tops.push_back(reportpdf::TextBox(pdf, 0, QStringLiteral("120.0"), at).top());
  ASSERT_EQ(tops.size(), 3u) << qPrintable(text);
  const double height = reportpdf::TextBox(pdf, 0, QStringLiteral("First")).height();
  // The first check keeps the rows from collapsing onto each other, the second makes both steps
  // equal within half a point.
  EXPECT_GT(tops[1] - tops[0], 0.9 * height);
  EXPECT_NEAR(tops[2] - tops[1], tops[1] - tops[0], 0.5);
}

// A null construction must leave the page blank, yet drawing it still succeeds and gives a
// readable file.
TEST_F(ReportTablesTest, NoTaperedDetailsWithoutAConstruction) {
  const QString file = PdfPath("tapered none");
  ASSERT_TRUE(reportpdf::DrawSectionPdf(file, [] { PrintTaperedInsulationDetails(nullptr); }));
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
  // A blank page (its text is not asked for: the PDF reader leaks on a page without any).
  const QImage image = pdf.render(0, (pdf.pagePointSize(0) * 100 / 72).toSize());
  EXPECT_TRUE(printtest::InkBounds(image).isEmpty());
}

// ---- Cover-sheet contact block ----

void FillProject(TUvalueAndSAPProject &p) {
  p.ProjectDate = QStringLiteral("27/12/2026");
  p.ProjectRef = QStringLiteral("PRJ-42");
  // Empty entries stand between and after the filled ones, so the tests can see whether a gap
  // takes a line. The phone numbers of the client and of the representative are not set here.
  p.ProjectStrs = {QStringLiteral("New school"),
                   QString(),
                   QStringLiteral("Block B"),
                   QString(),
                   QString(),
                   QString()};
  p.Client = {QStringLiteral("Client Co"),
              QStringLiteral("1 High Street"),
              QString(),
              QStringLiteral("Townsville"),
              QString(),
              QString()};
  p.ClientEmail = QStringLiteral("client@example.com");
  p.TechAdvisorName = QStringLiteral("Ada Engineer");
  p.TechAdvisorPhone = QStringLiteral("01234 567890");
  p.LocalRepName = QStringLiteral("Rex Rep");
  p.LocalRepAdd1 = QStringLiteral("Depot Road");
  p.LocalRepMobile = QStringLiteral("07700 900000");
}

TEST_F(ReportTablesTest, TheContactBlockOpensTheCoverSheetWithCentredTitle) {
  const struct {
    const char *Name;
    int Left, Right; // [mm]
  } cases[] = {{"even margins", 15, 15}, {"uneven margins", 40, 10}};
  // On a page 210 mm wide the even margins put the middle at 15 + 180 / 2 = 105 mm, the uneven
  // ones at 40 + 160 / 2 = 120 mm. Only the second case tells centring on the printable width from
  // centring on the paper.
  for (const auto &k : cases) {
    SCOPED_TRACE(k.Name);
    QelSettings().MarginLmm = k.Left;
    QelSettings().MarginRmm = k.Right;
    CompanyDetailsArray()[1].CompanyName = QStringLiteral("Acme Insulation");
    SectionsToPrint()->CoverSheet = true;
    FillProject(FProject);
    TConstruction c(QStringLiteral("Wall"), QString());
    TLayerParams p;
    p.NewName = QStringLiteral("Brick");
    p.NewLayerType = id_Normal;
    p.NewThickness = 100;
    p.Newlambda = 0.77;
    c.AddLayer(c.LayerCount() - 1, false, new TLayer(p), true);
    CalculateUvalue(c, false);

    const QString file = PdfPath(QString::fromLatin1(k.Name));
    QString error;
    ASSERT_TRUE(SaveUvalueReportPdf(c, &FProject, file, error)) << qPrintable(error);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
    // The cover sheet and at least one page behind it.
    ASSERT_GE(pdf.pageCount(), 2);
    const QString text = pdf.getAllText(0).text();
    const QString title = QStringLiteral(
        "U-value calculations and condensation risk analysis by Acme Insulation, 27/12/2026");
    ASSERT_TRUE(text.contains(title)) << qPrintable(text);
    // The title is centred on the printable width [pt].
    const QRectF box = reportpdf::TextBox(pdf, 0, title);
    // The page width goes from points to millimetres (25.4 / 72), the margins are taken off, and
    // the middle goes back to points to compare with the text box.
    const double middle =
        (k.Left + (pdf.pagePointSize(0).width() * 25.4 / 72 - k.Left - k.Right) / 2) * 72 / 25.4;
    EXPECT_NEAR(box.center().x(), middle, 2.0);

    // Split into lines because a list's contains() matches whole entries: "Phone :" must stand
    // alone and is not satisfied by "Phone : 01234 567890".
    const QStringList lines = text.split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts);
    const auto has = [&](const QString &line) {
      return lines.contains(line) || lines.contains(line.simplified());
    };
    for (const char *expected :
         {"Project : PRJ-42", "New school", "Block B", "Client : Client Co", "1 High Street",
          "Townsville", "Phone :", "Fax :", "Email : client@example.com",
          "Calculations by : Ada Engineer", "Phone : 01234 567890", "Representative : Rex Rep",
          "Depot Road", "Mobile : 07700 900000"})
      EXPECT_TRUE(has(QString::fromLatin1(expected))) << expected << "\n" << qPrintable(text);
    // Empty phones (the client's, the representative's) keep their label and colon; empty
    // project and address lines take no line.
    EXPECT_EQ(lines.filter(QRegularExpression("^Phone :$")).size(), 2) << qPrintable(text);
    // The client's address has empty entries before and after the town. The phone label on the
    // very next line shows that the later ones took no space.
    const qsizetype town = lines.indexOf(QStringLiteral("Townsville"));
    ASSERT_GE(town, 0);
    EXPECT_EQ(lines.value(town + 1), QStringLiteral("Phone :"));
    // The entry between these two is empty, so they must be neighbours.
    EXPECT_EQ(lines.value(lines.indexOf(QStringLiteral("New school")) + 1), "Block B");
    EXPECT_LT(text.indexOf("New school"), text.indexOf("Block B"));
    EXPECT_FALSE(text.contains("Construction Type")) << "the cover page holds the block alone";
    reportpdf::ExpectPagesOnPaper(pdf, "contact block " + QString::fromLatin1(k.Name), 20);
  }
}

} // namespace
