/*
 * Sends each page call of a report to the code that draws its kind. U-value kinds go to a routine
 * registered beforehand and the others to the SAP print run, with page -1 standing for the
 * counting pass in both cases.
 */
#include "uPrintReport.h"

#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uPromptService.h"
#include "uSAPPrintContext.h"

#include <QString>

namespace {
// Empty until a routine is registered, which PrintReport checks before calling it.
TUvaluePageRoutine gUvaluePage;
}

void SetUvaluePageRoutine(TUvaluePageRoutine Routine) {
  gUvaluePage = std::move(Routine);
}

const TUvaluePageRoutine &UvaluePageRoutine() {
  return gUvaluePage;
}

bool IsUvalueReportKind(int ReportKind) {
  return ReportKind == 1 || ReportKind == 2 || ReportKind == 3 || ReportKind == 7;
}

void PrintReport(QPainter *Canvas, int Page, int PageWidthPx, int PageHeightPx, bool Preview,
                 int PixelsPerInchX, int PixelsPerInchY, int DocumentSelector, int ReportKind,
                 int GraphOption, bool UseStaticEPCRecord, TConstruction *Construction,
                 TUvalueAndSAPProject *Project, bool CondensationRisk, bool SpreadsheetMirror,
                 TSAPPrintContext *Context) {
  PrintState().Preview = Preview;
  if (!IsUvalueReportKind(ReportKind)) {
    // An empty context for callers that pass none; it lives only for this call.
    TSAPPrintContext nothing;
    PrintSAPRun(Canvas, Page, PageWidthPx, PageHeightPx, Preview, PixelsPerInchX, PixelsPerInchY,
                DocumentSelector, ReportKind, GraphOption, UseStaticEPCRecord, SpreadsheetMirror,
                Context ? *Context : nothing);
    return;
  }
  if (!gUvaluePage) {
    // Without the report page there is nothing to count; say so rather than give empty pages.
    if (Page == -1) {
      // The message is tied to the counting call, so it appears once and not for each page.
      PrintState().PageCount = 0;
      PromptError(QStringLiteral("The U-value report pages are not available."));
    }
    return;
  }
  gUvaluePage(Canvas, Page, PageWidthPx, PageHeightPx, Preview, PixelsPerInchX, PixelsPerInchY,
              DocumentSelector, ReportKind, GraphOption, Construction, Project, CondensationRisk, 0,
              0);
}

void ReportSAPPrintKindNotAvailable(int ReportKind, int Page) {
  if (Page != -1 && !PrintState().CountingOnly)
    return;
  // A count of 0 makes WriteReportPdf and PrintReportOnPrinter stop before they open any output.
  PrintState().PageCount = 0;
  PromptWarning(QStringLiteral("Printing of report kind %1 is not available in this version.")
                    .arg(ReportKind));
}
