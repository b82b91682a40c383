#pragma once
// Window helpers of the common routines; model code never includes this file.

#include <QString>

class QTableWidget;
class QWidget;

// Empties the cells from (firstCol, firstRow) to the last column and row; setRowHeight first
// makes the default row height 18 pixels; resetSize afterwards leaves no rows or columns.
void ClearStringGrid(QTableWidget *grid, bool resetSize, int firstCol, int firstRow,
                     bool setRowHeight);
// Copies source over destination showing "Copying %s to %s ..." while it runs, trying at most
// attempts times while the copy fails; 0 on success, else the error number of the last try.
int CopyFileWithProgress(QWidget *owner, const QString &source, const QString &destination,
                         int attempts = 1);
// Makes a top-level window stay above the others or not. Changing the flag hides the window;
// a shown window comes back where it was.
void SetWindowStaysOnTop(QWidget &Window, bool On);

// A product list of a picker: whole rows, one at a time, nothing edited in place.
QTableWidget *NewReadOnlyRowGrid(QWidget *Parent, const QString &ObjectName);
