/*
 * Checks the U-value products report from the choice of categories to the finished PDF. A small
 * materials database is filled before each test, and the dialog is driven through its radio
 * buttons, category list and print button, with a callback answering the folder question. Choosing
 * a kind fills the list, the selected lines decide what is reported, and printing needs both a
 * selection and a folder.
 */
#include "MaterialsDatabaseTestHelpers.h"
#include "TestSupport.h"
#include "uReportDialog.h"
#include "uzUvalueEditDatabaseDialog.h"

#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using matdbtest::MaterialsDatabaseTest;
using uidlgtest::WhenModal;

namespace {

class ProductsReport : public MaterialsDatabaseTest {
protected:
  void SetUp() override {
    MaterialsDatabaseTest::SetUp();
    // The rows cover cases the listing must tell apart: 900 and 100002 appear under no kind, 2450
    // is shown without its leading $, and the inactive Engineering brick still belongs in the
    // report.
    AddCategory(12, "Bricks");
    AddCategory(14, "Blocks");
    AddCategory(900, "Old bricks", false, 1);
    AddCategory(2450, "$Acme");
    AddCategory(100001, "My boards", true);
    AddCategory(100002, "My region 2", true, 0, 2);
    AddProduct(12, "Common brick", 102.5);
    AddProduct(12, "Engineering brick", 102.5, false);
    AddProduct(12, "Facing brick", 102.5);
    AddProduct(2450, "Acme slab", 50);
    AddProduct(100001, "Board", 12.5);
  }
  void TearDown() override {
    FDlg.reset();
    MaterialsDatabaseTest::TearDown();
  }
  void Open() {
    FDlg = std::make_unique<TReportDialog>();
    FDlg->AskFolder = [this] { return FFolder.path(); };
    FDlg->show();
  }
  void Select(const QStringList &names) {
    for (const QString &n : names) {
      // ASSERT_GE leaves this helper, not the calling test. Selections add up across calls, so a
      // test wanting a fresh choice clears the list first.
      const int row = RowOf(FDlg->CategoryLB, n);
      ASSERT_GE(row, 0) << qPrintable(n);
      FDlg->CategoryLB->item(row)->setSelected(true);
    }
  }
  QStringList Entries(const TProductsReportLines &lines) const {
    QStringList out;
    for (const TProductsReportLine &l : lines)
      out << l.Entry;
    return out;
  }
  QTemporaryDir FFolder;
  std::unique_ptr<TReportDialog> FDlg;
};

TEST_F(ProductsReport, TheKindsPickTheCategoriesListed) {
  Open();
  EXPECT_EQ(FDlg->CategoryLB->count(), 0) << "no kind is chosen at first";
  const std::pair<QRadioButton *, QStringList> cases[] = {
      {FDlg->GenericCategoriesRB, {"Blocks", "Bricks"}},
      {FDlg->MyCategoriesRB, {"My boards"}},
      {FDlg->ManufacturersCategoriesRB, {"Acme"}},
  };
  // The whole list is compared after each click, so lines left over from the previous kind would
  // fail.
  for (const auto &[button, names] : cases) {
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Texts(FDlg->CategoryLB), names);
  }
  // "Print..." with nothing listed, and with nothing selected, refuses.
  FDlg->hide();
  // Only a new dialog is back in the state with no kind chosen and an empty list.
  FDlg = std::make_unique<TReportDialog>();
  FDlg->AskFolder = [] {
    ADD_FAILURE() << "no folder may be asked for";
    return QString();
  };
  FDlg->show();
  QTest::mouseClick(FDlg->PrintReportBT, Qt::LeftButton);
  QTest::mouseClick(FDlg->GenericCategoriesRB, Qt::LeftButton);
  QTest::mouseClick(FDlg->PrintReportBT, Qt::LeftButton);
  EXPECT_EQ(FPrompts.Texts(), QStringList({"Select a category(s) to report on.",
                                           "Select a category(s) to report on."}));
}

TEST_F(ProductsReport, LinesOfACategoryWithProductsAndOfOneWithout) {
  TProductsReportLines lines;
  // Category 12 gives a heading at index 0 and its products at 1 to 3; 14 gives just a heading at
  // index 4. The second field is 0 for a heading and 1 for a product, and the categories keep the
  // order asked for.
  BuildProductsReportLines({12, 14}, lines);
  EXPECT_EQ(Entries(lines), QStringList({"0|0|Bricks", "0|1|Common brick", "0|1|Engineering brick",
                                         "0|1|Facing brick", "0|0|Blocks"}));
  ASSERT_NE(lines[1].Product, nullptr);
  EXPECT_EQ(lines[1].Product->Name, "Common brick");
}

TEST_F(ProductsReport, PrintWritesThePdfOfTheSelectedCategories) {
  Open();
  QTest::mouseClick(FDlg->GenericCategoriesRB, Qt::LeftButton);
  Select({"Bricks", "Blocks"});
  QTest::mouseClick(FDlg->PrintReportBT, Qt::LeftButton);
  EXPECT_TRUE(FPrompts.Texts().isEmpty()) << qPrintable(FPrompts.Texts().join('\n'));
  const QString file = FFolder.filePath("QEL Vuvazavi U-value Products Report.PDF");
  EXPECT_EQ(FDlg->LastReportFile, file);
  ASSERT_TRUE(QFile::exists(file));

  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
  ASSERT_GE(pdf.pageCount(), 1);
  const QSizeF page = pdf.pagePointSize(0);
  // The long side of A4 is 297 mm, and 297 / 25.4 * 72 = 841.9 points; taking the larger side
  // accepts portrait and landscape.
  EXPECT_NEAR(std::max(page.width(), page.height()), 842, 2) << "A4";
  QString text;
  for (int i = 0; i < pdf.pageCount(); ++i)
    text += pdf.getAllText(i).text();
  for (const char *name : {"Bricks", "Blocks", "Common brick", "Engineering brick"})
    EXPECT_TRUE(text.contains(name)) << name;
  // The match is case-sensitive, so this looks for the product Board, whose category was not
  // selected.
  EXPECT_FALSE(text.contains("Board"));
  const QString shots = vuvtest::ScreenshotDir();
  if (!shots.isEmpty())
    pdf.render(0, (page * 100 / 72).toSize()).save(shots + "/materials_products_report.png");

  // A second report replaces the first.
  FDlg->CategoryLB->clearSelection();
  Select({"Blocks"});
  QTest::mouseClick(FDlg->PrintReportBT, Qt::LeftButton);
  QPdfDocument again;
  ASSERT_EQ(again.load(file), QPdfDocument::Error::None);
  EXPECT_FALSE(again.getAllText(0).text().contains("Common brick"));
}

TEST_F(ProductsReport, NoFolderChosenWritesNothing) {
  Open();
  // An empty path stands for a folder question that was cancelled.
  FDlg->AskFolder = [] { return QString(); };
  QTest::mouseClick(FDlg->MyCategoriesRB, Qt::LeftButton);
  Select({"My boards"});
  QTest::mouseClick(FDlg->PrintReportBT, Qt::LeftButton);
  EXPECT_TRUE(QDir(FFolder.path()).isEmpty());
  EXPECT_TRUE(FDlg->LastReportFile.isEmpty());
}

TEST_F(ProductsReport, TheEditorKeepsOneReportDialogForTheRun) {
  TzUvalueEditDatabaseDialog editor;
  editor.show();
  TReportDialog *first = nullptr;
  // The handler is set before the click because the click returns only once the modal dialog has
  // closed. The address kept here is compared with the dialog of the second click.
  WhenModal<TReportDialog>([&first](TReportDialog &dlg) {
    first = &dlg;
    dlg.ManufacturersCategoriesRB->click();
    EXPECT_EQ(dlg.CategoryLB->count(), 1);
  });
  QTest::mouseClick(editor.ReportBT, Qt::LeftButton);
  WhenModal<TReportDialog>([&first](TReportDialog &dlg) { EXPECT_EQ(&dlg, first); });
  QTest::mouseClick(editor.ReportBT, Qt::LeftButton);
  EXPECT_EQ(editor.ReportDialog(), first);
  if (first) {
    first->show();
    EXPECT_TRUE(first->grab().save(vuvtest::ScreenshotDir() + "/materials_report_dialog.png"));
  }
}

} // namespace
