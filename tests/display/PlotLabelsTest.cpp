#include "display/PlotLabels.h"

#include "WBRKLib/AxisScales.h"
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/WorldTransforms.h"
#include "kit/KitCore.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"
#include "support/ScriptFixture.h"
#include "support/ProfileBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace korveld;

namespace {

class PlotLabelsTest : public ScriptTest {
protected:
  void SetUp() override {
    ScriptTest::SetUp();
    KitWindowDesc d;
    KitOpenMainWindow(d);
    PLOTXY(1, 0, 1);
    // A section pane: x 0..2000 (500 per division, 2 page units each),
    // elevation -1000..0 (200 per division, 1 page unit each).
    G.XORG = 1.25f;
    G.YORG = 1.25f;
    G.XLEN = 2.0f;
    G.YLEN = 1.0f;
    G.XMIN = 0.0f;
    G.XSTEP = 500.0f;
    G.NX = 4;
    G.YMIN = -1000.0f;
    G.YSTEP = 200.0f;
    G.NY = 5;
    FINDAS(G);
    PLOTXY(G.XORG, G.YORG, -3, G);
    S.LVLabels = true;
  }
  static const std::vector<kit::Primitive>& drawn() {
    kit::flushGraphics();
    return kit::state().records[0].primitives;
  }
  // Pointer position in window units of the world point (X, Y) of G, shifted
  // by (DX, DY) page units.
  void pointer(REAL X, REAL Y, REAL DX, REAL DY, INTEGER& MX, INTEGER& MY) const {
    const double px = G.XORG + PLOFX(X, G) + DX, py = G.YORG + PLOFY(Y, G) + DY;
    MX = static_cast<INTEGER>(std::lround(px / 10.0 * 10000.0));
    MY = static_cast<INTEGER>(std::lround(10000.0 - py / 8.0 * 10000.0));
  }
  // A label of pane IPANE centred at (X, Y), W x H world units, its target
  // at (XT, YT), text TEXT.
  INTEGER put(PlotLabels& L, INTEGER IPANE, REAL X, REAL Y, REAL W, REAL H, REAL XT, REAL YT,
              const char* TEXT = "Label") {
    const INTEGER k = ++L.NLAB;
    L.XCLAB(k) = X;
    L.YCLAB(k) = Y;
    L.WDLAB(k) = W;
    L.HILAB(k) = H;
    L.XARRO(k) = XT;
    L.YARRO(k) = YT;
    L.IWINDOW(k) = IPANE;
    L.IPARAM(k) = 0;
    L.CMODL(k) = TEXT;
    return k;
  }

  GraphFrame G{};
  Settings S;
  PlotLabels L;
};

TEST_F(PlotLabelsTest, ValueLabelTextPlaceAndSize) {
  struct Case {
    REAL value;
    const char* unit;
    const char* text;
  };
  const Case cases[] = {{2.67f, "g/cc", "2.67 g/cc"}, {2.0f, "g/cc", "2 g/cc"},   {2.5f, "g/cc", "2.5 g/cc"},
                        {0.0f, "cgs ", "0 cgs"},      {-0.25f, "SI  ", "-0.25 SI"}, {2670.0f, "kg/m", "2670 kg/m"}};
  INTEGER mx = 0, my = 0;
  pointer(800.0f, -300.0f, 0, 0, mx, my);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PlotLabels l;
    AddValueLabel(l, 3, c.value, mx, my, G, c.unit);
    ASSERT_EQ(l.NLAB, 1);
    EXPECT_EQ(l.CMODL(1).trimmed(), c.text);
    EXPECT_EQ(l.IPARAM(1), 1);
    EXPECT_EQ(l.IWINDOW(1), 3);
    EXPECT_NEAR(l.XCLAB(1), 800.0f, 1.0f);
    EXPECT_NEAR(l.YCLAB(1), -300.0f, 1.0f);
    EXPECT_EQ(l.XARRO(1), l.XCLAB(1));  // no arrow yet
    EXPECT_EQ(l.YARRO(1), l.YCLAB(1));
    EXPECT_FLOAT_EQ(l.WDLAB(1), 375.0f);  // 0.75 of 500
    EXPECT_FLOAT_EQ(l.HILAB(1), 40.0f);   // 0.2 of 200
  }
}

TEST_F(PlotLabelsTest, NewLabelTakesTheSizeOfItsPane) {
  put(L, 1, 0, 0, 11, 12, 0, 0);   // data pane, sized
  put(L, 3, 0, 0, 0, 0, 0, 0);     // section, no size
  put(L, 3, 0, 0, 300, -50, 0, 0); // section, sized (a negative height counts)
  put(L, 3, 0, 0, 100, 20, 0, 0);  // section, sized
  put(L, 1, 0, 0, 0, 0, 0, 0);     // data pane, no size: the previous label
  INTEGER mx = 0, my = 0;
  pointer(500, -500, 0, 0, mx, my);
  AddValueLabel(L, 3, 2.67f, mx, my, G, "g/cc");
  EXPECT_EQ(L.WDLAB(6), 300.0f);  // the lowest-numbered sized label of pane 3
  EXPECT_EQ(L.HILAB(6), -50.0f);
  AddValueLabel(L, 2, 2.67f, mx, my, G, "g/cc");
  EXPECT_EQ(L.WDLAB(7), 300.0f);  // no label of pane 2: the previous label's size
  // A position label: text F5.1 of its x, kind 2.
  AddPositionLabel(L, 1, 12.34f, mx, my, G);
  EXPECT_EQ(L.CMODL(8).trimmed(), " 12.3");
  EXPECT_EQ(L.IPARAM(8), 2);
  EXPECT_EQ(L.XCLAB(8), 12.34f);
  EXPECT_EQ(L.XARRO(8), 12.34f);
}

TEST_F(PlotLabelsTest, TooManyLabels) {
  INTEGER mx = 0, my = 0;
  pointer(500, -500, 0, 0, mx, my);
  for (int i = 0; i < MAXLAB; ++i) AddValueLabel(L, 3, 1.0f, mx, my, G, "g/cc");
  ASSERT_EQ(L.NLAB, MAXLAB);
  EXPECT_TRUE(script->boxes.empty());
  const FixedText<50> last = L.CMODL(MAXLAB);
  script->answerBox(1);
  AddValueLabel(L, 3, 7.0f, mx, my, G, "g/cc");
  ASSERT_EQ(script->boxes.size(), 1u);
  EXPECT_EQ(script->boxes[0].message, "Too many labels");
  EXPECT_EQ(L.NLAB, MAXLAB);
  EXPECT_EQ(L.CMODL(MAXLAB), last);
}

TEST_F(PlotLabelsTest, HitTestOnBoxEdgesCornersAndTip) {
  // Box 400 x 100 world units = 1.6 x 0.5 page units, centred at (1000, -500);
  // the target lies right of it and below.
  put(L, 3, 1000, -500, 400, 100, 1600, -800);
  put(L, 1, 1000, -500, 400, 100, 1000, -500);  // another pane: never taken
  struct Case {
    const char* name;
    REAL dx, dy;  // pointer from the centre, page units
    INTEGER pick, tip, handle;
  };
  const Case cases[] = {
      {"inside", 0.3f, 0.1f, 1, 0, 0},
      {"left edge", -0.8f, 0.01f, 1, 0, 2},
      {"right edge", 0.81f, -0.01f, 1, 0, 2},
      {"bottom edge", 0.02f, -0.25f, 1, 0, -2},
      {"top edge", -0.02f, 0.26f, 1, 0, -2},
      {"bottom-left corner", -0.8f, -0.25f, 1, 0, 1},
      {"top-left corner", -0.81f, 0.25f, 1, 0, -1},
      {"bottom-right corner", 0.8f, -0.26f, 1, 0, -1},
      {"top-right corner", 0.8f, 0.25f, 1, 0, 1},
      {"arrow tip", 2.4f, -1.5f, 1, -1, 0},
      {"outside, nothing near", 0.0f, 0.6f, 0, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    INTEGER mx = 0, my = 0;
    pointer(1000, -500, c.dx, c.dy, mx, my);
    INTEGER pick = 0, tip = 7, handle = 7;
    REAL dmin = 0.05f;
    GraphFrame pane{};
    testlab(L, pick, dmin, mx, my, G, pane, tip, handle, 3, S);
    EXPECT_EQ(pick, c.pick);
    EXPECT_EQ(tip, c.tip);
    EXPECT_EQ(handle, c.handle);
    if (pick) {
      EXPECT_EQ(pane.XSTEP, G.XSTEP);  // the label's pane frame handed back
    }
  }
  // A reversed elevation axis turns the corner codes round.
  GraphFrame flipped = G;
  flipped.YMIN = 0.0f;
  flipped.YSTEP = -200.0f;
  FINDAS(flipped);
  INTEGER mx = 0, my = 0;
  const double px = flipped.XORG + PLOFX(1200, flipped), py = flipped.YORG + PLOFY(-550, flipped);
  mx = static_cast<INTEGER>(std::lround(px * 1000.0));
  my = static_cast<INTEGER>(std::lround(10000.0 - py * 1250.0));
  INTEGER pick = 0, tip = 7, handle = 7;
  REAL dmin = 0.05f;
  GraphFrame pane{};
  testlab(L, pick, dmin, mx, my, flipped, pane, tip, handle, 3, S);
  EXPECT_EQ(pick, 1);
  EXPECT_EQ(handle, 1);  // the world's bottom-right corner shows at the top right
  // With labels switched off nothing is tested.
  S.LVLabels = false;
  pick = 0;
  pointer(1000, -500, 0.3f, 0.1f, mx, my);
  testlab(L, pick, dmin, mx, my, G, pane, tip, handle, 3, S);
  EXPECT_EQ(pick, 0);
}

TEST_F(PlotLabelsTest, OverlappingBoxesFirstByInsideLaterByNearerCentre) {
  put(L, 3, 1000, -500, 400, 100, 1000, -500);
  put(L, 3, 1100, -500, 400, 100, 1100, -500);  // 0.4 page units right of label 1
  struct Case {
    const char* name;
    REAL dx;  // pointer right of label 1's centre, page units
    INTEGER pick;
  };
  const Case cases[] = {
      {"inside both, near neither centre", 0.2f, 1},
      {"within 0.05 of label 2's centre", 0.43f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    INTEGER mx = 0, my = 0, pick = 0, tip = 0, handle = 0;
    pointer(1000, -500, c.dx, 0.0f, mx, my);
    REAL dmin = 0.05f;
    GraphFrame pane{};
    testlab(L, pick, dmin, mx, my, G, pane, tip, handle, 3, S);
    EXPECT_EQ(pick, c.pick);
  }
}

TEST_F(PlotLabelsTest, DrawnBoxTextAndArrow) {
  struct Case {
    const char* name;
    REAL xt, yt;  // target
    const char* text;
    bool box, arrow;
  };
  const Case cases[] = {
      {"no arrow: text centred", 1000.0f + 5e-5f, -500.0f, "2.67 g/cc", true, false},
      {"arrow to the right", 1000.0f + 2e-4f, -500.0f, "2.67 g/cc", true, true},
      {"arrow to the left and down", 200.0f, -900.0f, "2.67 g/cc", true, true},
      {"blank text: the arrow only", 1600.0f, -800.0f, "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlotLabels l;
    put(l, 3, 1000, -500, 400, 100, c.xt, c.yt, c.text);
    PLOTXY(1, 0, 1);
    PLOTXY(G.XORG, G.YORG, -3, G);
    DrawWindowLabels(l, 3, G, S);
    const auto& p = drawn();
    const kit::Primitive* rect = nullptr;
    const kit::Primitive* text = nullptr;
    const kit::Primitive* line = nullptr;
    for (const kit::Primitive& q : p) {
      if (q.kind == kit::Primitive::Kind::Rect) rect = &q;
      if (q.kind == kit::Primitive::Kind::Text) text = &q;
      if (q.kind == kit::Primitive::Kind::Polyline) line = &q;
    }
    const double cx = G.XORG + PLOFX(1000, G), cy = G.YORG + PLOFY(-500, G);
    EXPECT_EQ(rect != nullptr, c.box);
    EXPECT_EQ(text != nullptr, c.box);
    EXPECT_EQ(line != nullptr, c.arrow);
    if (rect) {
      // White, over the box: 1.6 x 0.5 page units about the centre.
      EXPECT_EQ(rect->colour, 15);
      EXPECT_NEAR(std::fmin(rect->points[0].x, rect->points[1].x) * 10.0, cx - 0.8, 1e-4);
      EXPECT_NEAR(std::fmax(rect->points[0].x, rect->points[1].x) * 10.0, cx + 0.8, 1e-4);
      EXPECT_NEAR(std::fmin(rect->points[0].y, rect->points[1].y) * 8.0, cy - 0.25, 1e-4);
      EXPECT_NEAR(std::fmax(rect->points[0].y, rect->points[1].y) * 8.0, cy + 0.25, 1e-4);
    }
    if (text) {
      EXPECT_EQ(text->text, c.text);
      EXPECT_EQ(text->colour, S.K_LABL);
      const double tx = text->points[0].x * 10.0;
      // Centred without an arrow; against the left edge with an arrow to the left.
      if (!c.arrow) {
        EXPECT_GT(tx, cx - 0.8 + 0.05);
        EXPECT_LT(tx, cx - 0.05);
      } else if (c.xt < 1000) {
        EXPECT_NEAR(tx, cx - 0.8, 1e-4);
      }
      EXPECT_GE(text->points[0].y * 8.0, cy - 0.25 - 1e-4);  // the baseline in the box's lower half
      EXPECT_LT(text->points[0].y * 8.0, cy);
      // The face's ink (ascenders 0.69 of the em above the baseline,
      // descenders 0.22 below) lies inside the box, centred on its middle.
      const double em = text->font.height * 8.0, base = text->points[0].y * 8.0;
      EXPECT_LE(base + 0.69 * em, cy + 0.25);
      EXPECT_GE(base - 0.22 * em, cy - 0.25);
      EXPECT_NEAR(base + 0.5 * (0.69 - 0.22) * em, cy, 0.02);
    }
    // Everything of the label within the pane's frame (8 x 5 page units).
    for (const kit::Primitive& q : p) {
      EXPECT_TRUE(q.clipped);
      EXPECT_NEAR(q.clipFrom.x * 10.0, G.XORG, 1e-5);
      EXPECT_NEAR(q.clipFrom.y * 8.0, G.YORG, 1e-5);
      EXPECT_NEAR(q.clipTo.x * 10.0, G.XORG + 8.0, 1e-5);
      EXPECT_NEAR(q.clipTo.y * 8.0, G.YORG + 5.0, 1e-5);
    }
    if (line) {
      EXPECT_EQ(line->colour, S.K_LABL);
      ASSERT_EQ(line->points.size(), 3u);  // stub and line to the target
      EXPECT_NEAR(line->points[1].y * 8.0, cy, 1e-4);
      EXPECT_NEAR(line->points[2].x * 10.0, G.XORG + PLOFX(c.xt, G), 1e-4);
      EXPECT_NEAR(line->points[2].y * 8.0, G.YORG + PLOFY(c.yt, G), 1e-4);
    }
  }
}

// A zoom stretches a label's world box on the page; the white box drawn
// stays about its text (no wide or tall bar) and the text inside it.
TEST_F(PlotLabelsTest, TheBoxStaysFittedToItsTextAfterAZoom) {
  struct Case {
    const char* name;
    REAL xlen, ylen;  // page units per division (2 and 1 unzoomed)
  } cases[] = {{"unzoomed", 2.0f, 1.0f}, {"zoomed across", 10.0f, 1.0f}, {"zoomed up", 2.0f, 6.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphFrame Z = G;
    Z.XLEN = c.xlen;
    Z.YLEN = c.ylen;
    FINDAS(Z);
    PlotLabels l;
    put(l, 3, 1000, -500, 400, 100, 1000, -500, "2.67 g/cc");
    PLOTXY(1, 0, 1);
    PLOTXY(Z.XORG, Z.YORG, -3, Z);
    DrawWindowLabels(l, 3, Z, S);
    const kit::Primitive* rect = nullptr;
    const kit::Primitive* text = nullptr;
    for (const kit::Primitive& q : drawn()) {
      if (q.kind == kit::Primitive::Kind::Rect) rect = &q;
      if (q.kind == kit::Primitive::Kind::Text) text = &q;
    }
    ASSERT_TRUE(rect && text);
    const double w = std::fabs(rect->points[1].x - rect->points[0].x) * 10.0;
    const double h = std::fabs(rect->points[1].y - rect->points[0].y) * 8.0;
    const double em = text->font.height * 8.0;
    const double textWidth = text->font.width * 10.0 * static_cast<double>(text->text.size());
    EXPECT_LE(w, 1.6 * textWidth + 2.0 * em) << "box " << w << " for text " << textWidth;
    EXPECT_GE(w, textWidth);
    EXPECT_LE(h, 2.0 * em);
    EXPECT_GE(h, 0.8 * em);
    const double tx = text->points[0].x * 10.0, x0 = std::fmin(rect->points[0].x, rect->points[1].x) * 10.0;
    EXPECT_GE(tx, x0);
    EXPECT_LE(tx + textWidth, x0 + w + 1e-4);
  }
}

TEST_F(PlotLabelsTest, OutlineDrawnTwiceLeavesNoTrace) {
  put(L, 3, 1000, -500, 400, 100, 1600, -800);
  const std::size_t n0 = drawn().size();
  DrawLabel(L, 1, true, G);
  const std::vector<kit::Primitive> first(drawn().begin() + static_cast<long>(n0), drawn().end());
  // The same figures again: each removes its twin from the picture.
  DrawLabel(L, 1, true, G);
  EXPECT_EQ(drawn().size(), n0);
  ASSERT_EQ(first.size(), 2u);  // the box outline and the arrow
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(first[i].xorMode);
    EXPECT_EQ(first[i].kind, kit::Primitive::Kind::Polyline);
  }
  // The box outline: its corners 0.8 and 0.25 page units from the centre.
  const double cx = G.XORG + PLOFX(1000, G);
  double xmax = 0;
  for (const kit::PointF& q : first[0].points) xmax = std::fmax(xmax, q.x * 10.0);
  EXPECT_NEAR(xmax, cx + 0.8, 1e-4);
  EXPECT_FALSE(penState().LXOR);
}

TEST_F(PlotLabelsTest, ValueLabelsFollowTheModelAtTheirTips) {
  using build::ringModel;
  using build::square;
  // Body 1 of density 2.67 from x 100 to 600, z -100 to -600, under a flat
  // ground at z 0; background 2.0.
  Model m = ringModel({square(100, -100, 500)}, {{-5000.0f, 0.0f}, {5000.0f, 0.0f}});
  m.DENS(1) = 2.67f;
  m.DBKG = 2.0f;
  const INTEGER inBody = put(L, 3, 1500, -300, 300, 50, 300, -300, "old");
  L.IPARAM(inBody) = 1;
  const INTEGER inBackground = put(L, 3, 900, -300, 300, 50, 900, -300, "old");  // tip = centre
  L.IPARAM(inBackground) = 1;
  const INTEGER above = put(L, 3, 900, 300, 300, 50, 900, 300, "old");
  L.IPARAM(above) = 1;
  const INTEGER plain = put(L, 3, 300, -300, 300, 50, 300, -300, "plain text");
  const INTEGER otherPane = put(L, 1, 300, -300, 300, 50, 300, -300, "old");
  L.IPARAM(otherPane) = 1;
  UpdateValueLabels(L, 3, G, m, "g/cc");
  EXPECT_EQ(L.CMODL(inBody).trimmed(), "2.67 g/cc");  // at the tip, not at the box
  EXPECT_EQ(L.CMODL(inBackground).trimmed(), "2 g/cc");
  EXPECT_EQ(L.CMODL(above).trimmed(), "0.0");
  EXPECT_EQ(L.CMODL(plain).trimmed(), "plain text");
  EXPECT_EQ(L.CMODL(otherPane).trimmed(), "old");
  // A count beyond the block is corrected by the refresh.
  L.NLAB = 77;
  UpdateValueLabels(L, 3, G, m, "g/cc");
  EXPECT_EQ(L.NLAB, MAXLAB);
}

TEST_F(PlotLabelsTest, DeleteMovesTheLaterLabelsDown) {
  for (int i = 1; i <= MAXLAB; ++i) {
    std::string text = "L";
    text += std::to_string(i);
    put(L, 1 + i % 3, static_cast<REAL>(i), 0, 10, 10, static_cast<REAL>(i), 0, text.c_str());
  }
  INTEGER k = 3;
  DeleteLabel(L, k);
  EXPECT_EQ(k, 0);
  EXPECT_EQ(L.NLAB, 49);
  EXPECT_EQ(L.XCLAB(3), 4.0f);
  EXPECT_EQ(L.IWINDOW(3), 1 + 4 % 3);
  EXPECT_EQ(L.CMODL(3).trimmed(), "L4");
  EXPECT_EQ(L.CMODL(49).trimmed(), "L50");
  EXPECT_TRUE(L.CMODL(50).blank());
  EXPECT_EQ(L.XCLAB(50), 0.0f);
  // The last label: only the count drops.
  k = 49;
  DeleteLabel(L, k);
  EXPECT_EQ(L.NLAB, 48);
  EXPECT_EQ(L.CMODL(49).trimmed(), "L50");
  // Out of range: nothing.
  for (INTEGER bad : {0, -1, 49, 51}) {
    k = bad;
    DeleteLabel(L, k);
    EXPECT_EQ(L.NLAB, 48);
    EXPECT_EQ(k, bad);
  }
  // Every label of pane 2, last first.
  DeletePaneLabels(L, 2);
  for (INTEGER i = 1; i <= L.NLAB; ++i) EXPECT_NE(L.IWINDOW(i), 2);
  EXPECT_EQ(L.NLAB, 31);  // 17 of the 48 were in pane 2
}

}  // namespace
