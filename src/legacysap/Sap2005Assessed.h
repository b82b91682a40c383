#pragma once
// The steps of a SAP 2005 run that only an assessed dwelling takes: the compliance checklist
// values, the target reference dwelling (TER), the ratings dwelling with the DER/TER comparison
// (all in step 20 of the run) and, at the very end of the run, the zero-carbon assessment.
//
// The target and ratings dwellings are calculated through TSAP_V98_Dwelling::RecalcV98, so by
// the engine the application registered.

#include "Sap2005Run.h"

#include <QString>

// ---- Compliance checklist values ----

// The values the compliance checklist prints: U-value flags and averages, other failures,
// heating efficiencies and their minimums, smoke control, air pressure test, hot water storage,
// solar storage and summer overheating.
void ChecklistValues(TSap2005Run &Run);

// A U-value more than 0.005 above its limit (at the two decimals U-values are entered with).
bool UvalueAboveLimit(double Uvalue, double Limit);

// The codes of a heating record and what else selects its minimum efficiency [%].
struct TMinimumEfficiencyInputs {
  int Group = 0;    // GroupCode
  int SubGroup = 0; // SubGroupCode
  int System = 0;   // SystemCode
  FuelGroups Fuel = id_UndefinedFuelGroup;
  bool HeatPump = false;
  bool BeforeApril2007 = false; // the application's day is before 31/03/2007
  bool NorthernIreland = false;
  bool CombiHotWater = false; // the hot water source is a combination boiler
};
// The minimum efficiency of the main heating, or Otherwise where no row applies; a gas range
// cooker with a single burner also sets SingleBurnerRangeCooker.
double MinimumMainHeatingEfficiency(const TMinimumEfficiencyInputs &In, double Otherwise,
                                    bool &SingleBurnerRangeCooker);
// The minimum efficiency of the secondary heating by its codes (LPG: the second fuel is bulk
// or bottled LPG), or Otherwise where no row applies.
double MinimumSecondaryHeatingEfficiency(int Group, int SubGroup, int System, bool LPG,
                                         double Otherwise);
// The main system is an electric CPSU (wet, sub-group 7 system 5, or named so).
bool IsElectricCPSU(const TSap2005Run &Run);
// The heater of the cylinder as this run sees it: a storage combi heats its store as a boiler.
HotWaterHeatings CylinderHeaterOfRun(const TSap2005Run &Run);
// The cylinder loss [kWh/day] the Domestic Heating Compliance Guide permits; 0 for a source it
// gives no value for.
double PermittedCylinderLoss(const TSap2005Run &Run);

// ---- Target reference dwelling ----

// Builds the target sub-dwelling from the assessed one (common rules, or the Scottish package
// of the main fuel), calculates it and copies its CO2 per m2 back as Target_Ch and zTarget_Cl.
// A target (or below, a ratings dwelling) left not calculated marks the run's results so.
void TargetReferenceDwelling(TSap2005Run &Run);

// ---- Ratings dwelling ----

// Rebuilds the ratings sub-dwelling as a copy of the assessed one with the ratings'
// assumptions, calculates it and compares the DER with the TER (ChecklistCIFail).
// SecondaryHeatingSubstituted: the run gave a Scottish dwelling without secondary heating the
// stand-in panel heaters, which the copy must not keep.
void RatingsDwelling(TSap2005Run &Run, bool SecondaryHeatingSubstituted);

// ---- The run's entries ----

// Step 20 of the run of an assessed dwelling (nothing for other kinds): checklist values,
// target dwelling, ratings dwelling and the DER/TER comparison.
void AssessedDwellingSteps(TSap2005Run &Run, bool SecondaryHeatingSubstituted);
// Step 23, after the secondary heating has been put back: the zero-carbon assessment of an
// assessed dwelling (nothing for other kinds).
void ZeroCarbonStep(TSap2005Run &Run);
