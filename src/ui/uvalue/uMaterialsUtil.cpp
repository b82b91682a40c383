/*
 * Runs a modal window that lists chosen material categories with their products as a tree, shows
 * the fields of the current node beside it, and lets products be edited, cloned or switched active
 * and inactive. The caller adds categories first; showing the window then builds the tree from
 * these holders, and the handlers find their data again through raw pointers stored in the tree
 * nodes. Changes go straight into the shared product objects and raise MaterialsDatabaseChanged,
 * so closing the window has nothing left to save. The same holders feed a CSV, which is packed
 * with a table of codes into an e-mail file and opened for the user.
 */
#include "uMaterialsUtil.h"

#include "uConstruction.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uMaterialsObjects.h"
#include "uPromptService.h"
#include "uUvalueSingle.h"
#include "uzEditMaterial.h"

#include <QAction>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QSplitter>
#include <QStringEncoder>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>
#include <map>

namespace {

// A tree node carries a pointer under one of these two roles: CategoryRole on top-level nodes,
// ProductRole on their children. Reading the role that a node lacks gives a null pointer, and that
// is how the handlers tell the two kinds apart.
constexpr int CategoryRole = Qt::UserRole;
constexpr int ProductRole = Qt::UserRole + 1;

// The position in this table is the layer type's code, so an entry must not be moved or left out:
// code 3 gives id_Membrane and code 20 the last name. Each entry must also keep its
// three-character id_ prefix, which ProductCodesHtml cuts off.
const char *const LayerTypeNames[] = {"id_NormalUndefinedLayerType",
                                      "id_Normal",
                                      "id_NotUsedReserved",
                                      "id_Membrane",
                                      "id_Composite",
                                      "id_UnVentedClearCavityz",
                                      "id_ExtAirSurface",
                                      "id_IntAirSurface",
                                      "id_LoftSpace",
                                      "id_VariableLayer",
                                      "id_BridgedCavity",
                                      "id_VentedClearCavityz",
                                      "id_BridgedFloorSlab",
                                      "id_BridgedFloorSlabScreed",
                                      "id_TimberFloorDeck",
                                      "id_FixedVPRes",
                                      "id_LayerList",
                                      "id_TapperedLayer",
                                      "id_VentedClearCavity6946_2007",
                                      "id_SlightlyVentedCavity6946_2007",
                                      "id_AuzSubfloorAirFilm"};
// Taken from the table itself, so the range check in LayerTypeName and the loop in
// ProductCodesHtml follow when an entry is appended.
constexpr int LayerTypeCount = int(sizeof(LayerTypeNames) / sizeof(LayerTypeNames[0]));

QString LayerTypeName(int Value) {
  // A code outside the table is shown as its number, so 21 gives "21" instead of reading past the
  // end.
  if (Value >= 0 && Value < LayerTypeCount)
    return QString::fromLatin1(LayerTypeNames[Value]);
  return QString::number(Value);
}

QString BridgeThicknessFlagName(int Value) {
  switch (Value) {
  case id_BridgeThicknessFixedAtValue:
    return QStringLiteral("id_BridgeThicknessFixedAtValue");
  case id_BridgeThicknessFollowsMaterial:
    return QStringLiteral("id_BridgeThicknessFollowsMaterial");
  // An unknown flag stays visible as its number in the details grid.
  default:
    return QString::number(Value);
  }
}

// True is written as -1, not 1.
QString BoolInt(bool Value) {
  return Value ? QStringLiteral("-1") : QStringLiteral("0");
}

QString Real(double Value) {
  return FloatToStr(Value);
}

// LoadResourceText decodes this text as UTF-8, and BuildUploadEmail then encodes it as Latin-1 for
// the message body. Characters added here must therefore exist in Latin-1 to survive. Line ends
// are written out as CR LF.
const char *const EmailBodyHtml =
    "<html>\r\n<head><title>Materials Upload</title></head>\r\n<body>\r\n"
    "<h1>Materials Upload</h1>\r\n"
    "<p>The attached file Products.csv holds the details of the products of the chosen "
    "categories. Please review them and correct any value that is wrong.</p>\r\n"
    "<p>The attached file Product Codes.htm holds the codes of the layer types, bridge types "
    "and bridge thickness flags, against which the Layer Type and Bridge Type columns of the "
    "CSV file can be compared.</p>\r\n"
    "<p>Products that have been discontinued should be marked inactive (set Active to "
    "FALSE).</p>\r\n"
    "<p>New products should be added as new rows with the 'New' flag set to Yes.</p>\r\n"
    "<p>Product names may be prefixed with a string #nnn#, which sorts the products into the "
    "right order.</p>\r\n"
    "</body>\r\n</html>\r\n";

QString ProductCodesHtml() {
  QString html =
      QStringLiteral("<html>\r\n<head><title>Product Codes</title></head>\r\n<body>\r\n");
  // Appends one heading and table to html, which is captured by reference, so the order of the
  // calls below is the order on the page. Headings and names go in as raw HTML without escaping,
  // which suits the fixed texts passed here.
  auto table = [&html](const QString &Heading, const QList<QPair<int, QString>> &Rows) {
    html += QStringLiteral("<h2>%1</h2>\r\n<table border=\"1\">\r\n").arg(Heading);
    html += QStringLiteral("<tr><th>Code</th><th>Name</th></tr>\r\n");
    for (const auto &row : Rows)
      html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\r\n").arg(row.first).arg(row.second);
    html += QStringLiteral("</table>\r\n");
  };
  // These codes are literals, while BridgeThicknessFlagName uses the named constants; a change to
  // the flags has to be made in both places.
  table(QStringLiteral("Bridge Thickness Flags"),
        {{0, QStringLiteral("Bridge Thickness Fixed At Value")},
         {1, QStringLiteral("Bridge Thickness Follows Material")}});
  table(QStringLiteral("Bridge Types"), {{0, QStringLiteral("None")},
                                         {1, QStringLiteral("1 Dimensional")},
                                         {2, QStringLiteral("2 Dimensional")}});
  QList<QPair<int, QString>> layers;
  // Lists each code with its name less the prefix, for example 3 as "Membrane". These are the
  // numbers that GetCSV writes in its Layer Type column.
  for (int i = 0; i < LayerTypeCount; ++i)
    layers.append({i, LayerTypeName(i).mid(3)});
  table(QStringLiteral("Layer Types"), layers);
  html += QStringLiteral("</body>\r\n</html>\r\n");
  return html;
}

// Builds one row of fourteen columns whatever the length of Fields, because value() gives an empty
// string past the end. A category row passed as the single field Roof becomes "Roof","" followed
// by twelve commas, so the columns still line up with the header. Fields after the fourteenth are
// dropped.
QString CsvLine(const QStringList &Fields) {
  // Two quoted text fields, then twelve plain ones.
  QString line = QStringLiteral("\"%1\",\"%2\"").arg(Fields.value(0), Fields.value(1));
  for (int i = 2; i < 14; ++i)
    line += QLatin1Char(',') + Fields.value(i);
  return line + QStringLiteral("\r\n");
}

// Base64 in lines of 76 characters, each ending CR LF.
QByteArray Base64Lines(const QByteArray &Data) {
  // Encoding comes first and cutting second, so padding can occur only at the very end. For
  // example, 100 bytes encode to 136 characters, which leave as one line of 76 and one of 60.
  // Empty data gives no line at all.
  const QByteArray all = Data.toBase64();
  QByteArray out;
  for (qsizetype i = 0; i < all.size(); i += 76)
    out += all.mid(i, 76) + "\r\n";
  return out;
}

} // namespace

// Texts that are looked up by name but built in code. The name must match exactly, capitals
// included; an unknown name gives a null string and no error.
QString LoadResourceText(const QString &Name) {
  if (Name == QLatin1String("MATERIALSUPLOADEMAILBODY"))
    return QString::fromUtf8(EmailBodyHtml);
  if (Name == QLatin1String("PRODUCTCODES"))
    return ProductCodesHtml();
  return QString();
}

// Collects the products of one category by scanning the whole global list once. The holder keeps
// plain pointers to products that stay in UvalueProductsList, so it must not outlive them.
// Products added to that list later do not appear by themselves, which is why CloneClick appends
// its clone here as well.
TMaterialsUtilCategory::TMaterialsUtilCategory(TUvalueCategory *aUvalueCategory)
    : FUvalueCategory(aUvalueCategory) {
  // A null category still makes a holder, with no products; FormShow gives it an "Error" node and
  // GetCSV passes over it.
  if (!aUvalueCategory)
    return;
  for (int i = 0; i < UvalueProductsList.Count(); ++i)
    if (UvalueProductsList[i]->ProductCategory_ID == aUvalueCategory->Category_ID)
      FProducts.push_back(UvalueProductsList[i]);
}

namespace {

// The material editor, modal, as the materials dialogs run it.
bool RunMaterialEditor(QWidget *Parent, TUvalueProduct &Product, int Region) {
  TzEditMaterial editor(Parent);
  editor.CurrentRegion = Region;
  editor.FillControlsFromProduct(&Product);
  // The controls are read back into the product only after acceptance. The result tells the caller
  // whether to mark the database as changed.
  if (editor.exec() != QDialog::Accepted)
    return false;
  editor.GetControlsFromProduct(&Product);
  return true;
}

} // namespace

// Returns a reference to one runner shared by all windows, so assigning to the result replaces the
// editor everywhere. It starts as RunMaterialEditor, set up on the first call. A replacement must
// return true only when the product is to be kept as edited.
TfrmMaterialsUtil::TMaterialEditorRunner &TfrmMaterialsUtil::MaterialEditorRunner() {
  static TMaterialEditorRunner runner = RunMaterialEditor;
  return runner;
}

// Shared in the same way, but empty at first; while it is empty, EmailClick opens the file through
// the desktop.
std::function<void(const QString &)> &TfrmMaterialsUtil::OpenFileHook() {
  static std::function<void(const QString &)> hook;
  return hook;
}

// Builds the controls and connects them, but leaves the tree empty, since the categories arrive
// later through AddCategory. Widgets, menu and actions have Qt parents and are deleted with the
// window.
TfrmMaterialsUtil::TfrmMaterialsUtil(QWidget *AOwner, TConstruction *aConstruction)
    : QDialog(AOwner), FConstruction(aConstruction) {
  setObjectName(QStringLiteral("frmMaterialsUtil"));
  setWindowTitle(QStringLiteral("Materials Util"));
  setSizeGripEnabled(true);
  resize(1100, 650);

  auto *layout = new QVBoxLayout(this);
  ToolBar = new QToolBar(this);
  tbValidateProductIds = ToolBar->addAction(QStringLiteral("Validate Product Ids"));
  tbEmail = ToolBar->addAction(QStringLiteral("Email"));
  layout->addWidget(ToolBar);

  FDetailsSplitter = new QSplitter(Qt::Horizontal, this);
  vsTree = new QTreeWidget(FDetailsSplitter);
  vsTree->setObjectName(QStringLiteral("vsTree"));
  vsTree->setHeaderLabels({QStringLiteral("Title"), QStringLiteral("Thickness"),
                           QStringLiteral("TH Con"), QStringLiteral("ThResT"),
                           QStringLiteral("VpResV"), QStringLiteral("VpRest"),
                           QStringLiteral("Cat ID")});
  // One entry for each of the seven headings above; -1 leaves that column at its default width. A
  // new column needs an entry here and a higher loop limit.
  const int widths[] = {519, 60, 60, 60, 60, -1, 60};
  for (int i = 0; i < 7; ++i)
    if (widths[i] > 0)
      vsTree->setColumnWidth(i, widths[i]);
  vsTree->setContextMenuPolicy(Qt::CustomContextMenu);
  popTree = new QMenu(vsTree);
  miSetActive = popTree->addAction(QStringLiteral("Set Active"));
  miSetInactive = popTree->addAction(QStringLiteral("Set Inactive"));

  pnlDetails = new QWidget(FDetailsSplitter);
  pnlDetails->setObjectName(QStringLiteral("pnlDetails"));
  auto *details = new QVBoxLayout(pnlDetails);
  details->setContentsMargins(0, 0, 0, 0);
  details->addWidget(new QLabel(QStringLiteral("Details"), pnlDetails));
  FNotesSplitter = new QSplitter(Qt::Vertical, pnlDetails);
  grdDetails = new QTableWidget(0, 2, FNotesSplitter);
  grdDetails->setObjectName(QStringLiteral("grdDetails"));
  grdDetails->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdDetails->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdDetails->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grdDetails->horizontalHeader()->hide();
  grdDetails->verticalHeader()->hide();
  grdDetails->setColumnWidth(0, 220);
  memNotes = new QPlainTextEdit(FNotesSplitter);
  memNotes->setReadOnly(true);
  details->addWidget(FNotesSplitter, 1);
  auto *buttons = new QHBoxLayout;
  btnEdit = new QPushButton(QStringLiteral("Edit"), pnlDetails);
  btnClone = new QPushButton(QStringLiteral("Clone"), pnlDetails);
  buttons->addWidget(btnEdit);
  buttons->addWidget(btnClone);
  buttons->addStretch();
  details->addLayout(buttons);
  // Gives the tree three shares and the details two when the window is resized, the same ratio
  // that RefreshDetails restores by hand.
  FDetailsSplitter->setStretchFactor(0, 3);
  FDetailsSplitter->setStretchFactor(1, 2);
  layout->addWidget(FDetailsSplitter, 1);

  auto *bottom = new QHBoxLayout;
  bottom->addStretch();
  btnOK = new QPushButton(QStringLiteral("OK"), this);
  bottom->addWidget(btnOK);
  layout->addLayout(bottom);

  ConnectContained(vsTree, &QTreeWidget::itemSelectionChanged, this,
                   &TfrmMaterialsUtil::SelectionChanged, QStringLiteral("vsTreeChange"));
  ConnectContained(
      vsTree->verticalScrollBar(), &QAbstractSlider::valueChanged, this,
      [this] { RefreshDetails(); }, QStringLiteral("vsTreeScroll"));
  ConnectContained(
      vsTree, &QTreeWidget::itemDoubleClicked, this,
      [this](QTreeWidgetItem *Node) {
        // Category nodes carry no product, so a double click on them does no more than the tree's
        // own expanding and collapsing.
        if (!NodeProduct(Node))
          return;
        // EditClick works on the current item, so the clicked node has to be made current first.
        vsTree->setCurrentItem(Node);
        UpdateMenuItems();
        EditClick();
      },
      QStringLiteral("vsTreeDblClick"));
  ConnectContained(
      vsTree, &QWidget::customContextMenuRequested, this,
      [this](const QPoint &At) {
        // The enabled state depends on the current product, so it is worked out again just before
        // the menu opens.
        UpdateMenuItems();
        popTree->popup(vsTree->viewport()->mapToGlobal(At));
      },
      QStringLiteral("popTree"));
  ConnectContained(
      miSetActive, &QAction::triggered, this, [this] { SetActiveClick(true); },
      QStringLiteral("SetActive1Click"));
  ConnectContained(
      miSetInactive, &QAction::triggered, this, [this] { SetActiveClick(false); },
      QStringLiteral("SetInactive1Click"));
  ConnectContained(btnEdit, &QPushButton::clicked, this, &TfrmMaterialsUtil::EditClick,
                   QStringLiteral("btnEditClick"));
  ConnectContained(btnClone, &QPushButton::clicked, this, &TfrmMaterialsUtil::CloneClick,
                   QStringLiteral("btnCloneClick"));
  ConnectContained(tbEmail, &QAction::triggered, this, &TfrmMaterialsUtil::EmailClick,
                   QStringLiteral("tbEmailClick"));
  ConnectContained(tbValidateProductIds, &QAction::triggered, this,
                   &TfrmMaterialsUtil::ValidateProductIdsClick,
                   QStringLiteral("tbValidateProductIdsClick"));
  ConnectContained(
      btnOK, &QPushButton::clicked, this, [this] { accept(); }, QStringLiteral("btnOKClick"));
  ConnectContained(
      FDetailsSplitter, &QSplitter::splitterMoved, this, [this] { WidenValueColumn(); },
      QStringLiteral("pnlDetailsResize"));
}

TfrmMaterialsUtil::~TfrmMaterialsUtil() = default;

// Adds a holder but no tree node; the category becomes visible when FormShow next builds the tree.
// The products are gathered at this moment.
void TfrmMaterialsUtil::AddCategory(TUvalueCategory *aUvalueCategory) {
  FCategories.push_back(std::make_unique<TMaterialsUtilCategory>(aUvalueCategory));
}

void TfrmMaterialsUtil::Clear() {
  // The nodes hold raw pointers to the holders, so they have to go before the holders are
  // destroyed.
  vsTree->clear();
  FCategories.clear();
}

void TfrmMaterialsUtil::showEvent(QShowEvent *Event) {
  QDialog::showEvent(Event);
  Contain(QStringLiteral("FormShow"), [this] { FormShow(); });
}

void TfrmMaterialsUtil::resizeEvent(QResizeEvent *Event) {
  QDialog::resizeEvent(Event);
  Contain(QStringLiteral("pnlDetailsResize"), [this] { WidenValueColumn(); });
}

// Rebuilds the whole tree from the holders each time the window is shown, so a repeated show does
// not double the nodes.
void TfrmMaterialsUtil::FormShow() {
  // Keeps the tree's own signals quiet while nodes are removed and added, so SelectionChanged does
  // not run on a half-built tree. For that reason the menu state is set by hand at the end.
  const QSignalBlocker block(vsTree);
  vsTree->clear();
  pnlDetails->hide();
  WidenValueColumn();
  for (const auto &holder : FCategories) {
    auto *node = new QTreeWidgetItem(vsTree);
    // Stores the address of the holder, not of the category, as NodeCategory casts it back to
    // TMaterialsUtilCategory. The address stays valid when FCategories grows, because the vector
    // holds unique pointers.
    node->setData(0, CategoryRole, QVariant::fromValue<void *>(holder.get()));
    if (holder->FUvalueCategory) {
      node->setText(0, holder->FUvalueCategory->CategoryName);
      node->setText(6, QString::number(holder->FUvalueCategory->Category_ID));
    } else {
      node->setText(0, QStringLiteral("Error"));
    }
    for (TUvalueProduct *product : holder->FProducts)
      AddProductNode(node, product);
  }
  UpdateMenuItems();
}

QTreeWidgetItem *TfrmMaterialsUtil::AddProductNode(QTreeWidgetItem *Parent,
                                                   TUvalueProduct *Product) {
  auto *node = new QTreeWidgetItem(Parent);
  node->setData(0, ProductRole, QVariant::fromValue<void *>(Product));
  PaintProductNode(node, Product);
  return node;
}

// Writes a product's texts and colour into its node. It serves new nodes and also existing ones
// after an edit or a change of the active state. Column 6, the category id, is filled only on
// category nodes.
void TfrmMaterialsUtil::PaintProductNode(QTreeWidgetItem *Node, TUvalueProduct *Product) {
  if (!Product) {
    Node->setText(0, QStringLiteral("Error"));
    return;
  }
  Node->setText(0, Product->Name);
  Node->setText(1, Real(Product->Thickness));
  Node->setText(2, Product->GetlambdaStr());
  Node->setText(3, Product->GetResistanceStr());
  Node->setText(4, Product->GetVpResVStr());
  Node->setText(5, Product->GetVpResTStr());
  // Inactive products take the palette's colour for disabled text, yet their nodes stay
  // selectable, so they can be edited or set active again.
  const QBrush brush = Product->Active ? palette().brush(QPalette::Active, QPalette::Text)
                                       : palette().brush(QPalette::Disabled, QPalette::Text);
  for (int i = 0; i < vsTree->columnCount(); ++i)
    Node->setForeground(i, brush);
}

// Null for a null node and for a product node. The type in the cast must be exactly the type whose
// address was stored, since a void pointer carries no type to check.
TMaterialsUtilCategory *TfrmMaterialsUtil::NodeCategory(QTreeWidgetItem *Node) const {
  return Node ? static_cast<TMaterialsUtilCategory *>(Node->data(0, CategoryRole).value<void *>())
              : nullptr;
}

// The counterpart for products: null for a null node or a category node, so callers need only this
// one test.
TUvalueProduct *TfrmMaterialsUtil::NodeProduct(QTreeWidgetItem *Node) const {
  return Node ? static_cast<TUvalueProduct *>(Node->data(0, ProductRole).value<void *>()) : nullptr;
}

TUvalueProduct *TfrmMaterialsUtil::SelectedProduct() const {
  return NodeProduct(vsTree->currentItem());
}

int TfrmMaterialsUtil::Region() const {
  // Without a construction the editor is given region 0.
  return FConstruction ? int(FConstruction->ConstructionProjectRegion) : 0;
}

void TfrmMaterialsUtil::UpdateMenuItems() {
  // Both entries start disabled, so they stay so with no selection or on a category. For a product
  // exactly one is then enabled, the one that would change its state.
  miSetActive->setEnabled(false);
  miSetInactive->setEnabled(false);
  if (TUvalueProduct *p = SelectedProduct()) {
    miSetInactive->setEnabled(p->Active);
    miSetActive->setEnabled(!p->Active);
  }
}

void TfrmMaterialsUtil::SelectionChanged() {
  UpdateMenuItems();
  RefreshDetails();
}

void TfrmMaterialsUtil::WidenValueColumn() {
  // Gives the value column what the label column leaves, less 2 pixels: a viewport of 500 with
  // labels of 220 gives 278. At 20 or less the old width stays, so a narrow or not yet laid out
  // panel does not squash the column.
  const int width = grdDetails->viewport()->width() - grdDetails->columnWidth(0) - 2;
  if (width > 20)
    grdDetails->setColumnWidth(1, width);
}

// Appends one row at FDetailsRow and moves that counter on. RefreshDetails must reset the counter
// and the grid together before the first call, or rows would land below old ones.
void TfrmMaterialsUtil::AddDetail(const QString &Label, const QString &Value) {
  grdDetails->setRowCount(FDetailsRow + 1);
  grdDetails->setItem(FDetailsRow, 0, new QTableWidgetItem(Label));
  grdDetails->setItem(FDetailsRow, 1, new QTableWidgetItem(Value));
  ++FDetailsRow;
}

void TfrmMaterialsUtil::RefreshDetails() {
  // The panel is hidden while it is refilled and shown again at the end; with no current node it
  // simply stays hidden.
  pnlDetails->hide();
  // Hidden by default, so notes of an earlier category do not linger; only a category with notes
  // shows the box again.
  memNotes->hide();
  QTreeWidgetItem *node = vsTree->currentItem();
  if (!node)
    return;
  grdDetails->setRowCount(0);
  FDetailsRow = 0;
  const TMaterialsUtilCategory *holder = NodeCategory(node);
  const TUvalueProduct *p = NodeProduct(node);
  // Three cases: a category node with its category, a product node, and the rest. A holder made
  // from a null category fails this test and carries no product either, so it ends in the error
  // row.
  if (holder && holder->FUvalueCategory) {
    const TUvalueCategory &c = *holder->FUvalueCategory;
    AddDetail(QStringLiteral("Name"), c.CategoryName);
    AddDetail(QStringLiteral("ID"), QString::number(c.Category_ID));
    AddDetail(QStringLiteral("Region ID"), QString::number(c.CategoryRegion_ID));
    AddDetail(QStringLiteral("User Category"), BoolInt(c.UserCategory));
    AddDetail(QStringLiteral("Group Id"), QString::number(c.zGroupID));
    AddDetail(QStringLiteral("Image"), c.CategoryImageName);
    if (!c.CategoryNotes.isEmpty()) {
      memNotes->setPlainText(c.CategoryNotes);
      memNotes->show();
    }
  } else if (p) {
    auto i = [](int v) { return QString::number(v); };
    AddDetail(QStringLiteral("Active"),
              p->Active ? QStringLiteral("true") : QStringLiteral("false"));
    AddDetail(QStringLiteral("Category ID"), i(p->ProductCategory_ID));
    AddDetail(QStringLiteral("Name"), p->Name);
    AddDetail(QStringLiteral("Thickness"), Real(p->Thickness));
    AddDetail(QStringLiteral("Thermal Conductivity"), p->GetlambdaStr());
    AddDetail(QStringLiteral("Thermal Resistance (ThResT)"), p->GetResistanceStr());
    AddDetail(QStringLiteral("Vapour Resistivity (VpResV)"), p->GetVpResVStr());
    AddDetail(QStringLiteral("Vapour Resistance (VpResT)"), p->GetVpResTStr());
    AddDetail(QStringLiteral("ShortCode"), p->Shortcode);
    AddDetail(QStringLiteral("MoistureSens"), i(p->Moisturesens));
    AddDetail(QStringLiteral("Product Type"), LayerTypeName(p->ProductType));
    AddDetail(QStringLiteral("zThResV"), Real(p->zThResV));
    AddDetail(QStringLiteral("Density"), Real(p->Density));
    AddDetail(QStringLiteral("BridgeLambda"), Real(p->BridgeLambda));
    AddDetail(QStringLiteral("BridgeThRestT"), Real(p->BridgeThResT));
    AddDetail(QStringLiteral("NonBridgeWidth"), Real(p->NonBridgeWidth));
    AddDetail(QStringLiteral("NonBridgeHeight"), Real(p->NonBridgeHeight));
    AddDetail(QStringLiteral("zBridgeWidth"), Real(p->zBridgeWidth));
    AddDetail(QStringLiteral("IntSurfEm"), i(p->IntSurfEm));
    AddDetail(QStringLiteral("ExtSurfEm"), i(p->ExtSurfEm));
    AddDetail(QStringLiteral("Bridge Type"), i(p->BridgeType));
    AddDetail(QStringLiteral("Bridge Thickness Flag"),
              BridgeThicknessFlagName(p->BridgeThicknessFlag));
    AddDetail(QStringLiteral("BridgeName"), p->BridgeName);
    AddDetail(QStringLiteral("BridgeVpResV"), Real(p->BridgeVpResV));
    AddDetail(QStringLiteral("BridgeVpResT"), Real(p->BridgeVpResT));
    AddDetail(QStringLiteral("BridgeThickness"), Real(p->BridgeThickness));
    AddDetail(QStringLiteral("Pattern1"), i(p->Pattern1));
    AddDetail(QStringLiteral("Pattern2"), i(p->Pattern2));
    AddDetail(QStringLiteral("Pattern3"), i(p->Pattern3));
    AddDetail(QStringLiteral("Pattern4"), i(p->Pattern4));
    AddDetail(QStringLiteral("SecondPatternInside"), i(p->SecondPatternInside));
    AddDetail(QStringLiteral("mmSecondPatternThickness"), i(p->mmSecondPatternThickness));
    AddDetail(QStringLiteral("mmThirdPatternThickness"), i(p->mmThirdPatternThickness));
    AddDetail(QStringLiteral("SpecificHeatCapacity"), Real(p->SpecificHeatCapacity));
    AddDetail(QStringLiteral("UProduct_AustralianProductCB"),
              BoolInt(p->UProduct_AustralianProductCB));
    AddDetail(QStringLiteral("UProduct_AuzInsulationType"), p->UProduct_AuzInsulationType);
    AddDetail(QStringLiteral("UProduct_InwardThermalResistance"),
              Real(p->UProduct_InwardThermalResistance));
    AddDetail(QStringLiteral("UProduct_OutwardThermalResistance"),
              Real(p->UProduct_OutwardThermalResistance));
    AddDetail(QStringLiteral("UProduct_AuzInsulationDecreasePercent"),
              Real(p->UProduct_AuzInsulationDecreasePercent));
    AddDetail(QStringLiteral("UProduct_RegionIDz"), i(p->UProduct_RegionIDz));
    AddDetail(QStringLiteral("UProduct_RequisiteProdID"), i(p->UProduct_RequisiteProdID));
    AddDetail(QStringLiteral("UvalueProduct.UProduct_ProdIDz"), i(p->UProduct_ProdIDz));
    AddDetail(QStringLiteral("UProduct_UseUserDefinedThermalBridgeProportion"),
              BoolInt(p->UProduct_UseUserDefinedThermalBridgeProportion));
    AddDetail(QStringLiteral("UProduct_UserDefinedThermalBridgeProportion"),
              Real(p->UProduct_UserDefinedThermalBridgeProportion));
    AddDetail(QStringLiteral("zUProduct_StandardThermalBridgestr"),
              p->zUProduct_StandardThermalBridgestr);
    AddDetail(QStringLiteral("UProduct_MechanicalFastenerCorrectionDescription"),
              p->UProduct_MechanicalFastenerCorrectionDescription);
    AddDetail(QStringLiteral("UProduct_Alpha"), Real(p->UProduct_Alpha));
    AddDetail(QStringLiteral("UProduct_FastenerTC"), Real(p->UProduct_FastenerTC));
    AddDetail(QStringLiteral("UProduct_Fastenerpm"), Real(p->UProduct_Fastenerpm));
    AddDetail(QStringLiteral("UProduct_mmsquFastenersxArea"),
              Real(p->UProduct_mmsquFastenersxArea));
    AddDetail(QStringLiteral("UProduct_FastenersRecess"), Real(p->UProduct_FastenersRecess));
    AddDetail(QStringLiteral("UProduct_UsePointThermalTransmittancez"),
              BoolInt(p->UProduct_UsePointThermalTransmittancez));
    AddDetail(QStringLiteral("UProduct_SourceStr"), p->UProduct_SourceStr);
    AddDetail(QStringLiteral("UvalueProduct.UProduct_SourceIDs"), p->UProduct_SourceIDs);
  } else {
    AddDetail(QStringLiteral("Error"), QStringLiteral("Node data invalid"));
  }
  pnlDetails->show();
  // A panel hidden at the first layout comes back with no width of its own.
  const QList<int> sizes = FDetailsSplitter->sizes();
  // Below 100 pixels the panel counts as collapsed and the splitter is shared out again 3 to 2.
  // The second size is the remainder, so rounding loses nothing: a total of 1001 gives 600 and
  // 401. A wider panel keeps the width the user dragged.
  if (sizes.size() == 2 && sizes[1] < 100) {
    const int total = sizes[0] + sizes[1];
    FDetailsSplitter->setSizes({total * 3 / 5, total - total * 3 / 5});
  }
  WidenValueColumn();
}

void TfrmMaterialsUtil::EditClick() {
  QTreeWidgetItem *node = vsTree->currentItem();
  TUvalueProduct *p = NodeProduct(node);
  if (!p)
    return;
  // The editor works on the shared product itself, not on a copy. The node is repainted only when
  // the edit was accepted, while the details are refreshed in either case.
  if (MaterialEditorRunner()(this, *p, Region())) {
    MaterialsDatabaseChanged = true;
    PaintProductNode(node, p);
  }
  RefreshDetails();
}

void TfrmMaterialsUtil::CloneClick() {
  QTreeWidgetItem *node = vsTree->currentItem();
  TUvalueProduct *source = NodeProduct(node);
  // The clone is shown beside its source, so a node without a parent cannot be cloned.
  if (!source || !node->parent())
    return;
  std::unique_ptr<TUvalueProduct> clone = TUvalueProduct::zCloneProduct(*source);
  if (!MaterialEditorRunner()(this, *clone, Region()))
    return; // Cancel frees the clone
  // The key is taken after the editor has closed, because the user may have changed the name or
  // thickness that tell the clone from its source.
  const QString key = clone->GetKeyText();
  // Index 0 is a valid hit, hence the comparison with zero. On a hit the function returns and the
  // unique pointer deletes the clone, so what was typed in the editor is lost.
  if (UvalueProductsList.IndexOf(key) >= 0) {
    PromptInformation(QStringLiteral(
        "There is already a product with that name and thickness in the selected category."));
    return;
  }
  // Taken before clone is passed to the list; the holder and the tree node keep only this plain
  // pointer.
  TUvalueProduct *raw = clone.get();
  UvalueProductsList.Add(key, clone);
  // Puts the clone into the category's own list too, so that GetCSV and a later rebuild of the
  // tree include it.
  if (TMaterialsUtilCategory *holder = NodeCategory(node->parent()))
    holder->FProducts.push_back(raw);
  AddProductNode(node->parent(), raw);
  MaterialsDatabaseChanged = true;
}

void TfrmMaterialsUtil::SetActiveClick(bool Active) {
  QTreeWidgetItem *node = vsTree->currentItem();
  TUvalueProduct *p = NodeProduct(node);
  if (!p)
    return;
  // Changes the shared product at once, without asking. The repaint, the menu and the details then
  // follow so that all three show the new state.
  p->Active = Active;
  MaterialsDatabaseChanged = true;
  PaintProductNode(node, p);
  UpdateMenuItems();
  RefreshDetails();
}

void TfrmMaterialsUtil::ValidateProductIdsClick() {
  // Every id once: a list that refuses duplicates finds the products that share one.
  TSortedStringList ids(TSortedStringList::dupError);
  QStringList duplicates;
  for (int i = 0; i < UvalueProductsList.Count(); ++i) {
    const TUvalueProduct *p = UvalueProductsList[i];
    // A negative result means the id is already in the list. With the ids 7, 9 and 7 the third
    // product is reported and the first holder of 7 is not. All loaded products are checked, not
    // just those in the tree.
    if (ids.Add(QString::number(p->UProduct_ProdIDz)) < 0)
      duplicates << QStringLiteral("%1 (%2)").arg(p->UProduct_ProdIDz).arg(p->Name);
  }
  // When no id is repeated, no message appears.
  if (!duplicates.isEmpty())
    PromptWarning(QStringLiteral("These products share a product id with another product:\r\n") +
                  duplicates.join(QStringLiteral("\r\n")));
}

// Writes a header row, then for each category a row with its name alone, followed by its products
// with an empty first column. The order of the fields must match the header and CsvLine, which
// quotes only the first two. Rows follow the order of FCategories and include inactive products.
QString TfrmMaterialsUtil::GetCSV() const {
  QString csv = CsvLine({QStringLiteral("Category Name"), QStringLiteral("Product Name"),
                         QStringLiteral("Thickness"), QStringLiteral("Thermal Conductivity"),
                         QStringLiteral("Thermal Resistance"), QStringLiteral("Vapour Resistivity"),
                         QStringLiteral("Vapour Resistance"), QStringLiteral("Layer Type"),
                         QStringLiteral("Bridge Type"), QStringLiteral("Bridge Width"),
                         QStringLiteral("Non Bridge Width"), QStringLiteral("Non Bridge Height"),
                         QStringLiteral("Active"), QStringLiteral("New")});
  for (const auto &holder : FCategories) {
    // A category without products gets no row of its own, and a holder without a category has no
    // name to write.
    if (holder->FProducts.empty() || !holder->FUvalueCategory)
      continue;
    csv += CsvLine({holder->FUvalueCategory->CategoryName});
    for (const TUvalueProduct *p : holder->FProducts)
      csv += CsvLine({QString(), p->Name, Real(p->Thickness), p->GetlambdaStr(),
                      p->GetResistanceStr(), p->GetVpResVStr(), p->GetVpResTStr(),
                      QString::number(int(p->ProductType)), QString::number(p->BridgeType),
                      Real(p->zBridgeWidth), Real(p->NonBridgeWidth), Real(p->NonBridgeHeight),
                      p->Active ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                      QStringLiteral("No")});
  }
  return csv;
}

// Builds the complete message in memory: headers, a blank line, then three parts between boundary
// lines. The body comes first so that mail programs show it as the text and the other two as
// attachments.
QByteArray TfrmMaterialsUtil::BuildUploadEmail() const {
  // The random id makes the boundary different for every message. Since each part is base64, whose
  // alphabet has no hyphen, no line of content can be mistaken for a boundary line.
  const QByteArray boundary = "----=_QEL_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
  QByteArray out;
  out += "Subject: Materials Upload\r\n";
  // Mail programs that know this header open the file as a draft ready to send, not as a received
  // message.
  out += "X-Unsent: 1\r\n";
  out += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
  out += "MIME-Version: 1.0\r\n";
  out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n";
  // The blank line ends the headers; without it the text below would be read as part of them.
  out += "\r\n";
  out += "This is a multi-part message in MIME format.\r\n";

  auto part = [&](const QByteArray &ContentType, const QByteArray &FileName,
                  const QByteArray &Data) {
    out += "\r\n--" + boundary + "\r\n";
    out += "Content-Type: " + ContentType + "\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    // Only the body passes an empty name, so it gets no attachment header and is shown inline.
    if (!FileName.isEmpty())
      out += "Content-Disposition: attachment; filename=\"" + FileName + "\"\r\n";
    out += "\r\n";
    out += Base64Lines(Data);
  };
  // The body is declared Latin-1; the stored text is plain ASCII apart from what the
  // encoder can map.
  QStringEncoder latin1(QStringConverter::Latin1);
  part("text/html; charset=iso-8859-1", QByteArray(),
       latin1(LoadResourceText(QStringLiteral("MATERIALSUPLOADEMAILBODY"))));
  part("text/html; charset=utf-8; name=\"Product Codes.htm\"", "Product Codes.htm",
       LoadResourceText(QStringLiteral("PRODUCTCODES")).toUtf8());
  part("text/plain; charset=utf-8; name=\"Products.csv\"", "Products.csv", GetCSV().toUtf8());
  // The two hyphens after the boundary mark the end of the last part.
  out += "\r\n--" + boundary + "--\r\n";
  return out;
}

QString TfrmMaterialsUtil::SaveUploadEmail(const QString &Folder) const {
  const QString fileName = QDir(Folder).filePath(QStringLiteral("QEL_Materials_Message.eml"));
  const QByteArray bytes = BuildUploadEmail();
  QSaveFile file(fileName);
  // The tests run in order and stop at the first failure. QSaveFile writes to a temporary file and
  // puts it in place only at commit, so a failed or short write leaves an earlier message of this
  // name untouched. A successful one replaces it.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    PromptError(QStringLiteral("The e-mail could not be saved as %1: %2")
                    .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    // The user has already seen the message, so the empty name only tells EmailClick to stop.
    return QString();
  }
  return fileName;
}

void TfrmMaterialsUtil::EmailClick() {
  const QString fileName = SaveUploadEmail(QDir::tempPath());
  if (fileName.isEmpty())
    return;
  if (OpenFileHook())
    OpenFileHook()(fileName);
  else
    QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

// Runs the window and returns when it is closed. The categories must be added before exec, since
// showing the window builds the tree. The window lives on the stack, so its holders go when this
// returns, while the products remain in the global list.
void ShowMaterialsUtil(QWidget *Parent, TConstruction *aConstruction,
                       const std::vector<TUvalueCategory *> &Categories) {
  TfrmMaterialsUtil window(Parent, aConstruction);
  for (TUvalueCategory *c : Categories)
    window.AddCategory(c);
  window.exec();
}
