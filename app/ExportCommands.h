// The text exports of the working profile (Export menu), from either window.
// Each blanks the path first, so the file selector opens without a name;
// a cancelled or failed export sets LCANCEL.
#pragma once

namespace korveld {

struct Document;
struct Interaction;

// Export > ASCII Data File: the stations with their observed data
// as a flat ASCII file.
void ExportAsciiDataCommand(Document& D, Interaction& I);

// Export > ASCII Synthetics File: the synthetic values with the
// random noise asked for (AskSyntheticNoise, on NOISEPCT, which keeps the
// answer for the next use; Cancel stops). Synthetics that
// are not valid are refused before the question.
void ExportAsciiSyntheticsCommand(Document& D, Interaction& I);

// Export > Profile to XYZ format: the observed data with both
// elevation columns as an XYZ file.
void ExportXyzCommand(Document& D, Interaction& I);

// Export > Regional Data: the regional field's control points as
// a flat ASCII file.
void ExportRegionalCommand(Document& D, Interaction& I);

}  // namespace korveld
