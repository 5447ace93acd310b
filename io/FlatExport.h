// The flat ASCII exports of the working profile: the stations with their
// observed data or their synthetic values (optionally with random noise),
// and the regional field's control points. Each file holds a line of column
// names, a line of unit texts and one row per station or control point, in
// fixed-width fields; the distance column's decimals follow the size of the
// distances (F10.4 down to F10.0). Each value keeps a blank before it
// (KitFormatColumns): one too wide for its field with its decimals and the
// blank is written in the same width with fewer decimals, and one that
// still does not fit, or is not finite (a missing value among them), as a
// blank and asterisks across the field, so that every row splits into its
// columns and the column-text import reads such a field as missing. The
// profile is not changed.
//
// Both write the file PATH beside its target and put it in its place only
// when complete. Failed, an existing file as it was: the file cannot be
// created, or a line cannot be written (the message names the line and the
// file).
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FileOutcome.h"

#include <cstdint>
#include <string>

namespace korveld {

struct Profile;

// The F10.d of the distance column for distances from SMALLEST to LARGEST:
// d = 0 from above 9999999 or below -999999, 1 from above 999999 or below
// -99999, 2 from above 99999 or below -9999, 3 from above 9999 or below
// -999, else 4.
int DistanceDecimals(REAL SMALLEST, REAL LARGEST);

// The station file. Rows: number (I5), distance (F10.d from the stations'
// distances), easting, northing, value, surface elevation (the topography
// under the station; missing beyond the topography's points) and sensor
// elevation (F13.4 each, with fewer decimals where a value needs them; a
// missing value shows as a blank and 12 asterisks, and so does an easting
// or northing below -999999936 or above 9999998976, which the column-text
// import could not read back from its first 10 characters). The value is the
// observed datum of component 1, or with SYNTHETICS the synthetic value
// times (1 + g NOISE / 100), g a normal deviate (two are drawn per station,
// the first used; with NOISE 0 the values are written as they are). A
// missing synthetic value stays missing.
// Synthetics that are not valid (LSYN false) are refused before anything is
// written (NO_SYNTHETICS). NOISE: percent. IDUM: the seed of the noise,
// which the caller keeps (the export commands their own, 0 at program
// start).
FileOutcome WriteFlatAscii(const std::string& PATH, const Profile& P, bool SYNTHETICS, REAL NOISE, std::int16_t& IDUM);

// The regional file: one row per control point m = 1 .. NREG (at most the 5
// that REGX and REGY hold; none when NREG is below 1): number (I5), REGX(m)
// (F10.d from the control points' own distances) and REGY(m) (F13.4).
FileOutcome WriteFlatRegional(const std::string& PATH, const Profile& P);

}  // namespace korveld
