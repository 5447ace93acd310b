/*
 * Checks that stored window rectangles are moved and resized onto the screen areas present, and
 * that start-up applies this only to some placements in the settings. FitPlacement is run over a
 * table of cases on one or two screens; FitStoredPlacements is checked on settings holding
 * out-of-range values.
 */
#include "app/WindowPlacement.h"
#include "store/Settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace korveld;

namespace {

// Position and size as FitPlacement takes them; the defaulted equality lets EXPECT_EQ compare
// whole placements.
struct Place {
  INTEGER x, y, w, h;
  bool operator==(const Place&) const = default;
};

// GoogleTest finds this by argument lookup and prints a failing Place as "x,y wxh".
void PrintTo(const Place& p, std::ostream* os) { *os << p.x << "," << p.y << " " << p.w << "x" << p.h; }

// FitPlacement changes its four arguments in place, so the copy it fits is returned.
Place fitted(Place p, const std::vector<KitScreenArea>& screens) {
  FitPlacement(p.x, p.y, p.w, p.h, screens);
  return p;
}

}  // namespace

// One screen of 1600 x 1000 less a panel of 40 at the top, and a second one of
// 1280 x 800 to its right, its top 100 lower: the desktop is not a rectangle.
TEST(WindowPlacement, StoredPlacementsAreFittedToTheScreensPresent) {
  // Each area is x, y, width and height: the screen's 1000 rows less the 40-pixel panel leave 960,
  // starting at y 40.
  const std::vector<KitScreenArea> one = {{0, 40, 1600, 960}};
  const std::vector<KitScreenArea> two = {{0, 40, 1600, 960}, {1600, 100, 1280, 800}};
  const struct {
    const char* what;
    // A reference is enough, since one and two outlive the table.
    const std::vector<KitScreenArea>& screens;
    Place stored, expected;
  } cases[] = {
      {"on the screen: as it is", one, {100, 200, 800, 500}, {100, 200, 800, 500}},
      {"off to the right", one, {5000, 200, 800, 500}, {800, 200, 800, 500}},
      {"off above and to the left", one, {-900, -700, 800, 500}, {0, 40, 800, 500}},
      {"under the panel", one, {100, 0, 800, 500}, {100, 40, 800, 500}},
      {"99999 pixels wide", one, {0, 100, 99999, 99999}, {0, 40, 1600, 960}},
      {"partly off the bottom", one, {100, 900, 800, 500}, {100, 500, 800, 500}},
      {"too small to be used", one, {300, 300, 1, 0}, {300, 300, 200, 150}},
      {"negative size", one, {300, 300, -50, -9}, {300, 300, 200, 150}},
      {"integer limits", one, {INT_MAX, INT_MIN, INT_MAX, INT_MIN}, {0, 40, 1600, 150}},
      {"integer limits, other corner", one, {INT_MIN, INT_MAX, INT_MIN, INT_MAX}, {0, 40, 200, 960}},
      {"on the second screen: as it is", two, {1700, 200, 1000, 600}, {1700, 200, 1000, 600}},
      {"mostly on the second: moved onto it", two, {1500, 50, 1000, 600}, {1600, 100, 1000, 600}},
      {"larger than the second screen", two, {1700, 150, 1600, 1000}, {1600, 100, 1280, 800}},
      {"below the second screen: onto it", two, {2000, 850, 400, 300}, {2000, 600, 400, 300}},
      {"screen gone: onto the primary", one, {1700, 200, 1000, 600}, {600, 200, 1000, 600}},
      {"on no screen: the primary", two, {10000, 10000, 400, 300}, {1200, 700, 400, 300}},
  };
  // For example, "off to the right" keeps its width of 800 and ends at the screen's right edge: x
  // = 1600 - 800 = 800.
  for (const auto& c : cases) EXPECT_EQ(fitted(c.stored, c.screens), c.expected) << c.what;
}

// Only the windows the program opens are fitted; the placements it keeps for
// other programs stay as read.
TEST(WindowPlacement, StartUpFitsTheMapAndProfileWindows) {
  Settings S;
  S.WindowX = -5000;
  S.WindowW = 99999;
  S.ProfLineY = 32767;
  S.ProfLineH = 10;
  S.WellLogX = -5000;
  S.SoundingW = 99999;
  S.DialogY = 32767;
  // ProfLineH 10 is raised to 150, so ProfLineY 32767 is pulled up to 1000 - 150 = 850.
  FitStoredPlacements(S, {{0, 0, 1600, 1000}});
  EXPECT_EQ(S.WindowX, 0);
  EXPECT_EQ(S.WindowW, 1600);
  EXPECT_EQ(S.ProfLineY, 850);
  EXPECT_EQ(S.ProfLineH, 150);
  // WellLogX, SoundingW and DialogY keep the values set above.
  EXPECT_EQ(S.WellLogX, -5000);
  EXPECT_EQ(S.SoundingW, 99999);
  EXPECT_EQ(S.DialogY, 32767);
}
