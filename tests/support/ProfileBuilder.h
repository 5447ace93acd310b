// Profiles and models for the tests, built from what a case needs: stations
// along a line, bodies and layers given as rings, and, for the tests that
// open a profile window, data computed from the model and frames laid out as
// the program lays them out. A case names the few things it changes; all
// else keeps the defaults below. Vertices are found again by their position
// (vertexAt), never by an offset into a ring.
//
//   Profile p = build::ProfileBuilder("LINE 1")
//                   .stations(11, 100.0f)
//                   .body(build::block(build::square(300, 0, 200), 2.9f))
//                   .layer({{0, -400}, {1000, -450}}, 2.8f)
//                   .build();
#pragma once

#include "WBRKLib/Conventions.h"
#include "store/ProfileRecords.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace build {

using korveld::INTEGER;
using korveld::Model;
using korveld::Profile;
using korveld::ProfileList;
using korveld::REAL;

using Pt = std::pair<REAL, REAL>;  // (distance or x, elevation or z)
using Ring = std::vector<Pt>;

// How far out a layer's four closing vertices lie.
inline constexpr REAL FAR = 1.0e15f;

struct Body {
  Ring ring;               // a layer: its top line, left to right; closed by the builder
  REAL property = 0.0f;    // DENS: density contrast or susceptibility
  bool layer = false;
  REAL rems = 0.0f, dips = 0.0f, decs = 0.0f;
  REAL xtent1 = 0.0f, xtent2 = 0.0f;  // strike extents (0: two-dimensional)
  bool hidden = false;
  bool propertyFree = false;          // LVFIX: free for the inversion
  std::vector<int> zFree;             // ring positions (from 0) free in Z
  bool pivot = false;                 // a pivot at the mean of the ring's vertices
  INTEGER inside = 0;                 // INCLBD of a model left as typed: the enclosing body
  bool closed = false;                // a layer whose ring holds its closing vertices already
};

// --- rings --------------------------------------------------------------

// A square listed clockwise (z up) from its top left corner (X0, Z0), side S.
Ring square(REAL x0, REAL z0, REAL s);
// N points on an ellipse about (XC, ZC), clockwise (z up; else
// counter-clockwise) from angle 0.3, computed in double precision.
Ring ellipse(double xc, double zc, double rx, double rz, int n, bool clockwise = true);
// A layer's ring: TOP followed by its four closing vertices at +-FARAWAY.
Ring closedLayer(Ring top, REAL faraway = FAR);
// A level ground line at z = 0 from x = -100 to 100.
inline Ring flatGround() { return {{-100.0f, 0.0f}, {100.0f, 0.0f}}; }

inline Body block(Ring ring, REAL property) {
  Body b;
  b.ring = std::move(ring);
  b.property = property;
  return b;
}
inline Body layer(Ring top, REAL property) {
  Body b = block(std::move(top), property);
  b.layer = true;
  return b;
}

// --- models -------------------------------------------------------------

// The bodies' rings one after another into M (layers closed at +-FAR):
// IV1/IV2, vertices unlocked (IPOINT = own index), the properties and flags
// of each body, pivots (1e20 where there is none), areas and nesting. The
// topography and everything else of M stay. With DERIVE false the areas and
// nesting are left as typed, for the code under test to find: areas 0, each
// body's encloser its INSIDE, level 2 when it has one, else 1.
void setBodies(Model& M, const std::vector<Body>& bodies, bool derive = true);
// A model of BODIES and the ground line GROUND (none when empty), its four
// closing points after it as the program closes them.
Model makeModel(const std::vector<Body>& bodies, const Ring& ground = {}, bool derive = true);
// A model of RINGS left as typed, for the tests of picking, checks and
// nesting: ring b a body of property 0.1 b (a layer when it ends in the
// four closing vertices of closedLayer), and room for 1000 vertices and 100
// bodies; GROUND as in makeModel.
Model ringModel(const std::vector<Ring>& rings, const Ring& ground = {});

// The vertex of M at (X, Z) within TOL in both coordinates, the first in
// ring order; 0 when there is none.
INTEGER vertexAt(const Model& M, REAL x, REAL z, REAL tol = 0.5f);
inline INTEGER vertexAt(const Model& M, Pt p, REAL tol = 0.5f) { return vertexAt(M, p.first, p.second, tol); }

// --- profiles -----------------------------------------------------------

class ProfileBuilder {
public:
  explicit ProfileBuilder(std::string name = "LINE 1", std::string dtype = "Gravity Data");

  ProfileBuilder& units(std::string x, std::string z);
  ProfileBuilder& dataUnit(std::string unit);
  // N stations SPACING apart from distance 0, at ELEVATION(distance).
  ProfileBuilder& stations(int n, REAL spacing, std::function<REAL(REAL)> elevation = [](REAL) { return 0.0f; });
  // Stations at the given (distance, elevation) points.
  ProfileBuilder& stations(const Ring& points);
  // The line on the map: the first station at (EAST, NORTH), running east
  // (or north); every station a few metres off the line, as real ones are.
  ProfileBuilder& onMap(REAL east, REAL north, bool northward = false);
  // N stations evenly along the map line from (E1, N1) to (E2, N2), at
  // ELEVATION, every station but the two ends 0.4 % of the line's length off
  // it, alternately either side; the line's azimuth from its ends, the
  // strike perpendicular to it, tied at its first station.
  ProfileBuilder& mapLine(REAL e1, REAL n1, REAL e2, REAL n2, int n, REAL elevation = 0.0f);
  // Each station's place on the map as PLACE(station from 1, its distance)
  // gives it: (easting, northing).
  ProfileBuilder& mapPoints(std::function<Pt(int i, REAL distance)> place);
  ProfileBuilder& components(int ncomp);
  // Observed data of station I (from 1), component J (from 1).
  ProfileBuilder& data(std::function<REAL(int i, int j)> value);
  // Synthetic values of station I, component J, marked valid (LSYN).
  ProfileBuilder& synthetics(std::function<REAL(int i, int j)> value);
  ProfileBuilder& background(REAL dbkg);
  ProfileBuilder& field(REAL total, REAL inclination, REAL declination);
  ProfileBuilder& regional(int kind, std::vector<Pt> points = {});
  // The topography follows the stations (the default); off: none.
  ProfileBuilder& topography(bool on);
  // The topography at these (distance, elevation) points instead.
  ProfileBuilder& ground(Ring points);
  ProfileBuilder& body(Body b);
  ProfileBuilder& layer(Ring top, REAL property);
  // The bodies' areas and nesting left as typed (setBodies with DERIVE false).
  ProfileBuilder& asTyped();
  // Any change the named settings do not cover, made last.
  ProfileBuilder& then(std::function<void(Profile&)> change);

  Profile build() const;

private:
  std::string name_, dtype_, xunit_ = "M", zunit_ = "M", dunit_;
  Ring stations_;
  bool onMap_ = false, northward_ = false, mapLine_ = false;
  REAL east_ = 0.0f, north_ = 0.0f, east2_ = 0.0f, north2_ = 0.0f;
  int ncomp_ = 1;
  std::function<Pt(int, REAL)> mapPoints_;
  std::function<REAL(int, int)> data_, synthetics_;
  REAL dbkg_ = 0.0f, field_ = 50000.0f, finc_ = 60.0f, fdec_ = 0.0f;
  int nreg_ = 0;
  std::vector<Pt> regional_;
  bool topography_ = true, derive_ = true, groundGiven_ = false;
  Ring ground_;
  std::vector<Body> bodies_;
  std::vector<std::function<void(Profile&)>> changes_;
};

// --- what a profile window needs ----------------------------------------

// The observed data of P made by the forward calculation of its model with
// the properties TRUEPROPERTY (body by body; the model's own where the list
// is short), plus normal noise of deviation NOISE from SEED; then the
// synthetics and misfit of the model as it is.
void observe(Profile& P, const std::vector<REAL>& trueProperty = {}, REAL noise = 0.0f, std::uint64_t seed = 1);
// The data pane and the section laid out as the profile window lays them
// out at default settings (the section shares the data pane's distance axis).
void layOutPanes(Profile& P);
// A frame of linear axes: NX divisions of XSTEP from XMIN, each XLEN long
// on the page, and the same in y; two minor divisions; scales derived.
korveld::GraphFrame frame(REAL xmin, REAL xstep, int nx, REAL xlen, REAL ymin, REAL ystep, int ny, REAL ylen);

// A plot label of pane PANE (1 the data pane, 3 the section) with its box
// centred at (X, Y) and its arrow to (TIPX, TIPY) (no arrow when that is the
// centre), sized for TEXT 0.15 page units high on the pane's laid-out
// scales; a data-pane label sits near the top of the pane whatever Y. A
// value label (VALUE) shows the property of the body at its tip. Call after
// layOutPanes; the value labels are filled in by updateLabels.
void addLabel(Profile& P, int pane, const std::string& text, REAL x, REAL y, REAL tipX, REAL tipY, bool value = false);
inline void addLabel(Profile& P, int pane, const std::string& text, REAL x, REAL y) { addLabel(P, pane, text, x, y, x, y); }
void updateLabels(Profile& P);

// --- databases ----------------------------------------------------------

// PROFILES as a database titled TITLE (the map fitted to them), profile
// CURRENT current, written to PATH by the program's writer; its status.
INTEGER writeDatabase(const std::string& path, const std::vector<Profile>& profiles, const std::string& title = "TEST",
                      INTEGER current = 1);

}  // namespace build
