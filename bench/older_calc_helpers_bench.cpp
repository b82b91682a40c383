// One month of the SAP 2009/2012 rest-of-dwelling temperature: the utilisation factor and the
// mean temperatures with the heating off, which every worksheet runs several times a month.

#include "OlderCalcHelpers.h"

#include <benchmark/benchmark.h>

namespace {

void BM_UtilisationFactorAndElsewhereTemperatureV99(benchmark::State &state) {
  // A semi-detached house: the monthly gains rise towards summer, the climate is the UK's.
  Double12Array tc, H, G, G2, Te, Te2, a;
  for (int m = 1; m <= 12; ++m) {
    tc[m] = 32;
    H[m] = 210 - m;
    G[m] = 560 + 15 * m;
    G2[m] = 900 + 10 * m;
    Te[m] = UKExternalTemperature2012(m);
    Te2[m] = Te[m] + 3;
    a[m] = 3.1;
  }
  Double12Array Th2, eta, eta2, T1, T2, T3, T4;
  const TElsewhereTemperatureArrays arrays{&tc,  &H,   &G,    &G2, &Te, &Te2, &a,
                                           &Th2, &eta, &eta2, &T1, &T2, &T3,  &T4};
  const TV99ClimateContext climate{992};
  int month = 0;
  for (auto _ : state) {
    month = month % 12 + 1;
    double gamma = 0;
    const double living = CalcUtilisationFactorV99(gamma, 5, month, 21, H, G, a, climate);
    CalcElsewhereTemperatureV99(2, month, 6, 2.4, 0.75, 7, 8, 0, 8, arrays, climate);
    benchmark::DoNotOptimize(living);
    benchmark::DoNotOptimize(T4[month]);
  }
}
BENCHMARK(BM_UtilisationFactorAndElsewhereTemperatureV99)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
