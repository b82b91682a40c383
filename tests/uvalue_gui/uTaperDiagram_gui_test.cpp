/*
 * Tests the small perspective picture of a tapered insulation area, from its geometry to the PNG.
 * GetTaperSolid turns an area kind into corners and heights, GetLayout fits that solid and its
 * dimension into a rectangle and lists the visible faces, and RenderToPNGBytes draws the result.
 * The tests compare layout figures with hand-worked values and then use the same layout to find a
 * pixel in the rendered image.
 */
#include "uTaperDiagram.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TTaperDiagramLayout Layout(double width, double height, int type, bool summary) {
  return TTaperDiagram::GetLayout(QRectF(0, 0, width, height), type, summary,
                                  TTaperDiagramColors::Default());
}

} // namespace

TEST(TaperDiagram, Sizes) {
  // The unit w is 0.12 of the height, held between 10 and 20: 116 gives 13.92, 60 would give 7.2
  // and is raised to 10, and 300 would give 36 and is cut to 20. The space on the right is 18 +
  // 2.2 w, and a summary line needs w + 4 at the bottom.
  struct Case {
    double height;
    bool summary;
    double w, right, bottom;
  } cases[] = {
      {116, true, 13.92, 48.624, 17.92},
      {116, false, 13.92, 48.624, 0},
      {60, true, 10, 40, 14},
      {300, false, 20, 62, 0},
  };
  for (const Case &k : cases) {
    const TTaperDiagramLayout g = Layout(300, k.height, id_RectArea, k.summary);
    EXPECT_NEAR(g.w, k.w, 1e-9) << k.height;
    EXPECT_NEAR(g.ArrowSize, 0.45 * k.w, 1e-9);
    EXPECT_NEAR(g.RightSpace, k.right, 1e-9) << k.height;
    EXPECT_NEAR(g.BottomSpace, k.bottom, 1e-9) << k.height;
    EXPECT_TRUE(g.Valid);
  }
  EXPECT_FALSE(Layout(60, 116, id_RectArea, false).Valid); // no room left of the dimension
  EXPECT_FALSE(Layout(300, 16, id_RectArea, false).Valid);
}

TEST(TaperDiagram, SolidsAndDimensionCorner) {
  // Each plan corner has one height, so both lists must have equal length. The sump has no base
  // under the taper, leaving two sides and the top: 3 faces. The thin apex shows both parts of two
  // sides plus the top: 5.
  struct Case {
    int type;
    size_t points;
    double base;
    int corner;
    size_t faces; // visible sides (base and taper part each) and the top
  } cases[] = {
      {id_RectArea, 4, 0.16, 2, 4},          // the front taper part is edge-on
      {id_TriangThickAtApex, 3, 0.16, 2, 4}, // its front taper face is edge-on
      {id_TriangThinAtApexz, 3, 0.16, 2, 5},
      {id_SumpGullyFlatArea, 4, 0, 2, 3},
      {17, 4, 0.16, 2, 4}, // unknown kinds draw the rectangular area
  };
  for (const Case &k : cases) {
    const TTaperSolid s = TTaperDiagram::GetTaperSolid(k.type);
    EXPECT_EQ(s.Plan.size(), k.points) << k.type;
    EXPECT_EQ(s.Heights.size(), k.points) << k.type;
    EXPECT_EQ(s.BaseHeight, k.base) << k.type;
    const TTaperDiagramLayout g = Layout(300, 116, k.type, true);
    EXPECT_EQ(g.DimensionCorner, k.corner) << k.type;
    EXPECT_EQ(g.Faces.size(), k.faces) << k.type;
  }
  // Rectangle: the front face (0.92) is all base; the right face (0.8) has both parts.
  const TTaperDiagramLayout g = Layout(300, 116, id_RectArea, false);
  const TTaperDiagramColors colours = TTaperDiagramColors::Default();
  const double shades[] = {0.92, 0.8, 0.8, 1};
  const QRgb fills[] = {colours.BaseFill, colours.BaseFill, colours.TaperFill, colours.TaperFill};
  ASSERT_EQ(g.Faces.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(g.Faces[i].Shade, shades[i], 1e-12) << i;
    EXPECT_EQ(g.Faces[i].Colour, TTaperDiagram::ShadeColour(fills[i], shades[i])) << i;
  }
  // The shape is centred together with the dimension space and fits the drawing area.
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  // Measures the drawn outline over the corners of the top and the bottom together.
  for (const auto *pts : {&g.Top, &g.Bottom})
    for (const QPointF &p : *pts) {
      left = std::min(left, p.x());
      right = std::max(right, p.x());
      top = std::min(top, p.y());
      bottom = std::max(bottom, p.y());
    }
  // 150 is half of the width 300; the outline and the dimension space on its right are centred as
  // one block.
  EXPECT_NEAR(left + (right - left + g.RightSpace) / 2, 150, 1e-9);
  EXPECT_GE(top, g.Area.top() - 1e-9);
  EXPECT_LE(bottom, g.Area.bottom() + 1e-9);
  // The scale has to be as large as the area allows, so the outline touches either the top or the
  // left limit.
  EXPECT_TRUE(std::abs(top - g.Area.top()) < 1e-9 || std::abs(left - g.Area.left()) < 1e-9);
}

TEST(TaperDiagram, ShadeColour) {
  // Each channel is multiplied and rounded (250 x 0.92 = 230, 239 x 0.92 = 219.9, so 220), and
  // alpha becomes 230 whatever it was before. A factor above 1 stops at 255.
  EXPECT_EQ(TTaperDiagram::ShadeColour(0xFFFAEFC8, 0.92), qRgba(230, 220, 184, 230));
  EXPECT_EQ(TTaperDiagram::ShadeColour(0x10FFFFFF, 1.2), qRgba(255, 255, 255, 230));
  EXPECT_EQ(TTaperDiagram::ShadeColour(0xFF808080, 0), qRgba(0, 0, 0, 230));
}

TEST(TaperDiagram, Pictures) {
  for (int type : {id_RectArea, id_TriangThickAtApex, id_TriangThinAtApexz, id_SumpGullyFlatArea}) {
    QImage image;
    ASSERT_TRUE(image.loadFromData(TTaperDiagram::RenderToPNGBytes(type, QString(), 900, 348)));
    EXPECT_EQ(image.size(), QSize(900, 348)) << type;
    // Laid out on 300 x 116 at three times the size: the top face centre is taper fill.
    const TTaperDiagramLayout g = Layout(300, 116, type, false);
    QPointF c;
    for (const QPointF &p : g.Top)
      c += p;
    c /= double(g.Top.size());
    const QColor pixel = image.pixelColor((c * 3).toPoint());
    // Face colours carry alpha 230, so a little of what lies behind shows through; the tolerances
    // allow for that.
    EXPECT_NEAR(pixel.red(), 0xFA, 8) << type;
    EXPECT_NEAR(pixel.blue(), 0xC8, 12) << type;
  }
  EXPECT_TRUE(TTaperDiagram::RenderToPNGBytes(id_RectArea, QString(), 0, 348).isEmpty());
  EXPECT_TRUE(TTaperDiagram::RenderToPNGBytes(id_RectArea, QString(), 900, -1).isEmpty());
  QImage tiny;
  // Even a size with hardly any room for the shape must yield a decodable picture of the requested
  // size.
  ASSERT_TRUE(tiny.loadFromData(TTaperDiagram::RenderToPNGBytes(id_RectArea, "2 areas", 40, 20)));
  EXPECT_EQ(tiny.size(), QSize(40, 20));
}
