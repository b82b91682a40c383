/*
 * Paints a schematic tapered block in an oblique view, with its thickness dimensions and an
 * optional summary. GetTaperSolid supplies a fixed shape that depends on the type alone, GetLayout
 * turns it into picture coordinates, faces and a dimension corner without painting, and Draw
 * paints that layout from back to front. RenderToPNGBytes runs the same Draw on an image. The
 * methods are static and share no state, so everything passes through the layout and the colours.
 */
#include "uTaperDiagram.h"

#include "uDelphiFormat.h"
#include "uDiagramFont.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

QPen Stroke(QRgb colour, double width, double on = 0, double off = 0) {
  QPen pen(QColor::fromRgba(colour), width);
  if (on > 0)
    pen.setDashPattern({on / width, off / width}); // Qt dashes are in pen widths
  return pen;
}

// Shoelace sum; the modulo closes the outline, and the absolute value makes the winding
// irrelevant.
double PolygonArea(const QPolygonF &poly) {
  double a = 0;
  for (int i = 0; i < poly.size(); ++i) {
    const QPointF &p = poly[i], &q = poly[(i + 1) % poly.size()];
    a += p.x() * q.y() - q.x() * p.y();
  }
  return std::abs(a) / 2;
}

// The order of the calls is the painting order. The threshold is in squared drawing units after
// projection, so it also drops faces whose height is zero.
void AddFace(std::vector<TTaperFace> &faces, const QPolygonF &points, QRgb colour, double shade) {
  if (PolygonArea(points) < 0.5)
    return; // edge-on faces
  faces.push_back({points, TTaperDiagram::ShadeColour(colour, shade), shade});
}

// Head with its point at (x, y); d = +1 points down, -1 up.
void ArrowHead(QPainter &p, double x, double y, double h, double d) {
  // Screen y grows downwards, so with d = +1 the base lies at y - h, above the point.
  const QPointF pts[3] = {QPointF(x, y), QPointF(x - h / 2, y - h * d),
                          QPointF(x + h / 2, y - h * d)};
  p.drawPolygon(pts, 3);
}

// Expects y1 above y2 on the screen. With h = 9 the heads go inside from a span of 22.5, which
// leaves 4.5 of shaft between them.
void DrawDimensionArrow(QPainter &p, QRgb c, double h, double y1, double y2, double x) {
  p.setPen(Stroke(c, 1.2));
  if (2.5 * h <= y2 - y1) {
    p.drawLine(QPointF(x, y1), QPointF(x, y2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(c));
    ArrowHead(p, x, y1, h, -1);
    ArrowHead(p, x, y2, h, +1);
  } else {
    // Too short for heads inside: they point onto the span from outside.
    p.drawLine(QPointF(x, y1 - 1.8 * h), QPointF(x, y2 + 1.8 * h));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(c));
    // The directions are swapped, yet the points still touch y1 and y2; the heads lie on the parts
    // of the line that extend beyond the span.
    ArrowHead(p, x, y1, h, +1);
    ArrowHead(p, x, y2, h, -1);
  }
  p.setBrush(Qt::NoBrush);
}

void DrawLabel(QPainter &p, double x, double middle, const QString &letter,
               const QString &subscript, double size, QRgb colour) {
  const QFont font = DiagramFont(size, true, p.device());
  p.setFont(font);
  p.setPen(QColor::fromRgba(colour));
  // drawText places the baseline, so a third of the font size is added to bring the letter's
  // middle near the requested height.
  const double baseline = middle + size / 3;
  p.drawText(QPointF(x, baseline), letter);
  if (subscript.isEmpty())
    return;
  // Measured with the font and device used for drawing, so that the subscript starts just after
  // the letter.
  const double end = x + QFontMetricsF(font, p.device()).horizontalAdvance(letter);
  const double subSize = 0.7 * size;
  p.setFont(DiagramFont(subSize, true, p.device()));
  p.drawText(QPointF(end + 1, baseline + subSize / 3), subscript);
}

} // namespace

TTaperDiagramColors TTaperDiagramColors::Default() {
  // The values are assigned by position, so they must follow the order of the fields in
  // TTaperDiagramColors.
  return {0xFFF8F8F8, 0xFFFFFFFF, 0xFFD8D8D8, 0xFFE3CF95, 0xFFFAEFC8, 0xFF404040,
          0xFF9A9A9A, 0xFFA0A0A0, 0xFF2E75B6, 0xFFB02020, 0xFF606060};
}

// Heights run parallel to Plan, and y = 0 is the edge nearest the viewer. The plan points must go
// round counterclockwise, because the visibility test in GetLayout depends on it.
TTaperSolid TTaperDiagram::GetTaperSolid(int ATaperType) {
  const std::vector<QPointF> rect = {{0, 0}, {1.6, 0}, {1.6, 1}, {0, 1}};
  const std::vector<QPointF> triangle = {{0, 0}, {1.6, 0}, {1.6, 1}};
  switch (ATaperType) {
  case id_TriangThickAtApex:
    return {triangle, {0.16, 0.16, 0.56}, 0.16};
  case id_TriangThinAtApexz:
    return {triangle, {0.16, 0.56, 0.56}, 0.16};
  case id_SumpGullyFlatArea:
    return {rect, {0.2, 0.2, 0.2, 0.2}, 0};
  default:
    return {rect, {0.16, 0.16, 0.56, 0.56}, 0.16};
  }
}

QRgb TTaperDiagram::ShadeColour(QRgb Colour, double Shade) {
  // The clamp keeps a shade above 1 from overflowing the channel. The alpha of the incoming colour
  // is dropped.
  const auto channel = [&](int v) { return int(std::clamp<int64_t>(Round(v * Shade), 0, 255)); };
  return qRgba(channel(qRed(Colour)), channel(qGreen(Colour)), channel(qBlue(Colour)), 230);
}

TTaperDiagramLayout TTaperDiagram::GetLayout(const QRectF &B, int ATaperType, bool HasSummary,
                                             const TTaperDiagramColors &AColors) {
  TTaperDiagramLayout g;
  // Sizes that follow the height: text, arrows, and room for the dimension and summary.
  g.w = std::clamp(0.12 * B.height(), 10.0, 20.0);
  // At a height of 200, w is limited from 24 to 20, the heads become 9 and the space at the right
  // 62.
  g.ArrowSize = 0.45 * g.w;
  g.RightSpace = 2.2 * g.w + 18;
  g.BottomSpace = HasSummary ? g.w + 4 : 0;
  // The drawing area; with no room left the layout stays invalid.
  g.Area = QRectF(QPointF(B.left() + 8, B.top() + 8),
                  QPointF(B.right() - 8 - g.RightSpace, B.bottom() - 8 - g.BottomSpace));
  // The corner lists are still empty here, so callers must test Valid before they index them.
  if (g.Area.width() <= 0 || g.Area.height() <= 0)
    return g;
  // Scale and offsets that fit the oblique view of the solid into the area, centred.
  const TTaperSolid s = GetTaperSolid(ATaperType);
  const int n = int(s.Plan.size());
  // Extent of the projected shape before scaling. The lower bound uses the bottom and the upper
  // bound the top surface: the rectangle spans 0 to 2.12 across and 0 to 0.86 up.
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  for (int i = 0; i < n; ++i) {
    const QPointF &pt = s.Plan[size_t(i)];
    minX = std::min(minX, pt.x() + 0.52 * pt.y());
    maxX = std::max(maxX, pt.x() + 0.52 * pt.y());
    minY = std::min(minY, 0.3 * pt.y());
    maxY = std::max(maxY, 0.3 * pt.y() + s.Heights[size_t(i)]);
  }
  // The smaller of the two scales fits both ways without distortion.
  g.Scale = std::min(g.Area.height() / (maxY - minY), g.Area.width() / (maxX - minX));
  // The shape and the space for its dimension are centred as one block over the full bounds, not
  // over Area. Subtracting the scaled minX puts the leftmost corner at the block's edge.
  const double blockWidth = (maxX - minX) * g.Scale + g.RightSpace;
  g.OffsetX = (B.width() - blockWidth) / 2 + B.left() - g.Scale * minX;
  // This is the screen y of height 0 at the front edge; heights are subtracted from it because
  // screen y runs downwards.
  g.OffsetY = g.Area.top() + (g.Area.height() - (maxY - minY) * g.Scale) / 2 + g.Scale * maxY;
  g.Valid = true;
  // Corners projected at the top, the bottom and the base height.
  const auto project = [&](const QPointF &pt, double z) {
    // The factors 0.52 and 0.3 also stand in the extent loop above, and 0.52 in the visibility
    // test below. They must change together.
    return QPointF((pt.x() + 0.52 * pt.y()) * g.Scale + g.OffsetX,
                   g.OffsetY - (0.3 * pt.y() + z) * g.Scale);
  };
  g.Xmax = -1e300;
  for (int i = 0; i < n; ++i) {
    g.Top.push_back(project(s.Plan[size_t(i)], s.Heights[size_t(i)]));
    g.Bottom.push_back(project(s.Plan[size_t(i)], 0));
    g.Base.push_back(project(s.Plan[size_t(i)], s.BaseHeight));
    g.Xmax = std::max(g.Xmax, g.Top.back().x());
  }
  // Side faces facing the viewer, then the top.
  const bool hasBase = s.BaseHeight > 0;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const double dx = s.Plan[size_t(j)].x() - s.Plan[size_t(i)].x();
    const double dy = s.Plan[size_t(j)].y() - s.Plan[size_t(i)].y();
    // With a counterclockwise plan, an edge that runs to the right on the screen faces the viewer.
    // For the rectangle the front (1.6) and the right side (0.52) pass, while the back and the
    // left side are negative.
    if (dx + 0.52 * dy <= 0)
      continue;
    // Light depends on the edge's direction: the front gets 0.92 and the right side 0.8.
    const double shade = 0.8 + 0.12 * dx / std::hypot(dx, dy);
    const auto &bo = g.Bottom, &ba = g.Base, &to = g.Top;
    if (hasBase) {
      AddFace(g.Faces, QPolygonF({bo[i], bo[j], ba[j], ba[i]}), AColors.BaseFill, shade);
      // Where the top meets the base height, as along the rectangle's front, this face has no area
      // and AddFace leaves it out.
      AddFace(g.Faces, QPolygonF({ba[i], ba[j], to[j], to[i]}), AColors.TaperFill, shade);
    } else {
      AddFace(g.Faces, QPolygonF({bo[i], bo[j], to[j], to[i]}), AColors.TaperFill, shade);
    }
  }
  // Added last so that it is painted over the side faces.
  AddFace(g.Faces, QPolygonF(QList<QPointF>(g.Top.begin(), g.Top.end())), AColors.TaperFill, 1);
  // The highest corner; among equal heights the one further right.
  int m = 0;
  for (int i = 1; i < n; ++i) {
    const double hi = s.Heights[size_t(i)], hm = s.Heights[size_t(m)];
    if (hi > hm + 0.001 ||
        (std::abs(hi - hm) <= 0.001 && g.Top[size_t(i)].x() > g.Top[size_t(m)].x()))
      m = i;
  }
  // For each of the fixed shapes this is index 2, plan point (1.6, 1), which also projects
  // furthest right.
  g.DimensionCorner = m;
  return g;
}

void TTaperDiagram::Draw(QPainter &ACanvas, const QRectF &ABounds, int ATaperType,
                         const QString &ASummary) {
  Draw(ACanvas, ABounds, ATaperType, ASummary, TTaperDiagramColors::Default());
}

void TTaperDiagram::Draw(QPainter &p, const QRectF &B, int ATaperType, const QString &ASummary,
                         const TTaperDiagramColors &C) {
  // Pens, fonts and hints change below; both ways out restore the caller's painter.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  // Background and frame.
  QLinearGradient gradient(QPointF(0, B.top()), QPointF(0, B.bottom()));
  gradient.setColorAt(0, QColor::fromRgba(C.BackgroundTop));
  gradient.setColorAt(1, QColor::fromRgba(C.BackgroundBottom));
  p.fillRect(B, gradient);
  p.setPen(Stroke(C.Frame, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(B.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

  const TTaperDiagramLayout g = GetLayout(B, ATaperType, !ASummary.isEmpty(), C);
  // Without room for the shape the picture consists of background and frame.
  if (!g.Valid) {
    p.restore();
    return;
  }
  const int n = int(g.Top.size());
  const bool hasBase = GetTaperSolid(ATaperType).BaseHeight > 0;
  // Hidden edges; the slightly transparent faces let them show faintly.
  p.setPen(Stroke(C.HiddenEdge, 1, 4, 3));
  // Draws all edges dashed, not just the hidden ones; the solid outlines of the visible faces
  // cover the rest later.
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    p.drawLine(g.Bottom[size_t(i)], g.Bottom[size_t(j)]);
    p.drawLine(g.Top[size_t(i)], g.Top[size_t(j)]);
    p.drawLine(g.Bottom[size_t(i)], g.Top[size_t(i)]);
    if (hasBase)
      p.drawLine(g.Base[size_t(i)], g.Base[size_t(j)]);
  }
  // Faces filled, then their edges.
  p.setPen(Qt::NoPen);
  for (const TTaperFace &f : g.Faces) {
    p.setBrush(QColor::fromRgba(f.Colour));
    p.drawPolygon(f.Points);
  }
  QPen edge = Stroke(C.Edge, 1.2);
  edge.setJoinStyle(Qt::RoundJoin);
  p.setPen(edge);
  p.setBrush(Qt::NoBrush);
  // A second pass, because a face filled later would paint over part of an outline it shares with
  // an earlier one.
  for (const TTaperFace &f : g.Faces)
    p.drawPolygon(f.Points);
  // Dimension.
  const size_t m = size_t(g.DimensionCorner);
  // The dimension line stands 12 beyond the rightmost corner, within the RightSpace that GetLayout
  // kept free.
  const double U = g.Xmax + 12;
  p.setPen(Stroke(C.ExtensionLine, 1));
  const auto extension = [&](const QPointF &pt) {
    p.drawLine(QPointF(pt.x() + 3, pt.y()), QPointF(U + 4, pt.y()));
  };
  extension(g.Top[m]);
  extension(g.Bottom[m]);
  if (hasBase)
    extension(g.Base[m]);
  const double top = g.Top[m].y(), bottom = g.Bottom[m].y();
  // With a base the height splits at the base line into t above and d0 below; otherwise t spans
  // the whole block.
  if (hasBase) {
    const double base = g.Base[m].y();
    DrawDimensionArrow(p, C.TaperDimension, g.ArrowSize, top, base, U);
    DrawDimensionArrow(p, C.BaseDimension, g.ArrowSize, base, bottom, U);
    DrawLabel(p, U + 6, (top + base) / 2, QStringLiteral("t"), QString(), g.w, C.TaperDimension);
    DrawLabel(p, U + 6, (base + bottom) / 2, QStringLiteral("d"), QStringLiteral("0"), g.w,
              C.BaseDimension);
  } else {
    DrawDimensionArrow(p, C.TaperDimension, g.ArrowSize, top, bottom, U);
    DrawLabel(p, U + 6, (top + bottom) / 2, QStringLiteral("t"), QString(), g.w, C.TaperDimension);
  }
  // Summary at the bottom left.
  if (!ASummary.isEmpty()) {
    p.setFont(DiagramFont(0.85 * g.w, false, p.device()));
    p.setPen(QColor::fromRgba(C.SummaryText));
    p.drawText(QPointF(B.left() + 8, B.bottom() - 8), ASummary);
  }
  p.restore();
}

QByteArray TTaperDiagram::RenderToPNGBytes(int ATaperType, const QString &ASummary, int AWidth,
                                           int AHeight) {
  return RenderToPNGBytes(ATaperType, ASummary, AWidth, AHeight, TTaperDiagramColors::Default());
}

QByteArray TTaperDiagram::RenderToPNGBytes(int ATaperType, const QString &ASummary, int AWidth,
                                           int AHeight, const TTaperDiagramColors &AColors) {
  if (AWidth <= 0 || AHeight <= 0)
    return {};
  QImage image(AWidth, AHeight, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull())
    return {};
  // A new QImage has undefined pixels, and backgrounds with alpha would blend with them.
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image is encoded.
    QPainter painter(&image);
    if (!painter.isActive())
      return {};
    // Always laid out on a 300-wide canvas, scaled to the picture.
    const double k = AWidth / 300.0;
    // A 600 by 400 picture is laid out as 300 by 200 with k = 2, so fonts and lines grow with the
    // picture.
    painter.scale(k, k);
    Draw(painter, QRectF(0, 0, 300, AHeight / k), ATaperType, ASummary, AColors);
  }
  return EncodeDiagramPNG(image, qAlpha(AColors.BackgroundTop) == 255 &&
                                     qAlpha(AColors.BackgroundBottom) == 255);
}
