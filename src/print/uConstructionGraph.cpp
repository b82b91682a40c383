#include "uConstructionGraph.h"

#include "common.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uUSectionsToPrint.h"
#include "uVapourPressure.h"

#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace {

std::mt19937 &Generator() {
  static std::mt19937 generator(static_cast<std::mt19937::result_type>(std::random_device{}()));
  return generator;
}

void ReseedFromClock() {
  Generator().seed(static_cast<std::mt19937::result_type>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

// A whole number from 0 to Range - 1; 0 when Range is 0 or less.
int Random(int64_t Range) {
  if (Range <= 0)
    return 0;
  std::uniform_int_distribution<int64_t> d(0, Range - 1);
  return static_cast<int>(d(Generator()));
}

void SetPenWidth(int Pixels) {
  PrintState().PenWidth = Pixels;
}

double Width(const TPatternRect &R) {
  return R.Right - R.Left;
}

double Height(const TPatternRect &R) {
  return R.Bottom - R.Top;
}

// Dots on a grid of hundredths of an inch, as the stipple and the concrete place them.
void PrintRandomDots(const TPatternRect &R, double PerSquareInch) {
  const double w = Width(R);
  const double h = Height(R);
  if (w <= 0 || h <= 0)
    return;
  const int64_t count = Trunc(w * h * PerSquareInch);
  for (int64_t n = 0; n < count; ++n)
    PrintPoint(R.Left + Random(Trunc(w * 100)) / 100.0, R.Top + Random(Trunc(h * 100)) / 100.0);
}

// A mortar joint 4 mm high with its top at Y.
void PrintJointStrip(const TPatternRect &R, double Y) {
  TPrintState &s = PrintState();
  // The joints are always white: the brush an earlier band left behind (black after a
  // membrane, solid or stud band) would otherwise turn them into black bars.
  s.BrushColour = Qt::white;
  PrintSolidRect(R.Left, Y, R.Right, Y + MMToInches(4));
}

void PrintRandomDashedLines(const TPatternRect &R) {
  ReseedFromClock();
  SetPenWidth(RoundUp(PrintState().PixelsPerInchX / 200.0));
  double x = R.Left + MMToInches(0.5);
  for (int line = 0;; ++line) {
    const double f = 1 - Random(20) / 100.0;
    const double offset = line % 2 == 0 ? MMToInches(1.25 * f) : 0;
    PrintDashedLineVertical(offset, MMToInches(3.5 * f), MMToInches(0.75 * f), MMToInches(1 * f), x,
                            R.Top, R.Bottom);
    x += MMToInches(1);
    if (!(x < R.Right))
      break;
  }
}

void PrintStudJoist(const TPatternRect &R) {
  TPrintState &s = PrintState();
  SetPenWidth(RoundUp(s.PixelsPerInchX / 150.0));
  s.BrushColour = Qt::black;
  s.BrushKind = TBrushKind::Clear;
  const double h = Height(R);
  const double y1 = R.Top + 0.45 * h;
  const double y2 = R.Top + 0.55 * h;
  PrintRectangle(R.Left, y1, R.Right, y2);
  PrintLine(R.Left, y1, R.Right, y2);
  PrintLine(R.Left, y2, R.Right, y1);
}

void PrintSolidBlack(const TPatternRect &R) {
  TPrintState &s = PrintState();
  SetPenWidth(1);
  s.BrushColour = Qt::black;
  s.BrushKind = TBrushKind::Solid;
  PrintRectangle(R.Left, R.Top, R.Right, R.Bottom);
  s.BrushKind = TBrushKind::Clear;
}

// The orientation of an element: its quarter turn and whether the walk runs up the list.
struct TOrientation {
  int Angle = 0;
  bool FromFirst = false; // positions 0 to n - 2; otherwise n - 1 down to 1
};

TOrientation OrientationOf(UElementTypes Element) {
  switch (Element) {
  case id_UFloor:
  case id_USuspendedGroundFloor:
  case id_USolidGroundFloorz:
  case id_BasementFloor:
    return {90, true};
  case id_UFlatRoof:
  case id_UPitchedRoofz:
  case id_UCathRoof:
  case id_BRE443PitchedRoofInsulationAtCeilingz:
  case id_BRE443PitchedRoofInsulationAtRafterFlatCeilingz:
    return {-90, false};
  case id_BasementWall:
    return {0, true};
  default:
    return {0, false};
  }
}

struct TSeason {
  double Ti, Te, RHi, RHe, Pi, Pe;
};

TSeason SeasonOf(const TConstruction &C, bool Summer) {
  if (Summer)
    return {C.InternalSumTemp, C.ExternalSumTemp,  C.InternalSumRH,
            C.ExternalSumRH,   C.InternalSumPress, C.ExternalSumPress};
  return {C.InternalWntTemp, C.ExternalWntTemp,  C.InternalWntRH,
          C.ExternalWntRH,   C.InternalWntPress, C.ExternalWntPress};
}

struct TBand {
  double Thickness; // [mm]
  int Pattern;
};

std::vector<TBand> BandsOf(const TLayer &L) {
  const double second = L.GetmmSecondPatternThickness();
  const double third = L.GetmmThirdPatternThickness();
  if (second > 0) {
    const double thirdPart = third > 0 ? third : 0;
    const double main = L.GetmmThickness() - second - thirdPart;
    std::vector<TBand> bands;
    if (L.SecondPatternInside == 1)
      bands = {{second, L.SecondPattern}, {main, L.Pattern}};
    else
      bands = {{main, L.Pattern}, {second, L.SecondPattern}};
    if (third > 0)
      bands.push_back({third, L.ThirdPattern});
    return bands;
  }
  double t = L.GetmmThickness();
  const LayerTypes type = L.GetLayerType();
  if (t == 0 && type != id_ExtAirSurface && type != id_IntAirSurface)
    t = 10;
  return {{t, L.Pattern}};
}

// How far right the drawing must move for every temperature label of the scale (and, turned,
// the frame) to stand right of the left margin, for a box at J (F wide in the upright frame) from G
// to I. The labels are placed as the scale places them; upright their gap from the axis is taken at
// its widest (7 mm, the scale's step not yet known).
double ScaleLabelShift(int Angle, double J, double G, double I, double F, double TMax, double TMin,
                       double Lh) {
  if (!std::isfinite(TMax) || !std::isfinite(TMin) || TMax <= TMin)
    return 0;
  const double d = (I - G) / (TMax - TMin);
  const double cx = J + F / 2, cy = (G + I) / 2;
  double leftmost = LeftMarginInches(false);
  for (int64_t t = static_cast<int64_t>(TMax); t >= static_cast<int64_t>(TMin); t -= 5) {
    const double y = G + (TMax - static_cast<double>(t)) * d;
    const double w = PrintTextWidth(Format(QStringLiteral("%d°C"), t));
    double x = 0, yy = 0, left = 0;
    if (Angle == 0) {
      left = J - MMToInches(7) - w;
    } else {
      x = Angle == 90 ? J - 1.5 * Lh : J - MMToInches(7);
      yy = Angle == 90 ? y : y + Lh / 2;
      RotatePointAbout(Angle, x, yy, cx, cy);
      left = x - w / 2;
    }
    leftmost = std::min(leftmost, left);
  }
  // Turned, the frame's ends reach 2.5 mm past the box along the scale.
  if (Angle != 0)
    leftmost = std::min(leftmost, cx - (I - G) / 2 - MMToInches(2.5));
  return LeftMarginInches(false) - leftmost;
}

// Text at (X, Y) with the given alignment.
void PrintAligned(TTextAlign Align, const QString &Text, double X, double Y) {
  PrintState().TextAlign = Align;
  PrintText(Text, -1, false, X, Y);
}

} // namespace

double RoundToFive(int Step, double T) {
  return static_cast<double>((Step + Trunc(T / 5)) * 5);
}

void PrintSolidRect(double X1, double Y1, double X2, double Y2) {
  PrintState().BrushKind = TBrushKind::Solid;
  PrintRectangle(X1, Y1, X2, Y2);
}

void PrintHatchPattern(const TPatternRect &Rect, int Divisions, bool FallingA, bool FallingB,
                       bool Spare, bool Skip) {
  Q_UNUSED(Spare);
  SetPenWidth(RoundUp(PrintState().PixelsPerInchX / 75.0));
  const double w = Width(Rect);
  const double h = Height(Rect);
  const double s0 = Over(w, Divisions);
  const int64_t r = Trunc(Over(h, s0));
  // A band without width, or too flat for one step, has nothing to hatch.
  if (w <= 0 || h <= 0 || r <= 0)
    return;
  const double s = h / static_cast<double>(r);
  const bool falling = FallingA || FallingB;
  int c = 0;
  for (double y = Rect.Top;;) {
    if (falling)
      PrintLine(Rect.Left, y, Rect.Right, y + w);
    if (c < 2)
      PrintLine(Rect.Right, y, Rect.Left, y + w);
    if (Skip)
      c = (c + 1) % 3;
    y += s;
    if (!(y < Rect.Bottom - w))
      break;
  }
  for (double a = s;;) {
    const double x = Rect.Left + a;
    if (falling)
      PrintLine(x, Rect.Top, Rect.Right, Rect.Top + w - a);
    if (!Skip)
      PrintLine(x, Rect.Top, Rect.Left, Rect.Top + a);
    if (c < 2)
      PrintLine(x, Rect.Bottom, Rect.Right, Rect.Bottom - w + a);
    if (falling)
      PrintLine(x, Rect.Bottom, Rect.Left, Rect.Bottom - a);
    if (Skip)
      c = (c + 1) % 4;
    a += s;
    if (!(Rect.Left + a < Rect.Right))
      break;
  }
}

void PrintInsulationLoops(const TPatternRect &Rect) {
  SetPenWidth(RoundUp(PrintState().PixelsPerInchX / 75.0));
  const double w = Width(Rect);
  const double h = Height(Rect);
  const int64_t m = Trunc(Over(h, w / 3));
  if (m <= 0 || w <= 0)
    return;
  const double p = h / static_cast<double>(m);
  const double r = p / 2;
  const double t = std::sqrt(r * r + (w - p) * (w - p));
  const double theta = RadiansToDegrees(std::atan(Over(r, t)));
  const double ratio = Over(2 * r, t);
  const double v =
      ratio > 0.001 && ratio < 1 ? theta + RadiansToDegrees(std::acos(ratio)) : theta + 90;
  const auto leftCentreY = [&](int64_t i) { return Rect.Top + r + p * static_cast<double>(i); };
  const auto rightCentreY = [&](int64_t i) { return Rect.Top + p * static_cast<double>(i); };
  const double leftCentreX = Rect.Left + r;
  const double rightCentreX = Rect.Right - r;
  double prevDx = 0, prevDy = 0; // D of the previous step
  for (int64_t i = 0; i <= m; ++i) {
    double ax = 0, ay = 0, bx = 0, by = 0, cx = 0, cy = 0, dx = 0, dy = 0;
    PolarToCartesian(ax, ay, leftCentreX, leftCentreY(i), -v, r);
    PolarToCartesian(bx, by, leftCentreX, leftCentreY(i), v, r);
    PolarToCartesian(cx, cy, rightCentreX, rightCentreY(i), -v - 180, r);
    PolarToCartesian(dx, dy, rightCentreX, rightCentreY(i + 1), v - 180, r);
    const double di = static_cast<double>(i);
    if (i < m) {
      PrintLine(ax, ay, cx, cy);
      PrintLine(bx, by, dx, dy);
      PrintArc(Rect.Left, Rect.Top + p * di, Rect.Left + p, Rect.Top + p * (di + 1), ax, ay, bx,
               by);
    }
    const double boxTop = Rect.Top + p * (di - 0.5);
    const double boxBottom = Rect.Top + p * (di + 0.5);
    if (i == 0)
      PrintArc(Rect.Right, boxTop, Rect.Right - p, boxBottom, cx, cy, Rect.Right, Rect.Top);
    else if (i < m)
      PrintArc(Rect.Right, boxTop, Rect.Right - p, boxBottom, cx, cy, prevDx, prevDy);
    else
      PrintArc(Rect.Right, boxTop, Rect.Right - p, boxBottom, Rect.Right, Rect.Bottom, prevDx,
               prevDy);
    prevDx = dx;
    prevDy = dy;
  }
}

void PrintStipplePattern(const TPatternRect &Rect) {
  SetPenWidth(RoundUp(PrintState().PixelsPerInchX / 150.0));
  PrintRandomDots(Rect, 75);
}

void PrintConcretePattern(const TPatternRect &Rect) {
  SetPenWidth(RoundUp(PrintState().PixelsPerInchX / 150.0));
  PrintRandomDots(Rect, 35);
  const double w = Width(Rect);
  const double h = Height(Rect);
  const double u = 0.06 * 2 * 1.2;
  const double wi = w - 2 * u;
  const double hi = h - 2 * u;
  if (wi <= 0 || hi <= 0)
    return;
  const int64_t count = Trunc(w * h * 4);
  for (int64_t n = 0; n < count; ++n) {
    const int a = Random(4);
    const double l = 0.06 * (0.8 + a / 10.0);
    const double x0 = Rect.Left + u + Random(Trunc(wi * 100)) / 100.0;
    const double y0 = Rect.Top + u + Random(Trunc(hi * 100)) / 100.0;
    const int q = Random(360);
    double x1 = x0 + l, y1 = y0;
    double x2 = x0 + l / 2, y2 = y0 + 0.866 * l;
    RotatePointAbout(q, x1, y1, x0, y0);
    RotatePointAbout(q, x2, y2, x0, y0);
    PrintLine(x0, y0, x1, y1);
    PrintLineTo(x2, y2);
    PrintLineTo(x0, y0);
  }
}

void PrintTickedDiagonals(const TPatternRect &Rect) {
  SetPenWidth(RoundUp(PrintState().PixelsPerInchX / 75.0));
  const double w = Width(Rect);
  const double h = Over(Height(Rect), static_cast<double>(Trunc(Over(Height(Rect), w))));
  if (w <= 0)
    return;
  for (double y = Rect.Top;;) {
    const double x1 = Rect.Right, y1 = y, x2 = Rect.Left, y2 = y + w;
    PrintLine(x1, y1, x2, y2);
    double angle = 0, distance = 0;
    CartesianToPolar(angle, distance, x1, y1, x2, y2);
    for (const double part : {1.0 / 3, 2.0 / 3}) {
      double px = 0, py = 0, ex = 0, ey = 0, fx = 0, fy = 0;
      PolarToCartesian(px, py, x1, y1, angle, distance * part);
      PolarToCartesian(ex, ey, px, py, angle + 90, distance / 6);
      PolarToCartesian(fx, fy, px, py, angle + 90, -distance / 6);
      PrintLine(ex, ey, fx, fy);
    }
    // A band less high than wide has no step: one diagonal.
    if (h <= 0)
      break;
    y += h;
    if (!(y < Rect.Bottom - w))
      break;
  }
}

void PrintLayerPattern(int Kind, const TPatternRect &Rect) {
  const double w = Width(Rect);
  const double h = Height(Rect);
  // A band without area (a surface layer) has nothing to fill.
  if (!(w > 0) || !(h > 0))
    return;
  switch (Kind) {
  case 1:
    PrintHatchPattern(Rect, 7, true, true, false, false);
    break;
  case 2:
    PrintInsulationLoops(Rect);
    break;
  case 3:
    PrintStipplePattern(Rect);
    break;
  case 4:
    PrintTickedDiagonals(Rect);
    break;
  case 5:
    PrintRandomDashedLines(Rect);
    break;
  case 6:
    PrintDashedBarVertical(0, MMToInches(80 * w), MMToInches(100 * w), MMToInches(80 * w),
                           Rect.Left, Rect.Right, Rect.Top, Rect.Bottom);
    break;
  case 7:
    PrintHatchPattern(Rect, 4, false, false, false, true);
    for (int q = 0; q < 4; ++q) {
      PrintState().PrintY = Rect.Top + h * q / 4;
      PrintJointStrip(Rect, PrintState().PrintY);
    }
    break;
  case 8:
    PrintHatchPattern(Rect, 4, false, false, false, false);
    // One joint across the middle of the band.
    PrintJointStrip(Rect, Rect.Top + h / 2 - MMToInches(2));
    break;
  case 9:
    PrintHatchPattern(Rect, 4, true, true, false, false);
    PrintState().PrintY = Rect.Top + h / 3;
    PrintJointStrip(Rect, PrintState().PrintY);
    break;
  case 10:
    PrintConcretePattern(Rect);
    break;
  case 11:
    PrintSolidBlack(Rect);
    break;
  case 12:
    PrintStudJoist(Rect);
    break;
  default:
    break;
  }
}

void PrintConstructionGraph(std::uint8_t Selector, QPainter *Canvas, int Page,
                            const TConstruction &Construction,
                            AustralianHeatflowInOutTypes HeatFlowType) {
  Q_UNUSED(Canvas); // drawing goes through PrintCanvas, which the caller set to it
  TPrintState &s = PrintState();
  const TOrientation orientation = OrientationOf(Construction.ConstructionElement);
  const int angle = orientation.Angle;
  s.RotationAngle = angle;
  const double totalMm = Construction.GetTotalThickness(true);
  if (!(totalMm > 0)) {
    s.RotationAngle = 0;
    return;
  }

  // Font, line height and the start below what the caller printed.
  SetPrintFont(PrintFont());
  const double lh = PrintTextHeight(QStringLiteral("Xy"));
  s.LineHeight = lh;
  if (s.PrintY != 0)
    s.PrintY += 2 * lh;
  else
    s.PrintY = lh + Over(50, s.PixelsPerInchY);

  const double tt = MMToInches(totalMm);
  const double labelBand = MMToInches(8) + MMToInches(5) +
                           PrintTextWidth(QStringLiteral("XX.0% RH")) +
                           PrintTextWidth(QStringLiteral("25 "));

  // The box in the upright frame: F wide (thickness), E high (temperature).
  const double across =
      s.PageWidthInches - LeftMarginInches(false) - RightMarginInches(false) - labelBand;
  double down = s.PageHeightInches - BottomMarginInches(false) - s.PrintY - 6 * lh;
  const TUSectionsToPrint *sections = SectionsToPrint();
  if (Page != -2 && !(sections && sections->CoverSheet))
    down -= 6 * lh;
  double f = angle == 0 ? across : down;
  const double e = angle == 0 ? down : across;
  // No room for a box: nothing is drawn.
  if (!(f > 0) || !(e > 0)) {
    s.RotationAngle = 0;
    return;
  }
  const double g =
      s.PrintY + (s.PageHeightInches - BottomMarginInches(false) - 4 * lh - s.PrintY) / 2 - e / 2;
  const double i = g + e;
  double j = (s.PageWidthInches - f - labelBand) / 2;

  const TSeason season = SeasonOf(Construction, Selector != 0);
  double tMax = std::max(season.Ti, season.Te);
  double tMin = std::min({season.Ti, season.Te, DewPointFromVapourPressure(season.Pi),
                          DewPointFromVapourPressure(season.Pe)});
  tMin = RoundToFive(-1, tMin);
  tMax = RoundToFive(+1, tMax);

  // The box stands at the left margin, so the temperature labels beside the scale would stand
  // left of it: the drawing moves right until they are inside. Upright, the labels sit up to
  // 7 mm and their width left of the axis; the box keeps its right side, narrowing if it must,
  // so the drawing (which may run a band label's width past the box) stays within the margin.
  const double labelShift = ScaleLabelShift(angle, j, g, i, f, tMax, tMin, lh);
  j += labelShift;
  if (angle == 0)
    f = std::min(f, s.PageWidthInches - RightMarginInches(false) - MMToInches(2.5) -
                        PrintTextWidth(QStringLiteral(" 95.0%RH ")) - j);
  if (!(f > 0)) {
    s.RotationAngle = 0;
    return;
  }
  const double k = j + f;
  s.RotationCentreX = (j + k) / 2;
  s.RotationCentreY = (g + i) / 2;

  // Scale: S inches of construction to one inch of drawing.
  const double m = tt / f;
  double scale = 1;
  QString scaleLabel;
  if (m >= 1) {
    scale = RoundUp(m);
    scaleLabel = Format(QStringLiteral("Scale 1:%0.0f"), scale);
  } else {
    double q = 1 / m;
    if (q > 1)
      q *= 0.9;
    if (q < 1)
      q = 1;
    const int64_t p = Trunc(q);
    scale = 1.0 / static_cast<double>(p);
    if (scale >= 1)
      scaleLabel = Format(QStringLiteral("Scale 1:%0.0f"), scale);
    else
      scaleLabel = Format(QStringLiteral("Scale %0.0f:1"), 1 / scale);
  }

  // The walk gives the left-to-right order of the bands; the bands start past the room kept
  // for the condition labels.
  const int n = Construction.LayerCount();
  std::vector<int> walk;
  if (orientation.FromFirst)
    for (int p = 0; p <= n - 2; ++p)
      walk.push_back(p);
  else
    for (int p = n - 1; p >= 1; --p)
      walk.push_back(p);
  const double xStart = j + PrintTextWidth(QStringLiteral(" 95.0%RH "));
  double xPlannedEnd = xStart;
  for (const int pos : walk)
    for (const TBand &band : BandsOf(*Construction.Layer(pos)))
      xPlannedEnd += MMToInches(band.Thickness) / scale;

  // The scale is chosen for the box alone, so a construction close to a whole multiple of
  // the box runs past its far side by up to the label room. Turned, the label stands beyond
  // the drawing's end (below a floor, above a roof), where it is clear of the bands; above a
  // roof it is kept on the canvas.
  s.TextAlign = TTextAlign::Left;
  const double beyond = std::max(k, xPlannedEnd) + 1.5 * lh;
  if (angle == 0)
    PrintText(scaleLabel, -1, false, j, i + 1.5 * lh);
  else if (angle == 90)
    PrintText(scaleLabel, -1, false, beyond, i);
  else // the text hangs below its anchor, towards the drawing: one line more
    PrintText(scaleLabel, -1, false, std::min(beyond + lh, s.RotationCentreX + s.RotationCentreY),
              g);

  if (!std::isfinite(tMin) || !std::isfinite(tMax) || tMax <= tMin) {
    s.RotationAngle = 0;
    return;
  }
  const double d = (i - g) / (tMax - tMin);
  const auto yOf = [&](double T) { return g + (tMax - T) * d; };
  PrintLine(j, g, j, i);

  // Turned, texts at a temperature run along the scale towards the side where the surface
  // labels stand; one close to that end of the scale is held back so that it ends at the box
  // instead of running into them.
  const auto HeldInBox = [&](double Y, const QString &Text) {
    if (angle == 90)
      return std::max(Y, g + PrintTextWidth(Text));
    if (angle == -90)
      return std::min(Y, i - PrintTextWidth(Text));
    return Y;
  };

  // Temperature scale.
  const double sTick = std::max(1.0, scale);
  const int64_t roundTe = Round(season.Te);
  const int64_t roundTi = Round(season.Ti);
  const int64_t top = static_cast<int64_t>(tMax);
  const int64_t bottom = static_cast<int64_t>(tMin);
  for (int64_t t = top; t >= bottom; --t) {
    const double y = yOf(static_cast<double>(t));
    s.PrintY = y;
    if (roundTe == t || roundTi == t) {
      const bool external = roundTe == t;
      const QString name = external ? QStringLiteral(" External") : QStringLiteral(" Internal");
      const QString rh = Format(QStringLiteral(" %0.1f%%RH"), external ? season.RHe : season.RHi);
      const double x0 = j + MMToInches(2.5) / scale;
      s.TextAlign = TTextAlign::Left;
      const auto along = [&](const QString &Text) { return HeldInBox(y, Text); };
      if (angle == 0) {
        PrintText(name, -1, false, x0, y - d);
        PrintText(rh, -1, false, x0, y - d + lh);
      } else if (angle == 90) {
        PrintText(name, -1, false, x0, along(name));
        PrintText(rh, -1, false, x0 + lh, along(rh));
      } else {
        PrintText(name, -1, false, x0 + 2 * lh, along(name));
        PrintText(rh, -1, false, x0 + lh, along(rh));
      }
    }
    double tickEnd = j - MMToInches(2.5);
    if ((top - t) % 5 == 0) {
      const QString label = Format(QStringLiteral("%d°C"), t);
      if (angle == 0)
        PrintAligned(TTextAlign::Right, label, j - MMToInches(7) / sTick, y - d / 2 + lh / 2);
      else if (angle == 90)
        PrintAligned(TTextAlign::Centre, label, j - 1.5 * lh, y);
      else
        PrintAligned(TTextAlign::Centre, label, j - MMToInches(7) / sTick, y + lh / 2);
      s.TextAlign = TTextAlign::Left;
      tickEnd = j - MMToInches(5) / sTick;
    }
    PrintLine(j, y, tickEnd, y);
  }

  // Offsets of the layer numbers from their band centres, in the graph font.
  const double w4 = PrintTextWidth(QStringLiteral("4"));
  const double h4 = PrintTextHeight(QStringLiteral("4"));
  double ox = -w4 / 2, oy = -h4 / 2, t0 = PrintTextHeight(QStringLiteral("X")) / 2;
  if (angle == 90) {
    ox = -w4;
    oy = -h4;
    t0 = PrintTextWidth(QStringLiteral("X")) / 2;
  } else if (angle == -90) {
    ox = h4 / 2;
    oy = w4 / 2;
    t0 = PrintTextWidth(QStringLiteral("X")) / 2;
  }
  double numberSign = -1;

  // The layers, left to right in the walk's order.
  const bool summer = Selector != 0;
  double x = xStart;
  for (const int pos : walk) {
    const TLayer &layer = *Construction.Layer(pos);
    const double xL = x;
    for (const TBand &band : BandsOf(layer)) {
      PrintLine(x, g, x, i);
      s.ThickLines = true;
      const double left = x;
      x += MMToInches(band.Thickness) / scale;
      PrintLayerPattern(band.Pattern, {left, g, x, i});
      if (pos > 0 && pos < n - 1) {
        s.TextAlign = TTextAlign::Left;
        PrintText(Format(QStringLiteral("%d"), pos + 1), -1, false, (left + x) / 2 + ox,
                  (g + i) / 2 + oy + numberSign * t0);
        numberSign = -numberSign;
      }
    }

    const double tb = summer ? layer.SumInterfaceTempBelow : layer.InterfaceTempBelow;
    const double ta = summer ? layer.SumInterfaceTempAbove : layer.InterfaceTempAbove;
    s.ThickLines = false;
    SetPenWidth(RoundUp(0.015 * s.PixelsPerInchX));
    s.PenColour = Qt::red;
    s.PrintY = yOf(ta);
    PrintLine(xL, yOf(tb), x, yOf(ta));
    s.ThickLines = true;
    s.PenColour = Qt::black;
    s.TextAlign = TTextAlign::Left;
    if (pos == 0) {
      if (angle == 0)
        PrintText(QStringLiteral("Temperature"), -1, false,
                  xL + PrintTextWidth(QStringLiteral("X")), yOf(tb) - lh / 2);
      else
        PrintText(QStringLiteral("Temperature"), -1, false, xL + 2 * lh,
                  HeldInBox(yOf(tb), QStringLiteral("Temperature")));
    }

    const double db = summer ? layer.SumDewTempBelow : layer.DewTempBelow;
    const double da = summer ? layer.SumDewTempAbove : layer.DewTempAbove;
    s.PenColour = Qt::blue;
    s.PrintY = yOf(da);
    PrintLine(xL, yOf(db), x, yOf(da));
    s.PenColour = Qt::black;
    if (pos == 0) {
      if (angle == 0)
        PrintText(QStringLiteral("Dewpoint"), -1, false, xL + PrintTextWidth(QStringLiteral("X")),
                  yOf(db) - lh / 2);
      else
        PrintText(QStringLiteral("Dewpoint"), -1, false, xL + lh,
                  HeldInBox(yOf(db), QStringLiteral("Dewpoint")));
    }
  }
  const double xEnd = x;

  // Frame.
  const double mm25 = MMToInches(2.5);
  PrintLine(j - mm25, g, xEnd + mm25, g);
  PrintLine(j - mm25, i, xEnd + mm25, i);
  PrintLine(j, g - mm25, j, i + mm25);
  PrintLine(xEnd, g - mm25, xEnd, i + mm25);

  // The two surfaces.
  if (s.PrintCanvas && !s.CountingOnly)
    s.PrintCanvas->setBackgroundMode(Qt::TransparentMode);
  const QString rsi =
      Format(QStringLiteral("Rsi=%0.2f"), Construction.getInternalSurfaceResistance(HeatFlowType));
  const QString rso =
      Format(QStringLiteral("Rso=%0.2f"), Construction.zgetExternalSurfaceResistance(HeatFlowType));
  const QString inside = QStringLiteral("Inside");
  const QString outside = QStringLiteral("Outside");
  const double hw = PrintTextWidth(QStringLiteral("#"));
  if (angle == 0) {
    PrintAligned(TTextAlign::Left, inside, xStart, i + 0.5 * lh);
    PrintAligned(TTextAlign::Left, rsi, xStart, i + 1.5 * lh);
    PrintAligned(TTextAlign::Right, outside, xEnd, i + 0.5 * lh);
    PrintAligned(TTextAlign::Right, rso, xEnd, i + 1.5 * lh);
  } else if (angle == 90) {
    PrintAligned(TTextAlign::Left, inside, j, g - hw);
    PrintAligned(TTextAlign::Left, rsi, j + lh, g - hw);
    PrintAligned(TTextAlign::Left, outside, xEnd - 2 * lh, g - hw);
    PrintAligned(TTextAlign::Left, rso, xEnd - lh, g - hw);
  } else {
    PrintAligned(TTextAlign::Left, inside, j + 2 * lh, i + hw);
    PrintAligned(TTextAlign::Left, rsi, j + lh, i + hw);
    PrintAligned(TTextAlign::Left, outside, xEnd + lh, i + hw);
    PrintAligned(TTextAlign::Left, rso, xEnd, i + hw);
  }

  s.RotationAngle = 0;
}
