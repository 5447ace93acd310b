// The zoom box: a box dragged over a graph becomes the graph's new axes. The
// world range under the box is laid out with nice divisions on the same total
// axis lengths, so the graph keeps its place and size on the page and shows
// the boxed range enlarged. Undoing a zoom is the caller's (keep a copy of the
// frame from before).
//
// Pointer positions are window units 0..10000 with y down; the page point of
// (MX, MY) is (MX * 10 / 10000, (10000 - MY) * 8 / 10000).
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/GraphFrame.h"

namespace korveld {

// New x and y axes from two opposite corners of the box (either order). A
// linear axis gets LINNX over the boxed world range; a reversed one (negative
// step) stays reversed and starts at the upper end of the new range. A
// logarithmic axis gets LOGNX's decades (at least one), its step unchanged.
// The total lengths NX * XLEN and NY * YLEN are kept (with their signs), then
// the scales are derived again (FINDASX, FINDASY).
// An axis that cannot be zoomed is left exactly as it was: one whose scale is
// damaged (see FINDASX), whose length per division is 0, or whose division
// count lies outside 1..500.
void ZOOMBOX(INTEGER MX1, INTEGER MY1, INTEGER MX2, INTEGER MY2, GraphFrame& G);
// The x axis alone, and the y axis alone. Unlike ZOOMBOX these do not keep a
// reversed axis reversed: the new axis runs upwards from its start.
void ZOOMBOXX(INTEGER MX1, INTEGER MX2, GraphFrame& G);
void ZOOMBOXZ(INTEGER MY1, INTEGER MY2, GraphFrame& G);

}  // namespace korveld
