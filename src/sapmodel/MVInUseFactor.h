#pragma once
// In-use factors of mechanical ventilation (product table 329, format 430): the factors on the
// specific fan power by duct kind and on the heat-recovery efficiency by duct insulation, and
// the lookups that pick them for a dwelling's ventilation.

#include <QString>
#include <cstdint>
#include <vector>

struct TMVInUseFactorValues {
  std::int32_t SystemType = 0;
  double SFPFlexDuctAdg = 0;
  double SFPRidgedDuctAdg = 0;
  double SFPNoDuctAdg = 0;
  double MVHREffAdgForUninsulatedDucting = 0;
  double MVHREffAdgForInsulatedDucting = 0;
  // under an approved installation scheme
  double App_SFPFlexDuctAdg = 0;
  double App_SFPRidgedDuctAdg = 0;
  double App_SFPNoDuctAdg = 0;
  double App_MVHREffAdgForUninsulatedDucting = 0;
  double App_MVHREffAdgForInsulatedDucting = 0;
  QString Updated;
  QString OriginalStr;
};

// One line of the in-use factor table; a field that does not read is -1.
TMVInUseFactorValues ParseMVInUseFactorLine(const QString &StringToParse);

// Factor on the specific fan power; 1.0 when the list has no record for the ventilation type.
// VentType is a BuildingVentilationsV98 value, DuctKind the dwelling's zMechVentDuctType.
double GetMVInUseFactorSFP(const std::vector<TMVInUseFactorValues> &Factors, int VentType,
                           int DuctKind, bool Approved, bool InsulatedDucts, int SAPVersion,
                           bool DuctFromDatabase);
// Factor on the heat-recovery efficiency; 1.0 when none.
double GetMVInUseFactorHR(const std::vector<TMVInUseFactorValues> &Factors, int VentType,
                          int DuctKind, bool Approved, bool InsulatedDucts, int SAPVersion);
