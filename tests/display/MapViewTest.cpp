#include "display/MapView.h"

#include "WBRKLib/Plotxy.h"
#include "WBRKLib/WorldTransforms.h"
#include "display/ScatterSet.h"
#include "kit/KitCore.h"
#include "store/ProfileRecords.h"
#include "store/ProfileTransforms.h"
#include "store/Settings.h"
#include "support/ScriptFixture.h"
#include "support/TestSurvey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace korveld;

namespace {

class MapViewTest : public ScriptTest {
protected:
  void SetUp() override {
    ScriptTest::SetUp();
    PL = std::make_unique<ProfileList>();
  }
  // The map window with a client area of W x H pixels and five status parts.
  static void openMap(int W, int H) {
    KitWindowDesc d;
    d.width = W;
    d.height = H + kit::script::ScriptBackend::kChromeHeight;
    KitOpenMainWindow(d);
    const int widths[5] = {2800, 2800, 4500, 500, 500};
    KitStatusBarParts(5, widths);
  }
  static const std::vector<kit::Primitive>& drawn() {
    kit::flushGraphics();
    return kit::state().records[0].primitives;
  }
  // Page point of a primitive's point (fractions of the window).
  static REAL pageX(const kit::PointF& p) { return static_cast<REAL>(10.0 * p.x); }
  static REAL pageY(const kit::PointF& p) { return static_cast<REAL>(8.0 * p.y); }
  static const std::string& status(int part) { return kit::state().windows[0].statusTexts.at(part - 1); }
  // Page position (absolute) of world point (E, N) of the map.
  REAL px(REAL e) const { return G.XORG + PLOFX(e, G); }
  REAL py(REAL n) const { return G.YORG + PLOFY(n, G); }

  std::unique_ptr<ProfileList> PL;
  GraphFrame G{};
  ScatterSet SC;
  Settings S;
};

TEST_F(MapViewTest, FitsEveryLineWithEqualScalesOnScreen) {
  survey::mapLines(*PL);
  survey::scatterGrid(SC);
  struct Size {
    int w, h;
  };
  for (const Size sz : {Size{800, 600}, Size{1400, 450}, Size{450, 1000}, Size{300, 300}}) {
    SCOPED_TRACE(std::to_string(sz.w) + " x " + std::to_string(sz.h));
    openMap(sz.w, sz.h);
    FitMapToPage(*PL, G, SC);
    DrawMapView(*PL, G, SC, 1, S);
    const REAL width = G.NX * G.XLEN, height = G.NY * G.YLEN;
    // Within 8.5 x 6 page units, filling one of them; a narrower or lower
    // map centred in the area 1.25 .. 9.5 across and 1.25 .. 7.25 up.
    EXPECT_LE(width, 8.5f + 1e-4f);
    EXPECT_LE(height, 6.0f + 1e-4f);
    EXPECT_TRUE(width > 8.4f || height > 5.9f);
    EXPECT_FLOAT_EQ(G.XORG, width < 8.25f ? 1.25f + 0.5f * (8.25f - width) : 1.25f);
    EXPECT_FLOAT_EQ(G.YORG, 1.25f + 0.5f * (6.0f - height));
    // One metre covers as many pixels east as north.
    const double pixPerMetreX = G.XLEN / G.XSTEP * sz.w / 10.0;
    const double pixPerMetreY = G.YLEN / G.YSTEP * sz.h / 8.0;
    EXPECT_NEAR(pixPerMetreX / pixPerMetreY, 1.0, 1e-4);
    // Every station, line end and scattered point lies on the map.
    auto onMap = [&](REAL e, REAL n) {
      const REAL x = PLOFX(e, G), y = PLOFY(n, G);
      return LINGRAPH(e, n, G) && x >= 0 && x <= width + 1e-4f && y >= 0 && y <= height + 1e-4f;
    };
    for (INTEGER i = 1; i <= PL->NPROF; ++i) {
      const Profile& P = PL->PROFILES(i);
      for (INTEGER k = 1; k <= P.NSTAT; ++k) EXPECT_TRUE(onMap(P.PLINEAST(k), P.PLINNORT(k)));
      EXPECT_TRUE(onMap(P.LINE_E1, P.LINE_N1));
      EXPECT_TRUE(onMap(P.LINE_E2, P.LINE_N2));
    }
    for (INTEGER k = 1; k <= SC.NSCAT; ++k) EXPECT_TRUE(onMap(SC.SCEAST(k), SC.SCNORTH(k)));
    // The drawn profile lines (K_PLIN) stay inside the map area, one per profile.
    int lines = 0;
    for (const kit::Primitive& p : drawn()) {
      if (p.kind != kit::Primitive::Kind::Polyline || p.colour != S.K_PLIN || p.xorMode) continue;
      ++lines;
      for (const kit::PointF& q : p.points) {
        EXPECT_GE(pageX(q), G.XORG - 1e-3f);
        EXPECT_LE(pageX(q), G.XORG + width + 1e-3f);
        EXPECT_GE(pageY(q), G.YORG - 1e-3f);
        EXPECT_LE(pageY(q), G.YORG + height + 1e-3f);
      }
    }
    EXPECT_EQ(lines, PL->NPROF);
    EXPECT_EQ(kit::state().windows[0].title, "Brakmoor 2-D Data Inversion [DEMO SURVEY]");
  }
}

TEST_F(MapViewTest, WindowWithoutPixelsSkipsTheAspectStep) {
  // No window open: the window's size reads as 0 x 0, as for a minimised one.
  survey::mapLines(*PL);
  FitMapToPage(*PL, G, SC);
  const REAL f = 8.5f / 8.51f;  // the width check narrows the full-width map
  EXPECT_FLOAT_EQ(G.XLEN, 8.5f / G.NX * f);
  EXPECT_FLOAT_EQ(G.YLEN, 6.0f / G.NY * f);
  EXPECT_FLOAT_EQ(G.XORG, 1.25f);
  EXPECT_TRUE(G.LXLABBOT && G.LYLABLEFT && !G.LYLABRIGHT);
}

TEST_F(MapViewTest, ExtentsCoverThePointsWithMargins) {
  struct Case {
    const char* name;
    std::vector<float> e, n;  // one profile's stations (none: scattered points only)
    float emin, emax, nmin, nmax;  // what the axes must cover
    float maxSpanE, maxSpanN;      // and at most how far they may reach
  };
  const std::vector<Case> cases = {
      {"single station: margins of 1", {1000}, {2000}, 999, 1001, 1999, 2001, 10, 10},
      {"stations on one northing: a strip of 5 % across", {0, 500, 1000}, {500, 500, 500}, -10, 1010, 450, 550,
       2000, 200},
      {"stations on one easting", {300, 300}, {0, 2000}, 200, 400, -20, 2020, 400, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileList& L = *PL;
    L.NPROF = 1;
    Profile& P = L.PROFILES(1);
    P.NSTAT = static_cast<INTEGER>(c.e.size());
    P.PLINEAST.allocate(P.NSTAT);
    P.PLINNORT.allocate(P.NSTAT);
    for (INTEGER i = 1; i <= P.NSTAT; ++i) {
      P.PLINEAST(i) = c.e[i - 1];
      P.PLINNORT(i) = c.n[i - 1];
    }
    // A profile without stations adds nothing.
    L.NPROF = 2;
    L.PROFILES(2).NSTAT = 0;
    GraphFrame g{};
    MapExtents(L, g, SC);
    EXPECT_LE(g.XMIN, c.emin);
    EXPECT_GE(g.XMIN + g.NX * g.XSTEP, c.emax);
    EXPECT_LE(g.YMIN, c.nmin);
    EXPECT_GE(g.YMIN + g.NY * g.YSTEP, c.nmax);
    EXPECT_LE(g.NX * g.XSTEP, c.maxSpanE);
    EXPECT_LE(g.NY * g.YSTEP, c.maxSpanN);
    EXPECT_FALSE(g.XLOG || g.YLOG);
  }
  // Scattered points alone are laid out too; nothing at all is not.
  ProfileList empty;
  GraphFrame g{};
  FitMapToPage(empty, g, SC);
  EXPECT_EQ(g.NX, 0);
  survey::scatterGrid(SC);
  FitMapToPage(empty, g, SC);
  EXPECT_LE(g.XMIN, 4300.0f);
  EXPECT_GE(g.YMIN + g.NY * g.YSTEP, 3900.0f);
}

TEST_F(MapViewTest, NothingDrawnWithoutProfilesOrPoints) {
  openMap(600, 400);
  ProfileList empty;
  DrawMapView(empty, G, SC, 0, S);
  EXPECT_TRUE(drawn().empty());
  EXPECT_EQ(kit::state().records[0].clears, 0);
}

TEST_F(MapViewTest, KilometreLabelsFromAStepOf1000) {
  openMap(800, 600);
  survey::mapLines(*PL);
  struct Case {
    float step;
    const char* east;
    const char* north;
  };
  for (const Case c : {Case{1000.0f, "Easting (km)", "Northing (km)"}, Case{999.9f, "Easting (m)", "Northing (m)"}}) {
    SCOPED_TRACE(c.step);
    FitMapToPage(*PL, G, SC);
    G.XMIN = 0;
    G.XSTEP = c.step;
    G.NX = 5;
    G.YMIN = 2000;
    G.YSTEP = 500;
    G.NY = 10;
    DrawMapView(*PL, G, SC, 0, S);
    bool east = false, north = false;
    for (const kit::Primitive& p : drawn()) {
      if (p.kind != kit::Primitive::Kind::Text) continue;
      east = east || p.text == c.east;
      north = north || (p.text == c.north && p.font.angle == 90.0);
    }
    EXPECT_TRUE(east);
    EXPECT_TRUE(north);
    EXPECT_EQ(G.XSTEP, c.step);  // the labelling leaves the axes in metres
    EXPECT_EQ(G.YMIN, 2000.0f);
  }
}

TEST_F(MapViewTest, HighlightDrawnTwiceLeavesNoTrace) {
  openMap(800, 600);
  survey::mapLines(*PL);
  FitMapToPage(*PL, G, SC);
  DrawMapView(*PL, G, SC, 0, S);
  const std::size_t n0 = drawn().size();
  DrawProfileOnMap(PL->PROFILES(4), G, 3);  // its line and its strike mark
  const std::vector<kit::Primitive> first(drawn().begin() + static_cast<long>(n0), drawn().end());
  // The same figures again: each removes its twin from the picture.
  DrawProfileOnMap(PL->PROFILES(4), G, 3);
  EXPECT_EQ(drawn().size(), n0);
  ASSERT_EQ(first.size(), 2u);
  for (const kit::Primitive& q : first) EXPECT_TRUE(q.xorMode);
  EXPECT_EQ(first[0].colour, 3);  // the line in the highlight colour
  EXPECT_FALSE(penState().LXOR);  // the caller's mode is back
  // Lines inside the map's frame, as zoomed maps need; the frame and the
  // titles unclipped.
  auto inFrame = [this](const kit::Primitive& q) {
    return q.clipped && std::fabs(q.clipFrom.x * 10.0 - G.XORG) < 1e-5 &&
           std::fabs(q.clipFrom.y * 8.0 - G.YORG) < 1e-5 &&
           std::fabs(q.clipTo.x * 10.0 - (G.XORG + G.NX * G.XLEN)) < 1e-5 &&
           std::fabs(q.clipTo.y * 8.0 - (G.YORG + G.NY * G.YLEN)) < 1e-5;
  };
  for (const kit::Primitive& q : first) EXPECT_TRUE(inFrame(q));
  int lines = 0;
  for (std::size_t i = 0; i < n0; ++i) {
    const kit::Primitive& q = drawn()[i];
    if (q.kind == kit::Primitive::Kind::Text) {
      EXPECT_FALSE(q.clipped);
    } else if (q.colour == S.K_PLIN) {
      ++lines;
      EXPECT_TRUE(inFrame(q));
    }
  }
  EXPECT_EQ(lines, 4);
  EXPECT_FALSE(drawn()[0].clipped);  // the frame, drawn first
  // The current profile is highlighted by the full drawing (colour 0).
  DrawMapView(*PL, G, SC, 2, S);
  const kit::Primitive& last = drawn().back();
  EXPECT_TRUE(last.xorMode);
  EXPECT_EQ(last.colour, 0);
}

TEST_F(MapViewTest, StrikeMarkThroughTheBaseTiePoint) {
  openMap(800, 800);
  struct Case {
    float azimuth, strikedir;
    bool mark;
    float angle;  // direction of the mark, degrees from north
  };
  const Case cases[] = {
      {90, 0, false, 0},     // strike perpendicular to the profile
      {90, 30, true, 120},   // the model's axis, perpendicular to the strike
      {10, 60, true, 150},   // d = -50
      {90, 0.05f, false, 0}, // within 0.1 degree of perpendicular
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.azimuth) + " " + std::to_string(c.strikedir));
    PL = std::make_unique<ProfileList>();
    survey::addMapLine(*PL, "P", 1000, 5000, 4000, 5000, 8);
    Model& M = PL->PROFILES(1).MODEL;
    M.AZIMUTH = c.azimuth;
    M.STRIKEDIR = c.strikedir;
    M.TIEDIST = 0;
    M.TIEEAST = 2000;
    M.TIENORTH = 5000;
    M.BASETIE = 0;
    SharedTransforms().TPRFMAP.A13 = 123.0f;  // someone else's transforms
    FitMapToPage(*PL, G, SC);
    DrawMapView(*PL, G, SC, 0, S);
    EXPECT_EQ(SharedTransforms().TPRFMAP.A13, 123.0f);
    REAL folded = 0;
    FoldStrike(c.strikedir, c.azimuth, folded);
    EXPECT_EQ(M.STRIKE, folded);  // stored by the drawing
    const std::size_t n0 = drawn().size();
    DrawProfileOnMap(PL->PROFILES(1), G, 3);
    const std::vector<kit::Primitive> hl(drawn().begin() + static_cast<long>(n0), drawn().end());
    ASSERT_EQ(hl.size(), c.mark ? 2u : 1u);
    if (!c.mark) continue;
    const kit::Primitive& mark = hl[1];
    EXPECT_EQ(mark.colour, 0);
    ASSERT_EQ(mark.points.size(), 2u);
    const REAL e1 = XOFPL(pageX(mark.points[0]), G), n1 = YOFPL(pageY(mark.points[0]), G);
    const REAL e2 = XOFPL(pageX(mark.points[1]), G), n2 = YOFPL(pageY(mark.points[1]), G);
    const double a = std::atan2(e2 - e1, n2 - n1) * 57.29578;
    EXPECT_NEAR(std::fmod(a + 360.0, 180.0), std::fmod(c.angle, 180.0f), 0.2);
    // The base tie point (2000, 5000) lies on it.
    const double cross = ((e2 - e1) * (5000.0 - n1) - (n2 - n1) * (2000.0 - e1)) / std::hypot(e2 - e1, n2 - n1);
    EXPECT_NEAR(cross, 0.0, 5.0);
  }
}

TEST_F(MapViewTest, ReadOutNamesTheNearestLine) {
  openMap(800, 600);
  survey::mapLines(*PL);
  // An empty profile (as polygon mode makes one) and a one-station profile:
  // both have zero-length lines.
  PL->NPROF = 5;
  PL->PROFILES(5).PNAME = "EMPTY";
  survey::addMapLine(*PL, "ONE", 2000, 4200, 2000, 4200, 1);
  // A profile whose stored end points coincide takes its stations' ends.
  survey::addMapLine(*PL, "NOENDS", 1100, 6300, 1900, 6300, 5);
  Profile& noEnds = PL->PROFILES(7);
  noEnds.LINE_E1 = noEnds.LINE_N1 = noEnds.LINE_E2 = noEnds.LINE_N2 = 0.0f;
  FitMapToPage(*PL, G, SC);
  DrawMapView(*PL, G, SC, 1, S);

  struct Case {
    const char* name;
    float e, n;  // the cursor's world point
    INTEGER pick;
    const char* part3;
    int cursor;
  };
  const Case cases[] = {
      {"beside the north-south line", 2510, 6000, 2, "Profile: NS-200", 3},
      {"on the current profile's line only", 1500, 5000, 0, "", 0},
      {"far from every line", 4000, 3700, 0, "", 0},
      {"at the one-station profile", 2003, 4198, 6, "Profile: ONE", 3},
      {"on the line made from the stations", 1500, 6290, 7, "Profile: NOENDS", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t n0 = drawn().size();
    INTEGER idum = 5, ipick = -1;
    MapOdom(*PL, px(c.e), py(c.n), G, idum, ipick, 1);
    EXPECT_EQ(ipick, c.pick);
    EXPECT_EQ(idum, 0);
    EXPECT_EQ(status(3), c.part3);
    EXPECT_EQ(kit::state().windows[0].cursor, c.cursor);
    // In the axes' unit: the survey's axes are labelled in kilometres.
    EXPECT_EQ(status(1).substr(0, 3), "E: ");
    EXPECT_NEAR(std::stof(status(1).substr(3)), c.e / 1000.0f, 0.001f);
    EXPECT_EQ(status(1).size(), 13u);  // "E: " and F10.3
    EXPECT_NEAR(std::stof(status(2).substr(3)), c.n / 1000.0f, 0.001f);
    // The pick is highlighted (exclusive-or, colour 3); remove it again.
    if (c.pick > 0) {
      ASSERT_GT(drawn().size(), n0);
      EXPECT_TRUE(drawn()[n0].xorMode);
      EXPECT_EQ(drawn()[n0].colour, 3);
      DrawProfileOnMap(PL->PROFILES(ipick), G, 3);
    } else {
      EXPECT_EQ(drawn().size(), n0);
    }
  }
  EXPECT_TRUE(script->boxes.empty());  // no "NaN ERROR in MapOdom" for zero-length lines
  EXPECT_EQ(noEnds.LINE_E1, noEnds.PLINEAST(1));
  EXPECT_EQ(noEnds.LINE_N2, noEnds.PLINNORT(5));
  EXPECT_EQ(PL->PROFILES(5).LINE_E2, 0.0f);  // no stations: left alone

  // Outside the axes: arrow cursor and blank read-out.
  INTEGER idum = 5, ipick = 4;
  MapOdom(*PL, 0.2f, 0.2f, G, idum, ipick, 1);
  EXPECT_EQ(status(1), "");
  EXPECT_EQ(status(3), "");
  EXPECT_EQ(kit::state().windows[0].cursor, 0);
}

TEST_F(MapViewTest, TraceDrawnTwiceLeavesNoTrace) {
  openMap(600, 400);
  PLOTXY(1, 0, 1);
  const REAL xs[3] = {2.0f, 3.0f, 3.5f}, ys[3] = {2.0f, 2.5f, 4.0f};
  DrawTracePolyline(xs, ys, 3, 5000, 5000);
  const auto& p = drawn();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_TRUE(p[0].xorMode);
  ASSERT_EQ(p[0].points.size(), 4u);  // three trace points and the pointer
  EXPECT_NEAR(pageX(p[0].points[3]), 5.0f, 1e-4f);
  EXPECT_NEAR(pageY(p[0].points[3]), 4.0f, 1e-4f);
  // The same trace again removes it.
  DrawTracePolyline(xs, ys, 3, 5000, 5000);
  EXPECT_TRUE(drawn().empty());
  EXPECT_FALSE(penState().LXOR);
}

}  // namespace
