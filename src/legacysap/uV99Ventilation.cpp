/*
 * Works out a dwelling's air change rates and mechanical ventilation checklist from its inputs,
 * storing them in numbered boxes on the run's data and dwelling. Ventilation drives the work:
 * openings and fabric, or a pressure test figure, give an infiltration rate, which is scaled by
 * shelter and then by each month's wind. The ventilation type then selects the formula turning
 * each monthly rate into an effective one, and Appendix Q entries may replace the results. The
 * boxes build on one another, so the order of the steps matters.
 */
#include "uV99Ventilation.h"

#include "OlderProductRecords.h"
#include "Sap_VarFields.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uV99CalcContext.h"

#include <algorithm>

namespace {

constexpr int SourceUserDefined = 1;
constexpr int SourceDatabase = 2;

// Loft positive input is left out: its Box23a stays 0 and EffectiveAirChangeRate treats it with
// the natural types.
bool HasMechanicalSupply(BuildingVentilationsV98 v) {
  return v == id_V98BalancedMechNoRecover || v == id_V98BalancedMechWithRecover ||
         v == id_PositiveInputFromOutside || v == id_zV98WholeHouseExtracrVentilation ||
         v == id_V98DecentralizedWholeHouseExtracrVentilation;
}

// Result is a percentage, later divided by 100. User or database efficiency is multiplied by the
// in-use factor, while the default returns early without it. A database source with no product
// record counts as 0, so no heat is recovered.
double HeatRecoveryEfficiency(TV99CalcRun &Run) {
  const TSAP_Data &d = Run.Data;
  TSAP_V99_Dwelling &D = Run.D;
  double eff;
  if (d.SourceOfMechVentParams == SourceUserDefined)
    eff = d.MechVentUserDefinedEfficiency;
  else if (d.SourceOfMechVentParams == SourceDatabase)
    eff = D.zCentralMEV_MVHR_2009
              ? D.zCentralMEV_MVHR_2009->getEfficiency(d.MechVentNumberOfWetRooms)
              : 0;
  else
    return 46.2; // default data
  const auto &hr = RequireV99Service(Run.Services.MVInUseFactorHR, "MVInUseFactorHR");
  return eff * hr(d.VentType, d.zMechVentDuctType, D.getAB(AB_MVInUseFactorApproved), Run.Version,
                  d.MechVentInsulatedDuct);
}

// The SFP the checklist reports: the product's unmodified one, the user's, else the one used.
double ReportedSFP(const TSAP_Data &d) {
  // Tested before the source, so this type reports SpecificFanPower wherever its parameters came
  // from.
  if (d.VentType == id_PositiveInputFromOutside)
    return d.SpecificFanPower;
  if (d.SourceOfMechVentParams == SourceDatabase)
    return d.MechVentUnmodifiedSPFFromDB;
  if (d.SourceOfMechVentParams == SourceUserDefined)
    return d.MechVentUserDefinedSPF;
  return d.SpecificFanPower;
}

} // namespace

// Combines one month's infiltration with the mechanical rate. Written turns false for a type with
// no formula, and the returned 0 must then be ignored.
double EffectiveAirChangeRate(BuildingVentilationsV98 Kind, double Box22b, double Box23b,
                              double Box23c, bool &Written) {
  Written = true;
  switch (Kind) {
  case id_V98NaturalWithIntermittentExtractFans:
  case id_V98NaturalWithPassiveStack:
  case id_PositiveInputFromLoft:
    // Both branches give 1 at Box22b = 1, so there is no jump. Below that, 0.6 becomes 0.5 + 0.5 *
    // 0.36 = 0.68.
    return Box22b >= 1 ? Box22b : 0.5 + 0.5 * Box22b * Box22b;
  case id_V98BalancedMechNoRecover:
    return Box22b + Box23b;
  case id_V98BalancedMechWithRecover:
    // Only the unrecovered share of the mechanical rate counts: 0.6 with 0.5 at 80% gives 0.6 +
    // 0.5 * 0.2 = 0.7.
    return Box22b + Box23b * (1 - Box23c / 100);
  case id_PositiveInputFromOutside:
  case id_zV98WholeHouseExtracrVentilation:
  case id_V98DecentralizedWholeHouseExtracrVentilation:
    // With Box23b at 0.5 the switch comes at 0.25, where both branches give 0.5; infiltration of
    // 0.4 gives 0.65.
    return Box22b < 0.5 * Box23b ? Box23b : Box22b + 0.5 * Box23b;
  default:
    Written = false;
    return 0;
  }
}

TMechVentChecklist MechVentChecklistLines(BuildingVentilationsV98 Kind, double SFP,
                                          double Efficiency) {
  TMechVentChecklist c;
  switch (Kind) {
  case id_V98BalancedMechNoRecover:
  case id_zV98WholeHouseExtracrVentilation:
    c.Achieved = Format(QStringLiteral("Specific fan power : %0.2f"), SFP);
    c.Limit = QStringLiteral("Maximum : 0.7W/(litre/sec)");
    // The comparison is strict and uses the unrounded value: exactly the limit passes, whereas
    // 0.704 prints as 0.70 and fails.
    c.Fail = SFP > 0.7;
    break;
  case id_V98BalancedMechWithRecover:
    c.Achieved =
        Format(QStringLiteral("Specific fan power : %0.2f   Efficiency : %0.2f"), SFP, Efficiency);
    c.Limit = QStringLiteral("Maximum : 1.5W/(litre/sec) and efficiency not less than 70%");
    c.Fail = SFP > 1.5 || Efficiency < 70;
    break;
  case id_PositiveInputFromOutside:
    c.Achieved = Format(QStringLiteral("Specific fan power : %0.2f"), SFP);
    c.Limit = QStringLiteral("Maximum : 0.5W/(litre/sec)");
    c.Fail = SFP > 0.5;
    break;
  case id_V98DecentralizedWholeHouseExtracrVentilation:
    c.Achieved = Format(QStringLiteral("Worst case specific fan power : %0.2f"), SFP);
    c.Limit = QStringLiteral("Maximum : 0.7W/(litre/sec) for each fan");
    c.Fail = SFP > 0.7;
    break;
  default:
    break;
  }
  return c;
}

void Ventilation(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  TSAP_V9x_Data &x = Run.V9x;
  TSAP_V99_Dwelling &D = Run.D;
  TV99VentilationBoxes &v = D.VentilationBoxes;
  const double volume = d.DwellingVolume;

  // (6a) to (21) infiltration
  v.Box6a =
      40.0 * (x.NumberOfChimneys + D.getAI(AI_FurtherChimneys1) + D.getAI(AI_FurtherChimneys2));
  v.Box6b = 20.0 * (x.NumberOfFlues + D.getAI(AI_FurtherFlues1) + D.getAI(AI_FurtherFlues2));
  v.Box7a = 10.0 * d.NumberOfFans;
  v.Box7b = 10.0 * D.getAI(AI_NumberOfPassiveVents);
  v.Box7c = 40.0 * d.NumberOfFluelessGasFires;
  d.Box[8] = Over(v.Box6a + v.Box6b + v.Box7a + v.Box7b + v.Box7c, volume);
  d.Box[9] = d.NumberOfStoreys;
  d.Box[10] = (d.Box[9] - 1) * 0.1;
  d.Box[11] = d.ConstructionType == id_Masonry ? 0.35 : 0.25;
  d.Box[12] = d.FloorType == id_UnsealedTimber ? 0.2 : d.FloorType == id_SealedTimber ? 0.1 : 0;
  d.Box[13] = d.DraughtLobby == id_DraughtLobby ? 0 : 0.05;
  d.Box[14] = d.PercentDraughtStripped;
  // Runs from 0.25 with nothing draught stripped down to 0.05 at 100 percent.
  d.Box[15] = 0.25 - 0.2 * d.Box[14] / 100;
  d.Box[16] = d.Box[8] + d.Box[10] + d.Box[11] + d.Box[12] + d.Box[13] + d.Box[15];
  // The adjustment below works on this copy, so L50Value keeps the entered figure and repeated
  // runs don't add 2 again.
  d.L50ToUseInCalculation = d.L50Value;
  if (D.getAB(AB_AddTwoToDesignAirPermeability) && Run.Kind != TargetTER_V98_SAPTypes &&
      D.Country != id_Scotland && x.PressTest != id_AssumedSourceOfQ50)
    d.L50ToUseInCalculation += 2;
  d.DwellingFailedPressureTest = false;
  d.Box[17] = d.L50ToUseInCalculation;
  // A measured or assumed figure replaces the fabric terms of Box 16, but the openings in Box 8
  // are still added. For example, 5 with 0.1 from openings gives 5 / 20 + 0.1 = 0.35.
  if (x.PressTest == id_PressTestSourceOfQ50 || x.PressTest == id_AssumedSourceOfQ50)
    d.Box[18] = d.Box[17] / 20 + d.Box[8];
  else
    d.Box[18] = d.Box[16];
  d.Box[19] = d.NumberOfShelteredSides;
  // Each sheltered side takes off 7.5 percent, so two sides give 0.85.
  d.Box[20] = 1 - 0.075 * d.Box[19];
  d.Box[21] = d.Box[18] * d.Box[20];

  // (22) to (22b) monthly wind
  d.Box[22] = v.Box22aSum = v.Box22bSum = 0;
  for (int m = 1; m <= 12; ++m) {
    D.Box22[m] = Run.WindSpeed(m);
    D.Box22a[m] = D.Box22[m] / 4;
    D.Box22b[m] = d.Box[21] * D.Box22a[m];
    d.Box[22] += D.Box22[m];
    v.Box22aSum += D.Box22a[m];
    v.Box22bSum += D.Box22b[m];
  }

  // (23a) to (23c) mechanical ventilation
  v.Box23a = HasMechanicalSupply(d.VentType) ? 0.5 : 0;
  v.Box23b = v.Box23a;
  v.Box23c = d.VentType == id_V98BalancedMechWithRecover ? HeatRecoveryEfficiency(Run) : 0;

  // (25) effective air change rate
  for (int m = 1; m <= 12; ++m) {
    bool written = false;
    const double rate =
        EffectiveAirChangeRate(d.VentType, D.Box22b[m], v.Box23b, v.Box23c, written);
    // For a type without a formula, Box25 keeps the values it already held.
    if (written)
      D.Box25[m] = rate;
  }
  for (int i = 0; i < D.AppendixQCollection.Count(); ++i) {
    const QString &item = D.AppendixQCollection.Strings(i);
    // Only entries whose field 8 is 0 replace the rates. They overwrite all twelve months, so this
    // must follow the loop above, and the last such entry wins.
    if (GetAppendixQField8(item) != 0)
      continue;
    D.UserDefinedAppendixQAirChangeRates = GetField(item, u'|', 1);
    for (int m = 1; m <= 12; ++m)
      D.Box25[m] = GetAppendixQMonthValue(item, m);
  }

  // checklist lines
  double sfp = ReportedSFP(d);
  if (d.VentType == id_V98DecentralizedWholeHouseExtracrVentilation)
    sfp = std::max({0.0, d.Kit_Room_SPF, d.Kit_Duct_SPF, d.Kit_Wall_SPF, d.Other_Room_SPF,
                    d.Other_Duct_SPF, d.Other_Wall_SPF});
  const TMechVentChecklist c =
      MechVentChecklistLines(d.VentType, sfp, d.MechVentUserDefinedEfficiency);
  D.AchivedMechVentilationStr = c.Achieved;
  D.MinMechVentilationStr = c.Limit;
  x.ChecklistMechVentFail = c.Fail;
}
