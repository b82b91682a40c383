// Validation of a SAP 2009/2012 dwelling: a complete dwelling has no finding, each missing value
// gives exactly its finding, and the checks' order, texts, kinds and pass marks.
#include "OlderProductRecords.h"
#include "Sap10ProductRecords.h"
#include "V99TestDwelling.h"
#include "uAnomaliesSingle.h"
#include "uBoiler2009.h"
#include "uBoilerMakerRecord.h"
#include "uQelSingle.h"
#include "uRecalcV99.h"
#include "uV99Gains.h"
#include "uV99Payback.h"
#include "uV99Renewables.h"
#include "uV99Results.h"
#include "uV99Validation.h"
#include "uV99WaterHeating.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Findings are compared as standard strings so that a failed check prints readable text.
std::vector<std::string> S(const QStringList &list) {
  std::vector<std::string> out;
  for (const QString &t : list)
    out.push_back(t.toStdString());
  return out;
}

// The combi house of the engine's tests with every input the validation asks for.
void MakeValid(TSAP_V99_Dwelling &D) {
  // The gas combi house comes first and the values below override or complete it. Each one answers
  // a particular check, so removing a line brings up a finding in the tests that expect none.
  MakeSemiDetachedGasCombi(D);
  TSAP_Data &d = *D.GetSAP_Data();
  TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  D.SetHouseType("Semi-detached house");
  D.LocationInCountry = 1;
  D.SetProjectAssessorCompanyRelatedPartDisclosure("No related party");
  D.EPCLanguage_id = 0;
  D.XMLSAPDataTypeInt = 1;
  d.SetTotalFloorArea(84);
  // Two storeys of 42 m2 give 84 m2 and 100.8 + 105 = 205.8 m3. Area, volume and exposed surface
  // are entered directly because most tests here validate without calculating first.
  d.DwellingVolume = 42 * 2.4 + 42 * 2.5;
  D.SetBuildingFaces(id_S);
  D.SetAI(AI_FixedLightingOutlets, 8);
  d.TotalExposedSurfaceArea = 180;
  // The flag, the y value and its reference go together: with the flag off, the value at zero or
  // the reference empty, a different finding appears.
  d.EnterThermalBridgingYvalue = true;
  d.ThermalBridgingYvalue = 0.08;
  d.UserDefinedYCalcRef = "Calc 12";
  // The boiler uses a default efficiency, and with that the validation accepts the instantaneous
  // type. Leaving it undefined would fail two checks.
  d.SetCombiBoilerType(id_CombiBoilerTypeInstantCombi);
  d.OverheatingEnterAirChangeValue = 4;
  d.OverheatingBuildingForm = 1;
  d.OverheatingWindowOpening = 1;
  x.WindTurbineTerrainType = 1;
}

// The fixture holds a complete dwelling and the shared list of findings. A test spoils one value,
// calls Findings and compares the whole list, so an unexpected extra finding fails as well as a
// missing one.
class V99ValidationTest : public ::testing::Test {
protected:
  void SetUp() override {
    TQelSingle::SetSubsystemHooks({});
    // The hooks are in place before the list of findings is created, and the startup check is
    // replaced by one that does nothing.
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    FAnomalies = std::make_unique<TSingletonRef<TAnomaliesSingle>>();
    MakeValid(D);
  }
  void TearDown() override {
    // The list is released before its startup hook is taken away, the reverse of the order in
    // SetUp.
    FAnomalies.reset();
    TQelSingle::SetStartupCheckHook({});
    // The two tables outlive the fixture, so their first entries are blanked for the next test.
    HeatingSystems2012Table[0] = HeatingSystemRecord{};
    HeatingControls2012Table[0] = HeatingControlsRecord{};
  }
  // The first star opens the owning pointer, the second the singleton reference. The result is
  // valid between SetUp and TearDown.
  TAnomaliesSingle &A() { return **FAnomalies; }
  TSAP_Data &Data() { return *D.GetSAP_Data(); }
  TSAP_V9x_Data &V9x() { return *D.GetSAP_V9x_Data(); }

  // "<section>|<title>" of every finding, in section order, then item order.
  QStringList Findings() {
    // Validation runs on each call, so the list reflects the dwelling as it is at that moment,
    // including changes made since the last call.
    ValidateV99Dwelling(D, A());
    QStringList out;
    for (const auto &section : A().AnomalyGroups())
      for (const auto &item : section->Anomalies())
        out << AnomalySectionEnumName(item->Section()) + "|" + item->Title();
    return out;
  }
  void ClearElements() { D.ClearElements(); }

  std::unique_ptr<TSingletonRef<TAnomaliesSingle>> FAnomalies;
  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
};

} // namespace

TEST_F(V99ValidationTest, ACompleteDwellingHasNoFinding) {
  EXPECT_EQ(S(Findings()), S({}));
  // and validating again starts from an empty list
  A().AddDiscrepancy(id_DlgGlazing, false, "left over");
  // The left-over entry is gone, so a caller does not have to clear the list before validating.
  EXPECT_EQ(S(Findings()), S({}));
}

TEST_F(V99ValidationTest, EachMissingValueGivesItsFinding) {
  // Each row takes away or spoils one value of a complete dwelling. Where zero is a valid entry,
  // as with the number of turbines, -1 is used, and the lighting fraction goes just past its limit
  // with 1.01.
  const struct {
    const char *Finding;
    std::function<void(TSAP_V99_Dwelling &)> Remove;
    // Filled for the two values that serve two checks: the combi boiler type and the name of the
    // heating controls. Elsewhere it stays null and one finding is expected.
    const char *AlsoFinding = nullptr; // a second check the same value fails
  } cases[] = {
      {"id_DwellingInfoDlg|Undefined building type", [](auto &d) { d.SetHouseType(""); }},
      {"id_DwellingInfoDlg|Undefined location in country",
       [](auto &d) { d.LocationInCountry = 0; }},
      {"id_DwellingInfoDlg|Undefined related party disclosure",
       [](auto &d) { d.SetProjectAssessorCompanyRelatedPartDisclosure(""); }},
      {"id_DwellingInfoDlg|Undefined EPC language", [](auto &d) { d.EPCLanguage_id = -1; }},
      {"id_DwellingInfoDlg|Undefined project type", [](auto &d) { d.XMLSAPDataTypeInt = 0; }},
      {"id_DlgDimensions|Total floor area must be > zero",
       [](auto &d) { d.GetSAP_Data()->SetTotalFloorArea(0); }},
      {"id_DlgDimensions|Dwelling volume must be > zero",
       [](auto &d) { d.GetSAP_Data()->DwellingVolume = 0; }},
      {"id_DlgDimensions|Living area must be > zero",
       [](auto &d) { d.GetSAP_Data()->LivingArea = -1; }},
      {"id_DlgDimensions|Undefined building facing direction",
       [](auto &d) { d.SetBuildingFaces(id_UndefinedOrientation); }},
      {"id_DlgDimensions|Fraction of low energy lighting must be between 0 and 1",
       [](auto &d) { d.GetSAP_Data()->LowEnergyLightingFraction = 1.01; }},
      {"id_DlgDimensions|Total fixed lighting outlets must be > 0",
       [](auto &d) { d.SetAI(AI_FixedLightingOutlets, 0); }},
      {"id_DlgVentilation|Undefined ventilation type",
       [](auto &d) { d.GetSAP_Data()->VentType = id_V98UndefinedBuildingVentilation; }},
      {"id_DlgVentilation|q50 must be > zero", [](auto &d) { d.GetSAP_Data()->L50Value = 0; }},
      {"id_DlgRoofWallFloor|Total exposed surface area is zero",
       [](auto &d) { d.GetSAP_Data()->TotalExposedSurfaceArea = 0; }},
      {"id_DlgRoofWallFloor|Select whether the detailing is robust",
       [](auto &d) { d.GetSAP_Data()->AllDetailsAreRobust = id_AllDetailsAreRobustUndefined; }},
      {"id_DlgRoofWallFloor|Thermal bridging \"y\" is undefined",
       [](auto &d) { d.GetSAP_Data()->ThermalBridgingYvalue = 0; }},
      {"id_DlgRoofWallFloor|User defined Y calculation reference is blank",
       [](auto &d) { d.GetSAP_Data()->UserDefinedYCalcRef.clear(); }},
      {"id_DlgRoofWallFloor|Select user defined Htb or y under thermal bridging. ",
       [](auto &d) { d.GetSAP_Data()->EnterThermalBridgingYvalue = false; }},
      {"id_DlgHotWater|Undefined combi boiler type",
       [](auto &d) { d.GetSAP_Data()->SetCombiBoilerType(id_UndefinedCombiBoilerType); },
       "id_DlgHotWater|Combination boiler type must be \"instantaneous\" with default boiler "
       "efficiency"},
      {"id_DlgHotWater|Heating should be from a combi boiler if the hot water source is a combi "
       "boiler",
       [](auto &d) { d.GetSAP_V9x_Data()->SetPrimeTypeName("Condensing regular"); }},
      {"id_DlgPrimeHeating|Primary heating controles undefined",
       [](auto &d) { d.GetSAP_V9x_Data()->PrimeControlsName.clear(); },
       "id_DlgPrimeHeating|Error finding heating controls"},
      {"id_DlgPrimeHeating|Primary heating fuel undefined",
       [](auto &d) { d.GetSAP_V9x_Data()->SetPrimeFuelName(""); }},
      {"id_DlgPrimeHeating|Undefined source of boiler efficiency",
       [](auto &d) { d.GetSAP_V9x_Data()->SourceOfBoilerEff = id_UndefinedSourceOfBoilerEffs; }},
      {"id_DlgPrimeHeating|Undefined heat emmiters",
       [](auto &d) { d.GetSAP_Data()->WetHeatingEmitter = id_WetEmmitterUndefined; }},
      {"id_DlgOverheating|Undefined effective air change rate",
       [](auto &d) { d.GetSAP_Data()->OverheatingEnterAirChangeValue = 0; }},
      {"id_DlgOverheating|Undefined building form",
       [](auto &d) { d.GetSAP_Data()->OverheatingBuildingForm = -1; }},
      {"id_DlgOverheating|Undefined window opening",
       [](auto &d) { d.GetSAP_Data()->OverheatingWindowOpening = -1; }},
      {"id_DlgAltTechnologies|Undefined terrain type (needed for the EPC even if there is no "
       "wind turbine at present)",
       [](auto &d) { d.GetSAP_V9x_Data()->WindTurbineTerrainType = -1; }},
      {"id_DlgAltTechnologies|Number of wind turbines must be zero or greater",
       [](auto &d) { d.GetSAP_V9x_Data()->WindTurbines_NumberOfTurbines = -1; }},
  };
  for (const auto &c : cases) {
    // A fresh dwelling for each row keeps the changes from adding up; the list of findings is
    // shared and is emptied by the validation.
    TSAP_V99_Dwelling d{ActualDER_V98SAPTypes};
    MakeValid(d);
    c.Remove(d);
    ValidateV99Dwelling(d, A());
    QStringList found;
    for (const auto &section : A().AnomalyGroups())
      for (const auto &item : section->Anomalies())
        found << AnomalySectionEnumName(item->Section()) + "|" + item->Title();
    QStringList expected{c.Finding};
    // The second finding is appended last, so its place in the list is part of what is checked.
    if (c.AlsoFinding)
      expected << c.AlsoFinding;
    EXPECT_EQ(S(found), S(expected)) << c.Finding;
  }
}

TEST_F(V99ValidationTest, ADwellingWithoutElements) {
  ClearElements();
  // The exposed area is a stored figure that does not follow the elements, so it has to be cleared
  // as well.
  Data().TotalExposedSurfaceArea = 0;
  EXPECT_EQ(S(Findings()), S({"id_DlgRoofWallFloor|Total exposed surface area is zero",
                              "id_DlgGlazing|There is no glazing"}));
  // neither zero-UA check was made
  for (const char *line : {"id_DlgRoofWallFloor,Some opaque elements have zero UA",
                           "id_DlgGlazing,Some glazing elements have zero UA"})
    EXPECT_FALSE(A().ListErrormessages().contains(line)) << line;
}

TEST_F(V99ValidationTest, ZeroUAOfOpaqueElementsAndGlazing) {
  // a wall wholly taken by its openings has no opaque area to test
  TElement *full = AddElement(D, id_ExposedWall, 0.3, 0);
  AddOpening(*full, id_Window, id_DblAirLowESoft, 1.4, 6);
  // These two conditions make the case: the wall exists with its opening, but none of its own
  // surface is left. Its UA of 0.3 x 0 is 0 and must not count as a missing U-value.
  ASSERT_EQ(full->getNetArea(), 0);
  ASSERT_GT(full->getGrossArea(), 0);
  EXPECT_EQ(S(Findings()), S({}));
  // Here the area is 10 m2 and the U-value is 0, so the product is zero although there is a
  // surface to lose heat through.
  AddElement(D, id_ExposedWall, 0, 10); // no U-value
  EXPECT_EQ(S(Findings()), S({"id_DlgRoofWallFloor|Some opaque elements have zero UA"}));
  // Starting again from no elements removes the wall without a U-value, which would otherwise add
  // its own finding below.
  ClearElements();
  TElement *wall = AddElement(D, id_ExposedWall, 0.3, 10);
  // The window has a U-value of 1.4 but no area, so the zero comes from the other factor this
  // time.
  AddOpening(*wall, id_Window, id_DblAirLowESoft, 1.4, 0);
  EXPECT_EQ(S(Findings()), S({"id_DlgGlazing|Some glazing elements have zero UA"}));
  // openings of party and internal elements are not looked at
  ClearElements();
  AddElement(D, id_ExposedWall, 0.3, 10);
  // The window of 2 m2 is the single one in the dwelling, yet it counts as no glazing because it
  // sits in an internal wall. That wall's own U-value of 0 raises nothing either.
  AddOpening(*AddElement(D, id_InternalWall, 0, 10), id_Window, id_DblAirLowESoft, 1.4, 2);
  EXPECT_EQ(S(Findings()), S({"id_DlgGlazing|There is no glazing"}));
}

TEST_F(V99ValidationTest, CommunityHeatSourceFractions) {
  // The third field of a line is the fraction. Sums of 0.99 and 1.2 are refused, so the tolerance
  // covers rounding of the sum and not a fraction entered too coarsely. An empty list sums to 0
  // and fails.
  const struct {
    QStringList lines;
    bool addsUp;
  } cases[] = {
      {{"1|a|0.5", "2|b|0.5"}, true},
      {{"1|a|0.1", "2|b|0.2", "3|c|0.7"}, true},
      {{"1|a|0.7", "2|b|0.2", "3|c|0.1"}, true},
      {{"1|a|1"}, true},
      {{"1|a|0.33", "2|b|0.33", "3|c|0.33"}, false},
      {{"1|a|0.6", "2|b|0.6"}, false},
      {{}, false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(HeatSourceFractionsAddUpToOne(c.lines), c.addsUp) << c.lines.join(";").toStdString();
  ASSERT_NE(0.7 + 0.2 + 0.1, 1.0); // why the sum has a tolerance

  V9x().PrimeHeatingGroup = id_zCommunityHeatingscheme;
  // Heat source, insulation and volume of the tank are filled in to keep its own checks quiet
  // while the community sources are tested.
  V9x().HotWaterSource = id_HotWaterCommunityHeating;
  Data().TankHeater = id_SingleElecImmersion;
  Data().HotWaterTankInsulationThickness = 50;
  Data().HotWaterTankInsulationType = id_Foam;
  Data().TankVolumeRealUserEntered = 150;
  const QString fraction = "id_DlgPrimeHeating|Total summed heat fraction for all community "
                           "heating heat sources must be equal to 1";
  // The scheme brings further findings, since this house has no controls that suit community
  // heating. The test therefore looks for single lines and does not compare the whole list.
  const QStringList found = Findings();
  EXPECT_TRUE(found.contains("id_DlgPrimeHeating|No community heating heat sources defined"))
      << S(found).size();
  EXPECT_TRUE(found.contains(fraction));
  // 0.1 + 0.2 + 0.7 makes 1, which clears the finding on the total.
  for (const char *line : {"1|Boilers|0.1", "2|CHP|0.2", "3|Heat pump|0.7"})
    D.CommunityHeatingHeatSourceCollection.Add(line);
  EXPECT_FALSE(Findings().contains(fraction));

  // the hot-water-only scheme likewise
  V9x().PrimeHeatingGroup = id_Wet;
  V9x().HotWaterSource = id_HotWaterCommunityDHWOnly;
  // With charging and distribution given, the two findings on the heat sources are the ones left,
  // so the exact list can be compared here.
  D.SetAI(AI_DHWOnlyCommunityCharging, 1);
  Data().DHWOnlyComunityHeatDistSystem = 1;
  EXPECT_EQ(S(Findings()),
            S({"id_DlgHotWater|No hot water only community heating heat sources defined",
               "id_DlgHotWater|Total summed heat fraction for all hot water only community "
               "heating heat sources must be equal to 1"}));
  for (const char *line : {"1|Boilers|0.1", "2|CHP|0.2", "3|Heat pump|0.7"})
    D.DHWOnlyCommunityHeatingHeatSourceCollection.Add(line);
  EXPECT_EQ(S(Findings()), S({}));
}

TEST_F(V99ValidationTest, PartyFloors) {
  // Storey 1 is the ground floor, so storey 3 belongs to the flag of the second floor. Storey 7
  // counts as 5 or above: it cannot satisfy the flag of the third floor and also lacks one of its
  // own, which gives two findings.
  const struct {
    int storey;
    int flag; // -1 none
    // When the thermal mass is entered by the user, the floors are not needed to work it out, and
    // even storey 0 passes.
    bool thermalMassEntered;
    QStringList expected;
  } cases[] = {
      {0, -1, false, {"id_DlgDimensions|A party floor has a story other than 1, 2 or 3"}},
      {-2, -1, false, {"id_DlgDimensions|A party floor has a story other than 1, 2 or 3"}},
      {3,
       -1,
       false,
       {"id_DlgDimensions|There is a story 3 party floor element defined but the second floor is "
        "not a party floor"}},
      {3, AB_SecondFloorIsParty, false, {}},
      {7,
       AB_ThirdFloorIsParty,
       false,
       {"id_DlgDimensions|There is no 3rd floor party floor element defined",
        "id_DlgDimensions|There is a story 5 or above party floor element defined but the 4th or "
        "above floor is not a party floor"}},
      {1, AB_GroundFloorIsParty, false, {}},
      {0, -1, true, {}},
      {3, -1, true, {}},
  };
  for (const auto &c : cases) {
    TSAP_V99_Dwelling d{ActualDER_V98SAPTypes};
    MakeValid(d);
    AddElement(d, id_PartyFloor, 0, 40)->RelativeStorey = c.storey;
    if (c.flag >= 0)
      d.SetAB(c.flag, true);
    if (c.thermalMassEntered) {
      // Flag, type and value are set together, because the flag with either of the others missing
      // leads to findings of its own.
      d.SetAB(AB_OverheatingTMPUserEntered, true);
      d.GetSAP_Data()->OverheatingTMP_Type = 1;
      d.GetSAP_Data()->OverheatingTMP = 250;
    }
    ValidateV99Dwelling(d, A());
    QStringList found;
    for (const auto &section : A().AnomalyGroups())
      for (const auto &item : section->Anomalies()) {
        found << AnomalySectionEnumName(item->Section()) + "|" + item->Title();
        // Party floor findings are anomalies and not discrepancies. The difference matters for the
        // pass mark, which an anomaly raises when it fails.
        EXPECT_EQ(item->AnomalyType(), atAnomoly);
      }
    EXPECT_EQ(S(found), S(c.expected)) << c.storey << "/" << c.flag;
  }
}

TEST_F(V99ValidationTest, DwellingsAboveAndBelowInScotland) {
  D.SetHouseType("Top-floor flat");
  // One dwelling above contradicts a top-floor flat, but this is reported once the country is
  // Scotland and not before.
  D.SetAI(AI_DwellingsAbove, 1);
  D.SetAI(AI_DwellingsBelow, 1);
  EXPECT_EQ(S(Findings()), S({}));
  D.Country = id_Scotland;
  EXPECT_EQ(S(Findings()),
            S({"id_DlgDimensions|Number of dwellings above must be zero and below must be > "
               "zero"}));
  // From here on the dwelling has none above and one below. That suits a top floor, fails a mid
  // floor, which needs both, and fails a basement, which needs one above.
  D.SetAI(AI_DwellingsAbove, 0);
  EXPECT_EQ(S(Findings()), S({}));
  D.SetHouseType("Mid-floor maisonette");
  EXPECT_EQ(S(Findings()),
            S({"id_DlgDimensions|Number of dwellings above and below must be > zero"}));
  D.SetHouseType("Basement flat");
  EXPECT_EQ(S(Findings()), S({"id_DlgDimensions|Number of dwellings above must be > zero"}));
  D.SetHouseType("Semi-detached house");
  // The counts are unchanged, but a house is not tested for neighbours above or below.
  EXPECT_EQ(S(Findings()), S({}));
}

TEST_F(V99ValidationTest, MechanicalVentilationProducts) {
  // User-defined data is asked for, and none is entered. Whether that is reported depends on the
  // type of ventilation set below.
  Data().SourceOfMechVentParams = 1; // user defined
  for (BuildingVentilationsV98 v : {id_PositiveInputFromOutside, id_PositiveInputFromLoft}) {
    Data().VentType = v;
    EXPECT_EQ(S(Findings()), S({})) << v; // positive input: no product checks
  }
  // Balanced ventilation with heat recovery does need a product: the name, the duct type and the
  // performance data are each reported.
  Data().VentType = id_V98BalancedMechWithRecover;
  const QStringList found = Findings();
  EXPECT_EQ(S(found),
            S({"id_DlgVentilation|User defined mechanical ventilation Brand / Model undefined.",
               "id_DlgVentilation|User defined mechanical ventilation duct type undefined",
               "id_DlgVentilation|User defined mechanical ventilation data incomplete"}));
  D.SetAB(AB_MVHRDuctFromDatabase, true);
  // The earlier findings on the user-defined product remain, so this looks for the one new line.
  EXPECT_TRUE(Findings().contains("id_DlgVentilation|No duct from database selected."));
  // the exhaust-air heat pump without a matching product
  D.SetAB(AB_MVHRDuctFromDatabase, false);
  // The duct flag is cleared first, so the two special cases are tested apart from each other.
  D.SetAB(AB_MEVPartOfExhaustAirHeatPump, true);
  EXPECT_TRUE(Findings().contains(
      "id_DlgVentilation|Exhaust air heat pump MEV/MVHR product index must match MEV/MVHR "
      "product selected from the database on the ventilation tab."));
}

TEST_F(V99ValidationTest, InternalFloorsWithoutACeilingBelow) {
  TElement *ceiling = AddElement(D, id_InternalCeiling, 0, 40);
  // The floor points to its ceiling by identifier. Creating the ceiling first provides the
  // identifier to link to.
  AddElement(D, id_InternalFloor, 0, 40)->LinkedGUID = ceiling->GUID;
  EXPECT_EQ(S(Findings()), S({}));
  AddElement(D, id_InternalFloor, 0, 20);
  // A link to an element that does not exist is treated like no link at all. Each floor is
  // reported by itself, so the same line appears twice.
  AddElement(D, id_InternalFloor, 0, 20)->LinkedGUID = "{no such element}";
  const QString missing =
      "id_DlgRoofWallFloor|One or more internal floors doen't have a ceiling below defined.";
  EXPECT_EQ(S(Findings()), S({missing, missing}));
  // a thermal mass parameter entered by the user takes the check's place
  D.SetAB(AB_OverheatingTMPUserEntered, true);
  Data().OverheatingTMP_Type = 1;
  Data().OverheatingTMP = 250;
  EXPECT_EQ(S(Findings()), S({}));
  // The flag is still set, so the floors stay unchecked and the entered data is tested in their
  // place: an undefined type and a value of zero give one finding each.
  Data().OverheatingTMP_Type = -1;
  Data().OverheatingTMP = 0;
  EXPECT_EQ(S(Findings()), S({"id_DlgRoofWallFloor|Undefined construction type",
                              "id_DlgRoofWallFloor|Undefined Thermal Mass Parameter"}));
}

TEST_F(V99ValidationTest, SecondaryHeatingManufacturerData) {
  Data().SecondHeatingUseManuSEDBUK = true;
  Data().SecondHeaterTestMethod = 1;
  Data().SecondHeatingBoilerMake = "Make";
  Data().SecondHeatingDeclaredSEDBUK = 70;
  // Make, test method and efficiency are given, so the model is what remains. The missing group is
  // not in this list although its check fails.
  EXPECT_EQ(S(Findings()), S({"id_DlgSecondHeating|Model undefined"}));
  // the group check is counted and never reported
  EXPECT_TRUE(A().ListErrormessages().contains("id_DlgSecondHeating,Secondary heating group "
                                               "undefined"));
}

TEST_F(V99ValidationTest, PhotovoltaicArrays) {
  // A peak power above zero brings on the checks of the array. Pitch and overshading are entered
  // here, which leaves the direction.
  Data().PhotovoltaicsPeakkW = 2;
  Data().PVPitch = id_30SolarPannelPitch;
  Data().PVOvershading = 3;
  EXPECT_EQ(S(Findings()), S({"id_DlgAltTechnologies|Undefined PV 1 direction"}));
  // The second array is switched on by its own peak power and checked separately. None of its data
  // is entered and -1 marks the overshading as undefined, hence three findings.
  D.SetAR(AR_PVArray2PeakPower, 1);
  D.SetAI(AI_PVArray2OvershadingCode, -1);
  // Giving the first array its direction clears the earlier finding, so the list below belongs to
  // the second array alone.
  V9x().PVDirection = id_SouthSolarTankDirection;
  EXPECT_EQ(S(Findings()), S({"id_DlgAltTechnologies|Undefined PV 2 pitch ",
                              "id_DlgAltTechnologies|Undefined PV 2 direction",
                              "id_DlgAltTechnologies|Undefined PV 2 overshading"}));
}

TEST_F(V99ValidationTest, KeepHotIsCheckedAlsoWhileUndefined) {
  V9x().SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
  Data().DeclaredSEDBUK = 88;
  // A declared efficiency also needs its year. Without this entry and the value above there would
  // be two more findings in the lists below.
  D.SetAI(AI_MainHeatingSystemInput, 2);
  // Water comes from a tank with an immersion heater, so a keep-hot facility has no combination
  // boiler to belong to. The tank values that follow keep its own checks quiet.
  V9x().HotWaterSource = id_HotWaterTank;
  Data().TankHeater = id_SingleElecImmersion;
  Data().HotWaterTankInsulationThickness = 50;
  Data().HotWaterTankInsulationType = id_Foam;
  Data().TankVolumeRealUserEntered = 150;
  const QString keepHot = "id_DlgHotWater|You need to select an Instantaneous Combination Boiler "
                          "for Water Heating if you are specifying a keep-hot function";
  Data().SEDBUKKeepHot = id_KeepHotUndefined;
  EXPECT_EQ(S(Findings()), S({keepHot}));
  // None is the one setting of the three that passes; undefined is treated as if a facility had
  // been chosen.
  Data().SEDBUKKeepHot = id_KeepHotNone;
  EXPECT_EQ(S(Findings()), S({}));
  Data().SEDBUKKeepHot = id_KeepHotTimed;
  EXPECT_EQ(S(Findings()), S({keepHot}));
}

TEST_F(V99ValidationTest, FlueGasHeatRecoveryMustBeChosen) {
  D.SetAB(AB_FGHRSFitted, true);
  // A fitted system has a record even before one is picked, so testing for null would not tell
  // whether a choice was made.
  ASSERT_NE(D.GetFGHRSystem(), nullptr); // the blank record
  EXPECT_EQ(S(Findings()), S({"id_DlgPrimeHeating|No FGHRS system selected."}));
  auto fghrs = std::make_unique<TFGHR>();
  // The index tells a chosen system from the blank record, which is why it is the single value set
  // here.
  fghrs->Index = 60012;
  // Ownership passes to the dwelling, and the local pointer is empty afterwards.
  D.ReplaceFGHRSystem(std::move(fghrs));
  EXPECT_EQ(S(Findings()), S({}));
}

TEST_F(V99ValidationTest, DatabaseProductsAndEfficiencySources) {
  V9x().SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  EXPECT_EQ(S(Findings()), S({"id_DlgPrimeHeating|No boiler selected form database"}));
  D.Boiler = std::make_unique<TBoiler2009>("$000,000", "");
  D.Boiler->Index = 10;
  // Type 1 is not a combi, which contradicts the hot water source of this house; type 2 below
  // agrees with it.
  D.Boiler->Maintype = 1;
  EXPECT_EQ(S(Findings()), S({"id_DlgPrimeHeating|Hot water source is combi but selected boiler "
                              "is not a combi boiler."}));
  D.Boiler->Maintype = 2;
  EXPECT_EQ(S(Findings()), S({}));
  // The boiler stays selected but does not count for storage heating, which needs heaters of its
  // own.
  V9x().PrimeHeatingGroup = id_Storage;
  EXPECT_TRUE(Findings().contains("id_DlgPrimeHeating|No storage heaters selected."));
  V9x().PrimeHeatingGroup = id_Wet;
  // The source changes to a declared value while neither the value nor its year is entered, so
  // both are reported. The database boiler no longer matters.
  V9x().SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
  Data().SEDBUKKeepHot = id_KeepHotNone;
  EXPECT_EQ(S(Findings()), S({"id_DlgPrimeHeating|No boiler SEDBUK value entered",
                              "id_DlgPrimeHeating|No boiler SEDBUK year selected"}));
}

TEST_F(V99ValidationTest, PassMarksCountsAndTheCatalogue) {
  EXPECT_EQ(S(Findings()), S({}));
  const TAnomalySection *info = A().GetAnomolySection(id_DwellingInfoDlg);
  // The pass mark is the number of checks that count and the pass count is how many of them
  // succeeded. On a complete dwelling the two agree.
  EXPECT_EQ(info->PassMark(), 5); // five discrepancy checks, all passed
  EXPECT_EQ(info->PassCount(), 5);
  // a passed anomaly check leaves no trace in its section, but is catalogued
  const TAnomalySection *dims = A().GetAnomolySection(id_DlgDimensions);
  // The section also has anomaly checks, but those that pass are not counted, so the mark is 4 and
  // not higher.
  EXPECT_EQ(dims->PassMark(), 4);
  EXPECT_EQ(dims->PassCount(), 4);
  EXPECT_TRUE(A().ListErrormessages().contains(
      "id_DlgDimensions,Total fixed lighting outlets must be > 0"));
  EXPECT_TRUE(A().ListErrormessages().contains(
      "id_DlgAltTechnologies,Number of wind turbines must be a positive integer"));

  // One anomaly and one discrepancy are made to fail together, to show how each moves the two
  // counts.
  D.SetAI(AI_FixedLightingOutlets, 0);
  Data().LivingArea = 0;
  Findings();
  // The section is looked up again because the validation has rebuilt the list since the first
  // lookup.
  dims = A().GetAnomolySection(id_DlgDimensions);
  EXPECT_EQ(dims->PassMark(), 5); // the failed anomaly raises the mark
  // Of the four discrepancy checks the living area fails, leaving three. The failed anomaly adds
  // one to the mark but nothing to the count.
  EXPECT_EQ(dims->PassCount(), 3);
  // An assertion stops the test here, as the next two lines read both entries by position.
  ASSERT_EQ(dims->Anomalies().size(), 2u);
  EXPECT_EQ(dims->Anomalies()[0]->AnomalyType(), atDiscrepancy);
  EXPECT_EQ(dims->Anomalies()[1]->AnomalyType(), atAnomoly);
}

TEST_F(V99ValidationTest, TheFindingsGateTheResultTexts) {
  // The result is declared up to date by hand, since nothing is calculated in this test and the
  // text would otherwise depend on that as well.
  D.NeedsRecalc = false;
  D.ActualFEE = 50;
  EXPECT_EQ(Findings().size(), 0);
  EXPECT_EQ(getFEEAsStr(D), "50.0");
  Data().LivingArea = 0;
  EXPECT_EQ(Findings().size(), 1);
  // The figure of 50 is still stored. One finding is enough to withhold it from the text.
  EXPECT_EQ(getFEEAsStr(D), "n/a");
}

TEST_F(V99ValidationTest, TheStepRunsOnlyWhereTheCalculationReachesIt) {
  // A single missing value makes the validation visible: one finding means that the step ran, none
  // that it was passed over.
  Data().LivingArea = 0;
  for (const auto &[kind, ratingsOnly, findings] :
       {std::tuple{ActualDER_V98SAPTypes, false, 1}, std::tuple{StandardCase_V98SAPTypes, false, 1},
        std::tuple{ActualDER_V98SAPTypes, true, 0}, std::tuple{TargetTER_V98_SAPTypes, false, 0}}) {
    // A skipped step leaves the list as it was. Without clearing it, the finding of the case
    // before would be counted again.
    A().Clear();
    D.V98SAPType = kind;
    TV99RecalcArgs args;
    // The same kind of dwelling is validated in a full calculation and skipped when only the
    // ratings are wanted, so the arguments matter as well as the kind.
    args.RatingsOnly = ratingsOnly;
    TV99CalcRun run(D, args);
    V99Validation(run);
    EXPECT_EQ(A().GetAnomaliesCount(), findings) << kind << "/" << ratingsOnly;
  }
}

// Checks that a complete dwelling passes, each made to fail by one change: the exact findings.
TEST_F(V99ValidationTest, FurtherChecksWordForWord) {
  using TSet = std::function<void(TSAP_V99_Dwelling &, TSAP_Data &, TSAP_V9x_Data &)>;
  const struct {
    // The name is printed when a case fails, because the change itself cannot be shown.
    const char *Case;
    TSet Change;
    QStringList Expected;
  } cases[] = {
      {"solar panel without its data",
       [](auto &, auto &d, auto &x) {
         // An area above zero means that a panel is present and brings on its checks. Direction,
         // pitch, type, overshading and efficiency are filled in, so the storage volume and the
         // heat loss coefficient remain.
         d.SolarPannelArea = 3;
         x.SolarTankDirection = id_SouthSolarTankDirection;
         d.SolarPannelPitch = id_30SolarPannelPitch;
         d.SolarCollectorType = SolarCollectorTypes(1);
         d.SolarPannelsOvershading = 1;
         d.SolarTankVolume = 0;
         d.SolarZeroLossEff = 0.7;
       },
       {"id_DlgHotWater|Dedicated solar storage must be > zero",
        "id_DlgHotWater|Collector heat loss coeffficient must be > zero"}},
      {"hot-water-only scheme with a cylinder of no volume",
       [](auto &dw, auto &d, auto &x) {
         x.HotWaterSource = id_HotWaterCommunityDHWOnly;
         d.TankHeater = id_SingleElecImmersion;
         // A single source with a fraction of 1 satisfies both checks on the heat sources.
         dw.DHWOnlyCommunityHeatingHeatSourceCollection.Add("1|Boilers|1");
         d.DHWOnlyComunityHeatDistSystem = 1;
         dw.SetAI(AI_DHWOnlyCommunityCharging, 0);
         // With the cylinder inside the dwelling its volume is required, and 0 is reported. The
         // plain tank further down has the same 0 and is not.
         d.ComunityHeatHotWaterCylInHousez = true;
         d.TankVolumeRealUserEntered = 0;
         d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation = 0;
       },
       {"id_DlgHotWater|Charging used by community scheme undefined",
        "id_DlgHotWater|Hot water tank volumn must be greater than zero"}},
      {"water from a second main system that is not there",
       [](auto &dw, auto &, auto &) { dw.SetAB(AB_WaterFromSecondMainSystem, true); },
       {"id_DlgHotWater|Hot water cannot be supplied by second main system when no second main "
        "system is defined."}},
      {"integrated thermal store",
       [](auto &dw, auto &d, auto &x) {
         // Several rules meet here: a store needs a coupling and insulated pipework, 30 mm is
         // below the required 38 mm, and the heating system must be one that can feed it.
         x.HotWaterSource = id_HotWaterBoilerWithThermalStore;
         d.TankHeater = id_BoilerFeedz;
         d.ThermalStoreType = id_IntegratedThermalStoreType;
         d.ThermalStoreCoupling = id_UndefinedThermalStoreCouplings;
         dw.SetAI(AI_PrimaryPipeworkInsulation, -1);
         d.HotWaterTankInsulationThickness = 30;
         d.HotWaterTankInsulationType = id_Foam;
         d.TankVolumeRealUserEntered = 120;
       },
       {"id_DlgHotWater|Undefined primary pipework insulation.",
        "id_DlgHotWater|Thermal store coupling undefined",
        "id_DlgHotWater|Tank insulation thickness must be 38mm or more",
        "id_DlgHotWater|The heating system does not supply boiler feed hot water"}},
      {"cylinder in the Republic of Ireland",
       [](auto &dw, auto &d, auto &x) {
         // The country brings in a minimum of 25 mm, which 20 mm misses. The insulation type is
         // left out and reported separately.
         dw.Country = id_SoutherIreland;
         x.HotWaterSource = id_HotWaterTank;
         d.TankHeater = id_SingleElecImmersion;
         d.HotWaterTankInsulationThickness = 20;
         d.TankVolumeRealUserEntered = 120;
       },
       {"id_DlgHotWater|Insulation thickness must be greater 25mm or more",
        "id_DlgHotWater|Undefined storage tank insulation"}},
      {"cylinder without a volume of its own",
       [](auto &, auto &d, auto &x) {
         x.HotWaterSource = id_HotWaterTank;
         d.TankHeater = id_SingleElecImmersion;
         d.HotWaterTankInsulationType = id_Foam;
         // The volume decides whether there is a cylinder to check. With 0 even the plain source
         // and heater entered above lead to no finding.
         d.TankVolumeRealUserEntered = 0;
       },
       {}}, // no cylinder: nothing to check
      {"community space heating with a combi's water",
       [](auto &dw, auto &d, auto &x) {
         x.PrimeHeatingGroup = id_zCommunityHeatingscheme;
         // One source with the whole fraction keeps the heat source checks quiet, so the findings
         // come from the water, the controls and the distribution.
         dw.CommunityHeatingHeatSourceCollection.Add("1|Boilers|1");
         d.ComunityHeatDistSystem = -1;
       },
       {"id_DlgHotWater|Water heating not compatible with community space heating",
        "id_DlgPrimeHeating|Error finding heating controls", // no such controls for group 6
        "id_DlgPrimeHeating|No community heat distribution system selected"}},
      {"second main system and community heating",
       [](auto &dw, auto &, auto &x) {
         // The flag comes first, then the second dwelling's own data is filled. It copies the main
         // system's names so that they are not reported as undefined.
         dw.SetAB(AB_SecondMainHeatingSystem, true);
         TSAP_V9x_Data &s = *dw.SecondMainHeatingSAP_V99_Dwelling->GetSAP_V9x_Data();
         s.PrimeHeatingGroup = id_zCommunityHeatingscheme;
         s.PrimeSubGroupName = x.PrimeSubGroupName;
         s.SetPrimeTypeName(x.PrimeTypeName());
         // No fuel is entered for this second system and none is asked for, unlike the two cases
         // that follow.
         s.PrimeControlsName = x.PrimeControlsName;
       },
       {"id_DlgPrimeHeating|Only one main heating system is possible with community heating.",
        "id_DlgPrimeHeating|Error finding heating controls"}},
      {"second main system with nothing entered",
       [](auto &dw, auto &, auto &) { dw.SetAB(AB_SecondMainHeatingSystem, true); },
       {"id_DlgPrimeHeating|2nd main system - Primary heating group undefined",
        "id_DlgPrimeHeating|2nd main system - Primary heating sub-group undefined",
        "id_DlgPrimeHeating|2nd main system - Primary heating system undefined",
        "id_DlgPrimeHeating|2nd main system - Primary heating controles undefined",
        "id_DlgPrimeHeating|2nd main system - Primary heating fuel undefined"}},
      {"second main wet system without emitters",
       [](auto &dw, auto &, auto &x) {
         dw.SetAB(AB_SecondMainHeatingSystem, true);
         TSAP_V9x_Data &s = *dw.SecondMainHeatingSAP_V99_Dwelling->GetSAP_V9x_Data();
         // A wet system needs emitters. Group, names, controls and fuel are all given, which
         // leaves the emitters as the one finding.
         s.PrimeHeatingGroup = id_Wet;
         s.PrimeSubGroupName = x.PrimeSubGroupName;
         s.SetPrimeTypeName(x.PrimeTypeName());
         s.PrimeControlsName = x.PrimeControlsName;
         s.SetPrimeFuelName(x.PrimeFuelName());
       },
       {"id_DlgPrimeHeating|2nd main system - Undefined heat emmiters"}},
      {"underfloor heating with TRVs",
       [](auto &, auto &d, auto &) { d.WetHeatingEmitter = id_WetUnderScreed; },
       {"id_DlgPrimeHeating|Controls including TRVs cannot be used with underfloor heating"}},
      {"condensing secondary record and a flow code of 2",
       [](auto &dw, auto &, auto &x) {
         // The main boiler is untouched, so it is the record of the secondary system that brings
         // on the check of the flow temperature.
         x.GlobalSecondSystem.XMLSystemCode = 104;
         dw.SetAS(AS_DesignFlowTemperature, "2");
       },
       {"id_DlgPrimeHeating|Design flow temperature should be \"> 45°C\" or \"> 35°C & <= 45°C\" "
        "or \"<= 35°C\" for database heat pumps and condensing boilers"}},
      {"automatic ignition with a natural draught",
       [](auto &, auto &d, auto &x) {
         x.PrimeSubGroupName = "Gas boilers with automatic ignition";
         // The finding needs both the automatic ignition in the sub-group and this draught type.
         d.DraughtTypeV98 = id_NaturalDraughtType;
       },
       {"id_DlgPrimeHeating|A \"Natural Draught\" should not be used with a Auto ignition boiler "
        "because of the risk of freezing"}},
      {"CELECT system without CELECT controls",
       [](auto &, auto &, auto &x) { x.SetPrimeTypeName("Combi CELECT"); },
       {"id_DlgPrimeHeating|Heating controls should be CELECT type with selected heating "
        "system"}},
      {"heat pump plant size ratios",
       [](auto &dw, auto &d, auto &) {
         // Both flags are set at once to test the two texts in one case. The ratio of 1.23456
         // appears in them rounded to three decimals.
         dw.HeatPumpPlantSizeRatioTooLarge = true;
         dw.HeatPumpPlantSizeRatioTooSmall = true;
         d.MicroCHPPlantSizeRatio = 1.23456;
       },
       {"id_DlgPrimeHeating|Heat pump: Plant size ratio (1.235) is too large",
        "id_DlgPrimeHeating|Heat pump: Plant size ratio (1.235) is too small for a main heating "
        "system"}},
      {"SEDBUK of a boiler as built at 992",
       [](auto &dw, auto &d, auto &x) {
         x.SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
         // Keep-hot, value and year are complete, so the declared efficiency is faulted purely
         // because of the project type of 2 below; the complete dwelling has 1.
         d.SEDBUKKeepHot = id_KeepHotNone;
         d.DeclaredSEDBUK = 89;
         dw.SetAI(AI_MainHeatingSystemInput, 2);
         dw.XMLSAPDataTypeInt = 2;
       },
       {"id_DlgPrimeHeating|Source of boiler efficiency cannot be manufacturer's declared value "
        "for a dwelling as built."}},
      {"solid fuel boiler with a 2005 SEDBUK",
       [](auto &dw, auto &d, auto &x) {
         x.SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
         d.SEDBUKKeepHot = id_KeepHotNone;
         d.DeclaredSEDBUK = 70;
         // Input 1 marks the 2005 value and input 2, in the case before, the 2009 one. The project
         // type stays at 1 here, so the finding on dwellings as built does not join in.
         dw.SetAI(AI_MainHeatingSystemInput, 1);
         x.PrimeSubGroupName = "Solid fuel boilers";
       },
       {"id_DlgPrimeHeating|Enter 2009 SEDBUK value for solid fuel boilers"}},
      {"secondary heating without its names",
       [](auto &, auto &, auto &x) { x.SecondHeatingGroup = id_Room; },
       {"id_DlgSecondHeating|Secondary heating sub-group undefined",
        "id_DlgSecondHeating|Secondary heating system undefined",
        "id_DlgSecondHeating|Secondary heating fuel undefined"}},
      {"flueless gas fire not on the ventilation tab",
       [](auto &, auto &, auto &x) {
         // Group, sub-group, system and fuel are all named, unlike the case before. What remains
         // is the conflict with the ventilation data, where no such fire is counted.
         x.SecondHeatingGroup = id_Room;
         x.SecondSubGroupName = "Gas room heaters";
         x.SecondTypeName = "Flueless gas fire";
         x.SecondFuelName = "Gas (mains)";
         x.GlobalSecondSystem.XMLSystemCode = 613;
       },
       {"id_DlgSecondHeating|The secondary heating is from a flueless gas fire but there are no "
        "flueless gas fires on the ventilation tab"}},
      {"fixed air conditioning without its data",
       [](auto &dw, auto &d, auto &) {
         d.DwellingHasFixedAirConditioning = true;
         // More than the whole dwelling cannot be cooled, so 1.2 is refused. The flag above brings
         // on the other three checks, whose data is not entered.
         dw.SetAR(AR_CooledFraction, 1.2);
       },
       {"id_DlgOverheating|Cooled fraction must be <= 1",
        "id_DlgOverheating|Undefined cooling energy label class",
        "id_DlgOverheating|Undefined cooling system type",
        "id_DlgOverheating|Undefined cooling system compressor control"}},
      {"alternative technology and wind turbine without their data",
       [](auto &dw, auto &, auto &x) {
         // A description is enough to count as an alternative technology and to require both
         // fuels.
         dw.AltTechDescription = "Heat recovery";
         // One turbine makes its dimensions necessary. The terrain type is already part of the
         // complete dwelling, so it is not reported.
         x.WindTurbines_NumberOfTurbines = 1;
       },
       {"id_DlgAltTechnologies|Undefined type of fuel saved",
        "id_DlgAltTechnologies|Undefined type of fuel used",
        "id_DlgAltTechnologies|Undefined rotor diameter",
        "id_DlgAltTechnologies|Undefined height of turbine hub"}},
      {"two special features with air change rates",
       [](auto &dw, auto &, auto &) {
         // The last of the nine fields says whether the feature has air change data: -1 for yes
         // and 0 for no.
         dw.AppendixQCollection.Add("1|a|0|0|0|0|0|0|-1");
         dw.AppendixQCollection.Add("2|b|0|0|0|0|0|0|-1");
       },
       {"id_DlgAltTechnologies|Only one Special Feature can have data on air change rates."}},
      {"one special feature with air change rates",
       [](auto &dw, auto &, auto &) {
         dw.AppendixQCollection.Add("1|a|0|0|0|0|0|0|-1");
         // The second feature is there but has no such data, so the limit of one is kept. The
         // limit is on features with air change rates and not on features as such.
         dw.AppendixQCollection.Add("2|b|0|0|0|0|0|0|0");
       },
       {}},
  };
  for (const auto &c : cases) {
    TSAP_V99_Dwelling d{ActualDER_V98SAPTypes};
    MakeValid(d);
    // The change gets the dwelling and its two data records as references, so it can alter any of
    // them directly before the validation.
    c.Change(d, *d.GetSAP_Data(), *d.GetSAP_V9x_Data());
    ValidateV99Dwelling(d, A());
    QStringList found;
    for (const auto &section : A().AnomalyGroups())
      for (const auto &item : section->Anomalies())
        found << AnomalySectionEnumName(item->Section()) + "|" + item->Title();
    EXPECT_EQ(S(found), S(c.Expected)) << c.Case;
  }
}

// The complete dwelling calculated by the worksheet steps built so far, then the payback and
// the validation as the end of the calculation runs them: still no finding.
TEST_F(V99ValidationTest, ACalculatedCompleteDwellingHasNoFinding) {
  TV99ServicesScope services;
  RegisterUnitInUseFactors(*services);
  // The payback is requested before the calculation, and the figures compared at the end depend on
  // it.
  D.SetAB(AB_PaybackWanted, true);
  RecalcV99(D, {});
  // Both figures were entered by hand at first. They are looked at again after the calculation,
  // because a zero in either would be a finding.
  EXPECT_GT(Data().DwellingVolume, 0);
  EXPECT_GT(Data().TotalExposedSurfaceArea, 0);
  TV99CalcRun run(D, {});
  // The payback runs before the validation, on the results that the full calculation left in the
  // dwelling.
  PhotovoltaicAndWindPayback(run);
  V99Validation(run);
  EXPECT_EQ(A().GetAnomaliesCount(), 0);
  EXPECT_EQ(D.AssesmentPeriodMonths, 12 * D.getAR(AR_AssesmentPeriodYears));
  // The figure worked out for a single year has to agree with the one stored for year 1.
  EXPECT_EQ(getYearTotalBenefit(D, 1), D.Year1TotalBenefit);
}

// A ventilation product from the database: the blank record the dwelling keeps while none is
// chosen counts as none, an unreadable line as undefined, a product line passes.
TEST_F(V99ValidationTest, MechanicalVentilationFromTheDatabase) {
  Data().VentType = id_V98BalancedMechWithRecover;
  // Source 2 stands for a product from the database; the user-defined case in the earlier test is
  // 1.
  Data().SourceOfMechVentParams = 2;
  const QString undefined = "id_DlgVentilation|Mechanical ventilation from database undefined";
  EXPECT_EQ(getMechVentSummaryStr(D, 0), "");
  // The record object exists although nothing was chosen, so it is its empty content that leads to
  // this finding.
  EXPECT_EQ(S(Findings()), S({undefined}));
  D.zCentralMEV_MVHR_2009->OriginalStr = "garbage";
  D.zCentralMEV_MVHR_2009->Index = -1;
  D.GetSAP_Data()->MechVentMaker->Name = "";
  // With all names empty just the index is left. The text is trimmed because the blanks between
  // the empty names remain.
  EXPECT_EQ(getMechVentSummaryStr(D, 0).trimmed(), "-1");
  // A text that is not empty does not make the product valid, so the finding is the same as for no
  // product.
  EXPECT_EQ(S(Findings()), S({undefined}));
  D.zCentralMEV_MVHR_2009->OriginalStr = "500123,1,Vent Co";
  D.zCentralMEV_MVHR_2009->Index = 500123;
  D.zCentralMEV_MVHR_2009->ManuName = "Vent Co";
  D.zCentralMEV_MVHR_2009->Model = "MV 2";
  D.zCentralMEV_MVHR_2009->Quaifier = "Q";
  D.GetSAP_Data()->MechVentMaker->Name = "Maker";
  // The order is maker, manufacturer, model, qualifier and index, with one blank between them.
  EXPECT_EQ(getMechVentSummaryStr(D, 0), "Maker Vent Co MV 2 Q 500123");
  EXPECT_EQ(S(Findings()), S({}));
  // the decentralised unit serves whole-house extract of that kind, whatever is asked
  Data().VentType = id_V98DecentralizedWholeHouseExtracrVentilation;
  // The balanced product filled in above is still in the dwelling, and its type is the one asked
  // for. The empty text shows that the dwelling's own ventilation type decides which record is
  // read, and that for this type the record is blank.
  EXPECT_EQ(getMechVentSummaryStr(D, id_V98BalancedMechWithRecover), "");
}
