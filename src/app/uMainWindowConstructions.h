#pragma once
// What the main window's dwelling-side files read of a U-value construction. The U-value and
// the dwelling headers cannot meet in one file (each declares its own list-duplicates
// enumeration), so the construction is reached through these.

#include <QString>

class TConstruction;

QString ConstructionNameOf(const TConstruction *c);
// "U-value %0.2f" with the combined-method U-value.
QString ConstructionUvalueText(const TConstruction *c);
// The combined U-value result line.
QString ConstructionCombinedUvalueStr(TConstruction *c);
// CalculateUvalue without warnings; a construction that cannot be calculated keeps its value.
void RecalculateConstructionQuietly(TConstruction *c);
