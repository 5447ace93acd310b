// The XYZ scatter import: a text file of scattered map points, one point per
// row, becomes the program's ScatterSet, which the map draws and the line
// projection gathers profiles from.
#pragma once

#include <string_view>

namespace korveld {

struct ScatterSet;
struct Settings;

// Asks for the file ("ASCII Scatter Data File|*.XYZ;*.DAT;*.TXT|", flags
// 42), shows the scatter column dialog (151) with S's scatter columns (CODE
// "Grav" or "Mag " labels its data column) and reads every row of the file.
//
// Rows are cleaned as the profile-data text imports clean them (see
// io/XyzImport.h); blank rows are skipped. Word c of a row (blank-delimited,
// at most 20 characters, within the row's first 256 characters) goes to
// the first quantity, in the order easting, northing, elevation, data,
// topography, whose column is c. The easting, northing, elevation and data
// words must all be numbers, or the row is passed over without a message
// (title and comment rows); the topography word is optional (0 when it is
// missing or not a number). A column of 0 reads as 0 for that quantity.
//
// STATUS: 0 when at least one point was read: SC is then replaced as a
// whole by the points of the file, in file order. -1 otherwise, SC as it
// was: cancelled selection or dialog (quietly), missing file ("FILE NOT
// FOUND: "), a file that is not a regular file or cannot be opened
// ("CANNOT OPEN FILE: "), no point in the file ("NO DATA FOUND"), no memory
// ("CANNOT ALLOCATE ARRAY IN ImportScatterData"). A read error shows
// "READ ERROR ON INPUT FILE: ..." with the line number; SC then holds the
// points read before it, and STATUS stays -1.
void ImportScatterData(ScatterSet& SC, std::string_view CODE, Settings& S, int& STATUS);

}  // namespace korveld
