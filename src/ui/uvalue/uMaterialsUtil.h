#pragma once
// "Materials Util": maintenance of whole categories of the materials database. The materials
// editor opens it with its selected categories (ShowMaterialsUtil). It shows them in a tree with
// their products, every stored value of the chosen node, lets the user edit and clone products
// and set them active or inactive, and writes the materials upload e-mail: an unsent message
// file ("QEL_Materials_Message.eml", RFC 5322 with MIME parts) holding an explanatory text,
// the product code tables and a CSV of the categories' products, opened with the user's mail
// program.
//
// The window holds plain pointers into UvalueCategoriesList and UvalueProductsList: nothing may
// reload those lists while it is open.

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTableWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TConstruction;
class TUvalueCategory;
class TUvalueProduct;

// One category of the window with its products (neither owned), in list order.
class TMaterialsUtilCategory {
public:
  explicit TMaterialsUtilCategory(TUvalueCategory *aUvalueCategory);

  TUvalueCategory *FUvalueCategory = nullptr;
  std::vector<TUvalueProduct *> FProducts;
};

// The texts stored with the program for the upload e-mail: "MATERIALSUPLOADEMAILBODY" and
// "PRODUCTCODES"; empty for any other name.
QString LoadResourceText(const QString &Name);

class TfrmMaterialsUtil : public QDialog {
  Q_OBJECT

public:
  // aConstruction (not owned, may be null) gives the region the material editor works in.
  TfrmMaterialsUtil(QWidget *AOwner, TConstruction *aConstruction);
  ~TfrmMaterialsUtil() override;

  // Called once per selected category before the window is shown.
  void AddCategory(TUvalueCategory *aUvalueCategory);
  void Clear();

  // The products of the categories as CSV lines ending CR LF (see the e-mail).
  QString GetCSV() const;
  // The whole upload message (RFC 5322, MIME multipart/mixed, CR LF line ends).
  QByteArray BuildUploadEmail() const;
  // Writes the message as "QEL_Materials_Message.eml" in Folder (an older file replaced);
  // the file's path, or empty after telling the user why it could not be written.
  QString SaveUploadEmail(const QString &Folder) const;

  // Opens the material editor on the product; true on OK (the controls written back).
  // Replaceable for tests; the default runs TzEditMaterial modally.
  using TMaterialEditorRunner =
      std::function<bool(QWidget *Parent, TUvalueProduct &Product, int Region)>;
  static TMaterialEditorRunner &MaterialEditorRunner();
  // Opens a file with the desktop's program; replaceable for tests.
  static std::function<void(const QString &FileName)> &OpenFileHook();

  // The handlers, also for tests.
  void FormShow();
  void SelectionChanged();
  void EditClick();
  void CloneClick();
  void SetActiveClick(bool Active);
  void EmailClick();
  void ValidateProductIdsClick();

  QTreeWidget *vsTree = nullptr;
  QMenu *popTree = nullptr;
  QAction *miSetActive = nullptr;
  QAction *miSetInactive = nullptr;
  QToolBar *ToolBar = nullptr;
  QAction *tbValidateProductIds = nullptr;
  QAction *tbEmail = nullptr;
  QWidget *pnlDetails = nullptr;
  QTableWidget *grdDetails = nullptr;
  QPlainTextEdit *memNotes = nullptr;
  QPushButton *btnEdit = nullptr;
  QPushButton *btnClone = nullptr;
  QPushButton *btnOK = nullptr;

protected:
  void showEvent(QShowEvent *Event) override;
  void resizeEvent(QResizeEvent *Event) override;

private:
  TMaterialsUtilCategory *NodeCategory(QTreeWidgetItem *Node) const;
  TUvalueProduct *NodeProduct(QTreeWidgetItem *Node) const;
  TUvalueProduct *SelectedProduct() const;
  QTreeWidgetItem *AddProductNode(QTreeWidgetItem *Parent, TUvalueProduct *Product);
  void PaintProductNode(QTreeWidgetItem *Node, TUvalueProduct *Product);
  void UpdateMenuItems();
  void RefreshDetails();
  void AddDetail(const QString &Label, const QString &Value);
  void WidenValueColumn();
  int Region() const;

  std::vector<std::unique_ptr<TMaterialsUtilCategory>> FCategories;
  TConstruction *FConstruction = nullptr;
  int FDetailsRow = 0;
  QSplitter *FDetailsSplitter = nullptr; // between the tree and the details panel
  QSplitter *FNotesSplitter = nullptr;   // between the grid and the notes
};

// The editor's opener: the utility window for the categories (in this order), modal.
void ShowMaterialsUtil(QWidget *Parent, TConstruction *aConstruction,
                       const std::vector<TUvalueCategory *> &Categories);
