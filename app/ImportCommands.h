// Import commands that make new profiles, and the ending they share.
#pragma once

namespace korveld {

struct AppState;

// File > Import > XYZ Profile Data File (ID 40069 gravity, 40086 magnetics):
// the keep-changes question of the current profile first (Cancel stops),
// then the import's parameter dialog, file and columns; when at least one
// profile was stored, the last one stored becomes the current profile
// (MakeProfileCurrent) and the profile window shows it.
void ImportXyzCommand(AppState& A, int id);

// The end of the commands that make a new profile current (the working
// profile already holds element ICURPROF): the selector refilled, the
// database marked changed, the profile window opened and drawn, its panes
// remembered, the map laid out anew and drawn, the working profile stored
// back into its element and the property word set.
void MakeProfileCurrent(AppState& A);

}  // namespace korveld
