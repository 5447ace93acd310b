#include "io/StoreProfile.h"

#include "display/ProfileWindow.h"
#include "store/LargeArrays.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "store/RowBundle.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace korveld {
namespace {

// What a type code makes of a profile.
struct TypeCode {
  std::string_view code;
  std::string_view dtype;
  std::string_view unit1;
  std::string_view unit2;
  int ncomp;
};

constexpr TypeCode TypeCodes[] = {
    {"Grav", "Gravity Data", "mgal", "", 1},
    {"Mag ", "Magnetics Data", "nT", "", 1},
    {"GMag", "Gravity/Mag Data", "mgal", "nT", 2},
    {"VLF ", "VLF In-Phase/Quad", "ppm", "ppm", 2},
};

const TypeCode* findCode(std::string_view code) {
  for (const TypeCode& t : TypeCodes)
    if (code == t.code) return &t;
  return nullptr;
}

// The station arrays of one profile in FRESH, built before any of them
// replaces the element's own, so that a refusal leaves the element as it
// was: positions and data from the caller, synthetics and regional missing.
// Each array is written once, from the caller's values or its fill.
bool buildStations(Profile& fresh, const REAL* E, const REAL* N, const REAL* ELEV, const REAL* DIST,
                   const REAL* DATA, const REAL* SECOND, int ns, int ncomp) {
  StationValues v;
  try {
    const std::size_t n = static_cast<std::size_t>(ns);
    for (std::vector<REAL>* a : {&v.east, &v.north, &v.dist, &v.elev}) ReserveLarge(*a, n);
    ReserveLarge(v.data, n * static_cast<std::size_t>(ncomp));
    v.east.assign(E, E + n);
    v.north.assign(N, N + n);
    v.dist.assign(DIST, DIST + n);
    v.elev.assign(ELEV, ELEV + n);
    v.data.assign(DATA, DATA + n);
    if (ncomp >= 2) v.data.insert(v.data.end(), SECOND, SECOND + n);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return TakeStationValues(fresh, v, ncomp, MISSING);
}

// The type code's record when element k = PL.NPROF + 1 may take a profile of
// it; else null, with OUT's refusal: "TOO MANY PROFILES TO STORE IN
// SUBROUTINE StoreProfile", "UNKNOWN CASE SELECTION IN SUBROUTINE
// StoreProfile: " and the code.
const TypeCode* admit(const ProfileList& PL, std::string_view CODE, FileOutcome& OUT) {
  const int k = PL.NPROF + 1;
  if (k > MAXPRF || k > PL.PROFILES.size() || k > PL.PNAMES.size()) {
    OUT.failWarning("TOO MANY PROFILES TO STORE IN SUBROUTINE StoreProfile");
    return nullptr;
  }
  const TypeCode* type = findCode(CODE);
  if (type == nullptr)
    OUT.failWarning("UNKNOWN CASE SELECTION IN SUBROUTINE StoreProfile: " + std::string(CODE.substr(0, 4)));
  return type;
}

// Element k = PL.NPROF + 1 takes FRESH's station arrays (NS stations) and
// its header as a profile of TYPE named NAME.
void fillElement(ProfileList& PL, Profile& fresh, const TypeCode& type, const FixedText<20>& NAME, INTEGER NS) {
  const int k = PL.NPROF + 1;
  Profile& P = PL.PROFILES(k);
  if (NAME.blank()) {
    char untitled[24];
    std::snprintf(untitled, sizeof untitled, "Untitled%03d", k);
    P.PNAME = untitled;
  } else {
    P.PNAME = NAME;
  }
  PL.PNAMES(k) = P.PNAME;

  P.NSTAT = NS;
  P.LINE_E1 = fresh.PLINEAST(1);
  P.LINE_N1 = fresh.PLINNORT(1);
  P.LINE_E2 = fresh.PLINEAST(NS);
  P.LINE_N2 = fresh.PLINNORT(NS);

  P.DTYPE = type.dtype;
  P.DUNITS(1) = type.unit1;
  P.DUNITS(2) = type.unit2;
  P.NCOMP = type.ncomp;
  P.NPANE = type.ncomp;
  P.NSPANE = 1;
  P.PFLSAXIS(1).LYLABLEFT = true;
  P.PFLSAXIS(1).LYLABRIGHT = false;
  P.PFLSAXIS(2).LYLABLEFT = false;
  P.PFLSAXIS(2).LYLABRIGHT = type.ncomp == 2;

  P.LUNCHANGED = false;
  StationRows::take(P, fresh);  // the element's old station arrays go with this
  AutoScaleProfileAxes(P);
}

}  // namespace

// Refusals: those of admit, "CANNOT ALLOCATE PROFILE DATA".
bool StoreProfile(ProfileList& PL, const REAL* E, const REAL* N, const REAL* ELEV, const REAL* DIST,
                  const REAL* DATA, const REAL* SECOND, const FixedText<20>& NAME, std::string_view CODE,
                  INTEGER NS, FileOutcome& OUT) {
  const TypeCode* type = admit(PL, CODE, OUT);
  if (type == nullptr || NS < 1) return false;
  Profile fresh;
  if (!buildStations(fresh, E, N, ELEV, DIST, DATA, SECOND, NS, type->ncomp)) {
    OUT.fail("CANNOT ALLOCATE PROFILE DATA");
    return false;
  }
  fillElement(PL, fresh, *type, NAME, NS);
  return true;
}

bool StoreProfile(ProfileList& PL, StationValues& V, const FixedText<20>& NAME, std::string_view CODE,
                  FileOutcome& OUT) {
  const TypeCode* type = admit(PL, CODE, OUT);
  if (type == nullptr || V.east.empty()) return false;
  const std::size_t ns = V.east.size();
  Profile fresh;
  if (!TakeStationValues(fresh, V, type->ncomp, MISSING)) {
    OUT.fail("CANNOT ALLOCATE PROFILE DATA");
    return false;
  }
  fillElement(PL, fresh, *type, NAME, static_cast<INTEGER>(ns));
  return true;
}

}  // namespace korveld
