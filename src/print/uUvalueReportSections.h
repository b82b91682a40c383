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
class TLayer;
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

// "wall", "roof", "suspended ground floor" ...: the element in the total-resistance line.
QString ReportElementWord(int Element);

// ---- Layer tables ----

// The airspace line of a cavity layer ("  (Un-vented cavity - width=...mm, ... heat flow)"),
// or "" for a layer that is no cavity or has no airspace figures; the report JSON writes the
// same text.
QString AirspaceDescription(const TLayer &Layer);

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

// ---- Ground floor details and the detailed calculation ----

// "Ground Floor Details" or "Basement Details" (none for an Australasian suspended floor); in
// the counting run 1 when the block had to move to a new page, else 0.
int PrintGroundDetails(TConstruction *Construction);
// Pages of "Detailed U-value Calculation Results"; records where each page starts. A
// construction without bridged layers has none.
int CountDetailedCalculationPages(int HeatFlowType, TConstruction *Construction);
// The detailed calculation's line budget back to its page start value.
void ResetDetailedCalculationLineBudget();
// Page N (from 1) of the section, as the last counting run laid it out.
void PrintDetailedCalculationPageN(int N, int HeatFlowType, TConstruction *Construction);

// ---- Cover sheet, condensation, tapered insulation and junctions ----

// The cover sheet's first page: who made the calculations and when, the project, the client,
// the author and the representative.
void PrintContactBlock(TUvalueAndSAPProject *Project);
// The BS 5250 moisture accumulation page: condensing interfaces, monthly conditions, Gc and Ma.
void PrintMoisturePage(TConstruction *Construction);
// The tapered layer's summary and one boxed table with its diagram per kind of tapered area.
void PrintTaperedInsulationDetails(TConstruction *Construction);
// "Condensation Risk Analysis" of one season (0 winter, 1 summer) on a page of its own.
void PrintCondensationRiskAnalysis(int Season, int Page, TConstruction *Construction);
// Why the condensation sections asked for were left out: the construction's environmental
// conditions were never set. Empty when neither was left out.
QString CondensationLeftOutText(bool RiskAnalysisLeftOut, bool MoisturePageLeftOut);
// That text in bold, wrapped from the left margin to the right one, half a line clear of what
// follows.
void PrintCondensationLeftOutNote(bool RiskAnalysisLeftOut, bool MoisturePageLeftOut);
// The thermal-bridge report's table; Page -1 counts into LayerPageList, Page k >= 1 draws
// entry k (from 1). The totals close every page.
void PrintJunctionPsiTable(int Page, TConstruction *Construction);
