// The standard tests on REAL values: point in polygon (INSIDE), near-equality
// (LNLYEQ), NaN tests (LEQNAN, LEQNANQ) and the min/max scan that autoscaling
// builds on (FINDNX). Arrays are pointers to element 1 with a count.
#pragma once

#include "WBRKLib/Conventions.h"

#include <vector>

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
  // Surely outside for every YP: XP lies beyond the box's left or right side.
  bool columnSurelyOutside(REAL XP) const;
  // The widened box's sides, meaningful when usable(): XP is surely outside
  // when, clamped to +-1e8, it lies below left() or above right().
  bool usable() const { return usable_; }
  REAL left() const { return xmin_; }
  REAL right() const { return xmax_; }

 private:
  REAL xmin_ = 0, xmax_ = 0, ymin_ = 0, ymax_ = 0;
  bool usable_ = false;
};

// INSIDE(XP, YP, X, Y, N) != 0 for many points, column by column: the edges
// that reach near the vertical line X = XP are gathered once (setColumn),
// after which insideAt(YP) counts the signed crossings of those edges above
// the point (the winding number). Where the side of any of them is not
// certain in single precision (the point on or within rounding of an edge or
// a vertex), and for a NaN anywhere, it asks INSIDE itself, so the answer is
// INSIDE's. Edges that end farther from the line cannot change INSIDE's
// answer. The arrays must outlive the object and stay unchanged.
class PolygonColumns {
 public:
  PolygonColumns(const REAL* X, const REAL* Y, INTEGER N);
  void setColumn(REAL XP);
  bool insideAt(REAL YP) const;
  // The polygon lies surely off the current column: insideAt is false for
  // every YP.
  bool columnOutside() const { return columnOutside_; }

 private:
  struct Edge {
    REAL ax, ay, bx, by;
  };
  const REAL* x_;
  const REAL* y_;
  INTEGER n_;
  bool usable_ = false;  // no NaN: the crossings may be counted
  PolygonBox box_;
  std::vector<Edge> edges_;   // every edge of non-zero length, clamped as INSIDE sees it
  std::vector<Edge> column_;  // those near the current column
  REAL xp_ = 0, px_ = 0;
  bool columnOutside_ = false;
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
