// What lies under the pointer in the profile window, shown in the status bar
// of the current window (five parts) with a cursor shape, and the two
// information boxes of a picked station or vertex.
//
// Over the model section the read-out finds the topography point, vertex or
// pivot nearest the pointer, the edge under it and the body that holds it;
// these are also what a mouse press grabs, so the main program keeps them as
// its hover state. Over a data pane it finds the nearest station.
//
// Everything goes to the current window: the caller selects the profile
// window first. Cursor shapes: 0 arrow (nothing under the pointer), 3 cross
// (a vertex, topography point, pivot or station), 11 up arrow (an edge). The
// no-entry cursor 5 of an illegal drag step is the main program's.
//
// Status-bar texts are at most 30 characters. A number is rounded to the
// decimals its unit needs (UnitDecimals, DataDecimals: 0.1 m, 0.01 mgal,
// 0.001 g/cc, ...) and its trailing zeros dropped ("1234.5", "1000.", "0."),
// a missing value in exponent form ("1.000E+20"); see ReadoutNumber.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FixedText.h"
#include "WBRKLib/GraphFrame.h"
#include "display/SectionPane.h"
#include "store/FixedArray1.h"
#include "store/ProfileRecords.h"
#include "store/ReadoutFormats.h"
#include "store/Settings.h"

#include <string>

namespace korveld {

// The read-out of a mouse move at (X, Y) in window units (0..9999, y down)
// over the section pane F (scales derived, as the last drawing left them) of
// MODEL. Does nothing at all while a vertex, body, edge or pivot is being
// dragged (E.dragging()). Otherwise the outputs, which the main program keeps
// as its hover state (IBODYHOV, IVERTHOV, IVOFFHOV, IEDGEBODY, IEDGEVERT,
// IREGION, IPIVOTHOV, PROPHOV):
//   IBODY   body of the picked vertex or pivot; 0 a topography point; -1 none
//   IVERT   the picked vertex (index into the vertex arrays) or topography
//           point; 0 for a pivot or nothing
//   IVOFF   IV1 - 1 of the picked body (IVERT - IVOFF is the vertex's number
//           in its ring), of the edge's body for an edge; 0 for a topography
//           point; otherwise left as it was
//   IEBODY, IEVERT  body and first vertex of the edge under the pointer
//           (PickPivotPoint), IEBODY 0 when none
//   IBUNDER the body holding the pointer (BodyAtPoint): > 0 a body, 0 the
//           background under the ground, < 0 outside the model
//   IPIVOT  body whose pivot was picked (pivots are picked only while shown,
//           S.LVIEWPIVOT), 0 none
//   PROPVAL the property shown: DENS of the picked body, DBKG for a
//           topography point, else the property at the pointer (1.0e20
//           outside the model)
// A candidate is picked within 0.075 page units of the pointer, the body
// holding the pointer favoured and locked vertices held back.
// Status bar (parts 1 to 5; PROPLABEL is "dens: " or "susc: ", PROPDECIMALS
// the decimals of its unit (UnitDecimals of PropertyUnitWord), CXUNIT and
// CZUNIT the current profile's unit words), the first case that applies:
//   pivot    cross  " Body:     2"  "Pivot Point"  " "  " "  (5 kept)
//   vertex   cross  " Body: 2"  " Vrtx: 3 of 7"  " Dist: 250."  " Elev: -40."
//                   "dens: 2.67" (the body's property; blank when missing)
//   topography point: the same with " Background", the point's number of
//                   NTOPO and the background property DBKG
//   edge     up arrow  "250.5 M"  "-40.25 M"  "dens: 2.67 Fixed" (the
//                   property at the pointer, " Free" when the edge's body is
//                   free)  "Vertices: 12, 1"  " "
//   nothing  arrow  "250.5 M"  "-40.25 M"  (3 kept)  " Body: 2, 7 Vertices",
//                   "Background" or " "  "dens: 2.67" or " "
// (" Layer: " in place of " Body: " for a layer.)
//
// R: what the read-outs last wrote into parts 3 to 5, which the caller keeps
// from one pointer move to the next (a fresh record once the status bar has
// been cleared).
struct StatusReadout {
  INTEGER ISTATSHOWN = 0;  // the station the data read-out wrote last; 0 after any other read-out
  bool LBOXSHOWN = false;  // parts 3 and 4 hold the size of a zoom box
};
void ShowSectionCursorInfo(INTEGER X, INTEGER Y, const Model& MODEL, const GraphFrame& F, INTEGER& IBODY,
                           INTEGER& IVERT, INTEGER& IVOFF, INTEGER& IEBODY, INTEGER& IEVERT, INTEGER& IBUNDER,
                           INTEGER& IPIVOT, const FixedText<6>& PROPLABEL, REAL& PROPVAL, int PROPDECIMALS,
                           const FixedText<8>& CXUNIT, const FixedText<8>& CZUNIT, const Settings& S,
                           const SectionEditState& E,
                           StatusReadout& R);

// The read-out of a mouse move at page position (PX, PY) over data pane F of
// profile P. Outside the pane's axis ranges: arrow cursor, part 1 "<NSTAT>
// Points", part 2 the misfit and the data unit (a blank while the synthetic
// values are not valid, LSYN false), ISTATHIT 0. Inside: ISTATHIT
// = the station nearest the pointer within 0.1 page units (0 when none);
// while a zoom box is drawn from the press at (NXANCHOR, NYANCHOR) (window
// units; LRUBBERBOX) parts 3 and 4 give its width and height in world units;
// otherwise a newly reached station writes its number, distance and datum
// into parts 3 to 5 with the cross cursor (a station shown last is not
// written again), and no station blanks them with the arrow cursor. Parts 1
// and 2 then give the pointer's world position. R as for
// ShowSectionCursorInfo.
void ShowDataCursorInfo(REAL PX, REAL PY, const Profile& P, const GraphFrame& F, bool LRUBBERBOX, INTEGER& ISTATHIT,
                        INTEGER NXANCHOR, INTEGER NYANCHOR, const FixedText<8>& CXUNIT, StatusReadout& R);

// Message box of station I of P (position, elevation, datum, synthetic value,
// mask), then the arrow cursor. Nothing for a station P does not hold.
void ShowStationInfo(const Profile& P, INTEGER I);

// Message box of vertex IV of body IB (IVOFF = IV1(IB) - 1): its number in
// the ring, position, elevation, the body's density or (MAGNETIC)
// susceptibility, the free flags and whether it is locked; then the arrow
// cursor. A lock word of 0 or less is repaired to IV (unlocked) in the
// model. Nothing when IV or IB is not held by the model.
void ShowVertexInfo(Model& MODEL, INTEGER IB, INTEGER IV, INTEGER IVOFF, bool MAGNETIC);

// Outline helpers, drawn in exclusive-or mode in colour 13 so that a second
// identical call removes them (the caller's mode is restored after):
// RubberBody: body IB's ring displaced by (DX, DZ) as a closed line;
// RubberEdge: the edge from IV to the next vertex of its ring displaced by
// (DX, DZ), joined to the unmoved vertices before and after it.
void RubberBody(INTEGER IB, REAL DX, REAL DZ, const Model& MODEL, GraphFrame& F);
void RubberEdge(INTEGER IV, INTEGER IB, REAL DX, REAL DZ, const Model& MODEL, GraphFrame& F);

// The station of data pane IPANE (FRAMES(IPANE)) whose page x lies nearest
// (within 0.1 page units) to the page x of the press NXANCHOR; 0 when none.
// The cross cursor when found, else the arrow.
void NearestStationAtAnchor(const Profile& P, const FixedArray1<GraphFrame, 2>& FRAMES, INTEGER IPANE,
                            INTEGER NXANCHOR, INTEGER& ISTAT);

}  // namespace korveld
