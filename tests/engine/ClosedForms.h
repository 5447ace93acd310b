// The forward-calculation tests' profiles, made by the profile builder, and
// the closed-form anomalies they are checked against.
#pragma once

#include "store/ProfileRecords.h"
#include "support/ProfileBuilder.h"

#include <cmath>
#include <vector>

namespace enginetest {

using namespace korveld;
using build::Body;

inline constexpr double G = static_cast<double>(6.673f);  // mGal with km and g/cc
inline constexpr double PI = 3.14159265358979323846;

// A regular polygon of N vertices and radius R about (XC, ZC), listed
// counter-clockwise with z up (or clockwise when CLOCKWISE), no vertex right
// above the centre.
inline Body polygon(int n, double r, double xc, double zc, float property, bool clockwise = false) {
  return build::block(build::ellipse(xc, zc, r, r, n, clockwise), property);
}

// The area of a ring (any direction), from its single-precision vertices.
inline double ringArea(const Body& b) {
  double s = 0.0;
  const std::size_t n = b.ring.size();
  for (std::size_t i = 0; i < n; ++i) {
    const build::Pt &p = b.ring[i], &q = b.ring[(i + 1) % n];
    s += static_cast<double>(p.first) * q.second - static_cast<double>(q.first) * p.second;
  }
  return std::fabs(0.5 * s);
}

// A profile in km with stations at X (elevation ELEV) and no topography over
// BODIES, their areas and nesting left as typed (the calculation finds
// them); data 0, nothing masked, no name or data unit, a field of 50000 nT,
// inclination 60, declination 10, a line running east with the strike
// perpendicular to it, stations placed by their profile coordinates.
inline Profile kmProfile(const std::vector<float>& x, const std::vector<float>& elev, const std::vector<Body>& bodies,
                         const char* dtype = "Gravity Data") {
  build::Ring stations;
  for (std::size_t i = 0; i < x.size(); ++i) stations.push_back({x[i], elev[i]});
  build::ProfileBuilder b("", dtype);
  b.units("KM", "KM").dataUnit("").stations(stations).field(50000.0f, 60.0f, 10.0f).topography(false).asTyped();
  for (const Body& body : bodies) b.body(body);
  b.then([](Profile& p) {
    p.DUNITS(2) = "";
    p.MODEL.COORDMODE = 1;
  });
  return b.build();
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
