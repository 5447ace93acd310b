// The XYZ scatter import: a text file of scattered map points, one point per
// row, becomes the program's ScatterSet, which the map draws and the line
// projection gathers profiles from.
#pragma once

#include "WBRKLib/FileOutcome.h"
#include "WBRKLib/FileProgress.h"

#include <string>

namespace korveld {

struct ScatterSet;
struct Settings;

// Reads the scatter file PATH into SC with S's scatter columns: easting,
// northing, elevation, data and an optional topography, one point per row
// of numbers, in the file's units. "*", and an elevation or data word a row
// lacks, read as the missing value; a missing topography as 0.
//
// Done when at least one point was read: SC is replaced as a whole by the
// points of the file, in file order; the outcome carries one warning naming
// the first chosen column that rows lack. Failed, SC as it was: a blank name
// (cancelled), a file that is missing, not a regular file or cannot be
// opened, no point in it, refused memory. A read error part way fails too,
// SC then holding the points read before it.
//
// PROGRESS hears of the bytes read every few thousand lines; when it
// answers false the read stops: Cancelled, SC unchanged, nothing to show.
FileOutcome ReadScatterFile(const std::string& PATH, ScatterSet& SC, const Settings& S,
                            const FileProgress& PROGRESS = {});

}  // namespace korveld
