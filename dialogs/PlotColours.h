// The plot colours (dialog 253 "Plot Colors"): the palette colours of the
// twelve plot elements and the ten body colours. Every colour is a 0-based
// index into the 16-colour palette; each list shows the palette names, entry
// k standing for colour k - 1.
#pragma once

#include "store/Settings.h"

#include <string>

namespace korveld {

// The names of the 16 palette colours, colour 0 first (16 characters each,
// blank-padded).
const std::string* PaletteColourNames();

// Shows dialog 253 with S's colours, modally at the place where it was last
// left. OK stores every list's choice in S, LCANCEL 0; Cancel changes
// nothing, LCANCEL -1. A list with no choice keeps its colour.
void EditPlotColors(Settings& S, int& LCANCEL);

}  // namespace korveld
