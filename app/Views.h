// The views part of the program's state: the map frame and the profile
// View Properties frames with the copies kept for Last Zoom, and the windows
// and dialogs that show them (identifiers and measured frame heights).
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/GraphFrame.h"
#include "store/FixedArray1.h"

namespace korveld {

// Copies of the working profile's six pane frames (View > Last Zoom).
struct PaneZoom {
  FixedArray1<GraphFrame, 2> SAXES{};  // data panes
  FixedArray1<GraphFrame, 2> MAXES{};  // the carried pair
  FixedArray1<GraphFrame, 2> EAXES{};  // section panes
};

struct Views {
  // --- frames -----------------------------------------------------------------
  GraphFrame MapView{};
  GraphFrame LastZoomMapView{};
  PaneZoom LastZoomPanes;
  FixedArray1<GraphFrame, 2> ProfileView{};  // edited by the profile View Properties

  // --- windows and dialogs ------------------------------------------------------
  INTEGER IWINPROF = 0;    // profile window: > 0 open, 0 never opened, -1 closed
  INTEGER ISELDLG = 0;     // shown selector (186), 0 hidden
  bool LHINTSHOWN = false;
  bool LVIEWPROPS = false; // a View Properties dialog is open
  INTEGER IVPWIN = 0;      // for which window (0 map)
  INTEGER MAINFRAMEH = 0;  // map window height minus its client height
  INTEGER TOOLBARH = 0;    // profile window height minus its client height (0: not measured)
};

}  // namespace korveld
