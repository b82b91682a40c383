// CalculateUvalue of a typical bridged timber-frame wall, condensation and dynamics included.

#include "uCalculateUvalue.h"
#include "uConstruction.h"
#include "uPromptService.h"

#include <benchmark/benchmark.h>

namespace {

struct TWallLayer {
  const char *name;
  LayerTypes type;
  double mm, lambda, resistance, vapour, density, heat;
  int moist;
};

// Brick outer leaf, cavity, sheathing, 140 mm studs with mineral wool, plasterboard.
void BuildTimberFrameWall(TConstruction &c) {
  const TWallLayer layers[] = {
      {"Brick outer leaf", id_Normal, 102.5, 0.77, 0, 5.1, 1700, 800, 1},
      {"Cavity", id_UnVentedClearCavityz, 50, 0, 0.18, 0, 0, 0, 0},
      {"OSB sheathing", id_Normal, 9, 0.13, 0, 1.8, 650, 1700, 1},
      {"Mineral wool", id_Normal, 140, 0.035, 0, 0.7, 30, 1030, -1},
      {"Plasterboard", id_Normal, 12.5, 0.21, 0, 0.6, 700, 1000, 1},
  };
  for (const TWallLayer &w : layers) {
    TLayerParams p;
    p.NewName = w.name;
    p.NewLayerType = w.type;
    p.NewThickness = w.mm;
    p.Newlambda = w.lambda;
    p.NewResistance = w.resistance > 0 ? w.resistance : w.mm / 1000 / w.lambda;
    p.NewVpResT = w.vapour;
    p.NewDensity = w.density;
    p.NewSpecificHeatCapacity = w.heat;
    p.NewMoistSens = w.moist;
    TLayer *l = c.AddLayer(c.LayerCount() - 1, false, new TLayer(p), true);
    if (w.moist < 0) {
      // Softwood studs at 600 mm centres (BR 443 site-formed default fraction).
      l->BridgeType = 1;
      l->BridgeName = QStringLiteral("Softwood");
      l->BridgeLambda = 0.13;
      l->BridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
      l->TLayer_UseUserDefinedThermalBridgeProportion = true;
      l->TLayer_UserDefinedThermalBridgeProportion = 0.15;
    }
  }
  // A UK-like monthly climate: outside 4..17 °C, inside 20 °C at 55 %.
  const double outside[12] = {4, 4.5, 6, 8, 11, 14, 16, 17, 14.5, 11, 7, 5};
  for (int m = 0; m < 12; ++m) {
    c.ExtConditions[size_t(m)] = outside[m];
    c.ExtConditions[size_t(m + 12)] = 85;
    c.IntConditions[size_t(m)] = 20;
    c.IntConditions[size_t(m + 12)] = 55;
  }
}

} // namespace

static void BM_CalculateUvalueTimberFrameWall(benchmark::State &state) {
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  TConstruction c(QStringLiteral("Timber frame wall"), QString());
  BuildTimberFrameWall(c);
  for (auto _ : state) {
    CalculateUvalue(c, false);
    // A copy: DoNotOptimize on the field itself may write a stale register back into it.
    const double u = c.CombinedMethodUvalue;
    benchmark::DoNotOptimize(u);
  }
  state.counters["U"] = c.CombinedMethodUvalue;
}
BENCHMARK(BM_CalculateUvalueTimberFrameWall)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true); // mean, median and spread of the repetitions

BENCHMARK_MAIN();
