// Creating, copying and removing the dynamic arrays of profiles and models,
// deep copies of whole profiles and models, and removing a profile from the
// list or a station from a profile.
//
// Every operation that takes memory builds what it needs first and changes
// its destination only when all of it was granted, so a refused allocation
// leaves the destination as it was: never half-filled, never with arrays of
// different lengths.
#pragma once

#include "store/ProfileRecords.h"

#include <vector>

namespace korveld {

// Allocates P's eight station arrays for P's NSTAT and NCOMP (counts below
// zero count as zero): PLINEAST, PLINNORT, PLINSTAT, PLINELEV (NSTAT),
// PLINDAT, PLINMASK, PLINSYN (NSTAT by NCOMP), PCREG (NSTAT), every value 0.
// STATUS 0 on success; otherwise the place (1..8) of the first array refused,
// and P is unchanged. Callers report a failure ("CANNOT ALLOCATE PROFILE DATA").
void AllocProfileArrays(Profile& P, int& STATUS);

// The values a reader gathered for a profile's stations: NS values in each
// of EAST, NORTH, DIST and ELEV, NS per component in DATA (component after
// component).
struct StationValues {
  std::vector<REAL> east, north, dist, elev, data;
};

// P's eight station arrays made from V for NS = V.east.size() stations and
// NCOMP components: PLINEAST, PLINNORT, PLINSTAT, PLINELEV and PLINDAT take
// V's vectors over (V is left empty) without copying them (room they hold
// well beyond their values is given back first); PLINSYN and
// PCREG hold UNSET everywhere, PLINMASK 0 (no value masked). NSTAT and
// NCOMP are the caller's. False, with P unchanged, when memory is refused or
// V's vectors do not hold NS (DATA NS * NCOMP) values; callers report it.
bool TakeStationValues(Profile& P, StationValues& V, int NCOMP, REAL UNSET);

// Releases P's eight station arrays (absent ones are passed over). The VLF
// reading grid is not touched.
void DeallocProfileArrays(Profile& P);

// Allocates M's per-vertex arrays for NV vertices and per-body arrays for NB
// bodies (LVFIX 0..NB, BODYAUX included; counts below zero count as zero),
// every value 0 except XPIVOT = ZPIVOT = 1.0e20 (no pivot). With LTOPO also XTOPO and ZTOPO for M's
// NTOPO (set it first) plus the four closing points, of which this writes
// X(NTOPO+1..NTOPO+4) = 1e16, 1e16, -1e16, -1e16 and Z(NTOPO+2..NTOPO+3) =
// -1e16; the ground points and Z(NTOPO+1), Z(NTOPO+4) are the caller's.
// Returns false, with M unchanged, when memory is refused; callers report it.
bool AllocModelArrays(Model& M, int NV, int NB, bool LTOPO);

// Releases M's per-body and per-vertex arrays and, with LTOPO, its topography.
void DeallocModelArrays(Model& M, bool LTOPO);

// P's model made anew for a profile that has just got its stations: no
// bodies, room for 10 vertices and 1 body (NVMAX 10, NBMAX 1), NTOPO =
// NSTAT and the topography under the stations: XTOPO(i) = PLINSTAT(i) and
// ZTOPO(i) = GROUND(i) for i = 1..NSTAT (GROUND holds NSTAT values), then
// the four closing points at X +-1e16 with the last and the first ground
// elevations. The rest of the model's header is kept. Returns false, with P
// unchanged, when memory is refused; callers report it.
bool MakeStationModel(Profile& P, const REAL* GROUND);

// DST becomes a copy of SRC with its own arrays. Copied: NBOD, NVMAX, NBMAX,
// the background, LAYEREXT, AUX1..AUX4, the geometry (AZIMUTH .. GRIDROT),
// COORDMODE and the reserved words 5, 12, 13, 32, 33; DST keeps its reserved
// words 19, 20, 29, 30. With SRC.NBOD >= 1 DST's body and vertex arrays are
// made anew holding exactly the entries in use (BODYAUX zeroed, not copied);
// without bodies they are left as they were (nothing in them is in use). With LTOPO, NTOPO and the whole
// topography are copied too; without it DST keeps its own.
// On refused memory: "CANNOT ALLOCATE ARRAY IN CopyModel", false, DST unchanged.
bool CopyModel(Model& DST, const Model& SRC, bool LTOPO);

// DST becomes a copy of SRC with its own arrays, its model included: the
// stored header (DST keeps its reserved words 66-70), the six pane frames, the
// station arrays, the model and its topography, the labels. Not copied:
// LUNCHANGED (the caller sets it), STATMIN and STATMAX (the forward
// calculation sets them), the VLF reading grid's arrays (their counts are).
// On refused memory: a "CANNOT ALLOCATE ..." message, false, DST unchanged.
bool CopyProfile(Profile& DST, const Profile& SRC);
// The same, then the current profile's unit words CXUNIT and CZUNIT take DST's
// XUNIT and ZUNIT, as for every profile made current.
bool CopyProfile(Profile& DST, const Profile& SRC, FixedText<8>& CXUNIT, FixedText<8>& CZUNIT);

// Removes profile N (1..NPROF) from the list: its arrays are released, the
// later profiles and their names move down one slot and NPROF drops by one.
// A slot freed at the top shares nothing with a profile in use. ICURPROF, the
// working profile and LSAVED are the caller's. N outside 1..NPROF: nothing.
void DeleteProfileFromList(ProfileList& PL, int N);

// Removes station I (1..NSTAT) from P: every station array (PLINEAST,
// PLINNORT, PLINSTAT, PLINELEV, PCREG, and every component of PLINDAT,
// PLINMASK, PLINSYN) closes up and then holds NSTAT - 1 entries. While the
// topography follows the stations (NTOPO equals the old NSTAT) its point I
// goes too, NTOPO drops by one and the closing points take the new first and
// last ground elevations. LSYN, RMS and LUNCHANGED are left as they are.
// I outside 1..NSTAT: nothing.
void DeleteStation(Profile& P, int I);

}  // namespace korveld
