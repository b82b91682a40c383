#pragma once
// Page "&Openings" of the SAP 10 dwelling editor: one node per element of the dwelling with
// its openings beneath. New, Edit, Duplicate and Delete change the dwelling at once.

#include "uSap10EditorPage.h"

#include <functional>

class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class TElement;
class TEditGlassElementSAP10Dlg;
class TGlassElementSap10;

class TSap10OpeningsPage : public TSap10EditorPage {
  Q_OBJECT

public:
  explicit TSap10OpeningsPage(QWidget *parent);

  // Direction 1 fills the tree; direction 2 writes nothing (the changes are already made).
  void TransferData(int Direction) override;

  // Rebuilds the tree; also called by the editor after each element operation.
  void FillOpeningsTree();

  void NewGlassElementBTClick();
  void EditGlassElementBTClick();
  void DuplicateGlassElementBTClick();
  void DeleteGlassElementBTClick();
  void vtOpeningsClick();

  // Set by the editor: disables its Cancel button (a change Cancel can no longer undo).
  std::function<void()> OnDisableCancel;
  // Set by the editor: the index of the general page's orientation list (the compass direction
  // the front faces, less one); without it the dwelling's stored facing is used.
  std::function<int()> OrientationIndex;

  // The opening dialog while one is shown; nil otherwise.
  TEditGlassElementSAP10Dlg *FEditGlassElementSAP10Dlg = nullptr;

  QTreeView *vtOpenings = nullptr;
  QStandardItemModel *OpeningsModel = nullptr;
  QPushButton *NewGlassElementBT = nullptr;
  QPushButton *EditGlassElementBT = nullptr;
  QPushButton *DuplicateGlassElementBT = nullptr;
  QPushButton *DeleteGlassElementBT = nullptr;
  QPushButton *SendGlasElementsToExcelBT = nullptr;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  struct TSelection {
    int Count = 0;
    bool AllOpenings = true;
  };
  TSelection Selection() const;
  // The first selected node's opening and element; false for an element node or no selection.
  bool FirstSelectedOpening(TGlassElementSap10 *&Opening, TElement *&Element) const;
  int BuildingFacesForDialog() const;
  // Shows the opening dialog; true on OK.
  bool RunOpeningDialog(TElement *Element, TGlassElementSap10 *Opening);
  void MarkChanged();
};
