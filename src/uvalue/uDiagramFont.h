#pragma once
// The typeface and the PNG encoding of the condensation graph and the taper diagrams. The drawings
// were laid out for "Segoe UI", which Linux lacks; DejaVu Sans is shipped by every Debian desktop.

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QString>

inline const QString &DiagramFontFamily() {
  static const QString family = QStringLiteral("DejaVu Sans");
  return family;
}

// A diagram font of `size` device pixels (fractional sizes are kept).
inline QFont DiagramFont(double size, bool bold, const QPaintDevice *device) {
  QFont font(DiagramFontFamily());
  const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
  font.setPointSizeF(size * 72.0 / dpi);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  font.setStretch(QFont::Unstretched);
  font.setStyle(QFont::StyleNormal);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

// PNG bytes of a rendered diagram; empty when encoding fails. An opaque background covers the
// whole picture, so the alpha channel is dropped: that halves the encoding time.
QByteArray EncodeDiagramPNG(QImage &image, bool opaque);
