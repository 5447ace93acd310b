// The data panes on the recording canvas: observation symbols, curve breaks,
// the regional, autoscaling, titles by data type, two panes, damaged frames
// and pane counts, the quick redraw and the grid lines.
#include "ProfileWindowFixture.h"

#include "WBRKLib/AxisScales.h"
#include "display/DataPane.h"
#include "display/DisplayCommon.h"
#include "display/ProfileWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace displaytest;

namespace {

// Holds the symbols found in one colour, sorted by shape; each entry is the symbol's centre on the
// page, so tests can match it against a station's plotted position.
struct Marks {
  std::vector<Pt> squares, diamonds, crosses;
};

// Returns true when near() accepts any point of v against p with tolerance tol; an empty v always
// gives false, so a symbol that was never drawn fails the lookup.
bool hasNear(const std::vector<Pt>& v, Pt p, double tol = 1e-3) {
  for (const Pt& q : v)
    if (near(q, p, tol)) return true;
  return false;
}

class DataPaneTest : public ProfileWindowTest {
protected:
  // The symbols drawn in COLOUR: closed five-point outlines are squares (first
  // side horizontal) or diamonds, pairs of two-point strokes through one
  // midpoint are crosses.
  Marks marks(int colour) const {
    Marks m;
    std::vector<Pt> strokes;
    for (const auto& l : polylines(colour)) {
      // A closed outline has five points with the last equal to the first, so its centre is the
      // mean of the four distinct corners. A horizontal first side means a square; any other
      // closed outline counts as a diamond.
      if (l.size() == 5 && near(l[0], l[4], 1e-6)) {
        const Pt c{(l[0].x + l[1].x + l[2].x + l[3].x) / 4, (l[0].y + l[1].y + l[2].y + l[3].y) / 4};
        (std::fabs(l[0].y - l[1].y) < 1e-6 ? m.squares : m.diamonds).push_back(c);
      } else if (l.size() == 2) {
        // Each two-point stroke is kept only by its midpoint; the two strokes of one cross share
        // that midpoint.
        strokes.push_back({(l[0].x + l[1].x) / 2, (l[0].y + l[1].y) / 2});
      }
    }
    // Only consecutive strokes are paired, so the two strokes of a cross must be drawn one after
    // the other. The i++ skips the partner, which stops a third stroke at the same midpoint from
    // making a second cross.
    for (std::size_t i = 0; i + 1 < strokes.size(); ++i)
      if (near(strokes[i], strokes[i + 1], 1e-6)) m.crosses.push_back(strokes[i++]);
    return m;
  }

  // The profile with its data frame autoscaled and placed for a window
  // showing both panes, drawn in full.
  void drawFull(Profile& p) {
    // Autoscaling comes first because PLOT_Prof draws into the frame as it stands. The true
    // argument asks for the full drawing with frame, titles and labels; later tests pass false to
    // draw the curves alone.
    AutoScaleProfileAxes(p);
    PLOT_Prof(p.PFLSAXIS, p, true, S);
  }

  // Width and height of the first data frame as the window places it above
  // the section.
  void placeForBothPanes(Profile& p) {
    // Spreads the window's pane width evenly over the frame's NX divisions, so that NX * XLEN
    // equals W (for example W = 8 and NX = 4 give XLEN = 2). The clip edge sits just past W, and
    // PlaceDataPane then sets the rest of the frame.
    GraphFrame& F = p.PFLSAXIS(1);
    const float W = ProfilePaneWidth(S, p);
    F.XLEN = W / static_cast<float>(F.NX);
    F.XCLIPMAX = W + 0.01f;
    PlaceDataPane(F, S);
  }
};

TEST_F(DataPaneTest, MaskedStationsShowCrossesMissingObservationsNothing) {
  Profile p = lineProfile();
  // A negative mask and a mask with bit 0 set both count as masked. Station 5 has no observation,
  // so it gets no symbol at all: 11 - 2 - 1 = 8 squares and 2 crosses.
  p.PLINMASK(3, 1) = -1;
  p.PLINMASK(8, 1) = 1;  // bit 0 set
  p.PLINDAT(5, 1) = MISSING;
  p.LSYN = false;
  drawFull(p);
  const GraphFrame& F = p.PFLSAXIS(1);
  const Marks m = marks(S.K_DATA);
  for (int i = 1; i <= 11; ++i) {
    const Pt at = page(F, p.PLINSTAT(i), p.PLINDAT(i, 1));
    const bool masked = i == 3 || i == 8, missing = i == 5;
    EXPECT_EQ(hasNear(m.squares, at), !masked && !missing) << "station " << i;
    EXPECT_EQ(hasNear(m.crosses, at), masked) << "station " << i;
  }
  EXPECT_EQ(m.squares.size(), 8u);
  EXPECT_EQ(m.crosses.size(), 2u);
  EXPECT_TRUE(allFinite());
  // No message box may appear while drawing known data.
  EXPECT_TRUE(script->boxes.empty());
}

TEST_F(DataPaneTest, SyntheticCurveBreaksAtMissingValuesAndTakesTheErrorColour) {
  Profile p = lineProfile();
  // The missing synthetic value at station 6 splits the curve into stations 1..5 and 7..11, which
  // makes 5 + 5 = 10 points in two polylines.
  p.PLINSYN(6, 1) = MISSING;
  p.PLINMASK(3, 1) = -1;  // a masked station does not break the synthetic curve
  S.LVIEWREG = false;
  drawFull(p);
  const GraphFrame& F = p.PFLSAXIS(1);
  auto curves = polylines(S.K_SYNT);
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_TRUE(near(curves[0].front(), page(F, p.PLINSTAT(1), p.PLINSYN(1, 1))));
  EXPECT_TRUE(near(curves[0].back(), page(F, p.PLINSTAT(5), p.PLINSYN(5, 1))));
  EXPECT_TRUE(near(curves[1].front(), page(F, p.PLINSTAT(7), p.PLINSYN(7, 1))));
  EXPECT_TRUE(near(curves[1].back(), page(F, p.PLINSTAT(11), p.PLINSYN(11, 1))));
  EXPECT_EQ(curves[0].size() + curves[1].size(), 10u);

  clearDrawn();
  // With LMODELERR set, the same two pieces are drawn in the error colour K_BADB instead of
  // K_SYNT.
  LMODELERR = true;
  PLOT_Prof(p.PFLSAXIS, p, false, S);
  EXPECT_TRUE(polylines(S.K_SYNT).empty());
  EXPECT_EQ(polylines(S.K_BADB).size(), 2u);

  clearDrawn();
  LMODELERR = false;
  // With LSYN off, no synthetic curve is drawn at all.
  p.LSYN = false;
  PLOT_Prof(p.PFLSAXIS, p, false, S);
  EXPECT_TRUE(polylines(S.K_SYNT).empty());
}

TEST_F(DataPaneTest, RegionalCurveNeedsSyntheticsControlPointsDoNot) {
  struct Case {
    bool lsyn, viewReg;
    int nreg;
    bool curve;
    std::size_t points;
  };
  // The regional curve, one point per station (11), is drawn only with synthetics valid, the
  // regional shown and NREG positive. Control points need the regional shown and NREG positive but
  // not LSYN. NREG 9 is read as a per-station regional, and its control points stop at the five
  // that exist.
  const Case cases[] = {
      {true, true, 2, true, 2},   {false, true, 2, false, 2}, {true, false, 2, false, 0},
      {true, true, 0, false, 0},  {true, true, 9, true, 5},   // per-station regional: at most 5 points
      {true, true, -1, false, 0},
  };
  for (const Case& c : cases) {
    Profile p = lineProfile();
    p.LSYN = c.lsyn;
    p.NREG = c.nreg;
    for (int k = 1; k <= 5; ++k) {
      // Five control points at stations 0, 250, ..., 1000 with values 13..17, all inside the
      // frame.
      p.REGX(k) = 250.0f * static_cast<float>(k - 1);
      p.REGY(k) = 12.0f + static_cast<float>(k);
    }
    S.LVIEWREG = c.viewReg;
    clearDrawn();
    drawFull(p);
    const GraphFrame& F = p.PFLSAXIS(1);
    std::size_t longLines = 0;
    for (const auto& l : polylines(S.K_REG))
      if (l.size() == 11) ++longLines;
    EXPECT_EQ(longLines, c.curve ? 1u : 0u) << c.nreg << " " << c.lsyn << " " << c.viewReg;
    const Marks m = marks(S.K_REG);
    EXPECT_EQ(m.squares.size(), c.points) << c.nreg << " " << c.lsyn << " " << c.viewReg;
    for (int k = 1; k <= static_cast<int>(c.points); ++k)
      EXPECT_TRUE(hasNear(m.squares, page(F, p.REGX(k), p.REGY(k)))) << k;
  }
}

TEST_F(DataPaneTest, AutoscaledAxesContainEveryValueDrawn) {
  struct Case {
    const char* name;
    std::function<void(Profile&)> change;
    float lo, hi;  // the range the y axis must cover
    float notAbove;  // and stay below (values that must take no part)
  };
  // lo..hi is the range the autoscaled y axis must cover. notAbove checks that ignored values (for
  // example a synthetic of 80 with LSYN off, or a MISSING value) do not stretch the axis.
  const Case cases[] = {
      {"observed and synthetic", [](Profile&) {}, 11.0f, 21.5f, 1.0e3f},
      {"synthetic above", [](Profile& p) { p.PLINSYN(4, 1) = 80.0f; }, 11.0f, 80.0f, 1.0e3f},
      {"synthetic not valid", [](Profile& p) { p.PLINSYN(4, 1) = 80.0f; p.LSYN = false; }, 11.0f, 21.0f, 79.0f},
      {"control value below",
       [](Profile& p) {
         p.NREG = 2;
         p.REGY(1) = -30.0f;
       },
       -30.0f, 21.5f, 1.0e3f},
      {"regional curve above",
       [](Profile& p) {
         p.NREG = 1;
         p.REGY(1) = 12.0f;
         p.PCREG(2) = 95.0f;
       },
       11.0f, 95.0f, 1.0e3f},
      {"control values of a per-station regional",
       [](Profile& p) {
         p.NREG = 7;
         for (int k = 1; k <= 5; ++k) p.REGY(k) = 12.0f;
         p.REGY(5) = -45.0f;
       },
       -45.0f, 21.5f, 1.0e3f},
      {"missing values",
       [](Profile& p) {
         p.PLINDAT(2, 1) = MISSING;
         p.PLINSYN(3, 1) = MISSING;
         p.PCREG(4) = MISSING;
         p.NREG = 1;
         p.REGY(1) = 12.0f;
       },
       11.0f, 21.5f, 1.0e3f},
      {"second component in one pane",
       [](Profile& p) {
         p.NPANE = 1;
         p.PLINDAT(9, 2) = 700.0f;
       },
       11.0f, 700.0f, 1.0e4f},
  };
  for (const Case& c : cases) {
    Profile p = lineProfile(11, 2);
    c.change(p);
    AutoScaleProfileAxes(p);
    const GraphFrame& F = p.PFLSAXIS(1);
    const float top = F.YMIN + static_cast<float>(F.NY) * F.YSTEP;
    EXPECT_LE(F.YMIN, c.lo) << c.name;
    EXPECT_GE(top, c.hi) << c.name;
    EXPECT_LT(top, c.notAbove) << c.name;
    // With the model pane hidden, the data pane takes the full height of 6 and the full width of 8
    // from origin (1.25, 1.25).
    EXPECT_FLOAT_EQ(static_cast<float>(F.NY) * F.YLEN, 6.0f) << c.name;
    EXPECT_FLOAT_EQ(F.YORG, 1.25f) << c.name;
    EXPECT_TRUE(F.LYLABLEFT && !F.LYLABRIGHT && !F.YLOG) << c.name;
    // The stations 0 .. 1000.
    EXPECT_LE(F.XMIN, 0.0f) << c.name;
    EXPECT_GE(F.XMIN + static_cast<float>(F.NX) * F.XSTEP, 1000.0f) << c.name;
    EXPECT_FLOAT_EQ(static_cast<float>(F.NX) * F.XLEN, 8.0f) << c.name;
    EXPECT_FLOAT_EQ(F.XORG, 1.25f) << c.name;
  }
}

TEST_F(DataPaneTest, AutoscaleWidensOverSeveralProfilesUntilReset) {
  Profile a = lineProfile(), b = lineProfile();
  for (int i = 1; i <= 11; ++i) {
    b.PLINSTAT(i) += 5000.0f;
    b.PLINDAT(i, 1) += 500.0f;
  }
  GraphFrame F{};
  // The ScaleRange objects carry the running extremes from one call to the next, so the second
  // profile widens the axes instead of replacing them.
  ScaleRange stations, values;
  AutoScaleStations(F, a, stations);
  AutoScaleStations(F, b, stations);
  AutoScaleData(F, a, values);
  AutoScaleData(F, b, values);
  EXPECT_LE(F.XMIN, 0.0f);
  EXPECT_GE(F.XMIN + F.NX * F.XSTEP, 6000.0f);
  EXPECT_LE(F.YMIN, 11.0f);
  EXPECT_GE(F.YMIN + F.NY * F.YSTEP, 521.0f);
  // Without a range argument the stations are scaled afresh from b alone, whose stations start at
  // 5000, so XMIN no longer reaches down to 0.
  AutoScaleStations(F, b);
  EXPECT_GE(F.XMIN, 4000.0f);
}

TEST_F(DataPaneTest, TitlesFollowTheDataTypeWithoutWarningsForTheProgramsOwnTypes) {
  struct Case {
    const char* dtype;
    const char* title;
  };
  // The program's own data types map to a titled unit. Microgravity switches to ugal, and every
  // magnetics variant shares the nT title.
  const Case cases[] = {
      {"VLF In-Phase/Quad", "VLF In-Phase/Quadrature (%)"},
      {"Gravity Data", "Gravity Data (mgal)"},
      {"Microgravity Data", "Gravity Data (ugal)"},
      {"Gravity Gradient", "Gravity Data (mgal)"},
      {"Gravity/Mag Data", "Gravity Data (mgal)"},
      {"Magnetics Data", "Magnetics Data (nT)"},
      {"Magnetics Total Fld", "Magnetics Data (nT)"},
      {"Magnetics Vert Grad", "Magnetics Data (nT)"},
      {"Magnetics X-Comp.", "Magnetics Data (nT)"},
      {"Magnetics Y-Ccomp", "Magnetics Data (nT)"},
      {"Magnetics Z-Comp", "Magnetics Data (nT)"},
      {"Magnetics X-V Grad", "Magnetics Data (nT)"},
      {"Magnetics Y-V Grad", "Magnetics Data (nT)"},
      {"Magnetics Z-V Grad", "Magnetics Data (nT)"},
  };
  for (const Case& c : cases) {
    Profile p = lineProfile();
    p.DTYPE = c.dtype;
    clearDrawn();
    drawFull(p);
    const auto t = findText(c.title);
    ASSERT_TRUE(t.has_value()) << c.dtype;
    EXPECT_DOUBLE_EQ(t->angle, 90.0) << c.dtype;
    // The value title is upright (angle 90) and stands left of the frame.
    EXPECT_LT(t->at.x, p.PFLSAXIS(1).XORG) << c.dtype;  // left of the frame
  }
  EXPECT_TRUE(script->boxes.empty());

  // The distance title takes the unit code; the name stands above the pane.
  Profile p = lineProfile();
  p.XUNIT = "FT";
  clearDrawn();
  drawFull(p);
  const auto x = findText("Profile Distance (FT)");
  ASSERT_TRUE(x.has_value());
  EXPECT_LT(x->at.y, p.PFLSAXIS(1).YORG);
  const auto name = findText("LINE 7");
  ASSERT_TRUE(name.has_value());
  // The name sits above the frame's top edge at YORG + 6, the pane height set by autoscaling.
  EXPECT_GT(name->at.y, p.PFLSAXIS(1).YORG + 6.0);

  // A changed axis-title table changes the pane's title.
  S.AXTITLE(AX_MGAL) = "Bouguer Anomaly (mgal)";
  clearDrawn();
  drawFull(p);
  EXPECT_TRUE(findText("Bouguer Anomaly (mgal)").has_value());
}

TEST_F(DataPaneTest, AnUnknownDataTypeWarnsAtEveryFullDrawingAndGetsNoTitle) {
  Profile p = lineProfile();
  p.DTYPE = "Resistivity Data";
  // Queues the answer for the single warning box this full drawing is expected to raise.
  script->answerBox(1);
  drawFull(p);
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message, "UNKNOWN GRAPH TYPE IN SUBROUTINE PLOT_Prof: \"Resistivity Data\"");
  // No upright text means the unknown type got no value title.
  for (const Text& t : texts()) EXPECT_NE(t.angle, 90.0) << t.text;
  // Frame, labels and curves as usual.
  EXPECT_EQ(marks(S.K_DATA).squares.size(), 11u);
  EXPECT_EQ(polylines(S.K_SYNT).size(), 1u);
  // The curves alone bring no warning.
  PLOT_Prof(p.PFLSAXIS, p, false, S);
  EXPECT_EQ(script->boxes.size(), 1u);
  // A blank-padded type of the table is known.
  p.DTYPE = "Gravity Data        ";
  // A type padded with trailing blanks still matches the table and raises no warning.
  PLOT_Prof(p.PFLSAXIS, p, true, S);
  EXPECT_EQ(script->boxes.size(), 1u);
}

TEST_F(DataPaneTest, TwoPanesShareTheDistanceAxisWithTheSecondValueAxisOnTheRight) {
  Profile p = lineProfile(11, 2);
  p.DTYPE = "Gravity/Mag Data";
  p.DUNITS(2) = "nT";
  p.PLINMASK(4, 2) = -1;
  AutoScaleStations(p.PFLSAXIS(1), p);
  AutoScaleData(p.PFLSAXIS(1), p, 1);
  // A zeroed second frame stands for a profile whose second pane was never laid out; the full
  // drawing must lay it out from pane 1.
  p.PFLSAXIS(2) = GraphFrame{};  // never laid out, as an import leaves it
  placeForBothPanes(p);
  PLOT_Prof(p.PFLSAXIS, p, true, S);

  const GraphFrame& F1 = p.PFLSAXIS(1);
  const GraphFrame& F2 = p.PFLSAXIS(2);
  EXPECT_EQ(F2.XMIN, F1.XMIN);
  EXPECT_EQ(F2.XSTEP, F1.XSTEP);
  EXPECT_EQ(F2.NX, F1.NX);
  EXPECT_EQ(F2.XLEN, F1.XLEN);
  EXPECT_EQ(F2.XORG, F1.XORG);
  EXPECT_EQ(F2.YORG, F1.YORG);
  EXPECT_FLOAT_EQ(F2.NY * F2.YLEN, F1.NY * F1.YLEN);
  // Equal NY and equal total height make the divisions of both value axes line up across the
  // shared pane.
  EXPECT_EQ(F2.NY, F1.NY);  // the divisions of both value axes line up
  EXPECT_LE(F2.YMIN, 320.0f);
  EXPECT_GE(F2.YMIN + F2.NY * F2.YSTEP, 520.0f);
  // Pane 1 is scaled by component 1 alone; its top stays below the values of component 2 at
  // 320..520.
  EXPECT_LT(F1.YMIN + F1.NY * F1.YSTEP, 300.0f);  // pane 1 is not squeezed by pane 2's values
  EXPECT_TRUE(F1.LYLABLEFT && !F1.LYLABRIGHT);
  EXPECT_TRUE(F2.LYLABRIGHT && !F2.LYLABLEFT && !F2.LXLABBOT);
  // The width drops to 8 to leave room for the right-hand value axis and its title.
  EXPECT_FLOAT_EQ(F1.NX * F1.XLEN, 8.0f);  // room for the right-hand axis

  const auto left = findText("Gravity Data (mgal)");
  const auto right = findText("Magnetics Data (nT)");
  ASSERT_TRUE(left && right);
  EXPECT_LT(left->at.x, F1.XORG);
  EXPECT_GT(right->at.x, F1.XORG + F1.NX * F1.XLEN);
  EXPECT_TRUE(script->boxes.empty());

  // Pane 1: squares of component 1; pane 2: diamonds of component 2, a cross
  // where masked.
  const Marks m = marks(S.K_DATA);
  EXPECT_EQ(m.squares.size(), 11u);
  // Component 2 has 11 stations; the one masked at station 4 becomes a cross, which leaves 10
  // diamonds.
  EXPECT_EQ(m.diamonds.size(), 10u);
  EXPECT_EQ(m.crosses.size(), 1u);
  for (int i = 1; i <= 11; ++i) {
    EXPECT_TRUE(hasNear(m.squares, page(F1, p.PLINSTAT(i), p.PLINDAT(i, 1)))) << i;
    EXPECT_TRUE(hasNear(i == 4 ? m.crosses : m.diamonds, page(F2, p.PLINSTAT(i), p.PLINDAT(i, 2)))) << i;
  }

  // Unzoom lays out both panes.
  p.PFLSAXIS(2) = GraphFrame{};
  AutoScaleProfileAxes(p);
  EXPECT_TRUE(FrameYAxisUsable(p.PFLSAXIS(2)));
  EXPECT_EQ(p.PFLSAXIS(2).NY, p.PFLSAXIS(1).NY);

  // With an unknown type each labelled side warns once.
  p.DTYPE = "Sounding";
  // Two answers are queued because each labelled side (left and right) raises its own warning for
  // the unknown type.
  script->answerBox(1);
  script->answerBox(1);
  PLOT_Prof(p.PFLSAXIS, p, true, S);
  EXPECT_EQ(script->boxes.size(), 2u);
}

TEST_F(DataPaneTest, PaneCountsDamagedFramesAndShortArraysNeverReachPastWhatExists) {
  struct Case {
    const char* name;
    std::function<void(Profile&)> change;
    int panes;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each case damages the profile after autoscaling. The test expects finite coordinates, some
  // drawing, DataPanesShown equal to panes (NPANE is bounded by the components present), and
  // usable axes on each shown frame.
  const Case cases[] = {
      {"NPANE 7, one component", [](Profile& p) { p.NPANE = 7; }, 1},
      {"NPANE 7, two components", [](Profile& p) { p.NPANE = 7; p.NCOMP = 2; }, 2},
      {"NPANE -3", [](Profile& p) { p.NPANE = -3; }, 1},
      {"NCOMP 2 without a second component's arrays", [](Profile& p) { p.NCOMP = 2; p.NPANE = 2; }, 2},
      {"NX 0", [](Profile& p) { p.PFLSAXIS(1).NX = 0; }, 1},
      {"NY 0", [](Profile& p) { p.PFLSAXIS(1).NY = 0; }, 1},
      {"NX huge", [](Profile& p) { p.PFLSAXIS(1).NX = 100000000; }, 1},
      {"XSTEP 0", [](Profile& p) { p.PFLSAXIS(1).XSTEP = 0; }, 1},
      {"YSTEP NaN", [nan](Profile& p) { p.PFLSAXIS(1).YSTEP = nan; }, 1},
      {"XMIN infinite", [inf](Profile& p) { p.PFLSAXIS(1).XMIN = inf; }, 1},
      {"all frames zero", [](Profile& p) { p.PFLSAXIS(1) = GraphFrame{}; p.PFLSAXIS(2) = GraphFrame{}; }, 1},
      {"NSTAT beyond the arrays", [](Profile& p) { p.NSTAT = 50; }, 1},
      {"NREG beyond the control points", [](Profile& p) { p.NREG = 1000; }, 1},
  };
  for (const Case& c : cases) {
    Profile p = lineProfile();
    AutoScaleProfileAxes(p);
    c.change(p);
    clearDrawn();
    // PlotDataPane runs before PLOT_Prof because placing the frame divides by NX and NY, which the
    // damaged cases set to 0, NaN or huge values.
    PlotDataPane(p, S);  // places the frame: divides by its counts
    PLOT_Prof(p.PFLSAXIS, p, true, S);
    EXPECT_TRUE(allFinite()) << c.name;
    EXPECT_FALSE(drawn().empty()) << c.name;
    EXPECT_EQ(DataPanesShown(p), c.panes) << c.name;
    for (int ip = 1; ip <= c.panes; ++ip) {
      EXPECT_TRUE(FrameXAxisUsable(p.PFLSAXIS(ip))) << c.name << " pane " << ip;
      EXPECT_TRUE(FrameYAxisUsable(p.PFLSAXIS(ip))) << c.name << " pane " << ip;
    }
  }
}

TEST_F(DataPaneTest, NoStationsDrawNothing) {
  Profile p = lineProfile();
  AutoScaleProfileAxes(p);
  // Zero and negative station counts must both leave the canvas empty, for the full drawing and
  // for the quick redraw alike.
  for (int n : {0, -4}) {
    p.NSTAT = n;
    clearDrawn();
    PLOT_Prof(p.PFLSAXIS, p, true, S);
    PlotDataPane(p, S);
    EXPECT_TRUE(drawn().empty()) << n;
  }
}

TEST_F(DataPaneTest, QuickRedrawPlacesThePaneAndDrawsOnlyTheCurves) {
  Profile p = lineProfile();
  AutoScaleProfileAxes(p);
  S.LVIEWDATA = false;
  // With the data view off, the quick redraw draws nothing.
  PlotDataPane(p, S);
  EXPECT_TRUE(drawn().empty());

  S.LVIEWDATA = true;
  S.LVIEWMODEL = true;
  PlotDataPane(p, S);
  const GraphFrame& F = p.PFLSAXIS(1);
  // With the model shown below, the data pane moves up to YORG 4.25 with height 3 and loses its
  // bottom distance labels.
  EXPECT_FLOAT_EQ(F.YORG, 4.25f);
  EXPECT_FLOAT_EQ(F.NY * F.YLEN, 3.0f);
  EXPECT_FALSE(F.LXLABBOT);
  EXPECT_TRUE(texts().empty());
  EXPECT_TRUE(polylines(S.K_GRID).empty());  // no frame
  EXPECT_EQ(polylines(S.K_SYNT).size(), 1u);
  EXPECT_EQ(marks(S.K_DATA).squares.size(), 11u);
  // The inside of the pane is cleared to white first.
  ASSERT_FALSE(drawn().empty());
  EXPECT_EQ(drawn().front().kind, kit::Primitive::Kind::Rect);
  EXPECT_EQ(drawn().front().colour, 15);

  S.LVIEWMODEL = false;
  PlotDataPane(p, S);
  // With the model hidden again, the pane returns to its full height of 6 at YORG 1.25 and gets
  // its bottom labels back.
  EXPECT_FLOAT_EQ(F.YORG, 1.25f);
  EXPECT_FLOAT_EQ(F.NY * F.YLEN, 6.0f);
  EXPECT_TRUE(F.LXLABBOT);
}

TEST_F(DataPaneTest, GridLinesAtInteriorDivisionsWithMinorLinesBetween) {
  GraphFrame F{};
  F.XORG = 1.25f;
  F.YORG = 1.25f;
  F.NX = 4;
  F.XLEN = 2.0f;
  F.NXMINOR = 5;
  F.NY = 3;
  F.YLEN = 2.0f;
  F.NYMINOR = 2;
  F.XSTEP = F.YSTEP = 1.0f;
  // With the flag false, the grid is not drawn.
  DrawGraphGrid(&F, false, 13, 13, 0, 1, S);
  EXPECT_TRUE(drawn().empty());

  DrawGraphGrid(&F, true, 13, 13, 0, 1, S);
  int vertMajor = 0, horMajor = 0, vertMinor = 0, horMinor = 0;
  // Major lines come in K_GRID and minor lines in colour 13. Every line spans the whole frame: x
  // 1.25..9.25 (4 × 2) and y 1.25..7.25 (3 × 2).
  for (int colour : {S.K_GRID, 13})
    for (const auto& l : polylines(colour)) {
      ASSERT_EQ(l.size(), 2u);
      const bool vertical = std::fabs(l[0].x - l[1].x) < 1e-6;
      if (vertical) {
        EXPECT_NEAR(l[0].y, 1.25, 1e-5);
        EXPECT_NEAR(l[1].y, 7.25, 1e-5);
      } else {
        EXPECT_NEAR(l[0].x, 1.25, 1e-5);
        EXPECT_NEAR(l[1].x, 9.25, 1e-5);
      }
      (colour == 13 ? (vertical ? vertMinor : horMinor) : (vertical ? vertMajor : horMajor))++;
    }
  // NX 4 gives 3 interior major verticals, and NXMINOR 5 adds 4 lines inside each of 4 divisions,
  // 16 in all. NY 3 gives 2 major horizontals, and NYMINOR 2 adds 1 per division, 3 in all.
  EXPECT_EQ(vertMajor, 3);
  EXPECT_EQ(vertMinor, 16);
  EXPECT_EQ(horMajor, 2);
  EXPECT_EQ(horMinor, 3);

  // Minor colour 0: major lines only; damaged counts: nothing.
  clearDrawn();
  DrawGraphGrid(&F, true, 0, 0, 0, 1, S);
  EXPECT_TRUE(polylines(13).empty());
  // With minor colour 0 only the 3 + 2 = 5 major lines remain.
  EXPECT_EQ(polylines(S.K_GRID).size(), 5u);
  clearDrawn();
  F.NX = 0;
  DrawGraphGrid(&F, true, 13, 13, 0, 1, S);
  F.NX = 2000000000;
  DrawGraphGrid(&F, true, 13, 13, 0, 1, S);
  // A zero or huge NX draws no grid at all.
  EXPECT_TRUE(drawn().empty());
}

}  // namespace
