#pragma once
// The project card's tree: three columns, several nodes selectable, and dwellings dragged onto
// the multiple-dwelling group. Clicks, keys and drops go to the main window.

#include <QTreeWidget>

class TQEL_DESIGNER_10_MAIN;

class TProjectTree : public QTreeWidget {
  Q_OBJECT
public:
  TProjectTree(TQEL_DESIGNER_10_MAIN *mainWindow, QWidget *parent);

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  bool AcceptsDrop(QDropEvent *event) const;

  TQEL_DESIGNER_10_MAIN *FMainWindow;
  QTreeWidgetItem *FDragged = nullptr;
};
