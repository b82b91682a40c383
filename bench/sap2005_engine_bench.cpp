// Median RecalcV98 of the small gas-boiler SAP 2005 dwelling as assessed: the whole worksheet,
// boxes (7) to (120) with the costs, SAP rating, CO2, primary energy, EI and the summer step,
// then the companions an assessed dwelling runs.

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
    benchmark::DoNotOptimize(dwelling.ActualSAP);
    benchmark::DoNotOptimize(dwelling.ActualDCER);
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
