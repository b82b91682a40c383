// The main heating, controls and hot-water rows of the certificate feature table of a
// SAP 2009/2012 dwelling: the bands, the controls stars and Welsh texts, the descriptions of
// each heating group, the rated values with their equation texts, and the hot-water stars
// with the cylinder-thermostat, solar and heat-recovery adjustments.
#include "OlderFuelTable.h"
#include "OlderProductRecords.h"
#include "Sap10ProductRecords.h"
#include "Sap_VarLookups.h"
#include "TestSupport.h"
#include "WWHR.h"
#include "common.h"
#include "uBuilding.h"
#include "uPromptService.h"
#include "uSap10HotWaterDescription.h"
#include "uV99EPCRatings.h"

#include <gtest/gtest.h>

namespace {

// Expected stars go through the production formatter, so these tests check the number of stars in
// a cell and not how that number is drawn.
QString Stars(int n) {
  return GetStarText(n);
}

TEST(V99EPCBands, HeatingCostAndEmissionBoundsByVersion) {
  // the bound of each band, below 992 and from 992
  const int versions[] = {990, 992};
  // Row 0 holds the bounds for 990 and row 1 those for 992. Entry i is the highest cost that still
  // earns 5 - i stars, so 9.5 at 990 is the last cost with 2 stars and anything dearer gets 1.
  const double cost[2][4] = {{3.4, 4.7, 6.6, 9.5}, {3.82, 5.28, 7.41, 10.66}};
  const double emission[2][4] = {{0.2, 0.3, 0.4, 0.5}, {0.22, 0.33, 0.44, 0.55}};
  for (int v = 0; v < 2; ++v)
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(V99HeatingCostStars(cost[v][i], versions[v]), 5 - i) << versions[v] << " " << i;
      // One thousandth above the bound is enough to lose a star, because the cost is compared in
      // whole thousandths: 3.401 becomes 3401, which is over 3400.
      EXPECT_EQ(V99HeatingCostStars(cost[v][i] + 0.001, versions[v]), 4 - i) << versions[v];
      EXPECT_EQ(V99HeatingEmissionStars(emission[v][i], versions[v]), 5 - i) << versions[v];
      // Emissions need a finer step than costs: 0.2001 already has to fall out of the 0.2 band, so
      // rounding them to three decimals would break this check.
      EXPECT_EQ(V99HeatingEmissionStars(emission[v][i] + 0.0001, versions[v]), 4 - i)
          << versions[v];
    }
  // 3820.5 rounds to 3820 (0.49999 added before truncation)
  EXPECT_EQ(V99HeatingCostStars(3.82, 992), 5);
  EXPECT_EQ(V99HeatingCostStars(3.821, 992), 4);
  EXPECT_EQ(V99HeatingCostStars(3.8205, 992), 5);
  // Here 3820.6 + 0.49999 = 3821.09999 truncates to 3821, which is over 3820, so the star is lost.
  // Together with the line before, this pins the rounding from both sides.
  EXPECT_EQ(V99HeatingCostStars(3.8206, 992), 4);
  // A cost of zero lands in the best band. A cost that is never filled in would therefore show as
  // 5 stars, which is why later tests check the stored figure as well as the stars.
  EXPECT_EQ(V99HeatingCostStars(0, 992), 5);
  EXPECT_EQ(V99HeatingCostStars(50, 990), 1);
  // the hot-water cost bounds of 992 allow 0.005
  EXPECT_EQ(HotWaterCostStars(3.824, 992), 5);
  // With the allowance the first bound acts as 3.825, so 3.824 keeps 5 stars and 3.826 drops to 4.
  // The 990 bounds have no such margin: 3.401 is already over 3.4.
  EXPECT_EQ(HotWaterCostStars(3.826, 992), 4);
  EXPECT_EQ(HotWaterCostStars(3.401, 990), 4);
  EXPECT_EQ(HotWaterEmissionStars(0.22, 992), 5);
  EXPECT_EQ(HotWaterEmissionStars(0.221, 992), 4);
}

// Checks the code-to-stars mapping on its own, without a dwelling. A result of 0 means that the
// code has no band; SetEPCHeatingRows shows such a code as "Error".
TEST(V99EPCBands, EveryControlsCodeOfTheBands) {
  struct TCase {
    int Code, Stars;
  };
  // The two offsets join both runs into one index: 2100 to 2108 give n = 0 to 8, and 2301 to 2307
  // give n = 9 to 15. The codes after them follow no such run and are matched one by one. The zero
  // cases sit mostly just outside a group, such as 2113 after 2112.
  const TCase cases[] = {
      // n = code - 2100 or code - 2292
      {2100, 1},
      {2101, 1},
      {2102, 1},
      {2103, 2},
      {2104, 3},
      {2105, 4},
      {2106, 4},
      {2107, 3},
      {2108, 3},
      {2301, 1},
      {2302, 1},
      {2303, 2},
      {2304, 2},
      {2305, 3},
      {2306, 4},
      {2307, 3},
      // the lists
      {2109, 4},
      {2205, 4},
      {2310, 4},
      {2312, 4},
      {2403, 4},
      {2404, 4},
      {2505, 4},
      {2602, 4},
      {2603, 4},
      {2604, 4},
      {2605, 4},
      {2705, 4},
      {2110, 5},
      {2112, 5},
      {2207, 5},
      {2208, 5},
      {2506, 5},
      {2706, 5},
      {2111, 3},
      {2204, 3},
      {2206, 3},
      {2309, 3},
      {2311, 3},
      {2402, 3},
      {2504, 3},
      {2704, 3},
      {2201, 1},
      {2202, 1},
      {2501, 1},
      {2502, 1},
      {2699, 1},
      {2701, 1},
      {2702, 1},
      {2203, 2},
      {2308, 2},
      {2401, 2},
      {2503, 2},
      {2601, 2},
      {2703, 2},
      // not in the bands
      {0, 0},
      {2099, 0},
      {2113, 0},
      {2300, 0},
      {2313, 0},
      {2405, 0},
      {2606, 0},
      {2707, 0},
  };
  for (const TCase &c : cases)
    EXPECT_EQ(V99HeatingControlsStars(c.Code), c.Stars) << c.Code;
}

// The caller supplies the English text and the code selects the Welsh one, so the function joins
// the two with a bar and never checks that they agree.
TEST(V99EPCBands, WelshControlsTextOfEveryCode) {
  struct TCase {
    // Several codes share one Welsh text, so each row lists all the codes that must produce it. A
    // code moved to another row changes the expected Welsh without touching its star band, which
    // is tested separately.
    std::initializer_list<int> Codes;
    const char16_t *Welsh;
  };
  const TCase cases[] = {
      {{2101, 2201, 2501},
       u"Dim rheolaeth amser na rheolaeth thermostatig ar dymheredd yr ystafell"},
      {{2102, 2202, 2502, 2702}, u"Rhaglennydd, dim thermostat ystafell"},
      {{2103, 2203, 2503, 2703}, u"Thermostat ystafell yn unig"},
      {{2104, 2204, 2504, 2704}, u"Rhaglennydd a thermostat ystafell"},
      {{2105, 2205, 2505}, u"Rhaglennydd ac o leiaf ddau thermostat ystafell"},
      {{2106}, u"Rhaglennydd, thermostat ystafell a TRVs"},
      {{2107, 2206}, u"Rhaglennydd, TRVs a falf osgoi"},
      {{2108}, u"Rhaglennydd, TRVs a swits llif"},
      {{2109}, u"Rhaglennydd, TRVs a rheolydd ynni ar y bwyler"},
      {{2110, 2112, 2207, 2208, 2506, 2706}, u"Rheolaeth amser a rheolaeth parthau tymheredd"},
      {{2111}, u"TRVs a falf osgoi"},
      {{2301}, u"dim rheolaeth thermostatig ar dymheredd yr ystafell"},
      {{2302}, u"Tâl un gyfradd, rhaglennydd, dim thermostat ystafell"},
      {{2303}, u"Tâl un gyfradd, thermostat ystafell yn unig"},
      {{2304}, u"Tâl un gyfradd, rhaglennydd a thermostat ystafell"},
      {{2305}, u"Tâl un gyfradd, rhaglennydd a TRVs"},
      {{2306}, u"System dalu wedi’i chysylltu â defnyddio gwres cymunedol, rhaglennydd a TRVs"},
      {{2307}, u"Tâl un gyfradd, TRVs"},
      {{2308},
       u"System dalu wedi’i chysylltu â defnyddio gwres cymunedol, thermostat ystafell yn "
       u"unig"},
      {{2309},
       u"System dalu wedi’i chysylltu â defnyddio gwres cymunedol, rhaglennydd a "
       u"thermostat ystafell"},
      {{2310}, u"System dalu wedi’i chysylltu â defnyddio gwres cymunedol, TRVs"},
      {{2311}, u"Tâl un gyfradd, rhaglennydd ac o leiaf ddau thermostat ystafell"},
      {{2312},
       u"System dalu wedi’i chysylltu â defnyddio gwres cymunedol, rhaglennydd ac o leiaf "
       u"ddau thermostat ystafell"},
      {{2401}, u"Rheoli'r tâl â llaw"},
      {{2402}, u"Rheoli gwefr drydanol yn awtomatig"},
      {{2403}, u"Rheolaeth Celect"},
      {{2404}, u"Rheolyddion i wresogyddion storio sy’n cadw llawer o wres"},
      {{2601, 2701}, u"Dim rheolaeth thermostatig ar dymheredd yr ystafell"},
      {{2602}, u"Thermostatau ar y cyfarpar"},
      {{2603}, u"Rhaglennydd a thermostatau ar y cyfarpar"},
      {{2604}, u"Thermostatau ystafell yn unig"},
      {{2605}, u"Rhaglennydd a thermostatau ystafell"},
      {{2705}, u"Rheolaeth parthau tymheredd"},
  };
  for (const TCase &c : cases)
    for (int code : c.Codes)
      EXPECT_EQ(GetControlsEnglishWelsh("English", code), "English|" + QString::fromUtf16(c.Welsh))
          << code;
  // A code without a Welsh text repeats the English on both sides of the bar, so the cell still
  // has two halves. 2100 and 2699 show that the two tables are independent: both have 1 star in
  // the bands, yet neither has a translation.
  for (int code : {0, 2100, 2113, 2699, 2801})
    EXPECT_EQ(GetControlsEnglishWelsh("No time or thermostatic control", code),
              "No time or thermostatic control|No time or thermostatic control");
}

TEST(V99EPCBands, HotWaterNamesByIndexAndVersion) {
  // Index 15 is the one whose English name depends on the version: the CHP wording is used at 991
  // and dropped at 992.
  EXPECT_EQ(V99HotWaterDescriptionEnglish(15, 991), "Community scheme with CHP");
  EXPECT_EQ(V99HotWaterDescriptionEnglish(15, 992), "Community scheme");
  EXPECT_EQ(V99HotWaterDescriptionEnglish(16, 990), "Community heat pump");
  EXPECT_EQ(V99HotWaterDescriptionEnglish(2, 990), "From secondary system");
  // kept as the program has always printed it: "from the main system, with solar"
  EXPECT_EQ(V99HotWaterDescriptionWelsh(2),
            QString::fromUtf16(u"O’r brif system, gydag ynni’r haul"));
  // The gap before the last word is a no-break space. An ordinary space typed here looks the same
  // but makes the comparison fail.
  EXPECT_EQ(V99HotWaterDescriptionWelsh(9), QString::fromUtf16(u"Bwyler/cylchredydd\u00a0olew"));
  // 17 and -1 lie just past the two ends of the index range. Both must return a text and not read
  // outside the table.
  EXPECT_EQ(V99HotWaterDescriptionEnglish(17, 992), "Error");
  EXPECT_EQ(V99HotWaterDescriptionEnglish(-1, 992), "Error");
}

// Holds a 992 dwelling with a mains gas combi and radiators, which each test then changes step by
// step. Settings stay in force until the test changes them again, so the order of the steps inside
// a test matters. The Set methods only prepare input; the results are read back from the rows and
// equation texts in S().
class EPCRatingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    D.SetSAPVersion(992);
    X().PrimeHeatingGroup = id_Wet;
    X().PrimeSubGroupName = "Gas boilers (including LPG) 1998 or later";
    X().SetPrimeTypeName("Condensing combi");
    X().SetPrimeFuelName("Gas (mains)");
    X().GlobalPrimeHeatingSystem.GroupCode = 1;
    X().GlobalPrimeHeatingSystem.SubGroupCode = 1;
    // Full responsiveness makes the factor 1 + 0.29 x (1 - responsiveness) equal to 1. With the
    // efficiency of 100 % set below, the rated cost is then simply the fuel price, and each test
    // can bring in one effect at a time.
    X().GlobalPrimeHeatingSystem.Responsiveness = 1;
    S().WetHeatingEmitter = id_WetEmmitterRadsz;
    D.PrimeHeatEffWithoutTable4cAnyAdj = 100;
    SetControls(2106, "Programmer, room thermostat and TRVs");
  }
  void TearDown() override {
    // The controls table and QuietMode are globals that outlive the fixture. Without this reset, a
    // record or a silenced prompt would leak into the next test.
    HeatingControls2012Table.fill({});
    QuietMode = false;
  }
  // Puts one record into the first slot of the controls table and points the dwelling at it. The
  // code decides the stars and the Welsh text, and NameForEPC supplies the English text of the
  // row.
  void SetControls(int XMLCode, const QString &NameForEPC) {
    HeatingControlsRecord c;
    c.GroupCode = 1;
    c.OrderCode = 6;
    // The name is the link between the dwelling and the record. It stays the same while the code
    // and the certificate name vary, so a second call replaces the controls without breaking the
    // link.
    c.ControlsName = "The controls";
    c.ControlsNameForEPC = NameForEPC;
    c.XMLSystemCode = XMLCode;
    c.ControlCode = 2;
    HeatingControls2012Table[0] = c;
    X().PrimeControlsName = c.ControlsName;
  }
  QString Description() {
    // The description function also reports whether the system has radiators. This helper drops
    // that answer; tests that care about the flag call the function directly.
    bool radiators = true;
    return GetMainHeatingDescriptionV99(D, radiators);
  }
  // A storage cylinder heated by the boiler whose water costs 4.0 p/kWh and emits 0.25 kg/kWh
  // at an efficiency of 80 %: 4 stars each at 990.
  void FourStarCylinder() {
    D.SetSAPVersion(990);
    X().HotWaterSource = id_HotWaterTank;
    S().TankHeater = id_BoilerFeedz;
    S().TankVolumeRealUserEntered = 120;
    S().zCylinderStat = true;
    // The monthly efficiencies are indexed from 1 to 12. Giving every month the same value makes
    // the average 80 whatever the weighting.
    for (int m = 1; m <= 12; ++m)
      D.Box217[m] = 80;
    // With the 32 in Box[245] this gives 32 / 1000 = 0.032 pounds per kWh, and 0.032 / 0.8 x 100 =
    // 4.0 pence. At 990 that lies between 3.4 and 4.7, leaving room to move a star either way.
    S().Box[219] = 1000;
    S().Box[245] = 32;
    S().CO2emmFactors[2] = 0.2;
  }
  TSAP_Data &S() { return *D.GetSAP_Data(); }
  TSAP_V9x_Data &X() { return *D.GetSAP_V9x_Data(); }

  // googletest builds a new fixture for each test, so the dwelling starts fresh every time. S()
  // and X() return references into it, and what they change is seen by the functions under test.
  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
};

TEST_F(EPCRatingsTest, MainHeatingDescriptionOfEachGroup) {
  const QString gas = "mains gas|nwy prif gyflenwad";
  EXPECT_EQ(Description(), "Boiler and radiators, |Bwyler a rheiddiaduron, |" + gas);
  // Fan coils on a boiler keep the radiator wording. For a heat pump the same emitter gets its own
  // text, as the next test shows.
  S().WetHeatingEmitter = id_FanCoilUnitsHeatEmmiters;
  EXPECT_EQ(Description(), "Boiler and radiators, |Bwyler a rheiddiaduron, |" + gas);
  S().WetHeatingEmitter = id_WetUnderScreed;
  EXPECT_EQ(Description(), "Boiler and underfloor heating, |Bwyler a gwres dan y llawr, |" + gas);
  // The subgroup code outranks the emitter: underfloor heating is still set here, but the text no
  // longer mentions it.
  X().GlobalPrimeHeatingSystem.SubGroupCode = 11;
  EXPECT_EQ(Description(), "Micro-cogeneration, |Meicrogydgynhyrchu, |" + gas);

  X().PrimeHeatingGroup = id_Storage;
  EXPECT_EQ(Description(),
            QString::fromUtf16(u"Electric storage heaters|Stôr wresogyddion trydan"));
  X().PrimeHeatingGroup = id_WarmAir;
  X().GlobalPrimeHeatingSystem.GroupCode = 3;
  X().GlobalPrimeHeatingSystem.SubGroupCode = 1;
  EXPECT_EQ(Description(), "Warm air, |Awyr gynnes, |" + gas);
  // An electric tariff turns warm air into Electricaire, and that word takes the place of the fuel
  // on both sides.
  X().SetPrimeFuelName("Standard tariff");
  EXPECT_EQ(Description(), "Warm air, |Awyr gynnes, |Electricaire|Electricaire");
  X().PrimeHeatingGroup = id_Room;
  X().SetPrimeFuelName("Gas (mains)");
  EXPECT_EQ(Description(), "Room heaters, |Gwresogyddion ystafell, |" + gas);
  X().PrimeHeatingGroup = id_zOtherHeatingSystemGroup;
  // The type name is printed as entered, except that its commas are tidied: the space before a
  // comma and the empty item go, so "Other , system, , as named" becomes "Other, system, as
  // named". No Welsh half is added.
  X().SetPrimeTypeName("Other , system, , as named");
  EXPECT_EQ(Description(), "Other, system, as named");
  X().PrimeHeatingGroup = id_zCommunityHeatingscheme;
  EXPECT_EQ(Description(), "Community scheme|Cynllun cymunedol");
  X().PrimeHeatingGroup = id_ElectricUnderfloorHeating;
  EXPECT_EQ(Description(), "Electric underfloor heating");
  X().PrimeHeatingGroup = id_UndefinedHeatingSystemGroup;
  EXPECT_EQ(Description(), "Error finding heating system (drawpage EPC)");
}

TEST_F(EPCRatingsTest, HeatPumpDescriptionsByVersionAndCode) {
  X().SetPrimeFuelName("Standard tariff");
  X().GlobalPrimeHeatingSystem.SubGroupCode = 8;
  // The kind of heat pump comes first as its own English and Welsh pair, and this tail follows it
  // with the emitter and fuel pairs. The kind can be empty, and the text then starts with the bar.
  const QString tail = "|, radiators, |, rheiddiaduron, |electric|trydan";
  struct TCase {
    int Version, SystemCode, XMLCode;
    const char16_t *Kind;
  };
  // Below 992 the system code chooses the kind and from 992 the XML code does. The 992 rows keep
  // system code 1 while the XML code moves the text from ground to water to air. In the row with
  // system code 9, XML code 214 must not be used as a substitute, so the kind stays empty.
  const TCase wet[] = {
      {990, 1, 0, u"Ground source heat pump, |Pwmp gwres sy'n tarddu yn y ddaear, "},
      {991, 7, 0, u"Water source heat pump, |Pwmp gwres sy'n tarddu mewn dŵr, "},
      {990, 6, 0, u"Air source heat pump, |Pwmp gwres sy'n tarddu yn yr awyr, "},
      {990, 9, 214, u""},
      {992, 1, 225, u"Ground source heat pump, |Pwmp gwres sy'n tarddu yn y ddaear, "},
      {992, 1, 216, u"Water source heat pump, |Pwmp gwres sy'n tarddu mewn dŵr, "},
      {992, 1, 227, u"Air source heat pump, |Pwmp gwres sy'n tarddu yn yr awyr, "},
      {992, 4, 218, u"Heat pump"},
  };
  for (const TCase &c : wet) {
    D.SetSAPVersion(c.Version);
    X().GlobalPrimeHeatingSystem.SystemCode = c.SystemCode;
    X().GlobalPrimeHeatingSystem.XMLSystemCode = c.XMLCode;
    // The flag starts false so that the check below proves the function set it. The emitter checks
    // after the loop start from true for the opposite reason.
    bool radiators = false;
    EXPECT_EQ(GetMainHeatingDescriptionV99(D, radiators), QString::fromUtf16(c.Kind) + tail)
        << c.Version << " " << c.SystemCode << " " << c.XMLCode;
    EXPECT_TRUE(radiators);
  }
  // emitters and the radiator flag
  bool radiators = true;
  S().WetHeatingEmitter = id_FanCoilUnitsHeatEmmiters;
  EXPECT_EQ(GetMainHeatingDescriptionV99(D, radiators),
            "Heat pump|, fan coil units, |, unedau coil gwyntyll, |electric|trydan");
  EXPECT_FALSE(radiators);
  S().WetHeatingEmitter = id_WetUnderConcrete;
  EXPECT_EQ(GetMainHeatingDescriptionV99(D, radiators),
            "Heat pump|, underfloor, |, dan y llawr, |electric|trydan");
  EXPECT_FALSE(radiators);
  // The emitter is still underfloor and the wording does not need to change, but this option makes
  // the function report radiators all the same.
  D.SetAB(AB_UnderfloorAlsoHasRadiators, true);
  GetMainHeatingDescriptionV99(D, radiators);
  EXPECT_TRUE(radiators);
  // a solar-assisted heat pump of the database
  D.HeatPump2009 = std::make_unique<THeatPump2009>("", "");
  // The heat source of the database record takes precedence over the XML code, which is still 218
  // from the last table row and gave the plain "Heat pump" until now.
  D.HeatPump2009->HeatSource = 9;
  EXPECT_EQ(GetMainHeatingDescriptionV99(D, radiators),
            QString::fromUtf16(u"Solar assisted heat pump, |Pwmp gwres â chymorth yr haul, ") +
                "|, underfloor, |, dan y llawr, |electric|trydan");

  // warm air: below 992 by the XML code, from 992 by the system code
  X().PrimeHeatingGroup = id_WarmAir;
  // Group 3 with subgroup 5 selects the warm-air heat pump, where the choice of code is the
  // reverse of the wet one. The XML and system codes below disagree on purpose, so each result
  // shows which of them was read.
  X().GlobalPrimeHeatingSystem.GroupCode = 3;
  X().GlobalPrimeHeatingSystem.SubGroupCode = 5;
  D.SetSAPVersion(990);
  X().GlobalPrimeHeatingSystem.XMLSystemCode = 521;
  X().GlobalPrimeHeatingSystem.SystemCode = 4;
  EXPECT_EQ(Description(), "Heat pump|electric|trydan"); // 521 is not among the wet codes
  X().GlobalPrimeHeatingSystem.XMLSystemCode = 211;
  EXPECT_EQ(Description(), "Ground source heat pump, |Pwmp gwres sy'n tarddu yn y ddaear, "
                           "|electric|trydan");
  D.SetSAPVersion(992);
  // Nothing but the version has changed: XML code 211 gave a ground source at 990, and system code
  // 4 now gives an air source.
  EXPECT_EQ(Description(), "Air source heat pump, warm air, |Pwmp gwres sy'n tarddu yn yr awyr, "
                           "awyr gynnes, |electric|trydan");
  X().GlobalPrimeHeatingSystem.SystemCode = 3;
  EXPECT_EQ(Description(),
            QString::fromUtf16(u"Water source heat pump, warm air, |Pwmp gwres sy'n tarddu mewn "
                               u"dŵr, awyr gynnes, |electric|trydan"));
  X().SetPrimeFuelName("Gas (mains)");
  X().GlobalPrimeHeatingSystem.SystemCode = 5;
  EXPECT_EQ(Description(), "Ground source heat pump, warm air, |Pwmp gwres sy'n tarddu yn y "
                           "ddaear, awyr gynnes, |mains gas|nwy prif gyflenwad");
}

TEST_F(EPCRatingsTest, HeatingRowsOfABoilerWithTheirEquations) {
  S().HeatPumpUnitPrice = 3.82; // the price rated when above 0
  // The first argument selects the rows to fill: 0 writes the main heating and its controls, and 6
  // writes the rows of the second main system. The cost equation is price / efficiency x (1 + 0.29
  // x (1 - responsiveness)).
  SetEPCHeatingRows(0, D, D, 992);
  EXPECT_EQ(S().Page3TableCol2Strs[ftrMainHeating],
            "Boiler and radiators, |Bwyler a rheiddiaduron, |mains gas|nwy prif gyflenwad");
  EXPECT_DOUBLE_EQ(S().ObjectHeatingCostBand, 3.82);
  EXPECT_EQ(S().Page3TableCol3Strs[ftrMainHeating], Stars(5));
  EXPECT_EQ(S().HeatingCostBandEquStr, "(3.82 / 1.0000) x (1 + (0.29 x 0.00)) = 3.8200, stars = 5");
  // mains gas of 2012: 0.216 kg/kWh
  EXPECT_EQ(S().HeatingEmmBandEquStr,
            "(0.2160 / 1.0000) x (1 + (0.29 x 0.00)) = 0.2160, stars = 5");
  EXPECT_EQ(S().Page3TableCol4Strs[ftrMainHeating], Stars(5));
  // controls 2106: n = 6, 4 stars
  EXPECT_EQ(S().Page3TableCol2Strs[ftrMainHeatingControls],
            "Programmer, room thermostat and TRVs|Rhaglennydd, thermostat ystafell a TRVs");
  EXPECT_EQ(S().Page3TableCol3Strs[ftrMainHeatingControls], Stars(4));
  EXPECT_EQ(S().Page3TableCol4Strs[ftrMainHeatingControls], Stars(4));

  // a slower system and the price of the fuel table; the second-system rows
  S().HeatPumpUnitPrice = 0;
  X().GlobalPrimeHeatingSystem.Responsiveness = 0.6;
  D.PrimeHeatEffWithoutTable4cAnyAdj = 80;
  SetEPCHeatingRows(6, D, D, 992);
  // 3.48 / 0.8 = 4.35 and 1 + 0.29 x 0.4 = 1.116, which multiply to 4.8546. That is above 3.82 and
  // within 5.28, hence 4 stars.
  EXPECT_EQ(S().HeatingCostBandEquStr, "(3.48 / 0.8000) x (1 + (0.29 x 0.40)) = 4.8546, stars = 4");
  EXPECT_EQ(S().Page3TableCol3Strs[ftrSecondMainHeating], Stars(4));
  EXPECT_EQ(S().Page3TableCol2Strs[ftrSecondMainHeatingControls],
            S().Page3TableCol2Strs[ftrMainHeatingControls]);
}

TEST_F(EPCRatingsTest, HeatPumpWithRadiatorsBelow992AndFromTheDatabase) {
  D.SetSAPVersion(990);
  X().SetPrimeFuelName("Standard tariff");
  X().PrimeSubGroupName = "Heat pumps";
  X().GlobalPrimeHeatingSystem.SubGroupCode = 8;
  // The efficiency of a heat pump outside the database comes from here and not from the 100 % of
  // the fixture: 7 / 2.5 = 2.8, and dividing by the radiator factor 0.7 gives 4.0.
  X().GlobalPrimeHeatingSystem.SpaceEfficiency = 250;
  S().HeatPumpUnitPrice = 7;
  SetEPCHeatingRows(0, D, D, 990);
  EXPECT_EQ(S().HeatingCostBandEquStr,
            "(7.00 / 2.5000) x (1 + (0.29 x 0.00)) / 0.7 = 4.0000, stars = 4");
  // from the database: its own efficiency and no radiator factor
  X().SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  // Despite its name, this field also supplies the efficiency of a database heat pump. 7 / 2.8 =
  // 2.5 falls under the 3.4 bound of 990 and earns 5 stars.
  S().MicroCHPHeatingSeasonThermEff = 280;
  SetEPCHeatingRows(0, D, D, 990);
  EXPECT_EQ(S().HeatingCostBandEquStr, "(7.00 / 2.8000) x (1 + (0.29 x 0.00)) = 2.5000, stars = 5");
}

TEST_F(EPCRatingsTest, MicroCogenerationAddsTheElectricitySoldBack) {
  X().PrimeSubGroupName = "Micro-CHP";
  S().MicroCHPHeatingSeasonThermEff = 50;
  S().HeatPumpUnitPrice = 3;
  // The price is negative because electricity sold back is a credit. It is added as it stands: 3 /
  // 0.5 = 6, plus -5 x 0.2 = -1, leaves 5.0, which is within the 5.28 bound of 992.
  S().MicroCHPFuelSoldBackUnitCost = -5;
  S().MicroCHPHeatingSeasonElecConsumed = 0.2;
  SetEPCHeatingRows(0, D, D, 992);
  EXPECT_EQ(S().HeatingCostBandEquStr,
            "(3.00 / 0.5000) x (1 + (0.29 x 0.00)) + (-5.0000 x 0.2000) = 5.0000, stars = 4");
}

TEST_F(EPCRatingsTest, CommunitySchemeRatesItsHeatSources) {
  // the boiler rated first: its equations must not stay on the scheme's rows
  SetEPCHeatingRows(0, D, D, 992);
  // These two assertions guard the end of the test. If the boiler had left no equations behind,
  // finding them empty later would prove nothing about clearing them.
  ASSERT_FALSE(S().HeatingCostBandEquStr.isEmpty());
  ASSERT_FALSE(S().HeatingEmmBandEquStr.isEmpty());
  X().PrimeHeatingGroup = id_zCommunityHeatingscheme;
  S().Box[306] = 1.05;
  // fields 1 to 30: a boiler (kind 2, 90 %) and a CHP source (kind 4), half the heat each
  auto line = [](int Kind, double Eff, double f10, double f12, double f14, double f15, double f16,
                 double f17, double f28, double f29) {
    // Field n of the line sits at index n - 1, so the f10 argument goes to f[9]. Fields not named
    // here stay "0", and the half share of the heat is fixed for every source.
    QStringList f(30, "0");
    f[1] = QString::number(Eff);
    f[2] = "0.5";
    f[3] = QString::number(Kind);
    f[9] = QString::number(f10);
    f[11] = QString::number(f12);
    f[13] = QString::number(f14);
    f[14] = QString::number(f15);
    f[15] = QString::number(f16);
    f[16] = QString::number(f17);
    f[27] = QString::number(f28);
    f[28] = QString::number(f29);
    return f.join(u'|');
  };
  // For the cost, field 12 is divided by field 10: 40 / 1000 = 0.04 for the boiler and 60 / 2000 =
  // 0.03 for the CHP source on the next line. The boiler's emission is field 29 over field 28, 216
  // / 1000 = 0.216, divided by its 90 % efficiency.
  D.CommunityHeatingHeatSourceCollection.Add(line(2, 90, 1000, 40, 0, 0, 0, 0, 1000, 216));
  // The CHP emission takes 300 / 1000 = 0.3 from fields 17 and 16, less a credit for its
  // electricity at the 50 % of field 14, and divides by the 40 % heat of field 15. Its efficiency
  // in field 2 is 0, so this kind must not be divided by that field.
  D.CommunityHeatingHeatSourceCollection.Add(line(4, 0, 2000, 60, 50, 40, 1000, 300, 0, 0));
  SetEPCHeatingRows(0, D, D, 992);
  // 0.5 x 1.05 x (0.04 + 0.03) x 100
  EXPECT_NEAR(S().ObjectHeatingCostBand, 3.675, 1e-9);
  // 1.05 x 0.5 x (0.216 / 0.9 + (0.3 - 0.5 x 0.529) / 0.4)
  EXPECT_NEAR(S().ObjectHeatingEmmBand, 0.126 + 0.04659375, 1e-9);
  EXPECT_EQ(S().Page3TableCol3Strs[ftrMainHeating], Stars(5));
  EXPECT_TRUE(S().HeatingCostBandEquStr.isEmpty());
  EXPECT_TRUE(S().HeatingEmmBandEquStr.isEmpty());
}

TEST_F(EPCRatingsTest, ControlsStarsErrorsAndTheCompensatorStar) {
  TRecordingPromptService prompts;
  // While this object lives, prompts are recorded in the list instead of being shown, so the test
  // can read the messages and does not stop at one.
  TScopedPromptService scope(&prompts);
  // Code 2999 has no band, so both star cells must read "Error". The name also checks the wording:
  // "Delayed start" is dropped, the rest gets a capital letter, and the missing Welsh repeats the
  // English.
  SetControls(2999, "Delayed start thermostat and programmer");
  SetEPCHeatingRows(0, D, D, 992);
  EXPECT_EQ(S().Page3TableCol3Strs[ftrMainHeatingControls], "Error");
  EXPECT_EQ(S().Page3TableCol4Strs[ftrMainHeatingControls], "Error");
  EXPECT_EQ(S().Page3TableCol2Strs[ftrMainHeatingControls],
            "Thermostat and programmer|Thermostat and programmer");
  EXPECT_EQ(prompts.Texts(), QStringList{"Error finding heating control band."});
  prompts.Clear();
  // Quiet mode suppresses the message but not the "Error" in the cell, so the certificate still
  // shows the problem.
  QuietMode = true;
  SetEPCHeatingRows(0, D, D, 992);
  EXPECT_EQ(S().Page3TableCol3Strs[ftrMainHeatingControls], "Error");
  EXPECT_TRUE(prompts.Texts().isEmpty());
  // Quiet mode has to be off again here. Otherwise the empty prompt list of the next case could
  // come from the silence and not from code 0.
  QuietMode = false;
  X().PrimeControlsName = "Not in the table"; // code 0: no message
  SetEPCHeatingRows(0, D, D, 992);
  EXPECT_EQ(S().Page3TableCol3Strs[ftrMainHeatingControls], "Error");
  EXPECT_TRUE(prompts.Texts().isEmpty());

  // a weather compensator on a condensing boiler adds a star, up to 5
  SetControls(2106, "Programmer, room thermostat and TRVs");
  S().CombiWithWeatherCompensator = true;
  S().DeclaredSEDBUKBoilerIsCondensing = true;
  // All the conditions for the extra star are now set: the compensator, the condensing boiler and
  // this switch. Controls 2106 go from 4 to 5 stars, while 2110 already has 5 and stays there.
  D.IncrementControlStar = true;
  SetEPCHeatingRows(0, D, D, 992);
  EXPECT_EQ(S().Page3TableCol3Strs[ftrMainHeatingControls], Stars(5));
  SetControls(2110, "Time and temperature zone control");
  SetEPCHeatingRows(0, D, D, 992);
  EXPECT_EQ(S().Page3TableCol3Strs[ftrMainHeatingControls], Stars(5));
  D.IncrementControlStar = false;
  SetControls(2106, "Programmer, room thermostat and TRVs");
  SetEPCHeatingRows(0, D, D, 992);
  EXPECT_EQ(S().Page3TableCol3Strs[ftrMainHeatingControls], Stars(4));
  // not for a heat pump
  D.IncrementControlStar = true;
  X().GlobalPrimeHeatingSystem.SubGroupCode = 8;
  SetEPCHeatingRows(0, D, D, 992);
  EXPECT_EQ(S().Page3TableCol3Strs[ftrMainHeatingControls], Stars(4));
}

TEST_F(EPCRatingsTest, HotWaterCylinderWithAndWithoutThermostat) {
  FourStarCylinder();
  SetEPCHotWaterRow(D, D);
  EXPECT_TRUE(S().EPCHasHotWaterTank);
  EXPECT_NEAR(S().ObjectHotWaterCostBand, 4, 1e-9);
  EXPECT_NEAR(S().ObjectHotWaterEmmBand, 0.25, 1e-9);
  EXPECT_EQ(S().Page3TableCol3Strs[ftrHotWater], Stars(4));
  EXPECT_EQ(S().Page3TableCol4Strs[ftrHotWater], Stars(4));
  // The first figure is in pounds with two decimals, so 0.032 prints as 0.03, while the result is
  // in pence and uses the unrounded value: 0.032 / 0.8 x 100 = 4.0.
  EXPECT_EQ(S().WaterHeatingCostBandEquStr, "0.03 / 0.8000 = 4.0000, stars = 4");
  EXPECT_EQ(S().WaterHeatingEmmBandEquStr, "0.2000 / 0.8000 = 0.2500, stars = 4");
  EXPECT_EQ(S().Page3TableCol2Strs[ftrHotWater], "From main system |O'r brif system");
  // no cylinder thermostat: one star less, never below 1
  S().zCylinderStat = false;
  SetEPCHotWaterRow(D, D);
  EXPECT_EQ(S().Page3TableCol3Strs[ftrHotWater], Stars(3));
  EXPECT_EQ(S().Page3TableCol4Strs[ftrHotWater], Stars(3));
  // The equation ends with the stars after the deduction, so the text and the cell agree even
  // though a cost of 4.0 alone would earn 4.
  EXPECT_TRUE(S().WaterHeatingCostBandEquStr.endsWith("stars = 3"));
  EXPECT_EQ(
      S().Page3TableCol2Strs[ftrHotWater],
      "From main system, no cylinder thermostat|O'r brif system, dim thermostat ar y silindr");
  // 200 / 1000 / 0.8 x 100 = 25 pence and 2 / 0.8 = 2.5 kg are both in the lowest band already, so
  // the missing thermostat has no star left to take.
  S().Box[245] = 200;
  S().CO2emmFactors[2] = 2;
  SetEPCHotWaterRow(D, D);
  EXPECT_EQ(S().Page3TableCol3Strs[ftrHotWater], Stars(1));
  EXPECT_EQ(S().Page3TableCol4Strs[ftrHotWater], Stars(1));
  // a combi has no cylinder and loses nothing
  S().Box[245] = 32;
  S().CO2emmFactors[2] = 0.2;
  // The cylinder thermostat flag is still false, so the return to 4 stars shows that the deduction
  // depends on there being a cylinder.
  X().HotWaterSource = id_HotWaterCombiBoiler;
  SetEPCHotWaterRow(D, D);
  EXPECT_FALSE(S().EPCHasHotWaterTank);
  EXPECT_EQ(S().Page3TableCol3Strs[ftrHotWater], Stars(4));
}

TEST_F(EPCRatingsTest, HotWaterSolarAndHeatRecoveryStars) {
  FourStarCylinder();
  // A solar panel area above 0 adds a star to the 4 that the cylinder earns on its own.
  S().SolarPannelArea = 3;
  SetEPCHotWaterRow(D, D);
  EXPECT_EQ(S().Page3TableCol3Strs[ftrHotWater], Stars(5));
  S().Box[245] = 24; // 3.0 p/kWh: 5 stars stay 5
  SetEPCHotWaterRow(D, D);
  EXPECT_EQ(S().Page3TableCol3Strs[ftrHotWater], Stars(5));
  S().Box[245] = 32;
  // The panel is removed so that any star gained below can come only from heat recovery.
  S().SolarPannelArea = 0;

  // waste water heat recovery: a star and the note from 991 only
  D.SetAB(AB_WWHRSPresent, true);
  D.WWHRSystem2 = std::make_unique<TWWHR>();
  D.WWHRSystem2->WWHRInstantaneousOrStorage = 1;
  SetEPCHotWaterRow(D, D);
  EXPECT_EQ(S().Page3TableCol3Strs[ftrHotWater], Stars(4));
  EXPECT_EQ(S().WaterHeatingCostBandEquStr, "0.03 / 0.8000 = 4.0000, stars = 4");
  D.SetSAPVersion(991);
  SetEPCHotWaterRow(D, D);
  EXPECT_EQ(S().Page3TableCol3Strs[ftrHotWater], Stars(5));
  EXPECT_EQ(S().WaterHeatingCostBandEquStr, "0.03 / 0.8000 = 4.0000, stars = 5 (WWHRS)");
  // At 991 the note records that a recovery system is present, while the star depends on its type,
  // so the two can differ.
  D.WWHRSystem2->WWHRInstantaneousOrStorage = 2; // storage: no star, the note stays
  SetEPCHotWaterRow(D, D);
  EXPECT_EQ(S().WaterHeatingCostBandEquStr, "0.03 / 0.8000 = 4.0000, stars = 4 (WWHRS)");
  // flue-gas heat recovery with a heat store
  D.SetAB(AB_FGHRSFitted, true);
  auto fghrs = std::make_unique<TFGHR>();
  fghrs->HeatStore = 2;
  // Ownership of the record passes to the dwelling, so fghrs must not be used after this line.
  D.ReplaceFGHRSystem(std::move(fghrs));
  SetEPCHotWaterRow(D, D);
  // The storage-type waste water system still gives no star, so the step from 4 to 5 comes from
  // the flue-gas system. Both notes are printed, in this order.
  EXPECT_EQ(S().WaterHeatingEmmBandEquStr, "0.2000 / 0.8000 = 0.2500, stars = 5 (WWHRS) (FGHRS)");
}

TEST_F(EPCRatingsTest, CommunityHotWater) {
  D.SetSAPVersion(990);
  X().PrimeHeatingGroup = id_zCommunityHeatingscheme;
  X().HotWaterSource = id_HotWaterCommunityHeating;
  // Water from the heating scheme reuses the cost already rated for space heating and does not
  // work out its own. SetEPCHeatingRows stores that figure, so it has to run before
  // SetEPCHotWaterRow; here the test stores 3 directly.
  S().ObjectHeatingCostBand = 3;
  S().CO2emmFactors[1] = 0.25;
  SetEPCHotWaterRow(D, D);
  EXPECT_EQ(S().WaterHeatingCostBandEquStr, "3.00 = 3.0000, stars = 5");
  EXPECT_EQ(S().WaterHeatingEmmBandEquStr, "0.25 = 0.2500, stars = 4");
  // water heated otherwise: rated from the cost the text shows, not left at 0 (5 stars)
  X().HotWaterSource = id_HotWaterInstantAtPointOfUse;
  S().AnnualHotwaterCost = 300;
  S().ComunityWaterHeatingEnergyRequirement = 5000;
  SetEPCHotWaterRow(D, D);
  // 300 / 5000 = 0.06 pounds, or 6.0 pence, which at 990 lies between 4.7 and 6.6 and gives 3
  // stars.
  EXPECT_NEAR(S().ObjectHotWaterCostBand, 6, 1e-9);
  EXPECT_EQ(S().WaterHeatingCostBandEquStr, "300.00 / 5000.0000 = 6.0000, stars = 3");
  // from 992 an electric immersion is priced as electricity
  D.SetSAPVersion(992);
  X().HotWaterSource = id_HotWaterTank;
  S().TankHeater = id_SingleElecImmersion;
  S().Box[247] = 60;
  S().Box[312] = 1000;
  SetEPCHotWaterRow(D, D);
  // Only the first 20 characters are compared, which ends at the first decimal of the result. The
  // rest of the text, stars included, is not covered by this check.
  EXPECT_EQ(S().WaterHeatingCostBandEquStr.left(20), "6.00 / 1.000 = 600.0");
}

TEST_F(EPCRatingsTest, HotWaterCostOfEachKindOfWaterHeater) {
  FourStarCylinder();
  S().zCylinderStat = true;
  // a summer immersion heater: the boiler's cost over its fuel and efficiency
  S().SummerImmersionHeater = true;
  // For a summer immersion heater the cost is 40 / (1000 x 1) x 100 = 4.0 pence. It is built from
  // the boiler's own fields, so the 32 in Box[245] plays no part.
  S().WaterHeatingCostBoiler = 40;
  S().WaterHeatingFuelBoiler = 1000;
  S().WaterHeatingEff = 1;
  SetEPCHotWaterRow(D, D);
  EXPECT_EQ(S().WaterHeatingCostBandEquStr, "40.00 / (1000.0000 * 1.0000) = 4.0000, stars = 4");
  S().SummerImmersionHeater = false;
  // a heat pump's water efficiency
  S().HeatPumpWaterEff = 1;
  S().WaterHeatingFuelBoiler = 200;
  S().AnnualHotwaterCost = 40;
  SetEPCHotWaterRow(D, D);
  EXPECT_EQ(S().WaterHeatingCostBandEquStr, "40.00 / 1000.0000 = 4.0000, stars = 4");
  // Each kind of heater is switched off before the next one is set up, because these settings
  // choose which formula is used.
  S().HeatPumpWaterEff = 0;
  // a database heat pump with its own vessel shows no cylinder; micro-CHP with a summer immersion
  X().PrimeSubGroupName = "Heat pumps";
  X().SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  X().HotWaterSource = id_HotWaterFromMicroCHPOrDBHeatPump;
  D.HeatPump2009 = std::make_unique<THeatPump2009>("", "");
  D.HeatPump2009->HWVessel = 1;
  S().MicroCHPHasSummerImmersion = true;
  // This case starts from a unit price and not from a yearly cost: 3.2 / 0.8 = 4.0. The efficiency
  // is again the monthly 80 % set by FourStarCylinder.
  S().WaterHeatingUnitCostBoiler = 3.2;
  S().microCHPWinterEmmFactor = 0.2;
  S().MicroCHPSummerSeasonElecConsumed = -1;
  SetEPCHotWaterRow(D, D);
  EXPECT_FALSE(S().EPCHasHotWaterTank);
  EXPECT_EQ(S().WaterHeatingCostBandEquStr, "3.20 / 0.8000 = 4.0000, stars = 4");
  EXPECT_EQ(S().WaterHeatingEmmBandEquStr, "0.20 /  = 0.2500, stars = 4");
  // The vessel kind alone decides whether a cylinder is reported for this heat pump: 1 gives none
  // and 2 gives one, with everything else unchanged.
  D.HeatPump2009->HWVessel = 2;
  SetEPCHotWaterRow(D, D);
  EXPECT_TRUE(S().EPCHasHotWaterTank);
}

// The electricity a micro-CHP makes in summer is added to the hot water's cost and emission,
// and both equations show it.
TEST_F(EPCRatingsTest, HotWaterOfMicroCogenerationAddsTheSummerElectricity) {
  FourStarCylinder();
  X().PrimeSubGroupName = "Micro-CHP";
  // The subgroup name is what makes the dwelling a micro-CHP. If it stopped being recognised, the
  // figures below would fail for a reason that is hard to see, so the test stops here instead.
  ASSERT_TRUE(X().isMicroCHP());
  X().HotWaterSource = id_HotWaterFromMicroCHPOrDBHeatPump;
  S().microCHPWinterEmmFactor = 0.2;
  S().MicroCHPSummerSeasonElecConsumed = 0.5;
  S().MicroCHPFuelSoldBackUnitCost = 5;
  S().MicroCHPFuelSoldBackEmm = 0.3;
  SetEPCHotWaterRow(D, D);
  // 0.032 / 0.8 = 0.04 pounds, plus 0.5 x 0.05 = 0.025, makes 0.065 or 6.5 pence. That is just
  // inside the 6.6 bound of 990 for 3 stars. The sold-back price of 5 is in pence and appears in
  // the equation as 0.0500 pounds.
  EXPECT_NEAR(S().ObjectHotWaterCostBand, 6.5, 1e-9);
  // 0.2 / 0.8 = 0.25, plus 0.5 x 0.3 = 0.15, makes 0.4. This is exactly the bound for 3 stars, and
  // bounds are inclusive.
  EXPECT_NEAR(S().ObjectHotWaterEmmBand, 0.4, 1e-9);
  EXPECT_EQ(S().WaterHeatingCostBandEquStr,
            "0.03 / 0.8000 + (0.5000 * 0.0500) = 6.5000, stars = 3");
  EXPECT_EQ(S().WaterHeatingEmmBandEquStr, "0.20 /  + (0.50 x 0.30) = 0.4000, stars = 3");
}

TEST_F(EPCRatingsTest, HotWaterFromACommunitySchemeOfItsOwn) {
  FourStarCylinder();
  X().HotWaterSource = id_HotWaterCommunityDHWOnly;
  // The scheme supplies the water, but the cylinder stands in the dwelling, so the row must still
  // report one. Its thermostat is set by FourStarCylinder, so no star is taken off.
  S().ComunityHeatHotWaterCylInHousez = true;
  S().Box[400] = 1.1;
  // fields 2 (efficiency), 3 (share), 11, 13, 28 and 29 of a boiler line
  QStringList f(30, "0");
  f[1] = "100";
  f[2] = "1";
  f[3] = "2";
  // The cost comes from fields 13 and 11 here, not from fields 12 and 10 as for space heating: 40
  // / 1000 x 100 = 4.0 pence, times the 1.1 of Box[400] = 4.4.
  f[10] = "1000";
  f[12] = "40";
  f[27] = "1000";
  // 200 / 1000 = 0.2 at an efficiency of 100 %, times 1.1, gives 0.22. At 990 that is over the 0.2
  // bound, so it earns 4 stars; from 992 the same figure would earn 5.
  f[28] = "200";
  D.DHWOnlyCommunityHeatingHeatSourceCollection.Add(f.join(u'|'));
  SetEPCHotWaterRow(D, D);
  EXPECT_TRUE(S().EPCHasHotWaterTank);
  EXPECT_NEAR(S().ObjectHotWaterCostBand, 4.4, 1e-9);
  EXPECT_NEAR(S().ObjectHotWaterEmmBand, 0.22, 1e-9);
  EXPECT_EQ(S().WaterHeatingCostBandEquStr, " + 4.4000) = 4.4000, stars = 4");
  EXPECT_EQ(S().WaterHeatingEmmBandEquStr, " + 0.22 = 0.2200, stars = 4");
}

} // namespace
