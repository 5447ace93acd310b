// The straight line of a survey line: the least-squares line through its
// stations (or any set of map points) and its two end points.
#pragma once

#include "WBRKLib/Conventions.h"

namespace korveld {

// Fits the least-squares line through the points (X(i), Y(i)), i = 1..N:
// y regressed on x when the x range exceeds the y range, else x on y
// (points with a missing or non-numeric coordinate take no part). The end
// points are the feet of the perpendiculars from the points to that line
// with the smallest and the largest x (y when x is regressed on y): (XA, YA)
// the smaller, (XB, YB) the larger. When the points give no line (none
// usable, one point, or all on one spot along the chosen axis) the four
// outputs are left as they came.
void FitLineToPoints(const REAL* X, const REAL* Y, INTEGER N, REAL& XA, REAL& YA, REAL& XB, REAL& YB);

}  // namespace korveld
