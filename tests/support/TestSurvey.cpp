/*
 * Builds the shell tests' synthetic survey with the profile builder. Each line function configures
 * a Profile through one builder chain, then fills observed data from properties that differ from
 * the model's, lays out panes and labels, and marks the profile unchanged as its last step. The
 * database writers build all three lines, write them and then clear the shared LMODELERR flag. The
 * map helpers append lines to a ProfileList, and scatterGrid fills a fixed grid of scattered
 * points.
 */
#include "support/TestSurvey.h"

#include "engine/ForwardCalc.h"
#include "engine/ModelError.h"

#include <cmath>

namespace survey {

using namespace korveld;
using build::Body;
using build::Ring;

namespace {

constexpr double PI = 3.14159265358979323846;

// Every body in the survey is a block of RING with one property value; the ring is moved into the
// builder.
Body body(Ring ring, REAL property) { return build::block(std::move(ring), property); }

}  // namespace

Profile gravityLine() {
  Body basin = body({BASIN_WEST_RIM, BASIN_RIM_2400, BASIN_RIM_3300, {4300, 105}, BASIN_EAST_RIM, {4500, -250},
                     BASIN_FLOOR_3900, BASIN_FLOOR_3100, {2400, -560}, {1950, -200}},
                    2.38f);
  basin.zFree = {6, 7, 8};
  Body intrusion = body({INTRUSION_EAST, {6663, -1574}, INTRUSION_SOUTH_EAST, INTRUSION_SOUTH, INTRUSION_SOUTH_WEST,
                         INTRUSION_WEST, INTRUSION_NORTH_WEST, {5597, -605}, {6010, -450}, {6419, -619}},
                        2.95f);
  intrusion.propertyFree = true;
  intrusion.xtent1 = intrusion.xtent2 = 3000.0f;
  intrusion.pivot = true;
  Profile P = build::ProfileBuilder("GRAV-100")
                  .stations(41, 200.0f,
                            [](REAL x) {
                              // Station elevation along the line: at x = 0 it is 185 + 20·sin(0) −
                              // 0.004·(−4000) = 201.0.
                              return static_cast<REAL>(185.0 + 20.0 * std::sin(2.0 * PI * x / 5200.0) -
                                                       0.004 * (x - 4000.0));
                            })
                  .onMap(352000.0f, 6187000.0f)
                  .background(2.67f)
                  .field(50000.0f, 65.0f, 0.0f)
                  .regional(2, {{0.0f, -4.0f}, {8000.0f, -1.5f}})
                  .body(basin)
                  .body(intrusion)
                  .layer({{-1000, -2650}, BASEMENT_1500, BASEMENT_3500, {6000, -2450}, {9000, -2600}}, 2.80f)
                  .then([](Profile& p) { p.SENSMODE = 1; })
                  .build();
  // The data come from properties 2.35, 2.99 and 2.80 rather than the model's 2.38, 2.95 and 2.80,
  // plus noise of size 0.04, so the model keeps a visible misfit.
  build::observe(P, {2.35f, 2.99f, 2.80f}, 0.04f, 100);
  // This edit follows observe, which fills PLINDAT; done earlier, the computed data would replace
  // it.
  P.PLINDAT(27, 1) += 1.0f;  // a bad reading, masked
  P.PLINMASK(27, 1) = -1;
  ForwardProfile(P, 0);  // the misfit without it
  build::layOutPanes(P);
  build::addLabel(P, 1, "Bouguer gravity", 1200, 0);
  build::addLabel(P, 3, "Sedimentary basin", 3200, -250);
  build::addLabel(P, 3, "Mafic intrusion", 6400, 600, 6100, -600);
  build::addLabel(P, 3, "", 4600, -1800, 5800, -1500, true);
  build::addLabel(P, 3, "Basement", 1200, -3300);
  build::updateLabels(P);
  P.LUNCHANGED = true;
  return P;
}

Profile magneticLine() {
  Body dyke = body({{1150, -40}, {1300, -40}, {2200, -1600}, {2050, -1600}}, 0.0060f);
  dyke.propertyFree = true;
  dyke.pivot = true;
  Body core = body(build::ellipse(3000, -1300, 650, 800, 10), 0.0025f);
  core.xtent1 = core.xtent2 = 3000.0f;
  Profile P = build::ProfileBuilder("MAG-200", "Magnetics Total Fld")
                  .stations(61, 100.0f,
                            [](REAL y) {
                              // At y = 0 the elevation is 190 + 15·cos(0) + 0 = 205.0.
                              return static_cast<REAL>(190.0 + 15.0 * std::cos(2.0 * PI * y / 4000.0) + 0.003 * y);
                            })
                  .onMap(358000.0f, 6184000.0f, true)
                  .field(57000.0f, 64.0f, 6.0f)
                  .body(dyke)
                  .body(core)
                  .layer({{-1000, -2700}, {2000, -2500}, {4500, -2650}, {7000, -2550}}, 0.0012f)
                  .then([](Profile& p) { p.SENSMODE = 1; })
                  .build();
  build::observe(P, {0.0068f, 0.0025f, 0.0012f}, 2.5f, 200);
  build::layOutPanes(P);
  build::addLabel(P, 1, "Total magnetic field", 4500, 0);
  build::addLabel(P, 3, "Dipping dyke", 700, -1000, 1700, -800);
  build::addLabel(P, 3, "", 800, -2000, 1950, -1300, true);
  build::updateLabels(P);
  P.LUNCHANGED = true;
  return P;
}

Profile northLine() {
  Profile P = build::ProfileBuilder("GRAV-300")
                  .stations(25, 250.0f,
                            [](REAL x) {
                              // At x = 0 the elevation is 200 + 12·sin(1) ≈ 210.1.
                              return static_cast<REAL>(200.0 + 12.0 * std::sin(2.0 * PI * x / 3000.0 + 1.0));
                            })
                  .onMap(353000.0f, 6189500.0f)
                  .background(2.67f)
                  .field(50000.0f, 65.0f, 0.0f)
                  .regional(1, {{0.0f, -3.0f}})
                  .body(body({{300, 150}, {1400, 145}, {2300, 140}, {2000, -300}, {1200, -560}, {400, -480}}, 2.40f))
                  .body(body(build::ellipse(3800, -700, 350, 250, 8), 2.85f))
                  .layer({{-1000, -2500}, {2500, -2700}, {7000, -2500}}, 2.80f)
                  .then([](Profile& p) { p.SENSMODE = 1; })
                  .build();
  build::observe(P, {2.38f, 2.88f, 2.80f}, 0.04f, 300);
  build::layOutPanes(P);
  build::addLabel(P, 1, "Bouguer gravity", 2100, 0);
  build::addLabel(P, 3, "Basin edge", 1200, -200);
  build::updateLabels(P);
  P.LUNCHANGED = true;
  return P;
}

INTEGER writeSurvey(const std::string& path) {
  // The status is kept before LMODELERR is cleared, so the flag is reset whether or not the write
  // succeeded, and the writer's status is returned unchanged.
  const INTEGER status = build::writeDatabase(path, {gravityLine(), magneticLine(), northLine()}, "survey", 1);
  LMODELERR = false;
  return status;
}

INTEGER writeGravityLine(const std::string& path) {
  const INTEGER status = build::writeDatabase(path, {gravityLine()}, "survey", 1);
  LMODELERR = false;
  return status;
}

void addMapLine(ProfileList& PL, const std::string& name, REAL e1, REAL n1, REAL e2, REAL n2, INTEGER n,
                REAL strikeOff) {
  // Slots are 1-based: on an empty list (NPROF 0) the new line goes to slot 1.
  const INTEGER k = PL.NPROF + 1;
  // The strike offset is added to the STRIKEDIR the builder already set from the line's direction.
  PL.PROFILES(k) = build::ProfileBuilder(name)
                       .mapLine(e1, n1, e2, n2, n, 100.0f)
                       .then([strikeOff](Profile& p) { p.MODEL.STRIKEDIR += strikeOff; })
                       .build();
  PL.PNAMES(k) = name;
  // NPROF is raised only after the profile and its name are stored, so the count never covers an
  // unfilled slot.
  PL.NPROF = k;
}

void mapLines(ProfileList& PL) {
  PL.TITLE = "DEMO SURVEY";
  addMapLine(PL, "EW-100", 1000, 5000, 4000, 5000, 16);
  addMapLine(PL, "NS-200", 2500, 3500, 2500, 6500, 16);
  addMapLine(PL, "OBL-300", 1200, 3800, 3800, 6200, 14);
  // Only this line passes a strike offset; the other three keep the default 0.
  addMapLine(PL, "OBL-400", 3000, 3600, 4200, 6000, 12, 30.0f);
}

void scatterGrid(ScatterSet& SC) {
  const INTEGER n = 30;
  SC.SCEAST.allocate(n);
  SC.SCNORTH.allocate(n);
  SC.SCELEV.allocate(n);
  SC.SCDATA.allocate(n);
  SC.SCTOPO.allocate(n);
  for (INTEGER i = 0; i < n; ++i) {
    // i % 6 gives six columns 120 m apart (4300 to 4900 east), and i / 6 gives five rows 150 m
    // apart (3300 to 3900 north); for example, i = 13 lies at (4420, 3600).
    SC.SCEAST(i + 1) = 4300.0f + 120.0f * static_cast<REAL>(i % 6);
    SC.SCNORTH(i + 1) = 3300.0f + 150.0f * static_cast<REAL>(i / 6);
    SC.SCELEV(i + 1) = 100.0f;
    SC.SCDATA(i + 1) = 1.0f;
  }
  // The count is set after every array holds its n values.
  SC.NSCAT = n;
}

}  // namespace survey
