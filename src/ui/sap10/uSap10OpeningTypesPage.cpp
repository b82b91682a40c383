/*
 * Shows the dwelling's opening types in a tree, grouped under one parent row per type code, and
 * adds, edits or deletes them. There is no working copy: type rows carry raw pointers to the
 * objects the dwelling owns, and an accepted change goes straight into the dwelling. After a
 * change, TypesChanged updates the names and rebuilds the tree, while MarkChanged flags the
 * project and tells the editor. Rebuilding drops the selection, so Edit and Delete stay disabled
 * until a type row is picked again.
 */
#include "uSap10OpeningTypesPage.h"

#include "Element.h"
#include "GlassElementSap10.h"
#include "SAP_10_Data.h"
#include "common.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"
#include "uUvalueAndSAPProject.h"
#include "ufrmEditOpeningTypesSAP10.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <memory>

namespace {
constexpr int TypeRole = Qt::UserRole;
constexpr int CodeRole = Qt::UserRole + 1;
constexpr int MaxNodeName = 100;

// Category rows get no TypeRole value, so their empty QVariant yields null; that is how the
// callers tell a category from a type.
TSAP10_OpeningType *TypeOf(const QStandardItem *Item) {
  return Item ? static_cast<TSAP10_OpeningType *>(Item->data(TypeRole).value<void *>()) : nullptr;
}
} // namespace

TSap10OpeningTypesPage::TSap10OpeningTypesPage(QWidget *parent) : TSap10EditorPage(parent) {
  auto *main = new QHBoxLayout(this);
  vtOpeningTypes = new QTreeView(this);
  OpeningTypesModel = new QStandardItemModel(0, 7, this);
  OpeningTypesModel->setHorizontalHeaderLabels(
      {"Name", "U-value", "Frame factor", "Fill", "", "", "Description"});
  vtOpeningTypes->setModel(OpeningTypesModel);
  vtOpeningTypes->setSelectionBehavior(QAbstractItemView::SelectRows);
  vtOpeningTypes->setSelectionMode(QAbstractItemView::SingleSelection);
  vtOpeningTypes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  vtOpeningTypes->header()->setSectionsMovable(true);
  vtOpeningTypes->header()->setSectionResizeMode(QHeaderView::Interactive);
  vtOpeningTypes->setColumnWidth(0, 200);
  vtOpeningTypes->setColumnWidth(1, 60);
  vtOpeningTypes->setColumnWidth(2, 60);
  vtOpeningTypes->setColumnWidth(6, 200);
  // never narrower than the heading, so no heading is cut off
  for (int c = 0; c < 7; ++c)
    vtOpeningTypes->setColumnWidth(
        c, qMax(vtOpeningTypes->columnWidth(c), vtOpeningTypes->header()->sectionSizeHint(c)));
  main->addWidget(vtOpeningTypes, 1);

  auto *buttons = new QVBoxLayout;
  NewOpeningTypeBTN = new QPushButton(QStringLiteral("New..."), this);
  EditOpeningTypeBTN = new QPushButton(QStringLiteral("Edit..."), this);
  DeleteOpeningTypeBTN = new QPushButton(QStringLiteral("Delete..."), this);
  EditOpeningTypeBTN->setEnabled(false);
  DeleteOpeningTypeBTN->setEnabled(false);
  buttons->addWidget(NewOpeningTypeBTN);
  buttons->addWidget(EditOpeningTypeBTN);
  buttons->addWidget(DeleteOpeningTypeBTN);
  buttons->addStretch();
  main->addLayout(buttons);

  ConnectContained(NewOpeningTypeBTN, &QPushButton::clicked, this,
                   &TSap10OpeningTypesPage::NewOpeningTypeBTNClick);
  ConnectContained(EditOpeningTypeBTN, &QPushButton::clicked, this,
                   &TSap10OpeningTypesPage::EditOpeningTypeBTNClick);
  ConnectContained(DeleteOpeningTypeBTN, &QPushButton::clicked, this,
                   &TSap10OpeningTypesPage::DeleteOpeningTypeBTNClick);
  ConnectContained(vtOpeningTypes, &QTreeView::doubleClicked, this,
                   &TSap10OpeningTypesPage::EditOpeningTypeBTNClick);
  // Has to follow setModel, which gives the view a new selection model; a connection to an earlier
  // one would not report selections in this tree.
  ConnectContained(vtOpeningTypes->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                   &TSap10OpeningTypesPage::vtOpeningTypesClick);
}

// Direction 2 has nothing to write because New, Edit and Delete have already changed the dwelling.
void TSap10OpeningTypesPage::TransferData(int Direction) {
  if (Direction == 1)
    FillOpeningTypesTree();
}

QStandardItem *TSap10OpeningTypesPage::FindOpeningCategoryNode(int Code) const {
  for (int i = 0; i < OpeningTypesModel->rowCount(); ++i) {
    QStandardItem *node = OpeningTypesModel->item(i, 0);
    if (node->data(CodeRole).toInt() == Code)
      return node;
  }
  return nullptr;
}

void TSap10OpeningTypesPage::FillOpeningTypesTree() {
  OpeningTypesModel->removeRows(0, OpeningTypesModel->rowCount());
  if (Dwelling())
    for (const auto &type : Dwelling()->SAP_10_Data()->SAP10_OpeningTypes()) {
      // Categories appear in the order their code is first met: types with codes 2, 1, 2 give the
      // rows 2 and 1, with the first and third type under 2.
      QStandardItem *category = FindOpeningCategoryNode(type->OpeningTypeCode());
      if (!category) {
        category = new QStandardItem(type->OpeningTypeCodeName().left(MaxNodeName));
        category->setData(int(type->OpeningTypeCode()), CodeRole);
        QList<QStandardItem *> row{category};
        for (int c = 1; c < 7; ++c)
          row.append(new QStandardItem);
        OpeningTypesModel->appendRow(row);
      }
      auto *name = new QStandardItem(type->Name().left(MaxNodeName));
      // The address stays good while the list grows, since the dwelling's list holds unique_ptrs
      // and only they move. Erasing the type ends that, so the tree must be refilled after a
      // deletion.
      name->setData(QVariant::fromValue<void *>(type.get()), TypeRole);
      name->setData(int(type->OpeningTypeCode()), CodeRole);
      category->appendRow({name, new QStandardItem(FloatToStr(type->UValue())),
                           new QStandardItem(FloatToStr(type->UserdefinedFrameFactor())),
                           new QStandardItem(type->GlazingGapTypeName()), new QStandardItem,
                           new QStandardItem, new QStandardItem(type->Description())});
    }
  vtOpeningTypes->expandAll();
  // Set here because vtOpeningTypesClick returns early on an empty selection and would leave the
  // buttons as they were.
  EditOpeningTypeBTN->setEnabled(false);
  DeleteOpeningTypeBTN->setEnabled(false);
}

TSAP10_OpeningType *TSap10OpeningTypesPage::SelectedOpeningType() const {
  // Column 0 is the one whose item carries the pointer.
  const QModelIndexList rows = vtOpeningTypes->selectionModel()->selectedRows(0);
  if (rows.isEmpty())
    return nullptr;
  return TypeOf(OpeningTypesModel->itemFromIndex(rows.first()));
}

void TSap10OpeningTypesPage::vtOpeningTypesClick() {
  if (vtOpeningTypes->selectionModel()->selectedRows(0).isEmpty())
    return;
  const bool isType = SelectedOpeningType() != nullptr;
  EditOpeningTypeBTN->setEnabled(isType);
  DeleteOpeningTypeBTN->setEnabled(isType);
}

void TSap10OpeningTypesPage::MarkChanged() {
  if (CurrentProject)
    CurrentProject->SetDirty(true);
  Changed();
}

// Uses Dwelling() without a test, so callers check it first. Names are updated before the refill
// so that the tree shows the new ones.
void TSap10OpeningTypesPage::TypesChanged() {
  Dwelling()->UpdateOpeningTypeNames();
  FillOpeningTypesTree();
  if (OnOpeningTypesChanged)
    OnOpeningTypesChanged();
}

void TSap10OpeningTypesPage::NewOpeningTypeBTNClick() {
  if (!Dwelling())
    return;
  auto type = std::make_unique<TSAP10_OpeningType>();
  TfrmEditOpeningTypesSAP10 dialog(this, type.get());
  if (dialog.exec() != QDialog::Accepted)
    return;
  // Until this line the local unique_ptr owns the type, so cancelling discards it. The move
  // changes only the owner, and the dialog's pointer stays valid.
  Dwelling()->SAP_10_Data()->SAP10_OpeningTypes().push_back(std::move(type));
  TypesChanged();
  // written into the dwelling at once: the project has changed, though Cancel stays enabled
  MarkChanged();
}

void TSap10OpeningTypesPage::EditOpeningTypeBTNClick() {
  TSAP10_OpeningType *type = SelectedOpeningType();
  if (!type || !Dwelling())
    return;
  // The dialog is given the dwelling's own object, not a copy.
  TfrmEditOpeningTypesSAP10 dialog(this, type);
  if (dialog.exec() != QDialog::Accepted)
    return;
  TypesChanged();
  MarkChanged();
}

void TSap10OpeningTypesPage::DeleteOpeningTypeBTNClick() {
  TSAP10_OpeningType *type = SelectedOpeningType();
  if (!type || !Dwelling())
    return;
  // Collects the openings that point at this type. Deletion is refused while there is one, because
  // that opening would be left with a pointer to a destroyed type.
  QStringList users;
  if (const TElementCollection *elements = Dwelling()->GetElementCollection())
    for (int e = 0; e < elements->Count(); ++e) {
      const TGlassCollection *openings = elements->Objects(e)->GlassCollection;
      for (int o = 0; openings && o < openings->Count(); ++o) {
        const auto *opening = dynamic_cast<const TGlassElementSap10 *>(openings->Objects(o));
        // Openings of another class give null from the cast and are passed over.
        if (!opening || opening->SAP10_OpeningType() != type)
          continue;
        QString text = type->OpeningTypeCodeName() + opening->getzGlassElementName(true, true);
        if (!opening->Description().trimmed().isEmpty())
          text += ", " + opening->Description();
        users.append(text);
      }
    }
  if (!users.isEmpty()) {
    ShowMsg(Format("Opening type is used by: %s", "\n\n" + users.join('\n')));
    return;
  }
  if (PromptQuestion(QStringLiteral("Are you sure you want to delete the selected opening type?"),
                     pbYes | pbNo, pbYes) != pbYes)
    return;
  vtOpeningTypes->setUpdatesEnabled(false);
  auto &types = Dwelling()->SAP_10_Data()->SAP10_OpeningTypes();
  for (auto it = types.begin(); it != types.end(); ++it)
    if (it->get() == type) {
      // Destroys the object, so neither type nor the pointer in its tree row may be followed from
      // here on; TypesChanged replaces the row. The break is needed because erase invalidates the
      // iterator.
      types.erase(it);
      break;
    }
  // Deletion calls this, while New and Edit do not.
  if (OnDisableCancel)
    OnDisableCancel();
  MarkChanged();
  TypesChanged();
  vtOpeningTypes->setUpdatesEnabled(true);
}
