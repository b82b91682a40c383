/*
 * Calculates a SAP 2001 dwelling from its heating records to its compliance results, and holds the
 * first steps itself: reset, linked U-values, heating records, dimensions, ventilation and fabric
 * loss. Each step takes the same TSap2001Run, reads the dwelling through it and leaves its results
 * in the run, in the dwelling's fields or in its Box array. Later steps read boxes that earlier
 * ones wrote, so the order in RunSap2001Worksheet is part of the calculation. A missing record or
 * value ends the run through a refusal, and the registered engine then clears the results.
 */
#include "Sap2001Run.h"

#include "OlderCalcHelpers.h"
#include "OlderHeatingLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uCalculationRefusal.h"

#include <cmath>

namespace {

constexpr int Sap2001LookupVersion = 980;

// Secondary switches only the group and the three names; the boiler, flue, store and hot water
// values are the dwelling's own and go into both lookups.
TOlderHeatingSystemInputs SystemInputs(const TDwelling &d, bool Secondary) {
  TOlderHeatingSystemInputs in;
  in.Group = Secondary ? d.SecondHeatingGroup : d.PrimeHeatingGroup;
  in.SubGroupName = Secondary ? d.SecondSubGroupName : d.PrimeSubGroupName;
  in.SystemName = Secondary ? d.SecondTypeName : d.PrimeTypeName;
  in.ControlsName = Secondary ? d.SecondControlsName : d.PrimeControlsName;
  in.HeatEmitter = d.WetHeatingEmitter;
  in.SourceOfBoilerEff = d.SourceOfBoilerEff;
  in.DeclaredSEDBUK = d.DeclaredSEDBUK;
  in.HotWaterSource = d.HotWaterSource;
  in.ThermalStoreType = d.ThermalStoreType;
  in.FannedFlue = d.SEDBUKFannedFlue;
  in.Compensator = d.CombiWithCompensatro;
  in.CylinderThermostat = d.zCylinderStat;
  in.BoilerInterlock = d.BoilerInterlock;
  in.TankHeater = d.TankHeater;
  in.Secondary = Secondary;
  in.SAPVersion = Sap2001LookupVersion;
  return in;
}

// What every run reads of the main system and its controls, and of the secondary system (the
// Southern Ireland pump electricity counts its pumps in every run); a value the row leaves
// empty stops the calculation instead of entering it as 0.
void RequireSap2001HeatingValues(const TSap2001Run &Run) {
  const TDwelling &d = Run.Dwelling;
  const TOlderHeatingRefusals refuse = Run.Refusals();
  if (d.PrimeHeatingGroup > id_UndefinedHeatingSystemGroup) {
    const HeatingSystemRecord &m = Run.MainSystem;
    for (THeatingSystemField f :
         {hsfSpaceEfficiency, hsfTable4HeatingType, hsfResponsiveness, hsfNumberOfPumps})
      refuse.Require(m, THeatingRole::MainSystem, f);
    // The type is later the table row for box (70), which becomes 0 outside 1 to 7; refusing here
    // keeps that 0 from passing as a temperature.
    if (m.Table4HeatingType < 1 || m.Table4HeatingType > 7)
      refuse.Table4HeatingTypeOutside(m, THeatingRole::MainSystem, m.Table4HeatingType);
    const HeatingControlsRecord &c = Run.MainControls;
    refuse.Require(c, THeatingRole::MainControls, hcfControlCode);
    refuse.Require(c, THeatingRole::MainControls, hcfTempAdj);
    // Box (74) takes the same three types and becomes 0 for others, which would leave out the
    // cooler rest of the dwelling.
    if (c.ControlCode < 1 || c.ControlCode > 3)
      refuse.Refuse(
          c, THeatingRole::MainControls,
          QStringLiteral("a control type (%1) outside the types 1 to 3").arg(c.ControlCode));
  }
  if (d.SecondHeatingGroup > id_UndefinedHeatingSystemGroup)
    refuse.Require(Run.SecondSystem, THeatingRole::SecondarySystem, hsfNumberOfPumps);
}

} // namespace

TSap2001Run::TSap2001Run(TDwelling &ADwelling, TLinkedUvalueLookup ALinkedUvalue)
    : Dwelling(ADwelling), LinkedUvalue(std::move(ALinkedUvalue)) {}

TOlderHeatingRefusals TSap2001Run::Refusals() const {
  return TOlderHeatingRefusals(Dwelling, TOlderHeatingTables::Sap2001);
}

void RunSap2001Worksheet(TSap2001Run &Run) {
  const TOlderCalculationScope inProgress;
  TDwelling &d = Run.Dwelling;
  d.NeedsRecalc = true; // until the run completes
  ResetSap2001Results(Run);
  RefreshSap2001LinkedUvalues(Run);
  Sap2001HeatingRecords(Run);
  // Clears boxes (7) to (145), so no step that writes one of them can move ahead of it.
  Sap2001Dimensions(Run);
  Sap2001Ventilation(Run);
  Sap2001FabricHeatLoss(Run);
  Sap2001WaterHeating(Run);
  Sap2001Gains(Run);
  Sap2001SpaceHeatingRequirement(Run);
  Sap2001FuelCostsAndRating(Run);
  Sap2001CarbonIndex(Run);
  Sap2001Compliance(Run);
  d.NeedsRecalc = false;
}

void RegisterSap2001Engine(TLinkedUvalueLookup LinkedUvalue) {
  TDwelling::RegisterSap2001Engine([LinkedUvalue](TDwelling &d, bool) {
    RunRefusableCalculation(
        d,
        [&] {
          // The context is built anew for each calculation, because the steps rely on its members
          // starting at their defaults.
          TSap2001Run run(d, LinkedUvalue);
          RunSap2001Worksheet(run);
        },
        [&](const QString &) { d.ClearCalculationResults(); });
  });
}

// The dwelling outlives the run, so failure flags raised by an earlier calculation have to be
// lowered here.
void ResetSap2001Results(TSap2001Run &Run) {
  TDwelling &d = Run.Dwelling;
  d.ElFail = d.CIFail = d.TargetFail = d.OtherFail = false;
  d.RoofToHigh = d.ExpWallToHigh = d.ExpFloorToHigh = d.GroundFloorToHigh = false;
  // A run context serves one run: its other values start cleared.
  Run.TankHeater = d.TankHeater;
  Run.SecondHeatingGroup = d.SecondHeatingGroup;
  Run.SecondFuelName = d.SecondFuelName;
}

void RefreshSap2001LinkedUvalues(TSap2001Run &Run) {
  if (!Run.LinkedUvalue)
    return;
  const TElementCollection &elements = *Run.Dwelling.GetElementCollection();
  for (int i = 0; i < elements.Count(); ++i) {
    TElement &e = *elements.Objects(i);
    if (e.UvalueFileName.isEmpty())
      continue;
    // A lookup that finds nothing leaves the element's present U-value in force; a found one is
    // written into the element before the fabric step reads it.
    if (const std::optional<double> u = Run.LinkedUvalue(e.UvalueFileName))
      e.SetUvalue(*u);
  }
}

void Sap2001HeatingRecords(TSap2001Run &Run) {
  TDwelling &d = Run.Dwelling;
  const TOlderHeatingRefusals refuse = Run.Refusals();
  if (!GetHeatingControlsRecord(Run.MainControls, d.PrimeHeatingGroup, d.PrimeControlsName,
                                d.PrimeSubGroupName, d.PrimeTypeName, false, Sap2001LookupVersion))
    refuse.ControlsNotFound(THeatingRole::MainControls, d.PrimeHeatingGroup, d.PrimeControlsName);
  // The secondary system's controls are not asked for in the heating dialogs: a failed lookup
  // leaves a blank record, which only the unacceptable-controls test reads.
  GetHeatingControlsRecord(Run.SecondControls, Run.SecondHeatingGroup, d.SecondControlsName,
                           d.PrimeSubGroupName, d.PrimeTypeName, false, Sap2001LookupVersion);

  TOlderHeatingSystemResult main;
  if (!GetHeatingSystemRecordTDwelling(d, SystemInputs(d, false), main))
    refuse.SystemNotFound(THeatingRole::MainSystem, d.PrimeHeatingGroup, d.PrimeSubGroupName,
                          d.PrimeTypeName);
  TOlderHeatingSystemResult second;
  if (!GetHeatingSystemRecordTDwelling(d, SystemInputs(d, true), second))
    refuse.SystemNotFound(THeatingRole::SecondarySystem, d.SecondHeatingGroup, d.SecondSubGroupName,
                          d.SecondTypeName);
  Run.MainSystem = main.Record;
  Run.SecondSystem = second.Record;

  d.PrimeControl = Run.MainControls.ControlCode;
  d.PrimeControlEff = Run.MainControls.Efficiency;
  d.PrimeControlTemp = Run.MainControls.TempAdj;
  HeatingSystemRecord &m = Run.MainSystem;
  // Replaces the row's values before RequireSap2001HeatingValues demands these same two fields.
  // With gains of 10 K per unit of loss, box (72) is then (10 - 4) * 0.2 * 0.25 = 0.3 K, against
  // 1.2 K at a responsiveness of 1.
  if (d.PrimeHeatingGroup == id_Wet && (m.SubGroupCode == 1 || m.SubGroupCode == 8) &&
      d.WetHeatingEmitter == id_WetUnderConcrete) {
    m.Responsiveness = 0.25;
    m.Table4HeatingType = 4;
    TakenFromElsewhere(m, hsfResponsiveness | hsfTable4HeatingType);
  }
  RequireSap2001HeatingValues(Run);
  d.PrimTable4HeatingType = m.Table4HeatingType;
  d.PrimeResponc = m.Responsiveness;
  d.PrimeNumberOfPumps = m.NumberOfPumps;
  d.PrimeFanAssisted = m.FanAssisted || d.SEDBUKFannedFlue;

  d.SecondControl = Run.SecondControls.ControlCode;
  d.SecondControlEff = Run.SecondControls.Efficiency;
  d.SecondControlTemp = Run.SecondControls.TempAdj;
  const HeatingSystemRecord &s = Run.SecondSystem;
  d.SecondTable4HeatingType = s.Table4HeatingType;
  d.SecondResponc = s.Responsiveness;
  d.SecondNumberOfPumps = s.NumberOfPumps;
  d.SecondFanAssisted = s.FanAssisted;

  // Kept without the adjustment, because the half heat pump case of box (51) divides by the table
  // efficiency itself.
  d.SpaceHeatingUnadjustedEfficiency = m.SpaceEfficiency;
  Run.E1 = m.SpaceEfficiency + main.SpaceEffAdj;
  Run.E2 = s.SpaceEfficiency + second.SpaceEffAdj;
  // Water heating starts from the space efficiency too, but with its own adjustment: 70 % with -5
  // gives 65 %.
  d.PrimeWaterEff = m.SpaceEfficiency + main.WaterEffAdj;
  Run.T1 = main.TempAdj;
  Run.MainPumps = m.NumberOfPumps;
  Run.SecondPumps = s.NumberOfPumps;
}

void Sap2001Dimensions(TSap2001Run &Run) {
  TDwelling &d = Run.Dwelling;
  // A box that no branch writes must read as 0, such as (23) and (24) under mechanical
  // ventilation.
  for (int n = 7; n <= 145; ++n)
    d.Box[n] = 0;
  d.TotalFloorArea = 0;
  d.DwellingVolume = 0;
  for (int i = 1; i <= 4; ++i) {
    d.Volume[i] = d.FloorArea[i] * d.RoomHeight[i];
    d.TotalFloorArea += d.FloorArea[i];
    d.DwellingVolume += d.Volume[i];
  }
  Run.TFA = d.TotalFloorArea;
  Run.V = d.DwellingVolume;
}

void Sap2001Ventilation(TSap2001Run &Run) {
  TDwelling &d = Run.Dwelling;
  auto &B = d.Box;
  B[7] = d.VentValues[1] * 40;
  B[8] = d.VentValues[2] * 20;
  B[9] = d.VentValues[3] * 10;
  B[143] =
      (IsFluelessGasFire(Run.MainSystem) ? 40 : 0) + (IsFluelessGasFire(Run.SecondSystem) ? 40 : 0);
  // Turns the volume flow into air changes per hour: 80 m3/h in a dwelling of 200 m3 gives 0.4.
  B[10] = Over(B[7] + B[8] + B[9] + B[143], Run.V);
  B[11] = d.VentValues[5];
  B[12] = (B[11] - 1) * 0.1;
  B[13] = d.ConstructionType == id_Masonry ? 0.35 : 0.25;
  B[14] = d.FloorType == id_UnsealedTimber ? 0.2 : d.FloorType == id_SealedTimber ? 0.1 : 0;
  B[15] = d.DraughtLobby == id_DraughtLobby ? 0 : 0.05;
  B[16] = d.VentValues[6];
  B[17] = 0.25 - 0.2 * B[16] / 100;
  B[18] = B[10] + B[12] + B[13] + B[14] + B[15] + B[17];
  // A pressure test replaces the estimates (12) to (17) but keeps the openings of box (10): a
  // result of 10 adds 10 / 20 = 0.5.
  B[19] = d.PressTest == id_PressTest ? B[10] + d.VentValues[7] / 20 : B[18];
  B[20] = d.VentValues[4];
  B[21] = 1 - 0.075 * B[20];
  const double L = B[19] * B[21];
  switch (d.VentType) {
  case id_Natural:
    B[23] = L;
    // The two branches meet at L = 1, so there is no jump. Below that the rate falls towards 0.5:
    // L = 0.6 gives 0.5 + 0.18 = 0.68.
    B[24] = L >= 1 ? L : 0.5 + 0.5 * L * L;
    B[25] = B[24];
    break;
  case id_MechNoRecover:
    // Without recovery the full 0.5 air changes are added; the recovery case adds only 0.17, so L
    // = 0.6 gives 1.1 here and 0.77 there.
    B[22] = B[25] = L + 0.17 + 0.33;
    break;
  case id_MechWithRecover:
    B[22] = B[25] = L + 0.17;
    break;
  default:
    break;
  }
  // 0.33 is the heat held by air in Wh/m3K: 200 m3 at 0.68 air changes lose about 44.9 W/K.
  B[36] = Run.V * B[25] * 0.33;
  Sap2001IrishVentilation(Run);
}

void Sap2001FabricHeatLoss(TSap2001Run &Run) {
  TDwelling &d = Run.Dwelling;
  const bool irish = d.Country == id_SoutherIreland;
  double ua = 0;
  const TElementCollection &elements = *d.GetElementCollection();
  for (int i = 0; i < elements.Count(); ++i) {
    const TElement &e = *elements.Objects(i);
    ua += e.getFactoredUA();
    for (int j = 0; j < e.GlassCollection->Count(); ++j) {
      const auto *o = dynamic_cast<const TGlassElementOld *>(e.GlassCollection->Objects(j));
      if (!o)
        continue;
      const WindowRooflightDoorElements kind = o->WindowRooflightDoorElement;
      const bool glazing =
          kind == id_Window || kind == id_RLightDblUnder70 || kind == id_RLightDblOver70;
      // Windows and rooflights count at 0.9 outside Southern Ireland, so 20 W/K enters as 18;
      // other openings, such as doors, count in full.
      ua += o->getGlassFactoredUA() * (glazing && !irish ? 0.9 : 1.0);
    }
  }
  Sap2001IrishFabric(Run, ua);
  // Needs box (36) from the ventilation step: 120 W/K of fabric and 44.9 of ventilation make
  // 164.9.
  d.Box[37] = ua + d.Box[36];
  d.Box[38] = Over(d.Box[37], Run.TFA);
}
