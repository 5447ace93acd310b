// Axis layout and scales of a GraphFrame: nice divisions over a world range
// (LINNX, LOGNX, LOG2NX, X_AXIS, Y_AYIS), the scales, intercepts and clip
// window derived from a frame's lengths, starts, steps and counts (FINDAS,
// FINDASX, FINDASY), and copies of one axis between frames.
//
// FINDAS must run after any change of a frame's words 3-8, 21-24 or 28-29 and
// before any transform (WorldTransforms.h) reads words 9-12 and 17-20. After
// X_AXIS / Y_AYIS (or LINNX / LOGNX written into the words) and FINDAS, the
// transforms map the axis ends to the frame ends.
//
// Damaged frames (they can come from a damaged database file) never divide by
// zero or loop: see FINDASX and LINNX for what happens then.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/GraphFrame.h"

namespace korveld {

// Nice linear divisions covering XMIN..XMAX: start XSTART, step XSTEP, N
// major divisions (at most 5; N is halved and the step doubled while N > 5)
// and NMINOR = 5 minor divisions per major one. Examples: 0..1 gives 0, 0.5,
// 2; -3..7 gives -5, 2.5, 5; 123..456 gives 100, 100, 4.
// An empty range (XMIN = XMAX) is first widened by 10 on each side (5..5
// gives -5, 5, 4); a reversed or NaN range is laid out as 0..1.
// The working values are doubles, so narrow ranges far from zero are laid out
// exactly before the results are stored as REAL. The layout always ends and
// stays finite: a range with an infinite end or an end beyond 1e30 in
// magnitude is laid out as 0..1 (as a NaN range); a range narrower than 1e-30
// counts as empty; an empty range too large for a widening by 10 to show in
// REAL is widened by about a millionth of its value instead; a walk or count
// of more than 1000 steps is made in one jump (same result). N is always at
// least 1 and XSTEP is never 0.
void LINNX(REAL XMIN, REAL XMAX, REAL& XSTART, REAL& XSTEP, INTEGER& N, INTEGER& NMINOR);

// Decade exponents NLO < NHI enclosing |XMIN|..|XMAX| (0.5..200 gives -1, 3;
// 3..3 gives 0, 1). Always at least one decade. A NaN or infinite end counts
// as 1 (exponent 0).
void LOGNX(REAL XMIN, REAL XMAX, INTEGER& NLO, INTEGER& NHI);
// The same in powers of 2, on the signed values, without widening an empty
// range. An end that is not a positive finite number counts as 1.
void LOG2NX(REAL XMIN, REAL XMAX, INTEGER& NLO, INTEGER& NHI);

// Lay out the x axis of G over XMIN..XMAX: linear (XLOG clear) by LINNX into
// XMIN, XSTEP, NX, NXMINOR; logarithmic by LOGNX: XSTEP = 0, NXMINOR = the
// first decade's exponent, NX = the number of decades. The scales are not
// derived again (call FINDAS after). Y_AYIS does the same for the y words.
void X_AXIS(REAL XMIN, REAL XMAX, GraphFrame& G);
void Y_AYIS(REAL YMIN, REAL YMAX, GraphFrame& G);

// Scales, intercepts and clip window of the x axis:
//   linear:      XSCL = XLEN / XSTEP, XINT = -XMIN * XSCL
//   logarithmic: XSCL = 1, XINT = -XLEN * NXMINOR
//   clip window: -0.001 .. XLEN * NX + 0.001; when XLEN < 0 instead
//                XLEN * NX + 0.001 - 0.102 .. -0.051.
// FINDASY does the same for y, except that for YLEN < 0 the clip window is
// YLEN * NY + 0.001 .. -0.001.
// A damaged axis, one that cannot be scaled (a linear axis whose step is 0 or
// not finite, or whose XMIN is not finite; a length that is not finite; or a
// scale, intercept or total length NX * XLEN that comes out not finite), gets
// XSCL = XINT = 0 (every world value maps to the axis origin) and an empty
// clip window 0 .. 0, so that the series plots draw nothing in it; the
// inverse transforms then give the axis start. NX itself is only multiplied
// here (a count of 0 gives a clip window of +-0.001; a negative one, which
// the grid drawing reads as "no horizontal lines", is used as it stands).
void FINDAS(GraphFrame& G);
void FINDASX(GraphFrame& G);
void FINDASY(GraphFrame& G);

// True when the x (or y) axis of G can be scaled (see FINDASX).
bool axisScalableX(const GraphFrame& G);
bool axisScalableY(const GraphFrame& G);

// Copies of one axis, destination first:
//   COPYXAXIS   words 28, 1, 3, 7, 21, 23, 5, 9, 11
//   COPYYAXIS   words 29, 2, 4, 8, 22, 26, 27, 24, 6, 10, 12
//   COPYXAXISY  the y words of GSRC into the x words of GDEST
//   COPYYAXISX  the x words of GSRC into the y words of GDEST
// (the clip window is not copied: run FINDAS on GDEST).
void COPYXAXIS(GraphFrame& GDEST, const GraphFrame& GSRC);
void COPYYAXIS(GraphFrame& GDEST, const GraphFrame& GSRC);
void COPYXAXISY(GraphFrame& GDEST, const GraphFrame& GSRC);
void COPYYAXISX(GraphFrame& GDEST, const GraphFrame& GSRC);

}  // namespace korveld
