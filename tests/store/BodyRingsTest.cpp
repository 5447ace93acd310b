// Adding bodies and layers, inserting vertices, resizing one ring and
// shortening a new edge: the rings stay packed, every lock index names a
// vertex of the model and follows its leader to its new number.
#include "store/BodyRings.h"

#include "store/ModelChecks.h"
#include "support/ScriptFixture.h"
#include "support/ProfileBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace korveld;
using build::ringModel;
using build::square;

namespace {

using Rings = std::vector<std::pair<int, int>>;

Rings rings(const Model& m) {
  Rings r;
  for (int b = 1; b <= m.NBOD; ++b) r.push_back({m.IV1(b), m.IV2(b)});
  return r;
}

// Every ring packed, every per-body and per-vertex array as long as the
// counts, every lock index inside the model.
std::string ringProblems(const Model& m) {
  if (!ModelRingsValid(m)) return "rings or array lengths invalid";
  const int nv = ModelVertexCount(m);
  for (int n : {m.XVRT.size(), m.ZVRT.size(), m.IPOINT.size(), m.LXFIX.size(), m.LZFIX.size()})
    if (n != nv) return "vertex array of " + std::to_string(n) + " for " + std::to_string(nv) + " vertices";
  for (int n : {m.DENS.size(), m.BODYAUX.size(), m.XPIVOT.size(), m.ILEVL.size()})
    if (n != m.NBOD) return "body array of " + std::to_string(n);
  if (m.LVFIX.size() != m.NBOD + 1) return "LVFIX of " + std::to_string(m.LVFIX.size());
  for (int v = 1; v <= nv; ++v)
    if (m.IPOINT(v) < 1 || m.IPOINT(v) > nv) return "lock of vertex " + std::to_string(v) + " outside";
  return "";
}

struct Chain {
  std::vector<REAL> x, z;
  std::vector<LogicalWord> fx, fz;
  std::vector<INTEGER> lock;
  explicit Chain(const build::Ring& r, int base) {
    for (std::size_t k = 0; k < r.size(); ++k) {
      x.push_back(r[k].first);
      z.push_back(r[k].second);
      fx.push_back(k == 0);
      fz.push_back(false);
      lock.push_back(base + static_cast<int>(k) + 1);
    }
  }
  int n() const { return static_cast<int>(x.size()); }
};

bool add(Model& m, const Chain& c, REAL prop, bool layer) {
  return AddBody(m, c.x.data(), c.z.data(), c.n(), c.fx.data(), c.fz.data(), prop, c.lock.data(), layer);
}

// Gives body B a ring of NEWN places as the body editor does: the later
// rings move first, then the arrays.
void resize(Model& m, int b, int newn) {
  const int oldLast = m.IV2(b), oldCount = ModelVertexCount(m);
  const int delta = m.IV1(b) + newn - 1 - oldLast;
  m.IV2(b) += delta;
  for (int k = b + 1; k <= m.NBOD; ++k) {
    m.IV1(k) += delta;
    m.IV2(k) += delta;
  }
  ASSERT_TRUE(ResizeBodyVertices(m, b, oldLast, oldCount));
}

class BodyRingsTest : public ScriptTest {};

TEST_F(BodyRingsTest, AddingAndResizingKeepEveryRingAndLockValid) {
  struct Case {
    const char* name;
    std::vector<build::Ring> start;  // bodies before
    int action;                         // 0 add a body, 1 add a layer, 2 resize body 2
    int arg;                            // new ring size for a resize
    Rings expect;
  };
  const build::Ring tri = {{300, -10}, {400, -10}, {350, -80}};
  const Case cases[] = {
      {"first body", {}, 0, 0, {{1, 3}}},
      {"body after a body", {square(0, -10, 50)}, 0, 0, {{1, 4}, {5, 7}}},
      {"layer after bodies", {square(0, -10, 50), square(100, -10, 50)}, 1, 0, {{1, 4}, {5, 8}, {9, 15}}},
      {"middle ring grows", {square(0, -10, 50), square(100, -10, 50), square(200, -10, 50)}, 2, 6,
       {{1, 4}, {5, 10}, {11, 14}}},
      {"middle ring shrinks", {square(0, -10, 50), square(100, -10, 50), square(200, -10, 50)}, 2, 3,
       {{1, 4}, {5, 7}, {8, 11}}},
      {"last ring grows", {square(0, -10, 50), square(100, -10, 50)}, 2, 5, {{1, 4}, {5, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model m = ringModel(c.start);
    const int nv = ModelVertexCount(m);
    // Locks across the rings: the first vertex follows the last one of the
    // model, and that last one's neighbour follows body 2's first vertex.
    if (m.NBOD >= 2) {
      m.IPOINT(1) = nv;
      m.IPOINT(nv - 1) = m.IV1(2);
      m.IPOINT(2) = m.IV1(2) + 1;
    }
    const REAL lastX = nv >= 1 ? m.XVRT(nv) : 0;
    if (c.action <= 1) {
      ASSERT_TRUE(add(m, Chain(c.action == 1 ? build::Ring{{0, -200}, {500, -250}, {900, -220}} : tri, nv), 2.7f,
                      c.action == 1));
      EXPECT_EQ(m.DENS(m.NBOD), 2.7f);
    } else {
      resize(m, 2, c.arg);
    }
    EXPECT_EQ(rings(m), c.expect);
    EXPECT_EQ(ringProblems(m), "");
    if (c.start.size() >= 2) {
      // The lock to the model's old last vertex follows it, unless that
      // vertex belonged to the rebuilt ring; locks to body 2's vertices stay
      // while body 2 keeps its ring and are set free when it is rebuilt.
      const bool rebuilt = c.action == 2;
      const bool lastRebuilt = rebuilt && c.start.size() == 2;
      EXPECT_EQ(m.IPOINT(1), lastRebuilt ? 1 : rebuilt ? ModelVertexCount(m) : nv);
      if (!lastRebuilt) {
        EXPECT_EQ(m.XVRT(m.IPOINT(1)), lastX);
      }
      if (rebuilt) {
        EXPECT_EQ(m.IPOINT(2), 2);
        for (int v = m.IV1(2); v <= m.IV2(2); ++v) EXPECT_EQ(m.IPOINT(v), v);
      } else {
        EXPECT_EQ(m.IPOINT(2), m.IV1(2) + 1);
      }
    }
  }
}

TEST_F(BodyRingsTest, NewBodyAndLayerRecords) {
  Model m;
  // Leftover vertices of an empty model are dropped.
  ASSERT_TRUE(m.XVRT.allocate(7, 99.0f));
  m.DBKG = 2.1f;
  m.NTOPO = 0;
  Chain one({{10, -20}}, 0);
  ASSERT_TRUE(add(m, one, 0.5f, true));
  EXPECT_EQ(rings(m), (Rings{{1, 5}}));
  const std::vector<std::pair<float, float>> ring = {
      {10, -20}, {1.0e16f, -20}, {1.0e16f, -1.0e16f}, {-1.0e16f, -1.0e16f}, {-1.0e16f, -20}};
  for (int v = 1; v <= 5; ++v) {
    EXPECT_EQ(m.XVRT(v), ring[static_cast<std::size_t>(v - 1)].first) << v;
    EXPECT_EQ(m.ZVRT(v), ring[static_cast<std::size_t>(v - 1)].second) << v;
    EXPECT_EQ(m.IPOINT(v), v);
  }
  EXPECT_TRUE(m.LXFIX(1));
  EXPECT_FALSE(m.LXFIX(2));
  EXPECT_TRUE(m.LAYER(1));
  EXPECT_EQ(m.XPIVOT(1), 1.0e20f);
  EXPECT_EQ(m.ZPIVOT(1), 1.0e20f);
  EXPECT_FALSE(m.LVFIX(0));
  EXPECT_FALSE(m.LVFIX(1));
  EXPECT_FALSE(m.HIDDEN(1));
  EXPECT_EQ(m.REMS(1), 0.0f);
  EXPECT_EQ(m.XTENT1(1), 0.0f);
  EXPECT_EQ(m.DBKG, 2.1f);
  EXPECT_EQ(ringProblems(m), "");

  // A body snapped and locked to vertex 1 takes its place and its index.
  Chain tri({{10, -20}, {60, -20}, {30, -60}}, 5);
  tri.lock[0] = 1;
  ASSERT_TRUE(add(m, tri, 0.1f, false));
  EXPECT_EQ(rings(m), (Rings{{1, 5}, {6, 8}}));
  EXPECT_EQ(m.IPOINT(6), 1);
  EXPECT_EQ(m.IPOINT(7), 7);
  EXPECT_FALSE(m.LAYER(2));

  // Without vertices AddBodyNoLayer changes nothing.
  ASSERT_TRUE(AddBodyNoLayer(m, nullptr, nullptr, 0, nullptr, nullptr, 1.0f, nullptr));
  EXPECT_EQ(m.NBOD, 2);
}

TEST_F(BodyRingsTest, InsertingAVertexMovesTheLaterVerticesAndTheirLocks) {
  Model m = ringModel({square(0, -10, 50), square(100, -10, 50)});
  m.IPOINT(1) = 6;  // follows a later vertex
  m.IPOINT(5) = 2;  // follows an earlier one
  m.LXFIX(3) = true;
  ASSERT_TRUE(InsertVertexOnEdge(m, 50, -30, 1, 2));
  EXPECT_EQ(rings(m), (Rings{{1, 5}, {6, 9}}));
  EXPECT_EQ(m.XVRT(3), 50.0f);
  EXPECT_EQ(m.ZVRT(3), -30.0f);
  EXPECT_EQ(m.IPOINT(3), 3);
  EXPECT_FALSE(m.LXFIX(3));
  EXPECT_TRUE(m.LXFIX(4));
  EXPECT_EQ(m.IPOINT(1), 7);
  EXPECT_EQ(m.IPOINT(6), 2);
  for (int v : {2, 4, 5, 7, 8, 9}) EXPECT_EQ(m.IPOINT(v), v) << v;
  EXPECT_EQ(ringProblems(m), "");

  // The closing edge of the last body: the vertex goes at the end.
  ASSERT_TRUE(InsertVertexOnEdge(m, 100, -35, 2, 9));
  EXPECT_EQ(rings(m), (Rings{{1, 5}, {6, 10}}));
  EXPECT_EQ(m.XVRT(10), 100.0f);
  EXPECT_EQ(m.IPOINT(10), 10);
  EXPECT_EQ(ringProblems(m), "");
}

TEST_F(BodyRingsTest, ShorteningANewEdge) {
  // A square body; the chain digitised beside it.
  const Model m = ringModel({square(100, -10, 100)});
  {
    // An edge that crosses nothing ends short of its start by twice the last step.
    std::vector<REAL> x = {0, 50}, z = {-20, -20};
    bool err = true;
    ShortenNewEdge(m, x.data(), z.data(), 2, err);
    EXPECT_FALSE(err);
    EXPECT_LT(x[1], 50.0f);
    EXPECT_GT(x[1], 50.0f - 2.0e-5f - 1.0e-5f);
    EXPECT_EQ(z[1], -20.0f);
  }
  {
    // Into the body: the vertex stops just short of its left side.
    std::vector<REAL> x = {0, 150}, z = {-50, -50};
    bool err = true;
    ShortenNewEdge(m, x.data(), z.data(), 2, err);
    EXPECT_FALSE(err);
    EXPECT_LT(x[1], 100.0f);
    EXPECT_GT(x[1], 99.99f);
  }
  {
    // An edge already below the step: the vertex falls onto its predecessor.
    std::vector<REAL> x = {0, 5.0e-6f}, z = {-20, -20};
    bool err = false;
    ShortenNewEdge(m, x.data(), z.data(), 2, err);
    EXPECT_TRUE(err);
    EXPECT_EQ(x[1], 0.0f);
  }
  {
    // A chain that already crosses itself: no position of the new vertex
    // makes it legal.
    std::vector<REAL> x = {-400, -300, -300, -400, -450}, z = {0, -100, 0, -100, -120};
    bool err = false;
    ShortenNewEdge(m, x.data(), z.data(), 5, err);
    EXPECT_TRUE(err);
  }
}

}  // namespace
