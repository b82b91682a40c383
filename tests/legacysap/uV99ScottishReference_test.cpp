// The Scottish notional dwelling, its fuel packages, photovoltaics and waste-water heat recovery,
// and the TER blended over two main systems or community heat sources.
#include "OlderFuelTable.h"
#include "TestSupport.h"
#include "V99TestDwelling.h"
#include "WWHR.h"
#include "uBoiler2009.h"
#include "uV99ReferenceDwelling.h"
#include "uV99Renewables.h"
#include "uV99ScottishReference.h"
#include "uV99WaterHeating.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

// Registers a product-line look-up for one test and puts the previous one back.
class TReferenceProductsScope {
public:
  // V99ReferenceProducts gives access to one shared set of look-ups, so the constructor copies it
  // and the destructor assigns the copy back. As a fixture member this also restores it when a
  // test stops early.
  TReferenceProductsScope() : FSaved(V99ReferenceProducts()) {}
  ~TReferenceProductsScope() { V99ReferenceProducts() = FSaved; }

private:
  TV99ReferenceProducts FSaved;
};

// The lines of the product file by table ("$105,210") and index.
std::map<std::pair<QString, int>, QString> ProductLines(const QString &Path) {
  // The result maps a table and product number to the whole line, index included. A file that
  // cannot be opened gives an empty map, and a repeated key keeps its last line.
  std::map<std::pair<QString, int>, QString> lines;
  QFile f(Path);
  if (!f.open(QIODevice::ReadOnly))
    return lines;
  QString table;
  for (const QByteArray &raw : f.readAll().split('\n')) {
    // Splitting at line feeds leaves the carriage return of Windows line ends, which would
    // otherwise stay in the last field.
    const QString line = QString::fromLatin1(raw).remove('\r');
    if (line.startsWith('$')) {
      // A header sets the table for the lines below it until the next header; only its first two
      // fields are kept, so "$105,210,..." becomes "$105,210".
      table = line.section(',', 0, 1).trimmed();
      continue;
    }
    bool ok = false;
    // Lines whose first field is not a whole number, such as remarks and blank lines, fail the
    // conversion and are skipped.
    const int index = line.section(',', 0, 0).toInt(&ok);
    if (ok)
      lines[{table, index}] = line;
  }
  return lines;
}

// Each test calls Make first: the accessors dereference D, which is empty until then. D is the
// dwelling under test, and T() is its target companion, into which the reference dwelling is
// built.
class V99ScottishReferenceTest : public ::testing::Test {
protected:
  // Version goes to both the dwelling and its companion, since the reference values differ between
  // 991 and 992. Calling Make again replaces the dwelling, so references taken from the accessors
  // before that are no longer valid.
  void Make(int Version, double FloorArea) {
    D = std::make_unique<TSAP_V99_Dwelling>(ActualDER_V98SAPTypes);
    D->SetSAPVersion(Version);
    D->Country = id_Scotland;
    T().SetSAPVersion(Version);
    // The area is entered both as ground floor and as total, so the two agree for a one-storey
    // dwelling.
    Data().zFloorAreaV98[2] = FloorArea;
    Data().SetTotalFloorArea(FloorArea);
    Data().TotalExposedSurfaceArea = 150;
    Data().ScotishPackage = 1;
  }
  // The product file's lines for the look-up; false when the file is not there.
  bool UseProductFile() {
    const QString path = vuvtest::SharedDir() + "/anchors/pcdb/pcdf2012.dat";
    if (vuvtest::SharedDir().isEmpty() || !QFile::exists(path))
      return false;
    // The file is parsed once per test run. Being static, the map outlives this function, and the
    // look-up below can use it without a capture.
    static const auto lines = ProductLines(path);
    V99ReferenceProducts().ProductLine = [](const QString &Table, int Index) {
      const auto it = lines.find({Table, Index});
      // An unknown product gives an empty line, not an error; the callers have to treat it as "not
      // found".
      return it == lines.end() ? QString() : it->second;
    };
    return true;
  }
  TSAP_V99_Dwelling &T() { return *D->TargetSAP_V99_Dwelling2; }
  TSAP_Data &Data() { return *D->GetSAP_Data(); }
  TSAP_V9x_Data &V9x() { return *D->GetSAP_V9x_Data(); }
  TSAP_Data &TData() { return *T().GetSAP_Data(); }
  TSAP_V9x_Data &TV9x() { return *T().GetSAP_V9x_Data(); }

  // Declared before D, so the dwelling is destroyed while the test's look-up is still in place and
  // the old one returns afterwards.
  TReferenceProductsScope Products;
  std::unique_ptr<TSAP_V99_Dwelling> D;
};

// The collector area is not proportional to the floor area: 60 gives 3, twice that gives 4.5 and
// half of it gives 2 instead of 1.5.
TEST_F(V99ScottishReferenceTest, SolarCollectorBelow992) {
  EXPECT_DOUBLE_EQ(ScottishSolarCollectorArea(120), 4.5);
  EXPECT_DOUBLE_EQ(ScottishSolarCollectorArea(30), 2);
  EXPECT_DOUBLE_EQ(ScottishSolarCollectorArea(60), 3);
  Make(991, 120);
  BuildScottishReferenceDwelling(*D, T());
  EXPECT_DOUBLE_EQ(TData().SolarPannelArea, 4.5);
  EXPECT_EQ(TV9x().SolarTankDirection, id_SESWSolarTankDirection);
  EXPECT_DOUBLE_EQ(TData().SolarTankVolume, 75);
  EXPECT_DOUBLE_EQ(TData().PhotovoltaicsPeakkW, 0); // no photovoltaics before 992
  EXPECT_EQ(TData().NumberOfFans, 4);
  EXPECT_DOUBLE_EQ(TData().L50Value, 7);
  // The thermal bridging is the exposed surface of 150 set in Make times 0.08, which is 12.
  EXPECT_NEAR(TData().UserSpecifiedHtbValue, 0.08 * 150, 1e-12);
}

// Both limits are computed and the smaller one is installed. For 70 m² the floor limit is 0.01 ×
// 70 = 0.70, and the roof limit is 0.3 × 1.15 × 0.12 × 70 / 3 = 0.966, kept as 0.97.
TEST_F(V99ScottishReferenceTest, FlatPhotovoltaicsTakeTheSmallerLimit) {
  Make(992, 70);
  D->SetHouseType("Mid-floor flat");
  D->SetAI(75, 1); // one dwelling below
  // With one dwelling below and one above, the flat shares the roof among three, hence the
  // division by 3 in the text checked below.
  D->SetAI(76, 1); // one above
  BuildScottishReferenceDwelling(*D, T());
  EXPECT_DOUBLE_EQ(T().Scotland_kWpFromRoofAreaLimit, 0.97);
  EXPECT_DOUBLE_EQ(T().Scotland_kWpFromFloorArea, 0.7);
  EXPECT_DOUBLE_EQ(TData().PhotovoltaicsPeakkW, 0.7);
  EXPECT_EQ(T().Scotland_kWpFromFloorAreaStr,
            "kWp from floor area:  0.01 × total floor area = 0.70");
  EXPECT_EQ(T().Scotland_kWpFromRoofAreaLimitStr,
            "kWp from roof area limit:  0.3 × 1.15 × 0.12 × 70.00 / 3 = 0.97");
  EXPECT_EQ(TData().PVPitch, id_30SolarPannelPitch);
  EXPECT_EQ(TV9x().PVDirection, id_SESWSolarTankDirection);
  EXPECT_EQ(TData().PVOvershading, 3);

  // a house takes the roof of the checklist sums; packages 4 and 5 get no photovoltaics
  D->SetHouseType("Detached house");
  // A house does not share its roof: 0.0414 × 20 = 0.828, kept as 0.83. The same target is
  // rebuilt, so figures of the flat have to be overwritten.
  Data().TotalRoofAreaForMaxUvalue = 20;
  BuildScottishReferenceDwelling(*D, T());
  EXPECT_DOUBLE_EQ(T().Scotland_kWpFromRoofAreaLimit, 0.83);
  EXPECT_EQ(T().Scotland_kWpFromRoofAreaLimitStr,
            "kWp from roof area limit:  0.3 × 1.15 × 0.12 × 20.00 = 0.83");
  // The two builds before left a peak power and texts in the target; package 4 has to clear them,
  // not just skip the calculation.
  Data().ScotishPackage = 4;
  BuildScottishReferenceDwelling(*D, T());
  EXPECT_DOUBLE_EQ(TData().PhotovoltaicsPeakkW, 0);
  EXPECT_TRUE(T().Scotland_kWpFromFloorAreaStr.isEmpty());
}

// The build changes the dwelling itself, not only the target: the package asked for moves to
// UnModifiedScotishPackage and ScotishPackage becomes 3. Code that needs the user's choice
// afterwards has to read the former.
TEST_F(V99ScottishReferenceTest, PackageSixIsBuiltAsPackageThree) {
  Make(991, 90);
  Data().ScotishPackage = 6;
  BuildScottishReferenceDwelling(*D, T());
  EXPECT_EQ(Data().UnModifiedScotishPackage, 6);
  EXPECT_EQ(Data().ScotishPackage, 3);
  EXPECT_EQ(TV9x().PrimeFuelName(), "Heating oil");
  EXPECT_EQ(TV9x().NumberOfFlues, 1);
}

// The reference build copies the elements but replaces their U-values and puts its own openings
// into the larger exposed wall.
TEST_F(V99ScottishReferenceTest, FabricAndReferenceOpenings) {
  for (int version : {991, 992}) {
    Make(version, 100);
    D->ElementAreasAreGross = true;
    // The U-values entered here differ from the expected ones, so a value that was merely copied
    // would fail.
    AddElement(*D, id_ExposedWall, 0.3, 40);
    AddElement(*D, id_ExposedWall, 0.3, 60);
    AddElement(*D, id_PartyWall, 0.5, 30);
    AddElement(*D, id_FlatRoofz, 0.2, 50);
    AddElement(*D, id_GroundFloor, 0.2, 50);
    BuildScottishReferenceDwelling(*D, T());
    const TElementCollection &c = *T().GetElementCollection();
    int openings = 0;
    for (int i = 0; i < c.Count(); ++i) {
      const TElement &e = *c.Objects(i);
      // The last branch is the ground floor, which has 0.15 in both versions; the other three
      // kinds differ between 991 and 992.
      const double expected = e.ElementType == id_PartyWall     ? (version == 992 ? 0 : 0.2)
                              : e.ElementType == id_FlatRoofz   ? (version == 992 ? 0.11 : 0.13)
                              : e.ElementType == id_ExposedWall ? (version == 992 ? 0.17 : 0.19)
                                                                : 0.15;
      EXPECT_DOUBLE_EQ(e.getUvalue(), expected) << version << " " << int(e.ElementType);
      for (int j = 0; j < e.GlassCollection->Count(); ++j) {
        const auto *o = dynamic_cast<const TGlassElementV98 *>(e.GlassCollection->Objects(j));
        ++openings;
        // Nothing may hang on the 40 m² wall. The two openings add up to 25 m²: 1.85 for one and
        // 23.15 for the glazing.
        EXPECT_DOUBLE_EQ(e.getUserEnteredArea(), 60); // the larger wall
        EXPECT_DOUBLE_EQ(o->Uvalue, version == 992 ? 1.4 : 1.5);
        EXPECT_EQ(o->NewGlassElementType, id_DblAirLowESoft);
        EXPECT_NEAR(o->Area, o->Description == "Reference Glazing" ? 25 - 1.85 : 1.85, 1e-9);
      }
    }
    // The checks on openings sit inside a loop that passes when there are none, so the count is
    // checked as well.
    EXPECT_EQ(openings, 2) << version;
  }
}

// Each row is one package at one version with the heating it must produce. Package 6 heats with
// anthracite here because the setter is called directly; BuildScottishReferenceDwelling turns 6
// into 3 before it gets that far.
TEST_F(V99ScottishReferenceTest, PackageTable) {
  struct Case {
    int Version, Package;
    const char *SubGroup, *Type, *Controls, *Fuel;
    SourceOfBoilerEffs Source;
    double SEDBUK;
    HeatingSystemGroups Secondary;
    HotWaterHeatings TankHeater;
  };
  const auto S = id_SourceOfBoilerEffsSEDBUK;
  const auto Def = id_SourceOfBoilerEffsDefault;
  const auto DB = id_FromDatabaseSourceOfBoilerEffs;
  const char *gas = "Gas boilers (including LPG) 1998 or later";
  const char *delayed991 = "Delayed start thermostat + programmer + TRVs";
  const char *delayed992 = "Delayed start time and temperature zone control";
  const Case cases[] = {
      {991, 1, gas, "Condensing with automatic ignition", delayed991, "Gas (mains)", S, 89.0,
       id_UndefinedHeatingSystemGroup, id_BoilerFeedz},
      {991, 2, gas, "Condensing with automatic ignition", delayed991, "Bulk LPG", S, 89.0, id_Room,
       id_BoilerFeedz},
      {991, 3, "Oil boilers", "Condensing boiler", delayed991, "Heating oil", S, 90.9, id_Room,
       id_BoilerFeedz},
      {991, 4, "Heat pumps", "Air-to-water heat pump", "Programmer + room thermostat",
       "Standard tariff", Def, 0, id_Room, id_SingleElecImmersion},
      {991, 5, "Solid fuel boilers", "Wood chip/pellet boiler", delayed991,
       "Wood pellets (bulk supply in bags, for main heating)", Def, 0,
       id_UndefinedHeatingSystemGroup, id_BoilerFeedz},
      {991, 6, "Solid fuel boilers", "Auto (gravity) feed independent boiler in heated space",
       "Programmer + roomstat + TRVs", "Anthracite", Def, 0, id_UndefinedHeatingSystemGroup,
       id_DualElecImmersion},
      {992, 1, gas, "Condensing with automatic ignition", delayed992, "Gas (mains)", DB, 89.0,
       id_UndefinedHeatingSystemGroup, id_BoilerFeedz},
      {992, 3, "Oil boilers", "Condensing boiler", delayed992, "Heating oil", DB, 90.9, id_Room,
       id_BoilerFeedz},
      {992, 4, "Heat pumps", "Electric Air source heat pump in other cases",
       "2207 Time and temperature zone control", "Standard tariff", Def, 0, id_Room,
       id_SingleElecImmersion},
      {992, 5, "Solid fuel boilers", "Wood chip/pellet boiler", delayed992,
       "Wood pellets (bulk supply in bags, for main heating)", S, 86.0,
       id_UndefinedHeatingSystemGroup, id_BoilerFeedz},
  };
  for (const Case &c : cases) {
    TSAP_V99_Dwelling t(TargetTER_V98_SAPTypes);
    t.SetSAPVersion(c.Version);
    // A CHP fuel is planted so that the check below proves the setter clears it.
    t.GetSAP_Data()->CHPFuelName = "x";
    SetScottishPackageHeating(c.Package, t);
    const TSAP_Data &d = *t.GetSAP_Data();
    const TSAP_V9x_Data &x = *t.GetSAP_V9x_Data();
    // The label tells which row failed, as the checks are shared by the whole table.
    const std::string at = std::to_string(c.Version) + " package " + std::to_string(c.Package);
    EXPECT_EQ(x.PrimeSubGroupName, c.SubGroup) << at;
    EXPECT_EQ(x.PrimeTypeName(), c.Type) << at;
    EXPECT_EQ(x.PrimeControlsName, c.Controls) << at;
    EXPECT_EQ(x.PrimeFuelName(), c.Fuel) << at;
    EXPECT_EQ(x.SourceOfBoilerEff, c.Source) << at;
    EXPECT_DOUBLE_EQ(d.DeclaredSEDBUK, c.SEDBUK) << at;
    EXPECT_EQ(x.SecondHeatingGroup, c.Secondary) << at;
    EXPECT_EQ(d.TankHeater, c.TankHeater) << at;
    EXPECT_TRUE(d.CHPFuelName.isEmpty()) << at;
    EXPECT_EQ(t.getAI(AI_MainHeatingSystemInput), 2) << at;
    // The flag belongs to the solid fuel packages 5 and 6 and must be off for the others.
    EXPECT_EQ(d.isHETASPrimSolidFuelRoomHeater, c.Package >= 5) << at;
    if (c.Package == 2 || c.Package == 3) {
      EXPECT_EQ(x.SecondFuelName, "Wood logs") << at;
    }
    if (c.Package == 4) {
      EXPECT_EQ(x.SecondFuelName, "Standard tariff") << at;
    }
  }
}

// For the special fuel the emission factor picks the package, and not in rising order: 0.1 gives
// 5, 0.1275 and 0.2 give 1, then 0.25, 0.3 and 0.5 give 2, 3 and 4.
TEST_F(V99ScottishReferenceTest, CommunityHeatSourcePackages) {
  const int special = id_HeatFromBoilersSpecialFuel_V98FuelID;
  EXPECT_EQ(CommunityHeatSourcePackage(special, true, 0.2), 1);
  EXPECT_EQ(CommunityHeatSourcePackage(special, true, 0.1275), 1);
  EXPECT_EQ(CommunityHeatSourcePackage(special, true, 0.1), 5);
  EXPECT_EQ(CommunityHeatSourcePackage(special, true, 0.25), 2);
  EXPECT_EQ(CommunityHeatSourcePackage(special, true, 0.3), 3);
  EXPECT_EQ(CommunityHeatSourcePackage(special, true, 0.5), 4);
  // With the flag off the factor no longer counts, and the fuel record decides.
  EXPECT_EQ(CommunityHeatSourcePackage(special, false, 0.2),
            int(GetV98FuelsRecord(special).ScotishTCERFuelFactorType));
  // An ordinary fuel follows its record even with the flag on; the 0.5 passed below would mean
  // package 4 for the special fuel.
  const int gas = GetV98FuelIDByName("Gas (mains)", false);
  EXPECT_EQ(CommunityHeatSourcePackage(gas, true, 0.5),
            int(GetV98FuelsRecord(gas).ScotishTCERFuelFactorType));
}

// The TER of the target by its main fuel: 20.123 for gas, 30.456 otherwise.
double TERByFuel(const TSAP_V99_Dwelling &T) {
  // The third decimal is there to show rounding: the tests below expect 20.12 and 30.46 to enter
  // the blend.
  return T.GetSAP_V9x_Data()->PrimeFuelName() == "Gas (mains)" ? 20.123 : 30.456;
}

// The target is calculated once per main system, each time with the package of that system's fuel,
// and the two TERs are weighted by the heat shares: 14.084 + 9.138 = 23.222.
TEST_F(V99ScottishReferenceTest, TwoMainSystemsBlendTheirTERs) {
  Make(992, 90);
  V9x().SetPrimeFuelName("Gas (mains)");
  D->SetAB(AB_SecondMainHeatingSystem, true);
  D->SetAR(AR_FirstMainSystemShare, 0.7);
  // The second system lives in a dwelling of its own, and its share is what the first leaves: 1 -
  // 0.7 = 0.3.
  D->SecondMainHeatingSAP_V99_Dwelling->GetSAP_V9x_Data()->SetPrimeFuelName("Heating oil");
  BuildScottishReferenceDwelling(*D, T());
  int recalcs = 0;
  // The calculation is passed in as two functions, one that recalculates the target and one that
  // reads its TER. Here the first just counts and checks that no community emission factor is
  // handed over.
  TV99TargetCalculation calc{[&](TSAP_V99_Dwelling &, double e) {
                               ++recalcs;
                               EXPECT_DOUBLE_EQ(e, 0);
                             },
                             TERByFuel};
  // The recalculation above computes nothing, so the heating term is set by hand; it must end up
  // as Target_Ch in both dwellings.
  TData().Ch_value = 11;
  ScottishTargetCalculation(*D, calc);
  EXPECT_EQ(recalcs, 2);
  // Each TER is rounded before it is weighted; blending 20.123 and 30.456 directly would give
  // 23.2229 and fail.
  EXPECT_NEAR(D->CommunityTER, 0.7 * 20.12 + 0.3 * 30.46, 1e-12);
  ASSERT_EQ(D->ComunityHeatingScotishTERBox273Lines.Count(), 2);
  // The numbers in the line are TER, share and their product, with four decimals.
  EXPECT_EQ(D->ComunityHeatingScotishTERBox273Lines.Strings(0),
            "Gas (mains)|Gas (mains)|20.1200|0.7000|14.0840");
  EXPECT_EQ(D->ComunityHeatingScotishTERBox273Lines.Strings(1),
            "Heating oil|Oil|30.4600|0.3000|9.1380");
  EXPECT_EQ(Data().ScotishPackage, 1);              // put back
  // The two dwellings end differently: the package number of the main one is restored, but the
  // target is not rebuilt for the first system.
  EXPECT_EQ(TV9x().PrimeFuelName(), "Heating oil"); // the target keeps the second package
  EXPECT_DOUBLE_EQ(Data().Target_Ch, 11);
  EXPECT_DOUBLE_EQ(TData().Target_Ch, 11);
}

// The same blend over community heat sources, weighted by their fractions: 0.6 × 20.12 + 0.4 ×
// 30.46 = 12.072 + 12.184 = 24.256.
TEST_F(V99ScottishReferenceTest, CommunityTERBlendedOverTheHeatSources) {
  Make(992, 90);
  V9x().PrimeHeatingGroup = id_zCommunityHeatingscheme;
  const int gas = GetV98FuelIDByName("Gas (mains)", false);
  const int oil = GetV98FuelIDByName("Heating oil", false);
  // fraction (3), kind (4), fuel (5), emission factor (6), ..., text (8)
  D->CommunityHeatingHeatSourceCollection.Add(QString::asprintf("a|b|0.6|0|%d|0|x|Boiler 1", gas));
  D->CommunityHeatingHeatSourceCollection.Add(QString::asprintf("c|d|0.4|4|%d|0|x|CHP 1", oil));
  std::vector<double> factors;
  TV99TargetCalculation calc{[&](TSAP_V99_Dwelling &, double e) { factors.push_back(e); },
                             TERByFuel};
  ScottishTargetCalculation(*D, calc);
  // One recalculation is expected for each heat source.
  EXPECT_EQ(factors.size(), 2u);
  EXPECT_NEAR(D->CommunityTER, 0.6 * 20.12 + 0.4 * 30.46, 1e-12);
  ASSERT_EQ(D->ComunityHeatingScotishTERBox273Lines.Count(), 2);
  // Unlike the lines for two main systems, these put the product before the fraction. Kind 0 reads
  // as "Boilers", and kind 4 in the second line as "CHP".
  EXPECT_EQ(D->ComunityHeatingScotishTERBox273Lines.Strings(0),
            GetV98FuelsRecord(gas).FuelName +
                "|Boilers|Boiler 1|20.1200|12.0720|0.6000|Gas (mains)");
  EXPECT_TRUE(D->ComunityHeatingScotishTERBox273Lines.Strings(1).startsWith(
      GetV98FuelsRecord(oil).FuelName + "|CHP|CHP 1|30.4600|"));
  EXPECT_DOUBLE_EQ(Data().Target_Ch, 0);
}

// Below 992 the rate comes from the target's heating and lighting terms, not from the TER
// function, which would give 20.12 for gas here.
TEST_F(V99ScottishReferenceTest, CommunityTERBefore992BlendsTheTargetTerms) {
  Make(991, 90);
  V9x().PrimeHeatingGroup = id_zCommunityHeatingscheme;
  const int special = id_HeatFromBoilersSpecialFuel_V98FuelID;
  D->CommunityHeatingHeatSourceCollection.Add(QString::asprintf("a|b|1|0|%d|0.2|x|B", special));
  TV99TargetCalculation calc{[&](TSAP_V99_Dwelling &t, double) {
                               // The sum is rounded, not the terms: 10.004 + 2.003 = 12.007
                               // becomes 12.01, while rounding each first would give 12.00.
                               t.GetSAP_Data()->Ch_value = 10.004;
                               t.GetSAP_Data()->zCl_value = 2.003;
                             },
                             TERByFuel};
  ScottishTargetCalculation(*D, calc);
  EXPECT_NEAR(D->CommunityTER, 12.01, 1e-12);
  // The lines for box 273 are filled at 992 but have to stay empty here.
  EXPECT_EQ(D->ComunityHeatingScotishTERBox273Lines.Count(), 0);
  // fuel 52 below 992 heats the target as package 1
  EXPECT_EQ(TV9x().PrimeFuelName(), "Gas (mains)");
}

// The country alone selects the builder. The England run reuses the same target, so its 10 has to
// replace the 7 left by the Scottish run.
TEST_F(V99ScottishReferenceTest, TheDriverStepBuildsTheScottishDwellingInScotland) {
  Make(991, 90);
  TV99CalcRun run(*D, {});
  ReferenceDwellingStep(run);
  EXPECT_DOUBLE_EQ(TData().L50Value, 7);
  EXPECT_GT(TData().SolarPannelArea, 0);
  D->Country = id_England;
  TV99CalcRun england(*D, {});
  ReferenceDwellingStep(england);
  EXPECT_DOUBLE_EQ(TData().L50Value, 10);
}

TEST_F(V99ScottishReferenceTest, WasteWaterProductsGoToTheirTwoInputs) {
  // Without the product file the look-up cannot be set up, and the test is skipped rather than
  // failed.
  if (!UseProductFile())
    GTEST_SKIP() << "reference data not found: anchors/pcdb/pcdf2012.dat";
  Make(992, 120);
  BuildScottishReferenceDwelling(*D, T());
  ASSERT_TRUE(T().WWHRSystem1 && T().WWHRSystem2);
  // The two products must not swap places: each index is checked in its record and again in the
  // text line stored for that input.
  EXPECT_EQ(T().WWHRSystem1->Index, 695101);
  EXPECT_EQ(T().WWHRSystem2->Index, 695102);
  EXPECT_TRUE(T().getAS(AS_WWHRSystem1Line).startsWith("695101,"));
  EXPECT_TRUE(T().getAS(AS_WWHRSystem2Line).startsWith("695102,"));
  EXPECT_LT(T().LengthAS(), 100); // never grown to the product numbers
  EXPECT_TRUE(T().getAB(AB_WWHRSPresent));
  EXPECT_EQ(T().getAI(AI_WWHRSRoomsWithBathOrShower), 2);
  EXPECT_EQ(T().getAI(AI_WWHRS2ShowersWithoutBath), 1);

  // a copy of the target rebuilds both records from the lines
  TSAP_V99_Dwelling copy(TargetTER_V98_SAPTypes);
  // The copy needs records of its own. It has them only if both text lines were stored in the
  // target, so this also covers what a later reload depends on.
  copy.Clone(&T(), true);
  ASSERT_TRUE(copy.WWHRSystem1 && copy.WWHRSystem2);
  EXPECT_EQ(copy.WWHRSystem1->Index, 695101);
  EXPECT_EQ(copy.WWHRSystem2->Index, 695102);
}

TEST_F(V99ScottishReferenceTest, NotionalBoilersFromTheProductFile) {
  if (!UseProductFile())
    GTEST_SKIP() << "reference data not found: anchors/pcdb/pcdf2012.dat";
  for (int package : {1, 2, 3}) {
    TSAP_V99_Dwelling t(TargetTER_V98_SAPTypes);
    t.SetSAPVersion(992);
    SetScottishPackageHeating(package, t);
    ASSERT_TRUE(t.Boiler) << package;
    // The three notional boilers have consecutive numbers, so packages 1 to 3 map to 690103 to
    // 690105.
    EXPECT_EQ(t.Boiler->Index, 690102 + package);
    EXPECT_EQ(t.getAS(AS_BoilerTableHeader), "$105,210");
    EXPECT_EQ(t.GetSAP_V9x_Data()->SourceOfBoilerEff, id_FromDatabaseSourceOfBoilerEffs);
  }
}

TEST_F(V99ScottishReferenceTest, UnknownProductsLeaveTheRecords) {
  // An empty answer for each product plays the case of a number that is not in the file; the
  // fixture restores the previous look-up afterwards.
  V99ReferenceProducts().ProductLine = [](const QString &, int) { return QString(); };
  Make(992, 80);
  auto record = std::make_unique<TWWHR>();
  // The record carries the number to look up, as the call below takes no separate index.
  record->Index = 695101;
  // The raw pointer is kept to show that a failed look-up leaves the very same object, not an
  // equal new one.
  TWWHR *before = record.get();
  EXPECT_FALSE(getWWHRSystemFromIndex(record, AS_WWHRSystem1Line, T()));
  EXPECT_EQ(record.get(), before);
  EXPECT_TRUE(T().getAS(AS_WWHRSystem1Line).isEmpty());
  TSAP_V99_Dwelling t(TargetTER_V98_SAPTypes);
  t.SetSAPVersion(992);
  SetScottishPackageHeating(1, t);
  // The package can still be applied without its product; the target simply ends up with no boiler
  // record.
  EXPECT_FALSE(t.Boiler);
}

} // namespace
