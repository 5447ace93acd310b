#include "WBRKLib/Solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace korveld;

TEST(Solve, TwoByTwoLeavesIdentityAndSolution) {
  std::vector<float> a{2, 1, 1, 3, 3, 5};  // 2x + y = 3, x + 3y = 5
  SOLVE(a.data(), 2, 1);
  EXPECT_EQ(a[0], 1.0f);
  EXPECT_EQ(a[1], 0.0f);
  EXPECT_EQ(a[2], 0.0f);
  EXPECT_EQ(a[3], 1.0f);
  EXPECT_FLOAT_EQ(a[4], 0.8f);
  EXPECT_FLOAT_EQ(a[5], 1.4f);
}

TEST(Solve, SeveralRightHandSidesStoredEquationByEquation) {
  // Coefficients row by row, then per equation the two right-hand sides:
  // solutions (1, 2, 3) and (-1, 0, 4).
  const float m[3][3] = {{4, 1, 2}, {1, 5, 1}, {2, 1, 6}};
  const float x1[3] = {1, 2, 3}, x2[3] = {-1, 0, 4};
  std::vector<float> a(3 * 5);
  for (int i = 0; i < 3; ++i) {
    float b1 = 0, b2 = 0;
    for (int j = 0; j < 3; ++j) {
      a[i * 3 + j] = m[i][j];
      b1 += m[i][j] * x1[j];
      b2 += m[i][j] * x2[j];
    }
    a[9 + i * 2] = b1;
    a[9 + i * 2 + 1] = b2;
  }
  SOLVE(a.data(), 3, 2);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_EQ(a[i * 3 + j], i == j ? 1.0f : 0.0f);
    EXPECT_NEAR(a[9 + i * 2], x1[i], 1e-5);
    EXPECT_NEAR(a[9 + i * 2 + 1], x2[i], 1e-5);
  }
}

TEST(Solve, OneEquationDividesTheRightHandSides) {
  std::vector<float> a{4, 8, -12};
  SOLVE(a.data(), 1, 2);
  EXPECT_EQ(a, (std::vector<float>{1, 2, -3}));
}

TEST(Solve, SmallPivotStopsSilentlyWhereTheEliminationStands) {
  // A zero first pivot: nothing changes.
  std::vector<float> zero{0, 1, 1, 3, 3, 5};
  const std::vector<float> zeroBefore = zero;
  SOLVE(zero.data(), 2, 1);
  EXPECT_EQ(zero, zeroBefore);

  // Pivot magnitudes just below and above 1e-10.
  std::vector<float> below{5e-11f, 1};
  SOLVE(below.data(), 1, 1);
  EXPECT_EQ(below[1], 1.0f);
  std::vector<float> above{2e-10f, 1};
  SOLVE(above.data(), 1, 1);
  EXPECT_EQ(above[0], 1.0f);

  // A singular system: the first row is reduced, the second cleared, and the
  // back substitution never runs (the vectors are sized exactly, so any
  // access outside them shows under the address sanitizer).
  std::vector<float> sing{2, 4, 1, 2, 6, 3};  // 2x + 4y = 6, x + 2y = 3
  SOLVE(sing.data(), 2, 1);
  EXPECT_EQ(sing, (std::vector<float>{1, 2, 0, 0, 3, 0}));

  // A NaN pivot passes the test; the results are then not numbers.
  std::vector<float> nan{std::numeric_limits<float>::quiet_NaN(), 1, 1, 3, 3, 5};
  SOLVE(nan.data(), 2, 1);
  EXPECT_TRUE(std::isnan(nan[4]));
}

TEST(Solve, DegenerateSizesTouchNothing) {
  std::vector<float> a{7};
  SOLVE(a.data(), 0, 1);
  SOLVE(a.data(), -2, 3);
  EXPECT_EQ(a[0], 7.0f);
  std::vector<float> m{2, 0, 0, 4};  // no right-hand side
  SOLVE(m.data(), 2, 0);
  EXPECT_EQ(m, (std::vector<float>{1, 0, 0, 1}));
}

TEST(SolverDot, StridedDotProduct) {
  const float a[] = {1, 100, 2, 100, 3, 100};
  const float b[] = {4, 5, 6};
  EXPECT_EQ(XTY(a, 2, b, 1, 3), 1 * 4 + 2 * 5 + 3 * 6);
  EXPECT_EQ(XTY(a, 2, b, 1, 0), 0.0f);
  EXPECT_EQ(XTY(a, 2, b, 1, -1), 0.0f);
  // A row of a 2x3 matrix stored column by column (leading dimension 2).
  const float colMajor[] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(XTY(colMajor + 1, 2, colMajor + 1, 2, 3), 2 * 2 + 4 * 4 + 6 * 6);

  float v[] = {1, 2, 3};
  const float u[] = {1, 1, 1};
  VMXU(v, 2.0f, u, 3);
  EXPECT_EQ(v[2], 1.0f);
}

TEST(SolverRegional, LagrangePolynomial) {
  const float x[] = {0, 1, 2};
  const float y[] = {1, 3, 7};
  EXPECT_FLOAT_EQ(FLAGRI(x, y, 3.0f, 3), 13.0f);
  EXPECT_EQ(FLAGRI(x, y, 1.0f, 3), 3.0f);   // a control point itself
  EXPECT_FLOAT_EQ(FLAGRI(x, y, 0.5f, 2), 2.0f);  // a line through two points
  EXPECT_EQ(FLAGRI(x, y, 5.0f, 1), 1.0f);
  EXPECT_EQ(FLAGRI(x, y, 5.0f, 0), 0.0f);
}
