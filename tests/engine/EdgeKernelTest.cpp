#include "engine/EdgeKernel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace korveld;

namespace {

// A rectangle x in [A, B], depth in [C, D] relative to the station, listed
// (A, C), (B, C), (B, D), (A, D): counter-clockwise in the kernel frame's
// sense, so its ring sums carry the minus sign.
struct Rect {
  double a, b, c, d;
  std::array<double, 4> x() const { return {a, b, b, a}; }
  std::array<double, 4> z() const { return {c, c, d, d}; }
};

double ringSum(const Rect& r, double y1, double y2, bool mag = false, double* fsum = nullptr) {
  const auto x = r.x(), z = r.z();
  double s = 0.0;
  if (fsum) fsum[0] = fsum[1] = fsum[2] = 0.0;
  for (int v = 0, p = 3; v < 4; p = v++) {
    s += EdgeKernel(x[p], z[p], x[v], z[v], y1, y2, mag);
    if (fsum)
      for (int i = 0; i < 3; ++i) fsum[i] += SharedKernelVectors().FCOMP(i + 1);
  }
  return s;
}

// The integral of z/R^3 over the box x in [x1, x2], y in [y1, y2], depth in
// [z1, z2] below the station (the rectangular prism formula).
double prism(double x1, double x2, double y1, double y2, double z1, double z2) {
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
}

// The field at the station of the box magnetised by J, by composite
// Gauss-Legendre quadrature of the dipole field [3 (J.n) n - J] / r^3.
std::array<double, 3> boxField(const Rect& r, double y1, double y2, const double J[3]) {
  static const double node[8] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290,
                                 -0.1834346424956498, 0.1834346424956498,  0.5255324099163290,
                                 0.7966664774136267,  0.9602898564975363};
  static const double weight[8] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873,
                                   0.3626837833783620, 0.3626837833783620, 0.3137066458778873,
                                   0.2223810344533745, 0.1012285362903763};
  // Points and weights of [lo, hi] in panels of at most 0.25.
  auto rule = [&](double lo, double hi, std::vector<double>& p, std::vector<double>& w) {
    const int panels = std::max(1, static_cast<int>(std::ceil((hi - lo) / 0.25)));
    const double h = (hi - lo) / panels;
    for (int k = 0; k < panels; ++k)
      for (int i = 0; i < 8; ++i) {
        p.push_back(lo + h * (k + 0.5 + 0.5 * node[i]));
        w.push_back(0.5 * h * weight[i]);
      }
  };
  std::vector<double> px, wx, py, wy, pz, wz;
  rule(r.a, r.b, px, wx);
  rule(-y1, y2, py, wy);
  rule(r.c, r.d, pz, wz);
  std::array<double, 3> B{0.0, 0.0, 0.0};
  for (std::size_t i = 0; i < px.size(); ++i)
    for (std::size_t j = 0; j < py.size(); ++j)
      for (std::size_t k = 0; k < pz.size(); ++k) {
        const double u[3] = {-px[i], -py[j], -pz[k]};  // from the source to the station
        const double rr = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
        const double rn = std::sqrt(rr);
        const double ju = (J[0] * u[0] + J[1] * u[1] + J[2] * u[2]) / rn;
        const double w = wx[i] * wy[j] * wz[k] / (rr * rn);
        for (int c = 0; c < 3; ++c) B[static_cast<std::size_t>(c)] += w * (3.0 * ju * u[c] / rn - J[c]);
      }
  return B;
}

}  // namespace

TEST(EdgeKernel, TwoDimensionalRingIsTheAreaIntegral) {
  // The ring (-1, 1), (1, 1), (1, 2), (-1, 2): its integral of z/(x^2 + z^2)
  // is 1.2000848, with the minus sign of its direction.
  const double x[4] = {-1, 1, 1, -1}, z[4] = {1, 1, 2, 2};
  double s = 0.0;
  for (int v = 0, p = 3; v < 4; p = v++) s += EdgeKernel(x[p], z[p], x[v], z[v], 0.0, 0.0, false);
  EXPECT_NEAR(s, -1.2000848, 1e-7);
}

TEST(EdgeKernel, FiniteStrikeRingsAreTheRectangularPrism) {
  const Rect r{-1.0, 2.0, 1.0, 3.0};
  struct Case {
    double y1, y2;
  };
  // Both halves; one half (doubled by the caller); Y1 = 0 (no Y1 terms); a
  // station beyond one end (negative Y2).
  for (const Case c : {Case{3, 5}, Case{3, 3}, Case{0, 5}, Case{2, -1}, Case{0.5, 40}}) {
    SCOPED_TRACE(testing::Message() << "Y1 " << c.y1 << " Y2 " << c.y2);
    const double factor = c.y1 == c.y2 ? 2.0 : 1.0;
    const double expected = prism(r.a, r.b, -c.y1, c.y2, r.c, r.d);
    EXPECT_NEAR(-factor * ringSum(r, c.y1, c.y2), expected, 1e-12 * std::fabs(expected));
  }
}

TEST(EdgeKernel, LongStrikeTendsToInfiniteStrike) {
  const Rect r{-1.0, 2.0, 1.0, 3.0};
  const double infinite = ringSum(r, 0.0, 0.0);
  EXPECT_NEAR(ringSum(r, 1e5, 1e5), infinite, 1e-9 * std::fabs(infinite));         // one half each side
  EXPECT_NEAR(ringSum(r, 1e5, 2e5), 2.0 * infinite, 1e-9 * std::fabs(infinite));   // both halves
}

TEST(EdgeKernel, MagneticRingsAreTheFieldOfTheMagnetisedBox) {
  const Rect r{-1.0, 2.0, 1.0, 3.0};
  const double J[3] = {0.3, -0.5, 0.8};
  KernelVectors& k = SharedKernelVectors();
  for (int i = 0; i < 3; ++i) k.MVEC(i + 1) = J[i];
  const double P[3] = {0.25, 0.433, 0.866};
  for (int i = 0; i < 3; ++i) k.PDIR(i + 1) = P[i];
  struct Case {
    double y1, y2;
  };
  for (const Case c : {Case{3, 5}, Case{3, 3}, Case{0, 5}, Case{2, -1}}) {
    SCOPED_TRACE(testing::Message() << "Y1 " << c.y1 << " Y2 " << c.y2);
    const double factor = c.y1 == c.y2 ? 2.0 : 1.0;
    double f[3];
    const double total = -factor * ringSum(r, c.y1, c.y2, true, f);
    const std::array<double, 3> B = boxField(r, c.y1, c.y2, J);
    const double scale = std::fabs(B[0]) + std::fabs(B[1]) + std::fabs(B[2]);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(-factor * f[i], B[static_cast<std::size_t>(i)], 1e-8 * scale) << i;
    EXPECT_NEAR(total, B[0] * P[0] + B[1] * P[1] + B[2] * P[2], 1e-8 * scale);
  }
  // Infinite strike: the ring gives half the field of the infinitely long box.
  double f[3];
  ringSum(r, 0.0, 0.0, true, f);
  double f2[3];
  ringSum(r, 1e6, 1e6, true, f2);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(f[i], f2[i], 1e-9 * (std::fabs(f[0]) + std::fabs(f[2])));
}

TEST(EdgeKernel, PointEdgeGivesNothing) {
  KernelVectors& k = SharedKernelVectors();
  for (int i = 1; i <= 3; ++i) {
    k.FCOMP(i) = 7.0;
    k.MVEC(i) = 1.0;
    k.PDIR(i) = 0.5;
  }
  EXPECT_EQ(EdgeKernel(1.0, 2.0, 1.0 + 1e-15, 2.0, 0.0, 0.0, false), 0.0);
  EXPECT_EQ(EdgeKernel(1.0, 2.0, 1.0, 2.0, 3.0, 4.0, true), 0.0);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(k.FCOMP(i), 0.0);
}

TEST(EdgeKernel, StationOnTheEdgeLineIsMovedOffIt) {
  // The edge (2, 0) -> (5, 0) lies on the station's level: the kernel takes
  // the station 1e-4 km to the side where H is positive (the edge 1e-4 km
  // above it). The field components match; 2-D gravity has no term there
  // (Q = 0).
  KernelVectors& k = SharedKernelVectors();
  const double J[3] = {0.2, 0.4, 0.9};
  for (int i = 0; i < 3; ++i) {
    k.MVEC(i + 1) = J[i];
    k.PDIR(i + 1) = J[i];
  }
  const double h0 = static_cast<double>(1.0e-4f);
  for (const auto& y : {std::array<double, 2>{0.0, 0.0}, std::array<double, 2>{2.0, 3.0}}) {
    const double onLine = EdgeKernel(2.0, 0.0, 5.0, 0.0, y[0], y[1], true);
    const KernelVectors a = k;
    const double moved = EdgeKernel(2.0, -h0, 5.0, -h0, y[0], y[1], true);
    EXPECT_NEAR(onLine, moved, 1e-12 * std::fabs(moved));
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(a.FCOMP(i), k.FCOMP(i), 1e-12 * std::fabs(k.FCOMP(i)) + 1e-15);
  }
  EXPECT_EQ(EdgeKernel(2.0, 0.0, 5.0, 0.0, 0.0, 0.0, false), 0.0);
}

TEST(EdgeKernel, ReversedEdgeNegatesEveryTerm) {
  KernelVectors& k = SharedKernelVectors();
  for (int i = 1; i <= 3; ++i) {
    k.MVEC(i) = 0.1 * i;
    k.PDIR(i) = 0.3 * i;
  }
  for (const auto& y : {std::array<double, 2>{0.0, 0.0}, std::array<double, 2>{2.0, 2.0}, std::array<double, 2>{1.0, 4.0}}) {
    EXPECT_NEAR(EdgeKernel(-1.0, 1.0, 2.0, 3.0, y[0], y[1], false), -EdgeKernel(2.0, 3.0, -1.0, 1.0, y[0], y[1], false), 1e-13);
    const double t = EdgeKernel(-1.0, 1.0, 2.0, 3.0, y[0], y[1], true);
    const KernelVectors a = k;
    EXPECT_NEAR(t, -EdgeKernel(2.0, 3.0, -1.0, 1.0, y[0], y[1], true), 1e-13);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(a.FCOMP(i), -k.FCOMP(i), 1e-13);
  }
}

TEST(FieldVector, ComponentsAlongProfileStrikeAndDown) {
  double x, y, z;
  // 57.296 degrees per radian: 90 degrees is not quite a right angle.
  FieldVector(1.0f, 90.0f, 37.0f, x, y, z);
  EXPECT_NEAR(x, 0.0, 1e-5);
  EXPECT_NEAR(y, 0.0, 1e-5);
  EXPECT_NEAR(z, 1.0, 1e-6);
  FieldVector(1.0f, 0.0f, 90.0f, x, y, z);
  EXPECT_NEAR(x, 1.0, 1e-6);
  EXPECT_NEAR(y, 0.0, 1e-5);
  EXPECT_EQ(z, 0.0);
  FieldVector(2.0f, 30.0f, 0.0f, x, y, z);
  EXPECT_NEAR(y, 2.0 * std::cos(30.0 / 57.296), 1e-6);
  EXPECT_NEAR(z, 2.0 * std::sin(30.0 / 57.296), 1e-6);
}

TEST(AngleDifference, FoldsToHalfTurn) {
  EXPECT_FLOAT_EQ(AngleDifference(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(AngleDifference(10.0f, 200.0f), 170.0f);
  EXPECT_FLOAT_EQ(AngleDifference(0.0f, 720.0f), 0.0f);
}
