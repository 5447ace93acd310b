// Questions about a model's vertex rings: which body holds a vertex and where
// it stands in the ring, its ring neighbours, whether it leads other
// vertices, whether two vertices coincide, and the signed area of a ring.
// Nothing here changes the model.
#pragma once

#include "WBRKLib/Conventions.h"

namespace korveld {

struct Model;
struct Profile;

// IB = the first body whose ring IV1(IB)..IV2(IB) holds vertex IV, IPOS = its
// place in that ring (1 = the ring's first vertex). Both 0 when no body holds it.
void FindVertexBody(INTEGER IV, INTEGER& IPOS, INTEGER& IB, const Model& MODEL);

// The neighbours of vertex IV around its ring, wrapping at both ends. IB is a
// hint: when body IB's ring does not hold IV, the body is found as by
// FindVertexBody and written back. A vertex of no ring gives IB = IVPREV =
// IVNEXT = 0.
void RingNeighbours(INTEGER& IVPREV, INTEGER IV, INTEGER& IVNEXT, INTEGER& IB, const Model& MODEL);

// True when another vertex of the profile's model is locked to vertex IV
// (IPOINT(w) = IV for some w != IV that is not its own leader). A model
// without bodies has no leaders.
bool ProfileVertexIsLeader(const Profile& PROF, INTEGER IV);

// True when vertices I and J lie within 1e-4 of each other in both X and Z.
bool VerticesCoincide(INTEGER I, INTEGER J, const Model& MODEL);

// Signed area of the closed ring X(1..N), Z(1..N), x to the right and z up:
// positive when the ring runs clockwise, negative when counter-clockwise.
// Accumulated in single precision; 0 for fewer than three vertices.
REAL PolygonArea(const REAL* X, const REAL* Z, INTEGER N);

}  // namespace korveld
