// The mouse in the profile window: what lies under the pointer (the hover
// state, refreshed by the read-outs on every move), what a press grabs, the
// drags of the model that follow (a vertex, an edge, a whole body translated
// or turned about its pivot, a pivot point), the right-button selection box
// and the zoom box over the panes, and the pop-up menu a right click opens on
// what lies under the pointer.
//
// Drags are incremental: every move adds the pointer's movement since the
// previous message, converted to model units with the section's scales, and
// the anchor follows the pointer. A step that leaves the model illegal is
// shown (no-entry cursor, the dragged body in the bad-model colour) but not
// refused; the copy of the last legal model (ModelBackup) is put back when
// the button is released, and the model-error flag is cleared with it, so
// that the calculations work again. With AutoCalculate While Moving each
// step recalculates the synthetic curve; with AutoCalculate on Detach the
// release does.
//
// Timing by the messages' times: a release less than 300 ms after its press
// is a click; a turning body drag, the selection box and the zoom box start
// only at a move more than 200 ms after the press.
//
// The map window's mouse, the clicks of the pick modes and digitising and
// the plot labels are handled elsewhere (app/MapMouse.h, app/LabelMouse.h,
// and the hooks of app/PendingCommands.h); these
// handlers hand them the messages at the points where they take part. A
// press in the map window never arms a drag of the profile window.
#pragma once

namespace korveld {

struct AppState;

// A press in the profile window. The loop has already kept the press time,
// window, button and position (A.PRESS, NXANCHOR, NYANCHOR). Arms, from the
// hover state: with the left button (no pick mode) an edge drag when an edge
// is under the pointer and no body vertex or pivot is nearest, else a pivot
// drag on a pivot; on a body vertex a vertex drag (left or middle button,
// and the left button in a pick mode) or a body drag (right button):
// turning about the pivot when pivots are shown and the body has one, else
// translating. In split mode nothing is armed. Nothing is armed while a drag
// runs.
void ProfileMousePressed(AppState& A);

// A release in any window. Ends a running drag (the last legal model put
// back after an illegal step, the recalculation on detach, the window
// redrawn); then, in the profile window, a shown selection or zoom box is
// acted on, or a click (under 300 ms) is handled: the right button opens the
// pop-up menu of what lies under the pointer and records the pick state, the
// left button goes to the click handling of the pick modes. Releases in the
// map window go to the map's handler.
void MouseReleased(AppState& A);

// A move in any window. In the profile window: the step of the running
// drag, the rubber figures, the arming of the drags and boxes that wait for
// the button to be held, then the read-outs of the pane under the pointer
// (status bar, cursor, hover state). Moves in the map window go to the
// map's handler.
void MouseMoved(AppState& A);

}  // namespace korveld
