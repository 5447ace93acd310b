// Moving model vertices while the user drags in the model section: one
// vertex with its followers, a whole body (translated), a body turned about
// its pivot, and the followers of one vertex alone. The lock questions the
// main program asks at a mouse press (VertexIsLeader, BodyLeadsOthers,
// BodyFollowsOthers) come with this header from the store, where the
// section read-out and the inversion share them.
//
// Drags are incremental: every mouse move passes the pointer's movement
// since the previous message, in model units. No move is refused: the move
// is applied and LMODELERR (engine/ModelError.h) reports whether a vertex
// that moved is now illegal (CheckVertex with no open body: an edge crossing
// another edge or the ground, a body partly inside another, a ring of fewer
// than 3 vertices). Only edges at moved vertices can have become illegal, so
// for a model that was legal before the move this is the legality of the
// whole model; the caller keeps the last legal model and puts it back.
// After a move the caller runs UpdateNesting when it keeps the result.
#pragma once

#include "WBRKLib/Conventions.h"
#include "store/BodyLocks.h"
#include "store/VertexLocks.h"

namespace korveld {

struct Model;

// Adds (DX, DZ) to vertex IV and to every follower of IV, then checks them
// (LMODELERR true when any is illegal). Nothing happens for a vertex the
// model does not hold.
void MoveVertex(Model& MODEL, INTEGER IV, REAL DX, REAL DZ);

// Adds (DX, DZ) to every vertex of body IB and to the followers of those
// vertices in other bodies (followers inside IB move as its members). Then
// LMODELERR: some vertex of IB or one of those followers is illegal. Nothing
// happens for a body the model does not hold.
void TranslateBody(Model& MODEL, INTEGER IB, REAL DX, REAL DZ);

// What RotateBody needs of the main program's state.
struct RotateOptions {
  bool LLEADS = false;     // the body leads vertices of other bodies (BodyLeadsOthers at the press)
  bool LPIVOTROT = false;  // "Pivot moves while Rotating": the body and its pivot also travel
};

// Turns body IB about its pivot (XPIVOT, ZPIVOT) by the angle through which
// vertex IV would turn about it when moved by (DX, DZ); no turn for an angle
// of 1e-10 radians or less. With LLEADS the followers of the body's vertices
// in other bodies turn with them. With LPIVOTROT the part of the movement
// that the turn did not follow is then added to the body, to the followers
// of its vertices in other bodies (TranslateBody) and to the pivot, so that
// IV follows the pointer exactly.
// A layer keeps its right and left closing vertices at the elevations of its
// last and first top vertices. LMODELERR describes the model as the call
// leaves it: the body's vertices and the followers that moved are checked
// (false when nothing moved). Nothing changes when IV's offset from the
// pivot is not a number, or IB or IV is not held by the model.
void RotateBody(Model& MODEL, INTEGER IB, INTEGER IV, REAL DX, REAL DZ, const RotateOptions& OPT);

// Adds (DX, DZ) to the followers of IV only (IV stays), then checks them.
void MoveFollowers(Model& MODEL, INTEGER IV, REAL DX, REAL DZ);

}  // namespace korveld
