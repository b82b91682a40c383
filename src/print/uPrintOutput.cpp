/*
 * Drives a report run in two passes: first a count on a throwaway canvas, then the drawing of the
 * pages on a PDF writer or a printer. Both passes go through CallPage with the same run and
 * resolution, so the count matches what is drawn. The page count travels back through the shared
 * print state.
 */
#include "uPrintOutput.h"

#include "uPrintGeometry.h"
#include "uPrintReport.h"
#include "uPrinting.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>

namespace {

void CallPage(QPainter *Canvas, int Page, int WidthPx, int HeightPx, int PpiX, int PpiY,
              const TReportRun &Run) {
  PrintReport(Canvas, Page, WidthPx, HeightPx, Run.Preview, PpiX, PpiY, -1, Run.ReportKind, 2,
              false, Run.Construction, Run.Project, Run.CondensationRisk, false, Run.SAPContext);
}

// Draws pages First..Last on the painter's device, a new device page between them.
int DrawPages(QPainter &Painter, QPagedPaintDevice &Device, int First, int Last, int PpiX, int PpiY,
              const TReportRun &Run) {
  int sent = 0;
  for (int page = First; page <= Last; ++page) {
    // A device starts on its first page, so a new one is asked for only between pages; doing it
    // earlier would leave a blank sheet.
    if (sent > 0)
      Device.newPage();
    CallPage(&Painter, page, Device.width(), Device.height(), PpiX, PpiY, Run);
    ++sent;
  }
  return sent;
}

} // namespace

void ConfigureReportPdfWriter(QPdfWriter &Writer) {
  Writer.setResolution(ReportPdfResolution);
  Writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

int CountReportPages(const TReportRun &Run, int PixelsPerInchX, int PixelsPerInchY) {
  QPicture counting;
  QPainter painter(&counting);
  // Reset first, so that a report that sets no count reads as having no pages.
  PrintState().PageCount = 0;
  CallPage(&painter, -1, 0, 0, PixelsPerInchX, PixelsPerInchY, Run);
  painter.end();
  return PrintState().PageCount;
}

bool WriteReportPdf(const QString &FileName, const TReportRun &Run) {
  ClearPrinterOffsets();
  const int pages = CountReportPages(Run, ReportPdfResolution, ReportPdfResolution);
  if (pages < 1)
    return false;
  QSaveFile file(FileName);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  {
    QPdfWriter writer(&file);
    ConfigureReportPdfWriter(writer);
    QPainter painter;
    if (!painter.begin(&writer))
      return false;
    DrawPages(painter, writer, 1, pages, ReportPdfResolution, ReportPdfResolution, Run);
    if (!painter.end())
      return false;
  }
  // QSaveFile replaces the target only here; the earlier returns discard the partial output. The
  // inner block has ended painter and writer by now.
  return file.commit();
}

int PrintReportOnPrinter(QPrinter &Printer, const TReportRun &Run) {
  // The border changes the margins and with them the page breaks, so it must be known before
  // counting.
  SetPrinterOffsets(Printer);
  const int ppiX = Printer.logicalDpiX();
  const int ppiY = Printer.logicalDpiY();
  if (CountReportPages(Run, ppiX, ppiY) < 1)
    return 0;
  SetupPrinterPages(Printer);
  const TPrintState &s = PrintState();
  // The chosen range is cut to the pages that exist: 2 to 5 of a 3-page report prints 2 and 3.
  const int first = std::max(1, s.FirstPrintPage);
  const int last = std::min(s.PageCount, s.LastPrintPage);
  if (first > last)
    return 0;
  QPainter painter;
  if (!painter.begin(&Printer))
    return 0;
  const int sent = DrawPages(painter, Printer, first, last, ppiX, ppiY, Run);
  painter.end();
  return sent;
}
