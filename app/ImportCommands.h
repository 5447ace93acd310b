// Import commands: those that make new profiles, and the ending they share;
// the regional field and the ASCII model file of the working profile.
#pragma once

namespace korveld {

struct CommandMessage;
struct Document;
struct PointerState;
struct Settings;
struct Views;

// File > Import > XYZ Profile Data File, gravity or magnetics: the
// keep-changes question of the current profile first (Cancel stops),
// then the import's parameter dialog, file and columns; when at least one
// profile was stored, the last one stored becomes the current profile
// (MakeProfileCurrent) and the profile window shows it.
void ImportXyzGravityCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S);
void ImportXyzMagneticsCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S);

// File > Import > ASCII Profile Data File, gravity or magnetics: a new
// profile (app/NewProfile.h) whose stations are read from a column-text
// file.
void ImportAsciiGravityCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S);
void ImportAsciiMagneticsCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S);

// File > Import > XYZ Scatter Data File, gravity or magnetics: the
// gravity or magnetics parameter dialog on the scratch profile (the data
// parameters of profiles projected from the points later; its Cancel does
// not stop the import), then the scatter file replaces the map's scattered
// points; when points were read the map is laid out anew for them, that
// view remembered as the last zoom, and drawn.
void ImportScatterGravityCommand(Document& D, Views& V, CommandMessage& C, Settings& S);
void ImportScatterMagneticsCommand(Document& D, Views& V, CommandMessage& C, Settings& S);

// Profile File > Import > Regional Data: the regional control
// points of the working profile from a file; when read, its data axes are
// fitted, the window redrawn and the profile marked changed.
void ImportRegionalCommand(Document& D, const Views& V, CommandMessage& C, const PointerState& P, Settings& S);

// Profile File > Import > ASCII Model File: the working model
// replaced by a model file; when read, body areas and nesting are
// recomputed, the section's depth axis fitted, the window redrawn and the
// profile marked changed. A failed read changes nothing.
void ImportModelFileCommand(Document& D, const Views& V, CommandMessage& C, PointerState& P, Settings& S);

// Export > ASCII Model File: the working model written to a model
// file.
void ExportModelFileCommand(Document& D);

// File > Import > ORVAN File and File > Import > ASCII Profile Data File >
// ORVAN ASCII Data File: a full list is refused
// first and the keep-changes question of the current profile asked
// (ReadyForNewProfile); the file is read into element NPROF + 1, made from
// the empty-profile template. When the whole file was read the element is
// counted and becomes the current profile (CountNewProfile); a refused file
// changes nothing. The binary import also shows the data and model panes
// and may set the map axes.
void ImportOrvanFileCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S);
void ImportOrvanAsciiCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S);

// The end of the commands that make a new profile current (the working
// profile already holds element ICURPROF): the selector refilled, the
// database marked changed, the profile window opened and drawn, its panes
// remembered, the map laid out anew and drawn, the working profile stored
// back into its element and the property word set.
void MakeProfileCurrent(Document& D, Views& V, const PointerState& P, Settings& S);

}  // namespace korveld
