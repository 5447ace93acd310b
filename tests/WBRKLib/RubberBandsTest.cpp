// Rubber bands and pixel conversions on the scripted kit.
#include "WBRKLib/RubberBands.h"

#include "WBRKLib/Plotxy.h"
#include "kit/KitCore.h"
#include "support/ScriptFixture.h"

#include <vector>

using namespace korveld;

namespace {

class RubberBand : public ScriptTest {
protected:
  void SetUp() override {
    ScriptTest::SetUp();
    KitWindowDesc d;
    KitOpenMainWindow(d);
    PLOTXY(1, 0, 1);
    SET_COL(13);
  }
  static const std::vector<kit::Primitive>& drawn() {
    kit::flushGraphics();
    return kit::state().records[0].primitives;
  }
};

struct Pt {
  double x, y;
};

// Points of a primitive in page units.
std::vector<Pt> page(const kit::Primitive& p) {
  std::vector<Pt> out;
  for (const kit::PointF& f : p.points) out.push_back({f.x * 10.0, f.y * 8.0});
  return out;
}

void expectPath(const kit::Primitive& p, const std::vector<Pt>& want) {
  const std::vector<Pt> got = page(p);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(got[i].x, want[i].x, 1e-5);
    EXPECT_NEAR(got[i].y, want[i].y, 1e-5);
  }
}

}  // namespace

TEST_F(RubberBand, BoxOverTheWholePageDrawnTwiceInExclusiveOr) {
  // Pen origin and factors do not apply to rubber bands.
  PLOTXY(2, 3, -3);
  SET_FAC(2, 2);
  RUBBERBOX(0, 0, 10000, 10000);
  EXPECT_FALSE(L_XOR());
  EXPECT_FALSE(kit::state().gfx.xorMode);
  const auto& p = drawn();
  ASSERT_EQ(p.size(), 1u);
  expectPath(p[0], {{0, 8}, {0, 0}, {10, 0}, {10, 8}, {0, 8}});
  EXPECT_TRUE(p[0].xorMode);
  EXPECT_EQ(p[0].colour, 13);
  // The second box is the same figure: it removes the first.
  RUBBERBOX(0, 0, 10000, 10000);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(RubberBand, CallerInExclusiveOrStaysThere) {
  XOR_ON();
  RUBBERBOX(2000, 3000, 6000, 7000);
  EXPECT_TRUE(L_XOR());
  EXPECT_TRUE(kit::state().gfx.xorMode);
  // Four sides, every one exclusive-or; the same box again removes them.
  std::size_t sides = 0;
  for (const kit::Primitive& p : drawn()) {
    EXPECT_TRUE(p.xorMode);
    sides += p.points.size() - 1;
  }
  EXPECT_EQ(sides, 4u);
  RUBBERBOX(2000, 3000, 6000, 7000);
  EXPECT_TRUE(L_XOR());
  EXPECT_TRUE(drawn().empty());
}

TEST_F(RubberBand, LinesAndPolylines) {
  RUBBERLINE(0, 10000, 5000, 5000);
  RUBBERPOLY(1000, 9000, 5000, 1000, 9000, 9000);
  RUBBERVLINE(2500, 0, 10000);
  RUBBERLINE(4000, 4000, 4000, 4000);  // both ends equal: at most one point
  const auto& p = drawn();
  ASSERT_EQ(p.size(), 4u);
  expectPath(p[0], {{0, 0}, {5, 4}});
  expectPath(p[1], {{1, 0.8}, {5, 7.2}, {9, 0.8}});
  expectPath(p[2], {{2.5, 8}, {2.5, 0}});
  expectPath(p[3], {{4, 4.8}, {4, 4.8}});
  for (const kit::Primitive& q : p) EXPECT_TRUE(q.xorMode);
}

TEST_F(RubberBand, PixelConversionsFollowOriginFactorsAndWindowSize) {
  const int w = KitWindowInfo(1), h = KitWindowInfo(2);
  REAL x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  XYIPIX(x1, y1, 0, 1);
  XYIPIX(x2, y2, 0, 2);
  EXPECT_NEAR(y1 - y2, 8.0 / h, 1e-5);  // one pixel row of page height
  EXPECT_EQ(x1, x2);

  PLOTXY(2, 3, -3);
  SET_FAC(1, 2);
  REAL x3 = 0, y3 = 0, x4 = 0, y4 = 0;
  XYIPIX(x3, y3, 0, 1);
  XYIPIX(x4, y4, 0, 2);
  EXPECT_NEAR(y3 - y4, 4.0 / h, 1e-5);
  EXPECT_NEAR(x3, x1 - 2, 1e-5);
  EXPECT_NEAR(y3, y1 / 2 - 3, 1e-5);

  // Back to the pixel, in both forms.
  int mx = 0, my = 0;
  XYIPIX(x3, y3, w / 3, h / 3);
  IPIXXY(x3, y3, mx, my);
  EXPECT_EQ(mx, w / 3);
  EXPECT_EQ(my, h / 3);
  // The second form applies the factor first: (1 * 1 + 2, 1 * 2 + 3) = (3, 5).
  IPIXXY2(1, 1, mx, my);
  int ex = 0, ey = 0;
  KitUserToPixel(3, 5, ex, ey);
  EXPECT_EQ(mx, ex);
  EXPECT_EQ(my, ey);

  REAL wx = 0, wy = 0, f = 0;
  WHERE(wx, wy, f);
  EXPECT_EQ(wx, -2.0f);
  EXPECT_EQ(wy, -3.0f);
  EXPECT_EQ(f, 1.0f);
}

TEST_F(RubberBand, FilscrFillsBetweenPixelCornersAndRestoresTheMode) {
  const int w = KitWindowInfo(1), h = KitWindowInfo(2);
  FILSCR(10, 20, 30, 40, 4, true);
  EXPECT_FALSE(kit::state().gfx.xorMode);
  XOR_ON();
  FILSCR(10, 20, 30, 40, 4, false);
  EXPECT_TRUE(kit::state().gfx.xorMode);  // the pen state's mode again
  const auto& p = drawn();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].kind, kit::Primitive::Kind::Rect);
  EXPECT_TRUE(p[0].xorMode);
  EXPECT_FALSE(p[1].xorMode);
  EXPECT_EQ(p[0].colour, 4);
  // Pixel centres; the lower-left corner first.
  EXPECT_NEAR(p[0].points[0].x, 10.5 / w, 1e-5);
  EXPECT_NEAR(p[0].points[0].y, 1 - 40.5 / h, 1e-5);
  EXPECT_NEAR(p[0].points[1].x, 30.5 / w, 1e-5);
  EXPECT_NEAR(p[0].points[1].y, 1 - 20.5 / h, 1e-5);
}
