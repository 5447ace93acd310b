// Growing and reshaping the vertex rings of a model: adding a body or a
// layer, inserting a vertex on an edge, giving one body's ring a new number
// of places, and pulling a freshly digitised vertex back along its edge until
// the edge is legal.
//
// Ring layout kept by all of them: body k owns the vertices IV1(k)..IV2(k),
// the bodies follow each other without gaps, and IPOINT(v) names the leader
// of vertex v (v itself when unlocked); after each call every lock index
// names a vertex of the model.
//
// Memory: each routine builds its new arrays first and changes the model only
// when all of them were granted. A refusal shows "CANNOT ALLOCATE ARRAY IN "
// followed by the routine's name, returns false and leaves the model as it was.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/GraphFrame.h"  // LogicalWord

namespace korveld {

struct Model;

// Closing vertices of a layer made by digitising or typed in the body editor.
inline constexpr REAL LAYER_FAR = 1.0e16f;

// Appends body NBOD + 1 made of the N vertices X(1..N), Z(1..N) (pointers to
// element 1) with free flags FREEX, FREEZ and final lock indices LOCK (b + k
// for an unlocked vertex k, b = IV2(NBOD) before the call, or the index
// 1..b of its leader). With LAYER four closing vertices follow: (1e16, Z(N)),
// (1e16, -1e16), (-1e16, -1e16), (-1e16, Z(1)), unlocked and fixed. The new
// body's property is PROP; K-ratio, inclination, declination, extents, area
// and BODYAUX are 0, nesting level and encloser 0 (the caller runs
// UpdateNesting), no pivot (1e20), not free, not hidden. Per-body arrays keep
// their first NBOD entries and per-vertex arrays their first b (a model
// without bodies drops any vertices it held). NVMAX, NBMAX, the topography
// and the scalars are not changed. The caller guarantees N >= 3 for a body,
// N >= 1 for a layer, and a legal ring.
bool AddBody(Model& MODEL, const REAL* X, const REAL* Z, INTEGER N, const LogicalWord* FREEX,
             const LogicalWord* FREEZ, REAL PROP, const INTEGER* LOCK, bool LAYER);

// AddBody without a layer; N below 1 changes nothing (and returns true).
bool AddBodyNoLayer(Model& MODEL, const REAL* X, const REAL* Z, INTEGER N, const LogicalWord* FREEX,
                    const LogicalWord* FREEZ, REAL PROP, const INTEGER* LOCK);

// Inserts vertex (X, Z) into body IB after its vertex IS (IV1(IB)..IV2(IB);
// IS = IV2(IB) puts it on the closing edge, as the ring's last vertex). The
// new vertex is IS + 1, unlocked and fixed; later vertices move up one place
// with their locks, the rings of the later bodies with them. Nothing is
// checked: the caller passes the edge under the pointer.
bool InsertVertexOnEdge(Model& MODEL, REAL X, REAL Z, INTEGER IB, INTEGER IS);

// Rebuilds the per-vertex arrays after the caller gave body IB a new range:
// on entry IV1(IB) is unchanged, IV2(IB) is the body's new last vertex and
// the later bodies' rings are already moved by DELTA = IV2(IB) - OLDLAST;
// OLDLAST was IV2(IB) and OLDCOUNT the model's vertex count before. The
// vertices before the body keep their places, those after it move by DELTA
// with their locks, and the arrays end at the new count IV2(NBOD). The
// body's places are unlocked; its coordinates and free flags are the
// caller's to write (places it kept hold its first old values, new ones 0).
// Followers of the body's old vertices elsewhere in the model are unlocked.
bool ResizeBodyVertices(Model& MODEL, INTEGER IB, INTEGER OLDLAST, INTEGER OLDCOUNT);

// Moves digitised vertex N of the chain X(1..N), Z(1..N) (pointers to element
// 1, N >= 2) back along its edge toward vertex N-1, to about the farthest
// point (within 1e-5 in each coordinate) at which the new edge crosses neither
// the model nor the chain itself. LERR: the final edge still crosses, or the
// vertex ended on vertex N-1; the caller then drops the vertex.
void ShortenNewEdge(const Model& MODEL, REAL* X, REAL* Z, INTEGER N, bool& LERR);

}  // namespace korveld
