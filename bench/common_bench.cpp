/*
 * Times one prompt being recorded and then cleared, so each round starts with an empty recorder.
 */
#include <benchmark/benchmark.h>

#include "uPromptService.h"

static void BM_PromptRecorder(benchmark::State &state) {
  TRecordingPromptService rec;
  for (auto _ : state) {
    rec.Show(TPromptKind::Information, QStringLiteral("x"), QString());
    rec.Clear();
  }
}
BENCHMARK(BM_PromptRecorder);

BENCHMARK_MAIN();
