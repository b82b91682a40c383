/*
 * Shows the product categories that suit a region, the products of the chosen category with the
 * maker's notes and logo, and the layers of a construction into which products are inserted.
 * Filling runs from categories to products: FillCategoryList builds the lines and CategoryChosen
 * builds what hangs on the current one. The list items carry their full list text as Qt::UserRole
 * data, from which ids and groups are read back. A caller sets layer or floor mode before showing
 * the dialog; showEvent then loads the settings and fills the lists. Add button, double click,
 * logo and short code lead to InsertProduct, except in floor mode, where choosing a product just
 * accepts the dialog.
 */
#include "uUvalueDatabaseDialog.h"

#include "common.h"
#include "uConstruction.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uIniFile.h"
#include "uLayer.h"
#include "uMaterialsObjects.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSearchDatabaseDlg.h"
#include "uzUvalueEditDatabaseDialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString kSAP2 = QStringLiteral("SAP_2");

// The list text of a category: its product-list text, "^" and its group.
QString CategoryLineText(const TUvalueCategory &c) {
  return ProductListEntryText(c.CategoryName, c.Category_ID, QString()) + QLatin1Char('^') +
         QString::number(c.zGroupID);
}

// The last "^" is sought, so one inside a category name does no harm: in "A^B^1" it is found at
// index 3 and the group is 1. A line without "^" counts as group 0.
int GroupOfCategoryLine(const QString &line) {
  const int caret = line.lastIndexOf(QLatin1Char('^'));
  return caret < 0 ? 0 : ValInt(line.mid(caret + 1), false);
}

// The short-code prefix "|code|" of a list text stands in front of a maker's "$".
bool IsManufacturerLine(const QString &line) {
  QString s = line;
  if (s.startsWith(QLatin1Char('|'))) {
    const int bar = s.indexOf(QLatin1Char('|'), 1);
    if (bar > 0)
      s.remove(0, bar + 1);
  }
  return IsManufacturerEntry(s);
}

// Walks the product list up to the first hit, so a category without active products costs a full
// pass. FillCategoryList therefore asks this as its last condition.
bool HasActiveProduct(int categoryID) {
  for (int i = 0; i < UvalueProductsList.Count(); ++i) {
    const TUvalueProduct *p = UvalueProductsList[i];
    if (p->Active && p->ProductCategory_ID == categoryID)
      return true;
  }
  return false;
}

// Both ways of adding a product, by selection and by short code, use this to keep cavities out of
// the variable layers. A new cavity type has to be added here to be refused there.
bool IsCavityType(LayerTypes t) {
  return t == id_UnVentedClearCavityz || t == id_BridgedCavity || t == id_VentedClearCavityz ||
         t == id_VentedClearCavity6946_2007;
}

// Sorted as the window's sorted lists sort their texts: without regard to case.
void SortLines(QStringList &lines) {
  std::stable_sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
}

QListWidget *NewOwnerList(QWidget *parent) {
  auto *lb = new QListWidget(parent);
  lb->setSelectionMode(QAbstractItemView::SingleSelection);
  lb->setMouseTracking(true);
  return lb;
}

} // namespace

// Returns pointers to the entries of UvalueCategoriesList, not copies, in the order of that list.
// A name starting with "$" marks a maker's category, for which the last argument of the region
// test is false. An empty Listed filter accepts every category that suits the region.
QList<TUvalueCategory *>
CategoriesSuitingRegion(int Region, const std::function<bool(const TUvalueCategory &)> &Listed) {
  const bool showAll = QelSettings().ShowGenericProductDataForAllRegions;
  QList<TUvalueCategory *> categories;
  for (int i = 0; i < UvalueCategoriesList.Count(); ++i) {
    TUvalueCategory *c = UvalueCategoriesList[i];
    const bool maker = c->CategoryName.startsWith(QLatin1Char('$'));
    if (ProductSuitsRegion(c->CategoryRegion_ID, Region, showAll, !maker) &&
        (!Listed || Listed(*c)))
      categories.append(c);
  }
  return categories;
}

// The sort works on the finished line texts, so a LineText that puts something in front of the
// name also changes the order.
QStringList
CategoryLinesSuitingRegion(int Region, const std::function<bool(const TUvalueCategory &)> &Listed,
                           const std::function<QString(const TUvalueCategory &)> &LineText) {
  QStringList lines;
  for (const TUvalueCategory *c : CategoriesSuitingRegion(Region, Listed))
    lines.append(LineText ? LineText(*c)
                          : ProductListEntryText(c->CategoryName, c->Category_ID, QString()));
  SortLines(lines);
  return lines;
}

TUvalueDatabaseDialog::TUvalueDatabaseDialog(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Products Database"));
  setObjectName(QStringLiteral("UvalueDatabaseDialog"));
  // Stays true until showEvent has set the boxes from the settings, so that SortOnShortCodeClicked
  // ignores those changes.
  Showing = true;

  auto *top = new QSplitter(Qt::Horizontal, this);

  auto *catBox = new QGroupBox(QStringLiteral("Categories"), top);
  auto *catLay = new QVBoxLayout(catBox);
  pnlShowMyDB = new QFrame(catBox);
  pnlShowMyDB->setAutoFillBackground(true);
  {
    QPalette pal = pnlShowMyDB->palette();
    pal.setColor(QPalette::Window, Qt::yellow);
    pal.setColor(QPalette::WindowText, Qt::black);
    pnlShowMyDB->setPalette(pal);
    auto *l = new QHBoxLayout(pnlShowMyDB);
    l->setContentsMargins(4, 2, 4, 2);
    l->addWidget(new QLabel(QStringLiteral("Showing my database products"), pnlShowMyDB));
  }
  pnlShowMyDB->hide();
  catLay->addWidget(pnlShowMyDB);
  CategoryLB = NewOwnerList(catBox);
  CategoryLB->setObjectName(QStringLiteral("CategoryLB"));
  catLay->addWidget(CategoryLB);

  auto *prodBox = new QGroupBox(QStringLiteral("Products"), top);
  auto *prodLay = new QVBoxLayout(prodBox);
  ProductLB = NewOwnerList(prodBox);
  ProductLB->setObjectName(QStringLiteral("ProductLB"));
  prodLay->addWidget(ProductLB);

  auto *infoBox = new QGroupBox(QStringLiteral("Manufacturers information"), top);
  auto *infoLay = new QVBoxLayout(infoBox);
  CompanyRichEdit = new QTextEdit(infoBox);
  CompanyRichEdit->setReadOnly(true);
  infoLay->addWidget(CompanyRichEdit, 1);
  LogoImage = new QLabel(infoBox);
  LogoImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LogoImage->setCursor(Qt::PointingHandCursor);
  // A label has no clicked signal, so eventFilter picks up the mouse release on the logo.
  LogoImage->installEventFilter(this);
  LogoImage->hide();
  auto *logoScroll = new QScrollArea(infoBox);
  logoScroll->setWidget(LogoImage);
  logoScroll->setWidgetResizable(false);
  logoScroll->setFrameShape(QFrame::NoFrame);
  infoLay->addWidget(logoScroll, 1);
  top->setStretchFactor(0, 1);
  top->setStretchFactor(1, 2);
  top->setStretchFactor(2, 1);

  auto *bottom = new QGroupBox(QStringLiteral("Construction"), this);
  auto *bLay = new QHBoxLayout(bottom);
  auto *consCol = new QVBoxLayout;
  ConstructionST = new QLabel(QStringLiteral("Construction"), bottom);
  ConstructionLB = NewOwnerList(bottom);
  ConstructionLB->setObjectName(QStringLiteral("ConstructionLB"));
  consCol->addWidget(ConstructionST);
  consCol->addWidget(ConstructionLB);
  bLay->addLayout(consCol, 2);

  auto *ctrlCol = new QVBoxLayout;
  ShortCodeST = new QLabel(QStringLiteral("Short Code"), bottom);
  ShortCodeEC = new QLineEdit(bottom);
  ShortCodeEC->setObjectName(QStringLiteral("ShortCodeEC"));
  ShortCodeEC->setToolTip(QStringLiteral("Type a code and press Enter/Return"));
  ShortCodeEC->installEventFilter(this);
  ctrlCol->addWidget(ShortCodeST);
  ctrlCol->addWidget(ShortCodeEC);
  AddSelectedProductToConstructionBT =
      new QPushButton(QStringLiteral("Add to constuction"), bottom);
  UseInFloorBT = new QPushButton(QStringLiteral("Use as floor insulation"), bottom);
  UseInFloorBT->hide();
  EditDatabaseBT = new QPushButton(QStringLiteral("Edit database..."), bottom);
  SearchBT = new QPushButton(QStringLiteral("Search..."), bottom);
  CloseBT = new QPushButton(QStringLiteral("Close"), bottom);
  // Push buttons in a QDialog are auto-default, so Enter in some other widget could press one of
  // them. Switching this off leaves Enter to the short-code box and, in floor mode, to the Close
  // button made default there.
  for (QPushButton *b :
       {AddSelectedProductToConstructionBT, UseInFloorBT, EditDatabaseBT, SearchBT, CloseBT}) {
    b->setAutoDefault(false);
    ctrlCol->addWidget(b);
  }
  ctrlCol->addStretch(1);
  bLay->addLayout(ctrlCol, 1);

  auto *boxCol = new QVBoxLayout;
  OnlyShowMyDBCB = new QCheckBox(QStringLiteral("Only show My database"), bottom);
  SortOnShortCodeCB = new QCheckBox(QStringLiteral("Sort on short code"), bottom);
  ShowDeprecatedCB = new QCheckBox(QStringLiteral("Show deprecated (old) categories"), bottom);
  boxCol->addWidget(OnlyShowMyDBCB);
  boxCol->addWidget(SortOnShortCodeCB);
  boxCol->addWidget(ShowDeprecatedCB);
  boxCol->addStretch(1);
  bLay->addLayout(boxCol, 1);

  auto *vs = new QSplitter(Qt::Vertical, this);
  vs->addWidget(top);
  vs->addWidget(bottom);
  vs->setStretchFactor(0, 3);
  vs->setStretchFactor(1, 2);
  auto *main = new QVBoxLayout(this);
  main->addWidget(vs);
  resize(1000, 640);

  ConnectContained(CategoryLB, &QListWidget::itemClicked, this, [this] { CategoryChosen(); });
  // Row changes made by code while the focus is elsewhere are ignored here; FillCategoryList and
  // showEvent call CategoryChosen themselves after setting the row.
  ConnectContained(CategoryLB, &QListWidget::currentRowChanged, this, [this](int) {
    // Keys move the choice as clicks do.
    if (CategoryLB->hasFocus())
      CategoryChosen();
  });
  ConnectContained(ProductLB, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
    ProductLB->setToolTip(item ? item->text() : QString());
  });
  // A row of -1, as when the list loses its current item, is not stored, so the last real choice
  // is kept for the next showing.
  ConnectContained(ProductLB, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0)
      FLastProductRow = row;
  });
  ConnectContained(ProductLB, &QListWidget::itemDoubleClicked, this,
                   [this] { ProductDoubleClicked(); });
  ConnectContained(ConstructionLB, &QListWidget::itemClicked, this,
                   [this](QListWidgetItem *item) { ConstructionLBClicked(item); });
  ConnectContained(AddSelectedProductToConstructionBT, &QPushButton::clicked, this,
                   [this] { AddSelectedProduct(); });
  ConnectContained(UseInFloorBT, &QPushButton::clicked, this, &QDialog::accept);
  ConnectContained(CloseBT, &QPushButton::clicked, this, &QDialog::accept);
  ConnectContained(OnlyShowMyDBCB, &QCheckBox::clicked, this, [this] { OnlyShowMyDBClicked(); });
  // This box uses toggled, which also fires on setChecked, unlike the clicked signal of the other
  // two boxes. That is why its handler needs the Showing guard.
  ConnectContained(SortOnShortCodeCB, &QCheckBox::toggled, this,
                   [this] { SortOnShortCodeClicked(); });
  ConnectContained(ShowDeprecatedCB, &QCheckBox::clicked, this,
                   [this] { ShowDeprecatedClicked(); });
  // The lists are refilled after editing since categories and products may have changed; the
  // choice goes back to the first category.
  ConnectContained(EditDatabaseBT, &QPushButton::clicked, this, [this] {
    if (!EditDatabaseHandler)
      return;
    EditDatabaseHandler(*this);
    FillCategoryList();
  });
  ConnectContained(SearchBT, &QPushButton::clicked, this, [this] {
    if (!SearchHandler)
      return;
    SearchHandler(*this);
    update();
  });
  // Default handlers, set here so that a caller can replace them. The buttons test for an empty
  // handler before calling, and showEvent disables a button whose handler is empty.
  EditDatabaseHandler = [](TUvalueDatabaseDialog &dlg) {
    ShowEditDatabaseDialog(&dlg, dlg.Construction);
  };
  SearchHandler = [](TUvalueDatabaseDialog &dlg) {
    TSearchDatabaseDlg search(&dlg);
    search.CallingCategoryListBox = dlg.CategoryLB;
    search.CallingProductListBox = dlg.ProductLB;
    search.CallingDlg = &dlg;
    search.SetActiveOnly(true);
    // Refilling through CategoryChosen gives the search the same product lines the user sees, with
    // the same item data. Capturing dlg by reference holds because exec() returns before the local
    // search dialog and its callback go.
    search.RefillProducts = [&dlg] { dlg.CategoryChosen(); };
    search.exec();
  };
}

TUvalueDatabaseDialog::~TUvalueDatabaseDialog() = default;

// The mode is not stored separately: it is the explicit hidden state of the add button. isHidden()
// answers correctly before the dialog is shown, when isVisible() would be false in both modes.
// Hiding this button for another reason would switch the dialog to floor behaviour.
bool TUvalueDatabaseDialog::FloorMode() const {
  return AddSelectedProductToConstructionBT->isHidden();
}

void TUvalueDatabaseDialog::SetUpLayerMode(TConstruction *construction,
                                           bool varLayersListIsFocused) {
  Construction = construction;
  VarLayersListIsFocused = varLayersListIsFocused;
  // Drops the insertion row of an earlier use. Otherwise FillConstructionList would carry on one
  // below it instead of starting at the row current in the caller's grid.
  ConstructionLB->setCurrentRow(-1);
  UseInFloorBT->hide();
  for (QWidget *w :
       std::initializer_list<QWidget *>{AddSelectedProductToConstructionBT, ShortCodeST,
                                        ShortCodeEC, ConstructionLB, ConstructionST})
    w->show();
}

// The construction is still needed in this mode, as its region decides which categories are
// listed.
void TUvalueDatabaseDialog::SetUpFloorMode(TConstruction *construction) {
  Construction = construction;
  VarLayersListIsFocused = false;
  for (QWidget *w :
       std::initializer_list<QWidget *>{AddSelectedProductToConstructionBT, ShortCodeST,
                                        ShortCodeEC, ConstructionLB, ConstructionST})
    w->hide();
  UseInFloorBT->show();
  CloseBT->setFocus();
  CloseBT->setDefault(true);
}

// The id comes from the stored list text, not from the displayed name. Null is returned without an
// item, and callers must test the result.
TUvalueProduct *TUvalueDatabaseDialog::ProductOfItem(const QListWidgetItem *item) const {
  if (!item)
    return nullptr;
  return GetProductByIndex(GetListEntryID(item->data(Qt::UserRole).toString()));
}

TUvalueProduct *TUvalueDatabaseDialog::SelectedProduct() const {
  return ProductOfItem(ProductLB->currentItem());
}

void TUvalueDatabaseDialog::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimised
  // window. Refilling then would throw away the user's current choice.
  if (event->spontaneous())
    return;
  Contain(QStringLiteral("FormShow"), [this] {
    AddingLayer = false;
    LayerAdded = false;
    EditDatabaseBT->setEnabled(bool(EditDatabaseHandler));
    SearchBT->setEnabled(bool(SearchHandler));
    OnlyShowMyDBCB->setChecked(QelSettings().OnlyShowMyDB);
    SortOnShortCodeCB->setChecked(QelSettings().SortOnShortCode);
    FillConstructionList();
    Showing = false;
    // Both rows are copied first because FillCategoryList selects the first lines and so
    // overwrites the remembered values.
    const int catRow = FLastCategoryRow;
    const int prodRow = FLastProductRow;
    FillCategoryList();
    // Back to the lines chosen last time while the lists are that long.
    if (catRow >= 0 && catRow < CategoryLB->count()) {
      CategoryLB->setCurrentRow(catRow);
      // The products must be refilled for the restored category before prodRow can be checked
      // against their count. If the category row no longer exists, the first lines chosen by
      // FillCategoryList stay selected.
      CategoryChosen();
      if (prodRow >= 0 && prodRow < ProductLB->count())
        ProductLB->setCurrentRow(prodRow);
    }
    if (FloorMode())
      CloseBT->setFocus();
  });
}

// A user entry becomes italic and keeps the list's normal colour. Other entries are bold when they
// are a maker's and, if colour is asked for, red in group 1 and black otherwise. Group 1 is the
// one that the "Show deprecated" box controls; products are coloured by the group of their
// category.
void TUvalueDatabaseDialog::StyleItem(QListWidgetItem *item, const QString &listText, int groupID,
                                      bool colour) {
  QFont f = item->font();
  f.setItalic(false);
  f.setBold(false);
  if (IsUserEntry(listText))
    f.setItalic(true);
  else {
    if (IsManufacturerLine(listText))
      f.setBold(true);
    if (colour)
      item->setForeground(groupID == 1 ? QBrush(Qt::red) : QBrush(Qt::black));
  }
  item->setFont(f);
}

int TUvalueDatabaseDialog::CurrentGroupID() const {
  const QListWidgetItem *item = CategoryLB->currentItem();
  return item ? GroupOfCategoryLine(item->data(Qt::UserRole).toString()) : 0;
}

void TUvalueDatabaseDialog::FillCategoryList() {
  CategoryLB->clear();
  ProductLB->clear();
  const TQelSettings &s = QelSettings();
  // Without a construction the default region of the settings applies.
  const int region =
      Construction ? int(Construction->ConstructionProjectRegion) : s.DefaultUvalueRegionID;
  const bool onlyMine = OnlyShowMyDBCB->isChecked(), deprecated = ShowDeprecatedCB->isChecked();
  const QStringList lines = CategoryLinesSuitingRegion(
      region,
      [&](const TUvalueCategory &c) {
        // All three conditions must hold. With "Only show My database" ticked a category must be
        // the user's own, yet a user category of group 1 still needs the deprecated box ticked,
        // and one without an active product is left out in any case.
        return (c.UserCategory || !onlyMine) && (c.zGroupID != 1 || deprecated) &&
               HasActiveProduct(c.Category_ID);
      },
      CategoryLineText);
  for (const QString &line : lines) {
    // Giving the list as parent appends the item and makes the list its owner, so no separate
    // insert or delete is needed.
    auto *item = new QListWidgetItem(ProductListEntryDisplayName(line, false), CategoryLB);
    item->setData(Qt::UserRole, line);
    item->setToolTip(item->text());
    StyleItem(item, line, GroupOfCategoryLine(line), true);
  }
  if (CategoryLB->count() > 0) {
    CategoryLB->setCurrentRow(0);
    CategoryChosen();
    if (ProductLB->count() > 0)
      ProductLB->setCurrentRow(0);
  }
  pnlShowMyDB->setVisible(OnlyShowMyDBCB->isChecked());
}

// Clears products, logo and notes before anything else, so with no current category nothing of the
// previous one remains. Safe to call again for the same category, as the sort box and the search
// do, but the product selection is lost and the caller must restore it.
void TUvalueDatabaseDialog::CategoryChosen() {
  const QListWidgetItem *item = CategoryLB->currentItem();
  ProductLB->clear();
  LogoImage->hide();
  CompanyRichEdit->clear();
  if (!item)
    return;
  FLastCategoryRow = CategoryLB->currentRow();
  const QString line = item->data(Qt::UserRole).toString();
  const int id = GetListEntryID(line);
  const int group = GroupOfCategoryLine(line);
  QStringList lines;
  FillProductListOfCategory(id, lines, true);
  // A list text that shows its short code begins with "|code|", so this same sort then orders the
  // products by code.
  SortLines(lines);
  for (const QString &p : lines) {
    auto *pi = new QListWidgetItem(ProductListEntryDisplayName(p, true), ProductLB);
    pi->setData(Qt::UserRole, p);
    pi->setToolTip(ProductListEntryDisplayName(p, false));
    StyleItem(pi, p, group, true);
  }
  CategoryLB->setToolTip(item->text());
  // Notes and logo are extras: if the category is not found by its key, the products filled above
  // stay and the information side remains empty.
  const int ci = UvalueCategoriesList.IndexOf(CategoryKeyText(id));
  if (ci < 0)
    return;
  const TUvalueCategory *c = UvalueCategoriesList[ci];
  const QString image = c->CategoryImageName.trimmed();
  // The logo appears only if the name leads to an existing file that also loads as a picture;
  // otherwise the label stays hidden.
  if (!image.isEmpty() && QFileInfo(image).isFile()) {
    QPixmap pix(image);
    if (!pix.isNull()) {
      LogoImage->setPixmap(pix);
      // The scroll area does not resize its widget, so the label must take the picture's size
      // itself for large logos to scroll.
      LogoImage->resize(pix.size());
      LogoImage->show();
    }
  }
  if (!c->CategoryNotes.isEmpty())
    CompanyRichEdit->setPlainText(c->CategoryNotes);
}

// Rebuilds the layer lines and picks the row where the next insertion goes. The current row is
// read before clear() loses it. The choice between variable and ordinary layers must match that in
// InsertProduct, because the row is used there as a position in the same list.
void TUvalueDatabaseDialog::FillConstructionList() {
  const int remembered = ConstructionLB->currentRow();
  ConstructionLB->clear();
  if (!Construction)
    return;
  const TOwnedKeyedList<TLayer> &list =
      VarLayersListIsFocused ? Construction->VarLayerCollection : Construction->ConstructionLayers;
  for (int i = 0; i < list.Count(); ++i)
    new QListWidgetItem(list[i]->GetName(false, false, Construction, i, id_ReturnUK),
                        ConstructionLB);
  int line = -1;
  if (VarLayersListIsFocused) {
    if (UvalueVarLayerSG)
      line = UvalueVarLayerSG->currentIndex().row();
  } else {
    // For ordinary layers the start row is at least 1, so row 0 is not preselected while there are
    // further lines.
    line = std::max(UvalueSG ? UvalueSG->currentIndex().row() : 1, 1);
  }
  // Successive insertions land one below the other.
  if (remembered > 0 && remembered + 1 < ConstructionLB->count())
    line = remembered + 1;
  // Holds the row within the list; for an empty list the result is -1, meaning no selection.
  if (line >= ConstructionLB->count())
    line = ConstructionLB->count() - 1;
  ConstructionLB->setCurrentRow(line);
}

// A click on the first line is moved to the second, so that with the mouse no product is placed at
// position 0 unless that line is the only one.
void TUvalueDatabaseDialog::ConstructionLBClicked(QListWidgetItem *item) {
  if (item && ConstructionLB->row(item) == 0 && ConstructionLB->count() > 1)
    ConstructionLB->setCurrentRow(1);
}

void TUvalueDatabaseDialog::ProductDoubleClicked() {
  AddSelectedProduct();
}

// Handles two widgets: a mouse release on the logo adds the selected product, and Enter in the
// short-code box adds by code. Any other key press in that box clears LayerAdded and so allows the
// next Enter to act.
bool TUvalueDatabaseDialog::eventFilter(QObject *watched, QEvent *event) {
  if (watched == LogoImage && event->type() == QEvent::MouseButtonRelease) {
    Contain(QStringLiteral("AddSelectedProduct"), [this] { AddSelectedProduct(); });
    return true;
  }
  if (watched == ShortCodeEC && event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      Contain(QStringLiteral("AddByShortCode"), [this] { AddByShortCode(); });
      return true; // the Enter must not close the dialog
    }
    LayerAdded = false;
  }
  return QDialog::eventFilter(watched, event);
}

// Inserts one product, and its requisite product when asked, at the given position. A missing
// thickness is asked for only when it is 0 and the type is normal, or fixed vapour resistance if
// the caller wants that too. Cancelling the question does not stop the insertion. Construction
// must not be null; both callers check it.
void TUvalueDatabaseDialog::InsertProduct(TUvalueProduct &product, int position,
                                          bool askThicknessForFixedVPRes, bool withRequisite,
                                          bool adjustSurfaces) {
  const bool asks = product.Thickness == 0 &&
                    (product.ProductType == id_Normal ||
                     (askThicknessForFixedVPRes && product.ProductType == id_FixedVPRes));
  bool thicknessGiven = false;
  const double keptResistivity = product.zThResV;
  const double keptResistance = product.ThResT;
  if (asks) {
    QString value;
    if (PromptInputQuery(QStringLiteral("Thickness"),
                         QStringLiteral("Enter the product thickness in mm"), value)) {
      // The typed value is written into the shared database product for the time of the insertion,
      // because the layer is made from that object. With 100 typed, Thickness is 100 during
      // InsertLayerFromProduct and 0 again afterwards.
      product.Thickness = ValFloat(value);
      thicknessGiven = true;
    }
  }
  TOwnedKeyedList<TLayer> &list =
      VarLayersListIsFocused ? Construction->VarLayerCollection : Construction->ConstructionLayers;
  // The requisite goes in first and both calls get the same position, so swapping them would
  // change how the two layers stand to each other. A product naming itself as requisite is not
  // inserted twice, and an unknown requisite is passed over.
  if (withRequisite && product.UProduct_RequisiteProdID != 0) {
    TUvalueProduct *requisite = FindProductByProdID(product.UProduct_RequisiteProdID);
    if (requisite && requisite != &product)
      InsertLayerFromProduct(list, *requisite, position, Construction);
  }
  InsertLayerFromProduct(list, product, position, Construction);
  if (thicknessGiven) {
    // The database keeps the product as it was.
    product.Thickness = 0;
    product.zThResV = keptResistivity;
    product.ThResT = keptResistance;
  }
  // Applies to a ventilated cavity put among the ordinary layers: the construction's own internal
  // surface resistances for both directions are handed to SetSurfRes. It runs after the insertion.
  if (adjustSurfaces && !VarLayersListIsFocused &&
      product.ProductType == id_VentedClearCavity6946_2007)
    Construction->SetSurfRes(-1, Construction->getInternalSurfaceResistance(id_Outwardz), -1,
                             Construction->getInternalSurfaceResistance(id_Inwardz));
}

// The floor test comes first, so in that mode the dialog closes even without a selected product.
// In layer mode the refusals run before anything is changed.
void TUvalueDatabaseDialog::AddSelectedProduct() {
  if (FloorMode()) {
    accept();
    return;
  }
  TUvalueProduct *product = SelectedProduct();
  if (!product) {
    PromptInformation(QStringLiteral("Select a product to transfer."));
    return;
  }
  if (VarLayersListIsFocused && IsCavityType(product->ProductType)) {
    PromptInformation(QStringLiteral("Cavities cannot be inserted as variable layers."));
    return;
  }
  if (!Construction)
    return;
  // With no current line, row -1 becomes position 0. The refill afterwards moves the selection on,
  // so repeated adding builds up successive layers.
  InsertProduct(*product, std::max(ConstructionLB->currentRow(), 0), true, true, true);
  FillConstructionList();
}

void TUvalueDatabaseDialog::AddByShortCode() {
  // AddingLayer blocks a second call while a prompt of the first is open. LayerAdded lasts longer:
  // it makes a repeated Enter do nothing until another key has been pressed in the box, even after
  // a code that was not found.
  if (AddingLayer || LayerAdded)
    return;
  LayerAdded = true;
  AddingLayer = true;
  // The typed text is put in capitals and must then equal Shortcode exactly: "ab1" looks for
  // "AB1". The first product with that code wins.
  const QString code = ShortCodeEC->text().toUpper();
  TUvalueProduct *found = nullptr;
  for (int i = 0; i < UvalueProductsList.Count() && !found; ++i)
    if (UvalueProductsList[i]->Shortcode == code)
      found = UvalueProductsList[i];
  if (!found) {
    PromptInformation(Format("Sort code \"%s\" not found.", code));
  } else if (VarLayersListIsFocused && IsCavityType(found->ProductType)) {
    // A code must not slip a cavity past the refusal of the add button.
    PromptInformation(QStringLiteral("Cavities cannot be inserted as variable layers."));
  } else if (Construction) {
    // Unlike the add button, this route inserts no requisite, leaves the surface resistances alone
    // and does not ask a thickness for fixed vapour resistance. A normal product of thickness 0 is
    // still asked about.
    InsertProduct(*found, std::max(ConstructionLB->currentRow(), 0), false, false, false);
    FillConstructionList();
  }
  ShortCodeEC->clear();
  AddingLayer = false;
}

// Callers change the setting in memory first, so after a failed write, which is reported here, the
// new value still holds for this run.
void TUvalueDatabaseDialog::StoreSetting(const QString &ident, bool value) {
  try {
    TIniFile ini(TQelFilenames::IniFileName());
    ini.WriteBool(kSAP2, ident, value);
  } catch (const EIniFileException &e) {
    PromptError(QString::fromUtf8(e.what()));
  }
}

// FillCategoryList reads the check box, not the stored setting, so the list follows the box even
// if the ini file cannot be written.
void TUvalueDatabaseDialog::OnlyShowMyDBClicked() {
  QelSettings().OnlyShowMyDB = OnlyShowMyDBCB->isChecked();
  StoreSetting(QStringLiteral("OnlyShowMyDB"), QelSettings().OnlyShowMyDB);
  FillCategoryList();
}

void TUvalueDatabaseDialog::SortOnShortCodeClicked() {
  if (Showing)
    return;
  QelSettings().SortOnShortCode = SortOnShortCodeCB->isChecked();
  StoreSetting(QStringLiteral("SortOnShortCode"), QelSettings().SortOnShortCode);
  // CategoryChosen empties the list, so the row number is kept and set again. It is the position
  // that is restored: after re-sorting, another product may stand there.
  const int row = ProductLB->currentRow();
  CategoryChosen();
  if (row >= 0 && row < ProductLB->count())
    ProductLB->setCurrentRow(row);
}

// This choice is not written to the settings; the check box alone holds it while the dialog object
// lives.
void TUvalueDatabaseDialog::ShowDeprecatedClicked() {
  FillCategoryList();
}
