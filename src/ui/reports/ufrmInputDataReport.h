#pragma once
// "SAP Input Data": the input data report (udmInputDataReport.h) of the dwelling whose
// calculation finished last, printed or saved as PDF. It never calculates: every calculation
// message rebuilds the report from the results XML it carries (whether the window is shown or
// not); a message without results hides the report and disables Print and Save PDF.
//
// A report that cannot be made (a reply that is not a results XML, a required element missing)
// stays in the window: the reason shows in its memo, the report is hidden and the event log
// gets "SAP input data report not made"; the calculation that sent the message ends normally.
//
// Save PDF of a saved project writes "<project folder>/<project> - <dwelling> - SAP Inputs.pdf"
// without asking; for a project never saved it asks where, proposing "<dwelling> - SAP
// Inputs.pdf" in the documents folder.
//
// GUI thread only.

#include "frmQelSaveFormPosition.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QBuffer;
class QLabel;
class QPdfDocument;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QToolButton;
class TCalculateMessage;
class TdmInputDataReport;
class TPdfPagesView;

class TfrmInputDataReport : public TfrmQelsaveposition {
  Q_OBJECT

public:
  explicit TfrmInputDataReport(QWidget *Owner = nullptr);
  ~TfrmInputDataReport() override;

  void SetCalcResults(const QString &Value);
  const QString &CalcResults() const { return FCalcResults; }
  TdmInputDataReport *dmInputDataReport() const { return FdmInputDataReport.get(); }
  // The PDF the preview shows; empty when none.
  const QByteArray &PreviewPdf() const { return FPreviewPdf; }
  // Reports made since construction (each message with results makes one).
  int ReportsMade() const { return FReportsMade; }
  bool ReportShown() const;
  // "<project folder>/<project> - <dwelling> - SAP Inputs.pdf"; for a project never saved
  // "<documents>/<dwelling> - SAP Inputs.pdf".
  QString DefaultPdfFileName() const;

  void CalculateUpdateMessageListener(const TCalculateMessage &Message);
  void tbPrintClick();
  void tbSavePDFClick();
  void btnCloseClick();

  // Seams for the modal file and printer dialogs (tests answer them).
  std::function<QString(QWidget *Parent, const QString &Proposed)> ChooseSaveFileName;
  std::function<bool(QWidget *Parent, QPrinter &Printer, int PageCount)> ChoosePrinter;

  QWidget *pnlBody = nullptr;
  QLabel *lblBody = nullptr; // the body's caption
  TPdfPagesView *frxPreview = nullptr;
  QPlainTextEdit *memTextResults = nullptr;
  QToolButton *tbPrint = nullptr;
  QToolButton *tbSavePDF = nullptr;
  QPushButton *btnClose = nullptr;

private:
  void SetPreviewPdf(const QByteArray &Pdf);
  void SetToolsEnabled(bool Enabled);
  void ShowFailure(const QString &Why);

  std::unique_ptr<TdmInputDataReport> FdmInputDataReport;
  QString FCalcResults;
  int FCalcMessageID = -1;
  int FReportsMade = 0;
  QPdfDocument *FPreviewDocument = nullptr;
  std::unique_ptr<QBuffer> FPreviewBuffer;
  QByteArray FPreviewPdf;
};
