// Operations that restructure a model: cutting a body in two along a chord
// between two of its vertices, recomputing which body lies inside which
// (nesting levels and immediate enclosers), resizing the per-vertex arrays
// and writing the closing points of a topography polygon.
#pragma once

#include "WBRKLib/Conventions.h"

namespace korveld {

struct Model;

// Cuts body IB along the chord from vertex IVA to vertex IVB (both of IB's
// ring). Refused, with a message, LERR true and the model unchanged, when the
// vertices are equal ("The two endpoints must be distinct vertices."),
// neighbours around the ring ("The endpoints cannot be adjacent vertices."),
// when the chord crosses an edge of the model ("The edge between these
// endpoints must not cross any other edges.") or when its midpoint does not
// lie strictly inside the body ("The edge between these endpoints must lie
// inside the current body."). A body or vertices outside the model are
// refused too.
//
// With LO < HI the two vertices: body IB keeps its ring up to LO and from HI
// on (the chord becomes its edge LO-HI); the vertices strictly between them
// move to a new last body NBOD + 1 whose ring is LO, LO + 1, ..., HI (copies
// of the two ends, with their locks). The later bodies' rings move down to
// close the gap. Every lock keeps pointing at the same vertex where it now
// stands; a lock to LO or HI from outside the new body points at IB's copy.
// The new body takes IB's properties, free flags, hidden flag and extents,
// no pivot, is not a layer; then the nesting is recomputed. NVMAX and NBMAX
// are not changed. Refused memory: "CANNOT ALLOCATE ARRAY IN SplitBody".
void SplitBody(Model& MODEL, INTEGER IB, INTEGER IVA, INTEGER IVB, bool& LERR);

// For every body i: ILEVL(i) = 1 + the number of bodies containing i, and
// INCLBD(i) = the containing body of the highest level below i's own (the
// highest number among equals), 0 when none. Body i lies inside body j when the first vertex
// of i that is not exactly a vertex of j lies strictly inside j's ring
// (INSIDE = 1), or when every vertex of i is a vertex of j. Layers and hidden
// bodies take part; a body whose ring the arrays do not hold gets level 1 and
// no encloser and contains nothing. LCHANGED: some INCLBD changed.
void UpdateNesting(Model& MODEL, bool& LCHANGED);

// Gives each per-vertex array (XVRT, ZVRT, IPOINT, LXFIX, LZFIX) NEWN
// elements, keeping the first min(NEWN, its length) of them; new elements are
// 0 (false). NVMAX is not changed. NEWN below 0 does nothing. Refused
// memory: "Allocation error in PolygonSize" and every array as it was.
void PolygonSize(INTEGER NEWN, Model& MODEL);

// The last four of the N points X, Z become the closing points of a
// topography polygon whose ground points are 1..N-4: (1e16, Z(N-4)),
// (1e16, -1e16), (-1e16, -1e16), (-1e16, Z(1)). N below 5 does nothing.
void CloseTopography(REAL* X, REAL* Z, INTEGER N);

}  // namespace korveld
