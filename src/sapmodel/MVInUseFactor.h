#pragma once
// In-use factors of mechanical ventilation (product table 329, format 430): the factors on the
// specific fan power by duct kind and on the heat-recovery efficiency by duct insulation, the
// lookups that pick them for a dwelling's ventilation, and the defaults the SAP 2005 engine
// uses for a unit without product data.

#include "OlderProductRecords.h"

#include <QString>
#include <cstdint>
#include <vector>

class TMVInUseFactor : public TProductLineRecord {
public:
  // One line of the table; never raises: a field that does not read is -1.
  explicit TMVInUseFactor(const QString &StringToParse);
  TMVInUseFactor() = default;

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

// The records of the product database's in-use factor list, in list order (not owned).
using TMVInUseFactorList = std::vector<const TMVInUseFactor *>;

// Factor on the specific fan power; 1.0 when the list has no record for the ventilation type.
// VentType is a BuildingVentilationsV98 value, DuctKind the dwelling's zMechVentDuctType.
double GetMVInUseFactorSFP(const TMVInUseFactorList &Factors, int VentType, int DuctKind,
                           bool Approved, bool InsulatedDucts, int SAPVersion,
                           bool DuctFromDatabase);
// Factor on the heat-recovery efficiency; 1.0 when none.
double GetMVInUseFactorHR(const TMVInUseFactorList &Factors, int VentType, int DuctKind,
                          bool Approved, bool InsulatedDucts, int SAPVersion);
// The SAP 2005 defaults by duct kind (0 flexible, 1 rigid, 2 none): for decentralised extract
// ventilation (8) 1.45, 1.3, 1.15, for any other ventilation 1.7, 1.4, 1.0; 1.0 for any other
// duct kind.
double GetDefaultMVInUseFactor(int VentType, int DuctKind);
