// What lies under the pointer in the model section: the innermost body that
// holds a point, the property text shown there, and the edge or vertex
// nearest the cursor. The weights of the searches favour the body under the
// cursor and hold back locked vertices and bodies that follow others.
//
// The searches clamp coordinates to the pick bound PICKXMAX of the shared
// transforms record (which also brings the far closing vertices of layers into
// range); SetPickTolerance sets the bound and the two pick tolerances. Nothing
// here changes the model. Bodies, rings and locks that the model's arrays do
// not hold are passed over.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FixedText.h"
#include "WBRKLib/GraphFrame.h"
#include "WBRKLib/NumericTests.h"

#include <memory>
#include <string_view>
#include <vector>

namespace korveld {

struct Model;

// The innermost body holding (X, Z): the bodies of the deepest nesting level
// (ILEVL) are tried first, lower body numbers first within a level; a point
// on a ring's edge or vertex belongs to that body. Bodies of level 0 or below
// are never tried. Without such a body: 0 when the point lies in the
// topography polygon (below the ground line, or on it), -1 when it lies above
// the ground or the model has no topography. The polygon is the ground line
// as the section draws it: ground points with a missing coordinate (above
// 1e10) are left out, the known points on either side joined, and a far
// closing point at a missing elevation takes the nearest known one.
INTEGER BodyAtPoint(REAL X, REAL Z, const Model& MODEL);

// BodyAtPoint for the many points of a raster, column by column: setColumn(X)
// once, then bodyAt(Z) gives BodyAtPoint(X, Z, MODEL) for each Z of the
// column. Bodies whose box lies off the column are passed over, and the
// topography polygon and the rings are tested by the crossings of the few
// edges near the column (PolygonColumns), so a point costs about as much
// with 200,000 ground points as with 20. MODEL must stay unchanged while
// the locator is used.
class BodyLocator {
 public:
  explicit BodyLocator(const Model& MODEL);
  void setColumn(REAL X);
  INTEGER bodyAt(REAL Z) const;

 private:
  struct Body {
    INTEGER k;
    PolygonColumns ring;
  };
  std::vector<Body> bodies_;          // in BodyAtPoint's order of trial
  std::vector<const Body*> column_;   // those whose box reaches the current column
  std::unique_ptr<PolygonColumns> topography_;  // none: no topography polygon
  std::vector<REAL> groundX_, groundZ_;  // the polygon without missing points, when the ground has any
};

// PICKTOLX = TX, PICKTOLZ = TZ, PICKXMAX = XMAX in the shared transforms record.
void SetPickTolerance(REAL TX, REAL TZ, REAL XMAX);

// The edge pick of the section pane G. The cursor (X, Z) in model
// coordinates is taken to page units of the pane (relative to its origin);
// every body edge whose foot of the perpendicular from the cursor lies within
// the edge competes with its squared page distance, weighted x0.99 in the
// body under the cursor, x1.02 for a body that follows another body's
// vertices and x1.02 when the edge's first vertex is locked. An edge wins
// below DIST (starting at 0.005) and at or below (PICKTOLX^2 + PICKTOLZ^2)/100.
// On return IB and IV are the winning body and the edge's first vertex and
// (X, Z) its foot in page units, or IB = IV = 0 and X = Z = 1.0e20 when no
// edge won. A cursor on a body's vertex average (within sqrt(0.005) page
// units) ends the search at once: IB = IV = 0 and (X, Z) the cursor in page
// units. Without bodies nothing but IB = IV = 0, DIST = 0.005. PICKXMAX is
// made non-negative in the shared record.
void PickPivotPoint(REAL& X, REAL& Z, INTEGER& IB, INTEGER& IV, const GraphFrame& G, REAL& DIST,
                    const Model& MODEL);

// The edge whose midpoint lies nearest (X, Z), x scaled by XS and coordinates
// clamped to PICKXMAX; x0.99 in the body under the cursor; within
// PICKTOLX^2 + PICKTOLZ^2. IB and IV are the body and the edge's first
// vertex (0 when none); (X, Z) becomes the midpoint (1.0e20/XS and 1.0e20
// when none); DIST its weighted squared distance (1.0e30 when none).
void NearestEdgeMidpoint(REAL& X, REAL& Z, INTEGER& IB, INTEGER& IV, REAL XS, REAL& DIST, const Model& MODEL);

// The nearest-vertex family: the vertex v != IVX nearest (X, Z) by
// ((X - XVRT(v))*XS)^2 + (Z - ZVRT(v))^2, weighted x0.99 in the body under
// the cursor. Bodies searched: every body but IBSEL for IBSEL >= 0, only body
// -IBSEL for IBSEL < 0. DIST receives the weighted squared distance; the
// result is IVX and DIST 1.0e30 when no vertex qualifies.
//   NearestVertex        every vertex
//   NearestNonFollower   vertices that are their own leader
//   NearestNonLeader     vertices no other vertex is locked to; an unlocked
//                        one weighs x0.99 more
//   NearestFollower      vertices locked to another vertex
//   NearestVertexInBody  every vertex, only in body IBSEL (none for IBSEL <= 0)
//   NearestVertexApart   vertices not within 1e-4 of IVX in both coordinates
INTEGER NearestVertex(REAL X, REAL Z, INTEGER IBSEL, INTEGER IVX, REAL XS, REAL& DIST, const Model& MODEL);
INTEGER NearestNonFollower(REAL X, REAL Z, INTEGER IBSEL, INTEGER IVX, REAL XS, REAL& DIST, const Model& MODEL);
INTEGER NearestNonLeader(REAL X, REAL Z, INTEGER IBSEL, INTEGER IVX, REAL XS, REAL& DIST, const Model& MODEL);
INTEGER NearestFollower(REAL X, REAL Z, INTEGER IBSEL, INTEGER IVX, REAL XS, REAL& DIST, const Model& MODEL);
INTEGER NearestVertexInBody(REAL X, REAL Z, INTEGER IBSEL, INTEGER IVX, REAL XS, REAL& DIST, const Model& MODEL);
INTEGER NearestVertexApart(REAL X, REAL Z, INTEGER IBSEL, INTEGER IVX, REAL XS, REAL& DIST, const Model& MODEL);

// The property at (X, Z) as text: the DENS of the body there (BodyAtPoint),
// or DBKG in the background, written with the decimals an axis label of the
// value would get, trailing zeros and a trailing point dropped, then one
// blank and UNIT (trailing blanks dropped): "2.67 g/cc", "10 g/cc". VALUE
// receives the value. Above the ground TEXT is "0.0" and VALUE is left alone.
// G and IDUMMY are not used.
void FormatPropertyAtPoint(REAL X, REAL Z, FixedText<50>& TEXT, const Model& MODEL, const GraphFrame& G,
                           REAL& VALUE, std::string_view UNIT, INTEGER IDUMMY);

}  // namespace korveld
