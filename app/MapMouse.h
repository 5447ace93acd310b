// The mouse in the map window: the read-out of the pointer's easting and
// northing with the highlight of the profile line nearest to it, a click on
// a highlighted line making that profile current, the profile pop-up menu
// (right click on a line) and the map View Properties (right click
// elsewhere), the zoom box (LZOOM) and the line of the line projection
// (LPOLYLINE) while the left button is held. The polygon mode takes part
// through its handlers (app/PickModes.h).
//
// The loop keeps the press (time, window, button, anchor) before the press
// handler runs. A release under 300 ms after its press is a click; the box
// and the line start only at a move more than 200 ms after the press.
#pragma once

namespace korveld {

struct AppState;

// A press in the map window: the free end of a box or line starts at the
// anchor. Nothing of the profile window is armed.
void MapMousePressed(AppState& A);

// A release in the map window (no drag of the profile window running): a
// shown zoom box zooms the map (boxes of 50 window units or less in either
// direction are dropped), a shown projection line ends; a left click on the
// highlighted line makes its profile current (after the keep-changes
// question of the current one), a right click on it opens POPUP_PROFILE and
// leaves the profile in the pick state (IPICKPROF), a right click elsewhere
// opens the map's View Properties.
void MapMouseReleased(AppState& A);

// A move in the map window: the previous pointer highlight goes, the zoom
// box or projection line follows the pointer while the left button is held,
// and the read-out (status bar, nearest line highlighted, IHILITE) is
// written.
void MapMouseMoved(AppState& A);

}  // namespace korveld
