/*
 * Turns a list of "|"-separated rows into an editable grid and back. FillContactGrid puts an item
 * in each cell before writing the texts, and ContactGridRows later reads the grid and leaves out
 * the blank rows that the filling added.
 */
#include "uContactListGrid.h"

#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

QTableWidget *NewContactGrid(QWidget *Parent, const QString &ObjectName,
                             const QStringList &Headings) {
  auto *grid = new QTableWidget(0, int(Headings.size()), Parent);
  grid->setObjectName(ObjectName);
  grid->setHorizontalHeaderLabels(Headings);
  grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
  grid->horizontalHeader()->setDefaultSectionSize(110);
  grid->verticalHeader()->setDefaultSectionSize(22);
  return grid;
}

void FillContactGrid(QTableWidget *Grid, const QStringList &Rows) {
  Grid->clearContents();
  // 10 list rows need 20 with the spare ones, so the minimum of 49 wins; 45 list rows give 55.
  const int rows = std::max(ContactGridMinimumRows, int(Rows.size()) + ContactGridSpareRows);
  Grid->setRowCount(rows);
  // Items go in everywhere first, so the text loop below can use item() without a null check.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < Grid->columnCount(); ++c)
      Grid->setItem(r, c, new QTableWidgetItem());
  for (int r = 0; r < int(Rows.size()); ++r) {
    const QStringList fields = Rows[r].split(QLatin1Char('|'));
    for (int c = 0; c < Grid->columnCount() && c < int(fields.size()); ++c)
      Grid->item(r, c)->setText(fields[c]);
  }
}

QStringList ContactGridRows(const QTableWidget *Grid) {
  QStringList out;
  for (int r = 0; r < Grid->rowCount(); ++r) {
    QStringList cells;
    bool any = false;
    for (int c = 0; c < Grid->columnCount(); ++c) {
      const QTableWidgetItem *item = Grid->item(r, c);
      // A cell without an item counts as empty but still takes its place, so later fields keep
      // their columns.
      cells << (item ? item->text() : QString());
      any = any || !cells.last().isEmpty();
    }
    if (any)
      out << cells.join(QLatin1Char('|'));
  }
  return out;
}
