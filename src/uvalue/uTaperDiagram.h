#pragma once
// Schematic block pictures of the four kinds of tapered-insulation area: an oblique view of a
// fixed shape with its base layer, hidden edges dashed, and the "t" and "d0" dimensions.

#include "UvalueObjects.h"

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

struct TTaperDiagramColors {
  QRgb BackgroundTop, BackgroundBottom, Frame, BaseFill, TaperFill, Edge, HiddenEdge, ExtensionLine,
      BaseDimension, TaperDimension, SummaryText;
  static TTaperDiagramColors Default();
};

// The fixed shape of one kind, in plan units.
struct TTaperSolid {
  std::vector<QPointF> Plan;
  std::vector<double> Heights; // top surface above each plan point
  double BaseHeight = 0;       // top of the base layer; 0 without a base
};

struct TTaperFace {
  QPolygonF Points;
  QRgb Colour = 0; // shaded, alpha 230
  double Shade = 1;
};

// Everything Draw works out before it paints.
struct TTaperDiagramLayout {
  double w = 0;          // label font size
  double ArrowSize = 0;  // dimension arrow heads
  double RightSpace = 0; // kept free for the dimension
  double BottomSpace = 0;
  QRectF Area;        // drawing area of the shape
  bool Valid = false; // false when the area has no width or height
  double Scale = 0, OffsetX = 0, OffsetY = 0;
  std::vector<QPointF> Top, Bottom, Base;
  double Xmax = 0;
  std::vector<TTaperFace> Faces; // in painting order
  int DimensionCorner = 0;       // index of the dimensioned plan point
};

class TTaperDiagram {
public:
  static void Draw(QPainter &ACanvas, const QRectF &ABounds, int ATaperType,
                   const QString &ASummary);
  static void Draw(QPainter &ACanvas, const QRectF &ABounds, int ATaperType,
                   const QString &ASummary, const TTaperDiagramColors &AColors);
  // A PNG file laid out on a 300-wide canvas scaled to AWidth; empty for sizes not positive.
  static QByteArray RenderToPNGBytes(int ATaperType, const QString &ASummary, int AWidth,
                                     int AHeight);
  static QByteArray RenderToPNGBytes(int ATaperType, const QString &ASummary, int AWidth,
                                     int AHeight, const TTaperDiagramColors &AColors);

  // A TaperTypes value; any other value gives the rectangular area.
  static TTaperSolid GetTaperSolid(int ATaperType);
  static TTaperDiagramLayout GetLayout(const QRectF &ABounds, int ATaperType, bool HasSummary,
                                       const TTaperDiagramColors &AColors);
  static QRgb ShadeColour(QRgb Colour, double Shade);
};
