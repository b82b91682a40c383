/*
 * Shows the dwelling's elements and their openings as a two-level tree and lets the user add,
 * edit, duplicate and delete openings. FillOpeningsTree builds the tree from the dwelling and
 * stores raw object pointers in the items; the button handlers read the selection back through
 * those pointers, change the dwelling, report it through MarkChanged and have the tree rebuilt.
 * Because the items own nothing, the tree has to be rebuilt whenever elements or openings are
 * added or removed. A rebuild also drops the selection and disables the buttons that need one.
 */
#include "uSap10OpeningsPage.h"

#include "Element.h"
#include "GlassElementSap10.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uEditGlassElementSAP10Dlg.h"
#include "uPromptService.h"
#include "uUvalueAndSAPProject.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {
// Set on opening rows only; its absence is how the page tells an element row from an opening.
constexpr int OpeningRole = Qt::UserRole;
// Set on both levels, so an opening row leads to its element without a look at its parent.
constexpr int ElementRole = Qt::UserRole + 1;
// The element's index in the dwelling's collection, the same on an element row and on the openings
// beneath it.
constexpr int PositionRole = Qt::UserRole + 2;
constexpr int MaxNumberText = 100;

// Indexed by FaceOfBuilding(), 0 to 10; FillOpeningsTree checks that range, so a change in the
// number of names must be made there too.
const char *const FaceNames[] = {"n/a",        "Front",      "Front Right", "Right",
                                 "Back Right", "Back",       "Back Left",   "Left",
                                 "Front Left", "Left/Right", "Top"};

// Gives null for a null item or a role that was not set. The cast from void* is unchecked, so T
// must be the very type whose pointer was stored under the role.
template <class T> T *PointerOf(const QStandardItem *Item, int Role) {
  return Item ? static_cast<T *>(Item->data(Role).value<void *>()) : nullptr;
}

// The type's code name and the opening's name are joined with nothing between them; a description
// of blanks only is left out. An opening without a type still gets its own name.
QString OpeningText(const TGlassElementSap10 &Opening) {
  const TSAP10_OpeningType *type = Opening.SAP10_OpeningType();
  QString text =
      (type ? type->OpeningTypeCodeName() : QString()) + Opening.getzGlassElementName(true, true);
  if (!Opening.Description().trimmed().isEmpty())
    text += ", " + Opening.Description();
  return text;
}

// Empty parts are dropped before joining, so no stray separators appear: "Wall", "" and "North"
// give "Wall, North".
QString ElementText(const TElement &Element) {
  QStringList parts;
  for (const QString &part : {Element.getElementName(), Element.SAP_Name, Element.Description})
    if (!part.isEmpty())
      parts.append(part);
  return parts.join(", ");
}
} // namespace

TSap10OpeningsPage::TSap10OpeningsPage(QWidget *parent) : TSap10EditorPage(parent) {
  auto *main = new QHBoxLayout(this);
  vtOpenings = new QTreeView(this);
  OpeningsModel = new QStandardItemModel(0, 7, this);
  OpeningsModel->setHorizontalHeaderLabels({"Element type", "No.", "Area (m\u00b2)",
                                            "U-value (W/m\u00b2K)", "Orientation", "Frame",
                                            "Air gap mm"});
  // setModel gives the view a new selection model, so the connection to selectionModel() further
  // down must come after it.
  vtOpenings->setModel(OpeningsModel);
  vtOpenings->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Several rows may be picked for Delete; vtOpeningsClick limits Edit and Duplicate to one.
  vtOpenings->setSelectionMode(QAbstractItemView::ExtendedSelection);
  vtOpenings->setEditTriggers(QAbstractItemView::NoEditTriggers);
  vtOpenings->header()->setSectionsMovable(true);
  // These are the wished widths; the loop below raises those too narrow for their heading.
  vtOpenings->setColumnWidth(0, 350);
  vtOpenings->setColumnWidth(3, 60);
  vtOpenings->setColumnWidth(6, 60);
  vtOpenings->setColumnWidth(4, 100);
  vtOpenings->setColumnWidth(5, 100);
  // Lets eventFilter see the Delete key while the tree has the focus.
  vtOpenings->installEventFilter(this);
  // never narrower than the heading, so no heading is cut off
  for (int c = 0; c < 7; ++c)
    vtOpenings->setColumnWidth(
        c, qMax(vtOpenings->columnWidth(c), vtOpenings->header()->sectionSizeHint(c)));
  main->addWidget(vtOpenings, 1);

  auto *buttons = new QVBoxLayout;
  NewGlassElementBT = new QPushButton(QStringLiteral("New..."), this);
  EditGlassElementBT = new QPushButton(QStringLiteral("Edit..."), this);
  DuplicateGlassElementBT = new QPushButton(QStringLiteral("Duplicate"), this);
  DeleteGlassElementBT = new QPushButton(QStringLiteral("Delete..."), this);
  SendGlasElementsToExcelBT = new QPushButton(QStringLiteral("Send to Excel..."), this);
  SendGlasElementsToExcelBT->setEnabled(false);
  for (QPushButton *b : {NewGlassElementBT, EditGlassElementBT, DuplicateGlassElementBT,
                         DeleteGlassElementBT, SendGlasElementsToExcelBT})
    buttons->addWidget(b);
  buttons->addStretch();
  main->addLayout(buttons);

  ConnectContained(NewGlassElementBT, &QPushButton::clicked, this,
                   &TSap10OpeningsPage::NewGlassElementBTClick);
  ConnectContained(EditGlassElementBT, &QPushButton::clicked, this,
                   &TSap10OpeningsPage::EditGlassElementBTClick);
  ConnectContained(DuplicateGlassElementBT, &QPushButton::clicked, this,
                   &TSap10OpeningsPage::DuplicateGlassElementBTClick);
  ConnectContained(DeleteGlassElementBT, &QPushButton::clicked, this,
                   &TSap10OpeningsPage::DeleteGlassElementBTClick);
  // the tree's own double-click toggles the expansion as well
  ConnectContained(vtOpenings, &QTreeView::doubleClicked, this,
                   &TSap10OpeningsPage::EditGlassElementBTClick);
  ConnectContained(vtOpenings->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                   &TSap10OpeningsPage::vtOpeningsClick);
}

void TSap10OpeningsPage::TransferData(int Direction) {
  if (Direction == 1)
    FillOpeningsTree();
}

// Builds everything from the dwelling's present state and ends with nothing selected. Without a
// dwelling or its collection the tree is left empty.
void TSap10OpeningsPage::FillOpeningsTree() {
  // Only the rows go: clear() would take the column headings as well.
  OpeningsModel->removeRows(0, OpeningsModel->rowCount());
  const TElementCollection *elements = Dwelling() ? Dwelling()->GetElementCollection() : nullptr;
  for (int e = 0; elements && e < elements->Count(); ++e) {
    TElement *element = elements->Objects(e);
    auto *node = new QStandardItem(ElementText(*element));
    node->setData(QVariant::fromValue<void *>(element), ElementRole);
    node->setData(e, PositionRole);
    QList<QStandardItem *> row{node};
    for (int c = 1; c < 7; ++c)
      row.append(new QStandardItem);
    OpeningsModel->appendRow(row);
    const TGlassCollection *openings = element->GlassCollection;
    for (int o = 0; openings && o < openings->Count(); ++o) {
      // Objects of another class are skipped but still counted in o, so the number shown stays the
      // position in the collection: if object 1 of element 0 is skipped, its children read 0,0 and
      // 0,2.
      auto *opening = dynamic_cast<TGlassElementSap10 *>(openings->Objects(o));
      if (!opening)
        continue;
      const TSAP10_OpeningType *type = opening->SAP10_OpeningType();
      auto *child = new QStandardItem(OpeningText(*opening));
      child->setData(QVariant::fromValue<void *>(opening), OpeningRole);
      child->setData(QVariant::fromValue<void *>(element), ElementRole);
      child->setData(e, PositionRole);
      const int face = opening->FaceOfBuilding();
      // The number is zero-based, element first: the third opening of the second element reads
      // 1,2. A face outside FaceNames leaves its cell blank, as a missing type does for frame and
      // gap.
      node->appendRow({child, new QStandardItem(Format("%d,%d", e, o).left(MaxNumberText)),
                       new QStandardItem(Format("%0.3f", opening->getGlassArea())),
                       new QStandardItem(Format("%0.2f", opening->GetGlassUvalue(false))),
                       new QStandardItem(face >= 0 && face <= 10 ? FaceNames[face] : ""),
                       new QStandardItem(type ? type->FrameTypeName() : QString()),
                       new QStandardItem(type ? type->GlazingGapTypeName() : QString())});
    }
  }
  vtOpenings->expandAll();
  // The new rows are unselected, so the buttons that act on a selection go off until
  // vtOpeningsClick turns them on.
  EditGlassElementBT->setEnabled(false);
  DuplicateGlassElementBT->setEnabled(false);
  DeleteGlassElementBT->setEnabled(false);
}

// AllOpenings stays true when nothing is selected, so callers test Count as well.
TSap10OpeningsPage::TSelection TSap10OpeningsPage::Selection() const {
  TSelection s;
  for (const QModelIndex &index : vtOpenings->selectionModel()->selectedRows(0)) {
    ++s.Count;
    if (!PointerOf<TGlassElementSap10>(OpeningsModel->itemFromIndex(index), OpeningRole))
      s.AllOpenings = false;
  }
  return s;
}

// Looks only at the topmost selected row; if that is an element row the result is false even when
// openings are selected further down.
bool TSap10OpeningsPage::FirstSelectedOpening(TGlassElementSap10 *&Opening,
                                              TElement *&Element) const {
  QModelIndexList rows = vtOpenings->selectionModel()->selectedRows(0);
  if (rows.isEmpty())
    return false;
  // the first node in the tree's order, not in the order the user picked them
  const auto key = [](const QModelIndex &i) {
    // Pairs compare by element row, then by opening row, with -1 putting an element before its own
    // openings: element 2 gives (2,-1), its opening 1 gives (2,1) and element 3 gives (3,-1).
    return i.parent().isValid() ? std::pair(i.parent().row(), i.row()) : std::pair(i.row(), -1);
  };
  const QModelIndex first =
      *std::min_element(rows.begin(), rows.end(), [&](const QModelIndex &a, const QModelIndex &b) {
        return key(a) < key(b);
      });
  const QStandardItem *item = OpeningsModel->itemFromIndex(first);
  Opening = PointerOf<TGlassElementSap10>(item, OpeningRole);
  Element = PointerOf<TElement>(item, ElementRole);
  return Opening && Element;
}

// One element row among the selected ones keeps all three buttons off; several openings allow
// Delete alone.
void TSap10OpeningsPage::vtOpeningsClick() {
  EditGlassElementBT->setEnabled(false);
  DuplicateGlassElementBT->setEnabled(false);
  DeleteGlassElementBT->setEnabled(false);
  const TSelection s = Selection();
  if (s.Count < 1 || !s.AllOpenings)
    return;
  DeleteGlassElementBT->setEnabled(true);
  if (s.Count == 1) {
    EditGlassElementBT->setEnabled(true);
    DuplicateGlassElementBT->setEnabled(true);
  }
}

void TSap10OpeningsPage::MarkChanged() {
  if (CurrentProject)
    CurrentProject->SetDirty(true);
  Changed();
}

// The list index counts from 0 and the facing from 1, so index 2 gives 3. With neither a list nor
// a dwelling the result is 0.
int TSap10OpeningsPage::BuildingFacesForDialog() const {
  if (OrientationIndex)
    return OrientationIndex() + 1;
  return Dwelling() ? Dwelling()->BuildingFaces() : 0;
}

// Blocks until the dialog is closed. A null Element means a new opening whose element is still to
// be chosen, and that is when DropElementList is set.
bool TSap10OpeningsPage::RunOpeningDialog(TElement *Element, TGlassElementSap10 *Opening) {
  TEditGlassElementSAP10Dlg dialog(this, Element, Opening, Dwelling());
  dialog.BuildingBuildingFaces = BuildingFacesForDialog();
  dialog.DropElementList = Element == nullptr;
  // Declared after the dialog and so undone before it is destroyed: the member gets its former
  // value back on each way out, an exception included, and is not left pointing at a dead dialog.
  const QScopedValueRollback<TEditGlassElementSAP10Dlg *> shown(FEditGlassElementSAP10Dlg, &dialog);
  return dialog.exec() == QDialog::Accepted;
}

void TSap10OpeningsPage::NewGlassElementBTClick() {
  if (!Dwelling())
    return;
  // Owned here until OK, so a cancelled dialog or an exception frees the new opening.
  auto opening = std::make_unique<TGlassElementSap10>();
  if (RunOpeningDialog(nullptr, opening.get())) {
    opening.release(); // the dialog filed it under the element chosen
    if (OnDisableCancel)
      OnDisableCancel();
    MarkChanged();
  }
  FillOpeningsTree();
}

// A double-click on an element row gets here too; FirstSelectedOpening then returns false, no
// dialog opens and the tree is only rebuilt.
void TSap10OpeningsPage::EditGlassElementBTClick() {
  TGlassElementSap10 *opening = nullptr;
  TElement *element = nullptr;
  if (Dwelling() && FirstSelectedOpening(opening, element) && RunOpeningDialog(element, opening)) {
    if (OnDisableCancel)
      OnDisableCancel();
    MarkChanged();
  }
  FillOpeningsTree();
}

void TSap10OpeningsPage::DuplicateGlassElementBTClick() {
  TGlassElementSap10 *opening = nullptr;
  TElement *element = nullptr;
  if (!Dwelling() || !FirstSelectedOpening(opening, element) || !element->GlassCollection)
    return;
  const TSAP10_OpeningType *type = opening->SAP10_OpeningType();
  // The bare pointer is kept because it is how the copy is found again after the rebuild.
  auto *copy = new TGlassElementSap10(*opening);
  element->GlassCollection->AddObject(
      type ? type->SAP10_GlazingTypeObject()->FullName() : QString(), copy);
  // The element's openings are kept sorted, so the copy may land among them: rebuilding keeps
  // every node's number the opening's position.
  FillOpeningsTree();
  // Selecting the copy fires selectionChanged, so vtOpeningsClick turns the buttons back on that
  // the rebuild turned off.
  for (int e = 0; e < OpeningsModel->rowCount(); ++e) {
    QStandardItem *node = OpeningsModel->item(e, 0);
    for (int o = 0; o < node->rowCount(); ++o)
      if (PointerOf<TGlassElementSap10>(node->child(o, 0), OpeningRole) == copy)
        vtOpenings->selectionModel()->select(node->child(o, 0)->index(),
                                             QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
  }
  // written into the dwelling at once: the project has changed, though Cancel stays enabled
  MarkChanged();
}

void TSap10OpeningsPage::DeleteGlassElementBTClick() {
  // Checked again because the Delete key gets here whatever the state of the button.
  const TSelection s = Selection();
  if (!Dwelling() || s.Count < 1 || !s.AllOpenings)
    return;
  const QString question =
      s.Count == 1 ? QStringLiteral("Are you sure you want to delete the selected opening?")
                   : Format("Are you sure you want to delete %d selected openings?", s.Count);
  if (PromptQuestion(question, pbYes | pbNo, pbYes) != pbYes)
    return;
  // a mark left from elsewhere must not take an opening the user did not pick
  Dwelling()->ClearAllGlassElementMarkForDeletionFlags();
  // Marking first and deleting in one call leaves the item pointers valid throughout this loop.
  for (const QModelIndex &index : vtOpenings->selectionModel()->selectedRows(0))
    PointerOf<TGlassElementSap10>(OpeningsModel->itemFromIndex(index), OpeningRole)
        ->SetMarkedForDeletion(true);
  // The rows still hold pointers to the openings just removed, so nothing may read them until
  // FillOpeningsTree has run.
  Dwelling()->DeleteAllGlassElementMarkedForDeletion();
  if (OnDisableCancel)
    OnDisableCancel();
  MarkChanged();
  FillOpeningsTree();
}

bool TSap10OpeningsPage::eventFilter(QObject *watched, QEvent *event) {
  // The key is swallowed even if nothing gets deleted; other events go on to the base class.
  if (watched == vtOpenings && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
    Contain(QStringLiteral("vtOpeningsKeyDown"), [this] { DeleteGlassElementBTClick(); });
    return true;
  }
  return TSap10EditorPage::eventFilter(watched, event);
}
