#pragma once
// Section (2) of the SAP 2009/2012 worksheet: infiltration (6a) to (21), monthly wind (22) to
// (22b), mechanical ventilation (23a) to (23c), the effective air change rate (25), the air
// change rates of Appendix Q items and the mechanical-ventilation lines of the checklist.

#include "Sap_Var.h"

#include <QString>

struct TV99CalcRun;

void Ventilation(TV99CalcRun &Run);

// Effective air change rate (25) of a month for a ventilation kind from (22b) and (23b), (23c);
// Written false for an undefined kind (the box is then left alone).
double EffectiveAirChangeRate(BuildingVentilationsV98 Kind, double Box22b, double Box23b,
                              double Box23c, bool &Written);

struct TMechVentChecklist {
  QString Achieved;
  QString Limit;
  bool Fail = false;
};
// The checklist lines of a mechanical ventilation kind (both empty and no failure for the
// natural kinds); Efficiency [%] is read for MVHR only.
TMechVentChecklist MechVentChecklistLines(BuildingVentilationsV98 Kind, double SFP,
                                          double Efficiency);
