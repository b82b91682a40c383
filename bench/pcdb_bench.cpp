// Loading pcdf2012.dat (2.25 MB) into the product lists, as start-up does; with, for scale,
// reading and splitting the file alone, and a reload that first frees the previous load.

#include "uPlatformFolders.h"
#include "uProductDatabasesSingle.h"
#include "uProductsDatabaseParser.h"
#include "uPromptService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

static QString SharedPcdf2012() {
  QString shared = qEnvironmentVariable("VUV_SHARED_DIR");
  if (shared.isEmpty())
    shared = QCoreApplication::applicationDirPath() + "/../../../shared";
  return QDir::cleanPath(shared + "/anchors/pcdb/pcdf2012.dat");
}

// The lists the file fills; they put themselves in order when first read, part of the cost.
static void ReadTheLists(TProductDatabasesSingle &db) {
  for (TProductList *list :
       {&db.BoilerMakers2012List(), &db.Boilers2009List(), &db.PostcodeRegions2012List(),
        &db.WWHR2009List(), &db.CentralMEV2009List(), &db.DeCentralMEV2009List(),
        &db.MVHRDuct2012List(), &db.FGHR2009List(), &db.HeatingControls2012List(),
        &db.HeatNetworks2012List(), &db.HeatPumps2009List(), &db.FuelPrices2009List(),
        &db.IndicativeCostsList()})
    if (list->Count() > 0) // the 2009 price list stays empty on a 2012 file
      benchmark::DoNotOptimize(list->Items(0));
}

static void BM_ReadAndSplitPcdf2012(benchmark::State &state) {
  const QString file = SharedPcdf2012();
  if (!QFileInfo::exists(file)) {
    state.SkipWithError(qPrintable("reference data not found: " + file));
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(ReadPcdFileLines(file));
}

// Reload: the previous load's records are freed, as a change of BRE test mode does.
template <bool Reload> static void LoadPcdf2012(benchmark::State &state) {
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
    if (!Reload) {
      state.PauseTiming();
      db->ResetForLoading();
      state.ResumeTiming();
    } else {
      db->ResetForLoading();
    }
    db->PCDF2012_Inf()->SetFilename(file);
    db->LoadPCDF2012();
    ReadTheLists(*db);
  }
  state.counters["products"] =
      db->Boilers2009List().Count() + db->PostcodeRegions2012List().Count();
  db->DestroyPCDBLists();
  SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
}

static void BM_LoadPcdf2012(benchmark::State &state) {
  LoadPcdf2012<false>(state);
}
static void BM_ReloadPcdf2012(benchmark::State &state) {
  LoadPcdf2012<true>(state);
}

// On a shared machine the lowest of the repetitions is the figure least disturbed by others.
static double Lowest(const std::vector<double> &v) {
  return *std::min_element(v.begin(), v.end());
}

BENCHMARK(BM_ReadAndSplitPcdf2012)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", Lowest)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadPcdf2012)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", Lowest)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReloadPcdf2012)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", Lowest)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
