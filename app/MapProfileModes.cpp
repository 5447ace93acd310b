#include "app/MapProfileModes.h"

#include "app/AppState.h"
#include "app/MenuState.h"
#include "app/NewProfile.h"
#include "app/PickModes.h"
#include "app/ProfileWindowShell.h"
#include "app/RubberFigures.h"
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/RubberBands.h"
#include "dialogs/ProfileSelector.h"
#include "display/DisplayCommon.h"
#include "display/LineProjection.h"
#include "display/MapView.h"
#include "kit/Kit.h"

#include <cmath>
#include <functional>
#include <vector>

namespace korveld {
namespace {

constexpr INTEGER CLOSE_UNITS = 10;   // a click this near the last point ends the path
constexpr INTEGER ALONG_PATH = 101;   // finish-dialog hint: distances along the path, fixed

// Makes the new profile P, asking FINISH for its name and options: true
// when it was made.
using Projection = std::function<bool(Profile& P, const FinishLineDialog& FINISH)>;

// A new profile from the scattered points, made by PROJECT; true when it
// was added.
bool addProjectedProfile(AppState& A, const Projection& project) {
  // The map keeps the zoom the line was drawn in: the new profile lies among
  // the points shown.
  const GraphFrame zoom = A.MapView;
  const bool added = AddProfile(
      A, A, A, A, A.S,
      [&](Profile& P) {
        // The data parameters of the last scatter import (a record without
        // arrays); before any, a gravity profile.
        P = A.TEMPPROF;
        P.NSTAT = 0;
        P.PNAME = "";
        if (P.DTYPE.trimmedView().empty()) P.DTYPE = "Gravity Data";
        return true;
      },
      [&](Profile& P) {
        KitSelectWindow(IWINMAP);
        PLOTXY(A.MapView.XORG, A.MapView.YORG, -3, A.MapView);
        const FinishLineDialog finish = [&](REAL e1, REAL n1, REAL e2, REAL n2, INTEGER h) {
          INTEGER cancel = -1;
          FinishProfileLine(P.PNAME, A.PL, e1, n1, e2, n2, cancel, h, A.MapView, A.S);
          return cancel == 0;
        };
        return project(P, finish);
      });
  if (added) {
    A.WP.LUNCHANGED = false;  // a new profile counts as changed
    A.MapView = zoom;
    KitSelectWindow(IWINMAP);
    RedrawMap(A);
  }
  return added;
}

// The polygon being clicked: its points, and the trace figure shown (the
// last segment drawn; nothing drawn after the first click).
bool pathRunning(const AppState& A) { return A.rubber.shows(Rubber::LTRACESHOWN) && !A.POLY.IX.empty(); }

void noDrawing(INTEGER, INTEGER, INTEGER, INTEGER) {}

void forgetPath(AppState& A) {
  A.POLY.IX.clear();
  A.POLY.IY.clear();
  A.rubber.forget(Rubber::LTRACESHOWN);
}

}  // namespace

void LineProjectionReleased(AppState& A) {
  addProjectedProfile(A, [&A](Profile& P, const FinishLineDialog& finish) {
    return !ProjectOntoLine(A.IXEND, A.IYEND, A.NXANCHOR, A.NYANCHOR, A.MapView, A.SC, A.S, P, finish);
  });
}

void PolygonPointerMoved(AppState& A) {
  PolygonTrace& T = A.POLY;
  if (!pathRunning(A)) return;
  T.IXRUB = A.MAINMSG.X;
  T.IYRUB = A.MAINMSG.Y;
  A.rubber.show(Rubber::LRUBBERLINE, IWINMAP, T.IX.back(), T.IY.back(), T.IXRUB, T.IYRUB);
}

void PolygonClick(AppState& A) {
  PolygonTrace& T = A.POLY;
  const INTEGER X = A.MAINMSG.X, Y = A.MAINMSG.Y;
  KitSelectWindow(IWINMAP);
  if (!pathRunning(A)) {
    T.TRACE.NTRACE = 0;
    T.IX.assign(1, X);
    T.IY.assign(1, Y);
    A.rubber.erase(Rubber::LRUBBERLINE);
    A.rubber.traceShown(IWINMAP, X, Y, X, Y, noDrawing);
    return;
  }
  A.rubber.erase(Rubber::LRUBBERLINE);
  SET_COL(RUBBER_COLOUR);
  INTEGER lx = T.IX.back(), ly = T.IY.back();
  const double dx = X - lx, dy = Y - ly;
  if (std::sqrt(dx * dx + dy * dy) > CLOSE_UNITS) {
    TraceRubberLine(lx, ly, X, Y, T.TRACE);
    A.rubber.traceShown(IWINMAP, T.IX.back(), T.IY.back(), X, Y, RUBBERLINE);
    T.IX.push_back(X);
    T.IY.push_back(Y);
    return;
  }
  if (A.PRESS.IPRESSWIN != IWINMAP) return;

  // The path ends here; its drawing stays until the map is redrawn.
  std::vector<REAL> xp, yp;
  for (std::size_t k = 0; k < T.IX.size(); ++k) {
    xp.push_back(MapEastOfWindow(T.IX[k], A.MapView));
    yp.push_back(MapNorthOfWindow(T.IY[k], A.MapView));
  }
  forgetPath(A);
  if (xp.size() < 2) return;
  const bool added = addProjectedProfile(A, [&](Profile& P, const FinishLineDialog& finish) {
    return !ProjectOntoPath(xp, yp, ALONG_PATH, A.MapView, A.SC, A.S, P, finish);
  });
  if (!added) return;
  A.endMode(Mode::LPOLYPICK);
  KitSelectWindow(IWINMAP);
  MapModeChecks(A, A.S);
}

}  // namespace korveld
