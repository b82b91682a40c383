// A whole calculation of the semi-detached gas-combi house: its worksheet and those of every
// companion, both improvement evaluations, the standard case and the validation. Counts the
// worksheets one calculation runs.

#include "../tests/legacysap/V99TestDwelling.h"
#include "OlderFuelPrices.h"
#include "uRecalcV99.h"
#include "uV99RatingsTail.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RecalcV99FamilySemiDetachedGasCombi(benchmark::State &state) {
  const TV99CalcServices saved = V99CalcServices();
  const TOlderPriceLookups savedLookups = OlderPriceLookups();
  RegisterUnitInUseFactors(V99CalcServices());
  V99CalcServices().PostcodeRegion = [](const QString &) {
    return static_cast<const TTable171PostcodeRegion2012 *>(nullptr);
  };
  OlderPriceLookups().FindIndicativeCost = [](const QString &, const QString &) {
    return static_cast<const TTable181Cost *>(nullptr);
  };
  // A price list without records: the EPC-cost companions keep the built-in prices.
  OlderPriceLookups().FindFuel2012 = [](int, int) {
    return static_cast<const TTable191Fuel2005 *>(nullptr);
  };
  long worksheets = 0;
  RegisterRecalcV99Engine([&worksheets](TSAP_V99_Dwelling &Dw, bool First, bool EPC, bool LEL,
                                        bool RHI, bool Ratings, bool NI, double Factor,
                                        bool Features) {
    ++worksheets;
    RecalcV99(Dw, {First, EPC, LEL, RHI, Ratings, NI, Factor, Features});
  });
  TSAP_V99_Dwelling d{ActualDER_V98SAPTypes};
  MakeSemiDetachedGasCombi(d);
  // the reference dwellings' heating: the installed tables lack values the companions read
  AddV99ReferenceRows();
  d.SetHouseType("Semi-detached house");
  long runs = 0;
  for (auto _ : state) {
    d.RecalcV99(false, false, false, false, false, false, 0);
    ++runs;
    benchmark::DoNotOptimize(d.TFEE);
  }
  state.counters["worksheets"] = runs ? static_cast<double>(worksheets) / runs : 0;
  RegisterRecalcV99Engine({});
  HeatingSystems2012Table.fill({});
  HeatingControls2012Table.fill({});
  HeatingSystems2005Table.fill({});
  HeatingControls2005Table.fill({});
  OlderPriceLookups() = savedLookups;
  V99CalcServices() = saved;
}
BENCHMARK(BM_RecalcV99FamilySemiDetachedGasCombi)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
