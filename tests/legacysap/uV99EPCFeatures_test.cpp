// The certificate feature table of a SAP 2009/2012 dwelling: the fabric, window, lighting and
// air-tightness rows with their stars, the secondary heating row, the second main system's rows
// and the list of low and zero carbon sources with their footnote numbers.
#include "OlderFuelTable.h"
#include "OlderProductRecords.h"
#include "Sap_VarLookups.h"
#include "TestSupport.h"
#include "common.h"
#include "uBuilding.h"
#include "uV99EPCFeatures.h"

#include <gtest/gtest.h>

namespace {

QString Stars(int n) {
  return GetStarText(n);
}

// Each element has its own limits, so one U-value can earn three different ratings: 0.51 gives 4
// stars for a wall, 1 for a roof and 2 for a floor.
TEST(V99EPCFeatureStars, FabricBands) {
  struct TCase {
    double U;
    int Walls, Roof, Floor;
  };
  const TCase cases[] = {
      {0.10, 5, 5, 5}, {0.14, 5, 5, 5}, {0.15, 5, 4, 5}, {0.20, 5, 4, 5}, {0.21, 5, 4, 4},
      {0.25, 5, 4, 4}, {0.26, 4, 4, 4}, {0.30, 4, 4, 4}, {0.31, 4, 3, 3}, {0.45, 4, 3, 3},
      {0.46, 4, 3, 2}, {0.50, 4, 3, 2}, {0.51, 4, 1, 2}, {0.65, 4, 1, 2}, {0.66, 3, 1, 2},
      {0.70, 3, 1, 2}, {0.71, 3, 1, 1}, {1.05, 3, 1, 1}, {1.06, 2, 1, 1}, {1.6, 2, 1, 1},
      {1.65, 2, 1, 1}, {1.66, 1, 1, 1}, {2.1, 1, 1, 1},
  };
  // Wall limits fall on half tenths because of the rounding before the comparison: 1.65 becomes
  // 16.5 + 0.49999, truncated to 16, and keeps 2 stars, while 1.66 becomes 17 and drops to 1.
  for (const TCase &c : cases) {
    EXPECT_EQ(V99WallStars(c.U), c.Walls) << c.U;
    EXPECT_EQ(V99RoofStars(c.U), c.Roof) << c.U;
    EXPECT_EQ(V99FloorStars(c.U), c.Floor) << c.U;
  }
  // c = 2 for 0.25 (2.5 + 0.49999 truncated), 3 for 0.26
  EXPECT_EQ(V99WallStars(0.25), 5);
  EXPECT_EQ(V99WallStars(0.26), 4);
  // star text 0 is the shared "no rating" text
  EXPECT_EQ(Stars(0), QString::fromUtf16(u"\u2012"));
  // a roof never rates 2 stars: above c = 50 it is 1
  for (double u = 0.01; u < 3; u += 0.01)
    EXPECT_NE(V99RoofStars(u), 2) << u;
}

TEST(V99EPCFeatureStars, WindowsLightingAndAirPermeability) {
  // The window limits carry a small tolerance, so 1.7009 still counts as 1.7. The edges are not
  // alike: 1.701 has already lost a star, while 2.501, 3.301 and 4.401 still keep the better
  // rating.
  const struct {
    double U;
    int Stars;
  } windows[] = {{1.7, 5},   {1.7009, 5}, {1.701, 4}, {2.501, 4}, {2.5011, 3},
                 {3.301, 3}, {3.302, 2},  {4.401, 2}, {4.402, 1}};
  for (const auto &c : windows)
    EXPECT_EQ(V99WindowStars(c.U), c.Stars) << c.U;
  // Here a higher value is better and the limit belongs to the better band: 0.1 already has 2
  // stars and 0.7 has 5.
  const struct {
    double F;
    int Stars;
  } lighting[] = {{0, 1},    {0.09, 1}, {0.1, 2},  {0.24, 2}, {0.25, 3},
                  {0.44, 3}, {0.45, 4}, {0.69, 4}, {0.7, 5},  {1, 5}};
  for (const auto &c : lighting)
    EXPECT_EQ(V99LightingStars(c.F), c.Stars) << c.F;
  // A lower value is better, and the limit belongs to the worse band: 2.99 has 5 stars but exactly
  // 3 has 4.
  const struct {
    double L50;
    int Stars;
  } air[] = {{2.99, 5}, {3, 4}, {6.99, 4}, {7, 3}, {12.99, 3}, {13, 2}, {19.99, 2}, {20, 1}};
  for (const auto &c : air)
    EXPECT_EQ(V99AirPermeabilityStars(c.L50), c.Stars) << c.L50;
}

// S, D, T and E are the percentages of single, double, triple and secondary glazing, and U is the
// average U-value. The result holds the English and the Welsh text with a bar between them.
TEST(V99EPCFeatureTexts, WindowsByGlazingShares) {
  struct TCase {
    double S, D, T, E, U;
    const char *Text;
  };
  // When several improved kinds are present their shares are added: 40 double and 30 triple make
  // 70, hence "Partial multiple". A share of 80 is already "Mostly", while 79 is still "Partial".
  // The high performance text needs a low U-value and no single glazing, so 5 % single glass at
  // 1.4 keeps the ordinary wording.
  const TCase cases[] = {
      {100, 0, 0, 0, 4.8, "Single glazed|Gwydrau sengl"},
      {0, 100, 0, 0, 2.0, "Fully double glazed|Gwydrau dwbl llawn"},
      {0, 100, 0, 0, 1.6, "High performance glazing|Ffenestri perfformiad uchel"},
      {0, 100, 0, 0, 1.695, "Fully double glazed|Gwydrau dwbl llawn"}, // within 0.005 of 1.7
      {0, 0, 100, 0, 1.8, "Fully triple glazed|Gwydrau triphlyg llawn"},
      {0, 0, 0, 100, 2.4, "Full secondary glazing|Gwydrau eilaidd llawn"},
      {30, 70, 0, 0, 2.6, "Partial double glazing|Gwydrau dwbl rhannol"},
      {70, 30, 0, 0, 3.6, "Some double glazing|Rhai gwydrau dwbl"},
      {20, 80, 0, 0, 2.2, "Mostly double glazing|Gwydrau dwbl gan mwyaf"},
      {21, 0, 79, 0, 2.2, "Partial triple glazing|Gwydrau triphlyg rhannol"},
      {80, 0, 0, 20, 4.0, "Some secondary glazing|Rhai gwydrau eilaidd"},
      {10, 0, 0, 90, 2.4, "Mostly secondary glazing|Gwydrau eilaidd gan mwyaf"},
      {30, 40, 30, 0, 2.4, "Partial multiple glazing|Gwydrau lluosog rhannol"},
      {75, 15, 10, 0, 2.4, "Some multiple glazing|Rhai gwydrau lluosog"},
      {5, 50, 45, 0, 2.4, "Mostly multiple glazing|Gwydrau lluosog gan mwyaf"},
      {0, 50, 50, 0, 2.0, "Multiple glazing throughout|Gwydrau lluosog ym mhobman"},
      {0, 50, 50, 0, 1.4, "High performance glazing|Ffenestri perfformiad uchel"},
      {5, 50, 45, 0, 1.4, "Mostly multiple glazing|Gwydrau lluosog gan mwyaf"},
  };
  for (const TCase &c : cases)
    EXPECT_EQ(V99WindowsDescription(c.S, c.D, c.T, c.E, c.U), c.Text)
        << c.S << " " << c.D << " " << c.T << " " << c.E << " " << c.U;
}

// The wording depends on the share rounded to a whole per cent: 0.004 becomes 0 and reads as none,
// 0.996 becomes 100 and reads as all outlets.
TEST(V99EPCFeatureTexts, LightingByShareOfOutlets) {
  EXPECT_EQ(V99LightingDescription(0), "No low energy lighting|Dim goleuadau ynni-isel");
  EXPECT_EQ(V99LightingDescription(0.004), "No low energy lighting|Dim goleuadau ynni-isel");
  EXPECT_EQ(V99LightingDescription(0.25), "Low energy lighting in 25% of fixed outlets|Goleuadau "
                                          "ynni-isel mewn 25% o'r mannau gosod");
  EXPECT_EQ(V99LightingDescription(0.996), "Low energy lighting in all fixed outlets|Goleuadau "
                                           "ynni-isel ym mhob un o'r mannau gosod");
  EXPECT_EQ(V99LightingDescription(1), V99LightingDescription(0.996));
}

class EPCFeatureTableTest : public ::testing::Test {
protected:
  // The values are chosen to sit near a rounding step. A wall of 0.254 prints as 0.25 and earns 5
  // stars, whereas rating the unrounded figure would give 2.54 + 0.49999, truncated to 3, and only
  // 4 stars.
  void SetUp() override {
    D.SetSAPVersion(992);
    D.Country = id_England;
    X().PrimeHeatingGroup = id_Wet;
    X().SetPrimeFuelName("Gas (mains)");
    X().GlobalPrimeHeatingSystem.GroupCode = 1;
    X().GlobalPrimeHeatingSystem.SubGroupCode = 1;
    X().HotWaterSource = id_HotWaterCombiBoiler;
    S().WetHeatingEmitter = id_WetEmmitterRadsz;
    S().WallAndCurtainWallAreaWeightedUvalue = 0.254;
    S().RoofsAreaWeightedUvalue = 0.16;
    S().RoofsTotalArea = 42;
    S().FloorsAreaWeightedUvalue = 0.22;
    S().FloorsTotalArea = 42;
    S().WindowsAreaWeightedUvalueForEPC = 1.6;
    S().WindowsPercentDoubleGlazed = 100;
    S().LowEnergyLightingFraction = 0.996;
    X().PressTest = id_PressTestSourceOfQ50;
    X().AsDesigned = false;
    S().L50ToUseInCalculation = 5;
    QuietMode = true; // the fixture has no controls table
  }
  // QuietMode is not part of the fixture object, so it has to be switched off here or it would
  // stay on for the tests that follow.
  void TearDown() override { QuietMode = false; }
  // Column 2 holds the description of a row, column 3 its energy rating and column 4 its
  // environmental rating, each indexed by the ftr constants.
  QString Row(int r) const { return D.GetSAP_Data()->Page3TableCol2Strs.at(std::size_t(r)); }
  QString Energy(int r) const { return D.GetSAP_Data()->Page3TableCol3Strs.at(std::size_t(r)); }
  QString Environment(int r) const {
    return D.GetSAP_Data()->Page3TableCol4Strs.at(std::size_t(r));
  }
  // Every entry ends with the separator, so a plain split would return one empty string too many.
  // Skipping empty parts makes the size of the list the number of sources.
  QStringList Sources() const {
    return D.GetSAP_Data()->zLowOrZeroCarbonEnergySources.split(u'¬', Qt::SkipEmptyParts);
  }
  TSAP_Data &S() { return *D.GetSAP_Data(); }
  TSAP_V9x_Data &X() { return *D.GetSAP_V9x_Data(); }

  TSAP_V99_Dwelling D{Ratings_V98SAPTypes};
};

TEST_F(EPCFeatureTableTest, FabricWindowsLightingAndAirTightnessRows) {
  BuildEPCFeatureTable(D);
  EXPECT_EQ(Row(ftrWalls), QString::fromUtf16(u"Average thermal transmittance 0.25 W/m²K|"
                                              u"Trawsyriannedd thermol cyfartalog 0.25 W/m²K"));
  EXPECT_EQ(Energy(ftrWalls), Stars(5)); // rated from the value printed
  EXPECT_EQ(Energy(ftrRoof), Stars(4));
  EXPECT_EQ(Energy(ftrFloor), Stars(4));
  EXPECT_EQ(Row(ftrWindows), "High performance glazing|Ffenestri perfformiad uchel");
  EXPECT_EQ(Energy(ftrWindows), Stars(5));
  EXPECT_EQ(Row(ftrLighting), "Low energy lighting in all fixed outlets|Goleuadau ynni-isel ym "
                              "mhob un o'r mannau gosod");
  EXPECT_EQ(Energy(ftrLighting), Stars(5));
  // The table builder sets this flag itself from the pressure test source; the fixture does not
  // set it.
  EXPECT_TRUE(D.AirTested);
  EXPECT_EQ(Row(ftrAirTightness),
            QString::fromUtf16(u"Air permeability 5.0 m³/h.m² (as tested)|Athreiddedd aer 5.0 "
                               u"m³/h.m² (wedi'i brofi)"));
  EXPECT_EQ(Energy(ftrAirTightness), Stars(4));
  // These rows have a single rating that is written to both columns, unlike heating, where cost
  // and emissions are rated apart.
  for (int r : {ftrWalls, ftrRoof, ftrFloor, ftrWindows, ftrLighting, ftrAirTightness})
    EXPECT_EQ(Environment(r), Energy(r)) << r;
  // The heating text is two bilingual pairs in a row, emitter first and fuel second, so English
  // and Welsh alternate over four fields rather than two.
  EXPECT_EQ(Row(ftrMainHeating),
            "Boiler and radiators, |Bwyler a rheiddiaduron, |mains gas|nwy prif gyflenwad");
  EXPECT_FALSE(Row(ftrHotWater).isEmpty());
  EXPECT_EQ(Row(ftrSecondaryHeating), "None|Dim");
  EXPECT_EQ(Energy(ftrSecondaryHeating), Stars(0));
  EXPECT_EQ(Environment(ftrSecondaryHeating), Stars(0));
}

TEST_F(EPCFeatureTableTest, FlatWithoutRoofOrFloorAndUntested) {
  // A zero area is what marks the element as missing. The U-values from SetUp are still there, and
  // the roof's 0.16 would earn 4 stars if the area were ignored.
  S().RoofsTotalArea = 0;
  S().FloorsTotalArea = 0;
  X().PressTest = id_AssumedSourceOfQ50;
  // Preset to true so that the check below proves the builder clears the flag, not merely leaves
  // it alone.
  D.AirTested = true;
  BuildEPCFeatureTable(D);
  EXPECT_EQ(Row(ftrRoof), "(other premises above)|(eiddo arall uwchben)");
  EXPECT_EQ(Energy(ftrRoof), Stars(0));
  EXPECT_EQ(Environment(ftrRoof), Stars(0));
  EXPECT_EQ(Row(ftrFloor), "(other premises below)|(eiddo arall islaw)");
  EXPECT_EQ(Energy(ftrFloor), Stars(0));
  EXPECT_FALSE(D.AirTested);
  EXPECT_EQ(Row(ftrAirTightness), "(not tested)|(heb ei brofi)");
  // An untested dwelling shows a plain hyphen here, not the shared "no rating" text that the roof
  // and floor rows use.
  EXPECT_EQ(Energy(ftrAirTightness), "-");
  EXPECT_EQ(Environment(ftrAirTightness), "-");
}

TEST_F(EPCFeatureTableTest, AirPermeabilitySuffixes) {
  struct TCase {
    Countries Country;
    bool AsDesigned, Average;
    const char16_t *Text;
  };
  // Scotland puts the suffix in the English half only, and an averaged value there reads
  // "assumed". Elsewhere an averaged value reads "assumed" when as designed and "assessed average"
  // when not. Without averaging the text is "as tested", even for the as-designed Scottish row.
  const TCase cases[] = {
      {id_Scotland, true, false,
       u"Air permeability 5.0 m³/h.m² (as tested)|Athreiddedd aer 5.0 m³/h.m²"},
      {id_Scotland, false, true,
       u"Air permeability 5.0 m³/h.m² (assumed)|Athreiddedd aer 5.0 m³/h.m²"},
      {id_England, true, true,
       u"Air permeability 5.0 m³/h.m² (assumed)|Athreiddedd aer 5.0 m³/h.m² (rhagdybiaeth)"},
      {id_Wales, false, true,
       u"Air permeability 5.0 m³/h.m² (assessed average)|Athreiddedd aer 5.0 m³/h.m² "
       u"(cyfartaledd wedi'i asesu)"},
      {id_NortherIreland, false, false,
       u"Air permeability 5.0 m³/h.m² (as tested)|Athreiddedd aer 5.0 m³/h.m² (wedi'i brofi)"},
  };
  for (const TCase &c : cases) {
    D.Country = c.Country;
    X().AsDesigned = c.AsDesigned;
    // The dwelling is reused for each row, so the flag is written both ways; otherwise a true from
    // one case would carry over into the next.
    D.SetAB(AB_AddTwoToDesignAirPermeability, c.Average);
    BuildEPCFeatureTable(D);
    EXPECT_EQ(Row(ftrAirTightness), QString::fromUtf16(c.Text)) << int(c.Country);
  }
}

// The texts of one worksheet are those of its own values, whatever the worksheet before it.
TEST_F(EPCFeatureTableTest, EachTableTakesItsOwnValues) {
  struct TCase {
    double Wall, Floor, Lighting, L50;
    const char16_t *WallText, *FloorText, *LightingText, *AirText;
  };
  const TCase a{0.254,
                0.22,
                0.996,
                5,
                u"Average thermal transmittance 0.25 W/m²K|Trawsyriannedd thermol cyfartalog 0.25 "
                u"W/m²K",
                u"Average thermal transmittance 0.22 W/m²K|Trawsyriannedd thermol cyfartalog 0.22 "
                u"W/m²K",
                u"Low energy lighting in all fixed outlets|Goleuadau ynni-isel ym mhob un o'r "
                u"mannau gosod",
                u"Air permeability 5.0 m³/h.m² (as tested)|Athreiddedd aer 5.0 m³/h.m² (wedi'i "
                u"brofi)"};
  // The floor takes the 0.254 that the wall had in the first set, so a text kept from another row
  // or table would show up. 7.25 prints as 7.3, which pins the rounding of a half upwards.
  const TCase b{0.35,
                0.254,
                0.5,
                7.25,
                u"Average thermal transmittance 0.35 W/m²K|Trawsyriannedd thermol cyfartalog 0.35 "
                u"W/m²K",
                u"Average thermal transmittance 0.25 W/m²K|Trawsyriannedd thermol cyfartalog 0.25 "
                u"W/m²K",
                u"Low energy lighting in 50% of fixed outlets|Goleuadau ynni-isel mewn 50% o'r "
                u"mannau gosod",
                u"Air permeability 7.3 m³/h.m² (as tested)|Athreiddedd aer 7.3 m³/h.m² (wedi'i "
                u"brofi)"};
  // The order covers a change of values, the same values twice running, and a return to an earlier
  // set.
  for (const TCase *c : {&a, &b, &b, &a}) {
    S().WallAndCurtainWallAreaWeightedUvalue = c->Wall;
    S().FloorsAreaWeightedUvalue = c->Floor;
    S().LowEnergyLightingFraction = c->Lighting;
    S().L50ToUseInCalculation = c->L50;
    BuildEPCFeatureTable(D);
    EXPECT_EQ(Row(ftrWalls), QString::fromUtf16(c->WallText)) << c->Wall;
    EXPECT_EQ(Row(ftrFloor), QString::fromUtf16(c->FloorText)) << c->Floor;
    EXPECT_EQ(Row(ftrLighting), QString::fromUtf16(c->LightingText)) << c->Lighting;
    EXPECT_EQ(Row(ftrAirTightness), QString::fromUtf16(c->AirText)) << c->L50;
  }
}

TEST_F(EPCFeatureTableTest, SecondaryHeating) {
  // fixed: a room heater of its fuel
  X().SecondHeatingGroup = id_Room;
  X().SecondFuelName = "Gas (mains)";
  X().GlobalSecondSystem.XMLSystemCode = 605;
  BuildEPCFeatureTable(D);
  EXPECT_EQ(Row(ftrSecondaryHeating),
            "Room heaters, |Gwresogyddion ystafell, |mains gas|nwy prif gyflenwad");
  // not fixed: portable heaters when the EPC-cost companion gives it more than 10 %
  X().GlobalSecondSystem.XMLSystemCode = 693;
  // The share of the secondary heating is not read from D. The builder goes through the parent to
  // that dwelling's EPC-cost companion, so a parent is needed before the portable heater case can
  // occur.
  TSAP_V99_Dwelling owner{ActualDER_V98SAPTypes};
  D.ParentSAP_V99_Dwelling = &owner;
  // Exactly 10 % is not enough for a row; 0.15 below is.
  owner.zEPCCostEmmAndPrimEnergySAP_V99_Dwelling->GetSAP_Data()->SecondFraction = 0.1;
  BuildEPCFeatureTable(D);
  EXPECT_EQ(Row(ftrSecondaryHeating), "None|Dim");
  owner.zEPCCostEmmAndPrimEnergySAP_V99_Dwelling->GetSAP_Data()->SecondFraction = 0.15;
  BuildEPCFeatureTable(D);
  EXPECT_EQ(Row(ftrSecondaryHeating), "Portable electric heaters|Gwresogyddion trydan cludadwy");
  // A main heat pump taken from the database changes the wording to "assumed", with the share
  // still at 0.15.
  X().PrimeSubGroupName = "Heat pumps";
  X().SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  BuildEPCFeatureTable(D);
  EXPECT_EQ(Row(ftrSecondaryHeating),
            "Portable electric heaters (assumed)|Gwresogyddion trydan cludadwy rhagdybiaeth");
  EXPECT_EQ(Energy(ftrSecondaryHeating), Stars(0));
  // The parent is a local that is destroyed when this test body ends, while D lives on until the
  // fixture goes. Resetting the pointer keeps D from referring to a dead object.
  D.ParentSAP_V99_Dwelling = nullptr;
}

TEST_F(EPCFeatureTableTest, SecondMainSystemRowsOnlyAbove10Percent) {
  // The second system is a dwelling of its own with its own version, fuel and prices. The flag set
  // further down is what declares that it exists.
  D.SecondMainHeatingSAP_V99_Dwelling =
      std::make_unique<TSAP_V99_Dwelling>(SecondMainHeating_V98SAPTypes);
  TSAP_V99_Dwelling &second = *D.SecondMainHeatingSAP_V99_Dwelling;
  second.SetSAPVersion(992);
  second.GetSAP_V9x_Data()->PrimeHeatingGroup = id_Storage;
  second.GetSAP_V9x_Data()->SetPrimeFuelName("Electricity (off-peak)");
  // The two prices differ so that a mix-up shows in the stars: with both efficiencies at 100 the
  // divisor is 1, so 7.00 earns 2 stars and 3.82 earns 5.
  second.GetSAP_Data()->HeatPumpUnitPrice = 7;
  S().HeatPumpUnitPrice = 3.82;
  X().GlobalPrimeHeatingSystem.Responsiveness = 1;
  D.PrimeHeatEffWithoutTable4cAnyAdj = 100;
  second.PrimeHeatEffWithoutTable4cAnyAdj = 100;
  D.SetAB(AB_SecondMainHeatingSystem, true);
  D.SetAR(AR_FirstMainSystemShare, 0.95);
  // A marker text shows that below the limit the row is skipped altogether, not cleared or
  // overwritten.
  S().Page3TableCol2Strs[ftrSecondMainHeating] = "untouched";
  BuildEPCFeatureTable(D);
  EXPECT_EQ(Row(ftrSecondMainHeating), "untouched");

  // A first share of 0.9 leaves 10 % for the second system, and that is enough for its row; the 5
  // % left by 0.95 was not.
  D.SetAR(AR_FirstMainSystemShare, 0.9);
  BuildEPCFeatureTable(D);
  EXPECT_EQ(Row(ftrSecondMainHeating),
            QString::fromUtf16(u"Electric storage heaters|Stôr wresogyddion trydan"));
  EXPECT_EQ(Energy(ftrSecondMainHeating), Stars(2)); // 7.00 p/kWh
  // each system keeps the equations of its own rating
  EXPECT_TRUE(S().HeatingCostBandEquStr.startsWith("(3.82 / 1.0000)"));
  EXPECT_DOUBLE_EQ(S().ObjectHeatingCostBand, 3.82);
  EXPECT_TRUE(second.GetSAP_Data()->HeatingCostBandEquStr.startsWith("(7.00 / 1.0000)"));
  EXPECT_EQ(Energy(ftrMainHeating), Stars(5));
}

// Each entry carries its footnote number after a caret in both languages. The expected list also
// fixes the order of the entries, which here follows the footnote numbers.
TEST_F(EPCFeatureTableTest, LowCarbonSourcesWithTheirFootnotes) {
  S().SolarPannelArea = 3;
  S().PhotovoltaicsPeakkW = 1.5;
  X().WindTurbines_NumberOfTurbines = 1;
  D.SetAR(5, 100); // hydro-electric generation
  X().SecondFuelName = GetV98FuelName(id_WoodPelletsInBags_V98FuelID);
  BuildEPCFeatureTable(D);
  EXPECT_EQ(Sources(),
            (QStringList{
                "Biofuel secondary heating^4|Gwres eilaidd biomas^4",
                "Solar water heating^10|Gwresogi drwy ynni'r haul^10",
                QString::fromUtf16(u"Solar photovoltaics^11|Ffotofoltäeg ynni'r haul^11"),
                "Wind turbine^12|Tyrbin gwynt^12",
                "Hydro-electric generation^14|Hydro-electric generation^14",
            }));
  // rebuilt, never appended twice
  BuildEPCFeatureTable(D);
  EXPECT_EQ(Sources().size(), 5);
  // Adding an entry that is already in the list changes nothing, so a source reported from two
  // places is shown once.
  AddLowCarbonSource(D, "Wind turbine^12|Tyrbin gwynt^12");
  EXPECT_EQ(Sources().size(), 5);
  EXPECT_TRUE(S().zLowOrZeroCarbonEnergySources.endsWith(u'¬'));

  // biomass main heating, also from the second main system; micro-CHP
  S().SolarPannelArea = S().PhotovoltaicsPeakkW = 0;
  X().WindTurbines_NumberOfTurbines = 0;
  D.SetAR(5, 0);
  X().SecondFuelName.clear();
  X().SetPrimeFuelName(GetV98FuelName(id_BulkWoodPellets_V98FuelID));
  X().PrimeSubGroupName = "Micro-CHP";
  BuildEPCFeatureTable(D);
  EXPECT_EQ(Sources(), (QStringList{"Biomas main heating^1|Prif wres biomas^1",
                                    QString::fromUtf16(u"Combined heat and power^15|Gwres a phŵer "
                                                       u"cyfun^15")}));
  // The main fuel goes back to gas, so the biomass entry expected below can come only from the
  // rapeseed oil of the second main system.
  X().SetPrimeFuelName("Gas (mains)");
  X().PrimeSubGroupName.clear();
  D.SetAB(AB_SecondMainHeatingSystem, true);
  D.SecondMainHeatingSAP_V99_Dwelling =
      std::make_unique<TSAP_V99_Dwelling>(SecondMainHeating_V98SAPTypes);
  D.SecondMainHeatingSAP_V99_Dwelling->GetSAP_V9x_Data()->SetPrimeFuelName(
      GetV98FuelName(id_RapeseedOil_V98FuelID));
  BuildEPCFeatureTable(D);
  EXPECT_EQ(Sources(), QStringList{"Biomas main heating^1|Prif wres biomas^1"});
}

TEST_F(EPCFeatureTableTest, CommunitySchemeSources) {
  // kind (field 4) and fuel (field 5) of a heat-source line
  auto line = [](int Kind, int Fuel) {
    QStringList f(13, "0");
    f[2] = "1";
    f[3] = QString::number(Kind);
    f[4] = QString::number(Fuel);
    return f.join(u'|');
  };
  X().PrimeHeatingGroup = id_zCommunityHeatingscheme;
  X().HotWaterSource = id_HotWaterCommunityHeating;
  // Kind 4 yields the combined heat and power entry, and kind 1 with fuel 1 the community heat
  // pump. The kind 3 line of the hot-water-only scheme is left out while the main heating is a
  // community scheme.
  D.CommunityHeatingHeatSourceCollection.Add(line(4, 1));
  D.CommunityHeatingHeatSourceCollection.Add(line(1, 1));
  D.DHWOnlyCommunityHeatingHeatSourceCollection.Add(line(3, 1));
  BuildEPCFeatureTable(D);
  EXPECT_EQ(Sources(),
            (QStringList{QString::fromUtf16(u"Combined heat and power^6|Gwres a phŵer cyfun^6"),
                         "Community heat pump^13|Pwmp gwres cymunedol^13"}));
  // the hot-water-only scheme is searched for heat pumps and geothermal sources without a
  // main community scheme, whatever heats the water
  X().PrimeHeatingGroup = id_Wet;
  BuildEPCFeatureTable(D);
  EXPECT_EQ(Sources(), QStringList{"Geothermal heat source^5|Ffynhonnell wres geothermol^5"});
  X().HotWaterSource = id_HotWaterCommunityDHWOnly;
  // This line is added after the geothermal one, yet its entry comes first, so the list does not
  // follow the order in which the heat sources were added.
  D.DHWOnlyCommunityHeatingHeatSourceCollection.Add(line(4, 1));
  BuildEPCFeatureTable(D);
  EXPECT_EQ(Sources(),
            (QStringList{QString::fromUtf16(u"Combined heat and power^6|Gwres a phŵer cyfun^6"),
                         "Geothermal heat source^5|Ffynhonnell wres geothermol^5"}));
}

TEST_F(EPCFeatureTableTest, HeatPumpSourcesByRecordAndByXMLCode) {
  X().SetPrimeFuelName("Standard tariff");
  X().GlobalPrimeHeatingSystem.SubGroupCode = 8;
  struct TCase {
    int XMLCode;
    const char16_t *Entry;
  };
  // Without a database record the XML code decides the kind of heat pump. Code 218 names no source
  // and gives the bare words "Heat pump", with neither footnote nor Welsh text.
  const TCase byCode[] = {
      {211, u"Ground source heat pump^7|Pwmp gwres sy'n tarddu yn y ddaear^7"},
      {525, u"Ground source heat pump^7|Pwmp gwres sy'n tarddu yn y ddaear^7"},
      {214, u"Air source heat pump^9|Pwmp gwres sy'n tarddu yn yr awyr^9"}, // straight
      {527, u"Air source heat pump^9|Pwmp gwres sy'n tarddu yn yr awyr^9"},
      {213, u"Water source heat pump^8|Pwmp gwres sy'n tarddu mewn dŵr^8"},
      {526, u"Water source heat pump^8|Pwmp gwres sy'n tarddu mewn dŵr^8"},
      {218, u"Heat pump"},
  };
  for (const TCase &c : byCode) {
    X().GlobalPrimeHeatingSystem.XMLSystemCode = c.XMLCode;
    BuildEPCFeatureTable(D);
    EXPECT_EQ(Sources(), QStringList{QString::fromUtf16(c.Entry)}) << c.XMLCode;
  }
  // a warm-air heat pump
  X().PrimeHeatingGroup = id_WarmAir;
  X().GlobalPrimeHeatingSystem.GroupCode = 3;
  X().GlobalPrimeHeatingSystem.SubGroupCode = 5;
  X().GlobalPrimeHeatingSystem.XMLSystemCode = 521;
  BuildEPCFeatureTable(D);
  EXPECT_EQ(Sources(),
            QStringList{"Ground source heat pump^7|Pwmp gwres sy'n tarddu yn y ddaear^7"});
  // from the database, by the record's heat source
  X().PrimeSubGroupName = "Heat pumps";
  X().SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  D.HeatPump2009 = std::make_unique<THeatPump2009>("", "");
  // The XMLCode member holds the record's heat source number in this table. Texts are compared
  // character by character, so the curly apostrophe of the air source entry must stay distinct
  // from the straight one used for the XML codes.
  const TCase bySource[] = {
      {1, u"Ground source heat pump^7|Pwmp gwres sy'n tarddu yn y ddaear^7"},
      {3, u"Air source heat pump^9|Pwmp gwres sy’n tarddu yn yr awyr^9"}, // typographic
      {6, u"Air source heat pump^9|Pwmp gwres sy’n tarddu yn yr awyr^9"},
      {7, u"Water source heat pump^8|Pwmp gwres sy'n tarddu mewn dŵr^8"},
      {8, u"Water source heat pump^8|Pwmp gwres sy'n tarddu mewn dŵr^8"},
      {9, u"Solar-assisted heat pump^17|Pwmp gwres â chymorth yr haul^17"},
      {2, u"Exhaust air heat pump^16|Pwmp gwres aer gwacáu^16"},
      {10, u"Exhaust air heat pump^16|Pwmp gwres aer gwacáu^16"},
  };
  for (const TCase &c : bySource) {
    D.HeatPump2009->HeatSource = c.XMLCode;
    BuildEPCFeatureTable(D);
    EXPECT_EQ(Sources(), QStringList{QString::fromUtf16(c.Entry)}) << c.XMLCode;
  }
  // no heat-pump entry for a room heater
  X().PrimeHeatingGroup = id_Room;
  BuildEPCFeatureTable(D);
  EXPECT_TRUE(Sources().isEmpty());
}

} // namespace
