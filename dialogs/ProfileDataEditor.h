// The profile data grid editor: the stations and observed values of one
// profile typed in or corrected in a grid (dialog 137 for sensor modes 1 and
// 2, 131 for modes 3 and 4, which adds a sensor column), with the profile's
// name, distance units, the use of masked stations and, in mode 2, the
// constant sensor height. On OK the profile's stations, topography and
// sensor elevations are rebuilt from the grid.
#pragma once

#include "dialogs/EditorMemory.h"

namespace korveld {

struct Profile;

// Shows the editor on P and runs its own message loop until OK or Cancel.
//
// Grid: one row per station, with East, North, Station, the surface and,
// in modes 3 and 4, the sensor (height above the surface or elevation), the
// data (component 1) and a mask box; always 1000 free rows below the last
// station. Missing values are empty cells and empty cells read as missing;
// a value the user did not change keeps its full precision through OK.
// The column buttons are those of dialogs/GridButtons.h.
//
// OK with a name holding "*" (the preset of a profile without stations) is
// refused with a message and the editor stays open, the keyboard in the
// name with its text selected. N = the last row with
// anything in East, North or Station; N = 0 ends as Cancel. Otherwise P
// gets NSTAT = N, PNAME, XUNIT, ZUNIT, LUSEMASK, station arrays of N
// entries (synthetics allocated, regional values 0), the topography from
// the surface column (NTOPO = N), the line's end points and the sensor
// elevations PLINELEV by the mode (mode 2 also SENSHGT). A two-component
// profile keeps its second component, its masks for the stations that
// remain and its pane count; otherwise NCOMP and NPANE become 1.
//
// LCANCEL: 0 after OK; -1 after Cancel, OK with no station, or refused
// memory (its message shown), and then P is as it was. MEM keeps the
// dialog's place (taken on OK), the current cell and the two numbers
// offered for the next call; the caller owns it.
void EditProfileData(Profile& P, GridEditorMemory& MEM, int& LCANCEL);

}  // namespace korveld
