// The SAP 2001 worksheet engine: ventilation and fabric, water heating, fuel, costs, rating and
// CO2 against the worked values of the worksheet, heating lookups and repeated runs.

#include "OlderFuelTable.h"
#include "Sap2001Run.h"
#include "Sap2001TestDwelling.h"
#include "common.h"
#include "uPromptService.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace sap2001test;

namespace {

// Runs the SAP 2001 worksheet on small dwellings and compares its numbered boxes with values
// worked by hand. Run works on the dwelling directly, whatever NeedsRecalc says, and leaves the
// results in Box and in the dwelling's other result fields; a test then changes an input and runs
// again. The lookup tables, the registered engine and QuietMode are shared state, so the fixture
// or the test that sets them has to put them back. Lookup messages go to a recorder, where tests
// can read them.
class Sap2001Engine : public ::testing::Test {
protected:
  void SetUp() override {
    InstallFixtureTables();
    // This is the free function, which puts the worksheet engine behind the dwelling's getters;
    // the member of the same name in TearDown, given an empty engine, takes it out.
    RegisterSap2001Engine({});
  }
  void TearDown() override {
    ClearFixtureTables();
    TDwelling::RegisterSap2001Engine({});
  }
  static void Run(TDwelling &d) {
    TSap2001Run run(d);
    RunSap2001Worksheet(run);
  }

  // Has to come before FScoped, which holds its address until it is destroyed.
  TRecordingPromptService FPrompts;
  TScopedPromptService FScoped{&FPrompts};
};

// No heating chosen, one storey of 100 m2 and 2.5 m (250 m3), nothing else.
void MakeBox(TDwelling &d) {
  d.FloorArea[1] = 100;
  d.RoomHeight[1] = 2.5;
  d.HotWaterSource = id_HotWaterTank;
}

TEST_F(Sap2001Engine, NaturalVentilationOfTheWorkedCase) {
  TDwelling d;
  MakeBox(d);
  d.VentValues[1] = 2;
  d.VentValues[3] = 1;
  d.VentValues[5] = 2;
  d.VentValues[6] = 50;
  d.VentValues[4] = 2;
  d.ConstructionType = id_Masonry;
  d.FloorType = id_UnsealedTimber;
  d.DraughtLobby = id_NoDraughtLobby;
  d.PressTest = id_NoPressTest;
  d.VentType = id_Natural;
  Run(d);
  EXPECT_NEAR(d.Box[10], 0.36, 1e-12);
  EXPECT_NEAR(d.Box[18], 1.21, 1e-12);
  EXPECT_NEAR(d.Box[21], 0.85, 1e-12);
  // (18) x (21) = 1.21 x 0.85. A natural rate of 1 or more is used as it is; the next test has the
  // lower ones.
  EXPECT_NEAR(d.Box[25], 1.0285, 1e-12);
  // 250 m3 x 1.0285 x 0.33.
  EXPECT_NEAR(d.Box[36], 84.85125, 1e-9);
  EXPECT_TRUE(FPrompts.Texts().isEmpty()); // no heating chosen: no lookup message
  EXPECT_FALSE(d.NeedsRecalc);
}

TEST_F(Sap2001Engine, PressureTestAndLowNaturalRates) {
  struct Case {
    const char *name;
    BuildingVentilations vent;
    double permeability, b19, b25;
  } cases[] = {
      // (10) is 0: (19) is the permeability / 20, L = (19) with no sheltered side
      {"L 0.6 natural", id_Natural, 12, 0.6, 0.68},
      {"L 1.5 natural", id_Natural, 30, 1.5, 1.5},
      {"test of 10", id_Natural, 10, 0.5, 0.625},
      {"extract fans", id_MechNoRecover, 10, 0.5, 1.0},
      {"heat recovery", id_MechWithRecover, 10, 0.5, 0.67},
      {"undefined", id_UndefinedBuildingVentilation, 10, 0.5, 0},
  };
  for (const Case &c : cases) {
    TDwelling d;
    MakeBox(d);
    // No sheltered side, so the shelter factor leaves (19) unchanged.
    d.VentValues[4] = 0;
    d.VentValues[7] = c.permeability;
    d.PressTest = id_PressTest;
    d.VentType = c.vent;
    Run(d);
    EXPECT_NEAR(d.Box[19], c.b19, 1e-12) << c.name;
    // Natural rates below 1 become 0.5 + L x L / 2: 0.6 gives 0.5 + 0.18 = 0.68 and 0.5 gives
    // 0.625, while 1.5 stays. Extract fans add 0.5 to the 0.5, heat recovery adds 0.17, and an
    // undefined system gives no rate at all.
    EXPECT_NEAR(d.Box[25], c.b25, 1e-12) << c.name;
    EXPECT_NEAR(d.Box[36], 250 * c.b25 * 0.33, 1e-9) << c.name;
  }
}

TEST_F(Sap2001Engine, GlazingCountsNineTenthsOfItsLossExceptInSouthernIreland) {
  struct Case {
    Countries country;
    WindowRooflightDoorElements kind;
    double added;
  } cases[] = {{id_England, id_Window, 9},
               {id_SoutherIreland, id_Window, 10},
               {id_England, id_RLightDblOver70, 9},
               {id_England, id_SolidDoor, 10},
               {id_England, id_HalfGlazedDoor, 10}};
  for (const Case &c : cases) {
    TDwelling d;
    MakeBox(d);
    d.Country = c.country;
    TElement *wall = AddElement(d, id_ExposedWall, 0, 20); // the wall itself adds nothing
    AddOpening(*wall, id_DblAir, c.kind, 2.0, 5, id_N);    // factored UA 10
    Run(d);
    // Taking (36) off leaves the fabric loss alone: 5 m2 x 2.0 = 10, or nine tenths of it for
    // windows and rooflights. A half-glazed door counts as a door, in full.
    EXPECT_NEAR(d.Box[37] - d.Box[36], c.added, 1e-12) << int(c.country) << " " << int(c.kind);
    // The loss per m2 of the 100 m2 floor, which the living area temperature is later looked up
    // by.
    EXPECT_NEAR(d.Box[38], d.Box[37] / 100, 1e-12);
  }
}

TEST_F(Sap2001Engine, PrimaryLossOfABoilerFedCylinder) {
  struct Case {
    bool thermostat, insulated;
    double b48;
  } cases[] = {{true, true, 1.3}, {false, true, 2.2}, {true, false, 2.2}, {false, false, 4.4}};
  // Lacking either the thermostat or the insulation costs the same, 2.2. Lacking both costs 4.4,
  // more than the two increases of 0.9 added to 1.3 would give.
  for (const Case &c : cases) {
    TDwelling d;
    MakeSmallDwelling(d);
    d.zCylinderStat = c.thermostat;
    d.InsulatedPrimary = c.insulated;
    Run(d);
    EXPECT_DOUBLE_EQ(d.Box[48], c.b48) << c.thermostat << c.insulated;
    EXPECT_DOUBLE_EQ(d.Box[41], 110);
  }
  // a thermal store closely coupled loses nothing, a loose one 1.0 or 1.7
  for (const auto &[coupling, insulated, b48] :
       {std::tuple{id_CloseCoupledThermalStore, true, 0.0},
        std::tuple{id_LooseCoupledThermalStore, true, 1.0},
        std::tuple{id_LooseCoupledThermalStore, false, 1.7}}) {
    TDwelling d;
    MakeSmallDwelling(d);
    d.HotWaterSource = id_HotWaterBoilerWithThermalStore;
    d.ThermalStoreCoupling = coupling;
    d.InsulatedPrimary = insulated;
    Run(d);
    EXPECT_DOUBLE_EQ(d.Box[48], b48);
  }
}

TEST_F(Sap2001Engine, CombisWithoutAndWithKeepHot) {
  TDwelling instant;
  MakeSmallDwelling(instant);
  instant.HotWaterSource = id_HotWaterCombiBoiler;
  instant.CombiBoilerType = id_CombiBoilerTypeInstantCombi;
  Run(instant);
  // Without a store or a keep-hot there is nothing to lose heat from, so these boxes must be
  // exactly 0.
  for (int box : {41, 42, 43, 47, 48})
    EXPECT_EQ(instant.Box[box], 0) << box;
  // Fuel is heat x 100 / efficiency, the efficiency being in per cent.
  EXPECT_NEAR(instant.Box[51], instant.Box[49] * 100 / instant.Box[50], 1e-12);

  TDwelling keepHot;
  MakeSmallDwelling(keepHot);
  keepHot.HotWaterSource = id_HotWaterCombiBoiler;
  keepHot.CombiBoilerType = id_CombiBoilerTypeInstantCombi;
  keepHot.TankVolumeReal = 0;
  keepHot.SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
  keepHot.DeclaredSEDBUK = 88;
  keepHot.SEDBUKKeepHot = id_KeepHotTimed;
  keepHot.SEDBUKKeepHotFuel = id_KeepHotElec;
  Run(keepHot);
  EXPECT_DOUBLE_EQ(keepHot.Box[48], 0.8);
  // (50) is the divisor below, and other systems can leave it at 0 or -1.
  ASSERT_GT(keepHot.Box[50], 0);
  // the keep-hot's 0.8 GJ are charged as electricity, not as water-heating fuel
  EXPECT_NEAR(keepHot.Box[51], (keepHot.Box[49] - 0.8) * 100 / keepHot.Box[50], 1e-12);
  const double pumps =
      keepHot.Box[145] + keepHot.Box[121] + keepHot.Box[122] + keepHot.Box[123] + keepHot.Box[124];
  // The 0.8 taken out of the water-heating fuel comes back here among the pumps' electricity, so
  // it is counted once.
  EXPECT_NEAR(keepHot.Box[87], pumps + 0.8, 1e-12);
}

TEST_F(Sap2001Engine, HeatPumpHeatsHalfTheWater) {
  TDwelling d;
  MakeSmallDwelling(d);
  d.PrimeSubGroupName = kHeatPumps;
  d.PrimeTypeName = kHeatPump;
  d.PrimeFuelName = QStringLiteral("Electricity (standard tariff)");
  Run(d);
  EXPECT_EQ(d.SpaceHeatingUnadjustedEfficiency, 250);
  // The value -1 says that no single efficiency applies, so (51) must not be worked out by
  // dividing by (50).
  EXPECT_EQ(d.Box[50], -1);
  // Half the water at 250 % and half at 100 %: 0.5 / 2.5 + 0.5 / 1 = 0.7.
  EXPECT_NEAR(d.Box[51], d.Box[49] * 0.7, 1e-12);
}

TEST_F(Sap2001Engine, LivingAreaTemperatureTakesTheTableEnds) {
  // heat loss parameters below 1 and above 6 read the table at 1 and 6
  for (const auto &[area, expected] : {std::pair{100000.0, 18.88}, std::pair{1.0, 17.78}}) {
    TDwelling d;
    // The heat loss parameter is the loss over the floor area, so a huge floor brings it below 1
    // and a floor of 1 m2 above 6.
    MakeSmallDwelling(d);
    d.FloorArea[1] = area;
    // Without the second storey, the first alone is the total floor area.
    d.FloorArea[2] = 0;
    Run(d);
    EXPECT_DOUBLE_EQ(d.Box[70], expected) << area;
  }
}

TEST_F(Sap2001Engine, SapValueOfTheEnergyCostFactor) {
  // (99) = ((97) x 1.05 - 30) / (TFA + 45): a TFA that makes (99) 1 gives SAP 97
  TDwelling d;
  MakeSmallDwelling(d);
  Run(d);
  const double cost = d.Box[97];
  // Keeps the floor area worked out below above zero.
  ASSERT_GT(cost * 1.05 - 30, 45);
  d.FloorArea[2] = 0;
  // The formula solved for the area, with (99) = 1: TFA = (97) x 1.05 - 30 - 45.
  d.FloorArea[1] = cost * 1.05 - 30 - 45;
  Run(d);
  // the costs change with the area; rerun until (99) is close to 1
  for (int i = 0; i < 50; ++i) {
    // Each round puts the latest cost into the solved formula, so area and cost settle on a pair
    // that agrees; the 1e-9 below needs the rounds.
    d.FloorArea[1] = d.Box[97] * 1.05 - 30 - 45;
    Run(d);
  }
  EXPECT_NEAR(d.Box[99], 1, 1e-9);
  EXPECT_NEAR(d.ActualSAP, 97, 1e-6);
  EXPECT_EQ(d.Box[100], 97);

  TDwelling empty; // no heating: no costs, (99) below 0
  MakeBox(empty);
  Run(empty);
  // With no cost the formula gives -30 / (100 + 45), about -0.21. The SAP value is then set to 0,
  // and the rating in (100) is lifted to its lowest value, 1.
  EXPECT_LE(empty.Box[99], 0);
  EXPECT_EQ(empty.ActualSAP, 0);
  EXPECT_EQ(empty.Box[100], 1);
}

TEST_F(Sap2001Engine, FuelsPricesAndStandingCharges) {
  TDwelling d;
  MakeSmallDwelling(d);
  Run(d);
  // Fuel 1 is mains gas, the main fuel of the small dwelling.
  const double gasStanding = GetOldFuelStandingCharge(1, id_England);
  EXPECT_NEAR(d.Box[96], gasStanding, 1e-12);
  EXPECT_NEAR(d.Box[88], d.Box[85] * GetOldFuelUnitPrice(1, id_England), 1e-12);

  // a gas fire as secondary system: the same fuel adds no second standing charge
  d.SecondHeatingGroup = id_Room;
  d.SecondSubGroupName = kRoomGas;
  d.SecondTypeName = kGasFire;
  d.SecondFuelName = kGas;
  d.SecondControlsName = QStringLiteral("None");
  Run(d);
  EXPECT_DOUBLE_EQ(d.SecondFraction, 0.15); // row 1, column 1
  EXPECT_NEAR(d.Box[96], gasStanding, 1e-12);
  // The secondary system gives 15 % of the heat in (81), and the gas fire turns fuel into heat at
  // 60 %.
  EXPECT_NEAR(d.Box[86], 0.15 * d.Box[81] * 100 / 60, 1e-12);

  // "Electricity (on-peak)" as main fuel is priced as fuel 11
  d.PrimeFuelName = QStringLiteral("Electricity (on-peak)");
  Run(d);
  EXPECT_NEAR(d.Box[88], d.Box[85] * GetOldFuelUnitPrice(11, id_England), 1e-12);

  // Row 6 and column 4 have no fraction and answer 0.
  EXPECT_EQ(Sap2001SecondaryFraction(6, 1), 0);
  EXPECT_EQ(Sap2001SecondaryFraction(1, 4), 0);
  EXPECT_EQ(Sap2001SecondaryFraction(2, 1), 0.3);
}

TEST_F(Sap2001Engine, CommunityHeating) {
  // The scheme's own rows (the test's, as every SAP 2001 row): its boilers at 80 % and controls
  // without an efficiency adjustment, so that the scheme's heat is counted.
  HeatingSystemRecord scheme;
  scheme.GroupCode = 6;
  scheme.SubGroupCode = 1;
  scheme.SystemCode = 1;
  scheme.zSystemName = QStringLiteral("Community boilers");
  scheme.Table4HeatingType = 1;
  scheme.SpaceEfficiency = 80;
  scheme.Responsiveness = 1;
  // The tables are global and searched during the run, so both rows have to be in place before it.
  HeatingSystemsTable[4] = scheme;
  HeatingControlsRecord charging;
  charging.GroupCode = 6;
  charging.OrderCode = 5;
  charging.ControlsName = QStringLiteral("Flat rate charging, programmer and TRVs");
  charging.ControlCode = 2;
  HeatingControlsTable[2] = charging;
  TDwelling d;
  MakeSmallDwelling(d);
  d.PrimeHeatingGroup = id_zCommunityHeatingscheme;
  d.PrimeSubGroupName = QStringLiteral("All");
  // The names are the lookup keys. Taking them from the rows keeps both sides equal.
  d.PrimeTypeName = scheme.zSystemName;
  d.PrimeControlsName = charging.ControlsName;
  d.PrimeFuelName = QStringLiteral("Community scheme, Heat from boilers");
  d.ComunityHeatDistSystem = -1;
  d.FractionHeatFromCHP = 0.4;
  d.CHPFuelName = QStringLiteral("Waste heat from power stations");
  Run(d);
  // A failed lookup would also leave boxes at 0, so it is ruled out before the zeros below are
  // checked.
  EXPECT_TRUE(FPrompts.Texts().isEmpty()) << FPrompts.Texts().join(u' ').toStdString();
  ASSERT_DOUBLE_EQ(d.Box[82], 80); // the scheme's boilers were found
  // There is heat to supply, so the zeros below come from the loss factor.
  ASSERT_GT(d.Box[81], 0);
  // no distribution system: a loss factor of 0, so no heat from the scheme
  EXPECT_EQ(d.Box[85], 0);
  for (int box : {86, 87, 91, 92})
    EXPECT_EQ(d.Box[box], 0) << box;
  EXPECT_EQ(d.Box[107], 5.0); // waste heat credits 5 kg/GJ

  // the boilers' fuel factor is -1: a negative total counts 1.0 kg
  d.ComunityHeatDistSystem = 0;
  d.CHPFuelName = QStringLiteral("Gas (mains)");
  d.ElecEffOfCHP = 0.3;
  d.HeatEffOfCHP = 0.5;
  // With 1 % from CHP, 99 % of the heat carries the boilers' factor of -1, enough to bring the
  // total below 0.
  d.FractionHeatFromCHP = 0.01;
  d.TankHeater = id_BoilerFeedz;
  d.HotWaterSource = id_HotWaterInstantAtPointOfUse; // (50) 100 %: water heating to count
  // (107) = (54 / 0.3 - 115) / (0.5 / 0.3) = 39
  Run(d);
  // Each GJ of electricity takes 54 / 0.3 = 180 kg of fuel emissions, less the 115 credited,
  // leaving 65. It comes with 0.5 / 0.3 = 1.667 GJ of heat, and 65 / 1.667 = 39.
  EXPECT_NEAR(d.Box[107], 39, 1e-9);
  EXPECT_DOUBLE_EQ(d.Box[85], 1.2);
  // heat from CHP and from the boilers: (81) x fraction x 100 / 80 x 1.2
  ASSERT_GT(d.Box[81], 0);
  // The 80 is the efficiency of the scheme row above, and the 1.2 is the loss factor just checked
  // in (85).
  EXPECT_NEAR(d.Box[86], d.Box[81] * 0.01 * 100 / 80 * 1.2, 1e-12);
  EXPECT_NEAR(d.Box[87], d.Box[81] * 0.99 * 100 / 80 * 1.2, 1e-12);
  // the boilers' heat at -1 kg/GJ outweighs the CHP's: the total is negative
  const double total = d.Box[108] + d.Box[109] + d.Box[110] + d.Box[111] + d.Box[112] + d.Box[113];
  // Were the total positive, the check of the lower limit would prove nothing.
  ASSERT_LT(total, 0);
  EXPECT_EQ(d.Box[114], 1.0);
}

TEST_F(Sap2001Engine, LookupsThatFailAreToldUnlessQuiet) {
  TDwelling d;
  MakeSmallDwelling(d);
  d.PrimeTypeName = QStringLiteral("Not in the table");
  d.PrimeControlsName = QStringLiteral("Nor these");
  Run(d);
  // The order counts: the controls are looked up before the system. Both misses are told in one
  // run, as the first does not stop it.
  EXPECT_EQ(FPrompts.Texts(),
            QStringList({"Error finding heating controls.", "Error finding heating system."}));
  EXPECT_EQ(d.Box[70], 0); // an empty record: no table row
  // Drops the two messages of the first run, so that anything recorded later belongs to the quiet
  // one.
  FPrompts.Clear();
  QuietMode = true;
  Run(d);
  // The flag is global; left set, it would silence the lookups of later tests.
  QuietMode = false;
  EXPECT_TRUE(FPrompts.Texts().isEmpty());
}

TEST_F(Sap2001Engine, RunsChangeNoInputAndRepeatBitForBit) {
  struct Case {
    const char *name;
    void (*setup)(TDwelling &);
  } cases[] = {
      {"storage combi",
       [](TDwelling &d) {
         d.HotWaterSource = id_HotWaterCombiBoiler;
         d.CombiBoilerType = id_CombiBoilerTypeStorageCombiPrim;
         // No tank heater is chosen here, and the run must not leave one of its own choice in the
         // dwelling.
         d.TankHeater = id_UndefinedHotWaterHeating;
       }},
      {"electric CPSU",
       [](TDwelling &d) {
         // Starts from a complete row, so only the fields that make it an electric CPSU need
         // setting.
         HeatingSystemsTable[3] = HeatingSystemsTable[0];
         HeatingSystemsTable[3].SubGroupCode = 7;
         HeatingSystemsTable[3].SystemCode = 5;
         HeatingSystemsTable[3].zSystemName = QStringLiteral("Electric CPSU");
         HeatingSystemsTable[3].FuelGroup = id_Electric;
         d.PrimeSubGroupName = QStringLiteral("Electric boilers");
         d.PrimeTypeName = QStringLiteral("Electric CPSU");
         d.PrimeFuelName = QStringLiteral("Electricity 10 hour tariff (off-peak)");
         d.HotWaterSource = id_HotWaterCPSU;
         d.SecondHeatingGroup = id_Room;
         d.SecondSubGroupName = kRoomGas;
         d.SecondTypeName = kGasFire;
         d.SecondFuelName = kGas;
       }},
  };
  for (const Case &c : cases) {
    TDwelling d;
    MakeSmallDwelling(d);
    c.setup(d);
    // Inputs are noted before the run, to show that whatever the engine assumes for these systems
    // is not written back.
    const HotWaterHeatings tankHeater = d.TankHeater;
    const QString secondFuel = d.SecondFuelName;
    const HeatingSystemGroups secondGroup = d.SecondHeatingGroup;
    Run(d);
    const auto first = d.Box;
    const double sap = d.ActualSAP, ci = d.ActualCarbonIndex;
    EXPECT_EQ(d.TankHeater, tankHeater) << c.name;
    EXPECT_EQ(d.SecondFuelName, secondFuel) << c.name;
    EXPECT_EQ(d.SecondHeatingGroup, secondGroup) << c.name;

    TDwelling other; // another dwelling in between leaves nothing behind
    MakeSmallDwelling(other);
    Run(other);
    Run(d);
    // Bytes are compared, which is stricter than ==: 0 and -0 count as different, and an unchanged
    // NaN as equal.
    for (int n = 7; n <= 145; ++n)
      EXPECT_EQ(std::memcmp(&first[n], &d.Box[n], sizeof(double)), 0) << c.name << " " << n;
    EXPECT_EQ(d.ActualSAP, sap) << c.name;
    EXPECT_EQ(d.ActualCarbonIndex, ci) << c.name;
  }
}

TEST_F(Sap2001Engine, TheDwellingRecalculatesThroughTheRegisteredEngine) {
  TDwelling d;
  MakeSmallDwelling(d);
  ASSERT_TRUE(d.NeedsRecalc);
  // The getter finds the dwelling out of date and calls the engine registered in SetUp; no test
  // code runs the worksheet here.
  const int rating = d.getSAPrating();
  EXPECT_FALSE(d.NeedsRecalc);
  EXPECT_GE(rating, 1);
  EXPECT_EQ(rating, int(d.Box[100]));
  // For this dwelling (107) is the carbon index, while in CommunityHeating it holds the CO2 factor
  // of the CHP heat. A box number means something only together with the kind of heating.
  EXPECT_DOUBLE_EQ(d.getCarbonIndexValue(), d.Box[107]);
}

} // namespace
