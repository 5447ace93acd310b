#include "WBRKLib/NumericTests.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace korveld {
namespace {

REAL clampCoord(REAL v) {
  const REAL limit = 1.0e8f;
  if (std::fabs(v) > limit) return v > 0.0f ? limit : -limit;
  return v;
}

bool nanBits(std::uint32_t w) {
  return (w & 0x7f800000u) == 0x7f800000u && (w & 0x007fffffu) != 0;
}

}  // namespace

INTEGER INSIDE(REAL XP, REAL YP, const REAL* X, const REAL* Y, INTEGER N) {
  if (N < 1) return 0;
  const REAL px = clampCoord(XP);
  const REAL py = clampCoord(YP);
  // Sum of the signed angles that the edges subtend at the point.
  REAL sum = 0.0f;
  REAL ax = clampCoord(X[N - 1]);
  REAL ay = clampCoord(Y[N - 1]);
  for (INTEGER i = 0; i < N; ++i) {
    const REAL bx = clampCoord(X[i]);
    const REAL by = clampCoord(Y[i]);
    if (bx == ax && by == ay) continue;  // repeated vertex: no edge
    const REAL a1 = ax - px, a2 = ay - py;
    const REAL b1 = bx - px, b2 = by - py;
    const REAL d2 = (a1 * a1 + a2 * a2) * (b1 * b1 + b2 * b2);
    if (d2 <= 0.0f) return -1;  // the point is a vertex
    const REAL cross = (ax - bx) * (by - py) - (ay - by) * (bx - px);
    if (std::isnan(d2)) return 0;
    const REAL dot = a1 * b1 + a2 * b2;
    REAL c = dot / std::sqrt(std::fabs(d2) + 1.0e-30f);
    if (c > 1.0f) c = 1.0f;
    if (c < -1.0f) c = -1.0f;
    const REAL angle = std::acos(c);
    if (cross == 0.0f) {
      // On the edge's line: between A and B the vectors to them point apart
      // (a half turn); beyond the edge they point the same way and the edge
      // adds nothing. The sign of the dot product decides, because rounding
      // can leave a small angle where the exact one is 0.
      if (angle != 0.0f && !(dot > 0.0f)) return -1;
    } else if (angle != 0.0f) {
      sum = sum + angle * cross / std::fabs(cross);
    }
    ax = bx;
    ay = by;
  }
  return static_cast<INTEGER>(std::fabs(sum / 6.28319f) + 0.5f);
}

PolygonBox::PolygonBox(const REAL* X, const REAL* Y, INTEGER N) {
  if (N < 1) return;
  REAL x0 = clampCoord(X[0]), x1 = x0, y0 = clampCoord(Y[0]), y1 = y0;
  for (INTEGER i = 0; i < N; ++i) {
    const REAL x = clampCoord(X[i]), y = clampCoord(Y[i]);
    if (std::isnan(x) || std::isnan(y)) return;
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  // Outside the widened box a point is farther from every edge than the
  // rounding of the edge tests can reach (about 1e-7 of the box's size), so
  // no edge finds it on itself and the angles sum to no turn. The margin's
  // fourth power (the product of two squared distances) must stay a normal
  // single-precision number.
  const REAL margin = 1.0e-3f * ((x1 - x0) + (y1 - y0));
  if (!(margin >= 1.0e-8f)) return;
  xmin_ = x0 - margin;
  xmax_ = x1 + margin;
  ymin_ = y0 - margin;
  ymax_ = y1 + margin;
  usable_ = true;
}

bool PolygonBox::surelyOutside(REAL XP, REAL YP) const {
  if (!usable_) return false;
  const REAL x = clampCoord(XP), y = clampCoord(YP);
  return x < xmin_ || x > xmax_ || y < ymin_ || y > ymax_;
}

bool LNLYEQ(REAL A, REAL B) {
  if (std::isnan(A) || std::isnan(B)) return false;
  if (A == B) return true;
  const REAL tol = 1.0e-6f;
  if (A == 0.0f) return std::fabs(B) < tol;
  if (B == 0.0f) return std::fabs(A) < tol;
  if (A == -B) return false;
  const REAL s = A + B;
  REAL q;
  if (std::isinf(s) && std::isfinite(A) && std::isfinite(B)) {
    // The sum of two large finite values overflowed: halve before adding
    // (exact scaling by two, so the quotient is the one intended).
    q = (A - B) / (0.5f * A + 0.5f * B);
  } else {
    q = 2.0f * (A - B) / s;
  }
  return std::fabs(q) <= tol;  // a NaN quotient gives false
}

bool LEQNAN(REAL X) { return nanBits(std::bit_cast<std::uint32_t>(X)); }

bool LEQNANQ(const void* X) {
  std::uint32_t w[2];
  std::memcpy(w, X, sizeof w);
  return nanBits(w[0]) || nanBits(w[1]);
}

void FINDNX(const REAL* X, INTEGER N, REAL& XMIN, REAL& XMAX) {
  const REAL big = 1.0e15f;
  const REAL small = 1.0e-30f;
  for (INTEGER i = 0; i < N; ++i) {
    const REAL v = X[i];
    if (LEQNAN(v)) continue;
    const REAL m = std::fabs(v);
    if (m > big) continue;
    if (v != 0.0f && m < small) continue;
    if (v > XMAX) XMAX = v;
    if (v < XMIN) XMIN = v;
  }
}

}  // namespace korveld
