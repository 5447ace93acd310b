#include "store/BodyRings.h"

#include "WBRKLib/UserMessages.h"
#include "store/ModelChecks.h"
#include "store/ProfileRecords.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

namespace korveld {
namespace {

void refused(const char* routine) { WINMSG(std::string("CANNOT ALLOCATE ARRAY IN ") + routine); }

// OUT becomes the first KEEP elements of IN (fewer when IN is shorter, the
// rest FILL) followed by room up to N elements; false when memory is refused.
template <class T>
bool head(std::vector<T>& out, const std::vector<T>& in, int keep, int n, const T& fill = T()) {
  try {
    out.assign(static_cast<std::size_t>(n), fill);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const std::size_t k = static_cast<std::size_t>(std::min<int>({keep, n, static_cast<int>(in.size())}));
  std::copy(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(k), out.begin());
  return true;
}

// A takes over the contents of V (no memory is taken).
template <class T>
void commit(Array1<T>& a, std::vector<T>& v) {
  a.allocate(0);
  a.vec().swap(v);
}

// The five per-vertex arrays under construction.
struct VertexArrays {
  std::vector<REAL> X, Z;
  std::vector<INTEGER> IP;
  std::vector<LogicalWord> FX, FZ;

  // Each holds the first KEEP entries of the model's array and N places.
  bool make(const Model& M, int keep, int n) {
    return head(X, M.XVRT.vec(), keep, n) && head(Z, M.ZVRT.vec(), keep, n) &&
           head(IP, M.IPOINT.vec(), keep, n) && head(FX, M.LXFIX.vec(), keep, n) &&
           head(FZ, M.LZFIX.vec(), keep, n);
  }
  void commitTo(Model& M) {
    commit(M.XVRT, X);
    commit(M.ZVRT, Z);
    commit(M.IPOINT, IP);
    commit(M.LXFIX, FX);
    commit(M.LZFIX, FZ);
  }
};

// The per-body arrays of AddBody under construction.
struct BodyArrays {
  std::vector<REAL> DENS, REMS, DIPS, DECS, XTENT1, XTENT2, AREAS, XPIVOT, ZPIVOT;
  std::vector<INTEGER> BODYAUX, ILEVL, INCLBD, IV1, IV2;
  std::vector<LogicalWord> LAYER, LVFIX, HIDDEN;

  bool make(const Model& M, int keep, int n) {
    return head(DENS, M.DENS.vec(), keep, n) && head(REMS, M.REMS.vec(), keep, n) &&
           head(DIPS, M.DIPS.vec(), keep, n) && head(DECS, M.DECS.vec(), keep, n) &&
           head(XTENT1, M.XTENT1.vec(), keep, n) && head(XTENT2, M.XTENT2.vec(), keep, n) &&
           head(AREAS, M.AREAS.vec(), keep, n) && head(BODYAUX, M.BODYAUX.vec(), keep, n) &&
           head(XPIVOT, M.XPIVOT.vec(), keep, n) && head(ZPIVOT, M.ZPIVOT.vec(), keep, n) &&
           head(ILEVL, M.ILEVL.vec(), keep, n) && head(INCLBD, M.INCLBD.vec(), keep, n) &&
           head(IV1, M.IV1.vec(), keep, n) && head(IV2, M.IV2.vec(), keep, n) &&
           head(LAYER, M.LAYER.vec(), keep, n) && head(LVFIX, M.LVFIX.vec(), keep + 1, n + 1) &&
           head(HIDDEN, M.HIDDEN.vec(), keep, n);
  }
  void commitTo(Model& M) {
    commit(M.DENS, DENS);
    commit(M.REMS, REMS);
    commit(M.DIPS, DIPS);
    commit(M.DECS, DECS);
    commit(M.XTENT1, XTENT1);
    commit(M.XTENT2, XTENT2);
    commit(M.AREAS, AREAS);
    commit(M.BODYAUX, BODYAUX);
    commit(M.XPIVOT, XPIVOT);
    commit(M.ZPIVOT, ZPIVOT);
    commit(M.ILEVL, ILEVL);
    commit(M.INCLBD, INCLBD);
    commit(M.IV1, IV1);
    commit(M.IV2, IV2);
    commit(M.LAYER, LAYER);
    M.LVFIX.allocate(0);
    M.LVFIX.vec().swap(LVFIX);
    commit(M.HIDDEN, HIDDEN);
  }
};

}  // namespace

bool AddBody(Model& MODEL, const REAL* X, const REAL* Z, INTEGER N, const LogicalWord* FREEX,
             const LogicalWord* FREEZ, REAL PROP, const INTEGER* LOCK, bool LAYER) {
  const int nb = MODEL.NBOD >= 1 ? MODEL.NBOD : 0;
  const int b = nb >= 1 ? MODEL.IV2(nb) : 0;
  const int L = LAYER ? 4 : 0;
  const int n = N > 0 ? N : 0;

  BodyArrays B;
  VertexArrays V;
  if (!B.make(MODEL, nb, nb + 1) || !V.make(MODEL, b, b + n + L)) {
    refused("AddBody");
    return false;
  }
  const std::size_t k = static_cast<std::size_t>(nb);  // the new body's element
  B.DENS[k] = PROP;
  B.REMS[k] = B.DIPS[k] = B.DECS[k] = 0.0f;
  B.XTENT1[k] = B.XTENT2[k] = 0.0f;
  B.AREAS[k] = 0.0f;
  B.BODYAUX[k] = 0;
  B.XPIVOT[k] = B.ZPIVOT[k] = MISSING;
  B.ILEVL[k] = B.INCLBD[k] = 0;
  B.IV1[k] = b + 1;
  B.IV2[k] = b + n + L;
  B.LAYER[k] = LAYER;
  B.LVFIX[k + 1] = false;
  if (nb == 0) B.LVFIX[0] = false;
  B.HIDDEN[k] = false;

  for (int i = 0; i < n; ++i) {
    const std::size_t p = static_cast<std::size_t>(b + i);
    V.X[p] = X[i];
    V.Z[p] = Z[i];
    V.IP[p] = LOCK[i];
    V.FX[p] = FREEX[i];
    V.FZ[p] = FREEZ[i];
  }
  if (LAYER && n >= 1) {
    const REAL far[4][2] = {{LAYER_FAR, Z[n - 1]}, {LAYER_FAR, -LAYER_FAR}, {-LAYER_FAR, -LAYER_FAR},
                            {-LAYER_FAR, Z[0]}};
    for (int j = 0; j < 4; ++j) {
      const std::size_t p = static_cast<std::size_t>(b + n + j);
      V.X[p] = far[j][0];
      V.Z[p] = far[j][1];
      V.IP[p] = b + n + j + 1;
      V.FX[p] = V.FZ[p] = false;
    }
  }
  B.commitTo(MODEL);
  V.commitTo(MODEL);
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
  VertexArrays V;
  if (!V.make(MODEL, n, n + 1)) {
    refused("InsertVertexOnEdge");
    return false;
  }
  // Places IS+1..n move up one; the new vertex takes place IS+1.
  for (int p = n; p > IS; --p) {
    const std::size_t to = static_cast<std::size_t>(p), from = static_cast<std::size_t>(p - 1);
    V.X[to] = V.X[from];
    V.Z[to] = V.Z[from];
    V.IP[to] = V.IP[from];
    V.FX[to] = V.FX[from];
    V.FZ[to] = V.FZ[from];
  }
  const std::size_t s = static_cast<std::size_t>(IS);
  for (std::size_t p = 0; p < static_cast<std::size_t>(n + 1); ++p)
    if (p != s && V.IP[p] > IS) V.IP[p] += 1;
  V.X[s] = X;
  V.Z[s] = Z;
  V.IP[s] = IS + 1;
  V.FX[s] = V.FZ[s] = false;
  V.commitTo(MODEL);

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
  VertexArrays V;
  if (!V.make(MODEL, std::min(last, OLDLAST), count)) {
    refused("ResizeBodyVertices");
    return false;
  }
  for (int p = OLDLAST + 1; p <= OLDCOUNT; ++p) {
    const std::size_t to = static_cast<std::size_t>(p + delta - 1);
    V.X[to] = MODEL.XVRT(p);
    V.Z[to] = MODEL.ZVRT(p);
    V.IP[to] = MODEL.IPOINT(p);
    V.FX[to] = MODEL.LXFIX(p);
    V.FZ[to] = MODEL.LZFIX(p);
  }
  for (int p = 1; p <= count; ++p) {
    INTEGER& lead = V.IP[static_cast<std::size_t>(p - 1)];
    if (p >= first && p <= last) lead = p;              // the body's own places start unlocked
    else if (lead >= first && lead <= OLDLAST) lead = p;  // its old vertices are gone
    else if (lead > OLDLAST) lead += delta;
  }
  V.commitTo(MODEL);
  return true;
}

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
