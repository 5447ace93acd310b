// The regional-field import: up to five control points (a position along
// the profile and a regional value) read from a text file of columns set
// the regional field of a profile.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FileOutcome.h"
#include "WBRKLib/FileProgress.h"

#include <string>

namespace korveld {

struct Profile;
struct Settings;

// Reads the regional control points of P from the text file PATH: positions
// along the profile (in its distance unit) from column S.SpaceColumn and
// regional values (in its data unit) from column S.ModelResistColumn, one
// point per row of numbers; ISKIP - 1 lines are passed over after each
// point, and at most five points are read.
//
// Done (at least one point): REGX and REGY of points 1..k, NREG = k; the
// rest of P unchanged. Failed, P unchanged: a blank name (cancelled), a file
// that is missing, not a regular file, cannot be opened or read, or holds
// no point.
//
// PROGRESS hears of the bytes read every few thousand lines; when it
// answers false the read stops: Cancelled, P unchanged, nothing to show.
FileOutcome ReadRegionalFile(const std::string& PATH, Profile& P, const Settings& S, INTEGER ISKIP,
                             const FileProgress& PROGRESS = {});

}  // namespace korveld
