#include "WBRKLib/XYIsect.h"

#include <cmath>

namespace korveld {

void XISECT(REAL X, REAL Y, REAL X1, REAL Y1, REAL X2, REAL Y2, REAL& XI, REAL& YI) {
  const REAL dx = X2 - X1;
  const REAL dy = Y2 - Y1;
  const REAL s = dy / dx;
  const REAL h = 0.1f * dx;
  // A second point Q of the perpendicular through (X, Y).
  REAL qx, qy;
  if (std::fabs(s) > 0.001f) {
    qx = X + h;
    qy = Y - h / s;
  } else {
    qx = X;
    qy = Y + h;
  }
  const REAL ex = qx - X;
  const REAL ey = qy - Y;
  // The segment's line dy*x - dx*y = c1 meets the perpendicular ey*x - ex*y = c2.
  const REAL c1 = dy * X1 - dx * Y1;
  const REAL c2 = ey * X - ex * Y;
  const REAL d = ey * dx - dy * ex;
  XI = (c2 * dx - c1 * ex) / d;
  YI = (c2 * dy - c1 * ey) / d;
}

void YISECT(REAL X, REAL Y, REAL X1, REAL Y1, REAL X2, REAL Y2, REAL& XI, REAL& YI) {
  // The mirror image in x and y: exchanging the coordinates only flips signs
  // in the formulas, so the results are the same operations bit for bit.
  XISECT(Y, X, Y1, X1, Y2, X2, YI, XI);
}

void ISECT(REAL X, REAL Y, REAL X1, REAL Y1, REAL X2, REAL Y2, REAL& XI, REAL& YI) {
  if (X1 == X2 && Y1 == Y2) {
    // No direction, so no perpendicular: the segment is its one point.
    XI = X1;
    YI = Y1;
    return;
  }
  if (std::fabs(X2 - X1) > std::fabs(Y2 - Y1)) {
    XISECT(X, Y, X1, Y1, X2, Y2, XI, YI);
    const REAL lo = X1 < X2 ? X1 : X2, hi = X1 < X2 ? X2 : X1;
    if (XI < lo || XI > hi) YI = MISSING;
  } else {
    YISECT(X, Y, X1, Y1, X2, Y2, XI, YI);
    const REAL lo = Y1 < Y2 ? Y1 : Y2, hi = Y1 < Y2 ? Y2 : Y1;
    if (YI < lo || YI > hi) XI = MISSING;
  }
}

}  // namespace korveld
