/*
 * Works out the yearly output of the photovoltaic arrays and the wind turbine and, if asked,
 * follows the installation's debt month by month. PhotovoltaicAndWindPayback stores the outputs on
 * the dwelling first, because MonthlyPayback reads the wind total back from there. The account
 * then spreads the output over twelve months, sets up its arrays with entry 0 as the starting
 * point, and books one month after another from the previous balance. Prices, panel output and
 * yearly interest change only at a year's end.
 */
#include "uV99Payback.h"

#include "Sap_VarLookups.h"
#include "uAnomaliesSingle.h"
#include "uBuilding.h"
#include "uV99CalcContext.h"
#include "uV99Renewables.h"
#include "uV99WaterHeating.h"

#include <array>

namespace {

// Adds up to 365, the divisor used for the monthly shares, so the twelve shares together give back
// the yearly output; leap years are left out.
constexpr std::array<int, 12> DaysInMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

double ArrayOutput(const TSAP_V99_Dwelling &D, double PeakkW, double Radiation, double Factor) {
  return TAnomaliesSingle::getEnergyProducedOrSavedByDwelling(PeakkW, Radiation, Factor,
                                                              D.getAR(AR_SystemLossPercent));
}

void ClearMonthlyAccount(TSAP_V99_Dwelling &D) {
  for (auto *a : {&D.FeedinIncome, &D.ExportIncome, &D.CostOfElectricitySaved, &D.TotalBenefit,
                  &D.RunninSumDebt, &D.CO2Saved, &D.CO2SoldBack, &D.TotalCO2ForMonth})
    a->clear();
  D.AssesmentPeriodMonths = 0;
  D.PaybackPeriod = -1;
  D.SavedCO2Over25Years = 0;
  D.Year1FeedinTarrif = 0;
  D.Year1CostOfEnergySaved = 0;
  D.Year1ExportIncome = 0;
  D.Year1TotalBenefit = 0;
}

void MonthlyPayback(TV99CalcRun &Run, double E1, double E2, double E3) {
  TSAP_V99_Dwelling &D = Run.D;
  const TSAP_Data &d = Run.Data;

  // 1. the first year's photovoltaic generation by month [kWh]
  std::array<double, 12> P{};
  for (int m = 1; m <= 12; ++m) {
    double p = 0;
    // Before version 992 the first array gets a seasonal factor from its pitch; the other two
    // arrays are spread by days alone whatever the version.
    if (d.PVPitch != id_UndefinedSolarPannelPitch)
      p += Run.Version >= 992 ? E1 : E1 * MonthlyRadiationFactor2009(d.PVPitch, m);
    if (D.getAI(AI_PVArray2Pitch) >= 1)
      p += E2;
    if (D.getAI(AI_PVArray3Pitch) >= 1)
      p += E3;
    // With 3650 kWh a year and no seasonal factor, January gets 31 * 3650 / 365 = 310 kWh.
    p = DaysInMonth[m - 1] * p / 365;
    D.EnergyGeneratedForMonth[m] = p;
    P[m - 1] = p;
  }
  const double W = D.TotalSystemOutputWind / 12; // equal months

  // 2. the period
  if (D.getAR(AR_AssesmentPeriodYears) == 0)
    D.SetAR(AR_AssesmentPeriodYears, DefaultAssesmentPeriodYears);
  // The first-year sums need a whole year; a period past the limit cannot be meant and would
  // only exhaust memory (a stored value is not trusted).
  const double years = D.getAR(AR_AssesmentPeriodYears);
  // Written as a negated test so that a NaN, which fails both comparisons, is refused too.
  if (!(years >= 1 && years <= MaxAssesmentPeriodYears)) {
    ClearMonthlyAccount(D);
    return;
  }
  const int N = RoundHalfAway(years * 12);
  D.AssesmentPeriodMonths = N;
  // One entry more than the months: entry 0 holds the opening debt, so month 1 can read its
  // predecessor like the others.
  for (auto *a : {&D.FeedinIncome, &D.ExportIncome, &D.CostOfElectricitySaved, &D.TotalBenefit,
                  &D.RunninSumDebt, &D.CO2Saved, &D.CO2SoldBack, &D.TotalCO2ForMonth})
    a->assign(std::size_t(N) + 1, 0.0);

  // 3. running prices and factors
  const double degradation = (100 - D.getAR(AR_Year30PanelDegredationPercent)) / 30; // [%/year]
  D.PaybackPeriod = -1;
  double F = D.getAR(AR_FeedinTarrif);
  double X = D.getAR(AR_UnitSoldBackElectrictyCost);
  double U = D.getAR(AR_UnitElectrictyCost);
  D.RunninSumDebt[0] = D.getAR(AR_InstallationCost);
  if (D.getAR(AR_CO2FactorUsedInDwelling) == 0)
    D.SetAR(AR_CO2FactorUsedInDwelling, DefaultCO2FactorUsedInDwelling);
  if (D.getAR(AR_CO2FactorExported) == 0)
    D.SetAR(AR_CO2FactorExported, DefaultCO2FactorExported);
  const double usedShare = D.getAR(AR_BeteForHome) / 100;
  const double exportShare = D.getAR(AR_PercentGenerationExported) / 100;
  const double co2Used = D.getAR(AR_CO2FactorUsedInDwelling);
  const double co2Exported = D.getAR(AR_CO2FactorExported);
  const double interest = D.getAR(AR_PaybackInterestRate);
  const int charging = D.getAI(AI_PaybackInterestCharging);
  D.SavedCO2Over25Years = 0;

  // 4. month by month
  int j = 1;
  for (int i = 1; i <= N; ++i) {
    const double G = P[j - 1] + W;
    D.CO2Saved[i] = co2Used * usedShare * G;
    D.CO2SoldBack[i] = co2Exported * exportShare * G;
    D.TotalCO2ForMonth[i] = D.CO2Saved[i] + D.CO2SoldBack[i];
    D.SavedCO2Over25Years += D.TotalCO2ForMonth[i];
    D.FeedinIncome[i] = G * F / 100;
    D.ExportIncome[i] = exportShare * G * X / 100;
    D.CostOfElectricitySaved[i] = usedShare * G * U / 100;
    D.TotalBenefit[i] = D.FeedinIncome[i] + D.ExportIncome[i] + D.CostOfElectricitySaved[i];
    D.RunninSumDebt[i] = D.RunninSumDebt[i - 1] - D.TotalBenefit[i];
    // Monthly charging adds interest after the month's benefit is taken off: 6 % a year multiplies
    // a remaining debt by 1.005. A balance in credit earns nothing.
    if (D.RunninSumDebt[i] > 0 && charging == 1)
      D.RunninSumDebt[i] *= 1 + interest / 12 / 100;
    // The test on PaybackPeriod keeps the first month below zero; a balance of exactly 0 does not
    // count as repaid yet.
    if (D.RunninSumDebt[i] < 0 && D.PaybackPeriod < 0)
      D.PaybackPeriod = i;
    // Runs after month 12 is booked, so the first year uses the starting prices and undegraded
    // output, and month 13 is the first to see the changes.
    if (++j > 12) { // the end of a year
      if (D.RunninSumDebt[i] > 0 && charging == 0)
        D.RunninSumDebt[i] *= 1 + interest / 100;
      F *= 1 + D.getAR(AR_RPI) / 100;
      X *= 1 + D.getAR(AR_AnnualEnergyInflation) / 100;
      U *= 1 + D.getAR(AR_AnnualEnergyInflation) / 100;
      j = 1;
      for (double &p : P)
        p -= degradation / 100 * p; // the turbine does not degrade
    }
  }

  // 5. first-year sums
  D.Year1FeedinTarrif = D.Year1CostOfEnergySaved = D.Year1ExportIncome = D.Year1TotalBenefit = 0;
  for (int i = 1; i <= 12 && i <= N; ++i) {
    D.Year1FeedinTarrif += D.FeedinIncome[i];
    D.Year1CostOfEnergySaved += D.CostOfElectricitySaved[i];
    D.Year1ExportIncome += D.ExportIncome[i];
    D.Year1TotalBenefit += D.TotalBenefit[i];
  }
}

} // namespace

bool ReachesPaybackAndValidation(const TV99CalcRun &Run) {
  return (Run.Kind == ActualDER_V98SAPTypes || Run.Kind == StandardCase_V98SAPTypes) &&
         !Run.Args.RatingsOnly;
}

void PhotovoltaicAndWindPayback(TV99CalcRun &Run) {
  if (!ReachesPaybackAndValidation(Run))
    return;
  TSAP_V99_Dwelling &D = Run.D;
  const TSAP_Data &d = Run.Data;
  // the user's system loss AR[19], not the worksheet's fixed one
  const double E1 = ArrayOutput(D, d.PhotovoltaicsPeakkW, d.HBoxes5ForPV, d.HBoxes6ForPV);
  const double E2 = ArrayOutput(D, D.getAR(AR_PVArray2PeakPower), D.getAR(AR_PVArray2Radiation),
                                D.getAR(AR_PVArray2Overshading));
  const double E3 = ArrayOutput(D, D.getAR(AR_PVArray3PeakPower), D.getAR(AR_PVArray3Radiation),
                                D.getAR(AR_PVArray3Overshading));
  D.TotalSystemOutputPV = E1 + E2 + E3;
  D.TotalSystemOutputWind = d.EWind;
  D.TotalSystemOutput = D.TotalSystemOutputPV + D.TotalSystemOutputWind;
  if (D.getAB(AB_PaybackWanted))
    MonthlyPayback(Run, E1, E2, E3);
}
