#include "store/ProfileTransforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace korveld;

namespace {

struct Ends {
  REAL xa = -7, ya = -7, xb = -7, yb = -7;  // untouched when nothing is written
};

Ends fit(const std::vector<REAL>& x, const std::vector<REAL>& y) {
  Ends e;
  FitLineToPoints(x.data(), y.data(), static_cast<INTEGER>(x.size()), e.xa, e.ya, e.xb, e.yb);
  return e;
}

TEST(FitLineToPoints, EndsAreTheFeetOfTheExtremePoints) {
  struct Case {
    const char* name;
    std::vector<REAL> x, y;
    Ends want;
    REAL tol;
  };
  const std::vector<Case> cases = {
      // x on y (the y range is larger): exact points on y = 2x + 1.
      {"oblique, exact", {0, 2, 4, 6, 8, 10}, {1, 5, 9, 13, 17, 21}, {0, 1, 10, 21}, 1e-4f},
      // Scatter about y = 3 + 0.5 x that leaves the regression line there
      // (y on x): the ends are the feet of (0, 3.2) and (10, 8.2) on it.
      {"oblique with scatter", {0, 2.5f, 5, 7.5f, 10}, {3.2f, 4.05f, 5.5f, 6.55f, 8.2f}, {0.08f, 3.04f, 10.08f, 8.04f},
       1e-3f},
      {"north-south", {500, 500, 500, 500}, {0, 400, 1000, 700}, {500, 0, 500, 1000}, 1e-3f},
      {"east-west", {30, 0, 100, 60}, {300, 300, 300, 300}, {0, 300, 100, 300}, 1e-3f},
      // Map coordinates of millions of metres keep their metres.
      {"north-south far from the origin", {512345.0f, 512345.0f, 512345.0f}, {6001000.0f, 6003000.0f, 6002000.0f},
       {512345.0f, 6001000.0f, 512345.0f, 6003000.0f}, 0.5f},
      // A missing easting takes no part.
      {"missing value skipped", {0, 5, 1.0e20f, 10}, {0, 0, 50, 0}, {0, 0, 10, 0}, 1e-4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ends e = fit(c.x, c.y);
    EXPECT_NEAR(e.xa, c.want.xa, c.tol);
    EXPECT_NEAR(e.ya, c.want.ya, c.tol);
    EXPECT_NEAR(e.xb, c.want.xb, c.tol);
    EXPECT_NEAR(e.yb, c.want.yb, c.tol);
  }
}

TEST(FitLineToPoints, EndsLieOnTheLeastSquaresLine) {
  // Noisy stations running NNE: x regressed on y; each end is the foot of the
  // perpendicular from its extreme station, so the station-to-end vector is
  // perpendicular to the line.
  const std::vector<REAL> x = {100, 131, 149, 183, 196, 232};
  const std::vector<REAL> y = {0, 100, 200, 300, 400, 500};
  const Ends e = fit(x, y);
  const double dx = e.xb - e.xa, dy = e.yb - e.ya, len = std::hypot(dx, dy);
  EXPECT_GT(dy, 0.0);  // ordered by northing
  EXPECT_NEAR(((x[0] - e.xa) * dx + (y[0] - e.ya) * dy) / len, 0.0, 1e-2);
  EXPECT_NEAR(((x[5] - e.xb) * dx + (y[5] - e.yb) * dy) / len, 0.0, 1e-2);
  // The residuals across the line sum to zero (least squares, x on y).
  double sum = 0;
  for (std::size_t i = 0; i < x.size(); ++i) sum += x[i] - (e.xa + (y[i] - e.ya) * dx / dy);
  EXPECT_NEAR(sum, 0.0, 1e-2);
}

TEST(FitLineToPoints, NoLineWritesNothing) {
  const Ends none;
  struct Case {
    const char* name;
    std::vector<REAL> x, y;
  };
  const std::vector<Case> cases = {
      {"one point", {5}, {7}},
      {"all points equal", {5, 5, 5}, {7, 7, 7}},
      {"no point", {}, {}},
      {"nothing usable", {1.0e20f, 2.0e20f}, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ends e = fit(c.x, c.y);
    EXPECT_EQ(e.xa, none.xa);
    EXPECT_EQ(e.ya, none.ya);
    EXPECT_EQ(e.xb, none.xb);
    EXPECT_EQ(e.yb, none.yb);
  }
}

}  // namespace
