#pragma once
// Canvases and checks shared by the page drawing tests: a fresh drawing state and settings per
// test, pictures to draw on, and where ink landed on them (in inches, so no check depends on a
// font's glyph widths).

#include "uCompanyDetails.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uQelSingle.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <gtest/gtest.h>
#include <memory>

namespace printtest {

class PrintStateTest : public ::testing::Test {
protected:
  void SetUp() override { Fresh(); }
  void TearDown() override { Fresh(); }
  static void Fresh() {
    QelSettings() = TQelSettings{};
    ResetPrintState();
    CompanyDetailsIndex() = 1;
    CompanyDetailsArray()[1].PrintHeaderLogoOnAllPages = false;
  }
};

// A white image canvas of the given size at Ppi pixels per inch, with the page call made.
struct TImageCanvas {
  QImage Image;
  std::unique_ptr<QPainter> Painter;

  TImageCanvas(double WidthInches, double HeightInches, int Ppi, int Page = 1)
      : Image(static_cast<int>(WidthInches * Ppi), static_cast<int>(HeightInches * Ppi),
              QImage::Format_RGB32) {
    Image.fill(Qt::white);
    Painter = std::make_unique<QPainter>(&Image);
    BeginPrintPage(Painter.get(), Page, Ppi, Ppi);
  }
  QImage &Finish() {
    Painter->end();
    return Image;
  }
};

// Bounding rectangle of the dark pixels [px]; empty when there are none.
inline QRect InkBounds(const QImage &Image, QRect Within = QRect()) {
  if (Within.isNull())
    Within = Image.rect();
  Within &= Image.rect();
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  for (int y = Within.top(); y <= Within.bottom(); ++y)
    for (int x = Within.left(); x <= Within.right(); ++x)
      if (qGray(Image.pixel(x, y)) < 160) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace printtest
