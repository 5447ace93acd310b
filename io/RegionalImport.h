// The regional-field import: up to five control points (a position along
// the profile and a regional value) read from a text file of columns set
// the regional field of a profile.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FileOutcome.h"

#include <string>

namespace korveld {

struct Profile;
struct Settings;

// Reads the regional control points of P from the text file PATH: the
// station column S.SpaceColumn, the regional column S.ModelResistColumn and
// ISKIP, the lines passed over after each control point.
//
// Rows: lines are cleaned as the profile-data imports clean them (see
// io/XyzImport.h) and blank lines are skipped. A row is a control point
// when the words in its station and regional columns are numbers, read
// whole (a column of 0 leaves that value of the point as it was); any other
// row (a title, a row too short) is passed over. After each control point
// the next ISKIP - 1 lines are passed over, whatever they hold. Reading
// stops at the fifth point.
//
// Done (at least one point): REGX and REGY of points 1..k, and NREG = k.
// Failed, P unchanged: a blank name (cancelled), "FILE NOT FOUND: ", not a
// regular file, "CANNOT OPEN FILE: ", "READ ERROR ON INPUT FILE:", no point
// ("NO DATA FOUND").
FileOutcome ReadRegionalFile(const std::string& PATH, Profile& P, const Settings& S, INTEGER ISKIP);

}  // namespace korveld
