// What an editing dialog keeps from one showing to the next for the whole
// run. The application owns one record per dialog and passes it in, so the
// dialogs themselves keep nothing between calls.
#pragma once

#include "WBRKLib/Conventions.h"
#include "kit/DialogPlace.h"

namespace korveld {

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
