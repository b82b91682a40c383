// Loading pcdf2012.dat (2.25 MB) into the product lists, as start-up does; with its floor,
// reading the file and splitting it into lines and fields alone, and a reload that first frees
// the previous load. The run ends with the load's median as a multiple of the floor's.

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
#include <cstdio>
#include <map>
#include <string>
#include <vector>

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
  for (auto _ : state) {
    const QStringList lines = ReadPcdFileLines(file);
    qsizetype fields = 0;
    for (const QString &line : lines) {
      // Each field as a view of its line: the least any reader of the fields does.
      const char16_t *text = QStringView(line).utf16();
      const qsizetype n = line.size();
      for (qsizetype from = 0, at = 0; at <= n; ++at)
        if (at == n || text[at] == u',') {
          QStringView field(text + from, at - from);
          benchmark::DoNotOptimize(field);
          ++fields;
          from = at + 1;
        }
    }
    benchmark::DoNotOptimize(fields);
  }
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

// The console report, keeping the medians so that the load can be given as a multiple of the
// floor measured in the same run.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run> &Runs) override {
    for (const Run &run : Runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        FMedians[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(Runs);
  }
  void Ratio(const char *Of, const char *To) const {
    const auto of = FMedians.find(Of), to = FMedians.find(To);
    if (of != FMedians.end() && to != FMedians.end() && to->second > 0)
      std::printf("%s / %s (medians): %.2f\n", Of, To, of->second / to->second);
  }

private:
  std::map<std::string, double> FMedians;
};

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  // The repetitions of the floor and the loads take turns, so that what else the machine does
  // weighs on them alike and their ratio holds even when their times do not.
  std::vector<char *> args(argv, argv + argc);
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  if (std::none_of(args.begin(), args.end(), [](const char *a) {
        return std::string(a).rfind("--benchmark_enable_random_interleaving", 0) == 0;
      }))
    args.insert(args.begin() + 1, interleave);
  int count = int(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Ratio("BM_LoadPcdf2012", "BM_ReadAndSplitPcdf2012");
  reporter.Ratio("BM_ReloadPcdf2012", "BM_ReadAndSplitPcdf2012");
  benchmark::Shutdown();
  return 0;
}
