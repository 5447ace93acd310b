// Appending one survey line that an import gathered in plain station arrays
// to the profile list, as a filled profile record in the element after the
// last profile in use.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FileOutcome.h"
#include "WBRKLib/FixedText.h"

#include <string_view>

namespace korveld {

struct ProfileList;
struct StationValues;

// Fills element k = PL.NPROF + 1 from the NS stations given by E (easting),
// N (northing), ELEV (elevation of the observation point), DIST (distance
// along the line), DATA and, for two-component codes, SECOND (each at least
// NS values). PL.NPROF is not changed: the caller counts the element.
//
// Set in element k: PNAME and the list's name slot PNAMES(k) (a blank NAME
// gives "Untitled" and k in three digits, as Untitled007), DTYPE, DUNITS,
// NCOMP and NPANE by CODE, NSPANE 1, the label sides of the two data frames,
// NSTAT = NS, the line's end points from stations 1 and NS, LUNCHANGED
// false, and the eight station arrays made anew for NS stations: synthetic
// and regional values missing, no station masked. Then the data frames are
// autoscaled. Every other field, the labels and the model keep their values.
//
// CODE (four characters, exact case):
//   "Grav" Gravity Data, mgal, one component
//   "Mag " Magnetics Data, nT, one component
//   "GMag" Gravity/Mag Data, mgal and nT, two components in two panes
//   "VLF " VLF In-Phase/Quad, ppm and ppm, two components in two panes
//
// Returns true when the element was filled. False when the list is full (k >
// MAXPRF), CODE is none of the four or memory is refused for the station
// arrays: the list is left as it was and OUT fails with the message (its
// earlier messages kept).
bool StoreProfile(ProfileList& PL, const REAL* E, const REAL* N, const REAL* ELEV, const REAL* DIST,
                  const REAL* DATA, const REAL* SECOND, const FixedText<20>& NAME, std::string_view CODE,
                  INTEGER NS, FileOutcome& OUT);

// The same from the values a reader gathered: NS = V.east.size() stations,
// V.data holding NS values per component of CODE (component after
// component, NS * 2 for the two-component codes). The station arrays take
// V's vectors over (V is left empty), so that a large survey line is not
// copied; when it fails, V is as it was.
bool StoreProfile(ProfileList& PL, StationValues& V, const FixedText<20>& NAME, std::string_view CODE,
                  FileOutcome& OUT);

}  // namespace korveld
