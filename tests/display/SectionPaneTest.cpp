// The model section on the recording canvas: outlines of bodies and layers,
// the quick drawing of a drag, the exclusive-or pivot mark, locks, free
// vertices, titles, and the elevation-axis scaling.
#include "display/SectionPane.h"

#include "WBRKLib/AxisScales.h"
#include "WBRKLib/Plotxy.h"
#include "display/SectionCanvas.h"
#include "engine/ModelError.h"

#include <gtest/gtest.h>

#include <string>

using namespace korveld;
using namespace sectiontest;

namespace {

// A square body, a triangle and a layer whose top lies inside the axis
// 0..1000 at both ends.
std::vector<Body> threeBodies(bool layerInside = true) {
  const Ring top = layerInside ? Ring{{100, -150}, {500, -120}, {900, -160}}
                               : Ring{{-300, -150}, {500, -120}, {1300, -160}};
  return {{{{200, 50}, {400, 50}, {400, -50}, {200, -50}}, 2.4f},
          {{{500, 0}, {700, 0}, {600, -100}}, 2.9f},
          {top, 2.8f, true}};
}

class SectionPaneTest : public SectionCanvasTest {
protected:
  void SetUp() override {
    SectionCanvasTest::SetUp();
    S.LCOLFILL = false;
    S.LVIEWVERT = false;
  }
  Profile profile(const std::vector<Body>& bodies, float far = 1.0e16f) {
    Profile p = makeSectionProfile(slopeStations(), bodies, 2.0f, 0.0f, 250.0f, 4, far);
    AutoScaleSectionZ(p.PFLEAXIS(1), p.MODEL, p);
    return p;
  }
  // Every point of the lines of COLOUR lies in the pane (its clip window).
  bool inPane(int colour, const GraphFrame& F) const {
    for (const kit::Primitive* p : linesOf(colour))
      for (const Pt& q : pagePoints(*p))
        if (q.first < F.XORG + F.XCLIPMIN - 1e-3 || q.first > F.XORG + F.XCLIPMAX + 1e-3 ||
            q.second < F.YORG + F.YCLIPMIN - 1e-3 || q.second > F.YORG + F.YCLIPMAX + 1e-3)
          return false;
    return true;
  }
};

TEST_F(SectionPaneTest, EveryBodyRingIsClosedAndALayerReachesTheAxisEnds) {
  for (const float far : {1.0e15f, 1.0e16f}) {
    SCOPED_TRACE(far);
    KitClearArea();
    Profile p = profile(threeBodies(), far);
    PlotModelPane(p, p.MODEL, 0, S, E);
    const GraphFrame& F = p.PFLEAXIS(1);
    auto at = [&](float x, float z) { return pageOf(F, x, z); };
    EXPECT_TRUE(hasLine(S.K_BODY(1), {at(200, 50), at(400, 50), at(400, -50), at(200, -50), at(200, 50)}));
    EXPECT_TRUE(hasLine(S.K_BODY(2), {at(500, 0), at(700, 0), at(600, -100), at(500, 0)}));
    // The layer: its top surface, carried from the axis start and to the axis
    // end at the elevations of its first and last vertices; nothing of its
    // far closing vertices shows outside the pane.
    const int c = S.K_BODY(3);
    EXPECT_TRUE(hasLine(c, {at(100, -150), at(500, -120), at(900, -160)}));
    EXPECT_TRUE(hasLine(c, {at(0, -150), at(100, -150)}));
    EXPECT_TRUE(hasLine(c, {at(1000, -160), at(900, -160)}));
    EXPECT_EQ(linesOf(c).size(), 3u);
    EXPECT_TRUE(inPane(c, F));
    EXPECT_NEAR(at(1000, 0).first - at(0, 0).first, 8.5f, 1e-4);
  }
}

TEST_F(SectionPaneTest, ALayerBeyondTheAxisIsClippedAndNotExtended) {
  Profile p = profile(threeBodies(false));
  PlotModelPane(p, p.MODEL, 0, S, E);
  const GraphFrame& F = p.PFLEAXIS(1);
  const auto lines = linesOf(S.K_BODY(3));
  ASSERT_EQ(lines.size(), 1u);
  const std::vector<Pt> q = pagePoints(*lines[0]);
  EXPECT_NEAR(q.front().first, F.XORG + F.XCLIPMIN, 1e-3);
  EXPECT_NEAR(q.back().first, F.XORG + F.XCLIPMAX, 1e-3);
  EXPECT_TRUE(inPane(S.K_BODY(3), F));
}

TEST_F(SectionPaneTest, BodyColoursCycleAndTheDraggedBodyShowsItsState) {
  std::vector<Body> eleven;
  for (int b = 0; b < 11; ++b) {
    const float x = 50.0f + 85.0f * static_cast<float>(b);
    eleven.push_back({{{x, 0}, {x + 60, 0}, {x + 60, -60}, {x, -60}}, 2.5f});
  }
  struct Case {
    int dragged;
    bool modelError;
    int colourOfBody2;  // 0: the body's own colour
  };
  for (const Case c : {Case{0, false, 0}, Case{2, false, 13}, Case{2, true, 12}}) {
    SCOPED_TRACE(c.dragged * 10 + c.modelError);
    KitClearArea();
    LMODELERR = c.modelError;
    Profile p = profile(eleven);
    PlotModelPane(p, p.MODEL, c.dragged, S, E);
    const GraphFrame& F = p.PFLEAXIS(1);
    auto ring = [&](float x) {
      return std::vector<Pt>{pageOf(F, x, 0), pageOf(F, x + 60, 0), pageOf(F, x + 60, -60), pageOf(F, x, -60),
                             pageOf(F, x, 0)};
    };
    EXPECT_TRUE(hasLine(S.K_BODY(1), ring(50.0f + 85.0f * 10)));  // body 11 takes the first colour again
    EXPECT_TRUE(hasLine(c.colourOfBody2 ? c.colourOfBody2 : S.K_BODY(2), ring(135.0f)));
  }
}

TEST_F(SectionPaneTest, QuickDrawingOfADragDrawsOnlyTheModelLines) {
  S.LCOLFILL = true;
  S.LVIEWVERT = S.LVIEWPIVOT = S.LVIEWLOCK = S.LVIEWFREE = true;
  Profile p = profile(threeBodies());
  p.PFLSAXIS(1).XLEN = 2.0f;
  Model& m = p.MODEL;
  m.XPIVOT(1) = 300;
  m.ZPIVOT(1) = 0;
  m.IPOINT(5) = 2;  // a lock between bodies 1 and 2
  m.LXFIX(1) = true;

  // The full drawing: axes, titles, fill, vertices, pivot, lock and free box.
  PlotModelPane(p, m, 0, S, E);
  EXPECT_FALSE(ofKind(kit::Primitive::Kind::Text).empty());
  EXPECT_EQ(ofKind(kit::Primitive::Kind::Raster).size(), 2u);
  EXPECT_GT(linesOf(S.K_BODY(1)).size(), 1u);
  EXPECT_FALSE(linesOf(13).empty());
  EXPECT_FALSE(linesOf(S.K_LOCK).empty());

  // A vertex drag of body 2: the inside cleared, only outlines and the
  // station line; the dragged body in colour 13.
  for (const bool error : {false, true}) {
    KitClearArea();
    LMODELERR = error;
    E.LDRAGVERT = true;
    PlotModelPane(p, m, 2, S, E);
    const GraphFrame& F = p.PFLEAXIS(1);
    EXPECT_TRUE(ofKind(kit::Primitive::Kind::Text).empty());
    EXPECT_TRUE(ofKind(kit::Primitive::Kind::Raster).empty());
    const auto rects = ofKind(kit::Primitive::Kind::Rect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0]->colour, 15);
    EXPECT_EQ(linesOf(S.K_BODY(1)).size(), 1u);
    EXPECT_TRUE(hasLine(error ? S.K_BADB : 13,
                        {pageOf(F, 500, 0), pageOf(F, 700, 0), pageOf(F, 600, -100), pageOf(F, 500, 0)}));
    EXPECT_EQ(linesOf(error ? 13 : S.K_BADB).size(), 0u);
    EXPECT_TRUE(linesOf(S.K_LOCK).empty());
    EXPECT_TRUE(linesOf(S.K_FREE).empty());
    EXPECT_FALSE(linesOf(S.K_ELEV).empty());
  }
}

TEST_F(SectionPaneTest, ExclusiveOrPivotMarkDrawnTwiceCancels) {
  Profile p = profile(threeBodies());
  p.MODEL.XPIVOT(2) = 600;
  p.MODEL.ZPIVOT(2) = -40;
  PlotModelPane(p, p.MODEL, 0, S, E);
  GraphFrame& F = p.PFLEAXIS(1);
  F.ISYMB = 3;
  clearRecord();

  HighlightVertex(p.MODEL, 2, true, F);
  const std::vector<kit::Primitive> once = drawn();
  ASSERT_FALSE(once.empty());
  for (const kit::Primitive& a : once) {
    EXPECT_TRUE(a.xorMode);
    EXPECT_EQ(a.colour, 13);
  }
  // The same mark again: each figure removes its twin from the picture.
  HighlightVertex(p.MODEL, 2, true, F);
  EXPECT_TRUE(drawn().empty());
  // A star (cross and plus) centred on the pivot; the caller's mode and
  // symbol kind stay.
  const Pt c = pageOf(F, 600, -40);
  float x0 = 1e9f, x1 = -1e9f;
  for (const kit::Primitive& a : once)
    for (const Pt& q : pagePoints(a)) {
      x0 = std::min(x0, q.first);
      x1 = std::max(x1, q.first);
    }
  EXPECT_NEAR(0.5f * (x0 + x1), c.first, 1e-4);
  EXPECT_EQ(once.size(), 4u);
  EXPECT_FALSE(L_XOR());
  EXPECT_EQ(F.ISYMB, 3);

  // Without exclusive-or it is an ordinary mark; no pivot, no mark.
  clearRecord();
  HighlightVertex(p.MODEL, 2, false, F);
  ASSERT_FALSE(drawn().empty());
  EXPECT_FALSE(drawn()[0].xorMode);
  clearRecord();
  HighlightVertex(p.MODEL, 1, true, F);
  HighlightVertex(p.MODEL, 9, true, F);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(SectionPaneTest, LocksShowFollowerLineAndLeaderAndRepairBadLockWords) {
  std::vector<Body> bodies = threeBodies();
  bodies.push_back({{{1100, 0}, {1200, 0}, {1150, -50}}, 2.5f});  // beyond the axis end
  Profile p = profile(bodies);
  Model& m = p.MODEL;
  m.IPOINT(6) = 3;   // follower (700, 0) of body 2 led by (400, -50) of body 1
  m.IPOINT(7) = 0;   // damaged: becomes unlocked
  m.IPOINT(8) = 99;  // beyond the vertices: becomes unlocked
  const int outsideFollower = m.IV1(4);
  m.IPOINT(outsideFollower) = 1;
  S.LVIEWLOCK = true;
  S.LVIEWFREE = false;
  PlotModelPane(p, m, 0, S, E);
  const GraphFrame& F = p.PFLEAXIS(1);

  const Pt follower = pageOf(F, 700, 0), leader = pageOf(F, 400, -50);
  EXPECT_TRUE(hasLine(S.K_LOCK, {follower, leader}));
  EXPECT_EQ(boxesOf(S.K_LOCK, leader, 0.05, 0.05), 1);
  EXPECT_EQ(boxesOf(13, leader, 0.03, 0.03), 1);
  // One diamond: the follower beyond the axis gets none.
  int diamonds = 0;
  for (const kit::Primitive* l : linesOf(S.K_LOCK)) {
    const std::vector<Pt> q = pagePoints(*l);
    const bool diamond = q.size() == 5 && q[0].second == q[2].second && q[1].first == q[3].first;
    if (diamond && nearPt({q[1].first, q[0].second}, follower)) ++diamonds;
  }
  EXPECT_EQ(diamonds, 1);
  EXPECT_EQ(m.IPOINT(7), 7);
  EXPECT_EQ(m.IPOINT(8), 8);
  EXPECT_EQ(m.IPOINT(outsideFollower), 1);
  EXPECT_EQ(F.ISYMB, 1);
}

TEST_F(SectionPaneTest, FreeVertexBoxesShowTheFreeDirections) {
  Profile p = profile(threeBodies());
  Model& m = p.MODEL;
  m.LXFIX(1) = m.LZFIX(1) = true;  // (200, 50)
  m.LXFIX(2) = true;               // (400, 50)
  m.LZFIX(3) = true;               // (400, -50)
  m.LXFIX(m.IV2(3) - 2) = true;    // a far closing vertex of the layer
  p.PFLEAXIS(1).ISYMB = 0;
  S.LVIEWFREE = true;
  PlotModelPane(p, m, 0, S, E);
  const GraphFrame& F = p.PFLEAXIS(1);
  EXPECT_EQ(boxesOf(S.K_FREE, pageOf(F, 200, 50), 0.09, 0.09), 1);
  EXPECT_EQ(boxesOf(S.K_FREE, pageOf(F, 400, 50), 0.09, 0.03), 1);
  EXPECT_EQ(boxesOf(S.K_FREE, pageOf(F, 400, -50), 0.03, 0.09), 1);
  EXPECT_EQ(linesOf(S.K_FREE).size(), 3u);
}

TEST_F(SectionPaneTest, DigitisedVerticesAndPivotsInTheEditColour) {
  Profile p = profile(threeBodies());
  p.MODEL.XPIVOT(1) = 300;
  p.MODEL.ZPIVOT(1) = 0;
  const REAL xd[3] = {750, 850, 800}, zd[3] = {-20, -20, -80};
  E.NDIG = 3;
  E.XDIG = xd;
  E.ZDIG = zd;
  S.LVIEWPIVOT = true;
  PlotModelPane(p, p.MODEL, 0, S, E);
  const GraphFrame& F = p.PFLEAXIS(1);
  EXPECT_TRUE(hasLine(13, {pageOf(F, 750, -20), pageOf(F, 850, -20), pageOf(F, 800, -80)}));
  // Three vertex symbols and the four strokes of the pivot star.
  EXPECT_EQ(linesOf(13).size(), 1u + 3u + 4u);
}

TEST_F(SectionPaneTest, TitlesCarryTheUnitsAndLeaveTheRightSideToTheLegend) {
  Profile p = profile(threeBodies());
  p.PFLEAXIS(1).LYLABRIGHT = true;
  auto titles = [&](const char* text) {
    int n = 0;
    for (const kit::Primitive* t : ofKind(kit::Primitive::Kind::Text)) n += t->text == text;
    return n;
  };
  struct Case {
    const char* xunit;
    const char* zunit;
    bool fill;
    const char* xtitle;
    const char* ztitle;
    int ztitles;
  };
  for (const Case c : {Case{"KM", "FT", false, "Profile Distance (KM)", "Elevation (FT)", 2},
                       Case{"", "", true, "Profile Distance (m)", "Elevation (m)", 1}}) {
    SCOPED_TRACE(c.xtitle);
    KitClearArea();
    p.XUNIT = c.xunit;
    p.ZUNIT = c.zunit;
    S.LCOLFILL = c.fill;
    p.PFLSAXIS(1).XLEN = c.fill ? 2.0f : 2.125f;
    PlotModelPane(p, p.MODEL, 0, S, E);
    EXPECT_EQ(titles(c.xtitle), 1);
    EXPECT_EQ(titles(c.ztitle), c.ztitles);
  }
}

TEST_F(SectionPaneTest, AnEmptyModelShowsOnlyFrameAxesAndTitles) {
  Profile p = makeSectionProfile({}, {});
  GraphFrame& F = p.PFLEAXIS(1);
  F.YMIN = -500;
  F.YSTEP = 250;
  F.NY = 4;
  F.NYMINOR = 5;
  S.LCOLFILL = true;
  PlotModelPane(p, p.MODEL, 0, S, E);
  EXPECT_FALSE(ofKind(kit::Primitive::Kind::Text).empty());
  EXPECT_TRUE(ofKind(kit::Primitive::Kind::Raster).empty());
  for (const kit::Primitive* l : ofKind(kit::Primitive::Kind::Polyline)) EXPECT_EQ(l->colour, S.K_GRID);
}

TEST(SectionScale, AutoScaleSectionZAddsAQuarterAboveAndBelowOrHalfTheLengthUnderAnEmptyModel) {
  struct Case {
    const char* what;
    std::vector<Body> bodies;
    bool topography;
    float lo, hi;  // the range before the nice divisions
  };
  const std::vector<Body> square = {{{{200, 50}, {400, 50}, {400, -300}, {200, -300}}, 2.4f},
                                    {{{100, -400}, {900, -420}}, 2.8f, true}};
  // Stations 0..1000 m at elevations 100..200. Without bodies the section
  // reaches half the profile's length below the lowest ground, and 5 % of
  // that range above the highest.
  const Case cases[] = {
      {"topography only", {}, true, 100.0f - 500.0f, 200.0f + 0.05f * 600.0f},
      {"bodies and topography", square, true, -420.0f - 0.25f * 620.0f, 200.0f + 0.25f * 620.0f},
      {"bodies without topography", square, false, -420.0f - 0.25f * 620.0f, 200.0f + 0.25f * 620.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ring st;
    for (int i = 0; i <= 10; ++i) st.push_back({100.0f * static_cast<float>(i), 100.0f + 10.0f * static_cast<float>(i)});
    Profile p = makeSectionProfile(st, c.bodies);
    if (!c.topography) p.MODEL.NTOPO = 0;
    GraphFrame& F = p.PFLEAXIS(1);
    F.YLOG = true;
    F.LYLABLEFT = false;
    AutoScaleSectionZ(F, p.MODEL, p);
    REAL start = 0, step = 0;
    INTEGER n = 0, minor = 0;
    LINNX(c.lo, c.hi, start, step, n, minor);
    EXPECT_FLOAT_EQ(F.YMIN, start);
    EXPECT_FLOAT_EQ(F.YSTEP, step);
    EXPECT_EQ(F.NY, n);
    EXPECT_EQ(F.NYMINOR, minor);
    EXPECT_FALSE(F.YLOG);
    EXPECT_TRUE(F.LYLABLEFT);
    EXPECT_LE(F.YMIN, c.lo);
    EXPECT_GE(F.YMIN + static_cast<float>(F.NY) * F.YSTEP, c.hi);
  }
  // Nothing to scale: one division, the rest untouched.
  Profile empty = makeSectionProfile({}, {});
  GraphFrame& F = empty.PFLEAXIS(1);
  F.NY = 4;
  F.YSTEP = 7;
  AutoScaleSectionZ(F, empty.MODEL, empty);
  EXPECT_EQ(F.NY, 1);
  EXPECT_EQ(F.YSTEP, 7);
}

TEST(SectionScale, DeepenModelScaleLowersTheBottomByHalfTheSpan) {
  Ring st = {{0, 300}, {500, 500}, {1000, 400}};
  Profile p = makeSectionProfile(st, {});
  GraphFrame& F = p.PFLEAXIS(1);
  F.YMIN = -1000;
  F.YSTEP = 500;
  F.NY = 4;
  DeepenModelScale(F, p.MODEL);
  REAL start = 0, step = 0;
  INTEGER n = 0, minor = 0;
  LINNX(-2000.0f, 500.0f + 0.1f * 2500.0f, start, step, n, minor);
  EXPECT_FLOAT_EQ(F.YMIN, start);
  EXPECT_FLOAT_EQ(F.YSTEP, step);
  EXPECT_EQ(F.NY, n);
  // Without topography points the top stays: -2000 .. 1000.
  p.MODEL.NTOPO = 0;
  F.YMIN = -1000;
  F.YSTEP = 500;
  F.NY = 4;
  DeepenModelScale(F, p.MODEL);
  EXPECT_FLOAT_EQ(F.YMIN, -2000.0f);
  EXPECT_GE(F.YMIN + static_cast<float>(F.NY) * F.YSTEP, 1000.0f);
}

}  // namespace
