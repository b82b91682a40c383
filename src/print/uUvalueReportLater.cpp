// The sections of the U-value report that are not built yet: the cover-sheet contact block,
// the ground floor details, the detailed calculation, the moisture, tapered insulation and
// condensation risk pages and the junction table. They keep the page plan complete: each draws
// nothing and needs no pages, so the plan's counts for them are 0.

#include "uUvalueReportSections.h"

void PrintContactBlock(TUvalueAndSAPProject *) {}

int PrintGroundDetails(TConstruction *) {
  return 0;
}

int CountDetailedCalculationPages(int, TConstruction *) {
  return 0;
}

void ResetDetailedCalculationLineBudget() {}

void PrintDetailedCalculationPageN(int, int, TConstruction *) {}

void PrintMoisturePage(TConstruction *) {}

void PrintTaperedInsulationDetails(TConstruction *) {}

void PrintCondensationRiskAnalysis(int, int, TConstruction *) {}

void PrintJunctionPsiTable(int, TConstruction *) {}
