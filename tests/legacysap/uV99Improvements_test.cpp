// The EPC improvement measures: which are tried for which dwelling, the thresholds, what is kept
// and undone, the savings, the improved EPC-costs companion following the improved one, the
// cost texts of the product file, QuietMode and the progress. A small model of the dwelling's
// results stands in for its calculation.
#include "OlderFuelPrices.h"
#include "OlderProductRecords.h"
#include "OlderProductTables.h"
#include "TestSupport.h"
#include "V99TestDwelling.h"
#include "common.h"
#include "uProgress.h"
#include "uV99Gains.h"
#include "uV99Improvements.h"
#include "uV99WaterHeating.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

// Stands in for the progress window and records what the evaluation reports. Start resets only the
// position, so after several evaluations Position counts the last run alone, while Finished and
// Captions go on adding up.
class TProgressRecorder : public IProgress {
public:
  void Start(int Maximum) override {
    Max = Maximum;
    Position = 0;
  }
  void Caption(const QString &Text) override { Captions.push_back(Text); }
  void Step() override { ++Position; }
  void Finish() override { ++Finished; }
  // Stays at -1 until Start is called, which lets a test prove that no progress was ever begun.
  int Max = -1;
  int Finished = 0;
  int Position = 0;
  std::vector<QString> Captions;
};

// What each measure adds to the SAP value of the model.
struct TModel {
  // Counted for a fraction going from 0 to 1, so the fixture's step from 0.4 to 1 is worth 2.4
  // points: 61.6 becomes 64.
  double LightingRise = 4;
  double SolarRise = 2;
  double PVRise = 3; // for 2.5 kWp
  double WindRise = 1.5;
};

// Googletest builds a new fixture for each test, so the dwelling, model and recordings start
// fresh. QuietMode, the registered services and the price lookups live outside it, and a test that
// changes them has to put them back itself.
class V99ImprovementsTest : public ::testing::Test {
protected:
  void SetUp() override {
    D.NeedsRecalc = false;
    D.SetSAPVersion(992);
    C().SetHouseType("Semi-detached house");
    C().NeedsRecalc = false;
    C().GetSAP_Data()->SetTotalFloorArea(80);
    C().SetAI(AI_FixedLightingOutlets, 10);
    // Has to agree with the fraction of 0.4 set below: 4 of 10 outlets are low-energy, which
    // leaves 6 to be replaced and priced.
    C().SetAI(AI_LowEnergyFixedLightingOutlets, 4);
    Data().LowEnergyLightingFraction = 0.4;
    // Both volumes start at 110, so that a cylinder enlarged for solar (190) can be told from one
    // that was put back.
    Data().TankVolumeRealUserEntered = Data().TankVolumeRealToUseInCalculation = 110;
    X().HotWaterSource = id_HotWaterTank;
    // With 2 the wind measure is tried; the test for rural sites uses 1 to rule it out.
    X().WindTurbineTerrainType = 2;
    Context.Progress = &Progress;
    Context.Recalc = [this](TSAP_V99_Dwelling &Dw, const TV99RecalcArgs &a) { Calculate(Dw, a); };
    // Returns the cost code and the count as one text, for example "Ex6", so a test sees exactly
    // what was asked for without needing a product file.
    Context.CostText = [](const QString &Code, double Count) {
      return Code + "x" + QString::number(Count);
    };
  }
  TSAP_V99_Dwelling &C() { return *D.ImprovedDwellingSAP_V99_Dwelling; }
  TSAP_Data &Data() { return *C().GetSAP_Data(); }
  TSAP_V9x_Data &X() { return *C().GetSAP_V9x_Data(); }

  // Works out every result from the present inputs alone, with nothing carried over from earlier
  // calls. Taking a measure away and calculating again therefore gives exactly the earlier
  // figures, which the checks on undone measures rely on. The arguments and QuietMode are recorded
  // first, so a call that ends in an exception is counted too.
  void Calculate(TSAP_V99_Dwelling &Dw, const TV99RecalcArgs &a) {
    Recalcs.push_back(a);
    Quiet.push_back(QuietMode);
    TSAP_Data &d = *Dw.GetSAP_Data();
    const TSAP_V9x_Data &x = *Dw.GetSAP_V9x_Data();
    // The area counts only as present or absent: 2 or 3 give the same rise and the same hot water
    // cost.
    const bool solar = d.SolarPannelArea > 0;
    const double lel = d.LowEnergyLightingFraction;
    Dw.ActualSAP = 60 + Model.LightingRise * lel + (solar ? Model.SolarRise : 0) +
                   Model.PVRise * d.PhotovoltaicsPeakkW / 2.5 +
                   Model.WindRise * x.WindTurbines_NumberOfTurbines;
    Dw.EIValue = Dw.ActualSAP - 5;
    d.AnnualLightingCost = 100 - 50 * lel;
    d.AnnualHeatingCost = 500;
    d.AnnualHotwaterCost = solar ? 150 : 200;
    // Both this and the wind figure are positive amounts that lower the total cost: 2.5 kWp saves
    // 40 and one turbine saves 20.
    d.PVCostSaved = 40 * d.PhotovoltaicsPeakkW / 2.5;
    d.EWindCost = 20 * x.WindTurbines_NumberOfTurbines;
    d.TotalPrimaryEnergyPerm2 = 150 - 10 * lel;
    d.TonnesOfCO2PerYear = 3 - lel;
    Dw.NeedsRecalc = false;
    // Thrown only after the results are written and NeedsRecalc is cleared, so the caller meets a
    // failure with the dwelling already changed.
    if (Throw)
      throw std::runtime_error("calculation failed");
  }
  void Evaluate() { EvaluateEPCImprovements(C(), Context); }

  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
  TV99ImprovementContext Context;
  TProgressRecorder Progress;
  TModel Model;
  std::vector<TV99RecalcArgs> Recalcs;
  std::vector<bool> Quiet;
  bool Throw = false;
};

// The SAP values build up on each other: 60 + 4 = 64 with all lighting low-energy, + 2 for solar =
// 66, + 3 for photovoltaics = 69, + 1.5 for wind = 70.5. The savings are single steps, not running
// totals: lighting falls from 80 to 50, which gives 30, and hot water from 200 to 150, which gives
// 50.
TEST_F(V99ImprovementsTest, HouseGetsAllFourMeasuresWithSavingsCountedInTurn) {
  Evaluate();
  EXPECT_TRUE(Data().LEL_UsefullImprovement_101);
  EXPECT_TRUE(Data().SolarWaterHeatingUsefullImprovement_102);
  EXPECT_TRUE(Data().PhotovoltaicsUsefullImprovement_103);
  EXPECT_TRUE(Data().WindTurbineUsefullImprovement_104);
  EXPECT_DOUBLE_EQ(Data().BaseSAPValue, 0); // nothing calculated before
  EXPECT_DOUBLE_EQ(Data().ImprovedSAPValue_101, 64);
  EXPECT_DOUBLE_EQ(Data().ImprovedSAPValue_102, 66);
  EXPECT_DOUBLE_EQ(Data().ImprovedSAPValue_103, 69);
  EXPECT_DOUBLE_EQ(Data().ImprovedSAPValue_104, 70.5);
  EXPECT_DOUBLE_EQ(Data().ImprovedEIValue_104, 65.5);
  // total 780 at 40 % low-energy lighting; each saving against the measures already kept
  EXPECT_DOUBLE_EQ(Data().AnnualTotalCostCurrent, 780);
  EXPECT_DOUBLE_EQ(Data().AnnualCostSaving_101, 30);
  EXPECT_DOUBLE_EQ(Data().AnnualCostSaving_102, 50);
  EXPECT_DOUBLE_EQ(Data().AnnualCostSaving_103, 40);
  EXPECT_DOUBLE_EQ(Data().AnnualCostSaving_104, 20);
  EXPECT_DOUBLE_EQ(Data().AnnualLightingCostPotential_101, 50);
  EXPECT_DOUBLE_EQ(Data().PotentailAnnualEnergyUse_101, 140);
  EXPECT_EQ(C().IndicativeCost_101, "Ex6"); // the outlets not yet low-energy
  EXPECT_EQ(C().IndicativeCost_102, "Nx1");
  EXPECT_EQ(C().IndicativeCost_103, "Ux1");
  EXPECT_EQ(C().IndicativeCost_104, "V2x1");
  // the companion ends with the kept measures
  EXPECT_EQ(Data().LowEnergyLightingFraction, 1);
  EXPECT_EQ(Data().SolarPannelArea, 3);
  EXPECT_EQ(Data().TankVolumeRealUserEntered, 190);
  EXPECT_EQ(Data().PhotovoltaicsPeakkW, 2.5);
  EXPECT_EQ(X().WindTurbines_NumberOfTurbines, 1);
  // first, lighting, solar twice, PV, wind, last
  ASSERT_EQ(Recalcs.size(), 7u);
  for (const TV99RecalcArgs &a : Recalcs) {
    EXPECT_FALSE(a.First);
    EXPECT_FALSE(a.PassedPriceForEPC);
    EXPECT_TRUE(a.SupressLELOverWrite);
    EXPECT_FALSE(a.ForRHI);
    EXPECT_TRUE(a.RatingsOnly);
    EXPECT_FALSE(a.ForNIBenchmark);
    EXPECT_EQ(a.PassedEmissionFactor, 0);
  }
  // The maximum is announced before it is known which measures will be tried, so a run may finish
  // with fewer steps than this. ->
  EXPECT_EQ(Progress.Max, 11);
  EXPECT_EQ(Progress.Position, 7); // one step before each calculation
  EXPECT_EQ(Progress.Captions, std::vector<QString>{"LEL Improvement"});
  EXPECT_EQ(Progress.Finished, 1);
  // the main dwelling is not touched
  EXPECT_EQ(D.GetSAP_Data()->SolarPannelArea, 0);
}

// For these types the results of the other three measures stay at 0. That differs from a house
// where a measure is not tried, whose SAP value repeats that of the measure before.
TEST_F(V99ImprovementsTest, FlatOrMaisonetteGetsOnlyLighting) {
  for (const char *type : {"Mid-floor flat", "Maisonette"}) {
    SCOPED_TRACE(type);
    C().SetHouseType(type);
    // The first round keeps the lighting measure and leaves the fraction at 1, so it has to be put
    // back before the second type is tried.
    Data().LowEnergyLightingFraction = 0.4;
    Recalcs.clear();
    Evaluate();
    EXPECT_TRUE(Data().LEL_UsefullImprovement_101);
    for (double v :
         {Data().ImprovedSAPValue_102, Data().ImprovedSAPValue_103, Data().ImprovedSAPValue_104,
          Data().ImprovedEIValue_102, Data().ImprovedEIValue_104, Data().AnnualCostSaving_103})
      EXPECT_EQ(v, 0);
    EXPECT_FALSE(Data().SolarWaterHeatingUsefullImprovement_102);
    EXPECT_FALSE(Data().PhotovoltaicsUsefullImprovement_103);
    EXPECT_FALSE(Data().WindTurbineUsefullImprovement_104);
    // The first calculation, the lighting one and the last one.
    EXPECT_EQ(Recalcs.size(), 3u);
  }
}

// At 0.75 the model gives 60 + 3 = 63, and full low-energy lighting would add just one more point.
// The measure is undone, so the potential figures have to equal the current ones: lighting 100 -
// 37.5 = 62.5 and energy 150 - 7.5 = 142.5.
TEST_F(V99ImprovementsTest, EnoughLowEnergyLightingMakesLightingNotUseful) {
  Data().LowEnergyLightingFraction = 0.75;
  C().SetHouseType("Top-floor flat");
  Evaluate();
  EXPECT_FALSE(Data().LEL_UsefullImprovement_101);
  EXPECT_EQ(Data().LowEnergyLightingFraction, 0.75);
  EXPECT_EQ(C().getAI(AI_LowEnergyFixedLightingOutlets), 4);
  EXPECT_DOUBLE_EQ(Data().ImprovedSAPValue_101, 63); // recalculated with the fraction back
  EXPECT_DOUBLE_EQ(Data().PotentailAnnualEnergyUse_101, 142.5);
  EXPECT_DOUBLE_EQ(Data().AnnualLightingCostPotential_101, 62.5); // the current costs
  EXPECT_DOUBLE_EQ(Data().AnnualLightingCostPotential_101, Data().AnnualLightingCostCurrent);
  EXPECT_EQ(Data().AnnualCostSaving_101, 0);
  EXPECT_TRUE(C().IndicativeCost_101.isEmpty());
}

// The model starts with its own solar, 1.5 kWp and one turbine: 60 + 2 + 1.8 + 1.5 = 65.3, and
// full lighting brings it to 69.3. That SAP value is repeated for the three measures the dwelling
// already has, while their EI value and saving are left at 0 and no calculation is spent on them.
TEST_F(V99ImprovementsTest, MeasuresTheDwellingHasAreCarriedForward) {
  Data().SolarPannelArea = 2;
  Data().PhotovoltaicsPeakkW = 1.5;
  X().WindTurbines_NumberOfTurbines = 1;
  Evaluate();
  EXPECT_DOUBLE_EQ(Data().ImprovedSAPValue_102, Data().ImprovedSAPValue_101);
  EXPECT_DOUBLE_EQ(Data().ImprovedSAPValue_103, Data().ImprovedSAPValue_102);
  EXPECT_DOUBLE_EQ(Data().ImprovedSAPValue_104, Data().ImprovedSAPValue_103);
  EXPECT_EQ(Data().ImprovedEIValue_103, 0);
  EXPECT_EQ(Data().AnnualCostSaving_103, 0);
  EXPECT_FALSE(Data().PhotovoltaicsUsefullImprovement_103);
  EXPECT_TRUE(C().IndicativeCost_103.isEmpty());
  EXPECT_EQ(Data().PhotovoltaicsPeakkW, 1.5);
  EXPECT_EQ(Recalcs.size(), 3u);
}

// With no rise at all the SAP value stays at 66, yet the array is kept: photovoltaics have no
// threshold to pass, unlike solar and wind.
TEST_F(V99ImprovementsTest, PhotovoltaicsAreAlwaysKeptWithoutAnArray) {
  Model.PVRise = 0;
  Evaluate();
  EXPECT_TRUE(Data().PhotovoltaicsUsefullImprovement_103);
  EXPECT_EQ(Data().PhotovoltaicsPeakkW, 2.5);
  EXPECT_EQ(X().PVDirection, id_SouthSolarTankDirection);
}

TEST_F(V99ImprovementsTest, WindIsTriedOnlyOnRuralSitesWithoutTurbines) {
  X().WindTurbineTerrainType = 1;
  Evaluate();
  EXPECT_FALSE(Data().WindTurbineUsefullImprovement_104);
  EXPECT_DOUBLE_EQ(Data().ImprovedSAPValue_104, Data().ImprovedSAPValue_103);
  // One fewer than the full seven, because the wind calculation is left out.
  EXPECT_EQ(Recalcs.size(), 6u);
}

TEST_F(V99ImprovementsTest, SolarAndWindThresholdsDiffer) {
  struct TCase {
    double Rise;
    bool Solar, Wind;
  };
  // solar: rise - 0.95 must exceed 0.005; wind: rise + 0.005 need only reach 0.95
  for (const TCase &c :
       {TCase{0.953, false, true}, TCase{0.96, true, true}, TCase{0.94, false, false}}) {
    SCOPED_TRACE(c.Rise);
    Model.SolarRise = Model.WindRise = c.Rise;
    // Each round starts again from the main dwelling, or a measure kept in the round before would
    // count as one the dwelling already has. The house type and terrain have to be set after the
    // copy, since it replaces them.
    C().Clone(&D, true);
    C().SetHouseType("Detached house");
    X().WindTurbineTerrainType = 2;
    Evaluate();
    EXPECT_EQ(Data().SolarWaterHeatingUsefullImprovement_102, c.Solar);
    EXPECT_EQ(Data().WindTurbineUsefullImprovement_104, c.Wind);
    EXPECT_EQ(Data().SolarPannelArea, c.Solar ? 3 : 0);
    EXPECT_EQ(X().WindTurbines_NumberOfTurbines, c.Wind ? 1 : 0);
    if (!c.Solar) {
      EXPECT_EQ(Data().TankVolumeRealUserEntered, D.GetSAP_Data()->TankVolumeRealUserEntered);
      EXPECT_EQ(C().getAI(AI_SolarPumpKind), 3); // kept
    }
  }
}

// The flags of the improved companion decide here, not the thresholds. Each flag is set against
// what the model alone would give: lighting and photovoltaics would be kept but are off, solar and
// wind would fail with a rise of 0.1 but are on.
TEST_F(V99ImprovementsTest, ImprovedEPCCostsCompanionKeepsTheImprovedCompanionsMeasures) {
  TSAP_Data &sibling = Data();
  sibling.LEL_UsefullImprovement_101 = false;
  sibling.SolarWaterHeatingUsefullImprovement_102 = true;
  sibling.PhotovoltaicsUsefullImprovement_103 = false;
  sibling.WindTurbineUsefullImprovement_104 = true;
  TSAP_V99_Dwelling &E = *D.ImprovedEPCCostEmmAndPrimEnergySAP_V99_Dwelling;
  E.Clone(&C(), true);
  E.NeedsRecalc = false;
  Model.SolarRise = 0.1; // would fail its threshold
  Model.WindRise = 0.1;
  EvaluateEPCImprovements(E, Context);
  const TSAP_Data &e = *E.GetSAP_Data();
  EXPECT_FALSE(e.LEL_UsefullImprovement_101); // would pass
  EXPECT_TRUE(e.SolarWaterHeatingUsefullImprovement_102);
  EXPECT_FALSE(e.PhotovoltaicsUsefullImprovement_103);
  EXPECT_TRUE(e.WindTurbineUsefullImprovement_104);
  // Without this the loop below would pass on an empty list and prove nothing.
  ASSERT_FALSE(Recalcs.empty());
  for (const TV99RecalcArgs &a : Recalcs)
    EXPECT_TRUE(a.PassedPriceForEPC);
}

TEST_F(V99ImprovementsTest, PrintMode6SkipsTheEvaluation) {
  Context.PrintMode = 6;
  // An arbitrary marker: if the evaluation ran even in part, it would be overwritten.
  Data().ImprovedSAPValue_101 = 12;
  Evaluate();
  EXPECT_TRUE(Recalcs.empty());
  EXPECT_EQ(Data().ImprovedSAPValue_101, 12);
  EXPECT_EQ(Progress.Max, -1);
}

// Covers three exits: a normal return, an exception with QuietMode off before, and an exception
// with it on before. The last one shows that the earlier value is restored and not simply set to
// false.
TEST_F(V99ImprovementsTest, QuietModeIsSetWhileItRunsAndPutBackOnEveryExit) {
  QuietMode = false;
  Evaluate();
  ASSERT_EQ(Quiet.size(), 7u);
  for (bool q : Quiet)
    EXPECT_TRUE(q);
  EXPECT_FALSE(QuietMode);

  Throw = true;
  EXPECT_THROW(Evaluate(), std::runtime_error);
  EXPECT_FALSE(QuietMode);
  EXPECT_EQ(Progress.Finished, 2); // the window goes away after a failure too

  QuietMode = true; // a quiet batch stays quiet
  EXPECT_THROW(Evaluate(), std::runtime_error);
  EXPECT_TRUE(QuietMode);
  // QuietMode is global, so it is cleared here for the tests that follow.
  QuietMode = false;
}

TEST_F(V99ImprovementsTest, SecondMainSystemOfTheEvaluatedDwellingsParentDecidesTheCylinder) {
  // a dwelling that is not the one the user has selected, with its own second main system
  TSAP_V99_Dwelling other(ActualDER_V98SAPTypes);
  TSAP_V99_Dwelling &second = *other.SecondMainHeatingSAP_V99_Dwelling;
  second.HeatPump2009 = std::make_unique<THeatPump2009>("$362,464", QString());
  // These two switches and the boiler-fed tank together make the second main system the source of
  // the hot water, so its heat pump's vessel setting decides what happens to the cylinder.
  C().SetAB(AB_SecondMainHeatingSystem, true);
  C().SetAB(AB_WaterFromSecondMainSystem, true);
  Data().TankHeater = id_BoilerFeedz;
  Context.SecondMainHeating = &second;
  Model.SolarRise = 0.1; // undone afterwards: look at the cylinder while solar is applied
  std::vector<double> volumes;
  std::vector<bool> separate;
  // Samples the cylinder before each calculation, because the solar measure is undone later and
  // the final state no longer shows it.
  Context.Recalc = [&](TSAP_V99_Dwelling &Dw, const TV99RecalcArgs &a) {
    volumes.push_back(Dw.GetSAP_Data()->TankVolumeRealUserEntered);
    separate.push_back(Dw.GetSAP_Data()->SeparateSolarCylinder);
    Calculate(Dw, a);
  };
  // Vessel 2 keeps the 110 litre cylinder and adds a separate solar one, 1 gives 190 with a
  // separate one, and 0 gives 190 without.
  for (const auto &[vessel, volume, separateCylinder] :
       {std::tuple{2, 110.0, true}, {1, 190.0, true}, {0, 190.0, false}}) {
    SCOPED_TRACE(vessel);
    second.HeatPump2009->HWVessel = vessel;
    // Lighting was kept in the round before; putting the fraction back gives each round the same
    // start, with the solar calculation third.
    Data().LowEnergyLightingFraction = 0.4;
    volumes.clear();
    separate.clear();
    Evaluate();
    EXPECT_EQ(C().ObjectToUseForHotwater, &second);
    // A minimum and not an exact count: photovoltaics and wind kept in the first round are not
    // tried again, so later rounds calculate less often.
    ASSERT_GE(volumes.size(), 3u);
    EXPECT_EQ(volumes[2], volume); // the first solar calculation
    EXPECT_EQ(separate[2], separateCylinder);
    EXPECT_EQ(Data().TankVolumeRealUserEntered, 110); // undone
  }
}

TEST_F(V99ImprovementsTest, CostTextsFromTheProductFile) {
  const QString path = vuvtest::SharedDir() + "/anchors/pcdb/pcdf2012.dat";
  QFile file(path);
  // The empty directory is tested first, so that no path starting at the file system root is
  // opened by mistake.
  if (vuvtest::SharedDir().isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
    GTEST_SKIP() << "reference data not found: anchors/pcdb/pcdf2012.dat";
  std::vector<std::unique_ptr<TTable181Cost>> costs;
  QTextStream in(&file);
  bool inTable = false;
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.startsWith('$')) {
      // A line starting with $ opens a new table and so also ends the one before. The comma after
      // the table name keeps a longer name with the same beginning from matching.
      inTable = line.startsWith(QLatin1String(ImprovementCostTable) + ',');
      continue;
    }
    if (inTable && !line.startsWith('#') && !line.isEmpty())
      costs.push_back(std::make_unique<TTable181Cost>(ImprovementCostTable, line));
  }
  ASSERT_FALSE(costs.empty());
  // Copied before the shared lookups are replaced and after the last check that can leave the test
  // early, so they are put back once the evaluation returns.
  const TOlderPriceLookups saved = OlderPriceLookups();
  // Hands out plain pointers into costs, which keeps ownership and has to outlive the evaluation.
  OlderPriceLookups().FindIndicativeCost = [&](const QString &Item, const QString &Table) {
    for (const auto &c : costs)
      if (c->Item == Item && c->TableStr == Table)
        return static_cast<const TTable181Cost *>(c.get());
    return static_cast<const TTable181Cost *>(nullptr);
  };
  // With no cost text function in the context, the texts come from the lookup set above.
  Context.CostText = nullptr;
  Evaluate();
  OlderPriceLookups() = saved;
  EXPECT_EQ(C().IndicativeCost_101, QString::fromUtf8("£30.00")); // 6 outlets at £5
  EXPECT_EQ(C().IndicativeCost_102, QString::fromUtf8("£4,000.00 - £6,000.00"));
  EXPECT_EQ(C().IndicativeCost_103, QString::fromUtf8("£5,000.00 - £8,000.00"));
  EXPECT_EQ(C().IndicativeCost_104, QString::fromUtf8("£15,000.00 - £25,000.00"));
}

// Without a context: the registered calculation engine, progress and print mode, and the
// second-main companion of the evaluated companion's own parent.
TEST_F(V99ImprovementsTest, RegisteredServicesAndTheParentsSecondMainCompanion) {
  // Shared with the registered services, so the test can still read the counts after the
  // evaluation.
  auto recorder = std::make_shared<TProgressRecorder>();
  V99ImprovementServices().Progress = recorder;
  const TOlderPriceLookups savedLookups = OlderPriceLookups();
  OlderPriceLookups().FindIndicativeCost = [](const QString &, const QString &) {
    return static_cast<const TTable181Cost *>(nullptr); // no costs in the product file
  };
  // The arguments are packed by position, so their order here has to match the order of the fields
  // in TV99RecalcArgs.
  RegisterRecalcV99Engine([this](TSAP_V99_Dwelling &Dw, bool First, bool EPC, bool LEL, bool RHI,
                                 bool Ratings, bool NI, double Factor, bool Features) {
    Calculate(Dw, {First, EPC, LEL, RHI, Ratings, NI, Factor, Features});
  });
  C().SetAB(AB_SecondMainHeatingSystem, true);
  C().SetAB(AB_WaterFromSecondMainSystem, true);
  Data().TankHeater = id_BoilerFeedz;
  EvaluateEPCImprovements(C());
  // No second main companion was passed in, so it has to be found through the parent of the
  // evaluated companion.
  EXPECT_EQ(C().ObjectToUseForHotwater, D.SecondMainHeatingSAP_V99_Dwelling.get());
  EXPECT_EQ(Recalcs.size(), 7u);
  EXPECT_EQ(recorder->Position, 7);
  EXPECT_EQ(recorder->Finished, 1);
  EXPECT_TRUE(C().IndicativeCost_102.isEmpty());

  V99ImprovementServices().PrintMode = [] { return 6; };
  Recalcs.clear();
  EvaluateEPCImprovements(C());
  EXPECT_TRUE(Recalcs.empty());
  // The services and the engine are global, and the engine's lambda holds this fixture's address,
  // so both are cleared before the fixture is destroyed.
  V99ImprovementServices() = TV99ImprovementServices();
  RegisterRecalcV99Engine({});
  OlderPriceLookups() = savedLookups;
}

} // namespace
