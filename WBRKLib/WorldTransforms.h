// World values to plot units of a GraphFrame and back, the range test, the
// clipped pen and the clamped rectangle fill.
//
// Plot units are page units measured from the graph origin (the pen origin a
// caller sets with PLOTXY(XORG, YORG, -3, G)); page units are absolute on the
// 10 x 8 page. The transforms read words 1-12, 17-24 and 28-29 of the frame;
// words 9-12 and 17-20 must have been derived by FINDAS (AxisScales.h).
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/GraphFrame.h"

namespace korveld {

// World x (y) to plot x (y). A NaN gives 0. Linear: XINT + XSCL * X.
// Logarithmic: XINT + XLEN * log10(|X| + 1e-20), the logarithm's term times
// XSCL when XSCL > 0 (it is 1 after FINDAS): values of either sign map by
// their magnitude, 0 to the position of 1e-20.
REAL PLOFX(REAL X, const GraphFrame& G);
REAL PLOFY(REAL Y, const GraphFrame& G);
void PLOF_XY(REAL X, REAL Y, REAL& PX, REAL& PY, const GraphFrame& G);

// Absolute page x (y) to world x (y): Q = P - XINT - XORG, linear Q / XSCL,
// logarithmic 10^(Q / XLEN) (Q / XLEN divided further by XSCL when XSCL > 0).
// On an axis without a scale (XSCL = 0 or not finite on a linear axis, XLEN
// = 0 or not finite on a logarithmic one; see FINDASX for damaged frames) the
// result is the axis start: XMIN, or 10^NXMINOR.
REAL XOFPL(REAL P, const GraphFrame& G);
REAL YOFPL(REAL P, const GraphFrame& G);

// World units per plot unit: SX = XSTEP / XLEN, SY = YSTEP / YLEN; 1 on a
// logarithmic axis; 0 for a linear axis of length 0 or a damaged one whose
// ratio is not finite.
void GET_WSCL(REAL& SX, REAL& SY, const GraphFrame& G);

// The world point lies within both axis ranges, ends included: linear
// XMIN .. XMIN + NX * XSTEP (the other way round for XSTEP <= 0), logarithmic
// 10^NXMINOR .. 10^(NX + NXMINOR); y likewise. A NaN coordinate is not
// rejected. A damaged linear axis whose start or end is NaN (a NaN start or
// step) has no range: every point is outside it.
bool LINGRAPH(REAL X, REAL Y, const GraphFrame& G);

// The clipped pen. PCLIP sets its window (pen coordinates, the units passed
// to PLOTXY) and turns clipping on; NOCLIP turns it off and marks the window
// unbounded (for the dashed line) until the next PCLIP; PLOTCP with IPEN 1
// turns it off too (without that mark).
void PCLIP(REAL XMIN, REAL XMAX, REAL YMIN, REAL YMAX);
void NOCLIP();

// PLOTXY through the clip window. With clipping off, or IPEN not 2 or 3,
// PLOTXY is called unchanged (IPEN 2 or 3 also record the point as the last
// one, inside). With clipping on: a move to an inside point moves the pen, to
// an outside point does nothing; a draw between two inside points draws, any
// other draw is clipped to the window (the pen moves to the clipped start
// first when the last point was outside) and draws nothing when nothing is
// left. A curve must start with a move or with a point known to be inside.
void PLOTCP(REAL X, REAL Y, INTEGER IPEN, GraphFrame& G);
void PLOTCP(REAL X, REAL Y, INTEGER IPEN);

// Clips all drawing that follows (lines, fills, text; through the kit) to
// the inside of G's frame: 0..NX * XLEN by 0..NY * YLEN from G's origin
// XORG, YORG (page units, the pen's factors applied), the frame's own lines
// left as they are; until NOFRAMECLIP or the next initialisation of the
// page. A frame of no area, or one whose axes FINDAS could not scale (an
// empty clip window XCLIPMIN..XCLIPMAX or YCLIPMIN..YCLIPMAX), clips nothing.
void FRAMECLIP(const GraphFrame& G);
void NOFRAMECLIP();

// The clipped pen's state (read only), for drawing that follows its window.
struct ClipState {
  REAL XMIN = 0, XMAX = 0, YMIN = 0, YMAX = 0;  // window of the last PCLIP
  bool on = false;          // clipping is on
  bool unbounded = false;   // NOCLIP was called since the last PCLIP
  REAL XLAST = 0, YLAST = 0;  // last point given to PLOTCP with pen 2 or 3
  bool lastInside = false;    // it lay inside the window
};
const ClipState& clipState();
// Back to the state at program start: clipping off (tests).
void resetClipState();

// Clip the segment (X1, Y1)-(X2, Y2) to the rectangle XMIN..XMAX by
// YMIN..YMAX. OK false when nothing is left; the ends are written back only
// when OK. A segment lying on the right or top edge itself is dropped.
void CLIPLN(REAL& X1, REAL& Y1, REAL& X2, REAL& Y2, REAL XMIN, REAL XMAX, REAL YMIN, REAL YMAX, bool& OK);
// Clip a segment against one limit of its first coordinate: LLOW keeps A >= LIM,
// otherwise A <= LIM (where both ends at or above LIM are rejected). A cut end
// gets A = LIM and B on the segment. Written back only when OK.
void CLIP2(REAL& A1, REAL& B1, REAL& A2, REAL& B2, REAL LIM, bool LLOW, bool& OK);

// Filled rectangle in colour ICOL, corners in plot units (X1 <= X2, Y1 <= Y2
// expected), clamped to the clip window of G: when XCLIPMIN < XCLIPMAX, X1 is
// raised to XCLIPMIN and X2 lowered to XCLIPMAX; if they are then nearly
// equal nothing is drawn and the routine returns (R unchanged); y likewise.
// Then R = X2 - X1 and the rectangle is filled (FIL_RECT). The clamped
// corners are returned. A rectangle wholly outside the window is not tested
// for: it is drawn between the nearer window edge and its far corner.
void GNFILL(REAL& X1, REAL& Y1, REAL& X2, REAL& Y2, REAL& R, INTEGER ICOL, const GraphFrame& G);

// Two pointer positions (window units 0..10000, y down) to world points.
void LINEBACK(INTEGER MX1, INTEGER MY1, INTEGER MX2, INTEGER MY2, REAL& X1, REAL& Y1, REAL& X2, REAL& Y2,
              const GraphFrame& G);

// Keep words 3-12 and 21-24 of G in a private store, and put them back.
void GTODPL(const GraphFrame& G);
void DPLTOG(GraphFrame& G);

}  // namespace korveld
