// The mouse in the profile window on the test survey, driven through the
// message loop with real message times: the read-outs, the vertex, edge,
// body and pivot drags with AutoCalculate, the restore of an illegal drag,
// locked followers, clicks versus drags, the right-click pop-ups and the
// selection box.
//
#include "app/SurveyProfileFixture.h"

#include "engine/ForwardCalc.h"
#include "engine/ModelError.h"
#include "store/ReadoutFormats.h"

#include <functional>

namespace shelltest {
namespace {

class ProfileMouse : public SurveyProfileWindow {
protected:
  std::string status(int part) {
    const kit::Window* w = kit::findWindow(win);
    return w && static_cast<int>(w->statusTexts.size()) >= part ? w->statusTexts[part - 1] : "<none>";
  }
  int cursor() { return kit::findWindow(win)->cursor; }
  int lastPopup() { return script->popups.empty() ? 0 : script->popups.back().menu; }
};

TEST_F(ProfileMouse, HoverReadoutsFollowThePointer) {
  const int v = vertex(survey::INTRUSION_SOUTH_EAST);
  move(atVertex(v));
  play();
  EXPECT_EQ(app->HOV.IBODYHOV, INTRUSION);
  EXPECT_EQ(app->HOV.IVERTHOV, v);
  EXPECT_EQ(status(1), " Body: 2");
  EXPECT_EQ(status(2), " Vrtx: 3 of 10");

  // Over the data pane: the station read-out, nothing of the section.
  move(atStation(10));
  play();
  EXPECT_EQ(app->HOV.ISTATHOV, 10);
  EXPECT_EQ(app->HOV.IBODYHOV, -1);
  EXPECT_EQ(app->HOV.IPANE, 1);

  // Over no pane: the station count and the misfit; the hover is gone.
  move({100, 100});
  play();
  EXPECT_EQ(status(1), "41 Points");
  EXPECT_EQ(status(2).rfind("Err: ", 0), 0u) << status(2);
  EXPECT_NE(status(2).find("mgal"), std::string::npos) << status(2);
  EXPECT_EQ(app->HOV.IBODYHOV, -1);
  EXPECT_EQ(app->HOV.IPANE, 0);
}

// A vertex drag moves the vertex by the pointer's movement in model units;
// the synthetic curve follows while moving or on release, as chosen, and the
// profile counts as changed even with both options off.
TEST_F(ProfileMouse, AVertexDragMovesByThePointerAndRecalculates) {
  struct Case {
    bool whileMoving, onDetach;
  } cases[] = {{true, true}, {false, true}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.whileMoving) + std::to_string(c.onDetach));
    app.reset();
    start({"survey.KRV"});
    win = app->IWINPROF;
    app->S.LCALCMOVE = c.whileMoving;
    app->S.LCALCDET = c.onDetach;
    const int v = vertex(survey::INTRUSION_EAST);
    const REAL x0 = model().XVRT(v), z0 = model().ZVRT(v);
    const REAL rms0 = app->WP.RMS, syn0 = app->WP.PLINSYN(30, 1);
    const Point p0 = atVertex(v), p1{p0.x + 40, p0.y - 30}, p2{p0.x + 90, p0.y - 70};
    move(p0);
    press(p0);
    move(p1);
    move(p2);
    play();
    EXPECT_EQ(app->drag, Drag::LDRAGVERT);
    const auto [wx0, wz0] = world(p0);
    const auto [wx2, wz2] = world(p2);
    EXPECT_NEAR(model().XVRT(v), x0 + (wx2 - wx0), 0.5f);
    EXPECT_NEAR(model().ZVRT(v), z0 + (wz2 - wz0), 0.5f);
    EXPECT_GT(model().ZVRT(v), z0 + 10.0f);
    EXPECT_EQ(app->WP.LSYN, c.whileMoving);
    EXPECT_EQ(app->WP.PLINSYN(30, 1) != syn0, c.whileMoving);

    script->wait(300);  // a drag, not a click (which shows the vertex)
    release(p2);
    play();
    EXPECT_NE(app->drag, Drag::LDRAGVERT);
    EXPECT_FALSE(LMODELERR);
    EXPECT_FALSE(app->WP.LUNCHANGED);
    EXPECT_EQ(app->WP.RMS != rms0, c.whileMoving || c.onDetach);
    EXPECT_NEAR(model().XVRT(v), x0 + (wx2 - wx0), 0.5f);
  }
}

// Dragged above the ground the model is illegal: the no-entry cursor while
// the button is down, the last legal model back on release, and the
// calculation works on it again.
TEST_F(ProfileMouse, AnIllegalDragIsUndoneOnRelease) {
  const int v = vertex(survey::INTRUSION_SOUTH_EAST);
  const Point p0 = atVertex(v);
  const Point legal = at(model().XVRT(v), model().ZVRT(v) + 150.0f);
  const Point above = at(model().XVRT(v), 600.0f);
  move(p0);
  press(p0);
  move(legal);
  play();
  ASSERT_FALSE(LMODELERR);
  const Model kept = [&] {
    Model m;
    CopyModel(m, model(), true);
    return m;
  }();
  move(above);
  play();
  EXPECT_TRUE(LMODELERR);
  EXPECT_EQ(cursor(), 5);
  EXPECT_GT(model().ZVRT(v), 300.0f);

  script->wait(300);  // a drag, not a click (which shows the vertex)
  release(above);
  play();
  EXPECT_FALSE(LMODELERR) << "cleared with the restore";
  for (int i = 1; i <= ModelVertexCount(model()); ++i) {
    EXPECT_EQ(model().XVRT(i), kept.XVRT(i)) << i;
    EXPECT_EQ(model().ZVRT(i), kept.ZVRT(i)) << i;
  }
  EXPECT_EQ(app->ModelBackup.NBOD, 0) << "the backup is released";
  // The synthetic curve is that of the restored model.
  EXPECT_TRUE(app->WP.LSYN);
  Profile fresh;
  CopyProfile(fresh, app->WP);
  ForwardProfile(fresh, 0);
  EXPECT_FLOAT_EQ(app->WP.RMS, fresh.RMS);
}

TEST_F(ProfileMouse, AFollowerMovesWithItsLeader) {
  const int leader = vertex(survey::INTRUSION_WEST), follower = vertex(survey::BASIN_EAST_RIM);
  model().IPOINT(follower) = leader;
  const REAL fx = model().XVRT(follower), fz = model().ZVRT(follower);
  const REAL lx = model().XVRT(leader), lz = model().ZVRT(leader);
  const Point p0 = atVertex(leader), p1{p0.x - 30, p0.y + 40};
  move(p0);
  press(p0);
  move(p1);
  script->wait(300);  // a drag, not a click (which shows the vertex)
  release(p1);
  play();
  EXPECT_FALSE(LMODELERR);
  EXPECT_NE(model().XVRT(leader), lx);
  EXPECT_NEAR(model().XVRT(follower) - fx, model().XVRT(leader) - lx, 1e-3);
  EXPECT_NEAR(model().ZVRT(follower) - fz, model().ZVRT(leader) - lz, 1e-3);
}

TEST_F(ProfileMouse, AnEdgeDragMovesBothEndsOfTheEdge) {
  const int v1 = vertex(survey::INTRUSION_SOUTH), v2 = vertex(survey::INTRUSION_SOUTH_WEST);
  const Model& m = model();
  const REAL x1 = m.XVRT(v1), z1 = m.ZVRT(v1), x2 = m.XVRT(v2), z2 = m.ZVRT(v2);
  const int other = vertex(survey::INTRUSION_WEST);
  const REAL xo = m.XVRT(other);
  const Point mid = at((x1 + x2) / 2, (z1 + z2) / 2), end{mid.x + 50, mid.y + 40};
  move(mid);
  play();
  ASSERT_EQ(app->HOV.IEDGEBODY, INTRUSION);
  ASSERT_EQ(app->HOV.IEDGEVERT, v1);
  press(mid);
  move(end);
  release(end);
  play();
  const auto [wx0, wz0] = world(mid);
  const auto [wx1, wz1] = world(end);
  EXPECT_NEAR(m.XVRT(v1) - x1, wx1 - wx0, 0.5f);
  EXPECT_NEAR(m.ZVRT(v2) - z2, wz1 - wz0, 0.5f);
  EXPECT_FLOAT_EQ(m.XVRT(v2) - x2, m.XVRT(v1) - x1);
  EXPECT_EQ(m.XVRT(other), xo);
  EXPECT_NE(app->drag, Drag::LDRAGEDGE);
  EXPECT_EQ(app->HOV.IEDGEBODY, 0);
}

// The right button on a body vertex: with pivots shown and a pivot, the body
// turns about it once the button has been held 200 ms; otherwise it is
// translated from the first move.
TEST_F(ProfileMouse, BodyDragsTranslateOrTurnAboutThePivot) {
  struct Case {
    bool pivotsShown, pivotMoves;
  } cases[] = {{false, false}, {true, false}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pivotsShown) + std::to_string(c.pivotMoves));
    app.reset();
    start({"survey.KRV"});
    win = app->IWINPROF;
    app->S.LVIEWPIVOT = c.pivotsShown;
    app->LPIVOTROT = c.pivotMoves;
    Model before;
    CopyModel(before, model(), true);
    const int first = model().IV1(INTRUSION), last = model().IV2(INTRUSION), v = vertex(survey::INTRUSION_SOUTH_EAST);
    const REAL px = model().XPIVOT(INTRUSION), pz = model().ZPIVOT(INTRUSION);
    const Point p0 = atVertex(v), early{p0.x + 30, p0.y + 10}, p1{p0.x + 60, p0.y + 20};
    move(p0);
    press(p0, KitRightButton);
    move(early);  // 10 ms after the press
    play();
    if (c.pivotsShown) {
      EXPECT_FALSE(app->bodyDragRunning());
      EXPECT_EQ(model().XVRT(v), before.XVRT(v)) << "no turn before 200 ms";
    } else {
      EXPECT_NE(model().XVRT(v), before.XVRT(v)) << "the translation follows at once";
    }
    script->wait(250);
    move(p1);  // starts the turn
    move(p1);  // the turn's first step
    release(p1, KitRightButton);
    play();
    ASSERT_FALSE(LMODELERR);
    EXPECT_FALSE(app->bodyDragRunning());
    EXPECT_NE(app->drag, Drag::LDRAGROT);
    const auto [wx0, wz0] = world(p0);
    const auto [wx1, wz1] = world(p1);
    const REAL tx = before.XVRT(v) + (wx1 - wx0), tz = before.ZVRT(v) + (wz1 - wz0);  // where the pointer took it
    if (!c.pivotsShown) {
      for (int i = first; i <= last; ++i) {
        EXPECT_NEAR(model().XVRT(i) - before.XVRT(i), wx1 - wx0, 0.5f) << i;
        EXPECT_NEAR(model().ZVRT(i) - before.ZVRT(i), wz1 - wz0, 0.5f) << i;
      }
      continue;
    }
    // Turned: every vertex keeps its distance from the pivot, the dragged one
    // lies on the pointer's bearing from the pivot.
    const REAL qx = model().XPIVOT(INTRUSION), qz = model().ZPIVOT(INTRUSION);
    const REAL dx0 = c.pivotMoves ? qx - px : 0.0f, dz0 = c.pivotMoves ? qz - pz : 0.0f;
    for (int i = first; i <= last; ++i) {
      const REAL r0 = std::hypot(before.XVRT(i) - px, before.ZVRT(i) - pz);
      const REAL r1 = std::hypot(model().XVRT(i) - dx0 - px, model().ZVRT(i) - dz0 - pz);
      EXPECT_NEAR(r1, r0, 0.5f) << i;
    }
    EXPECT_NE(model().XVRT(first), before.XVRT(first));
    if (c.pivotMoves) {
      EXPECT_NEAR(model().XVRT(v), tx, 0.5f);
      EXPECT_NEAR(model().ZVRT(v), tz, 0.5f);
      EXPECT_NE(qx, px);
    } else {
      EXPECT_EQ(qx, px);
      EXPECT_EQ(qz, pz);
      EXPECT_NEAR(std::atan2(model().ZVRT(v) - pz, model().XVRT(v) - px), std::atan2(tz - pz, tx - px), 1e-3);
    }
    // Bodies other than the dragged one stay.
    EXPECT_EQ(model().XVRT(model().IV1(BASIN)), before.XVRT(before.IV1(BASIN)));
  }
}

TEST_F(ProfileMouse, APivotIsDraggedToTheRelease) {
  app->S.LVIEWPIVOT = true;
  const REAL px = model().XPIVOT(INTRUSION), pz = model().ZPIVOT(INTRUSION);
  const REAL x1 = model().XVRT(model().IV1(INTRUSION));
  const Point p0 = at(px, pz), p1{p0.x - 80, p0.y + 60};
  move(p0);
  play();
  ASSERT_EQ(app->HOV.IPIVOTHOV, INTRUSION);
  press(p0);
  move(p1);
  release(p1);
  play();
  const auto [wx, wz] = world(p1);
  EXPECT_FLOAT_EQ(model().XPIVOT(INTRUSION), wx);
  EXPECT_FLOAT_EQ(model().ZPIVOT(INTRUSION), wz);
  EXPECT_EQ(model().XVRT(model().IV1(INTRUSION)), x1);
  EXPECT_NE(app->drag, Drag::LDRAGPIVOT);
  EXPECT_FALSE(app->WP.LUNCHANGED);
}

// A press in the map window finds the hover state the profile window left,
// but arms nothing there.
TEST_F(ProfileMouse, APressInTheMapWindowArmsNoDrag) {
  app->S.LVIEWPIVOT = true;
  const Point pivot = at(model().XPIVOT(INTRUSION), model().ZPIVOT(INTRUSION));
  const int v = vertex(survey::BASIN_RIM_2400);
  const REAL x = model().XVRT(v);
  for (Point p : {pivot, atVertex(v)}) {
    move(p);
    script->mouse(KitMouseButDown, 5000, 5000, KitLeftButton, 0);
    move({p.x + 100, p.y + 100});
    script->mouse(KitMouseButUp, 5000, 5000, KitLeftButton, 0);
    play();
    EXPECT_FALSE(app->modelDragRunning());
  }
  EXPECT_EQ(model().XPIVOT(INTRUSION), app->PL.PROFILES(1).MODEL.XPIVOT(INTRUSION));
  EXPECT_EQ(model().XVRT(v), x);
}

// A right release less than 300 ms after its press is a click and opens the
// pop-up menu of what lies under the pointer, recording the pick.
TEST_F(ProfileMouse, ARightClickOpensThePopupOfWhatLiesUnderThePointer) {
  const int v = vertex(survey::BASIN_RIM_3300);
  const int e = vertex(survey::INTRUSION_SOUTH), e2 = vertex(survey::INTRUSION_SOUTH_WEST);
  const Point edge = at((model().XVRT(e) + model().XVRT(e2)) / 2, (model().ZVRT(e) + model().ZVRT(e2)) / 2);
  const Point station = atStation(12);
  struct Case {
    const char* what;
    Point p;
    int menu, body, vert;
  } cases[] = {
      {"vertex", atVertex(v), POPUP_VERTEX, BASIN, v},
      {"edge", edge, POPUP_EDGE, INTRUSION, e},
      {"inside a body", at(6000, -1300), POPUP_BODY_DENS, INTRUSION, 0},
      {"background", at(500, -1000), POPUP_BACKGROUND, 0, 0},
      {"outside the model", at(500, 450), POPUP_OUTSIDE, -1, 0},
      {"station", station, POPUP_STATION, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app->PICK = PickState{};
    move(c.p);
    press(c.p, KitRightButton);
    release(c.p, KitRightButton);
    play();
    ASSERT_EQ(lastPopup(), c.menu);
    EXPECT_EQ(script->popups.back().window, win);
    if (c.menu == POPUP_STATION) {
      EXPECT_EQ(app->PICK.IPICKSTAT, 12);
      continue;
    }
    EXPECT_EQ(app->PICK.IPICKBODY, c.body);
    EXPECT_EQ(app->PICK.IPICKVERT, c.vert);
  }
  EXPECT_EQ(app->PICK.IPICKVERT, 0);
  // The edge pick keeps both ends and the middle of the click.
  move(edge);
  press(edge, KitRightButton);
  release(edge, KitRightButton);
  play();
  EXPECT_EQ(app->PICK.IPICKVERT2, e2);
  EXPECT_NEAR(app->PICK.XPICK, world(edge).first, 1e-3);
  // A body drag of the right button that did not move stays a click; the
  // body is left where it was.
  EXPECT_EQ(model().XVRT(v), app->PL.PROFILES(1).MODEL.XVRT(v));

  // A vertex that leads another, and the one that follows it.
  const int follower = vertex(survey::INTRUSION_EAST);
  model().IPOINT(follower) = v;
  for (auto [p, menu] : {std::pair{atVertex(v), POPUP_LEADER}, std::pair{atVertex(follower), POPUP_FOLLOWER}}) {
    move(p);
    press(p, KitRightButton);
    release(p, KitRightButton);
    play();
    EXPECT_EQ(lastPopup(), menu);
  }
}

TEST_F(ProfileMouse, AClickEndsBefore300Milliseconds) {
  const Point p = atVertex(vertex(survey::BASIN_RIM_3300));
  for (auto [held, click] : {std::pair{289, true}, std::pair{290, false}}) {  // + 10 ms per message
    SCOPED_TRACE(held);
    script->popups.clear();
    move(p);
    press(p, KitRightButton);
    script->wait(held);
    release(p, KitRightButton);
    play();
    EXPECT_EQ(!script->popups.empty(), click);
  }
  // With a pick mode on, a right click opens nothing.
  app->mode = Mode::LFOLLOWMODE;
  script->popups.clear();
  move(p);
  press(p, KitRightButton);
  release(p, KitRightButton);
  play();
  EXPECT_TRUE(script->popups.empty());
}

// The right button held away from any vertex draws the selection box; its
// release opens the box pop-up of the pane with the box's corners sorted.
TEST_F(ProfileMouse, TheSelectionBoxPicksACornerSortedRange) {
  const Point a = at(2000, -1000), b{a.x + 900, a.y - 600};
  move(a);
  press(a, KitRightButton);
  move({a.x + 300, a.y - 200});  // too early for the box
  play();
  EXPECT_FALSE(app->rubber.shows(Rubber::LRUBBERBOX));
  script->wait(250);
  move({a.x + 500, a.y - 400});
  move(b);
  play();
  EXPECT_TRUE(app->rubber.shows(Rubber::LRUBBERBOX));
  release(b, KitRightButton);
  play();
  EXPECT_FALSE(app->rubber.shows(Rubber::LRUBBERBOX));
  ASSERT_EQ(lastPopup(), POPUP_SECTION_BOX);
  const auto [xa, za] = world(a);
  const auto [xb, zb] = world(b);
  EXPECT_NEAR(app->PICK.XBOX1, std::min(xa, xb), 0.5f);
  EXPECT_NEAR(app->PICK.XBOX2, std::max(xa, xb), 0.5f);
  EXPECT_NEAR(app->PICK.ZBOX1, std::min(za, zb), 0.5f);
  EXPECT_NEAR(app->PICK.ZBOX2, std::max(za, zb), 0.5f);

  // Over the data pane the box pop-up of the stations.
  const Point c = atStation(8), d{c.x + 1200, c.y + 300};
  drawBox(c, d, KitRightButton);
  play();
  EXPECT_EQ(lastPopup(), POPUP_DATA_BOX);

  // A box of 50 window units or less in one direction does nothing.
  script->popups.clear();
  drawBox(a, {a.x + 800, a.y + 50}, KitRightButton);
  play();
  EXPECT_TRUE(script->popups.empty());
  EXPECT_FALSE(app->rubber.shows(Rubber::LRUBBERBOX));
}

// In zoom mode the left button held over a pane draws the zoom box; its
// release zooms the pane and gives every pane its distance axis.
TEST_F(ProfileMouse, TheZoomBoxZoomsAPaneAndSharesItsDistanceAxis) {
  app->S.LZOOM = true;
  const GraphFrame before = app->WP.PFLSAXIS(1);
  const REAL y = before.YMIN + before.YSTEP * static_cast<REAL>(before.NY) / 2;
  drawBox(atData(2000, y), atData(5000, y - before.YSTEP));
  play();
  EXPECT_FALSE(app->rubber.shows(Rubber::LRUBBERBOX));
  const GraphFrame& D = app->WP.PFLSAXIS(1);
  EXPECT_GE(D.XMIN, 1500.0f);
  EXPECT_LE(D.XMIN + D.XSTEP * static_cast<REAL>(D.NX), 5500.0f);
  EXPECT_EQ(section().XMIN, D.XMIN);
  EXPECT_EQ(section().XSTEP, D.XSTEP);
  EXPECT_EQ(app->LastZoomPanes.SAXES(1).XMIN, before.XMIN);
  EXPECT_FALSE(app->WP.LUNCHANGED);
  EXPECT_TRUE(script->popups.empty());
}

// A status-bar part that describes what a change alters is written anew, or
// blanked, by the change itself, not left until the pointer moves.
TEST_F(ProfileMouse, ReadoutsFollowTheChangesTheyDescribe) {
  struct Case {
    const char* what;
    int part;
    std::function<void()> show;    // puts the read-out into the part
    std::function<void()> change;  // changes what it describes
    std::function<std::string()> want;
  };
  int v = 0;  // the intrusion's west vertex, found before it moves
  Point dragTo{};
  const Case cases[] = {
      {"elevation after a vertex drag", 4,
       [&] {
         v = vertex(survey::INTRUSION_WEST);
         move(atVertex(v));
         play();
       },
       [&] {
         const Point p0 = atVertex(v);
         dragTo = {p0.x, p0.y + 300};
         press(p0);
         move({p0.x, p0.y + 100});
         move(dragTo);
         script->wait(300);
         release(dragTo);
         play();
       },
       [&] { return " Elev: " + ReadoutNumber(model().ZVRT(v), UnitDecimals(app->CZUNIT.view())); }},
      {"density after Edit Body", 5,
       [&] {
         v = vertex(survey::INTRUSION_WEST);
         move(atVertex(v));
         play();
       },
       [&] {
         script->act("density", [] { ASSERT_TRUE(kit::script::setFieldText(107, 1068, "3.25")); });
         script->button(1, 107);
         app->PICK.IPICKBODY = INTRUSION;
         command(CMD_EDIT_THIS_BODY, win);
       },
       [] { return std::string(); }},
      {"misfit after New Model", 2,
       [&] {
         command(CMD_FORWARD, win);
         move({100, 100});
         play();
       },
       [&] {
         script->answerDialog(ProceedDialog, OkButton);
         command(CMD_NEW_MODEL, win);
       },
       [] { return std::string(); }},
      {"misfit over no pane without a synthetic", 2,
       [&] {
         command(CMD_FORWARD, win);
         move({100, 100});
         play();
       },
       [&] {
         app->WP.LSYN = false;
         move({110, 100});
         play();
       },
       [] { return std::string(); }},
      {"zoom box height after the zoom", 4,
       [&] {
         app->S.LZOOM = true;
         const GraphFrame& D = app->WP.PFLSAXIS(1);
         const REAL y = D.YMIN + D.YSTEP * static_cast<REAL>(D.NY) / 2;
         const Point a = atData(2000, y);
         dragTo = atData(5000, y - D.YSTEP);
         move(a);
         press(a);
         script->wait(250);
         move(dragTo);
         play();
       },
       [&] {
         release(dragTo);
         play();
       },
       [] { return std::string(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app.reset();
    start({"survey.KRV"});
    win = app->IWINPROF;
    c.show();
    const std::string shown = status(c.part);
    ASSERT_NE(shown, "");
    c.change();
    EXPECT_NE(status(c.part), shown);
    EXPECT_EQ(status(c.part), c.want());
  }
}

}  // namespace
}  // namespace shelltest
