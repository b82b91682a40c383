/*
 * Takes two XML sources, has FXMLCompare pair up their nodes and shows the pairs in a tree that
 * can be filtered by name or by difference. A file that is picked or dropped only replaces its
 * side and waits for Refresh, while a text handed in is compared at once if the other side is set.
 * Refresh compares, gives the root pair to FModel, fills the counts and applies the filter again.
 * The pairs belong to FXMLCompare and the model only borrows them, so the tree is detached before
 * each comparison.
 */
#include "ufrmXmlCompare.h"

#include "uContainment.h"
#include "uMessages.h"
#include "uPromptService.h"
#include "uToolTreeSupport.h"
#include "uXmlCompareModel.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const char *const SearchItems[] = {"",
                                   "SAP-Property-Details",
                                   "SAP-Floor-Dimensions",
                                   "SAP-Openings",
                                   "SAP-Roofs",
                                   "SAP-Walls",
                                   "SAP-Opening-Types",
                                   "SAP-Lighting",
                                   "SAP-Thermal-Bridges",
                                   "SAP-Ventilation",
                                   "SAP-Heating",
                                   "SAP-Community-Heating-Systems"};

const char *const XmlFileFilter = "XML (*.xml)";

// Search text and node names both go through this function, so the two sides of a match are always
// folded by the same locale rules.
QString Lower(const QString &Text) {
  return QLocale().toLower(Text);
}

// Visits a pair before its children, in document order of the pair tree. Level counts from the
// pair passed in, not from the root of the comparison. A null start visits nothing, so callers
// need no test of their own.
void ForEachPair(TXMLNodeObject *Pair, const std::function<void(TXMLNodeObject *, int)> &Visit,
                 int Level = 0) {
  if (!Pair)
    return;
  Visit(Pair, Level);
  for (const auto &child : Pair->Children())
    ForEachPair(child.get(), Visit, Level + 1);
}

} // namespace

// A combo box also reports an activation when the user steps through its items by key or wheel
// with the list closed. The flag set here tells a real pick from the opened list apart from those.
void TCompareSearchBox::showPopup() {
  FPopupShown = true;
  QComboBox::showPopup();
}

// Reading the flag also resets it, so one opening of the list counts for one activation at most.
bool TCompareSearchBox::TakePickedFromList() {
  const bool picked = FPopupShown;
  FPopupShown = false;
  return picked;
}

TfrmXmlCompare::TfrmXmlCompare(QWidget *Parent)
    : QDialog(Parent), FXMLCompare(std::make_unique<TXMLCompare>()) {
  setObjectName(QStringLiteral("frmXmlCompare"));
  setWindowTitle(QStringLiteral("XML Compare"));
  BuildControls();
  FFile1Box->clear();
  FFile2Box->clear();
  FCountsList->clear();
  FFilterLabel->clear();
  // Enabled again by the load functions once the other side has a source too.
  actRefresh->setEnabled(false);
}

TfrmXmlCompare::~TfrmXmlCompare() {
  // The tree lets go of the pairs before the comparer frees them.
  FModel->SetRoot(nullptr);
}

void TfrmXmlCompare::BuildControls() {
  auto *outer = new QVBoxLayout(this);

  // Heading bar: the filter label, and the differences switch on the right.
  auto *heading = new QHBoxLayout();
  FFilterLabel = new QLabel(this);
  FFilterLabel->setObjectName(QStringLiteral("lblFilter"));
  QFont bold = FFilterLabel->font();
  bold.setBold(true);
  FFilterLabel->setFont(bold);
  heading->addWidget(FFilterLabel, 1);
  FDifferencesGroup = new QGroupBox(QStringLiteral("Differences"), this);
  FDifferencesGroup->setObjectName(QStringLiteral("grpDifferences"));
  auto *groupLayout = new QHBoxLayout(FDifferencesGroup);
  FDifferencesSwitch = new QCheckBox(QStringLiteral("Showing All Elements"), FDifferencesGroup);
  FDifferencesSwitch->setObjectName(QStringLiteral("tsDifferences"));
  groupLayout->addWidget(FDifferencesSwitch);
  // Stays hidden until Refresh has produced a result; choosing another file hides it again.
  FDifferencesGroup->hide();
  heading->addWidget(FDifferencesGroup);
  outer->addLayout(heading);

  // Toolbar.
  auto *bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  FSearchBox = new TCompareSearchBox(bar);
  FSearchBox->setObjectName(QStringLiteral("cbSearch"));
  FSearchBox->setEditable(true);
  // Search texts that the user types are not added to the fixed list.
  FSearchBox->setInsertPolicy(QComboBox::NoInsert);
  FSearchBox->setMaxVisibleItems(20);
  FSearchBox->setToolTip(QStringLiteral("Search"));
  FSearchBox->setMinimumWidth(260);
  for (const char *item : SearchItems)
    FSearchBox->addItem(QLatin1String(item));
  FSearchBox->setCurrentIndex(0);
  bar->addWidget(FSearchBox);
  auto action = [this](QWidget *Host, const char *Name, const char *Caption,
                       std::function<void()> Handler) {
    return AddToolAction(this, Host, Name, Caption, std::move(Handler));
  };
  actSearch = action(bar, "actSearch", "Search", [this] { Search(); });
  actClearSearch = action(bar, "actClearSearch", "Clear Search", [this] { ClearSearch(); });
  // The handler reads the member when it is triggered. At this point the member is still null, so
  // capturing its value instead would fix that null.
  actTreeExpand = action(bar, "actTreeExpand", "Tree Expand",
                         [this] { ToggleTreeExpand(FTree, actTreeExpand); });
  actRefresh = action(bar, "actRefresh", "Refresh", [this] { Refresh(); });
  FOptionsBox = new QComboBox(bar);
  FOptionsBox->setObjectName(QStringLiteral("cbOptions"));
  // The order is relied on twice: OptionsChanged takes index 1 as the non-geometry comparison, and
  // SetXMLCompareType uses the enum value as the index.
  FOptionsBox->addItems({QStringLiteral("All"), QStringLiteral("Non Geometry Only")});
  FOptionsBox->setCurrentIndex(0);
  bar->addWidget(FOptionsBox);
  outer->addWidget(bar);

  // The two sides and the counts.
  auto *sides = new QHBoxLayout();
  auto *form = new QFormLayout();
  FFile1Box = new QLineEdit(this);
  FFile1Box->setObjectName(QStringLiteral("edtFile1"));
  FFile2Box = new QLineEdit(this);
  FFile2Box->setObjectName(QStringLiteral("edtFile2"));
  // A read-only line edit refuses dropped data by itself, so the drag events are caught by the
  // event filter, which handles file drops for both boxes.
  for (QLineEdit *box : {FFile1Box, FFile2Box}) {
    box->setReadOnly(true);
    box->setAcceptDrops(true);
    box->installEventFilter(this);
  }
  form->addRow(QStringLiteral("File1"), FFile1Box);
  form->addRow(QStringLiteral("File2"), FFile2Box);
  sides->addLayout(form, 3);
  FCountsList = new QTreeWidget(this);
  FCountsList->setObjectName(QStringLiteral("lvCounts"));
  FCountsList->setColumnCount(2);
  FCountsList->setHeaderHidden(true);
  FCountsList->setRootIsDecorated(false);
  FCountsList->setMaximumHeight(90);
  FCountsList->setColumnWidth(0, 200);
  sides->addWidget(FCountsList, 2);
  outer->addLayout(sides);

  // The tree and the text panel behind a splitter.
  FSplitter = new QSplitter(this);
  FTree = new QTreeView(FSplitter);
  FTree->setObjectName(QStringLiteral("tvCompare"));
  // The model is set before the selection signal is connected further down. Setting a model gives
  // the view a new selection model, so a later change of model would leave that connection on the
  // old one.
  FModel = new TXmlCompareModel(this);
  FTree->setModel(FModel);
  FDelegate = new TSearchHighlightDelegate(FTree);
  FTree->setItemDelegate(FDelegate);
  // Lets the view measure one row for all, which holds only while every row has the same height.
  FTree->setUniformRowHeights(true);
  FTree->header()->resizeSection(TXmlCompareModel::colFile1, 300);
  FTree->header()->resizeSection(TXmlCompareModel::colFile2, 260);
  FTree->header()->resizeSection(TXmlCompareModel::colValue1, 250);
  // The tree offers its own actions as its context menu.
  FTree->setContextMenuPolicy(Qt::ActionsContextMenu);
  actSelectFile1 = action(FTree, "actSelectFile1", "Select File 1", [this] { SelectFile(1); });
  actSelectFile2 = action(FTree, "actSelectFile2", "Select File 2", [this] { SelectFile(2); });
  actShowNodeNames =
      action(FTree, "actShowNodeNames", "Show Node Names", [this] { ShowNodeNames(); });
  actShowType = action(FTree, "actShowType", "Show Type", [this] { ShowType(); });
  actCopyName = action(FTree, "actCopyName", "Copy Name", [this] { CopyName(); });
  const TToolTextPanel text = AddToolTextPanel(this, FSplitter);
  FTextPanel = text.Panel;
  actCloseTextPanel = text.Close;
  FMemo = text.Memo;
  outer->addWidget(FSplitter, 1);

  // Enter and a pick from the list search; typing alone only forgets that a pick was made.
  ConnectContained(FSearchBox->lineEdit(), &QLineEdit::returnPressed, this, [this] { Search(); });
  ConnectContained(FSearchBox, &QComboBox::activated, this, [this] {
    if (FSearchBox->TakePickedFromList()) {
      FSearchPicked = true;
      Search();
    }
  });
  ConnectContained(FSearchBox->lineEdit(), &QLineEdit::textEdited, this, [this] {
    FSearchPicked = false;
    FSearchBox->ForgetPick();
  });
  // Highlighting follows the text at once, while filtering waits for a search. The model does not
  // change here, so the repaint has to be requested.
  ConnectContained(FSearchBox, &QComboBox::currentTextChanged, this, [this](const QString &Text) {
    FDelegate->SetSearchText(Text);
    FTree->viewport()->update();
  });
  ConnectContained(FDifferencesSwitch, &QCheckBox::toggled, this,
                   [this](bool On) { DifferencesSwitched(On); });
  // This signal comes from the user's choice only. SetXMLCompareType can therefore set the index
  // without starting a comparison.
  ConnectContained(FOptionsBox, &QComboBox::activated, this,
                   [this](int Index) { OptionsChanged(Index); });
  // While the text panel is open it follows the current row; a closed panel is not opened by
  // moving through the tree.
  ConnectContained(FTree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    if (FTextPanel->isVisible())
      ShowNodeNames();
  });
  resize(1280, 800);
}

// ---- Loading ----

void TfrmXmlCompare::LoadFile1AsString(const QString &aXmlString, const QString &aDescription) {
  // With the file name emptied, the text is the source for side 1. Side 2 counts as present
  // whether it was given as a file or as a text, and if so the comparison runs straight away.
  FXMLCompare->SetXmlFilename1(QString());
  FXMLCompare->SetXmlString1(aXmlString);
  FFile1Box->setText(aDescription);
  const bool other = !FXMLCompare->XmlFilename2().isEmpty() || !FXMLCompare->XmlString2().isEmpty();
  actRefresh->setEnabled(other);
  if (other)
    Refresh();
}

void TfrmXmlCompare::LoadFile2AsString(const QString &aXmlString, const QString &aDescription) {
  FXMLCompare->SetXmlFilename2(QString());
  FXMLCompare->SetXmlString2(aXmlString);
  FFile2Box->setText(aDescription);
  // Mirrors the first side: here it is the source of side 1 that decides whether to compare.
  const bool other = !FXMLCompare->XmlFilename1().isEmpty() || !FXMLCompare->XmlString1().isEmpty();
  actRefresh->setEnabled(other);
  if (other)
    Refresh();
}

void TfrmXmlCompare::LoadFilename1(const QString &aFilename) {
  ChooseFile(1, aFilename);
}

void TfrmXmlCompare::LoadFilename2(const QString &aFilename) {
  ChooseFile(2, aFilename);
}

void TfrmXmlCompare::ChooseFile(int Side, const QString &FileName) {
  // The shown pairs belong to the previous choice, so they leave the tree before the name changes.
  // No comparison is made here.
  Clear();
  if (Side == 1)
    FXMLCompare->SetXmlFilename1(FileName);
  else
    FXMLCompare->SetXmlFilename2(FileName);
  (Side == 1 ? FFile1Box : FFile2Box)->setText(FileName);
  // The differences switch may have disabled the search; from here on a search text takes
  // precedence again in ApplyFilter.
  EnableSearch(true);
  FDifferencesGroup->hide();
  if (Side == 2)
    FCountsList->clear();
  // Only a file on the other side counts here, not a text handed in.
  actRefresh->setEnabled(
      !(Side == 1 ? FXMLCompare->XmlFilename2() : FXMLCompare->XmlFilename1()).isEmpty());
}

void TfrmXmlCompare::SelectFile(int Side) {
  const QString name = ToolOpenFileName(this, QLatin1String(XmlFileFilter));
  if (!name.isEmpty())
    ChooseFile(Side, name);
}

bool TfrmXmlCompare::DragDropEnabled() const {
  // There is no separate field: the first box stands for both, because the setter changes them
  // together.
  return FFile1Box->acceptDrops();
}

void TfrmXmlCompare::SetDragDropEnabled(bool Value) {
  FFile1Box->setAcceptDrops(Value);
  FFile2Box->setAcceptDrops(Value);
  // The menu entries go along with the drops, so with false the user cannot choose files in this
  // window, though the load functions still work.
  actSelectFile1->setVisible(Value);
  actSelectFile2->setVisible(Value);
}

bool TfrmXmlCompare::eventFilter(QObject *Watched, QEvent *Event) {
  // Gives 1 or 2 for the file boxes and 0 for other objects, whose events go to the base class
  // untouched.
  const int side = Watched == FFile1Box ? 1 : Watched == FFile2Box ? 2 : 0;
  const QEvent::Type type = Event->type();
  if (side == 0 || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
    return QDialog::eventFilter(Watched, Event);
  // The enter and move events derive from the drop event, so this cast fits all three types let
  // through above.
  auto *drop = static_cast<QDropEvent *>(Event);
  const bool accepted = DragDropEnabled() && drop->mimeData() && drop->mimeData()->hasUrls();
  if (!accepted) {
    drop->ignore();
    return true;
  }
  // Accepting the enter and move events is what lets the drop arrive at all.
  drop->acceptProposedAction();
  if (type == QEvent::Drop) {
    // Of several files only the first is taken.
    const QString file = drop->mimeData()->urls().constFirst().toLocalFile();
    // Qt calls this filter directly and not through ConnectContained, so the containment is put
    // around the work here. The suffix is what follows the last dot, in lower case: "a.XML" passes
    // and "a.xml.txt" is refused. An address that is no local file gives an empty name and is
    // refused as well.
    Contain(QStringLiteral("XmlCompareFileDrop"), [&] {
      if (QFileInfo(file).suffix().toLower() != u"xml")
        PromptService().Show(TPromptKind::Plain, QStringLiteral("Files must be xml"), QString());
      else
        ChooseFile(side, file);
    });
  }
  // Returning true keeps the line edit from handling the event a second time.
  return true;
}

// Sets the type for the next comparison and leaves the present result as it is, unlike
// OptionsChanged, which compares again at once.
void TfrmXmlCompare::SetXMLCompareType(TXMLCompareType Value) {
  FXMLCompareType = Value;
  FXMLCompare->SetXMLCompareType(Value);
  FOptionsBox->setCurrentIndex(int(Value));
}

void TfrmXmlCompare::OptionsChanged(int Index) {
  FXMLCompareType = Index == 1 ? xctNonGeometry : xctAll;
  FXMLCompare->SetXMLCompareType(FXMLCompareType);
  Refresh();
}

// ---- Comparing and the tree ----

void TfrmXmlCompare::Clear() {
  // This pointer is borrowed from the comparer like the tree's pairs, so it has to be dropped
  // along with them.
  FEnergyAssessmentNode = nullptr;
  FModel->SetRoot(nullptr);
}

void TfrmXmlCompare::Refresh() {
  // The tree and the counts let go of the pairs before the comparison frees them; when it fails
  // they stay empty.
  Clear();
  FCountsList->clear();
  FXMLCompare->Compare();
  BuildResultTree();
  FDifferencesGroup->show();
  // The filter is applied to the new tree because its rows are new; a search picked from the list
  // keeps showing descendants.
  ApplyFilter(FSearchPicked);
}

void TfrmXmlCompare::BuildResultTree() {
  FCountsList->clear();
  FEnergyAssessmentNode = nullptr;
  TXMLNodeObject *root = FXMLCompare->NodeItemRoot();
  // Only the node of file 1 is looked at, so a pair present in file 2 alone is not taken. If
  // several pairs match, the last one visited wins.
  ForEachPair(root, [this](TXMLNodeObject *Pair, int) {
    if (!Pair->XmlFile1Node().isNull() && Pair->XmlFile1Node().nodeName() == u"Energy-Assessment")
      FEnergyAssessmentNode = Pair;
  });
  FModel->SetRoot(root);
  const TCounts &counts = FXMLCompare->Counts();
  const struct {
    const char *Caption;
    int Count;
  } rows[] = {{"Different Values", counts.Different()},
              {"Num Format Different", counts.NumberSameFormatDifferent()},
              {"Nodes missing in File 1", counts.File1Missing()},
              {"Nodes missing in File 2", counts.File2Missing()}};
  // Only counts above zero get a line: 3 different values and no missing nodes give a single row.
  // Each item adds itself to the list, which then owns it.
  for (const auto &r : rows)
    if (r.Count > 0)
      new QTreeWidgetItem(FCountsList, {QLatin1String(r.Caption), QString::number(r.Count)});
  // The expansion comes first, since it would otherwise open again the node collapsed below.
  ExpandTree(FTree, actTreeExpand);
  if (FEnergyAssessmentNode)
    FTree->collapse(FModel->IndexOf(FEnergyAssessmentNode));
}

// A search text wins if the box is enabled, then the differences switch. With neither, the rows
// are left as they are, so callers that want every row back use ShowAllAndReselect.
void TfrmXmlCompare::ApplyFilter(bool showDescendants) {
  const QString search = Lower(FSearchBox->currentText().trimmed());
  FFilterLabel->clear();
  std::function<bool(const QModelIndex &)> passes;
  // The switch disables the box while it is on, and a text left in it is then ignored.
  if (FSearchBox->isEnabled() && !search.isEmpty()) {
    FFilterLabel->setText(QStringLiteral("Filtering on Search"));
    // A part of the name is enough: "wall" finds "SAP-Walls". Either side may match, so a pair
    // whose node is missing in one file is still found by the other's name.
    passes = [search](const QModelIndex &Index) {
      const TXMLNodeObject *pair = TXmlCompareModel::PairOf(Index);
      return (!pair->XmlFile1Node().isNull() &&
              Lower(pair->XmlFile1Node().nodeName()).contains(search)) ||
             (!pair->XmlFile2Node().isNull() &&
              Lower(pair->XmlFile2Node().nodeName()).contains(search));
    };
  } else if (FDifferencesSwitch->isChecked()) {
    FFilterLabel->setText(QStringLiteral("Showing Differences"));
    passes = [](const QModelIndex &Index) {
      const TValueCompare status = TXmlCompareModel::PairOf(Index)->Status();
      return status == vcDifferent || status == vcFile1Missing || status == vcFile2Missing;
    };
  } else
    return;
  FilterRows(FTree, passes, showDescendants);
  ExpandTree(FTree, actTreeExpand);
}

// ---- Actions ----

void TfrmXmlCompare::EnableSearch(bool Enabled) {
  actClearSearch->setEnabled(Enabled);
  actSearch->setEnabled(Enabled);
  // The enabled state of the box is more than appearance, since ApplyFilter reads it to choose the
  // filter.
  FSearchBox->setEnabled(Enabled);
}

void TfrmXmlCompare::Search() {
  ApplyFilter(FSearchPicked);
}

// The index is a plain one and not persistent, so it must come from the present tree and cannot be
// kept across a change of root.
void TfrmXmlCompare::ShowAllAndReselect(const QModelIndex &Remembered) {
  ShowAllRows(FTree);
  ExpandTree(FTree, actTreeExpand);
  SelectRow(FTree, Remembered);
}

void TfrmXmlCompare::ClearSearch() {
  const QModelIndex remembered = FTree->currentIndex();
  // This removes the highlighting through the text signal, but it does not count as an edit by the
  // user, so the picked flag is reset by hand below.
  FSearchBox->setEditText(QString());
  FSearchPicked = false;
  FFilterLabel->clear();
  ShowAllAndReselect(remembered);
}

void TfrmXmlCompare::DifferencesSwitched(bool On) {
  FDifferencesSwitch->setText(On ? QStringLiteral("Showing Differences")
                                 : QStringLiteral("Showing All Elements"));
  // Has to come before ApplyFilter. With "wall" in the box, switching on disables it and filters
  // by differences; switching off enables it and brings the name filter back.
  EnableSearch(!On);
  if (On || !FSearchBox->currentText().trimmed().isEmpty()) {
    ApplyFilter(false);
    return;
  }
  FFilterLabel->clear();
  ShowAllAndReselect(FTree->currentIndex());
  FTree->setFocus();
}

TXMLNodeObject *TfrmXmlCompare::SelectedPair() const {
  // Gives null when no pair is selected, which the callers test for.
  return TXmlCompareModel::PairOf(FTree->currentIndex());
}

void TfrmXmlCompare::ShowNodeNames() {
  FMemo->clear();
  // Without a selection the panel still opens, with an empty text.
  if (TXMLNodeObject *selected = SelectedPair()) {
    QStringList lines;
    ForEachPair(selected, [&lines](TXMLNodeObject *Pair, int Level) {
      const QString name = Pair->Name();
      // Two spaces per level below the selected pair: a grandchild is indented by 4. Unnamed pairs
      // keep a line of their own, so the text has one line per pair.
      lines << QString(2 * Level, u' ') + (name.isEmpty() ? QStringLiteral("NONE") : name);
    });
    FMemo->setPlainText(lines.join(u'\n'));
  }
  FTextPanel->show();
}

void TfrmXmlCompare::ShowType() {
  // The name is sent as a message, so this window needs no knowledge of who shows the type.
  if (const TXMLNodeObject *pair = SelectedPair())
    TMessageManager::DefaultManager().SendMessage(TComplexTypeFindElementMessage(pair->Name()));
}

void TfrmXmlCompare::CopyName() {
  // With nothing selected the clipboard keeps what it holds.
  if (const TXMLNodeObject *pair = SelectedPair())
    QGuiApplication::clipboard()->setText(pair->Name());
}
