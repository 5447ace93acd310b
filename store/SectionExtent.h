// The extent of a profile's section: the first and last station distance
// and the lowest and highest elevation of the topography and the bodies,
// returned to the caller that asks for it.
#pragma once

#include "WBRKLib/Conventions.h"

namespace korveld {

struct Profile;

struct SectionExtent {
  REAL XFIRST = 0, XLAST = 0;  // PLINSTAT(1) and PLINSTAT(NSTAT); 0 without stations
  REAL ZLOW = 0, ZHIGH = 0;    // lowest and highest elevation; 0 when there is none
};

// The first and last station distance and the lowest and highest elevation
// over the topography points and the vertices of every body (a layer
// without its four closing vertices; values beyond 1e15 left out).
SectionExtent FindSectionExtent(const Profile& P);

}  // namespace korveld
