/*
 * Deletes vertices and bodies in place. Later vertices are shifted down, the ring bounds IV1/IV2
 * are decremented and the lock leaders are renumbered.
 */
#include "editing/DeleteVertices.h"

#include "store/ProfileRecords.h"
#include "store/RowBundle.h"

namespace korveld {

void DeleteVertex(Model& MODEL, INTEGER IB, INTEGER& IV) {
  const INTEGER NBOD = MODEL.NBOD;
  const INTEGER v = IV;
  const INTEGER n = MODEL.IV2(NBOD);

  VertexRows::closeUp(MODEL, v, n);

  // Only the ring end of the last body moves. Otherwise every later ring shifts down by one.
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
    // A follower of the removed vertex becomes its own leader, that is, unlocked.
    if (lead == v) lead = p;
    else if (lead > v) lead -= 1;
  }
  IV = 0;
}

void DeleteBody(Model& MODEL, INTEGER IB) {
  // Going from last to first removes IB's top vertex each time, so the remaining indices of IB
  // never shift under the loop.
  for (INTEGER i = MODEL.IV2(IB); i >= MODEL.IV1(IB); --i) {
    INTEGER v = i;  // the callee clears its argument
    DeleteVertex(MODEL, IB, v);
  }

  const INTEGER NBOD = MODEL.NBOD;
  // The last body needs no row move.
  if (IB < NBOD) {
    BodyRows::closeUp(MODEL, IB, NBOD);
    BodyRows::clearRow(MODEL, NBOD);
  }
  MODEL.NBOD = NBOD - 1;
}

}  // namespace korveld
