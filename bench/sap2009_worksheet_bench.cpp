// The built steps of the SAP 2009/2012 worksheet (preparation, fabric, heating, ventilation,
// heat losses, Appendix N) of a semi-detached house with a gas combi.

#include "../tests/legacysap/V99TestDwelling.h"
#include "uRecalcV99.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RecalcV99SemiDetachedGasCombi(benchmark::State &state) {
  TV99CalcServices saved = V99CalcServices();
  RegisterUnitInUseFactors(V99CalcServices());
  TSAP_V99_Dwelling d{ActualDER_V98SAPTypes};
  MakeSemiDetachedGasCombi(d);
  for (auto _ : state) {
    RecalcV99(d, {});
    benchmark::DoNotOptimize(d.Box39[1]);
  }
  HeatingSystems2012Table.fill({});
  HeatingControls2012Table.fill({});
  V99CalcServices() = saved;
}
BENCHMARK(BM_RecalcV99SemiDetachedGasCombi)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
