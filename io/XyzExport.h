// The XYZ export of the working profile: six comment lines ("/" first) with
// the inducing field, the profile direction, the data type and the distance
// unit, a LINE line with the profile's name and one row per station, in the
// layout the XYZ profile import reads back. The profile is not changed.
#pragma once

#include "WBRKLib/FileOutcome.h"

#include <string>

namespace korveld {

struct Profile;

// Writes P as the XYZ file PATH: the header lines, then per station its
// easting, northing and distance (in P's distance unit), with ELEVATIONS
// also the surface elevation (missing beyond the topography's points) and
// the sensor elevation, and the value: the observed datum of component 1,
// or with SYNTHETICS the synthetic value. A number too wide for its field
// is written with fewer decimals (an 8-digit easting as "32360000."); one
// that does not fit even so, or is not finite, as asterisks, which the XYZ
// import reads as missing.
//
// The file is written beside its target and put in its place only when
// complete. Failed, an existing file as it was (warning texts): synthetics
// asked for while they are not valid (NO_SYNTHETICS, an information text,
// nothing written), the file cannot be created, a line cannot be written
// (the message names the line and the file).
FileOutcome WriteProfileXyz(const std::string& PATH, const Profile& P, bool SYNTHETICS, bool ELEVATIONS);

}  // namespace korveld
