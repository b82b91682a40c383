#pragma once
// "U-value Database Reporting": the user chooses categories of the materials database and the
// products report of them is written as a PDF into a folder the user picks. The materials
// editor creates one and keeps it for the run.

#include "uProductsReport.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QButtonGroup;
class QListWidget;
class QPushButton;
class QRadioButton;
class TConstruction;

class TReportDialog : public QDialog {
  Q_OBJECT

public:
  explicit TReportDialog(QWidget *parent = nullptr);

  TConstruction *Construction = nullptr; // not owned; its region filters the categories

  QListWidget *CategoryLB = nullptr; // items: display name; Qt::UserRole the list text
  QRadioButton *GenericCategoriesRB = nullptr;
  QRadioButton *MyCategoriesRB = nullptr;
  QRadioButton *ManufacturersCategoriesRB = nullptr;
  QPushButton *PrintReportBT = nullptr;
  QPushButton *CloseBT = nullptr;

  // Asks for the folder of the report; empty when none is chosen. Tests replace it.
  std::function<QString()> AskFolder;
  // The file written by the last "Print..." (empty when none was).
  QString LastReportFile;

  void FillCategoryList();
  void PrintReportClick();

protected:
  void showEvent(QShowEvent *event) override;

private:
  QButtonGroup *FKindGroup = nullptr;
};

// The report lines of the categories, in the order given: each category's heading line, then
// one line for every product of it, active or not, in the order of UvalueProductsList.
void BuildProductsReportLines(const QList<int> &Category_IDs, TProductsReportLines &Lines);

// The report's file name in Folder.
QString ProductsReportFileName(const QString &Folder);
