// Start-up to an idle main window, offscreen, with every service the build has.

#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQEL_Designer_10_MAIN.h"
#include "uSingle.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

static void BM_StartupToIdleMainWindow(benchmark::State &state) {
  QTemporaryDir dir;
  for (auto f : {TPlatformFolder::CommonAppData, TPlatformFolder::UserAppData,
                 TPlatformFolder::Documents, TPlatformFolder::Temp}) {
    const QString p = dir.filePath(QString::number(int(f)));
    QDir().mkpath(p);
    SetPlatformFolderOverride(f, p);
  }
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("settings"));
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  for (auto _ : state) {
    auto *w = new TQEL_DESIGNER_10_MAIN;
    w->show();
    QCoreApplication::processEvents();
    state.PauseTiming();
    w->close();
    delete w;
    FinalizeSingletons();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupToIdleMainWindow)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
