/*
 * Answers questions about a model's vertex rings without changing the model. FindVertexBody scans
 * the bodies in order for the ring holding a vertex. RingNeighbours trusts its body hint when that
 * body holds the vertex, and otherwise falls back to the same scan. The remaining functions test
 * leaders, coincidence and signed area.
 */
#include "store/VertexRings.h"

#include "store/ProfileRecords.h"

#include <algorithm>
#include <cmath>

namespace korveld {

void FindVertexBody(INTEGER IV, INTEGER& IPOS, INTEGER& IB, const Model& MODEL) {
  IPOS = 0;
  IB = 0;
  const INTEGER nbod = std::min({MODEL.NBOD, MODEL.IV1.size(), MODEL.IV2.size()});
  for (INTEGER b = 1; b <= nbod; ++b) {
    if (MODEL.IV1(b) <= IV && IV <= MODEL.IV2(b)) {
      IB = b;
      IPOS = IV - MODEL.IV1(b) + 1;
      return;
    }
  }
}

void RingNeighbours(INTEGER& IVPREV, INTEGER IV, INTEGER& IVNEXT, INTEGER& IB, const Model& MODEL) {
  const bool hintHolds = IB >= 1 && IB <= MODEL.NBOD && IB <= MODEL.IV1.size() &&
                         IB <= MODEL.IV2.size() && MODEL.IV1(IB) <= IV && IV <= MODEL.IV2(IB);
  if (!hintHolds) {
    INTEGER pos = 0;
    FindVertexBody(IV, pos, IB, MODEL);
    if (IB == 0) {
      IVPREV = 0;
      IVNEXT = 0;
      return;
    }
  }
  const INTEGER first = MODEL.IV1(IB);
  const INTEGER last = MODEL.IV2(IB);
  // Example: for ring 5..9, IV 5 gives IVPREV 9 and IVNEXT 6, and IV 9 gives IVPREV 8 and IVNEXT
  // 5.
  IVPREV = IV == first ? last : IV - 1;
  IVNEXT = IV == last ? first : IV + 1;
}

bool ProfileVertexIsLeader(const Profile& PROF, INTEGER IV) {
  const Model& m = PROF.MODEL;
  const INTEGER nv = std::min(ModelVertexCount(m), m.IPOINT.size());
  for (INTEGER w = 1; w <= nv; ++w) {
    const INTEGER leader = m.IPOINT(w);
    if (w != IV && leader != w && leader == IV) return true;
  }
  return false;
}

bool VerticesCoincide(INTEGER I, INTEGER J, const Model& MODEL) {
  return std::fabs(MODEL.XVRT(I) - MODEL.XVRT(J)) <= 1.0e-4f &&
         std::fabs(MODEL.ZVRT(I) - MODEL.ZVRT(J)) <= 1.0e-4f;
}

REAL PolygonArea(const REAL* X, const REAL* Z, INTEGER N) {
  if (N < 1) return 0.0f;
  REAL sum = 0.0f;
  for (INTEGER i = 0; i < N; ++i) {
    // Here X and Z are indexed from 0. j wraps to 0 at the last vertex, so the closing edge back
    // to the first vertex is counted; with one or two vertices the terms cancel to 0.
    const INTEGER j = i + 1 < N ? i + 1 : 0;
    sum += X[j] * Z[i] - X[i] * Z[j];
  }
  return 0.5f * sum;
}

}  // namespace korveld
