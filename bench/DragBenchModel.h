// The profile of the drag and redraw benchmarks: 50 bodies of 20 vertices
// under a line of stations, gravity in 2-D, observed data that differ from
// the model's anomaly by a ripple. The dragged vertex of the middle body
// leads a vertex of the next body.
#pragma once

#include "display/ProfileWindow.h"
#include "display/SectionPane.h"
#include "engine/ForwardCalc.h"
#include "store/ModelGeometry.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "store/Settings.h"

#include <cmath>
#include <cstdlib>

namespace dragbench {

using namespace korveld;

constexpr int NBODY = 50, NVERT = 20;
constexpr int DRAGBODY = 25;

// The fourth vertex of the middle body: dragged back and forth by 10 m.
inline INTEGER dragVertex(const Model& m) { return m.IV1(DRAGBODY) + 3; }

// NSTAT stations spread evenly along 100 km (every 100 m for 1,000) over
// hills of up to 150 m; bodies of star-shaped rings 1.5 to 4.5 km down, 2 km
// apart.
inline Profile dragProfile(int NSTAT = 1000) {
  Profile p;
  p.PNAME = "DRAG";
  p.DTYPE = "Gravity Data";
  p.DUNITS(1) = "mgal";
  p.XUNIT = "KM";
  p.ZUNIT = "KM";
  p.NSTAT = NSTAT;
  p.NCOMP = 1;
  p.NPANE = 1;
  p.NSPANE = 1;
  p.DENUNIT = 1;
  p.SUSUNIT = 1;
  int istat = -1;
  AllocProfileArrays(p, istat);
  if (istat != 0) std::exit(1);
  for (int j = 1; j <= NSTAT; ++j) {
    const double x = 100.0 * (j - 1) / (NSTAT - 1);
    p.PLINSTAT(j) = static_cast<float>(x);
    p.PLINEAST(j) = static_cast<float>(500.0 + x);
    p.PLINNORT(j) = 7000.0f;
    p.PLINELEV(j) = static_cast<float>(0.3 + 0.1 * std::sin(x / 3.0) + 0.05 * std::sin(x / 0.7));
  }
  Model& m = p.MODEL;
  m.AZIMUTH = 90.0f;
  m.COORDMODE = 1;
  m.NBOD = NBODY;
  m.NTOPO = NSTAT;
  m.DBKG = 2.67f;
  if (!AllocModelArrays(m, NBODY * NVERT, NBODY, true)) std::exit(1);
  int v = 0;
  for (int b = 1; b <= NBODY; ++b) {
    const double xc = 100.0 * (b - 0.5) / NBODY, zc = -(1.5 + (b % 7) * 0.5);
    m.IV1(b) = v + 1;
    for (int k = 0; k < NVERT; ++k) {
      const double a = -2.0 * 3.14159265358979 * k / NVERT;
      const double r = 0.7 * (1.0 + 0.25 * std::cos(3.0 * a + b));
      ++v;
      m.XVRT(v) = static_cast<float>(xc + r * std::cos(a));
      m.ZVRT(v) = static_cast<float>(zc + 0.8 * r * std::sin(a));
      m.IPOINT(v) = v;
    }
    m.IV2(b) = v;
    m.DENS(b) = 2.67f + static_cast<float>((b % 5) - 2) * 0.1f;
    m.XPIVOT(b) = m.ZPIVOT(b) = 1.0e20f;
    m.ILEVL(b) = 1;
  }
  for (int t = 1; t <= NSTAT; ++t) {
    m.XTOPO(t) = p.PLINSTAT(t);
    m.ZTOPO(t) = p.PLINELEV(t);
  }
  CloseTopography(m.XTOPO.data(), m.ZTOPO.data(), NSTAT + 4);
  // The dragged vertex leads a vertex of the next body, which moves with it.
  m.IPOINT(m.IV1(DRAGBODY + 1) + 10) = dragVertex(m);
  // Observed data: the model's anomaly with a ripple, so that both curves show.
  ForwardProfile(p, 0);
  for (int j = 1; j <= NSTAT; ++j) p.PLINDAT(j, 1) = p.PLINSYN(j, 1) + 0.2f * std::sin(0.3f * static_cast<float>(j));
  AutoScaleProfileAxes(p);
  AutoScaleSectionZ(p.PFLEAXIS(1), m, p);
  return p;
}

}  // namespace dragbench
