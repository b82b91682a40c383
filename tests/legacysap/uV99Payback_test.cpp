// Photovoltaic and wind payback: the yearly outputs, the monthly generation, the period, the
// degradation, the interest and the month the installation is repaid.
#include "V99TestDwelling.h"
#include "uV99Payback.h"
#include "uV99Renewables.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Runs PhotovoltaicAndWindPayback on one dwelling, D, and reads the results back from it. SetUp
// gives neutral inputs, with no loss, degradation, inflation or cost, so a test changes just what
// it is about. Each test then follows the same path: set inputs on D or its Data(), call Run,
// compare. D outlives a Run, so inputs and results stay for the next Run of the same test, while
// gtest builds a new fixture for each test.
class V99PaybackTest : public ::testing::Test {
protected:
  void SetUp() override {
    D.SetSAPVersion(992);
    D.SetAB(AB_PaybackWanted, true);
    D.SetAR(AR_SystemLossPercent, 0);
    D.SetAR(AR_AssesmentPeriodYears, 25);
    D.SetAR(AR_Year30PanelDegredationPercent, 100); // no degradation
    D.SetAR(AR_RPI, 0);
    D.SetAR(AR_AnnualEnergyInflation, 0);
    // Tariffs and unit costs are entered in pence and the incomes come out in pounds: 10 here
    // earns 0.10 a kWh.
    D.SetAR(AR_FeedinTarrif, 10);
    D.SetAR(AR_UnitElectrictyCost, 0);
    D.SetAR(AR_UnitSoldBackElectrictyCost, 0);
    D.SetAR(AR_BeteForHome, 50);
    D.SetAR(AR_PercentGenerationExported, 50);
    D.SetAR(AR_InstallationCost, 0);
    D.SetAI(AI_PaybackInterestCharging, -1);
  }
  // The yearly output is the product of the three numbers, so with 1000 and 1 fixed, PeakkW 2
  // gives 2000 kWh.
  void Array1(double PeakkW, SolarPannelPitchs Pitch = id_30SolarPannelPitch) {
    Data().PhotovoltaicsPeakkW = PeakkW;
    Data().PVPitch = Pitch;
    Data().HBoxes5ForPV = 1000;
    Data().HBoxes6ForPV = 1;
  }
  void Run(V98SAPTypes Kind = ActualDER_V98SAPTypes, bool RatingsOnly = false) {
    D.V98SAPType = Kind;
    // The arguments and the run are built anew for each call, so only D carries anything from one
    // Run to the next.
    TV99RecalcArgs args;
    args.RatingsOnly = RatingsOnly;
    TV99CalcRun run(D, args);
    PhotovoltaicAndWindPayback(run);
  }
  TSAP_Data &Data() { return *D.GetSAP_Data(); }

  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
};

} // namespace

TEST_F(V99PaybackTest, AssessmentPeriodInMonths) {
  const struct {
    double years;
    int months;
    // Zero stands for the default of 25 years, which is also written back to the input. A part
    // month is dropped: 2.04 years is 24.48 months and gives 24, while the input keeps 2.04.
    double stored;
  } cases[] = {{0, 300, 25}, {10.5, 126, 10.5}, {1, 12, 1}, {2.04, 24, 2.04}, {1000, 12000, 1000}};
  for (const auto &c : cases) {
    D.SetAR(AR_AssesmentPeriodYears, c.years);
    Run();
    EXPECT_EQ(D.AssesmentPeriodMonths, c.months) << c.years;
    EXPECT_EQ(D.getAR(AR_AssesmentPeriodYears), c.stored) << c.years;
    // One element more than the months, because months are counted from 1 and element 0 is a
    // spare.
    EXPECT_EQ(D.FeedinIncome.size(), std::size_t(c.months) + 1) << c.years;
    EXPECT_EQ(D.RunninSumDebt.size(), std::size_t(c.months) + 1) << c.years;
  }
}

// A period that does not reach a year has no first year to sum, and one of more than a thousand
// years (or not a number) cannot be meant: no account is made.
TEST_F(V99PaybackTest, PeriodOutsideOneToAThousandYearsMakesNoAccount) {
  Array1(2);
  D.SetAR(AR_InstallationCost, 1);
  for (double years : {0.5, -3.0, 1001.0, 1e300, std::nan("")}) {
    // A good period is run first to leave an account on D, so the checks below show that the bad
    // period clears it. January alone earns about 17 against a cost of 1, hence a repayment month
    // above 0.
    D.SetAR(AR_AssesmentPeriodYears, 25);
    Run();
    ASSERT_GT(D.PaybackPeriod, 0);
    D.SetAR(AR_AssesmentPeriodYears, years);
    Run();
    EXPECT_EQ(D.PaybackPeriod, -1) << years;
    EXPECT_EQ(D.AssesmentPeriodMonths, 0) << years;
    EXPECT_TRUE(D.FeedinIncome.empty()) << years;
    EXPECT_TRUE(D.RunninSumDebt.empty()) << years;
    EXPECT_EQ(D.Year1FeedinTarrif, 0) << years;
    EXPECT_EQ(D.Year1TotalBenefit, 0) << years;
    EXPECT_EQ(D.SavedCO2Over25Years, 0) << years;
    EXPECT_DOUBLE_EQ(D.TotalSystemOutputPV, 2000) << years; // the yearly output still is
  }
}

TEST_F(V99PaybackTest, MonthlyGenerationByVersion) {
  Array1(2);
  Run();
  const double E1 = 2 * 1000.0;
  EXPECT_DOUBLE_EQ(D.EnergyGeneratedForMonth[1], E1 * 31 / 365);
  EXPECT_DOUBLE_EQ(D.EnergyGeneratedForMonth[2], E1 * 28 / 365);
  D.SetSAPVersion(991);
  Run();
  // Version 991 weights the days by a factor for the month and pitch, where 992 goes by days
  // alone: January gives about 59 kWh here against about 170 above.
  EXPECT_DOUBLE_EQ(D.EnergyGeneratedForMonth[1], E1 * 0.35 * 31 / 365);
  EXPECT_DOUBLE_EQ(D.EnergyGeneratedForMonth[6], E1 * 1.68 * 30 / 365);
  Array1(2, id_90SolarPannelPitch);
  Run();
  EXPECT_DOUBLE_EQ(D.EnergyGeneratedForMonth[12], E1 * 0.50 * 31 / 365);
}

TEST_F(V99PaybackTest, YearlyOutputsUseTheUsersSystemLoss) {
  Array1(2);
  D.SetAR(AR_SystemLossPercent, 25);
  D.SetAR(AR_PVArray2PeakPower, 1);
  D.SetAR(AR_PVArray2Radiation, 800);
  D.SetAR(AR_PVArray2Overshading, 0.5);
  Data().EWind = 120;
  D.SetAB(AB_PaybackWanted, false);
  Run();
  // The second array adds 1 * 800 * 0.5 = 400. The loss of 25 % applies to both arrays but not to
  // the wind: 1800 + 120 = 1920.
  EXPECT_DOUBLE_EQ(D.TotalSystemOutputPV, 0.75 * (2000 + 400));
  EXPECT_DOUBLE_EQ(D.TotalSystemOutputWind, 120);
  EXPECT_DOUBLE_EQ(D.TotalSystemOutput, 0.75 * 2400 + 120);
  EXPECT_TRUE(D.FeedinIncome.empty()); // no payback asked for
}

TEST_F(V99PaybackTest, ArraysWithoutPitchAddOnlyToTheYearlyOutput) {
  Array1(2);
  D.SetAR(AR_PVArray2PeakPower, 1);
  D.SetAR(AR_PVArray2Radiation, 1000);
  D.SetAR(AR_PVArray2Overshading, 1);
  D.SetAI(AI_PVArray2Pitch, 0);
  Run();
  EXPECT_DOUBLE_EQ(D.TotalSystemOutputPV, 3000);
  EXPECT_DOUBLE_EQ(D.EnergyGeneratedForMonth[1], 2000.0 * 31 / 365);
  D.SetAI(AI_PVArray2Pitch, 2);
  Run();
  EXPECT_DOUBLE_EQ(D.EnergyGeneratedForMonth[1], 3000.0 * 31 / 365);
  // array 1 without a pitch adds nothing to the months either
  Data().PVPitch = id_UndefinedSolarPannelPitch;
  Run();
  EXPECT_DOUBLE_EQ(D.EnergyGeneratedForMonth[1], 1000.0 * 31 / 365);
}

TEST_F(V99PaybackTest, IncomesCO2AndFirstYearSums) {
  Array1(3.65);       // 10 kWh a day
  Data().EWind = 120; // 10 kWh a month
  D.SetAR(AR_FeedinTarrif, 20);
  D.SetAR(AR_UnitSoldBackElectrictyCost, 4);
  D.SetAR(AR_UnitElectrictyCost, 12);
  D.SetAR(AR_BeteForHome, 40);
  D.SetAR(AR_PercentGenerationExported, 60);
  Run();
  // January has 31 days of 10 kWh from the panels, plus a twelfth of the yearly wind output, which
  // is spread evenly whatever the length of the month.
  const double G1 = 310 + 10; // January
  // The feed-in tariff is paid on all 320 kWh (64.00), the export price on the 60 % sold (7.68),
  // and the 40 % used at home saves the purchase price (15.36).
  EXPECT_NEAR(D.FeedinIncome[1], G1 * 0.20, 1e-9);
  EXPECT_NEAR(D.ExportIncome[1], 0.6 * G1 * 0.04, 1e-9);
  EXPECT_NEAR(D.CostOfElectricitySaved[1], 0.4 * G1 * 0.12, 1e-9);
  EXPECT_NEAR(D.CO2Saved[1], DefaultCO2FactorUsedInDwelling * 0.4 * G1, 1e-9);
  EXPECT_NEAR(D.CO2SoldBack[1], DefaultCO2FactorExported * 0.6 * G1, 1e-9);
  EXPECT_EQ(D.getAR(AR_CO2FactorUsedInDwelling), DefaultCO2FactorUsedInDwelling);
  EXPECT_EQ(D.getAR(AR_CO2FactorExported), DefaultCO2FactorExported);
  EXPECT_EQ(D.FeedinIncome[0], 0); // month 0 belongs to no year
  double year = 0;
  for (int i = 1; i <= 12; ++i)
    year += D.FeedinIncome[i];
  EXPECT_NEAR(D.Year1FeedinTarrif, year, 1e-9);
  EXPECT_NEAR(year, (3650 + 120) * 0.20, 1e-9);
  EXPECT_NEAR(D.Year1TotalBenefit,
              D.Year1FeedinTarrif + D.Year1ExportIncome + D.Year1CostOfEnergySaved, 1e-9);
  // Without degradation every year saves the same, so the total is 25 times the first year.
  EXPECT_NEAR(D.SavedCO2Over25Years,
              25 * (3650 + 120) *
                  (0.4 * DefaultCO2FactorUsedInDwelling + 0.6 * DefaultCO2FactorExported),
              1e-6);
}

TEST_F(V99PaybackTest, DegradationAndInflationAtTheEndOfEachYear) {
  Array1(3.65);
  Data().EWind = 120;
  D.SetAR(AR_Year30PanelDegredationPercent, 20); // (100 - 20) / 30 = 2.667 % a year
  D.SetAR(AR_RPI, 3);
  Run();
  const double pv = 310, wind = 10;
  EXPECT_NEAR(D.FeedinIncome[12], (310 + wind) * 0.10, 1e-9); // December of year 1
  // The yearly steps take effect from month 13, so December above is still at the starting values.
  // Only the panels degrade, the wind stays at 10: (301.73 + 10) * 0.103 = 32.11.
  EXPECT_NEAR(D.FeedinIncome[13], (pv * (1 - 0.8 / 30) + wind) * 0.10 * 1.03, 1e-9);
  EXPECT_NEAR(D.FeedinIncome[25],
              (pv * (1 - 0.8 / 30) * (1 - 0.8 / 30) + wind) * 0.10 * 1.03 * 1.03, 1e-9);
}

TEST_F(V99PaybackTest, InterestOnTheOutstandingCost) {
  // No array or wind is set, so there is no income and the debt moves by interest alone.
  D.SetAR(AR_InstallationCost, 1000);
  D.SetAR(AR_PaybackInterestRate, 6);
  D.SetAI(AI_PaybackInterestCharging, 1); // monthly
  Run();
  // Monthly charging takes a twelfth of the yearly rate, 0.5 %, and compounds it.
  EXPECT_NEAR(D.RunninSumDebt[1], 1005, 1e-9);
  EXPECT_NEAR(D.RunninSumDebt[2], 1005 * 1.005, 1e-9);
  D.SetAI(AI_PaybackInterestCharging, 0); // yearly
  Run();
  // Yearly charging leaves the debt alone until month 12, then adds the whole 6 % at once.
  EXPECT_NEAR(D.RunninSumDebt[11], 1000, 1e-9);
  EXPECT_NEAR(D.RunninSumDebt[12], 1060, 1e-9);
  EXPECT_NEAR(D.RunninSumDebt[24], 1060 * 1.06, 1e-9);
  D.SetAI(AI_PaybackInterestCharging, 2); // none
  Run();
  EXPECT_NEAR(D.RunninSumDebt[300], 1000, 1e-9);
  EXPECT_EQ(D.PaybackPeriod, -1); // never repaid
}

TEST_F(V99PaybackTest, MonthOfRepayment) {
  Array1(3.65);
  // The day counts below need the version that shares the output by days alone.
  D.SetSAPVersion(992);
  D.SetAR(AR_InstallationCost, 59.5); // 1 a day: 10 kWh a day at 10p
  Run();
  // January and February bring 31 + 28 = 59, which falls short of 59.5 but covers 58.5 in the next
  // case.
  EXPECT_EQ(D.PaybackPeriod, 3);
  D.SetAR(AR_InstallationCost, 58.5);
  Run();
  EXPECT_EQ(D.PaybackPeriod, 2);
  D.SetAR(AR_InstallationCost, 1e9);
  Run();
  EXPECT_EQ(D.PaybackPeriod, -1);
}

TEST_F(V99PaybackTest, OnlyTheActualDwellingAndTheStandardCaseOutsideRatings) {
  Array1(2);
  Run(StandardCase_V98SAPTypes);
  EXPECT_DOUBLE_EQ(D.TotalSystemOutputPV, 2000);
  for (const auto &[kind, ratingsOnly] :
       {std::pair{ActualDER_V98SAPTypes, true}, std::pair{TargetTER_V98_SAPTypes, false}}) {
    // Cleared by hand because the run above left 2000 there; a run that does calculate would write
    // 2000 again, so a 0 afterwards shows it was skipped.
    D.TotalSystemOutputPV = 0;
    Run(kind, ratingsOnly);
    EXPECT_EQ(D.TotalSystemOutputPV, 0) << kind;
  }
}
