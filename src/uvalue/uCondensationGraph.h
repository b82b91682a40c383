#pragma once
// The temperature and dew-point profile of one construction for one season: the layers as
// bands to scale, hatched by material, with the two profile lines over them. Draws on any
// QPainter, in the painter's own units; keeps no state.

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;
class TConstruction;
class TLayer;

enum TGraphOrientation : int {
  goHorizontal = 0, // layers side by side, temperature on the vertical axis
  goVertical,       // layers stacked from the top, temperature on the horizontal axis
};

struct TGraphColors {
  QRgb BackgroundTop, BackgroundBottom, TitleText, SubtitleText, TemperatureLine, DewPointLine,
      GridLine, TickLabel, LayerBorder, LayerSeparator, LayerNumberText, HatchLine,
      InsideOutsideText, LegendText, FrameColor;
  std::vector<QRgb> PatternFills; // indexed by pattern number
  static TGraphColors Default();
};

// The layout flags DrawGraph uses for an element type.
struct TGraphLayout {
  TGraphOrientation Orientation = goHorizontal;
  bool AReverseLayers = false, AxisAtTop = false, AReverseTempAxis = false,
       AUseBelowAtStart = false;
};

// Season arguments are `Seasons` values: id_Winter (0) draws winter, any other summer.
// AustralianHeatflowInOutType is passed on and not used by the drawing.
class TCondensationGraph {
public:
  void DrawGraph(QPainter &ACanvas, const QRectF &Bounds, int Season,
                 int AustralianHeatflowInOutType, const TConstruction *Construction) const;
  void DrawGraph(QPainter &ACanvas, const QRectF &Bounds, int Season,
                 int AustralianHeatflowInOutType, const TConstruction *Construction,
                 const TGraphColors &AColors) const;
  void DrawModernGraph(QPainter &ACanvas, const QRectF &Bounds, int Season,
                       int AustralianHeatflowInOutType, const TConstruction *Construction,
                       TGraphOrientation Orientation, bool AReverseLayers, bool AxisAtTop,
                       bool AReverseTempAxis, bool AUseBelowAtStart) const;
  void DrawModernGraph(QPainter &ACanvas, const QRectF &Bounds, int Season,
                       int AustralianHeatflowInOutType, const TConstruction *Construction,
                       TGraphOrientation Orientation, bool AReverseLayers, bool AxisAtTop,
                       bool AReverseTempAxis, bool AUseBelowAtStart,
                       const TGraphColors &AColors) const;
  // A PNG file's bytes; empty when the picture cannot be made.
  QByteArray RenderGraphToPNGBytes(int Season, int AustralianHeatflowInOutType,
                                   const TConstruction *Construction, int AWidth,
                                   int AHeight) const;
  QByteArray RenderGraphToPNGBytes(int Season, int AustralianHeatflowInOutType,
                                   const TConstruction *Construction, int AWidth, int AHeight,
                                   const TGraphColors &AColors) const;

  // ---- Layout steps, public for the graph window and tests ----
  static TGraphLayout GetLayoutForElement(int ConstructionElement);
  static QRectF GetPlotArea(const QRectF &Bounds, TGraphOrientation Orientation, bool AxisAtTop);
  // False when there is no construction or no usable value.
  static bool GetTemperatureRange(const TConstruction *Construction, int Season, double &Minimum,
                                  double &Maximum);
  static double GetAxisStep(double Minimum, double Maximum);
  // Tick values and their labels ("-10°C") of a range.
  static std::vector<double> GetAxisTicks(double Minimum, double Maximum);
  static QString GetTickLabel(double Tick);
  static double GetLayerDrawThickness(const TLayer *Layer);
  static int GetLayerPattern(const TLayer *Layer);
  static QRgb PatternFill(const TGraphColors &AColors, int Pattern);
};
