/*
 * Builds the three-line demo survey and writes it to a database file. survey() describes each line
 * as a Line record: its stations, ground, stored model, the true properties the data come from,
 * regional, noise, seed and labels. buildProfile turns one record into a Profile through the
 * profile builder, computes the observed data from the true properties plus seeded noise, spikes
 * and masks one station where asked, and adds labels after the panes are laid out.
 * BuildDemoDatabase appends the profiles in survey order and fits the map to them;
 * WriteDemoDatabase builds into fresh objects and hands them to the database writer.
 */
#include "support/DemoDatabase.h"

#include "dbfile/ProfileDatabase.h"
#include "display/MapView.h"
#include "display/ScatterSet.h"
#include "engine/ForwardCalc.h"
#include "engine/ModelError.h"
#include "store/ProfileRecords.h"
#include "support/ProfileBuilder.h"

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

// Used only for the wavelengths of the sine and cosine ground profiles.
constexpr double PI = 3.14159265358979323846;

using build::Body;
using build::Ring;

// The builder's block, with the layer flag set afterwards.
Body body(Ring ring, REAL property, bool layer = false) {
  Body b = build::block(std::move(ring), property);
  b.layer = layer;
  return b;
}

// A plot label before it is added to the profile: the pane it goes in, its box centre and the
// point its arrow aims at.
struct Label {
  int pane = 3;  // 1 data pane, 3 section
  std::string text;
  REAL x = 0, y = 0;        // box centre (data pane: y goes near the top)
  REAL tipX = 0, tipY = 0;  // arrow target (= the centre: no arrow)
  bool value = false;       // density or susceptibility at the target
};

// The tip equals the centre, so a data label has no arrow, and its y is left at 0.
Label dataLabel(std::string text, REAL x) { return {1, std::move(text), x, 0, x, 0, false}; }
Label sectionLabel(std::string text, REAL x, REAL z) { return {3, std::move(text), x, z, x, z, false}; }
Label arrowLabel(std::string text, REAL x, REAL z, REAL tipX, REAL tipZ) {
  return {3, std::move(text), x, z, tipX, tipZ, false};
}
// The text is filled in from the model at the target.
Label valueLabel(REAL x, REAL z, REAL tipX, REAL tipZ) { return {3, "", x, z, tipX, tipZ, true}; }

// One profile of the survey. model and trueProperty pair up by index: body k is stored with its
// own property but its data come from trueProperty[k].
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

Profile buildProfile(const Line& L) {
  build::ProfileBuilder b(L.name, L.magnetic ? "Magnetics Total Fld" : "Gravity Data");
  b.stations(L.stations, L.spacing, L.ground)
      .onMap(L.east0, L.north0, L.northward)
      .background(L.background)
      .field(L.magnetic ? 57000.0f : 50000.0f, L.magnetic ? 64.0f : 65.0f, L.magnetic ? 6.0f : 0.0f)
      .regional(L.regionalKind, L.regional)
      .then([](Profile& P) {
        P.DSOURCE = "Demo survey";
        P.SENSMODE = 1;
      });
  for (const Body& body : L.model) b.body(body);
  Profile P = b.build();

  // The observed data: the forward calculation of the true model, the
  // regional included, and the noise; a spike masked; then the
  // interpretation's synthetics and misfit.
  build::observe(P, L.trueProperty, L.noise, L.seed);
  // Station 0 (the default) or any index past NSTAT adds no spike. For GRAV-100 the spike at
  // station 27 is 25 times 0.04, which adds 1.0 to the reading.
  if (L.spikeStation >= 1 && L.spikeStation <= P.NSTAT) {
    P.PLINDAT(L.spikeStation, 1) += 25.0f * L.noise;
    P.PLINMASK(L.spikeStation, 1) = -1;
    // Run again after the spike and the mask so that the synthetics and misfit follow the edited
    // data.
    ForwardProfile(P, 0);
  }

  // Panes are laid out before the labels are placed; updateLabels then fills in the value labels'
  // text from the model.
  build::layOutPanes(P);
  for (const Label& l : L.labels) build::addLabel(P, l.pane, l.text, l.x, l.y, l.tipX, l.tipY, l.value);
  build::updateLabels(P);
  // The profile starts out as unedited.
  P.LUNCHANGED = true;
  return P;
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
  // At x = 0 the sine term is 0 and the trend adds 0.004 times 4000, so the ground starts at 201.
  g.ground = [](REAL x) {
    return static_cast<REAL>(185.0 + 20.0 * std::sin(2.0 * PI * x / 5200.0) - 0.004 * (x - 4000.0));
  };
  g.background = 2.67f;
  Body basin = body({{1700, 110}, {2400, 120}, {3300, 115}, {4300, 105}, {4800, 100},
                     {4500, -250}, {3900, -620}, {3100, -780}, {2400, -560}, {1950, -200}},
                    2.38f);
  basin.zFree = {6, 7, 8};
  Body intrusion = body(build::ellipse(6000, -1300, 700, 850, 10), 2.95f);
  intrusion.propertyFree = true;
  intrusion.xtent1 = intrusion.xtent2 = 3000.0f;
  intrusion.pivot = true;
  Body basement = body({{-1000, -2650}, {1500, -2550}, {3500, -2800}, {6000, -2450}, {9000, -2600}}, 2.80f, true);
  g.model = {basin, intrusion, basement};
  // Against the stored properties the basin is lighter (2.35 vs 2.38) and the intrusion denser
  // (2.99 vs 2.95); the basement matches.
  g.trueProperty = {2.35f, 2.99f, 2.80f};
  g.regionalKind = 2;
  // Two points for regional kind 2; GRAV-300 below uses kind 1 with one point.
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
  // A four-vertex slab running from 40 below the reference down to 1600, shifted sideways with
  // depth.
  Body dyke = body({{1150, -40}, {1300, -40}, {2200, -1600}, {2050, -1600}}, 0.0060f);
  dyke.propertyFree = true;
  dyke.pivot = true;
  Body core = body(build::ellipse(3000, -1300, 650, 800, 10), 0.0025f);
  core.xtent1 = core.xtent2 = 3000.0f;
  Body magBasement = body({{-1000, -2700}, {2000, -2500}, {4500, -2650}, {7000, -2550}}, 0.0012f, true);
  m.model = {dyke, core, magBasement};
  // Only the dyke's true susceptibility (0.0068) differs from the stored one (0.0060).
  m.trueProperty = {0.0068f, 0.0025f, 0.0012f};
  // Kind 0 with no regional points.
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
  Body lens = body(build::ellipse(3800, -700, 350, 250, 8), 2.85f);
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

// Each profile goes in at NPROF + 1, so an empty list receives GRAV-100, MAG-200 and GRAV-300 as
// profiles 1 to 3, the order of kProfileNames.
void BuildDemoDatabase(ProfileList& PL, GraphFrame& MapView, INTEGER& ICURPROF) {
  // Cleared first, so the flag is clear when the build ends.
  LMODELERR = false;
  PL.TITLE = kTitle;
  const std::vector<Line> lines = survey();
  for (const Line& L : lines) {
    const int k = PL.NPROF + 1;
    PL.PROFILES(k) = buildProfile(L);
    PL.PNAMES(k) = PL.PROFILES(k).PNAME;
    PL.NPROF = k;
  }
  // An empty scatter set, so the map fits to the profiles alone.
  const ScatterSet none;
  FitMapToPage(PL, MapView, none);
  // Profile 1, GRAV-100, is the current one; the list counts as not yet saved.
  ICURPROF = 1;
  PL.LSAVED = false;
}

INTEGER WriteDemoDatabase(const std::string& path) {
  ProfileList PL;
  GraphFrame map;
  INTEGER icur = 0;
  BuildDemoDatabase(PL, map, icur);
  DatabaseFile db;
  // The path is stored absolute.
  db.PATH = std::filesystem::absolute(path).string();
  INTEGER status = -1;
  // The writer's result maps to 0 when done() is true and to -1 otherwise.
  status = WriteDatabaseFile(db.PATH, false, PL, map, icur, db).done() ? 0 : -1;
  return status;
}

}  // namespace demo
