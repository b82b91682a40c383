#pragma once
// The printed U-value report of one construction, drawn one page per call of PrintUvaluePage.
// Callers run it first with page -1 (the counting run: lay out, record the page breaks of the
// multi-page tables in the page lists, set PrintState().PageCount, draw nothing), then once per
// page 1 to PageCount on that page's canvas; page -2 draws the construction graph alone into the
// graph window's area. Each page call derives its content from the counts of the last counting
// run alone, so pages may be asked for in any order.
//
// The page lists and the plan below are module state, valid until the next counting run, GUI
// thread only; one report at a time.

#include <QStringList>

class QPainter;
class TConstruction;
class TUvalueAndSAPProject;

void PrintUvaluePage(QPainter *Canvas, int Page, int CanvasWidthPx, int CanvasHeightPx,
                     bool IsPreview, int PixelsPerInchX, int PixelsPerInchY, int OutputIndex,
                     int ReportKind, int GraphSelector, TConstruction *Construction,
                     TUvalueAndSAPProject *Project, bool CondensationRisk, int GraphAreaWidthPx,
                     int GraphAreaHeightPx);

// The project of the page being drawn (not owned): set for the length of each PrintUvaluePage
// call, null outside one.
TUvalueAndSAPProject *UvalueReportProject();

// Makes PrintUvaluePage the dispatcher's U-value page (start-up).
void RegisterUvaluePageRoutine();

// One entry per page of a multi-page table: "first, end" (row indexes, end one past the last
// row). In regions with an outward and an inward calculation the layer and condensation lists
// hold the outward pages followed by a copy for the inward ones.
QStringList &LayerPageList();
QStringList &CondensationPageList();
QStringList &VariableLayerPageList();
// Empties the three lists; the counting run does this itself before it fills them.
void ClearUvaluePageLists();

// The page counts of the last counting run.
struct TUvalueReportPlan {
  int CoverSheetPages = 0;          // C
  int VariableLayerExtraPages = 0;  // V
  int GroundDetailsPages = 0;       // G
  int ResultPages = 0;              // R
  int DetailedCalculationPages = 0; // B
  int MoisturePages = 0;            // I
  int TaperedPages = 0;             // T
  int ThermalMassPages = 0;         // A
  int DisclaimerPages = 0;          // D
  // Condensation sections asked for but left out, the construction's environmental conditions
  // never having been set; the first page says so.
  bool RiskAnalysisLeftOut = false;
  bool MoisturePageLeftOut = false;
};
TUvalueReportPlan &UvalueReportPlan();
