#pragma once
// Page "Opening Types" of the SAP 10 dwelling editor: the dwelling's opening types grouped by
// kind in a two-level tree. New, Edit and Delete change the dwelling at once.

#include "uSap10EditorPage.h"

#include <functional>

class QPushButton;
class QStandardItemModel;
class QStandardItem;
class QTreeView;
class TSAP10_OpeningType;

class TSap10OpeningTypesPage : public TSap10EditorPage {
  Q_OBJECT

public:
  explicit TSap10OpeningTypesPage(QWidget *parent);

  // Direction 1 fills the tree; direction 2 writes nothing (the changes are already made).
  void TransferData(int Direction) override;

  void FillOpeningTypesTree();
  // The first category node of the code; nil when there is none.
  QStandardItem *FindOpeningCategoryNode(int Code) const;
  // The opening type of the first selected node; nil for a category node or no selection.
  TSAP10_OpeningType *SelectedOpeningType() const;

  void NewOpeningTypeBTNClick();
  void EditOpeningTypeBTNClick();
  void DeleteOpeningTypeBTNClick();
  void vtOpeningTypesClick();

  // Set by the editor: disables its Cancel button (a change Cancel can no longer undo).
  std::function<void()> OnDisableCancel;
  // Set by the editor: the opening types' names or values changed, so lists that show them
  // (the openings page) can refresh.
  std::function<void()> OnOpeningTypesChanged;

  QTreeView *vtOpeningTypes = nullptr;
  QStandardItemModel *OpeningTypesModel = nullptr;
  QPushButton *NewOpeningTypeBTN = nullptr;
  QPushButton *EditOpeningTypeBTN = nullptr;
  QPushButton *DeleteOpeningTypeBTN = nullptr;

private:
  // The list changed at once: the project is marked changed and the editor told.
  void MarkChanged();
  void TypesChanged();
};
