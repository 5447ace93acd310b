// The profile the forward-calculation benchmarks compute: stations along a
// 100 km line at level 0 over bodies of star-shaped rings spread beneath it.
// Every coordinate is a multiple of 1/1024 km, so that it is exact in single
// precision and in the decimal text the comparison writes.
#pragma once

#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace forwardbench {

using namespace korveld;

inline float grid(double v) { return static_cast<float>(std::round(v * 1024.0) / 1024.0); }

// NSTAT stations, NBODY bodies of NVERT vertices; finite strike (2.5-D,
// reaching 6 km out and 9 km in) when FINITE.
inline Profile benchProfile(int nstat, int nbody, int nvert, bool finite, const char* dtype = "Gravity Data") {
  Profile p;
  p.DTYPE = dtype;
  p.XUNIT = "KM";
  p.ZUNIT = "KM";
  p.NSTAT = nstat;
  p.NCOMP = 1;
  p.DENUNIT = 1;
  p.SUSUNIT = 1;
  p.FIELD = 50000.0f;
  p.FINC = 65.0f;
  p.FDEC = 5.0f;
  int istat = -1;
  AllocProfileArrays(p, istat);
  if (istat != 0) {
    std::fprintf(stderr, "cannot allocate %d stations\n", nstat);
    std::exit(1);
  }
  for (int j = 1; j <= nstat; ++j) {
    p.PLINSTAT(j) = grid(100.0 * (j - 1) / (nstat > 1 ? nstat - 1 : 1));
    p.PLINELEV(j) = 0.0f;
  }
  Model& m = p.MODEL;
  m.AZIMUTH = 90.0f;
  m.COORDMODE = 1;
  m.NBOD = nbody;
  if (!AllocModelArrays(m, nbody * nvert, nbody, false)) std::exit(1);
  int v = 0;
  for (int b = 1; b <= nbody; ++b) {
    const double xc = 100.0 * (b - 0.5) / nbody, zc = -(1.5 + (b % 7) * 0.5);
    m.IV1(b) = v + 1;
    for (int k = 0; k < nvert; ++k) {
      const double a = 2.0 * 3.14159265358979 * k / nvert;
      const double r = 0.7 * (1.0 + 0.25 * std::cos(3.0 * a + b));
      ++v;
      m.XVRT(v) = grid(xc + r * std::cos(a));
      m.ZVRT(v) = grid(zc + 0.8 * r * std::sin(a));
      m.IPOINT(v) = v;
    }
    m.IV2(b) = v;
    m.DENS(b) = static_cast<float>(((b % 5) - 2) * 0.125 + 0.0625);  // exact binary fractions
    m.REMS(b) = (b % 4 == 0) ? 0.5f : 0.0f;
    m.DIPS(b) = 40.0f;
    m.DECS(b) = 190.0f;
    m.XTENT1(b) = finite ? 6.0f : 0.0f;
    m.XTENT2(b) = finite ? 9.0f : 0.0f;
    m.ILEVL(b) = 1;
  }
  return p;
}

}  // namespace forwardbench
