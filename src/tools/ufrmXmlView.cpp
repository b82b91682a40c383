/*
 * Turns a parsed XML document into a tree of plain row records and shows it in a window with
 * search, text extraction and saving. Loading empties the tree, parses, then rebuilds the rows
 * from the document element, so a parse that throws leaves an empty tree instead of the previous
 * document's rows. Rows hold their own copies of what is displayed, and model indexes carry raw
 * pointers to them, so an index is good only until the next rebuild. The source text is kept
 * beside the document, and copying, saving and refreshing work from it.
 */
#include "ufrmXmlView.h"

#include "uContainment.h"
#include "uExceptions.h"
#include "uMessages.h"
#include "uPromptService.h"
#include "uToolTreeSupport.h"
#include "uXmlToolSupport.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

// ---- TXmlViewModel ----

namespace {

// Recurses depth first. Index must equal the row's position in the parent's Children, since the
// model's parent() relies on it: the third child gets 2.
std::unique_ptr<TXmlViewRow> RowFor(const QDomNode &Node, TXmlViewRow *Parent, int Index) {
  auto row = std::make_unique<TXmlViewRow>();
  row->Parent = Parent;
  row->IndexInParent = Index;
  row->NodeName = Node.nodeName().left(TXmlViewModel::MaxNodeNameLength);
  // Null for comments, plain text and other non-elements; their attribute fields stay empty.
  const QDomElement e = Node.toElement();
  if (!e.isNull()) {
    row->NameAttribute = e.attribute(QStringLiteral("name"));
    row->TypeAttribute = e.attribute(QStringLiteral("type"));
    row->ValueAttribute = e.attribute(QStringLiteral("value")).left(TXmlViewModel::MaxValueLength);
  }
  // A text element becomes a leaf: its content goes into Text, and its child nodes get no rows of
  // their own.
  if (IsTextElement(Node)) {
    row->Text = TextOfTextElement(Node);
    return row;
  }
  int i = 0;
  for (QDomNode c = Node.firstChild(); !c.isNull(); c = c.nextSibling())
    row->Children.push_back(RowFor(c, row.get(), i++));
  return row;
}

} // namespace

// The old rows are destroyed between the begin and end calls, so views drop their indexes before
// the pointers inside them dangle.
void TXmlViewModel::Build(const QDomNode &Node) {
  beginResetModel();
  FRoot = Node.isNull() ? nullptr : RowFor(Node, nullptr, 0);
  endResetModel();
}

// The pointer is the one index() stored. It is owned by the model and must not be kept across a
// Build.
TXmlViewRow *TXmlViewModel::RowOf(const QModelIndex &Index) {
  return Index.isValid() ? static_cast<TXmlViewRow *>(Index.internalPointer()) : nullptr;
}

// An empty value attribute counts as none. Type "string" with value "5" gives "string Value=5";
// without a type the result starts with a space. Both arguments go into one arg call, so a "%2"
// inside the type text is not replaced.
QString TXmlViewModel::TypeText(const TXmlViewRow &Row) {
  return Row.ValueAttribute.isEmpty()
             ? Row.TypeAttribute
             : QStringLiteral("%1 Value=%2").arg(Row.TypeAttribute, Row.ValueAttribute);
}

QModelIndex TXmlViewModel::index(int Row, int Column, const QModelIndex &Parent) const {
  if (Row < 0 || Column < 0 || Column >= ColumnCount)
    return QModelIndex();
  // The invisible root has at most one child, the row of the node given to Build.
  if (!Parent.isValid())
    return FRoot && Row == 0 ? createIndex(0, Column, FRoot.get()) : QModelIndex();
  const TXmlViewRow *parent = RowOf(Parent);
  if (Row >= int(parent->Children.size()))
    return QModelIndex();
  return createIndex(Row, Column, parent->Children[std::size_t(Row)].get());
}

// Parents are reported in column 0, the column under which rowCount offers children. The stored
// IndexInParent saves a search through the grandparent's children.
QModelIndex TXmlViewModel::parent(const QModelIndex &Child) const {
  const TXmlViewRow *row = RowOf(Child);
  if (!row || !row->Parent)
    return QModelIndex();
  return createIndex(row->Parent->IndexInParent, 0, row->Parent);
}

int TXmlViewModel::rowCount(const QModelIndex &Parent) const {
  if (!Parent.isValid())
    return FRoot ? 1 : 0;
  // By Qt convention only the first column has children; the other cells of a row report none.
  return Parent.column() == 0 ? int(RowOf(Parent)->Children.size()) : 0;
}

int TXmlViewModel::columnCount(const QModelIndex &) const {
  return ColumnCount;
}

QVariant TXmlViewModel::data(const QModelIndex &Index, int Role) const {
  const TXmlViewRow *row = RowOf(Index);
  if (!row || Role != Qt::DisplayRole)
    return QVariant();
  switch (Index.column()) {
  case colNodeName:
    return row->NodeName;
  case colDescription:
    return row->Text;
  case colNameAttribute:
    return row->NameAttribute;
  default:
    return TypeText(*row);
  }
}

QVariant TXmlViewModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole)
    return QVariant();
  switch (Section) {
  case colDescription:
    return QStringLiteral("Description");
  case colNameAttribute:
    return QStringLiteral("Name attribute");
  case colType:
    return QStringLiteral("Type");
  // The node name column lands here and has a blank header.
  default:
    return QString();
  }
}

// ---- TfrmXmlView ----

TfrmXmlView::TfrmXmlView(QWidget *Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("frmXmlView"));
  setWindowTitle(QStringLiteral("Xml View"));
  BuildControls();
}

TfrmXmlView::~TfrmXmlView() = default;

// The toolbar comes first, then the tree and its menu, then the text panel. The handlers capture
// only this, so they read the member pointers when triggered, by which time all are set.
void TfrmXmlView::BuildControls() {
  auto *outer = new QVBoxLayout(this);
  auto *bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  FSearchBox = AddToolSearchBox(bar, 240);
  bar->addWidget(FSearchBox);
  auto action = [this](QWidget *Host, const char *Name, const char *Caption,
                       std::function<void()> Handler) {
    return AddToolAction(this, Host, Name, Caption, std::move(Handler));
  };
  actSearch = action(bar, "actSearch", "Search", [this] { Search(); });
  actClearSearch = action(bar, "actClearSearch", "Clear Search", [this] { ClearSearch(); });
  // actTreeExpand is read when the action fires, not while it is still being assigned here.
  actTreeExpand = action(bar, "actTreeExpand", "Tree Expand",
                         [this] { ToggleTreeExpand(FTree, actTreeExpand); });
  actRefresh = action(bar, "actRefresh", "Refresh", [this] { Refresh(); });
  actSaveXmlToClipboard = action(bar, "actSaveXmlToClipboard", "Save XML To Clipboard",
                                 [this] { QGuiApplication::clipboard()->setText(FXmlString); });
  actSaveXml = action(bar, "actSaveXml", "Save XML", [this] { SaveXml(); });
  actOpenSaveXmlFolder = action(bar, "actOpenSaveXmlFolder", "Open Save XML Folder",
                                [this] { ToolOpenDocument(FSavedXMLDirectory); });
  // Stays hidden until a successful save supplies a folder to open.
  actOpenSaveXmlFolder->setEnabled(false);
  actOpenSaveXmlFolder->setVisible(false);
  outer->addWidget(bar);

  FCaptionLabel = new QLabel(this);
  FCaptionLabel->setObjectName(QStringLiteral("lblCaption"));
  QFont bold = FCaptionLabel->font();
  bold.setBold(true);
  FCaptionLabel->setFont(bold);
  outer->addWidget(FCaptionLabel);

  FSplitter = new QSplitter(this);
  FTree = new QTreeView(FSplitter);
  FTree->setObjectName(QStringLiteral("tvXml"));
  FModel = new TXmlViewModel(this);
  FTree->setModel(FModel);
  FDelegate = new TSearchHighlightDelegate(FTree);
  FTree->setItemDelegate(FDelegate);
  // Lets the view skip measuring each row, which matters for large documents.
  FTree->setUniformRowHeights(true);
  FTree->header()->resizeSection(TXmlViewModel::colNodeName, 320);
  FTree->header()->resizeSection(TXmlViewModel::colDescription, 300);
  FTree->header()->resizeSection(TXmlViewModel::colNameAttribute, 200);
  // Drag events arrive at the viewport, not at the tree itself, so both the drop flag and the
  // event filter belong there.
  FTree->viewport()->setAcceptDrops(true);
  FTree->viewport()->installEventFilter(this);
  FTree->setContextMenuPolicy(Qt::ActionsContextMenu);
  actGetNodesAsText =
      action(FTree, "actGetNodesAsText", "Get Nodes As Text", [this] { WriteSubtree(false); });
  actGetTextItemsAsText = action(FTree, "actGetTextItemsAsText", "Get Text Items As Text",
                                 [this] { WriteSubtree(true); });
  actShowType = action(FTree, "actShowType", "Show type", [this] {
    if (const TXmlViewRow *row = SelectedRow())
      TMessageManager::DefaultManager().SendMessage(TComplexTypeFindElementMessage(row->NodeName));
  });
  actCopyName = action(FTree, "actCopyName", "Copy Name", [this] {
    if (const TXmlViewRow *row = SelectedRow())
      QGuiApplication::clipboard()->setText(row->NodeName);
  });
  // The same action object as on the toolbar, so its state and handler are shared by both places.
  FTree->addAction(actSaveXmlToClipboard);

  const TToolTextPanel text = AddToolTextPanel(this, FSplitter);
  FTextPanel = text.Panel;
  actCloseTextPanel = text.Close;
  FMemo = text.Memo;
  outer->addWidget(FSplitter, 1);

  ConnectContained(FSearchBox, &QLineEdit::returnPressed, this, [this] { Search(); });
  // Typing only repaints the highlighting; rows are filtered when Enter or the Search action runs
  // Search.
  ConnectContained(FSearchBox, &QLineEdit::textChanged, this, [this](const QString &Text) {
    FDelegate->SetSearchText(Text);
    FTree->viewport()->update();
  });
  resize(1280, 800);
}

void TfrmXmlView::SetSaveOffered(bool Offered) {
  actSaveXml->setVisible(Offered);
  actSaveXml->setEnabled(Offered);
}

// Starts at the document element, so comments and instructions outside it are not shown. Text left
// in the search box is applied to the new document straight away.
void TfrmXmlView::ShowDocument() {
  FModel->Build(FXMLDocument.documentElement());
  if (!FSearchBox->text().isEmpty())
    Search();
  else
    ExpandTree(FTree, actTreeExpand);
  SetTreeExpandCaption(actTreeExpand, QStringLiteral("Collapse Tree"));
}

void TfrmXmlView::LoadXmlString(const QString &aXmlString, const QString &aCaption) {
  // Refresh passes FXmlString itself as the argument; assigning a QString to itself is harmless.
  FXmlString = aXmlString;
  FModel->Build(QDomNode());
  ParseXmlText(FXMLDocument, aXmlString);
  ShowDocument();
  // Caption, save offer and drop mode change only once parsing has succeeded.
  FCaptionLabel->setText(aCaption);
  SetSaveOffered(true);
  FDropsAccepted = false;
}

void TfrmXmlView::OpenXmlFile(const QString &aXmlFilename) {
  // Kept for the clipboard; the tree is built from a separate read of the raw bytes.
  FXmlString = ReadXmlFileAsText(aXmlFilename);
  FModel->Build(QDomNode());
  // The document reads the file's bytes by its own encoding rules.
  ParseXmlBytes(FXMLDocument, ReadXmlFileBytes(aXmlFilename));
  ShowDocument();
  FCaptionLabel->setText(aXmlFilename);
  SetSaveOffered(false);
  FDropsAccepted = true;
}

void TfrmXmlView::Search() {
  const QLocale locale;
  // Both sides are lowered by the same locale, and outer blanks are dropped: " NAME " finds
  // "FileName".
  const QString search = locale.toLower(FSearchBox->text().trimmed());
  if (search.isEmpty())
    return;
  // The value attribute is not searched.
  FilterRows(
      FTree,
      [&](const QModelIndex &Index) {
        // A row matches when at least one of the four texts contains the search text.
        const TXmlViewRow *row = TXmlViewModel::RowOf(Index);
        for (const QString *text :
             {&row->NodeName, &row->NameAttribute, &row->TypeAttribute, &row->Text})
          if (locale.toLower(*text).contains(search))
            return true;
        return false;
      },
      true);
  // Expands after filtering, so that matches deep in the tree come into view.
  ExpandTree(FTree, actTreeExpand);
}

void TfrmXmlView::Refresh() {
  // Kept text wins whenever there is some; the caption serves as a file path only when there is
  // none.
  if (!FXmlString.isEmpty())
    LoadXmlString(FXmlString, QStringLiteral("XML String"));
  else
    OpenXmlFile(FCaptionLabel->text());
}

void TfrmXmlView::ClearSearch() {
  // Must come before Refresh: ShowDocument searches again if it still finds text in the box.
  FSearchBox->clear();
  Refresh();
}

TXmlViewRow *TfrmXmlView::SelectedRow() const {
  return TXmlViewModel::RowOf(FTree->currentIndex());
}

// Writes the selected row and everything below it, indented two spaces per level counted from the
// selection. With TextsOnly, rows without text add no line but still count as a level, so a text
// two levels down is indented by four spaces.
void TfrmXmlView::WriteSubtree(bool TextsOnly) {
  FMemo->clear();
  if (const TXmlViewRow *selected = SelectedRow()) {
    QStringList lines;
    // Held in a std::function so that the lambda can call itself by name.
    const std::function<void(const TXmlViewRow &, int)> walk = [&](const TXmlViewRow &Row,
                                                                   int Level) {
      const QString indent(2 * Level, u' ');
      if (!TextsOnly)
        lines << indent + Row.NodeName;
      else if (!Row.Text.isEmpty())
        lines << indent + Row.Text;
      for (const auto &child : Row.Children)
        walk(*child, Level + 1);
    };
    walk(*selected, 0);
    FMemo->setPlainText(lines.join(u'\n'));
  }
  // The panel opens even when nothing is selected; the memo is then empty.
  FTextPanel->show();
}

void TfrmXmlView::SaveXml() {
  const QString file = ToolSaveFileName(this, QStringLiteral("XML (*.xml)"),
                                        FCaptionLabel->text() + QStringLiteral(".xml"));
  if (file.isEmpty())
    return;
  // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write leaves
  // an existing file as it was.
  QSaveFile out(file);
  // UTF-8 without a byte-order mark; an existing file is replaced.
  if (!out.open(QIODevice::WriteOnly) || out.write(FXmlString.toUtf8()) < 0 || !out.commit())
    throw EInOutError(QStringLiteral("Cannot write \"%1\". %2")
                          .arg(QDir::toNativeSeparators(file), out.errorString())
                          .toStdString());
  // Reached only after the commit, so the folder action leads to a place where a file was really
  // written.
  FSavedXMLDirectory = QFileInfo(file).absolutePath();
  actOpenSaveXmlFolder->setVisible(true);
  actOpenSaveXmlFolder->setEnabled(true);
}

// Handles drags over the tree's viewport and passes everything else on. Returning true keeps the
// tree view from applying its own drag handling.
bool TfrmXmlView::eventFilter(QObject *Watched, QEvent *Event) {
  const QEvent::Type type = Event->type();
  if (Watched != FTree->viewport() ||
      (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
    return QDialog::eventFilter(Watched, Event);
  // Valid for all three types, because Qt's drag enter and drag move events derive from
  // QDropEvent.
  auto *drop = static_cast<QDropEvent *>(Event);
  if (!FDropsAccepted || !drop->mimeData() || !drop->mimeData()->hasUrls()) {
    drop->ignore();
    return true;
  }
  drop->acceptProposedAction();
  if (type == QEvent::Drop) {
    // Only the first of several dropped files is used. A URL that is not local gives an empty
    // path, which has no suffix and ends in the prompt.
    const QString file = drop->mimeData()->urls().constFirst().toLocalFile();
    // OpenXmlFile can raise, and an exception must not travel out through Qt's event dispatch.
    Contain(QStringLiteral("XmlViewFileDrop"), [&] {
      // Only the part after the last dot counts, in either case: "A.XSD" is opened, "a.xsd.bak" is
      // refused.
      const QString suffix = QFileInfo(file).suffix().toLower();
      if (suffix == u"xml" || suffix == u"xsd")
        OpenXmlFile(file);
      else
        PromptService().Show(TPromptKind::Plain, QStringLiteral("Files must be xml/xsd"),
                             QString());
    });
  }
  return true;
}
