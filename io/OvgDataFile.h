// The sibling program's ASCII data file (".OVG"): one profile of gravity or
// magnetic data in fixed columns (counted from 1):
//   line 1   6-13 profile name, 16-19 data-type code "GRAV" or "MAGN" (exact case)
//   line 2-5 not read
//   line 6   6-15, 16-25, 26-35, 36-45 AUX1..AUX4 of the model; 48-49 ZUNIT, 58-59 XUNIT
//   line 7   6-15 FIELD (nT), 16-25 FINC, 26-35 FDEC, 36-45 AZIMUTH (degrees)
//   line 8   column header, not read
//   line 9.. 1-5 station number (not used), 6-18 distance, 19-31 easting,
//            32-44 northing, 45-57 measured field, 58-70 topography depth,
//            71-83 station depth (depths positive down)
// Real fields ignore blanks (an all-blank field is 0); digits written
// without a decimal point take the field's implied decimals: 3 in lines 6
// and 7, 4 in the data rows ("12345" reads 1.2345 there). Anything else that
// is not a number makes the line a read error. At most 200 data rows are
// read; blank lines among them are skipped.
#pragma once

#include "WBRKLib/FileOutcome.h"
#include "WBRKLib/FileProgress.h"

#include <string>

namespace korveld {

struct Profile;

inline constexpr int OVG_MAXROWS = 200;

// Reads the OVG file PATH into PROFILE: name, data type and unit (gravity
// in mgal or magnetics in nT, one component), the distance and elevation
// units, the inducing field (nT, degrees), AUX1..AUX4 and AZIMUTH of the
// model, and the stations (elevations positive up, negated from the file's
// depths) with the topography taken from them. SENSMODE becomes 4 (measured
// from sea level), SUSUNIT and DENUNIT 1 and LSYN false; every other field
// keeps its value.
//
// Done when the file was read to its end. Failed, PROFILE as it was: a
// blank name (cancelled, nothing to show); a file that is missing, not a
// regular file or cannot be opened; a data-type code other than GRAV and
// MAGN; an end before the first data row; a field that is not a number; no
// data row; refused memory.
//
// PROGRESS hears of the bytes read every few thousand lines (blank lines,
// which are skipped, count as well); when it answers false the read stops,
// Cancelled, PROFILE as it was.
FileOutcome ReadOvgFile(const std::string& PATH, Profile& PROFILE, const FileProgress& PROGRESS = {});

}  // namespace korveld
