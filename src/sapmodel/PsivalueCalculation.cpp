/*
 * Subtracts each element's own heat loss, U-value times length, from the loss of the whole
 * two-dimensional model; dividing by 1000 turns millimetres into metres.
 */
#include "PsivalueCalculation.h"

#include "WaterCalculation.h"
#include "uDelphiFormat.h"

TPsivalueCalculation::TPsivalueCalculation(const QString &name)
    : PsiCalculationName(name), PsiProjectDate(TodayAsProjectDate()) {}

double TPsivalueCalculation::getPsiValue() const {
  return TotalLengthOf2Dmodel / 1000 * UvalueFactor - Length1 / 1000 * UvalueOfElement1 -
         Length2 / 1000 * UvalueOfElement2;
}

QString TPsivalueCalculation::getPsiValueAsStr() const {
  return Format("%0.3f W/mK", getPsiValue());
}
