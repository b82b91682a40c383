#pragma once
// The tail of a SAP 2009/2012 calculation, after the worksheet totals: the environmental impact
// rating, the Northern Ireland typical new-build value, the companions of the actual dwelling
// recalculated in their fixed order with their own arguments and their results copied back,
// the community emissions zeroed when negative put back for a dwelling that meets its fabric
// target, the zero-carbon boxes and the Code for Sustainable Homes standard case.

#include "uV99CalcContext.h"

#include <functional>

class TSAP_V99_Dwelling;

// Where a calculation left its emissions. Zeroed: the community space and water heating
// emissions, which the emissions step sets to 0 when they come out negative; Subtotal: the
// community emission total that includes them; Total: (272) [kg/year]; Rate: (273)
// [kg/m2 per year]. A null Zeroed or Subtotal means the dwelling has no such figure, and then
// nothing is put back.
struct TV99EmissionSlots {
  double *Zeroed = nullptr;
  double *Subtotal = nullptr;
  double *Total = nullptr;
  double *Rate = nullptr;
};

// What the tail calls. The defaults: Recalc runs TSAP_V99_Dwelling::RecalcV99, Emissions binds
// the community space and water emissions, the community subtotal, (272) and (273);
// ChecklistValues, ReferenceDwelling, EvaluateImprovements, Payback, Validation, the EPC
// feature ratings and the Code texts are this engine's; the feature descriptions are empty.
struct TV99TailServices {
  std::function<void(TSAP_V99_Dwelling &Companion, const TV99RecalcArgs &Args)> Recalc;
  std::function<TV99EmissionSlots(TSAP_V99_Dwelling &)> Emissions;
  std::function<void(TSAP_V99_Dwelling &)> EPCFeatureRatings;
  std::function<void(TSAP_V99_Dwelling &)> EPCFeatureDescriptions;
  std::function<void(TV99CalcRun &)> ChecklistValues;
  std::function<void(TV99CalcRun &)> ReferenceDwelling;
  // The improvement measures evaluated on an improved companion (kinds 9 and 10).
  std::function<void(TSAP_V99_Dwelling &)> EvaluateImprovements;
  // Whether EvaluateImprovements ends with a recalculation that builds the feature table; the
  // improved companions' own recalculation then leaves it out. Set with EvaluateImprovements.
  std::function<bool()> ImprovementsBuildFeatures;
  std::function<void(TV99CalcRun &)> Payback;
  std::function<void(TV99CalcRun &)> Validation;
  // AS[14] the Code reduction text, AS[15] the level text, AI[27] the level.
  std::function<void(TSAP_V99_Dwelling &)> CodeTexts;
};
// The services the tail of every calculation uses (the defaults until changed).
TV99TailServices &V99TailServices();
TV99TailServices DefaultV99TailServices();

// ---- Rules ----

// The environmental impact rating of CF = emissions / (TFA + 45): 200 - 95 log10(CF) from 28.3
// up, else 100 - 1.34 CF.
double V99EIRatingOf(double CF);
// The two curves of x: 111 - 110 log10(x) from 3.4 up, else 100 - 13.96 x; the benchmark's
// 117 - 121 log10(x) from 3.5 up, else 100 - 13.95 x, rounded halves to even.
double V99NITypicalOf(double x);
double V99NIBenchmarkOf(double x);
inline constexpr double NIBenchmarkPriceFactor = 1.3338;
inline constexpr double NIBenchmarkDeflatorFactor = 1.0339622641509434;
// NI_Csandw, NI_Cl and the Northern Ireland typical new-build value from the SAP 2009 gas and
// electricity prices (x from 3.4 up on the logarithmic branch).
void V99NITypicalNewBuild(TSAP_Data &d);
// The same three from the benchmark run of the target companion's SAP data T and its EFA_L (x
// from 3.5 up on the logarithmic branch), the value rounded halves to even.
void V99NIBenchmark(TSAP_Data &d, const TSAP_Data &T, double EFAL);
// The target fabric energy efficiency: the target-FEE companion's FEE x 1.15 to one decimal.
double V99TFEE(double TargetCompanionFEE);
// The DER exceeds the TER, both rounded to two decimals.
bool V99CarbonIndexFails(double DER, double TER);
// The 2012 fabric check: trunc(FEE x 100) > trunc(target FEE x 100).
bool V99FEEFails(double ActualFEE, double TargetFEE);

// The standard case's heating: a condensing gas boiler with programmer, room thermostat and TRVs.
void SetReferenceHeatingSystem(TSAP_V99_Dwelling &D);
// The zeroed community emissions of a companion put back, with its rate, EI value and rating.
void RestoreNegativeSpaceAndWaterEmissions(TSAP_V99_Dwelling &D, const TV99EmissionSlots &E);

// The certificate record the print runs copy (DynamicEPCRecord of the actual dwelling) from the
// calculation: the feature table of the ratings companion, the measures' ratings of the improved
// companion and their costs, emissions and primary energy of the improved EPC-costs companion.
// The address, the reference number and the related-party disclosure stay as they were. The
// dwelling's own BasekgOfCO2PerYearPerm2 takes the evaluated base emission rate as well.
void FillV99DynamicEPCRecord(TSAP_V99_Dwelling &D);

// ---- Steps ----

// EPC features of the rating companions, the Northern Ireland value and the EI rating.
void V99RatingsStep(TV99CalcRun &Run, const TV99TailServices &S);
// The companions of the actual dwelling and the zero-carbon boxes with the standard case.
void V99CompanionsStep(TV99CalcRun &Run, const TV99TailServices &S);
// The Code texts of the actual dwelling (after the validation).
void V99CodeTextsStep(TV99CalcRun &Run, const TV99TailServices &S);

// The driver's steps "EPC texts and checklist values" (the ratings step, then the checklist
// values), "companions" and "validation" (the validation, then the Code texts) with the
// services of V99TailServices(); "reference dwelling" and "payback" are ReferenceDwellingStep
// and PhotovoltaicAndWindPayback.
void V99EPCTextsAndChecklistStep(TV99CalcRun &Run);
void V99CompanionsStep(TV99CalcRun &Run);
void V99ValidationStep(TV99CalcRun &Run);

// The whole tail in its order: ratings, checklist values, reference dwelling, companions and
// zero-carbon results, payback, validation, Code texts.
void V99RatingsTail(TV99CalcRun &Run, const TV99TailServices &S);
void V99RatingsTail(TV99CalcRun &Run);
