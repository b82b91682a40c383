// Median save (the file's bytes built in memory) and load of a project of 100 SAP 2009/2012
// dwellings of 20 elements and 20 openings each.

#include "SapTextHelpers.h"
#include "uBuilding.h"
#include "uUvalueAndSAPProject.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds one project of this many dwellings on first use, keeps it for the whole process and
// stores its bytes in a temporary file. One benchmark builds the bytes again from the shared
// project; the other loads the file into a new project and compares the building count with this
// constant.
constexpr int Dwellings = 100;

// The number n goes only into the description, so the dwellings are otherwise alike.
std::unique_ptr<TSAP_V99_Dwelling> BenchDwelling(int n) {
  auto d = std::make_unique<TSAP_V99_Dwelling>(ActualDER_V98SAPTypes);
  d->BuildingDescription = QStringLiteral("Plot %1").arg(n);
  d->SetSAPVersion(992);
  d->XMLSAPDataTypeInt = 1;
  d->GetSAP_Data()->ThermalBridgingYvalue = 0.15;
  d->SetAS(AS_WWHRSystem1Line, QStringLiteral("020001,3,0,2015/Nov/11,Maker,Brand,WWHRS,,2012,"
                                              "current,1,0,2,1,1,0"));
  // Every fourth element is a roof (e = 0, 4, 8, 12, 16), giving 5 roofs and 15 walls. The
  // window's orientation number cycles from 1 to 8: e = 7 gives 8, and e = 8 starts again at 1.
  for (int e = 0; e < 20; ++e) {
    const auto type = e % 4 == 0 ? id_PitchedRoofsInsuBetweenJoist : id_ExposedWall;
    auto *element =
        new TElement(type, 0.25, 20 + e, 0, 0, QStringLiteral("Element %1").arg(e), 0, QString(), 0,
                     0, -1, true, false, QString(), 60, 0, 0, QString(), QString());
    auto *window = new TGlassElementV98(
        id_DblArgonLowESoft, 1.4, 1.5, 0, NewBuildingOrientations(1 + e % 8), id_PVCU, id_16mm,
        QStringLiteral("Window %1").arg(e), QString(), 0, 0, 1000, 1500, 2,
        id_Table6e_SourceOfGlassUvalue, id_Window, 0, 300, 2400, 1, 0.5, 0, false, 0, 30);
    element->GlassCollection->AddObject(GetOpeningTypeLetter(id_DblArgonLowESoft, id_Window),
                                        window);
    d->GetElementCollection()->AddObject(GetElementTypeLetter(element->ElementType, element->GUID),
                                         element);
  }
  return d;
}

struct TBenchProject {
  TBenchProject() {
    for (int n = 0; n < Dwellings; ++n)
      Project.AddBuilding(BenchDwelling(n));
    Path = Dir.filePath(QStringLiteral("bench.QDP10"));
    QFile f(Path);
    // The QFile closes when the constructor ends, so the bytes are written out before a benchmark
    // can read the file.
    if (f.open(QIODevice::WriteOnly))
      f.write(Project.ProjectFileBytes());
  }
  TUvalueAndSAPProject Project;
  QTemporaryDir Dir;
  QString Path;
};

// The static is built by whichever benchmark calls first and then shared by later repetitions, so
// timed code must leave the project unchanged.
TBenchProject &Bench() {
  static TBenchProject bench;
  return bench;
}

void BM_SaveOlderDwellings(benchmark::State &state) {
  TBenchProject &bench = Bench();
  for (auto _ : state)
    benchmark::DoNotOptimize(bench.Project.ProjectFileBytes().size());
}
BENCHMARK(BM_SaveOlderDwellings)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_LoadOlderDwellings(benchmark::State &state) {
  TBenchProject &bench = Bench();
  for (auto _ : state) {
    // A new project for each pass keeps the expected count at exactly 100; creating and destroying
    // it are part of the time.
    TUvalueAndSAPProject p;
    const int rc = p.loadProjectFile(bench.Path, false, QString(), false);
    if (rc != 0 || p.BuildingCount() != Dwellings)
      state.SkipWithError("the project did not load");
    benchmark::DoNotOptimize(p.BuildingCount());
  }
}
BENCHMARK(BM_LoadOlderDwellings)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
