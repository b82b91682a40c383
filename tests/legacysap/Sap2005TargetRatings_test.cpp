// The target reference dwelling and the ratings dwelling of an assessed SAP 2005 dwelling, the
// DER/TER comparison and the steps of the assessed dwelling's run.

#include "Sap2005Assessed.h"
#include "Sap2005AssessedEngine.h"
#include "Sap2005TestDwelling.h"

#include <algorithm>
#include <vector>

using namespace sap2005test;

namespace {

// The worksheet with the assessed dwelling's own steps, as the driver runs them; the target's
// and ratings' CO2 results are given by the test so that the copies can be told apart.
struct TAssessedRun : Sap2005EngineTest {
  TSAP_V98_Dwelling Dwelling{ActualDER_V98SAPTypes};
  TSAP_Data &d = *Dwelling.SAP_Data();
  TSAP_V9x_Data &v = *Dwelling.SAP_V9x_Data();
  TSAP_V98_Dwelling &Target = *Dwelling.TargetSAP_V98_Dwelling2;
  TSAP_V98_Dwelling &Ratings = *Dwelling.RattingsSAP_V98_Dwelling;
  inline static double TargetCh = 20, TargetCl = 2, RatingsDer = 18;
  inline static int TargetRuns = 0, RatingsRuns = 0;
  inline static QString CompanionRefusal;

  void SetUp() override {
    Sap2005EngineTest::SetUp();
    TargetRuns = RatingsRuns = 0;
    TargetCh = 20, TargetCl = 2, RatingsDer = 18;
    CompanionRefusal.clear();
    RegisterAssessedTestEngine([](TSAP_V98_Dwelling &dw, TSap2005Run &run) {
      if (dw.V98SAPType == TargetTER_V98_SAPTypes) {
        ++TargetRuns;
        run.D.Ch_value = TargetCh;
        run.D.zCl_value = TargetCl;
        run.D.NITypicalNewBuild = 55;
      }
      if (dw.V98SAPType == Ratings_V98SAPTypes) {
        ++RatingsRuns;
        dw.ActualDCER = RatingsDer;
      }
      if (dw.V98SAPType != ActualDER_V98SAPTypes && !CompanionRefusal.isEmpty())
        throw ESAPCalculationRefused(CompanionRefusal);
    });
    MakeSmallGasBoilerDwelling(Dwelling);
  }

  static TElement &Only(TSAP_V98_Dwelling &D, ElementTypes Type) {
    TElementCollection &elements = *D.GetElementCollection();
    TElement *found = nullptr;
    for (int i = 0; i < elements.Count(); ++i)
      if (elements.Objects(i)->ElementType == Type) {
        if (found)
          throw std::logic_error("more than one element of the type");
        found = elements.Objects(i);
      }
    if (!found)
      throw std::logic_error("no element of the type");
    return *found;
  }
  static std::vector<const TGlassElementV98 *> Openings(const TSAP_V98_Dwelling &D) {
    std::vector<const TGlassElementV98 *> all;
    const TElementCollection &elements = *D.GetElementCollection();
    for (int i = 0; i < elements.Count(); ++i) {
      const TGlassCollection &g = *elements.Objects(i)->GlassCollection;
      for (int j = 0; j < g.Count(); ++j)
        all.push_back(dynamic_cast<const TGlassElementV98 *>(g.Objects(j)));
    }
    return all;
  }
  // Replaces the dwelling's elements: walls of the given gross areas, a roof and a floor.
  void Walls(std::initializer_list<double> Areas, double Ru = 0) {
    Dwelling.ClearElements();
    for (double a : Areas) {
      TElement *wall = NewElement(id_ExposedWall, 0.3, a);
      wall->SetThermalResOfUnheatedSpace(Ru);
      AddElement(Dwelling, wall);
    }
    AddElement(Dwelling, NewElement(id_PitchedRoofsInsuBetweenJoist, 0.16, 40));
    AddElement(Dwelling, NewElement(id_GroundFloor, 0.25, 40));
  }
};

} // namespace

TEST_F(TAssessedRun, CommonRulesOfTheTarget) {
  Only(Dwelling, id_ExposedWall).SetUvalue(0.28);
  Only(Dwelling, id_GroundFloor).SetUvalue(0.18);
  AddElement(Dwelling, NewElement(id_PartyWall, 0.5, 20));
  Dwelling.RecalcV98(false, false, false);
  EXPECT_EQ(Target.V98SAPType, TargetTER_V98_SAPTypes);
  EXPECT_DOUBLE_EQ(Only(Target, id_ExposedWall).getUvalue(), 0.35);
  EXPECT_DOUBLE_EQ(Only(Target, id_PitchedRoofsInsuBetweenJoist).getUvalue(), 0.16);
  EXPECT_DOUBLE_EQ(Only(Target, id_GroundFloor).getUvalue(), 0.25);
  EXPECT_DOUBLE_EQ(Only(Target, id_PartyWall).getUvalue(), 0.5); // its own
  const TSAP_Data &t = *Target.SAP_Data();
  const TSAP_V9x_Data &tv = *Target.SAP_V9x_Data();
  EXPECT_EQ(tv.PrimeFuelName(), "Gas (mains)");
  EXPECT_EQ(tv.PrimeTypeName(), "Condensing with automatic ignition");
  EXPECT_DOUBLE_EQ(t.DeclaredSEDBUK, 78);
  EXPECT_EQ(tv.SecondTypeName, "Panel, convector or radiant heaters");
  EXPECT_EQ(tv.SecondFuelName, "Standard tariff");
  EXPECT_DOUBLE_EQ(t.L50Value, 10);
  EXPECT_EQ(tv.PressTest, id_PressTestSourceOfQ50);
  EXPECT_EQ(t.NumberOfFans, 2); // 80 m2 is not above 80
  EXPECT_DOUBLE_EQ(t.TankVolumeRealUserEntered, 150);
  EXPECT_DOUBLE_EQ(t.HotWaterTankInsulationThickness, 35);
  EXPECT_FALSE(t.InsulatedPrimary);
  EXPECT_DOUBLE_EQ(t.LowEnergyLightingFraction, 0.3);
  EXPECT_TRUE(t.UserSpecifiedHtb);
  EXPECT_NEAR(t.UserSpecifiedHtbValue, d.TotalExposedSurfaceArea * 0.11, 1e-12);
  EXPECT_GT(d.TotalExposedSurfaceArea, 0);
  EXPECT_EQ(t.zFloorAreaV98.Items, d.zFloorAreaV98.Items);
  EXPECT_EQ(Target.GetBuildingFaces(), Dwelling.GetBuildingFaces());
  // The CO2 results come back: the TER of a gas-heated English dwelling.
  EXPECT_DOUBLE_EQ(d.Target_Ch, TargetCh);
  EXPECT_DOUBLE_EQ(d.zTarget_Cl, TargetCl);
  EXPECT_DOUBLE_EQ(t.Target_Ch, TargetCh);
  EXPECT_DOUBLE_EQ(d.NITypicalNewBuild, 55);
  EXPECT_NEAR(Dwelling.getTCER(), (20 + 2) * 0.8, 1e-12);
  EXPECT_EQ(TargetRuns, 1);
}

TEST_F(TAssessedRun, ScottishPackagesOfTheTarget) {
  const struct {
    const char *Fuel;
    int Package;
    double Wall, Floor, Opening;
    GlassElementTypesNew Glazing;
    double Panel;
    HotWaterHeatings Heater;
  } cases[] = {
      {"Heating oil", 3, 0.25, 0.20, 1.7, id_DblAirLowEHard, 0, id_BoilerFeedz},
      {"Anthracite", 6, 0.20, 0.20, 1.5, id_DblAirLowESoft, 4, id_DualElecImmersion},
      {"Gas (mains)", 1, 0.25, 0.22, 1.8, id_DblAirLowEHard, 0, id_BoilerFeedz},
  };
  Dwelling.Country = id_Scotland;
  // the reference dwellings' boilers and secondary heaters of the three packages
  AddFixtureSystem(2, 1, 5, 127, "Condensing boiler", id_Oil, 84).NumberOfPumps = 1;
  HeatingSystemRecord &solid = AddFixtureSystem(
      3, 1, 6, 153, "Auto (gravity) feed independent boiler in heated space", id_Solid, 65);
  solid.HETASSpaceEfficiency = 70;
  solid.NumberOfPumps = 1;
  AddFixtureSystem(4, 4, 2, 633, "Closed room heater", id_Solid, 60);
  AddFixtureSystem(5, 1, 8, 204, "Air-to-water heat pump", id_Electric, 250).NumberOfPumps = 1;
  HeatingControls2005Table[1] = HeatingControls2005Table[0];
  HeatingControls2005Table[1].GroupCode = 8;
  HeatingControls2005Table[1].ControlsName = QStringLiteral("Programmer + room thermostat");
  for (const auto &c : cases) {
    v.SetPrimeFuelName(QString::fromLatin1(c.Fuel));
    Dwelling.RecalcV98(false, false, false);
    EXPECT_EQ(d.ScotishPackage, c.Package) << c.Fuel;
    EXPECT_DOUBLE_EQ(Only(Target, id_ExposedWall).getUvalue(), c.Wall) << c.Fuel;
    EXPECT_DOUBLE_EQ(Only(Target, id_GroundFloor).getUvalue(), c.Floor) << c.Fuel;
    EXPECT_DOUBLE_EQ(Only(Target, id_PitchedRoofsInsuBetweenJoist).getUvalue(), 0.16);
    const auto openings = Openings(Target);
    ASSERT_EQ(openings.size(), 2u);
    for (const TGlassElementV98 *o : openings) {
      EXPECT_DOUBLE_EQ(o->Uvalue, c.Opening) << c.Fuel;
      EXPECT_EQ(o->NewGlassElementType, c.Glazing) << c.Fuel;
    }
    const TSAP_Data &t = *Target.SAP_Data();
    EXPECT_DOUBLE_EQ(t.SolarPannelArea, c.Panel) << c.Fuel;
    EXPECT_EQ(t.TankHeater, c.Heater) << c.Fuel;
    if (c.Panel > 0) {
      EXPECT_EQ(t.SolarCollectorType, id_EvacTubeSolarCollectorType);
    }
    EXPECT_DOUBLE_EQ(t.LowEnergyLightingFraction, 0.5);
    EXPECT_EQ(Target.SAP_V9x_Data()->NumberOfFlues, c.Package == 1 ? 0 : 1);
    EXPECT_EQ(t.NumberOfFans, 3);
    // Scotland's TER has neither fuel factor nor reduction.
    EXPECT_DOUBLE_EQ(Dwelling.getTCER(), TargetCh + TargetCl);
  }
  // A fuel that is not in the table takes the empty row's package, grid electricity.
  v.SetPrimeFuelName(QStringLiteral("No such fuel"));
  Dwelling.RecalcV98(false, false, false);
  EXPECT_EQ(d.ScotishPackage, 4);
  // A main fuel without a package leaves no earlier package's heating in the target, whose
  // calculation then has no heating system to find: the assessed dwelling is not calculated.
  v.SetPrimeFuelName(QStringLiteral("Heat from CHP"));
  try {
    Dwelling.RecalcV98(false, false, false);
    ADD_FAILURE() << "calculated without the target's heating";
  } catch (const ESAPCalculationRefused &e) {
    EXPECT_TRUE(e.Text().startsWith("Error finding heating controls. The target reference "
                                    "dwelling of"))
        << e.Text().toStdString();
  }
  EXPECT_EQ(d.ScotishPackage, 0);
  EXPECT_TRUE(Target.SAP_V9x_Data()->PrimeFuelName().isEmpty());
  EXPECT_EQ(Target.SAP_V9x_Data()->SecondHeatingGroup, id_UndefinedHeatingSystemGroup);
}

TEST_F(TAssessedRun, ReferenceOpeningsOnTheLargestExposedWall) {
  d.zFloorAreaV98[2] = 50;
  d.zFloorAreaV98[5] = 50;
  Walls({25, 35});
  Dwelling.RecalcV98(false, false, false);
  const TElementCollection &elements = *Target.GetElementCollection();
  int walls = 0;
  for (int i = 0; i < elements.Count(); ++i) {
    const TElement &e = *elements.Objects(i);
    if (e.ElementType != id_ExposedWall)
      continue;
    ++walls;
    const TGlassCollection &g = *e.GlassCollection;
    if (e.getGrossArea() == 35) {
      ASSERT_EQ(g.Count(), 2);
      double window = 0, door = 0;
      for (int j = 0; j < g.Count(); ++j) {
        const auto &o = dynamic_cast<const TGlassElementV98 &>(*g.Objects(j));
        if (o.WindowRooflightDoorElement == id_Window) {
          window = o.Area;
          EXPECT_EQ(o.Description, "Reference Glazing");
        } else {
          door = o.Area;
          EXPECT_EQ(o.Description, "Reference Door");
          EXPECT_EQ(o.WindowRooflightDoorElement, id_SolidDoor);
        }
        EXPECT_DOUBLE_EQ(o.Uvalue, 2.0);
        EXPECT_EQ(o.SourceOfGlassUvalue, id_ManufactureDeclaired_SourceOfGlassUvalue);
        EXPECT_EQ(o.FaceOfBuilding, id_LeftRight);
        EXPECT_EQ(o.Overshading, 2);
      }
      EXPECT_NEAR(window, 23.15, 1e-9);
      EXPECT_NEAR(door, 1.85, 1e-9);
      EXPECT_NEAR(e.getNetArea(), 10, 1e-9);
    } else {
      EXPECT_EQ(g.Count(), 0);
    }
  }
  EXPECT_EQ(walls, 2);
}

TEST_F(TAssessedRun, ReferenceGlazingOfAFlatIsLimitedByItsWall) {
  d.zFloorAreaV98[2] = 60;
  d.zFloorAreaV98[5] = 0;
  d.zRoomHeightV98[5] = 0;
  Walls({10});
  Dwelling.RecalcV98(false, false, false);
  double g = 0;
  for (const TGlassElementV98 *o : Openings(Target))
    g += o->Area;
  EXPECT_NEAR(g, 10, 1e-9);
  EXPECT_NEAR(Only(Target, id_ExposedWall).getNetArea(), 0, 1e-9);
}

TEST_F(TAssessedRun, ReferenceGlazingLargerThanItsWallIsTakenFromTheOtherWalls) {
  // 80 m2 of floor: G = 0.25 x 80 = 20 m2, below the 60 m2 of exposed walls; all of it goes on
  // the first 15 m2 wall (a window of 20 - 1.85 = 18.15 and the door), which is left with
  // 15 - 20 = -5 m2, the walls together with 60 - 20 = 40 m2: the areas of one 60 m2 wall.
  Walls({15, 15, 15, 15});
  Dwelling.RecalcV98(false, false, false);
  const TElementCollection &elements = *Target.GetElementCollection();
  double window = 0, door = 0, walls = 0, chosen = 0;
  int withOpenings = 0;
  for (int i = 0; i < elements.Count(); ++i) {
    const TElement &e = *elements.Objects(i);
    if (e.ElementType != id_ExposedWall)
      continue;
    walls += e.getNetArea();
    if (e.GlassCollection->Count() == 0)
      continue;
    ++withOpenings;
    chosen = e.getNetArea();
    for (int j = 0; j < e.GlassCollection->Count(); ++j) {
      const auto &o = dynamic_cast<const TGlassElementV98 &>(*e.GlassCollection->Objects(j));
      (o.WindowRooflightDoorElement == id_Window ? window : door) += o.Area;
    }
  }
  ASSERT_EQ(withOpenings, 1);
  EXPECT_NEAR(window, 18.15, 1e-9);
  EXPECT_NEAR(door, 1.85, 1e-9);
  EXPECT_NEAR(chosen, -5, 1e-9);
  EXPECT_NEAR(walls, 40, 1e-9);

  // Losses and gains add up over the walls, so the TER is that of the same dwelling with one
  // 60 m2 wall, which takes the openings whole.
  RegisterAssessedTestEngine(); // the target's own results
  Dwelling.RecalcV98(false, false, false);
  const double fourWalls = Dwelling.getTCER();
  Walls({60});
  Dwelling.RecalcV98(false, false, false);
  const double oneWall = Dwelling.getTCER();
  EXPECT_GT(oneWall, 0);
  EXPECT_NEAR(fourWalls, oneWall, 1e-9);
}

TEST_F(TAssessedRun, ReferenceGlazingStopsAtTheWallsThatMayTakeIt) {
  // 80 m2 of floor gives 20 m2, which the 55 m2 of exposed walls would allow; but the 40 m2
  // wall on an unheated space takes no openings, so G stops at the other two, 8 + 7 = 15 m2:
  // a window of 13.15 on the 8 m2 wall, which keeps 8 - 15 = -7 m2, the two together 0 and
  // the wall on the unheated space all of its 40 m2.
  Walls({8, 7});
  TElement *unheated = NewElement(id_ExposedWall, 0.3, 40);
  unheated->SetThermalResOfUnheatedSpace(0.5);
  AddElement(Dwelling, unheated);
  Dwelling.RecalcV98(false, false, false);
  double g = 0, window = 0;
  for (const TGlassElementV98 *o : Openings(Target)) {
    g += o->Area;
    if (o->WindowRooflightDoorElement == id_Window)
      window = o->Area;
  }
  EXPECT_NEAR(g, 15, 1e-9);
  EXPECT_NEAR(window, 13.15, 1e-9);
  const TElementCollection &elements = *Target.GetElementCollection();
  double heatedSide = 0, unheatedSide = 0;
  int found = 0;
  for (int i = 0; i < elements.Count(); ++i) {
    const TElement &e = *elements.Objects(i);
    if (e.ElementType != id_ExposedWall)
      continue;
    ++found;
    (e.getThermalResOfUnheatedSpace() > 0 ? unheatedSide : heatedSide) += e.getNetArea();
    if (e.getGrossArea() == 8) {
      EXPECT_EQ(e.GlassCollection->Count(), 2);
      EXPECT_NEAR(e.getNetArea(), -7, 1e-9);
    }
  }
  EXPECT_EQ(found, 3);
  EXPECT_NEAR(heatedSide, 0, 1e-9);
  EXPECT_NEAR(unheatedSide, 40, 1e-9);
}

TEST_F(TAssessedRun, NetAreasGiveWhatTheWallCannotFromTheOtherWalls) {
  // The same four 15 m2 walls entered as net areas: a net area cannot be -5, so the first wall
  // gives its 15 m2 and the second the other 5 (15 - 5 = 10); the walls keep 40 m2 in all and
  // the TER is that of the gross walls.
  RegisterAssessedTestEngine(); // the target's own results
  Walls({15, 15, 15, 15});
  Dwelling.RecalcV98(false, false, false);
  const double gross = Dwelling.getTCER();
  Dwelling.ElementAreasAreGross = false;
  Dwelling.ClearElements();
  for (int i = 0; i < 4; ++i)
    AddElement(Dwelling,
               new TElement(id_ExposedWall, 0.3, 15, 0, 0, QString::number(i), 0, QString(), 0, 0,
                            0, false, false, QString(), 0, 0, 0, QString::number(i), QString()));
  AddElement(Dwelling, NewElement(id_PitchedRoofsInsuBetweenJoist, 0.16, 40));
  AddElement(Dwelling, NewElement(id_GroundFloor, 0.25, 40));
  Dwelling.RecalcV98(false, false, false);
  std::vector<double> walls;
  const TElementCollection &elements = *Target.GetElementCollection();
  for (int i = 0; i < elements.Count(); ++i)
    if (elements.Objects(i)->ElementType == id_ExposedWall)
      walls.push_back(elements.Objects(i)->getNetArea());
  std::sort(walls.begin(), walls.end());
  ASSERT_EQ(walls.size(), 4u);
  EXPECT_NEAR(walls[0], 0, 1e-9);
  EXPECT_NEAR(walls[1], 10, 1e-9);
  EXPECT_NEAR(walls[2], 15, 1e-9);
  EXPECT_NEAR(walls[3], 15, 1e-9);
  EXPECT_TRUE(FPrompts.Entries().empty()); // no negative area refused
  EXPECT_NEAR(Dwelling.getTCER(), gross, 1e-9);
}

TEST_F(TAssessedRun, NetAreasLoseTheOpeningsFromTheWall) {
  Dwelling.ElementAreasAreGross = false;
  Dwelling.ClearElements();
  TElement *wall =
      new TElement(id_ExposedWall, 0.3, 94, 0, 0, QStringLiteral("net wall"), 0, QString(), 0, 0, 0,
                   false, false, QString(), 0, 0, 0, QString(), QString());
  AddOpening(*wall, NewOpening(id_Window, 2.0, 16, id_Front));
  AddElement(Dwelling, wall);
  Dwelling.RecalcV98(false, false, false);
  const TElement &t = Only(Target, id_ExposedWall);
  EXPECT_FALSE(t.ElementAreasAreGross);
  EXPECT_NEAR(t.getGrossArea(), 110, 1e-9);
  EXPECT_NEAR(t.getNetArea(), 110 - 20, 1e-9);
}

TEST_F(TAssessedRun, WallsOnUnheatedSpacesTakeNoOpenings) {
  Walls({40, 50}, 0.5);
  Dwelling.RecalcV98(false, false, false);
  EXPECT_TRUE(Openings(Target).empty());
}

TEST_F(TAssessedRun, EqualWallsGiveTheOpeningsToTheFirstOfTheAssessedDwelling) {
  Walls({40, 40});
  const TElementCollection &assessed = *Dwelling.GetElementCollection();
  QString firstDescription;
  for (int i = 0; i < assessed.Count(); ++i)
    if (assessed.Objects(i)->ElementType == id_ExposedWall) {
      assessed.Objects(i)->ChangeDescription(QString::number(i));
      if (firstDescription.isEmpty())
        firstDescription = QString::number(i);
    }
  for (int round = 0; round < 3; ++round) {
    Dwelling.RecalcV98(false, false, false);
    const TElementCollection &elements = *Target.GetElementCollection();
    for (int i = 0; i < elements.Count(); ++i) {
      const TElement &e = *elements.Objects(i);
      if (e.ElementType == id_ExposedWall) {
        EXPECT_EQ(e.GlassCollection->Count(), e.Description == firstDescription ? 2 : 0);
      }
    }
  }
}

TEST_F(TAssessedRun, EverySecondRunRebuildsTheTargetAndTheRatingsFromScratch) {
  Dwelling.RecalcV98(false, false, false);
  QStringList firstGuids;
  for (int i = 0; i < Target.GetElementCollection()->Count(); ++i)
    firstGuids << Target.GetElementCollection()->Objects(i)->GUID;
  Only(Target, id_GroundFloor).SetUvalue(5); // a change that must not survive
  Dwelling.RecalcV98(false, false, false);
  EXPECT_EQ(Target.GetElementCollection()->Count(), 3);
  EXPECT_EQ(Ratings.GetElementCollection()->Count(), 3);
  EXPECT_EQ(Openings(Target).size(), 2u);
  EXPECT_EQ(Openings(Ratings).size(), 3u);
  EXPECT_DOUBLE_EQ(Only(Target, id_GroundFloor).getUvalue(), 0.25);
  for (int i = 0; i < Target.GetElementCollection()->Count(); ++i)
    EXPECT_FALSE(firstGuids.contains(Target.GetElementCollection()->Objects(i)->GUID));
  EXPECT_EQ(TargetRuns, 2);
  EXPECT_EQ(RatingsRuns, 2);
}

TEST_F(TAssessedRun, TwoRunsGiveIdenticalBoxesInAllThreeDwellings) {
  Dwelling.RecalcV98(false, false, false);
  const auto a = d.Box.Items, t = Target.SAP_Data()->Box.Items, r = Ratings.SAP_Data()->Box.Items;
  const auto z = d.ZCBoxes;
  Dwelling.RecalcV98(false, false, false);
  EXPECT_EQ(a, d.Box.Items);
  EXPECT_EQ(t, Target.SAP_Data()->Box.Items);
  EXPECT_EQ(r, Ratings.SAP_Data()->Box.Items);
  EXPECT_EQ(z, d.ZCBoxes);
}

TEST_F(TAssessedRun, RatingsDwellingAssumptions) {
  d.LowEnergyLightingFraction = 0.8;
  Dwelling.RecalcV98(false, false, false);
  const TSAP_V9x_Data &rv = *Ratings.SAP_V9x_Data();
  EXPECT_EQ(Ratings.V98SAPType, Ratings_V98SAPTypes);
  EXPECT_EQ(rv.SecondHeatingGroup, id_Room);
  EXPECT_EQ(rv.SecondSubGroupName, "Electric (direct acting)");
  EXPECT_EQ(rv.SecondTypeName, "Panel, convector or radiant heaters");
  EXPECT_EQ(rv.SecondFuelName, "Standard tariff");
  EXPECT_DOUBLE_EQ(Ratings.SAP_Data()->LowEnergyLightingFraction, 0.3);
  // The assessed dwelling keeps what was entered.
  EXPECT_EQ(v.SecondHeatingGroup, id_UndefinedHeatingSystemGroup);
  EXPECT_DOUBLE_EQ(d.LowEnergyLightingFraction, 0.8);
  // Its own secondary heating is kept.
  v.SecondHeatingGroup = id_Room;
  v.SecondSubGroupName = QStringLiteral("Electric (direct acting)");
  v.SecondTypeName = QStringLiteral("Fan heaters");
  v.SecondFuelName = QStringLiteral("Standard tariff");
  AddFixtureSystem(2, 4, 3, 692, "Fan heaters", id_Electric, 100);
  Dwelling.RecalcV98(false, false, false);
  EXPECT_EQ(rv.SecondTypeName, "Fan heaters");
}

TEST_F(TAssessedRun, AScottishRatingsDwellingHasNoStandInSecondaryHeating) {
  Dwelling.Country = id_Scotland;
  d.LowEnergyLightingFraction = 0.8;
  Dwelling.RecalcV98(false, false, false);
  const TSAP_V9x_Data &rv = *Ratings.SAP_V9x_Data();
  EXPECT_EQ(rv.SecondHeatingGroup, id_UndefinedHeatingSystemGroup);
  EXPECT_TRUE(rv.SecondSubGroupName.isEmpty());
  EXPECT_TRUE(rv.SecondTypeName.isEmpty());
  EXPECT_TRUE(rv.SecondFuelName.isEmpty());
  EXPECT_DOUBLE_EQ(Ratings.SAP_Data()->LowEnergyLightingFraction, 0.8);
}

TEST_F(TAssessedRun, DerOfTheRatingsDwellingAgainstTheTer) {
  TargetCh = 25.40 / 0.8, TargetCl = 0;
  RatingsDer = 25.41;
  Dwelling.RecalcV98(false, false, false);
  EXPECT_TRUE(v.ChecklistCIFail);
  RatingsDer = 25.40;
  Dwelling.RecalcV98(false, false, false);
  EXPECT_FALSE(v.ChecklistCIFail);
}

TEST_F(TAssessedRun, SubDwellingsTakeNoAssessedSteps) {
  Dwelling.RecalcV98(false, false, false);
  // Their own runs leave the checklist and zero-carbon values cleared.
  EXPECT_FALSE(Target.SAP_V9x_Data()->OtherFail);
  EXPECT_EQ(Target.SAP_Data()->ZCBoxes, (std::array<double, 8>{}));
  EXPECT_EQ(Ratings.SAP_Data()->ZCBoxes, (std::array<double, 8>{}));
  EXPECT_FALSE(Target.TargetSAP_V98_Dwelling2);
  // ... while the assessed dwelling's were computed.
  EXPECT_NE(d.ZCBoxes[1], 0);
}

// A companion that cannot be calculated gives no TER or DER: the assessed dwelling's run stops
// with the companion's reason instead of going on without them.
TEST_F(TAssessedRun, ACompanionThatCannotBeCalculatedStopsTheAssessedRunWithItsReason) {
  Dwelling.RecalcV98(false, false, false);
  TSap2005Run run(Dwelling, false, false, false);
  EXPECT_NO_THROW(TargetReferenceDwelling(run));
  EXPECT_NO_THROW(RatingsDwelling(run, false));
  CompanionRefusal = QStringLiteral("The target reference dwelling of \"A\" cannot be calculated");
  for (auto step : {&TargetReferenceDwelling, +[](TSap2005Run &R) { RatingsDwelling(R, false); }}) {
    TSap2005Run again(Dwelling, false, false, false);
    try {
      step(again);
      ADD_FAILURE() << "the step went on";
    } catch (const ESAPCalculationRefused &e) {
      EXPECT_EQ(e.Text(), CompanionRefusal);
    }
  }
}
