// The damped least-squares inversion: parameter set-up and clamped, checked
// application; the damping search's order of trials; steps and the driver on
// a synthetic profile whose data come from a known model; locks, Cancel,
// stop rules and the values that must never reach the model.
#include "engine/ForwardCalc.h"
#include "engine/InversionDriver.h"
#include "engine/InversionParameters.h"
#include "engine/InversionRecords.h"
#include "engine/InversionStep.h"
#include "engine/ModelError.h"
#include "WBRKLib/UserMessages.h"
#include "kit/KitCore.h"
#include "store/ModelChecks.h"
#include "store/ModelGeometry.h"
#include "store/VertexLocks.h"
#include "store/ProfileStorage.h"
#include "support/TestSurvey.h"
#include "support/ScriptFixture.h"
#include "tests/engine/ClosedForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace korveld;
using namespace enginetest;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Stations every 0.5 km from -10 to 10 km at level 0.
std::vector<float> stations() {
  std::vector<float> x;
  for (int i = 0; i <= 40; ++i) x.push_back(-10.0f + 0.5f * static_cast<float>(i));
  return x;
}

// The true model: a block of 0.3 g/cc between 1 and 3 km deep, vertices
// (-2,-1), (2,-1), (2.5,-3), (-2.5,-3); OTHERS are further bodies.
Body block() {
  Body b;
  b.ring = {{-2.0f, -1.0f}, {2.0f, -1.0f}, {2.5f, -3.0f}, {-2.5f, -3.0f}};
  b.property = 0.3f;
  return b;
}

// A profile whose data are the anomaly of BODIES at the stations X (then no
// flag is free).
Profile synthetic(const std::vector<Body>& bodies, const std::vector<float>& x = stations()) {
  Profile p = kmProfile(x, std::vector<float>(x.size(), 0.0f), bodies);
  p.DUNITS(1) = "mGal";
  ForwardProfile(p, 0);
  for (int j = 1; j <= p.NSTAT; ++j) p.PLINDAT(j, 1) = p.PLINSYN(j, 1);
  return p;
}

// The vertex and property values of a model, to compare models exactly.
struct Values {
  std::vector<float> x, z, dens;
  explicit Values(const Model& m) : x(m.XVRT.vec()), z(m.ZVRT.vec()), dens(m.DENS.vec()) {}
  bool operator==(const Values& o) const { return x == o.x && z == o.z && dens == o.dens; }
};

bool allFinite(const Model& m) {
  for (const auto* a : {&m.XVRT.vec(), &m.ZVRT.vec(), &m.DENS.vec()})
    for (float v : *a)
      if (!std::isfinite(v)) return false;
  return true;
}

std::vector<float> synthetics(const Profile& p) {
  return std::vector<float>(p.PLINSYN.data(), p.PLINSYN.data() + p.PLINSYN.size());
}

std::string field(int dialog, int id) { return kit::state().dialogs[dialog].fields[id].text; }

class Inversion : public ScriptTest {
protected:
  GraphFrame sect{}, data{};
  DialogPlace place;  // where the progress dialog shows
  // The block with vertex 3 lifted by 0.5 km and its density lowered to
  // 0.22, both freed; data from the true block at the stations X.
  Profile perturbed(const std::vector<float>& x = stations()) {
    Profile p = synthetic({block()}, x);
    Model& m = p.MODEL;
    m.ZVRT(3) = -2.5f;
    m.DENS(1) = 0.22f;
    m.LZFIX(3) = true;
    m.LVFIX(1) = true;
    ForwardProfile(p, 0);
    return p;
  }
};

}  // namespace

// --- Parameters ------------------------------------------------------------

TEST_F(Inversion, SetUpStepsAndLimitsFollowTheSpanInEachUnit) {
  struct Case {
    const char* xunit;
    const char* zunit;
    float zstep, zlimit;  // X step 0.5 and limit 2 of a 10-unit span throughout
  };
  const Case cases[] = {
      {"KM", "KM", 0.25f, 1.0f},
      {"KM", "M", 250.0f, 1000.0f},    // 10 km are 10000 m
      {"M", "KM", 0.00025f, 0.001f},   // 10 m are 0.01 km
      {"FT", "M", 0.0762f, 0.3048f},   // 10 ft are 3.048 m
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xunit) + "/" + c.zunit);
    Profile p = synthetic({block()});
    p.XUNIT = c.xunit;
    p.ZUNIT = c.zunit;
    p.STATMIN = -3.0f;
    p.STATMAX = 7.0f;
    Model& m = p.MODEL;
    m.LXFIX(2) = m.LZFIX(2) = m.LZFIX(4) = true;
    m.LVFIX(1) = true;
    InversionParameters P;
    ASSERT_TRUE(AllocInversionParameters(P, CountFreeFlags(m)));
    ASSERT_TRUE(PARHND(m, p, P));
    ASSERT_EQ(P.NPAR, 4);
    // X of vertex 2, Z of vertex 2, Z of vertex 4, then the density.
    EXPECT_FLOAT_EQ(P.PARAM(1), 2.0f);
    EXPECT_FLOAT_EQ(P.PARAM(2), -1.0f);
    EXPECT_FLOAT_EQ(P.PARAM(3), -3.0f);
    EXPECT_FLOAT_EQ(P.PARAM(4), 0.3f);
    EXPECT_FLOAT_EQ(P.PSTEP(1), 0.5f);
    EXPECT_FLOAT_EQ(P.PLIMIT(1), 2.0f);
    EXPECT_NEAR(P.PSTEP(2), c.zstep, 1e-5 * c.zstep);
    EXPECT_NEAR(P.PLIMIT(3), c.zlimit, 1e-5 * c.zlimit);
    EXPECT_FLOAT_EQ(P.PSTEP(4), 0.015f);
    FreeInversionParameters(P);
  }
}

TEST_F(Inversion, SetUpRefusesAnUnknownUnit) {
  Profile p = synthetic({block()});
  p.XUNIT = "PARSEC";
  p.MODEL.LZFIX(1) = true;
  InversionParameters P;
  ASSERT_TRUE(AllocInversionParameters(P, 1));
  script->answerBox(1);
  EXPECT_FALSE(PARHND(p.MODEL, p, P));
  EXPECT_EQ(P.NPAR, 0);
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message, "INVALID UNIT IN FCTFND");
  FreeInversionParameters(P);
}

TEST_F(Inversion, PropertyStepHasAFloorInTheProfilesUnit) {
  struct Case {
    const char* dtype;
    int denunit, susunit;
    float dens, step;
  };
  const Case cases[] = {
      {"Gravity Data", 1, 1, 2.5f, 0.125f},    // 5 % of the value
      {"Gravity Data", 1, 1, 0.0f, 0.01f},     // a property of 0 still moves
      {"Gravity Data", 1, 1, -0.1f, 0.01f},
      {"Gravity Data", 2, 1, 0.0f, 10.0f},     // kg/m3
      {"Magnetics Data", 1, 1, 0.0f, 1e-4f},   // cgs
      {"Magnetics Data", 1, 3, 0.0f, 1e-4f / 0.07958f},  // SI
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dtype) + " " + std::to_string(c.dens));
    Profile p = synthetic({block()});
    p.DTYPE = c.dtype;
    p.DENUNIT = c.denunit;
    p.SUSUNIT = c.susunit;
    p.MODEL.DENS(1) = c.dens;
    p.MODEL.LVFIX(1) = true;
    InversionParameters P;
    ASSERT_TRUE(AllocInversionParameters(P, 1));
    ASSERT_TRUE(PARHND(p.MODEL, p, P));
    EXPECT_FLOAT_EQ(P.PSTEP(1), c.step);
    FreeInversionParameters(P);
  }
}

TEST_F(Inversion, FreedFollowerLosesItsFlagsWithOneMessage) {
  // Body 2 shares vertex 5 with body 1's vertex 2 through a lock.
  Body second;
  second.ring = {{2.0f, -1.0f}, {4.0f, -1.5f}, {3.0f, -2.5f}};
  second.property = 0.1f;
  Profile p = synthetic({block(), second});
  Model& m = p.MODEL;
  m.IPOINT(5) = 2;
  m.LXFIX(5) = m.LZFIX(5) = true;
  m.IPOINT(6) = 0;  // repaired to its own index
  m.LZFIX(6) = true;
  InversionParameters P;
  ASSERT_TRUE(AllocInversionParameters(P, CountFreeFlags(m)));
  script->answerBox(1);
  ASSERT_TRUE(PARHND(m, p, P));
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message, " LOCKED VERTICES MUST NOT BE FREE.");
  EXPECT_FALSE(m.LXFIX(5));
  EXPECT_FALSE(m.LZFIX(5));
  EXPECT_EQ(m.IPOINT(6), 6);
  EXPECT_EQ(P.NPAR, 1);
  EXPECT_FLOAT_EQ(P.PARAM(1), -1.5f);
  // Vertex 2 leads vertex 5: it is no parameter of the section's own.
  m.LXFIX(2) = true;
  FreeInversionParameters(P);
  ASSERT_TRUE(AllocInversionParameters(P, CountFreeFlags(m)));
  ASSERT_TRUE(PARHND(m, p, P));
  float X = 0, Z = 0;
  int K = 1, B = -1;
  FindParameter(m, P, X, Z, K, B);
  EXPECT_EQ(K, 0);
  K = 2;
  FindParameter(m, P, X, Z, K, B);
  EXPECT_EQ(K, 6);
  EXPECT_EQ(B, 2);
  EXPECT_FLOAT_EQ(Z, -1.5f);
  K = 3;  // beyond the coordinates
  FindParameter(m, P, X, Z, K, B);
  EXPECT_EQ(K, 0);
  FreeInversionParameters(P);
}

TEST_F(Inversion, ApplyClampsMovesAndPropertiesAndRefusesNaN) {
  Body second;
  second.ring = {{2.0f, -1.0f}, {4.0f, -1.5f}, {3.0f, -2.5f}};
  second.property = 2.5f;
  Profile p = synthetic({block(), second});
  Model& m = p.MODEL;
  m.IPOINT(5) = 2;  // follows vertex 2
  m.LZFIX(2) = true;
  m.LVFIX(2) = true;
  p.STATMIN = 0.0f;
  p.STATMAX = 10.0f;  // Z limit 1
  InversionParameters P;
  ASSERT_TRUE(AllocInversionParameters(P, 2));
  ASSERT_TRUE(PARHND(m, p, P));

  // Far targets: the vertex and its follower move by the limit, the
  // property by PROPMAXCHG.
  P.PARAM(1) = -0.5f + 10.0f;
  P.PARAM(2) = 3000.0f;
  m.ZVRT(2) = -1.5f;  // room to rise: the block's top edge now slopes
  m.ZVRT(5) = -1.5f;
  PARHND(m, P);
  EXPECT_FLOAT_EQ(m.ZVRT(2), -0.5f);
  EXPECT_FLOAT_EQ(m.ZVRT(5), -0.5f);
  EXPECT_FLOAT_EQ(m.DENS(2), 1502.5f);

  // Targets that are not numbers change nothing.
  const Values before(m);
  P.PARAM(1) = NaN;
  P.PARAM(2) = std::numeric_limits<float>::infinity();
  PARHND(m, P);
  EXPECT_TRUE(Values(m) == before);
  FreeInversionParameters(P);
}

TEST_F(Inversion, ApplyRefreshesTheAreaOfARingThatTurnsOver) {
  // The free vertex of a triangle rises through its opposite edge: no edge
  // crosses another, but the ring now runs the other way round.
  Body tri;
  tri.ring = {{0.0f, -1.0f}, {2.0f, -1.0f}, {1.0f, -2.0f}};
  tri.property = 0.3f;
  Profile p = synthetic({tri});
  Model& m = p.MODEL;
  const float before = m.AREAS(1);
  m.LZFIX(3) = true;
  InversionParameters P;
  ASSERT_TRUE(AllocInversionParameters(P, 1));
  ASSERT_TRUE(PARHND(m, p, P));  // span 20: Z limit 2
  P.PARAM(1) = -0.5f;
  PARHND(m, P);
  EXPECT_FLOAT_EQ(m.ZVRT(3), -0.5f);
  EXPECT_LT(before * m.AREAS(1), 0.0f);
  EXPECT_FLOAT_EQ(m.AREAS(1), -before / 2.0f);
  FreeInversionParameters(P);
}

TEST_F(Inversion, IllegalMoveIsHalvedOrDroppedWithItsFollowers) {
  // Body 2 is a triangle right of the block; its vertex 7 at x = 3 is the
  // target of moves of the block's vertex 3 (2.5, -3) in X. Vertex 8 of a
  // third body follows vertex 3.
  Body right;
  right.ring = {{3.0f, -2.0f}, {5.0f, -3.0f}, {3.0f, -4.0f}};
  Body third;
  third.ring = {{2.5f, -3.0f}, {2.6f, -5.0f}, {2.4f, -5.0f}};
  struct Case {
    float limit, want;
  };
  // A move right by more than 0.5 crosses the triangle's left edge (x = 3):
  // 0.8 is halved to 0.4; 0.4 and 0.2 stand.
  const Case cases[] = {{0.8f, 2.9f}, {0.4f, 2.9f}, {0.2f, 2.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    Profile p = synthetic({block(), right, third});
    Model& m = p.MODEL;
    m.IPOINT(8) = 3;
    MoveVertexChecked(m, 100.0f, c.limit, 3, 0);
    EXPECT_FLOAT_EQ(m.XVRT(3), c.want);
    EXPECT_FLOAT_EQ(m.XVRT(8), c.want);
    EXPECT_FALSE(CheckAllVertices(m));
  }
  // Every halving crosses: the vertex stays.
  Profile p = synthetic({block(), right, third});
  Model& m = p.MODEL;
  m.IPOINT(8) = 3;
  m.XVRT(7) = 2.5001f;  // the triangle's tip almost on vertex 3
  m.ZVRT(7) = -3.0f;
  ASSERT_FALSE(CheckAllVertices(m));
  const Values before(m);
  MoveVertexChecked(m, 100.0f, 1.0f, 3, 0);
  EXPECT_TRUE(Values(m) == before);
  MoveVertexChecked(m, NaN, 1.0f, 3, 0);
  EXPECT_TRUE(Values(m) == before);
}

// --- The damping search ----------------------------------------------------

TEST(DampingSchedule, TriesTheValuesWorkedOutByHand) {
  // LO = 1, HI = 1000: ratio f = 0.1, table 1000, 100, 10, 1.
  struct Case {
    const char* what;
    std::function<float(float)> misfit;
    std::vector<float> trials;
  };
  const Case cases[] = {
      // Minimum near 30: 1000 and 100 are worse than 10 by less than 0.9,
      // best 2 with a far upper neighbour: the mean of 100 and 10 (31.6)
      // is tried; then best 3 with both neighbours within 1.5: end.
      {"minimum inside",
       [](float e) { return std::fabs(std::log10(e) - std::log10(30.0f)) + 1.0f; },
       {1.0f, 100.0f, 10.0f, 1000.0f, 31.6228f}},
      // Equal misfits keep index 1 and climb above HI twice.
      {"flat", [](float) { return 5.0f; }, {1.0f, 100.0f, 10.0f, 1000.0f, 10000.0f, 100000.0f}},
      // Least damping best: down below LO twice.
      {"decreasing", [](float e) { return e + 1.0f; }, {1.0f, 100.0f, 10.0f, 1000.0f, 0.1f, 0.01f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<float> tried;
    float lo = -1.0f, hi = 1000.0f;
    DampingSchedule(
        lo, hi,
        [&](float e) {
          tried.push_back(e);
          return c.misfit(e);
        },
        [] { return false; });
    EXPECT_EQ(lo, 1.0f);  // made non-negative
    ASSERT_EQ(tried.size(), c.trials.size());
    for (std::size_t i = 0; i < tried.size(); ++i) EXPECT_NEAR(tried[i], c.trials[i], 1e-4 * c.trials[i]) << i;
  }
}

TEST(DampingSchedule, NothingWithoutARangeAndStopsAtAPoll) {
  int trials = 0;
  float lo = 5.0f, hi = 5.0f;
  DampingSchedule(lo, hi, [&](float) { return ++trials, 1.0f; }, [] { return false; });
  EXPECT_EQ(trials, 0);
  // Cancel seen by the poll after the first trial.
  int polls = 0;
  lo = 1.0f;
  hi = 1000.0f;
  DampingSchedule(lo, hi, [&](float) { return ++trials, 1.0f; }, [&] { return ++polls > 1; });
  EXPECT_EQ(trials, 1);
}

// --- Steps and the driver on a synthetic profile ------------------------------

TEST_F(Inversion, FreedVertexAndDensityReturnToTheTrueModel) {
  Profile p = perturbed();
  const float start = p.RMS;
  ASSERT_GT(start, 0.1f);
  InversionSettings settings;
  settings.STOPERROR = 1e-3f;  // data are exact: ask for more than 1 mGal
  bool lflag = false, lerr = true;
  InvertProfile(p, lflag, sect, data, settings, place, lerr);
  EXPECT_TRUE(lflag);
  EXPECT_FALSE(lerr);
  EXPECT_LT(p.RMS, settings.STOPRATIO * start);
  EXPECT_LT(p.RMS, 0.05f * start);
  EXPECT_NEAR(p.MODEL.ZVRT(3), -3.0f, 0.05f);
  EXPECT_NEAR(p.MODEL.DENS(1), 0.3f, 0.01f);
  // The stored misfit and synthetic values are those of the model.
  Profile again = p;
  ForwardProfile(again, 0);
  EXPECT_NEAR(again.RMS, p.RMS, 1e-4f);
  EXPECT_FALSE(CheckAllVertices(p.MODEL));
  EXPECT_FALSE(kit::state().dialogs[PROGRESS_DIALOG].shown);
  EXPECT_TRUE(script->boxes.empty());
}

TEST_F(Inversion, FreedXCoordinateReturnsToTruth) {
  Profile p = synthetic({block()});
  p.MODEL.XVRT(2) = 1.2f;  // true 2
  p.MODEL.LXFIX(2) = true;
  ForwardProfile(p, 0);
  const float start = p.RMS;
  InversionSettings settings;
  settings.STOPERROR = 1e-3f;
  bool lflag = false, lerr = false;
  InvertProfile(p, lflag, sect, data, settings, place, lerr);
  EXPECT_LT(p.RMS, 0.05f * start);
  EXPECT_NEAR(p.MODEL.XVRT(2), 2.0f, 0.05f);
}

// The step's values do not depend on how many threads the forward
// calculation uses: a profile long enough to be split among them.
TEST_F(Inversion, StepIsTheSameOnOneThreadAndOnSeveral) {
  std::vector<float> x;
  for (int i = 0; i < 700; ++i) x.push_back(-10.0f + 0.03f * static_cast<float>(i));
  Body second = polygon(8, 0.6, 5.0, -2.0, -0.2f);
  Profile truth = kmProfile(x, std::vector<float>(x.size(), 0.0f), {block(), second});
  ForwardProfile(truth, 0);
  for (int j = 1; j <= truth.NSTAT; ++j) truth.PLINDAT(j, 1) = truth.PLINSYN(j, 1);
  Model& t = truth.MODEL;
  t.ZVRT(3) = -2.5f, t.LZFIX(3) = true;
  t.XVRT(6) += 0.3f, t.LXFIX(6) = true;
  t.DENS(1) = 0.25f, t.LVFIX(1) = true, t.LVFIX(2) = true;
  ForwardProfile(truth, 0);
  Profile results[2];
  const int threads[2] = {1, 4};
  for (int r = 0; r < 2; ++r) {
    SetForwardThreads(threads[r]);
    results[r] = truth;
    bool lerr = true;
    ONE_STEP(results[r], lerr, sect, data);
    EXPECT_FALSE(lerr);
  }
  EXPECT_LT(results[0].RMS, 0.5f * truth.RMS);
  EXPECT_EQ(results[0].RMS, results[1].RMS);
  EXPECT_TRUE(Values(results[0].MODEL) == Values(results[1].MODEL));
  EXPECT_EQ(synthetics(results[0]), synthetics(results[1]));
}

TEST_F(Inversion, OneStepNeverMovesAVertexPastItsLimit) {
  // The vertex is 6 km from the truth, the Z limit 0.1 of a 20 km span.
  Profile p = synthetic({block()});
  Model& m = p.MODEL;
  m.XVRT(3) = 2.5f;
  m.ZVRT(3) = -9.0f;
  m.LZFIX(3) = true;
  ForwardProfile(p, 0);
  const float start = p.RMS;
  for (float chg : {1.0f, 0.25f}) {
    SCOPED_TRACE(chg);
    SharedInversionSteps().CHGMULT = chg;
    const float before = m.ZVRT(3);
    bool lerr = true;
    ONE_STEP(p, lerr, sect, data);
    EXPECT_FALSE(lerr);
    EXPECT_GT(m.ZVRT(3), before);  // toward the truth
    EXPECT_LE(m.ZVRT(3) - before, chg * 0.1f * 20.0f * (1.0f + 1e-6f));
  }
  EXPECT_LT(p.RMS, start);
}

TEST_F(Inversion, LockedFollowersMoveWithTheirLeaders) {
  // A second body shares the block's vertex 3 through a lock; the true
  // models have it at (2.5, -3), the start at (2.5, -2.4).
  Body second;
  second.ring = {{2.5f, -3.0f}, {5.0f, -2.0f}, {4.0f, -4.0f}};
  second.property = 0.2f;
  Profile p = synthetic({block(), second});
  Model& m = p.MODEL;
  m.IPOINT(5) = 3;
  m.ZVRT(3) = m.ZVRT(5) = -2.4f;
  m.LZFIX(3) = true;
  ForwardProfile(p, 0);
  const float start = p.RMS;
  bool lerr = true;
  for (int i = 0; i < 3; ++i) {
    ONE_STEP(p, lerr, sect, data);
    ASSERT_FALSE(lerr);
    EXPECT_EQ(m.XVRT(5), m.XVRT(3));
    EXPECT_EQ(m.ZVRT(5), m.ZVRT(3));
  }
  EXPECT_LT(p.RMS, 0.2f * start);
  EXPECT_NEAR(m.ZVRT(5), -3.0f, 0.1f);
}

TEST_F(Inversion, NaNInTheDataNeverReachesTheModel) {
  // A datum that is not a number counts as missing, as in the misfit.
  Profile p = perturbed();
  p.PLINDAT(7, 1) = NaN;
  ForwardProfile(p, 0);
  const float start = p.RMS;
  bool lerr = true;
  ONE_STEP(p, lerr, sect, data);
  EXPECT_FALSE(lerr);
  EXPECT_TRUE(allFinite(p.MODEL));
  EXPECT_LT(p.RMS, start);

  // A station elevation that is not a number makes a synthetic value and
  // so every solution not a number: every trial is refused.
  Profile q = perturbed();
  q.PLINELEV(7) = NaN;
  ForwardProfile(q, 0);
  const Values before(q.MODEL);
  ONE_STEP(q, lerr, sect, data);
  EXPECT_FALSE(lerr);
  EXPECT_TRUE(Values(q.MODEL) == before);
}

TEST_F(Inversion, StationsWithoutAnElevationTakeNoPartInAStep) {
  // Three stations with data but without an elevation: the step, its misfit
  // and the synthetic values of the other stations are those of the profile
  // without the three.
  const std::vector<int> gaps = {10, 21, 30};
  std::vector<float> kept;
  const std::vector<float> all = stations();
  for (std::size_t k = 0; k < all.size(); ++k)
    if (std::find(gaps.begin(), gaps.end(), static_cast<int>(k) + 1) == gaps.end()) kept.push_back(all[k]);
  Profile p = perturbed();
  for (int j : gaps) p.PLINELEV(j) = MISSING;
  ForwardProfile(p, 0);
  Profile without = perturbed(kept);
  const float start = without.RMS;
  EXPECT_NEAR(p.RMS, start, 1e-5f);

  bool lerr = true;
  ONE_STEP(p, lerr, sect, data);
  EXPECT_FALSE(lerr);
  ONE_STEP(without, lerr, sect, data);
  EXPECT_LT(without.RMS, 0.5f * start);
  EXPECT_NEAR(p.MODEL.ZVRT(3), without.MODEL.ZVRT(3), 1e-4f);
  EXPECT_NEAR(p.MODEL.DENS(1), without.MODEL.DENS(1), 1e-5f);
  EXPECT_NEAR(p.RMS, without.RMS, 1e-5f);
  int k = 0;
  for (int j = 1; j <= p.NSTAT; ++j) {
    if (std::find(gaps.begin(), gaps.end(), j) != gaps.end()) {
      EXPECT_EQ(p.PLINSYN(j, 1), MISSING) << j;
      continue;
    }
    ++k;
    EXPECT_NEAR(p.PLINSYN(j, 1), without.PLINSYN(k, 1), 1e-4f) << j;
  }
}

TEST_F(Inversion, SingularSystemKeepsTheModelFiniteAndLegal) {
  // Body 1 is a layer of no contrast with a single top vertex, its Z free:
  // moving it changes no datum (a zero Jacobian column), and a single top
  // vertex has no damping weight, so the solver meets a zero first pivot and
  // stops, leaving the raw right-hand side as the change. The misfit of such
  // a trial decides: it is refused and the model stays as it was.
  Body layer;
  layer.layer = true;
  layer.closed = true;
  layer.ring = {{0.0f, -0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};  // the closing four are set by the calculation
  layer.property = 0.0f;
  Profile p = synthetic({layer, block()});
  Model& m = p.MODEL;
  bool changed = false;
  UpdateNesting(m, changed);
  ASSERT_EQ(m.INCLBD(2), 1);
  m.DENS(2) = 0.25f;
  m.LZFIX(1) = true;
  m.LVFIX(2) = true;
  ForwardProfile(p, 0);
  const float start = p.RMS;
  const Values before(m);
  bool lerr = true;
  ONE_STEP(p, lerr, sect, data);
  EXPECT_FALSE(lerr);
  EXPECT_TRUE(allFinite(m));
  EXPECT_FALSE(CheckAllVertices(m));
  EXPECT_TRUE(Values(m) == before);
  EXPECT_EQ(p.RMS, start);
}

TEST_F(Inversion, ParametersWithoutEffectLeaveTheStepAtItsStart) {
  Profile p = perturbed();
  for (int j = 1; j <= p.NSTAT; ++j) p.PLINDAT(j, 1) = MISSING;
  ForwardProfile(p, 0);
  const Values before(p.MODEL);
  const std::vector<float> syn = synthetics(p);
  bool lerr = true;
  ONE_STEP(p, lerr, sect, data);
  EXPECT_FALSE(lerr);
  EXPECT_TRUE(Values(p.MODEL) == before);
  EXPECT_EQ(synthetics(p), syn);
  EXPECT_EQ(p.RMS, 0.0f);
}

TEST_F(Inversion, StepRefusals) {
  bool lerr = false;
  // No bodies: a message, LERR untouched.
  Profile empty = synthetic({});
  script->answerBox(1);
  ONE_STEP(empty, lerr, sect, data);
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message, "Cannot invert with no bodies!");
  EXPECT_FALSE(lerr);
  // No free flag: the warning and LERR, no calculation.
  Profile p = synthetic({block()});
  p.RMS = 123.0f;
  script->answerBox(1);
  ONE_STEP(p, lerr, sect, data);
  ASSERT_EQ(script->boxes.size(), 2u);
  EXPECT_EQ(script->boxes[1].message,
            "Cannot invert with zero parameters.\r\nPLEASE USE the graphic or dialog box tools\r\n"
            "to free up one or more densities/susceptibilities,\r\nor X- and/or Z-movement of one or more vertices");
  EXPECT_EQ(script->boxes[1].icon, 3);
  EXPECT_TRUE(lerr);
  EXPECT_EQ(p.RMS, 123.0f);
  // Only a follower free: its flag goes, then the same warning.
  p.MODEL.IPOINT(4) = 1;
  p.MODEL.LZFIX(4) = true;
  script->answerBox(1);
  script->answerBox(1);
  lerr = false;
  ONE_STEP(p, lerr, sect, data);
  ASSERT_EQ(script->boxes.size(), 4u);
  EXPECT_EQ(script->boxes[2].message, " LOCKED VERTICES MUST NOT BE FREE.");
  EXPECT_EQ(script->boxes[3].message, script->boxes[1].message);
  EXPECT_TRUE(lerr);
  // A length unit that is not known: the calculation says so and stops.
  Profile q = synthetic({block()});
  q.XUNIT = "PARSEC";
  q.MODEL.LVFIX(1) = true;
  script->answerBox(1);
  lerr = false;
  const Values unchanged(q.MODEL);
  ONE_STEP(q, lerr, sect, data);
  ASSERT_EQ(script->boxes.size(), 5u);
  EXPECT_EQ(script->boxes[4].message, "INVALID UNIT IN FCTFND");
  EXPECT_TRUE(lerr);
  EXPECT_TRUE(Values(q.MODEL) == unchanged);
  // A model marked illegal: nothing to fit.
  p.MODEL.LVFIX(1) = true;
  LMODELERR = true;
  lerr = false;
  const Values before(p.MODEL);
  ONE_STEP(p, lerr, sect, data);
  EXPECT_TRUE(lerr);
  EXPECT_TRUE(Values(p.MODEL) == before);
}

// --- Cancel, redraws and the driver's stop rules ------------------------------

TEST_F(Inversion, CancelQueuedBeforeTheRunStopsTheFirstStepUnchanged) {
  Profile p = perturbed();
  const Values before(p.MODEL);
  const float rms = p.RMS;
  script->button(PROGRESS_CANCEL, PROGRESS_DIALOG);
  bool lflag = false, lerr = false;
  InvertProfile(p, lflag, sect, data, InversionSettings{}, place, lerr);
  EXPECT_TRUE(Values(p.MODEL) == before);
  EXPECT_EQ(p.RMS, rms);
  EXPECT_FALSE(CheckAllVertices(p.MODEL));
  EXPECT_EQ(field(PROGRESS_DIALOG, PROGRESS_ITERATION), "Iteration   1 of   9");
  EXPECT_FALSE(kit::state().dialogs[PROGRESS_DIALOG].shown);
  int type = 0;
  KitMessage msg;
  EXPECT_FALSE(LKILL_MSG(0, type, msg));  // the flag was reset
}

TEST_F(Inversion, CancelInALaterStepKeepsTheCompletedSteps) {
  Profile p = perturbed();
  const float start = p.RMS;
  InversionSettings settings;
  settings.STOPERROR = 1e-3f;
  // Cancel is pressed as the second step starts (its first drawing of the
  // section); the step's first poll takes it.
  InversionDisplay display;
  std::vector<Values> firstStep;
  float firstRms = 0.0f;
  int panes = 0;
  display.section = [&](GraphFrame&, Profile& q) {
    if (firstStep.empty() && field(PROGRESS_DIALOG, PROGRESS_ITERATION) == "Iteration   2 of   9") {
      firstStep.emplace_back(q.MODEL);
      firstRms = q.RMS;
      script->button(PROGRESS_CANCEL, PROGRESS_DIALOG);
    }
  };
  display.panes = [&](Profile&, GraphFrame&) { ++panes; };
  bool lflag = false, lerr = false;
  InvertProfile(p, lflag, sect, data, settings, place, lerr, display);
  ASSERT_EQ(firstStep.size(), 1u);
  EXPECT_TRUE(Values(p.MODEL) == firstStep[0]);
  EXPECT_EQ(p.RMS, firstRms);
  EXPECT_LT(p.RMS, start);
  EXPECT_FALSE(CheckAllVertices(p.MODEL));
  EXPECT_EQ(panes, 0);
}

TEST_F(Inversion, CancelDuringTheJacobianLeavesTheStartExactly) {
  Profile p = perturbed();
  const Values before(p.MODEL);
  const float rms = p.RMS;
  const std::vector<float> syn = synthetics(p);
  script->key('A');  // taken by the first poll and dropped
  script->button(PROGRESS_CANCEL, PROGRESS_DIALOG);
  bool lerr = true;
  ONE_STEP(p, lerr, sect, data);
  EXPECT_FALSE(lerr);
  EXPECT_TRUE(Values(p.MODEL) == before);
  EXPECT_EQ(p.RMS, rms);
  EXPECT_EQ(synthetics(p), syn);
  int type = 0;
  KitMessage msg;
  EXPECT_TRUE(LKILL_MSG(0, type, msg));  // still set for the caller
  LKILL_MSG(1, type, msg);
}

TEST_F(Inversion, ExposeDuringAStepRedrawsThePanes) {
  Profile p = perturbed();
  const float start = p.RMS;
  script->expose(0);
  script->resize(0, 800, 600);
  InversionDisplay display;
  int panes = 0, sections = 0, graphs = 0;
  display.panes = [&](Profile&, GraphFrame&) { ++panes; };
  display.section = [&](GraphFrame&, Profile&) { ++sections; };
  display.dataGraph = [&](GraphFrame&, Profile&) { ++graphs; };
  bool lerr = true;
  ONE_STEP(p, lerr, sect, data, display);
  EXPECT_EQ(panes, 2);
  EXPECT_GE(sections, 1 + 2 * 3);  // the start, then twice per trial
  EXPECT_GE(graphs, 3);
  EXPECT_LT(p.RMS, start);
}

TEST_F(Inversion, DriverStopRules) {
  struct Case {
    const char* what;
    float ratio, error;
    int maxiter;
    const char* last;
  };
  const Case cases[] = {
      {"no rule fires: the step count", 10.0f, 0.0f, 3, "Iteration   3 of   3"},
      {"too little gain", 0.0f, 0.0f, 9, "Iteration   1 of   9"},
      {"below the target", 10.0f, 1e6f, 9, "Iteration   1 of   9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KitWindowDesc window;
    KitOpenMainWindow(window);
    const int widths[3] = {3000, 3000, 4000};
    KitStatusBarParts(3, widths);
    Profile p = perturbed();
    InversionSettings settings;
    settings.STOPRATIO = c.ratio;
    settings.STOPERROR = c.error;
    settings.MAXITER = c.maxiter;
    bool lflag = false, lerr = false;
    InvertProfile(p, lflag, sect, data, settings, place, lerr);
    EXPECT_EQ(field(PROGRESS_DIALOG, PROGRESS_ITERATION), c.last);
    // The status bar shows the misfit after each step that did not stop the loop.
    const std::vector<std::string>& status = kit::state().windows[0].statusTexts;
    if (c.maxiter == 3) {
      ASSERT_GE(status.size(), 2u);
      EXPECT_EQ(status[1], MisfitStatusText(p));
    }
  }
}

// The test survey's GRAV-100 with the basin's deepest vertex (free in Z, true depth
// near -1000 m) dragged to -1960 m, run four times. The damping of a step is
// scaled by the sum of the normal matrix's diagonal: with the intrusion's
// density free in g/cc that sum (about 900 mGal^2 per (g/cc)^2) outweighs
// the vertex depths in metres (about 3e-5 mGal^2 per m^2) so far that even
// the smallest damping tried (a ten-thousandth of it, 0.09) holds the
// vertices to centimetres per step, and the step gains too little for the
// driver to go on. The same model with the density held, or in kg/m^3
// (diagonal 9e-4), comes back below 0.2 mGal.
TEST_F(Inversion, BasinVertexDraggedDeepComesBackOnlyWhereTheDampingSeesIt) {
  const Profile line = survey::gravityLine();
  struct Case {
    const char* what;
    bool densityFree;
    bool kilograms;
    bool recovers;
  };
  const Case cases[] = {
      {"density free in g/cc", true, false, false},
      {"density held", false, false, true},
      {"density free in kg/m3", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Profile p;
    ASSERT_TRUE(CopyProfile(p, line));
    Model& m = p.MODEL;
    const int deepest = build::vertexAt(m, survey::BASIN_FLOOR_3100);
    ASSERT_TRUE(m.LZFIX(deepest));
    ASSERT_TRUE(m.LVFIX(survey::INTRUSION));
    m.ZVRT(deepest) = -1960.0f;
    m.LVFIX(survey::INTRUSION) = c.densityFree;
    if (c.kilograms) {
      p.DENUNIT = 2;
      m.DBKG *= 1000.0f;
      for (int b = 1; b <= m.NBOD; ++b) m.DENS(b) *= 1000.0f;
    }
    ForwardProfile(p, 0);
    ASSERT_NEAR(p.RMS, 0.449f, 0.001f);
    for (int run = 1; run <= 4; ++run) {
      bool lflag = false, lerr = false;
      InvertProfile(p, lflag, sect, data, InversionSettings{}, place, lerr);
      ASSERT_FALSE(lerr);
      // Every run stops after its first step: the misfit is below 1 mGal.
      EXPECT_EQ(field(PROGRESS_DIALOG, PROGRESS_ITERATION), "Iteration   1 of   9");
    }
    if (c.recovers) {
      EXPECT_LT(p.RMS, 0.2f);
      EXPECT_GT(m.ZVRT(deepest), -1300.0f);
    } else {
      EXPECT_GT(p.RMS, 0.44f);
      EXPECT_LT(m.ZVRT(deepest) + 1960.0f, 1.0f);
    }
    EXPECT_FALSE(CheckAllVertices(m));
  }
}

TEST_F(Inversion, DriverRefusals) {
  // No bodies: the message and no dialog.
  Profile empty = synthetic({});
  script->answerBox(1);
  bool lflag = false, lerr = false;
  InvertProfile(empty, lflag, sect, data, InversionSettings{}, place, lerr);
  EXPECT_TRUE(lflag);
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message, "Cannot invert with no bodies!");
  EXPECT_EQ(kit::state().dialogs.count(PROGRESS_DIALOG), 0u);
  // A step that fails ends the loop after its own warning.
  Profile p = synthetic({block()});
  script->answerBox(1);
  InvertProfile(p, lflag, sect, data, InversionSettings{}, place, lerr);
  EXPECT_TRUE(lerr);
  EXPECT_EQ(script->boxes.size(), 2u);
  EXPECT_EQ(field(PROGRESS_DIALOG, PROGRESS_ITERATION), "Iteration   1 of   9");
  EXPECT_FALSE(kit::state().dialogs[PROGRESS_DIALOG].shown);
}

TEST_F(Inversion, ProgressGoesOnlyToTheShownDialog) {
  // A single step without the driver writes into no dialog.
  WDialogLoad(PROGRESS_DIALOG);
  Profile p = perturbed();
  bool lerr = true;
  ONE_STEP(p, lerr, sect, data);
  EXPECT_EQ(field(PROGRESS_DIALOG, PROGRESS_STAGE), "");
  // Under the driver the last stage of a step is a trial.
  InversionSettings settings;
  settings.MAXITER = 1;
  bool lflag = false;
  InvertProfile(p, lflag, sect, data, settings, place, lerr);
  EXPECT_EQ(field(PROGRESS_DIALOG, PROGRESS_STAGE).rfind("Solve and Test: ", 0), 0u);
  EXPECT_GE(kit::state().dialogs[PROGRESS_DIALOG].fields[PROGRESS_BAR].value, 66);  // a pass of the search ran
}

TEST(MisfitStatus, ErrorTextOfTheStatusBar) {
  struct Case {
    float rms;
    const char* want;
  };
  // To a tenth of the data's resolution (0.01 mGal).
  const Case cases[] = {{12.5f, "Err: 12.5 mGal"},       {0.44567f, "Err: 0.446 mGal"},
                        {0.03125f, "Err: 0.031 mGal"},   {1.0e7f, "Err: 10000000. mGal"},
                        {1.0e20f, "Err: 1.000E+20 mGal"}};
  for (const Case& c : cases) {
    Profile p;
    p.DUNITS(1) = "mGal";
    p.RMS = c.rms;
    EXPECT_EQ(MisfitStatusText(p), c.want);
  }
  // A unit of no known resolution: five decimals.
  Profile p;
  p.DUNITS(1) = "abc";
  p.RMS = 0.03125f;
  EXPECT_EQ(MisfitStatusText(p), "Err: 0.03125 abc");
}
