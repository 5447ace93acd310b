// The XYZ scatter import: a text file of scattered map points, one point per
// row, becomes the program's ScatterSet, which the map draws and the line
// projection gathers profiles from.
#pragma once

#include "WBRKLib/FileOutcome.h"

#include <string>

namespace korveld {

struct ScatterSet;
struct Settings;

// Reads the scatter file PATH into SC with S's scatter columns.
//
// Rows are cleaned as the profile-data text imports clean them (see
// io/XyzImport.h); blank rows are skipped. Word c of a row (blank-delimited,
// at most 20 characters, within the row's first 256 characters) goes to
// the first quantity, in the order easting, northing, elevation, data,
// topography, whose column is c. The easting, northing, elevation and data
// words must be numbers, or the row is passed over without a message (title
// and comment rows); the topography word is optional (0 when it is missing
// or not a number). A column of 0 reads as 0 for that quantity. A row too
// short for a chosen column is no point when it lacks the easting or
// northing word; an elevation or data word it lacks reads as the missing
// value. The first such column is named once, after the file, in a warning
// (LackingColumnText, io/XyzImport.h); a column that dropped rows is named
// before one read as missing.
//
// Done when at least one point was read: SC is then replaced as a whole by
// the points of the file, in file order. Failed otherwise, SC as it was: a
// blank name (cancelled), missing file ("FILE NOT FOUND: "), a file that is
// not a regular file or cannot be opened ("CANNOT OPEN FILE: "), no point in
// the file ("NO DATA FOUND"), no memory ("CANNOT ALLOCATE ARRAY IN
// ImportScatterData"). A read error ("READ ERROR ON INPUT FILE: ..." with
// the line number) fails too, but SC then holds the points read before it.
FileOutcome ReadScatterFile(const std::string& PATH, ScatterSet& SC, const Settings& S);

}  // namespace korveld
