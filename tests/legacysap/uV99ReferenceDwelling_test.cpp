// The reference dwelling of the TER (England, Wales, Northern Ireland), tested by what the target
// companion holds after it is built.
#include "Sap_VarLookups.h"
#include "V99TestDwelling.h"
#include "uThermalBridgeJunctions.h"
#include "uV99ReferenceDwelling.h"
#include "uV99WaterHeating.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// Builds an assessed dwelling, derives the reference dwelling from it into the target companion,
// and compares the elements, openings, heating and ventilation found there with expected values.
// Make creates a fresh dwelling, a test then adds elements and settings, and Build fills the
// companion, after which the accessors read it. The companion belongs to the dwelling, so pointers
// and references into it end with the next Make, and element pointers should be fetched again
// after each Build. Versions 990 and 991 follow one set of rules and 992 another, which is why
// most tests fix the version first.
class V99ReferenceDwellingTest : public ::testing::Test {
protected:
  // Replaces the whole dwelling, so nothing carries over from an earlier pass. The floor area is
  // entered both for a storey and as the total because the rules read them separately, and the
  // exposed surface of 200 m2 is the base for the thermal bridging value.
  void Make(int Version, double FloorArea) {
    D = std::make_unique<TSAP_V99_Dwelling>(ActualDER_V98SAPTypes);
    D->SetSAPVersion(Version);
    Data().zFloorAreaV98[2] = FloorArea;
    Data().SetTotalFloorArea(FloorArea);
    Data().TotalExposedSurfaceArea = 200;
  }
  TSAP_V99_Dwelling &T() { return *D->TargetSAP_V99_Dwelling2; }
  TSAP_Data &Data() { return *D->GetSAP_Data(); }
  TSAP_V9x_Data &V9x() { return *D->GetSAP_V9x_Data(); }
  TSAP_Data &TData() { return *T().GetSAP_Data(); }
  TSAP_V9x_Data &TV9x() { return *T().GetSAP_V9x_Data(); }
  // Calls the builder directly. It can be repeated on the same dwelling, and the companion's
  // earlier elements are then replaced.
  void Build() { BuildReferenceDwelling(*D, T()); }

  // Gives the elements in collection order, which is not the order in which a test added them. The
  // pointers are not owned by the caller.
  std::vector<TElement *> Elements(ElementTypes Type) {
    std::vector<TElement *> out;
    const TElementCollection *c = T().GetElementCollection();
    for (int i = 0; c && i < c->Count(); ++i)
      if (c->Objects(i)->ElementType == Type)
        out.push_back(c->Objects(i));
    return out;
  }
  // The cast gives a null pointer for an opening of another class, so callers that use the result
  // directly rely on every opening being a TGlassElementV98.
  static std::vector<const TGlassElementV98 *> Openings(const TElement &e) {
    std::vector<const TGlassElementV98 *> out;
    for (int j = 0; j < e.GlassCollection->Count(); ++j)
      out.push_back(dynamic_cast<const TGlassElementV98 *>(e.GlassCollection->Objects(j)));
    return out;
  }
  // Returns the first opening with this description, or nullptr, which the caller has to check
  // before use.
  static const TGlassElementV98 *Named(const TElement &e, const QString &Description) {
    for (const TGlassElementV98 *o : Openings(e))
      if (o->Description == Description)
        return o;
    return nullptr;
  }

  std::unique_ptr<TSAP_V99_Dwelling> D;
};

// Before 992 all exposed walls become one wall with a U-value of 0.35, and the real openings are
// replaced by one door of 1.85 m2 and one window. Together these take a quarter of the floor area:
// 25 - 1.85 = 23.15 m2 of glazing.
TEST_F(V99ReferenceDwellingTest, Sap2009WallsMergeIntoOneWithTheReferenceOpenings) {
  for (bool gross : {true, false}) {
    Make(990, 100);
    D->ElementAreasAreGross = gross;
    TElement *front = AddElement(*D, id_ExposedWall, 0.28, 30);
    AddOpening(*front, id_Window, id_DblAirLowESoft, 1.6, 5); // not copied
    AddElement(*D, id_ExposedWall, 0.3, 30 - 5);
    AddElement(*D, id_FlatRoofz, 0.2, 50);
    AddElement(*D, id_PartyWall, 0.5, 40);
    AddElement(*D, id_VehicelDoorsz, 1.5, 4);
    // Put into the companion beforehand to show that elements left there do not survive the build.
    AddElement(T(), id_GroundFloor, 1, 1); // cleared before the build
    Build();

    const auto walls = Elements(id_ExposedWall);
    ASSERT_EQ(walls.size(), 1u);
    const TElement &wall = *walls[0];
    EXPECT_DOUBLE_EQ(wall.getUvalue(), 0.35);
    // The two results differ by exactly the reference openings, 23.15 + 1.85 = 25 m2: a net wall
    // area is entered as 60 - 25 = 35.
    EXPECT_NEAR(wall.getUserEnteredArea(), gross ? 60 : 35, 1e-9) << gross;
    const TGlassElementV98 *glazing = Named(wall, "Reference Glazing");
    const TGlassElementV98 *door = Named(wall, "Reference Door");
    ASSERT_TRUE(glazing && door);
    EXPECT_NEAR(glazing->Area, 23.15, 1e-9);
    EXPECT_DOUBLE_EQ(door->Area, 1.85);
    for (const TGlassElementV98 *o : {glazing, door}) {
      EXPECT_DOUBLE_EQ(o->Uvalue, 2.0);
      EXPECT_EQ(o->NewGlassElementType, id_DblAirLowEHard);
      EXPECT_EQ(o->FaceOfBuilding, id_LeftRight);
      EXPECT_EQ(o->Frame, id_PVCU);
      EXPECT_EQ(o->Overshading, 2);
      EXPECT_DOUBLE_EQ(o->OverheatingFractionOfDaylightHoursClosed, 1);
      EXPECT_EQ(o->SourceOfGlassUvalue, id_ManufactureDeclaired_SourceOfGlassUvalue);
    }
    EXPECT_EQ(glazing->WindowRooflightDoorElement, id_Window);
    EXPECT_EQ(door->WindowRooflightDoorElement, id_SolidDoor);
    EXPECT_DOUBLE_EQ(Elements(id_FlatRoofz).at(0)->getUvalue(), 0.16);
    // Party walls get no heat loss, whereas vehicle doors have no reference value here and keep
    // the 1.5 of the dwelling.
    EXPECT_DOUBLE_EQ(Elements(id_PartyWall).at(0)->getUvalue(), 0);
    EXPECT_DOUBLE_EQ(Elements(id_VehicelDoorsz).at(0)->getUvalue(), 1.5);
    EXPECT_TRUE(Elements(id_GroundFloor).empty());
    EXPECT_DOUBLE_EQ(TData().L50Value, 10);
    EXPECT_EQ(TData().NumberOfFans, 3);
    // Thermal bridging is a flat 0.11 on the exposed surface set in Make, so 0.11 x 200 = 22.
    EXPECT_NEAR(TData().UserSpecifiedHtbValue, 0.11 * 200, 1e-9);
    EXPECT_EQ(TV9x().SecondHeatingGroup, id_Room);
    EXPECT_DOUBLE_EQ(TData().DeclaredSEDBUK, 78.0);
    EXPECT_EQ(T().V98SAPType, TargetTER_V98_SAPTypes);
  }
}

// Elements of one type are summed in list order, and the list is sorted by type letter and
// GUID: with random GUIDs every build of the same dwelling summed its roofs in another order.
TEST_F(V99ReferenceDwellingTest, ElementsOfOneTypeKeepTheOrderOfTheAssessedDwelling) {
  for (int version : {990, 992}) {
    SCOPED_TRACE(version);
    Make(version, 100);
    // All areas differ, so any change of order shows up in the comparison.
    for (double area : {11.0, 7.0, 13.0, 5.0, 17.0, 3.0})
      AddElement(*D, id_FlatRoofz, 0.2, area);
    // Read back from the collection instead of taken from the list above, because the collection
    // sorts its elements and the order of adding is lost.
    std::vector<double> assessed;
    for (int i = 0; i < D->GetElementCollection()->Count(); ++i)
      assessed.push_back(D->GetElementCollection()->Objects(i)->getUserEnteredArea());

    std::vector<QString> firstGuids;
    // The second pass builds again from the same dwelling. The GUIDs must be distinct within a
    // build and equal between builds, because they decide the sorting and with it the order in
    // which the areas are summed.
    for (int build = 0; build < 2; ++build) {
      Build();
      const auto roofs = Elements(id_FlatRoofz);
      ASSERT_EQ(roofs.size(), assessed.size());
      std::vector<double> areas;
      std::vector<QString> guids;
      for (const TElement *e : roofs) {
        areas.push_back(e->getUserEnteredArea());
        guids.push_back(e->GUID);
      }
      EXPECT_EQ(areas, assessed);
      EXPECT_EQ(std::set<QString>(guids.begin(), guids.end()).size(), guids.size());
      if (build == 0)
        firstGuids = guids;
      else
        EXPECT_EQ(guids, firstGuids);
    }
  }
}

// The window is what remains of a quarter of the floor area after the door, held between zero and
// the wall. With 100 m2 of floor it would be 23.15, but a 20 m2 wall leaves 20 - 1.85 = 18.15.
// With 6 m2 of floor, 1.5 - 1.85 is negative and becomes 0.
TEST_F(V99ReferenceDwellingTest, GlazingLimitedToTheWallAndNeverNegative) {
  struct Case {
    double FloorArea, WallArea, Window;
  };
  for (const Case &c : {Case{100, 20, 18.15}, Case{6, 20, 0}}) {
    Make(991, c.FloorArea);
    D->ElementAreasAreGross = true;
    AddElement(*D, id_ExposedWall, 0.3, c.WallArea);
    Build();
    const TElement &wall = *Elements(id_ExposedWall).at(0);
    EXPECT_NEAR(Named(wall, "Reference Glazing")->Area, c.Window, 1e-9) << c.FloorArea;
    EXPECT_DOUBLE_EQ(Named(wall, "Reference Door")->Area, 1.85);
  }
}

// At 992 the walls and openings are copied and the glazing is scaled down only when the openings
// exceed a quarter of the floor area. Windows of 20 m2 stay as they are. Windows of 30 with 2 m2
// of solid door give f = 23 / 30, so each window of 15 becomes 11.5 while the door keeps its 2 m2.
TEST_F(V99ReferenceDwellingTest, Sap2012OpeningsScaledToAQuarterOfTheFloorArea) {
  struct Case {
    double Windows; // two windows of half each
    double SolidDoors;
    double f;
  };
  for (const Case &c : {Case{20, 0, 1}, Case{30, 2, (25.0 - 2) / (32 - 2)}}) {
    Make(992, 100);
    TElement *wall = AddElement(*D, id_ExposedWall, 0.28, 80);
    AddOpening(*wall, id_Window, id_DblAirLowEHard, 1.6, c.Windows / 2);
    AddOpening(*wall, id_Window, id_DblAirLowEHard, 1.6, c.Windows / 2);
    if (c.SolidDoors > 0)
      AddOpening(*wall, id_SolidDoor, id_NewzUndefinedGlassElementType, 3, c.SolidDoors);
    // The curtain wall has no openings and must stay an element of its own; at 992 walls are not
    // merged.
    TElement *curtain = AddElement(*D, id_ExposedWall, 1.0, 0, 0, true);
    (void)curtain;
    AddElement(*D, id_GroundFloor, 0.2, 50);
    EXPECT_NEAR(NotionalGlazingScale(*D), c.f, 1e-12);
    Build();
    const auto walls = Elements(id_ExposedWall);
    ASSERT_EQ(walls.size(), 2u);
    // The sorting decides which wall comes first, so the ordinary wall is recognised by having
    // openings.
    const TElement &copy = walls[0]->GlassCollection->Count() ? *walls[0] : *walls[1];
    EXPECT_DOUBLE_EQ(copy.getUvalue(), 0.18);
    EXPECT_DOUBLE_EQ(copy.getUserEnteredArea(), 80);
    for (const TGlassElementV98 *o : Openings(copy)) {
      EXPECT_EQ(o->NewGlassElementType, id_DblAirLowESoft);
      if (o->WindowRooflightDoorElement == id_SolidDoor) {
        EXPECT_DOUBLE_EQ(o->Area, c.SolidDoors);
        EXPECT_DOUBLE_EQ(o->Uvalue, 1.0);
      } else {
        EXPECT_DOUBLE_EQ(o->Area, RoundToDecimals(2, c.Windows / 2 * c.f));
        EXPECT_DOUBLE_EQ(o->Uvalue, 1.4);
        EXPECT_EQ(o->Overshading, 2);
      }
    }
    EXPECT_DOUBLE_EQ(Elements(id_GroundFloor).at(0)->getUvalue(), 0.13);
    EXPECT_DOUBLE_EQ(TData().L50Value, 5);
    EXPECT_EQ(TData().NumberOfFans, 3);
    EXPECT_EQ(T().getSAPVersion(), 992);
    // No secondary heating is given at 992, unlike the room heater of the 2009 reference.
    EXPECT_EQ(TV9x().SecondHeatingGroup, id_UndefinedHeatingSystemGroup);
    EXPECT_DOUBLE_EQ(TData().OverheatingTMP, 250);
  }
}

// The half-glazed door keeps its 2 m2, and only the window and the rooflight are scaled. With f =
// 23 / 38 they become 12.11 and 10.89 after rounding, so the three add up to the 25 m2 allowed.
// The window gets 1.5 here and not 1.4 because it sits in a curtain wall.
TEST_F(V99ReferenceDwellingTest, Sap2012OpeningUvaluesByKind) {
  Make(992, 100); // 25 m2 allowed: f = (25 - 2) / (40 - 2)
  TElement *curtain = AddElement(*D, id_ExposedWall, 1.2, 40, 0, true);
  AddOpening(*curtain, id_Window, id_DblAirLowEHard, 1.6, 20);
  TElement *roof = AddElement(*D, id_FlatRoofz, 0.2, 50);
  TGlassElementV98 *light = AddOpening(*roof, id_RLightDblUnder70, id_DblAirLowEHard, 2, 18);
  light->Overshading = 3;
  TElement *wall = AddElement(*D, id_ExposedWall, 0.3, 40);
  AddOpening(*wall, id_HalfGlazedDoor, id_DblAirLowEHard, 3, 2);
  Build();
  const double f = 23.0 / 38;
  struct Expect {
    WindowRooflightDoorElements Kind;
    double Uvalue, Area;
  };
  // Counts the matches, since the checks in the loops would pass unnoticed if an opening had been
  // dropped.
  int seen = 0;
  for (const Expect &e : {Expect{id_Window, 1.5, RoundToDecimals(2, 20 * f)},
                          Expect{id_RLightDblUnder70, 1.7, RoundToDecimals(2, 18 * f)},
                          Expect{id_HalfGlazedDoor, 1.2, 2}})
    for (ElementTypes type : {id_ExposedWall, id_FlatRoofz})
      for (TElement *el : Elements(type))
        for (const TGlassElementV98 *o : Openings(*el))
          if (o->WindowRooflightDoorElement == e.Kind) {
            ++seen;
            EXPECT_DOUBLE_EQ(o->Uvalue, e.Uvalue) << int(e.Kind);
            EXPECT_DOUBLE_EQ(o->Area, e.Area) << int(e.Kind);
            EXPECT_LE(o->Overshading, 2);
          }
  EXPECT_EQ(seen, 3);
}

// The reference keeps a user value only if there are junctions to work it out from. With an empty
// list the flag is switched off and the y-value of 0.05 is used instead.
TEST_F(V99ReferenceDwellingTest, Sap2012ThermalBridging) {
  // no user Htb, and a user Htb with an empty junction list: y = 0.05
  for (bool userHtb : {false, true}) {
    Make(992, 100);
    Data().UserSpecifiedHtb = userHtb;
    Build();
    EXPECT_FALSE(TData().UserSpecifiedHtb) << userHtb;
    EXPECT_TRUE(TData().EnterThermalBridgingYvalue);
    EXPECT_DOUBLE_EQ(TData().ThermalBridgingYvalue, 0.05);
  }
  // junction rows get the notional psi of the junction table
  Make(992, 100);
  Data().UserSpecifiedHtb = true;
  // Rows end with "¬" and fields are split by "|". Length is the third field and psi the fourth,
  // and the build replaces only the psi.
  D->SetAS(2, "E2|Other lintels|10.0000|0.3000|2|0¬E5|Ground floor|20.0000|0.1600|2|0¬");
  Build();
  EXPECT_TRUE(TData().UserSpecifiedHtb);
  const QStringList rows = SplitJunctionList(T().getAS(2));
  ASSERT_EQ(rows.size(), 2);
  // The psi is written into the row with three decimals and the total uses that written value. The
  // expected sum therefore converts the text back and does not use the raw table figure.
  const QString e2 = QString::asprintf("%0.3f", GetJunctionPsiValue("E2", 4));
  const QString e5 = QString::asprintf("%0.3f", GetJunctionPsiValue("E5", 4));
  EXPECT_EQ(rows[0], "E2|Other lintels|10.0000|" + e2 + "|2|0");
  EXPECT_EQ(rows[1], "E5|Ground floor|20.0000|" + e5 + "|2|0");
  EXPECT_NEAR(TData().UserSpecifiedHtbValue, 10 * e2.toDouble() + 20 * e5.toDouble(), 1e-12);
  // The closing separator must survive the rewrite, so that the list keeps the form it had in the
  // dwelling.
  EXPECT_TRUE(T().getAS(2).endsWith("¬"));
}

// The three parts work on the same dwelling without a new Make, so each changes the settings the
// part before has left.
TEST_F(V99ReferenceDwellingTest, Sap2012MainSystemAndCylinder) {
  Make(992, 100);
  V9x().PrimeHeatingGroup = id_Wet;
  V9x().SetPrimeFuelName("Gas (mains)");
  V9x().SetPrimeTypeName("Condensing combi");
  V9x().HotWaterSource = id_HotWaterCombiBoiler;
  Data().TankVolumeRealUserEntered = 0; // a combi dwelling has no cylinder of its own
  Build();
  EXPECT_EQ(TV9x().PrimeTypeName(), "Condensing combi with automatic ignition");
  EXPECT_EQ(TV9x().HotWaterSource, id_HotWaterCombiBoiler);
  EXPECT_EQ(TData().CombiBoilerType(), id_CombiBoilerTypeInstantCombi);
  EXPECT_DOUBLE_EQ(TData().TankVolumeRealUserEntered, 0);

  // the combi's water comes from the second main system: a regular boiler with 150 litres
  D->SetAB(AB_WaterFromSecondMainSystem, true);
  Build();
  EXPECT_EQ(TV9x().PrimeTypeName(), "Condensing with automatic ignition");
  EXPECT_EQ(TV9x().HotWaterSource, id_HotWaterTank);
  EXPECT_DOUBLE_EQ(TData().TankVolumeRealUserEntered, 150);
  // For 150 litres this is 0.85 x (0.2 + 0.051 x 28.23), about 1.394.
  EXPECT_DOUBLE_EQ(TData().ManuDeclaredHotWaterTankLossFactorUserEntered,
                   0.85 * (0.2 + 0.051 * std::pow(150.0, 2.0 / 3.0)));

  // a community cylinder in the dwelling gives its volume
  D->SetAB(AB_WaterFromSecondMainSystem, false);
  V9x().HotWaterSource = id_HotWaterCommunityHeating;
  V9x().PrimeHeatingGroup = id_zCommunityHeatingscheme;
  Data().TankVolumeRealUserEntered = 90;
  // The entered volume and the one used in the calculation differ on purpose: the reference takes
  // the 110 and not the 90.
  Data().TankVolumeRealToUseInCalculation = 110;
  Data().ComunityHeatHotWaterCylInHousez = true;
  Build();
  EXPECT_DOUBLE_EQ(TData().TankVolumeRealUserEntered, 110);
}

// The simple room thermostat needs both a single storey and a large living area. With 100 m2 in
// total, 80 qualifies, exactly 70 does not, and a first floor rules it out even at 80. The total
// stays at 100 because Make has set it before the first floor is entered.
TEST_F(V99ReferenceDwellingTest, Sap2012ControlsBySingleStoreyAndLivingArea) {
  struct Case {
    double FirstFloor, LivingArea;
    const char *Controls;
  };
  for (const Case &c : {Case{0, 80, "Programmer + room thermostat"},
                        Case{0, 70, "Time and temperature zone control"},
                        Case{40, 80, "Time and temperature zone control"}}) {
    Make(992, 100);
    Data().zFloorAreaV98[5] = c.FirstFloor;
    Data().LivingArea = c.LivingArea;
    Build();
    EXPECT_EQ(TV9x().PrimeControlsName, c.Controls) << c.FirstFloor << " " << c.LivingArea;
  }
}

// Goes through the calculation step and not the builder, as the step is what looks at RatingsOnly.
// The extra storey is copied before that decision, so it arrives in both modes.
TEST_F(V99ReferenceDwellingTest, ExtraStoreyAlwaysAndNothingElseInRatingsOnlyMode) {
  Make(992, 100);
  D->SetAR(AR_ExtraStoreyFloorArea, 12);
  D->SetAR(AR_ExtraStoreyRoomHeight, 2.3);
  AddElement(*D, id_ExposedWall, 0.3, 50);
  TV99RecalcArgs args;
  args.RatingsOnly = true;
  TV99CalcRun run(*D, args);
  ReferenceDwellingStep(run);
  EXPECT_DOUBLE_EQ(T().getAR(AR_ExtraStoreyFloorArea), 12);
  EXPECT_DOUBLE_EQ(T().getAR(AR_ExtraStoreyRoomHeight), 2.3);
  EXPECT_TRUE(Elements(id_ExposedWall).empty());
  // The second run uses the same companion, which shows that the wall was missing because of the
  // mode and not because of the dwelling.
  TV99CalcRun full(*D, {});
  ReferenceDwellingStep(full);
  EXPECT_EQ(Elements(id_ExposedWall).size(), 1u);
}

} // namespace
