// The U-value report written as a PDF and read back: the page plan, the layer-table pages, the
// result, the disclaimer and project items, and the pages of real constructions as pictures.

#include "PrintTestSupport.h"
#include "TestSupport.h"
#include "uCalculateUvalue.h"
#include "uCompanyDetails.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uPrintOutput.h"
#include "uPrintReport.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uUSectionsToPrint.h"
#include "uUValueDetails.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueReport.h"
#include "uUvalueReportPdf.h"
#include "uUvalueSingle.h"

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

namespace {

// ---- Constructions ----

TLayer *Add(TConstruction &c, const TLayerParams &p) {
  // Inserts in front of the last layer, so repeated calls build up the construction from the
  // outside surface inwards and the closing surface stays last. Returns the layer that AddLayer
  // gives back, for settings that TLayerParams is not used for here.
  return c.AddLayer(c.LayerCount() - 1, false, new TLayer(p), true);
}

// A layer is described either by thickness and conductivity, with resistance left at 0, or by a
// fixed resistance with a conductivity of 0, as Cavity and BuildManyLayers do.
TLayerParams Params(const QString &name, LayerTypes type, double mm, double lambda,
                    double resistance = 0) {
  TLayerParams p;
  p.NewName = name;
  p.NewLayerType = type;
  p.NewThickness = mm;
  p.Newlambda = lambda;
  p.NewResistance = resistance;
  return p;
}

// Drawing patterns of the construction graph, as the materials database gives them.
enum : int {
  RigidInsulation = 1,
  QuiltInsulation = 2,
  Plasterboard = 4,
  Plywood = 5,
  Brick = 7,
  Block = 8,
};

// Adds the moisture, mass and drawing data to Params. A vapour resistivity of 0 is passed where
// the caller sets the vapour resistance itself through SetVpResT. Pattern 0, the default, leaves
// the band without a drawing pattern.
TLayerParams Material(const QString &name, double mm, double lambda, double vapourResistivity,
                      double density, double heat, int moist = 1, int pattern = 0) {
  TLayerParams p = Params(name, id_Normal, mm, lambda);
  p.NewVpResV = vapourResistivity;
  p.NewDensity = density;
  p.NewSpecificHeatCapacity = heat;
  p.NewMoistSens = moist;
  p.NewPattern = pattern;
  return p;
}

// The conductivity is 0 and the resistance R stands for the whole layer, whatever its thickness;
// the loft space of the pitched roof has a thickness of 0.
TLayerParams Cavity(const QString &name, LayerTypes type, double mm, double R) {
  return Params(name, type, mm, 0, R);
}

// A layer bridged at regular intervals: w is the width between the bridges and b the width of one.
// Joists of 47 with 553 between them repeat every 600.
TLayer *AddStuds(TConstruction &c, const TLayerParams &p, const QString &bridge,
                 double bridgeLambda, double w, double b) {
  TLayer *l = Add(c, p);
  l->BridgeType = 1;
  l->BridgeName = bridge;
  l->BridgeLambda = bridgeLambda;
  // The bridge is as deep as the layer it crosses, so no depth of its own is set.
  l->BridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
  l->zNonBridgeWidth = w;
  l->zBridgeWidth = b;
  return l;
}

void UkClimate(TConstruction &c) {
  const double outside[12] = {4, 4.5, 6, 8, 11, 14, 16, 17, 14.5, 11, 7, 5};
  // Both arrays hold two runs of twelve months: the first run at m, the second at m + 12. Month 0
  // therefore fills entries 0 and 12, and month 11 entries 11 and 23. Only the first outside run
  // varies over the year.
  for (int m = 0; m < 12; ++m) {
    c.ExtConditions[size_t(m)] = outside[m];
    c.ExtConditions[size_t(m + 12)] = 85;
    c.IntConditions[size_t(m)] = 20;
    c.IntConditions[size_t(m + 12)] = 55;
  }
}

// Five unbridged layers from outside to inside. Other tests rely on these figures: the thermal
// mass test expects results worked out from the thickness, density and heat capacity of the block
// and the plaster, and the cover sheet test looks for the brick's 0.770.
void BuildCavityWall(TConstruction &c) {
  Add(c, Material("Brick outer leaf", 102.5, 0.77, 50, 1700, 800, 1, Brick));
  Add(c, Cavity("Clear cavity", id_UnVentedClearCavityz, 50, 0.18));
  Add(c, Material("PIR board", 90, 0.022, 300, 30, 1400, -1, RigidInsulation));
  Add(c, Material("Dense block", 100, 1.13, 50, 2000, 1000, 1, Block));
  Add(c, Material("Gypsum plaster", 13, 0.5, 6, 1200, 1000, 1, Plasterboard));
}

// Vapour resistances are set directly with SetVpResT, so the resistivity passed to Material is 0
// throughout.
void BuildTimberFrameWall(TConstruction &c) {
  Add(c, Material("Brick outer leaf", 102.5, 0.77, 0, 1700, 800, 1, Brick))->SetVpResT(5.1);
  Add(c, Cavity("Cavity", id_UnVentedClearCavityz, 50, 0.18));
  Add(c, Material("OSB sheathing", 9, 0.13, 0, 650, 1700, 1, Plywood))->SetVpResT(1.8);
  TLayer *wool = Add(c, Material("Mineral wool", 140, 0.035, 0, 30, 1030, -1, QuiltInsulation));
  wool->SetVpResT(0.7);
  wool->BridgeType = 1;
  wool->BridgeName = QStringLiteral("Softwood");
  wool->BridgeLambda = 0.13;
  wool->BridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
  // The share of timber is given outright as 0.15, where AddStuds gives the two widths.
  wool->TLayer_UseUserDefinedThermalBridgeProportion = true;
  wool->TLayer_UserDefinedThermalBridgeProportion = 0.15;
  Add(c, Material("Plasterboard", 12.5, 0.21, 0, 700, 1000, 1, Plasterboard))->SetVpResT(0.6);
  UkClimate(c);
}

void BuildPitchedRoof(TConstruction &c) {
  c.ConstructionElement = id_UPitchedRoofz;
  c.RoofPitch = 35;
  // The last two arguments are -1 here; the tests that calculate two heat flow directions pass a
  // second pair of resistances in their place.
  c.SetSurfRes(0.1, 0.04, -1, -1);
  c.SetSurfaceNames();
  Add(c, Material("Tiles", 12, 1.0, 200, 2000, 800));
  Add(c, Cavity("Roof space", id_LoftSpace, 0, 0.2));
  // Quilt in two layers: the lower 100 mm lies between the joists and is bridged by them, the
  // upper 170 mm runs across unbroken.
  AddStuds(c, Material("Quilt", 100, 0.044, 5, 12, 1030, -1), "Joists", 0.13, 553, 47);
  Add(c, Material("Quilt over joists", 170, 0.044, 5, 12, 1030, -1));
  Add(c, Material("Plasterboard", 12.5, 0.21, 40, 700, 1000));
  c.LoftHatchInsulation = id_25mmLoftHatchInsulation;
  UkClimate(c);
}

void BuildSuspendedFloor(TConstruction &c) {
  c.ConstructionElement = id_USuspendedGroundFloor;
  c.SetSurfRes(0.04, 0.17, -1, -1);
  c.SetSurfaceNames();
  c.FloorPOverA = 0.5;
  c.GroundFloorType = id_SupendedFloor;
  // This is the figure the deck underside line must show, as 0.200, below the layer table.
  c.zSuspendedGroundFloorUndersideSurfaceResistance = 0.2;
  Add(c, Material("Chipboard", 22, 0.13, 50, 650, 1700));
  AddStuds(c, Material("Wool", 150, 0.04, 5, 20, 1000, -1), "Joists", 0.13, 400, 47);
  Add(c, Cavity("Void", id_UnVentedClearCavityz, 200, 0.2));
}

QString LayerName(int i) {
  // Padding to three digits keeps one name from being part of another: a search for "Layer 1"
  // would also find "Layer 10", while "Layer 001" does not occur in "Layer 010". This holds up to
  // 999 layers.
  return Format("Layer %0.3d", i);
}

// Count layers of a fixed resistance, named "Layer 001" on.
void BuildManyLayers(TConstruction &c, int Count) {
  // Starting at 1 makes the number in the name equal to the layer's index, since index 0 is the
  // outside surface.
  for (int i = 1; i <= Count; ++i)
    Add(c, Params(LayerName(i), id_Normal, 0, 0, 0.111))->SetVpResT(1);
}

// ---- The test frame ----

class UvalueReportTest : public printtest::PrintStateTest {
protected:
  void SetUp() override {
    PrintStateTest::SetUp();
    Reset();
  }
  // Reset creates a new section set, so the set still has to be freed afterwards.
  void TearDown() override {
    Reset();
    FreeSectionsToPrint();
    PrintStateTest::TearDown();
  }
  // Restores the global data a report reads: company details, default disclaimer, chosen sections,
  // fastener lines and page lists. A case has to make its own choices after this call, because the
  // section set from before no longer exists.
  static void Reset() {
    CompanyDetailsArray()[1] = CompanyDetailsForPrintRecord{};
    DefaultUvalueDisclaimer().clear();
    FreeSectionsToPrint();
    CreateSectionsToPrint();
    FastenerReportLines.clear();
    FastenerResultLines.clear();
    MechFastCorrList.clear();
    ClearUvaluePageLists();
  }

  QString PdfPath(const QString &Name) const { return QDir(FDir.path()).filePath(Name); }

  // Writes the report and returns the text of each page.
  QStringList WriteAndRead(TConstruction &c, const QString &Name = "report.pdf") {
    const QString file = PdfPath(Name);
    QString error;
    EXPECT_TRUE(SaveUvalueReportPdf(c, &FProject, file, error)) << qPrintable(error);
    QPdfDocument pdf;
    EXPECT_EQ(pdf.load(file), QPdfDocument::Error::None);
    QStringList pages;
    for (int page = 0; page < pdf.pageCount(); ++page)
      pages << pdf.getAllText(page).text();
    return pages;
  }

  QTemporaryDir FDir;
  TUvalueAndSAPProject FProject;
  // The scope is built from the address of the recorder and must be destroyed before it, which
  // this order of declaration ensures.
  TRecordingPromptService FPrompts;
  TScopedPromptService FScoped{&FPrompts};
};

// Which page (from 0) holds each name, -1 when none; a name on two pages fails the test.
std::vector<int> PagesOfNames(const QStringList &Pages, int First, int Last, int Count) {
  std::vector<int> where;
  for (int i = 1; i <= Count; ++i) {
    int found = -1;
    for (int page = First; page <= Last; ++page) {
      const qsizetype times = Pages[page].count(LayerName(i));
      EXPECT_LE(times, 1) << qPrintable(LayerName(i)) << " repeated on page " << page + 1;
      if (times > 0) {
        EXPECT_EQ(found, -1) << qPrintable(LayerName(i)) << " on pages " << found + 1 << " and "
                             << page + 1;
        found = page;
      }
    }
    where.push_back(found);
  }
  return where;
}

// Renders every page at 100 px per inch, saves it for looking at, and checks that all ink is on
// the paper away from its edges and that the body stays above the footer.
void ExpectPagesFit(QPdfDocument &Pdf, const QString &Name, bool CheckSides = true) {
  const QString shots = vuvtest::ScreenshotDir();
  for (int page = 0; page < Pdf.pageCount(); ++page) {
    SCOPED_TRACE(page + 1);
    const QSizeF points = Pdf.pagePointSize(page);
    // Points are 1/72 inch, so the factor 100 / 72 gives pixels at 100 per inch: an A4 page of
    // about 595 by 842 points becomes about 827 by 1169 pixels.
    const QImage image = Pdf.render(page, (points * 100 / 72).toSize());
    ASSERT_FALSE(image.isNull());
    // Pictures are kept only when a screenshot folder is set; the checks below run either way.
    if (!shots.isEmpty())
      image.save(QDir(shots).filePath(Format("uvalue-report %s %d.png", Name, page + 1)));
    const QRect ink = printtest::InkBounds(image);
    ASSERT_FALSE(ink.isEmpty());
    // The side margins are 15 mm (59 px).
    if (CheckSides) {
      // The limit of 40 px leaves about 19 px of play for glyphs and lines that reach a little
      // past the margin.
      EXPECT_GE(ink.left(), 40);
      EXPECT_LE(ink.right(), image.width() - 40);
    }
    EXPECT_LE(ink.bottom(), image.height() - 20);
    // The footer's first line stands 5 of its lines above the paper's foot.
    const QRect body =
        printtest::InkBounds(image, QRect(0, 0, image.width(), int((A4HeightInches - 0.75) * 100)));
    EXPECT_LE(body.bottom(), int(PrintState().PageBottomInches * 100) + 20);
  }
}

// The smallest report: table and result share one page, and no result page is added.
TEST_F(UvalueReportTest, AUvalueOnlyReportIsOnePageAndItsResult) {
  TConstruction c(QStringLiteral("Cavity wall"), QString());
  BuildCavityWall(c);
  CalculateUvalue(c, false);

  const QStringList pages = WriteAndRead(c);
  EXPECT_EQ(PrintState().PageCount, 1 + UvalueReportPlan().ResultPages);
  ASSERT_EQ(UvalueReportPlan().ResultPages, 0);
  // An entry holds the first row of a page and the row after its last. This wall has five layers
  // and two surfaces, so its one page is "0, 7".
  EXPECT_EQ(LayerPageList(), QStringList{Format("0, %d", c.LayerCount())});
  ASSERT_EQ(pages.size(), 1);
  const QString &text = pages[0];
  for (const char *expected :
       {"Project Information", "Construction Type", "Page 1 of 1", "Brick outer leaf", "PIR board",
        "Gypsum plaster", "Total thickness", "Correction factors"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << qPrintable(text);
  // The figure is taken from the construction and formatted like the heading, so the test does not
  // depend on a fixed U-value.
  EXPECT_TRUE(text.contains(Format("U-value = %0.2fW/m²K", c.getCombinedMethodUvalue())))
      << qPrintable(text);
  // The row order is the layer order.
  EXPECT_LT(text.indexOf("Brick outer leaf"), text.indexOf("PIR board"));
  EXPECT_LT(text.indexOf("PIR board"), text.indexOf("Gypsum plaster"));
}

TEST_F(UvalueReportTest, AnOverflowingLayerTableMovesRowsToTheNextPageWithoutLossOrRepeat) {
  constexpr int count = 60;
  TConstruction c(QStringLiteral("Many layers"), QString());
  BuildManyLayers(c, count);
  CalculateUvalue(c, false);

  const QStringList pages = WriteAndRead(c);
  ASSERT_EQ(LayerPageList().size(), 2) << qPrintable(LayerPageList().join(" / "));
  // The second field of the first entry is the row where the next page begins. Taking the break
  // from the plan keeps the test independent of row height and fonts.
  const int split = GetField(LayerPageList()[0], QLatin1Char(','), 2).trimmed().toInt();
  EXPECT_EQ(LayerPageList()[0], Format("0, %d", split));
  EXPECT_EQ(LayerPageList()[1], Format("%d, %d", split, c.LayerCount()));
  ASSERT_EQ(pages.size(), PrintState().PageCount);
  ASSERT_GE(pages.size(), 2);

  // Layer i is row i (row 0 is the outside surface).
  const std::vector<int> where = PagesOfNames(pages, 0, 1, count);
  // The break itself belongs to the second page. If split were 40, "Layer 039" would have to be on
  // the first page and "Layer 040" on the second.
  for (int i = 1; i <= count; ++i)
    EXPECT_EQ(where[size_t(i - 1)], i < split ? 0 : 1) << qPrintable(LayerName(i));
  // The total closes the table and must not appear where the table is merely interrupted.
  EXPECT_TRUE(pages[1].contains("Total thickness"));
  EXPECT_FALSE(pages[0].contains("Total thickness"));
}

TEST_F(UvalueReportTest, AnOutAndInRegionPrintsTheOutwardPagesThenTheInwardPages) {
  QelSettings().DefaultUvalueRegionID = id_NewZealand_UvalueRegion;
  constexpr int count = 120;
  TConstruction c(QStringLiteral("Two directions"), QString());
  c.ConstructionProjectRegion = id_NewZealand_UvalueRegion;
  // Two pairs of surface resistances, one for each direction of heat flow. They differ, so the
  // pages of the two directions can be told apart.
  c.SetSurfRes(0.10, 0.03, 0.16, 0.04);
  BuildManyLayers(c, count);
  CalculateUvalue(c, false);

  const QStringList pages = WriteAndRead(c);
  // Three pages for each direction. The loop then checks that both directions break the table at
  // the same rows.
  ASSERT_EQ(LayerPageList().size(), 6) << qPrintable(LayerPageList().join(" / "));
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(LayerPageList()[k], LayerPageList()[k + 3]);
  // The result may need R pages of its own. They come after the six table pages, so the total is 6
  // + R and the last page has index 5 + R.
  const int R = UvalueReportPlan().ResultPages;
  EXPECT_EQ(PrintState().PageCount, 6 + R);
  ASSERT_EQ(pages.size(), 6 + R);

  const std::vector<int> outward = PagesOfNames(pages, 0, 2, count);
  // The inward table repeats the outward one three pages later, so a layer on page 1 must also be
  // on page 4.
  const std::vector<int> inward = PagesOfNames(pages, 3, 5, count);
  for (int i = 0; i < count; ++i) {
    EXPECT_GE(outward[size_t(i)], 0) << qPrintable(LayerName(i + 1)) << " lost outward";
    EXPECT_EQ(inward[size_t(i)], outward[size_t(i)] + 3) << qPrintable(LayerName(i + 1));
  }
  // The outside surface row shows the resistance of its page's direction.
  const QString out = c.Layer(0)->GetResistanceStr(id_Outwardz);
  const QString in = c.Layer(0)->GetResistanceStr(id_Inwardz);
  // Without this difference the checks of the surface row below could not tell one direction from
  // the other.
  ASSERT_NE(out, in);
  EXPECT_TRUE(pages[0].contains(out));
  EXPECT_FALSE(pages[0].contains(in));
  EXPECT_TRUE(pages[3].contains(in));
  EXPECT_FALSE(pages[3].contains(out));
  // The outward result follows the last outward page, the inward one the last inward page.
  const QString outHeading =
      Format("R-value (Out) = %0.2fm²K/W", 1 / c.getCombinedMethodUvalueOutward());
  const QString inHeading =
      Format("R-value (In) = %0.2fm²K/W", 1 / c.getCombinedMethodUvalueInward());
  for (int page = 0; page < pages.size(); ++page) {
    SCOPED_TRACE(page + 1);
    // Comparing with a condition also checks absence: the heading has to be on this one page and
    // missing from the others.
    EXPECT_EQ(pages[page].contains("R-value (Out)"), page == 2);
    EXPECT_EQ(pages[page].contains("R-value (In)"), page == 5 + R);
  }
  EXPECT_TRUE(pages[2].contains(outHeading)) << qPrintable(pages[2].right(400));
  EXPECT_TRUE(pages[5 + R].contains(inHeading));
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(PdfPath("report.pdf")), QPdfDocument::Error::None);
  ExpectPagesFit(pdf, QStringLiteral("two directions"));
}

TEST_F(UvalueReportTest, ASuspendedFloorEndsItsTableWithTheDeckUndersideLine) {
  TConstruction c(QStringLiteral("Suspended floor"), QString());
  BuildSuspendedFloor(c);
  // A name that occurs nowhere else, given to the last layer, so that finding it in the text would
  // prove the layer was printed as a row.
  c.Layer(c.LayerCount() - 1)->ChangeName(QStringLiteral("Underside surface XYZ"));
  CalculateUvalue(c, false);

  const QStringList pages = WriteAndRead(c);
  ASSERT_FALSE(pages.isEmpty());
  // The page entry still counts up to LayerCount(), although the last layer is replaced by the
  // deck underside line.
  EXPECT_EQ(LayerPageList(), QStringList{Format("0, %d", c.LayerCount())});
  const QString &text = pages[0];
  EXPECT_FALSE(text.contains("Underside surface XYZ")) << "the last layer is not a row";
  const qsizetype deck = text.indexOf("Deck underside surface resistance");
  ASSERT_GE(deck, 0) << qPrintable(text);
  EXPECT_GT(deck, text.indexOf("Void"));
  // Searched from the deck line onwards, because the void above it also has a resistance of 0.2.
  EXPECT_TRUE(text.mid(deck).contains("0.200"));
}

TEST_F(UvalueReportTest, TheDisclaimerAndProjectItemsGoWhereTheSetSays) {
  const QString disclaimer = QStringLiteral("Figures are for guidance only zebra");
  const struct {
    const char *Name;
    bool DisclaimerOnLastPage;
    bool ProjectItems;
  } cases[] = {{"disclaimer in the footers", false, false},
               {"disclaimer page last", true, false},
               {"project items at the top", false, true}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.Name);
    // Each case starts from cleared company details; otherwise the switches of the case before
    // would still be set.
    Reset();
    CompanyDetailsArray()[1].DisclaimerUvalueText = disclaimer;
    CompanyDetailsArray()[1].UvalueDisclaimerOnLastPage = k.DisclaimerOnLastPage;
    CompanyDetailsArray()[1].PrintProjectItems = k.ProjectItems;
    FProject.ProjectRef = QStringLiteral("PRJ-42");
    TConstruction c(QStringLiteral("Cavity wall"), QString());
    // The construction's own reference takes the place of the project's in the project block. That
    // is why "PRJ-42" is expected only when the project items are printed at the page top.
    c.ConstructionProjectRef = QStringLiteral("REF-7");
    BuildCavityWall(c);
    CalculateUvalue(c, false);

    const QStringList pages = WriteAndRead(c, QString::fromLatin1(k.Name) + ".pdf");
    const int count = PrintState().PageCount;
    ASSERT_EQ(pages.size(), count);
    // One table page, any result pages and, in the second case, one more page for the disclaimer.
    ASSERT_EQ(count, 1 + UvalueReportPlan().ResultPages + (k.DisclaimerOnLastPage ? 1 : 0));
    for (int page = 0; page < count; ++page) {
      SCOPED_TRACE(page + 1);
      const bool disclaimerPage = k.DisclaimerOnLastPage && page == count - 1;
      EXPECT_TRUE(pages[page].contains(Format("Page %d of %d", page + 1, count)));
      EXPECT_EQ(pages[page].contains("DISCLAIMER"), disclaimerPage);
      // Without a disclaimer page every footer carries the text; with one only that page.
      EXPECT_EQ(pages[page].contains("zebra"), !k.DisclaimerOnLastPage || disclaimerPage)
          << qPrintable(pages[page]);
    }
    // With project items on, the "Reference" label leaves the page and "Project Number" carries
    // the project's reference.
    EXPECT_EQ(pages[0].contains("Reference"), !k.ProjectItems) << qPrintable(pages[0]);
    EXPECT_EQ(pages[0].contains("Project Number"), k.ProjectItems);
    EXPECT_EQ(pages[0].contains("PRJ-42"), k.ProjectItems);
  }
}

// "Project Information" carries what was entered for the project: its name, reference, address
// and client, unless the construction was given details of its own ("Pass down...").
TEST_F(UvalueReportTest, TheProjectBlockCarriesTheProjectsNameAndReference) {
  // Filled once, outside the loop, because Reset does not touch the project.
  FProject.ProjectDescription = QStringLiteral("Acacia Avenue zebra");
  FProject.ProjectRef = QStringLiteral("PRJ-2041");
  FProject.ProjectStrs[0] = QStringLiteral("12 Acacia Avenue");
  FProject.ProjectStrs[1] = QStringLiteral("Leeds");
  FProject.Client[0] = QStringLiteral("Harbour Homes Ltd");
  FProject.ClientPhone = QStringLiteral("0113 496 0000");
  const struct {
    const char *Name;
    bool OwnDetails;
    bool ProjectItems;
  } cases[] = {{"the project's details", false, false},
               {"the construction's own details", true, false},
               {"the name at the page top", false, true}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.Name);
    Reset();
    CompanyDetailsArray()[1].PrintProjectItems = k.ProjectItems;
    TConstruction c(QStringLiteral("Cavity wall"), QString());
    // One detail of its own is given in each group, and the other address lines stay empty. The
    // checks below expect "Leeds" to be missing then, so the project's address does not fill the
    // gaps line by line.
    if (k.OwnDetails) {
      c.ConstructionProjectRef = QStringLiteral("OWN-7");
      c.ConstructionProjectStrs[0] = QStringLiteral("Plot 9");
      c.ConstructionClient[0] = QStringLiteral("Other Client");
    }
    BuildCavityWall(c);
    CalculateUvalue(c, false);
    const QStringList pages = WriteAndRead(c, QString::fromLatin1(k.Name) + ".pdf");
    ASSERT_FALSE(pages.isEmpty());
    const qsizetype from = pages[0].indexOf("Project Information");
    ASSERT_GE(from, 0) << qPrintable(pages[0]);
    // Cuts out the text between the two headings, so that a hit at the page top does not count as
    // one inside the block.
    const QString block = pages[0].mid(from, pages[0].indexOf("Construction Type") - from);
    // The name is printed once: in the block, or at the page top with the project items.
    EXPECT_EQ(pages[0].count("Acacia Avenue zebra"), 1) << qPrintable(pages[0]);
    EXPECT_EQ(block.contains("Acacia Avenue zebra"), !k.ProjectItems) << qPrintable(block);
    if (k.OwnDetails) {
      for (const char *text : {"Reference", "OWN-7", "Plot 9", "Other Client", "Project"})
        EXPECT_TRUE(block.contains(text)) << text << "\n" << qPrintable(block);
      for (const char *text : {"PRJ-2041", "Leeds", "Harbour Homes Ltd"})
        EXPECT_FALSE(block.contains(text)) << text << "\n" << qPrintable(block);
    } else {
      for (const char *text : {"12 Acacia Avenue", "Leeds", "Client", "Harbour Homes Ltd",
                               "Tel:", "0113 496 0000", "Project"})
        EXPECT_TRUE(block.contains(text)) << text << "\n" << qPrintable(block);
      // The reference stands in the block unless the page top carries it.
      EXPECT_EQ(block.contains("PRJ-2041"), !k.ProjectItems) << qPrintable(block);
      // Searched on the whole page: with the project items on, the reference has moved from the
      // block to the page top.
      EXPECT_TRUE(pages[0].contains("PRJ-2041")) << qPrintable(pages[0]);
    }
  }
}

// A variable layer, the thermal mass page and the cover sheet each take their place in the
// page plan, and the PDF has exactly the pages the counting run promised.
TEST_F(UvalueReportTest, OptionalSectionsTakeThePagesThePlanCounts) {
  // One layer is a placeholder and three alternatives for it go into the separate variable
  // collection, each appended at its current count. Only the 2.0 alternative gets an air gap
  // correction, which the check finds in print as "0.040".
  const auto variableLayers = [](TConstruction &c) {
    c.SetSurfRes(0.1, 0.1, -1, -1);
    Add(c, Params("Block", id_Normal, 0, 0, 0.8))->SetVpResT(10);
    Add(c, Params("Insulation", id_VariableLayer, 0, 0, 1.0))->SetVpResT(2);
    for (double R : {1.0, 2.0, 3.0})
      c.AddLayer(c.VarLayerCollection.Count(), true,
                 new TLayer(Params(Format("Ins %0.1f", R), id_Normal, 0, 0, R)), true)
          ->AirGapDeltaU = R == 2.0 ? 0.04 : 0;
  };
  // Each case has three steps: Build fills the construction, Choose switches sections on, and
  // Check reads the page texts. Check runs after the report is written, because the page lists and
  // the result page count it reads come from that run.
  const struct {
    const char *Name;
    std::function<void(TConstruction &)> Build;
    std::function<void(TUSectionsToPrint &)> Choose;
    std::function<void(const QStringList &)> Check;
  } cases[] = {
      {"variable layers", variableLayers, [](TUSectionsToPrint &) {},
       [](const QStringList &pages) {
         ASSERT_EQ(pages.size(), 1);
         // The three alternatives are rows 0 to 2, written with the row after the last as the end.
         EXPECT_EQ(VariableLayerPageList(), QStringList{"0, 3"});
         for (const char *text : {"Variable Layers", "Ins 1.0", "Ins 2.0", "Ins 3.0", "0.040"})
           EXPECT_TRUE(pages[0].contains(text)) << text << "\n" << qPrintable(pages[0]);
         EXPECT_FALSE(pages[0].contains("U-value =")) << "variable layers have no one U-value";
         EXPECT_FALSE(pages[0].contains("Total thickness"));
       }},
      {"thermal mass", BuildCavityWall, [](TUSectionsToPrint &s) { s.PrintAdmittance = true; },
       [](const QStringList &pages) {
         // The table page and the thermal mass page, with any result pages between them; the
         // thermal mass page comes last.
         ASSERT_EQ(pages.size(), 2 + UvalueReportPlan().ResultPages);
         const QString &last = pages.last();
         for (const char *text :
              {"Thermal Mass Details", "kappa value", "Project Information", "PIR board"})
           EXPECT_TRUE(last.contains(text)) << text << "\n" << qPrintable(last);
         EXPECT_FALSE(last.contains("Construction Type"));
         EXPECT_FALSE(last.contains("Outside surface resistance")) << "surfaces carry no mass";
         EXPECT_FALSE(pages[0].contains("Thermal Mass Details"));
       }},
      {"cover sheet", BuildCavityWall, [](TUSectionsToPrint &s) { s.CoverSheet = true; },
       [](const QStringList &pages) {
         // The cover takes index 0, so the first table page is index 1.
         ASSERT_EQ(pages.size(), 1 + LayerPageList().size() + UvalueReportPlan().ResultPages);
         const QString &table = pages[1];
         for (const char *text : {"Interface", "Dewpoint", "Saturated", "Buildup", "0.770"})
           EXPECT_TRUE(table.contains(text)) << text << "\n" << qPrintable(table);
         EXPECT_FALSE(table.contains("Project Information"));
       }},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.Name);
    Reset();
    // The choice is made after Reset, on the new section set, and before the report is planned.
    k.Choose(*SectionsToPrint());
    TConstruction c(QString::fromLatin1(k.Name), QString());
    k.Build(c);
    UkClimate(c);
    CalculateUvalue(c, true);
    const QStringList pages = WriteAndRead(c, QString::fromLatin1(k.Name) + ".pdf");
    // The number of pages in the file must equal the number counted beforehand, since the footers
    // already print that total.
    EXPECT_EQ(pages.size(), PrintState().PageCount);
    k.Check(pages);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(PdfPath(QString::fromLatin1(k.Name) + ".pdf")), QPdfDocument::Error::None);
    ExpectPagesFit(pdf, QString::fromLatin1(k.Name));
  }
}

TEST_F(UvalueReportTest, TheDispatcherDrawsThePagesOnceRegistered) {
  TConstruction c(QStringLiteral("Cavity wall"), QString());
  BuildCavityWall(c);
  CalculateUvalue(c, false);
  // Hooks the U-value pages into the general report writer. The registration is global and
  // outlives this test unless it is taken back.
  RegisterUvaluePageRoutine();
  TReportRun run;
  run.Construction = &c;
  run.Project = &FProject;
  const QString file = PdfPath("dispatched.pdf");
  const bool written = WriteReportPdf(file, run);
  // Taken back before the result is checked: a failed ASSERT leaves the test at once and would
  // otherwise keep the routine registered for later tests.
  SetUvaluePageRoutine({});
  ASSERT_TRUE(written);
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
  EXPECT_EQ(pdf.pageCount(), PrintState().PageCount);
  EXPECT_TRUE(pdf.getAllText(0).text().contains("Construction Type"));
  // A normal report must not ask or tell the user anything.
  EXPECT_TRUE(FPrompts.Entries().empty());
}

TEST_F(UvalueReportTest, AFailedSaveLeavesNoFileAndKeepsAnOldOne) {
  TConstruction c(QStringLiteral("Cavity wall"), QString());
  BuildCavityWall(c);
  CalculateUvalue(c, false);
  QString error;

  // The folder does not exist, and saving must neither create it nor leave a file behind.
  const QString missingFolder = PdfPath("no such folder/report.pdf");
  EXPECT_FALSE(SaveUvalueReportPdf(c, &FProject, missingFolder, error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(missingFolder));

  // A report without pages (no section chosen) does not replace what is there.
  const QString existing = PdfPath("existing.pdf");
  {
    // The inner scope closes the file, so "old" is on disk before the save is tried.
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  // Switching off the calculation leaves no section to print, so the plan has no pages and the
  // save has to refuse.
  SectionsToPrint()->PrintUvalueCalculation = false;
  EXPECT_FALSE(SaveUvalueReportPdf(c, &FProject, existing, error));
  EXPECT_FALSE(error.isEmpty());
  QFile f(existing);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("old"));
  // The folder listing also shows that no half-written or temporary file remains beside the old
  // one.
  EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList{"existing.pdf"});
}

TEST_F(UvalueReportTest, RealConstructionsPrintTheCardsUvalueOnPagesThatFit) {
  const struct {
    const char *Name;
    std::function<void(TConstruction &)> Build;
  } cases[] = {{"Timber frame wall", BuildTimberFrameWall},
               {"Pitched roof", BuildPitchedRoof},
               {"Suspended ground floor", BuildSuspendedFloor}};
  // Three bridged constructions go through calculation and printing, and the U-value on paper is
  // compared with the one the details card receives.
  for (const auto &k : cases) {
    SCOPED_TRACE(k.Name);
    Reset();
    TConstruction c(QString::fromLatin1(k.Name), QStringLiteral("As built"));
    k.Build(c);
    CalculateUvalue(c, true);
    TUValueDetails card;
    c.getCombinedUvalueStr(false, true, false, id_ReturnUK, true, &card, false);
    // An empty text is contained in any string, so the search for it below would prove nothing.
    ASSERT_FALSE(card.UValue().isEmpty());

    const QString file = PdfPath(QString::fromLatin1(k.Name) + ".pdf");
    QString error;
    ASSERT_TRUE(SaveUvalueReportPdf(c, &FProject, file, error)) << qPrintable(error);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
    QString all;
    for (int page = 0; page < pdf.pageCount(); ++page)
      all += pdf.getAllText(page).text();
    EXPECT_TRUE(all.contains(card.UValue())) << qPrintable(card.UValue()) << "\n"
                                             << qPrintable(all);
    EXPECT_TRUE(all.contains(Format("U-value = %0.2fW/m²K", c.getCombinedMethodUvalue())));
    // The note on the combined method must appear exactly when the construction is bridged;
    // comparing the two conditions checks both directions.
    EXPECT_EQ(all.contains("(Based on the combined method"), c.isConstructionBridged(true));

    ExpectPagesFit(pdf, QString::fromLatin1(k.Name));
  }
}

} // namespace

namespace {

// The union of the glyph boxes of Length characters of a page's text from Start [pt].
QRectF TextBox(QPdfDocument &Pdf, int Page, qsizetype Start, qsizetype Length) {
  return Pdf.getSelectionAtIndex(Page, int(Start), int(Length)).boundingRectangle();
}

QRectF TextBox(QPdfDocument &Pdf, int Page, const QString &Text) {
  // Takes the first occurrence on the page. A missing text fails the test and gives an empty box,
  // so the caller can carry on.
  const qsizetype at = Pdf.getAllText(Page).text().indexOf(Text);
  EXPECT_GE(at, 0) << qPrintable(Text);
  return at < 0 ? QRectF() : TextBox(Pdf, Page, at, Text.size());
}

// Dark pixels of a page rendered at 100 px per inch.
int InkPixels(QPdfDocument &Pdf, int Page) {
  const QImage image = Pdf.render(Page, (Pdf.pagePointSize(Page) * 100 / 72).toSize());
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      count += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
  return count;
}

} // namespace

// Prints the disclaimer at four combinations of position and length and compares its box with
// those of the page number and the product line.
TEST_F(UvalueReportTest, TheFooterDisclaimerNeverCrossesThePageLine) {
  const QString one = QStringLiteral("Figures are for guidance only zebra");
  QString many;
  for (int i = 0; i < 30; ++i)
    many += QStringLiteral("These figures are for guidance only. ");
  // Both texts end in "zebra", which marks where the disclaimer stops however its lines are
  // broken.
  many += QStringLiteral("zebra");
  // KeepsItsPlace marks the positions clear of the page line, where the text must stand at Top.
  // The others only have to end above the page line, wherever that moves them.
  const struct {
    const char *Name;
    int Top; // [mm]
    QString Text;
    bool KeepsItsPlace;
  } cases[] = {{"default position, one line", 280, one, false},
               {"default position, several lines", 280, many, false},
               {"above the footer", 250, one, true},
               {"below the footer", 289, one, true}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.Name);
    Reset();
    CompanyDetailsArray()[1].DisclaimerUvalueText = k.Text;
    CompanyDetailsArray()[1].mmFooterDisclaimerTop = k.Top;
    TConstruction c(QStringLiteral("Cavity wall"), QString());
    BuildCavityWall(c);
    CalculateUvalue(c, false);
    const QString name = QString::fromLatin1(k.Name) + ".pdf";
    // The returned texts are not used; the document opened next supplies both the text and the
    // boxes, so the character positions belong together.
    WriteAndRead(c, name);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(PdfPath(name)), QPdfDocument::Error::None);
    const QString text = pdf.getAllText(0).text();
    const qsizetype start = text.indexOf(k.Text.left(12));
    const qsizetype end = text.indexOf(QStringLiteral("zebra"));
    ASSERT_GE(start, 0);
    ASSERT_GT(end, start);
    // The length runs from the first character to the end of "zebra", five characters after its
    // start, so the box covers each line of the disclaimer.
    const QRectF disclaimer = TextBox(pdf, 0, start, end + 5 - start);
    const QRectF pageLine = TextBox(pdf, 0, QStringLiteral("Page 1 of 1"));
    const QRectF product = TextBox(pdf, 0, QStringLiteral("Quelmark, powered by Veltrane"));
    ASSERT_FALSE(disclaimer.isEmpty());
    ASSERT_FALSE(pageLine.isEmpty());
    EXPECT_FALSE(disclaimer.intersects(pageLine)) << disclaimer.bottom() << " " << pageLine.top();
    EXPECT_FALSE(disclaimer.intersects(product));
    // A top of 250 mm is 250 * 72 / 25.4, or about 708.7 points. The tolerance is one millimetre
    // (2.8 points) plus one point.
    if (k.KeepsItsPlace) // the glyphs start within a millimetre of the set's position
      EXPECT_NEAR(disclaimer.top(), k.Top * 72 / 25.4, 72 / 25.4 + 1);
    else
      EXPECT_LT(disclaimer.bottom(), pageLine.top());
    EXPECT_LT(disclaimer.bottom(), pdf.pagePointSize(0).height());
  }
}

TEST_F(UvalueReportTest, CoverTableRowsUseTheTableFontAndKeepDescriptionsInTheirColumn) {
  SectionsToPrint()->CoverSheet = true;
  TConstruction c(QStringLiteral("Long names"), QString());
  // The description is far too long for one line, and its second part holds a single word that is
  // itself wider than the column.
  const QString longName = QStringLiteral(
      "Extraordinarily long description of a facing brick laid in a weathered struck mortar "
      "Supercalifragilisticexpialidociousbrickworkspecification endone");
  Add(c, Material(longName, 102.5, 0.77, 50, 1700, 800, 1, Brick));
  Add(c, Material("Dense block", 100, 1.13, 50, 2000, 1000, 1, Block));
  UkClimate(c);
  CalculateUvalue(c, true);
  WriteAndRead(c);
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(PdfPath("report.pdf")), QPdfDocument::Error::None);
  ASSERT_GE(pdf.pageCount(), 2);
  // Index 0 is the cover sheet, so the first table page is index 1.
  const int page = 1;
  const QString text = pdf.getAllText(page).text();

  // "Dense block" is as wide as 9 pt Arial Narrow makes it (10 pt Arial is a third wider).
  {
    printtest::TImageCanvas measure(1, 1, 72);
    SetPrintFont(QStringLiteral("Arial Narrow"), {}, 9);
    // The measured width is in inches; times 72 it is in points, like the box from the PDF.
    const double expected = PrintTextWidth(QStringLiteral("Dense block")) * 72;
    EXPECT_NEAR(TextBox(pdf, page, QStringLiteral("Dense block")).width(), expected, 1.5);
  }

  // The long description wraps within its column, the overlong word broken: every part of it
  // ends left of the thickness column.
  const QRectF thicknessHead = TextBox(pdf, page, QStringLiteral("Thickness"));
  const QRectF thickness = TextBox(pdf, page, QStringLiteral("102.5"));
  QRectF description;
  // The overlong word is looked up in parts, since a word broken over two lines cannot be found as
  // a whole. The last word shows that nothing is cut off at the end.
  for (const char *word : {"Extraordinarily", "description", "weathered", "mortar",
                           "Supercalifragilistic", "brickworkspecification", "endone"}) {
    const QRectF box = TextBox(pdf, page, QString::fromLatin1(word));
    EXPECT_LT(box.right(), thicknessHead.left()) << word;
    EXPECT_LT(box.right(), thickness.left()) << word;
    // The union of the boxes spans the cell from its first line to its last.
    description |= box;
  }
  EXPECT_GT(description.height(), 3 * thickness.height()) << "wrapped over several lines";
  ExpectPagesFit(pdf, QStringLiteral("long names"));
}

TEST_F(UvalueReportTest, AnRValueResultLineAgreesWithItsHeading) {
  QelSettings().DefaultUvalueRegionID = id_NewZealand_UvalueRegion;
  TConstruction c(QStringLiteral("Well insulated"), QString());
  c.ConstructionProjectRegion = id_NewZealand_UvalueRegion;
  c.SetSurfRes(0.10, 0.03, 0.16, 0.04);
  // A resistance this high shows rounding errors clearly. A total of 13.43 is a U-value of about
  // 0.074; rounded to 0.07 first, it would come back as an R-value of 14.29.
  Add(c, Params("Insulation", id_Normal, 0, 0, 13.3))->SetVpResT(1);
  CalculateUvalue(c, false);

  const QStringList pages = WriteAndRead(c);
  const QString all = pages.join(QLatin1Char('\n'));
  for (const auto &[direction, u] :
       {std::pair{QStringLiteral("Out"), c.getCombinedMethodUvalueOutward()},
        std::pair{QStringLiteral("In"), c.getCombinedMethodUvalueInward()}}) {
    SCOPED_TRACE(qPrintable(direction));
    // Both the line and the heading are expected from the unrounded U-value, one with three
    // decimals and one with two.
    const QString r3 = Format("%0.3f", 1 / u);
    const QString heading = Format("R-value (%s) = %0.2fm²K/W", direction, 1 / u);
    EXPECT_TRUE(all.contains(heading)) << qPrintable(all);
    EXPECT_TRUE(all.contains("R-value : " + r3 + "m²K/W")) << qPrintable(r3) << qPrintable(all);
    // One figure: the line's three decimals round to the heading's two.
    EXPECT_EQ(Format("%0.2f", r3.toDouble()), Format("%0.2f", 1 / u));
  }
  // An R-value must not be followed by the unit of a U-value.
  EXPECT_FALSE(all.contains(QRegularExpression("R-value : [0-9.]+W/m²K")));
}

TEST_F(UvalueReportTest, TheThermalMassPageShowsKiloJoulesAndAPositiveDelay) {
  SectionsToPrint()->PrintAdmittance = true;
  TConstruction c(QStringLiteral("Cavity wall"), QString());
  BuildCavityWall(c);
  UkClimate(c);
  CalculateUvalue(c, true);
  // Plaster gives 0.013 * 1200 * 1000 = 15.6 kJ and block 0.087 * 2000 * 1000 = 174.0 kJ, together
  // 189.6. The 87 mm of block are what the plaster's 13 mm leave of 100 mm.
  ASSERT_NEAR(c.Kappam, 189.6, 1e-6);
  ASSERT_LT(c.DecrementDelay, 0) << "the model keeps the phase of the transmittance";

  const QStringList pages = WriteAndRead(c);
  ASSERT_FALSE(pages.isEmpty());
  const QString &page = pages.last();
  ASSERT_TRUE(page.contains("Thermal Mass Details"));
  // Plaster 13 mm and block 87 mm counted [kJ/m²K]; the total is kappa m.
  for (const char *figure : {"15.6", "174.0", "189.6", "189.6000"})
    EXPECT_TRUE(page.contains(figure)) << figure << "\n" << qPrintable(page);
  // The same figures a million times larger, which is how a mix-up of units would show.
  EXPECT_FALSE(page.contains("189600000")) << qPrintable(page);
  EXPECT_FALSE(page.contains("174000000")) << qPrintable(page);
  // The model's delay is negative, so the page is expected to print it with the sign turned.
  EXPECT_TRUE(page.contains(Format("Decrement delay : %0.2f hours", -c.DecrementDelay)))
      << qPrintable(page);
  EXPECT_FALSE(page.contains("Decrement delay : -"));
}

TEST_F(UvalueReportTest, TheConstructionGraphFillsTheBandsWithTheirMaterialsPatterns) {
  // Index 0 holds the ink without patterns, index 1 the ink with them.
  int ink[2] = {0, 0};
  for (const bool patterns : {false, true}) {
    Reset();
    SectionsToPrint()->CoverSheet = true;
    TConstruction c(QStringLiteral("Cavity wall"), QString());
    BuildCavityWall(c);
    // Clearing the patterns is the one difference between the two runs, so the extra ink can only
    // come from the filled bands.
    if (!patterns)
      for (int i = 0; i < c.LayerCount(); ++i)
        c.Layer(i)->Pattern = 0;
    UkClimate(c);
    CalculateUvalue(c, true);
    const QString name = patterns ? QStringLiteral("with.pdf") : QStringLiteral("without.pdf");
    WriteAndRead(c, name);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(PdfPath(name)), QPdfDocument::Error::None);
    ASSERT_GE(pdf.pageCount(), 2);
    // The first page behind the cover sheet, which carries the construction graph.
    ink[patterns ? 1 : 0] = InkPixels(pdf, 1);
  }
  // Brick, insulation, block and plaster hatching over most of the picture.
  EXPECT_GT(ink[1], ink[0] * 3 / 2) << ink[0] << " " << ink[1];
}

TEST_F(UvalueReportTest, AMissingLogoIsToldOncePerReport) {
  CompanyDetailsArray()[1].LogoFileName = QStringLiteral("no such logo zebra.png");
  // With the logo wanted on each page, the missing file is met many times in one report, yet the
  // user should hear of it once.
  CompanyDetailsArray()[1].PrintHeaderLogoOnAllPages = true;
  constexpr int count = 120;
  TConstruction c(QStringLiteral("Many layers"), QString());
  BuildManyLayers(c, count);
  CalculateUvalue(c, false);

  // Counts the recorded prompts that report this very file. The recorder keeps its entries for the
  // whole test, so the count adds up over reports: 1 after the first and 2 after the second.
  const auto told = [&] {
    int n = 0;
    for (const QString &t : FPrompts.Texts())
      n += t.startsWith(QStringLiteral("Image not found (")) && t.contains("zebra") ? 1 : 0;
    return n;
  };
  const QStringList pages = WriteAndRead(c);
  ASSERT_GE(pages.size(), 3) << "the logo is asked for by the counting run and every page";
  EXPECT_EQ(told(), 1);
  // A new report tells again, once.
  WriteAndRead(c, QStringLiteral("again.pdf"));
  EXPECT_EQ(told(), 2);
}
