// The detailed U-value calculation, its total and floor terms, and the ground floor and
// basement details of the U-value report, written as a PDF and read back.

#include "PrintTestSupport.h"
#include "ReportConstructionBuilders.h"
#include "TestSupport.h"
#include "common.h"
#include "uCalculateUvalue.h"
#include "uCompanyDetails.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uUSectionsToPrint.h"
#include "uUValueDetails.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueReport.h"
#include "uUvalueReportPdf.h"
#include "uUvalueSingle.h"

#include <QDir>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

namespace {

using reportbuild::Add;
using reportbuild::Bridge;
using reportbuild::Material;

// Entries count from the outside face, which is index 0, so the layers added here take 1 to 5 and
// the mineral wool is c.Layer(4). One bridged layer gives 2^1 = 2 heat flow paths. The
// construction is left uncalculated, so a test can still change layers before it calls
// CalculateUvalue.
void BuildTimberFrameWall(TConstruction &c) {
  Add(c, Material("Brick outer leaf", 102.5, 0.77));
  // A conductivity of 0 cannot give a resistance from thickness, so the cavity passes its
  // resistance of 0.18 directly.
  Add(c, Material("Cavity", 50, 0, 0.18));
  Add(c, Material("OSB sheathing", 9, 0.13));
  // The softwood takes a fraction of 0.15 and leaves 0.85 to the wool. The first test looks for
  // that 0.85 in the lower limit's figures.
  Bridge(Add(c, Material("Mineral wool", 140, 0.035)), "Softwood", 0.13, 0.15);
  Add(c, Material("Plasterboard", 12.5, 0.21));
}

// The steel studs conduct at 50 against 0.038 for the wool, so even a fraction of 0.01 sets the
// two resistance limits well apart. The frame type and flange width must be in place before
// CalculateUvalue, which then yields the weight p that the steel frame test reads.
void BuildSteelFrameWall(TConstruction &c) {
  Add(c, Material("Render board", 12, 0.3));
  Add(c, Material("PIR board", 50, 0.022));
  Bridge(Add(c, Material("Mineral wool", 150, 0.038)), "Steel studs", 50, 0.01);
  Add(c, Material("Plasterboard", 12.5, 0.21));
  c.ConstructionSteelFrameType = id_ColdOrHybridSteelFrame;
  c.ConstructionSteelFlangeWidth = id_SteelFlangNotLessThan80mm;
}

// Sets the element, surface resistances and ground data before adding the layers, and leaves the
// calculation to the caller. The tests below rely on this: they change the edge insulation, region
// or floor type after this call and calculate afterwards.
void BuildSuspendedFloor(TConstruction &c) {
  c.ConstructionElement = id_USuspendedGroundFloor;
  c.SetSurfRes(0.04, 0.17, -1, -1);
  c.SetSurfaceNames();
  c.FloorPOverA = 0.5;
  c.GroundFloorType = id_SupendedFloor;
  // The deck's underside has a surface resistance of its own, which the detailed calculation
  // prints as a separate line.
  c.zSuspendedGroundFloorUndersideSurfaceResistance = 0.2;
  Add(c, Material("Chipboard", 22, 0.13));
  Bridge(Add(c, Material("Wool", 150, 0.04)), "Joists", 0.13, 0.12);
  Add(c, Material("Void", 200, 0, 0.2));
}

// Bridged layers of different bridges make twice the paths each: Count layers give 2^Count.
void BuildManyPathWall(TConstruction &c, int Count) {
  Add(c, Material("Brick", 102.5, 0.77));
  // Thickness and bridge fraction grow with i: the first quilt is 21 mm with a 0.06 batten, the
  // sixth 26 mm with 0.11. Names carry the number, so the bridges differ and their paths multiply
  // instead of merging.
  for (int i = 1; i <= Count; ++i)
    Bridge(Add(c, Material(Format("Quilt %d", i), 20 + i, 0.04)), Format("Batten %d", i), 0.13,
           0.05 + 0.01 * i);
  Add(c, Material("Plasterboard", 12.5, 0.21));
}

// The report code keeps its plan, page lists, sections and fastener lines in globals. This fixture
// puts them back to a known start around each test, and Write leaves the plan and page state of
// the last report there for the test to read.
class DetailedCalculationTest : public printtest::PrintStateTest {
protected:
  // The base class prepares its print state first, then the report's own globals are reset on top
  // of it.
  void SetUp() override {
    PrintStateTest::SetUp();
    Reset();
  }
  // Reset creates a new set of sections, so these are freed once more afterwards to leave none
  // allocated. The base class is torn down last, in the reverse order of SetUp.
  void TearDown() override {
    Reset();
    FreeSectionsToPrint();
    PrintStateTest::TearDown();
  }
  // Static and without arguments, so tests that write several reports in a loop can call it
  // between cases. SetUp runs once per test, not once per case, and would leave the lists of the
  // previous case in place.
  static void Reset() {
    CompanyDetailsArray()[1] = CompanyDetailsForPrintRecord{};
    DefaultUvalueDisclaimer().clear();
    // The old sections are released before new ones are created, so choices made by an earlier
    // report do not carry over.
    FreeSectionsToPrint();
    CreateSectionsToPrint();
    FastenerReportLines.clear();
    FastenerResultLines.clear();
    MechFastCorrList.clear();
    // The page lists belong to the report written last. One test reads LayerPageList after
    // writing, so the list must not hold pages of an earlier report.
    ClearUvaluePageLists();
  }

  // Writes the report, checks that it has the pages it counted and that nothing runs off the
  // paper or into the footer, and returns the text of each page.
  QStringList Write(TConstruction &c, const QString &Name) {
    // Name becomes part of a file name here and in the screenshot below, so it must not contain
    // characters a file name cannot hold. A repeated name within one test overwrites the earlier
    // file.
    const QString file = QDir(FDir.path()).filePath(Name + ".pdf");
    QString error;
    // EXPECT is used throughout this method because the ASSERT macros of GoogleTest return without
    // a value and do not compile in a function that returns one.
    EXPECT_TRUE(SaveUvalueReportPdf(c, &FProject, file, error)) << qPrintable(error);
    QPdfDocument pdf;
    EXPECT_EQ(pdf.load(file), QPdfDocument::Error::None);
    // The page count the writer kept while printing must agree with the pages that really stand in
    // the file.
    EXPECT_EQ(pdf.pageCount(), PrintState().PageCount);
    QStringList pages;
    // An empty directory name means that no images are kept. The pages are rendered in either
    // case, since the margin checks need them.
    const QString shots = vuvtest::ScreenshotDir();
    for (int page = 0; page < pdf.pageCount(); ++page) {
      SCOPED_TRACE(page + 1);
      pages << pdf.getAllText(page).text();
      // Page sizes come in points of 1/72 inch, so multiplying by 100/72 renders at 100 pixels per
      // inch. An A4 page of 595 x 842 points becomes about 826 x 1169 pixels, and a pixel distance
      // divided by 100 is inches.
      const QImage image = pdf.render(page, (pdf.pagePointSize(page) * 100 / 72).toSize());
      if (!shots.isEmpty())
        image.save(QDir(shots).filePath(Format("detailed %s %d.png", Name, page + 1)));
      // At this scale 40 pixels are 0.4 inch, the least blank margin accepted at the left and
      // right edges.
      const QRect ink = printtest::InkBounds(image);
      EXPECT_GE(ink.left(), 40);
      EXPECT_LE(ink.right(), image.width() - 40);
      // The lowest 0.75 inch holds the footer and is cut off before measuring. What remains may
      // reach 20 pixels, or 0.2 inch, below the page bottom the writer worked with.
      const QRect body = printtest::InkBounds(
          image, QRect(0, 0, image.width(), int((A4HeightInches - 0.75) * 100)));
      EXPECT_LE(body.bottom(), int(PrintState().PageBottomInches * 100) + 20);
    }
    return pages;
  }

  // The directory and the PDFs in it are removed when the fixture is destroyed, so a test leaves
  // no files behind.
  QTemporaryDir FDir;
  TUvalueAndSAPProject FProject;
  // Must be declared before FScoped, which holds a pointer to it. Members are destroyed in reverse
  // order, so the scope ends while the service it points to still exists.
  TRecordingPromptService FPrompts;
  TScopedPromptService FScoped{&FPrompts};
};

// The text read back has runs of spaces and line breaks as single spaces; so do the texts
// looked for.
QString Flat(QString Text) {
  // Column gaps and line wraps in a PDF come back as varying white space. The four spaces expected
  // before "Stud spacing" therefore match whatever gap the reader returns, provided both sides
  // pass through here.
  Text.replace(QRegularExpression("\\s+"), " ");
  return Text;
}

// The pages of the detailed calculation, joined and flattened.
QString DetailedPages(const QStringList &Pages) {
  // Pages are picked by their title. Continuation pages contain the same title followed by
  // "(continued)", so they are included as well. With no such page the result is empty, which the
  // unbridged test relies on. The line break keeps the last word of one page apart from the first
  // word of the next.
  QString all;
  for (const QString &page : Pages)
    if (page.contains("Detailed U-value Calculation Results"))
      all += page + "\n";
  return Flat(all);
}

// The expected texts are formatted from the model's own fields after the calculation. The test
// thus ties each printed figure to its source and does not depend on fixed results.
TEST_F(DetailedCalculationTest, OneBridgedLayerPrintsAllPartsOnOnePageWithTheModelsFigures) {
  TConstruction c(QStringLiteral("Timber frame"), QString());
  BuildTimberFrameWall(c);
  CalculateUvalue(c, false);
  ASSERT_EQ(c.GetConstructionHeatFlowPaths(), 2);

  const QStringList pages = Write(c, "timber frame");
  // The plan is a global filled while the report is written, so it can be read only after Write.
  ASSERT_EQ(UvalueReportPlan().DetailedCalculationPages, 1);
  const QString text = DetailedPages(pages);
  ASSERT_FALSE(text.isEmpty());
  EXPECT_FALSE(text.contains("(continued)"));
  const double rnb = c.getUnBridgedThermalResistance(id_ReturnUK);
  // The path label is given only as far as "Mineral wo", so a name shortened to fit its column
  // still matches. Object(1) is the second path because the list counts from 0; a fraction of 0.15
  // is looked for as "15.000%".
  for (const QString &expected :
       {QStringLiteral("Construction includes 1 bridged layer"), QStringLiteral("Bridged layer"),
        QStringLiteral("Mineral wool (L1)"), QStringLiteral("bridged by Softwood (B1)"),
        QStringLiteral("Path 1 - Mineral wo"), QStringLiteral("Path 2 - Softwood"),
        QStringLiteral("Resistance and fraction of heat flow paths"), Format("%0.3f m²K/W", rnb),
        QStringLiteral("Upper resistance limit"), Format(" = %0.3fm²K/W", c.UpperLimit),
        QStringLiteral("Lower resistance limit"), Format(" = %0.3fm²K/W", c.LowerLimit),
        QStringLiteral("Total resistance of wall"),
        Format("(%0.3f + %0.3f) / 2 = %0.2f m²K/W", c.UpperLimit, c.LowerLimit,
               (c.UpperLimit + c.LowerLimit) / 2),
        Format("%0.3f%%", c.HeatPathList.Object(1)->Fraction * 100)})
    EXPECT_TRUE(text.contains(Flat(expected))) << qPrintable(expected) << "\n" << qPrintable(text);
  // "Bridged layer" is also found inside "Bridged layers", so the check for the singular proves
  // nothing until the plural is ruled out.
  EXPECT_FALSE(text.contains("Bridged layers"));
  EXPECT_FALSE(text.contains("Calculation of U-value for floor deck"));
  // The lower limit's figures are those of the layer the model added up.
  const TLayer &wool = *c.Layer(4);
  // The wool's share is 1 - 0.15 = 0.85 and its resistance 0.140 / 0.035 = 4, so the text looked
  // for is "(0.850/4.000)".
  EXPECT_TRUE(text.contains(Format("(%0.3f/%0.3f)", 0.85, wool.GetRoundedThermalResistance(0))))
      << qPrintable(text);

  // The card's U-value stands in the report.
  TUValueDetails card;
  // The call fills the card through the pointer. The text is then looked for in the whole report,
  // since the U-value need not stand on the detailed pages.
  c.getCombinedUvalueStr(false, true, false, id_ReturnUK, true, &card, false);
  EXPECT_TRUE(pages.join("\n").contains(card.UValue())) << qPrintable(card.UValue());
}

// Without a bridge there is a single heat flow path and no upper or lower limit to explain. The
// plan must count no pages for the section, and no page may carry its title.
TEST_F(DetailedCalculationTest, AnUnbridgedConstructionHasNoDetailedCalculation) {
  TConstruction c(QStringLiteral("Solid wall"), QString());
  Add(c, Material("Brick", 215, 0.77));
  Add(c, Material("Plaster", 13, 0.5));
  CalculateUvalue(c, false);
  const QStringList pages = Write(c, "unbridged");
  EXPECT_EQ(UvalueReportPlan().DetailedCalculationPages, 0);
  EXPECT_TRUE(DetailedPages(pages).isEmpty());
}

// Compares the section page by page, so DetailedPages, which joins the pages, cannot be used here.
// The expected break depends on the table being too long for one page, which 2^6 = 64 paths make
// sure of.
TEST_F(DetailedCalculationTest, APageBreakInThePathTableRepeatsTheLastPathUnderContinued) {
  TConstruction c(QStringLiteral("Many paths"), QString());
  BuildManyPathWall(c, 6);
  CalculateUvalue(c, false);
  const int paths = c.GetConstructionHeatFlowPaths();
  ASSERT_EQ(paths, 64);

  const QStringList pages = Write(c, "many paths");
  const int B = UvalueReportPlan().DetailedCalculationPages;
  // Without a second page there is no break to test, so the test stops here instead of passing on
  // nothing.
  ASSERT_GE(B, 2);
  QStringList section;
  for (const QString &page : pages)
    if (page.contains("Detailed U-value Calculation Results"))
      section << Flat(page);
  // The pages printed must be as many as planned. This also guards the indexing of section below.
  ASSERT_EQ(section.size(), B);
  EXPECT_TRUE(section[0].contains("Bridged layers"));
  EXPECT_FALSE(section[0].contains("(continued)"));
  for (int k = 1; k < B; ++k)
    EXPECT_TRUE(section[k].contains("Detailed U-value Calculation Results (continued)")) << k;

  // Every path's figures stand in the table; one that ends a page starts the next one again.
  const double rnb = c.getUnBridgedThermalResistance(id_ReturnUK);
  // Builds the sum of one path, the unbridged resistance plus the path's own. The nested format
  // leaves two spaces before the second equals sign, which is why the result goes through Flat
  // before it is looked for.
  const auto figures = [&](int i) {
    const THeatPathObject &p = *c.HeatPathList.Object(i);
    return Format("%s = %0.3f m²K/W", Format(" = %0.3f + %0.3f ", rnb, p.Resistance),
                  rnb + p.Resistance);
  };
  int repeated = 0;
  // Counts for each path the pages that show its figures. A count of 0 means that the path was
  // lost at a break; a count above 1 is tallied as repeated.
  for (int i = 0; i < paths; ++i) {
    int on = 0;
    for (const QString &page : section)
      on += page.contains(Flat(figures(i))) ? 1 : 0;
    EXPECT_GE(on, 1) << "path " << i + 1 << " lost";
    repeated += on > 1 ? 1 : 0;
  }
  EXPECT_GE(repeated, 1);
  // The page after the break goes on with the table's own head and its limits follow.
  const QString &last = section.last();
  EXPECT_TRUE(last.contains("Upper resistance limit"));
  EXPECT_TRUE(last.contains("Total resistance of wall"));
}

// Layers outside the loft space lie along the slope and have their resistance multiplied by the
// cosine of the pitch. Those below the loft lie flat and keep their full value.
TEST_F(DetailedCalculationTest, ThePitchedRoofShowsTheCosineOnlyBeforeTheLoftSpace) {
  TConstruction c(QStringLiteral("Pitched roof"), QString());
  c.ConstructionElement = id_UPitchedRoofz;
  c.RoofPitch = 35;
  c.SetSurfRes(0.1, 0.04, -1, -1);
  c.SetSurfaceNames();
  Add(c, Material("Tiles", 12, 1.0));
  TLayerParams loft = Material("Roof space", 0, 0, 0.2);
  // The type marks where the slope ends, so it has to be set on the parameters before the layer is
  // added.
  loft.NewLayerType = id_LoftSpace;
  Add(c, loft);
  Bridge(Add(c, Material("Quilt", 100, 0.044)), "Joists", 0.13, 0.08);
  Add(c, Material("Plasterboard", 12.5, 0.21));
  CalculateUvalue(c, false);

  const QString text = DetailedPages(Write(c, "pitched roof"));
  const double tiles = c.Layer(1)->GetRoundedThermalResistance(0);
  // The tiles have 0.012 / 1.0 = 0.012. Times cos 35° = 0.819 this gives 0.0098, looked for as
  // "0.010 m²K/W (0.012 * cos(35.0))".
  EXPECT_TRUE(text.contains(Format("%0.3f m²K/W (%0.3f * cos(35.0))",
                                   tiles * std::cos(35 * 3.14159265358979 / 180), tiles)))
      << qPrintable(text);
  // Looks only at the 60 characters from the board's name on, enough for its own row. The cosine
  // of the tiles stands elsewhere in the same text and must not count.
  const qsizetype board = text.indexOf("Plasterboard");
  ASSERT_GE(board, 0);
  EXPECT_FALSE(text.mid(board, 60).contains("cos(")) << qPrintable(text.mid(board, 60));
  EXPECT_TRUE(text.contains("Total resistance of roof"));
}

// For a light steel frame the total is p times the upper limit plus (1 - p) times the lower limit,
// not their plain mean. The printed formula and the model's uncorrected U-value are both held
// against that.
TEST_F(DetailedCalculationTest, TheLightSteelFrameWallWeighsItsLimitsAndPrintsTheCardsUvalue) {
  TConstruction c(QStringLiteral("Steel frame"), QString());
  BuildSteelFrameWall(c);
  CalculateUvalue(c, false);
  // A p of 0 would reduce the weighted sum to the lower limit alone, and the checks below would
  // say little.
  ASSERT_GT(c.LightSteelFrame_p, 0);

  const QStringList pages = Write(c, "steel frame");
  const QString text = DetailedPages(pages);
  const double p = c.LightSteelFrame_p;
  // The stud depth of 150.0 mm equals the thickness of the bridged wool. The builder sets no stud
  // spacing, so 400.0 mm is what the construction starts with.
  for (const QString &expected :
       {QStringLiteral("Light steel-frame construction - Cold frame or Hybrid type"),
        QStringLiteral("Stud depth, d : 150.0 mm    Stud spacing, s : 400.0 mm"),
        Format("Flange width : not exceeding 80mm    p : %0.3f", p),
        Format("(%0.3f x %0.3f + (1 - %0.3f) x %0.3f) = %0.2f m²K/W", p, c.UpperLimit, p,
               c.LowerLimit, p * c.UpperLimit + (1 - p) * c.LowerLimit)})
    EXPECT_TRUE(text.contains(Flat(expected))) << qPrintable(expected) << "\n" << qPrintable(text);
  // This is the end of the plain mean's formula, which must not be printed beside the weighted
  // one.
  EXPECT_FALSE(text.contains(") / 2 = "));
  // The weighted total is the model's: its inverse is the U-value before corrections.
  EXPECT_NEAR(1 / (p * c.UpperLimit + (1 - p) * c.LowerLimit),
              c.getUnmodifiedCombinedMethodUvalue(), 1e-9);

  TUValueDetails card;
  c.getCombinedUvalueStr(false, true, false, id_ReturnUK, true, &card, false);
  // contains() is true for an empty text, so an empty card would let the next check pass.
  ASSERT_FALSE(card.UValue().isEmpty());
  EXPECT_TRUE(pages.join("\n").contains(card.UValue())) << qPrintable(card.UValue());
}

// The same wall is written twice, with and without an air gap correction on the wool, so that the
// sum of corrections falls on either side of 3 % of 1 / Rt.
TEST_F(DetailedCalculationTest, TheThreePercentRulePicksTheShortOrTheLongSentence) {
  const struct {
    const char *Name;
    double AirGapDeltaU;
    bool Long;
  } cases[] = {{"no corrections", 0, false}, {"air gaps above three percent", 0.04, true}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.Name);
    Reset();
    TConstruction c(QStringLiteral("Timber frame"), QString());
    BuildTimberFrameWall(c);
    // The correction goes in before the calculation so that both the limits check and the U-value
    // take it into account.
    c.Layer(4)->AirGapDeltaU = k.AirGapDeltaU;
    CalculateUvalue(c, false);
    const QString text = DetailedPages(Write(c, QString::fromLatin1(k.Name)));
    const double U = c.getCombinedMethodUvalue();
    const QString shortForm =
        Format("(Delta Uf + Delta Ug + Delta Up + Delta Ur) is less than 3%% of (1 / Rt) so U = "
               "(1 / Rt) + (Delta Ur) + (Delta Urc) = %0.2f W/m²K",
               U);
    const double dUg = c.getTotalDeltaUg(nullptr, id_ReturnUK);
    // The zeros stand for the corrections this wall does not have, leaving the air gap term alone
    // in the sum. Rt is the plain mean of the limits, since the wall has no steel frame.
    const QString longForm =
        Format("U = (1 / Rt) + (Delta Uf + Delta Ug + Delta Up + Delta Urc2 + Delta Urc2) = "
               "(1/%0.4f) + %0.4f + %0.4f + %0.4f + %0.4f + %0.4f = %0.2f W/m²K",
               (c.LowerLimit + c.UpperLimit) / 2, 0.0, dUg, 0.0, 0.0, 0.0, U);
    const QString &flat = text;
    // Each sentence is compared with the flag instead of merely looked for, so a report that
    // prints both or neither fails in both cases.
    EXPECT_EQ(flat.contains(Flat(shortForm)), !k.Long) << qPrintable(flat);
    EXPECT_EQ(flat.contains(Flat(longForm)), k.Long) << qPrintable(longForm) << "\n"
                                                     << qPrintable(flat);
    // The air gap line is expected in both cases, whichever sentence follows it.
    EXPECT_TRUE(flat.contains(Format("Correction for air gaps, Delta Ug = %0.4fW/m²K", dUg)));
  }
}

// ---- Suspended floor: the floor terms of the detailed calculation ----

TEST_F(DetailedCalculationTest, TheSuspendedFloorPrintsItsDeckGroundVoidAndFloorUvalues) {
  const struct {
    const char *Name;
    EdgeInsulationTypes Edge;
    const char *EdgeLine; // empty: no edge insulation lines
    QString Prefix;
  } cases[] = {
      {"horizontal edge insulation", id_HorizEdgeInsulation, "Horizontal edge insulation",
       QStringLiteral("2 x ")},
      {"vertical edge insulation", id_VertEdgeInsulation, "Vertical edge insulation", QString()},
      {"no edge insulation", id_NoEdgeInsulation, "", QString()}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.Name);
    Reset();
    TConstruction c(QStringLiteral("Suspended floor"), QString());
    BuildSuspendedFloor(c);
    // The insulation's size and conductivity are set even in the case without edge insulation,
    // which shows that the type alone decides whether its lines are printed.
    c.EdgeInsulationType = k.Edge;
    c.EIInsulationWidthDepth = 600;
    c.EIInsulationThickness = 50;
    c.EIInsulationConductivity = 0.025;
    CalculateUvalue(c, false);
    const QStringList pages = Write(c, QString::fromLatin1(k.Name));
    const QString text = DetailedPages(pages);

    // The floor's limits describe the deck, so Rf is their mean and 1 / Rf is the deck's U-value
    // used in the sums below.
    const double Rf = (c.UpperLimit + c.LowerLimit) / 2;
    // The width or depth is kept in millimetres and enters the formula in metres: 600 gives 0.600.
    const double D = c.EIInsulationWidthDepth / 1000;
    const QString psi =
        Format("Psi = -(%0.3f / Pi) x [ln((%s%0.3f/ %0.3f) + 1) - ln((%s%0.3f/ (%0.3f + %0.3f)) + "
               "1) = %0.3f",
               c.EarthConductivity, k.Prefix, D, c.GroundFloor_dt, k.Prefix, D, c.GroundFloor_dt,
               c.GroundFloor_ddash, c.GroundFloor_EdgeReductionFactor);
    // The terms build on one another: dg gives Ug, the void gives Ux, and the two act side by side
    // below the deck. Hence 1 / U = 1 / Uf + 1 / (Ug + Ux). The results come from the GroundFloor
    // fields of the calculation.
    for (const QString &expected :
         {QStringLiteral("Calculation of U-value for floor deck (Uf)"),
          QStringLiteral("Deck underside surface resistance"),
          QStringLiteral("Total resistance of suspended ground floor"),
          Format("(%0.3f + %0.3f) / 2 = %0.2f m²K/W", c.UpperLimit, c.LowerLimit, Rf),
          Format("%0.3f m²K/W", 1 / Rf), QStringLiteral("Calculation of U-value for ground (Ug)"),
          Format("Equivalent thickness of ground, dg = %0.3f + %0.3f(%0.3f + %0.3f + %0.3f) = "
                 "%0.3fm",
                 c.WallThickness, c.EarthConductivity,
                 c.zSuspendedGroundFloorSubfloorGroundSurfaceResistance,
                 c.ResistanceOfInsulationOnGroundRg, c.zgetExternalSurfaceResistance(0),
                 c.GroundFloor_dg),
          Format("Ug = ((2 x %0.3f) / ((Pi x %0.3f) + %0.3f)) x ln(((Pi x %0.3f) / %0.3f) + 1) = "
                 "%0.3f",
                 c.EarthConductivity, c.GroundFloor_BDashz, c.GroundFloor_dg, c.GroundFloor_BDashz,
                 c.GroundFloor_dg, c.GroundFloor_Ug),
          QStringLiteral("Calculation of U-value for sub-floor void (Ux)"),
          Format("Ux = (2 x (%0.3f x %0.3f / %0.3f)) + (1450 x (%0.3f x %0.3f x %0.3f / %0.3f)) = "
                 "%0.3f",
                 c.MeterFloorHeightAboveExtGround, c.UnderfloorWallUvalue, c.GroundFloor_BDashz,
                 c.VentOpening, c.AverageWindSpeed, c.WindShieldFactor, c.GroundFloor_BDashz,
                 c.GroundFloor_Ux),
          QStringLiteral("Floor U-value, U:"),
          Format("1 / U = (1 / %0.3f) + (1 / (%0.3f + %0.3f)) = %0.3f", 1 / Rf, c.GroundFloor_Ug,
                 c.GroundFloor_Ux, 1 / c.GroundFloor_GroundFloorUvalue),
          Format("U = %0.3f W/m²K", c.GroundFloor_GroundFloorUvalue)})
      EXPECT_TRUE(text.contains(Flat(expected))) << qPrintable(expected) << "\n"
                                                 << qPrintable(text);
    // The ground's dg is the model's sum of the printed terms.
    EXPECT_NEAR(c.WallThickness +
                    c.EarthConductivity *
                        (c.zSuspendedGroundFloorSubfloorGroundSurfaceResistance +
                         c.ResistanceOfInsulationOnGroundRg + c.zgetExternalSurfaceResistance(0)),
                c.GroundFloor_dg, 1e-9);
    EXPECT_FALSE(text.contains("Total resistance of wall"));
    // The first character of an empty text is the terminator, so this is false for the case
    // without edge insulation.
    if (*k.EdgeLine) {
      EXPECT_TRUE(text.contains(QString::fromLatin1(k.EdgeLine))) << qPrintable(text);
      EXPECT_TRUE(text.contains(Flat(psi))) << qPrintable(psi) << "\n" << qPrintable(text);
      EXPECT_EQ(text.count("ln((2 x "), k.Prefix.isEmpty() ? 0 : 2);
    } else {
      // The search heeds case and covers the detailed pages only, so the line "Edge insulation
      // position" of the ground floor block does not disturb it.
      EXPECT_FALSE(text.contains("edge insulation"));
      EXPECT_FALSE(text.contains("Psi ="));
    }
    // The ground floor block stands on the first page.
    EXPECT_TRUE(pages[0].contains("Ground Floor Details")) << qPrintable(pages[0]);
    TUValueDetails card;
    c.getCombinedUvalueStr(false, true, false, id_ReturnUK, true, &card, false);
    EXPECT_TRUE(pages.join("\n").contains(card.UValue())) << qPrintable(card.UValue());
  }
}

// ---- Ground floor and basement details ----

TEST_F(DetailedCalculationTest, TheGroundBlockShowsTheLinesOfItsFloorKind) {
  // Wraps the builder so that the capturing lambdas below can start from the same floor and change
  // it afterwards.
  const auto suspended = [](TConstruction &c) { BuildSuspendedFloor(c); };
  const auto solid = [](TConstruction &c) {
    c.ConstructionElement = id_USolidGroundFloorz;
    c.GroundFloorType = id_SolidFloor;
    c.FloorPOverA = 0.4;
    Add(c, Material("Screed", 65, 1.15));
    Add(c, Material("PIR", 100, 0.022));
    Add(c, Material("Slab", 150, 1.13));
  };
  // Lines that belong to a void below the floor or to its deck. A solid floor has neither, so the
  // whole list is used as its absent texts.
  const QStringList subfloor = {"Height of floor above ground, h:",
                                "Average wind speed, V:",
                                "Ventilation opening area, E:",
                                "Deck resistance",
                                "Beam web width",
                                "Screed depth",
                                "Subfloor ground resistance"};
  // Build is a std::function because some cases capture the lambdas above, which a plain function
  // pointer cannot hold. Most values in Shown keep the colon that precedes them in the block, so a
  // similar word elsewhere does not match.
  const struct {
    const char *Name;
    std::function<void(TConstruction &)> Build;
    QStringList Shown;
    QStringList Absent;
  } cases[] = {
      {"suspended, deck given",
       suspended,
       {"Ground Floor Details", ": Suspended floor", ": EN ISO 13370:2007",
        "Height of floor above ground, h:", ": 0.225 m", "U-value of sub-floor walls, Uw:",
        ": 1.700 W/m²K", "Ventilation opening area, E:", ": 0.0015 m²/m", "Deck resistance",
        "Edge insulation position", ": None"},
       {"Screed depth", "Beam web width", "Insulation thickness", "Edge insulation material"}},
      {"suspended, deck calculated, edge insulated",
       [&](TConstruction &c) {
         // Must run first: it sets the floor type to suspended, which the next line replaces.
         suspended(c);
         c.GroundFloorType = id_BeamAndBlockFloor;
         // With the deck calculated, the block lists screed, block and beam figures in place of
         // the single deck resistance line. The case above expects the opposite.
         c.CalcDeck = true;
         c.BlockAndBeamDescription = QStringLiteral("T-beams with infill blocks");
         // Vertical insulation is described by its depth, so "Insulation depth" is expected and
         // "Insulation width" must be absent.
         c.EdgeInsulationType = id_VertEdgeInsulation;
         c.InsulationName = QStringLiteral("XPS perimeter board");
         c.EIInsulationWidthDepth = 450;
         c.EIInsulationThickness = 50;
         c.EIInsulationConductivity = 0.03;
         c.EdgeBlockDiscription = QStringLiteral("Trench fill");
       },
       {": Beam & Block floor", ": T-beams with infill blocks", "Screed depth", ": 50mm",
        "Screed conductivity", "Block thickness", "Block width", ": 440mm", "Beam web width",
        "Beam conductivity", ": 1.130W/mK", ": Vertical", ": XPS perimeter board",
        "Insulation depth", ": 450mm", "Insulation thickness", ": 0.030W/mK", ": Trench fill"},
       {"Deck resistance", "Insulation width"}},
      {"solid",
       solid,
       {"Ground Floor Details", ": Solid floor", "Thermal conductivity of ground:"},
       subfloor},
      {"suspended in Australia",
       [&](TConstruction &c) {
         suspended(c);
         // The floor is the same as in the first case; the region alone suppresses both blocks.
         c.ConstructionProjectRegion = id_Australia_UvalueRegion;
       },
       {},
       {"Ground Floor Details", "Basement Details"}},
      {"basement wall",
       [](TConstruction &c) {
         c.ConstructionElement = id_BasementWall;
         // For a basement wall this height is printed as the average basement depth, ": 2.5m".
         c.MeterFloorHeightAboveExtGround = 2.5;
         c.EIInsulationThickness = 80;
         c.EIInsulationConductivity = 0.022;
         c.InsulationName = QStringLiteral("PIR under slab");
         Add(c, Material("Concrete", 250, 2.0));
         Add(c, Material("PIR", 80, 0.022));
       },
       {"Basement Details", ": BS EN ISO 13370:2007", ": Basement wall", "Average basement depth",
        ": 2.5m", "Basement floor insulation", ": PIR under slab", ": 80.0mm", ": 0.022W/mK"},
       {"Ground Floor Details"}},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.Name);
    Reset();
    TConstruction c(QString::fromLatin1(k.Name), QString());
    k.Build(c);
    CalculateUvalue(c, false);
    const QStringList pages = Write(c, QString::fromLatin1(k.Name));
    // The pages are searched together, since this test is about the lines of the block and not
    // about the page they stand on.
    const QString all = Flat(pages.join("\n"));
    for (const QString &shown : k.Shown)
      EXPECT_TRUE(all.contains(shown)) << qPrintable(shown) << "\n" << qPrintable(all);
    for (const QString &absent : k.Absent)
      EXPECT_FALSE(all.contains(absent)) << qPrintable(absent);
  }
}

// However full the layer table leaves its page, the ground block fits where the plan puts it,
// and the result below it too.
TEST_F(DetailedCalculationTest, AGroundBlockThatDoesNotFitMovesWholeToTheNextPage) {
  // Tries layer counts from 34 to 52 in steps of 2 and stops at the first one that pushes the
  // block to its own page. The exact count depends on row heights, so none is fixed here.
  bool moved = false;
  for (int count = 34; count <= 52 && !moved; count += 2) {
    SCOPED_TRACE(count);
    Reset();
    TConstruction c(QStringLiteral("Long floor"), QString());
    BuildSuspendedFloor(c);
    for (int i = 0; i < count; ++i)
      Add(c, Material(Format("Board %d", i + 1), 10, 0.13));
    CalculateUvalue(c, false);
    const QStringList pages = Write(c, Format("long floor %d", count));
    // One heading in the whole report shows, at every count tried, that the block was neither
    // dropped nor printed on both sides of a break.
    int blocks = 0;
    for (const QString &page : pages)
      blocks += int(page.count("Ground Floor Details"));
    EXPECT_EQ(blocks, 1);
    if (UvalueReportPlan().GroundDetailsPages == 1) {
      moved = true;
      // With the layer table confined to one page, the page right after it is the block's, which
      // makes pages[1] the place to look.
      ASSERT_EQ(LayerPageList().size(), 1);
      EXPECT_FALSE(pages[0].contains("Ground Floor Details"));
      EXPECT_TRUE(pages[1].contains("Ground Floor Details"));
    }
  }
  // If a change of layout moves the break out of the tried range, the test fails here instead of
  // passing without having seen a move.
  EXPECT_TRUE(moved) << "no layer count left too little room for the block";
}

} // namespace
