// The kit's graphics core on the scripted backend: user units over the
// window, gathering of pen draws, clearing during hard copy, the hue circle.
#include "kit/KitCore.h"
#include "support/ScriptFixture.h"

using KitGraphicsCore = ScriptTest;

namespace {

void openWindow(int width, int height) {
  KitWindowDesc d;
  d.width = width;
  d.height = height;
  KitOpenMainWindow(d);
}

const std::vector<kit::Primitive>& drawn() {
  kit::flushGraphics();
  return kit::state().records[0].primitives;
}

}  // namespace

TEST_F(KitGraphicsCore, UserUnitsSpanTheWholeWindowWhateverItsSize) {
  for (auto [w, h] : {std::pair{640, 480}, std::pair{300, 900}, std::pair{1200, 200}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    openWindow(w, h);
    KitClearArea();
    IGrUnits(0, 0, 10, 8);
    KitMoveTo(0, 0);
    KitLineTo(10, 8);
    KitMoveTo(2.5f, 6);
    KitLineTo(5, 2);
    const auto& p = drawn();
    ASSERT_EQ(p.size(), 2u);
    ASSERT_EQ(p[0].points.size(), 2u);
    EXPECT_DOUBLE_EQ(p[0].points[0].x, 0.0);
    EXPECT_DOUBLE_EQ(p[0].points[0].y, 0.0);
    EXPECT_DOUBLE_EQ(p[0].points[1].x, 1.0);
    EXPECT_DOUBLE_EQ(p[0].points[1].y, 1.0);
    EXPECT_DOUBLE_EQ(p[1].points[0].x, 0.25);
    EXPECT_DOUBLE_EQ(p[1].points[0].y, 0.75);
    EXPECT_DOUBLE_EQ(p[1].points[1].x, 0.5);
    EXPECT_DOUBLE_EQ(p[1].points[1].y, 0.25);

    // Pixels follow the window: the page centre is the client's centre, the
    // top-left pixel lies within one pixel of the page's top-left corner.
    const int cw = KitWindowInfo(1), ch = KitWindowInfo(2);
    int px = 0, py = 0;
    KitUserToPixel(5, 4, px, py);
    EXPECT_EQ(px, cw / 2);
    EXPECT_EQ(py, ch / 2);
    float x = 0, y = 0;
    KitPixelToUser(0, 0, x, y);
    EXPECT_NEAR(x, 0.0f, 10.0f / cw);
    EXPECT_NEAR(y, 8.0f, 8.0f / ch);
  }
}

TEST_F(KitGraphicsCore, PenDrawsGatherIntoOnePolylineUntilTheColourChanges) {
  openWindow(640, 480);
  IGrUnits(0, 0, 10, 8);
  IGrColourN(4);
  KitMoveTo(0, 0);
  KitLineTo(10, 0);
  KitMoveTo(10, 0);  // a move to where the pen is continues the line
  KitLineTo(10, 8);
  KitLineTo(0, 8);
  IGrColourN(11);
  KitLineTo(0, 0);
  const auto& p = drawn();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].kind, kit::Primitive::Kind::Polyline);
  EXPECT_EQ(p[0].points.size(), 4u);
  EXPECT_EQ(p[0].colour, 4);
  EXPECT_EQ(p[0].rgb, kit::state().palette[4]);
  // The new colour starts a new polyline at the pen.
  ASSERT_EQ(p[1].points.size(), 2u);
  EXPECT_EQ(p[1].colour, 11);
  EXPECT_DOUBLE_EQ(p[1].points[0].x, 0.0);
  EXPECT_DOUBLE_EQ(p[1].points[0].y, 1.0);
}

TEST_F(KitGraphicsCore, AClipRectangleGoesWithEveryFigureDrawnWhileItHolds) {
  openWindow(640, 480);
  KitClearArea();
  IGrUnits(0, 0, 10, 8);
  KitMoveTo(0, 0);
  KitLineTo(5, 4);
  KitClipRect(8, 6, 2, 2);  // corners in either order
  KitLineTo(10, 8);         // the line so far ends at the clip's change
  const float x[3] = {1, 9, 5}, y[3] = {1, 1, 7};
  KitPolygonFill(x, y, 3);
  KitStrokeText(3, 3, "label");
  KitClipOff();
  KitLineTo(0, 8);
  KitClipRect(1, 1, 2, 2);
  KitGraphicsInit(" ");  // a reset ends it too
  KitMoveTo(0, 0);
  KitLineTo(1, 1);
  const auto& p = drawn();
  ASSERT_EQ(p.size(), 6u);
  for (std::size_t i : {0u, 4u, 5u}) EXPECT_FALSE(p[i].clipped) << i;
  for (std::size_t i : {1u, 2u, 3u}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(p[i].clipped);
    EXPECT_DOUBLE_EQ(p[i].clipFrom.x, 0.2);
    EXPECT_DOUBLE_EQ(p[i].clipFrom.y, 0.25);
    EXPECT_DOUBLE_EQ(p[i].clipTo.x, 0.8);
    EXPECT_DOUBLE_EQ(p[i].clipTo.y, 0.75);
  }
  EXPECT_EQ(p[1].kind, kit::Primitive::Kind::Polyline);
  EXPECT_EQ(p[2].kind, kit::Primitive::Kind::Polygon);
  EXPECT_EQ(p[3].kind, kit::Primitive::Kind::Text);
}

TEST_F(KitGraphicsCore, ClearingDuringHardCopyLeavesTheWindowsPicture) {
  openWindow(640, 480);
  KitMoveTo(0, 0);
  KitLineTo(5, 5);
  kit::flushGraphics();
  const int clears = kit::state().records[0].clears;

  KitHardcopyDriver(1, 10);
  KitHardCopy(" ");
  ASSERT_NE(kit::state().hardcopy, nullptr);
  KitClearArea(16777215);
  KitMoveTo(1, 1);
  KitLineTo(2, 2);
  KitHardCopy("S");

  EXPECT_EQ(kit::state().hardcopy, nullptr);
  EXPECT_EQ(kit::state().records[0].clears, clears);
  ASSERT_EQ(kit::state().records[0].primitives.size(), 1u);  // only the screen line
  ASSERT_EQ(kit::state().hardcopyRecord.primitives.size(), 1u);
  EXPECT_DOUBLE_EQ(kit::state().hardcopyRecord.primitives[0].points[0].x, 0.1);

  // After the hard copy, clearing acts on the window again.
  KitClearArea(16777215);
  EXPECT_EQ(kit::state().records[0].clears, clears + 1);
  EXPECT_TRUE(kit::state().records[0].primitives.empty());
}

// A pane redrawn again and again, as during a drag: the window's recording
// keeps what the window shows, however often the pane is drawn; a hard copy
// keeps every figure it received.
TEST_F(KitGraphicsCore, TheWindowsRecordingHoldsWhatTheWindowShows) {
  openWindow(800, 600);
  IGrUnits(0, 0, 10, 8);
  auto frameAndTicks = [] {
    KitMoveTo(1, 1);  // the frame, on the edge of the pane's fill
    KitLineTo(9, 1);
    KitLineTo(9, 7);
    KitLineTo(1, 7);
    KitLineTo(1, 1);
    KitMoveTo(0.8f, 4);  // a tick outside it
    KitLineTo(1, 4);
    KitStrokeText(0.2f, 4, "4");
  };
  auto pane = [](float shift) {
    IGrColourN(15);
    IGrTrapezium(1.02f, 1.02f, 8.98f, 6.98f, 0, 0);  // the pane's fill, inside the frame
    IGrColourN(0);
    KitMoveTo(1, 2 + shift);  // a curve out to the frame
    KitLineTo(5, 3 + shift);
    KitLineTo(9, 2);
    KitMoveTo(0.95f, 5);  // a mark across the frame, the same every time
    KitLineTo(1.05f, 5);
    KitLineTo(1.05f, 5.1f);
    KitLineTo(0.95f, 5);
    KitStrokeText(5, 4 + shift, "label");
  };
  KitClearArea();
  frameAndTicks();
  pane(0);
  const std::size_t shown = drawn().size();
  EXPECT_EQ(shown, 7u);  // frame, tick, its text, fill, curve, mark, label
  for (int step = 1; step <= 50; ++step) pane(0.01f * static_cast<float>(step));
  const auto& p = drawn();
  ASSERT_EQ(p.size(), shown);
  EXPECT_EQ(p[0].points.size(), 5u);  // the frame and the tick stay
  EXPECT_NEAR(p[1].points[0].x, 0.08, 1e-6);
  EXPECT_EQ(p[2].text, "4");
  EXPECT_EQ(p[3].kind, kit::Primitive::Kind::Rect);
  EXPECT_NEAR(p[4].points[0].y, 2.5 / 8, 1e-6);  // the last curve only
  EXPECT_EQ(p[5].points.size(), 4u);
  EXPECT_NEAR(p[6].points[0].y, 4.5 / 8, 1e-6);

  // A hard copy keeps each redraw.
  KitHardcopyDriver(1, 10);
  KitHardCopy(" ");
  for (int step = 0; step < 3; ++step) pane(0);
  KitHardCopy("S");
  EXPECT_EQ(kit::state().hardcopyRecord.primitives.size(), 12u);
}

TEST(KitHueCircle, StartsAtBlue) {
  struct Case {
    int hue, lightness, saturation;
    std::uint32_t rgb;
  };
  const Case cases[] = {
      {0, 50, 100, 0x0000FF},   {60, 50, 100, 0xFF00FF},  {120, 50, 100, 0xFF0000},
      {180, 50, 100, 0xFFFF00}, {240, 50, 100, 0x00FF00}, {300, 50, 100, 0x00FFFF},
      {360, 50, 100, 0x0000FF}, {-120, 50, 100, 0x00FF00},  // the circle wraps
      {120, 25, 100, 0x800000}, {0, 100, 0, 0xFFFFFF},    {0, 0, 100, 0x000000},
      {200, 33, 0, 0x545454},  // no saturation: grey whatever the hue
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hue);
    EXPECT_EQ(kit::hlsToRgb(c.hue, c.lightness, c.saturation), c.rgb);
    int r = 0, g = 0, b = 0;
    KitHlsToRgb(c.hue, c.lightness, c.saturation, r, g, b);
    EXPECT_EQ(static_cast<std::uint32_t>((r << 16) | (g << 8) | b), c.rgb);
  }
}
