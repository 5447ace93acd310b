// Import commands: those that make new profiles, and the ending they share;
// the regional field and the ASCII model file of the working profile.
#pragma once

namespace korveld {

struct CommandMessage;
struct Document;
struct PointerState;
struct Settings;
struct Views;

// File > Import > XYZ Profile Data File, gravity or magnetics: every survey
// line of the file added as a profile (XyzProfileImport, app/FileCommands.h,
// in the import sequence of app/NewProfile.h); the last one stored becomes
// the current profile and the profile window shows it.
void ImportXyzGravityCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S);
void ImportXyzMagneticsCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S);

// File > Import > ASCII Profile Data File, gravity or magnetics: a new
// profile (AddNewProfile, app/NewProfile.h) whose stations are read from a
// column-text file.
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
// points of the working profile from a file; when read, its synthetic
// values follow them at once, its data axes are fitted, the window redrawn
// and the profile marked changed.
void ImportRegionalCommand(Document& D, const Views& V, CommandMessage& C, PointerState& P, Settings& S);

// Profile File > Import > ASCII Model File: the working model
// replaced by a model file; when read, body areas and nesting are
// recomputed, the section's depth axis fitted, the window redrawn and the
// profile marked changed. A failed read changes nothing.
void ImportModelFileCommand(Document& D, const Views& V, CommandMessage& C, PointerState& P, Settings& S);

// Export > ASCII Model File: the working model written to a model
// file.
void ExportModelFileCommand(Document& D);

// File > Import > ORVAN File and File > Import > ASCII Profile Data File >
// ORVAN ASCII Data File: the sibling program's file added as a new profile
// in the import sequence (app/NewProfile.h), with no parameter dialog; the
// profile is made from the empty-profile template and becomes the current
// profile when the whole file was read. A refused file changes nothing (the
// binary import leaves even the element after the last as it was). The
// binary import also shows the data and model panes and may set the map
// axes; the ASCII one fits the new profile's axes.
void ImportOrvanFileCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S);
void ImportOrvanAsciiCommand(Document& D, Views& V, CommandMessage& C, const PointerState& P, Settings& S);

// Shows a profile just made current (the working profile already holds
// element ICURPROF): the selector lists it, the database counts as changed,
// the profile window is open on it with its panes remembered, the map is
// laid out anew and drawn with it highlighted, element ICURPROF holds the
// working profile as drawn, and the property word matches its data type.
void MakeProfileCurrent(Document& D, Views& V, const PointerState& P, Settings& S);

}  // namespace korveld
