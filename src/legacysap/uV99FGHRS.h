#pragma once
// Flue-gas heat recovery of the SAP 2009/2012 worksheet: the heat the system recovers for water
// heating (BoxG6, equations G1, G2, G5, G6) and the water-heating saving of its photovoltaic
// module (Box63FGHRS, GBoxes).

struct TV99CalcRun;

// The five boiler predicates.
bool IsPrimaryStorageCombiBoiler(const TV99CalcRun &Run);
bool IsInstCombiWithKeepHot(const TV99CalcRun &Run);
bool IsInstCombiWithoutKeepHot(const TV99CalcRun &Run);
bool IsCloseCoupledHotWaterStore(const TV99CalcRun &Run);
bool IsCombiWithKeepHot(const TV99CalcRun &Run);

// The store factor F of a store volume [litres].
double FGHRSStoreFactor(double StoreVolume);

// The photovoltaic module's saving alone; run before (64) is formed.
void CalcFGHRSPhotovoltaicModule(TV99CalcRun &Run);
// The heat recovered and the module's saving; needs (98), (204) and (205).
void CalcFGHRValues(TV99CalcRun &Run, bool FittedToFirstMainHeatingSystem);
