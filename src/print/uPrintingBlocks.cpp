// Word-wrapped text and text boxes of the drawing routines.

#include "common.h"
#include "uDelphiFormat.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A word-wrapped block laid out in device pixels: lines break between words only (a word
// wider than the block overflows it), and at line breaks of the text.
struct TWrappedBlock {
  std::unique_ptr<QTextLayout> Layout;
  int LineCount = 0;
  int LineStep = 0;   // [px] from one line to the next
  int WidestLine = 0; // [px]
  QRect Rect;         // as measured
};

TWrappedBlock LayOut(const QString &Text, int Left, int Top, int Right, bool Leading) {
  TWrappedBlock b;
  const QFont font = CanvasQFont();
  const QFontMetrics fm(font);
  b.LineStep = fm.height() + (Leading ? std::max(0, fm.leading()) : 0);
  b.Rect = QRect(QPoint(Left, Top), QPoint(Right - 1, Top - 1)); // bottom set below
  if (!Text.isEmpty()) {
    QString text = Text;
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    b.Layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    b.Layout->setTextOption(option);
    b.Layout->beginLayout();
    const int width = std::max(1, Right - Left);
    for (;;) {
      QTextLine line = b.Layout->createLine();
      if (!line.isValid())
        break;
      line.setLineWidth(width);
      line.setPosition(QPointF(0, b.LineCount * b.LineStep));
      b.WidestLine = std::max(b.WidestLine, static_cast<int>(std::ceil(line.naturalTextWidth())));
      ++b.LineCount;
    }
    b.Layout->endLayout();
  }
  // The measuring fits the rectangle to the text: it becomes as wide as the widest line,
  // narrower than asked for short text, wider when a word does not fit.
  if (b.LineCount > 0)
    b.Rect.setRight(Left + b.WidestLine - 1);
  b.Rect.setBottom(Top + b.LineCount * b.LineStep - 1);
  return b;
}

void Draw(const TWrappedBlock &b, const QRect &Rect, int Format) {
  QPainter *p = PrintState().PrintCanvas;
  if (!p || !b.Layout)
    return;
  const QFontMetrics fm(CanvasQFont());
  p->save();
  p->setPen(PrintState().FontColour);
  p->setBackgroundMode(Qt::TransparentMode);
  for (int i = 0; i < b.LineCount; ++i) {
    const QTextLine line = b.Layout->lineAt(i);
    const double free = Rect.width() - line.naturalTextWidth();
    double dx = 0;
    if ((Format & 3) == pfCentre)
      dx = free / 2;
    else if ((Format & 3) == pfRight)
      dx = free;
    line.draw(p, QPointF(Rect.left() + dx, Rect.top()));
  }
  p->restore();
}

int RightEdgePixels(int Left, double Width) {
  const TPrintState &s = PrintState();
  const int widthPx = static_cast<int>(Round(Width * s.PixelsPerInchX));
  if (widthPx != 0)
    return Left + widthPx;
  return static_cast<int>(Trunc((s.PageWidthInches - RightMarginInches(false)) * s.PixelsPerInchX));
}

void WrapText(double &Y, const QString &Text, bool DrawIt, double X, double Width, int Format,
              bool Leading) {
  TPrintState &s = PrintState();
  const int left = XToPixels(X);
  const int top = YToPixels(Y);
  const int right = RightEdgePixels(left, Width);
  const TWrappedBlock b = LayOut(Text, left, top, right, Leading);
  if (DrawIt && !s.CountingOnly) {
    QRect rect = b.Rect;
    // The variant with leading aligns over the full requested width.
    if (Leading)
      rect.setRight(right - 1);
    Draw(b, rect, Format);
  }
  Y = Over(b.Rect.bottom() + 1, s.PixelsPerInchY);
}

} // namespace

void PrintWrappedText(double &Y, const QString &Text, bool Draw, double X, double Width,
                      int Format) {
  WrapText(Y, Text, Draw, X, Width, Format, false);
}

void PrintWrappedTextLeading(double &Y, const QString &Text, bool Draw, double X, double Width,
                             int Format) {
  WrapText(Y, Text, Draw, X, Width, Format, true);
}

void PrintTextInBox(const QString &Text, bool Draw, int Format, double Left, double Top,
                    double Width, double Bottom, bool Border) {
  TPrintState &s = PrintState();
  const double m = Border ? MMToInches(0.5) : 0;
  if (!Text.isEmpty()) {
    double y = Top + m / 2;
    PrintWrappedText(y, Text, Draw, Left + 2 * m, Width - 2 * m, Format);
  }
  s.BrushKind = TBrushKind::Clear;
  if (Border)
    PrintRectangle(Left, Top, Left + Width, Bottom);
}

void PrintTextInBoxAt(double &Bottom, const QString &Text, bool Draw, double Left, double Top,
                      double Width, int Format, bool Border, bool ReturnBottom) {
  TPrintState &s = PrintState();
  const double m = Border ? MMToInches(0.5) : 0;
  if (!Text.isEmpty()) {
    double y = Top + m / 2;
    PrintWrappedText(y, Text, Draw, Left + 2 * m, Width - 4 * m, Format);
    if (ReturnBottom)
      Bottom = y;
  }
  s.BrushKind = TBrushKind::Clear;
  if (Border)
    PrintRectangle(Left, Top, Left + Width, Bottom);
}
