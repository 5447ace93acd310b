// Vertex locks and the moves of a drag: a vertex with its followers, a body
// translated, a body turned about its pivot; and the legality each move
// reports.
#include "editing/VertexMoves.h"

#include "display/SectionModels.h"
#include "engine/ModelError.h"
#include "store/ModelChecks.h"
#include "support/ScriptFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace korveld;
using namespace sectiontest;

namespace {

class VertexMovesTest : public ScriptTest {
protected:
  // Under a ground line at 100..150 m: a square (vertices 1-4), a triangle
  // (5-7), a square (8-11) and a small block (12-15). Vertex 2 leads vertex 5
  // of the triangle and vertex 8 of the right square.
  static Profile lockedModel() {
    Profile p = makeSectionProfile(slopeStations(),
                                   {{{{200, 50}, {400, 50}, {400, -50}, {200, -50}}, 2.4f},
                                    {{{500, 0}, {700, 0}, {600, -100}}, 2.9f},
                                    {{{750, 0}, {850, 0}, {850, -80}, {750, -80}}, 2.5f},
                                    {{{720, -20}, {740, -20}, {740, -40}, {720, -40}}, 2.6f}});
    p.MODEL.IPOINT(5) = 2;
    p.MODEL.IPOINT(8) = 2;
    return p;
  }
  static void expectAt(const Model& m, int v, float x, float z, float tol = 1e-3f) {
    EXPECT_NEAR(m.XVRT(v), x, tol) << "vertex " << v;
    EXPECT_NEAR(m.ZVRT(v), z, tol) << "vertex " << v;
  }
};

TEST_F(VertexMovesTest, LockQuestionsScanTheLockWords) {
  Profile p = lockedModel();
  Model& m = p.MODEL;
  m.IPOINT(4) = 1;  // a lock inside the first square
  EXPECT_TRUE(VertexIsLeader(m, 2));
  EXPECT_TRUE(VertexIsLeader(m, 1));
  EXPECT_FALSE(VertexIsLeader(m, 5));  // a follower
  EXPECT_FALSE(VertexIsLeader(m, 3));  // locked to itself
  EXPECT_FALSE(VertexIsLeader(Model{}, 1));

  struct Case {
    int body;
    bool leads, follows;
  };
  for (const Case c : {Case{1, true, false}, Case{2, false, true}, Case{3, false, true}, Case{4, false, false},
                       Case{0, false, false}, Case{5, false, false}, Case{-1, false, false}}) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(BodyLeadsOthers(m, c.body), c.leads);
    EXPECT_EQ(BodyFollowsOthers(m, c.body), c.follows);
  }
  // Two vertices of one body locked together: neither leads nor follows.
  Profile q = makeSectionProfile(slopeStations(), {{{{200, 50}, {400, 50}, {400, -50}, {200, -50}}}});
  q.MODEL.IPOINT(3) = 1;
  EXPECT_FALSE(BodyLeadsOthers(q.MODEL, 1));
  EXPECT_FALSE(BodyFollowsOthers(q.MODEL, 1));
}

TEST_F(VertexMovesTest, ALeaderMovesWithItsFollowersInOtherBodies) {
  Profile p = lockedModel();
  Model& m = p.MODEL;
  LMODELERR = true;
  MoveVertex(m, 2, 10.0f, -5.0f);
  EXPECT_FALSE(LMODELERR);
  expectAt(m, 2, 410, 45);
  expectAt(m, 5, 510, -5);
  expectAt(m, 8, 760, -5);
  expectAt(m, 1, 200, 50);
  expectAt(m, 6, 700, 0);

  // MoveFollowers moves the followers alone.
  MoveFollowers(m, 2, -10.0f, 5.0f);
  EXPECT_FALSE(LMODELERR);
  expectAt(m, 2, 410, 45);
  expectAt(m, 5, 500, 0);
  expectAt(m, 8, 750, 0);
}

TEST_F(VertexMovesTest, AMoveIntoAnotherBodyOrThroughTheGroundIsReportedAndNotRefused) {
  // A vertex of the square pushed into the triangle, then back.
  Profile p = lockedModel();
  Model& m = p.MODEL;
  MoveVertex(m, 3, 170.0f, 0.0f);
  EXPECT_TRUE(LMODELERR);
  expectAt(m, 3, 570, -50);
  MoveVertex(m, 3, -170.0f, 0.0f);
  EXPECT_FALSE(LMODELERR);

  // Up through the ground line (120 m at x = 400).
  MoveVertex(m, 3, 0.0f, 200.0f);
  EXPECT_TRUE(LMODELERR);
  MoveVertex(m, 3, 0.0f, -200.0f);
  EXPECT_FALSE(LMODELERR);

  // The leader's own edges stay legal, but its follower in the right square
  // is carried across the small block.
  MoveVertex(m, 2, -40.0f, -10.0f);
  expectAt(m, 8, 710, -10);
  EXPECT_FALSE(CheckVertex(2, 0, m));
  EXPECT_TRUE(LMODELERR);
}

TEST_F(VertexMovesTest, TranslatingABodyCarriesItsFollowersInOtherBodies) {
  Profile p = lockedModel();
  Model& m = p.MODEL;
  TranslateBody(m, 1, 10.0f, -5.0f);
  EXPECT_FALSE(LMODELERR);
  expectAt(m, 1, 210, 45);
  expectAt(m, 3, 410, -55);
  expectAt(m, 5, 510, -5);
  expectAt(m, 8, 760, -5);
  expectAt(m, 6, 700, 0);

  // A follower body translated leaves its leader where it is.
  TranslateBody(m, 2, 0.0f, -10.0f);
  expectAt(m, 5, 510, -15);
  expectAt(m, 2, 410, 45);

  // By (0, 0) nothing moves and the legality is still reported.
  Profile q = lockedModel();
  TranslateBody(q.MODEL, 1, 0.0f, 0.0f);
  EXPECT_FALSE(LMODELERR);
  q.MODEL.XVRT(3) = 570.0f;  // made illegal by hand
  TranslateBody(q.MODEL, 1, 0.0f, 0.0f);
  EXPECT_TRUE(LMODELERR);
  expectAt(q.MODEL, 1, 200, 50);

  // The square is legal where it goes, but its follower crosses the block.
  Profile r = lockedModel();
  TranslateBody(r.MODEL, 1, -40.0f, -10.0f);
  expectAt(r.MODEL, 8, 710, -10);
  EXPECT_TRUE(LMODELERR);
  // Into the triangle.
  Profile s = lockedModel();
  TranslateBody(s.MODEL, 1, 150.0f, -20.0f);
  EXPECT_TRUE(LMODELERR);
}

class RotateBodyTest : public VertexMovesTest {
protected:
  // A quadrilateral about the pivot (500, -200): vertices 1-4 at pivot +
  // (100, 0), (0, 100), (-100, 0), (0, -200); a triangle (5-7) whose first
  // vertex follows vertex 4; a layer (8-14) across the profile.
  static Profile rotationModel() {
    Profile p = makeSectionProfile(slopeStations(),
                                   {{{{600, -200}, {500, -100}, {400, -200}, {500, -400}}, 2.4f},
                                    {{{700, -380}, {800, -380}, {750, -450}}, 2.9f},
                                    {{{100, -600}, {500, -560}, {900, -620}}, 2.8f, true}});
    p.MODEL.XPIVOT(1) = 500;
    p.MODEL.ZPIVOT(1) = -200;
    p.MODEL.IPOINT(5) = 4;
    return p;
  }
};

TEST_F(RotateBodyTest, TheBodyTurnsByTheAngleTheDraggedVertexSweeps) {
  Profile p = rotationModel();
  Model& m = p.MODEL;
  // Vertex 1 moved up by its distance from the pivot: a turn of 45 degrees.
  RotateOptions opt;
  RotateBody(m, 1, 1, 0.0f, 100.0f, opt);
  EXPECT_FALSE(LMODELERR);
  const float h = 70.7107f;
  expectAt(m, 1, 500 + h, -200 + h, 0.01f);
  expectAt(m, 2, 500 - h, -200 + h, 0.01f);
  expectAt(m, 4, 500 + 2 * h, -200 - 2 * h, 0.01f);
  EXPECT_EQ(m.XPIVOT(1), 500.0f);
  EXPECT_EQ(m.ZPIVOT(1), -200.0f);
  expectAt(m, 5, 700, -380);  // without LLEADS the follower stays

  // With LLEADS the follower turns about the same pivot from where it is.
  Profile q = rotationModel();
  opt.LLEADS = true;
  RotateBody(q.MODEL, 1, 1, 0.0f, 100.0f, opt);
  expectAt(q.MODEL, 5, 500 + 200 * 0.707107f + 180 * 0.707107f, -200 + 200 * 0.707107f - 180 * 0.707107f, 0.01f);
}

TEST_F(RotateBodyTest, WithThePivotMovingTheDraggedVertexFollowsThePointer) {
  // A radial movement turns nothing: the body stays, or with the pivot
  // moving it travels with its pivot by the whole movement.
  for (const bool pivotMoves : {false, true}) {
    SCOPED_TRACE(pivotMoves);
    Profile p = rotationModel();
    Model& m = p.MODEL;
    RotateOptions opt;
    opt.LPIVOTROT = pivotMoves;
    RotateBody(m, 1, 1, 100.0f, 0.0f, opt);
    EXPECT_FALSE(LMODELERR);
    const float shift = pivotMoves ? 100.0f : 0.0f;
    expectAt(m, 1, 600 + shift, -200);
    expectAt(m, 3, 400 + shift, -200);
    EXPECT_EQ(m.XPIVOT(1), 500.0f + shift);
    expectAt(m, 5, 700 + shift, -380);  // the follower is carried along
  }
  // A turn and a pull at once: the vertex ends under the pointer, the pivot
  // has moved by what the turn did not follow, and the body kept its shape.
  Profile p = rotationModel();
  Model& m = p.MODEL;
  RotateOptions opt;
  opt.LPIVOTROT = true;
  opt.LLEADS = true;
  RotateBody(m, 1, 1, 30.0f, 50.0f, opt);
  expectAt(m, 1, 630, -150, 0.01f);
  EXPECT_NEAR(std::hypot(m.XVRT(1) - m.XPIVOT(1), m.ZVRT(1) - m.ZPIVOT(1)), 100.0f, 0.01f);
  EXPECT_NEAR(std::hypot(m.XVRT(4) - m.XPIVOT(1), m.ZVRT(4) - m.ZPIVOT(1)), 200.0f, 0.01f);
  EXPECT_NE(m.XPIVOT(1), 500.0f);
}

TEST_F(RotateBodyTest, ATurnIntoAnotherBodyIsReported) {
  // A block where the deepest vertex arrives after a turn of 45 degrees.
  Profile p = makeSectionProfile(slopeStations(),
                                 {{{{600, -200}, {500, -100}, {400, -200}, {500, -400}}, 2.4f},
                                  {{{620, -320}, {680, -320}, {680, -380}, {620, -380}}, 2.9f}});
  Model& m = p.MODEL;
  m.XPIVOT(1) = 500;
  m.ZPIVOT(1) = -200;
  RotateBody(m, 1, 1, 0.0f, 100.0f, RotateOptions{});
  EXPECT_TRUE(LMODELERR);
  // Turned back, legal again.
  RotateBody(m, 1, 1, 0.0f, -100.0f * std::sqrt(2.0f), RotateOptions{});
  EXPECT_FALSE(LMODELERR);
}

TEST_F(RotateBodyTest, ALayerKeepsItsClosingRowsLevelWithItsEnds) {
  Profile p = rotationModel();
  Model& m = p.MODEL;
  m.XPIVOT(3) = 500;
  m.ZPIVOT(3) = -590;
  const int first = m.IV1(3), last = m.IV2(3);
  RotateBody(m, 3, first + 2, 0.0f, 40.0f, RotateOptions{});
  EXPECT_NE(m.ZVRT(first + 2), -620.0f);  // it turned
  EXPECT_EQ(m.ZVRT(last - 3), m.ZVRT(last - 4));
  EXPECT_EQ(m.ZVRT(last), m.ZVRT(first));
}

TEST_F(RotateBodyTest, AnOffsetThatIsNotANumberChangesNothing) {
  Profile p = rotationModel();
  Model& m = p.MODEL;
  m.XPIVOT(1) = std::numeric_limits<float>::quiet_NaN();
  LMODELERR = true;
  RotateOptions opt;
  opt.LPIVOTROT = true;
  RotateBody(m, 1, 1, 0.0f, 100.0f, opt);
  EXPECT_TRUE(LMODELERR);
  expectAt(m, 1, 600, -200);
  EXPECT_EQ(m.ZPIVOT(1), -200.0f);
}

}  // namespace
