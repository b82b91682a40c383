// Median time of what an assessed SAP 2005 dwelling adds to its worksheet: the checklist
// values, the target and ratings dwellings (each a whole worksheet run) and the DER/TER
// comparison; and of its input-data listing and compliance checklist lines.

#include "../tests/legacysap/Sap2005SmallDwelling.h"
#include "Sap2005Assessed.h"
#include "uReportLines.h"

#include <benchmark/benchmark.h>

namespace {

struct TBenchDwelling {
  TBenchDwelling() {
    sap2005test::FillHeatingTables();
    RegisterSap2005Engine({});
    Quiet = QuietMode;
    QuietMode = true;
    sap2005test::MakeSmallGasBoilerDwelling(Dwelling);
    Dwelling.RecalcV98(false, false, false);
  }
  ~TBenchDwelling() {
    QuietMode = Quiet;
    sap2005test::ClearHeatingTables();
  }
  TSAP_V98_Dwelling Dwelling{ActualDER_V98SAPTypes};
  bool Quiet = false;
};

void BM_AssessedDwellingSteps(benchmark::State &State) {
  TBenchDwelling b;
  TSap2005Run run(b.Dwelling, false, false, false);
  HeatingSystemsAndControls(run);
  for (auto _ : State) {
    AssessedDwellingSteps(run, false);
    ZeroCarbonStep(run);
    benchmark::DoNotOptimize(b.Dwelling.SAP_Data()->Target_Ch);
  }
}

void BM_ListingAndChecklistLines(benchmark::State &State) {
  TBenchDwelling b;
  for (auto _ : State) {
    TInputDataLines lines;
    b.Dwelling.getInputDataLines(lines);
    TCheckListLines checklist;
    for (int id : {0, 1, 21, 22, 23, 24, 25, 26, 27, 31, 41, 42, 43, 44, 45, 46, 47, 50, 51, 99})
      b.Dwelling.getCheckListSectionLines(id, checklist);
    benchmark::DoNotOptimize(checklist.Count());
  }
}

} // namespace

BENCHMARK(BM_AssessedDwellingSteps)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ListingAndChecklistLines)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
