// Locks between bodies: whether a body leads vertices of other bodies or
// follows a leader outside itself (the vertex locks themselves are in
// store/VertexLocks.h). A lock between two vertices of the same body counts
// for neither question. Rings and lock words that the model's arrays do not
// hold are passed over.
#pragma once

#include "WBRKLib/Conventions.h"

namespace korveld {

struct Model;

// A vertex of another body is locked to a vertex of body IB. False when IB
// is not a body of the model (below 1 or above NBOD).
bool BodyLeadsOthers(const Model& MODEL, INTEGER IB);

// A vertex of body IB is locked to a vertex outside IB's ring (its lock word
// lies below IV1(IB) or above IV2(IB)). False when IB is not a body of the
// model or its ring is empty.
bool BodyFollowsOthers(const Model& MODEL, INTEGER IB);

}  // namespace korveld
