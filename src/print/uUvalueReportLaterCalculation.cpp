// Sections of the U-value report still to come: the detailed calculation and the ground floor
// details. They keep the page plan complete: each draws nothing and needs no pages.

#include "uUvalueReportSections.h"

int PrintGroundDetails(TConstruction *) {
  return 0;
}

int CountDetailedCalculationPages(int, TConstruction *) {
  return 0;
}

void ResetDetailedCalculationLineBudget() {}

void PrintDetailedCalculationPageN(int, int, TConstruction *) {}
