// Median RecalcV98 of the small gas-boiler SAP 2005 dwelling as assessed (the whole worksheet
// this engine runs: boxes (7) to (81) and the summer step).

#include "../tests/legacysap/Sap2005SmallDwelling.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RecalcSmallGasBoilerDwelling(benchmark::State &State) {
  sap2005test::FillHeatingTables();
  RegisterSap2005Engine({});
  const bool quiet = QuietMode;
  QuietMode = true;
  TSAP_V98_Dwelling dwelling(ActualDER_V98SAPTypes);
  sap2005test::MakeSmallGasBoilerDwelling(dwelling);
  for (auto _ : State) {
    dwelling.RecalcV98(false, false, false);
    benchmark::DoNotOptimize(dwelling.SAP_Data()->Box[81]);
  }
  QuietMode = quiet;
  sap2005test::ClearHeatingTables();
}

} // namespace

BENCHMARK(BM_RecalcSmallGasBoilerDwelling)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
