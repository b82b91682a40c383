#pragma once
// Sections (5) and (6) of the SAP 2009/2012 worksheet: the lighting and appliance energy of
// Appendix L, the internal gains (66) to (73) with the reduced gains of regulation compliance,
// the solar gains (83), the total gains (84), each also for the cooling months June to August.

struct TV99CalcRun;

// The reduced internal gains of regulation compliance apply: the assessed, target, fabric and
// standard-case dwellings outside a Northern Ireland benchmark run.
bool UsesReducedGains(const TV99CalcRun &Run);
// The low-energy fraction of the fixed lighting the run uses.
double LowEnergyLightingFractionV99(const TV99CalcRun &Run);
// Gl: the light let in by the windows and rooflights over the floor area.
double LightGlazingRatio(const TV99CalcRun &Run);
// C2 of a glazing ratio.
double DaylightFactorC2(double Gl);

void InternalAndSolarGains(TV99CalcRun &Run);
