/*
 * Shows the complex types of the SAP XML schema as a two-level tree, types above their elements,
 * with a panel that explains the current row. The tree model copies nothing: it turns an index
 * into a type or element of the reader given to the dialog, which must therefore stay alive while
 * it is set. Return in the search box, the toolbar or a find-element message all lead to the same
 * search, which filters the rows, selects the first match and fills the panel. Setting the reader
 * resets the model, so indexes taken before that must not be used again.
 */
#include "ufrmComplexTypes.h"

#include "uContainment.h"
#include "uMessages.h"
#include "uProcess_SAP_XSD_Files.h"
#include "uToolTreeSupport.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

// ---- TComplexTypesModel ----
// A type row's internal id is 0; an element row's is its type's row + 1.

void TComplexTypesModel::SetReader(const TProcess_SAP_XSD_Files *Reader) {
  // The reset makes attached views drop their indexes, which hold only row numbers and would
  // otherwise be looked up in the new reader's lists.
  beginResetModel();
  FReader = Reader;
  endResetModel();
}

// Gives the type of a type row and, for an element row, the type that owns it. An element with id
// 5 belongs to the type in row 4. The row is not checked against the list, so the index must come
// from this model since its last reset.
const TXSD_ComplexType *TComplexTypesModel::TypeOf(const QModelIndex &Index) const {
  if (!FReader || !Index.isValid())
    return nullptr;
  const int typeRow = Index.internalId() == 0 ? Index.row() : int(Index.internalId()) - 1;
  return FReader->ComplexTypes()[std::size_t(typeRow)].get();
}

// Null marks a type row, and callers use that to tell the two levels apart.
const TXSD_Element *TComplexTypesModel::ElementOf(const QModelIndex &Index) const {
  if (!FReader || !Index.isValid() || Index.internalId() == 0)
    return nullptr;
  return TypeOf(Index)->Elements[std::size_t(Index.row())].get();
}

QModelIndex TComplexTypesModel::index(int Row, int Column, const QModelIndex &Parent) const {
  // The check through rowCount also refuses children below an element or below a column other than
  // the first, since both report no rows.
  if (!FReader || Row < 0 || Column < 0 || Column >= ColumnCount || Row >= rowCount(Parent))
    return QModelIndex();
  // Adding 1 keeps id 0 free for type rows: the elements of the very first type get id 1.
  return createIndex(Row, Column, Parent.isValid() ? quintptr(Parent.row() + 1) : quintptr(0));
}

QModelIndex TComplexTypesModel::parent(const QModelIndex &Child) const {
  if (!Child.isValid() || Child.internalId() == 0)
    return QModelIndex();
  // Undoes the numbering of index(): id 5 leads back to type row 4, in column 0 because only that
  // column has children.
  return createIndex(int(Child.internalId()) - 1, 0, quintptr(0));
}

int TComplexTypesModel::rowCount(const QModelIndex &Parent) const {
  if (!FReader)
    return 0;
  if (!Parent.isValid())
    return int(FReader->ComplexTypes().size());
  // Elements must report no children. TypeOf would find their owning type, so without this test
  // each element would show that type's elements again, level after level.
  if (Parent.internalId() != 0 || Parent.column() != 0)
    return 0;
  return int(TypeOf(Parent)->Elements.size());
}

int TComplexTypesModel::columnCount(const QModelIndex &) const {
  return ColumnCount;
}

QVariant TComplexTypesModel::data(const QModelIndex &Index, int Role) const {
  if (Role != Qt::DisplayRole || !FReader || !Index.isValid())
    return QVariant();
  if (const TXSD_Element *e = ElementOf(Index)) {
    switch (Index.column()) {
    case colName:
      return e->Name;
    case colDescription:
      return e->Documentation;
    default:
      return e->XSDType;
    }
  }
  const TXSD_ComplexType *t = TypeOf(Index);
  switch (Index.column()) {
  case colName:
    return t->Name;
  case colDescription:
    return t->Documentation;
  default:
    // A complex type has no type of its own to show, so that column stays blank on its row.
    return QString();
  }
}

QVariant TComplexTypesModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole)
    return QVariant();
  switch (Section) {
  case colDescription:
    return QStringLiteral("Description");
  case colType:
    return QStringLiteral("Type");
  default:
    return QString();
  }
}

// ---- TfrmComplexTypes ----

TfrmComplexTypes::TfrmComplexTypes(QWidget *Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("frmComplexTypes"));
  setWindowTitle(QStringLiteral("Complex Types"));
  // The controls must exist before the subscription below, because its handler writes to the
  // search box and searches the tree.
  BuildControls();
  FMessageID = TMessageManager::DefaultManager().SubscribeToMessage<TComplexTypeFindElementMessage>(
      [this](const TComplexTypeFindElementMessage &Message) {
        ElementToFindListener(Message.ElementToFind());
      });
}

TfrmComplexTypes::~TfrmComplexTypes() {
  // The handler holds a bare pointer to this dialog, so a message sent after destruction would
  // reach a dead object if the subscription remained.
  TMessageManager::DefaultManager().Unsubscribe<TComplexTypeFindElementMessage>(FMessageID);
}

void TfrmComplexTypes::BuildControls() {
  auto *outer = new QVBoxLayout(this);
  auto *bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  FSearchBox = AddToolSearchBox(bar, 260);
  bar->addWidget(FSearchBox);
  auto action = [this](QWidget *Host, const char *Name, const char *Caption,
                       std::function<void()> Handler) {
    return AddToolAction(this, Host, Name, Caption, std::move(Handler));
  };
  actSearch = action(bar, "actSearch", "Search", [this] { Search(); });
  actClearSearch = action(bar, "actClearSearch", "Clear Search", [this] { ClearSearch(); });
  // FTree is still unset here. The handler reads the member when the action is triggered, by which
  // time the tree exists.
  actTreeExpand = action(bar, "actTreeExpand", "Tree Expand",
                         [this] { ToggleTreeExpand(FTree, actTreeExpand); });
  outer->addWidget(bar);
  lblLoadError = new QLabel(this);
  lblLoadError->setObjectName(QStringLiteral("lblLoadError"));
  lblLoadError->setWordWrap(true);
  lblLoadError->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblLoadError->setStyleSheet(QStringLiteral("color: #8b0000; padding: 6px;"));
  lblLoadError->hide();
  outer->addWidget(lblLoadError);

  FSplitter = new QSplitter(this);
  FTree = new QTreeView(FSplitter);
  FTree->setObjectName(QStringLiteral("tvComplexTypes"));
  FModel = new TComplexTypesModel(this);
  FTree->setModel(FModel);
  FDelegate = new TSearchHighlightDelegate(FTree);
  FTree->setItemDelegate(FDelegate);
  FTree->setUniformRowHeights(true);
  FTree->header()->resizeSection(TComplexTypesModel::colName, 320);
  FTree->header()->resizeSection(TComplexTypesModel::colDescription, 460);
  // With this policy Qt builds the context menu from the tree's own actions, which is why the copy
  // action is given the tree as its host instead of the toolbar.
  FTree->setContextMenuPolicy(Qt::ActionsContextMenu);
  actCopyName = action(FTree, "actCopyName", "Copy name", [this] { CopyName(); });

  FDetailsPanel = new QFrame(FSplitter);
  FDetailsPanel->setObjectName(QStringLiteral("pnlDetails"));
  FDetailsPanel->setAutoFillBackground(true);
  QPalette cream = FDetailsPanel->palette();
  cream.setColor(QPalette::Window, QColor(255, 251, 240));
  FDetailsPanel->setPalette(cream);
  auto *details = new QVBoxLayout(FDetailsPanel);
  auto label = [](QWidget *Parent, const char *Name, bool Bold = false) {
    auto *l = new QLabel(Parent);
    l->setObjectName(QLatin1String(Name));
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (Bold) {
      QFont f = l->font();
      f.setBold(true);
      l->setFont(f);
    }
    return l;
  };
  lblDescription = label(FDetailsPanel, "lblDescription");
  lblName = label(FDetailsPanel, "lblName", true);
  details->addWidget(lblDescription);
  details->addWidget(lblName);
  // Everything that applies only to elements sits in one widget, so a single hide or show switches
  // the panel between a type and an element.
  FElementPart = new QWidget(FDetailsPanel);
  FElementPart->setObjectName(QStringLiteral("pnlElement"));
  auto *element = new QVBoxLayout(FElementPart);
  element->setContentsMargins(0, 0, 0, 0);
  lblMinOccurs = label(FElementPart, "lblMinOccurs");
  lblType = label(FElementPart, "lblType", true);
  lblSimpleTypeDocumentation = label(FElementPart, "lblSimpleTypeDocumentation");
  lblSimpleTypeBase = label(FElementPart, "lblSimpleTypeBase");
  memoEnumerations = new QPlainTextEdit(FElementPart);
  memoEnumerations->setObjectName(QStringLiteral("memoEnumerations"));
  memoEnumerations->setReadOnly(true);
  for (QWidget *w : std::initializer_list<QWidget *>{
           lblMinOccurs, lblType, lblSimpleTypeDocumentation, lblSimpleTypeBase, memoEnumerations})
    element->addWidget(w);
  details->addWidget(FElementPart, 1);
  // Takes up the spare height when the element part is hidden, keeping a type's two labels at the
  // top.
  details->addStretch();
  FDetailsPanel->hide();
  FSplitter->setStretchFactor(0, 3);
  FSplitter->setStretchFactor(1, 1);
  outer->addWidget(FSplitter, 1);

  ConnectContained(FSearchBox, &QLineEdit::returnPressed, this, [this] { Search(); });
  // Typing only changes the highlighting; rows are filtered on Return. The view does not notice a
  // change inside its delegate, so it has to be repainted explicitly. The signal also comes when
  // the code sets or clears the text.
  ConnectContained(FSearchBox, &QLineEdit::textChanged, this, [this](const QString &Text) {
    FDelegate->SetSearchText(Text);
    FTree->viewport()->update();
  });
  ConnectContained(FTree, &QTreeView::clicked, this, [this] { Explain(); });
  resize(1280, 800);
}

void TfrmComplexTypes::SetProcess_SAP_XSD_Files(const TProcess_SAP_XSD_Files *Value) {
  FProcess_SAP_XSD_Files = Value;
  // An empty tree says why it is empty and which files it needs.
  const QString error = Value ? Value->LoadError() : QString();
  // The three values go into one arg call, which replaces them in a single pass, so a percent sign
  // in the error or a path is not taken for a placeholder. A null reader gives no error text and
  // just an empty tree.
  lblLoadError->setText(
      error.isEmpty()
          ? QString()
          : QStringLiteral("The SAP XML schema could not be read (%1).\nThe window needs the "
                           "national schema's files \"%2\" and \"%3\".")
                .arg(error, QDir::toNativeSeparators(TProcess_SAP_XSD_Files::TypesFilename()),
                     QDir::toNativeSeparators(TProcess_SAP_XSD_Files::CollectedDataFilename())));
  lblLoadError->setVisible(!error.isEmpty());
  FDetailsPanel->hide();
  FModel->SetReader(Value);
  // Must follow SetReader, as the model reset leaves all rows collapsed.
  FTree->expandAll();
}

// Tests one row by its own texts; a type row does not look at its elements. SearchText must
// already be lower case, because only the row's texts are lowered here, and the reader must be
// set.
bool TfrmComplexTypes::RowPasses(const QModelIndex &Index, const QString &SearchText) const {
  const QLocale locale;
  auto has = [&](const QString &Text) { return locale.toLower(Text).contains(SearchText); };
  const TXSD_Element *e = FModel->ElementOf(Index);
  if (!e) {
    const TXSD_ComplexType *t = FModel->TypeOf(Index);
    return has(t->Name) || has(t->Documentation);
  }
  if (has(e->Name) || has(e->Documentation) || has(e->XSDType))
    return true;
  // The documentation of the type's enumerations counts; their values do not.
  if (const TXSD_SimpleType *simple = FProcess_SAP_XSD_Files->GetSimpleType(e->XSDType))
    for (const auto &entry : simple->Enumerations)
      if (has(entry->Documentation))
        return true;
  return false;
}

void TfrmComplexTypes::Search() {
  FDetailsPanel->hide();
  // Trimmed and lowered as RowPasses expects: " Boiler " is searched as "boiler". If nothing is
  // left, the search ends with the details hidden and the row filter as it was.
  const QString search = QLocale().toLower(FSearchBox->text().trimmed());
  if (search.isEmpty() || !FProcess_SAP_XSD_Files)
    return;
  const QModelIndex first = FilterRows(
      FTree, [&](const QModelIndex &Index) { return RowPasses(Index, search); }, true);
  ExpandTree(FTree, actTreeExpand);
  if (first.isValid()) {
    SelectRow(FTree, first);
    // Selecting a row in code does not emit the tree's clicked signal, so the panel is filled
    // here. Without a match it stays hidden.
    Explain();
  }
}

// The panel stays hidden even though the current row is selected again; the next click or
// successful search brings it back.
void TfrmComplexTypes::ClearSearch() {
  FDetailsPanel->hide();
  FSearchBox->clear();
  ShowAllRows(FTree);
  SelectRow(FTree, FTree->currentIndex());
}

// Hides everything first and shows only what applies, so leaving early with no current row or no
// reader leaves no old details on screen.
void TfrmComplexTypes::Explain() {
  FDetailsPanel->hide();
  FElementPart->hide();
  memoEnumerations->hide();
  // These two labels are filled only when the element's type is a known simple type; without
  // clearing, they would keep the texts of the element shown before.
  lblSimpleTypeDocumentation->clear();
  lblSimpleTypeBase->clear();
  const QModelIndex index = FTree->currentIndex();
  if (!index.isValid() || !FProcess_SAP_XSD_Files)
    return;
  if (const TXSD_Element *e = FModel->ElementOf(index)) {
    lblDescription->setText(e->Documentation);
    lblName->setText(e->Name);
    lblMinOccurs->setText(
        e->MinOccurs.isEmpty() ? QString() : QStringLiteral("MinOccurs %1").arg(e->MinOccurs));
    lblType->setText(e->XSDType);
    if (const TXSD_SimpleType *simple = FProcess_SAP_XSD_Files->GetSimpleType(e->XSDType)) {
      lblSimpleTypeDocumentation->setText(simple->Documentation);
      lblSimpleTypeBase->setText(simple->BaseType);
      QStringList lines;
      // One line per enumeration, with the documentation added only if there is some: name "1",
      // value "Gas" and documentation "Mains" give "1 - Gas - Mains", and without documentation "1
      // - Gas".
      for (const auto &entry : simple->Enumerations) {
        QString line = QStringLiteral("%1 - %2").arg(entry->Name, entry->Value);
        if (!entry->Documentation.isEmpty())
          line = QStringLiteral("%1 - %2").arg(line, entry->Documentation);
        lines << line;
      }
      memoEnumerations->setPlainText(lines.join(u'\n'));
      memoEnumerations->show();
    }
    FElementPart->show();
  } else {
    const TXSD_ComplexType *t = FModel->TypeOf(index);
    lblDescription->setText(t->Documentation);
    lblName->setText(t->Name);
  }
  FDetailsPanel->show();
}

// Works from any column of the row, since the lookup uses only its row and id. With no current row
// or no reader the clipboard keeps its content.
void TfrmComplexTypes::CopyName() {
  const QModelIndex index = FTree->currentIndex();
  if (!index.isValid() || !FProcess_SAP_XSD_Files)
    return;
  const TXSD_Element *e = FModel->ElementOf(index);
  QGuiApplication::clipboard()->setText(e ? e->Name : FModel->TypeOf(index)->Name);
}

void TfrmComplexTypes::ElementToFindListener(const QString &ElementToFind) {
  // Setting the text updates the highlighting through textChanged but does not emit returnPressed,
  // so the search has to be started explicitly.
  FSearchBox->setText(ElementToFind);
  Search();
  show();
  // show() does nothing for a window that is already visible, so raising it is what brings it in
  // front of the others.
  raise();
}
