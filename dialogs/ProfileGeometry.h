// How a profile's model sits on the map (dialog 149 "Edit Profile/Strike
// Geometry"): profile direction, tie point along the profile and on the map,
// strike direction, the profile coordinate of the model baseline, the grid
// rotation, and whether profile or map coordinates place the stations. A
// yellow text box explains the field that has the focus.
#pragma once

#include "dialogs/EditorMemory.h"

namespace korveld {

struct Model;
struct Profile;

// Edits MODEL (the model of PROF) in dialog 149 with its own message loop.
// OK stores the seven values and the coordinate mode (1 profile, 2 east and
// north), LCANCEL false; Cancel (or no message left) keeps them, LCANCEL
// true. "Set Profile/Strike from Data" recomputes the geometry from PROF's
// first and last stations at once (InitProfileGeometry; Cancel does not undo
// it) and selects map coordinates; on a profile without stations it does
// nothing. PLACE: where the dialog is shown, taken when it closes.
void EditProfileGeometry(Profile& PROF, Model& MODEL, DialogPlace& PLACE, bool& LCANCEL);

// The help text dialog 149 shows for FIELD, empty for a field without one.
const char* GeometryHelpText(int FIELD);

}  // namespace korveld
