// The materials products report written to PDF and read back: landscape sheets, the page plan
// of the counting run, and the product values and bridge texts of each row.

#include "ReportPdfTestSupport.h"
#include "uMaterialsObjects.h"
#include "uProductsReport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

namespace {

// Builds products and report lines, writes them as a PDF and keeps the loaded document for the
// checks. A test fills FLines through the report's own functions, a category before its products,
// and then calls Write. The tests use both the page texts and the position of single texts in
// FPdf.
class ProductsReportTest : public printtest::PrintStateTest {
protected:
  TUvalueProduct &Product(const QString &Name) {
    // Each product is allocated separately, so references returned earlier stay valid when the
    // vector grows.
    FProducts.push_back(std::make_unique<TUvalueProduct>(false));
    TUvalueProduct &p = *FProducts.back();
    p.Name = Name;
    p.ProductType = id_Normal;
    p.Thickness = 100;
    // The defaults fit together: a lambda of 0.035 and 100 mm give a resistance of 0.1 / 0.035 =
    // 2.857, and a vapour resistivity of 50 gives 50 * 0.1 = 5. Changing Thickness alone does not
    // update the resistances.
    p.zThResV = 1 / 0.035;
    p.ThResT = 2.857;
    p.VpResV = 50;
    p.VpResT = 5;
    return p;
  }

  // Writes the report and returns the text of each page.
  QStringList Write(const QString &Name) {
    FFile = QDir(FDir.path()).filePath(Name + ".pdf");
    QString error;
    // A failed save does not stop here; the load below then fails as well, and both show up in the
    // test output.
    EXPECT_TRUE(SaveProductsReportPdf(FLines, FFile, error)) << qPrintable(error);
    EXPECT_EQ(FPdf.load(FFile), QPdfDocument::Error::None);
    reportpdf::ExpectPagesOnPaper(FPdf, "products " + Name);
    return reportpdf::PageTexts(FPdf);
  }

  QTemporaryDir FDir;
  std::vector<std::unique_ptr<TUvalueProduct>> FProducts;
  TProductsReportLines FLines;
  QString FFile;
  // Declared after FDir, so the document is destroyed before the folder holding its file is
  // removed.
  QPdfDocument FPdf;
};

TEST_F(ProductsReportTest, AnEmptyListGivesOneLandscapePageWithTitleHeadsAndFoot) {
  const QStringList pages = Write(QStringLiteral("empty"));
  ASSERT_EQ(pages.size(), 1);
  // The number of pages found by the counting run stays in the shared print state after the report
  // is written.
  EXPECT_EQ(PrintState().PageCount, 1);
  const QSizeF size = FPdf.pagePointSize(0);
  EXPECT_GT(size.width(), size.height()) << "landscape";
  // Extracted text breaks wherever the PDF starts a new piece of text, so runs of white space are
  // reduced to single spaces. The column heads are looked up in small pieces for the same reason.
  const QString text = pages[0].simplified();
  for (const char *expected : {"QEL Vuvazavi U-value Produts Report",
                               "Thickness",
                               "(mm)",
                               "lambda",
                               "(W/m.K)",
                               "Thermal",
                               "Resistance",
                               "(m².K/W)",
                               "Vapour",
                               "Resistivity",
                               "(MN.s/g.m)",
                               "(MN.s/g)",
                               "Type",
                               "Insulation",
                               "Bridge",
                               "type",
                               "Bridge width,",
                               "non-bridge",
                               "width & height",
                               "Page 1 of 1"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << qPrintable(text);
  // Today's date as "d mmm yyyy".
  EXPECT_TRUE(text.contains(QRegularExpression("\\b\\d{1,2} [A-Z][a-z]{2} \\d{4}\\b")))
      << qPrintable(text);
  // The sheet reads upright: the title runs left to right across the top.
  const QRectF title = reportpdf::TextBox(FPdf, 0, QStringLiteral("QEL Vuvazavi"));
  // On a sheet turned sideways the title's box would be higher than wide. The second check keeps
  // it within the top inch, 72 points.
  EXPECT_GT(title.width(), 3 * title.height());
  EXPECT_LT(title.top(), 72);
}

TEST_F(ProductsReportTest, EachRowShowsTheProductsValuesAndBridgeTexts) {
  TUvalueProduct &plain = Product(QStringLiteral("Plain board"));
  plain.Moisturesens = 0;
  TUvalueProduct &insulation = Product(QStringLiteral("Wool batts"));
  // -1 prints as "Yes" in the insulation column, while the 0 of the plain board prints as "No".
  insulation.Moisturesens = -1;
  // With bridge type 1 only the two widths are printed, 47.0 and 553.0. The height of 2400 is set
  // to show that it is left out.
  insulation.BridgeType = 1;
  insulation.BridgeName = QStringLiteral("Softwood");
  insulation.BridgeLambda = 0.13;
  insulation.zBridgeWidth = 47;
  insulation.NonBridgeWidth = 553;
  insulation.NonBridgeHeight = 2400;
  TUvalueProduct &grid = Product(QStringLiteral("Grid panel"));
  // Bridge type 2 prints the height as well, so its row ends in three sizes.
  grid.BridgeType = 2;
  grid.BridgeName = QStringLiteral("Steel");
  grid.BridgeLambda = 50;
  grid.zBridgeWidth = 38;
  grid.NonBridgeWidth = 562;
  grid.NonBridgeHeight = 600;
  TUvalueProduct &proportion = Product(QStringLiteral("Proportion panel"));
  proportion.BridgeType = 1;
  proportion.BridgeName = QStringLiteral("Timber");
  proportion.BridgeLambda = 0.12;
  // A proportion entered by the user takes the place of the sizes: 0.125 prints as 12.500%.
  proportion.UProduct_UseUserDefinedThermalBridgeProportion = true;
  proportion.UProduct_UserDefinedThermalBridgeProportion = 0.125;
  TUvalueProduct &membrane = Product(QStringLiteral("Thin membrane"));
  // Zero values leave their cells empty. Lambda and vapour resistivity are still set and still
  // printed, so the row closes up to "0.035 50.00".
  membrane.Thickness = 0;
  membrane.ThResT = 0;
  membrane.VpResT = 0;
  // "Insulation" is also a column head. The added word makes sure that the later search finds the
  // category line and not the head.
  AddProductsReportCategory(FLines, QStringLiteral("Insulation zebra"));
  for (const TUvalueProduct *p : {&plain, &insulation, &grid, &proportion, &membrane})
    AddProductsReportProduct(FLines, *p);

  const QStringList pages = Write(QStringLiteral("values"));
  ASSERT_EQ(pages.size(), 1);
  // Rows stand close together: a row's text runs from its name to the next row's name.
  const QString text = pages[0].simplified();
  // In printing order. The page foot closes the list, so the last product's text has an end too.
  const QStringList names = {"Plain board",      "Wool batts",    "Grid panel",
                             "Proportion panel", "Thin membrane", "Page 1 of 1"};
  // Cuts out the text from one name up to the next in the list. It can only be used on names in
  // the list, in the order they were printed.
  const auto row = [&](const char *Name) {
    const qsizetype at = text.indexOf(QString::fromLatin1(Name));
    const qsizetype next = text.indexOf(names.value(names.indexOf(Name) + 1), at + 1);
    // The ASSERT macros return without a value and cannot be used in a lambda that returns text,
    // so the failure is recorded and an empty row handed back.
    if (at < 0 || next < 0) {
      ADD_FAILURE() << Name << " not found\n" << qPrintable(text);
      return QString();
    }
    return text.mid(at, next - at).trimmed();
  };
  // Thickness, lambda, thermal resistance, vapour resistivity, vapour resistance, type and
  // insulation. Lambda is the reciprocal of zThResV.
  EXPECT_EQ(row("Plain board"), "Plain board 100.0 0.035 2.857 50.00 5.00 Normal No");
  EXPECT_EQ(row("Wool batts"),
            "Wool batts 100.0 0.035 2.857 50.00 5.00 Normal Yes Softwood 0.130W/m.K 47.0 553.0");
  EXPECT_EQ(row("Grid panel"), "Grid panel 100.0 0.035 2.857 50.00 5.00 Normal No Steel "
                               "50.000W/m.K 38.0 562.0 600.0");
  EXPECT_TRUE(row("Proportion panel").endsWith("Timber 0.120W/m.K 12.500%"))
      << qPrintable(row("Proportion panel"));
  // No thickness, resistance or vapour resistance: those cells stay empty.
  EXPECT_TRUE(row("Thin membrane").startsWith("Thin membrane 0.035 50.00 Normal No"))
      << qPrintable(row("Thin membrane"));
  EXPECT_TRUE(pages[0].contains("Insulation zebra"));
  // Every line now names its page.
  for (const TProductsReportLine &line : FLines)
    EXPECT_TRUE(line.Entry.startsWith("1|")) << qPrintable(line.Entry);
}

TEST_F(ProductsReportTest, ALongNameShowsItsValuesOneLineLower) {
  const QString longName = QStringLiteral("Extraordinarily long product name of a rigid "
                                          "polyisocyanurate insulation board with foil facings");
  TUvalueProduct &p = Product(longName);
  // 77.5 and 66.5 occur nowhere else on the page, so a search for them finds the right row.
  p.Thickness = 77.5;
  TUvalueProduct &shortOne = Product(QStringLiteral("Short"));
  shortOne.Thickness = 66.5;
  AddProductsReportCategory(FLines, QStringLiteral("Boards"));
  AddProductsReportProduct(FLines, p);
  AddProductsReportProduct(FLines, shortOne);
  Write(QStringLiteral("long name"));
  // The end of the long name is looked up, since the values must clear its last part and not just
  // its start.
  const QRectF name = reportpdf::TextBox(FPdf, 0, QStringLiteral("foil facings"));
  const QRectF value = reportpdf::TextBox(FPdf, 0, QStringLiteral("77.5"));
  const QRectF shortName = reportpdf::TextBox(FPdf, 0, QStringLiteral("Short"));
  const QRectF shortValue = reportpdf::TextBox(FPdf, 0, QStringLiteral("66.5"));
  EXPECT_GT(value.top(), name.bottom() - 1) << "the long name's values are a line lower";
  // The name may not run into the value columns either.
  EXPECT_LT(name.right(), value.left());
  // A short name shares its line with its values: the centres may differ by one point at most.
  EXPECT_NEAR(shortValue.center().y(), shortName.center().y(), 1.0);
  EXPECT_GT(shortName.top(), value.bottom()) << "the next row starts below the values";
}

// Rows fill the pages in order; the row that crosses the bottom starts the next page, and every
// row is printed once, on the page the counting run wrote into it.
TEST_F(ProductsReportTest, ManyRowsRunOverSeveralPagesWithoutLossOrRepeat) {
  constexpr int count = 120;
  // Four categories of 30 products, numbered straight through: category 1 with i = 5 gives
  // "Product 035". Every printed text is therefore unique and can be counted.
  for (int category = 0; category < 4; ++category) {
    AddProductsReportCategory(FLines, Format("Category %d", category + 1));
    for (int i = 1; i <= count / 4; ++i)
      AddProductsReportProduct(FLines, Product(Format("Product %0.3d", category * 30 + i)));
  }
  const QStringList pages = Write(QStringLiteral("many"));
  ASSERT_GE(pages.size(), 3);
  ASSERT_EQ(pages.size(), PrintState().PageCount);
  int lastPage = 1;
  for (const TProductsReportLine &line : FLines) {
    // After the report is written an entry reads page, a second field, then the text, separated by
    // bars.
    const int page = line.Entry.section(QLatin1Char('|'), 0, 0).toInt();
    // Page numbers may repeat or rise from line to line but not fall, as rows are placed in list
    // order.
    EXPECT_GE(page, lastPage) << qPrintable(line.Entry);
    lastPage = page;
    // Takes everything from the third field to the end, so a bar within the text is kept.
    const QString text = line.Entry.section(QLatin1Char('|'), 2);
    ASSERT_GE(page, 1);
    ASSERT_LE(page, pages.size());
    // The text is escaped to match literally, and the lookahead keeps a number from matching the
    // start of a longer one, as "Category 1" in "Category 12".
    const QRegularExpression once(QRegularExpression::escape(text) + "(?!\\d)");
    for (int other = 0; other < pages.size(); ++other)
      EXPECT_EQ(pages[other].count(once), other == page - 1 ? 1 : 0)
          << qPrintable(text) << " on page " << other + 1;
  }
  for (int page = 0; page < pages.size(); ++page) {
    SCOPED_TRACE(page + 1);
    // The title belongs to the first page, while column heads and the page foot are repeated on
    // each.
    EXPECT_EQ(pages[page].contains("QEL Vuvazavi U-value Produts Report"), page == 0);
    EXPECT_TRUE(pages[page].contains("Thickness"));
    EXPECT_TRUE(pages[page].contains(Format("Page %d of %d", page + 1, int(pages.size()))));
  }
  // A second report over the same lines counts afresh.
  const QStringList again = Write(QStringLiteral("many again"));
  // The lines still carry the page numbers of the first report, and these must not add to or shift
  // the second plan.
  EXPECT_EQ(again.size(), pages.size());
}

TEST_F(ProductsReportTest, ANameHoldingABarPrintsWhole) {
  // The bar separates the fields of an entry as well as the languages of a printed text. Splitting
  // at it in either place would leave only "Board A".
  TUvalueProduct &p = Product(QStringLiteral("Board A|B zebra"));
  AddProductsReportCategory(FLines, QStringLiteral("Boards"));
  AddProductsReportProduct(FLines, p);
  const QStringList pages = Write(QStringLiteral("bar"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("Board A|B zebra")) << qPrintable(pages[0]);
}

TEST_F(ProductsReportTest, AFolderThatDoesNotExistFailsWithoutAFile) {
  const QString file = QDir(FDir.path()).filePath("no such folder/report.pdf");
  QString error;
  // The list is empty, which by itself still gives a one-page report, so the failure comes from
  // the folder. The caller gets false and an error text.
  EXPECT_FALSE(SaveProductsReportPdf(FLines, file, error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(file));
}

} // namespace
