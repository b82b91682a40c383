// Hot-water description, combi loss and storage temperature factors of the older engines, each
// run on a companion dwelling (not the program's selected one).

#include "OlderDwellingRoutines.h"
#include "OlderProductRecords.h"
#include "Sap10ProductRecords.h"
#include "uBuilding.h"

#include <gtest/gtest.h>

// Holds the companion dwelling that the tests fill in and pass to the routines. GoogleTest builds
// a new fixture for each test, so settings do not pass between tests, but within one test they
// stay from case to case until overwritten.
class OlderDwellingRoutinesTest : public ::testing::Test {
protected:
  TSAP_V99_Dwelling FDwelling{Ratings_V98SAPTypes};
  // D and X return references into the dwelling, so a write through them changes the data that the
  // routines read.
  TSAP_Data &D() { return *FDwelling.GetSAP_Data(); }
  TSAP_V9x_Data &X() { return *FDwelling.GetSAP_V9x_Data(); }
};

TEST_F(OlderDwellingRoutinesTest, HotWaterDescriptionBySource) {
  struct TCase {
    const char *What;
    HotWaterSources Source;
    InstHotWaterFuels Fuel;
    double Tank;
    const char *System;
    int Number, Code;
  } cases[] = {
      {"combi", id_HotWaterCombiBoiler, id_UndefinedInstHotWaterFuel, 0, "", 1, 901},
      {"multipoint, tank, pre 1998", id_HotWaterMultiPoint, id_UndefinedInstHotWaterFuel, 110,
       "Gas fire pre 1998", 1, 905},
      {"multipoint, tank", id_HotWaterMultiPoint, id_UndefinedInstHotWaterFuel, 110, "Gas", 1, 906},
      {"multipoint alone", id_HotWaterMultiPoint, id_UndefinedInstHotWaterFuel, 0, "", 5, 908},
      {"gas instantaneous", id_HotWaterInstantAtPointOfUse, id_MainsGasInstHotWaterFuel, 0, "", 6,
       907},
      {"electric instantaneous", id_HotWaterInstantAtPointOfUse, id_StdTarrifElecInstHotWaterFuel,
       0, "", 7, 909},
  };
  // Each case sets all four inputs, so none is inherited from the row before. For a multipoint
  // heater, a tank selects 905 or 906, with "pre 1998" in the system name deciding between them;
  // without a tank it is 908.
  for (const TCase &c : cases) {
    X().HotWaterSource = c.Source;
    D().InstWaterHeaterFuel = c.Fuel;
    D().TankVolumeRealToUseInCalculation = c.Tank;
    X().GlobalPrimeHeatingSystem.zSystemName = c.System;
    const THotWaterDescription r = GetHotWaterDescriptionV99(FDwelling);
    EXPECT_EQ(r.Number, c.Number) << c.What;
    EXPECT_EQ(r.Code, c.Code) << c.What;
  }
}

TEST_F(OlderDwellingRoutinesTest, HotWaterDescriptionSuffixes) {
  X().HotWaterSource = id_HotWaterTank;
  D().TankHeater = id_BoilerFeedz;
  D().zCylinderStat = false;
  D().SolarPannelArea = 3;
  // Waste water heat recovery is already switched on at 991, yet the text must leave it out; the
  // same flag is named once the version is 992.
  FDwelling.SetSAPVersion(991);
  FDwelling.SetAB(AB_WWHRSPresent, true);
  THotWaterDescription r = GetHotWaterDescriptionV99(FDwelling);
  EXPECT_EQ(r.Number, 1);
  EXPECT_EQ(r.Code, 901);
  // The whole text is compared, so this also fixes the order of the suffixes and shows that
  // nothing stands before the first comma.
  EXPECT_EQ(r.English, ", no cylinder thermostat, plus solar");
  EXPECT_EQ(r.Welsh, QString::fromUtf8(", dim thermostat ar y silindr, gydag ynni\u2019r haul"));
  // From 992 the heat-recovery systems are named too.
  FDwelling.SetSAPVersion(992);
  FDwelling.GetFGHRSystem()->HeatStore = 2;
  FDwelling.SetAB(AB_FGHRSFitted, true);
  r = GetHotWaterDescriptionV99(FDwelling);
  EXPECT_TRUE(r.English.endsWith(", flue gas heat recovery, waste water heat recovery"));
  EXPECT_TRUE(r.Welsh.endsWith(QString::fromUtf8(", adfer gwres d\u0175r gwastraff")));
  // A hot-water-only boiler of index 4 and an immersion heater.
  D().TankHeater = id_HotWaterOnlyBoiler;
  D().SetHotWaterOnlyBoiler_id(4);
  r = GetHotWaterDescriptionV99(FDwelling);
  EXPECT_EQ(r.Number, 11);
  EXPECT_EQ(r.Code, 922);
  D().TankHeater = id_DualElecImmersion;
  D().OffPeakElecImmers = true;
  EXPECT_EQ(GetHotWaterDescriptionV99(FDwelling).Number, 3);
  EXPECT_EQ(GetHotWaterDescriptionV99(FDwelling).Code, 903);
}

TEST_F(OlderDwellingRoutinesTest, CombiLossOfAnEnteredStore) {
  X().SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
  struct TCase {
    double Tank, Vd;
    int KeepHot;
    double Loss;
  } cases[] = {{35, 80, 0, 240}, {35, 120, 0, 300}, {55, 80, 0, 0},
               {10, 80, 3, 900}, {10, 80, 2, 600},  {10, 80, 0, 0}};
  for (const TCase &c : cases) {
    D().TankVolumeRealToUseInCalculation = c.Tank;
    D().SEDBUKKeepHot = SEDBUKKeepHots(c.KeepHot);
    bool electric = false;
    EXPECT_DOUBLE_EQ(CalcCombiLossFromDatabaseV98(FDwelling, c.Vd, electric), c.Loss) << c.Tank;
  }
}

TEST_F(OlderDwellingRoutinesTest, CombiLossOfADatabaseBoiler) {
  X().SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  // The qualified name picks the Boiler member inherited from the V98 class, whatever the V99
  // class declares under that name. It is taken by reference, so the edits below reach the
  // dwelling.
  TBoiler2005 &b = *FDwelling.TSAP_V98_Dwelling::Boiler; // no 2009 boiler chosen
  b.Fuel = 1;
  struct TCase {
    double Store;
    int KeepHot, Timer;
    double Power, Loss, Electric;
    bool KeepHotElectric;
  } cases[] = {
      {10, 0, 0, 0, 600, 0, false},       {10, 1, 0, 0, 900, 0, false},
      {10, 2, 1, 0.05, 600, 0.438, true}, {35, 0, 0, 0, 240, 0, false},
      {56, 0, 0, 0, 0, 0, false},
  };
  for (const TCase &c : cases) {
    b.StoreVol = c.Store;
    b.KeepHot = c.KeepHot;
    b.khTimer = c.Timer;
    b.khPower = c.Power;
    // Declared inside the loop so that a true from the keep-hot row cannot carry over into the
    // next one.
    bool electric = false;
    EXPECT_DOUBLE_EQ(CalcCombiLossFromDatabaseV98(FDwelling, 80, electric), c.Loss) << c.Store;
    // The electric part is power x 8760 hours / 1000: 0.05 x 8.76 = 0.438. The rows after it
    // expect 0 again, so each call must rewrite the stored value.
    EXPECT_NEAR(D().ElectPartOfCombiLoss, c.Electric, 1e-12) << c.Store;
    EXPECT_EQ(electric, c.KeepHotElectric) << c.Store;
  }
  b.Fuel = 4; // not gas: no loss from the database
  bool electric = false;
  EXPECT_EQ(CalcCombiLossFromDatabaseV98(FDwelling, 80, electric), 0);

  // The oldest engine has its own dwelling class and routine, with losses on another scale and no
  // daily volume argument.
  TDwelling older;
  older.SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  older.Boiler->Fuel = 2;
  older.Boiler->StoreVol = 20;
  struct TOlder {
    int KeepHot, Timer;
    double Power;
    bool Default;
    double Loss;
  } olderCases[] = {
      {1, 1, 0, false, 0.8}, {1, 0, 50, false, 1.6}, {0, 0, 0, true, 0.8}, {0, 0, 0, false, 0}};
  // With keep-hot the loss is 0.8 when timed and 1.6 when not; without it, Default decides between
  // 0.8 and 0.
  for (const TOlder &c : olderCases) {
    older.Boiler->KeepHot = c.KeepHot;
    older.Boiler->khTimer = c.Timer;
    older.Boiler->khPower = c.Power;
    EXPECT_NEAR(CalcCombiLossFromDatabase(older, c.Default, electric), c.Loss, 1e-12);
  }
  // A store of 70 gives no loss even though Default is true, so the size test outranks the
  // default.
  older.Boiler->StoreVol = 70;
  EXPECT_EQ(CalcCombiLossFromDatabase(older, true, electric), 0);
}

TEST_F(OlderDwellingRoutinesTest, StorageTemperatureFactors) {
  HeatingSystemRecord system;
  X().HotWaterSource = id_HotWaterCombiBoiler;
  D().SetCombiBoilerType(id_CombiBoilerTypeStorageCombiPrim);
  D().TankVolumeRealToUseInCalculation = 100;
  // For a primary storage combi under 115 litres the factor grows as the store shrinks: 0.82 +
  // 0.0022 x (115 - 100) = 0.853. The V99 line uses the same 15 litres with other constants and
  // comes to 2.6423.
  EXPECT_NEAR(GetStorageTemperatureFactorV98(false, system, FDwelling), 0.853, 1e-12);
  EXPECT_NEAR(GetStorageTemperatureFactorV99(false, system, FDwelling, 992), 2.54 + 0.00682 * 15,
              1e-12);
  // The first argument turns the volume formula off for this combi.
  EXPECT_DOUBLE_EQ(GetStorageTemperatureFactorV98(true, system, FDwelling), 1.0);
  X().HotWaterSource = id_HotWaterTank;
  D().zCylinderStat = false;
  D().SeperateTimerForDHW = true;
  D().TankHeater = id_BoilerFeedz;
  // 0.78 is 0.6 x 1.3 for the missing cylinder thermostat; the separate hot-water timer then takes
  // off a tenth, giving 0.702.
  EXPECT_NEAR(GetStorageTemperatureFactorV98(false, system, FDwelling), 0.78 * 0.9, 1e-12);
  X().HotWaterSource = id_HotWaterCPSU;
  system.FuelGroup = id_Electric;
  D().CPSUOpTemp = 90;
  // The electric CPSU depends on its operating temperature: 1.09 + 0.012 x (90 - 85) = 1.15. Here
  // a true first argument does not force 1.0.
  EXPECT_NEAR(GetStorageTemperatureFactorV98(true, system, FDwelling), 1.15, 1e-12);
  system.FuelGroup = id_Gas;
  D().ThermalStoreOrCPSUInAiringCupboard = false;
  // The gas CPSU starts from 1.08 and is raised by a tenth for standing outside the airing
  // cupboard: 1.188.
  EXPECT_NEAR(GetStorageTemperatureFactorV98(false, system, FDwelling), 1.08 * 1.1, 1e-12);
  X().HotWaterSource = id_HotWaterCommunityHeating;
  FDwelling.SetAB(AB_CommunityPlateHeatExchanger, true);
  // The plate heat exchanger changes the community factor from version 992 on, so both sides of
  // that boundary are checked.
  EXPECT_DOUBLE_EQ(GetStorageTemperatureFactorV99(false, system, FDwelling, 991), 0.6);
  EXPECT_DOUBLE_EQ(GetStorageTemperatureFactorV99(false, system, FDwelling, 992), 1.0);
}
