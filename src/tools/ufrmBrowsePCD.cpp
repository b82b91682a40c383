/*
 * Shows a product data file as a tree and the boilers already loaded in the program as a sortable
 * list, each on its own tab with a details panel beside it. The file's path runs from LoadFile
 * through the parser to TPcdFileTreeModel, which keeps node numbers and positions and fetches
 * texts from the parser on demand, so the parser must outlive the tree's use of it. The boiler
 * list is independent of that file: its model maps view rows to positions in the shared product
 * list, and is rebuilt each time the program shows the window.
 */
#include "ufrmBrowsePCD.h"

#include "SAP_10_Data.h"
#include "Sap_VarLookups.h"
#include "uBoiler2009.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uProductDatabasesSingle.h"
#include "uProductsDatabaseParser.h"
#include "uPromptService.h"
#include "uSingle.h"
#include "uToolTreeSupport.h"

#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

namespace {

// The returned literals live as long as the program, so FullText can wrap them in QLatin1String
// without a copy. A source outside the four cases reads as "tsNone".
const char *SourceName(TTableSource Source) {
  switch (Source) {
  case tsGastec:
    return "tsGastec";
  case tsBRE:
    return "tsBRE";
  case tsOther1:
    return "tsOther1";
  case tsOther2:
    return "tsOther2";
  default:
    return "tsNone";
  }
}

// Searches and long fills show the hourglass; the view is drawn once, at the end. A search
// lets the window draw the cursor first.
class TBusyUpdate {
public:
  // The pending events must run before updates are switched off, or the window could not redraw.
  // User input stays queued meanwhile, so a second Enter or click cannot start another search
  // inside this one.
  explicit TBusyUpdate(QWidget *View, bool LetWindowDraw = false) : FView(View) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (LetWindowDraw)
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    FView->setUpdatesEnabled(false);
  }
  // Runs on an exception too, so a failed search or fill does not leave the view frozen or the
  // hourglass showing.
  ~TBusyUpdate() {
    FView->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
  }
  // A copy would restore the cursor twice for one override.
  TBusyUpdate(const TBusyUpdate &) = delete;
  TBusyUpdate &operator=(const TBusyUpdate &) = delete;

private:
  QWidget *FView;
};

// Trimmed and lowered with the user's locale, so "  ABC " searches as "abc". The callers lower the
// texts they compare in the same way, and treat an empty result as no search.
QString SearchTextOf(const QLineEdit *Box) {
  return QLocale().toLower(Box->text().trimmed());
}

} // namespace

// Blank text gives an empty string instead of zeros. Otherwise the value is cut to 32 bits and
// padded to ten characters: "1F" becomes "000000001F". Eight hex digits hold any 32-bit value, so
// the result starts with at least two zeros.
QString ControlCapabilitiesAsHex(const QString &ControlCapabilities) {
  if (ControlCapabilities.trimmed().isEmpty())
    return QString();
  const auto value = quint32(HexStrToInt(ControlCapabilities));
  return QStringLiteral("%1").arg(value, 10, 16, QLatin1Char('0')).toUpper();
}

// Field numbers start at 1 and have at least three digits: "a,,b" gives "001 - a", "002 - " and
// "003 - b". Empty fields keep their number, so positions stay true to the line. The split is at
// every comma, quoted or not.
QStringList NumberedFields(const QString &DataLine) {
  QStringList lines;
  const QStringList fields = DataLine.split(QLatin1Char(','));
  for (int i = 0; i < fields.size(); ++i)
    lines << Format(QStringLiteral("%.3d - %s"), i + 1, fields.at(i));
  return lines;
}

// ---- TPcdFileTreeModel ----

TPcdFileTreeModel::~TPcdFileTreeModel() = default;

// Appends a node and returns its number, which is its place in FNodes and also what the model's
// indexes carry. A negative Parent makes a top-level row. Nodes are only appended until the next
// SetParser, so numbers handed out earlier stay good while the tree is being built.
int TPcdFileTreeModel::Add(int Parent, TKind Kind, int Table, int Item, const char *Caption) {
  const int node = int(FNodes.size());
  std::vector<int> &siblings = Parent < 0 ? FTop : FNodes[std::size_t(Parent)].Children;
  int caption = -1;
  if (Caption) {
    caption = int(FCaptions.size());
    FCaptions.push_back(Caption);
  }
  // The node's row is the number of siblings before it, so it has to be read before the node joins
  // the list. Storing it lets parent() build an index without searching.
  FNodes.push_back({Parent, int(siblings.size()), Kind, Table, Item, caption, {}});
  // FNodes may have moved: the sibling list is looked up again.
  (Parent < 0 ? FTop : FNodes[std::size_t(Parent)].Children).push_back(node);
  return node;
}

// Builds the whole node list in one go inside a model reset; a null parser leaves an empty tree.
// Only kinds, table numbers and item numbers are stored, so the parser's lines must not change
// while this model shows them. A change of parser has to come through here.
void TPcdFileTreeModel::SetParser(const TProductsDatabaseParser *Parser) {
  beginResetModel();
  FParser = Parser;
  FNodes.clear();
  FTop.clear();
  FCaptions.clear();
  if (Parser) {
    const int comments = Add(-1, kCaption, -1, 0, "Comments");
    for (int i = 0; i < Parser->StartLines().size(); ++i)
      Add(comments, kStartLine, -1, i);
    Add(Add(-1, kCaption, -1, 0, "Revision Information"), kRevisionLine);
    // This row exists only for a testing file, so "Tables" is top-level row 3 with it and row 2
    // without. It is added last in both cases, which BuildFileTree relies on to find it.
    if (Parser->TestingVersion())
      Add(Add(-1, kCaption, -1, 0, "Testing Version"), kCaption, -1, 0, "True");
    const int tables = Add(-1, kCaption, -1, 0, "Tables");
    for (int t = 0; t < int(Parser->Tables().size()); ++t) {
      const TPCDTable &table = *Parser->Tables()[std::size_t(t)];
      const int row = Add(tables, kTable, t);
      // These six kinds come first under each table, followed by the start comments, the data
      // lines and the end comments, so a table has nine children whatever it contains.
      for (TKind kind : {kCode, kFormat, kRevision, kRevisionDate, kSource, kLine1})
        Add(row, kind, t);
      const int start = Add(row, kCaption, t, 0, "Comments");
      for (int i = 0; i < table.StartComments().size(); ++i)
        Add(start, kStartComment, t, i);
      const int lines = Add(row, kLinesCaption, t);
      for (int i = 0; i < table.Lines().size(); ++i)
        Add(lines, kDataLine, t, i);
      const int end = Add(row, kCaption, t, 0, "Comments");
      for (int i = 0; i < table.EndComments().size(); ++i)
        Add(end, kEndComment, t, i);
    }
  }
  endResetModel();
}

bool TPcdFileTreeModel::IsDataLine(const QModelIndex &Index) const {
  return Index.isValid() && FNodes[std::size_t(NodeOf(Index))].Kind == kDataLine;
}

// Turns a node back into text by its kind. Table is -1 for nodes outside the tables, and the
// pointer is then null; the kinds that use it are all added with a real table number in SetParser,
// so a new table kind must be given one as well.
QString TPcdFileTreeModel::FullText(const QModelIndex &Index) const {
  if (!FParser || !Index.isValid())
    return QString();
  const TNode &node = FNodes[std::size_t(NodeOf(Index))];
  const TPCDTable *table =
      node.Table >= 0 ? FParser->Tables()[std::size_t(node.Table)].get() : nullptr;
  switch (node.Kind) {
  case kCaption:
    return QLatin1String(FCaptions[std::size_t(node.Caption)]);
  case kStartLine:
    return FParser->StartLines().at(node.Item);
  case kRevisionLine:
    return FParser->RevisionLine();
  case kTable:
    return table->DisplayString();
  case kCode:
    return QStringLiteral("Code ") + table->Code();
  case kFormat:
    return QStringLiteral("Format ") + table->FormatNo();
  case kRevision:
    return QStringLiteral("Revision ") + table->RevisionNo();
  case kRevisionDate:
    return QStringLiteral("Revision Date ") + DateToStr(table->RevisionDate());
  case kSource:
    return QStringLiteral("Source ") + QLatin1String(SourceName(table->Source()));
  case kLine1:
    return QStringLiteral("Line1 ") + table->Line1();
  case kLinesCaption:
    return Format(QStringLiteral("Lines - %d"), table->Lines().size());
  case kStartComment:
    return table->StartComments().at(node.Item);
  case kDataLine:
    return table->Lines().at(node.Item);
  case kEndComment:
    return table->EndComments().at(node.Item);
  }
  return QString();
}

// Long lines are cut for display. Search matches against this shortened text, so a hit is
// something the row can show, while the memo takes its fields from FullText.
QString TPcdFileTreeModel::RowText(const QModelIndex &Index) const {
  return FullText(Index).left(PcdRowTextLength);
}

QModelIndex TPcdFileTreeModel::index(int Row, int Column, const QModelIndex &Parent) const {
  if (Column != 0 || Row < 0)
    return QModelIndex();
  const std::vector<int> &rows =
      Parent.isValid() ? FNodes[std::size_t(NodeOf(Parent))].Children : FTop;
  if (Row >= int(rows.size()))
    return QModelIndex();
  // The index carries the node number, not a pointer: FNodes can move in memory as it grows, but a
  // number keeps its meaning until the next reset.
  return createIndex(Row, 0, quintptr(rows[std::size_t(Row)]));
}

QModelIndex TPcdFileTreeModel::parent(const QModelIndex &Child) const {
  if (!Child.isValid())
    return QModelIndex();
  const int parent = FNodes[std::size_t(NodeOf(Child))].Parent;
  if (parent < 0)
    return QModelIndex();
  return createIndex(FNodes[std::size_t(parent)].Row, 0, quintptr(parent));
}

int TPcdFileTreeModel::rowCount(const QModelIndex &Parent) const {
  if (!Parent.isValid())
    return int(FTop.size());
  if (Parent.column() != 0)
    return 0;
  return int(FNodes[std::size_t(NodeOf(Parent))].Children.size());
}

int TPcdFileTreeModel::columnCount(const QModelIndex &) const {
  return 1;
}

QVariant TPcdFileTreeModel::data(const QModelIndex &Index, int Role) const {
  if (Role != Qt::DisplayRole || !Index.isValid())
    return QVariant();
  return RowText(Index);
}

// ---- TPcdBoilerListModel ----

TPcdBoilerListModel::TPcdBoilerListModel(QObject *Parent)
    : QAbstractItemModel(Parent), FHeatingTypesList(std::make_unique<THeatingTypesList>()) {}

TPcdBoilerListModel::~TPcdBoilerListModel() = default;

namespace {

// Gives null until the product lists have been created, which the callers treat as an empty list.
// The pointer refers to a list held by Products and is not to be kept.
const TProductList *LoadedBoilers(const TProductDatabasesSingle *Products, bool IsSAP10) {
  if (!Products || !Products->PCDBListsCreated())
    return nullptr;
  return IsSAP10 ? &Products->BoilersSAP10List() : &Products->Boilers2009List();
}

} // namespace

// Row r shows list position FPositions[r], at first in list order: three boilers give 0, 1, 2. The
// reference to the shared databases is taken on the first call and then kept. Without loaded lists
// the model is simply empty.
void TPcdBoilerListModel::Rebuild(bool IsSAP10) {
  beginResetModel();
  if (!FProducts)
    FProducts = std::make_unique<TSingletonRef<TProductDatabasesSingle>>();
  FIsSAP10 = IsSAP10;
  FPositions.clear();
  if (const TProductList *list = LoadedBoilers(FProducts->get(), IsSAP10)) {
    FPositions.resize(std::size_t(list->Count()));
    std::iota(FPositions.begin(), FPositions.end(), 0);
  }
  endResetModel();
}

// The list is looked up again for each request and the position checked against its present count,
// because the shared list may have changed since Rebuild. Null means no such boiler, and the
// callers must allow for it.
const TBoiler2009 *TPcdBoilerListModel::BoilerOf(const QModelIndex &Index) const {
  if (!Index.isValid() || !FProducts || Index.row() >= int(FPositions.size()))
    return nullptr;
  const TProductList *list = LoadedBoilers(FProducts->get(), FIsSAP10);
  const int position = FPositions[std::size_t(Index.row())];
  if (!list || position >= list->Count())
    return nullptr;
  return list->ItemAs<TBoiler2009>(position);
}

QString TPcdBoilerListModel::CellText(int Row, int Column) const {
  const TBoiler2009 *boiler = BoilerOf(index(Row, 0));
  if (!boiler)
    return QString();
  switch (Column) {
  case colManufacturer:
    return boiler->Manu;
  case colFuel:
    return FHeatingTypesList->GetHeatingTypeFromCode(boiler->Fuel);
  default:
    return Format(QStringLiteral("Invalid column %d "), Column);
  }
}

// Reorders FPositions only; the shared product list is left alone. Persistent indexes are moved
// along with their rows, so a view's current row and selection stay on the same boiler.
void TPcdBoilerListModel::SortRows(int Column, Qt::SortOrder Order) {
  if (FPositions.empty())
    return;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Taken after the signal, since views may create persistent indexes in answer to it, and those
  // have to be moved too.
  const QModelIndexList before = persistentIndexList();
  // Each text is folded once; the collator then only compares (its sort keys do not fold case
  // on every platform).
  const QLocale locale;
  const QCollator collator(locale);
  struct TKeyed {
    QString Key;
    int Row;
  };
  std::vector<TKeyed> keyed;
  keyed.reserve(FPositions.size());
  for (int r = 0; r < int(FPositions.size()); ++r)
    keyed.push_back({locale.toLower(CellText(r, Column)), r});
  // Equal keys keep their present order in either direction, so sorting by fuel after manufacturer
  // leaves the manufacturers in order within each fuel.
  std::stable_sort(keyed.begin(), keyed.end(), [&](const TKeyed &a, const TKeyed &b) {
    const int c = collator.compare(a.Key, b.Key);
    return Order == Qt::AscendingOrder ? c < 0 : c > 0;
  });
  // Two opposite maps are filled: new row to list position, and old row to new row. With keys c,
  // a, b in rows 0 to 2, ascending order gives positions 1, 2, 0, and newRowOf becomes 2, 0, 1: an
  // index on row 0 moves to row 2.
  std::vector<int> positions(FPositions.size());
  std::vector<int> newRowOf(FPositions.size());
  for (int r = 0; r < int(keyed.size()); ++r) {
    positions[std::size_t(r)] = FPositions[std::size_t(keyed[std::size_t(r)].Row)];
    newRowOf[std::size_t(keyed[std::size_t(r)].Row)] = r;
  }
  // The new order has to be in place before layoutChanged, as views read the rows again on that
  // signal.
  FPositions.swap(positions);
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex &i : before)
    after << createIndex(newRowOf[std::size_t(i.row())], i.column(), quintptr(0));
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QModelIndex TPcdBoilerListModel::index(int Row, int Column, const QModelIndex &Parent) const {
  if (Parent.isValid() || Row < 0 || Row >= int(FPositions.size()) || Column < 0 ||
      Column >= ColumnCount)
    return QModelIndex();
  return createIndex(Row, Column, quintptr(0));
}

QModelIndex TPcdBoilerListModel::parent(const QModelIndex &) const {
  return QModelIndex();
}

int TPcdBoilerListModel::rowCount(const QModelIndex &Parent) const {
  return Parent.isValid() ? 0 : int(FPositions.size());
}

int TPcdBoilerListModel::columnCount(const QModelIndex &) const {
  return ColumnCount;
}

QVariant TPcdBoilerListModel::data(const QModelIndex &Index, int Role) const {
  if (Role != Qt::DisplayRole || !Index.isValid())
    return QVariant();
  return CellText(Index.row(), Index.column());
}

QVariant TPcdBoilerListModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole)
    return QVariant();
  return Section == colManufacturer ? QStringLiteral("Manufacturer") : QStringLiteral("Fuel");
}

// ---- TfrmBrowsePCD ----

TfrmBrowsePCD::TfrmBrowsePCD(QWidget *Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("frmBrowsePCD"));
  setWindowTitle(QStringLiteral("Browse Product Characteristcs Database"));
  setAcceptDrops(true);
  BuildControls();
}

TfrmBrowsePCD::~TfrmBrowsePCD() = default;

void TfrmBrowsePCD::BuildControls() {
  auto *outer = new QVBoxLayout(this);
  FTabs = new QTabWidget(this);
  FTabs->setObjectName(QStringLiteral("pcPCDB"));
  outer->addWidget(FTabs);
  auto action = [this](QToolBar *Bar, const char *Name, const char *Caption, auto Handler) {
    auto *a = new QAction(QLatin1String(Caption), this);
    a->setObjectName(QLatin1String(Name));
    a->setToolTip(QLatin1String(Caption));
    ConnectContained(a, &QAction::triggered, this, Handler, QLatin1String(Name));
    Bar->addAction(a);
    return a;
  };
  auto searchBox = [](QToolBar *Bar, const char *Name) {
    auto *box = new QLineEdit(Bar);
    box->setObjectName(QLatin1String(Name));
    box->setPlaceholderText(QStringLiteral("Search"));
    box->setToolTip(QStringLiteral("Search"));
    box->setMinimumWidth(240);
    Bar->addWidget(box);
    return box;
  };
  // Panels start hidden; ShowDataLine and ShowBoiler bring them up once there is something to
  // show.
  auto detailsPanel = [](QWidget *Parent, const char *Name) {
    auto *panel = new QFrame(Parent);
    panel->setObjectName(QLatin1String(Name));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->hide();
    return panel;
  };

  // "PCDB": the file tree.
  auto *file = new QWidget(FTabs);
  auto *fileLayout = new QVBoxLayout(file);
  FlblFileName = new QLabel(file);
  FlblFileName->setObjectName(QStringLiteral("lblFileName"));
  QFont bold = FlblFileName->font();
  bold.setBold(true);
  FlblFileName->setFont(bold);
  fileLayout->addWidget(FlblFileName);
  auto *fileBar = new QToolBar(file);
  fileBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  FSearchBox = searchBox(fileBar, "edtSearch");
  actSearch = action(fileBar, "actSearch", "Search", [this] { Search(); });
  actClearSearch = action(fileBar, "actClearSearch", "Clear Search", [this] { ClearSearch(); });
  actTreeExpand = action(fileBar, "actTreeExpand", "Tree Expand",
                         [this] { ToggleTreeExpand(FFileTree, actTreeExpand); });
  fileLayout->addWidget(fileBar);
  FFileSplitter = new QSplitter(file);
  FFileTree = new QTreeView(FFileSplitter);
  FFileTree->setObjectName(QStringLiteral("tvFile"));
  FFileTree->setHeaderHidden(true);
  FFileTree->setUniformRowHeights(true);
  FFileModel = new TPcdFileTreeModel(this);
  FFileTree->setModel(FFileModel);
  FDelegate = new TSearchHighlightDelegate(FFileTree);
  FFileTree->setItemDelegate(FDelegate);
  FFileDetails = detailsPanel(FFileSplitter, "pnlFileDetails");
  auto *fileDetails = new QVBoxLayout(FFileDetails);
  FMemo = new QPlainTextEdit(FFileDetails);
  FMemo->setObjectName(QStringLiteral("memoFields"));
  FMemo->setReadOnly(true);
  FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  fileDetails->addWidget(FMemo);
  FFileSplitter->setStretchFactor(0, 3);
  FFileSplitter->setStretchFactor(1, 1);
  fileLayout->addWidget(FFileSplitter, 1);
  FTabs->addTab(file, QStringLiteral("PCDB"));

  // "Boilers": the loaded boiler list.
  auto *boilers = new QWidget(FTabs);
  auto *boilerLayout = new QVBoxLayout(boilers);
  auto *boilerBar = new QToolBar(boilers);
  boilerBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  FBoilerSearchBox = searchBox(boilerBar, "edtBoilerSearch");
  actBoilerSearch =
      action(boilerBar, "actBoilerSearch", "Boiler Search", [this] { BoilerSearch(); });
  actClearBoilerSearch =
      action(boilerBar, "actClearBoilerSearch", "Clear Search", [this] { ClearBoilerSearch(); });
  boilerLayout->addWidget(boilerBar);
  FBoilerSplitter = new QSplitter(boilers);
  FBoilerList = new QTreeView(FBoilerSplitter);
  FBoilerList->setObjectName(QStringLiteral("tvBoilers"));
  FBoilerList->setRootIsDecorated(false);
  FBoilerList->setUniformRowHeights(true);
  FBoilerModel = new TPcdBoilerListModel(this);
  FBoilerList->setModel(FBoilerModel);
  FBoilerList->header()->resizeSection(TPcdBoilerListModel::colManufacturer, 340);
  // A tree view's header sends sectionClicked only when its sections are clickable. The view's own
  // sorting is not enabled; SortBoilersBy does the work.
  FBoilerList->header()->setSectionsClickable(true);
  FBoilerList->header()->setSortIndicatorShown(true);
  FBoilerList->header()->setSortIndicator(FBoilerSortColumn, FBoilerSortOrder);
  FBoilerDetails = detailsPanel(FBoilerSplitter, "pnlBoilerDetails");
  auto *boilerDetails = new QGridLayout(FBoilerDetails);
  auto value = [this](const char *Name) {
    auto *l = new QLabel(FBoilerDetails);
    l->setObjectName(QLatin1String(Name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
  };
  lblModel = value("lblModel");
  lblControlCapabilities = value("lblControlCapabilities");
  lblControlCapabilitiesHex = value("lblControlCapabilitiesHex");
  boilerDetails->addWidget(new QLabel(QStringLiteral("Model"), FBoilerDetails), 0, 0);
  boilerDetails->addWidget(lblModel, 0, 1);
  boilerDetails->addWidget(new QLabel(QStringLiteral("Control capabilities"), FBoilerDetails), 1,
                           0);
  boilerDetails->addWidget(lblControlCapabilities, 1, 1);
  boilerDetails->addWidget(lblControlCapabilitiesHex, 2, 1);
  boilerDetails->setRowStretch(3, 1);
  boilerDetails->setColumnStretch(1, 1);
  FBoilerSplitter->setStretchFactor(0, 3);
  FBoilerSplitter->setStretchFactor(1, 1);
  boilerLayout->addWidget(FBoilerSplitter, 1);
  FTabs->addTab(boilers, QStringLiteral("Boilers"));

  ConnectContained(FSearchBox, &QLineEdit::returnPressed, this, [this] { Search(); });
  // Typing only changes the highlighting of matches; rows are filtered when Enter or the Search
  // action runs Search. The viewport needs an explicit update because the model itself has not
  // changed.
  ConnectContained(FSearchBox, &QLineEdit::textChanged, this, [this](const QString &Text) {
    FDelegate->SetSearchText(Text);
    FFileTree->viewport()->update();
  });
  // Both signals are needed: currentChanged follows the keyboard, while clicked also covers a
  // click on the row that is already current. A click on another row runs the handler twice, with
  // the same result.
  ConnectContained(FFileTree, &QTreeView::clicked, this, [this] { ShowDataLine(); });
  // The selection model is created by setModel, so this connection must come after it, and would
  // have to be made again if the view were given another model.
  ConnectContained(FFileTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                   [this] { ShowDataLine(); });
  ConnectContained(FBoilerSearchBox, &QLineEdit::returnPressed, this, [this] { BoilerSearch(); });
  ConnectContained(FBoilerList, &QTreeView::clicked, this, [this] { ShowBoiler(); });
  ConnectContained(FBoilerList->selectionModel(), &QItemSelectionModel::currentChanged, this,
                   [this] { ShowBoiler(); });
  ConnectContained(FBoilerList->header(), &QHeaderView::sectionClicked, this,
                   [this](int Column) { SortBoilersBy(Column); });
  resize(1100, 720);
}

void TfrmBrowsePCD::LoadFile(const QString &aFilename) {
  // A fresh parser for every file: nothing of the previous file (its testing marker) carries
  // over, and a file that cannot be read leaves the tree as it was.
  auto parser = std::make_unique<TProductsDatabaseParser>();
  parser->OpenPcdFile(aFilename);
  // The previous parser lives until the tree no longer refers to it.
  std::swap(FProductsDatabaseParser, parser);
  FlblFileName->setText(QFileInfo(aFilename).fileName());
  BuildFileTree();
}

// The model reset clears the current row and the view's expanded and hidden rows, so the details
// go first and any search filter ends here. The last top-level row, "Tables", is then opened.
void TfrmBrowsePCD::BuildFileTree() {
  FFileDetails->hide();
  FMemo->clear();
  FFileModel->SetParser(FProductsDatabaseParser.get());
  if (FFileModel->rowCount() > 0)
    FFileTree->expand(FFileModel->index(FFileModel->rowCount() - 1, 0));
  SetTreeExpandCaption(actTreeExpand, QStringLiteral("Collapse Tree"));
}

// Only data lines have fields to number; on any other row, or with no current row, the memo is
// emptied and the panel hidden.
void TfrmBrowsePCD::ShowDataLine() {
  FMemo->clear();
  const QModelIndex index = FFileTree->currentIndex();
  if (!FFileModel->IsDataLine(index)) {
    FFileDetails->hide();
    return;
  }
  FMemo->setPlainText(NumberedFields(FFileModel->FullText(index)).join(u'\n'));
  ShowDetailsPanel(FFileSplitter, FFileDetails);
}

// An empty box returns early and leaves an earlier filter in place; ClearSearch is what removes
// it. The inner block ends the busy state before the tree is expanded.
void TfrmBrowsePCD::Search() {
  const QString search = SearchTextOf(FSearchBox);
  if (search.isEmpty())
    return;
  {
    TBusyUpdate busy(FFileTree, true);
    const QLocale locale;
    FilterRows(
        FFileTree,
        [&](const QModelIndex &Index) {
          return locale.toLower(FFileModel->RowText(Index)).contains(search);
        },
        false);
  }
  ExpandTree(FFileTree, actTreeExpand);
}

// Clearing the box also removes the highlighting, through its textChanged signal, and rebuilding
// the tree from the same parser brings back the hidden rows.
void TfrmBrowsePCD::ClearSearch() {
  FSearchBox->clear();
  BuildFileTree();
}

// The reset returns the rows to list order and unhides those a search had hidden, so the last
// chosen sort is applied again. Tab 1 is the boilers' page, the second one added in BuildControls.
void TfrmBrowsePCD::RebuildBoilerList() {
  FBoilerDetails->hide();
  FTabs->setTabText(1,
                    FIsSAP10 ? QStringLiteral("SAP10 Boilers") : QStringLiteral("SAP2012 Boilers"));
  TBusyUpdate busy(FBoilerList);
  FBoilerModel->Rebuild(FIsSAP10);
  FBoilerModel->SortRows(FBoilerSortColumn, FBoilerSortOrder);
}

// A newly chosen column starts descending, and further clicks on it alternate: descending,
// ascending, descending. The order must be worked out before FBoilerSortColumn is overwritten,
// since it depends on the previous column.
void TfrmBrowsePCD::SortBoilersBy(int Column) {
  FBoilerSortOrder = Column == FBoilerSortColumn && FBoilerSortOrder == Qt::DescendingOrder
                         ? Qt::AscendingOrder
                         : Qt::DescendingOrder;
  FBoilerSortColumn = Column;
  FBoilerList->header()->setSortIndicator(Column, FBoilerSortOrder);
  TBusyUpdate busy(FBoilerList);
  FBoilerModel->SortRows(Column, FBoilerSortOrder);
}

void TfrmBrowsePCD::BoilerSearch() {
  const QString search = SearchTextOf(FBoilerSearchBox);
  if (search.isEmpty())
    return;
  TBusyUpdate busy(FBoilerList, true);
  const QLocale locale;
  // Every row is set to shown or hidden, so a new search looks at the whole list and not just at
  // what the last one left. The model name counts as a match although the list has no column for
  // it.
  for (int r = 0; r < FBoilerModel->rowCount(); ++r) {
    const TBoiler2009 *boiler = FBoilerModel->BoilerOf(FBoilerModel->index(r, 0));
    const bool shown = boiler && (locale.toLower(boiler->Manu).contains(search) ||
                                  locale.toLower(boiler->Model).contains(search));
    FBoilerList->setRowHidden(r, QModelIndex(), !shown);
  }
}

void TfrmBrowsePCD::ClearBoilerSearch() {
  FBoilerSearchBox->clear();
  RebuildBoilerList();
}

// The panel is hidden first and shown only at the end, so it never keeps the figures of another
// boiler when there is no current row.
void TfrmBrowsePCD::ShowBoiler() {
  FBoilerDetails->hide();
  const TBoiler2009 *boiler = FBoilerModel->BoilerOf(FBoilerList->currentIndex());
  if (!boiler)
    return;
  lblModel->setText(boiler->Model);
  lblControlCapabilities->setText(boiler->ControlCapabilities);
  lblControlCapabilitiesHex->clear();
  // A text that is not hexadecimal raises here, with the panel still hidden.
  lblControlCapabilitiesHex->setText(ControlCapabilitiesAsHex(boiler->ControlCapabilities));
  ShowDetailsPanel(FBoilerSplitter, FBoilerDetails);
}

void TfrmBrowsePCD::showEvent(QShowEvent *Event) {
  QDialog::showEvent(Event);
  // Spontaneous events come from the window system, for instance when a minimised window is
  // restored; the tab, sort and search are then left as they were. Only a show by the program goes
  // back to the first tab and reads the boiler lists afresh.
  if (Event->spontaneous())
    return;
  FTabs->setCurrentIndex(0);
  Contain(QStringLiteral("BrowsePCDShow"), [this] { RebuildBoilerList(); });
}

// Without this acceptance Qt delivers no drop. Any URL is let in here; the file type is checked in
// dropEvent.
void TfrmBrowsePCD::dragEnterEvent(QDragEnterEvent *Event) {
  if (Event->mimeData() && Event->mimeData()->hasUrls())
    Event->acceptProposedAction();
}

void TfrmBrowsePCD::dropEvent(QDropEvent *Event) {
  if (!Event->mimeData() || !Event->mimeData()->hasUrls() || Event->mimeData()->urls().isEmpty())
    return;
  Event->acceptProposedAction();
  // Only the first of several dropped files is used. A URL that is not a local file gives an empty
  // path, which fails the extension test below.
  const QString file = Event->mimeData()->urls().constFirst().toLocalFile();
  Contain(QStringLiteral("BrowsePCDFileDrop"), [&] {
    // Only the last suffix counts, in any case: "list.DAT" passes, "list.dat.zip" does not.
    if (QLatin1Char('.') + QFileInfo(file).suffix().toLower() != u".dat") {
      PromptInformation(QStringLiteral("Files must be .dat"));
      return;
    }
    LoadFile(file);
  });
}
