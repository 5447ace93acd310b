#include "WBRKLib/NumericTests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <limits>
#include <numbers>
#include <vector>

using namespace korveld;

namespace {
const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

struct Polygon {
  std::vector<float> x, y;
  int inside(float px, float py) const {
    return INSIDE(px, py, x.data(), y.data(), static_cast<int>(x.size()));
  }
};
}  // namespace

TEST(InsidePolygon, UnitSquareInAnyOrderAndWithRepeatedVertex) {
  const Polygon squares[] = {
      {{0, 1, 1, 0}, {0, 0, 1, 1}},        // anticlockwise
      {{0, 0, 1, 1}, {0, 1, 1, 0}},        // clockwise
      {{0, 1, 1, 1, 0}, {0, 0, 0, 1, 1}},  // vertex (1, 0) repeated
      {{0, 1, 1, 0, 0}, {0, 0, 1, 1, 0}},  // closing vertex repeated
  };
  struct Case {
    float x, y;
    int want;
  };
  const Case cases[] = {
      {0.5f, 0.5f, 1}, {2, 0.5f, 0},  {1, 1, -1},   {0, 0, -1},     {0.5f, 0, -1},
      {1, 0.25f, -1},  {2, 0, 0},     {-3, 1, 0},   {0.5f, -1e-3f, 0}, {NaN, 0.5f, 0},
  };
  for (const Polygon& p : squares) {
    for (const Case& c : cases) {
      EXPECT_EQ(p.inside(c.x, c.y), c.want) << "(" << c.x << ", " << c.y << ") of " << p.x.size();
    }
  }
}

TEST(InsidePolygon, PointOnAnEdgeLineBeyondTheEdgeIsOutside) {
  // Single-precision rounding leaves a small angle where the exact one is 0;
  // such a point lies beyond the edge, not on it.
  const Polygon r{{6.91877127f, 9.81506729f, 9.81506729f, 6.91877127f},
                  {3.15515637f, 3.15515637f, 4.15515637f, 4.15515637f}};
  EXPECT_EQ(r.inside(11.236269f, 3.15515637f), 0);
  EXPECT_EQ(r.inside(2.0f, 3.15515637f), 0);
  EXPECT_EQ(r.inside(8.0f, 3.15515637f), -1);
}

TEST(InsidePolygon, WindingClampingAndDegenerateLists) {
  // A pentagram winds twice around its centre.
  Polygon star;
  for (int k : {0, 2, 4, 1, 3}) {
    const double a = 2 * std::numbers::pi * k / 5 + std::numbers::pi / 2;
    star.x.push_back(static_cast<float>(std::cos(a)));
    star.y.push_back(static_cast<float>(std::sin(a)));
  }
  EXPECT_EQ(star.inside(0, 0), 2);
  EXPECT_EQ(star.inside(0, 0.5f), 1);  // a tip: wound once

  // A vertex far out is taken at 1e8: the point lies above the clamped
  // hypotenuse (inside the unclamped triangle).
  const Polygon far{{0, 1e12f, 0}, {0, 0, 1}};
  EXPECT_EQ(far.inside(5e7f, 0.9f), 0);
  EXPECT_EQ(far.inside(5e7f, 0.4f), 1);

  const Polygon none{{}, {}};
  EXPECT_EQ(none.inside(0, 0), 0);
  const Polygon dot{{1}, {1}};
  EXPECT_EQ(dot.inside(0, 0), 0);
}

TEST(NearEquality, RelativeTolerance) {
  struct Case {
    float a, b;
    bool want;
  };
  const Case cases[] = {
      {1.0f, 1.0000005f, true}, {1.0f, 1.000002f, false}, {0, 5e-7f, true},
      {5e-7f, 0, true},         {0, 2e-6f, false},        {-2e-6f, 0, false},
      {1, -1, false},           {1e-8f, -1e-8f, false},   {-3, -3.000001f, true},
      {NaN, 1, false},          {1, NaN, false},          {NaN, NaN, false},
      {Inf, Inf, true},         {Inf, 1e38f, false},
      {3e38f, 2.9e38f, false},  // the sum overflows: still 3 percent apart
      {3e38f, 3.0000003e38f, true},
  };
  for (const Case& c : cases) EXPECT_EQ(LNLYEQ(c.a, c.b), c.want) << c.a << " " << c.b;
}

TEST(NaNTests, BitPatternsOfOneAndTwoWords) {
  EXPECT_TRUE(LEQNAN(NaN));
  EXPECT_TRUE(LEQNAN(-NaN));
  EXPECT_FALSE(LEQNAN(Inf));
  EXPECT_FALSE(LEQNAN(-Inf));
  EXPECT_FALSE(LEQNAN(MISSING));

  const float pair1[2] = {1, NaN}, pair2[2] = {1, 2};
  EXPECT_TRUE(LEQNANQ(pair1));
  EXPECT_FALSE(LEQNANQ(pair2));
  const double dnan = std::numeric_limits<double>::quiet_NaN(), one = 1.0;
  EXPECT_TRUE(LEQNANQ(&dnan));
  EXPECT_FALSE(LEQNANQ(&one));
}

TEST(RangeScan, SkipsNaNAbsurdAndTinyValues) {
  struct Case {
    std::vector<float> x;
    float lo, hi;
  };
  const Case cases[] = {
      {{3, NaN, MISSING, 1e-31f, 0, -2}, -2, 3},
      {{1e-31f}, 1e20f, -1e20f},     // nothing usable: both as they came
      {{5e14f, -1e12f}, -1e12f, 5e14f},  // above 1e10 but within 1e15: used
      {{-2e15f, Inf, 0}, 0, 0},
      {{7}, 7, 7},                   // the first value sets both
      {{}, 1e20f, -1e20f},
  };
  for (const Case& c : cases) {
    float lo = 1e20f, hi = -1e20f;
    FINDNX(c.x.data(), static_cast<int>(c.x.size()), lo, hi);
    EXPECT_EQ(lo, c.lo);
    EXPECT_EQ(hi, c.hi);
  }
  // The caller's start values bound the result.
  const float v[] = {2, 3};
  float lo = 1e30f, hi = 0.0f;
  const float neg[] = {-4, -1};
  FINDNX(neg, 2, lo, hi);
  EXPECT_EQ(lo, -4.0f);
  EXPECT_EQ(hi, 0.0f);
  FINDNX(v, 2, lo, hi);
  EXPECT_EQ(hi, 3.0f);
}

// Every point the box rejects is one INSIDE calls outside: random rings
// (self-crossing ones too) of all sizes, with points scattered about them,
// on the lines of their edges beyond the box, and at the box's own limits.
TEST(InsidePolygon, BoxRejectsOnlyPointsOutside) {
  std::uint32_t seed = 12345;
  auto uniform = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;  // [0, 1)
  };
  int rejected = 0;
  for (float size : {1.0e-6f, 1.0e-3f, 1.0f, 37.0f, 1.0e5f, 1.0e15f}) {
    for (int ring = 0; ring < 40; ++ring) {
      Polygon p;
      const int n = 3 + ring % 9;
      for (int i = 0; i < n; ++i) {
        p.x.push_back(size * (uniform() - 0.5f) + 3.0f * size);
        p.y.push_back(size * (uniform() - 0.5f));
      }
      const PolygonBox box(p.x.data(), p.y.data(), n);
      std::vector<std::pair<float, float>> points;
      for (int k = 0; k < 200; ++k)
        points.emplace_back(p.x[0] + 3.0f * size * (uniform() - 0.5f), p.y[0] + 3.0f * size * (uniform() - 0.5f));
      for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        for (float t : {-2.0f, -1.0e-3f, -1.0e-6f, 1.0f + 1.0e-6f, 1.0f + 1.0e-3f, 3.0f})
          points.emplace_back(p.x[i] + t * (p.x[j] - p.x[i]), p.y[i] + t * (p.y[j] - p.y[i]));
      }
      const auto [x0, x1] = std::minmax_element(p.x.begin(), p.x.end());
      const auto [y0, y1] = std::minmax_element(p.y.begin(), p.y.end());
      for (float f : {1.0e-3f, 1.01e-3f, 2.0e-3f}) {
        const float m = f * ((*x1 - *x0) + (*y1 - *y0));
        points.emplace_back(*x1 + m, p.y[0]);
        points.emplace_back(*x0 - m, p.y[1]);
        points.emplace_back(p.x[2], *y1 + m);
        points.emplace_back(p.x[1], *y0 - m);
      }
      for (const auto& [px, py] : points) {
        if (!box.surelyOutside(px, py)) continue;
        ++rejected;
        ASSERT_EQ(p.inside(px, py), 0) << "(" << px << ", " << py << ") size " << size << " ring " << ring;
      }
    }
  }
  EXPECT_GT(rejected, 10000);
  // Nothing is rejected for a ring with a NaN or one too small for the margin.
  const float nx[] = {0, 1, NaN}, ny[] = {0, 0, 1};
  EXPECT_FALSE(PolygonBox(nx, ny, 3).surelyOutside(5, 5));
  const float tx[] = {0, 1e-9f, 0}, ty[] = {0, 0, 1e-9f};
  EXPECT_FALSE(PolygonBox(tx, ty, 3).surelyOutside(1, 1));
  EXPECT_FALSE(PolygonBox(tx, ty, 0).surelyOutside(1, 1));
}

// The crossing count answers only where it gives the angle sum's answer.
// Hard cases first: points on vertices and edges (left to the angle sum),
// on an edge's line beyond the edge, inside a doubly wound star, by a vertex
// clamped to 1e8, in lists without edges, with NaN and infinite
// coordinates, and by a layer's far closing points. Then random rings,
// self-crossing ones too, of every size and far from the origin, with
// points scattered over them, on and just off their edges and vertices.
TEST(InsidePolygon, CrossingCountAgreesWithTheAngleSumWhereItAnswers) {
  auto check = [](const Polygon& p, float px, float py) {
    const int n = static_cast<int>(p.x.size());
    const int sum = INSIDE(px, py, p.x.data(), p.y.data(), n);
    const int crossings = InsideByCrossings(px, py, p.x.data(), p.y.data(), n);
    EXPECT_EQ(InsideQuick(px, py, p.x.data(), p.y.data(), n), sum) << "(" << px << ", " << py << ")";
    if (crossings != INSIDE_UNDECIDED) {
      EXPECT_EQ(crossings, sum) << "(" << px << ", " << py << ")";
    }
    return crossings;
  };
  const Polygon square{{0, 1, 1, 0}, {0, 0, 1, 1}};
  const Polygon repeated{{0, 1, 1, 1, 0, 0}, {0, 0, 0, 1, 1, 0}};
  for (const Polygon* p : {&square, &repeated}) {
    // On a vertex or an edge: the angle sum decides.
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {1, 1}, {0.5f, 0}, {1, 0.25f}, {0, 0.999f}})
      EXPECT_EQ(check(*p, x, y), INSIDE_UNDECIDED) << x << " " << y;
    EXPECT_EQ(check(*p, 0.5f, 0.5f), 1);
    EXPECT_EQ(check(*p, 2, 0.5f), 0);
    EXPECT_EQ(check(*p, 2, 0), 0);      // on the line of an edge, beyond it
    EXPECT_EQ(check(*p, -3, 1), 0);
    EXPECT_EQ(check(*p, 0.5f, -1e-3f), 0);
    check(*p, 0.5f, -1e-7f);
    check(*p, std::nextafter(1.0f, 2.0f), 0.5f);
    EXPECT_EQ(check(*p, NaN, 0.5f), INSIDE_UNDECIDED);
    EXPECT_EQ(check(*p, Inf, 0.5f), 0);
  }
  const Polygon beyond{{6.91877127f, 9.81506729f, 9.81506729f, 6.91877127f},
                       {3.15515637f, 3.15515637f, 4.15515637f, 4.15515637f}};
  check(beyond, 11.236269f, 3.15515637f);
  check(beyond, 2.0f, 3.15515637f);
  Polygon star;
  for (int k : {0, 2, 4, 1, 3}) {
    const double a = 2 * std::numbers::pi * k / 5 + std::numbers::pi / 2;
    star.x.push_back(static_cast<float>(std::cos(a)));
    star.y.push_back(static_cast<float>(std::sin(a)));
  }
  EXPECT_EQ(check(star, 0, 0), 2);
  EXPECT_EQ(check(star, 0, 0.5f), 1);
  // Many short edges: each adds its rounding to the sum.
  Polygon circle;
  for (int k = 0; k < 1000; ++k) {
    circle.x.push_back(static_cast<float>(1000.0 * std::cos(2 * std::numbers::pi * k / 1000)));
    circle.y.push_back(static_cast<float>(1000.0 * std::sin(2 * std::numbers::pi * k / 1000)));
  }
  for (auto [x, y] : {std::pair{0.0f, 0.0f}, {999.0f, 0.0f}, {1001.0f, 0.0f}, {5000.0f, 3.0f}, {0.0f, 999.99f}})
    check(circle, x, y);
  EXPECT_EQ(check(circle, 0, 0), 1);
  const Polygon far{{0, 1e12f, 0}, {0, 0, 1}};
  check(far, 5e7f, 0.9f);
  check(far, 5e7f, 0.4f);
  EXPECT_EQ(check({{}, {}}, 0, 0), 0);
  EXPECT_EQ(check({{1}, {1}}, 1, 1), 0);  // one vertex: no edge, not even on it
  EXPECT_EQ(check({{0, 1, NaN}, {0, 0, 1}}, 0.2f, 0.1f), INSIDE_UNDECIDED);
  // A layer: its top line, then the far closing points at 1e15.
  const Polygon layer{{-1000, 1500, 3500, 9000, 1e15f, 1e15f, -1e15f, -1e15f},
                      {-2650, -2550, -2800, -2600, -2600, -1e15f, -1e15f, -2650}};
  for (auto [x, y] : {std::pair{3100.0f, -780.0f}, {3100, -2700}, {3100, -2799.9f}, {-5e7f, -2650}, {2e9f, 0}})
    check(layer, x, y);
  EXPECT_EQ(check(layer, 3100, -3000), 1);
  EXPECT_EQ(check(layer, 3100, -780), 0);

  std::uint32_t seed = 4711;
  auto uniform = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;  // [0, 1)
  };
  int scattered = 0, decided = 0;
  for (float size : {1.0e-6f, 1.0e-3f, 1.0f, 37.0f, 1.0e5f, 1.0e9f}) {
    for (float offset : {0.0f, 352000.0f}) {
      for (int ring = 0; ring < 30; ++ring) {
        Polygon p;
        const int n = 3 + ring % 13;
        for (int i = 0; i < n; ++i) {
          if (ring % 2 == 0) {  // star-shaped: simple
            const double a = 2 * std::numbers::pi * (i + 0.5 * uniform()) / n;
            const double r = size * (0.3 + 0.7 * uniform());
            p.x.push_back(offset + static_cast<float>(r * std::cos(a)));
            p.y.push_back(static_cast<float>(r * std::sin(a)));
          } else {  // anything, crossing itself
            p.x.push_back(offset + size * (uniform() - 0.5f));
            p.y.push_back(size * (uniform() - 0.5f));
          }
        }
        // Rings that single precision resolves well and that the clamp
        // leaves alone: points away from their edges are counted.
        const bool plain = size >= 1.0f && size <= 1.0e5f;
        for (int k = 0; k < 300; ++k) {
          const int where = check(p, offset + 1.5f * size * (uniform() - 0.5f), 1.5f * size * (uniform() - 0.5f));
          scattered += plain ? 1 : 0;
          decided += plain && where != INSIDE_UNDECIDED ? 1 : 0;
        }
        for (int i = 0; i < n; ++i) {
          const int j = (i + 1) % n;
          const float dx = p.x[j] - p.x[i], dy = p.y[j] - p.y[i];
          check(p, p.x[i], p.y[i]);
          check(p, std::nextafter(p.x[i], Inf), p.y[i]);
          check(p, p.x[i], std::nextafter(p.y[i], -Inf));
          for (float t : {-1.0f, -1.0e-6f, 0.25f, 0.5f, 0.7f, 1.0f + 1.0e-6f, 2.0f}) {
            for (float off : {0.0f, 1.0e-7f, -1.0e-7f, 1.0e-5f, -1.0e-3f}) {
              check(p, p.x[i] + t * dx - off * dy, p.y[i] + t * dy + off * dx);
            }
          }
        }
      }
    }
  }
  EXPECT_GT(decided, scattered * 99 / 100);
}

// The column test gives INSIDE's answer wherever it is asked: random rings
// (self-crossing ones too) of all sizes and ground-line polygons closed far
// away, at random points and at points on their vertices, on their edges and
// on the lines of their edges; a ring with a NaN, and NaN points, go to
// INSIDE itself.
TEST(InsidePolygon, ColumnsAnswerAsInsideDoes) {
  std::uint32_t seed = 777;
  auto uniform = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;  // [0, 1)
  };
  std::vector<Polygon> polygons;
  for (float size : {1.0e-3f, 1.0f, 37.0f, 1.0e5f}) {
    for (int ring = 0; ring < 12; ++ring) {
      Polygon p;
      const int n = 3 + ring % 9;
      for (int i = 0; i < n; ++i) {
        p.x.push_back(size * (uniform() - 0.5f) + 3.0f * size);
        p.y.push_back(size * (uniform() - 0.5f));
      }
      if (ring % 4 == 0) {  // a repeated vertex
        p.x.insert(p.x.begin() + 1, p.x[1]);
        p.y.insert(p.y.begin() + 1, p.y[1]);
      }
      polygons.push_back(p);
    }
  }
  // Ground lines closed at +-1e16: rough, flat, stepped, stepping back.
  auto ground = [](std::vector<float> x, std::vector<float> y) {
    Polygon p{std::move(x), std::move(y)};
    const float zl = p.y.back(), zf = p.y.front();
    p.x.insert(p.x.end(), {1e16f, 1e16f, -1e16f, -1e16f});
    p.y.insert(p.y.end(), {zl, -1e16f, -1e16f, zf});
    return p;
  };
  std::vector<float> gx, gy;
  for (int i = 0; i < 400; ++i) {
    gx.push_back(2.5f * static_cast<float>(i));
    gy.push_back(100.0f + 20.0f * std::sin(0.05f * static_cast<float>(i)) + 3.0f * (uniform() - 0.5f));
  }
  polygons.push_back(ground(gx, gy));
  polygons.push_back(ground({0, 10, 20, 30}, {5, 5, 5, 5}));
  polygons.push_back(ground({0, 10, 10, 20, 20, 30}, {0, 0, 5, 5, -5, -5}));
  polygons.push_back(ground({0, 20, 10, 30, 25, 40}, {0, 2, 4, 6, 8, 10}));
  polygons.push_back({{0, 1, NaN, 0}, {0, 0, 1, 1}});

  int asked = 0;
  for (const Polygon& p : polygons) {
    const int n = static_cast<int>(p.x.size());
    PolygonColumns columns(p.x.data(), p.y.data(), n);
    // Columns at random places, at the vertices and halfway along the edges;
    // in each, random heights and the heights of the vertices and of every
    // edge that crosses the column.
    std::vector<float> xs;
    float lo = 1e30f, hi = -1e30f, ylo = 1e30f, yhi = -1e30f;
    for (int i = 0; i < n; ++i) {
      if (std::fabs(p.x[i]) < 1e15f) lo = std::min(lo, p.x[i]), hi = std::max(hi, p.x[i]);
      if (std::fabs(p.y[i]) < 1e15f) ylo = std::min(ylo, p.y[i]), yhi = std::max(yhi, p.y[i]);
    }
    if (!(lo <= hi)) lo = hi = 0, ylo = yhi = 0;
    const float w = hi - lo + 1e-3f, h = yhi - ylo + 1e-3f;
    for (int k = 0; k < 25; ++k) xs.push_back(lo - 0.2f * w + 1.4f * w * uniform());
    for (int i = 0; i < n && i < 60; ++i) {
      const int j = (i + 1) % n;
      xs.push_back(p.x[i]);
      xs.push_back(0.5f * (p.x[i] + p.x[j]));
    }
    for (float x : xs) {
      columns.setColumn(x);
      std::vector<float> ys;
      for (int k = 0; k < 25; ++k) ys.push_back(ylo - 0.2f * h + 1.4f * h * uniform());
      for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        ys.push_back(p.y[i]);
        if (p.x[i] != p.x[j] && (p.x[i] - x) * (p.x[j] - x) <= 0.0f) {
          const float t = (x - p.x[i]) / (p.x[j] - p.x[i]);
          ys.push_back(p.y[i] + t * (p.y[j] - p.y[i]));
        }
      }
      ys.push_back(NaN);
      for (float y : ys) {
        ++asked;
        ASSERT_EQ(columns.insideAt(y), p.inside(x, y) != 0) << "(" << x << ", " << y << ") of a ring of " << n;
      }
    }
  }
  EXPECT_GT(asked, 50000);
  // A NaN column goes to INSIDE too.
  const Polygon& square = polygons.front();
  PolygonColumns nanColumn(square.x.data(), square.y.data(), static_cast<int>(square.x.size()));
  nanColumn.setColumn(NaN);
  EXPECT_EQ(nanColumn.insideAt(square.y[0]), square.inside(NaN, square.y[0]) != 0);
}
