// Small routines and display-wide values shared by the profile window, the
// data panes, the model section, the colour fill, the map and the labels.
//
// For the other display files: use these instead of writing your own copies.
//  - Window units (0..9999 across the client area, y down) to page units
//    (10 x 8, y up): PageXOfWindow / PageYOfWindow.
//  - Pane layout of the profile window: ProfilePaneWidth, ColourFillShown,
//    DataPanesShown, PlaceDataPane, PlaceSectionPane (PlotModelPane and
//    PlotDataPane place their frames exactly as the full redraw does; the
//    section takes its distance axis, XLEN included, from the data frame).
//  - Frames that cannot be laid out (counts outside 1..500, a zero or NaN
//    step on a linear axis): FrameXAxisUsable / FrameYAxisUsable. Such a
//    frame is laid out again before anything divides by its counts.
//  - The colour-fill legend title PROPTITLE(), written by the profile
//    window's redraw and by PlotModelPane, read by the legend; PropertyTitle
//    builds it from a profile.
//  - The data-axis title of a profile's data type (DataAxisTitleEntry).
//  - The grid lines across a graph (DrawGraphGrid), used by the data panes,
//    the section and the map.
//  - FindSectionExtent and the extent it returns (store/SectionExtent.h,
//    included here).
//  - UsableStations / StationsIn: how far the station arrays may be read.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FixedText.h"
#include "WBRKLib/GraphFrame.h"
#include "store/ProfileRecords.h"
#include "store/SectionExtent.h"
#include "store/Settings.h"

namespace korveld {

// --- page and window units ----------------------------------------------------

// Page position of a pointer position in window units: x = 10 wx / 10000,
// y = 8 (10000 - wy) / 10000. (0, 9999) is page (0, 0.0008).
inline REAL PageXOfWindow(INTEGER wx) { return 10.0f * static_cast<REAL>(wx) / 10000.0f; }
inline REAL PageYOfWindow(INTEGER wy) { return 8.0f * static_cast<REAL>(10000 - wy) / 10000.0f; }

// --- profile window layout -----------------------------------------------------

// Colour fill is drawn: LCOLFILL is on and the range FILLMIN..FILLMAX is not
// reversed. (A reversed range switches the fill off: nothing is drawn and
// the section takes the full width.)
bool ColourFillShown(const Settings& S);

// Width W of the data and section panes in page units: 8.0 while colour fill
// is shown (room for the legend at the right), 8.5 otherwise.
REAL ProfilePaneWidth(const Settings& S);
// The same for profile P: 8.0 also while P's data panes are shown two at a
// time (room for the second pane's value axis and title at the right); with
// colour fill narrower where the legend beside the panes (of width
// ColourLegendWidth, from P's data pane's origin) would reach past the
// window's right edge, but 6.0 at least.
REAL ProfilePaneWidth(const Settings& S, const Profile& P);
// The width the colour legend takes right of the section: its strip, tick
// labels for the range FILLMIN..FILLMAX and upright title.
REAL ColourLegendWidth(const Settings& S);

// The number of data panes profile P shows: 2 when NPANE is 2 or more and
// NCOMP is 2 or more, else 1.
INTEGER DataPanesShown(const Profile& P);

// Page height of the data panes and of the section: 3 each when both are
// shown, 6 for a pane shown alone.
REAL DataPaneHeight(const Settings& S);
REAL SectionPaneHeight(const Settings& S);

// Vertical placement of a data frame: with the section shown YORG 4.25,
// height 3, YCLIPMAX 3.01 and no x labels; alone YORG 1.25, height 6,
// YCLIPMAX 6.01 with x labels. YLEN = height / NY. The frame's NY must be in
// 1..500 (see FrameYAxisUsable); otherwise nothing is changed.
void PlaceDataPane(GraphFrame& F, const Settings& S);

// Vertical placement of the section frame: with the data pane shown YORG
// 1.25, height 3, YCLIPMAX 3.01 and x labels; alone height 6, YCLIPMAX 6.01,
// origin and label side kept, except that a frame never placed on the page
// (its 6 units would not fit between 0.25 and 8) is put at YORG 1.25 with x
// labels. YLEN = height / NY; nothing changes when NY is outside 1..500.
void PlaceSectionPane(GraphFrame& F, const Settings& S);

// --- damaged frames -------------------------------------------------------------

// The x (y) axis can be laid out: its division count is 1..500 and, on a
// linear axis, its start and step are finite numbers and the step is not 0.
bool FrameXAxisUsable(const GraphFrame& F);
bool FrameYAxisUsable(const GraphFrame& F);

// --- titles ---------------------------------------------------------------------

// The legend title of the colour-filled section (40 characters).
FixedText<40>& PROPTITLE();
// The legend title as at program start ("Suscept. (cgs)").
void ResetPropertyTitle();

// The property title of a profile: for a gravity profile (DTYPE contains
// "ravi") AXTITLE entry 2 "Density (gm/cc)" with "(gm/cc)" replaced by
// "(kg/cu m)" when DENUNIT is 2; otherwise entry 1 "Suscept. (cgs)" with
// "(cgs)" replaced by "(ucgs)" for SUSUNIT 2 and "(SI)" for SUSUNIT 3.
FixedText<40> PropertyTitle(const Profile& P, const Settings& S);

// The kind of property P's model holds: 1 densities (a gravity profile, its
// DTYPE holding "ravi"), 2 susceptibilities (every other profile), the same
// rule as PropertyTitle.
INTEGER PropertyKind(const Profile& P);

// The AXTITLE entry of the data axis of pane IPANE of a profile of data type
// DTYPE showing NPANE panes (compared as whole blank-padded texts):
//   "VLF In-Phase/Quad"                           AX_VLF  "VLF In-Phase/Quadrature (%)"
//   "Gravity Data", "Gravity Gradient"            AX_MGAL "Gravity Data (mgal)"
//   "Microgravity Data"                           AX_UGAL "Gravity Data (ugal)"
//   "Magnetics Data", "Magnetics Total Fld", "Magnetics Vert Grad",
//   "Magnetics X-Comp.", "Magnetics Y-Ccomp", "Magnetics Z-Comp",
//   "Magnetics X-V Grad", "Magnetics Y-V Grad", "Magnetics Z-V Grad"
//                                                 AX_MAG  "Magnetics Data (nT)"
//   "Gravity/Mag Data"                            AX_MGAL in pane 1 or with one
//                                                 pane, AX_MAG in the others
// 0 for any other data type.
INTEGER DataAxisTitleEntry(const FixedText<20>& DTYPE, INTEGER IPANE, INTEGER NPANE);

// --- grid lines -----------------------------------------------------------------

// Grid lines across the plot area of each of FRAMES[0 .. N-1]: the pen origin
// goes to the frame's origin; nothing more unless MAJOR is set. Vertical
// lines: for each division, its minor lines in colour MINCOLX when MINCOLX >
// 0 (logarithmic axis: at log10(2..9) of the division; linear: NXMINOR - 1
// lines), then the major line at its right end in K_GRID, except at the
// frame's own right edge. Horizontal lines likewise with MINCOLY. SPARE has
// no effect. A frame whose counts lie outside 1..500 gets no lines; a minor
// count above 100 gets no minor lines.
void DrawGraphGrid(GraphFrame* FRAMES, bool MAJOR, INTEGER MINCOLX, INTEGER MINCOLY, INTEGER SPARE, INTEGER N,
                   const Settings& S);

// --- section extent ---------------------------------------------------------------

// FindSectionExtent and its SectionExtent are in store/SectionExtent.h.

// --- stations ---------------------------------------------------------------------

// NSTAT cut to the length of PLINSTAT (0 for NSTAT below 1): the stations a
// drawing may reach. Each further array is read only as far as it reaches.
INTEGER UsableStations(const Profile& P);
// How many of the first N stations a per-station array holds: min(N, its
// length); for a (station, component) array, min(N, its rows) when it holds
// component C, else 0.
inline INTEGER StationsIn(const Array1<REAL>& A, INTEGER N) { return A.size() < N ? A.size() : N; }
template <class T>
INTEGER StationsIn(const StationArray2<T>& A, INTEGER C, INTEGER N) {
  if (C < 1 || C > A.cols()) return 0;
  return A.rows() < N ? A.rows() : N;
}

}  // namespace korveld
