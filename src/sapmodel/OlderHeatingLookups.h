#pragma once
// Heating-system and control lookups of the older SAP engines over the program-wide tables of
// Sap_Var.h, and the efficiency and temperature adjustments derived from a dwelling's boiler
// inputs. Each routine reads only its arguments, the dwelling it is handed and those tables.
// A lookup that finds nothing returns false with a cleared record; it never raises.

#include "Sap_Var.h"

#include <QString>

class TDwelling;
class TSAP_V98_Dwelling;

// The code of a sub-group name within its heating group; 0 when the group has no such name.
int GetHeatingSubGroupCode(int Group, const QString &SubGroupName);
// The name of a sub-group code within its heating group; empty when the group has no such code.
QString GetHeatingSubGroupName(int Group, int SubGroupCode);

// A value of the record that the dwelling's own data replaced: no longer missing.
void TakenFromElsewhere(HeatingSystemRecord &Record, std::uint32_t Fields);
// SpaceEfficiency := Efficiency, a field of the row (HETAS or LPG), when the row gives it; a row
// without the figure keeps its own efficiency.
void TakeEfficiencyFrom(HeatingSystemRecord &Record, double Efficiency, THeatingSystemField Field);

// Zero every field but zSystemName, LPGSpaceEfficiency, the two 2009 efficiencies and
// CentralHeatingPumpElec.
void ClearHeatingSystemRecord(HeatingSystemRecord &Record);
// Zero GroupCode, OrderCode, ControlCode, Efficiency and TempAdj; the rest is kept.
void ClearHeatingControlsRecord(HeatingControlsRecord &Record);

// The system of that group, sub-group name and (trimmed) name in the table of the version
// (SAP 2005/2009 below 992, SAP 2012 from 992). An entry without a published efficiency (0 or
// below) is found with its space efficiency marked missing.
bool GetHeatingSystemRecord(HeatingSystemRecord &Record, int Group, const QString &SubGroupName,
                            const QString &SystemName, int SAPVersion);
// The same over the SAP 2001 table, names compared untrimmed.
bool GetHeatingSystemRecord2001(HeatingSystemRecord &Record, int Group, const QString &SubGroupName,
                                const QString &SystemName);
// The controls of that group and name. Group 0 or below is "no system" (true). Heat pumps
// (either name "Heat pumps") of group 1 are searched in group 8 of the newer tables. A name
// "<EPC code> <name>" finds the entry of that code and name when no entry has the whole text.
bool GetHeatingControlsRecord(HeatingControlsRecord &Record, int Group, const QString &ControlsName,
                              const QString &FirstName, const QString &SecondName, bool NewerTables,
                              int SAPVersion);

// What the two dwelling lookups take of the heating dialogs' choices.
struct TOlderHeatingSystemInputs {
  int Group = 0;
  QString SubGroupName;
  QString SystemName;
  QString ControlsName;
  WetHeatingEmitters HeatEmitter = id_WetEmmitterUndefined;
  SourceOfBoilerEffs SourceOfBoilerEff = id_UndefinedSourceOfBoilerEffs;
  double DeclaredSEDBUK = 0; // [%]
  HotWaterSources HotWaterSource = id_UndefinedHotWaterSource;
  ThermalStoreTypes ThermalStoreType = id_UndefinedThermalStoreType;
  bool FannedFlue = false;
  bool Compensator = false;
  bool CylinderThermostat = false;
  bool BoilerInterlock = false;
  HotWaterHeatings TankHeater = id_UndefinedHotWaterHeating;
  // SAP 2005 and 2009/2012 only.
  bool HETASApprovedRoomHeater = false;
  bool HeatPumpSupplementedByImmersion = false;
  bool Secondary = false;
  QString FuelName;
  int SAPVersion = 980;
};

struct TOlderHeatingSystemResult {
  HeatingSystemRecord Record;
  double SpaceEffAdj = 0;  // [percentage points]
  double WaterEffAdj = 0;  // [percentage points]
  double CommonEffAdj = 0; // always 0; the caller adds it to both
  double TempAdj = 0;      // [C]
  double SpaceEffPercent = 100;
  double WaterEffPercent = 100;
  bool ChecklistFail = false;
  // The checklist pass the controls need is not installed: they are not judged (and not failed).
  bool ChecklistNotAssessed = false;
};

// The system and its adjustments for the SAP 2001 dwelling handed in (its own
// SourceOfBoilerEff is used, not the input's). False when the system is not found.
bool GetHeatingSystemRecordTDwelling(const TDwelling &Dwelling, const TOlderHeatingSystemInputs &In,
                                     TOlderHeatingSystemResult &Out);
// The same for a SAP 2005 or 2009/2012 dwelling (the family member its caller chose).
bool GetHeatingSystemRecordV98(const TSAP_V98_Dwelling &Dwelling,
                               const TOlderHeatingSystemInputs &In, TOlderHeatingSystemResult &Out);
