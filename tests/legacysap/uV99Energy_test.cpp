// Rules of the energy requirements of individual heating systems.
#include "OlderCalcHelpers.h"
#include "OlderProductTables.h"
#include "Sap_Var.h"
#include "TestSupport.h"
#include "uBuilding.h"
#include "uV99CalcContext.h"
#include "uV99Energy.h"

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Checks the arithmetic behind the energy of heating, hot water, cooling, pumps and fans, mostly
// through functions that take plain numbers and keep no state. Expected values are written as the
// formula with its numbers, so that a failure shows which term moved. The cooling table is also
// compared with a shared data file. Only the external temperature of an electric CPSU needs a
// whole dwelling and run, since it depends on version, kind and district.
TEST(V99HeatFractions, SecondaryAndTwoMainSystems) {
  const struct {
    double Second, Share, b202, b203, b204, b205;
  } cases[] = {
      {0.1, 1, 0.9, 0, 0.9, 0}, {0, 0.6, 1, 0.4, 0.6, 0.4}, {0.2, 0.5, 0.8, 0.5, 0.4, 0.4}};
  for (const auto &c : cases) {
    // Box202 is 1 less the secondary share and Box203 is 1 less the share of main system 1. Box204
    // and Box205 split Box202 between the two systems: 0.2 and 0.5 give 0.8, then 0.8 x 0.5 = 0.4
    // for each.
    const TV99HeatFractions f = HeatFractions(c.Second, c.Share);
    EXPECT_DOUBLE_EQ(f.Box201, c.Second);
    EXPECT_DOUBLE_EQ(f.Box202, c.b202);
    EXPECT_NEAR(f.Box203, c.b203, 1e-15);
    EXPECT_NEAR(f.Box204, c.b204, 1e-15);
    EXPECT_NEAR(f.Box205, c.b205, 1e-15);
  }
}

TEST(V99HeatFractions, ScotlandPutsTheMainHeatingOnTheHigherEmitter) {
  // oil 0.274 on main system 1, mains gas 0.198 on main system 2: all on system 1
  TV99HeatFractions f = HeatFractions(0.1, 0.5);
  PutMainHeatingOnTheHigherEmitter(f, 0.274, 0.198);
  EXPECT_DOUBLE_EQ(f.Box203, 0);
  EXPECT_DOUBLE_EQ(f.Box204, 0.9);
  EXPECT_DOUBLE_EQ(f.Box205, 0);
  // The fractions are changed in place, so this call starts from a split already moved to system
  // 1. It still moves the whole 0.9 to system 2, which shows that the earlier split does not
  // matter.
  PutMainHeatingOnTheHigherEmitter(f, 0.198, 0.274);
  EXPECT_DOUBLE_EQ(f.Box203, 1);
  EXPECT_DOUBLE_EQ(f.Box205, 0.9);
  // A fresh split is needed here, because the calls above left nothing on system 1. Equal factors
  // must then leave the 0.5 alone.
  f = HeatFractions(0.1, 0.5);
  PutMainHeatingOnTheHigherEmitter(f, 0.198, 0.198);
  EXPECT_DOUBLE_EQ(f.Box203, 0.5);
}

TEST(V99WaterHeater, HotWaterOnlyBoilers) {
  const double expected[] = {65, 70, 55, 46, 50, 60, 65, 65, 70, 60, 70, 75, 45, 55, 65};
  for (int i = 0; i < 15; ++i)
    EXPECT_DOUBLE_EQ(HotWaterOnlyBoilerEfficiency(i), expected[i]) << i;
  // Valid indexes run from 0 to 14. An index on either side gives an efficiency of 0 instead of a
  // read outside the table.
  EXPECT_DOUBLE_EQ(HotWaterOnlyBoilerEfficiency(15), 0);
  EXPECT_DOUBLE_EQ(HotWaterOnlyBoilerEfficiency(-1), 0);
}

TEST(V99WaterHeater, MonthlyEfficiencyWeighsSpaceAndWaterHeat) {
  // Without any heat the weighted mean would be 0 / 0, so the water efficiency, 79, is returned.
  EXPECT_DOUBLE_EQ(MonthlyWaterHeaterEfficiency(0, 0, 88, 79), 79);
  EXPECT_DOUBLE_EQ(MonthlyWaterHeaterEfficiency(0, 200, 88, 79), 79);
  EXPECT_DOUBLE_EQ(MonthlyWaterHeaterEfficiency(300, 0, 88, 79), 88);
  // The mean is total heat over total fuel: 500 / (3.333 + 2.5) is about 85.7, not the 86 that
  // weighting the efficiencies by heat would give.
  EXPECT_NEAR(MonthlyWaterHeaterEfficiency(300, 200, 90, 80), 500 / (300 / 90.0 + 200 / 80.0),
              1e-12);
}

TEST(V99ElectricCPSU, NoOnPeakEnergyInSummer) {
  for (int m = 6; m <= 9; ++m)
    EXPECT_DOUBLE_EQ(ElectricCPSUOnPeakEnergy(m, 150, 2), 0) << m;
  // A third argument of 0 would make x / (1 - exp(-x)) a division of 0 by 0. Its limit is 1, which
  // leaves 150 x 0.024 x 31 = 111.6.
  EXPECT_DOUBLE_EQ(ElectricCPSUOnPeakEnergy(1, 150, 0), 150 * 0.024 * 31);
  // For x = 2 the correction is 2 / (1 - 0.1353), about 2.313, which raises 111.6 to about 258.1.
  EXPECT_NEAR(ElectricCPSUOnPeakEnergy(1, 150, 2), 150 * 0.024 * 31 * 2 / (1 - std::exp(-2.0)),
              1e-9);
}

// The flag chooses the multiplier, 1.25 when true and 1.35 when false. Classes run from 1 to 7,
// and 0 and 8 on either side give 0.
TEST(V99CoolingEER, Table10cAndTheFactors) {
  const struct {
    int Class, Column;
    bool Factor125;
    double EER;
  } cases[] = {{1, 1, true, 3.2 * 1.25},
               {1, 2, false, 3.0 * 1.35},
               {7, 2, true, 1.8 * 1.25},
               {0, 1, true, 0},
               {8, 1, true, 0}};
  for (const auto &c : cases)
    EXPECT_NEAR(CoolingEER(false, 0, c.Class, c.Column, c.Factor125), c.EER, 1e-12) << c.Class;
  // An efficiency supplied by the caller replaces the table's 3.2 but is still multiplied: 4.1 x
  // 1.35 = 5.535.
  EXPECT_NEAR(CoolingEER(true, 4.1, 1, 1, false), 4.1 * 1.35, 1e-12);
}

TEST(V99CoolingEER, TableMatchesThePublishedOne) {
  VUV_REQUIRE_SHARED("data/sap2009/table_10c_eer_by_energy_label.csv");
  QFile f(vuvtest::SharedDir() + "/data/sap2009/table_10c_eer_by_energy_label.csv");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
  QTextStream in(&f);
  // The heading line has to go first, or it would be taken for class A and shift every label after
  // it.
  in.readLine();
  int labelClass = 0;
  while (!in.atEnd()) {
    const QStringList c = in.readLine().split(',');
    // Blank or short lines are passed over without raising the class number, so that the letters
    // stay in step with the data rows.
    if (c.size() < 3)
      continue;
    ++labelClass;
    EXPECT_EQ(c[0], QString(QChar('A' + labelClass - 1)));
    // Dividing by 1.25 takes the multiplier out again, which leaves the bare table value to
    // compare with the file.
    EXPECT_NEAR(CoolingEER(false, 0, labelClass, 1, true) / 1.25, c[1].toDouble(), 1e-12);
    EXPECT_NEAR(CoolingEER(false, 0, labelClass, 2, true) / 1.25, c[2].toDouble(), 1e-12);
  }
  // Without this count an empty or shortened file would pass, since the loop checks only the rows
  // it finds.
  EXPECT_EQ(labelClass, 7);
}

// At 992 the result is 0 with both flags false, 130 with the last one true and 30 with both true.
// At 990 the energy is 130 although the last flag is false. The thermostat factor of 1.3 needs its
// first flag true and both others false.
TEST(V99CentralHeatingPump, ElectricityAndThermostatFactor) {
  EXPECT_DOUBLE_EQ(CentralHeatingPumpElectricity(990, true, false), 130);
  EXPECT_DOUBLE_EQ(CentralHeatingPumpElectricity(992, true, true), 30);
  EXPECT_DOUBLE_EQ(CentralHeatingPumpElectricity(992, false, true), 130);
  EXPECT_DOUBLE_EQ(CentralHeatingPumpElectricity(992, false, false), 0);
  EXPECT_DOUBLE_EQ(NoThermostatFactor(true, false, false), 1.3);
  EXPECT_DOUBLE_EQ(NoThermostatFactor(true, true, false), 1.0);
  EXPECT_DOUBLE_EQ(NoThermostatFactor(true, false, true), 1.0);
  EXPECT_DOUBLE_EQ(NoThermostatFactor(false, false, false), 1.0);
}

} // namespace

namespace {

// Balanced systems use 2.44 and the air change rate in Box23a, and default data multiplies the
// result by 2.5: 366 becomes 915. Extract systems and input from outside use 1.22 and the in-use
// factor instead, giving 512.4 with or without default data.
TEST(V99VentilationFans, ByVentilationKind) {
  TV99FanInputs f;
  f.DwellingVolume = 200;
  f.SpecificFanPower = 1.5;
  f.DefaultInUseFactor = 1.4;
  f.Box23a = 0.5;
  const struct {
    BuildingVentilationsV98 Kind;
    bool DefaultData;
    double Energy;
  } cases[] = {
      {id_V98BalancedMechWithRecover, false, 1.5 * 2.44 * 0.5 * 200},
      {id_V98BalancedMechWithRecover, true, 1.5 * 2.44 * 0.5 * 200 * 2.5},
      {id_V98BalancedMechNoRecover, true, 1.5 * 2.44 * 0.5 * 200 * 2.5},
      {id_zV98WholeHouseExtracrVentilation, true, 1.5 * 1.22 * 200 * 1.4},
      {id_PositiveInputFromOutside, false, 1.5 * 1.22 * 200 * 1.4},
      {id_PositiveInputFromLoft, false, 0},
      {id_V98NaturalWithIntermittentExtractFans, false, 0},
  };
  for (const auto &c : cases) {
    // One input record serves all rows, so the volume, fan power and other fields set above carry
    // over into every case and into the heat pump check below.
    f.VentType = c.Kind;
    f.DefaultData = c.DefaultData;
    EXPECT_NEAR(MechanicalVentilationFanEnergy(f), c.Energy, 1e-9) << c.Kind;
  }
  // an exhaust-air heat pump runs the fans outside its own running hours
  f.VentType = id_V98DecentralizedWholeHouseExtracrVentilation;
  f.ExhaustAirHeatPump = true;
  f.ExhaustAirFlowFactor = 1.2;
  f.HeatPumpRunningHours = 5000;
  // Of the 8760 hours in a year the heat pump covers 5000, so the fans run for 3760 and use 263.2.
  EXPECT_NEAR(MechanicalVentilationFanEnergy(f), 200 * 1.5 * 1.4 * 0.5 * 1.2 * 3760 / 3600, 1e-9);
}

// The district's temperature is used at 992 for the heat demand and EPC cost kinds, while 990 and
// the actual dwelling keep the UK average. The closing check works out as 1000 W plus 100 x 20,
// less 300 and 200, all over 100, which is 25.
TEST(V99ElectricCPSU, ExternalTemperatureOfTheRun) {
  TTable171PostcodeRegion2012 district{QString()};
  // Months count from 1, and January is the only one filled in here, so the cases ask for month 1
  // alone.
  district.ExternalTemperaturers[1] = 2.5;
  const struct {
    int Version;
    V98SAPTypes Kind;
    bool District;
    double Te;
  } cases[] = {
      {990, HeatDemand_V98_SAPTypes, true, UKExternalTemperature2009(1)},
      {992, ActualDER_V98SAPTypes, true, UKExternalTemperature2012(1)},
      {992, HeatDemand_V98_SAPTypes, true, 2.5},
      {992, EPCCostEmmAndPrimEnergy_V98_SAPType, true, 2.5},
      // without a district the UK average, not a temperature difference of 0
      {992, ImprovedEPCCostEmmAndPrimEnergy_V98SAPType, false, UKExternalTemperature2012(1)},
  };
  for (const auto &c : cases) {
    TSAP_V99_Dwelling d(c.Kind);
    d.SetSAPVersion(c.Version);
    d.ATable171PostcodeRegion2012 = c.District ? &district : nullptr;
    TV99CalcRun run(d, {});
    EXPECT_DOUBLE_EQ(ElectricCPSUExternalTemperature(run, 1), c.Te) << c.Version << " " << c.Kind;
  }
  // 31 days: 744 kWh of (45) is 1000 W
  EXPECT_NEAR(ElectricCPSUMinimumTemperature(1, 744, 100, 20, 300, 200),
              (1000 + 2000 - 500) / 100.0, 1e-12);
}

} // namespace

namespace {

// The installed CPSU rows 120-123: two published names say "(condensing)" in lower case and two
// "(non-condensing)", so only the code tells them apart; the winter share of the water heater
// takes the unadjusted efficiency for the non-condensing ones.
TEST(V99WaterHeater, CondensingCPSUsAreToldByTheirCodeNotByAWordOfTheirName) {
  const struct {
    // The word "condensing" is also part of "non-condensing", so a plain search of the name would
    // accept all four rows.
    const char *Name;
    int Code;
    bool Condensing;
  } rows[] = {{"With automatic ignition (non-condensing)", 120, false},
              {"With automatic ignition (condensing)", 121, true},
              {"With permanent pilot (non-condensing)", 122, false},
              {"With permanent pilot (condensing)", 123, true}};
  for (const auto &r : rows)
    EXPECT_EQ(IsCondensingCPSU(QString::fromLatin1(r.Name), r.Code, false, 0), r.Condensing)
        << r.Code;
  // A product-database CPSU condenses by its record.
  EXPECT_TRUE(IsCondensingCPSU(QStringLiteral("CPSU"), 0, true, 2));
  // The last argument decides for a product record: 2 condenses and 1 does not. Without the record
  // flag the same 2 is ignored, as the next check shows.
  EXPECT_FALSE(IsCondensingCPSU(QStringLiteral("CPSU"), 0, true, 1));
  EXPECT_FALSE(IsCondensingCPSU(QStringLiteral("CPSU"), 0, false, 2));
}

} // namespace
