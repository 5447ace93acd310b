// The text exports of the working profile (Export menu), from either window.
// Each blanks the path first, so the file selector opens without a name;
// a cancelled or failed export sets LCANCEL.
#pragma once

namespace korveld {

struct AppState;

// Export > ASCII Data File (ID 40041): the stations with their observed data
// as a flat ASCII file.
void ExportAsciiDataCommand(AppState& A);

// Export > ASCII Synthetics File (ID 40037): the synthetic values with the
// random noise asked for ("Add random noise to Synthetic (%)", on NOISEPCT,
// which keeps the answer for the next use; Cancel stops). Synthetics that
// are not valid are refused before the question.
void ExportAsciiSyntheticsCommand(AppState& A);

// Export > Profile to XYZ format (ID 40015): the observed data with both
// elevation columns as an XYZ file.
void ExportXyzCommand(AppState& A);

// Export > Regional Data (ID 40129): the regional field's control points as
// a flat ASCII file.
void ExportRegionalCommand(AppState& A);

}  // namespace korveld
