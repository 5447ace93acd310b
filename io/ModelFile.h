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
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FileOutcome.h"
#include "WBRKLib/FileProgress.h"

#include <string>

namespace korveld {

struct Model;
struct Profile;

// Reads the model file PATH into M. Done: M is replaced by the file's
// bodies, vertices, locks, free flags, NBOD and the capacities NVMAX, NBMAX
// (counted from the file's words), and its background when the file has
// one; its topography and other header fields stay. Bodies have no pivots,
// areas or nesting yet (the caller recomputes them). Coordinates are in the
// profile's units, properties as written. The outcome carries the warnings
// gathered and the closing message with the counts of bodies and vertices
// (closing vertices included).
//
// Failed, M exactly as it was, the outcome holding one message: a file that
// is missing, not a regular file, empty, cannot be opened or read, or is no
// model file (no body header); and a file whose bodies do not make a model
// (a vertex outside a body, a second background, too many bodies or
// vertices, a bad number, a broken header, a vertex without X and Z, a body
// of fewer than 3 vertices). Faults that do not stop the read (a lock
// target before a free letter, unreadable extra words on vertex lines, a
// lock target beyond the vertices read) are repaired, the first two with a
// warning.
//
// PROGRESS hears of the bytes read every few thousand lines; when it
// answers false the read stops, Cancelled, M exactly as it was.
FileOutcome ReadModelFile(const std::string& PATH, Model& M, const FileProgress& PROGRESS = {});

// Writes the model M of profile P to PATH (P gives the first three lines:
// name, data type, field and units; magnetic keywords when P's DTYPE
// contains "Mag"). The file is written beside PATH and put in its place only
// when complete. Failed, an existing file as it was: a value the file
// would hold (a property or extent of the background or a body, a vertex
// written) is no finite number, which the reader would refuse (nothing is
// written; the message names the profile, the body or background and the
// value: "Model of profile LINE 1, body 2: DENSITY is not a finite
// number."), the file cannot be created, or a line cannot be written (the
// message names the line and the file).
FileOutcome WriteModelFile(const std::string& PATH, const Profile& P, const Model& M);

// Whether WriteModelFile would take the model M of profile P for its values:
// done when every value the file would hold is a finite number, failed
// otherwise with the writer's message for the first that is not. The export
// asks it before it asks for a file, so that such a model is refused before
// a file is chosen; the writer refuses it on its own all the same.
FileOutcome CheckModelFileValues(const Profile& P, const Model& M);

// The offset between model vertex indices and file vertex numbers for the
// body holding vertex IV: 4 x the number of layers among the bodies before
// it; 0 when IV lies in body 1 or in no body.
INTEGER LayerVertexShift(const Model& M, INTEGER IV);

}  // namespace korveld
