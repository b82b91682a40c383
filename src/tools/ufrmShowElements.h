#pragma once
// "Show Elements": the building elements of a SAP 10 dwelling with their glazings,
// or only its floors, and the details of the selected item (a floor's with the floor areas
// and room heights of every storey). It follows the dwelling: rebuilt after every calculation
// message, emptied when another dwelling or item is opened. The dwelling is the one its
// source gives (SetDwellingSource; none without a source): the window's owner says which.
//
// A row keeps the positions of its element and glazing in the dwelling, never the
// objects: closing a project or deleting a dwelling frees them without a message, and a
// position no longer there gives an empty row.

#include <QAbstractItemModel>
#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QListWidget;
class QSplitter;
class QTableWidget;
class QTreeView;
class TElement;
class TGlassElementSap10;
class TSAP_10_Dwelling;

// The SAP 10 dwelling a tool shows, asked each time it is needed (the dwelling its owner has
// open may change or be deleted between two uses); null for none.
using TSAP10DwellingSource = std::function<TSAP_10_Dwelling *()>;

// The name of an element type as declared ("id_ExposedWall"), and of a full glazing type
// ("sgtfDouble_low_E_soft_0_05"); empty for a value outside the declaration.
QString ElementTypeIdentifier(int ElementType);
QString GlazingTypeFullIdentifier(int GlazingTypeFull);
bool IsFloorElementType(int ElementType);

class TShowElementsModel : public QAbstractItemModel {
public:
  enum TColumn { colType, colStory, colNetArea, colDescription, ColumnCount };
  using QAbstractItemModel::QAbstractItemModel;

  void SetDwellingSource(TSAP10DwellingSource Source) { FSource = std::move(Source); }
  TSAP_10_Dwelling *Dwelling() const { return FSource ? FSource() : nullptr; }

  // Rows of the source's dwelling: every element with its glazings, or the floors only.
  void Rebuild(bool FloorsOnly);
  void Clear();
  // The element and glazing of a row in the dwelling; null when not there (any more).
  TElement *ElementOf(const QModelIndex &Index) const;
  TGlassElementSap10 *GlazingOf(const QModelIndex &Index) const;

  QModelIndex index(int Row, int Column, const QModelIndex &Parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex &Child) const override;
  int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation,
                      int Role = Qt::DisplayRole) const override;

private:
  // An element row's internal id is 0, a glazing row's its element row + 1.
  struct TElementRow {
    int Element;  // position in the element collection
    int Glazings; // glazing rows under it
  };
  std::vector<TElementRow> FRows;
  TSAP10DwellingSource FSource;
};

class TfrmShowElements : public QDialog {
  Q_OBJECT
public:
  explicit TfrmShowElements(QWidget *Parent = nullptr);
  ~TfrmShowElements() override;

  enum TFilter { fItems, fFloors };

  // The dwelling the window shows, from now on; the list is rebuilt on the next Refresh.
  void SetDwellingSource(TSAP10DwellingSource Source);
  // Rebuilds the list from the source's SAP 10 dwelling.
  void Refresh();
  // Empties the list (another dwelling or item is being opened).
  void Clear();
  void ShowDetails();

  QListWidget *lbFilter() const { return FlbFilter; }
  QTreeView *List() const { return FList; }
  TShowElementsModel *Model() const { return FModel; }
  QFrame *DetailsPanel() const { return FDetailsPanel; }
  QLabel *lblUpper() const { return FlblUpper; }
  QTableWidget *UpperGrid() const { return FUpperGrid; }
  QWidget *LowerPart() const { return FLowerPart; }
  QLabel *lblLower() const { return FlblLower; }
  QTableWidget *LowerGrid() const { return FLowerGrid; }
  int ElementRow() const { return FElementRow; }
  int DetailsBottomRow() const { return FDetailsBottomRow; }

private:
  void BuildControls();
  void AddRow(QTableWidget *Grid, int &Row, const QString &Label, const QString &Value);

  int FElementRow = -1;
  int FDetailsBottomRow = -1;
  int FCalcMessageID = 0;
  int FSAP10FileNameChangedMessageID = 0;
  int FOpenSap10ItemMessageID = 0;

  QListWidget *FlbFilter = nullptr;
  QTreeView *FList = nullptr;
  TShowElementsModel *FModel = nullptr;
  QSplitter *FSplitter = nullptr;
  QFrame *FDetailsPanel = nullptr;
  QLabel *FlblUpper = nullptr;
  QTableWidget *FUpperGrid = nullptr;
  QWidget *FLowerPart = nullptr;
  QLabel *FlblLower = nullptr;
  QTableWidget *FLowerGrid = nullptr;
};
