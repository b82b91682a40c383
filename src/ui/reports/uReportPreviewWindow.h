#pragma once
// The preview window of the SAP report modules: the prepared pages exported once through the
// shared PDF export (or pages drawn into a PDF elsewhere) and shown from that PDF, with Print (the
// printer dialog) and Save PDF (a file dialog proposing the export's DefaultFileName). What the
// user sees is the file that is saved: Save PDF writes the very bytes shown.
//
// Entry point: InstallReportPreview() at start-up (the worksheets window calls it too) makes
// PrintCombined without a file name show its pages here, modally.

#include "frmQelSaveFormPosition.h"

#include <QByteArray>
#include <functional>
#include <memory>

class QBuffer;
class QLabel;
class QPdfDocument;
class QPrinter;
class QPushButton;
class QToolButton;
class TPdfPagesView;
class TPreparedReport;

class TfrmReportPreview : public TfrmQelsaveposition {
  Q_OBJECT

public:
  // Exports the pages at once; the window keeps the PDF, not the report.
  TfrmReportPreview(QWidget *Owner, const TPreparedReport &Report, const QString &Caption);
  // Shows pages already drawn into a PDF (the prints of the older SAP versions).
  TfrmReportPreview(QWidget *Owner, const QByteArray &Pdf, const QString &Caption);
  ~TfrmReportPreview() override;

  const QByteArray &Pdf() const { return FPdf; }
  int PageCount() const;
  // The folder and name the save dialog proposes: the project's folder (the documents folder
  // for a project never saved) and the export's default file name.
  QString ProposedFileName() const;
  // Writes the PDF shown through a temporary file; false with the reason in Error.
  bool SavePdfTo(const QString &FileName, QString &Error);
  const QString &LastSavedPDF() const { return FLastSavedPDF; }

  void btnPrintClick();
  void btnSavePdfClick();

  // Seams for the modal file and printer dialogs (tests answer them).
  std::function<QString(QWidget *Parent, const QString &Proposed)> ChooseSaveFileName;
  std::function<bool(QWidget *Parent, QPrinter &Printer, int PageCount)> ChoosePrinter;

  QToolButton *btnPrint = nullptr;
  QToolButton *btnSavePdf = nullptr;
  QLabel *lblSaved = nullptr;
  QPushButton *btnClose = nullptr;
  TPdfPagesView *PdfView = nullptr;
  QPdfDocument *PdfDocument = nullptr;

private:
  QByteArray FPdf;
  std::unique_ptr<QBuffer> FBuffer;
  QString FLastSavedPDF;
};

// Makes the modules' previews show in TfrmReportPreview (modal, over the active window).
void InstallReportPreview();
