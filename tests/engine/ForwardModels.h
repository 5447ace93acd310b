// Profiles and bodies for the forward-calculation tests, and the closed-form
// anomalies they are checked against.
#pragma once

#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace enginetest {

using namespace korveld;

inline constexpr double G = static_cast<double>(6.673f);  // mGal with km and g/cc
inline constexpr double PI = 3.14159265358979323846;

struct Body {
  std::vector<float> x, z;  // ring: profile coordinate and elevation
  float dens = 0.0f;
  float rems = 0.0f, dips = 0.0f, decs = 0.0f;
  float xtent1 = 0.0f, xtent2 = 0.0f;
  int inclbd = 0;
  bool layer = false;
  bool hidden = false;
};

// A regular polygon of N vertices and radius R about (XC, ZC), listed
// counter-clockwise with z up (or clockwise when CLOCKWISE).
inline Body polygon(int n, double r, double xc, double zc, float dens, bool clockwise = false) {
  Body b;
  b.dens = dens;
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * PI * (clockwise ? -i : i) / n + 0.3;  // no vertex right above the centre
    b.x.push_back(static_cast<float>(xc + r * std::cos(a)));
    b.z.push_back(static_cast<float>(zc + r * std::sin(a)));
  }
  return b;
}

// The area of a ring (any direction), from its single-precision vertices.
inline double ringArea(const Body& b) {
  double s = 0.0;
  const std::size_t n = b.x.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t k = (i + 1) % n;
    s += static_cast<double>(b.x[i]) * b.z[k] - static_cast<double>(b.x[k]) * b.z[i];
  }
  return std::fabs(0.5 * s);
}

// A profile in km with stations at X (elevation ELEV) over BODIES; data 0,
// nothing masked, gravity in g/cc, a field of 50000 nT, inclination 60,
// declination 10, a line running east with the strike perpendicular to it.
inline Profile makeProfile(const std::vector<float>& x, const std::vector<float>& elev,
                           const std::vector<Body>& bodies, const char* dtype = "Gravity Data") {
  Profile p;
  p.DTYPE = dtype;
  p.XUNIT = "KM";
  p.ZUNIT = "KM";
  p.NSTAT = static_cast<int>(x.size());
  p.NCOMP = 1;
  p.DENUNIT = 1;
  p.SUSUNIT = 1;
  p.FIELD = 50000.0f;
  p.FINC = 60.0f;
  p.FDEC = 10.0f;
  int istat = -1;
  AllocProfileArrays(p, istat);
  EXPECT_EQ(istat, 0);
  for (int j = 1; j <= p.NSTAT; ++j) {
    p.PLINSTAT(j) = x[static_cast<std::size_t>(j - 1)];
    p.PLINELEV(j) = elev[static_cast<std::size_t>(j - 1)];
    p.PLINEAST(j) = p.PLINSTAT(j);
    p.PLINNORT(j) = 0.0f;
  }
  Model& m = p.MODEL;
  m.AZIMUTH = 90.0f;
  m.STRIKEDIR = 0.0f;
  m.COORDMODE = 1;
  m.NBOD = static_cast<int>(bodies.size());
  int nv = 0;
  for (const Body& b : bodies) nv += static_cast<int>(b.x.size());
  EXPECT_TRUE(AllocModelArrays(m, nv, m.NBOD, false));
  int v = 0;
  for (int i = 1; i <= m.NBOD; ++i) {
    const Body& b = bodies[static_cast<std::size_t>(i - 1)];
    m.IV1(i) = v + 1;
    for (std::size_t k = 0; k < b.x.size(); ++k) {
      ++v;
      m.XVRT(v) = b.x[k];
      m.ZVRT(v) = b.z[k];
      m.IPOINT(v) = v;
    }
    m.IV2(i) = v;
    m.DENS(i) = b.dens;
    m.REMS(i) = b.rems;
    m.DIPS(i) = b.dips;
    m.DECS(i) = b.decs;
    m.XTENT1(i) = b.xtent1;
    m.XTENT2(i) = b.xtent2;
    m.INCLBD(i) = b.inclbd;
    m.ILEVL(i) = b.inclbd ? 2 : 1;
    m.LAYER(i) = b.layer;
    m.HIDDEN(i) = b.hidden;
  }
  return p;
}

// Gravity (mGal) at a station of a 2-D body whose field outside equals that
// of a line mass of AREA at a centre DEPTH below and DX along from the station.
inline double lineMassGravity(double density, double area, double dx, double depth) {
  return 2.0 * G * density * area * depth / (dx * dx + depth * depth);
}

// Field (nT, components along x, strike, down) of a 2-D line dipole: a body
// of AREA magnetised by J (nT x cgs per unit volume) whose centre lies DX
// along and DEPTH below the station. Magnetisation along strike has its
// poles at infinity and no field.
inline void lineDipoleField(const double J[3], double area, double dx, double depth, double B[3]) {
  const double u[3] = {-dx, 0.0, -depth};  // from the centre to the station
  const double rr = u[0] * u[0] + u[2] * u[2];
  const double r = std::sqrt(rr);
  const double n[3] = {u[0] / r, 0.0, u[2] / r};
  const double jn = J[0] * n[0] + J[2] * n[2];
  B[0] = 2.0 * area * (2.0 * jn * n[0] - J[0]) / rr;
  B[1] = 0.0;
  B[2] = 2.0 * area * (2.0 * jn * n[2] - J[2]) / rr;
}

}  // namespace enginetest
