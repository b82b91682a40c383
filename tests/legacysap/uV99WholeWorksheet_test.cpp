// The whole SAP 2009/2012 worksheet of a dwelling calculated directly: energy requirements,
// community heating, costs and the rating, emissions and primary energy.
#include "OlderFuelPrices.h"
#include "OlderFuelTable.h"
#include "OlderProductRecords.h"
#include "OlderProductTables.h"
#include "TestSupport.h"
#include "V99WorksheetDwellings.h"
#include "uRecalcV99.h"
#include "uV99Rating.h"

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class V99WholeWorksheetTest : public ::testing::Test {
protected:
  void SetUp() override { RegisterUnitInUseFactors(*Services); }
  void TearDown() override {
    HeatingSystems2012Table.fill({});
    HeatingControls2012Table.fill({});
    HeatingSystems2005Table.fill({});
    HeatingControls2005Table.fill({});
  }
  // Versions 990 and 991 look their systems up in the SAP 2009 table: the dwelling's rows go
  // there too.
  void AlsoForSap2009() {
    HeatingSystems2005Table[0] = HeatingSystems2012Table[0];
    HeatingControls2005Table[0] = HeatingControls2012Table[0];
  }
  TSAP_Data &Data() { return *D.GetSAP_Data(); }
  TSAP_V9x_Data &V9x() { return *D.GetSAP_V9x_Data(); }
  // The semi with a live-effect gas fire (40 %) as its secondary heating, burning FuelName.
  void SemiWithGasFireBurning(const QString &FuelName) {
    MakeSemiDetachedGasCombiWithPump(D);
    HeatingSystemRecord fire;
    fire.GroupCode = 4;
    fire.SubGroupCode = 1;
    fire.SystemCode = 603;
    fire.zSystemName = "Flush fitting live fuel effect gas fire";
    fire.FuelGroup = id_Gas;
    fire.SpaceEfficiency = 40;
    HeatingSystems2012Table[1] = fire;
    V9x().SecondHeatingGroup = id_Room;
    V9x().SecondSubGroupName = "Gas";
    V9x().SecondTypeName = fire.zSystemName;
    V9x().SecondFuelName = FuelName;
  }
  void Calculate(bool PriceForEPC = false) {
    TV99RecalcArgs args;
    args.PassedPriceForEPC = PriceForEPC;
    RecalcV99(D, args);
  }

  TV99ServicesScope Services;
  // a companion calculated directly: no companions of its own
  TSAP_V99_Dwelling D{Ratings_V98SAPTypes};
};

// Every worksheet value from (201) on is a number, and the rating follows from the cost.
void ExpectACompleteWorksheet(const TSAP_V99_Dwelling &D) {
  const TSAP_Data &d = *D.GetSAP_Data();
  for (int b = 201; b <= 355; ++b)
    EXPECT_TRUE(std::isfinite(d.Box[b])) << b;
  for (const Double12Array *a : {&D.Box211, &D.Box213, &D.Box215, &D.Box216, &D.Box217, &D.Box219})
    for (int m = 1; m <= 12; ++m)
      EXPECT_TRUE(std::isfinite((*a)[m])) << m;
  EXPECT_GT(d.Box[255], 0);
  const double ecf = V99Deflator(D.getSAPVersion()) * d.Box[255] / (d.TotalFloorArea() + 45);
  EXPECT_NEAR(d.Box[257], ecf, 1e-12);
  const double sap = ecf >= 3.5 ? 117 - 121 * std::log10(ecf) : 100 - 13.95 * ecf;
  EXPECT_NEAR(D.ActualSAP, sap, 1e-9);
  EXPECT_EQ(d.Box[258], std::nearbyint(sap));
  EXPECT_NEAR(d.Box[273], d.Box[272] / d.TotalFloorArea(), 1e-12);
  EXPECT_EQ(D.ActualDCER, d.Box[273]);
  EXPECT_GT(d.TotalPrimaryEnergy, 0);
  // The components of the target emission rate per m2: lighting, pumps and fans, heating; the
  // heating part holds the pumps and fans too before SAP 2012.
  EXPECT_NEAR(d.zCl_value, d.Box[268] / d.TotalFloorArea(), 1e-12);
  EXPECT_NEAR(d.Cp_value, d.Box[267] / d.TotalFloorArea(), 1e-12);
  const double heating = d.Ch_value + (D.getSAPVersion() >= 992 ? d.Cp_value : 0);
  EXPECT_NEAR(d.zCl_value + heating, d.Box[273], 1e-9);
}

// The whole store of numbered values and the result fields of two calculations.
struct TSnapshot {
  explicit TSnapshot(const TSAP_V99_Dwelling &D) {
    const TSAP_Data &d = *D.GetSAP_Data();
    for (int b = 7; b <= 409; ++b)
      Boxes.push_back(d.Box[b]);
    for (const Double12Array *a : {&D.Box211, &D.Box217, &D.Box219, &D.Box64})
      for (int m = 1; m <= 12; ++m)
        Boxes.push_back((*a)[m]);
    Boxes.push_back(d.TotalPrimaryEnergy);
    Boxes.push_back(d.AnnualHeatingCost);
    Boxes.push_back(d.AnnualHotwaterCost);
    Boxes.push_back(D.ActualSAP);
  }
  std::vector<double> Boxes;
};

} // namespace

TEST_F(V99WholeWorksheetTest, GasCombiSemi) {
  MakeSemiDetachedGasCombiWithPump(D);
  Calculate();
  ExpectACompleteWorksheet(D);
  const TSAP_Data &d = Data();
  // mains gas at 3.48 p/kWh and its standing charge of 120 pounds, SAP 2012
  EXPECT_NEAR(d.Box[240], d.Box[211] * 3.48 / 100, 1e-9);
  EXPECT_DOUBLE_EQ(d.Box[251], 120);
  EXPECT_NEAR(d.Box[261], d.Box[211] * 0.216, 1e-9);
  EXPECT_NEAR(d.Box[268], d.El * 0.519, 1e-9);
  // one pump without the low-power input and a fan-assisted flue
  EXPECT_DOUBLE_EQ(D.EnergyBoxes.Box230c, 130);
  EXPECT_DOUBLE_EQ(D.EnergyBoxes.Box230e, 45);
  EXPECT_DOUBLE_EQ(d.Box[231], 175);
  EXPECT_NEAR(d.Box[238],
              d.Box[211] + d.Box[213] + d.Box[215] + d.Box[219] + d.Box[221] + d.Box[231] + d.El,
              1e-9);
  // an instantaneous combi without keep-hot loses 600 kWh a year, times Vd / 100 in the months
  // under 100 litres a day (84 m2: N = 2.534391, (43) = 99.35976 l/day), spread by days
  const double combiLoss[] = {50.958904, 46.027397, 50.958904, 48.019349, 47.594688, 44.099402,
                              45.569382, 47.594688, 48.019349, 50.958904, 49.315068, 50.958904};
  for (int m = 1; m <= 12; ++m)
    EXPECT_NEAR(D.Box61[m], combiLoss[m - 1], 1e-6) << m;
  // the combi's water: (217) weighs the winter efficiency against (216)
  for (int m = 1; m <= 12; ++m)
    EXPECT_NEAR(D.Box219[m], D.Box64[m] * 100 / D.Box217[m], 1e-9) << m;
  const TSnapshot first(D);
  Calculate();
  EXPECT_EQ(TSnapshot(D).Boxes, first.Boxes);
}

TEST_F(V99WholeWorksheetTest, ElectricStorageFlat) {
  MakeElectricStorageFlat(D);
  Calculate();
  ExpectACompleteWorksheet(D);
  const TSAP_Data &d = Data();
  // storage heaters at the off-peak price; the immersion split by the on-peak fraction
  EXPECT_NEAR(d.Box[240], d.Box[211] * 5.5 / 100, 1e-9);
  EXPECT_GT(d.Box[243], 0);
  EXPECT_DOUBLE_EQ(d.Box[243] + d.Box[244], 100);
  EXPECT_NEAR(d.Box[245], d.Box[243] / 100 * d.Box[219] * 15.29 / 100, 1e-9);
  EXPECT_NEAR(d.Box[246], d.Box[244] / 100 * d.Box[219] * 5.5 / 100, 1e-9);
  EXPECT_DOUBLE_EQ(d.Box[251], 24); // the 7-hour tariff's charge, once
  EXPECT_NEAR(d.Box[261], d.Box[211] * 0.519, 1e-9);
  const TSnapshot first(D);
  Calculate();
  EXPECT_EQ(TSnapshot(D).Boxes, first.Boxes);
}

// Version 9.91 prices, charges, factors and deflator as SAP 2009.
TEST_F(V99WholeWorksheetTest, Version991IsPricedAsSAP2009) {
  MakeSemiDetachedGasCombiWithPump(D);
  AlsoForSap2009();
  for (int version : {990, 991}) {
    D.SetSAPVersion(version);
    Calculate();
    ExpectACompleteWorksheet(D);
    // the combi and its controls were found: the gas and its CO2 below are real amounts
    EXPECT_EQ(V9x().GlobalPrimeHeatingSystem.XMLSystemCode, 104) << version;
    EXPECT_EQ(V9x().GlobalPrimHeatingControl.XMLSystemCode, 2106) << version;
    EXPECT_DOUBLE_EQ(Data().Box[206], 84) << version;
    ASSERT_GT(Data().Box[211], 1000) << version;
    EXPECT_DOUBLE_EQ(Data().Box[256], 0.47) << version;
    EXPECT_NEAR(Data().Box[240], Data().Box[211] * 3.1 / 100, 1e-9) << version;
    EXPECT_DOUBLE_EQ(Data().Box[251], 106) << version;
    EXPECT_NEAR(Data().Box[261], Data().Box[211] * 0.198, 1e-9) << version;
    EXPECT_NEAR(Data().Box[268], Data().El * 0.517, 1e-9) << version;
  }
}

// A gas fire as secondary heating burns the main fuel: its standing charge counts once.
TEST_F(V99WholeWorksheetTest, MainAndSecondaryFuelPayOneStandingCharge) {
  SemiWithGasFireBurning("Gas (mains)");
  Calculate();
  ASSERT_GT(Data().Box[215], 0);
  EXPECT_DOUBLE_EQ(Data().Box[201], 0.1);
  EXPECT_DOUBLE_EQ(Data().Box[208], 40);
  EXPECT_NEAR(Data().Box[242], Data().Box[215] * 3.48 / 100, 1e-9);
  ASSERT_EQ(D.AdditionalStandingChargesCollection.Count(), 1);
  // the charged fuel as the list holds it: its id's text
  EXPECT_EQ(D.AdditionalStandingChargesCollection.Strings(0),
            QString::number(id_GasMains_V98FuelID));
  EXPECT_DOUBLE_EQ(Data().Box[251], 120);
}

// A cylinder fed by the boiler pays for its water in the main fuel, or in the secondary
// heater's fuel where the secondary system heats the water (bulk LPG, 7.60 p/kWh at 2012).
TEST_F(V99WholeWorksheetTest, WaterFromTheSecondarySystemPaysItsFuel) {
  const struct {
    bool FromSecondary;
    double Price;
  } cases[] = {{false, 3.48}, {true, 7.6}};
  for (const auto &c : cases) {
    SemiWithGasFireBurning("Bulk LPG");
    V9x().HotWaterSource = id_HotWaterTank;
    Data().TankHeater = id_BoilerFeedz;
    Data().TankVolumeRealUserEntered = 120;
    D.SetAB(AB_HotWaterFromSecondary, c.FromSecondary);
    Calculate();
    ASSERT_FALSE(D.isCalculationRefused()) << c.FromSecondary;
    ASSERT_GT(Data().Box[219], 0) << c.FromSecondary;
    EXPECT_NEAR(Data().Box[247], Data().Box[219] * c.Price / 100, 1e-9) << c.FromSecondary;
  }
}

// A hot-water-only gas boiler of index 11 heats the cylinder at 75 % in every month.
TEST_F(V99WholeWorksheetTest, HotWaterOnlyBoilerEfficiencyInEveryMonth) {
  MakeSemiDetachedGasCombiWithPump(D);
  V9x().HotWaterSource = id_HotWaterTank;
  Data().TankHeater = id_HotWaterOnlyBoiler;
  Data().SetHotWaterOnlyBoiler_id(11);
  Data().TankVolumeRealUserEntered = 120;
  Calculate();
  EXPECT_DOUBLE_EQ(Data().Box[216], 75);
  for (int m = 1; m <= 12; ++m)
    EXPECT_DOUBLE_EQ(D.Box217[m], 75) << m;
}

// Photovoltaics save CO2 and money: (269) and (252) are negative and a large array takes the
// dwelling's emissions below 0.
TEST_F(V99WholeWorksheetTest, PhotovoltaicsCanTakeTheEmissionsBelowZero) {
  MakeElectricStorageFlat(D);
  Data().PhotovoltaicsPeakkW = 12;
  Data().PVPitch = id_30SolarPannelPitch;
  V9x().PVDirection = id_SouthSolarTankDirection;
  Data().PVOvershading = 3;
  Calculate();
  const TSAP_Data &d = Data();
  ASSERT_GT(d.Box[233], 0);
  EXPECT_NEAR(d.Box[269], -d.Box[233] * 0.519, 1e-9);
  EXPECT_NEAR(d.Box[252], -0.01 * d.Box[233] * (0.5 * d.UnitCostOfLightingElectric + 0.5 * 13.19),
              1e-9);
  EXPECT_DOUBLE_EQ(d.PVCostSaved, -d.Box[252]);
  EXPECT_LT(d.Box[272], 0);
  EXPECT_LT(d.Box[273], 0);
  EXPECT_NEAR(d.Box[238], d.Box[211] + d.Box[219] + d.El - d.Box[233], 1e-9);
}

// A flat on a community scheme of gas boilers with an electric immersion for its water.
TEST_F(V99WholeWorksheetTest, CommunitySchemeWithAnElectricImmersion) {
  MakeElectricStorageFlat(D);
  HeatingControlsRecord controls;
  controls.GroupCode = 6;
  controls.ControlsName = "Charging system linked to use, programmer and TRVs";
  controls.XMLSystemCode = 2306;
  HeatingControls2012Table[1] = controls;
  HeatingSystems2012Table[1] = V99CommunitySchemeRow();
  V9x().PrimeHeatingGroup = id_zCommunityHeatingscheme;
  V9x().PrimeSubGroupName = "All";
  V9x().SetPrimeTypeName(HeatingSystems2012Table[1].zSystemName);
  V9x().PrimeControlsName = controls.ControlsName;
  V9x().SetPrimeFuelName("Heat from boilers - mains gas");
  V9x().PrimeControlXMLCode = 2306;
  Data().ComunityHeatDistSystem = 1;
  Data().TankHeater = id_SingleElecImmersion;
  Data().OffPeakElecImmers = false;
  D.SetAS(AS_CommunityHeatSources, "0|85|1|1|29|0|0|Boilers");
  Calculate();
  const TSAP_Data &d = Data();
  EXPECT_DOUBLE_EQ(d.Box[305], 1.0);
  EXPECT_DOUBLE_EQ(d.Box[306], 1.1);
  ASSERT_EQ(D.CommunityHeatingHeatSourceCollection.Count(), 1);
  const QStringList fields = D.CommunityHeatingHeatSourceCollection.Strings(0).split('|');
  ASSERT_GE(fields.size(), 13);
  EXPECT_NEAR(fields[9].toDouble(), d.Box[98] * 1.1, 1e-3); // space heat
  EXPECT_DOUBLE_EQ(fields[10].toDouble(), 0);               // no community water heat
  double sum64 = 0;
  for (int m = 1; m <= 12; ++m)
    sum64 += D.Box64[m];
  EXPECT_NEAR(D.EnergyBoxes.CommunityWaterHeatingElectricity, sum64, 1e-9);
  EXPECT_NEAR(d.Box[347], sum64 * d.OnPeakElecCost / 100, 1e-9);
  EXPECT_NEAR(d.Box[313], 0.01 * fields[9].toDouble(), 1e-3);
  EXPECT_DOUBLE_EQ(d.Box[255], d.Box[355]);
  ExpectACompleteWorksheet(D);

  // a network from the product database: its pumping per dwelling, left out of (338)
  const double delivered = d.Box[338] - d.Box[313];
  D.HeatNetwork->OriginalStr = "a network of the database";
  D.HeatNetwork->Index = 12;
  D.HeatNetwork->PumpingElectricalEnergyPerDwelling = 250;
  Calculate();
  EXPECT_DOUBLE_EQ(d.Box[313], 250);
  EXPECT_NEAR(d.Box[338], delivered, 1e-6);
}

// Under the price-for-EPC flag every price and standing charge comes from table 191 of the
// product database (pcdf2012.dat).
TEST_F(V99WholeWorksheetTest, PricesForTheEPCFromTheProductDatabase) {
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2012.dat");
  QFile file(vuvtest::SharedDir() + "/anchors/pcdb/pcdf2012.dat");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  std::vector<std::unique_ptr<TTable191Fuel2005>> prices;
  QTextStream in(&file);
  bool inTable = false;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.startsWith('$'))
      inTable = line.startsWith(QLatin1String("$191,292"));
    else if (inTable && !line.startsWith('#') && !line.isEmpty())
      prices.push_back(std::make_unique<TTable191Fuel2005>(line));
  }
  ASSERT_FALSE(prices.empty());
  const TOlderPriceLookups saved = OlderPriceLookups();
  OlderPriceLookups().FindFuel2012 = [&prices](int Category,
                                               int Code) -> const TTable191Fuel2005 * {
    for (const auto &p : prices)
      if (p->Table191Fuel2005FuelCategory == Category && p->Table191Fuel2005Fuel == Code)
        return p.get();
    return nullptr;
  };
  MakeSemiDetachedGasCombiWithPump(D);
  Calculate(true);
  const TSAP_Data &d = Data();
  // "1,1,95,4.32": mains gas; "4,30,67,15.32": standard tariff
  EXPECT_NEAR(d.Box[240], d.Box[211] * 4.32 / 100, 1e-9);
  EXPECT_DOUBLE_EQ(d.Box[251], 95);
  EXPECT_DOUBLE_EQ(d.UnitCostOfLightingElectric, 15.32);
  ExpectACompleteWorksheet(D);
  // without the flag the built-in SAP 2012 prices
  Calculate(false);
  EXPECT_NEAR(d.Box[240], d.Box[211] * 3.48 / 100, 1e-9);
  EXPECT_DOUBLE_EQ(d.UnitCostOfLightingElectric, 13.19);
  // a fuel the database has no price for (LNG, 1/8) keeps its built-in price, never -1
  const TV99Prices epc(992, true);
  EXPECT_DOUBLE_EQ(epc.Unit(id_LNG_V98FuelID), 3.48);
  EXPECT_DOUBLE_EQ(epc.StandingCharge(id_LNG_V98FuelID), 0);
  // heat from community gas boilers, category 5: code 47
  EXPECT_DOUBLE_EQ(epc.Unit(id_HeatFromBoilersGas_V98FuelID), 5.27);
  OlderPriceLookups() = saved;
}

// Without the product database's price list an EPC calculation fails and asks to be run again.
TEST_F(V99WholeWorksheetTest, PricesForTheEPCWithoutTheDatabaseFail) {
  const TOlderPriceLookups saved = OlderPriceLookups();
  OlderPriceLookups() = TOlderPriceLookups();
  MakeSemiDetachedGasCombiWithPump(D);
  EXPECT_THROW(Calculate(true), EOlderPriceTablesNotLoaded);
  EXPECT_TRUE(D.NeedsRecalc);
  OlderPriceLookups() = saved;
}

// A positive emission factor passed to a SAP 2012 calculation replaces the main heating's and
// the water heating's; below 992, or at 0, the fuel table's stay.
TEST_F(V99WholeWorksheetTest, PassedEmissionFactorReplacesTheHeatingFactors) {
  MakeSemiDetachedGasCombiWithPump(D);
  const struct {
    int version;
    double passed, factor;
  } cases[] = {{992, 0.3, 0.3}, {992, 0, 0.216}, {990, 0.3, 0.198}};
  AlsoForSap2009();
  for (const auto &c : cases) {
    D.SetSAPVersion(c.version);
    TV99RecalcArgs args;
    args.PassedEmissionFactor = c.passed;
    RecalcV99(D, args);
    ASSERT_GT(Data().Box[211], 1000) << c.version;
    ASSERT_GT(Data().Box[219], 1000) << c.version;
    EXPECT_NEAR(Data().Box[261], Data().Box[211] * c.factor, 1e-9) << c.version << " " << c.passed;
    EXPECT_NEAR(Data().Box[264], Data().Box[219] * c.factor, 1e-9) << c.version << " " << c.passed;
  }
}

// Heating controls outside the community codes give no charging factor and so no community
// heat at all.
TEST_F(V99WholeWorksheetTest, CommunityControlsOutsideTheirCodesGiveNoHeat) {
  MakeElectricStorageFlat(D);
  HeatingSystems2012Table[1] = V99CommunitySchemeRow();
  HeatingControls2012Table[1] = HeatingControls2012Table[0]; // the storage heaters' 2402
  HeatingControls2012Table[1].GroupCode = 6;
  V9x().PrimeHeatingGroup = id_zCommunityHeatingscheme;
  V9x().PrimeSubGroupName = "All";
  V9x().SetPrimeTypeName(HeatingSystems2012Table[1].zSystemName);
  V9x().SetPrimeFuelName("Heat from boilers - mains gas");
  D.SetAS(AS_CommunityHeatSources, "0|85|1|1|0|0|0|Boilers");
  Calculate();
  EXPECT_DOUBLE_EQ(Data().Box[305], 0);
  const QStringList fields = D.CommunityHeatingHeatSourceCollection.Strings(0).split('|');
  ASSERT_GE(fields.size(), 13);
  EXPECT_DOUBLE_EQ(fields[9].toDouble(), 0);
  EXPECT_DOUBLE_EQ(fields[11].toDouble(), 0);
  // the source without a fuel names heat from gas boilers as the scheme's fuel
  EXPECT_EQ(V9x().PrimeFuelName(), GetV98FuelName(id_HeatFromBoilersGas_V98FuelID));
}

// Hot water alone from a community scheme: its sources carry the heat, the cost and the CO2;
// the water is not priced again at the main fuel, and the scheme's standing charge counts half.
TEST_F(V99WholeWorksheetTest, CommunityHotWaterAlone) {
  MakeSemiDetachedGasCombiWithPump(D);
  V9x().HotWaterSource = id_HotWaterCommunityDHWOnly;
  D.SetAI(19, 1); // charged by use
  Data().DHWOnlyComunityHeatDistSystem = 0;
  D.SetAS(AS_DHWOnlyCommunityHeatSources, "0|80|1|1|29|0|0|Boilers");
  Calculate();
  const TSAP_Data &d = Data();
  double sum64 = 0;
  for (int m = 1; m <= 12; ++m)
    sum64 += D.Box64[m];
  ASSERT_EQ(D.DHWOnlyCommunityHeatingHeatSourceCollection.Count(), 1);
  const QString line = D.DHWOnlyCommunityHeatingHeatSourceCollection.Strings(0);
  const QStringList fields = line.split('|');
  ASSERT_GE(fields.size(), 13);
  EXPECT_NEAR(fields[10].toDouble(), 1.2 * sum64 * 1.05, 1e-3);
  EXPECT_NEAR(fields[12].toDouble(), fields[10].toDouble() * 4.24 / 100, 1e-3);
  EXPECT_DOUBLE_EQ(d.Box[247], 0);
  EXPECT_DOUBLE_EQ(d.Box[251], 120 + 60);
  EXPECT_EQ(d.DHWOnlyComunityHeatFuelz, GetV98FuelName(id_HeatFromBoilersGas_V98FuelID));
  EXPECT_GT(D.EnergyBoxes.CommunitySpaceAndWaterCO2, 0);
  // the community subtotal the tail puts negative emissions back into
  const TV99EnergyBoxes &e = D.EnergyBoxes;
  EXPECT_DOUBLE_EQ(e.CommunityCO2, e.CommunitySpaceAndWaterCO2 + e.CommunitySecondaryCO2 +
                                       e.CommunityWaterHeatingCO2);
  EXPECT_DOUBLE_EQ(d.Box[264], 0);
  ExpectACompleteWorksheet(D);
}

// An electric CPSU on the 10-hour tariff: its space and water heating split into high-rate and
// low-rate energy month by month, none at the high rate in June to September.
TEST_F(V99WholeWorksheetTest, ElectricCPSUSplitsItsEnergyIntoTwoRates) {
  MakeElectricStorageFlat(D);
  HeatingSystemRecord cpsu;
  cpsu.GroupCode = 1;
  cpsu.SubGroupCode = 7;
  cpsu.SystemCode = 5;
  cpsu.XMLSystemCode = 195;
  cpsu.zSystemName = "Electric CPSU";
  cpsu.FuelGroup = id_Electric;
  cpsu.SpaceEfficiency = 100;
  cpsu.SpaceEfficiencySummer = 100;
  cpsu.NumberOfPumps = 1;
  HeatingSystems2012Table[1] = cpsu;
  HeatingControlsRecord controls;
  controls.GroupCode = 1;
  controls.ControlsName = "Programmer and room thermostat";
  controls.HasThermostat = true;
  HeatingControls2012Table[1] = controls;
  V9x().PrimeHeatingGroup = id_Wet;
  V9x().PrimeSubGroupName = "Electric boilers";
  V9x().SetPrimeTypeName(cpsu.zSystemName);
  V9x().PrimeControlsName = controls.ControlsName;
  V9x().SetPrimeFuelName("10-hour tariff (on-peak)");
  V9x().HotWaterSource = id_HotWaterCPSU;
  Data().CPSUCylSize = 180;
  Data().CPSUOpTemp = 85;
  Calculate();
  const TSAP_Data &d = Data();
  ASSERT_TRUE(D.CSPUisSecondaryHeating);
  EXPECT_NEAR(D.Cmax, 180 * 0.1456 * 37, 1e-9);
  for (int m = 1; m <= 12; ++m) {
    if (m >= 6 && m <= 9) {
      EXPECT_DOUBLE_EQ(D.Eonpeak[m], 0) << m;
    }
    EXPECT_NEAR(D.ElecCPSUHighRateUnits[m] + D.ElecCPSULowRateUnits[m], D.Box211[m], 1e-9) << m;
    EXPECT_NEAR(D.ElectricCPSUWaterHeatingHighRateUnits[m] +
                    D.ElectricCPSUWaterHeatingLowRateUnits[m],
                D.Box219[m], 1e-9)
        << m;
  }
  EXPECT_DOUBLE_EQ(d.Box[240], 0);
  const TV99EnergyBoxes &e = D.EnergyBoxes;
  EXPECT_NEAR(e.CPSUHighRateCost, e.CPSUHighRateEnergy * 14.68 / 100, 1e-9);
  EXPECT_NEAR(e.CPSULowRateCost, e.CPSULowRateEnergy * 7.5 / 100, 1e-9);
  EXPECT_DOUBLE_EQ(d.OnPeakElecCost, 14.68);
  EXPECT_DOUBLE_EQ(d.OffPeakElecCost, 7.5);
  EXPECT_DOUBLE_EQ(e.Box230c, 130); // one pump, whatever the number
  ExpectACompleteWorksheet(D);
}

// One dwelling's result does not depend on the dwelling calculated before it.
TEST_F(V99WholeWorksheetTest, ADwellingCalculatedBetweenChangesNothing) {
  MakeSemiDetachedGasCombiWithPump(D);
  Calculate();
  const TSnapshot first(D);
  const HeatingSystemRecord combi = HeatingSystems2012Table[0];
  const HeatingControlsRecord controls = HeatingControls2012Table[0];
  TSAP_V99_Dwelling flat{Ratings_V98SAPTypes};
  MakeElectricStorageFlat(flat);
  TV99RecalcArgs args;
  args.PassedEmissionFactor = 0.4;
  RecalcV99(flat, args);
  HeatingSystems2012Table[0] = combi; // the semi's rows back
  HeatingControls2012Table[0] = controls;
  Calculate();
  EXPECT_EQ(TSnapshot(D).Boxes, first.Boxes);
}
