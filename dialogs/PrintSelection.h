// Print Selection (dialog 109): which of the profile window's picture and
// the printed listings File > Print produces; its export form (dialog 273
// "Export Selection") offers the same four choices for an export.
#pragma once

namespace korveld {

struct Settings;

// Shows the four print choices of S (LPGRAPH "Print Graphic", LPDATA "Print
// Data and Synthetics", LPREG "Print Regional Field", LPBODS "Print Bodies
// and Layers") modally at the kit's default place. OK stores the boxes in
// the flags; LLIST becomes true when a listing (LPDATA, LPREG or LPBODS) is
// chosen, and LCANCEL is 0, or -1 when nothing at all is chosen (which
// counts as Cancel). Cancel: LCANCEL -1, the flags and LLIST unchanged.
// With EXPORT the same choices are asked in "Export Selection" (dialog 273)
// and stored in the same flags.
void SelectPrintItems(Settings& S, bool& LLIST, bool EXPORT, int& LCANCEL);

}  // namespace korveld
