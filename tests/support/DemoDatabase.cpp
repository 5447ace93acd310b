#include "support/DemoDatabase.h"

#include "WBRKLib/AxisScales.h"
#include "dbfile/ProfileDatabase.h"
#include "display/DisplayCommon.h"
#include "display/MapView.h"
#include "display/PlotLabels.h"
#include "display/ProfileWindow.h"
#include "display/ScatterSet.h"
#include "display/SectionPane.h"
#include "engine/ForwardCalc.h"
#include "engine/ModelError.h"
#include "store/ModelGeometry.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"
#include "store/Settings.h"
#include "store/WorkingProfile.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace demo {

using namespace korveld;

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr REAL FAR = 1.0e15f;

struct Vertex {
  REAL x, z;
};

struct Body {
  std::vector<Vertex> ring;  // a layer: its top line from left to right only
  REAL property = 0;
  bool layer = false;
  bool propertyFree = false;           // free for the inversion
  std::vector<int> zFree;              // vertices (from 0) free in Z for the inversion
  REAL extent = 0;                     // strike extent out and in (0: 2-D)
  bool pivot = false;                  // a pivot at the ring's centre
};

Body body(std::vector<Vertex> ring, REAL property, bool layer = false) {
  Body b;
  b.ring = std::move(ring);
  b.property = property;
  b.layer = layer;
  return b;
}

struct Label {
  int pane = 3;  // 1 data pane, 3 section
  std::string text;
  REAL x = 0, y = 0;        // box centre (data pane: y goes near the top)
  REAL tipX = 0, tipY = 0;  // arrow target (= the centre: no arrow)
  bool value = false;       // density or susceptibility at the target
};

Label dataLabel(std::string text, REAL x) { return {1, std::move(text), x, 0, x, 0, false}; }
Label sectionLabel(std::string text, REAL x, REAL z) { return {3, std::move(text), x, z, x, z, false}; }
Label arrowLabel(std::string text, REAL x, REAL z, REAL tipX, REAL tipZ) {
  return {3, std::move(text), x, z, tipX, tipZ, false};
}
// The text is filled in from the model at the target.
Label valueLabel(REAL x, REAL z, REAL tipX, REAL tipZ) { return {3, "", x, z, tipX, tipZ, true}; }

struct Line {
  const char* name;
  bool magnetic;
  REAL east0, north0;  // first station
  bool northward;      // else eastward
  int stations;
  REAL spacing;
  std::function<REAL(REAL)> ground;  // elevation at a distance along the line
  REAL background;                   // DBKG
  std::vector<Body> model;           // the interpretation stored
  std::vector<REAL> trueProperty;    // per body: the property the data come from
  int regionalKind;                  // NREG
  std::vector<std::pair<REAL, REAL>> regional;
  REAL noise;                        // standard deviation of the data noise
  std::uint64_t seed;
  int spikeStation = 0;              // a bad reading, masked (0: none)
  std::vector<Label> labels;
};

// Normal deviates of a fixed sequence (so the demo is the same on every
// machine and whatever ran before).
class Noise {
public:
  explicit Noise(std::uint64_t seed) : s_(seed) {}
  double gauss() {
    double u = 0, v = 0, r = 0;
    do {
      u = 2.0 * uniform() - 1.0;
      v = 2.0 * uniform() - 1.0;
      r = u * u + v * v;
    } while (r >= 1.0 || r == 0.0);
    return u * std::sqrt(-2.0 * std::log(r) / r);
  }

private:
  double uniform() {
    s_ = s_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(s_ >> 11) / 9007199254740992.0;
  }
  std::uint64_t s_;
};

// An ellipse of N vertices about (XC, ZC).
std::vector<Vertex> ellipse(REAL xc, REAL zc, REAL rx, REAL rz, int n) {
  std::vector<Vertex> v;
  for (int k = 0; k < n; ++k) {
    const double a = -2.0 * PI * k / n + 0.3;
    v.push_back({static_cast<REAL>(xc + rx * std::cos(a)), static_cast<REAL>(zc + rz * std::sin(a))});
  }
  return v;
}

// Stations, line ends, data-type words and the topography along them.
void setStations(Profile& P, const Line& L) {
  P.PNAME = L.name;
  P.DTYPE = L.magnetic ? "Magnetics Total Fld" : "Gravity Data";
  P.DSOURCE = "Demo survey";
  P.DUNITS(1) = L.magnetic ? "nT" : "mgal";
  P.DUNITS(2) = L.magnetic ? "cgs" : "g/cc";  // the unit of property labels
  P.NSTAT = L.stations;
  P.NCOMP = 1;
  P.NPANE = 1;
  P.NSPANE = 1;
  P.XUNIT = "M";
  P.ZUNIT = "M";
  P.DENUNIT = 1;
  P.SUSUNIT = 1;
  P.SENSMODE = 1;
  P.FIELD = L.magnetic ? 57000.0f : 50000.0f;
  P.FINC = L.magnetic ? 64.0f : 65.0f;
  P.FDEC = L.magnetic ? 6.0f : 0.0f;
  P.NREG = L.regionalKind;
  for (std::size_t k = 0; k < L.regional.size() && k < 5; ++k) {
    P.REGX(static_cast<int>(k) + 1) = L.regional[k].first;
    P.REGY(static_cast<int>(k) + 1) = L.regional[k].second;
  }
  P.PFLSAXIS(1).LYLABLEFT = true;

  int istat = -1;
  AllocProfileArrays(P, istat);
  for (int i = 1; i <= L.stations; ++i) {
    const REAL d = L.spacing * static_cast<REAL>(i - 1);
    const REAL wobble = (i % 3 == 0 ? 4.0f : i % 3 == 1 ? -3.0f : 1.0f);  // stations are never quite on the line
    P.PLINSTAT(i) = d;
    P.PLINEAST(i) = L.northward ? L.east0 + wobble : L.east0 + d;
    P.PLINNORT(i) = L.northward ? L.north0 + d : L.north0 + wobble;
    P.PLINELEV(i) = L.ground(d);
  }
  P.LINE_E1 = P.PLINEAST(1);
  P.LINE_N1 = P.PLINNORT(1);
  P.LINE_E2 = P.PLINEAST(L.stations);
  P.LINE_N2 = P.PLINNORT(L.stations);

  Model& M = P.MODEL;
  M.NTOPO = P.NSTAT;
  M.AUX1 = 12.0f;
  M.AUX2 = 0.0f;
  M.AUX3 = 100.0f;
  M.AUX4 = 0.0f;
  M.DBKG = L.background;
  AllocModelArrays(M, 0, 0, true);
  for (int i = 1; i <= M.NTOPO; ++i) {
    M.XTOPO(i) = P.PLINSTAT(i);
    M.ZTOPO(i) = P.PLINELEV(i);
  }
  M.ZTOPO(M.NTOPO + 1) = P.PLINELEV(M.NTOPO);
  M.ZTOPO(M.NTOPO + 4) = P.PLINELEV(1);
  InitProfileGeometry(P);
}

// The bodies of L's model into P, with PROPERTY(b) as their properties.
void setModel(Profile& P, const Line& L, const std::vector<REAL>& property) {
  Model& M = P.MODEL;
  const int nb = static_cast<int>(L.model.size());
  int nv = 0;
  for (const Body& b : L.model) nv += static_cast<int>(b.ring.size()) + (b.layer ? 4 : 0);
  AllocModelArrays(M, nv, nb, false);
  M.NBOD = nb;
  M.NVMAX = nv;
  M.NBMAX = nb;
  M.LAYEREXT = false;
  int v = 0;
  for (int b = 1; b <= nb; ++b) {
    const Body& body = L.model[static_cast<std::size_t>(b - 1)];
    std::vector<Vertex> ring = body.ring;
    if (body.layer) {
      ring.push_back({FAR, ring.back().z});
      ring.push_back({FAR, -FAR});
      ring.push_back({-FAR, -FAR});
      ring.push_back({-FAR, ring.front().z});
    }
    M.IV1(b) = v + 1;
    REAL sx = 0, sz = 0;
    for (std::size_t k = 0; k < ring.size(); ++k) {
      ++v;
      M.XVRT(v) = ring[k].x;
      M.ZVRT(v) = ring[k].z;
      M.IPOINT(v) = v;
      sx += ring[k].x;
      sz += ring[k].z;
    }
    M.IV2(b) = v;
    for (int k : body.zFree) M.LZFIX(M.IV1(b) + k) = true;
    M.DENS(b) = property[static_cast<std::size_t>(b - 1)];
    M.LAYER(b) = body.layer;
    M.LVFIX(b) = body.propertyFree;
    M.XTENT1(b) = body.extent;
    M.XTENT2(b) = body.extent;
    if (body.pivot) {
      M.XPIVOT(b) = sx / static_cast<REAL>(ring.size());
      M.ZPIVOT(b) = sz / static_cast<REAL>(ring.size());
    }
  }
  ComputeBodyAreas(M);
  bool changed = false;
  UpdateNesting(M, changed);
}

// The data panes and the section as the profile window lays them out: the
// section takes the data pane's distance axis.
void layOutPanes(Profile& P) {
  const Settings S;
  AutoScaleProfileAxes(P);
  GraphFrame& D = P.PFLSAXIS(1);
  GraphFrame& E = P.PFLEAXIS(1);
  AutoScaleSectionZ(E, P.MODEL, P);
  const REAL W = ProfilePaneWidth(S, P);
  D.XLEN = W / static_cast<REAL>(D.NX);
  D.XCLIPMAX = W + 0.01f;
  PlaceDataPane(D, S);
  FINDAS(D);
  PlaceSectionPane(E, S);
  COPYXAXIS(E, D);
  E.XCLIPMIN = E.YCLIPMIN = -0.01f;
  E.XCLIPMAX = W + 0.01f;
  FINDAS(E);
}

// Boxes sized on the page: text 0.15 page units high, as wide as the text
// needs. Data-pane labels sit near the top of the pane's value range.
void addLabels(Profile& P, const std::vector<Label>& labels) {
  constexpr REAL height = 0.15f;
  PlotLabels& LB = P.LABELS;
  for (const Label& l : labels) {
    const GraphFrame& G = l.pane == 3 ? P.PFLEAXIS(1) : P.PFLSAXIS(1);
    const REAL perX = std::fabs(G.XLEN / G.XSTEP), perY = std::fabs(G.YLEN / G.YSTEP);  // page units per world unit
    const std::size_t chars = l.value ? 9 : l.text.size();
    const int k = ++LB.NLAB;
    LB.CMODL(k) = l.text;
    LB.XCLAB(k) = l.x;
    LB.XARRO(k) = l.tipX;
    LB.YCLAB(k) = l.pane == 3 ? l.y : G.YMIN + (static_cast<REAL>(G.NY) - 0.4f) * G.YSTEP;
    LB.YARRO(k) = l.pane == 3 ? l.tipY : LB.YCLAB(k);
    LB.WDLAB(k) = (0.1f + 0.6f * height * static_cast<REAL>(chars)) / perX;
    LB.HILAB(k) = height / perY;
    LB.IWINDOW(k) = l.pane;
    LB.IPARAM(k) = l.value ? LABEL_VALUE : 0;
  }
  UpdateValueLabels(LB, 3, P.PFLEAXIS(1), P.MODEL, P.DUNITS(2).view());
}

void buildProfile(Profile& P, const Line& L) {
  setStations(P, L);

  // The observed data: the forward calculation of the true model, the
  // regional included, and the noise.
  setModel(P, L, L.trueProperty);
  ForwardProfile(P, 0);
  Noise noise(L.seed);
  for (int i = 1; i <= P.NSTAT; ++i) {
    P.PLINDAT(i, 1) = P.PLINSYN(i, 1) + static_cast<REAL>(L.noise * noise.gauss());
    P.PLINMASK(i, 1) = 0;
  }
  if (L.spikeStation >= 1 && L.spikeStation <= P.NSTAT) {
    P.PLINDAT(L.spikeStation, 1) += 25.0f * L.noise;
    P.PLINMASK(L.spikeStation, 1) = -1;
  }

  // The interpretation, its synthetics and misfit.
  std::vector<REAL> stored;
  for (const Body& b : L.model) stored.push_back(b.property);
  setModel(P, L, stored);
  ForwardProfile(P, 0);

  layOutPanes(P);
  addLabels(P, L.labels);
  P.LUNCHANGED = true;
}

std::vector<Line> survey() {
  std::vector<Line> lines(3);

  Line& g = lines[0];
  g.name = "GRAV-100";
  g.magnetic = false;
  g.east0 = 352000.0f;
  g.north0 = 6187000.0f;
  g.northward = false;
  g.stations = 41;
  g.spacing = 200.0f;
  g.ground = [](REAL x) {
    return static_cast<REAL>(185.0 + 20.0 * std::sin(2.0 * PI * x / 5200.0) - 0.004 * (x - 4000.0));
  };
  g.background = 2.67f;
  Body basin = body({{1700, 110}, {2400, 120}, {3300, 115}, {4300, 105}, {4800, 100},
                     {4500, -250}, {3900, -620}, {3100, -780}, {2400, -560}, {1950, -200}},
                    2.38f);
  basin.zFree = {6, 7, 8};
  Body intrusion = body(ellipse(6000, -1300, 700, 850, 10), 2.95f);
  intrusion.propertyFree = true;
  intrusion.extent = 3000.0f;
  intrusion.pivot = true;
  Body basement = body({{-1000, -2650}, {1500, -2550}, {3500, -2800}, {6000, -2450}, {9000, -2600}}, 2.80f, true);
  g.model = {basin, intrusion, basement};
  g.trueProperty = {2.35f, 2.99f, 2.80f};
  g.regionalKind = 2;
  g.regional = {{0.0f, -4.0f}, {8000.0f, -1.5f}};
  g.noise = 0.04f;
  g.seed = 100;
  g.spikeStation = 27;
  g.labels = {
      dataLabel("Bouguer gravity", 1200),
      sectionLabel("Sedimentary basin", 3200, -250),
      arrowLabel("Mafic intrusion", 6400, 600, 6100, -600),
      valueLabel(4600, -1800, 5800, -1500),
      sectionLabel("Basement", 1200, -3300),
  };

  Line& m = lines[1];
  m.name = "MAG-200";
  m.magnetic = true;
  m.east0 = 358000.0f;
  m.north0 = 6184000.0f;
  m.northward = true;
  m.stations = 61;
  m.spacing = 100.0f;
  m.ground = [](REAL y) { return static_cast<REAL>(190.0 + 15.0 * std::cos(2.0 * PI * y / 4000.0) + 0.003 * y); };
  m.background = 0.0f;
  Body dyke = body({{1150, -40}, {1300, -40}, {2200, -1600}, {2050, -1600}}, 0.0060f);
  dyke.propertyFree = true;
  dyke.pivot = true;
  Body core = body(ellipse(3000, -1300, 650, 800, 10), 0.0025f);
  core.extent = 3000.0f;
  Body magBasement = body({{-1000, -2700}, {2000, -2500}, {4500, -2650}, {7000, -2550}}, 0.0012f, true);
  m.model = {dyke, core, magBasement};
  m.trueProperty = {0.0068f, 0.0025f, 0.0012f};
  m.regionalKind = 0;
  m.noise = 2.5f;
  m.seed = 200;
  m.labels = {
      dataLabel("Total magnetic field", 4500),
      arrowLabel("Dipping dyke", 700, -1000, 1700, -800),
      arrowLabel("Intrusion core", 4700, -700, 3300, -1200),
      valueLabel(800, -2000, 1950, -1300),
      sectionLabel("Magnetic basement", 4800, -3300),
  };

  Line& n = lines[2];
  n.name = "GRAV-300";
  n.magnetic = false;
  n.east0 = 353000.0f;
  n.north0 = 6189500.0f;
  n.northward = false;
  n.stations = 25;
  n.spacing = 250.0f;
  n.ground = [](REAL x) { return static_cast<REAL>(200.0 + 12.0 * std::sin(2.0 * PI * x / 3000.0 + 1.0)); };
  n.background = 2.67f;
  Body edge = body({{300, 150}, {1400, 145}, {2300, 140}, {2000, -300}, {1200, -560}, {400, -480}}, 2.40f);
  Body lens = body(ellipse(3800, -700, 350, 250, 8), 2.85f);
  Body base3 = body({{-1000, -2500}, {2500, -2700}, {7000, -2500}}, 2.80f, true);
  n.model = {edge, lens, base3};
  n.trueProperty = {2.38f, 2.88f, 2.80f};
  n.regionalKind = 1;
  n.regional = {{0.0f, -3.0f}};
  n.noise = 0.04f;
  n.seed = 300;
  n.labels = {
      dataLabel("Bouguer gravity", 2100),
      sectionLabel("Basin edge", 1200, -200),
      valueLabel(5000, -300, 3850, -700),
  };
  return lines;
}

}  // namespace

void BuildDemoDatabase(ProfileList& PL, GraphFrame& MapView, INTEGER& ICURPROF) {
  LMODELERR = false;
  PL.TITLE = kTitle;
  const std::vector<Line> lines = survey();
  for (const Line& L : lines) {
    const int k = PL.NPROF + 1;
    PL.PROFILES(k) = Profile();
    buildProfile(PL.PROFILES(k), L);
    PL.PNAMES(k) = PL.PROFILES(k).PNAME;
    PL.NPROF = k;
  }
  const ScatterSet none;
  FitMapToPage(PL, MapView, none);
  ICURPROF = 1;
  PL.LSAVED = false;
}

INTEGER WriteDemoDatabase(const std::string& path) {
  ProfileList PL;
  GraphFrame map;
  INTEGER icur = 0;
  BuildDemoDatabase(PL, map, icur);
  DatabaseFile db;
  db.PATH = std::filesystem::absolute(path).string();
  INTEGER status = -1;
  status = WriteDatabaseFile(db.PATH, false, PL, map, icur, db).done() ? 0 : -1;
  return status;
}

}  // namespace demo
