/*
 * Works out, month by month, the flue-gas heat recovered into water heating and the saving of the
 * system's photovoltaic module. CalcFGHRValues picks an equation by the kind of heat store and the
 * boiler predicates, stores each saving as a negative number in BoxG6, then runs the module
 * calculation, which fills GBoxes and Box63FGHRS. The predicates read the product record for a
 * database boiler and the entered data otherwise. The dwelling must have a flue-gas system, and
 * its monthly water-heating boxes must already be formed.
 */
#include "uV99FGHRS.h"

#include "Sap10ProductRecords.h"
#include "common.h"
#include "uAppendixU2012.h"
#include "uBoiler2009.h"
#include "uBuilding.h"
#include "uV99CalcContext.h"
#include "uV99Renewables.h"
#include "uV99WaterHeating.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double ModuleToStoreFactor = 0.84;
constexpr double StoreUsedFraction = 0.76;

// Also tests the boiler pointer, so a predicate may read the record once this is true.
bool FromDatabase(const TV99CalcRun &Run) {
  return Run.V9x.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs && Run.D.Boiler;
}

bool KeepHotTimedOrUntimed(const TV99CalcRun &Run) {
  return Run.Data.SEDBUKKeepHot == id_KeepHotTimed || Run.Data.SEDBUKKeepHot == id_KeepHotUnTimed;
}

bool IsInstantCombi(const TV99CalcRun &Run) {
  return Run.Data.CombiBoilerType() == id_CombiBoilerTypeInstantCombi;
}

} // namespace

bool IsPrimaryStorageCombiBoiler(const TV99CalcRun &Run) {
  return FromDatabase(Run) && Run.D.Boiler->StoreType == 1;
}

bool IsInstCombiWithKeepHot(const TV99CalcRun &Run) {
  if (!IsInstantCombi(Run))
    return false;
  return FromDatabase(Run) ? Run.D.Boiler->KeepHot > 0 : KeepHotTimedOrUntimed(Run);
}

// Not the opposite of IsInstCombiWithKeepHot: a database instant combi with a tank volume and no
// keep-hot satisfies neither.
bool IsInstCombiWithoutKeepHot(const TV99CalcRun &Run) {
  if (!IsInstantCombi(Run))
    return false;
  if (FromDatabase(Run))
    return !(Run.Data.TankVolumeRealToUseInCalculation > 0) && Run.D.Boiler->KeepHot <= 0;
  return Run.Data.SEDBUKKeepHot == id_KeepHotNone;
}

bool IsCloseCoupledHotWaterStore(const TV99CalcRun &Run) {
  if (Run.V9x.HotWaterSource == id_HotWaterBoilerWithThermalStore &&
      Run.Data.ThermalStoreCoupling == id_CloseCoupledThermalStore)
    return true;
  return Run.D.getAB(AB_FGHRSFitted) && Run.D.GetFGHRSystem()->HeatStore == 3;
}

bool IsCombiWithKeepHot(const TV99CalcRun &Run) {
  // Leaves out the first letter so that both "Combi" and "combi" match.
  if (!Run.V9x.PrimeTypeName().contains(QStringLiteral("ombi")))
    return false;
  return FromDatabase(Run) ? Run.D.Boiler->KeepHot > 0 : KeepHotTimedOrUntimed(Run);
}

// The pieces meet at their limits: 1 at 15 litres, 0.23 at 75 and 0 at 144. A 60 litre store gives
// 1.1925 - 0.77 = 0.4225.
double FGHRSStoreFactor(double Vs) {
  if (Vs >= 144)
    return 0;
  if (Vs >= 75)
    return 0.48 - Vs / 300;
  if (Vs > 15)
    return 1.1925 - 0.77 * Vs / 60;
  return 1;
}

void CalcFGHRSPhotovoltaicModule(TV99CalcRun &Run) {
  TSAP_V99_Dwelling &D = Run.D;
  const TSAP_Data &d = Run.Data;
  auto &G = D.GBoxes;
  // Cleared before the early return, so a system without a module keeps no figures from an earlier
  // run.
  G = {};
  D.Box63FGHRS = {};
  const TFGHR &f = *D.GetFGHRSystem();
  if (!f.IsPhotoVoltaic())
    return;
  const int pitch = D.getAI(AI_FGHRSPVPitch);
  const int orientation = D.getAI(AI_FGHRSPVDirection);
  G[0] = D.getAR(AR_FGHRSPVPeakPower);
  if (pitch > 0 && orientation > 0)
    G[1] = AnnualRadiationForRun(Run, pitch, orientation);
  G[2] = OvershadingFactor(D.getAI(AI_FGHRSPVOvershading));
  G[3] = f.CableLoss;
  G[4] = G[0] * ModuleToStoreFactor * G[1] * G[2] * (1 - G[3]);
  double sum45 = 0, sum63 = 0;
  for (int m = 1; m <= 12; ++m) {
    sum45 += D.Box45[m];
    sum63 += D.Box63[m];
  }
  // The module's yearly yield relative to the hot water demand; (63) joins the demand only when
  // there is a solar panel area.
  G[5] = d.SolarPannelArea > 0 ? Over(G[4], sum45 + sum63) : Over(G[4], sum45);
  // A ratio of 0.5 gives 1 - exp(-2), about 0.86; the test keeps a zero ratio out of the division.
  G[6] = G[5] > 0 ? 1 - std::exp(-1 / G[5]) : 0;
  G[7] = d.TankVolumeRealToUseInCalculation;
  G[8] = StoreUsedFraction * G[7];
  G[9] = d.Box[43];
  G[10] = Over(G[8], G[9]);
  // without a store there is nothing to heat (the logarithm of 0 has no value)
  G[11] = G[10] > 0 ? 1 + 0.2 * std::log(G[10]) : 0;
  G[12] = -G[4] * G[6] * G[11];
  if (pitch <= 0)
    return;
  for (int m = 1; m <= 12; ++m) {
    const double share = Run.Version == 992
                             ? MonthlyRadiationShare(pitch, m, G[1], D.ATable171PostcodeRegion2012,
                                                     Run.Kind, orientation)
                             : MonthlyRadiationFactor2009(pitch, m);
    // Spreads the yearly saving by days: with a share of 1, January takes 31/365 of it.
    D.Box63FGHRS[m] = share * G[12] * DaysInMonth(m) / 365;
  }
}

void CalcFGHRValues(TV99CalcRun &Run, bool FittedToFirstMainHeatingSystem) {
  TSAP_V99_Dwelling &D = Run.D;
  const TSAP_Data &d = Run.Data;
  const TFGHR &f = *D.GetFGHRSystem();
  double Vs = d.TankVolumeRealToUseInCalculation;
  // These stores count 1.3 times their volume, so 50 litres enter the store factor as 65.
  if (Run.V9x.HotWaterSource == id_HotWaterCPSU || IsPrimaryStorageCombiBoiler(Run))
    Vs *= 1.3;
  const double F = FGHRSStoreFactor(Vs);
  const bool withoutKeepHot = IsInstCombiWithoutKeepHot(Run);
  const bool closeCoupled = IsCloseCoupledHotWaterStore(Run);
  const bool keepHot = IsCombiWithKeepHot(Run);
  const double heatShare = FittedToFirstMainHeatingSystem ? d.Box[204] : d.Box[205];
  for (int m = 1; m <= 12; ++m) {
    D.BoxG6[m] = 0;
    double Vk = D.Box45[m] + D.Box63[m] + D.BoxG10[m];
    // A month without remaining demand keeps the 0 just set.
    if (!(Vk > 0))
      continue;
    double saving = 0;
    if (f.HeatStore == 1) {
      saving = f.DirectUsefulHeatRecovered * F * Vk;
      D.FGHRSEquStr = QStringLiteral("G1");
    } else {
      // Equation G6 needs the demand as it was before the limits below.
      const double V0 = Vk;
      double scale = 1;
      // The curves are read between 80 and 309 only. A demand of 40 is read at 80 and halved,
      // while one above 309 is read at 309 without scaling up.
      if (Vk < 80) {
        scale = Vk / 80;
        Vk = 80;
      }
      Vk = std::min(Vk, 309.0);
      const double Qspm = D.Box98[m] * heatShare;
      double aB = 0, bB = 0, cB = 0, qB = 0, aA = 0, bA = 0, cA = 0, qA = 0;
      f.getCoefs(Qspm, withoutKeepHot, aB, bB, cB, qB, aA, bA, cA, qA);
      const double below = scale * (aB * std::log(Vk) + bB * Vk + cB);
      const double above = scale * (aA * std::log(Vk) + bA * Vk + cA);
      // Interpolates between the two curves by the month's space heating from this system; a
      // negative result counts as no saving.
      const double S = std::max(0.0, Interpolate(below, above, qB, qA, Qspm));
      if (withoutKeepHot && !closeCoupled) {
        saving = S;
        D.FGHRSEquStr = QStringLiteral("G2");
      } else if (keepHot) {
        // The electric part of the combi loss is a yearly figure, taken off by days: 365 a year
        // removes 31 from January's (61).
        saving = S + f.DirectTotalHeatTecovered * 0.5 *
                         (D.Box61[m] - DaysInMonth(m) * d.ElectPartOfCombiLoss / 365);
        D.FGHRSEquStr = QStringLiteral("G5");
      } else {
        // Reached also by an instant combi without keep-hot that has a close-coupled store, since
        // the first branch excludes it.
        saving = S + f.DirectTotalHeatTecovered * 0.5 *
                         (D.Box57[m] + D.Box59[m] + D.Box61[m] - (1 - F) * V0);
        D.FGHRSEquStr = QStringLiteral("G6");
      }
    }
    D.BoxG6[m] = -saving;
  }
  CalcFGHRSPhotovoltaicModule(Run);
}
