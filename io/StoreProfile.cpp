#include "io/StoreProfile.h"

#include "WBRKLib/UserMessages.h"
#include "display/ProfileWindow.h"
#include "store/ProfileRecords.h"

#include <cstdio>
#include <string>
#include <utility>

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

// The station arrays of one profile, built before any of them replaces the
// element's own, so that a refusal leaves the element as it was.
struct StationArrays {
  Array1<REAL> east, north, stat, elev, creg;
  StationArray2<REAL> dat, syn;
  StationArray2<INTEGER> mask;

  bool build(const REAL* E, const REAL* N, const REAL* ELEV, const REAL* DIST, const REAL* DATA,
             const REAL* SECOND, int ns, int ncomp) {
    if (!east.allocate(ns) || !north.allocate(ns) || !stat.allocate(ns) || !elev.allocate(ns) ||
        !dat.allocate(ns, ncomp) || !syn.allocate(ns, ncomp, MISSING) || !creg.allocate(ns, MISSING) ||
        !mask.allocate(ns, ncomp, 0))
      return false;
    for (int i = 1; i <= ns; ++i) {
      east(i) = E[i - 1];
      north(i) = N[i - 1];
      stat(i) = DIST[i - 1];
      elev(i) = ELEV[i - 1];
      dat(i, 1) = DATA[i - 1];
      if (ncomp >= 2) dat(i, 2) = SECOND[i - 1];
    }
    return true;
  }

  void moveInto(Profile& P) {
    P.PLINEAST = std::move(east);
    P.PLINNORT = std::move(north);
    P.PLINSTAT = std::move(stat);
    P.PLINELEV = std::move(elev);
    P.PLINDAT = std::move(dat);
    P.PLINSYN = std::move(syn);
    P.PCREG = std::move(creg);
    P.PLINMASK = std::move(mask);
  }
};

}  // namespace

bool StoreProfile(ProfileList& PL, const REAL* E, const REAL* N, const REAL* ELEV, const REAL* DIST,
                  const REAL* DATA, const REAL* SECOND, const FixedText<20>& NAME, std::string_view CODE,
                  INTEGER NS) {
  const int k = PL.NPROF + 1;
  if (k > MAXPRF || k > PL.PROFILES.size() || k > PL.PNAMES.size()) {
    WINWRN("TOO MANY PROFILES TO STORE IN SUBROUTINE StoreProfile");
    return false;
  }
  const TypeCode* type = findCode(CODE);
  if (type == nullptr) {
    WINWRN("UNKNOWN CASE SELECTION IN SUBROUTINE StoreProfile: " + std::string(CODE.substr(0, 4)));
    return false;
  }
  if (NS < 1) return false;

  StationArrays arrays;
  if (!arrays.build(E, N, ELEV, DIST, DATA, SECOND, NS, type->ncomp)) {
    WINMSG("CANNOT ALLOCATE PROFILE DATA");
    return false;
  }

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
  P.LINE_E1 = E[0];
  P.LINE_N1 = N[0];
  P.LINE_E2 = E[NS - 1];
  P.LINE_N2 = N[NS - 1];

  P.DTYPE = type->dtype;
  P.DUNITS(1) = type->unit1;
  P.DUNITS(2) = type->unit2;
  P.NCOMP = type->ncomp;
  P.NPANE = type->ncomp;
  P.NSPANE = 1;
  P.PFLSAXIS(1).LYLABLEFT = true;
  P.PFLSAXIS(1).LYLABRIGHT = false;
  P.PFLSAXIS(2).LYLABLEFT = false;
  P.PFLSAXIS(2).LYLABRIGHT = type->ncomp == 2;

  P.LUNCHANGED = false;
  arrays.moveInto(P);  // the element's old station arrays go with this
  AutoScaleProfileAxes(P);
  return true;
}

}  // namespace korveld
