// Individual systems: the electric CPSU, micro-CHP, the water heating costs with their on-peak
// shares, the total cost, and what a whole run leaves of the user's inputs.

#include "OlderCalcHelpers.h"
#include "OlderFuelPrices.h"
#include "OlderFuelTable.h"
#include "OlderProductRecords.h"
#include "Sap10CalcHelpers.h"
#include "Sap2005TestDwelling.h"

using namespace sap2005test;

namespace {

// Calls single calculation steps on one Run, without registering the engine or filling the heating
// tables; tests therefore set Run.MainSystem by hand where a step depends on it. Dwelling has to
// stay the first member, because the references and Run are initialised from it in order of
// declaration.
struct TWaterCostFixture : ::testing::Test {
  TSAP_V98_Dwelling Dwelling{ActualDER_V98SAPTypes};
  TSAP_Data &d = *Dwelling.SAP_Data();
  TSAP_V9x_Data &v = *Dwelling.SAP_V9x_Data();
  TSap2005Run Run{Dwelling, false, false, false};

  void SetUp() override {
    // Zeroed boxes make a term that a step does not write count as nothing. The 2400 kWh of water
    // heat in (51) at efficiency 1.0 means 2400 kWh of fuel.
    d.Box.Items.fill(0);
    d.SetTotalFloorArea(80);
    d.Box[51] = 2400;
    d.WaterHeatingEff = 1.0;
    v.HotWaterSource = id_HotWaterTank;
    d.TankVolumeRealToUseInCalculation = 120;
    v.PrimeHeatingGroup = id_Wet;
  }
  // Expected costs use the same price lookup as the steps, so these tests check which fuel is
  // chosen and how the cost is put together, not the price itself.
  double Price(int Fuel) const { return FuelPrice(Run, Fuel); }
};

// An electric CPSU in the 2005 table: electric boilers, system 5.
void AddElectricCpsuRecord() {
  // Uses slot 2, the first one free after the two standard rows. GroupCode 1 lets the gas boiler's
  // controls row serve this system too.
  HeatingSystemRecord cpsu;
  cpsu.GroupCode = 1;
  cpsu.SubGroupCode = 7;
  cpsu.SystemCode = 5;
  cpsu.zSystemName = QStringLiteral("Electric CPSU");
  cpsu.FuelGroup = id_Electric;
  cpsu.SpaceEfficiency = 100;
  cpsu.Table4HeatingType = 1;
  cpsu.Responsiveness = 1.0;
  cpsu.NumberOfPumps = 1;
  cpsu.Table11Column1Group = 1;
  HeatingSystems2005Table[2] = cpsu;
}

} // namespace

TEST_F(TWaterCostFixture, OffPeakDualImmersionUsesKindTwoAndTheSevenHourPrices) {
  d.TankHeater = id_DualElecImmersion;
  d.OffPeakElecImmers = true;
  v.SetPrimeFuelName(GetV98FuelName(id_7HourTarriffOnPeak_V98FuelID));
  WaterHeatingCosts(Run);
  // The 80 and 120 repeat the floor area and tank volume from SetUp and must change with them; the
  // leading 2 selects the dual immersion formula.
  const double share = CalcOnPeakFractionV98(2, id_7HourTarriffOnPeak_V98FuelID, 80, 120);
  // With a share of zero the on-peak checks below would hold for a cost that was never split.
  ASSERT_GT(share, 0);
  EXPECT_NEAR(d.Box[90], share, 1e-12);
  EXPECT_NEAR(d.Box[132], 100 - share, 1e-12);
  EXPECT_DOUBLE_EQ(d.OnPeakElecCost, Price(id_7HourTarriffOnPeak_V98FuelID));
  EXPECT_DOUBLE_EQ(d.OffPeakElecCost, Price(id_7HourTarriffOffPeak_V98FuelID));
  // The first division by 100 turns the percentage into a fraction, the second turns pence into
  // pounds. A split cost goes to (91) and (133) and leaves (134) at zero; the total adds all three
  // boxes, so a cost in both places would count twice.
  EXPECT_NEAR(d.Box[91], 2400 * share / 100 * d.OnPeakElecCost / 100, 1e-9);
  EXPECT_NEAR(d.Box[133], 2400 * (100 - share) / 100 * d.OffPeakElecCost / 100, 1e-9);
  EXPECT_DOUBLE_EQ(d.Box[134], 0);
  // The single immersion takes the other formula.
  d.TankHeater = id_SingleElecImmersion;
  WaterHeatingCosts(Run);
  // The formula may fall below zero for a single immersion, and the share is then expected to be
  // 0.
  EXPECT_NEAR(d.Box[90],
              std::max(0.0, CalcOnPeakFractionV98(1, id_7HourTarriffOnPeak_V98FuelID, 80, 120)),
              1e-12);
}

TEST_F(TWaterCostFixture, OffPeakImmersionOfAGasHeatedDwellingIsPricedAsElectricity) {
  d.TankHeater = id_SingleElecImmersion;
  d.OffPeakElecImmers = true;
  // The main fuel gives no electricity tariff here, so the off-peak flag alone has to lead to the
  // 7-hour prices.
  v.SetPrimeFuelName(QStringLiteral("Gas (mains)"));
  WaterHeatingCosts(Run);
  EXPECT_DOUBLE_EQ(d.OnPeakElecCost, Price(id_7HourTarriffOnPeak_V98FuelID));
  EXPECT_DOUBLE_EQ(d.OffPeakElecCost, Price(id_7HourTarriffOffPeak_V98FuelID));
  // Guards the two checks above: if gas cost the same as on-peak electricity, they could not tell
  // the fuels apart.
  EXPECT_NE(d.OnPeakElecCost, Price(id_GasMains_V98FuelID));
}

TEST_F(TWaterCostFixture, HeatPumpOnPeakShareOfItsWater) {
  // Group 1 with sub-group 8 makes the main system a heat pump; no table lookup takes place in
  // this test.
  Run.MainSystem.GroupCode = 1;
  Run.MainSystem.SubGroupCode = 8;
  d.TankHeater = id_BoilerFeedz;
  const struct {
    const char *Fuel;
    bool Immersion;
    double Share;
  } cases[] = {{"7-hour tariff (on-peak)", true, 17},
               {"7-hour tariff (on-peak)", false, 70},
               {"10-hour tariff (on-peak)", false, 70},
               {"Standard tariff", false, 100}};
  // The rounds share one dwelling, so both inputs are set each time. The values of the last round,
  // standard tariff without immersion, are what the checks after the loop rely on.
  for (const auto &c : cases) {
    v.SetPrimeFuelName(QString::fromLatin1(c.Fuel));
    d.HeatPumpSupplementedByImmersion = c.Immersion;
    WaterHeatingCosts(Run);
    EXPECT_NEAR(d.Box[90], c.Share, 1e-9) << c.Fuel << c.Immersion;
    EXPECT_NEAR(d.Box[132], 100 - c.Share, 1e-9) << c.Fuel;
  }
  EXPECT_TRUE(d.HeatPumpSupplyingAllHotWater);
  EXPECT_DOUBLE_EQ(d.PumpFanEnergyCost, Price(id_StandardTarriff_V98FuelID));
  // The immersion flag is still false from the last round. Changing the tariff alone moves the
  // pumps and fans from the standard to the on-peak price.
  v.SetPrimeFuelName(QStringLiteral("7-hour tariff (on-peak)"));
  WaterHeatingCosts(Run);
  EXPECT_DOUBLE_EQ(d.PumpFanEnergyCost, Price(id_7HourTarriffOnPeak_V98FuelID));
  EXPECT_DOUBLE_EQ(d.OffPeakElecCost, Price(id_7HourTarriffOffPeak_V98FuelID));
}

TEST_F(TWaterCostFixture, WaterCostByHeaterAndSource) {
  v.SetPrimeFuelName(QStringLiteral("Gas (mains)"));
  // Fuel is heat divided by efficiency: 2400 / 0.8 = 3000 kWh, the figure in the costs below. Each
  // block keeps what the earlier ones set and changes just what it needs, so the order of the
  // blocks matters.
  d.WaterHeatingEff = 0.8;
  // From the boiler: the main fuel.
  d.TankHeater = id_BoilerFeedz;
  WaterHeatingCosts(Run);
  EXPECT_NEAR(d.Box[134], 3000 * Price(id_GasMains_V98FuelID) / 100, 1e-9);
  // A hot-water-only boiler: its own fuel.
  d.TankHeater = id_HotWaterOnlyBoiler;
  // The id counts in the hot-water-only boiler's own fuel list, so it has to be converted before a
  // price can be looked up.
  d.SetHotWaterOnlyBoilerFuel_id(0);
  WaterHeatingCosts(Run);
  EXPECT_NEAR(d.Box[134], 3000 * Price(HotWaterOnlyBoilerFuelToV98FuelID(0)) / 100, 1e-9);
  // A plain immersion on the standard tariff.
  d.TankHeater = id_SingleElecImmersion;
  WaterHeatingCosts(Run);
  EXPECT_NEAR(d.Box[134], 3000 * Price(id_StandardTarriff_V98FuelID) / 100, 1e-9);
  // An immersion in a dwelling on the 24-hour heating tariff pays that tariff.
  v.SetPrimeFuelName(QStringLiteral("24-hour heating tariff"));
  WaterHeatingCosts(Run);
  EXPECT_NEAR(d.Box[134], 3000 * Price(id_24HourHeatingTarriff_V98FuelID) / 100, 1e-9);
  // A multi-point heater with a store pays the main fuel.
  v.SetPrimeFuelName(QStringLiteral("Gas (mains)"));
  // The tank heater is still the immersion of the previous block; the multi-point source has to
  // take precedence over it for the gas price to apply.
  v.HotWaterSource = id_HotWaterMultiPoint;
  WaterHeatingCosts(Run);
  EXPECT_NEAR(d.Box[134], 3000 * Price(id_GasMains_V98FuelID) / 100, 1e-9);
  // An instantaneous electric heater.
  v.HotWaterSource = id_HotWaterInstantAtPointOfUse;
  d.InstWaterHeaterFuel = id_StdTarrifElecInstHotWaterFuel;
  WaterHeatingCosts(Run);
  EXPECT_DOUBLE_EQ(d.InstantWaterHeatingUnitFuelPrice, Price(id_StandardTarriff_V98FuelID));
  EXPECT_NEAR(d.Box[134], 3000 * d.InstantWaterHeatingUnitFuelPrice / 100, 1e-9);
  // Community hot water only from CHP: the fixed price, on the fuel with the distribution loss.
  v.HotWaterSource = id_HotWaterCommunityDHWOnly;
  d.DHWOnlyComunityHeatIsCHPz = true;
  // This step reads the fuel from (131), which is filled by hand: 3000 kWh plus a tenth for
  // distribution gives 3300, and 3300 x 1.39 / 100 = 45.87.
  d.Box[131] = 3300;
  WaterHeatingCosts(Run);
  EXPECT_NEAR(d.Box[134], 3300 * 1.39 / 100, 1e-9);
  // A summer immersion splits the boiler's and the immersion's costs.
  v.HotWaterSource = id_HotWaterTank;
  d.TankHeater = id_BoilerFeedz;
  d.SummerImmersionHeater = true;
  // With a summer immersion the two fuel amounts are inputs of the step and replace the 3000 kWh.
  // Their costs go to fields of their own, so (134) must be zero for the total to count the water
  // once.
  d.WaterHeatingFuelBoiler = 2000;
  d.WaterHeatingFuelImmersion = 500;
  WaterHeatingCosts(Run);
  EXPECT_DOUBLE_EQ(d.Box[134], 0);
  EXPECT_NEAR(d.WaterHeatingCostBoiler, 2000 * Price(id_GasMains_V98FuelID) / 100, 1e-9);
  EXPECT_NEAR(d.WaterHeatingCostImmersion, 500 * Price(id_StandardTarriff_V98FuelID) / 100, 1e-9);
}

TEST_F(TWaterCostFixture, TotalCostAddsEveryTermOnce) {
  d.Box[88] = 100;
  d.Box[89] = 20;
  d.Box[91] = 5;
  d.Box[133] = 6;
  d.Box[134] = 40;
  d.Box[92] = 9;
  d.Box[93] = 30;
  d.Box[94] = 34;
  // The credits in (135), AltTechTotalEnergySaved and MicroCHPFuelSoldBackCostPerYear are stored
  // as negative costs and added, whereas EWindCost is a positive amount and is subtracted.
  d.Box[135] = -25;
  d.WaterHeatingCostBoiler = 3;
  d.WaterHeatingCostImmersion = 2;
  d.AltTechTotalEnergyUsed = 4;
  d.AltTechTotalEnergySaved = -1;
  d.MicroCHPFuelSoldBackCostPerYear = -7;
  d.microCHRWinterWaterHeatingFuelCost = 8;
  d.microCHRSummerWaterHeatingFuelCost = 1;
  d.EWindCost = 10;
  IndividualSystemsTotalCost(Run);
  // The terms come to 219. The lighting, heating and hot water parts below are 30, 163 and 65,
  // together 258; the remaining terms, -25 + 4 - 1 - 7 - 10 = -39, lead to the same 219.
  EXPECT_NEAR(d.Box[97], 100 + 20 + 5 + 6 + 40 + 9 + 30 + 34 - 25 + 3 + 2 + 4 - 1 - 7 + 8 + 1 - 10,
              1e-12);
  EXPECT_DOUBLE_EQ(d.AnnualLightingCost, 30);
  EXPECT_DOUBLE_EQ(d.AnnualHeatingCost, 100 + 20 + 9 + 34);
  EXPECT_DOUBLE_EQ(d.AnnualHotwaterCost, 3 + 2 + 5 + 6 + 40 + 8 + 1);
  // The saving is reported as a positive amount, the reverse of the sign in (135).
  EXPECT_DOUBLE_EQ(d.PVCostSaved, 25);
}

TEST_F(TWaterCostFixture, ElectricCpsuOnTheStandardTariffTakesItsOnPeakHeatAsSecondary) {
  v.SetPrimeFuelName(QStringLiteral("Standard tariff"));
  v.SecondHeatingGroup = id_Room;
  v.SecondFuelName = QStringLiteral("House coal");
  // Sub-group 7 and system 5 are the codes AddElectricCpsuRecord gives its row; here they are set
  // directly because no lookup runs.
  Run.MainSystem.SubGroupCode = 7;
  Run.MainSystem.SystemCode = 5;
  Run.MainSpaceEfficiency = 100;
  d.CPSUCylSize = 180;
  d.CPSUOpTemp = 80;
  d.Box[37] = 150;
  d.Box[77] = 18;
  d.Box[39] = 1800;
  d.Box[69] = 700;
  d.Box[81] = 6000;
  ElectricCpsuMainSystem(Run);
  EXPECT_TRUE(Run.ElectricCpsu);
  // Stored heat is 180 x 0.1456 x 32 = 838.656. The base temperature follows as (2700 - 838.656 +
  // 205.479 - 700) / 150, about 9.11; dividing 1800 by 8.76 turns kWh a year into watts.
  const double stored = 180 * 0.1456 * 32;
  const double base = (150 * 18 - stored + 1800 / 8.76 - 700) / 150;
  const double heat = 0.024 * InterpolateTableByValue40(id_England, base) * 150;
  // The on-peak heat is taken as a fraction of 7800 kWh, the 6000 of (81) plus the 1800 of (39),
  // and the same fraction, as a percentage, goes to (90).
  EXPECT_NEAR(d.SecondFraction, heat / 7800, 1e-12);
  EXPECT_NEAR(d.Box[90] / 100, d.SecondFraction, 1e-12);
  // The step overwrites the user's secondary heating with the on-peak electricity and does not put
  // it back itself. After a whole run the entered values are in place again, which the CPSU
  // dwelling test checks.
  EXPECT_EQ(v.SecondFuelName, QStringLiteral("Standard tariff"));
  EXPECT_EQ(v.SecondHeatingGroup, id_UndefinedHeatingSystemGroup);
  EXPECT_DOUBLE_EQ(Run.SecondSpaceEfficiency, 100);
  EXPECT_EQ(d.PrimeNumberOfPumps, 1);
  EXPECT_EQ(d.SecondNumberOfPumps, 0);
  // Its water keeps the CPSU's on-peak share, priced on the 10-hour tariff.
  d.TankHeater = id_SingleElecImmersion;
  // For an ordinary immersion this flag would bring the 7-hour prices and a newly calculated
  // share. The CPSU step has to run first, so that its share and the 10-hour price prevail.
  d.OffPeakElecImmers = true;
  WaterHeatingCosts(Run);
  EXPECT_NEAR(d.Box[90] / 100, d.SecondFraction, 1e-12);
  EXPECT_DOUBLE_EQ(d.OnPeakElecCost, Price(id_10HourTarriffOnPeak_V98FuelID));
  // On a 7-hour main tariff the secondary fuel is the 7-hour on-peak one.
  v.SetPrimeFuelName(GetV98FuelName(id_7HourTarriffOffPeak_V98FuelID));
  // The main fuel is named by its off-peak tariff, yet the heat treated as secondary is on-peak
  // heat and takes that tariff's on-peak name.
  ElectricCpsuMainSystem(Run);
  EXPECT_EQ(v.SecondFuelName, GetV98FuelName(id_7HourTarriffOnPeak_V98FuelID));
}

TEST_F(TWaterCostFixture, MicroChpWaterFuelAndTheElectricityItExchanges) {
  v.SetPrimeFuelName(QStringLiteral("Gas (mains)"));
  Run.MainSystem.SubGroupCode = 11;
  d.MicroCHPAuxHeatRequired = 1000;
  d.MicroCHPAnualSpaceHeatingHeat = 9000;
  d.MicroCHPAnualWaterHeatingHeat = 3000;
  d.MicroCHPHeatingSeasonThermEff = 80;
  d.MicroCHPSummerSeasonThermEff = 70;
  d.MicroCHPHeatingSeasonElecConsumed = -900;
  d.MicroCHPSummerSeasonElecConsumed = -300;
  d.microCHRWinterWaterHeatingOutput = 1600;
  d.microCHRSummerWaterHeatingOutput = 700;
  d.Box[81] = 8000;
  MicroChpMainSystem(Run);
  // The auxiliary heater's share is 1000 / (9000 + 1000) = 0.1.
  EXPECT_NEAR(d.SecondFraction, 0.1, 1e-12);
  EXPECT_DOUBLE_EQ(Run.MainSpaceEfficiency, 80);
  // Output divided by the season's thermal efficiency gives the fuel: 1600 / 0.80 = 2000 kWh in
  // winter and 700 / 0.70 = 1000 kWh in summer.
  EXPECT_NEAR(d.microCHRWinterWaterHeatingFuel, 2000, 1e-9);
  EXPECT_NEAR(d.microCHRSummerWaterHeatingFuel, 1000, 1e-9);
  const double gas = Price(id_GasMains_V98FuelID);
  EXPECT_NEAR(d.microCHRWinterWaterHeatingFuelCost, 2000 * gas / 100, 1e-9);
  EXPECT_NEAR(d.microCHRSummerWaterHeatingFuelCost, 1000 * gas / 100, 1e-9);
  // Space heating only: (81) x efficiency x electricity / annual space heat, exported.
  EXPECT_NEAR(d.MicroCHPFuelSoldBack, 8000 * 80 * -900 / 9000.0, 1e-9);
  const double exported =
      0.4 * Price(id_StandardTarriff_V98FuelID) + 0.6 * Price(id_ElectricitySoldToGrid_V98FuelID);
  EXPECT_NEAR(d.MicroCHPFuelSoldBackUnitCost, exported, 1e-12);
  const V98FuelsRecord grid = GetV98FuelsRecord(id_ElectricityDisplacedFromGrid_V98FuelID);
  // Electricity sent out is a negative consumption, so the emissions come out negative and act as
  // a credit.
  EXPECT_NEAR(d.MicroCHPFuelSoldBackEmmPerYear, d.MicroCHPFuelSoldBack * grid.Emissions, 1e-9);
  const V98FuelsRecord gasRecord = GetV98FuelsRecord(id_GasMains_V98FuelID);
  EXPECT_NEAR(d.microCHPWinterEmmisions, 2000 * gasRecord.Emissions, 1e-9);
  EXPECT_NEAR(d.microCHPSummerPrime, 1000 * gasRecord.PrimaryEnergyFactor, 1e-9);

  // Water and space: the water output weighted 0.66 and the summer electricity.
  Dwelling.Boiler->CogenDHWService = 2;
  // The summer immersion replaces the 70 % summer efficiency by 100 %, in the input field itself.
  // The 700 kWh of summer water then need 700 kWh, priced as standard electricity instead of gas.
  d.MicroCHPHasSummerImmersion = true;
  MicroChpMainSystem(Run);
  EXPECT_DOUBLE_EQ(d.MicroCHPSummerSeasonThermEff, 100);
  EXPECT_NEAR(d.microCHRSummerWaterHeatingFuel, 700, 1e-9);
  EXPECT_NEAR(d.microCHRSummerWaterHeatingFuelCost, 700 * Price(id_StandardTarriff_V98FuelID) / 100,
              1e-9);
  // 2300 is the water output 1600 + 700, and 0.9 the part of the space heat left after the
  // auxiliary 0.1. The seasonal term is 8718 / 10980 x -900, about -714.6, the summer term -230,
  // together about -944.6.
  const double soldBack =
      (2300 * 0.66 + 8000 * 0.9) / (3000 * 0.66 + 9000) * -900 + 2300 * -300 / 3000.0;
  EXPECT_NEAR(d.MicroCHPFuelSoldBack, soldBack, 1e-9);
}

TEST_F(Sap2005EngineTest, ElectricCpsuDwellingKeepsItsSecondaryHeatingAfterTheRun) {
  AddElectricCpsuRecord();
  TSAP_V98_Dwelling dwelling(ActualDER_V98SAPTypes);
  MakeSmallGasBoilerDwelling(dwelling);
  TSAP_Data &d = *dwelling.SAP_Data();
  TSAP_V9x_Data &v = *dwelling.SAP_V9x_Data();
  v.PrimeSubGroupName = QStringLiteral("Electric boilers");
  v.SetPrimeTypeName(QStringLiteral("Electric CPSU"));
  v.SetPrimeFuelName(QStringLiteral("Standard tariff"));
  v.HotWaterSource = id_HotWaterCPSU;
  d.CPSUCylSize = 180;
  d.CPSUOpTemp = 80;
  v.SecondHeatingGroup = id_Room;
  v.SecondSubGroupName = QStringLiteral("Electric (direct acting)");
  v.SecondTypeName = QStringLiteral("Panel, convector or radiant heaters");
  // Coal differs from the standard tariff that the run puts in its place, so both the takeover and
  // the return to the entered fuel can be seen.
  v.SecondFuelName = QStringLiteral("House coal");
  dwelling.RecalcV98(false, false, false);
  // The on-peak heat is priced as secondary heating on the standard tariff...
  EXPECT_GT(d.SecondFraction, 0);
  EXPECT_NEAR(d.Box[82], d.SecondFraction, 1e-12);
  // (130) holds the fuel of the heat treated as secondary. A fresh run object is made just to ask
  // for the price, because the one used by RecalcV98 is not accessible here.
  EXPECT_NEAR(
      d.Box[89],
      d.Box[130] *
          FuelPrice(TSap2005Run(dwelling, false, false, false), id_StandardTarriff_V98FuelID) / 100,
      1e-9);
  // ...and the user's secondary heating is as entered.
  EXPECT_EQ(v.SecondHeatingGroup, id_Room);
  EXPECT_EQ(v.SecondFuelName, QStringLiteral("House coal"));
  EXPECT_EQ(v.SecondTypeName, QStringLiteral("Panel, convector or radiant heaters"));
  // A copy, compared exactly: had the first run left the secondary heating changed, the second
  // would start from other inputs.
  const auto first = d.Box.Items;
  dwelling.RecalcV98(false, false, false);
  EXPECT_EQ(first, d.Box.Items);
}

TEST_F(Sap2005EngineTest, StorageCombiKeepsItsHeaterAndIsPricedFromTheBoiler) {
  TSAP_V98_Dwelling dwelling(ActualDER_V98SAPTypes);
  MakeSmallGasBoilerDwelling(dwelling);
  TSAP_Data &d = *dwelling.SAP_Data();
  dwelling.SAP_V9x_Data()->HotWaterSource = id_HotWaterCombiBoiler;
  d.SetCombiBoilerType(id_CombiBoilerTypeStorageCombiPrim);
  // No tank heater is entered for the combi. The run has to price the water from the boiler and
  // still leave this field undefined.
  d.TankHeater = id_UndefinedHotWaterHeating;
  dwelling.RecalcV98(false, false, false);
  EXPECT_EQ(d.TankHeater, id_UndefinedHotWaterHeating);
  const double gas = FuelPrice(TSap2005Run(dwelling, false, false, false), id_GasMains_V98FuelID);
  EXPECT_NEAR(d.Box[134], d.Box[51] / d.WaterHeatingEff * gas / 100, 1e-9);
  // The water's CO2 is the boiler's fuel, not electricity.
  EXPECT_NEAR(d.Box[103], d.Box[131] * GetV98FuelsRecord(id_GasMains_V98FuelID).Emissions, 1e-9);
  const auto first = d.Box.Items;
  dwelling.RecalcV98(false, false, false);
  EXPECT_EQ(first, d.Box.Items);
}

TEST_F(Sap2005EngineTest, HotWaterOnlyBoilerWithoutEfficiencyRefusesTheCalculationOnce) {
  TSAP_V98_Dwelling dwelling(ActualDER_V98SAPTypes);
  MakeSmallGasBoilerDwelling(dwelling);
  dwelling.SAP_Data()->TankHeater = id_HotWaterOnlyBoiler;
  // Boiler 14 has no efficiency to offer, whereas boiler 11, used further down, gives 75 %.
  dwelling.SAP_Data()->SetHotWaterOnlyBoiler_id(14);
  // A refusal does not leave RecalcV98 as an exception: the reason is kept in CalculationRefusal
  // and shown once. The dwelling then counts as calculated, so the two getters below neither run
  // it again nor repeat the message.
  dwelling.RecalcV98(false, false, false);
  EXPECT_FALSE(dwelling.NeedsRecalc); // the getters do not ask again
  EXPECT_TRUE(dwelling.CalculationRefusal.startsWith("Error finding heating system."));
  dwelling.getV98SAPrating();
  dwelling.getDCER();
  EXPECT_EQ(FPrompts.Texts(), QStringList{dwelling.CalculationRefusal});
  EXPECT_DOUBLE_EQ(dwelling.ActualSAP, 0);
  EXPECT_DOUBLE_EQ(dwelling.SAP_Data()->WaterHeatingEff, 0);
  // Listed boilers calculate as usual.
  dwelling.SAP_Data()->SetHotWaterOnlyBoiler_id(11);
  // Correcting the input is enough; the next run clears the earlier refusal by itself.
  dwelling.RecalcV98(false, false, false);
  EXPECT_FALSE(dwelling.isCalculationRefused());
  EXPECT_FALSE(dwelling.NeedsRecalc);
  EXPECT_NEAR(dwelling.SAP_Data()->WaterHeatingEff, 0.75, 1e-12);
}

TEST_F(Sap2005EngineTest, ZeroCarbonOnlyFromARatingsDwellingOfTheSameRun) {
  TSAP_V98_Dwelling dwelling(ActualDER_V98SAPTypes);
  MakeSmallGasBoilerDwelling(dwelling);
  // What an earlier run left in the ratings dwelling: a DER that would make it zero carbon.
  TSAP_V98_Dwelling &ratings = *dwelling.RattingsSAP_V98_Dwelling;
  // Marked as up to date with a negative (113), the ratings dwelling looks like a finished result
  // from before this run.
  ratings.NeedsRecalc = false;
  ratings.SAP_Data()->Box[113] = -5;
  dwelling.RecalcV98(false, false, false);
  const TSAP_Data &d = *dwelling.SAP_Data();
  // Whether the run calculates a ratings dwelling depends on the registered engine, so both
  // outcomes are accepted, each with its own condition on the zero-carbon values.
  if (ratings.NeedsRecalc) {
    // No ratings dwelling was calculated in this run: nothing of it may count.
    for (double zc : d.ZCBoxes)
      EXPECT_DOUBLE_EQ(zc, 0);
    EXPECT_FALSE(d.IsZeroCarbonDwelling);
  } else {
    EXPECT_DOUBLE_EQ(d.ZCBoxes[0], ratings.SAP_Data()->Box[113]);
  }
}

TEST_F(Sap2005EngineTest, NothingOfAPreviousHeatingSystemSurvivesTheNextRun) {
  HeatingControls2005Table[1] = HeatingControls2005Table[0];
  HeatingControls2005Table[1].GroupCode = 6; // the community scheme's controls
  HeatingSystemRecord scheme;
  scheme.GroupCode = 6;
  scheme.SubGroupCode = 1;
  scheme.zSystemName = QStringLiteral("Community scheme");
  scheme.SpaceEfficiency = 100;
  scheme.Table4HeatingType = 1;
  scheme.Responsiveness = 1.0;
  HeatingSystems2005Table[3] = scheme;
  TSAP_V98_Dwelling dwelling(ActualDER_V98SAPTypes);
  MakeSmallGasBoilerDwelling(dwelling);
  TSAP_Data &d = *dwelling.SAP_Data();
  TSAP_V9x_Data &v = *dwelling.SAP_V9x_Data();
  dwelling.RecalcV98(false, false, false);
  // Copies of the first results, so the two later runs cannot alter what the final comparison
  // uses.
  const auto boxes = d.Box.Items;
  const double eff = d.WaterHeatingEff, sap = dwelling.ActualSAP, der = dwelling.ActualDCER;

  // A CHP scheme with a credit larger than its emissions, then the boiler again.
  v.PrimeHeatingGroup = id_zCommunityHeatingscheme;
  v.PrimeSubGroupName = QStringLiteral("All");
  v.SetPrimeTypeName(QStringLiteral("Community scheme"));
  v.SetPrimeFuelName(QStringLiteral("Heat from boilers - mains gas"));
  d.CommunityHeatingsBoilerEfficiency = 80;
  d.ComunityHeatDistSystem = 0;
  // The CHP gives 90 % of the heat and makes three units of electricity for each unit of heat, 60
  // against 20, so its credit exceeds its emissions.
  d.FractionHeatFromCHP = 0.9;
  d.ElecEffOfCHP = 60;
  d.HeatEffOfCHP = 20;
  d.CHPFuelName = QStringLiteral("Gas (mains)");
  dwelling.SAP_981 = true;
  dwelling.RecalcV98(false, false, false);
  // These two stop the test if the scheme left nothing behind; the zero checks at the end would
  // then prove nothing.
  ASSERT_LT(d.SavedBox115, 0);
  ASSERT_GT(d.ComunityWaterHeatingEnergyRequirement, 0);
  dwelling.SAP_981 = false;
  v.PrimeHeatingGroup = id_Wet;
  v.PrimeSubGroupName = QString::fromLatin1(GasSubGroup);
  v.SetPrimeTypeName(QString::fromLatin1(GasBoiler));
  v.SetPrimeFuelName(QStringLiteral("Gas (mains)"));
  // The other CHP and community inputs stay as they are and must have no influence on a boiler
  // dwelling.
  d.FractionHeatFromCHP = 0;
  dwelling.RecalcV98(false, false, false);
  EXPECT_EQ(d.Box.Items, boxes);
  EXPECT_EQ(d.WaterHeatingEff, eff);
  EXPECT_EQ(dwelling.ActualSAP, sap);
  EXPECT_EQ(dwelling.ActualDCER, der);
  EXPECT_DOUBLE_EQ(d.SavedBox115, 0);
  EXPECT_DOUBLE_EQ(d.ComunityWaterHeatingEnergyRequirement, 0);
}

TEST_F(Sap2005EngineTest, EpcPricesWithoutThePriceListFailTheRunAndKeepTheInputs) {
  // The price lookup is shared by the whole process; once another test has registered the list,
  // the failure examined here cannot occur.
  if (OlderPriceLookups().FindFuel2009)
    GTEST_SKIP() << "the product database's price list is registered in this process";
  AddElectricCpsuRecord();
  TSAP_V98_Dwelling dwelling(ActualDER_V98SAPTypes);
  MakeSmallGasBoilerDwelling(dwelling);
  TSAP_V9x_Data &v = *dwelling.SAP_V9x_Data();
  dwelling.SAP_981 = true;
  v.PrimeSubGroupName = QStringLiteral("Electric boilers");
  v.SetPrimeTypeName(QStringLiteral("Electric CPSU"));
  v.SetPrimeFuelName(QStringLiteral("Standard tariff"));
  v.HotWaterSource = id_HotWaterCPSU;
  v.SecondHeatingGroup = id_Room;
  v.SecondSubGroupName = QStringLiteral("Electric (direct acting)");
  v.SecondTypeName = QStringLiteral("Panel, convector or radiant heaters");
  v.SecondFuelName = QStringLiteral("House coal");
  // The CPSU takes over the secondary heating before the first price is asked for.
  EXPECT_THROW(dwelling.RecalcV98(false, true, false), EOlderPriceTablesNotLoaded);
  EXPECT_TRUE(dwelling.NeedsRecalc);
  EXPECT_EQ(v.SecondHeatingGroup, id_Room);
  EXPECT_EQ(v.SecondFuelName, QStringLiteral("House coal"));
}
