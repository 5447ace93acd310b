#include "editing/DeleteVertices.h"

#include "store/ProfileRecords.h"

namespace korveld {
namespace {

// Elements FROM+1..N of A move one place down to FROM..N-1; element N keeps
// its value.
template <class Arr>
void closeGap(Arr& A, INTEGER FROM, INTEGER N) {
  for (INTEGER i = FROM; i < N; ++i) A(i) = A(i + 1);
}

// Per-body array A over elements IB..NBOD: element IB takes IB+1 and so on,
// the last becomes the zero value.
template <class Arr, class T>
void shiftDown(Arr& A, INTEGER IB, INTEGER NBOD, T zero) {
  for (INTEGER i = IB; i < NBOD; ++i) A(i) = A(i + 1);
  A(NBOD) = zero;
}

}  // namespace

void DeleteVertex(Model& MODEL, INTEGER IB, INTEGER& IV) {
  const INTEGER NBOD = MODEL.NBOD;
  const INTEGER v = IV;
  const INTEGER n = MODEL.IV2(NBOD);

  closeGap(MODEL.XVRT, v, n);
  closeGap(MODEL.ZVRT, v, n);
  closeGap(MODEL.LXFIX, v, n);
  closeGap(MODEL.LZFIX, v, n);
  closeGap(MODEL.IPOINT, v, n);

  if (IB == NBOD) {
    MODEL.IV2(NBOD) -= 1;
  } else {
    for (INTEGER k = IB + 1; k <= NBOD; ++k) {
      MODEL.IV1(k) -= 1;
      MODEL.IV2(k) -= 1;
    }
    MODEL.IV2(IB) -= 1;
  }

  // The locks, over the new count, after the move above.
  const INTEGER nNew = MODEL.IV2(NBOD);
  for (INTEGER p = 1; p <= nNew; ++p) {
    INTEGER& lead = MODEL.IPOINT(p);
    if (lead == v) lead = p;
    else if (lead > v) lead -= 1;
  }
  IV = 0;
}

void DeleteBody(Model& MODEL, INTEGER IB) {
  for (INTEGER i = MODEL.IV2(IB); i >= MODEL.IV1(IB); --i) {
    INTEGER v = i;  // the callee clears its argument
    DeleteVertex(MODEL, IB, v);
  }

  const INTEGER NBOD = MODEL.NBOD;
  if (IB < NBOD) {
    shiftDown(MODEL.DENS, IB, NBOD, 0.0f);
    shiftDown(MODEL.XTENT1, IB, NBOD, 0.0f);
    shiftDown(MODEL.XTENT2, IB, NBOD, 0.0f);
    shiftDown(MODEL.REMS, IB, NBOD, 0.0f);
    shiftDown(MODEL.DECS, IB, NBOD, 0.0f);
    shiftDown(MODEL.DIPS, IB, NBOD, 0.0f);
    shiftDown(MODEL.IV1, IB, NBOD, INTEGER{0});
    shiftDown(MODEL.IV2, IB, NBOD, INTEGER{0});
    shiftDown(MODEL.LAYER, IB, NBOD, LogicalWord(false));
    shiftDown(MODEL.LVFIX, IB, NBOD, LogicalWord(false));
    shiftDown(MODEL.HIDDEN, IB, NBOD, LogicalWord(false));
    shiftDown(MODEL.AREAS, IB, NBOD, 0.0f);
    shiftDown(MODEL.XPIVOT, IB, NBOD, 0.0f);
    shiftDown(MODEL.ZPIVOT, IB, NBOD, 0.0f);
  }
  MODEL.NBOD = NBOD - 1;
}

}  // namespace korveld
