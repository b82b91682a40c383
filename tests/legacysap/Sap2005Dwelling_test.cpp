// Single jobs of the SAP 2005 dwelling: product summaries, user-defined fan power, the solar
// input, the Scottish reference packages and the upgrade from a SAP 2001 dwelling.

#include "Sap2005TestDwelling.h"
#include "uBoilerMakerRecord.h"

#include <cmath>

using namespace sap2005test;

namespace {

// Checks single jobs of the SAP 2005 dwelling by entering its data directly, calling one method
// and comparing the text, boxes or fields that come out. The solar tests share this fixture: SetUp
// describes a collector and its store, getSolarValuesV98 writes its steps into the H boxes and
// hands the solar input back through Box50, and a test may change one input and call again on the
// same dwelling. The remaining tests build dwellings of their own. The upgrade test fills an old
// dwelling by hand and reads the new one field by field.
struct TSolarFixture : ::testing::Test {
  TSAP_V98_Dwelling Dwelling{TargetTER_V98_SAPTypes};
  // Refers to data inside Dwelling, so Dwelling must stay declared above it: members are built in
  // the order of declaration.
  TSAP_Data &d = *Dwelling.SAP_Data();
  // Starts at -1 so that a 0 found later proves the call wrote it.
  double Box50 = -1;

  void SetUp() override {
    d.SolarPannelArea = 3;
    d.SolarZeroLossEff = 0.8;
    // The heat loss coefficient is divided by the zero-loss efficiency: 20 / 0.8 = 25.
    d.SolarCollectorHeatLossCoef = 20; // H4 = 25
    d.SolarPannelPitch = id_30SolarPannelPitch;
    Dwelling.SAP_V9x_Data()->SolarTankDirection = id_SouthSolarTankDirection;
    d.SolarPannelsOvershading = 2;
    // The water heating step, which fills boxes 39 and 40 in a full run, is not called here, so
    // both are entered by hand.
    d.Box[39] = 2000;
    d.Box[40] = 400;
    d.zCylinderStat = true;
    d.SolarTankVolume = 60;
    d.SeparateSolarCylinder = true;
  }
};

} // namespace

TEST(Sap2005Summaries, BoilerSummaryWithAndWithoutEfficiency) {
  TSAP_V98_Dwelling d(TargetTER_V98_SAPTypes);
  d.BoilerMaker->Name = QStringLiteral("Maker");
  d.Boiler->Manu = QStringLiteral("Manu");
  d.Boiler->Model = QStringLiteral("Model");
  d.Boiler->Quaifier = QStringLiteral("Q");
  d.Boiler->ID = QStringLiteral("ID1");
  d.Boiler->Index = 7;
  EXPECT_EQ(d.getBoilerSummaryStr(true), "Maker Manu Model Q ID1 7");
  d.Boiler->PrivEfficiency = 88.5;
  EXPECT_EQ(d.getBoilerSummaryStr(true), "Eff 88.50% Maker Manu Model Q ID1 7");
  // Without the maker record the summary is empty, although the boiler's own fields are still
  // filled in.
  d.BoilerMaker.reset();
  EXPECT_EQ(d.getBoilerSummaryStr(true), "");
}

TEST(Sap2005Summaries, MechanicalVentilationSummaryByTheDwellingsType) {
  TSAP_V98_Dwelling d(TargetTER_V98_SAPTypes);
  TSAP_Data &data = *d.SAP_Data();
  data.MechVentMaker->Name = QStringLiteral("Maker");
  data.CentralMEV_MVHR->ManuName = QStringLiteral("Central");
  data.CentralMEV_MVHR->Model = QStringLiteral("C1");
  data.DeCentralMEV->ManuName = QStringLiteral("Fan");
  data.DeCentralMEV->Model = QStringLiteral("F1");
  data.VentType = id_V98BalancedMechWithRecover;
  // Both spaces before the closing 0 belong to the expected text.
  EXPECT_EQ(d.getMechVentSummaryStr(id_V98UndefinedBuildingVentilation), "Maker Central C1  0");
  data.VentType = id_V98DecentralizedWholeHouseExtracrVentilation;
  // The argument names balanced ventilation with recovery, yet the decentralised product is
  // described: the type stored in the dwelling decides.
  EXPECT_EQ(d.getMechVentSummaryStr(id_V98BalancedMechWithRecover), "Maker Fan F1  0");
  data.VentType = id_V98NaturalWithPassiveStack;
  EXPECT_EQ(d.getMechVentSummaryStr(id_V98BalancedMechWithRecover), "");
}

TEST(Sap2005Summaries, UserDefinedFanPowerOfDecentralisedFans) {
  TSAP_V98_Dwelling d(TargetTER_V98_SAPTypes);
  TSAP_Data &data = *d.SAP_Data();
  data.VentType = id_V98DecentralizedWholeHouseExtracrVentilation;
  data.zMechVentDuctType = 1; // in-use factor 1.3
  // With no fans counted the total flow is zero, so the answer has to be a plain 0 and not a
  // division by that total.
  EXPECT_EQ(d.getSPFFromUserDefinedData(), 0);
  data.Kit_Room_Num = 1;
  data.Kit_Room_SPF = 0.5;
  // 0.5 x 1.3 = 0.65. With one kind of fan its flow weight cancels out.
  EXPECT_NEAR(d.getSPFFromUserDefinedData(), 0.65, 1e-12);
  data.Other_Wall_Num = 1;
  data.Other_Wall_SPF = 1.0; // through the wall: factor 1.15
  // The average is weighted by flow, 13 for the kitchen fan and 8 for the other, and each fan
  // takes its own in-use factor first: (8.45 + 9.2) / 21 is about 0.84.
  EXPECT_NEAR(d.getSPFFromUserDefinedData(), (13 * 0.65 + 8 * 1.15) / 21, 1e-12);
}

// The last argument selects the version of the formula behind box 10: the same collector gives
// 0.3865 with true and 0.395 with false.
TEST_F(TSolarFixture, CollectorPerformanceFactorByVersion) {
  Dwelling.getSolarValuesV98(3, 120, Box50, 100, true);
  EXPECT_NEAR(HBox(d, 10), 0.3865, 1e-12);
  EXPECT_NEAR(HBox(d, 5), 1042, 0);
  EXPECT_DOUBLE_EQ(Box50, HBox(d, 17));
  Dwelling.getSolarValuesV98(3, 120, Box50, 100, false);
  EXPECT_NEAR(HBox(d, 10), 0.395, 1e-12);
  // Area 3 x efficiency 0.8 x radiation 1042 x overshading factor 0.8 = 2000.64. The second 0.8
  // comes from overshading choice 2.
  EXPECT_NEAR(HBox(d, 7), 3 * 0.8 * 1042 * 0.8, 1e-9);
  // Box 8 is read back from the same call, so this checks how box 9 follows from it, not the value
  // of box 8 itself.
  EXPECT_NEAR(HBox(d, 9), 1 - std::exp(-1 / HBox(d, 8)), 1e-12);
}

// The factor is 1 + 0.2 ln(effective volume / daily demand), held at 1 from above. A store of 60
// litres against 30 would give about 1.14 and is cut to 1; against 120 it gives about 0.86.
TEST_F(TSolarFixture, EffectiveVolumeLimitsTheSolarFactor) {
  Dwelling.getSolarValuesV98(3, 120, Box50, 30, false); // twice the demand
  EXPECT_DOUBLE_EQ(HBox(d, 16), 1);
  Dwelling.getSolarValuesV98(3, 120, Box50, 120, false); // half
  EXPECT_NEAR(HBox(d, 16), 1 - 0.2 * std::log(2.0), 1e-12);
  d.SeparateSolarCylinder = false;
  Dwelling.getSolarValuesV98(3, 120, Box50, 120, false);
  // When the solar store shares the 120 litre cylinder, the rest of the cylinder counts at 0.3: 60
  // + 0.3 x (120 - 60) = 78.
  EXPECT_DOUBLE_EQ(HBox(d, 13), 60 + 0.3 * 60);
}

TEST_F(TSolarFixture, NoOrientationOrNoPanelGivesNoSolarInput) {
  Dwelling.SAP_V9x_Data()->SolarTankDirection = id_UndefinedSolarTankDirection;
  Dwelling.getSolarValuesV98(3, 120, Box50, 100, true);
  EXPECT_EQ(HBox(d, 5), 0);
  EXPECT_EQ(Box50, 0);
  // The area passed in decides here; SolarPannelArea in the data is still 3.
  Dwelling.getSolarValuesV98(0, 120, Box50, 100, true);
  EXPECT_EQ(HBox(d, 1), 0);
}

TEST(Sap2005ScottishPackages, MainAndSecondaryHeatingOfEachPackage) {
  struct TCase {
    int Package;
    const char *Fuel;
    SourceOfBoilerEffs Source;
    const char *SecondFuel;
    bool HETAS;
  } cases[] = {
      {1, "Gas (mains)", id_SourceOfBoilerEffsSEDBUK, "Standard tariff", false},
      {2, "Bulk LPG", id_SourceOfBoilerEffsSEDBUK, "Wood logs", false},
      {3, "Heating oil", id_SourceOfBoilerEffsSEDBUK, "Wood logs", false},
      {4, "Standard tariff", id_SourceOfBoilerEffsDefault, "Standard tariff", false},
      {5, "Wood pellets (bulk supply in bags, for main heating)", id_SourceOfBoilerEffsDefault,
       "Standard tariff", true},
      {6, "Anthracite", id_SourceOfBoilerEffsDefault, "Standard tariff", true},
  };
  // Both dwellings are new for each package, so a value set by one package cannot satisfy the
  // check of the next.
  for (const TCase &c : cases) {
    TSAP_V98_Dwelling caller(TargetTER_V98_SAPTypes);
    TSAP_V98_Dwelling target(TargetTER_V98_SAPTypes);
    TSAP_V98_Dwelling::SetScotishHeatingPackage(c.Package, target);
    const TSAP_V9x_Data &v = *target.SAP_V9x_Data();
    EXPECT_EQ(v.PrimeFuelName(), QString::fromLatin1(c.Fuel)) << c.Package;
    EXPECT_EQ(v.SourceOfBoilerEff, c.Source) << c.Package;
    EXPECT_EQ(v.SecondHeatingGroup, id_Room) << c.Package;
    EXPECT_EQ(v.SecondFuelName, QString::fromLatin1(c.SecondFuel)) << c.Package;
    EXPECT_EQ(target.SAP_Data()->isHETASPrimSolidFuelRoomHeater, c.HETAS) << c.Package;
    // The package must reach only the dwelling passed in; a second one standing beside it keeps
    // its empty fuel name.
    EXPECT_TRUE(caller.SAP_V9x_Data()->PrimeFuelName().isEmpty());
  }
  TSAP_V98_Dwelling other(TargetTER_V98_SAPTypes);
  // A number outside the six packages selects no fuel and leaves the efficiency source at SEDBUK.
  TSAP_V98_Dwelling::SetScotishHeatingPackage(9, other);
  EXPECT_EQ(other.SAP_V9x_Data()->SourceOfBoilerEff, id_SourceOfBoilerEffsSEDBUK);
  EXPECT_TRUE(other.SAP_V9x_Data()->PrimeFuelName().isEmpty());
}

TEST(Sap2005Upgrade, FromASap2001Dwelling) {
  TDwelling old;
  old.FloorArea[1] = 50;
  old.RoomHeight[1] = 2.4;
  old.Volume[1] = 120;
  old.FloorArea[2] = 45;
  old.FloorArea[3] = 10;
  old.FloorArea[4] = 5;
  old.TotalFloorArea = 110;
  old.VentValues[3] = 2.9;
  old.VentValues[6] = 80.6;
  old.VentType = id_MechNoRecover;
  old.PressTest = id_NoPressTest;
  old.PrimeFuelName = QStringLiteral("Gas (mains)");
  old.CombiWithCompensatro = true;
  old.SolarPannelArea = 4;
  old.Country = id_Wales;
  auto *wall = new TElement(id_ExposedWall, 0.35, 80, 0, 0, QStringLiteral("wall"), 0,
                            QStringLiteral("Cavity"), 0, 0, 3, true, true, QString(), 0, 0, 0,
                            QStringLiteral("G1"), QString());
  wall->GlassCollection->AddObject(QStringLiteral("a"),
                                   new TGlassElementOld(id_DblAir, 2.8, 5, 1, id_S, id_PVCU,
                                                        id_12mm, QStringLiteral("w"), QString(), 0,
                                                        0, 1200, 1000, 0.77, true, id_Window));
  old.GetElementCollection()->AddObject(QStringLiteral("w"), wall);

  TSAP_V98_Dwelling d(ActualDER_V98SAPTypes);
  d.UpgradeFrom(old);
  const TSAP_Data &data = *d.SAP_Data();
  const TSAP_V9x_Data &v = *d.SAP_V9x_Data();
  EXPECT_EQ(d.GetBuildingFaces(), id_N);
  // Storeys change their index on the way: old 1 goes to 2, and old 2, 3 and 4 go to 5, 6 and 7.
  // Index 1 has no old counterpart and stays 0.
  EXPECT_EQ(data.zFloorAreaV98[2], 50);
  EXPECT_EQ(data.zVolumeV98[2], 120);
  EXPECT_EQ(data.zFloorAreaV98[5], 45);
  EXPECT_EQ(data.zFloorAreaV98[6], 10);
  EXPECT_EQ(data.zFloorAreaV98[7], 5);
  EXPECT_EQ(data.zFloorAreaV98[1], 0);
  // Fractions are cut off, not rounded: 2.9 fans become 2 and 80.6 per cent becomes 80.
  EXPECT_EQ(data.NumberOfFans, 2);
  EXPECT_EQ(data.PercentDraughtStripped, 80);
  EXPECT_EQ(data.VentType, id_V98BalancedMechNoRecover);
  EXPECT_EQ(v.PressTest, id_CalculatedSourceOfQ50);
  EXPECT_EQ(v.PrimeFuelName(), "Gas (mains)");
  EXPECT_TRUE(data.CombiWithLoadCompensator);
  EXPECT_EQ(data.ThermalBridgingYvalue, 0.15);
  EXPECT_EQ(data.AllDetailsAreRobust, id_AllDetailsAreNOTRobust);
  EXPECT_TRUE(data.SeparateSolarCylinder);
  EXPECT_TRUE(data.SolarPoweredPump);
  EXPECT_EQ(data.Solar_Panel_Collector_Data_Source, 2);
  EXPECT_FALSE(data.SeperateTimerForDHW);
  // The old panel of 4 m2 is not carried over.
  EXPECT_EQ(data.SolarPannelArea, 0);
  EXPECT_EQ(data.zMechVentDuctType, -1);
  EXPECT_EQ(d.Country, id_Wales);
  ASSERT_EQ(d.GetElementCollection()->Count(), 1);
  const TElement &e = *d.GetElementCollection()->Objects(0);
  // The element must be a copy, so that later changes to the upgraded dwelling do not reach the
  // old one.
  EXPECT_NE(&e, wall);
  EXPECT_EQ(e.GUID, "G1");
  EXPECT_FALSE(e.CurtainWall);
  EXPECT_EQ(e.SortFall_id, -1);
  EXPECT_EQ(e.UvalueFileName, "Cavity");
  ASSERT_EQ(e.GlassCollection->Count(), 1);
  // The cast gives null if the opening was copied without being converted to the new class; the
  // assertion after it stops the test before the pointer is used.
  const auto *o = dynamic_cast<const TGlassElementV98 *>(e.GlassCollection->Objects(0));
  ASSERT_NE(o, nullptr);
  // The old window held a compass direction, the new one holds a face of the building. With the
  // building facing north, a south window lies at the back, and asking for its compass direction
  // gives south again.
  EXPECT_EQ(o->FaceOfBuilding, id_Back);
  EXPECT_EQ(o->getCompassOrientation(d.GetBuildingFaces()), id_S);
  EXPECT_EQ(o->SourceOfGlassUvalue, id_ManufactureDeclaired_SourceOfGlassUvalue);
  EXPECT_EQ(o->Overshading, 2);
  EXPECT_EQ(o->RooflightPitch, 30.0);
  EXPECT_EQ(o->mmWide, 1200);
  // Ventilation types carried by meaning.
  const struct {
    BuildingVentilations From;
    BuildingVentilationsV98 To;
  } types[] = {{id_UndefinedBuildingVentilation, id_V98UndefinedBuildingVentilation},
               {id_Natural, id_V98NaturalWithIntermittentExtractFans},
               {id_MechNoRecover, id_V98BalancedMechNoRecover},
               {id_MechWithRecover, id_V98BalancedMechWithRecover}};
  for (const auto &t : types) {
    TDwelling from;
    from.VentType = t.From;
    TSAP_V98_Dwelling to(TargetTER_V98_SAPTypes);
    to.UpgradeFrom(from);
    EXPECT_EQ(to.SAP_Data()->VentType, t.To) << int(t.From);
  }
}
