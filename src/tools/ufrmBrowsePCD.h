#pragma once
// The PCDB browser: a product characteristics data file (".dat") as a tree of its leading
// comments, revision line, testing marker and tables, with a data line split into numbered
// fields; and the boilers the product databases have loaded from the SAP 10 or the SAP 2012
// file, with search, sorting and the control capabilities of the selected boiler.
//
// Both lists refer to what is loaded instead of copying it: a file row to its parser's text,
// a boiler row to a position in the loaded boiler list (looked up again for every text, so a
// reload of the product databases leaves no row pointing at a freed record).

#include <QAbstractItemModel>
#include <QDialog>
#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QTreeView;
class TBoiler2009;
class THeatingTypesList;
class TProductDatabasesSingle;
class TProductsDatabaseParser;
class TSearchHighlightDelegate;
template <class T> class TSingletonRef;

// Longest text of a file-tree row.
inline constexpr int PcdRowTextLength = 255;

class TPcdFileTreeModel : public QAbstractItemModel {
public:
  using QAbstractItemModel::QAbstractItemModel;
  ~TPcdFileTreeModel() override;

  // Rebuilds the rows from the parser (not owned; null empties the model).
  void SetParser(const TProductsDatabaseParser *Parser);
  // True for the rows of a table's data lines.
  bool IsDataLine(const QModelIndex &Index) const;
  // The whole text a row shows in part: a data line keeps every field, however long.
  QString FullText(const QModelIndex &Index) const;
  // The row's text, cut to PcdRowTextLength.
  QString RowText(const QModelIndex &Index) const;

  QModelIndex index(int Row, int Column, const QModelIndex &Parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex &Child) const override;
  int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;

private:
  enum TKind : std::uint8_t {
    kCaption,      // a fixed text
    kStartLine,    // Item: a line before the first table
    kRevisionLine, //
    kTable,        // the table's display text
    kCode,         // "Code ..."
    kFormat,       // "Format ..."
    kRevision,     // "Revision ..."
    kRevisionDate, // "Revision Date ..."
    kSource,       // "Source ..."
    kLine1,        // "Line1 ..."
    kLinesCaption, // "Lines - %d"
    kStartComment, // Item: a comment before the data
    kDataLine,     // Item: a data line
    kEndComment,   // Item: a comment after the data
  };
  struct TNode {
    int Parent; // -1 at the top
    int Row;    // among its parent's children
    TKind Kind;
    int Table;   // position in the parser's tables, -1 when none
    int Item;    // line within its list
    int Caption; // position in FCaptions for kCaption
    std::vector<int> Children;
  };
  int Add(int Parent, TKind Kind, int Table = -1, int Item = 0, const char *Caption = nullptr);
  int NodeOf(const QModelIndex &Index) const { return int(Index.internalId()); }

  const TProductsDatabaseParser *FParser = nullptr;
  std::vector<TNode> FNodes;
  std::vector<int> FTop;
  std::vector<const char *> FCaptions;
};

// The loaded SAP 10 or SAP 2012 boilers, by position in their list.
class TPcdBoilerListModel : public QAbstractItemModel {
public:
  enum TColumn { colManufacturer, colFuel, ColumnCount };

  explicit TPcdBoilerListModel(QObject *Parent = nullptr);
  ~TPcdBoilerListModel() override;

  // One row per record of the loaded list, in list order, then in the order of the sort column.
  void Rebuild(bool IsSAP10);
  // The record of a row; null when the lists are gone or hold fewer records than the row
  // remembers.
  const TBoiler2009 *BoilerOf(const QModelIndex &Index) const;
  // Orders the rows by the texts of a column, compared without regard to case in the user's
  // locale; the rows that were hidden stay hidden.
  void SortRows(int Column, Qt::SortOrder Order);
  QString CellText(int Row, int Column) const;

  QModelIndex index(int Row, int Column, const QModelIndex &Parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex &Child) const override;
  int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation,
                      int Role = Qt::DisplayRole) const override;

private:
  std::unique_ptr<TSingletonRef<TProductDatabasesSingle>> FProducts;
  std::unique_ptr<THeatingTypesList> FHeatingTypesList; // gives fuel names from fuel codes
  bool FIsSAP10 = false;
  std::vector<int> FPositions; // row -> position in the loaded list
};

class TfrmBrowsePCD : public QDialog {
  Q_OBJECT
public:
  explicit TfrmBrowsePCD(QWidget *Parent = nullptr);
  ~TfrmBrowsePCD() override;

  // Reads the file with a parser of its own and shows it. Raises the reader's error when the
  // file cannot be read; the tree and the file-name label then keep what they showed.
  void LoadFile(const QString &aFilename);
  // Which boiler list the second tab shows; filled when the window is shown.
  bool IsSAP10() const { return FIsSAP10; }
  void SetIsSAP10(bool Value) { FIsSAP10 = Value; }
  // True once a file has been read.
  bool HasFile() const { return FProductsDatabaseParser != nullptr; }
  const TProductsDatabaseParser *Parser() const { return FProductsDatabaseParser.get(); }

  void Search();
  void ClearSearch();
  void BoilerSearch();
  void ClearBoilerSearch();
  // Fills the boiler list again (the tab's caption follows IsSAP10).
  void RebuildBoilerList();
  // A click on a header of the boiler list: descending first, then each click the other way.
  void SortBoilersBy(int Column);
  int BoilerSortColumn() const { return FBoilerSortColumn; }
  Qt::SortOrder BoilerSortOrder() const { return FBoilerSortOrder; }

  QTabWidget *Tabs() const { return FTabs; }
  QLabel *lblFileName() const { return FlblFileName; }
  QTreeView *FileTree() const { return FFileTree; }
  TPcdFileTreeModel *FileModel() const { return FFileModel; }
  QLineEdit *SearchBox() const { return FSearchBox; }
  QSplitter *FileSplitter() const { return FFileSplitter; }
  QFrame *FileDetails() const { return FFileDetails; }
  QPlainTextEdit *Memo() const { return FMemo; }
  QTreeView *BoilerList() const { return FBoilerList; }
  TPcdBoilerListModel *BoilerModel() const { return FBoilerModel; }
  QLineEdit *BoilerSearchBox() const { return FBoilerSearchBox; }
  QFrame *BoilerDetails() const { return FBoilerDetails; }
  QLabel *lblModel = nullptr;
  QLabel *lblControlCapabilities = nullptr;
  QLabel *lblControlCapabilitiesHex = nullptr;
  QAction *actSearch = nullptr;
  QAction *actClearSearch = nullptr;
  QAction *actTreeExpand = nullptr;
  QAction *actBoilerSearch = nullptr;
  QAction *actClearBoilerSearch = nullptr;

protected:
  void showEvent(QShowEvent *Event) override;
  void dragEnterEvent(QDragEnterEvent *Event) override;
  void dropEvent(QDropEvent *Event) override;

private:
  void BuildControls();
  void BuildFileTree();
  void ShowDataLine();
  void ShowBoiler();

  std::unique_ptr<TProductsDatabaseParser> FProductsDatabaseParser;
  bool FIsSAP10 = false;
  int FBoilerSortColumn = 0;
  Qt::SortOrder FBoilerSortOrder = Qt::AscendingOrder;

  QTabWidget *FTabs = nullptr;
  QLabel *FlblFileName = nullptr;
  QLineEdit *FSearchBox = nullptr;
  QTreeView *FFileTree = nullptr;
  TPcdFileTreeModel *FFileModel = nullptr;
  TSearchHighlightDelegate *FDelegate = nullptr;
  QSplitter *FFileSplitter = nullptr;
  QFrame *FFileDetails = nullptr;
  QPlainTextEdit *FMemo = nullptr;
  QLineEdit *FBoilerSearchBox = nullptr;
  QTreeView *FBoilerList = nullptr;
  TPcdBoilerListModel *FBoilerModel = nullptr;
  QSplitter *FBoilerSplitter = nullptr;
  QFrame *FBoilerDetails = nullptr;
};

// The details of a boiler's control capabilities: the stored text read as a hexadecimal
// number and written as ten upper-case digits; empty for a blank text. Raises EConvertError
// for a text that is not hexadecimal.
QString ControlCapabilitiesAsHex(const QString &ControlCapabilities);
// The numbered fields of a data line, "001 - ..." one a line.
QStringList NumberedFields(const QString &DataLine);
