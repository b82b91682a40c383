#pragma once
// The one PDF export of the SAP report modules (worksheets, compliance, PEA, input data): every
// prepared report becomes a PDF through here, with the same settings: PDF/A-1b (the archival
// level Qt's PDF writer offers), fonts embedded, A4 pages as the layout gives them, drawn at
// ReportExportResolution.
//
// The export never asks for a file itself: a caller that wants the user to choose (the report
// preview's Save PDF) asks with DefaultFileName as the proposal and passes the answer; the print
// roads pass their file name. So what one road leaves here never decides what the next does.
//
// Files are written beside the target and renamed over it when complete: a failed export
// leaves no partial file and an existing file as it was.

#include <QString>

class QIODevice;
class TPreparedReport;

inline constexpr int ReportExportResolution = 600; // [px/in]

class TdmUniqueFrxExport {
public:
  TdmUniqueFrxExport() = default;
  TdmUniqueFrxExport(const TdmUniqueFrxExport &) = delete;
  TdmUniqueFrxExport &operator=(const TdmUniqueFrxExport &) = delete;

  // The name the next save dialog proposes (set by the windows before they show a preview).
  QString DefaultFileName;
  // The name of the current SAP 10 dwelling's file with the extension ".pdf" (followed from the
  // file-name-changed message).
  QString FileName;
  // The PDF's title; the product name and version is its creator.
  QString Title;

  // Writes every page of Report; false with the reason in Error when the report has no pages
  // or the file cannot be written.
  bool ExportToFile(const TPreparedReport &Report, const QString &aFileName, QString &Error) const;
  // Writes the PDF into Stream (open for writing); false when the report has no pages.
  bool ExportToStream(const TPreparedReport &Report, QIODevice &Stream) const;
  // The PDF as bytes; empty when the report has no pages.
  QByteArray ExportToBytes(const TPreparedReport &Report) const;
};

// The product name and version of the running program, as the reports' footers print it.
QString ReportProgramNameAndVersion();

// The instance of the process (made on first use; the main window keeps it for the run).
TdmUniqueFrxExport &dmUniqueFrxExport();
