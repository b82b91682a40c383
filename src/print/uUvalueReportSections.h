#pragma once
// The sections of the U-value report. Each follows the page contract of PrintUvaluePage: in the
// counting run (CountingOnly) it measures and advances exactly as on a real page and records
// its page breaks; on a page call it draws that page's share from the PrintY it is given and
// leaves PrintY below what it drew. A null construction draws nothing (or the heading alone,
// where a section says so).

#include <QString>
#include <QStringList>

class QPainter;
class TConstruction;
class TUvalueAndSAPProject;

// ---- Project and construction information ----

// "Project Information": reference, date, client and project lines side by side. The
// construction's texts are read for the U-value report kinds only.
void PrintProjectInformation(int ReportKind, TConstruction *Construction);
// The first-page items (company details when the page header is on), the project block unless
// a cover sheet is printed, and "Construction Type".
void PrintConstructionInformation(TConstruction *Construction, int HeatFlowType);
// Column := X + width of Text + "XXX" when that is further right.
void MaxColumnRight(double &Column, const QString &Text, double X);

// ---- Layer tables ----

// The cover sheet's " Construction" table; Page -1 counts into PageList, Page k >= 1 draws
// entry k (from 1).
void PrintCoverConstructionTable(int Page, int HeatFlowType, TConstruction *Construction,
                                 QStringList &PageList);
// The layer table for one heat-flow direction (0 single, 1 outward, 2 inward), U-value or
// condensation variant; pages as above in LayerPageList or CondensationPageList.
void PrintLayerTable(int Page, int HeatFlowType, TConstruction *Construction,
                     bool CondensationVariant);
// "Variable Layers"; Page -1 counts, Page k >= 0 draws entry k (from 0; entry 0 shares the page
// that ends the layer tables).
void PrintVariableLayersTable(int Page, TConstruction *Construction);
// Set when the last layer-table loop met a variable layer.
bool &VariableLayerSeen();

// ---- Result and thermal mass ----

// Notes, the U-value or R-value heading, the result text and the correction factors; in the
// counting run true when the block had to move to a new page.
bool PrintUvalueResult(int HeatFlowType, TConstruction *Construction);
void PrintThermalMassDetails(TConstruction *Construction);
// Whether Page carries the thermal mass section in the plan of the last counting run.
bool IsThermalMassPage(int Page);

// ---- The construction graph ----

// The cross-section with its temperature and dew-point lines (Selector 0 winter, 1 summer).
void PrintReportConstructionGraph(int Selector, QPainter *Canvas, int Page,
                                  TConstruction *Construction, int HeatFlowType);

// ---- Sections filled in later (uUvalueReportLater*.cpp: they draw and count nothing yet) ----

void PrintContactBlock(TUvalueAndSAPProject *Project);
// Pages the ground floor details take (counting run); draws them on a page call.
int PrintGroundDetails(TConstruction *Construction);
int CountDetailedCalculationPages(int HeatFlowType, TConstruction *Construction);
// The detailed calculation's line budget back to its page start value.
void ResetDetailedCalculationLineBudget();
void PrintDetailedCalculationPageN(int N, int HeatFlowType, TConstruction *Construction);
void PrintMoisturePage(TConstruction *Construction);
void PrintTaperedInsulationDetails(TConstruction *Construction);
// Season 0 winter, 1 summer.
void PrintCondensationRiskAnalysis(int Season, int Page, TConstruction *Construction);
void PrintJunctionPsiTable(int Page, TConstruction *Construction);
