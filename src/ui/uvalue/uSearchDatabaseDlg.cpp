/*
 * Searches the materials database by walking the category and product lists of the calling dialog,
 * so a hit shows up there as the selected row. Find first starts at one end of the database and
 * Find next beside the current product; both pass a start row to Search, which may lie just
 * outside the list. Search steps through the products and, at the end of a category, selects the
 * neighbouring one and has Refill load its products. The calling dialog must set both list boxes,
 * or the finds do nothing.
 */
#include "uSearchDatabaseDlg.h"

#include "uContainment.h"
#include "uMaterialsObjects.h"
#include "uPromptService.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

// Sorts by the raw list text without regard to case; the stable sort keeps the source order of
// entries that differ in case only. The raw text stays under Qt::UserRole, since Search and the ID
// lookup work on it and not on the displayed name.
void FillProductListWidget(QListWidget *Target, int Category_ID, bool ActiveOnly) {
  Target->clear();
  QStringList lines;
  FillProductListOfCategory(Category_ID, lines, ActiveOnly);
  std::stable_sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  for (const QString &line : lines) {
    // Constructing the item with Target appends it there and makes the list its owner.
    auto *item = new QListWidgetItem(ProductListEntryDisplayName(line, true), Target);
    item->setData(Qt::UserRole, line);
    QFont f = item->font();
    f.setItalic(IsUserEntry(line));
    // User entries take precedence: one that also counts as a manufacturer entry is italic and not
    // bold.
    f.setBold(!IsUserEntry(line) && IsManufacturerEntry(line));
    item->setFont(f);
  }
}

TSearchDatabaseDlg::TSearchDatabaseDlg(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Search Database"));
  setObjectName(QStringLiteral("SearchDatabaseDlg"));

  auto *lay = new QGridLayout(this);
  lay->addWidget(new QLabel(QStringLiteral("Search for"), this), 0, 0);
  SearchTextEC = new QLineEdit(this);
  SearchTextEC->setObjectName(QStringLiteral("SearchTextEC"));
  lay->addWidget(SearchTextEC, 0, 1, 1, 2);

  auto *dir = new QGroupBox(QStringLiteral(" Direction "), this);
  auto *dirLay = new QVBoxLayout(dir);
  FowardRB = new QRadioButton(QStringLiteral("Forward"), dir);
  BackRB = new QRadioButton(QStringLiteral("Back"), dir);
  FowardRB->setChecked(true);
  dirLay->addWidget(FowardRB);
  dirLay->addWidget(BackRB);
  lay->addWidget(dir, 1, 0, 2, 1);
  IgnoreCaseCB = new QCheckBox(QStringLiteral("Ignore case"), this);
  IgnoreCaseCB->setChecked(true);
  lay->addWidget(IgnoreCaseCB, 1, 1);

  auto *buttons = new QVBoxLayout;
  FindFirstBT = new QPushButton(QStringLiteral("Find first..."), this);
  // Enter starts Find first. The other two buttons give up autoDefault, or they would take over
  // Enter when they have the focus.
  FindFirstBT->setDefault(true);
  FindNextBT = new QPushButton(QStringLiteral("Find next..."), this);
  FindNextBT->setAutoDefault(false);
  CloseBT = new QPushButton(QStringLiteral("Close"), this);
  CloseBT->setAutoDefault(false);
  buttons->addWidget(FindFirstBT);
  buttons->addWidget(FindNextBT);
  buttons->addWidget(CloseBT);
  buttons->addStretch(1);
  lay->addLayout(buttons, 0, 3, 3, 1);

  ConnectContained(FindFirstBT, &QPushButton::clicked, this, [this] { FindFirstClick(); });
  ConnectContained(FindNextBT, &QPushButton::clicked, this, [this] { FindNextClick(); });
  ConnectContained(CloseBT, &QPushButton::clicked, this, &QDialog::accept);
}

void TSearchDatabaseDlg::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  Contain(QStringLiteral("FormShow"), [this] { SearchTextEC->setFocus(); });
}

// Reacts to hiding and not to the Close button, so Escape and the window's close button also get
// the calling dialog redrawn.
void TSearchDatabaseDlg::hideEvent(QHideEvent *event) {
  QDialog::hideEvent(event);
  Contain(QStringLiteral("FormClose"), [this] {
    if (CallingDlg)
      CallingDlg->update();
  });
}

// Loads the products of the selected category. A RefillProducts callback replaces the default
// entirely and must leave the search text under Qt::UserRole, or Search finds nothing in its
// items. Without a selected category the list is emptied. Callers have checked the list boxes for
// null.
void TSearchDatabaseDlg::Refill() {
  if (RefillProducts) {
    RefillProducts();
    return;
  }
  const QListWidgetItem *item = CallingCategoryListBox->currentItem();
  if (item)
    FillProductListWidget(CallingProductListBox,
                          GetListEntryID(item->data(Qt::UserRole).toString()), FActiveOnly);
  else
    CallingProductListBox->clear();
}

void TSearchDatabaseDlg::SetBusy(bool Busy) {
  // The dialog stays on screen: hiding a modal dialog would end its loop.
  for (QPushButton *b : {FindFirstBT, FindNextBT, CloseBT})
    b->setEnabled(!Busy);
}

void TSearchDatabaseDlg::FindFirstClick() {
  if (SearchTextEC->text().isEmpty()) {
    PromptInformation(QStringLiteral("Please enter the text you want to search for."));
    return;
  }
  if (!CallingCategoryListBox || !CallingProductListBox || CallingCategoryListBox->count() == 0)
    return;
  const bool forward = FowardRB->isChecked();
  CallingCategoryListBox->setCurrentRow(forward ? 0 : CallingCategoryListBox->count() - 1);
  Refill();
  // For an empty category this is row 0 of no rows, or -1 going back. Search takes either as past
  // the end and moves to the next category.
  const int row = forward ? 0 : CallingProductListBox->count() - 1;
  CallingProductListBox->setCurrentRow(row);
  Search(row);
}

void TSearchDatabaseDlg::FindNextClick() {
  if (SearchTextEC->text().isEmpty()) {
    PromptInformation(QStringLiteral("Please enter the text you want to search for."));
    return;
  }
  if (!CallingCategoryListBox || !CallingProductListBox || CallingCategoryListBox->count() == 0)
    return;
  const bool forward = FowardRB->isChecked();
  // With no category selected yet, the search begins at the end that suits the direction, as Find
  // first does.
  if (CallingCategoryListBox->currentRow() < 0) {
    CallingCategoryListBox->setCurrentRow(forward ? 0 : CallingCategoryListBox->count() - 1);
    Refill();
  }
  const int current = CallingProductListBox->currentRow();
  int row;
  if (current < 0)
    row = forward ? 0 : CallingProductListBox->count() - 1;
  else
    row = forward ? current + 1 : current - 1;
  // Stepping off the list is intended: from row 4 of 5 products, forward gives 5, and from row 0,
  // back gives -1; Search then goes on in the neighbouring category.
  Search(row);
}

// Returns true with the hit selected, or false after telling the user the end was reached. Row may
// be out of range. The search text must not be empty, since every product contains an empty
// string; both callers check that.
bool TSearchDatabaseDlg::Search(int Row) {
  const bool forward = FowardRB->isChecked();
  const bool ignoreCase = IgnoreCaseCB->isChecked();
  QString wanted = SearchTextEC->text();
  if (ignoreCase)
    wanted = wanted.toUpper();
  // The buttons are off because processEvents below delivers clicks, and another find started from
  // inside the loop would move the same lists.
  SetBusy(true);
  bool found = false;
  int row = Row;
  for (;;) {
    if (row >= 0 && row < CallingProductListBox->count()) {
      QString text = CallingProductListBox->item(row)->data(Qt::UserRole).toString();
      if (ignoreCase)
        text = text.toUpper();
      // With case ignored both sides are in upper case, so "wool" matches "Mineral Wool";
      // otherwise the letters must agree exactly.
      if (text.contains(wanted)) {
        CallingProductListBox->setCurrentRow(row);
        found = true;
        break;
      }
      row += forward ? 1 : -1;
      continue;
    }
    // Past this category's products: on to the next (previous) category with products.
    const int cat = CallingCategoryListBox->currentRow() + (forward ? 1 : -1);
    if (cat < 0 || cat >= CallingCategoryListBox->count())
      break;
    CallingCategoryListBox->setCurrentRow(cat);
    Refill();
    // An empty category gives a row outside the list again, so the next pass moves on. Each such
    // step changes the category by one in the same direction, which is why the loop ends.
    row = forward ? 0 : CallingProductListBox->count() - 1;
    // Lets the lists redraw between categories, so the user can follow a long search.
    QCoreApplication::processEvents();
  }
  if (!found)
    PromptInformation(QStringLiteral("Reached the end of the database."));
  SetBusy(false);
  return found;
}
