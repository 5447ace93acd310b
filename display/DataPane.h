// The data panes of the profile window: station distance along the profile
// on x, the observed data on y, with the synthetic curve of the last forward
// calculation, the regional field and its control points and the plot
// labels of the pane; and the autoscaling of a data frame's axes.
//
// A profile shows one data pane, or two when NPANE is 2 (any larger value
// counts as 2) and it has a second data component. Pane 1 shows component 1
// with the synthetic curve and the regional; pane 2 shows component 2 over
// the same box, sharing pane 1's distance axis, with its own value axis and
// title on the right and its stations marked by diamonds (crosses where
// masked) so that the two sets stay apart (DataPanesShown, DisplayCommon.h).
// Both panes are then 8.0 page units wide, leaving room for that axis.
//
// The data-axis title follows the data type (DataAxisTitleEntry,
// DisplayCommon.h); a data type the program does not know draws no title and
// brings the warning "UNKNOWN GRAPH TYPE IN SUBROUTINE PLOT_Prof: "<type>""
// once per labelled side at every full drawing.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/GraphFrame.h"
#include "store/FixedArray1.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"

namespace korveld {

// Draws the data panes of P into FRAMES (the profile's PFLSAXIS pair).
// Nothing when P has no stations. LFULL: frame, axes, labels, profile name
// and titles, then the curves; otherwise the inside of the pane is cleared
// and only the curves and labels are drawn again. A frame whose axes cannot
// be laid out is autoscaled and placed again first. Leaves ISYMB 0 and, after
// a full drawing, the extent of the axes in XDRAWMIN, XDRAWMAX and LABELEXT.
void PLOT_Prof(FixedArray1<GraphFrame, 2>& FRAMES, Profile& P, bool LFULL, const Settings& S);

// The quick redraw of the curves (after a forward calculation, during drags
// and inversion steps): nothing unless LVIEWDATA is set; places the profile's
// first data frame vertically as the full redraw does and draws the curves
// of its panes (PLOT_Prof, curves only).
void PlotDataPane(Profile& P, const Settings& S);

// The running range of an autoscaled axis, empty until a profile widens it.
struct ScaleRange {
  REAL MIN = 1.0e30f;
  REAL MAX = -1.0e30f;
};

// X axis of a data frame from the station distances: XORG 1.25, nice
// divisions over the range, XLEN 8 / NX, linear, labels below, clip edges
// -0.01 and 8.01, LNOBREAK off. The range is P's own, or, with R, R widened
// by P, so that one axis can span several profiles (a fresh R starts anew).
void AutoScaleStations(GraphFrame& F, const Profile& P);
void AutoScaleStations(GraphFrame& F, const Profile& P, ScaleRange& R);

// Y axis of a data frame over P's own range or R widened by P (as above):
// YORG 1.25, YLEN 6 / NY, linear, labels on the left only (pane 2: on the
// right only), clip edges -0.01 and 6.01.
// Pane 1 (IPANE 1) takes component 1 of the observations, the regional
// control values REGY(1..min(NREG, 5)) when NREG > 0, component 2 when the
// profile has two components but shows one pane, and, when the synthetics
// are valid, the synthetic values and the regional curve PCREG (NREG > 0).
// Pane 2 takes component 2 of the observations, with as many divisions as
// pane 1 has when pane 1's axis is usable, so that the divisions of the two
// value axes line up. Values beyond 1e15 in magnitude take no part.
void AutoScaleData(GraphFrame& F, const Profile& P, INTEGER IPANE = 1);
void AutoScaleData(GraphFrame& F, const Profile& P, ScaleRange& R, INTEGER IPANE = 1);

}  // namespace korveld
