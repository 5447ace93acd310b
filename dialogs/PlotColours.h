// The plot colours (dialog 253 "Plot Colors"): the palette colours of the
// twelve plot elements and the ten body colours. Every colour is a 0-based
// index into the 16-colour palette; each list shows the palette names, entry
// k standing for colour k - 1.
#pragma once

#include "dialogs/EditorMemory.h"
#include "store/Settings.h"

#include <string>

namespace korveld {

// The names of the 16 palette colours, colour 0 first (16 characters each,
// blank-padded).
const std::string* PaletteColourNames();

// Shows dialog 253 with S's colours, modally at PLACE, which then takes the
// place where the user left it. OK stores every list's choice in S, LCANCEL
// 0; Cancel changes nothing, LCANCEL -1. A list with no choice keeps its
// colour.
void EditPlotColors(Settings& S, DialogPlace& PLACE, int& LCANCEL);

}  // namespace korveld
