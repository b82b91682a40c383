#pragma once
// "View Heating Objects": the SAP 10 heating groups with their sub-groups and heating systems,
// the SAP 10 fuels by fuel group and the heating control types by control group, as the
// program reads them, with the properties of the selected row in a grid of bold and header
// rows. The window reads its own copies of the two text tables, so it shows what the files
// hold now; "Reload" reads them again.

#include <QDialog>
#include <QString>
#include <QStyledItemDelegate>
#include <memory>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QSplitter;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TSAP10ControlType;
class TSAP10HeatingObjects;
class TSap10Fuel;
class TSap10FuelList;

enum TGridObjectFormat { goNormal, goBold, goHeader };

// The label cell of a formatted grid row.
class TGridObject {
public:
  TGridObject(const QString &aTitle, TGridObjectFormat aGridObjectFormat)
      : FGridObjectFormat(aGridObjectFormat), FTitle(aTitle) {}
  TGridObjectFormat GridObjectFormat() const { return FGridObjectFormat; }
  const QString &Title() const { return FTitle; }

private:
  TGridObjectFormat FGridObjectFormat;
  QString FTitle;
};

// Draws the details grid: a grid object by its format, any other cell its own text.
class TGridObjectDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *Painter, const QStyleOptionViewItem &Option,
             const QModelIndex &Index) const override;
};

// Longest caption of a group row of the fuel and control trees.
inline constexpr int HeatingGroupCaptionLength = 250;

// Names of the fuel groups 0 to 8 and of the control groups 0 to 7; empty for other numbers.
QString FuelGroupName(int FuelGroup);
QString ControlGroupName(int ControlGroup);

// What a row of the trees refers to.
enum THeatingRowKind {
  hrGroupCaption,
  hrHeatingGroup,
  hrSubGroup,
  hrHeatingSystem,
  hrFuel,
  hrControl
};

// The fuel and control trees: a group row (the first of group 0) and, under it, the items up
// to the next change of group, so a group that comes back later gets a row of its own.
void AddFuelRows(QTreeWidget *Tree, const std::vector<const TSap10Fuel *> &Fuels);
void AddControlRows(QTreeWidget *Tree, const std::vector<const TSAP10ControlType *> &Controls);

class TfrmViewHeatingObjects : public QDialog {
  Q_OBJECT
public:
  // Reads the two tables; one that cannot be read is reported and the trees stay empty until
  // a "Reload" succeeds.
  explicit TfrmViewHeatingObjects(QWidget *Parent = nullptr);
  ~TfrmViewHeatingObjects() override;

  enum TEntry { eHeatObjects, eFuel, eControlTypes };

  // Reads both files into new tables and shows them; raises the reader's error when one
  // cannot be read, leaving the tables and the tree as they were.
  void Reload();
  // Rebuilds the tree of the selected entry.
  void BuildTree();
  void ShowDetails();

  // Null until the files have been read.
  const TSAP10HeatingObjects *HeatingObjects() const { return FSAP10HeatingObjects.get(); }
  const TSap10FuelList *FuelList() const { return FSap10FuelList.get(); }
  // The grid object of a cell; null for a plain cell.
  const TGridObject *GridObjectAt(int Row, int Column) const;
  int LastRow() const { return FRow; }

  QListWidget *lbObjects() const { return FlbObjects; }
  QTreeWidget *Tree() const { return FTree; }
  QTableWidget *Grid() const { return FGrid; }
  QLabel *lblDescription() const { return FlblDescription; }
  QFrame *DetailsPanel() const { return FDetailsPanel; }
  QAction *actReload = nullptr;

private:
  void BuildControls();
  void ClearDetails();
  void AddRow(const QString &Label, const QString &Value, TGridObjectFormat Format);
  void AddHeader(const QString &Title);
  void ShowItem(const QTreeWidgetItem *Item);

  std::unique_ptr<TSap10FuelList> FSap10FuelList;
  std::unique_ptr<TSAP10HeatingObjects> FSAP10HeatingObjects;
  std::vector<std::unique_ptr<TGridObject>> FGridObjects; // of the rows shown
  int FRow = -1;

  QListWidget *FlbObjects = nullptr;
  QTreeWidget *FTree = nullptr;
  QSplitter *FSplitter = nullptr;
  QFrame *FDetailsPanel = nullptr;
  QLabel *FlblDescription = nullptr;
  QTableWidget *FGrid = nullptr;
};
