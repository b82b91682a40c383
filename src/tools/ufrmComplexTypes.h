#pragma once
// The "Complex Types" window: every complex type of the national SAP schema with its elements,
// a search over names, documentation, types and the documentation of a type's enumerations, and
// the details of the selected row. Other tools ask it to find an element through the bus
// (TComplexTypeFindElementMessage); it answers while hidden and shows itself.

#include <QAbstractItemModel>
#include <QDialog>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QTreeView;
class TProcess_SAP_XSD_Files;
class TSearchHighlightDelegate;
class TXSD_ComplexType;
class TXSD_Element;

// Type rows at the top, element rows below their type; a row refers to the reader's object.
class TComplexTypesModel : public QAbstractItemModel {
public:
  using QAbstractItemModel::QAbstractItemModel;
  enum TColumn { colName, colDescription, colType, ColumnCount };

  // Not owned; null empties the model.
  void SetReader(const TProcess_SAP_XSD_Files *Reader);
  // The type of a type row, or the type an element row belongs to.
  const TXSD_ComplexType *TypeOf(const QModelIndex &Index) const;
  // The element of an element row; null for a type row.
  const TXSD_Element *ElementOf(const QModelIndex &Index) const;

  QModelIndex index(int Row, int Column, const QModelIndex &Parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex &Child) const override;
  int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation,
                      int Role = Qt::DisplayRole) const override;

private:
  const TProcess_SAP_XSD_Files *FReader = nullptr;
};

class TfrmComplexTypes : public QDialog {
  Q_OBJECT
public:
  explicit TfrmComplexTypes(QWidget *Parent = nullptr);
  ~TfrmComplexTypes() override;

  const TProcess_SAP_XSD_Files *Process_SAP_XSD_Files() const { return FProcess_SAP_XSD_Files; }
  // Stores the reader (not owned) and fills the tree.
  void SetProcess_SAP_XSD_Files(const TProcess_SAP_XSD_Files *Value);

  void Search();
  void ClearSearch();

  QTreeView *Tree() const { return FTree; }
  // Says which files the window needs while the schema could not be read; hidden otherwise.
  QLabel *lblLoadError = nullptr;
  TComplexTypesModel *Model() const { return FModel; }
  QLineEdit *SearchBox() const { return FSearchBox; }
  QFrame *DetailsPanel() const { return FDetailsPanel; }
  QWidget *ElementPart() const { return FElementPart; }
  QLabel *lblDescription = nullptr;
  QLabel *lblName = nullptr;
  QLabel *lblMinOccurs = nullptr;
  QLabel *lblType = nullptr;
  QLabel *lblSimpleTypeDocumentation = nullptr;
  QLabel *lblSimpleTypeBase = nullptr;
  QPlainTextEdit *memoEnumerations = nullptr;
  QAction *actSearch = nullptr;
  QAction *actClearSearch = nullptr;
  QAction *actTreeExpand = nullptr;
  QAction *actCopyName = nullptr;

private:
  void BuildControls();
  void Explain();
  void CopyName();
  void ElementToFindListener(const QString &ElementToFind);
  bool RowPasses(const QModelIndex &Index, const QString &SearchText) const;

  const TProcess_SAP_XSD_Files *FProcess_SAP_XSD_Files = nullptr;
  int FMessageID = 0;
  TComplexTypesModel *FModel = nullptr;
  TSearchHighlightDelegate *FDelegate = nullptr;
  QTreeView *FTree = nullptr;
  QLineEdit *FSearchBox = nullptr;
  QSplitter *FSplitter = nullptr;
  QFrame *FDetailsPanel = nullptr;
  QWidget *FElementPart = nullptr;
};
