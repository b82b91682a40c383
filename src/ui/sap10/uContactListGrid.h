#pragma once
// The editable grids of the contact-list dialogs: one list row a grid row, split at "|" into
// the grid's columns. The grid holds every row of its list and room for more, so a list is
// never cut to the grid.

#include <QStringList>

class QTableWidget;
class QWidget;

// The data rows a grid always offers (the original grids' 49), and the empty rows kept after
// the last list row.
inline constexpr int ContactGridMinimumRows = 49;
inline constexpr int ContactGridSpareRows = 10;

QTableWidget *NewContactGrid(QWidget *Parent, const QString &ObjectName,
                             const QStringList &Headings);
// Clears the grid and fills it from the rows in order; missing fields leave empty cells.
void FillContactGrid(QTableWidget *Grid, const QStringList &Rows);
// Every grid row with a cell that is not empty, in order, its cells joined by "|".
QStringList ContactGridRows(const QTableWidget *Grid);
