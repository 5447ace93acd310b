// The scattered map points of the last XYZ scatter import: one set for the
// whole run, owned by the main program, filled only by the scatter import,
// read by the map and the line projection; not stored in the database.
#pragma once

#include "WBRKLib/Array1.h"
#include "WBRKLib/Conventions.h"

namespace korveld {

struct ScatterSet {
  INTEGER NSCAT = 0;     // points in use (0 = none); every array holds at least NSCAT
  Array1<REAL> SCEAST;   // easting
  Array1<REAL> SCNORTH;  // northing
  Array1<REAL> SCELEV;   // elevation
  Array1<REAL> SCDATA;   // data value
  Array1<REAL> SCTOPO;   // topography
};

}  // namespace korveld
