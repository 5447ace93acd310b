// The vectorised ring sums against the edge kernel summed edge by edge, on
// rings and stations chosen to reach every path: infinite strike, one half,
// both halves, a mixture, stations on edge lines and at vertex level,
// vertices pulled in to the clamp, point edges, more stations than one pass.
#include "engine/EdgeSweep.h"

#include "engine/EdgeKernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace korveld;

namespace {

struct Scene {
  std::vector<double> vx, vz;            // ring
  std::vector<double> sx, se, y1, y2;    // stations
};

// The ring sum at station j, edge by edge with the kernel itself.
double reference(const Scene& s, const SweepSetup& su, bool finite, int j, double& scale) {
  auto place = [&](int v, double& x, double& z) {
    double d = s.vx[v] - s.sx[j];
    d = std::min(std::max(d, -su.XLIM), su.XLIM);
    x = d * su.FX;
    z = (s.se[j] - s.vz[v]) * su.FZ + su.ZOFF;
  };
  const int n = static_cast<int>(s.vx.size());
  const double Y1 = finite ? s.y1[j] : 0.0, Y2 = finite ? s.y2[j] : 0.0;
  double sum = 0.0;
  scale = 0.0;
  double xp, zp;
  place(n - 1, xp, zp);
  for (int v = 0; v < n; ++v) {
    double x, z, f[3];
    place(v, x, z);
    double t = EdgeKernelTerm(xp, zp, x, z, Y1, Y2, su.MAGNETIC, su.M, su.P, f);
    if (su.MAGNETIC) t = f[0] * su.W[0] + f[1] * su.W[1] + f[2] * su.W[2];
    sum += t;
    scale += std::fabs(t);
    xp = x;
    zp = z;
  }
  return Y1 == Y2 ? 2.0 * sum : sum;
}

void check(const Scene& s, const SweepSetup& su, bool finite) {
  const int ns = static_cast<int>(s.sx.size());
  SweepRing ring{s.vx.data(), s.vz.data(), static_cast<int>(s.vx.size())};
  SweepStations st{s.sx.data(), s.se.data(), finite ? s.y1.data() : nullptr, finite ? s.y2.data() : nullptr};
  std::vector<double> out(static_cast<std::size_t>(ns), -99.0);
  // From station 3 on, to see the offset of FIRST respected.
  SweepRingSums(ring, st, 3, ns - 3, su, out.data());
  for (int j = 3; j < ns; ++j) {
    double scale;
    const double want = reference(s, su, finite, j, scale);
    ASSERT_NEAR(out[static_cast<std::size_t>(j - 3)], want, 1e-11 * (scale + 1e-300))
        << "station " << j << " magnetic " << su.MAGNETIC << " finite " << finite;
  }
}

Scene randomScene(std::mt19937& rng, int nv, int ns) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Scene s;
  // A star-shaped ring around (0, -2), vertices at rounded positions so some
  // stations can stand on edge lines.
  for (int i = 0; i < nv; ++i) {
    const double a = 2.0 * 3.14159265358979 * i / nv;
    const double r = 1.0 + 0.4 * u(rng);
    s.vx.push_back(std::round(r * std::cos(a) * 8.0) / 8.0);
    s.vz.push_back(std::round((-2.0 + r * std::sin(a)) * 8.0) / 8.0);
  }
  for (int j = 0; j < ns; ++j) {
    s.sx.push_back(3.0 * u(rng));
    s.se.push_back(0.5 * u(rng));
    s.y1.push_back(3.0 + 2.0 * u(rng));
    s.y2.push_back(3.0 + 2.0 * u(rng));
  }
  // Stations at the level and on the vertical of vertices (edge lines of
  // horizontal and vertical edges), and one right at a vertex.
  s.sx[5] = s.vx[0];
  s.se[5] = s.vz[0] + 0.3;
  s.sx[6] = -2.5;
  s.se[6] = s.vz[1] - static_cast<double>(1.524e-4f);
  s.sx[7] = s.vx[2];
  s.se[7] = s.vz[2] - static_cast<double>(1.524e-4f);
  return s;
}

}  // namespace

// Every instruction set this processor has, the widest (the one in use) last.
class EdgeSweepSets : public testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    if (!SelectSweepInstructionSet(GetParam())) GTEST_SKIP() << GetParam() << " not on this processor";
  }
  void TearDown() override { SelectSweepInstructionSet(""); }
};

INSTANTIATE_TEST_SUITE_P(Sets, EdgeSweepSets, testing::Values("baseline", "avx2", "avx512"));

TEST_P(EdgeSweepSets, EqualsTheKernelSummedEdgeByEdge) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 6; ++trial) {
    Scene s = randomScene(rng, 5 + 3 * trial, 150 + 37 * trial);  // more than one pass of stations
    // A point edge.
    s.vx[3] = s.vx[2];
    s.vz[3] = s.vz[2];
    SweepSetup su;
    su.XLIM = trial % 2 ? 1.0e20 : 0.9;  // odd trials pull vertices in
    su.FX = trial % 3 == 0 ? 1.0 : 0.3048;
    su.FZ = trial % 3 == 2 ? 1.0 : 1.60934;
    su.ZOFF = static_cast<double>(1.524e-4f);
    // Gravity; the total field; a mixture of the three components; the strike component.
    const double weights[4][3] = {{0, 0, 0}, {0.1, 0.5, 0.86}, {0.7, -1.3, 2.1}, {0, 1, 0}};
    for (int kind = 0; kind < 4; ++kind) {
      su.MAGNETIC = kind > 0;
      const double m[3] = {0.3, -0.2, 0.9};
      for (int i = 0; i < 3; ++i) {
        su.M[i] = m[i];
        su.P[i] = weights[1][i];
        su.W[i] = weights[kind][i];
      }
      check(s, su, false);  // infinite strike
      check(s, su, true);   // both halves (some stations with Y1 = Y2 below)
      Scene half = s;
      half.y2 = half.y1;
      check(half, su, true);  // one half everywhere
      Scene mixed = s;
      mixed.y1[10] = mixed.y2[10] = 0.0;  // one station of infinite strike among finite ones
      mixed.y1[11] = 0.0;                 // no reach to one side
      mixed.y2[12] = -0.5;                // beyond one end
      mixed.y2[13] = mixed.y1[13];
      check(mixed, su, true);
    }
  }
}

TEST_P(EdgeSweepSets, NotANumberReachesTheSum) {
  Scene s;
  s.vx = {-1, 1, 1, -1};
  s.vz = {-1, -1, -2, -2};
  s.sx = {0.1, 0.2, std::nan(""), 0.4};
  s.se = {0, 0, 0, 0};
  SweepSetup su;
  su.XLIM = 1e20;
  SweepRing ring{s.vx.data(), s.vz.data(), 4};
  SweepStations st{s.sx.data(), s.se.data(), nullptr, nullptr};
  double out[4];
  SweepRingSums(ring, st, 0, 4, su, out);
  EXPECT_TRUE(std::isfinite(out[1]));
  EXPECT_TRUE(std::isnan(out[2]));
}

// A station's value does not depend on how the stations are split into runs
// (threads take runs of any length from any station): bit for bit, gravity
// and magnetic, infinite and finite strike.
TEST_P(EdgeSweepSets, ValuesDoNotDependOnTheSplit) {
  std::mt19937 rng(11);
  const Scene s = randomScene(rng, 17, 300);
  SweepRing ring{s.vx.data(), s.vz.data(), static_cast<int>(s.vx.size())};
  for (bool finite : {false, true}) {
    for (bool magnetic : {false, true}) {
      SweepSetup su;
      su.XLIM = 1.0e20;
      su.MAGNETIC = magnetic;
      for (int i = 0; i < 3; ++i) su.M[i] = su.P[i] = su.W[i] = 0.3 + 0.2 * i;
      SweepStations st{s.sx.data(), s.se.data(), finite ? s.y1.data() : nullptr, finite ? s.y2.data() : nullptr};
      std::vector<double> whole(s.sx.size());
      SweepRingSums(ring, st, 0, static_cast<int>(whole.size()), su, whole.data());
      for (int run : {1, 3, 7, 13, 127, 129}) {
        std::vector<double> split(s.sx.size());
        for (int first = 0; first < static_cast<int>(split.size()); first += run) {
          const int count = std::min(run, static_cast<int>(split.size()) - first);
          SweepRingSums(ring, st, first, count, su, split.data() + first);
        }
        for (std::size_t j = 0; j < whole.size(); ++j)
          ASSERT_EQ(std::memcmp(&whole[j], &split[j], sizeof(double)), 0)
              << "station " << j << " runs of " << run << " finite " << finite << " magnetic " << magnetic;
      }
    }
  }
}

// Stations placed where the 2-D sweep changes how it takes an edge's
// logarithm and angle (far from the edge, near it, on it, at its ends, and on
// either side of the distance where it changes), against the kernel itself
// within 1e-6 of the value (a floor of 1e-12 of the terms' sizes where the
// ring's terms cancel to nearly nothing).
TEST_P(EdgeSweepSets, InfiniteStrikeAgreesWithTheKernelAtEveryDistance) {
  struct Case {
    const char* name;
    std::vector<double> vx, vz;
    std::vector<double> sx, se;
    double xlim;
  };
  std::vector<Case> cases;
  {
    // A square whose top edge (half length 0.1) is seen from straight above
    // at |s| = 0.1 / depth on either side of 0.35 and far out.
    Case c{"square", {-0.1, 0.1, 0.1, -0.1}, {-1, -1, -1.2, -1.2}, {}, {}, 1e20};
    for (double s : {0.001, 0.01, 0.1, 0.2, 0.3, 0.3499, 0.35, 0.3501, 0.4, 0.6, 0.9}) {
      c.vz = {-0.1 / s, -0.1 / s, -0.1 / s - 0.2, -0.1 / s - 0.2};
      cases.push_back(c);
      cases.back().sx = {0.0, 0.05, -0.07, 0.1, 0.3, 3.0, 40.0};
      cases.back().se = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    }
  }
  // Stations near a vertex, on an edge, on an edge's line beyond its end and
  // right at a vertex.
  cases.push_back({"near a vertex and on an edge",
                   {-0.5, 0.5, 0.5, -0.5},
                   {-1, -1, -2, -2},
                   {0.5 + 1e-7, 0.5 - 1e-3, 0.0, 0.3, 0.5, 0.5, 2.0, -0.5},
                   {-1 + 1e-7, -1 + 1e-3, -1.0, -1.0, -1.5, -1.0, -1.0, -2.0},
                   1e20});
  // A long flat edge (100 km) under stations along it and beyond its ends,
  // with short edges closing it.
  cases.push_back({"long edge",
                   {-50, 50, 50.5, -50},
                   {-0.5, -0.5, -1.0, -0.7},
                   {-70, -50.1, -49.9, -10, 0, 0.3, 25, 49.95, 50.05, 51, 200},
                   {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                   1e20});
  // A layer: its top line and four closing vertices 1e15 out, pulled in to
  // 100 station spans.
  cases.push_back({"layer",
                   {-3, -1, 1, 3, 1e15, 1e15, -1e15, -1e15},
                   {-1, -1.2, -0.9, -1.1, -1.1, -1e15, -1e15, -1},
                   {-2.5, -1, 0, 0.7, 2.5},
                   {0, 0, 0, 0, 0},
                   500.0});
  for (const Case& c : cases) {
    Scene s;
    s.vx = c.vx;
    s.vz = c.vz;
    s.sx = c.sx;
    s.se = c.se;
    const int ns = static_cast<int>(s.sx.size());
    SweepRing ring{s.vx.data(), s.vz.data(), static_cast<int>(s.vx.size())};
    SweepStations st{s.sx.data(), s.se.data(), nullptr, nullptr};
    for (bool magnetic : {false, true}) {
      SweepSetup su;
      su.XLIM = c.xlim;
      su.ZOFF = static_cast<double>(1.524e-4f);
      su.MAGNETIC = magnetic;
      const double m[3] = {0.3, -0.2, 0.9}, p[3] = {0.1, 0.5, 0.86};
      for (int i = 0; i < 3; ++i) su.M[i] = m[i], su.P[i] = su.W[i] = p[i];
      std::vector<double> out(static_cast<std::size_t>(ns));
      SweepRingSums(ring, st, 0, ns, su, out.data());
      for (int j = 0; j < ns; ++j) {
        double scale;
        const double want = reference(s, su, false, j, scale);
        EXPECT_NEAR(out[static_cast<std::size_t>(j)], want, 1e-6 * std::fabs(want) + 1e-12 * scale)
            << c.name << " (top at depth " << -c.vz[0] << "), station " << j << ", magnetic " << magnetic;
      }
    }
  }
}
