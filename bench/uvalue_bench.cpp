// CalculateUvalue of a typical bridged timber-frame wall, condensation and dynamics included;
// the U-value alone (heat-flow elements and combined limits) of that wall and of a six-layer
// cavity wall; and the monthly condensation of the timber-frame wall, the largest step of its
// calculation.

#include "uCalculateUvalue.h"
#include "uCondensation.h"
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

TLayer *AddWallLayer(TConstruction &c, const TWallLayer &w) {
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
  return c.AddLayer(c.LayerCount() - 1, false, new TLayer(p), true);
}

// A UK-like monthly climate: outside 4..17 °C, inside 20 °C at 55 %.
void SetMonthlyClimate(TConstruction &c) {
  const double outside[12] = {4, 4.5, 6, 8, 11, 14, 16, 17, 14.5, 11, 7, 5};
  for (int m = 0; m < 12; ++m) {
    c.ExtConditions[size_t(m)] = outside[m];
    c.ExtConditions[size_t(m + 12)] = 85;
    c.IntConditions[size_t(m)] = 20;
    c.IntConditions[size_t(m + 12)] = 55;
  }
}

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
    TLayer *l = AddWallLayer(c, w);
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
  SetMonthlyClimate(c);
}

// Six layers with the two surfaces: brick, cavity, insulating block, plaster; no bridging.
void BuildCavityWall(TConstruction &c) {
  const TWallLayer layers[] = {
      {"Brick outer leaf", id_Normal, 102.5, 0.77, 0, 5.1, 1700, 800, 1},
      {"Cavity", id_UnVentedClearCavityz, 50, 0, 0.18, 0, 0, 0, 0},
      {"Aerated block", id_Normal, 100, 0.11, 0, 5, 460, 1000, 1},
      {"Plaster", id_Normal, 13, 0.57, 0, 0.8, 1300, 1000, 1},
  };
  for (const TWallLayer &w : layers)
    AddWallLayer(c, w);
  SetMonthlyClimate(c);
}

// The combined method alone as each run of the calculation does it: the settings read once, the
// heat-flow elements, then the limits with their combination. One full calculation first sets
// the layers' flags.
void RunUvalueAlone(benchmark::State &state, void (*build)(TConstruction &)) {
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  TConstruction c(QStringLiteral("Wall"), QString());
  build(c);
  CalculateUvalue(c, false);
  double U = 0;
  for (auto _ : state) {
    const TLayerCalcSettings settings = TLayerCalcSettings::Current();
    c.CalculateHeatFlowElements(-1, id_ReturnUK, settings);
    U = CalculateCombinedLimits(-1, c, id_ReturnUK, settings);
    benchmark::DoNotOptimize(U);
  }
  state.counters["U"] = U;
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

static void BM_UvalueAloneCavityWall(benchmark::State &state) {
  RunUvalueAlone(state, BuildCavityWall);
}
BENCHMARK(BM_UvalueAloneCavityWall)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

static void BM_UvalueAloneTimberFrameWall(benchmark::State &state) {
  RunUvalueAlone(state, BuildTimberFrameWall);
}
BENCHMARK(BM_UvalueAloneTimberFrameWall)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The twelve months, their accumulation and the two-season pass after them.
static void BM_MonthlyCondensationTimberFrameWall(benchmark::State &state) {
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  TConstruction c(QStringLiteral("Timber frame wall"), QString());
  BuildTimberFrameWall(c);
  CalculateUvalue(c, false);
  for (auto _ : state) {
    CalculateMonthlyCondensation(c, id_ReturnUK);
    const double peak = c.OverallPeakCumlative;
    benchmark::DoNotOptimize(peak);
  }
  state.counters["peak"] = c.OverallPeakCumlative;
}
BENCHMARK(BM_MonthlyCondensationTimberFrameWall)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
