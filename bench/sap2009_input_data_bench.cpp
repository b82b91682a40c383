// The input data listing of a calculated SAP 2009/2012 dwelling (a semi-detached house with a
// gas combi, two walls with their openings and a thermal-bridge list of six junctions).

#include "../tests/legacysap/V99TestDwelling.h"
#include "uRecalcV99.h"
#include "uV99InputDataLines.h"

#include <benchmark/benchmark.h>

namespace {

void BM_V99InputDataLines(benchmark::State &state) {
  // the engine, no postcode climate and empty price lists, put back at the end
  TV99ServicesScope services;
  RegisterUnitInUseFactors(*services);
  TSAP_V99_Dwelling d{ActualDER_V98SAPTypes};
  MakeSemiDetachedGasCombi(d);
  d.GetSAP_Data()->UserSpecifiedHtb = true;
  d.SetAS(2, QStringLiteral("E2|lintel|4|0.05|0|1¬E3|sill|4|0.04|0|1¬E4|jamb|9|0.05|0|1¬"
                            "E5|floor|20|0.16|1|1¬E16|corner|10|0.09|0|1¬E18|party|10|0.06|2|1¬"));
  RecalcV99(d, {});
  TV99InputDataContext context;
  context.Today = EncodeDate(2026, 12, 28);
  TOwnedStringList<TInputDataLine> lines;
  for (auto _ : state) {
    GetV99InputDataLines(d, lines, context);
    benchmark::DoNotOptimize(lines.Count());
  }
  HeatingSystems2012Table.fill({});
  HeatingControls2012Table.fill({});
}
BENCHMARK(BM_V99InputDataLines)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
