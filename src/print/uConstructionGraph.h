#pragma once
// The cross-section drawing of one calculated construction: its layers as bands side by side at
// a chosen scale, each filled with its material's drawing pattern, a temperature scale, and the
// interface-temperature (red) and dew-point (blue) lines for winter or summer conditions.
// Floors and roofs are drawn a quarter turn through RotationAngle of the drawing state; text is
// never turned, only its anchor moves. GUI thread only.

#include "UvalueObjects.h"

#include <cstdint>

class QPainter;
class TConstruction;

// Selector 0 winter, 1 summer. Canvas is the page canvas, already PrintState().PrintCanvas.
// Page -2 is the graph window (its whole area is the page); any other value is a report page.
// Draws from PrintY downwards and leaves RotationAngle at 0, ThickLines on and the pen black.
void PrintConstructionGraph(std::uint8_t Selector, QPainter *Canvas, int Page,
                            const TConstruction &Construction,
                            AustralianHeatflowInOutTypes HeatFlowType);

// ---- The drawing patterns (Rect: Left, Top, Right, Bottom [in]) ----

struct TPatternRect {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Brush solid (colour as it stands), then PrintRectangle.
void PrintSolidRect(double X1, double Y1, double X2, double Y2);
// Diagonal hatch; the falling family is drawn when FallingA or FallingB is set; Spare is unused.
void PrintHatchPattern(const TPatternRect &Rect, int Divisions, bool FallingA, bool FallingB,
                       bool Spare, bool Skip);
void PrintInsulationLoops(const TPatternRect &Rect);
void PrintStipplePattern(const TPatternRect &Rect);
void PrintConcretePattern(const TPatternRect &Rect);
void PrintTickedDiagonals(const TPatternRect &Rect);
// One band's pattern of the given kind (0 to 12; anything else draws nothing).
void PrintLayerPattern(int Kind, const TPatternRect &Rect);

// (Step + trunc(T / 5)) * 5; Step is -1 or +1.
double RoundToFive(int Step, double T);
