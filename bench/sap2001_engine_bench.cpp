// Median SAP 2001 worksheet run of the engine tests' small dwelling (heating and control rows
// from the tests' fixture), and median read of a version 12 SAP 2001 file.

#include "../tests/legacysap/Sap2001TestDwelling.h"
#include "Sap2001Run.h"
#include "common.h"
#include "uBuilding.h"
#include "uSap2001File.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Sap2001Recalc(benchmark::State &state) {
  sap2001test::InstallFixtureTables();
  QuietMode = true;
  TDwelling d;
  sap2001test::MakeSmallDwelling(d);
  for (auto _ : state) {
    TSap2001Run run(d);
    RunSap2001Worksheet(run);
    benchmark::DoNotOptimize(d.ActualSAP);
  }
  QuietMode = false;
  sap2001test::ClearFixtureTables();
}
BENCHMARK(BM_Sap2001Recalc)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_Sap2001ReadVersion12File(benchmark::State &state) {
  QuietMode = true;
  for (auto _ : state) {
    TDwelling d;
    benchmark::DoNotOptimize(d.loadSAPFile(QStringLiteral(VUV_SAP2001_FIXTURE)));
  }
  QuietMode = false;
}
BENCHMARK(BM_Sap2001ReadVersion12File)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

} // namespace

BENCHMARK_MAIN();
