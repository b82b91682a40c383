// The records of the main and secondary heating systems and their controls, with the
// dwelling's overrides and the efficiencies the later sections use.
#include "OlderHeatingLookups.h"
#include "SAP_Data.h"
#include "Sap2005Run.h"
#include "common.h"
#include "uBuilding.h"
#include "uCalculationRefusal.h"

namespace {

constexpr int SapVersion2005Tables = 980;
constexpr int RoomHeatersControlsGroup = 4;
constexpr int UnderfloorSubGroupA = 1;
constexpr int UnderfloorSubGroupB = 8;

// Gathers the input of one system lookup. The branch picks the fields that differ between the main
// and the secondary system; everything after it describes the dwelling and is the same for both.
TOlderHeatingSystemInputs SystemInputs(const TSap2005Run &Run, bool Secondary) {
  const TSAP_Data &d = Run.D;
  const TSAP_V9x_Data &v = Run.V;
  TOlderHeatingSystemInputs in;
  in.Secondary = Secondary;
  in.SAPVersion = SapVersion2005Tables;
  if (Secondary) {
    in.Group = v.SecondHeatingGroup;
    in.SubGroupName = v.SecondSubGroupName;
    in.SystemName = v.SecondTypeName;
    in.ControlsName = v.SecondControlsName;
    in.FuelName = v.SecondFuelName;
    in.HETASApprovedRoomHeater = d.isHETASSecondSolidFuelRoomHeater;
  } else {
    in.Group = v.PrimeHeatingGroup;
    in.SubGroupName = v.PrimeSubGroupName;
    in.SystemName = v.PrimeTypeName();
    in.ControlsName = v.PrimeControlsName;
    in.HETASApprovedRoomHeater = d.isHETASPrimSolidFuelRoomHeater;
  }
  in.HeatEmitter = d.WetHeatingEmitter;
  in.SourceOfBoilerEff = v.SourceOfBoilerEff;
  in.DeclaredSEDBUK = d.DeclaredSEDBUK;
  in.HotWaterSource = v.HotWaterSource;
  in.ThermalStoreType = d.ThermalStoreType;
  in.FannedFlue = d.SEDBUKFannedFlue;
  // Either kind of compensator sets the one flag, so the lookup cannot tell them apart.
  in.Compensator = d.CombiWithLoadCompensator || d.CombiWithWeatherCompensator;
  in.CylinderThermostat = d.zCylinderStat;
  in.BoilerInterlock = d.BoilerInterlock;
  in.TankHeater = d.TankHeater;
  in.HeatPumpSupplementedByImmersion = d.HeatPumpSupplementedByImmersion;
  return in;
}

} // namespace

// Gives the heating and gains sections the same refusal helper, bound to this dwelling and to the
// 2005 and 2009 tables.
TOlderHeatingRefusals Sap2005Refusals(const TSap2005Run &Run) {
  return TOlderHeatingRefusals(Run.Dwelling, TOlderHeatingTables::Sap2005And2009);
}

// The order matters: the records are looked up, the dwelling's overrides are applied to them, the
// needed fields are required, and only then are the values handed on and the efficiencies derived.
// GainsTemperatureAndSpaceHeating reads the results from Run.
void HeatingSystemsAndControls(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  TSAP_V9x_Data &v = Run.V;
  const TOlderHeatingRefusals refuse = Sap2005Refusals(Run);

  if (!GetHeatingControlsRecord(Run.MainControls, v.PrimeHeatingGroup, v.PrimeControlsName,
                                v.PrimeSubGroupName, v.PrimeTypeName(), true, SapVersion2005Tables))
    refuse.ControlsNotFound(THeatingRole::MainControls, v.PrimeHeatingGroup, v.PrimeControlsName);
  v.GlobalPrimHeatingControl = Run.MainControls;
  // The secondary system's controls are not asked for in the heating dialogs: a failed lookup
  // leaves a blank record, which only the unacceptable-controls test reads.
  GetHeatingControlsRecord(Run.SecondControls, v.SecondHeatingGroup, v.SecondControlsName,
                           v.PrimeSubGroupName, v.PrimeTypeName(), true, SapVersion2005Tables);

  TOlderHeatingSystemResult main;
  if (!GetHeatingSystemRecordV98(Run.Dwelling, SystemInputs(Run, false), main))
    refuse.SystemNotFound(THeatingRole::MainSystem, v.PrimeHeatingGroup, v.PrimeSubGroupName,
                          v.PrimeTypeName());
  TOlderHeatingSystemResult second;
  if (!GetHeatingSystemRecordV98(Run.Dwelling, SystemInputs(Run, true), second))
    refuse.SystemNotFound(THeatingRole::SecondarySystem, v.SecondHeatingGroup, v.SecondSubGroupName,
                          v.SecondTypeName);
  // From here on the overrides work on the records in Run, through the references m and s, and no
  // longer on the lookup results.
  Run.MainSystem = main.Record;
  Run.SecondSystem = second.Record;
  Run.MainSpaceAdjustment = main.SpaceEffAdj;
  Run.MainWaterAdjustment = main.WaterEffAdj;
  // Only the main system's temperature adjustment is kept in Run; it becomes Box[71] of the gains
  // section.
  Run.ControlTemperatureAdjustment = main.TempAdj;
  d.PrimSpaceEffPercentAdj = main.SpaceEffPercent;
  d.PrimWaterEffPercentAdj = main.WaterEffPercent;
  v.ChecklistPrimeControlsFail = main.ChecklistFail;
  v.ChecklistPrimeControlsNotAssessed = main.ChecklistNotAssessed;
  Run.SecondSpaceAdjustment = second.SpaceEffAdj;
  d.SecondSpaceEffPercentAdj = second.SpaceEffPercent;
  d.SecondWaterEffPercentAdj = second.WaterEffPercent;
  v.ChecklistSecondControlsFail = second.ChecklistFail;
  v.ChecklistSecondControlsNotAssessed = second.ChecklistNotAssessed;

  HeatingSystemRecord &m = Run.MainSystem;
  HeatingSystemRecord &s = Run.SecondSystem;
  d.PrimeControl = Run.MainControls.ControlCode;
  d.PrimeControlEff = Run.MainControls.Efficiency;
  d.PrimeControlTemp = Run.MainControls.TempAdj;
  v.PrimeControlXMLCode = Run.MainControls.XMLSystemCode;
  // A declared efficiency replaces the one from the table. It is reported through
  // TakenFromElsewhere before the Require calls below ask for the same field.
  if (d.SecondHeatingUseManuSEDBUK) {
    s.SpaceEfficiency = d.SecondHeatingDeclaredSEDBUK;
    TakenFromElsewhere(s, hsfSpaceEfficiency);
  }
  // The main system's declared room heater efficiency is used only if the controls found belong to
  // the room heater group; the flag alone is not enough.
  if (Run.MainControls.GroupCode == RoomHeatersControlsGroup && v.PrimaryRoomHeatingUseManuSEDBUK) {
    m.SpaceEfficiency = d.PrimaryRoomHeatingDeclaredSEDBUK;
    TakenFromElsewhere(m, hsfSpaceEfficiency);
  }
  // For these two subgroups of wet systems the emitter decides responsiveness and heating type,
  // whatever the table gave. The choice reaches Box[70] through the type and Box[72] through the
  // responsiveness: a rise of 6 from gains adds 0.4 at 1.0 but only 0.1 at 0.25.
  if (v.PrimeHeatingGroup == id_Wet &&
      (m.SubGroupCode == UnderfloorSubGroupA || m.SubGroupCode == UnderfloorSubGroupB)) {
    if (d.WetHeatingEmitter == id_WetUnderConcrete)
      m.Responsiveness = 0.25, m.Table4HeatingType = 4;
    else if (d.WetHeatingEmitter == id_WetUnderScreed)
      m.Responsiveness = 0.75, m.Table4HeatingType = 2;
    else
      m.Responsiveness = 1.0, m.Table4HeatingType = 1;
    // Both fields are named in one call because each of the three emitter cases sets the pair.
    TakenFromElsewhere(m, hsfResponsiveness | hsfTable4HeatingType);
  }
  if (d.SEDBUKFannedFlue)
    TakenFromElsewhere(m, hsfFanAssisted);
  // What every run reads of the systems and the main controls (boxes (71), (72), (83) and the
  // pump gains); the other values are required where their sections read them.
  if (v.PrimeHeatingGroup > id_UndefinedHeatingSystemGroup) {
    for (THeatingSystemField f : {hsfSpaceEfficiency, hsfResponsiveness, hsfNumberOfPumps})
      refuse.Require(m, THeatingRole::MainSystem, f);
    refuse.Require(Run.MainControls, THeatingRole::MainControls, hcfTempAdj);
  }
  if (v.SecondHeatingGroup > id_UndefinedHeatingSystemGroup)
    refuse.Require(s, THeatingRole::SecondarySystem, hsfSpaceEfficiency);
  // Copied only after the overrides, so these fields carry the emitter's heating type and
  // responsiveness and not those of the table.
  d.PrimTable4HeatingType = m.Table4HeatingType;
  d.PrimeResponc = m.Responsiveness;
  d.PrimeNumberOfPumps = m.NumberOfPumps;
  // The flue flag can only switch the fan on. When it is off, the value from the system record
  // stands.
  if (d.SEDBUKFannedFlue)
    m.FanAssisted = true;
  d.PrimeFanAssisted = m.FanAssisted;
  // Assigned after the last change to m and s, so that the declared efficiencies, the emitter
  // values and the fan flag are included.
  v.GlobalPrimeHeatingSystem = m;
  v.GlobalSecondSystem = s;

  d.SecondControl = Run.SecondControls.ControlCode;
  d.SecondControlEff = Run.SecondControls.Efficiency;
  d.SecondControlTemp = Run.SecondControls.TempAdj;
  v.SecondControlXMLCode = Run.MainControls.XMLSystemCode;
  d.SecondTable4HeatingType = s.Table4HeatingType;
  d.SecondResponc = s.Responsiveness;
  d.SecondNumberOfPumps = s.NumberOfPumps;
  d.SecondFanAssisted = s.FanAssisted;

  // Keeps the efficiency with overrides but before the percentage and the adjustment below.
  d.SpaceHeatingUnadjustedEfficiency = m.SpaceEfficiency;
  // The percentage scales the efficiency first and the adjustment is then added in points. With 90
  // percent, an efficiency of 80 and an adjustment of -5 the result is 72 - 5 = 67; the other
  // order would give 67.5.
  Run.MainSpaceEfficiency =
      d.PrimSpaceEffPercentAdj / 100 * m.SpaceEfficiency + Run.MainSpaceAdjustment;
  // The secondary efficiency takes only the additive adjustment; its percentage is stored in d and
  // not applied here.
  Run.SecondSpaceEfficiency = s.SpaceEfficiency + Run.SecondSpaceAdjustment;
  // Water heating starts from the main system's space efficiency, with its own adjustment in place
  // of the space one: 80 with -5 gives 75. PrimWaterEffPercentAdj is not applied at this point.
  d.PrimeWaterEff = m.SpaceEfficiency + Run.MainWaterAdjustment;
}
