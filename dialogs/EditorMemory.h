// What an editing dialog keeps from one showing to the next for the whole
// run. The application owns one record per dialog and passes it in, so the
// dialogs themselves keep nothing between calls.
#pragma once

#include "WBRKLib/Conventions.h"
#include "kit/Kit.h"

namespace korveld {

// A dialog's screen place; -1, -1 lets the kit place it by default.
struct DialogPlace {
  int x = -1;
  int y = -1;
  // Takes the place of the dialog just shown (kit codes 6 and 7).
  void remember() {
    x = KitDialogWindowInfo(6);
    y = KitDialogWindowInfo(7);
  }
};

// A grid editor's: its place, its current cell (column, row; 0 before the
// first showing, then checked against the grid) and the last number added
// and the last factor, offered again as defaults.
struct GridEditorMemory {
  DialogPlace place;
  int column = 0;
  int row = 0;
  REAL added = 0.0f;
  REAL factor = 1.0f;
};

}  // namespace korveld
