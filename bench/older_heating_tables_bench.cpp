// Reading the six installed heating and control tables of the older engines, as start-up does.

#include "uOlderHeatingTables.h"

#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

// The repository's data folder: VUV_DATA_DIR, else found from the source or the build folder.
QString DataDir() {
  const QString candidates[] = {qEnvironmentVariable("VUV_DATA_DIR"),
                                QStringLiteral(VUV_SOURCE_DATA_DIR)};
  for (const QString &d : candidates)
    if (!d.isEmpty() && QFileInfo::exists(d + "/heating2005.txt"))
      return d;
  return QString();
}

void BM_ReadOlderHeatingTables(benchmark::State &state) {
  const QString dir = DataDir();
  if (dir.isEmpty()) {
    state.SkipWithError("data folder not found");
    return;
  }
  const TOlderHeatingTableFiles files{dir + "/heating.txt",      dir + "/controls.txt",
                                      dir + "/heating2005.txt",  dir + "/heating2012.txt",
                                      dir + "/controls2005.txt", dir + "/controls2012.txt"};
  for (auto _ : state) {
    ReadOlderHeatingTables(files);
    benchmark::DoNotOptimize(HeatingSystems2012Table[0].SystemCode);
  }
}
BENCHMARK(BM_ReadOlderHeatingTables)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
