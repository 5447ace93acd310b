/*
 * Checks the array helpers against literal expected arrays: shifts that fill vacated places with
 * each type's empty value, adding with a floor, averages and RMS values that skip MISSING,
 * widening and narrowing of integer and logical arrays in place over shared storage, and the
 * range-wrapping and swapping word helpers. Each table row is one edge case (a shift of N or more
 * places, a length of 1 or less, NaN, an empty array), so a change in behaviour shows up as one
 * failing row.
 */
#include "WBRKLib/ArrayOps.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace korveld;

namespace {
// NaN is kept apart from MISSING because the reductions skip MISSING values but let NaN through to
// the result.
const float NaN = std::numeric_limits<float>::quiet_NaN();
}

// Each row shifts {1, 2, 3, 4, 5}: elements move by |ISHIFT| places and the vacated places become
// 0. When |ISHIFT| is N or more, including INT_MIN, or when N is 1 or less, the array is left as
// it was.
TEST(ArrayShift, RealShiftsAtBothEndsAndBeyond) {
  struct Case {
    int n, shift;
    std::vector<float> want;
  };
  const Case cases[] = {
      {5, -2, {3, 4, 5, 0, 0}},
      {5, 2, {0, 0, 1, 2, 3}},
      {5, -1, {2, 3, 4, 5, 0}},
      {5, 4, {0, 0, 0, 0, 1}},
      {5, -4, {5, 0, 0, 0, 0}},
      {5, 0, {1, 2, 3, 4, 5}},
      {5, 5, {1, 2, 3, 4, 5}},   // a shift by N places does not clear
      {5, -5, {1, 2, 3, 4, 5}},
      {5, 9, {1, 2, 3, 4, 5}},
      {5, INT_MIN, {1, 2, 3, 4, 5}},
      {1, 1, {1, 2, 3, 4, 5}},   // length 1 or less: nothing
      {0, -1, {1, 2, 3, 4, 5}},
      {-3, 1, {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    std::vector<float> a{1, 2, 3, 4, 5};
    SHIFTF(a.data(), c.n, c.shift);
    EXPECT_EQ(a, c.want) << "N=" << c.n << " ISHIFT=" << c.shift;
  }
}

// Passing &a[2] limits the shift to the N elements from that pointer. Here {3, 4, 5} becomes {0,
// 3, 4} and the 5 drops off; then {2, 0, 3, 4} shifted by -1 becomes {0, 3, 4, 0}.
TEST(ArrayShift, TailStretchLeavesTheHeadAlone) {
  std::vector<int> a{1, 2, 3, 4, 5};
  SHIFTI(&a[2], 3, 1);  // open place 3
  EXPECT_EQ(a, (std::vector<int>{1, 2, 0, 3, 4}));
  SHIFTI(&a[1], 4, -1);  // delete element 2
  EXPECT_EQ(a, (std::vector<int>{1, 0, 3, 4, 0}));
}

// The fill is a blank for characters, false for bool, LFALSE for stored INTEGER logicals, and 0
// for one-byte logicals and 16-bit integers.
TEST(ArrayShift, EachKindFillsWithItsOwnEmptyValue) {
  char c[] = "ABCD";
  SHIFTC(c, 4, 2);
  EXPECT_EQ(std::string(c, 4), "  AB");
  SHIFTC(c, 4, -3);
  EXPECT_EQ(std::string(c, 4), "B   ");

  bool l[] = {true, true, true};
  SHIFTL(l, 3, -1);
  EXPECT_TRUE(l[0] && l[1] && !l[2]);
  INTEGER ls[] = {LTRUE, LTRUE, LTRUE};
  SHIFTL(ls, 3, 1);
  EXPECT_EQ(ls[0], LFALSE);
  EXPECT_EQ(ls[2], LTRUE);

  std::int8_t l1[] = {-1, -1, -1};
  SHIFTL1(l1, 3, 2);
  EXPECT_EQ(l1[0], 0);
  EXPECT_EQ(l1[1], 0);
  EXPECT_EQ(l1[2], -1);

  std::int16_t i2[] = {7, 8, 9};
  SHIFTI2(i2, 3, -2);
  EXPECT_EQ(i2[0], 9);
  EXPECT_EQ(i2[1], 0);
  EXPECT_EQ(i2[2], 0);
}

// -5 + 1 = -4 is below the floor of 0, so it becomes 0. NaN fails every comparison, so it stays
// NaN.
TEST(ArrayAdd, FloorAppliesAfterTheAdditionAndKeepsNaN) {
  float x[] = {1, -5, NaN, MISSING};
  ADDTO(x, 4, 1.0f, 0.0f);
  EXPECT_EQ(x[0], 2.0f);
  EXPECT_EQ(x[1], 0.0f);
  EXPECT_TRUE(std::isnan(x[2]));
  EXPECT_EQ(x[3], MISSING + 1.0f);  // missing values are not skipped

  // Starting a row at the missing value: a large floor lifts every cell.
  float row[] = {0, 0};
  ADDTO(row, 2, 0.0f, MISSING);
  EXPECT_EQ(row[0], MISSING);

  // -7 + 1 = -6 is below the floor of -5 and is raised to -5.
  INTEGER k[] = {3, -7, INT_MAX};
  IADDTO(k, 3, 1, -5);
  EXPECT_EQ(k[0], 4);
  EXPECT_EQ(k[1], -5);
  EXPECT_EQ(k[2], -5);  // wraps to INT_MIN, then the floor
}

// Values such as 2e15 are skipped along with MISSING, while 1e10 is not. With no usable value, or
// an empty array, the average is 0.
TEST(ArrayReduce, MissingValuesSkippedNaNNever) {
  struct Case {
    std::vector<float> x;
    float avg;
  };
  const Case cases[] = {
      {{1, MISSING, 3}, 2.0f},
      {{MISSING}, 0.0f},
      {{MISSING, 2e15f}, 0.0f},
      {{1.0e10f, 0}, 5.0e9f},  // exactly 1e10 is a value
      {{}, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AVGOF(c.x.data(), static_cast<int>(c.x.size())), c.avg);
  }
  const float withNaN[] = {1, NaN, 3};
  EXPECT_TRUE(std::isnan(AVGOF(withNaN, 3)));
  EXPECT_TRUE(std::isnan(RMSOF(withNaN, 3)));

  // Only 3 and 4 count: (9 + 16) / 2 = 12.5, so the RMS is sqrt(12.5).
  const float r[] = {3, 4, MISSING};
  EXPECT_FLOAT_EQ(RMSOF(r, 3), std::sqrt(12.5f));
  const float allMissing[] = {MISSING, 5e20f};
  EXPECT_EQ(RMSOF(allMissing, 2), 0.0f);
  EXPECT_EQ(RMSOF(r, 0), 0.0f);

  // A negative count gives an empty sum of 0.
  const float s[] = {1, MISSING};
  EXPECT_EQ(SUMOF(s, 2), MISSING + 1.0f);  // the plain sum keeps them
  EXPECT_EQ(SUMOF(s, -1), 0.0f);
}

// Word 0 covers the bytes of halfwords 0 and 1, so an in-place widening must not overwrite a
// halfword before it has been read; this test checks that every value comes through.
TEST(ArrayWidth, ConversionsInPlaceOnSharedStorage) {
  // Four 32-bit words; the 16-bit values sit at the front of the same bytes.
  INTEGER words[4] = {0, 0, 0, 0};
  const std::int16_t narrow[4] = {-2, 3, INT16_MIN, 32767};
  std::memcpy(words, narrow, sizeof narrow);
  I2TOI4(reinterpret_cast<std::int16_t*>(words), words, 4);
  EXPECT_EQ(words[0], -2);
  EXPECT_EQ(words[1], 3);
  EXPECT_EQ(words[2], INT16_MIN);
  EXPECT_EQ(words[3], 32767);

  // Narrowing keeps only the low 16 bits, so 0x12345 is stored as 0x2345.
  words[1] = 0x12345;  // low 16 bits 0x2345
  I4TOI2(reinterpret_cast<std::int16_t*>(words), words, 4);
  std::int16_t back[4];
  std::memcpy(back, words, sizeof back);
  EXPECT_EQ(back[0], -2);
  EXPECT_EQ(back[1], 0x2345);
  EXPECT_EQ(back[2], INT16_MIN);
  EXPECT_EQ(back[3], 32767);

  // One-byte logicals use -1 for true and 0 for false; they widen to LTRUE/LFALSE and narrow back
  // unchanged.
  INTEGER lw[3] = {0, 0, 0};
  const std::int8_t l1[3] = {-1, 0, -1};
  std::memcpy(lw, l1, sizeof l1);
  L1TOL4(reinterpret_cast<std::int8_t*>(lw), lw, 3);
  EXPECT_EQ(lw[0], LTRUE);
  EXPECT_EQ(lw[1], LFALSE);
  EXPECT_EQ(lw[2], LTRUE);
  L4TOL1(reinterpret_cast<std::int8_t*>(lw), lw, 3);
  std::int8_t lb[3];
  std::memcpy(lb, lw, sizeof lb);
  EXPECT_EQ(lb[0], -1);
  EXPECT_EQ(lb[1], 0);
  EXPECT_EQ(lb[2], -1);
}

// Values above N are brought down by multiples of N into 1..N: 7 with N = 3 gives 1, 6 gives 3,
// and INT_MAX with N = 10 gives 7. Values at or below N, and any N of 0 or less, come back
// unchanged.
TEST(ArrayWords, NoMoreThanWrapsIntoRange) {
  struct Case {
    int i, n, want;
  };
  const Case cases[] = {
      {7, 3, 1}, {3, 3, 3}, {6, 3, 3}, {4, 3, 1}, {-4, 3, -4},
      {INT_MAX, 1, 1}, {INT_MAX, 10, 7}, {5, 0, 5}, {5, -2, 5},  // no endless loop
  };
  for (const Case& c : cases) EXPECT_EQ(NOMORETHAN(c.i, c.n), c.want) << c.i << " " << c.n;

  // SWAP also exchanges NaN values.
  float a = NaN, b = 2.0f;
  SWAP(a, b);
  EXPECT_EQ(a, 2.0f);
  EXPECT_TRUE(std::isnan(b));
}
