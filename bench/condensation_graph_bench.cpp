// Rendering the condensation graph of a typical masonry cavity wall to a 1200 x 700 PNG, as the
// U-value report does for each season.

#include "uCondensation.h"
#include "uCondensationGraph.h"
#include "uConstruction.h"
#include "uTaperDiagram.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// Fills only the fields the wall needs; whatever else TLayerParams holds keeps its default.
TLayerParams Layer(const char *name, double mm, double lambda, double vapour) {
  TLayerParams p;
  p.NewName = QString::fromLatin1(name);
  p.NewLayerType = id_Normal;
  p.NewThickness = mm;
  p.Newlambda = lambda;
  p.NewVpResT = vapour;
  return p;
}

void BuildWall(TConstruction &c) {
  const TLayerParams layers[] = {
      Layer("Brick outer leaf", 102.5, 0.77, 4.1), Layer("Mineral wool batt", 100, 0.035, 0.5),
      Layer("Dense concrete block", 100, 1.13, 10), Layer("Gypsum plasterboard", 12.5, 0.21, 0.6)};
  // The position is worked out from the current count for each layer, because the count changes as
  // the wall grows.
  for (const TLayerParams &p : layers)
    c.AddLayer(c.LayerCount() - 1, false, new TLayer(p), true);
  for (int i = 0; i < c.LayerCount(); ++i)
    c.Layer(i)->ResetThermalResistance(true);
  // Each array holds two series of twelve, one after the other: month 0 has its pair at 0 and 12,
  // month 11 at 11 and 23. The first outside series is 3 for months 0 to 2 and 10 to 11, and 12
  // for months 3 to 9.
  for (int m = 0; m < 12; ++m) {
    c.ExtConditions[m] = m < 3 || m > 9 ? 3 : 12;
    c.ExtConditions[12 + m] = 85;
    c.IntConditions[m] = 20;
    c.IntConditions[12 + m] = 55;
  }
  // Run last, once the layers and both sets of conditions are in place, and outside the timed
  // loops, which then measure drawing alone.
  CalculateMonthlyCondensation(c, 0);
}

void BM_CondensationGraphPNG(benchmark::State &state) {
  TConstruction c(QStringLiteral("Cavity wall"), QString());
  BuildWall(c);
  const TCondensationGraph graph;
  for (auto _ : state)
    benchmark::DoNotOptimize(graph.RenderGraphToPNGBytes(0, 0, &c, 1200, 700));
}
BENCHMARK(BM_CondensationGraphPNG)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Drawing only, without the PNG encoding.
void BM_CondensationGraphDraw(benchmark::State &state) {
  TConstruction c(QStringLiteral("Cavity wall"), QString());
  BuildWall(c);
  const TCondensationGraph graph;
  QImage image(1200, 700, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // Made anew each round so that painting on the image has ended before the next round begins;
    // an image takes one active painter at a time.
    QPainter painter(&image);
    graph.DrawGraph(painter, QRectF(0, 0, 1200, 700), 0, 0, &c);
  }
}
BENCHMARK(BM_CondensationGraphDraw)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_TaperDiagramPNG(benchmark::State &state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(TTaperDiagram::RenderToPNGBytes(id_RectArea, QString(), 900, 348));
}
BENCHMARK(BM_TaperDiagramPNG)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv) {
  // Must come before the application object, which picks its platform as it is constructed. A
  // value already set in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
