#pragma once
// "Products Database": the modal window in which the user picks a materials-database product
// and inserts it as a layer of a construction (layer mode), or only chooses one for the
// caller to read (floor mode, the ground-floor dialog). One instance serves the whole run.

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractItemView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTextEdit;
class QFrame;
class TConstruction;
class TUvalueCategory;
class TUvalueProduct;

class TUvalueDatabaseDialog : public QDialog {
  Q_OBJECT

public:
  explicit TUvalueDatabaseDialog(QWidget *parent = nullptr);
  ~TUvalueDatabaseDialog() override;

  // Layer mode, before exec(): the construction to insert into, whether the card's
  // variable-layer grid has the focus; clears the construction-list choice, shows the insert
  // controls and hides "Use as floor insulation".
  void SetUpLayerMode(TConstruction *construction, bool varLayersListIsFocused);
  // Floor mode, before exec(): hides the insert controls, shows "Use as floor insulation" and
  // focuses the close button. Read SelectedProduct() after the window closes.
  void SetUpFloorMode(TConstruction *construction);
  // The product chosen in ProductLB (its number in braces is the index in
  // UvalueProductsList); nil when none.
  TUvalueProduct *SelectedProduct() const;
  bool FloorMode() const;

  bool Showing = true;
  bool AddingLayer = false;
  bool LayerAdded = false;
  bool VarLayersListIsFocused = false;
  TConstruction *Construction = nullptr; // not owned
  // The card's layer grid and variable-layer grid; not owned. Their current row is read as
  // the index of the layer it shows (row 0 is the first layer; the header is not a row).
  QAbstractItemView *UvalueSG = nullptr;
  QAbstractItemView *UvalueVarLayerSG = nullptr;

  // Seams for the materials editor and the search dialog of the materials database; their
  // buttons stay disabled while these are empty.
  std::function<void(TUvalueDatabaseDialog &)> EditDatabaseHandler;
  std::function<void(TUvalueDatabaseDialog &)> SearchHandler;

  // Controls (public so that callers and tests can reach them by name).
  QFrame *pnlShowMyDB = nullptr;
  QListWidget *CategoryLB = nullptr; // items: display name; Qt::UserRole the list text
  QListWidget *ProductLB = nullptr;
  QTextEdit *CompanyRichEdit = nullptr;
  QLabel *LogoImage = nullptr;
  QLabel *ConstructionST = nullptr;
  QListWidget *ConstructionLB = nullptr;
  QLabel *ShortCodeST = nullptr;
  QLineEdit *ShortCodeEC = nullptr;
  QPushButton *AddSelectedProductToConstructionBT = nullptr;
  QPushButton *UseInFloorBT = nullptr;
  QPushButton *EditDatabaseBT = nullptr;
  QPushButton *SearchBT = nullptr;
  QPushButton *CloseBT = nullptr;
  QCheckBox *OnlyShowMyDBCB = nullptr;
  QCheckBox *SortOnShortCodeCB = nullptr;
  QCheckBox *ShowDeprecatedCB = nullptr;

  // Handlers, public for the card and for tests.
  void FillCategoryList();
  void CategoryChosen();
  void FillConstructionList();
  void AddSelectedProduct();
  void AddByShortCode();

protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void ProductDoubleClicked();
  void ConstructionLBClicked(QListWidgetItem *item);
  void OnlyShowMyDBClicked();
  void SortOnShortCodeClicked();
  void ShowDeprecatedClicked();
  void StoreSetting(const QString &ident, bool value);
  TUvalueProduct *ProductOfItem(const QListWidgetItem *item) const;
  void InsertProduct(TUvalueProduct &product, int position, bool askThicknessForFixedVPRes,
                     bool withRequisite, bool adjustSurfaces);
  int CurrentGroupID() const;
  void StyleItem(QListWidgetItem *item, const QString &listText, int groupID, bool colour);

  int FLastCategoryRow = -1;
  int FLastProductRow = -1;
};

// The materials-database categories offered in a construction of Region, in list order: those
// ProductSuitsRegion lets through under the show-all setting (a maker's "$" category is never
// generic), narrowed to those Listed accepts when it is given.
QList<TUvalueCategory *>
CategoriesSuitingRegion(int Region,
                        const std::function<bool(const TUvalueCategory &)> &Listed = {});
// The list lines of those categories, sorted by text regardless of case; a line is LineText of
// its category, or its plain product-list text (name and id) when LineText is not given.
QStringList
CategoryLinesSuitingRegion(int Region, const std::function<bool(const TUvalueCategory &)> &Listed,
                           const std::function<QString(const TUvalueCategory &)> &LineText = {});
