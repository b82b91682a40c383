#pragma once
// The Code for Sustainable Homes energy credits of a SAP 2009/2012 dwelling: Ene 1 from the
// improvement of the dwelling emission rate over the target, Ene 2 from the fabric energy
// efficiency, Ene 7 from the share of emissions that low or zero carbon sources save, and the
// Code level the Ene 1 credits allow. Everything is derived on request from the stored results;
// a getter taking a non-const dwelling recalculates it first when it NeedsRecalc. The credit
// getters answer whatever the validation list holds; only the texts read the findings.

#include <QString>

class TSAP_V99_Dwelling;

// ---- The rules over values ----

// (1 - DER / TER) x 100 [%] (100 without a TER), truncated towards zero when asked, negative
// values 0 unless asked for, at most 100.
double CSHReductionOf(double DER, double TER, bool ShowNegValues, bool Truncate);
// Ene 1 credits 0 to 10 of a whole-number reduction [%]; 100 gives 10 only when zero carbon.
int CSHCreditsOf(double Reduction, bool ZeroCarbon);
// 10 credits level 6, 9 level 5, 3 to 8 level 4, fewer -1.
int CSHLevelOfCredits(int Credits);
// Detached, semi-detached and end-terrace houses and bungalows have the looser Ene 2 limits.
bool CSHHasLooserFEELimits(const QString &HouseType);
// Ene 2 credits 0 or 3 to 9 of an FEE [kWh/m2 per year].
int CSHFEECreditsOf(double FEE, bool LooserLimits);
// Ene 7 reduction [%]: 0 without a source; never negative, not capped.
double CSHLowCarbonReductionOf(bool HasSource, double ActualCO2, double StandardCaseCO2);
// 2 from 15 %, 1 from 10 %, else 0.
int CSHLowCarbonCreditsOf(double Reduction);

// ---- The getters of a dwelling ----

double getCSHReduction(TSAP_V99_Dwelling &D, bool ShowNegValues, bool Truncate);
// "%0.1f%%" of the untruncated reduction; empty while the validation list holds findings.
QString getCSHReductionStr(TSAP_V99_Dwelling &D, bool ShowNegValues);
int getCSHCredits(TSAP_V99_Dwelling &D);
int getCSHLevelInt(TSAP_V99_Dwelling &D);
// "(Level %d)", or "%d" with OmitTitle; "n/a" below level 1 or with findings.
QString getCSHLevelStr(TSAP_V99_Dwelling &D, bool OmitTitle);
int getCSHFEECredits(TSAP_V99_Dwelling &D);
// "5 & 6" from 7 Ene 2 credits, else "n/a".
QString getCSHFEELevelStr(TSAP_V99_Dwelling &D);
// The ratings companion lists a low or zero carbon source.
bool getCHSLowCarbonEnergySource(const TSAP_V99_Dwelling &D);
double getCHSLowCarbonEnergySourceReduction(const TSAP_V99_Dwelling &D);
// "%0.1f%%" with a source, else "n/a".
QString getCHSLowCarbonEnergySourceReductionStr(const TSAP_V99_Dwelling &D);
int getCHSLowCarbonEnergySourceReductionCredits(const TSAP_V99_Dwelling &D);
