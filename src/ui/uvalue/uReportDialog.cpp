/*
 * Lets the user pick product categories and writes their products to a PDF in a chosen folder. The
 * radio buttons decide which categories FillCategoryList shows, and each row carries its raw list
 * line, from which PrintReportClick gets the category ID back. The IDs go through
 * BuildProductsReportLines, which looks up the shared category and product lists, and the
 * resulting lines are saved as the PDF. Refilling the list drops the selection, so it happens only
 * on a real show or a click on a kind.
 */
#include "uReportDialog.h"

#include "uConstruction.h"
#include "uContainment.h"
#include "uMaterialsObjects.h"
#include "uPromptService.h"
#include "uUvalueDatabaseDialog.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
const QString kReportTitle = QStringLiteral("QEL Vuvazavi U-value Products Report");
} // namespace

// Categories follow the order of the IDs, and products the order of the product list. An ID no
// longer in the category list is skipped, while a category without products still gets its
// heading. For IDs 3 and 9 with 9 unknown, only category 3 is reported.
void BuildProductsReportLines(const QList<int> &Category_IDs, TProductsReportLines &Lines) {
  Lines.clear();
  for (const int id : Category_IDs) {
    const int ci = UvalueCategoriesList.IndexOf(CategoryKeyText(id));
    if (ci < 0)
      continue;
    AddProductsReportCategory(Lines, UvalueCategoriesList[ci]->CategoryName);
    for (int i = 0; i < UvalueProductsList.Count(); ++i)
      if (UvalueProductsList[i]->ProductCategory_ID == id)
        AddProductsReportProduct(Lines, *UvalueProductsList[i]);
  }
}

// The name is fixed, so the same folder gives the same path for every report.
QString ProductsReportFileName(const QString &Folder) {
  return QDir(Folder).filePath(kReportTitle + QStringLiteral(".PDF"));
}

TReportDialog::TReportDialog(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("U-value Database Reporting"));
  setObjectName(QStringLiteral("ReportDialog"));

  auto *lay = new QVBoxLayout(this);
  lay->addWidget(new QLabel(
      QStringLiteral("Categories to report on (hold down Ctrl to select multiple items):-"), this));
  CategoryLB = new QListWidget(this);
  CategoryLB->setObjectName(QStringLiteral("CategoryLB"));
  CategoryLB->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lay->addWidget(CategoryLB, 1);

  auto *kinds = new QGroupBox(this);
  auto *kindLay = new QHBoxLayout(kinds);
  GenericCategoriesRB = new QRadioButton(QStringLiteral("Generic categories"), kinds);
  MyCategoriesRB = new QRadioButton(QStringLiteral("My categories"), kinds);
  ManufacturersCategoriesRB = new QRadioButton(QStringLiteral("Manufacturers categories"), kinds);
  FKindGroup = new QButtonGroup(this);
  // The group makes the three exclusive and gives one signal for all. Until one is checked, the
  // filter in FillCategoryList accepts no category.
  for (QRadioButton *rb : {GenericCategoriesRB, MyCategoriesRB, ManufacturersCategoriesRB}) {
    FKindGroup->addButton(rb);
    kindLay->addWidget(rb);
  }
  lay->addWidget(kinds);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  PrintReportBT = new QPushButton(QStringLiteral("Print..."), this);
  // Push buttons in a dialog are auto-default, so without this Enter would print while Print has
  // the focus; Close stays the default.
  PrintReportBT->setAutoDefault(false);
  CloseBT = new QPushButton(QStringLiteral("Close"), this);
  CloseBT->setDefault(true);
  buttons->addWidget(PrintReportBT);
  buttons->addWidget(CloseBT);
  lay->addLayout(buttons);
  resize(520, 460);

  // Held as a replaceable function so that the folder can come from elsewhere than the file
  // dialog; an empty answer means cancelled.
  AskFolder = [this] { return QFileDialog::getExistingDirectory(this); };

  // buttonClicked comes from clicks, not from setChecked, so code that checks a button while the
  // dialog is open must refill the list itself.
  ConnectContained(FKindGroup, &QButtonGroup::buttonClicked, this, [this] { FillCategoryList(); });
  ConnectContained(PrintReportBT, &QPushButton::clicked, this, [this] { PrintReportClick(); });
  ConnectContained(CloseBT, &QPushButton::clicked, this, &QDialog::accept);
}

void TReportDialog::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, such as restoring a minimised window;
  // refilling then would lose the user's selection.
  if (event->spontaneous())
    return;
  Contain(QStringLiteral("FormShow"), [this] { FillCategoryList(); });
}

void TReportDialog::FillCategoryList() {
  CategoryLB->clear();
  // Without a construction the region passed on is 0.
  const int region = Construction ? int(Construction->ConstructionProjectRegion) : 0;
  const QStringList lines = CategoryLinesSuitingRegion(region, [this](const TUvalueCategory &c) {
    if (c.zGroupID == 1)
      return false;
    // The "$" test comes before the UserCategory test, so a category "$Boards" with UserCategory
    // set appears under the manufacturers and not under the user's own.
    if (c.CategoryName.startsWith(QLatin1Char('$')))
      return ManufacturersCategoriesRB->isChecked();
    return c.UserCategory ? MyCategoriesRB->isChecked() : GenericCategoriesRB->isChecked();
  });
  for (const QString &line : lines) {
    // The shown text is made for display, so the raw line is stored beside it for GetListEntryID.
    // The item belongs to CategoryLB, and clear() deletes it.
    auto *item = new QListWidgetItem(ProductListEntryDisplayName(line, false), CategoryLB);
    item->setData(Qt::UserRole, line);
  }
}

void TReportDialog::PrintReportClick() {
  QList<int> ids;
  // Walks the rows from the top, so the report follows the list's order and not the order of
  // clicking.
  for (int i = 0; i < CategoryLB->count(); ++i)
    if (CategoryLB->item(i)->isSelected())
      ids.append(GetListEntryID(CategoryLB->item(i)->data(Qt::UserRole).toString()));
  // A report of nothing chosen would be an empty file: refused as an empty list is.
  if (ids.isEmpty()) {
    PromptInformation(QStringLiteral("Select a category(s) to report on."));
    return;
  }
  // An empty folder ends the action without a message, as when the user cancels the dialog.
  const QString folder = AskFolder ? AskFolder() : QString();
  if (folder.isEmpty())
    return;
  const QString fileName = ProductsReportFileName(folder);
  TProductsReportLines lines;
  BuildProductsReportLines(ids, lines);
  QString error;
  if (!SaveProductsReportPdf(lines, fileName, error)) {
    PromptError(QStringLiteral("The report could not be written to %1: %2").arg(fileName, error));
    return;
  }
  // Set only after a successful save; a cancelled or failed attempt keeps the path of the previous
  // report.
  LastReportFile = fileName;
}
