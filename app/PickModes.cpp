/*
 * Builds a table of mouse handlers indexed by mode value during constant evaluation, and hands out
 * one mode's entry. A mode with no entry set keeps null handlers and ownsRubberLine false, so the
 * common handling runs for it.
 */
#include "app/PickModes.h"

#include "app/AppState.h"
#include "app/EditModes.h"
#include "app/MapProfileModes.h"

#include <array>

namespace korveld {
namespace {

// One slot per Mode value up to LPOLYPICK; a Mode numbered above LPOLYPICK would index past the
// array's end in HandlersOf.
constexpr std::size_t MODES = static_cast<std::size_t>(Mode::LPOLYPICK) + 1;

// The lambda runs during constant evaluation; the at helper turns each Mode into its index, so
// each entry is set by mode name.
constexpr std::array<ModeHandlers, MODES> handlers = [] {
  std::array<ModeHandlers, MODES> h{};
  auto at = [&h](Mode m) -> ModeHandlers& { return h[static_cast<std::size_t>(m)]; };
  at(Mode::NONE).profileLeftClick = ProfileLeftClick;
  at(Mode::LPAIRMODE).profileLeftClick = PairClick;
  at(Mode::LPAIRLINE).profileMove = PickRubberLineMoved;
  at(Mode::LPAIRLINE).profileLeftClick = PairClick;
  at(Mode::LFOLLOWMODE).profileLeftClick = FollowerClick;
  at(Mode::LLEADMODE).profileLeftClick = LeaderClick;
  at(Mode::LDIGMODE).profileLeftClick = DigitiseClick;
  at(Mode::LSPLIT).profileMove = PickRubberLineMoved;
  at(Mode::LSPLIT).profileRelease = SplitModeReleased;
  at(Mode::LSPLIT).profileLeftClick = ProfileLeftClick;  // after a label drag
  at(Mode::LPOLYPICK).profileLeftClick = ProfileLeftClick;
  at(Mode::LPOLYPICK).mapMove = PolygonPointerMoved;
  at(Mode::LPOLYPICK).mapLeftClick = PolygonClick;
  at(Mode::LPOLYPICK).ownsRubberLine = true;
  return h;
}();

}  // namespace

const ModeHandlers& HandlersOf(Mode m) { return handlers[static_cast<std::size_t>(m)]; }

}  // namespace korveld
