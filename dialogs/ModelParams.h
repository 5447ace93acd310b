// The editors of a model's property values and of a profile's regional
// field: every body's properties in one grid (with the background above it),
// the background alone, and the up to five control points of the regional
// field. Each runs its own message loop until OK or Cancel and reopens where
// the user last left it; LCANCEL is false after OK and true after Cancel (or
// when no message is left).
#pragma once

#include "dialogs/EditorMemory.h"

namespace korveld {

struct Model;
struct Profile;

// Dialog 105 (gravity) or 134 (magnetic data): one row per body with its
// property, free flag, extents in and out and, for magnetic data, K-ratio,
// inclination and declination; the background property (and for magnetic
// data its K-ratio, inclination and declination) above the grid. Add To and
// Multiply By act on a real column from the current row down. OK with an
// empty real cell is refused with a message and the dialog stays, the first
// such cell (row by row) current and open for typing; otherwise OK stores
// every column and the background fields. MEM: the dialog's place, current
// cell and offered numbers, kept by the caller for the next call.
void EditModelParams(Model& MODEL, bool GRAVITY, GridEditorMemory& MEM, bool& LCANCEL);

// Dialog 128 (gravity: density) or 129 (magnetic data: susceptibility,
// K-ratio, inclination, declination) of the background values DBKG,
// BKGREMS, BKGDIPS, BKGDECS. PLACE: where the dialog is shown, taken when
// it closes.
void EditBackground(Model& MODEL, bool GRAVITY, DialogPlace& PLACE, bool& LCANCEL);

// Dialog 146: the regional field's control points (station, value) in five
// rows. It shows min(NREG, 5) points. OK: N = the last row holding a station
// or a value; every cell of rows 1..N must hold a number (else a message,
// that cell current and open for typing, the dialog stays); then REGX,
// REGY(1..N) and NREG = N (0: no regional field). Stations in the profile's
// distance unit, values in its data unit. MEM as for EditModelParams.
void EditRegional(Profile& PROF, GridEditorMemory& MEM, bool& LCANCEL);

}  // namespace korveld
