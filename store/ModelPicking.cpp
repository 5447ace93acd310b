/*
 * Finds which body holds a point and which vertex or edge of the model lies nearest a cursor.
 * BodyAtPoint and BodyLocator both try bodies from the deepest nesting level down and fall back to
 * the topography polygon, giving 0 for ground and -1 outside it. BodyLocator does the per-body
 * work once, then answers many depths along one x after setColumn. The pickers weight squared
 * distances so the body under the cursor wins near-ties and locked vertices lose them.
 * SetPickTolerance must run first, because PickPivotPoint and NearestEdgeMidpoint read its values
 * from the shared transforms.
 */
#include "store/ModelPicking.h"

#include "WBRKLib/Annotation.h"
#include "WBRKLib/ArrayOps.h"
#include "WBRKLib/FrameGrid.h"
#include "WBRKLib/NumericTests.h"
#include "WBRKLib/Strings.h"
#include "WBRKLib/WorldTransforms.h"
#include "store/ModelIndexGuards.h"
#include "store/ProfileRecords.h"
#include "store/ProfileTransforms.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace korveld {

namespace {

// V within [-BOUND, BOUND] (BOUND >= 0); a NaN stays a NaN.
REAL clampTo(REAL v, REAL bound) {
  if (v > bound) return bound;
  if (v < -bound) return -bound;
  return v;
}

// Some vertex of body B is locked to a vertex outside B's ring.
bool followsOtherBody(const Model& M, INTEGER b) {
  const guard::Ring r = guard::ring(M, b);
  if (!r.held) return false;
  for (INTEGER v = r.first; v <= r.last; ++v) {
    // A vertex beyond the lock array counts as unlocked (lockOf gives the vertex itself), so it
    // never makes the body a follower.
    const INTEGER lead = guard::lockOf(M, v);
    if (lead < r.first || lead > r.last) return true;
  }
  return false;
}

// Another vertex of the model's rings is locked to V.
bool leadsOthers(const Model& M, INTEGER v) {
  const INTEGER nb = guard::bodyCount(M);
  if (nb < 1) return false;
  // Only vertices up to the last body's ring end that the lock array also reaches are scanned; a
  // vertex locked to itself does not count as leading.
  const INTEGER nv = std::min(M.IV2(nb), M.IPOINT.size());
  for (INTEGER w = 1; w <= nv; ++w)
    if (w != v && M.IPOINT(w) == v) return true;
  return false;
}

// How nearestVertexBy filters candidates: every vertex, unlocked ones, ones no other vertex
// follows, locked ones, only body IBSEL, or ones not at IVX's position.
enum class VertexRule { All, NonFollower, NonLeader, Follower, InBody, Apart };

// Returns the vertex with the least weighted squared distance, x scaled by XS, and that value in
// DIST. With none found it returns IVX with DIST 1e30. Ties keep the first vertex met, in body
// order. For example, raw distances of 100 in another body and 101 in the body under the point
// give 100 and 99.99, so the second wins.
INTEGER nearestVertexBy(VertexRule rule, REAL X, REAL Z, INTEGER IBSEL, INTEGER IVX, REAL XS, REAL& DIST,
                        const Model& M) {
  DIST = 1.0e30f;
  INTEGER best = IVX;
  const INTEGER nb = guard::bodyCount(M);
  if (M.NBOD <= 0 || nb <= 0) return best;
  const INTEGER b0 = BodyAtPoint(X, Z, M);
  // The vertex that others must keep apart from, when it is one.
  const bool ivxHeld = IVX >= 1 && IVX <= guard::coordCount(M);
  for (INTEGER b = 1; b <= nb; ++b) {
    if (rule == VertexRule::InBody) {
      // InBody searches only body IBSEL and finds nothing when IBSEL <= 0. The other rules skip
      // body IBSEL, and a negative IBSEL instead limits the search to body -IBSEL.
      if (IBSEL <= 0 || b != IBSEL) continue;
    } else {
      if (b == IBSEL) continue;
      if (IBSEL < 0 && b != -IBSEL) continue;
    }
    const guard::Ring r = guard::ring(M, b);
    if (!r.held) continue;
    for (INTEGER v = r.first; v <= r.last; ++v) {
      if (v == IVX) continue;
      const INTEGER lead = guard::lockOf(M, v);
      REAL weight = 1.0f;
      switch (rule) {
        case VertexRule::All:
        case VertexRule::InBody: break;
        case VertexRule::NonFollower:
          if (lead != v) continue;
          break;
        case VertexRule::Follower:
          if (lead == v) continue;
          break;
        case VertexRule::NonLeader:
          if (leadsOthers(M, v)) continue;
          // Unlocked non-leaders get 0.99, so they beat locked ones at equal distance.
          if (lead == v) weight = 0.99f;
          break;
        case VertexRule::Apart:
          // Vertices within 1e-4 of IVX in both x and z are treated as IVX's own position and
          // passed over.
          if (ivxHeld && std::fabs(M.XVRT(v) - M.XVRT(IVX)) <= 1.0e-4f &&
              std::fabs(M.ZVRT(v) - M.ZVRT(IVX)) <= 1.0e-4f)
            continue;
          break;
      }
      const REAL dx = (X - M.XVRT(v)) * XS;
      const REAL dz = Z - M.ZVRT(v);
      REAL d = dx * dx + dz * dz;
      d *= weight;
      if (b == b0) d *= 0.99f;
      if (d < DIST) {
        DIST = d;
        best = v;
      }
    }
  }
  return best;
}

// The topography polygon as the section shows the ground line: its points
// with a missing coordinate (a station without a distance or an elevation,
// where the drawn line breaks) left out, so that the polygon joins the known
// points on either side instead of reaching out to the missing value; then
// the four closing points, of which the first and the last take the last and
// the first known ground elevation where theirs is missing. Empty when the
// ground has no missing point: the model's own arrays are the polygon then.
struct GroundPolygon {
  std::vector<REAL> x, z;
  bool empty() const { return x.empty(); }
};

// Callers must first see topographyPolygonHeld, since the four closing points at NTOPO..NTOPO+3
// are read.
GroundPolygon groundWithoutGaps(const Model& M) {
  GroundPolygon g;
  const INTEGER n = M.NTOPO;
  const REAL* X = M.XTOPO.data();
  const REAL* Z = M.ZTOPO.data();
  INTEGER known = 0;
  for (INTEGER i = 0; i < n; ++i) known += isMissing(X[i]) || isMissing(Z[i]) ? 0 : 1;
  if (known == n) return g;
  g.x.reserve(static_cast<std::size_t>(known) + 4);
  g.z.reserve(static_cast<std::size_t>(known) + 4);
  for (INTEGER i = 0; i < n; ++i) {
    if (isMissing(X[i]) || isMissing(Z[i])) continue;
    g.x.push_back(X[i]);
    g.z.push_back(Z[i]);
  }
  for (INTEGER k = n; k < n + 4; ++k) {
    g.x.push_back(X[k]);
    g.z.push_back(Z[k]);
  }
  // With no known ground point the four closing points are kept exactly as read.
  if (known > 0) {
    const std::size_t last = static_cast<std::size_t>(known) - 1, far = static_cast<std::size_t>(known);
    if (isMissing(g.z[far])) g.z[far] = g.z[last];
    if (isMissing(g.z[far + 3])) g.z[far + 3] = g.z[0];
  }
  return g;
}

}  // namespace

INTEGER BodyAtPoint(REAL X, REAL Z, const Model& MODEL) {
  const INTEGER nb = std::min(guard::bodyCount(MODEL), MODEL.ILEVL.size());
  // Levels from the deepest down, stepping only through levels some body has.
  INTEGER above = INT_MAX;
  // Each pass takes the highest level below the previous one among the levels bodies actually
  // have. Levels {1,3,3,2} give passes 3, 2, 1, and the loop ends when no level >= 1 remains.
  // Within a level, bodies are tried in body order and any nonzero INSIDE result wins.
  for (;;) {
    INTEGER level = 0;
    for (INTEGER k = 1; k <= nb; ++k) {
      const INTEGER l = MODEL.ILEVL(k);
      if (l >= 1 && l < above && l > level) level = l;
    }
    if (level < 1) break;
    for (INTEGER k = 1; k <= nb; ++k) {
      if (MODEL.ILEVL(k) != level) continue;
      const guard::Ring r = guard::ring(MODEL, k);
      if (!r.held) continue;
      if (INSIDE(X, Z, &MODEL.XVRT(r.first), &MODEL.ZVRT(r.first), r.count()) != 0) return k;
    }
    above = level;
  }
  // Without the whole topography polygon no point is ground, so a point inside no body gives -1.
  if (!guard::topographyPolygonHeld(MODEL)) return -1;
  const GroundPolygon g = groundWithoutGaps(MODEL);
  if (!g.empty()) return INSIDE(X, Z, g.x.data(), g.z.data(), static_cast<INTEGER>(g.x.size())) != 0 ? 0 : -1;
  return INSIDE(X, Z, MODEL.XTOPO.data(), MODEL.ZTOPO.data(), MODEL.NTOPO + 4) != 0 ? 0 : -1;
}

// Bodies with level >= 1 and a held ring are kept in the order BodyAtPoint tries them. The stable
// sort keeps body order within a level.
BodyLocator::BodyLocator(const Model& MODEL) {
  const INTEGER nb = std::min(guard::bodyCount(MODEL), MODEL.ILEVL.size());
  std::vector<INTEGER> order;
  for (INTEGER k = 1; k <= nb; ++k)
    if (MODEL.ILEVL(k) >= 1 && guard::ring(MODEL, k).held) order.push_back(k);
  // Deepest level first, lower body numbers first within a level.
  std::stable_sort(order.begin(), order.end(),
                   [&](INTEGER a, INTEGER b) { return MODEL.ILEVL(a) > MODEL.ILEVL(b); });
  bodies_.reserve(order.size());
  for (INTEGER k : order) {
    const guard::Ring r = guard::ring(MODEL, k);
    bodies_.push_back({k, PolygonColumns(&MODEL.XVRT(r.first), &MODEL.ZVRT(r.first), r.count())});
  }
  if (!guard::topographyPolygonHeld(MODEL)) return;
  GroundPolygon g = groundWithoutGaps(MODEL);
  if (g.empty()) {
    topography_ = std::make_unique<PolygonColumns>(MODEL.XTOPO.data(), MODEL.ZTOPO.data(), MODEL.NTOPO + 4);
    return;
  }
  // The topography columns are given pointers into these member vectors, so the vectors are filled
  // before those pointers are taken.
  groundX_ = std::move(g.x);
  groundZ_ = std::move(g.z);
  topography_ = std::make_unique<PolygonColumns>(groundX_.data(), groundZ_.data(), static_cast<INTEGER>(groundX_.size()));
}

void BodyLocator::setColumn(REAL X) {
  // column_ points into bodies_, which is not resized after construction. It keeps only bodies
  // whose ring the column at X does not lie wholly outside.
  column_.clear();
  for (Body& b : bodies_) {
    b.ring.setColumn(X);
    if (!b.ring.columnOutside()) column_.push_back(&b);
  }
  if (topography_) topography_->setColumn(X);
}

// Answers for the X of the last setColumn; calling it first finds no body.
INTEGER BodyLocator::bodyAt(REAL Z) const {
  for (const Body* b : column_)
    if (b->ring.insideAt(Z)) return b->k;
  if (!topography_) return -1;
  return topography_->insideAt(Z) ? 0 : -1;
}

void SetPickTolerance(REAL TX, REAL TZ, REAL XMAX) {
  ProfileTransforms& t = SharedTransforms();
  t.PICKTOLX = TX;
  t.PICKTOLZ = TZ;
  t.PICKXMAX = XMAX;
}

// X and Z come in as world coordinates. They go out as the foot of the perpendicular on the picked
// edge, in plot coordinates from PLOFX/PLOFY, or 1e20 each when nothing is picked. IV is the
// edge's first vertex. A candidate must beat the squared plot distance 0.005 and stay within
// (PICKTOLX² + PICKTOLZ²) / 100.
void PickPivotPoint(REAL& X, REAL& Z, INTEGER& IB, INTEGER& IV, const GraphFrame& G, REAL& DIST,
                    const Model& MODEL) {
  IB = 0;
  IV = 0;
  DIST = 0.005f;
  if (MODEL.NBOD <= 0) return;
  const INTEGER b0 = BodyAtPoint(X, Z, MODEL);
  ProfileTransforms& t = SharedTransforms();
  const REAL tol = (t.PICKTOLX * t.PICKTOLX + t.PICKTOLZ * t.PICKTOLZ) / 100.0f;
  t.PICKXMAX = std::fabs(t.PICKXMAX);
  const REAL bound = t.PICKXMAX;
  X = PLOFX(clampTo(X, bound), G);
  Z = PLOFY(Z, G);
  REAL bestX = 1.0e20f, bestZ = 1.0e20f;
  const INTEGER nb = guard::bodyCount(MODEL);
  for (INTEGER b = 1; b <= nb; ++b) {
    const guard::Ring r = guard::ring(MODEL, b);
    if (!r.held) continue;
    // A cursor on the body's vertex average picks nothing (that is where the
    // body itself is grabbed).
    const REAL cx = PLOFX(clampTo(AVGOF(&MODEL.XVRT(r.first), r.count()), bound), G);
    const REAL cz = PLOFY(AVGOF(&MODEL.ZVRT(r.first), r.count()), G);
    // On this early return X and Z have already been turned into plot coordinates.
    if ((cx - X) * (cx - X) + (cz - Z) * (cz - Z) < 0.005f) {
      IB = 0;
      IV = 0;
      return;
    }
    const bool follows = followsOtherBody(MODEL, b);
    for (INTEGER v = r.first; v <= r.last; ++v) {
      const INTEGER w = v == r.last ? r.first : v + 1;
      const REAL ax = PLOFX(clampTo(MODEL.XVRT(v), bound), G);
      const REAL az = PLOFY(clampTo(MODEL.ZVRT(v), bound), G);
      const REAL bx = PLOFX(clampTo(MODEL.XVRT(w), bound), G);
      const REAL bz = PLOFY(clampTo(MODEL.ZVRT(w), bound), G);
      const REAL ex = bx - ax, ez = bz - az;
      const REAL t1 = (X - ax) * ex + (Z - az) * ez;
      const REAL t2 = (X - bx) * ex + (Z - bz) * ez;
      // The sum is no larger than the difference only when t1 and t2 differ in sign or one is
      // zero. That means the foot lies between the ends. With the edge from 0 to 10 along x, X = 4
      // gives t1 = 40 and t2 = -60 and is kept. X = 12 gives 120 and 20 and is skipped.
      if (!(std::fabs(t1 + t2) <= std::fabs(t1 - t2))) continue;  // the foot lies off the edge
      const REAL f = t1 / (ex * ex + ez * ez);
      const REAL px = ax + ex * f;
      const REAL pz = az + ez * f;
      REAL d = (px - X) * (px - X) + (pz - Z) * (pz - Z);
      // The factors multiply: a locked vertex of a following body that lies under the cursor has
      // its distance scaled by 0.99 · 1.02 · 1.02.
      if (b == b0) d *= 0.99f;
      if (follows) d *= 1.02f;
      if (guard::lockOf(MODEL, v) != v) d *= 1.02f;
      if (d < DIST && d <= tol && !LEQNAN(d)) {
        DIST = d;
        bestX = px;
        bestZ = pz;
        IB = b;
        IV = v;
      }
    }
  }
  X = bestX;
  Z = bestZ;
}

// Works in world units with x scaled by XS, and the tolerance is not divided by 100 here. X and Z
// leave as the midpoint of the nearest edge, x unscaled again, or 1e20 / XS and 1e20 when nothing
// lies within tolerance.
void NearestEdgeMidpoint(REAL& X, REAL& Z, INTEGER& IB, INTEGER& IV, REAL XS, REAL& DIST, const Model& MODEL) {
  IB = 0;
  IV = 0;
  DIST = 1.0e30f;
  if (MODEL.NBOD <= 0) return;
  const INTEGER b0 = BodyAtPoint(X, Z, MODEL);
  ProfileTransforms& t = SharedTransforms();
  const REAL tol = t.PICKTOLX * t.PICKTOLX + t.PICKTOLZ * t.PICKTOLZ;
  t.PICKXMAX = std::fabs(t.PICKXMAX);
  const REAL bound = t.PICKXMAX;
  X = clampTo(X * XS, bound);
  REAL bestX = 1.0e20f, bestZ = 1.0e20f;
  const INTEGER nb = guard::bodyCount(MODEL);
  for (INTEGER b = 1; b <= nb; ++b) {
    const guard::Ring r = guard::ring(MODEL, b);
    if (!r.held) continue;
    for (INTEGER v = r.first; v <= r.last; ++v) {
      const INTEGER w = v == r.last ? r.first : v + 1;
      const REAL mx = (clampTo(MODEL.XVRT(v) * XS, bound) + clampTo(MODEL.XVRT(w) * XS, bound)) / 2.0f;
      const REAL mz = (clampTo(MODEL.ZVRT(v), bound) + clampTo(MODEL.ZVRT(w), bound)) / 2.0f;
      REAL d = (mx - X) * (mx - X) + (mz - Z) * (mz - Z);
      if (b == b0) d *= 0.99f;
      if (d < DIST && d <= tol) {
        DIST = d;
        IB = b;
        IV = v;
        bestX = mx;
        bestZ = mz;
      }
    }
  }
  X = bestX / XS;
  Z = bestZ;
}

// NearestVertex and the five functions below differ only in the rule passed to nearestVertexBy.
INTEGER NearestVertex(REAL X, REAL Z, INTEGER IBSEL, INTEGER IVX, REAL XS, REAL& DIST, const Model& MODEL) {
  return nearestVertexBy(VertexRule::All, X, Z, IBSEL, IVX, XS, DIST, MODEL);
}
INTEGER NearestNonFollower(REAL X, REAL Z, INTEGER IBSEL, INTEGER IVX, REAL XS, REAL& DIST, const Model& MODEL) {
  return nearestVertexBy(VertexRule::NonFollower, X, Z, IBSEL, IVX, XS, DIST, MODEL);
}
INTEGER NearestNonLeader(REAL X, REAL Z, INTEGER IBSEL, INTEGER IVX, REAL XS, REAL& DIST, const Model& MODEL) {
  return nearestVertexBy(VertexRule::NonLeader, X, Z, IBSEL, IVX, XS, DIST, MODEL);
}
INTEGER NearestFollower(REAL X, REAL Z, INTEGER IBSEL, INTEGER IVX, REAL XS, REAL& DIST, const Model& MODEL) {
  return nearestVertexBy(VertexRule::Follower, X, Z, IBSEL, IVX, XS, DIST, MODEL);
}
INTEGER NearestVertexInBody(REAL X, REAL Z, INTEGER IBSEL, INTEGER IVX, REAL XS, REAL& DIST, const Model& MODEL) {
  return nearestVertexBy(VertexRule::InBody, X, Z, IBSEL, IVX, XS, DIST, MODEL);
}
INTEGER NearestVertexApart(REAL X, REAL Z, INTEGER IBSEL, INTEGER IVX, REAL XS, REAL& DIST, const Model& MODEL) {
  return nearestVertexBy(VertexRule::Apart, X, Z, IBSEL, IVX, XS, DIST, MODEL);
}

void FormatPropertyAtPoint(REAL X, REAL Z, FixedText<50>& TEXT, const Model& MODEL, const GraphFrame& /*G*/,
                           REAL& VALUE, std::string_view UNIT, INTEGER /*IDUMMY*/) {
  const INTEGER b = BodyAtPoint(X, Z, MODEL);
  // Outside every body and the ground, VALUE is left as it came in.
  if (b < 0) {
    TEXT = "0.0";
    return;
  }
  if (b >= 1) {
    // BodyAtPoint returns only bodies whose ring words exist; DENS may be shorter.
    VALUE = b <= MODEL.DENS.size() ? MODEL.DENS(b) : 0.0f;
  } else {
    // Ground, body 0, reports the background value DBKG.
    VALUE = MODEL.DBKG;
  }
  TEXT = ValueWithUnit(VALUE, UNIT);
}

}  // namespace korveld
