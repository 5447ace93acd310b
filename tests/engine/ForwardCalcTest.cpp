// The forward calculation against closed-form anomalies (line mass, line
// dipole, rectangular prism, semi-infinite slab), and its rules: units,
// data kinds, nesting, layers and levelling, regional, misfit, strike.
#include "engine/ForwardCalc.h"

#include "engine/EdgeKernel.h"
#include "engine/InversionDriver.h"
#include "engine/ModelError.h"
#include "support/ScriptFixture.h"
#include "tests/engine/ClosedForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace korveld;
using namespace enginetest;

namespace {

constexpr double OFFSET = static_cast<double>(1.524e-4f);  // the station's lift above its level, km


double syn(const Profile& p, int j) { return static_cast<double>(p.PLINSYN(j, 1)); }

// A 64-sided polygon of radius 0.5 km centred 2 km below the surface at x = 1.
Body cylinder(float dens) { return polygon(64, 0.5, 1.0, -2.0, dens); }

const std::vector<float> kStations = {-6.0f, -2.5f, 0.0f, 0.75f, 1.0f, 1.3f, 3.0f, 9.0f};
const std::vector<float> kLevel(kStations.size(), 0.0f);

}  // namespace

TEST(ForwardCalc, DocumentRingGivesItsAreaIntegral) {
  Body b;
  b.ring = {{-1, -1}, {1, -1}, {1, -2}, {-1, -2}};
  b.property = 1.0f;
  Profile p = kmProfile({0.0f}, {-static_cast<float>(OFFSET)}, {b});
  ForwardProfile(p, 0);
  EXPECT_NEAR(syn(p, 1), 2.0 * G * 1.2000848, 2e-5);  // 16.016 mGal
}

TEST(ForwardCalc, ManySidedPolygonIsTheHorizontalCylinder) {
  // Outside a regular polygon its gravity is that of a line mass of its area
  // at its centre, up to terms of the order of its side count.
  const Body b = cylinder(0.4f);
  for (bool clockwise : {false, true}) {
    Body ring = b;
    if (clockwise) {
      std::reverse(ring.ring.begin(), ring.ring.end());
    }
    Profile p = kmProfile(kStations, kLevel, {ring});
    ForwardProfile(p, 0);
    for (int j = 1; j <= p.NSTAT; ++j) {
      const double want = lineMassGravity(0.4, ringArea(b), 1.0 - kStations[static_cast<std::size_t>(j - 1)], 2.0 + OFFSET);
      EXPECT_NEAR(syn(p, j), want, 2e-7 * want) << "station " << j << " clockwise " << clockwise;
    }
    EXPECT_TRUE(p.LSYN);
    EXPECT_FALSE(p.LUNCHANGED);
  }
}

TEST(ForwardCalc, MagneticCylinderInducedAndRemanent) {
  struct Case {
    const char* title;
    float rems, dips, decs;
  };
  const Case cases[] = {
      {"Magnetics Data", 0.0f, 0.0f, 0.0f},        {"Magnetics Total Fld", 1.5f, -30.0f, 200.0f},
      {"Magnetics X-Comp.", 0.7f, 45.0f, 20.0f},   {"Magnetics Z-Comp", 0.7f, 45.0f, 20.0f},
      {"Magnetics Y-Ccomp", 0.7f, 45.0f, 20.0f},   {"Gravity/Mag Data", 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Body b = cylinder(0.01f);
    b.rems = c.rems;
    b.dips = c.dips;
    b.decs = c.decs;
    Profile p = kmProfile(kStations, kLevel, {b}, c.title);
    p.MODEL.DBKG = 0.002f;
    ForwardProfile(p, 0);
    // Magnetisation per unit field: induced along the field, remanent along
    // its own direction; angles from the strike (here 0, the line runs east).
    double P[3], R[3];
    FieldVector(1.0f, p.FINC, p.FDEC - p.MODEL.STRIKE, P[0], P[1], P[2]);
    FieldVector(0.01f * c.rems, c.dips, c.decs - p.MODEL.STRIKE, R[0], R[1], R[2]);
    double J[3];
    for (int i = 0; i < 3; ++i) J[i] = p.FIELD * (P[i] * static_cast<double>(0.01f - 0.002f) + R[i]);
    for (int j = 1; j <= p.NSTAT; ++j) {
      double B[3];
      lineDipoleField(J, ringArea(b), 1.0 - kStations[static_cast<std::size_t>(j - 1)], 2.0 + OFFSET, B);
      const double total = B[0] * P[0] + B[1] * P[1] + B[2] * P[2];
      const std::string t = c.title;
      const double want = t == "Magnetics X-Comp." ? B[0] : t == "Magnetics Z-Comp" ? B[2] : t == "Magnetics Y-Ccomp" ? B[1] : total;
      EXPECT_NEAR(syn(p, j), want, 1e-6 * (std::fabs(B[0]) + std::fabs(B[2]))) << "station " << j;
    }
  }
}

TEST(ForwardCalc, VerticalGradientsAreDifferencesOverOneMetre) {
  const char* titles[] = {"Magnetics Vert Grad", "Magnetics X-V Grad", "Magnetics Z-V Grad", "Magnetics Y-V Grad"};
  for (int t = 0; t < 4; ++t) {
    SCOPED_TRACE(titles[t]);
    const Body b = cylinder(0.01f);
    Profile p = kmProfile(kStations, kLevel, {b}, titles[t]);
    ForwardProfile(p, 0);
    double P[3];
    FieldVector(1.0f, p.FINC, p.FDEC, P[0], P[1], P[2]);
    double J[3];
    for (int i = 0; i < 3; ++i) J[i] = p.FIELD * P[i] * 0.01;
    for (int j = 1; j <= p.NSTAT; ++j) {
      const double dx = 1.0 - kStations[static_cast<std::size_t>(j - 1)];
      double B[3], Bup[3];
      lineDipoleField(J, ringArea(b), dx, 2.0 + OFFSET, B);
      lineDipoleField(J, ringArea(b), dx, 2.0 + OFFSET + 0.001, Bup);
      const double want = t == 0 ? (B[0] - Bup[0]) * P[0] + (B[2] - Bup[2]) * P[2]
                                 : t == 1 ? B[0] - Bup[0] : t == 2 ? B[2] - Bup[2] : 0.0;
      EXPECT_NEAR(syn(p, j), want, 2e-5 * (std::fabs(B[0]) + std::fabs(B[2])) * 0.001) << "station " << j;
    }
  }
}

TEST(ForwardCalc, FiniteStrikeRectangleIsTheRectangularPrism) {
  // x in [-1, 2], depth [1, 3] below stations at level 0, reaching XTENT1 out
  // and XTENT2 in along strike.
  auto prism = [](double x1, double x2, double y1, double y2, double z1, double z2) {
    const double xs[2] = {x1, x2}, ys[2] = {y1, y2}, zs[2] = {z1, z2};
    double s = 0.0;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 2; ++k) {
          const double x = xs[i], y = ys[j], z = zs[k], r = std::sqrt(x * x + y * y + z * z);
          const double sign = (i + j + k) % 2 == 0 ? 1.0 : -1.0;
          s += sign * (x * std::log(y + r) + y * std::log(x + r) - z * std::atan(x * y / (z * r)));
        }
    return s;
  };
  struct Case {
    float out, in;
  };
  for (const Case c : {Case{3, 3}, Case{3, 5}, Case{0.5f, 12}}) {
    SCOPED_TRACE(testing::Message() << "extents " << c.out << " " << c.in);
    Body b;
    b.ring = {{-1, -1}, {2, -1}, {2, -3}, {-1, -3}};
    b.property = 0.3f;
    b.xtent1 = c.out;
    b.xtent2 = c.in;
    Profile p = kmProfile(kStations, kLevel, {b});
    ForwardProfile(p, 0);
    for (int j = 1; j <= p.NSTAT; ++j) {
      const double xs = kStations[static_cast<std::size_t>(j - 1)];
      const double want = G * 0.3 * prism(-1.0 - xs, 2.0 - xs, -c.out, c.in, 1.0 + OFFSET, 3.0 + OFFSET);
      EXPECT_NEAR(syn(p, j), want, 1e-6 * std::fabs(want) + 1e-9) << "station " << j;
    }
  }
}

TEST(ForwardCalc, LongStrikeTendsToTwoDimensions) {
  for (const char* title : {"Gravity Data", "Magnetics Data"}) {
    SCOPED_TRACE(title);
    const Body flat = cylinder(0.02f);
    Profile p2 = kmProfile(kStations, kLevel, {flat}, title);
    ForwardProfile(p2, 0);
    for (float reach : {10.0f, 100.0f, 1000.0f, 10000.0f}) {
      Body b = flat;
      b.xtent1 = reach;
      b.xtent2 = 2.0f * reach;  // both halves
      Profile p = kmProfile(kStations, kLevel, {b}, title);
      ForwardProfile(p, 0);
      double worst = 0.0;
      for (int j = 1; j <= p.NSTAT; ++j) worst = std::max(worst, std::fabs(syn(p, j) / syn(p2, j) - 1.0));
      // The missing ends of a body 2 km deep weigh (2 / reach)^2.
      // The missing ends weigh about (distance / reach)^2, the distance from
      // station to body being at most 8.3 km here.
      EXPECT_LT(worst, 100.0 / (reach * reach) + 1e-6) << "reach " << reach;
    }
  }
}

TEST(ForwardCalc, BodyWithAHoleIsTheAnnulus) {
  // A ring of 2.6 g/cc in a background of 2.0 around a hole of 2.0: the hole
  // takes the contrast with its enclosing body, so only the annulus counts.
  Body outer = polygon(64, 0.8, 1.0, -2.0, 2.6f);
  Body hole = polygon(64, 0.4, 1.0, -2.0, 2.0f);
  hole.inside = 1;
  Profile p = kmProfile(kStations, kLevel, {outer, hole});
  p.MODEL.DBKG = 2.0f;
  ForwardProfile(p, 0);
  const double area = ringArea(outer) - ringArea(hole);
  for (int j = 1; j <= p.NSTAT; ++j) {
    const double dx = 1.0 - kStations[static_cast<std::size_t>(j - 1)];
    const double want = lineMassGravity(static_cast<double>(2.6f - 2.0f), area, dx, 2.0 + OFFSET);
    EXPECT_NEAR(syn(p, j), want, 1e-6 * want) << "station " << j;
  }
  // The same hole as a hidden body still counts.
  p.MODEL.HIDDEN(2) = true;
  const float before = p.PLINSYN(3, 1);
  ForwardProfile(p, 0);
  EXPECT_EQ(p.PLINSYN(3, 1), before);
}

TEST(ForwardCalc, LayerStepIsTheSemiInfiniteSlabLevelledToTheData) {
  // A layer of 0.5 g/cc whose top lies 1 km down for x < 0 and 1.2 km down
  // beyond: below 1.2 km every station sees the same (pulled-in) half-space;
  // the 0.2 km slab ends at x = 0 and, for each station, 100 spans away
  // where its far vertex is pulled in.
  Body layer;
  layer.ring = {{-20, -1}, {-0.001f, -1}, {0.001f, -1.2f}, {20, -1.2f}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
  layer.property = 0.5f;
  layer.layer = true;
  layer.closed = true;
  const std::vector<float> xs = {-10, -4, -1, 0, 1, 4, 10};
  Profile p = kmProfile(xs, std::vector<float>(xs.size(), 0.0f), {layer});
  for (int j = 1; j <= p.NSTAT; ++j) p.PLINDAT(j, 1) = 3.0f * j;
  ForwardProfile(p, 0);

  ASSERT_TRUE(p.MODEL.LAYEREXT);
  EXPECT_EQ(p.MODEL.XVRT(5), 1.0e15f);
  EXPECT_EQ(p.MODEL.ZVRT(5), -1.2f);
  EXPECT_EQ(p.MODEL.ZVRT(6), -1.0e15f);
  EXPECT_EQ(p.MODEL.XVRT(8), -1.0e15f);
  EXPECT_EQ(p.MODEL.ZVRT(8), -1.0f);

  // Slab of the depths Z1..Z2 over x' in [A, B] seen from x: integral of
  // [pi/2 + atan((x - x')/z)]-type terms in closed form.
  auto edge = [](double u, double z1, double z2) {  // slab from x' = u to infinity, station at 0
    auto f = [&](double z) { return z * std::atan(-u / z) - 0.5 * u * std::log(u * u + z * z); };
    return 2.0 * G * 0.5 * (0.5 * PI * (z2 - z1) + f(z2) - f(z1));
  };
  const double z1 = 1.0 + OFFSET, z2 = 1.2 + OFFSET, xlim = 100.0 * 20.0;
  std::vector<double> want;
  // The slab's sloping end (x' from -0.001 to 0.001) acts as a vertical end at 0.
  for (float x : xs) want.push_back(edge(-xlim, z1, z2) - edge(-x, z1, z2));
  double meanWant = 0.0, meanData = 0.0, meanSyn = 0.0;
  for (int j = 1; j <= p.NSTAT; ++j) {
    meanWant += want[static_cast<std::size_t>(j - 1)];
    meanData += p.PLINDAT(j, 1);
    meanSyn += syn(p, j);
  }
  meanWant /= p.NSTAT;
  meanData /= p.NSTAT;
  meanSyn /= p.NSTAT;
  EXPECT_NEAR(meanSyn, meanData, 1e-4);
  for (int j = 1; j <= p.NSTAT; ++j)
    EXPECT_NEAR(syn(p, j) - meanSyn, want[static_cast<std::size_t>(j - 1)] - meanWant, 2e-4) << "station " << j;
}

TEST(ForwardCalc, MisfitRules) {
  const Body b = cylinder(0.4f);
  Profile p = kmProfile(kStations, kLevel, {b});
  ForwardProfile(p, 0);
  std::vector<float> clean;
  for (int j = 1; j <= p.NSTAT; ++j) clean.push_back(p.PLINSYN(j, 1));

  // Data off by 1 at stations 1-3, 3 at station 4; station 4 masked; station 5 missing.
  for (int j = 1; j <= p.NSTAT; ++j) p.PLINDAT(j, 1) = clean[static_cast<std::size_t>(j - 1)] + (j <= 3 ? 1.0f : j == 4 ? 3.0f : 0.0f);
  p.PLINMASK(4, 1) = -1;
  p.PLINDAT(5, 1) = MISSING;
  ForwardProfile(p, 0);
  EXPECT_NEAR(p.RMS, std::sqrt(3.0 / 6.0), 1e-5);  // 6 counted: 1, 2, 3, 6, 7, 8
  EXPECT_EQ(p.RMS2, p.RMS);
  p.LUSEMASK = true;  // masked stations count
  ForwardProfile(p, 0);
  EXPECT_NEAR(p.RMS, std::sqrt(12.0 / 7.0), 1e-5);

  // None counting: 0.
  p.LUSEMASK = false;
  for (int j = 1; j <= p.NSTAT; ++j) p.PLINMASK(j, 1) = j % 2 ? -1 : 0, p.PLINDAT(j, 1) = j % 2 ? 1.0f : MISSING;
  ForwardProfile(p, 0);
  EXPECT_EQ(p.RMS, 0.0f);
  EXPECT_TRUE(p.LSYN);

  // A sum that is not a number.
  for (int j = 1; j <= p.NSTAT; ++j) p.PLINMASK(j, 1) = 0, p.PLINDAT(j, 1) = 0.0f;
  p.PLINELEV(2) = std::nanf("");
  ForwardProfile(p, 0);
  EXPECT_EQ(p.RMS, MISSING);

  // The misfit alone, of the values as stored.
  p.PLINELEV(2) = 0.0f;
  ForwardProfile(p, 0);
  p.PLINSYN(1, 1) += 4.0f;
  p.LSYN = false;
  ProfileRMS(p);
  double sum = 0.0;
  for (int j = 1; j <= p.NSTAT; ++j) sum += std::pow(syn(p, j), 2);
  EXPECT_NEAR(p.RMS, std::sqrt(sum / p.NSTAT), 1e-5);
  EXPECT_TRUE(p.LSYN);
}

// A present datum far from its synthetic value (-1E+30, a missing marker of
// other programs) overflows a single-precision sum of squares: the misfit is
// that of the sum in double, at most the largest single value, never
// infinite. Ordinary data keep the single-precision misfit to the bit.
TEST(ForwardCalc, AFarDatumGivesAFiniteMisfit) {
  const float big = std::numeric_limits<float>::max(), inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    std::vector<std::pair<int, float>> data;  // station, datum
  } cases[] = {
      {"one -1E+30", {{2, -1.0e30f}}},
      {"two, and one missing (1e10 or more)", {{2, -1.0e30f}, {4, -2.0e35f}, {5, 3.0e25f}}},
      {"the largest values", {{1, -big}, {8, -big}}},
      {"an infinite datum", {{3, -inf}}},
  };
  Profile p = kmProfile(kStations, kLevel, {cylinder(0.4f)});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int j = 1; j <= p.NSTAT; ++j) p.PLINDAT(j, 1) = 0.1f * static_cast<float>(j);
    for (const auto& [j, d] : c.data) p.PLINDAT(j, 1) = d;
    for (bool forward : {true, false}) {
      if (forward) ForwardProfile(p, 0);
      else ProfileRMS(p);
      double sum = 0.0;
      int n = 0;
      for (int j = 1; j <= p.NSTAT; ++j)
        if (p.PLINDAT(j, 1) < 1.0e10f) sum += std::pow(static_cast<double>(p.PLINDAT(j, 1)) - syn(p, j), 2), ++n;
      const double want = std::min(std::sqrt(sum / n), static_cast<double>(big));
      EXPECT_TRUE(std::isfinite(p.RMS));
      EXPECT_NEAR(p.RMS, want, 1e-6 * want);
      EXPECT_EQ(p.RMS2, p.RMS);
      EXPECT_EQ(MisfitStatusText(p).find("Inf"), std::string::npos) << MisfitStatusText(p);
    }
  }

  // Ordinary data: the sum in single precision, as the misfit always was
  // (the double sum would round these to another last bit).
  std::vector<float> stations;
  for (int j = 0; j < 300; ++j) stations.push_back(-15.0f + 0.1f * static_cast<float>(j));
  Profile many = kmProfile(stations, std::vector<float>(stations.size(), 0.0f), {cylinder(0.4f)});
  for (int j = 1; j <= many.NSTAT; ++j) many.PLINDAT(j, 1) = 1000.0f + 0.37f * static_cast<float>(j);
  ForwardProfile(many, 0);
  float S = 0.0f;
  for (int j = 1; j <= many.NSTAT; ++j) {
    const float r = many.PLINDAT(j, 1) - many.PLINSYN(j, 1);
    S += r * r;
  }
  EXPECT_EQ(many.RMS, std::sqrt(std::fabs(S / static_cast<float>(many.NSTAT)) + 1.0e-30f));
}

TEST(ForwardCalc, UnitCodesGiveTheSameAnomaly) {
  // The same 2.5-D body and stations in every length unit, and its density
  // and susceptibility in every unit.
  const Body km = [] {
    Body b = polygon(12, 0.6, 1.0, -2.0, 0.25f);
    b.xtent1 = 2.0f;
    b.xtent2 = 3.5f;
    return b;
  }();
  auto expressed = [&](double perKm, double densFactor) {
    Body b = km;
    for (build::Pt& v : b.ring) v = {static_cast<float>(v.first * perKm), static_cast<float>(v.second * perKm)};
    b.xtent1 = static_cast<float>(b.xtent1 * perKm);
    b.xtent2 = static_cast<float>(b.xtent2 * perKm);
    b.property = static_cast<float>(b.property * densFactor);
    std::vector<float> xs;
    for (float x : kStations) xs.push_back(static_cast<float>(x * perKm));
    return kmProfile(xs, kLevel, {b});
  };
  Profile ref = expressed(1.0, 1.0);
  ForwardProfile(ref, 0);
  struct Unit {
    const char* code;
    double perKm;
  };
  for (const Unit u : {Unit{"M", 1000.0}, Unit{"km", 1.0}, Unit{"FT", 1.0 / 3.048e-4}, Unit{"KFT", 1.0 / 0.3048},
                       Unit{"MI", 1.0 / 1.60934}, Unit{"MILES", 1.0 / 1.60934}, Unit{"", 1000.0}}) {
    for (int den = 1; den <= 2; ++den) {
      SCOPED_TRACE(testing::Message() << "unit '" << u.code << "' density code " << den);
      Profile p = expressed(u.perKm, den == 2 ? 1000.0 : 1.0);
      p.XUNIT = u.code;
      p.ZUNIT = u.code;
      p.DENUNIT = den;
      ForwardProfile(p, 0);
      for (int j = 1; j <= p.NSTAT; ++j) EXPECT_NEAR(syn(p, j), syn(ref, j), 2e-6 * std::fabs(syn(ref, j))) << j;
    }
  }
  // Mixed units: stations and x in feet, elevations in metres.
  {
    Profile p = expressed(1.0, 1.0);
    p.XUNIT = "FT";
    p.ZUNIT = "M";
    for (int v = 1; v <= 12; ++v) {
      p.MODEL.XVRT(v) = static_cast<float>(p.MODEL.XVRT(v) / 3.048e-4);
      p.MODEL.ZVRT(v) = p.MODEL.ZVRT(v) * 1000.0f;
    }
    for (int j = 1; j <= p.NSTAT; ++j) p.PLINSTAT(j) = static_cast<float>(p.PLINSTAT(j) / 3.048e-4);
    p.MODEL.XTENT1(1) = static_cast<float>(2.0 / 3.048e-4);
    p.MODEL.XTENT2(1) = static_cast<float>(3.5 / 3.048e-4);
    ForwardProfile(p, 0);
    for (int j = 1; j <= p.NSTAT; ++j) EXPECT_NEAR(syn(p, j), syn(ref, j), 2e-6 * std::fabs(syn(ref, j))) << j;
  }
  // Susceptibility codes: cgs, micro-cgs, SI (1/4 pi of it, as the table has it).
  Body m = km;
  m.property = 0.01f;
  Profile cgs = kmProfile(kStations, kLevel, {m}, "Magnetics Data");
  ForwardProfile(cgs, 0);
  for (const auto& [code, factor] : {std::pair{2, 1.0e6f}, std::pair{3, 1.0f / 0.07958f}}) {
    Body b = m;
    b.property = 0.01f * factor;
    Profile p = kmProfile(kStations, kLevel, {b}, "Magnetics Data");
    p.SUSUNIT = code;
    ForwardProfile(p, 0);
    for (int j = 1; j <= p.NSTAT; ++j) EXPECT_NEAR(syn(p, j), syn(cgs, j), 1e-5 * std::fabs(syn(cgs, j))) << code;
  }
  // Codes outside 1..5 become 1 and are stored back.
  Profile p = kmProfile(kStations, kLevel, {km});
  p.DENUNIT = 9;
  p.SUSUNIT = -2;
  ForwardProfile(p, 0);
  EXPECT_EQ(p.DENUNIT, 1);
  EXPECT_EQ(p.SUSUNIT, 1);
  EXPECT_EQ(p.PLINSYN(2, 1), ref.PLINSYN(2, 1));
}

TEST(ForwardCalc, DataKindsByTitle) {
  const Body b = cylinder(0.4f);
  Profile ref = kmProfile(kStations, kLevel, {b});
  ForwardProfile(ref, 0);
  for (const char* title : {"Gravity Gradient", "VLF In-Phase/Quad", "Bouguer anomaly"}) {
    Profile p = kmProfile(kStations, kLevel, {b}, title);
    ForwardProfile(p, 0);
    EXPECT_EQ(p.PLINSYN(4, 1), ref.PLINSYN(4, 1)) << title;
  }
  Profile micro = kmProfile(kStations, kLevel, {b}, "Microgravity Data");
  ForwardProfile(micro, 0);
  EXPECT_NEAR(syn(micro, 4), 1000.0 * syn(ref, 4), 1e-6 * 1000.0 * syn(ref, 4));
  // "Mag" is searched with its case: "magnetic survey" is gravity.
  Profile lower = kmProfile(kStations, kLevel, {b}, "magnetic survey");
  ForwardProfile(lower, 0);
  EXPECT_EQ(lower.PLINSYN(4, 1), ref.PLINSYN(4, 1));
}

TEST(ForwardCalc, StrikeFoldedToWithinNinetyDegreesOfTheNormal) {
  // A line running east (AZIMUTH 90): a geological strike of 120 and of -60
  // are one strike line, and the anomaly must not change sign between them.
  for (int coordmode : {1, 2}) {
    for (const char* title : {"Gravity Data", "Magnetics Data"}) {
      SCOPED_TRACE(testing::Message() << title << " coordinate mode " << coordmode);
      Body b = cylinder(0.02f);
      b.rems = 0.8f;
      b.dips = 30.0f;
      b.decs = 140.0f;
      auto run = [&](float strikedir) {
        Profile p = kmProfile(kStations, kLevel, {b}, title);
        p.MODEL.COORDMODE = coordmode;
        p.MODEL.STRIKEDIR = strikedir;
        p.MODEL.TIEEAST = 0.0f;
        p.MODEL.TIEDIST = 0.0f;
        ForwardProfile(p, 0);
        return p;
      };
      const Profile a = run(120.0f), c = run(-60.0f), d = run(300.0f);
      EXPECT_EQ(a.MODEL.STRIKE, 120.0f);  // as folded by FoldStrike
      for (int j = 1; j <= a.NSTAT; ++j) {
        EXPECT_NEAR(syn(a, j), syn(c, j), 1e-5 * std::fabs(syn(c, j)) + 1e-6) << j;
        EXPECT_NEAR(syn(d, j), syn(c, j), 1e-5 * std::fabs(syn(c, j)) + 1e-6) << j;
      }
    }
  }
  // Under an oblique strike in map coordinates the model's x is the profile
  // distance times the cosine of the strike's angle to the normal, and a
  // station off the model's base point lies off the profile plane along
  // strike (by the sine): the same as a station in profile coordinates over
  // the body shrunk by the cosine, with the strike extents shifted.
  const float k = std::cos(30.0f / 57.296f), sn = std::sin(30.0f / 57.296f);
  Body b = cylinder(0.4f);
  b.xtent1 = 3.0f;
  b.xtent2 = 4.0f;
  Body shrunk = b;
  for (build::Pt& v : shrunk.ring) v.first *= k;
  for (float strikedir : {-30.0f, 150.0f}) {  // 30 degrees from the normal (0), either way round
    SCOPED_TRACE(strikedir);
    Profile p = kmProfile(kStations, kLevel, {b});
    p.MODEL.COORDMODE = 2;
    p.MODEL.STRIKEDIR = strikedir;
    ForwardProfile(p, 0);
    for (int j = 1; j <= p.NSTAT; ++j) {
      const float d = kStations[static_cast<std::size_t>(j - 1)];
      const float ys = -sn * d;  // model y of the station
      Body s1 = shrunk;
      s1.xtent1 = b.xtent1 + ys;
      s1.xtent2 = b.xtent2 - ys;
      Profile q = kmProfile({k * d}, {0.0f}, {s1});
      ForwardProfile(q, 0);
      EXPECT_NEAR(syn(p, j), syn(q, 1), 1e-5 * std::fabs(syn(q, 1))) << j;
    }
  }
}

TEST(ForwardCalc, StationSpanFromTheStationsThemselves) {
  // Stations only below zero: the span is theirs (10), not from 0 (1010),
  // so a body 1100 km out is pulled in to 1000 km.
  Body near = polygon(16, 0.3, -1005.0, -1.0, 0.5f);
  Body far = polygon(16, 0.3, 100.0, -1.0, 0.5f);
  std::vector<float> xs;
  for (int j = 0; j <= 10; ++j) xs.push_back(-1010.0f + j);
  Profile p = kmProfile(xs, std::vector<float>(xs.size(), 0.0f), {near, far});
  ForwardProfile(p, 0);
  EXPECT_EQ(p.STATMIN, -1010.0f);
  EXPECT_EQ(p.STATMAX, -1000.0f);
  // The far body's vertices lie more than 1000 km from every station: pulled
  // in, the anomaly is levelled to the data (0).
  double mean = 0.0;
  for (int j = 1; j <= p.NSTAT; ++j) mean += syn(p, j);
  EXPECT_NEAR(mean / p.NSTAT, 0.0, 1e-5);

  // One station: the body keeps its shape.
  Profile one = kmProfile({0.75f}, {0.0f}, {cylinder(0.4f)});
  ForwardProfile(one, 0);
  EXPECT_NEAR(syn(one, 1), lineMassGravity(0.4, ringArea(cylinder(0.4f)), 0.25, 2.0 + OFFSET), 1e-6);
  // Every station in one place, likewise.
  Profile same = kmProfile({0.75f, 0.75f, 0.75f}, {0.0f, 0.0f, 0.0f}, {cylinder(0.4f)});
  ForwardProfile(same, 0);
  EXPECT_NEAR(syn(same, 2), syn(one, 1), 1e-6);
}

TEST(ForwardCalc, OneBodyAddedOrTaken) {
  Profile p = kmProfile(kStations, kLevel, {cylinder(0.4f), polygon(8, 0.3, -2.0, -1.0, -0.2f)});
  p.NREG = 1;
  p.REGY(1) = 5.0f;
  ForwardProfile(p, 0);
  const float all = p.PLINSYN(3, 1);
  ForwardProfile(p, -2);  // without body 2
  const float without = p.PLINSYN(3, 1);
  Profile q = kmProfile(kStations, kLevel, {cylinder(0.4f)});
  ForwardProfile(q, 0);
  EXPECT_NEAR(without, q.PLINSYN(3, 1) + 5.0f, 1e-5);
  ForwardProfile(p, 2);
  EXPECT_NEAR(p.PLINSYN(3, 1), all, 1e-5);
  EXPECT_EQ(p.PCREG(3), 5.0f);
  // No such body: all bodies.
  ForwardProfile(p, 7);
  EXPECT_EQ(p.PLINSYN(3, 1), all);
}

TEST(ForwardCalc, RegionalField) {
  const Body b = cylinder(0.4f);
  Profile ref = kmProfile(kStations, kLevel, {b});
  ForwardProfile(ref, 0);
  Profile p = kmProfile(kStations, kLevel, {b});
  p.NREG = 3;  // a parabola through (-6, 1), (0, 2), (9, 10)
  p.REGX(1) = -6.0f, p.REGY(1) = 1.0f;
  p.REGX(2) = 0.0f, p.REGY(2) = 2.0f;
  p.REGX(3) = 9.0f, p.REGY(3) = 10.0f;
  ForwardProfile(p, 0);
  for (int j = 1; j <= p.NSTAT; ++j) {
    const double x = kStations[static_cast<std::size_t>(j - 1)];
    const double r = 1.0 * (x - 0) * (x - 9) / ((-6.0) * (-15.0)) + 2.0 * (x + 6) * (x - 9) / (6.0 * -9.0) +
                     10.0 * (x + 6) * x / (15.0 * 9.0);
    EXPECT_NEAR(p.PCREG(j), r, 1e-4);
    EXPECT_NEAR(syn(p, j), syn(ref, j) + r, 1e-4);
  }
  p.NREG = 7;  // nothing
  ForwardProfile(p, 0);
  for (int j = 1; j <= p.NSTAT; ++j) EXPECT_EQ(p.PCREG(j), 0.0f);
  EXPECT_EQ(p.PLINSYN(2, 1), ref.PLINSYN(2, 1));
}

// Stations 3 and 6 lose their elevation, their distance or (stations placed
// on the map) their easting. They get no synthetic value; every other
// station gets what the profile without those two gives, levelled over the
// others alone, and the misfit is that of the others. The line lies far
// from distance 0, where nothing may stand in for the lost place.
TEST(ForwardCalc, StationsWithoutAPlaceHaveNoSyntheticAndDoNotCount) {
  enum class Lost { Elevation, Distance, Easting };
  struct Case {
    const char* name;
    Lost lost;
    bool layer;   // a layer: the synthetic values are levelled to the data
    int regional;  // NREG
  };
  const Case cases[] = {
      {"elevation, a body", Lost::Elevation, false, 0},
      {"elevation, a body and a layer", Lost::Elevation, true, 1},
      {"distance, a body and a curved regional", Lost::Distance, false, 3},
      {"easting, stations placed on the map", Lost::Easting, false, 0},
  };
  constexpr float AWAY = 5000.0f;  // km, beyond 100 spans of the line
  Body layer;
  layer.ring = {{AWAY - 20, -3}, {AWAY + 20, -3.5f}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
  layer.property = 0.2f;
  layer.layer = true;
  layer.closed = true;
  const std::vector<int> gaps = {3, 6};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Body> bodies = {polygon(64, 0.5, AWAY + 1.0, -2.0, 0.4f)};
    if (c.layer) bodies.push_back(layer);
    std::vector<float> all, xs, ds;
    for (std::size_t k = 0; k < kStations.size(); ++k) {
      const int j = static_cast<int>(k) + 1;
      all.push_back(AWAY + kStations[k]);
      if (std::find(gaps.begin(), gaps.end(), j) != gaps.end()) continue;
      xs.push_back(AWAY + kStations[k]);
      ds.push_back(0.5f * j);
    }
    auto prepare = [&c](Profile& q) {
      q.NREG = c.regional;
      q.REGX(1) = AWAY - 6.0f, q.REGY(1) = 1.0f;
      q.REGX(2) = AWAY, q.REGY(2) = 2.0f;
      q.REGX(3) = AWAY + 9.0f, q.REGY(3) = 10.0f;
      if (c.lost == Lost::Easting) q.MODEL.COORDMODE = 2;
    };
    Profile p = kmProfile(all, kLevel, bodies);
    prepare(p);
    for (int j = 1; j <= p.NSTAT; ++j) p.PLINDAT(j, 1) = 0.5f * j;
    for (int j : gaps) {
      if (c.lost == Lost::Elevation) p.PLINELEV(j) = MISSING;
      if (c.lost == Lost::Distance) p.PLINSTAT(j) = MISSING;
      if (c.lost == Lost::Easting) p.PLINEAST(j) = MISSING;
    }
    Profile without = kmProfile(xs, std::vector<float>(xs.size(), 0.0f), bodies);
    prepare(without);
    for (int j = 1; j <= without.NSTAT; ++j) without.PLINDAT(j, 1) = ds[static_cast<std::size_t>(j - 1)];

    ForwardProfile(p, 0);
    ForwardProfile(without, 0);
    ASSERT_TRUE(p.LSYN);
    int k = 0;
    for (int j = 1; j <= p.NSTAT; ++j) {
      if (std::find(gaps.begin(), gaps.end(), j) != gaps.end()) {
        EXPECT_EQ(p.PLINSYN(j, 1), MISSING) << "station " << j;
        if (c.lost == Lost::Distance) {
          EXPECT_EQ(p.PCREG(j), MISSING) << "station " << j;
        }
        continue;
      }
      ++k;
      EXPECT_NEAR(syn(p, j), syn(without, k), 1e-5) << "station " << j;
      EXPECT_EQ(p.PCREG(j), without.PCREG(k)) << "station " << j;
    }
    EXPECT_NEAR(p.RMS, without.RMS, 1e-5);
    EXPECT_GT(p.RMS, 0.1f);
  }
}

TEST(ForwardCalc, AreasAndRingDirection) {
  // Stale areas of the wrong sign change nothing: the calculation takes each
  // ring's direction from its vertices.
  Profile p = kmProfile(kStations, kLevel, {cylinder(0.4f)});
  ForwardProfile(p, 0);
  const float good = p.PLINSYN(2, 1);
  EXPECT_LT(p.MODEL.AREAS(1), 0.0f);  // counter-clockwise
  p.MODEL.AREAS(1) = 5.0f;
  ForwardProfile(p, 0);
  EXPECT_EQ(p.PLINSYN(2, 1), good);
  Model m = p.MODEL;
  m.AREAS(1) = 0.0f;
  ComputeBodyAreas(m);
  EXPECT_NEAR(m.AREAS(1), -ringArea(cylinder(0.4f)), 1e-5);
  const float x[4] = {0, 1, 1, 0}, z[4] = {0, 0, 1, 1};
  EXPECT_FLOAT_EQ(PolygonAreaAbout(3.0f, -2.0f, x, z, 4), -1.0f);
}

TEST(ForwardCalc, LargeProfilesGiveTheSameValuesOnSeveralThreads) {
  std::vector<float> xs, zs;
  for (int j = 0; j < 3000; ++j) xs.push_back(-20.0f + 0.013f * j), zs.push_back(0.1f * std::sin(0.01f * j));
  std::vector<Body> bodies;
  for (int k = 0; k < 12; ++k) {
    Body b = polygon(20, 0.4, -15.0 + 3.0 * k, -1.5 - 0.1 * k, 0.1f * (k % 4 - 1.5f));
    if (k % 3 == 0) b.xtent1 = 4.0f, b.xtent2 = 6.0f;
    bodies.push_back(b);
  }
  Profile one = kmProfile(xs, zs, bodies);
  SetForwardThreads(1);
  ForwardProfile(one, 0);
  Profile many = kmProfile(xs, zs, bodies);
  SetForwardThreads(5);
  ForwardProfile(many, 0);
  for (int j = 1; j <= one.NSTAT; ++j) ASSERT_EQ(one.PLINSYN(j, 1), many.PLINSYN(j, 1)) << j;
}

TEST(ForwardCalc, NothingWhileTheModelIsInError) {
  Profile p = kmProfile(kStations, kLevel, {cylinder(0.4f)});
  p.RMS = 9.0f;
  LMODELERR = true;
  ForwardProfile(p, 0);
  EXPECT_FALSE(p.LSYN);
  EXPECT_EQ(p.RMS, 9.0f);
  EXPECT_EQ(p.PLINSYN(1, 1), 0.0f);
  EXPECT_FALSE(p.MODEL.LAYEREXT);
}

TEST(ForwardCalc, DamagedArraysAreRefused) {
  Profile p = kmProfile(kStations, kLevel, {cylinder(0.4f)});
  p.RMS = 9.0f;
  p.MODEL.IV2(1) = 99;  // beyond the vertices
  ForwardProfile(p, 0);
  EXPECT_FALSE(p.LSYN);
  EXPECT_EQ(p.RMS, 9.0f);
  // A regional array of another length is made anew.
  Profile q = kmProfile(kStations, kLevel, {cylinder(0.4f)});
  q.PCREG.allocate(3);
  ForwardProfile(q, 0);
  EXPECT_TRUE(q.LSYN);
  EXPECT_EQ(q.PCREG.size(), q.NSTAT);
}

class ForwardCalcMessages : public ScriptTest {};

TEST_F(ForwardCalcMessages, NoStations) {
  Profile p = kmProfile({}, {}, {cylinder(0.4f)});
  p.LSYN = true;
  script->answerBox(1);
  ForwardProfile(p, 0);
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message, "There are currently no data points at which to 'calculate a forward curve.");
  EXPECT_FALSE(p.LSYN);
}

TEST_F(ForwardCalcMessages, InvalidUnitStopsTheCalculation) {
  Profile p = kmProfile(kStations, kLevel, {cylinder(0.4f)});
  p.XUNIT = "YD";
  p.RMS = 9.0f;
  p.LSYN = true;
  script->answerBox(1);
  ForwardProfile(p, 0);
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message, "INVALID UNIT IN FCTFND");
  EXPECT_FALSE(p.LSYN);
  EXPECT_EQ(p.RMS, 9.0f);
  EXPECT_EQ(p.PLINSYN(1, 1), 0.0f);
}
