#include "store/BodyRings.h"

#include "WBRKLib/UserMessages.h"
#include "store/ModelChecks.h"
#include "store/ProfileRecords.h"
#include "store/RowBundle.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

namespace korveld {
namespace {

void refused(const char* routine) { WINMSG(std::string("CANNOT ALLOCATE ARRAY IN ") + routine); }

}  // namespace

bool AddBody(Model& MODEL, const REAL* X, const REAL* Z, INTEGER N, const LogicalWord* FREEX,
             const LogicalWord* FREEZ, REAL PROP, const INTEGER* LOCK, bool LAYER) {
  const int nb = MODEL.NBOD >= 1 ? MODEL.NBOD : 0;
  const int b = nb >= 1 ? MODEL.IV2(nb) : 0;
  const int L = LAYER ? 4 : 0;
  const int n = N > 0 ? N : 0;

  // The arrays with a zero row for the new body and its vertices, built
  // before the model changes.
  Model fresh;
  if (BodyRows::build(fresh, MODEL, nb, nb + 1) != 0 || VertexRows::build(fresh, MODEL, b, b + n + L) != 0) {
    refused("AddBody");
    return false;
  }
  const int k = nb + 1;  // the new body
  fresh.DENS(k) = PROP;
  fresh.XPIVOT(k) = fresh.ZPIVOT(k) = MISSING;
  fresh.IV1(k) = b + 1;
  fresh.IV2(k) = b + n + L;
  fresh.LAYER(k) = LAYER;
  if (nb == 0) fresh.LVFIX(0) = false;  // the background of a model that had no bodies

  for (int i = 0; i < n; ++i) {
    const int p = b + i + 1;
    fresh.XVRT(p) = X[i];
    fresh.ZVRT(p) = Z[i];
    fresh.IPOINT(p) = LOCK[i];
    fresh.LXFIX(p) = FREEX[i];
    fresh.LZFIX(p) = FREEZ[i];
  }
  if (LAYER && n >= 1) {
    const REAL far[4][2] = {{LAYER_FAR, Z[n - 1]}, {LAYER_FAR, -LAYER_FAR}, {-LAYER_FAR, -LAYER_FAR},
                            {-LAYER_FAR, Z[0]}};
    for (int j = 0; j < 4; ++j) {
      const int p = b + n + j + 1;
      fresh.XVRT(p) = far[j][0];
      fresh.ZVRT(p) = far[j][1];
      fresh.IPOINT(p) = p;
    }
  }
  BodyRows::take(MODEL, fresh);
  VertexRows::take(MODEL, fresh);
  MODEL.NBOD = nb + 1;
  return true;
}

bool AddBodyNoLayer(Model& MODEL, const REAL* X, const REAL* Z, INTEGER N, const LogicalWord* FREEX,
                    const LogicalWord* FREEZ, REAL PROP, const INTEGER* LOCK) {
  if (N < 1) return true;
  return AddBody(MODEL, X, Z, N, FREEX, FREEZ, PROP, LOCK, false);
}

bool InsertVertexOnEdge(Model& MODEL, REAL X, REAL Z, INTEGER IB, INTEGER IS) {
  const int n = ModelVertexCount(MODEL);
  // The vertices in use with a zero row at place IS+1; the later ones move
  // up one.
  Model fresh;
  if (VertexRows::build(fresh, MODEL, n, n) != 0 || !VertexRows::insert(fresh, IS + 1)) {
    refused("InsertVertexOnEdge");
    return false;
  }
  const int s = IS + 1;
  for (int p = 1; p <= n + 1; ++p)
    if (p != s && fresh.IPOINT(p) > IS) fresh.IPOINT(p) += 1;
  fresh.XVRT(s) = X;
  fresh.ZVRT(s) = Z;
  fresh.IPOINT(s) = s;
  VertexRows::take(MODEL, fresh);

  MODEL.IV2(IB) += 1;
  for (INTEGER k = IB + 1; k <= MODEL.NBOD; ++k) {
    MODEL.IV1(k) += 1;
    MODEL.IV2(k) += 1;
  }
  return true;
}

bool ResizeBodyVertices(Model& MODEL, INTEGER IB, INTEGER OLDLAST, INTEGER OLDCOUNT) {
  const int first = MODEL.IV1(IB);
  const int last = MODEL.IV2(IB);
  const int delta = last - OLDLAST;
  const int count = ModelVertexCount(MODEL);
  // The head and the body's first places as they were; the tail is moved below.
  Model fresh;
  if (VertexRows::build(fresh, MODEL, std::min(last, OLDLAST), count) != 0) {
    refused("ResizeBodyVertices");
    return false;
  }
  for (int p = OLDLAST + 1; p <= OLDCOUNT; ++p) VertexRows::copyRow(fresh, p + delta, MODEL, p);
  for (int p = 1; p <= count; ++p) {
    INTEGER& lead = fresh.IPOINT(p);
    if (p >= first && p <= last) lead = p;              // the body's own places start unlocked
    else if (lead >= first && lead <= OLDLAST) lead = p;  // its old vertices are gone
    else if (lead > OLDLAST) lead += delta;
  }
  VertexRows::take(MODEL, fresh);
  return true;
}

// Bisection in single precision: each step halves the move and goes back
// toward N-1 after a crossing trial, forward after a legal one; then one last
// half step back. An edge already shorter than 1e-5 in both coordinates ends
// on vertex N-1.
void ShortenNewEdge(const Model& MODEL, REAL* X, REAL* Z, INTEGER N, bool& LERR) {
  REAL* xn = &X[N - 1];
  REAL* zn = &Z[N - 1];
  const REAL xp = X[N - 2], zp = Z[N - 2];
  auto crosses = [&] {
    const REAL xs[2] = {xp, *xn}, zs[2] = {zp, *zn};
    return SegCrossesModel(MODEL, xs, zs, 0, true) || PolyCrossesSelf(X, Z, N, false);
  };
  REAL hx = *xn - xp, hz = *zn - zp;
  REAL f = -1.0f;
  // The farthest trial found legal: the steps fall below the precision of
  // large coordinates long before the loop ends, so the last step back may
  // not leave a crossing; the vertex then goes back to that trial.
  bool legalFound = false;
  REAL legalX = xp, legalZ = zp;
  while (std::fabs(hx) > 1.0e-5f || std::fabs(hz) > 1.0e-5f) {
    hx /= 2.0f;
    hz /= 2.0f;
    *xn += f * hx;
    *zn += f * hz;
    f = crosses() ? -1.0f : 1.0f;
    if (f > 0) {
      legalFound = true;
      legalX = *xn;
      legalZ = *zn;
    }
  }
  *xn -= hx;
  *zn -= hz;
  if (legalFound && crosses()) {
    *xn = legalX;
    *zn = legalZ;
  }
  LERR = (*xn == xp && *zn == zp) || crosses();
}

}  // namespace korveld
