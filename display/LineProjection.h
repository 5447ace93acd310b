// Profiles made from the scattered points on the map: the points lying in a
// band along a line dragged on the map, or along a path clicked on it, are
// projected onto the line or path, ordered along it and become the
// stations of a new profile. Also the trace of map positions that the
// path's clicks record.
#pragma once

#include "WBRKLib/Array1.h"
#include "WBRKLib/Conventions.h"
#include "WBRKLib/GraphFrame.h"

#include <functional>
#include <vector>

namespace korveld {

struct Profile;
struct ScatterSet;
struct Settings;

// Positions recorded along a trace, page units (10 x 8 page, y up).
struct TraceBuffer {
  static constexpr int MAXTRACE = 1000;
  static constexpr REAL TRACESTEP = 0.2f;  // least distance between recorded points
  Array1<REAL> XTRACE{MAXTRACE};
  Array1<REAL> YTRACE{MAXTRACE};
  INTEGER NTRACE = 0;  // 0..MAXTRACE; the caller sets 0 when a trace starts
};

// One step of a trace from window position A (IXA, IYA) to B (IXB, IYB),
// window units (0..10000, y down). When A and B lie more than TRACESTEP
// apart on the page, A's page point is recorded (in place of point 1000
// when the buffer is full) and A becomes B. In every case the segment A-B
// is drawn in exclusive-or mode in the pen colour (drawn again, it goes).
void TraceRubberLine(INTEGER& IXA, INTEGER& IYA, INTEGER IXB, INTEGER IYB, TraceBuffer& T);

// The path's world points (map easting, northing) of the window positions.
REAL MapEastOfWindow(INTEGER IX, const GraphFrame& MAPVIEW);
REAL MapNorthOfWindow(INTEGER IY, const GraphFrame& MAPVIEW);

// Direction hint for the finish dialog of a line from (X1, Y1) to (X2, Y2):
// 1 when it runs within about 14 degrees of the easting axis (dy/dx <
// 0.25), -1 within that of the northing axis, else 0.
INTEGER LineDirectionHint(REAL X1, REAL Y1, REAL X2, REAL Y2);

// The scattered points of SC within WIDTH (world units) of the path
// (XP(k), YP(k)), k = 0..K-1 (K >= 2), whose foot on a segment lies on that
// segment (ends included; a point near several segments goes to the
// nearest). IDX receives their indices in SC and DIST their distances along
// the path from its first point, both in SC's order. With TICKS each
// gathered point gets a tick to its foot, drawn through MAPVIEW in the
// current colour. A segment of zero length gathers nothing.
void GatherAlongPath(const std::vector<REAL>& XP, const std::vector<REAL>& YP, REAL WIDTH, const ScatterSet& SC,
                     const GraphFrame& MAPVIEW, bool TICKS, std::vector<INTEGER>& IDX, std::vector<REAL>& DIST);

// P's stations from the N gathered points IDX(j), already ordered by their
// distances DIST(j) along the line: easting, northing, elevation and data
// value from SC; the station position by IDISTMODE (1 easting, 2 northing,
// else the distance along the line). NSTAT = N, NCOMP = NPANE = NSPANE = 1;
// synthetics and masks 0, LSYN false; the model made anew with the
// topography under the stations (their elevations, closed by the four far
// points). False, P unchanged, when memory is refused.
bool FillProfileFromPoints(Profile& P, const std::vector<REAL>& DIST, const std::vector<INTEGER>& IDX,
                           const ScatterSet& SC, INTEGER IDISTMODE);

// The name and options of a new profile along the line (E1, N1)-(E2, N2)
// with direction hint HINT (see FinishProfileLine): true on OK, with P's
// name, the gather width GATHERPCT and the distance mode IDISTMODE of the
// settings set by the dialog.
using FinishLineDialog = std::function<bool(REAL E1, REAL N1, REAL E2, REAL N2, INTEGER HINT)>;

// A new profile in P along the path of map points (XP(k), YP(k)), k = 0..K-1
// (K >= 2; a dragged line is the path release, press). FINISH is asked
// first, with the path's first and last points and HINT. The path is drawn
// in colour S.K_PLIN; the points within S.GATHERPCT per cent of the path's
// length on either side of it are gathered (ticks drawn in that colour),
// ordered along the path and put into P (FillProfileFromPoints with
// S.IDISTMODE); P's line (LINE_E1, LINE_N1, LINE_E2, LINE_N2) is the least-
// squares line through them (FitLineToPoints, starting from the path's
// ends), drawn in colour S.K_GRID. A two-point path has its ends ordered
// first (the smaller easting first for a line that runs more along the
// easting, else the smaller northing), so distances count from that end.
//
// Returns true (cancel), P's stations as they were, when FINISH is
// cancelled, the path has no length, fewer than 2 points are gathered (no
// message; the drawing stays until the map is redrawn) or memory is refused
// ("CANNOT ALLOCATE PROFILE DATA"). The caller has selected the map window
// and made MAPVIEW's origin the pen origin.
bool ProjectOntoPath(std::vector<REAL> XP, std::vector<REAL> YP, INTEGER HINT, const GraphFrame& MAPVIEW,
                     const ScatterSet& SC, const Settings& S, Profile& P, const FinishLineDialog& FINISH);

// A new profile in P along the straight line dragged on the map from the
// press (IXPRESS, IYPRESS) to the release (IXREL, IYREL), window units: both
// become map points through MAPVIEW, the line's direction gives the hint
// (LineDirectionHint) and the profile is made as ProjectOntoPath makes it
// for the path release, press. Returns true (cancel) unless a profile was
// made.
bool ProjectOntoLine(INTEGER IXREL, INTEGER IYREL, INTEGER IXPRESS, INTEGER IYPRESS, const GraphFrame& MAPVIEW,
                     const ScatterSet& SC, const Settings& S, Profile& P, const FinishLineDialog& FINISH);

}  // namespace korveld
