// Community heating: the heat from CHP and boilers with their prices, the water heating in the
// dwelling, and the two emission ways of a scheme (boilers only, CHP).

#include "OlderCalcHelpers.h"
#include "OlderFuelPrices.h"
#include "OlderFuelTable.h"
#include "Sap2005TestDwelling.h"

using namespace sap2005test;

namespace {

// Runs the community heating steps on boxes filled by hand, without a worksheet before them.
// CommunityHeatingEnergyAndCosts turns the space and water requirements in boxes 81 and 51 into
// heat from CHP and from boilers and prices them. CommunityBoilerEmissions or
// CommunityChpEmissions then reads those boxes, so the energy step comes first, and a repeated
// emission call works on what that step left. Many expected prices and factors are looked up in
// the same fuel table, so those checks cover the arithmetic rather than the table.
struct TCommunityFixture : ::testing::Test {
  TSAP_V98_Dwelling Dwelling{ActualDER_V98SAPTypes};
  TSAP_Data &d = *Dwelling.SAP_Data();
  TSAP_V9x_Data &v = *Dwelling.SAP_V9x_Data();
  TSap2005Run Run{Dwelling, false, false, false};

  void SetUp() override {
    d.Box.Items.fill(0);
    v.PrimeHeatingGroup = id_zCommunityHeatingscheme;
    v.SetPrimeFuelName(QStringLiteral("Heat from boilers - mains gas"));
    v.HotWaterSource = id_HotWaterCommunityHeating;
    d.TankHeater = id_BoilerFeedz;
    d.TankVolumeRealToUseInCalculation = 120;
    d.SetTotalFloorArea(80);
    d.Box[81] = 5000;
    d.Box[51] = 2000;
    d.El = 400;
    Run.MainSpaceEfficiency = 80;
    d.FractionHeatFromCHP = 0.4;
    d.ComunityHeatDistSystem = 0;
    d.CommunityHeatingsBoilerEfficiency = 80;
  }
  double Price(int Fuel) const { return FuelPrice(Run, Fuel); }
};

} // namespace

TEST_F(TCommunityFixture, HeatFromChpAndBoilersWithTheDistributionLoss) {
  CommunityHeatingEnergyAndCosts(Run);
  // The CHP share is 0.4 x 100 / 80 x 1.2 = 0.6 of the requirement and the boilers' share 0.6 x
  // 100 / 80 x 1.2 = 0.9, both with the distribution factor 1.2 of code 0.
  EXPECT_NEAR(d.Box[86], 0.6 * 5000, 1e-9);
  EXPECT_NEAR(d.Box[87], 0.9 * 5000, 1e-9);
  EXPECT_NEAR(d.Box[145], 0.6 * 2000, 1e-9);
  EXPECT_NEAR(d.Box[121], 0.9 * 2000, 1e-9);
  // The fixed community prices without the database.
  EXPECT_DOUBLE_EQ(d.CommHeatFuelCosts[0], 1.39);
  EXPECT_DOUBLE_EQ(d.CommHeatFuelCosts[1], 1.99);
  EXPECT_NEAR(d.Box[89], 3000 * 1.39 / 100, 1e-9);
  EXPECT_NEAR(d.Box[90], 4500 * 1.99 / 100, 1e-9);
  EXPECT_NEAR(d.Box[91], 1200 * 1.39 / 100, 1e-9);
  EXPECT_NEAR(d.Box[92], 1800 * 1.99 / 100, 1e-9);
  const double standard = Price(id_StandardTarriff_V98FuelID);
  EXPECT_NEAR(d.Box[142], 400 * standard / 100, 1e-9);
  const double charge = GetAdditionalStandingChargeV98(
      GetV98FuelsRecord(id_HeatFromBoilersGas_V98FuelID), false, false);
  EXPECT_DOUBLE_EQ(d.Box[139], charge);
  EXPECT_NEAR(d.Box[97],
              d.Box[89] + d.Box[90] + d.Box[91] + d.Box[92] + d.Box[94] + d.Box[142] + charge,
              1e-9);
  // The total is reached a second way, through heating, hot water and lighting, so a cost missing
  // from these three shows up.
  EXPECT_NEAR(d.AnnualHeatingCost + d.AnnualHotwaterCost + d.AnnualLightingCost, d.Box[97], 1e-9);
}

// The factor multiplies the heat, so 1.05 means 5 % added for the loss on the way. For the codes
// tried outside 0 to 3 it is 0, which wipes out the heat from CHP and boilers alike instead of
// leaving it without a loss.
TEST_F(TCommunityFixture, DistributionCodeFourOrMoreCountsNoCommunityHeat) {
  const struct {
    int Code;
    double Factor;
  } cases[] = {{0, 1.2}, {1, 1.1}, {2, 1.1}, {3, 1.05}, {4, 0}, {7, 0}, {-1, 0}};
  for (const auto &c : cases)
    EXPECT_DOUBLE_EQ(CommunityDistributionLossFactor(c.Code), c.Factor) << c.Code;
  d.ComunityHeatDistSystem = 4;
  CommunityHeatingEnergyAndCosts(Run);
  EXPECT_DOUBLE_EQ(d.Box[86], 0);
  EXPECT_DOUBLE_EQ(d.Box[87], 0);
  EXPECT_DOUBLE_EQ(d.Box[145], 0);
  EXPECT_DOUBLE_EQ(d.Box[121], 0);
}

TEST_F(TCommunityFixture, ASecondBoilerTakesTheChpShareAndItsPrice) {
  v.PrimSpaceHeating2FuelName = QStringLiteral("Heat from boilers - oil");
  d.CommunityHeatingsBoiler2Efficiency = 75;
  d.Boiler1HeatFraction = 0.7;
  CommunityHeatingEnergyAndCosts(Run);
  EXPECT_TRUE(d.UseSecondCommunityBoiler);
  // The second boiler supplies 1 - 0.7 = 0.3, and this takes the place of the CHP share of 0.4 in
  // box 83.
  EXPECT_NEAR(d.Box[83], 0.3, 1e-12);
  EXPECT_DOUBLE_EQ(d.CommHeatFuelCosts[0], d.CommHeatFuelCosts[1]);
  EXPECT_DOUBLE_EQ(d.CommHeatFuelCosts[2], d.CommHeatFuelCosts[3]);
  // Every heat from the first boiler: no second boiler.
  d.Boiler1HeatFraction = 1;
  CommunityHeatingEnergyAndCosts(Run);
  EXPECT_FALSE(d.UseSecondCommunityBoiler);
  // The CHP share is back at 0.4, so the run with the second boiler must leave
  // d.FractionHeatFromCHP as entered.
  EXPECT_NEAR(d.Box[83], 0.4, 1e-12);
}

TEST_F(TCommunityFixture, InstantaneousHeaterGetsNoCommunityWaterHeat) {
  v.HotWaterSource = id_HotWaterInstantAtPointOfUse;
  d.InstWaterHeaterFuel = id_MainsGasInstHotWaterFuel;
  CommunityHeatingEnergyAndCosts(Run);
  // Box 145 holds the heater's own fuel here, 2000 / 0.72 or about 2777.8, where a scheme would
  // have its heat from CHP.
  EXPECT_NEAR(d.Box[145], 2000 / 0.72, 1e-9);
  EXPECT_DOUBLE_EQ(d.Box[121], 0);
  EXPECT_DOUBLE_EQ(d.Box[91], 0);
  EXPECT_NEAR(d.Box[137], 2000 * Price(id_GasMains_V98FuelID) / 100, 1e-9);
}

TEST_F(TCommunityFixture, OffPeakDualImmersionSplitsTheWaterOnTheSevenHourTariff) {
  d.TankHeater = id_DualElecImmersion;
  d.OffPeakElecImmers = true;
  CommunityHeatingEnergyAndCosts(Run);
  const double onPeak = CalcOnPeakFractionV98(2, MainFuelID(Run), 80, 120) / 100;
  ASSERT_GT(onPeak, 0);
  EXPECT_NEAR(d.Box[93], onPeak, 1e-12);
  EXPECT_NEAR(d.Box[141], 1 - onPeak, 1e-12);
  EXPECT_NEAR(d.Box[137], 2000 * onPeak * Price(id_7HourTarriffOnPeak_V98FuelID) / 100, 1e-9);
  EXPECT_NEAR(d.Box[138], 2000 * (1 - onPeak) * Price(id_7HourTarriffOffPeak_V98FuelID) / 100,
              1e-9);
  EXPECT_NEAR(d.ComunityWaterHeatingEnergyImersion, 2000, 1e-9);
  EXPECT_DOUBLE_EQ(d.Box[92], 0);
}

TEST_F(TCommunityFixture, FansOfBalancedVentilationBySapVersion) {
  d.DwellingVolume = 200;
  d.VentType = id_V98BalancedMechWithRecover;
  d.Box[172] = 0.5;
  EXPECT_NEAR(CommunityFanElectricity(Run), 0.6 * 200, 1e-9);
  // Under 9.81 the fan power and box 172 count: 2.0 x 2.44 x 0.5 x 200 = 488, against 0.6 x 200 =
  // 120 before.
  Dwelling.SAP_981 = true;
  EXPECT_NEAR(CommunityFanElectricity(Run), 2.0 * 2.44 * 0.5 * 200, 1e-9);
  d.SourceOfMechVentParams = 1;
  d.MechVentUserDefinedSPFToUseInCalculation = 1.2;
  d.SolarPannelArea = 3;
  // The 1.2 entered by the user replaces the 2.0, and the solar pump adds its 75: 292.8 + 75 =
  // 367.8.
  EXPECT_NEAR(CommunityFanElectricity(Run), 1.2 * 2.44 * 0.5 * 200 + 75, 1e-9);
}

TEST_F(TCommunityFixture, BoilerSchemeWithNoEmissionsShowsZeroAndKeepsTheSum) {
  d.FractionHeatFromCHP = 0;
  d.SolarPannelArea = 3; // a solar pump on the mains: 75 kWh of electricity in (88)
  CommunityHeatingEnergyAndCosts(Run);
  ASSERT_DOUBLE_EQ(d.Box[88], 75);
  CommunityBoilerEmissions(Run);
  const V98FuelsRecord heat = GetV98FuelsRecord(id_HeatFromBoilersGas_V98FuelID);
  EXPECT_DOUBLE_EQ(d.Box[104], 80);
  EXPECT_NEAR(d.Box[105], d.Box[87] * 100 / 80 * heat.Emissions, 1e-9);
  EXPECT_GT(d.Box[107], 0);
  // This field keeps a sum that (107) does not show, so a sum above 0 leaves it at 0.
  EXPECT_DOUBLE_EQ(d.Box107BeforeZeroing, 0);
  EXPECT_NEAR(Dwelling.ActualDCER, d.Box[113], 1e-12);
  EXPECT_NEAR(d.Box[108], d.Box[88] * GetV98FuelsRecord(id_StandardTarriff_V98FuelID).Emissions,
              1e-12);
  // A heat whose factor is negative (heat from CHP named as the boilers' fuel): (107) shows 0
  // and the sum is kept.
  v.SetPrimeFuelName(QStringLiteral("Heat from CHP"));
  ASSERT_LT(GetV98FuelsRecord(id_HeatFromCHP_V98FuelID).Emissions, 0);
  CommunityBoilerEmissions(Run);
  EXPECT_DOUBLE_EQ(d.Box[107], 0);
  EXPECT_NEAR(d.Box107BeforeZeroing, d.Box[105] + d.Box[106], 1e-9);
  EXPECT_LT(d.Box107BeforeZeroing, 0);
}

TEST_F(TCommunityFixture, ChpSchemeEmissionsAndTheNegativeSumBySapVersion) {
  d.ElecEffOfCHP = 30;
  d.HeatEffOfCHP = 50;
  d.CHPFuelName = QStringLiteral("Gas (mains)");
  CommunityHeatingEnergyAndCosts(Run);
  CommunityChpEmissions(Run);
  const V98FuelsRecord gas = GetV98FuelsRecord(id_GasMains_V98FuelID);
  const V98FuelsRecord chpElec = GetV98FuelsRecord(id_ElectricityFromCHP_V98FuelID);
  EXPECT_NEAR(d.Box[105], gas.Emissions / 30, 1e-12);
  EXPECT_NEAR(d.Box[106], 50.0 / 30, 1e-12);
  // Per unit of heat: the fuel burnt for a unit of electricity, less the credit for that
  // electricity, divided by the 50 / 30 units of heat that come with it.
  EXPECT_NEAR(d.Box[107], (gas.Emissions / 30 - chpElec.Emissions) / (50.0 / 30), 1e-12);
  EXPECT_NEAR(d.Box[112], d.Box[86] * d.Box[107], 1e-9);
  EXPECT_NEAR(d.Box[119], d.Box[115] + d.Box[116] - d.Box[117], 1e-9);
  EXPECT_NEAR(Dwelling.ActualDCER, d.Box[119] / 80, 1e-12);
  EXPECT_NEAR(d.TotalPrimaryEnergy, d.Box[165], 1e-12);
  // Not left over from another run: the lighting part and the rest per m2.
  EXPECT_NEAR(d.zCl_value + d.Ch_value, Dwelling.ActualDCER, 1e-12);
  EXPECT_NEAR(d.TotalSpaceHeatingAndWater,
              d.Box[154] + d.Box[156] + d.Box[157] + d.Box[158] + d.Box[159], 1e-9);

  // A large credit for generated electricity: 9.81 shows 0 and keeps the sum, 9.80 shows 1.
  d.ElecEffOfCHP = 60;
  // Heat per unit of electricity drops from 50 / 30 to 20 / 60, which makes the credit on each
  // unit of heat five times as large.
  d.HeatEffOfCHP = 20;
  d.CommunityHeatingsBoilerEfficiency = 0;
  Dwelling.SAP_981 = true;
  CommunityChpEmissions(Run);
  EXPECT_DOUBLE_EQ(d.Box[115], 0);
  EXPECT_LT(d.SavedBox115, 0);
  // With 9.80 run second, SavedBox115 still holds the negative sum of the run before and has to be
  // set back to 0.
  Dwelling.SAP_981 = false;
  CommunityChpEmissions(Run);
  EXPECT_DOUBLE_EQ(d.Box[115], 1);
  EXPECT_DOUBLE_EQ(d.SavedBox115, 0);
}

TEST_F(TCommunityFixture, WasteHeatAndGeothermalChpUseTheirFixedFactors) {
  for (const char *fuel : {"Waste heat from power stations", "Geothermal heat source"}) {
    // Boxes are cleared for each fuel so that the second cannot pass on results of the first; 81
    // and 51 then have to be filled again.
    d.Box.Items.fill(0);
    d.Box[81] = 5000;
    d.Box[51] = 2000;
    d.CHPFuelName = QString::fromLatin1(fuel);
    d.ElecEffOfCHP = 30;
    d.HeatEffOfCHP = 50;
    CommunityHeatingEnergyAndCosts(Run);
    CommunityChpEmissions(Run);
    EXPECT_DOUBLE_EQ(d.Box[107], 0.018) << fuel;
    EXPECT_DOUBLE_EQ(d.Box[153], 1.05) << fuel;
    EXPECT_DOUBLE_EQ(d.Box[101], 0) << fuel;
    // the water heat from CHP, 0.4 x 2000 x 100 / 80 x 1.2, at 0.018 kg/kWh
    EXPECT_NEAR(d.Box[145], 1200, 1e-9) << fuel;
    EXPECT_NEAR(d.Box[108], 0.018 * 1200, 1e-12) << fuel;
    // and the space heat from CHP, 0.4 x 5000 x 100 / 80 x 1.2
    EXPECT_NEAR(d.Box[112], 0.018 * 3000, 1e-12) << fuel;
  }
  d.CHPFuelName = QStringLiteral("Gas (mains)");
  // The flag alone brings the fixed factor, even with mains gas as the CHP fuel.
  d.Geothermal = true;
  CommunityChpEmissions(Run);
  EXPECT_DOUBLE_EQ(d.Box[107], 0.018);
}

TEST_F(TCommunityFixture, LargeCylinderOnOffPeakHeatsNothingOnPeak) {
  d.TankHeater = id_SingleElecImmersion;
  d.OffPeakElecImmers = true;
  d.TankVolumeRealToUseInCalculation = 400;
  // For 400 litres the formula gives a negative share. It has to be held at 0, or box 141 would
  // exceed 1 and box 137 become a negative cost.
  ASSERT_LT(CalcOnPeakFractionV98(1, MainFuelID(Run), 80, 400), 0);
  CommunityHeatingEnergyAndCosts(Run);
  EXPECT_DOUBLE_EQ(d.Box[93], 0);
  EXPECT_DOUBLE_EQ(d.Box[141], 1);
  EXPECT_DOUBLE_EQ(d.Box[137], 0);
  EXPECT_NEAR(d.Box[138], 2000 * Price(id_7HourTarriffOffPeak_V98FuelID) / 100, 1e-9);
}
