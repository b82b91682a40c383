#pragma once
// The "Xml View" window: an XML text, or an XML or XSD file, as a tree of its nodes with their
// text and their "name", "type" and "value" attributes; search, the names or texts of a subtree
// as text, copying and saving the XML. Shown modally for one text and then destroyed.

#include <QAbstractItemModel>
#include <QDialog>
#include <QDomDocument>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QTreeView;
class TSearchHighlightDelegate;

// One row: a fixed record taken from its node when the tree is built.
struct TXmlViewRow {
  QString NodeName;       // at most 100 characters
  QString Text;           // of a text element, else empty
  QString NameAttribute;  // "name"
  QString TypeAttribute;  // "type"
  QString ValueAttribute; // "value", at most 250 characters
  TXmlViewRow *Parent = nullptr;
  int IndexInParent = 0;
  std::vector<std::unique_ptr<TXmlViewRow>> Children;
};

class TXmlViewModel : public QAbstractItemModel {
public:
  using QAbstractItemModel::QAbstractItemModel;
  enum TColumn { colNodeName, colDescription, colNameAttribute, colType, ColumnCount };

  static constexpr int MaxNodeNameLength = 100;
  static constexpr int MaxValueLength = 250;

  // Rows for Node and everything below it; a null node empties the model.
  void Build(const QDomNode &Node);
  static TXmlViewRow *RowOf(const QModelIndex &Index);
  // The "Type" column: the type attribute, or "%s Value=%s" when there is a value.
  static QString TypeText(const TXmlViewRow &Row);

  QModelIndex index(int Row, int Column, const QModelIndex &Parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex &Child) const override;
  int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation,
                      int Role = Qt::DisplayRole) const override;

private:
  std::unique_ptr<TXmlViewRow> FRoot;
};

class TfrmXmlView : public QDialog {
  Q_OBJECT
public:
  explicit TfrmXmlView(QWidget *Parent = nullptr);
  ~TfrmXmlView() override;

  // Shows the text as a tree under aCaption; raises EXmlToolError when it does not parse.
  // "Save XML" is offered; dropped files are refused.
  void LoadXmlString(const QString &aXmlString, const QString &aCaption);
  // Reads and shows the file; raises EXmlToolError when it cannot be read or parsed. "Save XML"
  // is withdrawn; dropped files are accepted.
  void OpenXmlFile(const QString &aXmlFilename);

  void Search();
  void ClearSearch();
  void Refresh();

  const QString &XmlString() const { return FXmlString; }
  const QString &SavedXMLDirectory() const { return FSavedXMLDirectory; }
  QTreeView *Tree() const { return FTree; }
  TXmlViewModel *Model() const { return FModel; }
  QLineEdit *SearchBox() const { return FSearchBox; }
  QLabel *CaptionLabel() const { return FCaptionLabel; }
  QWidget *TextPanel() const { return FTextPanel; }
  QPlainTextEdit *Memo() const { return FMemo; }
  bool DropsAccepted() const { return FDropsAccepted; }
  QAction *actSearch = nullptr;
  QAction *actClearSearch = nullptr;
  QAction *actTreeExpand = nullptr;
  QAction *actRefresh = nullptr;
  QAction *actSaveXmlToClipboard = nullptr;
  QAction *actSaveXml = nullptr;
  QAction *actOpenSaveXmlFolder = nullptr;
  QAction *actGetNodesAsText = nullptr;
  QAction *actGetTextItemsAsText = nullptr;
  QAction *actShowType = nullptr;
  QAction *actCopyName = nullptr;
  QAction *actCloseTextPanel = nullptr;

protected:
  bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
  void BuildControls();
  void ShowDocument();
  void SetSaveOffered(bool Offered);
  void WriteSubtree(bool TextsOnly);
  void SaveXml();
  TXmlViewRow *SelectedRow() const;

  QString FXmlString;
  QDomDocument FXMLDocument;
  QString FSavedXMLDirectory;
  bool FDropsAccepted = false;

  TXmlViewModel *FModel = nullptr;
  TSearchHighlightDelegate *FDelegate = nullptr;
  QTreeView *FTree = nullptr;
  QLineEdit *FSearchBox = nullptr;
  QLabel *FCaptionLabel = nullptr;
  QSplitter *FSplitter = nullptr;
  QWidget *FTextPanel = nullptr;
  QPlainTextEdit *FMemo = nullptr;
};
