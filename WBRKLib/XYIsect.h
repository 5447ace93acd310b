// The foot of the perpendicular from a point to a line segment, used to
// project stations and scattered points onto a profile line and to find the
// line nearest the cursor. Single precision; a foot off the segment is marked
// with the missing value 1.0e20.
#pragma once

#include "WBRKLib/Conventions.h"

namespace korveld {

// The foot (XI, YI) of the perpendicular from (X, Y) to the segment
// (X1, Y1)-(X2, Y2). The dominant axis of the segment decides: when
// |X2 - X1| > |Y2 - Y1| XISECT gives the foot and YI becomes 1.0e20 when XI
// lies outside the closed range X1..X2; otherwise YISECT gives it and XI
// becomes 1.0e20 when YI lies outside Y1..Y2. A caller tests both outputs.
// A segment of zero length gives its point as the foot.
void ISECT(REAL X, REAL Y, REAL X1, REAL Y1, REAL X2, REAL Y2, REAL& XI, REAL& YI);

// The foot on the line through the two points, without a range test, for a
// segment that is not steep (X2 != X1): the perpendicular through (X, Y) has
// the direction (1, -1/s), s = (Y2 - Y1)/(X2 - X1), and is taken as vertical
// when |s| <= 0.001. For X2 = X1 the arithmetic divides by zero and the
// result is not a number.
void XISECT(REAL X, REAL Y, REAL X1, REAL Y1, REAL X2, REAL Y2, REAL& XI, REAL& YI);

// The same with the roles of x and y exchanged, for a segment that is not
// flat (Y2 != Y1); the perpendicular is taken as horizontal when
// |(X2 - X1)/(Y2 - Y1)| <= 0.001.
void YISECT(REAL X, REAL Y, REAL X1, REAL Y1, REAL X2, REAL Y2, REAL& XI, REAL& YI);

}  // namespace korveld
