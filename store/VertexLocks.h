// Vertex locks: a follower vertex names its leader in IPOINT and moves with
// it by the same displacement; a vertex that names itself is unlocked. These
// are the lock questions and the locked move that every part of the program
// shares (the mouse edits and the inversion alike).
#pragma once

#include "WBRKLib/Conventions.h"

namespace korveld {

struct Model;

// True when some vertex i of 1..IV2(NBOD) other than V, locked to a leader
// (IPOINT(i) != i), names V as that leader. False for a model without bodies.
bool VertexIsLeader(const Model& MODEL, INTEGER V);

// Adds DX to XVRT and DZ to ZVRT of vertex V and of every vertex locked to it
// (IPOINT(i) = V, i != V). Nothing is checked and no flag is set; the caller
// tests the legality of the result. V outside 1..IV2(NBOD) does nothing.
void MoveVertexWithFollowers(Model& MODEL, INTEGER V, REAL DX, REAL DZ);

// Whether vertex I moves with vertex V: I is V, or I is locked to V.
inline bool MovesWith(INTEGER I, INTEGER LEADER_OF_I, INTEGER V) {
  return I == V || (LEADER_OF_I != I && LEADER_OF_I == V);
}

}  // namespace korveld
