// New profiles drawn on the map from the scattered points: the line
// projection (a line dragged across the map) and the polygon point-and-click
// mode (a path clicked on the map). Both end in the Profile Line Finish
// dialog and the shared new-profile sequence (app/NewProfile.h): the new
// profile starts from the scratch profile's data parameters (those of the
// last scatter import), takes the scattered points gathered along the line
// or path as its stations, becomes current and counts as changed.
#pragma once

namespace korveld {

struct AppState;

// The line projection's release (LineProjectionReleased, app/PickModes.h)
// asks the keep-changes question of the current profile, then the finish
// dialog (direction hint from the line), and gathers the points within the
// gather band, ordered along the line from its western (southern) end.

// Polygon mode: a move in the map with no button held. While a path is
// being clicked, a rubber line follows the pointer from its last point.
void PolygonPointerMoved(AppState& A);

// Polygon mode: a left click in the map on no highlighted line. The first
// click starts a path; a click more than 10 window units from the last
// point draws the segment to it and makes it the last point; a click on the
// last point ends the path: a path of two or more points becomes a profile
// (the finish dialog with distances along the path, the points within the
// gather band of any segment, ordered along the path), after which the
// polygon mode ends. Whatever the outcome the path's drawing stays until
// the map is redrawn and the next click starts a new path; so does a click
// after the trace figure was erased or forgotten (a redraw, a command).
void PolygonClick(AppState& A);

}  // namespace korveld
