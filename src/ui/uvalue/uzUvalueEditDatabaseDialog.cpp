/*
 * Lets the user add, edit, clone, delete, search and report on the categories and products of the
 * materials database. The records live in the two shared lists UvalueCategoriesList and
 * UvalueProductsList; the list boxes hold text lines from which the record is looked up again at
 * each action. An edit finds the chosen record, changes it, rebuilds the list boxes and sets
 * MaterialsDatabaseChanged. A category line carries the category's id, but a product line carries
 * a position in the product list, so product lines must be rebuilt after a change to that list.
 */
#include "uzUvalueEditDatabaseDialog.h"

#include "uConstruction.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uMaterialsEditing.h"
#include "uMaterialsObjects.h"
#include "uMaterialsUtil.h"
#include "uNewEditCategoryForm.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uReportDialog.h"
#include "uSearchDatabaseDlg.h"
#include "uUvalueDatabaseDialog.h"
#include "uzEditMaterial.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kSameProduct =
    QStringLiteral("There is already a product with that name and thickness in the selected "
                   "category.");

// User entries are italic and manufacturers' entries bold. The user mark wins, so a line that is
// both is italic only.
void StyleLine(QListWidgetItem *item, const QString &line) {
  QFont f = item->font();
  const bool user = IsUserEntry(line);
  f.setItalic(user);
  f.setBold(!user && IsManufacturerEntry(line));
  item->setFont(f);
}

// A leading "$" in the stored name marks a manufacturer's category. It is taken off for editing,
// so "$Boards" is edited as "Boards", and put back on OK.
QString WithoutDollar(const QString &name) {
  return name.startsWith(QLatin1Char('$')) ? name.mid(1) : name;
}

std::function<void(TConstruction *, const QList<int> &)> &DefaultMaterialsUtilHandler() {
  static std::function<void(TConstruction *, const QList<int> &)> handler;
  return handler;
}

} // namespace

// Applies to dialogs built afterwards, because the constructor copies the handler. An empty
// Handler brings back the built-in one.
void SetDefaultMaterialsUtilHandler(
    std::function<void(TConstruction *, const QList<int> &)> Handler) {
  DefaultMaterialsUtilHandler() = std::move(Handler);
}

// Construction may be null; the region then comes from the settings. It is set before exec because
// filling the lists on showing already needs the region.
void ShowEditDatabaseDialog(QWidget *Parent, TConstruction *Construction) {
  TzUvalueEditDatabaseDialog dlg(Parent);
  dlg.Construction = Construction;
  dlg.exec();
}

TzUvalueEditDatabaseDialog::TzUvalueEditDatabaseDialog(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Edit Database"));
  setObjectName(QStringLiteral("zUvalueEditDatabaseDialog"));
  MaterialsUtilHandler = DefaultMaterialsUtilHandler();
  if (!MaterialsUtilHandler)
    MaterialsUtilHandler = [this](TConstruction *aConstruction, const QList<int> &Ids) {
      // Turns the ids back into category pointers, in the order given. An id that no category has
      // is passed over.
      std::vector<TUvalueCategory *> categories;
      for (const int id : Ids)
        for (int i = 0; i < UvalueCategoriesList.Count(); ++i)
          if (UvalueCategoriesList[i]->Category_ID == id)
            categories.push_back(UvalueCategoriesList[i]);
      ShowMaterialsUtil(this, aConstruction, categories);
    };

  auto *main = new QHBoxLayout(this);
  auto *catBox = new QGroupBox(QStringLiteral("Categories"), this);
  auto *catLay = new QVBoxLayout(catBox);
  CategoryLB = new QListWidget(catBox);
  CategoryLB->setObjectName(QStringLiteral("CategoryLB"));
  CategoryLB->setSelectionMode(QAbstractItemView::ExtendedSelection);
  catLay->addWidget(CategoryLB);
  main->addWidget(catBox, 1);

  auto *prodBox = new QGroupBox(QStringLiteral("Products"), this);
  auto *prodLay = new QVBoxLayout(prodBox);
  ProductLB = new QListWidget(prodBox);
  ProductLB->setObjectName(QStringLiteral("ProductLB"));
  ProductLB->setSelectionMode(QAbstractItemView::SingleSelection);
  prodLay->addWidget(ProductLB);
  main->addWidget(prodBox, 2);

  auto *buttons = new QVBoxLayout;
  auto button = [this, buttons](const char *caption) {
    auto *b = new QPushButton(QString::fromLatin1(caption), this);
    // In a dialog a push button is an auto-default one unless told otherwise, and Enter could then
    // set off an action such as a delete.
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  NewCategoryBT = button("New category...");
  EditCategoryBT = button("Edit category...");
  DeleteCategoryBT = button("Delete category...");
  CloneCategoryBT = button("Clone category...");
  buttons->addSpacing(8);
  NewProductBT = button("New product...");
  EditProductBT = button("Edit product...");
  DeleteProductBT = button("Delete product...");
  CloneProductBT = button("Clone product...");
  buttons->addSpacing(8);
  SearchDatabaseBT = button("Search database...");
  ReportBT = button("Report...");
  MaterialsUtilBT = button("Materials Util...");
  buttons->addStretch(1);
  CloseBT = button("Close");
  main->addLayout(buttons);
  resize(900, 560);

  // The products follow the current row even when several categories are selected; in this dialog
  // MaterialsUtilClick is the action that works on the whole selection.
  ConnectContained(CategoryLB, &QListWidget::currentRowChanged, this, [this] { CategoryChosen(); });
  ConnectContained(CategoryLB, &QListWidget::itemDoubleClicked, this,
                   [this] { EditCategoryClick(); });
  ConnectContained(ProductLB, &QListWidget::itemDoubleClicked, this,
                   [this] { EditProductClick(); });
  ConnectContained(NewCategoryBT, &QPushButton::clicked, this, [this] { NewCategoryClick(); });
  ConnectContained(EditCategoryBT, &QPushButton::clicked, this, [this] { EditCategoryClick(); });
  ConnectContained(DeleteCategoryBT, &QPushButton::clicked, this,
                   [this] { DeleteCategoryClick(); });
  ConnectContained(CloneCategoryBT, &QPushButton::clicked, this, [this] { CloneCategoryClick(); });
  ConnectContained(NewProductBT, &QPushButton::clicked, this, [this] { NewProductClick(); });
  ConnectContained(EditProductBT, &QPushButton::clicked, this, [this] { EditProductClick(); });
  ConnectContained(DeleteProductBT, &QPushButton::clicked, this, [this] { DeleteProductClick(); });
  ConnectContained(CloneProductBT, &QPushButton::clicked, this, [this] { CloneProductClick(); });
  ConnectContained(SearchDatabaseBT, &QPushButton::clicked, this,
                   [this] { SearchDatabaseClick(); });
  ConnectContained(ReportBT, &QPushButton::clicked, this, [this] { ReportClick(); });
  ConnectContained(MaterialsUtilBT, &QPushButton::clicked, this, [this] { MaterialsUtilClick(); });
  ConnectContained(CloseBT, &QPushButton::clicked, this, &QDialog::accept);
}

TzUvalueEditDatabaseDialog::~TzUvalueEditDatabaseDialog() = default;

void TzUvalueEditDatabaseDialog::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (event->spontaneous())
    return;
  // The lists are filled here and not in the constructor, because Construction, and with it the
  // region, is set between the two.
  Contain(QStringLiteral("FormShow"), [this] {
    MaterialsUtilBT->setEnabled(bool(MaterialsUtilHandler));
    FillCategoryList();
  });
}

int TzUvalueEditDatabaseDialog::Region() const {
  return Construction ? int(Construction->ConstructionProjectRegion)
                      : QelSettings().DefaultUvalueRegionID;
}

TUvalueCategory *TzUvalueEditDatabaseDialog::ChosenCategory() const {
  const QListWidgetItem *item = CategoryLB->currentItem();
  // Ctrl+click can deselect a row and still leave it current, and such a row does not count as
  // chosen.
  if (!item || !item->isSelected())
    return nullptr;
  // Looked up by key each time, so a category that has left the list gives null and not a stale
  // pointer. The result belongs to the list.
  const int ci = UvalueCategoriesList.IndexOf(
      CategoryKeyText(GetListEntryID(item->data(Qt::UserRole).toString())));
  return ci < 0 ? nullptr : UvalueCategoriesList[ci];
}

TUvalueProduct *TzUvalueEditDatabaseDialog::ChosenProduct() const {
  const QListWidgetItem *item = ProductLB->currentItem();
  if (!item || !item->isSelected())
    return nullptr;
  const int index = GetListEntryID(item->data(Qt::UserRole).toString());
  // The line holds a position and not a lasting id, so it is checked against the present length of
  // the list.
  if (index < 0 || index >= UvalueProductsList.Count())
    return nullptr;
  return GetProductByIndex(index);
}

void TzUvalueEditDatabaseDialog::FillCategoryList() {
  // The row number is remembered, not the category, so after a deletion the next category moves
  // into the chosen place.
  const int remembered = CategoryLB->currentRow();
  // Without the block, clearing the list and setting the row could each refill the products; one
  // refill at the end is enough.
  const QSignalBlocker block(CategoryLB);
  CategoryLB->clear();
  const QStringList lines = CategoryLinesSuitingRegion(
      Region(), [](const TUvalueCategory &c) { return c.zGroupID != 1; });
  for (const QString &line : lines) {
    auto *item = new QListWidgetItem(ProductListEntryDisplayName(line, false), CategoryLB);
    // The item shows only the display name; the full line is kept here because the id is read from
    // it later.
    item->setData(Qt::UserRole, line);
    StyleLine(item, line);
  }
  // If the last of 7 rows was deleted, row 6 no longer exists and none is made current, so the
  // refill below leaves the product list empty.
  if (remembered >= 0 && remembered < CategoryLB->count())
    CategoryLB->setCurrentRow(remembered);
  // The product lines carry list positions that a change may have moved: never keep them.
  RefillProducts();
}

void TzUvalueEditDatabaseDialog::CategoryChosen() {
  RefillProducts();
}

// Lists the products of the current category. Product, when given and found there, becomes the
// current row; otherwise no product is chosen afterwards.
void TzUvalueEditDatabaseDialog::RefillProducts(const TUvalueProduct *Product) {
  const QListWidgetItem *item = CategoryLB->currentItem();
  ProductLB->clear();
  if (!item)
    return;
  const int id = GetListEntryID(item->data(Qt::UserRole).toString());
  QStringList lines;
  FillProductListOfCategory(id, lines, false);
  // Upper and lower case count as equal, and lines that differ only in case keep the order in
  // which they were listed.
  std::stable_sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  for (const QString &line : lines) {
    auto *pi = new QListWidgetItem(ProductListEntryDisplayName(line, true), ProductLB);
    pi->setData(Qt::UserRole, line);
    StyleLine(pi, line);
    // Compared by address, so two products with the same text cannot be confused.
    if (Product && GetProductByIndex(GetListEntryID(line)) == Product)
      ProductLB->setCurrentItem(pi);
  }
}

void TzUvalueEditDatabaseDialog::NewCategoryClick() {
  TNewEditCategoryForm form(this);
  if (form.exec() != QDialog::Accepted)
    return;
  const bool user = form.UserCategoryRB->isChecked();
  auto c = std::make_unique<TUvalueCategory>(user);
  // The id is made for the kind of category, user or not, which is why EditCategoryClick does not
  // let the kind change.
  c->Category_ID = NewCategoryID(user);
  const QString name = form.CategoryNameEC->text().trimmed();
  c->CategoryName = form.ManufacturerCategoryRB->isChecked() ? QLatin1Char('$') + name : name;
  // The new category goes to the region whose categories the dialog is listing.
  c->CategoryRegion_ID = Region();
  c->zGroupID = 0;
  c->CategoryNotes = form.CategoryNotesMemo->toPlainText();
  c->CategoryImageName = form.CategoryImageNameEC->text();
  // The key comes from the id, not from the name. It is taken before Add, which takes the category
  // over and leaves c empty.
  const QString key = CategoryKeyText(c->Category_ID);
  UvalueCategoriesList.Add(key, c);
  FillCategoryList();
  MaterialsDatabaseChanged = true;
}

void TzUvalueEditDatabaseDialog::EditCategoryClick() {
  TUvalueCategory *c = ChosenCategory();
  if (!c) {
    PromptInformation(QStringLiteral("Select a category to edit."));
    return;
  }
  TNewEditCategoryForm form(this);
  const bool maker = c->CategoryName.startsWith(QLatin1Char('$'));
  // The kind is shown but cannot be changed, since the id was made for it and the user flag is not
  // written back below.
  for (QRadioButton *rb : {form.SystemCategoryRB, form.ManufacturerCategoryRB, form.UserCategoryRB})
    rb->setEnabled(false);
  if (c->UserCategory)
    form.UserCategoryRB->setChecked(true);
  else if (maker)
    form.ManufacturerCategoryRB->setChecked(true);
  else
    form.SystemCategoryRB->setChecked(true);
  form.CategoryNameEC->setText(WithoutDollar(c->CategoryName));
  form.CategoryImageNameEC->setText(c->CategoryImageName);
  form.CategoryNotesMemo->setPlainText(c->CategoryNotes);
  if (form.exec() != QDialog::Accepted)
    return;
  const QString name = form.CategoryNameEC->text().trimmed();
  // The button set above still tells whether the "$" has to go back. The category is changed in
  // place and needs no new key, because its key depends on the id alone.
  c->CategoryName = form.ManufacturerCategoryRB->isChecked() ? QLatin1Char('$') + name : name;
  c->CategoryNotes = form.CategoryNotesMemo->toPlainText();
  c->CategoryImageName = form.CategoryImageNameEC->text();
  FillCategoryList();
  MaterialsDatabaseChanged = true;
}

void TzUvalueEditDatabaseDialog::DeleteCategoryClick() {
  const TUvalueCategory *c = ChosenCategory();
  if (!c) {
    PromptInformation(QStringLiteral("Select a category to delete."));
    return;
  }
  if (PromptQuestion(QStringLiteral("Are you sure you want to delete this category and all its "
                                    "accociated products?"),
                     pbYes | pbNo, pbNo) != pbYes)
    return;
  // After this call c points to a category that has been removed, so it must not be read again.
  DeleteCategoryWithProducts(c->Category_ID);
  FillCategoryList();
  MaterialsDatabaseChanged = true;
}

void TzUvalueEditDatabaseDialog::CloneCategoryClick() {
  const TUvalueCategory *source = ChosenCategory();
  if (!source) {
    PromptInformation(QStringLiteral("Select a category to clone."));
    return;
  }
  QString name = source->CategoryName;
  // An empty name brings the question back, and only Cancel leaves without cloning. The name
  // offered is the stored one, including any leading "$".
  for (;;) {
    if (!PromptInputQuery(QStringLiteral("Clone Category"),
                          QStringLiteral("Enter a new category name:-"), name))
      return;
    if (!name.isEmpty())
      break;
  }
  // When cloning reports failure, the lists and the changed flag stay as they were.
  if (!CloneCategoryWithProducts(*source, name, Region()))
    return;
  FillCategoryList();
  MaterialsDatabaseChanged = true;
}

// Loads Product into the editor and writes the controls back only on OK. Callers can run it again
// on the same object after a name clash, and the editor then opens with what the user entered
// before.
bool TzUvalueEditDatabaseDialog::RunMaterialEditor(TUvalueProduct &Product) {
  TzEditMaterial editor(this);
  editor.CurrentRegion = Region();
  editor.FillControlsFromProduct(&Product);
  if (editor.exec() != QDialog::Accepted)
    return false;
  editor.GetControlsFromProduct(&Product);
  return true;
}

void TzUvalueEditDatabaseDialog::NewProductClick() {
  const TUvalueCategory *c = ChosenCategory();
  if (!c) {
    PromptInformation(QStringLiteral("Select a category for your new product."));
    return;
  }
  auto p = std::make_unique<TUvalueProduct>(c->UserCategory);
  p->ProductCategory_ID = c->Category_ID;
  p->Name = QStringLiteral("New Product");
  // The number is made negative: with 12 as the highest user product id the new one gets -13.
  p->UProduct_ProdIDz = -(HighestUserProductID() + 1);
  // Add empties p, so this plain pointer is what still reaches the product afterwards.
  TUvalueProduct *raw = p.get();
  for (;;) {
    if (!RunMaterialEditor(*raw))
      break; // Cancel discards the new product
    // The editor does not move a product between categories.
    raw->ProductCategory_ID = c->Category_ID;
    // The key is made anew on each pass, because the name and thickness it depends on may have
    // been changed in the editor.
    const QString key = raw->GetKeyText();
    if (UvalueProductsList.IndexOf(key) < 0) {
      UvalueProductsList.Add(key, p);
      MaterialsDatabaseChanged = true;
      break;
    }
    PromptInformation(kSameProduct);
  }
  // If p still holds the product, it was never added and is deleted on return, so it must not be
  // looked for. If p is empty, the list owns the product and it becomes the current row.
  RefillProducts(p ? nullptr : raw);
}

void TzUvalueEditDatabaseDialog::EditProductClick() {
  TUvalueProduct *product = ChosenProduct();
  if (!product) {
    PromptInformation(QStringLiteral("Select a product to edit."));
    return;
  }
  // Edited on a copy: a new name or thickness is a new key, which must stay unique and put
  // the product back in key order.
  TUvalueProduct edited = *product;
  // Repeats until the key is free or the user cancels. Cancel drops the copy, and the product in
  // the list has not been touched.
  for (;;) {
    if (!RunMaterialEditor(edited))
      return;
    // The category is restored before the key is checked, as the editor does not move products
    // between categories.
    edited.ProductCategory_ID = product->ProductCategory_ID;
    // The product itself is left out of the comparison, so pressing OK without changing the name
    // or thickness is accepted.
    if (!ProductKeyHeldByOther(edited.GetKeyText(), product))
      break;
    PromptInformation(kSameProduct);
  }
  *product = edited;
  // Must follow the assignment, since the new key is made from the new values. The product may
  // change position, so the list is rebuilt afterwards and the product found again by its address.
  RekeyProduct(product);
  MaterialsDatabaseChanged = true;
  RefillProducts(product);
}

void TzUvalueEditDatabaseDialog::DeleteProductClick() {
  const TUvalueProduct *product = ChosenProduct();
  if (!product) {
    PromptInformation(QStringLiteral("Select a product to delete."));
    return;
  }
  // Read before the refill, which clears the list and with it the current row.
  const int row = ProductLB->currentRow();
  UvalueProductsList.Delete(UvalueProductsList.IndexOfObject(product));
  RefillProducts();
  // Chooses the product that moved into the deleted place, or the new last one. Deleting row 4 of
  // 5 leaves rows 0 to 3 and chooses 3; deleting row 2 chooses 2 again.
  if (ProductLB->count() > 0)
    ProductLB->setCurrentRow(std::min(row, ProductLB->count() - 1));
  MaterialsDatabaseChanged = true;
}

void TzUvalueEditDatabaseDialog::CloneProductClick() {
  const TUvalueProduct *product = ChosenProduct();
  if (!product) {
    PromptInformation(QStringLiteral("Select a product to clone."));
    return;
  }
  // Adding to the product list can move other positions, so the refill is needed for the existing
  // lines as well as to show the clone.
  TUvalueProduct *clone = CloneProductInList(*product);
  RefillProducts(clone);
  MaterialsDatabaseChanged = true;
}

void TzUvalueEditDatabaseDialog::SearchDatabaseClick() {
  TSearchDatabaseDlg dlg(this);
  dlg.CallingCategoryListBox = CategoryLB;
  dlg.CallingProductListBox = ProductLB;
  dlg.CallingDlg = this;
  dlg.SetActiveOnly(false);
  // Lets the search dialog have the products rebuilt for whichever category is current. The
  // callback captures this, which outlives the local dlg.
  dlg.RefillProducts = [this] { RefillProducts(); };
  dlg.exec();
  update();
}

void TzUvalueEditDatabaseDialog::ReportClick() {
  // Made on first use and kept as a child of this dialog, so later reports use the same one and it
  // is deleted along with this dialog.
  if (!FReportDialog)
    FReportDialog = new TReportDialog(this);
  // Set every time, because the kept dialog would otherwise go on with the construction of its
  // first use.
  FReportDialog->Construction = Construction;
  FReportDialog->exec();
}

void TzUvalueEditDatabaseDialog::MaterialsUtilClick() {
  QList<int> ids;
  // Goes through the rows from the top, so the ids come in list order whatever order the user
  // clicked them in.
  for (int i = 0; i < CategoryLB->count(); ++i)
    if (CategoryLB->item(i)->isSelected())
      ids.append(GetListEntryID(CategoryLB->item(i)->data(Qt::UserRole).toString()));
  if (ids.isEmpty()) {
    PromptInformation(QStringLiteral("Please select one or more categories"));
    return;
  }
  // showEvent disables the button when there is no handler; this test covers a handler removed
  // after that and a direct call.
  if (MaterialsUtilHandler)
    MaterialsUtilHandler(Construction, ids);
}
