// The model-section pane of the profile window: profile distance across,
// elevation up; the topography, every body and layer of the model in its own
// colour (the one being dragged in colour 13), vertices, pivots, locks, free
// vertices, the vertices being digitised, the plot labels of the pane and,
// when colour fill is on, the colour-filled section with its legend. Also the
// exclusive-or pivot mark of a pivot drag and the elevation-axis scaling.
//
// A layer's ring is its top surface followed by four closing vertices far
// outside the section (+-1e15 or beyond): its outline breaks at the far right
// ones (above 1e10, missing) and the rest lies outside the pane, so a layer
// shows its top surface, carried horizontally to the ends of the axis.
//
// The extent of a profile's section (FindSectionExtent) and the legend title
// (PROPTITLE) are in DisplayCommon.h.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FixedText.h"
#include "WBRKLib/GraphFrame.h"

namespace korveld {

struct Model;
struct Profile;
struct PlotLabels;
struct Settings;

// What the section drawing reads of the main program's mouse modes: the drag
// in progress and the vertices being digitised for a new body or layer. The
// main program owns both and fills this view before it draws.
struct SectionEditState {
  bool LDRAGVERT = false;   // a vertex is being dragged
  bool LDRAGBODY = false;   // a body
  bool LDRAGEDGE = false;   // an edge
  bool LDRAGPIVOT = false;  // a pivot
  INTEGER NDIG = 0;             // vertices digitised so far
  const REAL* XDIG = nullptr;   // their X (element 1), NDIG values
  const REAL* ZDIG = nullptr;   // their Z
  bool dragging() const { return LDRAGVERT || LDRAGBODY || LDRAGEDGE || LDRAGPIVOT; }
};

// Palette entry of what is being edited (dragged body, digitised vertices,
// pivot marks, the inner box of a leader).
inline constexpr INTEGER EDIT_COLOUR = 13;

// Redraws the section pane of profile P alone, with MODEL (P's model or the
// working copy of it) and dragged body IDRAGBODY (0 or less: a full drawing;
// a body number: the quick drawing of a drag), placed as the full redraw of
// the window places it, with the station elevation line; the pick tolerances
// become a quarter page unit. Switches LCOLFILL off for good when FILLMIN >
// FILLMAX; a frame whose elevation axis cannot be laid out (NY outside
// 1..500, a zero or non-finite step) gets AutoScaleSectionZ first. The caller
// has selected the profile window.
void PlotModelPane(Profile& P, Model& MODEL, INTEGER IDRAGBODY, Settings& S, const SectionEditState& E);

// Draws the section into frame F. A full drawing (IDRAGBODY <= 0) draws the
// colour fill with its legend (LCOLFILL is switched off for good when FILLMIN
// > FILLMAX), frame, axes and the titles "Elevation (ZUNIT)" and "Profile
// Distance (XUNIT)" (a blank unit code keeps "(m)"); a quick drawing
// (IDRAGBODY > 0) redraws only the pane's inside. Body b is drawn in
// K_BODY(((b - 1) mod 10) + 1), the dragged one in colour 13 (K_BADB while
// LMODELERR is set); vertices, pivots, locks, free vertices and the labels of
// pane 3 as the view switches ask, vertices and pivots not while a drag runs.
// Lock words of 0 or less (and beyond the vertex count) are repaired to
// unlocked while locks are shown.
void PlotSection(GraphFrame& F, Model& MODEL, const PlotLabels& LABELS, INTEGER IDRAGBODY,
                 const FixedText<8>& XUNIT, const FixedText<8>& ZUNIT, Settings& S, const SectionEditState& E);

// The locks: for each locked vertex (follower) inside the axis ranges, a
// diamond at it, a line to its leader and at the leader a square of
// half-size 0.05 in K_LOCK with one of 0.03 in colour 13 inside. Nothing
// without bodies or while a drag runs. A lock word of 0 or less, or beyond
// the vertex count, becomes the vertex's own index (unlocked). F.ISYMB is 1
// afterwards when anything was drawn.
void DrawLocks(Model& MODEL, GraphFrame& F, const Settings& S, const SectionEditState& E);

// The free-vertex boxes in K_FREE at the vertices inside F's clip window that
// are free in X or Z: half-width 0.09 when free in X, else 0.03; half-height
// 0.09 when free in Z, else 0.03 (F's symbol kind; a rectangle for kinds 0
// and 1). Nothing without bodies or while a drag runs.
void DrawFreeVertices(const Model& MODEL, const GraphFrame& F, const Settings& S, const SectionEditState& E);

// The pivot mark of body IBODY in colour 13: a star (symbol kind 8) at
// (XPIVOT, ZPIVOT), F's own symbol kind kept. With LXOR it is drawn in
// exclusive-or mode (the caller's mode restored after), so that a second
// identical call removes it. The pen origin becomes F's origin. Nothing for a
// body outside the model or without a pivot.
void HighlightVertex(const Model& MODEL, INTEGER IBODY, bool LXOR, const GraphFrame& F);

// The elevation axis of section frame F from the station elevations, the
// vertices (a layer's without its closing four) and the topography, 25 % of
// the range added above and below: F.NY = 1 and nothing more for a model
// without bodies and topography. A model without bodies, so that bodies can
// be drawn in, reaches from half the profile's length (the stations' span,
// else the topography's) below its lowest ground (stations and topography)
// to 5 % of that range above its highest; without a length it is scaled as
// the others, a further quarter of the station range first put below the
// bottom. Then nice divisions (at most 5) into YMIN, YSTEP, NY, NYMINOR;
// YLOG false, LYLABLEFT true. A model with bodies but no topography points
// is scaled the same way over the station and vertex elevations.
void AutoScaleSectionZ(GraphFrame& F, const Model& MODEL, const Profile& P);

// Bodies just put into MODEL (a paste) are brought into view: when a vertex
// lies outside the elevation range of F, or F has no usable elevation axis,
// the axis is laid out anew by AutoScaleSectionZ; a range that holds every
// vertex stays as it is.
void SectionZTakesInBodies(GraphFrame& F, const Model& MODEL, const Profile& P);

// View > Deeper Model: the bottom goes half the present span lower; the top
// becomes the highest topography point plus 10 % of the new span (without
// topography points the present top stays). Nice divisions as in
// AutoScaleSectionZ.
void DeepenModelScale(GraphFrame& F, const Model& MODEL);

}  // namespace korveld
