// The on/off switches of the profile window's View and Calculate menus that
// are one settings flag each: the key letter that toggles the switch in the
// profile window, its menu item (whose check mark shows the flag), the flag,
// and whether the profile window is drawn again after a toggle. The keys,
// the commands and the check marks all follow this one table.
#pragma once

#include "resources/Identifiers.h"
#include "store/Settings.h"

namespace korveld {

struct ViewSwitch {
  char key;               // upper-case letter, 0 for none
  int command;            // menu item
  bool Settings::*flag;
  bool redraw;            // profile window drawn again after a toggle
};

inline constexpr ViewSwitch VIEW_SWITCHES[] = {
    {'B', CMD_VIEW_LABELS, &Settings::LVLabels, true},
    {'L', CMD_VIEW_LOCKS, &Settings::LVIEWLOCK, true},
    {'F', CMD_VIEW_FREE_VERTICES, &Settings::LVIEWFREE, true},
    {'C', CMD_VIEW_COLOUR_FILL, &Settings::LCOLFILL, true},
    {'I', CMD_VIEW_PIVOTS, &Settings::LVIEWPIVOT, true},
    {'R', CMD_VIEW_REGIONAL, &Settings::LVIEWREG, true},
    {'V', CMD_VIEW_VERTICES, &Settings::LVIEWVERT, true},
    {'T', CMD_VIEW_TOPOGRAPHY, &Settings::LVIEWTOPO, true},
    {0, CMD_AUTOCALC_ON_DETACH, &Settings::LCALCDET, false},
    {0, CMD_AUTOCALC_WHILE_MOVING, &Settings::LCALCMOVE, false},
};

// The switch of menu item COMMAND, or of upper-case KEY; null when none.
constexpr const ViewSwitch* ViewSwitchOfCommand(int command) {
  for (const ViewSwitch& s : VIEW_SWITCHES)
    if (s.command == command) return &s;
  return nullptr;
}
constexpr const ViewSwitch* ViewSwitchOfKey(int key) {
  for (const ViewSwitch& s : VIEW_SWITCHES)
    if (s.key != 0 && s.key == key) return &s;
  return nullptr;
}

}  // namespace korveld
