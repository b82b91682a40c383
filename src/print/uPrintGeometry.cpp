/*
 * Turns the margin settings into inches on the canvas and keeps the printer's resolution,
 * unprintable border and page range in the shared print state. The margin functions read the
 * border on every call, so SetPrinterOffsets or ClearPrinterOffsets must run before any layout
 * that should reflect it. Two further functions convert between Cartesian and signed polar
 * coordinates.
 */
#include "uPrintGeometry.h"

#include "common.h"
#include "uCompanyDetails.h"
#include "uPrinting.h"
#include "uQelSingle.h"

#include <QPrinter>
#include <cmath>

namespace {

// A margin of 0 or less in the settings reads as its default.
int MarginMm(int Value, int Default) {
  return Value > 0 ? Value : Default;
}

double OffsetXInches() {
  const TPrintState &s = PrintState();
  return Over(s.PrinterOffsetX, s.PrinterPixelsPerInchX);
}

double OffsetYInches() {
  const TPrintState &s = PrintState();
  return Over(s.PrinterOffsetY, s.PrinterPixelsPerInchY);
}

} // namespace

double MMToInches(double X) {
  return X * 0.03937;
}

double CmToInch(double X) {
  return X / 2.54;
}

// With the default 15 mm and a border of 100 pixels at 600 per inch this gives 0.59055 - 0.16667 =
// 0.42388 inches; IgnoreOffset returns the 0.59055 measured from the paper's edge.
double LeftMarginInches(bool IgnoreOffset) {
  const double plain = MMToInches(MarginMm(QelSettings().MarginLmm, 15));
  return IgnoreOffset ? plain : plain - OffsetXInches();
}

double RightMarginInches(bool IgnoreOffset) {
  const double plain = MMToInches(MarginMm(QelSettings().MarginRmm, 15));
  return IgnoreOffset ? plain : plain + OffsetXInches();
}

double TopMarginInches(bool IgnoreOffset) {
  const double plain = MMToInches(MarginMm(QelSettings().MarginTmm, 40));
  return IgnoreOffset ? plain : plain - OffsetYInches();
}

double BottomMarginInches(bool IgnoreOffset) {
  const double plain = MMToInches(MarginMm(QelSettings().MarginBmm, 30));
  return IgnoreOffset ? plain : plain + OffsetYInches();
}

// When the logo is repeated on all pages, later pages need the same top margin as the first;
// otherwise they use their own, smaller by default.
double GetHeaderBottom(bool IgnoreOffset) {
  if (SelectedCompanyDetails().PrintHeaderLogoOnAllPages)
    return TopMarginInches(IgnoreOffset);
  const double plain = MMToInches(MarginMm(QelSettings().MarginTPage2mm, 15));
  return IgnoreOffset ? plain : plain - OffsetYInches();
}

double GetPrinterOffsetX() {
  return OffsetXInches();
}

void CartesianToPolar(double &Angle, double &Distance, double OriginX, double OriginY, double X,
                      double Y) {
  const double dx = X - OriginX;
  const double dy = Y - OriginY;
  // The slope dy / dx does not exist here, so the angle is fixed and the sign of dy goes into the
  // distance.
  if (dx == 0) {
    // Straight above or below (or the origin itself).
    Angle = dy == 0 ? 0 : 90;
    Distance = dy;
    return;
  }
  Angle = RadiansToDegrees(std::atan(dy / dx));
  // The arctangent cannot tell opposite directions apart, so the distance carries the sign: (-3,
  // -4) gives 53.13 degrees and -5, which PolarToCartesian turns back into (-3, -4). A dy of 0
  // avoids dividing by sin 0.
  Distance = dy == 0 ? dx : dy / std::sin(DegreesToRadians(Angle));
}

void PolarToCartesian(double &X, double &Y, double OriginX, double OriginY, double Angle,
                      double Distance) {
  X = Distance * std::cos(DegreesToRadians(Angle)) + OriginX;
  Y = Distance * std::sin(DegreesToRadians(Angle)) + OriginY;
}

void SetupPrinterPages(const QPrinter &Printer) {
  TPrintState &s = PrintState();
  s.PrinterPixelsPerInchX = Printer.logicalDpiX();
  s.PrinterPixelsPerInchY = Printer.logicalDpiY();
  // Fonts are sized from the canvas resolution at every page call, so nothing more is needed
  // for point sizes to map to printer pixels.
  if (Printer.printRange() == QPrinter::AllPages) {
    s.FirstPrintPage = 1;
    s.LastPrintPage = s.PageCount;
  } else {
    s.FirstPrintPage = Printer.fromPage();
    s.LastPrintPage = Printer.toPage();
  }
}

void SetPrinterOffsets(const QPrinter &Printer) {
  TPrintState &s = PrintState();
  const int dpiX = Printer.logicalDpiX();
  const QRect paint = Printer.pageLayout().paintRectPixels(Printer.resolution());
  // The paint rectangle is in printer-resolution pixels; the canvas counts logicalDpi pixels.
  s.PrinterOffsetX = Printer.resolution() > 0 ? paint.left() * dpiX / Printer.resolution() : 0;
  s.PrinterOffsetY =
      Printer.resolution() > 0 ? paint.top() * Printer.logicalDpiY() / Printer.resolution() : 0;
  s.PrinterPixelsPerInchX = dpiX;
  s.PrinterPixelsPerInchY = Printer.logicalDpiY();
}

// Clears what an earlier printer run may have left in the shared state.
void ClearPrinterOffsets() {
  PrintState().PrinterOffsetX = 0;
  PrintState().PrinterOffsetY = 0;
}
