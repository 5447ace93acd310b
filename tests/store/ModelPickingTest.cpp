#include "store/ModelPicking.h"

#include "store/ProfileRecords.h"
#include "store/ProfileTransforms.h"
#include "support/ProfileBuilder.h"

#include <gtest/gtest.h>

#include <string>

using namespace korveld;
using build::Ring;
using build::closedLayer;
using build::flatGround;
using build::ringModel;
using build::square;

namespace {

// A section pane whose page units equal world units (origin at world 0).
GraphFrame unitPane() {
  GraphFrame g;
  g.XSCL = 1.0f;
  g.YSCL = 1.0f;
  return g;
}

// Pick tolerances wide enough that only the 0.005 start value limits a pick.
class Picking : public ::testing::Test {
protected:
  void SetUp() override { SetPickTolerance(1.0f, 1.0f, 1000.0f); }
  void TearDown() override { SetPickTolerance(0.0f, 0.0f, 0.0f); }
};

}  // namespace

TEST(BodyAtPoint, InnermostBodyThenBackgroundThenOutside) {
  // Body 1 (level 2) lies inside body 2 (level 1): the level decides, not the number.
  Model m = ringModel({square(10, -10, 10), square(0, 0, 30)}, flatGround());
  m.ILEVL(1) = 2;
  struct Case {
    const char* name;
    float x, z;
    INTEGER body;
  };
  const Case cases[] = {
      {"inside the inner body", 15, -15, 1},
      {"between the two", 5, -5, 2},
      {"on the inner ring's edge", 10, -15, 1},
      {"on the inner ring's vertex", 20, -20, 1},
      {"below the ground in no body", 50, -5, 0},
      {"above the ground", 50, 5, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BodyAtPoint(c.x, c.z, m), c.body);
  }
  Model noGround = ringModel({square(0, 0, 30)});
  EXPECT_EQ(BodyAtPoint(15, -15, noGround), 1);
  EXPECT_EQ(BodyAtPoint(50, -5, noGround), -1);
  // A body of level 0 is never found.
  m.ILEVL(1) = 0;
  EXPECT_EQ(BodyAtPoint(15, -15, m), 2);
}

// Stations without an elevation or a distance (the missing value 1e20) break
// the ground line: the ground joins the known points on either side, and
// neither reaches out to the missing value (which would take the sky above
// such a station, or beyond the last one, for ground).
TEST(BodyAtPoint, GroundPointsWithAMissingValueAreLeftOut) {
  const Ring ground = {{-100, 0}, {-50, 0}, {0, MISSING}, {20, 10}, {MISSING, 10}, {50, 0}, {100, MISSING}};
  const Model m = ringModel({square(-40, -20, 10)}, ground);
  struct Case {
    const char* name;
    float x, z;
    INTEGER body;
  };
  const Case cases[] = {
      {"above the station without elevation", 0, 20, -1},
      {"just above the ground beside it", -10, 6, -1},
      {"below the ground there", 0, -5, 0},
      {"below the ground under a known point", 20, 5, 0},
      {"above the station without distance", 35, 20, -1},
      {"beyond the last station, without elevation", 200, 10, -1},
      {"below the ground beyond it", 200, -10, 0},
      {"before the first station", -200, 10, -1},
      {"in the body", -35, -25, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BodyAtPoint(c.x, c.z, m), c.body);
  }
  // The model keeps its ground points as they are.
  EXPECT_EQ(m.NTOPO, 7);
  EXPECT_EQ(m.ZTOPO(3), MISSING);
  EXPECT_EQ(m.XTOPO(5), MISSING);
}

TEST(BodyAtPoint, IndicesOutsideTheArraysArePassedOver) {
  Model m = ringModel({square(0, 0, 30), square(40, 0, 10)}, flatGround());
  m.IV2(2) = 50;  // ring beyond the vertices held
  EXPECT_EQ(BodyAtPoint(45, -5, m), 0);
  m.NBOD = 5;          // more bodies than ring words
  m.ILEVL(1) = 1 << 30;  // an absurd level costs no time
  EXPECT_EQ(BodyAtPoint(15, -15, m), 1);
  m.NTOPO = 9;  // more ground points than held
  EXPECT_EQ(BodyAtPoint(50, -5, m), -1);
}

TEST(SetPickTolerance, WritesTheSharedRecord) {
  SetPickTolerance(0.5f, 0.25f, 123.0f);
  const ProfileTransforms& t = SharedTransforms();
  EXPECT_EQ(t.PICKTOLX, 0.5f);
  EXPECT_EQ(t.PICKTOLZ, 0.25f);
  EXPECT_EQ(t.PICKXMAX, 123.0f);
  SetPickTolerance(0.0f, 0.0f, 0.0f);
}

TEST_F(Picking, PickPivotPointWeightsAndTies) {
  // Two unit squares with a gap of 0.125 between x = 1 and x = 1.125; the
  // cursor halfway (distances 0.0625, exact in binary) in no body.
  const std::vector<Ring> apart = {square(0, -1, 1), square(1.125f, -1, 1)};
  // Two squares sharing the edge x = 1.
  const std::vector<Ring> sharing = {square(0, -1, 1), square(1, -1, 1)};
  struct Case {
    const char* name;
    std::vector<Ring> bodies;
    float x, z;
    INTEGER lockedVertex, leader;  // 0: no lock
    INTEGER ib, iv;
    float px, pz;  // the foot in page units
  };
  const std::vector<Case> cases = {
      {"tie: the earlier edge wins", apart, 1.0625f, -1.5f, 0, 0, 1, 2, 1.0f, -1.5f},
      {"first vertex locked loses", apart, 1.0625f, -1.5f, 2, 1, 2, 8, 1.125f, -1.5f},
      {"body following another body loses", apart, 1.0625f, -1.5f, 3, 5, 2, 8, 1.125f, -1.5f},
      {"body under the cursor wins (right)", sharing, 1.0625f, -1.5f, 0, 0, 2, 8, 1.0f, -1.5f},
      {"body under the cursor wins (left)", sharing, 0.9375f, -1.5f, 0, 0, 1, 2, 1.0f, -1.5f},
      {"nothing near", apart, 0.5f, -3.0f, 0, 0, 0, 0, 1.0e20f, 1.0e20f},
  };
  const GraphFrame g = unitPane();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model m = ringModel(c.bodies, flatGround());
    if (c.lockedVertex) m.IPOINT(c.lockedVertex) = c.leader;
    REAL x = c.x, z = c.z, dist = -1;
    INTEGER ib = -1, iv = -1;
    PickPivotPoint(x, z, ib, iv, g, dist, m);
    EXPECT_EQ(ib, c.ib);
    EXPECT_EQ(iv, c.iv);
    EXPECT_FLOAT_EQ(x, c.px);
    EXPECT_FLOAT_EQ(z, c.pz);
    if (c.ib != 0) {
      EXPECT_LT(dist, 0.005f);
    }
  }
}

TEST_F(Picking, PickPivotPointOnTheVertexAverageGrabsNoEdge) {
  // A thin body: its long edges lie 0.05 from its centre, close enough to pick.
  const Model m = ringModel({{{0, -1}, {0.1f, -1}, {0.1f, -2}, {0, -2}}}, flatGround());
  const GraphFrame g = unitPane();
  REAL x = 0.05f, z = -1.5f, dist = -1;
  INTEGER ib = -1, iv = -1;
  PickPivotPoint(x, z, ib, iv, g, dist, m);
  EXPECT_EQ(ib, 0);
  EXPECT_EQ(iv, 0);
  EXPECT_FLOAT_EQ(x, 0.05f);
  EXPECT_FLOAT_EQ(z, -1.5f);
  EXPECT_FLOAT_EQ(dist, 0.005f);
  // Slightly off the centre the edge is picked.
  x = 0.02f;
  z = -1.2f;
  PickPivotPoint(x, z, ib, iv, g, dist, m);
  EXPECT_EQ(ib, 1);
  EXPECT_EQ(iv, 4);  // the closing edge 4-1 at x = 0
}

TEST_F(Picking, PickPivotPointClampsToTheBoundAndToPageUnits) {
  // A layer's top runs along z = -1 out to x = 1e15; the bound 100 (given
  // negative) clamps the cursor and the far vertices alike, so the layer's
  // right closing edge stands at x = 100, right under the clamped cursor.
  const Model m = ringModel({closedLayer({{-10, -1}, {10, -1}})}, flatGround());
  SetPickTolerance(1.0f, 1.0f, -100.0f);
  GraphFrame g = unitPane();
  REAL x = 500.0f, z = -1.03f, dist = 0;
  INTEGER ib = 0, iv = 0;
  PickPivotPoint(x, z, ib, iv, g, dist, m);
  EXPECT_EQ(SharedTransforms().PICKXMAX, 100.0f);
  EXPECT_EQ(ib, 1);
  EXPECT_EQ(iv, 3);
  EXPECT_FLOAT_EQ(x, 100.0f);
  EXPECT_FLOAT_EQ(z, -1.03f);
  EXPECT_EQ(dist, 0.0f);
  // Page units of a scaled pane: x * 0.01 + 1, z * 0.01 + 5.
  g.XSCL = 0.01f;
  g.XINT = 1.0f;
  g.YSCL = 0.01f;
  g.YINT = 5.0f;
  x = 5.0f;
  z = -2.0f;
  PickPivotPoint(x, z, ib, iv, g, dist, m);
  EXPECT_EQ(ib, 1);
  EXPECT_EQ(iv, 1);
  EXPECT_NEAR(x, 1.05f, 1e-5f);
  EXPECT_NEAR(z, 4.99f, 1e-5f);
  // The pick tolerance narrows below the start value.
  SetPickTolerance(0.1f, 0.1f, 100.0f);  // (0.01 + 0.01) / 100 = 0.0002
  g = unitPane();
  x = 0.0f;
  z = -1.03f;  // 0.03 away: 0.0009 > 0.0002
  PickPivotPoint(x, z, ib, iv, g, dist, m);
  EXPECT_EQ(ib, 0);
  EXPECT_EQ(x, 1.0e20f);
}

TEST_F(Picking, NearestEdgeMidpoint) {
  const Model m = ringModel({square(0, -1, 1), square(3, -1, 1)}, flatGround());
  REAL x = 1.1f, z = -1.4f, dist = 0;
  INTEGER ib = 0, iv = 0;
  NearestEdgeMidpoint(x, z, ib, iv, 2.0f, dist, m);
  EXPECT_EQ(ib, 1);
  EXPECT_EQ(iv, 2);  // edge 2-3, midpoint (1, -1.5)
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_FLOAT_EQ(z, -1.5f);
  EXPECT_NEAR(dist, 0.2f * 0.2f + 0.1f * 0.1f, 1e-6f);
  Model none;
  x = 1.1f;
  NearestEdgeMidpoint(x, z, ib, iv, 2.0f, dist, none);
  EXPECT_EQ(ib, 0);
  EXPECT_EQ(dist, 1.0e30f);
}

TEST(NearestVertexFamily, SelectorsLocksAndBodies) {
  // Body 1: vertices 1-4, body 2: 5-8; vertex 5 follows vertex 2. Body 3
  // (9-11) has vertex 9 within 5e-5 of vertex 4 in x and z, body 4 (12-14)
  // vertex 12 2e-4 away from it.
  Model m = ringModel({square(0, -1, 1), square(2, -1, 1), {{0.00005f, -1.99995f}, {0.5f, -5}, {-0.5f, -5}},
                       {{0.0002f, -1.9998f}, {0.5f, -6}, {-0.5f, -6}}},
                      flatGround());
  m.IPOINT(5) = 2;
  using Fn = INTEGER (*)(REAL, REAL, INTEGER, INTEGER, REAL, REAL&, const Model&);
  struct Case {
    const char* name;
    Fn fn;
    float x, z;
    INTEGER ibsel, ivx, expected;
  };
  const Case cases[] = {
      {"nearest", NearestVertex, 1.1f, -1.05f, 0, 0, 2},
      {"nearest but IVX", NearestVertex, 1.1f, -1.4f, 0, 2, 3},
      {"non-follower skips the follower", NearestNonFollower, 2.05f, -1.1f, 0, 0, 8},
      {"follower", NearestFollower, 1.1f, -1.05f, 0, 0, 5},
      {"non-leader skips the leader", NearestNonLeader, 1.1f, -1.05f, 0, 0, 5},
      {"every body but 1", NearestVertex, 1.1f, -1.05f, 1, 0, 5},
      {"only body 2 (-2)", NearestVertex, 1.1f, -1.05f, -2, 0, 5},
      {"in body 2", NearestVertexInBody, 1.1f, -1.05f, 2, 0, 5},
      {"in body 0: none", NearestVertexInBody, 1.1f, -1.05f, 0, 7, 7},
      {"apart skips 5e-5, not 2e-4", NearestVertexApart, 0.0f, -2.0f, 0, 4, 12},
      {"the same without the rule", NearestVertex, 0.0f, -2.0f, 0, 4, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    REAL dist = -1;
    EXPECT_EQ(c.fn(c.x, c.z, c.ibsel, c.ivx, 1.0f, dist, m), c.expected);
    if (c.expected == c.ivx) {
      EXPECT_EQ(dist, 1.0e30f);
    }
  }
}

TEST(NearestVertexFamily, WeightsAndEmptyResults) {
  // The cursor lies inside body 2 only, as far from body 2's vertex 5 as
  // from body 1's vertex 1: the body under the cursor wins the tie.
  const Model m = ringModel({square(2.5f, -1.5f, 0.5f), square(2, -1, 2)}, flatGround());
  REAL dist = 0;
  EXPECT_EQ(NearestVertex(2.25f, -1.25f, 0, 0, 1.0f, dist, m), 5);
  EXPECT_FLOAT_EQ(dist, 0.125f * 0.99f);
  // The x scale weighs x distances: vertex 1 is nearer by x, vertex 2 by z.
  const Model tri = ringModel({{{1, -2}, {0, -3.5f}, {2, -4}}}, flatGround());
  EXPECT_EQ(NearestVertex(0, -2, 0, 0, 1.0f, dist, tri), 1);
  EXPECT_EQ(NearestVertex(0, -2, 0, 0, 2.0f, dist, tri), 2);
  // Every other vertex a follower: nothing qualifies.
  Model locked = ringModel({{{0, -1}, {1, -1}, {1, -2}}}, flatGround());
  locked.IPOINT(2) = 1;
  locked.IPOINT(3) = 1;
  EXPECT_EQ(NearestNonFollower(0.9f, -1.1f, 0, 1, 1.0f, dist, locked), 1);
  EXPECT_EQ(dist, 1.0e30f);
  Model empty;
  EXPECT_EQ(NearestVertex(0, 0, 0, 4, 1.0f, dist, empty), 4);
  // IVX outside the model: nothing to keep apart from, no read.
  EXPECT_EQ(NearestVertexApart(2.0f, -1.0f, 0, 99, 1.0f, dist, m), 5);
  // Locks beyond the lock array read as unlocked.
  Model shortLocks = ringModel({square(0, -1, 1)}, flatGround());
  shortLocks.IPOINT.resize(2);
  EXPECT_EQ(NearestNonFollower(1.0f, -2.0f, 0, 0, 1.0f, dist, shortLocks), 3);
}

TEST(FormatPropertyAtPoint, DecimalsTrimmedAndUnit) {
  Model m = ringModel({square(0, -1, 1)}, flatGround());
  m.DBKG = 2.67f;
  const GraphFrame g;
  struct Case {
    float dens;
    const char* text;
  };
  const Case cases[] = {{2.67f, "2.67 g/cc"}, {0.25f, "0.25 g/cc"}, {10.0f, "10 g/cc"}, {0.0f, "0 g/cc"},
                        {12.34f, "12.3 g/cc"}, {123.4f, "123 g/cc"}, {-0.5f, "-0.5 g/cc"}, {20.04f, "20 g/cc"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    m.DENS(1) = c.dens;
    FixedText<50> text;
    REAL value = -1;
    FormatPropertyAtPoint(0.5f, -1.5f, text, m, g, value, "g/cc", 0);
    EXPECT_EQ(text.trimmed(), c.text);
    EXPECT_EQ(value, c.dens);
  }
  FixedText<50> text;
  REAL value = -1;
  FormatPropertyAtPoint(50.0f, -1.5f, text, m, g, value, "g/cc    ", 0);
  EXPECT_EQ(text.trimmed(), "2.67 g/cc");  // the background
  EXPECT_EQ(value, 2.67f);
  value = -1;
  FormatPropertyAtPoint(50.0f, 5.0f, text, m, g, value, "g/cc", 0);
  EXPECT_EQ(text.trimmed(), "0.0");  // above the ground: no unit, value kept
  EXPECT_EQ(value, -1.0f);
}
