// The vertex, edge, body and box pop-up commands on a working model of
// three bodies: free and fix flags, unlocking, deleting vertices with the
// undo of an illegal result, deleting and hiding bodies, and the edited mark
// of the working profile.
#include "app/ShellFixture.h"

#include "app/CommandDispatch.h"
#include "display/SectionModels.h"
#include "engine/ModelError.h"
#include "store/ModelChecks.h"

#include <functional>

namespace shelltest {
namespace {

using sectiontest::makeSectionProfile;
using sectiontest::slopeStations;

class VertexBodyCommands : public Shell {
protected:
  // A square (vertices 1-4), a shallower triangle (5-7) and a square (8-11), the
  // working profile of a shell with no window open.
  void SetUp() override {
    Shell::SetUp();
    start();
    app->WP = makeSectionProfile(slopeStations(),
                                 {{{{100, 0}, {200, 0}, {200, -100}, {100, -100}}, 2.4f},
                                  {{{300, 0}, {400, 0}, {350, -80}}, 2.5f},
                                  {{{500, 0}, {600, 0}, {600, -100}, {500, -100}}, 2.6f}});
    app->WP.LUNCHANGED = true;
  }
  Model& m() { return app->WP.MODEL; }
  void run(int id) { RunCommand(*app, id); }
  void pick(int body, int vert, int vert2 = 0) {
    app->PICK.IPICKBODY = body;
    app->PICK.IPICKVERT = vert;
    app->PICK.IPICKVERT2 = vert2;
  }
  void box(float x1, float z1, float x2, float z2) {
    app->PICK.XBOX1 = x1;
    app->PICK.ZBOX1 = z1;
    app->PICK.XBOX2 = x2;
    app->PICK.ZBOX2 = z2;
  }
  std::vector<int> freeX() {
    std::vector<int> v;
    for (int k = 1; k <= ModelVertexCount(m()); ++k)
      if (m().LXFIX(k)) v.push_back(k);
    return v;
  }
  std::vector<int> freeZ() {
    std::vector<int> v;
    for (int k = 1; k <= ModelVertexCount(m()); ++k)
      if (m().LZFIX(k)) v.push_back(k);
    return v;
  }
};

// Each pop-up's Free X / Free Z frees its vertices, Fix X / Fix Z fixes them
// again; a body's commands use up the pick.
TEST_F(VertexBodyCommands, FreeAndFixCoordinatesOfVertexEdgeBodyAndBox) {
  struct Case {
    const char* what;
    std::function<void()> select;
    int freeX, freeZ, fixX, fixZ;
    std::vector<int> vertices;
    bool pickUsedUp;
  } cases[] = {
      {"vertex 2", [&] { pick(1, 2); }, CMD_VERTEX_FREE_X, CMD_VERTEX_FREE_Z, CMD_VERTEX_FIX_X, CMD_VERTEX_FIX_Z,
       {2}, false},
      {"the closing edge of the triangle", [&] { pick(2, 7, 5); }, CMD_EDGE_FREE_X, CMD_EDGE_FREE_Z,
       CMD_EDGE_FIX_X, CMD_EDGE_FIX_Z, {5, 7}, false},
      {"the whole body 3", [&] { pick(3, 9); }, CMD_BODY_FREE_X, CMD_BODY_FREE_Z, CMD_BODY_FIX_X,
       CMD_BODY_FIX_Z, {8, 9, 10, 11}, true},
      // Its bounds on vertices 2, 3 (x = 200) and 5 (x = 300).
      {"a box", [&] { box(200, -100, 300, 0); }, CMD_BOX_FREE_X, CMD_BOX_FREE_Z, CMD_BOX_FIX_X, CMD_BOX_FIX_Z,
       {2, 3, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app->WP.LUNCHANGED = true;
    for (bool x : {true, false}) {
      c.select();
      run(x ? c.freeX : c.freeZ);
      EXPECT_EQ(x ? freeX() : freeZ(), c.vertices);
      if (c.pickUsedUp) {
        EXPECT_EQ(app->PICK.IPICKBODY, 0);
      }
      EXPECT_FALSE(app->WP.LUNCHANGED);
      c.select();
      run(x ? c.fixX : c.fixZ);
      EXPECT_TRUE(freeX().empty() && freeZ().empty());
    }
  }
}

TEST_F(VertexBodyCommands, PropertyFlagOnlyForABodyOfTheModel) {
  pick(2, 0);
  run(CMD_FREE_PROPERTY);
  EXPECT_TRUE(m().LVFIX(2));
  EXPECT_FALSE(app->WP.LUNCHANGED);
  run(CMD_FIX_PROPERTY);
  EXPECT_FALSE(m().LVFIX(2));
  app->WP.LUNCHANGED = true;
  for (int b : {0, 4}) {
    pick(b, 0);
    run(CMD_FREE_PROPERTY);
  }
  EXPECT_FALSE(m().LVFIX(0));
  EXPECT_TRUE(app->WP.LUNCHANGED);
}

// Vertices 5 and 8 follow 2, vertices 3 and 4 follow 9; each unlock command
// sets free only what it names.
TEST_F(VertexBodyCommands, UnlockCommands) {
  struct Case {
    const char* what;
    std::function<void()> select;
    int command;
    std::vector<int> leadsOf3458;
  } cases[] = {
      {"the followers of 2; its own lock stays", [&] { pick(1, 2); }, CMD_UNLOCK_ALL, {9, 9, 5, 8}},
      {"vertex 3", [&] { pick(1, 3); }, CMD_UNLOCK_VERTEX, {3, 9, 2, 2}},
      {"both ends of the edge 3-4", [&] { pick(1, 3, 4); }, CMD_UNLOCK_EDGE, {3, 4, 2, 2}},
      {"vertices 2 (200, 0) and 5 (300, 0) in a box", [&] { box(150, -50, 350, 10); }, CMD_UNLOCK_VERTICES,
       {9, 9, 5, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int k = 1; k <= 11; ++k) m().IPOINT(k) = k;
    m().IPOINT(5) = 2;
    m().IPOINT(8) = 2;
    m().IPOINT(3) = 9;
    m().IPOINT(4) = 9;
    c.select();
    run(c.command);
    EXPECT_EQ((std::vector<int>{m().IPOINT(3), m().IPOINT(4), m().IPOINT(5), m().IPOINT(8)}), c.leadsOf3458);
  }
}

TEST_F(VertexBodyCommands, DeleteVertexKeepsALegalResult) {
  m().IPOINT(10) = 9;
  pick(1, 2);
  run(CMD_DELETE_VERTEX);
  EXPECT_EQ(m().IV2(1), 3);
  EXPECT_EQ(m().IV1(3), 7);
  EXPECT_EQ(m().IPOINT(9), 8);
  EXPECT_EQ(m().NBOD, 3);
  EXPECT_EQ(ModelVertexCount(app->ModelUndo), 11);  // the model before
  EXPECT_FALSE(LMODELERR);
  EXPECT_FALSE(app->WP.LUNCHANGED);
  EXPECT_EQ(boxes(), 0u);
}

TEST_F(VertexBodyCommands, DeletionLeavingAnIllegalBodyIsUndone) {
  // A vertex of the triangle, then a box taking vertices of both squares
  // and all of the triangle: each time the whole model comes back.
  pick(2, 6);
  script->answerBox(1);
  run(CMD_DELETE_VERTEX);
  EXPECT_EQ(lastBox(), "Deleting vertex creates illegal body");
  EXPECT_EQ(ModelVertexCount(m()), 11);
  EXPECT_EQ(m().IV1(2), 5);
  EXPECT_EQ(m().XVRT(6), 400.0f);
  EXPECT_FALSE(LMODELERR);  // the model put back is legal
  EXPECT_TRUE(app->WP.LUNCHANGED);

  box(150, -150, 550, 1);  // 2, 3, 5, 6, 7, 8, 11
  script->answerBox(1);
  run(CMD_DELETE_VERTICES);
  EXPECT_EQ(boxes(), 2u);
  EXPECT_EQ(ModelVertexCount(m()), 11);
  EXPECT_EQ(m().IV2(3), 11);
  EXPECT_EQ(m().XVRT(11), 500.0f);
  EXPECT_TRUE(app->WP.LUNCHANGED);
}

TEST_F(VertexBodyCommands, DeleteVerticesInABox) {
  // One vertex of each square (3 at (200,-100), 11 at (500,-100)) would
  // leave triangles; a far corner of each is taken.
  box(150, -150, 520, -90);
  run(CMD_DELETE_VERTICES);
  EXPECT_EQ(ModelVertexCount(m()), 9);
  EXPECT_EQ(m().IV2(1), 3);
  EXPECT_EQ(m().IV1(2), 4);
  EXPECT_EQ(m().IV1(3), 7);
  EXPECT_EQ(m().IV2(3), 9);
  EXPECT_EQ(m().XVRT(3), 100.0f);  // old vertex 4
  EXPECT_EQ(m().XVRT(9), 600.0f);  // old vertex 10
  EXPECT_FALSE(app->WP.LUNCHANGED);

  // A box with no vertex changes nothing.
  app->WP.LUNCHANGED = true;
  box(900, -10, 950, 0);
  run(CMD_DELETE_VERTICES);
  EXPECT_EQ(ModelVertexCount(m()), 9);
  EXPECT_TRUE(app->WP.LUNCHANGED);
}

TEST_F(VertexBodyCommands, DeleteBodyAsksThenRenumbersAndRecalculates) {
  m().IPOINT(9) = 6;  // follows the triangle: freed
  m().IPOINT(2) = 10;  // follows body 3: renumbered
  pick(2, 5);
  script->answerDialog(ProceedDialog, CancelButton);
  run(CMD_DELETE_BODY);
  EXPECT_EQ(m().NBOD, 3);
  EXPECT_TRUE(app->WP.LUNCHANGED);

  script->answerDialog(ProceedDialog, OkButton);
  run(CMD_DELETE_BODY);
  EXPECT_EQ(m().NBOD, 2);
  EXPECT_EQ(m().IV1(2), 5);
  EXPECT_EQ(m().IV2(2), 8);
  EXPECT_EQ(m().DENS(2), 2.6f);
  EXPECT_EQ(m().IPOINT(6), 6);
  EXPECT_EQ(m().IPOINT(2), 7);
  EXPECT_EQ(m().ILEVL(2), 1);
  EXPECT_EQ(m().INCLBD(2), 0);
  EXPECT_NE(m().AREAS(2), 0.0f);
  EXPECT_TRUE(app->WP.LSYN);
  EXPECT_FALSE(app->WP.LUNCHANGED);

  pick(3, 0);  // no such body: nothing is asked
  run(CMD_DELETE_BODY);
  EXPECT_EQ(m().NBOD, 2);
}

TEST_F(VertexBodyCommands, HideBodyTogglesAndRecalculates) {
  pick(0, 0);
  run(CMD_HIDE_BODY);  // no body picked: nothing
  EXPECT_TRUE(app->WP.LUNCHANGED);
  pick(1, 0);
  run(CMD_HIDE_BODY);
  EXPECT_TRUE(m().HIDDEN(1));
  EXPECT_TRUE(app->WP.LSYN);
  EXPECT_FALSE(app->WP.LUNCHANGED);
  run(CMD_HIDE_BODY);
  EXPECT_FALSE(m().HIDDEN(1));
}

}  // namespace
}  // namespace shelltest
