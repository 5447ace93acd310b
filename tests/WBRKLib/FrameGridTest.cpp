// Frames, grid ticks and axis labels on the recording canvas.
#include "WBRKLib/FrameGrid.h"

#include "GraphCanvas.h"

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <string>

using namespace korveld;
using graphtest::GraphCanvasTest;
using graphtest::hasSegment;
using graphtest::Pt;

namespace {

class FrameGrid : public GraphCanvasTest {
protected:
  // A frame of NX by NY divisions of 1 page unit at the page point (1.5, 1),
  // x from 0 by 0.5, y from 10 by 10, labels below and left.
  GraphFrame frame(INTEGER nx = 4, INTEGER ny = 3) {
    GraphFrame g;
    g.XLEN = 1;
    g.YLEN = 1;
    g.NX = nx;
    g.NY = ny;
    g.XMIN = 0;
    g.XSTEP = 0.5f;
    g.YMIN = 10;
    g.YSTEP = 10;
    g.NXMINOR = 5;
    g.NYMINOR = 5;
    g.LXLABBOT = true;
    g.LYLABLEFT = true;
    return g;
  }
  void draw(GraphFrame& g) {
    PLOTXY(1.5f, 1.0f, -3, g);
    ox = 1.5;
    oy = 1.0;
    GNGRID(g);
  }
  std::set<std::string> textSet() const {
    std::set<std::string> s;
    for (const auto& t : texts()) s.insert(t.text);
    return s;
  }
  // Horizontal segments lying within the frame's x range (frame lines, not
  // the y axis ticks that point out of it).
  int frameHorizontals(double x0, double x1) const {
    int n = 0;
    for (const auto& s : segments())
      if (s.a.y == s.b.y && std::min(s.a.x, s.b.x) >= x0 - 1e-6 && std::max(s.a.x, s.b.x) <= x1 + 1e-6) ++n;
    return n;
  }
};

}  // namespace

TEST(LabelDecimals, JsigByMagnitude) {
  const struct {
    float v;
    int d;
  } cases[] = {{0, -1},   {3, -1},    {-200, -1},     {2.9999999f, -1}, {250.5f, 0}, {12.5f, 1},
               {-1.5f, 2}, {0.25f, 3}, {1e30f, -1}, {std::numeric_limits<float>::infinity(), -1},
               {std::nanf(""), 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(JSIG(c.v), c.d);
  }
}

TEST_F(FrameGrid, LinearFrameLabelsAndTheWidenedWords) {
  GraphFrame g = frame();
  draw(g);
  const double T = 0.035 * std::sqrt(12.0);  // between 0.1 and the caps
  const auto s = segments();
  // Frame: full edges, inward ticks hanging from the top and at the right.
  EXPECT_TRUE(hasSegment(s, {0, 0}, {0, 3}));
  EXPECT_TRUE(hasSegment(s, {4, 3}, {4, 0}));
  EXPECT_TRUE(hasSegment(s, {2, 3 - T}, {2, 3}));
  EXPECT_FALSE(hasSegment(s, {2, 0}, {2, 3}));
  EXPECT_TRUE(hasSegment(s, {0, 0}, {4, 0}));
  EXPECT_TRUE(hasSegment(s, {4 - T, 1}, {4, 1}));
  EXPECT_TRUE(hasSegment(s, {4, 3}, {0, 3}));
  // Outward major and minor ticks.
  EXPECT_TRUE(hasSegment(s, {1, 0}, {1, -T}));
  EXPECT_TRUE(hasSegment(s, {1.2, 0}, {1.2, -T / 2}));
  EXPECT_TRUE(hasSegment(s, {0, 2}, {-T, 2}));
  EXPECT_TRUE(hasSegment(s, {0, 2.4}, {-T / 2, 2.4}));

  // x labels centred on their ticks by the 0.43 estimate, 2.7 T below the
  // tick's end (SYMBOL lifts them by half their height, 0.75 T).
  EXPECT_EQ(textSet(), (std::set<std::string>{"0", "0.5", "1", "1.5", "2", "10", "20", "30", "40"}));
  const auto half = findText("0.5");
  ASSERT_TRUE(half);
  EXPECT_NEAR(half->at.x, 1 - 0.43 * T * 3, 1e-5);
  EXPECT_NEAR(half->at.y, -T - 2.7 * T + 0.75 * T, 1e-5);
  EXPECT_EQ(half->justification, 0);
  // y labels right-justified left of the ticks; the end ones moved inwards.
  const double yWant[4] = {0.9375 * T, 1, 2, 3 - 0.9375 * T};
  const char* yText[4] = {"10", "20", "30", "40"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(yText[i]);
    const auto t = findText(yText[i]);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->justification, 2);
    EXPECT_NEAR(t->at.x, -1.1 * T, 1e-5);
    EXPECT_NEAR(t->at.y, yWant[i], 1e-5);
  }
  EXPECT_NEAR(g.LABELEXT, -3.7 * T, 1e-5);
  EXPECT_NEAR(g.XDRAWMIN, -1.1 * T - 2 * 0.43 * 1.5 * T, 1e-5);
  EXPECT_NEAR(g.XDRAWMAX, 4, 1e-6);
  EXPECT_EQ(g.NX, 4);
  EXPECT_EQ(g.NY, 3);
}

TEST_F(FrameGrid, NegativeCountsChooseTheLinesAndLabelSidesAndAreStoredPositive) {
  {
    GraphFrame g = frame(-4, 3);  // no horizontal frame lines at all
    draw(g);
    EXPECT_EQ(frameHorizontals(0, 4), 0);
    EXPECT_EQ(g.NX, 4);
  }
  clearRecord();
  {
    GraphFrame g = frame(4, -3);  // bottom and top only; y labels on both edges
    draw(g);
    const double T = 0.035 * std::sqrt(12.0);
    const auto s = segments();
    EXPECT_TRUE(hasSegment(s, {0, 0}, {4, 0}));
    EXPECT_TRUE(hasSegment(s, {4, 3}, {0, 3}));
    EXPECT_FALSE(hasSegment(s, {4 - T, 1}, {4, 1}));
    EXPECT_TRUE(hasSegment(s, {4, 2}, {4 + T, 2}));  // outward tick on the right
    int left = 0, right = 0;
    for (const auto& t : texts()) {
      if (t.text != "30") continue;
      if (t.justification == 2 && std::fabs(t.at.x + 1.1 * T) < 1e-5) ++left;
      if (t.justification == 0 && std::fabs(t.at.x - (4 + 1.1 * T)) < 1e-5 && std::fabs(t.at.y - 2) < 1e-5) ++right;
    }
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(g.NY, 3);
    EXPECT_NEAR(g.XDRAWMAX, 4 + 1.1 * T + 2 * 0.43 * 1.5 * T, 1e-5);
  }
}

TEST_F(FrameGrid, ReversedAndLeftwardAxes) {
  {
    GraphFrame g = frame();
    g.XMIN = 10;
    g.XSTEP = -2.5f;  // values fall to the right
    draw(g);
    const auto at = findText("7.5");  // 3 decimals, trailing zeros dropped
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->at.x, 1 - 0.43 * 0.035 * std::sqrt(12.0) * 3, 1e-5);
    for (const char* s : {"10", "5", "2.5", "0"}) EXPECT_TRUE(findText(s)) << s;
  }
  clearRecord();
  {
    GraphFrame g = frame();
    g.XLEN = -1;  // the frame runs from the origin towards -x and -y
    g.YLEN = -1;
    draw(g);
    const double T = 0.035 * std::sqrt(12.0);
    const auto s = segments();
    EXPECT_TRUE(hasSegment(s, {-4, -3}, {-4, 0}));
    EXPECT_TRUE(hasSegment(s, {-2, -T}, {-2, 0}));  // inward tick from the top edge
    EXPECT_TRUE(hasSegment(s, {-T, -1}, {0, -1}));  // inward tick at the right edge
    EXPECT_TRUE(hasSegment(s, {-1, -3}, {-1, -3 - T}));
    // x labels below the bottom edge, counted from the origin leftwards.
    const auto one = findText("1");
    ASSERT_TRUE(one);
    EXPECT_NEAR(one->at.x, -2 - 0.43 * T, 1e-5);
    EXPECT_NEAR(g.LABELEXT, -3 - 3.7 * T, 1e-5);
    // y labels left of the left edge (x = -4), ends moved into the frame.
    const auto top = findText("10"), bottom = findText("40");
    ASSERT_TRUE(top && bottom);
    EXPECT_NEAR(top->at.x, -4 - 1.1 * T, 1e-5);
    EXPECT_NEAR(top->at.y, -0.9375 * T, 1e-5);
    EXPECT_NEAR(bottom->at.y, -3 + 0.9375 * T, 1e-5);
    EXPECT_NEAR(g.XDRAWMIN, -4 - 1.1 * T - 2 * 0.43 * 1.5 * T, 1e-5);
    EXPECT_NEAR(g.XDRAWMAX, 0, 1e-6);
  }
}

TEST_F(FrameGrid, LabelTexts) {
  GraphFrame g = frame(2, 1);
  g.XLEN = 2;
  g.XSTEP = 0.005f;  // small x values in thousandths
  g.YMIN = 100;
  g.YSTEP = 100;  // whole hundreds, no point
  draw(g);
  EXPECT_EQ(textSet(), (std::set<std::string>{"0", "5m", "0.01", "100", "200"}));
}

TEST_F(FrameGrid, RatioLabelsAlternateAndCrowdedLabelsAreThinned) {
  {
    GraphFrame g = frame(10, 3);
    g.NXMINOR = 0;  // ratio labels 1, 2, 4, ...; with 10 divisions every other one
    g.XMIN = 1;
    g.XSTEP = 2;
    g.LYLABLEFT = false;
    g.LTICKMAX = true;
    g.TICKMAX = 0.1f;
    draw(g);
    EXPECT_EQ(textSet(), (std::set<std::string>{"1", "4", "16", "64", "256", "1024"}));
    // No minor ticks with ratio labels: every tick below the axis is T long.
    for (const auto& s : segments()) {
      if (s.a.x == s.b.x && std::min(s.a.y, s.b.y) < -1e-6) {
        EXPECT_NEAR(std::fabs(s.a.y - s.b.y), 0.1, 1e-6);
      }
    }
  }
  clearRecord();
  {
    GraphFrame g = frame(3, 3);
    g.NXMINOR = 0;
    g.XMIN = 1;
    g.XSTEP = 2;
    g.LYLABLEFT = false;
    draw(g);
    EXPECT_EQ(textSet(), (std::set<std::string>{"1", "2", "4", "8"}));
  }
  clearRecord();
  {
    GraphFrame g = frame(6, 3);
    g.XLEN = 0.3f;  // labels 4 characters wide: 4 * 1.5 * 0.12 = 0.72 > 0.3
    g.XMIN = 1000;
    g.XSTEP = 1000;
    g.LYLABLEFT = false;
    draw(g);
    EXPECT_EQ(textSet(), (std::set<std::string>{"1000", "4000", "7000"}));
  }
}

TEST_F(FrameGrid, LogarithmicXAxisFromExponentMinusFive) {
  GraphFrame g = frame(4, 2);
  g.XSTEP = 0;
  g.NXMINOR = -5;  // decades 1e-5 .. 1e-1
  g.LYLABLEFT = false;
  draw(g);
  const double T = 0.12;  // 0.035 * sqrt(8) is below 0.1
  // Beyond 10^-3 a power: "10" with the exponent raised after it; the left
  // end decade is moved right into the frame.
  const auto e5 = findText("-5");
  ASSERT_TRUE(e5);
  EXPECT_NEAR(e5->at.x, 3.1 * T, 1e-5);
  EXPECT_NEAR(e5->at.y, -T / 2 - 2 * T + T / 2, 1e-5);
  EXPECT_TRUE(findText("-4"));
  int tens = 0;
  for (const auto& t : texts()) tens += t.text == "10";
  EXPECT_EQ(tens, 2);
  // Plain values centred on their decade, the right end one moved left.
  const auto hundredth = findText("0.01");
  ASSERT_TRUE(hundredth);
  EXPECT_EQ(hundredth->justification, 1);
  EXPECT_NEAR(hundredth->at.x, 3, 1e-5);
  EXPECT_NEAR(hundredth->at.y, -T / 2 - T - 2.6 * T, 1e-5);
  const auto tenth = findText("0.1");
  ASSERT_TRUE(tenth);
  EXPECT_NEAR(tenth->at.x, 4 - 0.43 * T * 3, 1e-5);
  EXPECT_TRUE(findText("0.001"));
  EXPECT_TRUE(hasSegment(segments(), {1 + std::log10(2.0), 0}, {1 + std::log10(2.0), -T / 2}, 1e-5));
  EXPECT_NEAR(g.LABELEXT, -T / 2 - T - 2.6 * T - 0.65 * T, 1e-5);
}

TEST_F(FrameGrid, LogarithmicYAxesOnBothSides) {
  {
    GraphFrame g = frame(2, 2);
    g.YSTEP = 0;
    g.NYMINOR = 0;  // 1, 10, 100
    g.LXLABBOT = false;
    g.LYLABRIGHT = true;
    draw(g);
    const double T = 0.12;
    const auto left = findText("100");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->justification, 2);
    EXPECT_NEAR(left->at.x, -1.1 * T, 1e-5);
    EXPECT_NEAR(left->at.y, 2 - 0.9375 * T, 1e-5);
    int right = 0;
    for (const auto& t : texts())
      if (t.text == "1" && t.justification == 0) {
        ++right;
        EXPECT_NEAR(t.at.x, 2 + 2 * T, 1e-5);
        EXPECT_NEAR(t.at.y, 0.9375 * T + 0.65 * T, 1e-5);  // SYMBOL lifts by half of 1.3 T
      }
    EXPECT_EQ(right, 1);
    EXPECT_NEAR(g.XDRAWMIN, -1.1 * T - 3 * 0.43 * 1.3 * T, 1e-5);
    EXPECT_NEAR(g.XDRAWMAX, 2 + 2 * T + 3 * 0.43 * 1.3 * T, 1e-5);
  }
  clearRecord();
  {
    GraphFrame g = frame(2, 1);
    g.YSTEP = 0;
    g.NYMINOR = 4;  // 10^4 .. 10^5 as powers
    g.LXLABBOT = false;
    draw(g);
    const double T = 0.12;
    const auto e4 = findText("4");
    ASSERT_TRUE(e4);
    EXPECT_NEAR(e4->at.x, -2 * T, 1e-5);
    EXPECT_NEAR(e4->at.y, 1.1 * T + 0.375 * T, 1e-5);
    EXPECT_NEAR(g.XDRAWMIN, -2.9 * T, 1e-5);
  }
}

TEST_F(FrameGrid, LineWeightAndTickLength) {
  {
    GraphFrame g = frame(5, 4);  // 15 x 8: doubled lines
    g.XLEN = 3;
    g.YLEN = 2;
    g.LTICKMAX = true;
    g.TICKMAX = 0.15f;
    draw(g);
    const auto s = segments();
    EXPECT_TRUE(hasSegment(s, {0, 0}, {0, 8}));
    EXPECT_TRUE(hasSegment(s, {0.01, 0}, {0.01, 8}));
    EXPECT_TRUE(hasSegment(s, {0, 8.01}, {15, 8.01}));
    EXPECT_TRUE(hasSegment(s, {3, 8 - 0.15}, {3, 8}));  // capped at TICKMAX
    EXPECT_NEAR(g.XDRAWMAX, 15.01, 1e-5);
  }
  clearRecord();
  {
    GraphFrame g = frame(5, 3);  // 10 x 6 (neither above 12 by 7): thin
    g.XLEN = 2;
    g.YLEN = 2;
    draw(g);
    EXPECT_FALSE(hasSegment(segments(), {0.01, 0}, {0.01, 6}));
  }
  clearRecord();
  {
    GraphFrame g = frame(2, 1);  // 0.035 * sqrt(1) is below 0.1: exactly 0.12
    g.XLEN = 0.5f;
    g.LXLABBOT = g.LYLABLEFT = false;
    draw(g);
    EXPECT_TRUE(hasSegment(segments(), {0.5, 1 - 0.12}, {0.5, 1}));
  }
}

TEST_F(FrameGrid, DamagedFramesNeitherCrashNorHang) {
  struct Case {
    const char* what;
    void (*damage)(GraphFrame&);
    bool drawsNothing;
  };
  const Case cases[] = {
      {"NX 0", [](GraphFrame& g) { g.NX = 0; }, true},
      {"NY 0", [](GraphFrame& g) { g.NY = 0; }, true},
      {"NX huge", [](GraphFrame& g) { g.NX = 100000; }, true},
      {"NX largest", [](GraphFrame& g) { g.NX = INT_MAX; }, true},
      {"NY most negative", [](GraphFrame& g) { g.NY = INT_MIN; }, true},
      {"XLEN NaN", [](GraphFrame& g) { g.XLEN = std::nanf(""); }, true},
      {"YLEN infinite", [](GraphFrame& g) { g.YLEN = std::numeric_limits<float>::infinity(); }, true},
      {"XSTEP NaN", [](GraphFrame& g) { g.XSTEP = std::nanf(""); }, false},
      {"XMIN infinite", [](GraphFrame& g) { g.XMIN = -std::numeric_limits<float>::infinity(); }, false},
      {"XLEN tiny", [](GraphFrame& g) { g.XLEN = 1e-30f; }, false},
      {"minor count huge", [](GraphFrame& g) { g.NXMINOR = 2000000000; g.NYMINOR = INT_MAX; }, false},
      {"log exponents at the ends",
       [](GraphFrame& g) {
         g.XSTEP = 0;
         g.NXMINOR = INT_MAX;
         g.YSTEP = 0;
         g.NYMINOR = INT_MIN;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearRecord();
    GraphFrame g = frame();
    g.LYLABRIGHT = true;
    g.LXLABTOP = true;
    g.XDRAWMIN = 7;
    g.XDRAWMAX = 8;
    g.LABELEXT = 9;
    c.damage(g);
    draw(g);
    EXPECT_GE(g.NX, 0);
    EXPECT_GE(g.NY, 0);
    EXPECT_TRUE(allFinite());
    if (c.drawsNothing) {
      EXPECT_TRUE(drawn().empty());
      EXPECT_EQ(g.XDRAWMIN, 7);
      EXPECT_EQ(g.XDRAWMAX, 8);
      EXPECT_EQ(g.LABELEXT, 9);
    } else {
      EXPECT_FALSE(drawn().empty());
    }
  }
}
