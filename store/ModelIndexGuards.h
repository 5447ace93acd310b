// Bounds for indices read out of a model. The picking, checking and nesting
// code never trusts a count, a ring or a lock word it reads from a Model: a
// body's ring is used only when its vertices exist in the coordinate arrays,
// and a lock word only when the lock array holds that vertex.
#pragma once

#include "store/ProfileRecords.h"

#include <algorithm>

namespace korveld::guard {

// Bodies whose ring words exist: NBOD cut to the lengths of IV1 and IV2.
inline INTEGER bodyCount(const Model& M) {
  return std::max<INTEGER>(0, std::min({M.NBOD, M.IV1.size(), M.IV2.size()}));
}

// Vertices whose X and Z exist.
inline INTEGER coordCount(const Model& M) { return std::min(M.XVRT.size(), M.ZVRT.size()); }

// The vertices IV1(b)..IV2(b) of body b as read from the model. HELD: b is a
// body with a ring word and every vertex of a non-empty ring has X and Z.
struct Ring {
  INTEGER first = 0;
  INTEGER last = -1;
  bool held = false;
  INTEGER count() const { return last >= first ? last - first + 1 : 0; }
};

inline Ring ring(const Model& M, INTEGER b) {
  Ring r;
  if (b < 1 || b > bodyCount(M)) return r;
  r.first = M.IV1(b);
  r.last = M.IV2(b);
  r.held = r.first >= 1 && r.last >= r.first && r.last <= coordCount(M);
  return r;
}

// The lock word of vertex V; an unlocked vertex (its own index) when the lock
// array does not reach V.
inline INTEGER lockOf(const Model& M, INTEGER v) {
  return v >= 1 && v <= M.IPOINT.size() ? M.IPOINT(v) : v;
}

// Topography points that the checks may use: NTOPO ground points when the
// arrays hold them, else none.
inline INTEGER groundCount(const Model& M) {
  const INTEGER held = std::min(M.XTOPO.size(), M.ZTOPO.size());
  return M.NTOPO >= 1 && M.NTOPO <= held ? M.NTOPO : 0;
}

// The whole topography polygon (ground points and the four closing points)
// exists.
inline bool topographyPolygonHeld(const Model& M) {
  return M.NTOPO >= 1 && M.NTOPO + 4 <= std::min(M.XTOPO.size(), M.ZTOPO.size());
}

}  // namespace korveld::guard
