// Series plotting on the recording canvas: breaks, turn-backs, the
// exclusive-or shift, symbols, masks, fills, dashes and damaged frames.
#include "WBRKLib/SeriesPlot.h"

#include "GraphCanvas.h"
#include "WBRKLib/AxisScales.h"
#include "WBRKLib/RubberBands.h"

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

using namespace korveld;
using graphtest::GraphCanvasTest;
using graphtest::hasSegment;
using graphtest::Pt;

namespace {

// Checks the series routines by drawing on a recording canvas and comparing the recorded lines and
// segments, in plot units, against expected points. Every test starts from an 8 by 6 frame that
// `begin` prepares with FINDAS and an origin of (1, 1) set through PLOTXY code -3. A test that
// changes `g` must call `begin` again before plotting, so the frame's derived clip window matches
// the new values. `clearRecord` runs between cases, so each case is judged only on what it drew
// itself. The last tests add the limit tables and damaged frames, which must stay finite.
class SeriesPlot : public GraphCanvasTest {
protected:
  void SetUp() override {
    GraphCanvasTest::SetUp();
    g = frame();
    begin(g);
  }
  // 8 x 6 page units at (1, 1), one world unit per page unit: plot units
  // equal world units. Clip window -0.001 .. 8.001 by -0.001 .. 6.001.
  static GraphFrame frame() {
    GraphFrame f;
    f.XLEN = f.YLEN = 1;
    f.XSTEP = f.YSTEP = 1;
    f.NX = 8;
    f.NY = 6;
    // Symbol kind 1 draws a square, as kind 1 in SymbolsOfEveryKind shows.
    f.ISYMB = 1;
    return f;
  }
  void begin(GraphFrame& f) {
    FINDAS(f);
    PLOTXY(1, 1, -3, f);
    ox = oy = 1;
  }
  // Keeps only each recorded line's points and drops its colour and mode, so run tests compare
  // geometry alone.
  std::vector<std::vector<Pt>> runs() const {
    std::vector<std::vector<Pt>> out;
    for (const auto& l : lines()) out.push_back(l.points);
    return out;
  }
  // The runs are the polylines through these (1-based) points of X, Y.
  void expectRuns(const std::vector<float>& X, const std::vector<float>& Y,
                  const std::vector<std::vector<int>>& want) const {
    // Each inner list of `want` names one polyline by 1-based indices. For example, {{1, 2, 3, 4},
    // {6, 7, 8}} expects exactly two lines, the first through (X[0], Y[0]) to (X[3], Y[3]).
    const auto got = runs();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t r = 0; r < want.size(); ++r) {
      SCOPED_TRACE(r);
      ASSERT_EQ(got[r].size(), want[r].size());
      for (std::size_t k = 0; k < want[r].size(); ++k) {
        // Subtracting 1 turns the 1-based index into the position in X and Y.
        const int i = want[r][k] - 1;
        EXPECT_TRUE(graphtest::near(got[r][k], {X[static_cast<std::size_t>(i)], Y[static_cast<std::size_t>(i)]}, 1e-5))
            << "point " << want[r][k];
      }
    }
  }
  // The 1e-5 slack counts points that are clipped exactly onto an edge as inside.
  bool insideWindow() const {
    for (const auto& l : lines())
      for (const Pt& p : l.points)
        if (p.x < g.XCLIPMIN - 1e-5 || p.x > g.XCLIPMAX + 1e-5 || p.y < g.YCLIPMIN - 1e-5 || p.y > g.YCLIPMAX + 1e-5)
          return false;
    return true;
  }
  GraphFrame g;
};

// Page height of one pixel row, as the exclusive-or shift uses it.
double pixelRow() {
  // Pixel (1, 2) is one row below pixel (1, 1). Its page y is smaller, so the difference is
  // positive, and the exclusive-or test asserts that.
  REAL x1, y1, x2, y2;
  XYIPIX(x1, y1, 1, 1);
  XYIPIX(x2, y2, 1, 2);
  return y1 - y2;
}

}  // namespace

// A missing X or Y value ends the current run, and the point itself is never a vertex. A point
// with no usable neighbour on either side forms no line. In "alone between", point 4 sits between
// two missing values and appears in no run.
TEST_F(SeriesPlot, MissingValuesBreakTheLineAndAreNeverDrawnTo) {
  const float M = MISSING;
  struct Case {
    const char* what;
    std::vector<float> X, Y;
    std::vector<std::vector<int>> runs;
  };
  const std::vector<float> x8 = {1, 2, 3, 4, 5, 6, 7, 8};
  const Case cases[] = {
      {"none", x8, {1, 2, 1, 2, 1, 2, 1, 2}, {{1, 2, 3, 4, 5, 6, 7, 8}}},
      {"y(5)", x8, {1, 2, 1, 2, M, 2, 1, 2}, {{1, 2, 3, 4}, {6, 7, 8}}},
      {"first", x8, {M, 2, 1, 2, 1, 2, 1, 2}, {{2, 3, 4, 5, 6, 7, 8}}},
      {"last", x8, {1, 2, 1, 2, 1, 2, 1, M}, {{1, 2, 3, 4, 5, 6, 7}}},
      {"two in a row", x8, {1, 2, 1, M, M, 2, 1, 2}, {{1, 2, 3}, {6, 7, 8}}},
      {"x(3)", {1, 2, M, 4, 5, 6, 7, 8}, {1, 2, 1, 2, 1, 2, 1, 2}, {{1, 2}, {4, 5, 6, 7, 8}}},
      {"two apart", x8, {1, 2, M, 2, 1, M, 1, 2}, {{1, 2}, {4, 5}, {7, 8}}},
      {"alone between", x8, {1, 2, M, 2, M, 2, 1, 2}, {{1, 2}, {6, 7, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearRecord();
    // `false` asks for lines only. SeriesSymbolsSizeWithTheWindowAndKeepToIt passes `true` to draw
    // symbols.
    GNPLOT(c.X.data(), c.Y.data(), 8, false, g);
    expectRuns(c.X, c.Y, c.runs);
    EXPECT_TRUE(insideWindow());
  }
}

// The middle point lies far above the top edge at 6.001. The first segment climbs 9 per unit of x,
// so it meets the edge near x = 1 + 5.001 / 9, about 1.556.
TEST_F(SeriesPlot, PointsOutsideAreClippedAtTheWindowEdge) {
  const float X[] = {1, 2, 3}, Y[] = {1, 10, 1};
  GNPLOT(X, Y, 3, false, g);
  EXPECT_TRUE(insideWindow());
  const auto s = segments();
  // Up to the top edge at x = 1.5 + ..., then from it back down to (3, 1).
  ASSERT_EQ(s.size(), 2u);
  EXPECT_NEAR(s[0].b.y, 6.001, 1e-5);
  EXPECT_NEAR(s[1].a.y, 6.001, 1e-5);
  EXPECT_NEAR(s[1].b.x, 3, 1e-5);
}

// GNPLOT starts a new run where x reverses or repeats. GNPLOT4, and GNPLOT with LNOBREAK set, keep
// one run. Y = 0.5 * i keeps every point inside the 6-unit height.
TEST_F(SeriesPlot, LinesBreakWhereXTurnsBackOrRepeatsUnlessAskedNotTo) {
  struct Case {
    const char* what;
    std::vector<float> X;
    std::vector<std::vector<int>> plot, plot4;
  };
  const Case cases[] = {
      {"fold at the largest x", {1, 2, 3, 4, 3, 2}, {{1, 2, 3, 4}, {5, 6}}, {{1, 2, 3, 4, 5, 6}}},
      {"fold at the smallest x of a falling line", {6, 5, 4, 5, 5.5f}, {{1, 2, 3}, {4, 5}}, {{1, 2, 3, 4, 5}}},
      {"equal x", {1, 2, 3, 3, 4, 5}, {{1, 2, 3}, {4, 5, 6}}, {{1, 2, 3, 4, 5, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.X.size());
    std::vector<float> Y;
    for (int i = 1; i <= n; ++i) Y.push_back(0.5f * static_cast<float>(i));
    clearRecord();
    GNPLOT(c.X.data(), Y.data(), n, false, g);
    expectRuns(c.X, Y, c.plot);
    clearRecord();
    GNPLOT4(c.X.data(), Y.data(), n, false, g);
    expectRuns(c.X, Y, c.plot4);
    clearRecord();
    // `g` is shared by all cases, so the flag is reset after each one.
    g.LNOBREAK = true;
    GNPLOT(c.X.data(), Y.data(), n, false, g);
    expectRuns(c.X, Y, c.plot4);
    g.LNOBREAK = false;
  }
}

// Each case lists, per run, a vertical shift counted in pixel rows and the colour expected.
TEST_F(SeriesPlot, ExclusiveOrShiftsTheLineByOnePixelRowAtEachTurn) {
  // x rises overall with maxima at points 3 and 5: three runs.
  const std::vector<float> X = {1, 2, 3, 2, 3, 2, 3}, Y = {1, 1.5f, 2, 2.5f, 3, 3.5f, 4};
  const double dy = pixelRow();
  ASSERT_GT(dy, 0);
  ASSERT_LT(dy, 0.1);
  struct Case {
    const char* what;
    void (*plot)(const REAL*, const REAL*, INTEGER, bool, const GraphFrame&);
    bool xorMode;
    std::vector<int> shifts, colours;  // per run
  };
  // Only GNPLOT2 in exclusive-or shifts its runs. The second run is one row higher in colour 6 and
  // the third one row lower in colour 5. The other routines, and GNPLOT2 in normal mode, draw all
  // runs unshifted in the caller's colour.
  const Case cases[] = {
      {"GNPLOT2 in exclusive-or", GNPLOT2, true, {0, 1, -1}, {5, 6, 5}},
      {"GNPLOT in exclusive-or", GNPLOT, true, {0, 0, 0}, {5, 5, 5}},
      {"GNPLOT2 in normal mode", GNPLOT2, false, {0, 0, 0}, {5, 5, 5}},
      {"GNPLOT4 in exclusive-or (no turns)", GNPLOT4, true, {0}, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearRecord();
    SET_COL(5);
    if (c.xorMode) XOR_ON();
    c.plot(X.data(), Y.data(), 7, false, g);
    if (c.xorMode) XOR_OFF();
    // Any colour change made for a shifted run must be undone before return.
    EXPECT_EQ(GET_COL(), 5);  // the caller's colour again
    const auto l = lines();
    ASSERT_EQ(l.size(), c.shifts.size());
    std::size_t first = 0;
    for (std::size_t r = 0; r < l.size(); ++r) {
      SCOPED_TRACE(r);
      EXPECT_EQ(l[r].colour, c.colours[r]);
      EXPECT_EQ(l[r].xorMode, c.xorMode);
      for (std::size_t k = 0; k < l[r].points.size(); ++k) {
        EXPECT_NEAR(l[r].points[k].x, X[first + k], 1e-5);
        EXPECT_NEAR(l[r].points[k].y, Y[first + k] + c.shifts[r] * dy, 1e-5);
      }
      // Runs are consecutive slices of the series, so `first` walks through X and Y. Together the
      // runs must use all 7 points.
      first += l[r].points.size();
    }
    EXPECT_EQ(first, 7u);
  }
}

TEST_F(SeriesPlot, NegativeValuesInTheNeighbouringColour) {
  const float X[] = {1, 2, 3}, Y[] = {1, -0.0005f, 1};
  // With YMIN at -1 the slightly negative point lies inside the window. `begin` runs again so the
  // frame's derived values take in the new YMIN.
  g.YMIN = -1;
  begin(g);
  SET_COL(11);
  GNPLOT5(X, Y, 3, false, g);
  const auto l = lines();
  ASSERT_EQ(l.size(), 2u);
  // With the caller at colour 11, the segment ending at the negative point is drawn in 10.
  EXPECT_EQ(l[0].colour, 10);  // the segment to the negative point
  EXPECT_EQ(l[1].colour, 11);
  EXPECT_EQ(GET_COL(), 11);
}

TEST_F(SeriesPlot, SymbolsOfEveryKind) {
  using Segs = std::vector<std::pair<Pt, Pt>>;
  // The half-widths are given in plot units around the point (2, 3).
  const double hx = 0.1, hy = 0.2;
  const Segs square = {{{-hx, -hy}, {hx, -hy}}, {{hx, -hy}, {hx, hy}}, {{hx, hy}, {-hx, hy}}, {{-hx, hy}, {-hx, -hy}}};
  const Segs diamond = {{{-hx, 0}, {0, -hy}}, {{0, -hy}, {hx, 0}}, {{hx, 0}, {0, hy}}, {{0, hy}, {-hx, 0}}};
  const Segs plus = {{{-hx, 0}, {hx, 0}}, {{0, -hy}, {0, hy}}};
  const Segs cross = {{{-hx, -hy}, {hx, hy}}, {{-hx, hy}, {hx, -hy}}};
  auto both = [](Segs a, const Segs& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    INTEGER kind;
    bool L;
    Segs segs;
    bool clipped = false;
  };
  // Kinds 5 to 8 overlay two basic shapes, and kinds 9 to 11 are triangles. Kind 0 gives a square
  // without L and a diamond with L, and 12 falls back to the square. The clipped form of kind 10
  // puts its base at +hy and its apex at -hy, where the unclipped one has its apex at the point.
  const Case cases[] = {
      {1, false, square},
      {2, false, diamond},
      {3, false, plus},
      {4, false, cross},
      {5, false, both(square, cross)},
      {6, false, both(diamond, square)},
      {7, false, both(plus, diamond)},
      {8, false, both(cross, plus)},
      {9, false, {{{-hx, -hy}, {hx, -hy}}, {{hx, -hy}, {0, hy}}, {{0, hy}, {-hx, -hy}}}},
      {10, false, {{{-hx, 2 * hy}, {hx, 2 * hy}}, {{hx, 2 * hy}, {0, 0}}, {{0, 0}, {-hx, 2 * hy}}}},
      {11, false, {{{-2 * hx, hy}, {-2 * hx, -hy}}, {{-2 * hx, -hy}, {0, 0}}, {{0, 0}, {-2 * hx, hy}}}},
      {0, false, square},
      {0, true, diamond},
      {12, false, square},
      {10, false, {{{-hx, hy}, {hx, hy}}, {{hx, hy}, {0, -hy}}, {{0, -hy}, {-hx, hy}}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.L ? " L" : "") << (c.clipped ? " clipped" : ""));
    clearRecord();
    g.ISYMB = c.kind;
    if (c.clipped)
      BOX_CP(2, 3, static_cast<REAL>(hx), static_cast<REAL>(hy), c.L, g);
    else
      BOX(2, 3, static_cast<REAL>(hx), static_cast<REAL>(hy), c.L, g);
    const auto s = segments();
    EXPECT_EQ(s.size(), c.segs.size());
    for (const auto& [a, b] : c.segs)
      EXPECT_TRUE(hasSegment(s, {2 + a.x, 3 + a.y}, {2 + b.x, 3 + b.y})) << a.x << "," << a.y << " " << b.x << "," << b.y;
    // The pen ends on the point (device page units).
    EXPECT_NEAR(penState().XLAST, 3, 1e-6);
    // Plot (2, 3) plus the origin (1, 1) gives device (3, 4).
    EXPECT_NEAR(penState().YLAST, 4, 1e-6);
  }
}

TEST_F(SeriesPlot, SeriesSymbolsSizeWithTheWindowAndKeepToIt) {
  // Within 1 % above the top edge still counts as inside.
  const float X[] = {1, 2, 3}, Y[] = {6.05f, 6.1f, MISSING};
  // Within 1 % of 6, 6.05 counts as inside, but 6.1 does not and MISSING is skipped, so one plus
  // with two segments is drawn. On the 8 by 6 window, 0.01 * sqrt(8.002 * 6.002), about 0.069,
  // exceeds the 0.03 cap.
  g.ISYMB = 3;  // a plus: two segments per symbol
  GNPLOT(X, Y, 3, true, g);
  auto s = segments();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_TRUE(hasSegment(s, {1 - 0.03, 6.05}, {1 + 0.03, 6.05}));  // capped at 0.03 on 8 x 6
  EXPECT_FLOAT_EQ(GET_BOX(), 0.01f);

  // On a window of about 2 by 1 the half-size is 0.01 * sqrt(area).
  clearRecord();
  // Eight x units now span 2 page units and six y units span 1. Point (4, 3) lands at plot (1,
  // 0.5) with half-size about 0.0141, below the cap.
  g.XLEN = 0.25f;
  g.YLEN = 1.0f / 6;
  begin(g);
  const float x1[] = {4}, y1[] = {3};
  GNPLOT(x1, y1, 1, true, g);
  s = segments();
  ASSERT_EQ(s.size(), 2u);
  const double h = 0.01 * std::sqrt((g.XCLIPMAX - g.XCLIPMIN) * (g.YCLIPMAX - g.YCLIPMIN));
  EXPECT_NEAR(h, 0.01 * std::sqrt(2.0), 1e-4);
  EXPECT_TRUE(hasSegment(s, {1 - h, 0.5}, {1 + h, 0.5}, 1e-6));
}

TEST_F(SeriesPlot, MaskedStationsGetCrossesTheOthersSquares) {
  const float X[] = {1, 2, 3, 4, 5}, Y[] = {1, 1, 1, MISSING, 7};
  // Masks -1 and 2 set and clear bit 0, giving a cross at point 3 and a square at point 2. Point 4
  // is missing and point 5 lies outside, so neither draws.
  const INTEGER mask[] = {0, 2, -1, 0, 0};  // bit 0 marks a masked station
  g.ISYMB = 7;  // neither used nor changed
  GNPLTM(X, Y, 5, mask, g);
  EXPECT_EQ(g.ISYMB, 7);
  const auto s = segments();
  ASSERT_EQ(s.size(), 4u + 4u + 2u);  // squares at 1 and 2, a cross at 3, nothing beyond the window
  const double h = 0.03;
  EXPECT_TRUE(hasSegment(s, {3 - h, 1 - h}, {3 + h, 1 + h}));
  EXPECT_TRUE(hasSegment(s, {2 - h, 1 - h}, {2 + h, 1 - h}));
  EXPECT_FALSE(hasSegment(s, {3 - h, 1 - h}, {3 + h, 1 - h}));
}

TEST_F(SeriesPlot, WorldMovesAndDrawsSkipMissingPoints) {
  GN_MOVE(1, 1, g);
  GN_DRAW(2, 2, g);
  // Point 3 is only a placeholder in the expected arrays, and no run uses it.
  GN_DRAW(3, MISSING, g);  // nothing, and no line across the gap
  GN_DRAW(4, 1, g);
  GN_DRAW(5, 2, g);
  const std::vector<float> X = {1, 2, 0, 4, 5}, Y = {1, 2, 0, 1, 2};
  expectRuns(X, Y, {{1, 2}, {4, 5}});
}

TEST_F(SeriesPlot, PolygonFillHeldInsideTheWindow) {
  // The vertices lie outside the clip window. They are held 0.01 inside its edges, so -1 becomes
  // -0.001 + 0.01 = 0.009 and 7 becomes 6.001 - 0.01 = 5.991.
  const float X[] = {-1, 4, 9}, Y[] = {0.5f, 7, 0.5f};
  GNPOLYFILL(X, Y, 3, 9, g);
  const auto& p = drawn();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].kind, kit::Primitive::Kind::Polygon);
  EXPECT_EQ(p[0].colour, 9);
  const Pt want[] = {{0.009, 0.5}, {4, 5.991}, {7.991, 0.5}};
  ASSERT_EQ(p[0].points.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(graphtest::near(plot(p[0].points[static_cast<std::size_t>(i)]), want[i])) << i;
}

TEST_F(SeriesPlot, DashedLinesFollowThePatternAndBreakAtTurns) {
  const float X[] = {0, 2, 4}, Y[] = {1, 1, 1};
  // Dashes 0.5 on and 0.5 off over a length of 4 give four dashes, starting at x = 0, 1, 2 and 3.
  DSPLOT(X, Y, 3, 0.5f, 0.5f, g);
  auto s = segments();
  ASSERT_EQ(s.size(), 4u);
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(hasSegment(s, {k * 1.0, 1}, {k + 0.5, 1})) << k;

  clearRecord();
  const float Xf[] = {0, 1, 2, 1, 0}, Yf[] = {1, 1, 1, 2, 2};
  DSPLOT(Xf, Yf, 5, 10, 0.1f, g);  // dashes longer than the line: solid runs
  s = segments();
  EXPECT_TRUE(hasSegment(s, {1, 1}, {2, 1}));
  EXPECT_TRUE(hasSegment(s, {1, 2}, {0, 2}));
  EXPECT_FALSE(hasSegment(s, {2, 1}, {1, 2}));  // across the turn

  // A pattern without length draws nothing; a vanishing one stops.
  clearRecord();
  DSPLOT(X, Y, 3, 0, 0, g);
  EXPECT_TRUE(drawn().empty());
  // A pattern this small would need about 1e30 dashes. The test only requires that the call ends
  // with finite output.
  DSPLOT(X, Y, 3, 1e-30f, 1e-30f, g);
  EXPECT_TRUE(allFinite());
}

TEST_F(SeriesPlot, CrossHairInExclusiveOrKeepsTheCallersState) {
  GRFCURCOL(13);
  // The y arm of 0.5 gives the segment from 2.5 to 3.5. The x arm of 0.3 gives the segment from
  // 1.7 to 2.3.
  GRFCURSIZE(0, 0.5f);  // x arm back to 0.3
  SET_COL(4);
  GRFCUR(2, 3, g);
  EXPECT_EQ(GET_COL(), 4);
  EXPECT_FALSE(L_XOR());
  const auto l = lines();
  ASSERT_EQ(l.size(), 2u);
  for (const auto& line : l) {
    EXPECT_EQ(line.colour, 13);
    EXPECT_TRUE(line.xorMode);
  }
  EXPECT_TRUE(hasSegment(segments(), {2, 2.5}, {2, 3.5}));
  EXPECT_TRUE(hasSegment(segments(), {1.7, 3}, {2.3, 3}));
  // The same cross hair again removes it.
  GRFCUR(2, 3, g);
  EXPECT_EQ(GET_COL(), 4);
  EXPECT_FALSE(L_XOR());
  EXPECT_TRUE(lines().empty());
}

// Each row lists the input range, the requested count, the expected start, step and minor count,
// and the count handed back.
TEST(NiceLimits, FigLimTable) {
  struct Case {
    float lo, hi;
    int n;
    float start, step;
    int minor, nOut;
  };
  // An infinite upper limit is laid out as 0..1, giving a step of 0.2 over 5 intervals.
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {0, 10, 5, 0, 2, 4, 5},
      {0, 7, 5, 0, 1.5f, 3, 5},
      {3, 9, 4, 3, 1.5f, 3, 4},
      {-10, -2, 4, -10, 2.5f, 5, 4},  // mirrored, extended to zero
      {-3, 7, 5, -5, 2.5f, 5, 5},     // widened once
      {0, 10, 0, 0, 5, 5, 2},         // N below 1 becomes 2
      {0, inf, 5, 0, 0.2f, 4, 5},     // not finite: laid out as 0..1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi << " in " << c.n);
    REAL start = -99, step = -99;
    INTEGER minor = -1, n = c.n;
    FIGLIM(c.lo, c.hi, start, step, minor, n);
    EXPECT_NEAR(start, c.start, 1e-5);
    EXPECT_NEAR(step, c.step, 1e-5);
    EXPECT_EQ(minor, c.minor);
    EXPECT_EQ(n, c.nOut);
  }
}

TEST(NiceLimits, RangeScansWidenByUsableValues) {
  // The expected result shows that 0, NaN, 1e20 and 1e-20 leave the range alone, and that -3
  // widens the upper end to 3.
  const float v[] = {0, -3, std::nanf(""), 1e20f, 1e-20f, 0.5f};
  REAL lo = 1e30f, hi = -1e30f;
  GETNX(v, 6, lo, hi);
  EXPECT_EQ(lo, 0.5f);
  EXPECT_EQ(hi, 3.0f);
  const INTEGER iv[] = {4, -2, 9};
  // The integer scan starts from 0..5 and widens to -2..9, keeping the sign of each value.
  INTEGER ilo = 0, ihi = 5;
  IFNDNX(iv, 3, ilo, ihi);
  EXPECT_EQ(ilo, -2);
  EXPECT_EQ(ihi, 9);
}

TEST_F(SeriesPlot, DamagedFramesNeitherCrashNorHang) {
  struct Case {
    const char* what;
    void (*damage)(GraphFrame&);
    bool drawsNothing;  // the series plot has an empty window
  };
  const Case cases[] = {
      {"linear step 0", [](GraphFrame& f) { f.XSTEP = 0; }, true},
      {"step NaN", [](GraphFrame& f) { f.YSTEP = std::nanf(""); }, true},
      {"length NaN", [](GraphFrame& f) { f.XLEN = std::nanf(""); }, true},
      {"NX 0", [](GraphFrame& f) { f.NX = 0; }, false},
      {"NY 0", [](GraphFrame& f) { f.NY = 0; }, false},
      {"NX largest", [](GraphFrame& f) { f.NX = INT_MAX; }, false},
      {"NY most negative", [](GraphFrame& f) { f.NY = INT_MIN; }, false},
      {"scale overflows", [](GraphFrame& f) { f.XSTEP = 1e-38f; f.XLEN = 1e30f; }, true},
  };
  // The series mixes a turn-back with missing values in both X and Y, and the mask mixes both
  // symbol kinds. This makes every routine meet breaks, clipping and both kinds of symbol.
  const float X[] = {1, 2, 3, 2, MISSING, 4, 5}, Y[] = {1, 2, 3, 4, 5, MISSING, 0.5f};
  const INTEGER mask[] = {0, 1, 0, 1, 0, 1, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearRecord();
    // Each case starts from a fresh frame so that earlier damage does not carry over, and `begin`
    // prepares it again.
    GraphFrame f = frame();
    c.damage(f);
    begin(f);
    GNPLOT(X, Y, 7, false, f);
    GNPLOT(X, Y, 7, true, f);
    XOR_ON();
    GNPLOT2(X, Y, 7, false, f);
    XOR_OFF();
    GNPLOT4(X, Y, 7, false, f);
    GNPLTM(X, Y, 7, mask, f);
    // The emptiness check comes before DSPLOT and the later calls. For those, the test only
    // requires finite output.
    if (c.drawsNothing) {
      EXPECT_TRUE(drawn().empty());
    }
    DSPLOT(X, Y, 7, 0.1f, 0.1f, f);
    GN_MOVE(1, 1, f);
    GN_DRAW(2, 2, f);
    GNPOLYFILL(X, Y, 4, 3, f);
    EXPECT_TRUE(allFinite());
  }
}
