// What the text exports share: a profile's values
// read with missing values for what the arrays do not hold, and texts made
// fit for a text file.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FixedText.h"
#include "WBRKLib/Strings.h"

#include <string>
#include <string_view>
#include <vector>

namespace korveld {

struct Profile;

// The refusal of an export of synthetic values while they are not valid
// (LSYN false).
inline constexpr std::string_view NO_SYNTHETICS = "Synthetics not available for output";

// Station K's value of component 1 of the observed (SYNTHETICS false) or
// synthetic values, its easting, northing, distance and elevation, and the
// surface elevation under it (the model's topography point K, which exists
// only for K <= NTOPO); the missing value for what the profile's arrays do
// not hold.
REAL StationValue(const Profile& P, int K, bool SYNTHETICS);
REAL StationEast(const Profile& P, int K);
REAL StationNorth(const Profile& P, int K);
REAL StationDistance(const Profile& P, int K);
REAL StationElevation(const Profile& P, int K);
REAL SurfaceElevation(const Profile& P, int K);

// How writing an export file went: written whole, not created, or broken
// off at a line.
struct ExportFileWrite {
  bool created = true;  // false: the file could not be created
  int failedLine = 0;   // the line (from 1) at which writing failed; 0 none
  bool written() const { return created && failedLine == 0; }
};

// Writes LINES (each with a line end) as the whole file PATH, beside it
// first and then in its place, so that a failure leaves an existing file as
// it was. A failure to finish the file after its last line counts as a
// failure at that line (line 1 for a file of no lines).
ExportFileWrite WriteExportFile(const std::string& PATH, const std::vector<std::string>& LINES);

// The stations to write: NSTAT, or 0 when it is below 1.
int ExportStationCount(const Profile& P);

// A copy of TEXT with the bytes a text file should not hold (control
// characters, zero bytes) turned into blanks (CHR_CHK).
template <int N>
FixedText<N> PrintableText(FixedText<N> TEXT) {
  CHR_CHK(TEXT);
  return TEXT;
}

}  // namespace korveld
