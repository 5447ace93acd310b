/*
 * Tests for the unit-code lookup, strike folding, station and path distances, and the 2-D affine
 * maps between map, profile and model frames. The frame tests build a Model from a Geometry, call
 * SetProfileTransforms to fill the shared maps, then read them through the Map/Profile/Model
 * conversion functions or SharedTransforms(). Those maps are shared state, so each test rebuilds
 * them before using them. Expected values are written out from a rotation by the angle between
 * grid north and the profile normal.
 */
#include "store/ProfileTransforms.h"
#include "support/ScriptFixture.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace korveld;

using UnitFactors = ScriptTest;

// FCTFND upper-cases the eight-byte code in place and turns zero bytes into blanks. It returns the
// factor to kilometres, so "ft" gives 3.048e-4. An all-blank or all-zero code becomes "M" with
// factor 0.001.
TEST_F(UnitFactors, EveryCodeAndItsNormalisedField) {
  struct Case {
    const char* name;
    const char bytes[8];
    float factor;
    const char* after;  // the field afterwards, 8 characters
  };
  const Case cases[] = {
      {"KM", {'K', 'M', ' ', ' ', ' ', ' ', ' ', ' '}, 1.0f, "KM      "},
      {"km lower case", {'k', 'm', ' ', ' ', ' ', ' ', ' ', ' '}, 1.0f, "KM      "},
      {"M", {'M', ' ', ' ', ' ', ' ', ' ', ' ', ' '}, 0.001f, "M       "},
      {"blank", {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}, 0.001f, "M       "},
      {"zero bytes of an empty profile", {0, 0, 0, 0, 0, 0, 0, 0}, 0.001f, "M       "},
      {"km with zero bytes", {'k', 'm', 0, 0, 0, 0, 0, 0}, 1.0f, "KM      "},
      {"ft", {'f', 't', ' ', ' ', ' ', ' ', ' ', ' '}, 3.048e-4f, "FT      "},
      {"Kft", {'K', 'f', 't', ' ', ' ', ' ', ' ', ' '}, 0.3048f, "KFT     "},
      {"mi", {'m', 'i', ' ', ' ', ' ', ' ', ' ', ' '}, 1.60934f, "MI      "},
      {"MILES", {'M', 'I', 'L', 'E', 'S', ' ', ' ', ' '}, 1.60934f, "MILES   "},
      {"miles", {'m', 'i', 'l', 'e', 's', ' ', ' ', ' '}, 1.60934f, "MILES   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixedText<8> code;
    std::memcpy(code.data(), c.bytes, 8);
    EXPECT_EQ(FCTFND(code), c.factor);
    EXPECT_EQ(std::string(code.data(), 8), c.after);
  }
  // Valid codes raise no message box.
  EXPECT_TRUE(script->boxes.empty());
}

// Unknown codes are still upper-cased and cleaned in place. The tab in "k\tm" becomes a blank, and
// a leading blank is not trimmed, so " KM" is refused.
TEST_F(UnitFactors, UnknownCodesGiveZeroWithMessage) {
  struct Case {
    const char* name;
    const char bytes[8];
    const char* after;
  };
  const Case cases[] = {
      {"yd", {'y', 'd', ' ', ' ', ' ', ' ', ' ', ' '}, "YD      "},
      {"leading blank", {' ', 'K', 'M', ' ', ' ', ' ', ' ', ' '}, " KM     "},
      {"tab inside", {'k', '\t', 'm', ' ', ' ', ' ', ' ', ' '}, "K M     "},
      {"metres", {'m', 'e', 't', 'r', 'e', 's', ' ', ' '}, "METRES  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An answer is queued before each call, since every unknown code raises one box; the count of
    // four is checked after the loop.
    script->answerBox(1);
    char code[8];
    std::memcpy(code, c.bytes, 8);
    EXPECT_EQ(FCTFND(code), 0.0f);
    EXPECT_EQ(std::string(code, 8), c.after);
    ASSERT_FALSE(script->boxes.empty());
    EXPECT_EQ(script->boxes.back().message, "INVALID UNIT IN FCTFND");
  }
  EXPECT_EQ(script->boxes.size(), 4u);
}

// The normal of a line is its azimuth less 90. A strike is turned by 180 only while it lies more
// than 150 from the normal. With azimuth 90 (normal 0), 150 stays, 151 becomes -29, 120 stays at
// 120, and 400 takes two half-turns to 40.
TEST(FoldStrike, TurnsByHalfTurnsTowardsTheNormal) {
  struct Case {
    float strike, azimuth, expected;
  };
  const Case cases[] = {
      {175, 90, -5},  {120, 90, 120}, {170, 90, -10}, {100, 90, 100}, {400, 90, 40},
      {-200, 90, -20}, {-151, 90, 29}, {150, 90, 150}, {151, 90, -29},
      // The normal of a north-running line is -90: a strike of 100 is 190 away.
      {100, 0, -80}, {-90, 0, -90},
  };
  for (const Case& c : cases) {
    // The output is preset so a call that writes nothing fails the check.
    float out = 12345.0f;
    FoldStrike(c.strike, c.azimuth, out);
    EXPECT_EQ(out, c.expected) << "strike " << c.strike << " azimuth " << c.azimuth;
  }
  // The input is not changed, and the output may be the input variable.
  float s = 400.0f;
  FoldStrike(s, 90.0f, s);
  EXPECT_EQ(s, 40.0f);
}

// At 1e12 a float cannot resolve 180, so the folding must still stop; NaN comes back unchanged.
TEST(FoldStrike, EndsOnValuesBeyondHalfTurnResolution) {
  float out = 0.0f;
  FoldStrike(1.0e12f, 90.0f, out);  // T - 180 rounds back to T
  EXPECT_EQ(out, 1.0e12f);
  FoldStrike(std::numeric_limits<float>::quiet_NaN(), 0.0f, out);
  EXPECT_TRUE(std::isnan(out));
}

namespace {

// The result is preset to -99 so any station the call leaves unwritten shows up.
std::vector<float> distances(const std::vector<float>& e, const std::vector<float>& n) {
  std::vector<float> d(e.size(), -99.0f);
  ComputeStationDistances(e.data(), n.data(), d.data(), static_cast<INTEGER>(e.size()));
  return d;
}

}  // namespace

TEST(StationDistances, AlongTheFittedLineFromItsStart) {
  struct Case {
    const char* name;
    std::vector<float> e, n, expected;
  };
  const std::vector<Case> cases = {
      {"oblique", {0, 3, 6}, {0, 4, 8}, {0, 5, 10}},
      {"oblique reversed: first is 0, others from the start", {6, 3, 0}, {8, 4, 0}, {0, 5, 0}},
      {"east-west", {100, 130, 110, 190}, {50, 50, 50, 50}, {0, 30, 10, 90}},
      {"north-south", {500, 500, 500, 500}, {100, 250, 175, 400}, {0, 150, 75, 300}},
      {"north-south listed southwards", {7, 7, 7}, {400, 300, 200}, {0, 100, 0}},
      {"one station", {3}, {4}, {0}},
      {"all in one place", {5, 5, 5}, {9, 9, 9}, {0, 0, 0}},
      // A station without coordinates takes no part in the fit.
      {"east-west with a missing easting", {100, 1.0e20f, 130, 190}, {50, 50, 50, 50}, {0, 0, 30, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> d = distances(c.e, c.n);
    for (size_t i = 0; i < d.size(); ++i) {
      // Stations with an easting of 1e10 or more are the missing ones; their distances are not
      // checked.
      if (c.e[i] < 1.0e10f) {
        EXPECT_NEAR(d[i], c.expected[i], 1e-4f) << "station " << i + 1;
      }
    }
  }
}

// Eastings differ by thousandths over 40 of northing. The distances must stay finite and come out
// near 0, 10, 20, 30, 40.
TEST(StationDistances, NearlyNorthSouthLineIsFiniteAndOrdered) {
  // A line a hair off north-south, with scatter across it.
  const std::vector<float> e = {1000.0f, 1000.001f, 999.999f, 1000.002f, 1000.0f};
  const std::vector<float> n = {2000.0f, 2010.0f, 2020.0f, 2030.0f, 2040.0f};
  const std::vector<float> d = distances(e, n);
  for (size_t i = 0; i < d.size(); ++i) {
    EXPECT_TRUE(std::isfinite(d[i]));
    EXPECT_GE(d[i], 0.0f);
    EXPECT_NEAR(d[i], 10.0f * static_cast<float>(i), 1e-3f);
  }
  // No stations: nothing is written.
  float untouched = -1.0f;
  // A count of zero must leave the output untouched.
  ComputeStationDistances(e.data(), n.data(), &untouched, 0);
  EXPECT_EQ(untouched, -1.0f);
}

// Each entry adds the step from the previous point: 0, then 5 for (0,0) to (3,4), nothing for the
// repeat, then 6 up to (3,10), making 11.
TEST(PathLength, CumulativeAlongThePoints) {
  const float x[] = {0, 3, 3, 3};
  const float y[] = {0, 4, 4, 10};
  float d[4] = {-1, -1, -1, -1};
  CumulativePathLength(x, y, d, 4);
  EXPECT_FLOAT_EQ(d[0], 0.0f);
  EXPECT_FLOAT_EQ(d[1], 5.0f);
  EXPECT_FLOAT_EQ(d[2], 5.0f);  // a repeated point adds only the tiny 1e-20 term
  EXPECT_FLOAT_EQ(d[3], 11.0f);
  float one = -1;
  CumulativePathLength(x, y, &one, 1);
  EXPECT_EQ(one, 0.0f);
}

// The rotation is built from a source point, a target point and an angle, so the inverse swaps the
// points and negates the angle.
TEST(AffineMaps, ComposeAndRotate) {
  // Rotation by 30 degrees about (2, 1) to (5, -4), composed with its inverse.
  Affine2D r, inv, id;
  BuildRotationTransform(2, 1, 5, -4, 30, r);
  BuildRotationTransform(5, -4, 2, 1, -30, inv);
  float x, y;
  ApplyTransform(r, 2, 1, x, y);
  EXPECT_NEAR(x, 5, 1e-5);
  EXPECT_NEAR(y, -4, 1e-5);
  ComposeTransforms(inv, r, id);
  EXPECT_NEAR(id.A11, 1, 1e-6);
  EXPECT_NEAR(id.A22, 1, 1e-6);
  EXPECT_NEAR(id.A12, 0, 1e-6);
  EXPECT_NEAR(id.A21, 0, 1e-6);
  EXPECT_NEAR(id.A13, 0, 1e-5);
  EXPECT_NEAR(id.A23, 0, 1e-5);
  // C = A after B: a translation after a scaling, and the result may overwrite B.
  Affine2D scale{2, 0, 0, 3, 0, 0}, shift{1, 0, 0, 1, 10, 20};
  // Scaling (1,1) gives (2,3), then the shift gives (12,23). The linear-only apply drops the shift
  // and leaves (2,3).
  ComposeTransforms(shift, scale, scale);
  ApplyTransform(scale, 1, 1, x, y);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 23);
  ApplyTransformLinear(scale, 1, 1, x, y);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 3);
}

// ---------------------------------------------------------------------------
// The shared maps built from a model's geometry

#include "store/ProfileRecords.h"

namespace {

// The seven model fields that SetProfileTransforms reads; modelWith copies them into an otherwise
// default Model.
struct Geometry {
  float azimuth, strikedir, tieeast, tienorth, tiedist, basetie, gridrot;
};

Model modelWith(const Geometry& g) {
  Model m;
  m.AZIMUTH = g.azimuth;
  m.STRIKEDIR = g.strikedir;
  m.TIEEAST = g.tieeast;
  m.TIENORTH = g.tienorth;
  m.TIEDIST = g.tiedist;
  m.BASETIE = g.basetie;
  m.GRIDROT = g.gridrot;
  return m;
}

// Degrees per radian at the precision the program itself uses, so the expected angles match its
// rounding.
constexpr double kRad = 57.296;

}  // namespace

TEST(ProfileFrames, MapToProfileExamples) {
  float d, o;
  // Azimuth 90 with no grid rotation gives a turn angle of 0. Distance is 5 plus the easting
  // offset of 10, giving 15, and the offset across is the northing difference of 3.
  SetProfileTransforms(modelWith({90, 0, 1000, 2000, 5, 0, 0}));
  MapToProfileCoords(1010, 2003, d, o);
  EXPECT_NEAR(d, 15, 1e-3);
  EXPECT_NEAR(o, 3, 1e-3);

  // A line running north, tied at the origin.
  SetProfileTransforms(modelWith({0, -90, 0, 0, 0, 0, 0}));
  MapToProfileCoords(0, 7, d, o);
  EXPECT_NEAR(d, 7, 1e-4);
  EXPECT_NEAR(o, 0, 1e-4);
  MapToProfileCoords(2, 0, d, o);
  EXPECT_NEAR(d, 0, 1e-4);
  EXPECT_NEAR(o, -2, 1e-4);
}

TEST(ProfileFrames, StrikeAlongTheNormalMakesModelAndProfileAgree) {
  // The strike of -55 equals the normal of azimuth 35. With BASETIE 0 both 2-D maps are the
  // identity, and both distance maps have scale 1 and offset 0.
  SetProfileTransforms(modelWith({35, -55, 10, 20, 0, 0, 0}));
  const ProfileTransforms& t = SharedTransforms();
  for (const Affine2D* a : {&t.TMODPRF, &t.TPRFMOD}) {
    EXPECT_FLOAT_EQ(a->A11, 1);
    EXPECT_FLOAT_EQ(a->A22, 1);
    EXPECT_FLOAT_EQ(a->A12, 0);
    EXPECT_FLOAT_EQ(a->A21, 0);
    EXPECT_FLOAT_EQ(a->A13, 0);
    EXPECT_FLOAT_EQ(a->A23, 0);
  }
  EXPECT_FLOAT_EQ(t.SMODPRF.SCALE, 1);
  EXPECT_FLOAT_EQ(t.SMODPRF.OFFSET, 0);
  EXPECT_FLOAT_EQ(t.SPRFMOD.SCALE, 1);
  EXPECT_FLOAT_EQ(t.SPRFMOD.OFFSET, 0);
}

// The pick tolerances live in the shared record, yet a rebuild must leave them as set. It must
// also not write back to the model, even with a strike of 200 that needs folding.
TEST(ProfileFrames, RebuildKeepsPickTolerancesAndModel) {
  ProfileTransforms& t = SharedTransforms();
  t.PICKTOLX = 1.5f;
  t.PICKTOLZ = 2.5f;
  t.PICKXMAX = 3.5f;
  Model m = modelWith({30, 200, 1, 2, 3, 4, 5});
  m.STRIKE = 77;
  SetProfileTransforms(m);
  EXPECT_EQ(t.PICKTOLX, 1.5f);
  EXPECT_EQ(t.PICKTOLZ, 2.5f);
  EXPECT_EQ(t.PICKXMAX, 3.5f);
  EXPECT_EQ(m.STRIKE, 77);
}

TEST(ProfileFrames, RoundTripsOnLinesOfEveryDirection) {
  struct Case {
    const char* name;
    Geometry g;
  };
  const Case cases[] = {
      {"oblique, folded strike, grid rotation", {30, 100, 1000, 5000, 250, 120, 2}},
      {"north", {0, -90, 500, 100, 0, 0, 0}},
      {"south", {180, 60, 500, 100, 10, -30, 0}},
      {"east", {90, 10, -200, 300, 0, 50, 0}},
      {"west", {-90, 170, -200, 300, 40, 0, 1}},
  };
  const float pts[][2] = {{1000, 5000}, {1180, 4930}, {420, 260}, {-250, 333}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetProfileTransforms(modelWith(c.g));
    // Distance along and offset across: the map turned by the angle from grid
    // north to the profile normal (the program's 57.296 degrees per radian).
    const double a = (c.g.gridrot - (c.g.azimuth - 90)) / kRad;
    for (const auto& p : pts) {
      const float e = p[0], n = p[1];
      float d, o, xm, zm, xm2, zm2, d2, o2, e2, n2, e3, n3;
      MapToProfileCoords(e, n, d, o);
      const double de = e - c.g.tieeast, dn = n - c.g.tienorth;
      EXPECT_NEAR(d, c.g.tiedist + de * std::cos(a) + dn * std::sin(a), 2e-3);
      EXPECT_NEAR(o, -de * std::sin(a) + dn * std::cos(a), 2e-3);

      ProfileToModelCoords(d, o, xm, zm);
      // The direct map-to-model map must match going through the profile frame.
      MapToModelCoords(e, n, xm2, zm2);  // the composed map agrees with the chain
      EXPECT_NEAR(xm2, xm, 2e-3);
      EXPECT_NEAR(zm2, zm, 2e-3);

      ModelToProfileCoords(xm, zm, d2, o2);
      EXPECT_NEAR(d2, d, 2e-3);
      EXPECT_NEAR(o2, o, 2e-3);
      ProfileToMapCoords(d2, o2, e2, n2);
      EXPECT_NEAR(e2, e, 2e-3);
      EXPECT_NEAR(n2, n, 2e-3);
      ModelToMapCoords(xm, zm, e3, n3);
      EXPECT_NEAR(e3, e, 2e-3);
      EXPECT_NEAR(n3, n, 2e-3);
    }
    // The one-dimensional maps invert each other.
    float dm, dp;
    // Profile distance to model distance and back must return 37.5 for every geometry.
    ProfileToModelDistance(37.5f, dm);
    ModelToProfileDistance(dm, dp);
    EXPECT_NEAR(dp, 37.5f, 1e-3);
  }
}

TEST(ProfileFrames, ModelAxisFollowsTheFoldedStrike) {
  // Azimuth 30: the normal is -60; strike 100 folds to -80, 20 degrees off it.
  SetProfileTransforms(modelWith({30, 100, 0, 0, 0, 120, 0}));
  float xm, zm;
  // Profile distance 220 less BASETIE 120 is 100 along the profile. On a model axis turned -20
  // degrees from it, that gives x = 100 cos(-20) and z = 100 sin(-20).
  ProfileToModelCoords(220, 0, xm, zm);
  const double t2 = -20 / kRad;
  EXPECT_NEAR(xm, 100 * std::cos(t2), 1e-3);
  EXPECT_NEAR(zm, 100 * std::sin(t2), 1e-3);
  const ProfileTransforms& t = SharedTransforms();
  // The distance maps are x = cos(t)·d - 120 cos(t) and its inverse d = x / cos(t) + 120.
  EXPECT_NEAR(t.SPRFMOD.SCALE, std::cos(t2), 1e-6);
  EXPECT_NEAR(t.SPRFMOD.OFFSET, -120 * std::cos(t2), 1e-4);
  EXPECT_NEAR(t.SMODPRF.SCALE, 1 / std::cos(t2), 1e-6);
  EXPECT_NEAR(t.SMODPRF.OFFSET, 120, 1e-6);
}

TEST(ProfileFrames, NorthSouthStationsPlacedByMapAndByDistanceAgree) {
  // Stations due north of the first: the line's own distances and the
  // profile frame tied at the first station give the same positions.
  const float e[] = {700, 700, 700, 700};
  const float n[] = {1000, 1040, 1100, 1250};
  float d[4];
  // For a line running due north, the fitted distances and a profile tied at the first station
  // with azimuth 0 both give plain northing differences. The model x must then equal d, with z at
  // 0.
  ComputeStationDistances(e, n, d, 4);
  SetProfileTransforms(modelWith({0, -90, 700, 1000, 0, 0, 0}));
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(std::isfinite(d[i]));
    EXPECT_GE(d[i], 0.0f);
    float x, z;
    MapToModelCoords(e[i], n[i], x, z);
    EXPECT_NEAR(x, d[i], 2e-3);
    EXPECT_NEAR(z, 0, 2e-3);
  }
}
