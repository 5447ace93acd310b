// A graph's frame, its inward grid ticks and its outward ticks with numeric
// labels, on linear or logarithmic axes, drawn from the words of its
// GraphFrame. The drawing reports back in the record how far the frame and
// the labels reach (XDRAWMIN, XDRAWMAX, LABELEXT), so that the caller can
// place axis titles outside them.
//
// Everything is drawn through PLOTXY (moves and draws in plot units relative
// to the current pen origin) in the current colour; the caller sets the
// origin to the graph's (XORG, YORG) first.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/GraphFrame.h"

namespace korveld {

// Largest count of major divisions (or decades) a frame may have; a frame
// beyond it (damaged or foreign) is not drawn.
inline constexpr INTEGER MAX_FRAME_DIVISIONS = 500;
// Largest count of minor ticks per major division that is drawn; a larger
// count (damaged) draws no minor ticks.
inline constexpr INTEGER MAX_MINOR_TICKS = 100;

// Frame, grid ticks and labelled axes of G.
//  - Starts from G's XDRAWMIN, XDRAWMAX and LABELEXT and only widens them
//    (a caller that wants the extent of this drawing alone presets them).
//  - NX <= 0 suppresses every horizontal frame line; NY < 0 keeps only the
//    bottom and top ones and, with LYLABLEFT, labels both vertical edges.
//    NX and NY are stored back as their absolute values.
//  - Nothing is drawn (and words 14-16 stay as they were) when the total
//    length NX * |XLEN| or NY * |YLEN| is not a finite number, when the area
//    is 0, or when NX or NY exceeds MAX_FRAME_DIVISIONS.
//  - Frame lines are single when LTHIN is set or the frame is at most 12 by
//    7 page units, otherwise doubled (the copy 0.01 further right or up).
//  - Tick length T = 0.035 * sqrt(area), capped by TICKMAX (LTICKMAX), by
//    |0.2 * XLEN| (when x labels are drawn) and |0.2 * YLEN|; below 0.1 it
//    becomes 0.12. T is also the label unit H of the axis routines.
//  - XSTEP = 0 (YSTEP = 0) makes the x (y) labels logarithmic with NXMINOR
//    (NYMINOR) the exponent of the first decade; otherwise NXMINOR <= 0 asks
//    for ratio labels MIN * STEP^(i-1).
void GNGRID(GraphFrame& G);

// Linear horizontal axis of NX divisions of XLEN plot units from (X, Y):
// major ticks of length TICK (downwards with labels below for TICK >= 0,
// upwards with labels above for TICK < 0), NXMINOR minor ticks of half the
// length, labels 1.5 * H high centred on the ticks and thinned out when they
// would overlap. G.LABELEXT restarts at 1.0e30 and is lowered to every label
// baseline.
void LNHAX(REAL X, REAL Y, REAL TICK, REAL XMIN, REAL XSTEP, REAL XLEN, REAL H, INTEGER NXMINOR, INTEGER NX,
           GraphFrame& G);
// Linear vertical axis of NY divisions of YLEN from (X, Y): TICK > 0 ticks
// and right-justified labels to the left (lowering G.XDRAWMIN to the labels'
// left end), TICK <= 0 to the right (raising G.XDRAWMAX). Every label drawn;
// the end labels are moved inwards.
void LNVAX(REAL X, REAL Y, REAL TICK, REAL YMIN, REAL YSTEP, REAL YLEN, REAL H, INTEGER NYMINOR, INTEGER NY,
           GraphFrame& G);
// The width of the widest label LNVAX writes for the divisions YMIN, YSTEP,
// NYMINOR, NY with tick size H (nothing is drawn).
REAL LinearYLabelWidth(REAL YMIN, REAL YSTEP, REAL H, INTEGER NYMINOR, INTEGER NY);
// Logarithmic horizontal axis of NX decades of XLEN from exponent E0, at
// height Y from X (note the order). Decades beyond 10^3 either way are
// labelled as powers "10" with a raised exponent, the others as plain values.
// Lowers G.LABELEXT.
void LGHAX(REAL Y, REAL X, REAL TICK, REAL XLEN, REAL H, INTEGER E0, INTEGER NX, GraphFrame& G);
// Logarithmic vertical axis of NY decades of YLEN from exponent E0; widens
// G.XDRAWMIN / G.XDRAWMAX by its labels.
void LGVAX(REAL X, REAL Y, REAL TICK, REAL YLEN, REAL H, INTEGER E0, INTEGER NY, GraphFrame& G);

// Number of decimals for a label value: -1 for 0 and whole numbers, else 0
// from 100, 1 from 10, 2 from 1 and 3 below 1 (by magnitude).
INTEGER JSIG(REAL V);

}  // namespace korveld
