// Sections of the U-value report still to come: the cover-sheet contact block, the moisture,
// tapered insulation and condensation risk pages and the junction table. They keep the page
// plan complete: each draws nothing and needs no pages.

#include "uUvalueReportSections.h"

void PrintContactBlock(TUvalueAndSAPProject *) {}

void PrintMoisturePage(TConstruction *) {}

void PrintTaperedInsulationDetails(TConstruction *) {}

void PrintCondensationRiskAnalysis(int, int, TConstruction *) {}

void PrintJunctionPsiTable(int, TConstruction *) {}
