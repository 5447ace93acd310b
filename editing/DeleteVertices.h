// Removing a vertex from a body's ring, and a whole body from the model.
// The rings stay packed (body k owns IV1(k)..IV2(k), the next body starts
// right after) and the vertex locks keep naming the same vertices under
// their new numbers; a follower of a removed vertex becomes unlocked.
//
// Nothing is reallocated: the arrays keep their lengths and only the counts
// shrink; elements past the new counts keep stale values. Neither routine
// checks its arguments (the caller passes the vertex or body under the
// pointer) nor judges the result: a body may be left with fewer than three
// vertices, or none (IV2 = IV1 - 1), and the caller runs CheckAllVertices.
#pragma once

#include "WBRKLib/Conventions.h"

namespace korveld {

struct Model;

// Removes vertex IV, which belongs to body IB: the later vertices move one
// place down, the rings of the later bodies with them and IB's ring loses
// its last place; followers of IV are unlocked and locks to later vertices
// follow them to their new numbers. IV is 0 on return.
void DeleteVertex(Model& MODEL, INTEGER IB, INTEGER& IV);

// Removes body IB (1..NBOD) with all its vertices (each with DeleteVertex,
// last first); the later bodies' rows of every per-body array move one place
// down (the freed last row becomes 0 / false) and NBOD drops by one. The
// nesting (ILEVL, INCLBD) is not renumbered: the caller runs UpdateNesting.
void DeleteBody(Model& MODEL, INTEGER IB);

}  // namespace korveld
