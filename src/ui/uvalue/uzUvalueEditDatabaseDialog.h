#pragma once
// "Edit Database": the modal window in which categories and products of the materials
// database are created, edited, cloned and deleted, and from which the products report and
// the materials utility are opened. Every change sets MaterialsDatabaseChanged, so that the
// materials files are written when the program ends.
//
// Entry point: ShowEditDatabaseDialog (below), used by the products picker's
// "Edit database...".

#include "uReportDialog.h"
#include "uSingle.h"
#include "uUvalueSingle.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <functional>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class TConstruction;
class TUvalueCategory;
class TUvalueProduct;

class TzUvalueEditDatabaseDialog : public QDialog {
  Q_OBJECT

public:
  explicit TzUvalueEditDatabaseDialog(QWidget *parent = nullptr);
  ~TzUvalueEditDatabaseDialog() override;

  // Set by the opener; its project region picks the categories listed and is the region of
  // new categories and of the material editor. May be null (the default region then).
  TConstruction *Construction = nullptr;

  // The materials utility, given the construction and the selected category ids in list
  // order; by default the utility window. "Materials Util..." is disabled while this is empty.
  std::function<void(TConstruction *, const QList<int> &)> MaterialsUtilHandler;

  QListWidget *CategoryLB = nullptr; // items: display name; Qt::UserRole the list text
  QListWidget *ProductLB = nullptr;
  QPushButton *NewCategoryBT = nullptr;
  QPushButton *EditCategoryBT = nullptr;
  QPushButton *DeleteCategoryBT = nullptr;
  QPushButton *CloneCategoryBT = nullptr;
  QPushButton *NewProductBT = nullptr;
  QPushButton *EditProductBT = nullptr;
  QPushButton *DeleteProductBT = nullptr;
  QPushButton *CloneProductBT = nullptr;
  QPushButton *SearchDatabaseBT = nullptr;
  QPushButton *ReportBT = nullptr;
  QPushButton *MaterialsUtilBT = nullptr;
  QPushButton *CloseBT = nullptr;

  // Handlers, public for the tests that drive them.
  void FillCategoryList();
  void CategoryChosen();
  void NewCategoryClick();
  void EditCategoryClick();
  void DeleteCategoryClick();
  void CloneCategoryClick();
  void NewProductClick();
  void EditProductClick();
  void DeleteProductClick();
  void CloneProductClick();
  void SearchDatabaseClick();
  void ReportClick();
  void MaterialsUtilClick();

  // The category of the current category line, the product of the current product line.
  TUvalueCategory *ChosenCategory() const;
  TUvalueProduct *ChosenProduct() const;
  // The report dialog, once "Report..." has made it.
  TReportDialog *ReportDialog() const { return FReportDialog; }

protected:
  void showEvent(QShowEvent *event) override;

private:
  int Region() const;
  // Refills the product list of the chosen category and chooses Product's line (if any).
  void RefillProducts(const TUvalueProduct *Product = nullptr);
  // Runs the material editor on Product; true on OK with the controls written into Product.
  bool RunMaterialEditor(TUvalueProduct &Product);

  TSingletonRef<TUvalueSingle> FUvalueSingle; // the lists live while the window does
  QPointer<TReportDialog> FReportDialog;
};

// Shows the editor modally for Construction (may be null) over Parent.
void ShowEditDatabaseDialog(QWidget *Parent, TConstruction *Construction);

// What "Materials Util..." of every editor made from now on runs instead of the materials
// utility window (see MaterialsUtilHandler); null restores the window.
void SetDefaultMaterialsUtilHandler(
    std::function<void(TConstruction *, const QList<int> &)> Handler);
