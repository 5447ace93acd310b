// The two forward routines no command calls: layers and topography closed at
// a finite distance beyond the stations, and the change of the synthetic
// values when one vertex moves, checked against two full calculations.
#include "engine/ForwardCalc.h"

#include "tests/engine/ClosedForms.h"
#include "engine/ModelError.h"
#include "store/ProfileStorage.h"
#include "support/ScriptFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace korveld;
using namespace enginetest;

namespace {

class ForwardVariants : public ScriptTest {};

std::vector<float> stations(float from, float to, int n) {
  std::vector<float> x;
  for (int k = 0; k < n; ++k) x.push_back(from + (to - from) * k / (n - 1));
  return x;
}

// A layer of two top vertices and a topography of the stations' elevations.
Profile layered(const std::vector<float>& x) {
  Body layer;
  layer.layer = true;
  layer.closed = true;
  layer.ring = {{0.2f, -1.0f}, {0.8f, -1.5f}, {9, 9}, {9, 9}, {9, 9}, {9, 9}};
  layer.property = 0.2f;
  Profile p = kmProfile(x, std::vector<float>(x.size(), 0.05f), {layer});
  Model& m = p.MODEL;
  m.NTOPO = p.NSTAT;
  EXPECT_TRUE(m.XTOPO.allocate(m.NTOPO + 4) && m.ZTOPO.allocate(m.NTOPO + 4));
  for (int j = 1; j <= m.NTOPO; ++j) {
    m.XTOPO(j) = p.PLINSTAT(j);
    m.ZTOPO(j) = 0.05f * j;
  }
  m.LAYEREXT = true;
  return p;
}

TEST_F(ForwardVariants, ExtendLayersFinitePlacesTheFarPointsBeyondTheStations) {
  Profile p = layered(stations(0, 1, 11));
  INTEGER recorded = 0;
  ExtendLayersFinite(p, recorded);
  EXPECT_EQ(recorded, 11);
  const Model& m = p.MODEL;
  const float D = 1000.0f, high = 0.55f;  // the span times 1000; the highest ground point
  const std::vector<std::pair<float, float>> ring = {
      {0.2f, -1.0f}, {0.8f, -1.5f}, {1 + D, -1.5f}, {1 + D, high + D}, {-D, high + D}, {-D, -1.0f}};
  for (int v = 1; v <= 6; ++v) {
    EXPECT_FLOAT_EQ(m.XVRT(v), ring[static_cast<std::size_t>(v - 1)].first) << v;
    EXPECT_FLOAT_EQ(m.ZVRT(v), ring[static_cast<std::size_t>(v - 1)].second) << v;
  }
  EXPECT_FLOAT_EQ(m.XTOPO(12), 1 + D);
  EXPECT_FLOAT_EQ(m.ZTOPO(12), 0.55f);
  EXPECT_FLOAT_EQ(m.XTOPO(13), 1 + D);
  EXPECT_FLOAT_EQ(m.ZTOPO(13), high + D);
  EXPECT_FLOAT_EQ(m.XTOPO(14), -D);
  EXPECT_FLOAT_EQ(m.ZTOPO(15), 0.05f);
  EXPECT_FALSE(m.LAYEREXT);

  // Stations running backwards have no positive span: D is 10 times the
  // distance to the station whose number the run before recorded (11).
  Profile back = layered(stations(2, 0, 21));
  ExtendLayersFinite(back, recorded);
  const float D2 = 10.0f * 1.0f;  // station 11 lies 1 km from station 1
  EXPECT_FLOAT_EQ(back.MODEL.XVRT(3), 0 + D2);
  EXPECT_FLOAT_EQ(back.MODEL.XVRT(5), 2 - D2);
}

TEST_F(ForwardVariants, ForwardProfileSimpleAddsTheChangeOfOneVertexMove) {
  struct Case {
    const char* name;
    const char* dtype;      // for ForwardProfileSimple
    const char* reference;  // the title computing the same quantity in ForwardProfile
    float xtent1, xtent2;
  } cases[] = {{"2-D gravity", "Gravity Data", "Gravity Data", 0, 0},
               {"2.5-D gravity", "Gravity Data", "Gravity Data", 3, 5},
               {"vertical magnetic field", "Magnetics Data", "Magnetics Z-Comp", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Body b = polygon(6, 0.8, 0.3, -2.0, 0.25f);
    b.xtent1 = c.xtent1;
    b.xtent2 = c.xtent2;
    Profile p = kmProfile(stations(-4, 4, 17), std::vector<float>(17, 0.0f), {b}, c.reference);
    p.PLINMASK(5, 1) = -1;  // masked, not counted
    ForwardProfile(p, 0);
    Profile moved;
    ASSERT_TRUE(CopyProfile(moved, p));
    moved.MODEL.XVRT(2) += 0.3f;
    moved.MODEL.ZVRT(2) -= 0.4f;
    ForwardProfile(moved, 0);

    p.DTYPE = c.dtype;
    ForwardProfileSimple(p, moved.MODEL.XVRT(2), moved.MODEL.ZVRT(2), 2, 1);
    for (int j = 1; j <= p.NSTAT; ++j) {
      if (j == 5) {
        EXPECT_EQ(p.PLINSYN(j, 1), 1.0e20f);
        continue;
      }
      const float want = moved.PLINSYN(j, 1);
      EXPECT_NEAR(p.PLINSYN(j, 1), want, 1e-4f * std::fabs(want) + 1e-5f) << j;
    }
  }
}

TEST_F(ForwardVariants, ForwardProfileSimpleTurnsAnIllegalProfileDirection) {
  Profile p = kmProfile(stations(-1, 1, 3), {0, 0, 0}, {polygon(4, 0.5, 0, -1, 0.1f)});
  ForwardProfile(p, 0);
  p.MODEL.AZIMUTH = 20.0f;  // 20 degrees from the strike
  script->answerBox(1);
  ForwardProfileSimple(p, 0.1f, -0.6f, 1, 1);
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message, "WARNING: ILLEGAL PROFILE DIRECTION    20.0 HAS BEEN CHANGED TO    90.0 DEGREES.");
  EXPECT_EQ(p.MODEL.AZIMUTH, 90.0f);
}

// 300 stations over six bodies of 12 vertices, the third remanent, every
// other one of limited strike when FINITE, a small body 7 inside body 1 (so
// that a change can take it out), and with LAYER a layer below them; data
// that the model does not fit.
Profile dragProfile(const char* dtype, bool finite, bool layer) {
  std::vector<float> xs, zs;
  for (int j = 0; j < 300; ++j) xs.push_back(-15.0f + 0.1f * j), zs.push_back(0.05f * std::sin(0.2f * j));
  std::vector<Body> bodies;
  for (int k = 0; k < 6; ++k) {
    Body b = polygon(12, 0.6, -10.0 + 4.0 * k, -2.0 - 0.2 * k, 0.1f * (k % 3) - 0.1f);
    b.rems = k == 2 ? 0.5f : 0.0f, b.dips = 30.0f, b.decs = 20.0f;
    if (finite && k % 2 == 0) b.xtent1 = 3.0f, b.xtent2 = 5.0f;
    bodies.push_back(b);
  }
  Body inner = polygon(5, 0.1, -10.0, -2.0, 0.4f);
  inner.inside = 1;
  bodies.push_back(inner);
  if (layer) {
    Body l;
    l.ring = {{-20, -5}, {-0.001f, -5}, {0.001f, -5.2f}, {20, -5.2f}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    l.property = 0.05f;
    l.layer = true;
    l.closed = true;
    bodies.push_back(l);
  }
  Profile p = kmProfile(xs, zs, bodies, dtype);
  for (int j = 1; j <= p.NSTAT; ++j) p.PLINDAT(j, 1) = 0.3f * std::cos(0.1f * j);
  return p;
}

}  // namespace

// A drag recalculated as it moves: at every step the values kept body by
// body equal a full calculation of the model as it stands, for gravity and
// magnetics, infinite and limited strike, with a regional, with a layer
// (levelled), with stations that lack an elevation or a distance (no
// synthetic value there at any step), and when a step changes what a body
// encloses or moves a body far out (both calculated in full).
TEST(ForwardDragSteps, EqualAFullCalculationAtEveryStep) {
  struct Case {
    const char* name;
    const char* dtype;
    bool finite, layer, regional, gaps;
  };
  const Case cases[] = {
      {"gravity 2-D", "Gravity Data", false, false, false, false},
      {"gravity 2.5-D with regional", "Gravity Data", true, false, true, false},
      {"magnetics 2-D with a layer", "Magnetics Data", false, true, false, false},
      {"magnetics 2.5-D", "Magnetics Data", true, false, true, false},
      {"gravity 2-D with regional, stations without a place", "Gravity Data", false, false, true, true},
  };
  const int gaps[] = {40, 41, 150};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Profile p = dragProfile(c.dtype, c.finite, c.layer);
    if (c.regional) {
      p.NREG = 2;
      p.REGX(1) = -15.0f, p.REGY(1) = 1.0f, p.REGX(2) = 15.0f, p.REGY(2) = -2.0f;
    }
    if (c.gaps) {
      p.PLINELEV(gaps[0]) = p.PLINELEV(gaps[1]) = MISSING;
      p.PLINSTAT(gaps[2]) = MISSING;
    }
    ForwardDrag drag;
    drag.start(p);
    ASSERT_TRUE(drag.active());
    Model& m = p.MODEL;
    std::uint32_t seed = 7;
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;  // [-0.5, 0.5)
    };
    for (int s = 0; s < 120; ++s) {
      // Mostly one vertex of body 3; now and then a whole body, the inner
      // body out of body 1 and back, or body 4 far out and back.
      if (s % 10 == 9) {
        const float dx = s % 20 == 9 ? 0.7f : -0.7f;
        for (int v = m.IV1(7); v <= m.IV2(7); ++v) m.XVRT(v) += dx;
        m.INCLBD(7) = s % 20 == 9 ? 0 : 1;
      } else if (s % 25 == 12) {
        const float dx = s % 50 == 12 ? 5000.0f : -5000.0f;
        for (int v = m.IV1(4); v <= m.IV2(4); ++v) m.XVRT(v) += dx;
      } else if (s % 7 == 3) {
        for (int v = m.IV1(5); v <= m.IV2(5); ++v) m.ZVRT(v) += 0.05f * next();
      } else {
        const int v = m.IV1(3) + 4;
        m.XVRT(v) += 0.1f * next();
        m.ZVRT(v) += 0.1f * next();
      }
      drag.step(p);
      Profile full = p;
      ForwardProfile(full, 0);
      double scale = 0.0;
      for (int j = 1; j <= p.NSTAT; ++j)
        if (isPresent(full.PLINSYN(j, 1))) scale = std::max(scale, std::fabs(static_cast<double>(full.PLINSYN(j, 1))));
      for (int j = 1; j <= p.NSTAT; ++j)
        ASSERT_NEAR(p.PLINSYN(j, 1), full.PLINSYN(j, 1), 1e-6 * scale) << "step " << s << ", station " << j;
      ASSERT_NEAR(p.RMS, full.RMS, 1e-6 * full.RMS) << "step " << s;
      if (c.gaps) {
        for (int j : gaps) ASSERT_EQ(p.PLINSYN(j, 1), MISSING) << "step " << s << ", station " << j;
      }
    }
  }
}

// Probes of models that differ from the drag's model in one vertex or one
// property (the inversion's finite differences) equal a full calculation
// each, and leave the sums of the drag's model as they were: a property of
// an enclosing body changes the contrast of the body inside, a move that
// changes the nesting is calculated in full, and a probe of the unchanged
// model gives its values exactly. On one thread and on several.
TEST(ForwardDragProbes, EqualAFullCalculationAndKeepTheModelOfTheSums) {
  struct Case {
    const char* name;
    const char* dtype;
    bool finite, layer;
  };
  const Case cases[] = {
      {"gravity 2-D with a layer", "Gravity Data", false, true},
      {"gravity 2.5-D", "Gravity Data", true, false},
      {"magnetics 2.5-D", "Magnetics Data", true, false},
  };
  for (const Case& c : cases) {
    for (int threads : {1, 4}) {
      SCOPED_TRACE(std::string(c.name) + (threads == 1 ? ", one thread" : ", four threads"));
      SetForwardThreads(threads);
      Profile p = dragProfile(c.dtype, c.finite, c.layer);
      ForwardDrag drag;
      drag.start(p);
      ASSERT_TRUE(drag.active());
      const std::vector<float> base(p.PLINSYN.data(), p.PLINSYN.data() + p.NSTAT);
      const Model start = p.MODEL;
      Model& m = p.MODEL;
      struct Change {
        const char* what;
        std::function<void(Model&)> apply;
      };
      const Change changes[] = {
          {"a vertex of body 2", [](Model& M) { M.ZVRT(M.IV1(2) + 3) -= 0.3f; }},
          {"the property of body 1, which holds body 7", [](Model& M) { M.DENS(1) += 0.05f; }},
          {"the property of body 7", [](Model& M) { M.DENS(7) -= 0.1f; }},
          {"a vertex of the last body", [](Model& M) { M.ZVRT(M.IV1(M.NBOD) + 1) -= 0.05f; }},
          {"body 7 out of body 1", [](Model& M) {
             for (int v = M.IV1(7); v <= M.IV2(7); ++v) M.XVRT(v) += 2.0f;
             M.INCLBD(7) = 0;
           }},
          {"nothing", [](Model&) {}},
      };
      for (const Change& ch : changes) {
        SCOPED_TRACE(ch.what);
        m = start;
        ch.apply(m);
        drag.probe(p);
        Profile full = p;
        ForwardProfile(full, 0);
        double scale = 0.0;
        for (int j = 1; j <= p.NSTAT; ++j) scale = std::max(scale, std::fabs(static_cast<double>(full.PLINSYN(j, 1))));
        for (int j = 1; j <= p.NSTAT; ++j) ASSERT_NEAR(p.PLINSYN(j, 1), full.PLINSYN(j, 1), 1e-6 * scale) << j;
        ASSERT_NEAR(p.RMS, full.RMS, 1e-6 * full.RMS);
      }
      m = start;
      drag.probe(p);
      for (int j = 1; j <= p.NSTAT; ++j) ASSERT_EQ(p.PLINSYN(j, 1), base[static_cast<std::size_t>(j - 1)]) << j;
    }
  }
}
