// Energy requirements of individual systems (secondary fraction, space heating fuel, pumps and
// fans) and the SAP and EI formulas.

#include "OlderFuelPrices.h"
#include "OlderFuelTable.h"
#include "Sap2005TestDwelling.h"

#include <cmath>

using namespace sap2005test;

namespace {

// Calls the calculation steps for individual systems one at a time, on boxes that a test fills
// itself, since no worksheet has run. One step's boxes are another's input: fuel goes to 85, 130
// and 131 and electricity for pumps and fans to 87, and the cost and emission steps read from
// these. Some numbers are used differently from the community tests: box 145 is pump electricity
// here and heat from CHP there. The rating formulas turn a cost or an emission total into a SAP or
// EI value.
struct TStepFixture : ::testing::Test {
  TSAP_V98_Dwelling Dwelling{ActualDER_V98SAPTypes};
  TSAP_Data &d = *Dwelling.SAP_Data();
  TSAP_V9x_Data &v = *Dwelling.SAP_V9x_Data();
  TSap2005Run Run{Dwelling, false, false, false};

  void SetUp() override { d.Box.Items.fill(0); }
};

} // namespace

TEST_F(TStepFixture, SecondaryFractionByTableGroupAndNeverNegative) {
  v.SecondHeatingGroup = id_Room;
  const struct {
    int Group;
    double Fraction;
  } cases[] = {{1, 0.1}, {2, 0.15}, {3, 0.2}, {4, 0}, {9, 0}};
  for (const auto &c : cases) {
    // Cleared for each row, so that a row cannot pass on the fraction of the row before.
    d.SecondFraction = 0;
    Run.MainSystem.Table11Column1Group = c.Group;
    SecondaryHeatingFraction(Run);
    EXPECT_DOUBLE_EQ(d.SecondFraction, c.Fraction) << c.Group;
  }
  // Without a secondary system there is no secondary heat.
  d.SecondFraction = 0;
  v.SecondHeatingGroup = id_UndefinedHeatingSystemGroup;
  // Group 1 would bring 0.1, so the 0 comes from the missing secondary system.
  Run.MainSystem.Table11Column1Group = 1;
  SecondaryHeatingFraction(Run);
  EXPECT_DOUBLE_EQ(d.SecondFraction, 0);
}

TEST_F(TStepFixture, SpaceHeatingFuelSplitsTheRequirement) {
  d.Box[81] = 10000;
  d.SecondFraction = 0.1;
  Run.MainSpaceEfficiency = 90;
  Run.SecondSpaceEfficiency = 50;
  // The main system's nine tenths of 10000 at 90 % need 9000 / 0.9 = 10000, and the secondary's
  // tenth at 50 % needs 1000 / 0.5 = 2000.
  SpaceHeatingFuel(Run);
  EXPECT_DOUBLE_EQ(d.Box[85], 10000);
  EXPECT_DOUBLE_EQ(d.Box[130], 2000);
  // No efficiency found: no fuel rather than a division by zero.
  Run.SecondSpaceEfficiency = 0;
  SpaceHeatingFuel(Run);
  EXPECT_DOUBLE_EQ(d.Box[130], 0);
}

TEST_F(TStepFixture, PumpFactorByThermostatAndInterlock) {
  v.PrimeHeatingGroup = id_Wet;
  v.SetPrimeFuelName(QStringLiteral("Gas (mains)"));
  // Two pumps at 130 make 260. The factor of 1.3, giving 338, applies only when both the
  // thermostat and the interlock are missing; either one avoids it.
  d.PrimeNumberOfPumps = 1;
  d.SecondNumberOfPumps = 1;
  const struct {
    bool Thermostat, Interlock;
    double Box145;
  } cases[] = {{true, false, 260}, {false, true, 260}, {false, false, 338}};
  for (const auto &c : cases) {
    Run.MainControls.HasThermostat = c.Thermostat;
    d.BoilerInterlock = c.Interlock;
    PumpsAndFansElectricity(Run);
    EXPECT_DOUBLE_EQ(d.Box[145], c.Box145) << c.Thermostat << c.Interlock;
  }
  // An oil boiler adds its pump, also under the factor.
  v.SetPrimeFuelName(QStringLiteral("Heating oil"));
  // The last row left both of them off, so the oil pump's 100 is also raised by 1.3 and adds 130.
  PumpsAndFansElectricity(Run);
  EXPECT_DOUBLE_EQ(d.Box[145], 338 + 130);
}

TEST_F(TStepFixture, FansAndSolarPumpAddUpTo87) {
  v.PrimeHeatingGroup = id_Wet;
  v.SetPrimeFuelName(QStringLiteral("Gas (mains)"));
  Run.MainControls.HasThermostat = true;
  d.PrimeNumberOfPumps = 1;
  d.PrimeFanAssisted = true;
  Run.MainSystem.NumberOfBoilers = 1;
  d.DwellingVolume = 200;
  d.VentType = id_zV98WholeHouseExtracrVentilation;
  d.SpecificFanPower = 0.8;
  d.ElectPartOfCombiLoss = 10;
  d.SolarPannelArea = 3;
  PumpsAndFansElectricity(Run);
  EXPECT_DOUBLE_EQ(d.Box[121], 45);
  EXPECT_DOUBLE_EQ(d.Box[122], 0);
  EXPECT_NEAR(d.Box[123], 0.8 * 1.22 * 200, 1e-12);
  EXPECT_DOUBLE_EQ(d.Box[125], 75);
  // 130 for the pump with a thermostat present, 45 for the fan-assisted boiler, 195.2 for the
  // ventilation, 10 from the combi loss and 75 for the solar pump make 455.2.
  EXPECT_NEAR(d.Box[87], 130 + 45 + 195.2 + 10 + 75, 1e-9);
  // SAP 9.81 balanced ventilation with default fan data.
  Dwelling.SAP_981 = true;
  d.VentType = id_V98BalancedMechWithRecover;
  d.Box[172] = 0.5;
  d.SourceOfMechVentParams = 0;
  PumpsAndFansElectricity(Run);
  // The 0.8 raised by 2.5 comes to the 2.0 of the community test, and the result is 488 in both.
  EXPECT_NEAR(d.Box[123], 0.8 * 2.44 * 0.5 * 200 * 2.5, 1e-9);
  // Warm air fans only without balanced ventilation.
  v.PrimeHeatingGroup = id_WarmAir;
  d.VentType = id_V98NaturalWithIntermittentExtractFans;
  PumpsAndFansElectricity(Run);
  EXPECT_NEAR(d.Box[122], 120, 1e-12);
}

TEST(Sap2005Rating, SapAndEiFormulasMeetAtTheirThresholds) {
  // The two branches of each formula hardly differ at the threshold, so a value just below it must
  // land next to the one at it; a wrong constant in one branch would show as a jump.
  EXPECT_NEAR(SapValueFromEcf(3.4), 52.5373, 5e-5);
  EXPECT_GT(SapValueFromEcf(3.4 - 1e-9), 52.536);
  EXPECT_NEAR(EiValueFromCf(28.3), 62.0803, 5e-5);
  EXPECT_GT(EiValueFromCf(28.3 - 1e-9), 62.078);
  // A cost below 30 / 0.91 pounds gives a negative ECF and a SAP value above 100.
  const double ecf = EnergyCostFactor(30 / 0.91 - 1, 80);
  // The energy cost factor is (0.91 x cost - 30) / (area + 45). One pound below the cost that
  // gives zero, it is -0.91 / 125 = -0.00728.
  EXPECT_LT(ecf, 0);
  EXPECT_GT(SapValueFromEcf(ecf), 100);
  // An area of -45 makes the divisor zero, and the factor is then 0 instead of infinite.
  EXPECT_DOUBLE_EQ(EnergyCostFactor(500, -45), 0);
}

TEST_F(TStepFixture, SapRatingStoresTheRoundedRatingIn100) {
  d.SetTotalFloorArea(75);
  // The cost formula turned round, so that the factor comes out as 3.4: (0.91 x 481.32 - 30) / (75
  // + 45).
  d.Box[97] = 3.4 * 120 / 0.91 + 30 / 0.91;
  SapRating(Run);
  EXPECT_DOUBLE_EQ(d.Box[98], 0.91);
  EXPECT_NEAR(d.Box[99], 3.4, 1e-12);
  EXPECT_NEAR(Dwelling.ActualSAP, 52.5373, 5e-5);
  EXPECT_DOUBLE_EQ(d.Box[100], 53);
  // EIValue goes in as an emission total and comes out as the rating, so a second call without
  // setting it anew would rate the rating.
  Dwelling.EIValue = 28.3 * 120;
  EnvironmentalImpact(Run);
  EXPECT_NEAR(Dwelling.EIValue, 62.0803, 5e-5);
}

TEST_F(TStepFixture, HotWaterOnlyBoilerEfficiencyByIdAndUnlistedIdsRefuseTheCalculation) {
  // The recorder has to outlive the scope that points at it, so it is declared first. Its empty
  // list at the end shows that the step itself prompted nobody.
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  Dwelling.BuildingDescription = QStringLiteral("Plot 7");
  v.HotWaterSource = id_HotWaterTank;
  d.TankVolumeRealToUseInCalculation = 110;
  d.TankHeater = id_HotWaterOnlyBoiler;
  const double expected[] = {65, 70, 55, 46, 50, 60, 65, 65, 70, 60, 70, 75, 45, 55};
  for (int id = 0; id <= 13; ++id) {
    d.SetHotWaterOnlyBoiler_id(id);
    EXPECT_NO_THROW(WaterHeatingEfficiency(Run)) << id;
    EXPECT_DOUBLE_EQ(d.WaterHeatingEff, expected[id] / 100) << id;
  }
  // An unlisted boiler has no efficiency: the step stops the calculation instead of using 0,
  // and leaves the telling to the dwelling's recalculation.
  for (int id : {14, -1}) {
    d.SetHotWaterOnlyBoiler_id(id);
    try {
      WaterHeatingEfficiency(Run);
      ADD_FAILURE() << id << " calculated";
    } catch (const ESAPCalculationRefused &e) {
      EXPECT_TRUE(e.Text().startsWith("Error finding heating system. The dwelling \"Plot 7\" "
                                      "cannot be calculated: its hot-water-only boiler"))
          << e.Text().toStdString();
      EXPECT_TRUE(
          e.Text().contains(QStringLiteral("boiler %1 has no water-heating efficiency").arg(id)))
          << e.Text().toStdString();
    }
  }
  EXPECT_TRUE(prompts.Texts().isEmpty());
}

TEST_F(TStepFixture, WaterHeatingEfficiencyBySourceAndHeater) {
  d.PrimeWaterEff = 78;
  Run.MainSystem.SpaceEfficiency = 250;
  const struct {
    HotWaterSources Source;
    HotWaterHeatings Heater;
    double Volume;
    InstHotWaterFuels Fuel;
    double Eff;
  } cases[] = {
      {id_HotWaterInstantAtPointOfUse, id_UndefinedHotWaterHeating, 0,
       id_StdTarrifElecInstHotWaterFuel, 1.0},
      {id_HotWaterInstantAtPointOfUse, id_UndefinedHotWaterHeating, 0, id_MainsGasInstHotWaterFuel,
       0.7},
      {id_HotWaterMultiPoint, id_UndefinedHotWaterHeating, 0, id_UndefinedInstHotWaterFuel, 0.65},
      {id_HotWaterMultiPoint, id_UndefinedHotWaterHeating, 100, id_UndefinedInstHotWaterFuel, 0.73},
      {id_HotWaterTank, id_BoilerFeedz, 110, id_UndefinedInstHotWaterFuel, 0.78},
      {id_HotWaterTank, id_SingleElecImmersion, 110, id_UndefinedInstHotWaterFuel, 1.0},
  };
  for (const auto &c : cases) {
    v.HotWaterSource = c.Source;
    d.TankHeater = c.Heater;
    d.TankVolumeRealToUseInCalculation = c.Volume;
    d.InstWaterHeaterFuel = c.Fuel;
    WaterHeatingEfficiency(Run);
    EXPECT_NEAR(d.WaterHeatingEff, c.Eff, 1e-12) << int(c.Source) << " " << int(c.Heater);
  }
  // A heat pump heating the cylinder: 70 % of its efficiency, or SPF-based with an immersion.
  v.PrimeHeatingGroup = id_Wet;
  Run.MainSystem.SubGroupCode = 8;
  v.HotWaterSource = id_HotWaterTank;
  d.TankHeater = id_BoilerFeedz;
  WaterHeatingEfficiency(Run);
  EXPECT_NEAR(d.WaterHeatingEff, 1.75, 1e-12);
  EXPECT_NEAR(d.HeatPumpWaterEff, 2.5, 1e-12);
  d.HeatPumpSupplementedByImmersion = true;
  WaterHeatingEfficiency(Run);
  EXPECT_NEAR(d.WaterHeatingEff, 1 / (0.2 + 0.5), 1e-12);
}

TEST_F(TStepFixture, WaterHeatingFuelTakesOffTheElectricPartOfTheCombiLoss) {
  d.WaterHeatingEff = 0.8;
  d.Box[51] = 2400;
  d.ElectPartOfCombiLoss = 40;
  WaterHeatingFuel(Run);
  // 2400 / 0.8 is 3000, and the 40 of combi loss met by electricity takes off 40 / 0.8 = 50 at the
  // same efficiency.
  EXPECT_DOUBLE_EQ(d.Box[131], 3000 - 50);
  v.HotWaterSource = id_HotWaterCommunityDHWOnly;
  d.DHWOnlyComunityHeatDistLoss = 1.1;
  WaterHeatingFuel(Run);
  // The community supply has 3000 x 1.1 with nothing taken off, although ElectPartOfCombiLoss is
  // still 40.
  EXPECT_NEAR(d.Box[131], 3300, 1e-9);
}

TEST_F(TStepFixture, SevenHourHeatPumpOfSystemTwoPaysEightyPercentOnPeak) {
  v.PrimeHeatingGroup = id_Wet;
  v.SetPrimeFuelName(GetV98FuelName(id_7HourTarriffOnPeak_V98FuelID));
  Run.MainSystem.GroupCode = 1;
  Run.MainSystem.SubGroupCode = 8;
  Run.MainSystem.SystemCode = 2;
  d.Box[85] = 4000;
  SpaceHeatingCosts(Run);
  const double on = FuelPrice(Run, id_7HourTarriffOnPeak_V98FuelID);
  const double off = FuelPrice(Run, id_7HourTarriffOffPeak_V98FuelID);
  // With equal prices any split would give the same result, so the 80 to 20 check needs them to
  // differ.
  ASSERT_GT(on, off);
  EXPECT_NEAR(d.HeatPumpUnitPrice, 0.8 * on + 0.2 * off, 1e-12);
  EXPECT_NEAR(d.Box[88], (0.8 * on + 0.2 * off) / 100 * 4000, 1e-9);
  // A gas boiler pays the main fuel's price; the secondary its own.
  Run.MainSystem.SubGroupCode = 1;
  v.SetPrimeFuelName(QStringLiteral("Gas (mains)"));
  v.SecondFuelName = QStringLiteral("Standard tariff");
  d.Box[130] = 500;
  SpaceHeatingCosts(Run);
  EXPECT_NEAR(d.Box[88], 4000 * FuelPrice(Run, id_GasMains_V98FuelID) / 100, 1e-9);
  EXPECT_NEAR(d.Box[89], 500 * FuelPrice(Run, id_StandardTarriff_V98FuelID) / 100, 1e-9);
}

TEST_F(TStepFixture, PumpsAndLightingPricedByTheMainTariff) {
  v.SetPrimeFuelName(QStringLiteral("Gas (mains)"));
  d.Box[87] = 200;
  d.El = 400;
  PumpsFansAndLightingCosts(Run);
  const double standard = FuelPrice(Run, id_StandardTarriff_V98FuelID);
  EXPECT_NEAR(d.Box[92], 200 * standard / 100, 1e-12);
  EXPECT_NEAR(d.Box[93], 400 * standard / 100, 1e-12);
  v.SetPrimeFuelName(GetV98FuelName(id_7HourTarriffOnPeak_V98FuelID));
  PumpsFansAndLightingCosts(Run);
  const double sevenOn = FuelPrice(Run, id_7HourTarriffOnPeak_V98FuelID);
  EXPECT_NEAR(d.Box[92], 200 * sevenOn / 100, 1e-12);
  EXPECT_NEAR(d.Box[93], 400 * sevenOn / 100, 1e-12);
}

TEST_F(TStepFixture, IndividualSystemsEmissionsGiveTheDerAndItsParts) {
  v.SetPrimeFuelName(QStringLiteral("Gas (mains)"));
  v.SecondFuelName = QStringLiteral("Standard tariff");
  // A combi heats the water with the main fuel, which is why box 103 uses the gas factor.
  v.HotWaterSource = id_HotWaterCombiBoiler;
  d.SetTotalFloorArea(80);
  d.Box[85] = 10000;
  d.Box[130] = 1000;
  d.Box[131] = 3000;
  d.Box[87] = 200;
  d.El = 400;
  d.Box[95] = 100;
  IndividualSystemsEmissions(Run);
  const V98FuelsRecord gas = GetV98FuelsRecord(id_GasMains_V98FuelID);
  const V98FuelsRecord elec = GetV98FuelsRecord(id_StandardTarriff_V98FuelID);
  EXPECT_NEAR(d.Box[101], 10000 * gas.Emissions, 1e-9);
  EXPECT_NEAR(d.Box[102], 1000 * elec.Emissions, 1e-9);
  EXPECT_NEAR(d.Box[103], 3000 * gas.Emissions, 1e-9);
  EXPECT_NEAR(d.Box[108], 200 * elec.Emissions, 1e-9);
  EXPECT_NEAR(d.Box[109], 400 * elec.Emissions, 1e-9);
  // Electricity generated in box 95 is a credit, so this box is negative and lowers the sum in
  // 112.
  EXPECT_NEAR(d.Box[110], -100 * GetElectricityEmissionFactorV98(), 1e-9);
  const double total = d.Box[101] + d.Box[102] + d.Box[103] + d.Box[108] + d.Box[109] + d.Box[110];
  EXPECT_NEAR(d.Box[112], total, 1e-9);
  EXPECT_NEAR(Dwelling.ActualDCER, total / 80, 1e-9);
  EXPECT_NEAR(d.zCl_value + d.Ch_value, total / 80, 1e-9);
  EXPECT_NEAR(d.NI_Ew, d.Box[103], 1e-12);
  EXPECT_NEAR(d.TotalPrimaryEnergy,
              10000 * gas.PrimaryEnergyFactor + 1000 * elec.PrimaryEnergyFactor +
                  3000 * gas.PrimaryEnergyFactor + 600 * elec.PrimaryEnergyFactor -
                  100 * GetElectricityPrimaryEnergyFactorV98(),
              1e-9);
  // A second run from the same inputs gives the same boxes.
  const auto first = d.Box.Items;
  IndividualSystemsEmissions(Run);
  // The boxes in first are a copy, so the second run cannot change what it is compared with. A
  // step that added to a box instead of setting it would show here.
  EXPECT_EQ(first, d.Box.Items);
}

TEST_F(TStepFixture, SummerImmersionLeavesNoWaterTermForNorthernIreland) {
  v.SetPrimeFuelName(QStringLiteral("Gas (mains)"));
  v.HotWaterSource = id_HotWaterTank;
  d.TankHeater = id_BoilerFeedz;
  d.TankVolumeRealToUseInCalculation = 110;
  d.SummerImmersionHeater = true;
  // With a summer immersion heater the water's emissions come from these two parts, not from box
  // 131, which stays 0.
  d.WaterHeatingFuelBoiler = 2000;
  d.WaterHeatingFuelImmersion = 500;
  d.SetTotalFloorArea(80);
  IndividualSystemsEmissions(Run);
  EXPECT_DOUBLE_EQ(d.NI_Ew, 0);
  EXPECT_NEAR(d.WaterHeatingImmersionCO2,
              500 * GetV98FuelsRecord(id_StandardTarriff_V98FuelID).Emissions, 1e-9);
  EXPECT_NEAR(d.Box[107], d.WaterHeatingBoilerCO2 + d.WaterHeatingImmersionCO2, 1e-9);
}

TEST_F(TStepFixture, HotWaterOnlyChpWithANegativeCreditCountsNoWaterCo2) {
  v.HotWaterSource = id_HotWaterCommunityDHWOnly;
  d.DHWOnlyComunityHeatIsCHPz = true;
  d.DHWOnlyComunityHeatFuelz = QStringLiteral("Gas (mains)");
  d.DHWOnlyComunityHeatEfficiencyz = 80;
  d.DHWOnlyComunityHeatCHPHeatToPowerRationz = 0.5; // electrical efficiency 53 %
  d.Box[131] = 3000;
  d.SetTotalFloorArea(80);
  IndividualSystemsEmissions(Run);
  // The credit for so much electricity outweighs the fuel burnt. The boxes are held at 0, so it
  // cannot lower the dwelling's other emissions.
  EXPECT_DOUBLE_EQ(d.Box[183], 0);
  EXPECT_DOUBLE_EQ(d.Box[184], 0);
  EXPECT_DOUBLE_EQ(d.Box[103], 0);
}

TEST_F(TStepFixture, PhotovoltaicElectricityNeedsPitchAndDirection) {
  Dwelling.SAP_981 = true;
  v.SetPrimeFuelName(QStringLiteral("Gas (mains)"));
  d.PhotovoltaicsPeakkW = 2;
  d.PVPitch = id_30SolarPannelPitch;
  v.PVDirection = id_SouthSolarTankDirection;
  d.PVOvershading = 3;
  RenewablesAndAlternativeTechnology(Run);
  EXPECT_NEAR(d.Box[95], 1667.2, 1e-9);
  // Half the output is priced as used in the dwelling and half as sold to the grid. 16.672 is
  // 1667.2 / 100, pence to pounds, and box 135 holds the saving as a negative cost.
  const double price = 0.5 * FuelPrice(Run, id_StandardTarriff_V98FuelID) +
                       0.5 * FuelPrice(Run, id_ElectricitySoldToGrid_V98FuelID);
  EXPECT_NEAR(d.Box[135], -price * 16.672, 1e-9);
  EXPECT_NEAR(d.PVCostSaved, price * 16.672, 1e-9);
  d.HBoxes5ForPV = 0;
  // Without a pitch no output is worked out, so the 1667.2 of the call before has to go back to 0.
  d.PVPitch = id_UndefinedSolarPannelPitch;
  RenewablesAndAlternativeTechnology(Run);
  EXPECT_DOUBLE_EQ(d.Box[95], 0);
}

TEST(Sap2005Wind, SpeedFactorByTerrainAndLimitedHubHeight) {
  const struct {
    int Terrain;
    double Height, Factor, UsedHeight;
  } cases[] = {
      {2, 15, 1.00, 12}, {0, 3.5, 0.455, 3.5}, {1, 0, 0.39, 0}, {0, 10, 0.56, 10}, {3, 5, 0, 5}};
  for (const auto &c : cases) {
    // A copy, because WindSpeedFactor writes the limited height back: for terrain 2 the 15 becomes
    // 12. Terrain 3 gives a factor of 0 and leaves the height alone.
    double h = c.Height;
    EXPECT_NEAR(WindSpeedFactor(c.Terrain, h), c.Factor, 1e-12) << c.Terrain << " " << c.Height;
    EXPECT_DOUBLE_EQ(h, c.UsedHeight);
  }
}

TEST_F(TStepFixture, WindTurbinesCountOnlyForSap981AndKeepTheEnteredHeight) {
  v.WindTurbineTerrainType = 2;
  v.WindTurbines_m_TurbineAboveRidge = 15;
  v.WindTurbines_m_TurbineRotorDiameter = 2;
  v.WindTurbines_NumberOfTurbines = 1;
  Dwelling.SAP_981 = false;
  RenewablesAndAlternativeTechnology(Run);
  EXPECT_DOUBLE_EQ(d.EWind, 0);
  EXPECT_DOUBLE_EQ(d.EWindCost, 0);
  Dwelling.SAP_981 = true;
  RenewablesAndAlternativeTechnology(Run);
  EXPECT_DOUBLE_EQ(d.AverageWindSpeed, 5);
  // 125 is the speed of 5 cubed, and a rotor 2 across sweeps an area of pi x 1; the result is
  // about 57.7 W.
  EXPECT_NEAR(d.Pwind, 0.6125 * 125 * M_PI * 0.24, 1e-9);
  // 8.766 is the thousands of hours in a year, which turns watts into kWh: about 961 for this
  // turbine.
  EXPECT_NEAR(d.EWind, d.Pwind * 1.9 * 8.766, 1e-9);
  EXPECT_GT(d.EWindEmmissions, 0);
  EXPECT_DOUBLE_EQ(v.WindTurbines_m_TurbineAboveRidge, 15);
  // The limit of 12 goes into Run, so the entered 15 survives and a further calculation starts
  // from it again.
  EXPECT_DOUBLE_EQ(Run.WindHubHeight, 12);
}

TEST_F(TStepFixture, NorthernIrelandTypicalNewBuildAtTheFixedPrices) {
  d.SetTotalFloorArea(80);
  d.NI_Es = 2000;
  d.NI_Ew = 500;
  d.NI_Epf = 50;
  d.NI_El = 200;
  Run.PriceForEPC = true; // not looked at
  NorthernIrelandTypicalNewBuild(Run);
  const V98FuelsRecord gas = GetV98FuelsRecord(id_GasMains_V98FuelID);
  const V98FuelsRecord elec = GetV98FuelsRecord(id_StandardTarriff_V98FuelID);
  // Price per kWh over emissions per kWh gives pounds per kg, so that the emissions in the NI_
  // fields can be turned into costs.
  const double g = gas.V981UnitPrice / 100 / gas.Emissions;
  const double e = elec.V981UnitPrice / 100 / elec.Emissions;
  EXPECT_NEAR(d.NI_Csandw, g * 2500 + 50 * e, 1e-9);
  EXPECT_NEAR(d.NI_Cl, 200 * e, 1e-9);
  const double cost = (d.NI_Csandw * 1.3338 + d.NI_Cl) * 0.8;
  // The energy cost factor formula again: 125 is 80 + 45.
  EXPECT_NEAR(d.NITypicalNewBuild, SapValueFromEcf((cost * 0.91 - 30) / 125), 1e-9);
}

TEST_F(TStepFixture, StandingChargesOfEachFuelOnce) {
  const auto sc = [](int Fuel) {
    return GetAdditionalStandingChargeV98(GetV98FuelsRecord(Fuel), false, false);
  };
  v.SetPrimeFuelName(QStringLiteral("Gas (mains)"));
  v.HotWaterSource = id_HotWaterCombiBoiler;
  StandingCharges(Run);
  EXPECT_DOUBLE_EQ(d.Box[94], sc(id_GasMains_V98FuelID));
  // A second fuel adds its charge; the same fuel again does not.
  v.SecondFuelName = QStringLiteral("Gas (mains)");
  StandingCharges(Run);
  EXPECT_DOUBLE_EQ(d.Box[94], sc(id_GasMains_V98FuelID));
  v.SetPrimeFuelName(QStringLiteral("Heating oil"));
  StandingCharges(Run);
  // With oil as the main fuel, the secondary's gas is no longer a repeat and its charge comes in.
  EXPECT_DOUBLE_EQ(d.Box[94], sc(id_HeatingOil_V98FuelID) + sc(id_GasMains_V98FuelID));
}
