/*
 * Checks the table routines against small hand-built cases. These cover linear interpolation in
 * float, double and integer tables, insertion places and shifting inserts in ordered lists,
 * nearest-entry searches, a bubble sort that carries companion arrays, and packed yyyymmdd dates.
 * TERPOL remembers an interval between calls, so in RememberedIntervalNeverMisleadsOrOverruns the
 * order of the calls is part of what is checked.
 */
#include "WBRKLib/Tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace korveld;

namespace {
const float NaN = std::numeric_limits<float>::quiet_NaN();

// The count comes from x, so y must hold at least as many ordinates.
float terpol(const std::vector<float>& x, const std::vector<float>& y, float xp) {
  return TERPOL(x.data(), y.data(), static_cast<int>(x.size()), xp);
}
}  // namespace

TEST(TableInterpolation, MissingOrdinatesAndTheEnds) {
  // The last ordinate is MISSING: 5 interpolates halfway to 50, from 14 to 16 the answer switches
  // from Y(2)=100 to MISSING as the nearer end changes, and points outside the table take the end
  // ordinate.
  const std::vector<float> x{0, 10, 20}, y{0, 100, MISSING};
  struct Case {
    float xp, want;
  };
  const Case cases[] = {
      {5, 50},       {16, MISSING}, {14, 100}, {15, 100},  // a tie takes Y(k)
      {25, MISSING}, {20, MISSING}, {-5, 0},   {0, 0},     {10, 100},
  };
  for (const Case& c : cases) EXPECT_EQ(terpol(x, y, c.xp), c.want) << c.xp;

  // 5 lies between 10 and 0, halfway from Y(2)=2 to Y(3)=3.
  EXPECT_FLOAT_EQ(terpol({20, 10, 0}, {1, 2, 3}, 5), 2.5f);  // descending
  // Outside a descending table the end ordinate is returned: 30 is above X(1), -1 is below X(3).
  EXPECT_EQ(terpol({20, 10, 0}, {1, 2, 3}, 30), 1.0f);
  EXPECT_EQ(terpol({20, 10, 0}, {1, 2, 3}, -1), 3.0f);
  EXPECT_EQ(terpol({4}, {7}, 100), 7.0f);
  // An empty table gives 0 even with null pointers.
  EXPECT_EQ(TERPOL(nullptr, nullptr, 0, 1.0f), 0.0f);
  EXPECT_TRUE(std::isnan(terpol(x, {0, 1, 2}, NaN)));
}

TEST(TableInterpolation, StepInTheTableUsesTheIntervalThatHoldsThePoint) {
  // A repeated abscissa: the breakpoint nearest 9 is the start of the step,
  // whose zero-width interval must not be used (it divides by zero).
  const std::vector<float> x{0, 10, 10, 20}, y{0, 10, 20, 30};
  // 9 lies in [0,10]; 11 lies in [10,20], whose ordinates run from 20 to 30.
  EXPECT_FLOAT_EQ(terpol(x, y, 9), 9.0f);
  EXPECT_FLOAT_EQ(terpol(x, y, 11), 21.0f);
  EXPECT_FLOAT_EQ(terpol(x, y, 1), 1.0f);
}

TEST(TableInterpolation, RememberedIntervalNeverMisleadsOrOverruns) {
  std::vector<float> x(10), y(10);
  for (int i = 0; i < 10; ++i) {
    x[i] = static_cast<float>(i);
    y[i] = 2.0f * i;
  }
  // Jumps back and forth: each call must find its own interval.
  for (float xp : {7.5f, 2.5f, 7.2f, 8.9f, 6.1f, 0.5f, 8.5f}) EXPECT_FLOAT_EQ(terpol(x, y, xp), 2 * xp);
  // The remembered interval (8) lies beyond a shorter table that comes next;
  // the vectors are sized exactly, so a read past them shows under ASan.
  EXPECT_FLOAT_EQ(terpol(x, y, 8.5f), 17.0f);
  // Right after the ten-point calls, 2.5 must land in [2,3] of this four-point table to give 25.
  EXPECT_FLOAT_EQ(terpol({0, 1, 2, 3}, {0, 10, 20, 30}, 2.5f), 25.0f);
  EXPECT_FLOAT_EQ(terpol({0, 1, 2, 3}, {0, 10, 20, 30}, 0.5f), 5.0f);
}

// DTERPOL also writes the 1-based lower end of the interval to k, which starts at -7 so an
// unwritten k fails: -1 gives k 1, 35 gives k 4 and Y(4), and 21 and 29 share interval 3 but take
// the nearer ordinate, 2 or MISSING.
TEST(TableInterpolation, DoubleVariantReportsTheInterval) {
  const std::vector<double> x{0, 10, 20, 30};
  const std::vector<float> y{0, 1, 2, MISSING};
  struct Case {
    double xp;
    float want;
    int k;
  };
  const Case cases[] = {
      {-1, 0, 1}, {35, MISSING, 4}, {15, 1.5f, 2}, {21, 2, 3}, {29, MISSING, 3}, {5, 0.5f, 1},
  };
  for (const Case& c : cases) {
    INTEGER k = -7;
    EXPECT_FLOAT_EQ(DTERPOL(x.data(), y.data(), 4, c.xp, k), c.want) << c.xp;
    EXPECT_EQ(k, c.k) << c.xp;
  }
  INTEGER k = -7;
  EXPECT_EQ(DTERPOL(x.data(), y.data(), 0, 5.0, k), 0.0f);
  EXPECT_EQ(k, 0);
}

TEST(TableInterpolation, IntegerVariantRoundsHalfAwayFromZero) {
  const std::vector<int> x{0, 2, 4};
  // At 1, halfway from 0 to 1, 0.5 rounds to 1 and -0.5 rounds to -1.
  EXPECT_EQ(ITERPOL(x.data(), std::vector<int>{0, 1, 1}.data(), 3, 1), 1);
  EXPECT_EQ(ITERPOL(x.data(), std::vector<int>{0, -1, -1}.data(), 3, 1), -1);
  EXPECT_EQ(ITERPOL(x.data(), std::vector<int>{0, 10, 30}.data(), 3, 3), 20);
  // Distances of 1e9 or more: no nearest breakpoint, and no overflow.
  const std::vector<int> big{0, 2000000000}, val{0, 2000000000};
  EXPECT_EQ(ITERPOL(big.data(), val.data(), 2, 1000000000), 1000000000);
  const std::vector<int> wide{-2000000000, 2000000000}, small{0, 4};
  // The span of 4e9 does not fit an int; 0 sits at the midpoint, halfway from 0 to 4.
  EXPECT_EQ(ITERPOL(wide.data(), small.data(), 2, 0), 2);
}

// INSERT gives 0 for a value already present, while INSERTS still gives a 1-based place; both
// follow the list's direction, and an empty list gives 1.
TEST(OrderedList, InsertionPlaces) {
  struct Case {
    std::vector<float> list;
    float v;
    int insert, inserts;
  };
  const Case cases[] = {
      {{1, 3, 5}, 4, 3, 3}, {{1, 3, 5}, 3, 0, 2}, {{1, 3, 5}, 6, 4, 4}, {{1, 3, 5}, 0, 1, 1},
      {{1, 3, 5}, 1, 0, 1}, {{1, 3, 5}, 5, 0, 4}, {{1, 3, 5}, 2, 2, 2},
      {{5, 3, 1}, 4, 2, 2}, {{5, 3, 1}, 6, 1, 1}, {{5, 3, 1}, 0, 4, 4}, {{5, 3, 1}, 3, 0, 2},
      {{2}, 1, 1, 1},       {{2}, 2, 0, 1},       {{2}, 3, 2, 2},       {{}, 9, 1, 1},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.list.size());
    EXPECT_EQ(INSERT(c.list.data(), n, c.v), c.insert) << "INSERT " << c.v;
    EXPECT_EQ(INSERTS(c.list.data(), n, c.v), c.inserts) << "INSERTS " << c.v;
  }
}

TEST(OrderedList, FilledHeadInsertionAndNearest) {
  struct Count {
    std::vector<float> a;
    int want;
  };
  const Count counts[] = {
      {{1, 2, MISSING, 4}, 2}, {{MISSING, 1}, 0}, {{1, 2}, 2}, {{1, NaN, 3}, 1},
      {{9e19f, 1e21f}, 1},     {{}, 0},
  };
  // The count stops at the first MISSING, NaN or 1e21 entry.
  for (const Count& c : counts) EXPECT_EQ(KOUNTEM(c.a.data(), static_cast<int>(c.a.size())), c.want);

  std::vector<float> f{1, 2, 3};
  // 9 goes in at place 2 of 3 and the last entry drops off; place 3 overwrites the last entry.
  INSRTF(f.data(), 2, 3, 9);
  EXPECT_EQ(f, (std::vector<float>{1, 9, 2}));
  INSRTF(f.data(), 3, 3, 7);
  EXPECT_EQ(f, (std::vector<float>{1, 9, 7}));
  // Places 0 and 4 lie outside 1..3 and change nothing.
  INSRTF(f.data(), 0, 3, 5);
  INSRTF(f.data(), 4, 3, 5);
  EXPECT_EQ(f, (std::vector<float>{1, 9, 7}));
  std::string s = "ABC";
  INSRTC(s.data(), 1, 3, 'X');
  EXPECT_EQ(s, "XAB");
  bool l[] = {true, true};
  INSRTL(l, 1, 2, false);
  EXPECT_TRUE(!l[0] && l[1]);

  const float line[] = {1, 5, 9};
  // The 1-based index of the nearest entry: 4 is 1 from 5 and 3 from 1.
  EXPECT_EQ(NEARIV(4, line, 3), 2);
  EXPECT_EQ(NEARIV(3, line, 3), 1);  // the first of equal distances
  EXPECT_EQ(NEARIV(3, line, 0), -1);
  const float far[] = {1e21f};
  // The 1e21 entry is not chosen, so the result is -1, as for an empty list.
  EXPECT_EQ(NEARIV(0, far, 1), -1);
  // INDEXX takes the list first and the value last, and gives 0 rather than -1 for an empty list.
  EXPECT_EQ(INDEXX(line, 3, 4), 2);
  EXPECT_EQ(INDEXX(line, 3, 3), 1);
  EXPECT_EQ(INDEXX(line, 0, 3), 0);
  const float holey[] = {NaN, 8, 2};
  EXPECT_EQ(INDEXX(holey, 3, 1), 3);  // NaN distances never win
}

TEST(OrderedList, BubbleSortCarriesActiveCompanions) {
  std::vector<float> a{3, 1, 2, 1};
  std::vector<int> b{10, 20, 30, 40};
  std::vector<float> c{0.3f, 0.1f, 0.2f, 0.4f};
  // A is the sort key; with NARR 2, B follows each swap, while C is passed but stays put.
  ORDER5(a.data(), b.data(), c.data(), nullptr, nullptr, 4, 2);  // only B moves
  EXPECT_EQ(a, (std::vector<float>{1, 1, 2, 3}));
  EXPECT_EQ(b, (std::vector<int>{20, 40, 30, 10}));  // equal keys keep their order
  EXPECT_EQ(c, (std::vector<float>{0.3f, 0.1f, 0.2f, 0.4f}));

  std::vector<float> a2{2, 1}, c2{5, 6}, d2{7, 8}, e2{9, 0};
  std::vector<int> b2{1, 2};
  ORDER5(a2.data(), b2.data(), c2.data(), d2.data(), e2.data(), 2, 9);
  // NARR 9 carries every companion, so E swaps with the key.
  EXPECT_EQ(e2, (std::vector<float>{0, 9}));
  ORDER5(a2.data(), nullptr, nullptr, nullptr, nullptr, 2, 0);  // NARR 0: nothing
  std::vector<float> u{2, 1};
  ORDER5(u.data(), nullptr, nullptr, nullptr, nullptr, 2, 0);
  EXPECT_EQ(u, (std::vector<float>{2, 1}));
}

TEST(PackedDates, PackingDayNumbersAndElapsedTime) {
  // Two-digit years become 1999, 2005 and 1970; a four-digit year is kept.
  EXPECT_EQ(MONTHDAYYEARIN(99, 12, 31), 19991231);
  EXPECT_EQ(MONTHDAYYEARIN(5, 1, 2), 20050102);
  EXPECT_EQ(MONTHDAYYEARIN(70, 1, 1), 19700101);
  EXPECT_EQ(MONTHDAYYEARIN(1850, 6, 1), 18500601);
  INTEGER y = 0, m = 0, d = 0;
  MONTHDAYYEAROUT(20040229, y, m, d);
  EXPECT_EQ(y, 2004);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(d, 29);

  struct Day {
    int y, m, d, want;
  };
  // 1 March is day 61 in a leap year; month 0 gives the day alone, and month 13 counts as December
  // (335).
  const Day days[] = {
      {2004, 3, 1, 61}, {2003, 3, 1, 60}, {4, 3, 1, 61},      {2004, 2, 29, 60},
      {2003, 0, 5, 5},  {2003, 13, 1, 335}, {1900, 3, 1, 61},  // divisible by 4 here
  };
  for (const Day& c : days) EXPECT_EQ(IDAYOFYEAR(c.y, c.m, c.d), c.want) << c.y << "-" << c.m;

  struct Since {
    int y, base, want;
  };
  // These are days from 1 January of base to 1 January of y, or 0 when y is earlier. Unlike
  // IDAYOFYEAR, 1900 is not a leap year here: 1900..2000 gives 36524 and 400 years give 146097.
  // Year 5 means 2005, so five years with 2000 and 2004 leap give 1827.
  const Since since[] = {
      {2001, 2000, 366}, {1901, 1900, 365}, {1990, 1990, 0}, {1980, 1990, 0},
      {2000, 1900, 36524}, {5, 2000, 1827}, {2001, 1601, 146097},
  };
  for (const Since& c : since) EXPECT_EQ(IDAYSSINCE(c.y, c.base), c.want) << c.y << " " << c.base;

  // The second word is hhmmss, so 10203 is 3723 seconds; 20000301 is 10957 days to 2000 plus 60
  // for January and February.
  EXPECT_EQ(TIMESINCE1970(19700102, 1), 86401.0);
  EXPECT_EQ(TIMESINCE1990(19900101, 0), 0.0);
  EXPECT_EQ(TIMESINCE1990(19910101, 10203), 365.0 * 86400 + 3723);
  EXPECT_EQ(TIMESINCE1970(20000301, 0), (10957.0 + 60) * 86400);
}
