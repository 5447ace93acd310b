#include "store/ModelGeometry.h"

#include "WBRKLib/NumericTests.h"
#include "WBRKLib/UserMessages.h"
#include "store/ModelChecks.h"
#include "store/ModelIndexGuards.h"
#include "store/ProfileRecords.h"
#include "store/VertexRings.h"

#include <algorithm>
#include <new>
#include <type_traits>
#include <vector>

namespace korveld {

namespace {

// Elements 1..N of A as a plain vector; elements A does not hold come from FILL(i).
template <class T, class Fill>
std::vector<T> firstN(const Array1<T>& a, INTEGER n, Fill fill) {
  std::vector<T> v(static_cast<std::size_t>(n));
  for (INTEGER i = 1; i <= n; ++i) v[static_cast<std::size_t>(i - 1)] = i <= a.size() ? a(i) : fill(i);
  return v;
}

// Body I lies inside body J (both rings held): the first vertex of I that is
// not exactly a vertex of J lies strictly inside J, or there is no such vertex.
bool liesInside(const Model& M, const guard::Ring& ri, const guard::Ring& rj) {
  for (INTEGER k = ri.first; k <= ri.last; ++k) {
    bool shared = false;
    for (INTEGER m = rj.first; m <= rj.last && !shared; ++m)
      shared = M.XVRT(k) == M.XVRT(m) && M.ZVRT(k) == M.ZVRT(m);
    if (shared) continue;
    return INSIDE(M.XVRT(k), M.ZVRT(k), &M.XVRT(rj.first), &M.ZVRT(rj.first), rj.count()) == 1;
  }
  return true;
}

// The per-vertex arrays being rebuilt by SplitBody.
struct VertexArrays {
  std::vector<REAL> x, z;
  std::vector<INTEGER> lock;
  std::vector<LogicalWord> fx, fz;
};

// A per-body array grown to NB + 1 entries: the old entries 1..NB, then VALUE.
template <class T>
std::vector<T> grownBy1(const Array1<T>& a, INTEGER nb, const T& value) {
  std::vector<T> v = firstN(a, nb, [](INTEGER) { return T(); });
  v.push_back(value);
  return v;
}

template <class T>
void put(Array1<T>& a, std::vector<T>& v) {
  a.vec().swap(v);
  if (!a.allocated()) a.resize(a.size());  // marks the array present
}

}  // namespace

void SplitBody(Model& MODEL, INTEGER IB, INTEGER IVA, INTEGER IVB, bool& LERR) {
  LERR = false;
  Model& M = MODEL;
  // The body must be one of the model's, its ring and the vertices in use
  // held, and both vertices in its ring.
  const INTEGER nb = M.NBOD;
  const guard::Ring ring = guard::ring(M, IB);
  const bool valid = nb >= 1 && guard::bodyCount(M) == nb && ring.held && M.IV2(nb) >= ring.last &&
                     M.IV2(nb) <= guard::coordCount(M) && IVA >= ring.first && IVA <= ring.last &&
                     IVB >= ring.first && IVB <= ring.last;
  if (!valid) {
    WINMSG("INVALID BODY OR VERTICES IN SplitBody");
    LERR = true;
    return;
  }
  const char* refusal = nullptr;
  if (IVA == IVB) {
    refusal = "The two endpoints must be distinct vertices.";
  } else if (IVA - IVB == 1 || IVB - IVA == 1 || (std::min(IVA, IVB) == ring.first && std::max(IVA, IVB) == ring.last)) {
    refusal = "The endpoints cannot be adjacent vertices.";
  } else if (CheckEdgeCrossings(IVA, IVB, IB, true, M)) {
    refusal = "The edge between these endpoints must not cross any other edges.";
  } else {
    const REAL xm = (M.XVRT(IVA) + M.XVRT(IVB)) / 2.0f;
    const REAL zm = (M.ZVRT(IVA) + M.ZVRT(IVB)) / 2.0f;
    if (INSIDE(xm, zm, &M.XVRT(ring.first), &M.ZVRT(ring.first), ring.count()) < 1)
      refusal = "The edge between these endpoints must lie inside the current body.";
  }
  if (refusal) {
    WINMSG(refusal);
    LERR = true;
    return;
  }

  const INTEGER lo = std::min(IVA, IVB), hi = std::max(IVA, IVB);
  const INTEGER m = hi - lo - 1;  // vertices that leave body IB
  const INTEGER nv = M.IV2(nb);
  const INTEGER newFirst = nv - m + 1;    // first vertex of the new body
  const INTEGER newLast = newFirst + hi - lo;

  try {
    VertexArrays old{firstN(M.XVRT, nv, [](INTEGER) { return 0.0f; }),
                     firstN(M.ZVRT, nv, [](INTEGER) { return 0.0f; }),
                     firstN(M.IPOINT, nv, [](INTEGER i) { return i; }),
                     firstN(M.LXFIX, nv, [](INTEGER) { return LogicalWord(); }),
                     firstN(M.LZFIX, nv, [](INTEGER) { return LogicalWord(); })};
    VertexArrays out;
    const std::size_t total = static_cast<std::size_t>(nv) + 2;
    out.x.reserve(total);
    out.z.reserve(total);
    out.lock.reserve(total);
    out.fx.reserve(total);
    out.fz.reserve(total);
    // Where an old vertex's lock leads now: a leader between LO and HI moved
    // into the new body, one from HI on moved down by M.
    auto remapFromOld = [&](INTEGER v) {
      if (v < 1 || v > nv) return v;  // not a vertex: left as it was
      if (v > lo && v < hi) return newFirst + (v - lo);
      return v >= hi ? v - m : v;
    };
    // The same for the new body's copies, whose ends LO and HI lead to the
    // copies in the new body.
    auto remapFromNew = [&](INTEGER v) {
      if (v < 1 || v > nv) return v;
      if (v == lo) return newFirst;
      if (v == hi) return newLast;
      if (v > lo && v < hi) return newFirst + (v - lo);
      return v > hi ? v - m : v;
    };
    auto append = [&](INTEGER v, bool intoNewBody) {
      const std::size_t i = static_cast<std::size_t>(v - 1);
      out.x.push_back(old.x[i]);
      out.z.push_back(old.z[i]);
      out.lock.push_back(intoNewBody ? remapFromNew(old.lock[i]) : remapFromOld(old.lock[i]));
      out.fx.push_back(old.fx[i]);
      out.fz.push_back(old.fz[i]);
    };
    for (INTEGER v = 1; v <= lo; ++v) append(v, false);
    for (INTEGER v = hi; v <= nv; ++v) append(v, false);
    for (INTEGER v = lo; v <= hi; ++v) append(v, true);

    // Per-body arrays with the new body appended.
    std::vector<INTEGER> iv1 = firstN(M.IV1, nb, [](INTEGER) { return 0; });
    std::vector<INTEGER> iv2 = firstN(M.IV2, nb, [](INTEGER) { return 0; });
    const std::size_t ib = static_cast<std::size_t>(IB - 1);
    iv2[ib] -= m;
    for (std::size_t b = ib + 1; b < iv1.size(); ++b) {
      iv1[b] -= m;
      iv2[b] -= m;
    }
    iv1.push_back(newFirst);
    iv2.push_back(newLast);
    auto ofIB = [&](const Array1<REAL>& a) { return IB <= a.size() ? a(IB) : 0.0f; };
    std::vector<REAL> dens = grownBy1(M.DENS, nb, ofIB(M.DENS));
    std::vector<REAL> rems = grownBy1(M.REMS, nb, ofIB(M.REMS));
    std::vector<REAL> dips = grownBy1(M.DIPS, nb, ofIB(M.DIPS));
    std::vector<REAL> decs = grownBy1(M.DECS, nb, ofIB(M.DECS));
    std::vector<REAL> xtent1 = grownBy1(M.XTENT1, nb, ofIB(M.XTENT1));
    std::vector<REAL> xtent2 = grownBy1(M.XTENT2, nb, ofIB(M.XTENT2));
    std::vector<REAL> xpivot = grownBy1(M.XPIVOT, nb, MISSING);
    std::vector<REAL> zpivot = grownBy1(M.ZPIVOT, nb, MISSING);
    std::vector<REAL> areas = grownBy1(M.AREAS, nb, 0.0f);
    std::vector<INTEGER> ilevl = grownBy1(M.ILEVL, nb, INTEGER{1});
    std::vector<INTEGER> inclbd = grownBy1(M.INCLBD, nb, INTEGER{0});
    std::vector<INTEGER> bodyaux = grownBy1(M.BODYAUX, nb, INTEGER{0});
    std::vector<LogicalWord> layer = grownBy1(M.LAYER, nb, LogicalWord(false));
    std::vector<LogicalWord> hidden = grownBy1(M.HIDDEN, nb, IB <= M.HIDDEN.size() ? M.HIDDEN(IB) : LogicalWord());
    // LVFIX runs 0..NB: element 0 is the background's.
    std::vector<LogicalWord> lvfix(static_cast<std::size_t>(nb) + 2);
    for (INTEGER b = 0; b <= nb; ++b)
      lvfix[static_cast<std::size_t>(b)] = b < M.LVFIX.size() ? M.LVFIX(b) : LogicalWord();
    lvfix[static_cast<std::size_t>(nb) + 1] = lvfix[static_cast<std::size_t>(IB)];
    // The two rings' areas as the forward calculation computes them.
    const std::size_t keepCount = static_cast<std::size_t>(iv2[ib] - iv1[ib] + 1);
    areas[ib] = PolygonArea(out.x.data() + (iv1[ib] - 1), out.z.data() + (iv1[ib] - 1),
                            static_cast<INTEGER>(keepCount));
    areas.back() = PolygonArea(out.x.data() + (newFirst - 1), out.z.data() + (newFirst - 1), newLast - newFirst + 1);

    // Everything was granted: the model changes now.
    put(M.XVRT, out.x);
    put(M.ZVRT, out.z);
    put(M.IPOINT, out.lock);
    put(M.LXFIX, out.fx);
    put(M.LZFIX, out.fz);
    put(M.IV1, iv1);
    put(M.IV2, iv2);
    put(M.DENS, dens);
    put(M.REMS, rems);
    put(M.DIPS, dips);
    put(M.DECS, decs);
    put(M.XTENT1, xtent1);
    put(M.XTENT2, xtent2);
    put(M.XPIVOT, xpivot);
    put(M.ZPIVOT, zpivot);
    put(M.AREAS, areas);
    put(M.ILEVL, ilevl);
    put(M.INCLBD, inclbd);
    put(M.BODYAUX, bodyaux);
    put(M.LAYER, layer);
    put(M.HIDDEN, hidden);
    if (!M.LVFIX.allocated()) M.LVFIX.allocate(0);
    M.LVFIX.vec().swap(lvfix);
    M.NBOD = nb + 1;
  } catch (const std::bad_alloc&) {
    WINMSG("CANNOT ALLOCATE ARRAY IN SplitBody");
    LERR = true;
    return;
  }
  bool changed = false;
  UpdateNesting(M, changed);
}

void UpdateNesting(Model& MODEL, bool& LCHANGED) {
  LCHANGED = false;
  Model& M = MODEL;
  INTEGER nb = guard::bodyCount(M);
  if (nb < 1) return;
  // The two nesting arrays hold every body.
  if (M.ILEVL.size() < nb && !M.ILEVL.resize(nb, 1)) nb = M.ILEVL.size();
  if (M.INCLBD.size() < nb && !M.INCLBD.resize(nb, 0)) nb = std::min(nb, M.INCLBD.size());
  std::vector<std::vector<INTEGER>> containers(static_cast<std::size_t>(nb) + 1);
  // Every level first, so that the choice of parents sees the new levels of
  // all bodies.
  for (INTEGER i = 1; i <= nb; ++i) {
    const guard::Ring ri = guard::ring(M, i);
    std::vector<INTEGER>& list = containers[static_cast<std::size_t>(i)];
    if (ri.held) {
      for (INTEGER j = 1; j <= nb; ++j) {
        if (j == i) continue;
        const guard::Ring rj = guard::ring(M, j);
        if (rj.held && liesInside(M, ri, rj)) list.push_back(j);
      }
    }
    M.ILEVL(i) = 1 + static_cast<INTEGER>(list.size());
  }
  for (INTEGER i = 1; i <= nb; ++i) {
    // The body itself, then its containers in body order, sorted by level with
    // equal levels keeping their order: the entry before the body is its parent.
    std::vector<INTEGER> list{i};
    const std::vector<INTEGER>& c = containers[static_cast<std::size_t>(i)];
    list.insert(list.end(), c.begin(), c.end());
    std::stable_sort(list.begin(), list.end(), [&](INTEGER a, INTEGER b) { return M.ILEVL(a) < M.ILEVL(b); });
    const auto at = std::find(list.begin(), list.end(), i);
    const INTEGER parent = at == list.begin() ? 0 : *(at - 1);
    if (M.INCLBD(i) != parent) LCHANGED = true;
    M.INCLBD(i) = parent;
  }
}

void PolygonSize(INTEGER NEWN, Model& MODEL) {
  if (NEWN < 0) return;
  Model& M = MODEL;
  try {
    auto sized = [&](const auto& a) {
      using T = typename std::decay_t<decltype(a.vec())>::value_type;
      std::vector<T> v(static_cast<std::size_t>(NEWN), T());
      const INTEGER keep = std::min(NEWN, a.size());
      std::copy(a.vec().begin(), a.vec().begin() + keep, v.begin());
      return v;
    };
    std::vector<REAL> x = sized(M.XVRT);
    std::vector<REAL> z = sized(M.ZVRT);
    std::vector<INTEGER> lock = sized(M.IPOINT);
    std::vector<LogicalWord> fx = sized(M.LXFIX);
    std::vector<LogicalWord> fz = sized(M.LZFIX);
    put(M.XVRT, x);
    put(M.ZVRT, z);
    put(M.IPOINT, lock);
    put(M.LXFIX, fx);
    put(M.LZFIX, fz);
  } catch (const std::bad_alloc&) {
    WINMSG("Allocation error in PolygonSize");
  }
}

void CloseTopography(REAL* X, REAL* Z, INTEGER N) {
  if (N < 5) return;
  // Point k (1-based) is X[k - 1], Z[k - 1].
  X[N - 4] = 1.0e16f;
  X[N - 3] = 1.0e16f;
  X[N - 2] = -1.0e16f;
  X[N - 1] = -1.0e16f;
  Z[N - 4] = Z[N - 5];
  Z[N - 3] = -1.0e16f;
  Z[N - 2] = -1.0e16f;
  Z[N - 1] = Z[0];
}

}  // namespace korveld
