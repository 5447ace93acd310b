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

#include <string>

namespace korveld {

struct Profile;

inline constexpr int OVG_MAXROWS = 200;

// Reads the OVG file PATH into PROFILE.
//
// Set in PROFILE: PNAME (the 8-character name), DTYPE and DUNITS(1)
// ("Gravity Data", "mgal" or "Magnetics Data", "nT"), DUNITS(2) blank,
// NCOMP, NPANE, NSPANE 1, SENSMODE 4 (measured from sea level), SUSUNIT and
// DENUNIT 1, LSYN false, the units, the inducing field, AUX1..AUX4 and
// AZIMUTH, NSTAT and the eight station arrays (synthetic values, regional
// values and masks 0), the line ends from the first and last stations, and
// the topography from the stations (NTOPO = NSTAT, far points at +-1e16).
// Every other field keeps its value.
//
// Done when the file was read to its end. Failed, PROFILE as it was: a
// blank name (cancelled, nothing to show); the file missing or not a
// regular file (CheckReadFile's messages, naming the file without its
// folder) or not opened ("CANNOT OPEN FILE."); a code other than GRAV and MAGN ("Invalid
// data type for ORVAN ASCII file ..."); the end of the file before line 9
// ("PREMATURE END OF FILE AT LINE " and the line in I5 and 3 blanks); a
// field that is not a number ("READ ERROR AT LINE " likewise); no data row
// ("NO DATA ROWS IN ORVAN ASCII FILE: " and the name); refused memory
// ("CANNOT ALLOCATE ARRAY IN OvgDataFileIO").
FileOutcome ReadOvgFile(const std::string& PATH, Profile& PROFILE);

}  // namespace korveld
