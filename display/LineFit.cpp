// Least-squares line through map points.
#include "display/LineFit.h"

#include "WBRKLib/XYIsect.h"

#include <algorithm>
#include <cmath>

namespace korveld {

namespace {

// A coordinate the fit can use: a number of magnitude 1e15 or less (so the
// missing value 1e20 is left out, as the range scans of the library do).
bool usable(REAL v) { return !std::isnan(v) && std::fabs(v) <= 1.0e15f; }

}  // namespace

void FitLineToPoints(const REAL* X, const REAL* Y, INTEGER N, REAL& XA, REAL& YA, REAL& XB, REAL& YB) {
  if (N < 1) return;
  // The ranges of the points that take part.
  REAL xmin = 1.0e30f, xmax = -1.0e30f, ymin = 1.0e30f, ymax = -1.0e30f;
  for (INTEGER i = 0; i < N; ++i) {
    if (!usable(X[i]) || !usable(Y[i])) continue;
    xmin = std::min(xmin, X[i]);
    xmax = std::max(xmax, X[i]);
    ymin = std::min(ymin, Y[i]);
    ymax = std::max(ymax, Y[i]);
  }
  if (xmin > xmax || ymin > ymax) return;

  // Sums about the range minima (in double, so that coordinates of millions
  // of metres keep their metres).
  double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  INTEGER count = 0;
  for (INTEGER i = 0; i < N; ++i) {
    if (!usable(X[i]) || !usable(Y[i])) continue;
    const double dx = static_cast<double>(X[i]) - xmin;
    const double dy = static_cast<double>(Y[i]) - ymin;
    sx += dx;
    sy += dy;
    sxx += dx * dx;
    syy += dy * dy;
    sxy += dx * dy;
    ++count;
  }
  if (count < 1) return;
  sxy -= sx * sy / count;

  REAL x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the fitted line's ends
  const bool alongX = xmax - xmin > ymax - ymin;
  if (alongX) {
    sxx -= sx * sx / count;
    if (!(sxx > 0.0)) return;
    const double b = sxy / sxx;
    const double y0 = ymin + (sy - sx * b) / count;
    x1 = xmin;
    y1 = static_cast<REAL>(y0);
    x2 = xmax;
    y2 = static_cast<REAL>(y0 + b * (static_cast<double>(xmax) - xmin));
  } else {
    syy -= sy * sy / count;
    if (!(syy > 0.0)) return;
    const double b = sxy / syy;
    const double x0 = xmin + (sx - sy * b) / count;
    x1 = static_cast<REAL>(x0);
    y1 = ymin;
    x2 = static_cast<REAL>(x0 + b * (static_cast<double>(ymax) - ymin));
    y2 = ymax;
  }

  // The feet of the extreme points along the dominant axis.
  REAL lo = 1.0e20f, hi = -1.0e20f;
  REAL ax = XA, ay = YA, bx = XB, by = YB;
  for (INTEGER i = 0; i < N; ++i) {
    if (!usable(X[i]) || !usable(Y[i])) continue;
    REAL xf, yf;
    if (alongX)
      XISECT(X[i], Y[i], x1, y1, x2, y2, xf, yf);
    else
      YISECT(X[i], Y[i], x1, y1, x2, y2, xf, yf);
    const REAL along = alongX ? xf : yf;
    if (along < lo) {
      lo = along;
      ax = xf;
      ay = yf;
    }
    if (along > hi) {
      hi = along;
      bx = xf;
      by = yf;
    }
  }
  XA = ax;
  YA = ay;
  XB = bx;
  YB = by;
}

}  // namespace korveld
