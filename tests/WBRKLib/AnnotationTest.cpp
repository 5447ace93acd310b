// Text and number annotation on the recording canvas, and MAKNUM's formatting.
#include "WBRKLib/Annotation.h"

#include "GraphCanvas.h"
#include "WBRKLib/Strings.h"

#include <cmath>
#include <cstring>
#include <string>

using namespace korveld;
using graphtest::GraphCanvasTest;

namespace {

class Annotation : public GraphCanvasTest {
protected:
  void SetUp() override {
    GraphCanvasTest::SetUp();
    PLOTXY(2, 3, -3);  // texts are placed relative to the pen origin
  }
};

}  // namespace

TEST_F(Annotation, SymbolStandsHalfAHeightAboveItsPointOthersOnIt) {
  SYMBOL(1, 1, 0.2f, "ABC", 0, 3);
  SYMBOR(1, 1, 0.2f, "ABC", 0, 3);
  CENTSY(1, 1, 0.2f, "ABC", 0, 3);
  const auto t = texts();
  ASSERT_EQ(t.size(), 3u);
  // Page positions: origin (2, 3) plus (1, 1); SYMBOL 0.1 higher.
  const double want[3][2] = {{3, 4.1}, {3, 4}, {3, 4}};
  const int just[3] = {0, 2, 1};
  // Character width 0.0108 * 4H (0.0114 * 4H centred) and height 0.04 * 4H
  // of the 10 x 8 area.
  const double width[3] = {0.0108 * 0.8 * 10, 0.0108 * 0.8 * 10, 0.0114 * 0.8 * 10};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t[i].text, "ABC");
    EXPECT_NEAR(t[i].at.x, want[i][0], 1e-5);
    EXPECT_NEAR(t[i].at.y, want[i][1], 1e-5);
    EXPECT_EQ(t[i].justification, just[i]);
    EXPECT_NEAR(t[i].width, width[i], 1e-6);
    EXPECT_NEAR(t[i].height, 0.04 * 0.8 * 8, 1e-6);
  }
}

TEST_F(Annotation, SymbolTurnsItsShiftWithTheTextRoutinesOwnDegreesPerRadian) {
  // At 180 degrees the shift of H/2 points along (sin A, cos A) with
  // A = 180 / 57.293, a little off pi: x moves by 2 * sin(A) = -3e-4.
  const double H = 4;
  for (double angle : {30.0, 90.0, 180.0}) {
    SCOPED_TRACE(angle);
    clearRecord();
    SYMBOL(1, 1, static_cast<REAL>(H), "X", static_cast<REAL>(angle), 1);
    const auto t = texts();
    ASSERT_EQ(t.size(), 1u);
    const double a = angle / 57.293;
    EXPECT_NEAR(t[0].at.x, 3 + H / 2 * std::sin(a), 2e-5);
    EXPECT_NEAR(t[0].at.y, 4 + H / 2 * std::cos(a), 2e-5);
    EXPECT_DOUBLE_EQ(t[0].angle, angle);
  }
  // With the 57.296 of the rest of the program it would stand 3e-4 further
  // right, at 3 + 2.4e-5.
  EXPECT_LT(texts()[0].at.x, 3 - 2e-4);
}

TEST_F(Annotation, NothingDrawnForNoCharacters) {
  SYMBOL(0, 0, 0.2f, "A", 0, 0);
  SYMBOR(0, 0, 0.2f, "A", 0, -1);
  CENTSY(0, 0, 0.2f, "A", 0, 0);
  CENTSYLIMIT(0, 0, 0.2f, "A", 0, 0, 1);
  NUMBER(0, 0, 0.2f, 0, 0, 2);  // a number always has characters
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(texts()[0].text, "0.00");
  EXPECT_EQ(STRINGWIDTH(0.2f, "A", 0, 0), 0.0f);
}

TEST_F(Annotation, CentredTextShrinksToItsLimit) {
  CENTSYLIMIT(0, 0, 0.2f, "ABCDEFGHIJ", 0, 10, 0.5f);  // 10 * 0.5 * 0.2 = 1 > 0.5: H = 0.1
  CENTSYLIMIT(0, 0, 0.2f, "ABCDEFGHIJ", 0, 10, 1.0f);  // fits
  const auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_NEAR(t[0].height, 0.04 * 0.4 * 8, 1e-6);
  EXPECT_NEAR(t[1].height, 0.04 * 0.8 * 8, 1e-6);
  EXPECT_EQ(t[0].justification, 1);
}

TEST_F(Annotation, TextScaleMovesAndGrowsTheText) {
  SET_SCL(2, 2);
  SYMBOR(1, 1, 0.2f, "A", 0, 1);
  SET_SCL(0, 1);  // off again
  SYMBOR(1, 1, 0.2f, "A", 0, 1);
  const auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_NEAR(t[0].at.x, 6, 1e-5);
  EXPECT_NEAR(t[0].at.y, 8, 1e-5);
  EXPECT_NEAR(t[0].height, 0.04 * 1.6 * 8, 1e-6);
  EXPECT_NEAR(t[1].at.x, 3, 1e-5);
}

TEST_F(Annotation, StringWidthIsTheKitLengthAtFortyThreeHundredthsOfTheHeight) {
  // The scripted kit measures one character width per character.
  EXPECT_NEAR(STRINGWIDTH(0.5f, "12345", 0, 5), 5 * 0.43 * 0.5, 1e-6);
  EXPECT_NEAR(STRINGWIDTH(0.5f, "12345", 0, 2), 2 * 0.43 * 0.5, 1e-6);
}

TEST_F(Annotation, NumbersAreWrittenWithTheirDecimalsAndPlacedLikeText) {
  NUMBER(1, 1, 0.2f, 3.0f, 0, -1);     // whole number, no point
  NUMBER(1, 1, 0.2f, 2.5f, 0, 1);
  CENTNM(1, 1, 0.2f, -12.345f, 0, 2);
  const auto t = texts();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].text, "3");
  EXPECT_NEAR(t[0].at.y, 4.1, 1e-5);  // as SYMBOL
  EXPECT_EQ(t[1].text, "2.5");
  EXPECT_EQ(t[2].text, "-12.35");
  EXPECT_EQ(t[2].justification, 1);
  EXPECT_NEAR(t[2].at.y, 4, 1e-5);  // as CENTSY
}

TEST(MakeNumber, FormatsAsATable) {
  struct Case {
    float value;
    int nd, lstr;
    const char* text;
    int ndOut;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {3.14159f, 2, 20, "3.14", 4},
      {3.14159f, 0, 20, "3.", 2},
      {3.14159f, -1, 20, "3.", 1},  // STR(1:1) is the number without its point
      {3.14159f, 12, 20, "3.141590118", 11},  // at most 9 decimals
      {-0.5f, 1, 20, "-0.5", 4},
      {0.0f, 0, 20, "0.", 2},
      {1234.5678f, 2, 20, "1234.57", 7},
      {-12.0f, -3, 20, "-12.", 3},
      {123456.0f, 1, 4, "1234", 4},  // cut to LSTR
      {1.0e20f, 0, 30, "100000002004087734272.", 22},  // the float's exact value
      {-1.0e38f, 9, 20, "********************", 20},  // 49 characters do not fit 48
      {nan, 2, 20, "NaN", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string s(static_cast<std::size_t>(c.lstr) + 4, '#');  // guard characters after LSTR
    int nd = c.nd;
    MAKNUM(c.value, s.data(), c.lstr, nd);
    EXPECT_EQ(nd, c.ndOut);
    const std::string want = std::string(c.text) + std::string(static_cast<std::size_t>(c.lstr) - std::strlen(c.text), ' ');
    EXPECT_EQ(s.substr(0, static_cast<std::size_t>(c.lstr)), want);
    EXPECT_EQ(s.substr(static_cast<std::size_t>(c.lstr)), "####");
  }
}

TEST_F(Annotation, JustifiedStringsTakeTheVerticalPositionFirst) {
  // Plain user units: the pen origin (2, 3) does not apply.
  LEFTSTRING(1, 2, "LEFT  ", 4);
  CENTSTRING(3, 4, "MID", 3);
  RIGHTSTRING(5, 6, "RIGHT", 5);
  RIGHTSTRING(5, 6, "NONE", 0);
  const auto t = texts();
  ASSERT_EQ(t.size(), 3u);
  const char* want[3] = {"LEFT", "MID", "RIGHT"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t[i].text, want[i]);
    EXPECT_EQ(t[i].justification, i);
    EXPECT_NEAR(t[i].at.x, 2 + 2 * i, 1e-5);
    EXPECT_NEAR(t[i].at.y, 1 + 2 * i, 1e-5);
    EXPECT_EQ(t[i].angle, 0);
  }
  // The justification stays set for later text.
  EXPECT_EQ(kit::state().gfx.font.justification, 2);
}
