// What each mode (app/Interaction.h) does with the mouse. The mouse handlers
// of the profile window (app/ProfileMouse.h) and the map (app/MapMouse.h)
// call the entry of the current mode at the points where a mode takes part;
// an empty entry leaves the common handling to run.
#pragma once

#include "app/Interaction.h"

namespace korveld {

struct AppState;

struct ModeHandlers {
  using Handler = void (*)(AppState&);
  // Profile window, a move with no vertex drag: the mode's rubber line and
  // read-out, in place of the rubber line, drag steps and read-outs.
  Handler profileMove = nullptr;
  // Profile window, a release that ends no drag: in place of the end of the
  // rubber line and the click handling (IXEND, IYEND hold the release).
  Handler profileRelease = nullptr;
  // Profile window, a left click (a release under 300 ms after its press,
  // after the end of any drag it ended).
  Handler profileLeftClick = nullptr;
  // Map window, a move with no button held, before the read-out.
  Handler mapMove = nullptr;
  // Map window, a left click on no highlighted profile line.
  Handler mapLeftClick = nullptr;
  // The mode keeps its own rubber line: a press does not erase it, it does
  // not follow the pointer by itself and a release does not end it.
  bool ownsRubberLine = false;
};

// The handlers of mode M.
const ModeHandlers& HandlersOf(Mode m);

// The line projection (the LPOLYLINE setting): the release that ends the
// line drawn on the map from the press (the line is already erased; IXEND,
// IYEND hold its end): the scattered points near it become a new profile.
void LineProjectionReleased(AppState& A);

}  // namespace korveld
