// The profiles and models the benchmarks run on, made from a few shared
// parts: a line of stations, a ground line that follows them, star-shaped
// and square bodies. Every model stays as it was when its figures were first
// taken (the same stations, bodies, vertices and properties, value for
// value), so that figures taken at different times compare.
//
//  - openProfileWindow: the window the redraw benchmarks draw into;
//  - dragProfile: the drag and redraw benchmarks (DragBench, DragBenchQt,
//    korveld_drag_database, the long-series screen-shot test);
//  - forwardProfile: the forward-calculation and inversion benchmarks
//    (ForwardBench, ForwardCompare, InversionBench);
//  - sectionFillProfile, nestingModel: the colour-fill and nesting
//    benchmarks (SectionFillBench).
#pragma once

#include "display/ProfileWindow.h"
#include "display/SectionPane.h"
#include "engine/ForwardCalc.h"
#include "kit/Kit.h"
#include "resources/Identifiers.h"
#include "store/ModelGeometry.h"
#include "store/ModelPicking.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "store/Settings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace benchmodels {

using namespace korveld;

// --- parts ------------------------------------------------------------------

// The map window and a profile window over it, the profile window selected;
// its identifier.
inline int openProfileWindow() {
  KitWindowDesc map;
  map.width = 1200;
  map.height = 900;
  KitOpenMainWindow(map);
  KitWindowDesc d;
  d.menu = PROFILE_MENU;
  d.title = "Profile";
  d.width = 1000;
  d.height = 700;
  const int win = WindowOpenChild(d);
  KitSelectWindow(win);
  return win;
}

// Ends the program when the arrays of WHAT could not be had.
inline void need(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "cannot allocate %s\n", what);
  std::exit(1);
}

// NSTAT stations of one component into P: station J (from 1) at distance
// DISTANCE(J), at ELEVATION(that distance); both rounded to single precision.
inline void setStations(Profile& p, int nstat, const std::function<double(int)>& distance,
                        const std::function<double(double)>& elevation) {
  p.NSTAT = nstat;
  p.NCOMP = 1;
  int istat = -1;
  AllocProfileArrays(p, istat);
  need(istat == 0, "the stations");
  for (int j = 1; j <= nstat; ++j) {
    const double x = distance(j);
    p.PLINSTAT(j) = static_cast<float>(x);
    p.PLINELEV(j) = static_cast<float>(elevation(x));
  }
}

// The model's arrays for NBODY bodies of NVERTICES vertices in all, with a
// topography of one point per station when GROUND.
inline void modelArrays(Profile& p, int nbody, int nvertices, bool ground) {
  Model& m = p.MODEL;
  m.NBOD = nbody;
  if (ground) m.NTOPO = p.NSTAT;
  need(AllocModelArrays(m, nvertices, nbody, ground), "the model");
}

// The topography through the stations, closed as the program closes it.
inline void groundAtStations(Profile& p) {
  Model& m = p.MODEL;
  for (int t = 1; t <= p.NSTAT; ++t) {
    m.XTOPO(t) = p.PLINSTAT(t);
    m.ZTOPO(t) = p.PLINELEV(t);
  }
  CloseTopography(m.XTOPO.data(), m.ZTOPO.data(), p.NSTAT + 4);
}

// Body B of NBODY spread along 100 km: a star-shaped ring of NVERT vertices
// (radius 0.7 km with three lobes, flattened to 0.8 in depth) about its
// centre 1.5 to 4.5 km down, listed clockwise (else counter-clockwise) after
// vertex V, each coordinate stored through PLACE; every vertex its own.
inline void starBody(Model& m, int& v, int b, int nbody, int nvert, bool clockwise, float (*place)(double)) {
  const double xc = 100.0 * (b - 0.5) / nbody, zc = -(1.5 + (b % 7) * 0.5);
  m.IV1(b) = v + 1;
  for (int k = 0; k < nvert; ++k) {
    const double a = (clockwise ? -2.0 : 2.0) * 3.14159265358979 * k / nvert;
    const double r = 0.7 * (1.0 + 0.25 * std::cos(3.0 * a + b));
    ++v;
    m.XVRT(v) = place(xc + r * std::cos(a));
    m.ZVRT(v) = place(zc + 0.8 * r * std::sin(a));
    m.IPOINT(v) = v;
  }
  m.IV2(b) = v;
}

// Body B a square of side 2 HALF centred at (XC, ZC), its vertices after V.
inline void squareBody(Model& m, int& v, int b, double xc, double zc, double half) {
  m.IV1(b) = v + 1;
  const double xs[4] = {xc - half, xc + half, xc + half, xc - half};
  const double zs[4] = {zc + half, zc + half, zc - half, zc - half};
  for (int k = 0; k < 4; ++k) {
    ++v;
    m.XVRT(v) = static_cast<float>(xs[k]);
    m.ZVRT(v) = static_cast<float>(zs[k]);
    m.IPOINT(v) = v;
  }
  m.IV2(b) = v;
}

inline float single(double v) { return static_cast<float>(v); }

// V to the nearest multiple of 1/1024: exact in single precision and in the
// decimal text the forward comparison writes.
inline float grid(double v) { return static_cast<float>(std::round(v * 1024.0) / 1024.0); }

// --- the drag and redraw benchmarks --------------------------------------------

constexpr int DRAG_NBODY = 50, DRAG_NVERT = 20;
constexpr int DRAGBODY = 25;

// The fourth vertex of the middle body: dragged back and forth by 10 m.
inline INTEGER dragVertex(const Model& m) { return m.IV1(DRAGBODY) + 3; }

// NSTAT stations spread evenly along 100 km (every 100 m for 1,000) over
// hills of up to 150 m, gravity in 2-D; 50 clockwise star-shaped bodies of 20
// vertices; observed data that differ from the model's anomaly by a ripple.
// The dragged vertex of the middle body leads a vertex of the next body.
inline Profile dragProfile(int NSTAT = 1000) {
  Profile p;
  p.PNAME = "DRAG";
  p.DTYPE = "Gravity Data";
  p.DUNITS(1) = "mgal";
  p.XUNIT = "KM";
  p.ZUNIT = "KM";
  p.NPANE = 1;
  p.NSPANE = 1;
  p.DENUNIT = 1;
  p.SUSUNIT = 1;
  setStations(
      p, NSTAT, [&](int j) { return 100.0 * (j - 1) / (NSTAT - 1); },
      [](double x) { return 0.3 + 0.1 * std::sin(x / 3.0) + 0.05 * std::sin(x / 0.7); });
  for (int j = 1; j <= NSTAT; ++j) {
    p.PLINEAST(j) = static_cast<float>(500.0 + 100.0 * (j - 1) / (NSTAT - 1));
    p.PLINNORT(j) = 7000.0f;
  }
  Model& m = p.MODEL;
  m.AZIMUTH = 90.0f;
  m.COORDMODE = 1;
  m.DBKG = 2.67f;
  modelArrays(p, DRAG_NBODY, DRAG_NBODY * DRAG_NVERT, true);
  int v = 0;
  for (int b = 1; b <= DRAG_NBODY; ++b) {
    starBody(m, v, b, DRAG_NBODY, DRAG_NVERT, true, single);
    m.DENS(b) = 2.67f + static_cast<float>((b % 5) - 2) * 0.1f;
    m.XPIVOT(b) = m.ZPIVOT(b) = 1.0e20f;
    m.ILEVL(b) = 1;
  }
  groundAtStations(p);
  // The dragged vertex leads a vertex of the next body, which moves with it.
  m.IPOINT(m.IV1(DRAGBODY + 1) + 10) = dragVertex(m);
  // Observed data: the model's anomaly with a ripple, so that both curves show.
  ForwardProfile(p, 0);
  for (int j = 1; j <= NSTAT; ++j) p.PLINDAT(j, 1) = p.PLINSYN(j, 1) + 0.2f * std::sin(0.3f * static_cast<float>(j));
  AutoScaleProfileAxes(p);
  AutoScaleSectionZ(p.PFLEAXIS(1), m, p);
  return p;
}

// --- the forward-calculation and inversion benchmarks ----------------------------

// NSTAT stations along a 100 km line at level 0 over NBODY counter-clockwise
// star-shaped bodies of NVERT vertices, every coordinate on the 1/1024 km
// grid; exact binary densities, every fourth body remanent; finite strike
// (2.5-D, reaching 6 km out and 9 km in) when FINITE.
inline Profile forwardProfile(int nstat, int nbody, int nvert, bool finite, const char* dtype = "Gravity Data") {
  Profile p;
  p.DTYPE = dtype;
  p.XUNIT = "KM";
  p.ZUNIT = "KM";
  p.DENUNIT = 1;
  p.SUSUNIT = 1;
  p.FIELD = 50000.0f;
  p.FINC = 65.0f;
  p.FDEC = 5.0f;
  setStations(
      p, nstat, [&](int j) { return grid(100.0 * (j - 1) / (nstat > 1 ? nstat - 1 : 1)); },
      [](double) { return 0.0; });
  Model& m = p.MODEL;
  m.AZIMUTH = 90.0f;
  m.COORDMODE = 1;
  modelArrays(p, nbody, nbody * nvert, false);
  int v = 0;
  for (int b = 1; b <= nbody; ++b) {
    starBody(m, v, b, nbody, nvert, false, grid);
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

// --- the colour-fill and nesting benchmarks ------------------------------------

// N stations 0.5 m apart over hills with a ripple; 20 square bodies of 400 m
// below the ground, the first three each holding a smaller one; the section
// frame over the stations from 2000 m below the ground to 400 m above it.
inline Profile sectionFillProfile(int n) {
  Profile p;
  p.PNAME = "LONG";
  p.DTYPE = "Gravity Data";
  p.NPANE = 1;
  p.NSPANE = 1;
  setStations(
      p, n, [](int i) { return 0.5 * (i - 1); },
      [](double x) { return 100.0 + 50.0 * std::sin(x / 3000.0) + 3.0 * std::sin(x / 7.0); });
  const double length = 0.5 * (n - 1);
  Model& m = p.MODEL;
  const int nbod = 23;
  m.DBKG = 2.67f;
  modelArrays(p, nbod, 4 * nbod, true);
  int v = 0;
  auto square = [&](int b, double xc, double zc, double half) {
    squareBody(m, v, b, xc, zc, half);
    m.DENS(b) = 2.3f + 0.03f * static_cast<float>(b);
  };
  for (int b = 1; b <= 20; ++b) square(b, length * (b - 0.5) / 20.0, -900.0, 200.0);
  for (int b = 21; b <= 23; ++b) square(b, length * (b - 20 - 0.5) / 20.0, -900.0, 80.0);
  groundAtStations(p);
  bool changed = false;
  UpdateNesting(m, changed);
  GraphFrame& f = p.PFLEAXIS(1);
  f.XORG = 1.25f;
  f.YORG = 1.0f;
  f.XMIN = 0.0f;
  f.NX = 5;
  f.XSTEP = static_cast<float>(length / 5.0);
  f.XLEN = 8.5f / 5.0f;
  f.YMIN = -2000.0f;
  f.NY = 6;
  f.YSTEP = 400.0f;
  f.YLEN = 0.5f;
  f.XCLIPMAX = 8.5f;
  return p;
}

// OUTER squares of 2 m side, 10 m apart, every fifth holding one of 1 m; the
// nesting not yet found.
inline Model nestingModel(int outer) {
  const int nbod = outer + outer / 5;
  Model m;
  m.NBOD = nbod;
  need(AllocModelArrays(m, 4 * nbod, nbod, false), "the model");
  int v = 0, b = 0;
  auto square = [&](double xc, double zc, double half) { squareBody(m, v, ++b, xc, zc, half); };
  for (int k = 0; k < outer; ++k) square(10.0 * k, -50.0 - (k % 7), 1.0);
  for (int k = 0; k < outer; k += 5) square(10.0 * k, -50.0 - (k % 7), 0.5);
  return m;
}

}  // namespace benchmodels
