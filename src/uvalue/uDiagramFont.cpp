#include "uDiagramFont.h"

#include <QBuffer>

QByteArray EncodeDiagramPNG(QImage &image, bool opaque) {
  // Opaque premultiplied pixels are valid RGB32 pixels as they stand.
  if (opaque)
    image.reinterpretAsFormat(QImage::Format_RGB32);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly))
    return {};
  // Qt's quality is the zlib effort here: 80 is a fast level that still compresses well.
  if (!image.save(&buffer, "PNG", 80))
    return {};
  return bytes;
}
