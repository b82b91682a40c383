#pragma once
// The compliance checklist values of a SAP 2009/2012 calculation: summer overheating by
// Appendix P (over the eight orientations for a dwelling facing east/west), the minimum heating
// efficiencies, the fabric U-values against their limits, the other failures with their texts,
// the air pressure test, hot-water storage, cylinder loss and solar storage. The checklist
// report prints what this step stores.

#include "Sap_Var.h"

#include <QString>

struct TV99CalcRun;

// Mean external temperature [C] of a summer month for a climate region (0, the UK average):
// the SAP 2012 Table U1 at version 992, the SAP 2009 table below it.
double SummerMeanExternalTemperature(int Version, int Region, int Month);

// Appendix P for June to August with the dwelling's present facing: BoxP3 to BoxP7, HvSummer,
// the summer heat-loss coefficient, DeltaTMass and Tthreshold (the hottest month's (P7)).
void SummerOverheatingCalc(TV99CalcRun &Run);
using TV99SummerCalc = void (*)(TV99CalcRun &);
// Step 1: one summer calculation, or for a dwelling facing east/west one per compass facing and
// one more for the hottest, the faces set back to east/west afterwards; then the overheating
// failure. Calc is the calculation run each time.
void SummerOverheating(TV99CalcRun &Run, TV99SummerCalc Calc = SummerOverheatingCalc);

// The minimum efficiency [%] of the main heating system P by its group, sub-group, system code,
// fuel group and XML code; Start when no rule applies. RangeCooker tells a single-burner gas
// range cooker.
struct TV99MinimumEfficiency {
  double Minimum = 0;
  bool RangeCooker = false;
};
TV99MinimumEfficiency MainHeatingMinimumEfficiency(const TV99CalcRun &Run,
                                                   const HeatingSystemRecord &P, double Start);
// The minimum efficiency [%] of the secondary heater S; Start when no rule applies.
double SecondaryHeaterMinimumEfficiency(const HeatingSystemRecord &S, int SecondFuelID,
                                        double Start);

// The separate checks, in the order the step runs them (steps 2 to 9).
void HeatingEfficiencyChecks(TV99CalcRun &Run);
void FabricUvalueChecks(TV99CalcRun &Run);
void OtherChecklistFailures(TV99CalcRun &Run);
void SecondaryHeaterEfficiencyCheck(TV99CalcRun &Run);
void PressureTestCheck(TV99CalcRun &Run);
void HotWaterStorageChecks(TV99CalcRun &Run);
void CylinderLossCheck(TV99CalcRun &Run);
void SolarStorageCheck(TV99CalcRun &Run);

// The whole step of the worksheet driver: the summer calculation for every kind, the other
// checks for the kinds each applies to.
void ChecklistValues(TV99CalcRun &Run);
