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
  // The records skipped so far, reported once per kind (shown before a
  // failure's message; otherwise the caller shows them at the end).
  SkippedRecords skipped;
};

// Reads records from the current position until ENDPLINE or a failure.
// LERR is set false on entry and true on failure; on success the file
// stands just behind the group's ENDPLINE and P is complete and consistent.
//
// As the group is read: PFLHEAD first gives XUNIT, ZUNIT "KM", SENSMODE 1,
// SENSHGT 0, FIELD 50000, FINC 65, FDEC 0 (kept when an older, shorter
// header lacks them) and sizes the station arrays; a model header (MODLHEAD
// or NBOD) first gives AUX1..AUX4 12, 0, 100, 0, STRIKEDIR 0, AZIMUTH 90 and
// sizes the body and topography arrays (pivots 1.0e20, the other per-body
// values 0); IV2 sizes the vertex arrays. An array record takes at most its
// array's length, the rest is skipped; one that comes before the record that
// sizes its array in this group is skipped. Fixed records (PFLHEAD and the
// panes) of another version are reported and skipped; unknown records are
// reported with a warning and skipped by their length; K_CALC and PSEUAXIS
// are skipped silently.
//
// At ENDPLINE: LUNCHANGED true; a group without a model header gets an empty
// model; without a ZTOPO record, or with NTOPO below 1 (the writer stores no
// topography then), the topography is rebuilt from the stations (NTOPO =
// NSTAT, closing points at +-1.0e16); then the profile is checked:
// NPANE and NSPANE are clamped into 1..2, a lock outside 1..V becomes the
// vertex's own index, the nesting is recomputed, and drawn frames that are
// unusable are laid out again (HOOKS). A read failure: a short read, a
// length that is negative or runs past the end, NSTAT below 0, NCOMP not 1
// or 2, NBOD or NTOPO below 0, a count larger than the file could hold, a
// group without a version-1 PFLHEAD, or vertex rings that are not
// consecutive runs of at least 3 vertices held by the arrays. After a
// failure P is made an empty profile (no part of the program may reach a
// half-read element).
void ReadProfileRecords(RecordReader& in, Profile& P, bool& LERR, ProfileReaderState& state,
                        const DatabaseHooks& hooks);

// True when G cannot be drawn: NX or NY outside 1..500, or a zero or
// undefined step on a linear axis.
bool FrameUnusable(const GraphFrame& G);
// Makes G drawable: NX and NY clamped into 1..500, a zero or undefined step
// of a linear axis set to 1.
void MakeFrameSafe(GraphFrame& G);

}  // namespace korveld
