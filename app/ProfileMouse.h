// The mouse in the profile window: what a press grabs from the hover state
// (the current drag, app/Interaction.h), the steps and ends of the drags of
// the model (a vertex, an edge, a body translated or turned about its pivot,
// a pivot point) and of a plot label, the selection and zoom boxes over the
// panes, the read-outs that refresh the hover state, and the pop-up menu of
// a right click. The current mode takes part through its handlers
// (app/PickModes.h); moves and releases in the map go to app/MapMouse.h.
//
// Drags are incremental: every move adds the pointer's movement since the
// previous message in model units and the anchor follows the pointer. A step
// that leaves the model illegal is shown (no-entry cursor) but not refused;
// the release puts back the last legal model (ModelBackup) and clears the
// model-error flag. Times come from the messages: a release under 300 ms
// after its press is a click; a turning body drag, the selection box and the
// zoom box start only at a move more than 200 ms after the press.
#pragma once

namespace korveld {

struct AppState;

// A press in the profile window (the loop has kept its time, window, button
// and position in A.PRESS, NXANCHOR, NYANCHOR). Unless a drag of the model
// runs, arms from the hover state: with the left button and no pick mode an
// edge drag (an edge under the pointer, no body vertex or pivot nearest) or
// a pivot drag; on a body vertex a vertex drag (left or middle button, and
// the left button in a pick mode) or, with the right button, a body drag
// (LDRAGROT when pivots are shown and the body has one, else LDRAGBODY).
// Split mode arms nothing.
void ProfileMousePressed(AppState& A);

// A release in any window: the current drag ends (the last legal model put
// back after an illegal step, the recalculation on detach, the redraw); then,
// in the profile window, a shown box is acted on or a click handled (right:
// the pop-up menu of what lies under the pointer, with the pick state; left:
// the current mode's click). With no drag, releases in the map go to the
// map's handler.
void MouseReleased(AppState& A);

// A move in any window: in the profile window the current drag's step, the
// rubber lines, the drags and boxes that wait for the button to be held and
// the read-outs (status bar, cursor, hover state); in the map the map's
// handler.
void MouseMoved(AppState& A);

// The read-outs of the pane under the pointer (status bar, cursor, hover
// state), for the modes that take the move.
void ProfileReadouts(AppState& A);

}  // namespace korveld
