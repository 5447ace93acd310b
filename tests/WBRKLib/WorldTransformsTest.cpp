// World transforms, range tests, segment clipping, the clipped pen and the
// clamped fill (the drawing routines on the scripted kit's recording canvas).
#include "WBRKLib/WorldTransforms.h"

#include "WBRKLib/AxisScales.h"
#include "WBRKLib/Plotxy.h"
#include "kit/KitCore.h"
#include "support/ScriptFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace korveld;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Both axes get the same words, except that YORG is half of the origin. XLEN is the page length of
// one division, so the axis spans step × n world units over len × n page units. FINDAS runs last
// to derive the remaining words.
GraphFrame linearFrame(float org, float len, float min, float step, int n) {
  GraphFrame g;
  g.XORG = org;
  g.XLEN = len;
  g.XMIN = min;
  g.XSTEP = step;
  g.NX = n;
  g.YORG = org / 2;
  g.YLEN = len;
  g.YMIN = min;
  g.YSTEP = step;
  g.NY = n;
  FINDAS(g);
  return g;
}

// NXMINOR holds the exponent of the first decade and NX the number of decades; XLEN is the page
// length of one decade.
GraphFrame logFrame(float org, float len, int firstExponent, int decades) {
  GraphFrame g;
  g.XORG = org;
  g.XLEN = len;
  g.XLOG = true;
  g.NXMINOR = firstExponent;
  g.NX = decades;
  g.YORG = org;
  g.YLEN = len;
  g.YLOG = true;
  g.NYMINOR = firstExponent;
  g.NY = decades;
  FINDAS(g);
  return g;
}

}  // namespace

TEST(WorldTransforms, ForwardValues) {
  // World 0..800 lies over 8 page units, so 250 plots 2.5 from the origin; the inverse takes the
  // absolute page position, origin included.
  const GraphFrame g = linearFrame(1.5f, 1, 0, 100, 8);
  EXPECT_FLOAT_EQ(PLOFX(250, g), 2.5f);
  EXPECT_FLOAT_EQ(XOFPL(1.5f + 2.5f, g), 250);
  // NaN plots at 0 on either axis.
  EXPECT_EQ(PLOFX(kNaN, g), 0.0f);
  EXPECT_EQ(PLOFY(kNaN, g), 0.0f);

  const GraphFrame lg = logFrame(0, 2, -1, 3);
  // The first decade is 10^-1 with 2 page units per decade, so 1 is one decade up at 2 and 0.1 is
  // at 0; negative values plot as their magnitude.
  EXPECT_NEAR(PLOFX(1, lg), 2.0, 1e-6);
  EXPECT_NEAR(PLOFX(0.1f, lg), 0.0, 1e-6);
  EXPECT_EQ(PLOFX(-10, lg), PLOFX(10, lg));
  EXPECT_NEAR(PLOFX(0, lg), 2 * (-20 + 1), 1e-4);  // 0 plots at 1e-20
  float px = 0, py = 0;
  PLOF_XY(250, 10, px, py, g);
  EXPECT_FLOAT_EQ(px, 2.5f);
  EXPECT_FLOAT_EQ(py, 0.1f);
}

TEST(WorldTransforms, WorldToPageToWorldRoundTrips) {
  struct Case {
    const char* name;
    GraphFrame g;
    double span;  // world extent of the axis (the page rounding is relative to it)
    std::vector<float> values;
  };
  const Case cases[] = {
      {"linear", linearFrame(1.25f, 1.7f, -40, 20, 5), 100, {-40, -13.7f, 0, 25, 60, 1234.5f}},
      {"reversed (negative step)", linearFrame(2, 1.5f, 500, -100, 4), 400, {500, 432.1f, 100, -7}},
      {"drawn towards -x", linearFrame(9, -2, 0, 50, 4), 200, {0, 17, 200}},
      {"eastings", linearFrame(1, 1.7f, 512000, 2000, 5), 10000, {512000, 514321, 521999}},
      {"logarithmic", logFrame(1, 2.5f, -2, 5), 0, {0.01f, 0.0372f, 1, 55, 999}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (float w : c.values) {
      SCOPED_TRACE(w);
      // Float page positions round relative to both the value and the axis span, so the tolerance
      // grows with both.
      const double tol = 2e-6 * (std::fabs(static_cast<double>(w)) + c.span) + 1e-6;
      // The origin is added because XOFPL takes an absolute page position.
      EXPECT_NEAR(XOFPL(c.g.XORG + PLOFX(w, c.g), c.g), w, tol);
      EXPECT_NEAR(YOFPL(c.g.YORG + PLOFY(w, c.g), c.g), w, tol);
    }
  }
}

TEST(WorldTransforms, WorldUnitsPerPlotUnit) {
  // Step -50 over 2 page units per division gives -25 world units per page unit; logarithmic axes
  // report 1.
  GraphFrame g = linearFrame(0, 2, 0, -50, 4);
  GraphFrame lg = logFrame(0, 2, 0, 2);
  float sx = 0, sy = 0;
  GET_WSCL(sx, sy, g);
  EXPECT_FLOAT_EQ(sx, -25);
  EXPECT_FLOAT_EQ(sy, -25);
  GET_WSCL(sx, sy, lg);
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(sy, 1.0f);
  g.XLEN = 0;  // a frame of no length: 0, not a division by 0
  GET_WSCL(sx, sy, g);
  EXPECT_EQ(sx, 0.0f);
}

TEST(WorldTransforms, RangeTestIncludesTheEnds) {
  const GraphFrame g = linearFrame(0, 1, -10, 5, 4);      // -10 .. 10
  const GraphFrame r = linearFrame(0, 1, 100, -25, 4);    // 0 .. 100, reversed
  const GraphFrame lg = logFrame(0, 1, -1, 3);            // 0.1 .. 100
  struct Case {
    const char* name;
    const GraphFrame& g;
    float x, y;
    bool in;
  };
  const Case cases[] = {
      {"lower ends", g, -10, -10, true},      {"upper ends", g, 10, 10, true},
      {"beyond x", g, 10.001f, 0, false},     {"below y", g, 0, -10.001f, false},
      {"reversed inside", r, 0, 100, true},   {"reversed beyond", r, 100.5f, 50, false},
      {"reversed below", r, 50, -0.5f, false}, {"log ends", lg, 0.1f, 100, true},
      {"log below", lg, 0.09f, 1, false},     {"log beyond", lg, 1, 101, false},
      {"NaN is not rejected", g, kNaN, kNaN, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LINGRAPH(c.x, c.y, c.g), c.in);
  }
}

// Frames from a damaged file: no division by 0, no NaN or infinity from the
// inverse transforms, and a range test that lets nothing through a NaN axis.
TEST(WorldTransforms, DamagedFramesGiveFiniteAnswers) {
  struct Case {
    const char* name;
    float step;
    int n;
  };
  // linearFrame runs FINDAS, so the derived words already come from the bad step or count.
  const Case cases[] = {{"step 0", 0, 4}, {"NaN step", kNaN, 4}, {"NX 0", 10, 0}, {"NX negative", 10, -7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphFrame g = linearFrame(1, 2, 30, c.step, c.n);
    for (float p : {0.0f, 1.0f, 5.5f}) {
      EXPECT_TRUE(std::isfinite(XOFPL(p, g)));
      EXPECT_TRUE(std::isfinite(YOFPL(p, g)));
    }
    EXPECT_TRUE(std::isfinite(PLOFX(1234, g)));
    float sx = -1, sy = -1;
    GET_WSCL(sx, sy, g);
    EXPECT_TRUE(std::isfinite(sx));
    EXPECT_TRUE(std::isfinite(sy));
  }
  GraphFrame z = linearFrame(1, 2, 30, 0, 4);
  EXPECT_EQ(XOFPL(7, z), 30.0f);  // the axis start
  // With step 0, any value plots at the origin.
  EXPECT_EQ(PLOFX(1234, z), 0.0f);
  GraphFrame nan = linearFrame(1, 2, 30, kNaN, 4);
  // With a NaN step, even the axis start fails the range test.
  EXPECT_FALSE(LINGRAPH(30, 30, nan));
  GraphFrame lg = logFrame(1, 0, -2, 3);  // logarithmic, length 0
  // A log axis of length 0 maps any page position to the start of its first decade, 10^-2.
  EXPECT_FLOAT_EQ(XOFPL(4, lg), 0.01f);
}

TEST(SegmentClipping, SegmentsAgainstTheWindow) {
  // Window 0..4 by 0..2.
  struct Case {
    const char* name;
    float x1, y1, x2, y2;
    bool ok;
    float cx1, cy1, cx2, cy2;
  };
  // Window 0..4 by 0..2. From (-2,0) to (2,2) the slope is 1/2, so the left edge x = 0 is crossed
  // at y = 1; the cut ends are written back in place.
  const Case cases[] = {
      {"inside", 1, 1, 3, 1.5f, true, 1, 1, 3, 1.5f},
      {"crosses the left edge", -2, 0, 2, 2, true, 0, 1, 2, 2},
      {"crosses the right edge", 2, 0, 6, 2, true, 2, 0, 4, 1},
      {"crosses the bottom edge", 1, -1, 3, 1, true, 2, 0, 3, 1},
      {"crosses the top edge", 3, 1, 1, 3, true, 3, 1, 2, 2},
      {"through the window, both ends outside", -1, -1, 5, 2, true, 1, 0, 4, 1.5f},
      {"diagonal corner to corner beyond", -1, -0.5f, 5, 2.5f, true, 0, 0, 4, 2},
      {"left of the window", -3, 0, -1, 2, false, 0, 0, 0, 0},
      {"right of the window", 5, 0, 7, 2, false, 0, 0, 0, 0},
      {"below the window", 0, -1, 4, -0.5f, false, 0, 0, 0, 0},
      {"above the window", 0, 3, 4, 2.5f, false, 0, 0, 0, 0},
      {"passes outside a corner", 3, 3, 6, 1, false, 0, 0, 0, 0},
      {"lies on the top edge", 1, 2, 3, 2, false, 0, 0, 0, 0},
      {"lies on the bottom edge", 1, 0, 3, 0, true, 1, 0, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    // ok starts opposite to the expected value, so the test sees CLIPLN set it.
    bool ok = !c.ok;
    CLIPLN(x1, y1, x2, y2, 0, 4, 0, 2, ok);
    EXPECT_EQ(ok, c.ok);
    if (c.ok) {
      EXPECT_NEAR(x1, c.cx1, 1e-6);
      EXPECT_NEAR(y1, c.cy1, 1e-6);
      EXPECT_NEAR(x2, c.cx2, 1e-6);
      EXPECT_NEAR(y2, c.cy2, 1e-6);
    } else {  // untouched
      EXPECT_EQ(x1, c.x1);
      EXPECT_EQ(y2, c.y2);
    }
  }
}

namespace {

// Each test starts with the main window open and PLOTXY called with pen 1.
class ClippedDrawing : public ScriptTest {
protected:
  void SetUp() override {
    ScriptTest::SetUp();
    KitWindowDesc d;
    KitOpenMainWindow(d);
    PLOTXY(1, 0, 1);
  }
  static const std::vector<kit::Primitive>& drawn() {
    // Flushing first makes buffered primitives reach the recording canvas before it is read.
    kit::flushGraphics();
    return kit::state().records[0].primitives;
  }
  // Points of a primitive in page units.
  static void expectPage(const kit::Primitive& p, std::initializer_list<std::pair<double, double>> want) {
    ASSERT_EQ(p.points.size(), want.size());
    std::size_t i = 0;
    for (const auto& [x, y] : want) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(p.points[i].x * 10, x, 1e-5);
      EXPECT_NEAR(p.points[i].y * 8, y, 1e-5);
      ++i;
    }
  }
};

}  // namespace

TEST_F(ClippedDrawing, LinesAreCutAtTheWindowEdges) {
  GraphFrame g;
  PLOTXY(1, 1, -3, g);  // pen origin (1, 1)
  PCLIP(0, 4, 0, 2);
  // Pen 3 moves and pen 2 draws, in world units relative to the pen origin.
  PLOTCP(1, 1, 3, g);
  PLOTCP(6, 1, 2, g);    // inside to outside: ends at the right edge
  PLOTCP(6, 3, 2, g);    // wholly outside: nothing
  PLOTCP(-1, -1, 2, g);  // outside to outside through the window: between the crossings
  PLOTCP(-2, 1, 3, g);   // a move outside does nothing
  PLOTCP(2, 1, 2, g);    // outside to inside: from the left edge
  PLOTCP(3, 1.5f, 2, g); // inside to inside
  const auto& p = drawn();
  ASSERT_EQ(p.size(), 3u);
  // Page equals world plus the origin (1, 1): the line from (1,1) to (4,1), cut at x = 4, becomes
  // (2,2) to (5,2).
  expectPage(p[0], {{2, 2}, {5, 2}});
  // (6, 3) -> (-1, -1) crosses x = 4 at y = 1.857 and y = 0 at x = 0.75.
  expectPage(p[1], {{5, 1 + 13.0 / 7}, {1.75, 1}});
  // The entry at the left edge, (0,1), and the two inside draws join into one polyline.
  expectPage(p[2], {{1, 2}, {3, 2}, {4, 2.5}});
  // After the last draw, clipping is on, the pen is inside, and XLAST holds its world x.
  EXPECT_TRUE(clipState().on);
  EXPECT_TRUE(clipState().lastInside);
  EXPECT_EQ(clipState().XLAST, 3.0f);
}

TEST_F(ClippedDrawing, LineWhollyOutsideLeavesThePenWhereItWas) {
  PCLIP(0, 4, 0, 2);
  PLOTCP(1, 1, 3);
  PLOTCP(5, 1, 3);  // outside: the pen stays at (1, 1)
  PLOTCP(7, 3, 2);
  // The wholly outside line and the draw after it leave the pen at the last inside point.
  EXPECT_EQ(penState().XLAST, 1.0f);
  EXPECT_EQ(penState().YLAST, 1.0f);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(ClippedDrawing, ClippingOnAndOff) {
  PCLIP(0, 1, 0, 1);
  PLOTCP(0, 0, 3);
  PLOTCP(5, 0, 2);  // clipped at x = 1
  NOCLIP();
  EXPECT_FALSE(clipState().on);
  EXPECT_TRUE(clipState().unbounded);
  PLOTCP(5, 5, 2);  // unclipped
  PCLIP(0, 1, 0, 1);
  EXPECT_FALSE(clipState().unbounded);
  // The count is taken before, so the check below sees exactly one more clear.
  const int clears = kit::state().records[0].clears;
  PLOTCP(1, 0, 1);  // pen 1: clipping off and a new page
  EXPECT_FALSE(clipState().on);
  EXPECT_FALSE(clipState().unbounded);
  EXPECT_EQ(kit::state().records[0].clears, clears + 1);
  PLOTCP(0, 0, 3);
  PLOTCP(3, 3, 2);  // unclipped
  const auto& p = drawn();
  // The clear dropped the earlier lines, so only the line drawn after it remains.
  ASSERT_EQ(p.size(), 1u);
  expectPage(p[0], {{0, 0}, {3, 3}});
}

TEST_F(ClippedDrawing, FillsAreClampedToTheClipWindow) {
  GraphFrame g = linearFrame(0, 1, 0, 10, 4);  // clip window -0.001 .. 4.001 both ways
  PLOTXY(2, 1, -3, g);
  float x1 = -1, y1 = 0.5f, x2 = 2, y2 = 5, r = 0;
  // GNFILL clamps the corners in place to the clip window and writes the clamped width to r: 2 -
  // (-0.001) = 2.001.
  GNFILL(x1, y1, x2, y2, r, 12, g);
  EXPECT_FLOAT_EQ(x1, -0.001f);
  EXPECT_FLOAT_EQ(y2, 4.001f);
  EXPECT_FLOAT_EQ(r, 2.001f);
  // Nothing is drawn when the clamped extent is nearly zero.
  float a1 = 4.001f, b1 = 0, a2 = 6, b2 = 1, r2 = -7;
  GNFILL(a1, b1, a2, b2, r2, 12, g);
  // a2 clamps to 4.001, so the width is 0 and r is left as it was.
  EXPECT_EQ(r2, -7.0f);
  float c1 = 1, d1 = -3, c2 = 2, d2 = -0.001f, r3 = -7;
  GNFILL(c1, d1, c2, d2, r3, 12, g);
  EXPECT_EQ(r3, -7.0f);
  // Without a clip window nothing is clamped.
  GraphFrame open;
  float e1 = -1, f1 = -1, e2 = 1, f2 = 1, r4 = 0;
  GNFILL(e1, f1, e2, f2, r4, 3, open);
  // r gets the width 1 - (-1) = 2.
  EXPECT_EQ(r4, 2.0f);

  const auto& p = drawn();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].kind, kit::Primitive::Kind::Rect);
  EXPECT_EQ(p[0].colour, 12);
  // Page equals clamped world plus the origin (2, 1): y 0.5 becomes 1.5, and the top 4.001 becomes
  // 5.001.
  expectPage(p[0], {{2 - 0.001, 1.5}, {4, 5.001}});
  // The unclamped fill keeps the origin (2, 1) set earlier.
  expectPage(p[1], {{1, 0}, {3, 2}});
}

TEST(WorldTransforms, PointerPositionsAndKeptWords) {
  GraphFrame g = linearFrame(1, 2, 0, 100, 4);  // world x 0..400 over page x 1..9
  float x1, y1, x2, y2;
  // Window x runs 1000 per page unit, so 1000 is page x 1, the axis start. Window y counts down
  // from 10000 at 1250 per page unit, so 10000 is page y 0, which lies 0.5 below the y origin: at
  // 50 world units per page unit that is -25.
  LINEBACK(1000, 10000, 9000, 5000, x1, y1, x2, y2, g);
  EXPECT_NEAR(x1, 0, 1e-3);
  EXPECT_NEAR(y1, -25, 1e-3);   // page y 0, origin y 0.5
  EXPECT_NEAR(x2, 400, 1e-3);
  EXPECT_NEAR(y2, 175, 1e-3);   // page y 4

  // GTODPL saves the frame words and DPLTOG restores the ones checked here; XORG keeps the value
  // the caller set.
  GTODPL(g);
  const GraphFrame before = g;
  g.XLEN = 9;
  g.YSCL = 9;
  g.NX = 9;
  g.NYMINOR = 9;
  g.XORG = 7;  // not a kept word
  DPLTOG(g);
  EXPECT_EQ(g.XLEN, before.XLEN);
  EXPECT_EQ(g.YSCL, before.YSCL);
  EXPECT_EQ(g.NX, before.NX);
  EXPECT_EQ(g.NYMINOR, before.NYMINOR);
  EXPECT_EQ(g.XORG, 7.0f);
}
