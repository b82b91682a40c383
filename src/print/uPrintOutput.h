#pragma once
// Runs a report through the dispatcher onto a real device: the counting pass on a recording
// canvas, then one dispatcher call per page on the device. PDF files are A4 at 600 pixels per
// inch with no margins of their own (the report's margins are drawn by the report).

#include <QString>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;
class TConstruction;
class TUvalueAndSAPProject;
struct TSAPPrintContext;

inline constexpr int ReportPdfResolution = 600; // [px/in]

// What one report run draws.
struct TReportRun {
  int ReportKind = 7;
  TConstruction *Construction = nullptr;
  TUvalueAndSAPProject *Project = nullptr;
  bool CondensationRisk = false;
  bool Preview = false;
  // What a SAP kind prints (uSAPPrintContext.h; not owned); null for the U-value kinds.
  TSAPPrintContext *SAPContext = nullptr;
};

void ConfigureReportPdfWriter(QPdfWriter &Writer);

// The counting pass alone; returns PrintState().PageCount.
int CountReportPages(const TReportRun &Run, int PixelsPerInchX, int PixelsPerInchY);

// Writes the whole report as a PDF file; false (and no file) when the report has no pages or
// the file cannot be written.
bool WriteReportPdf(const QString &FileName, const TReportRun &Run);

// Prints pages FirstPrintPage to LastPrintPage (set from the printer's page range) with the
// printer's unprintable border taken into the margins; returns the number of pages sent.
int PrintReportOnPrinter(QPrinter &Printer, const TReportRun &Run);
