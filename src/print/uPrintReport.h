#pragma once
// The single entry through which every page drawn on a canvas leaves the system: the U-value
// report kinds (1, 2, 3 and 7) go to the U-value report page, every other kind to the SAP print
// run. Callers run one counting pass (page -1), read PrintState().PageCount, then call once per
// page from 1 to that count with the same arguments.
//
// A SAP kind prints what its print context says (uSAPPrintContext.h): the caller hands the same
// context to the counting pass and to every page pass of one print; the counting pass starts the
// print afresh. Without a context a SAP kind has no dwelling to print. The U-value kinds take
// none (null).

#include <functional>

class QPainter;
class TConstruction;
class TUvalueAndSAPProject;
struct TSAPPrintContext;

// The U-value report page. It lives above this library, so it registers itself here.
// Arguments: canvas, page, canvas width and height [px], preview, resolution x and y [px/in],
// output index, report kind, graph selector, construction, project, condensation risk, graph
// area width and height [px].
using TUvaluePageRoutine = std::function<void(
    QPainter *Canvas, int Page, int CanvasWidthPx, int CanvasHeightPx, bool IsPreview,
    int PixelsPerInchX, int PixelsPerInchY, int OutputIndex, int ReportKind, int GraphSelector,
    TConstruction *Construction, TUvalueAndSAPProject *Project, bool CondensationRisk,
    int GraphAreaWidthPx, int GraphAreaHeightPx)>;
void SetUvaluePageRoutine(TUvaluePageRoutine Routine);
const TUvaluePageRoutine &UvaluePageRoutine();

bool IsUvalueReportKind(int ReportKind);

void PrintReport(QPainter *Canvas, int Page, int PageWidthPx, int PageHeightPx, bool Preview,
                 int PixelsPerInchX, int PixelsPerInchY, int DocumentSelector, int ReportKind,
                 int GraphOption, bool UseStaticEPCRecord, TConstruction *Construction,
                 TUvalueAndSAPProject *Project, bool CondensationRisk, bool SpreadsheetMirror,
                 TSAPPrintContext *Context);

// The SAP print run (uSAPPrintRun.h): sets up the canvas and page geometry, then counts or draws
// the requested kind. A run started while one is running (from a handler of the window
// messages it lets through at its end) is refused: it draws nothing and changes nothing. Context
// is the run's for the call (SAPPrintContext()).
void PrintSAPRun(QPainter *Canvas, int Page, int PageWidthPx, int PageHeightPx, bool Preview,
                 int PixelsPerInchX, int PixelsPerInchY, int DocumentSelector, int ReportKind,
                 int GraphOption, bool UseStaticEPCRecord, bool SpreadsheetMirror,
                 TSAPPrintContext &Context);

// A SAP print kind whose printer is not registered (uSAPPrintRun.h): the user is told once per
// counting pass, and the report has no pages.
void ReportSAPPrintKindNotAvailable(int ReportKind, int Page);
