#include "store/ModelGeometry.h"

#include "WBRKLib/NumericTests.h"
#include "WBRKLib/UserMessages.h"
#include "store/ModelChecks.h"
#include "store/ModelIndexGuards.h"
#include "store/ProfileRecords.h"
#include "store/RowBundle.h"
#include "store/VertexRings.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <type_traits>
#include <vector>

namespace korveld {

namespace {

// Body I lies inside body J (both rings held): the first vertex of I that is
// not exactly a vertex of J lies strictly inside J, or there is no such vertex.
bool liesInside(const Model& M, const guard::Ring& ri, const guard::Ring& rj) {
  for (INTEGER k = ri.first; k <= ri.last; ++k) {
    bool shared = false;
    for (INTEGER m = rj.first; m <= rj.last && !shared; ++m)
      shared = M.XVRT(k) == M.XVRT(m) && M.ZVRT(k) == M.ZVRT(m);
    if (shared) continue;
    const REAL* X = &M.XVRT(rj.first);
    const REAL* Z = &M.ZVRT(rj.first);
    if (PolygonBox(X, Z, rj.count()).surelyOutside(M.XVRT(k), M.ZVRT(k))) return false;
    return InsideQuick(M.XVRT(k), M.ZVRT(k), X, Z, rj.count()) == 1;
  }
  return true;
}

// VISIT(I, J) for each body I with a held ring and each body J with a held
// ring whose box is not surely off the vertical line through I's first
// vertex (J = I included), in no particular order: a sweep along x over the
// boxes' sides, so that the pairs whose boxes lie apart are never looked at.
// Boxes that are not usable, and first vertices with a NaN, meet every body.
template <class Visit>
void forBoxesReaching(const Model& M, const std::vector<guard::Ring>& rings, const std::vector<PolygonBox>& boxes,
                      Visit visit) {
  const INTEGER nb = static_cast<INTEGER>(rings.size()) - 1;
  std::vector<INTEGER> always;
  // Events along x: a box opens (0), a first vertex asks (1), a box closes (2).
  struct Event {
    REAL x;
    int kind;
    INTEGER body;
  };
  std::vector<Event> events;
  std::vector<INTEGER> askAll;
  for (INTEGER j = 1; j <= nb; ++j) {
    const guard::Ring& r = rings[static_cast<std::size_t>(j)];
    if (!r.held) continue;
    const PolygonBox& b = boxes[static_cast<std::size_t>(j)];
    if (b.usable()) {
      events.push_back({b.left(), 0, j});
      events.push_back({b.right(), 2, j});
    } else {
      always.push_back(j);
    }
    const REAL x0 = std::clamp(M.XVRT(r.first), -1.0e8f, 1.0e8f);
    if (std::isnan(x0)) askAll.push_back(j);
    else events.push_back({x0, 1, j});
  }
  std::sort(events.begin(), events.end(),
            [](const Event& a, const Event& b) { return a.x < b.x || (a.x == b.x && a.kind < b.kind); });
  std::vector<INTEGER> open;                                   // boxes open at the sweep
  std::vector<std::size_t> slot(rings.size(), 0);             // where each open box stands in OPEN
  for (const Event& e : events) {
    const std::size_t body = static_cast<std::size_t>(e.body);
    if (e.kind == 0) {
      slot[body] = open.size();
      open.push_back(e.body);
    } else if (e.kind == 2) {
      const INTEGER last = open.back();
      open[slot[body]] = last;
      slot[static_cast<std::size_t>(last)] = slot[body];
      open.pop_back();
    } else {
      for (INTEGER j : open) visit(e.body, j);
      for (INTEGER j : always) visit(e.body, j);
    }
  }
  for (INTEGER i : askAll)
    for (INTEGER j = 1; j <= nb; ++j)
      if (rings[static_cast<std::size_t>(j)].held) visit(i, j);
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

  // The new arrays, built before the model changes: NV + 2 vertices (the
  // ends of the cut belong to both bodies) and NB + 1 bodies.
  Model fresh;
  if (VertexRows::build(fresh, M, 0, nv + 2) != 0 || BodyRows::build(fresh, M, nb, nb + 1) != 0) {
    WINMSG("CANNOT ALLOCATE ARRAY IN SplitBody");
    LERR = true;
    return;
  }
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
  INTEGER to = 0;
  auto append = [&](INTEGER v, bool intoNewBody) {
    VertexRows::copyRow(fresh, ++to, M, v);
    const INTEGER lead = v <= M.IPOINT.size() ? M.IPOINT(v) : v;
    fresh.IPOINT(to) = intoNewBody ? remapFromNew(lead) : remapFromOld(lead);
  };
  for (INTEGER v = 1; v <= lo; ++v) append(v, false);
  for (INTEGER v = hi; v <= nv; ++v) append(v, false);
  for (INTEGER v = lo; v <= hi; ++v) append(v, true);

  // The new body takes IB's property, extents, remanence and free and hidden
  // flags; it is no layer and has no pivot.
  const INTEGER nw = nb + 1;
  BodyRows::copyRow(fresh, nw, fresh, IB);
  fresh.IV2(IB) -= m;
  for (INTEGER b = IB + 1; b <= nb; ++b) {
    fresh.IV1(b) -= m;
    fresh.IV2(b) -= m;
  }
  fresh.IV1(nw) = newFirst;
  fresh.IV2(nw) = newLast;
  fresh.XPIVOT(nw) = fresh.ZPIVOT(nw) = MISSING;
  fresh.ILEVL(nw) = 1;
  fresh.INCLBD(nw) = 0;
  fresh.BODYAUX(nw) = 0;
  fresh.LAYER(nw) = false;
  // The two rings' areas as the forward calculation computes them.
  const INTEGER keepFirst = fresh.IV1(IB);
  fresh.AREAS(IB) = PolygonArea(fresh.XVRT.at(keepFirst), fresh.ZVRT.at(keepFirst), fresh.IV2(IB) - keepFirst + 1);
  fresh.AREAS(nw) = PolygonArea(fresh.XVRT.at(newFirst), fresh.ZVRT.at(newFirst), newLast - newFirst + 1);

  // Everything was granted: the model changes now.
  VertexRows::take(M, fresh);
  BodyRows::take(M, fresh);
  M.NBOD = nw;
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
  // Each ring's box: a body whose first vertex lies surely outside J's box is
  // not inside J (that vertex is no vertex of J, and INSIDE gives 0 there),
  // so most pairs are settled without the vertex comparisons.
  std::vector<guard::Ring> rings(static_cast<std::size_t>(nb) + 1);
  std::vector<PolygonBox> boxes;
  boxes.reserve(static_cast<std::size_t>(nb) + 1);
  boxes.emplace_back(nullptr, nullptr, 0);
  for (INTEGER j = 1; j <= nb; ++j) {
    const guard::Ring rj = guard::ring(M, j);
    rings[static_cast<std::size_t>(j)] = rj;
    if (rj.held) boxes.emplace_back(&M.XVRT(rj.first), &M.ZVRT(rj.first), rj.count());
    else boxes.emplace_back(nullptr, nullptr, 0);
  }
  forBoxesReaching(M, rings, boxes, [&](INTEGER i, INTEGER j) {
    if (j == i) return;
    const guard::Ring& ri = rings[static_cast<std::size_t>(i)];
    if (boxes[static_cast<std::size_t>(j)].surelyOutside(M.XVRT(ri.first), M.ZVRT(ri.first))) return;
    if (liesInside(M, ri, rings[static_cast<std::size_t>(j)])) containers[static_cast<std::size_t>(i)].push_back(j);
  });
  // Every level first, so that the choice of parents sees the new levels of
  // all bodies; the containers in body order.
  for (INTEGER i = 1; i <= nb; ++i) {
    std::vector<INTEGER>& list = containers[static_cast<std::size_t>(i)];
    std::sort(list.begin(), list.end());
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
  if (VertexRows::build(MODEL, MODEL, NEWN, NEWN) != 0) WINMSG("Allocation error in PolygonSize");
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
