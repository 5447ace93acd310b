#include "store/ModelChecks.h"

#include "kit/KitCore.h"
#include "store/ProfileRecords.h"
#include "support/ScriptFixture.h"
#include "support/ProfileBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace korveld;
using build::Pt;
using build::Ring;
using build::closedLayer;
using build::flatGround;
using build::ringModel;
using build::square;

namespace {

bool segisect(Pt a1, Pt a2, Pt b1, Pt b2) {
  const REAL xa[2] = {a1.first, a2.first}, za[2] = {a1.second, a2.second};
  const REAL xb[2] = {b1.first, b2.first}, zb[2] = {b1.second, b2.second};
  return SEGISECT(xa, za, xb, zb);
}

bool polyCrosses(const Ring& r, bool closed) {
  std::vector<REAL> x, z;
  for (const Pt& p : r) {
    x.push_back(p.first);
    z.push_back(p.second);
  }
  return PolyCrossesSelf(x.data(), z.data(), static_cast<INTEGER>(r.size()), closed);
}

// A triangle with one vertex inside square(0, -10, 10) whose two edges leave
// the square exactly through its top corners: partly inside, no edge crossing.
Ring triangleThroughCorners() { return {{5, -15}, {15, -5}, {-5, -5}}; }

}  // namespace

TEST(SegmentCrossing, ProperCrossingsOnly) {
  struct Case {
    const char* name;
    Pt a1, a2, b1, b2;
    bool crosses;
    float xc, zc;  // expected crossing point when crossing
  };
  const Case cases[] = {
      {"X", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, 1, 1},
      {"off-centre X", {0, 0}, {4, 0}, {1, -1}, {1, 3}, true, 1, 0},
      {"shared end", {0, 0}, {2, 2}, {2, 2}, {4, 0}, false, 0, 0},
      {"touching: B ends on A", {0, 0}, {4, 0}, {2, 0}, {2, 3}, false, 0, 0},
      {"edge through a vertex", {-1, 1}, {1, -1}, {0, 0}, {5, 0}, false, 0, 0},
      {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, 0, 0},
      {"collinear overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, 0, 0},
      {"apart", {0, 0}, {1, 1}, {3, 0}, {4, 5}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(segisect(c.a1, c.a2, c.b1, c.b2), c.crosses);
    const SegmentCrossing& s = SharedSegmentCrossing();
    if (c.crosses) {
      EXPECT_FLOAT_EQ(s.XCROSS, c.xc);
      EXPECT_FLOAT_EQ(s.ZCROSS, c.zc);
    } else {
      EXPECT_EQ(s.XCROSS, -1.0e15f);
      EXPECT_EQ(s.ZCROSS, -1.0e15f);
    }
  }
}

TEST(SegmentCrossing, EndsEqualWithinRoundingDoNotCrossButKeepThePoint) {
  // B starts a hair below A's far end (equal to a relative 1e-6) and leaves
  // to the other side: the sign tests pass, the shared-end rule refuses.
  const Pt a1{0, 0}, a2{1000, 1000}, b1{1000.0005f, 999.9992f}, b2{990, 1005};
  const REAL xa[2] = {a1.first, a2.first}, za[2] = {a1.second, a2.second};
  const REAL xb[2] = {b1.first, b2.first}, zb[2] = {b1.second, b2.second};
  EXPECT_TRUE(SegmentsCrossStrict(xa, za, xb, zb));
  EXPECT_FALSE(SEGISECT(xa, za, xb, zb));
  EXPECT_NEAR(SharedSegmentCrossing().XCROSS, 1000.0f, 0.01f);
  EXPECT_NEAR(SharedSegmentCrossing().ZCROSS, 1000.0f, 0.01f);
}

TEST(PolyCrossesSelf, ChainsAndRings) {
  struct Case {
    const char* name;
    Ring ring;
    bool closed, crosses;
  };
  const Case cases[] = {
      {"bow-tie closed", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true, true},
      {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true, false},
      {"two vertices", {{0, 0}, {2, 2}}, true, false},
      {"crossing only through the closing edge, open", {{0, 0}, {2, 0}, {0, 2}, {2, 2}}, false, false},
      {"crossing only through the closing edge, closed", {{0, 0}, {2, 0}, {0, 2}, {2, 2}}, true, true},
      {"zigzag", {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}}, false, false},
      {"chain folding back across itself", {{0, 0}, {4, 0}, {4, 1}, {2, -1}}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(polyCrosses(c.ring, c.closed), c.crosses);
  }
}

TEST(SegCrossesModel, ClosingEdgeOfTheNamedBodyOnlyWhenClosed) {
  // The closing edge of square 1 runs from (0, -20) up to (0, -10).
  const Model m = ringModel({square(0, -10, 10), square(40, -10, 10)});
  const REAL xs[2] = {-5, 5}, zs[2] = {-15, -15};
  EXPECT_FALSE(SegCrossesModel(m, xs, zs, 1, false));
  EXPECT_EQ(SharedModelCheck().IBOTHER, 0);
  EXPECT_TRUE(SegCrossesModel(m, xs, zs, 1, true));
  const ModelCheckResult& r = SharedModelCheck();
  EXPECT_EQ(r.IBOTHER, 1);
  EXPECT_EQ(r.XEDGE1, 0.0f);
  EXPECT_EQ(r.ZEDGE1, -20.0f);
  EXPECT_EQ(r.XEDGE2, 0.0f);
  EXPECT_EQ(r.ZEDGE2, -10.0f);
  EXPECT_TRUE(SegCrossesModel(m, xs, zs, 2, false));  // another body's closing edge counts
  EXPECT_FLOAT_EQ(SharedSegmentCrossing().XCROSS, 0.0f);
  EXPECT_FLOAT_EQ(SharedSegmentCrossing().ZCROSS, -15.0f);
}

TEST(CheckEdgeCrossings, EdgesSharingAVertexDoNotCount) {
  // The diagonal 1-3 of square 1 meets four of its edges at its ends only; a
  // second body lying across the diagonal crosses it.
  Model m = ringModel({square(0, -10, 10), {{3, -14}, {7, -14}, {7, -16}, {3, -16}}});
  EXPECT_TRUE(CheckEdgeCrossings(1, 3, 1, true, m));
  EXPECT_EQ(SharedModelCheck().IBOTHER, 2);
  m = ringModel({square(0, -10, 10), square(40, -10, 10)});
  EXPECT_FALSE(CheckEdgeCrossings(1, 3, 1, true, m));
  EXPECT_FALSE(EdgeCrossesModel(m, 1, 3, 1, true));
  EXPECT_FALSE(CheckEdgeCrossings(1, 99, 1, true, m));  // no such vertex
}

TEST(ModelLegality, TableOfModels) {
  const Ring tri = triangleThroughCorners();
  const Ring layerTop = closedLayer({{-50, -30}, {50, -30}});
  struct Case {
    const char* name;
    std::vector<Ring> bodies;
    bool illegal;
    INTEGER kind;  // of the first problem found
  };
  const std::vector<Case> cases = {
      {"one body", {square(0, -10, 10)}, false, CHK_NONE},
      {"two side by side", {square(0, -10, 10), square(20, -10, 10)}, false, CHK_NONE},
      {"sharing a corner", {square(0, -10, 10), square(10, -20, 10)}, false, CHK_NONE},
      {"sharing an edge", {square(0, -10, 10), square(10, -10, 10)}, false, CHK_NONE},
      {"wholly inside", {square(0, -10, 30), square(10, -20, 10)}, false, CHK_NONE},
      {"wholly containing (inner first)", {square(10, -20, 10), square(0, -10, 30)}, false, CHK_NONE},
      {"crossing edges", {square(0, -10, 10), square(-5, -15, 10)}, true, CHK_EDGE},
      {"partly inside, edges through vertices", {square(0, -10, 10), tri}, true, CHK_PARTLY_IN},
      {"crosses the ground line", {square(0, 5, 10)}, true, CHK_TOPOGRAPHY},
      {"bow-tie", {{{0, -10}, {10, -20}, {10, -10}, {0, -20}}}, true, CHK_EDGE},
      {"body of two vertices", {square(20, -10, 10), {{0, -10}, {10, -10}}}, true, CHK_TOO_FEW},
      {"body inside a layer", {layerTop, square(0, -40, 10)}, false, CHK_NONE},
      {"body across a layer's top", {layerTop, square(0, -25, 10)}, true, CHK_EDGE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Model m = ringModel(c.bodies, flatGround());
    EXPECT_EQ(CheckAllVertices(m), c.illegal);
    if (c.illegal) {
      EXPECT_EQ(SharedModelCheck().CHKKIND, c.kind);
    }
  }
}

TEST(CheckVertex, ReportsTheProblemAtTheVertex) {
  // Crossing: the edge 1-4 of square 1 (x = 0) crosses square 2's top edge.
  Model m = ringModel({square(0, -10, 10), square(-5, -15, 10)}, flatGround());
  ASSERT_TRUE(CheckVertex(1, 0, m));
  ModelCheckResult r = SharedModelCheck();
  EXPECT_EQ(r.CHKKIND, CHK_EDGE);
  EXPECT_EQ(r.IVFROM, 1);
  EXPECT_EQ(r.IVTO, 4);
  EXPECT_EQ(r.IBOTHER, 2);
  EXPECT_EQ(r.XEDGE1, -5.0f);
  EXPECT_EQ(r.XEDGE2, 5.0f);
  EXPECT_FLOAT_EQ(SharedSegmentCrossing().XCROSS, 0.0f);
  EXPECT_FLOAT_EQ(SharedSegmentCrossing().ZCROSS, -15.0f);

  // Treated as open, square 1 loses its closing edge 4-1 and vertex 1 its
  // crossing; the containment test then finds the body partly inside.
  ASSERT_TRUE(CheckVertex(1, 1, m));
  EXPECT_EQ(SharedModelCheck().CHKKIND, CHK_PARTLY_IN);

  // Ground: the edge 1-4 of a square straddling z = 0.
  m = ringModel({square(0, 5, 10)}, flatGround());
  ASSERT_TRUE(CheckVertex(1, 0, m));
  r = SharedModelCheck();
  EXPECT_EQ(r.CHKKIND, CHK_TOPOGRAPHY);
  EXPECT_EQ(r.IBOTHER, 0);
  EXPECT_EQ(r.XEDGE1, -100.0f);
  EXPECT_EQ(r.XEDGE2, 100.0f);

  // Partly inside: the neighbours of the checked vertex with wrap-around.
  m = ringModel({square(0, -10, 10), triangleThroughCorners()}, flatGround());
  EXPECT_FALSE(CheckVertex(1, 0, m));  // the square: corners on the triangle's edges, others out
  ASSERT_TRUE(CheckVertex(5, 0, m));
  r = SharedModelCheck();
  EXPECT_EQ(r.CHKKIND, CHK_PARTLY_IN);
  EXPECT_EQ(r.IVFROM, 7);
  EXPECT_EQ(r.IVTO, 5);
  EXPECT_EQ(r.IVNEXT, 6);
  EXPECT_EQ(r.IBOTHER, 1);

  // Vertices of no body.
  EXPECT_FALSE(CheckVertex(0, 0, m));
  EXPECT_FALSE(CheckVertex(8, 0, m));
}

TEST(CheckVertex, FarVertexOfALayerGetsEdgeTestsOnly) {
  // A layer whose top dips into the square through the square's top corners:
  // partly inside, without an edge crossing.
  const Model m = ringModel({{{0, -20}, {10, -20}, {10, -40}, {0, -40}}, closedLayer({{-5, -10}, {5, -30}, {15, -10}})},
                            flatGround());
  const INTEGER top = 6, far = 8;  // layer vertices: 5..7 top line, 8..11 closing
  EXPECT_TRUE(CheckVertex(top, 0, m));
  EXPECT_EQ(SharedModelCheck().CHKKIND, CHK_PARTLY_IN);
  EXPECT_FALSE(CheckVertex(far, 0, m));
  EXPECT_EQ(SharedModelCheck().CHKKIND, CHK_NONE);
  EXPECT_FALSE(CheckVertex(1, 0, m));  // the square: inside the layer or on its top
}

TEST(CheckVertex, RingsTheArraysDoNotHoldAreIllegalNotRead) {
  Model m = ringModel({square(0, -10, 10), square(20, -10, 10)}, flatGround());
  m.IV2(2) = 12;  // beyond the 8 vertices held
  EXPECT_TRUE(CheckVertex(6, 0, m));
  EXPECT_EQ(SharedModelCheck().CHKKIND, CHK_TOO_FEW);
  EXPECT_FALSE(CheckVertex(1, 0, m));  // body 1 is fine; body 2 takes no part
  EXPECT_TRUE(CheckAllVertices(m));

  m = ringModel({square(0, -10, 10)}, flatGround());
  m.NBOD = 3;  // more bodies than ring words
  EXPECT_TRUE(CheckAllVertices(m));
  EXPECT_EQ(SharedModelCheck().CHKKIND, CHK_TOO_FEW);
  EXPECT_FALSE(CheckVertex(2, 0, m));

  m = ringModel({square(0, -10, 10)}, flatGround());
  m.NTOPO = 40;  // more ground points than held: no ground test
  EXPECT_FALSE(CheckAllVertices(m));
}

// --- the interactive model check ------------------------------------------

class TestModelCheck : public ScriptTest {
protected:
  DialogPlace place;  // where the problem dialogs show, as the program keeps it
};

namespace {

float realField(int field) {
  float v = 0;
  WDialogGetReal(field, v);
  return v;
}
int intField(int field) {
  int v = 0;
  WDialogGetInteger(field, v);
  return v;
}
std::vector<std::string> boxTexts(const kit::script::ScriptBackend& s) {
  std::vector<std::string> t;
  for (const auto& b : s.boxes) t.push_back(b.message);
  return t;
}

}  // namespace

TEST_F(TestModelCheck, NoBodiesNoDialogNoMessage) {
  const Model m = ringModel({}, flatGround());
  TestModel(false, m, place);
  EXPECT_TRUE(script->boxes.empty());
  EXPECT_TRUE(script->modalDialogs.empty());
  EXPECT_EQ(kit::findDialog(141), nullptr);
}

TEST_F(TestModelCheck, LegalModelWithAGapSaysSoAndWritesNoLog) {
  // Vertex 5 belongs to no ring: body 2 runs 6..9.
  Model m = ringModel({square(0, -10, 10), {{99, 99}, {30, -10}, {40, -10}, {40, -20}, {30, -20}}}, flatGround());
  m.IV1(2) = 6;
  script->answerBox(1);
  script->answerBox(1);
  TestModel(false, m, place);
  EXPECT_EQ(boxTexts(*script), (std::vector<std::string>{"Unused vertices exist", "Model tests OK"}));
  EXPECT_TRUE(script->modalDialogs.empty());
  EXPECT_FALSE(std::filesystem::exists(tempDir() / "Korveld.dbg"));
}

TEST_F(TestModelCheck, RingOfTwoVerticesIsReported) {
  const Model m = ringModel({square(20, -10, 10), {{0, -10}, {10, -10}}}, flatGround());
  script->answerBox(1);
  TestModel(false, m, place);
  EXPECT_EQ(boxTexts(*script), (std::vector<std::string>{"Bodies need at least 3 vertices!"}));

  // A body count beyond the ring words: reported once, nothing read.
  Model over = ringModel({square(20, -10, 10)}, flatGround());
  over.NBOD = 1000;
  script->boxes.clear();
  script->answerBox(1);
  TestModel(false, over, place);
  EXPECT_EQ(boxTexts(*script), (std::vector<std::string>{"Bodies need at least 3 vertices!"}));
}

TEST_F(TestModelCheck, CrossingEdgeShownAndCancelEndsTheCheck) {
  const Model m = ringModel({square(0, -10, 10), square(-5, -15, 10)}, flatGround());
  bool filled = false;
  script->answerDialog(141, 2, [&] {
    filled = true;
    EXPECT_EQ(intField(1171), 1);
    EXPECT_EQ(realField(1156), 0.0f);
    EXPECT_EQ(realField(1168), -10.0f);
    EXPECT_EQ(realField(1169), 0.0f);
    EXPECT_EQ(realField(1170), -20.0f);
    EXPECT_EQ(realField(1157), -5.0f);
    EXPECT_EQ(realField(1172), -15.0f);
    EXPECT_EQ(realField(1173), 5.0f);
    EXPECT_EQ(realField(1174), -15.0f);
    EXPECT_EQ(realField(1176), 0.0f);
    EXPECT_EQ(realField(1177), -15.0f);
    kit::Dialog* d = kit::findDialog(141);
    EXPECT_EQ(d->field(1036)->text, "Crosses Edge on Body");
    EXPECT_EQ(d->field(1175)->state, 0);
    EXPECT_EQ(intField(1175), 2);
  });
  TestModel(false, m, place);
  EXPECT_TRUE(filled);
  EXPECT_EQ(script->modalDialogs, (std::vector<int>{141}));
  EXPECT_TRUE(script->boxes.empty());  // no summary after Cancel
}

TEST_F(TestModelCheck, GroundThenPartlyInsideAtTheRememberedPlace) {
  // Body 1 straddles the ground (checked vertices 1 and 3 each cross it);
  // triangle 3 (vertices 9..11) lies partly inside body 2 (checked vertices
  // 9 and 11 each report it).
  const Model m = ringModel({square(0, 3, 6), square(0, -10, 10), {{5, -15}, {15, -5}, {-5, -5}}}, flatGround());
  script->answerDialog(141, 1, [&] {
    kit::Dialog* d = kit::findDialog(141);
    EXPECT_EQ(d->field(1036)->text, "Crosses Topography");
    EXPECT_EQ(d->field(1175)->state, 3);
    EXPECT_EQ(intField(1171), 1);
    EXPECT_EQ(realField(1157), -100.0f);
    EXPECT_EQ(realField(1173), 100.0f);
    EXPECT_FLOAT_EQ(realField(1176), 0.0f);
    EXPECT_FLOAT_EQ(realField(1177), 0.0f);
    d->x = 300;  // the user moves the dialog before closing it
    d->y = 200;
  });
  script->answerDialog(141, 1);
  bool filled = false;
  script->answerDialog(142, 1, [&] {
    filled = true;
    kit::Dialog* d = kit::findDialog(142);
    EXPECT_EQ(d->x, 300);
    EXPECT_EQ(d->y, 200);
    EXPECT_EQ(intField(1171), 3);
    EXPECT_EQ(intField(1175), 2);
    EXPECT_EQ(realField(1178), -5.0f);  // vertex before 9: 11
    EXPECT_EQ(realField(1182), -5.0f);
    EXPECT_EQ(realField(1184), 5.0f);   // vertex 9
    EXPECT_EQ(realField(1185), -15.0f);
    EXPECT_EQ(realField(1187), 15.0f);  // vertex after 9: 10
    EXPECT_EQ(realField(1218), -5.0f);
  });
  script->answerDialog(142, 1);
  TestModel(false, m, place);
  EXPECT_TRUE(filled);
  EXPECT_EQ(script->modalDialogs, (std::vector<int>{141, 141, 142, 142}));
  EXPECT_TRUE(script->boxes.empty());  // problems found: no "Model tests OK"
  EXPECT_FALSE(kit::findDialog(141)->shown);
  EXPECT_FALSE(kit::findDialog(142)->shown);
}
