// The input-data listing and the regulation compliance checklist of a SAP 2005 dwelling: the
// lines of the small gas-boiler dwelling, each checked by hand against its listing rules, and
// the cases that change them.

#include "Sap2005Assessed.h"
#include "Sap2005AssessedEngine.h"
#include "Sap2005TestDwelling.h"
#include "uDelphiFormat.h"
#include "uReportLines.h"
#include "uSap2005ListingNames.h"

#include <string>
#include <vector>

using namespace sap2005test;

namespace {

using TRows = std::vector<std::vector<std::string>>;

// Members are initialised in the order they are declared, so Dwelling has to stay above d and v,
// which are references into its data. A change made through either one is a change to the dwelling
// that Listing and Section read.
struct TListings : Sap2005EngineTest {
  TSAP_V98_Dwelling Dwelling{ActualDER_V98SAPTypes};
  TSAP_Data &d = *Dwelling.SAP_Data();
  TSAP_V9x_Data &v = *Dwelling.SAP_V9x_Data();

  void SetUp() override {
    Sap2005EngineTest::SetUp();
    RegisterAssessedTestEngine();
    // The checklist prints the time of printing. A fixed clock makes that row the same on each
    // run: "printed on 28/12/2026 at 08:05".
    TSAP_V98_Dwelling::SetCheckListClock(
        [] { return EncodeDate(2026, 12, 28) + EncodeTime(8, 5, 0, 0); });
    MakeSmallGasBoilerDwelling(Dwelling);
  }
  void TearDown() override {
    // The clock is set on the class and not on this dwelling, so it would stay in force for later
    // tests if it were not cleared here.
    TSAP_V98_Dwelling::SetCheckListClock({});
    Sap2005EngineTest::TearDown();
  }

  // The dwelling calculated, with the results of the rating and emission steps given, so that
  // the lines show these figures whatever those steps compute.
  void Calculate() {
    // The recalculation has to come first, since the figures below are meant to replace its
    // results. They are picked to show the rounding: 71.6 is printed as 72, 21.234 as 21.23 and
    // 22.346 as 22.35.
    Dwelling.RecalcV98(false, false, false);
    Dwelling.ActualSAP = 71.6;
    Dwelling.ActualDCER = 21.234;
    // The checklist takes its DER from one of two places: this one gives "DER = 22.35" by default,
    // while for Scotland the dwelling's own value gives "DER = 21.23".
    Dwelling.RattingsSAP_V98_Dwelling->ActualDCER = 22.346;
    // With a fuel factor of 1.00 these two give the TER in the checklist: (25 × 1.00 + 2.5) × 0.8
    // = 22.00.
    d.Target_Ch = 25;
    d.zTarget_Cl = 2.5;
    // The recalculation can set this flag, so it is cleared afterwards. A test that wants to see
    // the flag as calculated has to call RecalcV98 itself.
    v.ChecklistCIFail = false;
  }

  // Returns the listing as rows of four cells, built from the dwelling as it stands at the call. A
  // test can therefore change an input after Calculate and list again without recalculating.
  TRows Listing() const {
    TInputDataLines lines;
    // A line is put in beforehand to show that getInputDataLines empties the list first. If it
    // stayed, its non-empty string would fail the check in the loop and its "x" row would shift
    // the rest.
    lines.AddObject(QStringLiteral("left over"), new TInputDataLine("x", "", "", ""));
    EXPECT_TRUE(Dwelling.getInputDataLines(lines));
    TRows rows;
    for (int i = 0; i < lines.Count(); ++i) {
      EXPECT_TRUE(lines.Strings(i).isEmpty());
      const TInputDataLine &l = *lines.Objects(i);
      rows.push_back({l.Col0Text.toStdString(), l.Col1Text.toStdString(), l.Col2Text.toStdString(),
                      l.Col3Text.toStdString()});
    }
    return rows;
  }
  // Returns one checklist section as rows of six cells and expects the call to succeed, so it
  // suits known section ids, including one that yields no lines. Each line must carry its section
  // id as its string. When Col0Styles is given, the style of the first cell is appended for each
  // row, in row order.
  TRows Section(int Id, std::vector<int> *Col0Styles = nullptr) {
    TCheckListLines lines;
    EXPECT_TRUE(Dwelling.getCheckListSectionLines(Id, lines));
    TRows rows;
    for (int i = 0; i < lines.Count(); ++i) {
      EXPECT_EQ(lines.Strings(i), QString::number(Id));
      const TCheckListLine &l = *lines.Objects(i);
      rows.push_back({l.Col0Text.toStdString(), l.Col1Text.toStdString(), l.Col2Text.toStdString(),
                      l.Col3Text.toStdString(), l.Col4Text.toStdString(),
                      l.Col5Text.toStdString()});
      if (Col0Styles)
        Col0Styles->push_back(l.Col0Style);
    }
    return rows;
  }
  // Compares whole cells in any column, not parts of them. A text that several rows could hold,
  // such as "Yes", therefore shows just that one of them has it.
  static bool Has(const TRows &Rows, const std::string &Text) {
    for (const auto &r : Rows)
      for (const auto &c : r)
        if (c == Text)
          return true;
    return false;
  }
};

void ExpectRows(const TRows &Actual, const TRows &Expected) {
  // Stops before the loop when the counts differ, since the loop indexes Actual by the length of
  // Expected. The stop leaves this helper alone, and the calling test goes on with its next
  // statement.
  ASSERT_EQ(Actual.size(), Expected.size());
  for (std::size_t i = 0; i < Expected.size(); ++i)
    EXPECT_EQ(Actual[i], Expected[i]) << "line " << i;
}

} // namespace

TEST_F(TListings, InputDataOfTheSmallGasBoilerDwelling) {
  Calculate();
  // The whole listing is compared in order, blank rows included, so a row added, dropped or moved
  // fails here. Headings can stand without content: "Rooflights" is printed although no rooflight
  // follows it. The two windows stay separate rows, each with its own overshading row, although
  // they differ just in area.
  ExpectRows(Listing(),
             {
                 {"", "", "", ""},
                 {"Ground floor (1)", "area = 40.00", "room height = 2.50", ""},
                 {"First floor", "area = 40.00", "room height = 2.50", ""},
                 {"", "", "", ""},
                 {"Living area fraction:", "0.25", "", ""},
                 {"", "", "", ""},
                 {"Front of dwelling faces:", "South", "", ""},
                 {"", "", "", ""},
                 {"Doors", "", "", ""},
                 {"  Solid door", "area = 2.00", "U = 3.00", ""},
                 {"", "", "", ""},
                 {"Windows", "", "", ""},
                 {"  Window", "area = 8.00", "U = 2.00",
                  "Double-glazed, air-filled, low-E, En=0.2, hard coat"},
                 {"    Overshading:", "Average or unknown (20-60 % sky blocked)", "", ""},
                 {"", "", "", ""},
                 {"  Window", "area = 6.00", "U = 2.00",
                  "Double-glazed, air-filled, low-E, En=0.2, hard coat"},
                 {"    Overshading:", "Average or unknown (20-60 % sky blocked)", "", ""},
                 {"", "", "", ""},
                 {"Rooflights", "", "", ""},
                 {"", "", "", ""},
                 {"Opaque Elements", "", "", ""},
                 {"Roofs", "area = 40.00", "U = 0.16", "element"},
                 {"Walls", "area = 94.00", "U = 0.35", "element"},
                 {"Ground floors", "area = 40.00", "U = 0.25", "element"},
                 {"", "", "", ""},
                 {"Thermal bridges:", "NOT Accredited Construction Details (y = 0.0800)", "", ""},
                 {"", "", "", ""},
                 {"Pressure test:", "No (q50 - 10.00)", "", ""},
                 {"Ventilation:", "Natural ventilation with intermittent extract fans", "", ""},
                 {"Number of chimneys:", "0", "", ""},
                 {"Number of flues:", "0", "", ""},
                 {"Number of fans:", "2", "", ""},
                 {"Number of sides sheltered:", "2", "", ""},
                 {"Measured/design q50:", "10.00", "", ""},
                 {"", "", "", ""},
                 {"Main heating system:",
                  "Central heating systems with radiators or underfloor heating", "", ""},
                 {"", "Gas boilers (including LPG) 1998 or later", "", ""},
                 {"", "Condensing with automatic ignition", "", ""},
                 {"", "Boiler efficiency taken from values in Table 4.", "", ""},
                 {"", "Flue : Unknown", "", ""},
                 {"", "Draught : Unknown", "", ""},
                 {"", "Radiators", "", ""},
                 {"", "Pump in heated space: Yes", "", ""},
                 {"", "Boiler has load or weather compensator: No", "", ""},
                 {"", "Boiler Interlock: Yes", "", ""},
                 {"", "Gas (mains)", "", ""},
                 {"", "Programmer + roomstat + TRVs", "", ""},
                 {"", "", "", ""},
                 // no secondary heating: its name lines are printed empty
                 {"Secondary heating system:", "None", "", ""},
                 {"", "", "", ""},
                 {"", "", "", ""},
                 {"", "", "", ""},
                 {"", "", "", ""},
                 {"", "", "", ""},
                 {"Water heating:", "Hot water storage tank", "", ""},
                 {"", "Cylinder volume : 120.00", "", ""},
                 {"", "Insulation type : Factory", "", ""},
                 {"", "Insulation thickness : 50.00", "", ""},
                 {"", "Cylinder heater : Boiler feed", "", ""},
                 {"", "Cylinder in heated space: Yes", "", ""},
                 {"", "Insulated primary: Yes", "", ""},
                 {"", "Cylinder thermostat: Yes", "", ""},
                 {"", "Separate timer for domestic hot water: Yes", "", ""},
                 {"", "Solar panel: no", "", ""},
                 {"", "", "", ""},
                 {"Low energy lights:", "0.300 of fixed lighting outlets", "", ""},
                 {"Photovoltaics:", "Peak kW: 0.00", "", ""},
                 {"Conservatory:", "No", "", ""},
                 {"Fixed air conditioning:", "No", "", ""},
                 {"Smoke Control Area:", "Not specified", "", ""},
             });
}

TEST_F(TListings, InputDataOfARicherDwelling) {
  // The entry between these two is not set and gives no row, so "Mill Lane" comes straight after
  // "Plot 7" in the expected rows.
  Dwelling.BuildingProjectStrs[0] = QStringLiteral("Plot 7");
  Dwelling.BuildingProjectStrs[2] = QStringLiteral("Mill Lane");
  // A storey with no area and no height is left out of the listing: the "First floor" row is gone
  // from the opening rows checked below.
  d.zFloorAreaV98[5] = 0;
  d.zRoomHeightV98[5] = 0;
  d.NumberOfShelteredSides = 2.7;
  v.SetPrimeFuelName(QStringLiteral("Heating oil"));
  // This source of efficiency brings in the "Manufacturer's data" row, with the make and the
  // declared value, in place of the row that says the efficiency was taken from Table 4.
  v.SourceOfBoilerEff = id_SourceOfBoilerEffsSEDBUK;
  d.BoilerMake = QStringLiteral("Make");
  d.BoilerModel = QStringLiteral("Model");
  d.DeclaredSEDBUK = 90.5;
  // The fan flag and the flue type are joined into one cell, "Flue : Room sealed - Fanned".
  d.SEDBUKFannedFlue = true;
  d.zFlueTypeV98 = id_RoomSealedFlueType;
  d.SolarPannelArea = 3;
  d.SolarZeroLossEff = 0.7;
  d.SolarCollectorHeatLossCoef = 1.8;
  d.SolarTankVolume = 75;
  d.SolarCollectorType = id_FlatPannelSolarCollectorType;
  d.SolarPannelPitch = id_30SolarPannelPitch;
  v.SolarTankDirection = id_SouthSolarTankDirection;
  // The overshading code runs from more shade to less: 3 here is listed as "None or very little",
  // while 1 for the photovoltaics below is listed as "Significant".
  d.SolarPannelsOvershading = 3;
  d.PhotovoltaicsPeakkW = 1.5;
  d.PVPitch = id_45SolarPannelPitch;
  v.PVDirection = id_SESWSolarTankDirection;
  d.PVOvershading = 1;
  v.WindTurbines_NumberOfTurbines = 1;
  v.WindTurbineTerrainType = 2;
  v.WindTurbines_m_TurbineRotorDiameter = 1.5;
  v.WindTurbines_m_TurbineAboveRidge = 2;
  // The wind turbine inputs and this figure are filled in while SAP_981 is still false, so the
  // first listing can show that they are held back and the second that they appear.
  d.ZCBox6 = 3.25;
  v.IntSmokelessArea = 2;
  QuietMode = true; // no oil boiler in the test tables
  Calculate();
  const TRows rows = Listing();
  // The first five rows are enough to show the two address lines, the blank row after them, and a
  // single storey followed by the next blank row.
  ExpectRows(TRows(rows.begin(), rows.begin() + 5),
             {{"Plot 7", "", "", ""},
              {"Mill Lane", "", "", ""},
              {"", "", "", ""},
              {"Ground floor (1)", "area = 40.00", "room height = 2.50", ""},
              {"", "", "", ""}});
  EXPECT_TRUE(Has(rows, "Manufacturer's data"));
  EXPECT_TRUE(Has(rows, "Boiler Make : Make"));
  EXPECT_TRUE(Has(rows, "Declared SEDBUK : 90.50"));
  EXPECT_TRUE(Has(rows, "Keep-hot facility : None"));
  EXPECT_TRUE(Has(rows, "Keep-hot fuel : Main fuel"));
  EXPECT_TRUE(Has(rows, "Flue : Room sealed - Fanned"));
  EXPECT_TRUE(Has(rows, "Oil Pump in heated space: Yes"));
  EXPECT_TRUE(Has(rows, "Solar panel aperture area of collector (net) (m²): 3.00"));
  EXPECT_TRUE(Has(rows, "Solar collector type: Flat plate collector"));
  EXPECT_TRUE(Has(rows, "Pitch: 30 degrees"));
  EXPECT_TRUE(Has(rows, "Direction: South"));
  EXPECT_TRUE(Has(rows, "Overshading: None or very little  (<20 % sky blocked)"));
  // The photovoltaic pitch and direction are bare cells, without the "Pitch:" and "Direction:"
  // labels that the solar panel's cells carry, so the two can be told apart by whole-cell
  // matching.
  EXPECT_TRUE(Has(rows, "45 degrees"));
  EXPECT_TRUE(Has(rows, "SE/SW"));
  EXPECT_TRUE(Has(rows, "Significant (>60-80 % sky blocked)"));
  EXPECT_TRUE(Has(rows, "Yes")); // in a smoke control area
  // SAP 9.80: neither the wind turbines nor the additional generation.
  EXPECT_FALSE(Has(rows, "Micro wind turbines on the building or within its curtilage"));
  EXPECT_FALSE(Has(rows, "Additional allowable electricity generation : 3.25kg/m²/year"));
  // The smoke control row has to be the very last one here, which also shows that nothing is
  // listed after it while SAP_981 is false. It ties the "Yes" looked for above to its own row.
  const TRows tail = TRows(rows.end() - 3, rows.end());
  EXPECT_EQ(tail[2], (std::vector<std::string>{"Smoke Control Area:", "Yes", "", ""}));

  // Only this switch changes before the second listing. The six rows expected at the end then come
  // from inputs that were there all along, such as terrain code 2 shown as "Rural" and 1.5 shown
  // as "1.50m".
  Dwelling.SAP_981 = true;
  Calculate();
  const TRows rows981 = Listing();
  ExpectRows(TRows(rows981.end() - 6, rows981.end()),
             {{"Micro wind turbines on the building or within its curtilage", "", "", ""},
              {"", "Terrain type : Rural", "", ""},
              {"", "Number of turbines : 1", "", ""},
              {"", "Rotor diameter : 1.50m", "", ""},
              {"", "Height of turbine hub above ridge of roof : 2.00m", "", ""},
              {"", "Additional allowable electricity generation : 3.25kg/m²/year", "", ""}});
}

TEST_F(TListings, InputDataOfCommunityHeatingAndSecondaryHeating) {
  AddFixtureSystem(2, 6, 1, 301, "Community boilers", id_UndefinedFuelGroup, 80);
  AddFixtureSystem(3, 4, 2, 631, "Open fire in grate", id_Solid, 32).HETASSpaceEfficiency = 37;
  // The second controls entry becomes a copy of the first that differs just in its group code, 6,
  // the same number that is passed for the community system added above.
  HeatingControls2005Table[1] = HeatingControls2005Table[0];
  HeatingControls2005Table[1].GroupCode = 6;
  v.PrimeHeatingGroup = id_zCommunityHeatingscheme;
  v.PrimeSubGroupName = QStringLiteral("All");
  v.SetPrimeTypeName(QStringLiteral("Community boilers"));
  // Code 2 is listed as "Piping >= 1991, pre-insulated, medium temp, variable flow", the first row
  // after the main heating heading.
  d.ComunityHeatDistSystem = 2;
  d.CommunityHeatingsBoilerEfficiency = 80;
  d.FractionHeatFromCHP = 0.4;
  d.ElecEffOfCHP = 30;
  d.HeatEffOfCHP = 50;
  d.CHPFuelName = QStringLiteral("Gas (mains)");
  v.SecondHeatingGroup = id_Room;
  v.SecondSubGroupName = QStringLiteral("Solid fuel");
  v.SecondTypeName = QStringLiteral("Open fire in grate");
  v.SecondFuelName = QStringLiteral("House coal");
  // Gives the row "Solid fuel room heater is HETAS approved: Yes" further down. The smoke control
  // input is not set, so the solid fuel is listed with a conditional warning and not as a failure.
  d.isHETASSecondSolidFuelRoomHeater = true;
  QuietMode = true;
  Calculate();
  const TRows rows = Listing();
  // Finds a row by its first cell and returns the number of rows when there is none, so a missing
  // heading shows up as an index that is too large.
  auto at = [&](const std::string &C0) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i][0] == C0)
        return i;
    return rows.size();
  };
  const std::size_t main = at("Main heating system:");
  // The slice below runs from main + 1 up to, but not including, main + 6, so row main + 5 must
  // exist. A heading that was not found fails here too, before any iterator is formed.
  ASSERT_LT(main + 5, rows.size());
  ExpectRows(TRows(rows.begin() + long(main) + 1, rows.begin() + long(main) + 6),
             {{"CHP Heat distribution system",
               "Piping >= 1991, pre-insulated, medium temp, variable flow", "", ""},
              {"Community heating boiler efficiency (%)", "80.00", "", ""},
              {"Fraction of heat from CHP unit", "0.40", "", ""},
              {"Electrical efficiency of CHP unit", "30.00", "", ""},
              {"Heat efficiency of CHP unit", "50.00", "", ""}});
  // The scheme's own rows take the place of the individual boiler's description, so the small
  // dwelling's boiler group must no longer be listed.
  EXPECT_FALSE(Has(rows, "Gas boilers (including LPG) 1998 or later"));
  EXPECT_TRUE(Has(rows, "CHP Fuel : Gas (mains)"));
  const std::size_t second = at("Secondary heating system:");
  // The eight rows pin the blank ones as well: one stands between the smoke control warning and
  // the HETAS row, and one closes the block.
  ExpectRows(TRows(rows.begin() + long(second), rows.begin() + long(second) + 8),
             {{"Secondary heating system:", "Room heater systems", "", ""},
              {"", "Solid fuel", "", ""},
              {"", "Open fire in grate", "", ""},
              {"", "House coal", "", ""},
              {"", "Not permitted if the dwelling is in a Smoke Control Area.", "", ""},
              {"", "", "", ""},
              {"", "Solid fuel room heater is HETAS approved: Yes", "", ""},
              {"", "", "", ""}});
}

TEST_F(TListings, InputDataOfOtherHotWaterSources) {
  Calculate();
  // From here on the inputs are changed without another calculation. Each listing has to follow
  // the current hot water source and drop the rows of the one before.
  v.HotWaterSource = id_HotWaterInstantAtPointOfUse;
  d.InstWaterHeaterFuel = id_MainsGasInstHotWaterFuel;
  TRows rows = Listing();
  EXPECT_TRUE(Has(rows, "Instantaneous water heating at point of use"));
  EXPECT_TRUE(Has(rows, "Fuel : mains gas"));
  // The tank volume is still 120 in the data. The row must go because the source has no cylinder,
  // not because the input was cleared.
  EXPECT_FALSE(Has(rows, "Cylinder volume : 120.00"));
  v.HotWaterSource = id_HotWaterCombiBoiler;
  d.SetCombiBoilerType(id_CombiBoilerTypeInstantCombi);
  rows = Listing();
  EXPECT_TRUE(Has(rows, "Combination boiler type : Instantaneous"));
  EXPECT_FALSE(Has(rows, "Cylinder volume : 120.00"));
  v.HotWaterSource = id_HotWaterTank;
  d.TankHeater = id_HotWaterOnlyBoiler;
  // Index 14 is listed as "Back boiler (hot water only), gas". The fuel has an index of its own,
  // which has to be turned into a fuel id before its name can be looked up. The expected text is
  // built the same way, so it follows the fuel table.
  d.SetHotWaterOnlyBoiler_id(14);
  d.SetHotWaterOnlyBoilerFuel_id(0);
  rows = Listing();
  const std::string boiler =
      "Cylinder heater : From secondary system - Back boiler (hot water "
      "only), gas Fuel : " +
      GetV98FuelsRecord(HotWaterOnlyBoilerFuelToV98FuelID(0)).FuelName.toStdString();
  EXPECT_TRUE(Has(rows, boiler));
  // An index outside the table names nothing, but its line is there.
  d.SetHotWaterOnlyBoiler_id(-1);
  rows = Listing();
  // With no name between them, the blank after the colon and the blank before "Fuel" meet, which
  // is why two spaces are expected here.
  EXPECT_TRUE(Has(
      rows, "Cylinder heater :  Fuel : " +
                GetV98FuelsRecord(HotWaterOnlyBoilerFuelToV98FuelID(0)).FuelName.toStdString()));
  // The temperature, the size and the airing cupboard row appear for this source although the test
  // sets none of the three values.
  v.HotWaterSource = id_HotWaterCPSU;
  d.TankHeater = id_BoilerFeedz;
  rows = Listing();
  EXPECT_TRUE(Has(rows, "CPSU Winter operating temperature: 85"));
  EXPECT_TRUE(Has(rows, "CPSU Cylinder size: 270"));
  EXPECT_TRUE(Has(rows, "CPSU/Thermal store in airing cupboard: No"));
}

TEST_F(TListings, ChecklistOfTheSmallGasBoilerDwelling) {
  Calculate();
  std::vector<int> styles;
  // Checks the title rows with their styles. The bold ones are the title, the design q50 and the
  // "as designed" heading, and the remaining three have style 0.
  ExpectRows(Section(0, &styles),
             {{"REGULATION COMPLIANCE CHECKLIST - Approved Document L1A, 2006 Edition", "", "", "",
               "", ""},
              {"assessed by program QEL Vuvazavi  version 6.04, printed on 28/12/2026 at 08:05", "",
               "", "", "", ""},
              {"", "", "", "", "", ""},
              {"Design q50 = 10.00", "", "", "", "", ""},
              {"", "", "", "", "", ""},
              {"DWELLING AS DESIGNED", "", "", "", "", ""}});
  EXPECT_EQ(styles, (std::vector<int>{fsBold, 0, 0, fsBold, 0, fsBold}));
  // The OK does not come from comparing the two printed figures, since 22.35 is above 22.00. It
  // goes with ChecklistCIFail, which Calculate has cleared.
  ExpectRows(
      Section(1),
      {{"1 TER and DER", "", "", "", "", ""},
       {"Fuel for main heating system: Gas (mains) (fuel factor = 1.00)", "", "", "", "", ""},
       {"Target Carbon Dioxide Emission Rate", "", "", "TER = 22.00", "", ""},
       {"Dwelling Carbon Dioxide Emission Rate", "", "", "DER = 22.35", "", "OK"}});
  // The average for openings is weighted by area: the door gives 2 × 3.00 and the windows give (8
  // + 6) × 2.00, so 34 / 16 = 2.125, printed as 2.13. The highest is the door's 3.00. Party and
  // curtain walls keep their rows at 0.00 and pass, although the dwelling has neither.
  ExpectRows(Section(21), {{"2.1 Fabric U-values", "", "", "", "", ""},
                           {"", "Element", "Average", "Highest", "", ""},
                           {"", "Wall", "0.35 (max. 0.35)", "0.35 (max. 0.70)", "", "OK"},
                           {"", "Party Wall", "0.00 (max. 0.20)", "0.00 (max. 0.20)", "", "OK"},
                           {"", "Curtain Wall", "0.00 (max. 2.2)", "0.00 (max. 2.2)", "", "OK"},
                           {"", "Floor", "0.25 (max. 0.25)", "0.25 (max. 0.70)", "", "OK"},
                           {"", "Roof", "0.16 (max. 0.25)", "0.16 (max. 0.35)", "", "OK"},
                           {"", "Openings", "2.13 (max. 2.20)", "3.00 (max. 3.30)", "", "OK"}});
  ExpectRows(Section(22), {{"2.2 Common areas", "", "", "(builder's submission)", "", ""}});
  // The main system fails because 84.00 is below the minimum of 86.00. With no secondary heating
  // entered, the section names the assumed electric room heaters, without efficiency rows for
  // them.
  ExpectRows(Section(23),
             {{"2.3 Heating efficiency", "", "", "", "", ""},
              {"Main heating system:",
               "Central heating systems with radiators or underfloor heating", "", "", "", ""},
              {"Source of efficiency:", "default from Table 4 of SAP document", "", "", "", ""},
              {"", "", "Efficiency: 84.00%", "", "", ""},
              {"", "", "Minimum: 86.00%", "", "", "Fail"},
              {"Secondary heating system:", "", "", "", "", ""},
              {"", "Room heaters - electric (assumed)", "", "", "", "OK"}});
  // For 120 litres and 50 mm of factory insulation the loss is 120 × (0.005 + 0.55 / 54) = 1.82.
  // The permitted figure is 1.6 × (0.2 + 0.051 × 120^(2/3)) = 2.31, so the cylinder passes.
  ExpectRows(Section(24), {{"2.4 Cylinder insulation", "", "", "", "", ""},
                           {"Hot water storage", "", "", "", "", ""},
                           {"", "Calculated cylinder loss factor (kWh/day)", "", "", "1.82", ""},
                           {"", "Permitted by DBSCG", "", "", "2.31", "OK"},
                           {"Primary pipework insulated", "", "Yes", "", "", "OK"}});
  // Each control is judged on its own row: the space heating controls fail while the cylinder
  // thermostat and the separate timer pass.
  ExpectRows(Section(25),
             {{"2.5 Controls", "", "", "", "", ""},
              {"(Also refer to \"Domestic Building Services Compliance Guide\" by the DCLG)", "",
               "", "", "", ""},
              {"Space heating controls", "", "Programmer + roomstat + TRVs", "", "", "Fail"},
              {"", "", "Cylinderstat - Yes", "", "", "OK"},
              {"", "", "Independent timer for DHW - Yes", "", "", "OK"}});
  ExpectRows(Section(31),
             {{"3.1 Summertime temperature", "", "", "", "", ""},
              {"Overheating risk (Undefined):", "", "", "", "", "OK"},
              {"", "", "", "Slight", "", "OK"},
              {"Based on:", "", "", "", "", ""},
              {"   Thermal mass parameter :", "", "5.00", "", "", ""},
              {"   Overshading :", "", "Average or unknown (20-60 % sky blocked)", "", "", ""},
              {"Orientation : South", "", "", "", "", ""},
              {"   Ventilation rate :", "", "4.00", "", "", ""},
              {"   Blinds/curtains :", "", "", "", "", ""},
              {"   None with blinds/shutters closed 1.00% of daylight hours", "", "", "", "", ""}});
  // A dwelling without key features still gets a row, "None", so the section is not left as a bare
  // heading.
  ExpectRows(Section(41), {{"4.1 Key features", "", "", "", "", ""}, {"", "None", "", "", "", ""}});
  ExpectRows(Section(45), {{"4.5 Design air permeability", "", "", "", "", ""},
                           {"Air permeability at 50 pascals:", "", "", "10.00", "", "OK"}});
  // The overall result fails because of the boiler efficiency in section 23 and the space heating
  // controls in section 25. The other sections checked here show no failure, so a pass elsewhere
  // does not outweigh a failing row.
  ExpectRows(Section(50), {{"Overall result:", "", "", "", "", "Fail"}});
  // The rating of 71.6 is rounded to 72 and padded to three places, hence the two spaces after the
  // equals sign.
  ExpectRows(Section(51), {{"5.1 SAP rating", "", "", "SAP =  72", "", ""}});
  // Section 99 is a known id, so the call succeeds, but it has no lines for this country. That
  // differs from an unknown id, for which the call returns false.
  EXPECT_TRUE(Section(99).empty());
  // These sections are left to the builder: each is a single row with the note in its fourth cell.
  // The size is asserted first because rows[0] is read next.
  for (int id : {26, 27, 42, 43, 44, 46, 47}) {
    const TRows rows = Section(id);
    ASSERT_EQ(rows.size(), 1u) << id;
    EXPECT_EQ(rows[0][3], "(builder's submission)");
  }
}

TEST_F(TListings, ChecklistSectionsNotInTheTable) {
  Calculate();
  TCheckListLines lines;
  // The ids lie below the first section, in gaps between sections, just after 51 and just after
  // 99. For each the call must return false and add nothing, which the count after the loop
  // confirms.
  for (int id : {-1, 2, 30, 52, 100})
    EXPECT_FALSE(Dwelling.getCheckListSectionLines(id, lines)) << id;
  EXPECT_EQ(lines.Count(), 0);
}

TEST_F(TListings, ChecklistNumbersAndLimitsByCountry) {
  Calculate();
  // The country is changed after the calculation, so the sections have to choose their titles,
  // numbers and limits when they are asked for.
  Dwelling.Country = id_Scotland;
  Dwelling.XMLSAPDataTypeInt = 1;
  // AsDesigned and the XML data type are made to disagree, so the heading shows which of them
  // decides. Scotland goes by the data type and says "AS DESIGNED" although AsDesigned is false.
  v.AsDesigned = false;
  EXPECT_EQ(Section(0)[0][0],
            "REGULATION COMPLIANCE CHECKLIST - Domestic Handbook 2007, Section 6");
  EXPECT_EQ(Section(0)[5][0], "DWELLING AS DESIGNED"); // by the XML data type
  const TRows fabric = Section(21);
  // The U-values are the same as in the default checklist, 0.35 for the walls and 0.16 for the
  // roofs, but their limits drop from 0.35 to 0.30 and from 0.25 to 0.20.
  EXPECT_EQ(fabric[2][2], "0.35 (max. 0.30)");
  EXPECT_EQ(fabric[6][2], "0.16 (max. 0.20)");
  // Scotland compares its own DER.
  EXPECT_EQ(Section(1)[3][3], "DER = 21.23");
  Dwelling.XMLSAPDataTypeInt = 2;
  EXPECT_EQ(Section(0)[5][0], "DWELLING AS BUILT");

  Dwelling.Country = id_NortherIreland;
  // The numbering for Northern Ireland is a plain run without the "2.1" style, and one heading can
  // cover several numbers, as "1-5" and "22 - 23" do.
  EXPECT_EQ(Section(1)[0][0], "1-5 TER and DER");
  EXPECT_EQ(Section(21)[0][0], "6 Fabric U-values");
  EXPECT_EQ(Section(22)[0][0], "7 Common areas");
  EXPECT_EQ(Section(0)[5][0], "DWELLING AS BUILT"); // by AsDesigned
  ExpectRows(Section(51), {{"22 - 23 Provision of information", "", "", "", "", ""},
                           {"O&M instructions", "", "", "(builder's submission)", "", ""},
                           {"SAP rating", "", "", "SAP =  72", "", ""}});
  Dwelling.BuildingDescription = QStringLiteral("Semi-detached house");
  Dwelling.BuildingProjectStrs[1] = QStringLiteral("Plot 7");
  // Section 99 has content for this country: the building description, the project line and the
  // heading, then the key features without their own section title, so "None" ends it here.
  ExpectRows(Section(99), {{"IMPORTANT DESIGN FEATURES", "", "", "", "", ""},
                           {"", "", "", "", "", ""},
                           {"Semi-detached house", "", "", "", "", ""},
                           {"Plot 7", "", "", "", "", ""},
                           {"", "", "", "", "", ""},
                           {"DWELLING AS BUILT", "", "", "", "", ""},
                           {"", "", "", "", "", ""},
                           {"", "None", "", "", "", ""}});
  // The overall result has no number, which is why its heading begins directly with the words
  // "Overall result:".
  EXPECT_EQ(Dwelling.getCheckListSectionNumber(50), "");

  // A country value that the checklist does not handle still gives lines, and the call still
  // succeeds. The error text takes the place of the title or of the section number, where a reader
  // of the printout will see it.
  Dwelling.Country = Countries(6);
  EXPECT_EQ(Section(0)[0][0], "Error (getCheckListSectionLines > country).");
  EXPECT_EQ(Section(1)[0][0], "Error (getCheckListSectionNumber > country). TER and DER");
  Dwelling.Country = id_Wales;
  EXPECT_EQ(Section(45)[0][0], "4.5 Design air permeability");
}

TEST_F(TListings, KeyFeaturesListEachTextOnce) {
  TElement *wall = NewElement(id_ExposedWall, 0.25, 50);
  // The two windows share a description and a U-value and differ in area and side. The feature
  // list goes by the text, so they must give one row between them.
  AddOpening(*wall, NewOpening(id_Window, 1.6, 4, id_Front));
  AddOpening(*wall, NewOpening(id_Window, 1.6, 5, id_Back));
  AddElement(Dwelling, wall);
  // A total for the thermal bridges is entered directly, in place of one worked out from the
  // exposed area. It is below 0.08 times that area, so it counts as a key feature.
  d.UserSpecifiedHtb = true;
  d.UserSpecifiedHtbValue = 2;
  // A value of 5 is under the 7 named in the feature's text. The small dwelling's 10 is not, and
  // there the section says "None".
  d.L50Value = 5;
  v.AsDesigned = true;
  // The wall and the entered values have to be in place before this call, because Box[32], used in
  // the expected text below, and Box[34] are results of the calculation.
  Calculate();
  std::vector<int> styles;
  ExpectRows(Section(41, &styles),
             {{"4.1 Key features", "", "", "", "", ""},
              {"", "Double-glazed, air-filled, low-E, En=0.2, hard coat U-value 1.60 W/m²K", "", "",
               "", ""},
              {"", "Walls U-value 0.25 W/m²K", "", "", "", ""},
              {"",
               "Thermal bridging (2.00) less than 0.08 * exposed area (" +
                   Format("%0.2f", d.Box[32]).toStdString() + ")",
               "", "", "", ""},
              {"", "Design air permeability less than 7 m³/h.m²", "", "", "", ""}});
  EXPECT_EQ(styles.front(), fsBold);
  // The entered total of 2 reaches the box unchanged.
  EXPECT_DOUBLE_EQ(d.Box[34], 2);
}

TEST_F(TListings, CylinderAndControlsOfACombiFromTheDatabase) {
  Calculate();
  v.HotWaterSource = id_HotWaterCombiBoiler;
  d.SetCombiBoilerType(id_CombiBoilerTypeInstantCombi);
  v.SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  // These rows are kept, and so are the controls below, because the instantaneous heater further
  // down must give exactly the same ones.
  TRows cylinder = Section(24);
  ExpectRows(cylinder, {{"2.4 Cylinder insulation", "", "", "", "", ""},
                        {"Hot water storage", "No cylinder", "", "", "", ""}});
  TRows controls = Section(25);
  // A dwelling with a cylinder has five rows here. Without one, the thermostat and timer rows give
  // way to the single "No cylinder" row, which leaves four and makes index 3 the last.
  ASSERT_EQ(controls.size(), 4u);
  EXPECT_EQ(controls[3],
            (std::vector<std::string>{"Hot water controls", "", "No cylinder", "", "", ""}));
  // An instantaneous heater: no cylinder either.
  v.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
  v.HotWaterSource = id_HotWaterInstantAtPointOfUse;
  ExpectRows(Section(24), cylinder);
  ExpectRows(Section(25), controls);
  // A solar store adds its size and minimum.
  d.SolarPannelArea = 3;
  // The size, the minimum and the failure flag are given directly after the calculation, so the
  // rows show these figures. The verdict goes with the flag: 60.00 against 75.00 is marked "Fail".
  HBox(d, 13) = 60;
  v.CheckListMinSolarHotWaterCylinderSize = 75;
  v.CheckListSolarHotWaterCylinderTooSmallFail = true;
  cylinder = Section(24);
  // The solar store adds a blank row, its size and its minimum at the end of the section, even
  // though the section says that there is no cylinder.
  ExpectRows(TRows(cylinder.end() - 3, cylinder.end()),
             {{"", "", "", "", "", ""},
              {"Solar hot water storage", "", "60.00", "", "", ""},
              {"", "Minimum", "75.00", "", "", "Fail"}});
}

TEST_F(TListings, SecondaryHeatingAndSmokeControlInTheChecklist) {
  v.SecondHeatingGroup = id_Room;
  v.SecondSubGroupName = QStringLiteral("Electric (direct acting)");
  v.SecondTypeName = QStringLiteral("Panel, convector or radiant heaters");
  v.SecondFuelName = QStringLiteral("Standard tariff");
  Calculate();
  TRows rows = Section(23);
  // The group and subgroup are joined in one cell, and the type has a row of its own. An
  // efficiency equal to the minimum passes, as 100.00 against 100.00 shows.
  ExpectRows(TRows(rows.end() - 5, rows.end()),
             {{"Secondary heating system:", "", "", "", "", ""},
              {"", "Room heater systems - Electric (direct acting)", "", "", "", ""},
              {"", "Panel, convector or radiant heaters", "", "", "", ""},
              {"", "", "Efficiency: 100.00%", "", "", ""},
              {"", "", "Minimum: 100.00%", "", "", "OK"}});
  // The flag, the fuel name and the area are changed without recalculating, so this checks how a
  // failure is printed and not how it is decided. The fuel's row then closes the section.
  v.ChecklistSmokeyFail = true;
  v.SecondFuelName = QStringLiteral("House coal");
  v.IntSmokelessArea = 2;
  rows = Section(23);
  EXPECT_EQ(rows.back(),
            (std::vector<std::string>{"House coal - Not permitted ", "", "", "", "", "Fail"}));
}

TEST_F(TListings, GetOKFailStrForElementByItsLimits) {
  // Two values are judged: the one passed in and the one stored for the element, and either can
  // fail it. With 0.705 stored, 0.30 passes and 0.3051 fails. Then 0.7051 stored fails although
  // 0.2 is passed in, so the stored value's limit lies from 0.705 up to just under 0.7051.
  d.AchievedElementsV1[2] = 0.705;
  EXPECT_EQ(Dwelling.getOKFailStrForElement(0.30, 2), "OK");
  EXPECT_EQ(Dwelling.getOKFailStrForElement(0.3051, 2), "Fail");
  d.AchievedElementsV1[2] = 0.7051;
  EXPECT_EQ(Dwelling.getOKFailStrForElement(0.2, 2), "Fail");
  // The limits depend on the element index: 1.8 is far above what index 2 accepts, yet it passes
  // for index 8.
  EXPECT_EQ(Dwelling.getOKFailStrForElement(1.8, 8), "OK");
}

TEST_F(TListings, AMainFuelWithoutATerFactorShowsNoTerAndFails) {
  v.SetPrimeFuelName(QStringLiteral("No such fuel"));
  QuietMode = true;
  // Recalculates directly and not through Calculate, which would clear the ChecklistCIFail flag
  // that this test is about.
  Dwelling.RecalcV98(false, false, false);
  EXPECT_TRUE(v.ChecklistCIFail);
  const TRows rows = Section(1);
  // A factor of -1.00 marks a fuel that has none. It is printed as it is, while the TER row
  // explains in words why there is no figure, and the DER row fails for want of a target to meet.
  EXPECT_EQ(rows[1][0], "Fuel for main heating system: No such fuel (fuel factor = -1.00)");
  EXPECT_EQ(rows[2][3], "TER = none (main heating fuel has no TER fuel factor)");
  EXPECT_EQ(rows[3][5], "Fail");
  // The missing factor carries through to both summaries, the overall row of the checklist and the
  // compliance text.
  EXPECT_EQ(Section(50)[0][5], "Fail");
  EXPECT_TRUE(v.getOverallCompliance().contains("TER/DER fail"));
}

TEST_F(TListings, ThePeakTariffIsLeftOutOfTheFuelName) {
  // Both the on-peak and the off-peak endings are removed, together with the space before them.
  // Other text in brackets, such as "(mains)", belongs to the fuel's name and stays.
  EXPECT_EQ(RemovePeakTariffSuffix(QStringLiteral("7-hour tariff (on-peak)")), "7-hour tariff");
  EXPECT_EQ(RemovePeakTariffSuffix(QStringLiteral("10-hour tariff (off-peak)")), "10-hour tariff");
  EXPECT_EQ(RemovePeakTariffSuffix(QStringLiteral("Gas (mains)")), "Gas (mains)");
}

TEST_F(TListings, TheListingsShowTheHeatingTheCalculationWorkedWith) {
  AddFixtureSystem(2, 4, 1, 609, "Gas fire or wall heater, balanced flue", id_Gas, 58)
      .LPGSpaceEfficiency = 60;
  v.SecondHeatingGroup = id_Room;
  v.SecondSubGroupName = QStringLiteral("Gas");
  v.SecondTypeName = QStringLiteral("Gas fire or wall heater, balanced flue");
  v.SecondFuelName = QStringLiteral("Gas (mains)");
  QuietMode = true;
  Calculate();
  // An electric CPSU main system takes the place of any secondary heating.
  v.GlobalPrimeHeatingSystem.zSystemName = QStringLiteral("Electric CPSU in heated space");
  v.SetPrimeFuelName(QStringLiteral("10-hour tariff (on-peak)"));
  const TRows rows = Listing();
  std::size_t second = 0;
  // The search stops at the end when the heading is missing, and the assertion after it then fails
  // before the five rows are sliced.
  while (second < rows.size() && rows[second][0] != "Secondary heating system:")
    ++second;
  ASSERT_LT(second + 4, rows.size());
  // The gas fire's names are gone, but the row for the fuel is not blank: it names the 10-hour
  // on-peak tariff, the same fuel the main system was given above.
  ExpectRows(TRows(rows.begin() + long(second), rows.begin() + long(second) + 5),
             {{"Secondary heating system:", "None", "", ""},
              {"", "", "", ""},
              {"", "", "", ""},
              {"", GetV98FuelName(id_10HourTarriffOnPeak_V98FuelID).toStdString(), "", ""},
              {"", "", "", ""}});
  // The checklist has to agree with the listing, so it names the assumed electric heaters and not
  // the gas fire that is still entered.
  const TRows heating = Section(23);
  EXPECT_EQ(heating.back(),
            (std::vector<std::string>{"", "Room heaters - electric (assumed)", "", "", "", "OK"}));
  // ... so a gas secondary heater does not make the TER's fuel factor 1.
  EXPECT_NE(Dwelling.getFuelFactor(), 1);
  // With a main system that allows secondary heating, the gas fire counts again. The main fuel is
  // still the electric tariff, so the factor of 1 comes from the secondary gas.
  v.GlobalPrimeHeatingSystem.zSystemName = QStringLiteral("Condensing with automatic ignition");
  EXPECT_DOUBLE_EQ(Dwelling.getFuelFactor(), 1);
  // The inputs keep what was entered.
  EXPECT_EQ(v.SecondFuelName, "Gas (mains)");

  // A storage combi heats its store as a boiler.
  v.HotWaterSource = id_HotWaterCombiBoiler;
  d.SetCombiBoilerType(id_CombiBoilerTypeStorageCombiPrim);
  // The heater is left undefined to show that the listing supplies "Boiler feed" by itself for a
  // storage combi.
  d.TankHeater = id_UndefinedHotWaterHeating;
  EXPECT_TRUE(Has(Listing(), "Cylinder heater : Boiler feed"));
  // Listing must not write the heater it worked out back into the input, which stays undefined.
  EXPECT_EQ(d.TankHeater, id_UndefinedHotWaterHeating);
}
