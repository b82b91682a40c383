// Start-up to an idle main window, offscreen, with every service the build has: on a fresh
// machine, and with the product data files in the data folder. Measured twice: in this process
// (the window alone, for profiling), and from exec as the user starts the program, side by side
// with the floor of a bare QApplication with one QMainWindow, that floor again with the program's
// shared libraries preloaded (so only the program's own start remains between the two).

#include "uIniFile.h"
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
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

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
    TRegistryIniFile::SetStorageFolderOverride(FDir.filePath("registry"));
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
  ~TBenchMachine() { TRegistryIniFile::SetStorageFolderOverride(QString()); }
  QString Path() const { return FDir.path(); }

private:
  QTemporaryDir FDir;
};

qint64 MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Starts Program and waits for it to end; the seconds from exec to the idle report it writes
// on descriptor 3, or the reason it failed in Error.
struct TExecStart {
  double Seconds = 0;
  QString Error;
};

TExecStart ExecToIdle(const char *Program, const QString &MachineFolder,
                      const QByteArray &Preload = QByteArray()) {
  TExecStart result;
  int idle[2];
  if (pipe(idle) != 0) {
    result.Error = "no pipe";
    return result;
  }
  const QByteArray errors = QDir(MachineFolder).filePath("stderr.txt").toLocal8Bit();
  setenv("VUV_STARTUP_IDLE_FD", "3", 1);
  setenv("VUV_BENCH_MACHINE", MachineFolder.toLocal8Bit().constData(), 1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, idle[0]);
  posix_spawn_file_actions_adddup2(&actions, idle[1], 3);
  posix_spawn_file_actions_addopen(&actions, 2, errors.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  char *argv[] = {const_cast<char *>(Program), nullptr};
  if (!Preload.isEmpty())
    setenv("LD_PRELOAD", Preload.constData(), 1);
  pid_t pid = 0;
  const qint64 start = MonotonicNanoseconds();
  const int spawned = posix_spawn(&pid, Program, &actions, nullptr, argv, environ);
  if (!Preload.isEmpty())
    unsetenv("LD_PRELOAD");
  posix_spawn_file_actions_destroy(&actions);
  close(idle[1]);
  if (spawned != 0) {
    close(idle[0]);
    result.Error = QString("cannot start %1").arg(Program);
    return result;
  }
  std::string text;
  char buffer[64];
  for (ssize_t n; (n = read(idle[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0)
      text.append(buffer, size_t(n));
    else if (errno != EINTR)
      break;
  }
  close(idle[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const qint64 idleAt = text.empty() ? 0 : std::atoll(text.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || idleAt <= start) {
    QFile log(QString::fromLocal8Bit(errors));
    log.open(QIODevice::ReadOnly);
    result.Error = QString("%1 ended with status %2 before reporting idle: %3")
                       .arg(Program)
                       .arg(status)
                       .arg(QString::fromLocal8Bit(log.readAll().right(400)));
    return result;
  }
  result.Seconds = double(idleAt - start) / 1e9;
  return result;
}

void RunExecStarts(benchmark::State &state, const char *Program, const QString &MachineFolder,
                   const QByteArray &Preload = QByteArray()) {
  // The first start on a machine prepares its data files: every timed start is a later one.
  TExecStart first = ExecToIdle(Program, MachineFolder, Preload);
  if (!first.Error.isEmpty()) {
    state.SkipWithError(qPrintable(first.Error));
    return;
  }
  for (auto _ : state) {
    const TExecStart run = ExecToIdle(Program, MachineFolder, Preload);
    if (!run.Error.isEmpty()) {
      state.SkipWithError(qPrintable(run.Error));
      break;
    }
    state.SetIterationTime(run.Seconds);
  }
}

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

#ifdef VUV_STARTUP_PROBE
namespace {

// The programs started from exec; VUV_STARTUP_PROBE and VUV_STARTUP_FLOOR in the environment
// name others (an earlier build's, to compare it in the same run).
const char *StartupProgram(const char *Variable, const char *Built) {
  const char *named = std::getenv(Variable);
  return named && *named ? named : Built;
}
const char *Probe() {
  return StartupProgram("VUV_STARTUP_PROBE", VUV_STARTUP_PROBE);
}
const char *Floor() {
  return StartupProgram("VUV_STARTUP_FLOOR", VUV_STARTUP_FLOOR);
}

// Every shared library the dynamic loader resolves for Program, as LD_PRELOAD takes them; empty,
// with the reason in Error, when ldd cannot say.
QByteArray SharedLibrariesOf(const char *Program, QString &Error) {
  const std::string command = std::string("ldd '") + Program + "' 2>/dev/null";
  FILE *ldd = popen(command.c_str(), "r");
  if (!ldd) {
    Error = "cannot run ldd";
    return QByteArray();
  }
  QByteArrayList libraries;
  char line[1024];
  while (std::fgets(line, sizeof line, ldd)) {
    // "name => /path (address)", or "/path (address)" for the loader itself.
    const QByteArrayList words = QByteArray(line).simplified().split(' ');
    const int arrow = int(words.indexOf("=>"));
    const QByteArray path =
        arrow >= 0 && arrow + 1 < words.size() ? words.at(arrow + 1) : words.value(0);
    if (path.startsWith('/') && !path.contains("ld-linux"))
      libraries << path;
  }
  const int status = pclose(ldd);
  if (status != 0 || libraries.isEmpty()) {
    Error = QString("ldd found no shared libraries of %1").arg(Program);
    return QByteArray();
  }
  return libraries.join(':');
}

} // namespace

static void BM_ExecToIdleBareMainWindow(benchmark::State &state) {
  TBenchMachine machine;
  RunExecStarts(state, Floor(), machine.Path());
}
BENCHMARK(BM_ExecToIdleBareMainWindow)->Unit(benchmark::kMillisecond)->UseManualTime();

static void BM_ExecToIdleBareMainWindowProgramLibraries(benchmark::State &state) {
  TBenchMachine machine;
  QString error;
  const QByteArray preload = SharedLibrariesOf(Probe(), error);
  if (preload.isEmpty()) {
    state.SkipWithError(qPrintable(error));
    return;
  }
  RunExecStarts(state, Floor(), machine.Path(), preload);
}
BENCHMARK(BM_ExecToIdleBareMainWindowProgramLibraries)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

static void BM_ExecToIdleMainWindow(benchmark::State &state) {
  TBenchMachine machine;
  RunExecStarts(state, Probe(), machine.Path());
}
BENCHMARK(BM_ExecToIdleMainWindow)->Unit(benchmark::kMillisecond)->UseManualTime();

static void BM_ExecToIdleMainWindowWithProductFiles(benchmark::State &state) {
  TBenchMachine machine;
  if (!machine.CopyProductFiles()) {
    state.SkipWithError(qPrintable(machine.Error));
    return;
  }
  RunExecStarts(state, Probe(), machine.Path());
}
BENCHMARK(BM_ExecToIdleMainWindowWithProductFiles)->Unit(benchmark::kMillisecond)->UseManualTime();
#endif

namespace {

// The console report, then each start from exec as a multiple of the bare window's start of the
// same run, without and with the program's libraries preloaded (medians when the run repeats).
class TRatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &r : runs) {
      if (r.error_occurred || (!r.aggregate_name.empty() && r.aggregate_name != "median"))
        continue;
      const std::string name = r.run_name.function_name;
      // A median, once there is one, stands for the whole benchmark.
      if (r.aggregate_name == "median" || !FMedian.count(name))
        FTimes[name] = r.GetAdjustedRealTime();
      if (r.aggregate_name == "median")
        FMedian[name] = true;
    }
  }
  void PrintRatios() {
    for (const char *floorName :
         {"BM_ExecToIdleBareMainWindow", "BM_ExecToIdleBareMainWindowProgramLibraries"}) {
      const auto floor = FTimes.find(floorName);
      if (floor == FTimes.end() || floor->second <= 0)
        continue;
      for (const char *name :
           {"BM_ExecToIdleMainWindow", "BM_ExecToIdleMainWindowWithProductFiles"}) {
        const auto at = FTimes.find(name);
        if (at != FTimes.end())
          std::printf("%s: %.1f ms, %.2f times %s's %.1f ms\n", name, at->second,
                      at->second / floor->second, floorName, floor->second);
      }
    }
  }

private:
  std::map<std::string, double> FTimes;
  std::map<std::string, bool> FMedian;
};

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
