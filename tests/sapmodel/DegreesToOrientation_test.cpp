// Compass sector of an angle: each limit belongs to the lower sector.

#include "SapTextHelpers.h"

#include <gtest/gtest.h>

TEST(DegreesToOrientation, SectorLimits) {
  const struct {
    double Angle;
    Orientations Expected;
  } cases[] = {{0, id_N},      {360, id_N},    {22.5, id_N},   {22.6, id_NE},
               {67.5, id_NE},  {67.6, id_E},   {112.6, id_SE}, {157.5, id_SE},
               {180, id_S},    {202.6, id_SW}, {247.6, id_W},  {292.5, id_W},
               {292.6, id_NW}, {337.5, id_NW}, {337.6, id_N},  {-10, id_N}};
  for (const auto &c : cases)
    EXPECT_EQ(DegreesToOrientation(c.Angle), c.Expected) << c.Angle;
}
