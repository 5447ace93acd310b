/*
 * Answers the two lock questions for one body by reading IPOINT lock words. Leading scans every
 * other body's ring for a lock into IB's range, and following scans IB's own ring for a lock that
 * leaves it. Ring ends past the lock array are clipped.
 */
#include "store/BodyLocks.h"

#include "store/ModelIndexGuards.h"
#include "store/ProfileRecords.h"

#include <algorithm>

namespace korveld {

bool BodyLeadsOthers(const Model& MODEL, INTEGER IB) {
  const INTEGER nb = guard::bodyCount(MODEL);
  if (IB < 1 || IB > nb) return false;
  const INTEGER lo = MODEL.IV1(IB), hi = MODEL.IV2(IB);
  const INTEGER nv = MODEL.IPOINT.size();
  for (INTEGER i = 1; i <= nb; ++i) {
    if (i == IB) continue;
    const INTEGER last = std::min(MODEL.IV2(i), nv);
    for (INTEGER j = std::max<INTEGER>(MODEL.IV1(i), 1); j <= last; ++j) {
      const INTEGER lead = MODEL.IPOINT(j);
      if (lead != j && lead >= lo && lead <= hi) return true;
    }
  }
  return false;
}

bool BodyFollowsOthers(const Model& MODEL, INTEGER IB) {
  const INTEGER nb = guard::bodyCount(MODEL);
  if (IB < 1 || IB > nb) return false;
  const INTEGER lo = MODEL.IV1(IB), hi = MODEL.IV2(IB);
  if (hi < lo) return false;
  const INTEGER last = std::min(hi, MODEL.IPOINT.size());
  for (INTEGER i = std::max<INTEGER>(lo, 1); i <= last; ++i) {
    const INTEGER lead = MODEL.IPOINT(i);
    // An unlocked vertex names itself, which lies inside lo..hi, so only a lock to another body's
    // vertex makes this true.
    if (lead < lo || lead > hi) return true;
  }
  return false;
}

}  // namespace korveld
