#include "uPrintReport.h"

#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uPromptService.h"

#include <QCoreApplication>
#include <QString>

namespace {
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
                 TUvalueAndSAPProject *Project, bool CondensationRisk, bool SpreadsheetMirror) {
  PrintState().Preview = Preview;
  if (!IsUvalueReportKind(ReportKind)) {
    PrintSAPRun(Canvas, Page, PageWidthPx, PageHeightPx, Preview, PixelsPerInchX, PixelsPerInchY,
                DocumentSelector, ReportKind, GraphOption, UseStaticEPCRecord, SpreadsheetMirror);
    return;
  }
  if (!gUvaluePage) {
    // Without the report page there is nothing to count; say so rather than give empty pages.
    if (Page == -1) {
      PrintState().PageCount = 0;
      PromptError(QStringLiteral("The U-value report pages are not available."));
    }
    return;
  }
  gUvaluePage(Canvas, Page, PageWidthPx, PageHeightPx, Preview, PixelsPerInchX, PixelsPerInchY,
              DocumentSelector, ReportKind, GraphOption, Construction, Project, CondensationRisk, 0,
              0);
}

void PrintSAPRun(QPainter *Canvas, int Page, int PageWidthPx, int PageHeightPx, bool Preview,
                 int PixelsPerInchX, int PixelsPerInchY, int DocumentSelector, int ReportKind,
                 int GraphOption, bool UseStaticEPCRecord, bool SpreadsheetMirror) {
  TPrintState &s = PrintState();
  // The spreadsheet mirror needs spreadsheet automation, which this build has not got.
  s.ExcelMirror = false;
  s.Preview = Preview;
  BeginPrintPage(Canvas, Page, PixelsPerInchX, PixelsPerInchY);
  s.PrintY = Page <= 1 ? TopMarginInches(false) : GetHeaderBottom(false);
  s.PrintX = LeftMarginInches(false);
  s.ColumnX(1) = s.PrintX;
  switch (ReportKind) {
  case 0:
  case 9:
  case 13:
  case 14:
    ReportSAPPrintKindNotAvailable(ReportKind, Page);
    break;
  default:
    break; // the white page only
  }
  QCoreApplication::processEvents();
}

void ReportSAPPrintKindNotAvailable(int ReportKind, int Page) {
  if (Page != -1)
    return;
  PrintState().PageCount = 0;
  PromptWarning(QStringLiteral("Printing of report kind %1 is not available in this version.")
                    .arg(ReportKind));
}
