// Import commands: those that make new profiles, and the ending they share;
// the regional field and the ASCII model file of the working profile.
#pragma once

namespace korveld {

struct AppState;

// File > Import > XYZ Profile Data File, gravity or magnetics: the
// keep-changes question of the current profile first (Cancel stops),
// then the import's parameter dialog, file and columns; when at least one
// profile was stored, the last one stored becomes the current profile
// (MakeProfileCurrent) and the profile window shows it.
void ImportXyzGravityCommand(AppState& A);
void ImportXyzMagneticsCommand(AppState& A);

// File > Import > ASCII Profile Data File, gravity or magnetics: a new
// profile (app/NewProfile.h) whose stations are read from a column-text
// file.
void ImportAsciiGravityCommand(AppState& A);
void ImportAsciiMagneticsCommand(AppState& A);

// File > Import > XYZ Scatter Data File, gravity or magnetics: the
// gravity or magnetics parameter dialog on the scratch profile (the data
// parameters of profiles projected from the points later; its Cancel does
// not stop the import), then the scatter file replaces the map's scattered
// points; when points were read the map is laid out anew for them, that
// view remembered as the last zoom, and drawn.
void ImportScatterGravityCommand(AppState& A);
void ImportScatterMagneticsCommand(AppState& A);

// Profile File > Import > Regional Data: the regional control
// points of the working profile from a file; when read, its data axes are
// fitted, the window redrawn and the profile marked changed.
void ImportRegionalCommand(AppState& A);

// Profile File > Import > ASCII Model File: the working model
// replaced by a model file; when read, body areas and nesting are
// recomputed, the section's depth axis fitted, the window redrawn and the
// profile marked changed. A failed read changes nothing.
void ImportModelFileCommand(AppState& A);

// Export > ASCII Model File: the working model written to a model
// file.
void ExportModelFileCommand(AppState& A);

// File > Import > ORVAN File and File > Import > ASCII Profile Data File >
// ORVAN ASCII Data File: a full list is refused
// first and the keep-changes question of the current profile asked
// (ReadyForNewProfile); the file is read into element NPROF + 1, made from
// the empty-profile template. When the whole file was read the element is
// counted and becomes the current profile (CountNewProfile); a refused file
// changes nothing. The binary import also shows the data and model panes
// and may set the map axes.
void ImportOrvanFileCommand(AppState& A);
void ImportOrvanAsciiCommand(AppState& A);

// The end of the commands that make a new profile current (the working
// profile already holds element ICURPROF): the selector refilled, the
// database marked changed, the profile window opened and drawn, its panes
// remembered, the map laid out anew and drawn, the working profile stored
// back into its element and the property word set.
void MakeProfileCurrent(AppState& A);

}  // namespace korveld
