/*
 * Fits saved window placements to the screens now present. FitPlacement picks the screen with the
 * largest overlap area, clamps the size to it and then shifts the position. FitStoredPlacements
 * applies this to the map and profile window placements.
 */
#include "app/WindowPlacement.h"

#include "store/Settings.h"

#include <algorithm>

namespace korveld {
namespace {

// Length shared by two spans, zero when they are disjoint; (0,100,50,300) gives 50.
long long overlap(long long a0, long long a1, long long b0, long long b1) {
  return std::max(0LL, std::min(a1, b1) - std::max(a0, b0));
}

}  // namespace

void FitPlacement(INTEGER& X, INTEGER& Y, INTEGER& W, INTEGER& H, const std::vector<KitScreenArea>& SCREENS) {
  if (SCREENS.empty()) return;
  // Sums in 64 bits: stored values may lie anywhere in the integer range.
  const long long x = X, y = Y, w = std::max(W, 1), h = std::max(H, 1);
  const KitScreenArea* best = &SCREENS.front();
  // Strict comparison from zero keeps the first screen when none overlaps, and the earlier screen
  // on ties.
  long long bestArea = 0;
  for (const KitScreenArea& s : SCREENS) {
    const long long area = overlap(x, x + w, s.x, static_cast<long long>(s.x) + s.width) *
                           overlap(y, y + h, s.y, static_cast<long long>(s.y) + s.height);
    if (area > bestArea) {
      bestArea = area;
      best = &s;
    }
  }
  const KitScreenArea& s = *best;
  W = std::clamp(W, std::min(MIN_WINDOW_WIDTH, s.width), s.width);
  H = std::clamp(H, std::min(MIN_WINDOW_HEIGHT, s.height), s.height);
  // Size is clamped first so this range uses the final W; x=1900, W=400 on a 1920-wide screen at 0
  // gives 1520.
  X = static_cast<INTEGER>(std::clamp<long long>(x, s.x, static_cast<long long>(s.x) + s.width - W));
  Y = static_cast<INTEGER>(std::clamp<long long>(y, s.y, static_cast<long long>(s.y) + s.height - H));
}

void FitStoredPlacements(Settings& S, const std::vector<KitScreenArea>& SCREENS) {
  FitPlacement(S.WindowX, S.WindowY, S.WindowW, S.WindowH, SCREENS);
  FitPlacement(S.ProfLineX, S.ProfLineY, S.ProfLineW, S.ProfLineH, SCREENS);
}

}  // namespace korveld
