// Reading one profile's group of records from an open database file into a
// list element: header, stations, panes, model, topography and labels.
#pragma once

#include "dbfile/DatabaseHooks.h"
#include "dbfile/RecordIO.h"

namespace korveld {

struct Profile;

// What the reader keeps from one group to the next within a load: the tag of
// the last record it accepted, named in the warning about a record it does
// not know (in a new group, first the previous group's last record).
struct ProfileReaderState {
  RecordTag lastAccepted{"PROFILE"};
  // The records skipped so far, reported once per kind (added to the outcome
  // before a failure's message; otherwise the caller adds them at the end).
  SkippedRecords skipped;
};

// Reads records from the current position until ENDPLINE or a failure.
// True on success: the file stands just behind the group's ENDPLINE and P is
// complete and consistent:
// fields an older, shorter header lacks take their defaults, a group without
// a model gets an empty one and one without topography gets it from the
// stations, locks and nesting are repaired and unusable drawn frames are laid
// out again (HOOKS). Records of another version and unknown records are
// reported (through STATE) and skipped.
//
// False on a read failure, its message added to OUT as a failure (after the
// skipped records' messages): a short read, a length that is negative or runs past the
// end, NSTAT below 0, NCOMP not 1 or 2, NBOD or NTOPO below 0, a count larger
// than the file could hold, a group without a version-1 PFLHEAD, or vertex
// rings that are not consecutive runs of at least 3 vertices held by the
// arrays. After a failure P is made an empty profile (no part of the program
// may reach a half-read element).
bool ReadProfileRecords(RecordReader& in, Profile& P, ProfileReaderState& state, const DatabaseHooks& hooks,
                        FileOutcome& OUT);

// True when G cannot be drawn: NX or NY outside 1..500, or a zero or
// undefined step on a linear axis.
bool FrameUnusable(const GraphFrame& G);
// Makes G drawable: NX and NY clamped into 1..500, a zero or undefined step
// of a linear axis set to 1.
void MakeFrameSafe(GraphFrame& G);

}  // namespace korveld
