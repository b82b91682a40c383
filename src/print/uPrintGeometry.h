#pragma once
// Page margins (kept in millimetres in the settings) as positions on the canvas, whose origin is
// the top-left corner of the printable area: the printer's unprintable border is taken off the
// left and top margins and added to the right and bottom ones. PDF output has no border.
// Unit conversions and the polar form used by the graph drawing live here too.

class QPrinter;

// X * 0.03937 (the system's constant, not 1 / 25.4).
double MMToInches(double X);
double CmToInch(double X);

double LeftMarginInches(bool IgnoreOffset);
double RightMarginInches(bool IgnoreOffset);
double TopMarginInches(bool IgnoreOffset);
double BottomMarginInches(bool IgnoreOffset);
// Top of the content area on pages after the first.
double GetHeaderBottom(bool IgnoreOffset);
// The printer's horizontal unprintable border [in].
double GetPrinterOffsetX();

// Signed polar form of (X, Y) about the origin: Angle in degrees between -90 and 90.
void CartesianToPolar(double &Angle, double &Distance, double OriginX, double OriginY, double X,
                      double Y);
void PolarToCartesian(double &X, double &Y, double OriginX, double OriginY, double Angle,
                      double Distance);

// The printer's resolution and the page range chosen in its print dialog (which writes the
// range into the printer); PageCount must be current.
void SetupPrinterPages(const QPrinter &Printer);
// The printer's unprintable border at the left and top [printer pixels] into the print state;
// PDF output sets both to 0.
void SetPrinterOffsets(const QPrinter &Printer);
void ClearPrinterOffsets();
