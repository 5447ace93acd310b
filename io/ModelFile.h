// The ASCII model file (".MDL"): a profile's model as keyword text that
// people read and edit. Each body opens with a header line of keyword and
// value pairs ("BODY: 2  DENSITY: 2.67 \"), which a backslash continues on
// the next line, followed by a table of its vertices ("VERT: 12  X  Z
// free-letter lock-target"). The background has a header of its own.
//
// Vertex numbers in the file run from 1 over all bodies and leave out the
// four closing vertices that carry a layer far sideways and down in the
// model: the writer drops them and the reader appends them again at
// +-1.0e15. Lock targets are written and read in file numbering.
//
// As read: lines of at most 132 characters, bytes outside the printable
// sets taken as blanks, words of at most 20 characters compared without
// regard to case. Header keywords and their value word: DENSITY: DENS:
// SUSCEPTIBILITY: SUSCEPT: (property), EXTENT-OUT: OUT: EXTENT1: (strike
// extent out), EXTENT-IN: IN: EXTENT2: (extent in), K-RATIO: K:,
// INCLINATION: INC:, DECLINATION: DEC: (remanence); flags LAYER and FREE (a
// free property); other words are skipped. "BODY: BACKGROUND" (or "BG")
// sets the background. A vertex line may end with a free letter (B both
// coordinates, X, Z, N none; bare or after "FREE:") and a lock target.
// Lines that are neither headers nor vertex lines are ignored.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FileOutcome.h"

#include <string>

namespace korveld {

struct Model;
struct Profile;

// Reads the model file PATH into M. Done: M is replaced by the file's
// bodies, vertices, locks, free flags, NBOD and the capacities NVMAX, NBMAX
// (counted from the file's words), and its background when the file has
// one; its topography and other header fields stay. Bodies have no pivots,
// areas or nesting yet (the caller recomputes them). The outcome holds the
// warnings gathered and "READ SUCCESSFUL WITH ..." with the counts of bodies
// and vertices (closing vertices included).
//
// Failed: M exactly as it was, the outcome holding one message: a missing
// file or one that is not a regular file (CheckReadFile's messages, naming
// the path), an empty file ("FILE HAS NO LENGTH:"), a file that cannot be
// opened or read, a file without any "BODY:" header line (no
// model file; the message names it), a vertex line outside a body, a second
// background, too many bodies or vertices, a bad number ("Read error with
// pattern: ..."), a header continued past the end of the file or onto a
// blank line, a vertex line without X and Z, a body of fewer than 3
// vertices. Two warnings do not stop the read: a vertex locked after its
// free letter (letter before target) loses its free flags, and unreadable
// extra words on vertex lines are ignored (said once). A lock target beyond
// the vertices read leaves its vertex unlocked. A file holding only the
// background header is an empty model.
FileOutcome ReadModelFile(const std::string& PATH, Model& M);

// Writes the model M of profile P to PATH (P gives the first three lines:
// name, data type, field and units; magnetic keywords when P's DTYPE
// contains "Mag"). The file is written beside PATH and put in its place only
// when complete, so a failure leaves an existing file as it was. Failed:
// "Cannot open file<path>." or "Write error at line: " n ":" path.
FileOutcome WriteModelFile(const std::string& PATH, const Profile& P, const Model& M);

// The offset between model vertex indices and file vertex numbers for the
// body holding vertex IV: 4 x the number of layers among the bodies before
// it; 0 when IV lies in body 1 or in no body.
INTEGER LayerVertexShift(const Model& M, INTEGER IV);

}  // namespace korveld
