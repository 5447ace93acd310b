#include "WBRKLib/XYIsect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korveld;

TEST(SegmentFoot, FeetOnAndOffTheSegment) {
  struct Case {
    float x, y, x1, y1, x2, y2, xi, yi;
  };
  const Case cases[] = {
      {5, 5, 0, 0, 10, 0, 5, 0},
      {12, 3, 0, 0, 10, 0, 12, MISSING},   // beyond the end
      {-1, 3, 10, 0, 0, 0, -1, MISSING},   // segment given backwards
      {10, 4, 0, 0, 10, 0, 10, 0},         // on the end point
      {3, 4, 0, 0, 0, 10, 0, 4},
      {3, 11, 0, 0, 0, 10, MISSING, 11},
      {3, -0.5f, 0, 10, 0, 0, MISSING, -0.5f},
      {0, 10, 0, 0, 10, 10, 5, 5},         // diagonal: the steep method
      {4, 7, 2, 3, 2, 3, 2, 3},            // zero length: the point itself
  };
  for (const Case& c : cases) {
    float xi = -1, yi = -1;
    ISECT(c.x, c.y, c.x1, c.y1, c.x2, c.y2, xi, yi);
    EXPECT_FLOAT_EQ(xi, c.xi) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(yi, c.yi) << c.x << "," << c.y;
  }
}

TEST(SegmentFoot, SlopedAndNearlyFlatLines) {
  float xi, yi;
  // Slope 1/2: the foot of (0, 5) on y = x/2 is (2, 1).
  XISECT(0, 5, 0, 0, 10, 5, xi, yi);
  EXPECT_NEAR(xi, 2.0f, 1e-5);
  EXPECT_NEAR(yi, 1.0f, 1e-5);
  // The mirror routine on the same line, solved for y.
  YISECT(5, 0, 0, 0, 5, 10, xi, yi);
  EXPECT_NEAR(xi, 1.0f, 1e-5);
  EXPECT_NEAR(yi, 2.0f, 1e-5);
  // A nearly flat segment takes the perpendicular as vertical.
  XISECT(3, 7, 0, 0, 10, 0.005f, xi, yi);
  EXPECT_EQ(xi, 3.0f);
  EXPECT_NEAR(yi, 0.0015f, 1e-6);
  // Without its dominant axis there is no foot: the arithmetic gives NaN.
  XISECT(3, 7, 1, 0, 1, 10, xi, yi);
  EXPECT_TRUE(std::isnan(xi));
}
