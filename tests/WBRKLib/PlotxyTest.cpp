// The pen plotter on the scripted kit: what reaches the window's record.
#include "WBRKLib/Plotxy.h"

#include "kit/KitCore.h"
#include "support/ScriptFixture.h"

#include <vector>

using namespace korveld;

namespace {

class PenPlotter : public ScriptTest {
protected:
  void SetUp() override {
    ScriptTest::SetUp();
    KitWindowDesc d;
    KitOpenMainWindow(d);
  }
  static const std::vector<kit::Primitive>& drawn() {
    kit::flushGraphics();
    return kit::state().records[0].primitives;
  }
};

struct Pt {
  double x, y;
};

// Points of a primitive in page units (the page is 10 x 8 over the window).
std::vector<Pt> page(const kit::Primitive& p) {
  std::vector<Pt> out;
  for (const kit::PointF& f : p.points) out.push_back({f.x * 10.0, f.y * 8.0});
  return out;
}

void expectPoints(const kit::Primitive& p, std::initializer_list<Pt> want) {
  const std::vector<Pt> got = page(p);
  ASSERT_EQ(got.size(), want.size());
  std::size_t i = 0;
  for (const Pt& w : want) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(got[i].x, w.x, 1e-5);
    EXPECT_NEAR(got[i].y, w.y, 1e-5);
    ++i;
  }
}

}  // namespace

TEST_F(PenPlotter, PageUnitsSpanTheWindowAndInitialisationClearsToWhite) {
  PLOTXY(1, 0, 1);
  EXPECT_EQ(kit::state().records[0].clears, 1);
  EXPECT_EQ(kit::state().records[0].background, 0xFFFFFFu);
  PLOTXY(0, 0, 3);
  PLOTXY(10, 8, 2);
  const auto& p = drawn();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_DOUBLE_EQ(p[0].points[0].x, 0.0);
  EXPECT_DOUBLE_EQ(p[0].points[0].y, 0.0);
  EXPECT_DOUBLE_EQ(p[0].points[1].x, 1.0);
  EXPECT_DOUBLE_EQ(p[0].points[1].y, 1.0);
  EXPECT_EQ(p[0].colour, 15);  // the pen starts in colour 15
  EXPECT_FALSE(p[0].xorMode);
  EXPECT_EQ(kit::state().gfx.font.family, 102);
}

TEST_F(PenPlotter, NegativeCodesSetTheOriginAndFactorsApplyAfterIt) {
  PLOTXY(1, 0, 1);
  GraphFrame g;
  PLOTXY(2, 3, -3, g);  // origin (2, 3), pen moved there
  EXPECT_EQ(g.XORG, 2.0f);
  EXPECT_EQ(g.YORG, 3.0f);
  PLOTXY(1, 1, 2, g);  // to device (3, 4)
  SET_FAC(2, 0.5f);
  PLOTXY(1, 1, 2, g);  // ((1 + 2) * 2, (1 + 3) * 0.5)
  GraphFrame g2;
  PLOTXY(1, 1, -2, g2);  // new origin (1, 1), drawn to at once: (2, 0.5)
  EXPECT_EQ(g2.XORG, 1.0f);
  EXPECT_EQ(g2.YORG, 1.0f);
  EXPECT_EQ(g.XORG, 2.0f);  // only the frame passed is written

  // Other negative codes set the origin and stop there.
  for (int code : {-1, -4, -16}) {
    GraphFrame g3;
    PLOTXY(static_cast<REAL>(-code), 7, code, g3);
    EXPECT_EQ(g3.XORG, static_cast<REAL>(-code));
    EXPECT_EQ(g3.YORG, 7.0f);
    EXPECT_EQ(penState().PXORG, static_cast<REAL>(-code));
  }
  const auto& p = drawn();
  ASSERT_EQ(p.size(), 1u);
  expectPoints(p[0], {{2, 3}, {3, 4}, {6, 2}, {2, 0.5}});
  EXPECT_EQ(penState().XLAST, 2.0f);
  EXPECT_EQ(penState().YLAST, 0.5f);
}

TEST_F(PenPlotter, InitialisingAndUnknownCodesNeverDraw) {
  PLOTXY(1, 0, 1);
  PLOTXY(1, 1, -3);
  SET_FAC(2, 2);
  PLOTXY(1, 1, 2);
  for (int code : {0, 4, 5, 1, 16}) PLOTXY(0, 0, code);  // X = 0: the picture stays
  PLOTXY(1, 1, 2);  // origin 0 and factor 1 again: to (1, 1), from where the pen was
  EXPECT_EQ(kit::state().records[0].clears, 1);
  const auto& p = drawn();
  ASSERT_EQ(p.size(), 2u);
  expectPoints(p[0], {{1, 1}, {4, 4}});
  expectPoints(p[1], {{4, 4}, {1, 1}});

  PLOTXY(0.5f, 0, 16);  // X > 0 clears, with 16 as with 1
  EXPECT_EQ(kit::state().records[0].clears, 2);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(PenPlotter, PaletteIsDefinedOnceFromTheHlsTable) {
  kit::state().palette = kit::defaultPalette();
  PLOTXY(0, 0, 1);  // no clearing: no palette either
  EXPECT_EQ(kit::state().palette, kit::defaultPalette());

  PLOTXY(1, 0, 1);
  const std::uint32_t want[16] = {0x000000, 0x00FFFF, 0x800080, 0xFF00FF, 0x0000FF, 0x008080,
                                  0x000080, 0x008000, 0x00FF00, 0xFFFF00,
                                  0x808000, 0xFF0000, 0x800000, 0x545454, 0, 0xFFFFFF};
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    if (i == 14) EXPECT_EQ(kit::state().palette[14], kit::defaultPalette()[14]);
    else EXPECT_EQ(kit::state().palette[static_cast<std::size_t>(i)], want[i]);
  }

  // A second screen initialisation clears again but leaves the palette.
  KitDefineColourRgb(1, 1, 2, 3);
  PLOTXY(1, 0, 1);
  EXPECT_EQ(kit::state().palette[1], 0x010203u);
  EXPECT_EQ(kit::state().records[0].clears, 2);
}

TEST_F(PenPlotter, SetColIgnoresIndicesOutside0To15) {
  PLOTXY(1, 0, 1);
  EXPECT_EQ(GET_COL(), 15);
  SET_COL(5);
  SET_COL(16);
  SET_COL(-1);
  INTEGER c = 0;
  GET_COL(c);
  EXPECT_EQ(c, 5);
  SET_COL(5);
  PLOTXY(0, 0, 3);
  PLOTXY(1, 1, 2);
  const auto& p = drawn();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].colour, 5);
  EXPECT_EQ(p[0].rgb, 0x008080u);
}

TEST_F(PenPlotter, XorBracketsRestoreTheCallersMode) {
  PLOTXY(1, 0, 1);
  // Off before: XOR_REST returns to normal mode.
  XOR_SAVE();
  XOR_ON();
  EXPECT_TRUE(L_XOR());
  EXPECT_TRUE(kit::state().gfx.xorMode);
  PLOTXY(0, 0, 3);
  PLOTXY(1, 0, 2);
  XOR_REST();
  EXPECT_FALSE(L_XOR());
  EXPECT_FALSE(kit::state().gfx.xorMode);
  PLOTXY(2, 0, 2);

  // On before: XOR_REST returns to exclusive-or.
  XOR_ON();
  XOR_SAVE();
  XOR_OFF();
  EXPECT_FALSE(kit::state().gfx.xorMode);
  XOR_REST();
  EXPECT_TRUE(L_XOR());
  EXPECT_TRUE(kit::state().gfx.xorMode);
  PLOTXY(3, 0, 2);

  const auto& p = drawn();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_TRUE(p[0].xorMode);
  EXPECT_FALSE(p[1].xorMode);
  EXPECT_TRUE(p[2].xorMode);

  // Initialising a page switches exclusive-or off, in the kit too.
  PLOTXY(1, 0, 1);
  EXPECT_FALSE(L_XOR());
  EXPECT_FALSE(kit::state().gfx.xorMode);
}

TEST_F(PenPlotter, XorDrawsStartAtTheLastPenPosition) {
  PLOTXY(1, 0, 1);
  XOR_ON();
  PLOTXY(1, 1, 3);
  KitMoveTo(9, 9);  // the kit's pen moved by someone else (a rubber band)
  PLOTXY(2, 2, 2);
  {
    const auto& p = drawn();
    ASSERT_EQ(p.size(), 1u);
    expectPoints(p[0], {{1, 1}, {2, 2}});
    EXPECT_TRUE(p[0].xorMode);
  }
  // Drawing the same line again: a figure of its own, identical, so that it
  // removes the first.
  PLOTXY(1, 1, 3);
  PLOTXY(2, 2, 2);
  EXPECT_TRUE(drawn().empty());
  XOR_OFF();
  PLOTXY(1, 1, 3);
  KitMoveTo(9, 9);
  PLOTXY(2, 2, 2);  // normal mode draws from where the kit's pen is
  const auto& p = drawn();
  ASSERT_EQ(p.size(), 1u);
  expectPoints(p[0], {{9, 9}, {2, 2}});
  EXPECT_FALSE(p[0].xorMode);
}

TEST_F(PenPlotter, EraseModeKeepsTheXorFlag) {
  PLOTXY(1, 0, 1);
  SET_COL(4);
  XOR_ON();
  ERASE_ON();
  EXPECT_TRUE(L_ERASE());
  EXPECT_FALSE(kit::state().gfx.xorMode);
  EXPECT_EQ(kit::state().gfx.colour, 15);
  PLOTXY(0, 0, 3);
  PLOTXY(1, 1, 2);  // pen draws use colour 0 in erase mode
  ERASE_OFF();
  EXPECT_TRUE(kit::state().gfx.xorMode);
  EXPECT_EQ(kit::state().gfx.colour, 4);
  const auto& p = drawn();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].colour, 0);
  EXPECT_FALSE(p[0].xorMode);
}

TEST_F(PenPlotter, FillsApplyOriginAndFactorsAsEachRoutineSays) {
  PLOTXY(1, 0, 1);
  PLOTXY(1, 1, -3);
  SET_FAC(2, 1);
  FIL_RECT(3, 2, 1, 0, -2, 6);  // corners given upper right first
  ERA_RECT(3, 2, 1, 0, -2);     // origin only, corners as given
  REAL xv[3] = {0, 1, 0}, yv[3] = {0, 0, 1};
  FIL_POLY(xv, yv, 3, 8);
  FIL_TRI(0, 0, 1, 0, 0, 1, 9);
  EXPECT_EQ(GET_COL(), 15);  // fills do not change the pen colour
  PLOTXY(0, 0, 3);
  PLOTXY(1, 0, 2);

  EXPECT_EQ(xv[1], 4.0f);  // vertices converted in place
  EXPECT_EQ(yv[2], 2.0f);
  const auto& p = drawn();
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[0].kind, kit::Primitive::Kind::Rect);
  expectPoints(p[0], {{4, 1}, {8, 3}});
  EXPECT_EQ(p[0].colour, 6);
  EXPECT_EQ(p[0].rgb, 0x000080u);
  expectPoints(p[1], {{4, 3}, {2, 1}});
  EXPECT_EQ(p[1].colour, 15);
  EXPECT_EQ(p[2].kind, kit::Primitive::Kind::Polygon);
  expectPoints(p[2], {{2, 1}, {4, 1}, {2, 2}});
  EXPECT_EQ(p[2].colour, 8);
  expectPoints(p[3], {{2, 1}, {4, 1}, {2, 2}});
  EXPECT_EQ(p[3].colour, 9);
  EXPECT_EQ(p[4].colour, 15);  // the next pen draw selects the pen colour again
}

TEST_F(PenPlotter, HardCopyStartsOnTheSelectedDriverWithoutTouchingTheWindow) {
  PLOTXY(1, 0, 1);
  KitHardcopyDriver(1, 10);
  PLOTXY(0, 1, 1);
  ASSERT_NE(kit::state().hardcopy, nullptr);
  PLOTXY(0, 0, 3);
  PLOTXY(10, 8, 2);
  PLOTXY(1, 0, 1);  // a screen initialisation inside the hard copy clears nothing
  KitHardCopy("S");
  EXPECT_EQ(kit::state().records[0].clears, 1);
  EXPECT_TRUE(kit::state().records[0].primitives.empty());
  ASSERT_EQ(kit::state().hardcopyRecord.primitives.size(), 1u);
  expectPoints(kit::state().hardcopyRecord.primitives[0], {{0, 0}, {10, 8}});
}
