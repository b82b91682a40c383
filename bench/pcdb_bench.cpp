// Loading pcdf2012.dat (2.25 MB) into the product lists, as start-up does.

#include "uPlatformFolders.h"
#include "uProductDatabasesSingle.h"
#include "uPromptService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static QString SharedPcdf2012() {
  QString shared = qEnvironmentVariable("VUV_SHARED_DIR");
  if (shared.isEmpty())
    shared = QCoreApplication::applicationDirPath() + "/../../../shared";
  return QDir::cleanPath(shared + "/anchors/pcdb/pcdf2012.dat");
}

static void BM_LoadPcdf2012(benchmark::State &state) {
  const QString file = SharedPcdf2012();
  if (!QFileInfo::exists(file)) {
    state.SkipWithError(qPrintable("reference data not found: " + file));
    return;
  }
  QTemporaryDir dir;
  SetPlatformFolderOverride(TPlatformFolder::CommonAppData, dir.path());
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  TSingletonRef<TProductDatabasesSingle> db;
  db->CreatePCDBLists();
  for (auto _ : state) {
    db->ResetForLoading();
    db->PCDF2012_Inf()->SetFilename(file);
    db->LoadPCDF2012();
    // The lists put themselves in order when first read: part of the cost.
    for (TProductList *list :
         {BoilerMakers2012List.get(), Boilers2009List.get(), PostcodeRegions2012List.get(),
          WWHR2009List.get(), CentralMEV2009List.get(), DeCentralMEV2009List.get(),
          MVHRDuct2012List.get(), FGHR2009List.get(), HeatingControls2012List.get(),
          HeatNetworks2012List.get(), HeatPumps2009List.get(), FuelPrices2009List.get(),
          IndicativeCostsList.get()})
      benchmark::DoNotOptimize(list->Items(0));
  }
  state.counters["products"] = Boilers2009List->Count() + PostcodeRegions2012List->Count();
  db->DestroyPCDBLists();
  SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
}
BENCHMARK(BM_LoadPcdf2012)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
