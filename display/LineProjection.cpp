/*
 * Builds a new profile from the scattered map points that lie along a line dragged, or a path
 * clicked, on the map. ProjectOntoLine turns the drag's window positions into map points and
 * passes the two-point path to ProjectOntoPath. ProjectOntoPath asks the finish dialog, draws the
 * path and gathers the points within the band (GatherAlongPath). It then orders them along the
 * path, fills P on a copy (FillProfileFromPoints) and stores the fitted straight line as P's line
 * ends. TraceRubberLine records page points of a freehand trace in a TraceBuffer kept between
 * calls; the caller resets its count.
 */
#include "display/LineProjection.h"

#include "WBRKLib/Plotxy.h"
#include "WBRKLib/RubberBands.h"
#include "WBRKLib/SeriesPlot.h"
#include "WBRKLib/Sort.h"
#include "WBRKLib/UserMessages.h"
#include "WBRKLib/WorldTransforms.h"
#include "WBRKLib/XYIsect.h"
#include "display/DisplayCommon.h"
#include "store/ProfileTransforms.h"
#include "display/ScatterSet.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "store/RowBundle.h"
#include "store/Settings.h"

#include <cmath>
#include <limits>
#include <new>
#include <utility>

namespace korveld {
namespace {

REAL distance(REAL x1, REAL y1, REAL x2, REAL y2) { return std::hypot(x2 - x1, y2 - y1); }

// The foot of (X, Y) on segment (X1, Y1)-(X2, Y2) when it lies on it.
bool footOnSegment(REAL X, REAL Y, REAL X1, REAL Y1, REAL X2, REAL Y2, REAL& XF, REAL& YF) {
  // The foot is found along the axis on which the segment is longer. For a zero-length segment
  // both differences are 0, so it falls to the northing branch and the next check rejects it.
  if (std::fabs(X2 - X1) > std::fabs(Y2 - Y1)) {
    XISECT(X, Y, X1, Y1, X2, Y2, XF, YF);
    // A foot whose other coordinate is not a number is rejected even when it lies in range.
    return XF >= std::fmin(X1, X2) && XF <= std::fmax(X1, X2) && std::isfinite(YF);
  }
  if (Y2 == Y1) return false;  // no length
  YISECT(X, Y, X1, Y1, X2, Y2, XF, YF);
  return YF >= std::fmin(Y1, Y2) && YF <= std::fmax(Y1, Y2) && std::isfinite(XF);
}

}  // namespace

void TraceRubberLine(INTEGER& IXA, INTEGER& IYA, INTEGER IXB, INTEGER IYB, TraceBuffer& T) {
  const REAL xa = PageXOfWindow(IXA), ya = PageYOfWindow(IYA);
  const REAL xb = PageXOfWindow(IXB), yb = PageYOfWindow(IYB);
  const INTEGER oldX = IXA, oldY = IYA;
  // A moves only after the pointer is more than TRACESTEP from it, so small moves add up until
  // they reach that distance.
  if (distance(xa, ya, xb, yb) > TraceBuffer::TRACESTEP) {
    // Once the buffer is full, each further point overwrites slot MAXTRACE.
    T.NTRACE = std::min<INTEGER>(T.NTRACE + 1, TraceBuffer::MAXTRACE);
    T.XTRACE(T.NTRACE) = xa;
    T.YTRACE(T.NTRACE) = ya;
    IXA = IXB;
    IYA = IYB;
  }
  // The segment starts at A's position before the update, so the line drawn is the one between the
  // old A and B.
  RUBBERLINE(oldX, oldY, IXB, IYB);
}

REAL MapEastOfWindow(INTEGER IX, const GraphFrame& MAPVIEW) { return XOFPL(PageXOfWindow(IX), MAPVIEW); }
REAL MapNorthOfWindow(INTEGER IY, const GraphFrame& MAPVIEW) { return YOFPL(PageYOfWindow(IY), MAPVIEW); }

INTEGER LineDirectionHint(REAL X1, REAL Y1, REAL X2, REAL Y2) {
  const REAL dx = std::fabs(X2 - X1), dy = std::fabs(Y2 - Y1);
  // For example, dx = 10 and dy = 2 give 0.2 < 0.25, so the result is 1. With dx = dy = 0 both
  // tests fail and no division by zero is reached.
  if (dx > dy && dy / dx < 0.25f) return 1;
  if (dy >= dx && dy > 0.0f && dx / dy < 0.25f) return -1;
  return 0;
}

void GatherAlongPath(const std::vector<REAL>& XP, const std::vector<REAL>& YP, REAL WIDTH, const ScatterSet& SC,
                     const GraphFrame& MAPVIEW, bool TICKS, std::vector<INTEGER>& IDX, std::vector<REAL>& DIST) {
  IDX.clear();
  DIST.clear();
  const std::size_t k = std::min(XP.size(), YP.size());
  if (k < 2) return;
  std::vector<REAL> start(k, 0.0f);  // path length up to each point
  // Cumulative lengths. For the path (0,0), (3,4), (3,10), start is 0, 5, 11.
  for (std::size_t s = 1; s < k; ++s) start[s] = start[s - 1] + distance(XP[s - 1], YP[s - 1], XP[s], YP[s]);
  const INTEGER n = std::min({SC.NSCAT, SC.SCEAST.size(), SC.SCNORTH.size()});
  for (INTEGER i = 1; i <= n; ++i) {
    const REAL x = SC.SCEAST(i), y = SC.SCNORTH(i);
    if (!std::isfinite(x) || !std::isfinite(y) || isMissing(x) || isMissing(y)) continue;
    REAL best = std::numeric_limits<REAL>::infinity(), along = 0, fx = 0, fy = 0;
    for (std::size_t s = 0; s + 1 < k; ++s) {
      REAL xf = 0, yf = 0;
      if (!footOnSegment(x, y, XP[s], YP[s], XP[s + 1], YP[s + 1], xf, yf)) continue;
      const REAL d = distance(x, y, xf, yf);
      // Each point keeps only the nearest qualifying foot. On equal distances the earlier segment
      // wins.
      if (d <= WIDTH && d < best) {
        best = d;
        along = start[s] + distance(XP[s], YP[s], xf, yf);
        fx = xf;
        fy = yf;
      }
    }
    // No segment had a foot on it within WIDTH.
    if (!std::isfinite(best)) continue;
    IDX.push_back(i);
    DIST.push_back(along);
    if (TICKS) {
      GN_MOVE(x, y, MAPVIEW);
      GN_DRAW(fx, fy, MAPVIEW);
    }
  }
}

bool FillProfileFromPoints(Profile& P, const std::vector<REAL>& DIST, const std::vector<INTEGER>& IDX,
                           const ScatterSet& SC, INTEGER IDISTMODE) {
  const INTEGER n = static_cast<INTEGER>(std::min(DIST.size(), IDX.size()));
  Profile fresh;
  fresh.NSTAT = n;
  fresh.NCOMP = 1;
  int istat = 0;
  AllocProfileArrays(fresh, istat);
  // P has not been touched yet, so a refused allocation leaves it unchanged.
  if (istat != 0) return false;
  for (INTEGER j = 1; j <= n; ++j) {
    const INTEGER i = IDX[static_cast<std::size_t>(j - 1)];
    fresh.PLINEAST(j) = SC.SCEAST(i);
    fresh.PLINNORT(j) = SC.SCNORTH(i);
    // A missing elevation becomes 0 and a missing data value becomes MISSING.
    fresh.PLINELEV(j) = i <= SC.SCELEV.size() ? SC.SCELEV(i) : 0.0f;
    fresh.PLINDAT(j, 1) = i <= SC.SCDATA.size() ? SC.SCDATA(i) : MISSING;
    fresh.PLINSTAT(j) = IDISTMODE == 1   ? SC.SCEAST(i)
                        : IDISTMODE == 2 ? SC.SCNORTH(i)
                                         : DIST[static_cast<std::size_t>(j - 1)];
  }
  // The model under the new stations, built on a copy so that a refusal
  // leaves P as it was.
  fresh.MODEL = P.MODEL;
  if (!MakeStationModel(fresh, fresh.PLINELEV.data())) return false;
  P.NSTAT = n;
  P.NCOMP = 1;
  P.NPANE = 1;
  P.NSPANE = 1;
  P.LSYN = false;
  StationRows::take(P, fresh);
  P.MODEL = std::move(fresh.MODEL);
  return true;
}

bool ProjectOntoPath(std::vector<REAL> XP, std::vector<REAL> YP, INTEGER HINT, const GraphFrame& MAPVIEW,
                     const ScatterSet& SC, const Settings& S, Profile& P, const FinishLineDialog& FINISH) {
  const std::size_t k = std::min(XP.size(), YP.size());
  // A return of true means cancel; nothing has been drawn yet.
  if (k < 2) return true;
  REAL length = 0.0f;
  for (std::size_t s = 1; s < k; ++s) length += distance(XP[s - 1], YP[s - 1], XP[s], YP[s]);
  // The negated test also catches a NaN length.
  if (!(length > 0.0f) || !std::isfinite(length)) return true;
  if (!FINISH(XP.front(), YP.front(), XP[k - 1], YP[k - 1], HINT)) return true;

  // For example, GATHERPCT 5 on a path 2000 long gives a band 100 wide on each side.
  const REAL width = S.GATHERPCT / 100.0f * length;
  SET_COL(S.K_PLIN);
  GN_MOVE(XP[0], YP[0], MAPVIEW);
  for (std::size_t s = 1; s < k; ++s) GN_DRAW(XP[s], YP[s], MAPVIEW);

  // A straight line counts from its western (southern) end.
  if (k == 2) {
    const bool alongEast = std::fabs(XP[1] - XP[0]) > std::fabs(YP[1] - YP[0]);
    // For example, the ends (500,0) and (100,50) run mostly along the easting, so they are swapped
    // and distances count from easting 100.
    if (alongEast ? XP[0] > XP[1] : YP[0] > YP[1]) {
      std::swap(XP[0], XP[1]);
      std::swap(YP[0], YP[1]);
    }
  }

  std::vector<INTEGER> idx;
  std::vector<REAL> dist;
  try {
    GatherAlongPath(XP, YP, width, SC, MAPVIEW, true, idx, dist);
  } catch (const std::bad_alloc&) {
    WINMSG("CANNOT ALLOCATE PROFILE DATA");
    return true;
  }
  const INTEGER n = static_cast<INTEGER>(idx.size());
  // The path and ticks already drawn stay on the map.
  if (n < 2) return true;
  SORTXI(dist.data(), idx.data(), n);
  if (!FillProfileFromPoints(P, dist, idx, SC, S.IDISTMODE)) {
    WINMSG("CANNOT ALLOCATE PROFILE DATA");
    return true;
  }
  // These ends are kept if FitLineToPoints finds no line.
  REAL e1 = XP.front(), n1 = YP.front(), e2 = XP[k - 1], n2 = YP[k - 1];
  FitLineToPoints(P.PLINEAST.data(), P.PLINNORT.data(), n, e1, n1, e2, n2);
  SET_COL(S.K_GRID);
  GN_MOVE(e1, n1, MAPVIEW);
  GN_DRAW(e2, n2, MAPVIEW);
  P.LINE_E1 = e1;
  P.LINE_N1 = n1;
  P.LINE_E2 = e2;
  P.LINE_N2 = n2;
  // False means a profile was made.
  return false;
}

bool ProjectOntoLine(INTEGER IXREL, INTEGER IYREL, INTEGER IXPRESS, INTEGER IYPRESS, const GraphFrame& MAPVIEW,
                     const ScatterSet& SC, const Settings& S, Profile& P, const FinishLineDialog& FINISH) {
  const REAL e1 = MapEastOfWindow(IXREL, MAPVIEW), n1 = MapNorthOfWindow(IYREL, MAPVIEW);
  const REAL e2 = MapEastOfWindow(IXPRESS, MAPVIEW), n2 = MapNorthOfWindow(IYPRESS, MAPVIEW);
  // The path goes from the release to the press.
  return ProjectOntoPath({e1, e2}, {n1, n2}, LineDirectionHint(e1, n1, e2, n2), MAPVIEW, SC, S, P, FINISH);
}

}  // namespace korveld
