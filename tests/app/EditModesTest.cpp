// Drawing the model with the mouse on the test survey, driven through the
// message loop with real press, move and release messages: digitising a
// body and a layer with dialog 121 (Back Up, Finish, the density prompt,
// illegal edges refused or shortened), the lock modes with their prompts,
// splitting, the lock, snap, insert and pivot commands of the pop-ups, and
// the plain left clicks (vertex and station information, a label's text).
//
// GRAV-100 of the test survey: body 1 a basin near the surface, body 2 an elliptic
// intrusion of 10 vertices centred at (6000, -1300), body 3 the basement
// layer near -2600. The section is empty around x 7000..8000, z -500..-2000.
#include "app/SurveyProfileFixture.h"

#include "app/ModelessDialogs.h"
#include "engine/ForwardCalc.h"
#include "engine/ModelError.h"
#include "store/BodyRings.h"
#include "store/ModelChecks.h"

#include <string>
#include <utility>
#include <vector>

namespace shelltest {
namespace {

constexpr int DensityDialog = 118, DensityField = 1062;
constexpr int FINISH = 1088, BACK_UP = 1247, CANCEL = 2, FOLLOWERS_CLOSE = 8, PAIRS_CLOSE = 1380;

class EditModes : public SurveyProfileWindow {
protected:
  // A click: the pointer moves there, presses and releases at once. The
  // right button opens the pop-up of what lies there and keeps the pick.
  void click(Point p, int button = KitLeftButton) {
    move(p);
    press(p, button);
    release(p, button);
    script->wait(400);
    play();
  }
  void rightClick(Point p) { click(p, KitRightButton); }
  void clickAt(REAL x, REAL z) { click(at(x, z)); }
  void run(int id) {
    script->command(id, win);
    play();
  }
  void push(int button, int dialog) {
    script->button(button, dialog);
    play();
  }
  void answerDensity(const std::string& value) {
    script->answerDialog(DensityDialog, OkButton, [value] { kit::script::setFieldText(DensityDialog, DensityField, value); });
  }

  bool menusEnabled() { return kit::state().menus[win].items[SUBMENU_FILE].enabled; }
  kit::Dialog* dialog(int id) { return kit::findDialog(id); }
  std::string fieldText(int dlg, int field) {
    kit::Dialog* d = dialog(dlg);
    return d && d->field(field) ? d->field(field)->text : "<none>";
  }
  std::string lastBox() { return script->boxes.empty() ? "<none>" : script->boxes.back().message; }
};

// The four corners of a body in the empty part of the section.
const REAL SQUARE[4][2] = {{7200, -800}, {7800, -800}, {7800, -1600}, {7200, -1600}};

TEST_F(EditModes, ADigitisedBodyIsAddedNestedAndCalculated) {
  const INTEGER nbod = model().NBOD, nv = ModelVertexCount(model());
  run(CMD_FORWARD);
  int near = 1;
  for (int i = 1; i <= app->WP.NSTAT; ++i)
    if (std::fabs(app->WP.PLINSTAT(i) - 7500) < std::fabs(app->WP.PLINSTAT(near) - 7500)) near = i;
  const REAL before = app->WP.PLINSYN(near, 1);
  run(CMD_NEW_BODY);
  EXPECT_EQ(app->mode, Mode::LDIGMODE);
  ASSERT_TRUE(dialog(VERTEX_INSERT_DLG) && dialog(VERTEX_INSERT_DLG)->shown);
  EXPECT_EQ(fieldText(VERTEX_INSERT_DLG, 1251), "Entering body 4");
  EXPECT_FALSE(menusEnabled());

  for (const auto& c : SQUARE) clickAt(c[0], c[1]);
  clickAt(7500, -1900);  // a fifth vertex, taken back
  play();
  EXPECT_EQ(app->DIG.NDIG, 5);
  push(BACK_UP, VERTEX_INSERT_DLG);
  EXPECT_EQ(app->DIG.NDIG, 4);

  answerDensity("3.1");
  push(FINISH, VERTEX_INSERT_DLG);
  ASSERT_EQ(model().NBOD, nbod + 1);
  const INTEGER b = model().NBOD;
  EXPECT_EQ(model().IV1(b), nv + 1);
  EXPECT_EQ(model().IV2(b), nv + 4);
  EXPECT_FLOAT_EQ(model().DENS(b), 3.1f);
  EXPECT_FALSE(model().LAYER(b));
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(model().XVRT(nv + 1 + k), SQUARE[k][0], 20.0f) << k;
    EXPECT_NEAR(model().ZVRT(nv + 1 + k), SQUARE[k][1], 20.0f) << k;
    EXPECT_EQ(model().IPOINT(nv + 1 + k), nv + 1 + k) << "unlocked";
  }
  EXPECT_EQ(model().ILEVL(b), 1);
  EXPECT_NE(model().AREAS(b), 0.0f);
  EXPECT_FALSE(CheckAllVertices(model()));
  EXPECT_NE(app->mode, Mode::LDIGMODE);
  EXPECT_EQ(app->DIG.NDIG, 0);
  EXPECT_FALSE(dialog(VERTEX_INSERT_DLG)) << "dialog 121 closed";
  EXPECT_TRUE(menusEnabled());
  EXPECT_FALSE(app->WP.LUNCHANGED);

  // The new dense body raises the synthetic gravity over it.
  run(CMD_FORWARD);
  EXPECT_GT(app->WP.PLINSYN(near, 1), before + 0.05f);
}

TEST_F(EditModes, ALayerAcrossTheSection) {
  const INTEGER nbod = model().NBOD;
  run(CMD_NEW_LAYER);
  EXPECT_EQ(fieldText(VERTEX_INSERT_DLG, 1251), "Entering layer 4");
  clickAt(500, -2300);
  clickAt(4000, -2250);
  clickAt(7500, -2300);
  answerDensity("2.7");
  push(FINISH, VERTEX_INSERT_DLG);
  ASSERT_EQ(model().NBOD, nbod + 1);
  const INTEGER b = model().NBOD;
  EXPECT_TRUE(model().LAYER(b));
  EXPECT_EQ(model().IV2(b) - model().IV1(b) + 1, 7);
  EXPECT_EQ(model().XVRT(model().IV2(b)), -LAYER_FAR);
  EXPECT_FALSE(CheckAllVertices(model()));
  EXPECT_EQ(model().INCLBD(BASEMENT), b) << "the basement lies in the new layer";
}

// An edge that would cross the intrusion is refused (with the red message
// and a beep) or shortened to stop before it, as dialog 121 says.
TEST_F(EditModes, AnIllegalNewEdgeIsRefusedOrShortened) {
  for (int option : {1, 2}) {
    SCOPED_TRACE(option);
    run(CMD_NEW_BODY);
    script->act("choose the option", [option] { kit::script::setFieldText(VERTEX_INSERT_DLG, option == 2 ? 1249 : 1248, "1"); });
    script->field(VERTEX_INSERT_DLG, option == 2 ? 1249 : 1248);
    play();
    ASSERT_EQ(app->S.IILLEGAL, option);
    clickAt(7200, -1200);
    const int beeps = script->beeps;
    clickAt(4800, -1200);  // through the intrusion
    if (option == 1) {
      EXPECT_EQ(app->DIG.NDIG, 1);
      EXPECT_EQ(fieldText(VERTEX_INSERT_DLG, 1250), "New vertex causes an illegal model");
      EXPECT_EQ(script->beeps, beeps + 1);
    } else {
      ASSERT_EQ(app->DIG.NDIG, 2);
      EXPECT_EQ(fieldText(VERTEX_INSERT_DLG, 1250), "New edge shortened to avoid illegal model");
      EXPECT_GT(app->DIG.XDIG(2), 6600.0f);  // short of the intrusion
      EXPECT_LT(app->DIG.XDIG(2), 7200.0f);
    }
    push(CANCEL, VERTEX_INSERT_DLG);
    EXPECT_NE(app->mode, Mode::LDIGMODE);
    EXPECT_TRUE(menusEnabled());
  }
}

// Refusals, each with its message, and what stays as it was.
TEST_F(EditModes, RefusedRequestsSayWhy) {
  // A body of two vertices.
  run(CMD_NEW_BODY);
  clickAt(7200, -800);
  clickAt(7800, -800);
  script->answerBox(1);
  push(FINISH, VERTEX_INSERT_DLG);
  EXPECT_EQ(lastBox(), "Bodies need at least 3 vertices!");
  EXPECT_EQ(app->DIG.NDIG, 0);
  EXPECT_EQ(app->mode, Mode::LDIGMODE) << "digitising goes on";

  // A click beyond the buffer.
  app->DIG.NDIG = 998;
  script->answerBox(1);
  clickAt(7500, -1000);
  play();
  EXPECT_EQ(app->DIG.NDIG, 998);
  EXPECT_NE(lastBox().find("998"), std::string::npos) << lastBox();
  app->DIG.NDIG = 0;
  push(CANCEL, VERTEX_INSERT_DLG);

  // Pairs: a leader that follows another vertex, and a follower that leads.
  const int a = vertex(survey::BASIN_FLOOR_3900), f = vertex(survey::INTRUSION_EAST), l = vertex(survey::INTRUSION_WEST);
  model().IPOINT(f) = l;
  run(CMD_LOCK_PAIRS);
  click(atVertex(a));
  script->answerBox(1);
  click(atVertex(f));
  EXPECT_EQ(lastBox(), "Target Leader is already a Follower!");
  EXPECT_EQ(model().IPOINT(a), a);
  push(PAIRS_CLOSE, IDPAIRS);
  run(CMD_LOCK_PAIRS);
  script->answerBox(1);
  click(atVertex(l));
  EXPECT_EQ(lastBox(), "Target vertex is a Leader!");
  EXPECT_EQ(app->mode, Mode::LPAIRMODE) << "still waiting for a follower";
  push(PAIRS_CLOSE, IDPAIRS);
  EXPECT_EQ(app->mode, Mode::NONE);
  EXPECT_TRUE(menusEnabled());

  // Leader mode: a leader that already follows is refused with prompt 133.
  rightClick(atVertex(a));
  run(CMD_LOCK_TO_LEADER);
  EXPECT_EQ(app->mode, Mode::LLEADMODE);
  const int beeps = script->beeps;
  click(atVertex(f));
  play();
  EXPECT_EQ(script->beeps, beeps + 1);
  ASSERT_TRUE(dialog(IDLEADER));
  EXPECT_EQ(dialog(IDLEADER)->resource, 133);
  EXPECT_EQ(app->mode, Mode::LLEADMODE) << "the mode waits for another leader";
  EXPECT_EQ(model().IPOINT(a), a);
  // Escape ends it.
  script->key(27, win);
  play();
  EXPECT_NE(app->mode, Mode::LLEADMODE);
  EXPECT_TRUE(menusEnabled());

  // Lock Edge with both ends following others.
  const int e1 = vertex(survey::BASIN_FLOOR_3900), e2 = vertex(survey::BASIN_FLOOR_3100);
  model().IPOINT(e1) = l;
  model().IPOINT(e2) = l;
  app->PICK.IPICKVERT = e1;
  app->PICK.IPICKVERT2 = e2;
  script->answerBox(1);
  run(CMD_LOCK_EDGE);
  EXPECT_EQ(lastBox(), "Both vertices are locked to other vertices");

  // Deleting the whole top line of the basement layer is undone.
  const INTEGER nv = ModelVertexCount(model());
  app->PICK.XBOX1 = -2000;
  app->PICK.XBOX2 = 10000;
  app->PICK.ZBOX1 = -2900;
  app->PICK.ZBOX2 = -2400;
  script->answerBox(1);
  run(CMD_DELETE_VERTICES);
  EXPECT_EQ(lastBox(), "Deleting vertex creates illegal body");
  EXPECT_EQ(ModelVertexCount(model()), nv);
  EXPECT_FALSE(LMODELERR);
}

TEST_F(EditModes, AFollowerLockedToALeaderMovesWithIt) {
  const int follower = vertex(survey::BASIN_FLOOR_3900), leader = vertex(survey::INTRUSION_WEST);
  rightClick(atVertex(follower));
  ASSERT_EQ(app->PICK.IPICKVERT, follower);
  run(CMD_LOCK_TO_LEADER);
  EXPECT_FALSE(menusEnabled());
  click(atVertex(leader));
  play();
  EXPECT_EQ(model().IPOINT(follower), leader);
  EXPECT_NE(app->mode, Mode::LLEADMODE);
  EXPECT_TRUE(menusEnabled());
  EXPECT_TRUE(app->S.LVIEWLOCK);
  EXPECT_FALSE(app->WP.LUNCHANGED);

  const REAL fx = model().XVRT(follower), lx = model().XVRT(leader);
  const Point p0 = atVertex(leader), p1{p0.x - 30, p0.y + 40};
  script->mouse(KitMouseMove, p0.x, p0.y, 0, win);
  script->mouse(KitMouseButDown, p0.x, p0.y, KitLeftButton, win);
  script->mouse(KitMouseMove, p1.x, p1.y, 0, win);
  script->wait(300);
  script->mouse(KitMouseButUp, p1.x, p1.y, KitLeftButton, win);
  play();
  EXPECT_NE(model().XVRT(leader), lx);
  EXPECT_NEAR(model().XVRT(follower) - fx, model().XVRT(leader) - lx, 1e-3);
}

TEST_F(EditModes, FollowersAndPairs) {
  const int lead = vertex(survey::INTRUSION_WEST);
  const int f1 = vertex(survey::BASIN_FLOOR_3900), f2 = vertex(survey::BASIN_FLOOR_3100);
  rightClick(atVertex(lead));
  run(CMD_LOCK_FOLLOWERS);
  EXPECT_EQ(app->mode, Mode::LFOLLOWMODE);
  click(atVertex(f1));
  click(atVertex(f2));
  play();
  EXPECT_EQ(model().IPOINT(f1), lead);
  EXPECT_EQ(model().IPOINT(f2), lead);
  EXPECT_EQ(app->mode, Mode::LFOLLOWMODE) << "until CLOSE";
  push(FOLLOWERS_CLOSE, IDFOLLOW);
  EXPECT_NE(app->mode, Mode::LFOLLOWMODE);
  EXPECT_TRUE(menusEnabled());

  // Pairs alternate: follower, leader, follower, leader.
  const int a = vertex(survey::BASIN_FLOOR_3900), b = vertex(survey::BASEMENT_1500), c = vertex(survey::BASIN_FLOOR_3100), d = vertex(survey::BASEMENT_3500);
  run(CMD_LOCK_PAIRS);
  EXPECT_EQ(fieldText(IDPAIRS, 1375), "Ready to select Follower...");
  click(atVertex(a));
  play();
  EXPECT_EQ(app->mode, Mode::LPAIRLINE);
  EXPECT_EQ(fieldText(IDPAIRS, 1375), "Ready to select Leader...");
  script->mouse(KitMouseMove, atVertex(b).x + 5, atVertex(b).y, 0, win);
  play();
  EXPECT_TRUE(app->rubber.shows(Rubber::LRUBBERLINE));
  click(atVertex(b));
  click(atVertex(c));
  click(atVertex(d));
  play();
  EXPECT_EQ(model().IPOINT(a), b);
  EXPECT_EQ(model().IPOINT(c), d);
  EXPECT_EQ(app->mode, Mode::LPAIRMODE);
  push(PAIRS_CLOSE, IDPAIRS);
  EXPECT_EQ(app->mode, Mode::NONE);
}

TEST_F(EditModes, SplitABodyWithALine) {
  const INTEGER nbod = model().NBOD;
  const int v1 = vertex(survey::INTRUSION_EAST), v2 = vertex(survey::INTRUSION_WEST);
  rightClick(atVertex(v1));
  run(CMD_SPLIT_BODY);
  EXPECT_EQ(app->mode, Mode::LSPLIT);
  EXPECT_FALSE(menusEnabled());
  const Point p = atVertex(v2);
  script->mouse(KitMouseMove, p.x - 20, p.y, 0, win);
  play();
  EXPECT_TRUE(app->rubber.shows(Rubber::LRUBBERLINE));
  click(p);
  play();
  EXPECT_NE(app->mode, Mode::LSPLIT);
  EXPECT_TRUE(menusEnabled());
  ASSERT_EQ(model().NBOD, nbod + 1);
  EXPECT_EQ(model().IV2(INTRUSION) - model().IV1(INTRUSION) + 1, 6);
  EXPECT_EQ(model().IV2(nbod + 1) - model().IV1(nbod + 1) + 1, 6);
  EXPECT_FALSE(CheckAllVertices(model()));
  EXPECT_FALSE(app->WP.LUNCHANGED);

  // A second vertex on another body ends the mode with a message.
  rightClick(atVertex(vertex(survey::BASIN_FLOOR_3900)));
  run(CMD_SPLIT_BODY);
  script->answerBox(1);
  click(atVertex(vertex(survey::INTRUSION_SOUTH_EAST)));
  EXPECT_EQ(lastBox(), "Vertices must be on the same body.");
  EXPECT_NE(app->mode, Mode::LSPLIT);
  EXPECT_EQ(model().NBOD, nbod + 1);
}

// A body digitised at shallow depth and split: the halves share the two
// vertices of the cut. Edit Body on one half with only its density changed
// is taken, and the shared vertices still coincide with the other half's.
TEST_F(EditModes, EditBodyOnHalfOfASplitBodyKeepsTheSharedVertices) {
  const INTEGER nbod = model().NBOD;
  run(CMD_NEW_BODY);
  for (const auto& c : {std::pair{7200.0f, -120.0f}, {7800.0f, -120.0f}, {7900.0f, -260.0f}, {7500.0f, -420.0f},
                        {7100.0f, -260.0f}})
    clickAt(c.first, c.second);
  answerDensity("2.5");
  push(FINISH, VERTEX_INSERT_DLG);
  ASSERT_EQ(model().NBOD, nbod + 1);
  const INTEGER b = nbod + 1;
  rightClick(atVertex(model().IV1(b)));
  run(CMD_SPLIT_BODY);
  click(atVertex(model().IV1(b) + 2));
  ASSERT_EQ(model().NBOD, nbod + 2);
  const INTEGER other = nbod + 2;
  // The vertices of the half B that lie on a vertex of the other half.
  auto shared = [&] {
    std::vector<std::pair<REAL, REAL>> on;
    for (INTEGER v = model().IV1(b); v <= model().IV2(b); ++v)
      for (INTEGER w = model().IV1(other); w <= model().IV2(other); ++w)
        if (model().XVRT(v) == model().XVRT(w) && model().ZVRT(v) == model().ZVRT(w))
          on.push_back({model().XVRT(v), model().ZVRT(v)});
    return on;
  };
  const auto before = shared();
  ASSERT_EQ(before.size(), 2u);

  app->PICK.IPICKBODY = b;
  script->command(CMD_EDIT_THIS_BODY, win);
  script->act("only the density", [] { ASSERT_TRUE(kit::script::setFieldText(107, 1068, "2.9")); });
  script->button(OkButton, 107);
  play();
  EXPECT_EQ(lastBox(), "<none>");
  EXPECT_EQ(model().DENS(b), 2.9f);
  EXPECT_EQ(shared(), before);
  EXPECT_FALSE(CheckAllVertices(model()));
}

TEST_F(EditModes, InsertSnapAndPivot) {
  // Insert Vertex on the edge under a right click.
  const int v = vertex(survey::INTRUSION_SOUTH), w = vertex(survey::INTRUSION_SOUTH_WEST);
  const INTEGER n = model().IV2(INTRUSION) - model().IV1(INTRUSION) + 1;
  rightClick(at((model().XVRT(v) + model().XVRT(w)) / 2, (model().ZVRT(v) + model().ZVRT(w)) / 2));
  ASSERT_EQ(app->PICK.IPICKBODY, INTRUSION);
  ASSERT_EQ(app->PICK.IPICKVERT, v);
  run(CMD_INSERT_VERTEX);
  EXPECT_EQ(model().IV2(INTRUSION) - model().IV1(INTRUSION) + 1, n + 1);
  EXPECT_NEAR(model().XVRT(v + 1), app->PICK.XPICK, 1e-3);
  EXPECT_FALSE(CheckAllVertices(model()));

  // Snap and Lock to Nearest.
  const int s = vertex(survey::BASIN_WEST_RIM);
  app->PICK.IPICKVERT = s;
  run(CMD_SNAP_AND_LOCK);
  const int t = model().IPOINT(s);
  ASSERT_NE(t, s);
  EXPECT_EQ(model().XVRT(s), model().XVRT(t));
  EXPECT_EQ(model().ZVRT(s), model().ZVRT(t));
  EXPECT_EQ(model().IPOINT(t), t) << "its leader follows no other";

  // Set Pivot Location inside the intrusion, then turn it about the pivot.
  app->S.LVIEWPIVOT = false;
  rightClick(at(6200, -1100));
  ASSERT_EQ(app->PICK.IPICKBODY, INTRUSION);
  run(CMD_SET_PIVOT);
  EXPECT_TRUE(app->S.LVIEWPIVOT);
  const REAL px = model().XPIVOT(INTRUSION), pz = model().ZPIVOT(INTRUSION);
  EXPECT_NEAR(px, 6200, 30);
  EXPECT_NEAR(pz, -1100, 30);
  const int r = vertex(survey::INTRUSION_NORTH_WEST);
  const REAL radius = std::hypot(model().XVRT(r) - px, model().ZVRT(r) - pz);
  const REAL z0 = model().ZVRT(r);
  const Point p0 = atVertex(r), p1{p0.x, p0.y - 60};
  script->mouse(KitMouseMove, p0.x, p0.y, 0, win);
  script->mouse(KitMouseButDown, p0.x, p0.y, KitRightButton, win);
  script->wait(250);
  script->mouse(KitMouseMove, p0.x, p0.y - 30, 0, win);
  script->mouse(KitMouseMove, p1.x, p1.y, 0, win);
  script->wait(100);
  script->mouse(KitMouseButUp, p1.x, p1.y, KitRightButton, win);
  play();
  EXPECT_NE(model().ZVRT(r), z0);
  EXPECT_NEAR(std::hypot(model().XVRT(r) - px, model().ZVRT(r) - pz), radius, radius * 1e-3f);
}

TEST_F(EditModes, PlainClicksShowInformationAndEditLabels) {
  const int v = vertex(survey::INTRUSION_EAST);
  script->answerBox(1);
  click(atVertex(v));
  play();
  EXPECT_NE(lastBox().find("Vertex:"), std::string::npos) << lastBox();

  // A station of the data pane.
  const size_t boxes = script->boxes.size();
  script->answerBox(1);
  click(atStation(10));
  play();
  ASSERT_EQ(script->boxes.size(), boxes + 1);
  EXPECT_EQ(app->HOV.ISTATHOV, 0);

  // The label "Sedimentary basin", with the labels shown.
  app->S.LVLabels = true;
  PlotLabels& L = app->WP.LABELS;
  int k = 1;
  while (k < 50 && L.CMODL(k).view().find("Sedimentary") == std::string_view::npos) ++k;
  ASSERT_LT(k, 50);
  script->answerDialog(StringDialog, OkButton, [] { kit::script::setFieldText(StringDialog, StringField, "Tertiary basin"); });
  click(at(L.XCLAB(k), L.YCLAB(k)));
  play();
  EXPECT_EQ(L.CMODL(k).trimmedView(), "Tertiary basin");
  EXPECT_FALSE(app->WP.LUNCHANGED);
}

}  // namespace
}  // namespace shelltest
