#pragma once
// Renewables of the SAP 2009/2012 worksheet: the radiation on a collector or array surface
// (SAP 2009 table, SAP 2012 Appendix U), the photovoltaic arrays, the wind turbine, the hydro
// generator, the alternative technologies and the Appendix Q items.

#include "Sap_Var.h"

struct TV99CalcRun;
class TTable171PostcodeRegion2012;

// The SAP 2009 annual radiation [kWh/m2] of a pitch code 1..5 and orientation code 1..5; 0 for
// other codes.
double AnnualRadiation2009(int PitchCode, int OrientationCode);
// Overshading factor of codes 0 heavy, 1 significant, 2 modest, 3 none or very little; 0 for
// any other code.
double OvershadingFactor(int Code);

// The ratio of the radiation on a surface to the horizontal radiation in a month (U3.2). The
// latitude is the district record's for the heat-demand and EPC-cost companions with one.
double RadiationFactorOnSurface(int PitchCode, int Month, const TTable171PostcodeRegion2012 *Region,
                                V98SAPTypes Kind, int OrientationCode);
// The annual radiation on the surface [kWh/m2]: with the district's horizontal radiation for
// the heat-demand and EPC-cost companions that have a record, else the UK average.
double AnnualRadiationOnSurface(int PitchCode, int OrientationCode,
                                const TTable171PostcodeRegion2012 *Region, V98SAPTypes Kind);
// The month's share of the annual radiation, scaled to 8.76 (a year's hours / 1000).
double MonthlyRadiationShare(int PitchCode, int Month, double AnnualRadiation,
                             const TTable171PostcodeRegion2012 *Region, V98SAPTypes Kind,
                             int OrientationCode);
// The annual radiation a run uses for a surface: the SAP 2009 table below version 992, the
// Appendix U surface from 992.
double AnnualRadiationForRun(const TV99CalcRun &Run, int PitchCode, int OrientationCode);

// (233), the electricity of the three arrays [kWh/year].
double PhotovoltaicElectricity(const TV99CalcRun &Run);
// The electricity valued for cost: for the ratings, improved and improved-EPC companions the
// arrays not excluded from the rated value, else (233).
double PhotovoltaicElectricityValued(const TV99CalcRun &Run);

// The renewables step: the arrays' radiation and overshading, (233) and the electricity valued
// for cost, the wind turbine's speed, power and electricity, the hydro generation, the prices
// and costs of the alternative technologies and the results of the Appendix Q items.
void Renewables(TV99CalcRun &Run);
