// The profile window on the recording canvas: pane layout by the view
// switches, menu states and caption, the legend title, the section's shared
// distance axis and station elevations, grid lines, damaged frames and pane
// counts, the stored profile after a batch run, the data-axis autoscale and
// the window-unit conversions.
#include "ProfileWindowFixture.h"

#include "display/DataPane.h"
#include "display/DisplayCommon.h"
#include "display/ProfileWindow.h"
#include "display/SectionPane.h"
#include "store/ModelPicking.h"
#include "store/ProfileTransforms.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace displaytest;

namespace {

class ProfileWindowLayoutTest : public ProfileWindowTest {
protected:
  // A profile laid out as an import leaves it: data axes autoscaled, the
  // section's elevation axis scaled, the section never placed.
  Profile readyProfile(int ncomp = 1) {
    Profile p = lineProfile(11, ncomp);
    AutoScaleProfileAxes(p);
    AutoScaleSectionZ(p.PFLEAXIS(1), p.MODEL, p);
    return p;
  }
  const kit::ItemState& item(int id) const { return kit::state().menus[win].items[id]; }
};

// Each case sets the three view switches and the number of components, redraws, and checks where
// the data pane (PFLSAXIS) and the section (PFLEAXIS) land. The menu check marks are checked
// against the same switches.
TEST_F(ProfileWindowLayoutTest, PanesArePlacedByTheViewSwitches) {
  struct Case {
    bool data, model, fill;
    int components;
  };
  for (const Case c : {Case{true, true, false, 1}, Case{true, true, true, 1}, Case{true, false, false, 1},
                       Case{false, true, false, 1}, Case{false, true, true, 1}, Case{true, true, false, 2},
                       Case{false, true, false, 2}}) {
    SCOPED_TRACE(testing::Message() << "data " << c.data << " model " << c.model << " fill " << c.fill
                                    << " components " << c.components);
    Profile p = readyProfile(c.components);
    // The section is given a placement and a label side before the redraw. A case that hides the
    // section can then show that these values survive untouched.
    p.PFLEAXIS(1).YORG = 1.25f;  // placed by an earlier redraw ...
    p.PFLEAXIS(1).LXLABBOT = false;  // ... with its labels off
    const GraphFrame sectionBefore = p.PFLEAXIS(1);
    const GraphFrame dataBefore = p.PFLSAXIS(1);
    S.LVIEWDATA = c.data;
    S.LVIEWMODEL = c.model;
    S.LCOLFILL = c.fill;
    RedrawProfileWindow(p, S, win, E);
    const GraphFrame& D = p.PFLSAXIS(1);
    const GraphFrame& M = p.PFLEAXIS(1);
    // Room at the right for the legend, or for the second data pane's axis.
    const float W = (c.fill || (c.data && c.components == 2)) ? 8.0f : 8.5f;
    // The full pane width is NX times XLEN. It is 8.5 page units, or 8.0 when the legend or a
    // second data axis needs room at the right.
    EXPECT_FLOAT_EQ(D.NX * D.XLEN, W);
    EXPECT_FLOAT_EQ(D.XORG, 1.25f);
    EXPECT_EQ(item(CMD_VIEW_DATA).checked, c.data);
    EXPECT_EQ(item(CMD_VIEW_MODEL).checked, c.model);
    EXPECT_EQ(item(CMD_VIEW_COLOUR_FILL).checked, c.fill);
    // With both panes shown, the section takes 1.25 to 4.25 and the data pane sits on top from
    // 4.25 to 7.25. Only the section's x axis carries labels.
    if (c.data && c.model) {
      EXPECT_FLOAT_EQ(D.YORG, 4.25f);
      EXPECT_FLOAT_EQ(D.NY * D.YLEN, 3.0f);
      EXPECT_FALSE(D.LXLABBOT);
      EXPECT_FLOAT_EQ(M.YORG, 1.25f);
      EXPECT_FLOAT_EQ(M.NY * M.YLEN, 3.0f);
      EXPECT_TRUE(M.LXLABBOT);
      // Distance labels only under the section.
      int titles = 0;
      for (const Text& t : texts())
        if (t.text == "Profile Distance (M)") {
          ++titles;
          // The one distance title must sit below the section's origin at 1.25. That places it
          // under the lower pane and not between the panes.
          EXPECT_LT(t.at.y, 1.25);
        }
      EXPECT_EQ(titles, 1);
    } else if (c.data) {
      EXPECT_FLOAT_EQ(D.YORG, 1.25f);
      EXPECT_FLOAT_EQ(D.NY * D.YLEN, 6.0f);
      EXPECT_TRUE(D.LXLABBOT);
      // A hidden section keeps the origin and tick length it had before the redraw. It is compared
      // exactly, not as a float tolerance.
      EXPECT_EQ(M.YORG, sectionBefore.YORG);
      EXPECT_EQ(M.YLEN, sectionBefore.YLEN);
    } else {
      EXPECT_EQ(D.YORG, dataBefore.YORG);
      EXPECT_EQ(D.YLEN, dataBefore.YLEN);
      EXPECT_FLOAT_EQ(M.YORG, 1.25f);
      EXPECT_FLOAT_EQ(M.NY * M.YLEN, 6.0f);
      EXPECT_FALSE(M.LXLABBOT);  // the label side it had
    }
    if (c.model) {
      EXPECT_FLOAT_EQ(M.NX * M.XLEN, W);
    }
    // The model frame is clipped a little beyond its origin on both axes, whatever the view
    // switches are.
    EXPECT_FLOAT_EQ(p.PFLMAXIS(1).XCLIPMIN, -0.01f);
    EXPECT_FLOAT_EQ(p.PFLMAXIS(1).YCLIPMIN, -0.01f);
    EXPECT_TRUE(allFinite());
  }
}

TEST_F(ProfileWindowLayoutTest, ASectionNeverPlacedIsPutOnThePageWhenShownAlone) {
  Profile p = readyProfile();
  // The section frame of a fresh import has origin 0. The redraw must choose a real place for it
  // rather than keep that 0.
  ASSERT_EQ(p.PFLEAXIS(1).YORG, 0.0f);
  S.LVIEWDATA = false;
  RedrawProfileWindow(p, S, win, E);
  EXPECT_FLOAT_EQ(p.PFLEAXIS(1).YORG, 1.25f);
  EXPECT_TRUE(p.PFLEAXIS(1).LXLABBOT);
  EXPECT_FLOAT_EQ(p.PFLEAXIS(1).NY * p.PFLEAXIS(1).YLEN, 6.0f);
}

TEST_F(ProfileWindowLayoutTest, MenuStatesFollowTheProfileAndTheSwitchesAndTheCaptionItsName) {
  Profile p = readyProfile();
  p.PNAME = "LINE 7   ";
  S.LCALCDET = false;
  S.LCALCMOVE = true;
  S.LVLabels = true;
  S.LVIEWLOCK = true;
  S.LVIEWFREE = false;
  S.LVIEWVERT = true;
  RedrawProfileWindow(p, S, win, E);
  EXPECT_FALSE(item(CMD_EDIT_BODY).enabled);  // no bodies
  EXPECT_FALSE(item(CMD_REMOVE_REGIONAL).enabled);  // no regional
  EXPECT_FALSE(item(CMD_AUTOCALC_ON_DETACH).checked);
  EXPECT_TRUE(item(CMD_AUTOCALC_WHILE_MOVING).checked);
  EXPECT_TRUE(item(CMD_VIEW_LABELS).checked);
  EXPECT_TRUE(item(CMD_VIEW_LOCKS).checked);
  EXPECT_FALSE(item(CMD_VIEW_FREE_VERTICES).checked);
  EXPECT_TRUE(item(CMD_VIEW_VERTICES).checked);
  EXPECT_EQ(kit::state().windows[win].title, "Profile: [LINE 7]");

  // One regional and one four-vertex body are enough to turn on the body and regional items. The
  // first redraw had neither, so those items were disabled.
  p.NREG = 1;
  p.MODEL.NBOD = 1;
  // AllocModelArrays reports failure by returning false. The test stops there rather than write
  // into arrays that were never made.
  ASSERT_TRUE(AllocModelArrays(p.MODEL, 4, 1, false));
  p.MODEL.IV1(1) = 1;
  p.MODEL.IV2(1) = 4;
  const float xs[4] = {300, 700, 700, 300}, zs[4] = {0, 0, -200, -200};
  for (int v = 1; v <= 4; ++v) {
    p.MODEL.XVRT(v) = xs[v - 1];
    p.MODEL.ZVRT(v) = zs[v - 1];
    p.MODEL.IPOINT(v) = v;
  }
  p.MODEL.ILEVL(1) = 1;
  RedrawProfileWindow(p, S, win, E);
  EXPECT_TRUE(item(CMD_EDIT_BODY).enabled);
  EXPECT_TRUE(item(CMD_REMOVE_REGIONAL).enabled);
}

TEST_F(ProfileWindowLayoutTest, LegendTitleFollowsThePropertyAndItsUnit) {
  struct Case {
    const char* dtype;
    int denunit, susunit;
    const char* title;
  };
  const Case cases[] = {
      {"Gravity Data", 1, 1, "Density (gm/cc)"},
      {"Gravity Data", 2, 1, "Density (kg/cu m)"},
      {"Microgravity Data", 2, 3, "Density (kg/cu m)"},
      {"Magnetics Total Fld", 2, 1, "Suscept. (cgs)"},
      {"Magnetics Data", 1, 2, "Suscept. (ucgs)"},
      {"Magnetics Data", 1, 3, "Suscept. (SI)"},
  };
  S.LCOLFILL = true;
  // The legend title is read back through PROPTITLE after each redraw with colour fill on. It
  // depends on the data type and on DENUNIT or SUSUNIT.
  for (const Case& c : cases) {
    Profile p = readyProfile();
    p.DTYPE = c.dtype;
    p.DENUNIT = c.denunit;
    p.SUSUNIT = c.susunit;
    RedrawProfileWindow(p, S, win, E);
    EXPECT_EQ(PROPTITLE().trimmed(), c.title) << c.dtype << " " << c.denunit << " " << c.susunit;
  }
  // Without colour fill the title keeps the value of the last drawing with it.
  S.LCOLFILL = false;
  Profile p = readyProfile();
  RedrawProfileWindow(p, S, win, E);
  EXPECT_EQ(PROPTITLE().trimmed(), "Suscept. (SI)");

  // A reversed colour range shows no fill: full width, item unchecked, and
  // the switch goes off.
  S.LCOLFILL = true;
  // FILLMIN above FILLMAX is a reversed range. The redraw turns S.LCOLFILL off itself, so the data
  // pane gets the full 8.5 width.
  S.FILLMIN = 3.0f;
  S.FILLMAX = 2.0f;
  S.FILLKIND = PropertyKind(p);
  RedrawProfileWindow(p, S, win, E);
  EXPECT_FLOAT_EQ(p.PFLSAXIS(1).NX * p.PFLSAXIS(1).XLEN, 8.5f);
  EXPECT_FALSE(item(CMD_VIEW_COLOUR_FILL).checked);
  EXPECT_FALSE(S.LCOLFILL);
}

TEST_F(ProfileWindowLayoutTest, SectionTakesTheDataDistanceAxisAndShowsTheStationElevations) {
  Profile p = readyProfile();
  // The sensor height of 60 differs from the ground's 50. The elevation line found below must
  // therefore come from PLINELEV and not from the topography.
  for (int i = 1; i <= 11; ++i) p.PLINELEV(i) = 60.0f;  // the sensor above the ground (50)
  AutoScaleSectionZ(p.PFLEAXIS(1), p.MODEL, p);
  // These are junk values. The redraw must overwrite every x-axis field of the section from the
  // data frame, as the exact equalities that follow check.
  p.PFLEAXIS(1).XMIN = -777.0f;  // whatever the section held
  p.PFLEAXIS(1).NX = 3;
  RedrawProfileWindow(p, S, win, E);
  const GraphFrame& D = p.PFLSAXIS(1);
  const GraphFrame& M = p.PFLEAXIS(1);
  EXPECT_EQ(M.XMIN, D.XMIN);
  EXPECT_EQ(M.XSTEP, D.XSTEP);
  EXPECT_EQ(M.NX, D.NX);
  EXPECT_EQ(M.NXMINOR, D.NXMINOR);
  EXPECT_EQ(M.XLEN, D.XLEN);
  EXPECT_EQ(M.XORG, D.XORG);
  EXPECT_EQ(p.NSPANE, 1);

  bool elevationLine = false;
  for (const auto& l : polylines(S.K_ELEV)) {
    // The elevation line is the polyline of 11 points, one per station. Each point must match the
    // station's distance at height 60 in the section's page units.
    if (l.size() != 11) continue;
    bool all = true;
    for (int i = 1; i <= 11; ++i) all = all && near(l[i - 1], page(M, p.PLINSTAT(i), 60.0f));
    elevationLine = elevationLine || all;
  }
  EXPECT_TRUE(elevationLine);

  // Pick tolerances: a quarter page unit in world units of the section.
  REAL SX = 0, SZ = 0;
  GET_WSCL(SX, SZ, M);
  EXPECT_FLOAT_EQ(SharedTransforms().PICKTOLX, 0.25f * SX);
  EXPECT_FLOAT_EQ(SharedTransforms().PICKTOLZ, 0.25f * SZ);
  // PICKXMAX is 1250 page-scaled units, the same factor that turns window units into page y.
  EXPECT_FLOAT_EQ(SharedTransforms().PICKXMAX, 1250.0f * SX);
  // This puts the shared pick tolerances back to zero, so later tests do not start from the values
  // this redraw left.
  SetPickTolerance(0, 0, 0);
}

TEST_F(ProfileWindowLayoutTest, GridLinesWithThinLinesThenThePlotLineWidthAgain) {
  Profile p = readyProfile();
  S.LGRIDJPD = true;
  S.LGRIDNPD = true;
  S.LGRIDJPM = true;
  S.LGRIDNPM = false;
  S.LineWidth = 3;
  RedrawProfileWindow(p, S, win, E);
  const GraphFrame& D = p.PFLSAXIS(1);
  const GraphFrame& M = p.PFLEAXIS(1);
  int dataMinor = 0, dataMajor = 0, sectionMinor = 0, sectionMajor = 0;
  for (const kit::Primitive& q : drawn()) {
    // Grid lines are two-point polylines drawn at width 1. The plot width is 3, so the curves and
    // axes are left out of the count.
    if (q.kind != kit::Primitive::Kind::Polyline || q.points.size() != 2 || q.lineWidth != 1) continue;
    const Pt a = page(q.points[0]);
    // A line counts as in the data pane when its first point lies within the data pane's 3-unit
    // height above its YORG. Everything else is counted as the section.
    const bool inData = a.y >= D.YORG - 1e-4 && a.y <= D.YORG + 3 + 1e-4;
    if (q.colour == 13) ++(inData ? dataMinor : sectionMinor);
    if (q.colour == S.K_GRID) ++(inData ? dataMajor : sectionMajor);
  }
  EXPECT_GT(dataMinor, 0);
  // Major grid lines are one per interior tick on each axis. For example NX 4 and NY 4 give 3 + 3
  // = 6.
  EXPECT_EQ(dataMajor, (D.NX - 1) + (D.NY - 1));
  // LGRIDNPM is off, so the section gets no minor lines even though the data pane does.
  EXPECT_EQ(sectionMinor, 0);
  EXPECT_EQ(sectionMajor, (M.NX - 1) + (M.NY - 1));
  // Everything drawn after the grid lines has the plot's line width again.
  EXPECT_EQ(kit::state().gfx.lineWidth, 3);
}

TEST_F(ProfileWindowLayoutTest, DamagedFramesAndPaneCountsNeverDivideByZeroNorReachPastThePairs) {
  struct Case {
    const char* name;
    std::function<void(Profile&)> change;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"data NX 0", [](Profile& p) { p.PFLSAXIS(1).NX = 0; }},
      {"data NY 0", [](Profile& p) { p.PFLSAXIS(1).NY = 0; }},
      {"data step NaN", [nan](Profile& p) { p.PFLSAXIS(1).XSTEP = nan; }},
      {"section NY 0", [](Profile& p) { p.PFLEAXIS(1).NY = 0; }},
      {"section NY huge", [](Profile& p) { p.PFLEAXIS(1).NY = 1 << 30; }},
      {"section step 0", [](Profile& p) { p.PFLEAXIS(1).YSTEP = 0; }},
      {"section NX 0", [](Profile& p) { p.PFLEAXIS(1).NX = 0; }},
      {"all six frames zero",
       [](Profile& p) {
         // GraphFrame{} zeroes every field, so each of the two pairs of frames starts with no
         // scale at all.
         for (int k = 1; k <= 2; ++k) p.PFLSAXIS(k) = p.PFLMAXIS(k) = p.PFLEAXIS(k) = GraphFrame{};
       }},
      {"NPANE 9 NSPANE 9", [](Profile& p) { p.NPANE = 9; p.NSPANE = 9; }},
      {"NPANE 9 with two components", [](Profile& p) { p.NPANE = 9; p.NCOMP = 2; }},
      {"no stations", [](Profile& p) { p.NSTAT = 0; }},
  };
  for (const Case& c : cases) {
    for (bool fill : {false, true}) {
      // Two components make the second data pane and its frames part of each case.
      Profile p = readyProfile(2);
      c.change(p);
      S.LCOLFILL = fill;
      S.FILLMIN = 0.0f;
      S.FILLMAX = 5.0f;
      // The record is cleared first, so allFinite looks only at what this one redraw drew.
      clearDrawn();
      RedrawProfileWindow(p, S, win, E);
      EXPECT_TRUE(allFinite()) << c.name;
      // After the redraw both data axes and the section's elevation axis must be usable again,
      // whatever damage was done. NSPANE is also back at 1.
      EXPECT_TRUE(FrameXAxisUsable(p.PFLSAXIS(1)) && FrameYAxisUsable(p.PFLSAXIS(1))) << c.name;
      EXPECT_TRUE(FrameYAxisUsable(p.PFLEAXIS(1))) << c.name;
      EXPECT_EQ(p.NSPANE, 1) << c.name;
      EXPECT_EQ(kit::state().windows[win].title, "Profile: [LINE 7]") << c.name;
    }
  }
}

TEST_F(ProfileWindowLayoutTest, StoredProfileAfterABatchRunIsDrawnFromTheList) {
  ProfileList PL;
  PL.NPROF = 2;
  PL.PROFILES(1) = readyProfile();
  PL.PROFILES(2) = readyProfile();
  PL.PROFILES(2).PNAME = "STORED B";
  PL.PROFILES(2).PLINDAT(3, 1) = 40.0f;
  ShowStoredProfile(PL, 2, 183, S, win, E);
  EXPECT_EQ(kit::state().windows[win].title, "Profile: [STORED B]");
  EXPECT_FALSE(drawn().empty());

  // Index 0, index 3 (past NPROF 2) and -1 name no stored profile. Each must draw nothing and
  // leave the caption as it was.
  for (int icur : {0, 3, -1}) {
    clearDrawn();
    kit::state().windows[win].title = "unchanged";
    ShowStoredProfile(PL, icur, 183, S, win, E);
    EXPECT_TRUE(drawn().empty()) << icur;
    EXPECT_EQ(kit::state().windows[win].title, "unchanged") << icur;
  }
}

TEST_F(ProfileWindowLayoutTest, AutoScaleOfTheSecondDataFrameOnlyWhenItIsShownOrAskedFor) {
  Profile p = lineProfile();
  AutoScaleProfileAxes(p);
  EXPECT_TRUE(FrameXAxisUsable(p.PFLSAXIS(1)));
  // With a single pane the second data frame is not scaled, so its NX stays 0.
  EXPECT_EQ(p.PFLSAXIS(2).NX, 0);  // one pane: left alone
  EXPECT_EQ(p.PFLEAXIS(1).NY, 0);  // the section is not the data axes' business

  // With RESV45 set to 2, the second data frame is scaled even though there is one component.
  p.RESV45 = 2;
  AutoScaleProfileAxes(p);
  EXPECT_TRUE(FrameXAxisUsable(p.PFLSAXIS(2)));

  Profile two = lineProfile(11, 2);
  AutoScaleProfileAxes(two);
  EXPECT_TRUE(FrameYAxisUsable(two.PFLSAXIS(2)));
  // The second component runs 300 + 20 i for i = 1..11, reaching 520. The top of the axis, YMIN +
  // NY * YSTEP, must reach at least that.
  EXPECT_GE(two.PFLSAXIS(2).YMIN + two.PFLSAXIS(2).NY * two.PFLSAXIS(2).YSTEP, 520.0f);
}

TEST_F(ProfileWindowLayoutTest, WindowUnitsToPageAndWorldUnits) {
  EXPECT_FLOAT_EQ(PageXOfWindow(0), 0.0f);
  // A window runs 0..10000 in both directions. Page x is the window value / 1000, and page y is 8
  // - the window value / 1250 with y flipped. For example 9999 gives 8 - 7.9992 = 0.0008.
  EXPECT_FLOAT_EQ(PageYOfWindow(9999), 0.0008f);
  EXPECT_FLOAT_EQ(PageXOfWindow(9999), 9.999f);
  EXPECT_FLOAT_EQ(PageYOfWindow(0), 8.0f);

  Profile p = readyProfile();
  RedrawProfileWindow(p, S, win, E);
  const GraphFrame& D = p.PFLSAXIS(1);
  // The pane's lower-left and upper-right corners.
  const int x0 = static_cast<int>(D.XORG * 1000.0f + 0.5f);
  // This inverts the page-y rule with rounding to the nearest unit, so (x0, y0) is the pane's
  // lower-left corner in window units.
  const int y0 = static_cast<int>(10000 - D.YORG * 1250.0f + 0.5f);
  const int x1 = static_cast<int>((D.XORG + D.NX * D.XLEN) * 1000.0f + 0.5f);
  const int y1 = static_cast<int>(10000 - (D.YORG + D.NY * D.YLEN) * 1250.0f + 0.5f);
  const bool xorBefore = penState().LXOR;
  const WorldPair w = WindowPairToWorld(x0, y0, x1, y1, D);
  // The tolerance is a hundredth of a tick step, which absorbs the rounding of the corners to
  // whole window units.
  const float tolX = 0.01f * D.XSTEP, tolY = 0.01f * D.YSTEP;
  EXPECT_NEAR(w.X1, D.XMIN, tolX);
  EXPECT_NEAR(w.Y1, D.YMIN, tolY);
  EXPECT_NEAR(w.X2, D.XMIN + D.NX * D.XSTEP, tolX);
  EXPECT_NEAR(w.Y2, D.YMIN + D.NY * D.YSTEP, tolY);
  // The conversion must leave the pen's XOR mode as it found it.
  EXPECT_EQ(penState().LXOR, xorBefore);
}

}  // namespace

namespace {

// FindSectionExtent takes its x range from the station ends and its z range from the topography
// and the body vertices. It must skip the four closing vertices at the end of a layer.
TEST(FindSectionExtent, StationEndsAndElevationsOfTopographyAndBodiesWithoutLayersClosingVertices) {
  Profile p = lineProfile();
  Model& m = p.MODEL;
  // A topography point of 75 above the stations' 50 sets ZHIGH.
  m.ZTOPO(4) = 75.0f;
  m.NBOD = 2;
  // A block, then a layer whose top is followed by its four closing vertices.
  const float xs[] = {300, 700, 700, 300, 0, 1000, 1.0e15f, 1.0e15f, -1.0e15f, -1.0e15f};
  const float zs[] = {0, 0, -200, -200, -300, -350, -350, -1.0e15f, -1.0e15f, -300};
  ASSERT_TRUE(AllocModelArrays(m, 10, 2, false));
  for (int v = 1; v <= 10; ++v) {
    m.XVRT(v) = xs[v - 1];
    m.ZVRT(v) = zs[v - 1];
  }
  m.IV1(1) = 1;
  m.IV2(1) = 4;
  m.IV1(2) = 5;
  m.IV2(2) = 10;
  m.LAYER(2) = true;
  SectionExtent e = FindSectionExtent(p);
  EXPECT_EQ(e.XFIRST, 0.0f);
  EXPECT_EQ(e.XLAST, 1000.0f);
  // ZLOW comes from the layer's top at -350, not from the closing vertex at -1e15. The layer flag
  // is what excludes those vertices.
  EXPECT_EQ(e.ZLOW, -350.0f);
  EXPECT_EQ(e.ZHIGH, 75.0f);

  // Rings beyond the vertex arrays are cut to them; no stations: 0.
  m.IV2(2) = 40;
  m.LAYER(2) = false;
  p.NSTAT = 0;
  e = FindSectionExtent(p);
  EXPECT_EQ(e.XFIRST, 0.0f);
  // With no stations the x extent is 0 at both ends, even though the vertices reach +-1e15. The x
  // range comes only from the stations.
  EXPECT_EQ(e.XLAST, 0.0f);
  EXPECT_EQ(e.ZLOW, -1.0e15f);
}

}  // namespace
