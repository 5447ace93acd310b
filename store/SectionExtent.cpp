/*
 * Finds a profile's section extent from its station distances, topography elevations and body
 * vertex elevations. Each count is clamped to what its array holds, so a short array shrinks the
 * scan rather than overrunning it; for example, NSTAT 10 with eight distances gives XLAST =
 * PLINSTAT(8).
 */
#include "store/SectionExtent.h"

#include "WBRKLib/NumericTests.h"
#include "store/ProfileRecords.h"

namespace korveld {
SectionExtent FindSectionExtent(const Profile& P) {
  SectionExtent extent;
  const INTEGER n = P.NSTAT < 1 ? 0 : (P.PLINSTAT.size() < P.NSTAT ? P.PLINSTAT.size() : P.NSTAT);
  if (n >= 1) {
    extent.XFIRST = P.PLINSTAT(1);
    extent.XLAST = P.PLINSTAT(n);
  }
  // These bounds start crossed. Unless FINDNX takes some value, lo stays above hi and ZLOW and
  // ZHIGH keep their zero defaults.
  REAL lo = 1.0e30f, hi = -1.0e30f;
  const Model& M = P.MODEL;
  if (M.NTOPO > 0) {
    const INTEGER nt = M.NTOPO < M.ZTOPO.size() ? M.NTOPO : M.ZTOPO.size();
    if (nt > 0) FINDNX(M.ZTOPO.data(), nt, lo, hi);
  }
  for (INTEGER b = 1; b <= M.NBOD && b <= M.IV1.size() && b <= M.IV2.size(); ++b) {
    INTEGER first = M.IV1(b), last = M.IV2(b);
    // For a layer with IV1 5 and IV2 20, only vertices 5..16 are scanned.
    if (b <= M.LAYER.size() && M.LAYER(b)) last -= 4;
    if (first < 1) first = 1;
    if (last > M.ZVRT.size()) last = M.ZVRT.size();
    if (last >= first) FINDNX(M.ZVRT.data() + (first - 1), last - first + 1, lo, hi);
  }
  if (lo <= hi) {
    extent.ZLOW = lo;
    extent.ZHIGH = hi;
  }
  return extent;
}

}  // namespace korveld
