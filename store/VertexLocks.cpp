/*
 * Answers whether a vertex leads others, and moves a vertex with its followers. Both scan only the
 * vertices whose lock index IPOINT holds.
 */
#include "store/VertexLocks.h"

#include "store/ProfileRecords.h"

#include <algorithm>

namespace korveld {

namespace {

// Vertices whose lock index the arrays hold.
INTEGER lockedCount(const Model& M) {
  return std::min({ModelVertexCount(M), M.IPOINT.size()});
}

}  // namespace

bool VertexIsLeader(const Model& MODEL, INTEGER V) {
  const INTEGER n = lockedCount(MODEL);
  for (INTEGER i = 1; i <= n; ++i) {
    const INTEGER leader = MODEL.IPOINT(i);
    if (i != V && leader != i && leader == V) return true;
  }
  return false;
}

void MoveVertexWithFollowers(Model& MODEL, INTEGER V, REAL DX, REAL DZ) {
  const INTEGER n = std::min({lockedCount(MODEL), MODEL.XVRT.size(), MODEL.ZVRT.size()});
  if (V < 1 || V > n) return;
  for (INTEGER i = 1; i <= n; ++i) {
    // Only V and its direct followers move; a vertex locked to one of V's followers stays put.
    if (!MovesWith(i, MODEL.IPOINT(i), V)) continue;
    MODEL.XVRT(i) += DX;
    MODEL.ZVRT(i) += DZ;
  }
}

}  // namespace korveld
