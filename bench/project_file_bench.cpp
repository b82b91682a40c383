// Median save and load of a project of 200 constructions with 10 layers each, and the save's
// bytes built in memory alone (the rest of a save is the safe write of the file); and a save of
// a project of about 39 MB over itself and its five backups, as the main window's Save runs it.

#include "../tests/project/ProjectTestConstructions.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uUvalueAndSAPProject.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

struct TBenchProject {
  TBenchProject() {
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, Dir.path());
    SetPlatformFolderOverride(TPlatformFolder::UserAppData, Dir.path());
    for (int i = 0; i < 200; ++i) {
      const QString name = QStringLiteral("Construction %1").arg(i, 3, 10, QLatin1Char('0'));
      Project.UvalueObjectsList.Add(name, MakeTestConstruction(name, i % 7, 10));
    }
    File = QDir(Dir.path()).filePath(QStringLiteral("bench.QDP10"));
  }
  QTemporaryDir Dir;
  TRecordingPromptService Prompts;
  TScopedPromptService Scope{&Prompts};
  TUvalueAndSAPProject Project;
  QString File;
};

// On a shared machine the lowest of the repetitions is the figure least disturbed by others.
double Lowest(const std::vector<double> &v) {
  return *std::min_element(v.begin(), v.end());
}

TBenchProject &Bench() {
  static TBenchProject bench;
  return bench;
}

void BM_SaveProject(benchmark::State &state) {
  TBenchProject &b = Bench();
  for (auto _ : state)
    benchmark::DoNotOptimize(b.Project.saveProjectFile(b.File));
}
BENCHMARK(BM_SaveProject)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", Lowest)
    ->ReportAggregatesOnly(true);

void BM_BuildProjectBytes(benchmark::State &state) {
  TBenchProject &b = Bench();
  for (auto _ : state)
    benchmark::DoNotOptimize(b.Project.ProjectFileBytes());
}
BENCHMARK(BM_BuildProjectBytes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", Lowest)
    ->ReportAggregatesOnly(true);

void BM_LoadProject(benchmark::State &state) {
  TBenchProject &b = Bench();
  if (b.Project.saveProjectFile(b.File) != 0) {
    state.SkipWithError("the project could not be saved");
    return;
  }
  for (auto _ : state) {
    TUvalueAndSAPProject p;
    benchmark::DoNotOptimize(p.loadProjectFile(b.File, false, QString(), false));
  }
}
BENCHMARK(BM_LoadProject)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", Lowest)
    ->ReportAggregatesOnly(true);

// A project file of about 39 MB, saved over itself with its five backups in place.
struct TLargeBenchProject {
  TLargeBenchProject() {
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, Dir.path());
    SetPlatformFolderOverride(TPlatformFolder::UserAppData, Dir.path());
    for (int i = 0; i < 2150; ++i) {
      const QString name = QStringLiteral("Construction %1").arg(i, 4, 10, QLatin1Char('0'));
      Project.UvalueObjectsList.Add(name, MakeTestConstruction(name, i % 7, 10));
    }
    File = QDir(Dir.path()).filePath(QStringLiteral("large.QDP10"));
    for (int n = 0; n <= 5; ++n)
      Project.saveProjectFile(File);
  }
  QTemporaryDir Dir;
  TRecordingPromptService Prompts;
  TScopedPromptService Scope{&Prompts};
  TUvalueAndSAPProject Project;
  QString File;
};

void BM_SaveLargeProjectOverItsBackups(benchmark::State &state) {
  static TLargeBenchProject b;
  for (auto _ : state)
    benchmark::DoNotOptimize(b.Project.saveProjectFile(b.File));
  state.counters["MB"] = double(QFileInfo(b.File).size()) / 1e6;
}
BENCHMARK(BM_SaveLargeProjectOverItsBackups)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(3)
    ->ComputeStatistics("min", Lowest)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
