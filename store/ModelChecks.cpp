/*
 * Tests the model's geometry: segments against each other, one vertex's two edges against the
 * topography and the other bodies' edges, that vertex's body for lying partly inside another body,
 * and a whole-model test that shows each problem in a dialog. Results travel through two
 * function-local static records. SEGISECT writes the crossing point into the SegmentCrossing
 * record. The edge and vertex checks write the offending vertices, edge ends, other body and kind
 * into the ModelCheckResult record, which showProblem reads afterwards. A record must be read
 * before the next check overwrites it. Body and vertex numbers go through the guard helpers, so
 * rings and vertices the arrays do not hold are passed over.
 */
#include "store/ModelChecks.h"

#include "WBRKLib/NumericTests.h"
#include "WBRKLib/UserMessages.h"
#include "kit/Kit.h"
#include "store/ModelIndexGuards.h"
#include "store/ProfileRecords.h"

#include <algorithm>
#include <cmath>

namespace korveld {

// The record is built on first use and shared by every caller, and each SEGISECT call overwrites
// it.
SegmentCrossing& SharedSegmentCrossing() {
  static SegmentCrossing crossing;
  return crossing;
}

ModelCheckResult& SharedModelCheck() {
  static ModelCheckResult result;
  return result;
}

namespace {

// Its sign tells on which side of u the vector v lies; zero means the two are parallel.
double cross(double ux, double uz, double vx, double vz) { return ux * vz - uz * vx; }

// Differences as the crossing test forms them: x in double, z in single.
double xdiff(REAL a, REAL b) { return static_cast<double>(a) - static_cast<double>(b); }
// Subtracting before the cast keeps the single-precision rounding in z, while xdiff widens both
// ends before subtracting.
double zdiff(REAL a, REAL b) { return static_cast<double>(a - b); }

// The four side values of the two segments (B's ends against A's line, A's
// ends against B's line).
struct Sides {
  double sB1, sB2, sA1, sA2;
};
// The first pair places B's ends against A's line from A[0], and the second places A's ends
// against B's line; opposite signs in both pairs mean each segment straddles the other.
Sides sidesOf(const REAL* XA, const REAL* ZA, const REAL* XB, const REAL* ZB) {
  const double dax = xdiff(XA[1], XA[0]), daz = zdiff(ZA[1], ZA[0]);
  const double dbx = xdiff(XB[1], XB[0]), dbz = zdiff(ZB[1], ZB[0]);
  return {cross(dax, daz, xdiff(XB[0], XA[0]), zdiff(ZB[0], ZA[0])),
          cross(dax, daz, xdiff(XB[1], XA[0]), zdiff(ZB[1], ZA[0])),
          cross(dbx, dbz, xdiff(XA[0], XB[0]), zdiff(ZA[0], ZB[0])),
          cross(dbx, dbz, xdiff(XA[1], XB[0]), zdiff(ZA[1], ZB[0]))};
}

// Tests segment (XS, ZS) against the model edge from vertex J to vertex K
// (both held); on a crossing the shared record gets the edge's ends.
bool crossesEdge(const Model& M, const REAL* XS, const REAL* ZS, INTEGER j, INTEGER k) {
  const REAL xe[2] = {M.XVRT(j), M.XVRT(k)};
  const REAL ze[2] = {M.ZVRT(j), M.ZVRT(k)};
  if (!SEGISECT(XS, ZS, xe, ze)) return false;
  ModelCheckResult& r = SharedModelCheck();
  r.XEDGE1 = xe[0];
  r.XEDGE2 = xe[1];
  r.ZEDGE1 = ze[0];
  r.ZEDGE2 = ze[1];
  return true;
}

// Records a ring of fewer than 3 vertices, or one the arrays do not hold.
void tooFew(const Model& M, INTEGER b) {
  ModelCheckResult& r = SharedModelCheck();
  // For a body number outside the ring words, both ends are left 0, so showProblem reads no ring
  // words through them.
  const bool words = b >= 1 && b <= guard::bodyCount(M);
  r.IVFROM = words ? M.IV1(b) : 0;
  r.IVTO = words ? M.IV2(b) : 0;
  r.IVNEXT = 0;
  r.IBOTHER = 0;
  r.CHKKIND = CHK_TOO_FEW;
}

// A ring is checked only when it is held and has at least three vertices; anything else is
// reported as CHK_TOO_FEW.
bool legalRing(const guard::Ring& r) { return r.held && r.count() >= 3; }

// Vertex 0, which tooFew and CHK_PARTLY_IN can leave in the record, shows as 0 instead of being
// read from the arrays.
REAL xOf(const Model& M, INTEGER v) { return v >= 1 && v <= guard::coordCount(M) ? M.XVRT(v) : 0.0f; }
REAL zOf(const Model& M, INTEGER v) { return v >= 1 && v <= guard::coordCount(M) ? M.ZVRT(v) : 0.0f; }

// Shows the problem just found at a vertex of body B; true when the user
// cancelled the check.
bool showProblem(const Model& M, INTEGER b, DialogPlace& place) {
  const ModelCheckResult& r = SharedModelCheck();
  const SegmentCrossing& c = SharedSegmentCrossing();
  // Partial containment has its own dialog, showing the vertex with both of its neighbours and the
  // other body; every other kind shows the two edges and their crossing point.
  if (r.CHKKIND == CHK_PARTLY_IN) {
    WDialogSelect(142);
    WDialogPutInteger(1171, b);
    WDialogPutInteger(1175, r.IBOTHER);
    WDialogPutReal(1178, xOf(M, r.IVFROM));
    WDialogPutReal(1182, zOf(M, r.IVFROM));
    WDialogPutReal(1184, xOf(M, r.IVTO));
    WDialogPutReal(1185, zOf(M, r.IVTO));
    WDialogPutReal(1187, xOf(M, r.IVNEXT));
    WDialogPutReal(1218, zOf(M, r.IVNEXT));
  } else {
    WDialogSelect(141);
    WDialogPutInteger(1171, b);
    WDialogPutReal(1156, xOf(M, r.IVFROM));
    WDialogPutReal(1168, zOf(M, r.IVFROM));
    WDialogPutReal(1169, xOf(M, r.IVTO));
    WDialogPutReal(1170, zOf(M, r.IVTO));
    WDialogPutReal(1157, r.XEDGE1);
    WDialogPutReal(1172, r.ZEDGE1);
    WDialogPutReal(1173, r.XEDGE2);
    WDialogPutReal(1174, r.ZEDGE2);
    WDialogPutReal(1176, c.XCROSS);
    WDialogPutReal(1177, c.ZCROSS);
    // The other-body field is filled only for an edge crossing, because a topography crossing
    // leaves IBOTHER at 0.
    if (r.CHKKIND == CHK_TOPOGRAPHY) {
      WDialogPutString(1036, "Crosses Topography");
      WDialogFieldState(1175, 3);
    } else {
      WDialogPutString(1036, "Crosses Edge on Body");
      WDialogFieldState(1175, 0);
      WDialogPutInteger(1175, r.IBOTHER);
    }
  }
  WDialogShow(place.x, place.y, 0, 1);
  const int button = KitDialogWindowInfo(1);
  place.remember();
  return button == 2;
}

}  // namespace

// Differences of x and all products in double precision, differences of z in
// single, so that nearly parallel edges far out on the section still decide
// the same way as the containment tests.
bool SEGISECT(const REAL* XA, const REAL* ZA, const REAL* XB, const REAL* ZB) {
  SegmentCrossing& c = SharedSegmentCrossing();
  const Sides s = sidesOf(XA, ZA, XB, ZB);
  const double dax = xdiff(XA[1], XA[0]), daz = zdiff(ZA[1], ZA[0]);
  const double dbx = xdiff(XB[1], XB[0]), dbz = zdiff(ZB[1], ZB[0]);
  const double l = cross(dax, daz, dbx, dbz);
  // A touching end gives a zero side value and fails the strict opposite-sign test, and parallel
  // segments (l == 0) have no single crossing point; every miss stores -1e15 as the point.
  if (s.sB1 * s.sB2 >= 0.0 || s.sA1 * s.sA2 >= 0.0 || l == 0.0) {
    c.XCROSS = -1.0e15f;
    c.ZCROSS = -1.0e15f;
    return false;
  }
  // ga and gb are the constant terms of the lines daz·x − dax·z = ga and dbz·x − dbx·z = gb, and
  // Cramer's rule solves the pair: for A (0,0)→(2,2) and B (0,2)→(2,0), l = −8, ga = 0, gb = −4,
  // giving (1,1).
  const double ga = static_cast<double>(XA[0]) * daz - static_cast<double>(ZA[0]) * dax;
  const double gb = static_cast<double>(XB[0]) * dbz - static_cast<double>(ZB[0]) * dbx;
  c.XCROSS = static_cast<REAL>((dax * gb - dbx * ga) / l);
  c.ZCROSS = static_cast<REAL>((daz * gb - dbz * ga) / l);
  // Segments that meet at a shared end (within rounding) do not cross.
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      if (LNLYEQ(XA[i], XB[j]) && LNLYEQ(ZA[i], ZB[j])) return false;
  // On the shared-end return the record still holds the computed point, not −1e15.
  return true;
}

// A zero side value counts as non-negative, so an end lying on the other line counts as a crossing
// when the segment's other end is on the negative side. No point is recorded, and shared ends are
// not excluded.
bool SegmentsCrossStrict(const REAL* XA, const REAL* ZA, const REAL* XB, const REAL* ZB) {
  const Sides s = sidesOf(XA, ZA, XB, ZB);
  return ((s.sB1 >= 0.0) != (s.sB2 >= 0.0)) && ((s.sA1 >= 0.0) != (s.sA2 >= 0.0));
}

bool SegCrossesModel(const Model& MODEL, const REAL* XS, const REAL* ZS, INTEGER IB, bool LCLOSED) {
  ModelCheckResult& r = SharedModelCheck();
  const INTEGER nb = guard::bodyCount(MODEL);
  for (INTEGER i = 1; i <= nb; ++i) {
    // IBOTHER is set before the tests, so on a hit it names the body whose edge was crossed; with
    // no hit it ends as 0.
    r.IBOTHER = i;
    const guard::Ring ring = guard::ring(MODEL, i);
    if (!ring.held) continue;
    for (INTEGER j = ring.first; j < ring.last; ++j)
      if (crossesEdge(MODEL, XS, ZS, j, j + 1)) return true;
    // The closing edge last→first is skipped for a one-vertex ring, and for body IB when LCLOSED
    // is false.
    if (ring.first >= ring.last || (i == IB && !LCLOSED)) continue;
    if (crossesEdge(MODEL, XS, ZS, ring.last, ring.first)) return true;
  }
  r.IBOTHER = 0;
  return false;
}

bool PolyCrossesSelf(const REAL* X, const REAL* Z, INTEGER N, bool LCLOSED) {
  // With fewer than three points there are no two edges to compare.
  if (N < 3) return false;
  const REAL xc[2] = {X[N - 1], X[0]};
  const REAL zc[2] = {Z[N - 1], Z[0]};
  // Edge (i, i+1) is tested against each later edge, so edge (N−2, N−1) is reached only as j.
  // Adjacent edges share an end and give a zero side value, so they never count.
  for (INTEGER i = 0; i < N - 2; ++i) {
    for (INTEGER j = i + 1; j < N - 1; ++j)
      if (SEGISECT(X + i, Z + i, X + j, Z + j)) return true;
    if (LCLOSED && SEGISECT(X + i, Z + i, xc, zc)) return true;
  }
  return false;
}

bool CheckEdgeCrossings(INTEGER IA, INTEGER IBV, INTEGER IBODY, bool LCLOSED, const Model& MODEL) {
  ModelCheckResult& r = SharedModelCheck();
  const INTEGER nv = guard::coordCount(MODEL);
  if (IA < 1 || IA > nv || IBV < 1 || IBV > nv) {
    r.IBOTHER = 0;
    return false;  // not an edge of this model
  }
  const REAL xs[2] = {MODEL.XVRT(IA), MODEL.XVRT(IBV)};
  const REAL zs[2] = {MODEL.ZVRT(IA), MODEL.ZVRT(IBV)};
  // Edges that share an end with the tested edge always meet it there, so they are skipped instead
  // of tested.
  auto touches = [&](INTEGER v) { return v == IA || v == IBV; };
  const INTEGER nb = guard::bodyCount(MODEL);
  for (INTEGER i = 1; i <= nb; ++i) {
    r.IBOTHER = i;
    const guard::Ring ring = guard::ring(MODEL, i);
    if (!ring.held) continue;
    for (INTEGER j = ring.first; j < ring.last; ++j) {
      if (touches(j) || touches(j + 1)) continue;
      if (crossesEdge(MODEL, xs, zs, j, j + 1)) return true;
    }
    if (ring.first >= ring.last || touches(ring.first) || touches(ring.last)) continue;
    if (i == IBODY && !LCLOSED) continue;
    if (crossesEdge(MODEL, xs, zs, ring.last, ring.first)) return true;
  }
  r.IBOTHER = 0;
  return false;
}

// Forwards to CheckEdgeCrossings with the model moved to the last argument.
bool EdgeCrossesModel(const Model& MODEL, INTEGER IA, INTEGER IBV, INTEGER IBODY, bool LCLOSED) {
  return CheckEdgeCrossings(IA, IBV, IBODY, LCLOSED, MODEL);
}

bool CheckVertex(INTEGER IV, INTEGER IOPEN, const Model& MODEL) {
  const INTEGER nb = guard::bodyCount(MODEL);
  // A vertex past the last body's end belongs to no body.
  if (MODEL.NBOD <= 0 || nb <= 0 || IV <= 0 || IV > MODEL.IV2(nb)) return false;
  INTEGER b = 0;
  // The first body whose range holds IV wins.
  for (INTEGER k = 1; k <= nb && b == 0; ++k)
    if (MODEL.IV1(k) <= IV && IV <= MODEL.IV2(k)) b = k;
  if (b == 0) return false;
  const guard::Ring ring = guard::ring(MODEL, b);
  if (!legalRing(ring)) {
    tooFew(MODEL, b);
    return true;
  }
  ModelCheckResult& r = SharedModelCheck();
  // The neighbours wrap around the ring: for ring 10..14, IV = 10 gives prev 14 and next 11, and
  // IV = 14 gives next 10.
  const INTEGER prev = IV == ring.first ? ring.last : IV - 1;
  const INTEGER next = IV == ring.last ? ring.first : IV + 1;
  const bool open = b == IOPEN;
  // This is true only when IOPEN names no body; it is passed as LCLOSED and decides whether b's
  // own closing edge is tested.
  const bool closedOwn = IOPEN < 1 || IOPEN > MODEL.NBOD;
  const INTEGER ground = guard::groundCount(MODEL);
  for (int side = 0; side < 2; ++side) {
    const bool wraps = side == 0 ? IV == ring.first : IV == ring.last;
    if (wraps && open) continue;
    const INTEGER n = side == 0 ? prev : next;
    const REAL xs[2] = {MODEL.XVRT(IV), MODEL.XVRT(n)};
    const REAL zs[2] = {MODEL.ZVRT(IV), MODEL.ZVRT(n)};
    // The topography polyline is tested before the bodies, so a vertex with both kinds of crossing
    // is reported as CHK_TOPOGRAPHY.
    for (INTEGER t = 1; t < ground; ++t) {
      const REAL xt[2] = {MODEL.XTOPO(t), MODEL.XTOPO(t + 1)};
      const REAL zt[2] = {MODEL.ZTOPO(t), MODEL.ZTOPO(t + 1)};
      if (SEGISECT(xs, zs, xt, zt)) {
        r.IVFROM = IV;
        r.IVTO = n;
        r.XEDGE1 = xt[0];
        r.XEDGE2 = xt[1];
        r.ZEDGE1 = zt[0];
        r.ZEDGE2 = zt[1];
        r.IBOTHER = 0;
        r.CHKKIND = CHK_TOPOGRAPHY;
        return true;
      }
    }
    if (CheckEdgeCrossings(IV, n, b, closedOwn, MODEL)) {
      r.IVFROM = IV;
      r.IVTO = n;
      r.CHKKIND = CHK_EDGE;
      return true;
    }
  }
  // A far closing vertex of a layer: only its edges count.
  if (isMissingOrAt(std::fabs(MODEL.XVRT(IV))) || isMissingOrAt(std::fabs(MODEL.ZVRT(IV)))) {
    r.CHKKIND = CHK_NONE;
    return false;
  }
  // Containment: some vertices of the body inside body k and some outside.
  for (INTEGER k = 1; k <= nb; ++k) {
    if (k == b) continue;
    const guard::Ring other = guard::ring(MODEL, k);
    if (!other.held) continue;
    bool in = false, out = false;
    // Vertices the box rules out count as outside without the full InsideQuick test.
    const PolygonBox box(&MODEL.XVRT(other.first), &MODEL.ZVRT(other.first), other.count());
    for (INTEGER m = ring.first; m <= ring.last; ++m) {
      const INTEGER where =
          box.surelyOutside(MODEL.XVRT(m), MODEL.ZVRT(m))
              ? 0
              : InsideQuick(MODEL.XVRT(m), MODEL.ZVRT(m), &MODEL.XVRT(other.first), &MODEL.ZVRT(other.first),
                            other.count());
      // Only a positive result counts as inside and only 0 as outside; any other value sets
      // neither flag.
      if (where > 0) in = true;
      if (where == 0) out = true;
      // The scan stops at the first vertex that completes the mix, and the record names IV and its
      // neighbours, not that vertex.
      if (in && out) {
        r.IVFROM = prev;
        r.IVTO = IV;
        r.IVNEXT = next;
        r.IBOTHER = k;
        r.CHKKIND = CHK_PARTLY_IN;
        return true;
      }
    }
  }
  r.CHKKIND = CHK_NONE;
  return false;
}

bool CheckAllVertices(const Model& MODEL) {
  for (INTEGER b = 1; b <= MODEL.NBOD; ++b) {
    const guard::Ring ring = guard::ring(MODEL, b);
    if (!legalRing(ring)) {
      tooFew(MODEL, b);
      return true;
    }
    // Each vertex check covers both of its edges, so stepping by two still reaches every edge:
    // ring 1..4 checks 1 and 3, covering 4–1, 1–2, 2–3 and 3–4.
    for (INTEGER v = ring.first; v <= ring.last; v += 2)
      if (CheckVertex(v, 0, MODEL)) return true;
  }
  return false;
}

void TestModel(bool /*LOGREPORT*/, const Model& MODEL, DialogPlace& PLACE) {
  if (MODEL.NBOD < 1) return;
  WDialogLoad(141);
  WDialogLoad(142);
  bool ok = true;
  const INTEGER nb = guard::bodyCount(MODEL);
  // Bodies without ring words are reported once, as the first of them.
  const INTEGER last = std::min(MODEL.NBOD, nb + 1);
  for (INTEGER b = 1; b <= last; ++b) {
    if (b < nb) {
      // Overlapping or gapped ranges between neighbouring bodies only give a message; the vertex
      // tests still run.
      if (MODEL.IV2(b) >= MODEL.IV1(b + 1)) {
        WINMSG("Some vertices used in two bodies");
      } else if (MODEL.IV2(b) < MODEL.IV1(b + 1) - 1) {
        WINMSG("Unused vertices exist");
      }
    }
    const guard::Ring ring = guard::ring(MODEL, b);
    if (!legalRing(ring)) {
      ok = false;
      tooFew(MODEL, b);
      WINMSG("Bodies need at least 3 vertices!");
      continue;
    }
    for (INTEGER v = ring.first; v <= ring.last; v += 2) {
      if (!CheckVertex(v, 0, MODEL)) continue;
      ok = false;
      // A cancel returns at once, leaving both dialogs as they are and showing no OK message.
      if (showProblem(MODEL, b, PLACE)) return;
    }
  }
  // ok stays true only when every ring is legal and no vertex check failed; the overlap and gap
  // messages do not clear it.
  if (ok) WINMSG("Model tests OK");
  WDialogSelect(141);
  WDialogHide();
  WDialogSelect(142);
  WDialogHide();
}

}  // namespace korveld
