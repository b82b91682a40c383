/*
 * A tree widget that passes its input on to the main window and holds no project logic. A drag is
 * remembered in a member from its start until it ends, and the enter, move and drop handlers
 * accept only while that member is set and the tree itself is the source. The drop then hands both
 * items to the main window, which does the actual work.
 */
#include "uProjectTree.h"

#include "uContainment.h"
#include "uQEL_Designer_10_MAIN.h"

#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

TProjectTree::TProjectTree(TQEL_DESIGNER_10_MAIN *mainWindow, QWidget *parent)
    : QTreeWidget(parent), FMainWindow(mainWindow) {
  setObjectName(QStringLiteral("vstProject"));
  setColumnCount(3);
  setHeaderHidden(true);
  setColumnWidth(0, 400);
  setColumnWidth(1, 80);
  setColumnWidth(2, 200);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setUniformRowHeights(true);
  setStyleSheet(QStringLiteral("QTreeView::item { height: 23px; }"));
  setContextMenuPolicy(Qt::CustomContextMenu);
  ConnectContained(this, &QTreeWidget::itemDoubleClicked, this,
                   [this](QTreeWidgetItem *, int) { FMainWindow->TreeDoubleClick(); });
}

void TProjectTree::keyPressEvent(QKeyEvent *event) {
  // The base class goes first, so the current item has already moved when the main window reacts
  // to the key.
  QTreeWidget::keyPressEvent(event);
  Contain(QStringLiteral("TreeKeyDown"), [&] { FMainWindow->TreeKeyDown(event->key()); });
}

void TProjectTree::mouseReleaseEvent(QMouseEvent *event) {
  QTreeWidget::mouseReleaseEvent(event);
  Contain(QStringLiteral("TreeClick"), [&] { FMainWindow->TreeClick(); });
}

void TProjectTree::startDrag(Qt::DropActions supportedActions) {
  QTreeWidgetItem *item = currentItem();
  if (!item || !FMainWindow->CanDragNode(item))
    return;
  FDragged = item;
  // This call blocks until the drag is over, so the pointer is valid for every drag event in
  // between and is cleared right after.
  QTreeWidget::startDrag(supportedActions);
  FDragged = nullptr;
}

bool TProjectTree::AcceptsDrop(QDropEvent *event) const {
  if (event->source() != this || !FDragged)
    return false;
  const TProjectTreeNode *target =
      TQEL_DESIGNER_10_MAIN::NodeOf(itemAt(event->position().toPoint()));
  return target && target->MultipleDwelling;
}

void TProjectTree::dragEnterEvent(QDragEnterEvent *event) {
  // Entering checks only the source, because the pointer may enter far from the group; the target
  // is checked on each move and again on the drop.
  if (event->source() == this && FDragged)
    event->acceptProposedAction();
  else
    event->ignore();
}

void TProjectTree::dragMoveEvent(QDragMoveEvent *event) {
  if (AcceptsDrop(event))
    event->acceptProposedAction();
  else
    event->ignore();
}

void TProjectTree::dropEvent(QDropEvent *event) {
  // The tree never moves its own nodes: a drop only adds a member to the group.
  if (!AcceptsDrop(event)) {
    event->ignore();
    return;
  }
  QTreeWidgetItem *target = itemAt(event->position().toPoint());
  QTreeWidgetItem *dragged = FDragged;
  // After a drag that ends as a move, the item view removes the dragged rows itself; reporting a
  // copy keeps the dwelling's node in place.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  Contain(QStringLiteral("TreeDrop"), [&] { FMainWindow->DropDwellingOnGroup(dragged, target); });
}
