// Start-up to an idle main window, offscreen, with every service the build has: on a fresh
// machine, and with the product data files in the data folder.

#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQEL_Designer_10_MAIN.h"
#include "uQelFilenames.h"
#include "uSingle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString SharedPcdbFolder() {
  QString shared = qEnvironmentVariable("VUV_SHARED_DIR");
  if (shared.isEmpty())
    shared = QCoreApplication::applicationDirPath() + "/../../../shared";
  return QDir::cleanPath(shared + "/anchors/pcdb");
}

// The product data files start-up loads from the data folder.
const char *const ProductFiles[] = {"bedf2005.dat", "pcdf2009.dat", "pcdf2012.dat"};

// Platform folders and settings of a machine of the benchmark's own.
class TBenchMachine {
public:
  TBenchMachine() {
    for (auto f : {TPlatformFolder::CommonAppData, TPlatformFolder::UserAppData,
                   TPlatformFolder::Documents, TPlatformFolder::Temp}) {
      const QString p = FDir.filePath(QString::number(int(f)));
      QDir().mkpath(p);
      SetPlatformFolderOverride(f, p);
    }
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FDir.filePath("settings"));
  }
  // False, with the reason in Error, when a reference file is missing.
  bool CopyProductFiles() {
    // The data folder of a fresh installation (the settings of an earlier run may still
    // name that run's folder).
    const QString data = TQelFilenames::QelCommonAppDataDirectory();
    QDir().mkpath(data);
    for (const char *name : ProductFiles) {
      const QString from = SharedPcdbFolder() + '/' + QLatin1String(name);
      if (!QFileInfo::exists(from)) {
        Error = "reference data not found: " + from;
        return false;
      }
      QFile::copy(from, QDir(data).filePath(QLatin1String(name)));
    }
    return true;
  }
  QString Error;

private:
  QTemporaryDir FDir;
};

void RunStartup(benchmark::State &state) {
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

} // namespace

static void BM_StartupToIdleMainWindow(benchmark::State &state) {
  TBenchMachine machine;
  RunStartup(state);
}
BENCHMARK(BM_StartupToIdleMainWindow)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

static void BM_StartupToIdleMainWindowWithProductFiles(benchmark::State &state) {
  TBenchMachine machine;
  if (!machine.CopyProductFiles()) {
    state.SkipWithError(qPrintable(machine.Error));
    return;
  }
  RunStartup(state);
}
BENCHMARK(BM_StartupToIdleMainWindowWithProductFiles)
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
