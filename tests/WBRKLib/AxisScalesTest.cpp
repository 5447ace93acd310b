// Axis layout: nice divisions, decades, derived scales and clip windows, axis
// copies, and frames damaged beyond what the layout can scale.
#include "WBRKLib/AxisScales.h"

#include "WBRKLib/WorldTransforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

using namespace korveld;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Layout {
  float start = 0, step = 0;
  int n = 0, minor = 0;
};

Layout linnx(float lo, float hi) {
  Layout l;
  LINNX(lo, hi, l.start, l.step, l.n, l.minor);
  return l;
}

// The 37 stored words of a frame as raw 32-bit values.
struct Words {
  std::int32_t w[GRAPHFRAME_WORDS];
};
Words words(const GraphFrame& g) {
  Words out;
  std::memcpy(out.w, &g, sizeof out.w);
  return out;
}
GraphFrame frameOfWordNumbers(std::int32_t base) {
  Words in;
  for (int i = 0; i < GRAPHFRAME_WORDS; ++i) in.w[i] = base + i + 1;
  GraphFrame g;
  std::memcpy(&g, in.w, sizeof in.w);
  return g;
}

}  // namespace

TEST(NiceDivisions, TableOfRanges) {
  struct Case {
    const char* name;
    float lo, hi;
    float start, step;
    int n;
  };
  const Case cases[] = {
      {"unit range", 0, 1, 0, 0.5f, 2},
      {"across zero", -3, 7, -5, 2.5f, 5},
      {"fractional ends", 1.3f, 8.7f, 1, 2, 4},
      {"hundreds", 123, 456, 100, 100, 4},
      {"negative", -456, -123, -500, 100, 4},
      {"negative fractions", -0.7f, -0.2f, -0.7f, 0.1f, 5},
      {"huge", 1e6f, 5e6f, 1e6f, 1e6f, 4},
      {"huge across zero", -3e5f, 1.2e6f, -5e5f, 5e5f, 4},
      {"tiny", 0, 1e-6f, 0, 2e-7f, 5},
      {"tiny offset", 2e-4f, 7e-4f, 1e-4f, 2e-4f, 3},
      {"tiny across zero", -5e-9f, 5e-9f, -5e-9f, 2e-9f, 5},
      {"equal ends", 5, 5, -5, 5, 4},            // widened by 10 on each side
      {"equal ends at zero", 0, 0, -10, 5, 4},
      {"reversed", 10, 0, 0, 0.5f, 2},           // laid out as 0 .. 1
      {"NaN end", kNaN, 3, 0, 0.5f, 2},
      // Far above zero the start is counted up from -step and trimmed.
      {"narrow, far above zero", 1e6f, 1e6f + 200, 999950, 50, 5},
      {"narrow, far below zero", -1e6f, -1e6f + 200, -1e6f, 50, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Layout l = linnx(c.lo, c.hi);
    EXPECT_FLOAT_EQ(l.start, c.start);
    EXPECT_FLOAT_EQ(l.step, c.step);
    EXPECT_EQ(l.n, c.n);
    EXPECT_EQ(l.minor, 5);
  }
}

// Ranges that REAL arithmetic can barely lay out, or not at all: the layout
// ends, stays finite and gives a usable axis; where the range is representable
// the axis covers it.
TEST(NiceDivisions, ExtremeRangesEndWithAUsableAxis) {
  struct Case {
    const char* name;
    float lo, hi;
    bool covers;
  };
  const Case cases[] = {
      {"width of one REAL step at 5e6", 5e6f, 5e6f + 0.5f, true},
      {"equal ends too large for a widening by 10", 1e9f, 1e9f, true},
      {"equal missing values", 1e20f, 1e20f, true},
      {"missing value to missing value", -1e20f, 1e20f, true},
      {"two REAL steps at 2e9", 2e9f, 2e9f + 256, false},
      {"two REAL steps at -2e9", -2e9f, -2e9f + 256, false},
      {"equal ends at 1e30", 1e30f, 1e30f, true},
      {"both infinities", -kInf, kInf, false},
      {"end near the REAL limit", 0, 3e38f, false},
      {"denormal width", 0, 1e-45f, true},
      {"equal denormals", 1e-40f, 1e-40f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Layout l = linnx(c.lo, c.hi);
    EXPECT_TRUE(std::isfinite(l.start));
    EXPECT_TRUE(std::isfinite(l.step));
    EXPECT_GT(l.step, 0.0f);
    EXPECT_GE(l.n, 1);
    EXPECT_LE(l.n, 5);
    if (c.covers) {
      const double tol = 1e-6 * std::fabs(static_cast<double>(c.lo));
      EXPECT_LE(l.start, c.lo + tol);
      EXPECT_GE(static_cast<double>(l.start) + static_cast<double>(l.n) * l.step, c.hi - tol);
    }
  }
}

TEST(Decades, LogarithmicRangesAcrossDecades) {
  struct Case {
    const char* name;
    float lo, hi;
    int nlo, nhi;
  };
  const Case cases[] = {
      {"four decades", 0.5f, 200, -1, 3},
      {"equal ends", 3, 3, 0, 1},
      {"eight decades", 0.002f, 30000, -3, 5},
      {"magnitudes of negative values", -200, -0.5f, 2, 3},  // at least one decade
      {"zero", 0, 1, -21, 1},                                 // 0 counts as 1e-20
      {"NaN", kNaN, 5, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int lo = 99, hi = 99;
    LOGNX(c.lo, c.hi, lo, hi);
    EXPECT_EQ(lo, c.nlo);
    EXPECT_EQ(hi, c.nhi);
  }
  int lo = 0, hi = 0;
  LOG2NX(0.5f, 200, lo, hi);
  EXPECT_EQ(lo, -1);
  EXPECT_EQ(hi, 8);
  LOG2NX(-4, kNaN, lo, hi);  // not positive: counts as 1 (and no widening)
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 1);
}

TEST(AxisLayout, AxisEndsMapToFrameEnds) {
  GraphFrame g;
  g.XLEN = 1.5f;
  g.YLEN = -0.75f;
  g.YLOG = true;
  X_AXIS(123, 456, g);
  Y_AYIS(0.5f, 200, g);
  EXPECT_EQ(g.XMIN, 100.0f);
  EXPECT_EQ(g.XSTEP, 100.0f);
  EXPECT_EQ(g.NX, 4);
  EXPECT_EQ(g.NXMINOR, 5);
  EXPECT_EQ(g.YSTEP, 0.0f);
  EXPECT_EQ(g.NYMINOR, -1);
  EXPECT_EQ(g.NY, 4);
  EXPECT_EQ(g.XSCL, 0.0f);  // not derived until FINDAS
  FINDAS(g);
  EXPECT_NEAR(PLOFX(100, g), 0.0, 1e-6);
  EXPECT_NEAR(PLOFX(500, g), 6.0, 1e-5);
  EXPECT_NEAR(PLOFY(0.1f, g), 0.0, 1e-5);
  EXPECT_NEAR(PLOFY(1000, g), -3.0, 1e-5);
}

TEST(AxisLayout, ScalesAndClipWindows) {
  GraphFrame g;
  g.XLEN = 1;
  g.NX = 8;
  g.XMIN = 0;
  g.XSTEP = 100;
  g.YLEN = 2;
  g.NY = 3;
  g.YMIN = -50;
  g.YSTEP = 25;
  FINDAS(g);
  EXPECT_FLOAT_EQ(g.XSCL, 0.01f);
  EXPECT_FLOAT_EQ(g.XINT, 0);
  EXPECT_FLOAT_EQ(g.XCLIPMIN, -0.001f);
  EXPECT_FLOAT_EQ(g.XCLIPMAX, 8.001f);
  EXPECT_FLOAT_EQ(g.YSCL, 0.08f);
  EXPECT_FLOAT_EQ(g.YINT, 4);
  EXPECT_FLOAT_EQ(g.YCLIPMIN, -0.001f);
  EXPECT_FLOAT_EQ(g.YCLIPMAX, 6.001f);

  // Axes drawn towards -x and -y: the two sides have their own margins.
  g.XLEN = -1;
  g.YLEN = -2;
  FINDAS(g);
  EXPECT_FLOAT_EQ(g.XCLIPMIN, -8.101f);
  EXPECT_FLOAT_EQ(g.XCLIPMAX, -0.051f);
  EXPECT_FLOAT_EQ(g.YCLIPMIN, -5.999f);
  EXPECT_FLOAT_EQ(g.YCLIPMAX, -0.001f);

  // Logarithmic: unit scale, intercept at exponent 0.
  g.XLEN = 2;
  g.XLOG = true;
  g.NXMINOR = -1;
  g.NX = 3;
  FINDASX(g);
  EXPECT_EQ(g.XSCL, 1.0f);
  EXPECT_FLOAT_EQ(g.XINT, 2);
  EXPECT_FLOAT_EQ(g.XCLIPMAX, 6.001f);
}

// A damaged axis is not scaled: no infinity or NaN reaches the frame, the clip
// window is empty, and the other axis is unaffected.
TEST(AxisLayout, DamagedAxesAreNotScaled) {
  struct Case {
    const char* name;
    float len, min, step;
  };
  const Case cases[] = {
      {"step 0", 1, 0, 0},           {"NaN step", 1, 0, kNaN},     {"infinite step", 1, 0, kInf},
      {"NaN length", kNaN, 0, 10},   {"infinite length", kInf, 0, 10}, {"NaN start", 1, kNaN, 10},
      {"step too small for a scale", 1e30f, 0, 1e-30f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphFrame g;
    g.XLEN = c.len;
    g.XMIN = c.min;
    g.XSTEP = c.step;
    g.NX = 4;
    g.YLEN = 1;
    g.YSTEP = 10;
    g.NY = 5;
    FINDAS(g);
    EXPECT_FALSE(axisScalableX(g));
    EXPECT_EQ(g.XSCL, 0.0f);
    EXPECT_EQ(g.XINT, 0.0f);
    EXPECT_EQ(g.XCLIPMIN, 0.0f);
    EXPECT_EQ(g.XCLIPMAX, 0.0f);
    EXPECT_FLOAT_EQ(g.YSCL, 0.1f);
    EXPECT_FLOAT_EQ(g.YCLIPMAX, 5.001f);
    // The inverse transform gives the axis start instead of dividing by 0.
    if (std::isnan(c.min)) EXPECT_TRUE(std::isnan(XOFPL(3, g)));
    else EXPECT_EQ(XOFPL(3, g), c.min);
  }
  // A step of 0 on a logarithmic axis is its normal mark.
  GraphFrame lg;
  lg.XLOG = true;
  lg.XLEN = 1;
  lg.NX = 2;
  EXPECT_TRUE(axisScalableX(lg));

  // Division counts are only multiplied: 0, negative and huge counts give a
  // finite clip window.
  for (int nx : {0, -3, 100000, std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(nx);
    GraphFrame g;
    g.XLEN = 1;
    g.XSTEP = 10;
    g.NX = nx;
    FINDASX(g);
    EXPECT_FLOAT_EQ(g.XSCL, 0.1f);
    EXPECT_FLOAT_EQ(g.XCLIPMAX, static_cast<float>(nx) + 0.001f);
  }
}

TEST(AxisLayout, AxisCopiesTakeTheirWordsOnly) {
  struct Case {
    const char* name;
    void (*copy)(GraphFrame&, const GraphFrame&);
    // destination word <- source word (1-based)
    std::initializer_list<std::pair<int, int>> moved;
  };
  const Case cases[] = {
      {"x", COPYXAXIS, {{28, 28}, {1, 1}, {3, 3}, {7, 7}, {21, 21}, {23, 23}, {5, 5}, {9, 9}, {11, 11}}},
      {"y",
       COPYYAXIS,
       {{29, 29}, {2, 2}, {4, 4}, {8, 8}, {22, 22}, {26, 26}, {27, 27}, {24, 24}, {6, 6}, {10, 10}, {12, 12}}},
      {"y into x", COPYXAXISY, {{28, 29}, {1, 2}, {3, 4}, {7, 8}, {21, 22}, {23, 24}, {5, 6}, {9, 10}, {11, 12}}},
      {"x into y", COPYYAXISX, {{29, 28}, {2, 1}, {4, 3}, {8, 7}, {22, 21}, {24, 23}, {6, 5}, {10, 9}, {12, 11}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GraphFrame src = frameOfWordNumbers(1000);
    GraphFrame dst = frameOfWordNumbers(2000);
    c.copy(dst, src);
    std::int32_t want[GRAPHFRAME_WORDS];
    for (int i = 0; i < GRAPHFRAME_WORDS; ++i) want[i] = 2000 + i + 1;
    for (const auto& [to, from] : c.moved) want[to - 1] = 1000 + from;
    const Words got = words(dst);
    for (int i = 0; i < GRAPHFRAME_WORDS; ++i) EXPECT_EQ(got.w[i], want[i]) << "word " << i + 1;
  }
}
