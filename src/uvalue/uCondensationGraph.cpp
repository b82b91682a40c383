/*
 * Paints a section through a construction for one season: a band with a hatch for each layer, the
 * temperature and dew-point lines across them, and an axis, captions and legend. A request goes
 * from RenderGraphToPNGBytes or a caller's own painter to DrawGraph, which picks a layout from the
 * construction element, and then to DrawModernGraph, which does the drawing. Two mappings set
 * there, temperature to canvas and thickness to canvas, place the grid, bands and lines, so these
 * stay aligned. The small helpers share the painter's pen, brush and font and mostly leave them
 * changed, so a pen is set before lines are drawn. Painting order matters, because the opaque
 * bands cover what lies beneath them.
 */
#include "uCondensationGraph.h"

#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uDiagramFont.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr int WinterSeason = 0; // id_Winter of Seasons

// Qt measures dashes in pen widths; the graph gives them in canvas units.
QPen Stroke(QRgb colour, double width, double on = 0, double off = 0) {
  QPen pen(QColor::fromRgba(colour), width);
  // A square cap would extend each dash by half the pen width at both ends and eat into the gaps.
  pen.setCapStyle(Qt::FlatCap);
  // With on = 0 the line stays solid. A width of 4 with 10 on and 6 off becomes the pattern 2.5,
  // 1.5, so width must not be zero for a dashed pen.
  if (on > 0)
    pen.setDashPattern({on / width, off / width});
  return pen;
}

// The y argument is the text baseline, not its top. The painter keeps this font and pen
// afterwards, so set the pen again before drawing lines.
void DrawText(QPainter &p, double x, double baseline, const QString &text, double size, bool bold,
              QRgb colour) {
  p.setFont(DiagramFont(size, bold, p.device()));
  p.setPen(QColor::fromRgba(colour));
  p.drawText(QPointF(x, baseline), text);
}

// Measures with the same font and device as DrawText; otherwise right-aligned and centred labels
// would drift on devices of another resolution.
double TextWidth(QPainter &p, const QString &text, double size, bool bold) {
  return QFontMetricsF(DiagramFont(size, bold, p.device()), p.device()).horizontalAdvance(text);
}

// (x, y) is the visual centre of the text.
void DrawCentredText(QPainter &p, double x, double y, const QString &text, double size, bool bold,
                     QRgb colour) {
  // Putting the baseline a third of the size below y roughly centres digits and capitals: size 18
  // gives a baseline 6 below y.
  DrawText(p, x - TextWidth(p, text, size, bold) / 2, y + size / 3, text, size, bold, colour);
}

void Line(QPainter &p, double x1, double y1, double x2, double y2) {
  p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void Dot(QPainter &p, double x, double y, double r) {
  p.drawEllipse(QPointF(x, y), r, r);
}

// Each line moves right by the box height as it climbs, so it runs at 45 degrees. Starting one
// height left of the box fills the top left corner, and the caller's clip has to cut off what
// falls outside.
void DiagonalsUp(QPainter &p, const QRectF &b, double step) {
  const double H = b.height();
  for (double x = b.left() - H; x < b.right(); x += step)
    Line(p, x, b.bottom(), x + H, b.top());
}

void DiagonalsDown(QPainter &p, const QRectF &b, double step) {
  const double H = b.height();
  for (double x = b.left() - H; x < b.right(); x += step)
    Line(p, x, b.top(), x + H, b.bottom());
}

void HorizontalLines(QPainter &p, const QRectF &b, double step) {
  for (double y = b.top(); y < b.bottom(); y += step)
    Line(p, b.left(), y, b.right(), y);
}

// Here from is an absolute canvas position, not an offset from the box.
void VerticalLines(QPainter &p, const QRectF &b, double from, double step) {
  for (double x = from; x < b.right(); x += step)
    Line(p, x, b.top(), x, b.bottom());
}

// Courses of `course` height with joints every `joint`, offset by half on odd courses.
void Masonry(QPainter &p, const QRectF &b, double course, double joint) {
  int row = 0;
  for (double y = b.top(); y < b.bottom(); y += course, ++row) {
    Line(p, b.left(), y, b.right(), y);
    // The last course may be cut short, so its joints end at the bottom of the box.
    const double y2 = std::min(y + course, b.bottom());
    // With a joint spacing of 44, even courses have joints at 0, 44, 88 from the left and odd ones
    // at 22, 66, 110.
    for (double x = b.left() + (row % 2 ? joint / 2 : 0); x < b.right(); x += joint)
      Line(p, x, y, x, y2);
  }
}

// The top, left and oddLeft values are offsets from the box; odd rows start at oddLeft to stagger
// the dots. The limits reach one radius past the right and bottom edges, so dots cut by an edge
// are still drawn. The painter is left without a pen.
void DotGrid(QPainter &p, const QRectF &b, double top, double rowStep, double left, double oddLeft,
             double colStep, double radius, QRgb colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgba(colour));
  int row = 0;
  for (double y = b.top() + top; y < b.bottom() + radius; y += rowStep, ++row)
    for (double x = b.left() + (row % 2 ? oddLeft : left); x < b.right() + radius; x += colStep)
      Dot(p, x, y, radius);
  p.setBrush(Qt::NoBrush);
}

// Draws over an already filled band and may run past its edges, so the caller sets the clip
// beforehand and restores the painter afterwards.
void DrawHatch(QPainter &p, const QRectF &b, int pattern, QRgb colour) {
  p.setPen(Stroke(colour, 1));
  p.setBrush(Qt::NoBrush);
  const double L = b.left(), T = b.top(), R = b.right(), B = b.bottom(), H = b.height();
  int kind = pattern;
  // Numbers without a drawing of their own share six families by remainder: 13 gives 101
  // (horizontal lines), 16 gives 104 (a grid) and 24 gives 100 (diagonals). A negative number
  // matches no case and stays plain.
  if ((pattern >= 13 && pattern <= 17) || pattern == 19 || pattern > 22)
    kind = 100 + pattern % 6; // generic families
  switch (kind) {
  case 0:
  case 18:
  case 21:
  case 100:
    DiagonalsUp(p, b, 18);
    break;
  case 1:
    VerticalLines(p, b, L + 40, 40);
    break;
  case 2: // mineral wool
    for (double y = T + 10; y < B; y += 14) {
      QPainterPath path(QPointF(L, y));
      bool down = true;
      for (double x = L; x <= R;) {
        // The step comes before the point is added, so the zigzag ends up to 10 beyond the right
        // edge and leaves no gap there; the clip removes the excess.
        x += 10;
        path.lineTo(x, down ? y + 3 : y - 3);
        down = !down;
      }
      p.drawPath(path);
    }
    break;
  case 3:
    DotGrid(p, b, 3, 6, 3, 6, 6, 0.9, colour);
    break;
  case 5:
  case 22: {
    int row = 0;
    // Dashes 8 long repeat every 20, and rows shift by 0, 6 and 12 in turn before the pattern
    // starts again.
    for (double y = T + 6; y < B; y += 9, ++row)
      for (double x = L + (row % 3) * 6; x < R; x += 20)
        Line(p, x, y, x + 8, y);
    break;
  }
  case 6: {
    p.setPen(Stroke(colour, 1.5, 6, 3));
    const QPointF c = b.center();
    Line(p, L, c.y(), R, c.y());
    Line(p, c.x(), T, c.x(), B);
    break;
  }
  case 7:
    Masonry(p, b, 16, 44);
    break;
  case 8:
    Masonry(p, b, 40, 60);
    break;
  case 9:
    Masonry(p, b, 40, 60);
    // The dots must follow the masonry, because DotGrid switches the pen off and lines drawn after
    // it would not show.
    DotGrid(p, b, 8, 14, 10, 19, 18, 0.8, colour);
    break;
  case 10:
    DotGrid(p, b, 5, 10, 5, 10, 10, 0.9, colour);
    break;
  case 12: {
    // The crossed box takes the middle tenth of the height: in a band 200 high it runs from 90 to
    // 110 below the top.
    const QRectF strip(QPointF(L, T + 0.45 * H), QPointF(R, T + 0.55 * H));
    p.drawRect(strip);
    Line(p, strip.left(), strip.top(), strip.right(), strip.bottom());
    Line(p, strip.left(), strip.bottom(), strip.right(), strip.top());
    break;
  }
  case 101:
    HorizontalLines(p, b, 18);
    break;
  case 102:
    VerticalLines(p, b, L, 18);
    break;
  case 103:
    DiagonalsDown(p, b, 18);
    break;
  case 104:
    VerticalLines(p, b, L, 36);
    HorizontalLines(p, b, 36);
    break;
  case 105:
    DiagonalsUp(p, b, 36);
    DiagonalsDown(p, b, 36);
    break;
  default: // 4, 11, 20: plain
    break;
  }
}

// The comparison is case-sensitive and finds a word anywhere in the name, even inside a longer
// word, so the caller passes a lower-case name and lower-case words.
bool ContainsAny(const QString &name, std::initializer_list<const char *> words) {
  for (const char *w : words)
    if (name.contains(QLatin1String(w)))
      return true;
  return false;
}

// "batt" as a word of its own, not the start of "batten".
bool ContainsBatt(const QString &name) {
  // The search goes on after a rejected hit, so "batten and batt" still matches through its second
  // word. At the end of the name mid returns fewer than six characters, which differ from "batten"
  // and count as a match.
  for (qsizetype i = name.indexOf(QLatin1String("batt")); i >= 0;
       i = name.indexOf(QLatin1String("batt"), i + 1))
    if (name.mid(i, 6) != QLatin1String("batten"))
      return true;
  return false;
}

// Start and end follow the drawing direction, from the left or the top, and not the above and
// below of the layer.
struct TSeasonValues {
  double TempStart, TempEnd, DewStart, DewEnd;
};

// The fields without a prefix hold the winter values and the Sum ones the summer values. With
// belowAtStart both pairs swap together, so the temperature and dew-point lines keep the same
// direction through the layer.
TSeasonValues SeasonValues(const TLayer &l, bool winter, bool belowAtStart) {
  const double tAbove = winter ? l.InterfaceTempAbove : l.SumInterfaceTempAbove;
  const double tBelow = winter ? l.InterfaceTempBelow : l.SumInterfaceTempBelow;
  const double dAbove = winter ? l.DewTempAbove : l.SumDewTempAbove;
  const double dBelow = winter ? l.DewTempBelow : l.SumDewTempBelow;
  if (belowAtStart)
    return {tBelow, tAbove, dBelow, dAbove};
  return {tAbove, tBelow, dAbove, dBelow};
}

} // namespace

// Colours are 0xAARRGGBB. Both background colours are opaque here, which RenderGraphToPNGBytes
// tests when it encodes the image.
TGraphColors TGraphColors::Default() {
  TGraphColors c;
  c.BackgroundTop = 0xFFF8F8F8;
  c.BackgroundBottom = 0xFFFFFFFF;
  c.TitleText = 0xFF303030;
  c.SubtitleText = 0xFF606060;
  c.TemperatureLine = 0xFFB02020;
  c.DewPointLine = 0xFF2E75B6;
  c.GridLine = 0xFFDDDDDD;
  c.TickLabel = 0xFF606060;
  c.LayerBorder = 0xFFD8D8D8;
  c.LayerSeparator = 0xFFC0C0C0;
  c.LayerNumberText = 0xFF606060;
  c.HatchLine = 0xFFE0E0E0;
  c.InsideOutsideText = 0xFF404040;
  c.LegendText = 0xFF404040;
  c.FrameColor = 0xFF808080;
  // The position in this list is the pattern number from GetLayerPattern, 0 to 22, so an entry
  // inserted or removed in the middle recolours the patterns after it.
  c.PatternFills = {0xFFF5F5F5, 0xFFFCF6DF, 0xFFFBEFD2, 0xFFEDE3D0, 0xFFF7F5F0, 0xFFE8D9BE,
                    0xFFB0B8C0, 0xFFC1553A, 0xFFB8B8B8, 0xFFD8D8D0, 0xFFAFAFAF, 0xFF202020,
                    0xFFF0EDE5, 0xFFF5F5F5, 0xFFF5F5F5, 0xFFF5F5F5, 0xFFF5F5F5, 0xFFF5F5F5,
                    0xFFF5F5F5, 0xFFF5F5F5, 0xFFFAFAFA, 0xFFF3F6F8, 0xFFEEDFC4};
  return c;
}

// Floors and roofs are drawn as vertical stacks with different axis settings. Other elements, and
// the -1 that DrawGraph passes when there is no construction, get the horizontal layout.
TGraphLayout TCondensationGraph::GetLayoutForElement(int ConstructionElement) {
  switch (ConstructionElement) {
  case id_UFloor:
  case id_USuspendedGroundFloor:
  case id_USolidGroundFloorz:
  case id_BasementFloor:
    return {goVertical, false, true, false, true};
  case id_UFlatRoof:
  case id_UPitchedRoofz:
  case id_UCathRoof:
  case id_BRE443PitchedRoofInsulationAtCeilingz:
  case id_BRE443PitchedRoofInsulationAtRafterFlatCeilingz:
    return {goVertical, false, false, true, false};
  default:
    return {goHorizontal, true, false, false, true};
  }
}

// The margins leave room for the title, tick labels, captions and legend. Both vertical variants
// take 295 off the height (215 + 80 or 185 + 110), so moving the axis shifts the plot without
// resizing it. Bounds must exceed 230 by 230 for the horizontal layout, or 160 by 295 for the
// vertical one, to leave a plot with a positive size.
QRectF TCondensationGraph::GetPlotArea(const QRectF &B, TGraphOrientation Orientation,
                                       bool AxisAtTop) {
  if (Orientation == goHorizontal)
    return QRectF(QPointF(B.left() + 150, B.top() + 105),
                  QPointF(B.right() - 80, B.bottom() - 125));
  if (AxisAtTop)
    return QRectF(QPointF(B.left() + 80, B.top() + 215), QPointF(B.right() - 80, B.bottom() - 80));
  return QRectF(QPointF(B.left() + 80, B.top() + 185), QPointF(B.right() - 80, B.bottom() - 110));
}

// Widens a running minimum and maximum over the inside and outside temperatures and the four
// values of each layer. On false the outputs are not a usable range.
bool TCondensationGraph::GetTemperatureRange(const TConstruction *Construction, int Season,
                                             double &Minimum, double &Maximum) {
  Minimum = 9999;
  Maximum = -9999;
  if (!Construction)
    return false;
  const bool winter = Season == WinterSeason;
  auto fold = [&](double v) {
    // With the running value as first argument a NaN compares false and is skipped; swapping the
    // arguments would let it through.
    Minimum = std::min(Minimum, v);
    Maximum = std::max(Maximum, v);
  };
  fold(winter ? Construction->InternalWntTemp : Construction->InternalSumTemp);
  fold(winter ? Construction->ExternalWntTemp : Construction->ExternalSumTemp);
  for (int i = 0; i < Construction->LayerCount(); ++i)
    if (const TLayer *l = Construction->Layer(i)) {
      // The direction does not matter for a minimum and maximum, so the layout's setting is not
      // needed here.
      const TSeasonValues v = SeasonValues(*l, winter, false);
      fold(v.TempStart);
      fold(v.TempEnd);
      fold(v.DewStart);
      fold(v.DewEnd);
    }
  // If no number was folded in, the starting values 9999 and -9999 are still there and fail this
  // test; infinite values fail the last two.
  if (Minimum > 9000 || Maximum < -9000 || !std::isfinite(Minimum) || !std::isfinite(Maximum))
    return false;
  // Rounds outwards to a multiple of 5 and adds 5 more: 2.3 to 21 becomes -5 to 30. Even a single
  // temperature, 20 to 20, gives 15 to 25, so DrawModernGraph never divides by a zero span.
  Minimum = std::floor(Minimum / 5) * 5 - 5;
  Maximum = std::ceil(Maximum / 5) * 5 + 5;
  return true;
}

// Aims at about seven intervals and rounds the step up to 1, 2, 5 or 10 times a power of ten. For
// -5 to 30 the raw step is 5 and stays 5; for -10 to 30 it is 5.7 and becomes 10.
double TCondensationGraph::GetAxisStep(double Minimum, double Maximum) {
  const double x = (Maximum - Minimum) / 7;
  // Written as a negation so that NaN is caught as well as an empty or reversed range; the
  // logarithm below needs a positive number.
  if (!(x > 0))
    return 5;
  const double m = std::pow(10.0, std::floor(std::log10(x)));
  const double f = x / m;
  if (f <= 1)
    return m;
  if (f <= 2)
    return 2 * m;
  if (f <= 5)
    return 5 * m;
  return 10 * m;
}

std::vector<double> TCondensationGraph::GetAxisTicks(double Minimum, double Maximum) {
  const double step = GetAxisStep(Minimum, Maximum);
  std::vector<double> ticks;
  // The first tick is the lowest multiple of the step inside the range, so ticks fall on round
  // numbers even if Minimum does not.
  const double first = std::ceil(Minimum / step) * step;
  // Each tick is worked out from the first one, so rounding errors do not add up. The cap ends the
  // loop if Maximum is NaN, when the test below is never true.
  for (int k = 0; k < 10000; ++k) {
    const double t = first + k * step + 0.0; // + 0.0 turns -0 into 0
    // The small tolerance keeps a last tick that rounding has pushed just above Maximum.
    if (t > Maximum + step / 100)
      break;
    ticks.push_back(t);
  }
  return ticks;
}

// Whole degrees are enough for the graph's own axis: its range spans at least 10 between multiples
// of 5, so the step is 2 or more.
QString TCondensationGraph::GetTickLabel(double Tick) {
  return FormatFloat(QStringLiteral("0"), Tick) + QStringLiteral("°C");
}

// Gives the layer's share of the drawing, not its true thickness. A missing layer, or one with
// zero or negative thickness, counts as 4.
double TCondensationGraph::GetLayerDrawThickness(const TLayer *Layer) {
  const double mm = Layer ? std::max(0.0, Layer->GetmmThickness()) : 0;
  return std::max(4.0, mm); // thin layers and films stay visible
}

// The layer type decides first, then words in the name, and last the layer's own pattern number.
// The first match wins, so the order of the word tests is part of the result.
int TCondensationGraph::GetLayerPattern(const TLayer *Layer) {
  if (!Layer)
    return 0;
  switch (Layer->LayerType) {
  case id_Membrane:
    return 6;
  case id_UnVentedClearCavityz:
  case id_LoftSpace:
  case id_BridgedCavity:
  case id_VentedClearCavityz:
  case id_VentedClearCavity6946_2007:
  case id_SlightlyVentedCavity6946_2007:
    return 21;
  case id_ExtAirSurface:
  case id_IntAirSurface:
  case id_AuzSubfloorAirFilm:
    return 20;
  case id_TimberFloorDeck:
    return 22;
  case id_BridgedFloorSlab:
  case id_BridgedFloorSlabScreed:
    return 10;
  default:
    break;
  }
  const QString n = Layer->LayerName.toLower();
  if (ContainsAny(n, {"membrane", "vapour", "vapor", "vcl", "dpm"}))
    return 6;
  if (ContainsAny(n, {"surface resistance"}))
    return 20;
  if (ContainsAny(n, {"airspace", "air space", "cavity"}))
    return 21;
  // "Timber batten" fails this test and reaches the timber words further down, where it gets 22.
  if (ContainsBatt(n) ||
      ContainsAny(n, {"wool", "quilt", "loose fill", "mineral fibre", "mineral fiber"}))
    return 2;
  if (ContainsAny(n, {"eps", "pir", "phenolic", "rigid insulation", "foam", "vandrell", "pennock"}))
    return 1;
  if (ContainsAny(n, {"brick"}))
    return 7;
  // Must stay ahead of the "block" test, which would also match "lightweight block" and return 8.
  if (ContainsAny(n, {"aircrete", "corbelt", "lightweight block"}))
    return 9;
  // Comes before the concrete test, so "dense concrete block" is drawn as blockwork and not as
  // poured concrete.
  if (ContainsAny(n, {"block"}))
    return 8;
  if (ContainsAny(n, {"plasterboard", "wallboard", "plavex", "gypsum", "skim"}))
    return 4;
  if (ContainsAny(n, {"render", "stucco", "pebbledash", "harl"}))
    return 3;
  if (ContainsAny(n, {"sarking", "joist", "batten", "stud", "rafter"}))
    return 22;
  if (ContainsAny(n, {"plywood", "chipboard", "osb", "particleboard"}))
    return 5;
  if (ContainsAny(n, {"concrete", "screed"}))
    return 10;
  // A stored number outside 1 to 12 falls back to the plain diagonals of pattern 0.
  return Layer->Pattern >= 1 && Layer->Pattern <= 12 ? Layer->Pattern : 0;
}

// A caller's colour table may be shorter than the default one: a number outside it takes the first
// entry, and an empty table gives white.
QRgb TCondensationGraph::PatternFill(const TGraphColors &AColors, int Pattern) {
  if (AColors.PatternFills.empty())
    return 0xFFFFFFFF;
  if (Pattern < 0 || Pattern >= int(AColors.PatternFills.size()))
    return AColors.PatternFills[0];
  return AColors.PatternFills[size_t(Pattern)];
}

void TCondensationGraph::DrawGraph(QPainter &ACanvas, const QRectF &Bounds, int Season,
                                   int AustralianHeatflowInOutType,
                                   const TConstruction *Construction) const {
  DrawGraph(ACanvas, Bounds, Season, AustralianHeatflowInOutType, Construction,
            TGraphColors::Default());
}

void TCondensationGraph::DrawGraph(QPainter &ACanvas, const QRectF &Bounds, int Season,
                                   int AustralianHeatflowInOutType,
                                   const TConstruction *Construction,
                                   const TGraphColors &AColors) const {
  const TGraphLayout g =
      GetLayoutForElement(Construction ? int(Construction->ConstructionElement) : -1);
  DrawModernGraph(ACanvas, Bounds, Season, AustralianHeatflowInOutType, Construction, g.Orientation,
                  g.AReverseLayers, g.AxisAtTop, g.AReverseTempAxis, g.AUseBelowAtStart, AColors);
}

void TCondensationGraph::DrawModernGraph(QPainter &ACanvas, const QRectF &Bounds, int Season,
                                         int AustralianHeatflowInOutType,
                                         const TConstruction *Construction,
                                         TGraphOrientation Orientation, bool AReverseLayers,
                                         bool AxisAtTop, bool AReverseTempAxis,
                                         bool AUseBelowAtStart) const {
  DrawModernGraph(ACanvas, Bounds, Season, AustralianHeatflowInOutType, Construction, Orientation,
                  AReverseLayers, AxisAtTop, AReverseTempAxis, AUseBelowAtStart,
                  TGraphColors::Default());
}

void TCondensationGraph::DrawModernGraph(QPainter &p, const QRectF &B, int Season,
                                         int /*AustralianHeatflowInOutType*/,
                                         const TConstruction *Construction,
                                         TGraphOrientation Orientation, bool AReverseLayers,
                                         bool AxisAtTop, bool AReverseTempAxis,
                                         bool AUseBelowAtStart, const TGraphColors &C) const {
  // Matched by a restore on both ways out, so the caller's pen, font, clip and hints survive the
  // call.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  const bool winter = Season == WinterSeason;
  const bool horizontal = Orientation == goHorizontal;
  if (horizontal)
    AxisAtTop = AReverseTempAxis = false; // both belong to the vertical layout

  // Background.
  QLinearGradient gradient(QPointF(0, B.top()), QPointF(0, B.bottom()));
  gradient.setColorAt(0, QColor::fromRgba(C.BackgroundTop));
  gradient.setColorAt(1, QColor::fromRgba(C.BackgroundBottom));
  gradient.setSpread(QGradient::PadSpread);
  p.fillRect(B, gradient);

  // Title and subtitle.
  const QString title =
      Construction ? Construction->ConstructionName : QStringLiteral("Construction graph");
  DrawText(p, B.left() + 45, B.top() + 30 + 22, title, 22, true, C.TitleText);
  DrawText(p, B.left() + 47, B.top() + 62 + 11,
           winter ? QStringLiteral("Winter temperature and dew-point profile")
                  : QStringLiteral("Summer temperature and dew-point profile"),
           11, false, C.SubtitleText);

  // Plot area and temperature range; without a range nothing more is drawn.
  const QRectF P = GetPlotArea(B, Orientation, AxisAtTop);
  double tMin, tMax;
  // This also catches a null construction, which is why Construction can be used without a test
  // further down. The background and title are already painted by then.
  if (!GetTemperatureRange(Construction, Season, tMin, tMax)) {
    p.restore();
    return;
  }
  // Maps a temperature onto the plot: with a range of -5 to 30, 12.5 lands in the middle. Canvas y
  // grows downwards, so the horizontal layout measures up from the bottom; a reversed axis
  // measures from the right.
  const auto tempPos = [&](double T) {
    const double s = (T - tMin) / (tMax - tMin);
    if (horizontal)
      return P.bottom() - s * (P.bottom() - P.top());
    return AReverseTempAxis ? P.right() - s * (P.right() - P.left())
                            : P.left() + s * (P.right() - P.left());
  };

  // Temperature axis; the opaque bands cover the grid inside the plot later.
  {
    const QPen grid = Stroke(C.GridLine, 1, 2, 3);
    const QPen tick = Stroke(C.TickLabel, 1);
    for (double t : GetAxisTicks(tMin, tMax)) {
      const QString label = GetTickLabel(t);
      const double v = tempPos(t);
      if (horizontal) {
        p.setPen(grid);
        Line(p, P.left(), v, P.right(), v);
        p.setPen(tick);
        Line(p, P.left() - 8, v, P.left(), v);
        DrawText(p, P.left() - 15 - TextWidth(p, label, 14, false), v + 14.0 / 3, label, 14, false,
                 C.TickLabel);
      } else {
        p.setPen(grid);
        Line(p, v, P.top(), v, P.bottom());
        p.setPen(tick);
        const double w = TextWidth(p, label, 14, false);
        if (AxisAtTop) {
          Line(p, v, P.top() - 8, v, P.top());
          DrawText(p, v - w / 2, P.top() - 15, label, 14, false, C.TickLabel);
        } else {
          Line(p, v, P.bottom(), v, P.bottom() + 8);
          DrawText(p, v - w / 2, P.bottom() + 15 + 14, label, 14, false, C.TickLabel);
        }
      }
    }
  }

  // Layer bands and profile lines.
  const int count = Construction->LayerCount();
  // Maps the drawing position to the layer index: three reversed layers give 2, 1, 0. The max
  // keeps a negative count from turning into a huge size.
  std::vector<int> order(size_t(std::max(0, count)));
  for (int i = 0; i < count; ++i)
    order[size_t(i)] = AReverseLayers ? count - 1 - i : i;
  double total = 0;
  for (int i : order)
    total += GetLayerDrawThickness(Construction->Layer(i));
  // Guards the division by total in layerPos. Each entry counts for at least 4, so total is zero
  // only when there are no layers.
  if (total > 0) {
    const double axisStart = horizontal ? P.left() : P.top();
    const double axisLength = horizontal ? P.width() : P.height();
    // Turns accumulated thickness into a canvas position: 50 out of a total of 200 on an axis 400
    // long lies 100 from its start.
    const auto layerPos = [&](double c) { return axisStart + c / total * axisLength; };
    double c = 0;
    for (int i : order) {
      const TLayer *l = Construction->Layer(i);
      const double thick = GetLayerDrawThickness(l);
      const double a = layerPos(c), b = layerPos(c + thick);
      // Advances before the null test, so a missing layer leaves a gap here and the later bands
      // still line up with the profile lines, which count the same way.
      c += thick;
      if (!l)
        continue;
      double lo = std::min(a, b), hi = std::max(a, b);
      // A very thin layer in a thick construction could shrink below a visible width, so the band
      // gets at least 2 units.
      if (hi - lo < 2)
        hi = lo + 2;
      const QRectF band = horizontal ? QRectF(QPointF(lo, P.top()), QPointF(hi, P.bottom()))
                                     : QRectF(QPointF(P.left(), lo), QPointF(P.right(), hi));
      const int pattern = GetLayerPattern(l);
      p.setPen(Stroke(C.LayerBorder, 1));
      p.setBrush(QColor::fromRgba(PatternFill(C, pattern)));
      p.drawRect(band);
      p.setBrush(Qt::NoBrush);
      p.save();
      // Hatches overshoot the band and this clip cuts them off. It intersects with any clip the
      // caller has set, and the restore below removes it again.
      p.setClipRect(band, Qt::IntersectClip);
      DrawHatch(p, band, pattern, C.HatchLine);
      p.restore();
      p.setPen(Stroke(C.LayerSeparator, 2));
      if (horizontal)
        Line(p, b, P.top(), b, P.bottom());
      else
        Line(p, P.left(), b, P.right(), b);
      // Numbers follow the construction's own order, so with reversed layers they count down from
      // left to right.
      const QString number = QString::number(i + 1);
      if (horizontal) {
        DrawCentredText(p, (a + b) / 2, P.top() - 18, number, 14, false, C.LayerNumberText);
      } else {
        DrawText(p, P.left() - 22 - TextWidth(p, number, 14, false), (a + b) / 2 + 14.0 / 3, number,
                 14, false, C.LayerNumberText);
      }
    }

    // The first pass draws temperature and the second dew point. Both wait until all bands are
    // painted, since the opaque fills would hide them.
    for (int line = 0; line < 2; ++line) {
      QPainterPath path;
      bool started = false;
      double c2 = 0;
      for (int i : order) {
        const TLayer *l = Construction->Layer(i);
        const double thick = GetLayerDrawThickness(l);
        const double a = layerPos(c2), b = layerPos(c2 + thick);
        c2 += thick;
        if (!l)
          continue;
        const TSeasonValues v = SeasonValues(*l, winter, AUseBelowAtStart);
        const double start = line == 0 ? v.TempStart : v.DewStart;
        const double end = line == 0 ? v.TempEnd : v.DewEnd;
        const QPointF p1 = horizontal ? QPointF(a, tempPos(start)) : QPointF(tempPos(start), a);
        const QPointF p2 = horizontal ? QPointF(b, tempPos(end)) : QPointF(tempPos(end), b);
        if (!started)
          path.moveTo(p1);
        else
          path.lineTo(p1);
        started = true;
        path.lineTo(p2);
      }
      QPen pen = line == 0 ? Stroke(C.TemperatureLine, 5) : Stroke(C.DewPointLine, 4, 10, 6);
      // Replaces the flat cap from Stroke. On the dew-point line the round ends add 2 on each
      // side, so dashes of 10 with gaps of 6 appear as about 14 and 2.
      pen.setCapStyle(Qt::RoundCap);
      pen.setJoinStyle(Qt::MiterJoin);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      p.drawPath(path);
    }
  }

  // Inside and Outside.
  const QString inside = QStringLiteral("Inside"), outside = QStringLiteral("Outside");
  // The captions have fixed places and do not look at AReverseLayers or AUseBelowAtStart. Whoever
  // calls this directly must choose flags that put the inner layers at the end marked Inside.
  if (horizontal) {
    DrawText(p, P.left() - 20 - TextWidth(p, inside, 18, true), P.bottom() + 35, inside, 18, true,
             C.InsideOutsideText);
    DrawText(p, P.right() + 20, P.bottom() + 35, outside, 18, true, C.InsideOutsideText);
  } else {
    const double mid = P.center().x();
    if (AxisAtTop) {
      // The larger distance clears the tick labels, which are on this side when the axis is at the
      // top; the other branch does the same below the plot.
      DrawCentredText(p, mid, P.top() - 90, inside, 18, true, C.InsideOutsideText);
      DrawCentredText(p, mid, P.bottom() + 18, outside, 18, true, C.InsideOutsideText);
    } else {
      DrawCentredText(p, mid, P.top() - 20, outside, 18, true, C.InsideOutsideText);
      DrawCentredText(p, mid, P.bottom() + 55, inside, 18, true, C.InsideOutsideText);
    }
  }

  // Legend.
  {
    // The legend hangs from the bottom of the bounds, inside the margin GetPlotArea keeps free,
    // and x moves right past each sample and its measured text.
    const double y = B.bottom() - 26;
    double x = B.left() + 80;
    QPen sample = Stroke(C.TemperatureLine, 4);
    p.setPen(sample);
    Line(p, x, y, x + 35, y);
    x += 35 + 20;
    const QString t1 = QStringLiteral("Temperature"), t2 = QStringLiteral("Dew point");
    DrawText(p, x, y + 16.0 / 3, t1, 16, false, C.LegendText);
    x += TextWidth(p, t1, 16, false) + 35;
    p.setPen(Stroke(C.DewPointLine, 3, 8, 4));
    Line(p, x, y, x + 35, y);
    x += 35 + 20;
    DrawText(p, x, y + 16.0 / 3, t2, 16, false, C.LegendText);
  }

  // Frame.
  p.setPen(Stroke(C.FrameColor, 2));
  p.setBrush(Qt::NoBrush);
  // Drawn last so that the bands do not cover it.
  p.drawRoundedRect(P, 20, 20);
  p.restore();
}

QByteArray TCondensationGraph::RenderGraphToPNGBytes(int Season, int AustralianHeatflowInOutType,
                                                     const TConstruction *Construction, int AWidth,
                                                     int AHeight) const {
  return RenderGraphToPNGBytes(Season, AustralianHeatflowInOutType, Construction, AWidth, AHeight,
                               TGraphColors::Default());
}

// Returns an empty array for a size that is not positive, or when the image or painter cannot be
// set up. Without a construction it still gives an image with the background and a general title.
QByteArray TCondensationGraph::RenderGraphToPNGBytes(int Season, int AustralianHeatflowInOutType,
                                                     const TConstruction *Construction, int AWidth,
                                                     int AHeight,
                                                     const TGraphColors &AColors) const {
  if (AWidth <= 0 || AHeight <= 0)
    return {};
  QImage image(AWidth, AHeight, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull())
    return {};
  // A new QImage holds undefined pixels, and a translucent background would let them show through.
  image.fill(Qt::transparent);
  {
    // The inner block destroys the painter before the image is encoded, so painting has ended when
    // the pixels are read.
    QPainter painter(&image);
    if (!painter.isActive())
      return {};
    DrawGraph(painter, QRectF(0, 0, AWidth, AHeight), Season, AustralianHeatflowInOutType,
              Construction, AColors);
  }
  // The background fills the whole image, so two opaque gradient colours mean that no pixel is
  // transparent.
  return EncodeDiagramPNG(image, qAlpha(AColors.BackgroundTop) == 255 &&
                                     qAlpha(AColors.BackgroundBottom) == 255);
}
