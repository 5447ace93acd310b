// Deleting vertices and bodies: the rings stay packed, the locks follow
// their vertices to the new numbers and followers of removed vertices are
// set free; the per-body records of later bodies move down.
#include "editing/DeleteVertices.h"

#include "display/SectionModels.h"
#include "store/ModelChecks.h"
#include "support/ScriptFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace korveld;
using namespace sectiontest;

namespace {

class DeleteVerticesTest : public ScriptTest {
protected:
  // Three squares side by side under the slope: vertices 1-4, 5-8, 9-12.
  static Profile threeSquares() {
    return makeSectionProfile(slopeStations(),
                              {{{{100, 0}, {200, 0}, {200, -100}, {100, -100}}, 2.4f},
                               {{{300, 0}, {400, 0}, {400, -100}, {300, -100}}, 2.5f},
                               {{{500, 0}, {600, 0}, {600, -100}, {500, -100}}, 2.6f}});
  }
  static std::vector<std::pair<int, int>> rings(const Model& m) {
    std::vector<std::pair<int, int>> r;
    for (int b = 1; b <= m.NBOD; ++b) r.push_back({m.IV1(b), m.IV2(b)});
    return r;
  }
};

TEST_F(DeleteVerticesTest, DeletingAVertexPacksTheRingsAndRenumbersTheLocks) {
  Profile p = threeSquares();
  Model& m = p.MODEL;
  m.IPOINT(10) = 6;  // follows a later vertex of body 2
  m.IPOINT(7) = 3;   // follows the vertex that goes
  m.IPOINT(2) = 9;   // an earlier vertex following a later one
  m.LXFIX(4) = true;
  m.LZFIX(12) = true;
  INTEGER v = 3;
  DeleteVertex(m, 1, v);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(m.NBOD, 3);
  EXPECT_EQ(rings(m), (std::vector<std::pair<int, int>>{{1, 3}, {4, 7}, {8, 11}}));
  EXPECT_EQ(m.XVRT(3), 100.0f);  // old vertex 4 moved down
  EXPECT_EQ(m.ZVRT(3), -100.0f);
  EXPECT_TRUE(m.LXFIX(3));
  EXPECT_TRUE(m.LZFIX(11));
  EXPECT_EQ(m.IPOINT(9), 5);  // old 10 followed old 6
  EXPECT_EQ(m.IPOINT(6), 6);  // old 7 followed the deleted vertex: free
  EXPECT_EQ(m.IPOINT(2), 8);  // old 9 is now 8
  for (int k : {1, 3, 4, 5, 7, 8, 10, 11}) EXPECT_EQ(m.IPOINT(k), k) << k;
  // Arrays keep their lengths; the element past the count keeps its value.
  EXPECT_EQ(m.XVRT.size(), 12);
  EXPECT_EQ(m.XVRT(12), 500.0f);
}

TEST_F(DeleteVerticesTest, RingsMayBeLeftShortOrEmpty) {
  Profile p = threeSquares();
  Model& m = p.MODEL;
  // Body 3 loses every vertex, body 1 one of them: judging this is the
  // caller's task.
  for (int k = 12; k >= 9; --k) {
    INTEGER v = k;
    DeleteVertex(m, 3, v);
  }
  EXPECT_EQ(rings(m), (std::vector<std::pair<int, int>>{{1, 4}, {5, 8}, {9, 8}}));
  EXPECT_EQ(ModelVertexCount(m), 8);
  EXPECT_TRUE(CheckAllVertices(m));
  INTEGER v = 1;
  DeleteVertex(m, 1, v);
  EXPECT_EQ(rings(m), (std::vector<std::pair<int, int>>{{1, 3}, {4, 7}, {8, 7}}));
}

TEST_F(DeleteVerticesTest, DeletingAMiddleBodyMovesTheLaterRecordsDown) {
  Profile p = threeSquares();
  Model& m = p.MODEL;
  m.IPOINT(1) = 6;   // follows body 2: freed
  m.IPOINT(3) = 11;  // follows body 3: renumbered
  m.IPOINT(12) = 2;
  m.LAYER(3) = true;
  m.LVFIX(3) = true;
  m.HIDDEN(3) = true;
  m.AREAS(3) = 1.0e4f;
  m.XPIVOT(3) = 550;
  m.ZPIVOT(3) = -50;
  m.XTENT1(3) = 7;
  m.REMS(3) = 0.5f;
  DeleteBody(m, 2);
  EXPECT_EQ(m.NBOD, 2);
  EXPECT_EQ(rings(m), (std::vector<std::pair<int, int>>{{1, 4}, {5, 8}}));
  EXPECT_EQ(m.XVRT(5), 500.0f);
  EXPECT_EQ(m.DENS(2), 2.6f);
  EXPECT_TRUE(m.LAYER(2));
  EXPECT_TRUE(m.LVFIX(2));
  EXPECT_TRUE(m.HIDDEN(2));
  EXPECT_EQ(m.AREAS(2), 1.0e4f);
  EXPECT_EQ(m.XPIVOT(2), 550.0f);
  EXPECT_EQ(m.ZPIVOT(2), -50.0f);
  EXPECT_EQ(m.XTENT1(2), 7.0f);
  EXPECT_EQ(m.REMS(2), 0.5f);
  // The freed last element is cleared.
  EXPECT_EQ(m.DENS(3), 0.0f);
  EXPECT_EQ(m.IV1(3), 0);
  EXPECT_FALSE(m.LAYER(3));
  EXPECT_EQ(m.IPOINT(1), 1);
  EXPECT_EQ(m.IPOINT(3), 7);
  EXPECT_EQ(m.IPOINT(8), 2);
}

TEST_F(DeleteVerticesTest, DeletingTheLastOrOnlyBody) {
  Profile p = threeSquares();
  Model& m = p.MODEL;
  m.IPOINT(2) = 10;  // a follower of the last body's vertex
  DeleteBody(m, 3);
  EXPECT_EQ(m.NBOD, 2);
  EXPECT_EQ(ModelVertexCount(m), 8);
  EXPECT_EQ(m.IPOINT(2), 2);
  EXPECT_EQ(m.DENS(2), 2.5f);
  DeleteBody(m, 1);
  DeleteBody(m, 1);
  EXPECT_EQ(m.NBOD, 0);
  EXPECT_EQ(ModelVertexCount(m), 0);
}

}  // namespace
