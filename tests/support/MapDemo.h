// A small survey for map tests: four profile lines (east-west, north-south,
// oblique, and an oblique line whose strike is not perpendicular to it) and
// a grid of scattered points, in metres.
#pragma once

#include "display/ScatterSet.h"
#include "store/ProfileRecords.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace mapdemo {

using korveld::INTEGER;
using korveld::Profile;
using korveld::ProfileList;
using korveld::REAL;
using korveld::ScatterSet;

// Profile P becomes a line of N stations from (E1, N1) to (E2, N2), its end
// points those stations, its azimuth the line's and its strike perpendicular
// to it plus STRIKEOFF degrees, tied at its first station.
inline void makeLine(Profile& P, const std::string& name, REAL e1, REAL n1, REAL e2, REAL n2, INTEGER n,
                     REAL strikeOff = 0.0f) {
  P.PNAME = name;
  P.DTYPE = "Gravity Data";
  P.NSTAT = n;
  P.NCOMP = 1;
  P.NPANE = 1;
  P.NSPANE = 1;
  P.PLINEAST.allocate(n);
  P.PLINNORT.allocate(n);
  P.PLINSTAT.allocate(n);
  P.PLINELEV.allocate(n);
  const REAL len = std::sqrt((e2 - e1) * (e2 - e1) + (n2 - n1) * (n2 - n1));
  for (INTEGER i = 1; i <= n; ++i) {
    const REAL t = n > 1 ? static_cast<REAL>(i - 1) / static_cast<REAL>(n - 1) : 0.0f;
    // A little wobble, as real stations have.
    const REAL w = (i % 2 == 0 ? 1.0f : -1.0f) * 0.004f * len;
    const REAL ux = len > 0 ? (e2 - e1) / len : 0.0f, uy = len > 0 ? (n2 - n1) / len : 0.0f;
    P.PLINEAST(i) = e1 + t * (e2 - e1) + (i > 1 && i < n ? w * uy : 0.0f);
    P.PLINNORT(i) = n1 + t * (n2 - n1) - (i > 1 && i < n ? w * ux : 0.0f);
    P.PLINSTAT(i) = t * len;
    P.PLINELEV(i) = 100.0f;
  }
  P.LINE_E1 = e1;
  P.LINE_N1 = n1;
  P.LINE_E2 = e2;
  P.LINE_N2 = n2;
  P.MODEL.AZIMUTH = std::atan2(e2 - e1, n2 - n1) * 57.296f;
  P.MODEL.STRIKEDIR = P.MODEL.AZIMUTH - 90.0f + strikeOff;
  P.MODEL.TIEDIST = 0.0f;
  P.MODEL.TIEEAST = e1;
  P.MODEL.TIENORTH = n1;
  P.MODEL.BASETIE = 0.0f;
}

inline void addProfile(ProfileList& PL, const std::string& name, REAL e1, REAL n1, REAL e2, REAL n2, INTEGER n,
                       REAL strikeOff = 0.0f) {
  const INTEGER k = PL.NPROF + 1;
  makeLine(PL.PROFILES(k), name, e1, n1, e2, n2, n, strikeOff);
  PL.PNAMES(k) = name;
  PL.NPROF = k;
}

// The four lines: "EW-100", "NS-200", "OBL-300" and "OBL-400" (strike 30
// degrees off the normal).
inline void buildSurvey(ProfileList& PL) {
  PL.TITLE = "DEMO SURVEY";
  addProfile(PL, "EW-100", 1000, 5000, 4000, 5000, 16);
  addProfile(PL, "NS-200", 2500, 3500, 2500, 6500, 16);
  addProfile(PL, "OBL-300", 1200, 3800, 3800, 6200, 14);
  addProfile(PL, "OBL-400", 3000, 3600, 4200, 6000, 12, 30.0f);
}

// A 6 x 5 grid of scattered points south-east of the lines.
inline void buildScatter(ScatterSet& SC) {
  const INTEGER n = 30;
  SC.SCEAST.allocate(n);
  SC.SCNORTH.allocate(n);
  SC.SCELEV.allocate(n);
  SC.SCDATA.allocate(n);
  SC.SCTOPO.allocate(n);
  for (INTEGER i = 0; i < n; ++i) {
    SC.SCEAST(i + 1) = 4300.0f + 120.0f * static_cast<REAL>(i % 6);
    SC.SCNORTH(i + 1) = 3300.0f + 150.0f * static_cast<REAL>(i / 6);
    SC.SCELEV(i + 1) = 100.0f;
    SC.SCDATA(i + 1) = 1.0f;
  }
  SC.NSCAT = n;
}

}  // namespace mapdemo
