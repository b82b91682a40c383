#pragma once
// Helpers the dialogs share: a string grid copied into a spreadsheet file, grid sizing and
// reading, and file-name questions and cleaning.

#include <QString>
#include <QUrl>
#include <functional>
#include <stdexcept>

class QTableWidget;
class QWidget;

class EGridExport : public std::runtime_error {
public:
  explicit EGridExport(const QString &Message) : std::runtime_error(Message.toStdString()) {}
};

// Writes every cell of the grid (rows and columns from 0, cell A1 first) as text into the one
// sheet of a new .xlsx workbook in the user's temporary folder and opens it with the desktop's
// spreadsheet program; when nothing opens it the user is told where the file is. Returns the
// file's path; raises EGridExport when the file cannot be written.
QString ExportGridToExcel(const QTableWidget *Grid);
// Writes the workbook only (no opening); raises EGridExport.
void WriteGridWorkbook(const QTableWidget *Grid, const QString &FileName);
// The spreadsheet column name of a column counted from 0: "A" .. "Z", "AA", ...
QString SpreadsheetColumnName(int Column);
// How files are opened with the desktop's program; tests replace it. True when one opened.
std::function<bool(const QUrl &)> &DesktopOpener();

// Every column as wide as its widest text (headings included) + 10 pixels.
void AutoSizeGridColumns(QTableWidget *Grid);
// The row's cells joined with "|"; true when any cell is not empty.
bool GridRowToRecordString(const QTableWidget *Grid, int Row, QString &Text);
// Hides the control and clears the check of a check box or radio button.
void HideAndUncheck(QWidget *Control);

// Asks for a PDF file name until the user cancels (false) or gives a name that is not empty and
// names no existing file or one the user agrees to overwrite.
bool AskPDFFileName(QString &Name);
// Text without the characters a file name may not hold: " * / : < > ? \ and |.
QString RemoveInvalidFileNameChars(const QString &Text);

// [Hosts] PcdbSapPage of the main ini file: the SAP page of the public product characteristics
// database; only an https address is used.
inline constexpr const char *PcdbSapPageKey = "PcdbSapPage";
QUrl PCDBSapPageUrl();
// Opens that page in the default browser; an unusable setting is told as an error.
void OpenPCDBWebPage();
