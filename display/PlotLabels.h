// Plot labels: text boxes the user places on a profile's data panes (1, 2)
// or its model section (3). A label is a box of a given width and height in
// the world units of its pane, centred on a point, with a text and, when its
// target point differs from its centre, an arrow from the box to the target.
// A value label (IPARAM 1) shows the density or susceptibility of the model
// at its target point followed by the property's unit word; its text is
// refreshed when the model changes.
//
// The record itself (PlotLabels, store/ProfileRecords.h) lives in every
// Profile. The routines here draw labels, hit-test them with their handles,
// add value labels and delete labels. Moving, resizing and editing a label
// are done by the main program on the record's fields, using the handles
// that testlab reports:
//   tip flag -1       XARRO, YARRO = the pointer (world units of the pane)
//   handle +1 / -1    a corner: WDLAB = 2|wx - XCLAB|, HILAB = 2|wy - YCLAB|
//   handle 2          a left or right edge: WDLAB = 2|wx - XCLAB|
//   handle -2         a bottom or top edge: HILAB = 2|wy - YCLAB|
//   handle 0          the box: the centre moves to the pointer, and a label
//                     without an arrow takes its target point along.
//
// A count NLAB beyond MAXLAB (a damaged file) is treated as MAXLAB by every
// routine; the refresh stores the corrected count.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/GraphFrame.h"

#include <string_view>

namespace korveld {

struct Model;
struct PlotLabels;
struct Settings;

// Value labels have IPARAM 1; position labels 2; the New Label command's
// plain labels any other value.
inline constexpr INTEGER LABEL_VALUE = 1;
inline constexpr INTEGER LABEL_POSITION = 2;

// The label K has an arrow: its target point differs from its centre by
// 1e-4 or more in x or y.
bool LabelHasArrow(const PlotLabels& LABELS, INTEGER K);

// Every label of pane IPANE, in index order, drawn with DrawLabel (box, text
// and arrow) in colour K_LABL. The caller has made the pane's origin the pen
// origin and derived G's scales.
void DrawWindowLabels(const PlotLabels& LABELS, INTEGER IPANE, const GraphFrame& G, const Settings& S);

// One label in pane frame G, clipped to G's frame (FRAMECLIP). LOUTLINE
// false: the box filled white, the text (fitted to the box: its ink,
// descenders included, as high as the box allows with a little room, or as
// the width allows, whichever is less, and centred on the box's middle line;
// centred across without an arrow, else against the edge away from the
// target) and the arrow, in the
// current colour; the caller has set G's origin. LOUTLINE true: only the box outline and the arrow, in exclusive-or
// mode and relative to G's origin (set here), so that a second identical
// call removes it (the main program draws it around every step of a drag).
// A label with a blank text draws no box and no text, only its arrow.
void DrawLabel(const PlotLabels& LABELS, INTEGER K, bool LOUTLINE, const GraphFrame& G);

// Appends a value label of pane IPANE at the pointer (MX, MY in window units,
// y down) of frame G: centre and target at the pointer's world point, the
// text VALUE written with the decimals an axis label of it would get,
// trailing zeros and point dropped, then a blank and UNIT (4 characters:
// "g/cc", "kg/m", "cgs ", "ucgs", "SI  "): "2.67 g/cc". Its size is that of
// the lowest-numbered label of the same pane that has a size, else that of
// the last label, else (the first label) 0.75 |XSTEP| by 0.2 |YSTEP| of G.
// With MAXLAB labels already: "Too many labels" and nothing else.
void AddValueLabel(PlotLabels& LABELS, INTEGER IPANE, REAL VALUE, INTEGER MX, INTEGER MY, const GraphFrame& G,
                   std::string_view UNIT);

// The same for a position label (IPARAM 2): centre and target at (X, the
// pointer's world y), the text X written as F5.1.
void AddPositionLabel(PlotLabels& LABELS, INTEGER IPANE, REAL X, INTEGER MX, INTEGER MY, const GraphFrame& G);

// The text of every value label of pane IPANE becomes the property of MODEL
// at its target point (the innermost body there, the background below the
// ground, "0.0" above it) with UNIT, written as AddValueLabel writes it.
// G is the pane's frame (not needed for the values).
void UpdateValueLabels(PlotLabels& LABELS, INTEGER IPANE, const GraphFrame& G, const Model& MODEL,
                       std::string_view UNIT);

// Hit test of the labels of pane IPANE at the pointer (MX, MY in window
// units) of frame G: the label box, edge, corner or arrow target nearest the
// pointer within DMIN page units (the caller starts with IPICK = 0 and DMIN
// = 0.05; a pointer inside a box takes it). On a hit: IPICK the label, DMIN
// its distance, LABELPANE = G, ITIP -1 for the target point (else 0) and
// IHANDLE 0 box or target, 2 left/right edge, -2 bottom/top edge, +1
// bottom-left and top-right corner, -1 the other two (signs swapped when G's
// YSTEP is negative). Nothing when there are no labels or S.LVLabels is off.
// A centre that is not a number is reported ("nan in testlab 1", "nan in
// testlab 2") and the test goes on.
void testlab(const PlotLabels& LABELS, INTEGER& IPICK, REAL& DMIN, INTEGER MX, INTEGER MY, const GraphFrame& G,
             GraphFrame& LABELPANE, INTEGER& ITIP, INTEGER& IHANDLE, INTEGER IPANE, const Settings& S);

// Deletes label K (1..NLAB): the later labels move down one place, the last
// place is cleared (blank text, zero values); K becomes 0. Nothing for K out
// of range.
void DeleteLabel(PlotLabels& LABELS, INTEGER& K);

// Deletes every label of pane IPANE, last first.
void DeletePaneLabels(PlotLabels& LABELS, INTEGER IPANE);

// A(1..NLAB) *= FACTOR, or += OFFSET: A is one of the label block's real
// arrays (element 1), NLAB the count in use (at most MAXLAB are touched).
void ScaleLabelArray(REAL* A, INTEGER NLAB, REAL FACTOR);
void OffsetLabelArray(REAL* A, INTEGER NLAB, REAL OFFSET);

}  // namespace korveld
