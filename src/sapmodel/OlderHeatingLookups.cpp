/*
 * Finds heating system and controls rows by group and name, then turns a dwelling's inputs into
 * efficiency and temperature adjustments. The two dwelling-level functions share one path: fetch
 * the system row, replace its efficiency where a declared or database boiler figure applies, fetch
 * the controls row, then work out the adjustments. Rows are copied into the caller's record, so
 * overrides never touch the tables. MissingFields travels with each record as a bit mask, and a
 * bit has to be cleared when its value is supplied from another source. A system that isn't found
 * makes these functions return false, while controls that aren't found only leave out the effects
 * that depend on them.
 */
#include "OlderHeatingLookups.h"

#include "OlderFuelTable.h"
#include "OlderProductRecords.h"
#include "SapTextCodes.h"
#include "SapTextHelpers.h"
#include "common.h"
#include "uBoiler2009.h"
#include "uBuilding.h"

#include <cmath>
#include <span>
#include <utility>

namespace {

// Code is unique only within its Group: "Heat pumps" is 8 in group 1 but 5 in group 3, so lookups
// need both.
struct TSubGroup {
  int Group;
  int Code;
  const char *Name;
};

// Names are matched as exact, case-sensitive text, so respelling one stops its sub-group being
// found. Codes start at 1 because GetHeatingSubGroupCode returns 0 for no match.
constexpr TSubGroup SubGroups[] = {
    {1, 1, "Gas boilers (including LPG) 1998 or later"},
    {1, 2, "Gas boilers (including LPG) pre-1998 with fan-assisted flue"},
    {1, 3, "Gas boilers (including LPG) pre-1998 with balanced or open flue"},
    {1, 4, "Combined primary storage units (CPSU)"},
    {1, 5, "Oil boilers"},
    {1, 6, "Solid fuel boilers"},
    {1, 7, "Electric boilers"},
    {1, 8, "Heat pumps"},
    {1, 9, "Range cooker boilers (mains gas and LPG)"},
    {1, 10, "Range cooker boilers (oil)"},
    {1, 11, "micro-CHP"},
    {2, 1, "Off-peak tariff"},
    {2, 2, "24-hour heating tariff"},
    {3, 1, "Gas-fired warm air with fan-assisted flue"},
    {3, 2, "Gas-fired warm air with balanced or open flue"},
    {3, 3, "Oil-fired warm air"},
    {3, 4, "Electric warm air"},
    {3, 5, "Heat pumps"},
    {4, 1, "Gas"},
    {4, 2, "Solid fuel"},
    {4, 3, "Electric (direct acting)"},
    {4, 4, "Oil"},
    {5, 1, "Miscellaneous"},
    {6, 1, "All"},
    {7, 1, "Off-peak tariff"},
    {7, 2, "Standard tariff"},
};

// Must stay spelled as in SubGroups, since it is compared with caller-supplied names to route heat
// pumps to their own controls.
const QString kHeatPumps = QStringLiteral("Heat pumps");
const QString kNoThermostat = QStringLiteral("No thermostatic control of room temperature");

// Record is cleared before the search, so a miss leaves no values from an earlier row except those
// ClearHeatingSystemRecord keeps. Trim strips blanks from the table's name only; SystemName is
// compared as given. The first matching row wins.
bool FindSystem(std::span<const HeatingSystemRecord> Table, HeatingSystemRecord &Record, int Group,
                const QString &SubGroupName, const QString &SystemName, bool Trim) {
  ClearHeatingSystemRecord(Record);
  const int sub = GetHeatingSubGroupCode(Group, SubGroupName);
  if (sub == 0)
    return false;
  for (const HeatingSystemRecord &r : Table)
    if (r.GroupCode == Group && r.SubGroupCode == sub &&
        (Trim ? r.zSystemName.trimmed() : r.zSystemName) == SystemName) {
      Record = r;
      return true;
    }
  return false;
}

} // namespace

// Fields may combine several hsf bits; bits not named keep their state.
void TakenFromElsewhere(HeatingSystemRecord &Record, std::uint32_t Fields) {
  Record.MissingFields &= ~Fields;
}

// Replaces the space efficiency only when the source column is present and above zero, so an
// absent or zero figure can't wipe out the row's own efficiency. On success the space efficiency
// also stops counting as missing.
void TakeEfficiencyFrom(HeatingSystemRecord &Record, double Efficiency, THeatingSystemField Field) {
  if (Record.isMissing(Field) || !(Efficiency > 0))
    return;
  Record.SpaceEfficiency = Efficiency;
  TakenFromElsewhere(Record, hsfSpaceEfficiency);
}

namespace {

// Tries the whole text as a name first, then as a code followed by a name. The result points into
// the table, or is null if neither form matches.
const HeatingControlsRecord *FindControls(std::span<const HeatingControlsRecord> Table, int Group,
                                          const QString &Name) {
  for (const HeatingControlsRecord &r : Table)
    if (r.GroupCode == Group && r.ControlsName == Name)
      return &r;
  // "2207 Time and temperature zone control": the EPC code, a blank and the name.
  const int blank = Name.indexOf(QLatin1Char(' '));
  bool isCode = false;
  // For "2207 Time and temperature zone control" the blank is at index 4, giving code 2207 and the
  // rest as the name. Text with no blank, or with one at the start, skips the conversion and
  // leaves isCode false.
  const int code = blank > 0 ? Name.left(blank).toInt(&isCode) : 0;
  if (!isCode)
    return nullptr;
  const QString rest = Name.mid(blank + 1);
  // Code and name must both agree within the group, so a known code with a different name is not
  // accepted.
  for (const HeatingControlsRecord &r : Table)
    if (r.GroupCode == Group && r.XMLSystemCode == code && r.ControlsName == rest)
      return &r;
  return nullptr;
}

// Looks only at the hot water source. Callers test TankHeater as well, because a cylinder listed
// here need not be heated by the boiler.
bool IsBoilerFedCylinder(const TOlderHeatingSystemInputs &In) {
  return (In.HotWaterSource == id_HotWaterTank ||
          In.HotWaterSource == id_HotWaterCommunityHeating ||
          In.HotWaterSource == id_HotWaterBoilerWithThermalStore ||
          In.HotWaterSource == id_HotWaterCPSU);
}

// True when hot water comes from the main boiler, in which case the space efficiency adjustment
// also applies to water.
bool WaterFollowsSpace(const TOlderHeatingSystemInputs &In) {
  return (IsBoilerFedCylinder(In) || In.HotWaterSource == id_HotWaterCombiBoiler) &&
         In.TankHeater == id_BoilerFeedz;
}

bool IsUnderfloor(WetHeatingEmitters Emitter) {
  return Emitter == id_WetUnderConcrete || Emitter == id_WetUnderChipBoardz ||
         Emitter == id_WetUnderScreed;
}

// The store's own loss adjustment of the controls' temperature.
double StoreTempAdj(const TOlderHeatingSystemInputs &In) {
  const bool integrated = In.HotWaterSource == id_HotWaterBoilerWithThermalStore &&
                          In.ThermalStoreType == id_IntegratedThermalStoreType;
  // Callers subtract this: controls with an adjustment of 0.6 and a CPSU give 0.5.
  return In.HotWaterSource == id_HotWaterCPSU || integrated ? 0.1 : 0;
}

// The boiler chosen from the product database for a SAP 2005 or SAP 2009/2012 dwelling.
const TBoiler2005 *DatabaseBoiler(const TSAP_V98_Dwelling &D) {
  // The derived dwelling's boiler takes precedence; if it has none, the base dwelling's is used.
  // The pointer is non-owning and may be null, so callers check it.
  if (const auto *v99 = dynamic_cast<const TSAP_V99_Dwelling *>(&D); v99 && v99->Boiler)
    return v99->Boiler.get();
  return D.Boiler.get();
}

} // namespace

int GetHeatingSubGroupCode(int Group, const QString &SubGroupName) {
  for (const TSubGroup &s : SubGroups)
    if (s.Group == Group && SubGroupName == QLatin1String(s.Name))
      return s.Code;
  return 0;
}

// The reverse of GetHeatingSubGroupCode; an unknown pair gives a null string.
QString GetHeatingSubGroupName(int Group, int SubGroupCode) {
  for (const TSubGroup &s : SubGroups)
    if (s.Group == Group && s.Code == SubGroupCode)
      return QLatin1String(s.Name);
  return QString();
}

// The kept name moves out and back: its text is neither copied nor counted.
void ClearHeatingSystemRecord(HeatingSystemRecord &Record) {
  // Besides the name, the LPG efficiency, the two 2009 seasonal efficiencies and the pump
  // electricity survive the clear. Everything else returns to its default, so any further field
  // that must survive has to be carried over here.
  HeatingSystemRecord cleared;
  cleared.zSystemName = std::move(Record.zSystemName);
  cleared.LPGSpaceEfficiency = Record.LPGSpaceEfficiency;
  cleared.Efficiency2009Winter = Record.Efficiency2009Winter;
  cleared.Efficiency2009Summer = Record.Efficiency2009Summer;
  cleared.CentralHeatingPumpElec = Record.CentralHeatingPumpElec;
  Record = std::move(cleared);
}

// Resets only these fields. The controls name, XML code and checklist passes keep their earlier
// values until a found row overwrites the record.
void ClearHeatingControlsRecord(HeatingControlsRecord &Record) {
  Record.GroupCode = 0;
  Record.OrderCode = 0;
  Record.ControlCode = 0;
  Record.Efficiency = 0;
  Record.TempAdj = 0;
  Record.MissingFields = 0;
}

bool GetHeatingSystemRecord(HeatingSystemRecord &Record, int Group, const QString &SubGroupName,
                            const QString &SystemName, int SAPVersion) {
  // Versions from 992 use the 2012 table and lower ones the 2005 table. Both searches ignore
  // blanks around the table's names.
  const bool found =
      SAPVersion >= 992
          ? FindSystem(HeatingSystems2012Table, Record, Group, SubGroupName, SystemName, true)
          : FindSystem(HeatingSystems2005Table, Record, Group, SubGroupName, SystemName, true);
  // A row installed from its code and name alone has no published efficiency: a calculation
  // that needs the table's efficiency refuses, one that takes it from elsewhere goes on.
  if (found && Record.SpaceEfficiency <= 0)
    Record.MissingFields |= hsfSpaceEfficiency;
  return found;
}

// Names must match including blanks, and a row with no efficiency is not flagged as missing here,
// unlike in GetHeatingSystemRecord.
bool GetHeatingSystemRecord2001(HeatingSystemRecord &Record, int Group, const QString &SubGroupName,
                                const QString &SystemName) {
  return FindSystem(HeatingSystemsTable, Record, Group, SubGroupName, SystemName, false);
}

// Returns true with a cleared record when there is no heating group, or for a heat pump under the
// older tables, so true does not always mean a table row was found. FirstName and SecondName serve
// only to recognise heat pumps.
bool GetHeatingControlsRecord(HeatingControlsRecord &Record, int Group, const QString &ControlsName,
                              const QString &FirstName, const QString &SecondName, bool NewerTables,
                              int SAPVersion) {
  ClearHeatingControlsRecord(Record);
  if (Group <= 0 || (FirstName == kHeatPumps && !NewerTables)) {
    if (FirstName == kHeatPumps) {
      Record.ControlsName.clear();
      Record.ControlCode = 1;
    }
    return true;
  }
  const HeatingControlsRecord *found = nullptr;
  if (NewerTables) {
    // The newer tables are searched under group 8 for group 1 heat pumps. The copied row then
    // carries GroupCode 8, so callers' tests for group 1 controls don't match it.
    const int group =
        (FirstName == kHeatPumps || SecondName == kHeatPumps) && Group == 1 ? 8 : Group;
    found = SAPVersion >= 992 ? FindControls(HeatingControls2012Table, group, ControlsName)
                              : FindControls(HeatingControls2005Table, group, ControlsName);
  } else {
    found = FindControls(HeatingControlsTable, Group, ControlsName);
  }
  if (!found)
    return false;
  Record = *found;
  // The tolerance allows for inexact floating-point values: a row holding 0.6 becomes 0.3, while
  // 0.61 is left alone.
  if (NewerTables && SecondName == kHeatPumps && std::abs(Record.TempAdj - 0.6) <= 0.005)
    Record.TempAdj = 0.3;
  return true;
}

// Here each efficiency rule overwrites the one before, so their order sets the priority. A
// condensing gas boiler with a compensator gets 2, underfloor heating raises that to 3, and poor
// controls replace either with -5.
bool GetHeatingSystemRecordTDwelling(const TDwelling &D, const TOlderHeatingSystemInputs &In,
                                     TOlderHeatingSystemResult &Out) {
  Out = TOlderHeatingSystemResult{}; // a record cleared whole
  HeatingSystemRecord &rec = Out.Record;
  // No heating group is a valid case: the result stays at its defaults and the call succeeds.
  if (In.Group <= 0)
    return true;
  if (!GetHeatingSystemRecord2001(rec, In.Group, In.SubGroupName, In.SystemName))
    return false;
  const TBoiler *boiler = D.Boiler.get();
  const SourceOfBoilerEffs source = D.SourceOfBoilerEff;
  if (rec.GroupCode == 1) {
    // Only group 1 rows take a boiler's own figures. If the database is the chosen source but no
    // boiler is present, the table row's values stand.
    if (source == id_SourceOfBoilerEffsSEDBUK) {
      rec.SpaceEfficiency = In.DeclaredSEDBUK;
      rec.FanAssisted = In.FannedFlue;
      TakenFromElsewhere(rec, hsfSpaceEfficiency | hsfFanAssisted);
    } else if (source == id_FromDatabaseSourceOfBoilerEffs && boiler) {
      rec.SpaceEfficiency = boiler->Efficiency;
      rec.FanAssisted = boiler->FanAssist == 2;
      TakenFromElsewhere(rec, hsfSpaceEfficiency | hsfFanAssisted);
    }
  }
  HeatingControlsRecord controls;
  const bool controlsFound = GetHeatingControlsRecord(
      controls, In.Group, In.ControlsName, D.PrimeSubGroupName, D.PrimeTypeName, false, 980);
  const bool gasOrOil = rec.FuelGroup == id_Gas || rec.FuelGroup == id_Oil;
  if (rec.GroupCode == 1 && gasOrOil &&
      (source == id_SourceOfBoilerEffsDefault || source == id_SourceOfBoilerEffsSEDBUK ||
       source == id_FromDatabaseSourceOfBoilerEffs)) {
    const bool gas = rec.FuelGroup == id_Gas;
    // The database boiler's condensing flag counts only when the database is the chosen source, so
    // a boiler left over from another choice has no effect.
    const bool condensing =
        IsCondensingText(In.SystemName) ||
        (source == id_FromDatabaseSourceOfBoilerEffs && boiler && boiler->Condensing == 2);
    if (condensing) {
      if (In.Compensator)
        Out.SpaceEffAdj = gas ? 2 : 1;
      if (IsUnderfloor(In.HeatEmitter) &&
          !(IsBoilerFedCylinder(In) && In.TankHeater == id_BoilerFeedz))
        Out.SpaceEffAdj = gas ? 3 : 2;
    }
    if (controlsFound) {
      if ((controls.GroupCode == 1 && controls.OrderCode == 1) || In.ControlsName == kNoThermostat)
        Out.SpaceEffAdj = -5;
      if (!In.CylinderThermostat || !In.BoilerInterlock)
        Out.SpaceEffAdj = -5;
    }
  }
  // Group 6 never enters the boiler block above, so this assignment overwrites no earlier
  // adjustment.
  if (rec.GroupCode == 6 && controlsFound)
    Out.SpaceEffAdj = controls.OrderCode == 1 ? -10 : controls.OrderCode == 2 ? -5 : 0;
  if (controlsFound)
    Out.TempAdj = controls.TempAdj - StoreTempAdj(In);
  // Must follow every change to SpaceEffAdj, because it copies the final value.
  if (WaterFollowsSpace(In))
    Out.WaterEffAdj = Out.SpaceEffAdj;
  return true;
}

// Unlike GetHeatingSystemRecordTDwelling, the controls penalty is added to the condensing bonus: a
// gas boiler with underfloor heating and no room thermostat ends at 3 - 5 = -2, not -5. This
// version also judges the controls checklist and sets heat pump percentages.
bool GetHeatingSystemRecordV98(const TSAP_V98_Dwelling &D, const TOlderHeatingSystemInputs &In,
                               TOlderHeatingSystemResult &Out) {
  Out = TOlderHeatingSystemResult{}; // a record cleared whole
  HeatingSystemRecord &rec = Out.Record;
  if (In.Group <= 0)
    return true;
  const bool found =
      GetHeatingSystemRecord(rec, In.Group, In.SubGroupName, In.SystemName, In.SAPVersion);
  // A row without a HETAS or LPG figure keeps its own efficiency.
  if (In.HETASApprovedRoomHeater)
    TakeEfficiencyFrom(rec, rec.HETASSpaceEfficiency, hsfHETASSpaceEfficiency);
  // Runs after the HETAS step, so for a secondary heater with either of these fuel ids a usable
  // LPG figure wins over a HETAS one.
  if (In.Secondary) {
    const V98FuelIDs fuel = GetV98FuelIDByName(In.FuelName, false);
    if (fuel == V98FuelIDs(3) || fuel == V98FuelIDs(4))
      TakeEfficiencyFrom(rec, rec.LPGSpaceEfficiency, hsfLPGSpaceEfficiency);
  }
  if (!found)
    return false;
  const TBoiler2005 *boiler = DatabaseBoiler(D);
  const SourceOfBoilerEffs source = In.SourceOfBoilerEff;
  if (rec.GroupCode == 1) {
    if (source == id_SourceOfBoilerEffsSEDBUK) {
      rec.SpaceEfficiency = In.DeclaredSEDBUK;
      rec.FanAssisted = In.FannedFlue;
      TakenFromElsewhere(rec, hsfSpaceEfficiency | hsfFanAssisted);
    } else if (source == id_FromDatabaseSourceOfBoilerEffs && boiler) {
      rec.SpaceEfficiency = boiler->getEfficiencyz();
      rec.FanAssisted = boiler->FanAssist == 2;
      TakenFromElsewhere(rec, hsfSpaceEfficiency | hsfFanAssisted);
      // Both conditions must hold; otherwise the row's pump count and its missing flag stay as
      // they were.
      if (boiler->TableStr == QLatin1String("$141,241") && boiler->CogenSeperateCirculator == 2) {
        rec.NumberOfPumps = 1;
        TakenFromElsewhere(rec, hsfNumberOfPumps);
      }
    }
  }
  HeatingControlsRecord controls;
  const bool controlsFound = GetHeatingControlsRecord(controls, In.Group, In.ControlsName,
                                                      In.SystemName, In.SubGroupName, true, 980);
  const bool gasOrOil = rec.FuelGroup == id_Gas || rec.FuelGroup == id_Oil;
  const bool combi = In.HotWaterSource == id_HotWaterCombiBoiler;
  if (rec.GroupCode == 1 && gasOrOil &&
      (source == id_SourceOfBoilerEffsDefault || source == id_SourceOfBoilerEffsSEDBUK ||
       source == id_FromDatabaseSourceOfBoilerEffs)) {
    const bool gas = rec.FuelGroup == id_Gas;
    // Table 4b names three condensing boilers (106, 121, 123) in lower case: the code tells them.
    const bool condensing =
        IsCondensingText(In.SystemName) || IsCondensingBoilerCode(rec.XMLSystemCode) ||
        (source == id_FromDatabaseSourceOfBoilerEffs && boiler && boiler->Condensing == 2);
    if (condensing) {
      // A combi's water adjustment is fixed here, before any controls penalty. With gas and no
      // room thermostat, space ends at 2 - 5 = -3 while water stays at 2, unless WaterFollowsSpace
      // later copies the space value over it.
      if (In.Compensator) {
        Out.SpaceEffAdj = gas ? 2 : 1;
        if (combi)
          Out.WaterEffAdj = Out.SpaceEffAdj;
      }
      // A separate hot-water-only boiler counts here too, so it also rules out the underfloor
      // bonus.
      const bool cylinderFromBoiler =
          IsBoilerFedCylinder(In) &&
          (In.TankHeater == id_BoilerFeedz || In.TankHeater == id_HotWaterOnlyBoiler);
      if (IsUnderfloor(In.HeatEmitter) && !combi && !cylinderFromBoiler)
        Out.SpaceEffAdj = gas ? 3 : 2;
    }
    if (controlsFound) {
      // The else keeps the penalty to a single 5, even when the room controls, cylinder thermostat
      // and interlock all fall short.
      if ((controls.GroupCode == 1 && controls.OrderCode == 1) || In.ControlsName == kNoThermostat)
        Out.SpaceEffAdj -= 5;
      else if (!In.CylinderThermostat || !In.BoilerInterlock)
        Out.SpaceEffAdj -= 5;
    }
  }
  if (rec.GroupCode == 6 && controlsFound) {
    const int order = controls.OrderCode;
    // Other order codes take the controls' temperature adjustment as the efficiency adjustment.
    Out.SpaceEffAdj = order == 1 || order == 2   ? -10
                      : order == 3 || order == 4 ? -5
                                                 : controls.TempAdj;
  }
  if (controlsFound) {
    const TSAP_Data &data = *D.GetSAP_Data();
    const double tfa = data.TotalFloorArea();
    bool fail;
    THeatingControlsField pass;
    // Each branch sets fail and pass together, so the missing-field test below asks about the same
    // column that was judged. A single-storey dwelling with 70% or more living area uses the small
    // column; otherwise 150 goes to medium and anything larger to large.
    if (data.NumberOfStoreys < 2 && Over(data.LivingArea, tfa) >= 0.7)
      fail = !controls.ChecklistControlsSmallPass, pass = hcfChecklistControlsSmallPass;
    else if (tfa <= 150)
      fail = !controls.ChecklistControlsMediumPass, pass = hcfChecklistControlsMediumPass;
    else
      fail = !controls.ChecklistControlsLargePass, pass = hcfChecklistControlsLargePass;
    // Heat pumps replace the size-based choice, whatever the floor area.
    if (In.SystemName.toUpper().contains(QLatin1String("HEAT PUMP")) ||
        In.SubGroupName.toUpper().contains(QLatin1String("HEAT PUMP")))
      fail = !controls.ChecklistControlsHeatPumpPass, pass = hcfChecklistControlsHeatPumpPass;
    // a pass the table does not hold judges nothing, unless a rule below passes the controls
    bool notAssessed = controls.isMissing(pass);
    if (rec.FuelGroup == id_Gas || rec.FuelGroup == id_Oil || rec.FuelGroup == id_Solid) {
      // These controls pass outright for gas, oil and solid fuel, clearing both flags even where
      // the table holds no pass value.
      if (controls.XMLSystemCode == 2602 || controls.XMLSystemCode == 2604)
        fail = notAssessed = false;
      if (rec.FuelGroup == id_Solid && (rec.XMLSystemCode == 631 || rec.XMLSystemCode == 632) &&
          controls.XMLSystemCode == 2601)
        fail = notAssessed = false;
    }
    // The two results are never both true: a missing pass is reported as not assessed rather than
    // as a failure.
    Out.ChecklistFail = fail && !notAssessed;
    Out.ChecklistNotAssessed = notAssessed;
    Out.TempAdj = controls.TempAdj - StoreTempAdj(In);
  }
  if (WaterFollowsSpace(In))
    Out.WaterEffAdj = Out.SpaceEffAdj;
  // Applies to group 1 heat pumps feeding radiators. These percentages are separate outputs and
  // leave the efficiency adjustments above unchanged.
  if (In.SubGroupName.toUpper() == QLatin1String("HEAT PUMPS") && In.Group == 1 &&
      In.HeatEmitter == id_WetEmmitterRadsz) {
    Out.SpaceEffPercent = In.Compensator ? 75 : 70;
    // Water gets its percentage only for a tank heated by a boiler option with no immersion
    // supplement; otherwise WaterEffPercent keeps its default.
    if (In.HotWaterSource == id_HotWaterTank &&
        (In.TankHeater == id_BoilerFeedz || In.TankHeater == id_HotWaterOnlyBoiler) &&
        !In.HeatPumpSupplementedByImmersion)
      Out.WaterEffPercent = 70;
  }
  return true;
}
