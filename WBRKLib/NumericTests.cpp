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

INTEGER InsideByCrossings(REAL XP, REAL YP, const REAL* X, const REAL* Y, INTEGER N) {
  if (N < 1) return 0;
  if (N > 4096) return INSIDE_UNDECIDED;
  const REAL fpx = clampCoord(XP), fpy = clampCoord(YP);
  if (std::isnan(fpx) || std::isnan(fpy)) return INSIDE_UNDECIDED;
  const double px = fpx, py = fpy;
  // The angle sum works on the single-precision differences of the point and
  // the vertices, each exact to a relative u, so each edge's angle is the
  // true one of the same vertices to rounding of the angle's cosine (a few
  // u, which acos magnifies only near 0 and a half turn), unless the sign of
  // the cross product can come out wrong: then the edge may add its angle
  // with the wrong sign, or, at half a turn, find the point on itself.
  constexpr double u = 5.9604644775390625e-08;  // 2^-24
  double bound = 0.0, turned = 0.0;
  INTEGER winding = 0;
  REAL fax = clampCoord(X[N - 1]), fay = clampCoord(Y[N - 1]);
  for (INTEGER i = 0; i < N; ++i) {
    const REAL fbx = clampCoord(X[i]), fby = clampCoord(Y[i]);
    if (std::isnan(fbx) || std::isnan(fby)) return INSIDE_UNDECIDED;
    if (fbx == fax && fby == fay) continue;  // repeated vertex: no edge, as in the angle sum
    const double ax = fax, ay = fay, bx = fbx, by = fby;
    fax = fbx;
    fay = fby;
    const double a1 = ax - px, a2 = ay - py, b1 = bx - px, b2 = by - py;
    const double da = std::sqrt(a1 * a1 + a2 * a2), db = std::sqrt(b1 * b1 + b2 * b2);
    // The angle sum adds 1e-30 to the product of the squared distances: it
    // must be negligible there (a point on a vertex included).
    if (!(da * db >= 1.0e-10)) return INSIDE_UNDECIDED;
    const double dot = a1 * b1 + a2 * b2;
    const double cross = (ax - bx) * b2 - (ay - by) * b1;  // as the angle sum forms it
    const double theta = std::atan2(std::fabs(cross), dot);
    const double sine = std::fabs(cross) / (da * db);
    // acos of a cosine off by e (a few u) is off by at most sqrt(2e), and
    // by at most e over the sine away from 0 and a half turn; twice that.
    bound += std::min(2.0e-3, 2.0e-6 / sine);
    turned += theta;
    const double crossError = 4.0 * u * (std::fabs(ax - bx) * std::fabs(b2) + std::fabs(ay - by) * std::fabs(b1));
    const bool signSure = std::fabs(cross) > 2.0 * crossError;
    if (!signSure) {
      // Within rounding of the edge's line: harmless only away from the edge
      // itself (a small angle, whichever its sign), and not where the ray's
      // crossing of the edge would hang on that sign.
      if (theta >= 1.0) return INSIDE_UNDECIDED;
      if ((ay <= py) != (by <= py)) return INSIDE_UNDECIDED;
      bound += 2.0 * theta;
    }
    // The ray runs from the point towards +x; an edge crossing it upwards
    // with the point on its left counts +1, downwards with the point on its
    // right -1 (cross is positive with the point left of the edge).
    if (ay <= py) {
      if (by > py && cross > 0.0) ++winding;
    } else if (by <= py && cross < 0.0) {
      --winding;
    }
  }
  // The running sum's own rounding.
  bound += static_cast<double>(N) * u * turned;
  if (!(bound < 1.0)) return INSIDE_UNDECIDED;
  return winding < 0 ? -winding : winding;
}

INTEGER InsideQuick(REAL XP, REAL YP, const REAL* X, const REAL* Y, INTEGER N) {
  const INTEGER where = InsideByCrossings(XP, YP, X, Y, N);
  return where != INSIDE_UNDECIDED ? where : INSIDE(XP, YP, X, Y, N);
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

bool PolygonBox::columnSurelyOutside(REAL XP) const {
  if (!usable_) return false;
  const REAL x = clampCoord(XP);
  return x < xmin_ || x > xmax_;
}

bool PolygonBox::surelyOutside(REAL XP, REAL YP) const {
  if (!usable_) return false;
  const REAL x = clampCoord(XP), y = clampCoord(YP);
  return x < xmin_ || x > xmax_ || y < ymin_ || y > ymax_;
}

PolygonColumns::PolygonColumns(const REAL* X, const REAL* Y, INTEGER N) : x_(X), y_(Y), n_(N), box_(X, Y, N) {
  if (N < 1) return;
  edges_.reserve(static_cast<std::size_t>(N));
  REAL ax = clampCoord(X[N - 1]), ay = clampCoord(Y[N - 1]);
  for (INTEGER i = 0; i < N; ++i) {
    const REAL bx = clampCoord(X[i]), by = clampCoord(Y[i]);
    if (std::isnan(bx) || std::isnan(by)) return;
    if (bx == ax && by == ay) continue;  // INSIDE skips a repeated vertex
    edges_.push_back({ax, ay, bx, by});
    ax = bx;
    ay = by;
  }
  usable_ = true;
}

void PolygonColumns::setColumn(REAL XP) {
  xp_ = XP;
  px_ = clampCoord(XP);
  column_.clear();
  columnOutside_ = false;
  if (!usable_ || std::isnan(px_)) return;
  // Surely outside for every YP: no edge reaches the column's neighbourhood.
  if (box_.columnSurelyOutside(XP)) {
    columnOutside_ = true;
    return;
  }
  // Edges that end at least this far from the line subtend at most a few
  // rounding units of angle wherever their side is misjudged: they cannot
  // move INSIDE's angle sum by a turn.
  const REAL reach = 1.0e-4f * (std::fabs(px_) + 1.0f);
  for (const Edge& e : edges_)
    if (std::min(e.ax, e.bx) <= px_ + reach && std::max(e.ax, e.bx) >= px_ - reach) column_.push_back(e);
}

bool PolygonColumns::insideAt(REAL YP) const {
  if (columnOutside_) return false;
  const REAL py = clampCoord(YP);
  if (!usable_ || std::isnan(px_) || std::isnan(py)) return INSIDE(xp_, YP, x_, y_, n_) != 0;
  if (box_.surelyOutside(xp_, YP)) return false;
  const REAL px = px_;
  int winding = 0;
  for (const Edge& e : column_) {
    // INSIDE's side test, and a bound well above its rounding error: beyond
    // the bound the sign is the exact one.
    const REAL cross = (e.ax - e.bx) * (e.by - py) - (e.ay - e.by) * (e.bx - px);
    const REAL scale = std::fabs(e.ax - e.bx) * std::fabs(e.by - py) + std::fabs(e.ay - e.by) * std::fabs(e.bx - px);
    if (!(std::fabs(cross) > 1.0e-5f * scale)) return INSIDE(xp_, YP, x_, y_, n_) != 0;
    // An edge that crosses the line (one end at or left of it, half-open)
    // above the point: +1 going right, -1 going left. CROSS > 0: the point
    // lies to the left of the edge's direction.
    if ((e.ax <= px) != (e.bx <= px)) {
      const bool rightwards = e.ax < e.bx;
      const bool pointBelow = rightwards ? cross < 0.0f : cross > 0.0f;
      if (pointBelow) winding += rightwards ? 1 : -1;
    }
  }
  return winding != 0;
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
