/*
 * SORTX and SORTXI run one exchange sort; SORTX passes no companion array, so only A moves.
 */
#include "WBRKLib/Sort.h"

#include "WBRKLib/ArrayOps.h"

#include <cmath>

namespace korveld {
namespace {

void bubbleSort(REAL* A, INTEGER* IB, INTEGER N) {
  for (INTEGER m = N - 1; m >= 1; --m) {
    bool exchanged = false;
    for (INTEGER i = 0; i < m; ++i) {
      if (A[i] > A[i + 1] || std::isnan(A[i]) || std::isnan(A[i + 1])) {
        SWAP(A[i], A[i + 1]);
        if (IB) SWAP(IB[i], IB[i + 1]);
        exchanged = true;
      }
    }
    // A pass without any exchange leaves nothing to move, so the remaining passes are skipped; an
    // array already in order costs one pass.
    if (!exchanged) break;
  }
}

}  // namespace

void SORTXI(REAL* A, INTEGER* IB, INTEGER N) { bubbleSort(A, IB, N); }
void SORTX(REAL* A, INTEGER N) { bubbleSort(A, nullptr, N); }

}  // namespace korveld
