// The SAP 2009/2012 worksheet of a semi-detached house with a gas combi: the whole calculation
// of the actual dwelling (every companion, the measures and the validation), and one whole
// worksheet of a ratings companion calculated directly (no companions of its own, no
// validation), also for two semis in turn.

#include "../tests/legacysap/V99WorksheetDwellings.h"
#include "uRecalcV99.h"

#include <benchmark/benchmark.h>

namespace {

void RunSemi(benchmark::State &state, V98SAPTypes Kind) {
  // the engine, no postcode climate and empty price lists, put back at the end
  TV99ServicesScope services;
  RegisterUnitInUseFactors(*services);
  TSAP_V99_Dwelling d{Kind};
  MakeSemiDetachedGasCombiWithPump(d);
  for (auto _ : state) {
    RecalcV99(d, {});
    benchmark::DoNotOptimize(d.ActualSAP);
  }
  HeatingSystems2012Table.fill({});
  HeatingControls2012Table.fill({});
}

// Two semis that differ in floor area, living area, air permeability and lighting, calculated
// in turn: what a worksheet costs when what it keeps from the last one does not fit.
void BM_RecalcV99RatingsCompanionTwoSemisInTurn(benchmark::State &state) {
  TV99ServicesScope services;
  RegisterUnitInUseFactors(*services);
  TSAP_V99_Dwelling a{Ratings_V98SAPTypes}, b{Ratings_V98SAPTypes};
  MakeSemiDetachedGasCombiWithPump(a);
  MakeSemiDetachedGasCombiWithPump(b);
  TSAP_Data &s = *b.GetSAP_Data();
  s.zFloorAreaV98[1] = 47;
  s.zFloorAreaV98[2] = 47;
  s.LivingArea = 21;
  s.L50Value = 7;
  s.LowEnergyLightingFraction = 0.6;
  bool first = true;
  for (auto _ : state) {
    TSAP_V99_Dwelling &d = first ? a : b;
    RecalcV99(d, {});
    benchmark::DoNotOptimize(d.ActualSAP);
    first = !first;
  }
  if (a.isCalculationRefused() || b.isCalculationRefused() || a.ActualSAP == b.ActualSAP)
    state.SkipWithError("the two semis must both calculate, to different ratings");
  HeatingSystems2012Table.fill({});
  HeatingControls2012Table.fill({});
}

void BM_RecalcV99SemiDetachedGasCombi(benchmark::State &state) {
  RunSemi(state, ActualDER_V98SAPTypes);
}
void BM_RecalcV99RatingsCompanionGasCombi(benchmark::State &state) {
  RunSemi(state, Ratings_V98SAPTypes);
}
BENCHMARK(BM_RecalcV99SemiDetachedGasCombi)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RecalcV99RatingsCompanionGasCombi)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RecalcV99RatingsCompanionTwoSemisInTurn)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
