// The tail of a SAP 2009/2012 calculation: the companions in their order with their arguments
// (a recorder stands in for their calculation and gives each its results), the values copied
// back, the Northern Ireland values, the EI rating, the emissions put back, the zero-carbon boxes
// and the standard case.
#include "V99TestDwelling.h"
#include "uAnomaliesSingle.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uV99FuelFactor.h"
#include "uV99Payback.h"
#include "uV99RatingsTail.h"
#include "uV99Results.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace {

// Runs the tail of the calculation on one dwelling of 80 m2 and checks what it asks of its
// companion dwellings and what it takes back from them. The fixture swaps the recalculation
// service for a recorder, which logs each request and then lets a callback chosen by companion
// kind write results into the companion. A test therefore sets the dwelling and the callbacks
// first, calls RunTail, and then reads the log, the dwelling and the companions. The log and the
// callbacks stay in place between runs of one test. A few tests call the rating rules or the
// default services directly, without a recorder.
struct TRecalcRecord {
  int Kind;
  TV99RecalcArgs Args;
};

// Everything hangs on D, the assessed dwelling, and S, the services handed to the tail. The
// lambdas in S capture this fixture, so a copy of S must not be used after the test has ended.
class V99RatingsTailTest : public ::testing::Test {
protected:
  // Starts from the default services and overrides only what the tests must control. The steps set
  // to nullptr are left out of the run, so a test that needs one has to put its own function in
  // before the tail runs.
  void SetUp() override {
    TQelSingle::SetSubsystemHooks({});
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    FAnomalies = std::make_unique<TSingletonRef<TAnomaliesSingle>>();
    D.NeedsRecalc = false;
    D.SetSAPVersion(992);
    Data().SetTotalFloorArea(80);
    S = DefaultV99TailServices();
    S.ChecklistValues = nullptr;
    S.ReferenceDwelling = nullptr;
    S.Payback = nullptr;
    S.Validation = nullptr;
    // The request is logged with a copy of its arguments before the callback runs, so the log
    // shows what the tail passed even if the callback changes the companion. A kind without an
    // entry in Results is logged and otherwise left as the tail prepared it.
    S.Recalc = [this](TSAP_V99_Dwelling &C, const TV99RecalcArgs &a) {
      Log.push_back({C.V98SAPType, a});
      C.NeedsRecalc = false;
      if (auto r = Results.find(C.V98SAPType); r != Results.end())
        r->second(C, a);
    };
    S.EvaluateImprovements = [this](TSAP_V99_Dwelling &C) { Evaluated.push_back(C.V98SAPType); };
    S.CodeTexts = [this](TSAP_V99_Dwelling &) { ++CodeTexts; };
    // the community emissions of these tests sit in two spare boxes
    S.Emissions = [](TSAP_V99_Dwelling &X) {
      // The slots are pointers into the dwelling's own boxes, so whatever the put-back writes
      // through them lands directly in Box. Their order matters: the zeroed space and water
      // figure, the community subtotal, the total, and the rate per m2.
      TSAP_Data &d = *X.GetSAP_Data();
      return TV99EmissionSlots{&d.Box[367], &d.Box[373], &d.Box[272], &d.Box[273]};
    };
  }
  // Releases the reference to the findings before the hook is replaced, the reverse of the order
  // in SetUp.
  void TearDown() override {
    FAnomalies.reset();
    TQelSingle::SetStartupCheckHook({});
  }
  // Log is not cleared here. A test that calls this in a loop collects the requests of every pass,
  // and RecordOf then returns the one from the first pass.
  void RunTail(TV99RecalcArgs Args = {}) {
    TV99CalcRun run(D, Args);
    V99RatingsTail(run, S);
  }
  std::vector<int> Kinds() const {
    std::vector<int> k;
    for (const TRecalcRecord &r : Log)
      k.push_back(r.Kind);
    return k;
  }
  // Throws when the kind was not requested, so a missing companion fails the test instead of
  // giving a reference to nothing.
  const TRecalcRecord &RecordOf(int Kind) const {
    for (const TRecalcRecord &r : Log)
      if (r.Kind == Kind)
        return r;
    throw std::logic_error("not recalculated");
  }
  // The fabric companion's FEE and the target-FEE companion's FEE (TFEE = round1(x 1.15)).
  void GiveFEEs(double TargetFEE, double FabricFEE) {
    // The lambda keeps its own copy of the figure, because the parameter is gone by the time the
    // tail runs. Both companions report through Box[109], but the tail uses them differently: 40
    // from this one gives a target of 46.0, while the fabric companion's figure is compared with
    // that target as it stands.
    Results[zTER_FEE_V98_SAPTypes] = [TargetFEE](TSAP_V99_Dwelling &C, const TV99RecalcArgs &) {
      C.GetSAP_Data()->Box[109] = TargetFEE;
    };
    Results[zFabricEnergyEfficiency_V98SAPTypes] = [FabricFEE](TSAP_V99_Dwelling &C,
                                                               const TV99RecalcArgs &) {
      C.GetSAP_Data()->Box[109] = FabricFEE;
    };
  }
  // Community emissions of -500 kg zeroed in the dwelling and -200 kg in every companion.
  void GiveZeroedEmissions() {
    D.SpaceAndWaterEmmsionBeforeZeroing = -500;
    Data().Box[367] = 0;
    Data().Box[373] = 300;
    Data().Box[272] = 1600;
    Data().Box[273] = 20;
    // These are the three companions whose emissions the tail may put back.
    for (int k : {Ratings_V98SAPTypes, EPCCostEmmAndPrimEnergy_V98_SAPType,
                  ImprovedEPCCostEmmAndPrimEnergy_V98SAPType}) {
      // Keeps a callback that was set earlier and runs it first, so these figures add to it
      // instead of replacing it. The lookup creates an empty function for a new kind, hence the
      // test before the call. Calling this helper twice without clearing Results would nest the
      // callbacks.
      auto previous = Results[k];
      Results[k] = [previous](TSAP_V99_Dwelling &C, const TV99RecalcArgs &a) {
        if (previous)
          previous(C, a);
        TSAP_Data &c = *C.GetSAP_Data();
        C.SpaceAndWaterEmmsionBeforeZeroing = -200;
        c.Box[367] = 0;
        c.Box[373] = 100;
        c.Box[272] = 1000;
        c.Box[273] = 12.5;
      };
    }
  }
  TSAP_Data &Data() { return *D.GetSAP_Data(); }
  TSAP_V9x_Data &X() { return *D.GetSAP_V9x_Data(); }

  std::unique_ptr<TSingletonRef<TAnomaliesSingle>> FAnomalies;
  TRecordingPromptService FPrompts;
  // Holds the address of FPrompts, so FPrompts must be declared before it. D comes after both,
  // which keeps the recording service in place while the dwelling is constructed and destroyed.
  TScopedPromptService FScopedPrompts{&FPrompts};
  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
  TV99TailServices S;
  std::vector<TRecalcRecord> Log;
  std::vector<int> Evaluated;
  // Keyed by V98SAPType. Callbacks run inside the recalculation, after the tail has prepared the
  // companion and before it copies anything back.
  std::map<int, std::function<void(TSAP_V99_Dwelling &, const TV99RecalcArgs &)>> Results;
  int CodeTexts = 0;
};

// The three arguments are set so that each differs from what at least one companion must receive.
// That shows which values are passed on and which the tail sets itself.
TEST_F(V99RatingsTailTest, CompanionsRunInTheirOrderWithTheirArguments) {
  TV99RecalcArgs args;
  args.PassedPriceForEPC = false;
  args.SupressLELOverWrite = true;
  args.ForRHI = true;
  RunTail(args);
  EXPECT_EQ(Kinds(), (std::vector<int>{
                         TargetTER_V98_SAPTypes, zTER_FEE_V98_SAPTypes, HeatDemand_V98_SAPTypes,
                         EPCCostEmmAndPrimEnergy_V98_SAPType, Ratings_V98SAPTypes,
                         zFabricEnergyEfficiency_V98SAPTypes, ImprovedDwelling_V98SAPType,
                         ImprovedEPCCostEmmAndPrimEnergy_V98SAPType, StandardCase_V98SAPTypes}));
  // Only the two improved dwellings have the improvements evaluated on them, in the order in which
  // they are recalculated.
  EXPECT_EQ(Evaluated, (std::vector<int>{ImprovedDwelling_V98SAPType,
                                         ImprovedEPCCostEmmAndPrimEnergy_V98SAPType}));
  for (const TRecalcRecord &r : Log) {
    SCOPED_TRACE(r.Kind);
    // The standard case is the exception: it does not inherit the dwelling's SupressLELOverWrite
    // or ForRHI, and it is the one companion with First off.
    const bool standard = r.Kind == StandardCase_V98SAPTypes;
    const bool epc = r.Kind == EPCCostEmmAndPrimEnergy_V98_SAPType ||
                     r.Kind == ImprovedEPCCostEmmAndPrimEnergy_V98SAPType;
    EXPECT_EQ(r.Args.First, !standard);
    // The dwelling passed false here, so true on the two EPC cost companions is set by the tail
    // and not inherited.
    EXPECT_EQ(r.Args.PassedPriceForEPC, epc);
    EXPECT_EQ(r.Args.SupressLELOverWrite, !standard);
    EXPECT_EQ(r.Args.ForRHI, !standard);
    EXPECT_FALSE(r.Args.RatingsOnly);
    EXPECT_FALSE(r.Args.ForNIBenchmark);
    EXPECT_EQ(r.Args.PassedEmissionFactor, 0);
  }
  EXPECT_EQ(CodeTexts, 1);
}

// Three kinds drop out against the full run: the target, the fabric companion and the standard
// case. The target-FEE companion still runs. RatingsOnly itself is not handed down, so the
// companions that remain do a full calculation.
TEST_F(V99RatingsTailTest, RatingsOnlyLeavesOutTargetFabricAndZeroCarbon) {
  // A marker value: if the zero-carbon boxes were calculated in this mode, the 7 would be
  // overwritten.
  Data().ZCBoxes[0] = 7; // not rewritten
  TV99RecalcArgs args;
  args.RatingsOnly = true;
  args.PassedPriceForEPC = true;
  RunTail(args);
  EXPECT_EQ(Kinds(), (std::vector<int>{zTER_FEE_V98_SAPTypes, HeatDemand_V98_SAPTypes,
                                       EPCCostEmmAndPrimEnergy_V98_SAPType, Ratings_V98SAPTypes,
                                       ImprovedDwelling_V98SAPType,
                                       ImprovedEPCCostEmmAndPrimEnergy_V98SAPType}));
  EXPECT_TRUE(RecordOf(Ratings_V98SAPTypes).Args.PassedPriceForEPC); // the dwelling's
  EXPECT_FALSE(RecordOf(Ratings_V98SAPTypes).Args.RatingsOnly);
  EXPECT_EQ(Data().ZCBoxes[0], 7);
  EXPECT_EQ(CodeTexts, 0);
  // The same arguments also stop the run before the payback and validation steps, which is asked
  // of the run object and not seen in the log.
  TV99CalcRun run(D, args);
  EXPECT_FALSE(ReachesPaybackAndValidation(run));
}

// A companion runs through the same tail when it is calculated. Without this stop each companion
// would request companions of its own and the recalculation would not end.
TEST_F(V99RatingsTailTest, CompanionsOfACompanionAreNotRun) {
  TSAP_V99_Dwelling &R = *D.RattingsSAP_V99_Dwelling;
  TV99CalcRun run(R, {});
  V99RatingsTail(run, S);
  EXPECT_TRUE(Log.empty());
}

TEST_F(V99RatingsTailTest, NorthernIrelandRunsTheTargetTwiceBenchmarkFirst) {
  D.Country = id_NortherIreland;
  // The same companion is calculated twice, so the second run overwrites the costs of the first
  // with 1. The expected values below come out only if the tail reads the benchmark costs between
  // the two runs.
  Results[TargetTER_V98_SAPTypes] = [](TSAP_V99_Dwelling &T, const TV99RecalcArgs &a) {
    TSAP_Data &t = *T.GetSAP_Data();
    t.SetTotalFloorArea(80);
    t.AnnualHeatingCost = a.ForNIBenchmark ? 400 : 1;
    t.AnnualHotwaterCost = a.ForNIBenchmark ? 150 : 1;
    t.Box[251] = a.ForNIBenchmark ? 50 : 0;
    t.Box[351] = 0;
    t.AnnualLightingCost = a.ForNIBenchmark ? 60 : 1;
    t.Ch_value = 11;
    t.zCl_value = 2;
    t.Cp_value = 1;
  };
  RunTail();
  ASSERT_GE(Log.size(), 2u);
  EXPECT_EQ(Log[0].Kind, TargetTER_V98_SAPTypes);
  EXPECT_TRUE(Log[0].Args.ForNIBenchmark);
  EXPECT_FALSE(Log[0].Args.RatingsOnly);
  EXPECT_EQ(Log[1].Kind, TargetTER_V98_SAPTypes);
  EXPECT_FALSE(Log[1].Args.ForNIBenchmark);
  EXPECT_FALSE(Log[1].Args.RatingsOnly);

  // Box[251] is taken off the heating and hot water costs: 400 + 150 - 50 = 500, and 500 x 1.3338
  // x 1.03396 is about 689.55.
  const double csandw = (400 + 150 - 50) * 1.3338 * 1.0339622641509434;
  EXPECT_DOUBLE_EQ(Data().NI_Csandw, csandw);
  const double cl = 60 * getEFAL();
  EXPECT_DOUBLE_EQ(Data().NI_Cl, cl);
  // The divisor is the floor area plus 45, so 80 m2 gives 125. The result is rounded to a whole
  // number by the benchmark curve.
  EXPECT_EQ(Data().NITypicalNewBuild, V99NIBenchmarkOf((csandw + cl) * 0.6 * 0.47 / (80 + 45)));
  // the terms of the second run, in both dwellings
  EXPECT_EQ(Data().Target_Ch, 11);
  // The target terms are stored in the dwelling and in the target companion, so both copies must
  // be kept in step.
  EXPECT_EQ(D.TargetSAP_V99_Dwelling2->GetSAP_Data()->Target_Ch, 11);
  EXPECT_EQ(Data().zTarget_Cl, 2);
  EXPECT_EQ(Data().Target_Cp, 1);
}

TEST(V99RatingsTailRules, CurvesTakeTheirLogarithmicBranchesAtTheThresholds) {
  EXPECT_DOUBLE_EQ(V99EIRatingOf(28.3), 200 - 95 * std::log10(28.3));
  EXPECT_DOUBLE_EQ(V99EIRatingOf(28.29), 100 - 1.34 * 28.29);
  EXPECT_DOUBLE_EQ(V99NITypicalOf(3.4), 111 - 110 * std::log10(3.4));
  EXPECT_DOUBLE_EQ(V99NITypicalOf(3.39), 100 - 13.96 * 3.39);
  EXPECT_EQ(V99NIBenchmarkOf(3.5), std::nearbyint(117 - 121 * std::log10(3.5)));
  EXPECT_EQ(V99NIBenchmarkOf(3.49), std::nearbyint(100 - 13.95 * 3.49));
  EXPECT_EQ(NIBenchmarkPriceFactor, 1.3338);
  EXPECT_EQ(NIBenchmarkDeflatorFactor, 1.0339622641509434);
}

TEST(V99RatingsTailRules, NIBenchmarkRoundsHalvesToEven) {
  // x = 0: 100 exactly; these give 100 - 13.95 x = 72.5 and 73.5
  EXPECT_EQ(V99NIBenchmarkOf(27.5 / 13.95), 72);
  EXPECT_EQ(V99NIBenchmarkOf(26.5 / 13.95), 74);
}

TEST_F(V99RatingsTailTest, EIRatingOfEveryDwelling) {
  // EIValue changes its meaning in this step: it goes in as emissions per year and comes out as a
  // rating. Here 28.3 x 125 = 3537.5 kg goes in and about 62.08 comes out, so running the step
  // again on the result would rate a rating.
  D.EIValue = 28.3 * (80 + 45); // emissions [kg/year]
  TV99CalcRun run(D, {});
  V99RatingsStep(run, S);
  EXPECT_NEAR(D.EIValue, 200 - 95 * std::log10(28.3), 1e-9);
}

TEST_F(V99RatingsTailTest, TargetFEEIsTheCompanionsFEETimes115ToOneDecimal) {
  GiveFEEs(43.21, 40);
  RunTail();
  EXPECT_DOUBLE_EQ(D.TFEE, 49.7); // 49.6915
  EXPECT_DOUBLE_EQ(D.TargetFEESAP_V99_Dwelling->ActualFEE, 43.21);
  EXPECT_DOUBLE_EQ(D.ActualFEE, 40);
  EXPECT_DOUBLE_EQ(V99TFEE(40), 46);
}

TEST_F(V99RatingsTailTest, HeatDemandOfTheRHI) {
  Results[HeatDemand_V98_SAPTypes] = [](TSAP_V99_Dwelling &C, const TV99RecalcArgs &) {
    C.GetSAP_Data()->Box[98] = 5000;
    // The monthly arrays are used from 1 to 12. Water heating is the sum of both: 12 x 100 = 1200,
    // plus the 30 of summer immersion in month 7, gives 1230.
    for (int m = 1; m <= 12; ++m) {
      C.Box64[m] = 100;
      C.Box64SummerImmersion[m] = m == 7 ? 30 : 0;
    }
  };
  RunTail();
  EXPECT_EQ(D.RHI_SpaceHeating, 5000);
  EXPECT_EQ(D.RHI_WaterHeating, 1230);
}

// Negative community emissions count only if the fabric FEE is at or below the target, and only at
// version 992. Equality is enough, as 46.0 against 46.0 shows; the 990 and 991 cases would meet
// the target easily and still get nothing back.
TEST_F(V99RatingsTailTest, ZeroedEmissionsComeBackOnlyWhenTheFabricTargetIsMet) {
  struct TCase {
    int Version;
    double FabricFEE;
    bool Restored;
  };
  for (const TCase &c : {TCase{992, 46.1, false}, TCase{992, 46.0, true}, TCase{992, 30, true},
                         TCase{990, 30, false}, TCase{991, 30, false}}) {
    SCOPED_TRACE(c.Version);
    SCOPED_TRACE(c.FabricFEE);
    D.SetSAPVersion(c.Version);
    // Needed on each pass because GiveZeroedEmissions wraps the callback it finds; without
    // clearing, the wrappers would pile up.
    Results.clear();
    GiveFEEs(40, c.FabricFEE); // TFEE 46.0
    GiveZeroedEmissions();
    // Starts as true so that the versions below 992 prove that the tail resets the flag and does
    // not merely leave it alone.
    X().ChecklistFEEFail = true;
    RunTail();
    EXPECT_DOUBLE_EQ(D.TFEE, 46);
    if (c.Version < 992) {
      EXPECT_FALSE(X().ChecklistFEEFail);
    }
    TSAP_V99_Dwelling &R = *D.RattingsSAP_V99_Dwelling;
    TSAP_V99_Dwelling &E = *D.zEPCCostEmmAndPrimEnergySAP_V99_Dwelling;
    TSAP_V99_Dwelling &IE = *D.ImprovedEPCCostEmmAndPrimEnergySAP_V99_Dwelling;
    if (!c.Restored) {
      EXPECT_EQ(Data().Box[367], 0);
      EXPECT_EQ(Data().Box[272], 1600);
      EXPECT_EQ(R.GetSAP_Data()->Box[367], 0);
      EXPECT_EQ(IE.GetSAP_Data()->Box[367], 0);
      continue;
    }
    // The -500 kept from before the zeroing is added to all three sums: 0 becomes -500, 300
    // becomes -200 and 1600 becomes 1100. The rate is then worked out again as 1100 / 80 = 13.75
    // and also stored as ActualDCER.
    EXPECT_EQ(Data().Box[367], -500);
    EXPECT_EQ(Data().Box[373], -200);
    EXPECT_EQ(Data().Box[272], 1100);
    EXPECT_DOUBLE_EQ(Data().Box[273], 1100.0 / 80);
    EXPECT_DOUBLE_EQ(D.ActualDCER, 1100.0 / 80);
    // Each companion gets back its own -200, not the dwelling's -500: 1000 - 200 = 800 kg, which
    // is 10 kg/m2 over 80 m2. The EI rating has to follow the new total: 800 / 125 = 6.4 lies on
    // the straight line and gives about 91.42.
    for (TSAP_V99_Dwelling *x : {&R, &E, &IE}) {
      SCOPED_TRACE(x->V98SAPType);
      const TSAP_Data &d = *x->GetSAP_Data();
      EXPECT_EQ(d.Box[367], -200);
      EXPECT_EQ(d.Box[373], -100);
      EXPECT_EQ(d.Box[272], 800);
      EXPECT_DOUBLE_EQ(d.Box[273], 10);
      EXPECT_DOUBLE_EQ(d.TonnesOfCO2PerYear, 0.8);
      EXPECT_DOUBLE_EQ(d.kgOfCO2PerYearPerm2, 10);
      EXPECT_DOUBLE_EQ(x->EIValue, V99EIRatingOf(800.0 / 125));
    }
  }
}

TEST_F(V99RatingsTailTest, FabricCheckOutsideScotlandAt2012Only) {
  struct TCase {
    Countries Country;
    int Version;
    double FabricFEE;
    bool Fails;
  };
  const double target = 46; // the TFEE of a target-FEE companion at 40
  for (const TCase &c :
       {TCase{id_England, 992, 46.01, true}, TCase{id_England, 992, 46.009, false},
        TCase{id_Wales, 992, target + 0.5, true}, TCase{id_Scotland, 992, target + 50, false},
        TCase{id_England, 990, target + 50, false}}) {
    SCOPED_TRACE(c.Country);
    SCOPED_TRACE(c.FabricFEE);
    D.Country = c.Country;
    D.SetSAPVersion(c.Version);
    GiveFEEs(40, c.FabricFEE);
    // Cleared on each pass, so that a failure left by the case before cannot pass for a result of
    // this one.
    X().ChecklistFEEFail = false;
    RunTail();
    EXPECT_DOUBLE_EQ(get2012TargetFEE(D), target);
    EXPECT_EQ(X().ChecklistFEEFail, c.Fails);
  }
  EXPECT_TRUE(V99FEEFails(45.011, 45.0));
  EXPECT_FALSE(V99FEEFails(45.009, 45.0)); // both truncated to hundredths
}

TEST_F(V99RatingsTailTest, CarbonIndexComparesTheNumbersEvenWhileFindingsAreListed) {
  // With Ch_value at 0 the target rate comes from the other two terms alone, 2 + 18 = 20.
  Results[TargetTER_V98_SAPTypes] = [](TSAP_V99_Dwelling &T, const TV99RecalcArgs &) {
    TSAP_Data &t = *T.GetSAP_Data();
    t.Ch_value = 0;
    t.zCl_value = 2;
    t.Cp_value = 18; // TER 20 at 992 in England
  };
  double der = 0;
  // Captures der by reference, so the loop below can change the companion's rate without setting a
  // new callback.
  Results[Ratings_V98SAPTypes] = [&der](TSAP_V99_Dwelling &R, const TV99RecalcArgs &) {
    R.ActualDCER = der;
  };
  (*FAnomalies)->AddAnomaly(id_DlgDimensions, false, "Total fixed lighting outlets must be > 0");
  ASSERT_EQ(getTCERAsStr(D), "n/a");
  for (const auto &[value, fails] : {std::pair{20.004, false}, {20.0, false}, {20.01, true}}) {
    SCOPED_TRACE(value);
    der = value;
    X().ChecklistCIFail = false;
    RunTail();
    EXPECT_DOUBLE_EQ(getTCER(D), 20);
    EXPECT_EQ(X().ChecklistCIFail, fails);
  }
  // Differences are judged at two decimals: 20.01 against 20.004 fails although they are only
  // 0.006 apart, and 20.004 against 20.0 passes.
  EXPECT_TRUE(V99CarbonIndexFails(20.01, 20.004));
  EXPECT_FALSE(V99CarbonIndexFails(20.004, 20.0));
}

TEST_F(V99RatingsTailTest, RatingsCompanionGivesOverheatingAndEPCRecord) {
  D.BuildingProjectStrs[0] = "Plot 4";
  D.BuildingProjectStrs[5] = "AB1 2CD";
  Data().EPCHasHotWaterTank = true;
  // The overheating flag is set in the companion alone, so finding it in the dwelling shows that
  // it was copied back.
  Results[Ratings_V98SAPTypes] = [](TSAP_V99_Dwelling &R, const TV99RecalcArgs &) {
    R.GetSAP_V9x_Data()->CheckListSummerOverheatingFail = true;
  };
  // The companions take this value into L50ToUseInCalculation, a different field from the one set
  // here, so their calculation uses the dwelling's SAP figure.
  Data().L50ToUseInCalculationSAP = 7.5;
  RunTail();
  EXPECT_TRUE(X().CheckListSummerOverheatingFail);
  EXPECT_TRUE(Data().DynamicEPCRecord.EPCHasHotWaterTank);
  EXPECT_EQ(Data().DynamicEPCRecord.BuildingProjectStrs[0], "Plot 4");
  EXPECT_EQ(Data().DynamicEPCRecord.BuildingProjectStrs[5], "AB1 2CD");
  EXPECT_EQ(D.RattingsSAP_V99_Dwelling->GetSAP_Data()->L50ToUseInCalculation, 7.5);
  EXPECT_EQ(D.ImprovedDwellingSAP_V99_Dwelling->GetSAP_Data()->L50ToUseInCalculation, 7.5);
}

// The preparation is checked inside the callback, since that is the moment at which the real
// calculation would read the companion. The window's overshading of 3 is cut to 2, the passive
// vents go from 3 to 0, and 120 m2 gives 4 extract fans.
TEST_F(V99RatingsTailTest, FabricCompanionIsPreparedBeforeItsRun) {
  Data().SetTotalFloorArea(120);
  Data().LowEnergyLightingFraction = 0.3;
  D.SetAB(AB_SecondMainHeatingSystem, true);
  D.SetAI(AI_NumberOfPassiveVents, 3);
  TElement *wall = AddElement(D, id_ExposedWall, 0.3, 50);
  AddOpening(*wall, id_Window, id_DblAir, 1.4, 2)->Overshading = 3;
  AddOpening(*wall, id_SolidDoor, id_DblAir, 3.0, 2)->Overshading = 3;
  std::vector<int> overshading;
  int fans = 0;
  Results[zFabricEnergyEfficiency_V98SAPTypes] = [&](TSAP_V99_Dwelling &F, const TV99RecalcArgs &) {
    const TElement *w = F.GetElementCollection()->Objects(0);
    for (int j = 0; j < w->GlassCollection->Count(); ++j)
      overshading.push_back(
          dynamic_cast<const TGlassElementV98 *>(w->GlassCollection->Objects(j))->Overshading);
    fans = F.GetSAP_Data()->NumberOfFans;
    EXPECT_FALSE(F.getAB(AB_SecondMainHeatingSystem));
    EXPECT_EQ(F.GetSAP_Data()->VentType, id_V98NaturalWithIntermittentExtractFans);
    EXPECT_EQ(F.GetSAP_Data()->LowEnergyLightingFraction, 1);
    EXPECT_EQ(F.getAI(AI_NumberOfPassiveVents), 0);
    EXPECT_EQ(F.getAR(0), 1); // cooled fraction
  };
  RunTail();
  EXPECT_EQ(fans, 4);
  // Sorted because the order of the openings in the collection is not part of the rule being
  // tested.
  std::sort(overshading.begin(), overshading.end());
  EXPECT_EQ(overshading, (std::vector<int>{2, 3})); // the solid door keeps its own
  EXPECT_EQ(Data().LowEnergyLightingFraction, 0.3); // the dwelling is not touched
}

// Array indexes are one below the box numbers. EquL14 and EquL16 add 2 - 1 = 1 to the rate in
// z[3], and z[4] is -160 kg / 80 m2 = -2. The net figure in z[7] adds z[3], z[4] and z[6]; the 100
// in z[5] is not a term of it.
TEST_F(V99RatingsTailTest, ZeroCarbonBoxes) {
  D.EquL14 = 2;
  D.EquL16 = -1;
  Data().ZCBox6 = 100;
  Data().Box[40] = 0.8;
  GiveFEEs(40, 50); // above the target: nothing is put back
  // Zero still counts as meeting the DER condition and 0.01 does not, so the limit is inclusive.
  for (const auto &[rate, derOK] : {std::pair{0.0, true}, {0.01, false}, {-3.0, true}}) {
    SCOPED_TRACE(rate);
    Data().Box[273] = rate;
    // The emissions are set again on each pass, so every rate starts from the same zeroed state.
    Data().Box[367] = 0;
    D.SpaceAndWaterEmmsionBeforeZeroing = -160; // zeroed: -2 kg/m2 in box 5
    RunTail();
    const auto &z = Data().ZCBoxes;
    EXPECT_EQ(z[0], rate);
    EXPECT_DOUBLE_EQ(z[3], rate + 1);
    EXPECT_DOUBLE_EQ(z[4], -2);
    EXPECT_EQ(z[5], 100);
    EXPECT_DOUBLE_EQ(z[7], z[3] + z[4] + z[6]);
    EXPECT_LT(z[6], 0);
    EXPECT_EQ(Data().IsZeroCarbonDwellingDEROK, derOK);
    EXPECT_TRUE(Data().IsZeroCarbonDwellingHLPOK);
    EXPECT_EQ(Data().IsZeroCarbonDwellingNETCO2OK, z[7] <= 0);
    EXPECT_EQ(D.CSHActualCaseCO2Emmisions, z[7]);
  }
}

// The dwelling is given values that the reference must replace: an open fire, 3 kW of
// photovoltaics, a 90 litre tank and an Appendix Q item. The companion must lose them all, and the
// dwelling must keep its own.
TEST_F(V99RatingsTailTest, StandardCaseGetsTheReferenceHeatingAndItsOwnEmissions) {
  X().SecondHeatingGroup = id_Room;
  X().SecondTypeName = "Open fire";
  Data().PhotovoltaicsPeakkW = 3;
  Data().TankVolumeRealUserEntered = 90;
  D.SetAS(AS_AppendixQItems, "item");
  Results[StandardCase_V98SAPTypes] = [](TSAP_V99_Dwelling &C, const TV99RecalcArgs &) {
    // Box 8 of the standard case is what the tail copies into the dwelling's
    // CSHStandardCaseCO2Emmisions.
    C.GetSAP_Data()->ZCBoxes[7] = 17.5;
  };
  RunTail();
  TSAP_V99_Dwelling &C = *D.CSHStandardCaseActual_V99_Dwelling;
  const TSAP_Data &c = *C.GetSAP_Data();
  const TSAP_V9x_Data &cx = *C.GetSAP_V9x_Data();
  EXPECT_EQ(cx.PrimeTypeName(), "Condensing with automatic ignition");
  EXPECT_EQ(cx.PrimeFuelName(), "Gas (mains)");
  EXPECT_EQ(cx.PrimeControlsName, "Programmer + roomstat + TRVs");
  EXPECT_EQ(cx.PrimeHeatingGroup, id_Wet);
  EXPECT_EQ(c.DeclaredSEDBUK, 88.0);
  EXPECT_EQ(c.zFlueTypeV98, id_RoomSealedFlueType);
  EXPECT_EQ(C.getAI(AI_MainHeatingSystemInput), 2);
  EXPECT_EQ(cx.SecondTypeName, "Panel, convector or radiant heaters");
  EXPECT_EQ(cx.SecondFuelName, "Standard tariff");
  EXPECT_EQ(cx.HotWaterSource, id_HotWaterTank);
  EXPECT_EQ(c.TankVolumeRealUserEntered, 150);
  EXPECT_EQ(c.PhotovoltaicsPeakkW, 0);
  EXPECT_TRUE(C.getAS(AS_AppendixQItems).isEmpty());
  EXPECT_FALSE(C.CreateCSHObjects);
  EXPECT_EQ(D.CSHStandardCaseCO2Emmisions, 17.5);
  // the dwelling keeps its own
  EXPECT_EQ(Data().PhotovoltaicsPeakkW, 3);
  EXPECT_EQ(X().SecondTypeName, "Open fire");
}

TEST_F(V99RatingsTailTest, DriverStepsUseTheRegisteredServices) {
  const TV99TailServices defaults = DefaultV99TailServices();
  EXPECT_TRUE(defaults.Recalc && defaults.ChecklistValues && defaults.ReferenceDwelling &&
              defaults.EvaluateImprovements && defaults.Payback && defaults.Validation);
  // The feature table and the Code texts; the descriptions come with the feature table.
  EXPECT_TRUE(defaults.EPCFeatureRatings && defaults.CodeTexts);
  EXPECT_FALSE(defaults.EPCFeatureDescriptions);
  // V99TailServices returns the shared services by reference, so this copy is what lets the test
  // put them back. The functions put in below capture local counters by reference and must not
  // stay registered after the test returns.
  const TV99TailServices saved = V99TailServices();
  int checklist = 0, validation = 0;
  S.ChecklistValues = [&](TV99CalcRun &) { ++checklist; };
  S.Validation = [&](TV99CalcRun &) { ++validation; };
  V99TailServices() = S;
  TV99CalcRun run(D, {});
  // The driver steps take only the run and find their services in the registered set, in contrast
  // to V99RatingsTail, which is given them.
  V99EPCTextsAndChecklistStep(run);
  V99CompanionsStep(run);
  V99ValidationStep(run);
  V99TailServices() = saved;
  EXPECT_EQ(checklist, 1);
  EXPECT_EQ(validation, 1);
  EXPECT_EQ(CodeTexts, 1);
  EXPECT_EQ(Log.size(), 9u);
}

// With 30 in the ratings companion, the 19.5 case would fail against the target of 20 if the
// companion were asked. It passes because in Scotland the dwelling's own ActualDCER is compared.
TEST_F(V99RatingsTailTest, ScottishCarbonIndexTakesTheDwellingsOwnDER) {
  D.Country = id_Scotland;
  Results[TargetTER_V98_SAPTypes] = [](TSAP_V99_Dwelling &T, const TV99RecalcArgs &) {
    T.ActualDCER = 20; // the Scottish TER at 992 is the target's DER
  };
  Results[Ratings_V98SAPTypes] = [](TSAP_V99_Dwelling &R, const TV99RecalcArgs &) {
    R.ActualDCER = 30; // not asked in Scotland
  };
  for (const auto &[der, fails] : {std::pair{19.5, false}, {20.02, true}}) {
    SCOPED_TRACE(der);
    D.ActualDCER = der;
    X().ChecklistCIFail = false;
    RunTail();
    EXPECT_DOUBLE_EQ(getTCER(D), 20);
    EXPECT_EQ(X().ChecklistCIFail, fails);
  }
}

} // namespace

namespace {

// Without a test's own slots the put-back works on the figures the emissions step stores: the
// community space and water emissions, the community subtotal and (272), (273).
TEST(V99RatingsTailDefaults, NegativeCommunityEmissionsComeBackIntoTheStoredFigures) {
  TSAP_V99_Dwelling d{ActualDER_V98SAPTypes};
  TSAP_Data &s = *d.GetSAP_Data();
  s.SetTotalFloorArea(80);
  // The amount to put back is read from this field, while the stored community figure is already
  // 0.
  d.SpaceAndWaterEmmsionBeforeZeroing = -500;
  d.EnergyBoxes.CommunitySpaceAndWaterCO2 = 0;
  d.EnergyBoxes.CommunityCO2 = 300;
  s.Box[272] = 1600;
  s.Box[273] = 20;
  // The slots point into d, so the put-back changes the stored figures themselves: 300 - 500 =
  // -200, 1600 - 500 = 1100, and 1100 / 80 = 13.75. The tonnes follow as 1.1.
  const TV99EmissionSlots e = DefaultV99TailServices().Emissions(d);
  RestoreNegativeSpaceAndWaterEmissions(d, e);
  EXPECT_DOUBLE_EQ(d.EnergyBoxes.CommunitySpaceAndWaterCO2, -500);
  EXPECT_DOUBLE_EQ(d.EnergyBoxes.CommunityCO2, -200);
  EXPECT_DOUBLE_EQ(s.Box[272], 1100);
  EXPECT_DOUBLE_EQ(s.Box[273], 1100.0 / 80);
  EXPECT_DOUBLE_EQ(s.TonnesOfCO2PerYear, 1.1);
}

} // namespace
