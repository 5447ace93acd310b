// The column-text profile import: a text file with one row per station
// (easting, northing, elevation, distance along the line and the data value
// in blank- or comma-separated columns) becomes the stations of one profile.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FileOutcome.h"
#include "WBRKLib/FileProgress.h"

#include <string>

namespace korveld {

struct Profile;
struct Settings;

// Reads the column-text file PATH into P's stations, with S's import
// columns (easting, northing, elevation, distance, data, and a sixth for the
// surface in sensor modes 3 and 4) and P's sensor mode. Coordinates and
// elevations are in the file's units; "*", and an elevation or data word a
// row lacks, read as the missing value.
//
// Done (two stations or more): P's stations are the rows read (NCOMP =
// NPANE = 1, no station masked), with distances along the stations'
// best-fit line when the file has no distance column, and PNAME the file's
// name up to its first "."; in sensor mode 3 the model's topography is the
// surface column and each station stands the sensor height above it. Every
// other field of P keeps its value. The outcome carries one warning naming
// the first chosen column that rows lack.
//
// Failed, P unchanged: a blank name (cancelled); a file that is missing, not
// a regular file, cannot be opened or read; fewer than two stations;
// refused memory.
//
// PROGRESS hears of the bytes read every few thousand lines; when it
// answers false the read stops: Cancelled, P unchanged, nothing to show.
FileOutcome ReadAsciiProfile(const std::string& PATH, Profile& P, const Settings& S,
                             const FileProgress& PROGRESS = {});

}  // namespace korveld
