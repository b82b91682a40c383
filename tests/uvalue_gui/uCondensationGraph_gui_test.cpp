/*
 * Tests the condensation graph first through its separate decisions (axis range, ticks, layer
 * patterns, drawn thickness, layout) and then through finished pictures. BuildWall gives a
 * construction uniform interface and dew point temperatures, so that the position of each line can
 * be worked out by hand. The picture tests render to PNG bytes, decode them again and probe single
 * pixels at positions derived from that layout.
 */
#include "../uvalue/UvalueTestHelpers.h"
#include "uCondensationGraph.h"

#include <QImage>
#include <cmath>

using namespace uvtest;

namespace {

// Passed as plain integers to the graph calls.
constexpr int Winter = 0, Summer = 1, AnySeason = 2; // Seasons values

// Outside surface, brick, wool, block, inside surface; every interface at `temp`, every dew
// point at `dew`, in both seasons.
void BuildWall(TConstruction &c, double temp, double dew) {
  AddInner(c, {Params("Brick outer leaf", id_Normal, 102, 0.77),
               Params("Mineral wool", id_Normal, 100, 0.035),
               Params("Dense concrete block", id_Normal, 100, 1.13)});
  c.InternalWntTemp = c.InternalSumTemp = 20;
  c.ExternalWntTemp = c.ExternalSumTemp = -5;
  // Runs over the surface layers too, so no interface is left with a default temperature that
  // would widen the axis.
  for (int i = 0; i < c.LayerCount(); ++i) {
    TLayer *l = c.Layer(i);
    l->InterfaceTempAbove = l->InterfaceTempBelow = temp;
    l->SumInterfaceTempAbove = l->SumInterfaceTempBelow = temp;
    l->DewTempAbove = l->DewTempBelow = l->SumDewTempAbove = l->SumDewTempBelow = dew;
  }
}

// Bytes that cannot be decoded give a null image, which the callers catch through isNull or the
// size.
QImage Decode(const QByteArray &png) {
  QImage image;
  image.loadFromData(png, "PNG");
  return image;
}

class CondensationGraphTest : public UvalueTest {};

} // namespace

TEST_F(CondensationGraphTest, TemperatureRangeAndTicks) {
  TConstruction c("Wall", "");
  BuildWall(c, 10, 2);
  double lo, hi;
  // The data run from -5 (outside air) to 20 (inside air). The axis leaves room on both sides and
  // ends on multiples of the step: -10 to 25.
  ASSERT_TRUE(TCondensationGraph::GetTemperatureRange(&c, Winter, lo, hi));
  EXPECT_EQ(lo, -10);
  EXPECT_EQ(hi, 25);
  EXPECT_EQ(TCondensationGraph::GetAxisStep(lo, hi), 5);
  const std::vector<double> ticks = TCondensationGraph::GetAxisTicks(lo, hi);
  // Both ends carry a tick: 35 / 5 = 7 intervals need 8 ticks.
  ASSERT_EQ(ticks.size(), 8u);
  QStringList labels;
  for (int k = 0; k < 8; ++k) {
    EXPECT_DOUBLE_EQ(ticks[size_t(k)], -10 + 5 * k);
    labels << TCondensationGraph::GetTickLabel(ticks[size_t(k)]);
  }
  EXPECT_EQ(labels.join(' '), QStringLiteral("-10°C -5°C 0°C 5°C 10°C 15°C 20°C 25°C"));

  // Summer (also for "any season") reads the summer fields only.
  c.Layer(2)->SumInterfaceTempBelow = 31;
  // One outlier per season shows which fields are read: 31 may only raise the summer axis, to 40,
  // and -22 may only lower the winter axis, to -30.
  c.Layer(2)->InterfaceTempBelow = -22;
  for (int season : {Summer, AnySeason}) {
    ASSERT_TRUE(TCondensationGraph::GetTemperatureRange(&c, season, lo, hi));
    EXPECT_EQ(lo, -10);
    EXPECT_EQ(hi, 40);
  }
  ASSERT_TRUE(TCondensationGraph::GetTemperatureRange(&c, Winter, lo, hi));
  EXPECT_EQ(lo, -30);
  EXPECT_EQ(hi, 25);
  EXPECT_FALSE(TCondensationGraph::GetTemperatureRange(nullptr, Winter, lo, hi));
  c.Layer(1)->DewTempAbove = HUGE_VAL; // a broken result draws no axis rather than endless ticks
  EXPECT_FALSE(TCondensationGraph::GetTemperatureRange(&c, Winter, lo, hi));
}

TEST(CondensationGraph, AxisStep) {
  // In these rows the step is the smallest of 1, 2 or 5 times a power of ten that makes at most
  // seven intervals: a span of 35 gives 5, while 100 would need ten intervals of 10 and so gets
  // 20. An empty or reversed range falls back to 5.
  struct Case {
    double lo, hi, step;
  } cases[] = {{-10, 25, 5},  {0, 70, 10}, {0, 14, 2}, {0, 7, 1},
               {0, 3.5, 0.5}, {0, 0, 5},   {5, 0, 5},  {-40, 60, 20}};
  for (const Case &k : cases)
    EXPECT_NEAR(TCondensationGraph::GetAxisStep(k.lo, k.hi), k.step, 1e-12) << k.lo << ".." << k.hi;
  // Negative zero would otherwise print with a minus sign.
  EXPECT_EQ(TCondensationGraph::GetTickLabel(-0.0), QStringLiteral("0°C"));
}

TEST_F(CondensationGraphTest, LayerPatterns) {
  // The rows fix an order of precedence. Certain layer types decide first, so a membrane named
  // "Brick" gets 6. Then words in the name count, even against the layer's own pattern: "Mineral
  // Wool Batt" gets 2, not 7. The own pattern serves last, and 13 or -1 becomes 0. Among the
  // words, insulation beats battens, and "Aircrete" is taken neither as air nor as ordinary
  // concrete block.
  struct Case {
    const char *name;
    LayerTypes type;
    int pattern; // the layer's own Pattern
    int expected;
  } cases[] = {
      {"Mineral Wool Batt", id_Normal, 7, 2},
      {"Brick outer leaf", id_Normal, 0, 7},
      {"Dense concrete block", id_Normal, 0, 8},
      {"PIR board on battens", id_Normal, 0, 1},
      {"Timber battens", id_Normal, 0, 22},
      {"Mineral wool between battens", id_Normal, 0, 2},
      {"Batt insulation on battens", id_Normal, 0, 2},
      {"Brick", id_Membrane, 0, 6},
      {"Polythene VCL", id_Normal, 0, 6},
      {"Outside surface resistance", id_Normal, 0, 20},
      {"Air space", id_Normal, 0, 21},
      {"Aircrete block", id_Normal, 0, 9},
      {"Gypsum plasterboard", id_Normal, 0, 4},
      {"Sand cement render", id_Normal, 0, 3},
      {"Steel studwork", id_Normal, 0, 22},
      {"OSB sheathing", id_Normal, 0, 5},
      {"Screed", id_Normal, 0, 10},
      {"Spiral duct", id_Normal, 0, 1}, // "pir" is a plain substring
      {"Something", id_Normal, 12, 12},
      {"Something", id_Normal, 13, 0},
      {"Something", id_Normal, -1, 0},
      {"Loft", id_LoftSpace, 7, 21},
      {"Film", id_AuzSubfloorAirFilm, 0, 20},
      {"Deck", id_TimberFloorDeck, 0, 22},
      {"Slab", id_BridgedFloorSlabScreed, 0, 10},
      {"Cavity", id_SlightlyVentedCavity6946_2007, 0, 21},
  };
  for (const Case &k : cases) {
    TLayerParams p = Params(k.name, k.type, 10, 1);
    p.NewPattern = k.pattern;
    TLayer layer(p);
    EXPECT_EQ(TCondensationGraph::GetLayerPattern(&layer), k.expected) << k.name;
  }
  EXPECT_EQ(TCondensationGraph::GetLayerPattern(nullptr), 0);
}

TEST_F(CondensationGraphTest, DrawThicknessAndFills) {
  // Thin, zero and negative thicknesses are drawn as 4 mm, so that membranes and surface layers
  // remain visible. From 4 mm upwards the thickness is kept to scale.
  struct Case {
    double mm, drawn;
  } cases[] = {{0.2, 4}, {0, 4}, {-5, 4}, {4, 4}, {102.5, 102.5}};
  for (const Case &k : cases) {
    TLayer layer(Params("x", id_Normal, 0, 0));
    layer.SetmmThickness(k.mm);
    EXPECT_EQ(TCondensationGraph::GetLayerDrawThickness(&layer), k.drawn) << k.mm;
  }
  // A null layer also gets the minimum, which keeps the band positions consistent when a list
  // entry is empty.
  EXPECT_EQ(TCondensationGraph::GetLayerDrawThickness(nullptr), 4);

  TGraphColors colours = TGraphColors::Default();
  // Indices 0 to 22 are valid, and 22 is the highest pattern expected in the layer table above.
  // Outside that range a neutral fill is returned rather than reading past the vector.
  ASSERT_EQ(colours.PatternFills.size(), 23u);
  EXPECT_EQ(TCondensationGraph::PatternFill(colours, 7), 0xFFC1553Au);
  EXPECT_EQ(TCondensationGraph::PatternFill(colours, 23), 0xFFF5F5F5u);
  EXPECT_EQ(TCondensationGraph::PatternFill(colours, -1), 0xFFF5F5F5u);
  colours.PatternFills.clear();
  // With an empty palette even a normally valid index has nothing to read, so white is returned.
  EXPECT_EQ(TCondensationGraph::PatternFill(colours, 3), 0xFFFFFFFFu);
}

TEST(CondensationGraph, LayoutByElement) {
  // Three groups come out: floors are stacked with the axis at the top, roofs are stacked with the
  // axis at the bottom and the temperature direction reversed, and walls lie side by side with the
  // layers reversed. An undefined element is drawn as a wall.
  struct Case {
    UElementTypes element;
    TGraphOrientation orientation;
    bool reverse, axisAtTop, reverseTemp, belowAtStart;
  } cases[] = {
      {id_UFloor, goVertical, false, true, false, true},
      {id_USuspendedGroundFloor, goVertical, false, true, false, true},
      {id_USolidGroundFloorz, goVertical, false, true, false, true},
      {id_BasementFloor, goVertical, false, true, false, true},
      {id_UFlatRoof, goVertical, false, false, true, false},
      {id_UPitchedRoofz, goVertical, false, false, true, false},
      {id_UCathRoof, goVertical, false, false, true, false},
      {id_BRE443PitchedRoofInsulationAtCeilingz, goVertical, false, false, true, false},
      {id_BRE443PitchedRoofInsulationAtRafterFlatCeilingz, goVertical, false, false, true, false},
      {id_UWall, goHorizontal, true, false, false, true},
      {id_BasementWall, goHorizontal, true, false, false, true},
      {id_UndefinedUElementType, goHorizontal, true, false, false, true},
  };
  for (const Case &k : cases) {
    const TGraphLayout g = TCondensationGraph::GetLayoutForElement(k.element);
    EXPECT_EQ(g.Orientation, k.orientation) << k.element;
    EXPECT_EQ(g.AReverseLayers, k.reverse) << k.element;
    EXPECT_EQ(g.AxisAtTop, k.axisAtTop) << k.element;
    EXPECT_EQ(g.AReverseTempAxis, k.reverseTemp) << k.element;
    EXPECT_EQ(g.AUseBelowAtStart, k.belowAtStart) << k.element;
  }
  const QRectF B(0, 0, 1200, 700);
  // The margins are 150 left, 80 right, 105 above and 125 below for the horizontal layout.
  EXPECT_EQ(TCondensationGraph::GetPlotArea(B, goHorizontal, false),
            QRectF(QPointF(150, 105), QPointF(1120, 575)));
  // An axis at the top moves the vertical plot down by 30 (185 to 215) without changing its height
  // of 405.
  EXPECT_EQ(TCondensationGraph::GetPlotArea(B, goVertical, true),
            QRectF(QPointF(80, 215), QPointF(1120, 620)));
  EXPECT_EQ(TCondensationGraph::GetPlotArea(B, goVertical, false),
            QRectF(QPointF(80, 185), QPointF(1120, 590)));
}

// The wall picture: inside layer at the left, bands to scale inside x 150..1120, y 105..575,
// the temperature line at its value, the frame on the plot edge.
TEST_F(CondensationGraphTest, WallPicture) {
  TConstruction c("Cavity wall", "");
  // Interfaces at 20 and dew points at -5 keep the two lines far apart and put the axis at -10 to
  // 25.
  BuildWall(c, 20, -5);
  const TCondensationGraph graph;
  const QImage image = Decode(graph.RenderGraphToPNGBytes(Winter, 0, &c, 1200, 700));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(1200, 700));

  // Drawn thicknesses 4 + 102 + 100 + 100 + 4 = 310 over 970 px, reversed: the block first.
  const double px = 970.0 / 310;
  // Converts millimetres from the inside face into a pixel column; one millimetre is about 3.13
  // px.
  const auto at = [&](double mm) { return int(std::lround(150 + mm * px)); };
  // Rows 200 and 305 lie between the temperature line near y 172 and the dew point line near y
  // 508, so neither line covers the fill. The columns are the middle of the block, past the 4 mm
  // inside surface, and a point in the brick, past block and wool.
  EXPECT_EQ(image.pixel(at(4 + 50), 200), 0xFFB8B8B8u) << "block fill next to the inside";
  EXPECT_EQ(image.pixel(at(4 + 200 + 50), 305), 0xFFC1553Au) << "brick fill next to the outside";
  // 20 °C on -10..25 lies at 575 - 30/35 x 470.
  const int y20 = int(std::lround(575 - 30.0 / 35 * 470));
  EXPECT_EQ(image.pixel(at(4 + 50), y20), 0xFFB02020u);
  // The frame runs on the plot edges; outside them lies the background.
  const QColor frame = image.pixelColor(150, 340), outside = image.pixelColor(140, 340);
  EXPECT_LT(frame.red(), 0xB0);
  EXPECT_GT(outside.red(), 0xF0);
  EXPECT_LT(image.pixelColor(635, 575).red(), 0xB0);
  EXPECT_LT(image.pixelColor(1120, 340).red(), 0xB0);
  EXPECT_LT(image.pixelColor(635, 105).red(), 0xB0);
}

TEST_F(CondensationGraphTest, MissingConstructionDrawsHeaderOnly) {
  const TCondensationGraph graph;
  const QImage image = Decode(graph.RenderGraphToPNGBytes(Winter, 0, nullptr, 600, 400));
  ASSERT_EQ(image.size(), QSize(600, 400));
  // The first two points lie on the column and row where the wall picture above has its left and
  // top frame. Light pixels there show that neither frame nor bands were drawn.
  for (const QPoint &p : {QPoint(150, 200), QPoint(300, 105), QPoint(300, 250)})
    EXPECT_GT(image.pixelColor(p).red(), 0xF0) << p.x() << "," << p.y();
  // A zero dimension cannot hold a picture, so the result is an empty byte array rather than a
  // broken PNG.
  EXPECT_TRUE(graph.RenderGraphToPNGBytes(Winter, 0, nullptr, 0, 400).isEmpty());
  // A see-through background keeps its alpha in the picture.
  TGraphColors clear = TGraphColors::Default();
  // Alpha 0 in both gradient ends; the sampled pixel must stay fully transparent, while the
  // default colours give an opaque one.
  clear.BackgroundTop = clear.BackgroundBottom = 0x00FFFFFF;
  const QImage see = Decode(graph.RenderGraphToPNGBytes(Winter, 0, nullptr, 600, 400, clear));
  ASSERT_TRUE(see.hasAlphaChannel());
  EXPECT_EQ(qAlpha(see.pixel(300, 250)), 0);
  EXPECT_EQ(qAlpha(image.pixel(300, 250)), 255);
}

// A missing layer object still takes its 4 mm and the picture is still drawn.
TEST_F(CondensationGraphTest, FloorWithAMissingLayer) {
  TConstruction c("Floor", "");
  c.ConstructionElement = id_USolidGroundFloorz;
  BuildWall(c, 12, 3);
  // The null entry goes in after BuildWall, which dereferences each layer it visits.
  c.ConstructionLayers.Add(QStringLiteral("99999"), nullptr);
  const QImage image = Decode(TCondensationGraph().RenderGraphToPNGBytes(Summer, 0, &c, 1200, 700));
  ASSERT_EQ(image.size(), QSize(1200, 700));
  // Column 80 is the left edge of the vertical plot, and row 400 lies within its height of 215 to
  // 620.
  EXPECT_LT(image.pixelColor(80, 400).red(), 0xB0) << "frame of the vertical plot";
}
