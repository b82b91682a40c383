// Water heating (44) to (65): demand, storage, primary and combi losses, waste-water heat
// recovery, solar water heating and the totals.
#include "OlderDwellingRoutines.h"
#include "Sap10ProductRecords.h"
#include "TestSupport.h"
#include "V99TestDwelling.h"
#include "WWHR.h"
#include "uAppendixU2012.h"
#include "uBoiler2009.h"
#include "uV99FGHRS.h"
#include "uV99Fabric.h"
#include "uV99WaterHeating.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Runs the water-heating part of the worksheet on a dwelling set up in memory and checks the
// monthly boxes against values worked out in each test. The fixture gives a plain 100 m2,
// one-storey dwelling; helpers add a cylinder, combi, solar panel or waste-water heat recovery,
// and a calculation then fills the boxes that the expectations read. The dwelling lives for the
// whole test, so settings made for one case stay in force for the next unless they are set again.
// The tests without the fixture call the table functions directly.
class V99WaterHeatingTest : public ::testing::Test {
protected:
  void SetUp() override {
    TSAP_Data &d = Data();
    d.zFloorAreaV98[1] = 100;
    d.zRoomHeightV98[1] = 2.5;
    d.NumberOfStoreys = 1;
  }
  // Builds a new run over the same dwelling each time, so a test can change one input and
  // calculate again. The order matters: the floor area feeds the occupancy and hot-water use,
  // which in turn feed the water heating.
  void Calculate() {
    TV99CalcRun run(D, {});
    FloorAreaAndVolume(run);
    OccupancyAndHotWaterUse(run);
    WaterHeating(run);
  }
  // A 150-litre factory-insulated cylinder fed by the boiler, with a cylinder thermostat.
  void Cylinder() {
    V9x().HotWaterSource = id_HotWaterTank;
    Data().TankHeater = id_BoilerFeedz;
    Data().TankVolumeRealToUseInCalculation = 150;
    Data().HotWaterTankInsulationType = id_Foam;
    Data().HotWaterTankInsulationThickness = 50;
    Data().zCylinderStat = true;
    Data().InsulatedPrimary = true;
    Data().CylinderInHeatedSpace = true;
  }
  void Combi() {
    V9x().HotWaterSource = id_HotWaterCombiBoiler;
    Data().SetCombiBoilerType(id_CombiBoilerTypeInstantCombi);
    Data().SEDBUKKeepHot = id_KeepHotNone;
    Data().TankVolumeRealToUseInCalculation = 110; // a copied default: no store for the loss
  }
  void SolarPanel() {
    Data().SolarPannelArea = 3;
    Data().SolarZeroLossEff = 0.8;
    Data().SolarCollectorHeatLossCoef = 4;
    Data().SolarPannelPitch = id_30SolarPannelPitch;
    V9x().SolarTankDirection = id_SouthSolarTankDirection;
    Data().SolarPannelsOvershading = 3;
    // Half of the 150-litre cylinder. The solar test relies on this split: 75 litres count as
    // solar store and the other 75 as ordinary storage.
    Data().SolarTankVolume = 75;
  }
  // Kind 1 is used for the instantaneous cases and 2 for the storage ones. Shower counts for both
  // are filled in, so a test can pick either kind without further set-up.
  void WWHRS(int Kind) {
    D.SetAB(AB_WWHRSPresent, true);
    TWWHR &w = *D.WWHRSystem1;
    w.WWHRInstantaneousOrStorage = Kind;
    w.MixerShowerEfficiency = 50;
    w.MixerShowerUtilisationFactor = 0.9;
    w.WWHRWasteWaterFraction = 1;
    D.SetAI(AI_WWHRSRoomsWithBathOrShower, 2);
    D.SetAI(AI_WWHRS1ShowersWithoutBath, 1);
    D.SetAI(AI_StorageWWHRSShowers, 2);
    D.SetAI(AI_StorageWWHRSShowersServed, 1);
  }
  // The identities every month satisfies.
  void ExpectIdentities() {
    for (int m = 1; m <= 12; ++m) {
      // Only 85 % of the demand (45) enters here, because the distribution loss (46), 15 % of
      // (45), is added separately. Storage, primary and combi losses come on top in full.
      EXPECT_NEAR(D.Box62[m], 0.85 * D.Box45[m] + D.Box46[m] + D.Box57[m] + D.Box59[m] + D.Box61[m],
                  1e-9)
          << m;
      // The savings are held as negative numbers, so they are added. The waste-water saving counts
      // only while its system is flagged as present.
      double out =
          D.Box62[m] + D.Box63[m] + D.Box63FGHRS[m] + (D.getAB(AB_WWHRSPresent) ? D.BoxG10[m] : 0);
      if (D.getSAPVersion() == 992)
        out = std::max(0.0, out); // no negative output from 992
      // In summer an immersion heater may take over the output, which is then held in a separate
      // array. The sum of the two is what must match.
      EXPECT_NEAR(D.Box64[m] + D.Box64SummerImmersion[m], out, 1e-9) << m;
      // Heat gains take a quarter of the water's own energy and combi loss, but 80 % of
      // distribution, storage and primary losses. This form holds only when the cylinder stands in
      // the heated space.
      EXPECT_NEAR(D.Box65[m],
                  0.25 * (0.85 * D.Box45[m] + D.Box61[m]) +
                      0.8 * (D.Box46[m] + D.Box57[m] + D.Box59[m]),
                  1e-9)
          << m;
    }
  }
  // Compares for exact equality, since the same input must give the same bits. It would catch a
  // box that adds to its previous value, or an input that the first run overwrites in a way that
  // alters the second.
  void ExpectSameOnASecondRun() {
    const Double12Array b45 = D.Box45, b62 = D.Box62, b64 = D.Box64, b65 = D.Box65, g10 = D.BoxG10,
                        b63 = D.Box63;
    Calculate();
    for (int m = 1; m <= 12; ++m) {
      EXPECT_EQ(D.Box45[m], b45[m]);
      EXPECT_EQ(D.Box62[m], b62[m]);
      EXPECT_EQ(D.Box63[m], b63[m]);
      EXPECT_EQ(D.Box64[m], b64[m]);
      EXPECT_EQ(D.Box65[m], b65[m]);
      EXPECT_EQ(D.BoxG10[m], g10[m]);
    }
  }
  TSAP_Data &Data() { return *D.GetSAP_Data(); }
  TSAP_V9x_Data &V9x() { return *D.GetSAP_V9x_Data(); }

  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
};

} // namespace

TEST(V99WaterTables, ColdMainsAgreeWithTheSAP2009Table) {
  VUV_REQUIRE_SHARED("data/sap2009/table_G2_cold_mains_water_temperature.csv");
  QFile f(vuvtest::SharedDir() + "/data/sap2009/table_G2_cold_mains_water_temperature.csv");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Trimming drops the final newline, which would otherwise add an empty fourteenth entry. One
  // heading plus twelve months makes 13, so the index of a line is its month.
  const QStringList lines = QString::fromUtf8(f.readAll()).trimmed().split('\n');
  ASSERT_EQ(lines.size(), 13);
  for (int m = 1; m <= 12; ++m)
    EXPECT_DOUBLE_EQ(ColdMainsTemperature(m), lines[m].trimmed().split(',')[1].toDouble()) << m;
  EXPECT_THROW(ColdMainsTemperature(0), std::out_of_range);
}

TEST(V99WaterTables, SAP2009MonthlyRadiationSharesOfEachPitch) {
  // The arguments are the pitch, 1 to 5, and the month. A pitch outside that range gives 0, unlike
  // the cold-mains lookup, which throws for a month out of range.
  EXPECT_DOUBLE_EQ(MonthlyRadiationFactor2009(1, 1), 0.24);
  EXPECT_DOUBLE_EQ(MonthlyRadiationFactor2009(2, 6), 1.68);
  EXPECT_DOUBLE_EQ(MonthlyRadiationFactor2009(5, 12), 0.5);
  EXPECT_DOUBLE_EQ(MonthlyRadiationFactor2009(0, 1), 0);
  EXPECT_DOUBLE_EQ(MonthlyRadiationFactor2009(6, 1), 0);
}

TEST(V99WaterTables, CombiLossWithoutProductTests) {
  // Below 15 litres the keep-hot facility decides: 600 kWh a year without one or with a timer, 900
  // untimed. From 15 litres the store decides: 600 - 15 x (volume - 15), so 30 litres gives 375
  // and 55 gives 0. Both are scaled by daily use / 100, capped at 1.
  const struct {
    double store;
    SEDBUKKeepHots keepHot;
    double vd, loss;
  } cases[] = {
      {0, id_KeepHotNone, 80, 480}, // 600 x 0.8
      {0, id_KeepHotTimed, 120, 600},      {0, id_KeepHotUnTimed, 80, 720},
      {14.9, id_KeepHotUnTimed, 150, 900}, {15, id_KeepHotNone, 100, 600},
      {30, id_KeepHotNone, 50, 375 * 0.5}, {55, id_KeepHotNone, 100, 0},
      {60, id_KeepHotUnTimed, 100, 0},
  };
  for (const auto &c : cases)
    EXPECT_NEAR(CombiLossOtherSources(c.store, c.keepHot, c.vd), c.loss, 1e-9)
        << c.store << " " << c.vd;
}

TEST(V99WaterTables, MonthlyPrimaryLossOf2012) {
  // The arguments are days, insulated fraction p and hours a day. With p = 1 and 5 hours the
  // factor is 0.0091 x 5 + 0.0263 = 0.0718; with p = 0 and 11 hours it is 0.0245 x 11 + 0.0263 =
  // 0.2958.
  EXPECT_NEAR(MonthlyPrimaryLoss2012(31, 1.0, 5), 31 * 14 * 0.0718, 1e-12);
  EXPECT_NEAR(MonthlyPrimaryLoss2012(31, 1.0, 3), 31 * 14 * 0.0536, 1e-12);
  EXPECT_NEAR(MonthlyPrimaryLoss2012(31, 0, 11), 31 * 14 * 0.2958, 1e-12);
}

TEST_F(V99WaterHeatingTest, DemandAndTheHeatCapacityByVersion) {
  const std::pair<int, double> cases[] = {{990, 4.19}, {991, 4.18}, {992, 4.18}};
  for (const auto &[version, c] : cases) {
    D.SetSAPVersion(version);
    Calculate();
    const double vd = Data().Box[43];
    EXPECT_NEAR(D.Box44[1], vd * 1.10, 1e-12);
    // 1.10 is January's use factor, 41.2 its temperature rise and 3600 turns kJ into kWh. Only the
    // heat capacity differs between versions: 4.19 in 990, 4.18 afterwards.
    EXPECT_NEAR(D.Box45[1], c * vd * 1.10 * 31 * 41.2 / 3600, 1e-9) << version;
    EXPECT_NEAR(D.Box46[7], 0.15 * D.Box45[7], 1e-12);
  }
  // Water heated at the tap has no distribution loss and no store, so (62) is left with 85 % of
  // the demand alone. Version 992 is still set from the loop.
  V9x().HotWaterSource = id_HotWaterInstantAtPointOfUse;
  Calculate();
  EXPECT_DOUBLE_EQ(D.Box46[1], 0);
  EXPECT_DOUBLE_EQ(D.Box62[1], 0.85 * D.Box45[1]);
  ExpectIdentities();
  ExpectSameOnASecondRun();
}

TEST_F(V99WaterHeatingTest, PrimaryLossOfACylinderBefore2012) {
  Cylinder();
  const struct {
    // Lacking either the thermostat or the insulation costs 610 kWh a year; lacking both doubles
    // that to 1220. Days in the month spread the annual figure.
    bool thermostat, insulated;
    double annual;
  } cases[] = {{true, true, 360}, {true, false, 610}, {false, true, 610}, {false, false, 1220}};
  for (const auto &c : cases) {
    Data().zCylinderStat = c.thermostat;
    Data().InsulatedPrimary = c.insulated;
    Calculate();
    for (int m : {1, 7})
      EXPECT_NEAR(D.Box59[m], c.annual * DaysInMonth(m) / 365, 1e-9) << c.annual;
  }
  // a summer immersion heater switches the primary circuit off from June to September
  Data().SummerImmersionHeater = true;
  Calculate();
  EXPECT_DOUBLE_EQ(D.Box59[7], 0);
  EXPECT_GT(D.Box59[5], 0);
  for (int m = 6; m <= 9; ++m) {
    EXPECT_DOUBLE_EQ(D.Box64[m], 0) << m;
    EXPECT_GT(D.Box64SummerImmersion[m], 0) << m;
    EXPECT_DOUBLE_EQ(D.Box217SummerImmersion[m], 100) << m;
  }
  EXPECT_DOUBLE_EQ(D.Box64SummerImmersion[5], 0);
  ExpectIdentities();

  // thermal stores and other sources
  V9x().HotWaterSource = id_HotWaterBoilerWithThermalStore;
  Data().ThermalStoreCoupling = id_LooseCoupledThermalStore;
  Data().InsulatedPrimary = false;
  // The run refers to the dwelling rather than copying it, so the changes below are seen without
  // building a new one. Community heating gives 360 although the thermostat and pipe insulation
  // are both off by now.
  TV99CalcRun run(D, {});
  EXPECT_DOUBLE_EQ(AnnualPrimaryLoss2009(run), 470);
  Data().ThermalStoreCoupling = id_CloseCoupledThermalStore;
  EXPECT_DOUBLE_EQ(AnnualPrimaryLoss2009(run), 0);
  V9x().HotWaterSource = id_HotWaterCPSU;
  EXPECT_DOUBLE_EQ(AnnualPrimaryLoss2009(run), 0);
  V9x().HotWaterSource = id_HotWaterCommunityHeating;
  EXPECT_DOUBLE_EQ(AnnualPrimaryLoss2009(run), 360);
}

TEST_F(V99WaterHeatingTest, PrimaryLossOf2012ByPipeworkAndHours) {
  D.SetSAPVersion(992);
  Cylinder();
  D.SetAI(AI_PrimaryPipeworkInsulation, 1);
  Data().SeperateTimerForDHW = false;
  Calculate();
  EXPECT_NEAR(D.Box59[1], 31 * 14 * (0.0091 * 5 + 0.0263), 1e-9); // thermostat, no timer: 5 h
  EXPECT_NEAR(D.Box59[7], 31 * 14 * (0.0091 * 3 + 0.0263), 1e-9); // summer: 3 h
  Data().SeperateTimerForDHW = true;
  Calculate();
  EXPECT_NEAR(D.Box59[1], 31 * 14 * (0.0091 * 3 + 0.0263), 1e-9);
  D.SetAI(AI_PrimaryPipeworkInsulation, 2); // first metre: p 0.1
  Calculate();
  EXPECT_NEAR(D.Box59[1], 31 * 14 * ((0.0091 * 0.1 + 0.0245 * 0.9) * 3 + 0.0263), 1e-9);
  ExpectIdentities();
}

TEST_F(V99WaterHeatingTest, CombiFixture) {
  Combi();
  Calculate();
  for (int m = 1; m <= 12; ++m) {
    const double vd = D.Box44[m];
    // The month's own daily use sets the scaling, so a month at or above 100 litres a day gets the
    // full 600 kWh rate and a lighter one less.
    EXPECT_NEAR(D.Box61[m], 600 * std::min(1.0, vd / 100) * DaysInMonth(m) / 365, 1e-9) << m;
    EXPECT_DOUBLE_EQ(D.Box59[m], 0);
    EXPECT_DOUBLE_EQ(D.Box57[m], 0);
  }
  ExpectIdentities();
  ExpectSameOnASecondRun();
}

TEST_F(V99WaterHeatingTest, DatabaseCombiLosses) {
  Combi();
  V9x().SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  D.Boiler = std::make_unique<TBoiler2009>(QString(), QString());
  TBoiler2009 &b = *D.Boiler;
  b.Fuel = 1;
  b.Maintype = 2;
  b.StoreVol = 0;
  b.KeepHot = 1;
  b.khTimer = 0;
  b.khPower = 150; // 1314 kWh a year, more than the untimed loss
  Calculate();
  EXPECT_NEAR(D.Box61[1], 900.0 * 31 / 365, 1e-9);
  // The electric part keeps the full 1314 kWh, while the loss itself is held to the untimed 900.
  EXPECT_DOUBLE_EQ(Data().ElectPartOfCombiLoss, 150 * 8.76);
  b.KeepHot = 0;
  b.StoreVol = 25; // (600 - 10 x 15) x f
  Calculate();
  EXPECT_NEAR(D.Box61[1], 450 * std::min(1.0, D.Box44[1] / 100) * 31 / 365, 1e-9);
  // hot-water test 1 without a store: F1 a day and R1 of the energy, not scaled by the year
  b.StoreVol = 0;
  b.SeparateDHWTests = 1;
  b.StorageLossFactor_F1 = 0.5;
  b.RejectedEnergy_R1_inHWTest1 = 0.02;
  Calculate();
  const double f = std::min(1.0, D.Box44[1] / 100);
  // January gives 31 x 0.5 = 15.5 kWh plus 2 % of the month's (45), rounded to two decimals as the
  // calculation does.
  EXPECT_NEAR(D.Box61[1], std::round((31 * 0.5 + D.Box45[1] * 0.02 * f) * 100) / 100, 1e-9);
  EXPECT_FALSE(D.SeparateDHWTestsStr.isEmpty());
  ExpectIdentities();
}

TEST_F(V99WaterHeatingTest, CylinderWithSolarPanelAndWWHRSFixture) {
  Cylinder();
  SolarPanel();
  WWHRS(1);
  Calculate();
  const auto &H = Data().HBoxes;
  // The array counts from 0, so index n holds box H(n + 1). Here H4 = 4 / 0.8 = 5.
  EXPECT_DOUBLE_EQ(H[3], 5);    // H4 = H3 / H2
  EXPECT_DOUBLE_EQ(H[4], 1073); // H5
  EXPECT_NEAR(H[6], 3 * 0.8 * 1073, 1e-9);
  EXPECT_NEAR(H[9], 0.97 - 0.0367 * 5 + 0.0006 * 25, 1e-12); // H10
  // The 75-litre solar store counts in full and the remaining 75 litres at 0.3, giving 97.5.
  EXPECT_NEAR(H[12], 75 + 0.3 * 75, 1e-12);                  // H13
  EXPECT_NEAR(D.Box63[1], H[16] * 0.35 * 31 / 365, 1e-9);
  EXPECT_LT(H[16], 0);
  EXPECT_TRUE(D.UseTableH5);
  EXPECT_NEAR(D.Box59[4], 360 * 30 / 365.0 * 0.70, 1e-9);
  // the solar store's share of the cylinder carries no loss of its own
  EXPECT_NEAR(D.Box57[1], D.Box56[1] * (150 - 75) / 150, 1e-9);
  for (int m = 1; m <= 12; ++m)
    EXPECT_LT(D.BoxG10[m], 0) << m;
  ExpectIdentities();
  ExpectSameOnASecondRun();
}

TEST_F(V99WaterHeatingTest, WWHRSOf2009ByHand) {
  Combi();
  WWHRS(1);
  Calculate();
  // efficiency: one shower of two on system 1 at 50 % x 0.9
  const double eff = 50 * 0.9 / 100 / 2;
  const double cold = 11.1, k = 41.2 / (41 - cold);
  const double N = D.AssumedOccupancy;
  const double saving =
      (N * (8.25 * k + 26.1) + 11.88 * k) * eff * (35 - cold) * 4.18 * 31 * 1.10 / 3600;
  EXPECT_NEAR(D.BoxG10[1], -saving, 1e-9);
  // negative shower counts count as none
  D.SetAI(AI_WWHRS1ShowersWithoutBath, -3);
  Calculate();
  EXPECT_DOUBLE_EQ(D.BoxG10[1], 0);
}

TEST_F(V99WaterHeatingTest, StorageWWHRSOf2012) {
  D.SetSAPVersion(992);
  Combi();
  WWHRS(2);
  D.SetAR(AR_WWHRSDedicatedVolume, 0);
  Calculate();
  EXPECT_LT(D.BoxG10[1], 0);
  // with a solar panel nothing is saved
  SolarPanel();
  Calculate();
  EXPECT_DOUBLE_EQ(D.BoxG10[1], 0);
  // no showers counted for the store: no saving, never an infinite one
  Data().SolarPannelArea = 0;
  for (int n : {0, -1}) {
    D.SetAI(AI_StorageWWHRSShowers, n);
    Calculate();
    EXPECT_DOUBLE_EQ(D.BoxG10[1], 0) << n;
  }
}

TEST_F(V99WaterHeatingTest, StorageWWHRSInTheCylinderOf2012) {
  D.SetSAPVersion(992);
  Cylinder();
  WWHRS(2);
  D.SetAR(AR_WWHRSDedicatedVolume, 30);
  Calculate();
  // 30 of the 150 litres belong to the heat recovery store, so 120 / 150 = 80 % of the cylinder's
  // loss remains.
  EXPECT_NEAR(D.Box57[1], D.Box56[1] * (150 - 30) / 150, 1e-9);
  EXPECT_DOUBLE_EQ(Data().CylinderSizeUsedForLoss, 120);
  // a separate store of its own leaves the cylinder's loss whole
  D.WWHRSystem1->WWHRStorageType = "2";
  Calculate();
  EXPECT_DOUBLE_EQ(D.Box57[1], D.Box56[1]);
  EXPECT_DOUBLE_EQ(Data().CylinderSizeUsedForLoss, 150);
  ExpectIdentities();
}

TEST_F(V99WaterHeatingTest, CommunityHotWaterWithoutACylinderInTheDwelling) {
  V9x().HotWaterSource = id_HotWaterCommunityHeating;
  Data().TankVolumeRealToUseInCalculation = 200;
  Data().ComunityHeatHotWaterCylInHousez = false;
  Calculate();
  // The 200 litres entered are ignored: a scheme without a cylinder in the dwelling is given a
  // notional 110 litres with a loss factor of 0.0152, and the entered volume is reset to 0.
  EXPECT_DOUBLE_EQ(Data().Box[47], 110);
  EXPECT_DOUBLE_EQ(Data().Box[51], 0.0152);
  EXPECT_NEAR(Data().Box[52], 1.0 * std::cbrt(120.0 / 110), 1e-12);
  EXPECT_NEAR(Data().Box[55], 110 * 0.0152 * Data().Box[52] * Data().Box[53], 1e-12);
  EXPECT_DOUBLE_EQ(Data().TankVolumeRealToUseInCalculation, 0);
  EXPECT_NEAR(D.Box57[1], 31 * Data().Box[55], 1e-9);
  // outside the heated space the scheme's store gives no gains
  Data().CylinderInHeatedSpace = false;
  Calculate();
  for (int m = 1; m <= 12; ++m)
    EXPECT_NEAR(D.Box65[m], 0.25 * 0.85 * D.Box45[m] + 0.8 * (D.Box46[m] + D.Box59[m]), 1e-9);
  // an immersion in the dwelling keeps its own cylinder rule
  Data().TankHeater = id_SingleElecImmersion;
  Data().TankVolumeRealToUseInCalculation = 0;
  Calculate();
  EXPECT_DOUBLE_EQ(Data().Box[47], 0);
}

TEST_F(V99WaterHeatingTest, FabricCompanionsAndANegativeOutput) {
  Cylinder();
  SolarPanel();
  // For these two kinds of calculation the losses, solar input and output must all be 0, even with
  // a cylinder and panel fitted.
  for (V98SAPTypes kind : {zFabricEnergyEfficiency_V98SAPTypes, zTER_FEE_V98_SAPTypes}) {
    D.V98SAPType = kind;
    Calculate();
    for (int m = 1; m <= 12; ++m) {
      EXPECT_DOUBLE_EQ(D.Box46[m], 0);
      EXPECT_DOUBLE_EQ(D.Box57[m], 0);
      EXPECT_DOUBLE_EQ(D.Box59[m], 0);
      EXPECT_DOUBLE_EQ(D.Box61[m], 0);
      EXPECT_DOUBLE_EQ(D.Box62[m], 0);
      EXPECT_DOUBLE_EQ(D.Box63[m], 0);
      EXPECT_DOUBLE_EQ(D.Box64[m], 0);
    }
  }
  D.V98SAPType = ActualDER_V98SAPTypes;
  Data().SolarPannelArea = 0;
  // a large module on the flue-gas heat recovery: more saving than the summer needs
  D.SetAB(AB_FGHRSFitted, true);
  D.GetFGHRSystem()->PhotovoltaicModule = 1;
  D.SetAR(AR_FGHRSPVPeakPower, 100);
  D.SetAI(AI_FGHRSPVPitch, id_30SolarPannelPitch);
  D.SetAI(AI_FGHRSPVDirection, id_SouthSolarTankDirection);
  D.SetAI(AI_FGHRSPVOvershading, 3);
  Calculate();
  EXPECT_LT(D.Box64[7], 0) << "before 992 a negative output stands";
  D.SetSAPVersion(992);
  Calculate();
  // The saving itself stays negative; from 992 only the resulting output is stopped at 0.
  EXPECT_LT(D.Box63FGHRS[7], 0);
  for (int m = 1; m <= 12; ++m)
    EXPECT_GE(D.Box64[m], 0) << m;
  ExpectIdentities();
}

TEST_F(V99WaterHeatingTest, StoreLossOfATestedDatabaseStorageCombi) {
  V9x().HotWaterSource = id_HotWaterCombiBoiler;
  Data().SetCombiBoilerType(id_CombiBoilerTypeStorageCombiPrim);
  V9x().SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  Data().TankVolumeRealToUseInCalculation = 60;
  Data().HotWaterTankInsulationType = id_Foam;
  Data().HotWaterTankInsulationThickness = 30;
  D.Boiler = std::make_unique<TBoiler2009>(QString(), QString());
  TBoiler2009 &b = *D.Boiler;
  b.Fuel = 1;
  b.StorageLossFactor_F1 = 0.8;
  b.StorageLossFactorF2 = 0.5;
  D.GetFGHRSystem()->HeatStoreLossRate = 1.5;
  const double declared =
      GetStorageTemperatureFactorV99(true, V9x().GlobalPrimeHeatingSystem, D, 990);
  // With a store, one test takes F1 and two or three tests take F2; a negative F1 counts as 0.
  // Without a store the loss is 0, unless the subsidiary type is "1", where -2 stands for the
  // declared rate of 1.5 times the temperature factor.
  const struct {
    int storeType, tests;
    const char *subsidiary;
    double f1, loss; // -1: the cylinder's own loss stands
  } cases[] = {
      {1, 1, "", 0.8, 0.8}, {1, 2, "", 0.8, 0.5}, {1, 3, "", 0.8, 0.5}, {0, 1, "", 0.8, 0},
      {0, 1, "1", 0.8, -2}, {1, 1, "", -0.3, 0},  {1, 0, "", 0.8, -1},
  };
  for (const auto &c : cases) {
    b.StoreType = c.storeType;
    b.SeparateDHWTests = c.tests;
    b.SubsiduaryType = c.subsidiary;
    b.StorageLossFactor_F1 = c.f1;
    Calculate();
    const double expected = c.loss == -1 ? Data().Box[54] : c.loss == -2 ? declared * 1.5 : c.loss;
    EXPECT_NEAR(Data().Box[55], expected, 1e-12) << c.storeType << "/" << c.tests;
    EXPECT_NEAR(D.Box56[1], 31 * expected, 1e-9);
  }
  // Guards the -1 case: were (54) zero, that comparison would prove nothing.
  EXPECT_GT(Data().Box[54], 0);
}

TEST_F(V99WaterHeatingTest, DeclaredLossOfTheSecondMainSystemsHeatPumpVessel) {
  Cylinder();
  Data().zCylinderStat = false; // the table's factor is then not 0.54
  D.UseManuDeclaredHotWaterTankLossFactor = true;
  Data().ManuDeclaredHotWaterTankLossFactorToUseInCalculation = 1.2;
  Calculate();
  const double own = GetStorageTemperatureFactorV99(true, V9x().GlobalPrimeHeatingSystem, D, 990);
  EXPECT_DOUBLE_EQ(Data().Box[49], own);
  // If the table's factor happened to be 0.54, the cases below could not tell the two sources
  // apart.
  ASSERT_NE(own, 0.54);

  D.SetAB(AB_SecondMainHeatingSystem, true);
  D.SetAB(AB_WaterFromSecondMainSystem, true);
  TSAP_V99_Dwelling &second = *D.SecondMainHeatingSAP_V99_Dwelling;
  second.HeatPump2009 = std::make_unique<THeatPump2009>(QString(), QString());
  // Vessel kinds 1 and 2 take the fixed factor 0.54, so the loss is 1.2 x 0.54 = 0.648 a day; 3
  // and 0 fall back to the table.
  const std::pair<int, double> cases[] = {{1, 0.54}, {2, 0.54}, {3, own}, {0, own}};
  for (const auto &[vessel, factor] : cases) {
    second.HeatPump2009->HWVessel = vessel;
    Calculate();
    EXPECT_DOUBLE_EQ(Data().Box[49], factor) << vessel;
    EXPECT_DOUBLE_EQ(Data().Box[55], 1.2 * factor) << vessel;
  }
  // an immersion heats the water, not the second system
  second.HeatPump2009->HWVessel = 1;
  Data().TankHeater = id_SingleElecImmersion;
  Calculate();
  EXPECT_DOUBLE_EQ(Data().Box[49],
                   GetStorageTemperatureFactorV99(true, V9x().GlobalPrimeHeatingSystem, D, 990));
  EXPECT_NE(Data().Box[49], 0.54);

  // the main system's own database heat pump heats the water: its vessel, not the second's
  Data().TankHeater = id_BoilerFeedz;
  V9x().PrimeHeatingGroup = id_Wet;
  V9x().PrimeSubGroupName = "Heat pumps";
  V9x().SetPrimeTypeName("Air source heat pump");
  V9x().SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  V9x().HotWaterSource = id_HotWaterFromMicroCHPOrDBHeatPump;
  D.HeatPump2009 = std::make_unique<THeatPump2009>(QString(), QString());
  TV99CalcRun run(D, {});
  EXPECT_FALSE(VesselFromSecondMainHeatPump(run));
  // Only the water source changes here, and that alone passes the choice of vessel back to the
  // second system.
  V9x().HotWaterSource = id_HotWaterTank;
  EXPECT_TRUE(VesselFromSecondMainHeatPump(run));
}
