/*
 * Checks the float sorts. SORTXI orders keys ascending and moves each companion integer with its
 * key, and equal keys keep their order. SORTX sorts keys alone. A zero or negative count leaves
 * the data as it was.
 */
#include "WBRKLib/Sort.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace korveld;

TEST(SortReal, CompanionsFollowAndEqualKeysKeepOrder) {
  std::vector<float> a{3, 1, 2};
  std::vector<int> ib{10, 20, 30};
  SORTXI(a.data(), ib.data(), 3);
  EXPECT_EQ(a, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(ib, (std::vector<int>{20, 30, 10}));

  std::vector<float> eq{1, 1};
  std::vector<int> ie{7, 8};
  SORTXI(eq.data(), ie.data(), 2);
  EXPECT_EQ(ie, (std::vector<int>{7, 8}));

  std::vector<float> r{5, -1, 4, -1, 0};
  SORTX(r.data(), 5);
  EXPECT_EQ(r, (std::vector<float>{-1, -1, 0, 4, 5}));
  SORTX(r.data(), 0);
  SORTX(r.data(), -3);
}

// With NaN first, the keys end as 1, 2, NaN and the companions as 3, 2, 1, which is exactly a
// reversal of the input.
TEST(SortReal, NaNPairsAreExchangedAndTheSortEnds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> a{nan, 2, 1};
  std::vector<int> ib{1, 2, 3};
  SORTXI(a.data(), ib.data(), 3);
  EXPECT_EQ(a[0], 1.0f);
  EXPECT_EQ(a[1], 2.0f);
  EXPECT_TRUE(std::isnan(a[2]));
  EXPECT_EQ(ib, (std::vector<int>{3, 2, 1}));
}
