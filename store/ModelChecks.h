// Is the model legal? A model is legal when no edge of a body crosses another
// edge or the ground line, no body lies partly inside another (wholly nested
// bodies are legal) and every body has at least 3 vertices. The segment
// crossing test, the edge tests used while digitising, the test of the two
// edges at a vertex, the test of a whole model and the interactive model
// check with its two dialogs.
//
// The tests leave the details of the last problem found in two shared
// records (SharedSegmentCrossing, SharedModelCheck), which are meaningful only
// right after a test reported a problem. Bodies whose rings the model's
// arrays do not hold take no part in the edge and containment tests; as the
// body of a checked vertex, or in the whole-model tests, such a body is
// illegal like one with fewer than 3 vertices.
#pragma once

#include "WBRKLib/Conventions.h"
#include "kit/DialogPlace.h"

namespace korveld {

struct Model;

// The crossing point of the last two segments SEGISECT tested; -1.0e15 each
// when they did not cross.
struct SegmentCrossing {
  REAL XCROSS = -1.0e15f;
  REAL ZCROSS = -1.0e15f;
};
SegmentCrossing& SharedSegmentCrossing();

// Kinds of problem.
inline constexpr INTEGER CHK_NONE = 0;
inline constexpr INTEGER CHK_TOPOGRAPHY = 1;   // an edge crosses the ground line
inline constexpr INTEGER CHK_EDGE = 2;         // an edge crosses another edge
inline constexpr INTEGER CHK_PARTLY_IN = 3;    // a body lies partly inside another
inline constexpr INTEGER CHK_TOO_FEW = 4;      // a ring of fewer than 3 vertices (or not held)

// The last problem found.
struct ModelCheckResult {
  INTEGER IVFROM = 0;  // first vertex of the offending edge; kind 3: the vertex before the checked one
  INTEGER IVTO = 0;    // second vertex of the offending edge; kind 3: the checked vertex
  REAL XEDGE1 = 0;     // the edge that was crossed: x of its first end
  REAL XEDGE2 = 0;     // x of its second end
  REAL ZEDGE1 = 0;     // z of its first end
  REAL ZEDGE2 = 0;     // z of its second end
  INTEGER IBOTHER = 0; // kind 2: body of the crossed edge; kind 3: the body partly containing; else 0
  INTEGER IVNEXT = 0;  // kind 3: the vertex after the checked one
  INTEGER CHKKIND = 0; // CHK_... ; kind 4: IVFROM, IVTO the ring's first and last vertex
};
ModelCheckResult& SharedModelCheck();

// Segments A (XA(1..2), ZA(1..2)) and B cross properly: each one's ends lie
// strictly on both sides of the other's line, the two are not parallel, and
// no end of A equals an end of B (LNLYEQ in x and z). Sets the crossing
// point; a shared end gives false with the point kept; the other refusals
// set it to -1.0e15.
bool SEGISECT(const REAL* XA, const REAL* ZA, const REAL* XB, const REAL* ZB);

// B's ends lie on different sides of A's line and A's ends on different sides
// of B's line, a point on a line counting with the positive side. No crossing
// point, no shared-end rule.
bool SegmentsCrossStrict(const REAL* XA, const REAL* ZA, const REAL* XB, const REAL* ZB);

// The segment (XS(1), ZS(1))-(XS(2), ZS(2)) crosses an edge of some body; the
// closing edge of body IB is left out unless LCLOSED. On a crossing the
// shared record holds the crossed edge's ends and IBOTHER its body.
bool SegCrossesModel(const Model& MODEL, const REAL* XS, const REAL* ZS, INTEGER IB, bool LCLOSED);

// The chain X(1..N), Z(1..N), closed from N back to 1 when LCLOSED, crosses
// itself; neighbouring segments never count. False for N < 3.
bool PolyCrossesSelf(const REAL* X, const REAL* Z, INTEGER N, bool LCLOSED);

// The edge from vertex IA to vertex IBV crosses an edge of the model other
// than those sharing a vertex with it; the closing edge of body IBODY is left
// out unless LCLOSED. EdgeCrossesModel is the same test.
bool CheckEdgeCrossings(INTEGER IA, INTEGER IBV, INTEGER IBODY, bool LCLOSED, const Model& MODEL);
bool EdgeCrossesModel(const Model& MODEL, INTEGER IA, INTEGER IBV, INTEGER IBODY, bool LCLOSED);

// Vertex IV is illegal: its body has fewer than 3 vertices (kind 4), one of
// the two edges at IV crosses the ground line (kind 1) or another edge
// (kind 2), or its body lies partly inside another body (kind 3; not tested
// for a far closing vertex of a layer). IOPEN names a body treated as open
// (its closing edge is not tested), 0 for none. False for a vertex of no
// body.
bool CheckVertex(INTEGER IV, INTEGER IOPEN, const Model& MODEL);

// Some body has fewer than 3 vertices, or CheckVertex finds every second
// vertex of some body illegal (which reaches every edge of every ring).
bool CheckAllVertices(const Model& MODEL);

// The interactive model check: reports rings that overlap or leave a gap,
// rings of fewer than 3 vertices, and shows each illegal vertex in dialog 141
// "Bad Body Edge" (crossings) or 142 "Bad Vertices" (partly inside), modal,
// at PLACE, which takes the place where the last of them was closed (the
// caller keeps it for the run). Cancel there ends the check at once; "Model
// tests OK" when nothing was illegal. Without bodies nothing happens.
// LOGREPORT is not used.
void TestModel(bool LOGREPORT, const Model& MODEL, DialogPlace& PLACE);

}  // namespace korveld
