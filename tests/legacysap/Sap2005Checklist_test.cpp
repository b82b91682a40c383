// The compliance checklist values of an assessed SAP 2005 dwelling.

#include "Sap2005Assessed.h"
#include "Sap2005TestDwelling.h"
#include "uDelphiFormat.h"

using namespace sap2005test;

namespace {

// Builds a small gas boiler dwelling, recalculates it once and then checks what ChecklistValues
// makes of it: pass or fail flags, permitted values and texts written into the dwelling's data.
// The tests skip a second recalculation: they change a field of d, v or Run and call
// ChecklistValues again, so the worksheet boxes come from SetUp unless a test sets them. Inputs
// also stay as set within a test, and later expectations build on earlier ones. Limit functions
// that need no dwelling are checked straight from tables of cases.
struct TChecklist : Sap2005EngineTest {
  // Members are initialised in the order they are declared, so Dwelling has to stay above d, v and
  // Run, which are built from it.
  TSAP_V98_Dwelling Dwelling{ActualDER_V98SAPTypes};
  TSAP_Data &d = *Dwelling.SAP_Data();
  TSAP_V9x_Data &v = *Dwelling.SAP_V9x_Data();
  TSap2005Run Run{Dwelling, false, false, false};

  void SetUp() override {
    Sap2005EngineTest::SetUp();
    MakeSmallGasBoilerDwelling(Dwelling);
    Dwelling.RecalcV98(false, false, false);
    // Run is not the one the recalculation used, so the systems and limits are filled in by hand,
    // after RecalcV98, to match the state it leaves.
    Run.MainSystem = v.GlobalPrimeHeatingSystem;
    Run.SecondSystem = v.GlobalSecondSystem;
    Run.MainControls = v.GlobalPrimHeatingControl;
    Run.WallsAverageULimit = 0.35;
    Run.RoofsAverageULimit = 0.25;
    Run.FloorsAverageULimit = 0.25;
    Run.OpeningsAverageULimit = 2.2;
    Run.DailyHotWaterVolume = 100;
  }
  // Gives the first element of the type, in collection order. A curtain wall is added as
  // id_ExposedWall too, so with both present the one that comes first is returned. A missing type
  // throws, because a reference cannot be empty, and that fails the test.
  TElement &Element(ElementTypes Type) {
    TElementCollection &elements = *Dwelling.GetElementCollection();
    for (int i = 0; i < elements.Count(); ++i)
      if (elements.Objects(i)->ElementType == Type)
        return *elements.Objects(i);
    throw std::logic_error("no such element");
  }
};

} // namespace

// The tolerance is 0.005: 0.705 against 0.7 still passes and 0.7051 fails. Rows that sit exactly
// on the edge also check that the rounding of decimals in a double does not tip them over.
TEST(Sap2005ChecklistLimits, AUvalueFailsOnlyMoreThanTheToleranceAboveItsLimit) {
  const struct {
    double U, Limit;
    bool Above;
  } cases[] = {{0.705, 0.7, false},  {0.7051, 0.7, true}, {0.355, 0.35, false},
               {0.3551, 0.35, true}, {3.305, 3.3, false}, {0.2, 0.25, false}};
  for (const auto &c : cases)
    EXPECT_EQ(UvalueAboveLimit(c.U, c.Limit), c.Above) << c.U << " " << c.Limit;
}

TEST_F(TChecklist, WallsOfTheGroupAndTheirAverage) {
  Element(id_ExposedWall).SetUvalue(0.705);
  ChecklistValues(Run);
  EXPECT_FALSE(v.ChecklistWallToHighV98);
  EXPECT_TRUE(v.ChecklistAverageWallToHighV98); // 0.705 on average is above 0.35
  // The area is net of openings: 110 less 14 of windows and 2 of door leaves 94, and 0.705 x 94
  // gives 66.27.
  EXPECT_NEAR(d.TotalWallAreaForMaxUvalue, 110 - 16, 1e-9);
  EXPECT_NEAR(d.TotalWallUAForMaxUvalue, 0.705 * 94, 1e-9);
  Element(id_ExposedWall).SetUvalue(0.7051);
  ChecklistValues(Run);
  EXPECT_TRUE(v.ChecklistWallToHighV98);
  // No curtain walls: an average of 0 that never fails.
  EXPECT_DOUBLE_EQ(d.TotalCurtainWallAreaForMaxUvalue, 0);
  EXPECT_FALSE(v.ChecklistAverageCurtainWallToHighV98);
  EXPECT_FALSE(v.ChecklistCurtainWallToHighV98);
  // Openings: two windows of 2.0 and a door of 3.0 over 16 m2.
  EXPECT_NEAR(d.TotalGlassUAForMaxUvalue, 2.0 * 14 + 3.0 * 2, 1e-9);
  EXPECT_FALSE(v.ChecklistGlassToHighV98);
}

TEST_F(TChecklist, AverageOpeningsAndCurtainWalls) {
  ChecklistValues(Run);
  EXPECT_FALSE(v.ChecklistAverageGlassToHighV98); // 34 / 16 = 2.125
  // The last argument makes this exposed wall a curtain wall. Its 2.3 is far above the 0.7 of an
  // ordinary wall, so the wall flag would rise if the two kinds were judged together.
  TElement *curtain = NewElement(id_ExposedWall, 2.3, 10, true);
  AddElement(Dwelling, curtain);
  ChecklistValues(Run);
  EXPECT_TRUE(v.ChecklistCurtainWallToHighV98);
  EXPECT_TRUE(v.ChecklistAverageCurtainWallToHighV98);
  EXPECT_FALSE(v.ChecklistWallToHighV98); // the curtain wall is not one of the walls
  EXPECT_NEAR(d.TotalCurtainWallAreaForMaxUvalue, 10, 1e-9);
}

// The function's second argument, 50 here, comes back when no row fits, as for the gas heat pump.
// Codes alone do not settle an oil boiler: 1, 5, 2 gives 85 before the change of date, 82 with
// combi hot water or in Northern Ireland, and 86 afterwards.
TEST(Sap2005ChecklistLimits, MinimumMainHeatingEfficiencyByCodeFuelAndDate) {
  const struct {
    int G, S, T;
    FuelGroups Fuel;
    bool HeatPump, Before, NI, Combi;
    double Minimum;
    bool SingleBurner;
  } cases[] = {
      {1, 9, 2, id_Gas, false, false, false, false, 75, true}, // single-burner range cooker
      {1, 9, 4, id_Gas, false, false, false, false, 75, false},
      {1, 1, 102, id_Gas, false, false, false, false, 86, false},
      {1, 8, 5, id_Gas, true, false, false, false, 50, false}, // gas heat pump: no row
      {1, 10, 1, id_Oil, false, true, false, false, 75, false},
      {1, 5, 2, id_Oil, false, true, false, false, 85, false}, // England before 31/03/2007
      {1, 5, 2, id_Oil, false, true, false, true, 82, false},  // combi
      {1, 5, 2, id_Oil, false, true, true, false, 82, false},  // Northern Ireland
      {1, 5, 2, id_Oil, false, false, false, false, 86, false},
      {1, 6, 3, id_Solid, false, false, false, false, 70, false},
      {1, 6, 11, id_Solid, false, false, false, false, 65, false},
      {1, 6, 5, id_Solid, false, false, false, false, 63, false},
      {1, 6, 7, id_Solid, false, false, false, false, 67, false},
      {1, 6, 10, id_Solid, false, false, false, false, 60, false},
      {1, 6, 2, id_Solid, false, false, false, false, 50, false},
      {3, 1, 1, id_Electric, false, false, false, false, 76, false},
      {4, 1, 1, id_Gas, false, false, false, false, 58, false},
      {4, 4, 1, id_Oil, false, false, false, false, 60, false},
      {4, 3, 1, id_Electric, false, false, false, false, 50, false},
  };
  for (const auto &c : cases) {
    TMinimumEfficiencyInputs in;
    in.Group = c.G, in.SubGroup = c.S, in.System = c.T, in.Fuel = c.Fuel;
    in.HeatPump = c.HeatPump, in.BeforeApril2007 = c.Before, in.NorthernIreland = c.NI;
    in.CombiHotWater = c.Combi;
    // Starts as true so that the rows expecting false pass only if the function clears it.
    bool single = true;
    EXPECT_DOUBLE_EQ(MinimumMainHeatingEfficiency(in, 50, single), c.Minimum)
        << c.G << " " << c.S << " " << c.T;
    EXPECT_EQ(single, c.SingleBurner) << c.G << " " << c.S << " " << c.T;
  }
}

// 99 is the fallback passed in, so the rows expecting 99 (4, 1, 7 and 4, 3, 691) have no minimum
// of their own. None of the other rows expects that value, which keeps the two cases apart.
TEST(Sap2005ChecklistLimits, MinimumSecondaryHeatingEfficiencyByCode) {
  const struct {
    int G, S, T;
    bool LPG;
    double Minimum;
  } cases[] = {{4, 1, 2, false, 63},  {4, 1, 4, true, 64},  {4, 1, 3, true, 60},
               {4, 1, 8, false, 40},  {4, 1, 6, true, 73},  {4, 1, 9, false, 45},
               {4, 1, 7, false, 99},  {4, 2, 1, false, 37}, {4, 2, 2, false, 50},
               {4, 2, 3, false, 65},  {4, 2, 6, false, 67}, {4, 4, 1, false, 60},
               {4, 3, 691, false, 99}};
  for (const auto &c : cases)
    EXPECT_DOUBLE_EQ(MinimumSecondaryHeatingEfficiency(c.G, c.S, c.T, c.LPG, 99), c.Minimum)
        << c.G << " " << c.S << " " << c.T;
}

TEST_F(TChecklist, AnEnglishOilBoilerNeedsMoreFromTheLastDayOfMarch2007) {
  Run.MainSystem.GroupCode = 1;
  Run.MainSystem.SubGroupCode = 5;
  Run.MainSystem.SystemCode = 126;
  Run.MainSystem.FuelGroup = id_Oil;
  // 85.5 lies between the two minimums, so the same boiler passes at 85 and fails at 86.
  Run.MainSystem.SpaceEfficiency = 85.5;
  v.HotWaterSource = id_HotWaterTank;
  // A date is a day number with the time as its fraction, so + 0.99 is late on 30 March and still
  // has to count as before the 31st.
  d.ApplicationDate = EncodeDate(2007, 3, 30) + 0.99;
  ChecklistValues(Run);
  EXPECT_DOUBLE_EQ(v.ChecklistPrimeMinBoilerEff, 85);
  EXPECT_FALSE(v.ChecklistPrimeBoilerFail);
  EXPECT_DOUBLE_EQ(v.ChecklistPrimeBoilerEff, 85.5);
  d.ApplicationDate = EncodeDate(2007, 3, 31);
  ChecklistValues(Run);
  EXPECT_DOUBLE_EQ(v.ChecklistPrimeMinBoilerEff, 86);
  EXPECT_TRUE(v.ChecklistPrimeBoilerFail);
  EXPECT_FALSE(d.CheckListBoilerMoreThanFourPercentBetter);
  // The flag needs more than four points above the minimum: 90.1 - 86 = 4.1, whereas 85.5 was
  // below it.
  Run.MainSystem.SpaceEfficiency = 90.1;
  ChecklistValues(Run);
  EXPECT_TRUE(d.CheckListBoilerMoreThanFourPercentBetter);
}

TEST_F(TChecklist, AGasRangeCookerNeedsSeventyFivePerCentAndTwoBurners) {
  Run.MainSystem.GroupCode = 1;
  Run.MainSystem.SubGroupCode = 9;
  Run.MainSystem.SystemCode = 2;
  Run.MainSystem.FuelGroup = id_Gas;
  Run.MainSystem.SpaceEfficiency = 51;
  ChecklistValues(Run);
  EXPECT_DOUBLE_EQ(v.ChecklistPrimeMinBoilerEff, 75);
  EXPECT_TRUE(v.ChecklistPrimeBoilerFail);
  EXPECT_TRUE(v.ChecklistSingleBurinerRangeCookerFail);
}

TEST_F(TChecklist, WithoutARowTheMinimumIsBox83AndAMicroChpNeverFails) {
  Run.MainSystem.GroupCode = 5;
  Run.MainSystem.SpaceEfficiency = 70;
  d.Box[83] = 80;
  ChecklistValues(Run);
  EXPECT_DOUBLE_EQ(v.ChecklistPrimeMinBoilerEff, 80);
  EXPECT_TRUE(v.ChecklistPrimeBoilerFail);
  // The name alone marks the micro-CHP. Its efficiency is then shown as the 80 of box 83 instead
  // of the 70 in Run, and the failure raised by the call before has to be cleared.
  v.PrimeSubGroupName = QStringLiteral("Micro-CHP");
  ChecklistValues(Run);
  EXPECT_DOUBLE_EQ(v.ChecklistPrimeBoilerEff, 80);
  EXPECT_FALSE(v.ChecklistPrimeBoilerFail);
}

TEST_F(TChecklist, SecondaryHeatingEfficiencyAndTheScottishSimplifiedExemption) {
  Run.SecondSystem.GroupCode = 4;
  Run.SecondSystem.SubGroupCode = 1;
  Run.SecondSystem.SystemCode = 3;
  Run.SecondSystem.SpaceEfficiency = 59;
  v.SecondFuelName = QStringLiteral("Bulk LPG");
  ChecklistValues(Run);
  EXPECT_DOUBLE_EQ(v.ChecklistSecondBoilerEff, 59);
  EXPECT_DOUBLE_EQ(v.ChecklistSecondMinBoilerEff, 60);
  EXPECT_TRUE(v.ChecklistSecondBoilerFail);
  Dwelling.Country = id_Scotland;
  d.UseScotishSimplified = true;
  ChecklistValues(Run);
  EXPECT_FALSE(v.ChecklistSecondBoilerFail);
}

// OtherFailStr joins the reasons in a fixed order, each closed with a comma and a space, so the
// text also ends in them.
TEST_F(TChecklist, OtherFailuresInTheirOrder) {
  d.PercentDraughtStripped = 90;
  d.InsulatedPrimary = false;
  d.HotWaterTankInsulationType = id_Jacket;
  d.HotWaterTankInsulationThickness = 80;
  // The Efficiency of 5 is what makes these controls unacceptable; at the end of the test the
  // primary ones are cleared by setting it back to 0 while the code stays 1.
  Run.MainControls.ControlCode = 1;
  Run.MainControls.Efficiency = 5;
  Run.SecondControls.ControlCode = 0;
  Run.SecondControls.Efficiency = 5;
  d.SecondFraction = 0;
  ChecklistValues(Run);
  EXPECT_TRUE(v.OtherFail);
  EXPECT_EQ(v.OtherFailStr, "% of windows & doors draught stripped < 100%, uninsulated primary, "
                            "jacket tank insulation < 112mm, primary heating unacceptable, ");
  EXPECT_TRUE(v.PrimeUnAcceptable);
  // Unacceptable secondary controls count only with a secondary share.
  EXPECT_TRUE(v.SecondUnAcceptable);
  d.SecondFraction = 0.1;
  ChecklistValues(Run);
  EXPECT_TRUE(v.OtherFailStr.endsWith("secondary heating unacceptable, "));
  // ... and never for an electric CPSU.
  Run.MainSystem.zSystemName = QStringLiteral("Electric CPSU in heated space");
  ChecklistValues(Run);
  EXPECT_FALSE(v.SecondUnAcceptable);
  // Nothing wrong: nothing listed.
  d.PercentDraughtStripped = 100;
  d.InsulatedPrimary = true;
  d.HotWaterTankInsulationType = id_Foam;
  d.HotWaterTankInsulationThickness = 35;
  // The secondary controls still hold 5. They stay out of the list because the main system keeps
  // the electric CPSU name from the step above.
  Run.MainControls.Efficiency = 0;
  ChecklistValues(Run);
  EXPECT_FALSE(v.OtherFail);
  EXPECT_TRUE(v.OtherFailStr.isEmpty());
}

TEST_F(TChecklist, SmokeControlByAnyOfTheThreeFuels) {
  // 2 stands for a smoke control area and 1 for outside one. The area alone raises nothing; it
  // takes a fuel such as house coal as well.
  v.IntSmokelessArea = 2;
  ChecklistValues(Run);
  EXPECT_FALSE(v.ChecklistSmokeyFail);
  v.SecondFuelName = QStringLiteral("House coal");
  ChecklistValues(Run);
  EXPECT_TRUE(v.ChecklistSmokeyFail);
  v.IntSmokelessArea = 1; // not in a smoke control area
  ChecklistValues(Run);
  EXPECT_FALSE(v.ChecklistSmokeyFail);
}

// From the rows: a designed value passes at 10 and fails at 10.5, but 14 still passes in Scotland
// or for a small development. Otherwise 12 fails, also in Scotland, while a small development
// passes at 12 and fails at 15.5.
TEST_F(TChecklist, AirPressureTest) {
  const struct {
    bool AsDesigned;
    Countries Country;
    bool Small;
    double Q50;
    bool Fail;
  } cases[] = {{false, id_England, false, 12, true},  {false, id_England, true, 12, false},
               {false, id_England, true, 15.5, true}, {true, id_England, false, 10, false},
               {true, id_England, false, 10.5, true}, {true, id_Scotland, false, 14, false},
               {true, id_England, true, 14, false},   {false, id_Scotland, false, 12, true}};
  for (const auto &c : cases) {
    v.AsDesigned = c.AsDesigned;
    Dwelling.Country = c.Country;
    v.SmallDevelopmentNoPressureTesting = c.Small;
    d.L50Value = c.Q50;
    // 99 is a marker set afresh for each row: a designed dwelling must have it replaced by its
    // Q50, and otherwise it must survive the call.
    d.L50ToUseInCalculation = 99;
    ChecklistValues(Run);
    EXPECT_EQ(v.CheckListPressureTestFail, c.Fail) << c.AsDesigned << c.Country << c.Q50;
    EXPECT_DOUBLE_EQ(d.L50ToUseInCalculation, c.AsDesigned ? c.Q50 : 99);
    EXPECT_DOUBLE_EQ(d.NewMaxL50, 0);
  }
}

TEST_F(TChecklist, CylinderOfABoilerHeatedTank) {
  const double volume = d.TankVolumeRealToUseInCalculation;
  ASSERT_DOUBLE_EQ(volume, 120);
  d.InsulatedPrimary = false;
  d.zCylinderStat = false;
  d.SeperateTimerForDHW = false;
  ChecklistValues(Run);
  EXPECT_TRUE(v.CheckListInsulatedPrimaryFail);
  EXPECT_TRUE(v.CheckListCylinderStatFail);
  EXPECT_TRUE(v.CheckListNoIndTimeerForDHWFail);
  // At 120 litres this is about 1.441, which permits 2.305 for a boiler-heated cylinder and 1.844
  // for an immersion heater.
  const double a = 0.2 + 0.051 * std::pow(120.0, 2.0 / 3.0);
  EXPECT_NEAR(d.PermittedByDHCGCylinderLoss, 1.6 * a, 1e-12);
  EXPECT_NEAR(v.ChecklistCylinderLoss, d.Box[43] * d.Box[44] * d.Box[128], 1e-12);
  EXPECT_GT(v.ChecklistCylinderLoss, 0);
  EXPECT_EQ(v.ChecklistCylinderLossFail, v.ChecklistCylinderLoss - 1.6 * a > 0.0001);
  // An immersion heater is permitted less; a declared loss is taken as it is.
  d.TankHeater = id_DualElecImmersion;
  d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation = 2.5;
  ChecklistValues(Run);
  EXPECT_NEAR(d.PermittedByDHCGCylinderLoss, 1.28 * a, 1e-12);
  EXPECT_DOUBLE_EQ(v.ChecklistCylinderLoss, 2.5); // above 1.28 x 1.44
  EXPECT_TRUE(v.ChecklistCylinderLossFail);
  // The primary pipes and the timer are entered as before, but with an immersion heater they are
  // not counted.
  EXPECT_FALSE(v.CheckListInsulatedPrimaryFail);
  EXPECT_FALSE(v.CheckListNoIndTimeerForDHWFail);
}

TEST_F(TChecklist, PermittedLossOfStoresByTheirSource) {
  // At 120 litres the volume term is zero, so b is 2.8, and the electric CPSU is permitted 0.85 x
  // 2.8 = 2.38.
  const double b = 2.8 + 0.002 * (120 - 120.0);
  const double a = 0.2 + 0.051 * std::pow(120.0, 2.0 / 3.0);
  const struct {
    HotWaterSources Source;
    CombiBoilerTypes Combi;
    HotWaterHeatings Heater;
    FuelGroups MainFuel;
    double Permitted;
  } cases[] = {
      {id_HotWaterBoilerWithThermalStore, id_UndefinedCombiBoilerType, id_BoilerFeedz, id_Gas, b},
      {id_HotWaterCPSU, id_UndefinedCombiBoilerType, id_BoilerFeedz, id_Gas, b},
      {id_HotWaterCPSU, id_UndefinedCombiBoilerType, id_UndefinedHotWaterHeating, id_Electric,
       0.85 * b},
      {id_HotWaterCombiBoiler, id_CombiBoilerTypeStorageCombiPrim, id_UndefinedHotWaterHeating,
       id_Gas, b},
      {id_HotWaterCombiBoiler, id_CombiBoilerTypeStorageCombiSecond, id_UndefinedHotWaterHeating,
       id_Gas, 1.6 * a},
      {id_HotWaterFromMicroCHPOrDBHeatPump, id_UndefinedCombiBoilerType,
       id_UndefinedHotWaterHeating, id_Gas, 1.6 * a},
      {id_HotWaterCommunityHeating, id_UndefinedCombiBoilerType, id_UndefinedHotWaterHeating,
       id_Gas, 0},
      {id_HotWaterTank, id_UndefinedCombiBoilerType, id_HotWaterOnlyBoiler, id_Electric, 1.28 * a},
  };
  for (const auto &c : cases) {
    v.HotWaterSource = c.Source;
    d.SetCombiBoilerType(c.Combi);
    d.TankHeater = c.Heater;
    Run.MainSystem.FuelGroup = c.MainFuel;
    EXPECT_NEAR(PermittedCylinderLoss(Run), c.Permitted, 1e-12) << int(c.Source);
  }
  // A storage combi heats its store as a boiler; the dwelling keeps what was entered.
  v.HotWaterSource = id_HotWaterCombiBoiler;
  d.SetCombiBoilerType(id_CombiBoilerTypeStorageCombiPrim);
  d.TankHeater = id_UndefinedHotWaterHeating;
  EXPECT_EQ(CylinderHeaterOfRun(Run), id_BoilerFeedz);
  ChecklistValues(Run);
  EXPECT_EQ(d.TankHeater, id_UndefinedHotWaterHeating);
}

TEST_F(TChecklist, StoresLoseMoreThanTheirCylinder) {
  v.HotWaterSource = id_HotWaterCPSU;
  ChecklistValues(Run);
  EXPECT_NEAR(v.ChecklistCylinderLoss, d.Box[43] * d.Box[44] * d.Box[128] * 1.22, 1e-12);
}

TEST_F(TChecklist, AnInstantaneousHeaterHasNoCylinderResults) {
  v.HotWaterSource = id_HotWaterInstantAtPointOfUse;
  // These three fail the boiler-heated tank of the earlier test. Here there is no cylinder to
  // judge, and the uninsulated primary must not reach the list of other failures either.
  d.InsulatedPrimary = false;
  d.zCylinderStat = false;
  d.SeperateTimerForDHW = false;
  d.HotWaterTankInsulationThickness = 0;
  ChecklistValues(Run);
  EXPECT_FALSE(v.CheckListInsulatedPrimaryFail);
  EXPECT_FALSE(v.CheckListCylinderStatFail);
  EXPECT_FALSE(v.CheckListNoIndTimeerForDHWFail);
  EXPECT_FALSE(v.ChecklistCylinderLossFail);
  EXPECT_DOUBLE_EQ(d.PermittedByDHCGCylinderLoss, 0);
  EXPECT_FALSE(v.OtherFail);
}

TEST_F(TChecklist, SolarStoreAndSummerOverheating) {
  d.SolarPannelArea = 3;
  Run.DailyHotWaterVolume = 100;
  // The minimum is the smaller of 25 per m2 of panel and 0.8 of the daily volume: 25 x 3 = 75 is
  // below 0.8 x 100 = 80. A store of 74.9 is too small and one of exactly 75 is enough.
  HBox(d, 13) = 74.9;
  ChecklistValues(Run);
  EXPECT_DOUBLE_EQ(v.CheckListMinSolarHotWaterCylinderSize, 75);
  EXPECT_TRUE(v.CheckListSolarHotWaterCylinderTooSmallFail);
  HBox(d, 13) = 75;
  ChecklistValues(Run);
  EXPECT_FALSE(v.CheckListSolarHotWaterCylinderTooSmallFail);
  Run.DailyHotWaterVolume = 90; // 0.8 x 90 = 72 is below 25 x 3
  ChecklistValues(Run);
  EXPECT_DOUBLE_EQ(v.CheckListMinSolarHotWaterCylinderSize, 72);
  d.SolarPannelArea = 0;
  ChecklistValues(Run);
  EXPECT_DOUBLE_EQ(v.CheckListMinSolarHotWaterCylinderSize, 0);

  d.Tthreshold = 23.4;
  ChecklistValues(Run);
  EXPECT_FALSE(v.CheckListSummerOverheatingFail);
  d.Tthreshold = 23.5;
  ChecklistValues(Run);
  EXPECT_TRUE(v.CheckListSummerOverheatingFail);
  Dwelling.Country = id_Scotland;
  d.UseScotishSimplified = true;
  ChecklistValues(Run);
  EXPECT_FALSE(v.CheckListSummerOverheatingFail);
}
