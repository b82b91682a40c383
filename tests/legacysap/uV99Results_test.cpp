// Results of a SAP 2009/2012 dwelling and their texts: "n/a" while the validation list holds a
// finding, the TER by version and country, target FEE, EI rating, yearly payback sums,
// summaries and thermal bridges.
#include "OlderProductRecords.h"
#include "Sap_VarLookups.h"
#include "V99TestDwelling.h"
#include "uAnomaliesSingle.h"
#include "uBoiler2009.h"
#include "uProductDatabasesSingle.h"
#include "uProductRecord.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uV99FuelFactor.h"
#include "uV99Results.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Members are built in declaration order and destroyed in reverse after TearDown: FPrompts has to
// precede FScopedPrompts, which keeps its address, and D comes last so that the prompt service
// outlives it.
class V99ResultsTest : public ::testing::Test {
protected:
  // The hooks are replaced before the reference to the findings list is taken, and the members, D
  // among them, already exist when this runs.
  void SetUp() override {
    TQelSingle::SetSubsystemHooks({});
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    FAnomalies = std::make_unique<TSingletonRef<TAnomaliesSingle>>();
    D.NeedsRecalc = false; // the getters read what is set here
  }
  void TearDown() override {
    FAnomalies.reset();
    TQelSingle::SetStartupCheckHook({});
  }
  // The first star opens the unique_ptr, the second the singleton reference, so this works only
  // between SetUp and TearDown.
  TAnomaliesSingle &A() { return **FAnomalies; }
  TSAP_Data &Data() { return *D.GetSAP_Data(); }

  std::unique_ptr<TSingletonRef<TAnomaliesSingle>> FAnomalies;
  TRecordingPromptService FPrompts;
  TScopedPromptService FScopedPrompts{&FPrompts};
  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
};

} // namespace

// The texts are asked for three times, with the list empty, filled and emptied again, while the
// stored numbers stay the same. The gate therefore has to be evaluated on each call.
TEST_F(V99ResultsTest, TextsReadNAWhileTheListHoldsAFinding) {
  D.SetSAPVersion(992);
  D.Country = id_Scotland;
  D.ActualFEE = 45.25;
  D.TFEE = 48.04;
  D.ActualDCER = 17.456;
  D.CommunityTER = 19.004;
  // 45.25 is exact in binary, so 45.3 requires the tie to go away from zero; rounding ties to even
  // would give 45.2.
  EXPECT_EQ(getFEEAsStr(D), "45.3"); // "%0.1f"
  EXPECT_EQ(getTCERAsStr(D), "19.00");
  EXPECT_EQ(getDCERAsStr(D), "17.46");
  EXPECT_EQ(get2012TargetFEEAsStr(D), "48.0");

  A().AddAnomaly(id_DlgDimensions, false, "Total fixed lighting outlets must be > 0");
  EXPECT_EQ(getFEEAsStr(D), "n/a");
  EXPECT_EQ(getTCERAsStr(D), "n/a");
  EXPECT_EQ(getDCERAsStr(D), "n/a");
  // The target FEE text is the exception: it keeps its figure although a finding is listed.
  EXPECT_EQ(get2012TargetFEEAsStr(D), "48.0");
  // the numbers stay
  EXPECT_EQ(getFEE(D), 45.25);
  // The DER getter returns the full 17.456 and leaves rounding to its text, while the TER getter
  // below already gives 19.004 as 19.0.
  EXPECT_EQ(getDCER(D), 17.456);
  EXPECT_EQ(getTCER(D), 19.0);

  A().Clear();
  EXPECT_EQ(getFEEAsStr(D), "45.3");
}

// The inputs are the same in each row except version, country and community TER, so a difference
// in the result comes from the formula chosen. A result of -1 marks a country for which no TER is
// formed.
TEST_F(V99ResultsTest, TERFormulasByVersionAndCountry) {
  const double Ch = 20, Cl = 3, Cp = 1.5, FF = 1.17, EFAH = 1.02, EFAL = 1.4, NI = 1.14;
  // With these numbers (1.17 × 20 × 1.02 + 1.4 × 3) × 0.6 = 16.8408. The next line puts 1.14 on
  // the heating term alone, giving 18.8457; the lighting term stays at 4.2.
  const double tenPercent = (FF * Ch * EFAH + EFAL * Cl) * 0.6;
  const double northernIreland = (FF * NI * Ch * EFAH + EFAL * Cl) * 0.6;
  const struct {
    int version;
    Countries country;
    double communityTER;
    double expected;
  } cases[] = {
      {992, id_England, 0, FF * Ch + Cp + Cl},
      {992, id_Wales, 0, FF * Ch + Cp + Cl},
      {992, id_NortherIreland, 0, northernIreland},
      {992, id_Scotland, 0, 14.2},       // the target companion's DER
      {992, id_Scotland, 16.456, 16.46}, // a community TER, to two decimals
      {992, id_Jersey, 0, -1},
      {992, id_SoutherIreland, 0, -1},
      {992, id_UndefinedCountry, 0, -1},
      {991, id_England, 0, tenPercent},
      {990, id_Wales, 0, tenPercent},
      {990, id_NortherIreland, 0, northernIreland},
      {991, id_Scotland, 0, Ch + Cl},
      {990, id_Scotland, 12.344, 12.34},
      {990, id_Jersey, 0, -1},
  };
  for (const auto &c : cases) {
    TV99TERInputs in;
    in.Version = c.version;
    in.Country = c.country;
    in.Target_Ch = Ch;
    in.zTarget_Cl = Cl;
    in.Target_Cp = Cp;
    in.FuelFactor = FF;
    in.EFAH = EFAH;
    in.EFAL = EFAL;
    in.NIFactor = NI;
    in.CommunityTER = c.communityTER;
    // Just one row expects this 14.2: Scotland at 992 with a community TER of zero. Zero thus
    // means "no community TER" and not a rate of zero.
    in.TargetDER = 14.2;
    EXPECT_NEAR(V99TargetEmissionRate(in), c.expected, 1e-12) << c.version << "/" << c.country;
  }
  // A fuel factor of 1 gets no Northern Ireland uplift; 1.17 gets the same 1.14 the table above
  // uses for NI.
  EXPECT_EQ(V99NIExtraFuelFactor(1), 1);
  EXPECT_EQ(V99NIExtraFuelFactor(1.17), 1.14);
}

// Here the inputs are gathered from a dwelling by getTCER, where the test before passes them
// directly to the formula.
TEST_F(V99ResultsTest, TCEROfTheDwelling) {
  D.SetSAPVersion(992);
  Data().Target_Ch = 20;
  Data().zTarget_Cl = 3;
  Data().Target_Cp = 1.5;
  for (Countries c : {id_Jersey, id_SoutherIreland}) {
    D.Country = c;
    EXPECT_EQ(getTCER(D), -1) << c;
    // The -1 is formatted like any other number; "n/a" depends on findings, not on the country.
    EXPECT_EQ(getTCERAsStr(D), "-1.00") << c;
  }
  // Scotland at 992 without a community TER: the DER of the owner's target companion
  D.Country = id_Scotland;
  // The dwelling is its own owner here, so the companion that getTCER reads is the one D holds and
  // the next lines can set.
  ASSERT_EQ(D.ParentSAP_V99_Dwelling, &D);
  ASSERT_NE(D.TargetSAP_V99_Dwelling2, nullptr);
  D.TargetSAP_V99_Dwelling2->ActualDCER = 18.25;
  EXPECT_EQ(getTCER(D), 18.25);
  // A community TER now wins over the companion's 18.25 and is rounded from 21.005 to 21.01.
  D.CommunityTER = 21.005;
  EXPECT_NEAR(getTCER(D), 21.01, 1e-12);
  // England at 992: the target parts with the dwelling's fuel factor
  D.Country = id_England;
  TSAP_V99_Dwelling *decided = nullptr;
  // The factor is asked from the dwelling, so the expected sum follows its fuel. CommunityTER
  // still holds 21.005, which England must ignore: a factor of 1, for example, would give 20 + 1.5
  // + 3 = 24.5.
  const double FF = getFuelFactor(D, decided);
  EXPECT_NEAR(getTCER(D), FF * 20 + 1.5 + 3, 1e-12);
}

// Below 992 the Scottish TER is the plain sum 16 + 4 = 20, and a DER of 25 lies 25 percent above
// it.
TEST_F(V99ResultsTest, ExcessEmissions) {
  D.Country = id_Scotland;
  D.SetSAPVersion(991);
  Data().Target_Ch = 16;
  Data().zTarget_Cl = 4;
  D.ActualDCER = 25;
  EXPECT_DOUBLE_EQ(getExcessEmmisions(D), 25);
  // Without target parts the TER is zero and cannot serve as a divisor; the result has to be 0,
  // not infinity.
  Data().Target_Ch = 0;
  Data().zTarget_Cl = 0;
  EXPECT_EQ(getExcessEmmisions(D), 0); // no TER
}

// Detached, semi-detached and end-terrace types get 46 whether house or bungalow. The rest get 39,
// and "Castle" shows that an unknown type falls into that group too instead of failing.
TEST_F(V99ResultsTest, TargetFEEByHouseType) {
  const std::pair<const char *, double> cases[] = {
      {"Detached house", 46},
      {"Semi-detached house", 46},
      {"End-terrace house", 46},
      {"Detached bungalow", 46},
      {"Semi-detached bungalow", 46},
      {"End-terrace bungalow", 46},
      {"Mid-terrace house", 39},
      {"Mid-terrace bungalow", 39},
      {"Top-floor flat", 39},
      {"Basement maisonette", 39},
      {"Castle", 39},
      {"", 39},
  };
  for (const auto &[type, fee] : cases) {
    D.SetHouseType(type);
    EXPECT_EQ(getTargetFEE(D), fee) << type;
  }
}

// The rating is the value rounded to the nearest whole number with a floor of 1: 54.4 gives 54,
// 54.51 gives 55, and 0.3, which would round to 0, gives 1. The value getter has to stay unrounded
// and may be negative.
TEST_F(V99ResultsTest, EnvironmentalImpactRatingAndBand) {
  const struct {
    double value;
    int rating;
  } cases[] = {{0.3, 1}, {0, 1}, {-12, 1}, {1.2, 1}, {54.4, 54}, {54.51, 55}, {91.7, 92}};
  for (const auto &c : cases) {
    D.EIValue = c.value;
    EXPECT_EQ(getEIRating(D), c.rating) << c.value;
    EXPECT_EQ(getEIValue(D), c.value);
  }
  // Band A starts at 92, so 91.7 reaches it only because the band is taken from the rounded
  // rating.
  D.EIValue = 91.7;
  EXPECT_EQ(getEIBand(D), "A");
  D.EIValue = 0.3;
  EXPECT_EQ(getEIBand(D), "G");
}

// The count starts at 1 for the ground floor and grows by one for each upper floor that has an
// area. Entries 5 and 7 make it 3 even though entry 6 between them is unset.
TEST_F(V99ResultsTest, StoreysAndImmersion) {
  EXPECT_EQ(getNumberOfStories(D), 1);
  EXPECT_TRUE(isSingleStorey(D));
  Data().zFloorAreaV98[2] = 50; // ground floor: not counted
  Data().zFloorAreaV98[5] = 40;
  Data().zFloorAreaV98[7] = 30;
  EXPECT_EQ(getNumberOfStories(D), 3);
  // A floor area in AR slot 25 counts as one more storey on top of those in zFloorAreaV98.
  D.SetAR(25, 10);
  EXPECT_EQ(getNumberOfStories(D), 4);
  EXPECT_FALSE(isSingleStorey(D));

  // Two conditions must hold together: the hot water comes from a tank and the tank heater is an
  // immersion type. The checks after the loop break one of them at a time.
  D.GetSAP_V9x_Data()->HotWaterSource = id_HotWaterTank;
  for (HotWaterHeatings h : {id_SingleElecImmersion, id_DualElecImmersion}) {
    Data().TankHeater = h;
    EXPECT_TRUE(getHotWtareIsByElectricImmersionHeater(D)) << h;
  }
  Data().TankHeater = id_BoilerFeedz;
  EXPECT_FALSE(getHotWtareIsByElectricImmersionHeater(D));
  Data().TankHeater = id_SingleElecImmersion;
  D.GetSAP_V9x_Data()->HotWaterSource = id_HotWaterCombiBoiler;
  EXPECT_FALSE(getHotWtareIsByElectricImmersionHeater(D));
}

// Year n covers months 12(n - 1) + 1 to 12n, so year 2 is 13 + ... + 24 = 222.
TEST_F(V99ResultsTest, YearlySumsOfThePayback) {
  // months 0 to 24: month i holds i, so year 1 is 1 + ... + 12 and month 0 is never summed
  for (auto *a : {&D.FeedinIncome, &D.ExportIncome, &D.CostOfElectricitySaved, &D.TotalBenefit}) {
    // 25 entries are the least that year 2 needs, because month 24 sits at index 24.
    a->assign(25, 0);
    for (int i = 0; i <= 24; ++i)
      (*a)[std::size_t(i)] = i;
    (*a)[0] = 1000;
  }
  EXPECT_EQ(getYearFeedinTarrif(D, 1), 78);
  EXPECT_EQ(getYearExportIncome(D, 2), 222);
  EXPECT_EQ(getYearCostOfEnergySaved(D, 1), 78);
  EXPECT_EQ(getYearTotalBenefit(D, 2), 222);
  // Year 3 would need month 36, and years count from 1, so 0 and -1 are refused as well.
  for (int year : {3, 0, -1})
    EXPECT_THROW(getYearFeedinTarrif(D, year), EV99YearRangeError) << year;
  D.TotalBenefit.resize(24); // month 24 missing: year 2 does not fit
  EXPECT_THROW(getYearTotalBenefit(D, 2), EV99YearRangeError);
  // An empty series throws too; it does not read as a year without income.
  D.ExportIncome.clear();
  EXPECT_THROW(getYearExportIncome(D, 1), EV99YearRangeError);
}

// Each junction ends with ¬ and its fields are split by |: id, description, length, psi, source,
// type. The second and third entries carry unreadable numbers on purpose.
TEST_F(V99ResultsTest, ThermalBridges) {
  D.SetAS(AS_ThermalJunctions, QString::fromUtf8("E2|Other lintels|10.5|0.3|0|1¬"
                                                 "E19|Ground floor (inverted)|x|y|1|2¬"
                                                 "R1|Head of roof window|4|0.08|z|w¬"));
  EXPECT_EQ(getNumberOfThermalBridges(D), 3);
  QString id, description;
  // The outputs start at 9, a value no check expects, so one left unwritten shows up. They are not
  // reset between calls: the zero length of E19 has to overwrite the 10.5 of E2.
  int source = 9, xmlSource = 9, type = 9;
  double length = 9, psi = 9;
  // Junctions are numbered from 1. xmlSource has no field of its own in the text, so its value has
  // to be derived.
  EXPECT_EQ(getNthThermalBridge(D, 1, id, source, xmlSource, type, description, length, psi), "E2");
  EXPECT_EQ(description, "Other lintels");
  EXPECT_EQ(length, 10.5);
  EXPECT_EQ(psi, 0.3);
  EXPECT_EQ(source, 0);
  EXPECT_EQ(xmlSource, 2);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(getNthThermalBridge(D, 2, id, source, xmlSource, type, description, length, psi),
            "E19");
  EXPECT_EQ(length, 0); // unreadable
  EXPECT_EQ(psi, 0);
  EXPECT_EQ(xmlSource, 3);
  EXPECT_EQ(getNthThermalBridge(D, 3, id, source, xmlSource, type, description, length, psi), "R1");
  // Unreadable whole numbers become -1, since 0 is a valid source, whereas unreadable lengths and
  // psi values become 0.
  EXPECT_EQ(source, -1);
  EXPECT_EQ(type, -1);
  EXPECT_EQ(xmlSource, 4);
  EXPECT_TRUE(FPrompts.Texts().isEmpty());

  // A number past the end gives an empty id and one recorded prompt; the unreadable fields above
  // caused none.
  EXPECT_EQ(getNthThermalBridge(D, 4, id, source, xmlSource, type, description, length, psi), "");
  EXPECT_EQ(FPrompts.Texts(), QStringList{"Error finding junction number 4"});

  // the junctions without a SAP 2009 number
  // (E2 has a SAP 2009 number; E19 and R1 have none)
  ASSERT_FALSE(GetJunctionDescription("R1").isEmpty());
  // The check before this makes sure the R1 description is not empty, otherwise a dropped second
  // entry would be harder to tell apart.
  EXPECT_EQ(get992Junctions(D), "Ground floor (inverted)|" + GetJunctionDescription("R1"));
  D.SetAS(AS_ThermalJunctions, QString());
  EXPECT_EQ(getNumberOfThermalBridges(D), 0);
  EXPECT_EQ(get992Junctions(D), "");
}

TEST_F(V99ResultsTest, BoilerAndHeatPumpSummaries) {
  EXPECT_EQ(getBoilerSummaryStr(D, true), "");
  EXPECT_EQ(getHeatPumpSummaryStr(D), "");
  D.Boiler = std::make_unique<TBoiler2009>("$000,000", "");
  D.Boiler->Brand = "Brand";
  D.Boiler->Model = "Model 30";
  D.Boiler->Quaifier = "LPG";
  // The efficiency part is asked for but left out, because no seasonal efficiencies are set yet.
  EXPECT_EQ(getBoilerSummaryStr(D, true), "Brand Model 30 LPG");
  D.Boiler->SAPWinterSeasonalEfficiency = 89.1;
  D.Boiler->SAPSummerSeasonalEfficiency = 79.25;
  EXPECT_EQ(getBoilerSummaryStr(D, false), "Brand Model 30 LPG");
  // Summer comes before winter, the reverse of the order in which they were set, and both are
  // printed with two decimals.
  EXPECT_EQ(getBoilerSummaryStr(D, true), "Eff 79.25% / 89.10% Brand Model 30 LPG");

  D.HeatPump2009 = std::make_unique<THeatPump2009>("$000,000", "");
  D.HeatPump2009->Brand = "Pump";
  D.HeatPump2009->Model = "Air 8";
  D.HeatPump2009->Quaifier = "Q";
  EXPECT_EQ(getHeatPumpSummaryStr(D), "Pump Air 8 Q");
}

// With storage heating from the database the summary is built from the AS_StorageHeaters text, one
// "count|index" entry per heater type, and each index is looked up in the product list.
TEST_F(V99ResultsTest, DatabaseStorageHeatersJoined) {
  TSingletonRef<TProductDatabasesSingle> products;
  products->CreatePCDBLists();
  for (const auto &[index, model] : {std::pair{501, "Slim 2"}, std::pair{502, "Tall 3"}}) {
    auto record = TProductRecord::Make(TProductRecordClass::TBoiler2009, "$000,000",
                                       QString("%1,1,1,u,m,b,x").arg(index, 6, 10, QChar('0')));
    // The typed pointer is taken and its fields are filled before the record is moved into the
    // list, which owns it from then on.
    auto *heater = record->As<TBoiler2009>();
    ASSERT_NE(heater, nullptr);
    heater->Index = index;
    heater->Brand = "Heat Co";
    heater->Model = model;
    heater->Quaifier = "HHR";
    ASSERT_TRUE(products->Boilers2009List().Add(std::move(record)));
  }
  ASSERT_NE(FindBoiler2009ByIndex(502), nullptr);
  EXPECT_EQ(FindBoiler2009ByIndex(999), nullptr);

  D.Boiler = std::make_unique<TBoiler2009>("$000,000", "");
  // This record must not show up in any summary below: storage heating takes its texts from the
  // list instead.
  D.Boiler->Brand = "Ignored";
  TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  x.PrimeHeatingGroup = id_Storage;
  x.SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  D.SetAS(AS_StorageHeaters, QString::fromUtf8("2|501¬3|502¬"));
  EXPECT_EQ(getBoilerSummaryStr(D, true),
            "2 x 501 Heat Co Slim 2 HHR / 3 x 502 Heat Co Tall 3 HHR");
  // Index 777 is not in the product list, so its entry is dropped along with the separator.
  D.SetAS(AS_StorageHeaters, QString::fromUtf8("2|501¬3|777¬"));
  EXPECT_EQ(getBoilerSummaryStr(D, true), "2 x 501 Heat Co Slim 2 HHR");
  // storage heaters not from the database: no summary at all
  x.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
  EXPECT_EQ(getBoilerSummaryStr(D, true), "");
  products->DestroyPCDBLists();
}

TEST_F(V99ResultsTest, LiquidBiofuelsAndHeatPumpVessels) {
  EXPECT_TRUE(IsNotLiquidBiofuel("Gas (mains)"));
  EXPECT_FALSE(IsNotLiquidBiofuel("Bioethanol from any biomass source"));
  EXPECT_FALSE(IsNotLiquidBiofuel("Biodiesel from animal/vegetable oils"));
  THeatPump2009 pump("$000,000", "");
  const struct {
    HotWaterSources source;
    SourceOfBoilerEffs eff;
    bool heatPump;
    int vessel;
    bool expected;
  } cases[] = {
      {id_HotWaterFromMicroCHPOrDBHeatPump, id_FromDatabaseSourceOfBoilerEffs, true, 1, true},
      {id_HotWaterFromMicroCHPOrDBHeatPump, id_FromDatabaseSourceOfBoilerEffs, true, 2, true},
      {id_HotWaterFromMicroCHPOrDBHeatPump, id_FromDatabaseSourceOfBoilerEffs, true, 3, false},
      {id_HotWaterFromMicroCHPOrDBHeatPump, id_FromDatabaseSourceOfBoilerEffs, false, 1, false},
      {id_HotWaterFromMicroCHPOrDBHeatPump, id_SourceOfBoilerEffsDefault, true, 1, false},
      {id_HotWaterTank, id_FromDatabaseSourceOfBoilerEffs, true, 1, false},
  };
  // Rows one and two pass with vessel kinds 1 and 2; each later row changes one condition of a
  // passing row, and that alone must turn the answer to false.
  for (const auto &c : cases) {
    pump.HWVessel = c.vessel;
    EXPECT_EQ(isDBHeatPumpHotWaterVessel(c.source, c.eff, c.heatPump, &pump), c.expected);
  }
  // The other conditions hold here, so the null record by itself decides the result and must not
  // be dereferenced.
  EXPECT_FALSE(isDBHeatPumpHotWaterVessel(id_HotWaterFromMicroCHPOrDBHeatPump,
                                          id_FromDatabaseSourceOfBoilerEffs, true, nullptr));
  EXPECT_EQ(FindJunctionLineByID("E2"), FindJunctionLine("E2"));
}

// A text whose value needs a recalculation reads the findings that recalculation left.
TEST_F(V99ResultsTest, TextsAfterTheRecalculationTheyNeed) {
  // Were the list read before recalculating, this old finding would turn the text into "n/a".
  A().AddAnomaly(id_DlgDimensions, false, "left by the dwelling validated before");
  // The engine is registered globally and captures this fixture, so it has to be unregistered
  // before the test ends.
  RegisterRecalcV99Engine(
      [this](TSAP_V99_Dwelling &d, bool, bool, bool, bool, bool, bool, double, bool) {
        d.NeedsRecalc = false;
        d.ActualFEE = 42;
        d.ActualDCER = 12.5;
        A().Clear(); // its own validation found nothing
      });
  D.NeedsRecalc = true;
  EXPECT_EQ(getFEEAsStr(D), "42.0");
  A().AddAnomaly(id_DlgDimensions, false, "stale");
  // The engine lowered the flag on its first run, so it is raised again to make the second getter
  // recalculate.
  D.NeedsRecalc = true;
  EXPECT_EQ(getDCERAsStr(D), "12.50");
  RegisterRecalcV99Engine(nullptr);
  D.NeedsRecalc = true;
  EXPECT_THROW(getFEE(D), std::logic_error); // no engine: no silent old value
}
