// The shell started on the test survey with GRAV-100 current and its
// profile window open, and pointer positions over the panes for the mouse
// tests: messages of the profile window are queued with move, press and
// release (each 10 ms after the one before unless a wait comes between) and
// play() runs them through the loop.
//
// GRAV-100 of the test survey: body 1 a basin near the surface (no pivot),
// body 2 an elliptic intrusion of 10 vertices with a pivot at its centre,
// body 3 the basement layer; tests find vertices by the survey's names of
// their places (vertex(survey::INTRUSION_WEST)).
#pragma once

#include "app/SurveyShell.h"

#include "WBRKLib/WorldTransforms.h"
#include "display/DisplayCommon.h"
#include "support/TestSurvey.h"

#include <cmath>
#include <utility>

namespace shelltest {

using survey::BASIN;
using survey::INTRUSION;
using survey::BASEMENT;

struct Point {
  int x, y;
};

class SurveyProfileWindow : public SurveyShell {
protected:
  Model& model() { return app->WP.MODEL; }
  const GraphFrame& section() { return app->WP.PFLEAXIS(1); }

  // The pointer (window units) over the world point (x, z) of the section.
  Point at(REAL x, REAL z) { return pointer(x, z, section()); }
  Point atVertex(int v) { return at(model().XVRT(v), model().ZVRT(v)); }
  // The vertex of the working model at a named place of the survey (0: none).
  int vertex(build::Pt p) { return build::vertexAt(model(), p); }
  // The pointer over the world point (x, y) of the first data pane.
  Point atData(REAL x, REAL y) { return pointer(x, y, app->WP.PFLSAXIS(1)); }
  Point atStation(int i) { return atData(app->WP.PLINSTAT(i), app->WP.PLINDAT(i, 1)); }
  // The world point under a pointer position in the section.
  std::pair<REAL, REAL> world(Point p) {
    return {XOFPL(PageXOfWindow(p.x), section()), YOFPL(PageYOfWindow(p.y), section())};
  }

  void move(Point p) { script->mouse(KitMouseMove, p.x, p.y, 0, win); }
  void press(Point p, int button = KitLeftButton) { script->mouse(KitMouseButDown, p.x, p.y, button, win); }
  void release(Point p, int button = KitLeftButton) { script->mouse(KitMouseButUp, p.x, p.y, button, win); }
  // A box from A to B: the button held at A long enough to start it, the
  // pointer moved to B and the button let go there.
  void drawBox(Point a, Point b, int button = KitLeftButton) {
    move(a);
    press(a, button);
    script->wait(250);
    move(b);
    release(b, button);
  }
  void play() {
    while (!script->scriptDone()) {
      KitWaitMessage(app->IMSGTYPE, app->MAINMSG);
      HandleMessage(*app);
    }
  }


private:
  static Point pointer(REAL x, REAL y, const GraphFrame& F) {
    const REAL px = F.XORG + PLOFX(x, F), py = F.YORG + PLOFY(y, F);
    return {static_cast<int>(std::lround(px * 1000.0f)), static_cast<int>(std::lround(10000.0f - py * 1250.0f))};
  }
};

}  // namespace shelltest
