/*
 * Draws text, lines, shapes, a watermark picture and worksheet rows on a report page, at positions
 * given in inches. BeginPrintPage puts resolution, pen, brush and font into the one TPrintState.
 * The text and shape routines then turn inches into device pixels and get their painter from
 * DrawingCanvas, which gives null on a counting run. Pen, brush and font live in the state and
 * reach the painter at the moment of drawing, so what one routine leaves there affects the next.
 * The row routines build on PrintText and move PrintY by LineHeight, which BeginPrintPage does not
 * set.
 */
#include "uPrinting.h"

#include "common.h"
#include "uDelphiFormat.h"
#include "uPrintFonts.h"
#include "uPrintGeometry.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace {

// The painter to draw on, or null when nothing may be drawn (counting run, no canvas).
QPainter *DrawingCanvas() {
  const TPrintState &s = PrintState();
  return s.CountingOnly ? nullptr : s.PrintCanvas;
}

// Copies pen and brush from the state to the painter just before a shape is drawn. The painter is
// not saved, so these settings stay on it. Width 0 gives Qt's cosmetic pen, one pixel wide at any
// scale.
void ApplyPenAndBrush(QPainter &p) {
  const TPrintState &s = PrintState();
  if (s.PenKind == TPenKind::Clear) {
    p.setPen(Qt::NoPen);
  } else {
    QPen pen(s.PenColour);
    pen.setWidth(s.PenWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
  }
  if (s.BrushKind == TBrushKind::Clear)
    p.setBrush(Qt::NoBrush);
  else
    p.setBrush(s.BrushColour);
}

QPoint ToPixels(double X, double Y) {
  return {XToPixels(X), YToPixels(Y)};
}

// Rotates in inches before converting, so different horizontal and vertical resolutions do not
// skew the angle. X and Y are copies; the caller's values stay as they were.
QPoint RotatedPixels(double X, double Y) {
  RotatePrintPoint(X, Y);
  return ToPixels(X, Y);
}

// Draws one line of text with its reference point at (Px, Py), the top of the text, as the
// canvas alignment and escapement say.
void DrawTextAtPixels(QPainter &p, const QString &Text, QPoint Pt) {
  const TPrintState &s = PrintState();
  const QFont font = CanvasQFont();
  const QFontMetrics fm(font);
  const int width = fm.horizontalAdvance(Text);
  int dx = 0;
  // The offset is applied after the painter is turned, so aligned text shifts along its own
  // baseline. The integer division drops the half pixel: a centred text 101 pixels wide starts 50
  // pixels left of the point.
  if (s.TextAlign == TTextAlign::Right)
    dx = -width;
  else if (s.TextAlign == TTextAlign::Centre)
    dx = -width / 2;
  // The translation and rotation below would otherwise add up from one text to the next.
  p.save();
  p.setFont(font);
  p.setPen(s.FontColour);
  p.setBackgroundMode(Qt::TransparentMode);
  p.translate(Pt);
  if (s.FontEscapement != 0)
    p.rotate(-s.FontEscapement / 10.0); // escapement turns counter-clockwise
  // Qt places text by its baseline, so moving down by the ascent puts the top of the text at the
  // reference point.
  p.drawText(QPoint(dx, fm.ascent()), Text);
  p.restore();
}

void MirrorCell(const char *CellFormat, const QString &Text) {
  if (PrintState().ExcelMirror)
    WriteExcelMirrorCell(CellFormat, Text);
}

// Called after the cells of a row are written, since the cells take their row number from
// ExcelRow.
void MirrorNextRow() {
  if (PrintState().ExcelMirror)
    ++PrintState().ExcelRow;
}

// Whether the last worksheet line wrote a spreadsheet row (an all-empty line writes none).
bool gLastWorksheetLineWroteRow = false;

} // namespace

// The state is created on the first call and stays at the same address, so a reference to it
// remains valid even across ResetPrintState, which assigns new contents.
TPrintState &PrintState() {
  static TPrintState state;
  return state;
}

void ResetPrintState() {
  PrintState() = TPrintState{};
}

// An empty face name or a size of zero or less in the settings falls back to Arial and 10 points.
TPrintFontSpec PrintFont() {
  const TQelSettings &s = QelSettings();
  return {s.FaceName.isEmpty() ? QStringLiteral("Arial") : s.FaceName,
          {},
          s.FaceSize > 0 ? s.FaceSize : 10};
}

bool OmitSAPWorksheetBoxNumbers() {
  return QelSettings().OmitSAPWorksheetBoxNumbers;
}

// PrintX, PrintY, LineHeight, the columns, the rotation centre and PageCount are not touched and
// keep their values from the previous call. A page routine has to set those it uses before it lays
// anything out.
int BeginPrintPage(QPainter *Canvas, int Page, int PixelsPerInchX, int PixelsPerInchY,
                   double PageWidthInches, double PageHeightInches) {
  InstallPrintFontSubstitutions();
  TPrintState &s = PrintState();
  s.ThickLines = true;
  s.RotationAngle = 0;
  s.PageWidthInches = PageWidthInches;
  s.PageHeightInches = PageHeightInches;
  s.PageBottomInches = PageHeightInches - BottomMarginInches(false);
  s.PrintCanvas = Canvas;
  s.PenColour = Qt::black;
  s.PenKind = TPenKind::Solid;
  s.PenWidth = 0;
  s.BrushColour = Qt::white;
  // A solid white brush means that PrintRectangle covers what lies beneath it, until a routine
  // such as PrintFilledRect leaves the brush clear.
  s.BrushKind = TBrushKind::Solid;
  s.FontColour = Qt::black;
  s.FontEscapement = 0;
  s.TextAlign = TTextAlign::Left;
  s.PenPos = {};
  s.PixelsPerInchX = PixelsPerInchX;
  s.PixelsPerInchY = PixelsPerInchY;
  s.CountingOnly = Page == -1;
  // The white page belongs to real pages only, so that a counting run leaves its canvas as it
  // found it.
  if (Canvas && !s.CountingOnly) {
    const QPaintDevice *device = Canvas->device();
    QRect page = device ? QRect(0, 0, device->width(), device->height()) : QRect();
    // With a clip set, its bounding rectangle replaces the whole device area, so the white fill is
    // confined to the region being drawn.
    if (Canvas->hasClipping())
      page = Canvas->clipBoundingRect().toAlignedRect();
    if (!page.isEmpty())
      Canvas->fillRect(page, Qt::white);
  }
  SetPrintFont(PrintFont());
  if (Canvas)
    Canvas->setBackgroundMode(Qt::TransparentMode);
  return s.CountingOnly ? 1 : Page;
}

// Halves go to the even pixel: at 300 pixels per inch, 0.125 in is 37.5 and becomes 38, while
// 0.375 in is 112.5 and becomes 112.
int XToPixels(double X) {
  return static_cast<int>(Round(X * PrintState().PixelsPerInchX));
}

int YToPixels(double Y) {
  return static_cast<int>(Round(Y * PrintState().PixelsPerInchY));
}

QFont CanvasQFont() {
  const TPrintState &s = PrintState();
  QFont f(s.CanvasFont.Name);
  // Point size to device pixels as the device context does (MulDiv rounds halves up).
  const long px = std::lround(s.CanvasFont.Size * static_cast<double>(s.PixelsPerInchY) / 72.0);
  // 10 points at 96 pixels per inch is 13.33 and gives 13 pixels. The lower limit of 1 is needed
  // because Qt rejects a pixel size of zero or less, which a very small or reduced point size
  // could produce.
  f.setPixelSize(static_cast<int>(std::max(1L, px)));
  f.setBold(s.CanvasFont.Style.testFlag(TFontStyle::Bold));
  f.setItalic(s.CanvasFont.Style.testFlag(TFontStyle::Italic));
  f.setUnderline(s.CanvasFont.Style.testFlag(TFontStyle::Underline));
  f.setStrikeOut(s.CanvasFont.Style.testFlag(TFontStyle::StrikeOut));
  // Unhinted outlines measure alike on every device.
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// ---- Fonts and measurement ----

void SetPrintFont(const QString &Name, TFontStyles Style, int Size) {
  // Only the state changes here; CanvasQFont builds the real font from it whenever text is
  // measured or drawn. A change of resolution therefore takes effect without setting the font
  // again.
  InstallPrintFontSubstitutions();
  TPrintState &s = PrintState();
  s.CanvasFont.Name = Name;
  s.CanvasFont.Style = Style;
  s.CanvasFont.Size = Size;
}

void SetPrintFont(const TPrintFontSpec &Font) {
  SetPrintFont(Font.Name, Font.Style, Font.Size);
}

// Measures with the font now in the state, so the font has to be set before the width is asked
// for.
double PrintTextWidth(const QString &Text) {
  return Over(QFontMetrics(CanvasQFont()).horizontalAdvance(Text), PrintState().PixelsPerInchX);
}

// The height is the font's ascent plus descent; Text has no influence on it, so an empty text has
// the same height as a full one.
double PrintTextHeight(const QString &Text) {
  return Over(QFontMetrics(CanvasQFont()).height(), PrintState().PixelsPerInchY);
}

// ---- Text ----

QString SelectLanguageField(const QString &Text, int LanguageIndex) {
  // LanguageIndex counts from 0 and GetField is asked with one more, so index 1 of "a|b" requests
  // field 2. A text without a bar is returned whole whatever the index.
  if (LanguageIndex < 0 || !Text.contains(QLatin1Char('|')))
    return Text;
  return GetField(Text, QLatin1Char('|'), LanguageIndex + 1);
}

// Prints at the given point and moves neither PrintX nor PrintY; callers advance by themselves.
// With MarkCircumflex, the first matching letter in the text gets a separate "^" above it.
void PrintText(const QString &Text, int LanguageIndex, bool MarkCircumflex, double X, double Y) {
  QPainter *p = DrawingCanvas();
  if (!p)
    return;
  const QString printed = SelectLanguageField(Text, LanguageIndex);
  DrawTextAtPixels(*p, printed, RotatedPixels(X, Y));
  const QChar ycirc(0x0177);
  const int pos = printed.indexOf(ycirc);
  if (MarkCircumflex && pos >= 0) {
    TPrintState &s = PrintState();
    // A small "^" centred over the letter, measured from the unrotated X.
    const double x = X + PrintTextWidth(printed.left(pos)) + PrintTextWidth(QString(ycirc)) / 2;
    // The size is reduced only after the widths above have been measured in the full size, or the
    // mark would miss its letter. PrintTextOut applies the page rotation itself, so it is handed
    // the unrotated x.
    s.CanvasFont.Size -= 5;
    const TTextAlign align = s.TextAlign;
    s.TextAlign = TTextAlign::Centre;
    PrintTextOut(QStringLiteral("^"), x, Y);
    s.TextAlign = align;
    s.CanvasFont.Size += 5;
  }
}

void PrintTextOut(const QString &Text, double X, double Y) {
  if (QPainter *p = DrawingCanvas())
    DrawTextAtPixels(*p, Text, RotatedPixels(X, Y));
}

// Moves X by the text's width on a counting run too, so text that follows lands at the same place
// in both runs. The result tells PrintTextWithSubscript whether the text contains "CO", in
// capitals.
bool PrintTextAndAdvance(double &X, const QString &Text, int LanguageIndex, double Y) {
  PrintText(Text, LanguageIndex, false, X, Y);
  const QString printed = SelectLanguageField(Text, LanguageIndex);
  X += PrintTextWidth(printed);
  return printed.contains(QLatin1String("CO"));
}

// Prints Label, then Rest directly after it, with a small lowered "2" in between when the label
// contains "CO". X is a copy, so the caller's position does not move. After a subscript the canvas
// font is Arial in NormalSize.
void PrintTextWithSubscript(const QString &Label, const QString &Rest, int NormalSize, double X,
                            double Y, int SmallSize, int LanguageIndex) {
  TPrintState &s = PrintState();
  double y = Y;
  if (PrintTextAndAdvance(X, Label, LanguageIndex, Y)) {
    const TFontStyles style = s.CanvasFont.Style;
    // The "2" drops by half the height of the font in force on entry. The step back up is measured
    // in Arial at NormalSize, so Rest returns to Y when the entry font has that same height.
    y = Y + PrintTextHeight(QStringLiteral("Xy")) / 2;
    SetPrintFont(QStringLiteral("Arial"), style, SmallSize);
    PrintTextAndAdvance(X, QStringLiteral("2"), -1, y);
    SetPrintFont(QStringLiteral("Arial"), style, NormalSize);
    y -= PrintTextHeight(QStringLiteral("Xy")) / 2;
  }
  PrintText(Rest, LanguageIndex, false, X, y);
}

// Turns the letters about their reference point by whole degrees, counter-clockwise, by way of the
// escapement in tenths: 90 becomes 900. The page's RotationAngle works differently: it moves the
// reference point, turns clockwise and leaves the letters upright.
void PrintRotatedText(int Angle, const QString &Text, double X, double Y) {
  TPrintState &s = PrintState();
  const int previous = s.FontEscapement;
  s.FontEscapement = Angle * 10;
  PrintText(Text, -1, false, X, Y);
  s.FontEscapement = previous;
}

// ---- Lines and shapes ----

void PrintLine(double X1, double Y1, double X2, double Y2) {
  TPrintState &s = PrintState();
  // Thick lines are 0.005 in wide, which is 1.5 pixels at 300 per inch before rounding up. The
  // width stays in the state, so later PrintLineTo, PrintPoint and PrintRectangle calls use it
  // too, until something sets it back to 0.
  if (s.ThickLines)
    s.PenWidth = RoundUp(0.005 * s.PixelsPerInchX);
  const QPoint a = RotatedPixels(X1, Y1);
  const QPoint b = RotatedPixels(X2, Y2);
  if (QPainter *p = DrawingCanvas()) {
    ApplyPenAndBrush(*p);
    p->drawLine(a, b);
  }
  // Recorded on a counting run as well, so a following PrintLineTo has the same start in both
  // runs.
  s.PenPos = b;
}

// Starts at PenPos, which is in device pixels and already rotated. Changing RotationAngle between
// two calls therefore turns the new end point but not the start.
void PrintLineTo(double X, double Y) {
  TPrintState &s = PrintState();
  const QPoint b = RotatedPixels(X, Y);
  if (QPainter *p = DrawingCanvas()) {
    ApplyPenAndBrush(*p);
    p->drawLine(s.PenPos, b);
  }
  s.PenPos = b;
}

// Draws a diagonal one pixel long in each direction, as a line needs some length, and leaves the
// pen at its far end.
void PrintPoint(double X, double Y) {
  TPrintState &s = PrintState();
  const QPoint a = RotatedPixels(X, Y);
  const QPoint b = a + QPoint(1, 1);
  if (QPainter *p = DrawingCanvas()) {
    ApplyPenAndBrush(*p);
    p->drawLine(a, b);
  }
  s.PenPos = b;
}

// Rotation applies to the two corners alone; the sides stay parallel to the page edges. PenPos is
// not changed.
void PrintRectangle(double X1, double Y1, double X2, double Y2) {
  const QPoint a = RotatedPixels(X1, Y1);
  const QPoint b = RotatedPixels(X2, Y2);
  if (QPainter *p = DrawingCanvas()) {
    ApplyPenAndBrush(*p);
    // QRect includes its bottom-right corner, so one pixel is taken off. From x 10 to 20 the fill
    // covers pixels 10 to 19, and a neighbour starting at 20 does not overlap it. Normalizing
    // allows the corners to come in any order.
    p->drawRect(QRect(a, b - QPoint(1, 1)).normalized());
  }
}

// Fills without an outline. Afterwards the brush is clear and the pen solid with width 0, whatever
// they were before, so a later PrintRectangle draws just an outline.
void PrintFilledRect(const QColor &Colour, double X1, double Y1, double X2, double Y2) {
  TPrintState &s = PrintState();
  s.BrushColour = Colour;
  s.BrushKind = TBrushKind::Solid;
  s.PenKind = TPenKind::Clear;
  PrintRectangle(X1, Y1, X2, Y2);
  s.BrushKind = TBrushKind::Clear;
  s.PenKind = TPenKind::Solid;
  s.PenWidth = 0;
}

// Points go straight to pixels without the page rotation; a caller who wants them turned has to
// rotate them first, for example with RotatePrintPoint. Pen and brush end up as after
// PrintFilledRect.
void PrintFilledPolygon(const std::array<QPointF, 5> &Points, const QColor &Colour) {
  TPrintState &s = PrintState();
  s.BrushColour = Colour;
  s.BrushKind = TBrushKind::Solid;
  s.PenKind = TPenKind::Clear;
  if (QPainter *p = DrawingCanvas()) {
    QPolygon polygon;
    for (const QPointF &pt : Points)
      polygon << ToPixels(pt.x(), pt.y());
    ApplyPenAndBrush(*p);
    p->drawPolygon(polygon);
  }
  s.BrushKind = TBrushKind::Clear;
  s.PenKind = TPenKind::Solid;
  s.PenWidth = 0;
}

// Draws the part of the ellipse inside the box of points 1 and 2 that runs counter-clockwise from
// the ray through point 3 to the ray through point 4. Points 3 and 4 need not lie on the ellipse,
// since they supply only directions from the centre.
void PrintArc(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
              double Y4) {
  const QRect box = QRect(RotatedPixels(X1, Y1), RotatedPixels(X2, Y2)).normalized();
  const QPoint from = RotatedPixels(X3, Y3);
  const QPoint to = RotatedPixels(X4, Y4);
  QPainter *p = DrawingCanvas();
  if (!p || box.width() <= 0 || box.height() <= 0)
    return;
  const QPointF c = QRectF(box).center();
  // Angles of the rays, counter-clockwise on the page (y grows downwards).
  const auto angle = [&](QPoint pt) {
    // Dividing by the box size gives the angle on a circle stretched into the ellipse, which is
    // what Qt expects. In a box 200 wide and 100 high, a point 100 right of and 50 above the
    // centre gives 45 degrees.
    return RadiansToDegrees(
        std::atan2(-(pt.y() - c.y()) / box.height(), (pt.x() - c.x()) / box.width()));
  };
  const double start = angle(from);
  double span = angle(to) - start;
  // Keeps the sweep counter-clockwise: from 90 to -90 degrees the difference is -180 and becomes
  // 180, the left half. Equal rays give 360, the whole ellipse.
  while (span <= 0)
    span += 360;
  ApplyPenAndBrush(*p);
  // Qt counts arc angles in sixteenths of a degree, so 90 degrees is passed as 1440.
  p->drawArc(box, static_cast<int>(std::lround(start * 16)),
             static_cast<int>(std::lround(span * 16)));
}

namespace {

// The dash pattern of the vertical dashed routines; Piece draws from y to y2 [in].
template <typename TPiece>
void DashPattern(double Offset, double DashA, double Gap, double DashB, double YStart, double YEnd,
                 TPiece Piece) {
  // A zero Offset starts with DashA at YStart; any other value starts with DashB at YStart +
  // Offset.
  const double first = Offset == 0 ? DashA : DashB;
  const double second = Offset == 0 ? DashB : DashA;
  double y = YStart + Offset;
  double e = YStart;
  double cycleStart = y;
  for (int n = 1;; ++n) {
    // Odd passes draw two dashes with a gap between them, even passes add the gap before the next
    // pair. With dashes 0.5 and 0.2, gap 0.1 and range 0 to 2, the pieces are 0 to 0.5, 0.6 to
    // 0.8, 0.9 to 1.4, 1.5 to 1.7, then 1.8 to 2, where the end cuts the dash short.
    if (n % 2 == 1) {
      cycleStart = y;
      e = std::min(y + first, YEnd);
      Piece(y, e);
      y = std::min(e + Gap, YEnd);
      e = std::min(y + second, YEnd);
      Piece(y, e);
      y = e;
    } else {
      y += Gap;
      // A pattern without positive length would never reach the end.
      if (!(y > cycleStart))
        break;
    }
    if (y >= YEnd || e >= YEnd)
      break;
  }
}

} // namespace

void PrintDashedLineVertical(double Offset, double DashA, double Gap, double DashB, double X,
                             double YStart, double YEnd) {
  DashPattern(Offset, DashA, Gap, DashB, YStart, YEnd,
              [&](double y1, double y2) { PrintLine(X, y1, X, y2); });
}

// The dashes are black boxes between X1 and X2, outlined with whatever pen is in force. The brush
// is left clear afterwards.
void PrintDashedBarVertical(double Offset, double DashA, double Gap, double DashB, double X1,
                            double X2, double YStart, double YEnd) {
  TPrintState &s = PrintState();
  s.BrushColour = Qt::black;
  s.BrushKind = TBrushKind::Solid;
  DashPattern(Offset, DashA, Gap, DashB, YStart, YEnd,
              [&](double y1, double y2) { PrintRectangle(X1, y1, X2, y2); });
  s.BrushKind = TBrushKind::Clear;
}

// Kinds 1, 2, 3 and 7 are the U-value reports and share one picture. An empty name makes
// PrintWatermarkBitmap do nothing.
QString WatermarkFileName(int Kind) {
  switch (Kind) {
  case 0:
  case 9:
    return QStringLiteral("SAP_WM.BMP");
  case 1:
  case 2:
  case 3:
  case 7:
    return QStringLiteral("U_WM.BMP");
  case 5:
    return QStringLiteral("NONDWELL_WM.BMP");
  default:
    return {};
  }
}

void PrintWatermarkBitmap(int Kind) {
  const QString name = WatermarkFileName(Kind);
  TPrintState &s = PrintState();
  if (name.isEmpty() || !s.PrintCanvas)
    return;
  QString file;
  // The first match wins, so a picture in the user's data folder takes precedence over the one in
  // the program folder.
  for (const QString &folder :
       {TQelFilenames::UserDataDirectory(), TQelFilenames::ProgramDirectory()}) {
    const QString candidate = TQelFilenames::JoinPath(folder, name);
    if (QFileInfo::exists(candidate)) {
      file = candidate;
      break;
    }
  }
  if (file.isEmpty())
    return;
  const QImage picture(file);
  if (picture.isNull() || picture.height() <= 0)
    return;
  // The picture is scaled to 1.5 in high with its proportions kept, then centred: 400 by 200
  // pixels becomes 3 in wide. On A4 at 300 pixels per inch it starts at 790 across and 1528 down,
  // measuring 900 by 450.
  const double widthInches = 1.5 * picture.width() / picture.height();
  const int top = static_cast<int>(Trunc(s.PixelsPerInchY * (s.PageHeightInches - 1.5) / 2));
  const int left =
      static_cast<int>(Trunc(s.PixelsPerInchX * (s.PageWidthInches - widthInches) / 2));
  const QRect target(left, top, static_cast<int>(Trunc(widthInches * s.PixelsPerInchX)),
                     static_cast<int>(Trunc(1.5 * s.PixelsPerInchY)));
  s.PrintCanvas->drawImage(target, picture);
}

// ---- Rows and position ----

void AdvancePrintLine(double N) {
  // N may be a fraction or negative. Nothing is compared with PageBottomInches here; a caller has
  // to check for room itself.
  PrintState().PrintY += N * PrintState().LineHeight;
}

// Takes 2 * N lines in total, half above the rule and half below.
void PrintHorizontalRule(double N) {
  TPrintState &s = PrintState();
  AdvancePrintLine(N);
  PrintLine(LeftMarginInches(false), s.PrintY, s.PageWidthInches - RightMarginInches(false),
            s.PrintY);
  AdvancePrintLine(N);
}

// Uses two lines, one blank above and the heading's own, and leaves the regular report font set,
// not the font that was in force before.
void PrintSectionHeading(const QString &Text) {
  TPrintState &s = PrintState();
  const TPrintFontSpec font = PrintFont();
  AdvancePrintLine(1);
  SetPrintFont(font.Name, TFontStyle::Bold | TFontStyle::Italic, font.Size);
  PrintText(Text, -1, false, s.PrintX, s.PrintY);
  AdvancePrintLine(1);
  SetPrintFont(font);
  MirrorCell("A%d", Text);
  MirrorNextRow();
}

namespace {

// A value in a worksheet column: numbers right-aligned half an inch right of the column.
void PrintColumnValue(const QString &Value, double Column) {
  TPrintState &s = PrintState();
  if (IsNumeric(Value)) {
    // Right alignment at a fixed point lines up the last digits of a column. The alignment goes
    // back to left, which the other row routines rely on.
    s.TextAlign = TTextAlign::Right;
    PrintText(Value, -1, false, Column + 0.5, s.PrintY);
    s.TextAlign = TTextAlign::Left;
  } else {
    PrintText(Value, -1, false, Column, s.PrintY);
  }
}

void PrintBoxNumber(const QString &BoxNo, double X) {
  if (!BoxNo.isEmpty() && !OmitSAPWorksheetBoxNumbers())
    PrintText(QStringLiteral("(%1)").arg(BoxNo), -1, false, X, PrintState().PrintY);
}

} // namespace

void PrintWorksheetLine(const QString &Label1, const QString &Label2, const QString &Value1,
                        const QString &Value2, const QString &Value3, bool Bold,
                        const QString &BoxNo) {
  TPrintState &s = PrintState();
  const TPrintFontSpec font = PrintFont();
  SetPrintFont(font);
  // Cleared before the early return below, so that PrintWorksheetValueLine can tell a skipped line
  // from a written one.
  gLastWorksheetLineWroteRow = false;
  // BoxNo does not count as content: a line with a box number alone prints nothing and does not
  // move PrintY.
  if (Label1.isEmpty() && Label2.isEmpty() && Value1.isEmpty() && Value2.isEmpty() &&
      Value3.isEmpty())
    return;
  // Bold takes effect only on lines without labels, such as a row of totals or column heads.
  const bool valuesOnly = Label1.isEmpty() && Label2.isEmpty();
  if (valuesOnly && Bold)
    SetPrintFont(font.Name, TFontStyle::Bold, font.Size);
  if (!Label1.isEmpty())
    PrintText(Label1, -1, false, s.ColumnX(1), s.PrintY);
  if (!Label2.isEmpty())
    PrintText(Label2, -1, false, s.ColumnX(2), s.PrintY);
  const QString values[] = {Value1, Value2, Value3};
  // Values 1 to 3 belong in ColumnX(3) to ColumnX(5), hence k + 2; empty ones leave their column
  // blank.
  for (int k = 1; k <= 3; ++k)
    if (!values[k - 1].isEmpty())
      PrintColumnValue(values[k - 1], s.ColumnX(k + 2));
  PrintBoxNumber(BoxNo, s.ColumnX(5) + 0.75);
  AdvancePrintLine(1);
  if (valuesOnly)
    SetPrintFont(font);
  MirrorCell("A%d", Label1);
  MirrorCell("F%d", Label2);
  MirrorCell("G%d", Value1);
  MirrorCell("H%d", Value2);
  MirrorCell("I%d", Value3);
  MirrorCell("J%d", BoxNo);
  MirrorNextRow();
  gLastWorksheetLineWroteRow = true;
}

// Adds a fourth value to a worksheet line and can wrap the first label and that value. Value4 is
// printed before the inner PrintWorksheetLine call because that call moves PrintY to the next
// line.
void PrintWorksheetValueLine(const QString &Label1, const QString &Label2, const QString &Value1,
                             const QString &Value2, const QString &Value3, const QString &Value4,
                             bool Wrap, bool Bold, const QString &BoxNo) {
  TPrintState &s = PrintState();
  const TPrintFontSpec font = PrintFont();
  const double startY = s.PrintY;
  const bool valuesOnly = Label1.isEmpty() && Label2.isEmpty();
  PrintBoxNumber(BoxNo, s.ColumnX(5) + 0.75);
  SetPrintFont(font.Name, valuesOnly && Bold ? TFontStyles(TFontStyle::Bold) : TFontStyles(),
               font.Size);
  bool wrappedValue = false;
  double valueBottom = s.PrintY;
  // Tested first, so a number is right-aligned in its column and not wrapped, even with Wrap set.
  if (IsNumeric(Value4)) {
    PrintColumnValue(Value4, s.ColumnX(6));
  } else if (Wrap && !Value4.trimmed().isEmpty()) {
    valueBottom = s.PrintY;
    PrintWrappedText(valueBottom, Value4, true, s.ColumnX(6),
                     s.PageWidthInches - s.ColumnX(6) - RightMarginInches(false), pfLeft);
    wrappedValue = true;
  } else if (!Value4.isEmpty()) {
    PrintText(Value4, -1, false, s.ColumnX(6), s.PrintY);
  }
  if (valuesOnly)
    SetPrintFont(font);
  if (!Wrap) {
    PrintWorksheetLine(Label1, Label2, Value1, Value2, Value3, Bold, QString());
  } else {
    // The label is held back here and wrapped afterwards from startY, so the height of the wrapped
    // label replaces the single line this call advanced.
    PrintWorksheetLine(QString(), Label2, Value1, Value2, Value3, Bold, QString());
    if (!Label1.isEmpty()) {
      s.PrintY = startY;
      // The label may run up to column 3 when Label2 is empty, otherwise up to column 2, less a
      // 0.1 in gap. With columns at 0.5, 4 and 5 in, that is 4.4 or 3.4 in.
      const double width =
          Label2.isEmpty() ? s.ColumnX(3) - s.ColumnX(1) - 0.1 : s.ColumnX(2) - s.ColumnX(1) - 0.1;
      PrintWrappedText(s.PrintY, Label1, true, s.ColumnX(1), width, pfLeft);
    }
    // The next row starts below the taller of the two wrapped blocks.
    if (wrappedValue)
      s.PrintY = std::max(s.PrintY, valueBottom);
  }
  if (s.ExcelMirror) {
    // Completes the row the inner line wrote; a line that wrote none gets a row of its own
    // rather than overwriting the previous one.
    const bool revisit = gLastWorksheetLineWroteRow;
    // If the inner line wrote row 7, ExcelRow is now 8; it goes back to 7 for the missing cells
    // and then on to 8 again.
    if (revisit)
      --s.ExcelRow;
    // The inner line got an empty first label when wrapping, so column A is filled in here.
    if (Wrap)
      MirrorCell("A%d", Label1);
    MirrorCell("K%d", Value4);
    ++s.ExcelRow;
    gLastWorksheetLineWroteRow = true;
  }
}

void PrintWorksheetExtraColumns(const QString &Label1, const QString &Label2, const QString &Value1,
                                const QString &Value2, const QString &Value3, const QString &Value4,
                                const QString &Value5, const QString &Value6, bool Wrap,
                                const QString &BoxNo) {
  TPrintState &s = PrintState();
  const double startY = s.PrintY;
  // The box number moves right to make room for the extra columns. The inner call gets an empty
  // one, so it is not printed twice.
  PrintBoxNumber(BoxNo, s.ColumnX(8) + 0.75);
  PrintWorksheetValueLine(Label1, Label2, Value1, Value2, Value3, Value4, Wrap, true, QString());
  const double afterY = s.PrintY;
  // Values 5 and 6 belong on the row's first line, so PrintY goes back for them and then returns
  // to the end of the row. They do not add to its height.
  s.PrintY = startY;
  if (!Value5.isEmpty())
    PrintColumnValue(Value5, s.ColumnX(7));
  if (!Value6.isEmpty())
    PrintText(Value6, -1, false, s.ColumnX(8), s.PrintY);
  s.PrintY = afterY;
  if (s.ExcelMirror) {
    // Stepping back needs no check, because PrintWorksheetValueLine ends by moving past a row
    // whenever the mirror is on, even if its inner line was empty.
    --s.ExcelRow;
    MirrorCell("L%d", Value5);
    MirrorCell("M%d", Value6);
    if (!OmitSAPWorksheetBoxNumbers())
      MirrorCell("N%d", BoxNo);
    ++s.ExcelRow;
  }
}

// Unlike PrintWorksheetLine, this advances a line and a mirror row even when all six texts are
// empty. The font is left in Style6.
void PrintWorksheetTableRow(const QString &T1, const QString &T2, const QString &T3,
                            const QString &T4, const QString &T5, const QString &T6,
                            TFontStyles Style1, TFontStyles Style2, TFontStyles Style3,
                            TFontStyles Style4, TFontStyles Style5, TFontStyles Style6) {
  TPrintState &s = PrintState();
  const TPrintFontSpec font = PrintFont();
  const QString texts[] = {T1, T2, T3, T4, T5, T6};
  const TFontStyles styles[] = {Style1, Style2, Style3, Style4, Style5, Style6};
  for (int k = 1; k <= 6; ++k) {
    SetPrintFont(font.Name, styles[k - 1], font.Size);
    PrintText(texts[k - 1], -1, false, s.ColumnX(k), s.PrintY);
  }
  AdvancePrintLine(1);
  const char *cells[] = {"A%d", "F%d", "G%d", "H%d", "I%d", "J%d"};
  for (int k = 0; k < 6; ++k)
    MirrorCell(cells[k], texts[k]);
  MirrorNextRow();
}

// Column 11 is neither saved nor restored, and neither are PrintX and PrintY.
void SavePrintPosition() {
  // Keeps one set of columns, so a second save overwrites the first. The index k closes the hole
  // left by column 11: column 10 goes to entry 9 and column 12 to entry 10.
  TPrintState &s = PrintState();
  std::size_t k = 0;
  for (int n = 1; n <= 19; ++n)
    if (n != 11)
      s.SavedColumnX.at(k++) = s.ColumnX(n);
}

// Has to skip the same column as SavePrintPosition, or the later columns would shift by one.
// Without an earlier save the columns become 0.
void RestorePrintPosition() {
  TPrintState &s = PrintState();
  std::size_t k = 0;
  for (int n = 1; n <= 19; ++n)
    if (n != 11)
      s.ColumnX(n) = s.SavedColumnX.at(k++);
}

void WriteExcelMirrorCell(const char *CellFormat, const QString &Text) {
  // Spreadsheet automation is a platform service this build does not have; nothing switches
  // the mirror on, so no cell is ever lost silently.
  Q_UNUSED(CellFormat);
  Q_UNUSED(Text);
}

// ---- Point rotation ----

void RotatePrintPoint(double &X, double &Y) {
  const TPrintState &s = PrintState();
  RotatePointAbout(s.RotationAngle, X, Y, s.RotationCentreX, s.RotationCentreY);
}

// Because y grows downwards, a positive angle turns clockwise: 90 degrees about (0, 0) takes (1,
// 0) to (0, 1), from right of the centre to below it. X and Y must be in the same unit.
void RotatePointAbout(int Angle, double &X, double &Y, double CentreX, double CentreY) {
  if (Angle == 0)
    return;
  const double t = DegreesToRadians(Angle);
  // Both distances are taken before X is overwritten, since the new Y still needs the old X.
  const double dx = X - CentreX;
  const double dy = Y - CentreY;
  X = CentreX + dx * std::cos(t) - dy * std::sin(t);
  Y = CentreY + dx * std::sin(t) + dy * std::cos(t);
}
