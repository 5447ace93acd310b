#include "store/ModelGeometry.h"

#include "WBRKLib/NumericTests.h"
#include "store/ModelChecks.h"
#include "store/ProfileRecords.h"
#include "store/VertexRings.h"
#include "support/ScriptFixture.h"
#include "support/ProfileBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace korveld;
using build::Pt;
using build::Ring;
using build::closedLayer;
using build::ringModel;
using build::square;

namespace {

std::vector<INTEGER> levels(const Model& m) {
  std::vector<INTEGER> v;
  for (int b = 1; b <= m.NBOD; ++b) v.push_back(m.ILEVL(b));
  return v;
}
std::vector<INTEGER> parents(const Model& m) {
  std::vector<INTEGER> v;
  for (int b = 1; b <= m.NBOD; ++b) v.push_back(m.INCLBD(b));
  return v;
}
Ring ringOf(const Model& m, int b) {
  Ring r;
  for (int v = m.IV1(b); v <= m.IV2(b); ++v) r.push_back({m.XVRT(v), m.ZVRT(v)});
  return r;
}

// Each vertex position mapped to the position of its leader (locked vertices only).
std::map<Pt, Pt> leaderPositions(const Model& m) {
  std::map<Pt, Pt> out;
  for (int v = 1; v <= m.IV2(m.NBOD); ++v) {
    const int l = m.IPOINT(v);
    if (l != v) out[{m.XVRT(v), m.ZVRT(v)}] = {m.XVRT(l), m.ZVRT(l)};
  }
  return out;
}

// A convex hexagon, vertices 1..6.
Ring hexagon() { return {{0, -20}, {10, -10}, {20, -10}, {30, -20}, {20, -30}, {10, -30}}; }

}  // namespace

TEST(UpdateNesting, LevelsAndParents) {
  struct Case {
    const char* name;
    std::vector<Ring> bodies;
    std::vector<INTEGER> levels, parents;
  };
  const std::vector<Case> cases = {
      {"three nested", {square(0, 0, 30), square(5, -5, 20), square(10, -10, 10)}, {1, 2, 3}, {0, 1, 2}},
      {"three nested, innermost first", {square(10, -10, 10), square(5, -5, 20), square(0, 0, 30)}, {3, 2, 1}, {2, 3, 0}},
      {"two side by side", {square(0, 0, 10), square(20, 0, 10)}, {1, 1}, {0, 0}},
      {"two inside one", {square(0, 0, 30), square(2, -2, 5), square(20, -20, 5)}, {1, 2, 2}, {0, 1, 1}},
      {"vertices all shared", {square(0, 0, 10), {{0, 0}, {10, 0}, {10, -10}}}, {1, 2}, {0, 1}},
      {"body inside a layer", {closedLayer({{-50, -5}, {50, -5}}), square(0, -10, 5)}, {1, 2}, {0, 1}},
      {"first vertex on the other ring decides: not inside", {square(0, 0, 10), {{0, -5}, {5, -2}, {5, -8}}}, {1, 1}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model m = ringModel(c.bodies);
    // Stale values from an earlier model: the result must not depend on them.
    for (int b = 1; b <= m.NBOD; ++b) {
      m.ILEVL(b) = 7 - b;
      m.INCLBD(b) = 9;
    }
    bool changed = false;
    UpdateNesting(m, changed);
    EXPECT_EQ(levels(m), c.levels);
    EXPECT_EQ(parents(m), c.parents);
    EXPECT_TRUE(changed);
    UpdateNesting(m, changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(parents(m), c.parents);
  }
}

TEST(UpdateNesting, BoundsOfTheModelArrays) {
  // Nesting arrays shorter than NBOD grow; a ring the arrays do not hold
  // nests nowhere and contains nothing.
  Model m = ringModel({square(0, 0, 30), square(5, -5, 10), square(100, 0, 10)});
  m.ILEVL.resize(1);
  m.INCLBD.resize(0);
  m.IV2(3) = 40;
  bool changed = false;
  UpdateNesting(m, changed);
  EXPECT_EQ(levels(m), (std::vector<INTEGER>{1, 2, 1}));
  EXPECT_EQ(parents(m), (std::vector<INTEGER>{0, 1, 0}));
  Model empty;
  UpdateNesting(empty, changed);
  EXPECT_FALSE(changed);
}

// Many bodies in a row, each compared with every other by the rule itself
// (INSIDE on the first vertex not shared with the other ring): the nesting
// found through the boxes is the same. Squares, triangles and rings nested
// three deep, overlapping, touching, sharing vertices, far apart; a layer
// under them all; one with a NaN vertex.
TEST(UpdateNesting, ManyBodiesNestAsEachPairDecides) {
  std::vector<Ring> bodies;
  for (int k = 0; k < 60; ++k) {
    const float x = 30.0f * static_cast<float>(k), z = -10.0f - static_cast<float>(k % 4);
    bodies.push_back(square(x, z, 20));
    if (k % 3 == 0) bodies.push_back(square(x + 2, z - 2, 10));                         // nested
    if (k % 6 == 0) bodies.push_back(square(x + 4, z - 4, 4));                          // three deep
    if (k % 4 == 1) bodies.push_back(square(x + 15, z - 5, 10));                        // overlapping
    if (k % 5 == 2) bodies.push_back({{x, z}, {x + 20, z}, {x + 10, z - 10}});           // shares an edge
    if (k % 7 == 3) bodies.push_back({{x + 20, z}, {x + 25, z}, {x + 22, z - 5}});       // touches a corner
    if (k % 9 == 4) bodies.push_back({{x + 5, z - 5}, {x + 15, z - 5}, {x + 10, z}});   // a vertex on the edge
  }
  bodies.push_back(closedLayer({{-50, 5}, {2000, 5}}));
  bodies.push_back({{100, -15}, {std::numeric_limits<float>::quiet_NaN(), -15}, {105, -20}});
  Model m = ringModel(bodies);
  bool changed = false;
  UpdateNesting(m, changed);

  const int nb = m.NBOD;
  auto liesIn = [&m](int i, int j) {
    for (int k = m.IV1(i); k <= m.IV2(i); ++k) {
      bool shared = false;
      for (int v = m.IV1(j); v <= m.IV2(j) && !shared; ++v)
        shared = m.XVRT(k) == m.XVRT(v) && m.ZVRT(k) == m.ZVRT(v);
      if (!shared)
        return INSIDE(m.XVRT(k), m.ZVRT(k), &m.XVRT(m.IV1(j)), &m.ZVRT(m.IV1(j)), m.IV2(j) - m.IV1(j) + 1) == 1;
    }
    return true;
  };
  std::vector<std::vector<int>> in(static_cast<size_t>(nb) + 1);
  for (int i = 1; i <= nb; ++i)
    for (int j = 1; j <= nb; ++j)
      if (j != i && liesIn(i, j)) in[static_cast<size_t>(i)].push_back(j);
  int deepest = 0;
  for (int i = 1; i <= nb; ++i) {
    const std::vector<int>& c = in[static_cast<size_t>(i)];
    const int level = 1 + static_cast<int>(c.size());
    deepest = std::max(deepest, level);
    // The parent: the container of the highest level below i's own, the
    // later one among equals.
    int parent = 0, best = 0;
    for (int j : c) {
      const int lj = 1 + static_cast<int>(in[static_cast<size_t>(j)].size());
      if (lj < level && lj >= best) {
        best = lj;
        parent = j;
      }
    }
    EXPECT_EQ(m.ILEVL(i), level) << "body " << i;
    EXPECT_EQ(m.INCLBD(i), parent) << "body " << i;
  }
  EXPECT_EQ(deepest, 4);  // three deep in the layer
}

using SplitBodyTest = ScriptTest;

TEST_F(SplitBodyTest, HexagonSplitKeepsLocksOnTheirVertices) {
  // Body 1 the hexagon (1..6), body 2 a square after it (7..10) whose
  // vertices follow hexagon vertices 3, 4, 5 and 2; hexagon vertex 3 follows 6.
  Model m = ringModel({hexagon(), square(50, -10, 10)}, {{-100, 0}, {100, 0}});
  m.IPOINT(7) = 3;
  m.IPOINT(8) = 4;
  m.IPOINT(9) = 5;
  m.IPOINT(10) = 2;
  m.IPOINT(3) = 6;
  m.DENS(1) = 2.5f;
  m.LVFIX(1) = true;
  m.XTENT1(1) = 4.0f;
  m.LXFIX(3) = true;
  m.XPIVOT(1) = 15.0f;
  m.LAYER(1) = false;
  const std::map<Pt, Pt> before = leaderPositions(m);

  bool lerr = true;
  SplitBody(m, 1, 5, 2, lerr);
  ASSERT_FALSE(lerr);
  EXPECT_TRUE(script->boxes.empty());
  ASSERT_EQ(m.NBOD, 3);
  EXPECT_EQ(m.IV2(3), 12);
  EXPECT_EQ(m.XVRT.size(), 12);
  const Ring hex = hexagon();
  EXPECT_EQ(ringOf(m, 1), (Ring{hex[0], hex[1], hex[4], hex[5]}));
  EXPECT_EQ(ringOf(m, 2), square(50, -10, 10));
  EXPECT_EQ(ringOf(m, 3), (Ring{hex[1], hex[2], hex[3], hex[4]}));
  EXPECT_EQ(m.IV1(2), 5);
  EXPECT_EQ(m.IV1(3), 9);
  // Locks: to old 3 and 4 into the new body, to old 5 at its new place 3.
  EXPECT_EQ(m.IPOINT(5), 10);
  EXPECT_EQ(m.IPOINT(6), 11);
  EXPECT_EQ(m.IPOINT(7), 3);
  EXPECT_EQ(m.IPOINT(8), 2);
  EXPECT_EQ(m.IPOINT(10), 4);  // old 3 (now 10) follows old 6 (now 4)
  EXPECT_EQ(m.IPOINT(9), 9);   // the copies of the chord's ends are unlocked
  EXPECT_EQ(m.IPOINT(12), 12);
  // Every follower's leader still stands where it stood.
  for (const auto& [pos, lead] : leaderPositions(m)) {
    ASSERT_TRUE(before.count(pos)) << pos.first << "," << pos.second;
    EXPECT_EQ(lead, before.at(pos));
  }
  EXPECT_EQ(leaderPositions(m).size(), before.size());
  // Free flags travel with their vertices; the new body takes body 1's properties.
  EXPECT_TRUE(m.LXFIX(10));
  EXPECT_EQ(m.DENS(3), 2.5f);
  EXPECT_TRUE(m.LVFIX(3));
  EXPECT_EQ(m.XTENT1(3), 4.0f);
  EXPECT_EQ(m.XPIVOT(3), 1.0e20f);
  EXPECT_EQ(m.XPIVOT(1), 15.0f);
  EXPECT_FALSE(m.LAYER(3));
  EXPECT_EQ(m.LVFIX.size(), 4);
  // The areas are those of the new rings; the model stays legal and nests anew.
  EXPECT_EQ(m.AREAS(3), PolygonArea(&m.XVRT(9), &m.ZVRT(9), 4));
  EXPECT_EQ(m.AREAS(1), PolygonArea(&m.XVRT(1), &m.ZVRT(1), 4));
  EXPECT_FALSE(CheckAllVertices(m));
  EXPECT_EQ(levels(m), (std::vector<INTEGER>{1, 1, 1}));
  EXPECT_EQ(m.NVMAX, 1000);  // the limits stay
  EXPECT_EQ(m.NBMAX, 100);
}

TEST_F(SplitBodyTest, RefusalsLeaveTheModelAsItWas) {
  // A concave body (notch at vertex 3), a body with a vertex in the middle of
  // its top edge, and the hexagon with a small body across the chord 2-5.
  const Ring concave = {{0, -10}, {20, -10}, {10, -20}, {20, -30}, {0, -30}};
  const Ring flatTop = {{0, -10}, {10, -10}, {20, -10}, {20, -20}, {0, -20}};
  struct Case {
    const char* name;
    std::vector<Ring> bodies;
    INTEGER ib, iva, ivb;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"same vertex", {hexagon()}, 1, 3, 3, "The two endpoints must be distinct vertices."},
      {"neighbours", {hexagon()}, 1, 2, 3, "The endpoints cannot be adjacent vertices."},
      {"neighbours across the closing edge", {hexagon()}, 1, 6, 1, "The endpoints cannot be adjacent vertices."},
      {"chord outside a concave body", {concave}, 1, 2, 4, "The edge between these endpoints must lie inside the current body."},
      {"chord along the boundary", {flatTop}, 1, 1, 3, "The edge between these endpoints must lie inside the current body."},
      {"chord crossing another body", {hexagon(), square(13, -18, 4)}, 1, 2, 5,
       "The edge between these endpoints must not cross any other edges."},
      {"vertex of another body", {hexagon(), square(50, -10, 10)}, 1, 2, 8, "INVALID BODY OR VERTICES IN SplitBody"},
      {"no such body", {hexagon()}, 2, 2, 5, "INVALID BODY OR VERTICES IN SplitBody"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model m = ringModel(c.bodies);
    const std::vector<Ring> rings = [&] {
      std::vector<Ring> r;
      for (int b = 1; b <= m.NBOD; ++b) r.push_back(ringOf(m, b));
      return r;
    }();
    script->boxes.clear();
    script->answerBox(1);
    bool lerr = false;
    SplitBody(m, c.ib, c.iva, c.ivb, lerr);
    EXPECT_TRUE(lerr);
    ASSERT_EQ(script->boxes.size(), 1u);
    EXPECT_EQ(script->boxes[0].message, c.message);
    ASSERT_EQ(m.NBOD, static_cast<int>(rings.size()));
    for (int b = 1; b <= m.NBOD; ++b) EXPECT_EQ(ringOf(m, b), rings[static_cast<size_t>(b - 1)]);
    EXPECT_EQ(m.XVRT.size(), static_cast<int>(m.IV2(m.NBOD)));
  }
}

TEST_F(SplitBodyTest, SplittingTheLastBodyAndAFollowingBodyMovesDown) {
  // Splitting body 1 of three: bodies 2 and 3 move down by the two vertices
  // that left, and stay contiguous before the new body.
  Model m = ringModel({hexagon(), square(50, -10, 10), square(70, -10, 10)});
  bool lerr = true;
  SplitBody(m, 1, 1, 4, lerr);  // chord (0,-20)-(30,-20): M = 2
  ASSERT_FALSE(lerr);
  EXPECT_EQ((std::vector<INTEGER>{m.IV1(1), m.IV2(1), m.IV1(2), m.IV2(2), m.IV1(3), m.IV2(3), m.IV1(4), m.IV2(4)}),
            (std::vector<INTEGER>{1, 4, 5, 8, 9, 12, 13, 16}));
  EXPECT_EQ(ringOf(m, 3), square(70, -10, 10));
  // The last body can be split too.
  SplitBody(m, 4, 13, 15, lerr);  // new body 4 is the top half: (0,-20) (10,-10) (20,-10) (30,-20)
  ASSERT_FALSE(lerr);
  EXPECT_EQ(m.NBOD, 5);
  EXPECT_EQ(m.IV2(5), 18);
  EXPECT_FALSE(CheckAllVertices(m));
}

TEST(PolygonSize, ResizesEveryVertexArray) {
  Model m = ringModel({square(0, 0, 10)});
  m.IPOINT(2) = 1;
  m.LZFIX(3) = true;
  PolygonSize(7, m);
  for (int n : {m.XVRT.size(), m.ZVRT.size(), m.IPOINT.size(), m.LXFIX.size(), m.LZFIX.size()}) EXPECT_EQ(n, 7);
  EXPECT_EQ(ringOf(m, 1), square(0, 0, 10));
  EXPECT_EQ(m.IPOINT(2), 1);
  EXPECT_TRUE(m.LZFIX(3));
  EXPECT_EQ(m.XVRT(7), 0.0f);
  EXPECT_EQ(m.IPOINT(7), 0);
  EXPECT_EQ(m.NVMAX, 1000);
  PolygonSize(3, m);
  EXPECT_EQ(m.XVRT.size(), 3);
  EXPECT_EQ(m.XVRT(3), 10.0f);
  EXPECT_EQ(m.ZVRT(3), -10.0f);
  PolygonSize(-1, m);
  EXPECT_EQ(m.IPOINT.size(), 3);
}

TEST(CloseTopography, WritesTheFourClosingPoints) {
  std::vector<REAL> x = {0, 10, 20, 9, 9, 9, 9}, z = {5, 6, 7, 9, 9, 9, 9};
  CloseTopography(x.data(), z.data(), 7);
  EXPECT_EQ(x, (std::vector<REAL>{0, 10, 20, 1e16f, 1e16f, -1e16f, -1e16f}));
  EXPECT_EQ(z, (std::vector<REAL>{5, 6, 7, 7, -1e16f, -1e16f, 5}));
  std::vector<REAL> tiny = {1, 2, 3, 4};
  CloseTopography(tiny.data(), tiny.data(), 4);  // no ground point: nothing
  EXPECT_EQ(tiny, (std::vector<REAL>{1, 2, 3, 4}));
}
