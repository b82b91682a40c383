/*
 * Draws construction graphs on a paint device that records lines, texts and rectangles in device
 * pixels, then checks scale, labels, orientation and layer bands from those records. The usual
 * path is a construction built from layers, given its seasonal conditions, calculated, and drawn
 * through DrawGraph, whose record the tests query by text or colour. The calculation has to follow
 * the last change to layers or conditions, because the graph shows its interface values. The print
 * state outlives a single drawing, so tests that draw several graphs reset it in between. Pattern
 * tests and the saved pictures use an image canvas, and one test reads the labels back from a PDF.
 */
#include "PrintTestSupport.h"
#include "TestSupport.h"
#include "uCalculateUvalue.h"
#include "uCondensation.h"
#include "uConstruction.h"
#include "uConstructionGraph.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"
#include "uVapourPressure.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>
#include <set>

using printtest::PrintStateTest;

namespace {

// ---- A paint device that keeps what was drawn on it, in device pixels ----

struct TDrawnLine {
  QLineF Line;
  QColor Colour;
};
struct TDrawnText {
  QString Text;
  QRectF Box;
  // True when the transform at drawing time had no rotation or shear; Box describes the text's
  // outline correctly only in that case.
  bool Upright = true;
};
struct TDrawnRect {
  QRectF Rect;
  QColor Fill; // invalid when not filled
};

// QPainter reports state changes through updateState before the draw calls that depend on them, so
// the engine keeps the latest transform, pen and brush and applies them as each primitive arrives.
// The records are therefore in final page position, even for a turned drawing.
class TRecordingEngine : public QPaintEngine {
public:
  // Claiming every feature makes QPainter hand over primitives with the transform still in the
  // state, instead of emulating what the engine would lack.
  TRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice *) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }
  void updateState(const QPaintEngineState &State) override {
    // Only the parts flagged dirty are taken over; the others keep the value of an earlier call.
    if (State.state() & DirtyTransform)
      FTransform = State.transform();
    if (State.state() & DirtyPen)
      FPen = State.pen();
    if (State.state() & DirtyBrush)
      FBrush = State.brush();
  }
  // The base class converts integer lines to QLineF and passes them here, so this one overload
  // sees both kinds. Lines drawn with no pen are left out because they would be invisible.
  void drawLines(const QLineF *Lines, int Count) override {
    for (int n = 0; n < Count; ++n)
      if (FPen.style() != Qt::NoPen)
        DrawnLines.push_back({FTransform.map(Lines[n]), FPen.color()});
  }
  // mapRect gives the upright bounding rectangle, which is exact for quarter turns but larger than
  // the shape at other angles.
  void drawRects(const QRectF *Rects, int Count) override {
    for (int n = 0; n < Count; ++n)
      DrawnRects.push_back({FTransform.mapRect(Rects[n]),
                            FBrush.style() == Qt::NoBrush ? QColor() : FBrush.color()});
  }
  // Paths and polygons are only counted; their geometry is not kept, so position checks rest on
  // lines, rectangles and texts.
  void drawPath(const QPainterPath &) override { ++Paths; }
  void drawPolygon(const QPointF *, int, PolygonDrawMode) override { ++Paths; }
  void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
  // P is the left end of the baseline, so the box starts one ascent above it and ends one descent
  // below. A quarter turn puts non-zero values in m12 and m21, which clears the upright flag.
  void drawTextItem(const QPointF &P, const QTextItem &Item) override {
    const QFontMetricsF fm(Item.font());
    const QPointF at = FTransform.map(P);
    DrawnTexts.push_back({Item.text(),
                          QRectF(at.x(), at.y() - fm.ascent(), fm.horizontalAdvance(Item.text()),
                                 fm.ascent() + fm.descent()),
                          FTransform.m12() == 0 && FTransform.m21() == 0});
  }

  std::vector<TDrawnLine> DrawnLines;
  std::vector<TDrawnText> DrawnTexts;
  std::vector<TDrawnRect> DrawnRects;
  int Paths = 0;

private:
  QTransform FTransform;
  QPen FPen;
  QBrush FBrush;
};

// The records live in the device's engine and add up for as long as the device exists, so one
// drawing needs one device. The engine is mutable because paintEngine() is const but has to return
// a pointer that can be written through.
class TRecordingDevice : public QPaintDevice {
public:
  // The size is cut to whole pixels: 8 inches at 150 pixels per inch give 1200.
  TRecordingDevice(double WidthInches, double HeightInches, int Ppi)
      : FWidth(static_cast<int>(WidthInches * Ppi)), FHeight(static_cast<int>(HeightInches * Ppi)),
        FPpi(Ppi) {}
  ~TRecordingDevice() override = default;
  QPaintEngine *paintEngine() const override { return &Engine; }
  mutable TRecordingEngine Engine;

protected:
  int metric(PaintDeviceMetric Metric) const override {
    switch (Metric) {
    case PdmWidth:
      return FWidth;
    case PdmHeight:
      return FHeight;
    case PdmWidthMM:
      // Integer arithmetic with 25.4 mm per inch written as 254 / 10, multiplying first to lose
      // less: 1200 * 254 / 150 / 10 gives 203 mm.
      return FWidth * 254 / FPpi / 10;
    case PdmHeightMM:
      return FHeight * 254 / FPpi / 10;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      // One resolution for both directions, logical and physical, so fonts sized in points and
      // lengths in inches scale alike.
      return FPpi;
    case PdmDepth:
      return 32;
    case PdmNumColors:
      return INT_MAX;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
  }

private:
  int FWidth, FHeight, FPpi;
};

// Besides being the resolution, this number serves as a length of one inch in pixels: checks such
// as length > Ppi use it to separate long lines from ticks and short strokes.
constexpr int Ppi = 150;

// ---- Constructions ----

TLayerParams Material(const QString &Name, double Mm, double Lambda, int Pattern,
                      double VapourResistivity) {
  // Thickness is in millimetres. Pattern is the number later drawn by PrintLayerPattern: 0 leaves
  // the band empty and 11 fills it solid black, which several tests use to find a band again.
  TLayerParams p;
  p.NewName = Name;
  p.NewLayerType = id_Normal;
  p.NewThickness = Mm;
  p.Newlambda = Lambda;
  p.NewVpResV = VapourResistivity;
  p.NewPattern = Pattern;
  return p;
}

// The layer is added at the position of the current last one, so repeated calls list the layers in
// call order, after the surface layer at position 0. The returned pointer is for further settings
// on the layer; callers do not delete it.
TLayer *AddInner(TConstruction &C, const TLayerParams &P) {
  return C.AddLayer(C.LayerCount() - 1, false, new TLayer(P), true);
}

// Sets temperature, humidity and vapour pressure together so that the three agree: 60 % at 20
// degrees gives 0.6 times the saturation pressure at 20. Summer is fixed at 22 degrees with 55 %
// inside and 18 degrees with 70 % outside, values the summer test looks for.
void SetWinter(TConstruction &C, double Ti, double RHi, double Te, double RHe) {
  C.InternalWntTemp = Ti;
  C.InternalWntRH = RHi;
  C.InternalWntPress = SaturationVapourPressure(Ti) * RHi / 100;
  C.ExternalWntTemp = Te;
  C.ExternalWntRH = RHe;
  C.ExternalWntPress = SaturationVapourPressure(Te) * RHe / 100;
  C.InternalSumTemp = 22;
  C.InternalSumRH = 55;
  C.InternalSumPress = SaturationVapourPressure(22) * 0.55;
  C.ExternalSumTemp = 18;
  C.ExternalSumRH = 70;
  C.ExternalSumPress = SaturationVapourPressure(18) * 0.7;
}

// The U-value run, then the interface values for the two seasons as set (the run picks its
// own conditions from the monthly climate).
void Calculate(TConstruction &C) {
  // This list and the pointer list below must keep the same order, since values are put back by
  // index.
  const double seasons[] = {C.InternalWntTemp, C.InternalWntRH, C.InternalWntPress,
                            C.ExternalWntTemp, C.ExternalWntRH, C.ExternalWntPress,
                            C.InternalSumTemp, C.InternalSumRH, C.InternalSumPress,
                            C.ExternalSumTemp, C.ExternalSumRH, C.ExternalSumPress};
  // Prompts raised by the run go to this recorder while the scope exists. It is declared before
  // the scope, so it is destroyed after it and the scope never points at a dead object.
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  CalculateUvalue(C, false);
  double *fields[] = {&C.InternalWntTemp, &C.InternalWntRH, &C.InternalWntPress,
                      &C.ExternalWntTemp, &C.ExternalWntRH, &C.ExternalWntPress,
                      &C.InternalSumTemp, &C.InternalSumRH, &C.InternalSumPress,
                      &C.ExternalSumTemp, &C.ExternalSumRH, &C.ExternalSumPress};
  for (size_t n = 0; n < std::size(fields); ++n)
    *fields[n] = seasons[n];
  // Has to come after the conditions are put back; otherwise the interface temperatures and dew
  // points would still belong to the conditions the run chose.
  CalculateTwoSeasonCondensation(C, -1, 0);
}

// Brick, cavity, sheathing, studs with mineral wool, plasterboard (outside first).
std::unique_ptr<TConstruction> TimberFrameWall() {
  auto c = std::make_unique<TConstruction>("Timber frame wall", "");
  c->ConstructionElement = id_UWall;
  AddInner(*c, Material("Brick outer leaf", 102.5, 0.77, 7, 50));
  // The cavity has no conductivity, so its resistance is given directly as 0.18 instead of
  // following from thickness and lambda.
  TLayerParams cavity = Material("Cavity", 50, 0, 0, 0);
  cavity.NewLayerType = id_UnVentedClearCavityz;
  cavity.NewResistance = 0.18;
  AddInner(*c, cavity);
  AddInner(*c, Material("OSB sheathing", 9, 0.13, 5, 200));
  TLayer *wool = AddInner(*c, Material("Mineral wool", 140, 0.035, 2, 5));
  // The timber bridge is set on the layer after it was added, through the returned pointer:
  // softwood with a lambda of 0.13 at a proportion of 0.15. It has to be in place before
  // Calculate.
  wool->BridgeType = 1;
  wool->BridgeName = QStringLiteral("Softwood");
  wool->BridgeLambda = 0.13;
  wool->TLayer_UseUserDefinedThermalBridgeProportion = true;
  wool->TLayer_UserDefinedThermalBridgeProportion = 0.15;
  AddInner(*c, Material("Plasterboard", 12.5, 0.21, 4, 40));
  // 20 and -2 degrees are the figures the scale test relies on: an axis from 25 to -5 with the two
  // condition names 22 degrees apart.
  SetWinter(*c, 20, 60, -2, 90);
  Calculate(*c);
  return c;
}

// Tiles, membrane, rafters with rigid insulation, plasterboard (outside first).
std::unique_ptr<TConstruction> PitchedRoof() {
  auto c = std::make_unique<TConstruction>("Pitched roof", "");
  c->ConstructionElement = id_UPitchedRoofz;
  AddInner(*c, Material("Concrete tiles", 25, 1.5, 10, 100));
  AddInner(*c, Material("Breather membrane", 1, 0.2, 6, 100));
  AddInner(*c, Material("Battens", 25, 0.13, 12, 50));
  AddInner(*c, Material("PIR between rafters", 120, 0.022, 1, 300));
  // A layer without thickness puts the drawing's substitute width of ten millimetres into the roof
  // graph.
  AddInner(*c, Material("Vapour control layer", 0, 0, 11, 0));
  AddInner(*c, Material("Plasterboard", 12.5, 0.21, 4, 40));
  SetWinter(*c, 20, 60, -2, 90);
  Calculate(*c);
  return c;
}

// Screed, insulation, concrete slab, membrane (inside first, as floors list their layers).
std::unique_ptr<TConstruction> GroundFloor() {
  auto c = std::make_unique<TConstruction>("Ground floor", "");
  c->ConstructionElement = id_USolidGroundFloorz;
  c->SetSurfRes(0.17, 0.04, -1, -1);
  c->FloorPOverA = 0.5;
  AddInner(*c, Material("Screed", 65, 0.41, 3, 100));
  AddInner(*c, Material("EPS insulation", 100, 0.035, 1, 100));
  AddInner(*c, Material("Concrete slab", 150, 1.13, 10, 100));
  AddInner(*c, Material("Block sub-base", 100, 0.5, 8, 50));
  SetWinter(*c, 20, 60, -2, 90);
  Calculate(*c);
  return c;
}

// ---- Drawing ----

struct TGraphRecord {
  std::vector<TDrawnLine> Lines;
  std::vector<TDrawnText> Texts;
  std::vector<TDrawnRect> Rects;
  int Paths = 0;

  // A search, not a full match, so callers anchor with ^ or $ as needed. Results keep drawing
  // order and repeats, which lets tests check the sequence of scale labels and count texts drawn
  // twice.
  std::vector<QString> TextsMatching(const QString &Pattern) const {
    std::vector<QString> found;
    const QRegularExpression re(Pattern);
    for (const TDrawnText &t : Texts)
      if (re.match(t.Text).hasMatch())
        found.push_back(t.Text);
    return found;
  }
  // Exact match including leading spaces, as in " Internal", and the first hit wins. The pointer
  // leads into this record, so it must not outlive it; null means the text was not drawn.
  const TDrawnText *Text(const QString &Text) const {
    for (const TDrawnText &t : Texts)
      if (t.Text == Text)
        return &t;
    return nullptr;
  }
  // The graph's curves are told apart by colour: red for the interface temperatures, blue for the
  // dew points. The segments come back in drawing order.
  std::vector<QLineF> LinesOf(const QColor &Colour) const {
    std::vector<QLineF> found;
    for (const TDrawnLine &l : Lines)
      if (l.Colour == Colour)
        found.push_back(l.Line);
    return found;
  }
};

// Draws the graph on a page of the given size and keeps what reached the device.
TGraphRecord DrawGraph(const TConstruction &C, double PageWidthInches = A4WidthInches, int Page = 1,
                       std::uint8_t Selector = 0) {
  // Selector 0 draws winter and 1 summer. The device is local, so the result is a copy of its
  // records.
  TRecordingDevice device(PageWidthInches, A4HeightInches, Ppi);
  {
    // The inner block ends the painter before the records are read and before the device goes
    // away.
    QPainter painter(&device);
    // Page -2 stands for the graph window and is no real page number, so the page is begun as 1
    // while the graph still receives -2.
    BeginPrintPage(&painter, Page == -2 ? 1 : Page, Ppi, Ppi, PageWidthInches, A4HeightInches);
    PrintConstructionGraph(Selector, &painter, Page, C, id_ReturnUK);
  }
  TRecordingEngine &e = device.Engine;
  return {e.DrawnLines, e.DrawnTexts, e.DrawnRects, e.Paths};
}

QImage RenderGraph(const TConstruction &C) {
  printtest::TImageCanvas canvas(A4WidthInches, A4HeightInches, Ppi);
  PrintConstructionGraph(0, canvas.Painter.get(), 1, C, id_ReturnUK);
  return canvas.Finish();
}

// Keeps a picture for a look by eye when the test run names a folder for them.
void KeepPicture(const QImage &Image, const QString &Name) {
  const QString folder = qEnvironmentVariable("VUV_SCREENSHOT_DIR");
  // An unset variable reads as an empty string, so ordinary runs write nothing.
  if (folder.isEmpty())
    return;
  QDir().mkpath(folder);
  Image.save(QDir(folder).filePath(Name));
}

// Half a pixel of tolerance absorbs the fractions left by mapping from inches. A line of no length
// counts as vertical and as horizontal.
bool Vertical(const QLineF &L) {
  return std::abs(L.x1() - L.x2()) < 0.5;
}
bool Horizontal(const QLineF &L) {
  return std::abs(L.y1() - L.y2()) < 0.5;
}

// The axis: the leftmost long vertical line.
double AxisX(const TGraphRecord &R) {
  // Stays at 1e9 when no long vertical line was drawn; TickCount then finds nothing ending there
  // and returns 0.
  double x = 1e9;
  for (const TDrawnLine &l : R.Lines)
    if (Vertical(l.Line) && std::abs(l.Line.dy()) > Ppi)
      x = std::min(x, l.Line.x1());
  return x;
}

// Ticks: horizontal lines that end at the axis on its left.
int TickCount(const TGraphRecord &R) {
  const double axis = AxisX(R);
  int ticks = 0;
  // With the axis at 100, a line from 80 to 100 counts. One from 100 to 500 does not, as its right
  // end is elsewhere, and a mere dot on the axis fails the second test.
  for (const TDrawnLine &l : R.Lines)
    if (Horizontal(l.Line) && std::abs(std::max(l.Line.x1(), l.Line.x2()) - axis) < 0.5 &&
        std::min(l.Line.x1(), l.Line.x2()) < axis - 1)
      ++ticks;
  return ticks;
}

class ConstructionGraphTest : public PrintStateTest {};

} // namespace

// ---- Temperature scale ----

TEST_F(ConstructionGraphTest, WinterScaleRunsFromTwentyFiveToMinusFive) {
  const auto wall = TimberFrameWall();
  // The expected lower end of -5 depends on the outside dew point too, as the scale has to reach
  // below it. This guards the precondition, so a changed climate fails here and not in the label
  // checks.
  ASSERT_GT(DewPointFromVapourPressure(wall->ExternalWntPress), -5);
  const TGraphRecord r = DrawGraph(*wall);
  // One tick per degree with both ends included: 25 down to -5 is 30 steps and so 31 ticks.
  EXPECT_EQ(TickCount(r), 31);
  std::vector<QString> labels = r.TextsMatching(QStringLiteral("°C$"));
  const std::vector<QString> expected = {"25°C", "20°C", "15°C", "10°C", "5°C", "0°C", "-5°C"};
  EXPECT_EQ(labels, expected);
  // Each condition once, the inside one beside 20 and the outside one beside -2.
  ASSERT_EQ(r.TextsMatching(QStringLiteral("^ Internal$")).size(), 1u);
  ASSERT_EQ(r.TextsMatching(QStringLiteral("^ External$")).size(), 1u);
  EXPECT_TRUE(r.Text(QStringLiteral(" 60.0%RH")));
  EXPECT_TRUE(r.Text(QStringLiteral(" 90.0%RH")));
  // Pixels per degree, from the 30 degrees between the outermost labels. Centres are compared
  // because they do not depend on the height of the text.
  const double degree = (r.Text("-5°C")->Box.center().y() - r.Text("25°C")->Box.center().y()) / 30;
  const double internalY = r.Text(" Internal")->Box.top();
  const double externalY = r.Text(" External")->Box.top();
  // The name stands one degree above its tick: 20 degC and -2 degC are 22 degrees apart.
  EXPECT_NEAR(externalY - internalY, 22 * degree, 2);
  EXPECT_NEAR(r.Text("20°C")->Box.center().y() - r.Text("25°C")->Box.center().y(), 5 * degree, 1);
}

// A condition's name is placed at its temperature rounded to a whole degree, so two conditions can
// claim the same place and only one name is printed. A tick count of 0 in the table means that the
// ticks are not checked for that case.
TEST_F(ConstructionGraphTest, ConditionLabels) {
  const struct {
    const char *Name;
    double Ti, Te;
    bool Internal, External;
    int Ticks;
  } cases[] = {
      {"both shown", 20, -2, true, true, 31},
      // 2.4 and 2.5 both round to 2 (halves to even): the outside condition wins.
      {"same degree", 2.4, 2.5, false, true, 0},
      // A summer-like case: both above zero, the outside the warmer.
      {"outside warmer", 18, 27.6, true, true, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    auto wall = TimberFrameWall();
    // Replaces the conditions the builder had set, which is why the calculation is run again
    // before drawing.
    SetWinter(*wall, c.Ti, 60, c.Te, 90);
    Calculate(*wall);
    ResetPrintState();
    const TGraphRecord r = DrawGraph(*wall);
    EXPECT_EQ(r.Text(" Internal") != nullptr, c.Internal);
    EXPECT_EQ(r.Text(" External") != nullptr, c.External);
    if (c.Ticks) {
      EXPECT_EQ(TickCount(r), c.Ticks);
    }
  }
}

// The expected values fit a division by five cut towards zero, then one step in the direction of
// the sign. So 20 gives 4 + 1 and 25, not 20 itself; -12 gives -2 + 1 and -5, not -10; -7 gives -1
// - 1 and -10.
TEST_F(ConstructionGraphTest, RoundToFive) {
  EXPECT_EQ(RoundToFive(+1, 20), 25);
  EXPECT_EQ(RoundToFive(-1, -2), -5);
  EXPECT_EQ(RoundToFive(+1, -12), -5);
  EXPECT_EQ(RoundToFive(-1, -7), -10);
  EXPECT_EQ(RoundToFive(+1, 22.9), 25);
}

TEST_F(ConstructionGraphTest, SummerUsesTheSummerConditions) {
  auto wall = TimberFrameWall();
  const TGraphRecord r = DrawGraph(*wall, A4WidthInches, 1, 1);
  // 22 and 18 degC: an axis from 25 down to the dew point's five.
  EXPECT_EQ(r.TextsMatching(QStringLiteral("°C$")).front(), QStringLiteral("25°C"));
  EXPECT_TRUE(r.Text(QStringLiteral(" 55.0%RH")));
  EXPECT_TRUE(r.Text(QStringLiteral(" 70.0%RH")));
  // The winter outside humidity must be absent, which shows that the summer values replaced it and
  // were not added beside it.
  EXPECT_FALSE(r.Text(QStringLiteral(" 90.0%RH")));
}

// ---- Scale ----

TEST_F(ConstructionGraphTest, ScaleLabelForASixInchBox) {
  // The page width that leaves a box of exactly 6 inches beside the label band.
  printtest::TImageCanvas measure(1, 1, Ppi);
  // Text widths depend on the font and the resolution, so they are measured on a small canvas of
  // the same resolution before the page width is worked out.
  SetPrintFont(PrintFont());
  const double band =
      MMToInches(8) + MMToInches(5) + PrintTextWidth("XX.0% RH") + PrintTextWidth("25 ");
  const double page = 6 + LeftMarginInches(false) + RightMarginInches(false) + band;
  // 300 mm is 11.8 inches and needs halving to 5.9 to fit the 6-inch box. 100 mm (3.9 inches) and
  // 150 mm (5.9 inches) fit at full size, while 20 mm (0.79 inches) is drawn six times larger at
  // 4.7 inches.
  const struct {
    double Mm;
    const char *Label;
    double S; // inches of construction per inch of drawing
  } cases[] = {{300, "Scale 1:2", 2},
               {100, "Scale 1:1", 1},
               {150, "Scale 1:1", 1},
               {20, "Scale 6:1", 1.0 / 6}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Mm);
    TConstruction wall("Wall", "");
    AddInner(wall, Material("Block", c.Mm, 0.5, 8, 50));
    SetWinter(wall, 20, 60, -2, 90);
    Calculate(wall);
    ResetPrintState();
    const TGraphRecord r = DrawGraph(wall, page);
    EXPECT_EQ(r.TextsMatching(QStringLiteral("^Scale ")), std::vector<QString>{c.Label});
    // The band is drawn at that scale: its two edges are Mm / S apart.
    std::set<double> edges;
    // Long vertical lines to the right of the axis are the band edges. Rounding to whole pixels
    // lets the set merge edges drawn twice.
    for (const TDrawnLine &l : r.Lines)
      if (Vertical(l.Line) && std::abs(l.Line.dy()) > Ppi && l.Line.x1() > AxisX(r) + 1)
        edges.insert(std::round(l.Line.x1()));
    ASSERT_GE(edges.size(), 2u);
    // For 300 mm at 1:2 this is 11.81 / 2 * 150, about 886 pixels.
    EXPECT_NEAR(*edges.rbegin() - *edges.begin(), MMToInches(c.Mm) / c.S * Ppi, 2);
  }
}

// ---- Orientation ----

TEST_F(ConstructionGraphTest, FloorIsTurnedAQuarterClockwiseWithUprightText) {
  const auto floor = GroundFloor();
  const TGraphRecord r = DrawGraph(*floor);
  EXPECT_EQ(PrintState().RotationAngle, 0);
  // Without this the loop below would pass on a graph that has no text at all.
  ASSERT_FALSE(r.Texts.empty());
  for (const TDrawnText &t : r.Texts)
    EXPECT_TRUE(t.Upright) << qPrintable(t.Text);

  // The interface-temperature line runs downwards, layer after layer, from the warm side.
  const std::vector<QLineF> red = r.LinesOf(Qt::red);
  // Four materials and two surface layers make six layers, joined by five temperature segments.
  ASSERT_EQ(red.size(), static_cast<size_t>(floor->LayerCount() - 1));
  for (size_t n = 1; n < red.size(); ++n)
    EXPECT_GE(red[n].p1().y(), red[n - 1].p1().y() - 0.5);
  // The loop also accepts level steps, so this demands that the line as a whole descends by more
  // than an inch.
  EXPECT_GT(red.back().p2().y() - red.front().p1().y(), Ppi);
  // Warmest at the right, where the axis labels of a turned floor put 25 degC.
  EXPECT_GT(red.front().p1().x(), red.back().p2().x());
  EXPECT_LT(r.Text("-5°C")->Box.center().x(), r.Text("25°C")->Box.center().x());
  EXPECT_NEAR(r.Text("-5°C")->Box.center().y(), r.Text("25°C")->Box.center().y(), 1);

  // Layer numbers down the page in list order.
  std::vector<double> numberY;
  // Numbers count from 1 and the surface layer at position 0 takes the first, so the materials run
  // from 2 to LayerCount() - 1.
  for (int n = 2; n <= floor->LayerCount() - 1; ++n) {
    const TDrawnText *t = r.Text(QString::number(n));
    ASSERT_TRUE(t) << n;
    numberY.push_back(t->Box.center().y());
  }
  EXPECT_TRUE(std::is_sorted(numberY.begin(), numberY.end()));

  // The floor's own lines are labelled, and its inside resistance is the one shown as Rsi.
  EXPECT_TRUE(r.Text("Temperature"));
  EXPECT_TRUE(r.Text("Dewpoint"));
  EXPECT_TRUE(r.Text(Format("Rsi=%0.2f", floor->getInternalSurfaceResistance(id_ReturnUK))));
  EXPECT_TRUE(r.Text(Format("Rso=%0.2f", floor->zgetExternalSurfaceResistance(id_ReturnUK))));
}

TEST_F(ConstructionGraphTest, LayerWalkByElement) {
  // Which end of the list stands at the axis (first in the walk) and which way the bands go.
  const struct {
    UElementTypes Element;
    int FirstNumber; // the number of the first band drawn
    bool AcrossPage; // bands run left to right (else top to bottom or bottom to top)
  } cases[] = {
      {id_UWall, 4, true},      {id_BasementWall, 2, true}, {id_UFloor, 2, false},
      {id_UFlatRoof, 4, false}, {id_UCathRoof, 4, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Element);
    TConstruction con("C", "");
    con.ConstructionElement = c.Element;
    for (const char *name : {"A", "B", "C"})
      AddInner(con, Material(name, 50, 0.5, 8, 50));
    SetWinter(con, 20, 60, -2, 90);
    Calculate(con);
    ResetPrintState();
    const TGraphRecord r = DrawGraph(con);
    const TDrawnText *first = r.Text(QString::number(c.FirstNumber));
    // The three materials carry the numbers 2, 3 and 4, so 6 minus one end gives the other: 4 and
    // 2.
    const TDrawnText *last = r.Text(QString::number(6 - c.FirstNumber));
    ASSERT_TRUE(first && last);
    const QPointF step = last->Box.center() - first->Box.center();
    // Two bands of 50 mm lie between them, drawn at 1:2.
    if (c.AcrossPage) {
      // The centres lie 100 mm apart in the construction and 50 mm on paper. The limit of 40 mm
      // leaves room for rounding and is still more than one band's width of 25 mm.
      EXPECT_GT(step.x(), Ppi * MMToInches(40));
    } else {
      EXPECT_GT(std::abs(step.y()), Ppi * MMToInches(40));
      // Floors put the first band at the top, roofs at the bottom.
      EXPECT_EQ(step.y() > 0, c.Element == id_UFloor);
    }
    EXPECT_EQ(PrintState().RotationAngle, 0);
  }
}

// ---- Bands ----

TEST_F(ConstructionGraphTest, SecondPatternInsideComesFirstAndBothBandsAreNumbered) {
  TConstruction wall("Wall", "");
  wall.ConstructionElement = id_BasementWall; // walked from position 0: layer 1 first
  // The main pattern is 0, which draws nothing, so the second pattern's solid fill is the only
  // black rectangle to be found.
  TLayerParams p = Material("Insulated block", 100, 0.5, 0, 50);
  p.NewSecondPattern = 11;
  p.NewmmSecondPatternThickness = 25;
  p.NewSecondPatternInside = 1;
  AddInner(wall, p);
  SetWinter(wall, 20, 60, -2, 90);
  Calculate(wall);
  const TGraphRecord r = DrawGraph(wall);
  // The layer is one entry in the list but two bands in the drawing, and both carry its number 2.
  EXPECT_EQ(r.TextsMatching(QStringLiteral("^2$")).size(), 2u);
  // The solid band is 25 mm wide (at 1:1) and starts where the layer does.
  std::vector<QRectF> black;
  for (const TDrawnRect &d : r.Rects)
    if (d.Fill == QColor(Qt::black))
      black.push_back(d.Rect);
  ASSERT_EQ(black.size(), 1u);
  EXPECT_NEAR(black[0].width(), MMToInches(25) * Ppi, 2);
  const double axis = AxisX(r);
  double firstEdge = 1e9;
  // The nearest long vertical line beyond the axis is where the layer starts; the extra pixel
  // keeps the axis itself out.
  for (const TDrawnLine &l : r.Lines)
    if (Vertical(l.Line) && std::abs(l.Line.dy()) > Ppi && l.Line.x1() > axis + 1)
      firstEdge = std::min(firstEdge, l.Line.x1());
  EXPECT_NEAR(black[0].left(), firstEdge, 1.5);
}

TEST_F(ConstructionGraphTest, LayerWithoutThicknessTakesTenMillimetres) {
  TConstruction wall("Wall", "");
  wall.ConstructionElement = id_BasementWall;
  AddInner(wall, Material("Membrane", 0, 0, 11, 0));
  AddInner(wall, Material("Block", 90, 0.5, 8, 50));
  SetWinter(wall, 20, 60, -2, 90);
  Calculate(wall);
  // The substitute of 10 mm is part of the total: 10 + 90 = 100.
  ASSERT_DOUBLE_EQ(wall.GetTotalThickness(true), 100);
  const TGraphRecord r = DrawGraph(wall);
  std::vector<QRectF> black;
  for (const TDrawnRect &d : r.Rects)
    if (d.Fill == QColor(Qt::black))
      black.push_back(d.Rect);
  ASSERT_EQ(black.size(), 1u);
  EXPECT_NEAR(black[0].width(), MMToInches(10) * Ppi, 2);
  // The surface layer at position 0 has no width: its temperature segment is a vertical step.
  const std::vector<QLineF> red = r.LinesOf(Qt::red);
  // Two surface layers and two materials make four layers and so three segments.
  ASSERT_EQ(red.size(), 3u);
  EXPECT_TRUE(Vertical(red.front()));
}

TEST_F(ConstructionGraphTest, NothingThickDrawsNothingAndLeavesThePageUnturned) {
  TConstruction floor("Floor", "");
  floor.ConstructionElement = id_UFloor;
  // A start value other than 0 keeps the last check from passing merely because nothing touched
  // the angle.
  PrintState().RotationAngle = 45;
  const TGraphRecord r = DrawGraph(floor);
  EXPECT_TRUE(r.Lines.empty());
  EXPECT_TRUE(r.Texts.empty());
  EXPECT_EQ(PrintState().RotationAngle, 0);
}

TEST_F(ConstructionGraphTest, LeavesTheDrawingStateAsCallersExpect) {
  const auto roof = PitchedRoof();
  const TGraphRecord r = DrawGraph(*roof);
  const TPrintState &s = PrintState();
  EXPECT_EQ(s.RotationAngle, 0);
  EXPECT_TRUE(s.ThickLines);
  EXPECT_EQ(s.PenColour, QColor(Qt::black));
  // PrintY is left at the last dew-point height, inside the box.
  const std::vector<QLineF> blue = r.LinesOf(Qt::blue);
  ASSERT_FALSE(blue.empty());
  EXPECT_GT(s.PrintY, 0);
  EXPECT_LT(s.PrintY, s.PageHeightInches);
}

TEST_F(ConstructionGraphTest, GraphWindowHasMoreRoomThanAReportPage) {
  const auto wall = TimberFrameWall();
  // The height of 30 degrees on the axis. Both drawings share the same temperature range, so a
  // taller box shows up directly as a larger distance.
  const auto height = [](const TGraphRecord &r) {
    return r.Text("-5°C")->Box.center().y() - r.Text("25°C")->Box.center().y();
  };
  const double window = height(DrawGraph(*wall, A4WidthInches, -2));
  ResetPrintState();
  const double page = height(DrawGraph(*wall, A4WidthInches, 1));
  printtest::TImageCanvas measure(1, 1, Ppi);
  SetPrintFont(PrintFont());
  // The window's box is taller by six lines of text. PrintTextHeight returns inches, hence the
  // factor Ppi.
  EXPECT_NEAR(window - page, 6 * PrintTextHeight("Xy") * Ppi, 3);
}

// ---- Patterns ----

TEST_F(ConstructionGraphTest, EveryPatternDrawsInsideItsBand) {
  printtest::TImageCanvas canvas(8, 4, Ppi);
  const double bandWidth = 0.4;
  std::vector<QRect> bands;
  for (int kind = 0; kind <= 12; ++kind) {
    // Bands 0.4 inches wide with gaps of 0.15: the last one starts at 0.3 + 12 * 0.55 = 6.9 and
    // ends at 7.3, within the 8-inch canvas.
    const double left = 0.3 + kind * (bandWidth + 0.15);
    const TPatternRect rect{left, 0.5, left + bandWidth, 3.5};
    bands.push_back(QRect(QPoint(XToPixels(rect.Left), YToPixels(rect.Top)),
                          QPoint(XToPixels(rect.Right), YToPixels(rect.Bottom))));
    // Set anew for each band so that no pattern starts with a brush left behind by the one before.
    PrintState().BrushColour = Qt::white;
    PrintLayerPattern(kind, rect);
  }
  // One past the last pattern number must draw nothing; the final check of this test looks at this
  // corner.
  PrintLayerPattern(13, {7.9, 0.1, 8, 0.2});
  const QImage &image = canvas.Finish();
  KeepPicture(image, QStringLiteral("ConstructionGraph-patterns.png"));
  // Allowance for pen width and rounding at the edges: 0.015 * 150 is 2.25, rounded up to 3, plus
  // 2 makes 5 pixels.
  const int slack = RoundUp(0.015 * Ppi) + 2;
  for (int kind = 0; kind <= 12; ++kind) {
    SCOPED_TRACE(kind);
    const QRect band = bands[size_t(kind)];
    const QRect ink = printtest::InkBounds(image, band.adjusted(-slack, -slack, slack, slack));
    // Pattern 0 is the empty band, so it leaves before the size checks that need ink.
    if (kind == 0) {
      EXPECT_TRUE(ink.isNull());
      continue;
    }
    ASSERT_FALSE(ink.isNull());
    // It fills the band rather than a corner of it.
    EXPECT_GT(ink.width(), band.width() / 2);
    if (kind != 12) { // the stud is a box across the middle tenth
      EXPECT_GT(ink.height(), band.height() / 2);
    }
    EXPECT_TRUE(band.adjusted(-slack, -slack, slack, slack).contains(ink));
  }
  // Nothing between the bands: every pattern kept to its own.
  for (int kind = 0; kind < 12; ++kind) {
    // The gap of about 22 pixels loses the allowance on both sides, leaving a strip of about 11
    // that has to stay blank. The loop stops at 11 because each gap needs a band to its right.
    const QRect gap(QPoint(bands[size_t(kind)].right() + slack + 1, bands[0].top()),
                    QPoint(bands[size_t(kind + 1)].left() - slack - 1, bands[0].bottom()));
    EXPECT_TRUE(printtest::InkBounds(image, gap).isNull()) << kind;
  }
  // Starts a little left of the tiny band for number 13 and covers its full height.
  EXPECT_TRUE(printtest::InkBounds(image, QRect(XToPixels(7.85), 0, Ppi / 5, Ppi / 3)).isNull());
}

// The patterns are drawn in repeated steps across a band, so a width or height near zero, or a
// negative one, could keep a loop from finishing. Returning from every call is the whole check;
// the ink is not examined.
TEST_F(ConstructionGraphTest, PatternsOnUnusableBandsEnd) {
  printtest::TImageCanvas canvas(4, 4, Ppi);
  const TPatternRect unusable[] = {
      {1, 1, 1, 3},      // no width
      {1, 1, 3, 1.001},  // no height to speak of
      {1, 1, 0.5, 3},    // left of its left edge
      {1, 1, 3.5, 1.05}, // flatter than one division of its width
  };
  for (const TPatternRect &rect : unusable)
    for (int kind = 0; kind <= 12; ++kind)
      PrintLayerPattern(kind, rect);
  SUCCEED();
}

// ---- Whole graphs ----

TEST_F(ConstructionGraphTest, WallRoofAndFloorStayOnThePageWithoutTextOverlaps) {
  // Plain function pointers are enough here because the lambdas in the table capture nothing.
  const struct {
    const char *Name;
    std::unique_ptr<TConstruction> (*Build)();
  } cases[] = {
      {"wall", TimberFrameWall},
      {"roof", PitchedRoof},
      {"floor", GroundFloor},
      // Conditions a degree from the end of the scale where the surface labels stand.
      {"roof, cold outside",
       [] {
         auto c = PitchedRoof();
         // -4 lies one degree above the scale's end at -5, and 24 in the floor case one degree
         // below its end at 25, so the condition labels crowd the surface labels there.
         SetWinter(*c, 20, 60, -4, 95);
         Calculate(*c);
         return c;
       }},
      {"floor, warm inside",
       [] {
         auto c = GroundFloor();
         SetWinter(*c, 24, 50, -2, 90);
         Calculate(*c);
         return c;
       }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    const auto con = c.Build();
    ResetPrintState();
    const TGraphRecord r = DrawGraph(*con);
    const QRectF page(0, 0, A4WidthInches * Ppi, A4HeightInches * Ppi);
    for (const TDrawnText &t : r.Texts)
      EXPECT_TRUE(page.contains(t.Box)) << qPrintable(t.Text);
    for (const TDrawnLine &l : r.Lines)
      EXPECT_TRUE(page.contains(l.Line.p1()) && page.contains(l.Line.p2()));
    // The scale label stands clear of the drawing (its long lines: band edges, axis, frame).
    QRectF drawing;
    // Uniting the long lines gives the outline of the drawing. A line may run up or left, which
    // makes a rectangle of negative size, so it is normalized first; the empty start rectangle
    // adds nothing to the union.
    for (const TDrawnLine &l : r.Lines)
      if (l.Line.length() > Ppi)
        drawing |= QRectF(l.Line.p1(), l.Line.p2()).normalized();
    const std::vector<QString> scale = r.TextsMatching(QStringLiteral("^Scale "));
    ASSERT_EQ(scale.size(), 1u);
    EXPECT_FALSE(r.Text(scale[0])->Box.intersects(drawing));
    // Every text stands either inside the box or outside it, none across its sides (the frame
    // reaches 2.5 mm beyond them).
    const double frame = MMToInches(2.5) * Ppi;
    // Takes the frame's overhang of 2.5 mm, about 15 pixels, off each side to get back to the box.
    const QRectF box = drawing.adjusted(frame, frame, -frame, -frame);
    for (const TDrawnText &t : r.Texts) {
      // One pixel less on each side, so that a text merely touching an edge does not count as
      // crossing it.
      const QRectF inner = t.Box.adjusted(1, 1, -1, -1);
      EXPECT_TRUE(box.contains(inner) || !box.intersects(inner)) << qPrintable(t.Text);
    }
    // Starting b after a compares each pair once and never a text with itself.
    for (size_t a = 0; a < r.Texts.size(); ++a)
      for (size_t b = a + 1; b < r.Texts.size(); ++b)
        EXPECT_FALSE(r.Texts[a].Box.adjusted(1, 1, -1, -1).intersects(r.Texts[b].Box))
            << qPrintable(r.Texts[a].Text) << " / " << qPrintable(r.Texts[b].Text);
    ResetPrintState();
    KeepPicture(RenderGraph(*con),
                QStringLiteral("ConstructionGraph-%1.png").arg(QString(c.Name).replace(", ", "-")));
  }
}

TEST_F(ConstructionGraphTest, EveryTextStandsBetweenTheSideMargins) {
  // Wraps a builder so that its construction gets a colder winter and is calculated again. The
  // returned lambda captures the builder, so it cannot become a plain function pointer, and the
  // table below holds std::function.
  const auto cold = [](std::unique_ptr<TConstruction> (*Build)()) {
    return [Build] {
      auto c = Build();
      // Labels down to -15°C, the widest the scale prints.
      SetWinter(*c, 20, 60, -12, 95);
      Calculate(*c);
      return c;
    };
  };
  const struct {
    const char *Name;
    std::function<std::unique_ptr<TConstruction>()> Build;
  } cases[] = {{"wall", TimberFrameWall},        {"roof", PitchedRoof},
               {"floor", GroundFloor},           {"cold wall", cold(TimberFrameWall)},
               {"cold roof", cold(PitchedRoof)}, {"cold floor", cold(GroundFloor)}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    const auto con = c.Build();
    ResetPrintState();
    const TGraphRecord r = DrawGraph(*con);
    // Margins are in inches and the records in pixels. The right limit is measured from the left
    // edge of the page.
    const double left = LeftMarginInches(false) * Ppi;
    const double right = (A4WidthInches - RightMarginInches(false)) * Ppi;
    ASSERT_FALSE(r.TextsMatching(QStringLiteral("°C$")).empty());
    for (const TDrawnText &t : r.Texts) {
      EXPECT_GE(t.Box.left(), left - 0.5) << qPrintable(t.Text);
      EXPECT_LE(t.Box.right(), right + 0.5) << qPrintable(t.Text);
    }
    for (const TDrawnLine &l : r.Lines) {
      EXPECT_GE(std::min(l.Line.x1(), l.Line.x2()), left - 0.5);
      EXPECT_LE(std::max(l.Line.x1(), l.Line.x2()), right + 0.5);
    }
  }
}

TEST_F(ConstructionGraphTest, PdfCarriesTheLabels) {
  QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath("graph.pdf");
  const auto wall = TimberFrameWall();
  {
    // The block destroys the painter and then the writer, so the file is complete before it is
    // opened for reading.
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Zero margins put the painter's origin at the corner of the sheet, leaving the graph's own
    // margins as the only ones.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    QPainter painter(&writer);
    // The resolution must equal the writer's 300, or lengths in inches would come out at the wrong
    // size.
    BeginPrintPage(&painter, 1, 300, 300);
    PrintConstructionGraph(0, &painter, 1, *wall, id_ReturnUK);
  }
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
  const QString text = pdf.getAllText(0).text();
  // Parts of labels, without their leading spaces and without the scale's number, so the check
  // depends neither on how the reader returns blanks nor on the scale chosen for A4.
  for (const QString &expected :
       {QStringLiteral("Scale 1:"), QStringLiteral("25°C"), QStringLiteral("-5°C"),
        QStringLiteral("Internal"), QStringLiteral("External"), QStringLiteral("Inside"),
        QStringLiteral("Outside"),
        Format("Rsi=%0.2f", wall->getInternalSurfaceResistance(id_ReturnUK)),
        Format("Rso=%0.2f", wall->zgetExternalSurfaceResistance(id_ReturnUK))})
    EXPECT_TRUE(text.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(text);
}
