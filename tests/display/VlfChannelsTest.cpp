// The VLF channel transforms and the number and text helpers against
// hand-worked values, with missing readings.
#include "display/NumberText.h"
#include "display/VlfChannels.h"

#include "WBRKLib/Annotation.h"
#include "WBRKLib/GraphCanvas.h"
#include "store/ProfileRecords.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>

using namespace korveld;

namespace {

VlfGrid line(std::initializer_list<REAL> v) {
  VlfGrid g(static_cast<int>(v.size()), 1);
  g.V.assign(v);
  return g;
}

TEST(VlfChannels, FraserFilterOnFourReadingsAndMissingPairs) {
  const VlfGrid f = FraserFilter(line({1, 2, 3, 4}), false);
  EXPECT_EQ(f.V, (std::vector<REAL>{MISSING, -4, MISSING, MISSING}));
  EXPECT_EQ(FraserFilter(line({1, 2, 3, 4}), true)(2, 1), 4.0f);

  // A missing reading spoils the two values whose pairs hold it.
  const VlfGrid g = FraserFilter(line({1, 2, MISSING, 4, 5, 7}), false);
  EXPECT_EQ(g(2, 1), MISSING);
  EXPECT_EQ(g(3, 1), MISSING);
  EXPECT_EQ(g(4, 1), MISSING);  // (3rd + 4th) holds it too
  const VlfGrid h = FraserFilter(line({1, 2, 3, 4, 5, 7}), false);
  EXPECT_EQ(h(4, 1), (3.0f + 4) - (5 + 7));

  // Line by line: a second line is filtered on its own.
  VlfGrid two(4, 2);
  two.V = {1, 2, 3, 4, 10, 10, 1, 1};
  EXPECT_EQ(FraserFilter(two, false)(2, 2), 18.0f);
}

TEST(VlfChannels, CurrentDensityFilterAndSection) {
  const VlfGrid v = line({1, 2, 3, 4, 5, 6, 7});
  const std::vector<REAL> x = {0, 10, 20, 30, 40, 50, 60};
  // L = 0.102 + 0.59 * 2 + 0.561 * 3 = 2.965, R = 0.561 * 5 + 0.59 * 6 +
  // 0.102 * 7 = 7.059; at station 4: (L - R) / (3.14159 * 1 * (40 - 20)).
  const VlfGrid c = CurrentDensityFilter(v, false, 1, x);
  EXPECT_NEAR(c(4, 1), -4.094 / 62.8318, 1e-6);
  for (int k : {1, 2, 3, 5, 6, 7}) EXPECT_EQ(c(k, 1), MISSING) << k;
  EXPECT_NEAR(CurrentDensityFilter(v, true, 1, x)(4, 1), 4.094 / 62.8318, 1e-6);

  // NS must exceed 6C; a missing reading in the window gives no value.
  EXPECT_EQ(CurrentDensityFilter(line({1, 2, 3, 4, 5, 6}), false, 1, x)(4, 1), MISSING);
  EXPECT_EQ(CurrentDensityFilter(line({1, 2, 3, 4, 5, 6, MISSING}), false, 1, x)(4, 1), MISSING);
  // Two stations at one place leave the centre missing, never infinite.
  EXPECT_EQ(CurrentDensityFilter(v, false, 1, {0, 10, 20, 30, 20, 50, 60})(4, 1), MISSING);

  // Rows with C = D + E i, D and E raised to 1: row 0 is C = 1, row 1
  // (C = 2) needs more than 12 stations.
  const std::vector<VlfGrid> rows = CurrentDensitySection(v, 2, 0, -3, x);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].V, c.V);
  for (REAL r : rows[1].V) EXPECT_EQ(r, MISSING);
}

TEST(VlfChannels, AmplitudePhaseAndConversions) {
  const VlfGrid a = line({3, MISSING, 100, 0});
  const VlfGrid b = line({4, 1, 50, 0});
  const VlfGrid amp = VlfAmplitude(a, b);
  EXPECT_FLOAT_EQ(amp(1, 1), 5.0f);
  EXPECT_EQ(amp(2, 1), MISSING);
  EXPECT_FLOAT_EQ(amp(4, 1), 1.0e-15f);
  EXPECT_NEAR(VlfPhase(a, b)(1, 1), 0.9272952, 1e-6);
  EXPECT_EQ(VlfPhase(a, b)(2, 1), MISSING);

  REAL av[3] = {3, MISSING, -1}, bv[3] = {4, 2, 0};
  AmpPhaseInPlace(av, bv, 3);
  EXPECT_FLOAT_EQ(av[0], 5.0f);
  EXPECT_NEAR(bv[0], 0.9272952, 1e-6);
  EXPECT_EQ(av[1], MISSING);
  EXPECT_EQ(bv[1], MISSING);
  EXPECT_FLOAT_EQ(av[2], 1.0f);
  EXPECT_NEAR(bv[2], 3.1415927, 1e-6);

  EXPECT_NEAR(PercentToDegrees(a, b)(3, 1), 57.296 * std::atan(1.0), 1e-4);  // 100 % is 45 degrees
  EXPECT_EQ(PercentToDegrees(a, b)(2, 1), MISSING);
  EXPECT_FLOAT_EQ(PercentToFraction(a, b)(3, 1), 0.5f);
  EXPECT_EQ(PercentToFraction(a, b)(2, 1), MISSING);
  EXPECT_FLOAT_EQ(FractionToPercent(line({0.25f, MISSING}))(1, 1), 25.0f);
  EXPECT_EQ(FractionToPercent(line({0.25f, MISSING}))(2, 1), MISSING);
  EXPECT_NEAR(DegreesToPercent(line({45}))(1, 1), 100.0 * std::tan(45.0 / 57.296), 1e-3);
  EXPECT_EQ(DegreesToPercent(line({1.0e10f}))(1, 1), MISSING);  // 1e10 counts as missing
}

TEST(VlfChannels, ChannelsComeFromTheProfilesReadingGrid) {
  Profile P;
  ASSERT_TRUE(P.GRIDINPH.allocate(2, 1, 1.5f));
  ASSERT_TRUE(P.GRIDQUAD.allocate(2, 1, -2.5f));
  ASSERT_TRUE(P.GRIDVAL3.allocate(2, 1, std::bit_cast<INTEGER>(19.8f)));
  ASSERT_TRUE(P.PLINSTAT.allocate(2, 25.0f));
  const VlfGridSet set = VlfGridSetOf(P);
  EXPECT_EQ(set.X, (std::vector<REAL>{25, 25}));
  struct Case {
    int code;
    REAL value;
  } cases[] = {{-1, 1.5f}, {0, 1.5f}, {1, 1.5f}, {-7, 1.5f}, {-2, -2.5f}, {2, -2.5f}, {17, -2.5f}, {18, 19.8f}, {19, -2.5f}};
  for (const Case& c : cases) EXPECT_EQ(GetVlfChannel(set, c.code)(2, 1), c.value) << c.code;
  EXPECT_EQ(VlfGridSetOf(Profile()).FIRST.NS, 0);
}

// --- number and text helpers -------------------------------------------------

TEST(NumberText, RangeFormatsDecimalsSplitsAndSectors) {
  EXPECT_EQ(MakeRangeFormat(12.5f, -3.2f, 10, 5, 3, false), "F10. 3");
  EXPECT_EQ(MakeRangeFormat(12.5f, -3.2f, 10, 5, 3, true), "(F10. 3)");
  EXPECT_EQ(MakeRangeFormat(123456.0f, 0.0f, 8, 4, 2, false), "F 8. 1");  // no decimal fits: one more
  EXPECT_EQ(MakeRangeFormat(1.0e7f, 0.0f, 8, 4, 2, false), "1PE 8. 2");
  EXPECT_EQ(MakeRangeFormat(-1.0e7f, 0.0f, 10, 6, 2, false), "F10. 0");  // the sign still fits
  EXPECT_EQ(MakeRangeFormat(-1.0e7f, 0.0f, 9, 6, 2, false), "1PE 9. 2");
  EXPECT_EQ(MakeRangeFormat(99999.5f, 0.0f, 10, 6, 2, false), "F10. 1");  // mantissa above 9.9999
  EXPECT_EQ(MakeRangeFormat(0.0f, 0.0f, 6, 3, 2, false), "F 6. 2");

  EXPECT_EQ(DecimalsForWidth(-50, 800, 8), 4);
  EXPECT_EQ(DecimalsForWidth(-150, 800, 8), 3);
  EXPECT_EQ(DecimalsForWidth(0, 12345, 8), 2);
  EXPECT_EQ(DecimalsForWidth(0, 1.0e8f, 8), 0);

  REAL v = -1234.5f, mant = 0;
  bool neg = false;
  INTEGER expo = 0;
  SplitDecimal(v, neg, mant, expo);
  EXPECT_TRUE(neg);
  EXPECT_EQ(v, 1234.5f);
  EXPECT_FLOAT_EQ(mant, 1.2345f);
  EXPECT_EQ(expo, 3);
  v = 0.00012f;
  SplitDecimal(v, neg, mant, expo);
  EXPECT_FALSE(neg);
  EXPECT_FLOAT_EQ(mant, 1.2f);
  EXPECT_EQ(expo, -4);
  v = 1.0e-31f;
  SplitDecimal(v, neg, mant, expo);
  EXPECT_EQ(mant, 0.0f);
  EXPECT_EQ(expo, 0);

  REAL amp = -1, phase = -1;
  AmpPhase(0, 0, amp, phase);
  EXPECT_EQ(amp, 0.0f);
  EXPECT_EQ(phase, 0.0f);
  AmpPhase(-3, 4, amp, phase);
  EXPECT_FLOAT_EQ(amp, 5.0f);
  EXPECT_NEAR(phase, std::atan2(4.0, -3.0), 1e-6);

  struct Sector {
    REAL az;
    const char* text;
  } sectors[] = {{44, "NE"}, {67.5f, "E "}, {-40, "NW"}, {0, "N "}, {359, "N "}, {-180, "S "}, {810, "E "},
                 {-315, "NE"}, {-337.5f, "N "}, {22.4f, "N "}, {-22.5f, "NW"}};
  for (const Sector& s : sectors) EXPECT_EQ(CompassSector(s.az), s.text) << s.az;
}

class FitText : public graphtest::GraphCanvasTest {};

TEST_F(FitText, TextShrinksToTheSpaceAndIsCentred) {
  // "ABCDE" at 0.5 would be 2.15 wide; 0.9 of the space 1..2 holds it at
  // 0.5 * 0.9 / 2.15, starting at (1 + 2 - 0.9) / 2.
  FitTextAlongX("ABCDE", 5, 1, 2, 3, 0.5f);
  const REAL h = 0.5f * 0.9f / 2.15f;
  SYMBOL(1.05f, 3, h, "ABCDE", 0, 5);
  // Room enough: the height stays, the width 0.86 * 2 * 0.2 is centred.
  FitTextAlongX("XY", 2, 0, 6, 1, 0.2f);
  SYMBOL((6 - 0.344f) / 2, 1, 0.2f, "XY", 0, 2);
  // Along y at 90 degrees, 1.5 heights left of X.
  FitTextAlongY("ABCDE", 5, 1, 2, 4, 0.5f);
  SYMBOL(4 - 1.5f * h, 1.05f, h, "ABCDE", 90, 5);
  // Nothing for no characters or no height.
  FitTextAlongX("Z", 0, 0, 1, 1, 0.2f);
  FitTextAlongY("Z", 1, 0, 1, 1, 0.0005f);

  const auto t = texts();
  ASSERT_EQ(t.size(), 6u);
  for (std::size_t i = 0; i < 6; i += 2) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t[i].text, t[i + 1].text);
    EXPECT_NEAR(t[i].at.x, t[i + 1].at.x, 1e-5);
    EXPECT_NEAR(t[i].at.y, t[i + 1].at.y, 1e-5);
    EXPECT_NEAR(t[i].height, t[i + 1].height, 1e-6);
    EXPECT_EQ(t[i].angle, t[i + 1].angle);
  }
}

}  // namespace
