// The column-text profile import: a text file with one row per station
// (easting, northing, elevation, distance along the line and the data value
// in blank- or comma-separated columns) becomes the stations of one profile.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FileOutcome.h"

#include <string>

namespace korveld {

struct Profile;
struct Settings;

// Reads the column-text file PATH into P's stations, with S's import
// columns (the sixth, "Time Column=", as the surface column) and P's sensor
// mode.
//
// Rows: every line is cleaned as the profile-data imports clean it (see
// io/XyzImport.h) and blank lines are skipped. Words 1 .. m + 1 are taken,
// m the highest chosen column (the sixth counts only for sensor modes 3 and
// 4). The easting and northing words lose their hemisphere letters S, W, N
// and E (a word with S or W is negative) and are read from their first 10
// characters; other words are read whole, "*" as the missing value. A row
// with a word that does not read (a title, a comment) is passed over. A row
// too short for a chosen column is no station when it lacks the easting,
// northing or distance word; an elevation, data or surface word it lacks
// reads as the missing value. The first such column is named once, after
// the file, in a warning (LackingColumnText, io/XyzImport.h); a column that
// dropped rows is named before one read as missing.
//
// Done (two rows or more): NCOMP = NPANE = 1, NSTAT = the rows read, the
// eight station arrays made anew with the columns' values (elevation 0
// without its column, no station masked, synthetic and regional values 0),
// distances along the stations' best-fit line when the file has no distance
// column, and PNAME = the file's name up to its first "." (within its first
// 20 characters). In sensor mode 3 the elevation column is the sensor's
// height above the ground of the surface column: the model's topography
// (NTOPO = NSTAT) is that ground and the station elevation is ground plus
// height (missing when either is). Every other field of P keeps its value.
//
// Failed, P unchanged: a blank name (cancelled), "FILE NOT FOUND: ", not a
// regular file, "CANNOT OPEN FILE: ", "READ ERROR ON INPUT FILE:", fewer
// than 2 rows ("NO DATA FOUND"), "CANNOT ALLOCATE PROFILE DATA".
FileOutcome ReadAsciiProfile(const std::string& PATH, Profile& P, const Settings& S);

}  // namespace korveld
