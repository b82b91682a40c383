// Median full clone of a SAP 2009/2012 dwelling of 30 elements and 40 openings, with its stored
// product lines, into its ratings companion (emptied first, as a calculation reuses it). A whole
// calculation clones about a dozen companions.

#include "SapTextHelpers.h"
#include "uBuilding.h"

#include <benchmark/benchmark.h>

namespace {

struct TBenchDwelling {
  TBenchDwelling() {
    Dwelling.SetSAPVersion(992);
    Dwelling.SetBuildingFaces(id_SW);
    // Adding the slot number to 500000 gives each stored line a product number of its own.
    for (int n : {AS_BoilerLine, AS_WWHRSystem1Line, AS_FGHRSLine, AS_CentralMEVLine,
                  AS_TTZCHeatingControlLine, AS_HeatNetworkLine, AS_MVHRDuctLine})
      Dwelling.SetAS(n, QStringLiteral("%1,020001,0,2015/Nov/11 10:34,Maker,Brand,Model,,2012,"
                                       "current,1,0,2,1,1,0")
                            .arg(500000 + n));
    // Stores 0, 0.5, 1 and so on up to 29.5.
    for (int n = 0; n < 60; ++n)
      Dwelling.SetAR(n, n * 0.5);
    int openings = 0;
    // Every third element from the first is a roof, which makes 10 roofs and 20 walls, with areas
    // from 20 to 49. The first ten elements carry two openings and the other twenty one each: 20 +
    // 20 = 40.
    for (int e = 0; e < 30; ++e) {
      const auto type = e % 3 == 0 ? id_PitchedRoofsInsuBetweenJoist : id_ExposedWall;
      auto *element =
          new TElement(type, 0.25, 20 + e, 0, 0, QStringLiteral("Element %1").arg(e), 0, QString(),
                       0, 0, -1, true, false, QString(), 60, 0, 0, QString(), QString());
      // 40 openings over the 30 elements
      for (int o = 0; o < (e < 10 ? 2 : 1); ++o, ++openings) {
        // The opening count runs on across the elements, so the orientations go through 1 to 8 in
        // turn: opening 7 gets 8 and opening 8 gets 1 again.
        auto *window = new TGlassElementV98(
            id_DblArgonLowESoft, 1.4, 1.5, 0, NewBuildingOrientations(1 + openings % 8), id_PVCU,
            id_16mm, QStringLiteral("Window %1").arg(openings), QString(), 0, 0, 1200, 1250, 2,
            id_Table6e_SourceOfGlassUvalue, id_Window, 0, 300, 2400, 1, 0.5, 0, false, 0, 30);
        element->GlassCollection->AddObject(GetOpeningTypeLetter(id_DblArgonLowESoft, id_Window),
                                            window);
      }
      Dwelling.GetElementCollection()->AddObject(
          GetElementTypeLetter(element->ElementType, element->GUID), element);
    }
  }
  // Initialised before the constructor body runs, which then fills it.
  TSAP_V99_Dwelling Dwelling{ActualDER_V98SAPTypes};
};

// The static dwelling is built on the first call and kept for the later repetitions, each of which
// calls this function again. The emptying lies inside the loop, so its cost is part of the figure.
void BM_FullCloneIntoCompanion(benchmark::State &state) {
  static TBenchDwelling bench;
  TSAP_V99_Dwelling &ratings = *bench.Dwelling.RattingsSAP_V99_Dwelling;
  for (auto _ : state) {
    ratings.ClearElements();
    ratings.Clone(&bench.Dwelling, true);
    benchmark::DoNotOptimize(ratings.GetElementCollection()->Count());
  }
}
BENCHMARK(BM_FullCloneIntoCompanion)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The dwelling leaves scope at the end of each round, so the time includes its destruction as well
// as its construction.
void BM_CreateActualDwellingWithFamily(benchmark::State &state) {
  for (auto _ : state) {
    TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
    benchmark::DoNotOptimize(d.RattingsSAP_V99_Dwelling.get());
  }
}
BENCHMARK(BM_CreateActualDwellingWithFamily)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
