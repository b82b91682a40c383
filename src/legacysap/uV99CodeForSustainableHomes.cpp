/*
 * Turns a dwelling's emission rates and fabric energy efficiency into credits, a Code level and
 * display texts. The rules over plain values do the arithmetic and banding and keep no state; the
 * getters fetch a dwelling's figures and hand them to those rules. The level is built in a chain
 * from reduction to credits to level, while the low-carbon getters work from stored CO2 totals
 * without a recalculation.
 */
#include "uV99CodeForSustainableHomes.h"

#include "Sap_VarLookups.h"
#include "common.h"
#include "uAnomaliesSingle.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uV99FuelFactor.h"
#include "uV99Results.h"

#include <cmath>

namespace {

struct TCreditRow {
  int AtLeast;
  int Credits;
};
// Ene 1 below full compliance; the first row reached wins.
constexpr TCreditRow Ene1Rows[] = {{84, 8}, {70, 7}, {56, 6}, {44, 5},
                                   {32, 4}, {19, 3}, {12, 2}, {6, 1}};

struct TFEERow {
  int Credits;
  double Looser; // detached, semi-detached and end-terrace [kWh/m2 per year]
  double Other;
};
// The first limit not exceeded wins, so limits must rise down the table. An FEE of 40 earns 8
// credits in the looser column (at most 42) but 6 in the other (at most 41).
constexpr TFEERow Ene2Rows[] = {{9, 38, 32}, {8, 42, 35}, {7, 46, 39}, {6, 49, 41},
                                {5, 52, 43}, {4, 55, 45}, {3, 60, 48}};

} // namespace

double CSHReductionOf(double DER, double TER, bool ShowNegValues, bool Truncate) {
  double r = (1 - Over(DER, TER)) * 100;
  // Truncation makes part percents count for nothing: 18.9 becomes 18, which misses the 19
  // threshold and earns 2 credits, not 3.
  if (Truncate)
    r = std::trunc(r);
  if (r < 0 && !ShowNegValues)
    r = 0;
  return std::min(r, 100.0);
}

int CSHCreditsOf(double Reduction, bool ZeroCarbon) {
  if (Reduction >= 100)
    return ZeroCarbon ? 10 : 9;
  // Thresholds must fall down the table: 60 passes over 84 and 70 and stops at 56 for 6 credits.
  // In rising order it would stop at 6 for 1 credit.
  for (const TCreditRow &row : Ene1Rows)
    if (Reduction >= row.AtLeast)
      return row.Credits;
  return 0;
}

int CSHLevelOfCredits(int Credits) {
  if (Credits >= 10)
    return 6;
  if (Credits == 9)
    return 5;
  return Credits >= 3 ? 4 : -1;
}

bool CSHHasLooserFEELimits(const QString &HouseType) {
  switch (GetHouseTypeIndex(HouseType)) {
  case 0: // detached house
  case 1: // semi-detached house
  case 3: // end-terrace house
  case 4: // detached bungalow
  case 5: // semi-detached bungalow
  case 7: // end-terrace bungalow
    return true;
  default:
    return false;
  }
}

int CSHFEECreditsOf(double FEE, bool LooserLimits) {
  for (const TFEERow &row : Ene2Rows)
    if (FEE <= (LooserLimits ? row.Looser : row.Other))
      return row.Credits;
  return 0;
}

double CSHLowCarbonReductionOf(bool HasSource, double ActualCO2, double StandardCaseCO2) {
  if (!HasSource)
    return 0;
  // Emissions of 800 against a standard case of 1000 give 20 %, worth 2 credits; emissions above
  // the standard case are held at 0.
  return std::max(0.0, (1 - Over(ActualCO2, StandardCaseCO2)) * 100);
}

int CSHLowCarbonCreditsOf(double Reduction) {
  if (Reduction >= 15)
    return 2;
  return Reduction >= 10 ? 1 : 0;
}

double getCSHReduction(TSAP_V99_Dwelling &D, bool ShowNegValues, bool Truncate) {
  const double der = getDCER(D); // first: it recalculates
  return CSHReductionOf(der, getTCER(D), ShowNegValues, Truncate);
}

QString getCSHReductionStr(TSAP_V99_Dwelling &D, bool ShowNegValues) {
  // Fetched before the findings are read, because this call may recalculate the dwelling.
  const double r = getCSHReduction(D, ShowNegValues, false);
  return V99HasAnomalies(D) ? QString() : Format("%0.1f%%", r);
}

int getCSHCredits(TSAP_V99_Dwelling &D) {
  const double r = getCSHReduction(D, false, true);
  return CSHCreditsOf(r, D.GetSAP_Data()->IsZeroCarbonDwelling);
}

int getCSHLevelInt(TSAP_V99_Dwelling &D) {
  return CSHLevelOfCredits(getCSHCredits(D));
}

QString getCSHLevelStr(TSAP_V99_Dwelling &D, bool OmitTitle) {
  const int level = getCSHLevelInt(D);
  if (level <= 0 || V99HasAnomalies(D))
    return QStringLiteral("n/a");
  return Format(OmitTitle ? "%d" : "(Level %d)", level);
}

int getCSHFEECredits(TSAP_V99_Dwelling &D) {
  return CSHFEECreditsOf(getFEE(D), CSHHasLooserFEELimits(D.HouseType()));
}

QString getCSHFEELevelStr(TSAP_V99_Dwelling &D) {
  // Seven credits need an FEE of at most 46 with the looser limits, or 39 otherwise.
  return getCSHFEECredits(D) >= 7 ? QStringLiteral("5 & 6") : QStringLiteral("n/a");
}

bool getCHSLowCarbonEnergySource(const TSAP_V99_Dwelling &D) {
  // A dwelling without a ratings companion counts as having no source, which also makes its
  // reduction 0.
  const TSAP_V99_Dwelling *ratings = D.RattingsSAP_V99_Dwelling.get();
  return ratings && !ratings->GetSAP_Data()->zLowOrZeroCarbonEnergySources.trimmed().isEmpty();
}

double getCHSLowCarbonEnergySourceReduction(const TSAP_V99_Dwelling &D) {
  return CSHLowCarbonReductionOf(getCHSLowCarbonEnergySource(D), D.CSHActualCaseCO2Emmisions,
                                 D.CSHStandardCaseCO2Emmisions);
}

QString getCHSLowCarbonEnergySourceReductionStr(const TSAP_V99_Dwelling &D) {
  if (!getCHSLowCarbonEnergySource(D))
    return QStringLiteral("n/a");
  return Format("%0.1f%%", getCHSLowCarbonEnergySourceReduction(D));
}

int getCHSLowCarbonEnergySourceReductionCredits(const TSAP_V99_Dwelling &D) {
  return CSHLowCarbonCreditsOf(getCHSLowCarbonEnergySourceReduction(D));
}
