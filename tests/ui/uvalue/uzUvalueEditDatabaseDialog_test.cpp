/*
 * Drives the dialog for editing the materials database through its real buttons and checks what a
 * click does to the global category and product lists, to the two list boxes and to
 * MaterialsDatabaseChanged. The fixture seeds the lists, Open then builds the dialog, and a test
 * picks lines with Choose and clicks a button. Forms and prompts that a click opens run inside
 * that click, so their handlers, answers and inputs are queued before it: WhenModal for forms,
 * FPrompts for questions and typed names. Afterwards the tests look entries up by key in
 * UvalueCategoriesList and UvalueProductsList, so a change that reached only the display is
 * noticed.
 */
#include "MaterialsDatabaseTestHelpers.h"
#include "TestSupport.h"
#include "uMaterialsUtil.h"
#include "uNewEditCategoryForm.h"
#include "uzEditMaterial.h"
#include "uzUvalueEditDatabaseDialog.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using matdbtest::MaterialsDatabaseTest;
using uidlgtest::WhenModal;
using uidlgtest::WhenModalShows;

namespace {

// The seeded ids matter to the tests. The highest user id is 100007 and the maker's id is 2450, so
// the next ones given out are expected to be 100008 and 2451. Adding a category with a higher id
// in SetUp breaks those expectations.
class EditDatabase : public MaterialsDatabaseTest {
protected:
  // Five categories and five products are seeded, and the test of the refusals counts on both
  // numbers. "Old stuff" is left out of the dialog's list but is still in the data, so it is part
  // of the five.
  void SetUp() override {
    MaterialsDatabaseTest::SetUp();
    AddCategory(12, "Bricks");
    AddCategory(2450, "$Acme");
    AddCategory(100001, "My boards", true);
    AddCategory(100007, "My blocks", true);
    AddCategory(900, "Old stuff", false, 1);
    AddProduct(12, "Common brick", 102.5);
    AddProduct(12, "Engineering brick", 102.5, false);
    AddProduct(2450, "Acme slab", 50);
    AddProduct(100001, "Board", 12.5);
    AddProduct(900, "Old product", 10);
  }
  void TearDown() override {
    // The dialog goes before the base class tears down, so that it does not outlive the data it
    // shows.
    FDlg.reset();
    MaterialsDatabaseTest::TearDown();
  }
  // Called by the test itself and not by SetUp, so that a test can add more products before the
  // dialog is built.
  void Open() {
    FDlg = std::make_unique<TzUvalueEditDatabaseDialog>();
    FDlg->show();
  }
  QStringList Messages() const { return FPrompts.Texts(); }
  std::unique_ptr<TzUvalueEditDatabaseDialog> FDlg;
};

TEST_F(EditDatabase, ListsEveryCategoryButTheDeprecatedWithAllTheirProducts) {
  Open();
  // Sorted by the name as shown: the dollar of "$Acme" is not displayed and "Old stuff" is
  // missing, which leaves four lines.
  EXPECT_EQ(Texts(FDlg->CategoryLB), QStringList({"Acme", "Bricks", "My blocks", "My boards"}));
  // The maker's line is bold, the user's italic.
  EXPECT_TRUE(FDlg->CategoryLB->item(0)->font().bold());
  EXPECT_TRUE(FDlg->CategoryLB->item(2)->font().italic());
  EXPECT_FALSE(FDlg->CategoryLB->item(1)->font().bold());
  // Choosing the category fills the product list. A product line is the name and the thickness
  // with two decimals, so 102.5 becomes "102.50mm".
  ASSERT_TRUE(Choose(FDlg->CategoryLB, "Bricks"));
  // Inactive products are edited here too.
  EXPECT_EQ(Texts(FDlg->ProductLB),
            QStringList({"Common brick 102.50mm", "Engineering brick 102.50mm"}));
}

TEST_F(EditDatabase, EveryButtonRefusesWithoutItsChoice) {
  Open();
  // With no current row after opening, each button below has to take its refusal. If a row were
  // chosen at the start, the clicks would change data or open editors nobody handles.
  ASSERT_EQ(FDlg->CategoryLB->currentRow(), -1);
  const std::pair<QPushButton *, const char *> cases[] = {
      {FDlg->EditCategoryBT, "Select a category to edit."},
      {FDlg->DeleteCategoryBT, "Select a category to delete."},
      {FDlg->CloneCategoryBT, "Select a category to clone."},
      {FDlg->NewProductBT, "Select a category for your new product."},
      {FDlg->EditProductBT, "Select a product to edit."},
      {FDlg->DeleteProductBT, "Select a product to delete."},
      {FDlg->CloneProductBT, "Select a product to clone."},
  };
  for (const auto &[button, message] : cases) {
    // Cleared for each button, so that the list compared below holds the message of this click
    // alone.
    FPrompts.Clear();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Messages(), QStringList{message}) << message;
  }
  // The refusals must leave the data untouched, the category that the dialog does not list
  // included.
  EXPECT_EQ(UvalueCategoriesList.Count(), 5);
  EXPECT_EQ(UvalueProductsList.Count(), 5);
  EXPECT_FALSE(MaterialsDatabaseChanged);
}

TEST_F(EditDatabase, NewCategoryNeedsANameAndATypeAndTakesTheNextId) {
  Open();
  // The handler runs while the click further down is still inside the form's modal loop. No result
  // is passed, and the category is expected afterwards, so the form is accepted once the handler
  // has returned.
  WhenModal<TNewEditCategoryForm>([this](TNewEditCategoryForm &form) {
    EXPECT_FALSE(form.CategoryTypeGroup->checkedButton());
    form.CategoryNameEC->setText("   ");
    // Spaces alone do not count as a name: accepting is refused and the form stays open.
    form.done(QDialog::Accepted);
    EXPECT_TRUE(form.isVisible());
    // The name passes now, so the second refusal is about the missing type. The messages are not
    // cleared in between, which is why both are expected, in this order.
    form.CategoryNameEC->setText(" My insulation ");
    form.done(QDialog::Accepted);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Messages(), QStringList({"Enter a category name.", "Select a category type."}));
    form.UserCategoryRB->setChecked(true);
    form.CategoryNotesMemo->setPlainText("first\nsecond");
  });
  QTest::mouseClick(FDlg->NewCategoryBT, Qt::LeftButton);
  // One above the highest user id, 100007 + 1 = 100008. The gap after 100001 is not filled.
  const int ci = UvalueCategoriesList.IndexOf(CategoryKeyText(100008));
  ASSERT_GE(ci, 0);
  const TUvalueCategory *c = UvalueCategoriesList[ci];
  EXPECT_EQ(c->CategoryName, "My insulation");
  EXPECT_TRUE(c->UserCategory);
  EXPECT_EQ(c->CategoryNotes, "first\nsecond");
  EXPECT_TRUE(MaterialsDatabaseChanged);
  // Empty categories are listed here, so that products can be put in them.
  EXPECT_GE(RowOf(FDlg->CategoryLB, "My insulation"), 0);

  WhenModal<TNewEditCategoryForm>([](TNewEditCategoryForm &form) {
    form.CategoryNameEC->setText("Makers");
    form.ManufacturerCategoryRB->setChecked(true);
  });
  QTest::mouseClick(FDlg->NewCategoryBT, Qt::LeftButton);
  // Makers are numbered in their own range, 2450 + 1 = 2451, unaffected by the user category just
  // added. The name typed without a dollar is stored with one.
  const int mi = UvalueCategoriesList.IndexOf(CategoryKeyText(2451));
  ASSERT_GE(mi, 0);
  EXPECT_EQ(UvalueCategoriesList[mi]->CategoryName, "$Makers");
  EXPECT_FALSE(UvalueCategoriesList[mi]->UserCategory);

  // Cancel adds nothing.
  const int count = UvalueCategoriesList.Count();
  WhenModal<TNewEditCategoryForm>(
      [](TNewEditCategoryForm &form) { form.CategoryNameEC->setText("Never"); }, QDialog::Rejected);
  QTest::mouseClick(FDlg->NewCategoryBT, Qt::LeftButton);
  EXPECT_EQ(UvalueCategoriesList.Count(), count);
}

TEST_F(EditDatabase, LocatePutsTheChosenPicturesFullPathInTheImageField) {
  TNewEditCategoryForm form;
  QString asked;
  // Replacing the question for a file keeps a real file dialog from opening and records the folder
  // it would have started in.
  form.AskPictureFile = [&asked](const QString &folder) {
    asked = folder;
    return QDir(folder).filePath("logo.jpg");
  };
  QTest::mouseClick(form.LocateWatermarkBT, Qt::LeftButton);
  EXPECT_EQ(asked, TQelFilenames::UserDataDirectory());
  EXPECT_EQ(form.CategoryImageNameEC->text(),
            QFileInfo(QDir(asked).filePath("logo.jpg")).absoluteFilePath());
  // Cancelled: the field keeps what it held.
  form.AskPictureFile = [](const QString &) { return QString(); };
  QTest::mouseClick(form.LocateWatermarkBT, Qt::LeftButton);
  EXPECT_TRUE(form.CategoryImageNameEC->text().endsWith("logo.jpg"));
}

TEST_F(EditDatabase, EditingAMakersCategoryKeepsItsDollarAndItsType) {
  Open();
  ASSERT_TRUE(Choose(FDlg->CategoryLB, "Acme"));
  WhenModal<TNewEditCategoryForm>([](TNewEditCategoryForm &form) {
    // The form shows the stored "$Acme" without its dollar, so the user cannot remove the mark by
    // accident.
    EXPECT_EQ(form.CategoryNameEC->text(), "Acme");
    EXPECT_TRUE(form.ManufacturerCategoryRB->isChecked());
    EXPECT_FALSE(form.UserCategoryRB->isEnabled());
    form.CategoryNameEC->setText(" Acme Ltd ");
  });
  QTest::mouseClick(FDlg->EditCategoryBT, Qt::LeftButton);
  const TUvalueCategory *c =
      UvalueCategoriesList[UvalueCategoriesList.IndexOf(CategoryKeyText(2450))];
  // The typed " Acme Ltd " loses its outer spaces and gets its dollar back. The id stays, so the
  // products of category 2450 still belong to it.
  EXPECT_EQ(c->CategoryName, "$Acme Ltd");
  EXPECT_EQ(c->Category_ID, 2450);
  EXPECT_TRUE(MaterialsDatabaseChanged);
}

TEST_F(EditDatabase, DeleteCategoryAsksAndTakesItsProducts) {
  // Eleven more make 13 with the two seeded ones. So many in a row would show a deletion that
  // skips entries while the list shrinks under it.
  for (int i = 0; i < 11; ++i)
    AddProduct(12, QString("Brick %1").arg(i));
  ASSERT_EQ(ProductsOf(12), 13);
  Open();
  ASSERT_TRUE(Choose(FDlg->CategoryLB, "Bricks"));
  // The answer has to be waiting before the click, for the question is asked and answered inside
  // it.
  FPrompts.QueueAnswer(pbNo);
  QTest::mouseClick(FDlg->DeleteCategoryBT, Qt::LeftButton);
  EXPECT_EQ(Messages(), QStringList({"Are you sure you want to delete this category and all its "
                                     "accociated products?"}));
  EXPECT_EQ(ProductsOf(12), 13);
  EXPECT_FALSE(MaterialsDatabaseChanged);

  // The category is not chosen again: the refused deletion has left the choice where it was.
  FPrompts.QueueAnswer(pbYes);
  QTest::mouseClick(FDlg->DeleteCategoryBT, Qt::LeftButton);
  EXPECT_EQ(ProductsOf(12), 0);
  EXPECT_EQ(UvalueCategoriesList.IndexOf(CategoryKeyText(12)), -1);
  EXPECT_EQ(RowOf(FDlg->CategoryLB, "Bricks"), -1);
  EXPECT_TRUE(MaterialsDatabaseChanged);
  // No line of the deleted category is left to act on.
  for (int i = 0; i < FDlg->ProductLB->count(); ++i)
    EXPECT_FALSE(FDlg->ProductLB->item(i)->text().contains("brick", Qt::CaseInsensitive));
}

TEST_F(EditDatabase, CloneCategoryAsksAgainForAnEmptyNameAndClonesTheProducts) {
  Open();
  ASSERT_TRUE(Choose(FDlg->CategoryLB, "My boards"));
  // Inputs are used up in order. The empty one makes the dialog ask again, and the second gives
  // the name.
  FPrompts.QueueInput("");
  FPrompts.QueueInput("My boards 2");
  QTest::mouseClick(FDlg->CloneCategoryBT, Qt::LeftButton);
  const int ci = UvalueCategoriesList.IndexOf(CategoryKeyText(100008));
  ASSERT_GE(ci, 0);
  EXPECT_EQ(UvalueCategoriesList[ci]->CategoryName, "My boards 2");
  EXPECT_TRUE(UvalueCategoriesList[ci]->UserCategory);
  EXPECT_EQ(ProductsOf(100008), 1);
  EXPECT_EQ(ProductsOf(100001), 1);
  EXPECT_TRUE(MaterialsDatabaseChanged);
  // The product lines shown belong to the category chosen now and lead to its products.
  for (int i = 0; i < FDlg->ProductLB->count(); ++i) {
    // Each line is made current in turn, because ChosenProduct goes by the current line. A line
    // left over from the earlier category would lead to no product or to one of another category.
    FDlg->ProductLB->setCurrentRow(i);
    ASSERT_NE(FDlg->ChosenProduct(), nullptr);
    EXPECT_EQ(FDlg->ChosenProduct()->ProductCategory_ID,
              GetListEntryID(FDlg->CategoryLB->currentItem()->data(Qt::UserRole).toString()));
  }

  // Cancel ends without a clone.
  const int count = UvalueCategoriesList.Count();
  // Both queued inputs are used up by now, so this click gets no name, which counts as cancelling.
  QTest::mouseClick(FDlg->CloneCategoryBT, Qt::LeftButton);
  EXPECT_EQ(UvalueCategoriesList.Count(), count);
}

TEST_F(EditDatabase, NewProductIsRefusedWhileItsKeyIsHeldAndCancelAddsNothing) {
  Open();
  ASSERT_TRUE(Choose(FDlg->CategoryLB, "My boards"));
  // A first new product saved as it comes, then a second one that would be the same.
  WhenModal<TzEditMaterial>([](TzEditMaterial &ed) {
    EXPECT_EQ(ed.DescriptionEC->text(), "New Product");
    ed.NormalRB->setChecked(true);
  });
  QTest::mouseClick(FDlg->NewProductBT, Qt::LeftButton);
  ASSERT_EQ(ProductsOf(100001), 2);
  EXPECT_TRUE(MaterialsDatabaseChanged);
  // A product's key is category id, name and thickness with three decimals, joined by bars. Two
  // products of one category with the same name and thickness therefore collide.
  const int held = UvalueProductsList.IndexOf("100001|New Product|0.000");
  ASSERT_GE(held, 0);
  EXPECT_TRUE(UvalueProductsList[held]->UserProduct);
  // A product the user creates gets a negative id here.
  EXPECT_LT(UvalueProductsList[held]->UProduct_ProdIDz, 0);

  int shown = 0;
  WhenModal<TzEditMaterial>([&shown](TzEditMaterial &ed) {
    ++shown;
    // The handler for the reopened editor is registered from inside the first one, before that is
    // accepted. The refusal opens the editor again within the same click, so there is no later
    // moment to do it, and an unhandled editor would block the test.
    ed.NormalRB->setChecked(true);
    // The refusal reopens the editor: cancel it there.
    WhenModalShows<TzEditMaterial>([&shown](TzEditMaterial &) { ++shown; }, QDialog::Rejected);
  });
  QTest::mouseClick(FDlg->NewProductBT, Qt::LeftButton);
  // One for the editor as first opened and one for its return after the refusal.
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(Messages().contains(
      "There is already a product with that name and thickness in the selected category."));
  EXPECT_EQ(ProductsOf(100001), 2);

  WhenModal<TzEditMaterial>([](TzEditMaterial &) {}, QDialog::Rejected);
  QTest::mouseClick(FDlg->NewProductBT, Qt::LeftButton);
  EXPECT_EQ(ProductsOf(100001), 2);
}

TEST_F(EditDatabase, EditCloneAndDeleteProducts) {
  Open();
  ASSERT_TRUE(Choose(FDlg->CategoryLB, "My boards"));
  ASSERT_TRUE(Choose(FDlg->ProductLB, "Board 12.50mm"));
  QTest::mouseClick(FDlg->CloneProductBT, Qt::LeftButton);
  // The second click therefore clones the clone, which gives "Copy (1) of Copy (1) of Board" and
  // not a "Copy (2)".
  QTest::mouseClick(FDlg->CloneProductBT, Qt::LeftButton); // the clone is chosen now
  EXPECT_EQ(Texts(FDlg->ProductLB), QStringList({"Board 12.50mm", "Copy (1) of Board 12.50mm",
                                                 "Copy (1) of Copy (1) of Board 12.50mm"}));

  // Renaming puts the product back in key order; its line stays chosen.
  ASSERT_TRUE(Choose(FDlg->ProductLB, "Board 12.50mm"));
  WhenModal<TzEditMaterial>([](TzEditMaterial &ed) { ed.DescriptionEC->setText("Zed board"); });
  QTest::mouseClick(FDlg->EditProductBT, Qt::LeftButton);
  ASSERT_NE(FDlg->ChosenProduct(), nullptr);
  EXPECT_EQ(FDlg->ChosenProduct()->Name, "Zed board");
  // The name is part of the key, so a rename has to store the product under the new key and drop
  // the old one.
  EXPECT_GE(UvalueProductsList.IndexOf("100001|Zed board|12.500"), 0);
  EXPECT_EQ(UvalueProductsList.IndexOf("100001|Board|12.500"), -1);

  // A new name that another product holds is refused; cancelling the reopened editor keeps
  // the product as it was.
  WhenModal<TzEditMaterial>([](TzEditMaterial &ed) {
    // The first clone holds this name at the same 12.5 mm, so the key "100001|Copy (1) of
    // Board|12.500" is taken.
    ed.DescriptionEC->setText("Copy (1) of Board");
    WhenModalShows<TzEditMaterial>([](TzEditMaterial &) {}, QDialog::Rejected);
  });
  QTest::mouseClick(FDlg->EditProductBT, Qt::LeftButton);
  EXPECT_EQ(FDlg->ChosenProduct()->Name, "Zed board");
  EXPECT_EQ(ProductsOf(100001), 3);

  // Deleting asks nothing.
  FPrompts.Clear();
  // "Zed board" is still the chosen line after the cancelled edit, so it is the one that goes and
  // the two clones stay.
  QTest::mouseClick(FDlg->DeleteProductBT, Qt::LeftButton);
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_EQ(ProductsOf(100001), 2);
  EXPECT_EQ(UvalueProductsList.IndexOf("100001|Zed board|12.500"), -1);
  EXPECT_EQ(FDlg->ProductLB->count(), 2);
}

TEST_F(EditDatabase, UserEditsGoToTheUserFilesAndSystemEditsToTheSystemFiles) {
  Open();
  ASSERT_TRUE(Choose(FDlg->CategoryLB, "My boards"));
  ASSERT_TRUE(Choose(FDlg->ProductLB, "Board 12.50mm"));
  QTest::mouseClick(FDlg->CloneProductBT, Qt::LeftButton);
  ASSERT_TRUE(Choose(FDlg->CategoryLB, "Bricks"));
  ASSERT_TRUE(Choose(FDlg->ProductLB, "Common brick 102.50mm"));
  QTest::mouseClick(FDlg->CloneProductBT, Qt::LeftButton);
  ASSERT_TRUE(MaterialsDatabaseChanged);

  // The lists were filled by hand and not loaded from files, so the flags are set here before
  // saving.
  CategoriesLoaded = ProductsLoaded = true;
  TMaterialsLoadAndSave::SaveDatabase();
  const QString dir = TQelFilenames::UserDataDirectory();
  // EXPECT and not ASSERT, because a lambda that returns a value cannot use the fatal form. The
  // file name in the message tells which file failed to open.
  auto read = [&dir](const char *name) {
    QFile f(dir + "/" + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromLatin1(f.readAll());
  };
  const QString userProducts = read("USERMATS.TXT");
  const QString systemProducts = read("products.txt");
  EXPECT_TRUE(userProducts.contains("|Copy (1) of Board|"));
  EXPECT_FALSE(userProducts.contains("brick"));
  EXPECT_TRUE(systemProducts.contains("|Copy (1) of Common brick|"));
  EXPECT_FALSE(systemProducts.contains("Board"));
  EXPECT_TRUE(read("USERCATS.TXT").contains("My boards|100001|"));
  EXPECT_FALSE(read("category.txt").contains("My boards"));

  // Loaded back, each half is what it was.
  Reset();
  // The second argument decides whether the rows come back as user products, which is checked
  // below. The second load adds to the first, since both clones are looked up in the same list.
  TMaterialsLoadAndSave::LoadProductTable(dir + "/USERMATS.TXT", true, false);
  TMaterialsLoadAndSave::LoadProductTable(dir + "/products.txt", false, false);
  const int clone = UvalueProductsList.IndexOf("100001|Copy (1) of Board|12.500");
  ASSERT_GE(clone, 0);
  EXPECT_TRUE(UvalueProductsList[clone]->UserProduct);
  const int brick = UvalueProductsList.IndexOf("12|Copy (1) of Common brick|102.500");
  ASSERT_GE(brick, 0);
  EXPECT_FALSE(UvalueProductsList[brick]->UserProduct);
}

TEST_F(EditDatabase, MaterialsUtilGetsTheSelectedCategoriesInListOrder) {
  Open();
  QList<int> given;
  FDlg->MaterialsUtilHandler = [&given](TConstruction *, const QList<int> &ids) { given = ids; };
  // The handler was set after the dialog had been shown, so the dialog is shown afresh before the
  // button's state is checked.
  FDlg->hide();
  FDlg->show();
  ASSERT_TRUE(FDlg->MaterialsUtilBT->isEnabled());
  QTest::mouseClick(FDlg->MaterialsUtilBT, Qt::LeftButton);
  EXPECT_EQ(Messages(), QStringList{"Please select one or more categories"});
  // Selected in the opposite order to the list. The handler still gets 2450 first, because the ids
  // follow the list and not the order of the clicks.
  FDlg->CategoryLB->item(RowOf(FDlg->CategoryLB, "My boards"))->setSelected(true);
  FDlg->CategoryLB->item(RowOf(FDlg->CategoryLB, "Acme"))->setSelected(true);
  QTest::mouseClick(FDlg->MaterialsUtilBT, Qt::LeftButton);
  EXPECT_EQ(given, QList<int>({2450, 100001}));

  // The registered utility is what an editor opened from the picker gets.
  int calls = 0;
  // The default handler is withdrawn right after the dialog is built and before it is shown. The
  // call that still arrives shows that the dialog took it over while being constructed.
  SetDefaultMaterialsUtilHandler([&calls](TConstruction *, const QList<int> &) { ++calls; });
  TzUvalueEditDatabaseDialog fresh;
  SetDefaultMaterialsUtilHandler(nullptr);
  fresh.show();
  EXPECT_TRUE(fresh.MaterialsUtilBT->isEnabled());
  fresh.CategoryLB->item(0)->setSelected(true);
  QTest::mouseClick(fresh.MaterialsUtilBT, Qt::LeftButton);
  EXPECT_EQ(calls, 1);
}

TEST_F(EditDatabase, MaterialsUtilOpensTheUtilityWithTheSelectedCategories) {
  Open();
  FDlg->CategoryLB->item(RowOf(FDlg->CategoryLB, "My boards"))->setSelected(true);
  FDlg->CategoryLB->item(RowOf(FDlg->CategoryLB, "Acme"))->setSelected(true);
  QStringList shown;
  // No handler is set in this test, so the button opens the utility form itself. Its top-level
  // lines are read while it is open, for the form may be gone after the click.
  WhenModal<TfrmMaterialsUtil>([&shown](TfrmMaterialsUtil &util) {
    for (int i = 0; i < util.vsTree->topLevelItemCount(); ++i)
      shown << util.vsTree->topLevelItem(i)->text(0);
  });
  QTest::mouseClick(FDlg->MaterialsUtilBT, Qt::LeftButton);
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[0].contains("Acme")) << shown.join("|").toStdString();
  EXPECT_TRUE(shown[1].contains("My boards")) << shown.join("|").toStdString();
}

// Checks only that the two pictures can be written. They are not compared with anything, so a
// changed look does not fail here.
TEST_F(EditDatabase, Screenshot) {
  Open();
  ASSERT_TRUE(Choose(FDlg->CategoryLB, "Bricks"));
  EXPECT_TRUE(FDlg->grab().save(vuvtest::ScreenshotDir() + "/materials_edit_database.png"));
  TNewEditCategoryForm form;
  form.CategoryNameEC->setText("Acme");
  form.ManufacturerCategoryRB->setChecked(true);
  form.CategoryNotesMemo->setPlainText("Acme Insulation Ltd\nTel 0123 456789");
  form.show();
  EXPECT_TRUE(form.grab().save(vuvtest::ScreenshotDir() + "/materials_category_details.png"));
}

} // namespace
