// The XYZ export of the working profile: six comment lines ("/" first) with
// the inducing field, the profile direction, the data type and the distance
// unit, a LINE line with the profile's name and one row per station, in the
// layout the XYZ profile import reads back. The profile is not changed.
#pragma once

#include "WBRKLib/FileOutcome.h"

#include <string>

namespace korveld {

struct Profile;

// Writes P as the XYZ file PATH:
//   "/ INDUCING FIELD : " FIELD (F12.3), "/ INCLINATION    : " FINC,
//   "/ DECLINATION    : " FDEC, "/ PROFILE DIRECT.: " the model's AZIMUTH,
//   "/ TYPE OF DATA   : " DTYPE (A20), "/ DISTANCE UNITS : " XUNIT (A4),
//   "LINE " PNAME (A20), then per station with ELEVATIONS easting,
//   northing, distance and surface elevation (F9.1 and a blank each), sensor
//   elevation and value (1PE11.4, one blank between); without ELEVATIONS
//   easting, northing and distance (F9.1 and a blank each) and the value
//   (1PE11.4). Rows end with their last field. The value is the observed
//   datum of component 1, or with SYNTHETICS the synthetic value; the
//   surface elevation beyond the topography's points is missing.
//
// The file is written beside its target and put in its place only when
// complete, so a failure leaves an existing file as it was. Failed (warning
// texts): synthetics asked for while they are not valid (NO_SYNTHETICS, an
// information text, nothing written), "CANNOT OPEN OUTPUT FILE:;" and the
// path, "WRITE ERROR ON OUTPUT FILE;LINE:" with the line number (I6), ";"
// and the path.
FileOutcome WriteProfileXyz(const std::string& PATH, const Profile& P, bool SYNTHETICS, bool ELEVATIONS);

}  // namespace korveld
