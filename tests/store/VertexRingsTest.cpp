#include "store/VertexRings.h"

#include "store/ProfileRecords.h"

#include <gtest/gtest.h>

#include <vector>

using namespace korveld;

namespace {

// Body 1: a square ring of vertices 1-4, listed clockwise (x right, z up).
// Body 2: a layer, vertices 5-11: its top line 5-7 and four closing points.
// Vertex 5 lies within 1e-4 of vertex 2; vertex 6 is locked to vertex 3.
Model bodyAndLayer() {
  const std::vector<float> x = {0, 10, 10, 0, 10.00005f, 5, 15, 1e15f, 1e15f, -1e15f, -1e15f};
  const std::vector<float> z = {-10, -10, -20, -20, -10.00005f, -32, -30, -30, -1e15f, -1e15f, -30};
  Model m;
  m.NBOD = 2;
  const int nv = static_cast<int>(x.size());
  m.XVRT.allocate(nv);
  m.ZVRT.allocate(nv);
  m.IPOINT.allocate(nv);
  for (int v = 1; v <= nv; ++v) {
    m.XVRT(v) = x[static_cast<size_t>(v - 1)];
    m.ZVRT(v) = z[static_cast<size_t>(v - 1)];
    m.IPOINT(v) = v;
  }
  m.IPOINT(6) = 3;
  m.IV1.allocate(2);
  m.IV2.allocate(2);
  m.IV1(1) = 1;
  m.IV2(1) = 4;
  m.IV1(2) = 5;
  m.IV2(2) = 11;
  m.LAYER.allocate(2);
  m.LAYER(2) = true;
  return m;
}

}  // namespace

TEST(VertexRings, FindVertexBodyGivesBodyAndPlace) {
  const Model m = bodyAndLayer();
  struct Case {
    int iv, ib, ipos;
  };
  const Case cases[] = {{1, 1, 1}, {4, 1, 4}, {5, 2, 1}, {7, 2, 3}, {11, 2, 7}, {0, 0, 0}, {12, 0, 0}, {-3, 0, 0}};
  for (const Case& c : cases) {
    INTEGER ipos = -1, ib = -1;
    FindVertexBody(c.iv, ipos, ib, m);
    EXPECT_EQ(ib, c.ib) << "vertex " << c.iv;
    EXPECT_EQ(ipos, c.ipos) << "vertex " << c.iv;
  }
  Model empty;
  INTEGER ipos = -1, ib = -1;
  FindVertexBody(1, ipos, ib, empty);
  EXPECT_EQ(ib, 0);
  EXPECT_EQ(ipos, 0);
}

TEST(VertexRings, NeighboursWrapAndRepairTheBodyHint) {
  const Model m = bodyAndLayer();
  struct Case {
    int iv, hint, prev, next, ib;
  };
  const Case cases[] = {
      {1, 1, 4, 2, 1},   {4, 1, 3, 1, 1},   {2, 1, 1, 3, 1},
      {5, 1, 11, 6, 2},  // wrong hint: found and written back
      {11, 0, 10, 5, 2}, {7, 99, 6, 8, 2},
      {12, 1, 0, 0, 0},  // in no ring
  };
  for (const Case& c : cases) {
    INTEGER prev = -1, next = -1, ib = c.hint;
    RingNeighbours(prev, c.iv, next, ib, m);
    EXPECT_EQ(prev, c.prev) << "vertex " << c.iv;
    EXPECT_EQ(next, c.next) << "vertex " << c.iv;
    EXPECT_EQ(ib, c.ib) << "vertex " << c.iv;
  }
}

TEST(VertexRings, LeadersAreVerticesOthersAreLockedTo) {
  Profile p;
  p.MODEL = bodyAndLayer();
  EXPECT_TRUE(ProfileVertexIsLeader(p, 3));
  EXPECT_FALSE(ProfileVertexIsLeader(p, 6));  // the follower itself
  EXPECT_FALSE(ProfileVertexIsLeader(p, 1));
  EXPECT_FALSE(ProfileVertexIsLeader(p, 0));
  // Only vertices in use count: a stale lock beyond IV2(NBOD) does not.
  p.MODEL.IPOINT.resize(12);
  p.MODEL.IPOINT(12) = 1;
  EXPECT_FALSE(ProfileVertexIsLeader(p, 1));
  // Without bodies there are no leaders, whatever the arrays still hold.
  p.MODEL.NBOD = 0;
  EXPECT_FALSE(ProfileVertexIsLeader(p, 3));
  EXPECT_FALSE(ProfileVertexIsLeader(Profile{}, 1));
}

TEST(VertexRings, CoincidenceWithinTolerance) {
  Model m = bodyAndLayer();
  EXPECT_TRUE(VerticesCoincide(2, 5, m));
  EXPECT_TRUE(VerticesCoincide(3, 3, m));
  EXPECT_FALSE(VerticesCoincide(1, 2, m));
  m.ZVRT(5) = -10.0003f;  // X still close, Z not
  EXPECT_FALSE(VerticesCoincide(2, 5, m));
}

TEST(VertexRings, PolygonAreaSignFollowsOrientation) {
  const float x[] = {0, 1, 1, 0};
  const float z[] = {0, 0, 1, 1};
  EXPECT_EQ(PolygonArea(x, z, 4), -1.0f);  // counter-clockwise
  const float xr[] = {0, 1, 1, 0};
  const float zr[] = {1, 1, 0, 0};
  EXPECT_EQ(PolygonArea(xr, zr, 4), 1.0f);  // clockwise
  EXPECT_EQ(PolygonArea(x, z, 1), 0.0f);
  EXPECT_EQ(PolygonArea(x, z, 2), 0.0f);
  EXPECT_EQ(PolygonArea(x, z, 0), 0.0f);

  // A body's ring taken from the model's vertex arrays: the square runs clockwise.
  const Model m = bodyAndLayer();
  EXPECT_EQ(PolygonArea(&m.XVRT(m.IV1(1)), &m.ZVRT(m.IV1(1)), m.IV2(1) - m.IV1(1) + 1), 100.0f);
  // A triangle (0,0), (4,0), (0,3) counter-clockwise: -6; reversed: +6.
  const float tx[] = {0, 4, 0}, tz[] = {0, 0, 3};
  const float rx[] = {0, 4, 0}, rz[] = {3, 0, 0};
  EXPECT_EQ(PolygonArea(tx, tz, 3), -6.0f);
  EXPECT_EQ(PolygonArea(rx, rz, 3), 6.0f);
}
