// The mouse in the map window on the test survey, driven through the
// message loop with real message times: the read-out and highlight of the
// nearest profile line, a click making a profile current, the profile
// pop-up menu, the zoom box with Last Zoom, and the separation from the
// profile window's drags.
//
// GRAV-100 (profile 1) is current at start; MAG-200 (profile 2) crosses it.
#include "app/SurveyShell.h"

#include "WBRKLib/WorldTransforms.h"

#include <cmath>
#include <cstring>

namespace shelltest {
namespace {

constexpr int MAG = 2;

struct Point {
  int x, y;
};

bool sameFrame(const GraphFrame& a, const GraphFrame& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class MapMouse : public SurveyShell {
protected:
  // The map window's pointer position over the world point (e, n).
  Point at(REAL e, REAL n) {
    const GraphFrame& G = app->MapView;
    const REAL px = G.XORG + PLOFX(e, G), py = G.YORG + PLOFY(n, G);
    return {static_cast<int>(std::lround(px * 1000.0f)), static_cast<int>(std::lround(10000.0f - py * 1250.0f))};
  }
  // A point a quarter of the way along profile K's line.
  Point onLine(int k) {
    const Profile& P = app->PL.PROFILES(k);
    return at(P.LINE_E1 + 0.25f * (P.LINE_E2 - P.LINE_E1), P.LINE_N1 + 0.25f * (P.LINE_N2 - P.LINE_N1));
  }
  // Inside the map frame, in its lower left corner, away from every line.
  Point emptySpot() {
    const GraphFrame& G = app->MapView;
    return at(G.XMIN + 0.02f * G.XSTEP, G.YMIN + 0.02f * G.YSTEP);
  }

  void move(Point p, int window = 0) { script->mouse(KitMouseMove, p.x, p.y, 0, window); }
  void press(Point p, int button = KitLeftButton) { script->mouse(KitMouseButDown, p.x, p.y, button, 0); }
  void release(Point p, int button = KitLeftButton) { script->mouse(KitMouseButUp, p.x, p.y, button, 0); }
  void click(Point p, int button = KitLeftButton) {
    press(p, button);
    release(p, button);
  }
  void play() {
    while (!script->scriptDone()) {
      KitWaitMessage(app->IMSGTYPE, app->MAINMSG);
      HandleMessage(*app);
    }
  }
  std::string mapStatus(int part) {
    const kit::Window* w = kit::findWindow(0);
    return w && static_cast<int>(w->statusTexts.size()) >= part ? w->statusTexts[part - 1] : "<none>";
  }
  int lastPopup() { return script->popups.empty() ? 0 : script->popups.back().menu; }
};

TEST_F(MapMouse, HoverReadsOutAndHighlightsTheNearestLine) {
  move(onLine(MAG));
  play();
  EXPECT_EQ(app->IHILITE, MAG);
  EXPECT_EQ(mapStatus(1).rfind("E: ", 0), 0u) << mapStatus(1);
  EXPECT_EQ(mapStatus(2).rfind("N: ", 0), 0u) << mapStatus(2);
  EXPECT_NE(mapStatus(3).find("MAG-200"), std::string::npos) << mapStatus(3);

  // Away from every line the highlight goes.
  move(emptySpot());
  play();
  EXPECT_EQ(app->IHILITE, 0);

  // Over the profile window too.
  move(onLine(MAG));
  play();
  ASSERT_EQ(app->IHILITE, MAG);
  move({100, 100}, app->IWINPROF);
  play();
  EXPECT_EQ(app->IHILITE, 0);
}

// A map that shows nothing has no coordinates to read out.
TEST_F(MapMouse, AnEmptyMapHasNoReadout) {
  const Point p = onLine(MAG);
  app->PL.LSAVED = true;
  script->answerDialog(ProceedDialog, OkButton);
  command(CMD_CLEAR_DATA);
  ASSERT_EQ(app->PL.NPROF, 0);
  move(p);
  play();
  EXPECT_EQ(mapStatus(1).rfind("E: ", 0), std::string::npos) << mapStatus(1);
  EXPECT_EQ(app->IHILITE, 0);
}

TEST_F(MapMouse, AClickOnAHighlightedLineMakesItsProfileCurrent) {
  move(onLine(MAG));
  click(onLine(MAG));
  play();
  EXPECT_EQ(app->ICURPROF, MAG);
  EXPECT_EQ(app->WP.PNAME.trimmed(), "MAG-200");
  EXPECT_TRUE(app->WP.LUNCHANGED);
  EXPECT_EQ(app->IHILITE, 0);
  EXPECT_GT(app->IWINPROF, 0);
  EXPECT_EQ(app->PROPWORD.view(), "susc: ");
  EXPECT_EQ(selectorEntry(), MAG + 1);

  // A click on empty map space changes nothing.
  click(emptySpot());
  play();
  EXPECT_EQ(app->ICURPROF, MAG);
}

TEST_F(MapMouse, ChangesOfTheCurrentProfileAreOfferedFirst) {
  struct Case {
    int answer;
    int current;
    bool kept;
  } cases[] = {{CancelButton, 1, false}, {No, MAG, false}, {Yes, MAG, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    app.reset();
    start({"survey.KRV"});
    app->WP.MODEL.XVRT(1) += 5.0f;
    app->WP.LUNCHANGED = false;
    const REAL changed = app->WP.MODEL.XVRT(1);
    script->answerDialog(SaveDialog, c.answer);
    move(onLine(MAG));
    click(onLine(MAG));
    play();
    EXPECT_EQ(app->ICURPROF, c.current);
    EXPECT_EQ(app->PL.PROFILES(1).MODEL.XVRT(1) == changed, c.kept);
  }
}

TEST_F(MapMouse, RightClickOpensTheProfilePopupOrTheMapViewProperties) {
  move(onLine(MAG));
  click(onLine(MAG), KitRightButton);
  play();
  EXPECT_EQ(lastPopup(), POPUP_PROFILE);
  EXPECT_EQ(app->PICK.IPICKPROF, MAG);
  EXPECT_EQ(app->ICURPROF, 1);

  // Select Profile of the pop-up acts on the picked line.
  command(CMD_SELECT_PROFILE);
  EXPECT_EQ(app->ICURPROF, MAG);
  EXPECT_EQ(app->PICK.IPICKPROF, 0);

  // On empty map space no pop-up opens and nothing is picked: the map's
  // View Properties open, modal; OK there applies the pages.
  const std::size_t shown = script->popups.size();
  app->PICK.IPICKPROF = 3;
  app->PL.LSAVED = true;
  move(emptySpot());
  click(emptySpot(), KitRightButton);
  script->act("the dialog is open", [] {
    const kit::Dialog* d = kit::findDialog(176);
    ASSERT_TRUE(d && d->shown);
    EXPECT_EQ(d->showType, 3);
    ASSERT_TRUE(kit::script::setFieldText(178, 1091, "East of the survey"));
  });
  script->button(1, 176);
  play();
  EXPECT_EQ(script->popups.size(), shown);
  EXPECT_EQ(app->PICK.IPICKPROF, 0);
  EXPECT_EQ(app->S.CLEAST(), "East of the survey");
  EXPECT_FALSE(app->PL.LSAVED);
  EXPECT_EQ(kit::findDialog(176), nullptr);
}

TEST_F(MapMouse, TheZoomBoxZoomsTheMapAndLastZoomRestoresIt) {
  command(CMD_ZOOM);
  ASSERT_TRUE(app->S.LZOOM);
  app->PL.LSAVED = true;
  const GraphFrame before = app->MapView;
  const GraphFrame& G = app->MapView;
  const REAL e1 = G.XMIN + 1.0f * G.XSTEP, n1 = G.YMIN + 1.0f * G.YSTEP;
  const REAL e2 = G.XMIN + 3.0f * G.XSTEP, n2 = G.YMIN + 2.0f * G.YSTEP;
  const Point a = at(e1, n1), b = at(e2, n2);

  // A box of 50 window units or less in one direction does nothing.
  press(a);
  script->wait(250);
  move({a.x + 400, a.y - 40});
  release({a.x + 400, a.y - 40});
  play();
  EXPECT_FALSE(app->rubber.shows(Rubber::LRUBBERBOX));
  EXPECT_TRUE(sameFrame(app->MapView, before));
  EXPECT_TRUE(app->PL.LSAVED);

  // Released before the button was held long enough: no box, no zoom.
  press(a);
  move(b);
  release(b);
  play();
  EXPECT_TRUE(sameFrame(app->MapView, before));

  press(a);
  script->wait(250);
  move(b);
  play();
  EXPECT_TRUE(app->rubber.shows(Rubber::LRUBBERBOX));
  release(b);
  play();
  EXPECT_FALSE(app->rubber.shows(Rubber::LRUBBERBOX));
  EXPECT_FALSE(app->PL.LSAVED);
  EXPECT_TRUE(sameFrame(app->LastZoomMapView, before));
  // The map now shows the box's corners inside its axes, about the box.
  EXPECT_FALSE(sameFrame(app->MapView, before));
  EXPECT_GE(app->MapView.XMIN, before.XMIN);
  EXPECT_LT(std::fabs(app->MapView.XSTEP), std::fabs(before.XSTEP));
  EXPECT_TRUE(LINGRAPH(0.5f * (e1 + e2), 0.5f * (n1 + n2), app->MapView));
  // Equal scales on screen still: the page-unit scales keep the window's
  // pixel aspect they had before.
  const auto aspect = [](const GraphFrame& F) { return (F.XSTEP / F.XLEN) / (F.YSTEP / F.YLEN); };
  EXPECT_NEAR(aspect(app->MapView) / aspect(before), 1.0f, 0.02f);

  command(CMD_LAST_ZOOM);
  EXPECT_EQ(app->MapView.XMIN, before.XMIN);
  EXPECT_EQ(app->MapView.YMIN, before.YMIN);
  EXPECT_EQ(app->MapView.XSTEP, before.XSTEP);
  EXPECT_EQ(app->MapView.YSTEP, before.YSTEP);
}

TEST_F(MapMouse, APressInTheMapArmsNoProfileWindowDrag) {
  // The profile window last saw the pointer on a vertex of the intrusion.
  Model& M = app->WP.MODEL;
  const int v = M.IV1(2) + 2;
  app->HOV.IBODYHOV = 2;
  app->HOV.IVERTHOV = v;
  const REAL x = M.XVRT(v), z = M.ZVRT(v);
  for (int button : {KitLeftButton, KitRightButton}) {
    SCOPED_TRACE(button);
    const Point p = emptySpot();
    press(p, button);
    script->wait(250);
    move({p.x + 300, p.y - 300});
    release({p.x + 300, p.y - 300}, button);
    if (button == KitRightButton) script->button(2, 176);  // the click's View Properties
    play();
    EXPECT_EQ(app->drag, Drag::NONE);
    EXPECT_EQ(M.XVRT(v), x);
    EXPECT_EQ(M.ZVRT(v), z);
    EXPECT_TRUE(app->WP.LUNCHANGED);
  }
}

}  // namespace
}  // namespace shelltest
