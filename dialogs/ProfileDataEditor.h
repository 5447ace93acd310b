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
// Grid: one row per station, columns "No.", East, North, Station, then the
// surface (modes 1 and 2) or the sensor (mode 3: height above the surface,
// mode 4: elevation) and the surface, then the data (component 1) and a
// "Mask?" check box. At least 1000 rows, and always 1000 free rows below the
// last station, so every station shows. Missing values are empty cells and
// empty cells read as missing. Unit codes select their list entry without
// regard to case. A value the user did not change keeps its full precision
// through OK, whatever the cell shows.
//
// Buttons: Add To and Multiply By (a number asked for, offered again next
// time) on the filled cells of the current real column from the current row
// down; Insert and Delete Cell in the current column; Insert and Delete Row
// across every data column. "Must be inside data grid to add or multiply",
// "Must be inside data grid to insert cell" in the row-number column.
//
// OK: a name holding "*" (the preset "New Data *" of a profile without
// stations) shows "Please enter valid data set name" and the editor stays
// open. N = the last row with anything in East, North or Station; N = 0
// ends as Cancel. Otherwise P gets NSTAT = N, PNAME, XUNIT, ZUNIT,
// LUSEMASK, station arrays of N entries (east, north, station, data,
// masks; synthetics allocated; the regional values PCREG 0), the
// topography (NTOPO = N: the surface under the stations and the four
// closing points at X +-1e16), the line's end points and the sensor
// elevations PLINELEV by the mode (mode 2 also SENSHGT from its field). A
// two-component profile keeps its second component and its masks for the
// stations that remain (new rows: missing, unmasked) and its pane count;
// otherwise NCOMP and NPANE become 1.
//
// LCANCEL: 0 after OK; -1 after Cancel, OK with no station, or memory
// refused ("CANNOT ALLOCATE PROFILE DATA"), and then P is as it was.
// MEM keeps the dialog's place (taken on OK), the current cell and the two
// numbers offered for the next call; the caller owns it.
void EditProfileData(Profile& P, GridEditorMemory& MEM, int& LCANCEL);

}  // namespace korveld
