// The zoom box: a dragged box (window units, y down) becomes new axis words.
#include "WBRKLib/ZoomBox.h"

#include "WBRKLib/AxisScales.h"
#include "WBRKLib/WorldTransforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace korveld;

namespace {

// x: world 0..1000 over 8 page units from page x 1; y: world -50..50 over 6
// page units from page y 1.
GraphFrame frame() {
  GraphFrame g;
  g.XORG = 1;
  g.XLEN = 1.6f;
  g.XMIN = 0;
  g.XSTEP = 200;
  g.NX = 5;
  g.NXMINOR = 5;
  g.YORG = 1;
  g.YLEN = 1.5f;
  g.YMIN = -50;
  g.YSTEP = 25;
  g.NY = 4;
  g.NYMINOR = 5;
  FINDAS(g);
  return g;
}

// Window units of a world point of G.
int windowX(float x, const GraphFrame& g) { return static_cast<int>(std::lround((g.XORG + PLOFX(x, g)) * 1000)); }
int windowY(float y, const GraphFrame& g) {
  return static_cast<int>(std::lround(10000 - (g.YORG + PLOFY(y, g)) * 1250));
}

bool sameWords(const GraphFrame& a, const GraphFrame& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The x words of two frames hold the same bits (NaN included).
bool sameXWords(const GraphFrame& a, const GraphFrame& b) {
  GraphFrame x = a, y = b;
  for (GraphFrame* f : {&x, &y}) {
    f->YORG = f->YLEN = f->YMIN = f->YSTEP = f->YINT = f->YSCL = f->YCLIPMIN = f->YCLIPMAX = 0;
    f->NY = f->NYMINOR = 0;
  }
  return sameWords(x, y);
}

}  // namespace

TEST(ZoomBox, BoxBecomesNiceAxesOnTheSameLengths) {
  GraphFrame g = frame();
  const int mx1 = windowX(123, g), mx2 = windowX(456, g);
  const int my1 = windowY(-8, g), my2 = windowY(31, g);
  ZOOMBOX(mx1, my1, mx2, my2, g);
  EXPECT_FLOAT_EQ(g.XMIN, 100);
  EXPECT_FLOAT_EQ(g.XSTEP, 100);
  EXPECT_EQ(g.NX, 4);
  EXPECT_FLOAT_EQ(g.XLEN, 2);  // 8 page units in 4 divisions
  EXPECT_FLOAT_EQ(g.YMIN, -10);
  EXPECT_FLOAT_EQ(g.YSTEP, 10);
  EXPECT_EQ(g.NY, 5);
  EXPECT_FLOAT_EQ(g.YLEN, 1.2f);
  // Scales and clip window derived again.
  EXPECT_FLOAT_EQ(g.XSCL, 0.02f);
  EXPECT_FLOAT_EQ(g.XCLIPMAX, 8.001f);
  EXPECT_FLOAT_EQ(g.YCLIPMAX, 6.001f);
  EXPECT_NEAR(PLOFX(500, g), 8, 1e-5);

  // Dragged the other way round: the same axes.
  GraphFrame h = frame();
  ZOOMBOX(mx2, my2, mx1, my1, h);
  EXPECT_TRUE(sameWords(g, h));
}

TEST(ZoomBox, ReversedAxesAndSingleAxisZooms) {
  GraphFrame r = frame();
  r.XMIN = 1000;
  r.XSTEP = -200;  // world falls to the right
  FINDAS(r);
  const int mx1 = windowX(456, r), mx2 = windowX(123, r);
  GraphFrame z = r;
  ZOOMBOX(mx1, 5000, mx2, 5000, z);  // a box of no height widens y by 10 each side
  EXPECT_FLOAT_EQ(z.XMIN, 500);      // starts at the upper end
  EXPECT_FLOAT_EQ(z.XSTEP, -100);
  EXPECT_EQ(z.NX, 4);
  EXPECT_FLOAT_EQ(z.XLEN, 2);
  EXPECT_NEAR(PLOFX(500, z), 0, 1e-5);
  EXPECT_NEAR(PLOFX(100, z), 8, 1e-5);
  // y: world under page y 4 is 0; 0 +- 10 gives -10, 5, 4.
  EXPECT_FLOAT_EQ(z.YMIN, -10);
  EXPECT_FLOAT_EQ(z.YSTEP, 5);
  EXPECT_EQ(z.NY, 4);

  // ZOOMBOXX lays the same range out upwards; the y axis stays.
  GraphFrame x = r;
  ZOOMBOXX(mx1, mx2, x);
  EXPECT_FLOAT_EQ(x.XMIN, 100);
  EXPECT_FLOAT_EQ(x.XSTEP, 100);
  EXPECT_EQ(x.YMIN, r.YMIN);
  EXPECT_EQ(x.NY, r.NY);

  // ZOOMBOXZ: y alone, from window y (down) to page y (up).
  GraphFrame y = frame();
  y.YSTEP = -25;
  y.YMIN = 50;
  FINDAS(y);
  ZOOMBOXZ(windowY(31, y), windowY(-8, y), y);
  EXPECT_FLOAT_EQ(y.YMIN, -10);
  EXPECT_FLOAT_EQ(y.YSTEP, 10);
  EXPECT_EQ(y.XMIN, 0.0f);
}

TEST(ZoomBox, NegativeLengthsKeepTheirSign) {
  GraphFrame g = frame();
  g.XORG = 9;
  g.XLEN = -1.6f;  // axis drawn towards -x
  FINDAS(g);
  ZOOMBOX(windowX(123, g), 2000, windowX(456, g), 8000, g);
  EXPECT_FLOAT_EQ(g.XLEN, -2);
  EXPECT_EQ(g.NX, 4);
  EXPECT_FLOAT_EQ(g.XCLIPMAX, -0.051f);
}

TEST(ZoomBox, LogarithmicAxisKeepsAtLeastOneDecade) {
  GraphFrame g;
  g.XORG = 1;
  g.XLEN = 2;
  g.XLOG = true;
  g.NXMINOR = -1;
  g.NX = 4;  // 0.1 .. 1000 over 8 page units
  g.YLEN = 1;
  g.YSTEP = 10;
  g.NY = 6;
  FINDAS(g);
  // A box inside the decade 2 .. 8.
  const int mx1 = windowX(2, g), mx2 = windowX(8, g);
  ZOOMBOX(mx1, 1000, mx2, 9000, g);
  EXPECT_EQ(g.NXMINOR, 0);
  EXPECT_EQ(g.NX, 1);
  EXPECT_EQ(g.XSTEP, 0.0f);
  EXPECT_FLOAT_EQ(g.XLEN, 8);
  EXPECT_NEAR(PLOFX(10, g), 8, 1e-5);

  // Across decades: 0.5 .. 200 gives the exponents -1 .. 3.
  GraphFrame h = g;
  h.NXMINOR = -2;
  h.NX = 6;
  h.XLEN = 8.0f / 6;
  FINDAS(h);
  ZOOMBOXX(windowX(0.5f, h), windowX(200, h), h);
  EXPECT_EQ(h.NXMINOR, -1);
  EXPECT_EQ(h.NX, 4);
  EXPECT_FLOAT_EQ(h.XLEN, 2);
}

// A frame read from a damaged file: the axis that cannot be zoomed stays as
// it was, the other one is zoomed, nothing divides by 0 or hangs.
TEST(ZoomBox, DamagedAxesStayAsTheyWere) {
  struct Case {
    const char* name;
    void (*damage)(GraphFrame&);
  };
  const Case cases[] = {
      {"NX 0", [](GraphFrame& g) { g.NX = 0; }},
      {"NX negative", [](GraphFrame& g) { g.NX = -5; }},
      {"NX beyond 500", [](GraphFrame& g) { g.NX = 2000000000; }},
      {"step 0", [](GraphFrame& g) { g.XSTEP = 0; }},
      {"NaN step", [](GraphFrame& g) { g.XSTEP = std::numeric_limits<float>::quiet_NaN(); }},
      {"NaN start", [](GraphFrame& g) { g.XMIN = std::numeric_limits<float>::quiet_NaN(); }},
      {"length 0", [](GraphFrame& g) { g.XLEN = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphFrame g = frame();
    c.damage(g);
    FINDAS(g);
    const GraphFrame before = g;
    ZOOMBOX(2000, windowY(31, g), 6000, windowY(-8, g), g);
    EXPECT_TRUE(sameXWords(g, before));
    EXPECT_FLOAT_EQ(g.YMIN, -10);  // y zoomed as usual
    EXPECT_EQ(g.NY, 5);
  }
}
