// The regional-field import: up to five control points (a position along
// the profile and a regional value) read from a text file of columns set
// the regional field of a profile.
#pragma once

#include "WBRKLib/Conventions.h"

namespace korveld {

struct Profile;
struct Settings;

// Asks for a file ("ASCII Data File|*.DAT;*.CSV;*.TXT;*.ASC|", flags 42)
// and shows the column dialog with the station column S.SpaceColumn, the
// regional column S.ModelResistColumn and the number of lines to skip
// ISKIP (the caller keeps it for the whole run); the dialog's OK writes
// them back.
//
// Rows: lines are cleaned as the profile-data imports clean them (see
// io/XyzImport.h) and blank lines are skipped. A row is a control point
// when the words in its station and regional columns are numbers, read
// whole (a column of 0 leaves that value of the point as it was); any other
// row (a title, a row too short) is passed over. After each control point
// the next ISKIP - 1 lines are passed over, whatever they hold. Reading
// stops at the fifth point.
//
// On success (at least one point; STATUS 0): REGX and REGY of points
// 1..k, and NREG = k. Otherwise STATUS -1 and P unchanged: selection
// cancelled, blank name, "FILE NOT FOUND: ", not a regular file, dialog
// cancelled, "CANNOT OPEN FILE: ", "READ ERROR ON INPUT FILE:", no point
// ("NO DATA FOUND").
void ImportRegional(Profile& P, int& STATUS, Settings& S, INTEGER& ISKIP);

}  // namespace korveld
