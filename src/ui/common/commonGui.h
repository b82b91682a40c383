#pragma once
// Window helpers of the common routines; model code never includes this file.

#include <QString>
#include <Qt>
#include <functional>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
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

// The check of a dialog's done(): whether it may close with Result. A rejection closes
// unchecked; otherwise Check runs contained under Where and, once it passes, WriteBack. A check
// or write-back that fails unexpectedly is reported and keeps the dialog open, as a refused
// value does.
bool DialogMayClose(int Result, const QString &Where, const std::function<bool()> &Check,
                    const std::function<void()> &WriteBack = {});

// The OK/Cancel row added to Layout, its buttons accepting and rejecting Dialog (contained).
// AcceptText names the accepting button (empty: the standard "OK"), which is returned.
QPushButton *AddOkCancelButtons(QDialog &Dialog, QBoxLayout &Layout,
                                const QString &AcceptText = QString());

// The hidden red line that tells why OK was refused, and the OK/Cancel box under it, added to
// Layout; the buttons accept and reject Dialog.
QLabel *AddErrorLineAndOkCancel(QDialog &Dialog, QBoxLayout &Layout);
// DialogMayClose for a dialog with that line: CheckFields returns the refusal, empty when the
// fields pass, and a refusal is shown in ErrorLine.
bool FieldsCheckPasses(int Result, const QString &Where, QLabel &ErrorLine,
                       const std::function<QString()> &CheckFields);

// The top row of the condensation results windows: the season group captioned Caption (ids 0
// "&Winter", chosen, and 1 "&Summer"), the "&Always on top" box and, at the end, the Close
// button placed by CloseAlignment. The widgets belong to Owner.
QHBoxLayout *NewSeasonResultsRow(QWidget &Owner, const QString &Caption,
                                 Qt::Alignment CloseAlignment, QGroupBox *&Group,
                                 QButtonGroup *&Seasons, QCheckBox *&AlwaysOnTop,
                                 QPushButton *&Close);
