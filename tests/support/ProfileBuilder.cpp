/*
 * Builds test models and profiles from plain rings and settings, and for window tests fills in
 * data, lays out panes, adds labels and writes databases through the program's own routines.
 * ProfileBuilder only records settings; build() turns them into a Profile in a fixed order: header
 * and units, station arrays with their map places, line ends and geometry, topography, then bodies
 * through setBodies, and last the then() changes in the order added. setBodies keeps the
 * topography a model already holds, so the ground is always set before the bodies. Noise gives
 * observe() the same deviates for the same seed.
 */
#include "support/ProfileBuilder.h"

#include "WBRKLib/AxisScales.h"
#include "dbfile/ProfileDatabase.h"
#include "display/DisplayCommon.h"
#include "display/MapView.h"
#include "display/PlotLabels.h"
#include "display/ProfileWindow.h"
#include "display/ScatterSet.h"
#include "display/SectionPane.h"
#include "engine/ForwardCalc.h"
#include "store/ModelGeometry.h"
#include "store/ProfileStorage.h"
#include "store/Settings.h"
#include "store/WorkingProfile.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace build {

using namespace korveld;

namespace {

constexpr double PI = 3.14159265358979323846;

// Normal deviates of a fixed sequence, the same on every machine and
// whatever ran before.
class Noise {
public:
  explicit Noise(std::uint64_t seed) : s_(seed) {}
  // Polar method: draws a point in the square (-1,1)², rejects it outside the unit disc or at its
  // centre (where log(r)/r fails), and scales one coordinate to a standard normal deviate.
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
    // One 64-bit linear congruential step; unsigned wrap-around does the modulus, so the sequence
    // depends only on the seed.
    s_ = s_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 53 bits divided by 2^53 give a double in [0, 1) with every bit of the mantissa used.
    return static_cast<double>(s_ >> 11) / 9007199254740992.0;
  }
  std::uint64_t s_;
};

// A builder that cannot get its arrays cannot go on: the test fails with
// the exception.
void need(bool ok, const char* what) {
  // Throwing instead of returning lets every caller use the arrays unchecked after need().
  if (!ok) throw std::runtime_error(std::string("profile builder: no memory for ") + what);
}

void setGround(Model& M, const Ring& ground) {
  M.NTOPO = static_cast<INTEGER>(ground.size());
  if (M.NTOPO < 1) return;
  for (INTEGER t = 1; t <= M.NTOPO; ++t) {
    M.XTOPO(t) = ground[static_cast<std::size_t>(t - 1)].first;
    M.ZTOPO(t) = ground[static_cast<std::size_t>(t - 1)].second;
  }
  // The count passed is NTOPO + 4 because the ground line is closed with four more points after
  // the given ones.
  CloseTopography(M.XTOPO.data(), M.ZTOPO.data(), M.NTOPO + 4);
}

}  // namespace

Ring square(REAL x0, REAL z0, REAL s) { return {{x0, z0}, {x0 + s, z0}, {x0 + s, z0 - s}, {x0, z0 - s}}; }

Ring ellipse(double xc, double zc, double rx, double rz, int n, bool clockwise) {
  Ring r;
  for (int k = 0; k < n; ++k) {
    // The 0.3 rad offset keeps the first point off the axes; a negative step turns the ring
    // clockwise with z up.
    const double a = 2.0 * PI * (clockwise ? -k : k) / n + 0.3;
    r.push_back({static_cast<REAL>(xc + rx * std::cos(a)), static_cast<REAL>(zc + rz * std::sin(a))});
  }
  return r;
}

Ring closedLayer(Ring top, REAL faraway) {
  // The closing vertices keep the ends' depths: (FAR, right end z), then the two deep corners at z
  // = -FAR, then (-FAR, left end z), so the ring runs right and back left under the top line.
  const REAL zr = top.back().second, zl = top.front().second;
  top.push_back({faraway, zr});
  top.push_back({faraway, -faraway});
  top.push_back({-faraway, -faraway});
  top.push_back({-faraway, zl});
  return top;
}

void setBodies(Model& M, const std::vector<Body>& bodies, bool derive) {
  std::vector<Ring> rings;
  INTEGER nv = 0;
  for (const Body& b : bodies) {
    // Layers already marked closed are taken as they stand, so their ring is not closed twice.
    rings.push_back(b.layer && !b.closed ? closedLayer(b.ring) : b.ring);
    nv += static_cast<INTEGER>(rings.back().size());
  }
  const INTEGER nb = static_cast<INTEGER>(bodies.size());
  // Keep the topography: only the per-body and per-vertex arrays are made anew.
  DeallocModelArrays(M, false);
  // NTOPO is read before the allocation and written back after it, so the count always matches the
  // topography arrays that were kept.
  const INTEGER ntopo = M.NTOPO;
  need(AllocModelArrays(M, nv, nb, false), "the bodies");
  M.NTOPO = ntopo;
  M.NBOD = nb;
  // The capacities only grow, so a model sized larger earlier (as by ringModel) keeps its room.
  if (M.NVMAX < nv) M.NVMAX = nv;
  if (M.NBMAX < nb) M.NBMAX = nb;
  M.LAYEREXT = false;
  INTEGER v = 0;
  for (INTEGER b = 1; b <= nb; ++b) {
    const Body& body = bodies[static_cast<std::size_t>(b - 1)];
    const Ring& r = rings[static_cast<std::size_t>(b - 1)];
    M.IV1(b) = v + 1;
    REAL sx = 0, sz = 0;
    for (const Pt& p : r) {
      ++v;
      M.XVRT(v) = p.first;
      M.ZVRT(v) = p.second;
      M.IPOINT(v) = v;
      sx += p.first;
      sz += p.second;
    }
    M.IV2(b) = v;
    // zFree positions count from 0 within the ring, hence the offset from IV1(b): position 0 of a
    // body starting at vertex 5 locks vertex 5.
    for (int k : body.zFree) M.LZFIX(M.IV1(b) + k) = true;
    M.DENS(b) = body.property;
    M.REMS(b) = body.rems;
    M.DIPS(b) = body.dips;
    M.DECS(b) = body.decs;
    M.XTENT1(b) = body.xtent1;
    M.XTENT2(b) = body.xtent2;
    M.LAYER(b) = body.layer;
    M.HIDDEN(b) = body.hidden;
    M.LVFIX(b) = body.propertyFree;
    // The mean runs over the closed ring, so a layer's pivot includes its far vertices;
    // square(300, 0, 200) gets its pivot at (400, -100). The test is on the given ring, so an
    // empty one leaves the pivot unset.
    if (body.pivot && !body.ring.empty()) {
      M.XPIVOT(b) = sx / static_cast<REAL>(r.size());
      M.ZPIVOT(b) = sz / static_cast<REAL>(r.size());
    }
    // As typed, the encloser comes from the Body and the level follows it: 2 with an encloser, 1
    // without.
    if (!derive) {
      M.INCLBD(b) = body.inside;
      M.ILEVL(b) = body.inside ? 2 : 1;
    }
  }
  if (!derive) return;
  ComputeBodyAreas(M);
  bool changed = false;
  // The changed flag is not read: only the nesting the program derives is wanted here.
  UpdateNesting(M, changed);
}

Model makeModel(const std::vector<Body>& bodies, const Ring& ground, bool derive) {
  Model m;
  // NTOPO is set before the allocation and again by setGround, so the topography arrays can be
  // asked for with zero vertices and bodies.
  m.NTOPO = static_cast<INTEGER>(ground.size());
  if (!ground.empty()) {
    need(AllocModelArrays(m, 0, 0, true), "the topography");
    setGround(m, ground);
  }
  setBodies(m, bodies, derive);
  return m;
}

Model ringModel(const std::vector<Ring>& rings, const Ring& ground) {
  std::vector<Body> bodies;
  for (const Ring& r : rings) {
    // The property grows with the ring's place: 0.1 for the first ring, 0.2 for the second.
    Body b = block(r, 0.1f * static_cast<REAL>(bodies.size() + 1));
    // closedLayer appends (FAR, z), (FAR, -FAR), (-FAR, -FAR), (-FAR, z), so the third point from
    // the end of a closed layer has x at FAR; marking it closed stops setBodies closing it again.
    b.layer = b.closed = r.size() > 2 && r[r.size() - 3].first >= FAR;
    bodies.push_back(std::move(b));
  }
  Model m = makeModel(bodies, ground, false);
  m.NVMAX = 1000;
  m.NBMAX = 100;
  return m;
}

INTEGER vertexAt(const Model& M, REAL x, REAL z, REAL tol) {
  const INTEGER nv = ModelVertexCount(M);
  // The loop also stops at the array sizes, so a vertex count larger than the arrays never reads
  // past them.
  for (INTEGER v = 1; v <= nv && v <= M.XVRT.size() && v <= M.ZVRT.size(); ++v)
    if (std::fabs(M.XVRT(v) - x) <= tol && std::fabs(M.ZVRT(v) - z) <= tol) return v;
  return 0;
}

// --- ProfileBuilder ----------------------------------------------------------

ProfileBuilder::ProfileBuilder(std::string name, std::string dtype) : name_(std::move(name)), dtype_(std::move(dtype)) {
  // rfind from position 0 is a prefix test: "Magnetic Data" gives nT, anything else mgal.
  const bool magnetic = dtype_.rfind("Magnetic", 0) == 0;
  dunit_ = magnetic ? "nT" : "mgal";
}

ProfileBuilder& ProfileBuilder::units(std::string x, std::string z) {
  xunit_ = std::move(x);
  zunit_ = std::move(z);
  return *this;
}
ProfileBuilder& ProfileBuilder::dataUnit(std::string unit) {
  dunit_ = std::move(unit);
  return *this;
}
ProfileBuilder& ProfileBuilder::stations(int n, REAL spacing, std::function<REAL(REAL)> elevation) {
  stations_.clear();
  for (int i = 0; i < n; ++i) {
    // Distances start at 0: 11 stations 100 apart run from 0 to 1000.
    const REAL d = spacing * static_cast<REAL>(i);
    stations_.push_back({d, elevation(d)});
  }
  return *this;
}
ProfileBuilder& ProfileBuilder::stations(const Ring& points) {
  stations_ = points;
  return *this;
}
ProfileBuilder& ProfileBuilder::onMap(REAL east, REAL north, bool northward) {
  onMap_ = true;
  east_ = east;
  north_ = north;
  northward_ = northward;
  return *this;
}
ProfileBuilder& ProfileBuilder::mapLine(REAL e1, REAL n1, REAL e2, REAL n2, int n, REAL elevation) {
  mapLine_ = true;
  // The three ways of placing stations on the map exclude one another; the last one called wins.
  onMap_ = false;
  east_ = e1;
  north_ = n1;
  east2_ = e2;
  north2_ = n2;
  const REAL len = std::sqrt((e2 - e1) * (e2 - e1) + (n2 - n1) * (n2 - n1));
  stations_.clear();
  for (int i = 1; i <= n; ++i) {
    // Distances run evenly over the line's length: 3 stations from (0, 0) to (300, 400), length
    // 500, sit at 0, 250 and 500; a single station sits at 0.
    const REAL t = n > 1 ? static_cast<REAL>(i - 1) / static_cast<REAL>(n - 1) : 0.0f;
    stations_.push_back({t * len, elevation});
  }
  return *this;
}
ProfileBuilder& ProfileBuilder::mapPoints(std::function<Pt(int, REAL)> place) {
  mapPoints_ = std::move(place);
  onMap_ = mapLine_ = false;
  return *this;
}
ProfileBuilder& ProfileBuilder::components(int ncomp) {
  ncomp_ = ncomp;
  return *this;
}
ProfileBuilder& ProfileBuilder::data(std::function<REAL(int, int)> value) {
  data_ = std::move(value);
  return *this;
}
ProfileBuilder& ProfileBuilder::synthetics(std::function<REAL(int, int)> value) {
  synthetics_ = std::move(value);
  return *this;
}
ProfileBuilder& ProfileBuilder::background(REAL dbkg) {
  dbkg_ = dbkg;
  return *this;
}
ProfileBuilder& ProfileBuilder::field(REAL total, REAL inclination, REAL declination) {
  field_ = total;
  finc_ = inclination;
  fdec_ = declination;
  return *this;
}
ProfileBuilder& ProfileBuilder::regional(int kind, std::vector<Pt> points) {
  nreg_ = kind;
  regional_ = std::move(points);
  return *this;
}
ProfileBuilder& ProfileBuilder::topography(bool on) {
  topography_ = on;
  return *this;
}
ProfileBuilder& ProfileBuilder::ground(Ring points) {
  ground_ = std::move(points);
  groundGiven_ = true;
  // Giving a ground line also turns topography on, whatever topography(false) said before.
  topography_ = true;
  return *this;
}
ProfileBuilder& ProfileBuilder::body(Body b) {
  bodies_.push_back(std::move(b));
  return *this;
}
ProfileBuilder& ProfileBuilder::layer(Ring top, REAL property) { return body(build::layer(std::move(top), property)); }
ProfileBuilder& ProfileBuilder::asTyped() {
  derive_ = false;
  return *this;
}
ProfileBuilder& ProfileBuilder::then(std::function<void(Profile&)> change) {
  changes_.push_back(std::move(change));
  return *this;
}

Profile ProfileBuilder::build() const {
  Profile P;
  P.PNAME = name_;
  P.DTYPE = dtype_;
  P.DUNITS(1) = dunit_;
  // DUNITS(2) follows the data type, not dataUnit(), since it labels body properties.
  P.DUNITS(2) = dtype_.rfind("Magnetic", 0) == 0 ? "cgs" : "g/cc";  // the unit of property labels
  P.XUNIT = xunit_;
  P.ZUNIT = zunit_;
  P.NSTAT = static_cast<INTEGER>(stations_.size());
  P.NCOMP = ncomp_;
  P.NPANE = ncomp_;
  P.NSPANE = 1;
  P.DENUNIT = 1;
  P.SUSUNIT = 1;
  P.FIELD = field_;
  P.FINC = finc_;
  P.FDEC = fdec_;
  if (synthetics_) P.LSYN = true;
  P.NREG = nreg_;
  for (std::size_t k = 0; k < regional_.size() && k < 5; ++k) {
    P.REGX(static_cast<int>(k) + 1) = regional_[k].first;
    P.REGY(static_cast<int>(k) + 1) = regional_[k].second;
  }
  // istat starts at -1, so only a call that sets it to 0 counts as success.
  int istat = -1;
  AllocProfileArrays(P, istat);
  need(istat == 0, "the stations");
  for (INTEGER i = 1; i <= P.NSTAT; ++i) {
    const Pt& s = stations_[static_cast<std::size_t>(i - 1)];
    P.PLINSTAT(i) = s.first;
    P.PLINELEV(i) = s.second;
    // The map place is chosen in this order: mapPoints, then mapLine, then onMap, else along the
    // easting axis at northing 0.
    if (mapPoints_) {
      const Pt place = mapPoints_(i, s.first);
      P.PLINEAST(i) = place.first;
      P.PLINNORT(i) = place.second;
    } else if (mapLine_) {
      const REAL e1 = east_, n1 = north_, e2 = east2_, n2 = north2_;
      const INTEGER n = P.NSTAT;
      const REAL len = std::sqrt((e2 - e1) * (e2 - e1) + (n2 - n1) * (n2 - n1));
      const REAL t = n > 1 ? static_cast<REAL>(i - 1) / static_cast<REAL>(n - 1) : 0.0f;
      // The offset alternates, minus for odd stations and plus for even ones, across the line
      // along (uy, -ux); on the line (0, 0) to (1000, 0) station 2 goes to northing -4 and station
      // 3 to +4, and the two ends stay on it.
      const REAL w = (i % 2 == 0 ? 1.0f : -1.0f) * 0.004f * len;
      const REAL ux = len > 0 ? (e2 - e1) / len : 0.0f, uy = len > 0 ? (n2 - n1) / len : 0.0f;
      P.PLINEAST(i) = e1 + t * (e2 - e1) + (i > 1 && i < n ? w * uy : 0.0f);
      P.PLINNORT(i) = n1 + t * (n2 - n1) - (i > 1 && i < n ? w * ux : 0.0f);
    } else if (onMap_) {
      // The wobble cycles -3, 1, 4 for stations 1, 2, 3, and so on, across the line's direction.
      const REAL wobble = (i % 3 == 0 ? 4.0f : i % 3 == 1 ? -3.0f : 1.0f);
      P.PLINEAST(i) = northward_ ? east_ + wobble : east_ + s.first;
      P.PLINNORT(i) = northward_ ? north_ + s.first : north_ + wobble;
    } else {
      P.PLINEAST(i) = s.first;
      P.PLINNORT(i) = 0.0f;
    }
    for (int j = 1; j <= ncomp_; ++j) {
      P.PLINDAT(i, j) = data_ ? data_(i, j) : 0.0f;
      if (synthetics_) P.PLINSYN(i, j) = synthetics_(i, j);
    }
  }
  // The line's ends are taken from the first and last stations; mapLine replaces them with its
  // given ends below.
  if (P.NSTAT >= 1) {
    P.LINE_E1 = P.PLINEAST(1);
    P.LINE_N1 = P.PLINNORT(1);
    P.LINE_E2 = P.PLINEAST(P.NSTAT);
    P.LINE_N2 = P.PLINNORT(P.NSTAT);
  }

  Model& M = P.MODEL;
  M.DBKG = dbkg_;
  // Without onMap or mapLine the azimuth stays 90 unless northward was set, with the strike 90
  // degrees less.
  M.AZIMUTH = northward_ ? 0.0f : 90.0f;
  M.STRIKEDIR = M.AZIMUTH - 90.0f;
  if (onMap_) InitProfileGeometry(P);  // azimuth, strike and tie point from the stations
  if (mapLine_) {
    P.LINE_E1 = east_;
    P.LINE_N1 = north_;
    P.LINE_E2 = east2_;
    P.LINE_N2 = north2_;
    // atan2 of the easting change over the northing change gives the azimuth clockwise from north,
    // turned to degrees: the line (0, 0) to (1000, 0) gives 90, and its strike 0.
    M.AZIMUTH = std::atan2(east2_ - east_, north2_ - north_) * 57.296f;
    M.STRIKEDIR = M.AZIMUTH - 90.0f;
    M.TIEDIST = 0.0f;
    M.TIEEAST = east_;
    M.TIENORTH = north_;
    M.BASETIE = 0.0f;
  }
  M.AUX1 = 12.0f;
  M.AUX3 = 100.0f;
  // Without a ground line the topography follows the stations' (distance, elevation) points.
  const Ring& ground = groundGiven_ ? ground_ : stations_;
  if (topography_ && !ground.empty()) {
    M.NTOPO = static_cast<INTEGER>(ground.size());
    need(AllocModelArrays(M, 0, 0, true), "the topography");
    setGround(M, ground);
  }
  setBodies(M, bodies_, derive_);
  // Changes run last and in order, so they override anything build set.
  for (const auto& change : changes_) change(P);
  return P;
}

// --- profile windows -----------------------------------------------------------

void observe(Profile& P, const std::vector<REAL>& trueProperty, REAL noise, std::uint64_t seed) {
  Model& M = P.MODEL;
  std::vector<REAL> stored;
  for (INTEGER b = 1; b <= M.NBOD; ++b) {
    stored.push_back(M.DENS(b));
    // A trueProperty list longer than NBOD has its extra values ignored; the stored properties are
    // restored below.
    if (static_cast<std::size_t>(b) <= trueProperty.size()) M.DENS(b) = trueProperty[static_cast<std::size_t>(b - 1)];
  }
  ForwardProfile(P, 0);
  Noise n(seed);
  for (INTEGER i = 1; i <= P.NSTAT; ++i)
    for (INTEGER j = 1; j <= P.NCOMP; ++j) {
      P.PLINDAT(i, j) = P.PLINSYN(i, j) + static_cast<REAL>(noise * n.gauss());
      // Every observed value is unmasked.
      P.PLINMASK(i, j) = 0;
    }
  for (INTEGER b = 1; b <= M.NBOD; ++b) M.DENS(b) = stored[static_cast<std::size_t>(b - 1)];
  // The second calculation makes the synthetics and RMS those of the model as stored, not of the
  // true properties.
  ForwardProfile(P, 0);
}

void layOutPanes(Profile& P) {
  const Settings S;
  // The left-hand label flag is set before the autoscaling so the data pane is scaled with it.
  P.PFLSAXIS(1).LYLABLEFT = true;
  AutoScaleProfileAxes(P);
  GraphFrame& D = P.PFLSAXIS(1);
  GraphFrame& E = P.PFLEAXIS(1);
  AutoScaleSectionZ(E, P.MODEL, P);
  const REAL W = ProfilePaneWidth(S, P);
  // Each division gets W over NX, so the NX divisions span the pane width; the clip limit reaches
  // 0.01 past it.
  D.XLEN = W / static_cast<REAL>(D.NX);
  D.XCLIPMAX = W + 0.01f;
  PlaceDataPane(D, S);
  FINDAS(D);
  PlaceSectionPane(E, S);
  // The copy comes after FINDAS(D), so the section takes the data pane's axis as finally set, then
  // gets its own scales.
  COPYXAXIS(E, D);
  E.XCLIPMIN = E.YCLIPMIN = -0.01f;
  E.XCLIPMAX = W + 0.01f;
  FINDAS(E);
}

korveld::GraphFrame frame(REAL xmin, REAL xstep, int nx, REAL xlen, REAL ymin, REAL ystep, int ny, REAL ylen) {
  // Value-initialised, so every field not set here starts at zero.
  korveld::GraphFrame G{};
  G.XMIN = xmin;
  G.XSTEP = xstep;
  G.NX = nx;
  G.XLEN = xlen;
  G.YMIN = ymin;
  G.YSTEP = ystep;
  G.NY = ny;
  G.YLEN = ylen;
  G.NXMINOR = G.NYMINOR = 2;
  korveld::FINDAS(G);
  return G;
}

void addLabel(Profile& P, int pane, const std::string& text, REAL x, REAL y, REAL tipX, REAL tipY, bool value) {
  constexpr REAL height = 0.15f;
  PlotLabels& LB = P.LABELS;
  const GraphFrame& G = pane == 3 ? P.PFLEAXIS(1) : P.PFLSAXIS(1);
  // Page units per world unit: XLEN 2 for an XSTEP of 100 gives 0.02.
  const REAL perX = std::fabs(G.XLEN / G.XSTEP), perY = std::fabs(G.YLEN / G.YSTEP);  // page units per world unit
  // A value label is sized for 9 characters whatever its text.
  const std::size_t chars = value ? 9 : text.size();
  // NLAB is raised first, so labels number from 1.
  const int k = ++LB.NLAB;
  LB.CMODL(k) = text;
  LB.XCLAB(k) = x;
  LB.XARRO(k) = tipX;
  // A data-pane label sits 0.4 of a division below the top: YMIN 0, YSTEP 10, NY 5 gives 46, and
  // its arrow tip takes the same y.
  LB.YCLAB(k) = pane == 3 ? y : G.YMIN + (static_cast<REAL>(G.NY) - 0.4f) * G.YSTEP;
  LB.YARRO(k) = pane == 3 ? tipY : LB.YCLAB(k);
  // Width is 0.1 page units plus 0.09 per character, turned to world units: 2 characters at perX
  // 0.02 give 0.28 / 0.02 = 14.
  LB.WDLAB(k) = (0.1f + 0.6f * height * static_cast<REAL>(chars)) / perX;
  LB.HILAB(k) = height / perY;
  LB.IWINDOW(k) = pane;
  LB.IPARAM(k) = value ? LABEL_VALUE : 0;
}

// The value labels are those of window 3, the section, read against the section frame.
void updateLabels(Profile& P) { UpdateValueLabels(P.LABELS, 3, P.PFLEAXIS(1), P.MODEL, P.DUNITS(2).view()); }

// --- databases ---------------------------------------------------------------

INTEGER writeDatabase(const std::string& path, const std::vector<Profile>& profiles, const std::string& title,
                      INTEGER current) {
  auto PL = std::make_unique<ProfileList>();
  PL->TITLE = title;
  for (const Profile& p : profiles) {
    const INTEGER k = PL->NPROF + 1;
    // Each profile goes to the next free slot, and NPROF is raised only after it is copied.
    CopyProfile(PL->PROFILES(k), p);
    PL->PNAMES(k) = p.PNAME;
    PL->NPROF = k;
  }
  GraphFrame map;
  const ScatterSet none;
  // The map is fitted with an empty scatter set, so only the profiles shape it.
  FitMapToPage(*PL, map, none);
  PL->LSAVED = false;
  DatabaseFile db;
  // The path is made absolute against the current folder.
  db.PATH = std::filesystem::absolute(path).string();
  INTEGER status = -1;
  // The writer's outcome is reduced to 0 when done, -1 otherwise.
  status = WriteDatabaseFile(db.PATH, false, *PL, map, current, db).done() ? 0 : -1;
  return status;
}

}  // namespace build
