// Profiles with a model section for the display tests, made by the profile
// builder: stations along a profile with their elevations as the
// topography, bodies and layers given as rings, and the pane frames laid out
// as these tests expect them; and what was drawn in page units.
#pragma once

#include "WBRKLib/AxisScales.h"
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/WorldTransforms.h"
#include "kit/Kit.h"
#include "display/SectionPane.h"
#include "kit/KitCore.h"
#include "store/ModelGeometry.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "store/Settings.h"
#include "support/ProfileBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace sectiontest {

using namespace korveld;

using Pt = std::pair<float, float>;
using Ring = std::vector<Pt>;


// A body of a section: its ring (a layer: its top surface only, left to
// right), its density and whether it is a layer.
struct Body {
  Ring ring;
  float density = 2.67f;
  bool layer = false;
};

// A gravity profile made by the profile builder: stations at STATIONS
// (distance, elevation), topography the same points closed far away, the
// bodies in order (unlocked, fixed, nesting computed; layers closed at
// +-FAR), background DBKG, room for 1000 vertices and 100 bodies. The data
// frame's x axis runs over XMIN..XMIN + NX * XSTEP in 8.5 page units from x
// 1.25; the section's elevation axis is autoscaled by the caller.
inline Profile makeSectionProfile(const Ring& stations, const std::vector<Body>& bodies, float dbkg = 2.0f,
                                  float xmin = 0.0f, float xstep = 250.0f, int nx = 4, float far = 1.0e16f) {
  build::ProfileBuilder b("SECTION");
  b.stations(stations).background(dbkg);
  for (const Body& s : bodies) {
    build::Body body = build::block(s.layer ? build::closedLayer(s.ring, far) : s.ring, s.density);
    body.layer = body.closed = s.layer;
    b.body(body);
  }
  Profile p = b.build();
  p.MODEL.NVMAX = 1000;
  p.MODEL.NBMAX = 100;

  GraphFrame& d = p.PFLSAXIS(1);
  d.XORG = 1.25f;
  d.YORG = 1.25f;
  d.XMIN = xmin;
  d.XSTEP = xstep;
  d.NX = nx;
  d.NXMINOR = 5;
  d.XLEN = 8.5f / static_cast<float>(nx);
  d.YMIN = 0;
  d.YSTEP = 1;
  d.NY = 4;
  d.NYMINOR = 5;
  d.YLEN = 0.75f;
  d.LYLABLEFT = true;
  FINDAS(d);
  GraphFrame& s = p.PFLEAXIS(1);
  s.XORG = 1.25f;
  s.YORG = 1.25f;
  s.LXLABBOT = true;
  s.LYLABLEFT = true;
  return p;
}

// Eleven stations over 0..1000 on a gentle slope 100..150.
inline Ring slopeStations() {
  Ring s;
  for (int i = 0; i <= 10; ++i) s.push_back({100.0f * static_cast<float>(i), 100.0f + 5.0f * static_cast<float>(i)});
  return s;
}

// A primitive's points in page units.
inline std::vector<Pt> pagePoints(const kit::Primitive& p) {
  std::vector<Pt> out;
  for (const kit::PointF& f : p.points) out.push_back({static_cast<float>(f.x * 10.0), static_cast<float>(f.y * 8.0)});
  return out;
}

inline bool nearPt(const Pt& a, const Pt& b, double tol = 1e-3) {
  return std::fabs(a.first - b.first) <= tol && std::fabs(a.second - b.second) <= tol;
}

// Page position of a world point of section frame F (its scales derived).
inline Pt pageOf(const GraphFrame& F, float x, float z) { return {F.XORG + PLOFX(x, F), F.YORG + PLOFY(z, F)}; }

// A demonstration section over 0..2000 m: a hilly ground line (stations
// every 50 m), a basin of light sediments with a lighter pocket inside it, a
// dense dyke, a deep intrusion with a pivot and vertices free in Z, and a
// basement layer whose top starts and ends inside the profile. Background
// 2.67 g/cc; the elevation axis autoscaled.
inline Profile demoSectionProfile() {
  Ring st;
  for (int i = 0; i <= 40; ++i) {
    const float x = 50.0f * static_cast<float>(i);
    st.push_back({x, 300.0f + 30.0f * std::sin(x / 300.0f) + 0.02f * x});
  }
  const std::vector<Body> bodies = {
      {{{600, 280}, {900, 260}, {1200, 280}, {1100, 80}, {700, 60}}, 2.3f},
      {{{820, 230}, {980, 230}, {900, 140}}, 2.1f},
      {{{300, 270}, {380, 270}, {480, -420}, {400, -420}}, 2.95f},
      {{{1400, -60}, {1600, -40}, {1700, -200}, {1600, -330}, {1400, -330}, {1320, -200}}, 2.78f},
      {{{100, -500}, {700, -460}, {1200, -560}, {1900, -520}}, 2.85f, true},
  };
  Profile p = makeSectionProfile(st, bodies, 2.67f, 0.0f, 500.0f, 4);
  Model& m = p.MODEL;
  m.XPIVOT(4) = 1510;
  m.ZPIVOT(4) = -190;
  for (int v = m.IV1(4); v <= m.IV2(4); ++v) m.LZFIX(v) = true;
  m.LXFIX(m.IV1(3)) = true;
  // A lock for the picture: the dyke's second vertex follows the basin's first.
  m.IPOINT(m.IV1(3) + 1) = m.IV1(1);
  return p;
}

// A magnetic survey line of 61 stations over 6 km of gently rolling ground:
// a dipping dyke (0.006 cgs), an intrusion core (0.0025) and a magnetic
// basement layer (0.0012) in a background of 0, observed data of a few tens
// of nT, axes autoscaled.
inline Profile magneticSurveyProfile() {
  Ring st;
  for (int i = 0; i <= 60; ++i) {
    const float x = 100.0f * static_cast<float>(i);
    st.push_back({x, 190.0f + 15.0f * std::cos(x / 640.0f) + 0.003f * x});
  }
  Ring core;
  for (int k = 0; k < 10; ++k) {
    const float a = 0.6283185f * static_cast<float>(k);
    core.push_back({3000.0f + 650.0f * std::cos(a), -1300.0f + 800.0f * std::sin(a)});
  }
  const std::vector<Body> bodies = {
      {{{1150, -40}, {1300, -40}, {2200, -1600}, {2050, -1600}}, 0.006f},
      {core, 0.0025f},
      {{{-1000, -2700}, {2000, -2500}, {4500, -2650}, {7000, -2550}}, 0.0012f, true},
  };
  Profile p = makeSectionProfile(st, bodies, 0.0f, 0.0f, 1000.0f, 6);
  p.PNAME = "MAG-200";
  p.DTYPE = "Magnetics Data";
  p.DUNITS(1) = "nT";
  p.SUSUNIT = 1;
  for (int i = 1; i <= p.NSTAT; ++i) p.PLINDAT(i, 1) = 50.0f * std::sin(static_cast<float>(i) / 9.0f);
  GraphFrame& d = p.PFLSAXIS(1);
  LINNX(-50.0f, 50.0f, d.YMIN, d.YSTEP, d.NY, d.NYMINOR);
  d.YLEN = 3.0f / static_cast<float>(d.NY);
  FINDAS(d);
  AutoScaleSectionZ(p.PFLEAXIS(1), p.MODEL, p);
  return p;
}

}  // namespace sectiontest
