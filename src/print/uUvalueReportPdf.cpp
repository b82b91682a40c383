/*
 * Produces the U-value report in two steps: a counting pass with page number -1 on a throwaway
 * picture, then one pass per page on the real device. Counting fills the page lists and PageCount
 * in print state that all reports share, and drawing reads them back. Both steps therefore need
 * the same resolution, with no other report counted in between. The PDF and preview routes share
 * these steps and differ in printer offsets, page range and error reporting.
 */
#include "uUvalueReportPdf.h"

#include "uConstruction.h"
#include "uContainment.h"
#include "uPrintGeometry.h"
#include "uPrintOutput.h"
#include "uPrinting.h"
#include "uUvalueReport.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>

namespace {

void CallPage(QPainter *Canvas, int Page, int PpiX, int PpiY, TConstruction &Construction,
              TUvalueAndSAPProject *Project, bool CondensationRisk) {
  PrintUvaluePage(Canvas, Page, 0, 0, false, PpiX, PpiY, -1, 7, 2, &Construction, Project,
                  CondensationRisk, 0, 0);
}

// The preview's pages on its printer; the printer's unprintable border goes into the margins.
void PaintPreview(QPrinter &Printer, TConstruction &Construction, TUvalueAndSAPProject *Project,
                  bool CondensationRisk) {
  SetPrinterOffsets(Printer);
  const int ppiX = Printer.logicalDpiX();
  const int ppiY = Printer.logicalDpiY();
  if (CountUvaluePages(Construction, Project, CondensationRisk, ppiX, ppiY) < 1)
    return;
  SetupPrinterPages(Printer);
  const TPrintState &s = PrintState();
  // Clamps the chosen pages to those that exist: with 5 pages counted, a choice of 2 to 9 draws 2
  // to 5. PageCount is only valid after the count above.
  const int first = std::max(1, s.FirstPrintPage);
  const int last = std::min(s.PageCount, s.LastPrintPage);
  if (first > last)
    return;
  QPainter painter;
  if (!painter.begin(&Printer))
    return;
  DrawUvaluePages(painter, Printer, first, last, ppiX, ppiY, Construction, Project,
                  CondensationRisk);
  painter.end();
}

} // namespace

int CountUvaluePages(TConstruction &Construction, TUvalueAndSAPProject *Project,
                     bool CondensationRisk, int PpiX, int PpiY) {
  // The counting run appends to these lists, so entries left from an earlier report would be taken
  // for this one's first pages.
  ClearUvaluePageLists();
  PrintState().PageCount = 0;
  QPicture counting;
  QPainter painter(&counting);
  CallPage(&painter, -1, PpiX, PpiY, Construction, Project, CondensationRisk);
  painter.end();
  return PrintState().PageCount;
}

int DrawUvaluePages(QPainter &Painter, QPagedPaintDevice &Device, int First, int Last, int PpiX,
                    int PpiY, TConstruction &Construction, TUvalueAndSAPProject *Project,
                    bool CondensationRisk) {
  int drawn = 0;
  for (int page = First; page <= Last; ++page) {
    // An active painter already stands on a first page, so pages 1 to 3 need only two new ones. A
    // failure leaves the returned count short, which the PDF save detects.
    if (drawn > 0 && !Device.newPage())
      break;
    CallPage(&Painter, page, PpiX, PpiY, Construction, Project, CondensationRisk);
    ++drawn;
  }
  return drawn;
}

bool SaveUvalueReportPdf(TConstruction &Construction, TUvalueAndSAPProject *Project,
                         const QString &FileName, QString &Error, bool CondensationRisk) {
  Error.clear();
  ClearPrinterOffsets();
  const int pages = CountUvaluePages(Construction, Project, CondensationRisk, ReportPdfResolution,
                                     ReportPdfResolution);
  if (pages < 1) {
    Error = QStringLiteral("The report has no pages.");
    return false;
  }
  QSaveFile file(FileName);
  if (!file.open(QIODevice::WriteOnly)) {
    Error = file.errorString();
    return false;
  }
  // The inner block destroys the painter and the writer before the file is committed or cancelled,
  // so nothing still writes to it.
  bool drawn = false;
  {
    QPdfWriter writer(&file);
    ConfigureReportPdfWriter(writer);
    writer.setTitle(Construction.ConstructionName);
    QPainter painter;
    if (painter.begin(&writer)) {
      const int ppi = writer.resolution();
      drawn = DrawUvaluePages(painter, writer, 1, pages, ppi, ppi, Construction, Project,
                              CondensationRisk) == pages;
      // end() comes first in the condition so that it runs even when drawing stopped early.
      drawn = painter.end() && drawn;
    }
  }
  if (!drawn) {
    file.cancelWriting();
    Error = QStringLiteral("The report pages could not be written.");
    return false;
  }
  if (!file.commit()) {
    Error = file.errorString();
    return false;
  }
  return true;
}

void PreviewUvalueReport(TConstruction &Construction, TUvalueAndSAPProject *Project,
                         QWidget *Parent, bool CondensationRisk) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  QPrintPreviewDialog dialog(&printer, Parent);
  dialog.setObjectName(QStringLiteral("UvalueReportPreview"));
  dialog.setWindowTitle(Construction.ConstructionName);
  // The preview can ask for painting repeatedly, and each request counts again for the printer's
  // current settings. Capturing by reference works because exec() blocks until the dialog closes.
  ConnectContained(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter *Printer) {
    if (Printer)
      PaintPreview(*Printer, Construction, Project, CondensationRisk);
  });
  dialog.exec();
}
