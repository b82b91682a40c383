/*
 * These tests work out the storage temperature factor of a hot water store for different water
 * sources, tanks and controls. A shared table of cases pairs a function that fills a dwelling's
 * two input records with the factor expected; the SAP 2005 and the SAP 2009/2012 routines both run
 * through it, the latter at version 990. Cases where the two routines or the versions part, such
 * as micro-CHP and storage combis from 992, have their own tests. The last test checks that a
 * dwelling and its companion are read separately.
 */
#include "OlderDwellingRoutines.h"
#include "Sap10ProductRecords.h"
#include "uBuilding.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// One row: the inputs to set, the arguments to pass and the factor to expect. The name is printed
// when the row fails.
struct TStoreCase {
  const char *name;
  // Both records are passed because the hot water source is in the V9x one while the tank and its
  // controls are in the other.
  std::function<void(TSAP_Data &, TSAP_V9x_Data &)> set;
  // Passed straight to the routine: true when the store's loss is declared, false when it comes
  // from the table. The same tank can give different factors for the two.
  bool declared;
  FuelGroups systemFuel;
  double factor;
};

// The source and tank; no thermostat, timers or airing cupboard, a boiler-fed tank.
void Tank(TSAP_Data &d, TSAP_V9x_Data &x, HotWaterSources source, double volume) {
  // The switches below are reset on each call, so a case must call Tank first and set its own
  // differences afterwards, or they are overwritten. The combi type and the CPSU temperature are
  // not reset here.
  x.HotWaterSource = source;
  d.TankVolumeRealToUseInCalculation = volume;
  d.zCylinderStat = false;
  d.SeperateTimerForDHW = false;
  d.TankHeater = id_BoilerFeedz;
  d.ThermalStoreOrCPSUInAiringCupboard = false;
  d.ThermalStoreOrCPSUHasSeperateTimerForHeatingStore = false;
}

// Cases the SAP 2005 and the SAP 2009/2012 (before 992) factors share.
const TStoreCase SharedCases[] = {
    {"cylinder with thermostat",
     [](auto &d, auto &x) {
       Tank(d, x, id_HotWaterTank, 120);
       // The thermostat gives the base factor 0.6; without it the next case expects 0.6 x 1.3 =
       // 0.78.
       d.zCylinderStat = true;
     },
     false, id_Gas, 0.6},
    {"cylinder without thermostat", [](auto &d, auto &x) { Tank(d, x, id_HotWaterTank, 120); },
     true, id_Gas, 0.78},
    {"cylinder, separate timer, boiler-fed",
     [](auto &d, auto &x) {
       Tank(d, x, id_HotWaterTank, 120);
       d.zCylinderStat = true;
       // Separate timing takes a tenth off: 0.6 x 0.9 = 0.54.
       d.SeperateTimerForDHW = true;
       d.TankHeater = id_BoilerFeedz;
     },
     false, id_Gas, 0.54},
    {"cylinder, separate timer, immersion",
     [](auto &d, auto &x) {
       Tank(d, x, id_HotWaterTank, 120);
       d.zCylinderStat = true;
       d.SeperateTimerForDHW = true;
       // With an immersion heater the timer earns no reduction, so the factor stays 0.6.
       d.TankHeater = id_DualElecImmersion;
     },
     false, id_Gas, 0.6},
    {"multipoint without tank, declared",
     [](auto &d, auto &x) { Tank(d, x, id_HotWaterMultiPoint, 0); }, true, id_Gas, 1},
    {"multipoint with tank, declared",
     [](auto &d, auto &x) { Tank(d, x, id_HotWaterMultiPoint, 80); }, true, id_Gas, 0.78},
    {"multipoint without tank, from the table",
     [](auto &d, auto &x) { Tank(d, x, id_HotWaterMultiPoint, 0); }, false, id_Gas, 0.78},
    {"community", [](auto &d, auto &x) { Tank(d, x, id_HotWaterCommunityHeating, 0); }, true,
     id_Gas, 0.6},
    {"community hot water only",
     [](auto &d, auto &x) { Tank(d, x, id_HotWaterCommunityDHWOnly, 0); }, false, id_Gas, 0.6},
    {"thermal store, declared",
     [](auto &d, auto &x) {
       Tank(d, x, id_HotWaterBoilerWithThermalStore, 0);
       // In the airing cupboard the store takes 0.89 with no addition.
       d.ThermalStoreOrCPSUInAiringCupboard = true;
     },
     true, id_Gas, 0.89},
    {"thermal store with timer, out of the cupboard",
     [](auto &d, auto &x) {
       Tank(d, x, id_HotWaterBoilerWithThermalStore, 0);
       // The timer turns 0.89 into 0.89 x 0.81 = 0.7209, and standing outside the airing cupboard,
       // as Tank leaves it, adds a tenth.
       d.ThermalStoreOrCPSUHasSeperateTimerForHeatingStore = true;
     },
     true, id_Gas, 0.7209 * 1.1},
    {"gas CPSU from the table",
     [](auto &d, auto &x) {
       Tank(d, x, id_HotWaterCPSU, 0);
       d.ThermalStoreOrCPSUInAiringCupboard = true;
     },
     false, id_Gas, 1.08},
    {"gas CPSU with timer from the table",
     [](auto &d, auto &x) {
       Tank(d, x, id_HotWaterCPSU, 0);
       d.ThermalStoreOrCPSUInAiringCupboard = true;
       // The same reduction for the timer applies to the CPSU: 1.08 x 0.81 = 0.8748.
       d.ThermalStoreOrCPSUHasSeperateTimerForHeatingStore = true;
     },
     false, id_Gas, 0.8748},
    {"electric CPSU at 85",
     [](auto &d, auto &x) { Tank(d, x, id_HotWaterCPSU, 0), d.CPSUOpTemp = 85; }, true, id_Electric,
     1.09},
    {"electric CPSU at 90",
     [](auto &d, auto &x) { Tank(d, x, id_HotWaterCPSU, 0), d.CPSUOpTemp = 90; }, true, id_Electric,
     1.15},
    {"electric CPSU at 95",
     [](auto &d, auto &x) { Tank(d, x, id_HotWaterCPSU, 0), d.CPSUOpTemp = 95; }, true, id_Electric,
     1.21},
    {"electric CPSU at 88",
     [](auto &d, auto &x) { Tank(d, x, id_HotWaterCPSU, 0), d.CPSUOpTemp = 88; }, true, id_Electric,
     1.126},
    {"electric CPSU from the table",
     [](auto &d, auto &x) { Tank(d, x, id_HotWaterCPSU, 0), d.CPSUOpTemp = 88; }, false,
     id_Electric, 1.0},
    {"oil CPSU", [](auto &d, auto &x) { Tank(d, x, id_HotWaterCPSU, 0); }, false, id_Oil, 1.0},
    {"storage combi, primary store, 100 litres",
     [](auto &d, auto &x) {
       // Below 115 litres the factor rises with each missing litre: 0.82 + 0.0022 x (115 - 100) =
       // 0.853. The 120 litre case is above that limit and stays at 0.82.
       Tank(d, x, id_HotWaterCombiBoiler, 100);
       d.SetCombiBoilerType(id_CombiBoilerTypeStorageCombiPrim);
     },
     false, id_Gas, 0.853},
    {"storage combi, primary store, 120 litres",
     [](auto &d, auto &x) {
       Tank(d, x, id_HotWaterCombiBoiler, 120);
       d.SetCombiBoilerType(id_CombiBoilerTypeStorageCombiPrim);
     },
     false, id_Gas, 0.82},
    {"storage combi, secondary store, 100 litres",
     [](auto &d, auto &x) {
       // A secondary store has its own base and slope: 0.6 + 0.0016 x 15 = 0.624.
       Tank(d, x, id_HotWaterCombiBoiler, 100);
       d.SetCombiBoilerType(id_CombiBoilerTypeStorageCombiSecond);
     },
     false, id_Gas, 0.624},
    {"storage combi, declared",
     [](auto &d, auto &x) {
       // The tank is the one from the case before; only the declared loss differs, and it brings
       // the factor to 1.0.
       Tank(d, x, id_HotWaterCombiBoiler, 100);
       d.SetCombiBoilerType(id_CombiBoilerTypeStorageCombiSecond);
     },
     true, id_Gas, 1.0},
    {"instant combi",
     [](auto &d, auto &x) {
       Tank(d, x, id_HotWaterCombiBoiler, 0);
       d.SetCombiBoilerType(id_CombiBoilerTypeInstantCombi);
     },
     false, id_Gas, 1.0},
    {"instantaneous", [](auto &d, auto &x) { Tank(d, x, id_HotWaterInstantAtPointOfUse, 0); }, true,
     id_Gas, 1.0},
};

// Only the fuel group is filled in. It is what separates the gas, electric and oil CPSU cases,
// which otherwise have much the same inputs.
HeatingSystemRecord SystemOf(FuelGroups Fuel) {
  HeatingSystemRecord r;
  r.FuelGroup = Fuel;
  return r;
}

} // namespace

TEST(StorageTemperatureFactor, Sap2005) {
  for (const TStoreCase &c : SharedCases) {
    // A new dwelling for each row, since values that Tank does not reset would otherwise carry
    // over into the next one.
    TSAP_V98_Dwelling d(ActualDER_V98SAPTypes);
    c.set(*d.SAP_Data(), *d.SAP_V9x_Data());
    // The small tolerance allows for rounding where a factor is calculated, as for the electric
    // CPSU at 88: 1.09 + 0.012 x (88 - 85) = 1.126.
    EXPECT_NEAR(GetStorageTemperatureFactorV98(c.declared, SystemOf(c.systemFuel), d), c.factor,
                1e-12)
        << c.name;
  }
  // These rows are not in the shared table because the later routine answers differently: it gives
  // 0.6 for a declared loss with a tank, and 0.54 with a timer even when an immersion heats the
  // tank. Tank leaves the thermostat off, yet 0.6 is expected here and not 0.78.
  const struct {
    bool declared, timer;
    HotWaterHeatings heater;
    double factor;
  } microChp[] = {{true, true, id_BoilerFeedz, 1.0},
                  {false, false, id_BoilerFeedz, 0.6},
                  {false, true, id_BoilerFeedz, 0.54},
                  {false, true, id_SingleElecImmersion, 0.6}};
  for (const auto &c : microChp) {
    TSAP_V98_Dwelling d(ActualDER_V98SAPTypes);
    Tank(*d.SAP_Data(), *d.SAP_V9x_Data(), id_HotWaterFromMicroCHPOrDBHeatPump, 100);
    // Set after Tank, which has just cleared the timer and chosen the boiler as heater.
    d.SAP_Data()->SeperateTimerForDHW = c.timer;
    d.SAP_Data()->TankHeater = c.heater;
    EXPECT_EQ(GetStorageTemperatureFactorV98(c.declared, SystemOf(id_Gas), d), c.factor);
  }
}

TEST(StorageTemperatureFactor, Sap2009SharesTheSap2005Rows) {
  for (const TStoreCase &c : SharedCases) {
    TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
    c.set(*d.SAP_Data(), *d.SAP_V9x_Data());
    EXPECT_NEAR(GetStorageTemperatureFactorV99(c.declared, SystemOf(c.systemFuel), d, 990),
                c.factor, 1e-12)
        << c.name;
  }
}

TEST(StorageTemperatureFactor, Sap2009And2012Differences) {
  // One dwelling serves the whole test, so the steps depend on their order: values and flags stay
  // until a later step or Tank changes them.
  TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
  TSAP_Data &D = *d.SAP_Data();
  const HeatingSystemRecord gas = SystemOf(id_Gas);

  // Storage combis from the table from 992.
  Tank(D, *d.SAP_V9x_Data(), id_HotWaterCombiBoiler, 100);
  D.SetCombiBoilerType(id_CombiBoilerTypeStorageCombiPrim);
  EXPECT_NEAR(GetStorageTemperatureFactorV99(false, gas, d, 992), 2.54 + 0.00682 * 15, 1e-12);
  // The same inputs one version earlier still give the older factor, which fixes 992 as the first
  // version with the new row.
  EXPECT_NEAR(GetStorageTemperatureFactorV99(false, gas, d, 991), 0.853, 1e-12);
  D.SetCombiBoilerType(id_CombiBoilerTypeStorageCombiSecond);
  EXPECT_NEAR(GetStorageTemperatureFactorV99(false, gas, d, 992), 1.86 + 0.00496 * 15, 1e-12);
  // At exactly 115 litres the addition is zero, so the bare base is expected without a tolerance.
  D.TankVolumeRealToUseInCalculation = 115;
  EXPECT_EQ(GetStorageTemperatureFactorV99(false, gas, d, 992), 1.86);

  // Community hot water through a plate heat exchanger from 992.
  Tank(D, *d.SAP_V9x_Data(), id_HotWaterCommunityHeating, 0);
  d.SetAB(AB_CommunityPlateHeatExchanger, true);
  EXPECT_EQ(GetStorageTemperatureFactorV99(true, gas, d, 992), 1.0);
  EXPECT_EQ(GetStorageTemperatureFactorV99(true, gas, d, 990), 0.6);

  // Micro-CHP or heat pump: a declared loss of its own tank takes base; from the table the
  // timer decides whatever the tank heater.
  Tank(D, *d.SAP_V9x_Data(), id_HotWaterFromMicroCHPOrDBHeatPump, 100);
  D.zCylinderStat = true;
  EXPECT_EQ(GetStorageTemperatureFactorV99(true, gas, d, 992), 0.6);
  // Without a volume there is no tank of its own for the declared loss, and the factor becomes
  // 1.0.
  D.TankVolumeRealToUseInCalculation = 0;
  EXPECT_EQ(GetStorageTemperatureFactorV99(true, gas, d, 992), 1.0);
  // The volume is still 0 and the heater is now an immersion; 0.54 shows that neither matters when
  // the table is used.
  D.SeperateTimerForDHW = true;
  D.TankHeater = id_SingleElecImmersion;
  EXPECT_EQ(GetStorageTemperatureFactorV99(false, gas, d, 992), 0.54);

  // An instant combi with the heat store of a flue-gas heat recovery system.
  Tank(D, *d.SAP_V9x_Data(), id_HotWaterCombiBoiler, 0);
  D.SetCombiBoilerType(id_CombiBoilerTypeInstantCombi);
  D.SeperateTimerForDHW = false;
  EXPECT_EQ(GetStorageTemperatureFactorV99(true, gas, d, 992), 1.0) << "no system";
  // The system belongs to the dwelling, so what is written through this pointer is seen by the
  // calls that follow. Its data alone change nothing until the flag is set as well.
  TFGHR *fghrs = d.FGHRSystem();
  fghrs->HeatStore = 2;
  fghrs->HeatStoreTotalVolume = 40;
  EXPECT_EQ(GetStorageTemperatureFactorV99(true, gas, d, 992), 1.0) << "not switched on";
  d.SetAB(AB_FGHRSFitted, true);
  EXPECT_EQ(GetStorageTemperatureFactorV99(true, gas, d, 992), 0.6);
  D.SeperateTimerForDHW = true;
  EXPECT_EQ(GetStorageTemperatureFactorV99(true, gas, d, 992), 0.54);
  EXPECT_EQ(GetStorageTemperatureFactorV99(false, gas, d, 992), 1.0) << "only a declared loss";
  // The flag, volume and timer are unchanged, so the return to 1.0 is due to this value alone.
  fghrs->HeatStore = 1;
  EXPECT_EQ(GetStorageTemperatureFactorV99(true, gas, d, 992), 1.0);
}

// Each dwelling of a family answers with its own inputs.
TEST(StorageTemperatureFactor, ACompanionIsReadItself) {
  TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
  TSAP_V99_Dwelling *second = d.SecondMainHeatingSAP_V99_Dwelling.get();
  // The dwelling makes its companion itself and keeps ownership of it; the test stops here if
  // there is none, before the pointer is used.
  ASSERT_NE(second, nullptr);
  Tank(*d.SAP_Data(), *d.SAP_V9x_Data(), id_HotWaterTank, 120);
  d.SAP_Data()->zCylinderStat = true;
  Tank(*second->SAP_Data(), *second->SAP_V9x_Data(), id_HotWaterCommunityHeating, 0);
  const HeatingSystemRecord gas = SystemOf(id_Gas);
  EXPECT_EQ(GetStorageTemperatureFactorV99(false, gas, *second, 992), 0.6);
  // Only the companion changes, so its factor moves to 1.0 while the main dwelling must stay at
  // 0.6.
  second->SAP_V9x_Data()->HotWaterSource = id_HotWaterInstantAtPointOfUse;
  EXPECT_EQ(GetStorageTemperatureFactorV99(false, gas, *second, 992), 1.0);
  EXPECT_EQ(GetStorageTemperatureFactorV99(false, gas, d, 992), 0.6);
  // The reverse check: a change in the main dwelling shows in its own factor and leaves the
  // companion's alone.
  d.SAP_Data()->zCylinderStat = false;
  EXPECT_EQ(GetStorageTemperatureFactorV98(false, gas, d), 0.78);
  EXPECT_EQ(GetStorageTemperatureFactorV99(false, gas, *second, 992), 1.0);
}
