// The standard tests on REAL values: point in polygon (INSIDE), near-equality
// (LNLYEQ), NaN tests (LEQNAN, LEQNANQ) and the min/max scan that autoscaling
// builds on (FINDNX). Arrays are pointers to element 1 with a count.
#pragma once

#include "WBRKLib/Conventions.h"

namespace korveld {

// Where the point (XP, YP) lies relative to the closed polygon of the N
// vertices (X(i), Y(i)) (the edge from vertex N back to vertex 1 included):
// 0 outside, -1 on a vertex or an edge, otherwise the number of times the
// polygon winds around the point (1 inside a simple polygon, whatever its
// orientation). Coordinates beyond +-1e8 are taken as +-1e8; repeated
// vertices are skipped; a NaN coordinate gives 0. Single precision.
INTEGER INSIDE(REAL XP, REAL YP, const REAL* X, const REAL* Y, INTEGER N);

// INSIDE's answer by counting the signed crossings of a ray from the point
// (double precision), given only where INSIDE's single-precision angle sum
// is sure to give the same count: the point and the vertices are numbers,
// the point is not within rounding of a vertex or an edge, the polygon has
// at most 4096 vertices, and a bound of the angle sum's rounding over every
// edge stays below a third of a half turn. Elsewhere (a point on or near an
// edge or a vertex included) the result is INSIDE_UNDECIDED.
inline constexpr INTEGER INSIDE_UNDECIDED = -2;
INTEGER InsideByCrossings(REAL XP, REAL YP, const REAL* X, const REAL* Y, INTEGER N);

// INSIDE's answer: by crossings where they are sure to agree, by the angle
// sum elsewhere.
INTEGER InsideQuick(REAL XP, REAL YP, const REAL* X, const REAL* Y, INTEGER N);

// The bounding box of a polygon as INSIDE sees it (coordinates clamped to
// +-1e8), widened by a margin far above single-precision rounding. A point
// it calls surely outside is one for which INSIDE gives 0: the box only
// spares the angle sum for points well away from the polygon. A polygon
// with a NaN coordinate, or too small for the margin to stay clear of
// underflow, calls nothing surely outside.
class PolygonBox {
 public:
  PolygonBox(const REAL* X, const REAL* Y, INTEGER N);
  bool surelyOutside(REAL XP, REAL YP) const;

 private:
  REAL xmin_ = 0, xmax_ = 0, ymin_ = 0, ymax_ = 0;
  bool usable_ = false;
};

// A and B are equal to a relative 1e-6: false when either is a NaN or when
// A = -B (both non-zero); true when A = B; when one is 0, true exactly when
// the other's magnitude is below 1e-6; otherwise |2(A-B)/(A+B)| <= 1e-6.
bool LNLYEQ(REAL A, REAL B);

// X is a NaN: exponent bits all ones and fraction not zero (an infinity is not).
bool LEQNAN(REAL X);

// Either of the two consecutive 4-byte words at X, each read as a REAL, is a
// NaN (X points at 8 readable bytes, e.g. a double or two REALs).
bool LEQNANQ(const void* X);

// Widens XMIN and XMAX (in/out, set by the caller, usually 1e30 and -1e30)
// over the usable values of X(1..N). Not usable: a NaN, a magnitude above
// 1e15 (so the missing value 1e20 is left out), a non-zero magnitude below
// 1e-30. Both stay as they came when no value is usable.
void FINDNX(const REAL* X, INTEGER N, REAL& XMIN, REAL& XMAX);

}  // namespace korveld
