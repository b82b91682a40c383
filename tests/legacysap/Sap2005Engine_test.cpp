// The SAP 2005 run: driver, fabric statistics, heating records, ventilation and heat losses,
// water heating, gains and temperatures, summer overheating.

#include "OlderCalcHelpers.h"
#include "Sap2005TestDwelling.h"

#include <cmath>
#include <stdexcept>

using namespace sap2005test;

namespace {

// Runs the SAP 2005 worksheet on small dwellings and checks the boxes and fields it leaves behind.
// Some tests go through RecalcV98, which covers the driver with its restoring of inputs, refusals
// and choice of facing. Others call one step on Run, which works on the same Dwelling that d and v
// refer to, so inputs set through d or v are seen by the next step. A step called alone relies on
// what earlier steps stored: dimensions and heat losses come before water heating, and the summer
// test starts from a complete run.
struct TRunFixture : Sap2005EngineTest {
  TSAP_V98_Dwelling Dwelling{ActualDER_V98SAPTypes};
  TSAP_Data &d = *Dwelling.SAP_Data();
  TSAP_V9x_Data &v = *Dwelling.SAP_V9x_Data();
  TSap2005Run Run{Dwelling, false, false, false};
};

} // namespace

// ---- Driver ----

TEST_F(TRunFixture, TwoRunsInARowGiveIdenticalBoxesAndKeepTheScottishSecondaryAsEntered) {
  // The dwelling has no secondary heating, and in Scotland the run has to assume one. It may do so
  // only while calculating, otherwise the second run would start from different inputs.
  MakeSmallGasBoilerDwelling(Dwelling);
  Dwelling.Country = id_Scotland;
  Dwelling.RecalcV98(false, false, false);
  EXPECT_FALSE(Dwelling.NeedsRecalc);
  // These are copies, not references, so the second run cannot change what it is compared with.
  const auto first = d.Box.Items;
  const auto firstH = d.HBoxes;
  Dwelling.RecalcV98(false, false, false);
  EXPECT_EQ(first, d.Box.Items);
  EXPECT_EQ(firstH, d.HBoxes);
  EXPECT_EQ(v.SecondHeatingGroup, id_UndefinedHeatingSystemGroup);
  EXPECT_TRUE(v.SecondSubGroupName.isEmpty());
  EXPECT_TRUE(v.SecondFuelName.isEmpty());
  // ... but it was calculated with the electric panel heaters.
  EXPECT_EQ(v.GlobalSecondSystem.SystemCode, 691);
}

// A second dwelling with another floor area, country and flag is calculated in between, so
// anything a run left in shared tables or static data would show up as a difference in the boxes.
TEST_F(TRunFixture, AnotherDwellingBetweenTwoRunsChangesNothing) {
  MakeSmallGasBoilerDwelling(Dwelling);
  Dwelling.RecalcV98(false, false, false);
  const auto a = d.Box.Items;
  TSAP_V98_Dwelling other(ActualDER_V98SAPTypes);
  MakeSmallGasBoilerDwelling(other);
  other.SAP_Data()->zFloorAreaV98[5] = 70;
  other.Country = id_Scotland;
  other.RecalcV98(false, false, true);
  Dwelling.RecalcV98(false, false, false);
  EXPECT_EQ(a, d.Box.Items);
}

TEST_F(TRunFixture, FirstChangesNothing) {
  MakeSmallGasBoilerDwelling(Dwelling);
  Dwelling.RecalcV98(true, false, false);
  const auto a = d.Box.Items;
  Dwelling.RecalcV98(false, false, false);
  EXPECT_EQ(a, d.Box.Items);
}

TEST_F(TRunFixture, UnknownFacingTakesTheFirstWorstFacingAndEndsUnknown) {
  MakeSmallGasBoilerDwelling(Dwelling);
  // Lies far below a real threshold temperature, so the first facing tried is taken as the worst
  // so far.
  double worst = -999;
  Orientations worstFacing = id_UndefinedOrientation;
  // Counts through the compass points as integers, which needs the values from id_N to id_NW to be
  // consecutive.
  for (int facing = id_N; facing <= id_NW; ++facing) {
    Dwelling.SetBuildingFaces(Orientations(facing));
    Dwelling.RecalcV98(false, false, false);
    // The comparison is strict, so of two equally warm facings the earlier one is kept; the run
    // has to settle a tie the same way.
    if (d.Tthreshold > worst)
      worst = d.Tthreshold, worstFacing = Orientations(facing);
  }
  // id_EW plays the part of the unknown facing: the run tries the facings itself, records the
  // worst and then has to put id_EW back.
  Dwelling.SetBuildingFaces(id_EW);
  Dwelling.RecalcV98(false, false, false);
  EXPECT_EQ(Dwelling.GetBuildingFaces(), id_EW);
  EXPECT_EQ(d.WorstCaseBuildingOrientationForSummerOverheating, worstFacing);
  EXPECT_DOUBLE_EQ(d.Tthreshold, worst);
  EXPECT_DOUBLE_EQ(d.Tthreshold, d.TeSummer + d.SummerGainLossRation + d.DeltaTMass);
  // Run once more with the worst facing entered outright. The solar gains of the unknown case must
  // equal these, which shows that the stored results belong to the worst facing and not to the
  // last one tried.
  Dwelling.SetBuildingFaces(worstFacing);
  Dwelling.RecalcV98(false, false, false);
  const double gains = d.TotalGSummerSolar;
  Dwelling.SetBuildingFaces(id_EW);
  Dwelling.RecalcV98(false, false, false);
  EXPECT_DOUBLE_EQ(d.TotalGSummerSolar, gains);
}

TEST_F(TRunFixture, AnErrorInsideARunLeavesNeedsRecalcSetAndTheInputsAsEntered) {
  MakeSmallGasBoilerDwelling(Dwelling);
  Dwelling.Country = id_Scotland;
  // The construction name makes the run ask the registered lookup for a U-value, and that lookup
  // throws in the middle of the calculation.
  auto *linked = NewElement(id_ExposedWall, 0.3, 5, false, QStringLiteral("Cavity"));
  AddElement(Dwelling, linked);
  RegisterSap2005Engine([](const QString &) -> std::optional<double> {
    throw std::runtime_error("construction lost");
  });
  // Cleared first, so that finding it set afterwards is the work of the failed run.
  Dwelling.NeedsRecalc = false;
  EXPECT_THROW(Dwelling.RecalcV98(false, false, false), std::runtime_error);
  EXPECT_TRUE(Dwelling.NeedsRecalc);
  // The secondary heating assumed for Scotland has to be taken out again even when the run is left
  // by an exception.
  EXPECT_EQ(v.SecondHeatingGroup, id_UndefinedHeatingSystemGroup);
}

TEST(Sap2005Seam, WithoutARegisteredEngineTheRunSaysSo) {
  // The engine is registered for the class and not for one dwelling, so an empty function here
  // removes it for dwellings built afterwards as well.
  TSAP_V98_Dwelling::RegisterSap2005Engine({});
  TSAP_V98_Dwelling dwelling(TargetTER_V98_SAPTypes);
  EXPECT_THROW(dwelling.RecalcV98(false, false, false), std::logic_error);
}

// With no floor area or volume, divisions by either have to be guarded. Comparing with exactly 0
// also catches a NaN, which is equal to nothing.
TEST_F(TRunFixture, AnEmptyDwellingGivesZeroResults) {
  Dwelling.RecalcV98(false, false, false);
  EXPECT_FALSE(Dwelling.NeedsRecalc);
  EXPECT_EQ(d.Box[37], 0);
  EXPECT_EQ(d.Box[70], 0);
  EXPECT_EQ(d.Box[74], 0);
  EXPECT_EQ(d.Box[81], 0);
}

// ---- Fabric statistics and linked U-values ----

TEST_F(TRunFixture, CurtainWallAloneAndSolidDoorStatistics) {
  // The true marks the wall as a curtain wall. It is left out of the plain wall figures, which
  // therefore stay 0, and counts only in the combined average.
  TElement *curtain = NewElement(id_ExposedWall, 1.2, 20, true);
  AddOpening(*curtain,
             NewOpening(id_SolidDoor, 3.0, 2, id_Front, id_NewzUndefinedGlassElementType));
  AddOpening(*curtain, NewOpening(id_Window, 2.0, 4, id_Front, id_zSng));
  AddElement(Dwelling, curtain);
  FabricStatistics(Run);
  EXPECT_EQ(d.WallsTotalArea, 0);
  EXPECT_EQ(d.WallsAreaWeightedUvalue, 0);
  EXPECT_DOUBLE_EQ(d.WallAndCurtainWallAreaWeightedUvalue, 1.2);
  // The solid door counts in the average and in the highest U-value, (6 + 8) / 6 = 2.33, but not
  // in the window area or the share of single glazing: those see just the 4 m2 window, hence 100
  // per cent.
  EXPECT_DOUBLE_EQ(d.WindowsAreaWeightedUvalue, (3.0 * 2 + 2.0 * 4) / 6);
  EXPECT_DOUBLE_EQ(d.HighestWindowUvalue, 3.0);
  EXPECT_DOUBLE_EQ(d.WindowsTotalArea, 4);
  EXPECT_DOUBLE_EQ(d.WindowsPercentSingleGlazed, 100);
  EXPECT_DOUBLE_EQ(d.AchievedElementsV1[1], 1.2);
}

// Each element is entered with 0.5. Finding 0.26 and 0.27 in the statistics shows that the linked
// values were fetched first; in the other order the statistics would still say 0.5.
TEST_F(TRunFixture, LinkedUvaluesAreRoundedHalfUpAndRefreshedBeforeTheStatistics) {
  AddElement(Dwelling, NewElement(id_ExposedWall, 0.5, 10, false, QStringLiteral("A")));
  AddElement(Dwelling,
             NewElement(id_PitchedRoofsInsuBetweenJoist, 0.5, 10, false, QStringLiteral("B")));
  AddElement(Dwelling, NewElement(id_GroundFloor, 0.5, 10, false, QStringLiteral("Missing")));
  RegisterSap2005Engine([](const QString &Name) -> std::optional<double> {
    if (Name == QLatin1String("A"))
      return 0.2649;
    if (Name == QLatin1String("B"))
      return 0.265;
    // An unknown construction returns no value, and the floor keeps the 0.5 entered for it.
    return std::nullopt;
  });
  Dwelling.RecalcV98(false, false, false);
  EXPECT_DOUBLE_EQ(d.WallsWorstUvalue, 0.26);
  EXPECT_DOUBLE_EQ(d.RoofsWorstUvalue, 0.27);
  EXPECT_DOUBLE_EQ(d.FloorsWorstUvalue, 0.5);
}

TEST_F(Sap2005EngineTest, TargetAndRatingsDwellingsRefreshNoLinkedUvalue) {
  for (V98SAPTypes kind : {TargetTER_V98_SAPTypes, Ratings_V98SAPTypes}) {
    TSAP_V98_Dwelling dwelling(kind);
    AddElement(dwelling, NewElement(id_ExposedWall, 0.5, 10, false, QStringLiteral("A")));
    // The lookup is handed straight to the run and would answer 0.2, so a result of 0.5 means that
    // its value was not applied for these two kinds of dwelling.
    TSap2005Run run(dwelling, false, false, false,
                    [](const QString &) -> std::optional<double> { return 0.2; });
    RunSap2005Worksheet(run);
    EXPECT_DOUBLE_EQ(dwelling.SAP_Data()->WallsWorstUvalue, 0.5) << int(kind);
  }
}

// ---- Heating systems and controls ----

TEST_F(TRunFixture, NoSecondarySystemGivesBlankRecordsAndNoMessage) {
  MakeSmallGasBoilerDwelling(Dwelling);
  HeatingSystemsAndControls(Run);
  EXPECT_EQ(Run.SecondSystem.SystemCode, 0);
  EXPECT_EQ(Run.SecondControls.ControlCode, 0);
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
  EXPECT_EQ(v.PrimeControlXMLCode, 2106);
  // Without a secondary system this code takes the same value as the main one, although the
  // secondary control record itself is blank.
  EXPECT_EQ(v.SecondControlXMLCode, 2106);
  EXPECT_DOUBLE_EQ(Run.MainSpaceEfficiency, 84);
}

TEST_F(TRunFixture, UnderfloorEmittersSetResponsivenessAndHeatingType) {
  MakeSmallGasBoilerDwelling(Dwelling);
  HeatingSystems2005Table[0].SubGroupCode = 1;
  struct TCase {
    WetHeatingEmitters Emitter;
    double Responsiveness;
    int Type;
  } cases[] = {
      {id_WetUnderScreed, 0.75, 2}, {id_WetUnderConcrete, 0.25, 4}, {id_WetEmmitterRadsz, 1.0, 1}};
  for (const TCase &c : cases) {
    d.WetHeatingEmitter = c.Emitter;
    // Both table values are set again for each case and differ from all the expected ones, so a
    // correct result can come only from the emitter and not from the table or the case before.
    HeatingSystems2005Table[0].Responsiveness = 0.5;
    HeatingSystems2005Table[0].Table4HeatingType = 3;
    HeatingSystemsAndControls(Run);
    EXPECT_DOUBLE_EQ(d.PrimeResponc, c.Responsiveness) << int(c.Emitter);
    EXPECT_EQ(d.PrimTable4HeatingType, c.Type) << int(c.Emitter);
  }
}

TEST_F(TRunFixture, FannedFlueMakesTheMainSystemFanAssisted) {
  MakeSmallGasBoilerDwelling(Dwelling);
  d.SEDBUKFannedFlue = true;
  HeatingSystemsAndControls(Run);
  EXPECT_TRUE(d.PrimeFanAssisted);
  EXPECT_TRUE(v.GlobalPrimeHeatingSystem.FanAssisted);
}

TEST_F(TRunFixture, DeclaredSecondaryEfficiencyReplacesTheTableValue) {
  MakeSmallGasBoilerDwelling(Dwelling);
  v.SecondHeatingGroup = id_Room;
  v.SecondSubGroupName = QStringLiteral("Electric (direct acting)");
  v.SecondTypeName = QStringLiteral("Panel, convector or radiant heaters");
  v.SecondFuelName = QStringLiteral("Standard tariff");
  d.SecondHeatingUseManuSEDBUK = true;
  // The declared value is used only together with the flag above it.
  d.SecondHeatingDeclaredSEDBUK = 91;
  HeatingSystemsAndControls(Run);
  EXPECT_DOUBLE_EQ(Run.SecondSystem.SpaceEfficiency, 91);
}

// A failed lookup stops the calculation; the dwelling's recalculation tells it once, not in
// QuietMode.
TEST_F(TRunFixture, MissingMainSystemStopsTheRunAndIsToldOnceAndNotInQuietMode) {
  MakeSmallGasBoilerDwelling(Dwelling);
  v.SetPrimeTypeName(QStringLiteral("No such boiler"));
  // Caught by hand because the text is checked too: it has to quote the name that was not found.
  try {
    HeatingSystemsAndControls(Run);
    ADD_FAILURE() << "the heating step went on";
  } catch (const ESAPCalculationRefused &e) {
    EXPECT_TRUE(e.Text().startsWith("Error finding heating system. "));
    EXPECT_TRUE(e.Text().contains("\"No such boiler\"")) << e.Text().toStdString();
  }
  // The step only throws. Telling the user is left to the dwelling's recalculation, so no prompt
  // has been recorded yet.
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
  Dwelling.NeedsRecalc = true;
  // Two results are asked for in a row; the refusal has to be remembered, or the second request
  // would bring the same message again.
  Dwelling.getV98SAPvalue();
  Dwelling.getDCER();
  EXPECT_EQ(FPrompts.Texts(), QStringList{Dwelling.CalculationRefusal});
  FPrompts.Clear();
  QuietMode = true;
  Dwelling.RecalcV98(false, false, false);
  // Quiet mode suppresses only the message: the refusal is still recorded on the dwelling.
  EXPECT_TRUE(Dwelling.isCalculationRefused());
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
}

TEST_F(TRunFixture, MissingControlsStopTheRun) {
  MakeSmallGasBoilerDwelling(Dwelling);
  v.PrimeControlsName = QStringLiteral("No such controls");
  try {
    HeatingSystemsAndControls(Run);
    ADD_FAILURE() << "the heating step went on";
  } catch (const ESAPCalculationRefused &e) {
    EXPECT_TRUE(e.Text().startsWith("Error finding heating controls. "));
    EXPECT_TRUE(e.Text().contains("\"No such controls\"")) << e.Text().toStdString();
  }
}

// ---- Ventilation and heat losses ----

TEST_F(TRunFixture, ZeroVolumeGivesNoVentilationLoss) {
  d.NumberOfFans = 3;
  d.VentType = id_V98NaturalWithIntermittentExtractFans;
  DimensionsVentilationAndHeatLosses(Run);
  // Three fans at 10 m3/h each give 30. Box 10 would divide that by the volume, so a volume of
  // zero has to give 0 instead.
  EXPECT_EQ(d.Box[9], 30);
  EXPECT_EQ(d.Box[10], 0);
  EXPECT_EQ(d.Box[36], 0);
  EXPECT_EQ(d.Box[14], 0); // floor type undefined
}

TEST_F(TRunFixture, PressureTestUsesQ50AndStillStoresTheStructuralBoxes) {
  d.zFloorAreaV98[2] = 40;
  d.zRoomHeightV98[2] = 2.5; // 100 m3
  d.NumberOfFans = 2;        // (10) = 0.2
  d.NumberOfStoreys = 2;
  d.ConstructionType = id_Masonry;
  d.PercentDraughtStripped = 100;
  d.L50Value = 10;
  v.PressTest = id_PressTestSourceOfQ50;
  DimensionsVentilationAndHeatLosses(Run);
  EXPECT_DOUBLE_EQ(d.Box[10], 0.2);
  // The tested rate is 10 / 20 + 0.2 = 0.7. The structural estimate in box 18 comes to 0.75, so
  // the two cannot be confused; it is stored although the test result replaces it.
  EXPECT_DOUBLE_EQ(d.Box[19], 0.7);
  EXPECT_DOUBLE_EQ(d.Box[12], 0.1);
  EXPECT_DOUBLE_EQ(d.Box[13], 0.35);
  EXPECT_DOUBLE_EQ(d.Box[18], 0.2 + 0.1 + 0.35 + 0 + 0.05 + 0.05);
}

TEST_F(TRunFixture, EffectiveAirChangeRateByVentilationType) {
  d.zFloorAreaV98[2] = 100;
  d.zRoomHeightV98[2] = 1;
  v.PressTest = id_PressTestSourceOfQ50;
  d.NumberOfStoreys = 1;
  d.NumberOfShelteredSides = 0;
  // With no sheltered side the rate is L50 / 20, so 12 gives 0.6. Natural: 0.5 + 0.6 x 0.6 x 0.5 =
  // 0.68, while 1.2 is above 1 and stays as it is. Extract: 0.2 is below 0.25 and gives 0.5,
  // otherwise 0.6 + 0.25 = 0.85. Balanced: 0.6 + 0.5 = 1.1, with recovery 0.6 + 0.17 = 0.77. An
  // undefined type gives -1, which is no rate at all.
  struct TCase {
    const char *What;
    BuildingVentilationsV98 Type;
    bool SAP981;
    double L50, Expected;
  } cases[] = {
      {"natural 0.6", id_V98NaturalWithIntermittentExtractFans, false, 12, 0.68},
      {"natural 1.2", id_V98NaturalWithPassiveStack, false, 24, 1.2},
      {"extract below 0.25", id_zV98WholeHouseExtracrVentilation, false, 4, 0.5},
      {"extract", id_PositiveInputFromOutside, false, 12, 0.85},
      {"balanced 9.80", id_V98BalancedMechNoRecover, false, 12, 1.1},
      {"recovery 9.80", id_V98BalancedMechWithRecover, false, 12, 0.77},
      {"recovery 9.81, no product", id_V98BalancedMechWithRecover, true, 2, 0.1 + 0.4 * 0.538},
      {"undefined", id_V98UndefinedBuildingVentilation, false, 12, -1},
  };
  for (const TCase &c : cases) {
    d.VentType = c.Type;
    Dwelling.SAP_981 = c.SAP981;
    d.L50Value = c.L50;
    DimensionsVentilationAndHeatLosses(Run);
    EXPECT_NEAR(d.Box[25], c.Expected, 1e-12) << c.What;
  }
  // The last but one: one storey, (22) 0.1, the throughput raised to 0.4.
  d.VentType = id_V98BalancedMechWithRecover;
  Dwelling.SAP_981 = true;
  d.L50Value = 2;
  DimensionsVentilationAndHeatLosses(Run);
  EXPECT_NEAR(d.Box[172], 0.4, 1e-12);
  // The efficiency of 46.2 per cent leaves 0.538 of the throughput as loss, which is the factor in
  // the expected rate: 0.1 + 0.4 x 0.538 = 0.3152.
  EXPECT_DOUBLE_EQ(d.Box[173], 46.2);
}

TEST_F(TRunFixture, DefaultSpecificFanPowerByVersionAndType) {
  struct TCase {
    BuildingVentilationsV98 Type;
    bool SAP981;
    int Source;
    double Expected;
  } cases[] = {
      {id_V98BalancedMechWithRecover, false, 0, 2.0},
      {id_zV98WholeHouseExtracrVentilation, false, 0, 0.8},
      {id_V98NaturalWithPassiveStack, false, 0, 2.0},
      {id_zV98WholeHouseExtracrVentilation, true, 0, 2.0},
      {id_zV98WholeHouseExtracrVentilation, true, 1, 1.4 * 1.5},
  };
  // The user's fan power is present in all the cases, but only the last one, with source 1, uses
  // it: 1.4 x 1.5 = 2.1. The others must ignore it and take the default of their version and type.
  d.MechVentUserDefinedSPF = 1.5;
  d.zMechVentDuctType = 1;
  for (const TCase &c : cases) {
    d.VentType = c.Type;
    Dwelling.SAP_981 = c.SAP981;
    d.SourceOfMechVentParams = c.Source;
    DefaultSpecificFanPower(Run);
    EXPECT_DOUBLE_EQ(d.SpecificFanPower, c.Expected) << int(c.Type) << c.SAP981 << c.Source;
  }
}

TEST_F(TRunFixture, MicroCHPBelowTheFirstRatioUsesGroupDForBoth) {
  d.zFloorAreaV98[2] = 100;
  d.zRoomHeightV98[2] = 2.5;
  v.HotWaterSource = id_HotWaterFromMicroCHPOrDBHeatPump;
  AddElement(Dwelling, NewElement(id_ExposedWall, 1.0, 100));
  // A very small output against a wall loss of 100 W/K keeps the plant size ratio below 1, the
  // ratio of group A. Group 4, which is D, then serves as both lower and upper group, and its 7
  // days are taken as they stand.
  Dwelling.Boiler->CogenPackagePowerTop = 0.1;
  Dwelling.Boiler->A_.CogenPlantSizeRatio = 1;
  Dwelling.Boiler->B_.CogenPlantSizeRatio = 2;
  Dwelling.Boiler->C_.CogenPlantSizeRatio = 3;
  Dwelling.Boiler->D_.CogenPlantSizeRatio = 4;
  Dwelling.Boiler->D_.CogenDaysOfExcessHeating16_9hrs = 7;
  DimensionsVentilationAndHeatLosses(Run);
  EXPECT_EQ(d.MicroCHPBottomGroupToUse, 4);
  EXPECT_EQ(d.MicroCHPTopGroupToUse, 4);
  EXPECT_EQ(d.MicroCHPDays16InsteadOf9, 7);
}

// ---- Water heating ----

TEST_F(TRunFixture, WaterHeatingCases) {
  // Large enough for the occupancy to reach its limit of 8: 25 x 8 + 38 = 238 litres a day, and 61
  // x 8 + 92 = 580 in the energy formula.
  d.zFloorAreaV98[2] = 500;
  d.zRoomHeightV98[2] = 2.5;
  v.HotWaterSource = id_HotWaterInstantAtPointOfUse;
  // Water heated at the point of use has no cylinder, so this volume must not produce a loss in
  // boxes 40 to 46.
  d.TankVolumeRealToUseInCalculation = 100;
  DimensionsVentilationAndHeatLosses(Run);
  WaterHeatingRequirement(Run);
  EXPECT_DOUBLE_EQ(Run.DailyHotWaterVolume, 238);
  EXPECT_NEAR(d.Box[39], 580 * 0.85 * 8.76, 1e-9);
  for (int n = 40; n <= 46; ++n)
    EXPECT_EQ(d.Box[n], 0) << n;

  // A storage combi of volume 0 still has a cylinder, which loses nothing.
  v.HotWaterSource = id_HotWaterCombiBoiler;
  d.SetCombiBoilerType(id_CombiBoilerTypeStorageCombiPrim);
  // The loss is worked out with a volume of zero while an insulation is given; the result has to
  // be 0 and not infinite or NaN.
  d.TankVolumeRealToUseInCalculation = 0;
  d.HotWaterTankInsulationType = id_Foam;
  d.HotWaterTankInsulationThickness = 50;
  WaterHeatingRequirement(Run);
  EXPECT_EQ(d.Box[43], 0);
  EXPECT_EQ(d.Box[128], 0);
  EXPECT_EQ(d.Box[45], 0);

  // A loosely coupled thermal store with an uninsulated primary.
  v.HotWaterSource = id_HotWaterBoilerWithThermalStore;
  d.ThermalStoreCoupling = id_LooseCoupledThermalStore;
  d.InsulatedPrimary = false;
  d.TankHeater = id_UndefinedHotWaterHeating;
  WaterHeatingRequirement(Run);
  EXPECT_EQ(d.Box[48], 470);
}

TEST_F(TRunFixture, SolarStoreSharingTheCylinderReducesTheStorageLoss) {
  MakeSmallGasBoilerDwelling(Dwelling);
  DimensionsVentilationAndHeatLosses(Run);
  // Of the 150 litres, 50 belong to the solar store, so only 100 / 150 of the storage loss in box
  // 46 passes into box 47.
  d.TankVolumeRealToUseInCalculation = 150;
  d.SolarPannelArea = 3;
  d.SolarTankVolume = 50;
  d.SeparateSolarCylinder = false;
  HeatingSystemsAndControls(Run);
  WaterHeatingRequirement(Run);
  // Makes sure there is a loss at all; with 0 in both boxes the ratio below would hold without
  // proving anything.
  EXPECT_GT(d.Box[46], 0);
  EXPECT_NEAR(d.Box[47], d.Box[46] * 100 / 150, 1e-9);
  EXPECT_DOUBLE_EQ(d.CylinderSizeUsedForLoss, 100);
}

// ---- Gains, temperatures, space heating ----

TEST_F(TRunFixture, ScottishAssessedLowEnergyLightingFraction) {
  MakeSmallGasBoilerDwelling(Dwelling);
  d.LowEnergyLightingFraction = 0.2;
  // The factor is 1 - 0.5 x the low energy fraction. The 0.2 entered gives 0.9; the Scottish
  // assessment puts 0.5 in its place and gives 0.75, unless the third argument of RecalcV98
  // suppresses it.
  struct TCase {
    Countries Country;
    bool Supress;
    double C1;
  } cases[] = {{id_Scotland, false, 0.75},
               {id_Scotland, true, 0.9},
               {id_England, false, 0.9},
               {id_England, true, 0.9}};
  for (const TCase &c : cases) {
    Dwelling.Country = c.Country;
    Dwelling.RecalcV98(false, false, c.Supress);
    EXPECT_DOUBLE_EQ(d.C1, c.C1) << int(c.Country) << c.Supress;
  }
}

TEST_F(TRunFixture, RangeCookerAtHalfItsHeatTransferHalvesTheRequirement) {
  MakeSmallGasBoilerDwelling(Dwelling);
  Dwelling.RecalcV98(false, false, false);
  // An ordinary boiler passes the whole requirement on, which is the reference for the halved
  // value further down.
  EXPECT_DOUBLE_EQ(d.Box[81], d.SpaceHeatingRequirement);
  // the range cooker's own row: the target reference dwelling keeps the boiler it is given
  HeatingSystems2005Table[2] = HeatingSystems2005Table[0];
  HeatingSystems2005Table[2].SubGroupCode = 9;
  v.PrimeSubGroupName = QStringLiteral("Range cooker boilers (mains gas and LPG)");
  v.SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
  d.RangeCookerEmissionFactor = 1.5;
  d.RangeCookerHeatTransferToWater = 3;
  Dwelling.RecalcV98(false, false, false);
  // Rules out 0 = 0 in the next check and, if the run was refused, prints the reason.
  EXPECT_GT(d.SpaceHeatingRequirement, 0) << Dwelling.CalculationRefusal.toStdString();
  EXPECT_DOUBLE_EQ(d.Box[81], 0.5 * d.SpaceHeatingRequirement);
}

// ---- Summer overheating ----

TEST_F(TRunFixture, SummerRegionAndThermalMass) {
  MakeSmallGasBoilerDwelling(Dwelling);
  Dwelling.RecalcV98(false, false, false);
  EXPECT_DOUBLE_EQ(d.TeSummer, 17.0);
  EXPECT_DOUBLE_EQ(d.DeltaTMass, 1.0);
  EXPECT_DOUBLE_EQ(d.Tthreshold, d.TeSummer + d.SummerGainLossRation + d.DeltaTMass);
  // Called alone on the data of the finished run, so only the two inputs changed here can alter
  // the outcome.
  d.OverheatingTMP = 12;
  d.OverheatingBuildingRegionz = 11;
  SummerOverheating(Run);
  // Region 11 is not accepted: it is set back to 0 in the data, and region 0 supplies the 15.5
  // degrees.
  EXPECT_EQ(d.OverheatingBuildingRegionz, 0);
  EXPECT_DOUBLE_EQ(d.TeSummer, 15.5);
  EXPECT_EQ(d.DeltaTMass, 0);
}

TEST_F(TRunFixture, CombiLossIsScaledBelowOneHundredLitresADay) {
  v.HotWaterSource = id_HotWaterCombiBoiler;
  d.SetCombiBoilerType(id_CombiBoilerTypeInstantCombi);
  v.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
  d.SEDBUKKeepHot = id_KeepHotNone; // 600 kWh a year without a store
  d.TankVolumeRealToUseInCalculation = 0;
  struct TCase {
    double Area;
    double Expected;
  } cases[] = {{40, 0}, {200, 600}};
  // The small dwelling's demand is below 100 litres a day, so its loss shrinks in proportion to
  // the daily volume, taken from the same helper. The 200 m2 dwelling is above the limit and keeps
  // the full 600.
  cases[0].Expected = 600 * CalcHotWaterEnergyV98(40).DailyVolume / 100;
  for (const TCase &c : cases) {
    d.zFloorAreaV98[2] = c.Area;
    d.zRoomHeightV98[2] = 2.5;
    DimensionsVentilationAndHeatLosses(Run);
    WaterHeatingRequirement(Run);
    EXPECT_NEAR(d.Box[49], c.Expected, 1e-9) << c.Area;
    // Output needed from the heater: demand, distribution loss, storage, primary and combi losses
    // added up, less the solar input in box 50.
    EXPECT_NEAR(d.Box[51], d.Box[39] + d.Box[40] + d.Box[47] + d.Box[48] + d.Box[49] - d.Box[50],
                1e-9);
  }
}

TEST(Sap2005Lighting, DaylightCorrectionTakesTheQuadraticUpTo0095) {
  EXPECT_DOUBLE_EQ(DaylightCorrectionC2(0.095), 52.2 * 0.009025 - 0.9443 + 1.433);
  EXPECT_DOUBLE_EQ(DaylightCorrectionC2(0.0951), 0.96);
  EXPECT_DOUBLE_EQ(DaylightCorrectionC2(0), 1.433);
}
