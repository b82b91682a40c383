// Every section of the regulation compliance report of a calculated SAP 2009/2012 house, in the
// order the report prints them.

#include "../tests/legacysap/V99TestDwelling.h"
#include "uRecalcV99.h"
#include "uV99CheckListLines.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CheckListAllSections(benchmark::State &state) {
  // the engine, no postcode climate and empty price lists, put back at the end
  TV99ServicesScope services;
  RegisterUnitInUseFactors(*services);
  TSAP_V99_Dwelling d{ActualDER_V98SAPTypes};
  MakeSemiDetachedGasCombi(d);
  RecalcV99(d, {});
  const TCheckListClock clock{[] { return QDateTime(QDate(2026, 12, 28), QTime(6, 40)); },
                              QLocale(QLocale::English, QLocale::UnitedKingdom)};
  static constexpr int order[] = {0, 1, 11, 12, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  for (auto _ : state) {
    TCheckListLines lines;
    for (int id : order)
      getCheckListSectionLines(d, id, lines, clock);
    benchmark::DoNotOptimize(lines.Count());
  }
  HeatingSystems2012Table.fill({});
  HeatingControls2012Table.fill({});
}
BENCHMARK(BM_CheckListAllSections)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
