#include "app/MapMouse.h"

#include "app/AppState.h"
#include "app/CommandDispatch.h"
#include "app/PickModes.h"
#include "app/ProfileWindowShell.h"
#include "app/RubberFigures.h"
#include "app/ViewDialogCommands.h"
#include "WBRKLib/ZoomBox.h"
#include "display/DisplayCommon.h"
#include "display/MapView.h"
#include "kit/Kit.h"
#include "store/WorkingProfile.h"

#include <cstdlib>

namespace korveld {
namespace {

constexpr INTEGER CLICK_MS = 300;  // a release sooner than this after its press is a click
constexpr INTEGER HOLD_MS = 200;   // the box and the line start only after the button is held this long
constexpr INTEGER BOX_MIN = 50;    // a box this small (window units) in either direction is dropped
constexpr INTEGER HOVER_COLOUR = 3;

bool pressedInMap(const AppState& A) { return A.PRESS.IPRESSWIN == IWINMAP; }

bool isProfile(const AppState& A, INTEGER k) { return k >= 1 && k <= A.PL.NPROF; }

// The line last found nearest the pointer is drawn again (exclusive-or),
// which removes its highlight.
void removeHoverHighlight(AppState& A) {
  if (A.IHILITE <= 0) return;
  if (isProfile(A, A.IHILITE)) DrawProfileOnMap(A.PL.PROFILES(A.IHILITE), A.MapView, HOVER_COLOUR);
  A.IHILITE = 0;
}

// Easting, northing and the nearest profile in the status bar; that
// profile's line highlighted and its index left in IHILITE. A map that shows
// nothing (no profile, no scattered point) or has no usable axes has no
// coordinates to read out.
void readout(AppState& A) {
  if (A.PL.NPROF <= 0 && A.SC.NSCAT <= 0) return;
  if (!FrameXAxisUsable(A.MapView) || !FrameYAxisUsable(A.MapView)) return;
  INTEGER idum = 0, pick = 0;
  MapOdom(A.PL, PageXOfWindow(A.MAINMSG.X), PageYOfWindow(A.MAINMSG.Y), A.MapView, idum, pick, A.ICURPROF);
  A.IHILITE = isProfile(A, pick) ? pick : 0;
}

// Equal map scales after a zoom: the axis showing more world units per plot
// unit keeps its scale, the other gets longer divisions to match it.
void equaliseScales(GraphFrame& G) {
  if (G.XLEN == 0 || G.YLEN == 0 || G.XSTEP == 0 || G.YSTEP == 0) return;
  const REAL sx = G.XSTEP / G.XLEN, sy = G.YSTEP / G.YLEN;
  if (sx > sy) G.XLEN = G.XSTEP * G.YLEN / G.YSTEP;
  else if (sy > sx) G.YLEN = G.YSTEP * G.XLEN / G.XSTEP;
}

// The zoom box was let go (already erased; its end is the release).
void zoomBoxReleased(AppState& A) {
  if (std::abs(A.NXANCHOR - A.IXEND) <= BOX_MIN || std::abs(A.NYANCHOR - A.IYEND) <= BOX_MIN) return;
  if (!pressedInMap(A)) return;
  RememberMapZoom(A);
  ZOOMBOX(A.NXANCHOR, A.NYANCHOR, A.IXEND, A.IYEND, A.MapView);
  equaliseScales(A.MapView);
  RedrawMap(A);
  A.PL.LSAVED = false;  // the map's axes are kept in the database
}

// A left click on the highlighted line: its profile becomes current.
void selectHighlighted(AppState& A) {
  const INTEGER pick = A.IHILITE;
  if (A.ICURPROF >= 1) {
    SaveCurrentProfile(A.WP, A.PL, A.ICURPROF, A.LCANCEL);
    if (A.LCANCEL) return;
    ToggleCurrentHighlight(A, A);
    LeaveCurrentProfile(A.WP);
  }
  // The pointer's highlight gives way to the current profile's.
  removeHoverHighlight(A);
  A.ICURPROF = pick;
  ToggleCurrentHighlight(A, A);
  if (!TakeCurrentProfile(A, A, A, A.S)) return;
  RefillSelector(A, A);
  if (A.IWINPROF > 0) KitSelectWindow(A.IWINPROF);
}

void rightClick(AppState& A) {
  KitSelectWindow(IWINMAP);
  if (isProfile(A, A.IHILITE)) {
    A.PICK.IPICKPROF = A.IHILITE;
    A.PICK.IACTPROF = A.IHILITE;
    WMenuFloating(POPUP_PROFILE, A.MAINMSG.X, A.MAINMSG.Y, 0);
  } else {
    A.PICK.IPICKPROF = 0;
    MapViewPropertiesClick(A);
  }
}

}  // namespace

void MapMousePressed(AppState& A) {
  A.IXEND = A.NXANCHOR;
  A.IYEND = A.NYANCHOR;
}

void MapMouseMoved(AppState& A) {
  const INTEGER X = A.MAINMSG.X, Y = A.MAINMSG.Y;
  A.IXCUR = X;
  A.IYCUR = Y;
  removeHoverHighlight(A);
  const PressState& P = A.PRESS;
  const ModeHandlers& M = HandlersOf(A.mode);
  const bool held = P.LBUTTONDOWN && pressedInMap(A) && P.IPRESSBUTTON == KitLeftButton &&
                    A.MAINMSG.TIME - P.TPRESS > HOLD_MS;
  if (A.rubber.shows(Rubber::LRUBBERLINE) && !M.ownsRubberLine) {
    RubberLineTo(A, IWINMAP, X, Y);
  } else if (held && A.S.LZOOM) {
    RubberBoxTo(A, IWINMAP, X, Y);
  } else if (held && A.S.LPOLYLINE) {
    RubberLineTo(A, IWINMAP, X, Y);
  } else if (!P.LBUTTONDOWN && M.mapMove) {
    M.mapMove(A);
  }
  KitSelectWindow(IWINMAP);
  readout(A);
}

void MapMouseReleased(AppState& A) {
  const INTEGER X = A.MAINMSG.X, Y = A.MAINMSG.Y;
  const ModeHandlers& M = HandlersOf(A.mode);
  if (A.rubber.shows(Rubber::LRUBBERBOX)) {
    A.rubber.erase(Rubber::LRUBBERBOX);
    A.IXEND = X;
    A.IYEND = Y;
    zoomBoxReleased(A);
    return;
  }
  if (A.rubber.shows(Rubber::LRUBBERLINE) && !M.ownsRubberLine) {
    A.rubber.erase(Rubber::LRUBBERLINE);
    A.IXEND = X;
    A.IYEND = Y;
    if (pressedInMap(A) && A.S.LPOLYLINE) LineProjectionReleased(A);
    return;
  }
  A.IXEND = X;
  A.IYEND = Y;
  if (!pressedInMap(A) || A.MAINMSG.TIME - A.PRESS.TPRESS >= CLICK_MS) return;
  if (A.MAINMSG.VALUE1 == KitRightButton) {
    rightClick(A);
  } else if (A.MAINMSG.VALUE1 == KitLeftButton) {
    if (isProfile(A, A.IHILITE)) selectHighlighted(A);
    else if (M.mapLeftClick) M.mapLeftClick(A);
  }
}

}  // namespace korveld
