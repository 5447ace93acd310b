// Window placements kept in the settings, fitted to the screens present, so
// that no stored value opens a window off every screen, larger than its
// screen or too small to be used.
#pragma once

#include "WBRKLib/Conventions.h"
#include "kit/Kit.h"

#include <vector>

namespace korveld {

struct Settings;

// The smallest window a placement is fitted to (pixels), unless the screen is
// smaller still.
inline constexpr int MIN_WINDOW_WIDTH = 200;
inline constexpr int MIN_WINDOW_HEIGHT = 150;

// Fits one placement (X, Y the frame's top left corner, W the client width,
// H the whole height, in screen pixels; any values) to SCREENS (not empty):
// the screen it overlaps most is taken (the first, the primary, when it
// overlaps none); W and H are held to MIN_WINDOW_* .. that screen's size, and
// the window is moved the least that puts it wholly on that screen. A
// placement that fits is left as it is.
void FitPlacement(INTEGER& X, INTEGER& Y, INTEGER& W, INTEGER& H, const std::vector<KitScreenArea>& SCREENS);

// Fits the placements of the windows the program opens (the map window and
// the profile window) to SCREENS; the placements it only keeps stay as read.
void FitStoredPlacements(Settings& S, const std::vector<KitScreenArea>& SCREENS);

}  // namespace korveld
