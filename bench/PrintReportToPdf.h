#pragma once
// What the print benchmarks time: the counting pass of a report of the current project, then
// the pages it counted drawn into a PDF in memory. A SAP kind prints what its print context says.

#include "uPrintOutput.h"
#include "uPrintReport.h"
#include "uPrinting.h"
#include "uSAPPrintContext.h"
#include "uUvalueAndSAPProject.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <algorithm>
#include <benchmark/benchmark.h>

// One page of the report kind, or the counting pass for page -1.
inline void PrintReportPage(QPainter *Canvas, int Page, int ReportKind, TSAPPrintContext *Context) {
  PrintReport(Canvas, Page, 0, 0, false, ReportPdfResolution, ReportPdfResolution, -1, ReportKind,
              2, false, nullptr, CurrentProject, false, false, Context);
}

// Returns the number of pages counted; pages after LastPage (when not negative) are not drawn.
inline int PrintReportToPdf(int ReportKind, TSAPPrintContext *Context, int LastPage = -1) {
  PrintState().PageCount = -1;
  {
    QPicture counting;
    QPainter painter(&counting);
    PrintReportPage(&painter, -1, ReportKind, Context);
  }
  const int pages = PrintState().PageCount;
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    ConfigureReportPdfWriter(writer);
    QPainter painter(&writer);
    const int last = LastPage < 0 ? pages : std::min(pages, LastPage);
    for (int page = 1; page <= last; ++page) {
      if (page > 1)
        writer.newPage();
      PrintReportPage(&painter, page, ReportKind, Context);
    }
  }
  benchmark::DoNotOptimize(pdf.size());
  return pages;
}
